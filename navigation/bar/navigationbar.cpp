// SPDX-License-Identifier: MIT
#include "navigationbar.h"
#include "navigationmenu.h"
#include "navigationbar_p.h"
#include "navigationpane_p.h"

#include <navigationglobal.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/paintinghelpers.h>
#include <ZarvelBase/segoemdl2font.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>
#include <vector>

namespace
{
// Lays out a navigation bar's buttons, shrinks them to the room there is and opens their menus.
// Adding an action sends the bar an event, which makes a button where none exists yet and runs
// updateLayout(). That pass lets adjust() pick modes and sizes, then places the buttons, and at
// the end places the open menu. With an overflow menu, buttons in Popup mode go into it and return
// when it closes. The flag layingOut guards the pass: layout requests that arrive meanwhile are
// dropped. Orientation is not stored but read from the bar's area in its parent.
int lengthOf(Qt::Orientation orientation, const QSize &size)
{
    return zvl_get_orientration_length(orientation, size);
}
} // namespace

// NavigationBarPrivate

void NavigationBarPrivate::parentChanged()
{
    // Moves the bar's event filter from the old parent to the new one. The bar needs the parent's
    // resize and direction events, because an open menu is placed in the parent's room and not
    // inside the bar. Calling this again with the same parent changes nothing.
    Q_Q(NavigationBar);
    QWidget *parent = q->parentWidget();
    if (watchedParent == parent)
        return;
    if (watchedParent != nullptr)
        watchedParent->removeEventFilter(q);
    if (parent != nullptr)
        parent->installEventFilter(q);
    watchedParent = parent;
}

// Measures a button along the bar for a mode it need not be in. With an overflow button, Popup
// counts as 0, since such a button leaves the bar for the menu.
int NavigationBarPrivate::lengthAt(NavigationToolButton *button, Zarvel::ExpandingMode mode) const
{
    Q_Q(const NavigationBar);
    if (mode == Zarvel::Popup && overflowButton != nullptr)
        return 0;
    // The button's size in another mode, asked without moving it there: the
    // base size hint has no side effect (a widget button's moves its widget).
    NavigationToolButtonPrivate *bd = button->d_func();
    // The mode is written straight into the button's private data and put back right after the
    // measurement, so that trying out a mode does not go through setExpandingMode().
    const Zarvel::ExpandingMode saved = bd->mode;
    bd->mode = mode;
    const QSize size = button->NavigationToolButton::sizeHint();
    bd->mode = saved;
    return lengthOf(q->orientation(), size);
}

void NavigationBarPrivate::adjust()
{
    Q_Q(NavigationBar);
    // The modes follow from the room alone, not from the way the bar got its
    // size, so that a bar widened to a length looks as one narrowed to it.
    // From all buttons expanded, the steps down go level by level, and within
    // a level from the last button to the first; the bar takes the shortest
    // run of them after which the buttons fit. Growing undoes the steps in
    // reverse, so the first buttons expand first.
    const Qt::Orientation orientation = q->orientation();
    const int fullLength = lengthOf(orientation, q->size());
    struct Entry
    {
        // One visible button with its length in each mode, where -1 means not measured yet. The
        // modes serve as indexes, Expanded being 0, and lowest is the last mode the button may
        // shrink to.
        NavigationToolButton *button;
        int lengths[4];
        int lowest;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(buttons.size()));
    int expandedLength = 0;
    for (NavigationToolButton *button : std::as_const(buttons)) {
        if (!button->isActionVisible())
            continue;
        // The smaller modes are measured only when the room asks for them.
        Entry entry{button, {lengthAt(button, Zarvel::Expanded), -1, -1, -1},
                    button->isPopupModeSupported() ? Zarvel::Popup : Zarvel::Minimal};
        expandedLength += entry.lengths[Zarvel::Expanded];
        entries.push_back(entry);
    }
    // Measures on first use and keeps the result, so the second run of fit() below reuses the
    // lengths found by the first.
    const auto lengthOfEntry = [this](Entry &entry, int mode) {
        if (entry.lengths[mode] < 0)
            entry.lengths[mode] = lengthAt(entry.button, Zarvel::ExpandingMode(mode));
        return entry.lengths[mode];
    };
    // The gaps around the system and help positions take room too, as the
    // layout below places them.
    int gaps = 0;
    // Each of the two takes one pixel plus the splitter's thickness. It counts only while its
    // action is visible and still has a button, which are the cases where the layout places it.
    for (QAction *special : {systemAction.data(), helpAction.data()}) {
        if (special != nullptr && special->isVisible() && q->buttonByAction(special) != nullptr)
            gaps += 1 + ZvlNavigationSystemSplitterThickness;
    }
    // Without any button length there is nothing to separate, so the gaps drop out: once every
    // button has gone into the overflow menu, the total is 0.
    const auto total = [gaps](int buttonsLength) { return buttonsLength > 0 ? buttonsLength + gaps : 0; };
    std::vector<int> modes;
    // Starts again from all buttons expanded and returns whether some button ended in Popup.
    // Example without gaps: three buttons of 100 that shrink to 60 in the next mode, limit 250.
    // The total is 300; the last button shrinks, 260; the middle one shrinks, 220, and both loops
    // stop with the first still expanded. If even the lowest modes are too long, the loops simply
    // end and the buttons stay longer than the limit.
    const auto fit = [&](int limit) {
        modes.assign(entries.size(), Zarvel::Expanded);
        int length = expandedLength;
        bool overflows = false;
        for (int level = Zarvel::Expanded; level < Zarvel::Popup && total(length) > limit; ++level) {
            for (size_t i = entries.size(); i-- > 0 && total(length) > limit;) {
                Entry &entry = entries[i];
                // A button that does not support Popup stops at Minimal and is passed over, while
                // the others may go on to the next level.
                if (level >= entry.lowest)
                    continue;
                length += lengthOfEntry(entry, level + 1) - lengthOfEntry(entry, level);
                modes[i] = level + 1;
                overflows = overflows || modes[i] == Zarvel::Popup;
            }
        }
        return overflows;
    };
    // With an overflow menu, the overflow button takes its square from the
    // room only when some button goes into the menu.
    bool overflowShown = false;
    // The first run decides whether the menu is needed, the second makes room for its button. In a
    // bar of 300 by 40, fit(300) overflows, so fit(260) follows. Its result can be ignored: a
    // smaller limit follows the same steps at least as far, so some button is still in Popup.
    if (fit(fullLength) && overflowButton != nullptr) {
        const int side = lengthOf(orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal, q->size());
        fit(fullLength - side);
        overflowShown = true;
    }
    if (overflowButton != nullptr)
        overflowButton->setVisible(overflowShown);
    const int thickness = lengthOf(orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal, q->size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        // The mode is applied once, after the search, so buttons do not pass through the modes
        // tried on the way. The size is kept in layoutSize, from which updateLayout() places the
        // button; across the bar it takes the full thickness.
        entry.button->setExpandingMode(Zarvel::ExpandingMode(modes[i]));
        const int length = lengthOfEntry(entry, modes[i]);
        entry.button->d_func()->layoutSize =
            orientation == Qt::Horizontal ? QSize(length, thickness) : QSize(thickness, length);
    }
}

