// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartpalette.h>
#include <ZarvelChart/charttheme.h>

#include "chart_p.h"
#include "chartdataformula.h"
#include "imagecompare.h"
#include "testseries.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>

// Exercises a Chart widget through grabbed pixels, its item tree and the signals it emits. The
// helpers below fill a chart, send it mouse events directly and keep what its signals report. The
// usual path is to add series, call grab() so that painting builds the item tree, and then look at
// pixels, items or hits. Changing the charted objects lets go of that tree, so a grab() has to
// come between a change and a look at the items. The later cases deliberately send events or
// delete objects in that gap.
Q_DECLARE_METATYPE(ChartHitInfo *)

namespace {
// One view item fills the chart but for the 1-pixel border and a 10-pixel
// margin, so the point (x, y) of the test series is a 6-pixel square at
// (11 + 10x, 11 + 10y).
QPoint pixelOf(double x, double y)
{
    // The 3 moves the sample off the square's edge into its middle: (4, 2) gives (11 + 40 + 3, 11
    // + 20 + 3) = (54, 34). int() cuts fractions towards zero.
    return QPoint(11 + int(x * 10) + 3, 11 + int(y * 10) + 3);
}

// Null until a paint has built the tree, and null again once the chart lets it go, so fetch it
// afresh after a change instead of keeping the pointer.
Chart2DItem *tree(Chart &chart)
{
    return ChartPrivate::get(&chart)->item;
}

// Gives -1 when there is no tree or no views item. A comparison with 0 therefore also proves that
// a tree was built.
int viewItemCount(Chart &chart)
{
    return tree(chart) && tree(chart)->viewsItem() ? tree(chart)->viewsItem()->count() : -1;
}

// sendEvent() delivers synchronously and does not involve the window system. Handlers and signals
// have run when this returns, and the chart need not be shown.
void move(Chart &chart, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(at), chart.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
}

// The left button is named as the cause, while the set of held buttons is empty because it is
// already up. No press goes before it.
void release(Chart &chart, const QPoint &at)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(at), chart.mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
}

// Fills its series with the squares of 0 to 4.
class SquaresFormula : public ChartDataFormula
{
public:
    // The counter stays the caller's and must live as long as the formula can still build.
    explicit SquaresFormula(int *builds)
        : m_builds(builds)
    {
    }
    // Appends without clearing. A second build on the same series would give 10 points if the
    // series did not empty its data first, so a count of 5 proves that it does.
    void buildPoints() override
    {
        ++*m_builds;
        if (ChartSeries *series = parentSeries()) {
            for (int i = 0; i < 5; ++i)
                series->data()->addXY(i, i * i);
        }
    }

private:
    int *m_builds;
};

// Plain copies of a hit's values, which a test can read after the emission has ended.
struct Hit
{
    ChartHitInfo::HitInfoTest what;
    quint32 pointIndex;
    QPoint at;
};

// Records each hit while its pointer is valid (during the emission).
QList<Hit> *recordHits(Chart &chart, bool release = false)
{
    // The list belongs to the chart in effect: it is freed on the chart's destroyed() signal.
    // Callers must not delete it, nor read it once the chart is gone.
    auto *hits = new QList<Hit>;
    // Every call makes its own list and connection, so a track recorder and a release recorder on
    // one chart do not mix.
    QObject::connect(&chart, release ? &Chart::chartMouseUp : &Chart::chartMouseTrack, &chart,
                     [hits](ChartHitInfo *hit) { hits->append({hit->hitInfo(), hit->pointIndex(), hit->hitPoint()}); });
    QObject::connect(&chart, &QObject::destroyed, [hits] { delete hits; });
    return hits;
}

// The points go in before the series joins the chart. The chart then holds the series and deletes
// it in the end, unless a test removes it first; the returned pointer is for looking and changing.
TestSeries *addSeries(Chart &chart, const QList<QPointF> &points)
{
    auto *series = new TestSeries;
    series->data()->addXY(points);
    chart.appendSeries(series);
    return series;
}
} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the one it is named after. No chart outlives its function. The state that could leak
// between cases is the static TestPointItem::onMouseMove, which its user has to reset.
class tst_ChartWidget : public QObject
{
    Q_OBJECT
private slots:
    void version();
    void emptyChartPaintsItsBackground();
    void seriesTakeTheirThemesPalette_data();
    void seriesTakeTheirThemesPalette();
    void ownColours();
    void paletteIndices();
    void treeFollowsObjects();
    void seriesThatFitNowhere();
    void viewsSideBySideAndStacked();
    void layoutNeverLowersARebuild();
    void border();
    void mouseTracking();
    void itemBasics();
    void dataFormula();
    void themeTopParent();
    void exportRatios();
    void exportAtScreenRatio();
    void transparentExport();
    // Lifetimes: what a host deletes while the chart is shown.
    void deleteSeriesWhileShownAndHovered();
    void deletePointsWhileShown();
    void deleteViewOnItsOwn();
    void deleteSeriesInsideTrackSignal();
    void clearInsideReleaseSignal();
    void itemHandlerDropsTheTree();
    void clearAndRemoveSequences();
};

