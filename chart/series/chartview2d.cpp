// SPDX-License-Identifier: MIT
#include "chartview2d.h"
#include "chartview2d_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartaxis_p.h"
#include "chartaxisitem.h"
#include "chartdrawhelpers.h"
#include "chartpainter.h"
#include "chartseries2d.h"
#include "charttheme.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Turns a widget position into whole pixels. A coordinate that is not finite becomes 0.
QPoint rounded(const QPointF &p)
{
    const auto r = [](double v) {
        if (!std::isfinite(v))
            return 0;
        // The clamp comes before the cast because converting a double outside int's range is
        // undefined in C++.
        return int(std::clamp(std::round(v), double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    };
    return QPoint(r(p.x()), r(p.y()));
}

// Builds a rectangle from its four edges, with right and bottom inclusive as QRect keeps them:
// edges(10, 0, 109, 49) is 100 wide and 50 high. The layout code below works on edges, not on
// widths.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The null rectangle of the margins: nothing sticks out.
const QRect noMargins = edges(0, 0, -1, -1);
} // namespace

// ---------------------------------------------------------------- view

ChartView2DPrivate::ChartView2DPrivate() = default;
ChartView2DPrivate::~ChartView2DPrivate() = default;

void ChartView2DPrivate::init()
{
    Q_Q(ChartView);
    axisX = new ChartAxisX(q);
    axisY = new ChartAxisY(q);
    secondaryAxisX = new ChartAxisX(q);
    // The secondary axes start hidden, on the far side and without grid lines. The secondary flag
    // is what Chart2DViewItem::updateRange compares with a series' own choice of axis, so it must
    // be set before series are matched to axes.
    ChartAxisPrivate *sx = ChartAxisPrivate::get(secondaryAxisX);
    sx->setSecondary(true);
    sx->visible = false;
    sx->alignment = ChartAxis::AxisFar;
    sx->interlaced = false;
    secondaryAxisX->setGridLinesVisible(false);
    secondaryAxisY = new ChartAxisY(q);
    ChartAxisPrivate *sy = ChartAxisPrivate::get(secondaryAxisY);
    sy->setSecondary(true);
    sy->visible = false;
    sy->alignment = ChartAxis::AxisFar;
    secondaryAxisY->setGridLinesVisible(false);
    form = new ChartViewForm(q);
    // The picture loses whatever the host deleted at the next paint.
    watchParts({axisX, axisY, secondaryAxisX, secondaryAxisY, form});
}

// Grows rect by the view's bounds, then raises the bottom edge of the united result by the height
// of the primary X axis. The secondary X axis is not taken into account.
void ChartView2DPrivate::uniteViewRect(QRect &rect) const
{
    rect |= boundingRect;
    // The plot ends where a shown X axis begins.
    if (axisX && axisX->isVisible())
        rect.setBottom(rect.bottom() - axisX->boundingRect().height());
}

ChartViewItem *ChartView2DPrivate::createItem(GraphicsItem *parent)
{
    Q_Q(ChartView);
    return new Chart2DViewItem(q, parent);
}

// The static cast relies on the view having been built with a ChartView2DPrivate, which both
// constructors see to. Null in gives null out.
ChartView2DPrivate *ChartView2DPrivate::get(const ChartView2D *view)
{
    return view ? static_cast<ChartView2DPrivate *>(ChartViewPrivate::get(view)) : nullptr;
}

ChartView2D::ChartView2D(QObject *parent)
    : ChartView(*new ChartView2DPrivate, parent)
{
}

ChartView2D::ChartView2D(ChartView2DPrivate &d, QObject *parent)
    : ChartView(d, parent)
{
}

ChartView2D::~ChartView2D()
{
    ChartView2DPrivate *d = d2();
    // These are the same five parts that init() handed to watchParts(), released before they are
    // deleted here.
    d->releaseParts({d->axisX, d->axisY, d->secondaryAxisX, d->secondaryAxisY, d->form});
    // Each pointer is cleared before its object is deleted, so code that asks for the part during
    // the deletion gets null and not a half-destroyed object. A part the host already deleted is
    // null in its QPointer, and deleting null does nothing.
    for (QPointer<ChartAxis> *axis : {&d->axisX, &d->axisY, &d->secondaryAxisX, &d->secondaryAxisY})
        delete std::exchange(*axis, nullptr).data();
    delete std::exchange(d->form, nullptr).data();
}

ChartView2DPrivate *ChartView2D::d2() const
{
    return ChartView2DPrivate::get(this);
}

ChartAxis *ChartView2D::axisX() const { return d2()->axisX; }
ChartAxis *ChartView2D::axisY() const { return d2()->axisY; }
ChartAxis *ChartView2D::secondaryAxisX() const { return d2()->secondaryAxisX; }
ChartAxis *ChartView2D::secondaryAxisY() const { return d2()->secondaryAxisY; }

// Finds an axis by its ID among the four, primary ones first, and skips those the host has
// deleted. Null when no axis has the ID.
ChartAxis *ChartView2D::axis(unsigned axisID) const
{
    for (ChartAxis *a : {axisX(), axisY(), secondaryAxisX(), secondaryAxisY()}) {
        if (a && a->axisID() == axisID)
            return a;
    }
    return nullptr;
}

bool ChartView2D::isRotated() const { return d2()->rotated; }

void ChartView2D::setRotated(bool rotated)
{
    d2()->rotated = rotated;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateView);
}

