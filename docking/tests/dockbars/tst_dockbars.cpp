// SPDX-License-Identifier: MIT
#include <dockbardrag_p.h>
#include <dockbarmanager_p.h>
#include <dockbarsite_p.h>
#include <dockmainwindow.h>
#include <dockpanelmanager.h>
#include <docktitlebar.h>
#include <docktoolbar_p.h>
#include <docktoolbarlayout_p.h>

#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>
#include <QtGui/qevent.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidgetaction.h>

#include <functional>

namespace
{
// A bar of a fixed size for the site's arithmetic: its hint and minimum are
// the inputs of a row layout, given here rather than measured.
class FixedBar : public DockBarBase
{
public:
    // The base gets a null parent, so a new bar belongs to no widget until Host::setRows() or the
    // site takes it in. Lengths run along the bar and thickness runs across it.
    FixedBar(int hintLength, int minimumLength, int thickness)
        : DockBarBase(nullptr)
        , m_hint(hintLength)
        , m_min(minimumLength)
        , m_thick(thickness)
    {
    }
    QSize sizeHint() const override
    {
        // The length follows the current orientation: a bar made with (100, 40, 30) hints 100x30
        // while horizontal and 30x100 while vertical. Orientation therefore has to be set before a
        // layout reads the hint.
        return orientation() == Qt::Horizontal ? QSize(m_hint, m_thick) : QSize(m_thick, m_hint);
    }
    QSize minimumSizeHint() const override
    {
        return orientation() == Qt::Horizontal ? QSize(m_min, m_thick) : QSize(m_thick, m_min);
    }

private:
    int m_hint;
    int m_min;
    int m_thick;
};

// A plain widget managed by a bar manager; the test lays its sites out.
struct Host
{
    // The widget has to be declared before the manager. Members are initialised in declaration
    // order, and the manager's constructor receives this widget.
    QWidget widget;
    DockBarManager *manager = new DockBarManager(&widget);
    DockBarManagerPrivate *d() const { return DockBarManagerPrivate::get(manager); }
    DockBarSite *site(Zarvel::DockBarArea area) const { return d()->areaBars(area); }

    // Registers a fixed bar and puts it into one row (the site's list is
    // rebuilt as given: null entries are row breaks).
    FixedBar *fixed(int hint, int minimum, int thickness = 30)
    {
        // This does by hand the registration that insertDockBar() would otherwise do: it sets the
        // bar's manager and appends the bar to the manager's list. The bar gets no row here;
        // setRows() or addDockBarToSite() has to place it, which dropChoosesRow() uses to keep D
        // out of the rows at first.
        auto *bar = new FixedBar(hint, minimum, thickness);
        DockBarBasePrivate::get(bar)->setBarManager(manager);
        d()->m_bars.append(bar);
        return bar;
    }
    // Bypasses the insertion rules and writes the private fields directly, so a test can start
    // from an exact row list. Parent, orientation, site and area have to agree with that list,
    // since the layout works on bars that believe they are docked there.
    void setRows(Zarvel::DockBarArea area, const QList<DockBarBase *> &list)
    {
        DockBarSite *s = site(area);
        for (DockBarBase *bar : list) {
            if (bar == nullptr)
                continue;
            bar->setParent(s);
            // FixedBar picks its axis from the orientation, so a bar in a left or right site would
            // report length and thickness swapped without this.
            bar->setOrientation(s->orientation());
            DockBarBasePrivate::get(bar)->m_site = s;
            DockBarBasePrivate::get(bar)->m_area = s->dockBarArea();
        }
        // The list replaces the old one whole, with its nulls kept. Callers here begin and end it
        // with a null, so {nullptr, a, b, nullptr} is one row of two bars.
        DockBarSitePrivate::get(s)->m_rowList = list;
    }
};

// Every action of the bars reachable exactly once: as a shown button or as
// an entry of the extension menu.
QString reachability(const QList<DockToolBar *> &bars)
{
    // An empty result means no fault. Otherwise each faulty action adds its bar, its text and the
    // number of places it was found in, so "x0" is an unreachable action and "x2" one that is both
    // shown and in the menu.
    QString faults;
    for (DockToolBar *bar : bars) {
        DockToolBarLayout *layout = DockToolBarPrivate::get(bar)->m_layout;
        // A layout may have no popup menu; that counts as an empty menu, so an action that isn't
        // shown then turns up as a fault.
        QMenu *menu = layout->popupMenu();
        const QList<QAction *> inMenu = menu != nullptr ? menu->actions() : QList<QAction *>();
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            QWidget *widget = bar->widgetForAction(action);
            // A button that sticks out of the bar's rectangle counts as not shown, even when it
            // isn't hidden. A clipped button must therefore have its action in the extension menu
            // as well.
            const bool shown = widget != nullptr && !widget->isHidden()
                               && bar->rect().contains(widget->geometry());
            const int times = int(shown) + int(inMenu.count(action));
            // A menu entry is of use only if the menu can be opened, so an action that isn't shown
            // also needs a visible and enabled extension button. Shown actions don't depend on it.
            const bool extensionUsable = layout->extensionButton()->isVisible()
                                         && layout->extensionButton()->isEnabled();
            if (times != 1 || (!shown && !extensionUsable))
                faults += QStringLiteral("%1/%2 x%3; ").arg(bar->caption(), action->text()).arg(times);
        }
    }
    return faults;
}

// The bar is returned without a parent, so the caller has to insert it somewhere or delete it. Its
// actions are named a0, a1 and so on, which are the names reachability() prints. They get an icon
// because the default button style shows icons without text.
DockToolBar *barWithActions(const QString &caption, int count)
{
    auto *bar = new DockToolBar(caption);
    for (int i = 0; i < count; ++i)
        bar->addAction(QApplication::style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("a%1").arg(i));
    return bar;
}
} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot named before that ending, which then runs once per row.
class tst_DockBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void iconSizeFollowsStyleUnlessSet();
    void separatorsCollapse_data();
    void separatorsCollapse();
    void overflowReachesEveryAction_data();
    void overflowReachesEveryAction();
    void onlyWidgetsOverflowDisablesExtension();
    void rightToLeftMirrorsTheBar();
    void customizeHidesAndShows();
    void rowWrapAndSqueeze_data();
    void rowWrapAndSqueeze();
    void growingEqualsShrinking();
    void verticalSqueezesBeforeWrap();
    void dropChoosesRow_data();
    void dropChoosesRow();
    void managerInsertRules();
    void captionFallsBackToApplicationName();
    void refusesMainWindow();
    void canDockWithin19Pixels();
    void menuTogglesBars();
    void dragBetweenSitesAndFloat();
    void deletedWhileShown();
    void deletedDuringDrag();
    void deletedInsideOwnHandler();
    void windowGoesFirst();
};

