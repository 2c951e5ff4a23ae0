// SPDX-License-Identifier: MIT
#include "docktoolbar_p.h"

#include "dockbardrag_p.h"
#include "dockbarmanager_p.h"
#include "dockbarsite_p.h"
#include "docktitlebar.h"
#include "docktoolbarlayout_p.h"

#include <windowtitlebar.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

namespace
{
// Implements the tool bar, its dragging between window edges, and the window that carries it while
// it floats. A press on the handle or the floating window enters initDragMode(); mouse moves go to
// dragMoveTo(), which docks the bar in a site or puts it in its DockBarWindow, and endDragMode()
// clears the state. A press position of (-100, -100) means no press is pending. Actions reach the
// layout through actionEvent(), since the add and insert calls just change the widget's action
// list. Bar and window point at each other, so either destructor has to cut the link.
bool popupBelongsToBar(const QWidget *popup, const DockToolBar *bar)
{
    if (popup == nullptr || popup->isHidden())
        return false;
    if (popup == bar || bar->isAncestorOf(popup))
        return true;
    // A submenu's action is associated with the menu that opens it, so the search climbs from menu
    // to menu until it reaches a widget inside the bar.
    if (const QMenu *menu = qobject_cast<const QMenu *>(popup)) {
        const QList<QObject *> objects = menu->menuAction()->associatedObjects();
        for (QObject *object : objects) {
            if (auto *widget = qobject_cast<QWidget *>(object); widget != nullptr && widget != popup
                && popupBelongsToBar(widget, bar))
                return true;
        }
    }
    return false;
}
} // namespace

// ---------------------------------------------------------------------------
// DockToolBarPrivate

DockToolBarPrivate::DockToolBarPrivate() = default;

DockToolBarPrivate::~DockToolBarPrivate() = default;

void DockToolBarPrivate::initialization()
{
    Q_Q(DockToolBar);
    q->setAttribute(Qt::WA_Hover);
    q->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    q->setBackgroundRole(QPalette::Button);
    m_layout = new DockToolBarLayout(q);
    m_layout->setSpacing(2);
    // Comes last because it uses the layout created above.
    styleChanged();
}

void DockToolBarPrivate::initStyleOption(QStyleOptionToolBar *option) const
{
    Q_Q(const DockToolBar);
    q->initStyleOption(option);
}

// Empty while floating, so a press inside a floating bar never counts as a handle press; the drag
// starts from its window instead.
QRect DockToolBarPrivate::toolBarHandleRect() const
{
    Q_Q(const DockToolBar);
    if (isFloating())
        return QRect();
    QStyleOptionToolBar option;
    q->initStyleOption(&option);
    return q->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, q);
}

// Creates the window on first need. Without a manager there is no managed widget to be its parent,
// and the result is null.
DockBarWindow *DockToolBarPrivate::getDockBarWindow()
{
    if (m_window == nullptr && m_barManager != nullptr)
        m_window = new DockBarWindow(m_barManager);
    return m_window;
}

void DockToolBarPrivate::activateMainWindow()
{
    Q_Q(DockToolBar);
    if (isFloating() && m_barManager != nullptr) {
        if (QWidget *managed = m_barManager->managedWidget())
            managed->window()->activateWindow();
    }
    if (m_window != nullptr)
        m_window->titleBar()->setCaption(q->caption());
}

// Starts a drag from a press at `pos`, in bar coordinates. A press that comes from the floating
// window counts as dragging at once, while one on the handle first has to pass the drag distance
// in dragMoveTo(). Without an installed loop this returns after grabbing the mouse, and ordinary
// mouse events carry the drag on.
void DockToolBarPrivate::initDragMode(const QPoint &pos, bool fromWindow)
{
    Q_Q(DockToolBar);
    if (m_dragging)
        return;
    activateMainWindow();
    m_dragging = fromWindow;
    m_pressPos = pos;
    if (q->isRightToLeft())
        m_pressPos.setX(q->width() - pos.x());
    if (!DockBarDragLoop::hasLoop()) {
        q->grabMouse(Qt::SizeAllCursor);
        return;
    }
    // The installed loop runs the whole drag; the bar (and this private
    // part) may be deleted inside it.
    QPointer<DockToolBar> guard(q);
    DockBarDragLoop::run(q);
    // The guard is tested first because m_pressPos goes with the bar. A reset press position means
    // endDragMode() already ran inside the loop.
    if (guard != nullptr && m_pressPos != QPoint(-100, -100))
        endDragMode();
}

