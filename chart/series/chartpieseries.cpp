// SPDX-License-Identifier: MIT
#include "chartpieseries.h"
#include "chartpieseries_p.h"
#include "chart.h"
#include "chartborder.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartgeometry.h"
#include "chartmath.h"
#include "chartmodelcontroller.h"
#include "chartpainter.h"
#include "charttextpainter.h"
#include "charttheme.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The pie border colour of a theme file's default theme.
const QRgb DefaultPieBorder = 0x82FFFFFF;
// The limit below which a total or an area counts as zero in calcScreenPointsSlice, so that a
// share becomes 0 instead of a division by almost nothing.
const double Epsilon = std::numeric_limits<double>::epsilon();

// A value a slice can show: finite and not negative. Anything else counts
// nothing and is drawn as nothing.
bool countable(double v)
{
    // A NaN already fails v >= 0; the isfinite test is there for positive infinity, which would
    // otherwise enter the sums and turn the shares into NaN.
    return std::isfinite(v) && v >= 0;
}

// Null for a null item and for a series that is no pie, so callers test the result before using
// it.
ChartPieSeries *pieOf(const ChartSeriesItem *item)
{
    return item ? qobject_cast<ChartPieSeries *>(item->series()) : nullptr;
}

// The two 3D classes have no common 3D base: one derives from the flat pie, the other from the
// flat doughnut. Hence two casts; a null series gives false.
bool is3DSeries(const QObject *series)
{
    return qobject_cast<const ChartPieSeries3D *>(series) || qobject_cast<const ChartDoughnutSeries3D *>(series);
}

// The 3D doughnut derives from the 2D one, so a single cast covers both. Zero stands for a solid
// pie, and also for a null series.
int holeOf(const ChartPieSeries *series)
{
    const auto *doughnut = qobject_cast<const ChartDoughnutSeries2D *>(series);
    return doughnut ? doughnut->holePercent() : 0;
}

// Each 3D class keeps the angle in its own private, so each has to be asked by its own type. Other
// series get 45 degrees.
int aspectOf(const ChartPieSeries *series)
{
    if (const auto *pie = qobject_cast<const ChartPieSeries3D *>(series))
        return pie->aspectAngle();
    if (const auto *doughnut = qobject_cast<const ChartDoughnutSeries3D *>(series))
        return doughnut->aspectAngle();
    return 45;
}

// Collects the slices in child order. Flat and 3D layout both hand a running angle from one slice
// to the next, so this order is the order around the pie. The list only borrows its pointers and
// is built anew on each call.
QList<ChartPieSeriesSliceItem *> slicesOf(const ChartSeriesItem *item)
{
    QList<ChartPieSeriesSliceItem *> slices;
    if (!item || !item->pointsItem())
        return slices;
    for (GraphicsItem *child : item->pointsItem()->children()) {
        if (auto *slice = dynamic_cast<ChartPieSeriesSliceItem *>(child))
            slices.append(slice);
    }
    return slices;
}

// Uses the built-in colour when there is no theme above the object, when the theme has no pie
// part, or when its border colour is invalid.
QColor themeBorderColor(const QObject *object)
{
    ChartTheme *theme = ChartTheme::themeTopParent(object);
    ChartPieSeriesTheme *pie = theme ? theme->pieTheme() : nullptr;
    return pie && pie->borderColor.isValid() ? pie->borderColor : QColor::fromRgba(DefaultPieBorder);
}
} // namespace

// ---------------------------------------------------------------- series

ChartPieSeriesPrivate::ChartPieSeriesPrivate()
    : data(new ChartDataTablePrivate)
{
    alternateColor = true;
}

ChartPieSeriesPrivate::~ChartPieSeriesPrivate() = default;

// Separate from the constructor because the border takes the public series as its argument, and
// that object is not known yet while the private is being constructed.
void ChartPieSeriesPrivate::init()
{
    Q_Q(ChartSeries);
    border = new ChartBorder(q);
}

// The static cast holds because the ChartPieSeries constructor accepts nothing but a
// ChartPieSeriesPrivate. A null series gives null.
ChartPieSeriesPrivate *ChartPieSeriesPrivate::get(const ChartPieSeries *series)
{
    return series ? static_cast<ChartPieSeriesPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartView *ChartPieSeries2DPrivate::createView(QObject *parent)
{
    return new ChartPieView2D(parent);
}

// Accepts the class that createView makes. The 3D view derives from ChartView directly and not
// from this one, so a flat pie refuses it.
bool ChartPieSeries2DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPieView2D *>(candidate) != nullptr;
}

// One item class serves flat and 3D pies alike; it asks is3DSeries at run time where layout,
// slices and painting differ.
ChartSeriesItem *ChartPieSeries2DPrivate::createItem(ChartDataTablePrivate *table, ChartViewItem *viewItem)
{
    return new ChartPieSeriesItem(table, viewItem);
}

void ChartPieSeries2DPrivate::init()
{
    setLabel(new ChartPieSeriesLabel);
}

ChartView *ChartPieSeries3DPrivate::createView(QObject *parent)
{
    return new ChartPieView3D(parent);
}

bool ChartPieSeries3DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPieView3D *>(candidate) != nullptr;
}

// The 3D doughnut uses the same view class as the 3D pie, and isViewSeries below tests for that
// class.
ChartView *ChartDoughnutSeries3DPrivate::createView(QObject *parent)
{
    return new ChartPieView3D(parent);
}

bool ChartDoughnutSeries3DPrivate::isViewSeries(ChartView *candidate) const
{
    return qobject_cast<ChartPieView3D *>(candidate) != nullptr;
}

ChartPieSeries::ChartPieSeries(ChartPieSeriesPrivate &d, QObject *parent)
    : ChartSeries(d, parent)
{
    // The table is made in the private's constructor, before the series exists, so the link back
    // to the series can be set here at the earliest.
    d.data->setSeries(this);
    // The qualified name picks exactly the base step, which makes the border. The label is added
    // later by the ChartPieSeries2D constructor, through the init() of its own private.
    d.ChartPieSeriesPrivate::init();
}

ChartPieSeries::~ChartPieSeries() = default;

// The private owns the table; callers borrow the pointer and must not delete it.
ChartDataTablePrivate *ChartPieSeries::data() const
{
    return ChartPieSeriesPrivate::get(this)->data.get();
}

// Null when the label set on the base is of another type. calcInternalArea then returns without
// touching the old area.
ChartPieSeriesLabel *ChartPieSeries::label() const
{
    return qobject_cast<ChartPieSeriesLabel *>(ChartSeries::label());
}

QColor ChartPieSeries::borderColor() const
{
    // A valid colour set on the border wins; otherwise the theme decides, with the built-in colour
    // as the last resort.
    const ChartBorder *border = ChartPieSeriesPrivate::get(this)->border;
    if (border && border->color().isValid())
        return border->color();
    return themeBorderColor(this);
}

ChartBorder *ChartPieSeries::border() const
{
    return ChartPieSeriesPrivate::get(this)->border;
}

int ChartPieSeries::rotation() const { return ChartPieSeriesPrivate::get(this)->rotation; }
int ChartPieSeries::heightPercent() const { return ChartPieSeriesPrivate::get(this)->heightPercent; }
// There is no separate flag: a percentage of 0 switches exploding off, and a negative one counts
// as off too.
bool ChartPieSeries::isExploded() const { return explodeRelativeSizePercent() > 0; }

int ChartPieSeries::explodeRelativeSizePercent() const
{
    return ChartPieSeriesPrivate::get(this)->explodeRelativeSizePercent;
}

// Degrees, stored without limits. A positive rotation moves the first slice counter-clockwise from
// 12 o'clock: flat pies start at -(rotation + 90) from 3 o'clock, 3D pies at -rotation from 12
// o'clock.
void ChartPieSeries::setRotation(int rotation)
{
    ChartPieSeriesPrivate::get(this)->rotation = rotation;
    internalUpdate(ChartObject::UpdateView);
}

