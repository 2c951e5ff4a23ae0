// SPDX-License-Identifier: MIT
#ifndef GRIDSHADEBUTTONPRIMITIVE_H
#define GRIDSHADEBUTTONPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qobject.h>
#include <QtGui/qicon.h>
#include <QtGui/qpalette.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class GridShadeButtonPrimitivePrivate;

// The grid's small button as a primitive of the scene: a shaded glass face
// in the theme's shade colours, an optional icon and an elided text, hover
// and pressed feedback from the scene, a tool tip, clicked(). It has no
// QObject parent: the primitive tree owns it.
class ZARVEL_GRID_EXPORT GridShadeButtonPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridShadeButtonPrimitive(GraphicPrimitive *parent);
    ~GridShadeButtonPrimitive() override;

    // The setters store; the owner lays out and repaints.
    QString text() const;
    void setText(const QString &text);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    bool autoRise() const;
    void setAutoRaise(bool autoRaise);
    // A sub button passes the pointer's moves on to its parent primitive,
    // which so keeps its hover while the pointer is over the button.
    void setSubButton(bool subButton);
    bool isSubButton() const;

    QSize sizeHint() override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void paintEvent(QPainter &painter) override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;

    // The colour of the face for the scene's hover and pressed state;
    // invalid (transparent) for an auto-raise button at rest.
    QColor faceColor(const QPalette &palette) const;

Q_SIGNALS:
    void clicked();

protected:
    // A confirmed click; emits clicked(). The receivers may delete the
    // button: touch nothing after it.
    virtual void doClick(QMouseEvent *event);
    virtual void paintTexture(QPainter &painter, const QColor &color, const QRect &rect);
    // The control's palette with the theme's shade colours.
    virtual QPalette getButtonPalette() const;

    // The widget the button's font, palette and style come from.
    QWidget *controlWidget() const;

private:
    ZVL_DECLARE_PRIVATE(GridShadeButtonPrimitive)
};

// A shaded button in the lighter glass, its text in the control's text or
// base colour, whichever reads better on the face.
class ZARVEL_GRID_EXPORT GridPushButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridPushButtonPrimitive(GraphicPrimitive *parent);
    ~GridPushButtonPrimitive() override;

protected:
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect) override;
    QPalette getButtonPalette() const override;
};

// A small cross that closes what it sits on: no face, the glyph half
// transparent at rest and red under the pointer or pressed.
class ZARVEL_GRID_EXPORT GridCloseButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridCloseButtonPrimitive(GraphicPrimitive *parent);
    ~GridCloseButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;

    // Paints the cross into rect as the button does, so that other
    // primitives can draw the same glyph without a button.
    static void paint(QPainter &painter, const QRect &rect, bool pressed, bool hover, QWidget *widget);
};

#endif // GRIDSHADEBUTTONPRIMITIVE_H
