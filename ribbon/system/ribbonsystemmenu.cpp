// SPDX-License-Identifier: MIT
#include "ribbonsystemmenu.h"
#include "ribbonsystemmenu_p.h"
#include "ribbonpagesystempopup.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonpagesystemrecentfilelist_p.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemhost_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// Property set on an action by addPageSystemPopup; mouseReleaseEvent reads it to tell split items
// from ordinary ones.
const char *const kSplitAction = "SplitActionPopup_";
// The part of a split item that opens its popup, from the trailing end.
constexpr int kSplitPopupWidth = 20;
// The room between two bottom buttons.
constexpr int kBottomButtonSpacing = 6;

int frameTop(const RibbonSystemMenu *menu)
{
    return RibbonSystemMenuPrivate::get(menu)->frameMargins().top();
}

// Copies out the entries that still exist, in their order. Destroyed ones stay in the source list
// as null pointers and are skipped at each call.
template <typename T>
QList<T *> alive(const QList<QPointer<T>> &list)
{
    QList<T *> result;
    for (const QPointer<T> &item : list) {
        if (!item.isNull())
            result.append(item.data());
    }
    return result;
}
} // namespace

// ---------------------------------------------------------------------------
// RibbonSystemMenuPrivate

RibbonSystemMenuPrivate::RibbonSystemMenuPrivate() = default;

RibbonSystemMenuPrivate::~RibbonSystemMenuPrivate() = default;

int RibbonSystemMenuPrivate::ribbonBarItemHeight() const
{
    // Asked while the base menu is being made too: no cast to the menu.
    const RibbonSystemHost *host = menu != nullptr ? RibbonSystemHost::of(menu->parentWidget()) : nullptr;
    // Without a host the height is 0, which leaves only the fixed part of the top margin.
    return host != nullptr ? host->rowItemHeight() : 0;
}

void RibbonSystemMenuPrivate::updateMargins()
{
    const auto scaled = [this](int value) { return zvl_DPIScaled(value, menu); };
    // The top strip is left free for the copy of the system button.
    const QMargins own(scaled(1), ribbonBarItemHeight() + 2, scaled(1), scaled(29));
    setFrameMargins(own + styleFrameMargins());
}

QList<RibbonSystemMenuButton *> RibbonSystemMenuPrivate::bottomButtons() const
{
    return alive(m_bottomButtons);
}

QList<RibbonPageSystemPopup *> RibbonSystemMenuPrivate::pagePopups() const
{
    return alive(m_pagePopups);
}

// Page popups and the preview widget share one area beside the commands, so the widest of them
// decides.
int RibbonSystemMenuPrivate::pageAreaWidth() const
{
    int width = 0;
    for (RibbonPageSystemPopup *popup : pagePopups())
        width = qMax(width, popup->sizeHint().width());
    if (previewWidget != nullptr)
        width = qMax(width, previewWidget->sizeHint().width());
    return width;
}

QRect RibbonSystemMenuPrivate::pageAreaRect() const
{
    const QRect items = bar->geometry();
    const QRect inner = menu->rect().marginsRemoved(margins);
    // The item view is already mirrored: the page area stands on its far side.
    if (menu->layoutDirection() == Qt::RightToLeft)
        return QRect(inner.left(), items.top(), items.left() - inner.left(), items.height());
    // QRect's right() is the last column inside. With items ending at 150 and the inner area at
    // 400, the page area starts at 151 and is 250 wide, so it ends at 400 too.
    return QRect(items.right() + 1, items.top(), inner.right() - items.right(), items.height());
}

// ---------------------------------------------------------------------------
// RibbonSystemMenu

RibbonSystemMenu::RibbonSystemMenu(RibbonBar *ribbonBar)
    : PopupMenu(*new RibbonSystemMenuPrivate,
                RibbonSystemHost::of(ribbonBar) != nullptr ? RibbonSystemHost::of(ribbonBar)->barWidget() : nullptr)
{
    // Made in the base's construction, before the bar was known as parent
    // of a system menu.
    RibbonSystemMenuPrivate::get(this)->updateMargins();
}

RibbonSystemMenu::~RibbonSystemMenu() = default;

RibbonBar *RibbonSystemMenu::ribbonBar() const
{
    // The bar is not stored: it is found through the parent widget, and is null once the host is
    // gone.
    const RibbonSystemHost *host = RibbonSystemHost::of(parentWidget());
    return host != nullptr ? host->bar() : nullptr;
}

