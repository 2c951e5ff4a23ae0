// SPDX-License-Identifier: MIT
// The ribbon's scroll area keeps its ranges in step with a content size it
// asks for; the MDI area keeps its tab bar on the area's edge.
#include <QtTest/qtest.h>

#include <ribbonscrollarea.h>

#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qtabbar.h>

namespace
{
// Shows the areas as real windows, drives them through calls and events, and compares scroll bar
// ranges, offsets and tab bar geometry with figures computed from the live viewport, margins and
// area size, so that no style's pixel sizes are written down here. SizedArea hands the scroll area
// a content size through viewportSizeHint(), which the test changes at will; the ranges follow at
// the next updateScrollBars() or resize. MdiArea opens up the margins that a tab bar takes from
// the viewport. Measuring waits until the window is exposed, since the viewport has its final size
// only after that.
class SizedArea : public RibbonScrollArea
{
public:
    // A plain field: assigning it notifies nobody, so updateScrollBars() or a resize has to
    // follow. Until it is set it is an invalid QSize of -1 by -1.
    QSize content;
    QSize viewportSizeHint() const override { return content; }
};

// The using declaration makes the protected viewportMargins() public, which is how the test learns
// the thickness reserved for the tab bar.
class MdiArea : public RibbonMdiArea
{
public:
    MdiArea()
        : RibbonMdiArea(nullptr)
    { }
    using RibbonMdiArea::viewportMargins;
};
} // namespace

class tst_RibbonScrollArea : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bareAreasDoNotScroll();
    void offsetsFollowContent();
    void resizeRecomputesRanges();
    void mdiTabBar_data();
    void mdiTabBar();
};

void tst_RibbonScrollArea::bareAreasDoNotScroll()
{
    RibbonScrollArea area;
    RibbonWorkspace workspace;
    QVERIFY(workspace.isScrollBarsTransparent());
    // Both objects go through the base class pointer, so a workspace is held to the same behaviour
    // as the bare area.
    for (RibbonScrollArea *a : std::initializer_list<RibbonScrollArea *>{ &area, &workspace }) {
        a->resize(200, 100);
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a));
        a->updateScrollBars();
        QCOMPARE(a->viewportSizeHint(), QSize(0, 0));
        QCOMPARE(a->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(a->verticalScrollBar()->maximum(), 0);
        // With both maxima at 0 the request for 30 is clamped to 0; the second update shows that
        // no remembered offset comes back.
        a->scrollTo(30, 30);
        a->updateScrollBars();
        QCOMPARE(a->horizontalScrollBar()->value(), 0);
        QCOMPARE(a->verticalScrollBar()->value(), 0);
        QVERIFY(!a->grab().isNull());
    }
}

