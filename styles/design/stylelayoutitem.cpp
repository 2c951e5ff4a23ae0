// SPDX-License-Identifier: MIT
#include "stylelayoutitem.h"

#include "stylelayoutengine.h"
#include "styleobject.h"
#include "styleshape.h"
#include "styleshapecontainer.h"

#include <cmath>

namespace kx
{

namespace
{
// Arranges the shapes of a style object by rectangle arithmetic that runs in two directions.
// Downwards, setRect hands a rectangle to setRectInternal, where rows and the central area divide
// it among their children and a shape item passes it to its shape; with ContentMeasureOnly the
// same path asks for sizes without moving shapes. Upwards, rectRequested records a child's wish in
// m_state, calcContentRect derives the rectangle its layout would need, and parentRectRequested
// climbs to a root, where an ArrangeContext collects the result for updateGeometry. Both
// directions weigh changes by canonical sizes. A plain calcMetrics zeroes those, so the canonical
// pass has to follow it.
constexpr double NearZero = 1e-12;
constexpr double MinExtent = StyleShape::MinimumExtent;
constexpr double MaxExtent = StyleShape::MaximumExtent;
// Positions may lie well outside the largest size, but not without bound.
constexpr double MaxPosition = 1e9;

// The main axis is the direction in which a row stacks its children, the cross axis the other one.
// A vertical row reads QSizeF(30, 80) as main 80 and cross 30, and sizeOf turns the pair back into
// the same size.
double mainOf(Qt::Orientation o, const QSizeF &s)
{
    return o == Qt::Vertical ? s.height() : s.width();
}
double crossOf(Qt::Orientation o, const QSizeF &s)
{
    return o == Qt::Vertical ? s.width() : s.height();
}
QSizeF sizeOf(Qt::Orientation o, double main, double cross)
{
    return o == Qt::Vertical ? QSizeF(cross, main) : QSizeF(main, cross);
}
double mainStart(Qt::Orientation o, const QRectF &r)
{
    return o == Qt::Vertical ? r.y() : r.x();
}

// A union whose first contribution starts it: a zero-sized rectangle still
// counts, unlike QRectF::united.
struct Union
{
    QRectF rect;
    bool started = false;
    // Works on edges, so a rectangle without area still stretches the result: (0, 0, 10, 10) and
    // then (20, 5, 0, 0) give (0, 0, 20, 10).
    void add(const QRectF &r)
    {
        if (!started) {
            rect = r;
            started = true;
            return;
        }
        const double l = qMin(rect.left(), r.left());
        const double t = qMin(rect.top(), r.top());
        const double rr = qMax(rect.right(), r.right());
        const double b = qMax(rect.bottom(), r.bottom());
        rect = QRectF(l, t, rr - l, b - t);
    }
};

double canonicalMain(Qt::Orientation o, const KXLayoutItem *item)
{
    return mainOf(o, item->canonicalSize());
}

// The parts that the distribution rule hands a size change to: those not
// fixed or anchored, in proportion to the weights.
StyleLayoutSize distribute(double dx, double dy, const StyleLayoutSize &weights, const StyleShapeConstraint &c)
{
    StyleLayoutSize d;
    d.width = d.height = 0.0;
    const double w = qAbs(weights.width);
    const double l = qAbs(weights.left);
    const double r = qAbs(weights.right);
    // Fixed and anchored parts are left out of the total, so the others share the whole change.
    // With dx 30, weights 60 for the width and 20 for each side, and the left side anchored, the
    // total is 80: the width takes 22.5, the right side 7.5 and the left side nothing.
    const double totalH = (c.fixedWidth() ? 0.0 : w) + (c.getLeft() ? 0.0 : l) + (c.getRight() ? 0.0 : r);
    // When no part may take the change, the division is skipped and the change is dropped for this
    // axis. The caller then ends up with parts that do not add up to the new size.
    if (!layoutNearZero(totalH)) {
        d.width = c.fixedWidth() ? 0.0 : dx * w / totalH;
        d.left = c.getLeft() ? 0.0 : dx * l / totalH;
        d.right = c.getRight() ? 0.0 : dx * r / totalH;
    }
    const double h = qAbs(weights.height);
    const double t = qAbs(weights.top);
    const double b = qAbs(weights.bottom);
    const double totalV = (c.fixedHeight() ? 0.0 : h) + (c.getTop() ? 0.0 : t) + (c.getBottom() ? 0.0 : b);
    if (!layoutNearZero(totalV)) {
        d.height = c.fixedHeight() ? 0.0 : dy * h / totalV;
        d.top = c.getTop() ? 0.0 : dy * t / totalV;
        d.bottom = c.getBottom() ? 0.0 : dy * b / totalV;
    }
    return d;
}

KXStyleShapeLayoutItem *shapeItem(KXLayoutItem *item)
{
    // The cast rests on each item that is not a layout being a KXStyleShapeLayoutItem. Another
    // kind of leaf item would need its own test here.
    return item != nullptr && !item->isLayout() ? static_cast<KXStyleShapeLayoutItem *>(item) : nullptr;
}
} // namespace

// Compares relative to the smaller value, to about twelve digits: around 1000 a difference of
// 1e-10 still counts as equal, one of 1e-8 does not. Against exactly zero a relative test could
// match nothing but zero itself, so an absolute limit takes over. NaN equals nothing, because its
// comparisons are false.
bool layoutEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return qAbs(a - b) <= NearZero;
    return qAbs(a - b) * 1e12 <= qMin(qAbs(a), qAbs(b));
}

bool layoutEqual(const QSizeF &a, const QSizeF &b)
{
    return layoutEqual(a.width(), b.width()) && layoutEqual(a.height(), b.height());
}

bool layoutNearZero(double value)
{
    return qAbs(value) <= NearZero;
}

double layoutValue(double value)
{
    // NaN has to be caught before qBound, whose comparisons would all be false for it. Infinities
    // need no test of their own, since the bounds cut them to plus or minus 1e9.
    if (std::isnan(value))
        return 0.0;
    return qBound(-MaxPosition, value, MaxPosition);
}

// A negative extent becomes zero rather than being turned round: x 10 with width -5 gives x 10
// with width 0. Callers can therefore count on finite rectangles with extents from 0 to MaxExtent.
QRectF layoutRect(const QRectF &rect)
{
    const double w = std::isnan(rect.width()) ? 0.0 : qBound(0.0, rect.width(), MaxExtent);
    const double h = std::isnan(rect.height()) ? 0.0 : qBound(0.0, rect.height(), MaxExtent);
    return QRectF(layoutValue(rect.x()), layoutValue(rect.y()), w, h);
}

// The size is kept even when it exceeds the rectangle, so centring a width of 140 in one of 100
// that starts at 0 gives x -20. Without a vertical flag the result sits at the top.
QRectF alignedRectF(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect)
{
    // Left is filled in before the mirroring below, so that an unspecified alignment ends up on
    // the right in a right-to-left layout.
    if ((alignment & Qt::AlignHorizontal_Mask) == 0)
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && direction == Qt::RightToLeft
        && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        // Both flags are read before either is cleared; swapping them one after the other would
        // turn the first result back.
        const bool left = alignment & Qt::AlignLeft;
        const bool right = alignment & Qt::AlignRight;
        alignment &= ~(Qt::AlignLeft | Qt::AlignRight);
        if (left)
            alignment |= Qt::AlignRight;
        if (right)
            alignment |= Qt::AlignLeft;
    }
    double y = rect.y();
    if (alignment & Qt::AlignVCenter)
        y = rect.y() + rect.height() * 0.5 - size.height() * 0.5;
    else if (alignment & Qt::AlignBottom)
        y = rect.bottom() - size.height();
    double x = rect.x();
    if (alignment & Qt::AlignRight)
        x = rect.right() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = rect.x() + rect.width() * 0.5 - size.width() * 0.5;
    return QRectF(x, y, size.width(), size.height());
}

// Arrange context

ArrangeContext::ArrangeState::~ArrangeState()
{
    // Unregisters from the context, whose destructor would otherwise write to a state that is
    // already gone.
    if (m_context != nullptr)
        m_context->m_states.remove(this);
}

// On a miss the rectangle passed in stays untouched. Callers rely on that: they preset it with a
// fallback such as the item's current rectangle and ignore the return value.
bool ArrangeContext::ArrangeState::getItemRect(const KXLayoutItem *item, QRectF &rect) const
{
    auto it = m_items.constFind(item);
    if (it == m_items.cend())
        return false;
    rect = it.value();
    return true;
}

