// SPDX-License-Identifier: MIT
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonbutton.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <ribbontitlebarwidget_p.h>

#include <abstracttabbar_p.h>
#include <windowtitlebar.h>
#include <commonstyle.h>
#include <ribbonstyleoption.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QWidgetAction>

namespace
{
// Drives a ribbon main window and checks its row of page tabs: how contextual tabs are grouped
// under headers, how wide tabs and headers come out, what clicks, double clicks and the wheel do,
// and what is painted. A fresh window is built around each test; the test adds pages, mostly
// through makeBar(), and shows the window when it needs real geometry, painting or a popup. Tab
// bar and title bar widget are reached through the ribbon's private class. Headers come from a
// grouping pass over the tabs and have to be read again after pages or settings change. A
// recording style, set on single tabs, lets a test see what was drawn.
RibbonTabBar *tabBarOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_tabBar;
}

// The grouping pass the title bar widget runs on every relayout.
QList<ContextualTab *> regroup(RibbonBar *bar)
{
    RibbonTitleBarWidget *titleBar = RibbonBarPrivate::get(bar)->m_titleBarWidget;
    // The pass runs before the list is read, and the list is returned by value. A caller that
    // changes pages or switches contextual tabs off has to call this again, since its old list
    // still names the headers of the earlier pass.
    titleBar->updateContextualTabs();
    return titleBar->contextualTabs();
}

// A contextual page: an empty title means none.
struct PageSpec
{
    // This is the context title shown on the header. The page's own title is "Page 0", "Page 1"
    // and so on, given by makeBar().
    QString title;
    QString group;
    // A hidden page still has a tab and keeps its index, so expected spans count it.
    bool hidden = false;
};

// Records the tab options the style is asked to draw and answers the
// upper-case hint as told.
class RecordingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the CommonStyle, so deleting the recorder deletes both. The
    // recorder itself is owned by the test, because QWidget::setStyle() takes no ownership.
    RecordingStyle()
        : QProxyStyle(new CommonStyle)
    { }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // CE_RibbonTab is declared by CommonStyle and not by QStyle, hence the cast before
        // comparing.
        if (element == ControlElement(CommonStyle::CE_RibbonTab)) {
            // QStyle declares drawControl() const, yet recording has to change the lists. Casting
            // const away is defined here because the tests create their recorders as non-const
            // objects.
            auto *self = const_cast<RecordingStyle *>(this);
            // The three lists grow together, so one index describes one draw call in all of them.
            // Keep the appends side by side and empty the lists together in clear().
            self->tabs.append(widget);
            self->states.append(option->state);
            // The downcast holds for this element's option alone, so it must stay inside the check
            // for CE_RibbonTab.
            self->texts.append(static_cast<const RibbonOptionHeaderStyleOption *>(option)->text);
        }
        // Drawing goes on to the base style after recording, so real pixels are still produced.
        // dragPainting() relies on that when it looks for drawn pixels in the floating copy.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == StyleHint(CommonStyle::SH_RibbonItemUpperCase))
            return upperCase ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    void clear()
    {
        tabs.clear();
        states.clear();
        texts.clear();
    }
    // The pointers serve for comparison and are never followed here.
    QList<const QWidget *> tabs;
    QList<QStyle::State> states;
    QStringList texts;
    // Read at each query of the hint, so a test can flip it without setting the style again.
    bool upperCase = false;
};
} // namespace

// Qt Test calls a slot with a _data partner once per row, and runs init() and cleanup() around
// each row, so rows share no window.
class tst_RibbonTabBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void getTab();
    void createTabWithoutIcon();
    void alignmentMask_data();
    void alignmentMask();
    void grouping_data();
    void grouping();
    void groupingFollowsTheFirstTab();
    void destroyedTabLeavesHeader();
    void lastContextualTabWider();
    void contextualTabInNarrowWindow_data();
    void contextualTabInNarrowWindow();
    void headerGeometry_data();
    void headerGeometry();
    void upperCaseHint();
    void selectionStates();
    void minimizedClickTogglesPopup();
    void doubleClick();
    void wheelWhileMinimized_data();
    void wheelWhileMinimized();
    void sideWidgets();
    void dragPainting();
    void tabRowPixels();

private:
    RibbonBar *makeBar(const QList<PageSpec> &pages);
    // The fixture owns the window. m_bar is borrowed from it and is valid only between init() and
    // cleanup().
    RibbonMainWindow *m_window = nullptr;
    RibbonBar *m_bar = nullptr;
};

void tst_RibbonTabBar::init()
{
    // The window is left unshown here. Tests that need laid-out geometry, painting or a popup show
    // it themselves and wait until it is exposed.
    m_window = new RibbonMainWindow;
    m_window->resize(800, 400);
    m_bar = m_window->ribbonBar();
}

