// SPDX-License-Identifier: MIT
#include "gridsummarylayout.h"

#include "gridrowlayoutitem.h"
#include "gridrowprimitives_p.h"
#include "gridtablerows.h"

#include <graphiccontrol.h>
#include <graphicpainthelpers.h>
#include <gridbase.h>
#include <gridcontrast_p.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridnumericeditor.h>
#include <gridprimitivekinds.h>
#include <gridrowsprimitiveabstract.h>
#include <gridstylesheetinfo.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <gridvieworientation_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

namespace
{
// Makes, places and paints the cells that show column summaries in group rows and in the footer
// panel. A layout engine keeps one cell per column, of the group kind if it was given a row item
// and of the footer kind if not, and derives their rectangles from the column headers. When a cell
// paints, it fetches its value from the model's summary, turns it into text, lets the host change
// text and colours through a view signal, and then draws. Engine and cells point at each other, so
// deleting either has to update the other's view of things.
GridViewLayoutOptions::GroupSummaryPlace placeOf(const GridViewBase *view)
{
    const GridViewOptions *options = view ? view->options() : nullptr;
    return options ? options->groupSummaryPlace() : GridViewLayoutOptions::SummaryHidden;
}

// A host's colour left transparent (or never given) is no colour.
bool isSet(const QColor &color)
{
    // The comparison is exact: Qt::transparent is black with alpha 0, so red with alpha 0 still
    // counts as a colour.
    return color.isValid() && color != QColor(Qt::transparent);
}

Qt::LayoutDirection directionOf(const GraphicPrimitive *primitive)
{
    // A primitive that has no control counts as left to right.
    const GraphicControl *control = primitive->control();
    return control && control->isMirrored() ? Qt::RightToLeft : Qt::LeftToRight;
}

const QPalette &shadePalette()
{
    return GridBase::themeManager()->shadePalette();
}

// A translucent colour as it shows over an opaque one.
QColor blended(const QColor &top, const QColor &bottom)
{
    // Each channel is top * a + bottom * (1 - a): white with alpha 0.25 over black gives 0.25 in
    // each. The result is opaque, and the alpha of the bottom colour is not looked at.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// The theme's summary text where it reads on its background (a contrast
// of at least 4.5), else the first of the palette's text and black or white
// that does.
QColor readableText(const QColor &themed, const QColor &background, const QPalette &palette)
{
    // The order is the preference: the theme's colour wins whenever it can be read, even if a
    // later one has more contrast.
    const QColor candidates[] = { themed, palette.color(QPalette::Current, QPalette::WindowText),
                                  palette.color(QPalette::Current, QPalette::Text) };
    for (const QColor &candidate : candidates) {
        // A translucent text looks closer to its background than its plain colour does, so the
        // contrast is measured on the blend. The candidate itself is returned, because the painter
        // blends it again when drawing.
        if (candidate.isValid() && zvl_contrast_ratio(blended(candidate, background), background) >= 4.5)
            return candidate;
    }
    // No candidate was readable: the better of black and white is taken, and a tie goes to black.
    return zvl_contrast_ratio(Qt::black, background) >= zvl_contrast_ratio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}
} // namespace

// --- display text ------------------------------------------------------------

QString zvl_summary_display_text(const GridSummary::SummaryValue &value, int decimals, const QLocale &locale)
{
    // Puts the translated name, an equals sign and the number together. Only the "=%1" part goes
    // through arg(), so a percent sign in a translation is not mistaken for a placeholder.
    const auto named = [](const char *name, const QString &number) {
        return GridBase::tr_compatible(name) + QStringLiteral("=%1").arg(number);
    };
    switch (value.type) {
    case GridSummary::Sum:
        // With decimals at 2, a sum of 12.5 shows as 12.50, written with the locale's decimal
        // separator.
        return named(ZvlGridSumTextString, locale.toString(value.value.toDouble(), 'f', decimals));
    case GridSummary::Min:
        // Min and Max use the value's own string form, so neither decimals nor the locale affects
        // them.
        return named(ZvlGridMinTextString, value.value.toString());
    case GridSummary::Max:
        return named(ZvlGridMaxTextString, value.value.toString());
    case GridSummary::Count:
        // A count stands alone without a name: 7 shows as just 7.
        return QStringLiteral("%1").arg(value.value.toInt());
    case GridSummary::Avg:
        // An average over no values has no number to show.
        if (value.count <= 0)
            return QString();
        // The stored value of an average is the sum, and the division happens only here: a sum of
        // 10 over 4 values shows as 2.50 with two decimals.
        return named(ZvlGridAverageTextString, locale.toString(value.value.toDouble() / value.count, 'f', decimals));
    default:
        return QString();
    }
}

int zvl_summary_decimals(const GridEditorRepository *repository)
{
    // Only the numeric editors keep a precision; the other kinds show whole
    // numbers.
    const auto *numeric = qobject_cast<const GridNumericEditorRepository *>(repository);
    // A null repository casts to null and so gives 0 as well; a negative precision is raised to 0.
    return numeric ? std::max(0, numeric->decimals()) : 0;
}

// --- engine ------------------------------------------------------------------

class GridSummaryLayoutEnginePrivate
{
    Q_DECLARE_PUBLIC(GridSummaryLayoutEngine)
public:
    explicit GridSummaryLayoutEnginePrivate(GridSummaryLayoutEngine *q)
        : q_ptr(q)
    { }

    GridSummaryLayoutEngine *q_ptr;
    // Owns the cells: they are deleted in columnDestroying and destroySummaryCells. A cell deleted
    // from elsewhere takes itself out through cellDestroyed.
    QHash<const GridColumn *, GridSummaryCellPrimitive *> cells;
    // The columns in the order they came, for a stable walk over the cells.
    QList<const GridColumn *> order;
    // Turns null when the view is destroyed, which is why the methods test it before each use.
    QPointer<GridViewBase> view;
    // Not owned. Null marks the engine of a footer panel; isGroupRow and the choice of the cell
    // class rest on this alone.
    GridRowLayoutItem *item = nullptr;
    GraphicPrimitive *parent = nullptr;
};

// Makes no cells yet: they come one by one as columnCreated is called for the columns.
GridSummaryLayoutEngine::GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *item)
    : zvl_d_GridSummaryLayoutEngine(std::make_unique<GridSummaryLayoutEnginePrivate>(this))
{
    Q_D(GridSummaryLayoutEngine);
    d->view = view;
    d->item = item;
}

