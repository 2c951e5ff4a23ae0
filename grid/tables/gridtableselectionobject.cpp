// SPDX-License-Identifier: MIT
#include "gridtableselectionobject.h"

#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridselection.h>
#include <gridtablerows.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridvieworientation_p.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qcoreevent.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qrubberband.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <memory>

namespace
{
// The interval at which a pointer held beyond an edge scrolls again.
constexpr int EdgeScrollInterval = 1000;

// Gives null for an item that is neither a group row nor a data row; callers skip such items just
// as they skip hidden ones.
GraphicPrimitive *rowPrimitive(const GridRowLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (item->isGroupType())
        return item->groupRowGP();
    return item->isDataType() ? item->dataRowGP() : nullptr;
}
} // namespace

// The back pointer lets either side go first: a dying band clears its owner's pointer, and a dying
// owner clears this one before it deletes the band.
class GridTableSelectionRubberBandPrivate
{
public:
    // The object the band belongs to, told when the band goes with its
    // rows panel.
    GridViewSelectionObject *owner = nullptr;
};

// State of one drag. "Along" is the direction in which rows follow one another and "across" the
// direction of the columns, so one set of calculations serves both orientations. The start is kept
// relative to its row and to the scrolled content, which lets it survive scrolling during the
// drag.
class GridViewSelectionObjectPrivate
{
public:
    // Turns null if the view is deleted during the drag, so each use tests it first.
    QPointer<GridViewBase> view;
    GridTableSelectionRubberBand *rubberBand = nullptr;
    // In control coordinates. The timer replays it while the pointer rests, and endEvent() selects
    // up to it.
    QPoint lastPoint;
    // Stays -1 when no row was shown at the press.
    int startRowIndex = -1;
    // Not a place on the control: along the rows it is the offset from the start row's leading
    // edge, across them it includes the scroll position at the press.
    QPoint startPoint;
    // False when the press fell beyond the far edge of the last row, or when there was no row at
    // all.
    bool startInside = false;
    QBasicTimer scrollTimer;

    GridViewPrimitiveBase *layout() const { return view ? view->layout() : nullptr; }
    // The band's parent: while the band lives, so does the panel.
    GridTableRowsPrimitive *rows() const
    {
        return rubberBand ? dynamic_cast<GridTableRowsPrimitive *>(rubberBand->parentGP()) : nullptr;
    }
    bool horizontal() const { return zvl_rows_run_down(layout()); }
    // The scroll position across the rows (along the columns).
    int scrollAcross() const
    {
        const GridViewPrimitiveBase *l = layout();
        return l ? (horizontal() ? l->scrollX() : l->scrollY()) : 0;
    }
    int along(const QPoint &p) const { return horizontal() ? p.y() : p.x(); }
    int across(const QPoint &p) const { return horizontal() ? p.x() : p.y(); }
    // Undoes along() and across(): in a horizontal table, along 30 and across 50 give QPoint(50,
    // 30).
    QPoint make(int alongValue, int acrossValue) const
    {
        return horizontal() ? QPoint(acrossValue, alongValue) : QPoint(alongValue, acrossValue);
    }
};

// The rows panel becomes the drag's source. Without a view or layout there is no source and so no
// band, and the later steps of the drag then return without selecting.
GridViewSelectionObject::GridViewSelectionObject(GridViewBase *view, const QPoint &point)
    : GridDragDropObject(view && view->layout() ? view->layout()->rowsPanel() : nullptr)
    , zvl_d_GridViewSelectionObject(std::make_unique<GridViewSelectionObjectPrivate>())
{
    Q_D(GridViewSelectionObject);
    d->view = view;
    if (GraphicPrimitive *rows = source()) {
        d->rubberBand = new GridTableSelectionRubberBand(rows);
        d->rubberBand->d_func()->owner = this;
        // The band stays hidden unless beginEvent() shows it, but its rectangle is kept up to date
        // either way, because selectTo() takes the columns from it.
        d->rubberBand->setVisibility(false);
        const QPoint site = rows->mapToSite(point);
        d->lastPoint = site;
        QPoint content;
        // Needs the band to exist already: the rows panel is found as the band's parent.
        d->startRowIndex = getRowIndexByPos(site, content, d->startInside);
        d->startPoint = content;
    }
}

GridViewSelectionObject::~GridViewSelectionObject()
{
    Q_D(GridViewSelectionObject);
    d->scrollTimer.stop();
    // A band that went with its rows panel has told this object.
    if (d->rubberBand) {
        // Cleared before the delete, so that the band's destructor does not reach back into an
        // object already being destroyed.
        d->rubberBand->d_func()->owner = nullptr;
        delete d->rubberBand;
    }
}

GridViewBase *GridViewSelectionObject::viewBase() const
{
    Q_D(const GridViewSelectionObject);
    return d->view;
}