void tst_RibbonTabBar::cleanup()
{
    // Runs after a failed check as well, since a failing macro merely returns from the test. Only
    // the window is deleted; the bar pointer is dropped with it, so a test must not delete either.
    delete m_window;
    m_window = nullptr;
    m_bar = nullptr;
}

// Appends one page per spec to the bar init() fetched and returns that same bar. A default
// PageSpec gives a plain page, so { {}, {} } means two plain pages titled "Page 0" and "Page 1".
RibbonBar *tst_RibbonTabBar::makeBar(const QList<PageSpec> &pages)
{
    for (int i = 0; i < pages.size(); ++i) {
        RibbonPage *page = m_bar->addPage(QStringLiteral("Page %1").arg(i));
        page->setContextTitle(pages.at(i).title);
        page->setContextGroupName(pages.at(i).group);
        if (pages.at(i).hidden)
            page->setVisible(false);
    }
    return m_bar;
}

void tst_RibbonTabBar::getTab()
{
    makeBar({ {}, {} });
    RibbonTabBar *tabs = tabBarOf(m_bar);
    QCOMPARE(tabs->ribbonBar(), m_bar);
    QCOMPARE(tabs->count(), 2);
    // Valid indexes run from 0 to count() - 1. With two tabs both -1 and 2 must give null rather
    // than an assertion.
    QVERIFY(tabs->getTab(-1) == nullptr);
    QVERIFY(tabs->getTab(tabs->count()) == nullptr);
    QVERIFY(tabs->getTab(0) != nullptr);
    QCOMPARE(tabs->getTab(1)->page(), m_bar->page(1));
    QCOMPARE(tabs->getTab(1)->text(), QStringLiteral("Page 1"));
    const RibbonTabBar *constTabs = tabs;
    QVERIFY(constTabs->getTab(2) == nullptr);
}

void tst_RibbonTabBar::createTabWithoutIcon()
{
    RibbonTabBar *tabs = tabBarOf(m_bar);
    const QIcon offered = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    // The offered icon has to be a real one, otherwise the null icon on the tab would prove
    // nothing about it being dropped.
    QVERIFY(!offered.isNull());
    // Added straight to the tab bar with a null page, which leaves the tab with nothing to take a
    // context title or colour from.
    const int index = tabs->addTab(offered, QStringLiteral("Loose"), nullptr);
    RibbonTab *tab = tabs->getTab(index);
    QVERIFY(tab != nullptr);
    QVERIFY(tab->icon().isNull());
    QVERIFY(tab->page() == nullptr);
    // A tab without a page has no context values.
    QVERIFY(tab->contextTitle().isEmpty());
    QVERIFY(!tab->contextColor().isValid());
    QVERIFY(tab->defaultAction() != nullptr);
    // The tab is the parent of its default action, so the action is destroyed with it.
    QCOMPARE(tab->defaultAction()->parent(), tab);
}

void tst_RibbonTabBar::alignmentMask_data()
{
    // Plain ints, because the rows mix alignment flags with text flags, which belong to a
    // different enum.
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    QTest::newRow("plain") << int(Qt::AlignLeft | Qt::AlignTop) << int(Qt::AlignLeft | Qt::AlignTop);
    // AlignRight is 0x0002 and TextWordWrap 0x1000, so 0x1002 goes in and 0x0002 has to come out.
    QTest::newRow("word wrap dropped") << int(Qt::AlignRight | Qt::TextWordWrap) << int(Qt::AlignRight);
    QTest::newRow("mnemonic flag dropped") << int(Qt::AlignBottom | Qt::TextShowMnemonic) << int(Qt::AlignBottom);
    // AlignBaseline is 0x0100, above the other vertical flags. A mask of one byte would turn
    // 0x0104 into 0x0004 and lose it.
    QTest::newRow("baseline kept") << int(Qt::AlignBaseline | Qt::AlignHCenter)
                                   << int(Qt::AlignBaseline | Qt::AlignHCenter);
}

void tst_RibbonTabBar::alignmentMask()
{
    QFETCH(int, given);
    QFETCH(int, stored);
    makeBar({ {} });
    RibbonTab *tab = tabBarOf(m_bar)->getTab(0);
    // Checks the starting value first. No row expects AlignCenter, so a setter that did nothing
    // would fail every row.
    QCOMPARE(tab->alignment(), Qt::AlignCenter);
    tab->setAlignment(Qt::Alignment(given));
    QCOMPARE(int(tab->alignment()), stored);
}

