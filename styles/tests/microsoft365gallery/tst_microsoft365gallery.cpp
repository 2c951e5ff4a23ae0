// SPDX-License-Identifier: MIT
// The standard widgets and the suite's widgets under the Microsoft 365 style
// and its colorized form, installed as the application's style: both
// document themes and the colorized themes, at two screen scales and in
// both directions. Set KXSTYLE_SHOTS to a folder to keep the pictures.
#include "standardsheet.h"

#include <ZarvelStyle/fluentcolorizedstyle.h>
#include <ZarvelStyle/windowsuistyle.h>

#include <stylesample.h>
#include <suitesheet.h>

#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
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
    void suiteAtDevicePixelRatio_data();
    void suiteAtDevicePixelRatio();
    void lineEditFollowsDirection_data();
    void lineEditFollowsDirection();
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

void tst_Microsoft365Gallery::suiteAtDevicePixelRatio_data()
{
    QTest::addColumn<QString>("styleName");
    for (const char *name : { "Fusion", "Microsoft365", "FluentColorized" })
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

// On a screen of device pixel ratio 2 the suite's widgets grow with the
// standard ones, as under Fusion: the sheet drawn at ratio 2 and shrunk
// back to its logical size matches the sheet drawn at ratio 1 but for the
// antialiased edges of writing and curves. (The design styles' scale factor
// is another thing: it enlarges the document's lengths only.)
void tst_Microsoft365Gallery::suiteAtDevicePixelRatio()
{
    QFETCH(QString, styleName);
    if (styleName == QLatin1String("Fusion"))
        QApplication::setStyle(QStringLiteral("Fusion"));
    else if (styleName == QLatin1String("Microsoft365"))
        QApplication::setStyle(new Microsoft365Style);
    else
        QApplication::setStyle(new FluentColorizedStyle);
    const auto suite = SuiteSheet::make();
    suite->ensurePolished();
    const auto draw = [&](qreal ratio) {
        QImage image(suite->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        suite->render(&image);
        return image;
    };
    const QImage one = draw(1.0);
    const QImage two = draw(2.0);
    keep(two, QStringLiteral("suite-ratio2-") + styleName);
    const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(one.format());
    int off = 0, all = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x, ++all)
            off += StyleSample::near(shrunk.pixel(x, y), QColor::fromRgba(one.pixel(x, y)), 60) ? 0 : 1;
    }
    QVERIFY2(off < all / 20, qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(off).arg(all)));
}

void tst_Microsoft365Gallery::lineEditFollowsDirection_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<qreal>("scale");
    QTest::addRow("Fusion") << QStringLiteral("Fusion") << 1.0;
    for (const char *name : { "WindowsUI", "Microsoft365", "FluentColorized" }) {
        for (const qreal scale : { 1.0, 2.0 })
            QTest::addRow("%s, scale %g", name, scale) << QString::fromLatin1(name) << scale;
    }
}

// A line edit's text starts where Qt puts it: Latin writing at the left in
// both directions (its own direction wins), Hebrew writing at the right of
// a right-to-left field. The style's text area must not undo that; Fusion
// is the reference row. The ink is found as what the text adds to the empty
// field, so the test does not depend on the look's colours.
void tst_Microsoft365Gallery::lineEditFollowsDirection()
{
    QFETCH(QString, styleName);
    QFETCH(qreal, scale);
    if (styleName == QLatin1String("Fusion")) {
        QApplication::setStyle(styleName);
    } else {
        KXStyle *style = styleName == QLatin1String("WindowsUI")      ? static_cast<KXStyle *>(new WindowsUIStyle)
                         : styleName == QLatin1String("Microsoft365") ? static_cast<KXStyle *>(new Microsoft365Style)
                                                                       : new FluentColorizedStyle;
        QApplication::setStyle(style);
        style->setScaleFactor(0.8 * scale);
    }
    const QString latin = QStringLiteral("WWWW");
    const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    struct Case
    {
        Qt::LayoutDirection direction;
        QString text;
        bool atRight;
    };
    const Case cases[] = { { Qt::LeftToRight, latin, false },
                           { Qt::RightToLeft, latin, false },
                           { Qt::RightToLeft, hebrew, true } };
    for (const Case &c : cases) {
        QLineEdit edit;
        edit.setLayoutDirection(c.direction);
        edit.resize(qRound(240 * scale), edit.sizeHint().height());
        const QImage empty = renderWidget(&edit, Qt::magenta);
        edit.setText(c.text);
        const QImage written = renderWidget(&edit, Qt::magenta);
        keep(written, QStringLiteral("lineedit-%1-%2-%3-%4").arg(styleName).arg(scale).arg(int(c.direction))
                          .arg(int(c.atRight)));
        int count = 0;
        int minX = written.width(), maxX = -1;
        for (int y = 0; y < written.height(); ++y) {
            for (int x = 0; x < written.width(); ++x) {
                if (StyleSample::near(written.pixel(x, y), QColor::fromRgba(empty.pixel(x, y)), 40))
                    continue;
                ++count;
                minX = qMin(minX, x);
                maxX = qMax(maxX, x);
            }
        }
        QVERIFY2(count > 20, qPrintable(QString::number(count)));
        const int third = written.width() / 3;
        const QByteArray where = QByteArray::number(minX) + ".." + QByteArray::number(maxX) + " of "
                                 + QByteArray::number(written.width()) + (c.atRight ? " (right)" : " (left)");
        QVERIFY2(c.atRight ? minX > written.width() - third : maxX < third, where.constData());
    }
}

QTEST_MAIN(tst_Microsoft365Gallery)
#include "tst_microsoft365gallery.moc"
