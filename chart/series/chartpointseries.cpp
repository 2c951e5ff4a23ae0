// SPDX-License-Identifier: MIT
#include "chartpointseries.h"
#include "chartpointseries_p.h"
#include "chart.h"
#include "chartaxis.h"
#include "chartaxisitem.h"
#include "chartpainter.h"
#include "chartview2d.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

// ---------------------------------------------------------------- series

ChartPointSeriesPrivate::ChartPointSeriesPrivate() = default;

ChartPointSeriesPrivate::~ChartPointSeriesPrivate()
{
    delete marker;
}

void ChartPointSeriesPrivate::init()
{
    auto *series = static_cast<ChartPointSeries *>(q_ptr);
    marker = new ChartMarker(series);
    setLabel(new ChartPointSeriesLabel);
}

ChartSeriesItem *ChartPointSeriesPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    return new ChartPointSeriesItem(data, viewItem);
}

ChartPointSeriesPrivate *ChartPointSeriesPrivate::get(const ChartPointSeries *series)
{
    return series ? static_cast<ChartPointSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartPointSeries::ChartPointSeries()
    : ChartPointSeries(*new ChartPointSeriesPrivate, nullptr)
{
}

ChartPointSeries::ChartPointSeries(ChartPointSeriesPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    d.init();
}

ChartPointSeries::~ChartPointSeries() = default;

ChartPointSeriesLabel *ChartPointSeries::label() const
{
    return qobject_cast<ChartPointSeriesLabel *>(ChartSeries::label());
}

ChartMarker *ChartPointSeries::marker() const { return ChartPointSeriesPrivate::get(this)->marker; }
int ChartPointSeries::markerSize() const { return marker()->size(); }
void ChartPointSeries::setMarkerSize(int size) { marker()->setSize(size); }
bool ChartPointSeries::markerBorderVisible() const { return marker()->borderVisible(); }
void ChartPointSeries::setMarkerBorderVisible(bool visible) { marker()->setBorderVisible(visible); }
ChartMarker::Type ChartPointSeries::markerType() const { return marker()->type(); }
void ChartPointSeries::setMarkerType(ChartMarker::Type type) { marker()->setType(type); }
bool ChartPointSeries::isMarkerVisible() const { return marker()->isVisible(); }
void ChartPointSeries::setMarkerVisible(bool visible) { marker()->setVisible(visible); }

// ---------------------------------------------------------------- items

namespace {
ChartMarker *markerOf(const ChartSeriesItem *item)
{
    auto *series = item ? dynamic_cast<ChartPointSeries *>(item->series()) : nullptr;
    return series ? series->marker() : nullptr;
}

void paintGlyph(QPainter *p, ChartMarker *marker, const QRect &rect, const QColor &start, const QColor &final)
{
    if (!marker)
        return;
    const QPointF centre((rect.left() + rect.right() - 1) / 2, (rect.top() + rect.bottom() - 1) / 2);
    const int size = std::min(rect.height(), rect.width()) - 3;
    marker->paint(p, centre, size, start, final, start.darker(200));
}
} // namespace

ChartPointSeriesItem::ChartPointSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartPointSeriesItem::~ChartPointSeriesItem() = default;

void ChartPointSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    paintGlyph(p, markerOf(this), rect, beginColor(), endColor());
}

ChartSeriesPointItem *ChartPointSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPointSeriesPointItem(point, parent);
}

void ChartPointSeriesItem::calculateLayout()
{
    // The screen positions change with the layout.
    m_grid = HitGrid();
    Chart2DViewSeriesItem::calculateLayout();
}

void ChartPointSeriesItem::paint(QPainter *p)
{
    Chart2DViewSeriesItem::paint(p);
}

bool ChartPointSeriesItem::plainPoints() const
{
    if (!m_pointsItem)
        return false;
    for (GraphicsItem *child : m_pointsItem->children()) {
        if (typeid(*child) != typeid(ChartPointSeriesPointItem))
            return false;
    }
    return true;
}

void ChartPointSeriesItem::buildHitGrid()
{
    m_grid = HitGrid();
    m_grid.built = true;
    if (!m_viewItem || !plainPoints())
        return;
    const QRect area = m_viewItem->boundingRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty())
        return;
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    const int n = int(points.size());
    // About a few dozen points a cell, at least 8 pixels.
    const double perCell = std::max(1.0, double(area.width()) * area.height() / std::max(1, n) * 32);
    m_grid.cell = std::clamp(int(std::sqrt(perCell)), 8, 256);
    m_grid.area = area;
    m_grid.columns = (area.width() + m_grid.cell - 1) / m_grid.cell;
    m_grid.rows = (area.height() + m_grid.cell - 1) / m_grid.cell;
    m_grid.cells.assign(size_t(m_grid.columns) * m_grid.rows, {});
    const double left = area.left();
    const double top = area.top();
    for (int i = 0; i < n; ++i) {
        const QRectF box = static_cast<ChartPointSeriesPointItem *>(points.at(i))->hitBox();
        if (!(box.right() >= left && box.bottom() >= top && box.left() <= area.right() && box.top() <= area.bottom()))
            continue; // NaN boxes fail this as well
        const int c0 = std::clamp(int(std::floor((box.left() - left) / m_grid.cell)), 0, m_grid.columns - 1);
        const int c1 = std::clamp(int(std::floor((box.right() - left) / m_grid.cell)), 0, m_grid.columns - 1);
        const int r0 = std::clamp(int(std::floor((box.top() - top) / m_grid.cell)), 0, m_grid.rows - 1);
        const int r1 = std::clamp(int(std::floor((box.bottom() - top) / m_grid.cell)), 0, m_grid.rows - 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c)
                m_grid.cells[size_t(r) * m_grid.columns + c].push_back(i);
        }
    }
}

