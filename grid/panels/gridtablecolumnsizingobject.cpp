// SPDX-License-Identifier: MIT
#include "gridtablecolumnsizingobject.h"
#include "gridtablehosts_p.h"

#include <graphiccontrol.h>
#include <graphicprimitive.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <memory>

// Runs the drag of a column's edge and draws a one-pixel line where it would land. beginEvent
// fixes the starting width and the mode, moveEvent turns the pointer's travel into a delta, and
// acceptEvent writes the width. In live mode each horizontal move resizes the column itself;
// otherwise a clone of the header layout works out the width and the column waits for the drop. A
// vertical drag only records spanDelta for the line and for callers to read.
class GridTableColumnSizingObjectPrivate
{
public:
    QRect paintRect;
    // In global coordinates: moveEvent subtracts it from a global position.
    QPoint startPos;
    QPointer<GridColumnBase> column;
    // Each move is measured from this width and not from the last one, so steps do not add up.
    int startWidth = 0;
    // The change the column or the clone really took, which can be less than the pointer's travel.
    int widthDelta = 0;
    int spanDelta = 0;
    Qt::Orientation orientation = Qt::Horizontal;
    bool live = true;
    // Without live resizing the drag works on a copy of the header, so that
    // neighbours and limits answer as they will at the drop.
    std::unique_ptr<GridColumnHeaderLayout> clone;

    GridViewPrimitiveBase *root() const
    {
        GridViewBase *view = column ? column->viewBase() : nullptr;
        return view ? view->layout() : nullptr;
    }
    void repaintRoot() const
    {
        if (GridViewPrimitiveBase *r = root())
            r->update();
    }
};

GridTableColumnSizingObject::GridTableColumnSizingObject(GraphicPrimitive *source, GridColumnBase *column,
                                                         Qt::Orientation orientation, const QPoint &pressPos)
    : GridDragDropObject(source)
    , zvl_d_GridTableColumnSizingObject(std::make_unique<GridTableColumnSizingObjectPrivate>())
{
    Q_D(GridTableColumnSizingObject);
    d->column = column;
    d->orientation = orientation;
    d->startPos = pressPos;
    setImmediateStart(true);
}

GridTableColumnSizingObject::~GridTableColumnSizingObject() = default;

GridColumnBase *GridTableColumnSizingObject::column() const
{
    Q_D(const GridTableColumnSizingObject);
    return d->column;
}

Qt::Orientation GridTableColumnSizingObject::orientation() const
{
    Q_D(const GridTableColumnSizingObject);
    return d->orientation;
}

int GridTableColumnSizingObject::widthDelta() const
{
    Q_D(const GridTableColumnSizingObject);
    return d->widthDelta;
}

int GridTableColumnSizingObject::spanDelta() const
{
    Q_D(const GridTableColumnSizingObject);
    return d->spanDelta;
}

bool GridTableColumnSizingObject::isAccepted() const
{
    return true;
}

void GridTableColumnSizingObject::beginEvent()
{
    Q_D(GridTableColumnSizingObject);
    setAcceptedCursor(d->orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    const GridTableHeaderHost *host = GridTableHeaderHost::of(d->column ? d->column->viewBase() : nullptr);
    // Without a table header host the drag is live.
    d->live = !host || host->headerShowsResizeContent();
    GridViewBase *view = d->column ? d->column->viewBase() : nullptr;
    if (!d->live && view && view->headerLayout())
        d->clone.reset(view->headerLayout()->clone());
    d->startWidth = d->column ? d->column->width() : 0;
    if (GraphicPrimitive *s = source()) {
        if (GraphicControl *control = s->control())
            control->update();
    }
    GridDragDropObject::beginEvent();
}

void GridTableColumnSizingObject::moveEvent(const QPoint &pos)
{
    Q_D(GridTableColumnSizingObject);
    GridDragDropObject::moveEvent(pos);
    GraphicPrimitive *s = source();
    GraphicControl *control = s ? s->control() : nullptr;
    if (!d->column || !control)
        return;
    const int oldWidth = d->widthDelta;
    const int oldSpan = d->spanDelta;
    // Mapped to global coordinates to match startPos.
    const QPoint global = control->mapToGlobal(control->visualPos(pos));
    if (d->orientation == Qt::Horizontal) {
        d->widthDelta = 0;
        // Mirrored, a column's far edge is its left one: leftwards widens.
        const int dx = control->isMirrored() ? d->startPos.x() - global.x() : global.x() - d->startPos.x();
        if (dx != 0) {
            if (d->live) {
                d->column->setWidth(d->startWidth + dx);
                // Setting the width calls out and may delete the column, so the pointer is tested
                // again before it is read.
                if (!d->column)
                    return;
                // Read back because the column may limit its width: from 100, a travel of -90 that
                // stops at 20 gives -80.
                d->widthDelta = d->column->width() - d->startWidth;
            } else if (d->clone) {
                d->clone->setWidth(d->column, d->startWidth + dx);
                // The clone has to be realigned before its width is read, so that widthDelta shows
                // the laid out result.
                d->clone->realign();
                d->widthDelta = d->clone->getWidth(d->column) - d->startWidth;
            }
        }
    } else {
        d->spanDelta = global.y() - d->startPos.y();
    }
    if (d->widthDelta != oldWidth || d->spanDelta != oldSpan)
        d->repaintRoot();
}

void GridTableColumnSizingObject::acceptEvent()
{
    Q_D(GridTableColumnSizingObject);
    GridDragDropObject::acceptEvent();
    if (!d->column)
        return;
    // This is the first change to the real column when the clone was used. In live mode it sets
    // the width the column already took.
    if (d->orientation == Qt::Horizontal && d->widthDelta != 0)
        d->column->setWidth(d->startWidth + d->widthDelta);
    d->repaintRoot();
}

void GridTableColumnSizingObject::endEvent()
{
    GridDragDropObject::endEvent();
}

// Empty when the column has no header primitive or the view has no layout; paintEvent then draws
// nothing.
QRect GridTableColumnSizingObject::calculatePaintRect() const
{
    Q_D(const GridTableColumnSizingObject);
    const GraphicPrimitive *header = GridColumnBasePrivate::columnPrimitive(d->column);
    const GridViewPrimitiveBase *root = d->root();
    if (!header || !root)
        return QRect();
    if (d->orientation == Qt::Horizontal) {
        const int edge = header->mapViewportToSite(QPoint(header->width() - 1, 0)).x();
        // Live resizing moves the header itself; otherwise only the line moves.
        const int shift = d->live ? 0 : d->widthDelta;
        const QPoint top = root->mapViewportToSite(QPoint(0, 0));
        // A line over the root's full height. With the edge at 199 and a delta of -20 in clone
        // mode, it stands at 179.
        return QRect(edge + shift, top.y(), 1, root->height());
    }
    const QPoint corner = header->mapViewportToSite(QPoint(0, 0));
    const QPoint rootCorner = root->mapViewportToSite(QPoint(0, 0));
    // Keeps the line at least one pixel below the header's top: height 24 and a delta of -40 give
    // 1, not -16.
    const int y = corner.y() + std::max(header->height() + d->spanDelta, 1);
    return QRect(rootCorner.x(), y, root->width(), 1);
}

void GridTableColumnSizingObject::paintEvent(QPainter &painter)
{
    Q_D(GridTableColumnSizingObject);
    // Worked out afresh for each paint, since live resizing moves the header between paints.
    d->paintRect = calculatePaintRect();
    if (!d->paintRect.isEmpty())
        painter.fillRect(d->paintRect, QBrush(Qt::black, Qt::Dense4Pattern));
}