// Also runs for a press that never became a drag, to give the mouse grab back.
void DockToolBarPrivate::endDragMode()
{
    Q_Q(DockToolBar);
    m_pressPos = QPoint(-100, -100);
    m_dragging = false;
    if (QWidget::mouseGrabber() == q)
        q->releaseMouse();
    if (isFloating()) {
        activateMainWindow();
    } else if (m_window != nullptr) {
        // The bar ended up docked, so its window is not needed. The drag loop may have been
        // started from that window's own mousePressEvent(), so it must not be deleted on the spot.
        m_window->deleteLater();
        m_window = nullptr;
    }
}

// True means the event is used up and event() does not pass it to QWidget::event(). Other buttons
// and unmovable bars are used up too; a left press beside the handle is passed on.
bool DockToolBarPrivate::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_layout->movable())
        return true;
    const QPoint pos = event->position().toPoint();
    if (toolBarHandleRect().contains(pos)) {
        initDragMode(pos, false);
        return true;
    }
    return false;
}

bool DockToolBarPrivate::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    endDragMode();
    return true;
}

bool DockToolBarPrivate::mouseMoveEvent(QMouseEvent *event)
{
    return dragMoveTo(event->position().toPoint(), event->globalPosition().toPoint());
}

// Returns whether the move was used, which it is not without a pending press or below the drag
// distance. With a distance of 10, a move by (4, 5) measures 9 and does nothing, while one by (6,
// 5) measures 11 and starts the drag.
bool DockToolBarPrivate::dragMoveTo(const QPoint &localPos, const QPoint &globalPos)
{
    Q_Q(DockToolBar);
    if (m_pressPos == QPoint(-100, -100))
        return false;
    if (!m_dragging) {
        if ((localPos - m_pressPos).manhattanLength() <= QApplication::startDragDistance())
            return false;
        m_dragging = true;
    }
    DockBarManager *manager = m_barManager;
    if (manager == nullptr)
        return true;
    DockBarManagerPrivate *md = DockBarManagerPrivate::get(manager);
    QRect r = q->geometry();
    // The site expects global coordinates. In a left-to-right layout this keeps the pressed point
    // under the cursor: cursor (500, 300) and press (5, 8) give the top left (495, 292).
    r.moveTopLeft(globalPos - m_pressPos);
    DockBarSite *previous = m_site;
    DockBarSite *site = md->canDock(globalPos, previous);
    bool changed = false;
    if (site != nullptr && isDockingPosition(site->dockBarArea())) {
        if (isFloating() && m_window != nullptr) {
            // The window has to let go first: it sets the bar's area to none and its parent to
            // null, which would undo the docking if it came afterwards.
            m_window->setDockBar(nullptr);
            changed = true;
        }
        md->addDockBarToSite(q, &r, site);
        if (site != previous)
            m_layout->activate();
        q->show();
    } else if (DockBarWindow *window = getDockBarWindow()) {
        if (window->toolBar() != q) {
            window->setDockBar(q);
            changed = true;
        }
        // Shown first, because the Show event resizes the window and moveToMouse() works from its
        // geometry.
        window->show();
        window->moveToMouse(globalPos);
    }
    // Changing the parent hides the bar on the way, and Qt lets only visible widgets grab the
    // mouse, so the grab is taken again once the bar is shown. With an installed loop no grab is
    // used, as in initDragMode().
    if (changed && !DockBarDragLoop::hasLoop())
        q->grabMouse(Qt::SizeAllCursor);
    return true;
}

// The invalid size makes setIconSize() take the new style's value, while a size set explicitly
// survives the style change.
void DockToolBarPrivate::styleChanged()
{
    Q_Q(DockToolBar);
    m_layout->invalidate();
    if (!m_iconSizeExplicit)
        q->setIconSize(QSize(-1, -1));
    m_layout->updateMarginAndSpacing();
    m_movable = q->style()->styleHint(QStyle::SH_ToolBar_Movable, nullptr, q) != 0;
}

// ---------------------------------------------------------------------------
// DockToolBar

DockToolBar::DockToolBar(QWidget *parent)
    : DockBarBase(*new DockToolBarPrivate, parent, Qt::WindowFlags())
{
    Q_D(DockToolBar);
    d->initialization();
}

