// SPDX-License-Identifier: MIT
#ifndef GRIDTABCOLUMNPRIMITIVE_H
#define GRIDTABCOLUMNPRIMITIVE_H

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/zarvelgrid_global.h>

#include <memory>

class GridColumnBase;
class GridViewBase;
class GridTabColumnPrimitiveBasePrivate;
class GridTabColumnPrimitivePrivate;

// One column shown as a header-like tab outside the column header (the
// group-by box, the field chooser): a click sorts by the column, a drag is
// the view's column drag with the tab as its source. The column is not
// owned and may go while the tab is shown; the tab then paints nothing and
// does nothing.
class ZARVEL_GRID_EXPORT GridTabColumnPrimitiveBase : public GraphicPrimitive
{
public:
    GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTabColumnPrimitiveBase() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    GridColumnBase *column() const;
    GridViewBase *view() const;

    // Room the subclasses keep at the tab's right end for their own parts.
    virtual int extraRightIndent() const;

protected:
    // A click that did not land on a part of a subclass: toggles the sort.
    virtual void clicked();
    // Expires with the tab: a handler that calls out checks it afterwards.
    std::weak_ptr<int> lifeToken() const;

private:
    ZVL_DECLARE_PRIVATE(GridTabColumnPrimitiveBase)
};

// A tab with a close button at its right end; closing the tab of a grouped
// column ungroups it and shows it again in the header.
class ZARVEL_GRID_EXPORT GridTabColumnPrimitive : public GridTabColumnPrimitiveBase
{
public:
    GridTabColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridTabColumnPrimitive() override;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOutEvent() override;
    int extraRightIndent() const override;

    bool isCloseButtonVisible() const;
    void setCloseButtonVisible(bool visible);
    // In the tab's own coordinates; empty while the button is hidden.
    QRect closeButtonRect() const;

protected:
    virtual void closeClicked();

private:
    ZVL_DECLARE_PRIVATE(GridTabColumnPrimitive)
};

#endif // GRIDTABCOLUMNPRIMITIVE_H
