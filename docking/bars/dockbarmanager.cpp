// SPDX-License-Identifier: MIT
#include "dockbarmanager_p.h"

#include "dockbarbase_p.h"
#include "dockbarsite_p.h"
#include "docktoolbar_p.h"

#include <commonstyle.h>
#include <zarveldockinglogging_p.h>

#include <QtCore/qcoreevent.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>

#include <atomic>

// Manages the tool bars of one widget: four sites along its edges hold the docked bars, and the
// widget's layout asks how much room they take. Bars enter m_bars through the insert methods, and
// the bar, its site and the manager refer to one another, so adding, floating and removing must
// keep m_site, m_area and the site's own list in step. Changes end by invalidating the widget's
// layout, and placeBarSites shares out the edges and returns what remains for the centre. The
// widget is the manager's QObject parent, and much here does nothing without it.
bool isDockingPosition(Zarvel::DockBarArea area)
{
    return area >= Zarvel::DockBarLeft && area <= Zarvel::DockBarBottom;
}

// Counts from 1 across all managers of the process, so it does not hand out 0, the mark for a row
// break in saved layouts.
int generationSimpleBarID()
{
    static std::atomic<int> counter {0};
    return ++counter;
}

// ---------------------------------------------------------------------------
// DockBarManagerPrivate

DockBarManagerPrivate::DockBarManagerPrivate() = default;

// Bars can outlive the manager and are not deleted here, only cut loose. Every pointer in m_bars
// must still be valid, since each is followed.
DockBarManagerPrivate::~DockBarManagerPrivate()
{
    for (DockBarBase *bar : std::as_const(m_bars))
        DockBarBasePrivate::get(bar)->m_barManager = nullptr;
}

// Needs q_ptr and a managed widget, which the constructor makes sure of. An existing layout of the
// right type is kept, and this manager is attached only if it has none yet.
void DockBarManagerPrivate::initialization()
{
    Q_Q(DockBarManager);
    CommonStyle::ensureStyle();
    QWidget *widget = q->managedWidget();
    if (qobject_cast<QMainWindow *>(widget) != nullptr)
        qFatal("DockBarManager: Cannot create a DockBarManager with QMainWindow, use DockMainWindow instead.");
    auto *layout = qobject_cast<DockMainWindowLayout *>(widget->layout());
    if (layout == nullptr) {
        // Qt does not install a second layout on a widget, so the old one has to go first.
        // Deleting it leaves the widgets it arranged alive.
        delete widget->layout();
        layout = new DockMainWindowLayout(widget);
        layout->setDockBarManager(this, this);
    } else if (layout->dockBarManager() == nullptr) {
        layout->setDockBarManager(this, this);
    }
    makeDockBarSite();
    widget->installEventFilter(q);
}

void DockBarManagerPrivate::makeDockBarSite()
{
    Q_Q(DockBarManager);
    QWidget *widget = q->managedWidget();
    for (uint i = 1; i <= 4; ++i) {
        // The key is used both as Zarvel::LayoutArea and, in areaBars, as Zarvel::DockBarArea, so
        // the two enums must keep the same numbers for the four edges. The managed widget is the
        // parent and owns the sites.
        auto *site = new DockBarSite(Zarvel::LayoutArea(i), widget);
        DockBarSitePrivate::get(site)->setDockBarManager(q);
        site->setGeometry(QRect());
        site->setVisible(true);
        m_sites.insert(i, site);
    }
}

// Orientation and area are set before the site receives the bar. A null rect means that the caller
// has no particular place in mind.
bool DockBarManagerPrivate::addDockBarToSite(DockBarBase *bar, QRect *rect, DockBarSite *site)
{
    if (site == nullptr || bar == nullptr)
        return false;
    bar->setOrientation(site->orientation());
    DockBarBasePrivate::get(bar)->m_area = site->dockBarArea();
    site->addDockBar(bar, rect);
    return true;
}

// For an area that is not an edge areaBars gives null, and the result is false.
bool DockBarManagerPrivate::addDockBarToDockArea(DockBarBase *bar, Zarvel::DockBarArea area)
{
    return addDockBarToSite(bar, nullptr, areaBars(area));
}

// Only takes the bar out of its site and marks it as floating; giving it a window is up to the
// caller, as applyLayout does. The bar must not be null.
bool DockBarManagerPrivate::floatControlBar(DockBarBase *bar)
{
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    if (DockBarSite *site = bd->m_site)
        site->removeDockBar(bar, -1);
    bd->m_site = nullptr;
    bd->m_area = Zarvel::DockBarFloat;
    invalidateManagedLayout(false);
    return true;
}