void tst_RibbonTabBar::grouping_data()
{
    QTest::addColumn<QList<PageSpec>>("pages");
    QTest::addColumn<bool>("contextual");
    // Each header as "first..last" tab indexes.
    QTest::addColumn<QStringList>("headers");

    // One title for all contextual pages, so the group names and what stands between the tabs
    // decide the result.
    const QString t = QStringLiteral("Tools");
    // Tabs 0 and 1 are neighbours with the same name and share a header; the different name at tab
    // 2 starts a new one.
    QTest::newRow("g, g, h") << QList<PageSpec>{ { t, "g" }, { t, "g" }, { t, "h" } } << true
                             << QStringList{ "0..1", "2..2" };
    // A visible plain tab ends the run, so the same group name on both sides of it gives two
    // headers.
    QTest::newRow("g, none, g") << QList<PageSpec>{ { t, "g" }, {}, { t, "g" } } << true
                                << QStringList{ "0..0", "2..2" };
    // A hidden tab does not end the run, even with another group name. The header reaches from tab
    // 0 to tab 2 and its span includes the hidden index 1.
    QTest::newRow("g, hidden x, g") << QList<PageSpec>{ { t, "g" }, { t, "x", true }, { t, "g" } } << true
                                    << QStringList{ "0..2" };
    // An empty group name joins nothing, not even another empty one. Each tab with a title still
    // gets a header of its own.
    QTest::newRow("empty group names") << QList<PageSpec>{ { t, "" }, { t, "" } } << true
                                       << QStringList{ "0..0", "1..1" };
    QTest::newRow("names compared with case")
        << QList<PageSpec>{ { t, "g" }, { t, "G" } } << true << QStringList{ "0..0", "1..1" };
    QTest::newRow("plain tabs") << QList<PageSpec>{ {}, {} } << true << QStringList{};
    // The same pages as in the first row, so the empty result comes from the switch and not from
    // the pages.
    QTest::newRow("contextual tabs off") << QList<PageSpec>{ { t, "g" }, { t, "g" }, { t, "h" } } << false
                                         << QStringList{};
}

void tst_RibbonTabBar::grouping()
{
    QFETCH(QList<PageSpec>, pages);
    QFETCH(bool, contextual);
    QFETCH(QStringList, headers);
    makeBar(pages);
    RibbonTabBar *tabs = tabBarOf(m_bar);
    // Headers of an earlier pass, which every grouped tab points to.
    const QList<ContextualTab *> before = regroup(m_bar);
    // A row that expects headers must already have them after the first pass. In the row with
    // contextual tabs off this pass still makes headers, which gives the second pass old pointers
    // to clear.
    QVERIFY(!before.isEmpty() || headers.isEmpty());
    m_bar->setContextualTabsVisible(contextual);

    const QList<ContextualTab *> found = regroup(m_bar);
    QStringList spans;
    for (const ContextualTab *header : found)
        spans.append(
            QStringLiteral("%1..%2").arg(tabs->tabIndex(header->firstTab())).arg(tabs->tabIndex(header->lastTab())));
    QCOMPARE(spans, headers);
    for (int i = 0; i < tabs->count(); ++i) {
        const ContextualTab *own = RibbonTabPrivate::get(tabs->getTab(i))->contextualTab();
        // A plain tab has no header, and a hidden one inside a span is not required to have one.
        if (own == nullptr)
            continue;
        // Compares addresses only. With contextual tabs off the list is empty, so any pointer left
        // on a tab fails here.
        QVERIFY2(found.contains(own), qPrintable(QStringLiteral("tab %1 points to an old header").arg(i)));
        QVERIFY(tabs->tabIndex(own->firstTab()) <= i && i <= tabs->tabIndex(own->lastTab()));
    }
    // Every visible tab inside a span points to that span's header.
    for (const ContextualTab *header : found) {
        for (int i = tabs->tabIndex(header->firstTab()); i <= tabs->tabIndex(header->lastTab()); ++i) {
            // Hidden tabs are left out. In the row "g, hidden x, g" tabs 0 and 2 must point to the
            // header, while tab 1 need not.
            if (tabs->isTabVisible(i))
                QCOMPARE(RibbonTabPrivate::get(tabs->getTab(i))->contextualTab(), header);
        }
    }
}

void tst_RibbonTabBar::groupingFollowsTheFirstTab()
{
    // Same group name but different titles and colours: the tabs still share one header, which
    // takes title and colour from the first of them.
    makeBar({ { "Picture", "g" }, { "Table", "g" } });
    m_bar->page(0)->setContextColor(QColor(Qt::red));
    m_bar->page(1)->setContextColor(QColor(Qt::blue));
    const QList<ContextualTab *> found = regroup(m_bar);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0)->title(), QStringLiteral("Picture"));
    QCOMPARE(found.at(0)->groupName(), QStringLiteral("g"));
    QCOMPARE(found.at(0)->color(), QColor(Qt::red));
    RibbonContextualTabOption option;
    // The style option is what painting gets, so text, colour and rectangle must agree with the
    // header's own values.
    found.at(0)->initStyleOption(&option);
    QCOMPARE(option.text, QStringLiteral("Picture"));
    QCOMPARE(option.color, QColor(Qt::red));
    QCOMPARE(option.rect, found.at(0)->rect());
}

