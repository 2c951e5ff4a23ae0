// SPDX-License-Identifier: MIT
#include "charttextpainter.h"
#include "chartmath.h"
#include "chartpainter.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

namespace {
// Integers from measured or turned sizes: a value beyond int is held to it.
int toInt(double v)
{
    // Tested before clamping because std::clamp would let NaN through. Infinity becomes 0 too, not
    // the int limit.
    if (!qIsFinite(v))
        return 0;
    // Clamped first because converting a double outside the int range is undefined. The conversion
    // cuts towards zero, so 2.7 gives 2 and -2.7 gives -2.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The pivot of a rectangle (right and bottom inclusive).
QPoint pivotPoint(ChartRotatedTextPainterBase::TextRotation pivot, const QRect &rect)
{
    // The + 1 turns the inclusive edges back into a full width. A 10 by 4 rectangle at (0, 0) has
    // right 9 and bottom 3; its centre is (5, 2), while its right pivots lie at x = 9.
    const int cx = rect.left() + (rect.right() + 1 - rect.left()) / 2;
    const int cy = rect.top() + (rect.bottom() + 1 - rect.top()) / 2;
    switch (pivot) {
    case ChartRotatedTextPainterBase::TopLeft:
        return QPoint(rect.left(), rect.top());
    case ChartRotatedTextPainterBase::TopCenter:
        return QPoint(cx, rect.top());
    case ChartRotatedTextPainterBase::TopRight:
        return QPoint(rect.right(), rect.top());
    case ChartRotatedTextPainterBase::MiddleLeft:
        return QPoint(rect.left(), cy);
    case ChartRotatedTextPainterBase::MiddleRight:
        return QPoint(rect.right(), cy);
    case ChartRotatedTextPainterBase::BottomLeft:
        return QPoint(rect.left(), rect.bottom());
    case ChartRotatedTextPainterBase::BottomCenter:
        return QPoint(cx, rect.bottom());
    case ChartRotatedTextPainterBase::BottomRight:
        return QPoint(rect.right(), rect.bottom());
    case ChartRotatedTextPainterBase::Center:
    // An unknown pivot counts as the centre, as it does in calculatePoints, so that the drawn text
    // and its computed bounds agree.
    default:
        return QPoint(cx, cy);
    }
}
} // namespace

ChartTextPainterBase::ChartTextPainterBase(const QString &text, const QFont &font, bool antialiasing)
    : m_text(text)
    , m_font(font)
    , m_antialiasing(antialiasing)
{
    const QRectF bounding = QFontMetricsF(font).boundingRect(text);
    m_size = QSizeF(bounding.width() + 2, bounding.height());
    // Rounded up so that the integer rectangle of a turned text is not smaller than the measured
    // text. ChartTextPainter works with the fractional m_size instead.
    m_height = toInt(std::ceil(m_size.height()));
    m_width = toInt(std::ceil(m_size.width()));
}

ChartTextPainterBase::~ChartTextPainterBase() = default;

QRect ChartTextPainterBase::roundedBounds()
{
    // A default QRect is null and so marks the cache as unfilled.
    if (m_roundedBoundsCache.isNull()) {
        m_bounds = calculateBounds();
        // Both corners belong to the rectangle: x = 10.2 with width 20.5 gives left 10 and right
        // 30, hence a width of 21.
        m_roundedBoundsCache = QRect(QPoint(toInt(m_bounds.x()), toInt(m_bounds.y())),
                                     QPoint(toInt(m_bounds.x() + m_bounds.width()),
                                            toInt(m_bounds.y() + m_bounds.height())));
    }
    return m_roundedBoundsCache;
}

ChartTextPainter::ChartTextPainter(const QString &text, const QFont &font, bool antialiasing)
    : ChartTextPainterBase(text, font, antialiasing)
{
}

QRectF ChartTextPainter::calculateBounds()
{
    // Built from the current location on every call, so it follows setLocation even after
    // roundedBounds has fixed its own result.
    return QRectF(m_location, m_size);
}

void ChartTextPainter::setLocation(const QPointF &location)
{
    m_location = location;
}

void ChartTextPainter::drawBoundedText(QPainter *painter, const QColor &color)
{
    if (!painter || !painter->isActive())
        return;
    ChartPainter *cp = ChartPainter::painter();
    painter->save();
    cp->setTextAntialiasing(painter, m_antialiasing);
    cp->drawBoundedText(painter, m_text, m_font, color, QRectF(m_location, m_size));
    // Undone before restore, while the painter is still in the state in which the setting was
    // made.
    cp->unsetTextAntialiasing(painter);
    painter->restore();
}

ChartRotatedTextPainterBase::ChartRotatedTextPainterBase(const QString &text, const QFont &font, bool antialiasing,
                                                         const QPoint &basePoint)
    : ChartTextPainterBase(text, font, antialiasing)
    , m_basePoint(basePoint)
{
}

void ChartRotatedTextPainterBase::setAngle(float angle)
{
    // A turn by NaN or infinity has no corners; such a text stays level.
    m_angle = qIsFinite(angle) ? angle : 0.0f;
}

void ChartRotatedTextPainterBase::setBasePoint(const QPoint &basePoint)
{
    m_basePoint = basePoint;
}

QRect ChartRotatedTextPainterBase::getInitialTextRect()
{
    // The corner comes from the subclass and may depend on the angle and the base point, so the
    // rectangle is worked out anew on each call.
    return QRect(calculateLeftTopPoint(), QSize(m_width, m_height));
}

void ChartRotatedTextPainterBase::calculatePoints(TextRotation pivot, const QRect &rect, float angle,
                                                  float points[4][2])
{
    const float left = float(rect.left());
    const float top = float(rect.top());
    const float right = float(rect.right());
    const float bottom = float(rect.bottom());
    // Half of the full width and height, the + 1 making up for the inclusive edges.
    const float hw = (right + 1 - left) / 2;
    const float hh = (bottom + 1 - top) / 2;
    const float radians = angle * float(ChartMath::ZVL_PI) / 180.0f;
    const float s = std::sin(radians);
    // s and k give the corner shifts: turning about the centre moves the top-left corner by (k *
    // hw + hh * s, k * hh - hw * s). For a 10 by 4 rectangle at (0, 0) and 90 degrees, hw is 5, hh
    // is 2 and both factors are 1, so that corner goes to (7, -3).
    const float k = 1 - std::cos(radians);

    // Turned about the centre.
    points[0][0] = left + k * hw + hh * s;
    points[0][1] = top + k * hh - hw * s;
    points[1][0] = right - k * hw + hh * s;
    points[1][1] = top + k * hh + hw * s;
    points[2][0] = right - k * hw - hh * s;
    points[2][1] = bottom - k * hh + hw * s;
    points[3][0] = left + k * hw - hh * s;
    points[3][1] = bottom - k * hh - hw * s;

    // Then moved so that the pivot stays where it was.
    float dx = 0;
    float dy = 0;
    // Each case is the negated shift that the turn gave its pivot. In the example above TopLeft
    // yields dx = -7 and dy = 3, which brings the corner back to (0, 0). Center needs no move,
    // being the point turned about.
    switch (pivot) {
    case TopLeft:
        dx = -k * hw - hh * s;
        dy = -k * hh + hw * s;
        break;
    case TopCenter:
        dx = -hh * s;
        dy = -k * hh;
        break;
    case TopRight:
        dx = k * hw - hh * s;
        dy = -k * hh - hw * s;
        break;
    case MiddleLeft:
        dx = -k * hw;
        dy = hw * s;
        break;
    case MiddleRight:
        dx = k * hw;
        dy = -hw * s;
        break;
    case BottomLeft:
        dx = hh * s - k * hw;
        dy = k * hh + hw * s;
        break;
    case BottomCenter:
        dx = hh * s;
        dy = k * hh;
        break;
    case BottomRight:
        dx = k * hw + hh * s;
        dy = k * hh - hw * s;
        break;
    case Center:
    default:
        break;
    }
    for (int i = 0; i < 4; ++i) {
        points[i][0] += dx;
        points[i][1] += dy;
    }
}

QRectF ChartRotatedTextPainterBase::calculateBounds()
{
    float points[4][2];
    // Pivot and rectangle both derive from m_angle and have to match, as they do in
    // drawBoundedText; otherwise the bounds would not cover the drawn text.
    calculatePoints(calculateRotation(), getInitialTextRect(), m_angle, points);
    float minX = points[0][0], maxX = points[0][0], minY = points[0][1], maxY = points[0][1];
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, points[i][0]);
        maxX = std::max(maxX, points[i][0]);
        minY = std::min(minY, points[i][1]);
        maxY = std::max(maxY, points[i][1]);
    }
    // The corners are inclusive, so a level text 10 wide comes out 9 wide here; roundedBounds,
    // inclusive as well, makes it 10 again.
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

