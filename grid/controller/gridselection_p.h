// SPDX-License-Identifier: MIT
#ifndef GRIDSELECTION_P_H
#define GRIDSELECTION_P_H

#include "gridselection.h"

#include <vector>

// A range read back as grid row and column numbers. The range algebra runs
// on these: asking a persistent row for its grid row costs a look-up, so
// every range is resolved once per operation.
struct GridSelectionRect
{
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;

    bool isValid() const { return top != -1 && bottom >= top && left != -1 && right >= left; }
    bool intersects(const GridSelectionRect &o) const
    {
        return isValid() && o.isValid() && top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    GridSelectionRect intersected(const GridSelectionRect &o) const
    {
        return { qMax(top, o.top), qMin(bottom, o.bottom), qMax(left, o.left), qMin(right, o.right) };
    }
    GridSelectionRect united(const GridSelectionRect &o) const
    {
        return { qMin(top, o.top), qMax(bottom, o.bottom), qMin(left, o.left), qMax(right, o.right) };
    }
};

GridSelectionRect zvl_selection_rect(const GridCellSelectionRange &range);
GridCellSelectionRange zvl_selection_range(GridModelController *controller, const GridSelectionRect &rect);

// Appends to out the parts of a that lie outside b (a and b intersect).
void subtractSelectionRect(const GridSelectionRect &a, const GridSelectionRect &b, std::vector<GridSelectionRect> &out);
// T becomes T with N selected, unselected or inverted, then compacted.
void applySelectionRects(const std::vector<GridSelectionRect> &n, std::vector<GridSelectionRect> &t, bool invert,
                         bool unselect);
void compactSelectionRects(std::vector<GridSelectionRect> &rects);

void subtractSelectionRange(GridModelController *controller, const GridCellSelectionRange &a,
                            const GridCellSelectionRange &b, QList<GridCellSelectionRange> &out);
void applySelectionRanges(GridModelController *controller, const QList<GridCellSelectionRange> &n,
                          QList<GridCellSelectionRange> &t, bool invert, bool unselect);

class GridSelectionPrivate
{
    Q_DECLARE_PUBLIC(GridSelection)
public:
    explicit GridSelectionPrivate(GridSelection *q, GridModelController *owner)
        : q_ptr(q)
        , controller(owner)
    { }

    void rebuild();
    void enterRow(int row);

    GridSelection *q_ptr;
    GridModelController *controller;
    QList<GridCellSelectionRange> ranges;
    bool dirty = true;

    // The walk: the ranges resolved and sorted by top row, those that span
    // the current row, and their columns merged into disjoint spans.
    std::vector<GridSelectionRect> rects;
    size_t nextStart = 0;
    std::vector<int> active;
    int activeMinBottom = -1;
    std::vector<std::pair<int, int>> spans;
    size_t span = 0;
    int row = -1;
    int column = -1;
    bool atEnd = true;
};

#endif // GRIDSELECTION_P_H