void tst_ChartWidget::version()
{
    QCOMPARE(getChartVersion(), QStringLiteral("8.0.1"));
}

void tst_ChartWidget::emptyChartPaintsItsBackground()
{
    Chart chart;
    chart.resize(120, 80);
    // grab() renders the widget without showing it. (60, 40) is the middle of the 120 by 80 chart,
    // well away from the border.
    QImage image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));
    QVERIFY(tree(chart));
    // Painting builds a tree even without views: the result is 0, not -1.
    QCOMPARE(viewItemCount(chart), 0);

    chart.setTheme(Chart::BlackBlue);
    QCOMPARE(chart.theme(), Chart::BlackBlue);
    image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::black));

    // A brush of the chart's own wins over the black of the theme still in force.
    chart.setBackgroundBrush(QColor(10, 200, 30));
    QCOMPARE(chart.backgroundBrush().color(), QColor(10, 200, 30));
    image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(60, 40), QColor(10, 200, 30));
}

void tst_ChartWidget::seriesTakeTheirThemesPalette_data()
{
    QTest::addColumn<int>("theme");
    // Covers themes 0 to 11. The bound has to agree with the modulo in the test itself.
    for (int theme = 0; theme < 12; ++theme)
        QTest::addRow("theme %d", theme) << theme;
}

// Each series its palette entry in turn: the series colour is the entry's
// final colour, its points start with the entry's start colour.
void tst_ChartWidget::seriesTakeTheirThemesPalette()
{
    QFETCH(int, theme);
    Chart chart;
    chart.resize(300, 200);
    chart.setTheme(Chart::Theme(theme));
    const ChartPalette *palette = ChartTheme::themeTopParent(&chart)->chartPalette();
    // Six is what paletteIndices() uses up: entry 0, entries 1 to 4 and entry 5.
    QVERIFY(palette->getCount() >= 6);

    QList<TestSeries *> series;
    // Series 1, for example, gets (1, 1) and (6, 10). Squares are 6 pixels wide on a 10-pixel
    // grid, so none covers another and each sample shows one series.
    for (int i = 0; i < 3; ++i)
        series.append(addSeries(chart, {{double(i), double(i)}, {double(i) + 5, 10}}));
    const QImage image = chart.grab().toImage();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(series.at(i)->data()->paletteIndex(), i);
        QCOMPARE(series.at(i)->color(), palette->darkColor(i));
        QCOMPARE(image.pixelColor(pixelOf(i, i)), palette->lightColor(i));
        QCOMPARE(image.pixelColor(pixelOf(i + 5, 10)), palette->lightColor(i));
    }
    // Switching the theme recolours at the next paint.
    chart.setTheme(Chart::Theme((theme + 1) % 12));
    // Fetched again because the earlier pointer belongs to the former theme. The modulo takes row
    // 11 back to theme 0, so every row really changes its theme.
    const ChartPalette *next = ChartTheme::themeTopParent(&chart)->chartPalette();
    QCOMPARE(chart.grab().toImage().pixelColor(pixelOf(1, 1)), next->lightColor(1));
    QCOMPARE(series.at(1)->color(), next->darkColor(1));
}

void tst_ChartWidget::ownColours()
{
    Chart chart;
    chart.resize(300, 200);
    TestSeries *series = addSeries(chart, {{1, 1}, {2, 2}});
    const ChartPalette *palette = ChartTheme::themeTopParent(series)->chartPalette();
    series->setColor(QColor(200, 40, 40));
    QCOMPARE(series->color(), QColor(200, 40, 40));
    QImage image = chart.grab().toImage();
    // The series' own colour is painted as it stands; its lighter variant turns up as the item's
    // endColor(), checked below.
    QCOMPARE(image.pixelColor(pixelOf(1, 1)), QColor(200, 40, 40));
    // The way down is tree, first view item, first series item. These exist here because of the
    // grab() just before.
    auto *seriesItem = dynamic_cast<ChartSeriesItem *>(
        qobject_cast<ChartViewItem *>(tree(chart)->viewsItem()->at(0))->seriesItem()->at(0));
    QVERIFY(seriesItem);
    QCOMPARE(seriesItem->endColor(), ChartTheme::lightColor(QColor(200, 40, 40)));

    // An invalid colour returns the series to the palette.
    series->setColor(QColor());
    QCOMPARE(series->color(), palette->darkColor(0));
    image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(pixelOf(1, 1)), palette->lightColor(0));

    // A point's own colour wins.
    series->data()->at(1)->setColor(QColor(0, 128, 0));
    image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(pixelOf(2, 2)), QColor(0, 128, 0));
    QCOMPARE(series->shadowAngle(), 315);
    QCOMPARE(series->shadowTransparency(), 140);
    QVERIFY(!series->isShadow());
    series->setShadow(true);
    QVERIFY(series->isShadow());
}

