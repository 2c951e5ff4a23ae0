// SPDX-License-Identifier: MIT
#include "axisfixture.h"

#include <chartaxis_p.h>
#include <chartscaletypemap.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qelapsedtimer.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds a series whose points differ in their argument text alone: the value is 1 and the three
// further numbers are 0. An xType of 0 is the code that createByCode_data pairs with the
// qualitative map. The caller owns the result, so the tests hold it in a unique_ptr.
ScaledSeries *seriesWithArguments(const QStringList &texts)
{
    auto *series = new ScaledSeries;
    series->xType = 0;
    for (const QString &text : texts)
        series->data()->addXYY1Y2Y3(text, 1, 0, 0, 0);
    return series;
}

} // namespace

// Checks the scale type maps on two levels. Some tests feed a map built with a null axis directly.
// Others bind fixture series to an axis item and call updateRange, which makes the axis create its
// map, writes category indices into the points of a qualitative argument axis and sets the range.
// The axis replaces its map on an update, so a pointer fetched earlier must not be used
// afterwards.
class tst_ChartScaleTypeMap : public QObject
{
    Q_OBJECT
private slots:
    void createByCode_data();
    void createByCode();
    void numericalLabels_data();
    void numericalLabels();
    void numericalTexts();
    void tickTexts_data();
    void tickTexts();
    void qualitativeLabels_data();
    void qualitativeLabels();
    void merges_data();
    void merges();
    void argumentsBecomeCategoryIndices();
    void valuesAxisKeepsArguments();
    void dateTimeKeepsArgumentsAndShowsDates();
    void manyCategoriesMergeInLinearTime();
};

void tst_ChartScaleTypeMap::createByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kind");
    QTest::newRow("qualitative") << 0 << "ChartQualitativeScaleTypeMap";
    QTest::newRow("numerical") << 1 << "ChartNumericalScaleTypeMap";
    QTest::newRow("date-time") << 2 << "ChartDateTimeScaleTypeMap";
    // An empty kind means that no map is expected: a code outside 0 to 2 must give null, not some
    // default kind.
    QTest::newRow("unknown 3") << 3 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_ChartScaleTypeMap::createByCode()
{
    QFETCH(int, code);
    QFETCH(QString, kind);
    ChartAxisX axis(nullptr);
    axis.setScaleType(code);
    // create reads the code from the axis, so the scale type is set first. The map is a child of
    // the axis and is also held by the unique_ptr; declared after the axis, it is destroyed first
    // and leaves its parent, so it is not deleted twice.
    std::unique_ptr<ChartScaleTypeMap> map(ChartScaleTypeMap::create(&axis));
    if (kind.isEmpty()) {
        QVERIFY(!map);
        return;
    }
    QVERIFY(map);
    QCOMPARE(map->axis(), &axis);
    QCOMPARE(map->parent(), &axis);
    // The rows carry class names as text, so each name is paired with its own dynamic_cast; a map
    // of another class satisfies no pair.
    const bool matches = (kind == "ChartQualitativeScaleTypeMap" && dynamic_cast<ChartQualitativeScaleTypeMap *>(map.get()))
        || (kind == "ChartNumericalScaleTypeMap" && dynamic_cast<ChartNumericalScaleTypeMap *>(map.get()))
        || (kind == "ChartDateTimeScaleTypeMap" && dynamic_cast<ChartDateTimeScaleTypeMap *>(map.get()));
    QVERIFY(matches);
    QVERIFY(!ChartScaleTypeMap::create(nullptr));
}

void tst_ChartScaleTypeMap::numericalLabels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("label");
    // The float nearest to 1e-8 is about 9.99999994e-9, just less than the double 1e-8, so this
    // value counts as zero while 2e-8 further down keeps its digits.
    QTest::newRow("1e-8 in single precision is below 1e-8") << 0.00000001 << QString() << "0";
    QTest::newRow("-1e-9") << -1e-9 << QString() << "0";
    QTest::newRow("2e-8") << 2e-8 << QString() << "2e-08";
    QTest::newRow("0.1") << 0.1 << QString() << "0.1";
    QTest::newRow("123456789") << 123456789.0 << QString() << "1.23457e+08";
    QTest::newRow("-2.5") << -2.5 << QString() << "-2.5";
    QTest::newRow("unit word") << 40.0 << QString("%1 km") << "40 km";
    // QString::arg fills the lowest-numbered marker, here %1, wherever it stands, and leaves %2 in
    // the text.
    QTest::newRow("lowest marker") << 7.0 << QString("%2 of %1") << "%2 of 7";
    // No finite float is this large, so the number has to be printed from the double; printed from
    // a float it would read as infinity.
    QTest::newRow("beyond single precision") << 1e300 << QString() << "1e+300";
    QTest::newRow("tiny") << 1e-300 << QString() << "0";
}

