// SPDX-License-Identifier: MIT
#include "gridtablerows.h"

#include "gridpreviewrowprimitive.h"
#include "gridrowheaderprimitive.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine_p.h"
#include "gridsummarylayout.h"

#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <graphiccontrol.h>
#include <griddragdropobject.h>
#include <gridrowsdrophandler.h>
#include <gridtablecellprimitive.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <gridvieworientation_p.h>
#include <scrollablegraphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>

namespace
{
// A band between the new-item row or the pinned rows and the scrolled rows.
// It shows the style's splitter handle; styles draw that at their own
// thickness, so it is drawn at 20 pixels and stretched into the band.
class GridRowSplitterPrimitive : public GraphicPrimitive
{
public:
    // Starts hidden with an empty place; GridTableRowsPrimitive::updateFixedLayout shows each
    // splitter and gives it its rectangle. It is fixed on both axes, so scrolling rows or columns
    // does not carry it along.
    GridRowSplitterPrimitive(GridViewBase *view, GraphicPrimitive *parent)
        : GraphicPrimitive(parent), m_view(view)
    {
        setVisibility(false);
        ScrollableGraphicPrimitive::setFixedGPX(this, true);
        ScrollableGraphicPrimitive::setFixedGPY(this, true);
    }
    void paintEvent(QPainter &painter) override
    {
        const QRect r(0, 0, width(), height());
        QWidget *widget = m_view ? m_view->gridWidget() : nullptr;
        // The view is held weakly and may already be gone, and an empty rectangle would ask for a
        // pixmap without pixels.
        if (r.isEmpty() || !widget)
            return;
        const bool horizontal = zvl_rows_run_down(m_view);
        // The strip keeps the band's full length; the other side is the 20 pixels that the final
        // drawPixmap scales to the band's own thickness.
        const QSize strip = horizontal ? QSize(r.width(), 20) : QSize(20, r.height());
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // The pixmap is made in device pixels and then told its ratio, so painting still uses
        // logical ones. At a ratio of 1.5 a 300 x 20 strip gets 450 x 30 real pixels and stays
        // sharp.
        QPixmap pixmap(QSize(qRound(strip.width() * dpr), qRound(strip.height() * dpr)));
        pixmap.setDevicePixelRatio(dpr);
        // A new pixmap has undefined contents, and a style need not paint the whole strip.
        pixmap.fill(Qt::transparent);
        {
            QStyleOptionHeader option;
            option.initFrom(control() ? static_cast<QWidget *>(control()) : widget);
            option.state = QStyle::State_Enabled | QStyle::State_Active;
            // A vertical strip is the handle between side-by-side parts.
            if (!horizontal)
                option.state |= QStyle::State_Horizontal;
            option.section = -1;
            option.position = QStyleOptionHeader::OnlyOneSection;
            option.orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
            option.rect = QRect(QPoint(0, 0), strip);
            widget->setProperty("_zvl_no_animation", true);
            // This painter ends with the inner block, before the pixmap is drawn below; a pixmap
            // should not be read while a painter is still active on it.
            QPainter p(&pixmap);
            widget->style()->drawControl(QStyle::CE_Splitter, &option, &p, widget);
        }
        painter.drawPixmap(r, pixmap);
    }
    void paintBorder(QPainter &) override { }

private:
    QPointer<GridViewBase> m_view;
};

// (left, top, right, bottom) along the rows in the horizontal orientation,
// the same with x and y exchanged in the vertical one.
QRect rowAxisRect(bool horizontal, int left, int top, int right, int bottom)
{
    // Both corners are inclusive, so a last value one less than the first gives an empty span. In
    // the horizontal orientation, top 10 and bottom 9 make a height of 0, which is how beginUpdate
    // sets up its cursors.
    return horizontal ? QRect(QPoint(left, top), QPoint(right, bottom))
                      : QRect(QPoint(top, left), QPoint(bottom, right));
}
} // namespace

// Sets whether a primitive stays put while the columns scroll. The flag goes to the axis along the
// row, x when rows run down and y otherwise; the other axis is fixed in both cases. Null is
// accepted, which updateGroupRowLayout relies on when it passes the branch button unchecked.
void zvl_set_gp_fixed(bool horizontal, bool fixed, GraphicPrimitive *primitive)
{
    if (!primitive)
        return;
    if (horizontal) {
        ScrollableGraphicPrimitive::setFixedGPX(primitive, fixed);
        ScrollableGraphicPrimitive::setFixedGPY(primitive, true);
    } else {
        ScrollableGraphicPrimitive::setFixedGPX(primitive, true);
        ScrollableGraphicPrimitive::setFixedGPY(primitive, fixed);
    }
    // A primitive that moves with the columns is masked, while a fixed one is not.
    primitive->setMasked(!fixed);
}

// --- engine ---------------------------------------------------------------

class GridTableRowsLayoutEnginePrivate
{
    Q_DECLARE_PUBLIC(GridTableRowsLayoutEngine)
public:
    explicit GridTableRowsLayoutEnginePrivate(GridTableRowsLayoutEngine *q)
        : q_ptr(q)
    { }

