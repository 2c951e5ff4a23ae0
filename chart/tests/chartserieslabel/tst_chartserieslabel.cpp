// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/chartserieslabel.h>

#include "chartmath.h"
#include "chartserieslabel_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

// Covers the text of a series label, from the check of the user's printf format to the choice
// between own text, zero and number, then the placing of the label's box around its anchor, the
// colours used when none is set, and the visibility signal.
class tst_ChartSeriesLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatIsCheckedBeforeUse_data();
    void formatIsCheckedBeforeUse();
    void pointLabel_data();
    void pointLabel();
    void boxAtAnAngle_data();
    void boxAtAnAngle();
    void coloursFallBack();
    void unchangedVisibilityIsQuiet();
};

void tst_ChartSeriesLabel::formatIsCheckedBeforeUse_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");

    QTest::newRow("one decimal") << "%.1f" << 3.14159 << true << "3.1";
    // The width of 5 pads "3.14" with one blank, hence the two blanks after "about"; "%%" prints
    // one percent sign and does not count as a conversion.
    QTest::newRow("text around, percent sign") << "about %5.2f%% of it" << 3.14159 << true << "about  3.14% of it";
    QTest::newRow("flags and long modifier") << "%+08.3lf" << -2.5 << true << "-002.500";
    QTest::newRow("exponent") << "%.2e" << 12345.0 << true << "1.23e+04";
    QTest::newRow("g") << "%g" << 0.5 << true << "0.5";
    QTest::newRow("non-Latin text kept") << "≈%.0f €" << 7.0 << true << "≈7 €";
    // The value is passed as one double. %s and %n would take it for a pointer, to read from or to
    // write through, so such a format must be refused before any printf call sees it.
    QTest::newRow("hostile: string, store, hex") << "%s%n%x" << 1.0 << false << "";
    QTest::newRow("hostile: store alone") << "%n" << 1.0 << false << "";
    QTest::newRow("hostile: pointer") << "%p" << 1.0 << false << "";
    QTest::newRow("integer conversion") << "%d" << 1.0 << false << "";
    QTest::newRow("two conversions") << "%.1f %.1f" << 1.0 << false << "";
    // A star takes its width from a further int argument, which is never passed.
    QTest::newRow("star width") << "%*f" << 1.0 << false << "";
    // Width and precision are bounded as well, since a short format could otherwise ask for an
    // enormous text.
    QTest::newRow("huge width") << "%100000f" << 1.0 << false << "";
    QTest::newRow("huge precision") << "%.999f" << 1.0 << false << "";
    QTest::newRow("long double") << "%Lf" << 1.0 << false << "";
    QTest::newRow("positional") << "%1$f" << 1.0 << false << "";
    QTest::newRow("trailing percent") << "%.1f%" << 1.0 << false << "";
    QTest::newRow("no conversion") << "plain" << 1.0 << false << "";
    QTest::newRow("only a percent sign") << "%%" << 1.0 << false << "";
}

void tst_ChartSeriesLabel::formatIsCheckedBeforeUse()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    // Starts as the opposite of the expected result, so the test fails if the function leaves the
    // flag unwritten in either case.
    bool ok = !accepted;
    QCOMPARE(zvl_formatChartValue(format, value, &ok), text);
    QCOMPARE(ok, accepted);

    // Through a label: a refused format falls back to the plain number.
    ChartPointSeries series;
    series.label()->setFormat(format);
    ChartDataPoint *point = series.addXY(0, value);
    // With "%d" and 1.0, for instance, the function itself gives an empty text but the label shows
    // "1".
    QCOMPARE(series.label()->pointLabel(point), accepted ? text : QString::number(value, 'g', 6));
}

void tst_ChartSeriesLabel::pointLabel_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("own text wins") << "peak" << 2.5 << "%.3f" << "peak";
    // The zero check comes before the format: "%.3f" would have made this "0.000".
    QTest::newRow("below 1e-6 is 0") << "" << 0.0000004 << "%.3f" << "0";
    QTest::newRow("negative below 1e-6 is 0") << "" << -0.0000004 << "" << "0";
    QTest::newRow("plain") << "" << 2.5 << "" << "2.5";
    QTest::newRow("six significant digits") << "" << 3.14159265 << "" << "3.14159";
    QTest::newRow("large") << "" << 123456789.0 << "" << "1.23457e+08";
}

