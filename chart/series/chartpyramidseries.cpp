// SPDX-License-Identifier: MIT
#include "chartpyramidseries.h"
#include "chartpyramidseries_p.h"
#include "chartborder.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartmath.h"
#include "chartmodelcontroller.h"
#include "chartpainter.h"
#include "charttextpainter.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

namespace {
// A value a band can show: finite and not negative.
bool countableValue(double v)
{
    return std::isfinite(v) && v >= 0;
}

// Null when there is no item or its series is of another kind. Funnel series pass the cast as
// well, since they derive from the pyramid series.
ChartPyramidSeries *pyramidOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartPyramidSeries *>(item->series()) : nullptr;
}

// A series may hold a label of another class, so callers must be ready for null here even when the
// series has a label.
ChartPyramidSeriesLabel *pyramidLabelOf(const ChartSeries *series)
{
    return series ? qobject_cast<ChartPyramidSeriesLabel *>(series->label()) : nullptr;
}

// Keeps the order of the children under the points item. findDataPointIndex() returns positions in
// this order, and sortDataPoints() starts from it.
QList<ChartPyramidSeriesPartItem *> partsOf(const ChartSeriesItem *item)
{
    QList<ChartPyramidSeriesPartItem *> parts;
    if (!item || !item->pointsItem())
        return parts;
    for (GraphicsItem *child : item->pointsItem()->children()) {
        if (auto *part = dynamic_cast<ChartPyramidSeriesPartItem *>(child))
            parts.append(part);
    }
    return parts;
}

// The stops run from the left edge to the right one, dark, light, dark, so that a flat polygon
// looks like a round body. darker(200) halves the brightness and lighter(150) raises it by half.
QLinearGradient roundBrushGradient(const QRectF &r, const QColor &start)
{
    QLinearGradient gradient(r.bottomLeft(), r.bottomRight());
    gradient.setColorAt(0, start.darker(200));
    gradient.setColorAt(0.5, start.lighter(150));
    gradient.setColorAt(1, start.darker(200));
    return gradient;
}
} // namespace

// ---------------------------------------------------------------- series

ChartPyramidSeriesPrivate::ChartPyramidSeriesPrivate()
    : data(new ChartDataTablePrivate)
{
    alternateColor = true;
}

ChartPyramidSeriesPrivate::~ChartPyramidSeriesPrivate() = default;

// Runs from the body of the ChartPyramidSeries constructor, when the ChartSeries base already
// exists, because the data table, border and fill helper are all handed the public object.
void ChartPyramidSeriesPrivate::init()
{
    Q_Q(ChartSeries);
    data->setSeries(q);
    border = new ChartBorder(q);
    fillHelper = new ChartFillDrawHelper(q);
    fillHelper->setFillStyle(Qt::LinearGradientPattern);
    setLabel(new ChartPyramidSeriesLabel);
}

ChartSeriesItem *ChartPyramidSeriesPrivate::createItem(ChartDataTablePrivate *table, ChartViewItem *viewItem)
{
    return new ChartPyramidSeriesItem(table, viewItem);
}

// The downcast holds because the ChartPyramidSeries constructor takes nothing but a
// ChartPyramidSeriesPrivate. A null series gives null.
ChartPyramidSeriesPrivate *ChartPyramidSeriesPrivate::get(const ChartPyramidSeries *series)
{
    return series ? static_cast<ChartPyramidSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartView *ChartPyramidSeries2DPrivate::createView(QObject *parent)
{
    return new ChartPyramidView2D(parent);
}

// Null and a 3D pyramid view are both refused: the two view classes derive from ChartView
// separately, so neither passes for the other.
bool ChartPyramidSeries2DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPyramidView2D *>(candidate) != nullptr;
}

ChartView *ChartPyramidSeries3DPrivate::createView(QObject *parent)
{
    return new ChartPyramidView3D(parent);
}

bool ChartPyramidSeries3DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPyramidView3D *>(candidate) != nullptr;
}

// A funnel has a border and a fill helper of its own beside those of the pyramid base. The 2D
// bands and the legend symbol are filled through funnelFillHelper, so changes to fillHelper() do
// not reach them.
void ChartFunnelSeriesPrivate::init()
{
    Q_Q(ChartSeries);
    funnelBorder = new ChartBorder(q);
    funnelFillHelper = new ChartFillDrawHelper(q);
    funnelFillHelper->setFillStyle(Qt::LinearGradientPattern);
    setLabel(new ChartPyramidSeriesLabel);
}

ChartSeriesItem *ChartFunnelSeriesPrivate::createItem(ChartDataTablePrivate *table, ChartViewItem *viewItem)
{
    return new ChartFunnelSeriesItem(table, viewItem);
}

ChartFunnelSeriesPrivate *ChartFunnelSeriesPrivate::get(const ChartFunnelSeries *series)
{
    return series ? static_cast<ChartFunnelSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartView *ChartFunnelSeries2DPrivate::createView(QObject *parent)
{
    return new ChartFunnelView2D(parent);
}

bool ChartFunnelSeries2DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartFunnelView2D *>(candidate) != nullptr;
}

ChartView *ChartFunnelSeries3DPrivate::createView(QObject *parent)
{
    return new ChartFunnelView3D(parent);
}

bool ChartFunnelSeries3DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartFunnelView3D *>(candidate) != nullptr;
}

// d is already fully built when it arrives here, so init() may use its fields. The ChartSeries
// base is constructed first, which gives init() a public object to hand on.
ChartPyramidSeries::ChartPyramidSeries(ChartPyramidSeriesPrivate &d, QObject *parent)
    : ChartSeries(d, parent)
{
    d.init();
}

ChartPyramidSeries::~ChartPyramidSeries() = default;

ChartDataPoint *ChartPyramidSeries::add(double value, const QString &label)
{
    // The axis text stays empty and the label is set on the point afterwards. The table may return
    // no point; the caller then gets null and the label is dropped.
    ChartDataPoint *point = data()->addAxisPointY(value, QString());
    if (point)
        point->setLabel(label);
    return point;
}

