// SPDX-License-Identifier: MIT
#include "dockmainwindowlayout_p.h"

#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

// ---------------------------------------------------------------------------
// DockMainWindowLayout

DockMainWindowLayout::DockMainWindowLayout(QWidget *parent)
    : CustomLayout(parent)
{
    // With no spacing or margins, bars and panels reach the window's edges and meet without gaps.
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
}

DockMainWindowLayout::~DockMainWindowLayout() = default;

DockBarLayoutClient::~DockBarLayoutClient() = default;

// Stores both pointers or neither: a null client drops the guard, and a null guard drops the
// client. Passing null therefore unregisters the tool bars.
void DockMainWindowLayout::setDockBarManager(QObject *guard, DockBarLayoutClient *client)
{
    m_barGuard = client != nullptr ? guard : nullptr;
    m_barClient = m_barGuard != nullptr ? client : nullptr;
}

QMenu *DockMainWindowLayout::createToolBarsContextMenu()
{
    DockBarLayoutClient *client = dockBarManager();
    return client != nullptr ? client->createToolBarsContextMenu() : nullptr;
}

void DockMainWindowLayout::invalidate()
{
    CustomLayout::invalidate();
}

// Stacks the parts: the panels' minimum, the room for tool bar sites, then the visible menu and
// status bars. Panels of 300x200 and sites of 40x30 give 340x230; a menu bar 21 high and a status
// bar 22 high, at least 360 wide, make it 360x273 before margins.
QSize DockMainWindowLayout::minimumSize() const
{
    QSize inner(0, 0);
    if (m_dockPanelManager != nullptr) {
        if (DockLayoutEngine *engine = DockPanelManagerPrivate::get(m_dockPanelManager)->dockLayoutEngine())
            inner = engine->minimumSize();
    }
    if (DockBarLayoutClient *client = dockBarManager())
        inner += client->barSitesExtent();
    int width = inner.width();
    int height = inner.height();
    // heightForWidth() is not positive for a widget whose height does not depend on its width; the
    // size hint stands in then.
    if (QWidget *bar = menuBar(); bar != nullptr && !bar->isHidden())
        height += bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
    if (QStatusBar *bar = statusBar(); bar != nullptr && !bar->isHidden()) {
        width = qMax(width, bar->minimumSizeHint().width());
        height += qMax(bar->sizeHint().height(), bar->minimumHeight());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom())
        .expandedTo(CustomLayout::minimumSize());
}

QSize DockMainWindowLayout::sizeHint() const
{
    // Keeps the preferred size from falling below the minimum worked out above.
    return CustomLayout::sizeHint().expandedTo(minimumSize());
}

void DockMainWindowLayout::setGeometry(const QRect &rect)
{
    // Stores the rectangle first, since updateGeometry() reads it back through geometry().
    QLayout::setGeometry(rect);
    updateGeometry();
}

// Hands out the rectangle from the outside in: status bar, tool bar sites, panels, and what is
// left to the central widget. Each step shrinks rect for the next, so the order decides who gets
// the edges.
void DockMainWindowLayout::updateGeometry()
{
    QWidget *parent = parentWidget();
    // Painting is held back until all parts are placed. It is switched on again only if it was on
    // at entry, so a caller that disabled updates keeps them disabled.
    const bool updates = parent != nullptr && parent->updatesEnabled();
    if (updates)
        parent->setUpdatesEnabled(false);
    QRect rect = geometry();
    if (QWidget *bar = menuBar()) {
        if (bar->width() != rect.width())
            bar->setFixedWidth(rect.width());
    }
    if (QStatusBar *bar = statusBar()) {
        const int forWidth = bar->hasHeightForWidth() ? bar->heightForWidth(rect.width()) : bar->sizeHint().height();
        const int height = qMax(forWidth, bar->minimumHeight());
        const int width = qMax(rect.width(), bar->minimumWidth());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With rows 20 to 599
        // and a height of 22, the bar starts at 578 and rect then ends at 577.
        const QRect place(rect.left(), rect.bottom() - height + 1, width, height);
        bar->setGeometry(parent != nullptr ? QStyle::visualRect(parent->layoutDirection(), rect, place) : place);
        rect.setBottom(rect.bottom() - height);
    }
    if (DockBarLayoutClient *client = dockBarManager())
        rect = client->placeBarSites(rect);
    if (m_dockPanelManager != nullptr) {
        const QRect central = DockPanelManagerPrivate::get(m_dockPanelManager)->updateLayoutGeometry(rect);
        // A null rectangle means the panels named no central area, so the central widget keeps the
        // whole of rect.
        if (!central.isNull())
            rect = central;
    }
    if (QWidget *central = centralWidget())
        central->setGeometry(rect);
    if (updates)
        parent->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------
// ControllerWidget

ControllerWidget::ControllerWidget(QMdiArea *mdiArea, QWidget *parent)
    : QWidget(parent)
    , m_mdiArea(mdiArea)
{
    // Clicking a button must not take the keyboard focus from the sub-window.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

ControllerWidget::~ControllerWidget() = default;

// Maximize maps to the restore button, since the controller serves sub-windows that are already
// maximized. Actions without a button give SC_None, which setControlVisible() ignores.
static QStyle::SubControl zvl_controlOf(WindowStateAction action)
{
    switch (action) {
    case WindowStateMinimize:
        return QStyle::SC_MdiMinButton;
    case WindowStateMaximize:
        return QStyle::SC_MdiNormalButton;
    case WindowStateClose:
        return QStyle::SC_MdiCloseButton;
    default:
        break;
    }
    return QStyle::SC_None;
}

void ControllerWidget::setControlVisible(WindowStateAction action, bool visible)
{
    const QStyle::SubControl control = zvl_controlOf(action);
    if (control == QStyle::SC_None)
        return;
    if (visible)
        m_visible |= control;
    else
        m_visible &= ~QStyle::SubControls(control);
    // The size hint depends on which buttons are visible, so the menu bar has to ask for it again
    // as well as repaint.
    updateGeometry();
    update();
}

bool ControllerWidget::hasVisibleControls() const
{
    return (m_visible & (QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton)) != 0;
}

// Hit testing uses the same option as painting, so the answer follows the buttons currently shown.
// SC_None means the point is on none of them.
QStyle::SubControl ControllerWidget::getSubControl(const QPoint &pos) const
{
    QStyleOptionComplex option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_MdiControls, &option, pos, m_mdiArea);
}

void ControllerWidget::initStyleOption(QStyleOptionComplex *option) const
{
    if (option == nullptr)
        return;
    option->initFrom(this);
    option->subControls = m_visible;
    option->activeSubControls = QStyle::SC_None;
}

QSize ControllerWidget::sizeHint() const
{
    // The style must be applied to the widget before it is asked for a size.
    ensurePolished();
    QStyleOptionComplex option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(48, 16), m_mdiArea);
}

