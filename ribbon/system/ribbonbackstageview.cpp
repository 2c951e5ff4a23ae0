// SPDX-License-Identifier: MIT
#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemhost_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

// Shows a view that covers its parent, with a menu of items at the left and one page beside it,
// and supplies the buttons, separators and page frames that go with it. The view's own action list
// is the model: actionEvent records the pages, the menu turns actions into rectangles, and
// setActivePage chooses the page to show. updateLayout places menu and page first and then sets
// the scroll bars from their sizes. The private object holds the scroll offsets, the active page
// and the hovered action, which menu and view share.
static const char backIconPath[] = ":/res/ribbonbackstageback_icon.png";
static constexpr int initialMenuWidth = 132;
static constexpr int commandItemHeight = 26;
static constexpr int pageItemMinHeight = 37;

static bool isPageAction(const QAction *action)
{
    return qobject_cast<const QWidgetAction *>(action) != nullptr;
}

// RibbonBackstageCloseButton

RibbonBackstageCloseButton::RibbonBackstageCloseButton(QWidget *parent)
    : QToolButton(parent)
{
}

// Takes the first size the icon offers, or 35 by 35 if it offers none, and scales it for the DPI.
// The size hint and the painted icon both use it, so they agree.
QSize RibbonBackstageCloseButton::iconPixelSize() const
{
    const QList<QSize> sizes = icon().availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(35, 35) : sizes.first();
    return QSize(zvl_DPIScaled(size.width(), this), zvl_DPIScaled(size.height(), this));
}

QSize RibbonBackstageCloseButton::sizeHint() const
{
    return iconPixelSize();
}

void RibbonBackstageCloseButton::mousePressEvent(QMouseEvent *event)
{
    // A press that merely lands here after the view opened is no click on it.
    if (testAttribute(Qt::WA_UnderMouse))
        QToolButton::mousePressEvent(event);
    else
        event->ignore();
}

void RibbonBackstageCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = iconPixelSize();
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageCloseButton), &option, &painter,
                           this);
}

// RibbonBackstageViewMenu

