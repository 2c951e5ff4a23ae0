// SPDX-License-Identifier: MIT
#include "chartbarseries.h"
#include "chartbarseries_p.h"
#include "chartlineseries_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartaxis_p.h"
#include "chartaxisitem.h"
#include "chartborder.h"
#include "chartdrawhelpers.h"
#include "chartmodelcontroller.h"
#include "chartpainter.h"
#include "chartview2d.h"

#include <QtCore/qmap.h>
#include <QtGui/qpainter.h>

#include <cmath>
#include <memory>

// ---------------------------------------------------------------- series

ChartBarSeries2DPrivate::ChartBarSeries2DPrivate()
{
    shadowStyle.size = 4;
}

ChartBarSeries2DPrivate::~ChartBarSeries2DPrivate() = default;

// Needs q, so it runs in the ChartBarSeries2D constructor body, after the series base is built. A
// stacked series gets this label first and then another one from initStacked().
void ChartBarSeries2DPrivate::init()
{
    Q_Q(ChartSeries);
    border = std::make_unique<ChartBorder>(q);
    fillHelper = new ChartFillDrawHelper(q);
    fillHelper->setFillStyle(Qt::LinearGradientPattern);
    fillHelper->setGradientDirection(ChartFillDrawHelper::RightToLeft);
    setLabel(new ChartBarSeriesLabel);
}

// A stacked bar series would pass this cast too, so its private has a createItem() of its own that
// returns the stacked item.
ChartSeriesItem *ChartBarSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    Q_Q(ChartSeries);
    return qobject_cast<ChartBarSeries2D *>(q) ? new ChartBarSeriesItem(data, viewItem) : nullptr;
}

// The margin is raised and never lowered: 0.2 becomes 0.5, while 1 stays 1. A null axis or a
// values axis leaves it as it came.
void ChartBarSeries2DPrivate::correctAxisSideMargins(ChartAxis *axis, double, double, double &margin)
{
    // The half bars at the ends of the range stay inside the plot.
    if (axis && !axis->isValuesAxis())
        margin = std::max(margin, 0.5);
}

int ChartBarSeries2DPrivate::defaultShadowAngle() const
{
    return 350;
}

