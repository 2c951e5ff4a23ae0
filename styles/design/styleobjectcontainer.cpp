// SPDX-License-Identifier: MIT
#include "styleobjectcontainer.h"

#include "stylelayoutengine.h"
#include "styleobjecttree.h"
#include "styleshapecontainer.h"

namespace kx
{

// Keeps an ordered list of child pointers for the document's upper levels and derives their
// geometry from what they list. The list functions change only the entries and the listing count;
// the child's parent id is the business of StyleObject::setParent, which calls them. On finalize
// the children are deleted through the tree before the container itself goes, and each child
// unlinks itself from the list on the way. The root takes its rectangles from its artboards
// object, which in turn measures its boards.
StyleObjectContainer::StyleObjectContainer(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleObject(tree, type)
{ }

StyleObjectContainer::~StyleObjectContainer() = default;

void StyleObjectContainer::finalize()
{
    // Downward, so that each child's removal of itself leaves the indexes
    // still to visit intact; components go last, artboards may show them.
    QList<StyleObject *> components;
    for (int i = m_children.size() - 1; i >= 0; --i) {
        // Deleting one child may take others out of the list too, so the index is checked again
        // before it is used.
        if (i >= m_children.size())
            continue;
        StyleObject *child = m_children.at(i);
        if (child->type() == StyleObjectID::ComponentsType) {
            components.append(child);
            continue;
        }
        // deleteObject finalizes the child, which calls back into deleteChild here. Without a tree
        // the child is only taken off the list, as the container does not own it.
        if (tree() != nullptr)
            tree()->deleteObject(child);
        else
            removeListed(m_children, child);
    }
    // Runs over the separate list, since m_children shrinks with each deletion.
    for (StyleObject *child : std::as_const(components)) {
        if (tree() != nullptr)
            tree()->deleteObject(child);
        else
            removeListed(m_children, child);
    }
    // Comes last, so the container is still live and has its own parent while its children unlink
    // themselves.
    StyleObject::finalize();
}

StyleObject *StyleObjectContainer::getChild(int index) const
{
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

int StyleObjectContainer::childCount() const
{
    return int(m_children.size());
}

int StyleObjectContainer::childIndex(const StyleObject *child) const
{
    return int(m_children.indexOf(child));
}

int StyleObjectContainer::addChild(StyleObject *child)
{
    return appendListed(m_children, child);
}

// Takes out every entry for the child, and returns false when it was not listed.
bool StyleObjectContainer::deleteChild(StyleObject *child)
{
    return removeListed(m_children, child);
}

int StyleObjectContainer::insertChild(int index, StyleObject *child)
{
    return insertListed(m_children, index, child);
}

// Here `to` is the position after the move. Success returns the old position, not the new one, so
// callers should test only for a negative result, which means an index out of range.
int StyleObjectContainer::moveChild(int from, int to)
{
    if (from < 0 || from >= m_children.size() || to < 0 || to >= m_children.size())
        return -1;
    m_children.move(from, to);
    return from;
}

StyleRoot::StyleRoot(StyleObjectTree *tree, StyleObjectID::Type type)
    : StyleObjectContainer(tree, type)
{ }

StyleRoot::~StyleRoot() = default;

void StyleRoot::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleObjectContainer::assign(source, properties);
}

bool StyleRoot::isEqual(const StyleObject *other) const
{
    return StyleObjectContainer::isEqual(other);
}

void StyleRoot::updateContentRect(const QRectF &, ContentResizePolicy)
{ }

// Searches from the end and takes both rectangles from the first artboards object it meets; other
// children add nothing to the size.
QRectF StyleRoot::calcContentRect(QRectF &boundingRect) const
{
    for (int i = childCount() - 1; i >= 0; --i) {
        const StyleObject *child = getChild(i);
        if (child->type() == StyleObjectID::ArtboardsType) {
            boundingRect = child->boundingRect();
            return child->contentRect();
        }
    }
    boundingRect = emptyRect();
    return emptyRect();
}

int StyleRoot::addChild(StyleObject *child)
{
    return StyleObjectContainer::addChild(child);
}

StyleComponents::StyleComponents(StyleObjectTree *tree)
    : StyleObjectContainer(tree, StyleObjectID::ComponentsType)
{ }

StyleComponents::~StyleComponents() = default;

void StyleComponents::updateContentRect(const QRectF &, ContentResizePolicy)
{ }

// Component definitions take up no room in the document, so both rectangles are empty whatever is
// listed.
QRectF StyleComponents::calcContentRect(QRectF &boundingRect) const
{
    boundingRect = emptyRect();
    return emptyRect();
}

int StyleComponents::addChild(StyleObject *child)
{
    return StyleObjectContainer::addChild(child);
}

StyleArtboards::StyleArtboards(StyleObjectTree *tree)
    : StyleObjectContainer(tree, StyleObjectID::ArtboardsType)
{ }

StyleArtboards::~StyleArtboards() = default;

void StyleArtboards::updateContentRect(const QRectF &, ContentResizePolicy)
{ }

// The boards themselves, but a workspace board by its children: they stand
// directly in the document.
QRectF StyleArtboards::calcContentRect(QRectF &boundingRect) const
{
    QList<StyleObject *> list;
    for (StyleObject *child : children()) {
        if (child == nullptr || child->type() != StyleObjectID::ArtboardType)
            continue;
        // The static cast rests on the type test above. A workspace board with three shapes beside
        // one plain board gives a list of four: the three shapes and the plain board.
        const auto *board = static_cast<const StyleArtboard *>(child);
        if (board->isWorkspace())
            list.append(board->children());
        else
            list.append(child);
    }
    return KXLayoutItem::calcContentFromList(list, boundingRect);
}

int StyleArtboards::addChild(StyleObject *child)
{
    return StyleObjectContainer::addChild(child);
}

} // namespace kx
