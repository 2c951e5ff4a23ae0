// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNHEADERLAYOUT_H
#define GRIDCOLUMNHEADERLAYOUT_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

#include <memory>

class GridColumnBase;
class GridViewBase;
class GridColumnHeaderLayout;
class GridColumnHeaderItemPrivate;
class GridGroupColumnHeaderItem;
class GridGroupColumnHeaderItemPrivate;
class GridColumnHeaderLayoutPrivate;
class GridHeaderLayoutContext;

// One header cell: a column, or a band holding columns or other bands.
// Widths are kept unzoomed; what the header shows is the zoomed value.
class ZARVEL_GRID_EXPORT GridColumnHeaderItem
{
public:
    GridColumnHeaderItem(GridColumnHeaderLayout *layout, const GridColumnBase *column);
    virtual ~GridColumnHeaderItem();

    virtual bool isGroupItem() const;
    virtual void setRect(const QRect &rect);
    virtual int rowSpan() const;
    virtual GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const;
    virtual QSize sizeHint() const;
    virtual bool isBottom() const;
    virtual void calcMinMaxWidth();

    GridColumnHeaderLayout *layout() const;
    GridColumnBase *column() const;
    GridGroupColumnHeaderItem *parent() const;
    // The list this item stands in: its band's children or the top level.
    QList<GridColumnHeaderItem *> &parentChildList() const;
    QRect rect() const;

    double widthF() const;
    void setWidthF(double width);
    int width() const;
    bool setWidth(int width);
    int minWidth() const;
    int maxWidth() const;

    int row() const;
    void setRow(int row);
    void setRowSpan(int span);
    int layoutRowIndex() const;
    int itemRowIndex() const;
    int visualIndex() const;
    void setVisualIndex(int index);
    virtual void setParent(GridGroupColumnHeaderItem *band);
    // Whether band is this item or holds it, at any depth.
    bool isDescendant(const GridGroupColumnHeaderItem *band) const;

    bool isVisible() const;
    bool isColumnFirstAtView() const;
    bool calcColumnFirstAtView() const;
    void recalcValues() const;
    GridColumnHeaderItem *firstSibling(bool visibleOnly) const;
    GridColumnHeaderItem *lastSibling(bool visibleOnly) const;
    bool ignore() const;

    QRect cellRect() const;
    QRect summaryCellRect() const;
    QRect groupSummaryCellRect() const;

protected:
    void copyTo(GridColumnHeaderItem *copy) const;

private:
    friend class GridColumnHeaderLayout;
    friend class GridColumnHeaderLayoutPrivate;
class GridHeaderLayoutContext;
    friend class GridGroupColumnHeaderItem;
    ZVL_DECLARE_PRIVATE(GridColumnHeaderItem)
};

// A band: its children fill its width row by row below its own cell. Its
// list holds either bands or columns, never both.
class ZARVEL_GRID_EXPORT GridGroupColumnHeaderItem : public GridColumnHeaderItem
{
public:
    GridGroupColumnHeaderItem(GridColumnHeaderLayout *layout, const GridColumnBase *band);
    ~GridGroupColumnHeaderItem() override;

    bool isGroupItem() const override;
    void setRect(const QRect &rect) override;
    int rowSpan() const override;
    GridColumnHeaderItem *clone(GridColumnHeaderLayout *layout) const override;
    QSize sizeHint() const override;
    bool isBottom() const override;
    void calcMinMaxWidth() override;
    void setParent(GridGroupColumnHeaderItem *band) override;

    QList<GridColumnHeaderItem *> &items() const;
    GridColumnHeaderItem *getItem(const GridColumnBase *column) const;
    void removeItem(const GridColumnBase *column);
    // 1 for a top-level band.
    int level() const;
    int childRowCount() const;
    void setChildrenParent(GridGroupColumnHeaderItem *band);
    int adjustHorizontaly(int width);
    void realignChildren();
    // The first band without child bands reached by following first
    // children; null when the list starts with a column or is empty.
    static GridGroupColumnHeaderItem *findBottomItem(const QList<GridColumnHeaderItem *> &items);

private:
    friend class GridColumnHeaderLayout;
    friend class GridColumnHeaderItem;
    ZVL_DECLARE_PRIVATE(GridGroupColumnHeaderItem)
};

