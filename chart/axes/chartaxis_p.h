// SPDX-License-Identifier: MIT
#ifndef CHARTAXIS_P_H
#define CHARTAXIS_P_H

#include "chartaxis.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class ChartFillDrawHelper;
class ChartScaleTypeMap;
class GraphicsItem;

class ZARVEL_CHART_EXPORT ChartAxisPrivate : public QObject
{
public:
    // Public here: the derived private classes reach their object through it.
    Q_DECLARE_PUBLIC(ChartAxis)
    ChartAxisPrivate();
    ~ChartAxisPrivate() override;

    // Polar axes make their own item kind.
    virtual ChartAxisItem *createItem(GraphicsItem *parent);
    void init();
    void setSecondary(bool on);
    // The own band fill when it fills, else the chart theme's when that
    // fills, else a solid fill: an interlaced axis shows its bands even
    // though theme files set no band fill.
    ChartFillDrawHelper *interlacedFillHelper() const;
    QColor interlacedStartColor() const;
    QColor interlacedFinalColor() const;
    void setInterlacedStartColor(const QColor &color);
    void setInterlacedFinalColor(const QColor &color);

    static ChartAxisPrivate *get(ChartAxis *axis) { return axis->d_func(); }
    static const ChartAxisPrivate *get(const ChartAxis *axis) { return axis->d_func(); }

    // Laid out right to left, a horizontal axis runs from the right and a
    // vertical one stands on the other side of the plot.
    bool runsReversed() const;
    ChartAxis::Alignment side() const;

    // Values closer than this count as equal in range and tick arithmetic.
    static constexpr double epsilon = 1e-6;

    ChartAxis *q_ptr = nullptr;
    bool visible = true;
    bool reversed = false;
    // Whether the chart was laid out right to left; set by each layout.
    bool rightToLeft = false;
    bool interlaced = false;
    bool secondary = false;
    int thickness = 1;
    int minorCount = 1;
    unsigned axisID = 0;
    ChartAxis::Alignment alignment = ChartAxis::AxisNear;
    QColor color;
    QColor interlacedStart;
    QColor interlacedFinal;
    ChartFillDrawHelper *ownInterlacedFillHelper = nullptr;
    ChartFillDrawHelper *solidInterlacedFillHelper = nullptr;
    double gridSpacing = 1.0;
    bool gridSpacingAuto = true;
    bool allowZoom = true;
    bool logarithmic = false;
    double logarithmicBase = 10.0;
    QRect boundingRect;
    ChartAxisGridLines *gridLines = nullptr;
    ChartAxisLabel *label = nullptr;
    ChartAxisTitle *title = nullptr;
    ChartAxisTickMarks *tickMarks = nullptr;
    // Guarded: it is remade at every range update and a host may delete it.
    QPointer<ChartScaleTypeMap> scaleTypeMap;
    ChartAxisRange *range = nullptr;
    int scaleType = 1;
    QList<QPointer<ChartAxisConstantLine>> constantLines;
    QList<QPointer<ChartAxisCustomLabel>> customLabels;
    QList<QPointer<ChartAxisIntervalStreak>> intervalStreaks;
};

#endif
