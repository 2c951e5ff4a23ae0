// SPDX-License-Identifier: MIT
#ifndef GRIDROWSLAYOUTENGINE_H
#define GRIDROWSLAYOUTENGINE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/gridrow.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class GraphicPrimitive;
class GridColumn;
class GridRowLayoutItem;
class GridRowsLayoutEnginePrivate;
class GridViewBase;

// Decides which rows a view's rows panel shows and gives each a pooled row
// item. The pool is sized once for the largest extent seen and never
// shrinks, so scrolling makes no primitives. Without a rows parent the
// engine serves printing and owns a parent of its own.
class ZARVEL_GRID_EXPORT GridRowsLayoutEngine : public QObject
{
    Q_OBJECT
public:
    // One row appended in the current pass, waiting for endUpdate.
    struct WaitingRowParam
    {
        QRect rect;
        int type = 0;
        GridRow row;
        bool focused = false;
        GridRowLayoutItem *item = nullptr;
    };

    // The pool's limit, whatever the extent.
    static constexpr int MaxVirtualRows = 700;

    GridRowsLayoutEngine(GridViewBase *view, GraphicPrimitive *rowsParent);
    ~GridRowsLayoutEngine() override;

    // Makes the new-item row's item; the owner calls it once after
    // construction, when the concrete kind is complete.
    void initialize();

    virtual void beginUpdate(int rowLength, int extent, int scrollOffset, bool force);
    virtual bool appendGridRow(const GridRow &row);
    virtual bool appendFrozenGridRow(const GridRow &row, bool atBeginning);
    virtual void endUpdate();
    virtual void setRowMask(const QRect &mask);
    virtual void resetVirtualRows();

    virtual bool isRowVisible(int rowIndex) const;
    virtual GraphicPrimitive *focusCellPrimitive(int columnIndex, bool *rowItemFound) const;

    int getVirtualRowsCount() const;
    // No bounds check: the caller keeps index below the count.
    GridRowLayoutItem *getVirtualRowByIndex(int index) const;
    GridRowLayoutItem *findVirtualRow(int rowIndex, bool summary) const;
    GridRowLayoutItem *firstRowLayoutItem() const;
    GridRowLayoutItem *lastRowLayoutItem() const;
    int firstGridRowIndex() const;
    int lastGridRowIndex() const;
    GridRowLayoutItem *newRowLayoutItem() const;
    GridRowLayoutItem *editLayoutItem() const;
    GraphicPrimitive *getRowsParent() const;
    GridViewBase *view() const;
    bool isPrintLayout() const;
    bool fastScrollEffect() const;
    bool isNewRowEditing() const;
    int focusedRowIndex() const;
    const QRect &rowMask() const;
    int waitingRowsCount() const;
    int rowLength() const;
    int extent() const;
    int scrollOffset() const;
    bool isForce() const;

    void columnCreated(const GridColumn *column);
    void columnDestroying(const GridColumn *column);
    // Every item drops its editors of the column (all with null).
    void resetEditor(const GridColumn *column);
    void deleteVirtualRows();

    // Printing: the page's size, the items of the last pass in append order,
    // and the page drawn with their extents added to length.
    virtual void printer_setRowsPageSize(int width, int height);
    QList<GridRowLayoutItem *> printer_rows() const;
    virtual void render(QPainter *painter, int &length);
    virtual int printer_rowsLength() const;

public Q_SLOTS:
    void updateNewRowOpacity();

protected:
    virtual GridRowLayoutItem *createItem() = 0;
    // Fills the row's rectangle in the rows parent and answers whether the
    // row still fits.
    virtual bool appendNextGridRowRect(const GridRow &row, bool summary, Zarvel::ItemPosition position,
                                       QRect &rect) = 0;
    // Where the rows panel shows its new-item row; the edited new row's item
    // is laid out there.
    virtual QRect newRowLayoutItemRect() const;

    bool appendNextGridRow(const GridRow &row, bool summary, Zarvel::ItemPosition position);
    // A row appended in the current pass, index below waitingRowsCount():
    // engines that line rows up move the rows of a line once it is full.
    WaitingRowParam &waitingRow(int index);
    void createVirtualRows(int extent);

    // The running rectangles of the scrolled rows and of the rows pinned at
    // the beginning and at the end; the concrete engine sets them in its
    // beginUpdate and moves them on in appendNextGridRowRect.
    QRect &scrollCursor();
    QRect &topFrozenCursor();
    QRect &bottomFrozenCursor();

private:
    ZVL_DECLARE_PRIVATE(GridRowsLayoutEngine)
};


#endif // GRIDROWSLAYOUTENGINE_H
