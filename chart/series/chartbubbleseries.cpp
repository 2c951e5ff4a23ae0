// SPDX-License-Identifier: MIT
#include "chartbubbleseries.h"
#include "chartbubbleseries_p.h"
#include "chart.h"
#include "chartaxis.h"
#include "chartaxisitem.h"
#include "chartview2d.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpolygon.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- series

ChartBubbleSeries2DPrivate::ChartBubbleSeries2DPrivate()
{
    // The flag is inherited, so bubbles get their own default in the constructor body, where a
    // base member can still be assigned.
    alternateColor = true;
}

// Runs from the constructor of the public class, not from that of the private one: Q_Q needs the
// public object, and that does not exist yet while the private object is being built.
void ChartBubbleSeries2DPrivate::init_1()
{
    Q_Q(ChartPointSeries);
    q->setObjectName(QStringLiteral("ChartBubbleSeries2D"));
    setLabel(new ChartBubbleSeriesLabel);
}

ChartSeriesItem *ChartBubbleSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartBubbleSeriesItem(data, viewItem);
}

// maxSize is a diameter in X units, so half of it is how far the heaviest bubble reaches past its
// centre: the default 3.5 asks for a margin of at least 1.75. A larger margin passed in is kept,
// and a values axis is left alone.
void ChartBubbleSeries2DPrivate::correctAxisSideMargins(ChartAxis *axis, double, double, double &margin)
{
    // The bubbles at the ends of the range keep their full width.
    if (axis && !axis->isValuesAxis())
        margin = std::max(margin, maxSize / 2);
}

int ChartBubbleSeries2DPrivate::seriesPointValueIndex() const
{
    return 1;
}

// The cast is unchecked and holds because the constructor below hands a ChartBubbleSeries2DPrivate
// to the base. A null series gives null.
ChartBubbleSeries2DPrivate *ChartBubbleSeries2DPrivate::get(const ChartBubbleSeries2D *series)
{
    return series ? static_cast<ChartBubbleSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartBubbleSeries2D::ChartBubbleSeries2D()
    : ChartPointSeries(*new ChartBubbleSeries2DPrivate, nullptr)
{
    ChartBubbleSeries2DPrivate::get(this)->init_1();
}

ChartBubbleSeries2D::~ChartBubbleSeries2D() = default;

int ChartBubbleSeries2D::transparency() const { return ChartBubbleSeries2DPrivate::get(this)->transparency; }
qreal ChartBubbleSeries2D::minSize() const { return ChartBubbleSeries2DPrivate::get(this)->minSize; }
qreal ChartBubbleSeries2D::maxSize() const { return ChartBubbleSeries2DPrivate::get(this)->maxSize; }

// The value is stored as given; alphaOf() brings it into 0 to 255 when the bubble colours are
// made.
void ChartBubbleSeries2D::setTransparency(int transparency)
{
    ChartBubbleSeries2DPrivate::get(this)->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

// A size below 0.000001 does more than shrink the lightest bubble: diameter() then switches to
// sizes in proportion to the weight, provided the heaviest weight is positive.
void ChartBubbleSeries2D::setMinSize(qreal size)
{
    ChartBubbleSeries2DPrivate::get(this)->minSize = size;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBubbleSeries2D::setMaxSize(qreal size)
{
    ChartBubbleSeries2DPrivate::get(this)->maxSize = size;
    internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------- label

ChartSeriesLabelItem *ChartBubbleSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem,
                                                                GraphicsItem *parent)
{
    Q_Q(ChartSeriesLabel);
    return new ChartBubbleSeriesLabelItem(q, pointItem, parent);
}

ChartBubbleSeriesLabel::ChartBubbleSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartBubbleSeriesLabelPrivate, parent)
{
}

ChartBubbleSeriesLabel::~ChartBubbleSeriesLabel() = default;

namespace {
// Without a point item the anchor is NaN and not (0, 0), which would pass for a real position.
QPointF anchorOf(const ChartSeriesLabelItem *label)
{
    auto *bubble = label ? dynamic_cast<ChartPointSeriesPointItem *>(label->pointItem()) : nullptr;
    return bubble ? bubble->screenPoint() : QPointF(qQNaN(), qQNaN());
}
} // namespace

// Layout and painting both take their anchor from anchorOf(), so a label is painted around the
// same point it was laid out for.
void ChartBubbleSeriesLabelItem::calculateLayout()
{
    Chart2DViewSeriesLabelItem::calculateLayout(anchorOf(this));
}

void ChartBubbleSeriesLabelItem::paint(QPainter *p)
{
    Chart2DViewSeriesLabelItem::paint(p, anchorOf(this));
}

// ---------------------------------------------------------------- items

ChartBubbleSeriesItem::ChartBubbleSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartPointSeriesItem(data, viewItem)
{
}

ChartBubbleSeriesItem::~ChartBubbleSeriesItem() = default;

// Finds the weight range that diameter() reads for each bubble, so it has to follow the base call
// that makes the points. The first finite weight replaces the initial 0, which would otherwise
// remain the lightest of positive weights: 4, 9 and 6 give 4 and 9.
void ChartBubbleSeriesItem::createPointsItem()
{
    ChartPointSeriesItem::createPointsItem();
    m_lightest = 0;
    m_heaviest = 0;
    bool first = true;
    for (int i = 0, n = pointCount(); i < n; ++i) {
        const ChartDataPoint *point = pointAt(i);
        // A weight that is no number sizes no bubble but its own.
        if (!point || !std::isfinite(point->valueY1()))
            continue;
        const double v = point->valueY1();
        m_lightest = first ? v : std::min(m_lightest, v);
        m_heaviest = first ? v : std::max(m_heaviest, v);
        first = false;
    }
}

ChartSeriesPointItem *ChartBubbleSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartBubbleSeriesPointItem(point, parent);
}

bool ChartBubbleSeriesItem::pointChanged(ChartDataPoint *, QRect *, bool *)
{
    // A new weight may move the lightest or heaviest: every bubble resizes.
    return false;
}

void ChartBubbleSeriesItem::paint(QPainter *p)
{
    auto *view = dynamic_cast<Chart2DViewItem *>(m_viewItem);
    ChartViewFormItem *form = view ? view->viewFormItem() : nullptr;
    if (!form)
        return;
    // The clip must not outlive this series, so it is set between save() and restore(). Without a
    // plot area there is nothing to clip to, and the bubbles are not painted at all.
    p->save();
    p->setClipRect(form->bounds());
    GraphicsItem::paint(p);
    p->restore();
}

namespace {
ChartBubbleSeries2D *bubblesOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartBubbleSeries2D *>(item->series()) : nullptr;
}

// QColor::setAlpha() accepts only 0 to 255 while the series stores any integer. A missing series
// counts as opaque.
int alphaOf(const ChartBubbleSeries2D *series)
{
    return std::clamp(series ? series->transparency() : 255, 0, 255);
}
} // namespace

