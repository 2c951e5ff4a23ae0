// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/charttitle.h>

#include "chart_p.h"
#include "chartlegend_p.h"
#include "charttextpainter.h"
#include "charttitle_p.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
// A legend entry with a fixed name.
class Entry : public ChartLegendInterface
{
public:
    explicit Entry(const QString &name)
        : m_name(name)
    {
    }
    const QString &legendName() const override { return m_name; }
    void drawLegendComponent(QPainter *, const QRect &) override {}

private:
    QString m_name;
};

QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}
} // namespace

class tst_ChartTitleLegend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void legendGrid_data();
    void legendGrid();
    void legendPlacement_data();
    void legendPlacement();
    void invisibleLegendMakesNoItem();
    void titleAnchor_data();
    void titleAnchor();
    void titleVisibility();
};

void tst_ChartTitleLegend::legendGrid_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("firstColumn");
    QTest::newRow("left to right") << int(ChartLegend::LegendLeftToRight) << 0 << 5 << QList<int>{0};
    QTest::newRow("top to bottom") << int(ChartLegend::LegendTopToBottom) << 0 << 1 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("two columns down") << int(ChartLegend::LegendTopToBottom) << 2 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("two columns across") << int(ChartLegend::LegendLeftToRight) << 2 << 2 << QList<int>{0, 2, 4};
    QTest::newRow("more columns than entries") << int(ChartLegend::LegendTopToBottom) << 9 << 5 << QList<int>{0};
}

void tst_ChartTitleLegend::legendGrid()
{
    QFETCH(int, direction);
    QFETCH(int, columnCount);
    QFETCH(int, columns);
    QFETCH(QList<int>, firstColumn);
    ChartLegend legend;
    legend.setDirection(ChartLegend::LegendDirection(direction));
    legend.setColumnCount(columnCount);
    ChartLegendItem item(&legend, nullptr);
    QList<Entry *> entries;
    for (int i = 0; i < 5; ++i) {
        entries.append(new Entry(QStringLiteral("entry %1").arg(i)));
        item.addItem(entries.last());
    }
    const ChartLegendItem::Grid grid = item.grid();
    QCOMPARE(grid.columns, columns);
    QList<int> first;
    for (int r = 0; r < grid.rows; ++r) {
        if (grid.entry(0, r) >= 0)
            first.append(grid.entry(0, r));
    }
    QCOMPARE(first, firstColumn);
    qDeleteAll(entries);
}

void tst_ChartTitleLegend::legendPlacement_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("expect");
    QTest::newRow("defaults: top right, narrows") << int(ChartLegend::LegendFarOutside) << int(ChartLegend::LegendNear)
                                                 << "topright";
    QTest::newRow("below, lowers the bottom") << int(ChartLegend::LegendNear) << int(ChartLegend::LegendFarOutside)
                                             << "bottom";
    QTest::newRow("centred, floating") << int(ChartLegend::LegendCenter) << int(ChartLegend::LegendCenter)
                                      << "centre";
}

void tst_ChartTitleLegend::legendPlacement()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QString, expect);
    ChartLegend legend;
    legend.setHorizontalAlignment(ChartLegend::LegendAlignment(horizontal));
    legend.setVerticalAlignment(ChartLegend::LegendAlignment(vertical));
    ChartLegendItem item(&legend, nullptr);
    Entry a(QStringLiteral("first")), b(QStringLiteral("second"));
    item.addItem(&a);
    item.addItem(&b);
    const QSize s = item.size();
    // Two rows of marker height 16 (taller than the text): 16 + 16 + 2,
    // and a border of 1: padding 3.
    QCOMPARE(s.height(), 16 + 16 + 2 + 2 * 3);
    const QRect area = edges(10, 10, 409, 309);
    QRect remaining = area;
    item.calculateItem(remaining);
    if (expect == QLatin1String("topright")) {
        QCOMPARE(item.rect(), edges(409 - s.width(), 10, 409 - 1, 10 + s.height() - 1));
        QCOMPARE(remaining, edges(10, 10, 409 - s.width() - 10, 309));
    } else if (expect == QLatin1String("bottom")) {
        QCOMPARE(item.rect().top(), 309 - s.height());
        QCOMPARE(item.rect().left(), 10);
        QCOMPARE(remaining, edges(10, 10, 409, 309 - s.height() - 10));
    } else {
        QCOMPARE(item.rect().left(), (10 + 409 - s.width()) / 2);
        QCOMPARE(item.rect().top(), (10 + 309 - s.height()) / 2);
        QCOMPARE(remaining, area);
    }
}

