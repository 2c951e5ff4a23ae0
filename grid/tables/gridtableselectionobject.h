// SPDX-License-Identifier: MIT
#ifndef GRIDTABLESELECTIONOBJECT_H
#define GRIDTABLESELECTIONOBJECT_H

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/griddragdropobject.h>

#include <QtCore/qlist.h>

class GridColumn;
class GridTableView;
class GridViewBase;
class GridTableSelectionRubberBand;
class GridViewSelectionObjectPrivate;
class GridTableSelectionRubberBandPrivate;

// Selects a block of cells by dragging over the rows, with or without a
// rubber band; scrolls while the pointer stays beyond an edge.
class ZARVEL_GRID_EXPORT GridViewSelectionObject : public GridDragDropObject
{
    Q_OBJECT
public:
    // point: the press, in the rows panel's coordinates.
    GridViewSelectionObject(GridViewBase *view, const QPoint &point);
    ~GridViewSelectionObject() override;

    bool event(QEvent *event) override;
    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void endEvent() override;

    virtual void selectTo(const QPoint &pos) = 0;

    // Positions on the control, as the drag's moves come.
    void scrollTo(const QPoint &pos);
    void setRubberBandRect(const QPoint &pos);
    // The row under pos (-1 above the first row); contentPoint is pos along
    // the rows from that row's leading edge, across with the scrolling added.
    int getRowIndexByPos(const QPoint &pos, QPoint &contentPoint, bool &inside) const;

    GridViewBase *viewBase() const;
    GridTableSelectionRubberBand *rubberBand() const;
    int startRowIndex() const;
    bool startInside() const;
    QPoint lastPoint() const;
    bool isScrolling() const;

protected:
    // The rows panel's place on the control, the band's parent.
    QRect rowsPanelSiteRect() const;

private:
    friend class GridTableSelectionRubberBand;
    ZVL_DECLARE_PRIVATE(GridViewSelectionObject)
};

class ZARVEL_GRID_EXPORT GridTableViewSelectionObject : public GridViewSelectionObject
{
    Q_OBJECT
public:
    GridTableViewSelectionObject(GridTableView *view, const QPoint &point);

    void selectTo(const QPoint &pos) override;
    // The shown columns, in the view's order, whose header crosses rect
    // (control coordinates) along the columns.
    void collectColumsForSelect(const QRect &rect, QList<GridColumn *> &columns) const;
    GridTableView *view() const;
};

// The rectangle the user drags out, drawn by the style.
class ZARVEL_GRID_EXPORT GridTableSelectionRubberBand : public GraphicPrimitive
{
public:
    explicit GridTableSelectionRubberBand(GraphicPrimitive *parent);
    ~GridTableSelectionRubberBand() override;
    void paintEvent(QPainter &painter) override;

private:
    friend class GridViewSelectionObject;
    ZVL_DECLARE_PRIVATE(GridTableSelectionRubberBand)
};

#endif // GRIDTABLESELECTIONOBJECT_H
