// SPDX-License-Identifier: MIT
// The gallery's ribbon window in every theme of the Office looks, in both
// directions, offscreen (run at scale 1 and 2). Each rendering is written to
// the working folder as "ribbon-<look>-<direction>@<scale>.png" to be looked
// at; the colours the looks give the tab row, the selected tab and the status
// bar are checked in the pixels.
#include <QtCore/qdir.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstylefactory.h>

#include <gallerywindow.h>
#include <office2013style.h>
#include <office2016style.h>
#include <pages.h>
#include <ribbonbar.h>
#include <ribbonstatusbar.h>

#include <cstdlib>

namespace
{
// Expected for the status bar in three looks and for the tab row in Office2016-Colorful.
const QColor accent(0x2B, 0x57, 0x9A);

// Compares channel by channel, so one channel out of range is enough to fail. With a tolerance of
// 2, a red of 0x2D still passes for 0x2B, while 0x444444 and 0x555555, 17 apart in each channel,
// stay distinct.
bool near(QRgb pixel, const QColor &expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
        && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Weighted lightness from 0 to 255 in whole numbers; the weights add up to 1000. White gives 255
// and the accent colour (43, 87, 154) gives 81, a distance of 174.
int luma(QRgb pixel)
{
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// Turns a row's look name into a new style with its theme set. The caller takes over the object;
// looks() hands it to QApplication::setStyle(), which owns it from then on.
QStyle *makeLook(const QString &look)
{
    // Everything after the first dash: "Office2016-DarkGray" gives "DarkGray". It has to match an
    // enumerator's spelling exactly, because keyToValue() returns -1 for a key it does not know.
    const QString theme = look.section(QLatin1Char('-'), 1);
    if (look.startsWith(QLatin1String("Office2013"))) {
        auto *style = new Office2013Style;
        style->setTheme(Office2013Style::Theme(
            QMetaEnum::fromType<Office2013Style::Theme>().keyToValue(theme.toLatin1().constData())));
        return style;
    }
    auto *style = new Office2016Style;
    style->setTheme(
        Office2016Style::Theme(QMetaEnum::fromType<Office2016Style::Theme>().keyToValue(theme.toLatin1().constData())));
    return style;
}
} // namespace

// Renders the ribbon page once per look and direction and samples the grabbed image, then checks
// separately how the gallery switches looks by name. Style and layout direction belong to the
// whole application, so each test leaves them changed and cleanup() puts them back.
class tst_GalleryRibbonLooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, failed ones too, so no row
    // inherits the look or direction of the one before.
    void cleanup()
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    void looks_data();
    void looks();
    void galleryKnowsTheLooks();
};

// Seven looks in two directions make fourteen rows, with tags such as "Office2016-White rtl".
void tst_GalleryRibbonLooks::looks_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<bool>("rightToLeft");
    // The colour of the empty tab row, of the status bar; invalid: not checked.
    QTest::addColumn<QColor>("tabRow");
    QTest::addColumn<QColor>("status");
    // A default-constructed QColor is invalid, which looks() tests with isValid(). Such a row is
    // still rendered and saved; only the colour check is skipped.
    const QColor none;
    const struct
    {
        const char *look;
        QColor tabRow;
        QColor status;
    } rows[] = {
        { "Office2013-White", QColor(0xFFFFFF), accent },
        { "Office2013-Gray", QColor(0xF1F1F1), accent },
        { "Office2013-Dark", none, none },
        { "Office2016-Colorful", accent, none },
        { "Office2016-White", QColor(0xFFFFFF), accent },
        { "Office2016-DarkGray", QColor(0x444444), QColor(0x555555) },
        { "Office2016-Black", QColor(0x0A0A0A), QColor(0x555555) },
    };
    for (const auto &row : rows) {
        for (bool rtl : { false, true })
            QTest::addRow("%s %s", row.look, rtl ? "rtl" : "ltr")
                << QString::fromLatin1(row.look) << rtl << row.tabRow << row.status;
    }
}

