// SPDX-License-Identifier: MIT
#ifndef GRAPHICPRIMITIVE_H
#define GRAPHICPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcursor.h>
#include <QtGui/qpen.h>
#include <QtGui/qregion.h>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QFocusEvent;
class QHelpEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
QT_END_NAMESPACE

class GraphicControl;
class GraphicPrimitive;
class GridDragDropObject;
class ScrollableGraphicPrimitive;

// A rectangle in its owner's client coordinates (not moved by the owner's
// scroll offsets) to which the owner's masked children are clipped.
class ZARVEL_GRID_EXPORT GridGraphicMask
{
public:
    explicit GridGraphicMask(GraphicPrimitive *owner)
        : m_owner(owner)
    { }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    // Clears the masked flag of every child of the owner.
    void clear();

private:
    GraphicPrimitive *m_owner;
    QRect m_rect;
};

// What one primitive is painted with: effective opacity, the site position of
// its rect corner and the clip region in site coordinates.
struct ZvlPaintData
{
    GraphicPrimitive *primitive = nullptr;
    double opacity = 1.0;
    int x = 0;
    int y = 0;
    QRegion region;
};

// A lightweight node of the scene that one GraphicControl paints, hit-tests
// and feeds with input. Children are owned; list order is stacking order.
class ZARVEL_GRID_EXPORT GraphicPrimitive
{
public:
    GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent);
    explicit GraphicPrimitive(GraphicPrimitive *parent);
    virtual ~GraphicPrimitive();

    // The virtual operations keep this order: subclasses across the grid
    // override them by slot.
    virtual QRect clipRect() const;
    virtual int borderLeft() const;
    virtual int borderRight() const;
    virtual int borderTop() const;
    virtual int borderBottom() const;
    virtual const QPen &borderPen() const;
    virtual void setVisibility(bool visible);
    virtual QRect viewRect() const;
    virtual QCursor cursor() const;
    virtual bool hasCursor() const;
    virtual void updateLayout();
    virtual bool scrollable() const;
    virtual bool embeded() const;
    virtual QSize sizeHint();
    virtual void paintEvent(QPainter &painter);
    virtual void resizeEvent(const QRect &rect);
    virtual void wheelEvent(const QPoint &pos, QWheelEvent *event);
    virtual void focusInEvent(QFocusEvent *event);
    virtual void focusOutEvent(QFocusEvent *event);
    virtual void mouseMoveEvent(const QPoint &pos, QMouseEvent *event);
    virtual void mousePressEvent(const QPoint &pos, QMouseEvent *event);
    virtual void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event);
    virtual void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event);
    virtual void mouseOverEvent(const QPoint &pos);
    virtual void mouseOutEvent();
    virtual void keyPressEvent(QKeyEvent *event);
    virtual void keyReleaseEvent(QKeyEvent *event);
    virtual void shortcutOverrideEvent(QKeyEvent *event);
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    virtual void inputMethodEvent(QInputMethodEvent *event);
    virtual void windowBlockedEvent(QEvent *event);
    virtual void windowUnBlockedEvent(QEvent *event);
    virtual int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object);
    virtual void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event);
    virtual void toolTipEvent(const QPoint &pos, QHelpEvent *event);
    virtual void timeoutEvent();
    virtual void paintBorder(QPainter &painter);
    virtual GridDragDropObject *createDragDropObject(const QPoint &pos);
    virtual void updateClip(const QRegion &region);

    // Re-initialises the node: attaches it to parent, default rect, id,
    // opacity and borders, and the given control.
    void init(GraphicControl *control, GraphicPrimitive *parent);

    GraphicControl *control() const { return m_control; }
    GraphicPrimitive *parentGP() const { return m_parent; }
    void setParentGP(GraphicPrimitive *parent);
    const QList<GraphicPrimitive *> &childrenGP() const { return m_children; }
    void deleteChildren();
    void raise();
    void lower();

    const QRect &rect() const { return m_rect; }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    QRect boundedRect() const;
    void setRect(const QRect &rect);
    void setWidth(int width);
    void setHeight(int height);

    void setBorderLeft(int width) { m_borderLeft = width; }
    void setBorderRight(int width) { m_borderRight = width; }
    void setBorderTop(int width) { m_borderTop = width; }
    void setBorderBottom(int width) { m_borderBottom = width; }
    void setBorder(int left, int right, int top, int bottom);
    void setBorder(int width) { setBorder(width, width, width, width); }
    void setBorderPen(const QPen &pen) { m_borderPen = pen; }
    QColor borderColor() const { return m_borderPen.color(); }
    void setBorderColor(const QColor &color) { m_borderPen.setColor(color); }
    QBrush borderBrush() const { return m_borderPen.brush(); }
    void setBorderBrush(const QBrush &brush) { m_borderPen.setBrush(brush); }

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    bool isMasked() const { return m_masked; }
    void setMasked(bool masked);
    GridGraphicMask &mask() { return m_mask; }
    const GridGraphicMask &mask() const { return m_mask; }
    bool visibility() const { return m_visible; }
    bool visibleOnScreen() const;
    bool isUpdating() const { return m_updatePending; }
    void setCursor(const QCursor &cursor);

    bool isMouseOver() const;
    bool isMouseOverRecursive() const;
    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    bool checkClickEvent(QMouseEvent *event, bool acceptDoubleClick, Qt::MouseButton button) const;

    // Client coordinates to and from the host widget's coordinates.
    QPoint mapToSite(const QPoint &pos) const;
    QPoint mapFromSite(const QPoint &pos) const;
    QPoint mapToGlobal(const QPoint &pos) const;
    QPoint mapFromGlobal(const QPoint &pos) const;
    // As above but with the primitive's own scroll offsets applied and
    // measured from the rect corner, the space of the event handlers.
    QPoint mapViewportToSite(const QPoint &pos) const;
    QPoint mapViewportToGlobal(const QPoint &pos) const;
    QPoint mapViewportFromSite(const QPoint &pos) const;
    QPoint mapViewportFromGlobal(const QPoint &pos) const;
    // A position given to this primitive's handlers (its own coordinates, laid
    // out left to right) as its contents are painted: mirrored inside its
    // width when the control shows the scene mirrored. Contents that a
    // primitive lays out by the direction (style sub-controls, text) hit-test
    // with this; the scene's own geometry keeps the handler's position.
    QPoint contentPos(const QPoint &pos) const;
    // A rectangle of this primitive's own coordinates where its contents
    // paint it, mirrored inside its width as contentPos.
    QRect contentRect(const QRect &rect) const;
    // A rectangle in this primitive's parent coordinates to and from site
    // coordinates, moved by this primitive's own scroll offsets.
    QRect translateToSiteRect(const QRect &rect) const;
    QRect translateFromSiteRect(const QRect &rect) const;

    void update();
    void update(const QRect &rect);
    void repaint();
    void repaint(const QRect &rect);

    void paint(QPainter *painter, int originX, int originY, int scrollX, int scrollY, double opacity,
               const QRegion &region);
    static void paintData(QPainter *painter, const ZvlPaintData &data);
    GraphicPrimitive *hitTest(const QPoint &pos, int originX, int originY, int scrollX, int scrollY,
                              const QRect &clip) const;
    void print(QPainter &painter);
    static void drawBorderPrimitive(QPainter &painter, QPen pen, const QRect &rect, const QRect &clip, int left,
                                    int right, int top, int bottom);

    bool isPressedGP() const { return m_pressed; }
    bool isDoubleClickPressedGP() const { return m_doubleClickPressed; }

