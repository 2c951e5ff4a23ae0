// SPDX-License-Identifier: MIT
#include "dockwidgetpanel_p.h"

#include "docklayoutpanel_p.h"
#include "dockpanelhost_p.h"
#include "docktitlebar_p.h"
#include "dockingglobal_p.h"
#include "dockwindowbase.h"

#include <x11functions.h>
#include <zarveldockinglogging_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

// Qt's record of the widget that received the last press; a press that a
// title bar turns into a drag must not leave it pointing at the title bar.
QT_BEGIN_NAMESPACE
extern Q_WIDGETS_EXPORT QWidget *qt_button_down;
QT_END_NAMESPACE

static const char zvl_typeButtonProperty[] = "Type_Button";
// Shape and shadow in one number, as QFrame stores them; initStyleOption takes them apart again
// with QFrame's masks.
static const int zvl_defaultFrameStyle = QFrame::StyledPanel | QFrame::Plain;

// ---------------------------------------------------------------------------
// DockWidgetPanelPrivate

DockWidgetPanelPrivate::DockWidgetPanelPrivate(DockPanelManager *manager)
    : DockPanelBasePrivate(zvl_dockPanelRegistry(manager))
{ }

DockWidgetPanelPrivate::~DockWidgetPanelPrivate() = default;

// The answer is that of the panel holding this one. A closed panel has no parent and so is not
// auto-hidden.
bool DockWidgetPanelPrivate::isAutoHide() const
{
    return m_parentPanel != nullptr && DockPanelBasePrivate::get(m_parentPanel)->isAutoHide();
}

// The layout's limits already include the title bar and the frame, not just the content.
void DockWidgetPanelPrivate::getMinMaxData(zvlMinMaxSize &data) const
{
    data.minimumSize = m_layout->minimumSize();
    data.maximumSize = m_layout->maximumSize();
}

void DockWidgetPanelPrivate::init()
{
    DockPanelBasePrivate::init();
    // Runs inside the base's constructor: the panel is a plain DockPanelBase
    // still, so only what that and QWidget offer is used here, through the
    // base's q_func (a cast to the derived class would be undefined yet).
    DockPanelBase *q = DockPanelBasePrivate::q_func();
    q->setFocusPolicy(Qt::StrongFocus);
    m_layout = new DockWidgetPanelLayout(q);
    // The layout passes its minimum and maximum on to the panel, so the content's limits also bind
    // the panel.
    m_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The wrapper keeps the title role for good. Title bars are exchanged inside it, and without
    // one it shrinks to nothing.
    m_titleBarWrapper = new TitleBarWrapper(q);
    m_layout->setWidgetForRole(DockWidgetPanelLayout::TitleBarRole, m_titleBarWrapper);
    m_frameStyle = zvl_defaultFrameStyle;

    m_menuAction = new QAction(zvl_dockingTr(ZvlDockingWindowPositionString), q);
    // The number is one of DockTitleBarPrivate's TypeButton values and has to be set before the
    // action reaches the bar, which reads it on arrival.
    m_menuAction->setProperty(zvl_typeButtonProperty, 2);
    m_menu = new QMenu(q);
    m_menuAction->setMenu(m_menu);

    // Separate from the menu's auto-hide entry: a click on this button is announced by the bar's
    // autoHideClicked signal, while the menu entry calls autoHideChanged. The close button and the
    // hide entry are split in the same way.
    m_autoHideButtonAction = new QAction(QObject::tr("Auto Hide"), q);
    m_autoHideButtonAction->setProperty(zvl_typeButtonProperty, 1);

    // The float and dock entries are listed, and stay disabled: those moves
    // go by dragging or double clicking.
    m_floatAction = new QAction(zvl_dockingTr(ZvlDockingFloatString), q);
    m_dockAction = new QAction(zvl_dockingTr(ZvlDockingDockString), q);
    m_autoHideAction = new QAction(zvl_dockingTr(ZvlDockingAutoHideString), q);
    m_hideAction = new QAction(zvl_dockingTr(ZvlDockingHideString), q);
    connect(m_hideAction, &QAction::triggered, this, &DockWidgetPanelPrivate::hideChanged);
    connect(m_autoHideAction, &QAction::triggered, this, &DockWidgetPanelPrivate::autoHideChanged);

    m_closeAction = new QAction(zvl_dockingTr(ZvlDockingCloseString), q);
    m_closeAction->setProperty(zvl_typeButtonProperty, 0);

    m_visibleAction = new QAction(m_caption, q);
    // Keeps Qt from guessing a role from the caption and moving the action into the application
    // menu on macOS.
    m_visibleAction->setMenuRole(QAction::NoRole);
    m_visibleAction->setCheckable(true);
    m_visibleAction->setChecked(m_parentPanel != nullptr);
    // Bound to triggered, not toggled: checkActions changes the check mark from code, and that
    // must not open or close the panel again.
    connect(m_visibleAction, &QAction::triggered, this, &DockWidgetPanelPrivate::visibleChanged);

    m_menu->addAction(m_floatAction);
    m_menu->addAction(m_dockAction);
    m_menu->addAction(m_autoHideAction);
    m_menu->addAction(m_hideAction);
    // The entries are brought up to date each time the menu opens, so nothing has to track the
    // panel's state in between.
    connect(m_menu.data(), &QMenu::aboutToShow, this, &DockWidgetPanelPrivate::updateActions);

    auto *bar = new DockTitleBar(q);
    m_titleBarWrapper->setTitleBar(bar);
    addActionToTitleBar();
    bar->updateFeatures(m_features);
}