ChartBarSeries2DPrivate *ChartBarSeries2DPrivate::get(const ChartBarSeries2D *series)
{
    return series ? static_cast<ChartBarSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

// Replaces the label that init() has set, so it has to run after it. Centred, each text sits
// inside its own segment of the pile instead of at the edge where the next segment begins.
void ChartStackedBarSeries2DPrivate::initStacked()
{
    auto *seriesLabel = new ChartBarSeriesLabel;
    seriesLabel->setPosition(ChartBarSeriesLabel::ChartBarLabelCenter);
    setLabel(seriesLabel);
}

ChartView *ChartStackedBarSeries2DPrivate::createView(QObject *parent)
{
    return new ChartView2D(parent);
}

ChartSeriesItem *ChartStackedBarSeries2DPrivate::createItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
{
    Q_Q(ChartSeries);
    return qobject_cast<ChartStackedBarSeries2D *>(q) ? new ChartStackedBarSeriesItem(data, viewItem) : nullptr;
}

bool ChartStackedBarSeries2DPrivate::isSeriesView(ChartView *candidate) const
{
    return isViewSeries(candidate);
}

ChartBarSeries2D::ChartBarSeries2D()
    : ChartBarSeries2D(*new ChartBarSeries2DPrivate, nullptr)
{
}

ChartBarSeries2D::ChartBarSeries2D(ChartBarSeries2DPrivate &d, QObject *parent)
    : ChartSeries2D(d, parent)
{
    d.init();
}

ChartBarSeries2D::~ChartBarSeries2D() = default;

// Null when the label in place is not a ChartBarSeriesLabel.
ChartBarSeriesLabel *ChartBarSeries2D::label() const
{
    return qobject_cast<ChartBarSeriesLabel *>(ChartSeries::label());
}

qreal ChartBarSeries2D::width() const { return ChartBarSeries2DPrivate::get(this)->width; }
bool ChartBarSeries2D::isSideBySide() const { return ChartBarSeries2DPrivate::get(this)->sideBySide; }
int ChartBarSeries2D::distanceFixed() const { return ChartBarSeries2DPrivate::get(this)->distanceFixed; }
int ChartBarSeries2D::transparency() const { return ChartBarSeries2DPrivate::get(this)->transparency; }
ChartFillDrawHelper *ChartBarSeries2D::fillHelper() const { return ChartBarSeries2DPrivate::get(this)->fillHelper; }
ChartBorder *ChartBarSeries2D::border() const { return ChartBarSeries2DPrivate::get(this)->border.get(); }

// Measured in units of the argument axis and meant for the whole category: barSpan() divides it
// among the bars that stand side by side.
void ChartBarSeries2D::setWidth(qreal width)
{
    ChartBarSeries2DPrivate::get(this)->width = width;
    internalUpdate(ChartObject::UpdateView);
}

// When off, beforeUpdateRange() gives the bar slot 0 and the full width, so it overlaps the other
// bars at the same argument.
void ChartBarSeries2D::setSideBySide(bool sideBySide)
{
    ChartBarSeries2DPrivate::get(this)->sideBySide = sideBySide;
    internalUpdate(ChartObject::UpdateView);
}

// Counted in pixels. ChartBarSeriesPointItem::getScreenRect() adds one more and barSpan() converts
// the sum to axis units; stacked bars use a constant gap instead.
void ChartBarSeries2D::setDistanceFixed(int distance)
{
    ChartBarSeries2DPrivate::get(this)->distanceFixed = distance;
    internalUpdate(ChartObject::UpdateView);
}

void ChartBarSeries2D::setTransparency(int transparency)
{
    ChartBarSeries2DPrivate::get(this)->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

// Created on the first call and kept in the private. model() tests the pointer without creating
// anything, while setModel() comes through here and so creates the controller even for a null
// model.
ChartModelController *ChartBarSeries2D::modelController()
{
    ChartBarSeries2DPrivate *d = ChartBarSeries2DPrivate::get(this);
    if (!d->modelController)
        d->modelController = new ChartModelController(*new ChartBarModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartBarSeries2D::model() const
{
    ChartBarSeries2DPrivate *d = ChartBarSeries2DPrivate::get(this);
    return d->modelController ? d->modelController->model() : nullptr;
}

void ChartBarSeries2D::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

// The base constructor has already run init() by now. With the two calls the other way round, the
// default label would replace the centred one.
ChartStackedBarSeries2D::ChartStackedBarSeries2D()
    : ChartBarSeries2D(*new ChartStackedBarSeries2DPrivate, nullptr)
{
    static_cast<ChartStackedBarSeries2DPrivate *>(ChartSeriesPrivate::get(this))->initStacked();
}

ChartStackedBarSeries2D::~ChartStackedBarSeries2D() = default;

qreal ChartStackedBarSeries2D::stackHeight() const
{
    return static_cast<ChartStackedBarSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackHeight;
}

// Within a stack group the height of the leading series counts: updateRange() of the group's first
// item passes its own height for the whole group.
void ChartStackedBarSeries2D::setStackHeight(qreal level)
{
    static_cast<ChartStackedBarSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackHeight = level;
    internalUpdate(ChartObject::UpdateView);
}

int ChartStackedBarSeries2D::stackGroup() const
{
    return static_cast<ChartStackedBarSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackGroup;
}

// Stacked series with equal numbers share a slot and are piled together. The number is just a key:
// slots are dealt in the order of the series, not in the order of the group numbers.
void ChartStackedBarSeries2D::setStackGroup(int group)
{
    static_cast<ChartStackedBarSeries2DPrivate *>(ChartSeriesPrivate::get(this))->stackGroup = group;
    internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------- label

ChartSeriesLabelItem *ChartBarSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    Q_Q(ChartSeriesLabel);
    return new ChartBarSeriesLabelItem(q, pointItem, parent);
}

ChartBarSeriesLabel::ChartBarSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartBarSeriesLabelPrivate, parent)
{
}

ChartBarSeriesLabel::~ChartBarSeriesLabel() = default;

ChartBarSeriesLabel::BarLabelPosition ChartBarSeriesLabel::position() const
{
    return static_cast<ChartBarSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position;
}

void ChartBarSeriesLabel::setPosition(BarLabelPosition position)
{
    static_cast<ChartBarSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position = position;
    chartUpdate(UpdateView);
}

namespace {
ChartBarSeries2D *barOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartBarSeries2D *>(item->series()) : nullptr;
}

bool rotated(const ChartSeriesItem *item)
{
    const auto *view = item ? dynamic_cast<const ChartView2D *>(item->view()) : nullptr;
    return view && view->isRotated();
}

ChartBarSeriesPointItem *barPointOf(const ChartSeriesLabelItem *label)
{
    return label ? dynamic_cast<ChartBarSeriesPointItem *>(label->pointItem()) : nullptr;
}

bool centred(const ChartSeriesLabelItem *item)
{
    auto *label = item ? qobject_cast<ChartBarSeriesLabel *>(item->label()) : nullptr;
    return label && label->position() == ChartBarSeriesLabel::ChartBarLabelCenter;
}
} // namespace

// Puts the label at the bar's outer end: 90 is above, 270 below, 0 right and 180 left. A negative
// value and a reversed axis each flip the side, so together they cancel out: -3 on a normal axis
// has positive false and normal true, giving 270, while on a reversed axis both are false, giving
// 90.
double ChartBarSeriesLabelItem::locationAngle() const
{
    if (centred(this))
        return 0;
    ChartBarSeriesPointItem *bar = barPointOf(this);
    auto *series = bar ? dynamic_cast<Chart2DViewSeriesItem *>(bar->seriesItem()) : nullptr;
    const bool turned = rotated(series);
    const ChartAxis *ay = series && series->axisItemY() ? series->axisItemY()->axis() : nullptr;
    const bool positive = bar && bar->internalValue() >= 0;
    // Without a value axis the normal direction is assumed.
    const bool normal = !(ay && ChartAxisPrivate::get(ay)->runsReversed());
    if (positive != normal)
        return turned ? 180 : 270;
    return turned ? 0 : 90;
}

// Takes the middle of the edge that locationAngle() points to. Screen Y grows downwards, so a bar
// at x 10, y 40, 20 wide and 100 high gives (20, 40) for 90 and (20, 140) for 270. The exact
// comparisons hold because locationAngle() returns the literals 0, 90, 180 and 270.
QPointF ChartBarSeriesLabelItem::locationPoint() const
{
    ChartBarSeriesPointItem *bar = barPointOf(this);
    // Without a bar there is no position; NaN says so, where (0, 0) would be a real pixel.
    if (!bar)
        return QPointF(qQNaN(), qQNaN());
    const QRectF r = bar->getScreenRect();
    const QPointF centre(r.x() + r.width() / 2, r.y() + r.height() / 2);
    // Has to come before the angle tests: a centred label also reports angle 0, which further down
    // means the right edge.
    if (centred(this))
        return centre;
    const double angle = locationAngle();
    if (angle == 0)
        return QPointF(r.x() + r.width(), r.y() + r.height() / 2);
    if (angle == 180)
        return QPointF(r.x(), r.y() + r.height() / 2);
    if (angle == 90)
        return QPointF(r.x() + r.width() / 2, r.y());
    if (angle == 270)
        return QPointF(r.x() + r.width() / 2, r.y() + r.height());
    return centre;
}

// Branches the same way as paint(), so the layout is computed for the very point at which the text
// is drawn. Change both together.
void ChartBarSeriesLabelItem::calculateLayout()
{
    if (centred(this))
        Chart2DViewSeriesLabelItem::calculateLayout(locationPoint());
    else
        Chart2DViewSeriesLabelItem::calculateLayout();
}

void ChartBarSeriesLabelItem::paint(QPainter *p)
{
    if (centred(this))
        Chart2DViewSeriesLabelItem::paint(p, locationPoint());
    else
        Chart2DViewSeriesLabelItem::paint(p);
}

// ---------------------------------------------------------------- items

ChartBarSeriesItem::ChartBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : Chart2DViewSeriesItem(data, viewItem, false)
{
}

ChartBarSeriesItem::~ChartBarSeriesItem() = default;

// Gives each bar item of the view its slot and the number of bars per category. It has to run
// before updateRange(), which reads m_slot and m_firstOfGroup, and before barSpan(), which turns
// slot and count into edges.
void ChartBarSeriesItem::beforeUpdateRange()
{
    auto *view = dynamic_cast<Chart2DViewItem *>(m_viewItem);
    if (!view)
        return;
    const QList<ChartSeriesItem *> items = view->seriesItems();
    ChartBarSeriesItem *first = nullptr;
    for (ChartSeriesItem *item : items) {
        if (barOf(item)) {
            first = dynamic_cast<ChartBarSeriesItem *>(item);
            break;
        }
    }
    // The first bar item of the view distributes them all.
    if (first != this)
        return;
    // counter is the next free slot, and groups maps a stack group to the slot it got. A plain
    // series, two of group 1 and one of group 2, all side by side, get slots 0, 1, 1 and 2, and
    // counter ends at 3.
    int counter = 0;
    QMap<int, int> groups;
    QList<ChartBarSeriesItem *> bars;
    for (ChartSeriesItem *item : items) {
        auto *bar = dynamic_cast<ChartBarSeriesItem *>(item);
        ChartBarSeries2D *series = barOf(item);
        if (!bar || !series)
            continue;
        bars.append(bar);
        if (auto *stacked = qobject_cast<ChartStackedBarSeries2D *>(series)) {
            const auto known = groups.constFind(stacked->stackGroup());
            if (known != groups.cend()) {
                // A later member of a known group shares its slot and is not its first, which
                // leaves the piling in updateRange() to the leader.
                bar->m_slot = known.value();
                bar->m_firstOfGroup = false;
            } else {
                bar->m_slot = counter;
                groups.insert(stacked->stackGroup(), counter);
                bar->m_firstOfGroup = true;
                ++counter;
            }
        } else {
            bar->m_slot = counter;
            bar->m_firstOfGroup = true;
            // A plain bar that is not side by side uses up no slot, so the next series starts from
            // the same number; its own slot is reset to 0 below.
            if (series->isSideBySide())
                ++counter;
        }
    }
    // A second pass is needed because the total is not known until the last series has been dealt
    // with.
    for (ChartBarSeriesItem *bar : bars) {
        if (barOf(bar)->isSideBySide()) {
            bar->m_barsPerCategory = counter;
        } else {
            bar->m_barsPerCategory = 1;
            bar->m_slot = 0;
        }
    }
}

void ChartBarSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartBarSeries2D *series = barOf(this);
    if (!series)
        return;
    const QColor begin = beginColor();
    // QRect::right() is left + width - 1, so the added 1 restores the full size: left 0 and width
    // 12 give right 11, and 11 - 0 + 1 = 12.
    series->fillHelper()->drawGradientRect(p, QRectF(rect.left(), rect.top(), rect.right() - rect.left() + 1,
                                                      rect.bottom() - rect.top() + 1),
                                           begin, endColor(), 0, 0);
    ChartPainter::painter()->drawInnerBorder(p, QRectF(rect), begin.darker(200), 1);
}

ChartSeriesPointItem *ChartBarSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartBarSeriesPointItem(point, parent);
}

