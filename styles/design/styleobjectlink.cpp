// SPDX-License-Identifier: MIT
#include "styleobjectlink.h"

#include "styleobjecttree.h"

namespace kx
{

StyleObjectLink::StyleObjectLink(StyleObjectTree *tree)
    : StyleShapeContainer(tree, StyleObjectID::LinkType)
{ }

StyleObjectLink::~StyleObjectLink()
{
    forgetSource();
}

void StyleObjectLink::forgetSource()
{
    if (m_source.isNull())
        return;
    // The tree is told before the handle is cleared, since the call passes the old source.
    if (tree() != nullptr)
        tree()->linkReleased(this, m_source.object());
    m_source = StyleObjectID();
}

// No linkReleased() here, as the tree itself is making the call. The uuid stays, so a later
// resolve() looks it up again.
void StyleObjectLink::sourceDeleted()
{
    m_source = StyleObjectID();
    setDirty();
}

void StyleObjectLink::setSourceUuid(const QUuid &uuid)
{
    m_sourceUuid = uuid;
    forgetSource();
    setDirty();
}

bool StyleObjectLink::resolve()
{
    if (!m_source.isNull())
        return true;
    // A finalized link must not register with the tree again after finalize() has released its
    // source.
    if (tree() == nullptr || isFinalized())
        return false;
    StyleObject *found = tree()->findObject(m_sourceUuid);
    if (found == nullptr)
        return false;
    // Only a shape is kept: anything else would answer as a source next time.
    StyleObject *node = tree()->getNode(StyleObjectID(found));
    const StyleShape *shape = castDerivedTo<StyleShape>(node);
    // A uuid that leads back to this link counts as not found.
    if (shape == nullptr || node == this)
        return false;
    m_source = StyleObjectID(node);
    tree()->linkResolved(this, node);
    // Both values are copied before setName(), because the source, and shape with it, may be gone
    // once that returns.
    const QString name = shape->name();
    const bool visible = shape->isVisible();
    setName(name);
    // The tree heard of the new name; the source may have gone meanwhile.
    if (!m_source.isNull())
        setVisible(visible);
    return !m_source.isNull();
}

// Looks const but may change the link: the first successful call resolves it, which registers it
// with the tree and sets its name and visibility.
StyleShape *StyleObjectLink::source() const
{
    if (tree() == nullptr || !const_cast<StyleObjectLink *>(this)->resolve())
        return nullptr;
    return castDerivedTo<StyleShape>(tree()->getNode(m_source));
}

QRectF StyleObjectLink::calcContentRect(QRectF &boundingRect) const
{
    const StyleShape *shape = source();
    if (shape == nullptr) {
        boundingRect = emptyRect();
        return emptyRect();
    }
    // A container is shown by the link's own children, a copy of it.
    if (castDerivedTo<IStyleObjectContainer>(shape) != nullptr)
        return StyleShapeContainer::calcContentRect(boundingRect);
    boundingRect = shape->contentRect();
    return boundingRect;
}

void StyleObjectLink::updateContentRect(const QRectF &rect, ContentResizePolicy policy)
{
    StyleShape::updateContentRect(rect, policy);
    StyleShape *shape = source();
    // m_forwarding stops the recursion when the source's resize comes back to this link; the
    // link's own rectangle is still updated above.
    if (shape == nullptr || m_forwarding)
        return;
    m_forwarding = true;
    shape->updateContentRect(rect, policy);
    m_forwarding = false;
}

void StyleObjectLink::finalize()
{
    forgetSource();
    StyleShapeContainer::finalize();
}

void StyleObjectLink::assign(const StyleObject *source, StyleObjectProperty properties)
{
    StyleShapeContainer::assign(source, properties);
    // The uuid is taken only from another link; the type test also makes the static_cast below
    // valid.
    if (source == nullptr || source == this || source->type() != type())
        return;
    setSourceUuid(static_cast<const StyleObjectLink *>(source)->m_sourceUuid);
}

bool StyleObjectLink::isEqual(const StyleObject *other) const
{
    if (!StyleShapeContainer::isEqual(other))
        return false;
    const StyleObjectLink *link = static_cast<const StyleObjectLink *>(other);
    // The same uuid in two trees may name different objects, so links from different trees never
    // compare equal.
    return link->tree() == tree() && link->m_sourceUuid == m_sourceUuid;
}

} // namespace kx
