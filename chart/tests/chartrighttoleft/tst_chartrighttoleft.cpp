// SPDX-License-Identifier: MIT
// A chart laid out right to left is the mirror of the same chart left to
// right: legend, titles, axes and plot by geometry, the drawn series by
// their pixels (texts still read left to right and are left out); and a
// change of direction on a shown chart lays it out again at once.
#include <ZarvelChart/chart.h>
#include <ZarvelChart/chartbarseries.h>
#include <ZarvelChart/chartbubbleseries.h>
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartlineseries.h>
#include <ZarvelChart/chartopenhighlowcloseseries.h>
#include <ZarvelChart/charttitle.h>
#include <ZarvelChart/chartview2d.h>

#include "chart_p.h"
#include "charttitle_p.h"
#include "chartview2d_p.h"

#include <QtGui/QImage>
#include <QtTest/QTest>

#include <cmath>

namespace {
constexpr int Width = 480;
constexpr int Height = 320;

Chart2DViewItem *viewItemOf(Chart &chart)
{
    Chart2DItem *tree = ChartPrivate::get(&chart)->item;
    return tree ? static_cast<Chart2DViewItem *>(tree->viewsItem()->children().value(0)) : nullptr;
}

ChartView2D *viewOf(Chart &chart)
{
    return static_cast<ChartView2D *>(chart.views().first());
}

void fill(Chart &chart, const QString &kind)
{
    chart.resize(Width, Height);
    chart.legend()->setVisible(true);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Title"));
    title->setAlignment(Qt::AlignLeft);
    chart.appendTitle(title);
    auto *side = new ChartTitle;
    side->setText(QStringLiteral("Side"));
    side->setDockPosition(ChartTitle::LeftDock);
    chart.appendTitle(side);
    if (kind == QLatin1String("line") || kind == QLatin1String("bar")) {
        for (int s = 0; s < 2; ++s) {
            ChartSeries2D *series = nullptr;
            if (kind == QLatin1String("line")) {
                auto *line = new ChartLineSeries2D;
                line->label()->setVisible(false);
                series = line;
            } else {
                auto *bars = new ChartBarSeries2D;
                bars->label()->setVisible(false);
                series = bars;
            }
            series->setXScaleType(ChartSeries2D::ScaleNumerical);
            series->setName(QStringLiteral("s%1").arg(s));
            for (int i = 0; i < 6; ++i)
                series->addXY(i, 2 + s + std::fmod(i * 3.7 + s, 5));
            chart.appendSeries(series);
        }
    } else if (kind == QLatin1String("ohlc") || kind == QLatin1String("candles")) {
        ChartOpenHighLowCloseSeries *series = kind == QLatin1String("ohlc") ? new ChartOpenHighLowCloseSeries
                                                                            : new ChartCandleStickSeries;
        const double closes[] = {10, 12, 11, 14, 9, 10};
        for (int i = 0; i < 6; ++i) {
            const double open = i ? closes[i - 1] : 9;
            series->addXYY1Y2Y3(QStringLiteral("%1").arg(i), std::min(open, closes[i]) - 2,
                                std::max(open, closes[i]) + 1, open, closes[i]);
        }
        chart.appendSeries(series);
    } else {
        auto *bubbles = new ChartBubbleSeries2D;
        bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
        bubbles->ChartSeries::label()->setVisible(false);
        for (int i = 0; i < 5; ++i)
            bubbles->addXYY1(i * 2, 1 + i % 3, 1 + i);
        chart.appendSeries(bubbles);
    }
    // The value axis' labels are texts: fixed so both sides show the same.
    viewOf(chart)->axisY()->setFixedRange(0, 20);
    viewOf(chart)->axisY()->setAutoRange(false);
}

QImage render(Chart &chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// x mirrored in the chart: the pixel column counted from the other edge.
int mirror(int x)
{
    return Width - 1 - x;
}

QRect mirror(const QRect &r)
{
    return QRect(QPoint(mirror(r.right()), r.top()), QPoint(mirror(r.left()), r.bottom()));
}

bool near(const QRect &a, const QRect &b, int slack)
{
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.right() - b.right()) <= slack
        && std::abs(a.top() - b.top()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

QString text(const QRect &r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}
} // namespace

class tst_ChartRightToLeft : public QObject
{
    Q_OBJECT
private slots:
    void mirrored_data();
    void mirrored();
    void changeWhileShown();
};

void tst_ChartRightToLeft::mirrored_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"line", "bar", "ohlc", "candles", "bubble"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_ChartRightToLeft::mirrored()
{
    QFETCH(QString, kind);
    Chart ltr;
    fill(ltr, kind);
    Chart rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    fill(rtl, kind);
    const QImage a = render(ltr);
    const QImage b = render(rtl);

    // Geometry: the plot, the value axis (on the right now), the legend and
    // the titles stand where the mirror puts them (an axis' line belongs to
    // the plot on its left side only: a pixel or two of slack).
    const QRect plotA = viewItemOf(ltr)->viewFormItem()->bounds();
    const QRect plotB = viewItemOf(rtl)->viewFormItem()->bounds();
    QVERIFY2(near(plotB, mirror(plotA), 2) && plotB.width() == plotA.width(), qPrintable(text(plotB) + QLatin1String(" vs ") + text(mirror(plotA))));
    const QRect axisA = viewOf(ltr)->axisY()->boundingRect();
    const QRect axisB = viewOf(rtl)->axisY()->boundingRect();
    QVERIFY(axisA.right() < plotA.center().x());
    QVERIFY2(near(axisB, mirror(axisA), 3), qPrintable(text(axisB) + QLatin1String(" vs ") + text(mirror(axisA))));
    const QRect legendA = ChartPrivate::get(&ltr)->item->legendItem()->rect();
    const QRect legendB = ChartPrivate::get(&rtl)->item->legendItem()->rect();
    QVERIFY(legendA.left() > plotA.center().x());
    QVERIFY2(near(legendB, mirror(legendA), 1), qPrintable(text(legendB) + QLatin1String(" vs ") + text(mirror(legendA))));
    const QList<GraphicsItem *> titlesA = ChartPrivate::get(&ltr)->item->titlesItem()->children();
    const QList<GraphicsItem *> titlesB = ChartPrivate::get(&rtl)->item->titlesItem()->children();
    QCOMPARE(titlesB.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QPoint pa = static_cast<ChartTitleItem *>(titlesA[i])->anchor();
        const QPoint pb = static_cast<ChartTitleItem *>(titlesB[i])->anchor();
        QVERIFY2(std::abs(pb.x() - mirror(pa.x())) <= 1 && pb.y() == pa.y(),
                 qPrintable(QStringLiteral("title %1: (%2, %3), mirror of (%4, %5)").arg(i).arg(pb.x()).arg(pb.y())
                                .arg(pa.x()).arg(pa.y())));
    }
    // Within the plot everything is mirrored: the argument axis runs from
    // the right, and the picture is the mirror of the left-to-right one,
    // but for a few edge pixels of rounding.
    const ChartAxis *xa = viewOf(ltr)->axisX();
    const ChartAxis *xb = viewOf(rtl)->axisX();
    QCOMPARE(xb->boundingRect().width(), xa->boundingRect().width());
    const auto inPlot = [&](int x) { return xb->boundingRect().left() + xa->boundingRect().right() - x; };
    for (double v : {xa->minValue(), (xa->minValue() + xa->maxValue()) / 2, xa->maxValue() - 0.3})
        QVERIFY(std::abs(xb->valueToPoint(v) - inPlot(int(xa->valueToPoint(v)))) <= 1);

    int differing = 0;
    int drawn = 0;
    for (int y = plotA.top() + 1; y < plotA.bottom(); ++y) {
        for (int x = plotA.left() + 1; x < plotA.right(); ++x) {
            // Antialiased edges fall a pixel either way: the best of the
            // mirrored pixel and its neighbours counts.
            const QRgb p = a.pixel(x, y);
            int d = 765;
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb q = b.pixel(inPlot(x) + dx, y);
                d = std::min(d, std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                                    + std::abs(qBlue(p) - qBlue(q)));
            }
            differing += d > 60 ? 1 : 0;
            drawn += qGray(p) < 200 ? 1 : 0;
        }
    }
    const int area = (plotA.width() - 2) * (plotA.height() - 2);
    QVERIFY2(drawn > area / 100, qPrintable(QString::number(drawn)));
    QVERIFY2(differing < area / 200, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(area)));
}

void tst_ChartRightToLeft::changeWhileShown()
{
    Chart chart;
    fill(chart, QStringLiteral("bar"));
    chart.grab();
    const QRect before = viewOf(chart)->axisY()->boundingRect();
    chart.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(ChartPrivate::get(&chart)->pendingUpdate, int(ChartObject::UpdateView));
    chart.grab();
    QVERIFY(near(viewOf(chart)->axisY()->boundingRect(), mirror(before), 3));
    chart.setLayoutDirection(Qt::LeftToRight);
    chart.grab();
    QCOMPARE(viewOf(chart)->axisY()->boundingRect(), before);
}

QTEST_MAIN(tst_ChartRightToLeft)
#include "tst_chartrighttoleft.moc"
