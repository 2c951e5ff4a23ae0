// SPDX-License-Identifier: MIT
#include "navigationmenu.h"
#include "navigationbar.h"
#include "navigationglobal.h"
#include "navigationpane_p.h"

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// NavigationMenu

class NavigationMenuPrivate
{
public:
    // The host may delete a bar it handed over.
    QPointer<ScrollWidgetBar> itemBar;
    // Read by NavigationMenuItem::acceptClick(): true hides the panel once an item's action has
    // run.
    bool autoClose = false;
};

NavigationMenu::NavigationMenu(NavigationBar *bar)
    : NavigationPane(bar), zvl_d_NavigationMenu(new NavigationMenuPrivate)
{
    // An explicit hide keeps Qt from showing the menu along with its parent.
    setVisible(false);
}

NavigationMenu::~NavigationMenu()
{
    Q_D(NavigationMenu);
    // The items go with the bar before the pane's own parts.
    delete d->itemBar.data();
    d->itemBar = nullptr;
}

ScrollWidgetBar *NavigationMenu::itemBar() const
{
    Q_D(const NavigationMenu);
    return d->itemBar;
}

// The menu takes the bar over: the destructor deletes it if it still exists. updateLayout() is
// virtual, so on a NavigationMainMenu this also runs the placing of the sub-menu, which does
// nothing while none is current.
void NavigationMenu::setItemBar(ScrollWidgetBar *bar)
{
    Q_D(NavigationMenu);
    d->itemBar = bar;
    updateLayout();
}

void NavigationMenu::addItem(NavigationMenuItem *item)
{
    Q_D(NavigationMenu);
    if (d->itemBar == nullptr || item == nullptr)
        return;
    d->itemBar->addWidget(item);
    // NavigationMenu has private data of its own, so the pane's has to be reached through
    // NavigationPane::d_func().
    NavigationPane::d_func()->followSizeHint(this);
}

void NavigationMenu::removeItem(NavigationMenuItem *item)
{
    Q_D(NavigationMenu);
    if (d->itemBar == nullptr || item == nullptr)
        return;
    d->itemBar->removeWidget(item);
    NavigationPane::d_func()->followSizeHint(this);
}

// Walks the bar from its first widget and returns the first match, so an item is found only once
// it is in the bar and has its default action set. Widgets of other types are passed over.
NavigationMenuItem *NavigationMenu::itemByAction(QAction *action) const
{
    Q_D(const NavigationMenu);
    if (d->itemBar == nullptr || action == nullptr)
        return nullptr;
    for (int i = 0, count = d->itemBar->getWidgetCount(); i < count; ++i) {
        auto *item = qobject_cast<NavigationMenuItem *>(d->itemBar->getWidget(i));
        if (item != nullptr && item->defaultAction() == action)
            return item;
    }
    return nullptr;
}

void NavigationMenu::beginUpdate()
{
    Q_D(NavigationMenu);
    if (d->itemBar != nullptr)
        d->itemBar->beginUpdate();
}

void NavigationMenu::endUpdate()
{
    Q_D(NavigationMenu);
    if (d->itemBar != nullptr)
        d->itemBar->endUpdate();
}

bool NavigationMenu::autoClose() const
{
    Q_D(const NavigationMenu);
    return d->autoClose;
}

void NavigationMenu::setAutoClose(bool autoClose)
{
    Q_D(NavigationMenu);
    d->autoClose = autoClose;
}

Qt::Orientation NavigationMenu::orientation() const
{
    Q_D(const NavigationMenu);
    return d->itemBar != nullptr ? d->itemBar->orientation() : Qt::Horizontal;
}

void NavigationMenu::setOrientation(Qt::Orientation orientation)
{
    Q_D(NavigationMenu);
    // Without a bar there is nowhere to keep the orientation: the request is dropped, and
    // orientation() goes on answering Horizontal.
    if (d->itemBar == nullptr)
        return;
    const bool vertical = orientation == Qt::Vertical;
    d->itemBar->beginUpdate();
    d->itemBar->setOrientation(orientation);
    // A vertical bar gets the full indent and 20 pixels at left and right, a horizontal one half
    // the indent and 20 pixels above and below; QMargins takes left, top, right, bottom.
    d->itemBar->setItemIndent(vertical ? ZvlNavigationMenuItemIndent : ZvlNavigationMenuItemIndent / 2);
    d->itemBar->setMargins(vertical ? QMargins(20, 0, 20, 0) : QMargins(0, 20, 0, 20));
    d->itemBar->endUpdate();
}