RibbonBackstageViewMenu::RibbonBackstageViewMenu(RibbonBackstageView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    // Hovering needs move events with no button held: they set the current action, and a release
    // runs a command only if it is the current one.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

// Lays the items out afresh on each call, since the width comes out of layoutItems. That layout
// can activate a page and so come back here through updateLayout; by then m_activePage is set, so
// the inner run activates nothing and the nesting ends.
QSize RibbonBackstageViewMenu::sizeHint() const
{
    auto *self = const_cast<RibbonBackstageViewMenu *>(this);
    self->m_itemsDirty = true;
    self->layoutItems();
    return QSize(m_menuWidth, m_view->sizeHint().height());
}

QAction *RibbonBackstageViewMenu::actionAt(const QPoint &point) const
{
    const QList<QAction *> actions = m_view->actions();
    // Rectangles and actions are matched by index. Both bounds are checked because actions may
    // have come or gone since the last layout. A hidden action has an empty rectangle, which
    // contains no point.
    for (int i = 0; i < m_actionRects.size() && i < actions.size(); ++i) {
        if (m_actionRects.at(i).contains(point))
            return actions.at(i);
    }
    return nullptr;
}

QRect RibbonBackstageViewMenu::itemRect(int index) const
{
    return index >= 0 && index < m_actionRects.size() ? m_actionRects.at(index) : QRect();
}

// Only marks the layout as stale; new rectangles are computed when something next needs them, such
// as paintEvent, sizeHint or actionGeometry.
void RibbonBackstageViewMenu::resetItemsDirty()
{
    m_itemsDirty = true;
    update();
}

void RibbonBackstageViewMenu::setOffsetScroll(int offset)
{
    if (m_offsetScroll == offset)
        return;
    m_offsetScroll = offset;
    m_itemsDirty = true;
    layoutItems();
    update();
}

void RibbonBackstageViewMenu::createCloseButton()
{
    if (m_closeButton)
        return;
    m_closeButton = new RibbonBackstageCloseButton(this);
    auto *action = new QAction(QIcon(QString::fromLatin1(backIconPath)), QString(), m_closeButton);
    m_closeButton->setDefaultAction(action);
    const QSize size = m_closeButton->sizeHint();
    // The button stands half its width from the left and its full height from the top: at 35 by 35
    // that is x 17 and y 35, with its bottom at 69. layoutItems starts the items below that
    // bottom.
    m_closeButton->setGeometry(QRect(QPoint(size.width() / 2, size.height()), size));
    m_closeButton->show();
    connect(m_closeButton, &QAbstractButton::pressed, m_view, &QWidget::close);
}

void RibbonBackstageViewMenu::deleteCloseButton()
{
    delete m_closeButton;
    m_closeButton = nullptr;
}

// Describes one item to the style, for measuring and for painting. The state is rebuilt from
// nothing: Selected marks the hovered item, HasFocus the item of the active page, and Enabled
// needs the view, the action and the action's menu, if it has one, to be enabled. A null argument
// leaves the option as it was.
void RibbonBackstageViewMenu::initMenuItemOption(QStyleOptionMenuItem *option, const QAction *action,
                                                 bool measuring) const
{
    if (option == nullptr || action == nullptr)
        return;
    option->initFrom(this);
    option->palette = palette();
    option->state = QStyle::State_None;
    const bool windowActive = m_view->window()->isActiveWindow();
    if (windowActive)
        option->state |= QStyle::State_Active;
    const QMenu *actionMenu = action->menu<QMenu *>();
    if (!m_view->isEnabled() || !action->isEnabled() || (actionMenu && !actionMenu->isEnabled())) {
        option->palette.setCurrentColorGroup(QPalette::Disabled);
    } else {
        option->state |= QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(windowActive ? QPalette::Active : QPalette::Inactive);
    }
    option->font = action->font().resolve(font());
    option->fontMetrics = QFontMetrics(option->font);
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    if (d->currentAction() == action && !action->isSeparator())
        option->state |= QStyle::State_Selected;
    if (isPageAction(action)) {
        option->menuItemType = QStyleOptionMenuItem::SubMenu;
        const QWidget *page = d->pageOf(action);
        if (page && page == d->m_activePage)
            option->state |= QStyle::State_HasFocus;
    } else if (action->isSeparator()) {
        option->menuItemType = QStyleOptionMenuItem::Separator;
    } else {
        option->menuItemType = QStyleOptionMenuItem::Normal;
    }
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    option->maxIconWidth = m_maxIconWidth;
    option->menuRect = rect();
    QString text = action->text();
    // The shortcut is added only while measuring, so that it counts towards the menu width. Text
    // that already holds a tab character is left as it is.
    if (measuring && !text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    option->text = text;
}

// Computes the item rectangles in passes: the icon column first, as the widths include it, then
// the menu width and one height shared by the commands, then the positions from top to bottom. At
// the end it picks a page if none is active. Hidden actions keep an empty rectangle so that
// indexes still match the action list.
void RibbonBackstageViewMenu::layoutItems()
{
    if (!m_itemsDirty)
        return;
    m_totalHeight = 0;
    ensurePolished();
    const QList<QAction *> actions = m_view->actions();
    m_actionRects = QList<QRect>(actions.size(), QRect());

    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QFontMetrics metrics(font());
    const int fontHeight = metrics.height();
    // With a font height of 16 the sum is 26, so the minimum of 37 wins; page items grow only for
    // fonts higher than 27.
    const int pageItemHeight = qMax(fontHeight + 10, pageItemMinHeight);
    m_maxIconWidth = 0;
    for (QAction *action : actions) {
        if (action->isVisible() && !action->isSeparator() && !action->icon().isNull())
            m_maxIconWidth = qMax(m_maxIconWidth, iconSize + 4);
    }

    int itemHeight = commandItemHeight;
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        initMenuItemOption(&option, action, true);
        const bool hasIcon = !action->icon().isNull();
        // A text 100 wide with an icon gives 100 - 1 + 28 + 30 = 157; with small icons of 16 the
        // icon column adds 16 + 4, which makes 177.
        int textWidth = option.fontMetrics.boundingRect(option.text).width() - 1 + 28;
        if (hasIcon)
            textWidth += 30;
        itemHeight = qMax(itemHeight, qMax(fontHeight + 2 * metrics.descent(),
                                           option.fontMetrics.height() + 2 * option.fontMetrics.descent()));
        if (hasIcon)
            itemHeight = qMax(itemHeight, iconSize);
        // The width only grows here: removing the widest item does not narrow the menu.
        m_menuWidth = qMax(m_menuWidth, textWidth + m_maxIconWidth);
    }

    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    int top = m_closeButton ? spacing + m_closeButton->geometry().bottom() : spacing / 2;
    // Items move up by the scroll offset, and m_totalHeight adds it back at the end, so that the
    // total is the height of the unscrolled menu.
    top -= m_offsetScroll;
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        if (!action->isVisible())
            continue;
        if (isPageAction(action)) {
            // A QRect made from two points includes both of them. From a top of 3 with a height of
            // 37 it covers rows 3 to 40, and the next item starts at 42, which leaves one free
            // row.
            m_actionRects[i] = QRect(QPoint(0, top), QPoint(m_menuWidth, top + pageItemHeight));
            top += pageItemHeight + 2;
        } else if (action->isSeparator()) {
            m_actionRects[i] = QRect(QPoint(-6, top), QPoint(m_menuWidth - 12, top + itemHeight - 3));
            top += itemHeight - 3;
        } else {
            m_actionRects[i] = QRect(QPoint(6, top), QPoint(m_menuWidth - 6, top + itemHeight));
            top += itemHeight + 2;
        }
    }

    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    // Prefers the first enabled page and falls back to the first one that has a widget.
    // setActivePage refuses a page whose action is hidden, so m_activePage can still be null
    // afterwards.
    if (d->m_activePage.isNull()) {
        QWidget *fallback = nullptr;
        for (QAction *action : actions) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (!widgetAction)
                continue;
            // An action whose page the host deleted has nothing to show.
            QWidget *page = widgetAction->defaultWidget();
            if (!page)
                continue;
            if (!fallback)
                fallback = page;
            if (widgetAction->isEnabled()) {
                m_view->setActivePage(page);
                break;
            }
        }
        if (d->m_activePage.isNull() && fallback)
            m_view->setActivePage(fallback);
    }
    m_totalHeight = top + m_offsetScroll;
    m_itemsDirty = false;
}

