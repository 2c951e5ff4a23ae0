// SPDX-License-Identifier: MIT
#include "toggleswitch_p.h"

#include <commonstyle.h>
#include <paintinghelpers_p.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

SwitchAnimation::SwitchAnimation(ToggleSwitchPrivate *d)
    : m_d(d)
{ }

void SwitchAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    if (newState == QAbstractAnimation::Stopped)
        m_d->offset = 0.0;
}

void SwitchAnimation::updateCurrentValue(const QVariant &value)
{
    if (state() != QAbstractAnimation::Running)
        return;
    m_d->offset = value.toDouble();
    m_d->q->update();
}

ToggleSwitchPrivate::ToggleSwitchPrivate(ToggleSwitch *owner)
    : q(owner)
    , labelOff(QObject::tr("Off"))
    , labelOn(QObject::tr("On"))
{ }

ToggleSwitchPrivate::~ToggleSwitchPrivate()
{
    delete animation;
}

void ToggleSwitchPrivate::initStyleOption(ToggleSwitchStyleOption *option) const
{
    option->initFrom(q);
    if (q->isDown())
        option->state |= QStyle::State_Sunken;
    if (q->underMouse()) {
        if (hovered)
            option->state |= QStyle::State_MouseOver;
        else
            option->state &= ~QStyle::State_MouseOver;
    }
    const bool on = q->isChecked();
    option->state |= on ? QStyle::State_On : QStyle::State_Off;
    option->stateText = on ? labelOn : labelOff;
    option->parts = visibleLabels ? 7 : 3;

    const QStyle *style = q->style();
    const QFontMetrics &fm = option->fontMetrics;
    const QRect onRect = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, labelOn);
    const QRect offRect = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, labelOff);
    const int labelWidth = zvl_horizontalAdvanceFont(fm, QChar(u'X')) + qMax(onRect.width(), offRect.width()) + 2;
    const int labelHeight = qMax(onRect.height(), offRect.height());
    const int height = qMax(labelHeight, style->pixelMetric(QStyle::PM_IndicatorHeight, option, q));
    const bool round = shape == ToggleSwitch::Round || shape == ToggleSwitch::RoundInset;
    const double thumb = round ? height - 1 : 2.0 * height / 3.0;
    option->switchSize = QSize(int(thumb + labelWidth), height);

    option->shape = shape;
    option->animationOffset = offset;
    option->animated = animated;
    option->orientation = Qt::Orientation(orientation);
    option->textAlignment = int(textAlignment);
    option->text = q->text();
}

void ToggleSwitchPrivate::startAnimation()
{
    if (animation != nullptr && animation->state() != QAbstractAnimation::Stopped)
        animation->stop();
    offset = 0.0;
    if (duration == 0)
        return;
    if (animation == nullptr)
        animation = new SwitchAnimation(this);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start();
}

void ToggleSwitchPrivate::takeOverAction()
{
    QAction *action = defaultAction;
    if (action == nullptr)
        return;
    q->setText(action->iconText());
    q->setToolTip(action->toolTip());
    q->setStatusTip(action->statusTip());
    q->setOn(action->isChecked());
    q->setEnabled(action->isEnabled());
    q->setFont(action->font());
    if (!q->isWindow())
        q->setVisible(action->isVisible());
}

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
    , zvl_d_ToggleSwitch(new ToggleSwitchPrivate(this))
{
    // The switch is an element of the common style only: without it the
    // switch would paint nothing and take no clicks.
    CommonStyle::ensureStyle();
    setMouseTracking(true);
    setCheckable(true);
    setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy)));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    setForegroundRole(QPalette::ButtonText);
    setBackgroundRole(QPalette::Button);
}

ToggleSwitch::ToggleSwitch(QAction *action, QWidget *parent)
    : ToggleSwitch(parent)
{
    setDefaultAction(action);
}

ToggleSwitch::~ToggleSwitch()
{
}

bool ToggleSwitch::isOn() const
{
    return isChecked();
}

void ToggleSwitch::setOn(bool on)
{
    if (on == isChecked())
        return;
    setChecked(on);
    if (zvl_d_ToggleSwitch->animated)
        zvl_d_ToggleSwitch->startAnimation();
    if (zvl_d_ToggleSwitch->defaultAction != nullptr)
        zvl_d_ToggleSwitch->defaultAction->setChecked(on);
    zvl_d_ToggleSwitch->invalidateSizeHint();
    update();
}

Qt::Alignment ToggleSwitch::textAlignment() const
{
    return zvl_d_ToggleSwitch->textAlignment;
}

void ToggleSwitch::setTextAlignment(Qt::Alignment alignment)
{
    if (zvl_d_ToggleSwitch->textAlignment == alignment)
        return;
    zvl_d_ToggleSwitch->textAlignment = alignment;
    zvl_d_ToggleSwitch->invalidateSizeHint();
    update();
}

QString ToggleSwitch::labelOff() const
{
    return zvl_d_ToggleSwitch->labelOff;
}