// A refused identifier leaves the old one in force, and the caller is not told. Without a registry
// any identifier is taken.
void DockWidgetPanelPrivate::setPanelId(const QString &id)
{
    Q_Q(DockWidgetPanel);
    // The engine keeps the panel's record under its identifier, and refuses
    // an identifier that another panel carries.
    if (m_registry != nullptr && !m_registry->setPanelId(static_cast<DockWidgetPanel *>(q), m_id, id))
        return;
    DockPanelBasePrivate::setPanelId(id);
}

Zarvel::DockPanelAreas DockWidgetPanelPrivate::allowedAreas() const
{
    return m_allowedAreas;
}

// Creates the identifier from the caption the first time it is needed. It goes through setPanelId,
// so the registry learns of it.
void DockWidgetPanelPrivate::idNeeded()
{
    if (m_id.isEmpty() && m_registry != nullptr)
        setPanelId(m_registry->generatePanelId(m_caption));
}

// Null without a registry. Otherwise the panel is given an identifier first if it has none,
// because the record is looked up by it.
DockPanelInfo *DockWidgetPanelPrivate::panelInfo()
{
    Q_Q(DockWidgetPanel);
    if (m_registry == nullptr)
        return nullptr;
    idNeeded();
    return m_registry->getPanelInfo(static_cast<DockWidgetPanel *>(q), m_id);
}

// Finds the group the panel last belonged to, in its floating or its docked place. The remembered
// owner counts only while it is still a tab group; otherwise the result is null and the caller
// needs another place.
DockLayoutPanel *DockWidgetPanelPrivate::lastOwner(bool floating)
{
    DockPanelInfo *info = panelInfo();
    if (info == nullptr)
        return nullptr;
    auto *owner = qobject_cast<DockLayoutPanel *>(floating ? info->floatingOwner : info->dockedOwner);
    return owner != nullptr && DockLayoutPanelPrivate::get(owner)->isTabGroup() ? owner : nullptr;
}

// Leaves the old registry before entering the new one. Null is allowed and just signs the panel
// off.
void DockWidgetPanelPrivate::setRegistry(DockPanelRegistry *registry)
{
    Q_Q(DockWidgetPanel);
    DockWidgetPanel *panel = static_cast<DockWidgetPanel *>(q);
    if (m_registry != nullptr)
        m_registry->removeWidgetPanel(panel);
    m_registry = registry;
    if (m_registry != nullptr)
        m_registry->addWidgetPanel(panel);
}

// Adds the buttons in the order they appear: menu, auto hide, close. A title bar of another class
// is left without them.
void DockWidgetPanelPrivate::addActionToTitleBar()
{
    DockTitleBar *bar = qobject_cast<DockTitleBar *>(m_titleBarWrapper->titleBar());
    if (bar == nullptr)
        return;
    bar->addAction(m_menuAction);
    bar->addAction(m_autoHideButtonAction);
    bar->addAction(m_closeAction);
}

// Arms a possible drag. Positions are in this panel's coordinates even if the panel to be dragged
// is the group around it; null means the panel itself. A second press while armed is ignored, so
// the first position stands.
void DockWidgetPanelPrivate::mousePress(const QPoint &pos, DockPanelBase *dragPanel)
{
    Q_Q(DockWidgetPanel);
    if (isDragArmed())
        return;
    m_pressPos = pos;
    m_dragPanel = dragPanel != nullptr ? dragPanel : q;
    // The press went to the title bar; the grab brings the following moves and the release to the
    // panel.
    q->grabMouse();
}

void DockWidgetPanelPrivate::mouseMove(const QPoint &pos)
{
    Q_Q(DockWidgetPanel);
    if (!isDragArmed() || m_dragPanel == nullptr)
        return;
    // The distance has to be exceeded, not just reached: with a start distance of 10, a move by
    // (6, 4) does nothing and one by (6, 5) starts the drag.
    if ((pos - m_pressPos).manhattanLength() <= QApplication::startDragDistance())
        return;
    // Both values are copied and the armed state is cleared before the signal goes out, so a
    // handler that causes more mouse events cannot start the same drag again.
    const QPoint pressPos = m_pressPos;
    DockPanelBase *dragPanel = m_dragPanel;
    q->releaseMouse();
    m_pressPos = QPoint(-100, -100);
    m_dragPanel = nullptr;
    QPointer<DockPanelBase> dragged(dragPanel);
    Q_EMIT dragStarted(dragPanel, pressPos);
    // A receiver may have deleted either panel.
    DockPanelHost *host = dockHost();
    if (dragged == nullptr || host == nullptr)
        return;
    // The press position has to be in the dragged panel's coordinates: if the panel sits at (0,
    // 24) in its group, a press at (10, 5) becomes (10, 29). A panel is not its own ancestor, so
    // one dragged by itself keeps the position.
    const QPoint inDragged = dragged->isAncestorOf(q) ? q->mapTo(dragged.data(), pressPos) : pressPos;
    host->dragPanel(dragged, inDragged);
}

