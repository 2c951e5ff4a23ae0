// SPDX-License-Identifier: MIT
#include <docksplitlength_p.h>

#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>

using ZvlDockPrivate::SplitLength;
using ZvlDockPrivate::shareSplitLengths;

namespace
{
constexpr int Unbounded = 16777215;

QList<SplitLength> items(const QList<int> &wanted, const QList<int> &minimum = {}, const QList<int> &maximum = {})
{
    QList<SplitLength> result;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        SplitLength item;
        item.wanted = wanted.at(i);
        item.minimum = i < minimum.size() ? minimum.at(i) : 0;
        item.maximum = i < maximum.size() ? maximum.at(i) : Unbounded;
        result.append(item);
    }
    return result;
}

QList<int> assigned(const QList<SplitLength> &lengths)
{
    QList<int> result;
    for (const SplitLength &item : lengths)
        result.append(item.assigned);
    return result;
}
} // namespace

class tst_DockSplitLength : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void fillTakesTheRest();
    void randomFeasibleSumsAreExact();
};

void tst_DockSplitLength::table_data()
{
    QTest::addColumn<QList<int>>("wanted");
    QTest::addColumn<QList<int>>("minimum");
    QTest::addColumn<QList<int>>("maximum");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("expected");

    const QList<int> none;
    // 403 and 803 pixels less one 3-pixel splitter.
    QTest::newRow("hints fit exactly") << QList<int>{100, 300} << none << none << 400 << QList<int>{100, 300};
    QTest::newRow("hints scaled up") << QList<int>{100, 300} << none << none << 800 << QList<int>{200, 600};
    QTest::newRow("hints scaled down") << QList<int>{100, 300} << none << none << 200 << QList<int>{50, 150};
    // The share below the minimum is raised to it; the others share what
    // remains in proportion, in the next pass.
    QTest::newRow("minimum wins") << QList<int>{100, 100, 200} << QList<int>{150, 0, 0} << none << 400
                                  << QList<int>{150, 83, 167};
    QTest::newRow("maximum caps") << QList<int>{100, 300} << none << QList<int>{Unbounded, 200} << 800
                                  << QList<int>{600, 200};
    QTest::newRow("maximum then minimum cascade")
        << QList<int>{100, 100, 100} << QList<int>{0, 0, 90} << QList<int>{50, Unbounded, Unbounded} << 300
        << QList<int>{50, 125, 125};
    // Rounding: the shares telescope, so the ones add up to the span.
    QTest::newRow("thirds round to the span") << QList<int>{1, 1, 1} << none << none << 100 << QList<int>{33, 34, 33};
    QTest::newRow("sevenths") << QList<int>{1, 1, 1, 1, 1, 1, 1} << none << none << 100
                              << QList<int>{14, 15, 14, 14, 14, 15, 14};
    // Hints outside the limits count as the limit.
    QTest::newRow("hint clamped to maximum") << QList<int>{1000, 100} << none << QList<int>{100, Unbounded} << 200
                                             << QList<int>{100, 100};
    QTest::newRow("hint clamped to minimum") << QList<int>{0, 100} << QList<int>{100, 0} << none << 400
                                             << QList<int>{200, 200};
    // Nothing wanted: a child's minimum is what it wants at least, and a
    // child that wants nothing gets nothing.
    QTest::newRow("no wanted length") << QList<int>{0, 0} << QList<int>{10, 20} << none << 300 << QList<int>{100, 200};
    QTest::newRow("nothing wanted at all") << QList<int>{0, 0} << none << none << 300 << QList<int>{0, 0};
    QTest::newRow("span below the minimums") << QList<int>{100, 100} << QList<int>{80, 80} << none << 100
                                             << QList<int>{80, 80};
    QTest::newRow("negative span") << QList<int>{100, 100} << QList<int>{5, 0} << none << -6 << QList<int>{5, 0};
    QTest::newRow("span beyond the maximums") << QList<int>{100, 100} << none << QList<int>{150, 150} << 1000
                                              << QList<int>{150, 150};
    // Crossed limits: the minimum wins.
    QTest::newRow("crossed limits") << QList<int>{100, 100} << QList<int>{120, 0} << QList<int>{30, Unbounded} << 400
                                    << QList<int>{120, 280};
    // One child under its minimum and one over its maximum in the same pass:
    // fixing both at once would hand out 105 of 100 pixels.
    QTest::newRow("opposite limits in one pass")
        << QList<int>{10, 90} << QList<int>{60, 0} << QList<int>{Unbounded, 45} << 100 << QList<int>{60, 40};
    // Here the capped child weighs more: only it is fixed, and the child
    // that looked short of its minimum gets more than that in the next pass.
    QTest::newRow("opposite limits, maximum heavier")
        << QList<int>{10, 90, 100} << QList<int>{40, 0, 0} << QList<int>{Unbounded, 30, Unbounded} << 200
        << QList<int>{49, 30, 121};
}

