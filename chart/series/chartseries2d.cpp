// SPDX-License-Identifier: MIT
#include "chartseries2d.h"
#include "chartseries2d_p.h"
#include "chartaxis.h"
#include "chartaxisitem.h"
#include "chartborder.h"
#include "chartdrawhelpers.h"
#include "chartpointseries.h"
#include "charttextpainter.h"
#include "chartview2d.h"

#include <QtCore/qdatetime.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
// Implements the two-dimensional chart series: its point edits, the on-screen items for its points
// and labels, and its filling from an item model. Edits go to the data table owned by the series'
// private object and are followed by a request for a view update. Labels work in two passes:
// layout resets the smart-label fields and reports a box to the view, then painting works the box
// out again from those fields if the label is marked as placed. The model controller loads the
// table and later writes changed cells into it, by a shorter way while m_modelHeld is set.
int roundSaturated(double v)
{
    // NaN would pass through the clamp unchanged, and its conversion to int is undefined.
    // Infinities also give 0 here, not the nearest limit.
    if (!std::isfinite(v))
        return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp keeps the conversion
    // defined, so 1e12 becomes 2147483647.
    return int(std::clamp(std::round(v), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// Cuts toward zero, for the test whether an anchor lies in the form: 7.9 gives 7, and -0.5 gives
// 0, not -1.
int truncated(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}
} // namespace

// ---------------------------------------------------------------- series

ChartSeries2DPrivate::ChartSeries2DPrivate()
    : table(new ChartDataTablePrivate)
{
}

ChartSeries2DPrivate::~ChartSeries2DPrivate() = default;

void ChartSeries2DPrivate::init()
{
    // The constructor makes the table but does not know the public object yet. The series is
    // attached here, which ChartSeries2D's constructor calls once its ChartSeries base is built.
    Q_Q(ChartSeries);
    table->setSeries(q);
}

ChartView *ChartSeries2DPrivate::createView(QObject *parent)
{
    return new ChartView2D(parent);
}

bool ChartSeries2DPrivate::isViewSeries(ChartView *candidate) const
{
    // A view derived from ChartView2D is accepted too, and a null candidate gives false.
    return dynamic_cast<ChartView2D *>(candidate) != nullptr;
}

ChartSeries2DPrivate *ChartSeries2DPrivate::get(const ChartSeries2D *series)
{
    // The cast is unchecked. It holds because ChartSeries2D can only be constructed here with a
    // ChartSeries2DPrivate. A null series gives null, which the accessors below do not test for,
    // since they pass this.
    return series ? static_cast<ChartSeries2DPrivate *>(ChartSeriesPrivate::get(series)) : nullptr;
}

ChartSeries2D::ChartSeries2D(ChartSeries2DPrivate &d, QObject *parent)
    : ChartSeries(d, parent)
{
    d.init();
}

ChartSeries2D::~ChartSeries2D() = default;

ChartDataTablePrivate *ChartSeries2D::data() const
{
    return ChartSeries2DPrivate::get(this)->table.get();
}

ChartDataPoint *ChartSeries2D::addAxisPointY(double value, const QString &axisLabel)
{
    // The table is changed before the update is requested, here and in the other edits below, so
    // that whatever the update reads already includes the point.
    ChartDataPoint *p = data()->addAxisPointY(value, axisLabel);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addY(double value, const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addY(value, false, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addY(const QVariant &value, const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addY(value, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addXY(double x, double y, const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addXY(x, y, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addXY(const QPointF &value, const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addXY(value, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addXY(const QVariant &x, const QVariant &y, const QString &label,
                                     const QColor &color)
{
    ChartDataPoint *p = data()->addXY(x, y, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

QList<ChartDataPoint *> ChartSeries2D::addXY(const QList<QPointF> &values, const QList<QString> &labels,
                                             const QList<QColor> &colors)
{
    // The whole list is followed by a single update request, whereas adding the points one at a
    // time would request one for each.
    QList<ChartDataPoint *> points = data()->addXY(values, labels, colors);
    internalUpdate(ChartObject::UpdateView);
    return points;
}

QList<ChartDataPoint *> ChartSeries2D::addXY(const QList<double> &x, const QList<double> &y,
                                             const QList<QString> &labels, const QList<QColor> &colors)
{
    QList<ChartDataPoint *> points = data()->addXY(x, y, labels, colors);
    internalUpdate(ChartObject::UpdateView);
    return points;
}

ChartDataPoint *ChartSeries2D::addXYY1(double x, double y, double y1, const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addXYY1(x, y, y1, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

ChartDataPoint *ChartSeries2D::addXYY1Y2Y3(const QString &argX, double y, double y1, double y2, double y3,
                                           const QString &label, const QColor &color)
{
    ChartDataPoint *p = data()->addXYY1Y2Y3(argX, y, y1, y2, y3, label, color);
    internalUpdate(ChartObject::UpdateView);
    return p;
}

void ChartSeries2D::remove(int index)
{
    data()->remove(index);
    internalUpdate(ChartObject::UpdateView);
}

void ChartSeries2D::removeRange(int index, int n)
{
    data()->removeRange(index, n);
    internalUpdate(ChartObject::UpdateView);
}

void ChartSeries2D::clear()
{
    data()->clear();
    internalUpdate(ChartObject::UpdateView);
}

int ChartSeries2D::count() const { return data()->count(); }
void ChartSeries2D::reserve(int size) { data()->reserve(size); }
ChartDataPoint *ChartSeries2D::at(int index) const { return data()->at(index); }
void ChartSeries2D::setName(const QString &name) { data()->setName(name); }
QString ChartSeries2D::name() const { return data()->name(); }
void ChartSeries2D::setLegendText(const QString &text) { data()->setLegendText(text); }
QString ChartSeries2D::legendText() const { return data()->legendText(); }
void ChartSeries2D::setPointLegendFormat(const QString &format) { data()->setPointLegendFormat(format); }
QString ChartSeries2D::pointLegendFormat() const { return data()->pointLegendFormat(); }

ChartSeries2D::ScaleType ChartSeries2D::xScaleType() const { return ChartSeries2DPrivate::get(this)->xScaleType; }

void ChartSeries2D::setXScaleType(ScaleType type)
{
    ChartSeries2DPrivate *d = ChartSeries2DPrivate::get(this);
    // Setting the type already in use returns early and so causes no rebuild. The secondary axis
    // setters below make no such test and request an update on each call.
    if (type == d->xScaleType)
        return;
    d->xScaleType = type;
    internalUpdate(ChartObject::UpdateView);
}

ChartSeries2D::ScaleType ChartSeries2D::yScaleType() const { return ChartSeries2DPrivate::get(this)->yScaleType; }

void ChartSeries2D::setYScaleType(ScaleType type)
{
    ChartSeries2DPrivate *d = ChartSeries2DPrivate::get(this);
    if (type == d->yScaleType)
        return;
    d->yScaleType = type;
    internalUpdate(ChartObject::UpdateView);
}

// The argument of a 2D series runs along X and its value along Y, so the general scale queries map
// onto the two axis types.
int ChartSeries2D::argumentScaleType() const { return xScaleType(); }
int ChartSeries2D::valueScaleType() const { return yScaleType(); }
bool ChartSeries2D::isSecondaryAxisX() const { return ChartSeries2DPrivate::get(this)->secondaryAxisX; }

void ChartSeries2D::setSecondaryAxisX(bool secondary)
{
    ChartSeries2DPrivate::get(this)->secondaryAxisX = secondary;
    internalUpdate(ChartObject::UpdateView);
}

bool ChartSeries2D::isSecondaryAxisY() const { return ChartSeries2DPrivate::get(this)->secondaryAxisY; }

void ChartSeries2D::setSecondaryAxisY(bool secondary)
{
    ChartSeries2DPrivate::get(this)->secondaryAxisY = secondary;
    internalUpdate(ChartObject::UpdateView);
}

// ---------------------------------------------------------------- series item

Chart2DViewSeriesItem::Chart2DViewSeriesItem(ChartDataTablePrivate *data, ChartViewItem *viewItem, bool sortPoints)
    : ChartSeriesItem(data, viewItem)
    , m_sortPoints(sortPoints)
{
}

Chart2DViewSeriesItem::~Chart2DViewSeriesItem() = default;

namespace {
int compareByX(const void *a, const void *b)
{
    // qsort hands over the addresses of the array's elements, which are themselves GraphicsItem
    // pointers, hence the double indirection before the cast to a point item.
    const auto *pa = dynamic_cast<const ChartSeriesPointItem *>(*static_cast<GraphicsItem *const *>(a));
    const auto *pb = dynamic_cast<const ChartSeriesPointItem *>(*static_cast<GraphicsItem *const *>(b));
    // An entry that is no point item, or has no point, reads as NaN. Both comparisons below are
    // then false and the result is 0.
    const double xa = pa && pa->point() ? pa->point()->valueX() : qQNaN();
    const double xb = pb && pb->point() ? pb->point()->valueX() : qQNaN();
    if (xa > xb)
        return 1;
    if (xa < xb)
        return -1;
    return 0;
}
} // namespace

void Chart2DViewSeriesItem::afterUpdateRange()
{
    if (!m_sortPoints || !m_pointsItem)
        return;
    // In this mode the sorted elements are ChartDataPoint pointers and not graphics items, so
    // compareByX, which casts from GraphicsItem, cannot serve and the comparison is written out
    // here.
    if (keepsPlainPoints()) {
        sortPlainPoints([](const void *a, const void *b) {
            const double xa = (*static_cast<ChartDataPoint *const *>(a))->valueX();
            const double xb = (*static_cast<ChartDataPoint *const *>(b))->valueX();
            return xa > xb ? 1 : xa < xb ? -1 : 0;
        });
        return;
    }
    // This must stay a reference: the sort reorders the container's own child list. Only item
    // pointers move, so the data table keeps its order.
    QList<GraphicsItem *> &points = m_pointsItem->children();
    if (points.size() > 1)
        std::qsort(points.data(), size_t(points.size()), sizeof(GraphicsItem *), compareByX);
}

void Chart2DViewSeriesItem::beforeUpdateRange()
{
}

QPointF Chart2DViewSeriesItem::screenPoint(double x, double y) const
{
    auto *view = dynamic_cast<Chart2DViewItem *>(m_viewItem);
    ChartViewFormItem *form = view ? view->viewFormItem() : nullptr;
    // NaN stands for a missing 2D view or form, because (0, 0) would be a valid pixel.
    return form ? form->screenPoint(this, x, y) : QPointF(qQNaN(), qQNaN());
}

// ---------------------------------------------------------------- label item

Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                                                       GraphicsItem *parent)
    : ChartSeriesLabelItem(label, pointItem, parent)
{
}

Chart2DViewSeriesLabelItem::~Chart2DViewSeriesLabelItem() = default;

// Layout, paintedBox and paint all take their anchor from here and their angle from locationAngle,
// which is what makes their boxes agree. This class itself answers with the origin and an angle of
// 0.
QPointF Chart2DViewSeriesLabelItem::locationPoint() const
{
    return QPointF(0, 0);
}

double Chart2DViewSeriesLabelItem::locationAngle() const
{
    return 0;
}

QSizeF Chart2DViewSeriesLabelItem::locationSize() const
{
    if (!m_label || !m_pointItem)
        return QSizeF(0, 0);
    // Measures the text alone. The border's thickness is not part of this size; angledBox and
    // centredBox account for it themselves.
    const ChartTextPainter painter(m_label->pointLabel(m_pointItem->point(), -1), m_label->font(),
                                   m_label->antialiasing());
    return painter.size();
}

QRect Chart2DViewSeriesLabelItem::formRect() const
{
    ChartSeriesItem *series = m_pointItem ? m_pointItem->seriesItem() : nullptr;
    auto *view = series ? dynamic_cast<Chart2DViewItem *>(series->viewItem()) : nullptr;
    ChartViewFormItem *form = view ? view->viewFormItem() : nullptr;
    // Without a form the result is an empty rectangle of width and height 0.
    return form ? form->bounds() : QRect(QPoint(0, 0), QPoint(-1, -1));
}

void Chart2DViewSeriesLabelItem::calculateLayout()
{
    if (!m_pointItem || !m_pointItem->point() || !m_label)
        return;
    // The values -1 and the largest double mean that no other angle or distance has been chosen.
    // They must be set before the call at the end of this method, because angledBox would
    // otherwise place the box by the results of an earlier layout.
    m_smartLabel.resultAngle = -1;
    m_smartLabel.resultDistance = std::numeric_limits<double>::max();
    const QPointF p = locationPoint();
    m_smartLabel.anchor = QPoint(roundSaturated(p.x()), roundSaturated(p.y()));
    const QSizeF size = locationSize();
    m_smartLabel.labelSize = QSize(roundSaturated(size.width()), roundSaturated(size.height()));
    m_smartLabel.startAngle = locationAngle();
    m_smartLabel.distance = m_label->lineLength();
    // Only a point series has a marker; for other series markerSize keeps the value it had.
    if (auto *series = dynamic_cast<ChartPointSeries *>(m_pointItem->point()->series()))
        m_smartLabel.markerSize = QSize(series->markerSize(), series->markerSize());
    calculateLayout(p, locationAngle(), m_label->pointLabel(m_pointItem->point(), -1));
}

// Works out the box of a label at the end of a connector line, for layout, paintedBox and paint
// alike, so a change here affects all three. On success box is the outer rectangle, inner the
// place of the text and end the far end of the line. When it returns false, box, inner and end are
// untouched.
bool Chart2DViewSeriesLabelItem::angledBox(const QPointF &anchor, double angle, const QString &text, QRectF &box,
                                           QRectF &inner, QPointF &end, double &radians) const
{
    if (!m_label)
        return false;
    // A chosen resultAngle takes precedence over the angle passed in; -1 means none was chosen.
    // Angles are in degrees, so 90 becomes half of pi.
    radians = (m_smartLabel.resultAngle != -1 ? m_smartLabel.resultAngle : angle) * M_PI / 180.0;
    // The form is widened by one pixel on each side, so an anchor on its edge still counts. With a
    // form of 100 pixels starting at 0, x may be -1 to 100 after truncation: 100.9 passes and 101
    // does not.
    if (!formRect().adjusted(-1, -1, 1, 1).contains(QPoint(truncated(anchor.x()), truncated(anchor.y()))))
        return false;
    const QSizeF size = ChartTextPainter(text, m_label->font(), m_label->antialiasing()).size();
    const double len = m_smartLabel.resultDistance != std::numeric_limits<double>::max()
                           ? m_smartLabel.resultDistance
                           : double(m_label->lineLength());
    // Screen y grows downward, so the sine is subtracted to make positive angles point up. Anchor
    // (50, 50), length 20 and angle 90 give the end (50, 30). Rounding puts the end on a whole
    // pixel.
    end = QPointF(roundSaturated(anchor.x() + len * std::cos(radians)),
                  roundSaturated(anchor.y() - len * std::sin(radians)));
    box = ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(
        end, radians, size, m_label->border()->thickness(), inner);
    return true;
}

// Used for labels that sit on their anchor. The smart-label angle and distance are not consulted,
// so a result stored there does not move this box.
bool Chart2DViewSeriesLabelItem::centredBox(const QPointF &anchor, const QString &text, QRectF &box) const
{
    if (!m_label || !formRect().adjusted(-1, -1, 1, 1).contains(QPoint(truncated(anchor.x()), truncated(anchor.y()))))
        return false;
    const int b = m_label->border()->thickness();
    const QSizeF size = ChartTextPainter(text, m_label->font(), m_label->antialiasing()).size();
    // The border takes room on both sides. A text of 40 by 12 with a border of 1 gives 42 by 14,
    // and around the anchor (100, 50) the box starts at (79, 43).
    const double w = size.width() + 2 * b;
    const double h = size.height() + 2 * b;
    box = QRectF(anchor.x() - w / 2, anchor.y() - h / 2, w, h);
    return true;
}

// Passes the box on to the 2D view item. Without a point item, a series item or such a view,
// nothing is reported.
void Chart2DViewSeriesLabelItem::reportBounds(const QRectF &box)
{
    ChartSeriesItem *series = m_pointItem ? m_pointItem->seriesItem() : nullptr;
    if (auto *view = series ? dynamic_cast<Chart2DViewItem *>(series->viewItem()) : nullptr)
        view->checkLabelBounds(box);
}

// Stores nothing: the box is computed only to be reported, and paint computes it anew. An anchor
// outside the form reports no box.
void Chart2DViewSeriesLabelItem::calculateLayout(const QPointF &anchor, double angle, const QString &text)
{
    QRectF box;
    QRectF inner;
    QPointF end;
    double radians;
    if (angledBox(anchor, angle, text, box, inner, end, radians))
        reportBounds(box);
}

void Chart2DViewSeriesLabelItem::calculateLayout(QPointF anchor, const QString &text)
{
    QRectF box;
    if (centredBox(anchor, text, box))
        reportBounds(box);
}

void Chart2DViewSeriesLabelItem::calculateLayout(QPointF anchor)
{
    if (m_label && m_pointItem)
        calculateLayout(anchor, m_label->pointLabel(m_pointItem->point(), -1));
}

// Repeats the computation of paint with the same anchor, angle and text, so it gives the box paint
// would draw as long as the smart-label fields do not change in between. The rectangle is null
// when paint would draw nothing.
QRectF Chart2DViewSeriesLabelItem::paintedBox() const
{
    QRectF box;
    QRectF inner;
    QPointF end;
    double radians = 0;
    if (!m_smartLabel.placed || !m_label || !m_pointItem
        || !angledBox(locationPoint(), locationAngle(), m_label->pointLabel(m_pointItem->point(), -1), box, inner,
                      end, radians))
        return QRectF();
    return box;
}

void Chart2DViewSeriesLabelItem::paint(QPainter *p)
{
    // A label that has been laid out but not marked as placed is not drawn.
    if (!m_smartLabel.placed || !m_label || !m_pointItem)
        return;
    paint(p, locationPoint(), locationAngle(), m_label->pointLabel(m_pointItem->point(), -1));
}

void Chart2DViewSeriesLabelItem::paint(QPainter *p, const QPointF &anchor, double angle, const QString &text)
{
    QRectF box;
    QRectF inner;
    QPointF end;
    double radians;
    if (!angledBox(anchor, angle, text, box, inner, end, radians))
        return;
    // Rounded like the end in angledBox, so that the connector runs between whole pixels.
    const QPointF start(roundSaturated(anchor.x()), roundSaturated(anchor.y()));
    const QColor background = m_label->backgroundColor();
    // The background has to come first, since it would cover the text, connector and border drawn
    // after it.
    m_label->fillHelper()->drawGradientRect(p, box, background, background, 0, 0);
    ChartTextPainter painter(text, m_label->font(), m_label->antialiasing());
    painter.setLocation(inner.topLeft());
    painter.drawBoundedText(p, textColor());
    if (m_label->showLines()) {
        ChartSeriesLabelLineConnectorPainter connector(start, end, radians, box);
        connector.drawFillLine(p, m_label, linkColor());
    }
    if (m_label->border()->thickness() != 0) {
        // A brush left on the painter would fill closed shapes and could cover the text already
        // drawn. It is put back afterwards because the caller goes on using the same painter.
        const QBrush keep = p->brush();
        p->setBrush(Qt::NoBrush);
        m_label->border()->drawInnerBorder(p, box, borderColor(), 0, 0);
        p->setBrush(keep);
    }
}

// The counterpart for centred labels: it draws no connector and does not test the placed flag, so
// a caller has to decide whether the label is to be shown.
void Chart2DViewSeriesLabelItem::paint(QPainter *p, const QPointF &anchor, const QString &text)
{
    QRectF box;
    if (!centredBox(anchor, text, box))
        return;
    const int b = m_label->border()->thickness();
    const QColor background = m_label->backgroundColor();
    m_label->fillHelper()->drawGradientRect(p, box, background, background, 0, 0);
    ChartTextPainter painter(text, m_label->font(), m_label->antialiasing());
    // The text starts inside the border: a box at (79, 43) with a border of 1 puts it at (80, 44).
    painter.setLocation(QPointF(box.x() + b, box.y() + b));
    painter.drawBoundedText(p, textColor());
    if (b != 0) {
        const QBrush keep = p->brush();
        p->setBrush(Qt::NoBrush);
        m_label->border()->drawInnerBorder(p, box, borderColor(), 0, 0);
        p->setBrush(keep);
    }
}

void Chart2DViewSeriesLabelItem::paint(QPainter *p, const QPointF &anchor)
{
    if (m_label && m_pointItem)
        paint(p, anchor, m_label->pointLabel(m_pointItem->point(), -1));
}

// ---------------------------------------------------------------- model binding

Chart2DModelControllerPrivate::Chart2DModelControllerPrivate() = default;

Chart2DModelControllerPrivate::~Chart2DModelControllerPrivate() = default;

ChartSeries2D *Chart2DModelControllerPrivate::downCastSeries() const
{
    // Null when the series is gone or is not a ChartSeries2D.
    return qobject_cast<ChartSeries2D *>(series.data());
}

double Chart2DModelControllerPrivate::valueModelByIndex(const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::DisplayRole);
    switch (v.typeId()) {
    case QMetaType::Double:
        // Doubles are the plain case and are read straight from the variant, without a conversion.
        return *static_cast<const double *>(v.constData());
    case QMetaType::QDate:
        // Dates become milliseconds since the epoch, counted from the start of the day in local
        // time. Where local time is UTC, 2 January 1970 gives 86400000.
        return double(v.toDate().startOfDay().toMSecsSinceEpoch());
    case QMetaType::QDateTime:
        return double(v.toDateTime().toMSecsSinceEpoch());
    default:
        return v.toReal();
    }
}

// Adds one point at pos from its two cells. Unlike reloadData and modelChanged, it requests no
// view update itself.
void Chart2DModelControllerPrivate::insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex)
{
    ChartDataTablePrivate *data = table();
    if (!model || !data)
        return;
    const int before = data->count();
    // Read before the insert, so that the state from before the edit decides what is written back
    // below.
    const bool held = data->m_modelHeld;
    data->insert(pos, ChartDataPoint(valueModelByIndex(xIndex), valueModelByIndex(yIndex)));
    // The count tells whether the table took the point; only then does pos name the new one. The
    // table goes on counting as held by the model only if it did so before and the new point's X
    // has a cell.
    if (data->count() > before) {
        data->at(pos)->m_xFromModel = xIndex.isValid();
        data->m_modelHeld = held && xIndex.isValid();
    }
}

void Chart2DModelControllerPrivate::reloadData()
{
    ChartDataTablePrivate *data = table();
    if (!model || !data)
        return;
    data->clear();
    const Shape s = shape();
    // The model's larger dimension caps the reservation, so a large configured size does not claim
    // memory for points that cannot exist: size 1000000 with 10 rows and 3 columns reserves 10.
    // With -1 there is no size to go by.
    if (s.size != -1)
        data->reserve(std::min(s.size, std::max(s.rows, s.columns)));
    bool allFromModel = true;
    for (int i = 0;; ++i) {
        const QModelIndex xi = indexAt(s, i, true);
        const QModelIndex yi = indexAt(s, i, false);
        // The first position with neither cell ends the load. If only one is missing the point is
        // still made: without an X column, the point at position 2 gets X 2.
        if (!xi.isValid() && !yi.isValid())
            break;
        // A missing cell lets the point number stand in.
        ChartDataPoint *point =
            data->appendXY(xi.isValid() ? valueModelByIndex(xi) : i, yi.isValid() ? valueModelByIndex(yi) : i);
        point->m_xFromModel = xi.isValid();
        allFromModel = allFromModel && xi.isValid();
        if (s.size != -1 && i >= s.size)
            break;
    }
    // Set after the table has been filled. One point without an X cell is enough to make it false,
    // and modelChanged then leaves its shorter ways and checks each point; a missing Y cell does
    // not count.
    data->m_modelHeld = allFromModel;
    // One rebuild for the whole load.
    series->internalUpdate(ChartObject::UpdateView);
}

// Carries a block of changed cells over to the points, in one of three ways: a single Y cell
// through noteY, a block of Y cells through deferY, and anything else by writing into the points
// directly. An invalid corner index changes nothing.
void Chart2DModelControllerPrivate::modelChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    ChartDataTablePrivate *data = table();
    if (!model || !data || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const bool vertical = orientation == Qt::Vertical;
    // The edit an editor makes, one cell of Y of a point that holds what
    // the model gave it, goes the short way: the kept shape and the cell the
    // model names. Whatever else, also a cell outside the points, takes the
    // way below, which this one equals.
    if (topLeft == bottomRight && data->m_modelHeld && topLeft.model() == model) {
        const Shape &s = knownShape();
        const int acrossCount = vertical ? s.columns : s.rows;
        const int along = vertical ? topLeft.row() : topLeft.column();
        // Turns the row or column into a point number. An edit before the window gives a negative
        // one: pos 5 and row 3 give -2, which the test below turns away. The 64-bit type keeps the
        // subtraction from overflowing.
        const qint64 k = qint64(along) - s.pos;
        // X and Y must come from different columns or rows, because an edit of a shared cell also
        // changes X, and this way writes only Y. X must exist in the model too, since points
        // without an X cell do not follow edits.
        if ((vertical ? topLeft.column() : topLeft.row()) == s.y && s.x != s.y && s.x >= 0 && s.x < acrossCount
            && s.y < acrossCount && along < (vertical ? s.rows : s.columns) && k >= 0
            && (s.size == -1 || k < s.size) && k < data->count()) {
            // The update is requested only when noteY asks for it. The return comes in either
            // case, so the same edit is not handled again below.
            if (noteY(data, int(k), valueModelByIndex(topLeft)))
                series->internalUpdate(ChartObject::UpdateView);
            return;
        }
    }
    const Shape s = shape();
    // A point follows its cells when its X or Y cell changed.
    const int acrossFirst = vertical ? topLeft.column() : topLeft.row();
    const int acrossLast = vertical ? bottomRight.column() : bottomRight.row();
    // Both ends are included: an edit of columns 1 to 3 with X in column 0 and Y in column 2
    // leaves xChanged false but still concerns Y.
    const bool xChanged = s.x >= acrossFirst && s.x <= acrossLast;
    if (!xChanged && !(s.y >= acrossFirst && s.y <= acrossLast))
        return;
    // Only points whose X and Y cells both exist follow them, as at loading.
    const int along = vertical ? s.rows : s.columns;
    const int across = vertical ? s.columns : s.rows;
    if (s.x < 0 || s.x >= across || s.y < 0 || s.y >= across)
        return;
    // Cuts the block down to point numbers. With pos 2, an edit of rows 4 to 6 gives the points 2
    // to 4; one of rows 0 to 3 gives 0 to 1, as the part before the window is dropped.
    const qint64 first = std::max<qint64>(qint64(vertical ? topLeft.row() : topLeft.column()) - s.pos, 0);
    qint64 last = std::min<qint64>(vertical ? bottomRight.row() : bottomRight.column(), along - 1) - s.pos;
    if (s.size != -1)
        last = std::min<qint64>(last, s.size - 1);
    // The table may hold fewer points than the model has cells. If last ends up below first, as
    // with an empty table, the loops below do not run and no update is requested.
    last = std::min<qint64>(last, data->count() - 1);
    // Y alone changed, and every point holds what the model gave it: the
    // point's Y is written, never read (see m_modelHeld), and waits to be
    // written with the other edits (see deferY). Every point of the block
    // has its Y cell: the block lies within the window and the model.
    if (!xChanged && data->m_modelHeld) {
        // The cell the model names is the first point's Y cell when the
        // edit starts at it (a single cell always): read without asking the
        // model for its index again.
        const bool topLeftIsY = topLeft.model() == model
                                && (vertical ? topLeft.column() == s.y && topLeft.row() == s.pos + first
                                             : topLeft.row() == s.y && topLeft.column() == s.pos + first);
        // Has to be asked before the loop, because deferY itself leaves edits waiting; asked
        // afterwards, the first edit would look as if the view had already been told.
        const bool viewTold = notesWait(data);
        for (qint64 k = first; k <= last; ++k)
            deferY(data, int(k), valueModelByIndex(k == first && topLeftIsY ? topLeft : indexAt(s, int(k), false)));
        // While earlier edits still wait, their request covers these too, so a run of edits does
        // not ask for an update each time.
        if (last >= first && !viewTold)
            series->internalUpdate(ChartObject::UpdateView);
        return;
    }
    bool changed = false;
    for (qint64 k = first; k <= last; ++k) {
        // The point is changed where it lives: pointers handed out to it
        // stay valid, and the view rebuilds once for the whole block.
        ChartDataPoint *point = data->pointAt(int(k));
        const QModelIndex yi = indexAt(s, int(k), false);
        if (!yi.isValid())
            continue;
        // X and its text are read again when the X cell changed, or when
        // the point no longer holds what the model gave it (the host or a
        // category axis set another X or text): an edit of Y then restores
        // them as loading would. Otherwise the point's X is the cell's
        // value, which the model says is unchanged.
        if (xChanged || !point->m_xFromModel) {
            // A point whose X cell is missing is passed over as a whole: its Y is not written
            // either, as that happens only further down.
            const QModelIndex xi = indexAt(s, int(k), true);
            if (!xi.isValid())
                continue;
            point->setModelArgumentX(valueModelByIndex(xi));
        }
        point->setValueY(valueModelByIndex(yi));
        // Records that a point was written, not that its value differs, so writing an equal value
        // still leads to an update.
        changed = true;
    }
    if (changed)
        series->internalUpdate(ChartObject::UpdateView);
}
