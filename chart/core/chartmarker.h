// SPDX-License-Identifier: MIT
#ifndef CHARTMARKER_H
#define CHARTMARKER_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class ChartFillDrawHelper;
class ChartMarkerPrivate;
class ChartSeries;

// The marker of a series' points: its shape, size, border and fill, and the
// painting of one marker of any size at any point with a two-colour fill
// and a one-pixel border.
class ZARVEL_CHART_EXPORT ChartMarker : public QObject
{
public:
    // Of a fixed type: a value outside the named ones is legal and ignored.
    enum Type : int
    {
        Circle = 0,
        Square = 1,
        Diamond = 2,
        Triangle = 3,
        Pentagon = 4,
        Hexagon = 5,
        Star = 6,
    };

    // The series owns the marker.
    explicit ChartMarker(ChartSeries *series);
    ~ChartMarker() override;

    ChartSeries *series() const;

    // Each setter asks the series to rebuild, also for the value it has.
    Type type() const;
    void setType(Type type);
    int size() const;
    void setSize(int size);
    bool borderVisible() const;
    void setBorderVisible(bool visible);
    // Asks for a rebuild only when the value changes. paint() draws
    // whatever this says.
    bool isVisible() const;
    void setVisible(bool visible);

    // Gradient style and direction of the fill.
    ChartFillDrawHelper *fillHelper() const;

    // One marker of size width centred on point; color and color2 are the
    // fill's two colours. Types outside the seven draw nothing.
    void paint(QPainter *p, const QPointF &point, int width, const QColor &color, const QColor &color2,
               const QColor &colorBorder);
    void paint(QPainter *p, const QPointF &point, const QColor &color, const QColor &color2,
               const QColor &colorBorder);

    // The outline of a polygon marker (every type but Circle); empty for
    // Circle and unknown types.
    static QList<QPointF> polygon(Type type, const QPointF &point, int width);

private:
    void requestUpdate();

    ZVL_DECLARE_PRIVATE(ChartMarker)
    Q_DISABLE_COPY(ChartMarker)
};

#endif