void NavigationMenu::updateLayout()
{
    Q_D(NavigationMenu);
    if (d->itemBar == nullptr)
        return;
    // The strip for the pane's shadow is cut from one side, chosen by the bar's area: a left area
    // loses it at the right, a right area at the left. With height 100 and thickness 5 in the
    // default case, the bottom goes from 99 to 94 and the item bar is 95 high.
    const int s = NavigationPane::d_func()->shadowThickness;
    QRect r(0, 0, width(), height());
    switch (zvl_get_bar_window_area(parentWidget())) {
    case Zarvel::RightArea:
        r.setLeft(r.left() + s);
        break;
    case Zarvel::BottomArea:
        r.setTop(r.top() + s);
        break;
    case Zarvel::LeftArea:
        r.setRight(r.right() - s);
        break;
    default:
        r.setBottom(r.bottom() - s);
        break;
    }
    d->itemBar->setGeometry(r);
}

void NavigationMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(&painter, zvl_get_bar_window_area(parentWidget()));
}

void NavigationMenu::moveEvent(QMoveEvent *event)
{
    NavigationPane::moveEvent(event);
    // The item bar's rectangle is relative to the menu, so a move alone does not change it, but
    // NavigationMainMenu::updateLayout() also places the open sub-menu, which must follow.
    updateLayout();
}

void NavigationMenu::resizeEvent(QResizeEvent *event)
{
    NavigationPane::resizeEvent(event);
    updateGeometry();
    updateLayout();
}

void NavigationMenu::actionEvent(QActionEvent *event)
{
    Q_D(NavigationMenu);
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        NavigationMenuItem *item = itemByAction(action);
        if (item == nullptr) {
            // A subclass's createItem is the host's code and may delete
            // the menu or the action.
            QPointer<NavigationMenu> self(this);
            QPointer<QAction> actionAlive(action);
            QPointer<NavigationMenuItem> made = createItem(action->icon(), action->text());
            if (self.isNull() || actionAlive.isNull()) {
                // With the menu gone no member may be touched, d included. The item just made has
                // no place left and is deleted, unless it went with the menu, in which case the
                // guarded pointer is null.
                delete made.data();
                return;
            }
            item = made;
        }
        if (item == nullptr)
            return;
        // Without an item bar the item could be neither shown nor found
        // again, and would stay behind as a window of its own.
        if (d->itemBar.isNull()) {
            delete item;
            return;
        }
        // Set before the item joins the bar, since later ActionChanged and ActionRemoved events
        // find the item through its default action.
        item->setDefaultAction(action);
        bool inBar = false;
        for (int i = 0, count = d->itemBar != nullptr ? d->itemBar->getWidgetCount() : 0; i < count && !inBar; ++i)
            inBar = d->itemBar->getWidget(i) == item;
        if (!inBar)
            addItem(item);
        break;
    }
    case QEvent::ActionRemoved:
        if (NavigationMenuItem *item = itemByAction(action)) {
            removeItem(item);
            item->hide();
            // The action may be removed from inside the item's own click.
            item->deleteLater();
        }
        break;
    case QEvent::ActionChanged:
        if (NavigationMenuItem *item = itemByAction(action))
            item->actionChanged();
        break;
    default:
        break;
    }
}

void NavigationMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // NavigationMenuItem::keyPressEvent() hands Escape to its base, and a button that is not
        // held down ignores it, so it arrives here. Returning with the event still accepted keeps
        // it from travelling on to the parent.
        hidePanel();
        return;
    }
    NavigationPane::keyPressEvent(event);
}

void NavigationMenu::startShowAnimation()
{
    QPropertyAnimation *animation = NavigationPane::d_func()->moveAnimation;
    // The current geometry is taken as the end of the movement, so the menu must be placed before
    // this is called. The start is the same rectangle squeezed flat against one edge: for QRect(0,
    // 40, 800, 120) the default case gives top 40 and bottom 39, the bottom area top 160 and
    // bottom 159, both of height 0.
    const QRect g = geometry();
    QRect start;
    switch (zvl_get_bar_window_area(parentWidget())) {
    case Zarvel::RightArea:
        start = QRect(QPoint(g.right() + 1, g.top()), g.bottomRight());
        break;
    case Zarvel::BottomArea:
        start = QRect(QPoint(g.left(), g.bottom() + 1), g.bottomRight());
        break;
    case Zarvel::LeftArea:
        start = QRect(g.topLeft(), QPoint(g.left() - 1, g.bottom()));
        break;
    default:
        start = QRect(g.topLeft(), QPoint(g.right(), g.top() - 1));
        break;
    }
    animation->stop();
    animation->setDuration(150);
    animation->setStartValue(start);
    animation->setEndValue(g);
    animation->start();
}

