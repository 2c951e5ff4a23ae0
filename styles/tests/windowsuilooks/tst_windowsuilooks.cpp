// SPDX-License-Identifier: MIT
// Where the Windows UI style puts the parts of single widgets: found by the
// pixels of their text, icon and bar, so that a layout fault shows whatever
// the document's numbers are. Set KXSTYLE_SHOTS to a folder to keep them.
#include <ZarvelStyle/windowsuistyle.h>

#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>

#include <stylesample.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qtoolbutton.h>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;

template<typename Accept>
QRect boxOf(const QImage &image, Accept accept)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (accept(QColor(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Ink of text in the light theme: dark and grey, unlike the accent blue and
// the saturated test icons.
bool isTextInk(const QColor &c)
{
    return c.lightness() < 110 && c.hslSaturation() < 60;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_WindowsUILooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void progressTextBesideBar_data();
    void progressTextBesideBar();
    void largeRibbonButtonTextUnderIcon();
    void toolButtonTextWithoutIcon_data();
    void toolButtonTextWithoutIcon();
    void dockTitleRoom_data();
    void dockTitleRoom();

private:
    QPointer<WindowsUIStyle> m_style;
};

void tst_WindowsUILooks::initTestCase()
{
    m_style = new WindowsUIStyle;
    m_style->setScaleFactor(0.8);
    m_style->setTheme(WindowsUIStyle::Light);
    QApplication::setStyle(m_style);
}

void tst_WindowsUILooks::cleanupTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_WindowsUILooks::progressTextBesideBar_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");
    QTest::newRow("ltr") << Qt::LeftToRight << 240;
    QTest::newRow("rtl") << Qt::RightToLeft << 240;
    QTest::newRow("narrow") << Qt::LeftToRight << 120;
}

// The bar is thin: its text stays off it, at the trailing end.
void tst_WindowsUILooks::progressTextBesideBar()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
    QProgressBar bar;
    bar.setLayoutDirection(direction);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.setTextVisible(true);
    bar.resize(width, 24);
    const QImage image = renderWidget(&bar, Qt::magenta);
    keep(image, QStringLiteral("windowsui-progress-%1").arg(QTest::currentDataTag()));
    bar.setFormat(QString());
    const QImage bare = renderWidget(&bar, Qt::magenta);
    // The bar is whatever differs from the background without the text; the
    // text is whatever the text adds.
    const QRgb background = bare.pixel(bare.width() / 2, 0);
    const QRect band = boxOf(bare, [&](const QColor &c) { return c.rgb() != background; });
    QRect text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != bare.pixel(x, y))
                text |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!band.isEmpty() && !text.isEmpty(), "bar or text not painted");
    QVERIFY2(!band.intersects(text), qPrintable(describe(band) + QStringLiteral(" / ") + describe(text)));
    QCOMPARE(text.left() > band.right(), direction == Qt::LeftToRight);
}

// A large ribbon button stacks its text under its icon.
void tst_WindowsUILooks::largeRibbonButtonTextUnderIcon()
{
    QMainWindow window;
    auto *ribbon = new RibbonBar;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    RibbonGroup *group = ribbon->addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"));
    group->addAction(QIcon(pixmap), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
    window.setMenuWidget(ribbon);
    window.resize(480, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *large = nullptr;
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("Large") && button->isVisible())
            large = button;
    }
    QVERIFY(large != nullptr);
    const QImage image = renderWidget(large, Qt::magenta);
    keep(image, QStringLiteral("windowsui-ribbon-large"));
    const QRect icon = boxOf(image, [](const QColor &c) { return c.red() > 200 && c.green() < 80; });
    const QRect text = boxOf(image, isTextInk);
    QVERIFY2(!icon.isEmpty() && !text.isEmpty(), "icon or text not painted");
    QVERIFY2(text.top() > icon.bottom(), qPrintable(describe(icon) + QStringLiteral(" / ") + describe(text)));
    QVERIFY(std::abs(text.center().x() - icon.center().x()) <= 4);
}

void tst_WindowsUILooks::toolButtonTextWithoutIcon_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::ToolButtonStyle>("buttonStyle");
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("text only, %s", d) << direction << Qt::ToolButtonTextOnly;
        QTest::addRow("text beside a missing icon, %s", d) << direction << Qt::ToolButtonTextBesideIcon;
    }
}

