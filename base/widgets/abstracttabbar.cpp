// SPDX-License-Identifier: MIT
#include "abstracttabbar.h"
#include "abstracttabbar_p.h"

#include <paintinghelpers.h>
#include <segoemdl2font.h>
#include <styleoption.h>

#include <zarvelbaselogging_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstylepainter.h>
#include <QtWidgets/qtooltip.h>

namespace
{
// The full settle of a dragged or displaced tab, in milliseconds.
constexpr int kSettleDuration = 250;

// Reads the tab's own flags, not the effective state: Qt sets WA_ForceDisabled on a widget
// disabled by its own setEnabled(false), not on one greyed out by a disabled parent. A tab in a
// disabled or not yet shown bar therefore still counts as usable.
bool isUsable(const AbstractTab *tab)
{
    return !tab->isHidden() && !tab->testAttribute(Qt::WA_ForceDisabled);
}
} // namespace

// ---------------------------------------------------------------------------
// AbstractTabBar: construction and tabs

AbstractTabBar::AbstractTabBar(QWidget *parent)
    : QWidget(parent)
    , zvl_d_AbstractTabBar(new AbstractTabBarPrivate)
{
    Q_D(AbstractTabBar);
    // The bar takes focus from the Tab key alone and hands it on to the current tab in
    // focusInEvent.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->elideMode = Qt::TextElideMode(style()->styleHint(QStyle::SH_TabBar_ElideMode, nullptr, this));
}

AbstractTabBar::~AbstractTabBar()
{
    Q_D(AbstractTabBar);
    // Tabs and the container die here, while the bar is still whole, so that
    // nothing they do on the way out reaches a half-destroyed bar.
    const QList<AbstractTab *> tabs = d->tabs;
    // The lists are emptied before the tabs are deleted. Each tab's destructor calls tabDestroyed,
    // which then finds index -1 and returns without touching the layout or emitting signals.
    d->tabs.clear();
    d->visibleTabs.clear();
    d->pressedIndex = -1;
    qDeleteAll(tabs);
    // Deleted after the tabs: they are children of its view widget, and deleting the container
    // first would leave qDeleteAll with dangling pointers.
    delete d->scrollContainer;
    d->scrollContainer = nullptr;
    // The connected lambda holds the private object, while the side widgets, as children of the
    // bar, die later in QWidget's destructor. Left connected, their destroyed signal would reach a
    // private object that is gone.
    for (TabBarItem *item : std::as_const(d->sideItems))
        disconnect(item->widget, &QObject::destroyed, this, nullptr);
    delete d->sideLayout;
    // Frees the list records alone; the side widgets belong to the bar as its children.
    qDeleteAll(d->sideItems);
}

int AbstractTabBar::addTab(const QString &text, QObject *object)
{
    return insertTab(-1, QIcon(), text, object);
}

int AbstractTabBar::addTab(const QIcon &icon, const QString &text, QObject *object)
{
    return insertTab(-1, icon, text, object);
}

int AbstractTabBar::insertTab(int index, const QString &text, QObject *object)
{
    return insertTab(index, QIcon(), text, object);
}

// Creates the tab through createTab, puts it into the list and then corrects all that is stored by
// index: the visible range, the current index and the tabs' lastTab. An index below zero or past
// the end appends. Returns the index really used, or -1 when createTab gives no tab, in which case
// nothing has changed.
int AbstractTabBar::insertTab(int index, const QIcon &icon, const QString &text, QObject *object)
{
    Q_D(AbstractTabBar);
    QIcon tabIcon = icon;
    // A tab without an icon gets a glyph from the icon font; if that yields no pixmap either, the
    // icon stays null and createTab receives it so.
    if (tabIcon.isNull()) {
        const QPixmap glyph = SegoeMDL2Font::pixmap(SegoeMDL2Font::PreviewLink, iconSize(), Qt::black);
        if (!glyph.isNull())
            tabIcon.addPixmap(glyph, QIcon::Normal, QIcon::Off);
    }
    AbstractTab *tab = createTab(tabIcon, text, object);
    if (tab == nullptr) {
        qCWarning(lcZarvelBase, "AbstractTabBar::insertTab: createTab made no tab");
        return -1;
    }
    tab->setParent(scrollView());
    // Qt hides a widget when its parent is set, and isHidden is what the bar counts as a hidden
    // tab, so the new one has to be shown explicitly even while the bar itself is not visible.
    tab->show();

    if (index < 0 || index >= d->tabs.size())
        index = int(d->tabs.size());
    d->tabs.insert(index, tab);

    // Keeps the visible range true after the insertion. With tabs 0 to 3 visible, inserting at 1
    // moves lastVisible from 3 to 4, and appending at 4 also sets it to 4. Inserting at 0 while
    // firstVisible is 2 makes firstVisible 0, since the new tab is visible.
    d->firstVisible = qMax(0, qMin(d->firstVisible, index));
    if (index <= d->lastVisible)
        ++d->lastVisible;
    else
        d->lastVisible = index;

    // The very first tab is selected through setCurrentIndex, so the host is asked and told. Later
    // insertions at or before the current tab just shift the stored number: with current 2,
    // inserting at 1 gives 3, still the same tab.
    if (d->tabs.size() == 1)
        setCurrentIndex(index);
    else if (d->currentIndex >= index)
        ++d->currentIndex;

    // The remembered predecessors are indices too and shift in the same way: inserting at 1 turns
    // a lastTab of 2 into 3 and leaves 0 and -1 alone.
    for (AbstractTab *other : std::as_const(d->tabs)) {
        AbstractTabPrivate *td = AbstractTabPrivate::get(other);
        if (other != tab && td->lastTab >= index)
            ++td->lastTab;
    }
    d->updateFocusStops();
    refresh();
    return index;
}

// Takes the tab out with takeTab and leaves its deletion to the event loop. An index out of range
// does nothing.
void AbstractTabBar::removeTab(int index)
{
    Q_D(AbstractTabBar);
    if (!d->validIndex(index))
        return;
    AbstractTab *tab = d->tabs.at(index);
    // Set before any signal goes out: if a slot deletes the bar, or when the deferred deletion
    // comes, the tab's destructor sees the flag and does not call back into the bar.
    AbstractTabPrivate::get(tab)->removed = true;
    // A bar deleted by the host's slots took the tab with it.
    if (!takeTab(index))
        return;
    // The tab may be the sender of what led here (its close button):
    // it goes once control is back in the event loop.
    tab->hide();
    tab->deleteLater();
    refresh();
}

// Called from the tab's destructor, so the tab serves as an address to look up and for its private
// data. An index of -1 means that the tab has already left the list.
void AbstractTabBar::tabDestroyed(AbstractTab *tab)
{
    const int index = tabIndex(tab);
    if (index == -1)
        return;
    if (takeTab(index))
        refresh();
}

// Ends a drag at once, without a settle animation. By this time moveTabPosition has already
// reordered the list during the drag and kept pressedIndex on the dragged tab, so one signal
// carries the net move: a tab picked up at 0 and now at 2 gives tabMoved(0, 2).
void AbstractTabBar::finishDrag()
{
    Q_D(AbstractTabBar);
    const int start = d->dragStartIndex;
    const int pressed = d->pressedIndex;
    // Worked out before the fields below are reset, since it depends on them.
    const bool moved = d->dragInProgress && d->validIndex(start) && d->validIndex(pressed) && start != pressed;
    d->dragInProgress = false;
    d->pressedIndex = -1;
    d->dragStartIndex = -1;
    d->dragStartPosition = QPoint();
    if (d->movingTab != nullptr)
        d->movingTab->hide();
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        // Stopping makes the animation call moveTabStopped on the bar. The press was cleared
        // above, so that call finds no drag left to end.
        if (td->animation != nullptr)
            td->animation->stop();
        td->dragOffset = 0;
        tab->update();
    }
    // The host learns where the dragged tab ended before the bar changes.
    if (moved)
        Q_EMIT tabMoved(start, pressed);
}

