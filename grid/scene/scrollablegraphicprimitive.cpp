// SPDX-License-Identifier: MIT
#include "scrollablegraphicprimitive.h"

#include "graphiccontrol.h"
#include "gridglobal.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qabstractscrollarea.h>

#include <algorithm>

// Gives a primitive scroll offsets and up to two real scroll bars that live as child widgets of
// the host control. A layout pass goes through updateScrollBars, which decides which bars are
// wanted, creates and places them, and then sets their ranges from the view size. A bar's value
// change returns through slot_valueChanged to scrollHorChanged or scrollVerChanged, which store
// the offset, tell the control and call the scroll event hook. The wanted flags must be set before
// positions and ranges are worked out, because boundedRect takes the space of the wanted bars off
// the client area.
GraphicPrimitiveScrollBar::GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner,
                                                     QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_owner(owner)
{
    setAttribute(Qt::WA_MouseTracking);
    // An explicit hide keeps the bar from appearing along with its parent; setScrollBarsPosition
    // shows it once it has a place.
    hide();
    connect(this, &QAbstractSlider::valueChanged, this, &GraphicPrimitiveScrollBar::slot_valueChanged);
}

void GraphicPrimitiveScrollBar::mousePressEvent(QMouseEvent *event)
{
    const bool allowed = orientation() == Qt::Horizontal ? m_owner->canScrollX() : m_owner->canScrollY();
    if (!allowed) {
        // An ignored press goes on to the parent widget, so the control can handle it as a click
        // of its own.
        event->ignore();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

// Both the user's moves and the setValue call in applyRange arrive here, so the owner's handlers
// must cope with a value they already hold.
void GraphicPrimitiveScrollBar::slot_valueChanged(int value)
{
    if (orientation() == Qt::Horizontal)
        m_owner->scrollHorChanged(value);
    else
        m_owner->scrollVerChanged(value);
}

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicControl *control)
    : GraphicPrimitive(control, nullptr)
{
    initGP();
}

ScrollableGraphicPrimitive::ScrollableGraphicPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    initGP();
}

ScrollableGraphicPrimitive::~ScrollableGraphicPrimitive()
{
    // A dying bar's events may reach the control: it must not see the bar then.
    GraphicPrimitiveScrollBar *horizontal = m_horizontalBar.data();
    GraphicPrimitiveScrollBar *vertical = m_verticalBar.data();
    m_horizontalBar = nullptr;
    m_verticalBar = nullptr;
    m_horizontalBarVisible = false;
    m_verticalBarVisible = false;
    // If the control went first, it has deleted its child bars and the guarded pointers read null,
    // which makes these deletes do nothing.
    delete horizontal;
    delete vertical;
}

void ScrollableGraphicPrimitive::initGP()
{
    m_horizontalBar = nullptr;
    m_verticalBar = nullptr;
    m_horizontalBarVisible = false;
    m_verticalBarVisible = false;
    // Until setViewSize is called the content counts as exactly as large as the primitive was at
    // construction.
    m_viewSize = rect().size();
}

bool ScrollableGraphicPrimitive::scrollable() const
{
    return true;
}

// The content is never smaller than the primitive: a 200x100 rectangle with a view size of 500x80
// gives 500x100 at the same top left corner.
QRect ScrollableGraphicPrimitive::viewRect() const
{
    QRect r = rect();
    r.setWidth(std::max(r.width(), m_viewSize.width()));
    r.setHeight(std::max(r.height(), m_viewSize.height()));
    return r;
}

// The bars are settled first, so the offsets and bar flags are already current when the base class
// lays out.
void ScrollableGraphicPrimitive::updateLayout()
{
    updateScrollBars();
    GraphicPrimitive::updateLayout();
}

