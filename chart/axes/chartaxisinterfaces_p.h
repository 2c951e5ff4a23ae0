// SPDX-License-Identifier: MIT
#ifndef CHARTAXISINTERFACES_P_H
#define CHARTAXISINTERFACES_P_H

// What an axis asks of the view and the series it belongs to. The view and
// series kinds that have axes sit above the axes; their private classes
// answer through these, so that the axes include nothing of theirs.

#include <zarvelchart_global.h>

class ChartAxis;
class ChartSeries;
class ChartView;

// The view kind that owns axes answers it from its private class. An axis
// whose view does not is a plain horizontal X and vertical Y axis without
// partner and without scroll bar.
class ZARVEL_CHART_EXPORT ChartAxisViewInterface
{
public:
    virtual ~ChartAxisViewInterface();
    // The argument axis runs vertically, the values axis horizontally.
    virtual bool isRotated() const = 0;
    virtual bool isScrollBarEnabled() const = 0;
    virtual ChartAxis *axisX() const = 0;
    virtual ChartAxis *axisY() const = 0;
    virtual ChartAxis *secondaryAxisX() const = 0;
    virtual ChartAxis *secondaryAxisY() const = 0;

    // Null for no view, or one whose kind has no axes.
    static const ChartAxisViewInterface *of(const ChartView *view);
};

// The scale types a series asks of the axes it is bound to (codes 0
// qualitative, 1 numerical, 2 date-time); the 2D series implement it in
// their private class. An axis keeps its scale type for a series that does
// not.
class ZARVEL_CHART_EXPORT ChartAxisScaleTypes
{
public:
    virtual ~ChartAxisScaleTypes();
    virtual int argumentScaleType() const = 0;
    virtual int valueScaleType() const = 0;

    static const ChartAxisScaleTypes *of(const ChartSeries *series);
};

#endif
