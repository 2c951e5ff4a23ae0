// SPDX-License-Identifier: MIT
#ifndef GRIDROWLAYOUTITEM_H
#define GRIDROWLAYOUTITEM_H

#include <ZarvelGrid/zarvelgrid_global.h>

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
class QWidget;

// One pooled bundle of the primitives a shown row needs (data row, group row,
// group footer). The engine hands it from row to row; a row that stays in
// view keeps its item, and with it its primitives and their editors.
class ZARVEL_GRID_EXPORT GridRowLayoutItem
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
    virtual ~GridRowLayoutItem();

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
    virtual bool isJustShowed() const;
    void setNextRowLayoutItem(GridRowLayoutItem *item);
    GridRowLayoutItem *nextRowLayoutItem() const;
    double opacity() const;
    void setOpacity(double opacity);

    const QRect &rect() const;
    const QRect &indentRect() const;
    int type() const;
    bool isDataType() const;
    bool isGroupType() const;
    virtual int rowIndex() const;
    virtual const GridRow &gridRowValue() const;
    GridViewBase *viewBase() const;
    GridRowsLayoutEngine *engine() const;

    GridDataRowPrimitive *dataRowGP() const;
    GridGroupRowPrimitive *groupRowGP() const;
    GridRowPrimitiveAbstract *summaryRowGP() const;
    GridSummaryLayoutEngine *summarylayoutEngine() const;

    bool isOfficeRow() const;
    virtual bool isRowFocused() const;
    virtual bool isRowSelected() const;
    virtual bool isCellSelected(int columnIndex) const;
    virtual bool isNewRowItem() const;
    virtual bool fastScrollEffect() const;
    virtual void update();
    void expandGroupToggle();
    void registrColumns();
    void checkMasked(GraphicPrimitive *primitive) const;
    void updateGroupIndentRect();
    virtual QRect cellTextRect(int columnIndex, bool mouseOver, const QRect &rect, const QWidget *host) const;
    // Whether the column's cell shows selected: by cell or by row, as the
    // selection policy has it.
    bool isCellShownSelected(int columnIndex) const;
    virtual void initEditorOption(GridEditorStyleOption &option, GridModelDataBinding *binding, int columnIndex,
                                  bool mouseOver, bool enabled, const QRect &rect, Qt::Alignment alignment) const;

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
