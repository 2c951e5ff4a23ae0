// SPDX-License-Identifier: MIT
#include "chartobject.h"
#include "chart.h"

ChartObject::ChartObject(QObject *parent)
    : QObject(parent)
{
}

ChartObject::~ChartObject() = default;

Chart *ChartObject::chart() const
{
    return findChart(parent());
}

void ChartObject::chartUpdate(UpdateOptions opt)
{
    // Outside a chart the request is dropped, not kept for later.
    if (Chart *c = chart())
        c->internalUpdate(opt);
}

Chart *ChartObject::findChart(const QObject *object)
{
    // The walk begins at object itself, so a Chart is its own answer; null gives null.
    for (QObject *o = const_cast<QObject *>(object); o; o = o->parent()) {
        if (auto *c = qobject_cast<Chart *>(o))
            return c;
    }
    return nullptr;
}
