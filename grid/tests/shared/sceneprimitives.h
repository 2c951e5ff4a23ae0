// SPDX-License-Identifier: MIT
#ifndef SCENEPRIMITIVES_H
#define SCENEPRIMITIVES_H

#include <graphiccontrol.h>
#include <graphicprimitive.h>
#include <scrollablegraphicprimitive.h>

#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>

#include <functional>

// Primitives for the scene tests: each fills its rect with its own colour and
// records the handlers the control calls, optionally accepting events or
// running an action (such as deleting itself) inside a handler.
// What every recording primitive keeps, whatever its base class.
class SceneRecorder
{
public:
    SceneRecorder(const QString &name, QStringList *log, const QColor &color)
        : name(name)
        , color(color)
        , log(log)
    { }
    // Reports the deletion through a flag outside the object, so a test can check it without
    // touching the primitive. The flag must outlive the primitive.
    virtual ~SceneRecorder()
    {
        if (deleted)
            *deleted = true;
    }

    QString name;
    QColor color;
    QStringList *log;
    // Handler names ("press", "wheel", ...) whose event this primitive accepts.
    QStringList accepts;
    // Actions run at the end of the named handler.
    QHash<QString, std::function<void()>> actions;
    // Handlers without a position record QPoint(), so a key or focus event sets this back to (0,
    // 0).
    QPoint lastPos;
    int paints = 0;
    int resizes = 0;
    int clips = 0;
    QRegion lastClip;
    bool clicked = false;
    Qt::MouseButton releaseButton = Qt::NoButton;
    // What checkDragDropEvent() returns.
    int dropAnswer = 0;
    std::function<GridDragDropObject *(GraphicPrimitive *, const QPoint &)> makeDragObject;
    bool *deleted = nullptr;

protected:
    // Logs "name:what", for example "root:press", then accepts the event if asked, and runs the
    // action last. An event not listed in accepts keeps the state it came with. The action is
    // copied out of the hash before it runs, so it survives even when it deletes the primitive
    // that holds the hash.
    void record(const QString &what, const QPoint &pos, QEvent *event)
    {
        lastPos = pos;
        if (log)
            log->append(name + ":" + what);
        if (event && accepts.contains(what))
            event->accept();
        // The action may delete this primitive: nothing of it is read after.
        if (auto action = actions.value(what))
            action();
    }
};

// GraphicPrimitive and SceneRecorder are unrelated bases, so only a dynamic cast can cross between
// them. The result is null for a null pointer or a primitive that does not record.
inline SceneRecorder *recorder(GraphicPrimitive *p)
{
    return dynamic_cast<SceneRecorder *>(p);
}

// A null primitive gives an empty name; any other must be a recording one, as the result of the
// cast is used unchecked.
inline QString nameOf(GraphicPrimitive *p)
{
    return p ? recorder(p)->name : QString();
}

// Joins a real primitive class with the recorder. Base is listed first and so destroyed last: the
// deleted flag is already set when the destructor of Base runs.
template <class Base>
class RecordingPrimitiveT : public Base, public SceneRecorder
{
public:
    // The trailing arguments go to Base as they are: a control and a parent for a root, or a
    // parent alone for a child.
    template <class... Args>
    RecordingPrimitiveT(const QString &name, QStringList *log, const QColor &color, Args... args)
        : Base(args...)
        , SceneRecorder(name, log, color)
    { }

    void paintEvent(QPainter &painter) override
    {
        // Counted even for a fully transparent colour, which fills nothing.
        ++paints;
        if (color.alpha() > 0)
            painter.fillRect(QRect(0, 0, Base::width(), Base::height()), color);
    }
    void resizeEvent(const QRect &rect) override
    {
        ++resizes;
        Base::resizeEvent(rect);
    }
    // Keeps the region for the test and does not pass the call on to Base.
    void updateClip(const QRegion &region) override
    {
        ++clips;
        lastClip = region;
    }
    void wheelEvent(const QPoint &pos, QWheelEvent *event) override
    {
        // Base comes first because the action run by record() may delete this primitive.
        Base::wheelEvent(pos, event);
        record("wheel", pos, event);
    }
    void focusInEvent(QFocusEvent *event) override { record("focusIn", QPoint(), event); }
    void focusOutEvent(QFocusEvent *event) override { record("focusOut", QPoint(), event); }
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override { record("move", pos, event); }
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override { record("press", pos, event); }
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override
    {
        // Both results are stored before record(), whose action may read them or delete the
        // primitive.
        clicked = this->checkClickEvent(event, false, Qt::LeftButton);
        releaseButton = event->button();
        record("release", pos, event);
    }
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override { record("dblclick", pos, event); }
    // With no event to hand over, listing "over" in accepts has no effect; the same goes for
    // "out", "blocked", "unblocked" and "check".
    void mouseOverEvent(const QPoint &pos) override { record("over", pos, nullptr); }
    void mouseOutEvent() override { record("out", QPoint(), nullptr); }
    void keyPressEvent(QKeyEvent *event) override { record("key", QPoint(), event); }
    void keyReleaseEvent(QKeyEvent *event) override { record("keyRelease", QPoint(), event); }
    void shortcutOverrideEvent(QKeyEvent *event) override { record("shortcut", QPoint(), event); }
    void windowBlockedEvent(QEvent *) override { record("blocked", QPoint(), nullptr); }
    void windowUnBlockedEvent(QEvent *) override { record("unblocked", QPoint(), nullptr); }
    void inputMethodEvent(QInputMethodEvent *event) override { record("input", QPoint(), event); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override
    {
        // The name serves as the surrounding text, so a test can tell which primitive answered the
        // query.
        return query == Qt::ImSurroundingText ? QVariant(name) : QVariant();
    }
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override { record("tooltip", pos, event); }
    void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event) override { record("menu", pos, event); }
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *) override
    {
        // The answer is read after the action, so an action on "check" may change dropAnswer but
        // must not delete this primitive.
        record("check", pos, nullptr);
        return dropAnswer;
    }
    GridDragDropObject *createDragDropObject(const QPoint &pos) override
    {
        // Without a factory there is no drag object; the call itself is not logged.
        return makeDragObject ? makeDragObject(this, pos) : nullptr;
    }
};

using RecordingPrimitive = RecordingPrimitiveT<GraphicPrimitive>;
using RecordingScrollable = RecordingPrimitiveT<ScrollableGraphicPrimitive>;

inline RecordingPrimitive *makeRoot(GraphicControl *control, QStringList *log, const QColor &color = Qt::white)
{
    return new RecordingPrimitive("root", log, color, control, static_cast<GraphicPrimitive *>(nullptr));
}

// The default colour has alpha 0, so such a child counts its paints but leaves what lies beneath
// it visible.
inline RecordingPrimitive *makeChild(GraphicPrimitive *parent, const QString &name, QStringList *log, const QRect &rect,
                                     const QColor &color = Qt::transparent)
{
    auto *child = new RecordingPrimitive(name, log, color, parent);
    child->setRect(rect);
    return child;
}

// A synthesized wheel turn, delivered without propagation to the parents.
inline void sendWheel(QWidget *widget, const QPoint &pos, const QPoint &angle = QPoint(0, -120))
{
    // Qt counts wheel angles in eighths of a degree, so the default of -120 is one 15 degree notch
    // towards the user. The pixel delta stays empty, as with a plain mouse wheel.
    QWheelEvent wheel(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() returns only after delivery, so the event can live on the stack and the log is
    // ready to check afterwards.
    QApplication::sendEvent(widget, &wheel);
}

#endif // SCENEPRIMITIVES_H
