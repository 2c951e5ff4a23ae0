// SPDX-License-Identifier: MIT
#include "gridrowprimitives.h"
#include "gridrowprimitives_p.h"

#include "gridpreviewrowprimitive.h"
#include "gridrowlayoutitem.h"
#include "gridrowlayoutitem_p.h"
#include "gridrowslayoutengine.h"
#include "gridrowsizingobject.h"
#include "gridsummarylayout.h"

#include <graphiccontrol.h>
#include <graphicpainthelpers.h>
#include <gridbase.h>
#include <gridtablecellprimitive.h>
#include <gridtreecellprimitive.h>
#include <gridcelloption.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridprimitivekinds.h>
#include <griddragdropobject.h>
#include <gridrowsdrophandler.h>
#include <gridstylesheetinfo.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

namespace
{
// This helper and the two after it pass null along, so a row without an item, view, layout or
// options can be asked to paint or measure itself and the caller needs one test, on the final
// pointer.
GridViewBase *viewOf(const GridRowLayoutItem *item)
{
    return item ? item->viewBase() : nullptr;
}

GridViewPrimitiveBase *layoutOf(const GridRowLayoutItem *item)
{
    GridViewBase *view = viewOf(item);
    return view ? view->layout() : nullptr;
}

GridViewOptions *optionsOf(const GridRowLayoutItem *item)
{
    GridViewBase *view = viewOf(item);
    return view ? view->options() : nullptr;
}

// The widget whose style paints rows and cells as item-view items: the
// style-sheet record chooses between the grid and the shared table view.
QWidget *rowPaintWidget(const GridViewBase *view, bool rowSelection)
{
    return view ? GridStyleSheetInfo::getListView(view->grid(), rowSelection) : nullptr;
}

// A rectangle given along (a: across the rows, b: along a row) in the
// orientation's own axes.
QRect oriented(bool horizontal, int a, int b, int across, int along)
{
    // With a = 18, b = 0, across = 17 and along = 40, a horizontal view gets QRect(18, 0, 17, 40)
    // and a vertical one QRect(0, 18, 40, 17).
    return horizontal ? QRect(a, b, across, along) : QRect(b, a, along, across);
}

// The group text and the new-item row text of vertical views run upwards.
QRect rotatedRect(const QRect &rect)
{
    // Meant for a painter turned by rotate(-90), which takes the point (x, y) to (y, -x). A
    // rectangle at (10, 20), 5 wide and 30 high, becomes x -50 to -21 and y 10 to 14, so 30 wide
    // and 5 high, and falls on its original pixels once rotated. The -1 terms allow for right()
    // and bottom() being the last pixel inside a QRect.
    return QRect(QPoint(-rect.bottom() - 1, rect.left()), QPoint(-rect.top() - 1, rect.right()));
}

// Tells whether the lines separating the group levels are shown. They cross the direction of the
// row, so they are vertical lines in a horizontal view and horizontal lines in a vertical one; the
// two "both" styles count for either.
bool hasAcrossLines(Zarvel::LinesStyle lines, bool horizontal)
{
    if (lines == Zarvel::LinesBoth || lines == Zarvel::LinesBoth2D)
        return true;
    return horizontal ? lines == Zarvel::LinesVertical || lines == Zarvel::LinesVertical2D
                      : lines == Zarvel::LinesHorizontal || lines == Zarvel::LinesHorizontal2D;
}

bool fillsBorderStrokes(const QPainter &painter, const QPen &pen)
{
    // Aliased, solid, square-capped lines one or two pixels wide on the
    // pixel grid cover exactly the rectangles filled in their place; wider
    // ones lose the corner pixel to the bevel, and smoothed or transformed
    // ones cover fractions: those keep the stroke.
    const double w = pen.widthF() > 0 ? pen.widthF() : 1.0;
    // The transform may be no more than a shift by whole pixels. A row flipped by
    // mirrorRowPainter() carries a scale of -1, which ranks above TxTranslate, so its borders take
    // the stroked path in paintBorderScrollable().
    return (w == 1.0 || w == 2.0) && pen.style() == Qt::SolidLine && pen.capStyle() == Qt::SquareCap
        && pen.joinStyle() != Qt::RoundJoin && pen.brush().style() == Qt::SolidPattern
        && !painter.testRenderHint(QPainter::Antialiasing) && painter.transform().type() <= QTransform::TxTranslate
        && painter.transform().dx() == std::floor(painter.transform().dx())
        && painter.transform().dy() == std::floor(painter.transform().dy());
}
} // namespace

// Rounds the two sides separately to the nearest pixel, halves away from zero: 15 by 16 at a
// factor of 1.5 is 22.5 by 24 and becomes 23 by 24. A factor of exactly 1.0 returns the size
// untouched.
QSize zvl_size_apply_scale(const QSize &size, double factor)
{
    if (factor == 1.0)
        return size;
    return QSize(int(std::lround(size.width() * factor)), int(std::lround(size.height() * factor)));
}

// --- abstract row ---------------------------------------------------------------

GridRowPrimitiveAbstract::GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : ScrollableGraphicPrimitive(parent)
    , zvl_d_GridRowPrimitiveAbstract(std::make_unique<GridRowPrimitiveAbstractPrivate>(this, item))
{
    // A new row primitive stays hidden until the item's layout update shows it, so an item can
    // hold its data, group and summary primitives together without the unused ones appearing.
    setVisibility(false);
}

GridRowPrimitiveAbstract::~GridRowPrimitiveAbstract()
{
    Q_D(GridRowPrimitiveAbstract);
    // Deleted with the rows parent before the item: the item must not
    // delete it again.
    if (GridRowLayoutItem *item = d->item)
        item->primitiveDestroyed(this);
}

GridRowLayoutItem *GridRowPrimitiveAbstract::item() const
{
    Q_D(const GridRowPrimitiveAbstract);
    return d->item;
}

