// SPDX-License-Identifier: MIT
#ifndef BACKSTAGEWIDGET_H
#define BACKSTAGEWIDGET_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtGui/qcursor.h>
#include <QtGui/qevent.h>
#include <QtGui/qregion.h>

// Declares a carrier between a view and one hosted widget: a base that holds the view and the
// shared window, and a class that holds the widget, its rectangle and its input state. Input comes
// in through the send methods, paintContent takes the painter to draw with, and the changed signal
// carries regions out. The widget pointers start out null, so a carrier without a widget returns
// null from widget() and false from hasCursor().
QT_BEGIN_NAMESPACE
class QGraphicsProxyWidget;
class QGraphicsScene;
class QPainter;
class QWidget;
QT_END_NAMESPACE

class BackstageSharedWindow;

// A surface painted by a view widget that shows a live widget: the carrier
// keeps the hosted widget alive in the hidden shared window of the view's
// top-level window, paints it on request and forwards the view's input to it.
class ZARVEL_BASE_EXPORT BackstageWidgetBase : public QObject
{
    Q_OBJECT
public:
    // The view and the QObject parent are separate arguments: the parent decides when the carrier
    // is deleted, while the view is kept as a plain pointer that does not turn null when the view
    // goes.
    BackstageWidgetBase(QWidget *viewWidget, QObject *parent);
    ~BackstageWidgetBase() override;

    QWidget *viewWidget() const { return m_viewWidget; }
    virtual QWidget *widget() const = 0;

Q_SIGNALS:
    void changed(const QList<QRectF> &region);

protected:
    QWidget *m_viewWidget;
    BackstageSharedWindow *m_sharedWindow = nullptr;

    friend class BackstageSharedWindow;
};

class ZARVEL_BASE_EXPORT BackstageWidget : public BackstageWidgetBase
{
    Q_OBJECT
public:
    BackstageWidget(QWidget *viewWidget, QObject *parent);
    ~BackstageWidget() override;

    QWidget *widget() const override { return m_widget; }
    void setWidget(QWidget *widget, const QRect &geometry);
    QGraphicsScene *scene() const;

    QRect geometry() const { return m_geometry; }
    // Stores the rectangle and nothing more: no widget is moved, resized or repainted by this
    // call.
    void setGeometry(const QRect &geometry) { m_geometry = geometry; }
    void syncToView();
    void setGlobalPos(const QPointF &pos) const;
    void activate();
    void deactivate();

    bool hasFocusItem() const;
    // The answer is fixed and does not look at m_pressWidget; a caller that needs the pressed
    // widget asks mousePressWidget().
    bool hasMouseGrabber() const { return false; }
    bool isInputMethodSupported() const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    QWidget *findWidgetByPos(const QPoint &pos) const;
    void checkCursor(const QPoint &pos);
    bool hasCursor() const { return m_cursorWidget != nullptr; }
    QCursor cursor() const;

    void paintContent(QPainter &painter);

    void send_mousePressEvent(QMouseEvent *e);
    void send_mouseDoubleClickEvent(QMouseEvent *e);
    void send_mouseMoveEvent(QMouseEvent *e);
    void send_mouseReleaseEvent(QMouseEvent *e);
    void send_wheelEvent(QWheelEvent *e);
    void send_contextMenuEvent(QContextMenuEvent *e);
    void send_mouseOverEvent(const QPoint &pos);
    void send_mouseOutEvent(const QPoint &pos);
    void send_keyPressEvent(QKeyEvent *e, const QPoint &globalPos);
    void send_keyReleaseEvent(QKeyEvent *e);
    void send_inputMethodEvent(QInputMethodEvent *e);
    void send_shortcutEvent(QKeyEvent *e);
    // Takes the same path as a shortcut event, so a change to send_shortcutEvent changes both.
    void send_shortcutOverrideEvent(QKeyEvent *e) { send_shortcutEvent(e); }
    bool tryShortcut(QKeyEvent *e);
    void send_focusInEvent(Qt::FocusReason reason);
    void send_focusOutEvent(Qt::FocusReason reason);

    QWidget *updateMousePressWidget(QWidget *widget, Qt::MouseButtons buttons);
    QWidget *mousePressWidget() const { return m_pressWidget; }

private Q_SLOTS:
    void widgetDestroyed();

private:
    void connectWidget(const QRect &geometry);
    void disconnectWidget();
    bool isUsable(QEvent *e) const;
    QWidget *focusTarget() const;
    QPoint localPos(QWidget *target, const QPoint &pos) const;
    void sendMouse(QWidget *target, QMouseEvent *e, const QPoint &pos);
    void enterLeave(QWidget *widget, const QPointF &globalPos);

    // These are plain pointers that Qt does not clear, so each must be reset by hand when its
    // widget is destroyed.
    QWidget *m_widget = nullptr;
    QWidget *m_cursorWidget = nullptr;
    QWidget *m_pressWidget = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    Qt::MouseButtons m_pressButtons;
    QRect m_geometry;
    // A QPointer turns null by itself when the widget is deleted, so it must be tested before each
    // use.
    QPointer<QWidget> m_lastEntered;
    QRegion m_pendingRegion;

    friend class BackstageSharedWindow;
};

#endif // BACKSTAGEWIDGET_H