void NavigationMenu::startHideAnimation()
{
    NavigationPanePrivate *pd = NavigationPane::d_func();
    if (pd->opacityWidget == nullptr)
        return;
    // A menu closed while still growing fades from its settled size.
    if (pd->moveAnimation->state() != QAbstractAnimation::Stopped) {
        const QRect end = pd->moveAnimation->endValue().toRect();
        pd->moveAnimation->stop();
        setGeometry(end);
    }
    pd->fadeOutSnapshot(this);
}

// NavigationMenuItem

class NavigationMenuItemPrivate
{
public:
    QPointer<NavigationMenu> menu;
    QColor color;
};

NavigationMenuItem::NavigationMenuItem(NavigationMenu *parentMenu, const QIcon &icon, const QString &text,
                                       const QColor &color)
    : NavigationItem(nullptr, icon, text), zvl_d_NavigationMenuItem(new NavigationMenuItemPrivate)
{
    Q_D(NavigationMenuItem);
    d->menu = parentMenu;
    d->color = color;
    if (parentMenu != nullptr && parentMenu->itemBar() != nullptr)
        setParent(parentMenu->itemBar());
    setAttribute(Qt::WA_MouseTracking);
}

NavigationMenuItem::~NavigationMenuItem() = default;

NavigationMenu *NavigationMenuItem::ownerMenu() const
{
    Q_D(const NavigationMenuItem);
    return d->menu;
}

QColor NavigationMenuItem::color() const
{
    Q_D(const NavigationMenuItem);
    if (d->color == WindowsColor(WindowsColor::DefaultColor))
        return palette().brush(backgroundRole()).color();
    return d->color;
}

void NavigationMenuItem::setColor(const QColor &color)
{
    Q_D(NavigationMenuItem);
    d->color = color;
}

void NavigationMenuItem::actionChanged()
{
    NavigationItem::actionChanged();
}

void NavigationMenuItem::acceptClick()
{
    Q_D(NavigationMenuItem);
    // A copy on the stack: d goes with the item, so after the handler has run only this local may
    // be read.
    QPointer<NavigationMenu> menu = d->menu;
    NavigationItem::acceptClick();
    // The action's handler may have deleted the item, the menu, or both.
    if (menu != nullptr && menu->autoClose())
        menu->hidePanel();
}

void NavigationMenuItem::mousePressEvent(QMouseEvent *event)
{
    NavigationItem::mousePressEvent(event);
}

void NavigationMenuItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's default treats a double click as another press, which would run the item a second
    // time at the release. Taking the event without pressing makes a quick double click run the
    // action once.
    event->accept();
}

