// SPDX-License-Identifier: MIT
#include <graphiccontrol.h>
#include <scrollablegraphicprimitive.h>

#include "sceneprimitives.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollarea.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <memory>

namespace
{
// Tests how a scrollable graphic primitive decides which scroll bars it needs, places them, and
// ties them to its offsets, wheel events, clipping and hit testing. A typical test builds a Host,
// sets overflow modes and a view size, then has the layout or the bars updated before it reads any
// result. Expected sizes are computed from the bar thickness measured at run time, so they follow
// the current style. The recording primitives append to one shared log, which shows who received
// an event and in what order. Tests that look at the bar widgets themselves show the window first,
// since a Qt child widget is not visible before its window is.
constexpr int ClientWidth = 200;
constexpr int ClientHeight = 100;

// A control holding a root and, inside it, the scrollable under test with a
// 2-pixel border around a 200 x 100 client area. Optionally the control
// lives inside a scroll area, whose bars then give the primitive's bar sizes.
struct Host
{
    explicit Host(bool insideScrollArea)
    {
        // Ends up with exactly one owner: QScrollArea::setWidget() takes ownership in one branch,
        // the unique_ptr in the other.
        control = new GraphicControl;
        control->resize(400, 300);
        if (insideScrollArea) {
            area = std::make_unique<QScrollArea>();
            area->setWidget(control);
            area->resize(450, 350);
            top = area.get();
        } else {
            owned.reset(control);
            top = control;
        }
        root = makeRoot(control, &log);
        control->setRoot(root);
        s = new RecordingScrollable("s", &log, Qt::white, static_cast<GraphicPrimitive *>(root));
        // The extra 4 is the 2-pixel border on both sides, which leaves exactly 200 x 100 inside.
        s->setRect(QRect(10, 10, ClientWidth + 4, ClientHeight + 4));
        s->setBorder(2);
    }
    // Detaches the root while the control still exists; the body of a destructor runs before the
    // members are destroyed.
    ~Host() { control->setRoot(nullptr); }

    // Declared first and so destroyed last: the primitives hold a pointer to it, and it has to
    // outlive the control.
    QStringList log;
    std::unique_ptr<QScrollArea> area;
    std::unique_ptr<GraphicControl> owned;
    QWidget *top = nullptr;
    GraphicControl *control = nullptr;
    RecordingPrimitive *root = nullptr;
    RecordingScrollable *s = nullptr;
};

// The bars' own thickness in this style.
int barExtent(Qt::Orientation orientation)
{
    // A free-standing bar, so the result does not depend on the primitive under test.
    QScrollBar bar(orientation);
    const QSize hint = bar.sizeHint();
    return orientation == Qt::Horizontal ? hint.height() : hint.width();
}

using Overflow = ScrollableGraphicPrimitive::ScrollOverflow;

// Refuses horizontal scrolling by its owner's rule, even when a horizontal bar is shown and the
// content is too wide.
class NoHorizontalScrolling : public ScrollableGraphicPrimitive
{
public:
    using ScrollableGraphicPrimitive::ScrollableGraphicPrimitive;
    bool canScrollX() const override { return false; }
};
} // namespace

// Lets Qt Test store the overflow mode in a QVariant, which addColumn() and QFETCH rely on.
Q_DECLARE_METATYPE(ScrollableGraphicPrimitive::ScrollOverflow)

class tst_ScrollablePrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with barDecision() by the _data suffix and runs that test once per row.
    void barDecision_data();
    void barDecision();
    void rangesAndSteps();
    void offsetsFollowTheContent();
    void hiddenByAncestor();
    void wheel();
    void pressesRefused();
    void barsClipChildren();
    void sameOffsetDoesNothing();
};

