// SPDX-License-Identifier: MIT
#include <materialwidget.h>
#include <materialwidget_p.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>

namespace
{
// Checks a translucent material widget that grabs what was painted behind it, blurs it and lays a
// tile of tint and noise on top. Some tests paint the widget alone into an image and compare that
// with the bare acrylic brush. Others place it in a shown, coloured window and read the result
// from the window's backing store, which holds both the parent's and the material's painting.
// Since painting follows through the event loop, those tests wait until the window is exposed and
// poll for the expected pixels.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on. With true the watched widget would never paint.
        return false;
    }
};

// A window filled with one colour with a material child in its middle.
struct ColouredWindow
{
    QWidget window;
    // A child of window, which deletes it, so the struct needs no destructor.
    MaterialWidget *material;
    explicit ColouredWindow(const QColor &color)
    {
        window.resize(200, 200);
        setColor(color);
        material = new MaterialWidget(&window);
        material->setGeometry(50, 50, 100, 100);
    }
    void setColor(const QColor &color)
    {
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, color);
        window.setPalette(pal);
        // Makes the window fill itself with the palette colour before its children paint, which
        // gives the material something to blur.
        window.setAutoFillBackground(true);
    }
    // Gives an invalid colour while the window has no backing store, so polling may begin early.
    // The position counts the store's own pixels.
    QColor storePixel(const QPoint &pos) const
    {
        const QImage *store = ZvlPrivate::zvl_backingStoreImage(&window);
        return store ? store->pixelColor(pos) : QColor();
    }
};

// The widget's own painting into a transparent image.
QImage renderAlone(MaterialWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    w.paintBackground(&p, QRegion());
    return image;
}

// The reference for a material with nothing behind it: the acrylic brush alone on a transparent
// image.
QImage acrylicOnly(MaterialWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(image.rect(), w.createAcrylicBrush());
    return image;
}
} // namespace

class tst_MaterialWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void acrylicTile();
    void unchangedValuesRepaintNothing_data();
    void unchangedValuesRepaintNothing();
    void disabledBlendStaysTransparent();
    void onlyTintAndNoise_data();
    void onlyTintAndNoise();
    void inAppBlendTakesColourBehind();
    void unchangedBackgroundIsNotGrabbedAgain();
    void tintColorFollowsPalette();
    void blursOnlyWhatShows();
};

void tst_MaterialWidget::defaults()
{
    MaterialWidget w;
    QCOMPARE(w.blendType(), MaterialWidget::InAppBlend);
    QCOMPARE(w.tintOpacity(), 0.7);
    QCOMPARE(w.noiseOpacity(), 0.04);
    QCOMPARE(w.tintColor(), w.palette().color(QPalette::Base));
    QCOMPARE(w.backgroundRole(), QPalette::Base);
    QVERIFY(!w.autoFillBackground());
    // An application-wide attribute, read here after a material widget has been constructed.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
    // Reading through the property system also checks that the enum is known to the meta-object
    // system under the name "blend".
    QCOMPARE(w.property("blend").value<MaterialWidget::BlendType>(), MaterialWidget::InAppBlend);
}

void tst_MaterialWidget::acrylicTile()
{
    QVERIFY(!ZvlPrivate::zvl_acrylicNoise().isNull());
    MaterialWidget w;
    w.setTintColor(QColor(0, 0, 255));
    // Without noise each pixel of the tile is the plain tint, so a single one can be checked.
    w.setNoiseOpacity(0.0);
    const QBrush brush = w.createAcrylicBrush();
    QCOMPARE(brush.style(), Qt::TexturePattern);
    const QImage tile = brush.textureImage();
    QCOMPARE(tile.size(), QSize(64, 64));
    QCOMPARE(tile.format(), QImage::Format_ARGB32_Premultiplied);
    // Tint alone at 0.7.
    const QColor c = tile.pixelColor(10, 10);
    QCOMPARE(c.blue(), 255);
    // 0.7 * 255 is 178.5, so rounding either way is accepted. pixelColor() undoes the
    // premultiplication, which is why blue still reads 255.
    QVERIFY(qAbs(c.alpha() - 178) <= 1);
}

void tst_MaterialWidget::unchangedValuesRepaintNothing_data()
{
    QTest::addColumn<QString>("property");
    // These are the defaults, so setting them on a fresh widget changes nothing.
    QTest::addColumn<QVariant>("same");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("tint opacity") << "tintOpacity" << QVariant(0.7) << QVariant(0.5);
    QTest::newRow("noise opacity") << "noiseOpacity" << QVariant(0.04) << QVariant(0.2);
    QTest::newRow("blend") << "blend" << QVariant::fromValue(MaterialWidget::InAppBlend)
                           << QVariant::fromValue(MaterialWidget::DisabledBlend);
}

