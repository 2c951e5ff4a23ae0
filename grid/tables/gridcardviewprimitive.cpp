// SPDX-License-Identifier: MIT
#include "gridcardviewprimitive.h"
#include "gridfilterpanelprimitive.h"
#include "gridcardcolumntab.h"
#include "gridcardrows.h"
#include "gridcardsummary.h"
#include "gridcardview.h"
#include "gridcardcolumndragobject.h"
#include "gridcelldragobject.h"

#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridfieldchooserprimitive.h>
#include <gridgrouppanelprimitive.h>
#include <grideditorrepository.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridsummary.h>
#include <gridviewoptions.h>
#include <gridviewhostimpl_p.h>
#include <gridviewsizing.h>
#include <zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpixmapcache.h>

#include <algorithm>

namespace
{
// The smallest value cell, before DPI scaling.
constexpr int MinimumItemCellWidth = 80;
// A summary cell's border inside a summary row.
constexpr int SummaryCellBorder = 4;
// The length of a summary row in the vertical flow: a cell and its borders.
constexpr int VerticalSummaryLength = 100 + 2 * SummaryCellBorder;
// The length of the new-item row while it is not edited.
constexpr int NewRowPanelLength = 50;

// Only the size goes into the key, so cards of equal size share one pixmap wherever they stand:
// 120 by 80 gives bg_key_120_80. The colours are not part of it, which is why
// clearItemBackgroundPixmapCache() has to run when they change.
QString backgroundKey(const QRect &rect)
{
    return QStringLiteral("bg_key_%1_%2").arg(rect.width()).arg(rect.height());
}
} // namespace

class GridCardViewPrimitivePrivate
{
public:
    // Cards in a line at the last check. It starts at 0, which getItemsPerLine() never returns, so
    // the first checkItemsPerLine() counts as a change.
    int itemsPerLine = 0;
};

GridCardViewPrimitive::GridCardViewPrimitive(GraphicControl *control)
    : GridViewPrimitiveBase(control)
    , zvl_d_GridCardViewPrimitive(std::make_unique<GridCardViewPrimitivePrivate>())
{ }

GridCardViewPrimitive::~GridCardViewPrimitive() = default;

GridCardView *GridCardViewPrimitive::cardView() const
{
    return qobject_cast<GridCardView *>(view());
}

GridColumnHeaderLayout *GridCardViewPrimitive::headerLayout() const
{
    const GridCardView *v = cardView();
    return v ? v->headerLayout() : nullptr;
}

void GridCardViewPrimitive::init(GridViewBase *view)
{
    // The base goes first, as the grouping panel looked up below has to exist by then.
    GridViewPrimitiveBase::init(view);
    // Every field of a card is listed with a check box that shows or hides it.
    if (auto *group = dynamic_cast<GridGroupPanelPrimitive *>(groupingPanel())) {
        if (GridFieldChooserPrimitive *chooser = group->fieldChooser()) {
            chooser->setVisualOrderTabMaker([](GridFieldChooserPanel *panel, GridColumnBase *column) {
                return new GridCardColumnTabPrimitive(panel, column);
            });
            chooser->setVisualOrderControlEnabled(true);
        }
    }
}

namespace
{
// Each caption of the column: on every card the engine holds and on the
// new-item row's card.
template<typename Apply>
void forEachCaption(const GridCardViewPrimitive *root, const GridColumnBase *column, Apply apply)
{
    // Without a rows panel or an engine there are no captions, and apply is not called.
    auto *rows = root ? dynamic_cast<GridCardRowsPrimitive *>(root->rowsPanel()) : nullptr;
    GridCardRowsLayoutEngine *engine = rows ? rows->engine() : nullptr;
    if (!engine)
        return;
    // The items are collected before the first call, so apply runs over a fixed list and not over
    // the engine's live index range. The list holds bare pointers: apply must not delete items.
    QList<GridRowLayoutItem *> items;
    for (int i = 0; i < engine->getVirtualRowsCount(); ++i)
        items.append(engine->getVirtualRowByIndex(i));
    // This entry may be null; the cast below keeps it null and the test on cardItem skips it.
    items.append(engine->newRowLayoutItem());
    for (GridRowLayoutItem *item : std::as_const(items)) {
        // The cast is unchecked: it relies on the card engine holding GridCardRowLayoutItem
        // objects.
        auto *cardItem = static_cast<GridCardRowLayoutItem *>(item);
        if (GridCardColumnPrimitive *caption = cardItem ? cardItem->primitiveForColumn(column) : nullptr)
            apply(caption);
    }
}
} // namespace

