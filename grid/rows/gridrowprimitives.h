// SPDX-License-Identifier: MIT
#ifndef GRIDROWPRIMITIVES_H
#define GRIDROWPRIMITIVES_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridhittarget.h>
#include <ZarvelGrid/scrollablegraphicprimitive.h>

#include <QtCore/qsize.h>
#include <QtGui/qfont.h>

#include <memory>

class GridEditorStyleOption;
class GridColumn;
class GridDataRowPrimitivePrivate;
class GridRowLayoutItem;
class GridTableCellPrimitive;
class GridTablePreviewRowPrimitive;
class GridViewBase;
class GridRowPrimitiveAbstractPrivate;
class GridTableGroupBranchButton;
class GridNewRowPrimitivePrivate;
class GridGroupRowPrimitivePrivate;
class GridTableGroupBranchButtonPrivate;

// The size unchanged for a factor of exactly 1, otherwise both dimensions
// scaled and rounded.
ZARVEL_GRID_EXPORT QSize zvl_size_apply_scale(const QSize &size, double factor);

// A row of the rows panel: paints its background, its grid lines and the
// group indent bands in front of it.
class ZARVEL_GRID_EXPORT GridRowPrimitiveAbstract : public ScrollableGraphicPrimitive
{
public:
    GridRowPrimitiveAbstract(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridRowPrimitiveAbstract() override;

    void paintEvent(QPainter &painter) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    // The row draws its own lines in paintEvent.
    void paintBorder(QPainter &painter) override;

    virtual void updateBorder();
    virtual QRect paintContentRect(bool excludeSeparator) const;
    virtual void paintViewRow(QPainter &painter, const GridEditorStyleOption &option);

    GridRowLayoutItem *item() const;

protected:
    void paintBorderScrollable(QPainter &painter);
    void paintGroupIndent(QPainter &painter);
    // Right to left, turns the painter so the row's own strokes show mirrored.
    void mirrorRowPainter(QPainter &painter) const;
    // The view's layout, options and orientation reached through the item.
    Qt::Orientation orientation() const;
    bool isRowSelectionPolicy() const;

private:
    ZVL_DECLARE_PRIVATE(GridRowPrimitiveAbstract)
};

// The data row: the row the cells of a record sit on.
class ZARVEL_GRID_EXPORT GridDataRowPrimitive : public GridRowPrimitiveAbstract, public GridHitTarget
{
public:
    GridDataRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridDataRowPrimitive() override;

    // The row of its layout item.
    int hitRowIndex() const override;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    // Model data dropped on the row: before or after it, or (under the cell
    // selection policies) onto the cell under the cursor.
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;
    // A press on the resize band sizes the row.
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    // The band at the row's far edge that sizes the row.
    bool isMouseUnderRowResizer(const QPoint &pos) const;

    // One cell per column of the view, in the order the columns came.
    void registrColumnGraphic(const GridColumn *column);
    void unregistrColumnGraphic(const GridColumn *column);
    GridTableCellPrimitive *cellGraphic(const GridColumn *column) const;
    QList<GridTableCellPrimitive *> cellGraphics() const;
    // Every cell and the preview load their values again before they paint
    // next.
    void setCellsDataDirty();
    // The text under the cells; shown while the view's previews are on.
    GridTablePreviewRowPrimitive *previewGP() const;

protected:
    virtual GridTableCellPrimitive *createCellGraphic(const GridColumn *column);
    // The row's own background, without its cells' grid lines.
    void paintRow(QPainter &painter);
    // The cells' grid lines in one pass, in the row's untranslated
    // coordinates; a cell the pass cannot draw exactly draws its own.
    void paintCellGridLines(QPainter &painter);

private:
    ZVL_DECLARE_PRIVATE(GridDataRowPrimitive)
};

// The table view's data row: scrolls across with the view.
class ZARVEL_GRID_EXPORT GridTableDataRowPrimitive : public GridDataRowPrimitive
{
public:
    using GridDataRowPrimitive::GridDataRowPrimitive;
    int scrollX() const override;
    int scrollY() const override;
    void paintEvent(QPainter &painter) override;
};

// A group row: the branch button and the group's caption and value.
class ZARVEL_GRID_EXPORT GridGroupRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridGroupRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridGroupRowPrimitive() override;

    void paintEvent(QPainter &painter) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;

    GridTableGroupBranchButton *branchButon() const;
    // " caption: value" of the row's group column, empty without one.
    QString groupText() const;

private:
    ZVL_DECLARE_PRIVATE(GridGroupRowPrimitive)
};

class ZARVEL_GRID_EXPORT GridTableGroupRowPrimitive : public GridGroupRowPrimitive
{
public:
    using GridGroupRowPrimitive::GridGroupRowPrimitive;
    int scrollX() const override;
    int scrollY() const override;
    void paintEvent(QPainter &painter) override;
};

// Expands and collapses its group row.
class ZARVEL_GRID_EXPORT GridTableGroupBranchButton : public GraphicPrimitive
{
public:
    GridTableGroupBranchButton(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTableGroupBranchButton() override;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

private:
    ZVL_DECLARE_PRIVATE(GridTableGroupBranchButton)
};

// The panel that offers a new record where the new-item row is placed.
class ZARVEL_GRID_EXPORT GridNewRowPrimitive : public GraphicPrimitive
{
public:
    GridNewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridNewRowPrimitive() override;

    void paintEvent(QPainter &painter) override;

    virtual QRect getLayoutItemRect() const;
    QFont getTitleFont() const;

private:
    ZVL_DECLARE_PRIVATE(GridNewRowPrimitive)
};

#endif // GRIDROWPRIMITIVES_H