bool ChartView2D::isZoomEnabled() const { return d2()->zoomEnabled; }
// Needs no update of the chart: Chart2DViewItem::wheelEvent reads the flag when a wheel event
// arrives.
void ChartView2D::setZoomEnabled(bool enabled) { d2()->zoomEnabled = enabled; }
bool ChartView2D::isScrollBarEnabled() const { return d2()->scrollBarEnabled; }

void ChartView2D::setScrollBarEnabled(bool enabled)
{
    d2()->scrollBarEnabled = enabled;
    if (Chart *c = chart())
        c->internalUpdate(ChartObject::UpdateView);
}

QRect ChartView2D::boundingRect() const { return d2()->boundingRect; }

// Copies the item's bounds into the view, where boundingRect() and uniteViewRect() read them; the
// rectangle argument is ignored. Chart2DViewItem::calculateItem calls this in each layout pass, so
// the copy follows the last pass.
void ChartView2D::updateLayout(ChartViewItem *item, QRect)
{
    if (item)
        d2()->boundingRect = item->boundingRect();
}

ChartViewForm *ChartView2D::form() const { return d2()->form; }
// The host may delete the form, so the view's colour and brush getters fall back to a default
// value and the setters then do nothing.
QBrush ChartView2D::backgroundBrush() const { return form() ? form()->backgroundBrush() : QBrush(); }
QColor ChartView2D::backgroundColor() const { return form() ? form()->backgroundColor() : QColor(); }
QColor ChartView2D::borderColor() const { return form() ? form()->borderColor() : QColor(); }

void ChartView2D::setBackgroundBrush(const QBrush &brush)
{
    if (ChartViewForm *f = form())
        f->setBackgroundBrush(brush);
}

void ChartView2D::setBackgroundColor(const QColor &color)
{
    if (ChartViewForm *f = form())
        f->setBackgroundColor(color);
}

void ChartView2D::setBorderColor(const QColor &color)
{
    if (ChartViewForm *f = form())
        f->setBorderColor(color);
}

// ---------------------------------------------------------------- form

ChartViewForm::ChartViewForm(ChartView *view)
    : ChartObject(view)
    , m_fillHelper(new ChartFillDrawHelper(this))
{
}

ChartViewForm::~ChartViewForm() = default;

ChartView *ChartViewForm::view() const { return qobject_cast<ChartView *>(parent()); }

ChartAreas2DTheme *ChartViewForm::theme() const
{
    ChartTheme *theme = ChartTheme::themeTopParent(this);
    return theme ? theme->area2DTheme() : nullptr;
}

QBrush ChartViewForm::backgroundBrush() const { return m_backgroundBrush; }

void ChartViewForm::setBackgroundBrush(const QBrush &brush)
{
    m_backgroundBrush = brush;
    chartUpdate(UpdateView);
}

QColor ChartViewForm::backgroundColor() const { return m_backgroundColor; }

void ChartViewForm::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    chartUpdate(UpdateView);
}

// A colour set on the form wins, then the theme's, then gray when there is no theme. Setting an
// invalid QColor therefore goes back to the theme's colour.
QColor ChartViewForm::borderColor() const
{
    if (m_borderColor.isValid())
        return m_borderColor;
    const ChartAreas2DTheme *t = theme();
    return t ? t->borderColor : QColor(Qt::gray);
}

void ChartViewForm::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    chartUpdate(UpdateView);
}

ChartFillDrawHelper *ChartViewForm::fillHelper() const { return m_fillHelper; }

// The form's own helper counts once it has a fill style; until then the theme's is used. The
// result is null when there is no theme, so callers must check it as ChartViewFormItem::paint
// does.
ChartFillDrawHelper *ChartViewForm::currentFillHelper() const
{
    if (m_fillHelper->fillStyle() != Qt::NoBrush)
        return m_fillHelper;
    const ChartAreas2DTheme *t = theme();
    return t ? t->fillHelper : nullptr;
}

