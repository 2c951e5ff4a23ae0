// SPDX-License-Identifier: MIT
#ifndef CHARTSERIESLABEL_P_H
#define CHARTSERIESLABEL_P_H

#include "chartserieslabel.h"
#include <QtCore/qobject.h>

// Writes v through a host's printf-like label format without handing the
// format to a printf-style function: the format may hold literal text,
// "%%" and exactly one floating conversion (flags, a width and a precision
// below 100, an optional 'l', then one of f F e E g G a A). Any other
// format is refused: ok becomes false and the result is empty.
ZARVEL_CHART_AUTOTEST_EXPORT QString zvl_formatChartValue(const QString &format, double v, bool *ok = nullptr);

class ZARVEL_CHART_EXPORT ChartSeriesLabelPrivate : public QObject
{
public:
    // Public here: the derived private classes reach their object through it.
    Q_DECLARE_PUBLIC(ChartSeriesLabel)
    ChartSeriesLabelPrivate();
    ~ChartSeriesLabelPrivate() override;

    void init();
    // The point's data label item; the base makes none.
    virtual ChartSeriesLabelItem *createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent);

    static ChartSeriesLabelPrivate *get(const ChartSeriesLabel *label);

    ChartSeriesLabel *q_ptr = nullptr;
    QColor textColor;
    QColor backgroundColor;
    QColor lineColor;
    bool visible = true;
    QFont font;
    bool antialiasing = false;
    bool showLines = true;
    int lineLength = 15;
    ChartBorder *border = nullptr;
    ChartFillDrawHelper *fillHelper = nullptr;
    QString format;
};

#endif