// Ends a press that did not become a drag. After a started drag nothing is armed any more, so the
// release does nothing here.
void DockWidgetPanelPrivate::mouseRelease()
{
    Q_Q(DockWidgetPanel);
    if (!isDragArmed())
        return;
    m_pressPos = QPoint(-100, -100);
    m_dragPanel = nullptr;
    q->releaseMouse();
}

// Visibility follows the features, shared ones included; being enabled follows the panel's present
// state.
void DockWidgetPanelPrivate::updateActions()
{
    Q_Q(DockWidgetPanel);
    const bool closed = q->isClosed();
    const DockWidgetPanel::DockPanelFeatures features = q->features();
    m_floatAction->setEnabled(false);
    m_floatAction->setVisible(features.testFlag(DockWidgetPanel::DockPanelFloatable));
    m_dockAction->setEnabled(false);
    m_dockAction->setVisible(true);
    // Only a docked panel has a side to hide at.
    m_autoHideAction->setEnabled(!closed && !q->isAutoHide() && !q->isFloat());
    m_autoHideAction->setVisible(features.testFlag(DockWidgetPanel::DockPanelHideable));
    m_hideAction->setEnabled(!closed);
    m_hideAction->setVisible(features.testFlag(DockWidgetPanel::DockPanelClosable));
}

// Sets the check mark to whether the panel is open. Calls come from parent changes and from show
// and hide events, often without a real change, so an equal state ends it at once.
void DockWidgetPanelPrivate::checkActions()
{
    Q_Q(DockWidgetPanel);
    const bool open = !static_cast<DockWidgetPanel *>(q)->isClosed();
    if (m_visibleAction->isChecked() == open)
        return;
    // This runs in the middle of moving the panel between groups. What the
    // action tells reaches a host's handlers, which may delete the panel:
    // they hear of it once the move is over, from the event loop.
    {
        const QSignalBlocker blocker(m_visibleAction);
        m_visibleAction->setChecked(open);
    }
    QAction *action = m_visibleAction;
    // The action is the context of the queued call: if it is deleted first, the call is dropped.
    QMetaObject::invokeMethod(
        action,
        [action, open] {
            // The state may have changed again before the event loop got here. After a quick open
            // and close, the first call finds the mark unset and stays silent, and the second
            // reports the close.
            if (action->isChecked() != open)
                return;
            Q_EMIT action->changed();
            Q_EMIT action->toggled(open);
        },
        Qt::QueuedConnection);
}

void DockWidgetPanelPrivate::hideChanged(bool checked)
{
    Q_Q(DockWidgetPanel);
    Q_UNUSED(checked);
    static_cast<DockWidgetPanel *>(q)->closePanel();
}

void DockWidgetPanelPrivate::autoHideChanged(bool checked)
{
    Q_Q(DockWidgetPanel);
    Q_UNUSED(checked);
    static_cast<DockWidgetPanel *>(q)->setAutoHide(true);
}

// Unchecking does not always close: an auto-hidden panel, or an open one hidden behind another
// tab, is brought to view instead. A panel already in view is closed.
void DockWidgetPanelPrivate::visibleChanged(bool checked)
{
    Q_Q(DockWidgetPanel);
    if (q->isAutoHide() || q->isHidden() || checked)
        q->showPanel();
    else
        q->closePanel();
}

// ---------------------------------------------------------------------------
// TitleBarWrapper

