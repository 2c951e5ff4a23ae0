// SPDX-License-Identifier: MIT
#include "chartdrawhelpers.h"
#include "chartmath.h"
#include "chartpainter.h"
#include "chartpainterpath_p.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qpainter.h>
#include <QtXml/qdom.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Turns line, fill, pie and spline settings into drawing. The line and fill helpers keep their
// settings in private objects and pass the work to ChartPainter, the fill helper translating its
// gradient direction through one table into a mode and a colour order. The pie helper serves two
// uses: built from a series it measures the slice and calls the painter's pie functions, while its
// bounded and gradient subclasses stroke or fill a path directly on the QPainter. The spline
// helper filters its points once on construction and then fills or strokes curves through them.
const QString lpszGradientDirection[12] = {
    QStringLiteral("TopToBottom"),          QStringLiteral("BottomToTop"),
    QStringLiteral("LeftToRight"),          QStringLiteral("RightToLeft"),
    QStringLiteral("TopLeftToBottomRight"), QStringLiteral("BottomRightToTopLeft"),
    QStringLiteral("TopRightToBottomLeft"), QStringLiteral("BottomLeftToTopRight"),
    QStringLiteral("ToCenterHorizontal"),   QStringLiteral("FromCenterHorizontal"),
    QStringLiteral("ToCenterVertical"),     QStringLiteral("FromCenterVertical"),
};

namespace {
// How each gradient direction draws: the painter's mode, whether the two
// colours are exchanged, and the direction it becomes in a view whose axes
// are swapped.
struct DirectionInfo
{
    ChartPainter::ChartLinearGradientMode mode;
    // Lets one painter mode serve two opposite directions: BottomToTop is the vertical mode with
    // its colours exchanged.
    bool exchanged;
    ChartFillDrawHelper::GradientDirection rotated;
};

// Indexed by the direction's integer value, so the rows must keep the order of the enumeration and
// of lpszGradientDirection. The rotated column goes round in quarter turns, TopToBottom,
// RightToLeft, BottomToTop, LeftToRight and back; diagonals map to themselves and the centre
// directions trade axes. Among the backward diagonals it is TopRightToBottomLeft, the first of the
// pair, that exchanges the colours.
const DirectionInfo Directions[12] = {
    {ChartPainter::LinearGradientModeVertical, false, ChartFillDrawHelper::RightToLeft},
    {ChartPainter::LinearGradientModeVertical, true, ChartFillDrawHelper::LeftToRight},
    {ChartPainter::LinearGradientModeHorizontal, false, ChartFillDrawHelper::TopToBottom},
    {ChartPainter::LinearGradientModeHorizontal, true, ChartFillDrawHelper::BottomToTop},
    {ChartPainter::LinearGradientModeForwardDiagonal, false, ChartFillDrawHelper::TopLeftToBottomRight},
    {ChartPainter::LinearGradientModeForwardDiagonal, true, ChartFillDrawHelper::BottomRightToTopLeft},
    {ChartPainter::LinearGradientModeBackwardDiagonal, true, ChartFillDrawHelper::TopRightToBottomLeft},
    {ChartPainter::LinearGradientModeBackwardDiagonal, false, ChartFillDrawHelper::BottomLeftToTopRight},
    {ChartPainter::LinearGradientModeCenterHorizontal, false, ChartFillDrawHelper::ToCenterVertical},
    {ChartPainter::LinearGradientModeCenterHorizontal, true, ChartFillDrawHelper::FromCenterVertical},
    {ChartPainter::LinearGradientModeCenterVertical, false, ChartFillDrawHelper::ToCenterHorizontal},
    {ChartPainter::LinearGradientModeCenterVertical, true, ChartFillDrawHelper::FromCenterHorizontal},
};

const DirectionInfo &directionInfo(ChartFillDrawHelper::GradientDirection direction)
{
    const int index = int(direction);
    // An enum can carry any cast integer, so a value outside the table falls back to LeftToRight
    // instead of reading past the end.
    return Directions[index >= 0 && index < 12 ? index : int(ChartFillDrawHelper::LeftToRight)];
}

// The two colours in the order the direction lays them.
std::pair<QColor, QColor> ordered(ChartFillDrawHelper::GradientDirection direction, const QColor &color1,
                                  const QColor &color2)
{
    // BottomToTop with red and blue returns blue, red, which the vertical mode then lays from the
    // top.
    if (directionInfo(direction).exchanged)
        return {color2, color1};
    return {color1, color2};
}

bool painterUsable(const QPainter *p)
{
    // The null test has to come first, as isActive() is called through the pointer.
    return p && p->isActive();
}

bool finitePoint(const QPointF &p)
{
    return qIsFinite(p.x()) && qIsFinite(p.y());
}
} // namespace