// Three visible series (the second with alternate colours and 4 points) take
// 0, 1 to 4 and 5; an invisible one between them takes none.
void tst_ChartWidget::paletteIndices()
{
    Chart chart;
    chart.resize(300, 200);
    TestSeries *first = addSeries(chart, {{1, 1}});
    TestSeries *hidden = addSeries(chart, {{1, 2}});
    // Hidden before the first paint, so that paint must already leave it out of both the drawing
    // and the palette count.
    hidden->setVisible(false);
    TestSeries *alternate = addSeries(chart, {{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    alternate->setAlternateColor(true);
    TestSeries *last = addSeries(chart, {{1, 4}});
    const QImage image = chart.grab().toImage();
    const ChartPalette *palette = ChartTheme::themeTopParent(&chart)->chartPalette();
    QCOMPARE(first->data()->paletteIndex(), 0);
    // Point i lies at (1 + i, 3) and takes entry 1 + i. For i = 2 that is pixel (44, 44) and entry
    // 3.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(alternate->data()->at(i)->paletteIndex(), 1 + i);
        QCOMPARE(image.pixelColor(pixelOf(1 + i, 3)), palette->lightColor(1 + i));
    }
    QCOMPARE(last->data()->paletteIndex(), 5);
    // The hidden series is not drawn.
    QCOMPARE(image.pixelColor(pixelOf(1, 2)), QColor(Qt::white));
}

void tst_ChartWidget::treeFollowsObjects()
{
    Chart chart;
    chart.resize(300, 200);
    // The chart has no view yet, so appending the series makes one for it.
    TestSeries *a = addSeries(chart, {{1, 1}});
    QCOMPARE(chart.views().size(), 1);
    chart.grab();
    QCOMPARE(viewItemCount(chart), 1);
    // Looks the tree up on each call, since adding or removing a series replaces it. It may be
    // called only after a grab(); without a tree it would go through a null pointer.
    const auto seriesItems = [&] {
        auto *viewItem = qobject_cast<ChartViewItem *>(tree(chart)->viewsItem()->at(0));
        return viewItem->seriesItem()->count();
    };
    QCOMPARE(seriesItems(), 1);

    // A second series joins the same view; the tree is rebuilt.
    TestSeries *b = addSeries(chart, {{2, 2}, {3, 3}});
    QCOMPARE(chart.views().size(), 1);
    QCOMPARE(b->view(), chart.views().at(0));
    QVERIFY(!tree(chart));
    chart.grab();
    QCOMPARE(seriesItems(), 2);
    QCOMPARE(chart.series(), (QList<ChartSeries *>{a, b}));

    // Removed: alive, without view, out of the tree.
    const QPointer<TestSeries> removed(a);
    QVERIFY(chart.removeSeries(a));
    QVERIFY(removed);
    QVERIFY(!a->view());
    // Removing a series the chart no longer has, or null, is answered with false.
    QVERIFY(!chart.removeSeries(a));
    QVERIFY(!chart.removeSeries(nullptr));
    chart.grab();
    QCOMPARE(seriesItems(), 1);
    // It no longer goes with the view it left.
    QVERIFY(!a->parent());
    // The view takes its remaining series b with it, which is why b is assigned anew below. A
    // removed series has no parent and is the caller's to delete.
    delete chart.views().at(0);
    QVERIFY(removed);
    delete a;
    b = addSeries(chart, {{2, 2}});

    // A view moved to another chart leaves the first one.
    Chart other;
    ChartView *moved = chart.views().at(0);
    other.appendView(moved);
    QVERIFY(chart.views().isEmpty());
    QCOMPARE(other.views().size(), 1);
    chart.grab();
    QCOMPARE(viewItemCount(chart), 0);
    // Brought back before the second chart goes out of scope, so the view and its one series are
    // here for the checks that follow.
    chart.appendView(moved);

    // Null is ignored: the count stays 1.
    chart.appendSeries(nullptr);
    QCOMPARE(chart.series().size(), 1);
    // Clearing the series also removes the view that held them.
    chart.clearSeries();
    QVERIFY(chart.views().isEmpty());
    QVERIFY(chart.series().isEmpty());
    chart.grab();
    QCOMPARE(viewItemCount(chart), 0);
}

// A series no view takes and whose kind makes no view leaves the chart as
// it was.
void tst_ChartWidget::seriesThatFitNowhere()
{
    Chart chart;
    // Given the chart as its QObject parent, because appendSeries() will not take it in and it
    // would otherwise have no owner.
    auto *series = new TestSeries(&chart);
    series->setMakesView(false);
    chart.appendSeries(series);
    QVERIFY(chart.views().isEmpty());
    QVERIFY(!series->view());
    chart.removeView(nullptr);
    QVERIFY(chart.views().isEmpty());
}

// Two views in a 401-pixel working rectangle with spacing 10: 196 pixels
// each, at 0 and 205 (right edges inclusive).
void tst_ChartWidget::viewsSideBySideAndStacked()
{
    Chart chart;
    chart.resize(421, 221);
    chart.setBorderVisible(false);
    chart.appendView(new TestView);
    chart.appendView(new TestView);
    QCOMPARE(chart.areasSpacing(), 10);
    chart.grab();
    // Reads the current tree each time, so it stays right over the repaints below.
    auto rectOf = [&](int i) { return qobject_cast<ChartViewItem *>(tree(chart)->viewsItem()->at(i))->boundingRect(); };
    QCOMPARE(rectOf(0), QRect(QPoint(10, 10), QPoint(10 + 195, 210)));
    QCOMPARE(rectOf(1), QRect(QPoint(10 + 205, 10), QPoint(10 + 400, 210)));

    // Stacked, the height of 221 leaves rows 10 to 210. The views take 10 to 105 and 115 to 210,
    // 96 rows each, and both get the full width.
    chart.setAreasOrientation(Qt::Vertical);
    chart.grab();
    QCOMPARE(rectOf(0), QRect(QPoint(10, 10), QPoint(410, 10 + 95)));
    QCOMPARE(rectOf(1), QRect(QPoint(10, 10 + 105), QPoint(410, 10 + 200)));

    // A visible border takes its thickness on every side first.
    chart.setBorderVisible(true);
    chart.setBorderThickness(3);
    chart.grab();
    // Border 3 plus margin 10 puts the left edge at 13 and the right edge at 420 - 13 = 407. The
    // upper view covers rows 13 to 105.
    QCOMPARE(rectOf(0), QRect(QPoint(13, 13), QPoint(407, 13 + 92)));
    chart.setAreasOrientation(Qt::Horizontal);
    // A visible border of thickness 0 takes no room, so the rectangles are those of the borderless
    // chart again.
    chart.setBorderThickness(0);
    chart.grab();
    QCOMPARE(rectOf(1), QRect(QPoint(10 + 205, 10), QPoint(10 + 400, 210)));

    // A hit inside the chart that no item claims is the chart area; the
    // view item that gets a press is the one under the point.
    ChartHitInfo hit;
    // (2, 2) is inside the chart but in its 10-pixel margin, where no view reaches; (-1, -1) is
    // outside the chart altogether.
    tree(chart)->hitTest(QPoint(2, 2), &hit, ChartHitInfo::HitAllElements);
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitChartArea);
    tree(chart)->hitTest(QPoint(-1, -1), &hit, ChartHitInfo::HitAllElements);
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitNone);
    // x = 300 falls in the second view's 215 to 410. In the margin there is no such item, and
    // callers have to expect null.
    QCOMPARE(tree(chart)->hitTestItem(QPoint(300, 150))->boundingRect(), rectOf(1));
    QVERIFY(!tree(chart)->hitTestItem(QPoint(2, 2)));
}