GridSummaryLayoutEngine::~GridSummaryLayoutEngine()
{
    // Must run while the private data still exists, since each dying cell calls cellDestroyed,
    // which reads the map.
    destroySummaryCells();
}

GridViewBase *GridSummaryLayoutEngine::view() const
{
    Q_D(const GridSummaryLayoutEngine);
    return d->view.data();
}

GridRowLayoutItem *GridSummaryLayoutEngine::rowLayoutItem() const
{
    Q_D(const GridSummaryLayoutEngine);
    return d->item;
}

GraphicPrimitive *GridSummaryLayoutEngine::parentGP() const
{
    Q_D(const GridSummaryLayoutEngine);
    return d->parent;
}

bool GridSummaryLayoutEngine::isGroupRow() const
{
    Q_D(const GridSummaryLayoutEngine);
    return d->item != nullptr;
}

void GridSummaryLayoutEngine::setParentPrimitive(GraphicPrimitive *parent)
{
    Q_D(GridSummaryLayoutEngine);
    if (parent == d->parent)
        return;
    // Stored before the cells are told and kept for cells made later, whose constructor takes its
    // parent from parentGP().
    d->parent = parent;
    for (GridSummaryCellPrimitive *cell : std::as_const(d->cells)) {
        // Without a parent the cells stay in the map but are hidden. Giving them a parent again
        // does not show them; the next updateCellsLayout does.
        cell->setParentGP(parent);
        if (!parent)
            cell->setVisibility(false);
    }
}

// The new cell is not yet in the map; the caller has to insert it there, as the map is what owns
// it.
GridSummaryCellPrimitive *GridSummaryLayoutEngine::createSummaryCell(const GridColumn *column)
{
    if (isGroupRow())
        return new GridTableGroupSummaryCellPrimitive(this, column);
    return new GridTableFooterSummaryCellGraphic(this, column);
}

void GridSummaryLayoutEngine::columnCreated(const GridColumn *column)
{
    Q_D(GridSummaryLayoutEngine);
    // A column reported twice keeps its first cell, so a column list may be replayed over columns
    // that already have cells.
    if (!column || d->cells.contains(column))
        return;
    GridSummaryCellPrimitive *cell = createSummaryCell(column);
    d->cells.insert(column, cell);
    d->order.append(column);
}

void GridSummaryLayoutEngine::columnDestroying(const GridColumn *column)
{
    Q_D(GridSummaryLayoutEngine);
    // The entry leaves the map before the cell is deleted. The cell's destructor calls
    // cellDestroyed, which then finds no match and changes nothing. An unknown column gives null
    // here, and deleting null does nothing.
    GridSummaryCellPrimitive *cell = d->cells.take(column);
    d->order.removeOne(column);
    delete cell;
}

// Called from the destructor of the cell's base class, when the derived part is already gone, so
// only base members such as tableColumn() may be used on the cell.
void GridSummaryLayoutEngine::cellDestroyed(GridSummaryCellPrimitive *cell)
{
    Q_D(GridSummaryLayoutEngine);
    const GridColumn *column = cell->tableColumn();
    // Only the very cell that the map holds is removed. Cells that the engine is deleting itself
    // were taken out beforehand and fail this test.
    if (d->cells.value(column) == cell) {
        d->cells.remove(column);
        d->order.removeOne(column);
    }
}

// Fetches nothing itself: each cell is marked and asks for a repaint, and the new value is read
// when it paints.
void GridSummaryLayoutEngine::updateSummaryCellsData()
{
    Q_D(GridSummaryLayoutEngine);
    for (GridSummaryCellPrimitive *cell : std::as_const(d->cells))
        cell->setDirtyData();
}

void GridSummaryLayoutEngine::destroySummaryCells()
{
    Q_D(GridSummaryLayoutEngine);
    // The map is emptied before the loop, because every deleted cell calls cellDestroyed, which
    // would otherwise change the hash during the walk over it.
    const QHash<const GridColumn *, GridSummaryCellPrimitive *> cells = std::exchange(d->cells, {});
    d->order.clear();
    for (GridSummaryCellPrimitive *cell : cells)
        delete cell;
}

GridSummaryCellPrimitive *GridSummaryLayoutEngine::summaryCell(const GridColumn *column) const
{
    Q_D(const GridSummaryLayoutEngine);
    // Null for a column that has no cell.
    return d->cells.value(column);
}

// Returns a copy in the order in which the columns were created, which need not be their order on
// screen. Code that needs positions has to sort, as zvl_group_caption_area does.
QList<GridSummaryCellPrimitive *> GridSummaryLayoutEngine::summaryCells() const
{
    Q_D(const GridSummaryLayoutEngine);
    QList<GridSummaryCellPrimitive *> result;
    result.reserve(d->order.size());
    for (const GridColumn *column : d->order)
        result.append(d->cells.value(column));
    return result;
}

// Tells how far the cells are moved past the start of their row, to leave room for the group line.
// It differs from 0 only for a group row in the SummaryRowPlus place.
int GridSummaryLayoutEngine::getGroupRowIndent() const
{
    Q_D(const GridSummaryLayoutEngine);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!d->item || !options || options->groupSummaryPlace() != GridViewLayoutOptions::SummaryRowPlus)
        return 0;
    return zvl_get_group_height(-1, d->view->gridWidget(), *options);
}

int GridSummaryLayoutEngine::getGroupingIndent() const
{
    Q_D(const GridSummaryLayoutEngine);
    const GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    if (!d->item || !layout)
        return 0;
    const GridViewLayoutOptions::GroupSummaryPlace place = placeOf(d->view);
    // In these two places the indent is that of an empty row, the same one updateCellsLayout
    // starts from, so its D comes out as 0. In the other places the row's own indent counts and D
    // is the remaining difference.
    if (place == GridViewLayoutOptions::SummaryRow || place == GridViewLayoutOptions::SummaryRowPlus)
        return layout->getRowGroupIndent(GridRow());
    return layout->getRowGroupIndent(d->view->getRow(d->item->rowIndex()));
}