ChartStackedBarSeriesItem::ChartStackedBarSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartBarSeriesItem(data, viewItem)
{
    // No bars and slot -1 mark an item that has no place yet: updateRange() and barSpan() both
    // turn it down until beforeUpdateRange() has assigned real values.
    m_barsPerCategory = 0;
    m_slot = -1;
}

ChartStackedBarSeriesItem::~ChartStackedBarSeriesItem() = default;

void ChartStackedBarSeriesItem::updateRange()
{
    // The first item of a stack group piles the whole group.
    auto *view = dynamic_cast<Chart2DViewItem *>(m_viewItem);
    if (!m_firstOfGroup || m_slot < 0 || !view)
        return;
    auto *series = qobject_cast<ChartStackedBarSeries2D *>(this->series());
    if (!series)
        return;
    // The group is told by its number: a series that is not side by side
    // moves to slot 0, which it may share with another group.
    QList<ChartSeriesItem *> group;
    for (ChartSeriesItem *item : view->seriesItems()) {
        auto *other = qobject_cast<ChartStackedBarSeries2D *>(item->series());
        if (dynamic_cast<ChartStackedBarSeriesItem *>(item) && other && other->stackGroup() == series->stackGroup())
            group.append(item);
    }
    // The leader's stack height is applied to all members, which are passed in the view's series
    // order.
    ChartSeriesRuns::pile(group, series->stackHeight());
}