void tst_ChartWidget::border()
{
    Chart chart;
    chart.resize(120, 80);
    QVERIFY(chart.isBorderVisible());
    QCOMPARE(chart.borderThickness(), 1);
    // The theme's colour and rounding until the chart has its own.
    QCOMPARE(chart.borderColor(), QColor(0x80, 0x80, 0x80));
    QCOMPARE(chart.borderRounded(), 0);
    // The samples are the left, right and bottom edges; 119 and 79 are the last column and row of
    // a 120 by 80 image.
    QImage image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(0, 40), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(119, 40), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(60, 79), QColor(0x80, 0x80, 0x80));
    QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));

    // A reference to the chart's own field, so the test can reset it and see which setters ask for
    // an update.
    int &pending = ChartPrivate::get(&chart)->pendingUpdate;
    pending = ChartObject::NonUpdate;
    // None of these three calls changes a value: an invalid colour means the chart has none of its
    // own, and visible with thickness 1 is the state already checked. They must therefore request
    // nothing.
    chart.setBorderColor(QColor());
    chart.setBorderVisible(true);
    chart.setBorderThickness(1);
    QCOMPARE(pending, int(ChartObject::NonUpdate));
    chart.setBorderColor(QColor(200, 0, 0));
    QCOMPARE(pending, int(ChartObject::UpdateView));
    QCOMPARE(chart.borderColor(), QColor(200, 0, 0));
    // Half of the 4-pixel pen falls inside the widget, enough to colour column 1 as well as column
    // 0.
    chart.setBorderThickness(4);
    image = chart.grab().toImage();
    QCOMPARE(image.pixelColor(1, 40), QColor(200, 0, 0)); // the pen is centred on the edge

    chart.setTheme(Chart::AzureOffice);
    QCOMPARE(chart.borderRounded(), 5);
    // 0 is a value like any other here and does not mean "use the theme's": it overrides the 5
    // that the theme gives.
    chart.setBorderRounded(0);
    QCOMPARE(chart.borderRounded(), 0);

    chart.setBorderVisible(false);
    image = chart.grab().toImage();
    QVERIFY(image.pixelColor(0, 40) != QColor(200, 0, 0));
}

