// SPDX-License-Identifier: MIT
#include <abstractscrollarea.h>
#include <abstractscrollarea_p.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <zarvelanimation_p.h>

#include <QtCore/QAnimationDriver>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPointingDevice>
#include <QtTest/qtest.h>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>

#include <cmath>

namespace
{

// The style animations' clock, stepped by hand.
qint64 fakeNow = 1000000;
// Handed to ZarvelAnimation::setClock() as a plain function, which is why the time it reads is a
// global: a test moves the clock by adding to fakeNow.
qint64 fakeClock()
{
    return fakeNow;
}

// Qt's animation clock, stepped by hand. Its time counts from its own start,
// so that Qt's timer joins it without a jump.
class SteppedDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_now - m_started; }
    // Ticks twice, before and after moving the time: the first tick gives waiting animations their
    // start time, the second lets them run for msecs. step(0) therefore joins them without moving
    // them on.
    void step(int msecs)
    {
        // Newly started animations join the timer from the event loop and
        // take their start time from the next tick.
        QCoreApplication::processEvents();
        advance();
        m_now += msecs;
        advance();
    }

protected:
    void start() override
    {
        // Set before the base class announces the start, so that elapsed() counts from 0 for
        // whoever reads it from then on.
        m_started = m_now;
        QAnimationDriver::start();
    }

private:
    // Carries on through all tests of the run; a restart of the driver moves m_started and leaves
    // this alone.
    qint64 m_now = 0;
    qint64 m_started = 0;
};

// An area that zooms, recording every factor it is asked for.
class ZoomArea : public AbstractScrollArea
{
public:
    double scale = 1.0;
    // Holds refused factors as well, in the order of the calls.
    QList<double> asked;
    int invalidations = 0;

    double scaleFactor() const override { return scale; }
    // Records first and judges afterwards, so that a NaN or infinite factor shows up in the list
    // although it is refused. A refusal leaves the scale as it was.
    bool setScaleFactor(double factor) override
    {
        asked.append(factor);
        if (!std::isfinite(factor) || factor <= 0.0)
            return false;
        scale = factor;
        return true;
    }
    // Counts the request and passes it on, so the area still behaves as it would without the
    // counter.
    void invalidate(const QRect &rect) override
    {
        ++invalidations;
        AbstractScrollArea::invalidate(rect);
    }
};

// The common starting point: vertical offset 200 of 1000, horizontal 0. It takes the Qt base class
// so that a plain Qt scroll area can be set up the same way for comparison.
void prepare(QAbstractScrollArea *area)
{
    area->resize(300, 200);
    area->horizontalScrollBar()->setRange(0, 1000);
    // The range comes before the value: a new bar ends at 99 and would clamp 200 to that.
    area->verticalScrollBar()->setRange(0, 1000);
    area->verticalScrollBar()->setSingleStep(1);
    area->verticalScrollBar()->setValue(200);
}

// A delta of 120 is one notch of a usual wheel; a negative one scrolls down. There is no pixel
// delta, so the angle is all the receiver has to go by.
QWheelEvent wheelAt50(int delta, Qt::KeyboardModifiers modifiers, bool inverted)
{
    const QPointF pos(50, 50);
    return QWheelEvent(pos, pos, QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, inverted);
}

} // namespace

class tst_AbstractScrollArea : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void construction();
    void offsets_data();
    void offsets();
    void barReplacesFraction();
    void scrollTo();
    void transparentBars();
    void fadedBarReturnsOnScroll();
    void wheel_data();
    void wheel();
    void overrideCursor_data();
    void overrideCursor();
    void kineticOffWhileZooming();
    void touchPanAndCancel();
    void touchWithoutPoints();
    void pinchFromOneSpot();

private:
    // One driver for the whole run, as Qt's animation timer is shared by the whole thread.
    SteppedDriver m_driver;
    const QPointingDevice *m_touch = nullptr;
    // One second is longer than the 700 ms of a wheel slide, so an animation under way reaches its
    // end value.
    void runAnimations() { m_driver.step(1000); }
};

