// SPDX-License-Identifier: MIT
// Trend lines: the fits against sums worked out here, the equation texts,
// fits that cannot be made, where the line is sampled and drawn, and a
// chart with a trend that paints once and fits once per change of data.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartlineseries.h>
#include <ZarvelChart/charttrenddataformula.h>
#include <ZarvelChart/chartview2d.h>

#include "chartdataformula_p.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

namespace {
const QColor TrendColor(20, 40, 220);
// Marks a gap: a point with this in X or Y must be left out of a fit.
const double NaN = std::numeric_limits<double>::quiet_NaN();

ChartLineSeries2D *entrySeries(const QList<QPointF> &points, bool qualitative = false)
{
    auto *series = new ChartLineSeries2D;
    series->setXScaleType(qualitative ? ChartSeries2D::ScaleQualitative : ChartSeries2D::ScaleNumerical);
    series->label()->setVisible(false);
    for (const QPointF &p : points)
        series->addXY(p.x(), p.y());
    return series;
}

// A chart with an entry series and a second line series showing its trend
// over fixed axis ranges.
struct TrendChart
{
    // The entry series is hidden, so what appears in the trend's colour comes from the second
    // series. The view is taken from the chart after both series are in, and the formula is
    // attached last, when its input already has its points.
    TrendChart(const QList<QPointF> &points, ChartTrendDataFormula::TrendType type, double x0 = 0, double x1 = 10,
               double y0 = 0, double y1 = 100)
    {
        chart.resize(400, 300);
        chart.legend()->setVisible(false);
        entry = entrySeries(points);
        entry->setVisible(false);
        chart.appendSeries(entry);
        shown = new ChartLineSeries2D;
        shown->setXScaleType(ChartSeries2D::ScaleNumerical);
        shown->label()->setVisible(false);
        shown->setColor(TrendColor);
        chart.appendSeries(shown);
        view = static_cast<ChartView2D *>(chart.views().first());
        // Fixed ranges without automatic scaling make the place of a value predictable, which
        // pixel() and the pixel tests rely on.
        view->axisX()->setFixedRange(x0, x1);
        view->axisX()->setAutoRange(false);
        view->axisY()->setFixedRange(y0, y1);
        view->axisY()->setAutoRange(false);
        view->axisX()->setGridLinesVisible(false);
        view->axisY()->setGridLinesVisible(false);
        formula = new ChartTrendDataFormula(type, entry);
        shown->setDataFormula(formula);
    }
    QImage render()
    {
        // The image has the chart's size, so chart coordinates can be used directly as image
        // pixels. The white ground does not pass trendColoured().
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart.render(&image);
        return image;
    }
    // The pixel of a value pair, worked out from the plot edges and ranges.
    QPointF pixel(double x, double y) const
    {
        // The edges and ranges are read at the time of the call, so it should follow a render.
        // With a plot from 50 to 350 and an X range of 0 to 10, x = 5 lands at 200. Y is counted
        // up from the bottom because screen coordinates grow downwards.
        const QRect rx = view->axisX()->boundingRect();
        const QRect ry = view->axisY()->boundingRect();
        const double tx = (x - view->axisX()->viewMinValue()) / (view->axisX()->viewMaxValue() - view->axisX()->viewMinValue());
        const double ty = (y - view->axisY()->viewMinValue()) / (view->axisY()->viewMaxValue() - view->axisY()->viewMinValue());
        return QPointF(rx.left() + tx * (rx.right() - rx.left()), ry.bottom() - ty * (ry.bottom() - ry.top()));
    }

    Chart chart;
    ChartLineSeries2D *entry = nullptr;
    ChartLineSeries2D *shown = nullptr;
    ChartView2D *view = nullptr;
    // Turns null by itself when the formula is destroyed, so a test can ask whether it is still
    // there.
    QPointer<ChartTrendDataFormula> formula;
};

bool trendColoured(QRgb c)
{
    // The limits leave some room for smoothed edges. Three quarters trend colour on white, about
    // (79, 94, 229), still counts; an even mix, about (138, 148, 238), does not.
    return qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 140;
}

int trendPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += trendColoured(image.pixel(x, y));
    return n;
}