void tst_RibbonTabBar::destroyedTabLeavesHeader()
{
    makeBar({ { "Picture", "g" }, { "Picture", "g" }, { "Picture", "g" } });
    RibbonTabBar *tabs = tabBarOf(m_bar);
    // Headers of a pass that no later pass replaces.
    std::vector<std::unique_ptr<ContextualTab>> found = ContextualTab::groupTabs(m_bar, tabs);
    QCOMPARE(found.size(), size_t(1));
    // A QPointer becomes null when its object is destroyed, which lets the test prove that the tab
    // is really gone before it asks the header about it.
    QPointer<RibbonTab> first = tabs->getTab(0);
    RibbonTab *middle = tabs->getTab(1);
    RibbonTab *last = tabs->getTab(2);
    ContextualTab *header = found.at(0).get();
    // Inside an update bracket no relayout regroups the tabs.
    m_bar->beginUpdate();
    m_bar->removePage(0);
    // Deferred deletions wait for an event loop, and none runs between these lines. They are
    // delivered by hand here, while the update bracket is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    // The header forgets the destroyed end and keeps the other. Title, group name, colour and
    // rectangle then read as empty or invalid instead of being taken from a deleted tab.
    QVERIFY(header->firstTab() == nullptr);
    QCOMPARE(header->lastTab(), last);
    QVERIFY(header->title().isEmpty());
    QVERIFY(header->groupName().isEmpty());
    QVERIFY(!header->color().isValid());
    QVERIFY(header->rect().isNull());
    // Losing its first tab does not detach the header from the tabs that remain.
    QCOMPARE(RibbonTabPrivate::get(middle)->contextualTab(), header);
    // Deleting the header leaves no tab pointing to it.
    found.at(0).reset();
    QVERIFY(RibbonTabPrivate::get(middle)->contextualTab() == nullptr);
    QVERIFY(RibbonTabPrivate::get(last)->contextualTab() == nullptr);
    // Closed after the last check, because relayouts may regroup the tabs again from here on. The
    // header is already deleted, so its pointer must not be used below.
    m_bar->endUpdate();
}

void tst_RibbonTabBar::lastContextualTabWider()
{
    const QString title = QStringLiteral("A contextual group title far wider than its tabs");
    makeBar({ { title, "g" }, { "x", "g" }, {} });
    RibbonTabBar *tabs = tabBarOf(m_bar);
    // The natural widths are measured with contextual tabs off, as the base against which the
    // widened tab is compared.
    m_bar->setContextualTabsVisible(false);
    regroup(m_bar);
    QList<int> plain;
    for (int i = 0; i < tabs->count(); ++i)
        plain.append(tabs->getTab(i)->sizeHint().width());

    m_bar->setContextualTabsVisible(true);
    const QList<ContextualTab *> found = regroup(m_bar);
    QCOMPARE(found.size(), 1);
    // The room for the title goes to the last tab of the group alone; the first tab and the plain
    // one keep their natural widths.
    QCOMPARE(tabs->getTab(0)->sizeHint().width(), plain.at(0));
    QCOMPARE(tabs->getTab(2)->sizeHint().width(), plain.at(2));
    const QFontMetrics metrics(found.at(0)->font());
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, tabs);
    // Title width plus the style's spacing on both sides plus one pixel. A title 300 px wide with
    // a spacing of 10 would need 300 + 20 + 1 = 321.
    const int wanted = metrics.horizontalAdvance(title) + 2 * space + 1;
    // Makes sure the title really outgrows the tab; otherwise the natural width would pass as the
    // widened one.
    QVERIFY(wanted > plain.at(1));
    QCOMPARE(tabs->getTab(1)->sizeHint().width(), wanted);
    QCOMPARE(tabs->getTab(1)->sizeHint().height(), tabs->getTab(0)->sizeHint().height());

    // Short of room the tabs give way, but never below their header's title.
    QCOMPARE(tabs->getTab(1)->minimumSizeHint().width(), wanted);
}

void tst_RibbonTabBar::contextualTabInNarrowWindow_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");
    QTest::newRow("left to right, 420") << Qt::LeftToRight << 420;
    QTest::newRow("left to right, 300") << Qt::LeftToRight << 300;
    QTest::newRow("right to left, 420") << Qt::RightToLeft << 420;
}