void GridCardViewPrimitive::updateLayout()
{
    // Inside a card the fields always stack downwards.
    if (GridColumnHeaderLayout *header = headerLayout())
        header->setVertical(true);
    // Done before the base lays out, so that row heights measured for another number of cards per
    // line are dropped and not used again.
    checkItemsPerLine();
    GridViewPrimitiveBase::updateLayout();
    // The call below may end with this object deleted. The guarded pointer tells so, and it has to
    // be tested before any member is used again.
    QPointer<GridCardViewPrimitive> self(this);
    GridViewLayoutPrimitive::updateLayout();
    if (!self)
        return;
    setScrollAreaClipping();
    if (GridRowsPrimitiveAbstract *rows = rowsPanel())
        rows->updateLayout();
    if (auto *group = dynamic_cast<GridGroupPanelPrimitive *>(groupingPanel()))
        group->updateFieldChooserLayout();
    update();
}

// The rows and the footer learn of the column first. The best fit comes last because it requests a
// new layout, in which the column's graphics should already take part. Columns that are not a
// GridColumn are passed to the base alone.
void GridCardViewPrimitive::columnCreated(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnCreated(column);
    if (auto *rows = dynamic_cast<GridCardRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnCreated(dataColumn);
    }
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(summaryPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            footer->layoutEngine()->columnCreated(dataColumn);
    }
    // A new field's caption starts as wide as its text.
    if (auto *cardColumn = qobject_cast<GridCardColumn *>(column))
        cardColumn->bestFit(Zarvel::FitToHeader);
}

// The counterpart of columnCreated(): the grouping panel, the cards and the footer are told while
// the column still exists, so that they can let go of what they hold for it.
void GridCardViewPrimitive::columnDestroying(GridColumnBase *column)
{
    GridViewPrimitiveBase::columnDestroying(column);
    if (auto *group = dynamic_cast<GridGroupPanelPrimitive *>(groupingPanel()))
        group->columnDestroying(column);
    if (auto *rows = dynamic_cast<GridCardRowsPrimitive *>(rowsPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            rows->engine()->columnDestroying(dataColumn);
    }
    if (auto *footer = static_cast<GridFooterSummaryPrimitive *>(summaryPanel())) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column))
            footer->layoutEngine()->columnDestroying(dataColumn);
    }
}

void GridCardViewPrimitive::columnChanged(GridColumnBase *column)
{
    // The caption's document is rebuilt before its layout, so that the layout works with the new
    // text. This reaches the captions on existing cards; it requests no new layout of the cards
    // themselves.
    forEachCaption(this, column, [](GridCardColumnPrimitive *caption) {
        caption->updateHTMLDocument();
        caption->updateLayout();
    });
    if (GridRowsPrimitiveAbstract *rows = rowsPanel())
        rows->update();
}

void GridCardViewPrimitive::columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor)
{
    // The old editor graphic goes in either case; a new one is made when the column still has an
    // editor, so a null editor leaves the caption without one.
    forEachCaption(this, column, [editor](GridCardColumnPrimitive *caption) {
        caption->deleteEditorGraphic();
        if (editor)
            caption->createEditorGraphic();
    });
}

void GridCardViewPrimitive::columnVisibleChanged(GridColumnBase *, bool)
{ }

void GridCardViewPrimitive::columnSizeChanged(GridColumnBase *)
{ }

// The minimum is applied before scaling, so it grows with DPI and zoom as the option does. With a
// cell width of 60, no DPI scaling and a zoom of 1.5, the result is max(80, 60) * 1.5 = 120.
int GridCardViewPrimitive::itemCellWidth() const
{
    const GridCardView *v = cardView();
    const GridViewOptions *options = v ? v->options() : nullptr;
    const int width = std::max(MinimumItemCellWidth, options ? options->cellWidth() : 0);
    return int(zvl_DPIScaled(width, v ? v->gridWidget() : nullptr) * metrics().zoomFactor);
}