// The driver goes in before the first test, so that no animation starts on real time.
void tst_AbstractScrollArea::initTestCase()
{
    m_driver.install();
    m_touch = QTest::createTouchDevice();
}

void tst_AbstractScrollArea::cleanupTestCase()
{
    // Qt leaves a device made for a test to the test.
    delete m_touch;
    m_touch = nullptr;
}

void tst_AbstractScrollArea::construction()
{
    AbstractScrollArea area;
    QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QVERIFY(!area.horizontalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(!area.verticalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(area.viewportSizeHint(), QSize(0, 0));
    QCOMPARE(area.scaleFactor(), 1.0);
    // The plain area does not zoom: it refuses the factor and stays at 1. Tests that need zooming
    // use ZoomArea, which overrides both methods.
    QVERIFY(!area.setScaleFactor(2.0));
    QCOMPARE(area.scaleFactor(), 1.0);
    QVERIFY(!area.isKineticAnimationEnabled());
    area.setKineticAnimationEnabled(true);
    KineticSupport *kinetic = AbstractScrollAreaPrivate::get(&area)->kinetic.get();
    QVERIFY(kinetic);
    // Enabling twice must keep the support object; a new one would drop the state of an animation
    // under way.
    area.setKineticAnimationEnabled(true);
    QCOMPARE(AbstractScrollAreaPrivate::get(&area)->kinetic.get(), kinetic);
    area.setKineticAnimationEnabled(false);
    QVERIFY(!area.isKineticAnimationEnabled());
}

void tst_AbstractScrollArea::offsets_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<double>("read");

    // The bar holds whole numbers and the area keeps the fraction, hence the two expected columns:
    // 10.4 puts the bar at 10 and still reads back as 10.4.
    QTest::newRow("fraction kept") << Qt::Horizontal << Qt::LeftToRight << 10.4 << 10 << 10.4;
    QTest::newRow("half rounds away") << Qt::Horizontal << Qt::LeftToRight << 10.5 << 11 << 10.5;
    // Right to left, the bar runs from the other end: 100 - 30 = 70, while the offset reads as it
    // was set.
    QTest::newRow("right to left") << Qt::Horizontal << Qt::RightToLeft << 30.0 << 70 << 30.0;
    // Mirrored before rounding: 100 - 30.4 = 69.6, which rounds to 70.
    QTest::newRow("right to left fraction") << Qt::Horizontal << Qt::RightToLeft << 30.4 << 70 << 30.4;
    QTest::newRow("vertical not mirrored") << Qt::Vertical << Qt::RightToLeft << 30.0 << 30 << 30.0;
    QTest::newRow("below the range") << Qt::Vertical << Qt::LeftToRight << -5.0 << 0 << 0.0;
    QTest::newRow("above the range") << Qt::Vertical << Qt::LeftToRight << 150.0 << 100 << 100.0;
    // Past what an int holds: still the end, not a wrapped or undefined value.
    QTest::newRow("far above the range") << Qt::Vertical << Qt::LeftToRight << 3e9 << 100 << 100.0;
    QTest::newRow("far below the range") << Qt::Vertical << Qt::LeftToRight << -3e9 << 0 << 0.0;
    // Clamped first to 100, then mirrored to 100 - 100 = 0.
    QTest::newRow("far past, right to left") << Qt::Horizontal << Qt::RightToLeft << 3e9 << 0 << 100.0;
    // NaN counts as the start of the range.
    QTest::newRow("not a number") << Qt::Horizontal << Qt::LeftToRight << qQNaN() << 0 << 0.0;
}

void tst_AbstractScrollArea::offsets()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(double, offset);
    QFETCH(int, barValue);
    QFETCH(double, read);

    AbstractScrollArea area;
    area.setLayoutDirection(direction);
    area.horizontalScrollBar()->setRange(0, 100);
    area.verticalScrollBar()->setRange(0, 100);
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar *bar = horizontal ? area.horizontalScrollBar() : area.verticalScrollBar();
    if (horizontal)
        area.setHorizontalOffset(offset);
    else
        area.setVerticalOffset(offset);
    // The bar and the offset are checked apart, since a lost fraction would show in the offset
    // alone.
    QCOMPARE(bar->value(), barValue);
    QCOMPARE(horizontal ? area.horizontalOffset() : area.verticalOffset(), read);
    // Mapping to the viewport adds the offsets and mapping back takes them off: at a horizontal
    // offset of 10.4, (5, 7) becomes (15.4, 7).
    const QPointF origin(area.horizontalOffset(), area.verticalOffset());
    QCOMPARE(area.mapToViewport(QPointF(5, 7)), QPointF(5, 7) + origin);
    QCOMPARE(area.mapFromViewport(QPointF(5, 7) + origin), QPointF(5, 7));
}