void ChartPieSeries::setHeightPercent(int percent)
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    // Clamping comes before the comparison, so setting 250 twice stores 200 once and asks for one
    // update.
    const int clamped = ChartMath::clamp(percent, 0, 200);
    if (d->heightPercent == clamped)
        return;
    d->heightPercent = clamped;
    internalUpdate(ChartObject::UpdateView);
}

// Stored as given. Flat layout uses the number twice, as pixels to shrink the pie by and as a part
// of the radius to move a slice by; 3D layout uses it as pixels for both.
void ChartPieSeries::setExplodeRelativeSizePercent(int percent)
{
    ChartPieSeriesPrivate::get(this)->explodeRelativeSizePercent = percent;
    internalUpdate(ChartObject::UpdateView);
}

ChartDataPoint *ChartPieSeries::add(double value, bool special, const QString &label, const QColor &color)
{
    ChartDataPoint *point = data()->addY(value, special, label, color);
    // One new value changes the share of the other slices as well, so the whole view is laid out
    // again and not just the new slice.
    internalUpdate(ChartObject::UpdateView);
    return point;
}

int ChartPieSeries::count() const { return data()->count(); }
ChartDataPoint *ChartPieSeries::at(int index) const { return data()->at(index); }

void ChartPieSeries::remove(int index)
{
    data()->remove(index);
    internalUpdate(ChartObject::UpdateView);
}

void ChartPieSeries::clear()
{
    data()->clear();
    internalUpdate(ChartObject::UpdateView);
}

ChartModelController *ChartPieSeries::modelController()
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    // Made on first use, so a series filled through add() carries no controller. model() and
    // setModel() both come through here, which means that even reading the model creates one.
    if (!d->modelController)
        d->modelController = new ChartModelController(*new ChartPieModelControllerPrivate, this);
    return d->modelController;
}

QAbstractItemModel *ChartPieSeries::model()
{
    return modelController()->model();
}

void ChartPieSeries::setModel(QAbstractItemModel *model)
{
    modelController()->setModel(model);
}

ChartPieSeries2D::ChartPieSeries2D()
    : ChartPieSeries2D(*new ChartPieSeries2DPrivate, nullptr)
{
}

ChartPieSeries2D::ChartPieSeries2D(ChartPieSeries2DPrivate &d, QObject *parent)
    : ChartPieSeries(d, parent)
{
    // The doughnut and both 3D classes construct through this constructor, so each gets its label
    // here, once, and need not call init() again.
    d.init();
}

ChartPieSeries2D::~ChartPieSeries2D() = default;

ChartDoughnutSeries2D::ChartDoughnutSeries2D()
    : ChartDoughnutSeries2D(*new ChartDoughnutSeries2DPrivate, nullptr)
{
}

// Takes the wider private type so that the 3D doughnut can pass its own private through.
ChartDoughnutSeries2D::ChartDoughnutSeries2D(ChartPieSeries2DPrivate &d, QObject *parent)
    : ChartPieSeries2D(d, parent)
{
}

ChartDoughnutSeries2D::~ChartDoughnutSeries2D() = default;

int ChartDoughnutSeries2D::holePercent() const
{
    return ChartPieSeriesPrivate::get(this)->holePercent;
}

// The percentage of the outer radius that stays open, stored without limits. Drawing and hit
// testing both divide it by 100, so 60 leaves a hole of 0.6 times the radius.
void ChartDoughnutSeries2D::setHolePercent(int percent)
{
    ChartPieSeriesPrivate *d = ChartPieSeriesPrivate::get(this);
    if (d->holePercent == percent)
        return;
    d->holePercent = percent;
    internalUpdate(ChartObject::UpdateView);
}

ChartPieSeries3D::ChartPieSeries3D()
    : ChartPieSeries3D(*new ChartPieSeries3DPrivate, nullptr)
{
}

ChartPieSeries3D::ChartPieSeries3D(ChartPieSeries3DPrivate &d, QObject *parent)
    : ChartPieSeries2D(d, parent)
{
}

ChartPieSeries3D::~ChartPieSeries3D() = default;

int ChartPieSeries3D::aspectAngle() const
{
    // The cast relies on the constructor, which takes a ChartPieSeries3DPrivate; a subclass has to
    // pass a private derived from it.
    return static_cast<ChartPieSeries3DPrivate *>(ChartSeriesPrivate::get(this))->aspectAngle;
}

// Degrees of tilt. The vertical radius is the horizontal one times the sine, the wall height goes
// with the cosine: 90 looks straight down on a full circle without a wall, 30 halves the vertical
// radius.
void ChartPieSeries3D::setAspectAngle(int angle)
{
    auto *d = static_cast<ChartPieSeries3DPrivate *>(ChartSeriesPrivate::get(this));
    if (d->aspectAngle == angle)
        return;
    d->aspectAngle = angle;
    internalUpdate(ChartObject::UpdateView);
}

ChartDoughnutSeries3D::ChartDoughnutSeries3D()
    : ChartDoughnutSeries3D(*new ChartDoughnutSeries3DPrivate, nullptr)
{
}

ChartDoughnutSeries3D::ChartDoughnutSeries3D(ChartDoughnutSeries3DPrivate &d, QObject *parent)
    : ChartDoughnutSeries2D(d, parent)
{
}

ChartDoughnutSeries3D::~ChartDoughnutSeries3D() = default;

int ChartDoughnutSeries3D::aspectAngle() const
{
    // This field is separate from the one of ChartPieSeries3D, since the two classes share no 3D
    // private; aspectOf chooses between them.
    return static_cast<ChartDoughnutSeries3DPrivate *>(ChartSeriesPrivate::get(this))->aspectAngle;
}

void ChartDoughnutSeries3D::setAspectAngle(int angle)
{
    auto *d = static_cast<ChartDoughnutSeries3DPrivate *>(ChartSeriesPrivate::get(this));
    if (d->aspectAngle == angle)
        return;
    d->aspectAngle = angle;
    internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------- views

ChartViewItem *ChartPieView2DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    return new ChartPieViewItem(q, parent);
}

ChartViewItem *ChartPieView3DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    // The same item class as for the flat view. The difference between the two lies in the series,
    // not in the view item.
    return new ChartPieViewItem(q, parent);
}

ChartPieView2D::ChartPieView2D(QObject *parent)
    : ChartView(*new ChartPieView2DPrivate, parent)
{
}

ChartPieView2D::~ChartPieView2D() = default;

ChartPieView3D::ChartPieView3D(QObject *parent)
    : ChartView(*new ChartPieView3DPrivate, parent)
{
}

ChartPieView3D::~ChartPieView3D() = default;

ChartPieViewItem::ChartPieViewItem(ChartView *view, GraphicsItem *parent)
    : ChartViewItem(view, parent)
{
    m_seriesItem = new GraphicsItem(this);
    // The labels of all series in the view share this one layer, which is what lets them keep
    // clear of each other while painting.
    m_labelsItem = new ChartPieLabelsItem(this);
}

ChartPieViewItem::~ChartPieViewItem() = default;

// An empty view keeps its former layout. Otherwise each pie in it is laid out over the full
// bounding rectangle.
void ChartPieViewItem::calculateSeriesLayout()
{
    if (count() == 0 || !m_seriesItem)
        return;
    for (GraphicsItem *child : m_seriesItem->children()) {
        if (auto *series = dynamic_cast<ChartPieSeriesItem *>(child)) {
            // Points go first: labels take their anchor from the slice's draw helper or its 3D
            // screen points, which this call fills.
            series->calculatePointLayout(m_boundingRect);
            series->calculateLabelLayout();
        }
    }
}

// ---------------------------------------------------------------- series item

ChartPieSeriesItem::ChartPieSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : ChartSeriesItem(data, viewItem)
{
}

ChartPieSeriesItem::~ChartPieSeriesItem() = default;

