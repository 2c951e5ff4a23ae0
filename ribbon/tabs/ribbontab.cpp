// SPDX-License-Identifier: MIT
#include "ribbontab_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontabhost_p.h"
#include "ribbontitlebarwidget_p.h"

#include <abstracttabbar_p.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <windowtitlebar.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qwidgetaction.h>

// Only the horizontal and vertical alignment bits are kept.
static constexpr int TabAlignmentMask = 0x1FF;

namespace
{
// Values of a tab or header without a page.
const QString &emptyText()
{
    // Static because the getters return it by reference; a local value would dangle.
    static const QString text;
    return text;
}

const QColor &invalidColor()
{
    // A default-constructed colour is invalid, so isValid() tells a caller that no page supplied
    // one.
    static const QColor color;
    return color;
}

RibbonTabHost *hostOf(const RibbonTab *tab)
{
    // The host is reached through the bar, so this is null for a tab without a RibbonTabBar or a
    // bar without a host. Callers must check.
    const RibbonTabBar *bar = tab->tabBar();
    return bar != nullptr ? RibbonTabHost::of(bar->ribbonBar()) : nullptr;
}

const RibbonTitleBarWidget *titleStripOf(const RibbonTabHost *host)
{
    return host != nullptr ? qobject_cast<const RibbonTitleBarWidget *>(host->titleStrip()) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------
// RibbonTabPrivate

RibbonTabPrivate::RibbonTabPrivate(RibbonTab *tab)
    : q_ptr(tab)
{ }

void RibbonTabPrivate::init()
{
    Q_Q(RibbonTab);
    // Starting values only: the tab's constructor calls setText and setAlignment afterwards, so a
    // finished tab is centred and has m_textSet true.
    m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_textSet = false;
    // The tab is the action's parent and deletes it.
    m_defaultAction = new QWidgetAction(q);
    q->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
}

void RibbonTabPrivate::updateLabel()
{
    Q_Q(RibbonTab);
    // Once a text is set, the height must not depend on the width. The policy is written only when
    // it changes, as setting it asks for a new layout.
    if (m_textSet) {
        QSizePolicy policy = q->sizePolicy();
        if (policy.hasHeightForWidth()) {
            policy.setHeightForWidth(false);
            q->setSizePolicy(policy);
        }
    }
    q->update(q->contentsRect());
}

// Keeps both ends of the link in step: the tab's pointer to its header and the header's list of
// tabs. Neither side owns the other.
void RibbonTabPrivate::setContextualTab(ContextualTab *contextualTab)
{
    Q_Q(RibbonTab);
    // Setting the same header twice must not add the tab to its list again.
    if (m_contextualTab == contextualTab)
        return;
    if (ContextualTab *old = m_contextualTab) {
        // A header left by its first or last tab no longer spans it.
        old->m_tabs.removeAll(q);
        if (old->m_firstTab == q)
            old->m_firstTab = nullptr;
        if (old->m_lastTab == q)
            old->m_lastTab = nullptr;
    }
    m_contextualTab = contextualTab;
    // Joining only extends the list; the first and last tab are set by the header's constructor
    // and by groupTabs.
    if (contextualTab != nullptr)
        contextualTab->m_tabs.append(q);
}

ContextualTab *RibbonTabPrivate::contextualTab() const
{
    return m_contextualTab;
}

// ---------------------------------------------------------------------------
// RibbonTab

RibbonTab::RibbonTab(RibbonTabBar *bar, const QString &text)
    : AbstractTab(bar, QIcon(), QString())
    , zvl_d_RibbonTab(new RibbonTabPrivate(this))
{
    Q_D(RibbonTab);
    d->init();
    setText(text);
    setAlignment(Qt::AlignCenter);
}

RibbonTab::~RibbonTab()
{
    Q_D(RibbonTab);
    // Without this the header would keep dangling pointers to the tab in its list and as its first
    // or last tab.
    d->setContextualTab(nullptr);
}

RibbonTabBar *RibbonTab::tabBar() const
{
    // Hides the base's version and is null when the tab stands in a bar of another type.
    return qobject_cast<RibbonTabBar *>(AbstractTab::tabBar());
}

RibbonPage *RibbonTab::page() const
{
    return qobject_cast<RibbonPage *>(object());
}

Qt::Alignment RibbonTab::alignment() const
{
    Q_D(const RibbonTab);
    return d->m_alignment;
}

void RibbonTab::setAlignment(Qt::Alignment alignment)
{
    Q_D(RibbonTab);
    // Masked before comparing, so bits outside the mask cause no repaint: 0x1084 becomes 0x84,
    // which is Qt::AlignCenter and changes nothing on a centred tab.
    const Qt::Alignment masked(int(alignment) & TabAlignmentMask);
    if (masked == d->m_alignment)
        return;
    d->m_alignment = masked;
    d->updateLabel();
}

const QString &RibbonTab::text() const
{
    return AbstractTabPrivate::get(this)->text;
}

void RibbonTab::setText(const QString &text)
{
    Q_D(RibbonTab);
    // Set before updateLabel, which reads it.
    d->m_textSet = true;
    AbstractTab::setText(text);
    d->updateLabel();
}

const QString &RibbonTab::contextTitle() const
{
    const RibbonPage *p = page();
    // The reference points into the page's private data and lives no longer than the page; copy
    // the string to keep it. The three getters below work the same way.
    return p != nullptr ? RibbonPagePrivate::get(p)->m_contextTitle : emptyText();
}

const QString &RibbonTab::contextGroupName() const
{
    const RibbonPage *p = page();
    return p != nullptr ? RibbonPagePrivate::get(p)->m_contextGroupName : emptyText();
}

const QColor &RibbonTab::contextColor() const
{
    const RibbonPage *p = page();
    return p != nullptr ? RibbonPagePrivate::get(p)->m_contextColor : invalidColor();
}

const QColor &RibbonTab::contextTextColor() const
{
    const RibbonPage *p = page();
    return p != nullptr ? RibbonPagePrivate::get(p)->m_contextTextColor : invalidColor();
}

QWidgetAction *RibbonTab::defaultAction() const
{
    Q_D(const RibbonTab);
    return d->m_defaultAction;
}

// The last tab of a contextual group makes room for the whole title of its
// header, also when the bar is short of room: the header is never elided.
static QSize zvl_withHeaderRoom(const RibbonTab *tab, const ContextualTab *header, QSize size)
{
    if (header == nullptr || header->lastTab() != tab)
        return size;
    const QFontMetrics metrics(header->font());
    // Asks the base's tabBar(), which serves here for a bar of any type, where RibbonTab's own
    // could give null.
    const QWidget *bar = static_cast<const AbstractTab *>(tab)->tabBar();
    const int space = tab->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, bar);
    // A title 80 wide with a space of 10 needs 80 + 20 + 1 = 101: a hint of 70 grows to 101, one
    // of 120 stays.
    size.setWidth(qMax(size.width(), zvl_horizontalAdvanceFont(metrics, header->title()) + 2 * space + 1));
    return size;
}

QSize RibbonTab::sizeHint() const
{
    Q_D(const RibbonTab);
    return zvl_withHeaderRoom(this, d->m_contextualTab, AbstractTab::sizeHint());
}

QSize RibbonTab::minimumSizeHint() const
{
    Q_D(const RibbonTab);
    // The minimum gets the same room as the hint, or a crowded bar could squeeze the tab below its
    // header's title.
    return zvl_withHeaderRoom(this, d->m_contextualTab, AbstractTab::minimumSizeHint());
}

void RibbonTab::initStyleOption(StyleOptionTab *option) const
{
    AbstractTab::initStyleOption(option);
    // Changes the text in the option only; text() keeps its case.
    if (style()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, this) != 0)
        option->text = option->text.toUpper();
}

