// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonprogressbar.h>
#include <ribbonprogressbar_p.h>
#include <zarvelanimation_p.h>

#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <atomic>

namespace
{
qint64 s_now = 0;
qint64 steppedClock()
{
    return s_now;
}

struct Painted
{
    int minimum = 0;
    int maximum = 0;
    int progress = 0;
    bool textVisible = false;
    QString text;
    qreal opacity = 1.0;
};

// Fusion, noting every progress bar it is asked to paint: what the common
// style in front of it hands on.
class RecordingStyle : public QProxyStyle
{
public:
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ProgressBar) {
            if (auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
                records.append(
                    { bar->minimum, bar->maximum, bar->progress, bar->textVisible, bar->text, painter->opacity() });
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable QList<Painted> records;
};

class Work : public RibbonProgressData
{
public:
    explicit Work(int steps = 0)
        : steps(steps)
    { }
    int steps;
};

// What the worker saw, written in the worker thread and read after it.
struct Seen
{
    QList<RibbonProgressData *> data;
    QList<RibbonProgressBar *> bars;
    QList<bool> inWorker;
};

void recordExecute(RibbonProgressOperation *operation, Seen *seen, QThread *gui)
{
    QObject::connect(
        operation, &RibbonProgressOperation::execute, operation,
        [seen, gui](RibbonProgressData *data, RibbonProgressBar *bar) {
            seen->data.append(data);
            seen->bars.append(bar);
            seen->inWorker.append(QThread::currentThread() != gui);
            // Each run leaves its number on the bar it was given.
            if (bar)
                bar->setValueSafe(int(seen->data.size()));
        },
        Qt::DirectConnection);
}

RibbonProgressData *completedData(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<RibbonProgressData *>();
}
} // namespace

class tst_RibbonProgressBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setValueSafe_data();
    void setValueSafe();
    void sizeHint_data();
    void sizeHint();
    void noText();
    void glide();
    void ribbonBarMakesOneBar();
    void ribbonBarBeforeShow();
    void runInWorker();
    void stopDuringRun();
    void startBeforeCompletion_data();
    void startBeforeCompletion();
    void deleteWhileCompletionWaits();
};

// From the bar's own thread the value is there at once; from a worker it
// arrives through the bar's event loop.
void tst_RibbonProgressBar::setValueSafe_data()
{
    QTest::addColumn<bool>("fromWorker");
    QTest::newRow("GUI thread") << false;
    QTest::newRow("worker thread") << true;
}