void tst_ChartWidget::layoutNeverLowersARebuild()
{
    Chart chart;
    chart.resize(200, 100);
    addSeries(chart, {{1, 1}});
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.grab();
    ChartPrivate *d = ChartPrivate::get(&chart);
    // Painting has dealt with all requests, which gives the next lines a known start.
    QCOMPARE(d->pendingUpdate, int(ChartObject::NonUpdate));
    chart.updateView();
    // The weaker request comes second and must leave the stronger one standing. After the next
    // grab() the same call on its own gives UpdateLayout.
    chart.updateLayout();
    QCOMPARE(d->pendingUpdate, int(ChartObject::UpdateView));
    chart.grab();
    chart.updateLayout();
    QCOMPARE(d->pendingUpdate, int(ChartObject::UpdateLayout));
    // A resize lays the existing tree out again.
    Chart2DItem *before = tree(chart);
    // The chart is visible, so resize() delivers its event at once. The same tree pointer
    // afterwards shows that only the geometry was worked out again.
    chart.resize(260, 120);
    QCOMPARE(tree(chart), before);
    QCOMPARE(tree(chart)->rect(), QRect(0, 0, 260, 120));
}

void tst_ChartWidget::mouseTracking()
{
    Chart chart;
    chart.resize(300, 200);
    addSeries(chart, {{1, 1}, {4, 2}});
    chart.grab();
    // Both recorders are connected before tracking is switched on, so that the first move can
    // prove that nothing is emitted.
    QList<Hit> *hits = recordHits(chart);
    QList<Hit> *ups = recordHits(chart, true);

    move(chart, pixelOf(4, 2));
    QCOMPARE(hits->size(), 0); // tracking is off until asked for
    chart.enableMouseTrackingMode();
    move(chart, pixelOf(4, 2));
    move(chart, QPoint(150, 150));
    release(chart, pixelOf(1, 1));
    // No real pointer leaves the widget, so the event is made by hand.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&chart, &leave);
    // Three track hits: the point at (4, 2), the bare view at (150, 150), and the leave event with
    // HitNone at (-1, -1). The release is reported through the other signal and does not count
    // here.
    QCOMPARE(hits->size(), 3);
    QCOMPARE(hits->at(0).what, ChartHitInfo::HitDataPoint);
    QCOMPARE(hits->at(0).pointIndex, 1u);
    QCOMPARE(hits->at(0).at, pixelOf(4, 2));
    QCOMPARE(hits->at(1).what, ChartHitInfo::HitView);
    // A view hit has no point. 0 could not say so, because it is the valid index of the first
    // point, as the release shows.
    QCOMPARE(hits->at(1).pointIndex, 0xFFFFFFFFu);
    QCOMPARE(hits->at(2).what, ChartHitInfo::HitNone);
    QCOMPARE(hits->at(2).at, QPoint(-1, -1));
    QCOMPARE(ups->size(), 1);
    QCOMPARE(ups->at(0).what, ChartHitInfo::HitDataPoint);
    QCOMPARE(ups->at(0).pointIndex, 0u);

    // A mask without data points sees the view only.
    chart.enableMouseTrackingMode(ChartHitInfo::HitView);
    move(chart, pixelOf(4, 2));
    QCOMPARE(hits->last().what, ChartHitInfo::HitView);
    // A mask of 0 switches tracking off again: the count stays at the three hits from before plus
    // the one view hit.
    chart.enableMouseTrackingMode(0);
    move(chart, pixelOf(4, 2));
    QCOMPARE(hits->size(), 4);
}