// The 3D slice is itself a ChartPieSeriesSliceItem, so slicesOf and the share calculation handle
// both kinds in the same way.
ChartSeriesPointItem *ChartPieSeriesItem::createSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
{
    if (is3DSeries(series()))
        return new ChartPie3DSeriesSliceItem(point, parent);
    return new ChartPieSeriesSliceItem(point, parent);
}

// Gives each slice its part of the whole as a number from 0 to 1. It has to run before the slices
// are laid out, since their angles come from these fractions.
void ChartPieSeriesItem::calculateValues()
{
    const QList<ChartPieSeriesSliceItem *> slices = slicesOf(this);
    if (slices.size() == 1) {
        // One slice is the whole pie, whatever its value, as long as it
        // has one.
        const ChartDataPoint *point = slices.first()->point();
        slices.first()->setValueFraction(point && std::isfinite(point->valueY()) ? 1.0 : 0.0);
        return;
    }
    // Summed relative to the largest value, so that huge values do not
    // overflow the total.
    double largest = 0;
    for (const ChartPieSeriesSliceItem *slice : slices) {
        const double v = slice->point() ? slice->point()->valueY() : 0;
        if (countable(v))
            largest = std::max(largest, v);
    }
    double total = 0;
    if (largest > 0) {
        for (const ChartPieSeriesSliceItem *slice : slices) {
            const double v = slice->point() ? slice->point()->valueY() : 0;
            if (countable(v))
                total += v / largest;
        }
    }
    // Happens when no value is above zero. The 1 just keeps the divisor valid; the shares still
    // come out as 0.
    if (!(total > 0))
        total = 1;
    for (ChartPieSeriesSliceItem *slice : slices) {
        const double v = slice->point() ? slice->point()->valueY() : 0;
        // For the values 1 and 3 the largest is 3 and the total 1/3 + 1 = 4/3, which gives 0.25
        // and 0.75. The test of largest comes before the division, so 0 / 0 is not computed; the
        // clamp removes rounding beyond 1.
        slice->setValueFraction(countable(v) && largest > 0 ? std::clamp(v / largest / total, 0.0, 1.0) : 0.0);
    }
}

// Finds the square the pie is drawn in. Labels outside the pie take room on all four sides, so the
// space is set by the widest and the tallest label text.
void ChartPieSeriesItem::calcInternalArea(const QRectF &r)
{
    ChartPieSeries *pie = pieOf(this);
    ChartPieSeriesLabel *label = pie ? pie->label() : nullptr;
    if (!label)
        return;
    QRectF usable;
    if (label->isVisible() && !label->isInside()) {
        double w = 0;
        double h = 0;
        for (ChartPieSeriesSliceItem *slice : slicesOf(this)) {
            if (!slice->point())
                continue;
            const ChartTextPainter text(label->pointLabel(slice->point(), -1), label->font(), label->antialiasing());
            w = std::max(w, text.size().width());
            h = std::max(h, text.size().height());
        }
        const double l = label->lineLength() + 6;
        // In a 400 by 300 area with labels up to 60 by 20 and lines of 10, l is 16 and the usable
        // part is 248 by 228. The pie square is then 228 wide and starts 86 from the left.
        usable = QRectF(r.x() + w + l, r.y() + h + l, r.width() - 2 * (w + l), r.height() - 2 * (h + l));
    } else {
        usable = QRectF(r.x() + 10, r.y() + 10, r.width() - 20, r.height() - 20);
    }
    double s = std::min(usable.width(), usable.height());
    // Labels larger than the area would give a negative size; one pixel at the centre keeps the
    // later ellipse arithmetic defined.
    if (s < 0) {
        usable = QRectF(r.center(), QSizeF(1, 1));
        s = 1;
    }
    // Width and height are the same, centred in the usable part, so a flat pie is a circle
    // whatever the shape of the view.
    m_internalRect = QRectF(usable.x() + (usable.width() - s) / 2, usable.y() + (usable.height() - s) / 2, s, s);
    if (!is3DSeries(pie)) {
        // Leaves a margin for slices that move outwards: with 10, the square of 228 shrinks to
        // 208. The 3D layout makes its own margin in calcScreenPoints, so it is left out here.
        const double e = pie->explodeRelativeSizePercent();
        m_internalRect.adjust(e, e, -e, -e);
    }
}