// ---------------------------------------------------------------------------

class ChartLineDrawHelperPrivate
{
public:
    int thickness = 1;
    Qt::PenStyle dashStyle = Qt::SolidLine;
};

ChartLineDrawHelper::ChartLineDrawHelper(QObject *parent)
    : QObject(parent)
    , zvl_d_ChartLineDrawHelper(new ChartLineDrawHelperPrivate)
{
}

ChartLineDrawHelper::~ChartLineDrawHelper() = default;

int ChartLineDrawHelper::thickness() const
{
    Q_D(const ChartLineDrawHelper);
    return d->thickness;
}

void ChartLineDrawHelper::setThickness(int thickness)
{
    Q_D(ChartLineDrawHelper);
    // Stored without a range check; zero and negative values reach ChartPainter as they are.
    d->thickness = thickness;
}

Qt::PenStyle ChartLineDrawHelper::dashStyle() const
{
    Q_D(const ChartLineDrawHelper);
    return d->dashStyle;
}

void ChartLineDrawHelper::setDashStyle(Qt::PenStyle style)
{
    Q_D(ChartLineDrawHelper);
    d->dashStyle = style;
}

void ChartLineDrawHelper::draw(QPainter *p, const QPointF &from, const QPointF &to, const QColor &color) const
{
    Q_D(const ChartLineDrawHelper);
    // NoPen means no line at all, so it is sorted out before the choice between the solid and the
    // dashed painter function, which knows no such case.
    if (d->dashStyle == Qt::NoPen)
        return;
    if (d->dashStyle == Qt::SolidLine)
        ChartPainter::painter()->drawFillLine(p, from, to, color, d->thickness);
    else
        ChartPainter::painter()->drawDashedLine(p, from, to, color, d->thickness, d->dashStyle);
}

void ChartLineDrawHelper::drawSpline(QPainter *p, const QList<QPointF> &points, const QColor &color) const
{
    Q_D(const ChartLineDrawHelper);
    if (d->dashStyle == Qt::NoPen)
        return;
    if (d->dashStyle == Qt::SolidLine)
        ChartPainter::painter()->drawFillSpline(p, points, color, d->thickness);
    else
        ChartPainter::painter()->drawDashedSpline(p, points, color, d->thickness, d->dashStyle);
}

void ChartLineDrawHelper::draw(QPainter *p, const QList<QPointF> &points, const QColor &color) const
{
    Q_D(const ChartLineDrawHelper);
    // Only NoPen makes a difference for a polyline: the painter receives the colour and the
    // thickness, not the dash style.
    if (d->dashStyle == Qt::NoPen)
        return;
    ChartPainter::painter()->drawFillPolyline(p, points, color, d->thickness);
}

void ChartLineDrawHelper::setDrawShadowMode(bool on, const QPointF &offset)
{
    // The shadow state goes to the object that ChartPainter::painter() returns and is not kept
    // here, so this helper cannot report or restore it.
    ChartPainter::painter()->setDrawShadowMode(on, offset);
}

void ChartLineDrawHelper::setDrawShadowMode(bool on, const QColor &color, int alpha, int angle, int distance)
{
    ChartPainter::painter()->setDrawShadowMode(on, color, alpha, angle, distance);
}

// ---------------------------------------------------------------------------

class ChartFillDrawHelperPrivate
{
public:
    // Filled by extractXML in document order. The drawing functions here use at most the first two
    // entries, and only in the overload of drawGradientRect that takes no colours.
    QList<ChartFillDrawHelper::ColorInfo> colors;
    // With this default the gradient rectangle, circle and polygon functions draw nothing until a
    // style is set.
    Qt::BrushStyle fillStyle = Qt::NoBrush;
    ChartFillDrawHelper::GradientDirection direction = ChartFillDrawHelper::LeftToRight;
};