void tst_ScrollablePrimitive::barDecision_data()
{
    // The rows below stream their values in this column order, and the types must match exactly.
    QTest::addColumn<bool>("insideScrollArea");
    QTest::addColumn<Overflow>("overflowX");
    QTest::addColumn<Overflow>("overflowY");
    // Content size: client size plus pixels plus a multiple of the bar extent.
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<double>("extraWidthInBars");
    QTest::addColumn<int>("extraHeight");
    QTest::addColumn<double>("extraHeightInBars");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    const auto hidden = ScrollableGraphicPrimitive::OverflowHidden;
    const auto scroll = ScrollableGraphicPrimitive::OverflowScroll;
    const auto automatic = ScrollableGraphicPrimitive::OverflowAuto;
    for (bool inside : { false, true }) {
        const char *host = inside ? "in a scroll area" : "alone";
        QTest::addRow("exact fit, %s", host)
            << inside << automatic << automatic << 0 << 0.0 << 0 << 0.0 << false << false;
        // With 16-pixel bars the content is 210 x 92. The width forces a horizontal bar, which
        // leaves 84 of the 100 pixels of height, so 92 no longer fits and a vertical bar follows.
        QTest::addRow("10 wider, height fits only without a horizontal bar, %s", host)
            << inside << automatic << automatic << 10 << 0.0 << 0 << -0.5 << true << true;
        // With 16-pixel bars, 192 x 92: each axis would need a bar only if the other had one.
        // Neither is forced, so the expected answer is none.
        QTest::addRow("both undecided, %s", host)
            << inside << automatic << automatic << 0 << -0.5 << 0 << -0.5 << false << false;
        QTest::addRow("taller only, %s", host)
            << inside << automatic << automatic << -50 << 0.0 << 200 << 0.0 << false << true;
        QTest::addRow("hidden axis never gets a bar, %s", host)
            << inside << hidden << automatic << 300 << 0.0 << 200 << 0.0 << false << true;
        QTest::addRow("scroll axis always has one, %s", host)
            << inside << scroll << scroll << -100 << 0.0 << -50 << 0.0 << true << true;
        // The forced vertical bar leaves 184 of 200 pixels when bars are 16 thick, too few for a
        // width of 192.
        QTest::addRow("undecided follows the other axis, %s", host)
            << inside << automatic << scroll << 0 << -0.5 << -50 << 0.0 << true << true;
        QTest::addRow("small content, %s", host)
            << inside << automatic << automatic << -50 << 0.0 << -50 << 0.0 << false << false;
    }
}

void tst_ScrollablePrimitive::barDecision()
{
    QFETCH(bool, insideScrollArea);
    QFETCH(Overflow, overflowX);
    QFETCH(Overflow, overflowY);
    QFETCH(int, extraWidth);
    QFETCH(double, extraWidthInBars);
    QFETCH(int, extraHeight);
    QFETCH(double, extraHeightInBars);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    Host host(insideScrollArea);
    // A vertical bar costs width and a horizontal one height, hence the crossed orientations.
    const int hw = barExtent(Qt::Vertical);
    const int hh = barExtent(Qt::Horizontal);
    // With a thickness of zero the half-bar rows would turn into exact fits and prove nothing.
    QVERIFY(hw > 0 && hh > 0);
    host.s->setOverflowX(overflowX);
    host.s->setOverflowY(overflowY);
    // lround() rounds halves away from zero, so half of a 17-pixel bar becomes -9 and the content
    // stays smaller than the client area.
    host.s->setViewSize(QSize(ClientWidth + extraWidth + int(std::lround(extraWidthInBars * hw)),
                              ClientHeight + extraHeight + int(std::lround(extraHeightInBars * hh))));
    QCOMPARE(host.s->scrollBarSizeHint(Qt::Vertical).width(), hw);
    QCOMPARE(host.s->scrollBarSizeHint(Qt::Horizontal).height(), hh);
    host.control->updateLayout();
    // These report the decision, not the state of the widgets, so they can be checked before the
    // window is shown.
    QCOMPARE(host.s->isHorScrollBarVisible(), horizontal);
    QCOMPARE(host.s->isVerScrollBarVisible(), vertical);

    // Wanted bars take their thickness from the client area.
    QCOMPARE(host.s->boundedRect(),
             QRect(2, 2, ClientWidth - (vertical ? hw : 0), ClientHeight - (horizontal ? hh : 0)));
    host.top->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.top));
    // Places the bars again now that the window is exposed, so that the geometry below is current.
    host.s->setScrollBarsPosition();
    if (horizontal) {
        QVERIFY(host.s->scrollHor()->isVisible());
        // Geometry is in the control's coordinates. With both bars 16 thick, the horizontal one
        // starts at client (0, 84) and is 184 x 16, leaving the corner free.
        QCOMPARE(host.s->scrollHor()->geometry(),
                 QRect(host.s->mapToSite(QPoint(0, ClientHeight - hh)), QSize(ClientWidth - (vertical ? hw : 0), hh)));
    }
    if (vertical) {
        QVERIFY(host.s->scrollVer()->isVisible());
        QCOMPARE(
            host.s->scrollVer()->geometry(),
            QRect(host.s->mapToSite(QPoint(ClientWidth - hw, 0)), QSize(hw, ClientHeight - (horizontal ? hh : 0))));
    }
}