// The horizontal bar gets the event only if the sideways turn is strictly the larger one. A tie,
// or a sideways turn with no horizontal bar wanted, goes to the vertical bar. The offset then
// changes through the bar's own value change.
void ScrollableGraphicPrimitive::wheelEvent(const QPoint &, QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    QWidget *bar = nullptr;
    if (m_horizontalBarVisible && m_horizontalBar && qAbs(delta.y()) < qAbs(delta.x()))
        bar = m_horizontalBar.data();
    else if (m_verticalBarVisible && m_verticalBar)
        bar = m_verticalBar.data();
    if (bar)
        QCoreApplication::sendEvent(bar, event);
}

int ScrollableGraphicPrimitive::scrollX() const
{
    return m_scrollX;
}

int ScrollableGraphicPrimitive::scrollY() const
{
    return m_scrollY;
}

// The bar asks this on a mouse press. Wheel turns and offsets set in code do not pass through it
// here.
bool ScrollableGraphicPrimitive::canScrollX() const
{
    return true;
}

bool ScrollableGraphicPrimitive::canScrollY() const
{
    return true;
}

void ScrollableGraphicPrimitive::scrollXEvent(int)
{
    if (m_updateOnScrolling)
        update();
}

void ScrollableGraphicPrimitive::scrollYEvent(int)
{
    if (m_updateOnScrolling)
        update();
}

// Stores the offset without clamping it and without calling scrollXEvent. The bar does not move
// until the next updateScrollBars hands it the offset.
void ScrollableGraphicPrimitive::setScrollX(int value)
{
    if (value == m_scrollX)
        return;
    m_scrollX = value;
    if (control())
        control()->changed();
}

void ScrollableGraphicPrimitive::setScrollY(int value)
{
    if (value == m_scrollY)
        return;
    m_scrollY = value;
    if (control())
        control()->changed();
}

// The equality test ends the round trip when applyRange gives the bar the offset already held. The
// offset is stored before the hook runs, so scrollXEvent sees the new value in scrollX().
void ScrollableGraphicPrimitive::scrollHorChanged(int value)
{
    if (value == scrollX())
        return;
    setScrollX(value);
    scrollXEvent(value);
}

void ScrollableGraphicPrimitive::scrollVerChanged(int value)
{
    if (value == scrollY())
        return;
    setScrollY(value);
    scrollYEvent(value);
}

// Only records the policy; the bars follow at the next updateScrollBars.
void ScrollableGraphicPrimitive::setOverflow(ScrollOverflow overflow)
{
    m_overflowX = overflow;
    m_overflowY = overflow;
}

QSize ScrollableGraphicPrimitive::scrollBarSizeHint(Qt::Orientation orientation) const
{
    // The walk starts at the control itself, and the nearest scroll area lends the sizes of its
    // own bars.
    for (QWidget *w = control(); w; w = w->parentWidget()) {
        if (QAbstractScrollArea *area = qobject_cast<QAbstractScrollArea *>(w)) {
            return orientation == Qt::Horizontal ? area->horizontalScrollBar()->sizeHint()
                                                 : area->verticalScrollBar()->sizeHint();
        }
    }
    // Outside any scroll area the bars measure themselves.
    auto *self = const_cast<ScrollableGraphicPrimitive *>(this);
    // Asking for a size can create the bar here, though it stays hidden. Without a control there
    // is no bar and the size is 0x0.
    QScrollBar *bar = orientation == Qt::Horizontal ? self->scrollHor() : self->scrollVer();
    return bar ? bar->sizeHint() : QSize(0, 0);
}

// The room left if both bars were shown: a 300x200 client with bars 16 thick gives 284x184. A
// client smaller than the bars gives negative sizes.
QSize ScrollableGraphicPrimitive::minBoundedSize() const
{
    const QRect client = GraphicPrimitive::boundedRect();
    return QSize(client.width() - scrollBarSizeHint(Qt::Vertical).width(),
                 client.height() - scrollBarSizeHint(Qt::Horizontal).height());
}