RibbonPageSystemRecentFileList *RibbonSystemMenu::addPageRecentFile(const QString &caption)
{
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    // There is one list per menu. A second call returns the existing one and ignores its caption.
    if (!d->m_recentFileList.isNull())
        return d->m_recentFileList;
    auto *list = new RibbonPageSystemRecentFileList(caption);
    d->m_recentFileList = list;
    setPreviewWidget(list);
    return list;
}

RibbonPageSystemPopup *RibbonSystemMenu::addPageSystemPopup(const QString &caption, QAction *defaultAction,
                                                             bool splitAction)
{
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    auto *popup = new RibbonPageSystemPopup(caption, this);
    // Without a default action the popup is tied to no item and splitAction has no effect, but it
    // still counts in the menu's size.
    if (defaultAction != nullptr) {
        popup->setDefaultAction(defaultAction);
        if (splitAction)
            defaultAction->setProperty(kSplitAction, true);
        defaultAction->setMenu(popup);
    }
    d->m_pagePopups.append(popup);
    return popup;
}

void RibbonSystemMenu::addPopupBarAction(QAction *action, Qt::ToolButtonStyle style)
{
    // Text under the icon is not taken for bottom buttons: such a call adds nothing, as does a
    // null action.
    if (action == nullptr || style == Qt::ToolButtonTextUnderIcon)
        return;
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    auto *button = new RibbonSystemMenuButton(this);
    button->setAutoRaise(true);
    button->setToolButtonStyle(style);
    // The order matters: updateLayout puts the first button added nearest the trailing edge.
    d->m_bottomButtons.append(button);
    button->setText(action->text());
    button->setDefaultAction(action);
    // A command of the menu: the menu closes once it has run.
    connect(button, &QToolButton::triggered, this, [this]() { close(); });
    // A menu already on screen has to be laid out again, or the new button would have no place in
    // it.
    if (isVisible())
        updateLayout();
}

QAction *RibbonSystemMenu::addPopupBarAction(const QString &text)
{
    // The action belongs to its button: made first without, then handed over.
    auto *action = new QAction(text, this);
    addPopupBarAction(action, Qt::ToolButtonTextOnly);
    // This relies on the call above having appended a button, which it does for a text-only style.
    // With the button as parent, the action is deleted along with it.
    action->setParent(RibbonSystemMenuPrivate::get(this)->m_bottomButtons.constLast());
    return action;
}

void RibbonSystemMenu::initFrameMenuStyleOption(RibbonSystemMenuStyleOption *option) const
{
    const RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    option->initFrom(this);
    option->hasPreview = !d->pagePopups().isEmpty() || d->previewWidget != nullptr;
    option->itemsWidth = d->bar->width();
    // The base class's hint is asked on purpose: the override may be taller to make room for the
    // pages.
    option->menuHeight = PopupMenu::sizeHint().height();
    option->margins = d->frameMargins();
}

void RibbonSystemMenu::setVisible(bool visible)
{
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    const RibbonSystemHost *host = RibbonSystemHost::of(parentWidget());
    if (visible && host != nullptr) {
        QWidget *bar = host->barWidget();
        // The margins depend on the host's row height, so they are refreshed before the size and
        // the position are worked out from them.
        d->updateMargins();
        QWidget *tabBar = host->tabRow();
        const QMargins sfm = d->styleFrameMargins();
        // A bar without a tab row is used as the anchor itself.
        QPoint pos = (tabBar != nullptr ? tabBar : static_cast<QWidget *>(bar))->mapToGlobal(QPoint(0, 0));
        // Right to left the menu hangs from the tab bar's right corner.
        const int height = sizeHint().height();
        if (layoutDirection() == Qt::RightToLeft) {
            const int right = pos.x() + (tabBar != nullptr ? tabBar->width() : bar->width());
            // With the tab row ending at 900, a right frame of 4 and a menu 300 wide, x becomes
            // 604. The menu ends at 904, so only its frame overhangs the row.
            pos.setX(right + sfm.right() - sizeHint().width());
        } else {
            // The menu shifts out by its frame, so that its content and not its border lines up
            // with the tab row.
            pos.setX(pos.x() - sfm.left());
        }
        pos.setY(pos.y() - sfm.top());
        const QRect available = zvl_availableGeometry(bar);
        if (pos.y() + height > available.bottom() + 1 && bar->parentWidget() != nullptr) {
            if (pos.y() - available.top() >= height) {
                const QWidget *window = bar->window();
                // Above the window, clear of its title bar: with the client area at 630, the frame
                // at 600 and a height of 300, y is 630 - 300 - 30 = 300, and the menu ends where
                // the frame begins.
                pos.setY(window->geometry().y() - height - qAbs(window->frameGeometry().y() - window->geometry().y()));
            } else {
                // Too tall for either side, the menu starts at the top of the available area and
                // may cover the bar.
                pos.setY(available.top());
            }
        }
        move(pos);
    }
    // Opened again, no file stays chosen from before.
    if (!visible && !d->m_recentFileList.isNull())
        RibbonPageSystemRecentFileListPrivate::get(d->m_recentFileList)->setCurrentAction(nullptr);
    // Runs last, so the menu is already in place when it appears.
    PopupMenu::setVisible(visible);
}

