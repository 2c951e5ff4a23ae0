// SPDX-License-Identifier: MIT
#include "../shared/suitestyle.h"

#include <commonstyle.h>
#include <commonstyle_p.h>
#include <zarvelanimation_p.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>

namespace
{

// Time as the animations see it; the tests step it by hand.
qint64 fakeNow = 1000000;
// Handed to the animations as their clock, so time stands still between two paints unless a test
// adds to fakeNow. The value is not reset between tests, so they rely on differences, not on
// absolute times.
qint64 fakeClock()
{
    return fakeNow;
}

const QRect barRect(0, 0, 16, 200);

// The option is filled by hand rather than read from a bar, so position is what the style sees as
// scrolled to, whatever the bar's own value is. Hovering needs both the mouse-over state and the
// slider as active sub-control.
QStyleOptionSlider barOption(const QColor &base, int position = 0, bool hovered = false)
{
    QStyleOptionSlider opt;
    opt.rect = barRect;
    opt.state = QStyle::State_Enabled;
    opt.orientation = Qt::Vertical;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.pageStep = 100; // the slider takes half the groove
    opt.singleStep = 1;
    opt.sliderPosition = position;
    opt.sliderValue = position;
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    if (hovered) {
        opt.state |= QStyle::State_MouseOver;
        opt.activeSubControls = QStyle::SC_ScrollBarSlider;
    }
    opt.palette.setColor(QPalette::Base, base);
    opt.palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    opt.palette.setColor(QPalette::Button, QColor(0xe0, 0xe0, 0xe0));
    return opt;
}

} // namespace

// Time and state are split: the fake clock holds for the whole run, while the style and the bar
// are new for each test and data row. A fade begun in one row therefore cannot reach the next.
class tst_ScrollBarTransient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fadeAndScroll_data();
    void fadeAndScroll();
    void widening_data();
    void widening();
    void leavingKeepsWide();
    void withoutWidget();
    void plainBarIsNotTransient();

private:
    SuiteStyle *m_style = nullptr;
    QScrollBar *m_bar = nullptr;

    QImage paint(const QStyleOptionSlider &opt, const QWidget *widget, double opacity = 1.0) const;
    QRect sliderRect(const QStyleOptionSlider &opt) const;
    int firstThumbColumn(const QStyleOptionSlider &opt, const QImage &image) const;
};

void tst_ScrollBarTransient::initTestCase()
{
    ZarvelAnimation::setClock(fakeClock);
}

void tst_ScrollBarTransient::cleanupTestCase()
{
    ZarvelAnimation::setClock(nullptr);
}

void tst_ScrollBarTransient::init()
{
    m_style = new SuiteStyle(false);
    m_bar = new QScrollBar(Qt::Vertical);
    // This dynamic property is what sets the bar apart from the one in plainBarIsNotTransient().
    m_bar->setProperty("zvl_transient", true);
    m_bar->setStyle(m_style);
}

void tst_ScrollBarTransient::cleanup()
{
    // The bar goes first because setStyle() does not take ownership and the bar still refers to
    // the style until it is gone.
    delete m_bar;
    delete m_style;
}

// Paints one frame at the current fake time. With a widget it takes the public route through
// drawComplexControl(); without one it calls the private function directly. The image is first
// filled with the Base colour, so a fully faded bar leaves a plain fill.
QImage tst_ScrollBarTransient::paint(const QStyleOptionSlider &opt, const QWidget *widget, double opacity) const
{
    QImage image(barRect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(opt.palette.color(QPalette::Base));
    QPainter painter(&image);
    painter.setOpacity(opacity);
    if (widget != nullptr)
        m_style->drawComplexControl(QStyle::CC_ScrollBar, &opt, &painter, widget);
    else
        m_style->d()->drawScrollBarTransient(&opt, &painter, nullptr);
    return image;
}

QRect tst_ScrollBarTransient::sliderRect(const QStyleOptionSlider &opt) const
{
    return m_style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, m_bar);
}

// The slider is told from the groove behind it by comparing each column at the
// slider's middle with the same column below the slider.
int tst_ScrollBarTransient::firstThumbColumn(const QStyleOptionSlider &opt, const QImage &image) const
{
    // The comparison row is 10 pixels above the groove's end, so the slider must not reach that
    // far down. At position 0 it covers the upper half and the row is free. The result is -1 if no
    // column differs.
    const QRect slider = sliderRect(opt);
    const int groove = m_style->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, m_bar).bottom();
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, slider.center().y()) != image.pixel(x, groove - 10))
            return x;
    }
    return -1;
}

void tst_ScrollBarTransient::fadeAndScroll_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<int>("full");
    // Half is the same blend at opacity 0.5: black at alpha 30 over white leaves 225, white at
    // alpha 45 over black gives 45.
    QTest::addColumn<int>("half");

    // Black at alpha 60 over white, white at alpha 90 over black.
    QTest::newRow("white") << QColor(Qt::white) << 255 - 60 << 255 - 30;
    QTest::newRow("black") << QColor(Qt::black) << 90 << 45;
}

