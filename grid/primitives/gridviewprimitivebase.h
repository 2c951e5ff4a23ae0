// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWPRIMITIVEBASE_H
#define GRIDVIEWPRIMITIVEBASE_H

#include <ZarvelGrid/gridviewlayoutprimitive.h>

#include <ZarvelGrid/gridrow.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>

QT_BEGIN_NAMESPACE
class QPrinter;
QT_END_NAMESPACE

class GridColumn;
class GridColumnBase;
class GridColumnEditor;
class GridDragDropObject;
class GridPrintPages;
class GridRowsLayoutEngineInterface;
class GridRowsPrimitiveAbstract;
class GridViewBase;
class GridViewPrimitiveBasePrivate;

// The abstract root primitive of every view: creates the view's panels inside
// the areas, holds the view's size metrics, clips the scrolled areas, feeds
// the visible rows to the rows layout engine and measures rows.
class ZARVEL_GRID_EXPORT GridViewPrimitiveBase : public GridViewLayoutPrimitive
{
    Q_OBJECT
public:
    // Recomputed as a whole from the view's options and the grid's style.
    struct ZARVEL_GRID_EXPORT Metrics
    {
        double zoomFactor = 1.0;
        QSize cellSize;
        QSize summaryCellSize;
        QSize groupSummaryCellSize;
        QSize checkBoxSize;
        QSize radioButtonSize;
        int verticalGridLineWidth = 0;
        int horizontalGridLineWidth = 0;
        bool twoDimensionalRowLines = false;
        // What a caption in the top group font asks for across a row, zoom
        // included (the group row's height unless the options fix one).
        int groupCaptionHeight = 0;
    };

    // Keys of the per-row values that survive model changes.
    enum RowCustomValueKey
    {
        PreviewExpandedKey = 1,
        CustomRowSizeKey = 2
    };

    explicit GridViewPrimitiveBase(GraphicControl *control);
    ~GridViewPrimitiveBase() override;

