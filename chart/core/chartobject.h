// SPDX-License-Identifier: MIT
#ifndef CHARTOBJECT_H
#define CHARTOBJECT_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qobject.h>

class Chart;

// The base of the settings objects (series labels, titles, legend, axes,
// markers): it finds their chart among their ancestors and asks it to
// update.
class ZARVEL_CHART_EXPORT ChartObject : public QObject
{
public:
    enum UpdateOptions
    {
        NonUpdate = 0,
        // Rebuild the item tree.
        UpdateView = 1,
        // Lay the existing tree out again.
        UpdateLayout = 2,
        // Repaint only.
        UpdateRedraw = 4,
    };

    explicit ChartObject(QObject *parent = nullptr);
    ~ChartObject() override;

    // The nearest ancestor that is a Chart.
    Chart *chart() const;
    void chartUpdate(UpdateOptions opt = UpdateView);

    // The nearest of object and its ancestors that is a Chart.
    static Chart *findChart(const QObject *object);

private:
    Q_DISABLE_COPY(ChartObject)
};

#endif
