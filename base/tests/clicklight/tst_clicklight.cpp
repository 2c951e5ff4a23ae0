// SPDX-License-Identifier: MIT
#include <clicklight.h>
#include <clicklightanimation_p.h>
#include <zarveldpi.h>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <dlfcn.h>

// Xlib last: its macros collide with Qt names.
#include <X11/Xlib.h>

// Checks the light painted around the mouse pointer by painting into a transparent image and
// reading back the alpha of single pixels. Each test or data row gets a fresh 80 x 40 window from
// init(); pointAt() and setLeftButton() then bring pointer and button into the wanted state, and
// paintWith() runs one of the paint functions. Pointer and button are not arguments of those
// functions, so they must be set before painting. cleanup() lets go of the button before it
// deletes the window, so that no press carries over to the next test.
class tst_ClickLight : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void glow_data();
    void glow();
    void clickRing();
    void frame_data();
    void frame();
    void declines();

private:
    QWidget *m_widget = nullptr;
    void pointAt(const QPoint &local);
    bool setLeftButton(bool down);
};

namespace
{

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

using FakeButtonEvent = int (*)(Display *, unsigned int, int, unsigned long);

FakeButtonEvent fakeButtonEvent()
{
    // Loaded by the first call and kept for the rest of the process. If the library or the symbol
    // is missing the result is null, setLeftButton() returns false and the pressed rows are
    // skipped.
    static void *library = dlopen("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
    return library ? reinterpret_cast<FakeButtonEvent>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
}

using Painting = void (*)(const QWidget *, QPainter *, const QRect &);

QImage paintWith(Painting painting, const QWidget *widget, const QColor &pen, const QRect &rect)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels. Starting from alpha 0 means that whatever alpha is read
    // later comes from the painting alone.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(pen);
    painting(widget, &painter, rect);
    painter.end();
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

void tst_ClickLight::init()
{
    m_widget = new QWidget(nullptr, Qt::FramelessWindowHint);
    // The radii, sample points and distances in the tests are worked out from this 80 x 40 size,
    // so a change here must be followed there.
    m_widget->setGeometry(100, 100, 80, 40);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
}

void tst_ClickLight::cleanup()
{
    // Needs the widget, since setLeftButton() gives up without one, and so comes before the
    // delete.
    setLeftButton(false);
    delete m_widget;
    m_widget = nullptr;
}

void tst_ClickLight::pointAt(const QPoint &local)
{
    const QPoint global = m_widget->mapToGlobal(local);
    QCursor::setPos(m_widget->screen(), global);
    // The move may take effect late, so this polls until the position reads back. A failure here
    // returns from this helper alone; the calling test is marked as failed but goes on.
    QTRY_COMPARE(QCursor::pos(m_widget->screen()), global);
}

// Holds or lets go of the left button: the X server's own button under Xvfb,
// Qt's record of it offscreen.
bool tst_ClickLight::setLeftButton(bool down)
{
    if (!m_widget)
        return false;
    if (onX11()) {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !fakeButtonEvent())
            return false;
        // Button 1 is the left one. XSync() then waits until the server has handled the request,
        // so the state read at the end is the new one.
        fakeButtonEvent()(x11->display(), 1, down ? True : False, 0);
        XSync(x11->display(), False);
    } else if (down != bool(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        // Reached only when the recorded state differs, so cleanup() sends no release for a button
        // that is not down. The event is placed at the pointer's own position to leave what
        // pointAt() set up unchanged.
        const QPoint local = m_widget->mapFromGlobal(QCursor::pos(m_widget->screen()));
        if (down)
            QTest::mousePress(m_widget->windowHandle(), Qt::LeftButton, {}, local);
        else
            QTest::mouseRelease(m_widget->windowHandle(), Qt::LeftButton, {}, local);
    }
    // The outcome is read back through the library's own query, so true means that the painting
    // code will see the button in this state.
    return bool(zvl_getMouseButtons() & Qt::LeftButton) == down;
}

void tst_ClickLight::glow_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("opacity");

    // A light colour glows stronger than a dark one; holding the button adds 0.2.
    QTest::newRow("dark") << QColor(Qt::black) << false << 0.3;
    QTest::newRow("dark, pressed") << QColor(Qt::black) << true << 0.5;
    QTest::newRow("light") << QColor(Qt::white) << false << 0.5;
    QTest::newRow("light, pressed") << QColor(Qt::white) << true << 0.7;
}

void tst_ClickLight::glow()
{
    QFETCH(QColor, pen);
    QFETCH(bool, pressed);
    QFETCH(double, opacity);

    // The radius is the larger side of the rectangle: 80 here.
    const QRect rect(0, 0, 80, 20);
    // Close to the left edge, so that nearly the whole fall-off fits into the widget: x = 42 is 40
    // of 80 pixels out, x = 78 is 76 of 80.
    const QPoint pointer(2, 10);
    pointAt(pointer);
    if (pressed && !setLeftButton(true))
        QSKIP("the left button cannot be held on this display");

    const QImage image = paintWith(zvl_paintLight, m_widget, pen, rect);
    // Strongest at the pointer, at half the pen's alpha times the opacity.
    const double full = 128 * opacity;
    // For "dark" full is 128 * 0.3 = 38.4, so alphas from 37 to 40 pass; the margin takes up
    // rounding.
    QVERIFY2(qAbs(alphaAt(image, 2, 10) - full) <= 2, qPrintable(QString::number(alphaAt(image, 2, 10))));
    QVERIFY(qAbs(alphaAt(image, 42, 10) - full / 2) <= 2);
    QVERIFY(alphaAt(image, 78, 10) <= full * 0.05 + 1); // 76 of 80 pixels out
    // Above any alpha, so the first sample passes. From there on the light may stay level or fall,
    // but not rise.
    int previous = 256;
    for (int x = 2; x < 79; x += 4) {
        QVERIFY(alphaAt(image, x, 10) <= previous);
        previous = alphaAt(image, x, 10);
    }
    // The pen's colour, and a border of one pixel left alone.
    QCOMPARE(qRed(image.pixel(2, 10)) > 0, pen == Qt::white);
    // At scale 1 the inset is 1, which checks row 0 and row 19, the first and last of the
    // rectangle.
    const int inset = zvl_DPIScaled(1, m_widget);
    QCOMPARE(alphaAt(image, 2, inset - 1), 0);
    QCOMPARE(alphaAt(image, 2, rect.bottom() - inset + 1), 0);
    // Row 30 is inside the image but below the 20 rows of the rectangle, so the light must be
    // clipped there.
    QCOMPARE(alphaAt(image, 2, 30), 0);
}

void tst_ClickLight::clickRing()
{
    const QRect rect(0, 0, 80, 20);
    const QPoint pointer(2, 10);
    pointAt(pointer);
    // The light without a ring, taken at the same pointer position, so that the differences below
    // are due to the ring alone.
    const QImage plain = paintWith(zvl_paintLight, m_widget, Qt::white, rect);

    zvl_clickLight(m_widget);
    auto *light = m_widget->findChild<ClickLightAnimation *>();
    QVERIFY(light);
    // Hold the ring where it has spread to half way (the curve starts slowly).
    light->pause();
    light->setCurrentTime(866);
    // The samples below follow the value read back, since the crest lies at this fraction of the
    // radius and not at exactly one half.
    const double q = light->currentValue().toDouble();
    QVERIFY(q > 0.45 && q < 0.55);
    const QImage ringed = paintWith(zvl_paintLight, m_widget, Qt::white, rect);

    const int radius = 80;
    // Reads the alpha at a fraction of the radius to the right of the pointer: 0.5 gives x = 2 +
    // 40 = 42.
    auto at = [&](const QImage &image, double fraction) {
        return alphaAt(image, pointer.x() + qRound(fraction * radius), 10);
    };
    // The ring adds a tenth of the light at its crest (times the opacity 0.5),
    // and nothing at the pointer or beyond its trailing edge.
    QCOMPARE(at(ringed, 0), at(plain, 0));
    // The light is 128 * 0.5 = 64 at the pointer and a tenth of that is 6.4, hence the range from
    // 4 to 8.
    const int crest = at(ringed, q) - at(plain, q);
    QVERIFY2(crest >= 4 && crest <= 8, qPrintable(QString::number(crest)));
    QVERIFY(qAbs(at(ringed, q + 0.2) - at(plain, q + 0.2)) <= 1);
    QVERIFY(qAbs(at(ringed, q - 0.2) - at(plain, q - 0.2)) <= 1);
}

void tst_ClickLight::frame_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("opacity");

