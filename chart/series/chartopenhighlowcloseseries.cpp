// SPDX-License-Identifier: MIT
#include "chartopenhighlowcloseseries.h"
#include "chartopenhighlowcloseseries_p.h"
#include "chartaxisitem.h"
#include "chartpainter.h"
#include "chartpalette.h"
#include "charttheme.h"
#include "chartview2d.h"

#include <QtGui/qpainter.h>

#include <cmath>

// ---------------------------------------------------------------- series

ChartSeriesItem *ChartOpenHighLowCloseSeriesPrivate::createItem(ChartDataTablePrivate *data,
                                                                ChartViewItem *viewItem)
{
    return new ChartHighLowSeriesItem(data, viewItem);
}

// The static cast rests on both constructors here handing the base class a private object of this
// type or one derived from it. A null series gives null, which the getters below never meet
// because they pass this.
ChartOpenHighLowCloseSeriesPrivate *ChartOpenHighLowCloseSeriesPrivate::get(const ChartOpenHighLowCloseSeries *series)
{
    return series ? static_cast<ChartOpenHighLowCloseSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartSeriesItem *ChartCandleStickSeriesPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartCandleStickSeriesItem(data, viewItem);
}

ChartOpenHighLowCloseSeries::ChartOpenHighLowCloseSeries()
    : ChartOpenHighLowCloseSeries(*new ChartOpenHighLowCloseSeriesPrivate, nullptr)
{
}

ChartOpenHighLowCloseSeries::ChartOpenHighLowCloseSeries(ChartOpenHighLowCloseSeriesPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
}

ChartOpenHighLowCloseSeries::~ChartOpenHighLowCloseSeries() = default;

int ChartOpenHighLowCloseSeries::lineThickness() const
{
    return ChartOpenHighLowCloseSeriesPrivate::get(this)->lineThickness;
}

void ChartOpenHighLowCloseSeries::setLineThickness(int thickness)
{
    // An unchanged thickness returns before internalUpdate, so setting the same value again
    // triggers no view update. The value is stored as given, with no range check.
    ChartOpenHighLowCloseSeriesPrivate *d = ChartOpenHighLowCloseSeriesPrivate::get(this);
    if (d->lineThickness == thickness)
        return;
    d->lineThickness = thickness;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartOpenHighLowCloseSeries::customUpColor() const
{
    return ChartOpenHighLowCloseSeriesPrivate::get(this)->customUpColor;
}

QColor ChartOpenHighLowCloseSeries::customDownColor() const
{
    return ChartOpenHighLowCloseSeriesPrivate::get(this)->customDownColor;
}

namespace {
// Index 0 is the up colour and 1 the down colour. Without a theme or a palette the result falls
// back to dark green or dark red. Nothing is cached, so each call sees the palette of the moment.
QColor paletteLight(const QObject *series, int index)
{
    const ChartTheme *theme = ChartTheme::themeTopParent(series);
    const ChartPalette *palette = theme ? theme->chartPalette() : nullptr;
    return palette ? palette->lightColor(index) : QColor(index == 0 ? Qt::darkGreen : Qt::darkRed);
}
} // namespace

QColor ChartOpenHighLowCloseSeries::upColor() const
{
    // An invalid QColor means that no custom colour is set; only then is the palette asked.
    const QColor custom = customUpColor();
    return custom.isValid() ? custom : paletteLight(this, 0);
}

QColor ChartOpenHighLowCloseSeries::downColor() const
{
    const QColor custom = customDownColor();
    return custom.isValid() ? custom : paletteLight(this, 1);
}

// Passing its own private object is what makes createItem build candle items; the colours and the
// thickness come from the base class unchanged.
ChartCandleStickSeries::ChartCandleStickSeries()
    : ChartOpenHighLowCloseSeries(*new ChartCandleStickSeriesPrivate, nullptr)
{
}

ChartCandleStickSeries::~ChartCandleStickSeries() = default;

// ---------------------------------------------------------------- items

namespace {
// Gives null for a missing item and for a series of another kind; callers take that as nothing to
// draw.
ChartOpenHighLowCloseSeries *financialOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartOpenHighLowCloseSeries *>(item->series()) : nullptr;
}

// Pixel frame of one sample: x0 is its vertical centre line, y0 its top and h its height.
struct Glyph
{
    int x0;
    int y0;
    int h;
};

// The legend glyph of a kind: a rising sample in the up colour at the left
// and a falling one in the down colour at the right, each drawn by draw.
template<typename Draw>
void drawSamples(const ChartSeriesItem *item, const QRect &rect, Draw draw)
{
    ChartOpenHighLowCloseSeries *series = financialOf(item);
    if (!series)
        return;
    // For a rect with left and top 0 and right and bottom 19, c is 9 and h is 15. The samples then
    // stand at x 5 and 13, the first spanning y 1 to 16 and the second 4 to 19, so the lower one
    // ends exactly on the rect's bottom.
    const int c = ((rect.right() - 1) + (rect.left() + 1)) / 2;
    const int h = rect.bottom() - rect.top() - 4;
    draw(Glyph{c - 4, rect.top() + 1, h}, series->upColor());
    draw(Glyph{c + 4, rect.top() + 4, h}, series->downColor());
}
} // namespace