void RibbonTab::paintEvent(QPaintEvent *event)
{
    const RibbonTabBar *bar = tabBar();
    if (bar != nullptr) {
        // The dragged tab is shown by the bar's floating copy; its place stays empty.
        const AbstractTabBarPrivate *bd = AbstractTabBarPrivate::get(bar);
        if (bd->dragInProgress && bd->pressedIndex == index())
            return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    StyleOptionTab option;
    initStyleOption(&option);
    // A tab sliding back after a drag or a swap is drawn where it is on its way.
    option.rect.translate(AbstractTabPrivate::get(this)->dragOffset, 0);
    paint(&painter, &option);
}

void RibbonTab::paint(QPainter *painter, const StyleOptionTab *option)
{
    Q_D(RibbonTab);
    // The state bits below are changed in this copy, so the caller's option stays as it was.
    RibbonOptionHeaderStyleOption header(*option);
    if (const ContextualTab *contextual = d->m_contextualTab) {
        const RibbonTab *first = contextual->firstTab();
        const RibbonTab *last = contextual->lastTab();
        header.firstContextualTab = first == this;
        header.lastContextualTab = last == this;
        // Each rectangle is in its own tab's coordinates, so it tells a size and not a place. It
        // is null once that tab has left the header.
        header.firstTabRect = first != nullptr ? first->rect() : QRect();
        header.lastTabRect = last != nullptr ? last->rect() : QRect();
    }
    header.textAlignment = int(d->m_alignment);
    header.contextColor = contextColor();

    const RibbonTabHost *host = hostOf(this);
    // True only with a host, which is why the later test of minimized can use host without a null
    // check.
    const bool minimized = host != nullptr && host->isMinimized();
    header.minimized = minimized;

    // A tab drawn narrower than its preferred width is marked small: 70 against a preferred 90
    // sets the flag, 90 clears it.
    const int preferred = AbstractTabPrivate::get(this)->sizeHint.width();
    if (header.rect.width() < preferred)
        header.state |= QStyle::State_Small;
    else
        header.state &= ~QStyle::State_Small;

    const bool backstage = host != nullptr && host->isBackstageVisible();
    const RibbonPage *p = page();
    if (backstage) {
        // While the backstage is open no tab looks selected, not even the current one.
        header.state &= ~(QStyle::State_Selected | QStyle::State_Sunken);
    } else if (isCurrent() && p != nullptr && p->isVisible()) {
        header.state |= QStyle::State_Selected;
        if (minimized)
            header.state |= QStyle::State_Sunken;
    } else {
        // Also reached by a current tab whose page is hidden. Sunken is cleared only when
        // minimised; otherwise the state from the base option stands.
        header.state &= ~QStyle::State_Selected;
        if (minimized)
            header.state &= ~QStyle::State_Sunken;
    }
    // A minimised ribbon shows its current tab selected only while its page is open.
    if (minimized && !host->isPagePopupVisible())
        header.state &= ~QStyle::State_Selected;

    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &header, painter, this);
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabShapeLabel), &header, painter, this);
}