// Captions, value cell and frame side by side. With captions 100 wide, a cell of 80 and the
// default margin 10 and padding 5 this gives 100 + 80 + 2 * (10 + 5) = 210. The row is not used:
// all cards of a view are equally wide.
int GridCardViewPrimitive::calculateGridDataRowWidth(const GridRow &) const
{
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    const GridColumnHeaderLayout *header = headerLayout();
    const int captions = header ? header->columnsViewSize().width() : 0;
    const int frame = cards ? 2 * (cards->itemMargin() + cards->itemPadding()) : 0;
    return std::max(0, captions) + itemCellWidth() + frame;
}

// The fields stacked, plus title band and frame. The title height grows with the zoom, margin and
// padding do not: four lines of 20 with the default options give 80 + 30 + 30 = 140 at zoom 1, and
// 160 + 30 + 60 = 250 at zoom 2.
int GridCardViewPrimitive::calculateGridDataRowHeight(const GridRow &row) const
{
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    const double z = metrics().zoomFactor;
    double fields = 0;
    // A real record uses its measured height. An invalid row, which callers pass to ask for a
    // typical card, takes the header's line count times the plain cell height.
    if (lineCountInRow() >= 1 && row.isValid()) {
        fields = getGridRowAutoHeight(row);
    } else {
        const GridColumnHeaderLayout *header = headerLayout();
        fields = double(int(metrics().cellSize.height() * z)) * (header ? header->itemRowCount() : 0);
    }
    const double frame = cards ? 2.0 * (cards->itemMargin() + cards->itemPadding()) + cards->itemTitleHeight() * z : 0;
    return int(fields + frame);
}

// The card's size across the line, the direction in which cards follow each other;
// calculateGridRowLength() gives its size along the scrolling.
int GridCardViewPrimitive::calculateGridRowSize(const GridRow &row) const
{
    return viewOrientation() == Qt::Horizontal ? calculateGridDataRowWidth(row) : calculateGridDataRowHeight(row);
}

// Whole cards that fit across the view, kept within the card options. With an area 1000 wide, no
// group indent and cards of 210 the division gives 4. An area of 150 gives 0, which the minimum
// raises to at least 1.
int GridCardViewPrimitive::getItemsPerLine() const
{
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    // Measured with an invalid row, so the count comes from a typical card and does not change
    // from record to record.
    const int g = getRowGroupIndent(GridRow());
    const int s = calculateGridRowSize(GridRow());
    const QSize area = centralAreaSize();
    const int across = viewOrientation() == Qt::Horizontal ? area.width() : area.height();
    // An empty card (no fields, no frame) would fit without end.
    int n = s > 0 ? (across - g) / s : 1;
    if (cards) {
        n = std::max(n, cards->minimumItemCount());
        n = std::min(n, cards->maximumItemCount());
    }
    // At least 1 in all cases: alignGridRowIndex() divides by this number.
    return n <= 0 ? 1 : n;
}

void GridCardViewPrimitive::checkItemsPerLine()
{
    Q_D(GridCardViewPrimitive);
    const int n = getItemsPerLine();
    if (n == d->itemsPerLine)
        return;
    // Stored before the reset, so that a repeated check with the same count stops at the test
    // above.
    d->itemsPerLine = n;
    // Lines lengthen their cards to the tallest: a new line-up measures
    // again.
    resetAutoHeightMode();
}

// The width the cards need, but at least the visible area. It exceeds the area when the minimum
// count forces more cards into a line than fit: 5 cards of 210 need 1050 in an area of 600. In the
// vertical flow the lines are measured by getViewHeight() instead, and this is 0.
int GridCardViewPrimitive::getViewWidth() const
{
    if (viewOrientation() == Qt::Vertical)
        return 0;
    const int lineWidth = getRowGroupIndent(GridRow()) + calculateGridDataRowWidth(GridRow()) * getItemsPerLine();
    return std::max(centralAreaSize().width(), lineWidth);
}

// The same measure for the vertical flow, where a line runs downwards: card heights are added up
// in place of widths.
int GridCardViewPrimitive::getViewHeight() const
{
    if (viewOrientation() == Qt::Horizontal)
        return 0;
    const int lineHeight = getRowGroupIndent(GridRow()) + calculateGridDataRowHeight(GridRow()) * getItemsPerLine();
    return std::max(centralAreaSize().height(), lineHeight);
}