ChartViewFormItem *ChartViewForm::createItem(GraphicsItem *parent)
{
    return new ChartViewFormItem(this, parent);
}

// ---------------------------------------------------------------- plot area

ChartViewFormItem::ChartViewFormItem(ChartViewForm *form, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_form(form)
    , m_bounds(edges(0, 0, -1, -1))
{
}

ChartViewFormItem::~ChartViewFormItem() = default;

void ChartViewFormItem::calculateItem(const QRect &rect)
{
    m_bounds = rect;
}

// The series container is a child of the form item, so that paint() can draw the series between
// the layers of the axes and clip them to the plot.
GraphicsItem *ChartViewFormItem::createSeriesItem()
{
    m_seriesItem = new GraphicsItem(this);
    return m_seriesItem;
}

Chart2DViewItem *ChartViewFormItem::viewItem() const
{
    // The form item sits in the view item's plot-area container.
    GraphicsItem *container = parentItem();
    return container ? qobject_cast<Chart2DViewItem *>(container->parentItem()) : nullptr;
}

ChartAxisItem *ChartViewFormItem::axisItem(ChartAxis *axis) const
{
    Chart2DViewItem *view = viewItem();
    if (!view || !view->axisItem() || !axis)
        return nullptr;
    for (GraphicsItem *item : view->axisItem()->children()) {
        auto *axisItem = qobject_cast<ChartAxisItem *>(item);
        if (axisItem && axisItem->axis() == axis)
            return axisItem;
    }
    return nullptr;
}

// Maps a pair of values to pixels through the two axes the series item was given in
// Chart2DViewItem::updateRange. Without both axes the result is a NaN point, which callers must
// test for.
QPointF ChartViewFormItem::screenPoint(const ChartSeriesItem *item, double x, double y) const
{
    const auto *series = dynamic_cast<const Chart2DViewSeriesItem *>(item);
    ChartAxis *ax = series && series->axisItemX() ? series->axisItemX()->axis() : nullptr;
    ChartAxis *ay = series && series->axisItemY() ? series->axisItemY()->axis() : nullptr;
    if (!ax || !ay)
        return QPointF(qQNaN(), qQNaN());
    const double px = ax->valueToPoint(x);
    const double py = ay->valueToPoint(y);
    const auto *view = dynamic_cast<const ChartView2D *>(m_form ? m_form->view() : nullptr);
    // On a rotated chart the X axis runs vertically, so its pixel becomes the y coordinate: an X
    // value at 40 and a Y value at 120 give the point (120, 40).
    return view && view->isRotated() ? QPointF(py, px) : QPointF(px, py);
}

// True when at least one axis item shows a scroll bar. That decides whether the plot can be
// dragged and whether the pointer turns into a hand over it.
bool ChartViewFormItem::findScollBarAxis() const
{
    Chart2DViewItem *view = viewItem();
    if (!view || !view->axisItem())
        return false;
    for (GraphicsItem *item : view->axisItem()->children()) {
        auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(item);
        if (axisItem && axisItem->isScollBarVisible())
            return true;
    }
    return false;
}

// Qt::CustomCursor serves here as the sign for giving the chart its default cursor back; other
// shapes are set as they are.
void ChartViewFormItem::handleCursor(Qt::CursorShape shape)
{
    ChartView *view = m_form ? m_form->view() : nullptr;
    Chart *chart = view ? view->chart() : nullptr;
    if (!chart)
        return;
    if (shape == Qt::CustomCursor)
        chart->unsetCursor();
    else
        chart->setCursor(shape);
}

// Draws the plot from back to front: background, border, axis layers, clipped series, front
// constant lines. It calls m_seriesItem->paint() itself and does not go through the base class, so
// the series are drawn at exactly this place in the order.
void ChartViewFormItem::paint(QPainter *p)
{
    // The right and bottom edges are inclusive, hence the + 1: edges 10 to 109 give a width of
    // 100.
    const QRectF b(m_bounds.left(), m_bounds.top(), m_bounds.right() - m_bounds.left() + 1,
                   m_bounds.bottom() - m_bounds.top() + 1);
    ChartView *view = m_form ? m_form->view() : nullptr;
    const Chart *chart = view ? view->chart() : nullptr;
    if (m_form && !(chart && chart->transparentBackground())
        && m_form->backgroundBrush().style() == Qt::NoBrush) {
        if (ChartFillDrawHelper *fill = m_form->currentFillHelper()) {
            const QColor color = m_form->backgroundColor();
            if (color.isValid())
                fill->drawGradientRect(p, b, color, color, 0, 0);
            else
                fill->drawGradientRect(p, b, 0, 0);
        }
    }
    if (m_form) {
        // The brush is taken off while the border is drawn, so that the rectangle is not filled
        // over the background, and is put back for the layers that follow.
        const QBrush keep = p->brush();
        p->setBrush(Qt::NoBrush);
        ChartPainter::painter()->drawBoundedRect(p, b, m_form->borderColor(), 1);
        p->setBrush(keep);
    }
    Chart2DViewItem *owner = viewItem();
    QList<Chart2DViewAxisItem *> axes;
    if (owner && owner->axisItem()) {
        for (GraphicsItem *item : owner->axisItem()->children()) {
            if (auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(item))
                axes.append(axisItem);
        }
    }
    // Each layer is drawn for all axes before the next one begins. With a single loop over the
    // axes, the interlaced bands of a later axis would cover the grid lines of an earlier one.
    for (Chart2DViewAxisItem *a : axes)
        a->drawInterlaced(p, m_bounds);
    for (Chart2DViewAxisItem *a : axes)
        a->drawStrips(p, m_bounds);
    for (Chart2DViewAxisItem *a : axes)
        a->drawGridLines(p, m_bounds);
    // With true this draws the constant lines that lie behind the series; the call with false
    // after the series draws those in front.
    for (Chart2DViewAxisItem *a : axes)
        a->drawConstantLines(p, m_bounds, true);
    if (m_seriesItem) {
        p->save();
        // ReplaceClip drops whatever clip the painter had and keeps the series inside the plot.
        // The save and restore around it bring the former clip back for the front constant lines.
        p->setClipRect(b, Qt::ReplaceClip);
        m_seriesItem->paint(p);
        p->restore();
    }
    for (Chart2DViewAxisItem *a : axes)
        a->drawConstantLines(p, m_bounds, false);
}

// A drag begins with the left button, and only when some axis has a scroll bar to move. The
// position kept here is the start for the first step in mouseMoveEvent.
void ChartViewFormItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && findScollBarAxis()) {
        m_dragging = true;
        m_lastPos = rounded(event->position());
        handleCursor(Qt::OpenHandCursor);
    }
}

