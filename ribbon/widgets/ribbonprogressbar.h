// SPDX-License-Identifier: MIT
#ifndef RIBBONPROGRESSBAR_H
#define RIBBONPROGRESSBAR_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtCore/qmetatype.h>
#include <QtCore/qobject.h>
#include <QtWidgets/qprogressbar.h>

class RibbonProgressBarPrivate;
class RibbonProgressOperationPrivate;

// A slim progress bar without text. The common style lets its value glide and
// fades it out once it is complete.
class ZARVEL_RIBBON_EXPORT RibbonProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RibbonProgressBar(QWidget *parent = nullptr);
    ~RibbonProgressBar() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // The one member a worker thread may call: from another thread the value
    // reaches the bar through its own thread's event loop.
    void setValueSafe(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonProgressBar)
    Q_DISABLE_COPY_MOVE(RibbonProgressBar)
};

// What a host hands to a progress operation; hosts derive their own work
// description. Neither the operation nor the bar owns or deletes it.
class ZARVEL_RIBBON_EXPORT RibbonProgressData
{
public:
    virtual ~RibbonProgressData();
};

// Runs one piece of host work on a worker thread: `execute` is emitted in the
// worker (connect it with Qt::DirectConnection to do the work there), then
// `completed` in the operation's own thread. A run lasts from start() until
// `completed` has been emitted; start() is refused meanwhile.
//
// What a worker may hold: the bar `execute` hands it is not the host's bar but
// the run's own handle to it, owned by the operation. The worker may keep it
// until the run's `completed` and may call only setValueSafe() on it. Values
// reach the host's bar while that bar lives; once the host has deleted the bar
// (or the window holding it) they are dropped, and the running work goes on
// unharmed. The handle is null when the run was started without a bar.
class ZARVEL_RIBBON_EXPORT RibbonProgressOperation : public QObject
{
    Q_OBJECT
public:
    explicit RibbonProgressOperation(QObject *parent = nullptr);
    // Stops a running worker (see stop()).
    ~RibbonProgressOperation() override;

    // True when the work was started; false while a run has not completed,
    // which includes the moment between the end of its worker and the
    // delivery of its `completed`.
    bool start(RibbonProgressData *data, RibbonProgressBar *progressBar = nullptr);
    // Terminates the worker thread and waits for it. A last resort: the work
    // is cut off wherever it is, without unwinding guarantees for locks it
    // holds or resources it has taken. Work that can stop by itself should
    // be told to and left to finish. A stopped run still completes.
    void stop();
    // Whether the worker thread runs.
    bool isRunning() const;

Q_SIGNALS:
    void execute(RibbonProgressData *data, RibbonProgressBar *progressBar);
    void completed(RibbonProgressData *data);

private:
    ZVL_DECLARE_PRIVATE(RibbonProgressOperation)
    Q_DISABLE_COPY_MOVE(RibbonProgressOperation)
};

Q_DECLARE_METATYPE(RibbonProgressData *)

#endif // RIBBONPROGRESSBAR_H