    QTest::newRow("hovered") << false << 0.5;
    QTest::newRow("pressed") << true << 0.8;
}

void tst_ClickLight::frame()
{
    QFETCH(bool, pressed);
    QFETCH(double, opacity);

    const QRect rect = m_widget->rect(); // 80 x 40: the light reaches 40 pixels
    const QPoint pointer(10, 20);
    pointAt(pointer);
    if (pressed && !setLeftButton(true))
        QSKIP("the left button cannot be held on this display");

    const QImage image = paintWith(zvl_paintLightFrame, m_widget, Qt::white, rect);
    const int ring = zvl_DPIScaled(2, m_widget);
    // At scale 1 this leaves x from 2 to 77 and y from 2 to 37, where not a single pixel may be
    // touched.
    const QRect inner = rect.adjusted(ring, ring, -ring, -ring);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inner.contains(x, y))
                QCOMPARE(alphaAt(image, x, y), 0);
        }
    }
    // On the ring, half way to the light's reach: half the pen's alpha.
    QVERIFY2(qAbs(alphaAt(image, 10, 0) - 255 * opacity / 2) <= 3, qPrintable(QString::number(alphaAt(image, 10, 0))));
    // With the pointer at (10, 20), (0, 20) is 10 pixels away and (10, 0) is 20, so the nearer one
    // is brighter. The corner checked next is more than 69 pixels away, beyond the reach of 40.
    QVERIFY(alphaAt(image, 0, 20) > alphaAt(image, 10, 0));
    QCOMPARE(alphaAt(image, 79, 0), 0);
}

void tst_ClickLight::declines()
{
    pointAt(QPoint(10, 10));
    for (Painting painting : { Painting(zvl_paintLight), Painting(zvl_paintLightFrame) }) {
        // An empty rectangle must leave the image as transparent as it was filled.
        const QImage none = paintWith(painting, m_widget, Qt::white, QRect());
        QImage image(m_widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QCOMPARE(none, image);
        QPainter painter(&image);
        // With no widget, and then with no painter, the call must return without drawing. The
        // image is compared after the painter has ended, so nothing is still pending.
        painting(nullptr, &painter, m_widget->rect());
        painting(m_widget, nullptr, m_widget->rect());
        painter.end();
        QCOMPARE(none, image);
    }
}

QTEST_MAIN(tst_ClickLight)
#include "tst_clicklight.moc"