bool ChartPointSeriesItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || !m_pointsItem)
        return Chart2DViewSeriesItem::hitTest(point, hitInfo, flags);
    if (!m_grid.built)
        buildHitGrid();
    if (m_grid.cells.empty() || !m_grid.area.contains(point))
        return Chart2DViewSeriesItem::hitTest(point, hitInfo, flags);
    const int c = (point.x() - m_grid.area.left()) / m_grid.cell;
    const int r = (point.y() - m_grid.area.top()) / m_grid.cell;
    const QList<GraphicsItem *> &points = m_pointsItem->children();
    for (int index : m_grid.cells[size_t(r) * m_grid.columns + c]) {
        auto *item = static_cast<ChartPointSeriesPointItem *>(points.at(index));
        if (item->hitBox().contains(QPointF(point)) && item->reportHit(hitInfo))
            return true;
    }
    return false;
}

ChartPointSeriesPointItem::ChartPointSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPointSeriesPointItem::~ChartPointSeriesPointItem() = default;

QPointF ChartPointSeriesPointItem::screenPoint() const
{
    auto *series = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    if (!series || !m_point)
        return QPointF(qQNaN(), qQNaN());
    return series->screenPoint(m_point->valueX(), m_internalValue);
}

void ChartPointSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    paintGlyph(p, markerOf(seriesItem()), rect, startColor(), finalColor());
}

void ChartPointSeriesPointItem::paint(QPainter *p)
{
    if (std::isnan(m_internalValue))
        return;
    ChartSeriesItem *item = seriesItem();
    ChartMarker *marker = markerOf(item);
    ChartSeries *series = item ? item->series() : nullptr;
    if (!marker || !series)
        return;
    const QPointF at = screenPoint();
    const QColor start = startColor();
    const QColor final = finalColor();
    if (series->isShadow()) {
        const ChartShadowStyle &style = series->shadowStyle();
        const QColor shadow = start.lightnessF() < 0.3 ? style.darkShadowColor : style.lightShadowColor;
        ChartPainter *cp = ChartPainter::painter();
        cp->setDrawShadowMode(true, shadow, series->shadowTransparency(), series->shadowAngle(), style.size);
        marker->paint(p, at, start, final, start.darker(200));
        cp->setDrawShadowMode(false, QPointF(2, 2));
    }
    marker->paint(p, at, start, final, start.darker(200));
}

QRectF ChartPointSeriesPointItem::hitBox() const
{
    ChartMarker *marker = markerOf(seriesItem());
    const int half = marker ? marker->size() / 2 : 0;
    const QPointF at = screenPoint();
    return QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half);
}

bool ChartPointSeriesPointItem::reportHit(ChartHitInfo *hitInfo) const
{
    ChartSeries *series = m_point ? m_point->series() : nullptr;
    ChartView *view = series ? series->view() : nullptr;
    Chart *chart = view ? view->chart() : nullptr;
    if (!chart)
        return false;
    hitInfo->m_index = quint32(chart->series().indexOf(series));
    hitInfo->m_pointIndex = quint32(m_point->index());
    hitInfo->m_hitInfo = ChartHitInfo::HitDataPoint;
    return true;
}

bool ChartPointSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint))
        return false;
    if (!hitBox().contains(QPointF(point)))
        return false;
    return reportHit(hitInfo);
}

// ---------------------------------------------------------------- label

ChartPointSeriesLabel::ChartPointSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartPointSeriesLabelPrivate, parent)
{
}

ChartPointSeriesLabel::ChartPointSeriesLabel(ChartPointSeriesLabelPrivate &d, QObject *parent)
    : ChartSeriesLabel(d, parent)
{
}

ChartPointSeriesLabel::~ChartPointSeriesLabel() = default;

int ChartPointSeriesLabel::angle() const
{
    return static_cast<ChartPointSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->angle;
}

void ChartPointSeriesLabel::setAngle(int angle)
{
    static_cast<ChartPointSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->angle = angle;
    chartUpdate(UpdateView);
}

ChartSeriesLabelItem *ChartPointSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    return new ChartPointSeriesLabelItem(q_ptr, pointItem, parent);
}

QPointF ChartPointSeriesLabelItem::locationPoint() const
{
    auto *item = dynamic_cast<ChartPointSeriesPointItem *>(m_pointItem);
    return item ? item->screenPoint() : QPointF(qQNaN(), qQNaN());
}

double ChartPointSeriesLabelItem::locationAngle() const
{
    auto *label = qobject_cast<ChartPointSeriesLabel *>(m_label);
    double a = label ? label->angle() : 45;
    auto *series = m_pointItem ? dynamic_cast<Chart2DViewSeriesItem *>(m_pointItem->seriesItem()) : nullptr;
    ChartAxis *ax = series && series->axisItemX() ? series->axisItemX()->axis() : nullptr;
    ChartAxis *ay = series && series->axisItemY() ? series->axisItemY()->axis() : nullptr;
    if (ax && ax->isReversed())
        a = 180 - a;
    if (ay && ay->isReversed())
        a = -a;
    auto *view = series ? dynamic_cast<ChartView2D *>(series->view()) : nullptr;
    return view && view->isRotated() ? 90 - a : a;
}