void tst_AbstractScrollArea::barReplacesFraction()
{
    AbstractScrollArea area;
    area.horizontalScrollBar()->setRange(0, 100);
    area.setHorizontalOffset(10.4);
    // Setting 10.4 left the bar at 10 with 0.4 kept aside. A move of the bar itself drops that
    // rest, so the offset is 11 and not 11.4.
    area.horizontalScrollBar()->setValue(11);
    QCOMPARE(area.horizontalOffset(), 11.0);
}

void tst_AbstractScrollArea::scrollTo()
{
    ZoomArea area;
    prepare(&area);
    // prepare() already put the area at (0, 200), so nothing moves and nothing needs repainting.
    area.scrollTo(0.0, 200.0);
    QCOMPARE(area.invalidations, 0);
    area.scrollTo(0.0, 250.5);
    QCOMPARE(area.invalidations, 1);
    QCOMPARE(area.verticalOffset(), 250.5);

    // Points that give the current offsets, within Qt's fuzzy margin.
    QVERIFY(!area.scrollToViewport(QPointF(10, 260.5 + 1e-13), QPointF(10, 10)));
    QVERIFY(!area.scrollToViewport(QPointF(10 + 1e-13, 260.5), QPointF(10, 10)));
    QCOMPARE(area.invalidations, 1);
    // The content point minus the viewport point gives the offsets: (30, 300) - (10, 10) = (20,
    // 290). The result tells whether the area moved.
    QVERIFY(area.scrollToViewport(QPointF(30, 300), QPointF(10, 10)));
    QCOMPARE(area.horizontalOffset(), 20.0);
    QCOMPARE(area.verticalOffset(), 290.0);
    QCOMPARE(area.invalidations, 2);

    // Far past the end lands at the end.
    area.scrollTo(3e9, 3e9);
    QCOMPARE(area.horizontalScrollBar()->value(), 1000);
    QCOMPARE(area.verticalScrollBar()->value(), 1000);
}

void tst_AbstractScrollArea::transparentBars()
{
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    AbstractScrollArea area;
    QList<QObject *> changed;
    class Recorder : public QObject
    {
    public:
        QList<QObject *> *changed = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // Notes the event and lets it through: returning false leaves the bar's own handling
            // in place.
            if (event->type() == QEvent::StyleChange)
                changed->append(watched);
            return false;
        }
    } recorder;
    recorder.changed = &changed;
    // Installed before the switch, so that the StyleChange it causes is caught.
    area.horizontalScrollBar()->installEventFilter(&recorder);
    area.verticalScrollBar()->installEventFilter(&recorder);

    area.setScrollBarsTransparent(true);
    QVERIFY(area.isScrollBarsTransparent());
    QCOMPARE(area.horizontalScrollBar()->property("zvl_transient"), QVariant(true));
    // Comparing the whole list also checks that a bar gets one StyleChange and not several, the
    // horizontal bar first.
    QCOMPARE(changed, (QList<QObject *>{ area.horizontalScrollBar(), area.verticalScrollBar() }));
    // The style is set on no widget here; it is asked directly, and finds the answer through the
    // bar it is given.
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient, nullptr, area.verticalScrollBar()), 1);

    changed.clear();
    area.setScrollBarsTransparent(false);
    QVERIFY(!area.isScrollBarsTransparent());
    // Switching off removes the property instead of setting it to false, so the bar looks as it
    // did before.
    QVERIFY(!area.horizontalScrollBar()->property("zvl_transient").isValid());
    QVERIFY(!area.verticalScrollBar()->property("zvl_transient").isValid());
    QCOMPARE(changed.size(), 2);
}

