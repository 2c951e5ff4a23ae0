// SPDX-License-Identifier: MIT
#include "navigationedgeframe.h"

#include <ZarvelBase/clicklight.h>
#include <ZarvelBase/segoemdl2font.h>
#include <ZarvelBase/styleoption.h>
#include <clicklightanimation_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qstylepainter.h>

namespace {
// An expanded tab is this many times as tall as a plain one: the top part
// holds the tab, the rest the page's snapshot.
const int ZvlEdgeTabPreviewFactor = 6;
} // namespace

// NavigationEdgeButton

NavigationEdgeButton::NavigationEdgeButton(AbstractTabBar *tabBar, TypeButton type)
    : QToolButton(tabBar), m_tabBar(tabBar), m_type(type),
      m_addIcon(SegoeMDL2Font::icon(SegoeMDL2Font::Add, QColor())),
      m_upIcon(SegoeMDL2Font::icon(SegoeMDL2Font::ChevronUpMed, QColor())),
      m_downIcon(SegoeMDL2Font::icon(SegoeMDL2Font::ChevronDownMed, QColor()))
{
    setAutoRaise(true);
    // Focus comes by the Tab key only, so a mouse click on the button leaves the focus where it
    // was.
    setFocusPolicy(Qt::TabFocus);
}

NavigationEdgeButton::~NavigationEdgeButton() = default;

NavigationEdgeButton::TypeButton NavigationEdgeButton::type() const
{
    return m_type;
}

// A repaint is enough here: the type picks only the icon drawn in paintEvent, while sizeHint
// doesn't depend on it.
void NavigationEdgeButton::setType(TypeButton type)
{
    if (m_type == type)
        return;
    m_type = type;
    update();
}

QSize NavigationEdgeButton::sizeHint() const
{
    // Square, as tall as a plain tab's text line with its padding.
    const int side = fontMetrics().height() + 12;
    // With a font height of 16 this gives 28 x 28.
    return QSize(side, side);
}

QSize NavigationEdgeButton::minimumSizeHint() const
{
    return sizeHint();
}

// The icon is swapped into the style option at paint time and the button's own icon property stays
// untouched. A type without a case keeps the icon that initStyleOption filled in.
void NavigationEdgeButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    switch (m_type) {
    case AddPageButton:
        option.icon = m_addIcon;
        break;
    case ExpandDownButton:
        option.icon = m_downIcon;
        break;
    case ExpandUpButton:
        option.icon = m_upIcon;
        break;
    default:
        break;
    }
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// NavigationTab

NavigationTab::NavigationTab(AbstractTabBar *bar, const QIcon &icon, const QString &text)
    : AbstractTab(bar, icon, text)
{
}

NavigationTab::~NavigationTab() = default;

// Null when the tab sits in a bar of another class; sizeHint and initStyleOption then treat the
// tab as not expanded.
NavigationTabBar *NavigationTab::tabBar() const
{
    return qobject_cast<NavigationTabBar *>(AbstractTab::tabBar());
}

// The page is grabbed by the first call that finds no pixmap and the result is kept, so repainting
// an expanded tab doesn't render the page again. A tab whose object is not a widget yields a null
// pixmap.
QPixmap NavigationTab::previewPixmap() const
{
    if (m_preview.isNull()) {
        if (auto *page = qobject_cast<QWidget *>(object()))
            m_preview = page->grab();
    }
    return m_preview;
}

// Splits the rectangle of an expanded tab between the tab proper and the snapshot. A height of 168
// gives n = 28: the tab keeps the top 28 pixels and the pixmap gets the 140 below.
void NavigationTab::initStyleOption(StyleOptionTab *option) const
{
    AbstractTab::initStyleOption(option);
    NavigationTabBar *bar = tabBar();
    if (bar == nullptr || !bar->isExpanded())
        return;
    const int n = option->rect.height() / ZvlEdgeTabPreviewFactor;
    option->pixmap = previewPixmap();
    option->pixmapRect = QRect(option->rect.left(), option->rect.top() + n, option->rect.width(),
                               option->rect.height() - n);
    // Must come last, since pixmapRect above is worked out from the full height.
    option->rect.setHeight(n);
}

