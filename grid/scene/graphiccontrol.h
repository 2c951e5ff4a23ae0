// SPDX-License-Identifier: MIT
#ifndef GRAPHICCONTROL_H
#define GRAPHICCONTROL_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qbasictimer.h>
#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QGestureEvent;
QT_END_NAMESPACE

class Effects;
class GraphicPrimitive;
class GridDragDropObject;

// The widget that hosts one tree of graphic primitives: it paints and
// hit-tests the tree and turns Qt's input into the primitives' handlers.
class ZARVEL_GRID_EXPORT GraphicControl : public QWidget
{
    Q_OBJECT
public:
    // The one guard of a primitive across a call that can reach host code
    // (graphiccontrol_p.h): cleared when the primitive goes meanwhile.
    class Watch;

    explicit GraphicControl(QWidget *parent = nullptr);
    ~GraphicControl() override;

    // Deletes the previous root; setting the current root again does nothing.
    void setRoot(GraphicPrimitive *root);
    GraphicPrimitive *rootPrimitive() const { return m_root; }
    // The primitive that takes keys and input-method events, if any.
    GraphicPrimitive *focusGP() const { return m_focus; }
    // The effect driver of this control, living as long as the control.
    Effects *effects() const { return m_effects; }
    // pos in this widget's coordinates.
    GraphicPrimitive *hitTest(const QPoint &pos) const;

    // Right to left the scene keeps laying itself out left to right, in site
    // coordinates, and this control shows it mirrored: each primitive's
    // rectangle, not its contents, goes to the other side. These turn site x
    // into this widget's x and back (the mapping is its own inverse); left to
    // right they return what they are given.
    bool isMirrored() const { return layoutDirection() == Qt::RightToLeft; }
    QPoint visualPos(const QPoint &pos) const;
    QRect visualRect(const QRect &rect) const;
    QRegion visualRegion(const QRegion &region) const;
    // A region mirrored inside [0, width), for the rectangles of one primitive.
    static QRegion mirroredRegion(const QRegion &region, int width);
    void updateLayout();
    // Some primitive's geometry or masking changed: run the clip pass after
    // the current event.
    void changed() { m_changed = true; }
    void layoutUpdated();
    void geometryChanged();

    // Positions in this widget's coordinates, as Qt's events give them.
    void mouseOverUpdate(const QPoint &pos, bool force);
    void doMouseMove(const QPoint &pos, QMouseEvent *event);
    bool emulateMouseReleaseEvent(Qt::MouseButton button);
    GraphicPrimitive *setPressedGP(GraphicPrimitive *primitive);
    GraphicPrimitive *pressedGP() const { return m_pressed; }
    void setActiveGP(GraphicPrimitive *primitive) { m_active = primitive; }
    void setFocusGP(GraphicPrimitive *primitive, Qt::FocusReason reason);
    void hideGPFocus(Qt::FocusReason reason);
    void widgetFocusIn(QFocusEvent *event);
    void widgetFocusOut(QFocusEvent *event);
    // Every primitive of this control calls this from its destructor.
    void deleteGPNotify(GraphicPrimitive *primitive);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    QObject *getDragDropObject() const;
    int dragDropState() const;
    void deleteDragDropObject();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    // In this order after QWidget's.
    virtual bool gestureEvent(QGestureEvent *event);
    // pos in this widget's coordinates; the object is told the site position.
    virtual void moveDragDropObject(const QPoint &pos, GridDragDropObject *object);
    virtual GridDragDropObject *createNativeDragDropObject(const QPoint &pos);
    virtual bool isPaintLocked() const;

private:
    friend class GraphicPrimitive;
    // Offers an embedded widget's presses and focus changes to the scene.
    friend class EmbededWidgetHolder;

    void registerPrimitive(GraphicPrimitive *primitive) { m_primitives.insert(primitive); }
    QPoint eventPos(const GraphicPrimitive *primitive, const QPoint &widgetPos) const;
    void startPressTimer(Qt::MouseButtons buttons);
    // Releases a press still held with releaseButton, arms the watchdog for
    // this press and makes the primitive hit (if any) the pressed one.
    GraphicPrimitive *beginPress(QMouseEvent *event, Qt::MouseButton releaseButton);
    void startDragDropObject();
    void endDragDropObject(bool refreshHover, bool deleteNow);
    void offerKeyEvent(QKeyEvent *event, bool press);

    GraphicPrimitive *m_hovered = nullptr;
    GraphicPrimitive *m_pressed = nullptr;
    GraphicPrimitive *m_active = nullptr;
    GraphicPrimitive *m_focus = nullptr;
    GraphicPrimitive *m_root = nullptr;
    GridDragDropObject *m_dragObject = nullptr;
    Effects *m_effects = nullptr;
    bool m_externalDrag = false;
    QPoint m_pressPos;
    QBasicTimer m_pressTimer;
    bool m_changed = true;

    // The buttons the watchdog waits for: those of the press it guards.
    Qt::MouseButtons m_pressButtons;
    // Whether the current drag object got beginEvent, and whether the
    // control grabbed keyboard and mouse for it.
    bool m_dragBegun = false;
    bool m_dragGrabbed = false;
    // Every live primitive made for this control, detached when it goes.
    QSet<GraphicPrimitive *> m_primitives;
    // Locals of running handler walks that deleteGPNotify clears.
    QList<GraphicPrimitive **> m_watches;
};

#endif // GRAPHICCONTROL_H