// This and the two indents below are 0: neither a row header nor fixed columns take room beside
// the cards.
int GridCardViewPrimitive::getRowHeaderIndent() const
{
    return 0;
}

int GridCardViewPrimitive::leftFixedIndent() const
{
    return 0;
}

int GridCardViewPrimitive::rightFixedIndent() const
{
    return 0;
}

// No drag object is made unless the view's options allow dropping.
GridDragDropObject *GridCardViewPrimitive::createNativeDragDropObject(const QPoint &pos)
{
    GridCardView *v = cardView();
    if (!v || !v->options() || !v->options()->dropEnabled())
        return nullptr;
    return new GridCellDragObject(v, nullptr, pos);
}

bool GridCardViewPrimitive::compareColumnOrder(GridColumn *, GridColumn *)
{
    return true;
}

// Writes one height per visible field, in field order. The caller's array must have room for
// lineCountInRow() entries. If fewer fields are visible, the entries after them are left
// untouched.
void GridCardViewPrimitive::calculateGridRowAutoHeight(const GridRow &row, unsigned short *lines) const
{
    const GridCardView *v = cardView();
    if (!v || !lines)
        return;
    const double z = metrics().zoomFactor;
    const int line = int(metrics().cellSize.height() * z);
    const GridViewOptions *options = v->options();
    const QFont cellFont = zvl_font_apply_scale(options ? options->cellFont() : QFont(), z);
    const int count = lineCountInRow();
    int i = 0;
    for (const GridColumnBase *c = v->getFirstColumn(); c && i < count; c = v->getNextColumn(c)) {
        if (!v->isColumnVisible(c))
            continue;
        const auto *column = qobject_cast<const GridColumn *>(c);
        // A field that spans several header lines takes that many plain lines; with no header item
        // it counts as one.
        const GridColumnHeaderItem *item = headerLayout() ? headerLayout()->getItem(c) : nullptr;
        const int span = item ? std::max(1, item->rowSpan()) : 1;
        int height = line * span;
        const GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        QVariant value;
        // Only fields of a single line grow with their value; a taller span keeps its fixed
        // height. When no value can be read, the plain line height stands.
        if (span == 1 && binding && row.isValid() && binding->getValue(row, binding->displayRole(), value)) {
            QFont font = cellFont;
            QVariant rowFont;
            // A font the model gives for this record replaces the view's cell font and is scaled
            // by the zoom in the same way.
            if (binding->getValue(row, Qt::FontRole, rowFont) && rowFont.canConvert<QFont>())
                font = zvl_font_apply_scale(rowFont.value<QFont>(), z);
            // The editor is measured at the width the value cell really has, so wrapped text gets
            // the lines it needs. The result can raise the height but not lower it below one line.
            if (GridEditorRepository *repository = column->editorRepository())
                height = std::max(height, repository->heightForWidth(itemCellWidth(), font, value));
        }
        // The entries are 16 bits wide: without the limit, a height of 70000 would wrap round to a
        // small number instead of stopping at 65535.
        lines[i++] = quint16(std::clamp(height, 0, 0xffff));
    }
}

// Counts the columns that calculateGridRowAutoHeight() writes heights for. Both have to skip the
// same columns, or heights and fields would no longer match.
int GridCardViewPrimitive::calculateLineCountInRow() const
{
    const GridCardView *v = cardView();
    if (!v)
        return 0;
    int lines = 0;
    for (const GridColumnBase *c = v->getFirstColumn(); c; c = v->getNextColumn(c)) {
        if (v->isColumnVisible(c))
            ++lines;
    }
    return lines;
}

GridDragDropObject *GridCardViewPrimitive::createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                                      GraphicPrimitive *primitive)
{
    return new GridCardColumnDragObject(pos, column, primitive);
}