void ChartRotatedTextPainterBase::drawBoundedText(QPainter *painter, const QColor &color)
{
    if (!painter || !painter->isActive())
        return;
    const QRect rect = getInitialTextRect();
    const QPoint pivot = pivotPoint(calculateRotation(), rect);
    ChartPainter *cp = ChartPainter::painter();
    painter->save();
    // The order matters: the origin moves to the pivot first, so that the rotation then turns
    // about it.
    cp->pushTransform(painter, pivot.x(), pivot.y());
    cp->pushRotateTransform(painter, m_angle);
    cp->setTextAntialiasing(painter, m_antialiasing);
    // The rectangle is given relative to the pivot, now the origin. A 10 by 4 text turned about
    // its centre is drawn at (-5, -2), with the + 1 restoring its full size.
    cp->drawBoundedText(painter, m_text, m_font, color,
                        QRectF(rect.left() - pivot.x(), rect.top() - pivot.y(), rect.right() - rect.left() + 1,
                               rect.bottom() - rect.top() + 1));
    // Undone in the reverse order of the calls above: antialiasing, rotation, translation.
    cp->unsetTextAntialiasing(painter);
    cp->popRotateTransform(painter);
    cp->popTransform(painter);
    painter->restore();
}

ChartRotatedTextPainterNearLine::ChartRotatedTextPainterNearLine(const QString &text, const QFont &font,
                                                                 bool antialiasing, const QPoint &basePoint,
                                                                 NearTextPosition position, float angle)
    : ChartRotatedTextPainterBase(text, font, antialiasing, basePoint)
    , m_position(position)
{
    // The angle is not folded into a range here, while the tests in the two methods below are laid
    // out for 0 to 360 degrees.
    setAngle(angle);
}

