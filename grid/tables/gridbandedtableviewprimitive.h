// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDTABLEVIEWPRIMITIVE_H
#define GRIDBANDEDTABLEVIEWPRIMITIVE_H

#include <ZarvelGrid/gridtableviewprimitive.h>

// The view primitive of a banded table: the table's, with a header panel
// that shows band headers above the column rows.
class ZARVEL_GRID_EXPORT GridBandedTableViewPrimitive : public GridTableViewPrimitive
{
public:
    explicit GridBandedTableViewPrimitive(GraphicControl *control);
    ~GridBandedTableViewPrimitive() override;

    GridDragDropObject *createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                   GraphicPrimitive *source) override;
    void columnVisibleChanged(GridColumnBase *column, bool visible) override;
    GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent) override;
    // Bands and columns print where the header placed them, each page
    // showing the part of the header above its columns: a band spanning a
    // page's edge is printed on both pages, cut. A page ends before the
    // first column it would cut; a column longer than a page is printed cut
    // once and left behind.
    bool printHeader(QPainter &painter, int &available, int &column) override;
};

#endif // GRIDBANDEDTABLEVIEWPRIMITIVE_H
