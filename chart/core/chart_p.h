// SPDX-License-Identifier: MIT
#ifndef CHART_P_H
#define CHART_P_H

#include "chart.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpixmap.h>

#include <memory>

class Chart2DItem;
class ChartBorder;
class ChartDataPoint;
class ChartDataTablePrivate;
class ChartSeriesItem;
class ChartViewItem;
class ChartFillDrawHelper;
class ChartLegend;
class ChartTitle;
class ChartTheme;

class ZARVEL_CHART_EXPORT ChartPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(Chart)
public:
    explicit ChartPrivate(Chart *owner);
    ~ChartPrivate() override;

    void init();
    static ChartPrivate *get(Chart *chart);
    static const ChartPrivate *get(const Chart *chart);
    // Whether the chart is laid out right to left: legend, titles, axes and
    // the plot then mirror; texts still read as they do.
    static bool isRightToLeft(const Chart *chart) { return chart && chart->layoutDirection() == Qt::RightToLeft; }

    // The chart's own fill when it has a style, else its theme's.
    ChartFillDrawHelper *fillHelper() const;
    void createItem(const QRect &rect);
    // Assigns the palette indices of the series and their points.
    void updateChart();
    void hitTestInternal(const QPoint &point);
    void mouseMoveEvent(const QPoint &point, Qt::MouseButton button);
    void mouseReleaseEvent(const QPoint &point, Qt::MouseButton button);
    // Drops the item tree at once, so that no item outlives the objects it
    // shows; inside an item's own event handler the tree is only detached
    // and deleted once control has returned to the event loop.
    void dropItems();
    // A view going away on its own: out of the list, and the items with it.
    void forgetView(ChartView *view);
    // The widget as exportToFile writes it, at a device pixel ratio.
    QPixmap renderPixmap(qreal ratio);
    // A point shown took another value: only its area is painted again
    // where its series item can tell it, else the tree is built again.
    void pointChanged(ChartDataPoint *point);
    // Automatic axis ranges recomputed after point edits; laid out again
    // when one moved.
    void refreshRanges();
    QList<ChartViewItem *> viewItems() const;

    Chart *q_ptr;
    bool transparentBackground = false;
    Chart2DItem *item = nullptr;
    ChartTheme *theme = nullptr;
    ChartBorder *border = nullptr;
    QList<ChartView *> views;
    // Guarded: a host may delete a title on its own.
    QList<QPointer<ChartTitle>> titles;
    ChartLegend *legend = nullptr;
    std::unique_ptr<QBrush> backgroundBrush;
    ChartFillDrawHelper *ownFillHelper = nullptr;
    int areasSpacing = 10;
    int pendingUpdate = ChartObject::NonUpdate;
    bool inItemEvent = false;
    quint32 mouseTrackingMode = 0;
    ChartHitInfo hitInfo;
    // Why the last exportToFile failed; empty after one that wrote.
    QString exportError;
    Qt::Orientation areasOrientation = Qt::Horizontal;
    // The series items of the tree by their tables, found on first need.
    QHash<const ChartDataTablePrivate *, QPointer<ChartSeriesItem>> seriesItems;
    const Chart2DItem *indexedTree = nullptr;
    bool rangesStale = false;
    // The widget area being painted, invalid outside a paint.
    QRect exposed;
};

#endif