GridTableSelectionRubberBand *GridViewSelectionObject::rubberBand() const
{
    Q_D(const GridViewSelectionObject);
    return d->rubberBand;
}

int GridViewSelectionObject::startRowIndex() const
{
    Q_D(const GridViewSelectionObject);
    return d->startRowIndex;
}

bool GridViewSelectionObject::startInside() const
{
    Q_D(const GridViewSelectionObject);
    return d->startInside;
}

QPoint GridViewSelectionObject::lastPoint() const
{
    Q_D(const GridViewSelectionObject);
    return d->lastPoint;
}

bool GridViewSelectionObject::isScrolling() const
{
    Q_D(const GridViewSelectionObject);
    return d->scrollTimer.isActive();
}

QRect GridViewSelectionObject::rowsPanelSiteRect() const
{
    Q_D(const GridViewSelectionObject);
    const GraphicPrimitive *rows = d->rows();
    // A null rectangle stands for "no panel"; scrollTo() tests for it.
    return rows ? QRect(rows->mapToSite(QPoint(0, 0)), rows->rect().size()) : QRect();
}

bool GridViewSelectionObject::event(QEvent *event)
{
    Q_D(GridViewSelectionObject);
    if (event->type() == QEvent::Timer
        && static_cast<QTimerEvent *>(event)->timerId() == d->scrollTimer.timerId()) {
        // Replays the last position, so scrolling and selecting go on while the pointer rests
        // beyond an edge. The object may be gone after this call, so nothing below touches its
        // members.
        moveEvent(d->lastPoint);
        event->accept();
        return true;
    }
    return QObject::event(event);
}

void GridViewSelectionObject::beginEvent()
{
    Q_D(GridViewSelectionObject);
    // The pointer keeps its own cursor: no override cursor.
    GridTableSelectionRubberBand *band = rubberBand();
    if (band && d->view && d->view->options()->rubberBandSelection()) {
        band->setVisibility(true);
        band->raise();
        band->update();
    }
}

void GridViewSelectionObject::moveEvent(const QPoint &pos)
{
    Q_D(GridViewSelectionObject);
    d->lastPoint = pos;
    // Moving a scroll bar can run code that deletes this object, hence the check after scrollTo().
    QPointer<GridViewSelectionObject> self = this;
    // Scrolling comes first, so that the band and the selection are worked out from the rows and
    // columns as they now stand.
    scrollTo(pos);
    if (!self || !d->rubberBand || !d->view)
        return;
    // Done even while the band is hidden, as selectTo() reads the columns from its rectangle.
    setRubberBandRect(pos);
    // Without a shown band the selection follows every move; with one it waits for endEvent().
    if (!d->view->options()->rubberBandSelection())
        selectTo(pos);
}

void GridViewSelectionObject::endEvent()
{
    Q_D(GridViewSelectionObject);
    d->scrollTimer.stop();
    // No position comes with the end of the drag, so the last move's point closes the selection.
    if (d->rubberBand && d->view)
        selectTo(d->lastPoint);
    GridDragDropObject::endEvent();
}

// Scrolls at most one single step per direction on each call. Pointer moves and timer ticks both
// come here, so moving the pointer beyond an edge scrolls faster than holding it still.
void GridViewSelectionObject::scrollTo(const QPoint &pos)
{
    Q_D(GridViewSelectionObject);
    GridBase *grid = d->view ? d->view->grid() : nullptr;
    GridViewPrimitiveBase *layout = d->layout();
    const QRect panel = rowsPanelSiteRect();
    if (!grid || !layout || panel.isNull()) {
        d->scrollTimer.stop();
        return;
    }
    const QPoint p = pos - panel.topLeft();
    // Tells whether the bar really moved. A scroll bar clamps its value to its range, so at the
    // end of the range the answer is false and the timer can stop.
    const auto step = [](QScrollBar *bar, int direction) {
        if (!bar || direction == 0)
            return false;
        const int before = bar->value();
        bar->setValue(before + direction * bar->singleStep());
        return bar->value() != before;
    };
    const int dx = p.x() < 0 ? -1 : (p.x() > layout->width() ? 1 : 0);
    // The limits themselves count as inside: with a panel 300 high, y = 300 gives 0 and y = 301
    // gives 1.
    const int dy = p.y() < 0 ? -1 : (p.y() > panel.height() ? 1 : 0);
    QPointer<GridViewSelectionObject> self = this;
    const bool movedX = step(grid->horizontalScrollBar(), dx);
    const bool movedY = step(grid->verticalScrollBar(), dy);
    if (!self)
        return;
    // Stops when the pointer is back inside or both bars are at their ends. A running timer is not
    // restarted, so further moves do not put off its next tick.
    if (!movedX && !movedY)
        d->scrollTimer.stop();
    else if (!d->scrollTimer.isActive())
        d->scrollTimer.start(EdgeScrollInterval, Qt::CoarseTimer, this);
}