void NavigationMenuItem::keyPressEvent(QKeyEvent *event)
{
    Q_D(NavigationMenuItem);
    const bool mirrored = isRightToLeft();
    // Steps of 1 and -1 move by one item in reading order; 2 and -2 are marks for the last and the
    // first item, not distances.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Left:
        step = mirrored ? 1 : -1;
        break;
    case Qt::Key_Right:
        step = mirrored ? -1 : 1;
        break;
    case Qt::Key_Home:
        step = -2;
        break;
    case Qt::Key_End:
        step = 2;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a menu's entries: Return runs the item (Space does, as a button).
        event->accept();
        click();
        return;
    default:
        NavigationItem::keyPressEvent(event);
        return;
    }
    event->accept();
    NavigationMenu *menu = d->menu;
    if (menu == nullptr)
        return;
    // The items in the order the eye reads them: along the row, or down
    // the columns, mirrored right to left.
    QList<NavigationMenuItem *> items;
    // findChildren() searches the whole tree below the menu, so items nested there that belong to
    // another menu are dropped by their owner.
    const auto candidates = menu->findChildren<NavigationMenuItem *>();
    for (NavigationMenuItem *item : candidates) {
        if (item->ownerMenu() == menu && item->isVisibleTo(menu) && item->focusPolicy() != Qt::NoFocus)
            items.append(item);
    }
    if (items.isEmpty())
        return;
    const bool horizontal = menu->orientation() == Qt::Horizontal;
    // The pair is compared first member first. In a horizontal menu x leads: items at (0,0),
    // (0,50) and (100,0) come in that order. In a vertical menu y leads, and (100,0) comes before
    // (0,50). Mirrored, the negated right edge puts the rightmost item first: edges 299 and 199
    // become -299 and -199.
    const auto key = [mirrored, horizontal](const NavigationMenuItem *item) {
        const int x = mirrored ? -item->geometry().right() : item->x();
        return horizontal ? std::pair(x, item->y()) : std::pair(item->y(), x);
    };
    std::stable_sort(items.begin(), items.end(),
                     [&key](const NavigationMenuItem *a, const NavigationMenuItem *b) { return key(a) < key(b); });
    // indexOf() gives -1 when this item is not among those kept; the bounds then lead a single
    // step either way to item 0. There is no wrap-around: with 3 items, one step on from index 2
    // gives 3 and is bounded to 2.
    qsizetype index = items.indexOf(this);
    if (step == -2)
        index = 0;
    else if (step == 2)
        index = items.size() - 1;
    else
        index = qBound<qsizetype>(0, index + step, items.size() - 1);
    NavigationMenuItem *target = items.at(index);
    // The Tab reason makes focusInEvent() set keyFocus, without which the target would take the
    // focus but show no frame.
    target->setFocus(Qt::TabFocusReason);
    // The focus may land on an item scrolled out of the row: bring its
    // column in, as Tab does.
    if (ScrollWidgetBar *bar = menu->itemBar(); bar != nullptr && target->hasFocus()) {
        const int column = bar->getColumnIndex(target);
        if (column >= 0)
            bar->ensureVisible(column);
    }
}

// NavigationMenuBar

NavigationMenuBar::NavigationMenuBar(QWidget *parent, Qt::Orientation orientation)
    : ScrollWidgetBar(parent, orientation)
{
}

NavigationMenuBar::~NavigationMenuBar() = default;

// NavigationMainMenu

class NavigationMainMenuPrivate
{
public:
    // Not owned: the host may delete the sub-menu while it shows.
    QPointer<QWidget> currentMenu;
};

NavigationMainMenu::NavigationMainMenu(NavigationBar *bar)
    : NavigationMenu(bar), zvl_d_NavigationMainMenu(new NavigationMainMenuPrivate)
{
    auto *itemBar = new NavigationMenuBar(this, Qt::Horizontal);
    itemBar->setAmimationSettings(300, QEasingCurve::InBack);
    setItemBar(itemBar);
}

NavigationMainMenu::~NavigationMainMenu() = default;

NavigationMenuItem *NavigationMainMenu::createItem(const QIcon &icon, const QString &text)
{
    return new NavigationMainMenuItem(this, icon, text, QColor(QRgb(0)));
}

NavigationMainMenuItem *NavigationMainMenu::addItem(const QIcon &icon, const QString &text, const QColor &color,
                                                    NavigationMenu *menu)
{
    // The menu owns the action. QWidget::addAction() delivers ActionAdded before it returns, and
    // actionEvent() makes the item then, so the lookup that follows can find it. The class name is
    // needed because this class's own addAction() hides the inherited one.
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    auto *item = qobject_cast<NavigationMainMenuItem *>(itemByAction(action));
    if (item == nullptr)
        return nullptr;
    item->setColor(color);
    item->setMenu(menu);
    return item;
}

QAction *NavigationMainMenu::addAction(const QIcon &icon, const QString &text, const QColor &color,
                                       NavigationMenu *menu)
{
    NavigationMainMenuItem *item = addItem(icon, text, color, menu);
    return item != nullptr ? item->defaultAction() : nullptr;
}

QSize NavigationMainMenu::sizeHint() const
{
    return itemBar() != nullptr ? itemBar()->sizeHint() : NavigationMenu::sizeHint();
}

QWidget *NavigationMainMenu::currentMenu() const
{
    Q_D(const NavigationMainMenu);
    return d->currentMenu;
}