// Takes a tab out of the lists without deleting it, renumbers what refers to later tabs, and picks
// a new current tab if needed. Returns false when a slot deleted the bar: the caller must then
// touch no member. An index out of range counts as done and returns true.
bool AbstractTabBar::takeTab(int index)
{
    Q_D(AbstractTabBar);
    // The host's slots may delete the bar.
    const QPointer<AbstractTabBar> guard(this);
    // A drag does not outlive a change of the tabs under it.
    if (d->dragInProgress || d->pressedIndex != -1) {
        finishDrag();
        if (guard.isNull())
            return false;
    }
    // Checked again although removeTab has checked it: the tabMoved slots run by finishDrag may
    // have changed the list.
    if (!d->validIndex(index))
        return true;

    AbstractTab *tab = d->tabs.at(index);
    AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
    d->visibleTabs.removeAll(tab);
    // The shortcut was grabbed on the bar, not on the tab, so it would outlive the tab if it were
    // not released here.
    if (td->shortcutId != 0)
        releaseShortcut(td->shortcutId);
    td->shortcutId = 0;
    // An index in the numbering before the removal; it is corrected further down where it is used.
    const int candidate = td->lastTab;
    d->tabs.removeAt(index);
    if (td->animation != nullptr)
        td->animation->stop();

    // Renumbers the remembered predecessors. After removing tab 2, a lastTab of 2 becomes -1, 5
    // becomes 4, and 1 stays.
    for (AbstractTab *other : std::as_const(d->tabs)) {
        AbstractTabPrivate *od = AbstractTabPrivate::get(other);
        if (od->lastTab == index)
            od->lastTab = -1;
        else if (od->lastTab > index)
            --od->lastTab;
    }
    // Runs on the shortened list, before the new current tab is chosen, because the clamp below
    // works with firstVisible and lastVisible.
    calcFirstLastVisible(index, false, true);

    if (index == d->currentIndex) {
        // Cleared first, as the tab that slides into the freed place has the same number: removing
        // current tab 1 may select the new tab 1, and setCurrentIndex would return early if the
        // index still read 1.
        d->currentIndex = -1;
        if (d->tabs.isEmpty()) {
            Q_EMIT currentChanged(-1);
            if (guard.isNull())
                return false;
        } else {
            auto clamp = [d](int x) {
                // qBound needs an ordered range. When the remaining tabs are all hidden,
                // calcFirstLastVisible leaves 0 and -1, and the upper end is raised to 0.
                if (d->lastVisible < d->firstVisible)
                    d->lastVisible = d->firstVisible;
                return qBound(d->firstVisible, x, d->lastVisible);
            };
            int chosen = -1;
            switch (d->selectionBehaviorOnRemove) {
            // Removing tab 2 selects 1; removing tab 0 asks for -1, which the clamp turns into the
            // first visible tab.
            case SelectLeftTab: chosen = clamp(index - 1); break;
            // The right neighbour has already moved into the freed index. Removing tab 3, the last
            // of four, asks for 3 and is clamped to lastVisible, 2.
            case SelectRightTab: chosen = clamp(index); break;
            case SelectPreviousTab: {
                // Brings the predecessor into the new numbering: removing tab 1 turns a
                // predecessor of 3 into 2. If it is gone or hidden, the right neighbour is taken
                // instead.
                const int previous = candidate > index ? candidate - 1 : candidate;
                if (d->validIndex(previous) && !d->tabs.at(previous)->isHidden())
                    chosen = previous;
                else
                    chosen = clamp(index);
                break;
            }
            default: chosen = candidate; break;
            }
            if (d->validIndex(chosen)) {
                const QPointer<AbstractTab> chosenTab(d->tabs.at(chosen));
                // setCurrentIndex records the index it comes from as the new tab's lastTab, and
                // that is -1 at this point. The tab's earlier predecessor is put back afterwards,
                // so that removing several tabs in a row still walks back through the history.
                const int keep = AbstractTabPrivate::get(chosenTab.data())->lastTab;
                setCurrentIndex(chosen);
                if (guard.isNull())
                    return false;
                if (!chosenTab.isNull())
                    AbstractTabPrivate::get(chosenTab.data())->lastTab = keep;
            }
        }
    } else if (index < d->currentIndex) {
        // The same tab stays current; only its index moves, which no one
        // may refuse.
        --d->currentIndex;
        Q_EMIT currentChanged(d->currentIndex);
        if (guard.isNull())
            return false;
    }
    d->updateFocusStops();
    return true;
}

// Moves selection and keyboard focus from one tab to the next usable one in the direction of step.
// Hidden and disabled tabs are passed over; at either end nothing happens, as the search does not
// wrap round.
void AbstractTabBar::stepFocus(AbstractTab *from, int step)
{
    Q_D(AbstractTabBar);
    int index = tabIndex(from);
    if (index == -1)
        return;
    do {
        index += step;
    } while (d->validIndex(index) && !isUsable(d->tabs.at(index)));
    if (!d->validIndex(index))
        return;
    const QPointer<AbstractTabBar> guard(this);
    setCurrentIndex(index);
    if (guard.isNull())
        return;
    // The focus goes along even where the host refused the change: Space
    // then selects the tab.
    AbstractTab *target = d->tabs.at(index);
    target->setFocus(Qt::OtherFocusReason);
    // A target hidden or not yet laid out has no column, and indexOf then gives -1.
    if (d->scrollContainer != nullptr) {
        const int column = int(d->visibleTabs.indexOf(target));
        if (column >= 0)
            d->scrollContainer->ensureVisible(column);
    }
}

int AbstractTabBar::count() const
{
    Q_D(const AbstractTabBar);
    return int(d->tabs.size());
}

AbstractTab *AbstractTabBar::tabAt(int index)
{
    Q_D(AbstractTabBar);
    return d->validIndex(index) ? d->tabs.at(index) : nullptr;
}

const AbstractTab *AbstractTabBar::tabAt(int index) const
{
    Q_D(const AbstractTabBar);
    return d->validIndex(index) ? d->tabs.at(index) : nullptr;
}

// Compares addresses and does not look into the tab, so it also works for one in its destructor.
// The const_cast is there because the list holds non-const pointers. Gives -1 for a tab that is
// not in the list.
int AbstractTabBar::tabIndex(const AbstractTab *tab) const
{
    Q_D(const AbstractTabBar);
    return int(d->tabs.indexOf(const_cast<AbstractTab *>(tab)));
}

// Checks the stored index against the list, so callers get either the index of an existing tab or
// -1.
int AbstractTabBar::currentIndex() const
{
    Q_D(const AbstractTabBar);
    return d->validIndex(d->currentIndex) ? d->currentIndex : -1;
}

AbstractTab *AbstractTabBar::currentTab() const
{
    Q_D(const AbstractTabBar);
    return d->validIndex(d->currentIndex) ? d->tabs.at(d->currentIndex) : nullptr;
}

// The list as of the last calcSizeHint, less any tab taken since. A tab just inserted, shown or
// hidden while the bar is not visible is reflected after the next layout or size hint.
QList<AbstractTab *> AbstractTabBar::visibleTabs() const
{
    Q_D(const AbstractTabBar);
    return d->visibleTabs;
}

// The single way to select another tab with the host's consent. Asks through
// currentAboutToBeChanged, records the old index in the new tab, announces the change and scrolls
// the tab into view. An index with no tab leaves the current one as it is.
void AbstractTabBar::setCurrentIndex(int index)
{
    Q_D(AbstractTabBar);
    if (index == d->currentIndex)
        return;
    // While a drag runs, the current index follows the moving tabs through moveTabPosition; a
    // selection from elsewhere is refused until the drag ends.
    if (d->dragInProgress && d->pressedIndex != -1)
        return;
    // The host's slots may delete the bar.
    const QPointer<AbstractTabBar> guard(this);
    bool changed = true;
    // A slot can refuse the change by setting the second argument to false.
    Q_EMIT currentAboutToBeChanged(index, changed);
    if (guard.isNull() || !changed)
        return;
    update();
    if (d->validIndex(index)) {
        // Stored before currentIndex is overwritten; takeTab uses it to return to the previous tab
        // when this one is removed.
        AbstractTabPrivate::get(d->tabs.at(index))->lastTab = d->currentIndex;
        d->currentIndex = index;
        d->updateFocusStops();
        Q_EMIT currentChanged(index);
        if (guard.isNull())
            return;
    }
    // The container's columns are the visible tabs, not all of them.
    if (d->scrollContainer != nullptr && currentTab() != nullptr) {
        // Gives the column: with tabs 0 to 3 and tab 1 hidden, tab 3 is column 2.
        const int column = int(d->visibleTabs.indexOf(currentTab()));
        if (column >= 0)
            d->scrollContainer->ensureVisible(column);
    }
}

// Reorders the list and lets the layout place the tabs, in contrast to moveTabPosition, which
// shifts the geometry itself and animates it. The same tab stays current; if its number changes,
// currentChanged reports the new one.
void AbstractTabBar::moveTab(int from, int to)
{
    Q_D(AbstractTabBar);
    if (from == to || !d->validIndex(from) || !d->validIndex(to))
        return;
    d->tabs.move(from, to);
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        if (td->lastTab != -1)
            td->lastTab = calcPosition(from, to, td->lastTab);
    }
    const int oldCurrent = d->currentIndex;
    d->currentIndex = calcPosition(from, to, d->currentIndex);
    // The tabs show in list order: lay them out again.
    refresh();
    update();
    Q_EMIT tabMoved(from, to);
    if (d->currentIndex != oldCurrent)
        Q_EMIT currentChanged(d->currentIndex);
}

// Tells where an index ends up after the tab at from has moved to to. Moving 1 to 3 maps 1 to 3, 2
// to 1 and 3 to 2; moving 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3. Indices outside that span, -1
// among them, come back unchanged.
int AbstractTabBar::calcPosition(int from, int to, int index) const
{
    if (index == from)
        return to;
    if (from < to && index >= from && index <= to)
        return index - 1;
    if (from > to && index >= to && index <= from)
        return index + 1;
    return index;
}

// Tests the tab's own flag, so disabling the whole bar does not make its tabs read as disabled one
// by one.
bool AbstractTabBar::isTabEnabled(int index) const
{
    Q_D(const AbstractTabBar);
    return d->validIndex(index) && !d->tabs.at(index)->testAttribute(Qt::WA_ForceDisabled);
}

void AbstractTabBar::setTabEnabled(int index, bool enabled)
{
    Q_D(AbstractTabBar);
    if (!d->validIndex(index) || isTabEnabled(index) == enabled)
        return;
    AbstractTab *tab = d->tabs.at(index);
    tab->setEnabled(enabled);
    // The shortcut belongs to the bar and does not follow the tab's enabled state by itself.
    const int id = AbstractTabPrivate::get(tab)->shortcutId;
    if (id != 0)
        setShortcutEnabled(id, enabled);
    // A disabled tab does not stay current while another usable one exists: the search starts at
    // its right neighbour and then goes left. In the other direction, enabling a tab selects it if
    // there is no current tab or the current one is hidden.
    if (!enabled && index == d->currentIndex) {
        setCurrentIndex(selectNewCurrentIndexFrom(index + 1));
    } else if (enabled) {
        const AbstractTab *current = currentTab();
        if (current == nullptr || current->isHidden())
            setCurrentIndex(selectNewCurrentIndexFrom(index));
    }
}

bool AbstractTabBar::isTabVisible(int index) const
{
    Q_D(const AbstractTabBar);
    return d->validIndex(index) && !d->tabs.at(index)->isHidden();
}

