// SPDX-License-Identifier: MIT
#include "popupcolorbutton.h"

#include <commonstyle.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qcolordialog.h>
#include <QtWidgets/qstyleoption.h>

// Draws a tool button with a strip of the current colour and lets its menu part open a colour
// dialog. mousePressEvent tells the two parts apart by the style's menu rectangle and leaves other
// presses to QToolButton. Both setColor and the dialog store the colour and repaint, but only a
// choice in the dialog emits colorChanged, so a receiver may call setColor without a loop.
class PopupColorButtonPrivate
{
public:
    QColor m_color = QColor(Qt::color0);
};

PopupColorButton::PopupColorButton(QWidget *parent)
    : QToolButton(parent)
    , zvl_d_PopupColorButton(new PopupColorButtonPrivate)
{
    setPopupMode(QToolButton::MenuButtonPopup);
}

PopupColorButton::~PopupColorButton() = default;

QColor PopupColorButton::color() const { Q_D(const PopupColorButton); return d->m_color; }

void PopupColorButton::setColor(const QColor &color)
{
    Q_D(PopupColorButton);
    if (d->m_color == color)
        return;
    d->m_color = color;
    update();
}

QSize PopupColorButton::sizeHint() const { return QToolButton::sizeHint(); }

void PopupColorButton::paintEvent(QPaintEvent *event)
{
    Q_D(PopupColorButton);
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option, &painter, this);
    if (option.icon.isNull() || !d->m_color.isValid())
        return;
    const int indicator = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    const int h = option.iconSize.height() / 5;
    const QRect r = option.rect;
    // Keeps clear of the menu indicator. For a 40 by 40 button with icons 20 high and an indicator
    // of 12, the strip runs from (2,33) to (23,36), 4 rows.
    const QRect bar(QPoint(r.left() + 2, r.bottom() - h - 2), QPoint(r.right() - (indicator + 4), r.bottom() - 3));
    painter.fillRect(bar, d->m_color);
}

void PopupColorButton::mousePressEvent(QMouseEvent *event)
{
    Q_D(PopupColorButton);
    if (event->button() != Qt::LeftButton || popupMode() != QToolButton::MenuButtonPopup) {
        QToolButton::mousePressEvent(event);
        return;
    }
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect menuRect = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
    if (!menuRect.isValid() || !menuRect.contains(event->position().toPoint())) {
        QToolButton::mousePressEvent(event);
        return;
    }
    event->accept();
    QPointer<PopupColorButton> guard(this);
    const QColor chosen = QColorDialog::getColor(d->m_color, this, QString());
    // The dialog runs its own event loop; the button may be gone after it.
    if (guard.isNull() || !chosen.isValid() || chosen == d->m_color)
        return;
    // Stored before the signal, so receivers that read color() see the new value; nothing here
    // touches the button after the signal.
    d->m_color = chosen;
    update();
    Q_EMIT colorChanged(chosen);
}