// The steps depend on each other: shares first, then the area, then the 3D points, which need the
// area, and last the slices, which need both shares and area.
void ChartPieSeriesItem::calculatePointLayout(const QRect &rect)
{
    calculateValues();
    // QRect::right() is left + width - 1, and bottom() likewise, so the added 1 restores the full
    // size.
    calcInternalArea(QRectF(rect.left(), rect.top(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1));
    ChartPieSeries *pie = pieOf(this);
    if (pie && is3DSeries(pie))
        calcScreenPoints(m_internalRect);
    // Centred on the origin. Slices keep their geometry relative to it and add their base point
    // when drawing or hit testing.
    const ChartEllipse e(QPointF(0, 0), m_internalRect.width() / 2, m_internalRect.height() / 2);
    // Screen y grows downwards, so with rotation 0 the start of -90 degrees points to 12 o'clock.
    double a = -e.calcEllipseAngleFromCircleAngle(qDegreesToRadians(double((pie ? pie->rotation() : 0) + 90)));
    // The angle is passed by reference: each slice begins at it and leaves its own end there for
    // the next one. Changing the order of the slices changes where they stand.
    for (ChartPieSeriesSliceItem *slice : slicesOf(this))
        slice->calculateLayout(a);
}

void zvl_calculateViewLabels(ChartViewItem *viewItem)
{
    GraphicsItem *labels = viewItem ? viewItem->labelsItem() : nullptr;
    if (!labels)
        return;
    for (GraphicsItem *child : labels->children()) {
        if (auto *label = dynamic_cast<ChartSeriesLabelItem *>(child))
            label->calculateLayout();
    }
}

// Covers the labels of the whole view, not just those of this pie. With several pies the work is
// repeated without harm, because each label resets itself before its layout.
void ChartPieSeriesItem::calculateLabelLayout()
{
    zvl_calculateViewLabels(m_viewItem);
}

// Turns the area into the top ellipse and the wall height of the 3D pie, then lets the slices
// place themselves around it one after another.
void ChartPieSeriesItem::calcScreenPoints(const QRectF &r)
{
    ChartPieSeries *pie = pieOf(this);
    if (!pie)
        return;
    const QList<ChartPieSeriesSliceItem *> slices = slicesOf(this);
    double total = 0;
    double e = 0;
    for (const ChartPieSeriesSliceItem *slice : slices) {
        const ChartDataPoint *point = slice->point();
        const double v = point ? point->valueY() : 0;
        if (!countable(v))
            continue;
        total += v;
        // Room for exploding is kept only when a countable special slice will really move;
        // otherwise the pie uses the full area.
        if (point->special() && pie->isExploded())
            e = pie->explodeRelativeSizePercent();
    }
    e = std::trunc(e);
    // The margin is needed on both sides, since a special slice can point in any direction.
    const double w = r.width() - 2 * e;
    const double h = r.height() - 2 * e;
    QPointF c(r.x() + e + w / 2, r.y() + e + h / 2);
    const double d = pie->heightPercent() / 100.0 / 5;
    const double alpha = qDegreesToRadians(double(aspectOf(pie)));
    // The drawn height is the wall plus two vertical radii, rx * (d * cos + 2 * sin), so h / fit
    // is the largest radius that fits. At height 100 and 45 degrees, d is 0.2 and fit about 1.56:
    // an area of 200 by 200 allows 128.6, and the width limits rx to 100.
    const double fit = d * std::cos(alpha) + 2 * std::sin(alpha);
    double rx = fit > 0 ? std::min(w / 2, h / fit) : w / 2;
    // Written as a negation so that a NaN also ends up as 0, besides the negative radius of an
    // area smaller than its margins.
    if (!(rx > 0))
        rx = 0;
    double ry = rx * std::sin(alpha);
    const double depth = d * rx * std::cos(alpha);
    // The wall hangs below the top ellipse, so the centre goes up by half of it to keep the whole
    // body in the middle.
    c.ry() -= depth / 2;
    // An angle of 0 would flatten the ellipse to a line; a tenth of a pixel keeps it an ellipse.
    if (!(ry > 0))
        ry = 0.1;
    // Here angles are measured clockwise from 12 o'clock, unlike in the flat layout, which counts
    // from 3 o'clock.
    double t = qDegreesToRadians(double(-pie->rotation()));
    for (ChartPieSeriesSliceItem *slice : slices) {
        if (auto *slice3D = dynamic_cast<ChartPie3DSeriesSliceItem *>(slice))
            slice3D->calcScreenPointsSlice(c, t, rx, ry, 0, total, 2 * M_PI * rx * ry, depth);
    }
}

void ChartPieSeriesItem::paint(QPainter *p)
{
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    GraphicsItem::paint(p);
    // Walls of 3D slices overlap their neighbours, so these slices need a drawing pass ordered by
    // depth; flat slices do not.
    if (is3DSeries(series()))
        sortedDataDrawing(p);
    cp->unsetAntialiasing(p);
}

// Sorts the 3D slices so that nearer walls are painted over farther ones. It reads the screen
// points and the percentage that calcScreenPointsSlice stores, so the layout must have run before.
void ChartPieSeriesItem::sortedDataDrawing(QPainter *p)
{
    ChartPieSeries *pie = pieOf(this);
    if (!pie)
        return;
    struct Entry
    {
        ChartPie3DSeriesSliceItem *slice;
        double angle;
    };
    QList<Entry> left;
    QList<Entry> right;
    ChartPie3DSeriesSliceItem *big = nullptr;
    ChartPie3DSeriesSliceItem *skipped = nullptr;
    ChartPie3DSeriesSliceItem *front = nullptr;
    ChartPie3DSeriesSliceItem *back = nullptr;
    // Brings an angle that is at most one turn off back into 0 to 360, so that the slices can be
    // compared: -90 becomes 270.
    const auto normal = [](double degrees) {
        if (degrees < 0)
            degrees += 360;
        if (degrees > 360)
            degrees -= 360;
        return degrees;
    };
    for (ChartPieSeriesSliceItem *item : slicesOf(this)) {
        auto *slice = dynamic_cast<ChartPie3DSeriesSliceItem *>(item);
        // Slices without a positive value have no screen points and take no part in the ordering.
        if (!slice || slice->isEmptyScreenPoints() || !slice->point())
            continue;
        const QPointF c = slice->screenPoint(ChartPie3DSeriesSliceItem::Center);
        const double x0 = slice->screenPoint(ChartPie3DSeriesSliceItem::StartPoint).x();
        const double x1 = slice->screenPoint(ChartPie3DSeriesSliceItem::EndPoint).x();
        const double t0 = slice->screenPoint(ChartPie3DSeriesSliceItem::Angles).x();
        // valueY1 holds the share in percent, written by calcScreenPointsSlice. At most one slice
        // can exceed 50.
        const double percent = slice->point()->valueY1();
        if (percent > 50) {
            big = slice;
            if (percent < 100 && pie->isExploded())
                skipped = slice;
        }
        // The centre lies between the two rim ends, so the slice reaches across the vertical line
        // through it, at the back or at the front.
        if (c.x() >= std::min(x0, x1) && c.x() <= std::max(x0, x1)) {
            // Since y grows downwards, a marker with a smaller y than the centre is on the far
            // side of the pie.
            if (c.y() > slice->markerPoint().y()) {
                if (!back) {
                    back = slice;
                    continue;
                }
            } else if (!front) {
                front = slice;
                continue;
            }
        }
        const Entry entry{slice, normal(qRadiansToDegrees(t0))};
        // Left slices go in by falling start angle and right ones by rising start angle. Clockwise
        // from 12 o'clock, 350 comes before 200 on the left and 10 before 100 on the right, so
        // both lists run from the back to the front. Equal angles keep their order.
        if (c.x() > x0) {
            auto at = std::find_if(left.begin(), left.end(), [&](const Entry &e) { return e.angle < entry.angle; });
            left.insert(at, entry);
        } else {
            auto at = std::find_if(right.begin(), right.end(), [&](const Entry &e) { return e.angle > entry.angle; });
            right.insert(at, entry);
        }
    }
    for (const QList<Entry> *list : {&left, &right}) {
        for (const Entry &entry : *list) {
            if (entry.slice != skipped)
                entry.slice->paint(p);
        }
    }
    // The slice facing the viewer follows both side lists, so that its outer wall covers the edges
    // of its neighbours.
    if (front && front != skipped)
        front->paint(p);
    if (big && big != front && big != skipped)
        big->paint(p);
}

// Looks for the slice under a point and reports the first one that contains it. On a miss hitInfo
// stays unchanged. It needs a finished layout, because slices without a draw helper are passed
// over.
bool ChartPieSeriesItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!(flags & ChartHitInfo::HitDataPoint) || !hitInfo)
        return false;
    const QList<ChartPieSeriesSliceItem *> slices = slicesOf(this);
    for (ChartPieSeriesSliceItem *slice : slices) {
        const ChartPieDrawHelper *helper = slice->pieDrawHelper();
        // A slice without share has no area: an empty arc would read as a
        // whole turn.
        if (!helper || !(slice->valueFraction() > 0) || !slice->point())
            continue;
        const ChartEllipse &e = helper->ellipse();
        // The helper's ellipse includes the shift of an exploded slice, so the hit area moves with
        // the drawing; the base point brings it to view coordinates.
        const QRectF r = QRectF(e.center().x() - e.rx(), e.center().y() - e.ry(), 2 * e.rx(), 2 * e.ry())
                             .translated(slice->basePoint());
        if (ChartMath::pointInPie(r, helper->beginAngle(), helper->beginAngle() + helper->sweepAngle(), QPointF(point),
                                  helper->holePercent() * 0.01)) {
            hitInfo->m_hitInfo = ChartHitInfo::HitDataPoint;
            hitInfo->m_pointIndex = quint32(slice->point()->index());
            return true;
        }
    }
    return false;
}

void ChartPieSeriesItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartPieSeries *pie = pieOf(this);
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const ChartEllipse e(QPointF(rect.left() + 1, rect.bottom() - 1), rect.right() - rect.left() - 1,
                         rect.bottom() - rect.top() - 1);
    // The series symbol is a quarter pie whose centre sits one pixel inside the lower left corner
    // of the rectangle.
    const ChartPieDrawHelper helper(pie, 0, M_PI / 2, e, 0, 0);
    helper.drawPie(p, beginColor(), endColor(), QPointF(0, 0));
    // The null test comes first, so a series that is no pie still gets an outline, in the theme
    // colour.
    if (!pie || pie->border()->isVisible())
        helper.drawBoundedPie(p, pie ? pie->borderColor() : themeBorderColor(this->series()), 1, QPointF(0, 0));
    cp->unsetAntialiasing(p);
}

// ---------------------------------------------------------------- slices

ChartPieSeriesSliceItem::ChartPieSeriesSliceItem(ChartDataPoint *point, GraphicsItem *parent)
    : ChartSeriesPointItem(point, parent)
{
}

ChartPieSeriesSliceItem::~ChartPieSeriesSliceItem() = default;