int ChartPyramidSeries::count() const { return data()->count(); }
ChartDataTablePrivate *ChartPyramidSeries::data() const { return ChartPyramidSeriesPrivate::get(this)->data.get(); }

ChartPyramidSeriesLabel *ChartPyramidSeries::label() const
{
    return pyramidLabelOf(this);
}

int ChartPyramidSeries::gapSize() const { return ChartPyramidSeriesPrivate::get(this)->gapSize; }
// Despite its name this is used as the alpha of the bands: 255 paints them opaque and 0 leaves
// their fill invisible. The value is stored as given and clamped to 0..255 when painting.
int ChartPyramidSeries::transparency() const { return ChartPyramidSeriesPrivate::get(this)->transparency; }
ChartBorder *ChartPyramidSeries::border() const { return ChartPyramidSeriesPrivate::get(this)->border; }
ChartFillDrawHelper *ChartPyramidSeries::fillHelper() const { return ChartPyramidSeriesPrivate::get(this)->fillHelper; }

// Pixels between neighbouring bands. The value is stored unchecked; a gap too large for the body
// is reduced during layout in calculateSeriesParams(), so gapSize() still returns what was set.
void ChartPyramidSeries::setGapSize(int gap)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    if (d->gapSize == gap)
        return;
    d->gapSize = gap;
    internalUpdate(ChartObject::UpdateView);
}

void ChartPyramidSeries::setTransparency(int transparency)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    if (d->transparency == transparency)
        return;
    d->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

// Created at the first call. model() and setModel() come through here too, so even asking for the
// model creates the controller.
ChartModelController *ChartPyramidSeries::modelController()
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    if (!d->modelController)
        d->modelController = new ChartModelController(*new ChartPieModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartPyramidSeries::model()
{
    return modelController()->model();
}

void ChartPyramidSeries::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

ChartPyramidSeries2D::ChartPyramidSeries2D()
    : ChartPyramidSeries(*new ChartPyramidSeries2DPrivate, nullptr)
{
}

ChartPyramidSeries2D::~ChartPyramidSeries2D() = default;

ChartPyramidSeries3D::ChartPyramidSeries3D()
    : ChartPyramidSeries(*new ChartPyramidSeries3DPrivate, nullptr)
{
}

ChartPyramidSeries3D::~ChartPyramidSeries3D() = default;

namespace {
// The cast relies on the ChartPyramidSeries3D constructor, which hands over exactly this private
// type. There is no null check, so series must exist.
ChartPyramidSeries3DPrivate *d3(const ChartPyramidSeries3D *series)
{
    return static_cast<ChartPyramidSeries3DPrivate *>(ChartSeriesPrivate::get(series));
}
} // namespace

bool ChartPyramidSeries3D::isCircular() const { return d3(this)->isCircular; }
double ChartPyramidSeries3D::rotation() const { return d3(this)->rotation; }
int ChartPyramidSeries3D::depthPercent() const { return d3(this)->depthPercent; }

// Going circular forces the depth to 10 percent. The former depth is not kept: going back to a
// square base leaves it at 10 until setDepthPercent() is called.
void ChartPyramidSeries3D::setCircular(bool circular)
{
    ChartPyramidSeries3DPrivate *d = d3(this);
    if (d->isCircular == circular)
        return;
    d->isCircular = circular;
    if (circular)
        d->depthPercent = 10;
    internalUpdate(ChartObject::UpdateView);
}

void ChartPyramidSeries3D::setRotation(double angle)
{
    ChartPyramidSeries3DPrivate *d = d3(this);
    if (d->rotation == angle)
        return;
    // An angle beyond a quarter turn is moved by one half turn, which a square base allows: 120 is
    // stored as -60 and -100 as 80. The comparison above is made with the stored angle, so setting
    // 120 again updates the view once more.
    d->rotation = angle < -90 ? angle + 180 : angle > 90 ? angle - 180 : angle;
    internalUpdate(ChartObject::UpdateView);
}

void ChartPyramidSeries3D::setDepthPercent(int depthPercent)
{
    ChartPyramidSeries3DPrivate *d = d3(this);
    // A circular body keeps its 10 percent whatever is asked for. Otherwise the depth is held to
    // 1..45, so 60 becomes 45 and 0 becomes 1.
    d->depthPercent = ChartMath::clamp(d->isCircular ? 10 : depthPercent, 1, 45);
    internalUpdate(ChartObject::UpdateView);
}

ChartFunnelSeries::ChartFunnelSeries(ChartFunnelSeriesPrivate &d, QObject *parent)
    : ChartPyramidSeries(d, parent)
{
    // The qualified name calls the funnel's own step directly, without virtual dispatch, after the
    // base constructor has finished.
    d.ChartFunnelSeriesPrivate::init();
}

ChartFunnelSeries::~ChartFunnelSeries() = default;

// The percentage refers to the height of the body. Fractions are cut off, so 35.9 is stored as 35;
// 250 ends at 100, while NaN and both infinities give 0.
void ChartFunnelSeries::setNeckHeightInPercents(double percent)
{
    ChartFunnelSeriesPrivate *d = ChartFunnelSeriesPrivate::get(this);
    // Truncated as an integer, so NaN and the infinities land in range too.
    const double whole = std::isfinite(percent) ? std::clamp(std::trunc(percent), -1.0, 101.0) : 0.0;
    // The double was first held to -1..101 because converting one outside the range of int is
    // undefined. This clamp then brings the two outer values to 0 and 100.
    d->neckHeight = ChartMath::clamp(int(whole), 0, 100);
    d->isNeckHeightValue = false;
    internalUpdate(ChartObject::UpdateView);
}

// The neck then covers the bands whose value is at most this one; its height in pixels is summed
// up in ChartFunnelSeriesItem::calculatePointLayout(). No range is applied, as the unit is that of
// the data.
void ChartFunnelSeries::setNeckHeightInValues(double value)
{
    ChartFunnelSeriesPrivate *d = ChartFunnelSeriesPrivate::get(this);
    // The same field holds percents or a data value, and isNeckHeightValue tells which. The two
    // must be written together, or the layout would read the number in the wrong unit.
    d->neckHeight = value;
    d->isNeckHeightValue = true;
    // Shown at once, as every other setting is.
    internalUpdate(ChartObject::UpdateView);
}

bool ChartFunnelSeries::isNeckHeightValue() const { return ChartFunnelSeriesPrivate::get(this)->isNeckHeightValue; }
double ChartFunnelSeries::neckHeight() const { return ChartFunnelSeriesPrivate::get(this)->neckHeight; }
int ChartFunnelSeries::neckWidth() const { return ChartFunnelSeriesPrivate::get(this)->neckWidth; }

// A percentage of half the body width, held to 10..100. The layout also applies a minimum of 10
// pixels.
void ChartFunnelSeries::setNeckWidth(int width)
{
    ChartFunnelSeriesPrivate::get(this)->neckWidth = ChartMath::clamp(width, 10, 100);
    internalUpdate(ChartObject::UpdateView);
}

ChartFunnelSeries2D::ChartFunnelSeries2D()
    : ChartFunnelSeries(*new ChartFunnelSeries2DPrivate, nullptr)
{
}

ChartFunnelSeries2D::~ChartFunnelSeries2D() = default;

ChartFunnelSeries3D::ChartFunnelSeries3D()
    : ChartFunnelSeries(*new ChartFunnelSeries3DPrivate, nullptr)
{
}

ChartFunnelSeries3D::~ChartFunnelSeries3D() = default;

int ChartFunnelSeries3D::depthPercent() const { return ChartPyramidSeriesPrivate::get(this)->depthPercent; }

void ChartFunnelSeries3D::setDepthPercent(int depthPercent)
{
    // The depth lives in the pyramid private, so it is reached without the funnel's own type.
    // Unlike a pyramid, a funnel has no circular mode that would fix it at 10.
    ChartPyramidSeriesPrivate::get(this)->depthPercent = ChartMath::clamp(depthPercent, 1, 45);
    internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------- views

ChartViewItem *ChartPyramidView2DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    return new ChartPyramidViewItem(q, parent);
}

ChartViewItem *ChartFunnelView2DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    return new ChartFunnelViewItem(q, parent);
}