// Turns a position counted from the leading end into a widget position. In a right-to-left bar 300
// wide, a rectangle at 10 with width 50 lands at 300 - 10 - 50 = 240. A vertical bar is not
// mirrored, so the layout code can count from the start in either direction.
QRect NavigationBarPrivate::visual(const QRect &rect) const
{
    Q_Q(const NavigationBar);
    if (q->orientation() == Qt::Vertical)
        return rect;
    return QStyle::visualRect(q->layoutDirection(), q->rect(), rect);
}

// The position is counted along the bar from its leading end, before mirroring. The button lays
// out its own content only after it has its new geometry.
void NavigationBarPrivate::place(NavigationToolButton *button, const QSize &size, int position)
{
    Q_Q(NavigationBar);
    const QRect rect = q->orientation() == Qt::Horizontal ? QRect(QPoint(position, 0), size)
                                                          : QRect(QPoint(0, position), size);
    button->setGeometry(visual(rect));
    button->updateLayout();
}

// Raises the width of the pane's edge to the pane's hint, so hints of 200 and 320 on one edge give
// 320. The widths only grow here, which is why updateLayout() sets both to 0 before it calls this.
// A button without a menu, or with one that is no side pane, changes nothing.
void NavigationBarPrivate::feedPaneWidth(NavigationToolButton *button)
{
    // Only side panes take room from the central area; each edge opens as
    // wide as the widest pane that opens there.
    auto *pane = qobject_cast<NavigationPane *>(button->menu());
    if (pane == nullptr || !NavigationPanePrivate::get(pane)->sidePane)
        return;
    int &width = NavigationPanePrivate::get(pane)->sideAlignment == Qt::AlignLeft ? leadingPaneWidth : trailingPaneWidth;
    width = qMax(width, pane->sizeHint().width());
}

// Only compares the pointer and never reads through it, so it also works for a button already
// partly destroyed. A button that is no longer in the list causes no layout.
void NavigationBarPrivate::buttonDestroyed(NavigationToolButton *button)
{
    if (buttons.removeAll(button) > 0)
        relayout();
}

// Clears the back pointers directly rather than through removeButton(), which would change the
// list under the loop and ask for a layout each time.
void NavigationBarPrivate::detachAll()
{
    for (NavigationToolButton *button : std::as_const(buttons))
        button->d_func()->bar = nullptr;
}

// The way in for changes to the buttons or their actions. A request made while a layout runs is
// dropped, not queued.
void NavigationBarPrivate::relayout()
{
    Q_Q(NavigationBar);
    // The bar's own destructor deletes its children: nothing to lay out then.
    if (!layingOut)
        q->updateLayout();
}

// NavigationBar

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), zvl_d_NavigationBar(new NavigationBarPrivate(this))
{
    // The base constructor sets the parent before this class's event handlers are in place, so the
    // first parent has to be picked up by hand.
    Q_D(NavigationBar);
    d->parentChanged();
}

