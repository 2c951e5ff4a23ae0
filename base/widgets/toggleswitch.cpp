// SPDX-License-Identifier: MIT
#include "toggleswitch_p.h"

#include <commonstyle.h>
#include <paintinghelpers_p.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// Runs an on/off button whose state is QAbstractButton's checked flag and whose looks are left to
// the style. A click goes through nextCheckState to setOn, which changes the flag, starts the
// thumb's slide and hands the state to the default action. The animation writes a shrinking offset
// into the private object and asks for a repaint. initStyleOption gathers offset, labels, shape
// and track size into one option that painting, sizing and hit testing share. Changes of the
// action come back through actionEvent and takeOverAction.
SwitchAnimation::SwitchAnimation(ToggleSwitchPrivate *d)
    : m_d(d)
{ }

void SwitchAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // A finished run and an early stop() both end here, so the offset cannot stay part way.
    if (newState == QAbstractAnimation::Stopped)
        m_d->offset = 0.0;
}

void SwitchAnimation::updateCurrentValue(const QVariant &value)
{
    // Only a running animation may move the thumb: a value that arrives in another state, say
    // during set-up, would overwrite the resting offset.
    if (state() != QAbstractAnimation::Running)
        return;
    m_d->offset = value.toDouble();
    m_d->q_func()->update();
}

ToggleSwitchPrivate::ToggleSwitchPrivate(ToggleSwitch *owner)
    : q_ptr(owner)
    , labelOff(QObject::tr("Off"))
    , labelOn(QObject::tr("On"))
{ }

ToggleSwitchPrivate::~ToggleSwitchPrivate() = default;

// Builds the option afresh on each call. As painting, sizeHint and hitButton all use it, the drawn
// track, the reserved size and the click area agree.
void ToggleSwitchPrivate::initStyleOption(ToggleSwitchStyleOption *option) const
{
    Q_Q(const ToggleSwitch);
    option->initFrom(q);
    if (q->isDown())
        option->state |= QStyle::State_Sunken;
    // initFrom marks the whole widget as hovered. The flag is narrowed here to the click
    // rectangle, which mouseMoveEvent tracks in hovered.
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
    // Both labels are measured whatever the state, so the track keeps its width when the switch is
    // toggled.
    const QRect onRect = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, labelOn);
    const QRect offRect = style->itemTextRect(fm, QRect(), Qt::TextShowMnemonic, false, labelOff);
    const int labelWidth = zvl_horizontalAdvanceFont(fm, QChar(u'X')) + qMax(onRect.width(), offRect.width()) + 2;
    const int labelHeight = qMax(onRect.height(), offRect.height());
    const int height = qMax(labelHeight, style->pixelMetric(QStyle::PM_IndicatorHeight, option, q));
    // Rounded and RoundedInset do not count as round here; they get the shorter thumb of the
    // square shapes.
    const bool round = shape == ToggleSwitch::Round || shape == ToggleSwitch::RoundInset;
    const double thumb = round ? height - 1 : 2.0 * height / 3.0;
    // Example: labels at most 24 wide and 20 high, an X of 8 and an indicator height of 16 give a
    // label width of 8 + 24 + 2 = 34 and a height of 20. A round thumb is 19 long, so the track is
    // 53 by 20; otherwise the thumb is 13.3 long and the track 47 by 20.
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
    // A toggle during a slide begins a new slide from the start. Stopping comes first, since it
    // resets the offset through updateState.
    if (animation != nullptr && animation->state() != QAbstractAnimation::Stopped)
        animation->stop();
    offset = 0.0;
    // With no duration the offset stays 0 and the thumb is at its new place at once.
    if (duration == 0)
        return;
    if (animation == nullptr)
        animation = std::make_unique<SwitchAnimation>(this);
    // The offset is the share of the way still to go, whichever way the thumb moves: with 200 ms
    // it is 0.75 after 50 ms.
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start();
}

// Copies the action's state into the switch, at first from setDefaultAction and then on each
// change of the action.
void ToggleSwitchPrivate::takeOverAction()
{
    Q_Q(ToggleSwitch);
    QAction *action = defaultAction;
    if (action == nullptr)
        return;
    q->setText(action->iconText());
    q->setToolTip(action->toolTip());
    q->setStatusTip(action->statusTip());
    q->setOn(action->isChecked());
    q->setEnabled(action->isEnabled());
    q->setFont(action->font());
    // A switch without a parent is a window of its own; following the action's visibility would
    // pop it up on the screen.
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
    // Without tracking, moves arrive only while a button is held, and the hover state would not
    // follow the mouse.
    setMouseTracking(true);
    setCheckable(true);
    setFocusPolicy(Qt::FocusPolicy(style()->styleHint(QStyle::SH_Button_FocusPolicy)));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // setSizePolicy marks the policy as explicitly chosen; clearing the mark leaves it a mere
    // default.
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
    Q_D(ToggleSwitch);
    // This also ends the round trip with the action: its change event calls setOn again with the
    // state the button already has.
    if (on == isChecked())
        return;
    setChecked(on);
    if (d->animated)
        d->startAnimation();
    if (d->defaultAction != nullptr)
        d->defaultAction->setChecked(on);
    d->invalidateSizeHint();
    update();
}

Qt::Alignment ToggleSwitch::textAlignment() const
{
    Q_D(const ToggleSwitch);
    return d->textAlignment;
}