Qt::Orientation GridRowPrimitiveAbstract::orientation() const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    // A row with no layout counts as horizontal, so the painting code gets a usable axis without a
    // test of its own.
    return layout ? layout->viewOrientation() : Qt::Horizontal;
}

// Besides naming the policy, the answer steers painting: paintViewRow() uses it to choose the
// widget whose style draws the row, and the data row uses it to keep its background off the
// separator strip. Without options it is false.
bool GridRowPrimitiveAbstract::isRowSelectionPolicy() const
{
    const GridViewOptions *options = optionsOf(item());
    if (!options)
        return false;
    const GridViewOptions::SelectionPolicy policy = options->selectionPolicy();
    return policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
}

void GridRowPrimitiveAbstract::updateBorder()
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    const GridViewOptions *options = optionsOf(item());
    if (!layout || !options)
        return;
    // The line at the right edge is a vertical one and the line at the bottom edge a horizontal
    // one, hence this pairing of sides and widths. The sizes set here are read back by
    // paintBorderScrollable() and paintContentRect().
    setBorderRight(layout->metrics().verticalGridLineWidth);
    setBorderBottom(layout->metrics().horizontalGridLineWidth);
    setBorderPen(options->gridLinePen());
}

// Gives the area for the row's background and caption: the bounded rectangle, started after the
// group indent, with its far edge corrected for scrolling beside fixed columns and, on request,
// cut short of the row separator. The corrections depend on how the table rows shift their
// painter, so change the two together.
QRect GridRowPrimitiveAbstract::paintContentRect(bool excludeSeparator) const
{
    QRect rect = boundedRect();
    const GridRowLayoutItem *row = item();
    const GridViewPrimitiveBase *layout = layoutOf(row);
    const bool horizontal = orientation() == Qt::Horizontal;
    if (row) {
        // The indent lies at the leading edge, which is the left in a horizontal view and the top
        // in a vertical one. Its right() or bottom() is the last pixel inside it, so an indent
        // covering 0 to 35 moves the start by 36.
        if (horizontal)
            rect.setLeft(rect.left() + row->indentRect().right() + 1);
        else
            rect.setTop(rect.top() + row->indentRect().bottom() + 1);
    }
    if (!layout)
        return rect;
    // With columns fixed on the left the table rows do not shift their painter by the scroll
    // offset, so the far edge is pulled in instead: a row 1000 wide scrolled by 200 ends at 800
    // while its start stays put. In table rows the offset of the other axis is 0, so adjusting
    // both edges needs no case for the orientation.
    if (layout->leftFixedIndent() > 0) {
        rect.setRight(rect.right() - scrollX());
        rect.setBottom(rect.bottom() - scrollY());
    }
    // With columns fixed on the right the far edge has to keep its place on screen although the
    // painter was shifted, so the offset is added back. When both sides have fixed columns the two
    // corrections cancel out and the full width remains.
    if (layout->rightFixedIndent() > 0) {
        rect.setRight(rect.right() + scrollX());
        rect.setBottom(rect.bottom() + scrollY());
    }
    if (excludeSeparator && layout->metrics().twoDimensionalRowLines) {
        // The strip is at least one pixel wider than the grid line: a splitter size of 3 and a
        // line of 1 give max(3, 2) = 3, while a splitter size of 0 still gives 2. It comes off the
        // trailing edge, and just when that edge has a border.
        const int separator = std::max(layout->rowSplitterSize(), layout->metrics().horizontalGridLineWidth + 1);
        if (horizontal && borderBottom() > 0)
            rect.setBottom(rect.bottom() - separator);
        else if (!horizontal && borderRight() > 0)
            rect.setRight(rect.right() - separator);
    }
    return rect;
}

// Lets the widget's style draw the row. The option is copied because the two style calls for a
// group row need different rectangles: the row panel may start after the branch button, while the
// item drawn over it covers the full rectangle again. A data row gets the panel alone.
void GridRowPrimitiveAbstract::paintViewRow(QPainter &painter, const GridEditorStyleOption &option)
{
    const GridRowLayoutItem *row = item();
    const bool group = row && row->isGroupType();
    // Group rows are never selected as a whole row.
    QWidget *widget = rowPaintWidget(viewOf(row), !group && isRowSelectionPolicy());
    if (!widget)
        return;
    GridEditorStyleOption background = option;
    if (group && row->gridRowValue().isGroupExpanded()) {
        // An expanded group's own level shows its branch button, not the
        // row background.
        if (orientation() == Qt::Horizontal)
            background.rect.setLeft(background.rect.left() + ZvlGridGroupRowIndent - borderRight());
        else
            background.rect.setTop(background.rect.top() + ZvlGridGroupRowIndent - borderBottom());
    }
    widget->style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &background, &painter, widget);
    if (group) {
        background.rect = option.rect;
        widget->style()->drawControl(QStyle::CE_ItemViewItem, &background, &painter, widget);
    }
}

// The order counts: the fill covers the whole primitive, so the borders and the group bands have
// to come after it. Derived rows call this first and then draw their own background and content on
// top.
void GridRowPrimitiveAbstract::paintEvent(QPainter &painter)
{
    const GridViewBase *view = viewOf(item());
    const GridViewOptions *options = optionsOf(item());
    if (!view || !options)
        return;
    // The row fills itself just when the grid widget's own background brush differs from a plain
    // brush of the options' background colour; with a transparent background it leaves whatever
    // lies beneath.
    if (!options->isTransparentBackground()) {
        const QWidget *grid = view->gridWidget();
        const QBrush brush = grid->palette().brush(grid->backgroundRole());
        if (brush != QBrush(options->backgroundColor()))
            painter.fillRect(boundedRect(), brush);
    }
    paintBorderScrollable(painter);
    // item() cannot be null at this point, since the view above was reached through it. Where
    // several items share a line, the bands belong to the one that starts it.
    if (item()->isFirstItem())
        paintGroupIndent(painter);
}