ChartPyramidView2D::ChartPyramidView2D(QObject *parent)
    : ChartView(*new ChartPyramidView2DPrivate, parent)
{
}

ChartPyramidView2D::~ChartPyramidView2D() = default;

ChartPyramidView3D::ChartPyramidView3D(QObject *parent)
    : ChartView(*new ChartPyramidView3DPrivate, parent)
{
}

ChartPyramidView3D::~ChartPyramidView3D() = default;

ChartFunnelView2D::ChartFunnelView2D(QObject *parent)
    : ChartView(*new ChartFunnelView2DPrivate, parent)
{
}

ChartFunnelView2D::~ChartFunnelView2D() = default;

ChartFunnelView3D::ChartFunnelView3D(QObject *parent)
    : ChartView(*new ChartFunnelView3DPrivate, parent)
{
}

ChartFunnelView3D::~ChartFunnelView3D() = default;

ChartPyramidViewItem::ChartPyramidViewItem(ChartView *view, GraphicsItem *parent)
    : ChartViewItem(view, parent)
{
    m_seriesItem = new GraphicsItem(this);
    m_labelsItem = new GraphicsItem(this);
}

ChartPyramidViewItem::~ChartPyramidViewItem() = default;

// Every series is given the same rectangle, so several series in one view lie on top of each
// other. The cast also finds funnel items, as they derive from the pyramid item.
void ChartPyramidViewItem::calculateSeriesLayout()
{
    if (count() == 0 || !m_seriesItem)
        return;
    for (GraphicsItem *child : m_seriesItem->children()) {
        if (auto *series = dynamic_cast<ChartPyramidSeriesItem *>(child)) {
            // Bands must be placed before labels, since label anchors are computed from the band
            // positions stored here.
            series->calculatePointLayout(m_boundingRect);
            series->calculateLabelLayout();
        }
    }
}

// ---------------------------------------------------------------- label

ChartSeriesLabelItem *ChartPyramidSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem,
                                                                 GraphicsItem *parent)
{
    Q_Q(ChartSeriesLabel);
    return new ChartPyramidSeriesLabelItem(q, pointItem, parent);
}

ChartPyramidSeriesLabel::ChartPyramidSeriesLabel()
    : ChartSeriesLabel(*new ChartPyramidSeriesLabelPrivate, nullptr)
{
}

ChartPyramidSeriesLabel::ChartPyramidSeriesLabel(ChartPyramidSeriesLabelPrivate &d, QObject *parent)
    : ChartSeriesLabel(d, parent)
{
}

ChartPyramidSeriesLabel::~ChartPyramidSeriesLabel() = default;

ChartPyramidSeriesLabel::Position ChartPyramidSeriesLabel::position() const
{
    // The cast relies on both constructors passing a ChartPyramidSeriesLabelPrivate to the base.
    return static_cast<ChartPyramidSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position;
}

void ChartPyramidSeriesLabel::setPosition(Position position)
{
    static_cast<ChartPyramidSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position = position;
    chartUpdate(UpdateView);
}

bool ChartPyramidSeriesLabel::isInside() const
{
    return position() == Center;
}

// Nothing is placed ahead of time. paint() derives the box from the geometry the part has at that
// moment.
void ChartPyramidSeriesLabelItem::calculateLayout()
{
}