DockBarSite *DockBarManagerPrivate::areaBars(Zarvel::DockBarArea area) const
{
    return isDockingPosition(area) ? m_sites.value(uint(area)).data() : nullptr;
}

// Each site is widened by 19 pixels on every side, so an empty one can still be hit: with top 0
// and bottom -1 it accepts y from -19 to 18. The current site is tried first, which keeps a
// dragged bar from jumping where two widened sites overlap. Otherwise the lowest area number wins.
DockBarSite *DockBarManagerPrivate::canDock(const QPoint &globalPos, DockBarSite *current) const
{
    Q_Q(const DockBarManager);
    QWidget *widget = q->managedWidget();
    if (widget == nullptr)
        return nullptr;
    const QPoint p = widget->mapFromGlobal(globalPos);
    auto matches = [&p](const DockBarSite *site) {
        if (site == nullptr)
            return false;
        const QRect g = site->geometry();
        return p.x() >= g.left() - 19 && p.x() <= g.right() + 19 && p.y() >= g.top() - 19
               && p.y() <= g.bottom() + 19;
    };
    if (matches(current))
        return current;
    for (uint i = 1; i <= 4; ++i) {
        DockBarSite *site = m_sites.value(i);
        if (matches(site))
            return site;
    }
    return nullptr;
}

// Hidden bars count too. Without a bar at the top or bottom the result is 0.
int DockBarManagerPrivate::calcMaxHeightBars() const
{
    int height = 0;
    for (DockBarBase *bar : m_bars) {
        const Zarvel::DockBarArea area = DockBarBasePrivate::get(bar)->m_area;
        if (area == Zarvel::DockBarTop || area == Zarvel::DockBarBottom)
            height = qMax(height, bar->sizeHint().height());
    }
    return height;
}

// An empty id finds nothing, even if a bar has no id yet. With repeated ids the first bar in
// insertion order is returned.
DockBarBase *DockBarManagerPrivate::toolBarById(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (DockBarBase *bar : m_bars) {
        if (bar->id() == id)
            return bar;
    }
    return nullptr;
}

// With activate the layout is redone at once; without it, it is only marked as out of date and
// redone later.
void DockBarManagerPrivate::invalidateManagedLayout(bool activate) const
{
    Q_Q(const DockBarManager);
    QWidget *widget = q->managedWidget();
    if (widget == nullptr || widget->layout() == nullptr)
        return;
    widget->layout()->invalidate();
    if (activate)
        widget->layout()->activate();
}

void DockBarManagerPrivate::removeDockBar(DockBarBase *bar, bool destroy)
{
    if (bar == nullptr || !m_bars.contains(bar))
        return;
    bar->setVisible(false);
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    // The bar loses its manager before it leaves the site, and its pointer leaves m_bars before a
    // possible delete, so the list does not keep a deleted bar.
    bd->m_barManager = nullptr;
    if (DockBarSite *site = bd->m_site) {
        site->removeDockBar(bar, -1);
        bd->m_site = nullptr;
        invalidateManagedLayout(true);
    }
    m_bars.removeAll(bar);
    if (destroy)
        delete bar;
}

// Walks a copy, so a change to m_bars during the calls cannot upset the loop. The bars are not
// deleted, and refreshing the layout is left to the public method.
void DockBarManagerPrivate::clearDockBars()
{
    const QList<DockBarBase *> bars = m_bars;
    for (DockBarBase *bar : bars) {
        bar->setVisible(false);
        DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
        if (DockBarSite *site = bd->m_site)
            site->removeDockBar(bar, -1);
        bd->m_site = nullptr;
    }
    m_bars.clear();
}

// Fills in missing ids, then only warns about repeated ones without changing them. Repeats matter
// for saving: validateBarLayout refuses a document that records one id twice.
void DockBarManagerPrivate::assignUniqueName() const
{
    for (DockBarBase *bar : m_bars) {
        if (bar->id().isEmpty())
            bar->setId(QStringLiteral("%1").arg(generationSimpleBarID()));
    }
    QStringList seen;
    for (DockBarBase *bar : m_bars) {
        const QString id = bar->id();
        if (id.isEmpty())
            qCWarning(lcZarvelDocking, "zvlCheckUniqueName() - DockBarBase object name is empty.");
        else if (seen.contains(id))
            qCWarning(lcZarvelDocking, "zvlCheckUniqueName() - DockBarBase object name is not unique. Name repeat is found.");
        else
            seen.append(id);
    }
}

