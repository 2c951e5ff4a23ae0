// SPDX-License-Identifier: MIT
#include "ribbontitlebarwidget_p.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontab_p.h"
#include "ribbontabbar_p.h"
#include "ribbontabhost_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <windowtitlebar.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstyle.h>

// Lays out and paints the strip that holds the window caption, the headers over contextual tab
// groups, a search bar and added widgets. Its row runs: leading widgets, contextual spacer, text
// spacer, search bar, search spacer, right side widgets. Adding or removing a widget, a resize and
// a title change all run updateLayout, which regroups the headers and measures the contextual
// spacer. paintEvent then derives the caption and header areas from the spacers' geometry. The
// host is looked up at each use and may be null.
RibbonTitleBarWidget::RibbonTitleBarWidget(RibbonBar *ribbonBar)
    : QWidget(RibbonTabHost::materialOf(ribbonBar))
    , m_ribbonBar(ribbonBar)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_NoSystemBackground);
    watchTopWidget();
    if (RibbonTabBar *tabBar = ribbonTabBar()) {
        m_filteredScrollView = tabBar->scrollView();
        if (m_filteredScrollView)
            m_filteredScrollView->installEventFilter(this);
    }

    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_contextualSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_textSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addSpacerItem(m_contextualSpacer);
    m_layout->addSpacerItem(m_textSpacer);
    m_searchBar = new RibbonSearchBar(ribbonBar);
    m_layout->addWidget(m_searchBar);
    m_layout->addSpacerItem(m_searchSpacer);
    setSearchBarAppearance(SearchBarHidden);
}

// The filters come off the top widget and the scroll view, which can both outlive the strip,
// before the headers are destroyed.
RibbonTitleBarWidget::~RibbonTitleBarWidget()
{
    if (m_filteredTop)
        m_filteredTop->removeEventFilter(this);
    if (m_filteredScrollView)
        m_filteredScrollView->removeEventFilter(this);
    removeContextualTabs();
}

RibbonBar *RibbonTitleBarWidget::ribbonBar() const
{
    return m_ribbonBar;
}

// Null without a host, or when the host's tab row is not a RibbonTabBar; callers have to check.
RibbonTabBar *RibbonTitleBarWidget::ribbonTabBar() const
{
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    return host != nullptr ? qobject_cast<RibbonTabBar *>(host->tabRow()) : nullptr;
}