void ChartPyramidSeriesLabelItem::paint(QPainter *p)
{
    // Cleared first, so that a label which returns early below leaves an empty rectangle and not
    // the box of an earlier paint.
    m_painted = QRectF();
    auto *part = dynamic_cast<ChartPyramidSeriesPartItem *>(m_pointItem);
    auto *label = qobject_cast<ChartPyramidSeriesLabel *>(m_label);
    if (!part || !label || !part->isVisible() || !part->point())
        return;
    const bool centred = label->position() == ChartPyramidSeriesLabel::Center;
    // The direction in which the connector leaves the band, as an angle: pi points left and 0
    // points right. It has no effect on a centred label.
    const double theta = label->position() == ChartPyramidSeriesLabel::Left ? M_PI : 0;
    // A centred label sits in the middle of the band's rectangle; the others start from the point
    // on the slanting edge that markerPoint() returns.
    const QPointF a = centred ? part->boundingRect().center() : part->markerPoint();
    const QString content = label->pointLabel(part->point(), -1);
    // A text of one blank, in its translated form, stands for no text as well, so no empty box
    // with a border is drawn.
    if (content.isEmpty() || content == QCoreApplication::translate("ChartSeriesLabelItem", " "))
        return;
    ChartBorder *border = label->border();
    // Zero also stands for a missing border. That is why the test of t further down is enough
    // before border is used.
    const int t = border ? border->thickness() : 0;
    ChartTextPainter text(content, label->font(), label->antialiasing());
    const double w = text.size().width();
    const double h = text.size().height();
    QRectF box;
    QRectF inner;
    QPointF b;
    if (centred) {
        // The box is the text grown by the border thickness on each side: 40 x 12 of text with a
        // border of 1 gives 42 x 14, and the text starts at (1, 1) inside it.
        box = QRectF(a.x() - (w + 2 * t) / 2, a.y() - (h + 2 * t) / 2, w + 2 * t, h + 2 * t);
        inner = QRectF(box.topLeft() + QPointF(t, t), QSizeF(w, h));
    } else {
        const double length = label->lineLength();
        // The sine is subtracted because y grows downwards. From (100, 50) with a line of 20, Left
        // ends at (80, 50) and Right at (120, 50); rounding removes the tiny rest that sin(pi)
        // leaves.
        b = QPointF(ChartMath::round(a.x() + length * std::cos(theta)),
                    ChartMath::round(a.y() - length * std::sin(theta)));
        box = ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(b, theta, QSizeF(w, h), t,
                                                                                      inner);
    }
    // Both ends of the gradient get the same colour, so the box is filled evenly.
    const QColor background = label->backgroundColor();
    if (ChartFillDrawHelper *fill = label->fillHelper())
        fill->drawGradientRect(p, box, background, background, 0, 0);
    text.setLocation(inner.topLeft());
    text.drawBoundedText(p, textColor());
    // The end point b is computed just for labels outside the body, so a centred one must not get
    // here even if lines are switched on.
    if (label->showLines() && !centred) {
        ChartSeriesLabelLineConnectorPainter line(QPointF(ChartMath::round(a.x()), ChartMath::round(a.y())), b,
                                                  theta, box);
        line.drawFillLine(p, label, linkColor());
    }
    if (t != 0)
        border->drawBorder(p, box, borderColor());
    // Covers the box with its border but not the connector line.
    m_painted = box;
}

// ---------------------------------------------------------------- series items

ChartPyramidSeriesItem::ChartPyramidSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartSeriesItem(data, viewItem)
{
}

ChartPyramidSeriesItem::~ChartPyramidSeriesItem() = default;

void ChartPyramidSeriesItem::paint(QPainter *p)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    GraphicsItem::paint(p);
    cp->unsetAntialiasing(p);
}

// Empty on purpose of the design here: the symbol needs colours, which belong to a part. The part
// calls the overload that takes start, final and border colour.
void ChartPyramidSeriesItem::drawLegendComponent(QPainter *, const QRect &)
{
}

// The factory decides which part class carries the geometry; the funnel item overrides it to get
// parts that know about the neck.
ChartSeriesPointItem *ChartPyramidSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartPyramidSeriesPartItem(point, parent);
}