// Turns the slice's share into angles. The caller's angle is the start, and the end is written
// back to it for the next slice.
void ChartPieSeriesSliceItem::calculateLayout(double &a)
{
    // Dropped before the early return, so that a slice without a series keeps no geometry from an
    // earlier layout.
    m_helper.reset();
    auto *item = dynamic_cast<ChartPieSeriesItem *>(seriesItem());
    ChartPieSeries *pie = pieOf(item);
    if (!item || !pie)
        return;
    const QRectF r = item->internalBoundingRect();
    m_basePoint = QPointF(r.x() + r.width() / 2, r.y() + r.height() / 2);
    const ChartEllipse e(QPointF(0, 0), r.width() / 2, r.height() / 2);
    // The end is found from the sector's area and not from an angle, so shares stay true on any
    // ellipse; on a circle, 0.25 is a quarter turn.
    const double end = e.calcEllipseSectorFinishAngle(e.area() * m_fraction, a);
    const int hole = holeOf(pie);
    ChartEllipse own = e;
    if (m_point && m_point->special() && m_fraction > 0) {
        // Built for its half angle alone, the direction in which the slice moves away from the
        // centre.
        const ChartPieDrawHelper probe(pie, a, end, e, 0, hole);
        const double g = probe.halfAngle();
        // With 29 percent and a radius of 100, the slice moves 100 * 29 / 145 = 20 pixels.
        const double radius = e.calcEllipseRadius(-g) * pie->explodeRelativeSizePercent() / 145.0;
        // The radii stay the same and only the centre shifts, so an exploded slice is as large as
        // the others.
        own = ChartEllipse(QPointF(radius * std::cos(g), radius * std::sin(g)), e.rx(), e.ry());
    }
    m_helper = std::make_unique<ChartPieDrawHelper>(pie, a, end, own, 0, hole);
    a = end;
}

void ChartPieSeriesSliceItem::paint(QPainter *p)
{
    // A slice without share (zero, negative, missing) draws nothing.
    if (!m_helper || !(m_fraction > 0))
        return;
    ChartPieSeries *pie = pieOf(seriesItem());
    m_helper->drawPie(p, startColor(), finalColor(), m_basePoint);
    if (pie && pie->border()->isVisible())
        m_helper->drawBoundedPie(p, pie->borderColor(), pie->border()->thickness(), m_basePoint);
}

void ChartPieSeriesSliceItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    ChartPieSeries *pie = pieOf(seriesItem());
    ChartPainter *cp = ChartPainter::painter();
    cp->setAntialiasing(p, true);
    const QPointF c((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    // The sides are integers, so the halves are rounded down before they become a double: a width
    // difference of 16 gives 6.
    const double radius = std::max((rect.bottom() - rect.top() - 3) / 2, (rect.right() - rect.left() - 3) / 2);
    const bool ring = holeOf(pie) > 0;
    // The symbol covers about 293 degrees, which leaves an open wedge so that it reads as a pie. A
    // ring is drawn with a fixed hole of 40 percent, whatever the series uses, to stay legible at
    // this size.
    const ChartPieDrawHelper helper(pie, 0, 3 * M_PI / 2 + 0.4, ChartEllipse(c, radius, radius), 0, ring ? 40 : 0);
    if (ring)
        helper.drawTorus(p, startColor(), finalColor());
    else
        helper.drawPie(p, startColor(), finalColor(), QPointF(0, 0));
    if (!pie || pie->border()->isVisible())
        helper.drawBoundedPie(p, pie ? pie->borderColor() : themeBorderColor(seriesItem()), 1, QPointF(0, 0));
    cp->unsetAntialiasing(p);
}

// A missing key reads as (0, 0), which looks like a real position. Ask isEmptyScreenPoints first
// where that matters.
QPointF ChartPie3DSeriesSliceItem::screenPoint(int key) const
{
    return m_points.value(key, QPointF(0, 0));
}

void ChartPie3DSeriesSliceItem::setScreenPoint(int key, const QPointF &point)
{
    m_points.insert(key, point);
}

void ChartPie3DSeriesSliceItem::removeAllScreenPoints()
{
    m_points.clear();
}

// Empty means that the slice has nothing to show; painting, sorting and label layout all rely on
// this sign.
bool ChartPie3DSeriesSliceItem::isEmptyScreenPoints() const
{
    return m_points.isEmpty();
}

// Places one slice from the running angle t and moves t to its end. A slice that shows nothing
// leaves t alone, so the next one begins at the same place.
void ChartPie3DSeriesSliceItem::calcScreenPointsSlice(const QPointF &c, double &t, double rx, double ry,
                                                      double inner, double total, double fullArea, double depth)
{
    // Cleared before any early return, so a value that has dropped to zero does not keep its
    // former shape.
    removeAllScreenPoints();
    if (!m_point)
        return;
    ChartPieSeries *pie = pieOf(seriesItem());
    const double e = pie && pie->isExploded() && m_point->special() ? pie->explodeRelativeSizePercent() : 0;
    const double v = m_point->valueY();
    if (!countable(v) || v <= 0)
        return;
    // A value of 30 in a total of 120 is 25 percent, and the sweep below is then a quarter turn. A
    // total near zero or not finite gives 0 percent.
    const double percent = total < Epsilon || !std::isfinite(total) ? 0 : std::fabs(v) * 100 / total;
    // Stored in the data point itself, where sortedDataDrawing reads it back as a percentage.
    m_point->setValueY1(percent);
    const double sweep = std::fabs(fullArea) < Epsilon ? 0 : percent / 100 * 2 * M_PI;
    const double t0 = t;
    const double t1 = t0 + sweep;
    const double m = t0 + std::fabs(t1 - t0) / 2;
    t = t1;
    // The slice moves e pixels along its middle direction; e is 0 unless the point is special and
    // the series is exploded.
    const QPointF moved(c.x() + e * std::sin(m), c.y() - e * std::cos(m));
    // Clockwise from 12 o'clock x goes with the sine and y with the negative cosine: angle 0 is
    // the top of the ellipse, a quarter turn its right end.
    setScreenPoint(StartPoint, QPointF(moved.x() + rx * std::sin(t0), moved.y() - ry * std::cos(t0)));
    setScreenPoint(EndPoint, QPointF(moved.x() + rx * std::sin(t1), moved.y() - ry * std::cos(t1)));
    // Some keys hold pairs of numbers instead of positions: Angles has start and end in radians,
    // Radii the horizontal and vertical radius, Depth the wall height twice.
    setScreenPoint(Angles, QPointF(t0, t1));
    setScreenPoint(Radii, QPointF(rx - inner, ry - inner));
    setScreenPoint(Center, moved);
    setScreenPoint(Depth, QPointF(depth, depth));
    setScreenPoint(PlainCenter, c);
}

// The rim point halfway along the slice, on the top face and moved with its explosion. Without
// screen points it comes out as (0, 0), which calcDataPointLabelDropLine takes as no marker.
QPointF ChartPie3DSeriesSliceItem::markerPoint() const
{
    const QPointF angles = screenPoint(Angles);
    const QPointF radii = screenPoint(Radii);
    const QPointF c = screenPoint(Center);
    const double m = angles.x() + std::fabs(angles.y() - angles.x()) / 2;
    return QPointF(c.x() + radii.x() * std::sin(m), c.y() - radii.y() * std::cos(m));
}

void ChartPie3DSeriesSliceItem::paint(QPainter *p)
{
    ChartPieSeries *pie = pieOf(seriesItem());
    prepareDataDrawing(p, nullptr, pie && pie->isExploded(), 0);
}

void ChartPie3DSeriesSliceItem::prepareDataDrawing(QPainter *p, ChartDataPoint *, bool exploded, int omittedParts)
{
    ChartPieSeries *pie = pieOf(seriesItem());
    if (!pie || isEmptyScreenPoints())
        return;
    const QPointF c = screenPoint(Center);
    const QPointF radii = screenPoint(Radii);
    const double depth = screenPoint(Depth).x();
    const QPointF angles = screenPoint(Angles);
    const ChartEllipse top(QRectF(c.x() - radii.x(), c.y() - radii.y(), 2 * radii.x(), 2 * radii.y()));
    // The painter gets degrees counter-clockwise from 3 o'clock, while the slice has them
    // clockwise from 12. That swaps the ends: a slice from 0 to 90 keeps those numbers, but its
    // stored end becomes 0 and its start 90.
    const double a1 = qRadiansToDegrees(M_PI / 2 - angles.y());
    const double a2 = qRadiansToDegrees(M_PI / 2 - angles.x());
    // An exploded pie requests all sixteen part bits, because moved slices uncover faces that are
    // otherwise hidden; a closed pie requests a smaller set. Bits in omittedParts are removed from
    // either.
    const int parts = (exploded ? 0xFFFF : 0x27) & ~omittedParts;
    const QColor start = startColor();
    const QBrush topBrush(start);
    // The wall is a darker shade of the same colour, which sets it apart from the top face.
    const QBrush wallBrush(start.darker(120));
    const QBrush outline(finalColor());
    ChartPainter *cp = ChartPainter::painter();
    const int hole = holeOf(pie);
    if (hole > 0)
        cp->draw3DDoughnut(p, top, hole / 100.0, depth, a1, a2, topBrush, wallBrush, outline, 0, parts);
    else
        cp->draw3DPie(p, top, depth, a1, a2, topBrush, wallBrush, outline, 0, parts);
}

// ---------------------------------------------------------------- labels

ChartSeriesLabelItem *ChartPieSeriesLabelPrivate::createItem(ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    Q_Q(ChartSeriesLabel);
    return new ChartSliceLabelItem(q, pointItem, parent);
}

ChartPieSeriesLabel::ChartPieSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartPieSeriesLabelPrivate, parent)
{
}