NavigationBar::~NavigationBar()
{
    Q_D(NavigationBar);
    // No layout while the children go; the overflow menu hands its buttons
    // back first, and buttons that it left without a parent go with the bar.
    d->layingOut = true;
    if (d->overflowButton != nullptr)
        delete d->overflowButton->menu();
    delete d->overflowButton;
    d->overflowButton = nullptr;
    // The buttons forget the bar before they go with it.
    d->detachAll();
    // The loop runs over a copy and the bar's own list is emptied first, so a button that reports
    // its end through buttonDestroyed() finds nothing to remove. Buttons that are still children
    // are left to QWidget's destructor.
    const QList<NavigationToolButton *> buttons = d->buttons;
    d->buttons.clear();
    for (NavigationToolButton *button : buttons) {
        if (button->parent() != this)
            delete button;
    }
    if (d->watchedParent != nullptr)
        d->watchedParent->removeEventFilter(this);
}

// QWidget::addAction() delivers its event at once, and actionEvent() makes the button there, so
// buttonByAction() can find it on the next line. That first layout ran before the button had its
// menu; hence the second one.
QAction *NavigationBar::addMenuAction(const QIcon &icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    if (menu != nullptr) {
        if (NavigationToolButton *button = buttonByAction(action))
            button->setMenu(menu);
        updateLayout();
    }
    return action;
}

QAction *NavigationBar::addAction(QAction *action, Qt::ToolButtonStyle style, QWidget *menu)
{
    QWidget::addAction(action);
    if (NavigationToolButton *button = buttonByAction(action)) {
        button->setButtonStyle(style);
        if (menu != nullptr) {
            button->setMenu(menu);
            updateLayout();
        }
    }
    return action;
}

