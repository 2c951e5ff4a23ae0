// SPDX-License-Identifier: MIT
#ifndef CHARTTEXTPAINTER_H
#define CHARTTEXTPAINTER_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

// One text in one font, measured once, placed by the layout code and drawn
// through the chart painter. Layout asks for the bounds first, then moves
// the painter and draws.
class ZARVEL_CHART_EXPORT ChartTextPainterBase
{
public:
    ChartTextPainterBase(const QString &text, const QFont &font, bool antialiasing);
    virtual ~ChartTextPainterBase();

    virtual QRectF calculateBounds() = 0;

    // The text's bounding width + 2 and its height.
    QSizeF size() const { return m_size; }
    // The bounds as integers, computed on the first call and kept from then
    // on, also when the painter is moved later.
    QRect roundedBounds();

protected:
    QString m_text;
    QFont m_font;
    bool m_antialiasing;
    QSizeF m_size = QSizeF(-1, -1);
    qint32 m_height = 0;
    qint32 m_width = 0;
    QRect m_roundedBoundsCache;
    QRectF m_bounds;

private:
    Q_DISABLE_COPY(ChartTextPainterBase)
};

// A horizontal text with its top-left corner at a point.
class ZARVEL_CHART_EXPORT ChartTextPainter : public ChartTextPainterBase
{
public:
    ChartTextPainter(const QString &text, const QFont &font, bool antialiasing);

    QRectF calculateBounds() override;
    void setLocation(const QPointF &location);
    QPointF location() const { return m_location; }
    void drawBoundedText(QPainter *painter, const QColor &color);

private:
    QPointF m_location;
};

// A text turned by an angle (degrees, clockwise on screen) about a pivot on
// its unturned rectangle, so that it stays attached to a base point.
class ZARVEL_CHART_EXPORT ChartRotatedTextPainterBase : public ChartTextPainterBase
{
public:
    // Of a fixed type: a value outside the named ones is legal and ignored.
    enum TextRotation : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        Center = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    // An angle that is not finite counts as 0.
    ChartRotatedTextPainterBase(const QString &text, const QFont &font, bool antialiasing, const QPoint &basePoint);

    QRectF calculateBounds() override;
    // The top-left corner of the unturned text.
    virtual QPoint calculateLeftTopPoint() = 0;
    virtual TextRotation calculateRotation() = 0;

    void setBasePoint(const QPoint &basePoint);
    QPoint basePoint() const { return m_basePoint; }
    float angle() const { return m_angle; }
    // The unturned rectangle.
    QRect getInitialTextRect();
    // The corners of rect (top-left, top-right, bottom-right, bottom-left)
    // turned by angle about the pivot of rect named by pivot.
    static void calculatePoints(TextRotation pivot, const QRect &rect, float angle, float points[4][2]);
    void drawBoundedText(QPainter *painter, const QColor &color);

protected:
    void setAngle(float angle);

    QPoint m_basePoint;
    float m_angle = 0;
};

// A text beside a line: chart titles, axis labels and titles, the texts of
// constant lines.
class ZARVEL_CHART_EXPORT ChartRotatedTextPainterNearLine : public ChartRotatedTextPainterBase
{
public:
    // The side of the base point on which the text lies.
    // Of a fixed type: a value outside the named ones is legal and ignored.
    enum NearTextPosition : int
    {
        Left = 0,
        Right = 1,
        Top = 2,
        Bottom = 3,
    };

    ChartRotatedTextPainterNearLine(const QString &text, const QFont &font, bool antialiasing,
                                    const QPoint &basePoint, NearTextPosition position, float angle);

    QPoint calculateLeftTopPoint() override;
    TextRotation calculateRotation() override;

private:
    NearTextPosition m_position;
};

// A text running along a radius of a circle, centred on the base point.
class ZARVEL_CHART_EXPORT ChartRotatedTextPainterOnCircleRadial : public ChartRotatedTextPainterBase
{
public:
    ChartRotatedTextPainterOnCircleRadial(const QString &text, const QFont &font, bool antialiasing,
                                          const QPoint &basePoint, float angle);

    QPoint calculateLeftTopPoint() override;
    TextRotation calculateRotation() override;
};

#endif