// RibbonPagePopup queues this and dblClicked by name when a press on a tab reaches the open popup.
// Renaming either still compiles but breaks that call at run time.
void RibbonTab::clicked()
{
    // Read before the base handles the click, which may make this tab the current one.
    const bool wasCurrent = isCurrent();
    // The page change and the closing backstage reach host slots, which may
    // delete the window and this tab with it.
    const QPointer<RibbonTab> guard(this);
    AbstractTab::clicked();
    if (!guard)
        return;
    const bool nowCurrent = isCurrent();

    RibbonTabHost *host = hostOf(this);
    if (host == nullptr)
        return;
    if (host->isBackstageVisible()) {
        if (RibbonSystemButton *button = host->systemButton()) {
            if (QWidget *backstage = button->backstageWidget())
                backstage->close();
        }
        // Closing the backstage may have taken the bar down too.
        if (!guard || (host = hostOf(this)) == nullptr)
            return;
    }
    if (!host->isMinimized())
        return;
    // Equal values mean the click changed nothing. On the current tab (true, true) an open popup
    // closes and a closed one opens; on another tab (false, then true) the popup shows the new
    // page.
    if (wasCurrent == nowCurrent && host->isPagePopupVisible())
        host->hidePagePopup();
    else
        host->showPagePopup(page());
}

