// SPDX-License-Identifier: MIT
#include "styleshapecontainer.h"

#include "stylelayoutengine.h"
#include "styleobjecttree.h"

#include <cmath>

namespace kx
{

// Gives design shapes that hold other objects their child list, frame, paddings and a layout made
// on demand, and builds boards, groups, compounds, grids and masks on top. The setters for frame
// and content alignment ask routeOwnLayout first; if it returns a layout, that layout receives the
// change and the setter stores nothing itself, otherwise the value goes into m_frame. Content
// rectangles are worked out from a list of children together with m_frame, and grids and masks
// replace that step with their own rules. In finalize the layout and the children have to go
// before the base class finalizes.
StyleShapeContainer::StyleShapeContainer(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleShapeRoundedObject(tree, type)
{ }

StyleShapeContainer::~StyleShapeContainer()
{
    // finalize deletes the layout; a container that never went through it
    // must not leak it.
    delete m_layout;
}

// Child list: positions outside the list are refused.

StyleObject *StyleShapeContainer::getChild(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

int StyleShapeContainer::childCount() const
{
    return int(m_children.size());
}

int StyleShapeContainer::childIndex(const StyleObject *child) const
{
    // An object that is not listed gives -1, which StyleMask::isChildClip relies on.
    return int(m_children.indexOf(child));
}

int StyleShapeContainer::addChild(StyleObject *child)
{
    return appendListed(m_children, child);
}

bool StyleShapeContainer::deleteChild(StyleObject *child)
{
    return removeListed(m_children, child);
}

int StyleShapeContainer::insertChild(int index, StyleObject *child)
{
    return insertListed(m_children, index, child);
}

int StyleShapeContainer::moveChild(int from, int to)
{
    // Both ends must name existing children, so the list size itself is no valid target, and
    // QList::move does not accept positions outside the list. With children a, b, c, moving 0 to 2
    // gives b, c, a.
    if (from < 0 || from >= m_children.size() || to < 0 || to >= m_children.size())
        return -1;
    m_children.move(from, to);
    return to;
}

// Layout

StyleObjectLayout *StyleShapeContainer::layout() const
{
    // No layout is made outside a tree, after finalizing or when the tree has no engine, so
    // callers must be ready for null. The engine wants a non-const container although this getter
    // is const, hence the cast and the mutable member.
    if (m_layout == nullptr && tree() != nullptr && !isFinalized()) {
        if (IStyleLayoutEngine *engine = tree()->layoutEngine())
            m_layout = engine->createLayout(const_cast<StyleShapeContainer *>(this));
    }
    return m_layout;
}

void StyleShapeContainer::deleteLayout()
{
    delete m_layout;
    // Reset so that the destructor does not delete the layout a second time and layout() can make
    // a new one.
    m_layout = nullptr;
}

StyleObjectLayout *StyleShapeContainer::routeOwnLayout() const
{
    // Null tells setFrame and setContentAlignment to store the value themselves, which is what
    // they do during an update.
    if (isUpdating())
        return nullptr;
    return StyleObjectLayout::getLayout(this, true);
}

// Frame

bool StyleShapeContainer::hasClipping() const
{
    return m_frame.has(StyleFrameValues::ClippingOn);
}

void StyleShapeContainer::setClipping(bool clipping)
{
    m_frame.setFlagReported(this, StyleFrameValues::ClippingOn, clipping, FrameClippingProperty);
}

bool StyleShapeContainer::hasFrame() const
{
    return m_frame.has(StyleFrameValues::FrameOn);
}

void StyleShapeContainer::setFrame(bool frame)
{
    if (frame == hasFrame())
        return;
    if (StyleObjectLayout *layout = routeOwnLayout()) {
        layout->frameChanged(frame);
        return;
    }
    // Reached only when no layout took the change. Switching the frame off also sets the frame
    // size back to -1 by -1, so that the size of the earlier frame does not stay behind.
    m_frame.setFlagReported(this, StyleFrameValues::FrameOn, frame, FrameProperty);
    if (!frame)
        setFrameSize(QSizeF(-1.0, -1.0));
}

const QSizeF &StyleShapeContainer::frameSize() const
{
    return m_frame.frameSize;
}

void StyleShapeContainer::setFrameSize(const QSizeF &size)
{
    m_frame.setFrameSize(this, size);
}

const StyleShapePaddings &StyleShapeContainer::paddings() const
{
    return m_frame.paddings;
}

void StyleShapeContainer::setPaddings(const StyleShapePaddings &p)
{
    if (p == m_frame.paddings)
        return;
    // The inner area has to be measured before the new paddings are stored, because removePadding
    // works with the old ones. With an inner width of 80 and new side paddings of 5 and 15, the
    // content becomes 100 wide. During an update only the paddings change and the rectangle is
    // left alone.
    const bool updating = isUpdating();
    const QRectF inner = updating ? QRectF(0.0, 0.0, 0.0, 0.0) : m_frame.paddings.removePadding(contentRect());
    m_frame.setPaddings(this, p);
    // The area inside the paddings keeps its size; the container grows or
    // shrinks around it.
    if (!updating)
        setContentRect(QRectF(inner.x(), inner.y(), inner.width() + p.left + p.right,
                              inner.height() + p.top + p.bottom),
                       NoResizePolicy);
}

bool StyleShapeContainer::aspectRatio() const
{
    return !hasMeta() || m_frame.has(StyleFrameValues::AspectRatioOn);
}

void StyleShapeContainer::setAspectRatio(bool keep)
{
    m_frame.setFlagReported(this, StyleFrameValues::AspectRatioOn, keep, FrameAspectRatioProperty);
}

Qt::Alignment StyleShapeContainer::contentAlignment() const
{
    return m_frame.contentAlignment;
}

void StyleShapeContainer::setContentAlignment(Qt::Alignment alignment)
{
    if (alignment == m_frame.contentAlignment)
        return;
    if (StyleObjectLayout *layout = routeOwnLayout()) {
        layout->frameContentAlignmentChanged(alignment);
        return;
    }
    m_frame.setContentAlignment(this, alignment);
}

QRectF StyleShapeContainer::clientRect() const
{
    return m_frame.clientRect(StyleObjectLayout::getLayout(this, true));
}

void StyleShapeContainer::setClientRect(const QRectF &rect, ContentResizePolicy policy)
{
    m_frame.setClientRect(StyleObjectLayout::getLayout(this, true), rect, policy);
}

// Rectangles

QRectF StyleShapeContainer::contentFromList(const QList<StyleObject *> &list, QRectF &boundingRect) const
{
    // The frame is asked for through the virtual hasFrame, not read from m_frame, so a workspace
    // board is measured as unframed even while its stored flag is on.
    return m_frame.contentFromList(list, getStroke(), hasFrame(), hasClipping(), boundingRect);
}

QRectF StyleShapeContainer::calcContentRect(QRectF &boundingRect) const
{
    return contentFromList(m_children, boundingRect);
}

void StyleShapeContainer::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    // The base class takes the whole rectangle. The layout then aligns only the part inside the
    // paddings, and the size that results goes to m_frame; without a layout the inner rectangle is
    // used as it is.
    StyleShapeRoundedObject::updateContentRect(rect, policy);
    const QRectF inner = paddings().removePadding(rect);
    StyleObjectLayout *own = layout();
    m_frame.takeAlignedSize(this, hasFrame(), own != nullptr ? own->alignContent(inner, policy) : inner);
}

QSizeF StyleShapeContainer::contentSizeHint(const QSizeF &size) const
{
    return m_frame.contentSizeHint(StyleObjectLayout::getLayout(this, true), size);
}

void StyleShapeContainer::finalize()
{
    // The layout goes before the children, so the one built for the full list is not there while
    // the list shrinks.
    deleteLayout();
    // Each deletion detaches the child through setParent, so the list
    // shrinks; a child the tree does not know is only unlisted.
    while (!m_children.isEmpty()) {
        StyleObject *child = m_children.first();
        if (tree() != nullptr)
            tree()->deleteObject(child);
        // By now the child may be deleted, so only its address is compared. If it still stands
        // first, nothing has unlisted it, and without this step the loop would meet it again
        // forever.
        if (!m_children.isEmpty() && m_children.first() == child)
            removeListed(m_children, child);
    }
    StyleShapeRoundedObject::finalize();
}

void StyleShapeContainer::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeRoundedObject::assign(source, properties);
    // The cast below holds only between objects of the same type; with any other source, just the
    // base class part is taken over. Children and layout are not copied here.
    if (source == nullptr || source == this || source->type() != type())
        return;
    m_frame.assign(static_cast<const StyleShapeContainer *>(source)->m_frame, properties);
    if (properties & FrameProperty)
        parentLayoutDirty(true);
}

bool StyleShapeContainer::isEqual(const StyleObject *other) const
{
    // The cast further down depends on this call having refused null and objects of another type.
    if (!StyleShapeRoundedObject::isEqual(other))
        return false;
    return m_frame == static_cast<const StyleShapeContainer *>(other)->m_frame;
}

// Artboard

StyleArtboard::StyleArtboard(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::ArtboardType)
{
    // New boards are framed; the object reports nothing before initialize.
    StyleShapeContainer::setFrame(true);
}

StyleArtboard::~StyleArtboard() = default;

// The stored flag is kept while the board is a workspace and counts again once that ends. In the
// constructor this override is already in force with m_workspace false, so the first
// setFrame(true) gets through.
bool StyleArtboard::hasFrame() const
{
    return !m_workspace && StyleShapeContainer::hasFrame();
}

void StyleArtboard::setFrame(bool frame)
{
    if (!m_workspace)
        StyleShapeContainer::setFrame(frame);
}

void StyleArtboard::setWorkspace(bool workspace)
{
    m_workspace = workspace;
    setDirty();
}

void StyleArtboard::setX(double x)
{
    setTranslate(QPointF(x, translate().y()));
}

void StyleArtboard::setY(double y)
{
    setTranslate(QPointF(translate().x(), y));
}

void StyleArtboard::setWidth(double width)
{
    // The other dimension is passed on as it stands: while the frame size is -1 by -1, a width of
    // 300 asks for 300 by -1.
    setFrameSize(QSizeF(width, frameSize().height()));
}

void StyleArtboard::setHeight(double height)
{
    setFrameSize(QSizeF(frameSize().width(), height));
}

void StyleArtboard::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeContainer::assign(source, properties);
    if (const StyleArtboard *other = castDerivedTo<StyleArtboard>(source))
        m_workspace = other->m_workspace;
}