protected:
    // setVisibility's work; false when a focus-out handler deleted this
    // primitive on the way, after which the caller must not touch it.
    bool applyVisibility(bool visible);

private:
    friend class GraphicControl;
    friend class GridGraphicMask;
    // paint's clip pass over a rectangle: what it cuts from it are
    // rectangles too, so it needs no region but the one each hook takes.
    void clipPass(int originX, int originY, int scrollX, int scrollY, const QRect &area);
    friend class ScrollableGraphicPrimitive;

    GraphicPrimitive(const GraphicPrimitive &) = delete;
    GraphicPrimitive &operator=(const GraphicPrimitive &) = delete;

    // What a point in this primitive's parent coordinates gains on its way to
    // site coordinates; withOwnScroll subtracts this primitive's offsets too.
    QPoint siteOffset(bool withOwnScroll) const;
    void requestRepaint(const QRect &rect, bool immediate);

    GraphicControl *m_control = nullptr;
    int m_id = 0;
    QRect m_rect;
    QPen m_borderPen;
    int m_borderLeft = 0;
    int m_borderRight = 0;
    int m_borderTop = 0;
    int m_borderBottom = 0;
    GraphicPrimitive *m_parent = nullptr;
    QList<GraphicPrimitive *> m_children;
    double m_opacity = 1.0;
    QCursor m_cursor;
    GridGraphicMask m_mask;
    bool m_fixedX = false;
    bool m_fixedY = false;
    bool m_visible = true;
    bool m_pressed = false;
    bool m_doubleClickPressed = false;
    bool m_transparent = false;
    bool m_masked = false;
    bool m_updatePending = false;
    bool m_hasCursor = false;
};

// Prints one primitive through an off-screen image at its position.
ZARVEL_GRID_EXPORT void print_gp_with_buffer(QPainter &painter, GraphicPrimitive *primitive);

#endif // GRAPHICPRIMITIVE_H