void tst_ScrollBarTransient::fadeAndScroll()
{
    QFETCH(QColor, base);
    QFETCH(int, full);
    QFETCH(int, half);

    // Column 10 lies inside the thumb whether it is narrow (from column 7) or wide (from column
    // 2).
    auto grey = [this](const QImage &image, const QStyleOptionSlider &opt) {
        return qGreen(image.pixel(10, sliderRect(opt).center().y()));
    };
    // Blending in premultiplied 8-bit colour rounds, hence the tolerance of 2.
    auto near = [](int value, int expected) { return qAbs(value - expected) <= 2; };

    QStyleOptionSlider opt = barOption(base);
    QVERIFY(near(grey(paint(opt, m_bar), opt), full));
    QCOMPARE(m_bar->property("_q_stylepos").toInt(), 0);

    // Fully visible through the hold, half way through the fade, then gone.
    fakeNow += 449;
    // Repainting at an unchanged position must not restart the hold, or the steps below would come
    // 449 ms too early.
    QVERIFY(near(grey(paint(opt, m_bar), opt), full));
    // Now 775 ms after the first paint: 450 of hold and 325 of fade, where the opacity has to be
    // about one half. The clock stands still, so painting again for the failure message shows the
    // same frame.
    fakeNow += 1 + 325;
    QVERIFY2(near(grey(paint(opt, m_bar), opt), half), qPrintable(QString::number(grey(paint(opt, m_bar), opt))));
    fakeNow += 400;
    const QImage faded = paint(opt, m_bar);
    QVERIFY(near(grey(faded, opt), base.green()));
    QImage background(barRect.size(), QImage::Format_ARGB32_Premultiplied);
    background.fill(base);
    // The whole image is compared, so no trace of the groove may remain either.
    QCOMPARE(faded, background);

    // Scrolling brings it back at full strength, with the hold begun afresh.
    opt = barOption(base, 50);
    QVERIFY(near(grey(paint(opt, m_bar), opt), full));
    QCOMPARE(m_bar->property("_q_stylepos").toInt(), 50);
    // A hold counted from the first paint would be long over; still being at full strength shows
    // that it was restarted.
    fakeNow += 449;
    QVERIFY(near(grey(paint(opt, m_bar), opt), full));
}

void tst_ScrollBarTransient::widening_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("column");

    // The thumb starts 2 pixels inside the bar, whose edge moves in from 5
    // (narrow) to 0 (wide) over 200 ms.
    QTest::newRow("start") << 0 << 7;
    // Half of the way from 5 to 0 is 2.5, which lands on whole pixel 2; with the 2 pixels of inset
    // the thumb starts at column 4.
    QTest::newRow("half way") << 100 << 4;
    QTest::newRow("wide") << 200 << 2;
    QTest::newRow("stays wide") << 500 << 2;
}

void tst_ScrollBarTransient::widening()
{
    QFETCH(int, elapsed);
    QFETCH(int, column);

    QStyleOptionSlider idle = barOption(Qt::white);
    QCOMPARE(firstThumbColumn(idle, paint(idle, m_bar)), 7);

    const QStyleOptionSlider hovered = barOption(Qt::white, 0, true);
    // The widening starts when a hovered option is first painted, so this frame is painted for its
    // effect and its image dropped.
    paint(hovered, m_bar);
    fakeNow += elapsed;
    QCOMPARE(firstThumbColumn(hovered, paint(hovered, m_bar)), column);
}

void tst_ScrollBarTransient::leavingKeepsWide()
{
    const QStyleOptionSlider hovered = barOption(Qt::white, 0, true);
    paint(hovered, m_bar);
    fakeNow += 200;
    paint(hovered, m_bar);

    // The fade-out remembers the hover: wide, groove shown, until it is gone.
    const QStyleOptionSlider left = barOption(Qt::white);
    const QImage image = paint(left, m_bar);
    QCOMPARE(firstThumbColumn(left, image), 2);
    const QRect slider = sliderRect(left);
    // Column 1 is left of the wide thumb and the row is below the slider, so nothing but the
    // groove can colour this pixel.
    QVERIFY(image.pixel(1, slider.bottom() + 20) != qRgb(255, 255, 255)); // the groove
    fakeNow += 449;
    QCOMPARE(firstThumbColumn(left, paint(left, m_bar)), 2);

    // A bar that was never hovered shows no groove.
    QScrollBar other(Qt::Vertical);
    other.setProperty("zvl_transient", true);
    const QImage plain = paint(left, &other);
    QCOMPARE(plain.pixel(1, slider.bottom() + 20), qRgb(255, 255, 255));
    QCOMPARE(firstThumbColumn(left, plain), 7);
}

void tst_ScrollBarTransient::withoutWidget()
{
    // Narrow, at the painter's opacity, with no fade.
    const QStyleOptionSlider opt = barOption(Qt::white);
    const QImage image = paint(opt, nullptr, 0.5);
    QCOMPARE(firstThumbColumn(opt, image), 7);
    QVERIFY(qAbs(qGreen(image.pixel(10, sliderRect(opt).center().y())) - (255 - 30)) <= 2);
    // Far beyond hold and fade, yet the image must be identical: without a widget the result does
    // not depend on time.
    fakeNow += 5000;
    QCOMPARE(paint(opt, nullptr, 0.5), image);

    // Not a slider option: handled, nothing painted.
    QStyleOptionComplex other;
    other.rect = barRect;
    QImage blank(barRect.size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    QImage painted = blank;
    QPainter painter(&painted);
    QVERIFY(m_style->d()->drawScrollBarTransient(&other, &painter, m_bar));
    // Ends the painting before the image is compared.
    painter.end();
    QCOMPARE(painted, blank);
}

void tst_ScrollBarTransient::plainBarIsNotTransient()
{
    QScrollBar plain(Qt::Vertical);
    const QStyleOptionSlider opt = barOption(Qt::white);
    // Painted by the same style through the same call as the transient bar; it must leave neither
    // the position property nor an animation behind.
    paint(opt, &plain);
    QVERIFY(!plain.property("_q_stylepos").isValid());
    QVERIFY(m_style->d()->findAnimation(&plain) == nullptr);
}

// Q_OBJECT is used in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_ScrollBarTransient)
#include "tst_scrollbartransient.moc"
