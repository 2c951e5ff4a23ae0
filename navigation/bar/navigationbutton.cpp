// SPDX-License-Identifier: MIT
#include "navigationbutton.h"
#include "navigationbar_p.h"

#include <ZarvelBase/clicklight.h>
#include <ZarvelBase/paintinghelpers.h>
#include <clicklightanimation_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>

// NavigationButton

NavigationButton::NavigationButton(QWidget *parent)
    : QAbstractButton(parent), zvl_d_NavigationButton(new NavigationButtonPrivate)
{
    // Pointer moves have to arrive with no button held, and hover events have to be sent at all:
    // event() repaints on HoverMove, which keeps the light under the pointer.
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

NavigationButton::~NavigationButton() = default;

void NavigationButton::paintLight(QPainter *painter, bool paintBackground, const QRect &rect)
{
    // No light once the pointer has left; the repaint asked for in leaveEvent() then clears the
    // last one.
    if (!testAttribute(Qt::WA_UnderMouse))
        return;
    const QRect r = rect.isValid() ? rect : this->rect();
    if (paintBackground)
        zvl_paintLight(this, painter, r);
    zvl_paintLightFrame(this, painter, r);
}

void NavigationButton::paintFocus(QPainter *painter)
{
    if (hasKeyFocus())
        zvl_paint_keyboard_focus(painter, rect(), palette().brush(foregroundRole()).color());
}

// keyFocus alone is not enough: it survives a switch to another window, when the button itself has
// lost the focus.
bool NavigationButton::hasKeyFocus() const
{
    Q_D(const NavigationButton);
    return hasFocus() && d->keyFocus;
}

bool NavigationButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove)
        update();
    return QAbstractButton::event(event);
}

void NavigationButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void NavigationButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void NavigationButton::mousePressEvent(QMouseEvent *event)
{
    // The press may reach the host (pressed()), which may delete us.
    QPointer<NavigationButton> self(this);
    const bool left = event->button() == Qt::LeftButton;
    QAbstractButton::mousePressEvent(event);
    if (self && left)
        zvl_clickLight(this);
}

void NavigationButton::focusInEvent(QFocusEvent *event)
{
    Q_D(NavigationButton);
    QAbstractButton::focusInEvent(event);
    // Activating a window returns the focus with ActiveWindowFocusReason, which says nothing of
    // how it first came. keyFocus is left as it was, so a button reached by Tab shows its frame
    // again after a window switch, and one clicked with the mouse does not.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason)
        d->keyFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                      || reason == Qt::ShortcutFocusReason;
    update();
}

void NavigationButton::focusOutEvent(QFocusEvent *event)
{
    Q_D(NavigationButton);
    QAbstractButton::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason)
        d->keyFocus = false;
    update();
}

void NavigationButton::paintEvent(QPaintEvent *event)
{
    // QAbstractButton leaves paintEvent() pure virtual; this empty body lets the class be
    // instantiated, and subclasses such as NavigationMainMenuItem do the drawing.
    Q_UNUSED(event);
}

// NavigationItem

NavigationItem::NavigationItem(QWidget *parent, const QIcon &icon, const QString &text)
    : NavigationButton(parent), zvl_d_NavigationItem(new NavigationItemPrivate)
{
    setIcon(icon);
    setText(text);
    // No action is set yet, so isSeparator() is false and the item starts with StrongFocus;
    // setDefaultAction() works the policy out again.
    updateFocusPolicy();
}

NavigationItem::~NavigationItem() = default;

QAction *NavigationItem::defaultAction() const
{
    Q_D(const NavigationItem);
    return d->action;
}

void NavigationItem::setDefaultAction(QAction *action)
{
    Q_D(NavigationItem);
    d->action = action;
    actionChanged();
}

QString NavigationItem::actualText() const
{
    Q_D(const NavigationItem);
    if (!text().isEmpty())
        return text();
    return d->action != nullptr ? d->action->text() : QString();
}

QIcon NavigationItem::actualIcon() const
{
    Q_D(const NavigationItem);
    if (!icon().isNull())
        return icon();
    return d->action != nullptr ? d->action->icon() : QIcon();
}

bool NavigationItem::isSeparator() const
{
    Q_D(const NavigationItem);
    return d->action != nullptr && d->action->isSeparator();
}

// Hides the QAbstractButton function of the same name, which is not virtual: through a
// QAbstractButton pointer the button's own flag answers instead of the action's.
bool NavigationItem::isCheckable() const
{
    Q_D(const NavigationItem);
    return d->action != nullptr && d->action->isCheckable();
}

bool NavigationItem::isChecked() const
{
    Q_D(const NavigationItem);
    return d->action != nullptr && d->action->isChecked();
}

void NavigationItem::setSymbolIcon(SegoeMDL2Font::IconSymbol symbol)
{
    setIcon(SegoeMDL2Font::icon(symbol, QColor()));
}

QString NavigationItem::brief() const
{
    Q_D(const NavigationItem);
    return d->brief;
}

QString NavigationItem::description() const
{
    Q_D(const NavigationItem);
    return d->description;
}

void NavigationItem::setDescription(const QString &brief, const QString &description)
{
    Q_D(NavigationItem);
    d->brief = brief;
    d->description = description;
    updateToolTip();
}

void NavigationItem::actionChanged()
{
    updateToolTip();
    updateFocusPolicy();
}

void NavigationItem::acceptClick()
{
    Q_D(NavigationItem);
    if (d->action == nullptr)
        return;
    // toggle() flips the check state and emits toggled() but not triggered(), so a handler of a
    // checkable action has to listen to toggled().
    if (d->action->isCheckable())
        d->action->toggle();
    else
        d->action->activate(QAction::Trigger);
}

void NavigationItem::updateToolTip()
{
    Q_D(NavigationItem);
    // The brief, when set, takes the place of the text as title. Title and description together
    // give a bold title over a paragraph, either one alone is shown as it stands, and with both
    // empty the tool tip is cleared.
    const QString title = d->brief.isEmpty() ? actualText() : d->brief;
    if (title.isEmpty())
        setToolTip(d->description);
    else if (!d->description.isEmpty())
        setToolTip(QStringLiteral("<b>%1</b><p>%2</p>").arg(title, d->description));
    else
        setToolTip(title);
}

void NavigationItem::updateFocusPolicy()
{
    // Keyboard focus has to pass over separators; NavigationMenuItem::keyPressEvent() relies on
    // this and drops items with NoFocus.
    setFocusPolicy(isSeparator() ? Qt::NoFocus : Qt::StrongFocus);
}

void NavigationItem::nextCheckState()
{
    // Every click (mouse, Space, click()) ends here. The host's handler of
    // the action may delete this item; nothing follows the call.
    QAbstractButton::nextCheckState();
    acceptClick();
}

void NavigationItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class turns the release into a click, which runs acceptClick() and with it the
    // host's handler, so the item may be gone when the call returns.
    QPointer<NavigationItem> self(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (testAttribute(Qt::WA_UnderMouse))
        event->accept();
    update();
}

void NavigationItem::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
}

void NavigationItem::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
}

void NavigationItem::showEvent(QShowEvent *event)
{
    Q_UNUSED(event);
}
