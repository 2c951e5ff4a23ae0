// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartdata.h>

#include "chart_p.h"
#include "testseries.h"

#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Switches the C library and Qt to German number forms (comma decimals)
// for the life of the object. glibc reads the locale from LOCPATH; when the
// system has no German locale, one is built there from the locale sources.
class GermanLocale
{
public:
    GermanLocale()
    {
        // setlocale() returns a pointer to storage that a later call may overwrite, so the name is
        // copied into a QByteArray before the locale changes.
        m_oldC = std::setlocale(LC_ALL, nullptr);
        m_oldQt = QLocale();
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            // localedef writes the compiled locale into the temporary directory. If the directory
            // or the command fails, the C library keeps its old locale and active() tells the
            // caller.
            if (m_dir.isValid()
                && QProcess::execute(QStringLiteral("localedef"),
                                     {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                      QStringLiteral("UTF-8"), m_dir.filePath(QStringLiteral("de_DE.UTF-8"))})
                    == 0) {
                // Has to come before the second setlocale() call, which searches this path for the
                // new locale.
                qputenv("LOCPATH", QFile::encodeName(m_dir.path()));
                std::setlocale(LC_ALL, "de_DE.UTF-8");
            }
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // The body runs before the members are destroyed, so the C library is back on its old locale
    // before m_dir removes the built one.
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, m_oldC.constData());
        QLocale::setDefault(m_oldQt);
    }
    // The C library really reads "1.5" the German way.
    static bool active() { return std::strtod("1.5", nullptr) == 1.0; }

private:
    QByteArray m_oldC;
    QLocale m_oldQt;
    // Holds the built locale for as long as the object lives; QTemporaryDir deletes the directory
    // when it is destroyed.
    QTemporaryDir m_dir;
};
} // namespace

class tst_ChartData : public QObject
{
    Q_OBJECT
private slots:
    void points();
    void copiesOwnTheirTexts();
    void valueCounts();
    void numbers_data();
    void numbers();
    void addLists();
    void removeAndInsert();
    void pointersOutliveGrowth();
    void storageFollowsChanges_data();
    void storageFollowsChanges();
    void paletteIndices();
    void changesAskTheChart();
};

void tst_ChartData::points()
{
    const ChartDataPoint plain(2.5, 7);
    QCOMPARE(plain.axisLabelX(), QStringLiteral("2.5"));
    QCOMPARE(plain.numValue(), 1);
    // A point made outside a table has no number of its own, and -1 stands for that.
    QCOMPARE(plain.index(), -1);
    QVERIFY(!plain.special());
    QVERIFY(!plain.color().isValid());
    QVERIFY(!plain.series());

    const ChartDataPoint coloured(1, 2, QStringLiteral("l"), Qt::red);
    QCOMPARE(coloured.color(), QColor(Qt::red));
    QCOMPARE(coloured.label(), QStringLiteral("l"));

    const ChartDataPoint four(QStringLiteral("12.75"), 1, 2, 3, 4);
    // The text argument is read as a number, and text that doesn't start with one counts as 0, as
    // the "abc" point shows.
    QCOMPARE(four.valueX(), 12.75);
    QCOMPARE(four.numValue(), 4);
    QCOMPARE(ChartDataPoint(QStringLiteral("abc"), 1, 2, 3, 4).valueX(), 0.0);
    // Numbers become text with six significant digits, so 123456789 turns into the exponent form.
    QCOMPARE(ChartDataPoint(123456789.0, 1).axisLabelX(), QStringLiteral("1.23457e+08"));
    QCOMPARE(ChartDataPoint().axisLabelY(), QString());
}