QRectF ArrangeContext::ArrangeState::rects() const
{
    Union u;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        u.add(it.value());
    return u.started ? u.rect : QRectF(0.0, 0.0, 0.0, 0.0);
}

// Extrapolates from the children with a recorded request to the change of the whole row, by the
// ratio of the remaining canonical extent to theirs. With 300 remaining, a child of canonical 100
// that asks for 130 instead of 100 gives 300 / 100 * 30 = 90. createRowData then hands that child
// 100 / 300 of it, which is the 30 it asked for.
double ArrangeContext::ArrangeState::parentSizeByItemSize(Qt::Orientation o, bool measured, double remaining) const
{
    double sum = 0.0;
    double wanted = 0.0;
    double measuredSum = 0.0;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const KXLayoutItem *item = it.key();
        const double canonical = canonicalMain(o, item);
        sum += canonical;
        // A hidden docked item enters with its canonical extent, so the rectangle recorded for it
        // does not count as a wish.
        wanted += item->isEmpty() ? canonical : mainOf(o, it.value().size());
        measuredSum += mainOf(o, item->rect().size());
    }
    // Without requests, or with requests from items of no canonical extent, there is no ratio to
    // extrapolate from, and zero means no change.
    if (qAbs(sum) <= NearZero)
        return 0.0;
    return remaining / sum * (wanted - (measured ? measuredSum : sum));
}

ArrangeContext::ArrangeContext(StyleObject *object)
    : m_object(object)
{ }

ArrangeContext::~ArrangeContext()
{
    for (ArrangeState *state : std::as_const(m_states)) {
        // The recorded rectangles are valid for one request and go with it; left behind, they
        // would steer the next arrangement. Clearing the back pointer keeps the state's own
        // destructor from reaching into this context later.
        state->m_items.clear();
        state->m_context = nullptr;
    }
}

// A later rectangle for the same object replaces the earlier one, while the object keeps its first
// place in the order.
void ArrangeContext::addTopLevelRect(StyleObject *object, const QRectF &rect)
{
    if (!m_topLevel.contains(object))
        m_topLevelOrder.append(object);
    m_topLevel.insert(object, rect);
}

void ArrangeContext::addState(ArrangeState *state)
{
    // A state that is already registered here is left as it is, so one request may pass through
    // the same layout repeatedly. Moving a state over from another context keeps the rectangles it
    // has recorded.
    if (state == nullptr || state->m_context == this)
        return;
    // A state belongs to one request at a time.
    if (state->m_context != nullptr)
        state->m_context->m_states.remove(state);
    state->m_context = this;
    m_states.insert(state);
}

QList<StyleObject *> ArrangeContext::parentObjects() const
{
    return m_topLevelOrder;
}

void ArrangeContext::updateGeometry()
{
    // Applying one rectangle re-arranges an object top-down; the list is
    // copied because that may reach this context again.
    const QList<StyleObject *> order = m_topLevelOrder;
    for (StyleObject *object : order) {
        // The rectangle is looked up at the time of use, not copied with the list, so a value
        // replaced while an earlier object was being applied is the one that takes effect. Objects
        // added meanwhile are not visited in this run.
        const QRectF rect = m_topLevel.value(object);
        if (StyleShape *shape = castDerivedTo<StyleShape>(object)) {
            shape->setGeometry(rect.translated(shape->translate()), ContentFromCanonical | ContentForceUpdate);
        } else if (StyleObjectLayout *layout = StyleObjectLayout::getLayout(object, false)) {
            // An object that is no shape has no geometry to take the
            // rectangle; its layout arranges the children in it directly, so
            // that the request is not lost.
            layout->alignContent(rect, ContentFromCanonical | ContentForceUpdate);
        }
    }
}

// Item

KXLayoutItem::KXLayoutItem()
    : m_measureRequested(-1.0, -1.0)
    , m_measureResult(-1.0, -1.0)
    , m_minimumSize(-1.0, -1.0)
    , m_maximumSize(-1.0, -1.0)
    , m_canonicalSize(-1.0, -1.0)
{ }

KXLayoutItem::~KXLayoutItem() = default;

void KXLayoutItem::resetMeasureCache()
{
    // Requests pass through layoutRect and are never negative, so a size of -1 matches none of
    // them and marks the cache as empty.
    m_measureRequested = m_measureResult = QSizeF(-1.0, -1.0);
}

QSizeF KXLayoutItem::contentSizeHint(const QSizeF &size) const
{
    // Constant only towards the caller: measuring fills the cache, and in a row it also rewrites
    // m_data. The item's own m_rect is left alone.
    return const_cast<KXLayoutItem *>(this)->setRect(QRectF(QPointF(0.0, 0.0), size), ContentMeasureOnly).size();
}

void KXLayoutItem::setLimitsDirty()
{
    m_flags |= LimitsDirtyFlag;
}

void KXLayoutItem::clearMetrics()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    m_canonicalSize = QSizeF(0.0, 0.0);
    m_spacing = m_gap = 0.0;
    resetMeasureCache();
}

void KXLayoutItem::calcMetrics(bool canonical, bool force)
{
    if (canonical) {
        calcCanonicalSize(m_canonicalSize, force);
        return;
    }
    clearMetrics();
    // The spacing and the gap are filled in by the virtual call together with the rectangle, so an
    // override has to set both, even if to zero.
    m_rect = calcRect(m_spacing, m_gap);
}

void KXLayoutItem::calcCanonicalSize(QSizeF &size, bool) const
{
    size = QSizeF(0.0, 0.0);
}

void KXLayoutItem::calcMinMaxSize()
{
    m_flags &= ~(HeightForWidthFlag | LimitsDirtyFlag);
    m_minimumSize = QSizeF(MinExtent, MinExtent);
    m_maximumSize = QSizeF(MaxExtent, MaxExtent);
}

QRectF KXLayoutItem::boundingRect(const QRectF &rect) const
{
    // An empty item takes whatever it is given. For the others the rectangle is measured, and
    // where the content settles on another size, the difference is placed by comparing with the
    // present m_rect.
    if (isEmpty())
        return rect;
    const QSizeF hint = contentSizeHint(rect.size());
    if (layoutEqual(hint, rect.size()))
        return rect;
    return alignVisualRect(rect, m_rect, hint);
}

QRectF KXLayoutItem::setRect(const QRectF &requested, ContentResizePolicy policy)
{
    const QRectF rect = layoutRect(requested);
    if (!policy.testFlag(ContentMeasureOnly)) {
        // m_rect is replaced after setRectInternal has returned, because the arrangement still
        // reads the old rectangle: createRowData takes the growth of a row as the new extent minus
        // that of m_rect. Storing the new one first would make every such growth zero.
        m_rect = layoutRect(setRectInternal(rect, policy));
        return m_rect;
    }
    // The cache holds one measurement. A size that was itself the outcome of measuring also counts
    // as a hit, on the premise that measuring it again gives the same size. The position never
    // matters, as the cached size is returned at the requested corner.
    if (layoutEqual(rect.size(), m_measureRequested) || layoutEqual(rect.size(), m_measureResult))
        return QRectF(rect.topLeft(), m_measureResult);
    // Other policy flags are dropped here, so the cached result depends on the size and not on who
    // asked.
    const QRectF result = layoutRect(setRectInternal(rect, ContentMeasureOnly));
    m_measureRequested = rect.size();
    m_measureResult = result.size();
    return QRectF(rect.topLeft(), result.size());
}

StyleObjectLayout *KXLayoutItem::rootLayout() const
{
    // Each step climbs one item; a depth bound keeps a broken chain finite.
    const KXLayoutItem *item = this;
    for (int depth = 0; item != nullptr && depth < 4096; ++depth) {
        if (item->isRootLayout())
            return static_cast<StyleObjectLayout *>(const_cast<KXLayoutItem *>(item));
        item = item->m_parent;
    }
    return nullptr;
}

// Decides whether children are resized in proportion or keep their extents. While a child's
// request is pending in m_state, proportional scaling needs a root that keeps the aspect ratio;
// otherwise it is the default. Without a root there is no scaling.
bool KXLayoutItem::useScalingForOperation(ContentResizePolicy) const
{
    const StyleObjectLayout *root = rootLayout();
    if (root == nullptr || root->ignoreAspectRatioScaling())
        return false;
    if (m_state.hasItems())
        return root->keepAspectRatio();
    return true;
}

