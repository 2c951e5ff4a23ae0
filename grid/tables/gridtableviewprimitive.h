// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEVIEWPRIMITIVE_H
#define GRIDTABLEVIEWPRIMITIVE_H

#include <ZarvelGrid/gridviewprimitivebase.h>

#include <QtCore/qrect.h>

class GridColumnHeaderLayout;
class GridViewBase;
class GridTableView;
class GridTableHeaderPanelPrimitive;
class GridTableViewPrimitivePrivate;
class GridZoomIndicatorPrimitive;

// The view primitive of a table: the base's rows and panels, measured
// against the table's columns laid side by side (or stacked, vertically),
// the fixed ones pinned at either end of the column strip.
class ZARVEL_GRID_EXPORT GridTableViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    // Where a column's header sits along the column strip, in the view
    // primitive's coordinates before scrolling: fixed columns do not scroll.
    struct ColumnPlace
    {
        int start = 0;
        int length = 0;
        bool fixed = false;
        bool valid = false;
    };

    explicit GridTableViewPrimitive(GraphicControl *control);
    ~GridTableViewPrimitive() override;

    void updateLayout() override;
    void columnCreated(GridColumnBase *column) override;
    void columnDestroying(GridColumnBase *column) override;
    void columnChanged(GridColumnBase *column) override;
    void columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor) override;
    void columnVisibleChanged(GridColumnBase *column, bool visible) override;
    void columnSizeChanged(GridColumnBase *column) override;
    int getViewWidth() const override;
    int getViewHeight() const override;
    int getRowHeaderIndent() const override;
    // Shows the zoom indicator for the new zoom.
    void updateZoomFactor();
    GridZoomIndicatorPrimitive *zoomIndicator() const;
    int leftFixedIndent() const override;
    int rightFixedIndent() const override;
    GridDragDropObject *createNativeDragDropObject(const QPoint &pos) override;
    GridDragDropObject *createCellDragDropObject(GraphicPrimitive *cell, const QPoint &pos) override;
    GridDragDropObject *createRowsDragDropObject(const QPoint &pos) override;
    bool compareColumnOrder(GridColumn *first, GridColumn *second) override;
    void calculateGridRowAutoHeight(const GridRow &row, unsigned short *lines) const override;
    int calculateLineCountInRow() const override;
    QSize calculateColumnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode mode) override;
    GridDragDropObject *createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                   GraphicPrimitive *source) override;
    int calculateGridRowLength(const GridRow &row, bool withFooters) const override;
    int uniformGridRowLength() const override;
    int calculateGridRowNaturalLength(const GridRow &row) const override;
    int calculateGridSummaryRowLength(const GridRow &row) const override;
    int calculateNewRowLength() override;
    GridRowsPrimitiveAbstract *createRowsGraphic(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createGroupingPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFindPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFilterPanel(GraphicPrimitive *parent) override;
    void setColumnMask(const QRect &rect) override;
    void updateScrollBars() override;
    bool checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep) override;
    void calcColumnsScreenScrollRect(QRect &rect) const override;
    void calcRowsScreenScrollRect(QRect &rect) const override;
    bool printHeader(QPainter &painter, int &available, int &column) override;

    // After the base's: the view's column header panel, made by init inside
    // the columns area.
    virtual GridTableHeaderPanelPrimitive *createHeaderPanel(GraphicPrimitive *parent);
    GridTableHeaderPanelPrimitive *headerPanel() const;

    GridViewBase *tableView() const;
    // The view's header geometry, which places and sizes the columns.
    GridColumnHeaderLayout *headerLayout() const;
    // The column's header along the column strip, as the header layout
    // placed it at the last layout; invalid for a column not shown.
    ColumnPlace columnPlace(const GridColumnBase *column) const;
    // Where the scrolled columns show, in the view primitive's coordinates.
    QRect columnMask() const;

protected:
    void init(GridViewBase *view) override;

private:
    void fitColumnsToFirstScreen();

    ZVL_DECLARE_PRIVATE(GridTableViewPrimitive)
};

#endif // GRIDTABLEVIEWPRIMITIVE_H