// A copy holds texts and colour of its own: changing one side leaves the
// other as it was, and assigning a plain point takes them away.
void tst_ChartData::copiesOwnTheirTexts()
{
    ChartDataPoint source(1, 2, QStringLiteral("label"), Qt::red);
    source.setTooltip(QStringLiteral("tip"));
    source.setLegendText(QStringLiteral("legend"));
    ChartDataPoint copy(source);
    // Both changes are made to the copy and then checked on the source; texts shared between the
    // two would show up there.
    copy.setLabel(QStringLiteral("other"));
    copy.setColor(Qt::blue);
    QCOMPARE(source.label(), QStringLiteral("label"));
    QCOMPARE(source.color(), QColor(Qt::red));
    QCOMPARE(copy.tooltip(), QStringLiteral("tip"));
    QCOMPARE(copy.legendText(), QStringLiteral("legend"));

    ChartDataPoint assigned(5, 6);
    assigned = source;
    QCOMPARE(assigned.label(), QStringLiteral("label"));
    QCOMPARE(assigned.valueX(), 1.0);
    assigned.setTooltip(QStringLiteral("changed"));
    QCOMPARE(source.tooltip(), QStringLiteral("tip"));
    // Assignment replaces everything, so the label, tooltip and colour taken from source must not
    // remain when the new value has none.
    assigned = ChartDataPoint(3, 4);
    QVERIFY(assigned.label().isEmpty());
    QVERIFY(assigned.tooltip().isEmpty());
    QVERIFY(!assigned.color().isValid());
    QCOMPARE(assigned.axisLabelX(), QStringLiteral("3"));
    // Assigns the point to itself. An assignment that cleared its own side before copying would
    // lose the values here.
    const ChartDataPoint &same = assigned;
    assigned = same;
    QCOMPARE(assigned.valueY(), 4.0);
    // Clearing what was never set leaves the point plain.
    ChartDataPoint plain(7, 8);
    plain.setLabel(QString());
    plain.setColor(QColor());
    QVERIFY(plain.label().isEmpty());
    QVERIFY(!plain.color().isValid());
}

void tst_ChartData::valueCounts()
{
    // The number of values a point was made with decides which setters work. setValueY() leaves
    // points of two or four values as they were, and setting a value too far beyond the count does
    // nothing: Y3 stays 0 on a one-value point and Y2 on a two-value point. Y1 can still be set on
    // a point made with one value.
    ChartDataPoint four(QStringLiteral("1"), 1, 2, 3, 4);
    four.setValueY(5);
    QCOMPARE(four.valueY(), 1.0);
    four.setValueY3(5);
    QCOMPARE(four.valueY3(), 5.0);
    ChartDataPoint one(0, 1);
    one.setValueY1(5);
    QCOMPARE(one.valueY1(), 5.0);
    QCOMPARE(one.valueY2(), 0.0);
    one.setValueY3(9);
    QCOMPARE(one.valueY3(), 0.0);
    ChartDataPoint two(0, 1, 2);
    two.setValueY(7);
    QCOMPARE(two.valueY(), 1.0);
    two.setValueY2(3);
    QCOMPARE(two.valueY2(), 0.0);
}

// Arguments read from text, in the C locale and again in a German one.
void tst_ChartData::numbers_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The longest number at the start of the text counts and the rest is dropped: "  -3.5e2 volts"
    // is -350. A comma ends the number in both locales, so "1,5" is 1. No number, or a doubled
    // sign, gives 0; too large a number gives infinity and too small a one 0.
    const struct
    {
        const char *text;
        double value;
    } rows[] = {
        {"12.75", 12.75},
        {"  -3.5e2 volts", -350},
        {"+7", 7},
        {"1,5", 1},
        {".5", 0.5},
        {"abc", 0},
        {"", 0},
        {"--1", 0},
        {"+-1", 0},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0},
        {"3.14159265358979", 3.14159265358979},
    };
    // Runs all 13 rows under each locale, 26 in all, with the same expected values. The locale in
    // the row's name keeps the two runs apart.
    for (const bool german : {false, true}) {
        for (const auto &row : rows)
            QTest::addRow("%s \"%s\"", german ? "de_DE" : "C", row.text)
                << german << QString::fromLatin1(row.text) << row.value;
    }
}