void tst_ChartScaleTypeMap::numericalLabels()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, label);
    ChartNumericalScaleTypeMap map(nullptr);
    QCOMPARE(map.internalToValue(format, value), label);
}

void tst_ChartScaleTypeMap::numericalTexts()
{
    ChartNumericalScaleTypeMap map(nullptr);
    QCOMPARE(map.valueToInternal("2.5"), 2.5);
    QCOMPARE(map.valueToInternal("-1e3"), -1000.0);
    // Text that is not a number gives 0, so a caller cannot tell "abc" from "0" by the result.
    QCOMPARE(map.valueToInternal("abc"), 0.0);
    QCOMPARE(map.valueToInternal(QString()), 0.0);
}

void tst_ChartScaleTypeMap::tickTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 40.0 << 20.0 << "40";
    QTest::newRow("tenths") << 0.3 << 0.1 << "0.3";
    // The step decides the decimals, so 2 on an axis with steps of 0.5 keeps its ".0" and lines up
    // with 1.5 and 2.5.
    QTest::newRow("tenths on a whole value") << 2.0 << 0.5 << "2.0";
    // A value this small against its step is what summing steps leaves at zero; it must become a
    // bare "0", neither "1e-17" nor "0.0".
    QTest::newRow("zero but for rounding") << 1e-17 << 0.1 << "0";
    QTest::newRow("far from zero, thousandths") << 1e6 + 0.002 << 0.001 << "1000000.002";
    // The value is 1700000060000. Six significant digits would give 1.7e+12 for this tick and its
    // neighbours alike; eight decimals in the mantissa reach down to the ten thousands, where a
    // step of 60000 shows.
    QTest::newRow("1.7e12 in minutes") << 1.7e12 + 60000 << 60000.0 << "1.70000006e+12";
    QTest::newRow("1.5e7 by a million") << 1.5e7 << 1e6 << "1.5e+07";
    QTest::newRow("-1e300 by 1e300") << -1e300 << 1e300 << "-1e+300";
    // In exponent form trailing zeros are dropped: 1000250000 needs no more than 1.00025, although
    // a step of 250 could call for further digits.
    QTest::newRow("250s") << 1.00025e9 << 250.0 << "1.00025e+09";
    QTest::newRow("nanometres") << 3e-9 << 1e-9 << "3e-09";
    // A step of 0 says nothing about the digits needed, so the text is that of the general form
    // with six significant digits.
    QTest::newRow("no step") << 1e6 << 0.0 << "1e+06";
}

// Tick labels carry as many digits as their step needs, in double precision.
void tst_ChartScaleTypeMap::tickTexts()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(QString, text);
    QCOMPARE(ChartNumericalScaleTypeMap::tickText(value, step), text);
    ChartNumericalScaleTypeMap map(nullptr);
    QCOMPARE(map.tickLabel(QStringLiteral("%1 m"), value, step), text + QStringLiteral(" m"));
}

void tst_ChartScaleTypeMap::qualitativeLabels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0.0 << "A";
    QTest::newRow("2.9 truncates") << 2.9 << "C";
    // Together with the rows around it this fixes the limits: with three categories, values above
    // -1 and below 3 name one, while -1 and 3 themselves give an empty text.
    QTest::newRow("-0.5 truncates toward zero") << -0.5 << "A";
    QTest::newRow("-1") << -1.0 << "";
    QTest::newRow("count") << 3.0 << "";
    // Converting NaN, an infinity or a value beyond the int range to int is undefined in C++, so
    // these rows need the limits tested on the double, before it is truncated.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "";
    QTest::newRow("huge") << 1e300 << "";
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << "";
}

void tst_ChartScaleTypeMap::qualitativeLabels()
{
    QFETCH(double, value);
    QFETCH(QString, label);
    std::unique_ptr<ScaledSeries> series(seriesWithArguments({"A", "B", "C"}));
    ChartQualitativeScaleTypeMap map(nullptr);
    map.updateSeries(series->data());
    QCOMPARE(map.categories(), QStringList({"A", "B", "C"}));
    QCOMPARE(map.internalToValue("ignored %1", value), label);
    QCOMPARE(map.valueToInternal("B"), 1.0);
    // The lookup is case-sensitive, and an unknown text gives -1, which internalToValue in turn
    // shows as an empty text.
    QCOMPARE(map.valueToInternal("b"), -1.0);
}