// The reverse order of addMenuAction(): the button is complete and in the list before the action
// joins the bar. actionEvent() then finds it and does not make a second button, and the first
// layout already knows the menu.
QAction *NavigationBar::addAction(NavigationIcon icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(createIcon(icon), text, this);
    auto *button = new NavigationToolButton(this);
    if (menu != nullptr)
        button->setMenu(menu);
    button->setDefaultAction(action);
    addButton(button);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationBar::addLogoButton(const QIcon &icon)
{
    auto *action = new QAction(icon, QString(), this);
    QWidget::addAction(action);
    return action;
}

// A bar has one system action: a second call returns the first one and ignores the new text.
QAction *NavigationBar::addSystemButton(const QString &text)
{
    Q_D(NavigationBar);
    if (d->systemAction != nullptr)
        return d->systemAction;
    auto *action = new QAction(createIcon(System), text, this);
    // Set before the action is added, because adding it runs a layout at once and that layout
    // compares with systemAction to give the button its place at the start.
    d->systemAction = action;
    QWidget::addAction(action);
    return action;
}

// A bar has one help action: a later call returns it and ignores the pane.
QAction *NavigationBar::addHelpButton(QWidget *pane)
{
    Q_D(NavigationBar);
    if (d->helpAction != nullptr)
        return d->helpAction;
    QAction *action = addAction(Help, QString(), pane);
    d->helpAction = action;
    if (pane != nullptr)
        action->setCheckable(true);
    // The layout inside addAction() ran before helpAction was set and treated the button as an
    // ordinary one. This one moves it to the help position at the end.
    updateLayout();
    return action;
}

QAction *NavigationBar::addMainMenuButton(QWidget *mainMenu)
{
    QAction *action = addAction(Shelf, QString(), mainMenu);
    action->setCheckable(true);
    return action;
}

// The button is made and listed before the action joins the bar, as for an icon action, so that
// actionEvent() does not build another one around it.
QAction *NavigationBar::addWidget(QWidget *widget, const QIcon &icon)
{
    auto *action = new QAction(icon, QString(), this);
    auto *button = new NavigationWidgetButton(this);
    button->setWidget(widget);
    button->setDefaultAction(action);
    addButton(button);
    QWidget::addAction(action);
    return action;
}

// Null and buttons already in the list are ignored. The order of adding is the order in the bar,
// and it also decides who shrinks first: adjust() starts with the last.
void NavigationBar::addButton(NavigationToolButton *button)
{
    Q_D(NavigationBar);
    if (button == nullptr || d->buttons.contains(button))
        return;
    button->setNavigationBar(this);
    d->buttons.append(button);
    d->relayout();
}

// Takes the button out of the list but does not delete it; that is left to the caller, as
// removeButtonByIndex() and actionEvent() show.
void NavigationBar::removeButton(NavigationToolButton *button)
{
    Q_D(NavigationBar);
    if (d->buttons.removeAll(button) == 0)
        return;
    button->setNavigationBar(nullptr);
    d->relayout();
}

void NavigationBar::removeButtonByIndex(int index)
{
    NavigationToolButton *button = buttonByIndex(index);
    if (button == nullptr)
        return;
    removeButton(button);
    delete button;
}

void NavigationBar::clear()
{
    // Works through the actions, each removal reaching actionEvent(), which disposes of the
    // button. The copy is needed because removing changes the list. Buttons whose action is not
    // among the bar's actions stay.
    const QList<QAction *> all = actions();
    for (QAction *action : all)
        removeAction(action);
}

int NavigationBar::buttonCount() const
{
    Q_D(const NavigationBar);
    return int(d->buttons.size());
}

NavigationToolButton *NavigationBar::buttonByIndex(int index) const
{
    Q_D(const NavigationBar);
    return index >= 0 && index < d->buttons.size() ? d->buttons.at(index) : nullptr;
}

NavigationToolButton *NavigationBar::buttonByAction(QAction *action) const
{
    Q_D(const NavigationBar);
    // Without this test, null would match the first button that has no default action.
    if (action == nullptr)
        return nullptr;
    for (NavigationToolButton *button : d->buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

QIcon NavigationBar::createIcon(NavigationIcon icon)
{
    SegoeMDL2Font::IconSymbol symbol = SegoeMDL2Font::None_;
    switch (icon) {
    case System:
        symbol = SegoeMDL2Font::AllApps;
        break;
    case Shelf:
        symbol = SegoeMDL2Font::GlobalNavigationButton;
        break;
    case Home:
        symbol = SegoeMDL2Font::HomeSolid;
        break;
    case MRU:
        symbol = SegoeMDL2Font::Stopwatch;
        break;
    case New:
        symbol = SegoeMDL2Font::AddFriend;
        break;
    case Settings:
        symbol = SegoeMDL2Font::Setting;
        break;
    case Question:
        symbol = SegoeMDL2Font::Help;
        break;
    case Help:
        symbol = SegoeMDL2Font::Unknown;
        break;
    // The only icon made of two images, one for the unchecked and one for the checked state, so it
    // returns here instead of going through the symbol font.
    case Delete: {
        QIcon result;
        result.addPixmap(QPixmap::fromImage(zvl_navigationImage("nav_button_delete_off.png")), QIcon::Normal, QIcon::Off);
        result.addPixmap(QPixmap::fromImage(zvl_navigationImage("nav_button_delete_on.png")), QIcon::Normal, QIcon::On);
        return result;
    }
    }
    if (symbol == SegoeMDL2Font::None_)
        return QIcon();
    return SegoeMDL2Font::icon(symbol, QColor());
}

// The mode is not stored: the overflow button exists exactly while the mode is Menu, so creating
// or dropping it is the switch.
NavigationBar::OverflowMode NavigationBar::overflowMode() const
{
    Q_D(const NavigationBar);
    return d->overflowButton != nullptr ? Menu : Popup;
}

void NavigationBar::setOverflowMode(OverflowMode mode)
{
    Q_D(NavigationBar);
    if (mode == overflowMode())
        return;
    if (mode == Menu) {
        d->overflowButton = new NavigationBarOverflowMenuButton(this);
    } else {
        NavigationBarOverflowMenuButton *button = d->overflowButton;
        // Cleared first, so a layout that runs while the menu closes already works in Popup mode
        // and does not use the menu that is on its way out.
        d->overflowButton = nullptr;
        // The menu hands back the buttons it holds before it goes. Both go
        // later and leave the bar now: the switch may come from inside the
        // menu or the button's own click.
        NavigationBarOverflowMenu *menu = button->menu();
        menu->clearButtons();
        menu->close();
        menu->clear();
        for (QWidget *widget : {static_cast<QWidget *>(button), static_cast<QWidget *>(menu)}) {
            widget->hide();
            // Without a parent, the menu also fails the parent check at the end of showPopup(), so
            // a menu that was still running asks for no further layout.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
    updateLayout();
}

// Read anew on each call from the area the bar occupies in its parent, so a bar moved to a side
// edge turns vertical at its next layout.
Qt::Orientation NavigationBar::orientation() const
{
    const Zarvel::LayoutArea area = zvl_get_bar_window_area(parentWidget());
    return area == Zarvel::LeftArea || area == Zarvel::RightArea ? Qt::Vertical : Qt::Horizontal;
}

// Only the thickness matters much; the length of five times that is nominal and does not depend on
// the buttons, since they shrink to whatever length the bar gets.
QSize NavigationBar::sizeHint() const
{
    const int thickness = zvl_DPIScaled(ZvlNavigationBarHeight, this);
    return orientation() == Qt::Horizontal ? QSize(5 * thickness, thickness) : QSize(thickness, 5 * thickness);
}

QRect NavigationBar::overflowButtonRect() const
{
    Q_D(const NavigationBar);
    // Asks isHidden() and not isVisible(): a child counts as not visible while the bar itself is
    // not shown, and the room has to be right for a layout made before that.
    const bool shown = d->overflowButton != nullptr && !d->overflowButton->isHidden();
    // A square at the trailing end. In a bar of 300 by 40 it starts at 260, or at 0 when the
    // direction is right-to-left; while the button is hidden, the side is 0 and the rectangle
    // empty.
    if (orientation() == Qt::Horizontal) {
        const int side = shown ? height() : 0;
        return d->visual(QRect(width() - side, 0, side, height()));
    }
    const int side = shown ? width() : 0;
    return QRect(0, height() - side, width(), side);
}

// The room left beside the overflow button. It is counted from the leading end and not mirrored,
// so in a right-to-left bar its length is what callers can use.
QRect NavigationBar::viewRect() const
{
    QRect rect = this->rect();
    const QRect overflow = overflowButtonRect();
    if (orientation() == Qt::Horizontal)
        rect.setWidth(rect.width() - overflow.width());
    else
        rect.setHeight(rect.height() - overflow.height());
    return rect;
}

// Asks for the button's size in its present mode, unlike lengthAt(). A button held by the overflow
// menu takes no length in the bar.
QSize NavigationBar::calcSizeHint(NavigationToolButton *button) const
{
    QSize size = button->sizeHint();
    if (overflowMode() == Menu && button->getExpandingMode() == Zarvel::Popup) {
        if (orientation() == Qt::Horizontal)
            size.setWidth(0);
        else
            size.setHeight(0);
    }
    return size;
}

// The lowest mode value among the visible buttons. Modes count up from Expanded to Popup, so this
// is the mode of the button that is expanded most. With no visible button it is Popup.
Zarvel::ExpandingMode NavigationBar::getMinButtonSize() const
{
    Q_D(const NavigationBar);
    int result = Zarvel::Popup;
    for (NavigationToolButton *button : d->buttons) {
        if (button->isActionVisible())
            result = qMin(result, int(button->getExpandingMode()));
    }
    return Zarvel::ExpandingMode(result);
}

// The highest mode value, hence the mode of the button that has shrunk most; Expanded when no
// button is visible.
Zarvel::ExpandingMode NavigationBar::getMaxButtonSize() const
{
    Q_D(const NavigationBar);
    int result = Zarvel::Expanded;
    for (NavigationToolButton *button : d->buttons) {
        if (button->isActionVisible())
            result = qMax(result, int(button->getExpandingMode()));
    }
    return Zarvel::ExpandingMode(result);
}

// The sum of the visible buttons alone; the gaps beside the system and help buttons are not in it.
int NavigationBar::calculateButtonsLength() const
{
    Q_D(const NavigationBar);
    int length = 0;
    for (NavigationToolButton *button : d->buttons) {
        if (button->isActionVisible())
            length += lengthOf(orientation(), calcSizeHint(button));
    }
    return length;
}

bool NavigationBar::canReduce() const
{
    Q_D(const NavigationBar);
    for (NavigationToolButton *button : d->buttons) {
        if (button->isActionVisible() && button->canReduce())
            return true;
    }
    return false;
}

void NavigationBar::updateLayout()
{
    Q_D(NavigationBar);
    // Showing, hiding and reparenting buttons below can lead back here; such a call returns at
    // once and leaves the running pass to finish.
    if (d->layingOut)
        return;
    d->layingOut = true;
    d->adjust();

    // Found anew in each pass. A splitter left at 0 is not painted, which covers a system or help
    // button that is hidden or in the overflow menu, and the pane widths must start at 0 because
    // feedPaneWidth() only raises them.
    d->systemSplitter = 0;
    d->helpSplitter = 0;
    d->leadingPaneWidth = 0;
    d->trailingPaneWidth = 0;
    NavigationBarOverflowMenu *overflowMenu = d->overflowButton != nullptr ? d->overflowButton->menu() : nullptr;
    if (overflowMenu != nullptr)
        overflowMenu->clearButtons();

    const Qt::Orientation orient = orientation();
    int position = 0;
    int leadingLength = 0;
    int trailingLength = 0;
    NavigationToolButton *systemButton = nullptr;
    NavigationToolButton *helpButton = nullptr;
    QList<NavigationToolButton *> leading;
    QList<NavigationToolButton *> trailing;
    for (NavigationToolButton *button : std::as_const(d->buttons)) {
        if (!button->isActionVisible()) {
            button->setVisible(false);
            continue;
        }
        const QSize size = button->d_func()->layoutSize;
        if (overflowMenu != nullptr && button->getExpandingMode() == Zarvel::Popup) {
            overflowMenu->addButton(button);
            // While the menu shows, the button lives in it.
            if (!overflowMenu->isRunning() && button->parent() == this)
                button->hide();
            continue;
        }
        // Brings back a button that the overflow menu had taken or released. setParent() hides a
        // widget, so show() has to come after it.
        if (button->parent() != this)
            button->setParent(this);
        button->show();
        const int length = lengthOf(orient, size);
        QAction *action = button->defaultAction();
        if (action != nullptr && action == d->systemAction) {
            systemButton = button;
            // The splitter starts one pixel after the button and the leading buttons follow it.
            // For a button of length 40 the splitter is at 41, and the next button at 41 plus the
            // splitter's thickness.
            d->systemSplitter = length + 1;
            const int step = length + 1 + ZvlNavigationSystemSplitterThickness;
            position += step;
            leadingLength += step;
        } else if (action != nullptr && action == d->helpAction) {
            helpButton = button;
            trailingLength += length + ZvlNavigationSystemSplitterThickness + 1;
        } else if (button->alignment() == Qt::AlignLeft) {
            leading.append(button);
            leadingLength += length;
        } else {
            trailing.append(button);
            trailingLength += length;
        }
    }
    if (systemButton != nullptr)
        d->place(systemButton, systemButton->d_func()->layoutSize, 0);
    for (NavigationToolButton *button : std::as_const(leading)) {
        const QSize size = button->d_func()->layoutSize;
        d->place(button, size, position);
        position += lengthOf(orient, size);
    }
    // Trailing buttons end flush with the room, but never start before the leading ones end. With
    // room 300 and trailing length 80 they start at 220 after 150 of leading buttons, and at 250
    // after 250 of them, running past the end.
    position = qMax(lengthOf(orient, viewRect().size()) - trailingLength, leadingLength);
    for (NavigationToolButton *button : std::as_const(trailing)) {
        const QSize size = button->d_func()->layoutSize;
        d->place(button, size, position);
        position += lengthOf(orient, size);
        d->feedPaneWidth(button);
    }
    if (helpButton != nullptr) {
        // Mirrors the system button: splitter first, then the button. Its length and this gap are
        // part of trailingLength, so where there is room enough the button ends exactly at the end
        // of the view rectangle.
        d->helpSplitter = position + 1;
        d->place(helpButton, helpButton->d_func()->layoutSize, position + ZvlNavigationSystemSplitterThickness + 1);
        d->feedPaneWidth(helpButton);
    }
    if (d->overflowButton != nullptr) {
        d->overflowButton->setGeometry(overflowButtonRect());
        d->overflowButton->raise();
        // An open menu still shows the rows of the previous pass. It is rebuilt while layingOut is
        // set, so that moving buttons in and out of it starts no new layout.
        if (overflowMenu->isRunning())
            overflowMenu->rebuild();
    }
    d->layingOut = false;
    // Comes last, because a side pane's rectangle uses the pane widths gathered above.
    updateMenuGeometry();
    update();
}

QWidget *NavigationBar::currentMenu() const
{
    Q_D(const NavigationBar);
    return d->currentMenu;
}

void NavigationBar::setCurrentMenu(QWidget *menu)
{
    Q_D(NavigationBar);
    if (menu == d->currentMenu)
        return;
    // The new menu is current before the old one hides, so that the old
    // one's button, told of the hiding, leaves the new one alone.
    QPointer<QWidget> previous = d->currentMenu;
    d->currentMenu = menu;
    // Hiding or showing a menu can run code that deletes the bar or chooses another menu. After
    // such steps the bar is checked first, since its data may be gone, and where the menu may have
    // changed, the call gives way to the newer choice.
    QPointer<NavigationBar> self(this);
    if (previous != nullptr && previous->isVisible()) {
        if (auto *pane = qobject_cast<NavigationPane *>(previous))
            pane->hidePanel();
        else
            previous->setVisible(false);
    }
    if (!self || d->currentMenu != menu)
        return;
    // The orientation is set before the geometry, and the geometry before showing, so the pane
    // opens in its final shape and place. With a null menu neither branch runs: the old one has
    // been closed and the bar is only repainted.
    if (auto *pane = qobject_cast<NavigationPane *>(menu)) {
        if (auto *navigationMenu = qobject_cast<NavigationMenu *>(pane))
            navigationMenu->setOrientation(orientation());
        if (!self || d->currentMenu != menu)
            return;
        updateMenuGeometry();
        pane->showPanel();
        if (!self)
            return;
    } else if (menu != nullptr) {
        updateMenuGeometry();
        menu->setVisible(true);
        if (!self || menu == nullptr)
            return;
        menu->raise();
    }
    update();
}

QRect NavigationBar::calcMenuRect() const
{
    Q_D(const NavigationBar);
    QWidget *menu = d->currentMenu;
    if (menu == nullptr)
        return QRect();
    // A side pane fills the height of the central area at its own edge, as wide as the last layout
    // found for that edge. Left-to-right is passed on purpose of the alignment: left means the
    // left edge here in either reading direction.
    if (auto *pane = qobject_cast<NavigationPane *>(menu); pane != nullptr && NavigationPanePrivate::get(pane)->sidePane) {
        const QRect central = zvl_calc_central_rect(pane->parentWidget());
        const bool left = NavigationPanePrivate::get(pane)->sideAlignment == Qt::AlignLeft;
        const QSize size(left ? d->leadingPaneWidth : d->trailingPaneWidth, central.height());
        return QStyle::alignedRect(Qt::LeftToRight, left ? Qt::AlignLeft : Qt::AlignRight, size, central);
    }
    // A plain widget opens the way a navigation menu does: beside the bar,
    // across its length, as thick as the widget's size hint.
    return zvl_align_menu_rect(zvl_get_bar_window_area(parentWidget()), geometry(), menu->sizeHint());
}

// Runs at the end of each layout, when a menu becomes current and when the parent is resized;
// without a current menu it does nothing.
void NavigationBar::updateMenuGeometry()
{
    Q_D(NavigationBar);
    if (d->currentMenu == nullptr)
        return;
    // A bar moved to another edge turns its open menu with it.
    if (auto *menu = qobject_cast<NavigationMenu *>(d->currentMenu); menu != nullptr && menu->orientation() != orientation())
        menu->setOrientation(orientation());
    NavigationPanePrivate::place(d->currentMenu, calcMenuRect());
}

// Only watches: the event goes on to the base class, so the parent still handles it. A resize of
// the parent moves just the menu here, since a change of the bar's own size comes through
// resizeEvent().
bool NavigationBar::eventFilter(QObject *object, QEvent *event)
{
    Q_D(NavigationBar);
    if (object == d->watchedParent) {
        if (event->type() == QEvent::Resize)
            updateMenuGeometry();
        else if (event->type() == QEvent::ParentChange)
            d->parentChanged();
        else if (event->type() == QEvent::LayoutDirectionChange)
            updateLayout();
    }
    return QWidget::eventFilter(object, event);
}

void NavigationBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(NavigationBar);
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base).color());
    if (d->systemSplitter <= 0 && d->helpSplitter <= 0)
        return;
    // The splitter line takes the bar's text colour, as the buttons' own
    // separators do: the image is white, invisible on a light bar.
    QImage line = zvl_navigationImage("nav_separator.png").convertToFormat(QImage::Format_ARGB32);
    zvl_set_shadecolor(line, palette().brush(foregroundRole()).color(), QColor(Qt::white));
    painter.setOpacity(0.3);
    // The positions were stored by updateLayout() and are at least 1 when set, so 0 can stand for
    // no splitter.
    for (const int position : {d->systemSplitter, d->helpSplitter}) {
        if (position <= 0)
            continue;
        if (orientation() == Qt::Horizontal) {
            painter.drawImage(d->visual(QRect(position, 0, line.width(), height())), line);
        } else {
            // The image is drawn for a horizontal bar. Turned by a quarter, its width becomes the
            // line's thickness down the bar.
            painter.drawImage(QRect(0, position, width(), line.width()), line.transformed(QTransform().rotate(90)));
        }
    }
}

void NavigationBar::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A move changes geometry(), from which the open menu is placed, and can mean another edge and
    // so another orientation.
    updateLayout();
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void NavigationBar::actionEvent(QActionEvent *event)
{
    Q_D(NavigationBar);
    QAction *action = event->action();
    NavigationToolButton *button = buttonByAction(action);
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // The button is already there when addAction() with an icon, addWidget() or a caller of
        // addButton() made it before adding the action.
        if (button != nullptr)
            break;
        // A widget action brings its own widget. A tool button is used as it is, any other widget
        // is wrapped in a NavigationWidgetButton, and an action that gives no widget gets no
        // button.
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            QWidget *widget = widgetAction->requestWidget(this);
            if (widget == nullptr)
                break;
            button = qobject_cast<NavigationToolButton *>(widget);
            if (button == nullptr) {
                auto *widgetButton = new NavigationWidgetButton(this);
                widgetButton->setWidget(widget);
                widgetButton->setDefaultAction(action);
                widgetAction->setDefaultWidget(widgetButton);
                button = widgetButton;
            }
        } else {
            button = new NavigationToolButton(this);
        }
        button->setDefaultAction(action);
        addButton(button);
        break;
    }
    case QEvent::ActionChanged:
        if (button != nullptr) {
            button->actionChanged();
            // Shown, hidden or renamed: the buttons take new places.
            d->relayout();
        }
        break;
    case QEvent::ActionRemoved:
        if (button == nullptr)
            break;
        // Leaves the list first, so the layout this causes no longer touches a button that is
        // about to be released or deleted.
        removeButton(button);
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            widgetAction->releaseWidget(button);
            // A default widget belongs to its action, so the button is deleted from here only when
            // the action has none.
            if (widgetAction->defaultWidget() == nullptr)
                button->deleteLater();
        } else {
            // Later, as Qt's tool bars do: the action may go from inside the
            // button's own click.
            button->hide();
            button->deleteLater();
        }
        // Forgetting the action lets addSystemButton() and addHelpButton() make a new one later.
        if (action == d->systemAction)
            d->systemAction = nullptr;
        if (action == d->helpAction)
            d->helpAction = nullptr;
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}