// First step of both layouts. It finds the body rectangle, settles the gap in m_gap and leaves the
// height of each band in slot 0 of its part, which sortDataPoints() needs next. total is a sum of
// ratios to the largest value, not of the values themselves.
bool ChartPyramidSeriesItem::calculateSeriesParams(const QRect &rect, double &total, int &count, QRectF &pyramidRect)
{
    total = 0;
    count = 0;
    ChartPyramidSeries *series = pyramidOf(this);
    ChartPyramidSeriesLabel *label = pyramidLabelOf(series);
    const QList<ChartPyramidSeriesPartItem *> parts = partsOf(this);
    // Summed relative to the largest value, so that huge values do not
    // overflow the total.
    double largest = 0;
    // Values 10, 30 and 60 give the ratios 1/6, 1/2 and 1, with a total of 5/3. The shares remain
    // 10, 30 and 60 percent, while no sum can pass the number of points.
    for (const ChartPyramidSeriesPartItem *part : parts) {
        const double v = part->point() ? part->point()->valueY() : 0;
        if (part->point() && countableValue(v))
            largest = std::max(largest, v);
    }
    bool right = false;
    bool left = false;
    bool visible = false;
    double widest = 0;
    for (const ChartPyramidSeriesPartItem *part : parts) {
        ChartDataPoint *point = part->point();
        if (!point || !countableValue(point->valueY()))
            continue;
        // A zero value counts too, so it takes up a gap although its band has no height.
        ++count;
        if (largest > 0)
            total += point->valueY() / largest;
        if (label) {
            const ChartTextPainter text(label->pointLabel(point, -1), label->font(), label->antialiasing());
            // Measured even for a hidden label, as m_labelWidth is set in either case. Whether
            // room is reserved for it depends on visible.
            widest = std::max(widest, text.size().width());
            if (label->isVisible()) {
                visible = true;
                right = right || label->position() == ChartPyramidSeriesLabel::Right;
                left = left || label->position() == ChartPyramidSeriesLabel::Left;
            }
        }
    }
    m_labelWidth = widest;
    const double x = rect.left();
    const double y = rect.top();
    // QRect::right() is left + width - 1, so the 1 restores the full width; the same goes for the
    // height.
    const double w = rect.right() - rect.left() + 1;
    const double h = rect.bottom() - rect.top() + 1;
    const double mx = 3 * w / 100;
    const double my = 5 * h / 100;
    // Room at the side for the widest label plus 15 pixels. With a width of 200 and a label of 35,
    // mx is 6 and side 50: a label on the right leaves a body 138 wide starting at x + 6, one on
    // the left the same width starting at x + 56. A visible centred label needs no side room and
    // gets the whole rectangle.
    const double side = 15 + widest;
    if (!visible)
        pyramidRect = QRectF(x + mx, y + my, w - 2 * mx, h - 2 * my);
    else if (right && left)
        pyramidRect = QRectF(x + side, y + my, w - 2 * side, h - 2 * my);
    else if (right)
        pyramidRect = QRectF(x + mx, y + my, w - 2 * mx - side, h - 2 * my);
    else if (left)
        pyramidRect = QRectF(x + mx + side, y + my, w - 2 * mx - side, h - 2 * my);
    else
        pyramidRect = QRectF(x, y, w, h);

    const int gapSize = series ? series->gapSize() : 0;
    const double height = pyramidRect.height();
    // What is left for the bands after count - 1 gaps between them.
    double available = height - (count - 1) * gapSize;
    m_gap = gapSize;
    // Gaps that leave no room shrink; with one part there is none.
    if (available < 0 && count > 1) {
        // The gaps shrink so that about 2 pixels per gap stay for the bands. For a height of 30, 5
        // parts and a gap of 10, available is -10; the new gap is 22 / 4 = 5, which leaves 10
        // pixels. The division is one of integers.
        m_gap = int(std::trunc(height - 2 * (count - 1))) / (count - 1);
        available = height - (count - 1) * m_gap;
    }
    // With a single part the gap is not touched, so a negative body height can still arrive here.
    // Heights below zero would turn bands upside down.
    available = std::max(available, 0.0);
    for (ChartPyramidSeriesPartItem *part : parts) {
        const double v = part->point() ? part->point()->valueY() : -1;
        double partHeight = 0;
        // Negative, missing and non-finite values keep a height of 0. If all values are zero,
        // largest and total are zero as well and the test prevents dividing by them. With 400
        // pixels available, 10, 30 and 60 get 40, 120 and 240.
        if (countableValue(v) && std::fabs(total) >= ChartMath::ZVL_EPSILON_1 && largest > 0)
            partHeight = available * (100 * (v / largest) / total) / 100;
        part->setDataPointScreenPoint(0, QPointF(partHeight, partHeight));
    }
    return true;
}

// Insertion sort, ascending by the x of the given slot. A part goes in front of the first one that
// is not smaller, so equal parts end up in reverse child order; the funnel walks the list
// backwards and thereby shows them in their original order.
void ChartPyramidSeriesItem::sortDataPoints(int key, QList<ChartPyramidSeriesPartItem *> &list) const
{
    list.clear();
    for (ChartPyramidSeriesPartItem *part : partsOf(this)) {
        const double k = part->dataPointScreenPoint(key).x();
        auto at = std::find_if(list.begin(), list.end(), [&](const ChartPyramidSeriesPartItem *other) {
            return other->dataPointScreenPoint(key).x() >= k;
        });
        list.insert(at, part);
    }
}

// The position among the part items, not in the sorted list; -1 when no part belongs to the point.
int ChartPyramidSeriesItem::findDataPointIndex(ChartDataPoint *point) const
{
    const QList<ChartPyramidSeriesPartItem *> parts = partsOf(this);
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i]->point() == point)
            return i;
    }
    return -1;
}

// Stacks the bands from the apex down, smallest first, so the largest forms the base. Each part
// then holds its height in slot 0, its top and bottom measured from the top of the body in slot 1,
// and the corners of the body in slots 2 and 3.
void ChartPyramidSeriesItem::calculatePointLayout(const QRect &rect)
{
    double total = 0;
    int count = 0;
    QRectF body;
    calculateSeriesParams(rect, total, count, body);
    QList<ChartPyramidSeriesPartItem *> sorted;
    sortDataPoints(0, sorted);
    double pos = 0;
    for (ChartPyramidSeriesPartItem *part : sorted) {
        const double height = part->dataPointScreenPoint(0).x();
        // pos keeps its fraction and just the stored edges are cut to whole pixels, so rounding
        // does not add up. Without a gap, three heights of 33.4 give 0-33, 33-66 and 66-100, with
        // neighbours sharing an edge.
        part->setDataPointScreenPoint(1, QPointF(std::trunc(pos), std::trunc(pos + height)));
        part->setDataPointScreenPoint(2, body.topLeft());
        part->setDataPointScreenPoint(3, body.bottomRight());
        pos += m_gap + height;
    }
    for (ChartPyramidSeriesPartItem *part : sorted)
        part->calculateBoundingRect();
}

// Works on the labels of the whole view item, not just on those of this series.
void ChartPyramidSeriesItem::calculateLabelLayout()
{
    zvl_calculateViewLabels(m_viewItem);
}

void ChartPyramidSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect, const QColor &start,
                                                 const QColor &final, const QColor &border)
{
    ChartPyramidSeries *series = pyramidOf(this);
    if (!series)
        return;
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    // One pixel inside the rectangle on every side, which leaves room for the outline. The apex is
    // at the integer middle: from 0 to 9 it is at 4.
    const QList<QPointF> triangle = {QPointF((rect.left() + rect.right()) / 2, rect.top() + 1),
                                     QPointF(rect.right() - 1, rect.bottom() - 1),
                                     QPointF(rect.left() + 1, rect.bottom() - 1)};
    series->fillHelper()->drawGradientPolygon(p, triangle, start, final);
    if (series->border()->isVisible())
        cp->drawBoundedPolygon(p, triangle, border, 1);
    cp->unsetAntialiasing(p);
}

