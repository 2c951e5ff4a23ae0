// SPDX-License-Identifier: MIT
// The navigation main windows, the library's placement functions and its
// resource trees.
#include <navigationbar.h>
#include <navigationglobal.h>
#include <navigationmainwindow.h>
#include <navigationmaterialwidget.h>

#include <ZarvelBase/commonstyle.h>

#include <QtCore/qresource.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtoolbar.h>

// The slots share no state: each builds its own windows, and the sizes they expect hold only under
// the condition initTestCase() checks.
class tst_NavigationMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void version();
    void barAreaAndSize();
    void barAlwaysAtTop();
    void partsMadeOnce();
    void foreignParts();
    void alignMenuRect_data();
    void alignMenuRect();
    void barWindowArea();
    void centralRect();
    void centralRectOfQMainWindow();
    void itemBackground();
    void images_data();
    void images();
    void tintedImagesArePureWhite();
    void catalogues();
};

void tst_NavigationMainWindow::initTestCase()
{
    // Sizes below are at 96 DPI, where the bar is 50 pixels thick.
    QVERIFY(qFuzzyCompare(QApplication::primaryScreen()->logicalDotsPerInch(), 96.0));
}

void tst_NavigationMainWindow::version()
{
    // An exact match, so a new library version needs this text changed with it.
    QCOMPARE(QByteArray(getNavigationUIVersion()), QByteArray("5.0.1"));
}

void tst_NavigationMainWindow::barAreaAndSize()
{
    NavigationMainWindow window;
    QVERIFY(qobject_cast<CommonStyle *>(QApplication::style()) != nullptr);
    // Must be asked before navigationBar(): the area is left until the first call for the bar,
    // which makes the bar and moves the area to the top.
    QCOMPARE(window.navigationBarArea(), Zarvel::LeftArea);
    NavigationBar *bar = window.navigationBar();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->parentWidget(), &window);
    QCOMPARE(window.navigationBarArea(), Zarvel::TopArea);
    window.setCentralWidget(new QLabel(QStringLiteral("centre")));
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(bar->geometry(), QRect(0, 0, 800, 50));
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    // The central widget gets what the bar leaves: 600 - 50 = 550 rows, starting at row 50.
    QCOMPARE(window.centralWidget()->geometry(), QRect(0, 50, 800, 550));

    // Each side: the bar runs along it, 50 thick, and turns with it.
    const struct
    {
        Zarvel::LayoutArea area;
        QRect bar;
        Qt::Orientation orientation;
    } sides[] = {
        {Zarvel::LeftArea, QRect(0, 0, 50, 600), Qt::Vertical},
        {Zarvel::RightArea, QRect(750, 0, 50, 600), Qt::Vertical},
        {Zarvel::BottomArea, QRect(0, 550, 800, 50), Qt::Horizontal},
        {Zarvel::TopArea, QRect(0, 0, 800, 50), Qt::Horizontal},
    };
    // The window starts at the top and the last row returns there, so each row is a real change of
    // side.
    for (const auto &side : sides) {
        window.setNavigationBarArea(side.area);
        // The new geometry comes with a later layout pass, so this waits with the event loop
        // running. The area and orientation are read once it has arrived.
        QTRY_COMPARE(bar->geometry(), side.bar);
        QCOMPARE(window.navigationBarArea(), side.area);
        QCOMPARE(bar->orientation(), side.orientation);
    }
}

void tst_NavigationMainWindow::barAlwaysAtTop()
{
    NavigationMainWindow window;
    // Chosen before any bar exists, to show that setNavigationBar() overrides an earlier choice of
    // side.
    window.setNavigationBarArea(Zarvel::LeftArea);
    auto *bar = new NavigationBar(&window);
    window.setNavigationBar(bar);
    QCOMPARE(window.navigationBarArea(), Zarvel::TopArea);
    QCOMPARE(window.navigationBar(), bar);

    // A replaced bar stays a child of the window, neither hidden nor deleted.
    QPointer<NavigationBar> first(bar);
    auto *second = new NavigationBar(&window);
    window.setNavigationBar(second);
    QVERIFY(first != nullptr);
    QCOMPARE(first->parentWidget(), &window);
    QCOMPARE(window.navigationBar(), second);
}

