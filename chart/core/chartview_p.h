// SPDX-License-Identifier: MIT
#ifndef CHARTVIEW_P_H
#define CHARTVIEW_P_H

#include "chartview.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>

#include <initializer_list>

class ChartAxisViewInterface;
class ChartTitle;
class ChartViewItem;
class GraphicsItem;

class ZARVEL_CHART_EXPORT ChartViewPrivate : public QObject
{
    Q_OBJECT
public:
    // Public here: the derived private classes reach their object through it.
    Q_DECLARE_PUBLIC(ChartView)
    ChartViewPrivate();
    ~ChartViewPrivate() override;

    virtual void init();
    // The base makes none; each view kind makes its own item kind.
    virtual ChartViewItem *createItem(GraphicsItem *parent);
    // What the view adds to the chart's view rectangle: nothing, unless the
    // view kind lays out a plot of its own.
    virtual void uniteViewRect(QRect &rect) const;
    // What the view's axes ask of it; null for a view kind without axes.
    virtual const ChartAxisViewInterface *axisView() const { return nullptr; }

    // A title item in parent for each of the view's titles.
    void createTitleItem(GraphicsItem *parent);
    // Places the title items of titles inside rect, which stays as it is.
    void calculateTitleItem(QRect &rect, GraphicsItem *titles);

    // Parts of the view a host may delete (its axes, its plot form): the
    // chart is rebuilt without a part that goes.
    void watchParts(std::initializer_list<QObject *> parts);
    // What a view kind's destructor does before it frees those parts: the
    // series go first (their items may be bound to the parts), the parts are
    // no longer watched and the chart drops the items that show them.
    void releaseParts(std::initializer_list<QObject *> parts);

    static ChartViewPrivate *get(const ChartView *view);

    ChartView *q_ptr = nullptr;
    // No operation of the library adds to it; view kinds may.
    QList<ChartTitle *> titles;
    QList<ChartSeries *> series;
};

#endif
