// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribboncontrols.h>
#include <ribbongroup.h>
#include <ribbongroup_p.h>
#include <ribbongroupscrollbutton_p.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

// A control whose width shrinks with the group size, the way buttons drop
// their labels and large icons.
class LevelControl : public RibbonControl
{
public:
    // Takes the height of one ribbon row in pixels. It is kept as given, so a later change of the
    // bar's metrics does not reach the control.
    explicit LevelControl(int row)
        : m_row(row)
    { }
    QSize sizeHint() const override
    {
        // The widths differ at each level so that every change of level alters the length of the
        // row. Levels without a case of their own, such as the simplified ones, get 40 pixels by
        // one row.
        switch (currentSize()) {
        case Definition::GroupLarge: return QSize(60, 3 * m_row);
        case Definition::GroupMedium: return QSize(50, m_row);
        case Definition::GroupSmall: return QSize(20, m_row);
        default: return QSize(40, m_row);
        }
    }
    int m_row;
};

// A bar with one page of equal groups, laid out without being shown. The bar owns the page and the
// groups, so the plain pointers hold as long as the fixture does.
struct PageFixture
{
    RibbonBar bar;
    RibbonPage *page = nullptr;
    QList<RibbonGroup *> groups;

    explicit PageFixture(int groupCount, int controlsPerGroup)
    {
        bar.resize(1200, 200);
        page = bar.addPage(QStringLiteral("Home"));
        // Must come before the loop, where each control copies the bar's row height.
        RibbonBarPrivate::get(&bar)->updateMetrics();
        for (int g = 0; g < groupCount; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("G%1").arg(g));
            for (int c = 0; c < controlsPerGroup; ++c)
                group->addControl(new LevelControl(bar.rowItemHeight()));
            groups.append(group);
        }
    }
    RibbonPagePrivate *d() const { return RibbonPagePrivate::get(page); }
    // Sets the width directly and lays out at once, so the levels can be read right after the call
    // without running the event loop.
    void layoutAt(int width)
    {
        page->setGeometry(0, 0, width, 150);
        d()->updateLayout(true);
    }
    GroupSize level(int index) const { return RibbonGroupPrivate::get(groups.at(index))->reductionSize(); }
    int available() const
    {
        const QMargins margins = RibbonBarPrivate::get(&bar)->pageContentMargins();
        return page->width() - margins.left() - margins.right();
    }
    // The narrowest the row can get: every group at its smallest level.
    bool allAtSmallest(GroupSize smallest) const
    {
        // True for a page without groups. The level is the caller's choice: shrinkSweep() also
        // passes GroupLarge to ask whether every group is back at full size.
        for (int i = 0; i < groups.size(); ++i) {
            if (level(i) != smallest)
                return false;
        }
        return true;
    }
};

class tst_RibbonPageLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fittingGroupsStayLarge();
    void shrinkSweep_data();
    void shrinkSweep();
    void simplifiedLevels();
    void scrolling();
};

void tst_RibbonPageLayout::fittingGroupsStayLarge()
{
    PageFixture f(3, 3);
    f.layoutAt(2000);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.level(i), Definition::GroupLarge);
    QCOMPARE(f.d()->m_scrollOffset, 0);
    // A page may have no scroll button at all or a hidden one; both count as not shown.
    QVERIFY(!f.d()->m_leftScrollButton || f.d()->m_leftScrollButton->isHidden());
    QVERIFY(!f.d()->m_rightScrollButton || f.d()->m_rightScrollButton->isHidden());
    // Groups abut from the left margin on.
    const int left = RibbonBarPrivate::get(&f.bar)->pageContentMargins().left();
    QCOMPARE(f.groups.at(0)->x(), left);
    QCOMPARE(f.groups.at(1)->x(), left + f.groups.at(0)->width());
}

void tst_RibbonPageLayout::shrinkSweep_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // The index of the group expected to reach GroupMedium first. With four groups, right to left
    // starts at 3 and left to right at 0.
    QTest::addColumn<int>("firstToGiveWay");
    QTest::newRow("default, last group first") << Qt::RightToLeft << 3;
    QTest::newRow("left to right, first group first") << Qt::LeftToRight << 0;
}

void tst_RibbonPageLayout::shrinkSweep()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, firstToGiveWay);

    PageFixture f(4, 3);
    f.bar.setExpandDirection(direction);
    f.layoutAt(2000);
    int first = -1;
    // The levels of all four groups for each width on the way down, to be compared on the way up.
    QMap<int, QList<GroupSize>> shrunk;
    auto levels = [&f] {
        QList<GroupSize> result;
        for (int i = 0; i < 4; ++i)
            result << f.level(i);
        return result;
    };
    for (int width = 2000; width >= 40; width -= 10) {
        f.layoutAt(width);
        shrunk.insert(width, levels());
        for (int i = 0; i < 4; ++i) {
            // Levels compare as numbers, and outside simplified mode none may lie beyond
            // GroupPopup.
            QVERIFY2(f.level(i) <= Definition::GroupPopup, qPrintable(QString::number(width)));
            // Only the first hit is kept. If two groups reached GroupMedium within the same
            // 10-pixel step, the lower index would win.
            if (first < 0 && f.level(i) == Definition::GroupMedium)
                first = i;
        }
        // The row fits whenever a smaller arrangement exists.
        if (!f.allAtSmallest(Definition::GroupPopup))
            QVERIFY2(f.d()->groupsLength() <= f.available(), qPrintable(QString::number(width)));
    }
    QCOMPARE(first, firstToGiveWay);
    QVERIFY(f.allAtSmallest(Definition::GroupPopup));
    QVERIFY(f.groups.at(0)->isReduced());

    // Growing back: every step fits, each width shows what it showed on the
    // way down, and a wide page restores every group.
    for (int width = 40; width <= 2000; width += 10) {
        f.layoutAt(width);
        // The arrangement must depend on the width alone, not on the one before it. Both sweeps
        // use the same multiples of 10, so every lookup finds an entry; a missing one would give
        // an empty list and fail.
        QCOMPARE(levels(), shrunk.value(width));
        if (!f.allAtSmallest(Definition::GroupPopup))
            QVERIFY2(f.d()->groupsLength() <= f.available(), qPrintable(QString::number(width)));
    }
    QVERIFY(f.allAtSmallest(Definition::GroupLarge));
}