// Pages switch on the press, while commands wait for the release.
void RibbonBackstageViewMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    QAction *action = actionAt(event->position().toPoint());
    if (!action || !action->isEnabled())
        return;
    if (QWidget *page = RibbonBackstageViewPrivate::get(m_view)->pageOf(action))
        m_view->setActivePage(page);
}

void RibbonBackstageViewMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    QPointer<QAction> action = actionAt(event->position().toPoint());
    if (!action || !action->isEnabled() || action->isSeparator())
        return;
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    if (d->pageOf(action))
        return;
    // Mouse moves set the current action, so a release on an item does nothing if the mouse has
    // not moved over that item, for example right after the view opened under it.
    if (action != d->currentAction())
        return;
    if (!d->m_closePrevented)
        m_view->close();
    // Closing runs the host's aboutToHide: it may take the action away.
    if (action)
        action->activate(QAction::Trigger);
}

void RibbonBackstageViewMenu::mouseMoveEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    RibbonBackstageViewPrivate::get(m_view)->setCurrentAction(actionAt(event->position().toPoint()));
    setFocus(Qt::OtherFocusReason);
}

void RibbonBackstageViewMenu::keyPressEvent(QKeyEvent *event)
{
    // The base class ignores the key, so it goes on to the parent view, whose event() closes on
    // Escape.
    QWidget::keyPressEvent(event);
}

void RibbonBackstageViewMenu::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    RibbonBackstageViewPrivate::get(m_view)->setCurrentAction(nullptr);
}

// Runs a pending layout first, then has the style draw the frame and only those items that touch
// the area to repaint.
void RibbonBackstageViewMenu::paintEvent(QPaintEvent *event)
{
    layoutItems();
    QPainter painter(this);
    RibbonBackstageStyleOption frame;
    if (m_closeButton) {
        frame.initFrom(this);
        frame.rect.adjust(0, 0, -1, -1);
    } else {
        frame.initFrom(m_view);
    }
    frame.menuWidth = m_menuWidth;
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &frame, &painter, m_view);

    const QList<QAction *> actions = m_view->actions();
    for (int i = 0; i < actions.size() && i < m_actionRects.size(); ++i) {
        const QRect itemRect = m_actionRects.at(i);
        if (itemRect.isNull() || !itemRect.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem option;
        initMenuItemOption(&option, actions.at(i), false);
        option.rect = itemRect;
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &option, &painter,
                             m_view);
    }
}

void RibbonBackstageViewMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_closeButton)
        m_closeButton->show();
}

void RibbonBackstageViewMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_closeButton)
        m_closeButton->hide();
}

// RibbonBackstageViewPrivate

RibbonBackstageViewPrivate::RibbonBackstageViewPrivate(RibbonBackstageView *view)
    : q_ptr(view)
{
}

RibbonBackstageViewPrivate::~RibbonBackstageViewPrivate()
{
    Q_Q(RibbonBackstageView);
    if (m_filteredParent)
        m_filteredParent->removeEventFilter(q);
}

// Builds the menu and two hidden scroll bars, then watches the parent for size changes, since the
// view fills it. The view is hidden explicitly so that showing the parent does not show it too.
void RibbonBackstageViewPrivate::init()
{
    Q_Q(RibbonBackstageView);
    m_menu = new RibbonBackstageViewMenu(q, q);
    m_scrollBar = new QScrollBar(Qt::Vertical, q);
    m_scrollBar->setGeometry(QRect());
    m_scrollBar->hide();
    m_scrollBarHorz = new QScrollBar(Qt::Horizontal, q);
    m_scrollBarHorz->setGeometry(QRect());
    m_scrollBarHorz->hide();
    connect(m_scrollBar, &QAbstractSlider::actionTriggered, this, &RibbonBackstageViewPrivate::scrollVertTriggered);
    connect(m_scrollBarHorz, &QAbstractSlider::actionTriggered, this,
            &RibbonBackstageViewPrivate::scrollHorzTriggered);
    q->setAttribute(Qt::WA_NoMousePropagation);
    if (QWidget *parent = q->parentWidget()) {
        parent->installEventFilter(q);
        m_filteredParent = parent;
    }
    q->setVisible(false);
}