    GridTableRowsLayoutEngine *q_ptr;
    // The extent of the scroll area the scrolled rows of this pass have not
    // filled yet.
    int freeExtent = 0;
};

// Construction alone is not enough: both places that make an engine, the rows panel's constructor
// and createPrinterLayoutEngine, call initialize() right after it.
GridTableRowsLayoutEngine::GridTableRowsLayoutEngine(GridViewBase *view, GraphicPrimitive *rowsParent)
    : GridRowsLayoutEngine(view, rowsParent)
    , zvl_d_GridTableRowsLayoutEngine(std::make_unique<GridTableRowsLayoutEnginePrivate>(this))
{ }

GridTableRowsLayoutEngine::~GridTableRowsLayoutEngine()
{
    // The items reach the engine's fields while they go.
    deleteVirtualRows();
}

GridRowLayoutItem *GridTableRowsLayoutEngine::createItem()
{
    return new GridTableRowLayoutItem(this);
}

// Starts a pass by placing three empty cursors: one for the scrolled rows and one for the pinned
// rows at each end. appendNextGridRowRect then advances them row by row, so this must run before
// the first row of a pass is added.
void GridTableRowsLayoutEngine::beginUpdate(int rowLength, int extent, int scrollOffset, bool force)
{
    Q_D(GridTableRowsLayoutEngine);
    GridRowsLayoutEngine::beginUpdate(rowLength, extent, scrollOffset, force);
    d->freeExtent = extent;
    GridViewBase *v = view();
    GridViewPrimitiveBase *layout = zvl_view_layout(v);
    const bool horizontal = zvl_rows_run_down(v);
    const bool print = isPrintLayout();
    const QRect area = layout ? layout->rowsScrollAreaRect() : QRect();
    // Printed rows start at the top of their own space, with no headers or new-item row of the
    // screen before them.
    const int areaStart = print ? 0 : (horizontal ? area.top() : area.left());
    const int areaEnd = horizontal ? area.bottom() : area.right();
    const int R = rowLength;
    const int s = scrollOffset;

    // The scroll offset moves the start back. With an area starting at 30 and an offset of 12 the
    // cursor is the empty span 18 to 17, and a first row of length 25 will cover 18 to 42, partly
    // before the area.
    scrollCursor() = rowAxisRect(horizontal, 0, areaStart - s, R - 1, areaStart - s - 1);
    int topStart = 0;
    const GridViewOptions *options = v ? v->options() : nullptr;
    // Rows pinned at the beginning come after the new-item row and its band, the same length that
    // calculateFixedRows counts first into topFixedIndent.
    if (!print && layout && options && options->newRowPlace() == Zarvel::AtBeginning)
        topStart = layout->calculateNewRowLength() + ZvlGridNewRowIndent;
    topFrozenCursor() = rowAxisRect(horizontal, 0, topStart, R - 1, topStart - 1);
    // An empty span again: the first row pinned at the end starts at areaEnd + 6. The pixels
    // before it are where updateFixedLayout puts the third splitter, beginning at areaEnd + 1.
    bottomFrozenCursor() = rowAxisRect(horizontal, 0, areaEnd + 6, R - 1, areaEnd + 5);
}

// Gives the next row its rectangle and moves the cursor of its group of rows past it. On false,
// either because there is no layout or because the scroll area is full, rect is left untouched and
// no cursor has moved.
bool GridTableRowsLayoutEngine::appendNextGridRowRect(const GridRow &row, bool summary,
                                                      Zarvel::ItemPosition position, QRect &rect)
{
    Q_D(GridTableRowsLayoutEngine);
    const GridViewPrimitiveBase *layout = zvl_view_layout(view());
    if (!layout)
        return false;
    const int length = summary ? layout->calculateGridSummaryRowLength(row)
                               : layout->calculateGridRowLength(row, false);
    // Pinned rows are not limited by the free extent. For scrolled rows, take an extent of 100, an
    // offset of 10 and rows of 40: the sums tested are 110, 70 and 30, then -10. Three rows are
    // placed, at -10, 30 and 70, and the fourth, which would start at 110, is refused.
    if (position == Zarvel::AtNone) {
        // The last row that starts inside the area is shown whole, reaching
        // beyond it; the one after it is refused.
        if (d->freeExtent + scrollOffset() <= 0)
            return false;
        // Subtracted after the test, so the value may go negative on the last accepted row.
        d->freeExtent -= length;
    }
    // This must be a reference: the cursor belongs to the engine, and its new position has to last
    // until the next call.
    QRect &cursor = position == Zarvel::AtBeginning ? topFrozenCursor()
        : position == Zarvel::AtEnd                 ? bottomFrozenCursor()
                                                    : scrollCursor();
    if (zvl_rows_run_down(view())) {
        // The cursor grows to the row's length, is copied out and then steps on. From an empty
        // span at 18, a length of 25 returns 18 to 42 and leaves the cursor starting at 43.
        cursor.setBottom(cursor.top() + length - 1);
        rect = cursor;
        cursor.translate(0, length);
    } else {
        cursor.setRight(cursor.left() + length - 1);
        rect = cursor;
        cursor.translate(length, 0);
    }
    // The next row starts empty where this one ends.
    if (zvl_rows_run_down(view()))
        cursor.setBottom(cursor.top() - 1);
    else
        cursor.setRight(cursor.left() - 1);
    return true;
}