// Least squares of v against u worked out plainly: slope and intercept.
QPair<double, double> leastSquares(const QList<double> &u, const QList<double> &v)
{
    // Both lists must have the same length, and u at least two different values; otherwise the
    // divisions below are by zero.
    double mu = 0, mv = 0;
    for (qsizetype i = 0; i < u.size(); ++i) {
        mu += u[i];
        mv += v[i];
    }
    mu /= u.size();
    mv /= v.size();
    // For u = 1, 2, 3 and v = 3, 5, 7 the means are 2 and 5, suv is 4 and suu is 2, which gives
    // slope 2 and intercept 5 - 2 * 2 = 1.
    double suv = 0, suu = 0;
    for (qsizetype i = 0; i < u.size(); ++i) {
        suv += (u[i] - mu) * (v[i] - mv);
        suu += (u[i] - mu) * (u[i] - mu);
    }
    const double slope = suv / suu;
    return {slope, mv - slope * mu};
}

// Installed as an event filter on a widget, it counts the paint events on their way there. That
// shows whether painting the trend makes the chart ask for yet another paint.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the chart; true would swallow it and nothing
        // would be painted.
        return false;
    }
};
} // namespace

// Most tests go through TrendChart: build it from points, render, then look at the formula's
// coefficients and screen points or at the pixels. The text and order tests also use a formula
// without any series.
class tst_ChartTrendFormula : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void fits_data();
    void fits();
    void qualitativeEntry();
    void impossibleFits_data();
    void impossibleFits();
    void sampling();
    void trendRange();
    void polynomialOrder();
    void drawsOnlyTheCurve();
    void paintsOnceAndFitsOncePerChange();
    void movingAverages();
    void seriesGoneFirst();
};

void tst_ChartTrendFormula::texts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("coefficients");
    QTest::addColumn<QString>("text");
    const int L = ChartTrendDataFormula::TrendLinear;
    const int E = ChartTrendDataFormula::TrendExponential;
    const int G = ChartTrendDataFormula::TrendLogarithmic;
    const int P = ChartTrendDataFormula::TrendPolynomial;
    const int W = ChartTrendDataFormula::TrendPower;
    // The order of the coefficients differs by kind: slope and constant for linear, factor and
    // rate for exponential, factor and constant for logarithmic, factor and exponent for power,
    // and the highest power first for polynomial. Polynomial texts drop zero terms but write a
    // factor of 1, while the other kinds leave that factor out.
    const struct
    {
        // Kept as a plain int so that the last row can pass 99, a kind that must give an empty
        // text.
        int type;
        QList<double> c;
        const char *text;
    } rows[] = {
        {L, {}, "y = 0"},
        {L, {1, 2.5}, "y = x + 2.5"},
        {L, {0, 2.5}, "y = 2.5"},
        {L, {2, 1}, "y = 2 x + 1"},
        {L, {-3, 0}, "y = -3 x"},
        {L, {0, 0}, "y = 0"},
        {L, {1, -4}, "y = x - 4"},
        {L, {0, -4}, "y = -4"},
        {L, {0.5, -4}, "y = 0.5 x - 4"},
        {L, {1234567, 1}, "y = 1.23457e+06 x + 1"},
        {E, {7, 0}, "y = 7"},
        {E, {1, 2}, "y = e^2x"},
        {E, {3, -0.5}, "y = 3 e^-0.5x"},
        {G, {1, 2}, "y = ln(x) + 2"},
        {G, {0, 2}, "y = 2"},
        {G, {3, 2}, "y = 3 ln(x) + 2"},
        {G, {1, 0}, "y = ln(x)"},
        {G, {3, 0}, "y = 3 ln(x)"},
        {G, {1, -2}, "y = ln(x) - 2"},
        {G, {0, -2}, "y = -2"},
        {G, {3, -2}, "y = 3 ln(x) - 2"},
        {W, {1, 1}, "y = x"},
        {W, {1, 0}, "y = 1"},
        {W, {1, 0.5}, "y = x^0.5"},
        {W, {2.5, 1}, "y = 2.5 x"},
        {W, {2.5, 0}, "y = 2.5"},
        {W, {}, "y = 0"},
        {W, {2.5, 3}, "y = 2.5 x^3"},
        {P, {1, 0, -4}, "y = 1 x^2 - 4"},
        {P, {-2, 3, 1}, "y =  - 2 x^2 + 3 x + 1"},
        {P, {0.5, -1, 0, 2}, "y = 0.5 x^3 - 1 x^2 + 2"},
        {P, {}, "y = "},
        {P, {3}, "y = 3"},
        {99, {1, 2}, ""},
    };
    int index = 0;
    for (const auto &row : rows)
        QTest::addRow("%d, kind %d: %s", index++, row.type, row.text) << row.type << row.c
                                                                     << QString::fromLatin1(row.text);
}