// Finds the ribbon that belongs to the view: the parent must be a QMainWindow whose menu widget
// leads to a host, and the host's system button must name this very view as its backstage.
// Otherwise the result is null, and the view has no bar to notify or to leave room for.
RibbonSystemHost *RibbonBackstageViewPrivate::host() const
{
    Q_Q(const RibbonBackstageView);
    auto *mainWindow = qobject_cast<QMainWindow *>(q->parentWidget());
    if (!mainWindow)
        return nullptr;
    RibbonSystemHost *host = RibbonSystemHost::of(mainWindow->menuWidget());
    if (!host || !host->systemButton() || host->systemButton()->backstage() != q)
        return nullptr;
    return host;
}

bool RibbonBackstageViewPrivate::hideTabs() const
{
    Q_Q(const RibbonBackstageView);
    return q->style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonBackstageHideTabs)) != 0;
}

static int barTop(const RibbonSystemHost *host)
{
    return host && host->barWidget()->isVisible() ? host->backstageViewTop() : 0;
}

int RibbonBackstageViewPrivate::viewTop() const
{
    // The bar's offset goes either to the view or to the page. With a bar top of 30 and tabs
    // hidden by the style, the view starts at 0 and the page at 30 inside it; otherwise the view
    // starts at 30 and the page at 2.
    return hideTabs() ? 0 : barTop(host());
}

int RibbonBackstageViewPrivate::pageTop() const
{
    return hideTabs() ? barTop(host()) : 2;
}

QWidget *RibbonBackstageViewPrivate::pageOf(const QAction *action) const
{
    return m_widgetItems.value(const_cast<QAction *>(action)).data();
}

// Null means that no item is hovered. Only the old and the new item are repainted.
void RibbonBackstageViewPrivate::setCurrentAction(QAction *action)
{
    Q_Q(RibbonBackstageView);
    if (m_currentAction == action)
        return;
    const QList<QAction *> actions = q->actions();
    if (m_currentAction)
        m_menu->update(m_menu->itemRect(actions.indexOf(m_currentAction.data())));
    m_currentAction = action;
    if (action)
        m_menu->update(m_menu->itemRect(actions.indexOf(action)));
}

// Places menu, view and page in that order. The back button must exist before the menu is
// measured, as the items start below it, and the view needs its new size before layoutPage fits
// the page into it.
void RibbonBackstageViewPrivate::layoutSelf()
{
    Q_Q(RibbonBackstageView);
    // The view covers the tab row either way: without its back button a
    // mouse user would have no way out of it.
    m_menu->createCloseButton();
    m_menu->resetItemsDirty();

    QWidget *parent = q->parentWidget();
    QRect area = parent ? QRect(0, 0, parent->width(), parent->height()) : q->rect();
    const int menuWidth = m_menu->sizeHint().width();
    // Scrolled sideways, menu and page move left together.
    m_menu->setGeometry(QRect(QPoint(-m_scrollOffsetHorz, 0), QPoint(menuWidth - m_scrollOffsetHorz, area.bottom())));
    m_menu->raise();
    if (m_menu->closeButton())
        m_menu->closeButton()->raise();
    if (!hideTabs())
        area.setTop(area.top() + viewTop());
    if (parent)
        q->setGeometry(area);
    layoutPage();
    // Must follow layoutPage, which sets the total back to zero when there is a page.
    m_totalHeight = qMax(m_totalHeight, m_menu->totalHeight());
}

// The page fills the view beside the menu but keeps at least its minimum size. With a menu of 132,
// a minimum width of 300 and no scrolling, a view 800 wide puts the right edge at 799, and one 400
// wide puts it at 432, beyond the view.
void RibbonBackstageViewPrivate::layoutPage()
{
    Q_Q(RibbonBackstageView);
    QWidget *page = m_activePage;
    if (!page)
        return;
    m_totalHeight = 0;
    const QSize minimum = page->minimumSize();
    const int top = pageTop() - m_scrollOffset;
    const int menuWidth = m_menu->sizeHint().width();
    const int left = menuWidth - m_scrollOffsetHorz;
    page->setGeometry(QRect(QPoint(left, top), QPoint(qMax(menuWidth + minimum.width(), q->width() - 1) - m_scrollOffsetHorz,
                                                      qMax(top + minimum.height(), q->height() - 1))));
    // Scrolling goes by the size hint that addPage stored. A page without a stored hint gets -1 by
    // -1 and asks for no scrolling of its own.
    m_sizeRefPage = m_mapSize.value(page, QSize(-1, -1));
}