void tst_ChartWidget::dataFormula()
{
    Chart chart;
    TestSeries *series = addSeries(chart, {{7, 7}, {8, 8}});
    int builds = 0;
    // The QPointers turn null when a formula is deleted, which is how the test follows who owns
    // it.
    QPointer<SquaresFormula> first = new SquaresFormula(&builds);
    // Setting a formula builds at once and replaces the two points that were there.
    series->setDataFormula(first);
    QCOMPARE(builds, 1);
    QCOMPARE(series->dataFormula(), first.data());
    QCOMPARE(first->parentSeries(), series);
    QCOMPARE(series->data()->count(), 5);
    QCOMPARE(series->data()->at(4)->valueY(), 16.0);

    // The same formula again rebuilds; another replaces (and deletes) it.
    series->setDataFormula(first);
    QVERIFY(first);
    QCOMPARE(series->data()->count(), 5);
    QPointer<SquaresFormula> second = new SquaresFormula(&builds);
    series->setDataFormula(second, false);
    QVERIFY(!first);
    // The counter is shared: one build for the first formula, one for setting it again, one for
    // the second. The false argument does not hold the build back.
    QCOMPARE(builds, 3);
    QCOMPARE(series->data()->count(), 5);

    // Deleted by the host: the series forgets it.
    delete second.data();
    QVERIFY(!series->dataFormula());
    // The formula is already gone, yet setting null still empties the data.
    series->setDataFormula(nullptr);
    QCOMPARE(series->data()->count(), 0);

    // Deleted with the series.
    QPointer<SquaresFormula> third = new SquaresFormula(&builds);
    series->setDataFormula(third);
    delete series;
    QVERIFY(!third);
}

void tst_ChartWidget::itemBasics()
{
    QObject owner;
    // A plain QObject as parent makes the root its child, so it is freed with the owner, but it is
    // not an item parent.
    auto *root = new GraphicsItem(&owner);
    QVERIFY(!root->parentItem());
    QCOMPARE(owner.children().size(), 1);
    auto *a = new GraphicsItem(root);
    auto *b = new GraphicsItem(root);
    QCOMPARE(root->count(), 2);
    QCOMPARE(root->at(0), a);
    // An index below 0 or at the count gives null.
    QVERIFY(!root->at(-1));
    QVERIFY(!root->at(2));
    QCOMPARE(b->parentItem(), root);
    // An item deleted on its own leaves its parent's list.
    delete a;
    QCOMPARE(root->count(), 1);
    auto *loose = new GraphicsItem(nullptr);
    // Appending adopts the item. Null is ignored and a second append of the same item adds
    // nothing, so b and this one make 2.
    root->appendItem(loose);
    root->appendItem(nullptr);
    root->appendItem(loose);
    QCOMPARE(root->count(), 2);
    QCOMPARE(loose->parentItem(), root);
    root->clear();
    QCOMPARE(root->count(), 0);
}

void tst_ChartWidget::themeTopParent()
{
    Chart chart;
    TestSeries *series = addSeries(chart, {{1, 1}});
    // A series finds its theme through the chart it belongs to. An object outside any chart, and
    // null, have none.
    QCOMPARE(ChartTheme::themeTopParent(series), ChartPrivate::get(&chart)->theme);
    QCOMPARE(ChartTheme::themeTopParent(&chart), ChartPrivate::get(&chart)->theme);
    QObject loose;
    QVERIFY(!ChartTheme::themeTopParent(&loose));
    QVERIFY(!ChartTheme::themeTopParent(nullptr));
    // Without a chart there is no theme to ask, and the colour falls back to black.
    TestSeries orphan;
    QCOMPARE(orphan.color(), QColor(Qt::black));
}