void tst_ScrollablePrimitive::rangesAndSteps()
{
    Host host(false);
    const int hw = barExtent(Qt::Vertical);
    const int hh = barExtent(Qt::Horizontal);
    host.s->setOverflow(ScrollableGraphicPrimitive::OverflowAuto);
    host.s->setViewSize(QSize(500, 300));
    host.s->updateScrollBars();
    QScrollBar *h = host.s->scrollHor();
    QScrollBar *v = host.s->scrollVer();
    QCOMPARE(h->minimum(), 0);
    // The range is content minus visible size: with 16-pixel bars 500 - 184 = 316, and one page is
    // the visible 184.
    QCOMPARE(h->maximum(), 500 - (ClientWidth - hw));
    QCOMPARE(h->pageStep(), ClientWidth - hw);
    QCOMPARE(h->singleStep(), 24);
    QCOMPARE(v->maximum(), 300 - (ClientHeight - hh));
    QCOMPARE(v->pageStep(), ClientHeight - hh);
    QCOMPARE(v->singleStep(), 24);
    QCOMPARE(host.s->viewRect(), QRect(10, 10, 500, 300));

    // The bars drive the offsets.
    h->setValue(40);
    // Both values lie well inside their ranges, so no clamping can blur the comparison.
    v->setValue(7);
    QCOMPARE(host.s->scrollX(), 40);
    QCOMPARE(host.s->scrollY(), 7);
}

void tst_ScrollablePrimitive::offsetsFollowTheContent()
{
    Host host(false);
    const int hw = barExtent(Qt::Vertical);
    host.s->setOverflowX(ScrollableGraphicPrimitive::OverflowAuto);
    host.s->setViewSize(QSize(600, 50));
    host.s->updateScrollBars();
    QScrollBar *h = host.s->scrollHor();
    h->setValue(h->maximum());
    const int end = host.s->scrollX();
    // Only the horizontal axis was given a mode and no vertical bar takes width, so the end is 600
    // - 200 = 400.
    QCOMPARE(end, 600 - ClientWidth);

    // Grown while at the end: the offset stays.
    host.s->setViewSize(QSize(900, 50));
    // The maximum rises to 700, so 400 is still valid and must not be dragged along to the new
    // end.
    host.s->updateScrollBars();
    QCOMPARE(host.s->scrollX(), end);
    // Shrunk but still too wide: clamped to the new end.
    host.s->setViewSize(QSize(300, 50));
    // The maximum falls to 100, below the current 400.
    host.s->updateScrollBars();
    QCOMPARE(host.s->scrollX(), 300 - ClientWidth);
    // Shrunk to fit: the bar goes and the content comes back into sight.
    host.s->setViewSize(QSize(150, 50));
    host.s->updateScrollBars();
    QVERIFY(!host.s->isHorScrollBarVisible());
    QCOMPARE(host.s->scrollX(), 0);
    // Back to too wide: the bar returns at the offset the content has.
    host.s->setViewSize(QSize(600, 50));
    host.s->updateScrollBars();
    // Checks the bar rather than the offset: it must not return with the 100 it held before it
    // disappeared.
    QCOMPARE(h->value(), 0);

    // A hidden axis stays where its owner put it.
    host.s->setScrollY(35);
    // Content 50 high fits into 100, so an axis that was clamped would go back to 0 here.
    host.s->updateScrollBars();
    QCOMPARE(host.s->scrollY(), 35);
    Q_UNUSED(hw);
}

void tst_ScrollablePrimitive::hiddenByAncestor()
{
    Host host(false);
    // Nested in the outer scrollable, so hiding the outer one affects these bars only through an
    // ancestor.
    auto *inner = new RecordingScrollable("inner", &host.log, Qt::white, static_cast<GraphicPrimitive *>(host.s));
    inner->setRect(QRect(0, 0, 100, 60));
    inner->setOverflow(ScrollableGraphicPrimitive::OverflowScroll);
    host.top->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.top));
    host.control->updateLayout();
    QVERIFY(inner->scrollHor()->isVisible());
    QVERIFY(inner->scrollVer()->isVisible());

    host.s->setVisibility(false);
    // Nothing moves the widgets until the next placement.
    QVERIFY(inner->scrollHor()->isVisible());
    inner->setScrollBarsPosition();
    QVERIFY(!inner->scrollHor()->isVisible());
    QVERIFY(!inner->scrollVer()->isVisible());
    // The decision outlives the hiding: the bars are still wanted, only their widgets are not
    // shown.
    QVERIFY(inner->isHorScrollBarVisible());
    QVERIFY(inner->isVerScrollBarVisible());

    host.s->setVisibility(true);
    inner->setScrollBarsPosition();
    QVERIFY(inner->scrollHor()->isVisible());
    QVERIFY(inner->scrollVer()->isVisible());
}