QPoint ChartRotatedTextPainterNearLine::calculateLeftTopPoint()
{
    // Places the unturned rectangle so that, once turned about the pivot from calculateRotation,
    // the text lies on the wanted side of the base point. Both methods split the angles in the
    // same way; a change to one needs the same change in the other.
    const int bx = m_basePoint.x();
    const int by = m_basePoint.y();
    const int W = m_width;
    const int H = m_height;
    const int h = H / 2;
    const float a = m_angle;
    const double theta = double(a) * ChartMath::ZVL_PI / 180.0;
    const double pi = ChartMath::ZVL_PI;
    switch (m_position) {
    case Left:
        // Upright text turns about its centre, so half its height becomes half its breadth. With W
        // = 40 and H = 10 the left edge is bx - 25 and the centre bx - 5, and the turned text
        // reaches from bx - 10 to bx.
        if (a == 90 || a == 270)
            return QPoint(bx - W / 2 - h, by - h);
        // The pivot is the middle of the right edge, whose corners swing out sideways by h *
        // sin(theta). Moving the text away by that much keeps them off the base point: W = 40, h =
        // 5 and 30 degrees give toInt(42.5) = 42.
        if (a < 90 || a > 270)
            return QPoint(bx - toInt(W + std::abs(h * std::sin(theta))), by - h);
        // Past the vertical the text runs leftwards from its left edge, so W drops out. cos(theta
        // - pi / 2) is sin(theta), the same clearance as above.
        return QPoint(bx - toInt(std::abs(h * std::cos(theta - pi / 2))), by - h);
    case Right:
        if (a == 90 || a == 270)
            return QPoint(bx - W / 2 + h, by - h);
        if (a < 90 || a > 270)
            return QPoint(bx + toInt(std::abs(h * std::sin(theta))), by - h);
        return QPoint(bx - W + toInt(std::abs(h * std::cos(theta - pi / 2))), by - h);
    case Top:
        if (a == 0 || a == 180)
            return QPoint(bx - W / 2, by - H);
        // The text comes down to the base point and ends there. With H = 10 and 60 degrees the top
        // is by - toInt(7.5) = by - 7, which puts the pivot at by - 2.
        if (a < 180)
            return QPoint(bx - W, by - toInt(std::abs(h * std::cos(theta)) + h));
        return QPoint(bx, by - toInt(std::abs(h * std::cos(theta - pi)) + h));
    case Bottom:
        if (a == 0 || a == 180)
            return QPoint(bx - W / 2, by);
        // Near 0 degrees the top of the rectangle lies at the base point; at 90 it has risen by h,
        // so that the pivot on the left edge falls exactly on it.
        if (a < 180)
            return QPoint(bx, by - toInt(h * std::sin(theta)));
        return QPoint(bx - W, by - toInt(h * std::sin(theta - pi)));
    }
    // Reached for a position outside the named ones: the base point is then ignored, and
    // calculateRotation answers Center.
    return QPoint(0, 0);
}