// --- item ---------------------------------------------------------------

GridTableRowLayoutItem::GridTableRowLayoutItem(GridTableRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{ }

GridTableRowLayoutItem::~GridTableRowLayoutItem()
{
    // The member is cleared before the header is deleted, so code that reaches this item during
    // the deletion finds null and not a dying primitive.
    delete std::exchange(m_rowHeader, nullptr);
}

// The header belongs to this item, though it is a child of the rows' parent. It stays hidden until
// updateRowHeaderLayout places it before the row or placeRowHeaderInCell puts it into a cell.
void GridTableRowLayoutItem::create()
{
    GridRowLayoutItem::create();
    m_rowHeader = new GridTableRowHeaderPrimitive(engine()->getRowsParent(), this);
    m_rowHeader->setVisibility(false);
}

GridTableRowHeaderPrimitive *GridTableRowLayoutItem::rowHeaderGP() const
{
    return m_rowHeader;
}

// Places the header as a strip before the row. The group, summary and data row updates all call it
// first, so a header left in a cell is brought back before the new layout is made.
void GridTableRowLayoutItem::updateRowHeaderLayout()
{
    GridTableRowHeaderPrimitive *header = m_rowHeader;
    if (!header)
        return;
    GridViewBase *view = viewBase();
    const GridViewPrimitiveBase *layout = zvl_view_layout(view);
    const int kind = type();
    // In the office style a data row's layout puts the header into its
    // first cell; in the other styles it stands before the row again.
    if (isOfficeRow() && (kind == NewRow || kind == FrozenDataRow || kind == DataRow))
        return;
    takeBackRowHeader();
    // The office style gets no strip, so its remaining kinds of row, such as group rows, fall into
    // the hiding branch below.
    const int P = layout && !isOfficeRow() ? layout->getRowHeaderIndent() : 0;
    // Row kinds outside this list, and rows without a valid rectangle, have their header taken
    // back and hidden.
    const bool shown = P > 0 && rect().isValid()
        && (kind == NewRow || kind == FrozenDataRow || kind == DataRow || kind == GroupRow);
    if (!shown) {
        if (header->visibility())
            header->setVisibility(false);
        return;
    }
    const bool horizontal = zvl_rows_run_down(view);
    const QRect r = rect();
    // The header takes the first P pixels along the row and its full size across. The row updates
    // start the row's own primitive P further on, so the two sit side by side without overlapping.
    header->setRect(horizontal ? QRect(r.left(), r.top(), P, r.height()) : QRect(r.left(), r.top(), r.width(), P));
    // The header stays at the leading edge while the columns scroll.
    zvl_set_gp_fixed(horizontal, true, header);
    header->setVisibility(true);
    header->updateLayout();
    header->update();
}

// Returns the header from a cell to the rows' parent. It must happen before that cell is
// destroyed, since the header is owned by this item and not by the cell. It comes back hidden, and
// the caller decides whether to show it.
void GridTableRowLayoutItem::takeBackRowHeader()
{
    GraphicPrimitive *rows = engine() ? engine()->getRowsParent() : nullptr;
    if (m_rowHeader && rows && m_rowHeader->parentGP() != rows) {
        m_rowHeader->setVisibility(false);
        m_rowHeader->setParentGP(rows);
    }
}

// The style itself is not tested here; updateDataRowLayout asks for this indent in its office
// branches.
int GridTableRowLayoutItem::officeHeaderIndent() const
{
    // In the office style the row's buttons stand inside its first cell,
    // which makes room for them with its extra indent.
    const int kind = type();
    if (!m_rowHeader || !m_rowHeader->hasButtons() || (kind != DataRow && kind != FrozenDataRow && kind != NewRow))
        return 0;
    const GridViewPrimitiveBase *layout = zvl_view_layout(viewBase());
    return layout ? std::max(0, layout->getRowHeaderIndent()) : 0;
}

// Expects the first cell to have its final rectangle, because the header is sized from it. Without
// a cell, or without buttons to show, the header is hidden and keeps its present parent.
void GridTableRowLayoutItem::placeRowHeaderInCell(GridTableCellPrimitive *firstCell, int lineWidth)
{
    GridTableRowHeaderPrimitive *header = m_rowHeader;
    const int P = officeHeaderIndent();
    if (!header)
        return;
    if (!firstCell || P <= 0) {
        header->setVisibility(false);
        return;
    }
    const bool horizontal = zvl_rows_run_down(viewBase());
    if (header->parentGP() != firstCell)
        header->setParentGP(firstCell);
    // The grid line at the cell's edge is left uncovered: a cell 24 high with a line of 1 gives a
    // header of 23.
    const int across = std::max(0, (horizontal ? firstCell->height() : firstCell->width()) - lineWidth);
    // The coordinates are the cell's own, so the header starts at its corner, over the space
    // reserved by the cell's extra indent.
    header->setRect(horizontal ? QRect(0, 0, P, across) : QRect(0, 0, across, P));
    header->setVisibility(true);
    header->updateLayout();
    // The header shares the cell with the cell's other children and has to lie on top of them.
    header->raise();
    header->update();
}

GridDataRowPrimitive *GridTableRowLayoutItem::createDataRowGraphic()
{
    return new GridTableDataRowPrimitive(engine()->getRowsParent(), this);
}

GridGroupRowPrimitive *GridTableRowLayoutItem::createGroupGraphic()
{
    return new GridTableGroupRowPrimitive(engine()->getRowsParent(), this);
}

GridRowPrimitiveAbstract *GridTableRowLayoutItem::createSummaryPanelGraphic()
{
    // The item gets its summary layout engine together with the summary graphic;
    // updateGroupSummaryLayout and the two column notifications reach it later through
    // summarylayoutEngine().
    setSummaryLayoutEngine(new GridTableSummaryLayoutEngine(viewBase(), this));
    return new GridTableSummaryRowPrimitive(engine()->getRowsParent(), this);
}

void GridTableRowLayoutItem::columnCreated(const GridColumn *column)
{
    if (GridDataRowPrimitive *row = dataRowGP())
        row->registrColumnGraphic(column);
    if (GridSummaryLayoutEngine *summary = summarylayoutEngine())
        summary->columnCreated(column);
}

void GridTableRowLayoutItem::columnDestroying(const GridColumn *column)
{
    if (GridDataRowPrimitive *row = dataRowGP()) {
        // The header may stand in the cell about to go.
        if (m_rowHeader && m_rowHeader->parentGP() == row->cellGraphic(column))
            takeBackRowHeader();
        row->unregistrColumnGraphic(column);
    }
    if (GridSummaryLayoutEngine *summary = summarylayoutEngine())
        summary->columnDestroying(column);
}

// The header is updated before the early return, so it also follows a group row that is being
// hidden.
void GridTableRowLayoutItem::updateGroupRowLayout(bool show)
{
    GridRowLayoutItem::updateGroupRowLayout(show);
    updateRowHeaderLayout();
    GridGroupRowPrimitive *group = groupRowGP();
    GridViewBase *view = viewBase();
    GridViewPrimitiveBase *layout = zvl_view_layout(view);
    if (!show || !group || !layout || !view->options())
        return;
    checkMasked(group);
    const bool horizontal = zvl_rows_run_down(view);
    // The branch button stays in place while the columns scroll whenever the layout has a fixed
    // part at the left.
    zvl_set_gp_fixed(horizontal, layout->leftFixedIndent() > 0, group->branchButon());

    QRect rect = this->rect();
    const int header = isOfficeRow() ? 0 : layout->getRowHeaderIndent();
    if (horizontal)
        rect.setLeft(rect.left() + header);
    else
        rect.setTop(rect.top() + header);
    group->setRect(rect);

    // The button is centred in this group height and not in the row's rectangle, which may be of
    // another size.
    const int h = zvl_get_group_height(gridRowValue().depth(), view->gridWidget(), *view->options());
    // No indent is an empty rectangle, whose width is -1.
    const int i = std::max(0, horizontal ? indentRect().width() : indentRect().height());
    const QRect strip = horizontal ? QRect(i, 0, ZvlGridGroupRowIndent, h) : QRect(0, i, h, ZvlGridGroupRowIndent);
    const Qt::LayoutDirection direction = view->gridWidget() ? view->gridWidget()->layoutDirection()
                                                             : Qt::LeftToRight;
    // When rows run down, the button is centred in the strip. Otherwise no horizontal alignment is
    // given, and Qt then takes the leading side: left in a left-to-right layout, right in a
    // right-to-left one.
    if (GraphicPrimitive *button = group->branchButon())
        button->setRect(QStyle::alignedRect(direction, horizontal ? Qt::AlignCenter : Qt::AlignVCenter,
                                            QSize(ZvlGridGroupRowIndent, ZvlGridGroupRowIndent), strip));
}

void GridTableRowLayoutItem::updateGroupSummaryLayout(bool show)
{
    GridRowLayoutItem::updateGroupSummaryLayout(show);
    updateRowHeaderLayout();
    GridRowPrimitiveAbstract *summary = summaryRowGP();
    GridViewPrimitiveBase *layout = zvl_view_layout(viewBase());
    if (!show || !summary || !layout)
        return;
    checkMasked(summary);
    QRect rect = this->rect();
    const int header = isOfficeRow() ? 0 : layout->getRowHeaderIndent();
    if (zvl_rows_run_down(viewBase()))
        rect.setLeft(rect.left() + header);
    else
        rect.setTop(rect.top() + header);
    summary->setRect(rect);
    // The cells are laid out last, once the summary has its rectangle for this pass.
    if (GridSummaryLayoutEngine *cells = summarylayoutEngine())
        cells->updateCellsLayout();
}

// Lays a data row out in a fixed order: the row, its cells, the office header inside the first
// cell, then the preview. Each later step uses what the earlier ones found, namely the first cell,
// its extra indent and the end of the lowest cell.
void GridTableRowLayoutItem::updateDataRowLayout(bool show)
{
    GridRowLayoutItem::updateDataRowLayout(show);
    updateRowHeaderLayout();
    GridDataRowPrimitive *dataRow = dataRowGP();
    GridViewBase *view = viewBase();
    GridViewPrimitiveBase *layout = zvl_view_layout(view);
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (dataRow && !show) {
        // Hosted editor widgets are real widgets: they leave the screen with
        // their cells.
        for (GridTableCellPrimitive *cell : dataRow->cellGraphics())
            cell->setVisibility(false);
        // In the office style updateRowHeaderLayout returns early for data rows and leaves the
        // header as it was, so it is hidden here.
        if (m_rowHeader && isOfficeRow())
            m_rowHeader->setVisibility(false);
        if (GridTablePreviewRowPrimitive *previewRow = dataRow->previewGP())
            previewRow->setVisibility(false);
        return;
    }
    if (!dataRow || !layout || !options)
        return;
    const bool horizontal = zvl_rows_run_down(view);
    const int G = layout->getRowGroupIndent(GridRow());
    const bool office = isOfficeRow();
    const int P = layout->getRowHeaderIndent();
    const int itemType = type();
    const bool preview = options->isPreviewRowEnabled() && (itemType == DataRow || itemType == FrozenDataRow);
    const GridViewPrimitiveBase::Metrics &metrics = layout->metrics();
    const int lineWidth = horizontal ? metrics.horizontalGridLineWidth : metrics.verticalGridLineWidth;
    // Space kept free at the end of the row for the row lines. Both the bottom cells and the
    // preview stop short of it.
    const int gap = metrics.twoDimensionalRowLines
        ? std::max(layout->rowSplitterSize(), metrics.horizontalGridLineWidth + ZvlGridDoubleLinesIndent)
        : 0;

    QRect rowRect = rect();
    if (!office) {
        if (horizontal)
            rowRect.setLeft(rowRect.left() + P);
        else
            rowRect.setTop(rowRect.top() + P);
    }
    dataRow->setRect(rowRect);
    // Cells start at the same place in either style. With a row at 0, G of 20 and P of 16, an
    // office row stays at 0 and shifts its cells by 36, while another row starts at 16 and shifts
    // them by 20.
    const int offset = office ? G + P : G;
    const int indentLength = std::max(0, horizontal ? indentRect().width() : indentRect().height());
    const int rowAcross = horizontal ? dataRow->height() : dataRow->width();

    // The heights of the row's lines of cells when rows size themselves to
    // their content.
    QList<int> lineHeights;
    const int lines = layout->lineCountInRow();
    if (lines >= 1 && (itemType == DataRow || itemType == FrozenDataRow)) {
        const QList<quint16> &info = layout->autoHeightInfo();
        // The list is flat, with one entry per line of each row: row 3 with two lines uses entries
        // 6 and 7. The product is taken in qsizetype so that many rows cannot overflow an int. If
        // the list is too short, lineHeights stays empty and the cells keep the heights from the
        // header layout.
        const qsizetype start = qsizetype(rowIndex()) * lines;
        if (rowIndex() >= 0 && start + lines <= info.size()) {
            for (int line = 0; line < lines; ++line)
                lineHeights.append(info.at(start + line));
        }
    }

    // The preview starts after the lowest cell, along the row's axis.
    int previewStart = 0;
    GridTableCellPrimitive *firstCell = nullptr;
    const GridColumnHeaderLayout *header = view->headerLayout();
    for (GridTableCellPrimitive *cell : dataRow->cellGraphics()) {
        const GridColumnHeaderItem *layoutItem = header ? cell->columnLayoutItem() : nullptr;
        const GridColumn *column = cell->column();
        // A cell whose column is not shown is hidden and skipped, so it counts neither as the
        // first cell nor towards the preview's start.
        if (!layoutItem || !column || !layoutItem->isVisible()) {
            cell->setVisibility(false);
            cell->updateButtonLayout();
            continue;
        }
        QRect cellRect = layoutItem->cellRect();
        cellRect.translate(horizontal ? offset : 0, horizontal ? 0 : offset);
        // Reset on every pass, because updatePreviewLayout adds to the indent and it would
        // otherwise grow with each layout.
        cell->setExtraLeftIndent(0);
        // Along the row: x in the horizontal orientation, y in the vertical.
        auto setStart = [&](int v) { horizontal ? cellRect.setLeft(v) : cellRect.setTop(v); };
        auto start = [&]() { return horizontal ? cellRect.left() : cellRect.top(); };
        auto setAcross = [&](int first, int last) {
            if (horizontal) {
                cellRect.setTop(first);
                cellRect.setBottom(last);
            } else {
                cellRect.setLeft(first);
                cellRect.setRight(last);
            }
        };
        // Remembered for after the loop: the office header and the preview's expand button both go
        // into this cell.
        if (layoutItem->isColumnFirstAtView()) {
            firstCell = cell;
            if (office) {
                // Only the start moves, so the cell widens back over the header's place, and its
                // extra indent keeps the content clear of the buttons.
                setStart(indentLength);
                cell->setExtraLeftIndent(officeHeaderIndent());
            }
        }
        if (!lineHeights.isEmpty()) {
            // The column's line is clamped to the known heights, so an index outside them uses the
            // nearest line instead of reading past the list.
            const int line = std::clamp(view->getColumnRowIndex(column), 0, int(lineHeights.size()) - 1);
            int first = 0;
            for (int l = 0; l < line; ++l)
                first += lineHeights.at(l) + lineWidth;
            // Each line takes its height plus one grid line. With heights 20 and 30 and a line
            // width of 1, the first line covers 0 to 20 and the second 21 to 51.
            setAcross(first, first + lineHeights.at(line) + lineWidth - 1);
        }
        // Pinned and new-item rows do not stand inside groups, so the column that carries the
        // grouping indent is stretched back over it. The office start was set from indentLength
        // above, hence the different amount.
        if (view->hasGroupingIndent(column) && (itemType == FrozenDataRow || itemType == NewRow))
            setStart(start() - (office ? indentLength : G));
        // Without a preview the bottom cells fill the rest of the row: 50 across with a gap of 4
        // ends them at 45. With a preview they keep their own end, and the preview takes what
        // remains.
        if (!preview && layoutItem->isBottom()) {
            const int first = horizontal ? cellRect.top() : cellRect.left();
            setAcross(first, rowAcross - 1 - gap);
        }
        cell->setRect(cellRect);
        // The edges are inclusive, so the preview begins one pixel after the furthest cell.
        previewStart = std::max(previewStart, (horizontal ? cellRect.bottom() : cellRect.right()) + 1);
        cell->setVisibility(true);
        cell->updateButtonLayout();
        cell->updateFont();
        zvl_set_gp_fixed(horizontal, column->fixedPosition() != Zarvel::AtNone, cell);
    }
    // Done after the loop, when the first cell has its final size; a null first cell hides the
    // header.
    if (office)
        placeRowHeaderInCell(firstCell, lineWidth);
    updatePreviewLayout(dataRow, firstCell, preview, previewStart, lineWidth, gap);
    // The cell laid its content out before the preview's button took its
    // share of the indent.
    if (firstCell && firstCell->extraLeftIndent() != 0)
        firstCell->updateButtonLayout();
}

// Places the preview text under the cells and its expand button in the first cell. It must follow
// the cell loop, which supplies previewStart and has already set the first cell's indent for this
// pass.
void GridTableRowLayoutItem::updatePreviewLayout(GridDataRowPrimitive *dataRow, GridTableCellPrimitive *firstCell,
                                                 bool preview, int previewStart, int lineWidth, int gap)
{
    GridTablePreviewRowPrimitive *previewRow = dataRow->previewGP();
    GridViewBase *view = viewBase();
    if (!previewRow || !view || !view->options())
        return;
    if (!preview || !firstCell) {
        // The button may be a child of the first cell, so hiding the preview alone would leave it
        // showing there.
        previewRow->takeBackExpandButton();
        previewRow->setVisibility(false);
        return;
    }
    const bool horizontal = zvl_rows_run_down(view);
    GridPreviewExpandButtonPrimitive *button = previewRow->expandButton();
    if (view->options()->previewRowExpandStyle() == GridViewLayoutOptions::PreviewExpandButton) {
        const QSize hint = button->sizeHint();
        // Added to the indent already there: an office header of 16 and a button of 12 leave the
        // content starting after 28.
        firstCell->setExtraLeftIndent(firstCell->extraLeftIndent() + (horizontal ? hint.width() : hint.height()));
        if (button->parentGP() != firstCell)
            button->setParentGP(firstCell);
        button->setVisibility(true);
        button->raise();
    } else {
        previewRow->takeBackExpandButton();
    }
    // The preview is fixed or scrolls together with the column of the first cell.
    zvl_set_gp_fixed(horizontal, firstCell->column() && firstCell->column()->fixedPosition() != Zarvel::AtNone,
                     previewRow);
    const int indent = std::max(0, horizontal ? indentRect().width() : indentRect().height());
    if (horizontal) {
        previewRow->setBorder(0, 0, 0, lineWidth);
        // In the row's own coordinates. A row of 500 x 60 with an indent of 20, a preview start of
        // 40 and no gap gives a preview from (20, 40) to (499, 59), that is 480 x 20.
        previewRow->setRect(QRect(QPoint(indent, previewStart),
                                  QPoint(dataRow->width() - 1, dataRow->height() - 1 - gap)));
    } else {
        previewRow->setBorder(0, lineWidth, 0, 0);
        previewRow->setRect(QRect(QPoint(previewStart, indent),
                                  QPoint(dataRow->width() - 1 - gap, dataRow->height() - 1)));
    }
    previewRow->setBorderPen(dataRow->borderPen());
    previewRow->setVisibility(true);
    previewRow->updateLayout();
}

// --- rows panel ---------------------------------------------------------------

class GridTableRowsPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridTableRowsPrimitive)
public:
    explicit GridTableRowsPrimitivePrivate(GridTableRowsPrimitive *q)
        : q_ptr(q)
    { }

    GridTableRowsPrimitive *q_ptr;
    GridViewBase *view = nullptr;
    std::unique_ptr<GridTableRowsLayoutEngine> engine;
    // Created by the panel and deleted in its destructor, as are the splitters.
    GridNewRowPrimitive *newRowPanel = nullptr;
    // In order: the band beside the new-item row, the band after the rows pinned at the beginning,
    // and the band before the rows pinned at the end.
    GraphicPrimitive *splitters[3] = { nullptr, nullptr, nullptr };
    // The total length of the fixed rows and their bands at this end, as of the last
    // calculateFixedRows; it does not follow later changes by itself.
    int topFixedIndent = 0;
    int bottomFixedIndent = 0;
};