QSize RibbonSystemMenu::sizeHint() const
{
    const RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    QSize size = PopupMenu::sizeHint();
    const int preview = d->previewWidget != nullptr ? d->previewWidget->sizeHint().width() : 0;
    int widestPopup = 0;
    for (RibbonPageSystemPopup *popup : d->pagePopups())
        widestPopup = qMax(widestPopup, popup->sizeHint().width());
    // Only the excess is added, as the base hint is taken to include the preview's width: a popup
    // of 260 beside a preview of 200 adds 60.
    if (widestPopup > preview)
        size.rwidth() += widestPopup - preview;
    // The recent files and the page popups may need more height than the
    // commands beside them; a page popup is as tall as the command column.
    const QMargins &fm = d->frameMargins();
    int pageHeight = 0;
    // The preview may be some other widget; only a recent file list is asked for the height of its
    // items.
    if (auto *list = qobject_cast<RibbonPageSystemRecentFileList *>(d->previewWidget.data()))
        pageHeight = RibbonPageSystemRecentFileListPrivate::get(list)->itemsBottom();
    for (RibbonPageSystemPopup *popup : d->pagePopups()) {
        const QMargins sfm = PopupMenuPrivate::get(popup)->styleFrameMargins();
        // The popup's own frame is left out: a hint of 320 with 4 above and 4 below asks for 312.
        pageHeight = qMax(pageHeight, popup->sizeHint().height() - sfm.top() - sfm.bottom());
    }
    size.setHeight(qMax(size.height(), fm.top() + pageHeight + fm.bottom()));
    return size;
}

void RibbonSystemMenu::updateLayout()
{
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    const QMargins &fm = d->frameMargins();
    const QRect all = rect();
    const Qt::LayoutDirection dir = layoutDirection();

    // Laid out left to right, each rectangle then mirrored in the menu.
    const int itemsWidth = d->bar->sizeHint().width();
    // This is the last row inside the area. In a menu 400 high with a bottom margin of 29 it is
    // 370, and the bottom buttons begin at 373.
    const int itemsBottom = height() - fm.bottom() - 1;
    const QRect items = QStyle::visualRect(
        dir, all, QRect(QPoint(fm.left(), fm.top()), QPoint(fm.left() + itemsWidth - 1, itemsBottom)));
    if (d->bar->geometry() == items)
        d->bar->updateLayout(); // no resize to do it
    else
        d->bar->setGeometry(items);

    // The edge where the next button ends, moving inward. From 299, a button 80 wide starts at 219
    // and the edge becomes 213, which leaves 6 free columns between it and the next.
    int right = width() - fm.right();
    for (RibbonSystemMenuButton *button : d->bottomButtons()) {
        const QSize hint = button->sizeHint();
        button->setGeometry(QStyle::visualRect(dir, all, QRect(right - hint.width(), height() - fm.bottom() + 2,
                                                               hint.width(), hint.height())));
        right -= hint.width() + kBottomButtonSpacing;
    }

    if (QWidget *preview = d->previewWidget) {
        // The preview gets the width of the whole page area, which may be more than its own hint
        // when a page popup is wider.
        const int pageWidth = d->pageAreaWidth();
        preview->setGeometry(QStyle::visualRect(
            dir, all, QRect(fm.left() + itemsWidth, fm.top(), pageWidth, itemsBottom - fm.top() + 1)));
    }
}

void RibbonSystemMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), option, painter, this);
}

void RibbonSystemMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemMenuStyleOption option;
    initFrameMenuStyleOption(&option);
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSystemMenu), &option, &painter, this);

    const RibbonSystemHost *host = RibbonSystemHost::of(parentWidget());
    RibbonSystemButton *button = host != nullptr ? host->systemButton() : nullptr;
    if (button == nullptr || !button->isVisible())
        return;
    // A menu moved away from the button (no room below it) draws no copy.
    const QPoint buttonTop = button->mapToGlobal(QPoint(0, 0));
    const QPoint inMenu = mapFromGlobal(buttonTop);
    // The copy is drawn only when the button's top falls within the strip that updateMargins keeps
    // free; lower down it would cover the commands.
    if (inMenu.y() < 0 || inMenu.y() >= frameTop(this))
        return;
    RibbonSystemButtonStyleOption buttonOption;
    button->initButtonStyleOption(&buttonOption);
    // The option describes the button in its own coordinates. Moved to the mapped point, the copy
    // lies exactly over the real button.
    buttonOption.rect.moveTopLeft(inMenu);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &buttonOption, &painter,
                                button);
}

