// SPDX-License-Identifier: MIT
#include "styleobjectrenderer.h"

#include "stylecomponent.h"
#include "styleobject.h"
#include "styleobjectpainter.h"
#include "styleobjecttree.h"
#include "styleshape.h"

#include <QtGui/qpainter.h>
#include <QtGui/qregion.h>

namespace kx
{

// Renders a private deep copy of one design object, so that painting does not depend on the source
// afterwards. The constructor clones the source below the root of a new tree and then copies the
// resources of the source's tree. Later calls go from a stored id through held(), which yields
// null once the clone is gone; objectID() then falls back to the tree's root. m_currentItem names
// the artboard chosen through itemIndex() or setItemIndex(), and paint() prefers it to the clone.
StyleObjectRenderer::StyleObjectRenderer(const StyleObject *source)
    : m_tree(new StyleObjectTree)
{
    StyleObject *root = m_tree->getRoot();
    if (source == nullptr)
        return;
    setObjectID(StyleObjectID(m_tree->cloneObject(source, root, -1, true, nullptr)));
    if (source->tree() != nullptr)
        m_tree->cloneResources(source->tree());
}

StyleObjectRenderer::~StyleObjectRenderer()
{
    // The painter was built on m_tree, so it goes first and the tree outlives it.
    delete m_painter;
    delete m_tree;
}

StyleObject *StyleObjectRenderer::held(StyleObjectID id) const
{
    // The clone is handed out: a caller may have deleted it, or the item.
    StyleObject *object = m_tree->getNode(id);
    return m_tree->holdsObject(object) ? object : nullptr;
}

StyleObject *StyleObjectRenderer::objectID() const
{
    StyleObject *object = held(m_object);
    return object != nullptr ? object : m_tree->getRoot();
}

void StyleObjectRenderer::setObjectID(StyleObjectID object)
{
    m_object = object;
}

StyleObjectPainter *StyleObjectRenderer::createPainter() const
{
    // The caller owns the new painter. It works on this renderer's tree, so it must not be used
    // once the renderer is gone.
    return new StyleObjectPainter(m_tree);
}

int StyleObjectRenderer::itemCount() const
{
    const StyleObject *object = held(m_object);
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object))
        return component->getStateCount();
    if (object != nullptr && object->type() == StyleObjectID::ArtboardsType)
        return object->childCount();
    return 0;
}

QString StyleObjectRenderer::itemName(int index) const
{
    const StyleObject *object = held(m_object);
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object)) {
        if (index < 0 || index >= component->getStateCount())
            return QString();
        const QString name = component->getStateName(index);
        // A state without a name of its own shows the component's name.
        return name.isEmpty() ? component->name() : name;
    }
    if (object != nullptr && object->type() == StyleObjectID::ArtboardsType) {
        const StyleObject *artboard = object->getChild(index);
        return artboard != nullptr ? artboard->name() : QString();
    }
    return QString();
}

int StyleObjectRenderer::itemIndex() const
{
    const StyleObject *object = held(m_object);
    if (const StyleComponent *component = castDerivedTo<StyleComponent>(object))
        return component->activeStateIndex();
    if (object != nullptr && object->type() == StyleObjectID::ArtboardsType) {
        // The first query picks the first artboard and keeps it in m_currentItem, which paint()
        // reads too.
        if (held(m_currentItem) == nullptr)
            m_currentItem = StyleObjectID(object->getChild(0));
        StyleObject *current = held(m_currentItem);
        return current != nullptr ? object->childIndex(m_currentItem) : -1;
    }
    return -1;
}

void StyleObjectRenderer::setItemIndex(int index)
{
    StyleObject *object = held(m_object);
    if (StyleComponent *component = castDerivedTo<StyleComponent>(object)) {
        component->setActiveStateIndex(index);
        return;
    }
    if (object != nullptr && object->type() == StyleObjectID::ArtboardsType)
        m_currentItem = StyleObjectID(object->getChild(index));
}

QPointF StyleObjectRenderer::topLeft() const
{
    return objectID()->contentRect().topLeft();
}

QSizeF StyleObjectRenderer::size() const
{
    return objectID()->contentRect().size();
}

void StyleObjectRenderer::setSize(const QSizeF &size)
{
    StyleObject *object = objectID();
    object->setContentRect(QRectF(object->contentRect().topLeft(), size), ContentFromCanonical);
}

QSizeF StyleObjectRenderer::originalSize() const
{
    const StyleShape *shape = castDerivedTo<StyleShape>(objectID());
    // An object that is no shape gives the default QSizeF, which is -1 by -1 and so invalid.
    return shape != nullptr ? shape->canonicalSizeEffective() : QSizeF();
}

void StyleObjectRenderer::paint(QPainter *painter, const QRegion &region) const
{
    if (painter == nullptr)
        return;
    if (m_painter == nullptr)
        m_painter = createPainter();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const StyleObject *current = held(m_currentItem);
    const StyleObject *object = current != nullptr ? current : objectID();
    const QRectF rect = object->contentRect();
    const QRect whole = rect.toRect();
    // The region counts from the object's top left in unscaled units: with the object at (100,
    // 50), a region at (0, 0) of 10 by 10 moves to (100, 50). An empty region stands for the whole
    // object.
    const QRegion paintRegion = region.isEmpty() ? QRegion(whole) : region.translated(whole.topLeft());
    const QTransform saved = painter->transform();
    painter->scale(scale, scale);
    // The call made last acts on a point first, so points are moved to the origin and then scaled:
    // at scale 2 and rect.x() 30, x = 35 becomes 5 and then 10.
    painter->translate(-rect.x(), -rect.y());
    m_painter->paint(painter, object, paintRegion);
    painter->setTransform(saved, false);
}

} // namespace kx