void tst_MaterialWidget::unchangedValuesRepaintNothing()
{
    QFETCH(QString, property);
    QFETCH(QVariant, same);
    QFETCH(QVariant, other);
    ColouredWindow win(Qt::red);
    PaintCounter counter;
    win.material->installEventFilter(&counter);
    win.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.window));
    QTRY_VERIFY(counter.paints > 0);
    // Lets late paints from showing the window arrive before the counter is reset, or they would
    // be blamed on the property.
    QTest::qWait(50);
    counter.paints = 0;
    win.material->setProperty(property.toLatin1(), same);
    QTest::qWait(100);
    QCOMPARE(counter.paints, 0);
    win.material->setProperty(property.toLatin1(), other);
    // Proves that the filter does see repaints, without which the zero above would mean little.
    QTRY_VERIFY(counter.paints > 0);
}

void tst_MaterialWidget::disabledBlendStaysTransparent()
{
    MaterialWidget w;
    w.resize(40, 30);
    w.setBlendType(MaterialWidget::DisabledBlend);
    QImage empty(w.size(), QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    // Painted alone, the widget must add nothing, not even tint or noise.
    QCOMPARE(renderAlone(w), empty);

    // Shown over a red window the red stays as it is.
    ColouredWindow win(Qt::red);
    win.material->setBlendType(MaterialWidget::DisabledBlend);
    win.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.window));
    QTRY_COMPARE(win.storePixel(QPoint(100, 100)), QColor(Qt::red));
}

void tst_MaterialWidget::onlyTintAndNoise_data()
{
    QTest::addColumn<MaterialWidget::BlendType>("type");
    // No backing store behind a widget that was never shown; no title bar.
    QTest::newRow("in-app, no backing store") << MaterialWidget::InAppBlend;
    QTest::newRow("background, no title bar") << MaterialWidget::BackgroundBlend;
}

void tst_MaterialWidget::onlyTintAndNoise()
{
    QFETCH(MaterialWidget::BlendType, type);
    MaterialWidget w;
    // Larger than the 64 pixel tile, so the comparison also covers where the tile repeats.
    w.resize(70, 70);
    w.setBlendType(type);
    w.setTintColor(QColor(0x20, 0x80, 0x40));
    const QImage painted = renderAlone(w);
    QCOMPARE(painted, acrylicOnly(w));
    // Two fully transparent images would be equal as well, so make sure something was painted.
    QVERIFY(painted.pixelColor(5, 5).alpha() > 0);
}

void tst_MaterialWidget::inAppBlendTakesColourBehind()
{
    ColouredWindow win(Qt::red);
    win.material->setTintColor(Qt::white);
    win.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.window));
    // White tint at 0.7 over blurred red: reddish, not white and not grey.
    QTRY_VERIFY(win.storePixel(QPoint(100, 100)).red() > win.storePixel(QPoint(100, 100)).green() + 40);
    const QColor mid = win.storePixel(QPoint(100, 100));
    // White at 0.7 over red gives about 0.7 * 255 = 178 for green and blue while red stays near
    // 255, a gap of about 77. Pure red would fail this check, pure white the one above.
    QVERIFY2(mid.green() > 100 && mid.blue() > 100, qPrintable(mid.name()));
    QCOMPARE(mid.green(), mid.blue());

    // A new colour behind is grabbed and blurred again.
    win.setColor(Qt::blue);
    win.window.update();
    QTRY_VERIFY(win.storePixel(QPoint(100, 100)).blue() > win.storePixel(QPoint(100, 100)).red() + 40);
}

// grabBackstageToBuffer() returns whether the grabbed pixels differ from those buffered. The test
// writes into the backing store by hand to control what each grab finds.
void tst_MaterialWidget::unchangedBackgroundIsNotGrabbedAgain()
{
    ColouredWindow win(Qt::red);
    win.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.window));
    QTRY_VERIFY(win.storePixel(QPoint(100, 100)) != QColor(Qt::red));
    // Repainting repaints the red parent behind first: the buffer holds red.
    win.material->repaint();
    QImage *store = ZvlPrivate::zvl_backingStoreImage(&win.window);
    QVERIFY(store);
    // After a repaint the store holds the finished material, so red is put back to stand for the
    // bare parent. The temporary painter ends with the statement, before the grab reads the store.
    QPainter(store).fillRect(QRect(50, 50, 100, 100), Qt::red);
    QVERIFY(!win.material->grabBackstageToBuffer(win.material->rect()));
    QPainter(store).fillRect(QRect(60, 60, 10, 10), Qt::green);
    QVERIFY(win.material->grabBackstageToBuffer(win.material->rect()));
    // The grab before it stored the green patch, so the same content now counts as unchanged.
    QVERIFY(!win.material->grabBackstageToBuffer(win.material->rect()));
}