ChartHighLowSeriesItem::ChartHighLowSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartHighLowSeriesItem::~ChartHighLowSeriesItem() = default;

void ChartHighLowSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartPainter *cp = ChartPainter::painter();
    // Both samples get the same shape and differ only in colour and offset. The ticks sit at one
    // and two thirds of the height, left then right; dividing by 3.0 keeps fractions that integer
    // division would drop.
    drawSamples(this, rect, [&](const Glyph &g, const QColor &color) {
        const double x = g.x0;
        cp->drawFillLine(p, QPointF(x, g.y0), QPointF(x, g.y0 + g.h), color, 2);
        cp->drawFillLine(p, QPointF(x, g.y0 + g.h / 3.0), QPointF(x - 3, g.y0 + g.h / 3.0), color, 2);
        cp->drawFillLine(p, QPointF(x, g.y0 + 2.0 * g.h / 3.0), QPointF(x + 3, g.y0 + 2.0 * g.h / 3.0), color, 2);
    });
}

ChartSeriesPointItem *ChartHighLowSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartHighLowSeriesPointItem(point, parent);
}

ChartCandleStickSeriesItem::ChartCandleStickSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartCandleStickSeriesItem::~ChartCandleStickSeriesItem() = default;

void ChartCandleStickSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartPainter *cp = ChartPainter::painter();
    drawSamples(this, rect, [&](const Glyph &g, const QColor &color) {
        // Integer thirds place the body: with h 15, f is 5 and s is 10, so the box covers the
        // middle 5 pixels and a wick of 5 remains at each end. The wicks stop at the box, which
        // leaves its inside empty.
        const int f = g.h / 3;
        const int s = 2 * g.h / 3;
        p->save();
        p->setBrush(Qt::NoBrush);
        cp->drawBoundedRect(p, QRectF(g.x0 - 3, g.y0 + f, 6, s - f), color, 2);
        p->restore();
        cp->drawFillLine(p, QPointF(g.x0, g.y0), QPointF(g.x0, g.y0 + f), color, 2);
        cp->drawFillLine(p, QPointF(g.x0, g.y0 + g.h), QPointF(g.x0, g.y0 + s), color, 2);
    });
}

ChartSeriesPointItem *ChartCandleStickSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartCandleStickSeriesPointItem(point, parent);
}

// ---------------------------------------------------------------- bars

ChartHighLowSeriesPointItem::ChartHighLowSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
    , m_position(point ? point->index() : 0)
{
    // The low serves as the item's internal value; a null point gives 0 for both value and
    // position.
    m_internalValue = point ? point->valueY() : 0;
}

ChartHighLowSeriesPointItem::~ChartHighLowSeriesPointItem() = default;

// Widens the caller's range by the open and the close, so min and max must already hold a starting
// range. An infinite value is skipped because it would stretch the range without bound.
void ChartHighLowSeriesPointItem::updateMinMaxRange(double &min, double &max) const
{
    if (!m_point)
        return;
    for (double v : {m_point->valueY2(), m_point->valueY3()}) {
        if (std::isfinite(v)) {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
}

// Value indexes are 0 low, 1 high, 2 open and 3 close; any other index falls back to the low.
// Without a point or a 2D series item the result is NaN, which placeable rejects before anything
// is drawn.
QPointF ChartHighLowSeriesPointItem::screenPoint(int valueIndex) const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    if (!item || !m_point)
        return QPointF(qQNaN(), qQNaN());
    double v;
    switch (valueIndex) {
    case 1: v = m_point->valueY1(); break;
    case 2: v = m_point->valueY2(); break;
    case 3: v = m_point->valueY3(); break;
    default: v = m_point->valueY(); break;
    }
    return item->screenPoint(m_position, v);
}

// Compares this close with the previous point's close, not with its own open. Closes of 10, 12,
// 12, 11 give rising, rising, rising, falling: the first point and an equal close count as rising.
// A NaN on either side makes the comparison false, hence falling. With no m_point the index is 0,
// so previous stays null and m_point is never dereferenced.
bool ChartHighLowSeriesPointItem::isRising() const
{
    ChartSeriesItem *item = seriesItem();
    ChartDataTablePrivate *table = item ? item->data() : nullptr;
    const int index = m_point ? m_point->index() : 0;
    const ChartDataPoint *previous = table && index > 0 ? table->at(index - 1) : nullptr;
    return !previous || previous->valueY3() <= m_point->valueY3();
}

QColor ChartHighLowSeriesPointItem::barColor() const
{
    ChartOpenHighLowCloseSeries *series = financialOf(seriesItem());
    if (!series)
        return QColor();
    return isRising() ? series->upColor() : series->downColor();
}

int ChartHighLowSeriesPointItem::evenWidth() const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    auto *axis = item ? dynamic_cast<Chart2DViewAxisItem *>(item->axisItemX()) : nullptr;
    // Half the distance, cut to an even number and never below 4: a distance of 26 gives 13, then
    // 12, while 9 gives 4. The finite check and the clamp come before the cast because converting
    // NaN or a huge double to int is undefined.
    const double w = axis ? axis->distanceToPoint(1) : 0;
    const int m = std::isfinite(w) ? int(std::clamp(w / 2, -1e6, 1e6)) : 0;
    return m < 5 ? 4 : m - m % 2;
}

