// SPDX-License-Identifier: MIT
#include "gridbandedtableviewprimitive.h"
#include "gridbandedtabledragcolumnobject.h"

#include "gridbandedtableview.h"

#include <gridbandedtableheaderpanelprimitive.h>
#include <gridcolumn_p.h>

#include <QtGui/qpainter.h>

#include <limits>

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *control)
    : GridTableViewPrimitive(control)
{ }

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridDragDropObject *GridBandedTableViewPrimitive::createDragDropColumnObject(GridColumnBase *column,
                                                                             const QPoint &pos,
                                                                             GraphicPrimitive *source)
{
    return new GridBandedTableDragColumnObject(pos, column, source);
}

void GridBandedTableViewPrimitive::columnVisibleChanged(GridColumnBase *column, bool visible)
{
    GridTableViewPrimitive::columnVisibleChanged(column, visible);
}

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(tableView(), parent);
}

bool GridBandedTableViewPrimitive::printHeader(QPainter &painter, int &available, int &column)
{
    auto *v = qobject_cast<GridBandedTableView *>(tableView());
    const bool horizontal = viewOrientation() == Qt::Horizontal;
    const auto along = [horizontal](const QRect &r) { return horizontal ? r.left() : r.top(); };
    const auto length = [horizontal](const QRect &r) { return horizontal ? r.width() : r.height(); };
    const auto point = [horizontal](int a, int b) { return horizontal ? QPoint(a, b) : QPoint(b, a); };
    // Headers are placed after the corners, where the first page's offset
    // starts: paper has no corners.
    const int offset = printColumnOffset();
    painter.save();
    const int end = offset + available;
    // Bands first, the columns over them: the order the header paints in.
    QList<GraphicPrimitive *> items;
    if (v) {
        for (GridTableBand *band : v->bands())
            items.append(GridColumnBasePrivate::columnPrimitive(band));
    }
    const int bandItems = int(items.size());
    for (int i = 0; v && i < v->getColumnCount(); ++i)
        items.append(GridColumnBasePrivate::columnPrimitive(v->getColumn(i)));

    int breakAt = std::numeric_limits<int>::max();
    int breakColumn = -1;
    for (int i = 0; i < items.size(); ++i) {
        GraphicPrimitive *primitive = items.at(i);
        if (!primitive || !primitive->visibility())
            continue;
        const QRect rect = primitive->rect();
        const int start = along(rect);
        const int stop = start + length(rect);
        if (stop <= offset || start >= end)
            continue;
        painter.save();
        painter.translate(point(start - offset, horizontal ? rect.top() : rect.left()));
        primitive->print(painter);
        painter.restore();
        if (i < bandItems || stop <= end)
            continue;
        // Cut by the page's end: the next page starts with it whole, or,
        // when it began on an earlier page, after it.
        const int candidate = start > offset ? start : stop;
        if (candidate < breakAt) {
            breakAt = candidate;
            breakColumn = i - bandItems;
        }
    }
    painter.restore();
    painter.translate(point(0, horizontal ? getViewHeight() : getViewWidth()));
    bool more = false;
    if (breakColumn >= 0) {
        // Whatever lies wholly before the break has been printed; the rest
        // waits for the next page, unless nothing reaches past it.
        for (int i = 0; v && i < v->getColumnCount() && !more; ++i) {
            const GraphicPrimitive *primitive = GridColumnBasePrivate::columnPrimitive(v->getColumn(i));
            more = primitive && primitive->visibility()
                && along(primitive->rect()) + length(primitive->rect()) > breakAt;
        }
    }
    if (!more)
        return true;
    available = end - breakAt;
    column = breakColumn;
    return false;
}