void tst_ChartData::numbers()
{
    QFETCH(bool, german);
    QFETCH(QString, text);
    QFETCH(double, value);
    // Destroyed when the function returns, also when a failed check returns early, so a German
    // locale never leaks into the next row.
    std::unique_ptr<GermanLocale> locale;
    if (german) {
        locale = std::make_unique<GermanLocale>();
        // Without a working German locale the row would run with decimal points and pass without
        // proving anything, so it fails instead.
        if (!GermanLocale::active())
            QFAIL("no German locale could be set up (install the locales package)");
    }
    QCOMPARE(ChartDataPoint::parseNumber(text), value);
    // The constructor must read its text just as parseNumber() does.
    const ChartDataPoint point(text, 0, 0, 0, 0);
    QCOMPARE(point.valueX(), value);
    // An empty argument is shown as the number 0, not as empty text.
    if (text.isEmpty())
        QCOMPARE(point.axisLabelX(), QStringLiteral("0"));
    // The text of a number is the C locale's too.
    QCOMPARE(ChartDataPoint(2.5, 0).axisLabelX(), QStringLiteral("2.5"));
}

void tst_ChartData::addLists()
{
    ChartDataTablePrivate table;
    table.addXY(1, 1);
    const QList<QPointF> three{{1, 2}, {3, 4}, {5, 6}};
    // Three points but two labels: a list of labels or colours that isn't empty must match the
    // points in length, or nothing is added. The same goes for X and Y lists of different lengths.
    table.addXY(three, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(table.count(), 1);
    table.addXY(three, {}, {Qt::red});
    QCOMPARE(table.count(), 1);
    table.addXY(QList<double>{1, 2}, QList<double>{1});
    QCOMPARE(table.count(), 1);
    table.addXY(three);
    QCOMPARE(table.count(), 4);
    // Indices go on from the points already there, so the three new ones get 1, 2 and 3.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(table.at(i)->index(), i);
    QCOMPARE(table.at(3)->valueY(), 6.0);
    table.addXY(QList<double>{7, 8}, QList<double>{9, 10}, {QStringLiteral("x"), QStringLiteral("y")},
                {Qt::red, Qt::blue});
    QCOMPARE(table.count(), 6);
    QCOMPARE(table.at(5)->label(), QStringLiteral("y"));
    QCOMPARE(table.at(5)->color(), QColor(Qt::blue));
    // Positions outside the table give null, so callers can test the result.
    QVERIFY(!table.at(-1));
    QVERIFY(!table.at(6));

    // The flag marks the point as special but isn't counted as a value: numValue() is 2, for Y and
    // Y1.
    ChartDataPoint *special = table.addXYY1(1, 2, 3, true);
    QVERIFY(special->special());
    QCOMPARE(special->numValue(), 2);
    // The text becomes the axis label, and since it isn't a number the argument is 0.
    ChartDataPoint *axisPoint = table.addAxisPointY(4, QStringLiteral("March"));
    QCOMPARE(axisPoint->axisLabelX(), QStringLiteral("March"));
    QCOMPARE(axisPoint->valueX(), 0.0);
    QCOMPARE(table.addY(QVariant(2.5))->valueY(), 2.5);
    QCOMPARE(table.addXYY1Y2Y3(QStringLiteral("8.5"), 1, 2, 3, 4)->valueX(), 8.5);
    QCOMPARE(table.addXY(QVariant(QStringLiteral("3")), QVariant(4))->valueX(), 3.0);
}

void tst_ChartData::removeAndInsert()
{
    ChartDataTablePrivate table;
    table.addXY(1, 10, QStringLiteral("a"));
    table.addXY(2, 20, QStringLiteral("b"));
    table.addXY(3, 30, QStringLiteral("c"));
    table.remove(0);
    QCOMPARE(table.count(), 2);
    // index() keeps the number given when the point was added and doesn't follow its position:
    // after the first point is removed, position 0 holds index 1.
    QCOMPARE(table.at(0)->index(), 1);
    QCOMPARE(table.at(1)->index(), 2);
    // Out of range: nothing, rather than a crash.
    table.remove(5);
    table.remove(-1);
    // The range is cut off at the table's end: of two points, the one at position 1 goes and one
    // is left.
    table.removeRange(1, 100);
    QCOMPARE(table.count(), 1);
    table.removeRange(0, 0);
    QCOMPARE(table.count(), 1);

    const ChartDataPoint source(7, 70, QStringLiteral("label"), Qt::red);
    // Positions outside the table are refused, and the count shows that nothing was added.
    table.insert(-1, source);
    table.insert(9, source);
    QCOMPARE(table.count(), 1);
    // insert() takes over the values but not the label or colour, and the new point keeps index
    // -1. append() below copies the texts as well.
    table.insert(0, source);
    QCOMPARE(table.count(), 2);
    const ChartDataPoint *inserted = table.at(0);
    QCOMPARE(inserted->valueX(), 7.0);
    QCOMPARE(inserted->valueY(), 70.0);
    QVERIFY(inserted->label().isEmpty());
    QVERIFY(!inserted->color().isValid());
    QCOMPARE(inserted->index(), -1);
    QCOMPARE(inserted->table(), &table);

    table.append(&source);
    QCOMPARE(table.at(2)->label(), QStringLiteral("label"));
    QCOMPARE(table.at(2)->table(), &table);
    // A null point is ignored.
    table.append(nullptr);
    QCOMPARE(table.count(), 3);
    table.clear();
    QCOMPARE(table.count(), 0);
}

// A point handed out stays where it is while the table grows.
void tst_ChartData::pointersOutliveGrowth()
{
    ChartDataTablePrivate table;
    ChartDataPoint *first = table.addXY(1, 2, QStringLiteral("first"));
    for (int i = 0; i < 10000; ++i)
        table.addXY(i, i);
    // Shifts every later point by one position. The first point is then found at position 1, yet
    // its address must not change.
    table.insert(0, ChartDataPoint(5, 5));
    QCOMPARE(first->label(), QStringLiteral("first"));
    QCOMPARE(table.at(1), first);
    first->setLabel(QStringLiteral("still here"));
    QCOMPARE(table.at(1)->label(), QStringLiteral("still here"));
}

void tst_ChartData::storageFollowsChanges_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds, so a failing row can be run again with the same steps.
    for (quint32 seed : {11u, 12u, 13u, 14u})
        QTest::addRow("seed %u", seed) << seed;
}

