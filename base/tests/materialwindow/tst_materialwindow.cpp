// SPDX-License-Identifier: MIT
#include <materialwidget.h>
#include <materialwidget_p.h>
#include <windowtitlebar.h>
#include <windowtitlebar_paint_p.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>

// The background blend inside a frameless window on a real X server: the
// title bar supplies what lies behind the window, the acrylic goes over it.
class tst_MaterialWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backgroundBlend_data();
    void backgroundBlend();
    void backdropChangeRepaints();
};

void tst_MaterialWindow::backgroundBlend_data()
{
    QTest::addColumn<Zarvel::BackdropWindowEffect>("effect");
    QTest::newRow("no backdrop") << Zarvel::NoBackdrop;
    QTest::newRow("acrylic backdrop") << Zarvel::Acrylic;
}

void tst_MaterialWindow::backgroundBlend()
{
    QFETCH(Zarvel::BackdropWindowEffect, effect);
    QWidget window;
    window.resize(240, 200);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::red);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    titleBar->setBackdropWindowEffect(effect);
    MaterialWidget *material = new MaterialWidget(&window);
    material->setBlendType(MaterialWidget::BackgroundBlend);
    material->setTintColor(QColor(0x30, 0x60, 0x90));
    material->setGeometry(60, 60, 100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(WindowTitleBar::find(&window));

    // What the widget paints over red equals the title bar's picture of what
    // lies behind the window with the acrylic over it.
    QImage painted(material->size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::red);
    {
        QPainter p(&painted);
        material->paintBackground(&p, QRegion());
    }
    QImage expected(material->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::red);
    {
        QPainter p(&expected);
        ZvlPrivate::paintMaterialBehindWindow(&p, material, effect, ZvlPrivate::makeBehindWindowBackground());
        p.fillRect(expected.rect(), material->createAcrylicBrush());
    }
    QCOMPARE(painted, expected);
    // The acrylic was painted: the tint shows through.
    const QColor c = painted.pixelColor(40, 40);
    QVERIFY2(c.blue() > c.green() && c != QColor(Qt::red), qPrintable(c.name(QColor::HexArgb)));

    // And the window itself shows the material where it lies.
    const QImage *store = ZvlPrivate::zvl_backingStoreImage(&window);
    QVERIFY(store);
    const QPoint at = material->mapTo(&window, QPoint(40, 40)) * store->devicePixelRatio();
    QTRY_VERIFY(store->pixelColor(at) != QColor(Qt::red));
}

namespace
{
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void tst_MaterialWindow::backdropChangeRepaints()
{
    QWidget window;
    window.resize(240, 200);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    MaterialWidget *material = new MaterialWidget(&window);
    material->setBlendType(MaterialWidget::BackgroundBlend);
    material->setGeometry(60, 60, 100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    material->installEventFilter(&counter);
    QTest::qWait(100);
    counter.paints = 0;
    titleBar->setBackdropWindowEffect(Zarvel::Acrylic);
    QTRY_VERIFY(counter.paints > 0);
}

QTEST_MAIN(tst_MaterialWindow)
#include "tst_materialwindow.moc"