void NavigationBar::showEvent(QShowEvent *event)
{
    Q_UNUSED(event);
}

void NavigationBar::changeEvent(QEvent *event)
{
    Q_D(NavigationBar);
    switch (event->type()) {
    case QEvent::ParentChange:
        d->parentChanged();
        break;
    // Fonts and style change the lengths the buttons ask for, and the direction changes where they
    // go, so modes and places are worked out again.
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        updateLayout();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// NavigationOverflowAction

NavigationOverflowAction::NavigationOverflowAction(NavigationItem *item, QObject *parent)
    : QWidgetAction(parent), m_item(item)
{
}

// Hands out the existing button instead of making a new widget: while the menu shows, the bar's
// own button is the row. A button that is gone gives no widget.
QWidget *NavigationOverflowAction::createWidget(QWidget *parent)
{
    if (m_item == nullptr)
        return nullptr;
    m_item->setParent(parent);
    return m_item;
}

void NavigationOverflowAction::deleteWidget(QWidget *widget)
{
    // The button goes back without a parent, unless the bar took it back
    // while the menu ran; it is never deleted here.
    auto *menu = qobject_cast<QWidget *>(parent());
    if (widget == m_item && menu != nullptr && menu->isAncestorOf(widget))
        widget->setParent(nullptr);
}

// NavigationBarOverflowMenu

NavigationBarOverflowMenu::NavigationBarOverflowMenu(NavigationBar *bar) : PopupMenu(bar), m_bar(bar)
{
}

// Only notes the button; fill() later turns the notes into rows, so a layout can collect buttons
// without moving them.
void NavigationBarOverflowMenu::addButton(NavigationToolButton *button)
{
    m_buttons.append(button);
}

// Empties the list but leaves the rows of an open menu as they are; those go with clear().
void NavigationBarOverflowMenu::clearButtons()
{
    m_buttons.clear();
}

bool NavigationBarOverflowMenu::isEmpty() const
{
    return m_buttons.isEmpty();
}

// The list may outlast its buttons, and an entry whose button was deleted reads as null and is
// skipped. Separators become the menu's own, so their buttons are not moved into it.
void NavigationBarOverflowMenu::fill()
{
    for (const QPointer<NavigationToolButton> &button : std::as_const(m_buttons)) {
        if (button == nullptr)
            continue;
        if (button->isSeparator()) {
            addSeparator();
            continue;
        }
        auto *action = new NavigationOverflowAction(button, this);
        // The row is the button itself: the menu must not trigger anything.
        action->setEnabled(false);
        // Only the row's action is disabled; the button takes its clicks itself and has to be
        // enabled for that.
        button->setEnabled(true);
        addAction(action);
    }
}

// The old rows go first and give up their buttons, then the list just collected by updateLayout()
// is taken in.
void NavigationBarOverflowMenu::rebuild()
{
    clear();
    fill();
}

// Returns false without a bar or when the menu was deleted while it ran, and otherwise whether the
// bar still exists.
bool NavigationBarOverflowMenu::showPopup(const QPoint &pos)
{
    if (m_bar == nullptr)
        return false;
    setPalette(m_bar->palette());
    clear();
    fill();
    QPointer<NavigationBarOverflowMenu> self(this);
    // While this is set, updateLayout() does not hide the buttons that live in the menu and
    // rebuilds the rows when the list changes.
    m_running = true;
    // Blocks in its own event loop until the menu closes. The bar, and the menu with it, can be
    // deleted meanwhile, so no member is touched before the check of self.
    exec(pos);
    if (!self)
        return false;
    // Has to be reset before the layout below, which otherwise would treat the menu as still open.
    m_running = false;
    clear();
    // Buttons the menu handed back take their places (or hide) again.
    if (m_bar != nullptr && parent() == m_bar)
        m_bar->updateLayout();
    return m_bar != nullptr;
}

void NavigationBarOverflowMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonSysMenuItem), option, painter, this);
}