void tst_DockBars::cleanup()
{
    // Runs after each test function and each data row. The loops installed by the tests capture
    // local variables by reference, so one left in place would refer to dead variables when a
    // later test presses on a bar.
    DockBarDragLoop::setLoop({});
}

void tst_DockBars::iconSizeFollowsStyleUnlessSet()
{
    DockToolBar bar;
    // The expected size is read from the running style instead of being written as a number, so
    // the test holds under any style.
    const int extent = bar.style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, &bar);
    QCOMPARE(bar.iconSize(), QSize(extent, extent));
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QSignalSpy spy(&bar, &DockToolBar::iconSizeChanged);
    // Setting the size the bar already has must stay silent; the signal reports a change, not a
    // call.
    bar.setIconSize(QSize(extent, extent));
    QCOMPARE(spy.count(), 0);
    bar.setIconSize(QSize(extent + 7, extent + 7));
    QCOMPARE(spy.count(), 1);
    // The event is sent directly, without changing the style. With an extent of 16, the size set
    // before it is 23x23 and has to survive, since an explicit size outranks the style.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(&bar, &change);
    QCOMPARE(bar.iconSize(), QSize(extent + 7, extent + 7));
    // An invalid size withdraws the explicit one, and the bar goes back to the style's metric.
    bar.setIconSize(QSize());
    QCOMPARE(bar.iconSize(), QSize(extent, extent));
    // A refused area changes nothing; a bar without a manager refuses all.
    QVERIFY(!bar.setDockBarArea(Zarvel::DockBarTop));
    QCOMPARE(bar.dockBarArea(), Zarvel::DockBarTop);
}

void tst_DockBars::separatorsCollapse_data()
{
    // 'a' a visible action, 'h' a hidden one, '|' a separator; expected:
    // which entries show ('1') and which do not ('0').
    QTest::addColumn<QString>("entries");
    // One rule fits all the rows: a separator shows exactly when the entry right before it shows.
    // In "ah|a" the entry before the separator is hidden, so the separator is hidden too, although
    // a shown action stands further left. In "a||a" the second separator follows a shown separator
    // and stays.
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading separators") << "||a" << "001";
    QTest::newRow("after a hidden action") << "ah|a" << "1001";
    QTest::newRow("after a hidden separator") << "h||a" << "0001";
    QTest::newRow("two after a shown action") << "a||a" << "1111";
    // Nothing follows this separator, yet it shows: what comes after a separator has no influence
    // on it.
    QTest::newRow("trailing") << "a|" << "11";
}