// Asks the model's summary directly instead of reading the value stored in the cell, so the answer
// does not depend on whether the cell has painted yet. A footer cell gives false, as its engine
// has no row item.
bool zvl_summary_cell_has_group_value(const GridSummaryCellPrimitive *cell)
{
    const GridSummaryLayoutEngine *engine = cell ? cell->engine() : nullptr;
    GridViewBase *view = engine ? engine->view() : nullptr;
    GridModelController *controller = view ? view->modelController() : nullptr;
    GridSummary *summary = controller ? controller->summary() : nullptr;
    GridModelDataBinding *binding = cell->tableColumn() ? cell->tableColumn()->dataBinding() : nullptr;
    if (!summary || !binding || !engine->rowLayoutItem())
        return false;
    // The row is looked up by the item's current index on each call, and a row without a model
    // group has no group value.
    const GridRow row = view->getRow(engine->rowLayoutItem()->rowIndex());
    return row.isValid() && row.modelGroup()
        && summary->getGroupSummaryValue(row.modelGroup(), binding).type != GridSummary::None_;
}

// Finds the room for a group caption: the first cell, stretched over the cells after it up to the
// next one with a value. With cells at 0-99, 100-199 and 200-299 and a value only in the third,
// the area is 0-199. It is empty if no shown cell is marked as first, or if the first has a value
// of its own.
QRect zvl_group_caption_area(const GridSummaryLayoutEngine *engine, Qt::Orientation orientation)
{
    const QList<GridSummaryCellPrimitive *> all = engine ? engine->summaryCells() : QList<GridSummaryCellPrimitive *>();
    const bool across = orientation == Qt::Horizontal;
    // Where a cell starts and ends along the row, in the row's unmirrored
    // coordinates (the columns' visual order).
    const auto start = [across](const GraphicPrimitive *p) { return across ? p->rect().left() : p->rect().top(); };
    QList<const GridSummaryCellPrimitive *> shown;
    const GridSummaryCellPrimitive *first = nullptr;
    for (const GridSummaryCellPrimitive *cell : all) {
        // updateCellsLayout hides the cell of an invisible column without clearing its rectangle
        // or its first mark, so hidden cells must be left out before either is used.
        if (!cell->visibility() || cell->rect().isEmpty())
            continue;
        shown.append(cell);
        if (cell->isFirstInGroup())
            first = cell;
    }
    if (!first || zvl_summary_cell_has_group_value(first))
        return QRect();
    // The walk below stops at the first cell with a value, which is right only if the cells come
    // in order of position; summaryCells() gives them in order of creation.
    std::sort(shown.begin(), shown.end(),
              [&start](const GraphicPrimitive *a, const GraphicPrimitive *b) { return start(a) < start(b); });
    QRect area = first->rect();
    for (const GridSummaryCellPrimitive *cell : std::as_const(shown)) {
        // Passes over the first cell itself and whatever lies before it.
        if (start(cell) <= start(first))
            continue;
        // This value needs its own cell, so the caption ends before it, even if cells further on
        // are empty.
        if (zvl_summary_cell_has_group_value(cell))
            break;
        // The maximum keeps the area from shrinking when a later cell ends before an earlier one.
        if (across)
            area.setRight(std::max(area.right(), cell->rect().right()));
        else
            area.setBottom(std::max(area.bottom(), cell->rect().bottom()));
    }
    return area;
}

// False for a footer engine and in the SummaryRow place, where a first cell with a value draws the
// caption itself in paintInGroupRow.
bool GridSummaryLayoutEngine::needPaintGroupText() const
{
    Q_D(const GridSummaryLayoutEngine);
    return d->item && placeOf(d->view) != GridViewLayoutOptions::SummaryRow;
}

void GridSummaryLayoutEngine::paintBackgroud(QPainter &painter, const QPalette &palette, const QRect &rect) const
{
    Q_D(const GridSummaryLayoutEngine);
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    if (!grid)
        return;
    // An empty menu bar: no hover or fade animations for a mere background.
    grid->setProperty("_zvl_no_animation", true);
    QStyle *style = grid->style();

    QStyleOptionFrame frame;
    // initFrom also fills in the grid's own rectangle, palette and state, so the assignments below
    // have to follow it.
    frame.initFrom(grid);
    frame.rect = rect;
    frame.palette = palette;
    // Drops the state taken over from the grid, so that hover or focus there does not change the
    // look of the background.
    frame.state = QStyle::State_None;
    frame.lineWidth = style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, grid);
    frame.midLineWidth = 0;
    style->drawPrimitive(QStyle::PE_PanelMenuBar, &frame, &painter, grid);

    QStyleOptionMenuItem item;
    item.initFrom(grid);
    item.palette = palette;
    item.state = QStyle::State_None;
    item.menuItemType = QStyleOptionMenuItem::EmptyArea;
    item.rect = rect;
    item.menuRect = rect;
    // Drawn after the panel and over the same rectangle, as a menu bar would be with no items in
    // it.
    style->drawControl(QStyle::CE_MenuBarEmptyArea, &item, &painter, grid);
}