void tst_ChartTitleLegend::invisibleLegendMakesNoItem()
{
    Chart chart;
    chart.resize(300, 200);
    auto *series = new ChartPointSeries;
    series->addXY(1, 1);
    chart.appendSeries(series);
    chart.grab();
    Chart2DItem *root = ChartPrivate::_get(&chart)->item;
    QVERIFY(!chart.legend()->isVisible());
    QCOMPARE(root->legendItem(), nullptr);
    chart.legend()->setVisible(true);
    chart.grab();
    root = ChartPrivate::_get(&chart)->item;
    QVERIFY(root->legendItem());
    QCOMPARE(root->legendItem()->entries().size(), 1);
}

void tst_ChartTitleLegend::titleAnchor_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("dock");
    QTest::addColumn<int>("indent");
    QTest::newRow("top centred") << int(Qt::AlignCenter) << int(ChartTitle::TopDock) << 0;
    QTest::newRow("top right") << int(Qt::AlignRight) << int(ChartTitle::TopDock) << 0;
    QTest::newRow("top left, indented") << int(Qt::AlignLeft) << int(ChartTitle::TopDock) << 4;
    QTest::newRow("bottom centred") << int(Qt::AlignCenter) << int(ChartTitle::BottomDock) << 0;
}

void tst_ChartTitleLegend::titleAnchor()
{
    QFETCH(int, alignment);
    QFETCH(int, dock);
    QFETCH(int, indent);
    ChartTitle title;
    title.setText(QStringLiteral("A title"));
    title.setAlignment(Qt::Alignment(alignment));
    title.setDockPosition(ChartTitle::DockPosition(dock));
    title.setIndent(indent);
    QString text = title.text();
    ChartTitleItem item(&title, text, nullptr);
    const QRect bounds = edges(0, 0, 399, 299);
    QRect remaining = bounds;
    item.calculateItem(bounds, remaining);
    ChartRotatedTextPainterNearLine painter(text, title.font(), true, QPoint(0, 0),
                                            ChartRotatedTextPainterNearLine::Bottom, 0);
    const QRect textRect = painter.roundedBounds();
    const int th = textRect.height();
    const int tw = textRect.width();
    if (dock == ChartTitle::TopDock) {
        QCOMPARE(item.anchor().y(), 5);
        QCOMPARE(remaining, edges(0, th + indent, 399, 299));
    } else {
        QCOMPARE(item.anchor().y(), 299 - 5);
        QCOMPARE(remaining, edges(0, 0, 399, 299 - th));
    }
    if (alignment == Qt::AlignCenter)
        QCOMPARE(item.anchor().x(), 200);
    else if (alignment == Qt::AlignRight)
        QCOMPARE(item.anchor().x(), int(399 - tw / 2.0 - 5));
    else
        QCOMPARE(item.anchor().x(), int(tw / 2.0 + 5));
}

void tst_ChartTitleLegend::titleVisibility()
{
    Chart chart;
    chart.resize(300, 200);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("shown"));
    chart.appendTitle(title);
    chart.grab();
    QCOMPARE(ChartPrivate::_get(&chart)->item->titlesItem()->count(), 1);
    QSignalSpy spy(title, &ChartTitle::visibleChanged);
    title->setVisible(false);
    title->setVisible(false);
    QCOMPARE(spy.count(), 1);
    chart.grab();
    QCOMPARE(ChartPrivate::_get(&chart)->item->titlesItem()->count(), 0);
    QCOMPARE(title->textAngle(), 0);
    title->setDockPosition(ChartTitle::LeftDock);
    QCOMPARE(title->textAngle(), 270);
    QCOMPARE(ChartTitlePrivate::get(title)->nearTextPosition(), int(ChartRotatedTextPainterNearLine::Right));
}

QTEST_MAIN(tst_ChartTitleLegend)
#include "tst_charttitlelegend.moc"
