// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW2D_P_H
#define CHARTVIEW2D_P_H

#include "chartview2d.h"
#include "chartview_p.h"
#include "chartaxisinterfaces_p.h"

#include <QtCore/qpointer.h>

// Keeps the state of a 2D view, namely its axes, form, placed rectangle and switches, and shows
// part of it to the axes. The nested Axes object copies nothing: it reads the owner at each call,
// so a changed rotation or a deleted axis is seen at once. Axis pointers it returns can therefore
// be null.
class ZARVEL_CHART_EXPORT ChartView2DPrivate : public ChartViewPrivate
{
public:
    ChartView2DPrivate();
    ~ChartView2DPrivate() override;

    void init() override;
    ChartViewItem *createItem(GraphicsItem *parent) override;
    void uniteViewRect(QRect &rect) const override;
    const ChartAxisViewInterface *axisView() const override { return &axes; }

    static ChartView2DPrivate *get(const ChartView2D *view);

    // Guarded: a host may delete an axis or the form it was handed; the
    // view then goes without it.
    QPointer<ChartAxis> axisX;
    QPointer<ChartAxis> axisY;
    QPointer<ChartAxis> secondaryAxisX;
    QPointer<ChartAxis> secondaryAxisY;
    QPointer<ChartViewForm> form;
    // The corners give a width of -1 - 0 + 1 = 0, so the rectangle starts out null, equal to
    // QRect().
    QRect boundingRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    bool rotated = false;
    bool zoomEnabled = false;
    bool scrollBarEnabled = true;

    // The view as its axes see it.
    class Axes : public ChartAxisViewInterface
    {
    public:
        explicit Axes(const ChartView2DPrivate *owner)
            : d(owner)
        { }
        bool isRotated() const override { return d->rotated; }
        bool isScrollBarEnabled() const override { return d->scrollBarEnabled; }
        ChartAxis *axisX() const override { return d->axisX; }
        ChartAxis *axisY() const override { return d->axisY; }
        ChartAxis *secondaryAxisX() const override { return d->secondaryAxisX; }
        ChartAxis *secondaryAxisY() const override { return d->secondaryAxisY; }

    private:
        const ChartView2DPrivate *d;
    };
    // Holds the address of the enclosing object, so it is usable just as long as that object
    // lives.
    Axes axes{this};
};

#endif
