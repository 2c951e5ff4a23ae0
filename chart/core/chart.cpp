// SPDX-License-Identifier: MIT
#include "chart.h"
#include "chart_p.h"
#include "chartborder.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartlegend.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme.h"
#include "charttheme_p.h"
#include "charttitle.h"
#include "chartview.h"
#include "chartview_p.h"
#include "graphicsitem.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qevent.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Halves away from zero, held to the int range.
int roundSaturated(double v)
{
    // NaN and the infinities become 0 here, since std::clamp would let NaN through and converting
    // it to int is undefined.
    if (!qIsFinite(v))
        return 0;
    // The clamp is done in double before the conversion, so 2.5 gives 3, -2.5 gives -3 and 1e12
    // gives 2147483647 instead of overflowing.
    const double r = std::round(v);
    return int(std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QPoint roundedPoint(const QPointF &p)
{
    return QPoint(roundSaturated(p.x()), roundSaturated(p.y()));
}
} // namespace

QString getChartVersion()
{
    return QStringLiteral("8.0.1");
}

ChartPrivate::ChartPrivate(Chart *owner)
    : q_ptr(owner)
{
}

ChartPrivate::~ChartPrivate() = default;

namespace
{
// Finds the theme through the chart that object belongs to; null when it belongs to none, so users
// of the lookup must expect null.
ChartTheme *themeOfChart(const QObject *object)
{
    Chart *chart = ChartObject::findChart(object);
    return chart ? ChartPrivate::get(chart)->theme : nullptr;
}
} // namespace

void ChartPrivate::init()
{
    Q_Q(Chart);
    // Each chart registers the same function, which works from the object it is handed and not
    // from this chart, so registering it again for a second chart changes nothing.
    zvl_setChartThemeLookup(&themeOfChart);
    // Without this Qt sends move events only while a button is held, and hovering would give no
    // chartMouseTrack.
    q->setMouseTracking(true);
    border = new ChartBorder(q);
    theme = new ChartTheme(q);
    legend = new ChartLegend(q);
    ownFillHelper = new ChartFillDrawHelper(this);
    // NoBrush marks the chart's own fill as unset; fillHelper() then falls back to the theme's.
    ownFillHelper->setFillStyle(Qt::NoBrush);
}

ChartPrivate *ChartPrivate::get(Chart *chart)
{
    return chart ? chart->d_func() : nullptr;
}

const ChartPrivate *ChartPrivate::get(const Chart *chart)
{
    return chart ? chart->d_func() : nullptr;
}

// The chart's own fill wins as soon as its style is anything but NoBrush, otherwise the theme's
// frame fill is used; null when there is no theme either.
ChartFillDrawHelper *ChartPrivate::fillHelper() const
{
    if (ownFillHelper && ownFillHelper->fillStyle() != Qt::NoBrush)
        return ownFillHelper;
    return theme ? theme->frameTheme()->fillHelper : nullptr;
}

// Overwrites item without freeing the old tree, so dropItems() has to run first, as paintEvent()
// does.
void ChartPrivate::createItem(const QRect &rect)
{
    Q_Q(Chart);
    item = new Chart2DItem(q);
    item->createItem();
    item->calculateItem(rect);
}

// Hands out palette indexes across all views in series order. A series takes one index, or one per
// point when its colours alternate: a plain series, an alternating one with 3 points and another
// plain one get 0, then 1 to 3, then 4. Hidden series and those without data take none, so hiding
// one shifts the colours of those after it.
void ChartPrivate::updateChart()
{
    Q_Q(Chart);
    int index = 0;
    const QList<ChartSeries *> all = q->series();
    for (ChartSeries *series : all) {
        if (!series || !series->isVisible() || !series->data())
            continue;
        ChartDataTablePrivate *table = series->data();
        if (series->isAlternateColor()) {
            for (int i = 0; i < table->count(); ++i)
                table->setPointPaletteIndex(i, index + i);
            index += table->count();
        } else {
            table->setPaletteIndex(index);
            ++index;
        }
    }
}

void ChartPrivate::hitTestInternal(const QPoint &point)
{
    // hitInfo is reused for every event, so both indexes go back to the "none" value first, or a
    // miss would still report the last hit.
    hitInfo.m_index = 0xFFFFFFFF;
    hitInfo.m_pointIndex = 0xFFFFFFFF;
    if (item)
        item->hitTest(point, &hitInfo, mouseTrackingMode);
    else
        hitInfo.m_hitInfo = ChartHitInfo::HitNone;
}

void ChartPrivate::mouseMoveEvent(const QPoint &point, Qt::MouseButton button)
{
    Q_Q(Chart);
    if (mouseTrackingMode == 0)
        return;
    hitTestInternal(point);
    hitInfo.m_hitPoint = point;
    hitInfo.m_mouseButton = button;
    // The signal comes last because a slot may delete the chart; no member is touched after it,
    // and the widget's handler checks its guard before going on.
    Q_EMIT q->chartMouseTrack(&hitInfo);
}

void ChartPrivate::mouseReleaseEvent(const QPoint &point, Qt::MouseButton button)
{
    Q_Q(Chart);
    if (mouseTrackingMode == 0)
        return;
    hitTestInternal(point);
    hitInfo.m_hitPoint = point;
    hitInfo.m_mouseButton = button;
    Q_EMIT q->chartMouseUp(&hitInfo);
}

void ChartPrivate::dropItems()
{
    // item is cleared before the tree is destroyed, so code that runs during the deletion sees no
    // tree instead of a dying one.
    Chart2DItem *old = std::exchange(item, nullptr);
    if (!old)
        return;
    if (inItemEvent) {
        // An item's handler is still running on this tree.
        old->setParent(nullptr);
        // With no parent left, the old tree cannot be deleted along with one while the handler is
        // on the stack; it goes once control is back in the event loop.
        old->deleteLater();
    } else {
        delete old;
    }
}

QPixmap ChartPrivate::renderPixmap(qreal ratio)
{
    Q_Q(Chart);
    if (!qIsFinite(ratio) || ratio <= 0)
        ratio = 1;
    // The pixmap is sized in device pixels: a 400 x 300 widget at ratio 1.5 gives 600 x 450.
    // Setting the same ratio on the pixmap lets the widget paint in its usual coordinates.
    const QSize size(roundSaturated(q->width() * ratio), roundSaturated(q->height() * ratio));
    QPixmap pixmap(size);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content. Since render() is called without DrawWindowBackground,
    // whatever the chart leaves unpainted stays transparent.
    pixmap.fill(Qt::transparent);
    q->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

QList<ChartViewItem *> ChartPrivate::viewItems() const
{
    // The view items sit in a container of the root.
    QList<ChartViewItem *> found;
    if (!item)
        return found;
    for (GraphicsItem *child : item->children()) {
        for (GraphicsItem *grandChild : child->children()) {
            if (auto *viewItem = qobject_cast<ChartViewItem *>(grandChild))
                found.append(viewItem);
        }
    }
    return found;
}

// Picks the cheapest update that still shows the change: a repaint of the touched rectangle, a
// range refresh at the next paint, or a full rebuild when the series item cannot take the change
// in place.
void ChartPrivate::pointChanged(ChartDataPoint *point)
{
    Q_Q(Chart);
    // Without a tree, or with a rebuild pending, the next paint shows it.
    if (!item || !point || pendingUpdate == ChartObject::UpdateView)
        return;
    if (indexedTree != item) {
        seriesItems.clear();
        indexedTree = item;
        for (ChartViewItem *viewItem : viewItems()) {
            if (!viewItem->seriesItem())
                continue;
            for (GraphicsItem *s : viewItem->seriesItem()->children()) {
                if (auto *seriesItem = dynamic_cast<ChartSeriesItem *>(s))
                    seriesItems.insert(seriesItem->data(), seriesItem);
            }
        }
    }
    // value() gives null for a table without a series item in the tree, which leads to the rebuild
    // below.
    ChartSeriesItem *seriesItem = seriesItems.value(point->table());
    QRect dirty;
    bool rangeStale = false;
    if (!seriesItem || !seriesItem->pointChanged(point, &dirty, &rangeStale)) {
        q->updateView();
        return;
    }
    if (rangeStale) {
        // Only a flag is set here and paintEvent() does the work, so many changed points before
        // one paint cost a single range refresh.
        rangesStale = true;
        q->update();
    } else if (!dirty.isEmpty()) {
        q->update(dirty);
    }
}

void ChartPrivate::refreshRanges()
{
    Q_Q(Chart);
    rangesStale = false;
    if (!item)
        return;
    bool moved = false;
    // refreshRanges() must stay on the left of the ||; the other way round, the first view that
    // moved would keep the later ones from being refreshed.
    for (ChartViewItem *viewItem : viewItems())
        moved = viewItem->refreshRanges() || moved;
    // The layout is computed again only if some range really moved; otherwise the present geometry
    // still holds.
    if (moved)
        item->calculateItem(q->rect());
}

// Lets go of a view that another chart takes over: the view is not deleted, but the tree is,
// because its items point at it. The rebuild is marked and the repaint requested directly, as
// updateView() requests one only while a tree exists.
void ChartPrivate::forgetView(ChartView *view)
{
    Q_Q(Chart);
    views.removeAll(view);
    dropItems();
    pendingUpdate = ChartObject::UpdateView;
    q->update();
}

// ---------------------------------------------------------------------------

Chart::Chart(QWidget *parent)
    : QWidget(parent)
    , zvl_d_Chart(new ChartPrivate(this))
{
    Q_D(Chart);
    d->init();
}

Chart::~Chart()
{
    Q_D(Chart);
    // The tree first: its items point at the views and series.
    delete std::exchange(d->item, nullptr);
    // Views deleted with the widget's children would find a half-destroyed
    // chart; they go while it is whole.
    const QList<ChartView *> views = std::exchange(d->views, {});
    // The list was emptied beforehand, so nothing running in a view's destructor can meet a
    // deleted view through it.
    qDeleteAll(views);
    // Their destroyed signal would reach a chart without private part.
    const QList<QPointer<ChartTitle>> titles = std::exchange(d->titles, {});
    // Live titles are still children and are deleted by the QWidget destructor, which runs before
    // QObject's own destructor would cut the connection.
    for (const QPointer<ChartTitle> &title : titles) {
        if (title)
            disconnect(title, nullptr, this, nullptr);
    }
}

void Chart::appendSeries(ChartSeries *series)
{
    Q_D(Chart);
    if (!series)
        return;
    ChartSeriesPrivate *sd = ChartSeriesPrivate::get(series);
    for (ChartView *view : std::as_const(d->views)) {
        if (view && sd->isViewSeries(view)) {
            view->appendSeries(series);
            return;
        }
    }
    // Reached when no present view accepts the series. If its kind yields no view either, the
    // series is left as it was.
    ChartView *view = sd->createView(this);
    if (!view)
        return;
    appendView(view);
    view->appendSeries(series);
}

bool Chart::removeSeries(ChartSeries *series)
{
    Q_D(Chart);
    if (!series)
        return false;
    for (ChartView *view : std::as_const(d->views)) {
        if (view && view->series().contains(series)) {
            view->removeSeries(series);
            return true;
        }
    }
    return false;
}

void Chart::appendView(ChartView *view)
{
    Q_D(Chart);
    if (!view || d->views.contains(view))
        return;
    // Taken from another chart: that chart lets go of it first.
    if (Chart *old = view->chart(); old && old != this)
        ChartPrivate::get(old)->forgetView(view);
    view->setParent(this);
    d->views.append(view);
    updateView();
}

void Chart::removeView(ChartView *view)
{
    Q_D(Chart);
    // Null would have nothing to remove.
    if (!view)
        return;
    // The items point at the view and its series, so the tree has to go before either is deleted.
    d->dropItems();
    d->views.removeAll(view);
    view->clearSeries();
    delete view;
    updateView();
}

void Chart::clearViews()
{
    Q_D(Chart);
    d->dropItems();
    // The views are taken out of the member list first, so series() and views() are already empty
    // while they are being deleted.
    const QList<ChartView *> views = std::exchange(d->views, {});
    for (ChartView *view : views) {
        if (!view)
            continue;
        view->clearSeries();
        delete view;
    }
    updateView();
    // The tree is gone by now, so updateView() only marked the rebuild; the repaint has to be
    // requested here.
    update();
}

void Chart::clearSeries()
{
    // The views go too, so the next appendSeries() starts with a new view.
    clearViews();
}

QList<ChartSeries *> Chart::series() const
{
    Q_D(const Chart);
    QList<ChartSeries *> all;
    for (ChartView *view : d->views) {
        if (view)
            all += view->series();
    }
    return all;
}

// This is the live list, not a copy: take a copy before a loop that appends or removes views.
const QList<ChartView *> &Chart::views() const
{
    Q_D(const Chart);
    return d->views;
}

QList<ChartTitle *> Chart::titles() const
{
    Q_D(const Chart);
    QList<ChartTitle *> live;
    // The pointers turn null when a title is deleted elsewhere; such entries stay in the member
    // list and are skipped here.
    for (const QPointer<ChartTitle> &title : d->titles) {
        if (title)
            live.append(title.data());
    }
    return live;
}

void Chart::appendTitle(ChartTitle *title)
{
    Q_D(Chart);
    if (!title || titles().contains(title))
        return;
    title->setParent(this);
    d->titles.append(title);
    // A title deleted on its own must not stay in a shown tree.
    connect(title, &QObject::destroyed, this, [this] { updateView(); });
    updateView();
}

void Chart::clearTitles()
{
    Q_D(Chart);
    d->dropItems();
    const QList<QPointer<ChartTitle>> titles = std::exchange(d->titles, {});
    // Each deletion fires the destroyed connection and so updateView(); that is harmless, as the
    // list is already empty and the tree dropped. Deleting a null entry does nothing.
    for (const QPointer<ChartTitle> &title : titles)
        delete title.data();
    updateView();
}

ChartLegend *Chart::legend() const
{
    Q_D(const Chart);
    return d->legend;
}

Chart::Theme Chart::theme() const
{
    Q_D(const Chart);
    return Theme(d->theme->theme());
}

void Chart::setTheme(Theme theme)
{
    Q_D(Chart);
    d->theme->setTheme(theme);
    // Elements read the new values when next painted.
    updateView();
    update();
}

bool Chart::isBorderVisible() const
{
    Q_D(const Chart);
    return d->border->isVisible();
}

void Chart::setBorderVisible(bool visible)
{
    Q_D(Chart);
    if (visible == d->border->isVisible())
        return;
    d->border->setVisible(visible);
    internalUpdate(ChartObject::UpdateView);
}

QColor Chart::borderColor() const
{
    Q_D(const Chart);
    const QColor own = d->border->color();
    return own.isValid() ? own : d->theme->frameTheme()->borderColor;
}

void Chart::setBorderColor(const QColor &color)
{
    Q_D(Chart);
    // Compared with the border's own colour, not the one borderColor() reports: setting the colour
    // the theme shows at the moment still stores it, and it then outlasts a theme change.
    if (!color.isValid() || color == d->border->color())
        return;
    d->border->setColor(color);
    internalUpdate(ChartObject::UpdateView);
}

int Chart::borderThickness() const
{
    Q_D(const Chart);
    return d->border->thickness();
}

void Chart::setBorderThickness(int thickness)
{
    Q_D(Chart);
    if (thickness == d->border->thickness())
        return;
    d->border->setThickness(thickness);
    internalUpdate(ChartObject::UpdateView);
}

int Chart::borderRounded() const
{
    Q_D(const Chart);
    const int own = d->border->borderRounded();
    // -1 stands for "not set", so setBorderRounded(-1) returns to the theme's radius, while 0 is a
    // value of its own.
    return own == -1 ? d->theme->frameTheme()->rounded : own;
}

void Chart::setBorderRounded(int round)
{
    Q_D(Chart);
    if (round == d->border->borderRounded())
        return;
    d->border->setBorderRounded(round);
    internalUpdate(ChartObject::UpdateView);
}

QBrush Chart::backgroundBrush() const
{
    Q_D(const Chart);
    // Until a brush is set this is a default QBrush, whose style is NoBrush.
    return d->backgroundBrush ? *d->backgroundBrush : QBrush();
}

void Chart::setBackgroundBrush(const QBrush &brush)
{
    Q_D(Chart);
    d->backgroundBrush = std::make_unique<QBrush>(brush);
    internalUpdate(ChartObject::UpdateView);
}

bool Chart::transparentBackground() const
{
    Q_D(const Chart);
    return d->transparentBackground;
}

void Chart::setTransparentBackground(bool transparent)
{
    Q_D(Chart);
    if (transparent == d->transparentBackground)
        return;
    d->transparentBackground = transparent;
    internalUpdate(ChartObject::UpdateView);
}

Qt::Orientation Chart::areasOrientation() const
{
    Q_D(const Chart);
    return d->areasOrientation;
}

void Chart::setAreasOrientation(Qt::Orientation orientation)
{
    Q_D(Chart);
    d->areasOrientation = orientation;
    internalUpdate(ChartObject::UpdateView);
}

int Chart::areasSpacing() const
{
    Q_D(const Chart);
    return d->areasSpacing;
}

void Chart::setAreasSpacing(int spacing)
{
    Q_D(Chart);
    d->areasSpacing = spacing;
    internalUpdate(ChartObject::UpdateView);
}

QRect Chart::viewRect() const
{
    // Corners (0, 0) and (-1, -1) make Qt's null rectangle of width and height 0, which is also
    // the result without views.
    QRect rect(QPoint(0, 0), QPoint(-1, -1));
    for (const ChartView *view : views()) {
        if (view)
            ChartViewPrivate::get(view)->uniteViewRect(rect);
    }
    return rect;
}

void Chart::enableMouseTrackingMode(unsigned long hitInfoFlags)
{
    Q_D(Chart);
    // 0 stops chartMouseTrack and chartMouseUp only; the items still receive the mouse events.
    d->mouseTrackingMode = quint32(hitInfoFlags);
}

bool Chart::exportToFile(const QString &fileName)
{
    Q_D(Chart);
    // Cleared first, so that a failure of an earlier export is not reported after a success.
    d->exportError.clear();
    // The writer QPixmap::save would use, asked here for its reason.
    QImageWriter writer(fileName, "PNG");
    writer.setQuality(-1);
    if (!writer.write(d->renderPixmap(devicePixelRatioF()).toImage())) {
        d->exportError = QStringLiteral("Cannot write %1: %2").arg(fileName, writer.errorString());
        return false;
    }
    return true;
}

QString Chart::lastExportError() const
{
    Q_D(const Chart);
    return d->exportError;
}

void Chart::internalUpdate(ChartObject::UpdateOptions opt)
{
    switch (opt) {
    case ChartObject::UpdateView:
        updateView();
        break;
    case ChartObject::UpdateLayout:
        updateLayout();
        break;
    case ChartObject::UpdateRedraw:
        updateRedraw();
        break;
    default:
        break;
    }
}

void Chart::updateView()
{
    Q_D(Chart);
    // Set even when there is no tree, so that a later updateLayout() cannot replace it with the
    // weaker request.
    d->pendingUpdate = ChartObject::UpdateView;
    // The items may point at what is about to change or go: they are
    // dropped now and built again at the next paint.
    if (d->item) {
        d->dropItems();
        update();
    }
}

void Chart::updateLayout()
{
    Q_D(Chart);
    // A pending rebuild is never lowered to a relayout.
    if (d->pendingUpdate == ChartObject::UpdateView)
        return;
    d->pendingUpdate = ChartObject::UpdateLayout;
    // While an item handles an event the geometry must not change under it, so the request is only
    // recorded; mouseMoveEvent() and wheelEvent() call this again afterwards.
    if (!d->inItemEvent && d->item) {
        d->item->calculateItem(rect());
        update();
    }
}

void Chart::updateRedraw()
{
    // The tree and its geometry stay as they are; the items are merely painted again.
    update();
}

void Chart::paintEvent(QPaintEvent *event)
{
    Q_D(Chart);
    QPainter painter(this);
    if (!d->item || d->pendingUpdate == ChartObject::UpdateView) {
        // Palette indexes are assigned before the items are made, and the old tree goes before
        // createItem() overwrites its pointer.
        d->updateChart();
        d->dropItems();
        d->createItem(QRect(0, 0, width(), height()));
        // A tree built just now already reflects the current data, so a pending range refresh is
        // moot.
        d->rangesStale = false;
    } else if (d->rangesStale) {
        d->refreshRanges();
    }
    // Holds the area to be painted for the duration of this paint only.
    d->exposed = event->rect();
    d->item->paint(&painter);
    d->exposed = QRect();
    d->pendingUpdate = ChartObject::NonUpdate;
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    Q_D(Chart);
    QWidget::mousePressEvent(event);
    setFocus(Qt::OtherFocusReason);
    if (!d->item)
        return;
    // A press goes straight to the view item under the pointer, while release, move and wheel
    // events go through the root item.
    if (ChartViewItem *viewItem = d->item->hitTestItem(roundedPoint(event->position())))
        viewItem->mousePressEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(Chart);
    const QPoint point = roundedPoint(event->position());
    const QPointer<Chart> guard(this);
    d->mouseReleaseEvent(point, event->button());
    // A handler of the signal may have deleted the chart, or what it shows.
    if (!guard || !d->item)
        return;
    d->item->mouseReleaseEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(Chart);
    const QPoint point = roundedPoint(event->position());
    const QPointer<Chart> guard(this);
    d->mouseMoveEvent(point, event->button());
    if (!guard || !d->item)
        return;
    // While this is set, dropItems() defers deletion and updateLayout() only takes note, so a
    // handler can change the chart without losing the item it runs in.
    d->inItemEvent = true;
    d->item->mouseMoveEvent(event);
    d->inItemEvent = false;
    // Catches up on a layout requested by the handler. If it asked for a rebuild instead,
    // pendingUpdate is UpdateView and the next paint does that.
    if (d->pendingUpdate == ChartObject::UpdateLayout)
        updateLayout();
}

void Chart::wheelEvent(QWheelEvent *event)
{
    Q_D(Chart);
    if (!d->item)
        return;
    d->inItemEvent = true;
    d->item->wheelEvent(event);
    d->inItemEvent = false;
    if (d->pendingUpdate == ChartObject::UpdateLayout)
        updateLayout();
}

void Chart::leaveEvent(QEvent *event)
{
    Q_D(Chart);
    QWidget::leaveEvent(event);
    // A point outside the widget is tracked, so that listeners get one more signal after the
    // pointer has left and can drop their hover state.
    d->mouseMoveEvent(QPoint(-1, -1), Qt::NoButton);
}

void Chart::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The whole chart mirrors: built again at once.
    if (event->type() == QEvent::LayoutDirectionChange)
        internalUpdate(ChartObject::UpdateView);
}

void Chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() != event->oldSize())
        updateLayout();
}