double ChartBubbleSeriesPointItem::diameter() const
{
    auto *item = dynamic_cast<ChartBubbleSeriesItem *>(seriesItem());
    ChartBubbleSeries2D *series = bubblesOf(item);
    if (!item || !series || !m_point)
        return 0;
    const double eps = 0.000001;
    const double v = m_point->valueY1();
    const double lo = item->lightestWeight();
    const double hi = item->heaviestWeight();
    const double m = series->minSize();
    const double M = series->maxSize();
    double d;
    // With a minimum of practically zero the diameter is proportional: a maximum of 3.5 and
    // weights 2 and 8 give 0.875 and 3.5. Otherwise it is interpolated between the limits: 1.5 and
    // 3.5 with weights 10, 20 and 30 give 2.5 for the middle one. Equal weights would divide by
    // zero there, so they all get the minimum.
    if (m < eps && hi > eps)
        d = M * v / hi;
    else if (std::fabs(hi - lo) < eps)
        d = m;
    else
        d = (v - lo) * (M - m) / (hi - lo) + m;
    // A diameter of practically zero is raised to half a unit, so a weight of 0 under proportional
    // sizing still gets a bubble.
    if (std::fabs(d) < eps)
        d = 0.5;
    return d;
}

int ChartBubbleSeriesPointItem::pixelDiameter() const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    auto *axis = item ? dynamic_cast<Chart2DViewAxisItem *>(item->axisItemX()) : nullptr;
    if (!axis)
        return -1;
    const double pixels = axis->distanceToPoint(diameter());
    // A weight that is no number, or a range of no width, draws no bubble.
    if (!std::isfinite(pixels))
        return -1;
    // Clamped before the conversion, because turning a double beyond the range of int into an int
    // is undefined. The fraction is cut off: 12.9 becomes 12.
    return int(std::clamp(pixels, -1e6, 1e6));
}

// The series' transparency replaces any alpha the point's colour had.
QColor ChartBubbleSeriesPointItem::startColorPoint() const
{
    QColor c = startColor();
    c.setAlpha(alphaOf(bubblesOf(seriesItem())));
    return c;
}

QColor ChartBubbleSeriesPointItem::finalColorPoint() const
{
    QColor c = finalColor();
    c.setAlpha(alphaOf(bubblesOf(seriesItem())));
    return c;
}

void ChartBubbleSeriesPointItem::paint(QPainter *p)
{
    ChartBubbleSeries2D *series = bubblesOf(seriesItem());
    const int size = pixelDiameter();
    if (!series || size < 0 || std::isnan(m_internalValue))
        return;
    const QPointF at = screenPoint();
    // A position that is NaN or infinite lies nowhere on the device, so the marker is not asked to
    // paint there.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
        return;
    const QColor start = startColorPoint();
    series->marker()->paint(p, at, size, start, finalColorPoint(), start.darker(200));
}

bool ChartBubbleSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    // A hit is on what is drawn: inside the bubble's outline and the plot.
    if (!(flags & ChartHitInfo::HitDataPoint) || std::isnan(m_internalValue))
        return false;
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    auto *view = item ? dynamic_cast<Chart2DViewItem *>(item->viewItem()) : nullptr;
    ChartBubbleSeries2D *series = bubblesOf(item);
    const int size = pixelDiameter();
    const QPointF at = screenPoint();
    if (!view || !view->viewFormItem() || !series || size <= 0 || !std::isfinite(at.x()) || !std::isfinite(at.y())
        || !view->viewFormItem()->bounds().contains(point))
        return false;
    const QPointF click(point);
    bool inside;
    // Compares squared distances, which saves the root: size 10 allows up to 25, so an offset of
    // (3, 4) hits and (4, 4) misses. Dividing by 4.0 keeps the fraction of odd sizes, 6.25 for
    // size 5.
    if (series->markerType() == ChartMarker::Circle) {
        const QPointF d = click - at;
        inside = d.x() * d.x() + d.y() * d.y() <= size * size / 4.0;
    } else {
        inside = QPolygonF(ChartMarker::polygon(series->markerType(), at, size)).containsPoint(click, Qt::OddEvenFill);
    }
    // reportHit() runs only for a click inside, so a miss leaves hitInfo as it was.
    return inside && reportHit(hitInfo);
}
