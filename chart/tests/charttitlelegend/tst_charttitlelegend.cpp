// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartlegend.h>
#include <ZarvelChart/chartpointseries.h>
#include <ZarvelChart/charttitle.h>

#include "chart_p.h"
#include "chartlegend_p.h"
#include "charttextpainter.h"
#include "charttitle_p.h"

#include <ZarvelChart/chartview2d.h>

#include <QtCore/QDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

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
    // legendName() hands out a reference to this string, so a caller may use that reference only
    // while the entry lives.
    QString m_name;
};

// Both corners belong to the rectangle: edges(10, 10, 409, 309) is 400 wide and 300 high, and its
// right() is 409. The tests can therefore state expected edges without adding or subtracting one.
QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}
} // namespace

// Layout is tested in two ways: a bare ChartLegendItem or ChartTitleItem is built and asked for
// its geometry, or a whole Chart is grabbed and the items it made are looked up through
// ChartPrivate.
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
    void manyEntriesWrap_data();
    void manyEntriesWrap();
};

void tst_ChartTitleLegend::legendGrid_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("columnCount");
    QTest::addColumn<int>("columns");
    // The entry indices expected in column 0, from top to bottom. Together with the column count
    // they tell whether the five entries are filled in down or across.
    QTest::addColumn<QList<int>>("firstColumn");
    QTest::newRow("left to right") << int(ChartLegend::LegendLeftToRight) << 0 << 5 << QList<int>{0};
    QTest::newRow("top to bottom") << int(ChartLegend::LegendTopToBottom) << 0 << 1 << QList<int>{0, 1, 2, 3, 4};
    // Five entries in two columns need three rows. Filled downwards, column 0 takes 0, 1, 2 and
    // column 1 takes 3, 4.
    QTest::newRow("two columns down") << int(ChartLegend::LegendTopToBottom) << 2 << 2 << QList<int>{0, 1, 2};
    // Filled across, the rows are 0 1, 2 3 and 4, so column 0 reads 0, 2, 4.
    QTest::newRow("two columns across") << int(ChartLegend::LegendLeftToRight) << 2 << 2 << QList<int>{0, 2, 4};
    // Nine columns are asked for, but five entries can fill only five, one in each.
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
        // A negative index marks a cell without an entry.
        if (grid.entry(0, r) >= 0)
            first.append(grid.entry(0, r));
    }
    QCOMPARE(first, firstColumn);
    // The test owns the entries. They are deleted while the item still exists, so the item must
    // not use them from here on.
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
    // The width depends on the font, so the expected edges below are built from the measured size
    // and not from fixed numbers.
    const QSize s = item.size();
    // Two rows of marker height 16 (taller than the text): 16 + 16 + 2,
    // and a border of 1: padding 3.
    QCOMPARE(s.height(), 16 + 16 + 2 + 2 * 3);
    // The area starts at 10 and not at 0, so a layout that forgot to add the origin would give
    // wrong edges here.
    const QRect area = edges(10, 10, 409, 309);
    QRect remaining = area;
    // The argument is changed in place: the legend takes its share and leaves the rest for what is
    // laid out next.
    item.calculateItem(remaining);
    if (expect == QLatin1String("topright")) {
        // With a legend 60 wide, the item runs from 349 to 408, one short of the area's right
        // edge, and the remaining area ends at 409 - 60 - 10 = 339.
        QCOMPARE(item.rect(), edges(409 - s.width(), 10, 409 - 1, 10 + s.height() - 1));
        QCOMPARE(remaining, edges(10, 10, 409 - s.width() - 10, 309));
    } else if (expect == QLatin1String("bottom")) {
        // The height is 40, so the top is at 309 - 40 = 269 and the remaining area ends at 259.
        // The near horizontal alignment keeps the left edge at 10.
        QCOMPARE(item.rect().top(), 309 - s.height());
        QCOMPARE(item.rect().left(), 10);
        QCOMPARE(remaining, edges(10, 10, 409, 309 - s.height() - 10));
    } else {
        // The division drops the fraction: for a height of 40 the top is (319 - 40) / 2 = 139. A
        // floating legend takes no room, so the remaining area must come back unchanged.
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
    // The item tree is read only after a grab, which paints the chart and so has it lay out its
    // items.
    chart.grab();
    Chart2DItem *root = ChartPrivate::get(&chart)->item;
    QVERIFY(!chart.legend()->isVisible());
    QCOMPARE(root->legendItem(), nullptr);
    chart.legend()->setVisible(true);
    chart.grab();
    // The root is fetched again because the second grab may have replaced the item the first one
    // made.
    root = ChartPrivate::get(&chart)->item;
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
    // The item and the measuring painter below get the same string, so both work on the same text
    // extent.
    QString text = title.text();
    ChartTitleItem item(&title, text, nullptr);
    const QRect bounds = edges(0, 0, 399, 299);
    QRect remaining = bounds;
    item.calculateItem(bounds, remaining);
    // The expected extent is measured with the title's own font, which keeps the comparisons
    // independent of the fonts installed on the machine.
    ChartRotatedTextPainterNearLine painter(text, title.font(), true, QPoint(0, 0),
                                            ChartRotatedTextPainterNearLine::Bottom, 0);
    const QRect textRect = painter.roundedBounds();
    const int th = textRect.height();
    const int tw = textRect.width();
    // The anchor lies 5 inside the docked edge. For a text 20 high with an indent of 4 the
    // remaining area starts at 24 under a top title; above a bottom title without indent it ends
    // at 279.
    if (dock == ChartTitle::TopDock) {
        QCOMPARE(item.anchor().y(), 5);
        QCOMPARE(remaining, edges(0, th + indent, 399, 299));
    } else {
        QCOMPARE(item.anchor().y(), 299 - 5);
        QCOMPARE(remaining, edges(0, 0, 399, 299 - th));
    }
    // Half the width is kept as a fraction until the end: a text 61 wide is anchored at int(399 -
    // 30.5 - 5) = 363 on the right and at int(35.5) = 35 on the left.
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
    QCOMPARE(ChartPrivate::get(&chart)->item->titlesItem()->count(), 1);
    QSignalSpy spy(title, &ChartTitle::visibleChanged);
    title->setVisible(false);
    // The second call changes nothing, so it must not emit the signal again; the spy counts one.
    title->setVisible(false);
    QCOMPARE(spy.count(), 1);
    chart.grab();
    QCOMPARE(ChartPrivate::get(&chart)->item->titlesItem()->count(), 0);
    QCOMPARE(title->textAngle(), 0);
    // The dock side alone decides the angle here: docking left turns the text to 270 degrees and
    // puts its near side on the right.
    title->setDockPosition(ChartTitle::LeftDock);
    QCOMPARE(title->textAngle(), 270);
    QCOMPARE(ChartTitlePrivate::get(title)->nearTextPosition(), int(ChartRotatedTextPainterNearLine::Right));
}

