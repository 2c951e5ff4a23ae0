// SPDX-License-Identifier: MIT
#ifndef GRIDROWLAYOUTITEM_P_H
#define GRIDROWLAYOUTITEM_P_H

#include "gridrowlayoutitem.h"

#include <gridcellrowitem_p.h>

// The item as its cells read it: they live below the rows.
class GridRowLayoutItemCellRow : public GridCellRowItem
{
public:
    // The adapter is the last member of the item's private data and is built along with it, so it
    // merely stores the pointer here; a call to the item would reach private data that is not
    // complete yet.
    explicit GridRowLayoutItemCellRow(GridRowLayoutItem *item)
        : m_item(item)
    { }
    GridRowLayoutItem *item() const { return m_item; }

    // The overrides from here on forward to virtual methods of the item, so an item class that
    // overrides one of them also changes what its cells see.
    const GridRow &gridRowValue() const override { return m_item->gridRowValue(); }
    int rowIndex() const override { return m_item->rowIndex(); }
    bool isRowSelected() const override { return m_item->isRowSelected(); }
    bool isCellSelected(int columnIndex) const override { return m_item->isCellSelected(columnIndex); }
    bool isRowFocused() const override { return m_item->isRowFocused(); }
    bool isJustShowed() const override { return m_item->isJustShowed(); }
    bool isNewRowItem() const override { return m_item->isNewRowItem(); }
    bool fastScrollEffect() const override { return m_item->fastScrollEffect(); }
    void update() override { m_item->update(); }
    void initEditorOption(GridEditorStyleOption &option, GridModelDataBinding *binding, int columnIndex,
                          bool mouseOver, bool enabled, const QRect &rect, Qt::Alignment alignment) const override
    {
        m_item->initEditorOption(option, binding, columnIndex, mouseOver, enabled, rect, alignment);
    }
    QRect cellTextRect(int columnIndex, bool mouseOver, const QRect &rect, const QWidget *host) const override
    {
        return m_item->cellTextRect(columnIndex, mouseOver, rect, host);
    }

private:
    GridRowLayoutItem *m_item;
};

// State behind one layout item. The initial values describe an item given to no row: type NoneRow
// and index -1.
class GridRowLayoutItemPrivate
{
    Q_DECLARE_PUBLIC(GridRowLayoutItem)
public:
    explicit GridRowLayoutItemPrivate(GridRowLayoutItem *q)
        : q_ptr(q)
        , cellRow(q)
    { }

    // What the item's cells are given as their row; null for no item.
    static GridCellRowItem *cellRowOf(GridRowLayoutItem *item) { return item ? &item->d_func()->cellRow : nullptr; }
    // The item a cell was given as its row.
    static GridRowLayoutItem *itemOf(GridCellRowItem *row)
    {
        // The cast is unchecked, so the row must be one that came from cellRowOf().
        return row ? static_cast<GridRowLayoutItemCellRow *>(row)->item() : nullptr;
    }

    GridRowLayoutItem *q_ptr;
    GridRowsLayoutEngine *engine = nullptr;
    GridViewBase *view = nullptr;
    int type = GridRowLayoutItem::NoneRow;
    int rowIndex = -1;
    GridRow row;
    // A width and height of -1 make isValid() false until a real rectangle is stored.
    QRect rect = QRect(0, 0, -1, -1);
    bool locked = false;
    bool justShowed = true;
    double opacity = 1.0;
    GridRowLayoutItem *next = nullptr;
    QRect indentRect = QRect(0, 0, -1, -1);
    // Either the item or the graphic parent may delete these three; when the parent is first, the
    // primitive's destructor reports to primitiveDestroyed() so that no stale pointer stays here.
    GridDataRowPrimitive *dataRow = nullptr;
    GridGroupRowPrimitive *groupRow = nullptr;
    GridRowPrimitiveAbstract *summaryRow = nullptr;
    GridSummaryLayoutEngine *summaryEngine = nullptr;
    // Held by value: the address cellRowOf() gives the cells lasts as long as this object.
    GridRowLayoutItemCellRow cellRow;
};

#endif // GRIDROWLAYOUTITEM_P_H