TitleBarWrapper::TitleBarWrapper(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TitleBarWrapper::~TitleBarWrapper()
{
    delete m_titleBar.data();
}

// Exchanges the title bar. The old one is hidden and no longer filtered but not deleted, so the
// caller has to dispose of it, as DockWidgetPanel::setFeatures does.
void TitleBarWrapper::setTitleBar(QWidget *widget)
{
    if (m_titleBar != nullptr) {
        m_titleBar->removeEventFilter(this);
        m_titleBar->hide();
    }
    m_titleBar = widget;
    if (widget == nullptr)
        return;
    // setParent hides the widget, so show has to come after it.
    widget->setParent(this);
    widget->installEventFilter(this);
    widget->setGeometry(rect());
    widget->show();
    updateGeometry();
}

// Sees left presses and double clicks on the title bar before the bar does. The buttons are
// widgets of their own, so a press they accept does not come by here.
bool TitleBarWrapper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_titleBar || isHidden())
        return QWidget::eventFilter(watched, event);
    bool handled = false;
    if (event->type() == QEvent::MouseButtonPress)
        handled = handleMousePressEvent(static_cast<QMouseEvent *>(event));
    else if (event->type() == QEvent::MouseButtonDblClick)
        handled = handleMouseDoubleClickEvent(static_cast<QMouseEvent *>(event));
    if (handled) {
        qt_button_down = nullptr;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TitleBarWrapper::handleMousePressEvent(QMouseEvent *event)
{
    QWidget *parent = parentWidget();
    // Anything but the left button is left to the title bar itself.
    if (event->button() != Qt::LeftButton || parent == nullptr || m_titleBar == nullptr)
        return false;
    // The caption of a floating window drags the window's whole tree.
    if (auto *window = qobject_cast<DockWindowBase *>(parent)) {
        DockPanelBase *root = nullptr;
        const QList<DockPanelBase *> panels = window->findChildren<DockPanelBase *>();
        // The search also returns nested panels. The root is the one without a parent panel whose
        // window is this one, not another window further down.
        for (DockPanelBase *panel : panels) {
            if (panel->parentPanel() == nullptr && panel->dockWindow() == window) {
                root = panel;
                break;
            }
        }
        DockPanelHost *host = root != nullptr ? DockPanelBasePrivate::get(root)->dockHost() : nullptr;
        if (host == nullptr)
            return false;
        // The drag may delete the window and this wrapper with it: nothing
        // of either is touched after it.
        host->dragPanel(root, root->mapFromGlobal(m_titleBar->mapToGlobal(event->position().toPoint())));
        return true;
    }
    // A press on the title bar of a tab drags the whole group.
    DockLayoutPanel *tabbed = qobject_cast<DockLayoutPanel *>(parent->parentWidget());
    if (tabbed != nullptr && !DockLayoutPanelPrivate::get(tabbed)->isTabGroup())
        tabbed = nullptr;
    if (tabbed != nullptr)
        DockLayoutPanelPrivate::get(tabbed)->restoreFocus();
    // The restored focus may have run a host's handler that deleted the panel.
    QPointer<QWidget> guard(parent);
    if (guard == nullptr)
        return true;
    DockWidgetPanel *panel = qobject_cast<DockWidgetPanel *>(parent);
    if (panel == nullptr)
        return false;
    // mousePress and the later moves measure in the panel's coordinates, so the position is
    // converted from those of the title bar.
    const QPoint pos = m_titleBar->mapTo(panel, event->position().toPoint());
    DockWidgetPanelPrivate::get(panel)->mousePress(pos, tabbed);
    return true;
}

// Applies to the title bar of a panel; a double click on a floating window's own caption is not
// handled here.
bool TitleBarWrapper::handleMouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget *parent = parentWidget();
    DockWidgetPanel *panel = qobject_cast<DockWidgetPanel *>(parent);
    if (event->button() != Qt::LeftButton || panel == nullptr)
        return false;
    // The whole group moves between its docked and its floating place.
    DockPanelBase *moved = panel;
    if (auto *group = qobject_cast<DockLayoutPanel *>(panel->parentPanel())) {
        if (DockLayoutPanelPrivate::get(group)->isTabGroup())
            moved = group;
    }
    if (DockPanelHost *host = DockPanelBasePrivate::get(panel)->dockHost())
        host->switchDocking(moved);
    return true;
}

QSize TitleBarWrapper::sizeHint() const
{
    return minimumSizeHint();
}

// Without a visible title bar this is 0x0, which takes both the title's height and its width out
// of the panel's layout.
QSize TitleBarWrapper::minimumSizeHint() const
{
    if (m_titleBar == nullptr || isHidden())
        return QSize(0, 0);
    return m_titleBar->minimumSizeHint();
}

// True while the left button is held according to the X11 helper, which is asked instead of Qt's
// own button state.
bool TitleBarWrapper::isNativeMouseButtons_linux()
{
    return zvl_get_mouseButtons_linux().testFlag(Qt::LeftButton);
}

void TitleBarWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The wrapper has no layout, so the title bar is stretched over it by hand.
    if (m_titleBar != nullptr)
        m_titleBar->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// DockWidgetPanelLayout

DockWidgetPanelLayout::DockWidgetPanelLayout(QWidget *parent)
    : QLayout(parent)
{ }

DockWidgetPanelLayout::~DockWidgetPanelLayout()
{
    // Deleting an item does not delete its widget; the widgets belong to the panel.
    delete m_items[ContentRole];
    delete m_items[TitleBarRole];
}

void DockWidgetPanelLayout::addItem(QLayoutItem *item)
{
    qCWarning(lcZarvelDocking, "DockWidgetPanelLayout::addItem(): please use DockWidgetPanelLayout::setWidget()");
    // A layout owns what it is given; a refused item would be lost.
    delete item;
}

// Qt expects indexes without gaps, so empty slots are skipped: with just one slot filled, index 0
// gives that item and index 1 gives null.
QLayoutItem *DockWidgetPanelLayout::itemAt(int index) const
{
    int count = 0;
    for (QLayoutItem *item : m_items) {
        if (item != nullptr && count++ == index)
            return item;
    }
    return nullptr;
}