ChartSeriesPointItem *ChartStackedBarSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    return new ChartStackedBarSeriesPointItem(point, parent);
}

// ---------------------------------------------------------------- bars

bool ChartBarSeriesPointItem::barSpan(double gapPixels, double *left, double *right) const
{
    // The edges are found in units of the argument axis, not in pixels; the callers project them
    // with screenPoint(). On false, left and right are not written.
    auto *item = dynamic_cast<ChartBarSeriesItem *>(seriesItem());
    ChartBarSeries2D *series = barOf(item);
    if (!item || !series || !m_point || item->slot() < 0 || item->barsPerCategory() <= 0)
        return false;
    const double x = m_point->valueX();
    // Pixels per X unit over the shown part of the argument axis (the
    // pixels of single values are rounded: too coarse for dense bars).
    const ChartAxis *axis = item->axisItemX() ? item->axisItemX()->axis() : nullptr;
    if (!axis)
        return false;
    const QRect r = axis->boundingRect();
    // Takes the overlap of the axis range and the shown range. An axis from 0 to 10 viewed from 2
    // to 20 leaves 2 to 10; over 400 pixels that is a scale of 400 / 8 = 50.
    const double lo = std::max(axis->minValue(), axis->viewMinValue());
    const double hi = std::min(axis->maxValue(), axis->viewMaxValue());
    const double scale = (axis->isVertical() ? r.height() : r.width()) / (hi - lo);
    // Written as a negation so that NaN is refused along with zero and negative scales. A range of
    // zero length divides by zero and is caught here as infinity or NaN.
    if (!(scale > 0) || !std::isfinite(scale))
        return false;
    const int n = item->barsPerCategory();
    const int k = item->slot();
    const double width = series->width();
    // The n bars and the n - 1 gaps between them fill the group's width. With width 0.6, two bars,
    // a 2 pixel gap and scale 100, gap is 0.02 and w is (0.6 - 0.02) / 2 = 0.29. At x = 3 slot 0
    // then spans 2.70 to 2.99 and slot 1 spans 3.01 to 3.30.
    double gap = gapPixels / scale;
    double w = (width - (n - 1) * gap) / n;
    // Gaps wider than the group leave the bars no room: they go, rather
    // than the bars turning inside out over their neighbours.
    if (!(w > 0)) {
        // At scale 10 a 10 pixel gap is a whole unit, so two bars in width 0.6 would get (0.6 - 1)
        // / 2 = -0.2 each; without the gap they get 0.3.
        gap = 0;
        w = width / n;
    }
    *left = x - width / 2 + k * w + k * gap;
    *right = *left + w;
    // A bar narrower than a pixel still shows, a pixel wide about its middle.
    if (w * scale < 1) {
        // A w of 0.004 at scale 100 is 0.4 pixels; moving the edges to 0.5 / 100 on either side of
        // the middle makes it exactly one.
        const double middle = (*left + *right) / 2;
        *left = middle - 0.5 / scale;
        *right = middle + 0.5 / scale;
    }
    return true;
}