void AbstractTabBar::setTabVisible(int index, bool visible)
{
    Q_D(AbstractTabBar);
    if (!d->validIndex(index) || isTabVisible(index) == visible)
        return;
    AbstractTab *tab = d->tabs.at(index);
    tab->setHidden(!visible);
    const int id = AbstractTabPrivate::get(tab)->shortcutId;
    if (id != 0)
        setShortcutEnabled(id, visible);
    // Comes before a new current tab is chosen, so that slots and styles which run then already
    // see the new visible range.
    calcFirstLastVisible(index, visible, false);
    if (!visible && index == d->currentIndex) {
        // The host's slots may delete the bar.
        const QPointer<AbstractTabBar> guard(this);
        setCurrentIndex(selectNewCurrentIndexFrom(index + 1));
        if (guard.isNull())
            return;
    }
    refresh();
}

// Looks for a usable tab from the given index to the right, then from just before it to the left;
// -1 if there is none. With four tabs and the last one just hidden, the call comes with 4: the
// first loop has nothing to do and the second passes over 3 and gives 2.
int AbstractTabBar::selectNewCurrentIndexFrom(int from) const
{
    Q_D(const AbstractTabBar);
    const QList<AbstractTab *> &tabs = d->tabs;
    for (int i = qMax(0, from); i < tabs.size(); ++i) {
        if (isUsable(tabs.at(i)))
            return i;
    }
    for (int i = qMin(from, int(tabs.size())) - 1; i >= 0; --i) {
        if (isUsable(tabs.at(i)))
            return i;
    }
    return -1;
}

// Keeps firstVisible and lastVisible. A tab being shown widens the range; one being hidden leads
// to a new scan at the end it stood at; a removal scans both ends, as the numbers have shifted.
// With no visible tab left the result is 0 and -1, a range whose end lies before its start.
void AbstractTabBar::calcFirstLastVisible(int index, bool visible, bool remove)
{
    Q_D(AbstractTabBar);
    if (visible) {
        d->firstVisible = qMin(d->firstVisible, index);
        d->lastVisible = qMax(d->lastVisible, index);
        return;
    }
    if (remove || index == d->firstVisible) {
        d->firstVisible = 0;
        for (int i = 0; i < d->tabs.size(); ++i) {
            if (!d->tabs.at(i)->isHidden()) {
                d->firstVisible = i;
                break;
            }
        }
    }
    if (remove || index == d->lastVisible) {
        d->lastVisible = -1;
        for (int i = int(d->tabs.size()) - 1; i >= 0; --i) {
            if (!d->tabs.at(i)->isHidden()) {
                d->lastVisible = i;
                break;
            }
        }
    }
}

// Selects the next usable tab in the direction of step and stops at the ends without wrapping.
// With no current tab, the start is -1, so a step of 1 begins at tab 0.
void AbstractTabBar::setCurrentNextEnabledIndex(int step)
{
    Q_D(AbstractTabBar);
    if (step == 0)
        return;
    const QList<AbstractTab *> &tabs = d->tabs;
    for (int i = currentIndex() + step; i >= 0 && i < tabs.size(); i += step) {
        if (isUsable(tabs.at(i))) {
            setCurrentIndex(i);
            return;
        }
    }
}

QString AbstractTabBar::tabToolTip(int index) const
{
    const AbstractTab *tab = tabAt(index);
    return tab != nullptr ? AbstractTabPrivate::get(tab)->toolTip : QString();
}

void AbstractTabBar::setTabToolTip(int index, const QString &tip)
{
    if (AbstractTab *tab = tabAt(index))
        AbstractTabPrivate::get(tab)->toolTip = tip;
}

// Where a tab shows, in the bar's coordinates. A missing or hidden tab gives an empty rectangle,
// which contains no point and adds nothing to a union, so callers need no check of their own.
QRect AbstractTabBar::tabRect(int index) const
{
    Q_D(const AbstractTabBar);
    const AbstractTab *tab = tabAt(index);
    if (tab == nullptr || tab->isHidden())
        return QRect();
    QRect rect = tab->geometry();
    // Bar coordinates also for tabs in the scroll container, which need not
    // start at the bar's left edge when left side widgets stand before it.
    // The layout has mirrored the tabs already: this is where they show.
    if (d->scrollContainer != nullptr)
        rect.translate(d->scrollContainer->pos() + d->scrollContainer->viewOffset());
    return rect;
}

