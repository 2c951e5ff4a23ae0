// SPDX-License-Identifier: MIT
#include "ribbonsystembutton.h"
#include "ribbonsystembutton_p.h"
#include "ribbonsystemhost_p.h"
#include "ribbonsystemmenu.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

// The application button either stands alone or belongs to a ribbon bar, and its default action
// leads to a menu or a backstage view. With a bar it filters the application's events, so that an
// icon-only button also answers presses and hovering on the host's title strip; eventFilter passes
// those on to the button's own handling. The private object keeps the bar, the guarded backstage
// view and the connection that opens it. setBackstage needs a default action to exist already,
// while setSystemMenu makes one when there is none.
RibbonSystemButtonPrivate::RibbonSystemButtonPrivate(RibbonSystemButton *button)
    : m_button(button)
{ }

RibbonSystemButtonPrivate::~RibbonSystemButtonPrivate() = default;

bool RibbonSystemButtonPrivate::isIconOnlyInBar() const
{
    return m_ribbonBar != nullptr && m_button->toolButtonStyle() == Qt::ToolButtonIconOnly;
}

void RibbonSystemButtonPrivate::updateExtension()
{
    if (!isIconOnlyInBar())
        return;
    // The host is looked up anew each time, since it can no longer be found once the bar is being
    // destroyed; then the button alone repaints.
    RibbonSystemHost *host = RibbonSystemHost::of(m_ribbonBar);
    if (QWidget *strip = host != nullptr ? host->titleStrip() : nullptr)
        strip->update(QRect(QPoint(0, 0), m_button->size()));
    m_button->update();
}

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : QToolButton(parent)
    , zvl_d_RibbonSystemButton(new RibbonSystemButtonPrivate(this))
{ }

// The button becomes a child of the host's material widget. When no host is found for the bar, it
// starts without a parent.
RibbonSystemButton::RibbonSystemButton(RibbonBar *ribbonBar)
    : RibbonSystemButton(RibbonSystemHost::of(ribbonBar) != nullptr ? RibbonSystemHost::of(ribbonBar)->material() : nullptr)
{
    Q_D(RibbonSystemButton);
    d->m_ribbonBar = ribbonBar;
    // The title strip is another widget and gets its own mouse events. Filtering on the
    // application is how the button sees them.
    qApp->installEventFilter(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
    // Only the constructor taking a bar installed the filter, so only then is it removed.
    Q_D(RibbonSystemButton);
    if (d->m_ribbonBar != nullptr)
        qApp->removeEventFilter(this);
}

RibbonBar *RibbonSystemButton::ribbonBar() const
{
    Q_D(const RibbonSystemButton);
    return d->m_ribbonBar;
}

void RibbonSystemButton::setSystemMenu(RibbonSystemMenu *menu)
{
    QAction *action = defaultAction();
    if (!action) {
        action = new QAction(this);
        setDefaultAction(action);
    }
    // Setting the menu already in place must stop here, or it would be deleted below while the
    // action still uses it.
    QMenu *old = action->menu<QMenu *>();
    if (old == menu)
        return;
    // The action takes the new menu before the old one is deleted, so it does not point at a dead
    // menu in between. A null menu just removes the old one.
    action->setMenu(menu);
    delete old;
}

RibbonSystemMenu *RibbonSystemButton::systemMenu() const
{
    QAction *action = defaultAction();
    return action ? qobject_cast<RibbonSystemMenu *>(action->menu<QMenu *>()) : nullptr;
}

void RibbonSystemButton::setBackstage(RibbonBackstageView *backstage)
{
    Q_D(RibbonSystemButton);
    QAction *action = defaultAction();
    // A null view is ignored, so this call cannot detach a view set before.
    if (backstage == nullptr || action == nullptr)
        return;
    // The former connection goes first; otherwise one trigger would open both the old and the new
    // view.
    disconnect(d->m_backstageConnection);
    d->m_backstage = nullptr;
    if (QMenu *menu = action->menu<QMenu *>()) {
        action->setMenu(static_cast<QMenu *>(nullptr));
        delete menu;
    }
    d->m_backstage = backstage;
    // The view as context: its deletion ends the connection.
    d->m_backstageConnection = connect(action, &QAction::triggered, backstage,
                                       &RibbonBackstageView::open);
}

RibbonBackstageView *RibbonSystemButton::backstage() const
{
    Q_D(const RibbonSystemButton);
    return d->m_backstage;
}

QWidget *RibbonSystemButton::backstageWidget() const
{
    Q_D(const RibbonSystemButton);
    return d->m_backstage;
}

void RibbonSystemButton::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    // The colour lives in the palette's Button role, set for all colour groups; backgroundColor
    // reads the same role back for the current group.
    pal.setBrush(QPalette::All, QPalette::Button, QBrush(color));
    setPalette(pal);
    update();
}