// Laid out, not only hinted: with the row short of room the plain tabs give
// way, the contextual one keeps the width its header's title needs and the
// header covers it; the tabs stay in order, side by side, inside the row.
void tst_RibbonTabBar::contextualTabInNarrowWindow()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
    const QString title = QStringLiteral("Table Tools");
    m_window->setLayoutDirection(direction);
    for (const QString &name : { QStringLiteral("Home"), QStringLiteral("Insert"), QStringLiteral("Page Layout"),
                                 QStringLiteral("References"), QStringLiteral("Mailings") }) {
        m_bar->addPage(name);
    }
    // Five plain pages come before this one, so its tab has index 5, and "View" after it has index
    // 6. The checks below use the 5 directly.
    RibbonPage *contextual = m_bar->addPage(QStringLiteral("Form"));
    contextual->setContextTitle(title);
    contextual->setContextGroupName(QStringLiteral("table"));
    m_bar->addPage(QStringLiteral("View"));
    m_window->resize(width, 400);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Delivers layout requests still queued after the window was shown, so the geometry read below
    // is settled.
    QCoreApplication::sendPostedEvents();

    RibbonTabBar *tabs = tabBarOf(m_bar);
    // Reads the headers the window's own relayout left behind. No regroup() here, since the test
    // is about the result of the layout.
    const QList<ContextualTab *> &found = RibbonBarPrivate::get(m_bar)->m_titleBarWidget->contextualTabs();
    QCOMPARE(found.size(), 1);
    RibbonTab *tab = tabs->getTab(5);
    QCOMPARE(found.at(0)->firstTab(), tab);
    const QFontMetrics metrics(found.at(0)->font());
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, tabs);
    const int wanted = metrics.horizontalAdvance(title) + 2 * space + 1;
    // The header's title has to need more room than the tab's own text, or the minimum width would
    // not be put to the test.
    QVERIFY(wanted > metrics.horizontalAdvance(QStringLiteral("Form")) + 2 * space + 1);

    int shrunk = 0;
    int total = 0;
    QList<QRect> placed;
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect geometry = tabs->getTab(i)->geometry();
        placed.append(geometry);
        total += geometry.width();
        // The contextual tab is left out, as it is the one that must not give way.
        if (i != 5 && geometry.width() < tabs->getTab(i)->sizeHint().width())
            ++shrunk;
    }
    // Otherwise the case would not be narrow at all.
    QVERIFY2(shrunk > 0, "no plain tab gave way");
    QVERIFY2(tab->geometry().width() >= wanted,
             qPrintable(QStringLiteral("%1 < %2").arg(tab->geometry().width()).arg(wanted)));
    for (int i = 1; i < placed.size(); ++i) {
        // QRect::right() is left() + width() - 1, so touching tabs differ by one: a tab at 0 with
        // width 50 ends at 49 and the next begins at 50. Right to left, the next tab ends one
        // pixel before the previous one begins.
        const bool ordered = direction == Qt::LeftToRight ? placed.at(i).left() == placed.at(i - 1).right() + 1
                                                          : placed.at(i).right() == placed.at(i - 1).left() - 1;
        QVERIFY2(ordered, qPrintable(QStringLiteral("tab %1").arg(i)));
    }
    // The tabs may exceed the row only once every plain tab has shrunk: with seven tabs, shrunk
    // must then be 6.
    QVERIFY(total <= tabs->width() || shrunk == tabs->count() - 1);

    // The header over the tab is no narrower than its title.
    const QRect header = found.at(0)->rect();
    QVERIFY2(header.width() >= metrics.horizontalAdvance(title),
             qPrintable(QStringLiteral("header %1 wide").arg(header.width())));
    // Tab geometry is relative to the tab bar, the header's rectangle here to the ribbon, so the
    // tab's origin is mapped first.
    const int left = tab->mapTo(m_bar, QPoint()).x();
    QCOMPARE(header.left(), left);
    QCOMPARE(header.right(), left + tab->width() - 1);
}

void tst_RibbonTabBar::headerGeometry_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::newRow("title strip on the ribbon") << false;
    QTest::newRow("title strip in the window title bar") << true;
}

