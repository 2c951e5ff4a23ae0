// SPDX-License-Identifier: MIT
#include <backstagewidget.h>
#include <commonstyle.h>
#include <windowtitlebar.h>
#include <windowtitlebar_p.h>

#include <QtGui/QImage>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

// A frameless window on a real display: its title bar painted through the
// style, and a widget hosted in it.
class tst_TitleBarWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paintsTitleBar();
    void hostedWidget_data();
    void hostedWidget();
};

void tst_TitleBarWindow::initTestCase()
{
    // The application takes ownership of the style. It is set before the first test creates a
    // window, so the windows are painted through it from the start.
    QApplication::setStyle(new CommonStyle(QStringLiteral("Fusion")));
}

void tst_TitleBarWindow::paintsTitleBar()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Frameless window"));
    window.resize(420, 240);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The test needs a platform that really activates windows; where activation is refused, it
    // stops here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const int height = titleBar->titleHeight();
    QVERIFY(height > 0);

    // The samples use widget coordinates as image coordinates, which agree at a device pixel ratio
    // of 1.
    const QImage image = window.grab().toImage();
    // For a width of 420 this is x 105 in row 2, near the top of the bar; the client sample lies
    // at x 210, 40 rows below the bar.
    const QColor middle = image.pixelColor(window.width() / 4, 2);
    const QColor client = image.pixelColor(window.width() / 2, height + 40);
    // A grey title bar above a client of the window colour.
    QVERIFY2(middle.red() == middle.green() && middle.green() == middle.blue(), qPrintable(middle.name()));
    QVERIFY2(middle != client, qPrintable(middle.name() + client.name()));
    QVERIFY(image.save(QDir::current().absoluteFilePath(QStringLiteral("titlebarwindow.png"))));
}

void tst_TitleBarWindow::hostedWidget_data()
{
    // The alignment travels as an int and is cast back in hostedWidget(), so the enum needs no
    // meta type registration.
    QTest::addColumn<int>("align");
    QTest::newRow("left") << int(WindowTitleBar::AlignLeft);
    QTest::newRow("right") << int(WindowTitleBar::AlignRight);
    QTest::newRow("client") << int(WindowTitleBar::AlignClient);
}

void tst_TitleBarWindow::hostedWidget()
{
    QFETCH(int, align);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Hosted"));
    window.resize(420, 240);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *button = new QPushButton(QStringLiteral("Hosted"));
    button->setFixedHeight(20);
    titleBar->setWidget(button, WindowTitleBar::WidgetAlign(align));
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::get(titleBar);
    // Called directly, so the geometry read below is up to date without waiting for an event to
    // trigger the layout.
    d->updateTitleBarWidgetGeometry();
    QVERIFY(d->m_titleBarWidget != nullptr);

    const QRect label = d->getSubControlRect(QStyle::SC_TitleBarLabel).toRect();
    const QRect placed = d->m_titleBarWidget->geometry();
    QVERIFY(label.isValid());
    QVERIFY(label.contains(placed));
    // The hosted widget and the caption share the label rectangle. Aligned to a side, the widget
    // keeps its hint width and the caption reaches to the opposite edge; aligned to the client,
    // the widget takes the full width and the caption shrinks to 0.
    switch (align) {
    case WindowTitleBar::AlignLeft:
        QCOMPARE(placed.left(), label.left());
        QCOMPARE(placed.width(), button->sizeHint().width());
        QCOMPARE(d->m_captionRect.right(), label.right());
        break;
    case WindowTitleBar::AlignRight:
        QCOMPARE(placed.right(), label.right());
        QCOMPARE(placed.width(), button->sizeHint().width());
        QCOMPARE(d->m_captionRect.left(), label.left());
        break;
    default:
        QCOMPARE(placed.left(), label.left());
        QCOMPARE(placed.right(), label.right());
        QCOMPARE(d->m_captionRect.width(), 0);
        break;
    }
    // Holds for all three alignments: the button, fixed at 20 pixels high, is centred vertically
    // in the label.
    QCOMPARE(placed.center().y(), label.center().y());
    if (align == WindowTitleBar::AlignLeft) {
        const QImage image = window.grab().toImage();
        QVERIFY(image.save(QDir::current().absoluteFilePath(QStringLiteral("titlebarwindow-hosted.png"))));
        // The button shows where it was placed: its light face against the
        // title bar beside it, and its dark text.
        const int y = placed.center().y();
        // The face is sampled 4 pixels inside the left edge, before the centred text begins, and
        // the title bar 6 pixels past the right edge, in the same row so that a vertical gradient
        // does not distort the comparison.
        const QColor face = image.pixelColor(placed.left() + 4, y);
        const QColor beside = image.pixelColor(placed.right() + 6, y);
        QVERIFY2(face.lightness() > beside.lightness(), qPrintable(face.name() + beside.name()));
        int text = 0;
        for (int py = placed.top(); py <= placed.bottom(); ++py) {
            for (int px = placed.left(); px <= placed.right(); ++px)
                text += qGray(image.pixel(px, py)) < 100 ? 1 : 0;
        }
        // More than 10 dark pixels are asked for, so a few dark ones from the button's outline are
        // not enough.
        QVERIFY2(text > 10, qPrintable(QString::number(text)));
    }
    // Passing null takes the widget out again, and the title bar must not keep a pointer to it.
    titleBar->setWidget(nullptr);
    QVERIFY(d->m_titleBarWidget == nullptr);
}

QTEST_MAIN(tst_TitleBarWindow)
#include "tst_titlebarwindow.moc"
