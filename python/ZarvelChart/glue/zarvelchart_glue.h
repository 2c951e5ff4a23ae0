// SPDX-License-Identifier: MIT
// Helpers the chart module's wrappers share; inline, since several wrappers
// are compiled as one unit.
#ifndef ZARVELCHART_GLUE_H
#define ZARVELCHART_GLUE_H

#include "glue/zarvelbase_glue.h"

#include <QtCore/qset.h>

// The data points a series holds, taken before a call that may delete some.
template <typename Series>
QList<const void *> zvl_pointsOf(const Series &series)
{
    QList<const void *> points;
    for (int i = 0, count = series.count(); i < count; ++i)
        points.append(series.at(i));
    return points;
}

// Data points are no QObjects: the wrappers of those the series deleted
// (the ones it no longer holds) are told, whatever range the series accepted.
template <typename Series>
void zvl_forgetDeletedPoints(const QList<const void *> &before, const Series &series)
{
    const QList<const void *> after = zvl_pointsOf(series);
    const QSet<const void *> kept(after.cbegin(), after.cend());
    QList<const void *> gone;
    for (const void *point : before) {
        if (!kept.contains(point))
            gone.append(point);
    }
    zvl_forgetDeleted(gone);
}

#endif // ZARVELCHART_GLUE_H