ChartFillDrawHelper::ChartFillDrawHelper(QObject *parent)
    : QObject(parent)
    , zvl_d_ChartFillDrawHelper(new ChartFillDrawHelperPrivate)
{
}

ChartFillDrawHelper::~ChartFillDrawHelper() = default;

Qt::BrushStyle ChartFillDrawHelper::fillStyle() const
{
    Q_D(const ChartFillDrawHelper);
    return d->fillStyle;
}

void ChartFillDrawHelper::setFillStyle(Qt::BrushStyle style)
{
    Q_D(ChartFillDrawHelper);
    d->fillStyle = style;
}

ChartFillDrawHelper::GradientDirection ChartFillDrawHelper::getGradientDirection() const
{
    Q_D(const ChartFillDrawHelper);
    return d->direction;
}

void ChartFillDrawHelper::setGradientDirection(GradientDirection direction)
{
    Q_D(ChartFillDrawHelper);
    // A value outside the twelve would index past the direction table.
    if (int(direction) >= 0 && int(direction) < 12)
        d->direction = direction;
}

const QList<ChartFillDrawHelper::ColorInfo> &ChartFillDrawHelper::colors() const
{
    Q_D(const ChartFillDrawHelper);
    return d->colors;
}

// Returns to the state after construction. extractXML appends colours and leaves settings alone
// when their attributes are absent, so reading another element afresh needs this call first.
void ChartFillDrawHelper::resetAllElements()
{
    Q_D(ChartFillDrawHelper);
    d->colors.clear();
    d->fillStyle = Qt::NoBrush;
    d->direction = LeftToRight;
}

QBrush ChartFillDrawHelper::brushGradient(const QRectF &rect, const QColor &color1, const QColor &color2) const
{
    Q_D(const ChartFillDrawHelper);
    // A solid style gets an empty brush too, so a caller has to handle solid fills itself.
    if (d->fillStyle != Qt::LinearGradientPattern)
        return QBrush();
    const auto [first, second] = ordered(d->direction, color1, color2);
    // The centre directions lay the painter's centre gradient as well.
    return QBrush(zvl_chartRectGradient(rect, first, second, directionInfo(d->direction).mode));
}

// Gives a helper for a view with swapped axes. The result is either this object or a new one
// without a parent, so the caller must delete it, but only when it differs from this.
ChartFillDrawHelper *ChartFillDrawHelper::createRotatedHelper()
{
    Q_D(ChartFillDrawHelper);
    if (d->fillStyle != Qt::LinearGradientPattern)
        return this;
    auto *rotated = new ChartFillDrawHelper(nullptr);
    // Only the style and the direction are carried over. The colour list stays empty, so the copy
    // has to be used with the functions that are given their colours.
    rotated->setFillStyle(Qt::LinearGradientPattern);
    rotated->setGradientDirection(directionInfo(d->direction).rotated);
    return rotated;
}

void ChartFillDrawHelper::drawGradientRect(QPainter *p, const QRectF &rect, const QColor &color1,
                                           const QColor &color2, int radiusX, int radiusY) const
{
    Q_D(const ChartFillDrawHelper);
    ChartPainter *painter = ChartPainter::painter();
    // A solid fill uses color1 alone and ignores the direction; styles other than solid and linear
    // gradient draw nothing.
    if (d->fillStyle == Qt::SolidPattern) {
        painter->drawFillRect(p, rect, color1, radiusX, radiusY);
    } else if (d->fillStyle == Qt::LinearGradientPattern) {
        const auto [first, second] = ordered(d->direction, color1, color2);
        painter->drawGradientRectangle(p, rect, first, second, directionInfo(d->direction).mode, radiusX, radiusY);
    }
}

void ChartFillDrawHelper::drawGradientRect(QPainter *p, const QRectF &rect, int radiusX, int radiusY) const
{
    Q_D(const ChartFillDrawHelper);
    if (d->colors.isEmpty())
        return;
    const QColor first = d->colors.at(0).color;
    // A single stored colour serves as both ends, so a gradient style still works and shows one
    // even colour.
    const QColor second = d->colors.size() > 1 ? d->colors.at(1).color : first;
    drawGradientRect(p, rect, first, second, radiusX, radiusY);
}