bool StyleArtboard::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other) && m_workspace == static_cast<const StyleArtboard *>(other)->m_workspace;
}

// Group

StyleGroup::StyleGroup(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::GroupType)
{ }

StyleGroup::~StyleGroup() = default;

// Compound

StyleCompound::StyleCompound(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::CompoundType)
{ }

StyleCompound::~StyleCompound() = default;

void StyleCompound::setOperation(Operation operation)
{
    m_operation = operation;
    setDirty();
}

void StyleCompound::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeContainer::assign(source, properties);
    if (const StyleCompound *other = castDerivedTo<StyleCompound>(source))
        m_operation = other->m_operation;
}

bool StyleCompound::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other)
        && m_operation == static_cast<const StyleCompound *>(other)->m_operation;
}

// Grid

StyleGrid::StyleGrid(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::GridType)
    , m_gridSize(-1.0, -1.0)
    , m_cellRect(0.0, 0.0, 0.0, 0.0)
{ }

StyleGrid::~StyleGrid() = default;

void StyleGrid::setGridSize(const QSizeF &size)
{
    // A size with an infinite or NaN part is dropped and the former one stays. The initial -1 by
    // -1 yields zero columns and rows.
    if (isFiniteGeometry(size))
        m_gridSize = size;
}

int StyleGrid::findChildByName(const QString &name) const
{
    const int count = childCount();
    // Names need not be unique; the child with the lowest index wins.
    for (int i = 0; i < count; ++i) {
        const StyleObject *child = getChild(i);
        if (child != nullptr && child->name() == name)
            return i;
    }
    return -1;
}