void tst_ChartTrendFormula::texts()
{
    QFETCH(int, type);
    QFETCH(QList<double>, coefficients);
    QFETCH(QString, text);
    // There is no input series, so the text is made purely from the coefficients set by hand.
    ChartTrendDataFormula formula(ChartTrendDataFormula::TrendType(type), nullptr);
    formula.setCoefficients(coefficients);
    QCOMPARE(formula.formulaToString(), text);
    QCOMPARE(formula.coefficients(), coefficients);
}

void tst_ChartTrendFormula::fits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<QString>("text");

    QTest::newRow("linear") << int(ChartTrendDataFormula::TrendLinear)
                            << QList<QPointF>{{1, 3}, {2, 5}, {3, 7}} << QList<double>{2, 1} << "y = 2 x + 1";

    // Noisy data: the expected coefficients come from the centred sums here.
    QRandomGenerator random(11);
    QList<QPointF> noisy;
    // u and v hold x and ln y for the exponential fit; lu and lv hold ln x and y for the
    // logarithmic one.
    QList<double> u, v, lu, lv;
    for (int i = 0; i < 40; ++i) {
        const double x = 0.5 + i * 0.25;
        // The noise factor stays between 0.975 and 1.025, so y is positive and its logarithm
        // exists.
        const double y = 3 * std::exp(0.2 * x) * (1 + 0.05 * (random.generateDouble() - 0.5));
        noisy.append({x, y});
        u.append(x);
        v.append(std::log(y));
        lu.append(std::log(x));
        lv.append(y);
    }
    // Points the transforms cannot take are left out of the fits.
    QList<QPointF> withBad = noisy;
    // A power fit takes the logarithm of both values, so a negative X and a negative Y each rule a
    // point out.
    withBad.append({-1, 5});
    withBad.append({2, -3});
    withBad.append({NaN, 4});
    QList<QPointF> expBad = noisy;
    // Only Y goes through the logarithm here, so the bad points have a Y of zero or less, or a
    // NaN. A negative X would be valid input and would shift the expected result.
    expBad.append({2, -3});
    expBad.append({3, 0});
    expBad.append({NaN, 4});
    // Taking logarithms of y = a e^(b x) gives ln y = b x + ln a: the slope is the rate, and the
    // factor is e to the intercept.
    auto e = leastSquares(u, v);
    QTest::newRow("exponential") << int(ChartTrendDataFormula::TrendExponential) << expBad
                                 << QList<double>{std::exp(e.second), e.first} << QString();
    auto g = leastSquares(lu, lv);
    QList<QPointF> logBad = noisy;
    // Only X is transformed, so just the points with X at or below zero are left out.
    logBad.append({-1, 5});
    logBad.append({0, 5});
    QTest::newRow("logarithmic") << int(ChartTrendDataFormula::TrendLogarithmic) << logBad
                                 << QList<double>{g.first, g.second} << QString();
    QList<double> pu, pv;
    for (const QPointF &p : noisy) {
        pu.append(std::log(p.x()));
        pv.append(std::log(p.y()));
    }
    // From y = a x^b follows ln y = b ln x + ln a, so the slope is the exponent and e to the
    // intercept is the factor.
    auto w = leastSquares(pu, pv);
    QTest::newRow("power") << int(ChartTrendDataFormula::TrendPower) << withBad
                           << QList<double>{std::exp(w.second), w.first} << QString();
    // An exact parabola comes back exactly (order 2).
    QList<QPointF> parabola;
    for (int x = -3; x <= 3; ++x)
        parabola.append({double(x), double(x * x - 4)});
    QTest::newRow("polynomial") << int(ChartTrendDataFormula::TrendPolynomial) << parabola
                                << QList<double>{1, 0, -4} << "y = 1 x^2 - 4";
}