// The arrow towards the next tab on screen selects it and takes the focus
// there, skipping hidden and disabled tabs; a mirrored row mirrors the arrows.
void RibbonTab::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    RibbonTabBar *bar = tabBar();
    // The keypad modifier is let through because some platforms set it on plain arrow keys. Arrows
    // with other modifiers go to the base.
    if (!bar || (key != Qt::Key_Left && key != Qt::Key_Right)
        || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        AbstractTab::keyPressEvent(event);
        return;
    }
    // Left to right, Right gives true == true and steps +1. Mirrored, Right gives true == false
    // and steps -1, while Left gives +1.
    const int step = (key == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight) ? 1 : -1;
    // The walk stops at either end of the row and does not wrap round.
    for (int i = bar->tabIndex(this) + step; i >= 0 && i < bar->count(); i += step) {
        if (!bar->isTabVisible(i) || !bar->isTabEnabled(i))
            continue;
        bar->setCurrentIndex(i);
        // The bar may end up on another index, so the focus moves only if the change took effect.
        if (AbstractTab *next = bar->tabAt(i); next && bar->currentIndex() == i)
            next->setFocus(Qt::TabFocusReason);
        break;
    }
    // Accepted even when no tab was found, so an arrow at the end of the row does not reach the
    // parent widgets.
    event->accept();
}

void RibbonTab::dblClicked()
{
    // The tab row's signal reaches host slots, which may delete this tab.
    const QPointer<RibbonTab> guard(this);
    AbstractTab::dblClicked();
    if (!guard)
        return;
    // The state is read after the base has run, so a change made by a host slot is taken into
    // account.
    if (RibbonTabHost *host = hostOf(this))
        host->setMinimized(!host->isMinimized());
}

// ---------------------------------------------------------------------------
// ContextualTab

ContextualTab::ContextualTab(RibbonBar *ribbonBar, RibbonTab *tab)
    : m_ribbonBar(ribbonBar)
    , m_firstTab(tab)
    , m_lastTab(tab)
{ }

ContextualTab::~ContextualTab()
{
    // Loops over a copy, because setContextualTab(nullptr) removes the tab from m_tabs.
    const QList<RibbonTab *> tabs = m_tabs;
    for (RibbonTab *tab : tabs)
        RibbonTabPrivate::get(tab)->setContextualTab(nullptr);
}

QRect ContextualTab::rect() const
{
    if (m_firstTab == nullptr || m_lastTab == nullptr)
        return QRect();
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    const RibbonTitleBarWidget *titleBar = titleStripOf(host);
    if (titleBar == nullptr)
        return QRect();
    QWidget *bar = host->barWidget();
    int offset = 0;
    // Shifts the tabs' x from the bar's coordinates: with the strip at x 40 and a border of 8 the
    // offset is 32, and a tab at 200 lands at 168.
    if (const WindowTitleBar *windowTitleBar = titleBar->getWindowTitleBar())
        offset = titleBar->x() - windowTitleBar->borderThickness();
    // Right to left the group's first tab is its rightmost one.
    const int firstLeft = m_firstTab->mapTo(bar, QPoint(0, 0)).x() - offset;
    const int lastLeft = m_lastTab->mapTo(bar, QPoint(0, 0)).x() - offset;
    // Minimum and maximum cover both directions. Mirrored, with the first tab at 300 and 60 wide
    // and the last at 200 and 70 wide, the header runs from 200 to 359.
    const int left = qMin(firstLeft, lastLeft);
    const int right = qMax(firstLeft + m_firstTab->width(), lastLeft + m_lastTab->width()) - 1;
    return QRect(QPoint(left, 0), QPoint(right, titleBar->height()));
}

