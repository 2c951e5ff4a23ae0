// SPDX-License-Identifier: MIT
#ifndef GRIDCARDVIEWPRIMITIVE_H
#define GRIDCARDVIEWPRIMITIVE_H

#include <ZarvelGrid/gridviewprimitivebase.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QBrush;
class QPixmap;
QT_END_NAMESPACE

class GridCardView;
class GridCardViewPrimitivePrivate;
class GridColumnHeaderLayout;

// The card view's root: how large a card is, how many fit in a line and how
// long the lines are along the scroll axis. The fields of a card stack top
// to bottom whatever the flow; "across" is the direction in which the cards
// of a line follow each other (x for the horizontal flow, y for the
// vertical one).
class ZARVEL_GRID_EXPORT GridCardViewPrimitive : public GridViewPrimitiveBase
{
    Q_OBJECT
public:
    explicit GridCardViewPrimitive(GraphicControl *control);
    ~GridCardViewPrimitive() override;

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
    int leftFixedIndent() const override;
    int rightFixedIndent() const override;
    GridDragDropObject *createNativeDragDropObject(const QPoint &pos) override;
    bool compareColumnOrder(GridColumn *first, GridColumn *second) override;
    void calculateGridRowAutoHeight(const GridRow &row, unsigned short *lines) const override;
    int calculateLineCountInRow() const override;
    GridDragDropObject *createDragDropColumnObject(GridColumnBase *column, const QPoint &pos,
                                                   GraphicPrimitive *source) override;
    int calculateGridRowLength(const GridRow &row, bool withFooters) const override;
    int calculateGridSummaryRowLength(const GridRow &row) const override;
    int calculateNewRowLength() override;
    int alignGridRowIndex(int rowIndex, int *count) const override;
    bool alternatingRowColors(const GridRow &row) const override;
    GridRowsPrimitiveAbstract *createRowsGraphic(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFooterSummaryPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createGroupingPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFindPanel(GraphicPrimitive *parent) override;
    GraphicPrimitive *createFilterPanel(GraphicPrimitive *parent) override;
    bool checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep) override;
    // Scrolled across the lines, the cards move: they are laid out again.
    void scrollXEvent(int value) override;
    void scrollYEvent(int value) override;

    GridCardView *cardView() const;
    GridColumnHeaderLayout *headerLayout() const;

    // The width of a card's value cells.
    int itemCellWidth() const;
    // A card's size: the captions, one cell width and margin and padding on
    // both sides; the title band and the fields' heights down.
    int calculateGridDataRowWidth(const GridRow &row) const;
    int calculateGridDataRowHeight(const GridRow &row) const;
    // The card's size across the lines.
    int calculateGridRowSize(const GridRow &row) const;
    int getItemsPerLine() const;
    // Throws the automatic heights away when the cards per line changed.
    void checkItemsPerLine();

    // Rendered card backgrounds, shared by all cards of one size.
    bool getItemBackgroundPixmap(const QRect &rect, const QBrush &brush, QPixmap &pixmap) const;
    void addItemBackgroundPixmap(const QRect &rect, const QBrush &brush, const QPixmap &pixmap) const;
    static void clearItemBackgroundPixmapCache();

protected:
    void init(GridViewBase *view) override;

private:
    ZVL_DECLARE_PRIVATE(GridCardViewPrimitive)
};

#endif // GRIDCARDVIEWPRIMITIVE_H