QRect ScrollableGraphicPrimitive::boundedRect() const
{
    QRect r = GraphicPrimitive::boundedRect();
    // The wanted flag counts here, not the widget's visibility, so the result is already right
    // before setScrollBarsPosition has shown the bar.
    if (m_horizontalBarVisible && m_horizontalBar) {
        const int extent = m_horizontalBar->sizeHint().height();
        if (extent > 0)
            r.setHeight(extent < r.height() ? r.height() - extent : 0);
    }
    if (m_verticalBarVisible && m_verticalBar) {
        const int extent = m_verticalBar->sizeHint().width();
        if (extent > 0)
            r.setWidth(extent < r.width() ? r.width() - extent : 0);
    }
    return r;
}

GraphicPrimitiveScrollBar *ScrollableGraphicPrimitive::createBar(Qt::Orientation orientation)
{
    if (!control())
        return nullptr;
    return new GraphicPrimitiveScrollBar(orientation, this, control());
}

GraphicPrimitiveScrollBar *ScrollableGraphicPrimitive::scrollHor()
{
    // The guarded pointer is null before first use and again after the control has deleted the
    // bar, so a new one is made in both cases.
    if (!m_horizontalBar)
        m_horizontalBar = createBar(Qt::Horizontal);
    return m_horizontalBar.data();
}

GraphicPrimitiveScrollBar *ScrollableGraphicPrimitive::scrollVer()
{
    if (!m_verticalBar)
        m_verticalBar = createBar(Qt::Vertical);
    return m_verticalBar.data();
}

// Records the wish and makes sure the bar exists; setScrollBarsPosition shows or hides the widget.
// An unwanted bar is kept for later use.
void ScrollableGraphicPrimitive::setHorScrollBarVisible(bool visible)
{
    m_horizontalBarVisible = visible;
    if (visible)
        scrollHor();
}

void ScrollableGraphicPrimitive::setVerScrollBarVisible(bool visible)
{
    m_verticalBarVisible = visible;
    if (visible)
        scrollVer();
}

int ScrollableGraphicPrimitive::shownVerticalBarWidth() const
{
    // isHidden() is about the bar itself, so a bar that was shown still counts while a parent
    // window is not yet visible.
    return m_verticalBar && !m_verticalBar->isHidden() ? m_verticalBar->width() : 0;
}

int ScrollableGraphicPrimitive::shownHorizontalBarHeight() const
{
    return m_horizontalBar && !m_horizontalBar->isHidden() ? m_horizontalBar->height() : 0;
}

void ScrollableGraphicPrimitive::setScrollBarsPosition()
{
    const bool onScreen = visibleOnScreen();
    const bool horizontal = m_horizontalBarVisible && m_horizontalBar;
    const bool vertical = m_verticalBarVisible && m_verticalBar;
    // An unwanted bar takes no space, so the other one runs the full length of its side.
    const int hh = horizontal ? scrollBarSizeHint(Qt::Horizontal).height() : 0;
    const int hw = vertical ? scrollBarSizeHint(Qt::Vertical).width() : 0;
    const QRect client = GraphicPrimitive::boundedRect();
    if (horizontal) {
        const QPoint corner = mapToSite(QPoint(0, client.height() - hh));
        // With a 300x200 client and both bars 16 thick, this bar starts at (0, 184) and is 284
        // long, which leaves the corner square free.
        const QRect bar(corner, QSize(client.width() - hw, hh));
        m_horizontalBar->setGeometry(control() ? control()->visualRect(bar) : bar);
    }
    if (vertical) {
        const QPoint corner = mapToSite(QPoint(client.width() - hw, 0));
        const QRect bar(corner, QSize(hw, client.height() - hh));
        m_verticalBar->setGeometry(control() ? control()->visualRect(bar) : bar);
    }
    // Off screen only the widget is hidden. The wanted flag stays, so the layout does not change.
    if (m_horizontalBar)
        m_horizontalBar->setVisible(horizontal && onScreen);
    if (m_verticalBar)
        m_verticalBar->setVisible(vertical && onScreen);
}