namespace {
// The bars' counterpart of ChartAreaSeriesItem::baseValue(): a minimum of 20 gives 20, one of -5
// gives 0. A NaN minimum fails the comparison and gives 0 as well.
double baseOf(const Chart2DViewSeriesItem *item)
{
    const ChartAxis *ay = item && item->axisItemY() ? item->axisItemY()->axis() : nullptr;
    const double min = ay ? ay->minValue() : 0;
    return min > 0 ? min : 0;
}

bool finiteRect(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}
} // namespace

// A default QRectF stands for "no bar": paint() returns on it, and hitTest() finds no point inside
// it.
QRectF ChartBarSeriesPointItem::getScreenRect() const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    ChartBarSeries2D *series = barOf(item);
    double left = 0;
    double right = 0;
    if (!series || !barSpan(series->distanceFixed() + 1, &left, &right))
        return QRectF();
    // The two points are opposite corners, the value at the left edge and the base at the right. A
    // value below the base, a reversed axis or a rotated view can swap them, so the rectangle is
    // normalised before its size is compared.
    const QRectF r = QRectF(item->screenPoint(left, m_internalValue), item->screenPoint(right, baseOf(item))).normalized();
    // A value with no place on the plot (NaN, beyond every pixel) has no bar.
    return finiteRect(r) && std::fabs(r.x()) < 1e9 && std::fabs(r.y()) < 1e9 && r.width() < 1e9 && r.height() < 1e9
        ? r
        : QRectF();
}