// The current tab is asked first, so it wins where tabs overlap. Disabled tabs are found as well,
// which gives them their tool tips and lets a dragged tab pass them.
int AbstractTabBar::tabAt(const QPoint &pos) const
{
    Q_D(const AbstractTabBar);
    const int current = currentIndex();
    if (current != -1 && tabRect(current).contains(pos))
        return current;
    for (int i = 0; i < d->tabs.size(); ++i) {
        if (tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

// Like tabAt for a point, but passes over disabled tabs unless they are current: this is what a
// press may pick up.
int AbstractTabBar::indexAtPos(const QPoint &pos) const
{
    Q_D(const AbstractTabBar);
    const int current = currentIndex();
    if (current != -1 && tabRect(current).contains(pos))
        return current;
    for (int i = 0; i < d->tabs.size(); ++i) {
        if (isTabEnabled(i) && tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Settings

QSize AbstractTabBar::iconSize() const
{
    Q_D(const AbstractTabBar);
    // A negative side means that no size was set, and the style's measure is used. Zero counts as
    // a size that was set.
    const QSize &size = d->iconSize;
    if (size.width() >= 0 && size.height() >= 0)
        return size;
    const int side = style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, this);
    return QSize(side, side);
}

void AbstractTabBar::setIconSize(const QSize &size)
{
    Q_D(AbstractTabBar);
    d->iconSize = size;
    updateLayout(true);
    update();
}

Qt::TextElideMode AbstractTabBar::elideMode() const
{
    Q_D(const AbstractTabBar);
    return d->elideMode;
}

void AbstractTabBar::setElideMode(Qt::TextElideMode mode)
{
    Q_D(AbstractTabBar);
    d->elideMode = mode;
    refresh();
}

bool AbstractTabBar::tabsClosable() const
{
    Q_D(const AbstractTabBar);
    return d->tabsClosable;
}

void AbstractTabBar::setTabsClosable(bool closable)
{
    Q_D(AbstractTabBar);
    if (d->tabsClosable == closable)
        return;
    d->tabsClosable = closable;
    updateLayout(true);
    update();
}

bool AbstractTabBar::isMovable() const
{
    Q_D(const AbstractTabBar);
    return d->movable;
}

void AbstractTabBar::setMovable(bool movable)
{
    Q_D(AbstractTabBar);
    d->movable = movable;
}

bool AbstractTabBar::isScrollable() const
{
    Q_D(const AbstractTabBar);
    return d->scrollContainer != nullptr;
}

// Switches between tabs standing directly in the bar and tabs in a scroll container, moving the
// existing tab widgets over rather than making new ones.
void AbstractTabBar::setScrollable(bool scrollable)
{
    Q_D(AbstractTabBar);
    if (isScrollable() == scrollable)
        return;
    // Qt hides a widget it re-parents; tabs that were shown stay shown.
    auto moveTabsTo = [d](QWidget *parent) {
        for (AbstractTab *tab : std::as_const(d->tabs)) {
            const bool hidden = tab->isHidden();
            tab->setParent(parent);
            if (!hidden)
                tab->show();
        }
    };
    if (scrollable) {
        // The container has to exist before the move, because scrollView returns its view widget
        // from then on.
        d->scrollContainer = new ScrollContainer(this);
        moveTabsTo(scrollView());
        d->scrollContainer->show();
    } else {
        // The tabs leave before the container is deleted; as children of its view they would be
        // deleted with it.
        moveTabsTo(this);
        delete d->scrollContainer;
        d->scrollContainer = nullptr;
    }
    updateLayout(true);
    update();
}

bool AbstractTabBar::scrollButtonsBeside() const
{
    Q_D(const AbstractTabBar);
    return d->scrollContainer != nullptr && d->scrollContainer->scrollButtonsBeside();
}

// The setting lives in the scroll container, so it has an effect while the bar is scrollable and
// goes with the container.
void AbstractTabBar::setScrollButtonsBeside(bool beside)
{
    Q_D(AbstractTabBar);
    if (d->scrollContainer != nullptr)
        d->scrollContainer->setScrollButtonsBeside(beside);
}

AbstractTabBar::SelectionBehavior AbstractTabBar::selectionBehaviorOnRemove() const
{
    Q_D(const AbstractTabBar);
    return d->selectionBehaviorOnRemove;
}

void AbstractTabBar::setSelectionBehaviorOnRemove(SelectionBehavior behavior)
{
    Q_D(AbstractTabBar);
    d->selectionBehaviorOnRemove = behavior;
}

void AbstractTabBar::setDirectionRightSide(QBoxLayout::Direction direction)
{
    Q_D(AbstractTabBar);
    if (d->rightSideDirection == direction)
        return;
    d->rightSideDirection = direction;
    updateLayout(true);
}

// The widget that tabs must have as parent: the container's view when the bar scrolls, the bar
// itself otherwise.
QWidget *AbstractTabBar::scrollView() const
{
    Q_D(const AbstractTabBar);
    if (d->scrollContainer != nullptr)
        return d->scrollContainer->viewWidget();
    return const_cast<AbstractTabBar *>(this);
}

bool AbstractTabBar::isAnimated() const
{
    // The bar reads the title-bar tool tip hint, as its derived bars expect.
    return style()->styleHint(QStyle::SH_TitleBar_ShowToolTipsOnButtons, nullptr, this) > 0;
}

// The height that updateLayout keeps free below the side widgets; none here.
int AbstractTabBar::overlapping() const
{
    return 0;
}

// Makes the next updateLayout(false) do its work; nothing is laid out at this point.
void AbstractTabBar::setLayoutDirty()
{
    Q_D(AbstractTabBar);
    d->layoutDirty = true;
}

// Passes the wish on to the host and leaves the tab in place; it goes if the host calls removeTab.
void AbstractTabBar::closeButtonPressed(int index)
{
    if (index != -1)
        Q_EMIT tabCloseRequested(index);
}

// ---------------------------------------------------------------------------
// Side widgets

void AbstractTabBarPrivate::updateFocusStops()
{
    // The bar is the one stop of the Tab key and hands the focus to its
    // current tab; tabs take it from a click or from the arrow keys. Tabs
    // made after their neighbours in the window come late in its focus
    // chain: as stops of their own they would be reached out of place.
    for (AbstractTab *tab : std::as_const(tabs))
        tab->setFocusPolicy(Qt::ClickFocus);
}

// Shared part of the two insert methods, which have already put index into the valid range. Takes
// the widget over as a child, records it and rebuilds the side layout.
void AbstractTabBarPrivate::insertSideItem(AbstractTabBar *bar, int index, QWidget *widget, int stretch,
                                           Qt::Alignment alignment, bool rightSide)
{
    // Qt hides a widget it re-parents; show it again as a layout would,
    // unless it was hidden on purpose.
    const bool show
        = bar->isVisible() && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
    widget->setParent(bar);
    if (show)
        widget->show();
    auto *item = new AbstractTabBar::TabBarItem;
    item->stretch = stretch;
    item->widget = widget;
    item->rightSide = rightSide;
    item->alignment = alignment;
    // A widget can be listed more than once but is connected once, since sideWidgetDestroyed drops
    // all of its records in one go. The test has to run before the new record is inserted.
    bool listed = false;
    for (const AbstractTabBar::TabBarItem *other : std::as_const(sideItems))
        listed = listed || other->widget == widget;
    sideItems.insert(index, item);
    // A side widget deleted elsewhere must leave the list and the layout.
    if (!listed)
        QObject::connect(widget, &QObject::destroyed, bar,
                         [this, bar](QObject *object) { sideWidgetDestroyed(bar, object); });
    bar->updateLayoutWidgets();
}

// The widget is already in its destructor here, so its address is compared and nothing is called
// on it.
void AbstractTabBarPrivate::sideWidgetDestroyed(AbstractTabBar *bar, QObject *object)
{
    const qsizetype removed = sideItems.removeIf([object](AbstractTabBar::TabBarItem *item) {
        if (static_cast<QObject *>(item->widget) != object)
            return false;
        delete item;
        return true;
    });
    if (removed > 0)
        bar->updateLayoutWidgets();
}

// The list holds the left widgets first and the right ones after them, and updateLayoutWidgets
// relies on that. With two left widgets and one right one, the valid indices are 0 to 2, and 3 is
// turned into 2. Returns the index used, or -1 for a null widget.
int AbstractTabBar::insertWidgetToLeftSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    Q_D(AbstractTabBar);
    if (widget == nullptr)
        return -1;
    const int lastLeft = indexToLastRightWidget();
    // A left widget never stands among the right ones: the last valid place
    // is just after the last left widget.
    if (index < 0 || index > d->sideItems.size() || index > lastLeft + 1) {
        qCWarning(lcZarvelBase,
                  "AbstractTabBar::insertWidgetToLeftSide: Index out of range (%d), appending widget", index);
        index = lastLeft + 1;
    }
    d->insertSideItem(this, index, widget, stretch, alignment, false);
    return index;
}

// The valid places start just after the last left widget. With two left widgets and one right one,
// 2 and 3 are valid; 1 is turned into 2, which puts the widget before the other right ones.
int AbstractTabBar::insertWidgetToRightSide(int index, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    Q_D(AbstractTabBar);
    if (widget == nullptr)
        return -1;
    const int lastLeft = indexToLastRightWidget();
    if (index < 0 || index > d->sideItems.size() || index <= lastLeft) {
        qCWarning(lcZarvelBase,
                  "AbstractTabBar::insertWidgetToRightSide: Index out of range (%d), appending widget", index);
        index = lastLeft + 1;
    }
    d->insertSideItem(this, index, widget, stretch, alignment, true);
    return index;
}

// Inserts at the front, so adding A and then B gives the order B, A.
void AbstractTabBar::addWidgetToLeftSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget != nullptr)
        insertWidgetToLeftSide(0, widget, stretch, alignment);
}

// Inserts directly after the left widgets, so adding A and then B gives the order B, A on this
// side too.
void AbstractTabBar::addWidgetToRightSide(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (widget != nullptr)
        insertWidgetToRightSide(indexToLastRightWidget() + 1, widget, stretch, alignment);
}

// Searches from the end for an item not marked as right-hand, which makes the result the index of
// the last left widget; -1 without one. The index after it is where the right widgets begin.
int AbstractTabBar::indexToLastRightWidget() const
{
    Q_D(const AbstractTabBar);
    const QList<TabBarItem *> &items = d->sideItems;
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        if (!items.at(i)->rightSide)
            return i;
    }
    return -1;
}

// Drops the first record of the widget and hides it. The widget is not deleted and stays a child
// of the bar, so the caller decides what becomes of it.
void AbstractTabBar::removeWidget(QWidget *widget)
{
    Q_D(AbstractTabBar);
    if (widget == nullptr)
        return;
    for (int i = 0; i < d->sideItems.size(); ++i) {
        TabBarItem *item = d->sideItems.at(i);
        if (item->widget != widget)
            continue;
        d->sideItems.removeAt(i);
        // The destroyed connection serves all records of a widget; it is cut when the last one is
        // gone.
        bool listedAgain = false;
        for (const TabBarItem *other : std::as_const(d->sideItems))
            listedAgain = listedAgain || other->widget == widget;
        if (!listedAgain)
            disconnect(widget, &QObject::destroyed, this, nullptr);
        widget->hide();
        delete item;
        // The side layout must not keep the widget either.
        updateLayoutWidgets();
        updateLayout(true);
        return;
    }
}

// Builds the side layout anew from the list. The layout is not installed on the bar, so Qt does
// not run it: updateLayout has to give it its geometry, which is why the layout is marked dirty
// here. Deleting the old layout leaves the widgets alive.
void AbstractTabBar::updateLayoutWidgets()
{
    Q_D(AbstractTabBar);
    d->layoutDirty = true;
    delete d->sideLayout;
    d->sideLayout = new QHBoxLayout;
    d->sideLayout->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (; i < d->sideItems.size() && !d->sideItems.at(i)->rightSide; ++i) {
        const TabBarItem *item = d->sideItems.at(i);
        d->sideLayout->addWidget(item->widget, item->stretch, item->alignment);
    }
    // The stretch between the two groups takes up the free width and pushes the right widgets to
    // the far end. The second loop goes on from the index where the first one met a right-hand
    // item.
    d->sideLayout->addStretch(0);
    for (; i < d->sideItems.size(); ++i) {
        const TabBarItem *item = d->sideItems.at(i);
        d->sideLayout->addWidget(item->widget, item->stretch, item->alignment);
    }
}

// ---------------------------------------------------------------------------
// Sizes and layout

QSize AbstractTabBar::calcMinSize(QWidget *widget) const
{
    if (widget == nullptr)
        return QSize(0, 0);
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minHint = widget->minimumSizeHint();
    auto along = [](QSizePolicy::Policy p, int hintValue, int minHintValue) {
        // Tested first, because Ignored contains the shrink flag as well and would otherwise take
        // the minimum hint.
        if (p == QSizePolicy::Ignored)
            return 0;
        if (p & QSizePolicy::ShrinkFlag)
            return minHintValue;
        return qMax(hintValue, minHintValue);
    };
    int w = along(policy.horizontalPolicy(), hint.width(), minHint.width());
    int h = along(policy.verticalPolicy(), hint.height(), minHint.height());
    w = qMin(w, widget->maximumWidth());
    h = qMin(h, widget->maximumHeight());
    if (widget->minimumWidth() > 0)
        w = widget->minimumWidth();
    if (widget->minimumHeight() > 0)
        h = widget->minimumHeight();
    // Hints can be -1 where a widget has none; the result does not go below zero.
    return QSize(qMax(0, w), qMax(0, h));
}

// Does more than measure: it rebuilds visibleTabs and stores in each visible tab the sizes that
// updateLayout then works with. The widths add up and the greatest height goes to all: tabs of 100
// by 30 and 80 by 34 give 180 by 34.
QSize AbstractTabBar::calcSizeHint()
{
    Q_D(AbstractTabBar);
    d->visibleTabs.clear();
    int width = 0;
    int height = 0;
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        if (tab->isHidden())
            continue;
        d->visibleTabs.append(tab);
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        td->sizeHint = tab->sizeHint();
        // Without eliding, a tab must show its whole text, so its minimum is its full size and it
        // will not be shrunk.
        td->minimumSize = d->elideMode == Qt::ElideNone ? td->sizeHint : tab->minimumSizeHint();
        height = qMax(height, td->sizeHint.height());
    }
    for (AbstractTab *tab : std::as_const(d->visibleTabs)) {
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        td->sizeHint.setHeight(height);
        td->minimumSize.setHeight(height);
        width += td->sizeHint.width();
    }
    return QSize(width, height);
}

QSize AbstractTabBar::sizeHint() const
{
    Q_D(const AbstractTabBar);
    // Measuring refreshes the cached sizes and the visible list, hence the const_cast in a const
    // method.
    const QSize size = const_cast<AbstractTabBar *>(this)->calcSizeHint();
    int height = size.height();
    if (d->sideLayout != nullptr) {
        // The layout belongs to no widget, so nothing tells it when a side widget's hint changes;
        // its cached size is thrown away before it is asked.
        d->sideLayout->invalidate();
        height = qMax(height, d->sideLayout->sizeHint().height());
    }
    return QSize(size.width(), height);
}