// The factor used here is the one initStyleOption divides by, so the top part of an expanded tab
// gets back its plain height. A hint of 100 x 28 becomes 168 x 28, or 168 x 168 when expanded.
QSize NavigationTab::sizeHint() const
{
    const QSize hint = AbstractTab::sizeHint();
    const int h = hint.height();
    NavigationTabBar *bar = tabBar();
    const bool expanded = bar != nullptr && bar->isExpanded();
    return QSize(qMax(hint.width(), ZvlEdgeTabPreviewFactor * h), expanded ? ZvlEdgeTabPreviewFactor * h : h);
}

QSize NavigationTab::minimumSizeHint() const
{
    return sizeHint();
}

void NavigationTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        zvl_clickLight(this);
    AbstractTab::mousePressEvent(event);
}

void NavigationTab::paintEvent(QPaintEvent *event)
{
    // The tab is drawn first because the light is painted over it.
    AbstractTab::paintEvent(event);
    if (!underMouse())
        return;
    QPainter painter(this);
    zvl_paintLight(this, &painter, rect());
    zvl_paintLightFrame(this, &painter, rect());
}

// NavigationTabBar

NavigationTabBar::NavigationTabBar(QWidget *parent) : AbstractTabBar(parent)
{
    setScrollable(true);
    setDirectionRightSide(QBoxLayout::LeftToRight);
}

NavigationTabBar::~NavigationTabBar() = default;

// Compares addresses only and never casts the object, so it also works for a page that is already
// emitting destroyed(), when it is no longer a QWidget. Null is turned away first, as it would
// match a tab that has no object.
int NavigationTabBar::indexOfObject(const QObject *object) const
{
    if (object == nullptr)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (tabAt(i)->object() == object)
            return i;
    }
    return -1;
}

int NavigationTabBar::getPageIndex(QWidget *page) const
{
    return indexOfObject(page);
}

bool NavigationTabBar::isAddPageButtonVisible() const
{
    return m_addPageButton != nullptr && m_addPageButton->isVisible();
}

// The button is created by the first call that asks to show it; hiding it before that does
// nothing.
void NavigationTabBar::setAddPageButtonVisible(bool visible)
{
    if (m_addPageButton == nullptr) {
        if (!visible)
            return;
        m_addPageButton = new NavigationEdgeButton(this, NavigationEdgeButton::AddPageButton);
        connect(m_addPageButton, &QAbstractButton::clicked, this, &NavigationTabBar::addPageButtonClicked);
        // Aligned to the top so that the button stays beside the tab titles when the expanded bar
        // grows downwards.
        addWidgetToRightSide(m_addPageButton, 0, Qt::AlignTop);
        return;
    }
    // Tests isHidden() and not isVisible(): the latter is also false while the bar itself is not
    // shown, and would make an already enabled button look switched off.
    if (!m_addPageButton->isHidden() == visible)
        return;
    m_addPageButton->setVisible(visible);
    updateLayout(false);
}

bool NavigationTabBar::isExpandButtonVisible() const
{
    return m_expandButton != nullptr && m_expandButton->isVisible();
}

void NavigationTabBar::setExpandButtonVisible(bool visible)
{
    if (m_expandButton == nullptr) {
        if (!visible)
            return;
        m_expandButton = new NavigationEdgeButton(this, NavigationEdgeButton::ExpandButton);
        // The bool adds 0 or 1, so ExpandUpButton has to stay directly after ExpandDownButton in
        // the enum. Setting the type here covers a bar that was expanded before it had the button.
        m_expandButton->setType(NavigationEdgeButton::TypeButton(NavigationEdgeButton::ExpandDownButton + m_expanded));
        connect(m_expandButton, &QAbstractButton::clicked, this, &NavigationTabBar::expandButtonClicked);
        addWidgetToRightSide(m_expandButton, 0, Qt::AlignTop);
        updateLayout(false);
        return;
    }
    if (!m_expandButton->isHidden() == visible)
        return;
    m_expandButton->setVisible(visible);
    updateLayout(false);
}