GridTableRowsPrimitive::GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(parent)
    , zvl_d_GridTableRowsPrimitive(std::make_unique<GridTableRowsPrimitivePrivate>(this))
{
    Q_D(GridTableRowsPrimitive);
    d->view = view;
    // Taken by reference to the pointer, so that the new primitive is stored in the array.
    for (GraphicPrimitive *&splitter : d->splitters)
        splitter = new GridRowSplitterPrimitive(view, this);
    d->newRowPanel = new GridNewRowPrimitive(view, this);
    d->newRowPanel->setVisibility(false);
    d->engine = std::make_unique<GridTableRowsLayoutEngine>(view, this);
    d->engine->initialize();
}

GridTableRowsPrimitive::~GridTableRowsPrimitive()
{
    Q_D(GridTableRowsPrimitive);
    // The rows are our children: the engine's items let them go while we
    // are whole.
    d->engine.reset();
    delete std::exchange(d->newRowPanel, nullptr);
    for (GraphicPrimitive *&splitter : d->splitters)
        delete std::exchange(splitter, nullptr);
}

GridRowsLayoutEngineInterface *GridTableRowsPrimitive::layoutEngine() const
{
    Q_D(const GridTableRowsPrimitive);
    return zvl_rows_layout_handle(d->engine.get());
}