void tst_AbstractScrollArea::fadedBarReturnsOnScroll()
{
    // Set before the bars are shown, so that their fade starts on the stepped clock.
    ZarvelAnimation::setClock(fakeClock);
    CommonStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    AbstractScrollArea area;
    // QWidget::setStyle() does not reach child widgets, so the bars need the style set on them as
    // well. The style is declared before the area and thus outlives it.
    for (QWidget *widget : { static_cast<QWidget *>(&area), static_cast<QWidget *>(area.horizontalScrollBar()),
                             static_cast<QWidget *>(area.verticalScrollBar()) }) {
        widget->setStyle(&style);
    }
    area.setScrollBarsTransparent(true);
    prepare(&area);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QScrollBar *bar = area.verticalScrollBar();
    // Waits for the first painting: the property then holds the position that was painted.
    QTRY_COMPARE(bar->property("_q_stylepos").toInt(), 200);

    // Faded out: nothing of the bar is painted any more. (Qt's scroll area
    // shows the bar's container again as soon as the style hides it.)
    auto distinctColours = [](const QImage &image) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        return colours.size();
    };
    QVERIFY(distinctColours(bar->grab().toImage()) > 1);
    // Jumps past the fade. The count of running animations falls to 0 once the style has noticed,
    // for which the next line keeps the event loop going.
    fakeNow += 2000;
    QTRY_COMPARE(CommonStylePrivate::get(&style)->animationCount(), 0);
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(distinctColours(bar->grab().toImage()), 1);

    // Scrolling paints it again, at the new position.
    bar->setValue(300);
    // grab() renders at once, so the bar must be visible again without waiting for a timer.
    QVERIFY(distinctColours(bar->grab().toImage()) > 1);
    QCOMPARE(bar->property("_q_stylepos").toInt(), 300);
    ZarvelAnimation::setClock(nullptr);
}

void tst_AbstractScrollArea::wheel_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("animatedTo"); // -1: as Qt's own scroll area does

    // From 200, one notch down ends 120 further, at 320; inverted it ends 120 before, at 80.
    QTest::newRow("kinetic notch") << true << Qt::KeyboardModifiers() << false << 320;
    QTest::newRow("kinetic inverted") << true << Qt::KeyboardModifiers() << true << 80;
    QTest::newRow("off") << false << Qt::KeyboardModifiers() << false << -1;
    QTest::newRow("off, ctrl") << false << Qt::KeyboardModifiers(Qt::ControlModifier) << false << -1;
    // With these modifiers the kinetic scrolling stands aside even when enabled, and Qt's own
    // handling is the measure.
    QTest::newRow("shift") << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << -1;
    QTest::newRow("alt") << true << Qt::KeyboardModifiers(Qt::AltModifier) << false << -1;
    QTest::newRow("ctrl+shift") << true << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false
                                << -1;
}