void RibbonBackstageViewPrivate::updateLayout()
{
    m_menu->resetItemsDirty();
    layoutSelf();
    adjustScrollBars();
}

// Decides on the bars from the larger of page and menu height and from the sum of their widths. A
// view 600 high with a page of 800 gets the range 0 to 200 and a page step of 600. When both bars
// are needed, each is shortened by the other's thickness.
void RibbonBackstageViewPrivate::adjustScrollBars()
{
    Q_Q(RibbonBackstageView);
    const int extent = q->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, q);
    const int w = q->width();
    const int h = q->height();
    const int totalHeight = qMax(m_sizeRefPage.height(), m_totalHeight);
    const int contentWidth = m_menu->menuWidth() + m_sizeRefPage.width();
    const bool needVert = h < totalHeight;
    const bool needHorz = w < contentWidth;
    const int oldVert = m_scrollOffset;
    const int oldHorz = m_scrollOffsetHorz;

    if (needVert) {
        m_scrollBar->setGeometry(
            QRect(QPoint(w - 1 - extent, 0), QPoint(w - 2, needHorz ? h - extent - 1 : h - 1)));
        m_scrollBar->setRange(0, totalHeight - h);
        m_scrollBar->setPageStep(h);
        m_scrollBar->show();
        m_scrollBar->raise();
        if (m_scrollOffset > totalHeight)
            m_scrollOffset = totalHeight;
    } else {
        m_scrollBar->hide();
        // With the bar gone the user could not scroll back, so the offset returns to zero.
        m_scrollOffset = 0;
    }
    if (needHorz) {
        m_scrollBarHorz->setGeometry(
            QRect(QPoint(0, h - extent), QPoint(needVert ? w - extent - 1 : w - 1, h - 1)));
        m_scrollBarHorz->setRange(0, contentWidth - w);
        m_scrollBarHorz->setPageStep(w);
        m_scrollBarHorz->show();
        m_scrollBarHorz->raise();
        if (m_scrollOffsetHorz > contentWidth)
            m_scrollOffsetHorz = contentWidth;
    } else {
        m_scrollBarHorz->hide();
        m_scrollOffsetHorz = 0;
    }
    // Menu and page were placed with the old offsets, so they are placed again. replace() does not
    // call this method, so the two cannot loop.
    if (oldVert != m_scrollOffset || oldHorz != m_scrollOffsetHorz)
        replace();
}

void RibbonBackstageViewPrivate::replace()
{
    m_menu->setOffsetScroll(m_scrollOffset);
    layoutSelf();
    // layoutSelf raises the menu above its siblings, so the bars have to be raised again after it.
    m_scrollBar->raise();
    m_scrollBarHorz->raise();
}

static int scrollStep(int action, int offset, int step, int sliderPosition)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return offset - step;
    case QAbstractSlider::SliderSingleStepAdd: return offset + step;
    case QAbstractSlider::SliderMove: return sliderPosition;
    default: return offset;
    }
}

void RibbonBackstageViewPrivate::scrollVertTriggered(int action)
{
    // The page step is the view height set by adjustScrollBars, so a single step moves a whole
    // view. With a total of 800 and a view of 600 the limit is 200, and a step down from 0 asks
    // for 600 and gets 200.
    const int step = m_scrollBar->pageStep();
    const int limit = qMax(m_sizeRefPage.height(), m_totalHeight) - step;
    if (limit < 2)
        return;
    const int offset = qBound(0, scrollStep(action, m_scrollOffset, step, m_scrollBar->sliderPosition()), limit);
    // Setting the slider position at the end can raise a move action that calls this method again.
    // m_scrollOffset has the new value by then, so the second call stops here.
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    replace();
    m_scrollBar->setSliderPosition(offset);
}

// Works as scrollVertTriggered does, with the view width as the step and the menu counted into the
// content width.
void RibbonBackstageViewPrivate::scrollHorzTriggered(int action)
{
    const int step = m_scrollBarHorz->pageStep();
    const int limit = m_sizeRefPage.width() + m_menu->menuWidth() - step;
    if (limit < 2)
        return;
    const int offset =
        qBound(0, scrollStep(action, m_scrollOffsetHorz, step, m_scrollBarHorz->sliderPosition()), limit);
    if (offset == m_scrollOffsetHorz)
        return;
    m_scrollOffsetHorz = offset;
    replace();
    m_scrollBarHorz->setSliderPosition(offset);
}

void RibbonBackstageViewPrivate::pageDestroyed(QObject *page)
{
    // The host deleted a page, maybe the shown one: the next layout shows
    // the first page left.
    m_mapSize.remove(page);
    // A QPointer to the page can already be null when destroyed is emitted, so null is handled
    // like a match.
    if (m_activePage.isNull() || m_activePage.data() == page) {
        m_activePage = nullptr;
        m_sizeRefPage = QSize(-1, -1);
        m_menu->resetItemsDirty();
    }
}