// Null closes the open menu and opens none. Hiding and showing can run host code, so the later
// steps check again that this menu still exists.
void NavigationMainMenu::setCurrentMenu(QWidget *menu)
{
    Q_D(NavigationMainMenu);
    if (menu == d->currentMenu)
        return;
    // The new menu is current before the old one hides, so that the old
    // one's tile, told of the hiding, leaves the new one alone.
    QPointer<QWidget> previous = d->currentMenu;
    d->currentMenu = menu;
    QPointer<NavigationMainMenu> self(this);
    if (previous != nullptr && previous->isVisible()) {
        if (auto *pane = qobject_cast<NavigationMenu *>(previous))
            pane->hidePanel();
        else
            previous->setVisible(false);
    }
    // Hiding the old menu may have led to another call of setCurrentMenu() or to the deletion of
    // the new menu, which clears the guarded pointer; the rest is then left undone. self is tested
    // first, as d dies with this menu.
    if (!self || d->currentMenu != menu)
        return;
    if (menu != nullptr) {
        if (auto *pane = qobject_cast<NavigationMenu *>(menu)) {
            // The orientation comes first because the size hint used for placing may depend on it,
            // and the placing comes before showPanel() because startShowAnimation() takes the
            // geometry it finds as its end.
            pane->setOrientation(orientation());
            updateMenuGeometry();
            pane->showPanel();
        } else {
            menu->setGeometry(calcMenuRect());
            menu->setVisible(true);
            if (self && d->currentMenu != nullptr)
                menu->raise();
        }
    }
    if (self)
        update();
}

QRect NavigationMainMenu::calcMenuRect() const
{
    Q_D(const NavigationMainMenu);
    if (d->currentMenu == nullptr)
        return QRect();
    return zvl_align_menu_rect(zvl_get_bar_window_area(parentWidget()), geometry(), d->currentMenu->sizeHint());
}

void NavigationMainMenu::updateMenuGeometry()
{
    Q_D(NavigationMainMenu);
    // While the main menu grows, its geometry follows the animation step by
    // step, and the sub-menu with it; both end beside each other.
    if (d->currentMenu == nullptr)
        return;
    // A main menu turned with its bar turns its open sub-menu too.
    if (auto *menu = qobject_cast<NavigationMenu *>(d->currentMenu); menu != nullptr && menu->orientation() != orientation())
        menu->setOrientation(orientation());
    NavigationPanePrivate::place(d->currentMenu, calcMenuRect());
}

void NavigationMainMenu::updateLayout()
{
    NavigationMenu::updateLayout();
    updateMenuGeometry();
}

void NavigationMainMenu::hideEvent(QHideEvent *event)
{
    QPointer<NavigationMainMenu> self(this);
    // The sub-menu closes together with the main menu. Closing it can run host code that deletes
    // this menu, hence the check before the base call.
    setCurrentMenu(nullptr);
    if (self)
        NavigationMenu::hideEvent(event);
}

// NavigationMainMenuItem

class NavigationMainMenuItemPrivate
{
public:
    QPointer<NavigationMenu> menu;
};

NavigationMainMenuItem::NavigationMainMenuItem(NavigationMainMenu *parentMenu, const QIcon &icon,
                                               const QString &text, const QColor &color)
    : NavigationMenuItem(parentMenu, icon, text, color), zvl_d_NavigationMainMenuItem(new NavigationMainMenuItemPrivate)
{
}

NavigationMainMenuItem::~NavigationMainMenuItem() = default;

NavigationMainMenu *NavigationMainMenuItem::parentMenu() const
{
    // The constructor accepts only a NavigationMainMenu, so the owner has that type; a menu
    // already deleted gives null.
    return static_cast<NavigationMainMenu *>(ownerMenu());
}

NavigationMenu *NavigationMainMenuItem::menu() const
{
    Q_D(const NavigationMainMenuItem);
    return d->menu;
}

void NavigationMainMenuItem::setMenu(NavigationMenu *menu)
{
    Q_D(NavigationMainMenuItem);
    // A former sub-menu must no longer report here, or its showing and hiding would change the
    // check state of this item's action.
    if (d->menu != nullptr)
        disconnect(d->menu, &NavigationPane::visibleChanged, this, &NavigationMainMenuItem::menuVisibleChanged);
    d->menu = menu;
    if (menu != nullptr) {
        connect(menu, &NavigationPane::visibleChanged, this, &NavigationMainMenuItem::menuVisibleChanged);
        menu->hide();
    }
}

bool NavigationMainMenuItem::isMenuVisible() const
{
    Q_D(const NavigationMainMenuItem);
    NavigationMainMenu *parent = parentMenu();
    return parent != nullptr && d->menu != nullptr && parent->currentMenu() == d->menu;
}