// The geometry of a view's header: where each column and band cell lies,
// how wide it is, which row of its band it takes and how many cell rows it
// spans; the distribution of the visible width among auto-width columns,
// user resizes, best fit and the order questions of navigation.
class ZARVEL_GRID_EXPORT GridColumnHeaderLayout
{
public:
    explicit GridColumnHeaderLayout(GridViewBase *view);
    virtual ~GridColumnHeaderLayout();

    GridViewBase *view() const;

    GridColumnHeaderItem *addItem(const GridColumnBase *column);
    GridColumnHeaderItem *addGroupItem(const GridColumnBase *band);
    void removeItem(const GridColumnBase *column);
    GridColumnHeaderItem *getItem(const GridColumnBase *column) const;
    const QList<GridColumnHeaderItem *> &items() const;
    const QHash<GridColumnBase *, GridColumnHeaderItem *> &allItems() const;
    const QList<GridColumnHeaderItem *> &columnsOrdered() const;

    void setParent(const GridColumnBase *column, const GridColumnBase *parent);
    GridColumnBase *getParent(const GridColumnBase *column) const;
    void setVisualIndex(const GridColumnBase *column, int index);
    int getVisualIndex(const GridColumnBase *column) const;
    void setRowIndex(const GridColumnBase *column, int row);
    int getRowIndex(const GridColumnBase *column) const;
    bool setWidth(GridColumnBase *column, int width);
    int getWidth(const GridColumnBase *column) const;

    void bestFit(Zarvel::BestFitMode mode);
    void bestFit(const GridColumnBase *column, Zarvel::BestFitMode mode);
    bool bestFit(GridColumnHeaderItem *item, Zarvel::BestFitMode mode);
    int calculateBestFitSize(GridColumnHeaderItem *item, Zarvel::BestFitMode mode);

    void updateMetrics(bool full);
    void setAreaSize(const QSize &size);
    void realign();
    int adjustHorizontaly(int area);

    QSize areaSize() const;
    QSize viewSize() const;
    QSize groupsViewSize() const;
    QSize columnsViewSize() const;
    int indentAtBeginning() const;
    int indentAtEnd() const;
    int layoutRowCount() const;
    int itemRowCount() const;
    int groupLevelCount() const;
    int rowItemHeight() const;
    int rowGroupItemHeight() const;
    bool isGroupsVisible() const;
    bool isColumnsVisible() const;
    bool ignoreRowSpanForCells() const;
    bool vertical() const;
    void setVertical(bool vertical);
    double zoomFactor() const;
    QSize defCellSize() const;
    QSize defSummaryCellSize() const;
    QSize defGroupSummaryCellSize() const;
    int linesWidth() const;
    int linesHeight() const;
    bool linesHas2D() const;

    bool isShowingFirst(const GridColumnBase *column) const;
    bool isShowingLast(const GridColumnBase *column) const;
    GridColumnBase *firstSibling(const GridColumnBase *column) const;
    GridColumnBase *lastSibling(const GridColumnBase *column) const;
    GridColumnBase *getPrevious(const GridColumnBase *column) const;
    GridColumnBase *getNext(const GridColumnBase *column) const;
    GridColumnBase *getPrevColumn(const GridColumnBase *column) const;
    GridColumnBase *getNextColumn(const GridColumnBase *column) const;
    void getFixedColumns(GridColumnBase *&left, GridColumnBase *&right) const;
    GridColumnHeaderItem *alignementItem(const GridColumnHeaderItem *item) const;
    GridColumnHeaderItem *alignementItem(bool group, int rowOrLevel, bool visibleOnly) const;
    void setChangedItem(GridColumnHeaderItem *item);

    void saveState();
    void restoreState();
    GridColumnHeaderLayout *clone() const;
    void changed();

    static int calculateRowWidth(const QList<GridColumnHeaderItem *> &items, int row);
    static int adjustHorizontaly(QList<GridColumnHeaderItem *> &items, int available, int rowWidth, int row,
                                 bool keepWidths);

private:
    // Driven by a context the caller keeps alive; no view involved
    // (GridHeaderLayoutContext::layoutOn).
    explicit GridColumnHeaderLayout(GridHeaderLayoutContext *context);
    friend class GridColumnHeaderItem;
    friend class GridColumnHeaderItemPrivate;
    friend class GridGroupColumnHeaderItem;
    friend class GridHeaderLayoutContext;
    ZVL_DECLARE_PRIVATE(GridColumnHeaderLayout)
};

#endif // GRIDCOLUMNHEADERLAYOUT_H