// A row's size along the scrolling: a card's height in the horizontal flow, its width in the
// vertical one. For a group row the place of the summaries decides. With a grid line of 1, a group
// height of 24 and a summary of 30, SummaryRowPlus gives 1 + 24 + 30 = 55, SummaryRow gives 1 +
// max(24, 30) = 31, and any other place gives 25.
int GridCardViewPrimitive::calculateGridRowLength(const GridRow &row, bool withFooters) const
{
    // The base's length is taken as the share of the footers and added to cards and group rows
    // alike.
    const int footers = GridViewPrimitiveBase::calculateGridRowLength(row, withFooters);
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    if (row.isValid() && row.type() != GridRow::DataRow) {
        const GridCardView *v = cardView();
        const GridViewOptions *options = v ? v->options() : nullptr;
        const int w = horizontal ? metrics().horizontalGridLineWidth : metrics().verticalGridLineWidth;
        const int gh = options ? zvl_get_group_height(row.depth(), v->gridWidget(), *options) : 0;
        int length = w + gh;
        if (options && options->groupSummaryPlace() == GridViewLayoutOptions::SummaryRowPlus)
            length = w + gh + calculateGridSummaryRowLength(row);
        else if (options && options->groupSummaryPlace() == GridViewLayoutOptions::SummaryRow)
            length = w + std::max(gh, calculateGridSummaryRowLength(row));
        return length + footers;
    }
    return (horizontal ? calculateGridDataRowHeight(row) : calculateGridDataRowWidth(row)) + footers;
}

// The room must agree with GridCardSummaryLayoutEngine, which stacks the boxes with a border
// before the first and after each one. Three boxes of height 20 need 4 + 3 * (20 + 4) = 76. One
// box's room is kept even when there are no settings.
int GridCardViewPrimitive::calculateGridSummaryRowLength(const GridRow &row) const
{
    const GridCardView *v = cardView();
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const GridViewOptions *options = v ? v->options() : nullptr;
    const GridModelController *controller = v ? v->modelController() : nullptr;
    const GridSummary *summary = controller ? controller->summary() : nullptr;
    // An invalid row stands for the view's own footer, which counts footer settings instead of
    // group settings.
    if (!row.isValid()) {
        if (!horizontal)
            return VerticalSummaryLength;
        const int count = summary ? summary->footerSettingsCount() : 0;
        const int height = v ? zvl_get_summary_cell_height(*zvl_view_host(v), false) : 0;
        return SummaryCellBorder + std::max(1, count) * (height + SummaryCellBorder);
    }
    // A grid line is added just for summaries in a footer row of their own; in the other places
    // calculateGridRowLength() already counts one for the group row.
    const bool footer = options && options->groupSummaryPlace() == GridViewLayoutOptions::SummaryRowFooter;
    const int x = footer ? metrics().verticalGridLineWidth : 0;
    const int y = footer ? metrics().horizontalGridLineWidth : 0;
    if (!horizontal)
        return x + VerticalSummaryLength;
    const GridModelGroup *group = row.modelGroup();
    if (!group)
        return 40;
    // Settings made for all groups and those made for this group's column each take a line.
    const int k = summary ? summary->defaultGroupSettingsCount() + summary->groupSettingsCount(group->dataBinding) : 0;
    const int height = zvl_get_summary_cell_height(*zvl_view_host(v), true);
    return SummaryCellBorder + std::max(1, k) * (height + SummaryCellBorder) + y;
}

int GridCardViewPrimitive::calculateNewRowLength()
{
    const GridCardView *v = cardView();
    // While the new record is edited the panel is as tall as a typical card. The invalid row leads
    // to plain line heights, as there is no stored record to measure.
    if (v && v->isNewRowEditing())
        return calculateGridDataRowHeight(GridRow());
    return NewRowPanelLength;
}

// Finds the first row of the line a card stands in and, through count, how many cards the line
// holds. Lines start afresh in each group. With a group row at 10, 7 records and 3 cards per line,
// row 15 gives start 11 and first 11 + 3 * (4 / 3) = 14 with count 3; row 17 gives 17 with count
// 1, as the group ends there.
int GridCardViewPrimitive::alignGridRowIndex(int rowIndex, int *count) const
{
    const GridCardView *v = cardView();
    GridModelController *controller = v ? v->modelController() : nullptr;
    const int rows = controller ? controller->getGridRowCount() : 0;
    const GridRow row = controller && rowIndex >= 0 && rowIndex < rows ? controller->getGridRow(rowIndex) : GridRow();
    // Group rows stand alone in their line, and an index out of range is handed back unchanged;
    // both count as one.
    if (!row.isValid() || row.type() != GridRow::DataRow) {
        if (count)
            *count = 1;
        return rowIndex;
    }
    // Without grouping, all rows of the grid form one run of lines.
    int start = 0;
    int end = rows;
    const GridRow group = row.groupRow();
    if (group.isValid()) {
        // The group's cards follow directly after its group row, and the record range gives how
        // many there are.
        start = group.rowIndex() + 1;
        if (const GridModelGroup *g = row.modelGroup())
            end = start + (g->lastRecord - g->firstRecord + 1);
    }
    const int n = getItemsPerLine();
    const int first = start + n * ((rowIndex - start) / n);
    if (count)
        *count = std::min(end, first + n) - first;
    return first;
}