// The point's own text is tried first, then the zero check, then the format, and at last the plain
// number with six significant digits. An empty own text counts as none.
void tst_ChartSeriesLabel::pointLabel()
{
    QFETCH(QString, own);
    QFETCH(double, y);
    QFETCH(QString, format);
    QFETCH(QString, text);
    ChartPointSeries series;
    series.label()->setFormat(format);
    ChartDataPoint *point = series.addXY(1, y, own);
    QCOMPARE(series.label()->pointLabel(point), text);
}

void tst_ChartSeriesLabel::boxAtAnAngle_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QRectF>("box");
    // A 20 x 10 text with a border of 1 at (100, 100): a 22 x 12 box.
    QTest::newRow("0: right") << 0.0 << QRectF(100, 94, 22, 12);
    // Angles run counter-clockwise from the right while y grows downwards, so 95 lies above the
    // anchor. It is centred although it is not exactly 90, whereas 355 below, just as far from 0,
    // already gets a corner position.
    QTest::newRow("95: centred above") << 95.0 << QRectF(89, 88, 22, 12);
    QTest::newRow("180: left") << 180.0 << QRectF(78, 94, 22, 12);
    QTest::newRow("270: centred below") << 270.0 << QRectF(89, 100, 22, 12);
    QTest::newRow("45: above right") << 45.0 << QRectF(100, 88, 22, 12);
    QTest::newRow("135: above left") << 135.0 << QRectF(78, 88, 22, 12);
    QTest::newRow("225: below left") << 225.0 << QRectF(78, 100, 22, 12);
    QTest::newRow("355: below right") << 355.0 << QRectF(100, 100, 22, 12);
    QTest::newRow("-90: centred below") << -90.0 << QRectF(89, 100, 22, 12);
}

void tst_ChartSeriesLabel::boxAtAnAngle()
{
    QFETCH(double, degrees);
    QFETCH(QRectF, box);
    QRectF inner;
    // The border is added on both sides, so 20 x 10 becomes 22 x 12. At 0 degrees the box starts
    // at the anchor and is centred on it in height: its top is 100 - 6 = 94.
    const QRectF r = ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(
        QPointF(100, 100), ChartMath::degree2Radian(degrees), QSizeF(20, 10), 1, inner);
    QCOMPARE(r, box);
    // The inner rectangle starts one border in but is 3 smaller in each direction, not 2: the box
    // at 0 degrees gives (101, 95) with a size of 19 x 9.
    QCOMPARE(inner, QRectF(box.left() + 1, box.top() + 1, box.width() - 3, box.height() - 3));
}

void tst_ChartSeriesLabel::coloursFallBack()
{
    // Outside a chart there is no theme: the point's start colour, darkened.
    ChartPointSeries series;
    series.setColor(QColor(200, 100, 50));
    ChartDataPoint *point = series.addXY(1, 1, QString(), QColor(40, 160, 80));
    ChartSeriesPointItem pointItem(point, nullptr);
    ChartSeriesLabelItem item(series.label(), &pointItem, nullptr);
    // The point's own colour wins over the series colour set above. darker(200) halves the
    // brightness, here to about (20, 80, 40).
    QCOMPARE(item.textColor(), QColor(40, 160, 80).darker(200));
    QCOMPARE(item.linkColor(), QColor(40, 160, 80).darker(200));
    series.label()->setTextColor(Qt::red);
    QCOMPARE(item.textColor(), QColor(Qt::red));
    // Setting the text colour changes the text alone; the border still takes the darkened point
    // colour.
    QCOMPARE(item.borderColor(), QColor(40, 160, 80).darker(200));
}

void tst_ChartSeriesLabel::unchangedVisibilityIsQuiet()
{
    ChartSeriesLabel label;
    QVERIFY(label.isVisible());
    QSignalSpy spy(&label, &ChartSeriesLabel::visibleChanged);
    label.setVisible(true);
    // Setting the value it already has must not emit, or listeners would react to a change that
    // did not happen.
    QCOMPARE(spy.count(), 0);
    label.setVisible(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(ChartSeriesLabelPrivate::get(&label)->lineLength, 15);
    // QFont::family gives the family asked for, so this holds even where the font is not
    // installed.
    QCOMPARE(label.font().family(), QStringLiteral("Tahoma"));
}

// Fonts need a QGuiApplication, so the variant without a GUI would not do here.
QTEST_MAIN(tst_ChartSeriesLabel)
#include "tst_chartserieslabel.moc"
