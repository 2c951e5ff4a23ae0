// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEROWS_H
#define GRIDTABLEROWS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridrowlayoutitem.h>
#include <ZarvelGrid/gridrowslayoutengine.h>

#include <ZarvelGrid/gridrowsprimitiveabstract.h>

#include <memory>

class GridNewRowPrimitive;
class GridTableCellPrimitive;
class GridTableRowHeaderPrimitive;
class GridTableRowsLayoutEnginePrivate;
class GridTableRowsPrimitivePrivate;

// Pins a primitive of a row against scrolling along the row (a cell of a
// fixed column) or lets it scroll; a pinned primitive is not clipped by the
// row mask either.
ZARVEL_GRID_EXPORT void zvl_set_gp_fixed(bool horizontal, bool fixed, GraphicPrimitive *primitive);

// The table's rows engine: rows follow each other along the row axis from
// three cursors, the scrolled ones from the top of the scroll area less the
// scroll offset, the pinned ones in the fixed areas before and after it.
class ZARVEL_GRID_EXPORT GridTableRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    GridTableRowsLayoutEngine(GridViewBase *view, GraphicPrimitive *rowsParent);
    ~GridTableRowsLayoutEngine() override;

    void beginUpdate(int rowLength, int extent, int scrollOffset, bool force) override;

protected:
    GridRowLayoutItem *createItem() override;
    bool appendNextGridRowRect(const GridRow &row, bool summary, Zarvel::ItemPosition position,
                               QRect &rect) override;

private:
    ZVL_DECLARE_PRIVATE(GridTableRowsLayoutEngine)
};

// A table row: its data row with one cell per column placed from the
// header layout's cell rectangles, or its group row with the branch button.
class ZARVEL_GRID_EXPORT GridTableRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridTableRowLayoutItem(GridTableRowsLayoutEngine *engine);
    ~GridTableRowLayoutItem() override;

    void columnCreated(const GridColumn *column) override;
    void columnDestroying(const GridColumn *column) override;
    void updateDataRowLayout(bool show) override;
    void updateGroupRowLayout(bool show) override;
    void updateGroupSummaryLayout(bool show) override;
    void create() override;

    // The header at the row's leading edge, while the table has a row
    // header area; in the office style it stands inside the first cell, and
    // only when it has buttons.
    GridTableRowHeaderPrimitive *rowHeaderGP() const;

protected:
    GridDataRowPrimitive *createDataRowGraphic() override;
    GridGroupRowPrimitive *createGroupGraphic() override;
    // The group footers arrive with the summary layout.
    GridRowPrimitiveAbstract *createSummaryPanelGraphic() override;

private:
    friend class GridTableRowHeaderPrimitive;
    void updateRowHeaderLayout();
    void takeBackRowHeader();
    // The first cell's indent that the office style gives the row header.
    int officeHeaderIndent() const;
    void placeRowHeaderInCell(GridTableCellPrimitive *firstCell, int lineWidth);
    void updatePreviewLayout(GridDataRowPrimitive *dataRow, GridTableCellPrimitive *firstCell, bool preview,
                             int previewStart, int lineWidth, int gap);
    GridTableRowHeaderPrimitive *m_rowHeader = nullptr;
};

// The table's rows panel: the new-item row panel and the pinned rows at
// either end, the bands between them and the scrolled rows, and the engine
// that lays the rows out.
class ZARVEL_GRID_EXPORT GridTableRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    GridTableRowsPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridTableRowsPrimitive() override;

    void updateLayout() override;
    GridRowsLayoutEngineInterface *layoutEngine() const override;
    int topFixedIndent() const override;
    int bottomFixedIndent() const override;
    void calculateFixedRows() override;
    // Model data dropped outside any row is appended.
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;
    // A press that no row or cell took selects by dragging.
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    GridTableRowsLayoutEngine *engine() const;
    GridNewRowPrimitive *newRowPanel() const;
    // The bands after the new-item row, after the rows pinned at the
    // beginning and before the rows pinned at the end.
    GraphicPrimitive *splitter(int index) const;
    // Places the new-item row panel and the bands.
    void updateFixedLayout();
    // A new engine for printing, without rows parent; the caller owns it.
    GridTableRowsLayoutEngine *createPrinterLayoutEngine() const override;

private:
    std::unique_ptr<GridRowsLayoutEngineInterface> createPrinterLayout() const override;

    ZVL_DECLARE_PRIVATE(GridTableRowsPrimitive)
};

#endif // GRIDTABLEROWS_H