bool NavigationTabBar::isExpanded() const
{
    return m_expanded;
}

// The flag changes before any geometry update because the tabs' size hints read it. The signal
// goes out last, when the bar is already laid out for the new state.
void NavigationTabBar::setExpanded(bool expanded)
{
    // Also ends the round trip with the frame, whose setExpanded is connected to the signal below
    // and calls back with the same value.
    if (m_expanded == expanded)
        return;
    setLayoutDirty();
    m_expanded = expanded;
    if (m_expandButton != nullptr)
        m_expandButton->setType(NavigationEdgeButton::TypeButton(NavigationEdgeButton::ExpandDownButton + expanded));
    // The tabs change height with the flag.
    for (int i = 0; i < count(); ++i)
        tabAt(i)->updateGeometry();
    updateGeometry();
    updateLayout(true);
    Q_EMIT this->expanded(expanded);
}

// NavigationEdgeFrame takes the bar's height from this hint, so an expanded tab of 168 makes the
// whole bar at least 168 tall.
QSize NavigationTabBar::sizeHint() const
{
    QSize hint = AbstractTabBar::sizeHint();
    // The bar is as tall as its tallest tab, expanded or not.
    for (int i = 0; i < count(); ++i)
        hint.setHeight(qMax(hint.height(), tabAt(i)->sizeHint().height()));
    return hint;
}

void NavigationTabBar::addPageButtonClicked()
{
    Q_EMIT pageRequested();
}

// Only the state is toggled here; setExpanded turns the button's arrow and tells the frame.
void NavigationTabBar::expandButtonClicked()
{
    setExpanded(!isExpanded());
}

// The object ties the tab to its page: indexOfObject, the snapshot and the frame's page lookups
// all read it.
AbstractTab *NavigationTabBar::createTab(const QIcon &icon, const QString &text, QObject *object)
{
    auto *tab = new NavigationTab(this, icon, text);
    tab->setObject(object);
    return tab;
}

// Left empty so that the bar paints no frame of its own around the tabs.
void NavigationTabBar::paintTabBarFrame(QPainter *, QStyleOptionTabBarBase *)
{
}

void NavigationTabBar::changeEvent(QEvent *event)
{
    // The buttons derive their size from the font metrics, so the layout must ask them again.
    // Either pointer may be null, as the buttons are created on demand.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (NavigationEdgeButton *button : {m_addPageButton, m_expandButton}) {
            if (button != nullptr)
                button->updateGeometry();
        }
    }
    AbstractTabBar::changeEvent(event);
}

// NavigationEdgeFrame

NavigationEdgeFrame::NavigationEdgeFrame(QWidget *parent) : NavigationFrame(parent)
{
    m_tabBar = new NavigationTabBar(this);
    m_tabBar->setMovable(true);
    m_tabBar->setTabsClosable(true);
    m_tabBar->setElideMode(Qt::ElideRight);
    m_tabBar->setAddPageButtonVisible(true);
    // Creates nothing yet; the button appears when pageAdded puts in the first tab.
    m_tabBar->setExpandButtonVisible(false);
    connect(m_tabBar, &NavigationTabBar::pageRequested, this, &NavigationEdgeFrame::pageRequested);
    // A click on the expand button changes the bar directly, and this connection is how the frame
    // learns that the page area has to move.
    connect(m_tabBar, &NavigationTabBar::expanded, this, &NavigationEdgeFrame::setExpanded);
    connect(m_tabBar, &AbstractTabBar::tabCloseRequested, this, &NavigationEdgeFrame::closePage);
    // Selecting a tab navigates to its page. Code that selects a tab to match a navigation already
    // done must block the bar's signals, as pageAdded does.
    connect(m_tabBar, &AbstractTabBar::currentChanged, this, &NavigationEdgeFrame::setCurrentPage);
}