// Top and bottom are laid out against the full rectangle, left and right against what those two
// leave, so the order decides who gets the corners. For 800 by 600 at the origin with top 30,
// bottom 20, left 40 and right 0, the rest starts at (40, 30) and measures 760 by 550. Each size
// hint is read after that site's updateLayout.
QRect DockBarManagerPrivate::placeBarSites(const QRect &rect)
{
    QRect r = rect;
    if (DockBarSite *top = m_sites.value(Zarvel::TopArea)) {
        DockBarSitePrivate::get(top)->updateLayout(rect);
        r.setTop(r.top() + top->sizeHint().height());
    }
    if (DockBarSite *bottom = m_sites.value(Zarvel::BottomArea)) {
        DockBarSitePrivate::get(bottom)->updateLayout(rect);
        r.setBottom(r.bottom() - bottom->sizeHint().height());
    }
    if (DockBarSite *left = m_sites.value(Zarvel::LeftArea)) {
        DockBarSitePrivate::get(left)->updateLayout(r);
        r.setLeft(r.left() + left->sizeHint().width());
    }
    if (DockBarSite *right = m_sites.value(Zarvel::RightArea)) {
        DockBarSitePrivate::get(right)->updateLayout(r);
        r.setRight(r.right() - right->sizeHint().width());
    }
    return r;
}

// Top and bottom add only to the height, left and right only to the width: 30 and 20 with a left
// site of 40 give 40 by 50. Hidden sites take no room.
QSize DockBarManagerPrivate::barSitesExtent() const
{
    QSize extent(0, 0);
    for (Zarvel::LayoutArea area : {Zarvel::TopArea, Zarvel::BottomArea, Zarvel::LeftArea, Zarvel::RightArea}) {
        const DockBarSite *site = m_sites.value(area);
        if (site == nullptr || site->isHidden())
            continue;
        if (area == Zarvel::TopArea || area == Zarvel::BottomArea)
            extent.rheight() += site->sizeHint().height();
        else
            extent.rwidth() += site->sizeHint().width();
    }
    return extent;
}

// The menu has no parent, so the caller has to delete it.
QMenu *DockBarManagerPrivate::createToolBarsContextMenu()
{
    Q_Q(DockBarManager);
    auto *menu = new QMenu;
    const QList<DockToolBar *> bars = q->toolBars();
    for (DockToolBar *bar : bars) {
        QAction *action = menu->addAction(bar->windowTitle().isEmpty() ? bar->caption() : bar->windowTitle());
        action->setCheckable(true);
        action->setChecked(!zvl_isExplicitlyHidden(bar));
        // The bar may be deleted while the menu is open: the connection ends with it.
        QObject::connect(action, &QAction::triggered, bar, &DockToolBar::setVisible);
    }
    return menu;
}

// ---------------------------------------------------------------------------
// DockBarManager

DockBarManager::DockBarManager(QWidget *widget)
    : QObject(widget)
    , zvl_d_DockBarManager(std::make_unique<DockBarManagerPrivate>())
{
    Q_D(DockBarManager);
    // Set first, because initialization reaches the managed widget through it.
    d->q_ptr = this;
    if (widget == nullptr) {
        qCWarning(lcZarvelDocking, "DockBarManager: a manager needs a widget to manage.");
        return;
    }
    d->initialization();
}

DockBarManager::~DockBarManager()
{
    Q_D(DockBarManager);
    if (QWidget *widget = managedWidget()) {
        widget->removeEventFilter(this);
        // The layout is detached only if it still points to this manager. The private object is
        // alive here, as members are destroyed after the destructor's body.
        if (auto *layout = qobject_cast<DockMainWindowLayout *>(widget->layout());
            layout != nullptr && layout->dockBarManager() == d)
            layout->setDockBarManager(nullptr, nullptr);
    }
}

QWidget *DockBarManager::managedWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

DockToolBar *DockBarManager::addToolBar(const QString &name, Zarvel::DockBarArea dockBarArea)
{
    auto *bar = new DockToolBar(name, nullptr);
    if (!insertDockBar(bar, dockBarArea)) {
        // The new bar has no parent, so nothing else would free it when it is refused.
        delete bar;
        return nullptr;
    }
    return bar;
}

bool DockBarManager::insertDockBar(DockToolBar *toolBar, Zarvel::DockBarArea dockBarArea)
{
    Q_D(DockBarManager);
    if (toolBar == nullptr || d->m_bars.contains(toolBar) || managedWidget() == nullptr)
        return false;
    DockBarBasePrivate::get(toolBar)->setBarManager(this);
    // The bar joins m_bars only once its area is accepted, so a refused bar is neither counted nor
    // saved.
    if (!toolBar->setDockBarArea(dockBarArea))
        return false;
    d->m_bars.append(toolBar);
    d->invalidateManagedLayout(true);
    return true;
}