// Walks the shown rows in order and takes the first whose far edge reaches pos, or else the last
// one shown. With rows at 100 to 119 and 120 to 139, 130 gives the second row, offset 10, inside;
// 200 gives the second row too, offset 80, not inside. A position before the first shown row
// yields that row with a negative offset.
int GridViewSelectionObject::getRowIndexByPos(const QPoint &pos, QPoint &contentPoint, bool &inside) const
{
    Q_D(const GridViewSelectionObject);
    const GridTableRowsPrimitive *rows = d->rows();
    const GridRowLayoutItem *remembered = nullptr;
    QRect rememberedRect;
    if (rows && rows->engine()) {
        for (GridRowLayoutItem *item = rows->engine()->firstRowLayoutItem(); item; item = item->nextRowLayoutItem()) {
            const GraphicPrimitive *primitive = rowPrimitive(item);
            if (!primitive || !primitive->visibility())
                continue;
            const QRect r(primitive->mapToSite(QPoint(0, 0)), primitive->rect().size());
            remembered = item;
            rememberedRect = r;
            // QRect's bottom() and right() are the last pixel within the rectangle, so a point on
            // that pixel still belongs to the row.
            const int farEdge = d->horizontal() ? r.bottom() : r.right();
            if (farEdge >= d->along(pos))
                break;
            // Ends the walk at the engine's last row even if the chain of items goes on.
            if (item == rows->engine()->lastRowLayoutItem())
                break;
        }
    }
    // With no row shown there is no edge to measure from, so the position along the rows stays in
    // control coordinates.
    if (!remembered) {
        contentPoint = d->make(d->along(pos), d->across(pos) + d->scrollAcross());
        inside = false;
        return -1;
    }
    const int leading = d->horizontal() ? rememberedRect.top() : rememberedRect.left();
    const int farEdge = d->horizontal() ? rememberedRect.bottom() : rememberedRect.right();
    contentPoint = d->make(d->along(pos) - leading, d->across(pos) + d->scrollAcross());
    inside = farEdge >= d->along(pos);
    return remembered->rowIndex();
}

void GridViewSelectionObject::setRubberBandRect(const QPoint &pos)
{
    Q_D(GridViewSelectionObject);
    GridTableSelectionRubberBand *band = rubberBand();
    const GridTableRowsPrimitive *rows = d->rows();
    if (!band || !rows)
        return;
    const QRect panel = rowsPanelSiteRect();
    // Taking off the present scroll moves the anchor with the columns: a press at 50 with scroll
    // 100 is stored as 150, and at scroll 130 the anchor lies at 20.
    const int anchorAcross = d->across(d->startPoint) - d->scrollAcross();
    int anchorAlong = 0;
    const GridRowLayoutItem *start =
        rows->engine() && d->startRowIndex >= 0 ? rows->engine()->findVirtualRow(d->startRowIndex, false) : nullptr;
    const GraphicPrimitive *startRow = rowPrimitive(start);
    const int panelStart = d->horizontal() ? panel.top() : panel.left();
    const int panelLength = d->horizontal() ? panel.height() : panel.width();
    if (startRow && startRow->visibility()) {
        // The stored offset is added to where the row is now: offset 10 in a row that has moved to
        // 80 puts the anchor at 90.
        anchorAlong = d->along(d->startPoint) + d->along(startRow->mapToSite(QPoint(0, 0)));
    } else {
        // The start row scrolled away: the band runs past the panel's edge
        // on its side.
        const int first = rows->engine() ? rows->engine()->firstGridRowIndex() : -1;
        // A start row numbered above the first row shown is taken to lie past the far edge, any
        // other before the near one. The 10 pixels keep that end of the band outside the panel.
        anchorAlong = d->startRowIndex > first ? panelStart + panelLength + 10 : panelStart - 10;
    }
    const QPoint anchor = d->make(anchorAlong, anchorAcross);
    // A QRect built from two corners includes both, hence the -1: from 20 to 50 the right side is
    // 49 and the width 30.
    const QRect rect(QPoint(std::min(pos.x(), anchor.x()), std::min(pos.y(), anchor.y())),
                     QPoint(std::max(pos.x(), anchor.x()) - 1, std::max(pos.y(), anchor.y()) - 1));
    // The band is a child of the rows panel, so its rectangle is kept in panel coordinates;
    // selectTo() shifts it back.
    band->setRect(rect.translated(-panel.topLeft()));
    // The parent is repainted rather than the band alone, as the area the band has just left must
    // be drawn again too.
    if (band->visibility())
        band->parentGP()->update();
}

GridTableViewSelectionObject::GridTableViewSelectionObject(GridTableView *view, const QPoint &point)
    : GridViewSelectionObject(view, point)
{ }