void tst_RibbonProgressBar::setValueSafe()
{
    QFETCH(bool, fromWorker);
    RibbonProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(10);
    if (!fromWorker) {
        bar.setValueSafe(50);
        QCOMPARE(bar.value(), 50);
        return;
    }
    std::unique_ptr<QThread> worker(QThread::create([&bar] { bar.setValueSafe(50); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QCOMPARE(bar.value(), 10);
    QTRY_COMPARE(bar.value(), 50);
}

void tst_RibbonProgressBar::sizeHint_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("12 px") << 12;
    QTest::newRow("31 px") << 31;
}

// A third of a line of the bar's font high, as wide as a plain bar.
void tst_RibbonProgressBar::sizeHint()
{
    QFETCH(int, pixelSize);
    QFont font;
    font.setPixelSize(pixelSize);
    RibbonProgressBar bar;
    bar.setFont(font);
    QProgressBar plain;
    plain.setFont(font);
    const int third = QFontMetrics(font).height() / 3;
    QVERIFY(third >= 4);
    QCOMPARE(bar.sizeHint(), QSize(plain.sizeHint().width(), third));
    QCOMPARE(bar.minimumSizeHint(), bar.sizeHint());
}

// The bar asks for no text whatever its text-visible flag says, and looks like
// a plain bar without text.
void tst_RibbonProgressBar::noText()
{
    auto *recording = new RecordingStyle;
    CommonStyle style(recording);
    style.setAnimationEnabled(false);
    QFont font;
    font.setPixelSize(14);
    auto prepare = [&](QProgressBar &bar, bool textVisible) {
        bar.setStyle(&style);
        bar.setFont(font);
        bar.setRange(0, 100);
        bar.setValue(40);
        bar.setTextVisible(textVisible);
        bar.resize(200, 24);
    };
    RibbonProgressBar ribbon;
    prepare(ribbon, true);
    QVERIFY(ribbon.isTextVisible());
    QVERIFY(!ribbon.text().isEmpty());
    const QImage ribbonImage = ribbon.grab().toImage();
    QCOMPARE(recording->records.size(), 1);
    QVERIFY(!recording->records.at(0).textVisible);
    QVERIFY(recording->records.at(0).text.isEmpty());
    QCOMPARE(recording->records.at(0).progress, 40);

    QProgressBar withoutText;
    prepare(withoutText, false);
    QCOMPARE(ribbonImage, withoutText.grab().toImage());
    QProgressBar withText;
    prepare(withText, true);
    QVERIFY(ribbonImage != withText.grab().toImage());
}

// The common style lets the value of the real class glide on a scale of a
// million and fades the full bar out.
void tst_RibbonProgressBar::glide()
{
    ZarvelAnimation::setClock(steppedClock);
    auto restoreClock = qScopeGuard([] { ZarvelAnimation::setClock(nullptr); });
    s_now = 1000;
    auto *recording = new RecordingStyle;
    CommonStyle style(recording);
    style.setAnimationEnabled(true);
    RibbonProgressBar bar;
    bar.setStyle(&style);
    bar.setRange(100, 200);
    bar.resize(200, 8);
    auto paint = [&] {
        recording->records.clear();
        bar.grab();
        return recording->records.isEmpty() ? Painted{ -1, -1, -1, false, QString(), -1 } : recording->records.last();
    };

    bar.setValue(110);
    Painted p = paint();
    QCOMPARE(p.maximum, 200); // nothing to glide from yet: painted as it is

    bar.setValue(160);
    p = paint();
    QCOMPARE(p.minimum, 0);
    QCOMPARE(p.maximum, 1000000);
    QCOMPARE(p.progress, 100000);
    s_now += 200;
    const int half = paint().progress;
    QVERIFY2(half > 100000 && half < 600000, qPrintable(QString::number(half)));
    s_now += 1000;
    p = paint();
    QCOMPARE(p.progress, 600000);
    QCOMPARE(p.opacity, 1.0);

    // Complete: held full for a second, then fading.
    bar.setValue(200);
    p = paint();
    QCOMPARE(p.maximum, 1000000);
    QCOMPARE(p.opacity, 1.0);
    s_now += 999;
    QCOMPARE(paint().opacity, 1.0);
    s_now += 200;
    p = paint();
    QCOMPARE(p.progress, 1000000);
    QVERIFY2(p.opacity > 0.0 && p.opacity < 1.0, qPrintable(QString::number(p.opacity)));
    s_now += 1000;
    QVERIFY(paint().opacity < 0.01);
}

// The ribbon's bar is made on first use, in the bar's background view, shown,
// and placed under the pages.
void tst_RibbonProgressBar::ribbonBarMakesOneBar()
{
    RibbonBar ribbon;
    ribbon.addPage(QStringLiteral("Home"));
    ribbon.resize(600, 200);
    ribbon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ribbon));
    RibbonBarPrivate *d = RibbonBarPrivate::get(&ribbon);
    const int before = ribbon.sizeHint().height();
    QVERIFY(d->m_progressBar == nullptr);

    RibbonProgressBar *bar = ribbon.progressBar();
    QVERIFY(bar);
    QCOMPARE(ribbon.progressBar(), bar);
    QCOMPARE(bar->parentWidget(), d->material());
    QVERIFY(bar->isVisible());
    QCOMPARE(ribbon.sizeHint().height(), before + bar->sizeHint().height());
    QCOMPARE(bar->geometry(), d->m_progressBarRect);
    QCOMPARE(bar->width(), ribbon.width());
}

// Asked for before the window is shown, the bar still gets its room.
void tst_RibbonProgressBar::ribbonBarBeforeShow()
{
    QMainWindow window;
    auto *ribbon = new RibbonBar;
    ribbon->addPage(QStringLiteral("Home"));
    window.setMenuBar(ribbon);
    window.setCentralWidget(new QWidget);
    RibbonProgressBar *bar = ribbon->progressBar();
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(ribbon->height(), ribbon->sizeHint().height());
    RibbonBarPrivate *d = RibbonBarPrivate::get(ribbon);
    QVERIFY(!d->m_progressBarRect.isNull());
    QCOMPARE(bar->geometry(), d->m_progressBarRect);
    QCOMPARE(bar->geometry().bottom(), ribbon->height() - 1);
}

// The work runs in the worker while the operation reports it running; the
// completion comes back in the operation's thread with the same data.
void tst_RibbonProgressBar::runInWorker()
{
    RibbonProgressOperation operation;
    RibbonProgressBar bar;
    bar.setRange(0, 4);
    Work work(4);
    Work other;
    QSemaphore started;
    QSemaphore proceed;
    QThread *gui = QThread::currentThread();
    std::atomic<bool> runningInside{ false };
    QThread *completedIn = nullptr;
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [&](RibbonProgressData *data, RibbonProgressBar *progressBar) {
            runningInside = operation.isRunning() && QThread::currentThread() != gui;
            started.release();
            proceed.acquire();
            for (int i = 1; i <= static_cast<Work *>(data)->steps; ++i)
                progressBar->setValueSafe(i);
        },
        Qt::DirectConnection);
    connect(&operation, &RibbonProgressOperation::completed, this,
            [&completedIn] { completedIn = QThread::currentThread(); });
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);

    QVERIFY(!operation.isRunning());
    QVERIFY(operation.start(&work, &bar));
    QVERIFY(started.tryAcquire(1, 10000));
    QVERIFY(runningInside);
    QVERIFY(operation.isRunning());
    QVERIFY(!operation.start(&other, &bar));
    proceed.release();

    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(completedData(completed, 0), &work);
    QCOMPARE(completedIn, gui);
    QVERIFY(!operation.isRunning());
    QCOMPARE(bar.value(), 4);
    RibbonProgressOperationPrivate *d = RibbonProgressOperationPrivate::get(&operation);
    QVERIFY(d->m_data == nullptr);
    QVERIFY(d->m_progressBar == nullptr);
}