// The room left between the side widgets, read from their geometry: the side layout must have been
// applied before. QRect's right edge is inclusive. In a bar 500 wide, with a left widget ending at
// 49 and a right one starting at 460, the result runs from 50 to 459 and is 410 wide.
QRect AbstractTabBar::calcCenterRect() const
{
    Q_D(const AbstractTabBar);
    // Right to left, the layout puts the leading ("left") side widgets on
    // the right and the trailing ones on the left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QList<TabBarItem *> &items = d->sideItems;
    int left = 0;
    int right = width() - 1;
    for (const TabBarItem *item : items) {
        if (item->widget->isHidden())
            continue;
        const QRect geometry = item->widget->geometry();
        // Left to right, the items not marked as right-hand stand on the left; right to left it is
        // the marked ones. One comparison covers both.
        const bool onLeft = item->rightSide == rtl;
        if (onLeft)
            left = qMax(left, geometry.right() + 1);
        else
            right = qMin(right, geometry.left() - 1);
    }
    return QRect(QPoint(left, 0), QPoint(right, height() - 1));
}

// Lays out in a fixed order: measure the tabs, place the side widgets, take what remains between
// them, shrink the tabs to it, place them, then inform the scroll container. Each step uses the
// result of the one before. Without force it does nothing unless the layout is marked dirty.
void AbstractTabBar::updateLayout(bool force)
{
    Q_D(AbstractTabBar);
    if (!force && !d->layoutDirty)
        return;
    d->layoutDirty = false;

    const QSize barSize = calcSizeHint();
    const int n = int(d->visibleTabs.size());
    QRect sideRect(0, 0, width(), height() - overlapping());
    if (d->sideLayout != nullptr) {
        // The layout is no widget's own and learns no direction from one.
        d->sideLayout->setDirection(layoutDirection() == Qt::RightToLeft ? QBoxLayout::RightToLeft
                                                                         : QBoxLayout::LeftToRight);
        // In this direction the side layout gets no more width than tabs and side widgets need, so
        // the right widgets follow straight after the tabs. With 300 for the tabs and side widgets
        // of 40 and 60 in a bar of 800, it is 400 wide. With RightToLeft it spans the bar and the
        // right widgets stand at the far edge.
        if (d->rightSideDirection == QBoxLayout::LeftToRight) {
            int wanted = barSize.width();
            for (const TabBarItem *item : std::as_const(d->sideItems)) {
                if (!item->widget->isHidden())
                    wanted += item->widget->sizeHint().width();
            }
            if (wanted < sideRect.width())
                sideRect.setWidth(wanted);
            d->sideLayout->setGeometry(QStyle::visualRect(layoutDirection(), rect(), sideRect));
        } else if (d->rightSideDirection == QBoxLayout::RightToLeft) {
            d->sideLayout->setGeometry(sideRect);
        }
    }

    const QRect center = calcCenterRect();
    int shrink = 0;
    // Spreads the missing width evenly; the extra pixel makes up for rounding down. Three tabs of
    // 100 in 260 lack 40: 13 each would save 39, 14 each save 42. A tab is not taken below its
    // minimum, so the row may still be longer than the room.
    if (n > 0 && center.width() < barSize.width())
        shrink = qRound(double(barSize.width() - center.width()) / n) + 1;

    // Tabs in the scroll view start at its left edge; tabs in the bar start
    // after the leading side widgets instead of beneath them, and right to
    // left they run from the right. Their geometry is where they show, so
    // hit tests and drags need no mirroring of their own.
    const bool mirrored = d->mirrored(this);
    const bool inView = d->scrollContainer != nullptr;
    auto tabWidth = [&](const AbstractTab *tab) {
        const AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        return shrink > 0 ? qMax(td->sizeHint.width() - shrink, td->minimumSize.width()) : td->sizeHint.width();
    };
    // A mirrored scroll view is as long as its tabs; they run from its right.
    int total = 0;
    for (const AbstractTab *tab : std::as_const(d->visibleTabs))
        total += tabWidth(tab);
    int x = inView ? 0 : center.left();
    for (AbstractTab *tab : std::as_const(d->visibleTabs)) {
        const int w = tabWidth(tab);
        const int h = AbstractTabPrivate::get(tab)->sizeHint.height();
        int left = x;
        // Mirrors the running position. In a view with tabs of 100 and 80, the first starts at 80
        // and the second at 0. In a centre from 50 to 459, a first tab of 100 starts at 360 and so
        // ends at 459.
        if (mirrored)
            left = inView ? total - x - w : center.left() + center.right() - x - w + 1;
        // Tabs stand on the lower edge: in a bar 40 high, tabs of 34 start at 6.
        tab->setGeometry(QRect(left, center.top() + center.height() - h, w, h));
        x += w;
    }

    if (d->scrollContainer != nullptr) {
        // Setting an unchanged geometry sends no resize event, so the container is told directly
        // that the tabs inside it may have changed.
        if (d->scrollContainer->geometry() == center)
            d->scrollContainer->updateLayout();
        else
            d->scrollContainer->setGeometry(center);
    }
}

// Marks the layout dirty and carries it out at once if the bar is visible; otherwise the mark
// stays for a later updateLayout.
void AbstractTabBar::refresh()
{
    Q_D(AbstractTabBar);
    // A press still noted while no mouse button is down is left over, as its release did not
    // arrive; it is closed before the tabs are laid out.
    if (d->pressedIndex != -1 && d->movable && QApplication::mouseButtons() == Qt::NoButton) {
        moveTabStopped(d->pressedIndex);
        if (!d->validIndex(d->pressedIndex))
            d->pressedIndex = -1;
    }
    d->layoutDirty = true;
    if (isVisible()) {
        updateLayout(false);
        update();
    }
}

// ---------------------------------------------------------------------------
// Events of the bar

bool AbstractTabBar::event(QEvent *event)
{
    Q_D(AbstractTabBar);
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // No tab under the pointer gives index -1 and an empty text. The event then goes to
        // QWidget, which shows the bar's own tool tip if it has one.
        const QString tip = tabToolTip(tabAt(help->pos()));
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this, QRect(), -1);
            return true;
        }
    } else if (event->type() == QEvent::Shortcut) {
        // The tabs' mnemonics are grabbed on the bar, so their events arrive here, and the id
        // tells which tab is meant.
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        for (int i = 0; i < d->tabs.size(); ++i) {
            if (AbstractTabPrivate::get(d->tabs.at(i))->shortcutId == shortcut->shortcutId()) {
                setCurrentIndex(i);
                event->accept();
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void AbstractTabBar::resizeEvent(QResizeEvent *event)
{
    Q_D(AbstractTabBar);
    QWidget::resizeEvent(event);
    // Forced, because a new size does not set the dirty mark. The container is then turned to the
    // current tab again, as the new width may have pushed it out of view.
    updateLayout(true);
    if (d->scrollContainer != nullptr && currentTab() != nullptr) {
        const int column = int(d->visibleTabs.indexOf(currentTab()));
        if (column >= 0)
            d->scrollContainer->moveTo(column);
    }
}

void AbstractTabBar::showEvent(QShowEvent *)
{ }

// Passes the focus to the current tab and keeps the reason, so that the tab can tell a Tab key
// from a click. With no visible current tab the bar keeps the focus.
void AbstractTabBar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (AbstractTab *tab = currentTab(); tab != nullptr && tab->isVisible())
        tab->setFocus(event->reason());
}

bool AbstractTabBar::focusNextPrevChild(bool next)
{
    // From the bar or any of its tabs, the Tab key goes on from where the
    // bar stands in the window's focus chain, past everything inside it.
    const QWidget *top = window();
    QWidget *widget = this;
    // The focus chain is a ring, so the walk ends when it is back at the bar; the count is a
    // second limit.
    for (int guard = 0; guard < 10000; ++guard) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (widget == nullptr || widget == this)
            break;
        if (isAncestorOf(widget))
            continue;
        // Compared with the whole mask because StrongFocus and WheelFocus include TabFocus along
        // with other bits. Disabled, hidden and foreign-window widgets are passed over. If no
        // widget fits, Qt's own search decides.
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
            && widget->isVisibleTo(top) && widget->window() == top) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// A new font, style or direction changes sizes and places without setting the dirty mark, hence
// the forced layout. The side layout, which belongs to no widget, has to be invalidated by hand.
void AbstractTabBar::changeEvent(QEvent *event)
{
    Q_D(AbstractTabBar);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LayoutDirectionChange) {
        if (d->sideLayout != nullptr)
            d->sideLayout->invalidate();
        updateLayout(true);
    }
    QWidget::changeEvent(event);
}

// The axis with the larger turn counts. One event moves the selection by one tab whatever its
// size: 120 selects the previous tab, -120 the next.
void AbstractTabBar::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    setCurrentNextEnabledIndex(delta <= 0 ? 1 : -1);
    event->accept();
}

void AbstractTabBar::keyPressEvent(QKeyEvent *event)
{
    Q_D(AbstractTabBar);
    const bool rtl = d->mirrored(this);
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentNextEnabledIndex(rtl ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_Right:
        setCurrentNextEnabledIndex(rtl ? -1 : 1);
        event->accept();
        return;
    case Qt::Key_Escape: {
        // Read before stopAnimation, which may clear the press.
        const int pressed = d->pressedIndex;
        const int start = d->dragStartIndex;
        // True when a drag was under way: the dragged tab then returns to where it began. Dragged
        // from 0 to 2, it is moved from 2 to 0, and no tabMoved is sent. The key is ignored in
        // either case, so a dialog around the bar can still react to it.
        if (stopAnimation()) {
            // The settle may already have cleared the pressed index.
            moveTabPosition(pressed, start);
            d->pressedIndex = -1;
            d->dragStartIndex = -1;
        }
        event->ignore();
        return;
    }
    default: event->ignore(); return;
    }
}