void tst_DockSplitLength::table()
{
    QFETCH(QList<int>, wanted);
    QFETCH(QList<int>, minimum);
    QFETCH(QList<int>, maximum);
    QFETCH(int, available);
    QFETCH(QList<int>, expected);

    QList<SplitLength> lengths = items(wanted, minimum, maximum);
    QCOMPARE(shareSplitLengths(lengths, available, -1), 0);
    QCOMPARE(assigned(lengths), expected);
}

void tst_DockSplitLength::fillTakesTheRest()
{
    // The child that holds the central panel takes what the others leave.
    QList<SplitLength> lengths = items({100, 5000, 50});
    QCOMPARE(shareSplitLengths(lengths, 400, 1), 250);
    QCOMPARE(assigned(lengths), (QList<int>{100, 250, 50}));

    // Nothing left: it shrinks to its minimum and the others share the rest.
    lengths = items({300, 0, 200}, {0, 60, 0});
    QCOMPARE(shareSplitLengths(lengths, 400, 1), 0);
    QCOMPARE(assigned(lengths), (QList<int>{204, 60, 136}));

    // Its own maximum still holds; what it wanted is answered for the hint.
    lengths = items({100, 0}, {}, {Unbounded, 120});
    QCOMPARE(shareSplitLengths(lengths, 400, 1), 300);
    QCOMPARE(assigned(lengths), (QList<int>{280, 120}));
}

void tst_DockSplitLength::randomFeasibleSumsAreExact()
{
    QRandomGenerator random(20261214);
    int feasibleRuns = 0;
    for (int run = 0; run < 20000; ++run) {
        const int n = random.bounded(1, 9);
        QList<SplitLength> lengths;
        qint64 minimums = 0;
        qint64 reach = 0; // what the children can take at most
        for (int i = 0; i < n; ++i) {
            SplitLength item;
            item.wanted = random.bounded(5) == 0 ? 0 : random.bounded(1, 600);
            item.minimum = random.bounded(3) == 0 ? 0 : random.bounded(0, 150);
            item.maximum = random.bounded(3) == 0 ? Unbounded : item.minimum + random.bounded(0, 400);
            lengths.append(item);
        }
        const int fill = random.bounded(4) == 0 ? random.bounded(n) : -1;
        for (int i = 0; i < n; ++i) {
            const SplitLength &item = lengths.at(i);
            minimums += item.minimum;
            // A child that wants nothing (not even a minimum) gets nothing;
            // the fill child wants whatever is left.
            const bool wantsSome = i == fill || qMax(item.wanted, item.minimum) > 0;
            reach += wantsSome ? item.maximum : 0;
        }
        const int available = random.bounded(-50, 3000);
        const QList<SplitLength> before = lengths;
        shareSplitLengths(lengths, available, fill);

        qint64 sum = 0;
        for (int i = 0; i < n; ++i) {
            const SplitLength &item = lengths.at(i);
            const int maximum = qMax(before.at(i).minimum, before.at(i).maximum);
            QVERIFY2(item.assigned >= 0, qPrintable(QStringLiteral("run %1: negative length").arg(run)));
            QVERIFY2(item.assigned >= before.at(i).minimum && item.assigned <= maximum,
                     qPrintable(QStringLiteral("run %1: child %2 outside its limits").arg(run).arg(i)));
            sum += item.assigned;
        }
        if (minimums <= available && available <= reach) {
            ++feasibleRuns;
            QVERIFY2(sum == available, qPrintable(QStringLiteral("run %1: %2 of %3").arg(run).arg(sum).arg(available)));
        } else if (available < minimums) {
            QCOMPARE(sum, minimums);
        } else {
            QVERIFY(sum <= qMax<qint64>(available, minimums) || sum == reach);
        }
    }
    // The check above must have had something to check.
    QVERIFY(feasibleRuns > 5000);
}

QTEST_APPLESS_MAIN(tst_DockSplitLength)
#include "tst_docksplitlength.moc"
