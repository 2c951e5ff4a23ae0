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
#include <QtWidgets/qmainwindow.h>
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

QTEST_MAIN(tst_WindowsUILooks)
#include "tst_windowsuilooks.moc"
