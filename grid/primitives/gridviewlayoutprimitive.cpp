// SPDX-License-Identifier: MIT
#include "gridviewlayoutprimitive.h"
#include <graphiccontrol_p.h>
#include "gridviewlayoutprimitive_p.h"

#include <graphiccontrol.h>
#include <gridglobal.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>

#include <algorithm>

namespace
{
// The areas show their outline only once someone gives them a border width.
void initArea(GraphicPrimitive *area, const QColor &outline)
{
    // With a width of zero the colour set next is only stored. It shows once someone gives the
    // area a border width, so each area can be told apart then.
    area->setBorder(0);
    // An invalid colour, as the item constructor passes, leaves the primitive's own border colour
    // alone. Subclass constructors run later and may set a valid one over it.
    if (outline.isValid())
        area->setBorderColor(outline);
}

// Milliseconds between two steps of the footer's slide. With the default duration of 150 ms a
// slide takes about fifteen steps.
constexpr int footerStepInterval = 10;
// Milliseconds the footer stays after the pointer has left it. A return of the pointer within this
// time cancels the hide.
constexpr int footerHideDelay = 500;
} // namespace

// --- area items ----------------------------------------------------------

GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    initArea(this, QColor());
}

GridViewLayoutItemPrimitive::~GridViewLayoutItemPrimitive() = default;

// Precondition: the area is a direct child of a GridViewLayoutPrimitive, since nothing here checks
// the parent's type. The cast goes through ScrollableGraphicPrimitive because the layout also
// inherits QObject, and the second static_cast makes the pointer adjustment that this second base
// needs.
GridViewLayoutPrimitive *GridViewLayoutItemPrimitive::layoutPrimitive() const
{
    return static_cast<GridViewLayoutPrimitive *>(static_cast<ScrollableGraphicPrimitive *>(parentGP()));
}

// The width is that of the widest visible panel, the height the sum of all visible ones. The
// area's own borders are added once for each panel, not once for the area: hints of 200x30 and
// 150x20 give 200x50 without borders, and 202x54 with a border of 1 on every side.
QSize GridViewLayoutItemPrimitive::sizeHint()
{
    // A hidden panel takes no room: counting it would leave an empty strip
    // in the area (a hidden group-by box above the find panel).
    int width = 0;
    int height = 0;
    const QList<GraphicPrimitive *> children = childrenGP();
    for (GraphicPrimitive *child : children) {
        if (!child->visibility())
            continue;
        // The panel lays itself out first, so that the hint asked for next reflects its present
        // content.
        child->updateLayout();
        const QSize hint = child->sizeHint();
        width = std::max(width, borderLeft() + borderRight() + hint.width());
        height += borderTop() + borderBottom() + hint.height();
    }
    return QSize(width, height);
}

// Stacks the visible panels from the top at the left edge. It relies on the area's own rectangle,
// so the layout must have set that before. In an area 600 wide, hints of 0x30 and 200x20 become
// the rectangles (0, 0, 600, 30) and (0, 30, 200, 20).
void GridViewLayoutItemPrimitive::updateChildren()
{
    int top = 0;
    const QList<GraphicPrimitive *> children = childrenGP();
    // A panel resized here may reach the host (the filter panel names the
    // filter through it), which may end the view and this area with it.
    GraphicControl::Watch self(this);
    for (GraphicPrimitive *child : children) {
        if (!child->visibility())
            continue;
        const QSize hint = child->sizeHint();
        // A zero in the hint means that the panel has no wish in that direction and gets the
        // area's whole extent.
        const int w = hint.width() == 0 ? width() : hint.width();
        const int h = hint.height() == 0 ? height() : hint.height();
        child->setRect(QRect(0, top, w, h));
        // Once the area is gone, neither its members nor the remaining panels in the copied list
        // may be touched.
        if (!self.alive())
            return;
        top += h;
    }
}

GridViewHeaderPrimitive::GridViewHeaderPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{
    initArea(this, Qt::green);
}

void GridViewHeaderPrimitive::paintEvent(QPainter &painter)
{
    layoutPrimitive()->paintHeaderBackground(painter, QRect(0, 0, width(), height()));
}

GridViewColumnsPrimitive::GridViewColumnsPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{
    initArea(this, Qt::magenta);
}

GridViewTopRowsPrimitive::GridViewTopRowsPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{
    initArea(this, Qt::darkCyan);
}

QSize GridViewTopRowsPrimitive::sizeHint()
{
    // With a zero hint the layout gives this area no extent, so the central rows start right after
    // the column header.
    return QSize(0, 0);
}

GridViewBottomRowsPrimitive::GridViewBottomRowsPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{
    initArea(this, Qt::red);
}

