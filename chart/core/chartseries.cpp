// SPDX-License-Identifier: MIT
#include "chartseries.h"
#include "chart_p.h"
#include "chartseries_p.h"
#include "chart.h"
#include "chartdata.h"
#include "chartdataformula.h"
#include "chartlegend.h"
#include "chartpalette.h"
#include "chartserieslabel.h"
#include "chartserieslabel_p.h"
#include "charttheme.h"
#include "chartview.h"

#include <cstddef>
#include <cstdlib>

namespace {
// Null when no theme is found for object; startOf then answers white and finalOf black, so colour
// lookups work outside a chart too.
const ChartPalette *paletteOf(const QObject *object)
{
    const ChartTheme *theme = ChartTheme::themeTopParent(object);
    return theme ? theme->chartPalette() : nullptr;
}

QColor startOf(const QObject *object, int index)
{
    const ChartPalette *palette = paletteOf(object);
    return palette ? palette->lightColor(index) : QColor(Qt::white);
}

QColor finalOf(const QObject *object, int index)
{
    const ChartPalette *palette = paletteOf(object);
    return palette ? palette->darkColor(index) : QColor(Qt::black);
}
} // namespace

ChartShadowStyle::ChartShadowStyle()
    : shadow(false)
    , transparency(0)
    , angle(0)
    , size(0)
{
    resetDefault();
}

// The constructor relies on this to give the two shadow colours their values, so a new field needs
// a default here as well.
void ChartShadowStyle::resetDefault()
{
    shadow = false;
    lightShadowColor = QColor(169, 169, 169);
    darkShadowColor = QColor(50, 50, 50);
    transparency = 140;
    angle = -1;
    size = 3;
}

ChartLegendInterface::~ChartLegendInterface() = default;

// ---------------------------------------------------------------------------

ChartSeriesPrivate::ChartSeriesPrivate() = default;

ChartSeriesPrivate::~ChartSeriesPrivate()
{
    // The formula has no QObject parent, so nothing else deletes it with the series. If the host
    // deleted it earlier the guard reads null, and deleting null does nothing.
    delete dataFormula.data();
}

void ChartSeriesPrivate::correctAxisSideMargins(ChartAxis *, double, double, double &)
{
}

// ChartSeriesLabel::pointLabel() asks for this when called with index -1: 0 prints valueY(), 1
// prints valueY1().
int ChartSeriesPrivate::seriesPointValueIndex() const
{
    return 0;
}

void ChartSeriesPrivate::setView(ChartView *v)
{
    view = v;
}

int ChartSeriesPrivate::defaultShadowAngle() const
{
    return 315;
}

void ChartSeriesPrivate::setLabel(ChartSeriesLabel *newLabel)
{
    Q_Q(ChartSeries);
    if (newLabel == label)
        return;
    // Deleting a label that was set here emits its destroyed signal, so the connection made below
    // for it asks for an update during this call. The guard already reads null by then.
    delete label.data();
    label = newLabel;
    if (!newLabel)
        return;
    // As parent the series deletes the label along with itself. It is also the context of the
    // connection below, which ends with the series, so the lambda is not called on a series that
    // is gone.
    newLabel->setParent(q);
    // A label the host deletes leaves the picture at the next paint.
    QObject::connect(newLabel, &QObject::destroyed, q, [q] { q->internalUpdate(ChartObject::UpdateView); });
}

ChartSeriesPrivate *ChartSeriesPrivate::get(const ChartSeries *series)
{
    // A null series gives null, which beginColor() and endColor() count on when their item has no
    // data.
    return series ? const_cast<ChartSeriesPrivate *>(series->d_func()) : nullptr;
}

ChartSeries::ChartSeries(ChartSeriesPrivate &d, QObject *parent)
    : QObject(parent)
    , zvl_d_ChartSeries(&d)
{
    // The derived kind builds the private part before the series exists, so q_ptr is null until
    // here and the private constructors must not use it.
    d.q_ptr = this;
}

ChartSeries::~ChartSeries()
{
    Q_D(ChartSeries);
    // The derived part of the series is already destroyed at this point and data() is pure virtual
    // again, so removeSeries() must treat the argument as an address to take out, not as a working
    // series.
    if (ChartView *v = d->view)
        v->removeSeries(this);
}

bool ChartSeries::isShadow() const
{
    Q_D(const ChartSeries);
    return d->shadowStyle.shadow;
}