GridTableRowsLayoutEngine *GridTableRowsPrimitive::engine() const
{
    Q_D(const GridTableRowsPrimitive);
    return d->engine.get();
}

GridNewRowPrimitive *GridTableRowsPrimitive::newRowPanel() const
{
    Q_D(const GridTableRowsPrimitive);
    return d->newRowPanel;
}

// An index outside 0 to 2 gives null.
GraphicPrimitive *GridTableRowsPrimitive::splitter(int index) const
{
    Q_D(const GridTableRowsPrimitive);
    return index >= 0 && index < 3 ? d->splitters[index] : nullptr;
}

int GridTableRowsPrimitive::topFixedIndent() const
{
    Q_D(const GridTableRowsPrimitive);
    return d->topFixedIndent;
}

int GridTableRowsPrimitive::bottomFixedIndent() const
{
    Q_D(const GridTableRowsPrimitive);
    return d->bottomFixedIndent;
}

// Measures the fixed parts before and after the scroll area. updateFixedLayout reads the two
// results without computing them, so this has to run first after the new-item row or the pinned
// rows change.
void GridTableRowsPrimitive::calculateFixedRows()
{
    Q_D(GridTableRowsPrimitive);
    // Cleared before the checks, so a view without layout or options ends with zero and not with
    // old lengths.
    d->topFixedIndent = 0;
    d->bottomFixedIndent = 0;
    GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!layout || !options)
        return;
    const Zarvel::ItemPosition place = options->newRowPlace();
    if (place == Zarvel::AtBeginning)
        d->topFixedIndent += layout->calculateNewRowLength() + ZvlGridNewRowIndent;
    if (controller) {
        const int atBeginning = controller->getPinnedGridRowAtBeginningCount();
        // The rows pinned at the beginning are the first ones in the controller. A new-item row of
        // 24 and two pinned rows of 20 give 64 plus two bands, one for each group.
        for (int i = 0; i < atBeginning; ++i)
            d->topFixedIndent += layout->calculateGridRowLength(controller->getGridRow(i), false);
        if (atBeginning > 0)
            d->topFixedIndent += ZvlGridNewRowIndent;
    }
    if (place == Zarvel::AtEnd)
        d->bottomFixedIndent += layout->calculateNewRowLength() + ZvlGridNewRowIndent;
    if (controller) {
        const int count = controller->getGridRowCount();
        const int atEnd = controller->getPinnedGridRowAtEndCount();
        // The rows pinned at the end are the last ones: 10 rows with 2 pinned visit 8 and 9. The
        // lower limit of 0 covers a pinned count larger than the row count.
        for (int i = std::max(0, count - atEnd); i < count; ++i)
            d->bottomFixedIndent += layout->calculateGridRowLength(controller->getGridRow(i), false);
        if (atEnd > 0)
            d->bottomFixedIndent += ZvlGridNewRowIndent;
    }
}