void tst_RibbonPageLayout::simplifiedLevels()
{
    PageFixture f(3, 3);
    f.bar.setSimplifiedMode(true);
    // The mode changes the measures the layout works with, so they are brought up to date before
    // the first layout.
    RibbonBarPrivate::get(&f.bar)->updateMetrics();
    for (int width = 1200; width >= 40; width -= 20) {
        f.layoutAt(width);
        for (int i = 0; i < 3; ++i) {
            const GroupSize level = f.level(i);
            // Simplified mode knows two levels here: on the page, or partly or wholly in the
            // overflow menu. The classic levels must not appear at any width.
            QVERIFY2(level == Definition::GroupSimplified || level == Definition::GroupSimplifiedOverflow,
                     qPrintable(QString::number(width)));
        }
    }
    // At the narrowest, the controls have moved to the overflow menu.
    QVERIFY(!f.d()->isOverflowMenuIsEmpty());
    QCOMPARE(f.groups.at(2)->controlByIndex(2)->currentSize(), Definition::GroupSimplifiedOverflow);
    // One jump back to the full width, without the steps between, must empty the menu again.
    f.layoutAt(1200);
    QVERIFY(f.d()->isOverflowMenuIsEmpty());
}

// 1000 pixels of groups on a 400-pixel page: pieces of 400, 400 and 200.
void tst_RibbonPageLayout::scrolling()
{
    // The interval is otherwise a platform setting, so it is pinned for the whole application.
    QApplication::setDoubleClickInterval(400);
    PageFixture f(4, 0);
    // The groups have no controls, so their minimum width decides: four times 250 makes the 1000
    // pixels.
    for (RibbonGroup *group : std::as_const(f.groups))
        group->setMinimumWidth(250);
    f.layoutAt(400);
    RibbonPagePrivate *d = f.d();
    QCOMPARE(d->groupsLength(), 1000);
    QCOMPARE(d->m_scrollOffset, 0);
    QVERIFY(d->m_rightScrollButton && !d->m_rightScrollButton->isHidden());
    QVERIFY(!d->m_leftScrollButton || d->m_leftScrollButton->isHidden());

    // One press of a scroll button: its direction, the offset where the movement ends and the
    // buttons shown afterwards.
    struct Step
    {
        bool right;
        int offset;
        bool leftShown;
        bool rightShown;
    };
    // A press moves by one page width of 400 but stops at the ends. The largest offset is 1000 -
    // 400 = 600, so the second press gains only 200. Going back, 600 - 400 = 200, and the last
    // press stops at 0.
    const Step steps[] = {
        { true, 400, true, true },
        { true, 600, true, false },
        { false, 200, true, true },
        { false, 0, false, true },
    };
    for (const Step &step : steps) {
        // Read before the press, because the press already makes the first move.
        const int from = d->m_scrollOffset;
        if (step.right)
            d->pressRightScrollButton();
        else
            d->pressLeftScrollButton();
        QVERIFY(d->m_scrollTimer.isActive());
        // The first tick ran at once; each tick moves by an eighth of the way.
        const int stepSize = (step.offset - from) / 8;
        // The steps are 50, 25, -50 and -25. All four distances divide by 8 without a remainder,
        // so whole numbers compare exactly.
        QCOMPARE(d->m_scrollOffset, from + stepSize);
        int ticks = 1;
        // No event loop runs here, so the timer cannot fire by itself. The ticks are made by hand,
        // and the count starts at 1 for the one the press made.
        while (d->m_scrollTimer.isActive()) {
            d->scrollGroupAnimate();
            ++ticks;
            // Ends the loop with a failure should the timer never stop.
            QVERIFY(ticks < 20);
        }
        QCOMPARE(d->m_scrollOffset, step.offset);
        QCOMPARE(ticks, 8);
        QCOMPARE(d->m_leftScrollButton && !d->m_leftScrollButton->isHidden(), step.leftShown);
        QCOMPARE(d->m_rightScrollButton && !d->m_rightScrollButton->isHidden(), step.rightShown);
        // The groups follow the offset.
        const int left = RibbonBarPrivate::get(&f.bar)->pageContentMargins().left();
        // Scrolling moves the groups themselves to the left: at offset 600 the first one starts
        // 600 pixels before the margin.
        QCOMPARE(f.groups.at(0)->x(), left - step.offset);
    }
    // 400 pixels move in steps of 50 every 40 ms.
    d->pressRightScrollButton();
    // The last step of the table ended at offset 0, so this press again has 400 pixels to go: 400
    // / 8 = 50.
    QCOMPARE(d->m_scrollStep, 50.0);
    QCOMPARE(d->m_scrollTimer.isActive(), true);
    // Stops the movement after its first tick, with most of the way still ahead.
    d->forcedStopScrollTimer();
    QVERIFY(!d->m_scrollTimer.isActive());
}

QTEST_MAIN(tst_RibbonPageLayout)
#include "tst_ribbonpagelayout.moc"