ChartFunnelSeriesItem::ChartFunnelSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartPyramidSeriesItem(data, viewItem)
{
}

ChartFunnelSeriesItem::~ChartFunnelSeriesItem() = default;

void ChartFunnelSeriesItem::paint(QPainter *p)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    ChartPyramidSeriesItem::paint(p);
    cp->unsetAntialiasing(p);
}

// Puts the parts under a FunnelpointsItem, whose paint() reverses the drawing order. Without a
// data table the points item stays empty, and label items are made just for a visible label in a
// view that has a place for them.
void ChartFunnelSeriesItem::createPointsItem()
{
    m_pointsItem = new FunnelpointsItem(this);
    m_labelsItem = m_viewItem ? m_viewItem->labelsItem() : nullptr;
    if (!m_data)
        return;
    ChartSeries *s = series();
    ChartSeriesLabel *label = s ? s->label() : nullptr;
    ChartSeriesLabelPrivate *labelPrivate =
        label && label->isVisible() && m_labelsItem ? ChartSeriesLabelPrivate::get(label) : nullptr;
    for (ChartDataPoint *point : m_data->data()) {
        ChartSeriesPointItem *item = createSeriesPointItem(point, m_pointsItem);
        if (item && labelPrivate)
            labelPrivate->createItem(item, m_labelsItem);
    }
}

void ChartFunnelSeriesItem::drawLegendComponent(QPainter *, const QRect &)
{
}

ChartSeriesPointItem *ChartFunnelSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartFunnelSeriesPartItem(point, parent);
}

void ChartFunnelSeriesItem::calculatePointLayout(const QRect &rect)
{
    // Marks the neck as not computed, which is what remains if the series turns out not to be a
    // funnel.
    m_neck = QSizeF(-1, -1);
    double total = 0;
    int count = 0;
    QRectF body;
    calculateSeriesParams(rect, total, count, body);
    auto *funnel = qobject_cast<ChartFunnelSeries *>(series());
    if (!funnel)
        return;
    // The percentage is taken of half the body width: 50 on a body 200 wide gives 50 pixels. The
    // lower limit keeps a narrow body from closing at the bottom.
    const double neckWidth = std::max(funnel->neckWidth() * (body.width() / 2) / 100, 10.0);
    const bool byValue = funnel->isNeckHeightValue();
    // In value mode the height is not known yet and is added up band by band in the loop below.
    double neckHeight = byValue ? 0 : funnel->neckHeight() * body.height() / 100;
    QList<ChartPyramidSeriesPartItem *> sorted;
    sortDataPoints(0, sorted);
    double pos = 0;
    // Walks the ascending list from its end, so the largest value lies at the wide top and the
    // smallest at the neck.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        ChartPyramidSeriesPartItem *part = *it;
        const double height = part->dataPointScreenPoint(0).x();
        part->setDataPointScreenPoint(1, QPointF(std::trunc(pos), std::trunc(pos + height)));
        part->setDataPointScreenPoint(2, body.topLeft());
        part->setDataPointScreenPoint(3, body.bottomRight());
        // A part without a point gets NaN, for which the comparison below is false, so it adds
        // nothing to the neck.
        const double v = part->point() ? part->point()->valueY() : qQNaN();
        // The gap is added with each band, which includes the one above the topmost neck band; the
        // neck thus begins where the last cone band ends. With 10, 30 and 60 at heights of 40, 120
        // and 240, no gap and a limit of 30, the neck is 160 high.
        if (byValue && std::fabs(v) <= funnel->neckHeight())
            neckHeight += height + m_gap;
        pos += m_gap + height;
    }
    m_neck = QSizeF(neckWidth, neckHeight);
    for (ChartPyramidSeriesPartItem *part : sorted)
        part->calculateBoundingRect();
}

void ChartFunnelSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect, const QColor &start,
                                                const QColor &final, const QColor &border)
{
    auto *funnel = qobject_cast<ChartFunnelSeries *>(series());
    if (!funnel)
        return;
    ChartFunnelSeriesPrivate *d = ChartFunnelSeriesPrivate::get(funnel);
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    // How far the lower corners move inwards. For a rectangle from (0, 0) to (20, 13) it is
    // trunc((19 - 4) * 0.5 - 1) = 6, so the bottom edge runs from 7 to 13. The division by 3 is
    // one of integers.
    const int k = int(std::trunc(((r - l - 1) - (b - t - 1) / 3) * 0.5 - 1));
    const QList<QPointF> trapezoid = {QPointF(l + 1, t + 1), QPointF(r - 1, t + 1), QPointF(r - 1 - k, b - 1),
                                      QPointF(l + 1 + k, b - 1)};
    d->funnelFillHelper->drawGradientPolygon(p, trapezoid, start, final);
    if (d->funnelBorder->isVisible())
        cp->drawBoundedPolygon(p, trapezoid, border, 1);
    cp->unsetAntialiasing(p);
}

// Paints the children last to first, so where bands overlap the earlier one lies on top.
void FunnelpointsItem::paint(QPainter *p)
{
    const QList<GraphicsItem *> items = children();
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        (*it)->paint(p);
}

// ---------------------------------------------------------------- parts

QPointF ChartPyramidSeriesPartItem::dataPointScreenPoint(int key) const
{
    return key >= 0 && key < 4 ? m_screen[key] : QPointF(0, 0);
}

void ChartPyramidSeriesPartItem::setDataPointScreenPoint(int key, const QPointF &point)
{
    if (key >= 0 && key < 4)
        m_screen[key] = point;
}

void ChartPyramidSeriesPartItem::calculateBoundingRect()
{
    // The corners come from a rectangle that may have a negative size when the view is small;
    // normalized() puts them in order.
    const QRectF body = QRectF(m_screen[2], m_screen[3]).normalized();
    // The full-width strip of the band, without regard to the slanting sides. Its centre lies on
    // the axis of the body, which is what centred labels need.
    m_bounds = QRectF(body.left(), body.top() + m_screen[1].x(), body.width(), m_screen[1].y() - m_screen[1].x());
}

