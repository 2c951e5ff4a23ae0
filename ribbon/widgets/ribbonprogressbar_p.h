// SPDX-License-Identifier: MIT
#ifndef RIBBONPROGRESSBAR_P_H
#define RIBBONPROGRESSBAR_P_H

#include "ribbonprogressbar.h"

#include <QtCore/qpointer.h>
#include <QtCore/qthread.h>

// Carries values from other threads to the bar: its signal is queued to the
// bar's setValue.
class ZARVEL_RIBBON_EXPORT RibbonProgressBarPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonProgressBarPrivate(RibbonProgressBar *bar);
    static RibbonProgressBarPrivate *get(RibbonProgressBar *bar) { return bar->d_func(); }

    RibbonProgressBar *m_bar = nullptr;
    // Set on a run's handle: the host's bar its values go to, read only in
    // the bar's own thread.
    QPointer<RibbonProgressBar> m_target;
    bool m_handle = false;

Q_SIGNALS:
    void setValueThreadSafe(int value);
};

// The worker thread of an operation. It has no parent and lives in the thread
// that made the operation, where its finishedThread() runs.
class ZARVEL_RIBBON_EXPORT RibbonProgressOperationPrivate : public QThread
{
    Q_OBJECT
public:
    explicit RibbonProgressOperationPrivate(RibbonProgressOperation *operation);
    static RibbonProgressOperationPrivate *get(RibbonProgressOperation *operation) { return operation->d_func(); }

    RibbonProgressOperation *m_operation = nullptr;
    // The host's bar of the running work and the handle the worker gets
    // for it; the handle belongs to the operation.
    RibbonProgressBar *m_progressBar = nullptr;
    RibbonProgressBar *m_handle = nullptr;
    RibbonProgressData *m_data = nullptr;
    // From start() until the run's completion has been delivered: the worker
    // may have ended while `completed` still waits in the event queue.
    bool m_runPending = false;

protected:
    void run() override;

private Q_SLOTS:
    void finishedThread();
};

#endif // RIBBONPROGRESSBAR_P_H
