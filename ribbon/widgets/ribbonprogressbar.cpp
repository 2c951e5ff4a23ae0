// SPDX-License-Identifier: MIT
#include "ribbonprogressbar.h"
#include "ribbonprogressbar_p.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <memory>

RibbonProgressData::~RibbonProgressData() = default;

RibbonProgressBarPrivate::RibbonProgressBarPrivate(RibbonProgressBar *bar)
    : m_bar(bar)
{ }

RibbonProgressBar::RibbonProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , zvl_d_RibbonProgressBar(new RibbonProgressBarPrivate(this))
{
    Q_D(RibbonProgressBar);
    connect(d, &RibbonProgressBarPrivate::setValueThreadSafe, this, &QProgressBar::setValue, Qt::QueuedConnection);
}

RibbonProgressBar::~RibbonProgressBar()
{
}

void RibbonProgressBar::setValueSafe(int value)
{
    Q_D(RibbonProgressBar);
    if (QThread::currentThread() != thread()) {
        // A handle's signal is also connected to its host bar, which drops
        // the connection when it dies.
        Q_EMIT d->setValueThreadSafe(value);
    } else if (!d->m_handle) {
        QProgressBar::setValue(value);
    } else if (RibbonProgressBar *target = d->m_target) {
        target->setValue(value);
    }
}

// A hidden bar standing in for the host's bar in one run: the worker touches
// only this object, which the operation keeps until the run has completed.
static RibbonProgressBar *makeHandle(RibbonProgressBar *target)
{
    if (!target)
        return nullptr;
    auto *handle = new RibbonProgressBar;
    RibbonProgressBarPrivate *d = RibbonProgressBarPrivate::get(handle);
    d->m_handle = true;
    d->m_target = target;
    // Values from the worker queue to the handle itself as well; a handle
    // has no other use for them, so that connection goes.
    QObject::disconnect(d, &RibbonProgressBarPrivate::setValueThreadSafe, handle, &QProgressBar::setValue);
    QObject::connect(d, &RibbonProgressBarPrivate::setValueThreadSafe, target, &QProgressBar::setValue,
                     Qt::QueuedConnection);
    return handle;
}

QSize RibbonProgressBar::sizeHint() const
{
    QSize size = QProgressBar::sizeHint();
    size.setHeight(fontMetrics().height() / 3);
    return size;
}

QSize RibbonProgressBar::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonProgressBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.text.clear();
    option.textVisible = false;
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

RibbonProgressOperationPrivate::RibbonProgressOperationPrivate(RibbonProgressOperation *operation)
    : m_operation(operation)
{
    connect(this, &QThread::finished, this, &RibbonProgressOperationPrivate::finishedThread, Qt::QueuedConnection);
}

void RibbonProgressOperationPrivate::run()
{
    Q_EMIT m_operation->execute(m_data, m_handle);
}

// The stored run is cleared before `completed` is emitted, so that a handler
// may start the next run at once without its data being cleared after it.
void RibbonProgressOperationPrivate::finishedThread()
{
    if (!m_runPending)
        return;
    RibbonProgressData *data = m_data;
    std::unique_ptr<RibbonProgressBar> handle(m_handle);
    m_data = nullptr;
    m_progressBar = nullptr;
    m_handle = nullptr;
    m_runPending = false;
    Q_EMIT m_operation->completed(data);
}

RibbonProgressOperation::RibbonProgressOperation(QObject *parent)
    : QObject(parent)
    , zvl_d_RibbonProgressOperation(new RibbonProgressOperationPrivate(this))
{ }

RibbonProgressOperation::~RibbonProgressOperation()
{
    Q_D(RibbonProgressOperation);
    stop();
    delete d->m_handle;
}

// A run whose worker has ended may still have its completion waiting in the
// event queue; a new run then would have its data reported and cleared by the
// old completion, so it is refused until that completion has been delivered.
bool RibbonProgressOperation::start(RibbonProgressData *data, RibbonProgressBar *progressBar)
{
    Q_D(RibbonProgressOperation);
    if (d->isRunning() || d->m_runPending)
        return false;
    d->m_progressBar = progressBar;
    d->m_handle = makeHandle(progressBar);
    d->m_data = data;
    d->m_runPending = true;
    d->start(QThread::InheritPriority);
    return true;
}

void RibbonProgressOperation::stop()
{
    Q_D(RibbonProgressOperation);
    if (!d->isRunning())
        return;
    d->terminate();
    d->wait(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool RibbonProgressOperation::isRunning() const
{
    Q_D(const RibbonProgressOperation);
    return d->isRunning();
}