void tst_RibbonTabBar::headerGeometry()
{
    QFETCH(bool, hosted);
    makeBar({ {}, { "Tools", "g" }, { "Tools", "g" } });
    // Decides whether the title strip stands on the ribbon or in the window's title bar, and is
    // set before the window is shown.
    m_bar->setFrameThemeEnabled(hosted);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    const QList<ContextualTab *> found = regroup(m_bar);
    QCOMPARE(found.size(), 1);
    const RibbonTitleBarWidget *titleBar = RibbonBarPrivate::get(m_bar)->m_titleBarWidget;
    QVERIFY(titleBar != nullptr);
    const WindowTitleBar *windowTitleBar = titleBar->getWindowTitleBar();
    QCOMPARE(windowTitleBar != nullptr, hosted);
    // Hosted, the strip's own place in the window title bar is taken off.
    const int offset = hosted ? titleBar->x() - windowTitleBar->borderThickness() : 0;
    // A hosted strip must have a nonzero offset, otherwise the two cases would check the same
    // numbers.
    QCOMPARE(offset != 0, hosted);

    const QRect rect = found.at(0)->rect();
    RibbonTab *first = tabs->getTab(1);
    RibbonTab *last = tabs->getTab(2);
    // With the tab at 120 in the ribbon, the strip at 40 and a border of 8, the offset is 32 and
    // the header begins at 88.
    QCOMPARE(rect.left(), first->mapTo(m_bar, QPoint(0, 0)).x() - offset);
    QCOMPARE(rect.right(), last->mapTo(m_bar, QPoint(0, 0)).x() + last->width() - 1 - offset);
    QCOMPARE(rect.top(), 0);
    // QRect::bottom() is inclusive, so the header is one pixel taller than the strip: for a height
    // of 30 it covers rows 0 to 30, which are 31.
    QCOMPARE(rect.bottom(), titleBar->height());
    QCOMPARE(found.at(0)->font(), titleBar->font());
}

void tst_RibbonTabBar::upperCaseHint()
{
    auto *style = new RecordingStyle;
    m_bar->setStyle(style);
    makeBar({ {} });
    RibbonTab *tab = tabBarOf(m_bar)->getTab(0);
    // A style set on one widget is not passed on to its children, so the tab needs its own call.
    tab->setStyle(style);
    StyleOptionTab option;
    tab->initStyleOption(&option);
    QCOMPARE(option.text, QStringLiteral("Page 0"));
    style->upperCase = true;
    tab->initStyleOption(&option);
    QCOMPARE(option.text, QStringLiteral("PAGE 0"));
    // Upper case is applied to the style option alone; the tab's stored text keeps its spelling.
    QCOMPARE(tab->text(), QStringLiteral("Page 0"));
    m_bar->setStyle(nullptr);
    delete style;
}

void tst_RibbonTabBar::selectionStates()
{
    auto *style = new RecordingStyle;
    makeBar({ {}, {} });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->getTab(i)->setStyle(style);

    // Repaints one tab at once and returns the state it was last drawn with. The lists are cleared
    // first so no older draw is found, and a tab that was not drawn gives State_None.
    const auto stateOf = [&](int index) {
        style->clear();
        RibbonTab *tab = tabs->getTab(index);
        tab->repaint();
        const int at = style->tabs.lastIndexOf(tab);
        return at < 0 ? QStyle::State(QStyle::State_None) : style->states.at(at);
    };
    QVERIFY(stateOf(0) & QStyle::State_Selected);
    QVERIFY(!(stateOf(1) & QStyle::State_Selected));

    m_bar->setMinimized(true);
    QVERIFY(!RibbonBarPrivate::get(m_bar)->isPagePopupVisible());
    // Minimised with the popup closed no page is showing, so even the current tab is drawn
    // unselected.
    QVERIFY(!(stateOf(0) & QStyle::State_Selected));
    tabs->getTab(0)->clicked();
    QVERIFY(RibbonBarPrivate::get(m_bar)->isPagePopupVisible());
    const QStyle::State open = stateOf(0);
    QVERIFY(open & QStyle::State_Selected);
    QVERIFY(open & QStyle::State_Sunken);
    QVERIFY(!(stateOf(1) & QStyle::State_Selected));
    RibbonBarPrivate::get(m_bar)->hidePagePopup();
    m_bar->setMinimized(false);
    // The tabs let go of the recorder before it is deleted, as they do not own it.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->getTab(i)->setStyle(nullptr);
    delete style;
}

void tst_RibbonTabBar::minimizedClickTogglesPopup()
{
    makeBar({ {}, {} });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    RibbonBarPrivate *d = RibbonBarPrivate::get(m_bar);

    // Not minimised: a click only chooses the page.
    tabs->getTab(1)->clicked();
    QCOMPARE(m_bar->currentPageIndex(), 1);
    QVERIFY(!d->isPagePopupVisible());

    m_bar->setMinimized(true);
    RibbonTab *current = tabs->getTab(1);
    // The popup follows the clicks on the current tab: the first opens it, the second closes it,
    // the third opens it again.
    current->clicked();
    QVERIFY(d->isPagePopupVisible());
    current->clicked();
    QVERIFY(!d->isPagePopupVisible());
    current->clicked();
    QVERIFY(d->isPagePopupVisible());
    // Another tab opens its own page.
    tabs->getTab(0)->clicked();
    // The popup is open when the other tab is clicked. It has to be open afterwards too, with the
    // page changed from 1 to 0, so this click does not count as a closing one.
    QCOMPARE(m_bar->currentPageIndex(), 0);
    QVERIFY(d->isPagePopupVisible());
    d->hidePagePopup();
}

