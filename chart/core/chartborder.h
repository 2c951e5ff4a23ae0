// SPDX-License-Identifier: MIT
#ifndef CHARTBORDER_H
#define CHARTBORDER_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class ChartBorderPrivate;

// Border settings shared by the chart, its legend and data labels. The
// setters only store: the owner asks for the update.
class ZARVEL_CHART_EXPORT ChartBorder : public QObject
{
    Q_OBJECT
public:
    explicit ChartBorder(QObject *parent = nullptr);
    ~ChartBorder() override;

    // A plain rectangle with the painter's brush inside.
    void drawBorder(QPainter *p, const QRectF &rect, const QColor &color);
    void drawInnerBorder(QPainter *p, const QRectF &rect, const QColor &color, int rx, int ry);

    bool isVisible() const;
    void setVisible(bool visible);
    // Invalid: the theme decides.
    QColor color() const;
    void setColor(const QColor &color);
    int thickness() const;
    void setThickness(int thickness);
    // -1: the theme decides.
    int borderRounded() const;
    void setBorderRounded(int rounded);

private:
    ZVL_DECLARE_PRIVATE(ChartBorder)
    Q_DISABLE_COPY(ChartBorder)
};

#endif