// Ratio 2 gives twice the pixels of the same picture.
void tst_ChartWidget::exportRatios()
{
    Chart chart;
    chart.resize(300, 200);
    addSeries(chart, {{1, 1}, {5, 5}, {20, 12}});
    ChartPrivate *d = ChartPrivate::get(&chart);
    // Rendered directly, so the result does not depend on the screen's ratio.
    const QImage one = d->renderPixmap(1).toImage();
    const QImage two = d->renderPixmap(2).toImage();
    QCOMPARE(one.size(), QSize(300, 200));
    QCOMPARE(two.size(), QSize(600, 400));
    QCOMPARE(two.devicePixelRatio(), 2.0);
    // Brought back to 300 by 200 so that both pictures can be compared pixel by pixel; the ratio
    // is set to 1 to match as well.
    QImage halved = two.scaled(300, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    halved.setDevicePixelRatio(1);
    // The hairline border rasterises differently at each ratio: the inside
    // is compared.
    const QRect inside(2, 2, 296, 196);
    const ImageDifference difference = compareImages(one.copy(inside), halved.copy(inside), 24);
    // Smooth scaling blends neighbouring pixels, so a few differences are allowed for.
    QVERIFY2(difference.pixels <= 20, qPrintable(difference.describe()));
    // pixelColor() counts physical pixels: (64, 64) in the single picture is (128, 128) in the
    // double one.
    QCOMPARE(one.pixelColor(pixelOf(5, 5)), two.pixelColor(pixelOf(5, 5) * 2));
    // A ratio that is not a number is treated like 1 as far as the size goes.
    QCOMPARE(d->renderPixmap(std::nan("")).size(), QSize(300, 200));
}

// exportToFile at the screen's ratio (2 when run with QT_SCALE_FACTOR=2).
void tst_ChartWidget::exportAtScreenRatio()
{
    Chart chart;
    chart.resize(300, 200);
    addSeries(chart, {{1, 1}});
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const qreal ratio = chart.devicePixelRatioF();
    // When set, the variable proves that the run really got the ratio it was started for; when
    // unset, any ratio will do.
    const QByteArray expected = qgetenv("ZVL_EXPECT_RATIO");
    if (!expected.isEmpty())
        QCOMPARE(ratio, expected.toDouble());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chart.png"));
    QVERIFY2(chart.exportToFile(file), qPrintable(chart.lastExportError()));
    QCOMPARE(chart.lastExportError(), QString());
    QImageReader reader(file);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    // Uses the chart's actual size, since a window system may change that of a shown window.
    QCOMPARE(image.size(), QSize(qRound(chart.width() * ratio), qRound(chart.height() * ratio)));
    // At ratio 2 the logical point (24, 24) is read at (48, 48).
    QCOMPARE(image.pixelColor(QPointF(pixelOf(1, 1) * ratio).toPoint()),
             ChartTheme::themeTopParent(&chart)->chartPalette()->lightColor(0));
    // A failed save says so, and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("missing/folder/chart.png"));
    QVERIFY(!chart.exportToFile(missing));
    QVERIFY(!QFile::exists(missing));
    QVERIFY2(chart.lastExportError().contains(missing), qPrintable(chart.lastExportError()));
    // The next export that writes clears the reason.
    QVERIFY(chart.exportToFile(file));
    QCOMPARE(chart.lastExportError(), QString());
}

void tst_ChartWidget::transparentExport()
{
    Chart chart;
    chart.resize(100, 80);
    chart.setTransparentBackground(true);
    QVERIFY(chart.transparentBackground());
    const QImage image = ChartPrivate::get(&chart)->renderPixmap(2).toImage();
    QCOMPARE(image.pixelColor(50, 50).alpha(), 0);
}

void tst_ChartWidget::deleteSeriesWhileShownAndHovered()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    TestSeries *series = addSeries(chart, {{1, 1}, {2, 2}});
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.grab();
    // Leaves the pointer resting on one of the series' points, so the deletion hits something
    // hovered.
    move(chart, pixelOf(1, 1));
    delete series;
    QVERIFY(chart.series().isEmpty());
    // Both events arrive before the next paint, when nothing may still lead to the deleted series.
    move(chart, pixelOf(1, 1));
    release(chart, pixelOf(1, 1));
    QCOMPARE(chart.grab().toImage().pixelColor(pixelOf(1, 1)), QColor(Qt::white));
}

void tst_ChartWidget::deletePointsWhileShown()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    TestSeries *series = addSeries(chart, {{1, 1}, {2, 2}, {3, 3}});
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.grab();
    QList<Hit> *hits = recordHits(chart);
    // Until the next paint builds the items again there are none to hit.
    series->data()->remove(0);
    move(chart, pixelOf(1, 1));
    QCOMPARE(hits->last().what, ChartHitInfo::HitNone);
    // The new tree has a bare view where point (1, 1) was, while (2, 2) can still be hit.
    chart.grab();
    move(chart, pixelOf(1, 1));
    QCOMPARE(hits->last().what, ChartHitInfo::HitView);
    move(chart, pixelOf(2, 2));
    QCOMPARE(hits->last().what, ChartHitInfo::HitDataPoint);
    series->data()->clear();
    move(chart, pixelOf(2, 2));
    QCOMPARE(hits->last().what, ChartHitInfo::HitNone);
    chart.grab();
    move(chart, pixelOf(2, 2));
    QCOMPARE(hits->last().what, ChartHitInfo::HitView);
    series->data()->addXY(3, 3);
    // One wheel notch, sent between a change of the data and the paint that follows it, so there
    // are no up-to-date items to receive it.
    QWheelEvent wheel(QPointF(30, 30), chart.mapToGlobal(QPointF(30, 30)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
    QVERIFY(chart.grab().toImage().pixelColor(pixelOf(3, 3)) != QColor(Qt::white));
}

void tst_ChartWidget::deleteViewOnItsOwn()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    TestSeries *series = addSeries(chart, {{1, 1}});
    const QPointer<TestSeries> watch(series);
    chart.grab();
    // The view deletes its series, and the chart must drop the view from its list without being
    // told.
    delete chart.views().at(0);
    QVERIFY(!watch);
    QVERIFY(chart.views().isEmpty());
    move(chart, pixelOf(1, 1));
    chart.grab();
    QCOMPARE(viewItemCount(chart), 0);
}

