// SPDX-License-Identifier: MIT
#include "stylelayoutengine.h"

#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "styleobject.h"
#include "styleobjecttree.h"
#include "styleshape.h"
#include "styleshapecontainer.h"

namespace kx
{

// Arranges an object's children by docking: a shape's alignment picks one of five areas, and the
// areas are rebuilt from the child list when the structure is marked dirty. Changes just set
// flags; updateMetrics() then rebuilds, measures and runs the canonical pass, so it has to run
// before items or rectangles are read. Layouts nest through the object tree: parent() finds the
// item that stands for this object in the layout above, and a recursive update climbs the same
// way. Handlers such as translateChanged() save a content rectangle, update the metrics, change
// the model, then request the saved rectangle again.
StyleLayoutEngine::StyleLayoutEngine(StyleObjectTree *tree)
    : m_tree(tree)
{ }

StyleLayoutEngine::~StyleLayoutEngine() = default;

StyleObjectLayout *StyleLayoutEngine::createLayout(StyleObject *object)
{
    // The new layout starts with DirtyFlag and ContainerDirtyFlag set, so its areas are built on
    // first use, not here.
    return new StyleObjectLayout(object, m_tree);
}

// The vertical orientation is a starting value; createLayout() sets it again on every rebuild.
// Tree and object are plain pointers that this class does not delete.
StyleObjectLayout::StyleObjectLayout(StyleObject *object, StyleObjectTree *tree)
    : KXRowLayout(Qt::Vertical)
    , m_tree(tree)
    , m_object(object)
{ }

StyleObjectLayout::~StyleObjectLayout()
{
    // Needed for areas that were created but never placed, which the base class does not know
    // about. In a destructor the call resolves to this class's own version.
    clearLayout();
}

// Shape containers and component states own their layout, made on demand;
// a component has its active state's, a workspace board none. Other objects
// may get one from the tree.
StyleObjectLayout *StyleObjectLayout::getLayout(const StyleObject *object, bool create)
{
    if (object == nullptr || object->tree() == nullptr)
        return nullptr;
    // The active state may be null, which is why object is tested again further down, before it is
    // dereferenced.
    if (object->type() == StyleObjectID::ComponentType)
        object = static_cast<const StyleComponent *>(object)->activeState();
    // This reads as (create || hasLayout()) ? layout() : nullptr. With create false, a layout that
    // does not exist yet is not made by the query.
    if (const StyleComponentState *state = castDerivedTo<StyleComponentState>(object))
        return create || state->hasLayout() ? state->layout() : nullptr;
    if (object == nullptr)
        return nullptr;
    if (const StyleShapeContainer *container = castDerivedTo<StyleShapeContainer>(object)) {
        // A workspace board gets null even when create is true, so the climb in updateMetrics()
        // ends below it.
        if (object->type() == StyleObjectID::ArtboardType
            && static_cast<const StyleArtboard *>(container)->isWorkspace())
            return nullptr;
        return create || container->hasLayout() ? container->layout() : nullptr;
    }
    return object->tree()->objectLayout(object, create);
}

// Structure

void StyleObjectLayout::clearLayout()
{
    // An area asked for but never placed in the tree is still ours; the
    // placed ones go with the items.
    QList<KXLayoutItem *> unplaced;
    for (KXLayoutItem *area : { static_cast<KXLayoutItem *>(m_top), static_cast<KXLayoutItem *>(m_bottom),
                                static_cast<KXLayoutItem *>(m_left), static_cast<KXLayoutItem *>(m_central),
                                static_cast<KXLayoutItem *>(m_right) }) {
        // The qualified call skips virtual dispatch and asks for the holder the item was placed
        // in. This has to be read before the base class clears, since placed areas are gone
        // afterwards.
        if (area != nullptr && area->KXLayoutItem::parent() == nullptr)
            unplaced.append(area);
    }
    KXRowLayout::clearLayout();
    qDeleteAll(unplaced);
    // Null pointers make the area getters create fresh areas on the next build, and the item map
    // must not keep pointers to the old items.
    m_top = m_bottom = nullptr;
    m_left = m_right = nullptr;
    m_central = nullptr;
    m_itemOf.clear();
}

// Creates the area on first request but does not place it; createLayout() does that. On a
// non-const layout this overload is chosen over the const one, so use hasTopArea() to test without
// creating. The other four areas work the same way.
KXVerticalLayout *StyleObjectLayout::topArea()
{
    if (m_top == nullptr)
        m_top = new KXVerticalLayout;
    return m_top;
}

KXVerticalLayout *StyleObjectLayout::bottomArea()
{
    if (m_bottom == nullptr)
        m_bottom = new KXVerticalLayout;
    return m_bottom;
}

KXHorizontalLayout *StyleObjectLayout::leftArea()
{
    if (m_left == nullptr)
        m_left = new KXHorizontalLayout;
    return m_left;
}

KXCentralLayout *StyleObjectLayout::centralArea()
{
    if (m_central == nullptr)
        m_central = new KXCentralLayout;
    return m_central;
}

KXHorizontalLayout *StyleObjectLayout::rightArea()
{
    if (m_right == nullptr)
        m_right = new KXHorizontalLayout;
    return m_right;
}

// Asking for a child's area also creates it, so the set of areas that exist after a build mirrors
// the alignments in use. Null comes back for objects that are not shapes.
KXLayout *StyleObjectLayout::getParentLayout(StyleObject *child)
{
    const StyleShape *shape = castDerivedTo<StyleShape>(child);
    if (shape == nullptr)
        return nullptr;
    switch (shape->constraint().getAlign()) {
    case StyleShapeConstraint::AlignNone:
        return centralArea();
    case StyleShapeConstraint::AlignTop:
        return topArea();
    case StyleShapeConstraint::AlignBottom:
        return bottomArea();
    case StyleShapeConstraint::AlignLeft:
        return leftArea();
    case StyleShapeConstraint::AlignRight:
        return rightArea();
    }
    return nullptr;
}

void StyleObjectLayout::addChild(StyleObject *child)
{
    StyleShape *shape = castDerivedTo<StyleShape>(child);
    // The shape may be null here; getParentLayout() answers null for it, and the child gets no
    // item.
    KXLayout *area = getParentLayout(shape);
    if (area == nullptr)
        return;
    auto *item = new KXStyleShapeLayoutItem(shape);
    area->addItem(item);
    m_itemOf.insert(shape, item);
}

KXStyleShapeLayoutItem *StyleObjectLayout::findItem(const StyleObject *child) const
{
    // Items of a structure that changed may name deleted shapes: rebuild
    // before anyone reaches them.
    if (m_flags & ContainerDirtyFlag)
        const_cast<StyleObjectLayout *>(this)->createLayout();
    // Null for a child that has no item, such as one that is not a shape; callers have to test for
    // it.
    return m_itemOf.value(child);
}

void StyleObjectLayout::createLayout()
{
    // Makes the call cheap enough to be used as a guard before every access to items.
    if (!(m_flags & ContainerDirtyFlag))
        return;
    clearLayout();
    if (IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(m_object)) {
        const int n = container->childCount();
        for (int i = 0; i < n; ++i)
            addChild(container->getChild(i));
    }
    // A frame with two opposite sides docked gets a central area even if no child is in it. With
    // just a top and a bottom child, an empty central area then stands between them.
    if (hasFrame() && ((m_top != nullptr && m_bottom != nullptr) || (m_left != nullptr && m_right != nullptr)))
        centralArea();
    const bool sides = m_left != nullptr || m_right != nullptr;
    const bool ends = m_top != nullptr || m_bottom != nullptr;
    // Left and right alone need a single horizontal row. An area that was never requested is
    // passed to addItem() as null, for example m_left when only a right child exists.
    if (sides && !ends) {
        setOrientation(Qt::Horizontal);
        addItem(m_left);
        addItem(m_central);
        addItem(m_right);
    } else {
        setOrientation(Qt::Vertical);
        addItem(m_top);
        // With a top and a left child the column becomes top, then a middle row of left, central
        // and right, then bottom. Without sides the central area goes straight into the column.
        if (sides) {
            auto *middle = new KXMiddleLayout;
            middle->addItem(m_left);
            middle->addItem(m_central);
            middle->addItem(m_right);
            addItem(middle);
        } else {
            addItem(m_central);
        }
        addItem(m_bottom);
    }
    // Cleared last, when areas and item map match the child list; until then findItem() would ask
    // for a rebuild.
    m_flags &= ~ContainerDirtyFlag;
}

// A root layout has no stored holder, so its parent is looked up: the item for this object's frame
// in the layout above. The lookup may rebuild and measure that layout, so it is not a plain
// getter.
KXLayoutItem *StyleObjectLayout::parent() const
{
    StyleObject *frame = objectFrame();
    if (frame == nullptr || m_tree == nullptr)
        return nullptr;
    StyleObjectLayout *above = m_tree->parentLayout(frame);
    // Finding this very layout would make it its own parent, and walks up the items would not end.
    if (above == nullptr || above == this)
        return nullptr;
    // The layout above has to be current before its item is handed out, or the item's rectangle
    // would be stale.
    above->updateMetrics(false);
    return above->findItem(frame);
}

// Root queries

StyleObject *StyleObjectLayout::objectFrame() const
{
    // An object without a frame interface stands for itself, so that the
    // requests of its children still reach it.
    StyleObject *frame = StyleObject::objectFrame(m_object);
    return frame != nullptr ? frame : m_object;
}

bool StyleObjectLayout::hasFrame() const
{
    // False both when the object has no frame interface and when its frame is switched off.
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    return frame != nullptr && frame->hasFrame();
}

bool StyleObjectLayout::keepAspectRatio() const
{
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    return frame != nullptr && frame->aspectRatio();
}

Qt::Alignment StyleObjectLayout::contentAlignment() const
{
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    return frame != nullptr ? frame->contentAlignment() : Qt::Alignment();
}

const StyleShapePaddings &StyleObjectLayout::paddings() const
{
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    return frame != nullptr ? frame->paddings() : emptyPaddings();
}

QRectF StyleObjectLayout::getFrameRect() const
{
    const IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    // Without a frame interface there is no size to start from, so the result is a zero rectangle.
    // Otherwise the frame size is placed at the origin and passed through layoutRect().
    if (frame == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    return layoutRect(QRectF(QPointF(0.0, 0.0), frame->frameSize()));
}

void StyleObjectLayout::setIgnoreAspectRatioScaling(bool ignore)
{
    if (ignore == ignoreAspectRatioScaling())
        return;
    // Switching on only sets the flag. Switching off runs a canonical pass at once, so that later
    // scaling does not start from sizes kept while the ratio was ignored.
    if (ignore) {
        m_flags |= IgnoreAspectRatioScalingFlag;
        return;
    }
    m_flags &= ~IgnoreAspectRatioScalingFlag;
    setCanonicalSizeDirty();
    updateMetrics(false);
}

// Dirty flags

void StyleObjectLayout::setContainerDirty()
{
    setLimitsDirty();
    m_flags |= DirtyFlag | ContainerDirtyFlag;
}

// Asks for a new measurement while keeping the areas and the item map as they are.
void StyleObjectLayout::setDirty2()
{
    m_flags |= DirtyFlag;
}

// Passes

void StyleObjectLayout::updateMetrics(bool recursive)
{
    StyleObjectLayout *layout = this;
    // Parents form a tree, so the climb ends; the bound only guards a
    // derived tree that answers layouts in a circle.
    for (int depth = 0; layout != nullptr && depth < 4096; ++depth) {
        // The structure comes first, because the passes below run over the items it creates.
        layout->createLayout();
        const bool metrics = (layout->m_flags & DirtyFlag) != 0;
        const bool canonical = (layout->m_flags & CanonicalDirtyFlag) != 0;
        // Cleared before the passes run, so a nested updateMetrics() call on this layout finds
        // nothing to do instead of starting over.
        layout->m_flags &= ~(DirtyFlag | CanonicalDirtyFlag);
        // DirtyFlag alone gives a measurement and then calcMetrics(true, false);
        // CanonicalDirtyFlag alone skips the measurement and gives calcMetrics(true, true).
        if (metrics) {
            if (layout->hasFrame())
                layout->m_contentRect = layout->getFrameRect();
            layout->calcMetrics(false, false);
        }
        // Every measurement is followed by a canonical pass: shapes that
        // have no canonical size yet take the measured one, and the areas'
        // canonical sums follow their children.
        if (metrics || canonical)
            layout->calcMetrics(true, canonical);
        if (!recursive)
            break;
        StyleObject *frame = layout->objectFrame();
        // The climb goes from the frame to its parent object and creates a missing layout on the
        // way. Inner layouts are thus updated before the ones that hold them.
        StyleObjectLayout *next = frame != nullptr ? getLayout(frame->parentObject(), true) : nullptr;
        layout = next != layout ? next : nullptr;
    }
}

// Records a shape's current size and its distances to the holder's edges. An item at (20, 10) of
// 50 x 30 in a holder of 200 x 100 at the origin gets left 20, top 10, right 130 and bottom 60.
void StyleObjectLayout::createCanonical(KXStyleShapeLayoutItem *item)
{
    StyleShape *shape = item != nullptr ? item->shape() : nullptr;
    if (shape == nullptr)
        return;
    const QRectF r = item->rect();
    StyleLayoutSize k;
    // The lower bound keeps a collapsed item from recording a canonical extent below
    // MinimumExtent.
    k.width = qMax(StyleShape::MinimumExtent, r.width());
    k.height = qMax(StyleShape::MinimumExtent, r.height());
    k.left = k.right = k.top = k.bottom = 0.0;
    // Docked shapes keep zero distances, as their area determines where they sit. Without a holder
    // the item's own rectangle is used, which gives zeros too.
    if (shape->constraint().getAlign() == StyleShapeConstraint::AlignNone) {
        const KXLayoutItem *holder = item->KXLayoutItem::parent();
        const QRectF p = holder != nullptr ? holder->rect() : r;
        k.left = r.x() - p.x();
        k.top = r.y() - p.y();
        k.right = p.right() - r.right();
        k.bottom = p.bottom() - r.bottom();
    }
    shape->setCanonicalSize(k);
    // A negative distance means the shape reaches beyond its holder. At x 170 and width 50 in a
    // holder 200 wide, right is -20, so the x axis becomes Centered.
    shape->setScaleAlgorithmX(k.left < 0 || k.right < 0 ? IStyleShape::Centered : IStyleShape::Space);
    shape->setScaleAlgorithmY(k.top < 0 || k.bottom < 0 ? IStyleShape::Centered : IStyleShape::Space);
}

// Without a frame, the distances are made relative to the box around the undocked children. With A
// at left 20, width 50 and B at left 100, width 40, the box runs from 20 to 140: A gets left 0 and
// right 70, B gets left 80 and right 0.
void StyleObjectLayout::updateCanonicalForClient()
{
    if (hasFrame())
        return;
    const IStyleObjectContainer *container = castDerivedTo<IStyleObjectContainer>(m_object);
    if (container == nullptr)
        return;
    QList<StyleShape *> anchored;
    const int n = container->childCount();
    double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
    for (int i = 0; i < n; ++i) {
        StyleShape *shape = castDerivedTo<StyleShape>(container->getChild(i));
        if (shape == nullptr || shape->constraint().getAlign() != StyleShapeConstraint::AlignNone)
            continue;
        const StyleLayoutSize &k = shape->canonicalSize();
        if (anchored.isEmpty()) {
            l = k.left;
            t = k.top;
            r = k.left + k.width;
            b = k.top + k.height;
        } else {
            l = qMin(l, k.left);
            t = qMin(t, k.top);
            r = qMax(r, k.left + k.width);
            b = qMax(b, k.top + k.height);
        }
        anchored.append(shape);
    }
    // A second loop, because the box is known only after every undocked child has been seen.
    for (StyleShape *shape : std::as_const(anchored)) {
        StyleLayoutSize k = shape->canonicalSize();
        // The old positions are kept aside, since k.left and k.top are overwritten before the
        // right and bottom distances are computed from them.
        const double left = k.left;
        const double top = k.top;
        k.left = left - l;
        k.right = r - (k.width + left);
        k.top = top - t;
        k.bottom = b - (k.height + top);
        shape->setCanonicalSize(k);
    }
}

QRectF StyleObjectLayout::setRectInternal(const QRectF &rect, ContentResizePolicy policy)
{
    if (hasFrame())
        return KXRowLayout::setRectInternal(rect, policy);
    // Without a frame the children decide the size: a first run only measures, and the second
    // applies the policy to the rectangle that came out.
    const QRectF measured = KXRowLayout::setRectInternal(rect, ContentMeasureOnly);
    return KXRowLayout::setRectInternal(measured, policy);
}

QRectF StyleObjectLayout::alignContent(const QRectF &rect, ContentResizePolicy)
{
    updateMetrics(false);
    QRectF r = setRect(rect, ContentFromCanonical);
    // A frame keeps the requested rectangle whatever its contents came to.
    if (hasFrame())
        r = rect;
    m_contentRect = r;
    // The new arrangement becomes the base for later scaling. When the ratio is kept, the
    // canonical sizes stay, so that repeated resizing still scales from the same proportions.
    if (m_state.hasItems() && !keepAspectRatio()) {
        setCanonicalSizeDirty();
        updateMetrics(false);
    }
    return r;
}

QSizeF StyleObjectLayout::contentSizeHint(const QSizeF &size) const
{
    auto *self = const_cast<StyleObjectLayout *>(this);
    self->updateMetrics(false);
    // A framed object accepts any size offered; otherwise the hint comes from the contents.
    if (hasFrame())
        return size;
    return KXRowLayout::contentSizeHint(size);
}

QRectF StyleObjectLayout::centralAreaRect() const
{
    const_cast<StyleObjectLayout *>(this)->updateMetrics(false);
    return m_central != nullptr ? m_central->rect() : emptyRect();
}

QRectF StyleObjectLayout::setCentralAreaRect(const QRectF &rect, ContentResizePolicy policy)
{
    // Recursive, so the layouts above are current too before the request is made.
    updateMetrics(true);
    if (m_central == nullptr)
        return emptyRect();
    // The holder is this layout or the middle row, depending on which sides are docked. It is null
    // when the area was requested but never placed by a build.
    KXLayoutItem *holder = m_central->KXLayoutItem::parent();
    if (holder == nullptr)
        return emptyRect();
    ArrangeContext context(nullptr);
    const QRectF result = holder->rectRequested(m_central, rect, policy, &context);
    // The request works on the context first; geometry is updated from it in one go at the end.
    context.updateGeometry();
    return result;
}

QRectF StyleObjectLayout::sizeFromContents(StyleShape *child, const QSizeF &size, StyleObject *top)
{
    if (child == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    // Has to come before the canonical size is read, as the update may set it.
    updateMetrics(true);
    double w = size.width();
    double h = size.height();
    const StyleShapeMargins &m = child->margins();
    const StyleLayoutSize &k = child->canonicalSize();
    // A negative extent means it is not given and is taken from the canonical size without
    // margins. For a canonical width of 120 with margins of 10 and 10, a size of (-1, 40) becomes
    // 100 x 40.
    if (w < 0)
        w = k.width - (m.left + m.right);
    if (h < 0)
        h = k.height - (m.top + m.bottom);
    KXStyleShapeLayoutItem *item = findItem(child);
    if (item == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    ArrangeContext context(top);
    // Measuring only: unlike contentChanged(), no updateGeometry() follows, so the context's
    // result is not applied.
    return item->rectRequested(item, QRectF(0.0, 0.0, w, h), ContentMeasureOnly, &context);
}

void StyleObjectLayout::setFrameGeometry(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShape *shape = castDerivedTo<StyleShape>(objectFrame());
    if (shape == nullptr)
        return;
    if (m_state.hasItems())
        policy |= ContentForceUpdate;
    // The rectangle comes in without the translation, while setGeometry() expects it included.
    shape->setGeometry(rect.translated(shape->translate()), policy);
}

QMarginsF StyleObjectLayout::calcShapeMargins(StyleShape *shape, const QRectF &rect, bool withMargins)
{
    if (shape == nullptr)
        return QMarginsF();
    // Each margin is how far the shape's rectangle lies inside rect, negative where it sticks out.
    // A shape at (10, 5) of 80 x 40 in a rect of 100 x 50 at the origin gives 10, 5, 10, 5.
    const QRectF o = KXStyleShapeLayoutItem::calcShapeRect(shape, shape->contentRect(), withMargins);
    return QMarginsF(o.left() - rect.left(), o.top() - rect.top(), rect.right() - o.right(),
                     rect.bottom() - o.bottom());
}

QRectF StyleObjectLayout::calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy)
{
    QRectF r = KXRowLayout::calcContentRect(child, rect, policy);
    // Stretches the result by the gap between the layout's rectangle and its content rectangle,
    // except when measuring or placing from canonical sizes. With the layout from 10 to 110 and
    // the content from 0 to 120, a child at x 10 and width 100 becomes x 0 and width 120.
    if (hasFrame() && (policy & (ContentMeasureOnly | ContentFromCanonical)) == 0) {
        const double dx = m_rect.x() - m_contentRect.x();
        const double dy = m_rect.y() - m_contentRect.y();
        r = QRectF(r.x() - dx, r.y() - dy, r.width() + dx + (m_contentRect.right() - m_rect.right()),
                   r.height() + dy + (m_contentRect.bottom() - m_rect.bottom()));
    }
    return r;
}

// Change handlers

void StyleObjectLayout::reapply(const QRectF &content)
{
    if (StyleObject *frame = objectFrame())
        frame->setContentRect(content, ContentFromCanonical | ContentForceUpdate);
}

void StyleObjectLayout::childMarginsChanged(StyleShape *child, const StyleShapeMargins &margins)
{
    if (child == nullptr)
        return;
    StyleObject *frame = objectFrame();
    // Copied before the margins change, so the frame is asked to keep its rectangle and the
    // children have to absorb the difference.
    const QRectF saved = frame != nullptr ? frame->contentRect() : QRectF();
    child->beginUpdate();
    child->setMargins(margins);
    child->endUpdate();
    // The measured outer rectangle includes the margins: measure again
    // before the canonical sizes are taken from it.
    setDirty2();
    setCanonicalSizeDirty();
    reapply(saved);
}

void StyleObjectLayout::frameContentAlignmentChanged(Qt::Alignment alignment)
{
    IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    if (frame == nullptr)
        return;
    // The rectangle is applied again inside the update pair, so the new alignment and the
    // resulting placement belong to one update.
    m_object->beginUpdate();
    frame->setContentAlignment(alignment);
    if (StyleObject *f = objectFrame())
        reapply(f->contentRect());
    m_object->endUpdate();
}

void StyleObjectLayout::frameChanged(bool on)
{
    IStyleFrame *frame = castDerivedTo<IStyleFrame>(m_object);
    if (frame == nullptr)
        return;
    const QRectF saved = m_object->contentRect();
    const StyleShapePaddings &p = frame->paddings();
    // The frame size excludes paddings: 200 x 100 with paddings of 10 on each side gives 180 x 80.
    // Paddings wider than the content give 0 rather than a negative extent.
    const QRectF inner = QRectF(saved.x(), saved.y(), qMax(0.0, saved.width() - p.left - p.right),
                                qMax(0.0, saved.height() - p.top - p.bottom))
                             .normalized();
    m_object->beginUpdate();
    frame->setFrame(on);
    // Whether a frame is there decides the areas that are built.
    setContainerDirty();
    // Switching on stores the size the object has now, so it does not jump. Switching off needs
    // current canonical sizes before they are made relative to the children's box, and setFrame()
    // must already have run, since updateCanonicalForClient() returns at once for a framed object.
    if (on) {
        frame->setFrameSize(inner.size());
        setCanonicalSizeDirty();
    } else {
        updateMetrics(false);
        updateCanonicalForClient();
    }
    m_object->endUpdate();
    reapply(saved);
}

// Called by handlers before they touch the child, so that this layout and those above settle on
// the old state first.
void StyleObjectLayout::contentChanging(StyleObject *)
{
    updateMetrics(true);
}

QRectF StyleObjectLayout::contentChanged(StyleObject *child, const QRectF &rect, ContentResizePolicy policy)
{
    if (child == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    KXStyleShapeLayoutItem *item = findItem(child);
    if (item == nullptr) {
        // A child this layout does not arrange still takes its rectangle.
        child->beginUpdate();
        child->setContentRect(rect, policy);
        child->endUpdate();
        return QRectF(0.0, 0.0, 0.0, 0.0);
    }
    ArrangeContext context(nullptr);
    // The item answers with the rectangle it arrived at, which may differ from the requested one.
    const QRectF result = item->rectRequested(item, rect, policy, &context);
    context.updateGeometry();
    return result;
}

void StyleObjectLayout::childConstraintChanged(StyleShape *child, const StyleShapeConstraint &constraint)
{
    if (child == nullptr)
        return;
    // Compared before the constraint is replaced; afterwards the old alignment is gone.
    const bool alignChanged = child->constraint().getAlign() != constraint.getAlign();
    StyleObject *frame = objectFrame();
    const QRectF saved = frame != nullptr ? frame->contentRect() : QRectF();
    contentChanging(child);
    child->beginUpdate();
    if (!alignChanged) {
        child->setConstraint(constraint);
    } else {
        // On a new alignment only the alignment is taken over from the given constraint. Margins
        // and size limits are reset as well, because they were set for the old docking.
        child->setConstraint(StyleShapeConstraint(constraint.getAlign()));
        child->setMargins(StyleShapeMargins());
        child->setMinimumSize(QSizeF(StyleShape::MinimumExtent, StyleShape::MinimumExtent));
        child->setMaximumSize(QSizeF(StyleShape::MaximumExtent, StyleShape::MaximumExtent));
    }
    setDirty2();
    child->endUpdate();
    if (alignChanged)
        updateCanonicalForClient();
    else
        setCanonicalSizeDirty();
    if (StyleShape *shape = castDerivedTo<StyleShape>(frame)) {
        // The translation serves as position because setGeometry() expects it included, so the
        // content starts at the origin with the size it had before.
        shape->setGeometry(QRectF(shape->translate(), saved.size()), ContentFromCanonical | ContentForceUpdate);
    }
}

void StyleObjectLayout::visibleChanged(StyleShape *child, bool visible)
{
    if (child == nullptr)
        return;
    contentChanging(child);
    child->beginUpdate();
    child->setVisible(visible);
    child->endUpdate();
    // An undocked child takes no room from its siblings, so showing or hiding it moves nothing
    // else. A docked one does, and the request lets the others close up or make way.
    if (child->constraint().getAlign() != StyleShapeConstraint::AlignNone) {
        updateMetrics(false);
        contentChanged(child, child->contentRect(), ContentForceUpdate);
    }
}

void StyleObjectLayout::activeStateChanged(StyleObject *component, int index)
{
    StyleComponent *c = castDerivedTo<StyleComponent>(component);
    if (c == nullptr)
        return;
    // Saved before the switch, so the new state is laid out in the rectangle the component had,
    // whatever size that state would have by itself.
    const QRectF saved = c->contentRect();
    contentChanging(c);
    c->beginUpdate();
    c->setActiveStateIndex(index);
    c->endUpdate();
    contentChanged(c, saved, ContentForceUpdate);
}

void StyleObjectLayout::translateChanged(StyleShape *child, const QPointF &translate)
{
    if (child == nullptr)
        return;
    // Read before the translation changes, so the layout is asked for the same content rectangle
    // again and the force flag carries the update through although it is equal.
    const QRectF saved = child->contentRect();
    contentChanging(child);
    child->beginUpdate();
    child->setTranslate(translate);
    child->endUpdate();
    contentChanged(child, saved, ContentForceUpdate);
}

} // namespace kx