void ToggleSwitch::setTextAlignment(Qt::Alignment alignment)
{
    Q_D(ToggleSwitch);
    if (d->textAlignment == alignment)
        return;
    d->textAlignment = alignment;
    d->invalidateSizeHint();
    update();
}

QString ToggleSwitch::labelOff() const
{
    Q_D(const ToggleSwitch);
    return d->labelOff;
}

void ToggleSwitch::setLabelOff(const QString &text)
{
    Q_D(ToggleSwitch);
    d->labelOff = text;
    d->invalidateSizeHint();
}

QString ToggleSwitch::labelOn() const
{
    Q_D(const ToggleSwitch);
    return d->labelOn;
}

void ToggleSwitch::setLabelOn(const QString &text)
{
    Q_D(ToggleSwitch);
    d->labelOn = text;
    d->invalidateSizeHint();
}

bool ToggleSwitch::isAnimated() const
{
    Q_D(const ToggleSwitch);
    return d->animated;
}

void ToggleSwitch::setAnimated(bool animated)
{
    Q_D(ToggleSwitch);
    d->animated = animated;
}

bool ToggleSwitch::isVisibleLabels() const
{
    Q_D(const ToggleSwitch);
    return d->visibleLabels;
}

void ToggleSwitch::setVisibleLabels(bool visible)
{
    Q_D(ToggleSwitch);
    if (d->visibleLabels == visible)
        return;
    d->visibleLabels = visible;
    d->invalidateSizeHint();
    update();
}

ToggleSwitch::Shape ToggleSwitch::shape() const
{
    Q_D(const ToggleSwitch);
    return d->shape;
}

void ToggleSwitch::setShape(Shape shape)
{
    Q_D(ToggleSwitch);
    if (d->shape == shape)
        return;
    d->shape = shape;
    // The thumb's length, and with it the size hint, depends on the shape.
    d->invalidateSizeHint();
    updateGeometry();
    update();
}

QAction *ToggleSwitch::defaultAction() const
{
    Q_D(const ToggleSwitch);
    return d->defaultAction;
}

// Null lets go of the action and leaves the switch's text and state as they are. The action is not
// owned.
void ToggleSwitch::setDefaultAction(QAction *action)
{
    Q_D(ToggleSwitch);
    d->defaultAction = action;
    if (action == nullptr)
        return;
    // actionEvent is told only about actions that were added to the widget, so without this later
    // changes would be missed.
    if (!actions().contains(action))
        addAction(action);
    d->takeOverAction();
}

QSize ToggleSwitch::sizeHint() const
{
    Q_D(const ToggleSwitch);
    // A default QSize is invalid, which marks the cache as empty.
    if (d->sizeHint.isValid())
        return d->sizeHint;
    // Polishing can change font and style, so it has to come before measuring.
    ensurePolished();
    ToggleSwitchStyleOption option;
    d->initStyleOption(&option);
    const QSize textSize
        = style()->itemTextRect(option.fontMetrics, QRect(), Qt::TextShowMnemonic, false, text()).size();
    d->sizeHint
        = style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_ToggleSwitch), &option, textSize, this);
    return d->sizeHint;
}

QSize ToggleSwitch::minimumSizeHint() const
{
    return sizeHint();
}

// A disabled switch swallows mouse and hover events; left alone they would travel on to the parent
// widget.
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
    // buttons() lists what is still held: another button was let go while the left one is down, so
    // the press goes on.
    if (event->buttons() & Qt::LeftButton)
        return;
    QAbstractButton::mouseReleaseEvent(event);
}

void ToggleSwitch::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(ToggleSwitch);
    if (underMouse()) {
        const bool hit = hitButton(event->position().toPoint());
        // Repaints only when the mouse crosses the edge of the click rectangle, not on each move.
        if (hit != d->hovered) {
            d->hovered = hit;
            update();
        }
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    Q_D(ToggleSwitch);
    QPainter painter(this);
    ToggleSwitchStyleOption option;
    d->initStyleOption(&option);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_ToggleSwitch), &option, &painter, this);
    zvl_drawFocusFrame(&painter, this, rect());
}

void ToggleSwitch::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
}

void ToggleSwitch::actionEvent(QActionEvent *event)
{
    Q_D(ToggleSwitch);
    QAction *action = event->action();
    if (event->type() == QEvent::ActionChanged && action == d->defaultAction) {
        d->takeOverAction();
    } else if (event->type() == QEvent::ActionRemoved) {
        // The action may live on after its removal, so its QPointer would not clear by itself and
        // setOn would still write to it.
        if (action == d->defaultAction)
            d->defaultAction = nullptr;
        disconnect(action, nullptr, this, nullptr);
    }
    QAbstractButton::actionEvent(event);
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    Q_D(ToggleSwitch);
    // A new font or style alters the measurements, so the cached hint is dropped on each change
    // event.
    d->invalidateSizeHint();
    QAbstractButton::changeEvent(event);
}

// QAbstractButton asks this for presses and releases, so only the style's click rectangle toggles
// the switch, not the whole widget.
bool ToggleSwitch::hitButton(const QPoint &pos) const
{
    Q_D(const ToggleSwitch);
    ToggleSwitchStyleOption option;
    d->initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SubElement(CommonStyle::SE_ToggleSwitchClickRect), &option, this)
        .contains(pos);
}

// The base class calls this on a click. Going through setOn, not setChecked, brings the animation
// and the default action along.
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

// Each menu or tool bar gets a switch of its own. setDefaultAction comes last and takes text,
// state and visibility from this action.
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