GridViewCentralRowsPrimitive::GridViewCentralRowsPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{
    initArea(this, Qt::red);
}

void GridViewCentralRowsPrimitive::updateChildren()
{
    // Replaces the stacking of the base class: only the first child is placed, and neither its
    // hint nor its visibility is asked. A second child added to this area would get no rectangle
    // here.
    if (!childrenGP().isEmpty())
        childrenGP().first()->setRect(QRect(0, 0, width(), height()));
}

GridViewFooterPrimitive::GridViewFooterPrimitive(GraphicPrimitive *parent)
    : GridViewLayoutItemPrimitive(parent)
{ }

void GridViewFooterPrimitive::paintEvent(QPainter &painter)
{
    layoutPrimitive()->paintHeaderBackground(painter, QRect(0, 0, width(), height()));
}

void GridViewFooterPrimitive::mouseOverEvent(const QPoint &pos)
{
    // An auto-hidden footer leaves a narrow strip on screen, and the pointer entering that strip
    // is what brings the rest up.
    layoutPrimitive()->showFooter();
    GridViewLayoutItemPrimitive::mouseOverEvent(pos);
}

void GridViewFooterPrimitive::mouseOutEvent()
{
    layoutPrimitive()->hideFooter();
    GridViewLayoutItemPrimitive::mouseOutEvent();
}

// --- layout primitive ----------------------------------------------------

GridViewLayoutPrimitive::GridViewLayoutPrimitive(GraphicControl *control)
    : QObject(nullptr)
    , ScrollableGraphicPrimitive(control)
    , zvl_d_GridViewLayoutPrimitive(std::make_unique<GridViewLayoutPrimitivePrivate>(this))
{
    Q_D(GridViewLayoutPrimitive);
    // The areas are created as children of this primitive and live as long as it does; the private
    // class keeps plain pointers and deletes none of them.
    d->header = new GridViewHeaderPrimitive(this);
    d->columns = new GridViewColumnsPrimitive(this);
    d->topRows = new GridViewTopRowsPrimitive(this);
    d->bottomRows = new GridViewBottomRowsPrimitive(this);
    d->centralRows = new GridViewCentralRowsPrimitive(this);
    d->footer = new GridViewFooterPrimitive(this);
    // The areas stay where the layout put them in both directions: the
    // panels inside apply the columns' and rows' scroll offsets themselves.
    // Fixed flags only hold against the direct scrollable parent, so a panel
    // marked fixed inside an area that moved would move all the same.
    for (GraphicPrimitive *area : { static_cast<GraphicPrimitive *>(d->header),
                                    static_cast<GraphicPrimitive *>(d->columns),
                                    static_cast<GraphicPrimitive *>(d->topRows),
                                    static_cast<GraphicPrimitive *>(d->bottomRows),
                                    static_cast<GraphicPrimitive *>(d->centralRows) }) {
        setFixedGPX(area, true);
        setFixedGPY(area, true);
    }
    setFixedGPX(d->footer, true);
    setFixedGPY(d->footer, true);
    // The footer starts hidden, and updateLayout reserves no room for it until someone makes it
    // visible.
    d->footer->setVisibility(false);

    d->footerTimer = new QTimer(this);
    // Each step of a slide starts the timer again in updateFooterAutoHideRect, so a slide ends
    // simply by not starting it.
    d->footerTimer->setSingleShot(true);
    connect(d->footerTimer, &QTimer::timeout, this, &GridViewLayoutPrimitive::footerUpdateTimeout);
}

GridViewLayoutPrimitive::~GridViewLayoutPrimitive()
{
    Q_D(GridViewLayoutPrimitive);
    // The areas go with the primitive base; the timer must not fire into a
    // half-destroyed layout meanwhile.
    d->footerTimer->stop();
}

GridViewHeaderPrimitive *GridViewLayoutPrimitive::headerArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->header;
}

GridViewColumnsPrimitive *GridViewLayoutPrimitive::columnsArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->columns;
}

GridViewTopRowsPrimitive *GridViewLayoutPrimitive::topRowsArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->topRows;
}

GridViewCentralRowsPrimitive *GridViewLayoutPrimitive::centralRowsArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->centralRows;
}

GridViewBottomRowsPrimitive *GridViewLayoutPrimitive::bottomRowsArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->bottomRows;
}

GridViewFooterPrimitive *GridViewLayoutPrimitive::footerArea() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->footer;
}

Qt::Orientation GridViewLayoutPrimitive::viewOrientation() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->orientation;
}

void GridViewLayoutPrimitive::setViewOrientation(Qt::Orientation orientation)
{
    Q_D(GridViewLayoutPrimitive);
    d->orientation = orientation;
}

