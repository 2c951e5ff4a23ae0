// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDTABLEHEADERPANELPRIMITIVE_H
#define GRIDBANDEDTABLEHEADERPANELPRIMITIVE_H

#include <ZarvelGrid/gridtableheaderpanelprimitive.h>

class GridTableBandPrimitive;

// The column header of a banded view: the band header rows above the
// column rows, one header primitive per band and per column.
class ZARVEL_GRID_EXPORT GridBandedTableHeaderPanelPrimitive : public GridTableHeaderPanelPrimitive
{
public:
    GridBandedTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridBandedTableHeaderPanelPrimitive() override;

    // Anything that is not a data column is a band and gets a band header.
    void columnCreated(GridColumnBase *column) override;
    void columnDestroying(GridColumnBase *column) override;
    // The band rows' extent plus the column rows' across the header; the
    // wider of the two along it.
    QSize updateColumnsLayout() override;
    void updateQuickButtonLayout() override;
    void setQuickButtonFixed(bool horizontal, bool fixed) override;

    GridTableBandPrimitive *createBandGP(GridColumnBase *band);
    // The corner beside the band rows, opening the list of bands.
    GridColumnQuickButtonPrimitive *quickBandButton() const;

private:
    // Where the band corner (or the column corner below it) goes.
    QRect cornerRect(bool bands) const;
};

#endif // GRIDBANDEDTABLEHEADERPANELPRIMITIVE_H