// Takes each column's rectangle from the header layout and moves it into the row or panel. Without
// a layout or options the cells stay as they are; without a header layout they are all hidden, as
// no column then has a header item.
void GridTableSummaryLayoutEngine::updateCellsLayout()
{
    GridViewBase *view = this->view();
    GridViewPrimitiveBase *layout = zvl_view_layout(view);
    const GridViewOptions *options = view ? view->options() : nullptr;
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    if (!layout || !options)
        return;
    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    const bool group = isGroupRow();
    // The part of the common group indent that this row does not use itself. For a footer
    // getGroupingIndent() is 0, so D is the whole indent.
    const int D = layout->getRowGroupIndent(GridRow()) - getGroupingIndent();
    int A = layout->getRowHeaderIndent();
    // Group rows start at their own grouping indent; the row header's width is added only for
    // office rows.
    if (group)
        A = getGroupingIndent() + (rowLayoutItem()->isOfficeRow() ? layout->getRowHeaderIndent() : 0);
    const int B = getGroupRowIndent();
    // A runs along the columns and B across them, so the two swap between x and y with the
    // orientation of the view.
    const int across = horizontal ? A : B;
    const int along = horizontal ? B : A;

    // Summaries inside the group row carry its grid lines and the group
    // caption in front of the first of them.
    const bool inGroupRow = group && options->groupSummaryPlace() == GridViewLayoutOptions::SummaryRow;
    const int right = inGroupRow ? layout->metrics().verticalGridLineWidth : 0;
    const int bottom = inGroupRow ? layout->metrics().horizontalGridLineWidth : 0;
    const QPen pen = options->gridLinePen();

    for (GridSummaryCellPrimitive *cell : summaryCells()) {
        const GridColumn *column = cell->tableColumn();
        const GridColumnHeaderItem *item = header && column ? header->getItem(column) : nullptr;
        // The cell is hidden but kept, so it can be shown again when its column gets a visible
        // header item.
        if (!item || !item->isVisible()) {
            cell->setVisibility(false);
            continue;
        }
        QRect rect = group ? item->groupSummaryCellRect() : item->summaryCellRect();
        const bool first = item->isColumnFirstAtView();
        if (horizontal) {
            // The first cell moves like the others, then its start is pulled back over the indent.
            // With A = 20 and D = 20, a header cell at 0-99 moves to 40-139 and, if it is the
            // first, ends up as 20-139.
            rect.translate(across + D, along);
            if (first)
                rect.setLeft(across);
        } else {
            rect.translate(across, along + D);
            if (first)
                rect.setTop(along);
        }
        // Set again on each pass for every shown cell, so the mark leaves a cell whose column is
        // no longer in front. It is given only in the SummaryRow place, the one where cells deal
        // with the caption.
        cell->setFirstInGroup(inGroupRow && first && !view->getPrevious(const_cast<GridColumn *>(column)));
        // Both widths are 0 outside the SummaryRow place, so the cells carry no grid lines there.
        cell->setBorder(0, right, 0, bottom);
        cell->setBorderPen(pen);
        cell->setRect(rect);
        cell->setVisibility(true);
        // Passed on in each pass, since the column's fixed position may have changed since the
        // last one.
        zvl_set_gp_fixed(horizontal, column->fixedPosition() != Zarvel::AtNone, cell);
    }
}

// --- footer panel ----------------------------------------------------------------

class GridFooterSummaryPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridFooterSummaryPrimitive)
public:
    explicit GridFooterSummaryPrimitivePrivate(GridFooterSummaryPrimitive *q)
        : q_ptr(q)
    { }

    GridFooterSummaryPrimitive *q_ptr;
    QPointer<GridViewBase> view;
    // Owned by the panel, and through it the cells are too.
    std::unique_ptr<GridSummaryLayoutEngine> engine;
};

// Has no layout engine yet. A derived class hands one to setLayoutEngine; until then painting and
// resizing leave out the engine's part.
GridFooterSummaryPrimitive::GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent)
    , zvl_d_GridFooterSummaryPrimitive(std::make_unique<GridFooterSummaryPrimitivePrivate>(this))
{
    Q_D(GridFooterSummaryPrimitive);
    d->view = view;
}

GridFooterSummaryPrimitive::~GridFooterSummaryPrimitive()
{
    Q_D(GridFooterSummaryPrimitive);
    // The cells are our children: the engine lets them go while we are whole.
    d->engine.reset();
}

// Takes ownership of the engine and deletes the previous one together with its cells; null just
// removes it. The engine passed in must not be the one already set.
void GridFooterSummaryPrimitive::setLayoutEngine(GridSummaryLayoutEngine *engine)
{
    Q_D(GridFooterSummaryPrimitive);
    d->engine.reset(engine);
    if (!engine)
        return;
    // Comes before the columns are added, so that their cells are created with this panel as
    // parent.
    engine->setParentPrimitive(this);
    // Columns the view had before the panel came get their cells now.
    if (d->view) {
        // Columns that are not a GridColumn get no cell.
        for (int i = 0; i < d->view->getColumnCount(); ++i) {
            if (auto *column = qobject_cast<GridColumn *>(d->view->getColumn(i)))
                engine->columnCreated(column);
        }
    }
}

GridSummaryLayoutEngine *GridFooterSummaryPrimitive::layoutEngine() const
{
    Q_D(const GridFooterSummaryPrimitive);
    return d->engine.get();
}

GridViewBase *GridFooterSummaryPrimitive::view() const
{
    Q_D(const GridFooterSummaryPrimitive);
    return d->view.data();
}

void GridFooterSummaryPrimitive::updateLayout()
{
    // Columns may have moved under an unchanged panel: the rectangle the area
    // gives next must count as new so that the cells are laid out again.
    setRect(QRect());
    ScrollableGraphicPrimitive::updateLayout();
}

// Asks only for the thickness of the panel and leaves its length along the columns at 0. A hidden
// footer asks for 0 by 0.
QSize GridFooterSummaryPrimitive::sizeHint()
{
    Q_D(GridFooterSummaryPrimitive);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    const GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    if (!options || !layout || !options->isFooterSummaryVisible())
        return QSize(0, 0);
    const int length = layout->calculateGridSummaryRowLength(GridRow());
    return layout->viewOrientation() == Qt::Horizontal ? QSize(0, length) : QSize(length, 0);
}

void GridFooterSummaryPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridFooterSummaryPrimitive);
    if (d->engine && control())
        d->engine->paintBackgroud(painter, control()->palette(), boundedRect());
}

void GridFooterSummaryPrimitive::resizeEvent(const QRect &rect)
{
    Q_D(GridFooterSummaryPrimitive);
    ScrollableGraphicPrimitive::resizeEvent(rect);
    // The cells are placed only when the panel is resized, which is why updateLayout clears the
    // rectangle to bring a resize about.
    if (GridSummaryLayoutEngine *engine = d->engine.get())
        engine->updateCellsLayout();
}

// The footer follows the view's scrolling only along the columns. The other direction returns 0,
// so scrolling through the rows does not move it.
int GridFooterSummaryPrimitive::scrollX() const
{
    Q_D(const GridFooterSummaryPrimitive);
    const GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    return layout && layout->viewOrientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridFooterSummaryPrimitive::scrollY() const
{
    Q_D(const GridFooterSummaryPrimitive);
    const GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    return layout && layout->viewOrientation() == Qt::Vertical ? layout->scrollY() : 0;
}

GridTableFooterSummaryPrimitive::GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent)
{
    // The null row item makes this a footer engine. Columns that the view already has get their
    // cells during this call.
    setLayoutEngine(new GridTableSummaryLayoutEngine(view, nullptr));
}

// --- summary rows -----------------------------------------------------------------