void AbstractTabBar::paintEvent(QPaintEvent *)
{
    Q_D(AbstractTabBar);
    QStyleOptionTabBarBase option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.documentMode = false;
    if (parentWidget() != nullptr) {
        QStyleOptionTab tabOption;
        tabOption.shape = QTabBar::RoundedNorth;
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &tabOption, this);
        if (overlap > 0)
            option.rect = QRect(0, height() - overlap, width(), overlap);
    }
    // The united area of the visible tabs; hidden ones contribute empty rectangles.
    QRect tabsRect;
    for (int i = 0; i < d->tabs.size(); ++i)
        tabsRect |= tabRect(i);
    option.tabBarRect = tabsRect;
    option.selectedTabRect = tabRect(d->dragInProgress ? d->pressedIndex : currentIndex());

    // The floating copy of the dragged tab is placed here: the mouse moves store the offset and
    // request a repaint. The style's tab overlap widens it on both sides.
    if (d->dragInProgress && d->movingTab != nullptr && d->validIndex(d->pressedIndex)) {
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this);
        const int offset = AbstractTabPrivate::get(d->tabs.at(d->pressedIndex))->dragOffset;
        d->movingTab->setGeometry(tabRect(d->pressedIndex).translated(offset, 0).adjusted(-overlap, 0, overlap, 0));
    }
    QPainter painter(this);
    paintTabBarFrame(&painter, &option);
}

// ---------------------------------------------------------------------------
// Dragging

void AbstractTabBar::mousePressEvent(QMouseEvent *event)
{
    Q_D(AbstractTabBar);
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    // An earlier press that was not finished is closed before a new one is recorded.
    if (d->pressedIndex != -1 && d->movable)
        moveTabStopped(d->pressedIndex);
    d->pressedIndex = indexAtPos(event->position().toPoint());
    if (!d->validIndex(d->pressedIndex))
        return;
    event->accept();
    if (d->movable) {
        d->dragStartPosition = event->position().toPoint();
        d->dragStartIndex = d->pressedIndex;
    }
}

void AbstractTabBar::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(AbstractTabBar);
    event->ignore();
    if (!d->movable)
        return;
    const QPoint pos = event->position().toPoint();
    // No button is down although a tab is noted as pressed, so the release was missed and the
    // press ends here.
    if (d->pressedIndex != -1 && event->buttons() == Qt::NoButton)
        moveTabStopped(d->pressedIndex);

    // A press becomes a drag once the pointer has gone further than the platform's drag distance,
    // so a slightly shaky click does not move tabs.
    if (d->pressedIndex != -1 && !d->dragInProgress
        && (d->dragStartPosition - pos).manhattanLength() > QApplication::startDragDistance()) {
        d->dragInProgress = true;
        createMovableTab();
    }

    if (event->buttons() == Qt::LeftButton && d->dragInProgress && d->validIndex(d->pressedIndex)) {
        AbstractTabPrivate *pd = AbstractTabPrivate::get(d->tabs.at(d->pressedIndex));
        const int offset = pos.x() - d->dragStartPosition.x();
        pd->dragOffset = offset;
        const QRect pressedRect = tabRect(d->pressedIndex);
        // Probes with the leading edge of the dragged tab as it shows. A tab from 100 to 199
        // pulled 70 to the right probes at 269 and finds the neighbour from 200 to 299. At 70,
        // more than half of that neighbour's width, the two change places.
        const QPoint probe(offset + (offset < 0 ? pressedRect.left() : pressedRect.right()), pressedRect.top());
        const int over = tabAt(probe);
        if (d->validIndex(over) && over != d->pressedIndex) {
            // Turns a direction on screen into one in the list: in a mirrored bar the indices grow
            // to the left.
            int step = d->mirrored(this) ? -1 : 1;
            int distance = offset;
            if (offset < 0) {
                step = -step;
                distance = -distance;
            }
            const int half = tabRect(over).width() / 2;
            // Brings the tabs passed over, one by one, to the place of the held tab. pressedIndex
            // changes within moveTabPosition and is read afresh each time: with 1 held over 3, tab
            // 2 goes to 1, then tab 3 to 2, and the held tab ends at 3.
            for (int i = d->pressedIndex; i != over && d->validIndex(i + step); i += step) {
                if (distance > half)
                    moveTabPosition(i + step, d->pressedIndex);
            }
        }
        update();
    }
    if (event->buttons() == Qt::LeftButton)
        event->accept();
}

void AbstractTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(AbstractTabBar);
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    // Without a settle animation the pressed index is cleared at once.
    const int pressed = d->pressedIndex;
    const int start = d->dragStartIndex;
    // The swaps during a drag are not announced one by one; the host gets a single signal with the
    // start and the end. A plain click, or a tab dropped where it began, sends none.
    if (stopAnimation() && start != pressed)
        Q_EMIT tabMoved(start, pressed);
    d->dragStartIndex = -1;
    d->pressedIndex = -1;
}

// The floating copy is made for the first drag and used again for later ones, with a new picture
// each time.
void AbstractTabBar::createMovableTab()
{
    Q_D(AbstractTabBar);
    if (d->movingTab == nullptr)
        d->movingTab = new MovableTabWidget(this);
    d->movingTab->initialize(tabAt(d->pressedIndex));
    d->movingTab->raise();
    d->movingTab->show();
}

// Moves a tab in the list and on screen without a new layout, so that running drags and animations
// are not disturbed. Example: tab 1 is held at 100 to 199, pulled by 70, and tab 2 at 200 to 279
// moves to 1. Tab 1 shifts to 180 and tab 2 to 100. All stored indices are mapped by calcPosition,
// and the moved tab then slides in from its old place.
void AbstractTabBar::moveTabPosition(int from, int to)
{
    Q_D(AbstractTabBar);
    if (from < 0 || to < 0 || from == to || !d->validIndex(from) || !d->validIndex(to))
        return;
    const bool mirrored = d->mirrored(this);
    const int pre = tabRect(from).left();
    const int oldPressedX = d->validIndex(d->pressedIndex) ? d->tabs.at(d->pressedIndex)->geometry().x() : 0;

    // The tabs between step by the moving tab's width towards its old
    // place; one that is on its way somewhere stays where it shows.
    AbstractTab *moving = d->tabs.at(from);
    const int movingWidth = moving->geometry().width();
    const bool towardsEnd = from < to;
    // Tabs between give way against the direction of the move: to the left when the moving tab
    // goes right. A mirrored bar turns the sign round.
    const int shift = (towardsEnd != mirrored) ? -movingWidth : movingWidth;
    for (int i = qMin(from, to); i <= qMax(from, to); ++i) {
        if (i == from)
            continue;
        AbstractTab *tab = d->tabs.at(i);
        tab->move(tab->x() + shift, tab->y());
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        // The offset takes back what the geometry gained. Shifted by 80, a tab showing at an
        // offset of 70 continues with -10 and does not jump.
        if (td->dragOffset != 0)
            td->dragOffset -= shift;
    }
    const QRect target = d->tabs.at(to)->geometry();
    if (shift < 0)
        moving->move(target.right() + 1, moving->y());
    else
        moving->move(target.left() - movingWidth, moving->y());

    d->tabs.move(from, to);
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        AbstractTabPrivate *td = AbstractTabPrivate::get(tab);
        if (td->lastTab != -1)
            td->lastTab = calcPosition(from, to, td->lastTab);
    }
    d->currentIndex = calcPosition(from, to, d->currentIndex);
    // Keep the visible list (the scroll container's columns) in tab order.
    QList<AbstractTab *> visible;
    for (AbstractTab *tab : std::as_const(d->tabs)) {
        if (d->visibleTabs.contains(tab))
            visible.append(tab);
    }
    d->visibleTabs = visible;

    if (d->pressedIndex != -1) {
        d->pressedIndex = calcPosition(from, to, d->pressedIndex);
        if (d->validIndex(d->pressedIndex)) {
            // The pointer keeps its place on the dragged tab, which now
            // starts elsewhere.
            const int newPressedX = d->tabs.at(d->pressedIndex)->geometry().x();
            // The drag offset is measured from this point. The held tab moved from 100 to 180, so
            // the start moves by 80 and the same pointer position gives -10 in place of 70: shown
            // at 170 before and after.
            d->dragStartPosition.rx() += newPressedX - oldPressedX;
        }
    }
    const int post = tabRect(to).left();
    AbstractTab *settled = d->tabs.at(to);
    // The tab is at its new place already, so it is drawn back by the distance: from 200 to 100 it
    // starts with an offset of 100 and the animation runs it down to 0.
    AbstractTabPrivate::get(settled)->dragOffset += pre - post;
    settled->startAnimation(this, kSettleDuration);
}

// Takes the intermediate values of a settle animation. A tab that has left the list comes with
// index -1 and is passed over.
void AbstractTabBar::moveTabOffset(int index, int offset)
{
    Q_D(AbstractTabBar);
    if (!d->validIndex(index))
        return;
    AbstractTabPrivate::get(d->tabs.at(index))->dragOffset = offset;
    d->tabs.at(index)->update();
    update();
}

// Called when a settle ends or is not needed. While other animations run, or another tab is held,
// it clears the offset of this tab alone. When none runs and the index is the held tab, or none is
// held, it resets all offsets, hides the floating copy and ends the press, so the last settle to
// finish cleans up.
void AbstractTabBar::moveTabStopped(int index)
{
    Q_D(AbstractTabBar);
    const bool cleanup = d->pressedIndex == -1 || index == d->pressedIndex || !d->validIndex(index);
    bool running = false;
    for (const AbstractTab *tab : std::as_const(d->tabs)) {
        const DragTabAnimation *animation = AbstractTabPrivate::get(tab)->animation;
        running = running || (animation != nullptr && animation->state() == QAbstractAnimation::Running);
    }
    if (cleanup && !running) {
        if (d->movingTab != nullptr)
            d->movingTab->hide();
        for (AbstractTab *tab : std::as_const(d->tabs)) {
            AbstractTabPrivate::get(tab)->dragOffset = 0;
            tab->update();
        }
        if (d->pressedIndex != -1 && d->movable) {
            d->pressedIndex = -1;
            d->dragInProgress = false;
            d->dragStartPosition = QPoint();
        }
    } else {
        if (!d->validIndex(index))
            return;
        AbstractTabPrivate::get(d->tabs.at(index))->dragOffset = 0;
        d->tabs.at(index)->update();
    }
    update();
}