bool ChartHighLowSeriesPointItem::isMirrored() const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    const auto *view = item ? dynamic_cast<const ChartView2D *>(item->view()) : nullptr;
    if (!item || (view && view->isRotated()))
        return false;
    // Mirrored means that the next position lies left of this one. Only x is compared, so the
    // value 0 is just a filler.
    return item->screenPoint(m_position + 1, 0).x() < item->screenPoint(m_position, 0).x();
}

namespace {
// Besides NaN and infinities this turns away finite coordinates of 1e9 or more in magnitude, which
// extreme zooms or values can yield.
bool placeable(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e9 && std::fabs(p.y()) < 1e9;
}
} // namespace

void ChartHighLowSeriesPointItem::paint(QPainter *p)
{
    ChartOpenHighLowCloseSeries *series = financialOf(seriesItem());
    if (!series)
        return;
    const QPointF open = screenPoint(2);
    const QPointF close = screenPoint(3);
    const QPointF low = screenPoint(0);
    const QPointF high = screenPoint(1);
    // One unplaceable value drops the whole bar, so a partial one is never shown.
    if (!placeable(open) || !placeable(close) || !placeable(low) || !placeable(high))
        return;
    const int t = series->lineThickness();
    // Tick length from the centre line, in whole pixels: thickness 2 and an even width of 12 give
    // (6 + 12) / 2 = 9.
    const int half = (3 * t + evenWidth()) / 2;
    // The open looks back in time, the close forward.
    const int side = isMirrored() ? -1 : 1;
    const QColor color = barColor();
    ChartPainter *cp = ChartPainter::painter();
    cp->drawFillLine(p, high, low, color, t);
    cp->drawFillLine(p, open, QPointF(open.x() - side * half, open.y()), color, t);
    cp->drawFillLine(p, close, QPointF(close.x() + side * half, close.y()), color, t);
}

// Returns a null rect, leaving filled untouched, when the series or a needed position is missing.
// The low is not tested here, so paint does that itself.
QRectF ChartCandleStickSeriesPointItem::bodyRect(bool *filled) const
{
    ChartOpenHighLowCloseSeries *series = financialOf(seriesItem());
    const QPointF open = screenPoint(2);
    const QPointF close = screenPoint(3);
    const QPointF high = screenPoint(1);
    if (!series || !placeable(open) || !placeable(close) || !placeable(high))
        return QRectF();
    const int t = series->lineThickness();
    const double top = std::min(open.y(), close.y());
    const double bottom = std::max(open.y(), close.y());
    const int b = t + evenWidth();
    QRectF body(high.x() - b / 2, top, b, bottom - top);
    // A body flatter than the line thickness is replaced by one 1.5 thicknesses tall, so an equal
    // open and close still show. With thickness 2 and both at y 100, it runs from 99 to 102.
    if (t > bottom - top)
        body = QRectF(body.x(), top - t / 2, b, 1.5 * t);
    // Screen y grows downwards, so on an upright axis filled means a close at or below the open.
    // This is separate from barColor, which looks at the previous close: open 10, close 12 after a
    // close of 13 gives a hollow candle in the down colour.
    if (filled)
        *filled = open.y() <= close.y();
    return body;
}

void ChartCandleStickSeriesPointItem::paint(QPainter *p)
{
    ChartOpenHighLowCloseSeries *series = financialOf(seriesItem());
    bool filled = false;
    const QRectF body = bodyRect(&filled);
    const QPointF low = screenPoint(0);
    const QPointF high = screenPoint(1);
    // QRectF::isNull needs both width and height to be zero, so a flat body, which still has
    // width, is not skipped.
    if (!series || body.isNull() || !placeable(low) || !placeable(high))
        return;
    const int t = series->lineThickness();
    const QColor color = barColor();
    ChartPainter *cp = ChartPainter::painter();
    if (filled) {
        cp->drawFillRect(p, body, color);
    } else {
        // Clearing the brush would leak into later drawing on this painter, hence the save and
        // restore.
        p->save();
        p->setBrush(Qt::NoBrush);
        cp->drawBoundedRect(p, body, color, t);
        p->restore();
    }
    // The wicks end at the open and close positions rather than at the edges of body, which may
    // have been enlarged for a flat candle. Stopping there also keeps them out of a hollow body.
    const double top = std::min(screenPoint(2).y(), screenPoint(3).y());
    const double bottom = std::max(screenPoint(2).y(), screenPoint(3).y());
    cp->drawFillLine(p, high, QPointF(high.x(), top), color, t);
    cp->drawFillLine(p, low, QPointF(high.x(), bottom), color, t);
}