void ToggleSwitch::setLabelOff(const QString &text)
{
    zvl_d_ToggleSwitch->labelOff = text;
    zvl_d_ToggleSwitch->invalidateSizeHint();
}

QString ToggleSwitch::labelOn() const
{
    return zvl_d_ToggleSwitch->labelOn;
}

void ToggleSwitch::setLabelOn(const QString &text)
{
    zvl_d_ToggleSwitch->labelOn = text;
    zvl_d_ToggleSwitch->invalidateSizeHint();
}

bool ToggleSwitch::isAnimated() const
{
    return zvl_d_ToggleSwitch->animated;
}

void ToggleSwitch::setAnimated(bool animated)
{
    zvl_d_ToggleSwitch->animated = animated;
}

bool ToggleSwitch::isVisibleLabels() const
{
    return zvl_d_ToggleSwitch->visibleLabels;
}

void ToggleSwitch::setVisibleLabels(bool visible)
{
    if (zvl_d_ToggleSwitch->visibleLabels == visible)
        return;
    zvl_d_ToggleSwitch->visibleLabels = visible;
    zvl_d_ToggleSwitch->invalidateSizeHint();
    update();
}

ToggleSwitch::Shape ToggleSwitch::shape() const
{
    return zvl_d_ToggleSwitch->shape;
}

void ToggleSwitch::setShape(Shape shape)
{
    if (zvl_d_ToggleSwitch->shape == shape)
        return;
    zvl_d_ToggleSwitch->shape = shape;
    // The thumb's length, and with it the size hint, depends on the shape.
    zvl_d_ToggleSwitch->invalidateSizeHint();
    updateGeometry();
    update();
}

QAction *ToggleSwitch::defaultAction() const
{
    return zvl_d_ToggleSwitch->defaultAction;
}

void ToggleSwitch::setDefaultAction(QAction *action)
{
    zvl_d_ToggleSwitch->defaultAction = action;
    if (action == nullptr)
        return;
    if (!actions().contains(action))
        addAction(action);
    zvl_d_ToggleSwitch->takeOverAction();
}

QSize ToggleSwitch::sizeHint() const
{
    if (zvl_d_ToggleSwitch->sizeHint.isValid())
        return zvl_d_ToggleSwitch->sizeHint;
    ensurePolished();
    ToggleSwitchStyleOption option;
    zvl_d_ToggleSwitch->initStyleOption(&option);
    const QSize textSize
        = style()->itemTextRect(option.fontMetrics, QRect(), Qt::TextShowMnemonic, false, text()).size();
    zvl_d_ToggleSwitch->sizeHint
        = style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_ToggleSwitch), &option, textSize, this);
    return zvl_d_ToggleSwitch->sizeHint;
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

bool ToggleSwitch::event(QEvent *event)
{
    if (!isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletMove:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove: event->accept(); return true;
        default: break;
        }
    }
    return QAbstractButton::event(event);
}

void ToggleSwitch::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        return;
    QAbstractButton::mouseReleaseEvent(event);
}

void ToggleSwitch::mouseMoveEvent(QMouseEvent *event)
{
    if (underMouse()) {
        const bool hit = hitButton(event->position().toPoint());
        if (hit != zvl_d_ToggleSwitch->hovered) {
            zvl_d_ToggleSwitch->hovered = hit;
            update();
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ToggleSwitchStyleOption option;
    zvl_d_ToggleSwitch->initStyleOption(&option);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, this);
    zvl_drawFocusFrame(&painter, this, rect());
}

void ToggleSwitch::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
}

void ToggleSwitch::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    if (event->type() == QEvent::ActionChanged && action == zvl_d_ToggleSwitch->defaultAction) {
        zvl_d_ToggleSwitch->takeOverAction();
    } else if (event->type() == QEvent::ActionRemoved) {
        if (action == zvl_d_ToggleSwitch->defaultAction)
            zvl_d_ToggleSwitch->defaultAction = nullptr;
        disconnect(action, nullptr, this, nullptr);
    }
    QAbstractButton::actionEvent(event);
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    zvl_d_ToggleSwitch->invalidateSizeHint();
    QAbstractButton::changeEvent(event);
}

bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    ToggleSwitchStyleOption option;
    zvl_d_ToggleSwitch->initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SubElement(CommonStyle::SE_ToggleSwitchClickRect), &option, this)
        .contains(pos);
}

void ToggleSwitch::nextCheckState()
{
    if (isCheckable())
        setOn(!isChecked());
}

ToggleSwitchAction::ToggleSwitchAction(const QString &text, QObject *parent)
    : QWidgetAction(parent)
{
    setText(text);
}

QWidget *ToggleSwitchAction::createWidget(QWidget *parent)
{
    auto *toggle = new ToggleSwitch(parent);
    toggle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    toggle->setText(text());
    toggle->setDefaultAction(this);
    return toggle;
}

void ToggleSwitchAction::deleteWidget(QWidget *widget)
{
    QWidgetAction::deleteWidget(widget);
}