DockToolBar::DockToolBar(const QString &caption, QWidget *parent)
    : DockToolBar(parent)
{
    setCaption(caption);
}

DockToolBar::~DockToolBar()
{
    Q_D(DockToolBar);
    d->m_popupTimer.stop();
    // Widgets of widget actions go back to their actions while the bar is
    // whole: handing them back from the base destructor would notify a
    // half-destroyed widget.
    while (d->m_layout->count() > 0)
        delete d->m_layout->takeAt(0);
    // The floating window is a child of the managed widget, not of the bar;
    // it must not delete the bar a second time with its children.
    if (DockBarWindow *window = d->m_window.data()) {
        d->m_window = nullptr;
        // Re-parenting sends ParentChange to event(), which uses the layout, so it has to happen
        // while the bar is still a whole DockToolBar.
        window->detachBar();
        delete window;
    }
}

// The bar owns the action. QWidget::addAction() sends ActionAdded, from which actionEvent() makes
// the layout item.
QAction *DockToolBar::addAction(const QString &text)
{
    auto *action = new QAction(text, this);
    QWidget::addAction(action);
    return action;
}

QAction *DockToolBar::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    return action;
}

QAction *DockToolBar::addSeparator()
{
    return insertSeparator(nullptr);
}

QAction *DockToolBar::insertSeparator(QAction *before)
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::insertAction(before, action);
    return action;
}

QAction *DockToolBar::addWidget(QWidget *widget)
{
    return insertWidget(nullptr, widget);
}

// The widget action takes ownership of `widget`, and the bar owns the action. A null `before`
// appends.
QAction *DockToolBar::insertWidget(QAction *before, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    QWidget::insertAction(before, action);
    return action;
}

void DockToolBar::clear()
{
    const QList<QAction *> all = actions();
    for (QAction *action : all)
        removeAction(action);
}

QRect DockToolBar::actionGeometry(QAction *action) const
{
    QWidget *widget = widgetForAction(action);
    return widget != nullptr ? widget->geometry() : QRect();
}

QAction *DockToolBar::actionAt(const QPoint &p) const
{
    Q_D(const DockToolBar);
    QWidget *child = childAt(p);
    // childAt() finds the deepest widget, such as the line edit inside a combo box, but the layout
    // knows only direct children of the bar.
    while (child != nullptr && child->parentWidget() != this)
        child = child->parentWidget();
    if (child == nullptr)
        return nullptr;
    const int index = d->m_layout->indexOf(child);
    if (index < 0)
        return nullptr;
    return static_cast<DockToolBarItem *>(d->m_layout->itemAt(index))->action;
}

QAction *DockToolBar::actionAt(int x, int y) const
{
    return actionAt(QPoint(x, y));
}

QWidget *DockToolBar::widgetForAction(QAction *action) const
{
    Q_D(const DockToolBar);
    const int index = d->m_layout->getActionIndex(action);
    return index < 0 ? nullptr : d->m_layout->itemAt(index)->widget();
}

QSize DockToolBar::iconSize() const
{
    Q_D(const DockToolBar);
    return d->m_iconSize;
}

Qt::ToolButtonStyle DockToolBar::toolButtonStyle() const
{
    Q_D(const DockToolBar);
    return d->m_toolButtonStyle;
}

// One negative side rejects the whole size: (24, -1) gives the style's square size and marks it as
// not explicit, so later style changes update it.
void DockToolBar::setIconSize(const QSize &iconSize)
{
    Q_D(DockToolBar);
    QSize size = iconSize;
    const bool valid = iconSize.width() >= 0 && iconSize.height() >= 0;
    if (!valid) {
        const int extent = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
        size = QSize(extent, extent);
    }
    if (size != d->m_iconSize) {
        d->m_iconSize = size;
        setMinimumSize(0, 0);
        Q_EMIT iconSizeChanged(size);
    }
    d->m_iconSizeExplicit = valid;
    d->m_layout->invalidate();
}

void DockToolBar::setToolButtonStyle(Qt::ToolButtonStyle toolButtonStyle)
{
    Q_D(DockToolBar);
    if (d->m_toolButtonStyle == toolButtonStyle)
        return;
    d->m_toolButtonStyle = toolButtonStyle;
    setMinimumSize(0, 0);
    Q_EMIT toolButtonStyleChanged(toolButtonStyle);
}