void NavigationMainMenuItem::setMenuVisible(bool visible)
{
    Q_D(NavigationMainMenuItem);
    NavigationMainMenu *parent = parentMenu();
    if (parent == nullptr || d->menu == nullptr)
        return;
    // Closing is limited to this item's own menu. In a switch from A to B, B is already current
    // when A reports its hiding, so A's item leaves B open.
    if (visible)
        parent->setCurrentMenu(d->menu);
    else if (parent->currentMenu() == d->menu)
        parent->setCurrentMenu(nullptr);
}

void NavigationMainMenuItem::menuVisibleChanged(bool visible)
{
    QPointer<NavigationMainMenuItem> self(this);
    QAction *action = defaultAction();
    // Keeps a checkable action in step with what the menu reports. setChecked() emits toggled(),
    // whose handler may delete the item, so self is tested afterwards.
    if (action != nullptr && action->isCheckable() && action->isChecked() != visible)
        action->setChecked(visible);
    // A sub-menu that was closed other than through setCurrentMenu() is still the current one;
    // clearing it here makes the next click open it rather than close it.
    if (self && !visible)
        setMenuVisible(false);
    if (self)
        update();
}

void NavigationMainMenuItem::acceptClick()
{
    Q_D(NavigationMainMenuItem);
    if (d->menu != nullptr) {
        // An item with a sub-menu only opens or closes it: the base acceptClick() is not reached,
        // so the action is not triggered, and its check state follows through
        // menuVisibleChanged().
        setMenuVisible(!isMenuVisible());
        return;
    }
    QPointer<NavigationMainMenuItem> self(this);
    if (NavigationMainMenu *parent = parentMenu())
        parent->setCurrentMenu(nullptr);
    if (self)
        NavigationMenuItem::acceptClick();
}

QSize NavigationMainMenuItem::sizeHint() const
{
    // The height includes a strip at the bottom that paintEvent() leaves bare while the sub-menu
    // is closed and fills while it is open.
    return QSize(ZvlNavigationTileMenuItemWidth, ZvlNavigationTileMenuItemHeight + ZvlMainMenuItemMenuEffectIndent);
}

void NavigationMainMenuItem::updateLayout() { }

void NavigationMainMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Qt::LayoutDirection direction = layoutDirection();
    QRect r = rect();
    if (isDown())
        r.translate(direction == Qt::RightToLeft ? -2 : 2, 2);
    if (!isMenuVisible())
        r.setBottom(r.bottom() - ZvlMainMenuItemMenuEffectIndent);
    painter.fillRect(r, color());
    paintLight(&painter, true, r);
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        const QRect iconRect = r.adjusted(direction == Qt::RightToLeft ? 4 : 0, 4,
                                          direction == Qt::RightToLeft ? 0 : -4, 0);
        // Pixmap sizes are in device pixels, the rectangle in logical ones. At ratio 2 a pixmap
        // 240 high counts as 120; in a rectangle 100 high it is scaled to 200 device pixels and
        // given ratio 2 again, so it draws 100 high. A smaller pixmap is not enlarged.
        QPixmap pixmap = icon.pixmap(iconRect.size(), devicePixelRatioF(), QIcon::Normal, QIcon::Off);
        const qreal dpr = pixmap.devicePixelRatio();
        if (pixmap.height() / dpr > iconRect.height()) {
            pixmap = pixmap.scaledToHeight(qRound(iconRect.height() * dpr), Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(dpr);
        }
        const QSize size = (QSizeF(pixmap.size()) / dpr).toSize();
        const QRect target = QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignTop, size, iconRect);
        painter.drawPixmap(target, pixmap);
    }
    const QString text = actualText();
    if (!text.isEmpty()) {
        painter.setPen(palette().brush(foregroundRole()).color());
        const QRect area = direction == Qt::RightToLeft ? r.adjusted(0, 0, -10, -4) : r.adjusted(10, 0, 0, -4);
        const QRect bounds = painter.fontMetrics().boundingRect(text).adjusted(0, 0, 2, 0);
        const QRect textRect = QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignBottom, bounds.size(), area);
        painter.drawText(textRect, Qt::AlignCenter, text);
    }
    // Drawn last so that neither the tile's colour nor its icon covers the frame, which goes round
    // the whole widget and not the shifted or shortened rectangle.
    paintFocus(&painter);
}
