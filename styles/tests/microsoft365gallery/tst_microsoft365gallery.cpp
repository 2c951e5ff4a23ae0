// SPDX-License-Identifier: MIT
// The standard widgets and the suite's widgets under the Microsoft 365 style
// and its colorized form, installed as the application's style: both
// document themes and the colorized themes, at two screen scales and in
// both directions. Set KXSTYLE_SHOTS to a folder to keep the pictures.
#include "standardsheet.h"

#include <ZarvelStyle/fluentcolorizedstyle.h>

#include <stylesample.h>
#include <suitesheet.h>

#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qpushbutton.h>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;
using StyleSample::shareOfLightness;

// The share of the area's pixels within `tolerance` of `colour`.
double shareOf(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 3)
{
    int in = 0, all = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        for (int x = r.left(); x <= r.right(); x += 2) {
            in += StyleSample::near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : double(in) / all;
}
} // namespace

class tst_Microsoft365Gallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void sheets_data();
    void sheets();
    void themeSwitchRepaints();
};

void tst_Microsoft365Gallery::cleanupTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_Microsoft365Gallery::sheets_data()
{
    QTest::addColumn<int>("theme"); // the colorized style's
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
    QTest::addRow("blue, scale 1, rtl") << int(FluentColorizedStyle::Blue) << 1.0 << true;
    QTest::addRow("light blue, scale 2, ltr") << int(FluentColorizedStyle::LightBlue) << 2.0 << false;
    QTest::addRow("red, scale 1, ltr") << int(FluentColorizedStyle::Red) << 1.0 << false;
}

void tst_Microsoft365Gallery::sheets()
{
    QFETCH(int, theme);
    QFETCH(qreal, scale);
    QFETCH(bool, rightToLeft);
    // A new style each row: the application switches styles as it runs.
    auto *style = new FluentColorizedStyle;
    QApplication::setStyle(style);
    style->setScaleFactor(0.8 * scale);
    style->setTheme(theme == 0 ? FluentColorizedStyle::Dark : FluentColorizedStyle::Light);
    style->setTheme(FluentColorizedStyle::Theme(theme));
    const QString stem = QStringLiteral("microsoft365-%1-%2-%3")
                             .arg(QLatin1String(QMetaEnum::fromType<FluentColorizedStyle::Theme>().valueToKey(theme)))
                             .arg(scale)
                             .arg(rightToLeft ? "rtl" : "ltr");

    const SuiteSheet::Rendered shots = SuiteSheet::render(stem, scale, rightToLeft);
    const QImage &sheet = shots.sheet;

    // The status bar is the document theme's surface, light or dark; the
    // window behind the widgets takes the colorized window colour.
    const double light = shareOfLightness(sheet, shots.statusBar(), 200, 255);
    const double dark = shareOfLightness(sheet, shots.statusBar(), 0, 60);
    QVERIFY2(theme == 1 ? dark > 0.8 : light > 0.8, qPrintable(QStringLiteral("%1 %2").arg(light).arg(dark)));
    if (theme >= FluentColorizedStyle::Blue) {
        const double window = shareOf(sheet, sheet.rect(), style->windowColor());
        QVERIFY2(window > 0.05, qPrintable(QString::number(window)));
    }
    QCOMPARE(shareOf(sheet, sheet.rect(), Qt::magenta, 0), 0.0);
    QCOMPARE(shareOf(shots.suite, shots.suite.rect(), Qt::magenta, 0), 0.0);
}

// Switching the theme on a shown window repaints it in the other colours.
void tst_Microsoft365Gallery::themeSwitchRepaints()
{
    auto *style = new Microsoft365Style;
    QApplication::setStyle(style);
    style->setTheme(Microsoft365Style::Light);
    QPushButton button(QStringLiteral("Button text"));
    button.resize(160, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QImage lightImage = renderWidget(&button, Qt::magenta);
    QVERIFY(shareOfLightness(lightImage, lightImage.rect(), 200, 255) > 0.7);
    style->setTheme(Microsoft365Style::Dark);
    const QImage darkImage = renderWidget(&button, Qt::magenta);
    keep(darkImage, QStringLiteral("microsoft365-switch-dark"));
    QVERIFY(shareOfLightness(darkImage, darkImage.rect(), 0, 70) > 0.7);
}

QTEST_MAIN(tst_Microsoft365Gallery)
#include "tst_microsoft365gallery.moc"