int GridViewLayoutPrimitive::reservedFooterExtent() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->reservedFooterExtent;
}

int GridViewLayoutPrimitive::rowsBottomEdge() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->rowsBottomEdge;
}

void GridViewLayoutPrimitive::resizeEvent(const QRect &rect)
{
    ScrollableGraphicPrimitive::resizeEvent(rect);
    // This call is virtual, so a resize runs the layout of the concrete view and not just the one
    // below.
    updateLayout();
}

// Works in two passes. First the areas get their extents, because updateScrollBars measures the
// rows' room from them; then they get their final rectangles and lay out their panels. For a
// horizontal view 600 high with a header of 40, columns of 25, a fixed footer of 30 and no pinned
// rows, the central area starts at 65, ends at 570 and is 505 high.
void GridViewLayoutPrimitive::updateLayout()
{
    Q_D(GridViewLayoutPrimitive);
    const int W = width();
    const int H = height();
    const bool horizontal = d->orientation == Qt::Horizontal;
    // A hidden area counts as empty, whatever its panels would ask for.
    const auto preferred = [](GraphicPrimitive *area) {
        return area->visibility() ? area->sizeHint() : QSize(0, 0);
    };

    const int headerHeight = preferred(d->header).height();
    int footerHeight = 0;
    int reserved = 0;
    if (d->footer->visibility()) {
        footerHeight = d->footer->sizeHint().height();
        reserved = footerHeight;
        if (d->footerAutoHide && footerHeight > 0)
            reserved = zvl_DPIScaled(ZvlGridFilterPanelPeer, control());
    }
    // Under auto-hide only the narrow strip is taken from the rows, and the rest of the footer
    // slides over them. The value is stored before the scroll bars are updated, since the rows'
    // room is computed from it.
    d->reservedFooterExtent = reserved;
    d->header->setHeight(headerHeight);
    d->footer->setHeight(footerHeight);

    const QSize top = preferred(d->topRows);
    const QSize bottom = preferred(d->bottomRows);
    if (horizontal) {
        d->topRows->setHeight(top.height());
        d->bottomRows->setHeight(bottom.height());
    } else {
        d->topRows->setWidth(top.width());
        d->bottomRows->setWidth(bottom.width());
    }

    // The scroll ranges are measured against the rows' room, which the
    // column header takes from: it gets its extent first.
    const QSize columns = preferred(d->columns);
    if (horizontal)
        d->columns->setHeight(columns.height());
    else
        d->columns->setWidth(columns.width());

    // The bars change the rectangle left for the areas. A new range moves a
    // bar, and whoever listens to it may take the view down.
    QPointer<GridViewLayoutPrimitive> self(this);
    updateScrollBars();
    if (!self)
        return;

    d->header->setRect(QRect(0, 0, W, headerHeight));
    // The slide of an auto-hiding footer is measured from this edge, so it must be current before
    // updateFooterAutoHideRect runs at the end.
    d->rowsBottomEdge = H - reserved;
    // While the footer hides by itself its top belongs to the slide. The layout keeps the present
    // top here and leaves the final position to updateFooterAutoHideRect.
    if (d->footerAutoHide)
        d->footer->setRect(QRect(0, d->footer->rect().top(), W, footerHeight));
    else
        d->footer->setRect(QRect(0, H - reserved, W, footerHeight));

    if (horizontal) {
        const int topHeight = d->topRows->height();
        const int bottomHeight = d->bottomRows->height();
        d->columns->setRect(QRect(0, headerHeight, W, columns.height()));
        const int topY = headerHeight + columns.height();
        d->topRows->setRect(QRect(0, topY, W, topHeight));
        const int bottomY = H - reserved - bottomHeight;
        d->bottomRows->setRect(QRect(0, bottomY, W, bottomHeight));
        const int centralY = topY + topHeight;
        // In a view too short for all areas the bottom rows may start above this point; the
        // central area then gets height 0, not a negative one.
        d->centralRows->setRect(QRect(0, centralY, W, std::max(0, bottomY - centralY)));
    } else {
        // In a vertical view the areas stand side by side below the header: columns, top rows,
        // central rows, bottom rows.
        const int available = std::max(0, H - reserved - headerHeight);
        const int topWidth = d->topRows->width();
        const int bottomWidth = d->bottomRows->width();
        d->columns->setRect(QRect(0, headerHeight, columns.width(), available));
        d->topRows->setRect(QRect(columns.width(), headerHeight, topWidth, available));
        d->bottomRows->setRect(QRect(W - bottomWidth, headerHeight, bottomWidth, available));
        // One pixel wider than the gap, so that it ends on the bottom rows
        // area's first column.
        const int centralWidth = std::max(0, W - columns.width() - topWidth - bottomWidth + 1);
        d->centralRows->setRect(QRect(columns.width() + topWidth, headerHeight, centralWidth, available));
    }

    // The areas' panels may reach the host, which may end the view.
    const std::initializer_list<GridViewLayoutItemPrimitive *> areas = {
        d->header, d->columns, d->footer, d->centralRows, d->topRows, d->bottomRows
    };
    for (GridViewLayoutItemPrimitive *area : areas) {
        area->updateChildren();
        if (!self)
            return;
    }

    // No separate repaint of the footer is asked for, as the control is told about the new
    // geometry right after.
    updateFooterAutoHideRect(false);
    if (control())
        control()->geometryChanged();
}