void tst_ChartScaleTypeMap::merges_data()
{
    QTest::addColumn<QList<QStringList>>("tables");
    QTest::addColumn<QStringList>("categories");
    // The second table puts the unknown A ahead of the known B, so A is inserted before it: A, B,
    // C. In the third table D follows C with no known text after it and goes to the end.
    QTest::newRow("three series") << QList<QStringList>{{"B", "C"}, {"A", "B"}, {"C", "D"}}
                                  << QStringList{"A", "B", "C", "D"};
    QTest::newRow("gap filled in order") << QList<QStringList>{{"X", "Z"}, {"X", "Y", "Z"}}
                                         << QStringList{"X", "Y", "Z"};
    QTest::newRow("repeats") << QList<QStringList>{{"A", "A", "B"}} << QStringList{"A", "B"};
    // A and B wait as a run until the known C is met and are inserted before it in their own
    // order; the second A is a repeat and adds nothing.
    QTest::newRow("new run before a known text") << QList<QStringList>{{"C"}, {"A", "B", "A", "C"}}
                                                 << QStringList{"A", "B", "C"};
    QTest::newRow("unknown tail appended") << QList<QStringList>{{"M"}, {"M", "N", "O"}}
                                           << QStringList{"M", "N", "O"};
    QTest::newRow("empty table") << QList<QStringList>{{}} << QStringList{};
}

// Feeds the tables to one map in turn. The categories build up over the calls, so the order of the
// tables is part of each case.
void tst_ChartScaleTypeMap::merges()
{
    QFETCH(QList<QStringList>, tables);
    QFETCH(QStringList, categories);
    ChartQualitativeScaleTypeMap map(nullptr);
    std::vector<std::unique_ptr<ScaledSeries>> series;
    for (const QStringList &texts : tables) {
        series.emplace_back(seriesWithArguments(texts));
        map.updateSeries(series.back()->data());
    }
    QCOMPARE(map.categories(), categories);
}

void tst_ChartScaleTypeMap::argumentsBecomeCategoryIndices()
{
    std::unique_ptr<ScaledSeries> first(seriesWithArguments({"B", "C"}));
    std::unique_ptr<ScaledSeries> second(seriesWithArguments({"A", "B"}));
    ChartAxisX axis(nullptr);
    Chart2DViewAxisItem item(&axis, nullptr);
    TestView view;
    BoundSeries a(first.get(), &view);
    BoundSeries b(second.get(), &view);
    // The order of binding matters: the first series alone would give B index 0, and the second
    // then puts A before it. The indices are therefore final only once all series are merged,
    // which the 1 and 2 expected for the first series check.
    a.bind(&item);
    b.bind(&item);
    axis.updateRange(&item);
    QCOMPARE(axis.scaleType(), 0);
    auto *map = dynamic_cast<ChartQualitativeScaleTypeMap *>(axis.scaleTypeMap());
    QVERIFY(map);
    QCOMPARE(map->categories(), QStringList({"A", "B", "C"}));
    QCOMPARE(first->data()->at(0)->valueX(), 1.0);
    QCOMPARE(first->data()->at(1)->valueX(), 2.0);
    QCOMPARE(second->data()->at(0)->valueX(), 0.0);
    QCOMPARE(second->data()->at(1)->valueX(), 1.0);
    // The texts stay as they were.
    QCOMPARE(first->data()->at(0)->axisLabelX(), QString("B"));
    // Half a category on both sides.
    QCOMPARE(axis.minValue(), -0.5);
    // Three categories have the indices 0 to 2, so half a category more on both sides gives -0.5
    // to 2.5.
    QCOMPARE(axis.maxValue(), 2.5);

    // The next update starts from an empty list: a removed series leaves
    // no category behind.
    QPointer<ChartScaleTypeMap> old = axis.scaleTypeMap();
    Chart2DViewAxisItem onlySecond(&axis, nullptr);
    BoundSeries again(second.get(), &view);
    again.bind(&onlySecond);
    for (ChartDataPoint *point : second->data()->data())
        point->setValueX(-7);
    axis.updateRange(&onlySecond);
    // The QPointer has become null because the update deleted the former map, so the new one is
    // fetched from the axis below.
    QVERIFY(!old);
    map = dynamic_cast<ChartQualitativeScaleTypeMap *>(axis.scaleTypeMap());
    QVERIFY(map);
    QCOMPARE(map->categories(), QStringList({"A", "B"}));
    // In the first round this series already had the indices 0 and 1, the same as A and B get now.
    // Setting its points to -7 beforehand makes sure that the update really wrote them again.
    QCOMPARE(second->data()->at(1)->valueX(), 1.0);
}