void tst_DockBars::separatorsCollapse()
{
    QFETCH(QString, entries);
    QFETCH(QString, shown);
    QWidget window;
    // The bar is declared after its parent window so that it is destroyed first and leaves the
    // parent's list of children. In the other order the window would try to delete an object on
    // the stack.
    DockToolBar bar(&window);
    QList<QAction *> actions;
    for (QChar c : entries) {
        QAction *action = c == QLatin1Char('|') ? bar.addSeparator() : bar.addAction(QStringLiteral("x"));
        if (c == QLatin1Char('h'))
            action->setVisible(false);
        actions.append(action);
    }
    // At 1000 pixels these few entries have ample room, so an entry that doesn't show was hidden
    // by the separator rule or by its action and not by overflow.
    bar.setGeometry(0, 0, 1000, 40);
    window.resize(1000, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar.layout()->setGeometry(bar.rect());
    QString got;
    for (QAction *action : actions) {
        QWidget *widget = bar.widgetForAction(action);
        // A missing widget and a hidden one both count as not shown, so the test doesn't depend on
        // how the layout leaves an entry out.
        got += widget != nullptr && !widget->isHidden() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, shown);
}

void tst_DockBars::overflowReachesEveryAction_data()
{
    QTest::addColumn<int>("width");
    // The widths run from less than a few buttons to more than the whole bar, so the same checks
    // meet heavy overflow, partial overflow and none.
    for (int width : {30, 60, 90, 140, 200, 333, 500, 900})
        QTest::addRow("%d px", width) << width;
}

void tst_DockBars::overflowReachesEveryAction()
{
    QFETCH(int, width);
    DockMainWindow window;
    DockToolBar *bar = barWithActions(QStringLiteral("Bar"), 12);
    // The separator goes before the fifth action, so the overflow can begin on either side of it.
    // reachability() skips separators and still expects the twelve actions.
    bar->insertSeparator(bar->actions().at(4));
    QVERIFY(window.insertDockBar(bar, Zarvel::DockBarTop));
    window.resize(width, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Layout requests are posted events. Delivering them now makes sure the geometry read below is
    // the final one.
    QCoreApplication::sendPostedEvents();
    const QString faults = reachability({bar});
    // Narrower than handle, customize button and one item, nothing can be
    // shown; the bar then holds no place to reach from.
    const QSize minimum = bar->minimumSizeHint();
    // The skip comes before the faults are judged, since below the minimum an unreachable action
    // is expected.
    if (width < minimum.width())
        QSKIP("narrower than the bar's minimum");
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    DockToolBarLayout *layout = DockToolBarPrivate::get(bar)->m_layout;
    // The customize button always ends the bar; the extension button sits
    // right before it exactly when something overflows.
    QCOMPARE(layout->customizeButton()->geometry().right(), bar->width() - 1 - layout->getMargin());
    // The popup menu holds what didn't fit, so its being empty is the measure of "no overflow"
    // that the extension button's visibility is compared with.
    const bool overflow = !layout->popupMenu()->actions().isEmpty();
    QCOMPARE(layout->extensionButton()->isVisible(), overflow);
    if (overflow)
        QCOMPARE(layout->extensionButton()->geometry().right() + 1, layout->customizeButton()->geometry().left());
}

void tst_DockBars::onlyWidgetsOverflowDisablesExtension()
{
    QWidget window;
    DockToolBar bar(&window);
    bar.addAction(QStringLiteral("first"));
    // Widgets put in through addWidget() have no entry in the extension menu, unlike plain
    // actions. That is why this test checks the menu directly and doesn't call reachability(),
    // which would report an overflowed combo box as a fault.
    bar.addWidget(new QComboBox);
    bar.addWidget(new QComboBox);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DockToolBarLayout *layout = DockToolBarPrivate::get(&bar)->m_layout;
    const QSize hint = layout->sizeHint();
    // Four pixels above the minimum is too little for both combo boxes, so widgets overflow. The
    // button still appears to show that something is left out, but with an empty menu it has
    // nothing to open and is disabled.
    layout->setGeometry(QRect(QPoint(0, 0), QSize(layout->minimumSize().width() + 4, hint.height())));
    QVERIFY(layout->extensionButton()->isVisible());
    QVERIFY(!layout->extensionButton()->isEnabled());
    QVERIFY(layout->popupMenu()->actions().isEmpty());
}

void tst_DockBars::rightToLeftMirrorsTheBar()
{
    DockMainWindow window;
    // The direction is set on the window and inherited by the bar inside it, so the test also
    // covers a bar that was never given a direction itself.
    window.setLayoutDirection(Qt::RightToLeft);
    DockToolBar *bar = barWithActions(QStringLiteral("Bar"), 8);
    QVERIFY(window.insertDockBar(bar, Zarvel::DockBarTop));
    window.resize(200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(bar->width() > 0);
    DockToolBarLayout *layout = DockToolBarPrivate::get(bar)->m_layout;
    // The checks below need an overflow. Eight actions in a window 200 wide produce one, and this
    // line makes sure of it before the extension button's place is compared.
    QVERIFY(layout->extensionButton()->isVisible());
    const QList<QAction *> actions = bar->actions();
    QVERIFY(bar->actionGeometry(actions.at(0)).left() > bar->actionGeometry(actions.at(1)).left());
    // The buttons end the bar on its left, the extension button after the
    // customize button, and cover no shown item.
    QCOMPARE(layout->customizeButton()->geometry().left(), layout->getMargin());
    // The mirror image of the check in overflowReachesEveryAction(): there the extension button
    // ends where the customize button begins, here it begins one pixel after the customize
    // button's right edge.
    QCOMPARE(layout->extensionButton()->geometry().left(), layout->customizeButton()->geometry().right() + 1);
    for (QAction *action : actions) {
        QWidget *widget = bar->widgetForAction(action);
        if (widget->isHidden())
            continue;
        QVERIFY(!widget->geometry().intersects(layout->customizeButton()->geometry()));
        QVERIFY(!widget->geometry().intersects(layout->extensionButton()->geometry()));
    }
    QVERIFY2(reachability({bar}).isEmpty(), qPrintable(reachability({bar})));
}

void tst_DockBars::customizeHidesAndShows()
{
    DockMainWindow window;
    DockToolBar *bar = window.addToolBar(QStringLiteral("Bar"), Zarvel::DockBarTop);
    QAction *open = bar->addAction(QStringLiteral("Open"));
    QAction *blank = bar->addAction(QString());
    bar->addSeparator();
    window.resize(600, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DockToolBarLayout *layout = DockToolBarPrivate::get(bar)->m_layout;
    // The entries are fetched once and triggered twice below, so hiding an action must not rebuild
    // the menu and delete them.
    const QList<QAction *> entries = layout->customizeMenu()->actions();
    // One entry per non-separator; an action without text is "Action".
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Open"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Action"));
    QCOMPARE(layout->customizeMenu()->title(), QStringLiteral("Add or Remove Buttons"));
    // Kept to prove that hiding gives the space back and that showing the action again restores
    // exactly the former width.
    const int width = bar->width();
    entries.at(0)->trigger();
    // The checks wait because the effect of a trigger may arrive through posted layout events. The
    // action without text has to stay shown meanwhile, which proves that the entry acts on its own
    // action alone.
    QTRY_VERIFY(bar->widgetForAction(open)->isHidden());
    QTRY_VERIFY(bar->width() < width);
    QVERIFY(!bar->widgetForAction(blank)->isHidden());
    entries.at(0)->trigger();
    QTRY_VERIFY(!bar->widgetForAction(open)->isHidden());
    QTRY_COMPARE(bar->width(), width);

    // The customize button's menu holds the one submenu.
    QMenu *top = layout->customizeButton()->menu();
    QCOMPARE(top->actions().size(), 1);
    QCOMPARE(top->actions().at(0)->menu(), layout->customizeMenu());
}

void tst_DockBars::rowWrapAndSqueeze_data()
{
    // Bars A (hint 100, minimum 40), B (150, 60), C (120, 50) asked for at
    // the start of one row of the top site. Expected: per bar its row,
    // left and width.
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("expected");
    // Three numbers per bar, in the order A, B, C. Here A is in row 0 at 0 and 100 wide, B in row
    // 0 at 100 and 150 wide, C in row 0 at 250 and 120 wide.
    QTest::newRow("all fit") << 400 << QList<int> {0, 0, 100, 0, 100, 150, 0, 250, 120};
    // The three hints add up to 100 + 150 + 120 = 370, so this is the smallest width at which no
    // bar gives anything up.
    QTest::newRow("exactly") << 370 << QList<int> {0, 0, 100, 0, 100, 150, 0, 250, 120};
    // The left-most bars give way first, down to their minimums.
    QTest::newRow("squeezed") << 300 << QList<int> {0, 0, 40, 0, 40, 140, 0, 180, 120};
    // The minimums add up to 40 + 60 + 50 = 150, so this is the smallest width that still holds
    // the three bars in one row.
    QTest::newRow("minimums exactly") << 150 << QList<int> {0, 0, 40, 0, 40, 60, 0, 100, 50};
    // One pixel less: the right-most bar wraps into a row of its own.
    QTest::newRow("wraps") << 149 << QList<int> {0, 0, 40, 0, 40, 109, 1, 0, 120};
    // A and B together need at least 40 + 60 = 100, so at 90 they part as well. Alone in its row,
    // each bar is cut from its hint of 100, 150 or 120 to the full 90.
    QTest::newRow("two wrap") << 90 << QList<int> {0, 0, 90, 1, 0, 90, 2, 0, 90};
    // A single bar narrower than its minimum stays in its row.
    QTest::newRow("too narrow") << 30 << QList<int> {0, 0, 30, 1, 0, 30, 2, 0, 30};
}

// At 300 the hints are 70 too long: A gives its 60 down to the minimum of 40, B gives the other 10
// and becomes 140, C keeps 120. At 149 the minimums no longer fit, so C leaves with its full 120;
// A and B are then 101 too long, A gives 60 and B gives 41, which leaves 109.
void tst_DockBars::rowWrapAndSqueeze()
{
    QFETCH(int, width);
    QFETCH(QList<int>, expected);
    Host host;
    FixedBar *a = host.fixed(100, 40);
    FixedBar *b = host.fixed(150, 60);
    FixedBar *c = host.fixed(120, 50);
    host.setRows(Zarvel::DockBarTop, {nullptr, a, b, c, nullptr});
    // The call lays out the sites inside the given rectangle and returns what they leave over for
    // the rest of the window.
    const QRect left = host.manager->updateLayoutGeometry(QRect(0, 0, width, 500));
    const QList<FixedBar *> bars {a, b, c};
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        const QRect g = bars.at(i)->geometry();
        // Bars are 30 thick by default, so the top divided by 30 is the row number. The three
        // expected numbers of bar i start at 3 * i; for C these are the entries 6 to 8.
        QCOMPARE(QList<int>({g.top() / 30, g.left(), g.width()}), expected.mid(3 * i, 3));
        QCOMPARE(g.height(), 30);
        rows = qMax(rows, g.top() / 30 + 1);
    }
    DockBarSite *site = host.site(Zarvel::DockBarTop);
    QCOMPARE(site->geometry(), QRect(0, 0, width, 30 * rows));
    // What the rows take from the top is missing from the remainder: with two rows at width 149 it
    // starts at 60 and is 440 high.
    QCOMPARE(left, QRect(0, 30 * rows, width, 500 - 30 * rows));
}

// The layout has to be a function of the width and the row list alone. If wrapping or squeezing
// left a trace in the bars or in the list, the way down would give other rectangles than the way
// up.
void tst_DockBars::growingEqualsShrinking()
{
    Host host;
    QList<DockBarBase *> list {nullptr};
    QList<FixedBar *> bars;
    for (int i = 0; i < 6; ++i) {
        // The hints run from 60 to 145 and the minimums from 30 to 45, all different, so a bar
        // that takes the wrong place or width shows up in its rectangle. The break after the
        // fourth bar makes two rows that wrap independently.
        bars.append(host.fixed(60 + 17 * i, 30 + 3 * i));
        list.append(bars.last());
        if (i == 3)
            list.append(nullptr);
    }
    list.append(nullptr);
    host.setRows(Zarvel::DockBarTop, list);
    auto snapshot = [&](int width) {
        host.manager->updateLayoutGeometry(QRect(0, 0, width, 600));
        QList<QRect> result;
        for (FixedBar *bar : bars)
            result.append(bar->geometry());
        return result;
    };
    QMap<int, QList<QRect>> grown;
    for (int width = 40; width <= 700; width += 13)
        grown.insert(width, snapshot(width));
    // The way down has to start at a width visited on the way up, or the lookup would return an
    // empty list. The steps from 40 by 13 end at 690, and 700 - 660 % 13 = 700 - 10 gives the same
    // 690.
    for (int width = 700 - (700 - 40) % 13; width >= 40; width -= 13)
        QCOMPARE(snapshot(width), grown.value(width));
}

void tst_DockBars::verticalSqueezesBeforeWrap()
{
    Host host;
    // A top bar sets the thickness of horizontal rows: 24.
    FixedBar *top = host.fixed(80, 40, 24);
    host.setRows(Zarvel::DockBarTop, {nullptr, top, nullptr});
    // The two hints add up to 200 and the minimums to 120. The thickness of 28 differs from the 24
    // of the top bar, so the checks can tell which of the two a result comes from.
    FixedBar *a = host.fixed(100, 60, 28);
    FixedBar *b = host.fixed(100, 60, 28);
    host.setRows(Zarvel::DockBarLeft, {nullptr, a, b, nullptr});
    // 24 + 150: the column is 150 long; both bars shrink (to 24 at least)
    // rather than wrap.
    host.manager->updateLayoutGeometry(QRect(0, 0, 400, 174));
    QCOMPARE(a->geometry().left(), b->geometry().left());
    // The column is filled exactly: the bars share out the 50 that their hints exceed it by and
    // leave no gap.
    QCOMPARE(a->geometry().height() + b->geometry().height(), 150);
    QVERIFY(a->geometry().height() >= 24 && b->geometry().height() >= 24);
    // 40 long: below twice the row thickness, the second bar wraps into a
    // second column.
    host.manager->updateLayoutGeometry(QRect(0, 0, 400, 24 + 40));
    QCOMPARE(a->geometry().left(), 0);
    QCOMPARE(b->geometry().left(), 28);
    // Two columns of 28 each. At 40 long the column is shorter than 2 * 24 = 48, which is why the
    // second bar couldn't stay in the first one.
    QCOMPARE(host.site(Zarvel::DockBarLeft)->geometry().width(), 56);
}

void tst_DockBars::dropChoosesRow_data()
{
    // Row list null, A, B, null, C, null; rows 30 thick. A drop of D with
    // its centre at y: the list afterwards ('|' a row break).
    QTest::addColumn<int>("centreY");
    QTest::addColumn<QString>("rows");
    // D comes first in the row's list although it is dropped at x 300, to the right of A and B,
    // which end at 200. The list tells which row a bar belongs to and not how far left it stands.
    QTest::newRow("middle of the first row") << 15 << "|DAB|C|";
    QTest::newRow("on the first row's top edge") << 0 << "|D|AB|C|";
    QTest::newRow("on the second row's top edge") << 30 << "|AB|D|C|";
    QTest::newRow("inside the second row") << 45 << "|AB|DC|";
    QTest::newRow("below the last row") << 75 << "|AB|C|D|";
    QTest::newRow("above the site") << -5 << "|D|AB|C|";
}

void tst_DockBars::dropChoosesRow()
{
    QFETCH(int, centreY);
    QFETCH(QString, rows);
    Host host;
    FixedBar *a = host.fixed(100, 40);
    FixedBar *b = host.fixed(100, 40);
    FixedBar *c = host.fixed(100, 40);
    FixedBar *d = host.fixed(100, 40);
    // The names are the letters from which the row list is spelled out below.
    a->setObjectName(QStringLiteral("A"));
    b->setObjectName(QStringLiteral("B"));
    c->setObjectName(QStringLiteral("C"));
    d->setObjectName(QStringLiteral("D"));
    host.setRows(Zarvel::DockBarTop, {nullptr, a, b, nullptr, c, nullptr});
    host.manager->updateLayoutGeometry(QRect(0, 0, 500, 400));
    DockBarSite *site = host.site(Zarvel::DockBarTop);
    // The height of 31 is odd so that the centre falls on a whole pixel: with the top at centreY -
    // 15 it is exactly centreY, which the cases on a row's edge depend on.
    QRect r(site->mapToGlobal(QPoint(300, centreY - 15)), QSize(100, 31));
    host.d()->addDockBarToSite(d, &r, site);
    QString got;
    // The null entries are printed too, so a doubled or missing row break fails the comparison as
    // surely as a misplaced bar.
    for (DockBarBase *bar : site->rowList())
        got += bar == nullptr ? QStringLiteral("|") : bar->objectName();
    QCOMPARE(got, rows);
    QCOMPARE(d->dockBarArea(), Zarvel::DockBarTop);
    // Taking D out again leaves no empty row behind.
    QVERIFY(site->removeDockBar(d, -1));
    got.clear();
    for (DockBarBase *bar : site->rowList())
        got += bar == nullptr ? QStringLiteral("|") : bar->objectName();
    QCOMPARE(got, QStringLiteral("|AB|C|"));
}

void tst_DockBars::managerInsertRules()
{
    QWidget widget;
    DockBarManager manager(&widget);
    DockToolBar none;
    QVERIFY(!manager.insertDockBar(&none, Zarvel::DockBarNone));
    QVERIFY(!manager.dockBars().contains(&none));
    DockToolBar floating;
    QVERIFY(manager.insertDockBar(&floating, Zarvel::DockBarFloat));
    QCOMPARE(floating.dockBarArea(), Zarvel::DockBarFloat);
    // Inserting a bar as floating sets its area but makes no window for it. Code that uses
    // dockBarWindow() has to expect null for such a bar.
    QVERIFY(DockToolBarPrivate::get(&floating)->dockBarWindow() == nullptr);
    // A bar the manager already has is refused and keeps its area; a second insertion is no way to
    // move it.
    QVERIFY(!manager.insertDockBar(&floating, Zarvel::DockBarTop));
    QCOMPARE(floating.dockBarArea(), Zarvel::DockBarFloat);
    DockToolBar *one = manager.addToolBar(QStringLiteral("One"), Zarvel::DockBarTop);
    DockToolBar *two = manager.addToolBar(QStringLiteral("Two"), Zarvel::DockBarTop);
    QVERIFY(manager.addToolBar(QStringLiteral("Never"), Zarvel::DockBarNone) == nullptr);
    // The floating bar counts along with One and Two, while the two refused insertions left
    // nothing behind. Valid indexes are therefore 0 to 2, and -1 and 3 give null.
    QCOMPARE(manager.dockBarCount(), 3);
    QVERIFY(manager.dockBarAt(-1) == nullptr);
    QVERIFY(manager.dockBarAt(3) == nullptr);
    DockBarSite *top = DockBarManagerPrivate::get(&manager)->areaBars(Zarvel::DockBarTop);
    // Bars added one after the other each get a row of their own, with a single null between the
    // rows.
    QCOMPARE(top->rowList(), QList<DockBarBase *>({nullptr, one, nullptr, two, nullptr}));
    QCOMPARE(one->caption(), QStringLiteral("One"));
    // Ids come from one counter and differ.
    DockBarManagerPrivate::get(&manager)->assignUniqueName();
    QVERIFY(!one->id().isEmpty() && one->id() != two->id());
    QVERIFY(one->id().toInt() > 0 && two->id().toInt() > 0);
    two->setId(one->id());
    // The expected message has to be announced before the call that prints it. The test also fails
    // if the warning doesn't come.
    QTest::ignoreMessage(QtWarningMsg,
                         "zvlCheckUniqueName() - DockBarBase object name is not unique. Name repeat is found.");
    DockBarManagerPrivate::get(&manager)->assignUniqueName();
    // A repeated id is reported but not repaired: both bars keep it.
    QCOMPARE(two->id(), one->id());
    // Moving Two right after One puts it into One's row.
    widget.resize(600, 400);
    manager.updateLayoutGeometry(widget.rect());
    manager.moveDockBar(one, two);
    // The order within a row's list isn't the order on screen. Two stands before One here, and yet
    // the next layout puts it directly to the right of One.
    QCOMPARE(top->rowList(), QList<DockBarBase *>({nullptr, two, one, nullptr}));
    manager.updateLayoutGeometry(widget.rect());
    QCOMPARE(two->geometry().left(), one->geometry().right() + 1);
    manager.removeDockBar(two);
    QCOMPARE(top->rowList(), QList<DockBarBase *>({nullptr, one, nullptr}));
    // Removal takes the bar out of its row and hides it but doesn't delete it. The test still owns
    // Two and One and deletes both itself.
    QVERIFY(two->isHidden());
    delete two;
    manager.clearDockBars();
    QCOMPARE(manager.dockBarCount(), 0);
    QCOMPARE(top->dockedCount(), 0);
    // With no bar left the sites take no space, and the whole rectangle comes back.
    QCOMPARE(manager.updateLayoutGeometry(QRect(0, 0, 600, 400)), QRect(0, 0, 600, 400));
    delete one;
    // This bar lives on the stack, so it is detached from any parent that might otherwise delete
    // it.
    floating.setParent(nullptr);
}

void tst_DockBars::captionFallsBackToApplicationName()
{
    QWidget widget;
    DockBarManager manager(&widget);
    DockToolBar bar;
    QCOMPARE(bar.caption(), QString()); // no manager yet
    QVERIFY(manager.insertDockBar(&bar, Zarvel::DockBarBottom));
    QCoreApplication::setApplicationName(QStringLiteral("Bars"));
    // The fallback goes from the bar's own caption to the window title and then to the application
    // name. The title is still empty here, so the name is used; once a title is set it comes
    // first.
    QCOMPARE(bar.caption(), QStringLiteral("Bars"));
    widget.setWindowTitle(QStringLiteral("Window"));
    QCOMPARE(bar.caption(), QStringLiteral("Window"));
    bar.setCaption(QString());
    QCOMPARE(bar.caption(), QString()); // set, even when empty
    manager.removeDockBar(&bar);
}

void tst_DockBars::refusesMainWindow()
{
    // The test runs its own program a second time, because refusing a QMainWindow ends the
    // process. The variable marks the child, which builds the manager and reaches QFAIL only if
    // the constructor returned.
    if (qEnvironmentVariableIsSet("ZVL_BARS_ON_MAIN_WINDOW")) {
        QMainWindow window;
        new DockBarManager(&window);
        QFAIL("a bar manager was made for a QMainWindow");
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVL_BARS_ON_MAIN_WINDOW"), QStringLiteral("1"));
    // Under the address sanitizer these options turn off the leak check and its handling of abort,
    // so the sanitizer doesn't change how the child ends. Without the sanitizer the variable has
    // no effect.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:handle_abort=0"));
    child.setProcessEnvironment(env);
    // Naming the function makes the child run this test alone.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("refusesMainWindow")});
    QVERIFY(child.waitForFinished(60000));
    // A failed QFAIL in the child gives a nonzero exit code as well, so this check can't tell a
    // refusal from a missing one. The message looked for below decides that. Both output channels
    // are joined, so it may arrive on either.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QByteArray output = child.readAllStandardError() + child.readAllStandardOutput();
    QVERIFY2(output.contains("DockBarManager: Cannot create a DockBarManager with QMainWindow, use DockMainWindow "
                             "instead."),
             output.constData());
}

void tst_DockBars::canDockWithin19Pixels()
{
    QWidget widget;
    DockBarManager manager(&widget);
    DockToolBar *bar = barWithActions(QStringLiteral("Bar"), 3);
    QVERIFY(manager.insertDockBar(bar, Zarvel::DockBarRight));
    widget.resize(500, 400);
    manager.updateLayoutGeometry(widget.rect());
    DockBarManagerPrivate *d = DockBarManagerPrivate::get(&manager);
    DockBarSite *right = d->areaBars(Zarvel::DockBarRight);
    const QRect g = right->geometry();
    QVERIFY(g.width() > 0);
    const int y = g.center().y();
    // The reach ends between 19 and 20 pixels beyond the site's last pixel: with right() at 499, x
    // 518 still docks and 519 doesn't. It extends inwards from the left edge too.
    QCOMPARE(d->canDock(widget.mapToGlobal(QPoint(g.right() + 19, y)), nullptr), right);
    QVERIFY(d->canDock(widget.mapToGlobal(QPoint(g.right() + 20, y)), nullptr) == nullptr);
    QCOMPARE(d->canDock(widget.mapToGlobal(QPoint(g.left() - 19, y)), nullptr), right);
    // An empty edge keeps a line of its own: near the top edge docks there.
    DockBarSite *top = d->areaBars(Zarvel::DockBarTop);
    QCOMPARE(top->geometry(), QRect(0, 0, 500, 0));
    // A site of height 0 at the top has its bottom() at -1. The same reach of 19 therefore ends at
    // y 18, and 19 is already too far.
    QCOMPARE(d->canDock(widget.mapToGlobal(QPoint(200, 18)), nullptr), top);
    QVERIFY(d->canDock(widget.mapToGlobal(QPoint(200, 19)), nullptr) != top);
    QVERIFY(d->canDock(widget.mapToGlobal(QPoint(200, 150)), nullptr) == nullptr);
    delete bar;
}

void tst_DockBars::menuTogglesBars()
{
    DockMainWindow window;
    DockToolBar *one = window.addToolBar(QStringLiteral("One"), Zarvel::DockBarTop);
    one->addAction(QStringLiteral("x"));
    DockToolBar *two = window.addToolBar(QStringLiteral("Two"), Zarvel::DockBarTop);
    two->addAction(QStringLiteral("y"));
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DockBarSite *top = DockBarManagerPrivate::get(window.dockBarManager())->areaBars(Zarvel::DockBarTop);
    QTRY_VERIFY(top->height() > 0);
    // The two bars stand in rows of equal height, so with one of them hidden or deleted the site
    // has to shrink to exactly half of this.
    const int twoRows = top->height();

    // A right-click on the site pops up one checked entry per bar.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(400, 5), top->mapToGlobal(QPoint(400, 5)));
    QApplication::sendEvent(top, &click);
    // Sending the event returns with the menu still open, so the test can find it as the active
    // popup and trigger its entries. The guarded pointer later shows that the menu is gone.
    QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Two"));
    QVERIFY(menu->actions().at(1)->isChecked());
    menu->actions().at(1)->trigger();
    QVERIFY(two->isHidden());
    QTRY_COMPARE(top->height(), twoRows / 2);
    menu->close();
    QTRY_VERIFY(menu == nullptr); // deleted on close

    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(400, 5), top->mapToGlobal(QPoint(400, 5)));
    QApplication::sendEvent(top, &again);
    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QVERIFY(!menu->actions().at(1)->isChecked());
    // The bar goes away while its menu is open: its entry does nothing.
    delete one;
    // The entry outlives its bar, so triggering it must not reach the deleted One. The entry of
    // Two, triggered next, still has to work and brings that bar back.
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    QVERIFY(!two->isHidden());
    QTRY_COMPARE(top->height(), twoRows / 2);
    menu->close();
}

void tst_DockBars::dragBetweenSitesAndFloat()
{
    DockMainWindow window;
    window.setWindowTitle(QStringLiteral("Window"));
    DockToolBar *bar = barWithActions(QStringLiteral("Standard"), 4);
    QVERIFY(window.insertDockBar(bar, Zarvel::DockBarTop));
    window.resize(600, 400);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DockBarManagerPrivate *md = DockBarManagerPrivate::get(window.dockBarManager());
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    QTRY_VERIFY(bar->isVisible() && bar->width() > 0);
    // Taken while the bar lies in the top site. The first loop uses it for its press position;
    // later presses ask for the handle again, because by then the bar has changed its orientation.
    const QRect handle = d->toolBarHandleRect();
    QVERIFY(handle.isValid());

    struct Step
    {
        Zarvel::DockBarArea area;
        bool windowShown;
    };
    QList<Step> seen;
    QPointer<DockBarWindow> floatingWindow;
    // The installed function stands in for the modal drag loop: the press on the handle calls it,
    // and it plays the mouse moves through dragMoveTo(). When it returns, the button counts as
    // released.
    DockBarDragLoop::setLoop([&](DockToolBar *dragged) {
        QCOMPARE(dragged, bar);
        const QPoint press = handle.center();
        // Within the start distance nothing moves.
        const int start = QApplication::startDragDistance();
        // A move of exactly the start distance isn't a drag yet; one pixel more, below, is.
        // dragMoveTo() reports which by its result.
        QVERIFY(!d->dragMoveTo(press + QPoint(start, 0), bar->mapToGlobal(press + QPoint(start, 0))));
        QVERIFY(!d->isDragging());
        // To the left edge of the window.
        const QPoint left = window.mapToGlobal(QPoint(5, 200));
        QVERIFY(d->dragMoveTo(press + QPoint(start + 1, 0), left));
        QVERIFY(d->isDragging());
        seen.append({bar->dockBarArea(), false});
        QCOMPARE(bar->orientation(), Qt::Vertical);
        // Far from every site: the bar floats in its own window.
        const QPoint away = window.mapToGlobal(QPoint(300, 200));
        // Once the drag is on, the global position decides where the bar goes, so the local one is
        // left at the origin.
        QVERIFY(d->dragMoveTo(QPoint(), away));
        floatingWindow = d->dockBarWindow();
        seen.append({bar->dockBarArea(), floatingWindow != nullptr && floatingWindow->isVisible()});
        QVERIFY(floatingWindow != nullptr);
        QCOMPARE(floatingWindow->toolBar(), bar);
        QCOMPARE(floatingWindow->titleBar()->caption(), QStringLiteral("Standard"));
        QCOMPARE(bar->orientation(), Qt::Vertical); // kept from the last site
        // Back to the right edge: docked again; the empty window waits for
        // the release.
        QVERIFY(d->dragMoveTo(QPoint(), window.mapToGlobal(QPoint(595, 200))));
        seen.append({bar->dockBarArea(), false});
        // The window has lost its bar but still exists, because deleting it in the middle of a
        // drag would take away a window the drag may still be using. It goes away after the press
        // has returned.
        QVERIFY(floatingWindow != nullptr && floatingWindow->toolBar() == nullptr);
    });
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QVERIFY(!d->isDragging());
    // A failed check inside the loop function ends just that function. Three recorded steps prove
    // that it got through the dock, float and dock sequence.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0).area, Zarvel::DockBarLeft);
    QCOMPARE(seen.at(1).area, Zarvel::DockBarFloat);
    QVERIFY(seen.at(1).windowShown);
    QCOMPARE(seen.at(2).area, Zarvel::DockBarRight);
    QCOMPARE(DockBarSitePrivate::get(md->areaBars(Zarvel::DockBarRight))->m_rowList,
             QList<DockBarBase *>({nullptr, bar, nullptr}));
    QCOMPARE(md->areaBars(Zarvel::DockBarTop)->dockedCount(), 0);
    QTRY_VERIFY(floatingWindow == nullptr);
    // The bar's new row is there at once, while the sites get their sizes from a later layout
    // pass, hence the wait.
    QTRY_VERIFY(md->areaBars(Zarvel::DockBarRight)->width() > 0);
    QCOMPARE(md->areaBars(Zarvel::DockBarTop)->height(), 0);

    // Floating from the window: a drag out that ends away from the sites.
    DockBarDragLoop::setLoop([&](DockToolBar *) {
        QVERIFY(d->dragMoveTo(QPoint(), window.mapToGlobal(QPoint(300, 250))));
    });
    QTest::mousePress(bar, Qt::LeftButton, {}, d->toolBarHandleRect().center());
    QCOMPARE(bar->dockBarArea(), Zarvel::DockBarFloat);
    QVERIFY(d->dockBarWindow() != nullptr);
    QVERIFY(d->dockBarWindow()->isVisible());
    // The title bar's close hides the window; the bar stays floating.
    Q_EMIT d->dockBarWindow()->titleBar()->closeClicked();
    // Closing changes neither the area nor the link between bar and window, so the same window can
    // be shown again, as happens below.
    QVERIFY(!d->dockBarWindow()->isVisible());
    QCOMPARE(bar->dockBarArea(), Zarvel::DockBarFloat);

    // A press on the floating window drags at once, here back to the top.
    QPointer<DockBarWindow> shown = d->dockBarWindow();
    shown->show();
    bool draggingAtOnce = false;
    DockBarDragLoop::setLoop([&](DockToolBar *) {
        // Read inside the loop, since the drag is over by the time the press returns. A press on
        // the floating window needs no start distance, unlike one on the handle of a docked bar.
        draggingAtOnce = d->isDragging();
        QVERIFY(d->dragMoveTo(QPoint(), window.mapToGlobal(QPoint(300, 2))));
    });
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(draggingAtOnce);
    QCOMPARE(bar->dockBarArea(), Zarvel::DockBarTop);
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QTRY_VERIFY(shown == nullptr);
}

void tst_DockBars::deletedWhileShown()
{
    DockMainWindow window;
    QPointer<DockToolBar> one = barWithActions(QStringLiteral("One"), 5);
    QPointer<DockToolBar> two = barWithActions(QStringLiteral("Two"), 5);
    window.insertDockBar(one, Zarvel::DockBarTop);
    window.insertDockBar(one, two);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DockBarSite *top = DockBarManagerPrivate::get(window.dockBarManager())->areaBars(Zarvel::DockBarTop);
    QTRY_VERIFY(top->height() > 0);
    // An action deleted while shown takes its button away.
    QAction *gone = one->actions().at(2);
    QWidget *button = one->widgetForAction(gone);
    QPointer<QWidget> guard(button);
    delete gone;
    // The bar forgets the action at once, but the button itself may be deleted later, so the check
    // on the guarded pointer waits.
    QVERIFY(one->widgetForAction(gone) == nullptr);
    QTRY_VERIFY(guard == nullptr);
    delete one;
    // No events are processed between the deletion and this check: the manager and the site have
    // to drop the bar while it is being destroyed.
    QCOMPARE(window.dockBars(), QList<DockBarBase *>({two.data()}));
    QCOMPARE(top->rowList(), QList<DockBarBase *>({nullptr, two.data(), nullptr}));
    // Two keeps the place it asked for, inside the site.
    QTest::qWait(20);
    QVERIFY(top->rect().contains(two->geometry()));
    // A floating bar deleted with its window on screen.
    two->setDockBarArea(Zarvel::DockBarFloat);
    DockToolBarPrivate *d = DockToolBarPrivate::get(two);
    // The window is fetched and given the bar by hand, so that the bar can be deleted with its
    // window on screen without playing a drag first.
    d->getDockBarWindow()->setDockBar(two);
    d->dockBarWindow()->show();
    QPointer<DockBarWindow> floating = d->dockBarWindow();
    delete two;
    // The bar takes its window with it immediately, without waiting for the event loop.
    QVERIFY(floating == nullptr);
    QVERIFY(window.dockBars().isEmpty());
    // The manager goes before the window and its bars.
    DockToolBar *three = window.addToolBar(QStringLiteral("Three"), Zarvel::DockBarBottom);
    delete window.dockBarManager();
    // The bars outlive the manager. Three must then refuse a new area, and the window must be able
    // to resize without reaching for the deleted manager.
    QVERIFY(window.dockBarManager() == nullptr);
    QVERIFY(!three->setDockBarArea(Zarvel::DockBarTop));
    window.resize(400, 300);
    QTest::qWait(20);
    delete three;
}

void tst_DockBars::deletedDuringDrag()
{
    DockMainWindow window;
    QPointer<DockToolBar> bar = barWithActions(QStringLiteral("Bar"), 3);
    window.insertDockBar(bar, Zarvel::DockBarTop);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(bar->width() > 0);
    // The private object dies with its bar, so it may be used in the loop up to the deletion and
    // not after it.
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    // Floated out, then deleted by the host while the drag goes on.
    DockBarDragLoop::setLoop([&](DockToolBar *dragged) {
        QVERIFY(d->dragMoveTo(QPoint(), window.mapToGlobal(QPoint(250, 200))));
        QVERIFY(d->dockBarWindow() != nullptr);
        delete dragged;
    });
    // The press has to return normally although the bar that received it was deleted in the loop.
    // After the loop ends, the handler must not touch the bar again.
    QTest::mousePress(bar, Qt::LeftButton, {}, d->toolBarHandleRect().center());
    QVERIFY(bar == nullptr);
    QVERIFY(window.dockBars().isEmpty());

    // The floating window deleted under the drag takes its bar along.
    QPointer<DockToolBar> other = barWithActions(QStringLiteral("Other"), 3);
    window.insertDockBar(other, Zarvel::DockBarTop);
    QTRY_VERIFY(other->width() > 0);
    DockToolBarPrivate *od = DockToolBarPrivate::get(other);
    DockBarDragLoop::setLoop([&](DockToolBar *) {
        QVERIFY(od->dragMoveTo(QPoint(), window.mapToGlobal(QPoint(250, 200))));
        // Here the deletion comes from the other side: the bar is inside the floating window and
        // is destroyed along with it.
        delete od->dockBarWindow();
    });
    QTest::mousePress(other, Qt::LeftButton, {}, od->toolBarHandleRect().center());
    QVERIFY(other == nullptr);
    QVERIFY(window.dockBars().isEmpty());
    // Leaves time for posted events and timers from the drag to run, so one that still refers to a
    // deleted bar shows up in this test.
    QTest::qWait(20);
}

void tst_DockBars::deletedInsideOwnHandler()
{
    DockMainWindow window;
    QPointer<DockToolBar> bar = barWithActions(QStringLiteral("Bar"), 4);
    window.insertDockBar(bar, Zarvel::DockBarTop);
    window.resize(500, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(bar->width() > 0);
    // An action deleting itself when clicked.
    QPointer<QAction> self = bar->actions().at(1);
    // The action is destroyed while its own signal is being delivered, and its button is still
    // handling the click. Neither may use the action afterwards.
    connect(self, &QAction::triggered, self, [&] { delete self.data(); });
    QWidget *button = bar->widgetForAction(self);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(self == nullptr);
    QCOMPARE(bar->actions().size(), 3);
    QTest::qWait(20);
    // A bar deleted by one of its own actions (later, as a handler must).
    QAction *close = bar->actions().at(0);
    // deleteLater() puts the deletion off until control is back in the event loop, because the
    // clicked button is a child of the bar and is still handling its mouse release.
    connect(close, &QAction::triggered, bar, [&] { bar->deleteLater(); });
    QWidget *closeButton = bar->widgetForAction(close);
    QTest::mouseClick(closeButton, Qt::LeftButton, {}, closeButton->rect().center());
    QTRY_VERIFY(bar == nullptr);
    QVERIFY(window.dockBars().isEmpty());
    // A bar that hides itself inside the menu entry that shows it.
    DockToolBar *hiding = window.addToolBar(QStringLiteral("Hiding"), Zarvel::DockBarTop);
    QMenu *menu = DockBarManagerPrivate::get(window.dockBarManager())->createToolBarsContextMenu();
    // The handler deletes the bar outright while its menu entry is being triggered. Whatever the
    // menu does for that entry has to cope with the bar being gone.
    connect(menu->actions().at(0), &QAction::triggered, hiding, [&] { delete hiding; });
    menu->actions().at(0)->trigger();
    QVERIFY(window.dockBars().isEmpty());
    // A menu made by calling createToolBarsContextMenu() directly belongs to the caller, while the
    // one opened by a right-click deletes itself when closed.
    delete menu;
}

void tst_DockBars::windowGoesFirst()
{
    // The window and everything in it deleted with bars docked, floating and
    // mid-drag.
    auto *window = new DockMainWindow;
    DockToolBar *docked = window->addToolBar(QStringLiteral("Docked"), Zarvel::DockBarLeft);
    docked->addAction(QStringLiteral("x"));
    QPointer<DockToolBar> floating = window->addToolBar(QStringLiteral("Floating"), Zarvel::DockBarTop);
    floating->addAction(QStringLiteral("y"));
    window->resize(400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DockToolBarPrivate *d = DockToolBarPrivate::get(floating);
    // The bar is dragged out first, so at the moment of the deletion it sits in a floating window
    // and no longer in the site it came from. Docked stays in the left site.
    DockBarDragLoop::setLoop([&](DockToolBar *) {
        QVERIFY(d->dragMoveTo(QPoint(), window->mapToGlobal(QPoint(200, 150))));
        delete window;
    });
    // The press is delivered to a bar that doesn't survive it, and the drag returns to a window
    // and manager that are gone too.
    QTest::mousePress(floating, Qt::LeftButton, {}, d->toolBarHandleRect().center());
    // The floating bar went with its window, as the docked one with its site.
    QVERIFY(floating == nullptr);
}

// Supplies a main function with a QApplication, which widgets need. It also reads function names
// from the command line, which refusesMainWindow() uses to run itself alone in the child.
QTEST_MAIN(tst_DockBars)
#include "tst_dockbars.moc"
