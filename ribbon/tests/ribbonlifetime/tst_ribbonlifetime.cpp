// SPDX-License-Identifier: MIT
// What a host deletes while the ribbon is shown: the widget inside a control,
// the progress bar under a running operation, the whole window. Meant to run
// under AddressSanitizer, where a stale pointer shows at once.
#include <QtTest/qsignalspy.h>
#include <QtCore/qsemaphore.h>
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonbar_p.h>
#include <ribbongrouppopup_p.h>
#include <ribbonpagepopup_p.h>
#include <ribbonprogressbar.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <ribbontabhost_p.h>
#include <ribbontitlebarwidget_p.h>

#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qlineedit.h>

#include <atomic>

using Definition = RibbonControlSizeDefinition;

class tst_RibbonLifetime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostDeletesControlWidget_data();
    void hostDeletesControlWidget();
    void progressBarGoesDuringRun_data();
    void progressBarGoesDuringRun();
    void tabHostGoesWithPrivatePart();
};

void tst_RibbonLifetime::hostDeletesControlWidget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inPopup");
    QTest::newRow("line edit") << QStringLiteral("line edit") << false;
    QTest::newRow("check box") << QStringLiteral("check box") << false;
    QTest::newRow("line edit in an open group popup") << QStringLiteral("line edit") << true;
}

// A control the host added itself outlives the widget it hosted: it stays in
// its group, empty and without room, and the layout never reaches the widget
// again, in the group or in the open popup of the reduced group.
void tst_RibbonLifetime::hostDeletesControlWidget()
{
    QFETCH(QString, kind);
    QFETCH(bool, inPopup);
    sample::Window w;
    RibbonGroup *group = w.group(0, 3);
    RibbonWidgetControl *control = nullptr;
    if (kind == QLatin1String("line edit"))
        control = new RibbonLineEditControl;
    else
        control = new RibbonCheckBoxControl(QStringLiteral("Match case"));
    group->addControl(control);
    w.window.resize(inPopup ? 300 : 900, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    if (inPopup) {
        QVERIFY(group->isReduced());
        RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->groupPopup();
        popup->popup(group->mapToGlobal(QPoint(0, group->height())));
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(control->parentWidget(), popup);
    }
    QVERIFY(control->isVisible());
    const int count = group->controlCount();

    delete control->contentWidget();
    QVERIFY(control->contentWidget() == nullptr);
    w.window.resize(1400, 500);
    QCoreApplication::processEvents();
    w.window.resize(900, 500);
    QCoreApplication::processEvents();
    QVERIFY(!group->isReduced());
    QCOMPARE(group->controlCount(), count);
    QCOMPARE(control->parentGroup(), group);
    QVERIFY(!control->isVisible());
    (void)control->sizeHint();
    control->repaint();

    // A new widget brings the control back.
    control->setContentWidget(new QLineEdit);
    w.bar->updateLayout();
    QVERIFY(control->isVisible());
    QVERIFY(control->width() > 0);
}

void tst_RibbonLifetime::progressBarGoesDuringRun_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::newRow("bar deleted") << false;
    QTest::newRow("window closed and deleted") << true;
}

// The worker keeps reporting after the host has deleted the bar it showed
// progress on: the values go nowhere, the work finishes and completes.
void tst_RibbonLifetime::progressBarGoesDuringRun()
{
    QFETCH(bool, wholeWindow);
    auto *w = new sample::Window;
    w->window.resize(900, 500);
    w->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->window));
    QPointer<RibbonProgressBar> bar = w->bar->progressBar();
    bar->setRange(0, 1000);

    RibbonProgressOperation operation;
    RibbonProgressData data;
    QSemaphore reported;
    QSemaphore proceed;
    std::atomic<int> steps{ 0 };
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [&](RibbonProgressData *, RibbonProgressBar *progressBar) {
            progressBar->setValueSafe(1);
            reported.release();
            proceed.acquire();
            for (int i = 2; i <= 1000; ++i) {
                progressBar->setValueSafe(i);
                ++steps;
            }
        },
        Qt::DirectConnection);
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);
    QVERIFY(operation.start(&data, bar));
    QVERIFY(reported.tryAcquire(1, 10000));
    QTRY_COMPARE(bar->value(), 1);

    if (wholeWindow) {
        w->window.close();
        delete w;
        w = nullptr;
    } else {
        delete bar.data();
    }
    QVERIFY(bar.isNull());
    proceed.release();
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(steps.load(), 999);
    QCoreApplication::processEvents();
    delete w;
}

// The tab row, the title strip and the page popup reach the bar through its
// host. The bar's private part takes the tab row and the strip down while the
// host is still found; the page popup, a child of the bar widget itself, goes
// later, in the widget bases, and finds no host any more. Here the popup is
// open over a minimised ribbon when the window goes.
void tst_RibbonLifetime::tabHostGoesWithPrivatePart()
{
    auto *w = new sample::Window;
    w->window.resize(900, 500);
    w->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w->window));
    RibbonBar *bar = w->bar;
    RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
    QVERIFY(RibbonTabHost::of(bar) != nullptr);
    QVERIFY(RibbonTabHost::of(nullptr) == nullptr);

    bar->setMinimized(true);
    QCoreApplication::processEvents();
    RibbonTab *tab = d->m_tabBar->getTab(1);
    QVERIFY(tab != nullptr);
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
    QTRY_VERIFY(d->m_pagePopup->isVisible());

    // Only the address is compared once the bar is on its way out.
    const void *barAddress = bar;
    const auto found = [barAddress] { return RibbonTabHost::of(static_cast<const RibbonBar *>(barAddress)) != nullptr; };
    int tabRow = -1;
    int strip = -1;
    int popup = -1;
    connect(d->m_tabBar, &QObject::destroyed, this, [&] { tabRow = found(); });
    connect(d->m_titleBarWidget, &QObject::destroyed, this, [&] { strip = found(); });
    connect(d->m_pagePopup, &QObject::destroyed, this, [&] { popup = found(); });
    delete w;
    QCOMPARE(tabRow, 1);
    QCOMPARE(strip, 1);
    QCOMPARE(popup, 0);
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_RibbonLifetime)
#include "tst_ribbonlifetime.moc"