// Stopping cuts the work off: the worker has ended when stop() returns.
void tst_RibbonProgressBar::stopDuringRun()
{
    RibbonProgressOperation operation;
    Work work;
    QSemaphore started;
    std::atomic<bool> reachedEnd{ false };
    connect(
        &operation, &RibbonProgressOperation::execute, &operation,
        [&] {
            started.release();
            QDeadlineTimer deadline(20000);
            while (!deadline.hasExpired())
                QThread::msleep(5);
            reachedEnd = true;
        },
        Qt::DirectConnection);
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);

    operation.stop(); // idle: nothing
    QVERIFY(operation.start(&work));
    QVERIFY(started.tryAcquire(1, 10000));
    QVERIFY(operation.isRunning());
    operation.stop();
    QVERIFY(!operation.isRunning());
    QVERIFY(RibbonProgressOperationPrivate::get(&operation)->isFinished());
    QVERIFY(!reachedEnd);

    // The cut-off run still completes, and the next one may start after it.
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(completedData(completed, 0), &work);
    disconnect(&operation, &RibbonProgressOperation::execute, nullptr, nullptr);
    Work next;
    QVERIFY(operation.start(&next));
    QTRY_COMPARE(completed.size(), 2);
    QCOMPARE(completedData(completed, 1), &next);
}

// Between the end of the worker and the delivery of its completion, a new run
// would have its data reported and cleared by the old completion. A start in
// that gap is refused; a start from the completion itself is a new run of its
// own.
void tst_RibbonProgressBar::startBeforeCompletion_data()
{
    QTest::addColumn<bool>("fromCompletion");
    QTest::newRow("start while the completion waits") << false;
    QTest::newRow("start from the completion") << true;
}

void tst_RibbonProgressBar::startBeforeCompletion()
{
    QFETCH(bool, fromCompletion);
    RibbonProgressOperation operation;
    RibbonProgressBar firstBar;
    RibbonProgressBar secondBar;
    Work first;
    Work second;
    Seen seen;
    recordExecute(&operation, &seen, QThread::currentThread());
    QSignalSpy completed(&operation, &RibbonProgressOperation::completed);
    bool startedFromCompletion = false;
    if (fromCompletion) {
        connect(&operation, &RibbonProgressOperation::completed, this, [&](RibbonProgressData *data) {
            if (data == &first)
                startedFromCompletion = operation.start(&second, &secondBar);
        });
    }
    RibbonProgressOperationPrivate *d = RibbonProgressOperationPrivate::get(&operation);

    QVERIFY(operation.start(&first, &firstBar));
    QVERIFY(d->wait(10000));
    QVERIFY(!operation.isRunning());
    QCOMPARE(completed.size(), 0);
    if (!fromCompletion) {
        QVERIFY(!operation.start(&second, &secondBar));
        QTRY_COMPARE(completed.size(), 1);
        QVERIFY(operation.start(&second, &secondBar));
    } else {
        QTRY_COMPARE(completed.size(), 1);
        QVERIFY(startedFromCompletion);
    }
    QTRY_COMPARE(completed.size(), 2);
    QCOMPARE(completedData(completed, 0), &first);
    QCOMPARE(completedData(completed, 1), &second);
    QCOMPARE(seen.data, (QList<RibbonProgressData *>{ &first, &second }));
    QCOMPARE(seen.bars.size(), 2);
    QVERIFY(seen.bars.at(0) && seen.bars.at(1));
    QTRY_COMPARE(firstBar.value(), 1);
    QTRY_COMPARE(secondBar.value(), 2);
    QCOMPARE(seen.inWorker, (QList<bool>{ true, true }));
    QVERIFY(d->m_data == nullptr);
    QTest::qWait(20);
    QCOMPARE(completed.size(), 2);
}

// An operation deleted with its completion still queued neither completes
// nor crashes.
void tst_RibbonProgressBar::deleteWhileCompletionWaits()
{
    auto *operation = new RibbonProgressOperation;
    Work work;
    int completions = 0;
    connect(operation, &RibbonProgressOperation::completed, this, [&completions] { ++completions; });
    QVERIFY(operation->start(&work));
    QVERIFY(RibbonProgressOperationPrivate::get(operation)->wait(10000));
    delete operation;
    QTest::qWait(20);
    QCOMPARE(completions, 0);
}

QTEST_MAIN(tst_RibbonProgressBar)
#include "tst_ribbonprogressbar.moc"