// Empty because paintEvent() already draws the lines through paintBorderScrollable(), which takes
// the fixed columns and the next row's indent into account; drawing here as well would blend a
// translucent line twice.
void GridRowPrimitiveAbstract::paintBorder(QPainter &)
{ }

void GridRowPrimitiveAbstract::mirrorRowPainter(QPainter &painter) const
{
    // A row paints bands, indents and lines laid out left to right, the way
    // its cells and buttons are placed; right to left the control shows
    // those children mirrored, so the row's own strokes are mirrored too.
    // Text goes upright (see the group caption).
    if (control() && control()->isMirrored()) {
        // Together the two steps map x to width - x: in a row 300 wide, 0 goes to 300 and 300 to
        // 0. Flipping without the shift would put the row to the left of its origin. Nothing is
        // saved or restored here, so the flip stays on the caller's painter.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
}

// Draws the row's right and bottom grid lines at its shown far edges, as plain filled rectangles
// where the pen allows it and as one joined stroke otherwise. Both ways have to cover the same
// places, so a change to the geometry of one belongs in the other too.
void GridRowPrimitiveAbstract::paintBorderScrollable(QPainter &painter)
{
    const GridRowLayoutItem *row = item();
    const GridViewPrimitiveBase *layout = layoutOf(row);
    if (!layout || (borderRight() <= 0 && borderBottom() <= 0))
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const QPen pen = borderPen();
    const double w = pen.widthF() > 0 ? pen.widthF() : 1.0;
    double width = this->width();
    double height = this->height();
    // The same correction of the far edge as in paintContentRect(): the borders have to end where
    // the content does.
    if (layout->leftFixedIndent() > 0) {
        width -= scrollX();
        height -= scrollY();
    }
    if (layout->rightFixedIndent() > 0) {
        width += scrollX();
        height += scrollY();
    }
    const GridRowLayoutItem *next = row ? row->nextRowLayoutItem() : nullptr;
    double top = 0;
    if (borderRight() > 0 && !horizontal && next) {
        const int indent = next->indentRect().height();
        top = indent > 0 ? indent - borderBottom() : 0;
    }
    double start = 0;
    // The bands of the next row's group levels join those of this row, so the line between the
    // rows starts where that indent ends. An indent of 36 with a right border of 1 starts it at
    // 35, on the line closing the last level; without an indent it starts at 0.
    if (borderBottom() > 0 && horizontal && next) {
        const int indent = next->indentRect().width();
        start = indent > 0 ? indent - borderRight() : 0;
    }

    if (fillsBorderStrokes(painter, pen)) {
        // Filled, the two lines meet without overlapping: the right one owns
        // the corner, so a translucent colour blends there once, as the
        // joined stroke does.
        const QBrush brush = pen.brush();
        if (borderRight() > 0 && height > top)
            painter.fillRect(QRectF(width - w, top, w, height - top), brush);
        if (borderBottom() > 0) {
            const double end = borderRight() > 0 ? width - w : width;
            if (end > start)
                painter.fillRect(QRectF(start, height - w, end - start, w), brush);
        }
        return;
    }

    QPainterPath path;
    if (borderRight() > 0) {
        // A stroke is centred on its path, so half the pen width is taken off to keep it inside
        // the row: at a width of 100 and a pen of 3 the path runs at 98.5 and the line covers 97
        // to 100.
        path.moveTo(width - w / 2, top + w / 2);
        path.lineTo(width - w / 2, height - w / 2);
    }
    if (borderBottom() > 0) {
        const QPointF corner(width - w / 2, height - w / 2);
        // After a right line the path already stands on the corner, and going on from there makes
        // one joined stroke. With no right line the path is empty, and the point (-1, -1) stands
        // in for its end so that the comparison fails and the path moves to the corner first.
        const QPointF end = path.elementCount() > 0 ? path.currentPosition() : QPointF(-1, -1);
        if (!qFuzzyCompare(end.x(), corner.x()) || !qFuzzyCompare(end.y(), corner.y()))
            path.moveTo(corner);
        path.lineTo(start + w / 2, height - w / 2);
    }
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// Paints a coloured band for the group levels a row is nested in, with a grid line closing a level
// where the line style asks for it. New-item rows, frozen rows and rows of depth -1 have no bands.
void GridRowPrimitiveAbstract::paintGroupIndent(QPainter &painter)
{
    const GridRowLayoutItem *row = item();
    const GridViewPrimitiveBase *layout = layoutOf(row);
    const GridViewOptions *options = optionsOf(row);
    if (!row || !layout || !options)
        return;
    const int type = row->type();
    const int depth = row->gridRowValue().depth();
    if (type == GridRowLayoutItem::NewRow || type == GridRowLayoutItem::FrozenDataRow || depth == -1)
        return;
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool office = row->isOfficeRow();
    const int length = horizontal ? height() : width();
    const int lengthBorder = horizontal ? borderBottom() : borderRight();
    const int acrossLine = horizontal ? layout->metrics().verticalGridLineWidth
                                      : layout->metrics().horizontalGridLineWidth;
    const bool lines = hasAcrossLines(options->gridLines(), horizontal);
    const GridRowLayoutItem *next = row->nextRowLayoutItem();
    int nextIndent = 0;
    // What is left of the next row's indent at the level being painted. It shrinks by one level
    // per turn of the loop and tells whether that row has a band here too.
    if (next && next->indentRect().isValid())
        nextIndent = horizontal ? next->indentRect().width() : next->indentRect().height();

    painter.save();
    const QPen pen = options->gridLinePen();
    painter.setPen(pen);
    int start = horizontal ? borderLeft() : borderTop();
    // Level 0 and the row's own depth are both included. At depth 2 a data row paints three bands,
    // or two in an office row, which leaves its own level open; a group row paints three and stops
    // before the line after the third.
    for (int level = 0; level <= depth; ++level) {
        int bandLength = length;
        // If the next row has no band at this level, this one stops short of the border so that
        // the line between the rows stays visible. Otherwise the band runs the full length and
        // meets the one below. With a next indent of one level, level 0 runs through and level 1
        // is shortened.
        if (nextIndent <= 0)
            bandLength -= lengthBorder;
        const QRect band = oriented(horizontal, start, 0, ZvlGridGroupRowIndent - acrossLine, bandLength);
        if (office && level == depth
            && (type == GridRowLayoutItem::DataRow || type == GridRowLayoutItem::GroupSummaryRow))
            break;
        painter.fillRect(band, options->groupPalette(level).color(QPalette::Current, QPalette::Dark));
        if (type == GridRowLayoutItem::GroupRow && level == depth)
            break;
        start += ZvlGridGroupRowIndent;
        nextIndent = std::max(0, nextIndent - ZvlGridGroupRowIndent);
        if (lines && acrossLine > 0) {
            // start has already moved on to the next level, so this is the middle of the strip the
            // band left free at its end: a line width of 1 puts it half a pixel before the new
            // start.
            const double at = start - acrossLine / 2.0;
            if (horizontal)
                painter.drawLine(QLineF(at, 0, at, length));
            else
                painter.drawLine(QLineF(0, at, length, at));
        }
    }
    painter.restore();
}

// The hover state goes into the style option at paint time, so entering the row, like leaving it,
// has to ask for a repaint.
void GridRowPrimitiveAbstract::mouseOverEvent(const QPoint &)
{
    update();
}

void GridRowPrimitiveAbstract::mouseOutEvent()
{
    update();
}

// --- data row ---------------------------------------------------------------

GridDataRowPrimitive::GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
    , zvl_d_GridDataRowPrimitive(std::make_unique<GridDataRowPrimitivePrivate>(this))
{
    setId(GridDataRowKind);
    setOverflow(OverflowHidden);
    Q_D(GridDataRowPrimitive);
    d->preview = new GridTablePreviewRowPrimitive(viewOf(item), this, item);
    d->preview->setVisibility(false);
}

// The teardown order matters. The expand button is taken back before a cell that holds it can
// delete it, and the list is emptied by the exchange before the first delete, so a lookup made
// while the cells go finds nothing instead of a cell already deleted.
GridDataRowPrimitive::~GridDataRowPrimitive()
{
    Q_D(GridDataRowPrimitive);
    // The expand button may sit in a cell about to go.
    if (d->preview)
        d->preview->takeBackExpandButton();
    // Before the base deletes the children: the cells drop their editors
    // while the row item they reach is still whole.
    for (const auto &entry : std::exchange(d->cells, {}))
        delete entry.second;
}

GridTableCellPrimitive *GridDataRowPrimitive::createCellGraphic(const GridColumn *column)
{
    GridRowLayoutItem *row = item();
    GridViewBase *view = viewOf(row);
    // The cells know the item just through the GridCellRowItem interface. With no item this is
    // null, and the cell is still created.
    GridCellRowItem *cellRow = GridRowLayoutItemPrivate::cellRowOf(row);
    if (zvl_tree_view(view))
        return new GridTreeCellPrimitive(view, this, cellRow, column);
    return new GridTableCellPrimitive(view, this, cellRow, column);
}

// Calling this again for a column that has a cell changes nothing. New cells go to the end, so the
// list keeps the order of registration, not that of the columns on screen.
void GridDataRowPrimitive::registrColumnGraphic(const GridColumn *column)
{
    Q_D(GridDataRowPrimitive);
    if (!column || cellGraphic(column))
        return;
    if (GridTableCellPrimitive *cell = createCellGraphic(column))
        d->cells.append({ column, cell });
}

void GridDataRowPrimitive::unregistrColumnGraphic(const GridColumn *column)
{
    Q_D(GridDataRowPrimitive);
    for (qsizetype i = 0; i < d->cells.size(); ++i) {
        if (d->cells.at(i).first == column) {
            // The entry leaves the list before the cell is deleted, so cellGraphic() cannot return
            // a cell on its way out. The button is taken back for the same reason as in the
            // destructor.
            GridTableCellPrimitive *cell = d->cells.takeAt(i).second;
            if (d->preview)
                d->preview->takeBackExpandButton();
            delete cell;
            return;
        }
    }
}

GridTableCellPrimitive *GridDataRowPrimitive::cellGraphic(const GridColumn *column) const
{
    Q_D(const GridDataRowPrimitive);
    for (const auto &entry : d->cells) {
        if (entry.first == column)
            return entry.second;
    }
    return nullptr;
}

// The list is a copy, but the cells still belong to the row: a pointer kept from it goes stale as
// soon as its column is unregistered.
QList<GridTableCellPrimitive *> GridDataRowPrimitive::cellGraphics() const
{
    Q_D(const GridDataRowPrimitive);
    QList<GridTableCellPrimitive *> cells;
    cells.reserve(d->cells.size());
    for (const auto &entry : d->cells)
        cells.append(entry.second);
    return cells;
}

void GridDataRowPrimitive::setCellsDataDirty()
{
    Q_D(GridDataRowPrimitive);
    for (const auto &entry : d->cells)
        entry.second->setDataDirty();
    // The preview shows data of the same row, so it is marked along with the cells.
    if (GridTablePreviewRowPrimitive *preview = d->preview)
        preview->setDataDirty();
}

GridTablePreviewRowPrimitive *GridDataRowPrimitive::previewGP() const
{
    Q_D(const GridDataRowPrimitive);
    return d->preview;
}

int GridDataRowPrimitive::hitRowIndex() const
{
    return item() ? item()->rowIndex() : -1;
}

void GridDataRowPrimitive::paintEvent(QPainter &painter)
{
    paintRow(painter);
    paintCellGridLines(painter);
}

void GridDataRowPrimitive::paintCellGridLines(QPainter &painter)
{
    Q_D(GridDataRowPrimitive);
    // Each cell's right and bottom border, as the cell would draw it after
    // its background: no cell paints over its border strip, so drawing them
    // all before the cells gives the same pixels in two calls at most (the
    // cells under the row's mask, the others). A faded cell, or one too
    // small for its pen, keeps drawing its own.
    const int barWidth = shownVerticalBarWidth();
    const int barHeight = shownHorizontalBarHeight();
    // The area left for the cells inside the borders and the scroll bars. Both corners are
    // inclusive: a row 200 wide with a right border of 1 and no bar reaches from 0 to 198.
    const QRect client(QPoint(borderLeft(), borderTop()),
                       QPoint(width() - 1 - borderRight() - barWidth, height() - 1 - borderBottom() - barHeight));
    // The mask is taken relative to that area, hence the move by its corner; the intersection
    // keeps masked cells from drawing beyond it.
    const QRect maskClip = client.intersected(mask().rect().translated(client.topLeft()));
    QVarLengthArray<QLineF, 32> lines;
    QVarLengthArray<QLineF, 32> maskedLines;
    QPen pen;
    bool havePen = false;
    for (const auto &entry : std::as_const(d->cells)) {
        GridTableCellPrimitive *cell = entry.second;
        if (!cell)
            continue;
        // Cleared before the tests, so that a cell skipped by one of the checks below goes back to
        // drawing its own lines even if the row drew them in the previous paint.
        cell->setGridLinesPaintedByRow(false);
        if (cell->parentGP() != this || !cell->visibility() || cell->opacity() != 1.0 || cell->borderLeft() != 0
            || cell->borderTop() != 0 || (cell->borderRight() <= 0 && cell->borderBottom() <= 0))
            continue;
        const QPen &cellPen = cell->borderPen();
        // The lines are drawn with a single pen, that of the first cell that qualifies. A cell
        // with another pen is left to draw its own.
        if (havePen && cellPen != pen)
            continue;
        const double w = cellPen.widthF();
        if (cell->width() <= 0 || cell->height() <= 0 || cell->width() < w || cell->height() < w)
            continue;
        // From the cell's place in the row to its place on screen: with a scroll offset of 120 a
        // cell at 300 is drawn at 180, while a fixed one stays at 300.
        const QRect rect = cell->rect().translated(
            client.left() - (ScrollableGraphicPrimitive::isGPFixedX(cell) ? 0 : scrollX()),
            client.top() - (ScrollableGraphicPrimitive::isGPFixedY(cell) ? 0 : scrollY()));
        const bool masked = cell->isMasked();
        if (!rect.intersects(masked ? maskClip : client))
            continue;
        if (!havePen) {
            pen = cellPen;
            havePen = true;
        }
        // The geometry drawBorderPrimitive gives the cell's own border.
        const qreal h = w / 2.0;
        const qreal l = rect.left() + h;
        const qreal t = rect.top() + h;
        // right() is the last pixel inside, so the outer edge is one further. A cell 100 wide at
        // 50 has right() = 149, and with a pen of 1 the line runs at 149.5, the middle of its last
        // pixel column.
        const qreal r = rect.right() + 1 - h;
        const qreal b = rect.bottom() + 1 - h;
        auto &target = masked ? maskedLines : lines;
        if (cell->borderBottom() > 0)
            target.append(QLineF(l, b, r, b));
        if (cell->borderRight() > 0)
            target.append(QLineF(r, b, r, t));
        // Set after the lines are collected and before the cell paints, so the cell knows to leave
        // them out. Setting it for a cell that failed a check would lose that cell's lines.
        cell->setGridLinesPaintedByRow(true);
    }
    if (lines.isEmpty() && maskedLines.isEmpty())
        return;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!lines.isEmpty()) {
        painter.setClipRect(client, Qt::IntersectClip);
        painter.drawLines(lines.constData(), int(lines.size()));
    }
    if (!maskedLines.isEmpty()) {
        if (!lines.isEmpty()) {
            // Restoring removes the clip of the first batch, but it takes the pen and the brush
            // with it, so they are set again before the second batch.
            painter.restore();
            painter.save();
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
        }
        painter.setClipRect(maskClip, Qt::IntersectClip);
        painter.drawLines(maskedLines.constData(), int(maskedLines.size()));
    }
    painter.restore();
}

// Paints the background without the cell lines, so that the table row can run the two parts under
// different painter offsets. The option is asked for with no binding and column -1, as it stands
// for the row and not for one cell. Under a row selection policy the rectangle leaves out the
// separator strip.
void GridDataRowPrimitive::paintRow(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridRowLayoutItem *row = item();
    if (!row)
        return;
    GridEditorStyleOption option;
    row->initEditorOption(option, nullptr, -1, isMouseOverRecursive(), true, paintContentRect(isRowSelectionPolicy()),
                          Qt::Alignment());
    paintViewRow(painter, option);
}

// The grip is a strip along the trailing edge, inside the row: at a height of 30 and a splitter
// size of 4 it covers y 26 to 29. The press, move and drag handlers all ask here, so the cursor
// shown matches what a drag will do.
bool GridDataRowPrimitive::isMouseUnderRowResizer(const QPoint &pos) const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    if (!layout || !layout->metrics().twoDimensionalRowLines)
        return false;
    const int size = layout->rowSplitterSize();
    if (size <= 0)
        return false;
    if (orientation() == Qt::Horizontal)
        return pos.y() >= height() - size && pos.y() < height();
    return pos.x() >= width() - size && pos.x() < width();
}

void GridDataRowPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    if (isMouseUnderRowResizer(pos)) {
        // The row sizing drag takes it from here.
        if (event)
            event->accept();
        return;
    }
    GridRowPrimitiveAbstract::mousePressEvent(pos, event);
}

void GridDataRowPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    // The base handler runs first, and the cursor is then set on each move, also back to the
    // default one; otherwise the split cursor would stay after the pointer left the strip but not
    // the row.
    GridRowPrimitiveAbstract::mouseMoveEvent(pos, event);
    if (isMouseUnderRowResizer(pos))
        setCursor(orientation() == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        setCursor(QCursor());
}

GridDragDropObject *GridDataRowPrimitive::createDragDropObject(const QPoint &pos)
{
    if (item() && isMouseUnderRowResizer(pos))
        return new GridTableRowSizingObject(item(), orientation(), mapToSite(pos));
    // Otherwise the rows panel's drag (the selection by dragging).
    GraphicPrimitive *panel = parentGP();
    // The panel expects a point in its own coordinates, so it is taken from the row to the site
    // and from there to the panel. A row without a parent starts no drag.
    return panel ? panel->createDragDropObject(panel->mapFromSite(mapToSite(pos))) : nullptr;
}

// Answers for drags handled by a GridRowsDropHandler and leaves others to the base. Under the cell
// policies the target is the visible cell beneath the point; otherwise, or when no cell is hit, it
// is the whole row. The result is 2 if the handler returns true and 1 if not.
int GridDataRowPrimitive::checkDragDropEvent(const QPoint &pos, GridDragDropObject *object)
{
    auto *handler = dynamic_cast<GridRowsDropHandler *>(object);
    if (!handler)
        return GridRowPrimitiveAbstract::checkDragDropEvent(pos, object);
    const GridViewBase *view = item() ? item()->viewBase() : nullptr;
    // Without a view or options the row policy is assumed, which leads straight to the whole-row
    // check below.
    const auto policy = view && view->options() ? view->options()->selectionPolicy() : GridViewOptions::RowSelection;
    if (policy == GridViewOptions::CellSelection || policy == GridViewOptions::MultiCellSelection) {
        for (GridTableCellPrimitive *cell : cellGraphics()) {
            if (!cell || !cell->visibility())
                continue;
            const QPoint inCell = cell->mapFromGlobal(mapToGlobal(pos));
            // The point is already in the cell's coordinates, which start at 0, 0, so the cell's
            // rectangle serves just for its size.
            if (!QRect(QPoint(0, 0), cell->rect().size()).contains(inCell))
                continue;
            const ColumnMovePosition zone = zvl_get_layout_zone(cell, inCell, orientation(), false);
            return handler->checkDragDropEvent(zone, true, cell) ? 2 : 1;
        }
    }
    const ColumnMovePosition zone = zvl_get_layout_zone(this, pos, orientation(), true);
    return handler->checkDragDropEvent(zone, false, this) ? 2 : 1;
}