// zvl_withHeaderRoom measures the title with this font and initStyleOption passes it on for
// drawing; if the two differed, the reserved room would not match the title.
QFont ContextualTab::font() const
{
    const RibbonTabHost *host = RibbonTabHost::of(m_ribbonBar);
    if (host == nullptr)
        return QFont();
    const RibbonTitleBarWidget *titleBar = titleStripOf(host);
    return titleBar != nullptr ? titleBar->font() : host->barWidget()->font();
}

const QString &ContextualTab::title() const
{
    // Title, group name and colours are read from the first tab at each call, so a page's change
    // shows at once. Once that tab has left they fall back to empty text and invalid colours.
    return m_firstTab != nullptr ? m_firstTab->contextTitle() : emptyText();
}

const QString &ContextualTab::groupName() const
{
    return m_firstTab != nullptr ? m_firstTab->contextGroupName() : emptyText();
}

const QColor &ContextualTab::color() const
{
    return m_firstTab != nullptr ? m_firstTab->contextColor() : invalidColor();
}

const QColor &ContextualTab::textColor() const
{
    return m_firstTab != nullptr ? m_firstTab->contextTextColor() : invalidColor();
}

void ContextualTab::initStyleOption(RibbonContextualTabOption *option) const
{
    if (option == nullptr)
        return;
    // Must come first: initFrom fills the rectangle with the tab's own, which the next lines
    // replace with the header's.
    if (m_firstTab != nullptr)
        option->initFrom(m_firstTab);
    option->rect = rect();
    option->text = title();
    option->font = font();
    option->color = color();
    option->textColor = textColor();
}

// Builds one header for each run of neighbouring contextual tabs with the same group name. The
// caller owns the result and must keep it while the headers are in use: the tabs hold plain
// pointers, which a header's destructor resets.
std::vector<std::unique_ptr<ContextualTab>> ContextualTab::groupTabs(RibbonBar *ribbonBar, RibbonTabBar *tabBar)
{
    std::vector<std::unique_ptr<ContextualTab>> headers;
    if (tabBar == nullptr)
        return headers;
    // Old links go first, before the early return below, so no tab keeps a header when contextual
    // tabs are switched off.
    for (int i = 0; i < tabBar->count(); ++i) {
        if (RibbonTab *tab = tabBar->getTab(i))
            RibbonTabPrivate::get(tab)->setContextualTab(nullptr);
    }
    const RibbonTabHost *host = RibbonTabHost::of(ribbonBar);
    if (host == nullptr || !host->isContextualTabsVisible())
        return headers;
    ContextualTab *current = nullptr;
    for (int i = 0; i < tabBar->count(); ++i) {
        RibbonTab *tab = tabBar->getTab(i);
        // Tests the tab's own hidden flag; isVisible() would also be false for each tab while the
        // window is not shown. A hidden tab does not end the run around it.
        if (tab == nullptr || tab->testAttribute(Qt::WA_WState_Hidden))
            continue;
        // A visible tab without a context title ends the run: groups A, A, none, A give two
        // headers, not one.
        if (tab->contextTitle().isEmpty()) {
            current = nullptr;
            continue;
        }
        // Tabs with an empty group name are not joined, so each gets its own header.
        if (current != nullptr && !current->groupName().isEmpty() && current->groupName() == tab->contextGroupName()) {
            current->m_lastTab = tab;
        } else {
            headers.push_back(std::make_unique<ContextualTab>(ribbonBar, tab));
            // The plain pointer stays valid when the vector grows, because only the unique_ptr
            // moves and not the header.
            current = headers.back().get();
        }
        RibbonTabPrivate::get(tab)->setContextualTab(current);
    }
    return headers;
}