void tst_NavigationMainWindow::partsMadeOnce()
{
    NavigationMainWindow window;
    // Both sides call the getter, so equality means that the second call returned the first one's
    // bar instead of making another.
    QCOMPARE(window.navigationBar(), window.navigationBar());
    QStatusBar *status = window.statusBar();
    QCOMPARE(window.statusBar(), status);
    QVERIFY(qobject_cast<NavigationStatusBar *>(status) != nullptr);
    QVERIFY(status->autoFillBackground());
    QCOMPARE(window.menuBar(), window.menuBar());
    QCOMPARE(window.menuWidget(), window.menuBar());
    QVERIFY(window.titleBar() != nullptr);
    QCOMPARE(window.titleBar(), window.titleBar());

    // The material base of the panes keeps the material defaults.
    NavigationMaterialWidget material(&window);
    QCOMPARE(material.blendType(), MaterialWidget::InAppBlend);

    // Null removes a part; the widget itself stays with the window.
    window.setStatusBar(nullptr);
    // The old bar is still alive here, so the next line cannot be misled by a new bar reusing its
    // address.
    QVERIFY(status->parentWidget() == &window);
    QVERIFY(window.statusBar() != status);
}

void tst_NavigationMainWindow::foreignParts()
{
    NavigationMainWindow window;
    auto *label = new QLabel(QStringLiteral("menu"));
    window.setMenuWidget(label);
    QCOMPARE(window.menuWidget(), label);
    // A QLabel is not a QMenuBar, so this is null while menuWidget() still returns the label.
    QCOMPARE(window.menuBar(), nullptr);

    // A central widget replaced goes away later.
    QPointer<QWidget> first = new QWidget;
    window.setCentralWidget(first);
    window.setCentralWidget(new QWidget);
    // Has to come before any events are processed: the replaced widget survives the call itself
    // and is deleted only when the event loop runs, which the next line waits for.
    QVERIFY(first != nullptr);
    QTRY_VERIFY(first == nullptr);

    // The QMainWindow form: the bar is the menu widget, above tool bars.
    NavigationMainWindowQt qtWindow;
    auto *toolBar = qtWindow.addToolBar(QStringLiteral("tools"));
    toolBar->addAction(QStringLiteral("x"));
    NavigationBar *bar = qtWindow.navigationBar();
    QCOMPARE(qtWindow.navigationBar(), bar);
    QCOMPARE(qtWindow.menuWidget(), bar);
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    qtWindow.resize(600, 400);
    qtWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&qtWindow));
    QCOMPARE(bar->geometry().top(), 0);
    QCOMPARE(bar->height(), 50);
    // QRect::bottom() is the last row inside the bar, 49 for a bar of 50 rows at the top, so a
    // tool bar starting at row 50 passes.
    QVERIFY(toolBar->geometry().top() >= bar->geometry().bottom());

    // A foreign menu widget is replaced by a new bar, not deleted.
    NavigationMainWindowQt other;
    QPointer<QLabel> foreign = new QLabel(QStringLiteral("menu"));
    other.setMenuWidget(foreign);
    NavigationBar *made = other.navigationBar();
    QVERIFY(made != nullptr);
    QVERIFY(foreign != nullptr);
}

void tst_NavigationMainWindow::alignMenuRect_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("expected");
    const QSize size(300, 200);
    Q_UNUSED(size);
    // The corners are inclusive. The menu takes its length from the bar and its depth from the
    // size passed in: 800 wide like the bar, and rows 50 to 249 for a height of 200.
    QTest::newRow("top") << int(Zarvel::TopArea) << QRect(0, 0, 800, 50) << QRect(QPoint(0, 50), QPoint(799, 249));
    QTest::newRow("left") << int(Zarvel::LeftArea) << QRect(0, 0, 50, 600) << QRect(QPoint(50, 0), QPoint(349, 599));
    // The menu lies on the inner side of the bar: columns 450 to 749 are 300 wide and end just
    // before the bar at 750.
    QTest::newRow("right") << int(Zarvel::RightArea) << QRect(750, 0, 50, 600)
                           << QRect(QPoint(450, 0), QPoint(749, 599));
    // Again on the inner side: rows 350 to 549 make the height of 200 and end just above the bar
    // at 550.
    QTest::newRow("bottom") << int(Zarvel::BottomArea) << QRect(0, 550, 800, 50)
                            << QRect(QPoint(0, 350), QPoint(799, 549));
}

void tst_NavigationMainWindow::alignMenuRect()
{
    QFETCH(int, area);
    QFETCH(QRect, bar);
    QFETCH(QRect, expected);
    // The expected rectangles in the data rows are worked out for this 300 by 200 size; change
    // them together.
    QCOMPARE(zvl_align_menu_rect(Zarvel::LayoutArea(area), bar, QSize(300, 200)), expected);
    QCOMPARE(zvl_get_orientration_length(Qt::Horizontal, QSize(3, 4)), 3);
    QCOMPARE(zvl_get_orientration_length(Qt::Vertical, QSize(3, 4)), 4);
}