// Reports the layout's offset along the row and 0 in the other orientation, where scrollY() takes
// over. At most one of the two is therefore nonzero, which the rectangle code of the base relies
// on when it adjusts both axes.
int GridTableDataRowPrimitive::scrollX() const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    return layout && layout->viewOrientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableDataRowPrimitive::scrollY() const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    return layout && layout->viewOrientation() == Qt::Vertical ? layout->scrollY() : 0;
}

void GridTableDataRowPrimitive::paintEvent(QPainter &painter)
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    mirrorRowPainter(painter);
    // The flip comes first, so the shift works in the row's own left to right coordinates. The
    // shift covers the background alone and is undone before the cell lines, because
    // paintCellGridLines() subtracts the offset itself, cell by cell, to leave fixed cells in
    // place.
    const QPoint shift = layout && layout->leftFixedIndent() == 0 ? QPoint(scrollX(), scrollY()) : QPoint();
    painter.translate(-shift);
    paintRow(painter);
    painter.translate(shift);
    paintCellGridLines(painter);
}

// --- group row ----------------------------------------------------------------

GridGroupRowPrimitive::GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GridRowPrimitiveAbstract(parent, item)
    , zvl_d_GridGroupRowPrimitive(std::make_unique<GridGroupRowPrimitivePrivate>(this))
{
    Q_D(GridGroupRowPrimitive);
    d->branchButton = new GridTableGroupBranchButton(this, item);
}