bool GridCardViewPrimitive::alternatingRowColors(const GridRow &) const
{
    return false;
}

GridRowsPrimitiveAbstract *GridCardViewPrimitive::createRowsGraphic(GraphicPrimitive *parent)
{
    return new GridCardRowsPrimitive(cardView(), parent);
}

GraphicPrimitive *GridCardViewPrimitive::createFooterSummaryPanel(GraphicPrimitive *parent)
{
    return new GridCardFooterSummaryPrimitive(cardView(), parent);
}

GraphicPrimitive *GridCardViewPrimitive::createGroupingPanel(GraphicPrimitive *parent)
{
    return new GridGroupPanelPrimitive(parent, cardView());
}

// Null: this view makes no find panel.
GraphicPrimitive *GridCardViewPrimitive::createFindPanel(GraphicPrimitive *)
{
    return nullptr;
}

GraphicPrimitive *GridCardViewPrimitive::createFilterPanel(GraphicPrimitive *parent)
{
    // Cards are filtered as rows are: the same strip shows and edits the
    // filter under them.
    return new GridFilterPanelPrimitive(parent, cardView());
}

// Scrolls across the line, where a line can be longer than the area. A line of 1050 in an area of
// 600 gives a range from 0 to 450, a page of 600 and a single step of 200. The result tells
// whether a scroll bar is needed.
bool GridCardViewPrimitive::checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep)
{
    const QSize area = centralAreaSize();
    // The header learns the area before the view is measured, because the captions' width comes
    // from the header.
    if (GridColumnHeaderLayout *header = headerLayout())
        header->setAreaSize(area);
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const int a = std::max(0, horizontal ? area.width() : area.height());
    const int c = std::max(0, horizontal ? getViewWidth() : getViewHeight());
    min = 0;
    max = std::max(0, c - a);
    pageStep = a;
    singleStep = a / 3;
    return c > a;
}

// In the horizontal flow this moves across the lines, so the cards have to be placed again at the
// new offset. In the vertical flow the same is done by scrollYEvent().
void GridCardViewPrimitive::scrollXEvent(int value)
{
    GridViewPrimitiveBase::scrollXEvent(value);
    if (viewOrientation() == Qt::Horizontal) {
        if (GridRowsPrimitiveAbstract *rows = rowsPanel())
            rows->updateLayout();
    }
}

void GridCardViewPrimitive::scrollYEvent(int value)
{
    GridViewPrimitiveBase::scrollYEvent(value);
    if (viewOrientation() == Qt::Vertical) {
        if (GridRowsPrimitiveAbstract *rows = rowsPanel())
            rows->updateLayout();
    }
}

// False when no pixmap of this size is cached; the caller then has to render one and can store it
// with addItemBackgroundPixmap(). The brush does not take part in the lookup.
bool GridCardViewPrimitive::getItemBackgroundPixmap(const QRect &rect, const QBrush &, QPixmap &pixmap) const
{
    return QPixmapCache::find(backgroundKey(rect), &pixmap);
}

// The cache has a size limit and may drop entries by itself, so a stored pixmap can still be
// missing at the next lookup.
void GridCardViewPrimitive::addItemBackgroundPixmap(const QRect &rect, const QBrush &, const QPixmap &pixmap) const
{
    QPixmapCache::insert(backgroundKey(rect), pixmap);
}

// The cache is shared by the whole application and is emptied as a whole, since the sizes in use
// are not recorded here. Pixmaps that other code keeps in it go too and have to be rendered again.
void GridCardViewPrimitive::clearItemBackgroundPixmapCache()
{
    QPixmapCache::clear();
}