// Random additions, inserts and removals over several storage blocks, beside
// a plain list of what the table must hold: after every step the same points
// in the same order, each at the address it had since it was added, with the
// values it was given, and no two at one address. (Under the address
// sanitizer a slot used after its point's removal is reported.)
void tst_ChartData::storageFollowsChanges()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    struct Expected
    {
        const ChartDataPoint *point;
        double x;
        double y;
    };
    ChartDataTablePrivate table;
    std::vector<Expected> expected;
    double next = 0;
    // Adds one point to both the table and the list. The values count up and never repeat, so a
    // point that ends up in the wrong place is noticed by its values as well as by its address.
    const auto add = [&](int at) {
        next += 1;
        if (at == int(expected.size())) {
            // Mixes points of one and two values, so the table holds both kinds side by side.
            const ChartDataPoint *p = random.bounded(2) ? table.addXY(next, -next)
                                                        : table.addXYY1(next, -next, 2 * next);
            expected.push_back({p, next, -next});
        } else {
            table.insert(at, ChartDataPoint(next, -next));
            // The address is read back from the table after the insert and must hold from then on.
            expected.insert(expected.begin() + at, {table.at(at), next, -next});
        }
    };
    for (int step = 0; step < 400; ++step) {
        const int count = int(expected.size());
        switch (random.bounded(6)) {
        case 0: // a run at the end
            // Runs of up to 199 points let the table grow quickly between removals.
            for (int n = int(random.bounded(200)); n > 0; --n)
                add(int(expected.size()));
            break;
        case 1:
            // The upper bound is count + 1, so the position just past the end can be drawn too,
            // and add() then appends.
            add(int(random.bounded(count + 1)));
            break;
        case 2: { // a run from anywhere, often to the end
            // An empty table has no position to draw, and erasing from the empty list would be
            // undefined.
            if (count == 0)
                break;
            const int at = int(random.bounded(count));
            // Between 1 and count - at points, so the range never passes the end and the list can
            // be erased with the same numbers.
            const int n = 1 + int(random.bounded(count - at));
            table.removeRange(at, n);
            expected.erase(expected.begin() + at, expected.begin() + at + n);
            break;
        }
        case 3:
            if (count == 0)
                break;
            table.remove(count - 1);
            expected.pop_back();
            break;
        case 4: {
            if (count == 0)
                break;
            const int at = int(random.bounded(count));
            table.remove(at);
            expected.erase(expected.begin() + at);
            break;
        }
        default:
            // Clears in about one step of sixty (one in six, then one in ten), so the table
            // usually has time to grow over several blocks first.
            if (random.bounded(10) == 0) {
                table.clear();
                expected.clear();
            }
            break;
        }
        QCOMPARE(table.count(), int(expected.size()));
        QSet<const ChartDataPoint *> seen;
        for (int i = 0; i < table.count(); ++i) {
            const ChartDataPoint *p = table.at(i);
            // The address is compared first, so a null or wrong pointer ends the test before its
            // values are read. The set then catches two positions that share one address.
            if (p != expected[size_t(i)].point || p->valueX() != expected[size_t(i)].x
                || p->valueY() != expected[size_t(i)].y || p->table() != &table || seen.contains(p))
                QFAIL(qPrintable(QStringLiteral("step %1, point %2").arg(step).arg(i)));
            seen.insert(p);
        }
    }
}