ChartPieSeriesLabel::~ChartPieSeriesLabel() = default;

ChartPieSeriesLabel::PieLabelPosition ChartPieSeriesLabel::position() const
{
    return static_cast<ChartPieSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position;
}

void ChartPieSeriesLabel::setPosition(PieLabelPosition position)
{
    static_cast<ChartPieSeriesLabelPrivate *>(ChartSeriesLabelPrivate::get(this))->position = position;
    // The position also decides how much margin calcInternalArea leaves, so the pie itself has to
    // be laid out again, not just the labels.
    chartUpdate(UpdateView);
}

// Radial labels also lie on the slice, so they count as inside and need no margin around the pie.
bool ChartPieSeriesLabel::isInside() const
{
    return position() == PieLabelInside || position() == PieLabelRadial;
}

ChartPieLabelsItem::ChartPieLabelsItem(GraphicsItem *parent)
    : GraphicsItem(parent)
{
}

ChartPieLabelsItem::~ChartPieLabelsItem() = default;

void ChartPieLabelsItem::paint(QPainter *p)
{
    // Each paint places the labels afresh: the record of one paint must
    // not push the labels of the next.
    m_rects.clear();
    GraphicsItem::paint(p);
}

// Returns how far a label must move to clear those already recorded; it records nothing itself, so
// the caller has to add the final rectangle. A label from 10 to 30 that meets one from 20 to 40
// moves down to start at 41, or up to end at 19.
QPointF ChartPieLabelsItem::calculateOffset(double angle, const QRectF &rect) const
{
    // The rectangle only ever moves one way, past each label it meets, so
    // it meets each at most once.
    const bool down = std::cos(angle) >= 0;
    QRectF r = rect;
    // Bounds the search to one round more than there are labels, the last one to find that nothing
    // is hit.
    for (int guard = 0; guard <= m_rects.size(); ++guard) {
        const QRectF *hit = nullptr;
        for (const QRectF &other : m_rects) {
            if (other.intersects(r)) {
                hit = &other;
                break;
            }
        }
        if (!hit)
            break;
        // A pixel apart, so that sums rounded differently never touch.
        r.moveTop(down ? hit->bottom() + 1 : hit->top() - r.height() - 1);
    }
    return r.topLeft() - rect.topLeft();
}

void ChartPieLabelsItem::addLabelRectangle(const QRectF &rect)
{
    m_rects.append(rect);
}

ChartSliceLabelItem::ChartSliceLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                                         GraphicsItem *parent)
    : ChartSeriesLabelItem(label, pointItem, parent)
{
}

ChartSliceLabelItem::~ChartSliceLabelItem() = default;

ChartPieSeriesLabel::PieLabelPosition ChartSliceLabelItem::position() const
{
    auto *label = qobject_cast<ChartPieSeriesLabel *>(m_label);
    return label ? label->position() : ChartPieSeriesLabel::PieLabelOutside;
}

// Null when the parent is another kind of item. The paint methods then draw the label where it was
// laid out, without avoiding others.
ChartPieLabelsItem *ChartSliceLabelItem::container() const
{
    return qobject_cast<ChartPieLabelsItem *>(parentItem());
}

bool ChartSliceLabelItem::is3D() const
{
    return dynamic_cast<ChartPie3DSeriesSliceItem *>(m_pointItem) != nullptr;
}

// Measures the label and finds its marker. False means there is nothing to place, be it for lack
// of a point or of text. The marker is set for 3D slices only; flat ones use their draw helper
// instead.
bool ChartSliceLabelItem::prepareDataToCalcDataPointLabelRect(const QRectF &, QSizeF &size, QPointF &markerPoint,
                                                              QRectF &) const
{
    if (!m_label || !m_pointItem || !m_pointItem->point())
        return false;
    const QString text = m_label->pointLabel(m_pointItem->point(), -1);
    if (text.isEmpty())
        return false;
    size = ChartTextPainter(text, m_label->font(), m_label->antialiasing()).size();
    if (auto *slice = dynamic_cast<ChartPie3DSeriesSliceItem *>(m_pointItem))
        markerPoint = slice->markerPoint();
    return true;
}

// Finds where the line from the marker meets the label: p1 is that end, p2 the far end of the
// underline. False means no line is needed, because there is no marker or the label covers it.
bool ChartSliceLabelItem::calcDataPointLabelDropLine(const QRectF &rect, const QPointF &marker, QPointF &p1,
                                                     QPointF &p2, bool underline, bool nearestPoint,
                                                     bool third) const
{
    if (marker == QPointF(0, 0) || rect.contains(marker))
        return false;
    const double l = rect.left();
    const double t = rect.top();
    const double r = l + rect.width();
    const double b = t + rect.height();
    bool ran = false;
    // The 3D outside layout asks for an underline and the third form, so for it this block is
    // passed over and p1 comes from the block below.
    if (nearestPoint || (third && !is3D())) {
        // The nearest side when the marker is beyond it, otherwise the middle of the box.
        const double x = marker.x() > r ? r : marker.x() < l ? l : l + rect.width() / 2;
        double y;
        if (marker.y() > b)
            y = b;
        else if (marker.y() < t)
            y = t;
        else if (marker.x() > r || marker.x() < l)
            y = t + rect.height() / 2;
        else
            return false;
        p1 = QPointF(x, y);
        ran = true;
    }
    if (underline && !nearestPoint) {
        // The line arrives at the bottom corner on the marker's side and runs on under the text to
        // the other one.
        if (marker.x() > r) {
            p1 = QPointF(r, b);
            p2 = QPointF(l, b);
        } else if (marker.x() < l) {
            p1 = QPointF(l, b);
            p2 = QPointF(r, b);
        } else if (marker.y() > b) {
            // A tie goes to the left corner. With the box from 0 to 100 and the marker at 30, 70
            // >= 30 picks the left.
            const bool leftNearer = r - marker.x() >= marker.x() - l;
            p1 = leftNearer ? QPointF(l, b) : QPointF(r, b);
            p2 = leftNearer ? QPointF(r, b) : QPointF(l, b);
        } else if (marker.x() == l) {
            p1 = QPointF(l, b);
            p2 = QPointF(r, b);
        } else {
            // What remains is a marker above the box. The line passes through the nearer top
            // corner and on to the bottom level, so it does not cross the text.
            const bool rightNearer = std::fabs(r - marker.x()) < std::fabs(marker.x() - l);
            const QPointF corner(rightNearer ? r : l, t);
            const double dy = corner.y() - marker.y();
            // For a marker at (40, 0) and a box from 0 to 100 across and 10 to 30 down, the corner
            // is (0, 10) and k is 3, so p1 is (-80, 30) and the underline runs to (100, 30).
            const double k = std::fabs(dy) > 0 ? (b - marker.y()) / dy : 0;
            p1 = QPointF(marker.x() + (corner.x() - marker.x()) * k, b);
            p2 = QPointF(rightNearer ? l : r, b);
        }
        ran = true;
    }
    return ran;
}

