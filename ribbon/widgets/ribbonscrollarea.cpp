// SPDX-License-Identifier: MIT
#include "ribbonscrollarea.h"

#include <commonstyle.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>

// Derives the scroll bar ranges from a content size that subclasses report through
// viewportSizeHint(), and paints the viewport with the style's workspace primitive. Style changes
// and resizes reach event(), which calls updateScrollBars(); a change of content needs a direct
// call. The workspace variant only turns on transparent scroll bars. The MDI variant lets QMdiArea
// handle an event first and then moves the tab bar into the strip that the viewport margins leave
// free.
RibbonScrollArea::RibbonScrollArea(QWidget *parent)
    : AbstractScrollArea(parent)
{
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
}

RibbonScrollArea::~RibbonScrollArea() = default;

// An empty content size gives both bars the range 0..0, so nothing scrolls until a subclass
// overrides this.
QSize RibbonScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

void RibbonScrollArea::updateScrollBars()
{
    const QSize content = viewportSizeHint();
    // A hidden area's viewport is placed only when its resize arrives.
    const QSize port = testAttribute(Qt::WA_PendingResizeEvent) ? maximumViewportSize() : viewport()->size();
    // Read before the ranges change: a shrinking range would clamp them first.
    const double x = horizontalOffset();
    const double y = verticalOffset();
    QScrollBar *h = horizontalScrollBar();
    // Content 500 wide in a port 200 wide gives the range 0..300. Content that fits gives 0..0
    // rather than a negative maximum.
    h->setRange(0, qMax(0, content.width() - port.width()));
    h->setPageStep(port.width());
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, qMax(0, content.height() - port.height()));
    v->setPageStep(port.height());
    scrollTo(qBound(0.0, x, double(h->maximum())), qBound(0.0, y, double(v->maximum())));
}

bool RibbonScrollArea::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Resize)
        updateScrollBars();
    const bool result = AbstractScrollArea::event(event);
    // Qt places the viewport while handling the resize; the ranges follow it.
    if (event->type() == QEvent::Resize)
        updateScrollBars();
    return result;
}

void RibbonScrollArea::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(viewport());
    QStyleOption option;
    option.initFrom(viewport());
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_Workspace), &option, &painter, this);
}

RibbonWorkspace::RibbonWorkspace(QWidget *parent)
    : RibbonScrollArea(parent)
{
    setScrollBarsTransparent(true);
}

RibbonWorkspace::~RibbonWorkspace() = default;

void RibbonWorkspace::paintEvent(QPaintEvent *event)
{
    RibbonScrollArea::paintEvent(event);
}

RibbonMdiArea::RibbonMdiArea(QWidget *parent)
    : QMdiArea(parent)
{ }

RibbonMdiArea::~RibbonMdiArea() = default;

bool RibbonMdiArea::event(QEvent *event)
{
    // QMdiArea lays out its tab bar while handling these events, so the correction has to follow
    // the base call or it would be overwritten.
    const bool result = QMdiArea::event(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
    case QEvent::Resize: fixupTabBar(this); break;
    default: break;
    }
    return result;
}

void RibbonMdiArea::fixupTabBar(RibbonMdiArea *area)
{
    if (area == nullptr)
        return;
    // Looks at direct children only, so that a tab bar inside a subwindow's content is not taken
    // for the area's own.
    QTabBar *tabBar = area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (tabBar == nullptr)
        return;
    const int w = area->width();
    const int h = area->height();
    const QMargins m = area->contentsMargins();
    const QMargins v = area->viewportMargins();
    QRect rect;
    switch (area->tabPosition()) {
    // The viewport margin is the strip's thickness. A width of 400 with side margins of 10 and a
    // top viewport margin of 30 gives (10, 0, 380, 30).
    case QTabWidget::North: rect = QRect(m.left(), 0, w - m.left() - m.right(), v.top()); break;
    case QTabWidget::South: rect = QRect(m.left(), h - v.bottom(), w - m.left() - m.right(), v.bottom()); break;
    case QTabWidget::West:
        if (area->layoutDirection() == Qt::LeftToRight) {
            rect = QRect(0, m.top(), v.left(), h - m.top() - m.bottom());
            break;
        }
        Q_FALLTHROUGH();
    case QTabWidget::East: rect = QRect(w - v.right(), m.top(), v.right(), h - m.top() - m.bottom()); break;
    default: return;
    }
    tabBar->setGeometry(QStyle::visualRect(area->layoutDirection(), area->contentsRect(), rect));
}