// Takes the first page whose action is visible, enabled or not. With none left, m_activePage stays
// as the caller set it.
void RibbonBackstageViewPrivate::activateFirstVisiblePage()
{
    Q_Q(RibbonBackstageView);
    for (QAction *action : q->actions()) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction && widgetAction->isVisible() && widgetAction->defaultWidget()) {
            q->setActivePage(widgetAction->defaultWidget());
            return;
        }
    }
}

// RibbonBackstageView

RibbonBackstageView::RibbonBackstageView(QWidget *parent)
    : QWidget(parent)
    , zvl_d_RibbonBackstageView(new RibbonBackstageViewPrivate(this))
{
    Q_D(RibbonBackstageView);
    d->init();
}

RibbonBackstageView::~RibbonBackstageView()
{
    Q_D(RibbonBackstageView);
    // No hide event reaches a view deleted while shown: give the ribbon back here.
    if (isVisible()) {
        if (RibbonSystemHost *host = d->host())
            host->setBackstageViewVisible(false);
    }
    // Pages are children: their deletion below must not reach a dead layout.
    d->m_activePage = nullptr;
    d->m_widgetItems.clear();
}

bool RibbonBackstageView::isClosePrevented() const
{
    Q_D(const RibbonBackstageView);
    return d->m_closePrevented;
}

// Affects commands only: a clicked command then leaves the view open, while Escape and the back
// button still close it.
void RibbonBackstageView::setClosePrevented(bool prevent)
{
    Q_D(RibbonBackstageView);
    d->m_closePrevented = prevent;
}

QAction *RibbonBackstageView::addAction(const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonBackstageView::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

// The order matters: the widget is set before the action is added, because actionEvent then asks
// the action for it, and the font is set before the size hint is taken. Title and size hint are
// read just this once, so later changes to them reach neither the item text nor the scroll range.
QAction *RibbonBackstageView::addPage(QWidget *widget)
{
    Q_D(RibbonBackstageView);
    if (!widget)
        return nullptr;
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    widget->setFont(font());
    action->setText(widget->windowTitle());
    d->m_mapSize.insert(widget, widget->sizeHint());
    QWidget::addAction(action);
    return action;
}

QWidget *RibbonBackstageView::activePage() const
{
    Q_D(const RibbonBackstageView);
    return d->m_activePage;
}

// Ignores null, a widget that is not one of the view's pages, and a page whose action is hidden.
// Otherwise it shows the given page and hides the others.
void RibbonBackstageView::setActivePage(QWidget *widget)
{
    Q_D(RibbonBackstageView);
    if (!widget)
        return;
    const QList<QAction *> list = actions();
    QWidgetAction *found = nullptr;
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction && widgetAction->defaultWidget() == widget) {
            found = widgetAction;
            break;
        }
    }
    if (!found || !found->isVisible())
        return;
    auto itemOf = [&](QWidget *page) {
        for (int i = 0; i < list.size(); ++i) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(list.at(i));
            if (widgetAction && widgetAction->defaultWidget() == page)
                return d->m_menu->itemRect(i);
        }
        return QRect();
    };
    if (d->m_activePage)
        d->m_menu->update(itemOf(d->m_activePage));
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        QWidget *page = widgetAction ? widgetAction->defaultWidget() : nullptr;
        if (!page)
            continue;
        if (page == widget) {
            // updateLayout places the page that m_activePage names, so the field is set first;
            // show() comes last so that the page appears in its final place.
            d->m_activePage = page;
            d->updateLayout();
            page->show();
        } else {
            page->hide();
        }
    }
    d->m_menu->update(itemOf(widget));
}

// Runs a pending layout first so that the result is current. The rectangle is in the menu's
// coordinates and is empty for an action that is hidden or not in the view.
QRect RibbonBackstageView::actionGeometry(QAction *action) const
{
    Q_D(const RibbonBackstageView);
    const int index = actions().indexOf(action);
    if (index < 0)
        return QRect();
    d->m_menu->layoutItems();
    return d->m_menu->itemRect(index);
}

QRect RibbonBackstageView::menuGeometry() const
{
    Q_D(const RibbonBackstageView);
    return d->m_menu->geometry();
}

void RibbonBackstageView::open()
{
    ensurePolished();
    setVisible(true);
}