QColor ChartPyramidSeriesPartItem::borderColor() const
{
    auto *series = pyramidOf(seriesItem());
    if (series && series->border()->color().isValid())
        return series->border()->color();
    // Without a border colour of its own the outline is the start colour at half its brightness.
    return startColor().darker(200);
}

// Returns the rectangle of the whole body, not of this band, because the drawing calls take the
// body together with the band's top and bottom. A null rectangle means there is nothing to draw.
QRectF ChartPyramidSeriesPartItem::bodyRect() const
{
    const QRectF r = QRectF(m_screen[2], m_screen[3]).normalized();
    // A band without height (a value of zero, negative or missing) has
    // nothing to show; neither has a body without area.
    if (!(r.width() > 0) || !(r.height() > 0) || !(m_screen[1].y() > m_screen[1].x()))
        return QRectF();
    return r;
}

void ChartPyramidSeriesPartItem::paint(QPainter *p)
{
    ChartPyramidSeries *series = pyramidOf(seriesItem());
    const QRectF r = bodyRect();
    // Decided anew at each paint, so a band that has lost its height is marked as hidden.
    m_visible = series && !r.isNull();
    if (!m_visible)
        return;
    const double t = m_screen[1].x();
    const double b = m_screen[1].y();
    // The setter accepts any number, so the alpha is limited here: 300 paints as 255 and -5 as 0.
    const int alpha = std::clamp(series->transparency(), 0, 255);
    QColor start = startColor();
    QColor final = finalColor();
    start.setAlpha(alpha);
    final.setAlpha(alpha);
    const QColor outline = borderColor();
    const bool transparent = series->transparency() < 255;
    ChartPainter *cp = ChartPainter::painter();
    auto *solid = qobject_cast<ChartPyramidSeries3D *>(series);
    if (!solid) {
        cp->drawPyramid(p, r, t, b, series->fillHelper()->brushGradient(r, start, final), outline, transparent);
        return;
    }
    // Depth in pixels: 10 percent of a body 300 high is 30.
    const double depth = solid->depthPercent() * r.height() / 100;
    // Sideways shift caused by the rotation, at most half the width. 30 degrees on a width of 200
    // gives 0.5 * 200 / 2 = 50.
    const double offset = std::sin(qDegreesToRadians(solid->rotation())) * r.width() / 2;
    if (!solid->isCircular()) {
        cp->drawPyramid3D(p, r, depth, series->fillHelper()->brushGradient(r, start, final),
                          QBrush(start.lighter(150)), outline, offset, t, b, transparent, false,
                          QBrush(start.darker(150)));
    } else {
        // A round body brings its own gradient, so the style set on the fill helper has no
        // influence on it.
        cp->drawPyramid3D(p, r, depth, QBrush(roundBrushGradient(r, start)), QBrush(QColor()), outline, offset, t, b,
                          transparent, true, QBrush(start.darker(150)));
    }
}

void ChartPyramidSeriesPartItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    if (auto *item = dynamic_cast<ChartPyramidSeriesItem *>(seriesItem()))
        item->drawLegendComponent(p, rect, startColor(), finalColor(), borderColor());
}

// Finds the points on the left and right edge of a band at about half its height. a is the depth
// in pixels, s the sideways shift from the rotation, and top and bottom are measured from the top
// of r.
void ChartPyramidSeriesPartItem::calculatePyramidPoints(const QRectF &r, double a, double s, double top,
                                                       double bottom, QPointF &left, QPointF &right) const
{
    // The front face is narrower than r by the depth on both sides and lower by the depth once.
    // For 200 x 300 and a depth of 30, h is 70 and body 270.
    const double h = (r.width() - 2 * a) / 2;
    const double body = r.height() - a;
    if (!(h > 0) || !(body > 0)) {
        // The depth has used up the body, and the divisions below would fail. Both points fall
        // together on the axis at the height of the band.
        left = right = QPointF(r.center().x(), r.top() + (top + bottom) / 2);
        return;
    }
    s = std::clamp(s, -h, h);
    // The shift reduces the depth that counts for the anchors: all of a at no shift, nothing when
    // s reaches h.
    const double l = s != 0 ? a * (h - std::fabs(s)) / h : a;
    const double y1 = top > 0 ? r.y() + top : r.y();
    const double y2 = bottom >= 0 ? r.y() + bottom : r.y() + body;
    // The half width grows by h / body per pixel down from the apex.
    const double slope = h / body;
    // By how much the half width grows between the two edges of the band. half then becomes the
    // width at the middle. On a flat 200 x 400 body the band 40-160 has a slope of 0.25, o = 30
    // and half = 10 + 15 = 25, so the points are (75, 100) and (125, 100).
    const double o = std::fabs((y2 - y1) * slope);
    const double half = y2 != y1 ? (y1 - r.y()) * o / (y2 - y1) + o / 2 : (y1 - r.y()) * slope;
    double m = (y1 + y2) / 2;
    // Each edge is raised by a share of l / 2 that grows with its distance from the apex: none at
    // the top, half of it in the middle and all of it at the base. The band that starts at the
    // apex keeps its plain middle.
    if (y1 > r.y())
        m = ((y1 - (1 - (r.y() + body - y1) / body) * l / 2) + (y2 - (1 - (r.y() + body - y2) / body) * l / 2)) / 2;
    left = QPointF(r.x() + a + h - half, m);
    right = QPointF(r.x() + a + h + half, m);
}