void tst_ChartTrendFormula::fits()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<double>, expected);
    QFETCH(QString, text);
    TrendChart shown(points, ChartTrendDataFormula::TrendType(type));
    // Read without a render before it, so the coefficients must be available as soon as the
    // formula is attached.
    const QList<double> &c = shown.formula->coefficients();
    QCOMPARE(c.size(), expected.size());
    // The tolerance grows with the expected value but does not drop below 1e-6: 3 allows 3e-6,
    // while 0.2 and 0 both allow 1e-6.
    for (qsizetype i = 0; i < c.size(); ++i)
        QVERIFY2(std::fabs(c[i] - expected[i]) < 1e-6 * std::max(1.0, std::fabs(expected[i])),
                 qPrintable(QStringLiteral("coefficient %1: %2, not %3").arg(i).arg(c[i]).arg(expected[i])));
    QVERIFY(!shown.formula->fitFailed());
    if (!text.isEmpty()) {
        // Round-off may leave a zero term a hair away from zero.
        QList<double> rounded;
        // A linear term of 1e-15 becomes 0 here and drops out of the text; unrounded, it would be
        // printed. The values go into a list of their own because c may refer to the formula's
        // list, which is replaced next.
        for (double k : c)
            rounded.append(std::round(k * 1e9) / 1e9);
        shown.formula->setCoefficients(rounded);
        QCOMPARE(shown.formula->formulaToString(), text);
    }
}

void tst_ChartTrendFormula::qualitativeEntry()
{
    // Three points counted 1, 2, 3 by the fit, drawn from axis position 0
    // to 2.
    Chart chart;
    chart.resize(400, 300);
    // All X values are 0, so a fit against X itself would fail. Against the counts 1, 2, 3 the
    // values 3, 5, 7 give slope 2 and constant 1.
    auto *entry = entrySeries({{0, 3}, {0, 5}, {0, 7}}, true);
    chart.appendSeries(entry);
    auto *shown = new ChartLineSeries2D;
    chart.appendSeries(shown);
    auto *formula = new ChartTrendDataFormula(ChartTrendDataFormula::TrendLinear, entry);
    shown->setDataFormula(formula);
    chart.grab();
    QCOMPARE(formula->coefficients(), (QList<double>{2, 1}));
    auto *axisX = static_cast<ChartView2D *>(chart.views().first())->axisX();
    QCOMPARE(formula->screenPoints().size(), 2);
    // The fit counts from 1 but the axis positions start at 0, so the two ends of the line belong
    // at 0 and 2, not at 1 and 3.
    QCOMPARE(formula->screenPoints().at(0).x(), axisX->pointFromValue(0));
    QCOMPARE(formula->screenPoints().at(1).x(), axisX->pointFromValue(2));
}

void tst_ChartTrendFormula::impossibleFits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("points");
    // kinds and names run in parallel: entry k of one belongs to entry k of the other.
    const int kinds[] = {ChartTrendDataFormula::TrendLinear, ChartTrendDataFormula::TrendExponential,
                         ChartTrendDataFormula::TrendLogarithmic, ChartTrendDataFormula::TrendPower,
                         ChartTrendDataFormula::TrendPolynomial};
    const char *names[] = {"linear", "exponential", "logarithmic", "power", "polynomial"};
    for (int k = 0; k < 5; ++k) {
        QTest::addRow("%s, no points", names[k]) << kinds[k] << QList<QPointF>{};
        QTest::addRow("%s, one point", names[k]) << kinds[k] << QList<QPointF>{{2, 3}};
        if (kinds[k] != ChartTrendDataFormula::TrendPolynomial)
            QTest::addRow("%s, one X", names[k]) << kinds[k] << QList<QPointF>{{2, 3}, {2, 5}, {2, 9}};
        // Two of the three points have a NaN, which leaves one usable point, too few for a line.
        QTest::addRow("%s, gaps only", names[k]) << kinds[k] << QList<QPointF>{{NaN, 3}, {1, NaN}, {2, 5}};
    }
    QTest::newRow("logarithmic of non-positive X")
        << int(ChartTrendDataFormula::TrendLogarithmic) << QList<QPointF>{{-1, 3}, {0, 5}, {-4, 9}};
    QTest::newRow("exponential of non-positive Y")
        << int(ChartTrendDataFormula::TrendExponential) << QList<QPointF>{{1, -3}, {2, 0}, {3, -9}};
    QTest::newRow("power of non-positive values")
        << int(ChartTrendDataFormula::TrendPower) << QList<QPointF>{{-1, 3}, {2, -5}, {0, 9}};
    // The squares of these X values reach 1e400, beyond the range of a double, so the sums become
    // infinite and the fit has to be reported as failed.
    QTest::newRow("linear overflowing") << int(ChartTrendDataFormula::TrendLinear)
                                        << QList<QPointF>{{1e200, 1e300}, {2e200, -1e300}, {3e200, 1e300}};
}