bool RibbonBackstageView::event(QEvent *event)
{
    Q_D(RibbonBackstageView);
    switch (event->type()) {
    // The resize filter leaves the old parent here and goes onto the new one at ParentChange,
    // which follows.
    case QEvent::ParentAboutToChange:
        if (d->m_filteredParent)
            d->m_filteredParent->removeEventFilter(this);
        d->m_filteredParent = nullptr;
        break;
    case QEvent::ParentChange:
        if (QWidget *parent = parentWidget()) {
            parent->installEventFilter(this);
            d->m_filteredParent = parent;
        }
        break;
    case QEvent::KeyPress:
        // Keys that a child widget ignores arrive here too, so Escape also works while the menu
        // has the focus.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool RibbonBackstageView::eventFilter(QObject *object, QEvent *event)
{
    Q_D(RibbonBackstageView);
    // A hidden view can skip this, as showEvent lays it out anyway.
    if (object == d->m_filteredParent && event->type() == QEvent::Resize && isVisible())
        d->updateLayout();
    return QWidget::eventFilter(object, event);
}

void RibbonBackstageView::wheelEvent(QWheelEvent *event)
{
    Q_D(RibbonBackstageView);
    if (!d->m_scrollBar->isVisible() || QApplication::activePopupWidget() != nullptr)
        return;
    const QPoint delta = event->angleDelta();
    // The axis with the larger movement counts, and 120 units make one step: 240 gives two steps
    // up, 60 gives none. Each step moves by a whole view height.
    const int value = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    const int steps = qAbs(value) / 120;
    const int action = value > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < steps; ++i)
        d->scrollVertTriggered(action);
}

void RibbonBackstageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonBackstageStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &option, &painter, this);
}

void RibbonBackstageView::resizeEvent(QResizeEvent *event)
{
    Q_D(RibbonBackstageView);
    QWidget::resizeEvent(event);
    // A view with a parent is laid out from the parent's resize instead. layoutSelf sets the
    // geometry of such a view, so a layout here would start another one from inside itself.
    if (!parentWidget())
        d->updateLayout();
}

void RibbonBackstageView::actionEvent(QActionEvent *event)
{
    Q_D(RibbonBackstageView);
    QWidget::actionEvent(event);
    QAction *action = event->action();
    auto *widgetAction = qobject_cast<QWidgetAction *>(action);
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (widgetAction) {
            // An action that supplies no widget gets no entry, so pageOf gives null for it. The
            // unique connection keeps a page that is removed and added again from being connected
            // twice.
            if (QWidget *widget = widgetAction->requestWidget(this)) {
                d->m_widgetItems.insert(action, widget);
                connect(widget, &QObject::destroyed, d, &RibbonBackstageViewPrivate::pageDestroyed,
                        Qt::UniqueConnection);
            }
        }
        // A shown menu lists the new item at once.
        d->m_menu->resetItemsDirty();
        break;
    case QEvent::ActionRemoved: {
        QWidget *widget = d->m_widgetItems.value(action);
        // For an action that is just being destroyed the cast to QWidgetAction fails, so nothing
        // is released, but its map entry still goes by the pointer below.
        if (widgetAction && widget) {
            widgetAction->releaseWidget(widget);
            d->m_mapSize.remove(widget);
        }
        d->m_widgetItems.remove(action);
        if (d->m_currentAction == action)
            d->m_currentAction = nullptr;
        if (widget && widget == d->m_activePage) {
            // The removed page no longer shows: the first remaining one does.
            d->m_activePage = nullptr;
            d->activateFirstVisiblePage();
        }
        d->m_menu->resetItemsDirty();
        break;
    }
    case QEvent::ActionChanged:
        // Hiding an action hides its page as well, and if that page was active, the first visible
        // one takes over.
        if (widgetAction && !widgetAction->isVisible() && widgetAction->defaultWidget()) {
            QWidget *page = widgetAction->defaultWidget();
            page->hide();
            if (page == d->m_activePage) {
                d->m_activePage = nullptr;
                d->activateFirstVisiblePage();
            }
        }
        d->m_menu->resetItemsDirty();
        break;
    default: break;
    }
}

void RibbonBackstageView::showEvent(QShowEvent *event)
{
    Q_D(RibbonBackstageView);
    QWidget::showEvent(event);
    // The host is told before the layout runs, because the layout reads whether the bar is visible
    // and where the view may start.
    if (RibbonSystemHost *host = d->host())
        host->setBackstageViewVisible(true);
    d->updateLayout();
    raise();
    setFocus(Qt::OtherFocusReason);
    Q_EMIT aboutToShow();
}

void RibbonBackstageView::hideEvent(QHideEvent *event)
{
    Q_D(RibbonBackstageView);
    QWidget::hideEvent(event);
    if (RibbonSystemHost *host = d->host())
        host->setBackstageViewVisible(false);
    Q_EMIT aboutToHide();
}

// RibbonBackstageButton

RibbonBackstageButtonPrivate::RibbonBackstageButtonPrivate(RibbonBackstageButton *button)
    : q_ptr(button)
{
}

RibbonBackstageButtonPrivate::~RibbonBackstageButtonPrivate() = default;