ChartView *ChartSeries::view() const
{
    Q_D(const ChartSeries);
    return d->view;
}

void ChartSeriesPrivate::pointChanged(ChartDataPoint *point)
{
    // A hidden series drops the change. Nothing is lost, because setVisible() asks for a rebuild,
    // and new items read the values from the points again.
    if (view && visible) {
        if (Chart *c = view->chart())
            ChartPrivate::get(c)->pointChanged(point);
    }
}

bool ChartSeriesItem::pointChanged(ChartDataPoint *, QRect *, bool *)
{
    return false;
}

void ChartSeries::internalUpdate(ChartObject::UpdateOptions opt)
{
    Q_D(ChartSeries);
    // A series in no view, or in a view without a chart, drops the request; the setting itself
    // stays stored in the private part.
    if (d->view) {
        if (Chart *c = d->view->chart())
            c->internalUpdate(opt);
    }
}

QColor ChartSeries::color() const
{
    Q_D(const ChartSeries);
    if (d->color.isValid())
        return d->color;
    const ChartDataTablePrivate *table = data();
    // Without a data table, palette entry 0 stands in.
    return finalOf(this, table ? table->paletteIndex() : 0);
}

void ChartSeries::setColor(const QColor &color)
{
    Q_D(ChartSeries);
    if (color == d->color)
        return;
    d->color = color;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries::isAlternateColor() const
{
    Q_D(const ChartSeries);
    return d->alternateColor;
}

void ChartSeries::setAlternateColor(bool alternate)
{
    Q_D(ChartSeries);
    d->alternateColor = alternate;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries::isVisible() const
{
    Q_D(const ChartSeries);
    return d->visible;
}

void ChartSeries::setVisible(bool visible)
{
    Q_D(ChartSeries);
    d->visible = visible;
    internalUpdate(ChartObject::UpdateView);
}

void ChartSeries::setShadow(bool shadow)
{
    Q_D(ChartSeries);
    if (shadow == d->shadowStyle.shadow)
        return;
    d->shadowStyle.shadow = shadow;
    internalUpdate(ChartObject::UpdateView);
}

int ChartSeries::shadowAngle() const
{
    Q_D(const ChartSeries);
    // Any negative angle means unset, so 0 stays usable as a real angle: the default of -1 gives
    // 315 here unless the kind overrides defaultShadowAngle(), while 0 gives 0.
    return d->shadowStyle.angle >= 0 ? d->shadowStyle.angle : d->defaultShadowAngle();
}

int ChartSeries::shadowTransparency() const
{
    Q_D(const ChartSeries);
    return d->shadowStyle.transparency;
}

const ChartShadowStyle &ChartSeries::shadowStyle() const
{
    Q_D(const ChartSeries);
    return d->shadowStyle;
}

void ChartSeries::setDataFormula(ChartDataFormula *formula, bool update)
{
    Q_D(ChartSeries);
    // The points go first, even when the formula already set is handed in again, because
    // buildPoints() below fills the table afresh.
    if (ChartDataTablePrivate *table = data())
        table->clear();
    if (formula == d->dataFormula)
        d->dataFormula = nullptr; // handed in again: kept, not deleted
    // For a formula handed in again the guard was nulled just above, so this deletes nothing and
    // the next line stores the same pointer back.
    delete d->dataFormula.data();
    d->dataFormula = formula;
    if (!formula)
        return;
    // Owned through the private part alone, whatever parent it came with.
    formula->setParent(nullptr);
    // buildPoints() takes no argument, so the formula has to know its series before the call.
    formula->setParentSeries(this);
    formula->buildPoints();
    if (update)
        internalUpdate(ChartObject::UpdateView);
}

ChartDataFormula *ChartSeries::dataFormula() const
{
    Q_D(const ChartSeries);
    return d->dataFormula;
}

ChartSeriesLabel *ChartSeries::label() const
{
    Q_D(const ChartSeries);
    return d->label;
}

// ---------------------------------------------------------------------------

ChartSeriesItem::ChartSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem)
    : GraphicsItem(viewItem && viewItem->seriesItem() ? viewItem->seriesItem() : static_cast<QObject *>(viewItem))
    , m_data(data)
    , m_viewItem(viewItem)
{
}

ChartSeriesItem::~ChartSeriesItem() = default;

// Builds the points container and fills it in one of two ways: plain pairs kept in m_plainPoints,
// with the container left empty, or one item per point, each with a label item if labels are
// shown. The accessors pointCount(), pointAt() and pointValueAt() hide which way was taken.
void ChartSeriesItem::createPointsItem()
{
    m_pointsItem = new GraphicsItem(this);
    m_labelsItem = m_viewItem ? m_viewItem->labelsItem() : nullptr;
    if (!m_data)
        return;
    // A series showing a computed curve keeps no points of its own. They
    // go now, before any item holds them: emptied during a paint they would
    // leave the tree being painted pointing at freed points.
    if (ChartSeries *shown = series(); shown && shown->dataFormula() && shown->dataFormula()->isNonDiscreteCurve())
        m_data->clearQuietly();
    // Read after the clearing above, so a computed curve goes through the rest with no points.
    const QList<ChartDataPoint *> points = m_data->data();
    ChartSeries *s = series();
    ChartSeriesLabel *label = s ? s->label() : nullptr;
    // Set only if the label exists, is visible and has a container to put its items in; the steps
    // below take null to mean no labels.
    ChartSeriesLabelPrivate *labelPrivate =
        label && label->isVisible() && m_labelsItem ? ChartSeriesLabelPrivate::get(label) : nullptr;
    m_plainPoints.clear();
    // A label item is made from a point item, so shown labels rule out plain pairs even for a kind
    // that allows them.
    m_plain = !labelPrivate && canKeepPlainPoints();
    if (m_plain) {
        m_plainPoints.reserve(size_t(points.size()));
        // A null point keeps its slot, so positions match the table until sortPlainPoints() runs.
        // Its stored 0.0 is never handed out: pointValueAt() tests the point and answers NaN.
        for (ChartDataPoint *point : points)
            m_plainPoints.push_back({point, point ? point->valueY() : 0.0});
        return;
    }
    for (ChartDataPoint *point : points) {
        ChartSeriesPointItem *item = createSeriesPointItem(point, m_pointsItem);
        // The base createSeriesPointItem() makes no item, and a point without an item gets no
        // label either.
        if (item && labelPrivate)
            labelPrivate->createItem(item, m_labelsItem);
    }
}

void ChartSeriesItem::addToLegend(ChartLegendItem *legendItem)
{
    if (!legendItem)
        return;
    const ChartSeries *s = series();
    if (!s || !s->isAlternateColor()) {
        legendItem->addItem(this);
        return;
    }
    // Entries per point need the items that createPointsItem() makes, so it has to run before the
    // legend is filled. With plain pairs the container has no children and the series adds no
    // entry here.
    if (!m_pointsItem)
        return;
    for (GraphicsItem *child : m_pointsItem->children()) {
        if (auto *pointItem = dynamic_cast<ChartSeriesPointItem *>(child))
            legendItem->addItem(pointItem);
    }
}

void ChartSeriesItem::calculateLayout()
{
}

void ChartSeriesItem::updateRange()
{
}

void ChartSeriesItem::drawLegendComponent(QPainter *, const QRect &)
{
}

ChartSeriesPointItem *ChartSeriesItem::createSeriesPointItem(ChartDataPoint *, GraphicsItem *)
{
    return nullptr;
}

bool ChartSeriesItem::canKeepPlainPoints() const
{
    return false;
}

int ChartSeriesItem::pointCount() const
{
    if (m_plain)
        return int(m_plainPoints.size());
    return m_pointsItem ? int(m_pointsItem->children().size()) : 0;
}

ChartDataPoint *ChartSeriesItem::pointAt(int index) const
{
    // While m_pointsItem is null in item mode the count is 0, so this test also keeps the lookup
    // below from using a null container.
    if (index < 0 || index >= pointCount())
        return nullptr;
    if (m_plain)
        return m_plainPoints[size_t(index)].point;
    // Each child counts as a slot, so one that is not a point item gives null here and does not
    // shift the indexes after it.
    auto *item = dynamic_cast<ChartSeriesPointItem *>(m_pointsItem->children().at(index));
    return item ? item->point() : nullptr;
}

double ChartSeriesItem::pointValueAt(int index) const
{
    if (index < 0 || index >= pointCount())
        return qQNaN();
    if (m_plain)
        return m_plainPoints[size_t(index)].point ? m_plainPoints[size_t(index)].value : qQNaN();
    auto *item = dynamic_cast<ChartSeriesPointItem *>(m_pointsItem->children().at(index));
    return item && item->point() ? item->internalValue() : qQNaN();
}

void ChartSeriesItem::sortPlainPoints(int (*compare)(const void *, const void *))
{
    // The pair leads with its point, so the items' comparison serves both.
    static_assert(offsetof(PlainPoint, point) == 0);
    // compare receives the addresses of two pairs, which are also addresses of ChartDataPoint
    // pointers since the point leads. Null points reach it too, and pairs it calls equal may end
    // in either order. In item mode the vector is empty and nothing happens.
    if (m_plainPoints.size() > 1)
        std::qsort(m_plainPoints.data(), m_plainPoints.size(), sizeof(PlainPoint), compare);
}

const QString &ChartSeriesItem::legendName() const
{
    // The result is a reference to this member, rewritten on each call, so a caller that needs the
    // text after the next call must copy it. The table's name serves only when its legend text is
    // empty.
    m_legendName.clear();
    if (m_data)
        m_legendName = m_data->legendText().isEmpty() ? m_data->name() : m_data->legendText();
    return m_legendName;
}

ChartSeries *ChartSeriesItem::series() const
{
    return m_data ? m_data->series() : nullptr;
}

ChartView *ChartSeriesItem::view() const
{
    return m_viewItem ? m_viewItem->view() : nullptr;
}

QColor ChartSeriesItem::beginColor() const
{
    const ChartSeries *s = series();
    if (const ChartSeriesPrivate *d = ChartSeriesPrivate::get(s); d && d->color.isValid())
        return d->color;
    return startOf(s, m_data ? m_data->paletteIndex() : 0);
}

// The two sources run in opposite directions. An own colour begins as itself and ends lighter,
// while a palette entry begins with its light colour and ends with its dark one.
QColor ChartSeriesItem::endColor() const
{
    const ChartSeries *s = series();
    if (const ChartSeriesPrivate *d = ChartSeriesPrivate::get(s); d && d->color.isValid())
        return ChartTheme::lightColor(d->color);
    return finalOf(s, m_data ? m_data->paletteIndex() : 0);
}

// ---------------------------------------------------------------------------

ChartSeriesPointItem::ChartSeriesPointItem(ChartDataPoint *point, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_internalValue(point ? point->valueY() : 0)
    , m_point(point)
{
}

ChartSeriesPointItem::~ChartSeriesPointItem() = default;

const QString &ChartSeriesPointItem::legendName() const
{
    m_legendName = m_point ? m_point->legendText() : QString();
    return m_legendName;
}

void ChartSeriesPointItem::drawLegendComponent(QPainter *p, const QRect &rect)
{
    if (ChartSeriesItem *item = seriesItem())
        item->drawLegendComponent(p, rect);
}

void ChartSeriesPointItem::updateMinMaxRange(double &, double &) const
{
}

ChartSeriesItem *ChartSeriesPointItem::seriesItem() const
{
    // Relies on the nesting createPointsItem() sets up: point item, points container, series item.
    // A point item placed at another depth finds no series item, and its colours fall back to
    // white and black.
    GraphicsItem *container = parentItem();
    return container ? dynamic_cast<ChartSeriesItem *>(container->parentItem()) : nullptr;
}

QColor ChartSeriesPointItem::startColor() const
{
    if (m_point && m_point->color().isValid())
        return m_point->color();
    ChartSeriesItem *item = seriesItem();
    const ChartSeries *s = item ? item->series() : nullptr;
    // The point's own colour has been ruled out, so the series decides. Without alternate colours
    // all such points share the series' colour. With them the series' own colour is passed over
    // and the point's index picks the entry: a point with index 3 takes palette entry 3.
    if (!s || !s->isAlternateColor())
        return item ? item->beginColor() : QColor(Qt::white);
    return startOf(s, m_point ? m_point->paletteIndex() : 0);
}

QColor ChartSeriesPointItem::finalColor() const
{
    // Made lighter as in ChartSeriesItem::endColor(), so a point with its own colour shades like a
    // series with one.
    if (m_point && m_point->color().isValid())
        return ChartTheme::lightColor(m_point->color());
    ChartSeriesItem *item = seriesItem();
    const ChartSeries *s = item ? item->series() : nullptr;
    if (!s || !s->isAlternateColor())
        return item ? item->endColor() : QColor(Qt::black);
    return finalOf(s, m_point ? m_point->paletteIndex() : 0);
}
