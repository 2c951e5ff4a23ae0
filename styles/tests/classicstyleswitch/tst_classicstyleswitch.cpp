// SPDX-License-Identifier: MIT
// Looks, themes and accents switched while a window is shown: what the
// window paints next follows at once, and nothing of the old look is left.
#include <office2013style.h>

#include <stylesample.h>

#include <zarveltestseed.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstylefactory.h>

namespace
{
const QColor themeWindow[] = { QColor(0xFFFFFF), QColor(0xF1F1F1), QColor(0xE5E5E5) };

struct Window
{
    Window()
    {
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        layout->addWidget(new QPushButton(QStringLiteral("Button")));
        layout->addWidget(new QCheckBox(QStringLiteral("Check")));
        layout->addWidget(new QLineEdit(QStringLiteral("Text")));
        auto *combo = new QComboBox;
        combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
        layout->addWidget(combo);
        layout->addStretch();
        main.setCentralWidget(central);
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        main.resize(320, 240);
        main.show();
    }
    QMainWindow main;

    // The window's own background (above its status bar) and the status
    // bar's, as a paint of the window shows them.
    QRgb backgroundPixel()
    {
        const QImage image = main.grab().toImage();
        return image.pixel(image.width() - 3, main.centralWidget()->geometry().bottom() - 3);
    }
    QRgb statusPixel()
    {
        const QImage image = main.grab().toImage();
        return image.pixel(image.width() / 2, image.height() - 3);
    }
};
} // namespace

class tst_ClassicStyleSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void themesOnShownWindow();
    void randomSwitches();
    void styleDeletedWhileWindowsLive();
};

void tst_ClassicStyleSwitch::themesOnShownWindow()
{
    Window window;
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    QCoreApplication::processEvents();
    QVERIFY(StyleSample::near(window.backgroundPixel(), themeWindow[0]));
    QVERIFY(StyleSample::near(window.statusPixel(), QColor(0x2B579A)));

    style->setTheme(Office2013Style::Dark);
    QVERIFY2(StyleSample::near(window.backgroundPixel(), themeWindow[2]), StyleSample::describe(window.backgroundPixel()));
    // The Dark status bar is the window colour, not the accent.
    QVERIFY(!StyleSample::near(window.statusPixel(), QColor(0x2B579A), 20));

    style->setTheme(Office2013Style::White);
    style->setAccentColor(OfficeStyle::AccentColorGreen);
    QVERIFY(StyleSample::near(window.backgroundPixel(), themeWindow[0]));
    QVERIFY2(StyleSample::near(window.statusPixel(), QColor(0x217346)), StyleSample::describe(window.statusPixel()));

    // Back to Fusion: none of the look's colours stays behind, neither in
    // the status bar nor in the window's own background.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const QColor fusionWindow = fusion->standardPalette().color(QPalette::Active, QPalette::Window);
    QApplication::setStyle(fusion);
    QVERIFY(!StyleSample::near(window.statusPixel(), QColor(0x217346), 20));
    QVERIFY2(StyleSample::near(window.backgroundPixel(), fusionWindow),
             StyleSample::describe(window.backgroundPixel()));
    QCOMPARE(window.main.palette().color(QPalette::Active, QPalette::Window), fusionWindow);
    QCOMPARE(QApplication::palette("QStatusBar").color(QPalette::Active, QPalette::Button),
             QApplication::palette().color(QPalette::Active, QPalette::Button));
}

void tst_ClassicStyleSwitch::randomSwitches()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    Window window;
    QPointer<Office2013Style> style = new Office2013Style;
    QApplication::setStyle(style);
    // The reference: theme and accent as the steps set them.
    int theme = 0;
    QColor accent(0x2B579A);
    for (int step = 0; step < 30; ++step) {
        switch (random.bounded(4)) {
        case 0:
            theme = random.bounded(3);
            style->setTheme(Office2013Style::Theme(theme));
            break;
        case 1: {
            const int index = random.bounded(10);
            style->setAccentColor(OfficeStyle::AccentColor(index));
            static const QRgb table[] = { 0x2B579A, 0xA13537, 0x217346, 0x89A430, 0xD80073,
                                          0xD04525, 0xE671B8, 0x7E3878, 0xE51400, 0x077265 };
            accent = QColor(table[index]);
            break;
        }
        case 2:
            accent = QColor(random.bounded(256), random.bounded(256), random.bounded(256));
            style->setAccentColor(accent);
            break;
        default: {
            // A new style of the same look replaces the old one, which the
            // application deletes.
            auto *next = new Office2013Style;
            next->setTheme(Office2013Style::Theme(theme));
            next->setAccentColor(accent);
            QApplication::setStyle(next);
            QVERIFY(style.isNull());
            style = next;
            break;
        }
        }
        QCOMPARE(int(style->theme()), theme);
        QCOMPARE(style->accentColor(), accent);
        QVERIFY2(StyleSample::near(window.backgroundPixel(), themeWindow[theme]),
                 qPrintable(QStringLiteral("step %1").arg(step)));
        if (theme != Office2013Style::Dark)
            QVERIFY2(StyleSample::near(window.statusPixel(), accent),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(QString::fromLatin1(
                                                                        StyleSample::describe(window.statusPixel())))));
    }
}

void tst_ClassicStyleSwitch::styleDeletedWhileWindowsLive()
{
    auto *window = new Window;
    auto *style = new Office2013Style;
    window->main.setStyle(style);
    for (QWidget *child : window->main.findChildren<QWidget *>())
        child->setStyle(style);
    style->setTheme(Office2013Style::Gray);
    window->main.grab();
    // Widgets fall back to the application style when theirs goes away.
    delete style;
    window->main.grab();
    delete window;
}

QTEST_MAIN(tst_ClassicStyleSwitch)
#include "tst_classicstyleswitch.moc"
