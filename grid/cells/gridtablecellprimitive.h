// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECELLPRIMITIVE_H
#define GRIDTABLECELLPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/embedgraphicprimitive.h>
#include <ZarvelGrid/gridhittarget.h>
#include <ZarvelGrid/grideditor.h>
#include <ZarvelGrid/gridrow.h>

#include <QtGui/qevent.h>

#include <memory>

class GridCellButtonInfo;
class GridCellRowItem;
class GridColumn;
class GridColumnHeaderItem;
class GridEditorStyleOption;
class GridTableCellPrimitiveAbstractPrivate;
class GridTableCellPrimitivePrivate;
class GridTableCellButtonGraphic;
class GridViewBase;

// The copies of mouse and wheel events a cell hands on to its editor, in the
// cell's coordinates.
class ZARVEL_GRID_EXPORT MouseEventQt : public QMouseEvent
{
public:
    using QMouseEvent::QMouseEvent;
};

class ZARVEL_GRID_EXPORT WheelEventQt : public QWheelEvent
{
public:
    using QWheelEvent::QWheelEvent;
};

// What every cell-like primitive of a row shares: the item background,
// selection and focus frame painted by the style, the lazy load of the
// value before the content is painted, and the fade of rows just shown.
class ZARVEL_GRID_EXPORT GridTableCellPrimitiveAbstract : public EmbedGraphicPrimitive, public GridHitTarget
{
public:
    GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent, GridCellRowItem *rowItem,
                                   const GridColumn *column);
    ~GridTableCellPrimitiveAbstract() override;

    void paintEvent(QPainter &painter) override;
    // A click on a cell: the view's click handler moves the focus and
    // raises the click signals, then the editor gets its share.
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    // The focus move may have laid the rows out anew: the cell now under
    // the event becomes the control's pressed primitive, pos its point.
    void setNewPressedCellPrimitive(QMouseEvent *event, QPoint &pos);

    virtual void loadData() = 0;
    virtual void initEditorOption(GridEditorStyleOption &option) const = 0;
    // The editor's share of a press, double click and release; here the
    // embedded widget's.
    virtual void handler_mousePressEvent(const QPoint &pos, QMouseEvent *event);
    virtual void handler_mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event);
    virtual void handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event);
    virtual void paintContent(QPainter &painter, GridEditorStyleOption &option) = 0;

    GridViewBase *view() const;
    // Null once the column has gone.
    const GridColumn *column() const;
    GridCellRowItem *rowItem() const;
    // The row item's grid row, an empty row without an item.
    GridRow gridRow() const;
    // The column's index, or the focused column without a column.
    int columnIndex() const;
    // What hit information and context menus read of the cell.
    int hitRowIndex() const override;
    int hitColumnIndex() const override;
    // The value is loaded again before the next content paint; cells of a
    // row just scrolled into view fade in, cells reloaded for changed data
    // do not. Loading asks the host (a new editor, a preview widget), so it
    // runs from a posted step, never inside the widget's paint event: a host
    // may delete the grid there, and Qt keeps using a widget after its paint
    // event. A cell still dirty when painted shows its background and loads
    // in the next step.
    void setDataDirty();
    bool isDataDirty() const;
    void paintViewItem(QPainter &painter, const GridEditorStyleOption &option);

protected:
    void clearDataDirty();

private:
    void queueLoad();
    void loadQueuedData();

    ZVL_DECLARE_PRIVATE(GridTableCellPrimitiveAbstract)
};

// A data cell: loads the model value into the column's editor, paints it
// through the editor or hosts the editor's widget, forwards input to the
// editor, and is the editor's site.
class ZARVEL_GRID_EXPORT GridTableCellPrimitive : public GridTableCellPrimitiveAbstract, public GridEditorSite
{
public:
    GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridCellRowItem *rowItem,
                           const GridColumn *column);
    ~GridTableCellPrimitive() override;

    void loadData() override;
    void initEditorOption(GridEditorStyleOption &option) const override;
    void handler_mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void handler_mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;

    // The editor's host.
    void invalidate(bool fullyViewUpdate = false) override;
    GridModelDataBinding *dataBinding() const override;
    QModelIndex modelIndex() const override;
    QWidget *parent() const override;
    QRect geometry() const override;
    bool isEnabled() const override;
    bool isSelected() const override;
    void initOption(GridEditorStyleOption *option) override;
    void showHint(const QString &text) const override;
    void updateCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;
    // The room before the editor area that the row gives the cell (its row
    // header in the office style).
    virtual int extraLeftIndent() const;
    // Set by the row before its cells paint: the row drew this cell's grid
    // lines (its right and bottom border) with those of the other cells.
    void setGridLinesPaintedByRow(bool painted);

    void wheelEvent(const QPoint &pos, QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void keyPressEvent(QKeyEvent *event) override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;
    void timeoutEvent() override;
    void paintBorder(QPainter &painter) override;
    // A press on a selected cell may start dragging the selection.
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    void setExtraLeftIndent(int indent);
    // The column's editor, made on first need; null without a repository.
    GridEditor *createEditor();
    // Drops the hosted widget and deletes the editor.
    void resetEditor();
    GridEditor *editor() const;
    GridEditor *visibleEditor() const;
    void updateFont();
    // The editor area's margins inside the cell, from the style's text
    // rectangle of an item-view item.
    void updateButtonLayout();
    // The column's item in the view's header layout; null when the column
    // or the layout is gone.
    GridColumnHeaderItem *columnLayoutItem() const;
    // The column's buttons in this cell, in the column's order; the cell
    // owns them and follows the column's list when it lays them out.
    void createButton(GridCellButtonInfo *info);
    void removeButtons();
    const QList<GridTableCellButtonGraphic *> &buttons() const;

private:
    void syncButtons();
    // Asks the host through the column's buttonStateChanged which buttons
    // this row enables.
    void loadButtonStates();
    // Activates each button by its policy and adds its current width to
    // left or right; true while one is still growing or shrinking.
    bool activateButtons(int &left, int &right);
    void placeButtons(const QRect &text);
    // A copy of a mouse event for the editor, in this cell's coordinates.
    MouseEventQt copyMouseEvent(const QPoint &pos, const QMouseEvent *event) const;

    ZVL_DECLARE_PRIVATE(GridTableCellPrimitive)
};

#endif // GRIDTABLECELLPRIMITIVE_H