void ChartBarSeriesPointItem::paint(QPainter *p)
{
    auto *item = seriesItem();
    ChartBarSeries2D *series = barOf(item);
    const QRectF rect = getScreenRect();
    // isNull() needs both width and height to be zero, so a bar that has shrunk to a line because
    // its value equals the base still passes.
    if (!series || rect.isNull())
        return;
    // Right to left, a bar's shading and shadow are the mirror image.
    const ChartView *view = series->view();
    const bool mirrored = ChartPrivate::isRightToLeft(view ? view->chart() : nullptr);
    // Maps x to 2 * centre - x, which flips the drawing but leaves the bar in its place: a
    // rectangle from 10 to 30 has centre 20, so 10 goes to 30 and 30 to 10. The true combines this
    // with the transform already on the painter.
    if (mirrored) {
        p->save();
        p->setTransform(QTransform(-1, 0, 0, 1, 2 * rect.center().x(), 0), true);
    }
    QColor start = startColor();
    QColor final = finalColor();
    // Clamped here because QColor::setAlpha() takes no values outside 0 to 255.
    start.setAlpha(std::clamp(series->transparency(), 0, 255));
    final.setAlpha(std::clamp(series->transparency(), 0, 255));
    ChartFillDrawHelper *fill = series->fillHelper();
    if (rotated(item)) {
        // The rotated helper belongs to this call and is deleted at the end of the block; the
        // series keeps its own helper. If none is returned, the bar gets its border but no fill.
        std::unique_ptr<ChartFillDrawHelper> turned(fill->createRotatedHelper());
        if (turned)
            turned->drawGradientRect(p, rect, start, final, 0, 0);
    } else {
        // The bar is filled twice: first in shadow mode, then normally on top. The mode has to be
        // switched off in between, or the second fill would be drawn as a shadow too.
        if (series->isShadow()) {
            const ChartShadowStyle &style = series->shadowStyle();
            // Decided by the lightness of the final colour: black, at 0, takes the dark shadow
            // colour, while pure yellow, at 0.5, takes the light one.
            const QColor shadow = final.lightnessF() < 0.3 ? style.darkShadowColor : style.lightShadowColor;
            ChartPainter *cp = ChartPainter::painter();
            cp->setDrawShadowMode(true, shadow, series->shadowTransparency(), series->shadowAngle(), style.size);
            fill->drawGradientRect(p, rect, start, final, 0, 0);
            cp->setDrawShadowMode(false, QPointF(2, 2));
        }
        fill->drawGradientRect(p, rect, start, final, 0, 0);
    }
    // The fallback starts from startColor() again rather than from start, whose alpha has been
    // changed for the fill.
    const QColor border = series->border()->color().isValid() ? series->border()->color() : startColor().darker(200);
    series->border()->drawInnerBorder(p, rect, border, 0, 0);
    // Pairs with the save() above. A return placed between the two would leave the mirroring on
    // the painter for whatever is drawn next.
    if (mirrored)
        p->restore();
}