void tst_AbstractScrollArea::wheel()
{
    QFETCH(bool, kinetic);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, inverted);
    QFETCH(int, animatedTo);

    AbstractScrollArea area;
    prepare(&area);
    area.setKineticAnimationEnabled(kinetic);
    QWheelEvent event = wheelAt50(-120, modifiers, inverted);
    // Sent to the viewport, from where Qt's scroll area takes its wheel events.
    QCoreApplication::sendEvent(area.viewport(), &event);

    if (animatedTo < 0) {
        // The same event in Qt's own scroll area ends where ours does.
        QAbstractScrollArea plain;
        prepare(&plain);
        QWheelEvent same = wheelAt50(-120, modifiers, inverted);
        QCoreApplication::sendEvent(plain.viewport(), &same);
        QCOMPARE(area.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
        QCOMPARE(area.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value());
        // Equal values are not enough here: a slide that had started but not yet ticked would pass
        // the two comparisons above.
        if (kinetic)
            QCOMPARE(AbstractScrollAreaPrivate::get(&area)->kinetic->scrollAnimation.state(),
                     QAbstractAnimation::Stopped);
        return;
    }

    QVERIFY(event.isAccepted());
    // The content slides over 700 ms, quickly at first.
    QCOMPARE(area.verticalOffset(), 200.0);
    m_driver.step(0); // the very first run of Qt's animation timer spends a tick joining
    m_driver.step(100);
    const double early = area.verticalOffset();
    // 100 of 700 ms is a seventh of the time, yet more than half the way must be done: for a
    // target of 320 the offset lies between 260 and 320.
    QVERIFY(std::abs(early - 200) > 0.5 * std::abs(animatedTo - 200));
    QVERIFY(std::abs(early - 200) < std::abs(animatedTo - 200));
    // Together with the step before this makes the full 700 ms, so the offset must be exactly the
    // target.
    m_driver.step(600);
    QCOMPARE(area.verticalOffset(), double(animatedTo));
    QCOMPARE(area.horizontalOffset(), 0.0);
}

void tst_AbstractScrollArea::overrideCursor_data()
{
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("hostCursor");

    QTest::newRow("scroll, host's cursor") << false << true;
    QTest::newRow("zoom, host's cursor") << true << true;
    QTest::newRow("zoom, the area's hand") << true << false;
}

void tst_AbstractScrollArea::overrideCursor()
{
    QFETCH(bool, zoom);
    QFETCH(bool, hostCursor);

    ZoomArea area;
    prepare(&area);
    area.setKineticAnimationEnabled(true);
    // Override cursors form a stack shared by the application. This one stands for a cursor the
    // surrounding program has set before the wheel is turned.
    if (hostCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    QWheelEvent event = wheelAt50(120, zoom ? Qt::ControlModifier : Qt::NoModifier, false);
    QCoreApplication::sendEvent(area.viewport(), &event);
    // Leaves the animation under way, so that the mouse move below meets a running zoom.
    m_driver.step(50);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), QPointF(60, 60), Qt::NoButton, Qt::NoButton, {});
    area.mouseMoveEvent(&move);
    if (zoom) {
        QVERIFY(area.scale > 1.0);
        // The area shows its closed hand only if no override cursor is set; over the host's it
        // pushes none.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), hostCursor ? Qt::WaitCursor : Qt::ClosedHandCursor);
        // The zoom began at (50, 50); its fixed point follows the mouse.
        QCOMPARE(AbstractScrollAreaPrivate::get(&area)->kinetic->anchor, QPointF(60, 60));
    }
    runAnimations();
    if (zoom)
        QVERIFY(qFuzzyCompare(area.scale, 1.36));

    // The host's cursor survives; the area's own hand is gone.
    if (hostCursor) {
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Takes off the one cursor this test pushed. If the area had left one of its own, the last
        // check would still find it.
        QGuiApplication::restoreOverrideCursor();
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_AbstractScrollArea::kineticOffWhileZooming()
{
    ZoomArea area;
    prepare(&area);
    area.setKineticAnimationEnabled(true);
    QWheelEvent event = wheelAt50(120, Qt::ControlModifier, false);
    QCoreApplication::sendEvent(area.viewport(), &event);
    m_driver.step(50);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), QPointF(60, 60), Qt::NoButton, Qt::NoButton, {});
    area.mouseMoveEvent(&move);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    // Switched off in mid-zoom, the area must take its hand off the cursor stack at once, as no
    // animation end will come to do it.
    area.setKineticAnimationEnabled(false);
    QVERIFY(!QGuiApplication::overrideCursor());
    runAnimations(); // nothing left to step
}