// ⌈extent / step⌉ when that is a positive finite number, else 0; never
// more than `limit`.
static int cellCount(double extent, double step, int limit)
{
    // An extent of 110 with a step of 25 gives 4.4 and so 5 cells, the last one cut off by the
    // edge. A step of zero gives infinity or NaN, which the next test turns into 0.
    const double count = std::ceil(extent / step);
    if (!std::isfinite(count) || count <= 0.0)
        return 0;
    // Compared as a double before the conversion, since casting a value too large for int is
    // undefined.
    return count >= double(limit) ? limit : int(count);
}

// The children give one cell, while the returned content starts at the cell's corner and has the
// size of the grid. Cell, columns and rows are stored on the way although the method is const, so
// those getters are only as fresh as the last call.
QRectF StyleGrid::calcContentRect(QRectF &boundingRect) const
{
    const QRectF cell = StyleShapeContainer::calcContentRect(boundingRect);
    m_cellRect = cell;
    if (childCount() > 0) {
        m_columns = cellCount(m_gridSize.width(), cell.width() + m_gridPaddingX, MaximumCellCount);
        // Columns times rows stays within the maximum: 200 columns leave room for at most 50 rows.
        // The columns must therefore be counted first.
        m_rows = cellCount(m_gridSize.height(), cell.height() + m_gridPaddingY,
                           m_columns > 0 ? MaximumCellCount / m_columns : MaximumCellCount);
    } else {
        m_columns = m_rows = 0;
    }
    const QRectF content(cell.topLeft(), m_gridSize);
    // Replaces the bounds the base class found for the children, as the painted area follows the
    // whole grid and its stroke.
    boundingRect = strokedRect(content);
    return content;
}