void ChartFillDrawHelper::drawGradientCircle(QPainter *p, const QPointF &center, double radius,
                                             const QColor &color1, const QColor &color2) const
{
    Q_D(const ChartFillDrawHelper);
    ChartPainter *painter = ChartPainter::painter();
    // Looked up whatever the style is, but used by the gradient branch only; with equal colours at
    // both ends the solid branch can name any linear mode.
    const ChartPainter::ChartLinearGradientMode mode = directionInfo(d->direction).mode;
    if (d->fillStyle == Qt::LinearGradientPattern) {
        const auto [first, second] = ordered(d->direction, color1, color2);
        painter->drawGradientCircle(p, center, radius, first, second, mode);
    } else if (d->fillStyle == Qt::SolidPattern) {
        // A solid circle is filled as rectangles and polygons are; a
        // gradient of one colour keeps the circle's shadow handling.
        painter->drawGradientCircle(p, center, radius, color1, color1, ChartPainter::LinearGradientModeHorizontal);
    }
}

void ChartFillDrawHelper::drawGradientPolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1,
                                              const QColor &color2) const
{
    Q_D(const ChartFillDrawHelper);
    ChartPainter *painter = ChartPainter::painter();
    if (d->fillStyle == Qt::SolidPattern) {
        painter->drawFillPolygon(p, points, color1);
    } else if (d->fillStyle == Qt::LinearGradientPattern) {
        const auto [first, second] = ordered(d->direction, color1, color2);
        painter->drawGradientPolygon(p, points, first, second, directionInfo(d->direction).mode);
    }
}

void ChartFillDrawHelper::drawFillSplinePolygon(QPainter *p, const QList<QPointF> &points, const QColor &color1,
                                                const QColor &color2, int mode) const
{
    Q_UNUSED(color2);
    // The painter is called whatever fillStyle holds, so a NoBrush style does not suppress this
    // fill as it does for the polygon above.
    ChartPainter::painter()->drawFillSplinePolygon(p, points, color1, mode);
}

