// SPDX-License-Identifier: MIT
// The standard widgets and the suite's ribbon, grid, docking and title bar
// under the Windows UI style installed as the application's style, in both
// themes, at two screen scales and in both directions. Set KXSTYLE_SHOTS to
// a folder to keep the pictures.
#include "standardsheet.h"

#include <ZarvelStyle/windowsuistyle.h>

#include <stylesample.h>
#include <suitesheet.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qpushbutton.h>

#include <memory>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;
using StyleSample::shareOfLightness;
} // namespace

class tst_WindowsUIGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sheets_data();
    void sheets();
    void themeSwitchRepaints();

private:
    QPointer<WindowsUIStyle> m_style;
};

void tst_WindowsUIGallery::initTestCase()
{
    m_style = new WindowsUIStyle;
    QVERIFY(!m_style->themeName().isEmpty());
    QApplication::setStyle(m_style);
}

void tst_WindowsUIGallery::cleanupTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_WindowsUIGallery::sheets_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("rightToLeft");
    for (const int theme : { 0, 1 }) {
        for (const qreal scale : { 1.0, 2.0 }) {
            for (const bool rtl : { false, true }) {
                if (scale == 2.0 && rtl)
                    continue; // the mirrored layout does not depend on the scale
                QTest::addRow("%s, scale %g, %s", theme == 0 ? "light" : "dark", scale, rtl ? "rtl" : "ltr")
                    << theme << scale << rtl;
            }
        }
    }
}

void tst_WindowsUIGallery::sheets()
{
    QFETCH(int, theme);
    QFETCH(qreal, scale);
    QFETCH(bool, rightToLeft);
    m_style->setScaleFactor(0.8 * scale);
    m_style->setTheme(WindowsUIStyle::Theme(theme));
    m_style->setThemeName(m_style->themeName(), true);
    const QString stem = QStringLiteral("windowsui-%1-%2-%3")
                             .arg(theme == 0 ? "light" : "dark")
                             .arg(scale)
                             .arg(rightToLeft ? "rtl" : "ltr");

    const SuiteSheet::Rendered shots = SuiteSheet::render(stem, scale, rightToLeft);
    const QImage &sheet = shots.sheet;

    // The window is the theme's: mostly light or mostly dark, never left
    // unpainted.
    const double light = shareOfLightness(sheet, shots.statusBar(), 200, 255);
    const double dark = shareOfLightness(sheet, shots.statusBar(), 0, 60);
    QVERIFY2(theme == 0 ? light > 0.8 : dark > 0.8, qPrintable(QStringLiteral("%1 %2").arg(light).arg(dark)));
    QCOMPARE(sheet.pixel(sheet.width() / 2, sheet.height() - 2) == QColor(Qt::magenta).rgb(), false);
}

// Switching the theme on a shown window repaints it in the other colours.
void tst_WindowsUIGallery::themeSwitchRepaints()
{
    m_style->setScaleFactor(0.8);
    m_style->setTheme(WindowsUIStyle::Light);
    QPushButton button(QStringLiteral("Button text"));
    button.resize(160, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QImage lightImage = renderWidget(&button, Qt::magenta);
    QVERIFY(shareOfLightness(lightImage, lightImage.rect(), 200, 255) > 0.7);
    m_style->setTheme(WindowsUIStyle::Dark);
    const QImage darkImage = renderWidget(&button, Qt::magenta);
    keep(darkImage, QStringLiteral("windowsui-switch-dark"));
    QVERIFY(shareOfLightness(darkImage, darkImage.rect(), 0, 70) > 0.7);
}

QTEST_MAIN(tst_WindowsUIGallery)
#include "tst_windowsuigallery.moc"
