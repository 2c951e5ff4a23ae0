// SPDX-License-Identifier: MIT
// A ribbon window with its backstage open while the application's look,
// theme and accent change under it: the backstage stays open with its pages
// and active page, what it paints next is the new look's, and nothing is
// read after the old style is gone.
#include <office2013style.h>
#include <office2016style.h>
#include <ribbonbackstageview.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonsystembutton.h>

#include <stylesample.h>

#include <zarveltestseed.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qstylefactory.h>

#include <memory>

namespace
{
struct Window
{
    Window()
    {
        main.setWindowTitle(QStringLiteral("Backstage"));
        RibbonBar *bar = main.ribbonBar();
        bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Group"))->addAction(QIcon(), QStringLiteral("Action"), Qt::ToolButtonTextUnderIcon);
        view = new RibbonBackstageView(&main);
        view->addAction(QIcon(), QStringLiteral("Save"));
        view->addSeparator();
        for (const char *title : { "Info", "Open" }) {
            auto *page = new RibbonBackstagePage;
            page->setWindowTitle(QLatin1String(title));
            auto *layout = new QVBoxLayout(page);
            layout->addWidget(new QLabel(QLatin1String(title)));
            layout->addStretch();
            pages.append(page);
            view->addPage(page);
        }
        bar->addSystemButton(QStringLiteral("File"));
        bar->systemButton()->setBackstage(view);
        main.resize(800, 500);
        main.show();
    }
    RibbonMainWindow main;
    QPointer<RibbonBackstageView> view;
    QList<QPointer<QWidget>> pages;

    // The foot of the backstage's menu column, below its items, as a paint
    // of the view shows it.
    QRgb menuPixel()
    {
        const QImage image = view->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        return image.pixel(qRound(3 * scale), qRound((view->height() - 3) * scale));
    }
    bool intact() const
    {
        if (view.isNull() || !view->isVisible())
            return false;
        for (const QPointer<QWidget> &page : pages) {
            if (page.isNull())
                return false;
        }
        return true;
    }
};
} // namespace

class tst_OfficeBackstageSwitch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void switchWhileOpen();
    void randomSwitchesWhileOpen();
};

void tst_OfficeBackstageSwitch::switchWhileOpen()
{
    QPointer<Office2013Style> office2013 = new Office2013Style;
    QApplication::setStyle(office2013);
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    window.view->open();
    QTRY_VERIFY(window.view->isVisible());
    window.view->setActivePage(window.pages.at(1));
    QVERIFY(window.main.ribbonBar()->isBackstageVisible());
    // Office 2013 White: the menu column in the accent.
    QVERIFY2(StyleSample::near(window.menuPixel(), QColor(0x2B579A), 2), StyleSample::describe(window.menuPixel()));

    // Office 2016 Black: the menu column in its own dark colour.
    auto *office2016 = new Office2016Style;
    office2016->setTheme(Office2016Style::Black);
    QApplication::setStyle(office2016);
    QVERIFY(office2013.isNull()); // the old look is gone
    QVERIFY(window.intact());
    QCOMPARE(window.view->activePage(), window.pages.at(1).data());
    QVERIFY2(StyleSample::near(window.menuPixel(), QColor(0x0A0A0A), 2), StyleSample::describe(window.menuPixel()));

    // A theme and an accent change of the installed look, still open.
    office2016->setTheme(Office2016Style::Colorful);
    office2016->setAccentColor(OfficeStyle::AccentColorGreen);
    QVERIFY(window.intact());
    QVERIFY2(StyleSample::near(window.menuPixel(), QColor(0x217346), 2), StyleSample::describe(window.menuPixel()));

    // The window's title bar is repainted with the backstage open.
    QVERIFY(!window.main.grab().isNull());
    window.view->close();
    QTRY_VERIFY(!window.view->isVisible());
    QVERIFY(!window.main.ribbonBar()->isBackstageVisible());
}

void tst_OfficeBackstageSwitch::randomSwitchesWhileOpen()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.main));
    window.view->open();
    QTRY_VERIFY(window.view->isVisible());
    for (int step = 0; step < 12; ++step) {
        switch (random.bounded(4)) {
        case 0: {
            auto *style = new Office2016Style;
            style->setTheme(Office2016Style::Theme(random.bounded(4)));
            QApplication::setStyle(style);
            break;
        }
        case 1: {
            auto *style = new Office2013Style;
            style->setTheme(Office2013Style::Theme(random.bounded(3)));
            QApplication::setStyle(style);
            break;
        }
        case 2:
            if (auto *office = qobject_cast<OfficeStyle *>(QApplication::style()))
                office->setAccentColor(OfficeStyle::AccentColor(random.bounded(10)));
            break;
        default: QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); break;
        }
        // Invariants after every step: still open, nothing lost, paintable.
        QVERIFY2(window.intact(), qPrintable(QStringLiteral("step %1").arg(step)));
        QVERIFY(window.main.ribbonBar()->isBackstageVisible());
        QVERIFY(!window.main.grab().isNull());
    }
}

QTEST_MAIN(tst_OfficeBackstageSwitch)
#include "tst_officebackstageswitch.moc"