void ChartViewFormItem::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = rounded(event->position());
    // The outermost pixel on each side of the plot counts as outside. Leaving the plot resets the
    // cursor but does not end a drag; m_lastPos stays too, so a pointer that leaves at x = 90 and
    // returns at 60 moves the axes by -30 in one step.
    if (!m_bounds.adjusted(1, 1, -1, -1).contains(pos)) {
        handleCursor(Qt::CustomCursor);
        return;
    }
    if (findScollBarAxis())
        handleCursor(Qt::PointingHandCursor);
    if (!m_dragging)
        return;
    const int dx = pos.x() - m_lastPos.x();
    const int dy = pos.y() - m_lastPos.y();
    // The axes get the distance since the last event, not since the press, so the position must
    // move along with each event.
    m_lastPos = pos;
    Chart2DViewItem *owner = viewItem();
    if (!owner || !owner->axisItem())
        return;
    const QList<GraphicsItem *> items = owner->axisItem()->children();
    for (GraphicsItem *item : items) {
        // Asked before each axis, because dragging an axis can make the chart drop this item's
        // tree. The loop then stops and touches neither the remaining children nor this item's
        // state.
        if (inDroppedTree())
            return;
        if (auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(item)) {
            handleCursor(Qt::OpenHandCursor);
            axisItem->formDragging(dx, dy);
        }
    }
}

void ChartViewFormItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        handleCursor(Qt::CustomCursor);
    }
}

// ---------------------------------------------------------------- view item

Chart2DViewItem::Chart2DViewItem(ChartView *view, GraphicsItem *parent)
    : ChartViewItem(view, parent)
    , m_labelMargins(noMargins)
{
}

Chart2DViewItem::~Chart2DViewItem() = default;

ChartView2D *Chart2DViewItem::view2D() const
{
    return qobject_cast<ChartView2D *>(m_view);
}

// Makes the item of one axis inside the axes' container and then has it build its own content. An
// axis the host deleted is null and gets no item.
void Chart2DViewItem::addAxisItem(ChartAxis *axis)
{
    if (!axis || !m_axesItem)
        return;
    if (ChartAxisItem *item = axis->createItem(m_axesItem))
        item->createItem();
}