NavigationEdgeFrame::~NavigationEdgeFrame()
{
    // Tabs going with the frame select no page.
    m_destroyed = true;
    // The bar is a child and outlives this destructor body, so its signals are cut off before its
    // tabs are torn down.
    m_tabBar->blockSignals(true);
}

bool NavigationEdgeFrame::isAddPageButtonVisible() const
{
    return m_tabBar->isAddPageButtonVisible();
}

void NavigationEdgeFrame::setAddPageButtonVisible(bool visible)
{
    m_tabBar->setAddPageButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpandButtonVisible() const
{
    return m_tabBar->isExpandButtonVisible();
}

void NavigationEdgeFrame::setExpandButtonVisible(bool visible)
{
    m_tabBar->setExpandButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpanded() const
{
    return m_tabBar->isExpanded();
}

// Lets the owning view stop tab changes from navigating before the frame's own destructor runs.
void NavigationEdgeFrame::setDestroyed()
{
    m_destroyed = true;
}

QSize NavigationEdgeFrame::sizeHint() const
{
    return m_tabBar->sizeHint();
}

QSize NavigationEdgeFrame::minimumSizeHint() const
{
    return m_tabBar->minimumSizeHint();
}

// The bar is sized first because getPageRect starts the page where the bar ends.
void NavigationEdgeFrame::updateLayout()
{
    m_tabBar->resize(width(), m_tabBar->sizeHint().height());
    NavigationFrame::updateLayout();
}

// Reached both from callers and from the bar's signal. On a direct call that changes the state,
// the signal nests a second call, which finds the bar already set and only lays out.
void NavigationEdgeFrame::setExpanded(bool expanded)
{
    m_tabBar->setExpanded(expanded);
    updateLayout();
}

void NavigationEdgeFrame::setCurrentPage(int index)
{
    // The index is -1 when the bar has no tab left.
    if (index < 0 || m_destroyed)
        return;
    AbstractTab *tab = m_tabBar->tabAt(index);
    auto *page = tab != nullptr ? qobject_cast<QWidget *>(tab->object()) : nullptr;
    if (page == nullptr)
        return;
    navigateTo(page, Zarvel::DrillIn);
}

// The tab goes first and the page second, so the frame can move on to the tab the bar picks before
// the old page is taken out.
void NavigationEdgeFrame::closePage(int index)
{
    if (index < 0)
        return;
    AbstractTab *tab = m_tabBar->tabAt(index);
    if (tab == nullptr)
        return;
    auto *page = qobject_cast<QWidget *>(tab->object());
    // With no page behind it, the tab is all there is to remove.
    if (page == nullptr) {
        m_tabBar->removeTab(index);
        return;
    }
    QPointer<NavigationEdgeFrame> self(this);
    QPointer<QWidget> guard(page);
    // Removing the tab may select another one and so navigate, which
    // reaches the host.
    pageRemoved(page);
    if (self && guard != nullptr)
        removePage(page);
}

// The object is half destroyed by now and serves only as an address to find its tab. The
// destroyed() connection made in pageAdded may lead to removeTabOf as well; whichever comes second
// finds no tab and returns.
void NavigationEdgeFrame::pageDestroyed(QObject *obj)
{
    QPointer<NavigationEdgeFrame> self(this);
    NavigationFrame::pageDestroyed(obj);
    if (self)
        removeTabOf(obj);
}

// Gives the page a tab, or selects the one it has, in which case the title and icon passed in are
// ignored.
void NavigationEdgeFrame::pageAdded(QWidget *page, const QString &title, const QIcon &icon)
{
    if (page == nullptr)
        return;
    // Adding or selecting a tab would otherwise emit currentChanged and navigate again to the page
    // just reached. The earlier state is put back on each way out, so an outer block stays in
    // force.
    const bool blocked = m_tabBar->blockSignals(true);
    const int existing = m_tabBar->getPageIndex(page);
    if (existing >= 0) {
        m_tabBar->setCurrentIndex(existing);
        m_tabBar->blockSignals(blocked);
        return;
    }
    QString text = title.isEmpty() ? tr("Untitled Page") : title;
    QIcon tabIcon = icon;
    if (auto *view = qobject_cast<NavigationView *>(parent())) {
        // The view's item for the page wins over the arguments: an empty title with an item called
        // "Home" gives "Home", and without an item "Untitled Page".
        if (NavigationViewPageItem *item = view->findItemByPage(page)) {
            text = item->text();
            tabIcon = item->icon();
        }
    }
    const int index = m_tabBar->addTab(tabIcon, text, page);
    // A page may leave the history (a full one) yet keep its tab: the tab
    // must still learn of its deletion.
    connect(page, &QObject::destroyed, this, &NavigationEdgeFrame::removeTabOf, Qt::UniqueConnection);
    m_tabBar->setCurrentIndex(index);
    m_tabBar->setExpandButtonVisible(m_tabBar->count() > 0);
    m_tabBar->blockSignals(blocked);
    updateLayout();
}

// The page may live on without its tab, so its later deletion no longer concerns the tab bar. A
// null page falls through to removeTabOf, which finds no tab for it.
void NavigationEdgeFrame::pageRemoved(QWidget *page)
{
    if (page != nullptr)
        disconnect(page, &QObject::destroyed, this, &NavigationEdgeFrame::removeTabOf);
    removeTabOf(page);
}

void NavigationEdgeFrame::removeTabOf(QObject *page)
{
    const int index = m_tabBar->indexOfObject(page);
    if (index < 0)
        return;
    // The tab bar picks another tab while it removes one; were that to
    // navigate from inside the removal, a host deleting the frame there
    // would pull the tab bar away under it. The pick is followed after.
    const bool blocked = m_tabBar->blockSignals(true);
    m_tabBar->removeTab(index);
    m_tabBar->blockSignals(blocked);
    m_tabBar->setExpandButtonVisible(m_tabBar->count() > 0);
    updateLayout();
    // Kept as the last step because navigating may delete the frame, after which no member may be
    // touched. If the caller had the bar's signals blocked, the pick isn't followed.
    if (!blocked)
        setCurrentPage(m_tabBar->currentIndex());
}

// The tab follows the navigation: a refused one leaves the tabs alone. The base call may reach
// code that deletes the frame or the page, hence both are checked before the tab is added.
bool NavigationEdgeFrame::navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                           Zarvel::TransitionMode transition)
{
    QPointer<NavigationEdgeFrame> self(this);
    QPointer<QWidget> guard(page);
    const bool done = NavigationFrame::navigateInternal(page, title, icon, transition);
    if (done && self && guard != nullptr)
        pageAdded(page, title, icon);
    return done;
}

// A frame of 800 x 600 with a bar 30 tall leaves the page 800 x 570, starting at y = 30.
QRect NavigationEdgeFrame::getPageRect() const
{
    const int top = m_tabBar->height();
    return QRect(0, top, width(), height() - top);
}

void NavigationEdgeFrame::resizeEvent(QResizeEvent *event)
{
    NavigationFrame::resizeEvent(event);
    m_tabBar->resize(width(), m_tabBar->sizeHint().height());
    m_tabBar->move(0, 0);
}

// NavigationEdgeView

NavigationEdgeView::NavigationEdgeView(QWidget *parent) : NavigationView(parent, new NavigationEdgeFrame(nullptr))
{
    // Last leg of a click on the add button: the bar's pageRequested, then the frame's signal of
    // the same name, then newTab.
    connect(frame(), &NavigationEdgeFrame::pageRequested, this, &NavigationEdgeView::newTab);
}

NavigationEdgeView::~NavigationEdgeView()
{
    // Must happen here, ahead of the base destructor, so that tabs vanishing during teardown don't
    // navigate.
    frame()->setDestroyed();
}

NavigationEdgeFrame *NavigationEdgeView::frame() const
{
    // The unchecked cast holds because the constructor hands the base class a NavigationEdgeFrame.
    return static_cast<NavigationEdgeFrame *>(NavigationView::frame());
}
