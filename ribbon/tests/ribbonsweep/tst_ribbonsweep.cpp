// SPDX-License-Identifier: MIT
// A whole window dragged from narrow to wide and back: at every width the
// arrangement must be the one the width alone decides, with no group more
// reduced at a wider width, nothing overlapping and nothing cut off.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

namespace
{
// The shrinking loop looks up what the growing loop stored, so both must visit the same widths.
// 300 + 85 * 20 = 2000 makes them meet. With a step of 30, growing would end at 1980 while
// shrinking starts at 2000, where nothing is stored.
constexpr int Narrowest = 300;
constexpr int Widest = 2000;
constexpr int Step = 20;

// The level of a group that has given up nothing. It depends on the bar's mode, so it is asked for
// after setSimplifiedMode().
int widestLevel(RibbonBar *bar)
{
    return bar->simplifiedMode() ? Definition::GroupSimplified : Definition::GroupLarge;
}
} // namespace

class tst_RibbonSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void growAndShrink_data();
    void growAndShrink();
};

void tst_RibbonSweep::growAndShrink_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("normal, left to right") << false << Qt::LeftToRight;
    QTest::newRow("normal, right to left") << false << Qt::RightToLeft;
    QTest::newRow("simplified, left to right") << true << Qt::LeftToRight;
    QTest::newRow("simplified, right to left") << true << Qt::RightToLeft;
}

void tst_RibbonSweep::growAndShrink()
{
    QFETCH(bool, simplified);
    QFETCH(Qt::LayoutDirection, direction);
    sample::Window w;
    w.window.setLayoutDirection(direction);
    w.bar->setSimplifiedMode(simplified);
    w.window.resize(Widest, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    for (int p = 0; p < w.bar->pageCount(); ++p) {
        w.bar->setCurrentPageIndex(p);
        RibbonPage *page = w.page(p);
        RibbonPagePrivate *d = RibbonPagePrivate::get(page);
        // The shrinking loop of the page before left the window at 300 px. It is widened again
        // before the groups are measured.
        w.window.resize(Widest, 500);
        QCoreApplication::processEvents();
        // The room the page needs with every group at its widest.
        int widestRow = 0;
        for (RibbonGroup *group : page->groups()) {
            // The sum is the full row only if no group is reduced yet, so a group that does not
            // fit at 2000 px fails here.
            QCOMPARE(int(RibbonGroupPrivate::get(group)->reductionSize()), widestLevel(w.bar));
            widestRow += group->width();
        }

        // The layout description for each width while growing, compared again while shrinking. It
        // is made anew for each page.
        QMap<int, QString> grown;
        QList<sample::Reduction> previous;
        for (int width = Narrowest; width <= Widest; width += Step) {
            w.window.resize(width, 500);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1 at %2 px growing").arg(p).arg(width);
            const QString fault = sample::layoutFault(page);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QLatin1String(": ") + fault));
            QList<sample::Reduction> reductions;
            for (RibbonGroup *group : page->groups())
                reductions << sample::reductionOf(group);
            // At the first width there is no earlier state and the loop does nothing. Afterwards a
            // group fails if its earlier state orders below the present one, which counts as more
            // reduced.
            for (int g = 0; g < previous.size(); ++g) {
                QVERIFY2(
                    !(previous.at(g) < reductions.at(g)),
                    qPrintable(where + QStringLiteral(": %1 gave way on a wider page").arg(page->group(g)->title())));
            }
            previous = reductions;
            // Groups share the page width without its side margins: with 4 px on each side, a 1000
            // px page leaves 992. A full row of 900 px then has to stand unreduced.
            const int available = page->width() - RibbonBarPrivate::get(w.bar)->pageContentMargins().left()
                - RibbonBarPrivate::get(w.bar)->pageContentMargins().right();
            if (widestRow <= available) {
                for (RibbonGroup *group : page->groups()) {
                    QVERIFY2(sample::reductionOf(group).level == widestLevel(w.bar)
                                 && sample::reductionOf(group).overflowed == 0,
                             qPrintable(where + QStringLiteral(": %1 reduced with room for all").arg(group->title())));
                }
            }
            // Whatever is reduced, the row does not reach past the page while
            // some group could still give way.
            if (d->groupsLength() > available) {
                for (RibbonGroup *group : page->groups()) {
                    RibbonGroupPrivate *gd = RibbonGroupPrivate::get(group);
                    QVERIFY2(
                        !gd->canReduce(),
                        qPrintable(where + QStringLiteral(": row too wide while %1 can give way").arg(group->title())));
                }
            }
            grown.insert(width, sample::describe(page));
        }
        // The same widths in reverse. A layout that depended on the one before it, and not on the
        // width alone, would differ from the stored description here.
        for (int width = Widest; width >= Narrowest; width -= Step) {
            w.window.resize(width, 500);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1 at %2 px shrinking").arg(p).arg(width);
            const QString fault = sample::layoutFault(page);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QLatin1String(": ") + fault));
            QCOMPARE(sample::describe(page), grown.value(width));
        }
    }
}

QTEST_MAIN(tst_RibbonSweep)
#include "tst_ribbonsweep.moc"