void DockToolBar::setVisible(bool visible)
{
    Q_D(DockToolBar);
    QWidget::setVisible(visible);
    // A shown bar in a hidden window would stay invisible, so the window follows.
    if (d->isFloating() && d->m_window != nullptr)
        d->m_window->setVisible(visible);
}

void DockToolBar::initStyleOption(QStyleOptionToolBar *option) const
{
    Q_D(const DockToolBar);
    if (option == nullptr)
        return;
    option->initFrom(this);
    if (d->m_orientation == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
    option->lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    option->toolBarArea = Qt::NoToolBarArea;
    option->features = !d->isFloating() && d->m_layout != nullptr && d->m_layout->movable()
                           ? QStyleOptionToolBar::Movable
                           : QStyleOptionToolBar::None;
}

bool DockToolBar::event(QEvent *event)
{
    Q_D(DockToolBar);
    switch (event->type()) {
    case QEvent::Timer:
        // Runs while a popup of the bar is open, because moving the pointer into that popup must
        // not collapse the bar. Once the popup has gone the timer stops, and the bar collapses
        // unless the pointer is back over it.
        if (static_cast<QTimerEvent *>(event)->timerId() == d->m_popupTimer.timerId()) {
            if (!popupBelongsToBar(QApplication::activePopupWidget(), this)) {
                d->m_popupTimer.stop();
                if (!testAttribute(Qt::WA_UnderMouse))
                    d->m_layout->setExpanded(false);
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (d->mousePressEvent(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        return true;
    case QEvent::MouseButtonRelease:
        if (d->mouseReleaseEvent(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (d->mouseMoveEvent(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::Leave:
        // An expanded bar collapses at once when the pointer leaves, unless one of its popups is
        // open; then the timer looks again every 500 ms or so.
        if (d->m_layout->isExpanded()) {
            if (popupBelongsToBar(QApplication::activePopupWidget(), this)) {
                d->m_popupTimer.start(500, Qt::CoarseTimer, this);
            } else {
                d->m_popupTimer.stop();
                d->m_layout->setExpanded(false);
            }
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // A hidden bar takes no room in its site, so the managed widget has to be laid out again.
        if (DockBarManager *manager = d->m_barManager) {
            if (QWidget *managed = manager->managedWidget(); managed != nullptr && managed->layout() != nullptr)
                managed->layout()->update();
        }
        break;
    case QEvent::ParentChange:
        d->m_layout->updateMarginAndSpacing();
        // Entering a site, the bar still has the size of where it came from
        // (a new bar: the default window size), which would read as room
        // for extra rows; the site checks again once it has placed the bar.
        if (qobject_cast<DockBarSite *>(parentWidget()) == nullptr)
            d->m_layout->checkUsePopupMenu();
        else
            d->m_layout->setUsePopupMenu(true);
        break;
    case QEvent::HoverMove:
        if (d->toolBarHandleRect().contains(static_cast<QHoverEvent *>(event)->position().toPoint()))
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void DockToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    const QRect handle = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
    // An empty QRect has right() at -1 and left() at 0, so a missing handle fails this test.
    if (handle.right() >= handle.left() && handle.bottom() >= handle.top()) {
        option.rect = handle;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
}

void DockToolBar::actionEvent(QActionEvent *event)
{
    Q_D(DockToolBar);
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // The bar becomes the parent of a widget action, even of one created with another parent.
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
            widgetAction->setParent(this);
        int index = d->m_layout->count();
        if (event->before() != nullptr)
            index = d->m_layout->getActionIndex(event->before());
        d->m_layout->insertAction(index, action);
        break;
    }
    case QEvent::ActionRemoved: {
        const int index = d->m_layout->getActionIndex(action);
        // Deletes the layout item taken out; the action still belongs to its parent.
        if (index >= 0)
            delete d->m_layout->takeAt(index);
        break;
    }
    case QEvent::ActionChanged:
        d->m_layout->invalidate();
        break;
    default:
        break;
    }
}

void DockToolBar::changeEvent(QEvent *event)
{
    Q_D(DockToolBar);
    if (event->type() == QEvent::LayoutDirectionChange)
        d->m_layout->invalidate();
    else if (event->type() == QEvent::StyleChange)
        d->styleChanged();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// DockBarWindow

DockBarWindow::DockBarWindow(DockBarManager *manager)
    : QWidget(manager->managedWidget(), Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_manager(manager)
{
    m_titleBar = new DockTitleBar(this);
    // Closing hides the window and leaves the bar inside, still floating, so it can be shown
    // again.
    connect(m_titleBar, &DockTitleBar::closeClicked, this, &QWidget::hide);
    m_closeAction = new QAction(QObject::tr("Close"), this);
    m_closeAction->setProperty("Type_Button", 0);
    m_titleBar->addAction(m_closeAction);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_titleBar);
    m_titleBar->setFocusPolicy(Qt::NoFocus);
    m_titleBar->setCloseButtonVisible(true);
    // The window's own frame: the bar's title bar is its caption, and the
    // window takes the bar's size, so it is not resized by hand.
    WindowTitleBar *frame = WindowTitleBar::get(this);
    frame->setResizible(false);
    frame->setVisible(true);
}

DockBarWindow::~DockBarWindow()
{
    // The bar inside goes with the window's children, as docked bars go
    // with their site; it must not reach back into this half-gone window.
    if (DockToolBar *bar = m_toolBar) {
        DockToolBarPrivate *bd = DockToolBarPrivate::get(bar);
        if (bd->m_window == this)
            bd->m_window = nullptr;
    }
}

// Used by the bar's destructor. Unlike setDockBar(nullptr) it leaves the dock area alone. Taking
// the bar out of the window's children keeps the window's deletion from deleting it too.
void DockBarWindow::detachBar()
{
    if (DockToolBar *bar = m_toolBar) {
        m_layout->removeWidget(bar);
        if (bar->parentWidget() == this)
            bar->setParent(nullptr);
    }
    m_toolBar = nullptr;
}

// Replaces the bar in the window; null just empties it. The bar taken out is not deleted: it is
// left hidden, without a parent and with no dock area, and the caller has to find it a new place.
void DockBarWindow::setDockBar(DockToolBar *bar)
{
    if (bar == m_toolBar)
        return;
    if (DockToolBar *previous = m_toolBar) {
        previous->setDockBarArea(Zarvel::DockBarNone);
        m_layout->removeWidget(previous);
        previous->setParent(nullptr);
    }
    m_toolBar = bar;
    if (bar == nullptr)
        return;
    bar->setParent(this);
    setFont(bar->font());
    bar->setDockBarArea(Zarvel::DockBarFloat);
    m_titleBar->setCaption(bar->windowTitle().isEmpty() ? bar->caption() : bar->windowTitle());
    m_layout->addWidget(bar);
    bar->show();
}

// Needs a pending press, whose position it reads. A press at (20, 5) in a bar that begins 24
// pixels down the window is (20, 29) in the window, so a cursor at (400, 300) puts the window at
// (380, 271). The result is remembered in m_floatRect.
void DockBarWindow::moveToMouse(const QPoint &globalPos)
{
    DockToolBar *bar = m_toolBar;
    if (bar == nullptr)
        return;
    const QPoint press = DockToolBarPrivate::get(bar)->m_pressPos;
    const QPoint inWindow = bar->mapTo(this, press);
    QRect r = geometry();
    r.moveTopLeft(globalPos - inWindow);
    setGeometry(r);
    DockToolBarPrivate::get(bar)->m_floatRect = geometry();
}

bool DockBarWindow::event(QEvent *event)
{
    // Each show brings the window to its size hint. If it is activated in the middle of a drag, it
    // hands activation back to the main window.
    if (event->type() == QEvent::Show)
        resize(sizeHint());
    else if (event->type() == QEvent::WindowActivate && m_toolBar != nullptr
             && DockToolBarPrivate::get(m_toolBar)->isDragging())
        DockToolBarPrivate::get(m_toolBar)->activateMainWindow();
    return QWidget::event(event);
}

void DockBarWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_toolBar == nullptr)
        return;
    // A press on the title bar gives a negative y in bar coordinates; moveToMouse() maps it back
    // to the same point of the window.
    const QPoint pos = m_toolBar->mapFrom(this, event->position().toPoint());
    DockToolBarPrivate::get(m_toolBar)->initDragMode(pos, true);
}

void DockBarWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Window));
}

void DockBarWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        adjustSize();
    QWidget::changeEvent(event);
}