void tst_ChartTrendFormula::impossibleFits()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, points);
    TrendChart shown(points, ChartTrendDataFormula::TrendType(type));
    const QImage image = shown.render();
    QVERIFY(shown.formula->fitFailed());
    QVERIFY(shown.formula->coefficients().isEmpty());
    QVERIFY(shown.formula->screenPoints().isEmpty());
    // A failed fit gives an empty text, unlike a linear formula whose coefficients were set to an
    // empty list, which reads "y = 0".
    QCOMPARE(shown.formula->formulaToString(), QString());
    // The entry series is hidden, so a single matching pixel would mean that a curve was drawn
    // after all.
    QCOMPARE(trendPixels(image), 0);
    // Points that can be fitted later clear the state.
    shown.entry->clear();
    // Three points with different, positive X and positive Y suit each kind: the logarithms exist
    // and there are enough points for order 2.
    for (const QPointF &p : QList<QPointF>{{1, 2}, {2, 4}, {3, 8}})
        shown.entry->addXY(p.x(), p.y());
    QVERIFY(trendPixels(shown.render()) > 0);
    QVERIFY(!shown.formula->fitFailed());
    QVERIFY(!shown.formula->formulaToString().isEmpty());
}

void tst_ChartTrendFormula::sampling()
{
    // About one sample per pixel of the X axis, each on the curve, inside
    // the X range, in order.
    TrendChart shown({{1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}}, ChartTrendDataFormula::TrendPolynomial);
    shown.render();
    const QList<QPointF> &points = shown.formula->screenPoints();
    const QRect rx = shown.view->axisX()->boundingRect();
    // right() belongs to the rectangle, hence the + 1 for the number of pixels. Two samples more
    // or fewer are allowed.
    QVERIFY(std::abs(points.size() - (rx.right() - rx.left() + 1)) <= 2);
    QCOMPARE(points.first(), shown.pixel(0, 0));
    QCOMPARE(points.last(), shown.pixel(10, 100));
    for (qsizetype i = 0; i < points.size(); ++i) {
        // Undoes the X part of pixel() for the range 0 to 10: with a plot from 50 to 350, screen
        // position 200 gives 5 again.
        const double x = (points[i].x() - rx.left()) / double(rx.right() - rx.left()) * 10;
        QVERIFY(std::fabs(points[i].y() - shown.pixel(x, x * x).y()) < 1e-6);
        if (i > 0)
            QVERIFY(points[i].x() > points[i - 1].x());
    }
    // The linear kind: its two ends only.
    TrendChart line({{1, 3}, {2, 5}, {3, 7}}, ChartTrendDataFormula::TrendLinear);
    line.render();
    QCOMPARE(line.formula->screenPoints(), (QList<QPointF>{line.pixel(0, 1), line.pixel(10, 21)}));
    // A logarithm has no value at 0: that sample is left out.
    TrendChart log({{1, 0}, {std::exp(1.0), 2}, {std::exp(2.0), 4}}, ChartTrendDataFormula::TrendLogarithmic);
    log.render();
    QVERIFY(log.formula->screenPoints().first().x() > log.pixel(0, 0).x());
}