GridGroupRowPrimitive::~GridGroupRowPrimitive() = default;

GridTableGroupBranchButton *GridGroupRowPrimitive::branchButon() const
{
    Q_D(const GridGroupRowPrimitive);
    return d->branchButton;
}

// Builds the caption, for example " City: Oslo", with its leading space, from the column grouped
// by and the group's value. An invalid row or a model column with no view column gives an empty
// string.
QString GridGroupRowPrimitive::groupText() const
{
    const GridRowLayoutItem *row = item();
    GridViewBase *view = viewOf(row);
    if (!view || !row->gridRowValue().isValid())
        return QString();
    const GridRow &gridRow = row->gridRowValue();
    const GridColumnBase *column = view->getColumnByModelColumn(gridRow.groupColumn());
    if (!column)
        return QString();
    const auto *dataColumn = qobject_cast<const GridColumn *>(column);
    GridEditorRepository *repository = dataColumn ? dataColumn->editorRepository() : nullptr;
    // The column's editor repository turns the value into text, so the caption reads as the
    // column's editor would show it; a column without one falls back to the plain conversion.
    const QString value = repository ? repository->valueToText(gridRow.groupValue())
                                     : gridRow.groupValue().toString();
    // Passing both strings in one call fills the two places in a single pass, so a caption that
    // itself contains %2 is not taken for a placeholder.
    return QStringLiteral(" %1: %2").arg(column->caption(), value);
}