// Builds the tree of items: a container for the plot, one for the axes and one for the data
// labels. The axes' container must exist before addAxisItem is called, since that returns at once
// without it.
void Chart2DViewItem::createItem()
{
    ChartViewItem::createItem();
    m_plotItem = new GraphicsItem(this);
    m_axesItem = new GraphicsItem(this);
    ChartView2D *view = view2D();
    if (!view)
        return;
    // The order matters to the layout: calculateItem sizes the axes in the order of the
    // container's children and places them in the reverse order.
    addAxisItem(view->axisX());
    addAxisItem(view->secondaryAxisX());
    addAxisItem(view->axisY());
    addAxisItem(view->secondaryAxisY());
    // Without a form there is no form item, and hasPlotArea() is then false, so the view paints
    // nothing. The series still get a container of their own in the plot item.
    m_formItem = view->form() ? view->form()->createItem(m_plotItem) : nullptr;
    m_seriesItem = m_formItem ? m_formItem->createSeriesItem() : new GraphicsItem(m_plotItem);
    m_labelsItem = new GraphicsItem(this);
}

QList<ChartSeriesItem *> Chart2DViewItem::seriesItems() const
{
    QList<ChartSeriesItem *> items;
    if (!m_seriesItem)
        return items;
    for (GraphicsItem *item : m_seriesItem->children()) {
        if (auto *series = dynamic_cast<ChartSeriesItem *>(item))
            items.append(series);
    }
    return items;
}

// Works in steps that must not be mixed: the series prepare, each visible series is tied to its
// axes, the axes work out their ranges, and the series finish. An axis thus knows its series
// before it computes a range from them.
void Chart2DViewItem::updateRange()
{
    const QList<ChartSeriesItem *> series = seriesItems();
    for (ChartSeriesItem *item : series) {
        if (auto *item2D = dynamic_cast<Chart2DViewSeriesItem *>(item))
            item2D->beforeUpdateRange();
    }
    if (!m_axesItem)
        return;
    const QList<GraphicsItem *> axes = m_axesItem->children();
    for (GraphicsItem *child : axes) {
        auto *axisItem = qobject_cast<ChartAxisItem *>(child);
        ChartAxis *axis = axisItem ? axisItem->axis() : nullptr;
        if (!axis)
            continue;
        for (ChartSeriesItem *item : series) {
            auto *item2D = dynamic_cast<Chart2DViewSeriesItem *>(item);
            ChartSeries *s = item->series();
            auto *s2D = dynamic_cast<ChartSeries2D *>(s);
            if (!item2D || !s2D || !s2D->isVisible())
                continue;
            // A series is tied to one value axis and one X axis, by its secondary flags. One with
            // a secondary Y and a primary X goes to those two axis items, and the other two skip
            // it. The link is set on both sides: the axis item lists the series, and the series
            // item remembers the axis for screenPoint().
            if (axis->isValuesAxis()) {
                if (s2D->isSecondaryAxisY() != axis->isSecondary())
                    continue;
                axisItem->addSeriesItem(item);
                item2D->setAxisItemY(axisItem);
            } else {
                if (s2D->isSecondaryAxisX() != axis->isSecondary())
                    continue;
                axisItem->addSeriesItem(item);
                item2D->setAxisItemX(axisItem);
            }
        }
    }
    // This needs a loop of its own, after all the pairs are made, so that a range can rely on a
    // series knowing both of its axes.
    for (GraphicsItem *child : axes) {
        auto *axisItem = qobject_cast<ChartAxisItem *>(child);
        if (axisItem && axisItem->axis())
            axisItem->axis()->updateRange(axisItem);
    }
    for (ChartSeriesItem *item : series) {
        if (auto *item2D = dynamic_cast<Chart2DViewSeriesItem *>(item))
            item2D->afterUpdateRange();
    }
}

// Computes the automatic ranges again without matching series to axes anew, and tells whether a
// limit changed. Axes with a fixed range are left alone.
bool Chart2DViewItem::refreshRanges()
{
    bool moved = false;
    if (!m_axesItem)
        return moved;
    for (GraphicsItem *child : m_axesItem->children()) {
        auto *axisItem = qobject_cast<ChartAxisItem *>(child);
        ChartAxis *axis = axisItem ? axisItem->axis() : nullptr;
        if (!axis || !axis->range()->isAutoRange())
            continue;
        const double before[] = {axis->minValue(), axis->maxValue(), axis->viewMinValue(), axis->viewMaxValue()};
        axis->range()->updateRange(axisItem);
        const double after[] = {axis->minValue(), axis->maxValue(), axis->viewMinValue(), axis->viewMaxValue()};
        // The four limits are compared exactly, so the smallest shift counts as a move. A NaN
        // among them counts too, since NaN is not equal to itself.
        moved = moved || !std::equal(std::begin(before), std::end(before), std::begin(after));
    }
    return moved;
}