ChartRotatedTextPainterBase::TextRotation ChartRotatedTextPainterNearLine::calculateRotation()
{
    // The pivot is the end of the text nearest the base point. For Left that is the right end
    // while the text reads rightwards and the left end once it is turned past the vertical; Right
    // is the mirror image.
    const float a = m_angle;
    switch (m_position) {
    case Left:
        if (a == 90 || a == 270)
            return Center;
        return a < 90 || a > 270 ? MiddleRight : MiddleLeft;
    case Right:
        if (a == 90 || a == 270)
            return Center;
        return a < 90 || a > 270 ? MiddleLeft : MiddleRight;
    case Top:
        if (a == 0 || a == 180)
            return Center;
        // Below 180 degrees the text runs downwards on screen, so above the base point its right
        // end is the near one, and below it the left end.
        return a < 180 ? MiddleRight : MiddleLeft;
    case Bottom:
        if (a == 0 || a == 180)
            return Center;
        return a < 180 ? MiddleLeft : MiddleRight;
    }
    return Center;
}

ChartRotatedTextPainterOnCircleRadial::ChartRotatedTextPainterOnCircleRadial(const QString &text, const QFont &font,
                                                                             bool antialiasing,
                                                                             const QPoint &basePoint, float angle)
    : ChartRotatedTextPainterBase(text, font, antialiasing, basePoint)
{
    const double a = ChartMath::normalizeDegree(angle);
    // For a from 0 to 360 the text follows the radius without standing on its head: 0 gives -90,
    // 90 gives level text, and 200 gives 290, the same as -70, instead of 110.
    setAngle(float(a <= 180 ? a - 90 : a + 90));
}

QPoint ChartRotatedTextPainterOnCircleRadial::calculateLeftTopPoint()
{
    // pivotPoint adds the same integer halves back, so the centre falls exactly on the base point
    // for odd sizes too: a width of 9 subtracts 4 here and adds 4 there.
    return QPoint(m_basePoint.x() - m_width / 2, m_basePoint.y() - m_height / 2);
}

ChartRotatedTextPainterBase::TextRotation ChartRotatedTextPainterOnCircleRadial::calculateRotation()
{
    return Center;
}