void tst_ChartWidget::deleteSeriesInsideTrackSignal()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    QPointer<TestSeries> series = addSeries(chart, {{1, 1}, {2, 2}});
    chart.grab();
    int calls = 0;
    // The first call deletes the series while the chart is still handling the move. In the second
    // call the QPointer is null, and deleting null does nothing.
    connect(&chart, &Chart::chartMouseTrack, &chart, [&](ChartHitInfo *) {
        ++calls;
        delete series.data();
    });
    move(chart, pixelOf(1, 1));
    move(chart, pixelOf(2, 2));
    // The second move still emits, although no paint has built a new tree since the deletion.
    QCOMPARE(calls, 2);
    QVERIFY(!series);
    chart.grab();
}

void tst_ChartWidget::clearInsideReleaseSignal()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    addSeries(chart, {{1, 1}});
    chart.grab();
    QList<ChartHitInfo::HitInfoTest> hits;
    connect(&chart, &Chart::chartMouseUp, &chart, [&](ChartHitInfo *hit) {
        // Taken before clearViews() removes the objects the hit was found on.
        hits.append(hit->hitInfo());
        chart.clearViews();
    });
    release(chart, pixelOf(1, 1));
    QCOMPARE(hits, QList<ChartHitInfo::HitInfoTest>{ChartHitInfo::HitDataPoint});
    QVERIFY(chart.views().isEmpty());
    // The chart is now empty and not yet repainted; a release must still pass quietly.
    release(chart, pixelOf(1, 1));
    chart.grab();
}

// An item's own handler deletes what the tree shows: the tree is let go at
// once, the event goes no further, and the tree is deleted later.
void tst_ChartWidget::itemHandlerDropsTheTree()
{
    Chart chart;
    chart.resize(300, 200);
    QPointer<TestSeries> series = addSeries(chart, {{1, 1}, {2, 2}, {3, 3}});
    addSeries(chart, {{4, 4}});
    chart.grab();
    // Watches the tree itself, to tell letting go of it from deleting it.
    const QPointer<Chart2DItem> old = tree(chart);
    int calls = 0;
    TestPointItem::onMouseMove = [&] {
        ++calls;
        delete series.data();
    };
    move(chart, pixelOf(1, 1));
    // Reset before the first check, because a failing QCOMPARE returns at once. The handler refers
    // to this function's locals and is static, so it would outlive them.
    TestPointItem::onMouseMove = nullptr;
    QCOMPARE(calls, 1);
    QVERIFY(!tree(chart));
    // Still alive, because the handler was called from one of its items and the calls above it had
    // yet to return.
    QVERIFY(old);
    // No event loop runs here, so the deferred deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    chart.grab();
    QCOMPARE(chart.series().size(), 1);
}

// Add, remove and clear in every order, painting and hovering in between.
void tst_ChartWidget::clearAndRemoveSequences()
{
    Chart chart;
    chart.resize(300, 200);
    chart.enableMouseTrackingMode();
    // The rounds share one chart, and each must leave it without views for the next.
    for (int round = 0; round < 3; ++round) {
        TestSeries *a = addSeries(chart, {{1, 1}, {2, 2}});
        TestSeries *b = addSeries(chart, {{3, 3}});
        chart.grab();
        move(chart, pixelOf(1, 1));
        switch (round) {
        case 0:
            // From here a is the test's to delete, and clearSeries() has just b left to take.
            chart.removeSeries(a);
            chart.grab();
            move(chart, pixelOf(1, 1));
            delete a;
            chart.clearSeries();
            break;
        case 1:
            a->data()->removeRange(0, 2);
            // Hovers where a point has just been removed, before any paint.
            move(chart, pixelOf(2, 2));
            chart.removeView(chart.views().at(0));
            break;
        case 2:
            delete b;
            chart.grab();
            chart.clearViews();
            // Clearing a chart that is already empty must do nothing.
            chart.clearViews();
            break;
        }
        move(chart, pixelOf(1, 1));
        chart.grab();
        QVERIFY(chart.views().isEmpty());
    }
    // Deleting the chart deletes what it holds.
    auto *owned = new Chart;
    QPointer<TestSeries> series = addSeries(*owned, {{1, 1}});
    owned->grab();
    // Ownership runs from the chart through its view to the series, so the one delete ends them
    // all.
    delete owned;
    QVERIFY(!series);
}

// Creates the QApplication that widgets need. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ChartWidget)
#include "tst_chartwidget.moc"