void ScrollableGraphicPrimitive::applyRange(GraphicPrimitiveScrollBar *bar, int content, int extent, int offset)
{
    // Content 500 in an extent of 284 gives the range 0 to 216; content that fits gives 0 to 0.
    // Narrowing the range can itself change the bar's value and so the owner's offset, but the
    // offset parameter is a copy and still holds the wanted position.
    bar->setRange(0, std::max(0, content - extent));
    bar->setSingleStep(ZvlGridNormalScrollStep);
    bar->setPageStep(extent);
    // The bar's value follows the offset, so an offset set by the owner while
    // the bar was away is kept where it fits and clamped where it does not.
    bar->setValue(offset);
}

void ScrollableGraphicPrimitive::updateScrollBars()
{
    enum Decision
    {
        Hidden,
        Shown,
        Undecided
    };
    // The space passed in already lacks the other bar's thickness. With space 284 and other bar
    // 16, content 280 fits in any case and content 310 never does. Content 290 fits only while the
    // other bar is away, so it stays undecided.
    const auto decide = [](ScrollOverflow policy, int space, int otherBar, int content) {
        if (policy == OverflowHidden)
            return Hidden;
        if (policy == OverflowScroll)
            return Shown;
        if (space >= content)
            return Hidden;
        if (space + otherBar < content)
            return Shown;
        return Undecided;
    };
    Decision horizontal = m_overflowX == OverflowScroll ? Shown : Hidden;
    Decision vertical = m_overflowY == OverflowScroll ? Shown : Hidden;
    // Without an automatic axis the policy alone decides, and no sizes need measuring.
    if (m_overflowX == OverflowAuto || m_overflowY == OverflowAuto) {
        const QSize space = minBoundedSize();
        const int hw = scrollBarSizeHint(Qt::Vertical).width();
        const int hh = scrollBarSizeHint(Qt::Horizontal).height();
        horizontal = decide(m_overflowX, space.width(), hw, m_viewSize.width());
        vertical = decide(m_overflowY, space.height(), hh, m_viewSize.height());
    }
    // If both axes are undecided, both fit once neither bar is there. If just one is, it follows
    // the other: a shown bar takes the room it needed, a hidden one leaves it.
    if (horizontal == Undecided && vertical == Undecided)
        horizontal = vertical = Hidden;
    else if (horizontal == Undecided)
        horizontal = vertical;
    else if (vertical == Undecided)
        vertical = horizontal;

    setHorScrollBarVisible(horizontal == Shown);
    setVerScrollBarVisible(vertical == Shown);
    setScrollBarsPosition();

    // Read after the flags are set, so these extents already exclude the bars just chosen.
    const QRect client = boundedRect();
    // An automatic axis without a bar still pulls its offset back into range, for example after
    // the content shrank. Under OverflowHidden the offset stays as the owner set it.
    if (m_horizontalBarVisible && m_horizontalBar)
        applyRange(m_horizontalBar.data(), m_viewSize.width(), client.width(), scrollX());
    else if (m_overflowX == OverflowAuto)
        scrollHorChanged(std::clamp(scrollX(), 0, std::max(0, m_viewSize.width() - client.width())));
    if (m_verticalBarVisible && m_verticalBar)
        applyRange(m_verticalBar.data(), m_viewSize.height(), client.height(), scrollY());
    else if (m_overflowY == OverflowAuto)
        scrollVerChanged(std::clamp(scrollY(), 0, std::max(0, m_viewSize.height() - client.height())));
}

// The flag is kept in the child itself, so it needs no scrollable instance; a null child is
// ignored and reads back as not fixed.
void ScrollableGraphicPrimitive::setFixedGPX(GraphicPrimitive *child, bool fixed)
{
    if (child)
        child->m_fixedX = fixed;
}

void ScrollableGraphicPrimitive::setFixedGPY(GraphicPrimitive *child, bool fixed)
{
    if (child)
        child->m_fixedY = fixed;
}

bool ScrollableGraphicPrimitive::isGPFixedX(const GraphicPrimitive *child)
{
    return child && child->m_fixedX;
}

bool ScrollableGraphicPrimitive::isGPFixedY(const GraphicPrimitive *child)
{
    return child && child->m_fixedY;
}
