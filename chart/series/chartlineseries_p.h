// SPDX-License-Identifier: MIT
#ifndef CHARTLINESERIES_P_H
#define CHARTLINESERIES_P_H

#include "chartlineseries.h"
#include "chartpointseries_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

#include <functional>
#include <memory>

class ChartLineDrawHelper;

class ZARVEL_CHART_EXPORT ChartLineSeries2DPrivate : public ChartPointSeriesPrivate
{
public:
    ChartLineSeries2DPrivate();
    ~ChartLineSeries2DPrivate() override;

    void init();
    ChartSeriesItem *createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem) override;

    static ChartLineSeries2DPrivate *get(const ChartLineSeries2D *series);

    std::unique_ptr<ChartLineDrawHelper> lineHelper;
};

class ZARVEL_CHART_EXPORT ChartStepLineSeries2DPrivate : public ChartLineSeries2DPrivate
{
public:
    bool invertedStep = false;
};

// What every kind that joins its points shares.
namespace ChartSeriesRuns {
// One unbroken stretch of points: their indexes in the points container
// and their screen positions, all finite.
struct Run
{
    QList<int> indexes;
    QList<QPointF> points;
};
// The point items of the container in order, split wherever a value or
// its screen position is not finite (NaN, an infinity, a value a
// logarithmic axis cannot place): nothing is ever joined across such a
// point.
ZARVEL_CHART_EXPORT QList<Run> collect(const Chart2DViewSeriesItem *item);
// The points of a run that a polyline through them needs to draw the same
// picture: at most first, lowest, highest and last of each pixel column
// (in their order) along X, or along Y for a turned view. Shorter runs
// come back whole.
ZARVEL_CHART_EXPORT QList<QPointF> summarise(const QList<QPointF> &points, bool alongY);
// Piles the points of items, in order, on running sums per X value (one
// sum for positive and negative values alike), then scales each pile to
// height unless that is 0. A value that is no finite number adds nothing
// and gets a NaN pile; a pile summing to nothing stays unscaled.
ZARVEL_CHART_EXPORT void pile(const QList<ChartSeriesItem *> &items, double height);
// Whether the series draws nothing of a point on its own (no marker, no
// label, no legend entry per point), so its points need no items.
ZARVEL_CHART_EXPORT bool pointsDrawNothing(const ChartSeriesItem *item);
// Draws piece once in the series' shadow mode when the series shows a
// shadow (the dark shadow colour for dark series), then plainly.
ZARVEL_CHART_EXPORT void withShadow(const ChartSeriesItem *item, ChartLineDrawHelper *helper,
                                    const std::function<void()> &piece);
} // namespace ChartSeriesRuns

#endif