// hitInfo is filled in on a hit and left untouched otherwise, so the caller can go on trying other
// items with the same object.
bool ChartBarSeriesPointItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || !m_point || !getScreenRect().contains(QPointF(point)))
        return false;
    ChartSeries *series = m_point->series();
    ChartView *view = series ? series->view() : nullptr;
    Chart *chart = view ? view->chart() : nullptr;
    // Without a chart the index is -1, which as quint32 reads 4294967295; indexOf() gives the same
    // result for a series it does not find.
    hitInfo->m_index = quint32(chart ? chart->series().indexOf(series) : -1);
    hitInfo->m_pointIndex = quint32(m_point->index());
    hitInfo->m_hitInfo = ChartHitInfo::HitDataPoint;
    return true;
}

void ChartBarSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartBarSeries2D *series = barOf(seriesItem());
    if (!series)
        return;
    const QColor start = startColor();
    // The fill is inset by a pixel on each side, 12 by 12 becoming 10 by 10, while the border
    // follows the full rectangle.
    series->fillHelper()->drawGradientRect(p, QRectF(rect.adjusted(1, 1, -1, -1)), start, finalColor(), 0, 0);
    ChartPainter::painter()->drawInnerBorder(p, QRectF(rect), start.darker(200), 1);
}

// Unlike a plain bar, which starts at the base level, a segment spans from m_bottom to m_top, so
// setPile() must have run for it to show its share of the stack.
QRectF ChartStackedBarSeriesPointItem::getScreenRect() const
{
    auto *item = dynamic_cast<Chart2DViewSeriesItem *>(seriesItem());
    double left = 0;
    double right = 0;
    if (!item || !barSpan(3, &left, &right))
        return QRectF();
    const QPointF a = item->screenPoint(left, m_top);
    const QPointF b = item->screenPoint(right, m_bottom);
    const QRectF r(a, b);
    // The corners are used as they come, so width and height may be negative; fabs() makes the
    // limits hold for either sign.
    return finiteRect(r) && std::fabs(r.x()) < 1e9 && std::fabs(r.y()) < 1e9 && std::fabs(r.width()) < 1e9
            && std::fabs(r.height()) < 1e9
        ? r
        : QRectF();
}

// The internal value becomes the sum including this point, not the point's own value, and code
// that reads internalValue(), such as the label's locationAngle(), goes by that sum.
void ChartStackedBarSeriesPointItem::setPile(double bottom, double top)
{
    m_bottom = bottom;
    m_top = top;
    m_internalValue = top;
}

// ---------------------------------------------------------------- model