QColor RibbonSystemButton::backgroundColor() const
{
    return palette().color(palette().currentColorGroup(), QPalette::Button);
}

void RibbonSystemButton::initButtonStyleOption(RibbonSystemButtonStyleOption *option) const
{
    initStyleOption(option);
}

QSize RibbonSystemButton::sizeHint() const
{
    Q_D(const RibbonSystemButton);
    if (d->m_ribbonBar == nullptr)
        return QToolButton::sizeHint();
    ensurePolished();
    RibbonSystemButtonStyleOption option;
    initButtonStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // A text 50 wide with an icon 16 wide gives 50 + 16 + 4 = 70. The style then turns this
    // content size into the button's size.
    int width = metrics.size(Qt::TextShowMnemonic, option.text).width();
    if (!option.icon.isNull())
        width += option.iconSize.width() + 4;
    // An invalid icon size has a height of -1; it counts as 0 here.
    const int height = qMax(qMax(option.iconSize.height(), 0), metrics.height());
    return style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_RibbonSystemButton), &option,
                                     QSize(width, height), this);
}

void RibbonSystemButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemButtonStyleOption option;
    initButtonStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &painter, this);
}

void RibbonSystemButton::mousePressEvent(QMouseEvent *event)
{
    Q_D(RibbonSystemButton);
    // With the view open, a press only closes it. The press is not handed to QToolButton, so no
    // click follows that would open the view again.
    if (d->m_backstage != nullptr && d->m_backstage->isVisible()) {
        d->m_backstage->close();
        return;
    }
    // Repainted before and after the base handler, since that one may return only when the menu
    // has closed.
    d->updateExtension();
    // The menu runs its own loop here: a host may delete the button meanwhile.
    const QPointer<RibbonSystemButton> guard(this);
    QToolButton::mousePressEvent(event);
    if (guard.isNull())
        return;
    d->updateExtension();
}

bool RibbonSystemButton::event(QEvent *event)
{
    Q_D(RibbonSystemButton);
    // The mnemonic opens the menu as a press would: no click to wait for.
    if (event->type() == QEvent::Shortcut && isEnabled() && isVisible()) {
        // Only a menu that hangs on the default action alone is opened here. With a backstage view
        // or a menu of the button's own, the shortcut goes on to QToolButton.
        if (d->m_backstage == nullptr && menu() == nullptr && defaultAction() != nullptr
            && defaultAction()->menu<QMenu *>() != nullptr) {
            showMenu();
            return true;
        }
    }
    const bool result = QToolButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: d->updateExtension(); break;
    default: break;
    }
    return result;
}

bool RibbonSystemButton::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(RibbonSystemButton);
    // This runs for every event of the application, so anything not meant for the strip of an
    // icon-only button leaves early.
    RibbonSystemHost *host = d->isIconOnlyInBar() ? RibbonSystemHost::of(d->m_ribbonBar) : nullptr;
    if (host == nullptr || watched != host->titleStrip())
        return QToolButton::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::HoverEnter && type != QEvent::HoverLeave
        && type != QEvent::HoverMove)
        return QToolButton::eventFilter(watched, event);
    QWidget *top = window();
    // The button's area and the cursor are both compared in window coordinates, because the
    // event's own position is relative to the strip.
    const QPoint cursor = top->mapFromGlobal(QCursor::pos());
    const QRect area(parentWidget() ? parentWidget()->mapTo(top, geometry().topLeft()) : geometry().topLeft(),
                     size());
    const bool inside = area.contains(cursor);
    if (type == QEvent::MouseButtonPress) {
        if (inside) {
            const auto *press = static_cast<QMouseEvent *>(event);
            // A point the button counts as its own, whatever its place.
            const QPointF corner = QPointF(rect().bottomRight());
            QMouseEvent forwarded(QEvent::MouseButtonPress, corner, mapToGlobal(corner), press->button(),
                                  press->buttons(), press->modifiers(), QPointingDevice::primaryPointingDevice());
            // QToolButton::event still reaches the overridden mousePressEvent, so a press on the
            // strip also closes an open backstage view.
            QToolButton::event(&forwarded);
        }
    } else {
        if (inside) {
            // The strip gets the hovering, not the button, so the attribute from which style
            // options derive the mouse-over state is kept by hand.
            setAttribute(Qt::WA_UnderMouse, true);
        } else {
            QEvent leave(QEvent::HoverLeave);
            QToolButton::event(&leave);
            setAttribute(Qt::WA_UnderMouse, false);
        }
        d->updateExtension();
    }
    return QToolButton::eventFilter(watched, event);
}