void tst_ChartTrendFormula::trendRange()
{
    TrendChart shown({{1, 3}, {2, 5}, {3, 7}}, ChartTrendDataFormula::TrendLinear);
    // The limits are given in reverse on purpose; they must be stored as 2 and 5.
    shown.formula->setTrendRange(5, 2);
    double lo = 0, hi = 0;
    shown.formula->trendRange(lo, hi);
    QCOMPARE(lo, 2.0);
    QCOMPARE(hi, 5.0);
    shown.render();
    // Rendering moves the axis to the trend range, although TrendChart had fixed it at 0 to 10.
    QCOMPARE(shown.view->axisX()->minValue(), 2.0);
    QCOMPARE(shown.view->axisX()->maxValue(), 5.0);
    // Rendered again so that the screen points and pixel() both use the new axis range. On y = 2 x
    // + 1 the ends are (2, 5) and (5, 11).
    shown.render();
    QCOMPARE(shown.formula->screenPoints(), (QList<QPointF>{shown.pixel(2, 5), shown.pixel(5, 11)}));
}

void tst_ChartTrendFormula::polynomialOrder()
{
    ChartTrendDataFormula formula(ChartTrendDataFormula::TrendPolynomial, nullptr);
    QCOMPARE(formula.polynomialTrendOrder(), 2);
    // Each row holds the order asked for and the order kept. Values are held between 2 and 6, so 1
    // and -5 become 2, and 9 becomes 6.
    const int rows[][2] = {{1, 2}, {9, 6}, {4, 4}, {-5, 2}, {6, 6}};
    for (const auto &row : rows) {
        formula.setPolynomialTrendOrder(row[0]);
        QCOMPARE(formula.polynomialTrendOrder(), row[1]);
    }
    // A cubic through four exact points with order 3.
    TrendChart shown({{0, 1}, {1, 2}, {2, 9}, {3, 28}}, ChartTrendDataFormula::TrendPolynomial);
    shown.formula->setPolynomialTrendOrder(3);
    shown.render();
    const QList<double> &c = shown.formula->coefficients();
    QCOMPARE(c.size(), 4);
    const double expected[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        QVERIFY(std::fabs(c[i] - expected[i]) < 1e-6);
}

void tst_ChartTrendFormula::drawsOnlyTheCurve()
{
    // The displaying series' own points go; the curve is drawn in its
    // colour, and no marker.
    TrendChart shown({{1, 30}, {9, 70}}, ChartTrendDataFormula::TrendLinear);
    // The line through (1, 30) and (9, 70) passes 50 at x = 5, so this point at 95 is well clear
    // of it and a marker there could not be mistaken for the curve.
    shown.shown->addXY(5, 95);
    QCOMPARE(shown.shown->count(), 1);
    const QImage image = shown.render();
    // Rendering itself removes the displaying series' own points; the count was still 1 just
    // before.
    QCOMPARE(shown.shown->count(), 0);
    const QPointF mid = shown.pixel(5, 50);
    bool onLine = false;
    // A few rows around the middle are searched because int() cuts off the fraction and the line
    // may lie a pixel away.
    for (int dy = -2; dy <= 2; ++dy)
        onLine = onLine || trendColoured(image.pixel(int(mid.x()), int(mid.y()) + dy));
    QVERIFY(onLine);
    const QPointF off = shown.pixel(5, 95);
    for (int dy = -4; dy <= 4; ++dy)
        QVERIFY(!trendColoured(image.pixel(int(off.x()), int(off.y()) + dy)));
}

void tst_ChartTrendFormula::paintsOnceAndFitsOncePerChange()
{
    QList<QPointF> points;
    // X runs from 0 to 9.995 and Y from 10 to 49.98, all inside the fixed axis ranges.
    for (int i = 0; i < 2000; ++i)
        points.append({i * 0.005, 10 + i * 0.02});
    TrendChart shown(points, ChartTrendDataFormula::TrendPolynomial);
    shown.formula->setPolynomialTrendOrder(6);
    shown.formula->setTrendRange(0, 9);
    PaintCounter counter;
    // Installed before show() so that the first paint is counted too.
    shown.chart.installEventFilter(&counter);
    shown.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.chart));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QVERIFY(counter.paints >= 1);
    const int paints = counter.paints;
    // Taken once the window has settled; the checks below compare with these two numbers and not
    // with absolute counts.
    const int fits = shown.formula->fitCount();
    // Nothing changed: no more paints come by themselves.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // A paint that altered the chart would schedule the next one, and this count would keep
    // growing.
    QCOMPARE(counter.paints, paints);
    // Asked to repaint, the trend draws again without fitting again.
    for (int i = 0; i < 3; ++i) {
        shown.chart.repaint();
        QCoreApplication::processEvents();
    }
    // repaint() paints at once and is not merged with other requests, so three calls give exactly
    // three paints.
    QCOMPARE(counter.paints, paints + 3);
    QCOMPARE(shown.formula->fitCount(), fits);
    // One changed value is a change of the data: one new fit.
    shown.entry->at(5)->setValueY(40);
    shown.chart.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(shown.formula->fitCount(), fits + 1);
    shown.chart.repaint();
    // The second repaint after the change must reuse the fit made by the first.
    QCOMPARE(shown.formula->fitCount(), fits + 1);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    // The change may bring further paints of its own, so the count is taken anew after the events
    // are handled, and from then on it must stand still.
    const int settled = counter.paints;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(counter.paints, settled);
}