void GridGroupRowPrimitive::paintEvent(QPainter &painter)
{
    GridRowPrimitiveAbstract::paintEvent(painter);
    GridRowLayoutItem *row = item();
    GridViewBase *view = viewOf(row);
    const GridViewOptions *options = optionsOf(row);
    if (!row || !view || !options)
        return;
    const QRect content = paintContentRect(false);
    GridEditorStyleOption option;
    row->initEditorOption(option, nullptr, -1, isMouseOverRecursive(), true, content, Qt::Alignment());

    const int depth = row->gridRowValue().depth();
    const QPalette group = options->groupPalette(depth);
    // The level's colour is handed to the style as the alternate row colour and the row is marked
    // as alternate, so the style's own row panel comes out in the group colour.
    option.palette.setBrush(QPalette::AlternateBase, group.brush(QPalette::Current, QPalette::Dark));
    option.features |= QStyleOptionViewItem::Alternate;
    const QBrush text = option.state.testFlag(QStyle::State_Selected)
        ? group.brush(QPalette::Current, QPalette::HighlightedText)
        : QBrush(group.color(QPalette::Current, QPalette::BrightText));
    paintViewRow(painter, option);

    QWidget *grid = view->gridWidget();
    const double zoom = options->zoomFactor();
    const bool horizontal = orientation() == Qt::Horizontal;
    const bool office = row->isOfficeRow();
    // Summaries inside the row: the first cell puts the caption before its
    // value; without one, the caption runs over it and the cells after it
    // that have no value either, up to the first that has.
    const GridSummaryLayoutEngine *summaries = row->summarylayoutEngine();
    QRect captionArea = content;
    // With summary cells inside the row, the caption gets just the stretch they leave to it;
    // otherwise it may use the whole content area.
    if (summaries && !summaries->needPaintGroupText()) {
        captionArea = zvl_group_caption_area(summaries, orientation());
        if (captionArea.isEmpty()) {
            // This return skips the frame drawn at the end, so a focused row with no room for its
            // caption gets it here.
            if (options->focusFrameEnabled() && row->isRowFocused() && grid->hasFocus())
                zvl_draw_focus_frame(painter, text.color(), content, grid);
            return;
        }
        captionArea = captionArea.intersected(content);
    }
    painter.save();
    painter.setPen(text.color());
    const QFont font = zvl_font_apply_scale(zvl_get_group_font(depth, *options), zoom);
    painter.setFont(font);
    const int margin = int(std::lround(zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid) * zoom));
    // The margin follows the zoom: a header margin of 4 at a factor of 1.5 is 6 pixels on the four
    // sides.
    QRect textRect = captionArea.adjusted(margin, margin, -margin, -margin);
    const GridTableGroupBranchButton *branch = branchButon();
    const QRect button = branch && branch->visibility() ? branch->rect() : QRect();
    const QFontMetrics metrics(font);
    if (horizontal) {
        // The text starts after the branch button, but not before the caption area: with the area
        // starting at 40 and the button ending at 50 it starts at 51, while an area that starts at
        // 80 keeps its 80.
        if (button.isValid())
            textRect.setLeft(std::max(textRect.left(), button.right() + 1));
        const QString elided = metrics.elidedText(groupText(), Qt::ElideRight, std::max(0, textRect.width()));
        const Qt::Alignment vertical = office ? Qt::AlignBottom : Qt::AlignTop;
        if (painter.worldTransform().m11() < 0) {
            // Under the row's mirrored painter: the same place, upright, from
            // the right.
            const QRect placed = painter.worldTransform().mapRect(textRect);
            painter.save();
            painter.setWorldTransform(QTransform());
            zvl_draw_text(painter, elided, placed, Qt::AlignRight | vertical, false);
            painter.restore();
        } else {
            zvl_draw_text(painter, elided, textRect, Qt::AlignLeft | vertical, false);
        }
    } else {
        if (button.isValid())
            textRect.setTop(std::max(textRect.top(), button.bottom() + 1));
        // The text runs along the height here, so the height limits it. In the rotated frame left
        // is the bottom of the row and right its top: an office row sets its caption at the top
        // end, other rows start at the bottom.
        const QString elided = metrics.elidedText(groupText(), Qt::ElideRight, std::max(0, textRect.height()));
        painter.rotate(-90);
        zvl_draw_text(painter, elided, rotatedRect(textRect),
                      office ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop, false);
        painter.rotate(90);
    }
    painter.restore();

    if (options->focusFrameEnabled() && row->isRowFocused() && grid->hasFocus())
        zvl_draw_focus_frame(painter, text.color(), content, grid);
}

void GridGroupRowPrimitive::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    GridRowPrimitiveAbstract::mouseDoubleClickEvent(pos, event);
    const GraphicControl *host = control();
    // A double click toggles the group with the left button and while the control reports no drag
    // state. Without a control that check is passed over.
    if (event && event->button() == Qt::LeftButton && !(host && host->dragDropState() != 0) && item())
        item()->expandGroupToggle();
}

int GridTableGroupRowPrimitive::scrollX() const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    return layout && layout->viewOrientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableGroupRowPrimitive::scrollY() const
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    return layout && layout->viewOrientation() == Qt::Vertical ? layout->scrollY() : 0;
}

void GridTableGroupRowPrimitive::paintEvent(QPainter &painter)
{
    const GridViewPrimitiveBase *layout = layoutOf(item());
    mirrorRowPainter(painter);
    // Unlike in the data row the shift is not taken back, as nothing drawn afterwards corrects for
    // the offset itself. With columns fixed on the left the painter stays where it is, and
    // paintContentRect() shortens the far edge instead.
    if (layout && layout->leftFixedIndent() == 0)
        painter.translate(-scrollX(), -scrollY());
    GridGroupRowPrimitive::paintEvent(painter);
}

// --- branch button ----------------------------------------------------------------