void ChartSliceLabelItem::calculateLayout()
{
    // Everything is reset first, so a label that cannot be placed ends with a null rectangle, and
    // paint3D passes over it.
    m_attach = m_marker = m_underlineEnd = QPointF();
    m_rect = QRectF();
    m_angle = 0;
    auto *slice = dynamic_cast<ChartPieSeriesSliceItem *>(m_pointItem);
    if (!slice || !m_label)
        return;
    if (auto *slice3D = dynamic_cast<ChartPie3DSeriesSliceItem *>(slice)) {
        QSizeF size;
        QPointF marker;
        QRectF unused;
        if (slice3D->isEmptyScreenPoints() || !prepareDataToCalcDataPointLabelRect(QRectF(), size, marker, unused))
            return;
        const QPointF angles = slice3D->screenPoint(ChartPie3DSeriesSliceItem::Angles);
        const double m = angles.x() + std::fabs(angles.y() - angles.x()) / 2;
        const double d = ChartMath::normalizeDegree(qRadiansToDegrees(m));
        const double w = size.width();
        const double h = size.height();
        switch (position()) {
        case ChartPieSeriesLabel::PieLabelInside:
            // The marker is on the rim, so the text centre goes back towards the middle of the
            // pie, by up to 20 pixels across and 18 down.
            m_rect = QRectF(marker.x() - 20 * std::sin(m) - w / 2, marker.y() + 18 * std::cos(m) - h / 2, w, h);
            m_marker = marker;
            break;
        case ChartPieSeriesLabel::PieLabelOutside: {
            const QPointF pt(marker.x() + 20 * std::sin(m), marker.y() - 18 * std::cos(m));
            const double depth = slice3D->screenPoint(ChartPie3DSeriesSliceItem::Depth).x();
            // Each quarter puts the box corner nearest the pie at pt. At 45 degrees that is its
            // lower left corner. In the lower half the wall height is added, so the text starts
            // below the wall. An angle of exactly 0 falls to the last branch.
            if (d > 0 && d <= 90)
                m_rect = QRectF(pt.x(), pt.y() - h, w, h);
            else if (d > 90 && d <= 180)
                m_rect = QRectF(pt.x(), pt.y() + depth, w, h);
            else if (d > 180 && d <= 270)
                m_rect = QRectF(pt.x() - w, pt.y() + depth, w, h);
            else
                m_rect = QRectF(pt.x() - w, pt.y() - h, w, h);
            m_marker = marker;
            calcDataPointLabelDropLine(m_rect, marker, m_attach, m_underlineEnd, true, false, true);
            break;
        }
        // The rectangle stays null, so a 3D pie shows no radial labels.
        case ChartPieSeriesLabel::PieLabelRadial:
            break;
        }
        return;
    }
    const ChartPieDrawHelper *helper = slice->pieDrawHelper();
    if (!helper)
        return;
    const double g = helper->halfAngle();
    // The helper's angle follows the screen, with y downwards; the negated one counts upwards,
    // which is what the sine and cosine in paint2D expect.
    m_angle = -g;
    const QPointF centre = helper->calculateCenter(slice->basePoint());
    // The rim point in the direction of the halving angle, on the slice's
    // own ellipse (moved with its explosion).
    const double rx = helper->ellipse().rx();
    const double ry = helper->ellipse().ry();
    const ChartEllipse e(centre, rx, ry);
    const QPointF rim = e.calcEllipsePoint(-g);
    auto *label = qobject_cast<ChartPieSeriesLabel *>(m_label);
    const bool inside = label && label->isInside();
    const int hole = helper->holePercent();
    if (inside && hole > 0) {
        const ChartEllipse in(centre, rx * hole / 100.0, ry * hole / 100.0);
        // The middle of the ring band: with a radius of 100 and a hole of 50 percent, 75 from the
        // centre.
        m_attach = in.rx() > 0 && in.ry() > 0 ? (rim + in.calcEllipsePoint(-g)) / 2 : QPointF(0, 0);
    } else if (inside) {
        // A slice that is the whole pie has no direction of its own, so its label goes level to
        // the centre. The exact comparison works because a lone slice is given exactly 1.0.
        if (slice->valueFraction() == 1) {
            m_attach = centre;
            m_angle = 0;
        } else {
            m_attach = (centre + rim) / 2;
        }
    } else {
        m_attach = rim;
    }
}

void ChartSliceLabelItem::paint(QPainter *p)
{
    // Cleared first, so that a label left out of this paint does not keep the rectangle of an
    // earlier one.
    m_painted = QRectF();
    if (is3D())
        paint3D(p);
    else
        paint2D(p);
}

// Draws a flat pie's label from the anchor and angle that calculateLayout left. Position and
// overlap are settled here, because they depend on the labels painted before.
void ChartSliceLabelItem::paint2D(QPainter *p)
{
    auto *slice = dynamic_cast<ChartPieSeriesSliceItem *>(m_pointItem);
    const ChartPieDrawHelper *helper = slice ? slice->pieDrawHelper() : nullptr;
    // A slice without share has no place for a label.
    if (!helper || !m_label || !slice->point() || !(slice->valueFraction() > 0) || helper->boundingRect().width() < 1
        || helper->boundingRect().height() < 1)
        return;
    ChartPieLabelsItem *labels = container();
    ChartBorder *border = m_label->border();
    const int t = border ? border->thickness() : 0;
    ChartTextPainter text(m_label->pointLabel(slice->point(), -1), m_label->font(), m_label->antialiasing());
    const double w = text.size().width();
    const double h = text.size().height();
    const QColor background = m_label->backgroundColor();
    ChartFillDrawHelper *fill = m_label->fillHelper();
    const auto fillBox = [&](const QRectF &box) {
        if (fill)
            fill->drawGradientRect(p, box, background, background, 0, 0);
    };
    const double theta = m_angle;
    QPointF a = m_attach;
    switch (position()) {
    case ChartPieSeriesLabel::PieLabelOutside: {
        const double length = m_label->lineLength();
        QPointF b(a.x() + float(length * std::cos(theta)), a.y() - float(length * std::sin(theta)));
        QRectF inner;
        QRectF box = ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(b, theta, QSizeF(w, h),
                                                                                             t, inner);
        // Box, text and outer line end move together, while the anchor stays on the rim; the
        // connector stretches to the moved label.
        const QPointF offset = labels ? labels->calculateOffset(theta, box) : QPointF();
        box.translate(offset);
        inner.translate(offset);
        b += offset;
        fillBox(box);
        text.setLocation(inner.topLeft());
        text.drawBoundedText(p, textColor());
        if (m_label->showLines()) {
            ChartSeriesLabelLineConnectorPainter line(a, b, theta, box);
            line.drawFillLine(p, m_label, linkColor());
        }
        if (t != 0)
            border->drawInnerBorder(p, box, borderColor(), 0, 0);
        m_painted = box;
        break;
    }
    case ChartPieSeriesLabel::PieLabelInside: {
        // The border lies outside the text, so the box grows by its thickness on each side: a text
        // 50 wide with a border of 1 gives 52.
        QRectF box(a.x() - (w + 2 * t) / 2, a.y() - (h + 2 * t) / 2, w + 2 * t, h + 2 * t);
        if (labels)
            box.translate(labels->calculateOffset(theta, box));
        fillBox(box);
        text.setLocation(box.topLeft() + QPointF(t, t));
        text.drawBoundedText(p, textColor());
        if (t != 0)
            border->drawBorder(p, box, borderColor());
        m_painted = box;
        break;
    }
    case ChartPieSeriesLabel::PieLabelRadial: {
        const QRectF box(-(w + 2 * t) / 2, -(h + 2 * t) / 2, w + 2 * t, h + 2 * t);
        const int n = int(qRadiansToDegrees(theta));
        // Turns the text along the radius without setting it upside down. Pointing right gives pd
        // 90 and no turn, 45 degrees up gives a turn of -45, and pointing left gives pd 270 and a
        // full turn, which is level again.
        const double pd = ChartMath::normalizeDegree(90 - n);
        const double r = pd <= 180 ? pd - 90 : pd + 90;
        // Where the turned box would cover an earlier label, it moves as a
        // whole, by the box that holds it turned.
        const QRectF turned = QTransform().translate(a.x(), a.y()).rotate(r).mapRect(box);
        if (labels)
            a += labels->calculateOffset(theta, turned);
        ChartPainter *cp = ChartPainter::painter();
        p->save();
        // The origin moves to the anchor before the rotation, so the box, which is centred on 0,
        // turns about its own middle. The transforms are undone in reverse order below.
        cp->pushTransform(p, a.x(), a.y());
        cp->pushRotateTransform(p, r);
        cp->setAntialiasing(p, true);
        fillBox(box);
        text.setLocation(box.topLeft() + QPointF(t, t));
        text.drawBoundedText(p, textColor());
        if (t != 0)
            border->drawBorder(p, box, borderColor());
        cp->unsetAntialiasing(p);
        cp->popRotateTransform(p);
        cp->popTransform(p);
        p->restore();
        // The box was measured at the original anchor, so the way the anchor has moved since is
        // added.
        m_painted = turned.translated(a - m_attach);
        break;
    }
    }
    // Recorded after drawing, so labels painted later keep clear of this one; those painted first
    // keep their places.
    if (labels && !m_painted.isNull())
        labels->addLabelRectangle(m_painted);
}