void tst_ChartTrendFormula::movingAverages()
{
    const double values[] = {2, 4, 6, 8};
    // A null array gives 0 even though a count of 3 is passed with it.
    QCOMPARE(ChartDataFormulaPrivate::calcSMAOnArray(nullptr, 3), 0.0);
    QCOMPARE(ChartDataFormulaPrivate::calcSMAOnArray(values, 4), 5.0);
    // With a previous average of 0 the new value comes back as it is; the next line expects the
    // same for an alpha of 0.
    QCOMPARE(ChartDataFormulaPrivate::calcEMA(7, 0, 0.5), 7.0);
    QCOMPARE(ChartDataFormulaPrivate::calcEMA(7, 3, 0), 7.0);
    // 0.25 * 7 + 0.75 * 3 = 1.75 + 2.25 = 4.
    QCOMPARE(ChartDataFormulaPrivate::calcEMA(7, 3, 0.25), 4.0);
    QCOMPARE(ChartDataFormulaPrivate::calcEMAOnArray(nullptr, 3, 0.5), 0.0);
    QCOMPARE(ChartDataFormulaPrivate::calcEMAOnArray(values, 1, 0.5), 2.0);
    // Mean of 2, 4, 6 is 4; alpha -1 becomes 2 / 5: 0.6 * 4 + 0.4 * 8.
    QCOMPARE(ChartDataFormulaPrivate::calcEMAOnArray(values, 4, -1), 0.6 * 4 + 0.4 * 8);
}

void tst_ChartTrendFormula::seriesGoneFirst()
{
    // The entry series deleted while the trend shows it; then the
    // displaying series deleted with its formula.
    auto shown = std::make_unique<TrendChart>(QList<QPointF>{{1, 3}, {2, 5}}, ChartTrendDataFormula::TrendLinear);
    shown->render();
    QCOMPARE(shown->formula->inputSeriesCount(), 1);
    QCOMPARE(shown->formula->findInputSeriesIndex(shown->entry), 0);
    delete shown->entry;
    // The input's place reads as null once the series is deleted, so code that walks the inputs
    // has to check each one.
    QVERIFY(!shown->formula->inputSeriesAt(0));
    // An index past the end also gives null.
    QCOMPARE(shown->formula->inputSeriesAt(5), nullptr);
    // Rendering without the input must work and must drop the old screen points, so no stale curve
    // stays behind.
    shown->render();
    QVERIFY(shown->formula->screenPoints().isEmpty());
    QPointer<ChartTrendDataFormula> formula = shown->formula;
    // The displaying series takes its formula with it, which the tracking pointer shows by turning
    // null.
    delete shown->shown;
    QVERIFY(!formula);
}

QTEST_MAIN(tst_ChartTrendFormula)
#include "tst_charttrendformula.moc"