QLayoutItem *DockWidgetPanelLayout::takeAt(int index)
{
    int count = 0;
    // Taken by reference, so the slot itself is emptied. The caller owns the returned item.
    for (QLayoutItem *&item : m_items) {
        if (item != nullptr && count++ == index) {
            QLayoutItem *taken = item;
            item = nullptr;
            invalidate();
            return taken;
        }
    }
    return nullptr;
}

int DockWidgetPanelLayout::count() const
{
    int count = 0;
    for (QLayoutItem *item : m_items) {
        if (item != nullptr)
            ++count;
    }
    return count;
}

QWidget *DockWidgetPanelLayout::widgetForRole(Role role) const
{
    return m_items[role] != nullptr ? m_items[role]->widget() : nullptr;
}

QLayoutItem *DockWidgetPanelLayout::itemForRole(Role role) const
{
    return m_items[role];
}

// Puts a widget into a slot, or empties the slot for null. The previous widget is hidden and stays
// a child of the panel; whoever replaces it has to delete it if it is no longer wanted.
void DockWidgetPanelLayout::setWidgetForRole(Role role, QWidget *widget)
{
    if (QWidget *old = widgetForRole(role)) {
        old->hide();
        // removeWidget finds the item through itemAt, takes it out through takeAt and deletes it.
        removeWidget(old);
    }
    // removeWidget went through takeAt; a slot still filled held no widget.
    delete m_items[role];
    m_items[role] = nullptr;
    if (widget != nullptr) {
        addChildWidget(widget);
        m_items[role] = new QWidgetItemV2(widget);
        widget->show();
    }
    invalidate();
}

// Zero if the wrapper holds no title bar, so the content then starts at the top.
int DockWidgetPanelLayout::titleHeight() const
{
    QWidget *title = widgetForRole(TitleBarRole);
    return title != nullptr ? title->sizeHint().height() : 0;
}

int DockWidgetPanelLayout::minimumTitleWidth() const
{
    QWidget *title = widgetForRole(TitleBarRole);
    return title != nullptr ? title->minimumSizeHint().width() : 0;
}

// Turns a content size into a panel size by adding the frame on both sides and the title on top.
// Content of 100x50 with a title 24 high and at least 60 wide and a frame of 1 gives 102x76. The
// panel's own limits are applied last, and the minimum wins over the maximum.
QSize DockWidgetPanelLayout::sizeFromContent(const QSize &content) const
{
    QWidget *panel = parentWidget();
    QSize result(qMax(content.width(), minimumTitleWidth()), qMax(content.height(), 0));
    const int fw = panel != nullptr ? panel->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, panel) : 0;
    // An unlimited content maximum plus frame and title would go past Qt's largest widget size, so
    // the sum is capped.
    result.setWidth(qMin(result.width() + 2 * fw, QWIDGETSIZE_MAX));
    result.setHeight(qMin(result.height() + 2 * fw + titleHeight(), QWIDGETSIZE_MAX));
    // A negative extent means that the content has no wish. It is passed on as -1 in place of the
    // sum of title and frame.
    if (content.width() < 0)
        result.setWidth(-1);
    if (content.height() < 0)
        result.setHeight(-1);
    if (panel == nullptr)
        return result;
    const QMargins margins = panel->contentsMargins();
    const QSize panelMax = panel->maximumSize();
    const QSize panelMin = panel->minimumSize();
    const int marginsWidth = margins.left() + margins.right();
    const int marginsHeight = margins.top() + margins.bottom();
    // The panel's limits include its contents margins while the layout's sizes do not, so the
    // margins come off. The unlimited value stays as it is, or it would turn into a real limit.
    const QSize maximum(panelMax.width() != QWIDGETSIZE_MAX ? panelMax.width() - marginsWidth : QWIDGETSIZE_MAX,
                        panelMax.height() != QWIDGETSIZE_MAX ? panelMax.height() - marginsHeight : QWIDGETSIZE_MAX);
    // No minimum set becomes -1, which has no effect in expandedTo. A minimum of 50 with margins
    // of 4 becomes 46.
    const auto minimumExtent = [](int value, int margin) {
        return value != 0 && value - margin != 0 ? value - margin : -1;
    };
    const QSize minimum(minimumExtent(panelMin.width(), marginsWidth), minimumExtent(panelMin.height(), marginsHeight));
    return result.boundedTo(maximum).expandedTo(minimum);
}

// An invalid size marks a value not computed yet. Without content the result is itself usually
// invalid and is worked out again on each call.
QSize DockWidgetPanelLayout::sizeHint() const
{
    if (!m_sizeHint.isValid()) {
        QLayoutItem *content = m_items[ContentRole];
        m_sizeHint = sizeFromContent(content != nullptr ? content->sizeHint() : QSize(-1, -1));
    }
    return m_sizeHint;
}

// Without content the minimum still leaves room for the title bar and the frame.
QSize DockWidgetPanelLayout::minimumSize() const
{
    if (!m_minimumSize.isValid()) {
        QLayoutItem *content = m_items[ContentRole];
        m_minimumSize = sizeFromContent(content != nullptr ? content->minimumSize() : QSize(0, 0));
    }
    return m_minimumSize;
}

