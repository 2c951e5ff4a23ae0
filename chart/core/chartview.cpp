// SPDX-License-Identifier: MIT
#include "chartview.h"
#include "chart.h"
#include "chart_p.h"
#include "chartobject.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "chartview_p.h"
#include "charttitle.h"
#include "charttitle_p.h"
#include "graphicsitem.h"

// Holds the series and titles of one area of a chart and has the chart updated when its series
// change. An appended series is deleted with the view unless removeSeries hands it back first. The
// chart is looked up through the parent at each use and may be null. Titles take two steps:
// createTitleItem makes their items, then calculateTitleItem places them.
ChartViewPrivate::ChartViewPrivate() = default;

ChartViewPrivate::~ChartViewPrivate() = default;

void ChartViewPrivate::init()
{
}

ChartViewItem *ChartViewPrivate::createItem(GraphicsItem *)
{
    return nullptr;
}

void ChartViewPrivate::uniteViewRect(QRect &) const
{ }

void ChartViewPrivate::createTitleItem(GraphicsItem *parent)
{
    for (ChartTitle *title : std::as_const(titles)) {
        // The returned pointer is not kept: calculateTitleItem finds the item among the parent's
        // children.
        if (title)
            ChartTitlePrivate::get(title)->createItem(parent);
    }
}

void ChartViewPrivate::calculateTitleItem(QRect &rect, GraphicsItem *items)
{
    if (!items)
        return;
    // Each title is placed in what the ones before it left over, while the full rect stays the
    // base for centring.
    QRect working = rect;
    for (GraphicsItem *item : items->children()) {
        if (auto *titleItem = dynamic_cast<ChartTitleItem *>(item))
            titleItem->calculateItem(rect, working);
    }
}

void ChartViewPrivate::watchParts(std::initializer_list<QObject *> parts)
{
    Q_Q(ChartView);
    for (QObject *part : parts) {
        // With q as the context, the connection ends with the view.
        QObject::connect(part, &QObject::destroyed, q, [q] {
            if (Chart *c = q->chart())
                c->internalUpdate(ChartObject::UpdateView);
        });
    }
}

void ChartViewPrivate::releaseParts(std::initializer_list<QObject *> parts)
{
    Q_Q(ChartView);
    q->clearSeries();
    for (QObject *part : parts) {
        // Otherwise freeing the part would ask for a chart update from a view that is being
        // destroyed.
        if (part)
            QObject::disconnect(part, &QObject::destroyed, q, nullptr);
    }
    if (Chart *c = q->chart())
        ChartPrivate::get(c)->dropItems();
}

ChartViewPrivate *ChartViewPrivate::get(const ChartView *view)
{
    return view ? const_cast<ChartViewPrivate *>(view->d_func()) : nullptr;
}

ChartView::ChartView(ChartViewPrivate &d, QObject *parent)
    : QObject(parent)
    , zvl_d_ChartView(&d)
{
    // init() is virtual and may reach the view through q_ptr, so this comes first.
    d.q_ptr = this;
    d.init();
}

ChartView::~ChartView()
{
    clearSeries();
    // The chart's items show this view: they go with it.
    if (Chart *c = chart())
        ChartPrivate::get(c)->forgetView(this);
}

Chart *ChartView::chart() const
{
    return ChartObject::findChart(parent());
}

const QList<ChartSeries *> &ChartView::series() const
{
    Q_D(const ChartView);
    return d->series;
}

const QList<ChartTitle *> &ChartView::titles() const
{
    Q_D(const ChartView);
    return d->titles;
}

bool ChartView::appendSeries(ChartSeries *series)
{
    Q_D(ChartView);
    if (!series || !ChartSeriesPrivate::get(series)->isViewSeries(this))
        return false;
    // A series shows in one view at a time.
    if (ChartView *old = series->view(); old && old != this)
        old->removeSeries(series);
    // Has to follow removeSeries, which clears the view and may clear the parent.
    series->setParent(this);
    ChartSeriesPrivate::get(series)->setView(this);
    // A second entry would make clearSeries delete the series twice.
    if (!d->series.contains(series))
        d->series.append(series);
    if (Chart *c = chart())
        c->updateView();
    return true;
}

void ChartView::removeSeries(ChartSeries *series)
{
    Q_D(ChartView);
    if (!series)
        return;
    const bool held = d->series.removeOne(series);
    ChartSeriesPrivate::get(series)->setView(nullptr);
    // The host has the series back: it must not go when this view goes.
    if (held && series->parent() == this)
        series->setParent(nullptr);
    // Items of the series may still be in the chart's tree.
    if (held) {
        if (Chart *c = chart())
            c->updateView();
    }
}

void ChartView::clearSeries()
{
    Q_D(ChartView);
    // The items that show these series go first.
    if (!d->series.isEmpty()) {
        if (Chart *c = chart())
            c->updateView();
    }
    while (!d->series.isEmpty()) {
        // Taken out before the delete, so the list holds no dangling pointer while the series is
        // destroyed.
        ChartSeries *series = d->series.takeFirst();
        delete series;
    }
}