void RibbonTitleBarWidget::addWidget(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    // Inserting right before the contextual spacer keeps the leading widgets in the order of the
    // calls: the first goes to index 0 and pushes the spacer to 1, the second goes to 1 and pushes
    // it to 2.
    m_layout->insertWidget(m_layout->indexOf(m_contextualSpacer), widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::addWidgetToRightSide(QWidget *widget, int stretch)
{
    if (!widget)
        return;
    // Appended after the search spacer, so right side widgets also stand in the order they were
    // added.
    m_layout->addWidget(widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::removeWidget(QWidget *widget)
{
    if (!widget)
        return;
    // This only ends the layout's hold on the widget. It stays a child of the strip at its last
    // place until the caller hides, moves or deletes it.
    m_layout->removeWidget(widget);
    updateLayout();
}

QAction *RibbonTitleBarWidget::addTitleButton(const QIcon &icon, const QString &text)
{
    // The action's text stays empty and the given text becomes the tool tip, so
    // RibbonTitleBarButton::sizeHint gives a square button. The action has no parent, and
    // removeTitleButton deletes the button but not the action: its lifetime is the caller's
    // concern.
    auto *action = new QAction(icon, QString(), nullptr);
    action->setToolTip(text);
    auto *button = new RibbonTitleBarButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::WheelFocus);
    button->setDefaultAction(action);
    addWidgetToRightSide(button, 0);
    return action;
}

void RibbonTitleBarWidget::removeTitleButton(QAction *action)
{
    if (action == nullptr)
        return;
    for (int i = 0; i < m_layout->count(); ++i) {
        // Spacers have no widget, which the cast turns into null. Any tool button in the row with
        // this default action matches, not only those made by addTitleButton.
        auto *button = qobject_cast<QToolButton *>(m_layout->itemAt(i)->widget());
        if (button == nullptr || button->defaultAction() != action)
            continue;
        // takeAt hands over the layout item, and deleting the item does not delete its widget, so
        // both are deleted. The loop must end here, as the indexes have shifted.
        delete m_layout->takeAt(i);
        delete button;
        updateLayout();
        return;
    }
}

// Brings margins, caption, headers and spacers up to date, in that order. The headers are
// regrouped before the first activation because the width of their spacer decides where the
// caption's room begins.
void RibbonTitleBarWidget::updateLayout()
{
    // The bar may stand in another window by now, so the watched widget is checked on each pass.
    watchTopWidget();
    int left = 6;
    // An icon-only system button reaches up into the strip.
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    // With a button 40 wide the left margin becomes 6 + 40 = 46, which keeps the leading widgets
    // clear of it.
    if (const RibbonSystemButton *button = host != nullptr ? host->systemButton() : nullptr) {
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            left += button->width();
    }
    // The window title bar that hosts the strip puts its own buttons after
    // it; inside the ribbon the last widget keeps off the window's edge.
    const int trailing = getWindowTitleBar() ? 0 : 6;
    // The layout mirrors its items but not its margins.
    if (isRightToLeft())
        m_layout->setContentsMargins(trailing, 0, left, 0);
    else
        m_layout->setContentsMargins(left, 0, trailing, 0);
    // Whether a window title bar shows the caption may have changed.
    m_titleDirty = true;
    // Size hints may have changed without the layout knowing: a title button's hint depends on the
    // height of the hosting title bar or on its own height.
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget())
            widget->updateGeometry();
    }
    updateContextualTabs();
    m_layout->activate();
    // The spacer's width was measured from where it stood before: once the
    // left widgets have moved it, it is measured again.
    updateContextualSpacer();
    m_layout->activate();
    update();
}

// Drops the layout's cached sizes and asks for a repaint, but neither regroups the headers nor
// measures their spacer; that takes updateLayout.
void RibbonTitleBarWidget::adjustSizeTitleBar()
{
    m_layout->invalidate();
    update();
}

// The suite's title bar on the window, but only if it hosts this very strip. A title bar that
// exists without hosting it gives null here, a difference updateTextTitle relies on when it asks
// the host directly.
WindowTitleBar *RibbonTitleBarWidget::getWindowTitleBar() const
{
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    WindowTitleBar *titleBar = host != nullptr ? host->windowTitleBar() : nullptr;
    return titleBar != nullptr && titleBar->widget() == this ? titleBar : nullptr;
}

// The strip keeps ownership. The pointers last only until the next updateContextualTabs, which
// destroys every header and makes new ones.
QList<ContextualTab *> RibbonTitleBarWidget::contextualTabs() const
{
    QList<ContextualTab *> headers;
    headers.reserve(qsizetype(m_contextualTabs.size()));
    for (const std::unique_ptr<ContextualTab> &header : m_contextualTabs)
        headers.append(header.get());
    return headers;
}

void RibbonTitleBarWidget::updateContextualTabs()
{
    RibbonTabBar *tabBar = ribbonTabBar();
    const auto lastTabs = [](const std::vector<std::unique_ptr<ContextualTab>> &headers) {
        QList<const RibbonTab *> tabs;
        for (const std::unique_ptr<ContextualTab> &header : headers)
            tabs.append(header->lastTab());
        return tabs;
    };
    // Taken before the old headers are destroyed. The tabs are only compared by address
    // afterwards, so that the tab row is laid out again just when a group's last tab has changed
    // and not on each pass.
    const QList<const RibbonTab *> before = lastTabs(m_contextualTabs);
    // Left to the assignment below, the old headers would be destroyed only after groupTabs had
    // linked the tabs to the new ones.
    removeContextualTabs();
    m_contextualTabs = ContextualTab::groupTabs(m_ribbonBar, tabBar);
    // A group's last tab makes room for the group's title.
    if (tabBar != nullptr && lastTabs(m_contextualTabs) != before)
        tabBar->setLayoutDirty();
    updateContextualSpacer();
    update();
}

// Sizes the spacer so that it ends at the right edge of the last header. With the spacer starting
// at 100 and the headers ending at 299, the width is 299 - 100 + 1 = 200. Without headers, or with
// headers that end before the spacer starts, it is 0. This only invalidates the layout; the new
// width takes effect when the layout is next activated.
void RibbonTitleBarWidget::updateContextualSpacer()
{
    QRect headers;
    for (const std::unique_ptr<ContextualTab> &header : m_contextualTabs)
        headers = headers.united(logicalRect(header->rect()));
    // The leading widgets and this spacer together end where the last header
    // ends: the caption's room starts there.
    const int spacerLeft = logicalRect(m_contextualSpacer->geometry()).left();
    const int width = !headers.isNull() && headers.right() > spacerLeft ? headers.right() - spacerLeft + 1 : 0;
    // The policy is compared too because the constructor makes the spacer expanding with width 0.
    // A first pass that also works out 0 must still switch it to Preferred, or it would share the
    // free room with the text spacer.
    if (m_contextualSpacer->sizeHint().width() == width
        && m_contextualSpacer->sizePolicy().horizontalPolicy() == QSizePolicy::Preferred)
        return;
    m_contextualSpacer->changeSize(width, 0, QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_layout->invalidate();
}

void RibbonTitleBarWidget::removeContextualTabs()
{
    m_contextualTabs.clear();
}

// Works the caption out only when it was marked dirty, and paintEvent calls it before filling the
// style option. The flag is cleared ahead of the early returns, so an empty caption is remembered
// as well and not worked out at each paint.
void RibbonTitleBarWidget::updateTextTitle()
{
    if (!m_titleDirty)
        return;
    m_windowTitle.clear();
    m_titleDirty = false;
    // Straight on the ribbon bar the window draws its own caption, and so
    // does a window title bar of the suite that does not host this strip.
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    if (host == nullptr || parentWidget() == host->barWidget())
        return;
    if (WindowTitleBar *titleBar = host->windowTitleBar()) {
        if (titleBar->isVisible() && titleBar->widget() != this)
            return;
    }
    if (const QWidget *window = titleBarWindow()) {
        // The native window's title is read, where Qt has already resolved the "[*]" mark of a
        // modified document. Before the window has a handle the caption stays empty until the flag
        // is set again.
        if (const QWindow *handle = window->windowHandle())
            m_windowTitle = handle->title();
    }
}

// The caption's room is the text spacer, cut to the strip and starting no earlier than the last
// header's right edge. With the spacer at 300 to 700 in a wider strip and headers from 100 to 299,
// right is 699 and the caption gets 299 to 699. If the headers leave at least as much room before
// them as after them, right is put one below left, which makes a rectangle of width 0.
QRect RibbonTitleBarWidget::calcTextRect() const
{
    const QRect spacer = logicalRect(m_textSpacer->geometry());
    const int left = qMax(0, spacer.left());
    const int right = qMin(width(), spacer.right()) - 1;
    QRect rect(QPoint(left, 0), QPoint(right, height() - 1));
    if (m_contextualTabs.empty())
        return logicalRect(rect);
    const QRect first = logicalRect(m_contextualTabs.front()->rect());
    const QRect last = logicalRect(m_contextualTabs.back()->rect());
    rect.setLeft(last.right());
    // More room before the headers than after them: none for the caption.
    if (first.left() - spacer.left() >= right - last.right())
        rect.setRight(last.right() - 1);
    return logicalRect(rect);
}

// The strip's geometry is worked out left to right; right to left the same
// arithmetic runs on mirrored rectangles (the mirror is its own inverse).
QRect RibbonTitleBarWidget::logicalRect(const QRect &rect) const
{
    // Left to right the rectangle comes back unchanged. Right to left in a strip 400 wide, one at
    // x 10 with width 50 moves to 400 - 10 - 50 = 340, and a second call brings it back to 10. The
    // result depends on the current width, so it must not be kept across a resize.
    return QStyle::visualRect(layoutDirection(), this->rect(), rect);
}

// Reaches from the leftmost header to the end of the contextual spacer, and is empty without
// headers. paintEvent clips the headers to it and hitContextualTab cuts them to it, so both must
// go on using the same area.
QRect RibbonTitleBarWidget::calcContextualAreaRect() const
{
    if (m_contextualTabs.empty())
        return QRect();
    int left = logicalRect(m_contextualTabs.front()->rect()).left();
    for (const std::unique_ptr<ContextualTab> &header : m_contextualTabs)
        left = qMin(left, logicalRect(header->rect()).left());
    const QRect spacer = logicalRect(m_contextualSpacer->geometry());
    return logicalRect(QRect(QPoint(left, spacer.top()), QPoint(spacer.right(), spacer.bottom())));
}

RibbonTab *RibbonTitleBarWidget::hitContextualTab(const QPoint &point) const
{
    const QRect area = calcContextualAreaRect();
    for (const std::unique_ptr<ContextualTab> &header : m_contextualTabs) {
        // Only the part of a header inside the painted area counts, so a click on a clipped part
        // finds nothing.
        if (header->rect().intersected(area).contains(point))
            return header->firstTab();
    }
    return nullptr;
}

int RibbonTitleBarWidget::lastLeftWidgetIndex() const
{
    // Gives -1 when there are no leading widgets, as the spacer is then the first item.
    return m_layout->indexOf(m_contextualSpacer) - 1;
}

// Looks at the bar's parent and then its grandparent, no further up. A QMainWindow counts even
// when it is embedded and so is not a window itself.
QWidget *RibbonTitleBarWidget::titleBarWindow() const
{
    const auto isTitled = [](QWidget *widget) {
        return widget != nullptr && (widget->isWindow() || qobject_cast<QMainWindow *>(widget) != nullptr);
    };
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    QWidget *parent = host != nullptr ? host->barWidget()->parentWidget() : nullptr;
    if (isTitled(parent))
        return parent;
    QWidget *grandParent = parent ? parent->parentWidget() : nullptr;
    return isTitled(grandParent) ? grandParent : nullptr;
}

// Unlike titleBarWindow this takes only a direct parent that is a window, and otherwise falls back
// to the bar itself. It is null without a host.
QWidget *RibbonTitleBarWidget::topWidget() const
{
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    QWidget *bar = host != nullptr ? host->barWidget() : nullptr;
    QWidget *parent = bar != nullptr ? bar->parentWidget() : nullptr;
    return parent != nullptr && parent->isWindow() ? parent : bar;
}

QFont RibbonTitleBarWidget::titleFont() const
{
    // The font Qt keeps for the title bars of MDI subwindows, or the application's font where none
    // is set for that class.
    return QApplication::font("QMdiSubWindowTitleBar");
}

void RibbonTitleBarWidget::initTitleBarOption(TitleBarStyleOption *option) const
{
    if (option == nullptr)
        return;
    option->initFrom(this);
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    option->backstageVisible = host != nullptr && host->isBackstageVisible();
    option->contextualAreaRect = calcContextualAreaRect();
    // Copied from the cached caption, so updateTextTitle has to run first.
    option->text = m_windowTitle;
    option->alignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    option->textRect = calcTextRect();
    option->titleFont = titleFont();
}

// The smallest size a layout may give the widget. A policy that can shrink counts the minimum
// hint, one that cannot counts the larger of both hints: hints of 80 and 60 give 60 for Preferred
// and 80 for Fixed. An explicit minimum of 100 then replaces either, even above the maximum size,
// since it is applied after that bound. Ignored directions start from 0.
QSize RibbonTitleBarWidget::calcMinSize(QWidget *widget)
{
    if (widget == nullptr)
        return QSize(0, 0);
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    const QSizePolicy policy = widget->sizePolicy();
    QSize size(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        size.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.width()
                                                                          : qMax(hint.width(), minimumHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        size.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minimumHint.height()
                                                                         : qMax(hint.height(), minimumHint.height()));
    size = size.boundedTo(widget->maximumSize());
    const QSize minimum = widget->minimumSize();
    if (minimum.width() > 0)
        size.setWidth(minimum.width());
    if (minimum.height() > 0)
        size.setHeight(minimum.height());
    // Invalid hints are -1; this raises them to 0.
    return size.expandedTo(QSize(0, 0));
}

RibbonTitleBarWidget::SearchBarPlacement RibbonTitleBarWidget::searchBarAppearance() const
{
    return m_searchBarAppearance;
}

RibbonSearchBar *RibbonTitleBarWidget::searchBar() const
{
    return m_searchBar;
}

// Any placement other than central or compact hides the search bar. The layout, the search spacer
// and the search bar must exist before the first call, which is why the constructor makes it last.
void RibbonTitleBarWidget::setSearchBarAppearance(SearchBarPlacement appearance)
{
    if (m_searchBarAppearance == appearance)
        return;
    m_searchBarAppearance = appearance;
    // Central: the search bar sits between two expanding spacers.
    const QSizePolicy::Policy horizontal
        = appearance == SearchBarCentral ? QSizePolicy::Expanding : QSizePolicy::Minimum;
    // When not central, the spacer has no width to ask for and does not expand, which leaves the
    // free room to the text spacer.
    m_searchSpacer->changeSize(0, 0, horizontal, QSizePolicy::Minimum);
    if (m_searchBar) {
        if (appearance == SearchBarCentral || appearance == SearchBarCompact) {
            m_searchBar->setCompact(appearance == SearchBarCompact);
            m_searchBar->show();
        } else {
            m_searchBar->hide();
        }
    }
    m_layout->invalidate();
    adjustSizeTitleBar();
}

bool RibbonTitleBarWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize: updateLayout(); break;
    case QEvent::Move:
        // Hosted by a window title bar the headers are placed over the tabs
        // from where the strip stands: moved (the title bar moves it just
        // before it paints it), they are placed again before that paint.
        if (getWindowTitleBar() != nullptr)
            updateLayout();
        break;
    // Whether the strip shows a caption at all depends on its parent, as updateTextTitle compares
    // that with the bar.
    case QEvent::ParentChange: m_titleDirty = true; break;
    default: break;
    }
    return QWidget::event(event);
}

// Watches without consuming: every event goes on to the base class. For a scroll a repaint is
// enough, since paintEvent asks the headers for their rectangles anew.
bool RibbonTitleBarWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_filteredScrollView && event->type() == QEvent::Move) {
        // The tabs scrolled: the headers follow them.
        update();
    } else if (object == m_filteredTop) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
        case QEvent::ModifiedChange:
            m_titleDirty = true;
            if (m_searchBar)
                m_searchBar->setFont(titleFont());
            updateLayout();
            break;
        case QEvent::LayoutDirectionChange:
            // The window hears of its new direction after every child; the
            // title bar hosting the strip is told nothing of it and would
            // paint it at its old place until the window next resized.
            if (WindowTitleBar *titleBar = getWindowTitleBar()) {
                titleBar->updateLayout();
                titleBar->update();
            }
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(object, event);
}

void RibbonTitleBarWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // Must come before the option is filled, which copies the caption.
    updateTextTitle();
    QPainter painter(this);
    TitleBarStyleOption option;
    initTitleBarOption(&option);
    if (!m_contextualTabs.empty()) {
        painter.save();
        // Headers may reach beyond the strip's contextual area and are cut off there. The clip is
        // undone before the style draws the title, which would otherwise be cut to the same area.
        painter.setClipRect(option.contextualAreaRect);
        for (const std::unique_ptr<ContextualTab> &header : m_contextualTabs) {
            RibbonContextualTabOption headerOption;
            header->initStyleOption(&headerOption);
            style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &headerOption, &painter,
                                 this);
        }
        painter.restore();
    }
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &option, &painter, this);
}

void RibbonTitleBarWidget::mousePressEvent(QMouseEvent *event)
{
    // Ignored from the start, so each early return lets the press go on to the parent widget. Only
    // a press that hits the header of a tab still in the row is accepted.
    event->ignore();
    RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    if (event->button() != Qt::LeftButton || host == nullptr)
        return;
    const RibbonTab *tab = hitContextualTab(event->position().toPoint());
    const RibbonTabBar *tabBar = ribbonTabBar();
    const int index = tab != nullptr ? tab->index() : -1;
    // A header left behind by a removed tab selects nothing.
    if (tabBar == nullptr || index < 0 || tabBar->getTab(index) != tab)
        return;
    event->accept();
    // Last: the page change reaches host slots, which may delete this strip.
    host->setCurrentPageIndex(index);
}

