// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNPRIMITIVE_H
#define GRIDCOLUMNPRIMITIVE_H

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/gridhittarget.h>
#include <ZarvelGrid/gridviewsizing.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

class GridBase;
class GridColumnPrimitivePrivate;
class GridTableColumnFilterButtonPrivate;
class GridColumn;
class GridColumnBase;
class GridHeaderStyleOption;
class GridTableHeaderHost;
class GridViewBase;

// A primitive that paints one header section with the grid's style.
class ZARVEL_GRID_EXPORT GridColumnPrimitiveBase : public GraphicPrimitive, public GridHitTarget
{
public:
    explicit GridColumnPrimitiveBase(GraphicPrimitive *parent);
    ~GridColumnPrimitiveBase() override;

    void paintEvent(QPainter &painter) override;

    // In this order after GraphicPrimitive's.
    virtual void initStyleOption(GridHeaderStyleOption *option) const = 0;
    virtual void paintColumnHeader(QPainter &painter, GridHeaderStyleOption *option) = 0;
};

// The header of one column (or band): paints it through the grid style's
// header section and turns the mouse over it into the column's actions.
// The column is not owned and may go first; every action then does nothing.
class ZARVEL_GRID_EXPORT GridColumnPrimitive : public GridColumnPrimitiveBase
{
public:
    GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridColumnPrimitive() override;

    void updateLayout() override;
    QSize sizeHint() override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    void initStyleOption(GridHeaderStyleOption *option) const override;
    void paintColumnHeader(QPainter &painter, GridHeaderStyleOption *option) override;

    // In this order after GridColumnPrimitiveBase's.
    virtual GraphicPrimitive *editorGraphic() const;
    virtual void doClick(QMouseEvent *event);
    virtual ColumnMovePosition getMovePositionByPoint(const QPoint &pos, bool rowMoveAllowed) const;
    virtual bool isCheckBoxVisible() const;
    virtual bool isMenuButtonVisible() const;
    virtual bool isFilterButtonVisible() const;

    GridColumnBase *column() const;
    // Hit information: the view's index of the column this header shows.
    int hitColumnIndex() const override;
    GridViewBase *view() const;

    // Where the caption and the filter button lie, in this primitive's
    // coordinates, as the style lays the section out.
    QRect textDocumentRect() const;
    QRect filterRect() const;

    void filterClicked(const QPoint &pos);
    void checkIndicatorClicked(const QPoint &pos);
    void menuClicked(const QPoint &pos);

    // Kept in step with the column by the view's root primitive.
    void updateHTMLDocument();
    void createEditorGraphic();
    void deleteEditorGraphic();
    // The rich-text caption, null while the caption is plain or hidden.
    QTextDocument *textDocument() const;
    QPoint translateMouseToTextDocument(const QPoint &pos) const;

    // The header sub-controls (CommonStyle::SubControlEx flags) under the
    // mouse and hit by the last press.
    int hoverSubControl() const;
    int pressedSubControl() const;

    // A header-like section of tool-box elements, for the tab columns of the
    // group-by box, field chooser and cards. The indents are kept at the
    // section's left and right ends left to right, swapped right to left.
    static void paint_column_header_background(GridBase *grid, QPainter *painter,
                                               const GridHeaderStyleOption *option);
    static void paint_column_header_contents(GridBase *grid, QPainter *painter, const GridHeaderStyleOption *option,
                                             int leftIndent, int rightIndent);
    static bool checkFilterButtonVisible(const GridColumnBase *column);
    static bool checkMenuButtonVisible(const GridColumnBase *column);

protected:
    // The widget the style hit-tests and measures with: the scene's control,
    // or the grid when the primitive is not shown.
    QWidget *controlWidget() const;
    // Expires with this primitive: handlers that call out (signals, menus,
    // the column's click) test it before touching anything of this again.
    std::weak_ptr<int> lifeToken() const;

private:
    ZVL_DECLARE_PRIVATE(GridColumnPrimitive)
};

// A column header of a table: resizes at its edges and stays put when its
// column is fixed.
class ZARVEL_GRID_EXPORT GridTableColumnPrimitive : public GridColumnPrimitive
{
public:
    GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTableColumnPrimitive() override;

    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;
    bool isCheckBoxVisible() const override;
    bool isMenuButtonVisible() const override;
    bool isFilterButtonVisible() const override;

    // The table view as the headers reach it; null without one.
    GridTableHeaderHost *tableHost() const;
    // Scrolled with the header along its axis unless the column is fixed;
    // fixed headers are unmasked so that they cover scrolled ones.
    void updateFixed();
    // The resize zone under pos: the column it resizes and in which
    // direction. False (outputs untouched) outside every zone.
    bool getResizeDragDropParams(const QPoint &pos, GridColumnBase *&column, Qt::Orientation &orientation) const;
};

// A band's header in a banded table. Its maker gives it the band kind
// number, so that the column casts do not find it.
class ZARVEL_GRID_EXPORT GridTableBandPrimitive : public GridTableColumnPrimitive
{
public:
    GridTableBandPrimitive(GraphicPrimitive *parent, GridColumnBase *band);
    ~GridTableBandPrimitive() override;

    QSize sizeHint() override;
};

// The small button that opens a column's filter popup; draws nothing of its
// own, its owner paints the button.
class ZARVEL_GRID_EXPORT GridTableColumnFilterButton : public GraphicPrimitive
{
public:
    GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent);
    ~GridTableColumnFilterButton() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;

    GridColumn *column() const;

private:
    ZVL_DECLARE_PRIVATE(GridTableColumnFilterButton)
};

#endif // GRIDCOLUMNPRIMITIVE_H