// Ends the drag and lets the held tab settle into its place. False means that no drag was under
// way, which callers use to tell a click from a drop. Where no animation runs, the press is
// already cleared on return, so callers read the indices first.
bool AbstractTabBar::stopAnimation()
{
    Q_D(AbstractTabBar);
    if (!d->movable || !d->dragInProgress || !d->validIndex(d->pressedIndex))
        return false;
    AbstractTab *tab = d->tabs.at(d->pressedIndex);
    const int offset = qAbs(AbstractTabPrivate::get(tab)->dragOffset);
    const int width = tabRect(d->pressedIndex).width();
    // A tab hidden during the drag has no width: it settles at once.
    const int duration = width > 0 ? qMin(offset * kSettleDuration / width, kSettleDuration) : 0;
    // Cleared before the settle starts, because the current tab does not paint itself while a drag
    // is in progress.
    d->dragInProgress = false;
    if (d->movingTab != nullptr)
        d->movingTab->hide();
    d->dragStartPosition = QPoint();
    tab->startAnimation(this, duration);
    return true;
}

// ---------------------------------------------------------------------------
// MovableTabWidget, DragTabAnimation, ScrollContainer

MovableTabWidget::MovableTabWidget(QWidget *parent)
    : QWidget(parent)
{
    setFont(parent->font());
}

// Paints the tab once into a pixmap, and the drag then moves that picture. The pixmap has device
// pixels: 120 by 30 at a ratio of 1.5 is 180 by 45. An empty tab rectangle gives a null pixmap, on
// which nothing may be painted.
void MovableTabWidget::initialize(AbstractTab *tab)
{
    if (tab == nullptr)
        return;
    const QRect rect = tab->tabBar()->tabRect(tab->index());
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (!pixmap.isNull()) {
        QStylePainter painter(&pixmap, tab);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(tab->font());
        StyleOptionTab option;
        tab->initStyleOption(&option);
        option.rect = QRect(QPoint(0, 0), rect.size());
        // Drawn as a single tab, since the copy floats apart from its neighbours.
        option.position = QStyleOptionTab::OnlyOneTab;
        tab->paint(&painter, &option);
    }
    m_pixmap = pixmap;
    setGeometry(rect);
    update();
}

void MovableTabWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

// Made without a parent: the tab keeps it and deletes it in its destructor.
DragTabAnimation::DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar)
    : QVariantAnimation()
    , m_tab(tab)
    , m_bar(bar)
{
    setEasingCurve(QEasingCurve::InOutQuad);
}

void DragTabAnimation::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    QVariantAnimation::updateState(newState, oldState);
    // Reports the end to the bar, whether the animation ran out or was stopped. A stop made by
    // restart is not reported, as moveTabStopped would set the tab's offset to zero just before it
    // moves on.
    if (newState == QAbstractAnimation::Stopped && !m_restarting)
        m_bar->moveTabStopped(m_bar->tabIndex(m_tab));
}

void DragTabAnimation::updateCurrentValue(const QVariant &value)
{
    // Qt also computes a value when the start or end value is set on a stopped animation; such
    // values must not move the tab.
    if (state() == QAbstractAnimation::Running)
        m_bar->moveTabOffset(m_bar->tabIndex(m_tab), value.toInt());
}

// Runs the offset from the given value to 0, the place of rest. Stopping first lets the new values
// begin a fresh run from where the tab shows.
void DragTabAnimation::restart(int from, int duration)
{
    if (state() != QAbstractAnimation::Stopped) {
        m_restarting = true;
        stop();
        m_restarting = false;
    }
    setStartValue(from);
    setEndValue(0);
    setDuration(duration);
    start();
}

ScrollContainer::ScrollContainer(AbstractTabBar *bar)
    : AbstractScrollWidgetBar(bar, Qt::Horizontal)
    , m_bar(bar)
{
    // The focus belongs to the tabs, and their arrow keys select; the container must not take it.
    setFocusPolicy(Qt::NoFocus);
    setPageIndent(0);
    setArrowRoom(true);
    setItemIndent(0);
    setMargins(QMargins(0, 0, 0, 0));
    setColumnStepping(1);
}

// Columns are the visible tabs in list order; a hidden tab has none.
int ScrollContainer::getColumnCount() const
{
    return int(AbstractTabBarPrivate::get(m_bar)->visibleTabs.size());
}

QSize ScrollContainer::getColumnSize(int index) const
{
    const QList<AbstractTab *> &tabs = AbstractTabBarPrivate::get(m_bar)->visibleTabs;
    if (index < 0 || index >= tabs.size())
        return QSize(-1, -1);
    // Reads the present geometry, so the tabs must be placed before the container is updated,
    // which is the order in AbstractTabBar::updateLayout.
    return tabs.at(index)->geometry().size();
}

// Nothing to place here: the tabs get their geometry from the bar's updateLayout.
void ScrollContainer::updateItemsLayout()
{ }

QPoint ScrollContainer::viewOffset() const
{
    return getViewOffset();
}

// When the current tab is wholly in view, the event is ignored and goes up to the bar, whose
// wheelEvent selects the neighbouring tab. Otherwise the container scrolls.
void ScrollContainer::wheelEvent(QWheelEvent *event)
{
    // The tab rectangle is in bar coordinates already; the container's
    // geometry is too.
    const QRect current = m_bar->tabRect(m_bar->currentIndex()).adjusted(0, 1, 0, -1);
    if (current.isValid() && geometry().contains(current)) {
        event->ignore();
        return;
    }
    AbstractScrollWidgetBar::wheelEvent(event);
}

// ---------------------------------------------------------------------------
// AbstractTab

AbstractTab::AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text)
    : QWidget(bar)
    , zvl_d_AbstractTab(new AbstractTabPrivate)
{
    Q_D(AbstractTab);
    d->tabBar = bar;
    d->icon = icon;
    d->text = text;
    setFocusPolicy(Qt::ClickFocus);
    // Move events are needed without a button held, for the highlight of the close button.
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    // Comes last, as it needs both the bar and the text.
    updateShortcut();
}

AbstractTab::~AbstractTab()
{
    Q_D(AbstractTab);
    // Deleted by the host rather than removed: the bar lets go of it as of
    // a removed tab. Removed tabs (and those of a bar being destroyed) are
    // no longer in its list.
    if (!d->removed && d->tabBar != nullptr) {
        // The host's slots may delete the bar, whose children would then
        // include this half-destroyed tab: it leaves them first.
        setParent(nullptr);
        d->tabBar->tabDestroyed(this);
    }
    delete d->animation;
}

AbstractTabBar *AbstractTab::tabBar() const
{
    Q_D(const AbstractTab);
    return d->tabBar;
}

QObject *AbstractTab::object() const
{
    Q_D(const AbstractTab);
    return d->object;
}

void AbstractTab::setObject(QObject *object)
{
    Q_D(AbstractTab);
    d->object = object;
}

int AbstractTab::shortcutId() const
{
    Q_D(const AbstractTab);
    return d->shortcutId;
}

// Looked up in the bar's list on each call instead of being stored, so moving tabs needs no update
// here. Gives -1 while the tab is not in the list.
int AbstractTab::index() const
{
    Q_D(const AbstractTab);
    return d->tabBar != nullptr ? d->tabBar->tabIndex(this) : -1;
}

bool AbstractTab::isCurrent() const
{
    Q_D(const AbstractTab);
    return d->tabBar != nullptr && d->tabBar->currentTab() == this;
}

QString AbstractTab::text() const
{
    Q_D(const AbstractTab);
    return d->text;
}

void AbstractTab::setText(const QString &text)
{
    Q_D(AbstractTab);
    if (d->text == text)
        return;
    d->text = text;
    // The text may carry another mnemonic and have another width, so both the shortcut and the
    // bar's layout are renewed.
    updateShortcut();
    if (d->tabBar != nullptr)
        d->tabBar->updateLayout(true);
}

QIcon AbstractTab::icon() const
{
    Q_D(const AbstractTab);
    return d->icon;
}

QColor AbstractTab::textColor() const
{
    Q_D(const AbstractTab);
    return d->textColor;
}

void AbstractTab::setTextColor(const QColor &color)
{
    Q_D(AbstractTab);
    d->textColor = color;
    update();
}

// Grabs the mnemonic in the text on the bar, for the whole window: "&File" gives Alt+F. The old id
// is released first, or both keys would stay active. A text without a mnemonic gives id 0, which
// the bar treats as no shortcut.
void AbstractTab::updateShortcut()
{
    Q_D(AbstractTab);
    AbstractTabBar *bar = d->tabBar;
    if (bar == nullptr)
        return;
    if (d->shortcutId != 0)
        bar->releaseShortcut(d->shortcutId);
    d->shortcutId = bar->grabShortcut(QKeySequence::mnemonic(d->text), Qt::WindowShortcut);
    // A newly grabbed shortcut starts enabled, so the tab's state has to be applied again.
    if (d->shortcutId != 0)
        bar->setShortcutEnabled(d->shortcutId, isEnabled());
}