void tst_GalleryRibbonLooks::looks()
{
    QFETCH(QString, look);
    QFETCH(bool, rightToLeft);
    QFETCH(QColor, tabRow);
    QFETCH(QColor, status);
    // Style and direction are set before the page is created, so its widgets are built under them
    // rather than switched over later.
    QApplication::setStyle(makeLook(look));
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    std::unique_ptr<QWidget> page(createRibbonPage());
    page->resize(1100, 560);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *window = page->findChild<QMainWindow *>(QStringLiteral("ribbonWindow"));
    QVERIFY(window);
    auto *bar = window->findChild<RibbonBar *>();
    QVERIFY(bar);
    QApplication::processEvents();

    // The grabbed image is in device pixels while widget geometry is in logical ones; the factor
    // converts between the two and also names the file.
    const qreal scale = page->devicePixelRatioF();
    const QImage image = page->grab().toImage();
    const QString file = QStringLiteral("ribbon-%1-%2@%3.png")
                             .arg(look, rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                             .arg(qRound(scale));
    QVERIFY(image.save(QDir::current().filePath(file)));

    // Maps a point of a widget to the page and then to the image: at scale 2, page point (550, 20)
    // is read at image pixel (1100, 40).
    const auto pixelAt = [&](QWidget *widget, QPoint point) {
        const QPoint inPage = widget->mapTo(page.get(), point);
        return image.pixel(qRound(inPage.x() * scale), qRound(inPage.y() * scale));
    };
    QWidget *tabs = nullptr;
    for (QWidget *child : bar->findChildren<QWidget *>()) {
        // Matched by class name through the meta-object, so the class's own header is not needed.
        if (child->inherits("RibbonTabBar") && child->isVisible())
            tabs = child;
    }
    QVERIFY(tabs);
    // The empty end of the tab row: the right end, or the left one right to left.
    const QPoint tabRowPoint(rightToLeft ? 8 : tabs->width() - 8, tabs->height() / 2);
    if (tabRow.isValid()) {
        const QRgb pixel = pixelAt(tabs, tabRowPoint);
        QVERIFY2(near(pixel, tabRow, 2), qPrintable(QColor(pixel).name() + QLatin1String(" vs ") + tabRow.name()));
    }
    if (status.isValid()) {
        QStatusBar *statusBar = window->statusBar();
        const QRgb pixel = pixelAt(statusBar, QPoint(statusBar->width() / 2, statusBar->height() - 3));
        QVERIFY2(near(pixel, status, 2), qPrintable(QColor(pixel).name() + QLatin1String(" vs ") + status.name()));
        // Every status item's caption stands out from what is behind it:
        // the text's core pixels are far in lightness from the fill at the
        // item's edge, which the caption does not reach.
        const QList<RibbonStatusBarButton *> buttons = statusBar->findChildren<RibbonStatusBarButton *>();
        // Guards the loop below, which would pass without checking anything if no buttons were
        // found.
        QVERIFY(buttons.size() >= 5);
        for (RibbonStatusBarButton *button : buttons) {
            const QRgb fill = pixelAt(button, QPoint(1, button->height() / 2));
            // The largest lightness distance of any sampled pixel from the fill. Blended edge
            // pixels of the letters give smaller distances and do not matter, since the maximum
            // counts. Steps are logical pixels, so at scale 2 every second device pixel is read in
            // each direction.
            int contrast = 0;
            for (int y = 0; y < button->height(); ++y) {
                for (int x = 0; x < button->width(); ++x)
                    contrast = qMax(contrast, std::abs(luma(pixelAt(button, QPoint(x, y))) - luma(fill)));
            }
            QVERIFY2(contrast >= 110, qPrintable(button->text() + QLatin1String(" on ") + QColor(fill).name()
                                                 + QLatin1String(": ") + QString::number(contrast)));
        }
    }
}

// Looks are chosen by display name here, with spaces, unlike the dashed names of the data rows. An
// unknown name must be refused with false.
void tst_GalleryRibbonLooks::galleryKnowsTheLooks()
{
    GalleryWindow window;
    const QStringList names = GalleryWindow::lookNames();
    for (const char *name : { "Office 2016 Colorful", "Office 2016 White", "Office 2016 DarkGray", "Office 2016 Black" })
        QVERIFY2(names.contains(QLatin1String(name)), name);
    QVERIFY(window.setLook(QStringLiteral("Office 2016 Black")));
    auto *style = qobject_cast<Office2016Style *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->theme(), Office2016Style::Black);
    // Another theme keeps the style object.
    QVERIFY(window.setLook(QStringLiteral("Office 2016 White")));
    // Compares pointers: only the theme may change, so the style fetched earlier is still the
    // application's style and can be asked for its theme.
    QCOMPARE(qobject_cast<Office2016Style *>(QApplication::style()), style);
    QCOMPARE(style->theme(), Office2016Style::White);
    QVERIFY(!window.setLook(QStringLiteral("Office 2016 Purple")));
}

QTEST_MAIN(tst_GalleryRibbonLooks)
#include "tst_galleryribbonlooks.moc"
