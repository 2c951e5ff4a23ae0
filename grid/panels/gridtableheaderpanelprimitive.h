// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEHEADERPANELPRIMITIVE_H
#define GRIDTABLEHEADERPANELPRIMITIVE_H

#include <ZarvelGrid/gridrow.h>
#include <ZarvelGrid/scrollablegraphicprimitive.h>

#include <memory>

class GridColumnBase;
class GridColumnPrimitive;
class GridColumnQuickButtonPrimitive;
class GridTableHeaderPanelPrimitivePrivate;
class GridViewBase;

// The column header of a table view: one header primitive per column,
// placed from the view's column header layout, scrolled with the rows along
// the header's axis. It also measures the table's rows, whose lengths
// follow the header's cell rows.
class ZARVEL_GRID_EXPORT GridTableHeaderPanelPrimitive : public ScrollableGraphicPrimitive
{
public:
    GridTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridTableHeaderPanelPrimitive() override;

    void updateLayout() override;
    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;
    int scrollX() const override;
    int scrollY() const override;

    // In this order after ScrollableGraphicPrimitive's.
    virtual void columnCreated(GridColumnBase *column);
    virtual void columnDestroying(GridColumnBase *column);
    // Places the headers and returns the header's size.
    virtual QSize updateColumnsLayout();
    virtual void updateQuickButtonLayout();
    virtual void setQuickButtonFixed(bool horizontal, bool fixed);

    GridViewBase *view() const;
    // The corner above the row headers, and its length along the header.
    GridColumnQuickButtonPrimitive *quickButton() const;
    int rowHeaderLength() const;
    GridColumnPrimitive *createColumnGP(GridColumnBase *column);
    int getLayoutRowCount() const;
    int getItemRowCount() const;
    // Gives each header primitive its item's place and visibility.
    void updateColumnsLayout2();

    // Row lengths across the rows: heights when rows are stacked (a
    // horizontal header), widths when records stand side by side.
    int calculateGridRowHeightEx(const GridRow &row, bool autoHeight) const;
    int calculateGridRowWidthEx(const GridRow &row) const;
    int calculateGridSummaryRowLength(const GridRow &row) const;
    int calculateNewRowHeightEx() const;
    int calculateNewRowWidthEx() const;
    int calculateNewRowLength() const;

protected:
    // The banded header's second corner, made once; null in a plain table.
    GridColumnQuickButtonPrimitive *createQuickBandButton();
    GridColumnQuickButtonPrimitive *bandButton() const;
    // Whether the header runs left to right (rows stacked downwards).
    bool isHorizontalHeader() const;

private:
    ZVL_DECLARE_PRIVATE(GridTableHeaderPanelPrimitive)
};

#endif // GRIDTABLEHEADERPANELPRIMITIVE_H