    void updateLayout() override;
    void paintHeaderBackground(QPainter &painter, const QRect &rect) override;
    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event) override;
    void wheelEvent(const QPoint &pos, QWheelEvent *event) override;
    // The grid widget's scroll bars scroll the view: the primitive's own
    // stay hidden unless their overflow policy keeps them.
    void updateScrollBars() override;
    void scrollXEvent(int value) override;
    void scrollYEvent(int value) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Appended after the layout primitive's virtual operations, in this order
    // (init, protected below, first).
    virtual void columnChanged(GridColumnBase *column) = 0;
    virtual void columnEditorChanged(GridColumnBase *column, GridColumnEditor *editor) = 0;
    virtual void columnVisibleChanged(GridColumnBase *column, bool visible) = 0;
    virtual void columnSizeChanged(GridColumnBase *column) = 0;
    virtual int getViewWidth() const = 0;
    virtual int getViewHeight() const = 0;
    virtual int getRowHeaderIndent() const = 0;
    virtual int leftFixedIndent() const = 0;
    virtual int rightFixedIndent() const = 0;
    virtual GridDragDropObject *createNativeDragDropObject(const QPoint &pos) = 0;
    virtual bool compareColumnOrder(GridColumn *first, GridColumn *second) = 0;
    virtual void calculateGridRowAutoHeight(const GridRow &row, unsigned short *lines) const = 0;
    virtual int calculateLineCountInRow() const = 0;
    virtual GridDragDropObject *createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                           GraphicPrimitive *source) = 0;
    // The drag of the selected cells that a press on cell (at pos, in the
    // cell's coordinates) may start; none here.
    virtual GridDragDropObject *createCellDragDropObject(GraphicPrimitive *cell, const QPoint &pos);
    // The drag of a press on the rows panel (pos in its coordinates) that no
    // row or cell took; none here.
    virtual GridDragDropObject *createRowsDragDropObject(const QPoint &pos);
    // A data row's length along the rows without a custom size and footers.
    virtual int calculateGridRowNaturalLength(const GridRow &row) const;
    // A column made or about to go: the header the primitive lays out takes
    // it in or lets it go. Nothing to do without a header.
    virtual void columnCreated(GridColumnBase *column);
    virtual void columnDestroying(GridColumnBase *column);
    // The length of the group footer summaries that follow the row; concrete
    // primitives add the row's own length.
    virtual int calculateGridRowLength(const GridRow &row, bool withFooters) const;
    // The length every scrolled row has, when the primitive knows it without
    // asking each row (-1 otherwise): pixel scrolling then computes the rows'
    // positions instead of measuring and storing one per row.
    virtual int uniformGridRowLength() const;
    virtual int calculateGridSummaryRowLength(const GridRow &row) const = 0;
    virtual int calculateNewRowLength() = 0;
    // The scrolled columns strip; nothing to clip without a column header panel.
    virtual void setColumnMask(const QRect &rect);
    // The column's preferred size. Here the header section as the style
    // measures it; views that know their cells widen it to fit them.
    virtual QSize calculateColumnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode mode);
    virtual bool alternatingRowColors(const GridRow &row) const;
    virtual GridRowsPrimitiveAbstract *createRowsGraphic(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFooterSummaryPanel(GraphicPrimitive *parent) = 0;
    // The panels of the header and footer areas, made by the view's own kind.
    virtual GraphicPrimitive *createGroupingPanel(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFindPanel(GraphicPrimitive *parent) = 0;
    virtual GraphicPrimitive *createFilterPanel(GraphicPrimitive *parent) = 0;
    // The first grid row on screen for the rows scroll position, -1 for
    // none; turns offset into the pixels of that row scrolled out of view.
    virtual int calculateRowIndexByScrollPos(int &offset);
    // The row that starts the line of rows holding rowIndex (the row itself
    // where every row is a line of its own); column, when given, receives
    // the row's place in its line.
    virtual int alignGridRowIndex(int rowIndex, int *column) const;
    // Each returns whether the visibility changed; the overflow policy of
    // the bar may keep it as it is.
    virtual bool setColumnsScrollBarVisible(bool visible);
    virtual bool setRowsScrollBarVisible(bool visible);
    // Give the range to the grid widget's bar that scrolls the columns,
    // respectively the rows.
    virtual void setColumnsScrollBarRange(int min, int max, int pageStep, int singleStep);
    virtual void setRowsScrollBarRange(int min, int max, int pageStep, int singleStep);
    // The range of the columns, respectively rows, bar; true when the
    // content does not fit. Without a column header nothing scrolls the
    // columns.
    virtual bool checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep);
    virtual bool checkRowsScrollBar(int &min, int &max, int &pageStep, int &singleStep);
    // Where a drag near the edge scrolls the columns, respectively the rows,
    // in screen coordinates.
    virtual void calcColumnsScreenScrollRect(QRect &rect) const;
    virtual void calcRowsScreenScrollRect(QRect &rect) const;
    // Prints the column headers that fit into available (along the
    // columns), beginning with the view's column index column (-1: the
    // first page, which starts at the first column); shrinks available by
    // what it printed and leaves the painter below (beside) the header.
    // True once the last column is printed; false with column set to where
    // the next column page goes on. Without a header nothing prints.
    virtual bool printHeader(QPainter &painter, int &available, int &column);

    // Where a column page after the first begins, along the columns.
    struct PrinterColumnLayoutItem
    {
        int offset = 0;
    };
    // Prints the whole view, cut into row pages down the rows and, where
    // the columns are wider than the paper, column pages across; the
    // printer's resolution becomes 96 dpi, a view pixel per printer pixel.
    void print(QPrinter *printer);
    void print(GridPrintPages &pages);
    // One row page of the rows engine laid out, on all its column pages;
    // the first row page records the column breaks the later ones reuse.
    void printPage(GridRowsLayoutEngineInterface *engine, int pageLength, QPainter &painter, GridPrintPages &pages,
                   bool withHeader, bool lastRows, QList<PrinterColumnLayoutItem> &columnBreaks, bool &rowsFit,
                   bool &summaryPrinted);

    // Scrolling by pixel: where each scrolled row starts, counted from the
    // first row after those pinned at the beginning; -1 outside the rows.
    int getRowScrollPos(int rowIndex) const;
    void setRowScrollPos(int rowIndex, int pos);
    int calculateViewLengthInPixels();
    // The summed length of the scrolled rows, computed once per reset.
    int getModelHeight();
    // The line after (or before) the one holding index: next receives its
    // first row, length the line's length, count the rows of index's line.
    // False when next is outside the rows or pinned otherwise than index.
    bool iterateToNextLine(int index, bool backward, int &next, int &length, int &count) const;
    // The row a page up or down from index starts with; -1 from a pinned
    // row. rest receives the space left, negative when that row is cut.
    int calculateNextPageRowIndex(int index, bool backward, int *rest = nullptr) const;
    void doScrollRows();
    void scrolled(Qt::Orientation direction);
    // Lays the rows out at once for a scroll still waiting on the timer,
    // so that what follows sees the rows that now show.
    void finishRowsScroll();

    // Starts (or stops) the wait before auto-scrolling while a drag object
    // moves to globalPos.
    void checkAutoScrollToCursor(const QPoint &globalPos);
    bool isAutoScrollActive() const;
    // The zone of rect that a drag at pos scrolls along direction: true
    // within the auto-scroll indent of either edge, with trailing telling
    // which edge and distance how far pos is from it.
    static bool autoScrollZone(const QRect &rect, const QPoint &pos, Qt::Orientation direction, bool *trailing,
                               int *distance);

    GridViewBase *view() const;
    const Metrics &metrics() const;
    void createMetrics();
    GraphicPrimitive *findPanel() const;
    GraphicPrimitive *groupingPanel() const;
    GraphicPrimitive *filterPanel() const;
    GridRowsPrimitiveAbstract *rowsPanel() const;
    GraphicPrimitive *summaryPanel() const;

    // Makes the view's filter the AND of clones of the columns' value
    // filters (recorded in the history); false, and the filter untouched,
    // when no column has one.
    bool buildColumnFilters();
    // Every column drops its value filter and filter popup.
    void destroyColumnFilters();

    void updateRows(bool flag);
    int getRowGroupIndent(const GridRow &row) const;
    int rowSplitterSize() const;
    QRect columnsRect() const;
    QSize centralAreaSize() const;
    QRect rowsScrollAreaRect() const;
    void setScrollAreaClipping();

    // Row sizing.
    int lineCountInRow() const;
    const QList<quint16> &autoHeightInfo() const;
    int getGridRowAutoHeight(const GridRow &row) const;
    void resetAutoHeightMode();
    const QVariant &getRowCustomValue(const GridRow &row, int key) const;
    bool hasRowCustomValues() const;
    void setRowCustomValue(const GridRow &row, int key, const QVariant &value);
    int getGridRowCustomSize(const GridRow &row) const;
    // A row sized by the user: never below the row's natural length nor
    // above the longest row the grid keeps, stored unzoomed.
    void setGridRowCustomSize(const GridRow &row, int size);
    bool isPreviewRowExpanded(const GridRow &row) const;
    void setPreviewRowExpanded(const GridRow &row, bool expanded);
    void updateCustomValuesCache(bool clearAll);

public Q_SLOTS:
    void updateRowsScrollTimeout();
    void autoScrollToCursorTimeout();

protected:
    // Called once by the view that creates the primitive, after it handed
    // over its internal host interface; nothing outside the library can.
    virtual void init(GridViewBase *view);
    // Whether the drag object moves a column header; column drags scroll
    // only the columns.
    virtual bool isColumnDragObject(const QObject *dragObject) const;
    // Where along the columns the column page being printed begins, for
    // printHeader; 0 outside printing.
    int printColumnOffset() const;

private:
    friend class GridViewBase;
    ZVL_DECLARE_PRIVATE(GridViewPrimitiveBase)
};

#endif // GRIDVIEWPRIMITIVEBASE_H