// A tool button without an icon starts its text where an icon would have
// started, not after an empty icon's room; with an icon the text moves over.
void tst_WindowsUILooks::toolButtonTextWithoutIcon()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::ToolButtonStyle, buttonStyle);
    QToolButton plain;
    plain.setLayoutDirection(direction);
    plain.setToolButtonStyle(buttonStyle);
    plain.setText(QStringLiteral("Wide"));
    plain.resize(120, plain.sizeHint().height());
    QToolButton withIcon;
    withIcon.setLayoutDirection(direction);
    withIcon.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    withIcon.setText(plain.text());
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    withIcon.setIcon(QIcon(pixmap));
    withIcon.resize(plain.size());
    const QImage image = renderWidget(&plain, Qt::magenta);
    const QImage iconImage = renderWidget(&withIcon, Qt::magenta);
    keep(image, QStringLiteral("windowsui-toolbutton-%1").arg(QTest::currentDataTag()));
    const QRect text = boxOf(image, isTextInk);
    const QRect textBesideIcon = boxOf(iconImage, isTextInk);
    QVERIFY2(!text.isEmpty() && !textBesideIcon.isEmpty(), "text not painted");
    // The distance from the leading edge, read in the button's direction.
    const auto lead = [&](const QRect &r) {
        return direction == Qt::LeftToRight ? r.left() : plain.width() - 1 - r.right();
    };
    const int iconRoom = plain.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &plain);
    // Open: the document can free a hidden part's room only by docking it,
    // and the design engine still lays out a docked part the style hides.
    QEXPECT_FAIL("", "a hidden icon part keeps its room", Abort);
    QVERIFY2(lead(text) < iconRoom, qPrintable(describe(text)));
    QVERIFY2(lead(textBesideIcon) >= lead(text) + iconRoom,
             qPrintable(describe(text) + QStringLiteral(" / ") + describe(textBesideIcon)));
}

void tst_WindowsUILooks::dockTitleRoom_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("floatable");
    QTest::addColumn<bool>("movable");
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("close only, %s", d) << direction << false << false;
        QTest::addRow("close and float, %s", d) << direction << true << false;
        QTest::addRow("movable, close and float, %s", d) << direction << true << true;
    }
}

// A dock's title reaches up to the buttons the dock shows, and no button it
// does not show keeps room from it.
void tst_WindowsUILooks::dockTitleRoom()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, floatable);
    QFETCH(bool, movable);
    QDockWidget dock(QStringLiteral("Properties"));
    dock.setLayoutDirection(direction);
    QStyleOptionDockWidget option;
    option.initFrom(&dock);
    option.rect = QRect(0, 0, 160, 24);
    option.title = dock.windowTitle();
    option.closable = true;
    option.floatable = floatable;
    option.movable = movable;
    QStyle *style = dock.style();
    const QRect title = style->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, &dock);
    const QRect close = style->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, &dock);
    const QRect floatButton = style->subElementRect(QStyle::SE_DockWidgetFloatButton, &option, &dock);
    const QString shown = describe(title) + QStringLiteral(" / ") + describe(close) + QStringLiteral(" / ")
        + describe(floatButton);
    QVERIFY2(title.isValid() && close.isValid(), qPrintable(shown));
    QVERIFY2(!title.intersects(close), qPrintable(shown));
    QRect nearest = close;
    if (floatable) {
        QVERIFY2(floatButton.isValid() && !title.intersects(floatButton) && !close.intersects(floatButton),
                 qPrintable(shown));
        nearest = floatButton;
    }
    // Right to left the buttons sit at the left end, mirrored.
    const int gap = direction == Qt::LeftToRight ? nearest.left() - title.right() - 1
                                                 : title.left() - nearest.right() - 1;
    // Open, as for the tool button's icon: the float button of a dock that
    // cannot float keeps its room beside the title.
    if (!floatable)
        QEXPECT_FAIL("", "a hidden float button keeps its room", Abort);
    QVERIFY2(gap >= 0 && gap <= 8, qPrintable(shown));
    const int start = direction == Qt::LeftToRight ? title.left() : option.rect.right() - title.right();
    QVERIFY2(start >= 0 && start <= (movable ? 16 : 8), qPrintable(shown));
}

QTEST_MAIN(tst_WindowsUILooks)
#include "tst_windowsuilooks.moc"