// Gives the largest label size among the axis items, or -1 when there are none.
int Chart2DViewItem::calculateAxisLabelSize()
{
    int size = -1;
    if (!m_axesItem)
        return size;
    for (GraphicsItem *child : m_axesItem->children()) {
        if (auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(child))
            size = std::max(size, axisItem->calcLabelSize());
    }
    return size;
}

// Lays out title, axes, plot, series and labels, in that order. The title takes its room from rect
// first, so the caller sees rect reduced by it; the axes then share what is left.
void Chart2DViewItem::calculateItem(QRect &rect, int axisLabelSize)
{
    if (m_view)
        ChartViewPrivate::get(m_view)->calculateTitleItem(rect, m_titlesItem);
    const QRect given = rect;
    m_labelMargins = noMargins;
    QList<Chart2DViewAxisItem *> axes;
    if (m_axesItem) {
        for (GraphicsItem *child : m_axesItem->children()) {
            if (auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(child))
                axes.append(axisItem);
        }
    }
    // Stored in each axis before the passes begin, so that it is in place when the sizes and sides
    // are asked for.
    const bool rightToLeft = ChartPrivate::isRightToLeft(m_view ? m_view->chart() : nullptr);
    for (Chart2DViewAxisItem *a : std::as_const(axes)) {
        if (a->axis())
            ChartAxisPrivate::get(a->axis())->rightToLeft = rightToLeft;
    }
    // The first pass finds out how far data labels stick out of the view, and the second lays
    // everything out again in a rectangle reduced by that. If no label sticks out, the margins
    // stay at noMargins and one pass is enough.
    for (int pass = 0; pass < 2; ++pass) {
        // A margin of 12 on the right moves a right edge of 399 to 387. The -1 that noMargins
        // holds for right and bottom counts as well: the same edge is 400 in the first pass.
        QRect r = edges(given.left() + m_labelMargins.left(), given.top() + m_labelMargins.top(),
                        given.right() - m_labelMargins.right(), given.bottom() - m_labelMargins.bottom());
        m_boundingRect = r;
        // Cleared after use, so that checkLabelBounds gathers the overhang of this pass alone.
        m_labelMargins = noMargins;
        if (ChartView2D *view = view2D())
            view->updateLayout(this, r);

        // Sizing: each visible axis takes its room from the side it is on,
        // 10 pixels apart from an axis already there.
        QRect work = r;
        const auto shown = [](Chart2DViewAxisItem *a) { return a->axis() && a->axis()->isVisible(); };
        for (Chart2DViewAxisItem *a : axes) {
            // Asked of hidden axes too, though these take no room. An axis sees the area the
            // earlier ones have left: with left axes of size 30 and 20, work begins at 0, then 30,
            // then 30 + 10 + 20 = 60.
            const int size = a->calcSize(work, axisLabelSize);
            if (!shown(a))
                continue;
            const bool far = ChartAxisPrivate::get(a->axis())->side() == ChartAxis::AxisFar;
            if (a->isVertical() && !far)
                work.setLeft((work.left() == r.left() ? work.left() : work.left() + 10) + size);
            else if (a->isVertical())
                work.setRight((work.right() == r.right() ? work.right() : work.right() - 10) - size);
            else if (far)
                work.setTop((work.top() == r.top() ? work.top() : work.top() + 10) + size);
            else
                work.setBottom((work.bottom() == r.bottom() ? work.bottom() : work.bottom() - 10) - size);
        }
        // Placing, from the last axis to the first.
        for (auto it = axes.crbegin(); it != axes.crend(); ++it) {
            // Placing goes from the outer edge inward, so the last axis lies outermost and the
            // first next to the plot. For left axes of 30 and 20, the second gets 0 to 20 and the
            // first, after the gap of 10, gets 30 to 60. That ends at the same 60 as the sizing;
            // both loops must use the same gap rule or axes and plot drift apart.
            Chart2DViewAxisItem *a = *it;
            const bool visible = shown(a);
            // A hidden axis still gets a rectangle, at the edge reached so far, but with size 0
            // and no gap it moves nothing.
            const int s = visible ? a->size() : 0;
            const bool far = a->axis() && ChartAxisPrivate::get(a->axis())->side() == ChartAxis::AxisFar;
            if (a->isVertical() && !far) {
                if (visible && r.left() != m_boundingRect.left())
                    r.setLeft(r.left() + 10);
                // Along its length an axis uses work, which all axes have already reduced, so it
                // spans the plot and does not run into the corners.
                a->setBoundingRect(edges(r.left(), work.top(), r.left() + s, work.bottom()));
                r.setLeft(r.left() + s);
            } else if (a->isVertical()) {
                if (visible && r.right() != m_boundingRect.right())
                    r.setRight(r.right() - 10);
                a->setBoundingRect(edges(r.right() - s + 1, work.top(), r.right(), work.bottom()));
                r.setRight(r.right() - s);
            } else if (far) {
                if (visible && r.top() != m_boundingRect.top())
                    r.setTop(r.top() + 10);
                a->setBoundingRect(edges(work.left(), r.top(), work.right(), r.top() + s - 1));
                r.setTop(r.top() + s);
            } else {
                if (visible && r.bottom() != m_boundingRect.bottom())
                    r.setBottom(r.bottom() - 10);
                a->setBoundingRect(edges(work.left(), r.bottom() - s, work.right(), r.bottom()));
                r.setBottom(r.bottom() - s);
            }
        }
        // The plot lies one pixel higher than the remaining area. With a bottom edge at 300 and an
        // axis of 40, the axis starts at row 260 and the plot ends at 259, just above it.
        const QRect plot = edges(r.left(), r.top() - 1, r.right(), r.bottom() - 1);
        if (m_formItem)
            m_formItem->calculateItem(plot);
        // With no room for a plot there is nothing to place series or labels in, and paint() draws
        // nothing either.
        if (!hasPlotArea())
            return;
        // The series come first because labels are placed by them, and arranging needs each
        // label's own layout done.
        calculateSeriesLayout();
        if (m_labelsItem) {
            const QList<GraphicsItem *> labels = m_labelsItem->children();
            for (GraphicsItem *item : labels) {
                if (auto *label = dynamic_cast<ChartSeriesLabelItem *>(item))
                    label->calculateLayout();
            }
        }
        arrangeDataLabels();
        if (m_labelMargins.right() == m_labelMargins.left() - 1 && m_labelMargins.bottom() == m_labelMargins.top() - 1)
            break;
    }
    leaveOutStrayLabels();
}