bool ControllerWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QStyleOptionComplex option;
        initStyleOption(&option);
        const QStyle::SubControl control = getSubControl(help->pos());
        QString tip;
        QStyle::SubControl titleControl = QStyle::SC_None;
        // The texts are looked up in QMdiSubWindow's context, so they use the translations Qt has
        // for its own sub-window buttons.
        if (control == QStyle::SC_MdiMinButton) {
            tip = QMdiSubWindow::tr("Minimize");
            titleControl = QStyle::SC_TitleBarMinButton;
        } else if (control == QStyle::SC_MdiNormalButton) {
            tip = QMdiSubWindow::tr("Restore Down");
            titleControl = QStyle::SC_TitleBarNormalButton;
        } else if (control == QStyle::SC_MdiCloseButton) {
            tip = QMdiSubWindow::tr("Close");
            titleControl = QStyle::SC_TitleBarCloseButton;
        }
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this,
                               style()->subControlRect(QStyle::CC_MdiControls, &option, titleControl, m_mdiArea));
    }
    return QWidget::event(event);
}

void ControllerWidget::mousePressEvent(QMouseEvent *event)
{
    // Ignored presses travel on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Only remembered here; the action waits for the release. A press beside the buttons stores
    // SC_None, and its release then emits nothing.
    m_pressed = getSubControl(event->position().toPoint());
    update();
}

void ControllerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A click counts only if it ends on the button where it began. Pressing close and letting go
    // over minimize does nothing, which lets the user back out.
    const QStyle::SubControl under = getSubControl(event->position().toPoint());
    const QStyle::SubControl pressed = m_pressed;
    m_pressed = QStyle::SC_None;
    update();
    // The sub-window a signal reaches may close the area and this widget.
    if (under != pressed)
        return;
    if (pressed == QStyle::SC_MdiNormalButton)
        Q_EMIT _zvl_restore();
    else if (pressed == QStyle::SC_MdiCloseButton)
        Q_EMIT _zvl_close();
    else if (pressed == QStyle::SC_MdiMinButton)
        Q_EMIT _zvl_minimize();
}

void ControllerWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QStyle::SubControl under = getSubControl(event->position().toPoint());
    // Repaints only when the pointer crosses from one button to another, not on each move.
    if (under != m_hovered) {
        m_hovered = under;
        update();
    }
}

void ControllerWidget::leaveEvent(QEvent *event)
{
    Q_UNUSED(event);
    m_hovered = QStyle::SC_None;
    update();
}

void ControllerWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionComplex option;
    initStyleOption(&option);
    // Sunken needs the pointer to be on the pressed button. If close is pressed and the pointer
    // slides to minimize, neither branch applies and both are drawn plain, matching a release that
    // would do nothing.
    if (m_pressed == m_hovered) {
        option.activeSubControls = m_pressed;
        option.state |= QStyle::State_Sunken;
    } else if (m_hovered != QStyle::SC_None && m_pressed == QStyle::SC_None) {
        option.activeSubControls = m_hovered;
        option.state |= QStyle::State_MouseOver;
    }
    style()->drawComplexControl(QStyle::CC_MdiControls, &option, &painter, m_mdiArea);
}