void ChartFillDrawHelper::extractXML(const QDomElement &element)
{
    Q_D(ChartFillDrawHelper);
    if (element.isNull())
        return;
    // A missing attribute reads as an empty string, which matches none of the names, so the
    // present style is kept; an unknown name has the same effect.
    const QString style = element.attribute(QStringLiteral("style"));
    if (style == QLatin1String("NoBrush"))
        d->fillStyle = Qt::NoBrush;
    else if (style == QLatin1String("SolidPattern"))
        d->fillStyle = Qt::SolidPattern;
    else if (style == QLatin1String("LinearGradientPattern"))
        d->fillStyle = Qt::LinearGradientPattern;

    const QString direction = element.attribute(QStringLiteral("gradientDirection"));
    for (int i = 0; i < 12; ++i) {
        // The position in the name list becomes the enum value, so the two orders must agree. An
        // unknown name leaves the direction unchanged.
        if (direction == lpszGradientDirection[i]) {
            d->direction = GradientDirection(i);
            break;
        }
    }

    // Visits direct children called Color only; nested ones further down are not found.
    for (QDomElement child = element.firstChildElement(QStringLiteral("Color")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Color"))) {
        ColorInfo info;
        info.color = QColor::fromString(child.text());
        const QString alpha = child.attribute(QStringLiteral("alpha"));
        // Without the attribute the alpha that came with the colour text stays. With it, "300" is
        // held to 255.
        if (!alpha.isEmpty()) {
            // A text that is no integer gives 0; values beyond the channel
            // are held to it rather than warned about.
            info.color.setAlpha(std::clamp(alpha.toInt(), 0, 255));
        }
        bool ok = false;
        const double position = child.attribute(QStringLiteral("position")).toDouble(&ok);
        info.position = ok && qIsFinite(position) ? position : 0;
        d->colors.append(info);
    }
}

// ---------------------------------------------------------------------------

ChartPieDrawHelper::ChartPieDrawHelper(const QPointF &center, double radiusX, double radiusY, double startAngle,
                                       double sweepAngle, double depth, int holePercent)
    : m_center(center)
    , m_radiusX(radiusX)
    , m_radiusY(radiusY)
    , m_startAngle(startAngle)
    , m_sweepAngle(sweepAngle)
    , m_depth(depth)
    , m_holeRatio(holePercent / 100.0)
    , m_hole(holePercent > 0)
{
}

// ---------------------------------------------------------------------------
// The slice of a pie series: its geometry and its drawing through the
// painter's pie functions.

ChartPieDrawHelper::ChartPieDrawHelper(ChartPieSeries *series, double beginAngle, double endAngle,
                                       const ChartEllipse &ellipse, double depthPercent, int holePercent)
    : ChartPieDrawHelper(ellipse.center(), ellipse.rx(), ellipse.ry(), 0, 0, 0, holePercent)
{
    // The delegated constructor got 0 for both angles, so slicePath() has no sweep on an object
    // built here. The series functions read m_ellipse, m_begin and m_sweep instead, and those
    // angles are in radians.
    m_series = series;
    m_ellipse = ellipse;
    m_begin = beginAngle;
    m_sweep = endAngle - beginAngle;
    // The percentage refers to the horizontal diameter: 25 percent with a radius of 80 gives 25 ·
    // 80 / 50 = 40, a quarter of 160.
    m_depth = depthPercent * ellipse.rx() / 50;
    m_holePercent = holePercent;
    // Comes last because it reads the ellipse, both angles and the hole percentage set above.
    updateBoundingRect();
}

QPointF ChartPieDrawHelper::startPoint() const
{
    return m_ellipse.calcEllipsePoint(m_begin);
}

QPointF ChartPieDrawHelper::endPoint() const
{
    return m_ellipse.calcEllipsePoint(m_begin + m_sweep);
}

// Finds the angle at which half of the slice's area has been swept from m_begin. On a circle this
// is the middle angle; on a flattened ellipse the two can differ.
double ChartPieDrawHelper::halfAngle() const
{
    return m_ellipse.calcEllipseSectorFinishAngle(m_ellipse.calcEllipseSectorArea(m_begin, m_begin + m_sweep) / 2,
                                                  m_begin);
}

void ChartPieDrawHelper::updateBoundingRect()
{
    // The bounds start crossed over, so that the first point added sets all four of them.
    double left = std::numeric_limits<int>::max();
    double top = left;
    double right = -left;
    double bottom = -left;
    const auto add = [&](const QPointF &pt) {
        left = std::min(left, pt.x());
        right = std::max(right, pt.x());
        top = std::min(top, pt.y());
        bottom = std::max(bottom, pt.y());
    };
    const double from = ChartMath::normalizeRadian(m_begin);
    const double to = ChartMath::normalizeRadian(m_begin + m_sweep);
    // Adds the points of one rim that can bound the slice. It is a lambda because a ring needs the
    // same steps for its inner ellipse.
    const auto addRim = [&](const ChartEllipse &e) {
        add(e.calcEllipsePoint(m_begin));
        add(e.calcEllipsePoint(m_begin + m_sweep));
        // From -4π to 4π in quarter turns, which spans the whole range normalizeRadian can return.
        for (int k = -8; k <= 8; ++k) {
            const double q = k * ChartMath::ZVL_PI_2;
            // An ellipse reaches its extremes at quarter turns, so the two end points alone can
            // miss a bulge: between 0.5 and 2.5 lies π/2, about 1.57. A quarter turn within the
            // tolerance of an end is left out, as that end point has been added already.
            if (ChartMath::fuzzyCmp(q, from) > 0 && ChartMath::fuzzyCmp(q, to) < 0)
                add(e.calcEllipsePoint(q));
        }
    };
    addRim(m_ellipse);
    // A ring slice is bounded inwards by its inner rim, whereas a slice without a hole has the
    // centre as a corner.
    if (m_holePercent > 0)
        addRim(ChartEllipse(m_ellipse.center(), calcAxisPercent(m_ellipse.rx()), calcAxisPercent(m_ellipse.ry())));
    else
        add(m_ellipse.center());
    // left still exceeds right when no point supplied a usable x, for instance with NaN
    // coordinates, since std::min and std::max then keep the old bound. The result is an empty
    // rectangle.
    m_boundingRect = left <= right ? QRectF(left, top, right - left, bottom - top) : QRectF();
}

void ChartPieDrawHelper::drawPie(QPainter *p, const QColor &start, const QColor &final, const QPointF &offset) const
{
    // The stored radians become degrees with the opposite sign. The offset moves centre and
    // bounding rectangle together, so the two stay aligned, and the final colour is passed ahead
    // of the start colour.
    ChartPainter::painter()->drawGradientPie(p, m_ellipse.center() + offset, m_ellipse.rx(), m_ellipse.ry(),
                                             -ChartMath::radian2Degree(m_begin), -ChartMath::radian2Degree(m_sweep),
                                             m_depth, m_holePercent, m_boundingRect.translated(offset), final, start);
}

void ChartPieDrawHelper::drawBoundedPie(QPainter *p, const QColor &color, int thickness, const QPointF &offset) const
{
    // A QPen of width 0 is a one-pixel cosmetic pen, not an absent one, so no border has to be
    // decided here.
    if (thickness == 0)
        return;
    ChartPainter::painter()->drawBoundedPie(p, m_ellipse.center() + offset, m_ellipse.rx(), m_ellipse.ry(),
                                            -ChartMath::radian2Degree(m_begin), -ChartMath::radian2Degree(m_sweep),
                                            m_depth, m_holePercent, color, thickness);
}

// Passes the same angles and colour order as drawPie above but takes no offset, so the ring is
// drawn in place.
void ChartPieDrawHelper::drawTorus(QPainter *p, const QColor &start, const QColor &final) const
{
    ChartPainter::painter()->drawGradientTorus(p, m_ellipse.center(), m_ellipse.rx(), m_ellipse.ry(),
                                               -ChartMath::radian2Degree(m_begin), -ChartMath::radian2Degree(m_sweep),
                                               m_depth, m_holePercent, m_boundingRect, final, start);
}


void ChartPieDrawHelper::calculateStartFinishPoints(const QPointF &center, double radiusX, double radiusY,
                                                    double startAngle, double sweepAngle, QPointF &start,
                                                    QPointF &finish) const
{
    const ChartEllipse ellipse(center, radiusX, radiusY);
    // Takes degrees and negates them, as createPieGraphicsPath does for arcTo. Both signs must
    // change together, or the straight edges would no longer meet the arcs.
    start = ellipse.calcEllipsePoint(-ChartMath::degree2Radian(startAngle));
    finish = ellipse.calcEllipsePoint(-ChartMath::degree2Radian(startAngle + sweepAngle));
}

QPainterPath ChartPieDrawHelper::createPieGraphicsPath(const QPointF &center, double radiusX, double radiusY,
                                                       double holeRatio, double startAngle, double sweepAngle) const
{
    QPainterPath path;
    // A single non-finite value yields an empty path, which neither strokes nor fills anything.
    if (!finitePoint(center) || !qIsFinite(radiusX) || !qIsFinite(radiusY) || !qIsFinite(holeRatio)
        || !qIsFinite(startAngle) || !qIsFinite(sweepAngle))
        return path;
    // normalized() turns a negative radius into a rectangle with positive width and height.
    const QRectF outer = QRectF(center.x() - radiusX, center.y() - radiusY, 2 * radiusX, 2 * radiusY).normalized();
    // Only a sweep of -360 counts as full. That is what slicePath() passes for a stored sweep of
    // 360, because it negates the angle.
    const bool full = ChartMath::fuzzyCmp(sweepAngle, -360, ChartMath::ZVL_METRIC_ACCURACY) == 0;

    const double innerX = radiusX * holeRatio;
    const double innerY = radiusY * holeRatio;
    // A hole narrower than one unit on either half-axis is dropped and a plain pie is built: radii
    // 100 and 30 with ratio 0.03 give 3 and 0.9, so there is no hole.
    if (innerX >= 1 && innerY >= 1) {
        const QRectF inner =
            QRectF(center.x() - innerX, center.y() - innerY, 2 * innerX, 2 * innerY).normalized();
        if (!full) {
            QPointF outerStart, outerFinish, innerStart, innerFinish;
            calculateStartFinishPoints(center, radiusX, radiusY, startAngle, sweepAngle, outerStart, outerFinish);
            calculateStartFinishPoints(center, innerX, innerY, startAngle, sweepAngle, innerStart, innerFinish);
            // The outline goes from the inner to the outer rim at the start angle, along the outer
            // arc, and back along the inner one.
            path.moveTo(innerStart);
            path.lineTo(outerStart);
            path.arcTo(outer, -startAngle, -sweepAngle);
            // Starts at the finishing angle with the sweep reversed, so it ends at innerStart.
            // arcTo itself adds the straight edge from the outer arc to this one.
            path.arcTo(inner, -(startAngle + sweepAngle), sweepAngle);
            // The finishing edge gets a subpath of its own. It encloses no area, so the fill stays
            // the same, and it is this subpath that closeSubpath() below then closes.
            path.moveTo(outerFinish);
            path.lineTo(innerFinish);
        } else {
            // Without a current point arcTo would start with an edge from (0, 0).
            path.arcMoveTo(outer, -startAngle);
            path.arcTo(outer, -startAngle, -sweepAngle);
            // Runs back around the hole after the outer rim, joined to it by an edge at the start
            // angle. The path's default odd-even rule leaves the inside of this rim unfilled.
            path.arcTo(inner, -(startAngle + sweepAngle), sweepAngle);
        }
        path.closeSubpath();
        return path;
    }

    if (full) {
        // A whole pie is a bare ellipse; the slice route below would add edges between the centre
        // and the rim.
        path.addEllipse(outer);
        return path;
    }
    // Starting at the centre lets arcTo draw the first straight edge and closeSubpath() the
    // second.
    path.moveTo(outer.center());
    path.arcTo(outer, -startAngle, -sweepAngle);
    path.closeSubpath();
    return path;
}

QPainterPath ChartPieDrawHelper::slicePath() const
{
    // The signs are reversed here and again in front of arcTo, so the arc gets the stored values:
    // start 30 and sweep 90 go in as -30 and -90 and reach arcTo as 30 and 90, counter-clockwise
    // degrees in Qt's sense.
    return createPieGraphicsPath(m_center, m_radiusX, m_radiusY, m_holeRatio, -m_startAngle, -m_sweepAngle);
}

ChartBoundedPieDrawHelper::ChartBoundedPieDrawHelper(const QPointF &center, double radiusX, double radiusY,
                                                     double startAngle, double sweepAngle, double depth,
                                                     int holePercent, const QColor &border, int width)
    : ChartPieDrawHelper(center, radiusX, radiusY, startAngle, sweepAngle, depth, holePercent)
    , m_border(border)
    , m_width(width)
{
}

void ChartBoundedPieDrawHelper::drawPie(QPainter *p)
{
    if (!painterUsable(p))
        return;
    const QPainterPath path = slicePath();
    const QPen pen = p->pen();
    // The bevel join cuts the corner at the centre, where a mitre join could run out to a long
    // spike on a narrow slice. The caller's pen is put back afterwards.
    p->strokePath(path, QPen(QBrush(m_border), m_width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p->setPen(pen);
}

ChartGradientPieDrawHelper::ChartGradientPieDrawHelper(const QPointF &center, double radiusX, double radiusY,
                                                       double startAngle, double sweepAngle, double depth,
                                                       int holePercent, const QRectF &boundingRect,
                                                       const QColor &startColor, const QColor &finalColor)
    : ChartPieDrawHelper(center, radiusX, radiusY, startAngle, sweepAngle, depth, holePercent)
    , m_boundingRect(boundingRect)
    , m_startColor(startColor)
    , m_finalColor(finalColor)
{
}

QBrush ChartGradientPieDrawHelper::createBrush() const
{
    // A gradient of one colour is that colour, and QPainter fills it far
    // faster as a colour than as a gradient.
    if (m_startColor == m_finalColor)
        return QBrush(m_startColor);
    // The radius is the longer side of the bounding rectangle, not the pie's radius. For a whole
    // circle of radius 50 the side is 100, so the rim lies at position 0.5 and shows an even mix
    // of the two colours.
    QRadialGradient gradient(m_center, std::max(m_boundingRect.width(), m_boundingRect.height()), m_center);
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_finalColor);
    return QBrush(gradient);
}

void ChartGradientPieDrawHelper::drawPie(QPainter *p)
{
    if (!painterUsable(p))
        return;
    const QPainterPath path = slicePath();
    // Read before setBrush below replaces it, so the caller gets its own brush back.
    const QBrush brush = p->brush();
    const QBrush fill = createBrush();
    p->setBrush(fill);
    p->fillPath(path, fill);
    p->setBrush(brush);
}

// ---------------------------------------------------------------------------

ChartSplineDrawHelper::ChartSplineDrawHelper(const QList<QPointF> &points, ChartSpline::SplineType type,
                                             bool closed)
    : m_points(points)
    , m_type(type)
    , m_closed(closed)
{
    // Done once here, so the size checks and halving in the drawing functions count only finite
    // points.
    m_points.removeIf([](const QPointF &point) { return !finitePoint(point); });
}

void ChartSplineDrawHelper::fill(QPainter *p, const QPainterPath &path, const QColor &color) const
{
    const QBrush brush = p->brush();
    // fillPath paints with the brush it is given and draws no outline, so the painter's pen has no
    // influence.
    p->fillPath(path, QBrush(color, Qt::SolidPattern));
    p->setBrush(brush);
}

void ChartSplineDrawHelper::drawSpline(QPainter *p)
{
    if (!painterUsable(p))
        return;
    m_spline.setPoints(m_points, m_type, m_closed, 0, 0, 0);
    // Strokes with the painter's current pen, and drawPath also fills with its current brush, so a
    // caller that wants the line alone must have set NoBrush.
    p->drawPath(zvl_chartSplinePath(m_points, m_type, m_closed));
}

void ChartSplineDrawHelper::drawFillSidedSpline(QPainter *p, const QColor &color)
{
    if (!painterUsable(p))
        return;
    m_spline.setPoints(m_points, m_type, m_closed, 0, 0, 0);
    fill(p, zvl_chartSplinePath(m_points, m_type, m_closed), color);
}

void ChartSplineDrawHelper::drawFillOneSidedSpline(QPainter *p, const QColor &color)
{
    if (!painterUsable(p) || m_points.size() < 3)
        return;
    // The first and last points are corners of the area and not part of the curve. Of five points,
    // 1 to 3 carry the curve, while 0 and 4 are joined to it by straight edges.
    const QList<QPointF> inner = m_points.mid(1, m_points.size() - 2);
    m_spline.setPoints(inner, m_type, m_closed, 0, 0, 0);
    const QList<QPointF> bezier = m_spline.points();
    QPainterPath path(m_points.first());
    if (bezier.isEmpty()) {
        // Too few inner points for a curve: straight edges through them.
        for (const QPointF &point : inner)
            path.lineTo(point);
    } else {
        path.lineTo(bezier.first());
        zvl_chartAppendSpline(path, bezier);
    }
    // The edge from here back to the first point is not drawn explicitly; filling closes an open
    // subpath by itself.
    path.lineTo(m_points.last());
    fill(p, path, color);
}

void ChartSplineDrawHelper::drawFillDoubleSidedSpline(QPainter *p, const QColor &color)
{
    // At least six points are required, so that each half has three or more.
    if (!painterUsable(p) || m_points.size() <= 5)
        return;
    const qsizetype n = m_points.size();
    // An odd count gives the extra point to the second half: with n = 7, m is 3, and the halves
    // are points 0 to 2 and 3 to 6.
    const qsizetype m = n / 2;
    m_spline.setPoints(m_points.mid(0, m), m_type, m_closed, 0, 0, 0);
    // Copied out before m_spline is given the second half, since both curves pass through the same
    // spline object.
    const QList<QPointF> first = m_spline.points();
    m_spline.setPoints(m_points.mid(m), m_type, m_closed, 0, 0, 0);
    const QList<QPointF> second = m_spline.points();

    QPainterPath path(first.first() + QPointF(0.5, 0.5));
    zvl_chartAppendSpline(path, first);
    // The second curve starts on point m: an edge on to point m + 1 before
    // it would make the curve turn back over that edge.
    path.lineTo(m_points.at(m));
    zvl_chartAppendSpline(path, second);
    path.lineTo(m_points.at(n - 1));
    // The outline runs 0 to m - 1, m to n - 1 and back to 0, so the points have to be listed
    // around the area, the second side in the opposite direction to the first. Otherwise the
    // joining edges would cross.
    path.lineTo(m_points.at(0));
    fill(p, path, color);
}