void tst_ScrollablePrimitive::wheel()
{
    Host host(false);
    host.s->setOverflow(ScrollableGraphicPrimitive::OverflowAuto);
    host.s->setViewSize(QSize(600, 400));
    host.s->updateScrollBars();
    // Taken once before any scrolling; the scrollable itself stays put, so the point remains
    // inside it throughout.
    const QPoint inside = host.s->mapToSite(QPoint(20, 20));
    host.log.clear();

    // Vertical turn: the vertical bar moves; the parent hears nothing.
    sendWheel(host.control, inside, QPoint(0, -120));
    QVERIFY(host.s->scrollY() > 0);
    QCOMPARE(host.s->scrollX(), 0);
    QCOMPARE(host.log.join(' '), QString("s:wheel"));

    // Mostly horizontal: the horizontal bar moves.
    host.log.clear();
    const int y = host.s->scrollY();
    sendWheel(host.control, inside, QPoint(-120, 30));
    QVERIFY(host.s->scrollX() > 0);
    // The vertical offset is above 0 by now, so the 30 in the other direction would show here if
    // it were applied as well.
    QCOMPARE(host.s->scrollY(), y);
    QCOMPARE(host.log.join(' '), QString("s:wheel"));

    // At the end of the range the turn reaches the parent primitive.
    host.s->scrollVer()->setValue(host.s->scrollVer()->maximum());
    // Cleared after moving the bar, so that the log holds the wheel turn alone.
    host.log.clear();
    sendWheel(host.control, inside, QPoint(0, -120));
    QCOMPARE(host.log.join(' '), QString("s:wheel root:wheel"));
}

void tst_ScrollablePrimitive::pressesRefused()
{
    GraphicControl control;
    control.resize(300, 300);
    auto *root = makeRoot(&control, nullptr);
    control.setRoot(root);
    auto *s = new NoHorizontalScrolling(static_cast<GraphicPrimitive *>(root));
    s->setRect(QRect(0, 0, 200, 200));
    // Forces both bars to exist, so there is a horizontal one to click although that axis refuses
    // to scroll.
    s->setOverflow(ScrollableGraphicPrimitive::OverflowScroll);
    s->setViewSize(QSize(1000, 1000));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    control.updateLayout();
    QScrollBar *h = s->scrollHor();
    QScrollBar *v = s->scrollVer();
    // A click in the page area past the handle pages forward unless refused.
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 30, h->height() / 2));
    // Refusal has to stop the bar's own value too, not merely the primitive's offset.
    QCOMPARE(h->value(), 0);
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - 30));
    // The counterpart on the axis that may scroll: it shows that such a click really pages, so the
    // 0 above is not just a missed handle or groove.
    QVERIFY(v->value() > 0);
    QCOMPARE(s->scrollY(), v->value());
    control.setRoot(nullptr);
}

void tst_ScrollablePrimitive::barsClipChildren()
{
    Host host(false);
    const int hw = barExtent(Qt::Vertical);
    // Covers the whole client area, including the strip the vertical bar will take.
    auto *child = makeChild(host.s, "child", &host.log, QRect(0, 0, ClientWidth, ClientHeight), Qt::red);
    host.s->setOverflowY(ScrollableGraphicPrimitive::OverflowScroll);
    host.top->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.top));
    host.control->updateLayout();
    QVERIFY(host.s->scrollVer()->isVisible());
    // With a 16-pixel bar the strip covers x 184 to 199; this gives 191, near its middle, and the
    // next point 182, just left of it.
    const QPoint underBar = host.s->mapToSite(QPoint(ClientWidth - hw / 2 - 1, 10));
    const QPoint beside = host.s->mapToSite(QPoint(ClientWidth - hw - 2, 10));
    // Under the bar the child is clipped away, so the hit falls to the scrollable itself.
    QCOMPARE(host.control->hitTest(underBar), host.s);
    QCOMPARE(host.control->hitTest(beside), child);
    // Painting leaves the bar's strip to the bar.
    const QImage image = host.control->grab().toImage();
    // Kept for looking at by eye; the test does not depend on whether saving succeeds.
    image.save(QCoreApplication::applicationDirPath() + "/tst_scrollableprimitive_bars.png");
    QCOMPARE(image.pixelColor(beside), QColor(Qt::red));
    // Only rules out the child's red, because the bar's own colour depends on the style.
    QVERIFY(image.pixelColor(underBar) != QColor(Qt::red));
}

void tst_ScrollablePrimitive::sameOffsetDoesNothing()
{
    Host host(false);
    auto *child = makeChild(host.s, "child", &host.log, QRect(0, 0, 50, 50));
    QEvent nudge(QEvent::User);
    // Settles what the setup left pending before the baseline is read. The same event follows each
    // change, so work put off until the control handles an event is counted too.
    QApplication::sendEvent(host.control, &nudge);
    const int clips = child->clips;
    // The offset is 0 already, so the child's clip must not be worked out again.
    host.s->setScrollX(0);
    QApplication::sendEvent(host.control, &nudge);
    QCOMPARE(child->clips, clips);
    host.s->setScrollX(5);
    QApplication::sendEvent(host.control, &nudge);
    // Exactly one more: a real change costs a single recalculation, not several.
    QCOMPARE(child->clips, clips + 1);
}

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_ScrollablePrimitive)
#include "tst_scrollableprimitive.moc"