GridTableView *GridTableViewSelectionObject::view() const
{
    return qobject_cast<GridTableView *>(viewBase());
}

// Appends to columns without clearing the list first.
void GridTableViewSelectionObject::collectColumsForSelect(const QRect &rect, QList<GridColumn *> &columns) const
{
    GridTableView *v = view();
    auto *layout = v ? dynamic_cast<GridTableViewPrimitive *>(v->layout()) : nullptr;
    if (!layout)
        return;
    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    const int scroll = horizontal ? layout->scrollX() : layout->scrollY();
    const QPoint origin = layout->mapToSite(QPoint(0, 0));
    const int low = horizontal ? rect.left() : rect.top();
    const int high = horizontal ? rect.right() : rect.bottom();
    for (int i = 0; i < v->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(v->getColumn(i));
        if (!column || !v->isColumnVisible(column))
            continue;
        const GridTableViewPrimitive::ColumnPlace place = layout->columnPlace(column);
        if (!place.valid || place.length <= 0)
            continue;
        // Fixed columns ignore the scroll position. A scrolled column at 200 with length 100 and
        // scroll 150, in a layout at 0, covers 50 to 149.
        const int start = (horizontal ? origin.x() : origin.y()) + place.start - (place.fixed ? 0 : scroll);
        const int end = start + place.length - 1;
        // One shared pixel is enough. A band of no width, such as left 50 and right 49, still
        // finds a column that spans both, so a drag straight along the rows keeps its column.
        if (start <= high && end >= low)
            columns.append(column);
    }
}

// Trims the rows at both ends to those the drag really touched, then replaces the selection with
// that block of cells.
void GridTableViewSelectionObject::selectTo(const QPoint &pos)
{
    GridTableView *v = view();
    GridModelController *controller = v ? v->modelController() : nullptr;
    GridTableSelectionRubberBand *band = rubberBand();
    if (!controller || !band)
        return;
    QPoint content;
    bool endInside = false;
    int end = getRowIndexByPos(pos, content, endInside);
    int start = startRowIndex();
    if (start < end) {
        if (!startInside())
            ++start;
    } else if (end < start) {
        // The pointer is past the far edge of the end row, so that row is left out: dragging back
        // from row 9 to just beyond row 5 selects 6 to 9.
        if (!endInside)
            ++end;
    } else if (!startInside() && !endInside) {
        // Both ends lie beyond the same row, so no row was touched and nothing gets selected.
        start = end = -1;
    }

    const QRect panel = rowsPanelSiteRect();
    const QRect bandRect = band->rect().translated(panel.topLeft());
    QList<GridColumn *> columns;
    collectColumsForSelect(bandRect, columns);
    // When the drag covers no row or no column, the earlier selection stays as it was.
    if (start >= 0 && end >= 0 && !columns.isEmpty()) {
        const int first = std::min(start, end);
        const int last = std::max(start, end);
        QList<GridCellSelectionRange> ranges;
        // One range per column, since the columns found need not have neighbouring indexes: with
        // column 1 hidden, columns 0 and 2 must not bring it in.
        for (GridColumn *column : std::as_const(columns)) {
            const int index = v->getColumnIndex(column);
            ranges.append(GridCellSelectionRange(controller, GridCell(controller, first, index),
                                                 GridCell(controller, last, index)));
        }
        // All ranges go in one call, so Clear drops the old selection once and not the ranges of
        // this drag.
        controller->selectRanges(ranges, Zarvel::Clear | Zarvel::Select);
    }
    if (v->layout())
        v->layout()->update();
}

GridTableSelectionRubberBand::GridTableSelectionRubberBand(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , zvl_d_GridTableSelectionRubberBand(std::make_unique<GridTableSelectionRubberBandPrivate>())
{
    setTransparent(true);
}

// Runs before the owner's destructor when the rows panel goes and takes the band along. With its
// pointer cleared, the owner no longer finds a panel, and later moves leave the selection alone.
GridTableSelectionRubberBand::~GridTableSelectionRubberBand()
{
    Q_D(GridTableSelectionRubberBand);
    if (d->owner)
        d->owner->d_func()->rubberBand = nullptr;
}

void GridTableSelectionRubberBand::paintEvent(QPainter &painter)
{
    QWidget *widget = control();
    if (!widget)
        return;
    QStyleOptionRubberBand option;
    option.initFrom(widget);
    // The painter works in the band's own coordinates, so the rectangle starts at 0, 0 and not at
    // the band's place in the panel.
    option.rect = QRect(QPoint(0, 0), rect().size());
    option.shape = QRubberBand::Rectangle;
    option.opaque = true;
    widget->style()->drawControl(QStyle::CE_RubberBand, &option, &painter, widget);
}