void tst_RibbonScrollArea::offsetsFollowContent()
{
    SizedArea area;
    area.setScrollBarsTransparent(true);
    area.resize(200, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Read once, before there is content. The later comparisons reuse it, so they also need the
    // viewport to keep its size when the bars gain a range.
    const QSize port = area.viewport()->size();
    area.content = QSize(1000, 800);
    area.updateScrollBars();
    // The maximum is the offset at which the content's far edge meets the viewport's: for a
    // viewport 200 wide, 1000 - 200 = 800.
    QCOMPARE(area.horizontalScrollBar()->maximum(), 1000 - port.width());
    QCOMPARE(area.verticalScrollBar()->maximum(), 800 - port.height());
    QCOMPARE(area.verticalScrollBar()->pageStep(), port.height());
    area.scrollTo(300, 400);
    // Growing keeps the offsets.
    area.content = QSize(2000, 1600);
    area.updateScrollBars();
    QCOMPARE(area.horizontalOffset(), 300.0);
    QCOMPARE(area.verticalOffset(), 400.0);
    // Shrinking clamps them to the new ranges.
    area.content = QSize(port.width() + 50, port.height() + 20);
    area.updateScrollBars();
    // The viewport size cancels out: (port.width() + 50) - port.width() leaves a maximum of 50,
    // and 20 vertically, so 300 and 400 both drop to their maximum.
    QCOMPARE(area.horizontalOffset(), 50.0);
    QCOMPARE(area.verticalOffset(), 20.0);
    QCOMPARE(area.verticalScrollBar()->value(), 20);
}

void tst_RibbonScrollArea::resizeRecomputesRanges()
{
    SizedArea area;
    area.setScrollBarsTransparent(true);
    // Set before the window is shown. updateScrollBars() is not called in this test, so the ranges
    // have to come from the show and resize events alone.
    area.content = QSize(0, 500);
    area.resize(100, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.verticalScrollBar()->maximum(), 500 - area.viewport()->height());
    // A visible widget gets its resize event inside this call, so the new range can be checked at
    // once. If the viewport fills the area, the maximum goes from 400 to 200.
    area.resize(100, 300);
    QCOMPARE(area.verticalScrollBar()->maximum(), 500 - area.viewport()->height());
    QCOMPARE(area.verticalScrollBar()->pageStep(), area.viewport()->height());
}

void tst_RibbonScrollArea::mdiTabBar_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("edge");
    QTest::newRow("north") << int(QTabWidget::North) << false << "top";
    QTest::newRow("south") << int(QTabWidget::South) << false << "bottom";
    QTest::newRow("west") << int(QTabWidget::West) << false << "left";
    QTest::newRow("east") << int(QTabWidget::East) << false << "right";
    QTest::newRow("north, right to left") << int(QTabWidget::North) << true << "top";
}

void tst_RibbonScrollArea::mdiTabBar()
{
    QFETCH(int, position);
    QFETCH(bool, rightToLeft);
    QFETCH(QString, edge);
    MdiArea area;
    area.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Ten pixels wider than the size used below, so that the later resize to 400 is a real change;
    // resizing to the current size would send no event.
    area.resize(410, 300);
    area.addSubWindow(new QWidget)->show();
    area.addSubWindow(new QWidget)->show();
    // Sub-window mode: no tab bar, nothing to place.
    QVERIFY(area.findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly) == nullptr);
    area.setViewMode(QMdiArea::TabbedView);
    area.setTabPosition(QTabWidget::TabPosition(position));
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The tab bar is a direct child of the area; the restricted search keeps out tab bars nested
    // deeper, in sub-windows.
    auto *tabBar = area.findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(tabBar != nullptr);
    QCoreApplication::sendPostedEvents();
    area.resize(400, 300);
    // A bar moved away returns to the edge at the next layout request.
    tabBar->setGeometry(50, 50, 20, 20);
    // Sent directly, not posted, so the bar must be back in place when sendEvent() returns.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&area, &request);
    // The frame keeps the contents margins at its frame width (0 here).
    const QMargins m = area.contentsMargins();
    const QRect r = tabBar->geometry();
    const QMargins v = area.viewportMargins();
    const int w = area.width();
    const int h = area.height();
    // The viewport margin on the bar's edge gives its thickness, and the area's size less the
    // contents margins its length. With no contents margins and a top margin of 30, the 400 by 300
    // area expects QRect(0, 0, 400, 30); at the bottom it would be QRect(0, 270, 400, 30).
    if (edge == QLatin1String("top")) {
        // At the very top, between the side margins, even with a top margin.
        QCOMPARE(r, QRect(m.left(), 0, w - m.left() - m.right(), v.top()));
        // Without this an empty bar on a zero margin would pass the comparison.
        QVERIFY(v.top() > 0);
    } else if (edge == QLatin1String("bottom")) {
        QCOMPARE(r, QRect(m.left(), h - v.bottom(), w - m.left() - m.right(), v.bottom()));
    } else if (edge == QLatin1String("right")) {
        QCOMPARE(r, QRect(w - v.right(), m.top(), v.right(), h - m.top() - m.bottom()));
    } else {
        QCOMPARE(r, QRect(0, m.top(), v.left(), h - m.top() - m.bottom()));
    }
    Q_UNUSED(rightToLeft);
}

QTEST_MAIN(tst_RibbonScrollArea)
#include "tst_ribbonscrollarea.moc"