QRectF KXLayoutItem::rectRequested(KXLayoutItem *child, const QRectF &requested, ContentResizePolicy policy,
                                   ArrangeContext *context)
{
    const QRectF rect = layoutRect(requested);
    // The order matters: the old measurement is dropped because the new request can change it, and
    // the child's rectangle is recorded before calcContentRect, which reads it back from m_state.
    resetMeasureCache();
    m_state.setItemRect(child, rect);
    // Registration ties the recorded rectangle to the life of the context, whose destructor clears
    // it.
    if (context != nullptr)
        context->addState(&m_state);
    const QRectF own = layoutRect(calcContentRect(child, rect, policy));
    // createRowData later compares this rectangle with the one actually granted, to see how much
    // of the wish was cut.
    m_state.setRect(own);
    return parentRectRequested(this, own, policy, context);
}

QRectF KXLayoutItem::parentRectRequested(KXLayoutItem *item, const QRectF &rect, ContentResizePolicy policy,
                                         ArrangeContext *context)
{
    if (item == nullptr)
        return rect;
    QRectF result = rect;
    StyleObjectLayout *root = item->isRootLayout() ? static_cast<StyleObjectLayout *>(item) : nullptr;
    bool stop = false;
    if (root != nullptr) {
        // At a root the content is measured once more and the paddings are added to the size,
        // while the position stays. A content of 100 by 50 with paddings of 5 on each side becomes
        // 110 by 60.
        result = item->boundingRect(rect);
        const StyleShapePaddings &p = root->paddings();
        result.setWidth(result.width() + p.left + p.right);
        result.setHeight(result.height() + p.top + p.bottom);
        result = layoutRect(result);
        // The climb ends at the object the context was made for, even if its layout has a parent;
        // the result is then recorded for that object instead of being passed further up.
        stop = context != nullptr && context->object() != nullptr && context->object() == root->objectFrame();
    }
    if (!stop) {
        if (KXLayoutItem *p = item->parent())
            return p->rectRequested(item, result, policy, context);
    }
    // Reached when the climb has stopped or has run out of parents. A request that merely measures
    // leaves no rectangle behind to be applied.
    if (root != nullptr && !policy.testFlag(ContentMeasureOnly) && context != nullptr)
        context->addTopLevelRect(root->objectFrame(), result);
    return result;
}

namespace
{
// One axis of alignVisualRect.
void alignAxis(double start, double extent, double refStart, double refEnd, double size, double &position)
{
    position = start;
    if (layoutEqual(size, extent))
        return;
    // The leftover goes to the side that moved away from the reference, so an edge that stayed in
    // place keeps its place. With an extent of 0 to 100, a reference of 10 to 100 and a size of
    // 80, the start alone has moved; it takes all 20 and the end remains at 100.
    const double dl = qAbs(start - refStart);
    const double dr = qAbs((start + extent) - refEnd);
    const double d = extent - size;
    // If neither edge moved there is no side to prefer, and the division below would be by zero,
    // so the size is centred.
    if (layoutNearZero(dl + dr))
        position = start + d / 2;
    else
        position = start + d * dl / (dl + dr);
}
} // namespace

QRectF KXLayoutItem::alignVisualRect(const QRectF &rect, const QRectF &reference, const QSizeF &size)
{
    double x = rect.x();
    double y = rect.y();
    alignAxis(rect.x(), rect.width(), reference.left(), reference.right(), size.width(), x);
    alignAxis(rect.y(), rect.height(), reference.top(), reference.bottom(), size.height(), y);
    return QRectF(x, y, size.width(), size.height());
}

namespace
{
// Extents gathered per axis, so that a shape may count on one axis only.
struct Extent
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool hasX = false;
    bool hasY = false;

    void addX(const QRectF &r)
    {
        minX = hasX ? qMin(minX, r.left()) : r.left();
        maxX = hasX ? qMax(maxX, r.right()) : r.right();
        hasX = true;
    }
    void addY(const QRectF &r)
    {
        minY = hasY ? qMin(minY, r.top()) : r.top();
        maxY = hasY ? qMax(maxY, r.bottom()) : r.bottom();
        hasY = true;
    }
    QRectF rect() const
    {
        // An axis to which nothing contributed collapses to position and extent zero,
        // independently of the other axis.
        return QRectF(hasX ? minX : 0.0, hasY ? minY : 0.0, hasX ? maxX - minX : 0.0, hasY ? maxY - minY : 0.0);
    }
};
} // namespace

// Gathers two rectangles in one pass: the returned one is what the children occupy, margins
// included, and the bounding one covers what visible shapes paint.
QRectF KXLayoutItem::calcContentFromList(const QList<StyleObject *> &objects, QRectF &bounding)
{
    Extent content;
    Extent painted;
    for (auto it = objects.crbegin(); it != objects.crend(); ++it) {
        const StyleShape *shape = castDerivedTo<StyleShape>(*it);
        if (shape == nullptr)
            continue;
        const QRectF r = KXStyleShapeLayoutItem::calcShapeRect(shape, shape->contentRect(), true);
        const StyleShapeConstraint::Align align = shape->constraint().getAlign();
        if (shape->isVisible() || align == StyleShapeConstraint::AlignNone) {
            content.addX(r);
            content.addY(r);
        } else if (align == StyleShapeConstraint::AlignLeft || align == StyleShapeConstraint::AlignRight) {
            // A hidden docked shape gives up the extent across its docking edge but still holds
            // the other one. Docked left at 40 by 200, it adds its 200 of height and nothing to
            // the width.
            content.addY(r);
        } else if (align == StyleShapeConstraint::AlignTop || align == StyleShapeConstraint::AlignBottom) {
            content.addX(r);
        }
        if (shape->isVisible()) {
            const QRectF b = shape->localTransform(true).mapRect(shape->boundingRect());
            painted.addX(b);
            painted.addY(b);
        }
    }
    bounding = painted.rect();
    return content.rect();
}

// Shape item

KXStyleShapeLayoutItem::KXStyleShapeLayoutItem(StyleShape *shape)
    : m_shape(shape)
{ }

bool KXStyleShapeLayoutItem::isEmpty() const
{
    if (m_shape == nullptr)
        return true;
    // A hidden shape counts as empty when it is docked. One without alignment keeps its place
    // while hidden, since no neighbour would move up into it.
    return m_shape->constraint().getAlign() != StyleShapeConstraint::AlignNone && !m_shape->isVisible();
}

// True for a child of a mask other than the one that serves as the clip. Such children are still
// arranged, but they do not enlarge the area around them.
bool KXStyleShapeLayoutItem::isMasked() const
{
    if (m_shape == nullptr)
        return false;
    const StyleMask *mask = castDerivedTo<StyleMask>(m_shape->parentObject());
    return mask != nullptr && !mask->isChildClip(m_shape);
}

// Returns a copy with NaN and excessive values removed, so the layouts can add and divide these
// parts without checks of their own. The sides are distances to the parent's edges: left, width
// and right add up to the parent's canonical width.
StyleLayoutSize KXStyleShapeLayoutItem::canonical() const
{
    StyleLayoutSize k;
    if (m_shape == nullptr)
        return k;
    const StyleLayoutSize &s = m_shape->canonicalSize();
    k.width = layoutValue(s.width);
    k.height = layoutValue(s.height);
    k.left = layoutValue(s.left);
    k.right = layoutValue(s.right);
    k.top = layoutValue(s.top);
    k.bottom = layoutValue(s.bottom);
    return k;
}

QRectF KXStyleShapeLayoutItem::calcShapeRect(const StyleShape *shape, const QRectF &rect, bool withMargins)
{
    if (shape == nullptr)
        return rect;
    // The transform is applied before the margins, so margins are measured along the parent's axes
    // and do not turn with the shape. A shape of 100 by 50 turned by 90 degrees with a left margin
    // of 5 occupies a width of 55.
    QRectF result = shape->localTransform(false).mapRect(rect);
    if (withMargins) {
        const StyleShapeMargins &m = shape->margins();
        const double l = layoutValue(m.left);
        const double t = layoutValue(m.top);
        const double r = layoutValue(m.right);
        const double b = layoutValue(m.bottom);
        result = QRectF(result.x() - l, result.y() - t, result.width() + l + r, result.height() + t + b);
    }
    return result;
}

QRectF KXStyleShapeLayoutItem::calcRectByContent(const QRectF &rect) const
{
    return calcShapeRect(m_shape, rect, true);
}