QSize DockWidgetPanelLayout::maximumSize() const
{
    if (!m_maximumSize.isValid()) {
        QLayoutItem *content = m_items[ContentRole];
        // With no content the panel's own maximum applies as it is.
        if (content == nullptr)
            m_maximumSize = parentWidget() != nullptr ? parentWidget()->maximumSize()
                                                      : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        else
            m_maximumSize = sizeFromContent(content->maximumSize());
    }
    return m_maximumSize;
}

void DockWidgetPanelLayout::invalidate()
{
    // All three cached sizes depend on the content and the title bar, so they are dropped
    // together; one left over would keep an outdated limit alive.
    m_sizeHint = QSize();
    m_minimumSize = QSize();
    m_maximumSize = QSize();
    QLayout::invalidate();
}

void DockWidgetPanelLayout::setGeometry(const QRect &rect)
{
    // While the base's constructor runs init, the panel is not a DockWidgetPanel yet and nothing
    // is placed.
    if (qobject_cast<DockWidgetPanel *>(parentWidget()) == nullptr)
        return;
    QLayout::setGeometry(rect);
    // The title takes its hinted height across the full width and the content the rest: in 200x100
    // with a title of 24, the content gets 200x76 at y 24.
    const int title = titleHeight();
    if (QLayoutItem *item = m_items[TitleBarRole])
        item->setGeometry(QRect(0, 0, rect.width(), title));
    if (QLayoutItem *item = m_items[ContentRole])
        item->setGeometry(rect.adjusted(0, title, 0, 0));
}

// ---------------------------------------------------------------------------
// DockWidgetPanel

DockWidgetPanel::DockWidgetPanel(DockPanelManager *manager)
    : DockWidgetPanel(*new DockWidgetPanelPrivate(manager))
{ }

DockWidgetPanel::DockWidgetPanel(const QString &caption, DockPanelManager *manager)
    : DockWidgetPanel(manager)
{
    setCaption(caption);
}

DockWidgetPanel::DockWidgetPanel(DockWidgetPanelPrivate &d)
    : DockPanelBase(d)
{
    // Done here and not in init, because the registry takes a DockWidgetPanel, which the object is
    // not yet while the base's constructor runs.
    if (DockPanelRegistry *registry = d.registry())
        registry->addWidgetPanel(this);
}

DockWidgetPanel::~DockWidgetPanel()
{
    Q_D(DockWidgetPanel);
    // The grab from mousePress must not outlive the panel.
    if (d->isDragArmed())
        releaseMouse();
    // One bracket: the group the panel leaves is kept for its return only
    // while the panel's record names it, and the record goes with the panel.
    DockPanelHost *host = d->dockHost();
    if (host != nullptr) {
        host->beginUpdate();
        // The panel leaves the tree first and the registry after it, both inside the update that
        // endUpdate closes.
        host->removeDockPanel(this);
    }
    if (DockPanelRegistry *registry = d->registry())
        registry->removeWidgetPanel(this);
    if (host != nullptr)
        host->endUpdate();
}

QWidget *DockWidgetPanel::widget() const
{
    Q_D(const DockWidgetPanel);
    return d->m_layout->widgetForRole(DockWidgetPanelLayout::ContentRole);
}

void DockWidgetPanel::setWidget(QWidget *widget)
{
    Q_D(DockWidgetPanel);
    // A content widget with a frame of its own turns the panel's frame off, so that there are not
    // two. A QFrame without one leaves the style as it was, and any other widget restores the
    // default.
    if (QFrame *frame = qobject_cast<QFrame *>(widget)) {
        if (frame->frameShape() != QFrame::NoFrame)
            d->m_frameStyle = QFrame::NoFrame | QFrame::Plain;
    } else if (widget != nullptr) {
        d->m_frameStyle = zvl_defaultFrameStyle;
    }
    if (widget != nullptr)
        widget->setParent(this);
    // Focus given to the panel goes on to its content; null takes the proxy away.
    setFocusProxy(widget);
    d->m_layout->setWidgetForRole(DockWidgetPanelLayout::ContentRole, widget);
    update();
}

bool DockWidgetPanel::isValid() const
{
    return widget() != nullptr;
}

QWidget *DockWidgetPanel::titleBar() const
{
    Q_D(const DockWidgetPanel);
    return d->m_titleBarWrapper->titleBar();
}

// The previous title bar is not deleted. The layout's cached sizes include the title, so they have
// to go.
void DockWidgetPanel::setTitleBar(QWidget *widget)
{
    Q_D(DockWidgetPanel);
    d->m_titleBarWrapper->setTitleBar(widget);
    d->m_layout->invalidate();
}

QString DockWidgetPanel::caption() const
{
    Q_D(const DockWidgetPanel);
    return d->m_caption;
}

void DockWidgetPanel::setCaption(const QString &caption)
{
    Q_D(DockWidgetPanel);
    if (caption == d->m_caption)
        return;
    d->m_caption = caption;
    // A title bar of another class gets no caption and has to follow it by its own means. The host
    // is told in either case.
    if (DockTitleBar *bar = qobject_cast<DockTitleBar *>(titleBar())) {
        bar->setCaption(caption);
        bar->update();
    }
    if (DockPanelHost *host = d->dockHost())
        host->updatePanelProperties(this);
}