void NavigationBarOverflowMenu::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in its own block so that it has ended before the base class paints: a
        // widget takes only one active painter at a time.
        QPainter painter(this);
        const QPalette &palette = m_bar != nullptr ? m_bar->palette() : this->palette();
        painter.fillRect(rect(), palette.brush(QPalette::Base).color());
    }
    PopupMenu::paintEvent(event);
}

// Change events stop here and do not reach the base class, so its reactions to them, such as to a
// new style or font, do not run for this menu.
void NavigationBarOverflowMenu::changeEvent(QEvent *event)
{
    Q_UNUSED(event);
}

// NavigationBarOverflowMenuButton

NavigationBarOverflowMenuButton::NavigationBarOverflowMenuButton(NavigationBar *bar)
    : NavigationButton(bar), m_bar(bar), m_menu(new NavigationBarOverflowMenu(bar))
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &NavigationBarOverflowMenuButton::overflowClicked);
}

// The menu is a child of the bar and not of this button, so it does not go with it; the bar's
// destructor and setOverflowMode() deal with both.
NavigationBarOverflowMenuButton::~NavigationBarOverflowMenuButton() = default;

void NavigationBarOverflowMenuButton::overflowClicked(bool checked)
{
    Q_UNUSED(checked);
    // The lower corner at the leading side: bottom left, or bottom right when the direction is
    // right-to-left, so the menu opens under the button.
    const QPoint corner(isRightToLeft() ? width() : 0, height() - 1);
    m_menu->showPopup(mapToGlobal(corner));
}

void NavigationBarOverflowMenuButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paintLight(&painter, true, rect());
    // While the button is held down the glyph moves two pixels right and down; the background
    // stays.
    QRect glyph = rect();
    if (isDown())
        glyph.translate(2, 2);
    QFont font = this->font();
    font.setPointSize(12);
    const SegoeMDL2Font symbols(font);
    // The glyph's square follows the smaller side of the button: 40 gives 40 / 2.5 = 16, and 44
    // gives 17.6, rounded to 18.
    const int side = int(std::lround(qMin(width(), height()) / 2.5));
    symbols.paint(&painter, SegoeMDL2Font::code(SegoeMDL2Font::More),
                  QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(side, side), glyph),
                  palette().brush(foregroundRole()).color());
    paintFocus(&painter);
}

void NavigationBarOverflowMenuButton::mousePressEvent(QMouseEvent *event)
{
    NavigationButton::mousePressEvent(event);
}

// Keeps change events from the base class, as the overflow menu does.
void NavigationBarOverflowMenuButton::changeEvent(QEvent *event)
{
    Q_UNUSED(event);
}