// Positions the new-item panel and the three splitters; the pinned rows themselves are placed by
// the engine's cursors. Parts not in use are hidden and given an empty rectangle.
void GridTableRowsPrimitive::updateFixedLayout()
{
    Q_D(GridTableRowsPrimitive);
    GridViewPrimitiveBase *layout = zvl_view_layout(d->view);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!layout || !options)
        return;
    const bool horizontal = zvl_rows_run_down(d->view);
    const int W = horizontal ? layout->getViewWidth() : layout->getViewHeight();
    const int L = layout->calculateNewRowLength();
    const int band = ZvlGridNewRowIndent;
    const QRect area = layout->rowsScrollAreaRect();
    const int areaEnd = horizontal ? area.bottom() : area.right();
    const QRect empty(0, 0, -1, -1);
    const Zarvel::ItemPosition place = options->newRowPlace();
    GraphicPrimitive *first = d->splitters[0];
    if (place == Zarvel::AtBeginning || place == Zarvel::AtEnd) {
        // While the new row is edited, its own row item shows in the
        // panel's place.
        d->newRowPanel->setVisibility(!d->engine->isNewRowEditing());
        // The band stays visible while the new row is edited, since the row item that stands in
        // for the panel needs the same separation.
        first->setVisibility(true);
        first->setBorderBrush(options->gridLineBrush());
        if (place == Zarvel::AtBeginning) {
            d->newRowPanel->setRect(rowAxisRect(horizontal, 0, 0, W - 1, L - 1));
            first->setRect(rowAxisRect(horizontal, 0, L, W - 1, L - 1 + band));
        } else {
            // B is one past the last fixed pixel. With areaEnd at 299, a bottom indent of 70 and L
            // of 24, B is 370 and the panel covers 346 to 369. Going outwards from the area come
            // the pinned band, the pinned rows, the new-row band and the panel.
            const int B = d->bottomFixedIndent + areaEnd + 1;
            d->newRowPanel->setRect(rowAxisRect(horizontal, 0, B - L, W - 1, B - 1));
            first->setRect(rowAxisRect(horizontal, 0, B - L - band, W - 1, B - L - 1));
        }
    } else {
        d->newRowPanel->setVisibility(false);
        d->newRowPanel->setRect(empty);
        first->setVisibility(false);
        first->setRect(empty);
    }
    GridModelController *controller = d->view->modelController();
    const bool pinnedAtBeginning = controller && controller->getPinnedGridRowAtBeginningCount() > 0;
    const bool pinnedAtEnd = controller && controller->getPinnedGridRowAtEndCount() > 0;
    const int T = d->topFixedIndent;
    d->splitters[1]->setVisibility(pinnedAtBeginning);
    d->splitters[1]->setBorderBrush(options->gridLineBrush());
    // The top indent ends with this band, so the band is measured back from T, whether or not a
    // new-item row comes before the pinned rows.
    d->splitters[1]->setRect(pinnedAtBeginning ? rowAxisRect(horizontal, 0, T - band, W - 1, T - 1) : empty);
    d->splitters[2]->setVisibility(pinnedAtEnd);
    d->splitters[2]->setBorderBrush(options->gridLineBrush());
    // At this end the band touches the scroll area and the pinned rows follow it.
    d->splitters[2]->setRect(pinnedAtEnd ? rowAxisRect(horizontal, 0, areaEnd + 1, W - 1, areaEnd + band) : empty);
}

