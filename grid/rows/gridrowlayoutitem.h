// SPDX-License-Identifier: MIT
#ifndef GRIDROWLAYOUTITEM_H
#define GRIDROWLAYOUTITEM_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridcellrowitem.h>
#include <ZarvelGrid/gridrow.h>

#include <QtCore/qrect.h>

#include <memory>

class GraphicPrimitive;
class GridColumn;
class GridDataRowPrimitive;
class GridEditorStyleOption;
class GridGroupRowPrimitive;
class GridModelDataBinding;
class GridRowLayoutItemPrivate;
class GridRowPrimitiveAbstract;
class GridRowsLayoutEngine;
class GridSummaryLayoutEngine;
class GridViewBase;

// One pooled bundle of the primitives a shown row needs (data row, group row,
// group footer). The engine hands it from row to row; a row that stays in
// view keeps its item, and with it its primitives and their editors.
class ZARVEL_GRID_EXPORT GridRowLayoutItem : public GridCellRowItem
{
public:
    enum Type
    {
        NoneRow = 0,
        NewRow = 1,
        FrozenDataRow = 2,
        DataRow = 3,
        GroupRow = 4,
        GroupSummaryRow = 5
    };

    explicit GridRowLayoutItem(GridRowsLayoutEngine *engine);
    ~GridRowLayoutItem() override;

    // Whether the item starts a line of rows (every table row does).
    virtual bool isFirstItem() const;
    virtual void create();
    // Puts the group summary cells where the placement shows them: in the
    // group footer row, in the group row itself, or nowhere.
    virtual void updateSummaryLayoutParent();
    virtual void columnCreated(const GridColumn *column) = 0;
    virtual void columnDestroying(const GridColumn *column) = 0;
    // Drops the data row's editors of the column (all with null).
    void resetEditor(const GridColumn *column);
    // The base shows (and borders) or hides the primitive; concrete items
    // add the geometry.
    virtual void updateDataRowLayout(bool show);
    virtual void updateGroupRowLayout(bool show);
    virtual void updateGroupSummaryLayout(bool show);

    void initialize(int rowIndex, Type type);
    void setRect(const QRect &rect, bool force);
    void setRowMask(const QRect &mask);
    void setLocked(bool locked);
    bool isLocked() const;
    void setJustShowed(bool justShowed);
    bool isJustShowed() const override;
    void setNextRowLayoutItem(GridRowLayoutItem *item);
    GridRowLayoutItem *nextRowLayoutItem() const;
    double opacity() const;
    void setOpacity(double opacity);

    const QRect &rect() const;
    const QRect &indentRect() const;
    int type() const;
    bool isDataType() const;
    bool isGroupType() const;
    int rowIndex() const override;
    const GridRow &gridRowValue() const override;
    GridViewBase *viewBase() const;
    GridRowsLayoutEngine *engine() const;

    GridDataRowPrimitive *dataRowGP() const;
    GridGroupRowPrimitive *groupRowGP() const;
    GridRowPrimitiveAbstract *summaryRowGP() const;
    GridSummaryLayoutEngine *summarylayoutEngine() const;

    bool isOfficeRow() const;
    bool isRowFocused() const override;
    bool isRowSelected() const override;
    bool isCellSelected(int columnIndex) const override;
    bool isNewRowItem() const override;
    bool fastScrollEffect() const override;
    void update() override;
    void expandGroupToggle();
    void registrColumns();
    void checkMasked(GraphicPrimitive *primitive) const;
    void updateGroupIndentRect();
    QRect cellTextRect(int columnIndex, bool mouseOver, const QRect &rect, const QWidget *host) const override;
    // Whether the column's cell shows selected: by cell or by row, as the
    // selection policy has it.
    bool isCellShownSelected(int columnIndex) const;
    void initEditorOption(GridEditorStyleOption &option, GridModelDataBinding *binding, int columnIndex,
                          bool mouseOver, bool enabled, const QRect &rect, Qt::Alignment alignment) const override;

protected:
    // Made once by create(); the item owns them.
    virtual GridDataRowPrimitive *createDataRowGraphic() = 0;
    virtual GridGroupRowPrimitive *createGroupGraphic() = 0;
    virtual GridRowPrimitiveAbstract *createSummaryPanelGraphic() = 0;

    void setRectLayout();
    // Takes the group summary engine; made before the summary row.
    void setSummaryLayoutEngine(GridSummaryLayoutEngine *engine);

private:
    friend class GridRowPrimitiveAbstract;
    // A row primitive deleted by its parent before the item: forget it.
    void primitiveDestroyed(GridRowPrimitiveAbstract *primitive);
    // The cells' options go without the focus, hover and selection when
    // printed, and as items with no neighbours without grid lines.
    bool isPrinted() const;
    bool withoutGridLines() const;

    GridRowLayoutItem(const GridRowLayoutItem &) = delete;
    GridRowLayoutItem &operator=(const GridRowLayoutItem &) = delete;

    ZVL_DECLARE_PRIVATE(GridRowLayoutItem)
};

#endif // GRIDROWLAYOUTITEM_H