QPointF ChartPyramidSeriesPartItem::markerPoint() const
{
    ChartPyramidSeries *series = pyramidOf(seriesItem());
    ChartPyramidSeriesLabel *label = pyramidLabelOf(series);
    if (!series || !label || label->position() == ChartPyramidSeriesLabel::Center)
        return m_bounds.center();
    const QRectF r = QRectF(m_screen[2], m_screen[3]).normalized();
    double depth = 0;
    double offset = 0;
    // Depth and shift follow the formulas in paint(), so a change to one belongs in the other as
    // well. Rotation moves the anchors just for bodies that are not circular.
    if (auto *solid = qobject_cast<ChartPyramidSeries3D *>(series)) {
        depth = solid->depthPercent() * r.height() / 100;
        if (!solid->isCircular())
            offset = r.width() * std::sin(qDegreesToRadians(solid->rotation())) / 2;
    }
    QPointF left;
    QPointF right;
    calculatePyramidPoints(r, depth, offset, m_screen[1].x(), m_screen[1].y(), left, right);
    return label->position() == ChartPyramidSeriesLabel::Right ? right : left;
}

void ChartFunnelSeriesPartItem::calculateFunnelPoints(const QRectF &r, double a, const QSizeF &neck, double top,
                                                      double bottom, QPointF &left, QPointF &right) const
{
    double y = r.y();
    double l = r.height();
    double neckHeight = neck.height();
    // With depth, half of it is left free above and below, and the band and neck are scaled to the
    // rest. For a height of 300 and a depth of 30, k is 0.9: a band 100-200 becomes 90-180,
    // counted from 15 below the top.
    if (a >= 1 && r.height() > 0) {
        y = r.y() + a / 2;
        l = r.height() - a;
        const double k = l / r.height();
        top *= k;
        bottom *= k;
        neckHeight *= k;
    }
    const double y1 = y + top;
    const double y2 = y + bottom;
    double m = (y1 + y2) / 2;
    // The height of the cone above the neck; e is the y at which the neck begins.
    const double g = l - neckHeight;
    const double e = y + g;
    const double cx = r.x() + r.width() / 2;
    const double o = neck.width() / 2;
    double half;
    // A band whose middle lies in the neck is anchored at half the neck width. One that reaches
    // into the neck with its middle still above is anchored at the bend, where the outline changes
    // direction.
    if (m >= e) {
        half = o;
    } else if (y2 > e) {
        m = e;
        half = o;
    } else {
        // The cone narrows by (w / 2 - o) / g per pixel down to the neck.
        const double slope = g > 0 ? (r.width() / 2 - o) / g : 0;
        // For a 200 x 400 body with a neck of 50 x 160, the neck begins at 240 and the slope is 75
        // / 240 = 0.3125. The band 0-240 has its middle at 120, so half is 25 + 37.5 = 62.5 and
        // the points lie at x 37.5 and 162.5.
        half = o + slope * (e - m);
    }
    left = QPointF(cx - half, m);
    right = QPointF(cx + half, m);
}

QPointF ChartFunnelSeriesPartItem::markerPoint() const
{
    auto *item = dynamic_cast<ChartFunnelSeriesItem *>(seriesItem());
    auto *funnel = item ? qobject_cast<ChartFunnelSeries *>(item->series()) : nullptr;
    ChartPyramidSeriesLabel *label = pyramidLabelOf(funnel);
    if (!funnel || !label || label->position() == ChartPyramidSeriesLabel::Center)
        return m_bounds.center();
    const QRectF r = QRectF(m_screen[2], m_screen[3]).normalized();
    const auto *solid = qobject_cast<ChartFunnelSeries3D *>(funnel);
    // A flat funnel has depth 0, which skips the scaling in calculateFunnelPoints().
    const double depth = solid ? solid->depthPercent() * r.height() / 100 : 0;
    QPointF left;
    QPointF right;
    calculateFunnelPoints(r, depth, item->neckSize(), m_screen[1].x(), m_screen[1].y(), left, right);
    return label->position() == ChartPyramidSeriesLabel::Right ? right : left;
}

void ChartFunnelSeriesPartItem::paint(QPainter *p)
{
    auto *item = dynamic_cast<ChartFunnelSeriesItem *>(seriesItem());
    auto *funnel = item ? qobject_cast<ChartFunnelSeries *>(item->series()) : nullptr;
    // A missing item or series yields a null rectangle. Past the return below both pointers are
    // therefore set and are used without another test.
    const QRectF r = funnel ? bodyRect() : QRectF();
    m_visible = !r.isNull();
    if (!m_visible)
        return;
    const double t = m_screen[1].x();
    const double b = m_screen[1].y();
    // Comes from the last calculatePointLayout() of the series item, so layout has to run before
    // painting.
    const QSizeF neck = item->neckSize();
    const int alpha = std::clamp(funnel->transparency(), 0, 255);
    QColor start = startColor();
    QColor final = finalColor();
    start.setAlpha(alpha);
    final.setAlpha(alpha);
    const QColor outline = borderColor();
    ChartPainter *cp = ChartPainter::painter();
    // The 3D funnel is drawn as a round body with its own gradient from the start colour; the
    // final colour shows just in the darker brush. The flat one uses both colours through the
    // funnel's fill helper.
    if (auto *solid = qobject_cast<ChartFunnelSeries3D *>(funnel)) {
        const double depth = solid->depthPercent() * r.height() / 100;
        cp->drawFunnel3D(p, r, depth, neck.height(), neck.width(), QBrush(roundBrushGradient(r, start)), outline, t, b,
                         true, QBrush(final.darker(150)));
    } else {
        ChartFunnelSeriesPrivate *d = ChartFunnelSeriesPrivate::get(funnel);
        cp->drawFunnel(p, r, neck.height(), neck.width(), d->funnelFillHelper->brushGradient(r, start, final), outline,
                       t, b);
    }
}

void ChartFunnelSeriesPartItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    // The cast to the funnel item picks the trapezoid symbol instead of the triangle of the
    // pyramid.
    if (auto *item = dynamic_cast<ChartFunnelSeriesItem *>(seriesItem()))
        item->drawLegendComponent(p, rect, startColor(), finalColor(), borderColor());
}