// Returns an adjusted copy for the arithmetic of the layouts; the constraint stored in the shape
// stays as it is.
StyleShapeConstraint KXStyleShapeLayoutItem::constraint() const
{
    if (m_shape == nullptr)
        return StyleShapeConstraint();
    StyleShapeConstraint c = m_shape->constraint();
    c.setHorizontalSpacing(qMax(0.0, layoutValue(c.horizontalSpacing())));
    c.setVerticalSpacing(qMax(0.0, layoutValue(c.verticalSpacing())));
    const StyleShapeConstraint::Align align = c.getAlign();
    // Spacing has a meaning along the docking direction, so a left or right dock keeps the
    // horizontal one and loses the vertical one. A bit in m_anchors takes away the spacing of its
    // axis even from a docked item.
    if ((m_anchors & 0x1) || (align != StyleShapeConstraint::AlignLeft && align != StyleShapeConstraint::AlignRight))
        c.setHorizontalSpacing(0.0);
    if ((m_anchors & 0x2) || (align != StyleShapeConstraint::AlignTop && align != StyleShapeConstraint::AlignBottom))
        c.setVerticalSpacing(0.0);
    const StyleObjectLayout *root = rootLayout();
    // Outside a frame, an unaligned shape that touches an edge canonically is treated as anchored
    // there. alignItem then restores the distance of zero instead of letting a gap open.
    if (align == StyleShapeConstraint::AlignNone && (root == nullptr || !root->hasFrame())) {
        const StyleLayoutSize k = canonical();
        if (layoutNearZero(k.left))
            c.setLeft(true);
        if (layoutNearZero(k.right))
            c.setRight(true);
        if (layoutNearZero(k.top))
            c.setTop(true);
        if (layoutNearZero(k.bottom))
            c.setBottom(true);
    }
    return c;
}

