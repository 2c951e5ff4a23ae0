// SPDX-License-Identifier: MIT
#ifndef EMBEDGRAPHICPRIMITIVE_H
#define EMBEDGRAPHICPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qcoreevent.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

class EmbedGraphicPrimitive;

// Embeds one real widget into a primitive: the widget is a child of the host
// control for input and focus, while its pixels are painted by the scene.
// The holder filters the events of the widget and of all its descendants.
class ZARVEL_GRID_EXPORT EmbededWidgetHolder : public QObject
{
    Q_OBJECT
public:
    explicit EmbededWidgetHolder(EmbedGraphicPrimitive *primitive);
    // Lets the widget go as setWidget(nullptr) does; never deletes it.
    ~EmbededWidgetHolder() override;

    QWidget *widget() const { return m_widget; }
    // The previous widget is hidden and unfiltered, not deleted.
    void setWidget(QWidget *widget);
    // The widget is shown while the primitive is.
    void syncToView();
    // Places the widget for the primitive's visible region (outer
    // coordinates), masked to its visible part.
    void updateWidgetGeometry(const QRegion &region);
    // Renders the widget into the scene at the widget geometry.
    void paintContent(QPainter &painter);
    void installFilter(QWidget *widget);
    void removeFilter(QWidget *widget);
    void clearAttrs(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Hides and unfilters the widget and forgets it.
    void release();
    bool filterMouseEvent(QWidget *receiver, QMouseEvent *event);

    EmbedGraphicPrimitive *m_primitive = nullptr;
    // The widget's owner may delete it any time, and the control deletes it
    // with its other children.
    QPointer<QWidget> m_widget;
    bool m_rendering = false;
    // Whether this holder stopped the widget's presses from going on to the
    // control, which the scene offered them to already.
    bool m_stopsPropagation = false;
    // The last press offered to the scene: Qt hands a press the widget
    // ignores on to its parents, which must not offer it again.
    struct Offered
    {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF globalPos;
        Qt::MouseButton button = Qt::NoButton;
        QPointer<QWidget> receiver;
    } m_offered;
};

// A primitive showing one real widget inside its borders and margins.
class ZARVEL_GRID_EXPORT EmbedGraphicPrimitive : public GraphicPrimitive
{
public:
    explicit EmbedGraphicPrimitive(GraphicPrimitive *parent);
    ~EmbedGraphicPrimitive() override;

    void setVisibility(bool visible) override;
    QCursor cursor() const override;
    bool hasCursor() const override;
    bool embeded() const override;
    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    // Mouse, wheel, key, input-method and resize handlers stay those of
    // GraphicPrimitive: subclasses decide what the scene takes from the
    // widget's presses.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event) override;
    void updateClip(const QRegion &region) override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    void setMargins(int left, int top, int right, int bottom);
    int marginLeft() const { return m_marginLeft; }
    int marginTop() const { return m_marginTop; }
    int marginRight() const { return m_marginRight; }
    int marginBottom() const { return m_marginBottom; }
    // The widget's rectangle in outer coordinates: inside borders and margins.
    QRect widgetGeometry() const;
    // The widget's top-left corner in the host control's coordinates.
    QPoint widgetSitePos() const;

    // Makes the widget the focus proxy of the control's focus proxy (the
    // widget hosting the control); null removes it.
    void setFocusProxy(QWidget *widget);
    bool hasFocusProxy() const;
    void setInputMethodEnabled(bool enabled);

private:
    int m_marginLeft = 0;
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_marginBottom = 0;
    EmbededWidgetHolder *m_holder = nullptr;
};

#endif // EMBEDGRAPHICPRIMITIVE_H