void tst_MaterialWidget::tintColorFollowsPalette()
{
    MaterialWidget w;
    w.resize(64, 64);
    const QImage before = acrylicOnly(w);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    w.setPalette(pal);
    QCOMPARE(w.tintColor(), QColor(0x10, 0x20, 0x30));
    // The palette change rebuilt the tile.
    QVERIFY(acrylicOnly(w) != before);
    // The widget was never shown and has no backing store, so its own painting is just the new
    // tile.
    QCOMPARE(renderAlone(w), acrylicOnly(w));
    w.setTintColor(QColor(0xAA, 0xBB, 0xCC));
    QCOMPARE(w.tintColor(), QColor(0xAA, 0xBB, 0xCC));
    // The tint is written to the palette's disabled group too, so a disabled widget keeps it.
    QCOMPARE(w.palette().color(QPalette::Disabled, QPalette::Base), QColor(0xAA, 0xBB, 0xCC));
}

void tst_MaterialWidget::blursOnlyWhatShows()
{
    // A material far larger than its window: only the window's part of it
    // is buffered, and a small repaint blurs only around what it exposes.
    ColouredWindow win(Qt::red);
    win.window.resize(300, 300);
    win.material->setGeometry(-100, -100, 40000, 40000);
    // With tint and noise at zero only the blur is left, and blurred red over red is still red.
    // The store then settles, and the wait below can end.
    win.material->setTintOpacity(0.0);
    win.material->setNoiseOpacity(0.0);
    win.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win.window));
    QTRY_VERIFY(!win.material->grabBackstageToBuffer(win.material->rect()));
    const MaterialWidgetPrivate *d = MaterialWidgetPrivate::get(win.material);
    const qreal ratio = win.window.devicePixelRatio();
    // In the material's own coordinates: it starts at -100, so the window's top left corner lies
    // at 100, 100.
    QCOMPARE(d->bufferRect, QRect(100, 100, 300, 300));
    // The buffer is in device pixels: at a ratio of 1.5, up to 450 each way.
    QVERIFY(d->backstageBuffer.width() <= qCeil(300 * ratio) && d->backstageBuffer.height() <= qCeil(300 * ratio));

    // A new colour behind a small part of the window.
    const QRect part(150, 150, 10, 10);
    auto *patch = new QWidget(&win.window);
    patch->setGeometry(part);
    // Puts the patch under its sibling, the material, so that it becomes part of what is blurred.
    patch->lower();
    patch->setAutoFillBackground(true);
    QPalette pal = patch->palette();
    // Starts in the window's own red, so adding the patch changes no colour. Only the later switch
    // to blue does.
    pal.setColor(QPalette::Window, Qt::red);
    patch->setPalette(pal);
    patch->show();
    QTRY_VERIFY(!win.material->grabBackstageToBuffer(win.material->rect()));
    pal.setColor(QPalette::Window, Qt::blue);
    patch->setPalette(pal);
    // The blur of the whole window is at least 300 wide, so a smaller width shows that the partial
    // one has run.
    QTRY_VERIFY(d->lastBlurArea.width() < 300);
    const QRect native = QRect(qFloor(part.x() * ratio), qFloor(part.y() * ratio), qCeil(part.width() * ratio),
                               qCeil(part.height() * ratio));
    // Two extra pixels leave room for one on each side. For the 10 by 10 patch at ratio 1 the area
    // may be at most 12 by 12.
    QVERIFY2(d->lastBlurArea.width() <= native.width() + 2 && d->lastBlurArea.height() <= native.height() + 2,
             qPrintable(QStringLiteral("%1x%2").arg(d->lastBlurArea.width()).arg(d->lastBlurArea.height())));
    // And blurs it as a blur of the whole would.
    const QRect blurred = d->lastBlurArea;
    // An empty area would pass the size limits above without a single pixel having been blurred.
    QVERIFY(!blurred.isEmpty());
    // copy() makes a separate image, so the partial result survives makeBlur(), which blurs the
    // whole buffer anew.
    const QImage partial = d->blurredImage.copy(blurred);
    win.material->makeBlur();
    const QImage whole = d->blurredImage.copy(blurred);
    QCOMPARE(whole.size(), partial.size());
    for (int y = 0; y < partial.height(); ++y) {
        for (int x = 0; x < partial.width(); ++x) {
            const QRgb a = partial.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            // Small rounding differences between the two blurs are accepted, up to 6 steps per
            // channel. Green is left out because neither red nor blue contains it.
            QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 6 && qAbs(qBlue(a) - qBlue(b)) <= 6,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(tst_MaterialWidget)
#include "tst_materialwidget.moc"