QRectF KXStyleShapeLayoutItem::calcRect(double &spacing, double &gap) const
{
    gap = 0.0;
    spacing = 0.0;
    if (m_shape == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    const StyleShapeConstraint &c = m_shape->constraint();
    switch (c.getAlign()) {
    case StyleShapeConstraint::AlignLeft:
    case StyleShapeConstraint::AlignRight:
        // The sign is kept here, unlike in constraint(): a negative spacing tells the row to use
        // the gap found between the items instead of a set distance.
        spacing = layoutValue(c.horizontalSpacing());
        break;
    case StyleShapeConstraint::AlignTop:
    case StyleShapeConstraint::AlignBottom:
        spacing = layoutValue(c.verticalSpacing());
        break;
    default:
        break;
    }
    return layoutRect(calcRectByContent(m_shape->contentRect()));
}

void KXStyleShapeLayoutItem::calcCanonicalSize(QSizeF &size, bool force) const
{
    // Canonical values are created on first demand, which is why a constant method has to cast.
    // With force they are created again even if they exist.
    const_cast<KXStyleShapeLayoutItem *>(this)->ensureCanonical(force);
    const StyleLayoutSize k = canonical();
    size = QSizeF(k.width, k.height);
}

void KXStyleShapeLayoutItem::ensureCanonical(bool force)
{
    if (m_shape == nullptr)
        return;
    if (force || !m_shape->hasCanonical())
        StyleObjectLayout::createCanonical(this);
}

void KXStyleShapeLayoutItem::calcCurrentMinMaxSize(QSizeF &min, QSizeF &max) const
{
    if (m_shape == nullptr) {
        min = QSizeF(MinExtent, MinExtent);
        max = QSizeF(MaxExtent, MaxExtent);
        return;
    }
    const StyleShapeMargins &m = m_shape->margins();
    // An item's rectangle includes the margins, so the limits have to as well. A minimum width of
    // 20 with margins of 3 and 2 becomes 25.
    const QSizeF grow(layoutValue(m.left) + layoutValue(m.right), layoutValue(m.top) + layoutValue(m.bottom));
    min = m_shape->minimumSizeEffective() + grow;
    max = m_shape->maximumSizeEffective() + grow;
}

void KXStyleShapeLayoutItem::calcMinMaxSize()
{
    m_flags &= ~(HeightForWidthFlag | LimitsDirtyFlag);
    calcCurrentMinMaxSize(m_minimumSize, m_maximumSize);
    if (m_shape != nullptr && m_shape->hasHeightForWidth())
        m_flags |= HeightForWidthFlag;
}

namespace
{
// Narrows a fixed extent's limits to between its current and its reference
// extent, so that it neither grows nor shrinks beyond what was asked of it.
void narrowFixed(double current, double reference, double &min, double &max)
{
    // With limits of 10 and 500, a current extent of 100 and a reference of 120, the range becomes
    // 100 to 120. If both are 100, the extent is pinned to 100. The second line uses the new
    // minimum, so the range cannot turn inside out.
    min = qMax(min, qMin(max, qMin(current, reference)));
    max = qMax(min, qMin(max, qMax(current, reference)));
}

double limit(double value, double fallback)
{
    // NaN stands for a limit that is not set and gives way to the widest one allowed.
    return std::isnan(value) ? fallback : qBound(MinExtent, value, MaxExtent);
}
} // namespace

QRectF KXStyleShapeLayoutItem::setRectInternal(const QRectF &rect, ContentResizePolicy policy)
{
    if (m_shape == nullptr)
        return rect;
    const StyleShapeMargins &m = m_shape->margins();
    const double ml = layoutValue(m.left);
    const double mt = layoutValue(m.top);
    const double mr = layoutValue(m.right);
    const double mb = layoutValue(m.bottom);
    // The shape gets the rectangle without its margins. Margins larger than the rectangle leave an
    // extent of zero, which the limits below raise to the minimum again.
    QRectF cr(rect.x() + ml, rect.y() + mt, qMax(0.0, rect.width() - ml - mr), qMax(0.0, rect.height() - mt - mb));

    double minW = limit(m_shape->minimumSize().width(), MinExtent);
    double minH = limit(m_shape->minimumSize().height(), MinExtent);
    double maxW = limit(m_shape->maximumSize().width(), MaxExtent);
    double maxH = limit(m_shape->maximumSize().height(), MaxExtent);
    const StyleShapeConstraint &c = m_shape->constraint();
    if (c.fixedWidth() || c.fixedHeight()) {
        const QRectF current = m_shape->contentRect();
        QRectF reference = current;
        // The wished extent may be recorded under this item or under the layout inside the shape,
        // and the two are tried in that order. Without a record the reference equals the current
        // extent, and a fixed shape does not change.
        if (!m_state.getItemRect(this, reference)) {
            const StyleObjectLayout *own = StyleObjectLayout::getLayout(m_shape, false);
            if (own == nullptr || !m_state.getItemRect(own, reference))
                reference = current;
        }
        if (c.fixedWidth())
            narrowFixed(current.width(), reference.width(), minW, maxW);
        if (c.fixedHeight())
            narrowFixed(current.height(), reference.height(), minH, maxH);
    }
    // The minimum is applied last and wins should the two limits contradict each other.
    cr.setWidth(qMax(minW, qMin(maxW, cr.width())));
    cr.setHeight(qMax(minH, qMin(maxH, cr.height())));

    QSizeF size;
    if (policy.testFlag(ContentMeasureOnly)) {
        size = m_shape->contentSizeHint(cr.size());
    } else {
        ContentResizePolicy applied = policy;
        // A pending request means that something inside wants a new rectangle, so the update is
        // forced even when the shape's own geometry comes out unchanged.
        if (m_state.hasItems())
            applied |= ContentForceUpdate;
        m_shape->beginUpdate();
        m_shape->setGeometry(cr, applied);
        m_shape->endUpdate();
        // The size is read back because the shape may settle on another one than it was offered.
        // The margins go back on top, so the caller sees the same kind of rectangle it passed in.
        size = m_shape->contentRect().size();
    }
    return QRectF(rect.x(), rect.y(), size.width() + ml + mr, size.height() + mt + mb);
}

QRectF KXStyleShapeLayoutItem::calcContentRect(KXLayoutItem *, const QRectF &rect, ContentResizePolicy)
{
    QRectF r = rect;
    // A hidden docked shape gives up its extent across the docking edge, but its margins are still
    // added. Docked at the top with 100 by 30 and margins of 4, it reports 108 by 8 if it has no
    // transform.
    if (m_shape != nullptr && !m_shape->isVisible()) {
        switch (m_shape->constraint().getAlign()) {
        case StyleShapeConstraint::AlignTop:
        case StyleShapeConstraint::AlignBottom:
            r.setHeight(0.0);
            break;
        case StyleShapeConstraint::AlignLeft:
        case StyleShapeConstraint::AlignRight:
            r.setWidth(0.0);
            break;
        default:
            break;
        }
    }
    return calcShapeRect(m_shape, r, true);
}

// Layout

KXLayout::~KXLayout()
{
    // The layout owns its items from addItem on, so an item must not be deleted elsewhere while it
    // is in the list.
    qDeleteAll(m_items);
}

void KXLayout::addItem(KXLayoutItem *item)
{
    if (item == nullptr)
        return;
    // The order of insertion is the stacking order in a row, and in the central area the order in
    // which children are placed.
    m_items.append(item);
    item->setParent(this);
}

int KXLayout::getItemIndex(const KXLayoutItem *item) const
{
    return int(m_items.indexOf(const_cast<KXLayoutItem *>(item)));
}

void KXLayout::setLimitsDirty()
{
    for (KXLayoutItem *item : std::as_const(m_items))
        item->setLimitsDirty();
    KXLayoutItem::setLimitsDirty();
}

void KXLayout::calcMetrics(bool canonical, bool force)
{
    // The central area goes last, so that the docked areas it subtracts are
    // measured first.
    KXLayoutItem *central = nullptr;
    for (KXLayoutItem *item : std::as_const(m_items)) {
        if (item->isCentral())
            central = item;
    }
    for (KXLayoutItem *item : std::as_const(m_items)) {
        if (!item->isCentral())
            item->calcMetrics(canonical, force);
    }
    if (central != nullptr)
        central->calcMetrics(canonical, force);
    // A layout derives its rectangle and its canonical size from those of its children, so its own
    // turn comes after theirs.
    KXLayoutItem::calcMetrics(canonical, force);
}

void KXLayout::clearLayout()
{
    // The list is emptied before the items are deleted, so that nothing running in a destructor
    // can reach a deleted item through it.
    const QList<KXLayoutItem *> items = std::exchange(m_items, {});
    qDeleteAll(items);
}

// Row

KXRowLayout::KXRowLayout(Qt::Orientation orientation)
    : m_orientation(orientation)
{ }

KXVerticalLayout::KXVerticalLayout()
    : KXRowLayout(Qt::Vertical)
{ }

KXHorizontalLayout::KXHorizontalLayout()
    : KXRowLayout(Qt::Horizontal)
{ }

QRectF KXRowLayout::calcRect(double &spacing, double &gap) const
{
    spacing = gap = 0.0;
    const Qt::Orientation o = m_orientation;
    double x = 0.0, y = 0.0, cross = 0.0, main = 0.0, gapTotal = 0.0;
    int gapCount = 0;
    bool first = true;
    const KXLayoutItem *previous = nullptr;
    for (const KXLayoutItem *item : m_items) {
        const QRectF r = item->rect();
        // An empty item still counts for the corner and the cross extent, but below it adds
        // nothing to the main extent and is no neighbour for gaps.
        x = first ? r.x() : qMin(x, r.x());
        y = first ? r.y() : qMin(y, r.y());
        cross = first ? crossOf(o, r.size()) : qMax(cross, crossOf(o, r.size()));
        first = false;
        if (item->isEmpty())
            continue;
        if (previous != nullptr && !previous->isLayout() && previous->spacing() < 0) {
            // A negative spacing is replaced by the distance actually found. If an item spans 0 to
            // 20 and the next one starts at 30, the gap is 10; overlapping items give 0.
            const double measured = qMax(0.0, mainStart(o, r) - mainStart(o, previous->rect())
                                                  - mainOf(o, previous->rect().size()));
            gapTotal += measured;
            ++gapCount;
            main += measured;
        } else if (previous != nullptr && !previous->isLayout()) {
            spacing += qMax(0.0, previous->spacing());
            main += qMax(0.0, previous->spacing());
        }
        main += mainOf(o, r.size());
        previous = item;
    }
    // The gap returned is the average of the measured ones, so 10 and 20 give 15. The spacing, by
    // contrast, is the total of the set distances.
    gap = gapCount > 0 ? gapTotal / gapCount : 0.0;
    const QSizeF s = sizeOf(o, main, cross);
    return QRectF(x, y, s.width(), s.height());
}

// Spacing is not part of the canonical extent, which is why createRowData subtracts m_spacing
// before it compares a size with this one.
void KXRowLayout::calcCanonicalSize(QSizeF &size, bool) const
{
    double cross = 0.0;
    double main = 0.0;
    for (const KXLayoutItem *item : m_items) {
        cross = qMax(cross, crossOf(m_orientation, item->canonicalSize()));
        if (!item->isEmpty())
            main += mainOf(m_orientation, item->canonicalSize());
    }
    size = sizeOf(m_orientation, main, cross);
}

void KXRowLayout::calcMinMaxSize()
{
    KXLayoutItem::calcMinMaxSize();
    bool first = true;
    for (KXLayoutItem *item : std::as_const(m_items)) {
        item->calcMinMaxSize();
        if (item->hasHeightForWidth())
            m_flags |= HeightForWidthFlag;
        // The first child replaces the defaults instead of being added to them; a sum that started
        // at MaxExtent could not reflect the children's maxima.
        if (first) {
            m_minimumSize = item->minimumSize();
            m_maximumSize = item->maximumSize();
            first = false;
            continue;
        }
        const QSizeF &cmin = item->minimumSize();
        const QSizeF &cmax = item->maximumSize();
        // Children are stacked, so main extents add up: minima of 20 and 30 need 50. Across the
        // row they share one extent, so the largest minimum and the smallest maximum count.
        const double minMain = mainOf(m_orientation, m_minimumSize) + mainOf(m_orientation, cmin);
        const double minCross = qMax(crossOf(m_orientation, m_minimumSize), crossOf(m_orientation, cmin));
        const double maxMain = qMin(MaxExtent, mainOf(m_orientation, m_maximumSize) + mainOf(m_orientation, cmax));
        const double maxCross = qMin(crossOf(m_orientation, m_maximumSize), crossOf(m_orientation, cmax));
        m_minimumSize = sizeOf(m_orientation, minMain, minCross);
        m_maximumSize = sizeOf(m_orientation, maxMain, maxCross);
    }
}

double KXRowLayout::calcParentSize(KXLayoutItem *, const QSizeF &, ContentResizePolicy) const
{
    // Minus one tells createRowData that the main extent is open and has to follow from the
    // children's requests.
    return -1.0;
}

// Works out the extent and the following gap of each child into m_data and returns the total size.
// The extent of the row is divided by canonical shares. A child that refuses its part is fixed at
// its own size, and the others are calculated again with what is left.
QSizeF KXRowLayout::createRowData(const QSizeF &size, ContentResizePolicy policy)
{
    const Qt::Orientation o = m_orientation;
    const int n = int(m_items.size());
    m_data = QList<LayoutData>(n);
    // Zero means that children change from their current rectangles; any other value means that
    // they are scaled from their canonical sizes.
    const int kind = int(policy & (ContentMeasureOnly | ContentFromCanonical));
    const bool scaling = useScalingForOperation(policy);
    const double sizeMain = mainOf(o, size);
    const double sizeCross = crossOf(o, size);
    // The exact comparison holds because calcParentSize returns this very value, and
    // setRectInternal passes extents that are not negative.
    const bool open = sizeMain == -1.0;
    // The canonical extent of the children that are not yet fixed. Together with extra, the amount
    // by which fixed ones differ from their starting extent, it carries the state from one pass to
    // the next.
    double remaining = mainOf(o, m_canonicalSize);
    double extra = 0.0;
    double widest = -1.0;
    double used = 0.0;
    int gapCount = 0;

    // Every restart follows a child that became fixed, and a fixed child
    // stays fixed: at most one pass per child and a last one.
    bool restart = true;
    while (restart) {
        restart = false;
        used = 0.0;
        gapCount = 0;
        const KXLayoutItem *previous = nullptr;
        for (int i = 0; i < n; ++i) {
            KXLayoutItem *child = m_items.at(i);
            LayoutData &d = m_data[i];
            const bool empty = child->isEmpty();
            if (!empty) {
                if (previous != nullptr && !previous->isLayout() && previous->spacing() < 0)
                    ++gapCount;
                previous = child;
            }
            if (d.fixed) {
                if (!empty)
                    used += mainOf(o, QSizeF(d.width, d.height));
                continue;
            }
            double cross = sizeCross;
            QRectF r;
            const bool hasR = m_state.getItemRect(child, r);
            // The shares refer to what remains, so they add up to one again after a child has been
            // fixed. With nothing remaining a share is zero, which avoids a division by zero.
            const double share = layoutNearZero(remaining) ? 0.0 : canonicalMain(o, child) / remaining;
            double main = 0.0;
            bool fixed = false;
            if (!hasR || open) {
                if (!scaling) {
                    main = (open && hasR) ? mainOf(o, r.size()) : mainOf(o, child->rect().size());
                } else if (kind == 0) {
                    // Both extents contain the spacing, so it cancels out. Take two children of
                    // canonical and current extent 100 in a row that grows from 200 to 300: each
                    // gets 150. If the second stops at 120, extra becomes 20 and 100 remains, so
                    // the next pass gives the first one 100 + (300 - 200 - 20) = 180.
                    const double a = open ? m_state.parentSizeByItemSize(o, true, remaining)
                                          : sizeMain - mainOf(o, m_rect.size()) - extra;
                    main = mainOf(o, child->rect().size()) + share * a;
                } else {
                    const double b = open ? m_state.parentSizeByItemSize(o, false, remaining)
                                          : sizeMain - m_spacing - mainOf(o, m_canonicalSize);
                    main = canonicalMain(o, child) + share * (b - extra);
                }
            } else {
                main = mainOf(o, r.size());
                // The difference between what the request would have needed and what was granted.
                // If it is zero, the child gets exactly the extent it asked for and is fixed
                // there.
                double delta = mainOf(o, m_state.rect().size()) - sizeMain;
                if (layoutNearZero(delta)) {
                    fixed = true;
                } else {
                    if (scaling)
                        delta *= share;
                    // The shortfall is taken off the wish, in full or by share. A child that asked
                    // for 150 in a row that wanted 400 and got 380 ends at 130, or at 140 if it
                    // scales with a share of one half.
                    main = mainOf(o, r.size()) - delta;
                }
            }
            main = qBound(0.0, layoutValue(main), MaxExtent);
            const QSizeF asked = sizeOf(o, main, qMax(0.0, cross));
            // The child has the last word: it can refuse the main extent, and its cross extent may
            // depend on the main one, as with wrapped text.
            const QSizeF hint = child->contentSizeHint(asked);
            if (!layoutEqual(cross, crossOf(o, hint)))
                cross = crossOf(o, hint);
            widest = qMax(widest, cross);
            if (layoutEqual(main, mainOf(o, hint))) {
                fixed = fixed || empty;
            } else {
                main = mainOf(o, hint);
                // A refused extent normally fixes the child at its own size. In a horizontal row,
                // a child with a recorded request takes its own size without being fixed, so the
                // others are not calculated again on its account.
                if (o == Qt::Vertical || !hasR)
                    fixed = true;
                else
                    fixed = empty;
            }
            const QSizeF placed = sizeOf(o, main, cross);
            d.width = placed.width();
            d.height = placed.height();
            d.fixed = fixed;
            if (!fixed) {
                if (!empty)
                    used += main;
                continue;
            }
            // Empty children are not contained in the canonical extent of the row, so fixing one
            // must not reduce what remains.
            if (!empty) {
                remaining -= canonicalMain(o, child);
                extra += main - (kind == 0 ? mainOf(o, child->rect().size()) : canonicalMain(o, child));
            }
            restart = true;
            break;
        }
    }

    if (gapCount > 0 || m_spacing > 0) {
        double gapSize = kind == 0 ? m_gap : 0.0;
        // With a known extent, the space the children leave is split evenly among the open gaps:
        // 200 with 150 used and two gaps gives 25 each. With an open extent the gap measured
        // earlier is kept, or none when working from canonical sizes.
        if (!open)
            gapSize = gapCount > 0 ? qMax(0.0, sizeMain - used) / gapCount : 0.0;
        int last = -1;
        for (int i = 0; i < n; ++i) {
            if (m_items.at(i)->isEmpty())
                continue;
            if (last >= 0) {
                const KXLayoutItem *previous = m_items.at(last);
                const double s = previous->isLayout() ? 0.0
                    : previous->spacing() >= 0     ? previous->spacing()
                                                   : gapSize;
                // The gap is stored with the item before it and is added once a further non-empty
                // item is found, so nothing trails the last one.
                m_data[last].spacing = s;
                used += s;
            }
            last = i;
        }
    }
    // Still negative when there was no child to measure; an empty row then reports the cross
    // extent it was given.
    if (widest < 0)
        widest = sizeCross;
    return sizeOf(o, used, widest);
}

QRectF KXRowLayout::setRectInternal(const QRectF &rect, ContentResizePolicy policy)
{
    const QRectF r(rect.x(), rect.y(), qMax(0.0, rect.width()), qMax(0.0, rect.height()));
    const StyleObjectLayout *root = rootLayout();
    const Qt::Alignment alignment = root != nullptr ? root->contentAlignment() : Qt::Alignment();
    // The root's alignment is split by axis. The main part moves the stacked block as a whole, the
    // cross part moves each shape within its own band.
    const Qt::Alignment mainFlags = alignment
        & (m_orientation == Qt::Vertical ? Qt::Alignment(0x1e0) : Qt::Alignment(0x1f));
    const Qt::Alignment crossFlags = alignment
        & (m_orientation == Qt::Vertical ? Qt::Alignment(0x1f) : Qt::Alignment(0x1e0));
    // Has to come before the loop, which reads the m_data filled in here.
    const QSizeF s = createRowData(r.size(), policy);
    // With the cross flags removed, that axis falls back to the left or top edge. Content 60 high,
    // centred in 100, starts 20 lower.
    const QPointF origin = alignedRectF(Qt::LeftToRight, mainFlags, s, r).topLeft();
    double offset = 0.0;
    for (int i = 0; i < m_items.size(); ++i) {
        KXLayoutItem *child = m_items.at(i);
        const LayoutData &d = m_data.at(i);
        const QRectF band = m_orientation == Qt::Vertical
            ? QRectF(origin.x(), origin.y() + offset, r.width(), d.height)
            : QRectF(origin.x() + offset, origin.y(), d.width, r.height());
        // A nested layout gets the whole band and aligns its own content in it. A shape keeps its
        // measured size and is aligned here.
        const QRectF placed = child->isLayout()
            ? band
            : alignedRectF(Qt::LeftToRight, crossFlags, QSizeF(d.width, d.height), band);
        const QRectF result = child->setRect(placed, policy);
        // The offset advances by the extent the child really took, not by the planned one, so that
        // the next child cannot overlap it. Empty children are handed a rectangle too but take no
        // room.
        if (!child->isEmpty())
            offset += mainOf(m_orientation, result.size());
        offset += d.spacing;
    }
    return QRectF(origin, s);
}

// The reverse of setRectInternal: from the rectangle one child wants, it finds the rectangle of
// the row by stacking the other children before and after it.
QRectF KXRowLayout::calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy)
{
    const Qt::Orientation o = m_orientation;
    QRectF result = rect;
    const double open = calcParentSize(child, rect.size(), policy);
    const QSizeF asked = o == Qt::Vertical ? QSizeF(rect.width(), open) : QSizeF(open, rect.height());
    // When working from current sizes, the child keeps its distances to the row's side edges. If
    // it spans 10 to 90 in a row of 0 to 100 and asks for x 12 and width 85, the row gets x 2 and
    // width 105.
    if ((policy & (ContentMeasureOnly | ContentFromCanonical)) == 0 && child != nullptr) {
        const QRectF c = child->rect();
        if (o == Qt::Vertical) {
            const double before = c.x() - m_rect.x();
            // setX moves the left edge and thereby changes the width, so the width has to be set
            // after it. The same goes for setY and the height.
            result.setX(rect.x() - before);
            result.setWidth(rect.width() + before + (m_rect.right() - c.right()));
        } else {
            const double before = c.y() - m_rect.y();
            result.setY(rect.y() - before);
            result.setHeight(rect.height() + before + (m_rect.bottom() - c.bottom()));
        }
    }
    // The returned size is not needed. What counts are the extents and gaps left in m_data for the
    // loop below.
    createRowData(asked, policy);
    double start = mainStart(o, result);
    double extent = mainOf(o, result.size());
    double s = 0.0;
    bool reached = false;
    for (int i = 0; i < m_items.size(); ++i) {
        const KXLayoutItem *item = m_items.at(i);
        if (item->isEmpty())
            continue;
        const double main = mainOf(o, QSizeF(m_data.at(i).width, m_data.at(i).height));
        // The child's wished position and extent are the starting values, so here the gap before
        // it is all that is added. Take a child at 50 with extent 30, an item of 20 before it, one
        // of 10 after it and gaps of 5: the start becomes 25 and the extent 70.
        if (item == child) {
            start -= s;
            extent += s;
            reached = true;
        } else if (!reached) {
            start -= s + main;
            extent += s + main;
        } else {
            extent += s + main;
        }
        s = m_data.at(i).spacing;
    }
    if (o == Qt::Vertical) {
        result.moveTop(start);
        result.setHeight(extent);
    } else {
        result.moveLeft(start);
        result.setWidth(extent);
    }
    return result;
}