void ChartSliceLabelItem::paint3D(QPainter *p)
{
    if (m_rect.isNull() || !m_label || !m_pointItem || !m_pointItem->point())
        return;
    const ChartPieSeriesLabel::PieLabelPosition where = position();
    if (where == ChartPieSeriesLabel::PieLabelRadial)
        return;
    ChartPieLabelsItem *labels = container();
    // Labels on the right of 12 o'clock run downwards, those on the left
    // upwards, as on the flat pie.
    const double direction = m_rect.center().x() >= m_marker.x() ? 0 : M_PI;
    const QPointF offset = labels ? labels->calculateOffset(direction, m_rect) : QPointF();
    const QRectF rect = m_rect.translated(offset);
    ChartTextPainter text(m_label->pointLabel(m_pointItem->point(), -1), m_label->font(), m_label->antialiasing());
    ChartPainter *cp = ChartPainter::painter();
    if (where == ChartPieSeriesLabel::PieLabelOutside) {
        if (m_label->showLines()) {
            // Both ends of the underline follow the moved label, but the marker stays on the
            // slice.
            QPointF p1 = m_attach + offset;
            QPointF p2 = m_underlineEnd + offset;
            cp->setAntialiasing(p, true);
            cp->drawFillLine(p, p1, m_marker, linkColor(), 1);
            // The slanted line is smoothed; the underline is level and stays sharper without it.
            cp->unsetAntialiasing(p);
            cp->drawFillLine(p, p1, p2, linkColor(), 1);
        }
        // The text sits slightly to the right and higher than its box, which leaves a gap above
        // the underline along the bottom edge.
        text.setLocation(QPointF(rect.left() + 2, rect.top() - 2));
        text.drawBoundedText(p, textColor());
    } else {
        text.setLocation(rect.topLeft());
        text.drawBoundedText(p, textColor());
        ChartBorder *border = m_label->border();
        if (border && border->thickness() != 0)
            border->drawBorder(p, rect, borderColor());
    }
    m_painted = rect;
    if (labels)
        labels->addLabelRectangle(rect);
}

// ---------------------------------------------------------------- model

ChartPieSeries *ChartPieModelControllerPrivate::downCastSeries() const
{
    // The doughnut and both 3D series derive from ChartPieSeries2D, so they pass this cast; other
    // series give null.
    return qobject_cast<ChartPieSeries2D *>(series.data());
}

void ChartPieModelControllerPrivate::insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex)
{
    // As at loading: the value from the X cell, the label from the Y cell.
    ChartDataTablePrivate *data = table();
    // A position equal to the count is allowed and appends at the end.
    if (!model || !data || pos < 0 || pos > data->count())
        return;
    // A cell that holds no number becomes 0. The point goes in without asking for a redraw here.
    data->insert(pos, ChartDataPoint(0, xIndex.data(Qt::DisplayRole).toDouble(),
                                      yIndex.data(Qt::DisplayRole).toString()));
}

void ChartPieModelControllerPrivate::reloadData()
{
    // Pyramids and funnels read their bands the same way.
    ChartDataTablePrivate *data = table();
    if (!model || !series || !data)
        return;
    // The old points go first, so loading again replaces them instead of adding to them.
    data->clear();
    // The row count is not asked for: loading ends at the first position where either cell is
    // invalid, so the shorter range decides.
    for (int n = 0;; ++n) {
        const QModelIndex xi = modelIndexX(n);
        const QModelIndex yi = modelIndexY(n);
        if (!xi.isValid() || !yi.isValid())
            break;
        data->addY(xi.data(Qt::DisplayRole).toDouble(), false, yi.data(Qt::DisplayRole).toString(), QColor());
    }
    // Points are added to the table directly and not through ChartPieSeries::add, so a load of any
    // length asks for one update.
    series->internalUpdate(ChartObject::UpdateView);
}

// Copies edited cells into the points already loaded. It neither adds nor removes points, and it
// ignores cells outside the range that the series reads.
void ChartPieModelControllerPrivate::modelChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    ChartDataTablePrivate *data = table();
    if (!model || !series || !data || !topLeft.isValid() || !bottomRight.isValid())
        return;
    if (orientation != Qt::Vertical && orientation != Qt::Horizontal)
        return;
    const bool vertical = orientation == Qt::Vertical;
    const int xPos = vertical ? axisXColumn : axisXRow;
    const int yPos = vertical ? axisYColumn : axisYRow;
    const int begin = beginPos();
    const int size = sizeRange();
    bool changed = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex cell = (row == topLeft.row() && column == topLeft.column())
                ? topLeft
                : model->sibling(row, column, topLeft);
            // One pair of names serves both orientations: along counts the points, across tells
            // the value line from the label line.
            const int across = vertical ? column : row;
            const int along = vertical ? row : column;
            // A size of -1 means no upper end. With begin 2 and size 3, positions 2 to 4 pass, and
            // position 4 belongs to point 2.
            if ((across != xPos && across != yPos) || along < begin || (size != -1 && along >= begin + size))
                continue;
            const QModelIndex xCell = vertical ? model->index(row, xPos) : model->index(xPos, column);
            const QModelIndex yCell = vertical ? model->index(row, yPos) : model->index(yPos, column);
            ChartDataPoint *point = data->at(along - begin);
            // The table can hold fewer points than the model has cells, so the point has to be
            // tested as well.
            if (!xCell.isValid() || !yCell.isValid() || !point)
                continue;
            if (isValueIndex(cell))
                point->setValueY(cell.data(Qt::DisplayRole).toReal());
            if (isLabelIndex(cell))
                point->setLabel(cell.data(Qt::DisplayRole).toString());
            changed = true;
        }
    }
    // The point's own setters may have led the host to drop the series.
    if (changed && series)
        series->internalUpdate(ChartObject::UpdateView);
}