GridSummaryRowPrimitive::GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
{
    setOverflow(OverflowHidden);
}

void GridSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    // Runs first, so that the summary background goes over what the base class draws.
    GridRowPrimitiveAbstract::paintEvent(painter);
    const GridRowLayoutItem *row = item();
    const GridViewBase *view = row ? row->viewBase() : nullptr;
    const GridSummaryLayoutEngine *engine = row ? row->summarylayoutEngine() : nullptr;
    if (!engine || !view || !view->options())
        return;
    engine->paintBackgroud(painter, view->options()->cellPalette(), paintContentRect(false));
}

GridTableSummaryRowPrimitive::GridTableSummaryRowPrimitive(GraphicPrimitive *parent, GridTableRowLayoutItem *item)
    : GridSummaryRowPrimitive(parent, item)
{ }

void GridTableSummaryRowPrimitive::paintEvent(QPainter &painter)
{
    const GridViewPrimitiveBase *layout = item() ? zvl_view_layout(item()->viewBase()) : nullptr;
    // With no fixed indent on the left the painter is shifted back by the scroll offset. Only one
    // of the two offsets can differ from 0, depending on the orientation. With a fixed indent
    // nothing is shifted.
    if (layout && layout->leftFixedIndent() == 0)
        painter.translate(-scrollX(), -scrollY());
    GridSummaryRowPrimitive::paintEvent(painter);
}

int GridTableSummaryRowPrimitive::scrollX() const
{
    const GridViewPrimitiveBase *layout = item() ? zvl_view_layout(item()->viewBase()) : nullptr;
    return layout && layout->viewOrientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableSummaryRowPrimitive::scrollY() const
{
    const GridViewPrimitiveBase *layout = item() ? zvl_view_layout(item()->viewBase()) : nullptr;
    return layout && layout->viewOrientation() == Qt::Vertical ? layout->scrollY() : 0;
}

// --- cells --------------------------------------------------------------------

class GridSummaryCellPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridSummaryCellPrimitive)
public:
    explicit GridSummaryCellPrimitivePrivate(GridSummaryCellPrimitive *q)
        : q_ptr(q)
    { }

    GridSummaryCellPrimitive *q_ptr;
    // For an average this holds the sum and the count, not the quotient; displayText and hostValue
    // divide when asked.
    GridSummary::SummaryValue value;
    QString text;
    // Transparent stands for a colour that the host has not given; the getters then turn to the
    // style sheet.
    QColor textColor = Qt::transparent;
    QColor backgroundColor = Qt::transparent;
    Qt::Alignment textAlignment;
    GridSummaryLayoutEngine *engine = nullptr;
    const GridColumn *column = nullptr;
    bool dirty = true;
    bool firstInGroup = false;
    // Expires with the cell: a text handler may take the whole view down
    // while the cell paints.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

namespace
{
// A cell takes the control of its parent or, while the engine has no parent, that of the view's
// layout. The result may be null.
GraphicControl *controlFor(const GridSummaryLayoutEngine *engine)
{
    if (GraphicPrimitive *parent = engine->parentGP())
        return parent->control();
    const GridViewPrimitiveBase *layout = zvl_view_layout(engine->view());
    return layout ? layout->control() : nullptr;
}
} // namespace

GridSummaryCellPrimitive::GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, const GridColumn *column)
    : GraphicPrimitive(controlFor(engine), engine->parentGP())
    , zvl_d_GridSummaryCellPrimitive(std::make_unique<GridSummaryCellPrimitivePrivate>(this))
{
    Q_D(GridSummaryCellPrimitive);
    d->engine = engine;
    d->column = column;
    // Stays hidden until updateCellsLayout has given the cell a place.
    setVisibility(false);
}

GridSummaryCellPrimitive::~GridSummaryCellPrimitive()
{
    Q_D(GridSummaryCellPrimitive);
    // Expires the guards first, so that code further up the stack that held one can tell the cell
    // is gone.
    d->life.reset();
    // The private data still exists at this point, and the engine needs it to read the cell's
    // column.
    if (d->engine)
        d->engine->cellDestroyed(this);
}

GridSummaryLayoutEngine *GridSummaryCellPrimitive::engine() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->engine;
}

const GridColumn *GridSummaryCellPrimitive::tableColumn() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->column;
}

GridColumnHeaderItem *GridSummaryCellPrimitive::columnLayoutItem() const
{
    Q_D(const GridSummaryCellPrimitive);
    const GridViewBase *view = d->engine->view();
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    return header ? header->getItem(d->column) : nullptr;
}

int GridSummaryCellPrimitive::hitColumnIndex() const
{
    Q_D(const GridSummaryCellPrimitive);
    const GridColumn *column = d->column;
    return column ? column->index() : -1;
}

GridSummary::SummaryType GridSummaryCellPrimitive::currentSummaryType() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->value.type;
}

const GridSummary::SummaryValue &GridSummaryCellPrimitive::getValue() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->value;
}

const QString &GridSummaryCellPrimitive::getText() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->text;
}

Qt::Alignment GridSummaryCellPrimitive::textAlignment() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->textAlignment;
}

// Only asks for a repaint; paintEvent then loads the value afresh.
void GridSummaryCellPrimitive::setDirtyData()
{
    Q_D(GridSummaryCellPrimitive);
    d->dirty = true;
    update();
}

bool GridSummaryCellPrimitive::isDirtyData() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->dirty;
}

bool GridSummaryCellPrimitive::isFirstInGroup() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->firstInGroup;
}

void GridSummaryCellPrimitive::setFirstInGroup(bool first)
{
    Q_D(GridSummaryCellPrimitive);
    d->firstInGroup = first;
}

// Null without a view or a controller; both loadData functions then return and keep the previous
// value and text.
GridSummary *GridSummaryCellPrimitive::summary() const
{
    Q_D(const GridSummaryCellPrimitive);
    const GridViewBase *view = d->engine->view();
    GridModelController *controller = view ? view->modelController() : nullptr;
    return controller ? controller->summary() : nullptr;
}

void GridSummaryCellPrimitive::setValue(const GridSummary::SummaryValue &value)
{
    Q_D(GridSummaryCellPrimitive);
    d->value = value;
}