int RibbonBackstageButtonPrivate::iconExtent() const
{
    Q_Q(const RibbonBackstageButton);
    const QIcon icon = q->icon();
    if (icon.isNull())
        return q->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, q);
    return zvl_DPIScaled(icon.actualSize(q->iconSize()).width(), q);
}

// Rebuilds the document only when it is marked dirty, which event() does on resize, show, font and
// style changes. The margin of 0 leaves the size of the text alone, which sizeHint builds on.
void RibbonBackstageButtonPrivate::updateDocument() const
{
    Q_Q(const RibbonBackstageButton);
    if (!m_textDirty)
        return;
    QStyleOptionToolButton option;
    const_cast<RibbonBackstageButton *>(q)->initStyleOption(&option);
    m_document->setPlainText(option.text);
    m_document->setDefaultFont(option.font);
    QTextOption textOption(Qt::AlignHCenter | Qt::AlignTop);
    textOption.setWrapMode(QTextOption::WordWrap);
    m_document->setDefaultTextOption(textOption);
    m_document->setDocumentMargin(0);
    m_textDirty = false;
}

RibbonBackstageButton::RibbonBackstageButton(QWidget *parent)
    : QToolButton(parent)
    , zvl_d_RibbonBackstageButton(new RibbonBackstageButtonPrivate(this))
{
    Q_D(RibbonBackstageButton);
    d->m_document = new QTextDocument(this);
}

RibbonBackstageButton::~RibbonBackstageButton() = default;

bool RibbonBackstageButton::tabStyle() const
{
    Q_D(const RibbonBackstageButton);
    return d->m_tabStyle;
}

void RibbonBackstageButton::setTabStyle(bool style)
{
    Q_D(RibbonBackstageButton);
    d->m_tabStyle = style;
    update();
}

QSize RibbonBackstageButton::sizeHint() const
{
    Q_D(const RibbonBackstageButton);
    d->updateDocument();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QSize textSize = d->m_document->size().toSize();
    const int lineHeight = qMax(1, fontMetrics().height());
    const int rows = textSize.height() / lineHeight;
    // A single row counts twice, so one and two rows give equally high buttons: with rows of 16
    // and an icon of 32, both come to 32 + 32 + 8 = 72, while three rows give 88.
    const int textTerm = rows == 1 ? 2 * textSize.height() : textSize.height();
    const int fontHalf = option.fontMetrics.height() / 2;
    switch (toolButtonStyle()) {
    case Qt::ToolButtonTextOnly:
        return QSize(textSize.width(), style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this) + textTerm + fontHalf);
    case Qt::ToolButtonTextUnderIcon: {
        const int icon = d->iconExtent();
        return QSize(qMax(icon, textSize.width()), icon + textTerm + fontHalf);
    }
    default: return QToolButton::sizeHint();
    }
}

QSize RibbonBackstageButton::minimumSizeHint() const
{
    return sizeHint();
}

bool RibbonBackstageButton::event(QEvent *event)
{
    Q_D(RibbonBackstageButton);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::FontChange:
    // Marked before the base class handles the event, so that a size hint asked for meanwhile uses
    // fresh text.
    case QEvent::StyleChange: d->m_textDirty = true; break;
    default: break;
    }
    return QToolButton::event(event);
}

void RibbonBackstageButton::paintEvent(QPaintEvent *)
{
    Q_D(RibbonBackstageButton);
    d->updateDocument();
    QPainter painter(this);
    BackstageButtonStyleOption option;
    initStyleOption(&option);
    const int icon = d->iconExtent();
    option.iconSize = QSize(icon, icon);
    option.tabStyle = d->m_tabStyle;
    option.document = d->m_document;
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonBackstageButton), &option, &painter,
                                this);
}

// RibbonBackstageSeparator

RibbonBackstageSeparator::RibbonBackstageSeparator(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_MouseNoMask);
    setFrameStyle(QFrame::HLine | QFrame::Sunken);
}

RibbonBackstageSeparator::~RibbonBackstageSeparator() = default;

Qt::Orientation RibbonBackstageSeparator::orientation() const
{
    // The frame shape is the only record of the orientation, and a shape other than VLine reads as
    // horizontal.
    return frameShape() == QFrame::VLine ? Qt::Vertical : Qt::Horizontal;
}

void RibbonBackstageSeparator::setOrientation(Qt::Orientation orient)
{
    setFrameShape(orient == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
}

// RibbonBackstagePage

RibbonBackstagePage::RibbonBackstagePage(QWidget *parent)
    : QWidget(parent)
{
}

RibbonBackstagePage::~RibbonBackstagePage() = default;

void RibbonBackstagePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    // Replaces the flags from initFrom, so focus, hover and enabled state do not reach the style
    // through the option's state.
    option.state = QStyle::State_Sunken;
    option.lineWidth = 1;
    option.midLineWidth = 1;
    option.frameShape = QFrame::StyledPanel;
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}