ChartBarSeries2D *ChartBarModelControllerPrivate::downCastSeries() const
{
    // Null when the series is not a bar series; reloadData() and modelChanged() then leave the
    // data alone.
    return qobject_cast<ChartBarSeries2D *>(series.data());
}

void ChartBarModelControllerPrivate::insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex)
{
    // As at loading: the value from the X cell, the label from the Y cell.
    ChartDataTablePrivate *data = table();
    // pos may equal count(), which inserts behind the last point.
    if (!model || !data || pos < 0 || pos > data->count())
        return;
    ChartDataPoint point(0, xIndex.data(Qt::DisplayRole).toDouble());
    data->insert(pos, point);
    if (ChartDataPoint *inserted = data->at(pos))
        inserted->setAxisLabelX(yIndex.data(Qt::DisplayRole).toString());
}

// Clears the table first, so a reload replaces the points instead of adding to them, and ends with
// one update of the view.
void ChartBarModelControllerPrivate::reloadData()
{
    ChartDataTablePrivate *data = table();
    ChartBarSeries2D *bars = downCastSeries();
    if (!model || !bars || !data)
        return;
    data->clear();
    // There is no count to go by: the walk ends at the first n for which either cell is invalid.
    for (int n = 0;; ++n) {
        const QModelIndex xi = modelIndexX(n);
        const QModelIndex yi = modelIndexY(n);
        if (!xi.isValid() || !yi.isValid() || xi.row() < 0)
            break;
        bars->addAxisPointY(xi.data(Qt::DisplayRole).toDouble(), yi.data(Qt::DisplayRole).toString());
    }
    bars->internalUpdate(ChartObject::UpdateView);
}

// Edits existing points in place and adds or removes none. The changed rectangle may cover cells
// the series does not use, so each cell is tested on its own.
void ChartBarModelControllerPrivate::modelChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    ChartDataTablePrivate *data = table();
    ChartBarSeries2D *bars = downCastSeries();
    if (!model || !bars || !data || !topLeft.isValid() || !bottomRight.isValid()
        || bottomRight.row() < topLeft.row())
        return;
    const bool vertical = orientation == Qt::Vertical;
    const int begin = beginPos();
    const int size = sizeRange();
    const int xAcross = vertical ? axisXColumn : axisXRow;
    const int yAcross = vertical ? axisYColumn : axisYRow;
    bool changed = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex cell = topLeft.sibling(row, column);
            // across picks the field, value or label, and along picks the point. In a vertical
            // layout these are column and row, in a horizontal one the reverse.
            const int across = vertical ? column : row;
            const int along = vertical ? row : column;
            // Skips cells of other fields and those outside the mapped stretch. With begin 2 and
            // size 5, positions 2 to 6 count, and a change at 4 belongs to point 4 - 2 = 2. A size
            // of -1 sets no upper end.
            if ((across != xAcross && across != yAcross) || along < begin || (size != -1 && along >= begin + size))
                continue;
            const QModelIndex xCell = vertical ? topLeft.sibling(row, xAcross) : topLeft.sibling(xAcross, column);
            const QModelIndex yCell = vertical ? topLeft.sibling(row, yAcross) : topLeft.sibling(yAcross, column);
            // Both cells of the pair must exist, as at loading, and the table must have a point at
            // this position; otherwise the change is passed over.
            ChartDataPoint *point = data->at(along - begin);
            if (!xCell.isValid() || !yCell.isValid() || !point)
                continue;
            if (isValueIndex(cell))
                point->setValueY(cell.data(Qt::DisplayRole).toReal());
            if (isLabelIndex(cell))
                point->setAxisLabelX(cell.data(Qt::DisplayRole).toString());
            changed = true;
        }
    }
    // One update covers the whole rectangle, and none is requested when no mapped cell was
    // touched.
    if (changed)
        bars->internalUpdate(ChartObject::UpdateView);
}
