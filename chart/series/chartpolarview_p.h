// SPDX-License-Identifier: MIT
#ifndef CHARTPOLARVIEW_P_H
#define CHARTPOLARVIEW_P_H

#include "chartpolarview.h"
#include "chartaxis_p.h"
#include "chartview_p.h"

#include <QtCore/qpointer.h>

class ChartViewForm;

class ZARVEL_CHART_EXPORT ChartPolarView2DPrivate : public ChartViewPrivate
{
public:
    ChartPolarView2DPrivate();
    ~ChartPolarView2DPrivate() override;

    void init() override;
    ChartViewItem *createItem(GraphicsItem *parent) override;

    static ChartPolarView2DPrivate *get(const ChartPolarView2D *view);

    // Owned; guarded: a host may delete what it was handed, the view then
    // goes without it.
    QPointer<ChartPolarAxisX> axisX;
    QPointer<ChartPolarAxisY> axisY;
    QPointer<ChartViewForm> form;
    ChartPolarView2D::Type type = ChartPolarView2D::Circle;
    int startAngle = 0;
};

class ZARVEL_CHART_EXPORT ChartPolarAxisXPrivate : public ChartAxisPrivate
{
public:
    ChartPolarAxisXPrivate();
    ChartAxisItem *createItem(GraphicsItem *parent) override;
};

class ZARVEL_CHART_EXPORT ChartPolarAxisYPrivate : public ChartAxisPrivate
{
public:
    ChartPolarAxisYPrivate();
    ChartAxisItem *createItem(GraphicsItem *parent) override;
};

// The geometry of a polar view without any item: what the items compute
// and the tests check against their own arithmetic.
namespace ChartPolarGeometry {
// Degrees counter-clockwise from 3 o'clock of an argument value, for a turn
// from start to end (axis-scale values) beginning startAngle degrees
// clockwise from 12 o'clock; mirrored runs counter-clockwise. NaN for a
// turn of no length.
ZARVEL_CHART_EXPORT double angleDegrees(double value, double start, double end, int startAngle, bool mirrored);
// Pixels from the centre of an axis-scale value in [lo, hi] on a circle of
// radius; the centre for a range of no width or a value that is no number.
ZARVEL_CHART_EXPORT double radiusOf(double value, double lo, double hi, double radius, bool reversed);
// The first and the end value of the argument turn for a range and step:
// the end lies at least one step beyond the maximum.
ZARVEL_CHART_EXPORT void circleRange(double rangeMin, double rangeMax, double step, double &start, double &end);
// The square a layout pass leaves of rect: 10 pixels plus the overflow in
// from each side, centred.
ZARVEL_CHART_EXPORT QRect square(const QRect &rect, const QMargins &overflow, int &cx, int &cy, int &radius);
} // namespace ChartPolarGeometry

#endif