// The value as the host's handlers see it. An average is divided here, so a sum of 10 over 4
// values is passed as 2.5, and an average over no values is an invalid QVariant.
QVariant GridSummaryCellPrimitive::hostValue() const
{
    Q_D(const GridSummaryCellPrimitive);
    if (d->value.type != GridSummary::Avg)
        return d->value.value;
    if (d->value.count <= 0)
        return QVariant();
    return QVariant(d->value.value.toDouble() / d->value.count);
}

// Stores what the handler left in its arguments. It asks for no repaint, because it is reached
// from paintEvent, where each paint would then cause the next.
void GridSummaryCellPrimitive::takeText(const QString &text, const QColor &textColor, const QColor &background,
                                        Qt::Alignment alignment)
{
    Q_D(GridSummaryCellPrimitive);
    d->text = text;
    d->textColor = textColor;
    d->backgroundColor = background;
    d->textAlignment = alignment;
}

// Taken before host code runs and tested with expired() afterwards. It does not keep the cell
// alive; it only tells whether the cell still exists.
std::weak_ptr<int> GridSummaryCellPrimitive::lifeGuard() const
{
    Q_D(const GridSummaryCellPrimitive);
    return d->life;
}

QString GridSummaryCellPrimitive::displayText() const
{
    Q_D(const GridSummaryCellPrimitive);
    GridEditorRepository *repository = d->column ? d->column->editorRepository() : nullptr;
    // The repository supplies both the precision and the locale, so without one there is no text,
    // and paintEvent then draws no box.
    if (d->value.type == GridSummary::None_ || !repository)
        return QString();
    return zvl_summary_display_text(d->value, zvl_summary_decimals(repository), repository->locale());
}

QString GridSummaryCellPrimitive::getGroupSummaryDisplayText() const
{
    return displayText();
}

QString GridSummaryCellPrimitive::getFooterSummaryDisplayText() const
{
    return displayText();
}

// Picks the group or the footer property by the kind of engine. An invalid QVariant means nothing
// is set, and the callers then use their own defaults.
QVariant GridSummaryCellPrimitive::styleValue(int footerId, int groupId) const
{
    Q_D(const GridSummaryCellPrimitive);
    const GridViewBase *view = d->engine->view();
    if (!view)
        return QVariant();
    const int id = d->engine->isGroupRow() ? groupId : footerId;
    return GridStyleSheetInfo::getProperty(view->grid(), GridStyleSheetInfo::PropID(id));
}

// The host's colour comes first, then the style sheet's. Transparent means neither was given, and
// the paint functions then choose one from a palette.
QColor GridSummaryCellPrimitive::getTextColor() const
{
    Q_D(const GridSummaryCellPrimitive);
    if (isSet(d->textColor))
        return d->textColor;
    const QVariant styled = styleValue(GridStyleSheetInfo::SummaryItemTextColor,
                                       GridStyleSheetInfo::SummaryGroupItemTextColor);
    return styled.isValid() ? styled.value<QColor>() : QColor(Qt::transparent);
}

// A transparent result has two outcomes: paintInGroupRow fills nothing, while paintBox uses its
// own light shade.
QColor GridSummaryCellPrimitive::getBackgroundColor() const
{
    Q_D(const GridSummaryCellPrimitive);
    if (isSet(d->backgroundColor))
        return d->backgroundColor;
    const QVariant styled = styleValue(GridStyleSheetInfo::SummaryItemBackgroundColor,
                                       GridStyleSheetInfo::SummaryGroupItemBackgroundColor);
    return styled.isValid() ? styled.value<QColor>() : QColor(Qt::transparent);
}

// Starts from a default pen and changes only the parts the style sheet sets. If it sets nothing
// the result equals QPen(), which is how paintBox knows that no border was styled.
QPen GridSummaryCellPrimitive::getPen() const
{
    QPen pen;
    const QVariant style = styleValue(GridStyleSheetInfo::SummaryItemBorderStyle,
                                      GridStyleSheetInfo::SummaryGroupItemBorderStyle);
    if (style.isValid())
        pen.setStyle(QtCssValue_to_QtPenStyle(style.toInt()));
    const QVariant color = styleValue(GridStyleSheetInfo::SummaryItemBorderColor,
                                      GridStyleSheetInfo::SummaryGroupItemBorderColor);
    if (color.isValid())
        pen.setColor(color.value<QColor>());
    const QVariant size = styleValue(GridStyleSheetInfo::SummaryItemBorderSize,
                                     GridStyleSheetInfo::SummaryGroupItemBorderSize);
    // A negative size is raised to 0, which gives QPen's cosmetic line of one pixel.
    if (size.isValid())
        pen.setWidth(std::max(0, size.toInt()));
    return pen;
}

void GridSummaryCellPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridSummaryCellPrimitive);
    // Every paint asks the host again: its texts may follow state the
    // controller does not know of.
    const std::weak_ptr<int> alive = lifeGuard();
    loadData();
    // The handler may have deleted the cell, so from here on neither d nor any member may be
    // touched unless the guard still holds.
    if (alive.expired())
        return;
    const GridViewBase *view = d->engine->view();
    if (!view || !view->options())
        return;
    // In the group row an empty text still has a background and perhaps a caption to paint.
    // Elsewhere a cell without text draws nothing.
    if (d->engine->isGroupRow() && placeOf(view) == GridViewLayoutOptions::SummaryRow)
        paintInGroupRow(painter);
    else if (!d->text.isEmpty())
        paintBox(painter);
}

void GridSummaryCellPrimitive::paintBorder(QPainter &painter)
{
    Q_D(GridSummaryCellPrimitive);
    int right = borderRight();
    int bottom = borderBottom();
    // A group caption running on over this cell into the next is not cut
    // by the grid line between them.
    const GridViewBase *view = d->engine->view();
    if (view && d->engine->isGroupRow() && placeOf(view) == GridViewLayoutOptions::SummaryRow) {
        const bool across = zvl_rows_run_down(view);
        const QRect area = zvl_group_caption_area(d->engine, across ? Qt::Horizontal : Qt::Vertical);
        // Only cells inside the caption area that end before it does lose their line. In an area
        // of 0-199 the cell at 0-99 drops its right line and the cell at 100-199 keeps it. An
        // empty area contains no cell, so then every line stays.
        if (area.contains(rect()) && (across ? rect().right() < area.right() : rect().bottom() < area.bottom())) {
            if (across)
                right = 0;
            else
                bottom = 0;
        }
    }
    const QRect outer(0, 0, width(), height());
    drawBorderPrimitive(painter, borderPen(), outer, outer, borderLeft(), right, borderTop(), bottom);
}