void Chart2DViewItem::leaveOutStrayLabels()
{
    // A data label that the arrangement left over an axis or past the
    // chart's edge is not drawn: it would hide the axis' labels or be cut.
    if (!m_labelsItem || !m_axesItem)
        return;
    QList<QRectF> axes;
    for (GraphicsItem *child : m_axesItem->children()) {
        auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(child);
        if (axisItem && axisItem->axis() && axisItem->axis()->isVisible() && axisItem->size() > 0)
            axes.append(QRectF(axisItem->bounds()));
    }
    Chart *chart = m_view ? m_view->chart() : nullptr;
    // Without a chart the rectangle stays null, and the test against the chart's edge is left out
    // below.
    const QRectF widget = chart ? QRectF(chart->rect()) : QRectF();
    for (GraphicsItem *child : m_labelsItem->children()) {
        auto *label = dynamic_cast<Chart2DViewSeriesLabelItem *>(child);
        if (!label)
            continue;
        const QRectF box = label->paintedBox();
        if (box.isNull())
            continue;
        bool stray = !widget.isNull() && !widget.contains(box);
        // A label that merely touches an axis' edge stays, since QRectF::intersects needs a real
        // overlap.
        for (const QRectF &axis : std::as_const(axes))
            stray = stray || axis.intersects(box);
        if (stray)
            label->smartLabel()->placed = false;
    }
}

// Widens the margins by how far a label passes the view's bounds, keeping the largest overhang per
// side. With a right bound of 400, a label from 390 with width 25 gives 15, and a later one that
// ends at 410 leaves it at 15. Fractions are cut off, so less than a pixel beyond the edge does
// not count.
void Chart2DViewItem::checkLabelBounds(const QRectF &labelRect)
{
    const int L = m_boundingRect.left();
    const int T = m_boundingRect.top();
    const int R = m_boundingRect.right();
    const int B = m_boundingRect.bottom();
    const auto toInt = [](double v) {
        return std::isfinite(v) ? int(std::clamp(v, double(std::numeric_limits<int>::min()),
                                                 double(std::numeric_limits<int>::max())))
                                : 0;
    };
    const int left = toInt(labelRect.left());
    const int top = toInt(labelRect.top());
    const int right = toInt(labelRect.left() + labelRect.width());
    const int bottom = toInt(labelRect.top() + labelRect.height());
    // The margins are kept as plain numbers in the rectangle's four edges.
    int ml = m_labelMargins.left();
    int mt = m_labelMargins.top();
    int mr = m_labelMargins.right();
    int mb = m_labelMargins.bottom();
    if (top < T)
        mt = std::max(mt, T - top);
    if (right > R)
        mr = std::max(mr, right - R);
    if (left < L)
        ml = std::max(ml, L - left);
    if (bottom > B)
        mb = std::max(mb, bottom - B);
    m_labelMargins = edges(ml, mt, mr, mb);
}