bool GridViewLayoutPrimitive::isFooterAutoHide() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->footerAutoHide;
}

// Stops a running slide or a pending hide and stores the mode. The room reserved for the footer
// changes only with the next layout, which the caller has to run.
void GridViewLayoutPrimitive::setFooterAutoHide(bool autoHide)
{
    Q_D(GridViewLayoutPrimitive);
    d->footerTimer->stop();
    d->footerAutoHide = autoHide;
}

bool GridViewLayoutPrimitive::isFooterShown() const
{
    Q_D(const GridViewLayoutPrimitive);
    return d->footerShown;
}

void GridViewLayoutPrimitive::showFooter()
{
    Q_D(GridViewLayoutPrimitive);
    if (d->footerShown)
        return;
    // The flag follows the calls in either mode; only the slide depends on auto-hide.
    d->footerShown = true;
    if (!d->footerAutoHide)
        return;
    if (!d->footerTimer->isActive()) {
        // An invalid clock tells the first step to start it, so the slide begins at elapsed time
        // zero and not at the moment of this call.
        d->animationStart.invalidate();
        d->footerTimer->start(footerStepInterval);
    } else if (!d->animationStart.isValid()) {
        // A hide was waiting for its delay: the footer simply stays.
        d->animationStart.start();
        d->footerTimer->stop();
    } else {
        // A slide back is under way. The clock runs on and only the direction changes, since each
        // step reads footerShown anew.
        d->footerTimer->start(footerStepInterval);
    }
}

// From rest the footer waits for the hide delay before its first step. If the timer is already
// running, the next step comes after the short interval and goes the other way.
void GridViewLayoutPrimitive::hideFooter()
{
    Q_D(GridViewLayoutPrimitive);
    if (!d->footerShown)
        return;
    d->footerShown = false;
    if (!d->footerAutoHide)
        return;
    if (!d->footerTimer->isActive()) {
        d->animationStart.invalidate();
        d->footerTimer->start(footerHideDelay);
    } else {
        d->footerTimer->start(footerStepInterval);
    }
}

void GridViewLayoutPrimitive::footerUpdateTimeout()
{
    updateFooterAutoHideRect(true);
}

// Places the footer for the present moment. Shown, its top goes from rowsBottomEdge up by travel;
// hiding, it goes back. With an edge of 596, a footer of 30 and a strip of 4, travel is 26: hidden
// the top is 596, shown 570, and after 75 of 150 ms it is 583 in either direction.
void GridViewLayoutPrimitive::updateFooterAutoHideRect(bool repaint)
{
    Q_D(GridViewLayoutPrimitive);
    if (!d->footerAutoHide)
        return;
    // A finished slide leaves the clock valid, so later layouts find the time used up and put the
    // footer straight at its end position.
    if (!d->animationStart.isValid())
        d->animationStart.start();
    const int footerHeight = d->footer->height();
    const int peer = zvl_DPIScaled(ZvlGridFilterPanelPeer, control());
    const int travel = footerHeight - peer;
    const qint64 elapsed = d->animationStart.elapsed();
    int top;
    if (elapsed <= d->animationDuration) {
        d->footerTimer->start(footerStepInterval);
        const double part = double(elapsed) / d->animationDuration * travel;
        top = d->footerShown ? int(d->rowsBottomEdge - part) : int(d->rowsBottomEdge - (travel - part));
    } else {
        top = d->footerShown ? d->rowsBottomEdge - travel : d->rowsBottomEdge;
    }
    d->footer->setRect(QRect(d->footer->rect().left(), top, d->footer->width(), footerHeight));
    if (repaint && control()) {
        // Covers the whole path of the slide down to the end of the reserved strip, so that the
        // rows the footer uncovers are repainted too.
        const QRect strip(0, d->rowsBottomEdge - footerHeight, d->footer->width(), footerHeight + peer);
        control()->update(control()->visualRect(QRect(mapToSite(strip.topLeft()), strip.size())));
    }
}