// The new bar ends up directly after the one called before. It must be in m_bars by the time
// moveDockBar runs, which ignores bars it does not find there.
void DockBarManager::insertDockBar(DockToolBar *before, DockToolBar *toolBar)
{
    Q_D(DockBarManager);
    if (before == nullptr || toolBar == nullptr || !d->m_bars.contains(before) || d->m_bars.contains(toolBar))
        return;
    DockBarBasePrivate::get(toolBar)->setBarManager(this);
    DockBarBasePrivate::get(toolBar)->m_area = before->dockBarArea();
    d->m_bars.append(toolBar);
    d->invalidateManagedLayout(true);
    moveDockBar(before, toolBar);
}

// Asks the site for the spot next to before, in global coordinates. If before is not in a site,
// nothing is moved.
void DockBarManager::moveDockBar(DockToolBar *before, DockToolBar *toolBar)
{
    Q_D(DockBarManager);
    if (before == nullptr || toolBar == nullptr || !d->m_bars.contains(before) || !d->m_bars.contains(toolBar))
        return;
    toolBar->adjustSize();
    before->adjustSize();
    DockBarSite *site = DockBarBasePrivate::get(before)->m_site;
    if (site == nullptr)
        return;
    QRect r = before->geometry();
    r.moveTopLeft(before->parentWidget()->mapToGlobal(r.topLeft()));
    if (before->orientation() == Qt::Vertical) {
        // Shifts the rectangle by its own height and keeps its size: top 100 and bottom 129 become
        // 130 and 2 * 129 - 100 + 1 = 159, again 30 tall. The horizontal branch does the same with
        // left and right.
        const int top = r.top();
        const int bottom = r.bottom();
        r.setTop(bottom + 1);
        r.setBottom(2 * bottom - top + 1);
    } else {
        const int left = r.left();
        const int right = r.right();
        r.setLeft(right + 1);
        r.setRight(2 * right - left + 1);
    }
    d->addDockBarToSite(toolBar, &r, site);
}

// The bar is not deleted and can be inserted again.
void DockBarManager::removeDockBar(DockToolBar *toolBar)
{
    Q_D(DockBarManager);
    d->removeDockBar(toolBar, false);
}

void DockBarManager::clearDockBars()
{
    Q_D(DockBarManager);
    d->clearDockBars();
    d->invalidateManagedLayout(false);
}

// Refers to the live list, so a caller that inserts or removes bars while looping should take a
// copy.
const QList<DockBarBase *> &DockBarManager::dockBars() const
{
    Q_D(const DockBarManager);
    return d->m_bars;
}

int DockBarManager::dockBarCount() const
{
    Q_D(const DockBarManager);
    return int(d->m_bars.size());
}

// An index out of range gives null.
DockBarBase *DockBarManager::dockBarAt(int index) const
{
    Q_D(const DockBarManager);
    return d->m_bars.value(index);
}

QList<DockToolBar *> DockBarManager::toolBars() const
{
    Q_D(const DockBarManager);
    QList<DockToolBar *> result;
    for (DockBarBase *bar : d->m_bars) {
        if (auto *toolBar = qobject_cast<DockToolBar *>(bar))
            result.append(toolBar);
    }
    return result;
}

QWidget *DockBarManager::centralWidget() const
{
    QWidget *widget = managedWidget();
    auto *layout = widget != nullptr ? qobject_cast<CustomLayout *>(widget->layout()) : nullptr;
    return layout != nullptr ? layout->centralWidget() : nullptr;
}

// Without a managed widget, or with a layout of another type, the call has no effect and the
// widget is not taken over.
void DockBarManager::setCentralWidget(QWidget *widget)
{
    QWidget *managed = managedWidget();
    if (auto *layout = managed != nullptr ? qobject_cast<CustomLayout *>(managed->layout()) : nullptr)
        layout->setCentralWidget(widget);
}

QRect DockBarManager::updateLayoutGeometry(const QRect &rect)
{
    Q_D(DockBarManager);
    return d->placeBarSites(rect);
}

// Only reacts to the style change; the event still goes on to the widget.
bool DockBarManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == managedWidget() && event->type() == QEvent::StyleChange)
        CommonStyle::ensureStyle();
    return QObject::eventFilter(watched, event);
}