void RibbonSystemMenu::mousePressEvent(QMouseEvent *event)
{
    const RibbonSystemHost *host = RibbonSystemHost::of(parentWidget());
    RibbonSystemButton *button = host != nullptr ? host->systemButton() : nullptr;
    if (button != nullptr && button->width() >= 1 && button->height() >= 1) {
        // Menu and button are separate widgets that overlap on screen, so the press is compared in
        // global coordinates.
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (global.contains(event->globalPosition().toPoint())) {
            // A press on the button closes the menu, as one outside would.
            QMouseEvent outside(event->type(), QPointF(-1, -1), event->globalPosition(), event->button(),
                                event->buttons(), event->modifiers(), QPointingDevice::primaryPointingDevice());
            QMenu::mousePressEvent(&outside);
            return;
        }
    }
    QMenu::mousePressEvent(event);
}

void RibbonSystemMenu::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    QAction *action = actionAt(pos);
    // Ordinary items are left to QMenu. It does not trigger an item that has a submenu, so the
    // command of a split item has to be run here.
    if (action == nullptr || !action->property(kSplitAction).toBool()) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    const QRect rect = actionGeometry(action);
    // In an item covering columns 0 to 199, the command part is 0 to 179, or 20 to 199 from right
    // to left.
    const QRect main = layoutDirection() == Qt::RightToLeft ? rect.adjusted(kSplitPopupWidth, 0, 0, 0)
                                                             : rect.adjusted(0, 0, -kSplitPopupWidth, 0);
    // The trailing part opens the popup by hovering.
    if (!main.contains(pos))
        return;
    // A disabled command swallows the release and the menu stays open.
    if (!action->isEnabled())
        return;
    // A command: the menu closes before it runs, as for any other item.
    const QPointer<QAction> guard(action);
    close();
    // The host may delete the action while the menu closes, so it is checked again before it runs.
    if (!guard.isNull())
        guard->activate(QAction::Trigger);
}

void RibbonSystemMenu::keyPressEvent(QKeyEvent *event)
{
    RibbonSystemMenuPrivate *d = RibbonSystemMenuPrivate::get(this);
    // Keys no command of the menu takes as its mnemonic (the file numbers)
    // go to the recent file list.
    RibbonPageSystemRecentFileList *list = d->m_recentFileList;
    const QString text = event->text();
    // Alt, Shift and the keypad make no difference to a file number; with any other modifier, such
    // as Ctrl, the key goes to the base menu.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    if (list != nullptr && list->isVisible() && mods == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()
        && !text.at(0).isSpace()) {
        // Qt's key codes for Latin letters equal their upper-case characters, so a typed "o" can
        // be compared with the mnemonic of "&Open". key() leaves out the Alt that belongs to the
        // mnemonic.
        const int key = text.at(0).toUpper().unicode();
        bool taken = false;
        const QList<QAction *> all = actions();
        for (QAction *action : all) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            // Hidden actions and separators reserve no key.
            if (action->isVisible() && !action->isSeparator() && !mnemonic.isEmpty() && mnemonic[0].key() == key)
                taken = true;
        }
        if (!taken) {
            const QPointer<RibbonSystemMenu> guard(this);
            const bool accepted = RibbonPageSystemRecentFileListPrivate::get(list)->takeKey(event);
            // The menu may be destroyed while the list handles the key, and must then not be
            // touched. A key the list does not accept goes on to the base menu.
            if (guard.isNull() || accepted)
                return;
        }
    }
    PopupMenu::keyPressEvent(event);
}

void RibbonSystemMenu::changeEvent(QEvent *event)
{
    PopupMenu::changeEvent(event);
}

// ---------------------------------------------------------------------------
// RibbonSystemMenuButton

RibbonSystemMenuButton::RibbonSystemMenuButton(QWidget *parent)
    : QToolButton(parent)
{ }

void RibbonSystemMenuButton::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QToolButton starts its own, since a widget
        // takes only one active painter at a time. The background has to come first, as the base
        // draws over it.
        QPainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Asking for a huge size yields the largest one the icon offers, instead of the button's
        // icon size.
        option.iconSize = option.icon.actualSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonPopupBarButton), &option, &painter,
                               this);
    }
    QToolButton::paintEvent(event);
}

bool RibbonSystemMenuButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        event->ignore();
    return QToolButton::event(event);
}