QIcon DockWidgetPanel::icon() const
{
    Q_D(const DockWidgetPanel);
    return d->m_icon;
}

void DockWidgetPanel::setIcon(const QIcon &icon)
{
    Q_D(DockWidgetPanel);
    d->m_icon = icon;
    if (DockTitleBar *bar = qobject_cast<DockTitleBar *>(titleBar())) {
        bar->setIcon(icon);
        bar->update();
    }
    if (DockPanelHost *host = d->dockHost())
        host->updatePanelProperties(this);
}

QMenu *DockWidgetPanel::menuButton() const
{
    Q_D(const DockWidgetPanel);
    return d->m_menu.data();
}

// The panel takes the menu over as its parent. Null is ignored, so the menu button is not left
// without a menu this way.
void DockWidgetPanel::setMenuButton(QMenu *menu)
{
    Q_D(DockWidgetPanel);
    if (menu == nullptr)
        return;
    if (d->m_menu != nullptr && d->m_menu != menu) {
        d->m_menu->hide();
        // Deleted later, as the old menu may still be running the action that led here.
        d->m_menu->deleteLater();
    }
    d->m_menu = menu;
    // The menu's window flags are passed along; without them setParent would turn the popup into
    // an embedded child widget.
    menu->setParent(this, menu->windowFlags());
    d->m_menuAction->setMenu(menu);
}

QAction *DockWidgetPanel::visibleAction() const
{
    Q_D(const DockWidgetPanel);
    return d->m_visibleAction;
}

// A panel without a host has no features at all, not even its own. With one, the shared features
// are added, so a panel cannot switch off what the host grants to all.
DockWidgetPanel::DockPanelFeatures DockWidgetPanel::features() const
{
    Q_D(const DockWidgetPanel);
    DockPanelHost *host = d->dockHost();
    if (host == nullptr)
        return DockPanelFeatures();
    return d->m_features | host->sharedFeatures();
}

// Stores the panel's own features and creates or deletes the title bar to match. Bits outside the
// mask are dropped before the comparison, so a change in those alone does nothing.
void DockWidgetPanel::setFeatures(DockPanelFeatures features)
{
    Q_D(DockWidgetPanel);
    features &= DockPanelFeatureMask;
    if (features == d->m_features)
        return;
    d->m_features = features;
    auto *group = qobject_cast<DockLayoutPanel *>(parentPanel());
    if (features.testFlag(DockPanelNoCaption)) {
        if (QWidget *bar = titleBar()) {
            // The group lets go of the title bar while it is still in place; after the next call
            // titleBar() would return null.
            if (group != nullptr)
                DockLayoutPanelPrivate::get(group)->connectToTitleBar(this, false);
            setTitleBar(nullptr);
            delete bar;
        }
    } else if (titleBar() == nullptr) {
        auto *bar = new DockTitleBar(this);
        // The bar has to be in place first, since addActionToTitleBar looks it up through the
        // wrapper.
        setTitleBar(bar);
        bar->setIcon(d->m_icon);
        d->addActionToTitleBar();
        if (group != nullptr)
            DockLayoutPanelPrivate::get(group)->connectToTitleBar(this, true);
        bar->setCaption(d->m_caption);
        DockPanelHost *host = d->dockHost();
        // A new bar starts out inactive, so the look of the active panel has to be restored.
        if (host != nullptr && host->activeDockPanel() == this)
            bar->setTitleActive(true);
    }
    // Also covers a bar created just above, whose button flags are all still false.
    if (DockTitleBar *bar = qobject_cast<DockTitleBar *>(titleBar()))
        bar->updateFeatures(d->m_features);
    Q_EMIT featuresChanged(d->m_features);
    update();
}

Zarvel::DockPanelAreas DockWidgetPanel::allowedAreas() const
{
    Q_D(const DockWidgetPanel);
    return d->allowedAreas();
}

void DockWidgetPanel::setAllowedAreas(Zarvel::DockPanelAreas areas)
{
    Q_D(DockWidgetPanel);
    // Just the low eight bits are kept: 0x1ff becomes 0xff, which counts as no change if that is
    // already set.
    areas = Zarvel::DockPanelAreas(areas.toInt() & 0xff);
    if (areas == d->m_allowedAreas)
        return;
    d->m_allowedAreas = areas;
    Q_EMIT allowedAreasChanged(areas);
}

// All the areas asked for must be allowed: with 0x3 allowed, 0x1 passes and 0x5 does not. An empty
// set passes.
bool DockWidgetPanel::isAreaAllowed(Zarvel::DockPanelAreas areas) const
{
    return (allowedAreas() & areas) == areas;
}

// Closed means outside the panel tree. A panel behind another tab is hidden but not closed.
bool DockWidgetPanel::isClosed() const
{
    return parentPanel() == nullptr;
}

bool DockWidgetPanel::isAutoHide() const
{
    Q_D(const DockWidgetPanel);
    return d->isAutoHide();
}