void tst_NavigationMainWindow::barWindowArea()
{
    // Null and a widget that is no navigation window both fall back to the top, whereas a
    // navigation window reports its own area, which is left while it has no bar.
    QCOMPARE(zvl_get_bar_window_area(nullptr), Zarvel::TopArea);
    QWidget plain;
    QCOMPARE(zvl_get_bar_window_area(&plain), Zarvel::TopArea);
    NavigationMainWindow window;
    QCOMPARE(zvl_get_bar_window_area(&window), Zarvel::LeftArea);
    window.setNavigationBarArea(Zarvel::RightArea);
    QCOMPARE(zvl_get_bar_window_area(&window), Zarvel::RightArea);
}

void tst_NavigationMainWindow::centralRect()
{
    NavigationMainWindow window;
    // With the margins of both window and layout at zero, only the bar and the status bar take
    // space from the central rectangle.
    window.setContentsMargins(0, 0, 0, 0);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.navigationBar();
    window.statusBar()->setFixedHeight(22);
    window.setCentralWidget(new QWidget);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 600 rows less 22 for the status bar leaves 578, so the last row is 577; the first is 50,
    // below the bar.
    QCOMPARE(zvl_calc_central_rect(&window), QRect(QPoint(0, 50), QPoint(799, 577)));

    window.setNavigationBarArea(Zarvel::LeftArea);
    // Waits until the bar has been laid out at the side, so that the rectangle is not calculated
    // from its old geometry.
    QTRY_COMPARE(window.navigationBar()->width(), 50);
    QCOMPARE(zvl_calc_central_rect(&window), QRect(QPoint(50, 0), QPoint(799, 577)));
    // The calculated rectangle must agree with where the layout really put the central widget.
    QCOMPARE(zvl_calc_central_rect(&window), window.centralWidget()->geometry());

    QWidget plain;
    plain.resize(100, 80);
    // Without navigation parts to subtract, the whole widget is the central rectangle.
    QCOMPARE(zvl_calc_central_rect(&plain), QRect(0, 0, 100, 80));
}

void tst_NavigationMainWindow::centralRectOfQMainWindow()
{
    // Tool bars are not subtracted, and a status bar is never made by asking.
    NavigationMainWindowQt window;
    window.navigationBar();
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(zvl_calc_central_rect(&window), QRect(QPoint(0, 50), QPoint(599, 399)));
    // Looks for a child because QMainWindow::statusBar() would create the missing bar and spoil
    // the check.
    QVERIFY(window.findChild<QStatusBar *>() == nullptr);
    window.statusBar()->setFixedHeight(20);
    QTRY_COMPARE(window.statusBar()->height(), 20);
    // The status bar now exists and takes 20 rows, which moves the last row from 399 to 379.
    QCOMPARE(zvl_calc_central_rect(&window), QRect(QPoint(0, 50), QPoint(599, 379)));
}

void tst_NavigationMainWindow::itemBackground()
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // A pen and an opacity unlike the defaults, so that a painter changed or reset by the call
        // would show. With neither flag set the function must leave both the painter and the
        // picture as they were.
        const QPen pen(Qt::red, 3);
        painter.setPen(pen);
        painter.setOpacity(0.8);
        zvl_paint_item_background(&painter, QRect(0, 0, 20, 10), false, false);
        QCOMPARE(painter.pen(), pen);
        QCOMPARE(painter.opacity(), 0.8);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }

    // Pressed is darker than highlighted; both leave opacity 1 behind.
    QImage hover = image;
    QImage press = image;
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&hover);
        zvl_paint_item_background(&painter, QRect(0, 0, 20, 10), true, false);
        QCOMPARE(painter.opacity(), 1.0);
    }
    {
        QPainter painter(&press);
        zvl_paint_item_background(&painter, QRect(0, 0, 20, 10), true, true);
    }
    // The centre lies away from the outline, so it gives the shade of the fill alone. White has a
    // grey value of 255, and lower means darker.
    const int inner = qGray(hover.pixel(10, 5));
    QVERIFY(inner < 255);
    QVERIFY(qGray(press.pixel(10, 5)) < inner);
    // The outline lies inside the rectangle: right and bottom edges one in.
    QVERIFY(qGray(hover.pixel(19, 5)) < inner);
    QVERIFY(qGray(hover.pixel(0, 5)) < inner);
}