GridTableGroupBranchButton::GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GraphicPrimitive(parent)
    , zvl_d_GridTableGroupBranchButton(std::make_unique<GridTableGroupBranchButtonPrivate>(this, item))
{
    setId(GridGroupBranchButtonKind);
}

GridTableGroupBranchButton::~GridTableGroupBranchButton() = default;

// Draws the expand mark in one of two ways: a theme icon in office rows, the style's tree branch
// indicator elsewhere. Both read the expanded state from the item at paint time, so a toggle needs
// no more than a repaint to show here.
void GridTableGroupBranchButton::paintEvent(QPainter &painter)
{
    Q_D(GridTableGroupBranchButton);
    GridRowLayoutItem *item = d->item;
    GridViewBase *view = viewOf(item);
    if (!view || !item->gridRowValue().isValid())
        return;
    const bool expanded = item->gridRowValue().isGroupExpanded();
    QWidget *grid = view->gridWidget();
    if (item->isOfficeRow()) {
        // The icon is requested two pixels smaller than the button and centred, which leaves a
        // pixel free on each side.
        const QIcon icon = zvl_theme_icon(expanded ? GridThemeManager::CollapseGroupIcon
                                                   : GridThemeManager::ExpandGroupIcon,
                                          QSize(width() - 2, height() - 2), view->grid());
        icon.paint(&painter, QRect(0, 0, width(), height()), Qt::AlignCenter);
        return;
    }
    QStyleOptionViewItem option;
    if (control())
        option.initFrom(control());
    // initFrom() describes the whole control, so its rectangle is replaced by the button's own.
    option.rect = QRect(0, 0, width(), height());
    // State_Children makes the style draw an expand mark at all, and State_Open below turns it to
    // the expanded form.
    option.state |= QStyle::State_Children | QStyle::State_Item;
    if (expanded)
        option.state |= QStyle::State_Open;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    grid->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, grid);
}

void GridTableGroupBranchButton::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTableGroupBranchButton);
    GridRowLayoutItem *item = d->item;
    GraphicPrimitive::mousePressEvent(pos, event);
    // The group toggles on the press, not on the release.
    if (event && checkClickEvent(event, false, Qt::LeftButton) && item)
        item->expandGroupToggle();
}

void GridTableGroupBranchButton::mouseOverEvent(const QPoint &)
{
    Q_D(GridTableGroupBranchButton);
    GridRowLayoutItem *item = d->item;
    if (item)
        item->update();
}

void GridTableGroupBranchButton::mouseOutEvent()
{
    Q_D(GridTableGroupBranchButton);
    GridRowLayoutItem *item = d->item;
    if (item)
        item->update();
}

// --- new-item row panel ---------------------------------------------------------------

GridNewRowPrimitive::GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , zvl_d_GridNewRowPrimitive(std::make_unique<GridNewRowPrimitivePrivate>(this, view))
{
    // Fixed on both axes, the panel stays in place while the content around it scrolls.
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridNewRowPrimitive::~GridNewRowPrimitive() = default;

QRect GridNewRowPrimitive::getLayoutItemRect() const
{
    return rect();
}

// The grid's font in bold, scaled by the zoom factor. Painting uses the same font for measuring
// and drawing, so the shortened text fits.
QFont GridNewRowPrimitive::getTitleFont() const
{
    Q_D(const GridNewRowPrimitive);
    const GridViewBase *view = d->view;
    if (!view || !view->gridWidget())
        return QFont();
    QFont font = view->gridWidget()->font();
    font.setWeight(QFont::Bold);
    return zvl_font_apply_scale(font, view->options() ? view->options()->zoomFactor() : 1.0);
}

void GridNewRowPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridNewRowPrimitive);
    GridViewBase *view = d->view;
    const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (!layout || !view->options())
        return;
    QWidget *grid = view->gridWidget();
    QStyleOptionHeader header;
    if (control())
        header.initFrom(control());
    // Replaces the state initFrom() took from the control, so the header look stays the same
    // whether the control is focused, hovered or disabled.
    header.state = QStyle::State_Enabled | QStyle::State_Active;
    header.section = -1;
    header.orientation = Qt::Horizontal;
    header.selectedPosition = QStyleOptionHeader::NotAdjacent;
    painter.fillRect(boundedRect(), header.palette.brush(QPalette::AlternateBase));

    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    const int indent = layout->getRowHeaderIndent();
    // The row header's share comes off the leading edge and the text gets the rest: with an indent
    // of 20 in a horizontal panel 300 wide, the text starts at 20 and is 280 wide.
    const QRect cell = horizontal ? QRect(0, 0, indent, height()) : QRect(0, 0, width(), indent);
    QRect text = horizontal ? QRect(indent, 0, width() - indent, height())
                            : QRect(0, indent, width(), height() - indent);
    // With no row header there is neither a header section nor an icon, and the text rectangle
    // above is already the whole panel.
    if (indent != 0) {
        header.rect = cell;
        grid->style()->drawControl(QStyle::CE_HeaderSection, &header, &painter, grid);
        const QSize iconSize = zvl_size_apply_scale(ZvlGridNewRowIconSize, view->options()->zoomFactor());
        const QIcon icon = zvl_theme_icon(GridThemeManager::NewRowIcon, iconSize, view->grid());
        const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
        icon.paint(&painter, QStyle::alignedRect(direction, Qt::AlignCenter, iconSize, cell));
    }
    const QFont font = getTitleFont();
    painter.save();
    painter.setFont(font);
    painter.setPen(GridBase::themeManager()->shadePalette().color(QPalette::WindowText));
    if (!horizontal) {
        painter.rotate(-90);
        // Turned before the text is shortened, so that text.width() below is the length the text
        // runs along, which in a vertical view is the height of the panel less the indent.
        text = rotatedRect(text);
    }
    const QString elided = QFontMetrics(font).elidedText(view->options()->newRowText(), Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, elided);
    painter.restore();
}