// Central layout

QRectF KXCentralLayout::calcRect(double &spacing, double &gap) const
{
    spacing = gap = 0.0;
    const StyleObjectLayout *root = rootLayout();
    // Inside a frame the area is what the docked areas leave, which requires their rectangles to
    // be up to date. A frame 200 wide with 30 docked left and 20 docked right leaves x 30 and
    // width 150.
    if (root != nullptr && root->hasFrame()) {
        QRectF r = root->getFrameRect();
        // setLeft and setTop move one edge and keep the opposite one, so the extent shrinks along
        // with them. The right and bottom areas are taken off the extent alone.
        if (root->hasLeftArea()) {
            const double w = root->leftArea()->rect().width();
            r.setLeft(r.left() + w);
        }
        if (root->hasTopArea())
            r.setTop(r.top() + root->topArea()->rect().height());
        if (root->hasRightArea())
            r.setWidth(r.width() - root->rightArea()->rect().width());
        if (root->hasBottomArea())
            r.setHeight(r.height() - root->bottomArea()->rect().height());
        // Docked areas can be larger than the frame together; the area then becomes empty instead
        // of negative.
        if (r.width() <= NearZero)
            r.setWidth(0.0);
        if (r.height() <= NearZero)
            r.setHeight(0.0);
        return r;
    }
    Union u;
    for (const KXLayoutItem *item : m_items) {
        if (item->isMasked())
            continue;
        QRectF r = item->rect();
        // The current rectangle remains for a child without a recorded request, so the union mixes
        // wished and present rectangles.
        if (m_useAdjustingItems)
            m_state.getItemRect(item, r);
        u.add(r);
    }
    return u.started ? u.rect : QRectF(0.0, 0.0, 0.0, 0.0);
}