// An auto-hidden panel is not counted as floating, whichever window shows it. The window's class
// is matched by its name.
bool DockWidgetPanel::isFloat() const
{
    if (parentPanel() == nullptr || isAutoHide())
        return false;
    DockWindowBase *window = topDockWindow();
    return window != nullptr && window->inherits("DockWindow");
}

// Tells whether this is the group's current tab, which says nothing about the keyboard focus or
// the host's active panel.
bool DockWidgetPanel::isActive() const
{
    auto *group = qobject_cast<DockLayoutPanel *>(parentPanel());
    return group != nullptr && DockLayoutPanelPrivate::get(group)->activeTab() == this;
}

// The actual work is the host's. Without a host this does nothing, as do closePanel, setAutoHide
// and setFloat.
void DockWidgetPanel::showPanel()
{
    Q_D(DockWidgetPanel);
    if (DockPanelHost *host = d->dockHost())
        host->showDockPanel(this, true);
}

void DockWidgetPanel::closePanel()
{
    Q_D(DockWidgetPanel);
    if (DockPanelHost *host = d->dockHost())
        host->closeDockPanel(this);
}

void DockWidgetPanel::setAutoHide(bool set)
{
    Q_D(DockWidgetPanel);
    if (DockPanelHost *host = d->dockHost())
        host->setDockPanelAutoHide(this, set);
}

void DockWidgetPanel::setFloat(bool set)
{
    Q_D(DockWidgetPanel);
    if (DockPanelHost *host = d->dockHost())
        host->setDockPanelFloat(this, set);
}

void DockWidgetPanel::activate()
{
    showPanel();
}

void DockWidgetPanel::deactivate()
{
    // The focus goes first, then the host is told that the panel is no longer active.
    clearFocus();
    Q_D(DockWidgetPanel);
    if (DockPanelHost *host = d->dockHost())
        host->changedActiveDockPanel(this, false);
}

void DockWidgetPanel::initStyleOption(QStyleOptionFrame *option) const
{
    Q_D(const DockWidgetPanel);
    if (option == nullptr)
        return;
    option->initFrom(this);
    option->frameShape = QFrame::Shape(d->m_frameStyle & QFrame::Shape_Mask);
    // Drawn one pixel inside the contents: 200x100 becomes 198x98.
    option->rect = contentsRect().adjusted(1, 1, -1, -1);
    option->lineWidth = 1;
    option->midLineWidth = 0;
    const int shadow = d->m_frameStyle & QFrame::Shadow_Mask;
    if (shadow == QFrame::Sunken)
        option->state |= QStyle::State_Sunken;
    else if (shadow == QFrame::Raised)
        option->state |= QStyle::State_Raised;
}

void DockWidgetPanel::setParentPanel(DockPanelBase *panelBase)
{
    Q_D(DockWidgetPanel);
    // The base has to store the new parent first, because checkActions reads it to tell open from
    // closed.
    DockPanelBase::setParentPanel(panelBase);
    // An inactive tab is never shown: entering or leaving the tree is what
    // opens or closes it.
    d->checkActions();
}

bool DockWidgetPanel::event(QEvent *event)
{
    Q_D(DockWidgetPanel);
    // Parent changes are covered by setParentPanel; showing and hiding check again, in case the
    // mark was changed by a click in between.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        d->checkActions();
    return DockPanelBase::event(event);
}

void DockWidgetPanel::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(DockWidgetPanel);
    d->mouseRelease();
    DockPanelBase::mouseReleaseEvent(event);
}

void DockWidgetPanel::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(DockWidgetPanel);
    d->mouseMove(event->position().toPoint());
    DockPanelBase::mouseMoveEvent(event);
}

void DockWidgetPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // The content covers the panel, so there is nothing to draw. What follows is a placeholder for
    // a panel without content.
    if (widget() != nullptr)
        return;
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.setFont(QFont(QStringLiteral("Arial")));
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);

    const QPixmap logo(QStringLiteral(":res/zarvellogo32x32.png"));
    QString text = tr("The panel is not configured.");
    const QFontMetrics metrics = painter.fontMetrics();
    // 5 pixels before the logo and 10 after it, the same offsets as used for drawing below: a logo
    // 32 wide gives 47.
    const int pw = logo.width() + 15;
    const int tw = metrics.boundingRect(text).width() + 5;
    int blockWidth = pw + tw;
    // Text too wide for the rest is shortened, and the block then fills the panel. With 47 for the
    // logo and 185 for the text, a panel 300 wide centres a block of 232, while one 200 wide cuts
    // the text to 153.
    if (tw > width() - pw) {
        text = metrics.elidedText(text, Qt::ElideRight, width() - pw);
        blockWidth = width();
    }
    const int blockHeight = qMax(logo.height(), metrics.height());
    const QRect block = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(blockWidth, blockHeight), rect());
    painter.drawPixmap(QRect(block.left() + 5, block.top(), logo.width(), block.height()), logo);
    const QRect textRect(QPoint(block.left() + 5 + logo.width() + 10, block.top()),
                         QPoint(block.right(), block.bottom()));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
}

void DockWidgetPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