// Fills the option from the tab and the bar's state. Outside the bar's list it leaves the option
// untouched, as the position fields need an index.
void AbstractTab::initBasicStyleOption(StyleOptionTab *option) const
{
    Q_D(const AbstractTab);
    AbstractTabBar *bar = d->tabBar;
    const int index = this->index();
    if (option == nullptr || index == -1)
        return;
    const AbstractTabBarPrivate *bd = AbstractTabBarPrivate::get(bar);
    option->initFrom(this);
    option->row = 0;
    option->state &= ~QStyle::State_HasFocus;
    if (index == bd->pressedIndex)
        option->state |= QStyle::State_Sunken;
    const int current = bar->currentIndex();
    if (index == current)
        option->state |= QStyle::State_Selected;
    if (hasFocus())
        option->state |= QStyle::State_HasFocus;
    if (testAttribute(Qt::WA_ForceDisabled))
        option->state &= ~QStyle::State_Enabled;
    if (window()->isActiveWindow())
        option->state |= QStyle::State_Active;

    option->shape = QTabBar::RoundedNorth;
    option->text = d->text;
    if (d->textColor.isValid())
        option->palette.setBrush(QPalette::All, foregroundRole(), d->textColor);
    option->icon = d->icon;
    option->iconSize = bar->iconSize();

    if (bar->tabsClosable()) {
        int state = QStyle::State_Enabled;
        if (d->closeButtonHovered)
            state |= QStyle::State_MouseOver;
        if (d->closeButtonPressed)
            state |= QStyle::State_Sunken;
        option->closeButtonState = state;
        option->rightButtonSize = QSize(style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this),
                                        style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this));
    } else {
        // An empty size stands for no close button; calcSizeHint then adds no width for it.
        option->rightButtonSize = QSize(-1, -1);
    }
    option->documentMode = false;

    const int count = bar->count();
    // Tells the style on which side the selected tab stands: with current 2, tab 3 has it before
    // and tab 1 after itself. Index 0 is left out, as with no current tab -1 + 1 would match it.
    if (index != 0 && index == current + 1)
        option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (index + 1 < count && current == index + 1)
        option->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option->selectedPosition = QStyleOptionTab::NotAdjacent;

    // The ends of the row get end shapes. During a drag the held tab is lifted out, so its
    // neighbours become ends too: with 2 held, tab 3 opens a row and tab 1 closes one.
    const bool opens = index == bd->firstVisible || (bd->dragInProgress && index == bd->pressedIndex + 1);
    const bool closes = index == bd->lastVisible || (bd->dragInProgress && index == bd->pressedIndex - 1);
    if (opens && closes)
        option->position = QStyleOptionTab::OnlyOneTab;
    else if (opens)
        option->position = QStyleOptionTab::Beginning;
    else if (closes)
        option->position = QStyleOptionTab::End;
    else
        option->position = QStyleOptionTab::Middle;
    option->tabIndex = index;
}

void AbstractTab::initStyleOption(StyleOptionTab *option) const
{
    initBasicStyleOption(option);
}

// Measures a tab for any given text, which lets minimumSizeHint reuse it. A text 60 wide, an icon
// of 16, a close button of 12 and a style space of 24 give 60 + 16 + 24 + 4 + 12 + 4 = 120, the
// fours being gaps. The style may still change the result.
QSize AbstractTab::calcSizeHint(const QString &text) const
{
    Q_D(const AbstractTab);
    const AbstractTabBar *bar = d->tabBar;
    StyleOptionTab option;
    initStyleOption(&option);
    option.text = text;
    const QSize iconSize = option.icon.isNull() ? QSize(0, 0) : option.iconSize;
    const int hspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    const int vspace = bar->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar);
    int extra = 0;
    if (!option.rightButtonSize.isEmpty())
        extra += 4 + option.rightButtonSize.width();
    if (!option.icon.isNull())
        extra += 4;
    const QSize textSize = option.fontMetrics.size(Qt::TextShowMnemonic, text);
    const QSize contents(textSize.width() + iconSize.width() + hspace + extra,
                         qMax(textSize.height(), iconSize.height()) + vspace);
    return bar->style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar);
}

QSize AbstractTab::sizeHint() const
{
    Q_D(const AbstractTab);
    return calcSizeHint(d->text);
}

// Room for two letters and dots; updateLayout shrinks a tab no further than this unless eliding is
// off.
QSize AbstractTab::minimumSizeHint() const
{
    return calcSizeHint(QStringLiteral("XX..."));
}

// Brings the tab from its present dragOffset to rest. Without animation, or with no time to take,
// it reports the stop at once, so moveTabStopped runs in both cases. The animation object is kept
// for later settles.
void AbstractTab::startAnimation(AbstractTabBar *bar, int duration)
{
    Q_D(AbstractTab);
    if (bar == nullptr)
        return;
    if (bar->isAnimated() && duration > 0) {
        if (d->animation == nullptr)
            d->animation = new DragTabAnimation(this, bar);
        d->animation->restart(d->dragOffset, duration);
        return;
    }
    bar->moveTabStopped(bar->tabIndex(this));
}

void AbstractTab::clicked()
{
    Q_D(AbstractTab);
    if (d->tabBar != nullptr)
        d->tabBar->setCurrentIndex(index());
}

void AbstractTab::dblClicked()
{ }

void AbstractTab::paint(QPainter *painter, const StyleOptionTab *option)
{
    style()->drawControl(QStyle::CE_TabBarTab, option, painter, this);
    if (option->pixmap.isNull() || !option->pixmapRect.isValid())
        return;
    // Opacity, pen and clip below apply to the preview picture alone and must not reach what is
    // painted later.
    painter->save();
    // Previews of tabs that are not selected are drawn faint, at 30 percent.
    if (!(option->state & QStyle::State_Selected))
        painter->setOpacity(0.3);
    painter->fillRect(option->pixmapRect, option->palette.brush(QPalette::Window));
    painter->drawPixmap(option->pixmapRect.adjusted(0, 3, 0, -3), option->pixmap);
    painter->setPen(option->palette.color(QPalette::Shadow));
    painter->setClipRect(option->pixmapRect);
    QRect frame = option->pixmapRect.adjusted(0, 0, 0, -1);
    if (option->position == QStyleOptionTab::End)
        frame.adjust(0, 0, -1, 0);
    zvl_drawRect(painter, frame);
    painter->restore();
}

bool AbstractTab::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove)
        update();
    return QWidget::event(event);
}

void AbstractTab::keyPressEvent(QKeyEvent *event)
{
    Q_D(AbstractTab);
    AbstractTabBar *bar = d->tabBar;
    // Keys with a modifier are left to Qt, so combinations such as Ctrl+Left can still reach the
    // widgets above.
    if (bar == nullptr || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken here, before the scroll container a tab sits in could scroll
    // by them.
    const bool mirrored = AbstractTabBarPrivate::get(bar)->mirrored(bar);
    switch (event->key()) {
    case Qt::Key_Left: bar->stepFocus(this, mirrored ? 1 : -1); break;
    case Qt::Key_Right: bar->stepFocus(this, mirrored ? -1 : 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: bar->setCurrentIndex(index()); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void AbstractTab::mousePressEvent(QMouseEvent *event)
{
    Q_D(AbstractTab);
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Accepted by default, which keeps the press from the bar; the last lines undo that for a
    // movable bar.
    event->accept();
    update();
    // A press on the close button neither selects the tab nor starts a drag. The request is sent
    // on release.
    if (d->closeButtonHovered) {
        d->closeButtonPressed = true;
        return;
    }
    // The host may delete the bar, and the tab with it, when the current
    // tab changes.
    const QPointer<AbstractTab> guard(this);
    clicked();
    if (guard.isNull())
        return;
    // A movable bar needs the press itself to start a drag.
    if (d->tabBar != nullptr && d->tabBar->isMovable())
        event->ignore();
}

void AbstractTab::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(AbstractTab);
    // Called first because QWidget marks the event as ignored. Left that way, the release goes on
    // to the parents, where the bar ends its drag; accept below overrides it for the close button.
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = d->closeButtonPressed;
    d->closeButtonPressed = false;
    update();
    // Both the press and the release must be on the button, so a press can be called off by moving
    // away from it.
    if (d->closeButtonHovered && wasPressed && d->tabBar != nullptr) {
        event->accept();
        // Comes last, since the host may remove this tab in reply.
        d->tabBar->closeButtonPressed(index());
    }
}

void AbstractTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dblClicked();
    event->accept();
}

void AbstractTab::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(AbstractTab);
    if (d->tabBar != nullptr && d->tabBar->tabsClosable()) {
        StyleOptionTab option;
        initStyleOption(&option);
        // The close button is the button the option gives a size to.
        const QRect closeRect = style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, this);
        const bool hovered = closeRect.contains(event->position().toPoint());
        // Repaints the button's area, and that just when the pointer enters or leaves it.
        if (hovered != d->closeButtonHovered) {
            d->closeButtonHovered = hovered;
            update(closeRect);
        }
    }
    // QWidget ignores the move, so it goes on to the parents, where the bar drags by it.
    QWidget::mouseMoveEvent(event);
}

void AbstractTab::enterEvent(QEnterEvent *)
{
    update();
}

void AbstractTab::leaveEvent(QEvent *)
{
    Q_D(AbstractTab);
    // No further move event comes once the pointer has left, so the highlight is cleared here.
    d->closeButtonHovered = false;
    update();
}

void AbstractTab::paintEvent(QPaintEvent *)
{
    Q_D(AbstractTab);
    const AbstractTabBar *bar = d->tabBar;
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    StyleOptionTab option;
    initStyleOption(&option);
    // The floating copy stands for the dragged tab, which leaves its own place blank meanwhile.
    if (bar != nullptr && AbstractTabBarPrivate::get(bar)->dragInProgress && isCurrent())
        return;
    // A tab settling after a drag or a swap is drawn where it is on its way.
    painter.translate(d->dragOffset, 0);
    paint(&painter, &option);
}