void tst_RibbonTabBar::doubleClick()
{
    makeBar({ {}, {} });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    QVERIFY(!m_bar->isMinimized());

    RibbonTab *tab = tabs->getTab(0);
    QTest::mouseDClick(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    QVERIFY(m_bar->isMinimized());
    QTest::mouseDClick(tab, Qt::LeftButton, Qt::NoModifier, tab->rect().center());
    QVERIFY(!m_bar->isMinimized());

    // The free area right of the tabs: the event is left to the parents.
    const RibbonTab *last = tabs->getTab(tabs->count() - 1);
    // A point 20 px beyond the last tab's edge, at half its height and in the tab bar's
    // coordinates. The next check confirms that no tab lies there.
    const QPoint free(last->mapTo(tabs, QPoint(last->width() + 20, last->height() / 2)));
    QVERIFY(tabs->childAt(free) == nullptr || qobject_cast<RibbonTab *>(tabs->childAt(free)) == nullptr);
    // Built by hand, because QTest::mouseDClick() does not give back whether the event was
    // accepted.
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(free), tabs->mapToGlobal(QPointF(free)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Starts out accepted, so a false afterwards shows that the event came back ignored.
    event.setAccepted(true);
    QApplication::sendEvent(tabs, &event);
    QVERIFY(!event.isAccepted());
    QVERIFY(!m_bar->isMinimized());
}

void tst_RibbonTabBar::wheelWhileMinimized_data()
{
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("normal bar changes the page") << false << 1 << true;
    QTest::newRow("minimised bar keeps the page") << true << 0 << false;
}

void tst_RibbonTabBar::wheelWhileMinimized()
{
    QFETCH(bool, minimized);
    QFETCH(int, current);
    QFETCH(bool, accepted);
    // Three pages, so there is a next page to move to from page 0.
    makeBar({ {}, {}, {} });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_bar->setMinimized(minimized);
    RibbonTabBar *tabs = tabBarOf(m_bar);
    QCOMPARE(m_bar->currentPageIndex(), 0);
    const QPointF at(tabs->rect().center());
    // An angle delta of -120 is one wheel notch downwards, which moves a normal bar from page 0 to
    // page 1.
    QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setAccepted(true);
    QCOMPARE(QApplication::sendEvent(tabs, &wheel), true);
    // Minimised, the event has to come back ignored as well as leave the page unchanged.
    QCOMPARE(wheel.isAccepted(), accepted);
    QCOMPARE(m_bar->currentPageIndex(), current);
}

void tst_RibbonTabBar::sideWidgets()
{
    RibbonTabBar *tabs = tabBarOf(m_bar);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    auto *menu = new QMenu(m_window);

    QAction *under = tabs->addAction(icon, QStringLiteral("&Share"), Qt::ToolButtonTextUnderIcon, menu);
    QAction *own = new QAction(icon, QStringLiteral("Comments"), m_window);
    // Given a different icon text on purpose: addAction() must replace it with the action's text,
    // "Comments".
    own->setIconText(QStringLiteral("Other"));
    QCOMPARE(tabs->addAction(own, Qt::ToolButtonIconOnly), own);
    QMenu *help = tabs->addMenu(QStringLiteral("Help"));

    // The action made by the tab bar is its child, whereas the one passed in keeps the parent its
    // creator chose.
    QCOMPARE(under->parent(), tabs);
    QCOMPARE(under->menu(), menu);
    QVERIFY(tabs->actions().contains(under));
    QVERIFY(tabs->actions().contains(own));
    QCOMPARE(own->iconText(), QStringLiteral("Comments"));
    QCOMPARE(help->title(), QStringLiteral("Help"));
    QCOMPARE(help->parent(), tabs);

    // Direct children only, one button for each of the three calls above. The bar has no pages
    // here.
    const QList<RibbonButton *> buttons = tabs->findChildren<RibbonButton *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), 3);
    for (RibbonButton *button : buttons) {
        QVERIFY(button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // Text under the icon was asked for, but the button must put it beside the icon. The
        // icon-only request is kept as given.
        if (button->defaultAction() == under)
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        else if (button->defaultAction() == own)
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        else {
            QCOMPARE(button->defaultAction(), help->menuAction());
            QCOMPARE(button->menu(), help);
            QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        }
    }
    // A null action is refused with a null result.
    QVERIFY(tabs->addAction(nullptr, Qt::ToolButtonTextOnly) == nullptr);
}

void tst_RibbonTabBar::dragPainting()
{
    auto *style = new RecordingStyle;
    makeBar({ {}, {}, {} });
    m_bar->setMovableTabs(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->getTab(i)->setStyle(style);

    // Press on the middle tab and drag it to the right.
    RibbonTab *dragged = tabs->getTab(1);
    // The press goes to the tab bar and not to the tab, so the point is mapped into the bar's
    // coordinates.
    const QPoint start = dragged->mapTo(tabs, dragged->rect().center());
    QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, start);
    // The move has to pass the drag distance to count as a drag; with a distance of 10 it goes 16
    // px to the right. The left button is listed as held, as in a real move.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(QApplication::startDragDistance() + 6, 0)),
                     tabs->mapToGlobal(QPointF(start + QPoint(QApplication::startDragDistance() + 6, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tabs, &move);
    const AbstractTabBarPrivate *bd = AbstractTabBarPrivate::get(tabs);
    QVERIFY(bd->dragInProgress);
    QVERIFY(bd->movingTab != nullptr);

    // The floating copy shows the dragged tab.
    QImage copy = bd->movingTab->pixmap().toImage();
    QVERIFY(!copy.isNull());
    bool drawn = false;
    // One pixel that is not fully transparent is enough, and the flag in both conditions ends the
    // search there.
    for (int y = 0; y < copy.height() && !drawn; ++y)
        for (int x = 0; x < copy.width() && !drawn; ++x)
            drawn = qAlpha(copy.pixel(x, y)) != 0;
    QVERIFY2(drawn, "the floating copy of the dragged tab is empty");

    // The other tabs keep painting; the dragged one leaves its place to the copy.
    style->clear();
    for (int i = 0; i < tabs->count(); ++i)
        tabs->getTab(i)->repaint();
    QVERIFY(style->tabs.contains(tabs->getTab(0)));
    QVERIFY(style->tabs.contains(tabs->getTab(2)));
    // Drawing the dragged tab in the row as well would show it twice, once in place and once under
    // the pointer.
    QVERIFY(!style->tabs.contains(dragged));

    // Ends the drag before the recorder is taken off the tabs and deleted.
    QTest::mouseRelease(tabs, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->getTab(i)->setStyle(nullptr);
    delete style;
}

void tst_RibbonTabBar::tabRowPixels()
{
    const QColor context(0xE0, 0x60, 0x20);
    makeBar({ {}, {}, { "Picture Tools", "pictures" }, { "Picture Tools", "pictures" } });
    m_bar->page(2)->setContextColor(context);
    m_bar->page(3)->setContextColor(context);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    RibbonTabBar *tabs = tabBarOf(m_bar);
    // Tab 2 becomes the selected one, while tab 3 is in the same group but unselected. The pixel
    // checks need both.
    m_bar->setCurrentPageIndex(2);
    QCOMPARE(regroup(m_bar).size(), 1);
    QApplication::processEvents();

    const QImage image = tabs->grab().toImage();
    // The picture is kept in the build directory, so a failed colour check can be looked at; its
    // path is also the message of one check below.
    const QString path = QDir(QStringLiteral(ZVL_BUILD_DIR)).filePath(QStringLiteral("tst_ribbontabbar_row.png"));
    QVERIFY(image.save(path));

    // The selected tab is framed in its group's colour; the others leave the
    // row's ground at their left edge.
    const auto leftEdge = [&](int index) {
        const RibbonTab *tab = tabs->getTab(index);
        const QPoint at = tab->mapTo(tabs, QPoint(0, tab->height() / 2));
        // The grabbed image is in device pixels and the point in logical ones. At a ratio of 2 the
        // point (10, 12) is pixel (20, 24).
        return image.pixelColor(at * image.devicePixelRatio());
    };
    QCOMPARE(leftEdge(2), context);
    // Its right edge is inside the tab too, not clipped away.
    const RibbonTab *selected = tabs->getTab(2);
    // width() - 1 is the last column that still belongs to the tab.
    const QPoint rightEdge = selected->mapTo(tabs, QPoint(selected->width() - 1, selected->height() / 2));
    QCOMPARE(image.pixelColor(rightEdge * image.devicePixelRatio()), context);
    QVERIFY2(leftEdge(0) != context, qPrintable(path));
    // Tab 1 stands next to the selected tab and tab 3 shares its group, yet both must match the
    // plain tab 0, so the colour marks the selected tab alone.
    QCOMPARE(leftEdge(1), leftEdge(0));
    QCOMPARE(leftEdge(3), leftEdge(0));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_RibbonTabBar)
#include "tst_ribbontabbar.moc"
