// SPDX-License-Identifier: MIT
#include "gridrowareageometry_p.h"

#include <QtWidgets/qstyle.h>

#include <algorithm>

// Computes sizes and positions for the row area's small marks, lines and labels. Each function
// works from its arguments alone and keeps no state, so calls need no order. Results are plain
// values for the caller to paint with, except the selection flags, which describe a click on a
// mark.
QRect zvl_fitAlignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment, QSize size,
                         const QRect &rect)
{
    if (size.width() > rect.width() || size.height() > rect.height()) {
        double f = 0.0;
        // An empty side leaves f at 0, which avoids dividing by zero and collapses the size; 32x16
        // in 16x16 gives f = 0.5, so 16x8.
        if (rect.width() > 0 && rect.height() > 0 && size.width() > 0 && size.height() > 0)
            f = std::min(double(rect.width()) / size.width(), double(rect.height()) / size.height());
        if (f < 1.0)
            size = QSize(int(size.width() * f), int(size.height() * f));
    }
    return QStyle::alignedRect(direction, alignment, size, rect);
}

QSize zvl_quickSelectDrawnSize(QSize natural, double zoom)
{
    // 13 pixels at 0.5 become int(7.5) = 7; below 1 the added pixel cannot push past the natural
    // size.
    if (zoom < 1.0)
        return QSize(int(zoom * natural.width() + 1), int(zoom * natural.height() + 1));
    return natural;
}

QItemSelectionModel::SelectionFlags zvl_quickSelectFlags(bool rowSelected, bool multiSelect)
{
    QItemSelectionModel::SelectionFlags flags =
        rowSelected ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
    // Clear drops the previous selection before the row's own flag applies, so a newly selected
    // row replaces it.
    if (!multiSelect)
        flags |= QItemSelectionModel::Clear;
    return flags;
}

GridFixedSeparatorLines zvl_fixedSeparatorLines(const GridFixedSeparatorInput &in)
{
    GridFixedSeparatorLines out;
    const bool horizontal = in.orientation == Qt::Horizontal;
    // Along the lines: from the columns area's start over the root's extent.
    const int from = horizontal ? in.columnsArea.top() : in.columnsArea.left();
    const int to = from + in.rootExtent;
    // Across the lines.
    const int leadingAt = in.groupIndent + in.rowHeaderIndent + in.leftFixed - 2;
    const int areaStart = horizontal ? in.columnsArea.left() : in.columnsArea.top();
    const int areaExtent = horizontal ? in.columnsArea.width() : in.columnsArea.height();
    const int trailingAt = areaStart + std::min(in.viewExtent, areaExtent) - in.rightFixed + 1;

    auto line = [horizontal, from, to](int at) {
        return horizontal ? QLine(at, from, at, to) : QLine(from, at, to, at);
    };
    if (in.leftFixed > 0) {
        out.hasLeading = true;
        out.leading = line(leadingAt);
    }
    // The leading position counts even when no leading line is drawn. With no indents, an area
    // from 0 to 300, 100 fixed left and 50 right, the lines stand at 98 and 251.
    if (in.rightFixed != 0 && trailingAt > leadingAt) {
        out.hasTrailing = true;
        out.trailing = line(trailingAt);
    }
    return out;
}

GridRowHeaderSlots zvl_rowHeaderSlots(const QRect &header, bool frozenSlot, bool selectSlot, bool indicatorSlot)
{
    GridRowHeaderSlots out;
    const int n = int(frozenSlot) + int(selectSlot) + int(indicatorSlot);
    // Division truncates: 20 pixels in three slots give 6 each, leaving 2 unused at the right.
    const int w = n > 0 ? header.width() / n : header.width();
    QRect slot(header.left(), header.top(), w, header.height());
    auto take = [&slot, w](QRect &into) {
        into = slot;
        slot.translate(w, 0);
    };
    if (frozenSlot)
        take(out.frozen);
    if (selectSlot)
        take(out.select);
    if (indicatorSlot)
        out.indicator = slot;
    return out;
}

int zvl_quickCornerLength(int margin, int frozenLength, int selectLength, int glyphLength)
{
    int w = 0;
    for (int part : { frozenLength, selectLength, glyphLength }) {
        if (part > 0)
            w += margin + part;
    }
    // Margin 2 with lengths 10, 0 and 8 gives 22, then 24.
    return w >= 1 ? w + margin : w;
}

QRect zvl_zoomIndicatorRect(QSize parent, QSize text)
{
    QRect r(parent.width() / 2 - text.width() / 2, parent.height() / 2 - text.height() / 2, text.width(),
            text.height());
    // setLeft keeps the right edge, so the width shrinks: 60 in 40 starts at -10 and ends 50 wide.
    if (r.left() < 0)
        r.setLeft(0);
    if (r.top() < 0)
        r.setTop(0);
    return r;
}

int zvl_zoomIndicatorPixelSize(QSize parent)
{
    const int side = parent.width() < parent.height() ? parent.width() : parent.height();
    // A side of 30 gives 7, raised to 10.
    return std::clamp(side / 4, 10, 100);
}