void tst_ChartScaleTypeMap::valuesAxisKeepsArguments()
{
    std::unique_ptr<ScaledSeries> series(seriesWithArguments({"B", "C"}));
    series->yType = 0;
    // Two categories could only give the indices 0 and 1, so a 5 that survives shows that the
    // value axis, though qualitative itself, left the arguments alone.
    series->data()->at(0)->setValueX(5);
    ChartAxisY axis(nullptr);
    Chart2DViewAxisItem item(&axis, nullptr);
    TestView view;
    BoundSeries bound(series.get(), &view);
    bound.bind(&item);
    axis.updateRange(&item);
    QCOMPARE(axis.scaleType(), 0);
    QCOMPARE(series->data()->at(0)->valueX(), 5.0);
}

void tst_ChartScaleTypeMap::dateTimeKeepsArgumentsAndShowsDates()
{
    std::unique_ptr<ScaledSeries> series(seriesWithArguments({"2020", "x"}));
    series->xType = 2;
    // The arguments are set by hand as milliseconds since the epoch and match neither text, so an
    // index or a parsed text written over them would show.
    series->data()->at(0)->setValueX(1.5e12);
    series->data()->at(1)->setValueX(1.6e12);
    ChartAxisX axis(nullptr);
    Chart2DViewAxisItem item(&axis, nullptr);
    TestView view;
    BoundSeries bound(series.get(), &view);
    bound.bind(&item);
    axis.updateRange(&item);
    QVERIFY(dynamic_cast<ChartDateTimeScaleTypeMap *>(axis.scaleTypeMap()));
    QCOMPARE(series->data()->at(0)->valueX(), 1.5e12);
    // Dates read and written in local time, as the model gives them.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1500000000000);
    QCOMPARE(axis.scaleTypeMap()->internalToValue(QString(), 1.5e12), at.toString(Qt::ISODate));
    // For dates the format is a Qt date pattern, not a text with a %1 marker; an empty one means
    // ISO form.
    QCOMPARE(axis.scaleTypeMap()->internalToValue(QStringLiteral("yyyy/MM"), 1.5e12), at.toString("yyyy/MM"));
    QCOMPARE(axis.scaleTypeMap()->internalToValue(QString(), qInf()), QString());
    QCOMPARE(axis.scaleTypeMap()->valueToInternal("2020-03-04"),
             double(QDateTime(QDate(2020, 3, 4), QTime(0, 0)).toMSecsSinceEpoch()));
    QCOMPARE(axis.scaleTypeMap()->valueToInternal("no date"), 0.0);
    // A fifteenth of the span on both sides, as for numbers: the first and
    // last points lie inside the plot.
    QCOMPARE(axis.minValue(), 1.5e12 - 1e11 / 15);
    // The span is 1e11 ms, so the margin is about 6.67e9 ms, or 77 days, at either end.
    QCOMPARE(axis.maxValue(), 1.6e12 + 1e11 / 15);
}

void tst_ChartScaleTypeMap::manyCategoriesMergeInLinearTime()
{
    // 200 000 distinct texts and the same texts again in a second series:
    // a merge that searched the list for every text would take minutes.
    QStringList texts;
    const int n = 200000;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts.append(QString::number(i));
    std::unique_ptr<ScaledSeries> a(seriesWithArguments(texts));
    std::unique_ptr<ScaledSeries> b(seriesWithArguments(texts));
    ChartQualitativeScaleTypeMap map(nullptr);
    map.updateSeries(a->data());
    map.updateSeries(b->data());
    // The second series holds the same texts, so its merge must leave the count at n, not double
    // it.
    QCOMPARE(map.categories().size(), n);
    QCOMPARE(map.valueToInternal("123456"), 123456.0);
    // The upper end of the range, half a category past the last index, truncates to 199999 and
    // still names the last category.
    QCOMPARE(map.internalToValue(QString(), 199999.5), QString("199999"));
}

// Runs on a QCoreApplication without a display; a test that needs fonts or pixmaps would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_ChartScaleTypeMap)
#include "tst_chartscaletypemap.moc"