// Moves the event filter to the current top widget and does nothing if it is unchanged, so
// updateLayout can call it freely. With no top widget, nothing is watched.
void RibbonTitleBarWidget::watchTopWidget()
{
    QWidget *top = topWidget();
    if (top == m_filteredTop)
        return;
    if (m_filteredTop)
        m_filteredTop->removeEventFilter(this);
    m_filteredTop = top;
    if (top)
        top->installEventFilter(this);
}

// ---------------------------------------------------------------------------
// RibbonTitleBarButton

RibbonTitleBarButton::RibbonTitleBarButton(RibbonTitleBarWidget *titleBar)
    : QToolButton(nullptr)
    , m_titleBar(titleBar)
{ }

RibbonTitleBarWidget *RibbonTitleBarButton::titleBarWidget() const
{
    return m_titleBar;
}

// The height is that of the hosting title bar, or else the button's current one. Without text the
// button is square; with h 32 and a text 50 wide it is 32 + 50 + 32 / 4 = 90 wide, the last part
// being the margin.
QSize RibbonTitleBarButton::sizeHint() const
{
    const WindowTitleBar *windowTitleBar = m_titleBar ? m_titleBar->getWindowTitleBar() : nullptr;
    const int h = windowTitleBar != nullptr ? windowTitleBar->titleHeight() : height();
    const QAction *action = defaultAction();
    if (action == nullptr || action->text().isEmpty())
        return QSize(h, h);
    return QSize(h + fontMetrics().boundingRect(action->text()).width() + h / 4, h);
}

QSize RibbonTitleBarButton::minimumSizeHint() const
{
    // Same as the hint, so a layout does not squeeze the button below its full text.
    return sizeHint();
}

void RibbonTitleBarButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionTitleBar option;
    option.initFrom(this);
    // The style receives a title bar option marked as a shade button instead of a tool button
    // option. Without a default action, icon and text stay empty.
    option.subControls = QStyle::SC_TitleBarShadeButton;
    option.activeSubControls = QStyle::SC_TitleBarShadeButton;
    option.titleBarFlags = Qt::WindowShadeButtonHint;
    if (const QAction *action = defaultAction()) {
        option.icon = action->icon();
        option.text = action->text();
    }
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &option, &painter, this);
}