// Resizing a grid changes the area that is covered, not the cell. The layout and the frame
// therefore get the size of the children's list, and only m_gridSize takes the new size. The
// container's own version is bypassed because it would align the children to the full rectangle.
void StyleGrid::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShape::updateContentRect(rect, policy);
    QRectF unused;
    const QRectF list = KXLayoutItem::calcContentFromList(children(), unused);
    StyleObjectLayout *own = layout();
    const QRectF cell(rect.topLeft(), list.size());
    const QRectF aligned = own != nullptr ? own->alignContent(cell, policy) : cell;
    // The fuzzy comparison keeps mere rounding differences from setting the frame size.
    if (hasFrame() && !qFuzzyCompare(frameSize(), aligned.size()))
        setFrameSize(aligned.size());
    changing(NoProperty);
    m_gridSize = rect.size();
    changed(NoProperty, true);
}

QSizeF StyleGrid::contentSizeHint(const QSizeF &size) const
{
    // Each side is at least the sum of its paddings: with 10 left and 10 right, a width of 15
    // becomes 20, while 50 stays 50.
    const StyleShapePaddings &p = paddings();
    return QSizeF(p.left + p.right + qMax(0.0, size.width() - p.left - p.right),
                  p.top + p.bottom + qMax(0.0, size.height() - p.top - p.bottom));
}

void StyleGrid::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeContainer::assign(source, properties);
    if (const StyleGrid *other = castDerivedTo<StyleGrid>(source)) {
        m_gridSize = other->m_gridSize;
        m_gridPaddingX = other->m_gridPaddingX;
        m_gridPaddingY = other->m_gridPaddingY;
    }
}

bool StyleGrid::isEqual(const StyleObject *other) const
{
    if (!StyleShapeContainer::isEqual(other))
        return false;
    const StyleGrid *g = static_cast<const StyleGrid *>(other);
    // The cached cell, columns and rows are left out, since they depend on when the content was
    // last computed.
    return qFuzzyCompare(m_gridSize, g->m_gridSize) && m_gridPaddingX == g->m_gridPaddingX
        && m_gridPaddingY == g->m_gridPaddingY;
}

// Mask

StyleMask::StyleMask(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::MaskType)
{ }

StyleMask::~StyleMask() = default;

void StyleMask::setClipCount(int count)
{
    if (count == m_clipCount)
        return;
    changing(NoProperty);
    m_clipCount = count;
    changed(NoProperty, true);
}

bool StyleMask::isChildClip(const StyleObject *child) const
{
    // Roles go by position alone, so moving or inserting a child across the boundary changes which
    // children clip.
    const int index = childIndex(child);
    return index >= 0 && index < m_clipCount;
}

QList<StyleObject *> StyleMask::clip() const
{
    // With three children and a count of 2, the first two clip and the third is content. A count
    // beyond the list makes every child a clip and leaves content() empty.
    return children().mid(0, m_clipCount);
}

QList<StyleObject *> StyleMask::content() const
{
    return children().mid(m_clipCount);
}

QRectF StyleMask::calcContentRect(QRectF &boundingRect) const
{
    // Only the clipping children decide the size of the mask; content reaching beyond them does
    // not widen it.
    return contentFromList(clip(), boundingRect);
}

void StyleMask::finalize()
{
    // Cleared before the children go. With a count of 1, removing the first child would otherwise
    // turn the second, a content child, into the clip.
    m_clipCount = 0;
    StyleShapeContainer::finalize();
}

void StyleMask::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeContainer::assign(source, properties);
    if (const StyleMask *other = castDerivedTo<StyleMask>(source))
        m_clipCount = other->m_clipCount;
}

bool StyleMask::isEqual(const StyleObject *other) const
{
    return StyleShapeContainer::isEqual(other) && m_clipCount == static_cast<const StyleMask *>(other)->m_clipCount;
}

} // namespace kx