// Uses the view, the options and the row item without testing them: paintEvent has checked the
// first two, and isGroupRow() vouches for the item.
void GridSummaryCellPrimitive::paintInGroupRow(QPainter &painter)
{
    Q_D(GridSummaryCellPrimitive);
    const GridViewBase *view = d->engine->view();
    const GridViewOptions *options = view->options();
    GridRowLayoutItem *item = d->engine->rowLayoutItem();
    const QPalette palette = options->groupPalette(item->gridRowValue().depth());
    const bool selected = item->isRowSelected();
    const Qt::LayoutDirection direction = directionOf(this);

    QColor pen = getTextColor();
    // Without a colour from the host or the style sheet, the text follows the row's palette and
    // its selection.
    if (!isSet(pen))
        pen = selected ? palette.color(QPalette::Current, QPalette::HighlightedText)
                       : palette.color(QPalette::Current, QPalette::BrightText);
    painter.save();
    painter.setPen(pen);
    // Set before the text is measured below, as the room left for the caption depends on this
    // font.
    painter.setFont(zvl_font_apply_scale(options->groupRowFont(-1), options->zoomFactor()));

    QRect r = boundedRect();
    QColor background = getBackgroundColor();
    if (isSet(background)) {
        // Lets the selection show through: a background alpha of 0.8 with an opacity of 0.5 is
        // filled at 0.4.
        if (selected)
            background.setAlphaF(background.alphaF() * options->selectedDecorationOpacity());
        painter.fillRect(r, background);
    }
    r.adjust(1, 1, -5, -1);
    const Qt::Alignment alignment = QStyle::visualAlignment(direction, d->textAlignment);
    // A first cell without a value leaves the caption to the group row,
    // which has the room of the cells after it too.
    if (d->firstInGroup && zvl_summary_cell_has_group_value(this)) {
        // The value's own width decides how much room is left for the caption.
        const int w = painter.boundingRect(r, int(alignment), d->text).width();
        const GridGroupRowPrimitive *groupRow = item->groupRowGP();
        // If the value fills the cell the caption is left out, and the value keeps the whole
        // rectangle.
        if (w < r.width() && groupRow) {
            // The caption gets what the value leaves over: in a cell at 10-109 with a value 30
            // wide, it has 10-79 and is elided to those 70 pixels.
            const QRect captionRect(r.left(), r.top(), r.width() - w, r.height());
            const QString caption = painter.fontMetrics().elidedText(groupRow->groupText(), Qt::ElideRight,
                                                                     captionRect.width());
            zvl_draw_text(painter, caption, contentRect(captionRect),
                          int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)), false);
            // Moves the value behind the caption: in the same example it starts at 109 - 30 + 1 =
            // 80, right after the caption's last pixel.
            r.setLeft(r.right() - w + 1);
        }
    }
    zvl_draw_text(painter, d->text, contentRect(r), int(alignment), false);
    painter.restore();
}

void GridSummaryCellPrimitive::paintBox(QPainter &painter)
{
    Q_D(GridSummaryCellPrimitive);
    const GridViewBase *view = d->engine->view();
    const bool horizontal = zvl_rows_run_down(view);
    const int B = ZvlGridSummaryCellBorder;

    // The side that faces the next cell is not inset, so the gap between two boxes is a single
    // border, the one at the start of the next cell.
    QRect r = boundedRect().adjusted(B, B, horizontal ? 0 : -B, horizontal ? -B : 0);
    QColor background = getBackgroundColor();
    if (!isSet(background)) {
        // The default fill is the palette's text colour at alpha 25 of 255, about a tenth, so the
        // panel shows through it.
        background = shadePalette().color(QPalette::Current, QPalette::WindowText);
        background.setAlpha(25);
    }
    QColor textColor = getTextColor();
    if (!isSet(textColor)) {
        // The panel under the box is the control's window colour; the
        // theme's colour stays where it can be read there.
        const QPalette palette = control() ? control()->palette() : QPalette();
        const QColor panel = palette.color(QPalette::Current, QPalette::Window);
        // The box is translucent, so the text is judged against the box's colour blended with the
        // panel behind it, which is what the reader sees.
        textColor = readableText(shadePalette().color(QPalette::Current, d->engine->isGroupRow() ? QPalette::WindowText
                                                                                                   : QPalette::Dark),
                                 blended(background, panel), palette);
    }
    painter.save();
    painter.setFont(view->getColumnFont(d->column));
    painter.setPen(textColor);
    painter.fillRect(contentRect(r), background);

    // If the style sheet sets no border, the frame is drawn later with the text colour's pen set
    // above, counted as one pixel wide.
    const QPen pen = getPen();
    const bool defaultPen = pen == QPen();
    const int p = defaultPen ? 1 : pen.width();
    // Leaves room for the frame and some padding. With p = 1, a box of 0-99 by 0-19 keeps 4-95 by
    // 2-17 for the text.
    const QRect textRect(QPoint(r.left() + p + 3, r.top() + p + 1), QPoint(r.right() - p - 3, r.bottom() - p - 1));
    // A text longer than the box keeps its start, which names the summary,
    // whatever side it is aligned to.
    const QString text = painter.fontMetrics().elidedText(d->text, Qt::ElideRight, std::max(0, textRect.width()));
    zvl_draw_text(painter, text, contentRect(textRect),
                  int(QStyle::visualAlignment(directionOf(this), d->textAlignment)), false);
    // Set only after the text is drawn, which would otherwise take the border's colour.
    if (!defaultPen)
        painter.setPen(pen);
    // Moves the frame inwards so that the whole stroke stays inside the box. For 0-99 with p = 3
    // the frame is 1-97; QPainter strokes its right edge at 98, so the line covers 97-99, and the
    // left one covers 0-2.
    const QRect frame(QPoint(r.left() + p / 2, r.top() + p / 2),
                      QPoint(r.right() - (p + 1) / 2, r.bottom() - (p + 1) / 2));
    const QRect mirrored = contentRect(frame);
    painter.drawRects(&mirrored, 1);
    painter.restore();
}

// The parent row or panel handles the pointer as if the cell were not there.
void GridSummaryCellPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseMoveEvent(pos, event);
}

void GridSummaryCellPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mousePressEvent(pos, event);
}

void GridSummaryCellPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseReleaseEvent(pos, event);
}

void GridSummaryCellPrimitive::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseDoubleClickEvent(pos, event);
}

// The event's own position is used if there is an event; otherwise pos is mapped out of the cell's
// coordinates.
void GridSummaryCellPrimitive::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    Q_D(GridSummaryCellPrimitive);
    GridViewBase *view = d->engine->view();
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (!options || options->isSummaryMenuDisabled())
        return;
    // The menu may outlive this cell: only the position goes on.
    view->showSummaryContextMenu(event ? event->pos() : mapViewportToSite(pos));
}

GridDragDropObject *GridSummaryCellPrimitive::createDragDropObject(const QPoint &pos)
{
    Q_D(GridSummaryCellPrimitive);
    const GridViewPrimitiveBase *layout = zvl_view_layout(d->engine->view());
    GridRowsPrimitiveAbstract *rows = layout ? layout->rowsPanel() : nullptr;
    if (!rows)
        return nullptr;
    // The rows panel starts the drag, so the point is taken from the cell's coordinates to the
    // site's and from there to the panel's.
    return rows->createDragDropObject(rows->mapViewportFromSite(mapViewportToSite(pos)));
}

// --- group cell ----------------------------------------------------------------

GridTableGroupSummaryCellPrimitive::GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine,
                                                                       const GridColumn *column)
    : GridSummaryCellPrimitive(engine, column)
{
    setId(GridGroupSummaryCellKind);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

// Read from the row item each time instead of being stored, because a pooled item can be given
// another row while the cell stays. It is -1 without an item.
int GridTableGroupSummaryCellPrimitive::rowIndex() const
{
    const GridRowLayoutItem *item = engine()->rowLayoutItem();
    return item ? item->rowIndex() : -1;
}

int GridTableGroupSummaryCellPrimitive::hitRowIndex() const
{
    return rowIndex();
}

void GridTableGroupSummaryCellPrimitive::setSummaryType(GridSummary::SummaryType type)
{
    GridViewBase *view = engine()->view();
    GridSummary *summary = this->summary();
    GridModelDataBinding *binding = tableColumn() ? tableColumn()->dataBinding() : nullptr;
    if (!view || !summary || !binding)
        return;
    const GridRow row = view->getRow(rowIndex());
    if (!row.isValid() || !row.modelGroup())
        return;
    // The setting goes in under the binding of the group's column, not under the group, so it is
    // not tied to this one row.
    summary->setGroupSetting(row.modelGroup()->dataBinding, binding, binding->summaryRole(), type);
}

// Each early return leaves the value and text of the last load in place. Otherwise the value is
// fetched, offered to the host through the signal and stored as the host left it.
void GridTableGroupSummaryCellPrimitive::loadData()
{
    GridViewBase *view = engine()->view();
    GridSummary *summary = this->summary();
    GridModelDataBinding *binding = tableColumn() ? tableColumn()->dataBinding() : nullptr;
    if (!view || !summary || !binding)
        return;
    const GridRow row = view->getRow(rowIndex());
    if (!row.isValid() || !row.modelGroup())
        return;
    GridModelGroup *group = row.modelGroup();
    // Must come before the arguments are built, as the type, the host value and the default text
    // are all read from the stored value.
    setValue(summary->getGroupSummaryValue(group, binding));
    // The host gets -1 when the group has no column binding.
    const int groupColumn = group->dataBinding ? group->dataBinding->column() : -1;
    SummaryGroupTextEventArgs args(binding, getValue().type, hostValue(), groupColumn,
                                   getGroupSummaryDisplayText());
    const std::weak_ptr<int> alive = lifeGuard();
    Q_EMIT view->summaryGroupTextChanging(&args);
    // The handler has run and may have deleted this cell. args is a local variable and still
    // exists, but takeText would write into the deleted cell.
    if (alive.expired())
        return;
    takeText(args.text(), args.textColor(), args.backgroundColor(), args.textAlignment());
}

void GridTableGroupSummaryCellPrimitive::mouseOverEvent(const QPoint &pos)
{
    GridSummaryCellPrimitive::mouseOverEvent(pos);
    // Inside the group row the whole row shows the hover.
    if (placeOf(engine()->view()) == GridViewLayoutOptions::SummaryRow && parentGP() && parentGP()->parentGP())
        parentGP()->parentGP()->update();
}

void GridTableGroupSummaryCellPrimitive::mouseOutEvent()
{
    GridSummaryCellPrimitive::mouseOutEvent();
    // Repaints the whole row again, so that the hover drawn on entering goes away.
    if (placeOf(engine()->view()) == GridViewLayoutOptions::SummaryRow && parentGP() && parentGP()->parentGP())
        parentGP()->parentGP()->update();
}

// --- footer cell ------------------------------------------------------------------

GridTableFooterSummaryCellGraphic::GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine,
                                                                     const GridColumn *column)
    : GridSummaryCellPrimitive(engine, column)
{
    setId(GridFooterSummaryCellKind);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

void GridTableFooterSummaryCellGraphic::setSummaryType(GridSummary::SummaryType type)
{
    GridSummary *summary = this->summary();
    GridModelDataBinding *binding = tableColumn() ? tableColumn()->dataBinding() : nullptr;
    // A footer setting depends only on the column's binding and summary role; no row or group is
    // involved.
    if (summary && binding)
        summary->setFooterSetting(binding, binding->summaryRole(), type);
}

// Takes the same course as the group cell but needs no row, as a footer value belongs to the
// column alone.
void GridTableFooterSummaryCellGraphic::loadData()
{
    GridViewBase *view = engine()->view();
    GridSummary *summary = this->summary();
    GridModelDataBinding *binding = tableColumn() ? tableColumn()->dataBinding() : nullptr;
    if (!view || !summary || !binding)
        return;
    // Stored first, because the arguments on the next line are built from it.
    setValue(summary->getFooterSummaryValue(binding));
    SummaryTextEventArgs args(binding, getValue().type, hostValue(), getFooterSummaryDisplayText());
    const std::weak_ptr<int> alive = lifeGuard();
    Q_EMIT view->summaryFooterTextChanging(&args);
    if (alive.expired())
        return;
    takeText(args.text(), args.textColor(), args.backgroundColor(), args.textAlignment());
}