void tst_AbstractScrollArea::touchPanAndCancel()
{
    ZoomArea area;
    prepare(&area);
    // Without this attribute Qt does not deliver touch events to the widget.
    area.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    QTest::touchEvent(area.viewport(), const_cast<QPointingDevice *>(m_touch)).press(0, QPoint(50, 100));
    // The finger moves by (-10, -30), so the offsets grow by the same amounts: 0 to 10 and 200 to
    // 230.
    QTest::touchEvent(area.viewport(), const_cast<QPointingDevice *>(m_touch)).move(0, QPoint(40, 70));
    // The content under the finger follows it.
    QCOMPARE(area.verticalOffset(), 230.0);
    QCOMPARE(area.horizontalOffset(), 10.0);

    QTouchEvent cancel(QEvent::TouchCancel, m_touch);
    // A cancel undoes the pan: offsets and scale return to what they were at the press. The one
    // factor recorded is that restored 1.0, so the pan itself asked for none.
    QVERIFY(area.viewportEvent(&cancel));
    QCOMPARE(area.verticalOffset(), 200.0);
    QCOMPARE(area.horizontalOffset(), 0.0);
    QCOMPARE(area.asked, QList<double>{ 1.0 });

    // A cancel with no sequence begun moves nothing.
    area.scrollTo(0, 400);
    QTouchEvent again(QEvent::TouchCancel, m_touch);
    area.viewportEvent(&again);
    QCOMPARE(area.verticalOffset(), 400.0);
    // Lifts the finger pressed above, as the touch device is shared with the tests that follow.
    QTest::touchEvent(area.viewport(), const_cast<QPointingDevice *>(m_touch)).release(0, QPoint(40, 70));
}

void tst_AbstractScrollArea::touchWithoutPoints()
{
    ZoomArea area;
    prepare(&area);
    // Events without a single point: there is no position to read, so the area must turn them down
    // without scrolling or zooming.
    for (QEvent::Type type : { QEvent::TouchBegin, QEvent::TouchUpdate, QEvent::TouchEnd }) {
        QTouchEvent empty(type, m_touch);
        QVERIFY(!area.viewportEvent(&empty));
        QVERIFY(!empty.isAccepted());
    }
    QCOMPARE(area.verticalOffset(), 200.0);
    QCOMPARE(area.horizontalOffset(), 0.0);
    QVERIFY(area.asked.isEmpty());
}

void tst_AbstractScrollArea::pinchFromOneSpot()
{
    ZoomArea area;
    prepare(&area);
    area.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    auto *device = const_cast<QPointingDevice *>(m_touch);

    // Two fingers land on one spot, then spread to 50 and to 100 pixels.
    QTest::touchEvent(area.viewport(), device).press(0, QPoint(100, 100)).press(1, QPoint(100, 100));
    QTest::touchEvent(area.viewport(), device).move(0, QPoint(100, 100)).move(1, QPoint(100, 100));
    QTest::touchEvent(area.viewport(), device).move(0, QPoint(100, 100)).move(1, QPoint(150, 100));
    QTest::touchEvent(area.viewport(), device).move(0, QPoint(100, 100)).move(1, QPoint(200, 100));
    // The fingers start 0 pixels apart, and a factor measured against that distance would be
    // infinite or NaN.
    for (double factor : std::as_const(area.asked))
        QVERIFY2(std::isfinite(factor), qPrintable(QString::number(factor)));
    // The first spread with a distance, 50 pixels, is the base of the zoom: 100 / 50 = 2.
    QCOMPARE(area.scale, 2.0);
    QTest::touchEvent(area.viewport(), device).release(0, QPoint(100, 100)).release(1, QPoint(200, 100));
}

QTEST_MAIN(tst_AbstractScrollArea)
#include "tst_abstractscrollarea.moc"
