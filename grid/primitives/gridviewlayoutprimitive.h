// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWLAYOUTPRIMITIVE_H
#define GRIDVIEWLAYOUTPRIMITIVE_H

#include <ZarvelGrid/scrollablegraphicprimitive.h>

#include <QtCore/qobject.h>

#include <memory>

class GridViewLayoutPrimitive;
class GridViewLayoutPrimitivePrivate;

// One of the six fixed areas of a view; it stacks its panels from the top.
class ZARVEL_GRID_EXPORT GridViewLayoutItemPrimitive : public GraphicPrimitive
{
public:
    explicit GridViewLayoutItemPrimitive(GraphicPrimitive *parent);
    ~GridViewLayoutItemPrimitive() override;

    QSize sizeHint() override;
    // Appended after the primitive's own virtual operations.
    virtual void updateChildren();

protected:
    GridViewLayoutPrimitive *layoutPrimitive() const;
};

class ZARVEL_GRID_EXPORT GridViewHeaderPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewHeaderPrimitive(GraphicPrimitive *parent);
    void paintEvent(QPainter &painter) override;
};

class ZARVEL_GRID_EXPORT GridViewColumnsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewColumnsPrimitive(GraphicPrimitive *parent);
};

class ZARVEL_GRID_EXPORT GridViewTopRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewTopRowsPrimitive(GraphicPrimitive *parent);
    // Nothing is pinned in this area: it answers without asking its children.
    QSize sizeHint() override;
};

class ZARVEL_GRID_EXPORT GridViewBottomRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewBottomRowsPrimitive(GraphicPrimitive *parent);
};

class ZARVEL_GRID_EXPORT GridViewCentralRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewCentralRowsPrimitive(GraphicPrimitive *parent);
    // The rows panel takes the whole area.
    void updateChildren() override;
};

class ZARVEL_GRID_EXPORT GridViewFooterPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewFooterPrimitive(GraphicPrimitive *parent);
    void paintEvent(QPainter &painter) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
};

// The root of a view's scene: divides its rectangle into the header, columns,
// top rows, central rows, bottom rows and footer areas, and slides an
// auto-hiding footer in and out.
class ZARVEL_GRID_EXPORT GridViewLayoutPrimitive : public QObject, public ScrollableGraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridViewLayoutPrimitive(GraphicControl *control);
    ~GridViewLayoutPrimitive() override;

    void updateLayout() override;
    void resizeEvent(const QRect &rect) override;
    // Appended after the scrollable primitive's virtual operations.
    virtual void paintHeaderBackground(QPainter &painter, const QRect &rect) = 0;

    GridViewHeaderPrimitive *headerArea() const;
    GridViewColumnsPrimitive *columnsArea() const;
    GridViewTopRowsPrimitive *topRowsArea() const;
    GridViewCentralRowsPrimitive *centralRowsArea() const;
    GridViewBottomRowsPrimitive *bottomRowsArea() const;
    GridViewFooterPrimitive *footerArea() const;

    Qt::Orientation viewOrientation() const;
    // Stores only: the caller lays out.
    void setViewOrientation(Qt::Orientation orientation);
    // The length the footer takes from the layout; -1 before the first layout.
    int reservedFooterExtent() const;
    // Where the footer's reserved strip begins.
    int rowsBottomEdge() const;

    bool isFooterAutoHide() const;
    void setFooterAutoHide(bool autoHide);
    bool isFooterShown() const;
    void showFooter();
    void hideFooter();
    void updateFooterAutoHideRect(bool repaint);

private Q_SLOTS:
    void footerUpdateTimeout();

private:
    ZVL_DECLARE_PRIVATE(GridViewLayoutPrimitive)
};

#endif // GRIDVIEWLAYOUTPRIMITIVE_H