void tst_ChartData::paletteIndices()
{
    ChartDataTablePrivate table;
    table.addXY(1, 1);
    table.setPaletteIndex(3);
    QCOMPARE(table.paletteIndex(), 3);
    table.setPointPaletteIndex(0, 7);
    // Position 4 doesn't exist and is ignored. The table's own palette index and that of a point
    // are kept apart.
    table.setPointPaletteIndex(4, 9);
    QCOMPARE(table.at(0)->paletteIndex(), 7);
}

// Every change of points or texts asks the series' chart to rebuild; a
// table without a series asks nobody.
void tst_ChartData::changesAskTheChart()
{
    Chart chart;
    auto *series = new TestSeries;
    chart.appendSeries(series);
    ChartDataTablePrivate *table = series->data();
    QCOMPARE(table->series(), series);
    // A reference to the chart's own field, so the lambda below can both reset it and see what a
    // change leaves there.
    int &pending = ChartPrivate::get(&chart)->pendingUpdate;
    // Resets the pending update first, so that a request left by an earlier change can't be taken
    // for this one.
    const auto asks = [&](const std::function<void()> &change) {
        pending = ChartObject::NonUpdate;
        change();
        return pending == ChartObject::UpdateView;
    };
    QVERIFY(asks([&] { table->addXY(1, 2); }));
    QVERIFY(asks([&] { table->at(0)->setLabel(QStringLiteral("x")); }));
    QVERIFY(asks([&] { table->at(0)->setLegendText(QStringLiteral("x")); }));
    QVERIFY(asks([&] { table->at(0)->setColor(Qt::red); }));
    QVERIFY(asks([&] { table->setName(QStringLiteral("n")); }));
    QVERIFY(asks([&] { table->insert(0, ChartDataPoint(1, 1)); }));
    QVERIFY(asks([&] { table->remove(0); }));
    QVERIFY(asks([&] { table->clear(); }));
    // Looking up a point is not a change and must not cause a rebuild.
    QVERIFY(!asks([&] { table->at(0); }));
    // A null series is refused, and the table stays with the one it has.
    QVERIFY(!table->setSeries(nullptr));
    QCOMPARE(table->series(), series);
}

QTEST_MAIN(tst_ChartData)
#include "tst_chartdata.moc"