// The fixed parts are placed first, then the layout is told to update the rows.
void GridTableRowsPrimitive::updateLayout()
{
    Q_D(GridTableRowsPrimitive);
    updateFixedLayout();
    if (GridViewPrimitiveBase *layout = zvl_view_layout(d->view))
        layout->updateRows(true);
}

GridDragDropObject *GridTableRowsPrimitive::createDragDropObject(const QPoint &pos)
{
    Q_D(GridTableRowsPrimitive);
    GridViewBase *view = d->view;
    return view && view->layout() ? view->layout()->createRowsDragDropObject(pos) : nullptr;
}

int GridTableRowsPrimitive::checkDragDropEvent(const QPoint &pos, GridDragDropObject *object)
{
    auto *handler = dynamic_cast<GridRowsDropHandler *>(object);
    // A drag object that is not a rows drop handler, null included, is left to the base class.
    if (!handler)
        return GridRowsPrimitiveAbstract::checkDragDropEvent(pos, object);
    // The handler is asked without a target position; its answer becomes 2 when it accepts the
    // drop and 1 when it does not.
    return handler->checkDragDropEvent(UndefinedPosition, false, nullptr) ? 2 : 1;
}

// Makes a separate engine, so a printing pass does not disturb the cursors and rows on screen. It
// has no rows parent, and the caller owns the returned pointer.
GridTableRowsLayoutEngine *GridTableRowsPrimitive::createPrinterLayoutEngine() const
{
    Q_D(const GridTableRowsPrimitive);
    auto *engine = new GridTableRowsLayoutEngine(d->view, nullptr);
    engine->initialize();
    return engine;
}

std::unique_ptr<GridRowsLayoutEngineInterface> GridTableRowsPrimitive::createPrinterLayout() const
{
    // The raw pointer goes straight into a unique_ptr, which passes the ownership on to the
    // returned handle.
    return zvl_rows_layout_handle(std::unique_ptr<GridRowsLayoutEngine>(createPrinterLayoutEngine()));
}