// The edges are inclusive, so a plot one pixel wide or high has a difference of 0 and does not
// count as an area; two pixels are the least.
bool Chart2DViewItem::hasPlotArea() const
{
    if (!m_formItem)
        return false;
    const QRect b = m_formItem->bounds();
    return b.right() - b.left() > 0 && b.bottom() - b.top() > 0;
}

void Chart2DViewItem::paint(QPainter *p)
{
    if (hasPlotArea())
        ChartViewItem::paint(p);
}

// Asks the child items first, then the axes, and last reports the view itself. From here on
// hitInfo is written without a check, so it must not be null when HitView is among the flags.
bool Chart2DViewItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (ChartViewItem::hitTest(point, hitInfo, flags))
        return true;
    if (!m_boundingRect.contains(point) || !(flags & ChartHitInfo::HitView))
        return false;
    hitInfo->m_hitInfo = ChartHitInfo::HitView;
    if (!m_axesItem)
        return true;
    for (GraphicsItem *child : m_axesItem->children()) {
        auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(child);
        ChartAxis *axis = axisItem ? axisItem->axis() : nullptr;
        if (!axis)
            continue;
        // The axis writes to a separate record, so a miss leaves the caller's untouched. On a hit
        // the record is copied over, but the caller's hit point is kept.
        ChartHitInfo own;
        if (axisItem->hitTest(point, &own, flags)) {
            const QPoint keep = hitInfo->m_hitPoint;
            *hitInfo = own;
            hitInfo->m_hitPoint = keep;
            return true;
        }
        // An axis nobody sees claims no band.
        if (!axis->isVisible())
            continue;
        const QRect a = axisItem->bounds();
        // The axis' rectangle is stretched across the whole view: a vertical axis claims its rows,
        // a horizontal one its columns. The first visible axis whose band holds the point decides
        // the result.
        const QRect band = axisItem->isVertical() ? edges(m_boundingRect.left(), a.top(), m_boundingRect.right(), a.bottom())
                                                  : edges(a.left(), m_boundingRect.top(), a.right(), m_boundingRect.bottom());
        if (band.contains(point)) {
            ChartAxis *other = axis->perpendecularAxis();
            const quint32 own32 = axis->axisID();
            const quint32 other32 = other ? other->axisID() : 0;
            // Whichever axis matched, m_index holds the ID of the X axis and m_pointIndex that of
            // the value axis. With IDs 3 and 5, both a hit through X and one through Y give 3 and
            // 5. A missing partner gives 0.
            if (!axis->isValuesAxis()) {
                hitInfo->m_index = own32;
                hitInfo->m_pointIndex = other32;
            } else {
                hitInfo->m_index = other32;
                hitInfo->m_pointIndex = own32;
            }
            return true;
        }
    }
    return true;
}

// The press goes to a single item: the plot if it holds the point, otherwise the first axis that
// does. With scroll bars switched off for the view, nobody gets it, so no drag can begin this way.
void Chart2DViewItem::mousePressEvent(QMouseEvent *event)
{
    ChartView2D *view = view2D();
    if (!view || !view->isScrollBarEnabled())
        return;
    const QPoint pos = rounded(event->position());
    if (m_formItem && m_formItem->bounds().contains(pos)) {
        m_formItem->mousePressEvent(event);
        return;
    }
    if (!m_axesItem)
        return;
    for (GraphicsItem *child : m_axesItem->children()) {
        auto *axisItem = qobject_cast<Chart2DViewAxisItem *>(child);
        if (axisItem && axisItem->bounds().contains(pos)) {
            axisItem->mousePressEvent(event);
            return;
        }
    }
}

// Zooming needs the pointer over the plot, but then each axis item gets the event and decides for
// itself what to do with it.
void Chart2DViewItem::wheelEvent(QWheelEvent *event)
{
    ChartView2D *view = view2D();
    if (!view || !view->isZoomEnabled() || !m_formItem || !m_axesItem)
        return;
    if (!m_formItem->bounds().contains(rounded(event->position())))
        return;
    const QList<GraphicsItem *> items = m_axesItem->children();
    for (GraphicsItem *child : items) {
        // Handling the event in one axis can make the chart drop this tree, so the check comes
        // before each further child is used.
        if (inDroppedTree())
            return;
        child->wheelEvent(event);
    }
}
