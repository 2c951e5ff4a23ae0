// SPDX-License-Identifier: MIT
#include <QtCore/qscopeguard.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <commonstyle.h>
#include <pages.h>
#include <ribbonprogressbar.h>
#include <zarvelanimation_p.h>

// The progress page's ribbon bar as a user meets it: the button starts the
// worker, the bar glides to the end and fades out.
class tst_GalleryProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runGlidesAndFades();
    void closeDuringRun();
};

namespace
{
// The style's animation clock, stepped by the test: the bar's hold and fade
// are seen at known points of their course, however late the test's turns
// come on a busy machine.
qint64 fakeNow = 1000;

QPushButton *runButton(QWidget *page)
{
    for (QPushButton *button : page->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Run the work"))
            return button;
    return nullptr;
}

// Pixels of the bar that differ from the window behind it: many while the
// bar shows, fewer as it fades (each by its opacity), none once it is out.
int paintedPixels(RibbonProgressBar *bar)
{
    const QImage image = bar->grab().toImage();
    const QColor window = bar->palette().color(QPalette::Window);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qAbs(c.red() - window.red()) + qAbs(c.green() - window.green()) + qAbs(c.blue() - window.blue()) > 30;
        }
    return n;
}
} // namespace

void tst_GalleryProgress::runGlidesAndFades()
{
    ZarvelAnimation::setClock([] { return fakeNow; });
    const auto realClock = qScopeGuard([] { ZarvelAnimation::setClock(nullptr); });
    std::unique_ptr<QWidget> page(createProgressPage());
    page->resize(1000, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QList<RibbonProgressBar *> bars = page->findChildren<RibbonProgressBar *>();
    QCOMPARE(bars.size(), 1);
    RibbonProgressBar *bar = bars.first();
    QVERIFY(qobject_cast<CommonStyle *>(bar->style()));
    QVERIFY(bar->isVisible());
    QVERIFY(bar->value() > bar->minimum() && bar->value() < bar->maximum());
    QVERIFY(paintedPixels(bar) > 0);

    QPushButton *run = runButton(page.get());
    QVERIFY(run);
    run->click();
    QVERIFY(!run->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 20000);
    QCOMPARE(bar->value(), bar->maximum());
    // Complete: the style holds the full bar for a second, then fades it
    // out and it stays out.
    const int full = paintedPixels(bar);
    QVERIFY2(full > bar->width() * bar->height() / 2, qPrintable(QString::number(full)));
    fakeNow += 500;
    QTest::qWait(20);
    QCOMPARE(paintedPixels(bar), full);
    fakeNow += 5000;
    QTRY_COMPARE(paintedPixels(bar), 0);
    fakeNow += 5000;
    QTest::qWait(20);
    QCOMPARE(paintedPixels(bar), 0);
}

// Closing the page while the worker runs ends the work: no hang, no crash,
// no value sent to a destroyed bar.
void tst_GalleryProgress::closeDuringRun()
{
    std::unique_ptr<QWidget> page(createProgressPage());
    QPushButton *run = runButton(page.get());
    QVERIFY(run);
    RibbonProgressBar *bar = page->findChild<RibbonProgressBar *>();
    run->click();
    QTRY_VERIFY(bar->value() > 1);
    page.reset();
    QTest::qWait(50);
}

QTEST_MAIN(tst_GalleryProgress)
#include "tst_galleryprogress.moc"