void tst_ChartTitleLegend::manyEntriesWrap_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QSize>("size");
    QTest::newRow("60 series down the side") << 60 << int(ChartLegend::LegendTopToBottom) << QSize(800, 500);
    QTest::newRow("12 series down the side") << 12 << int(ChartLegend::LegendTopToBottom) << QSize(600, 400);
    QTest::newRow("40 series across the bottom") << 40 << int(ChartLegend::LegendLeftToRight) << QSize(700, 500);
}

// A legend with more entries than one column (row) holds wraps into more
// of them: every entry is drawn inside the chart, and every series has a
// colour of its own, also past the palette's length.
void tst_ChartTitleLegend::manyEntriesWrap()
{
    QFETCH(int, series);
    QFETCH(int, direction);
    QFETCH(QSize, size);
    Chart chart;
    chart.resize(size);
    chart.legend()->setVisible(true);
    chart.legend()->setDirection(ChartLegend::LegendDirection(direction));
    // Entries that run across need the chart's width, so this legend is moved below the plot.
    if (direction == ChartLegend::LegendLeftToRight) {
        chart.legend()->setHorizontalAlignment(ChartLegend::LegendCenter);
        chart.legend()->setVerticalAlignment(ChartLegend::LegendFarOutside);
    }
    QList<ChartPointSeries *> all;
    for (int i = 0; i < series; ++i) {
        auto *s = new ChartPointSeries;
        s->setXScaleType(ChartSeries2D::ScaleNumerical);
        s->label()->setVisible(false);
        s->setName(QStringLiteral("Series %1").arg(i));
        s->addXY(i, i % 7);
        chart.appendSeries(s);
        all.append(s);
    }
    const QImage image = chart.grab().toImage();
    // Pictures are written only when the variable is set, so an ordinary run leaves no files
    // behind.
    if (qEnvironmentVariableIsSet("ZVL_CHART_PICTURES"))
        image.save(QDir(qEnvironmentVariable("ZVL_CHART_PICTURES"))
                       .filePath(QStringLiteral("legend_%1_%2.png").arg(series).arg(direction)));
    auto *item = ChartPrivate::get(&chart)->item->findChild<ChartLegendItem *>();
    QVERIFY(item);
    QCOMPARE(item->entries().size(), series);
    // Every entry has a cell, and the legend lies inside the chart.
    const ChartLegendItem::Grid grid = item->grid();
    // The cells come in column order. Once sorted they must read 0, 1, 2 and so on, which shows
    // both a lost entry and one placed twice. The size is compared first so that at(i) stays in
    // range.
    QList<int> cells;
    for (int c = 0; c < grid.columns; ++c) {
        for (int r = 0; r < grid.rows; ++r) {
            if (grid.entry(c, r) >= 0)
                cells.append(grid.entry(c, r));
        }
    }
    std::sort(cells.begin(), cells.end());
    QCOMPARE(cells.size(), series);
    for (int i = 0; i < series; ++i)
        QCOMPARE(cells.at(i), i);
    QVERIFY2(QRect(QPoint(0, 0), size).contains(item->rect()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(item->rect().x()).arg(item->rect().y())
                            .arg(item->rect().width()).arg(item->rect().height())));
    // Wrapping is demanded only above 20 entries, so the row with 12 series may keep a single
    // column.
    if (series > 20)
        QVERIFY(direction == ChartLegend::LegendTopToBottom ? grid.columns > 1 : grid.rows > 1);
    // The plot keeps most of the chart.
    auto *view = static_cast<ChartView2D *>(chart.views().first());
    // The bound is a third of the chart's width: in a chart 800 wide the plot must be wider than
    // 266.
    QVERIFY(view->boundingRect().width() > size.width() / 3);
    // Each series its own colour.
    QSet<QRgb> colours;
    // Equal colours fall together in the set, so its size reaches the number of series only if no
    // two share one.
    for (ChartPointSeries *s : all)
        colours.insert(s->color().rgb());
    QCOMPARE(colours.size(), series);
}

QTEST_MAIN(tst_ChartTitleLegend)
#include "tst_charttitlelegend.moc"