// Each row's name is also the file name that images() loads, so an added picture needs a row here
// with its size in pixels.
void tst_NavigationMainWindow::images_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const struct
    {
        const char *name;
        QSize size;
    } table[] = {
        {"nav_button_arrow_off", {7, 5}},      {"nav_button_arrow_on", {7, 5}},
        {"nav_button_delete_off", {18, 18}},   {"nav_button_delete_on", {18, 18}},
        {"nav_button_popup_arrow", {34, 34}},  {"nav_button_splitter", {1, 40}},
        {"nav_separator", {1, 34}},            {"nav_menu_bottom_flyout", {1, 6}},
        {"nav_button_help_off", {30, 40}},     {"nav_button_help_on", {30, 40}},
        {"nav_button_home_off", {16, 16}},     {"nav_button_home_on", {16, 16}},
        {"nav_button_mru_off", {18, 18}},      {"nav_button_mru_on", {18, 18}},
        {"nav_button_new_off", {18, 18}},      {"nav_button_new_on", {18, 18}},
        {"nav_button_question_off", {12, 12}}, {"nav_button_question_on", {12, 12}},
        {"nav_button_settings_off", {16, 16}}, {"nav_button_settings_on", {16, 16}},
        {"nav_button_shelf_off", {22, 14}},    {"nav_button_shelf_on", {22, 14}},
        {"nav_close_icon", {48, 48}},          {"nav_menu_arrow_left", {16, 16}},
        {"nav_menu_arrow_right", {16, 16}},    {"nav_system_button_16", {16, 16}},
    };
    for (const auto &row : table)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.size;
}

void tst_NavigationMainWindow::images()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString path = QStringLiteral(":/res/NavigationBar/%1.png").arg(name);
    const QResource resource(path);
    QVERIFY(resource.isValid());
    // Asked of the resource itself, because QImage would load a compressed entry just the same and
    // hide the difference.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QImage image(path);
    QCOMPARE(image.size(), size);
    // One common format gives each pixel an alpha value, 255 where the file has no transparency,
    // whatever format the file was loaded in.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Every image shows something, and none is wholly opaque (the pictures
    // lie on transparency), but for the solid lines.
    int opaque = 0;
    // Counts pixels with any alpha above 0, while opaque counts only those at 255; a half
    // transparent pixel is seen but not opaque.
    int seen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            seen += alpha > 0 ? 1 : 0;
            opaque += alpha == 255 ? 1 : 0;
        }
    }
    QVERIFY2(seen > 0, qPrintable(name));
    const bool solid = name == QLatin1String("nav_button_splitter") || name == QLatin1String("nav_separator");
    // Works both ways: the two lines must be opaque throughout, all 34 pixels of the 1 by 34
    // separator for example, and every other picture must have at least one pixel that is not.
    QCOMPARE(opaque == image.width() * image.height(), solid);
}

void tst_NavigationMainWindow::tintedImagesArePureWhite()
{
    // The buttons recolour only opaque pure white: these four must be that
    // and transparency, nothing in between.
    for (const char *name : {"nav_button_arrow_off", "nav_button_arrow_on", "nav_button_splitter", "nav_separator"}) {
        const QImage image =
            QImage(QStringLiteral(":/res/NavigationBar/%1.png").arg(QLatin1String(name))).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // At alpha 0 the colour does not matter. Above that only full white passes, so a
                // softened edge, such as white at alpha 128, fails.
                QVERIFY2(qAlpha(pixel) == 0 || pixel == qRgba(255, 255, 255, 255),
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(QLatin1String(name)).arg(x).arg(y)));
            }
        }
    }
    // The split arrows point down (closed) and up (open): the wide row lies
    // at the top of the closed one.
    const QImage off(QStringLiteral(":/res/NavigationBar/nav_button_arrow_off.png"));
    const QImage on(QStringLiteral(":/res/NavigationBar/nav_button_arrow_on.png"));
    // Column 0 is reached only by the wide row of an arrow, so its alpha tells which way the arrow
    // points: set near the top and clear at the bottom row, 4, for the closed one, and the reverse
    // for the open one.
    QCOMPARE(qAlpha(off.pixel(0, 1)), 255);
    QCOMPARE(qAlpha(off.pixel(0, 4)), 0);
    QCOMPARE(qAlpha(on.pixel(0, 4)), 255);
    QCOMPARE(qAlpha(on.pixel(0, 1)), 0);
}

void tst_NavigationMainWindow::catalogues()
{
    // Checks only that each catalogue is in the resource tree under its locale's name; no
    // translation is loaded.
    for (const char *locale : {"de_DE", "fr_FR", "it_IT", "pl_PL", "ru_RU", "zh_CN"})
        QVERIFY(QResource(QStringLiteral(":/translations/navigation/%1.qm").arg(QLatin1String(locale))).isValid());
}

// Makes the QApplication before any slot runs; the windows and the screen query in initTestCase()
// need it.
QTEST_MAIN(tst_NavigationMainWindow)
#include "tst_navigationmainwindow.moc"