// Runs calcRect with the recorded requests in place of the current rectangles. The flag carries
// that choice through the fixed signature and must be reset afterwards, or the next calcMetrics
// would use requests as well. The local spacing and gap keep the members unchanged.
QRectF KXCentralLayout::calcClientRectRequested()
{
    m_useAdjustingItems = true;
    double spacing = 0.0;
    double gap = 0.0;
    const QRectF r = calcRect(spacing, gap);
    m_useAdjustingItems = false;
    return r;
}

void KXCentralLayout::calcCanonicalSize(QSizeF &size, bool) const
{
    double w = 0.0;
    double h = 0.0;
    for (const KXLayoutItem *item : m_items) {
        const KXStyleShapeLayoutItem *shape = shapeItem(const_cast<KXLayoutItem *>(item));
        if (shape == nullptr)
            continue;
        const StyleLayoutSize k = shape->canonical();
        w = qMax(w, k.left + k.width + k.right);
        h = qMax(h, k.top + k.height + k.bottom);
    }
    // Kept above the limit of layoutNearZero, so that a row containing this layout can still
    // divide by its canonical extent.
    size = QSizeF(layoutNearZero(w) ? 1e-6 : w, layoutNearZero(h) ? 1e-6 : h);
}

void KXCentralLayout::calcMinMaxSize()
{
    KXLayoutItem::calcMinMaxSize();
    for (KXLayoutItem *item : std::as_const(m_items)) {
        item->calcMinMaxSize();
        if (item->hasHeightForWidth())
            m_flags |= HeightForWidthFlag;
        // The children lie over one another instead of side by side, so the largest minimum is
        // enough for all of them.
        m_minimumSize = m_minimumSize.expandedTo(item->minimumSize());
        m_maximumSize = m_maximumSize.expandedTo(item->maximumSize());
    }
}

// Finds the size of a child and its four distances to the edges of the given rectangle. With
// canonical 20, 60 and 20 in a width of 200, the surplus of 100 gives 40, 120 and 40. If the child
// stops at 100, the refused 20 goes to the sides, which gives 50, 100 and 50.
StyleLayoutSize KXCentralLayout::alignItem(KXStyleShapeLayoutItem *item, bool allowOverflow, bool useCanonical,
                                           const QRectF &rect)
{
    StyleShapeConstraint wc = item->constraint();
    // The fixed flags are lifted for the first division; a fixed shape shows its limits when it is
    // measured below, and the part it refuses then goes to the distances.
    wc.setFixedWidth(false);
    wc.setFixedHeight(false);
    const StyleLayoutSize k = item->canonical();
    StyleLayoutSize a;
    if (useCanonical) {
        a = k;
    } else {
        const QRectF ir = item->rect();
        a.width = qMax(MinExtent, ir.width());
        a.height = qMax(MinExtent, ir.height());
        a.left = a.right = a.top = a.bottom = 0.0;
        // The distances are taken from the current rectangles for unaligned shapes. Docked ones
        // start at the edges, with distances of zero.
        if (item->shape() != nullptr && item->shape()->constraint().getAlign() == StyleShapeConstraint::AlignNone) {
            a.left = ir.x() - m_rect.x();
            a.top = ir.y() - m_rect.y();
            a.right = m_rect.right() - ir.right();
            a.bottom = m_rect.bottom() - ir.bottom();
        }
    }
    // An anchored side returns to its canonical distance even when the rest starts from current
    // values, and distribute leaves it there.
    if (wc.getLeft())
        a.left = k.left;
    if (wc.getRight())
        a.right = k.right;
    if (wc.getTop())
        a.top = k.top;
    if (wc.getBottom())
        a.bottom = k.bottom;
    const double dx = rect.width() - (a.width + a.left + a.right);
    const double dy = rect.height() - (a.height + a.top + a.bottom);
    StyleLayoutSize d = distribute(dx, dy, k, wc);
    const QSizeF wanted(a.width + d.width, a.height + d.height);
    QSizeF target = wanted;
    if (!allowOverflow)
        target = target.boundedTo(rect.size());
    target = QSizeF(qMax(0.0, target.width()), qMax(0.0, target.height()));
    const QSizeF hint = item->contentSizeHint(target);
    // The comparison is with the wanted size, not with the target, so an extent cut by the bounds
    // above is also handed on to the distances.
    if (!layoutEqual(hint, wanted)) {
        StyleShapeConstraint fixed = wc;
        fixed.setFixedWidth(true);
        fixed.setFixedHeight(true);
        const StyleLayoutSize e
            = distribute(wanted.width() - hint.width(), wanted.height() - hint.height(), k, fixed);
        d.left += e.left;
        d.right += e.right;
        d.top += e.top;
        d.bottom += e.bottom;
        d.width = hint.width() - a.width;
        d.height = hint.height() - a.height;
    }
    a.width += d.width;
    a.height += d.height;
    a.left += d.left;
    a.right += d.right;
    a.top += d.top;
    a.bottom += d.bottom;
    if (!allowOverflow) {
        a.left = qMax(0.0, a.left);
        a.right = qMax(0.0, a.right);
        a.top = qMax(0.0, a.top);
        a.bottom = qMax(0.0, a.bottom);
    }
    return a;
}

// Shrinks the recorded rectangles when the area granted, r, differs from the area q that the
// requests would need. The difference is charged to the sides that the requests pushed outwards.
void KXCentralLayout::adjustRequestedRects(const QRectF &q, const QRectF &r)
{
    double left = m_rect.x() - q.x();
    double right = q.right() - m_rect.right();
    double top = m_rect.y() - q.y();
    double bottom = q.bottom() - m_rect.bottom();
    // When one side grew and the opposite one shrank, the part they have in common is a shift, not
    // a change of size. 30 and -10 become 20 and 0, while 30 and -30 cancel out.
    auto absorb = [](double &a, double &b) {
        if (a > 0 && b < 0) {
            a += b;
            b = 0.0;
        } else if (b > 0 && a < 0) {
            b += a;
            a = 0.0;
        }
    };
    absorb(top, bottom);
    absorb(left, right);
    auto shares = [](double near, double far, double difference, double &sNear, double &sFar) {
        const double total = qAbs(near) + qAbs(far);
        sNear = sFar = 0.0;
        if (layoutNearZero(total))
            return;
        // Each side bears the difference in proportion to how far it moved: with 30 on the left,
        // 10 on the right and 20 to take back, they give up 15 and 5.
        sNear = qAbs(near) / total * difference;
        sFar = qAbs(far) / total * difference;
    };
    double sl = 0.0, sr = 0.0, st = 0.0, sb = 0.0;
    shares(left, right, q.width() - r.width(), sl, sr);
    shares(top, bottom, q.height() - r.height(), st, sb);
    const QRectF u = m_state.rects();
    // The distance between the needed area and the union of the requests belongs to children
    // without a request, so it is taken off before the requested rectangles are corrected.
    if (!layoutNearZero(sl))
        sl -= qAbs(q.x() - u.x());
    if (!layoutNearZero(sr))
        sr -= qAbs(q.right() - u.right());
    if (!layoutNearZero(st))
        st -= qAbs(q.y() - u.y());
    if (!layoutNearZero(sb))
        sb -= qAbs(q.bottom() - u.bottom());
    auto pull = [](double gap, double share) {
        // The correction is limited to the distance the edge itself has moved, and its sign is
        // opposite to the share: a gap of 8 and a share of 5 give -5, a gap of 3 gives -3.
        const double c = qMin(qAbs(gap), qAbs(share));
        return share > 0 ? -c : c;
    };
    for (const KXLayoutItem *child : std::as_const(m_items)) {
        QRectF p;
        if (!m_state.getItemRect(child, p))
            continue;
        const QRectF c = child->rect();
        const double cl = pull(c.x() - p.x(), sr);
        const double cr = pull(p.right() - c.right(), sl);
        const double ct = pull(c.y() - p.y(), sb);
        const double cb = pull(p.bottom() - c.bottom(), st);
        const double l = p.left() + sl + cl;
        const double rr = p.right() - sr - cr;
        const double t = p.top() + st + ct;
        const double b = p.bottom() - sb - cb;
        m_state.setItemRect(child, QRectF(l, t, rr - l, b - t));
    }
}

QRectF KXCentralLayout::setRectInternal(const QRectF &rect, ContentResizePolicy policy)
{
    const QRectF r(rect.x(), rect.y(), qMax(0.0, rect.width()), qMax(0.0, rect.height()));
    const StyleObjectLayout *root = rootLayout();
    const bool framed = root != nullptr && root->hasFrame();
    const bool measure = policy.testFlag(ContentMeasureOnly);
    // A framed area is set by its frame and not by its children, so measuring has nothing to ask
    // them.
    if (framed && measure)
        return r;
    const bool scaling = useScalingForOperation(policy);
    const int kind = int(policy & (ContentMeasureOnly | ContentFromCanonical));
    QPointF origin(0.0, 0.0);
    if (!scaling) {
        QRectF q = calcClientRectRequested();
        origin = q.topLeft();
        if (!layoutEqual(q.size(), r.size()) && m_state.hasItems()) {
            // Rewrites the recorded rectangles, which makes the earlier union outdated; it has to
            // be calculated again for the origin.
            adjustRequestedRects(q, r);
            q = calcClientRectRequested();
            origin = q.topLeft();
        }
    }
    Union u;
    for (KXLayoutItem *child : std::as_const(m_items)) {
        KXStyleShapeLayoutItem *item = shapeItem(child);
        QRectF p;
        if (!scaling || item == nullptr) {
            if (!m_state.getItemRect(child, p))
                p = child->rect();
            // Shifts the children together, so that the corner of their union lands on the corner
            // of the given rectangle and their distances to one another stay the same.
            p.translate(r.topLeft() - origin);
            if (!measure)
                p = child->setRect(p, policy);
        } else {
            const StyleLayoutSize a = alignItem(item, framed, kind != 0, r);
            // The left and top distances and the size determine the rectangle; the right and
            // bottom ones follow from it.
            p = QRectF(r.x() + a.left, r.y() + a.top, a.width, a.height);
            if (!measure) {
                p = child->setRect(p, policy);
            } else if (!framed && u.started) {
                // A measured child that keeps a distance to an edge follows
                // the children already placed when the area grows; the first
                // child has nothing to follow and keeps its own rectangle.
                const StyleLayoutSize k = item->canonical();
                const QSizeF reference = kind == 0 ? m_rect.size()
                                                   : QSizeF(k.left + k.width + k.right, k.top + k.height + k.bottom);
                if (r.width() > reference.width()) {
                    if (!layoutNearZero(k.left))
                        p.setLeft(u.rect.left());
                    if (!layoutNearZero(k.right))
                        p.setRight(u.rect.right());
                }
                if (r.height() > reference.height()) {
                    if (!layoutNearZero(k.top))
                        p.setTop(u.rect.top());
                    if (!layoutNearZero(k.bottom))
                        p.setBottom(u.rect.bottom());
                }
            }
        }
        // The union grows as the children are placed, and the measuring branch above reads it, so
        // the result there depends on the order of the items.
        if (!child->isMasked())
            u.add(p);
    }
    if (framed)
        return r;
    return u.started ? u.rect : QRectF(r.topLeft(), QSizeF(0.0, 0.0));
}

// The reverse of alignItem: from the rectangle one child wants, it derives the area in which
// scaling would give it that rectangle.
QRectF KXCentralLayout::calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy)
{
    // Without scaling the distances do not change, so the area is the union of the wished and the
    // current rectangles.
    if (!useScalingForOperation(policy))
        return calcClientRectRequested();
    KXStyleShapeLayoutItem *item = shapeItem(child);
    if (item == nullptr)
        return rect;
    const StyleLayoutSize k = item->canonical();
    const StyleShapeConstraint wc = item->constraint();
    const bool measured = (policy & (ContentMeasureOnly | ContentFromCanonical)) == 0;
    const QRectF c = item->rect();
    const double dw = rect.width() - (measured ? c.width() : k.width);
    const double dh = rect.height() - (measured ? c.height() : k.height);
    auto change = [](double distance, double extent, double total, bool anchored, double delta) {
        if (anchored || total <= 0 || extent <= 0)
            return 0.0;
        // The total cancels out, so a distance grows by its ratio to the child's extent. If a
        // child of canonical 20, 60 and 20 wants 120 instead of 60, each side grows by 20 / 60 *
        // 60 = 20 and the area becomes 40 + 120 + 40 = 200, which matches the division in
        // alignItem.
        return qAbs(distance) / total * (total / extent) * delta;
    };
    const double totalH = k.width + (wc.getLeft() ? 0.0 : qAbs(k.left)) + (wc.getRight() ? 0.0 : qAbs(k.right));
    const double totalV = k.height + (wc.getTop() ? 0.0 : qAbs(k.top)) + (wc.getBottom() ? 0.0 : qAbs(k.bottom));
    StyleLayoutSize base;
    // These starting values have to agree with the ones alignItem uses without canonical sizes;
    // otherwise a request passed up and arranged again would not return to the same rectangle.
    if (measured) {
        base.width = qMax(MinExtent, c.width());
        base.height = qMax(MinExtent, c.height());
        base.left = base.right = base.top = base.bottom = 0.0;
        if (item->shape() != nullptr && item->shape()->constraint().getAlign() == StyleShapeConstraint::AlignNone) {
            base.left = c.x() - m_rect.x();
            base.top = c.y() - m_rect.y();
            base.right = m_rect.right() - c.right();
            base.bottom = m_rect.bottom() - c.bottom();
        }
    } else {
        base = k;
    }
    double left = base.left + change(k.left, k.width, totalH, wc.getLeft(), dw);
    double right = base.right + change(k.right, k.width, totalH, wc.getRight(), dw);
    double top = base.top + change(k.top, k.height, totalV, wc.getTop(), dh);
    double bottom = base.bottom + change(k.bottom, k.height, totalV, wc.getBottom(), dh);
    const StyleObjectLayout *root = rootLayout();
    // Without a frame the area has to enclose the child, so no distance may be negative. Inside a
    // frame a child may reach beyond it, as alignItem allows as well.
    if (root == nullptr || !root->hasFrame()) {
        left = qMax(0.0, left);
        right = qMax(0.0, right);
        top = qMax(0.0, top);
        bottom = qMax(0.0, bottom);
    }
    return QRectF(rect.x() - left, rect.y() - top, left + base.width + dw + right, top + base.height + dh + bottom);
}

} // namespace kx
