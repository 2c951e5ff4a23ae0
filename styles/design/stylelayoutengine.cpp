// SPDX-License-Identifier: MIT
#include "stylelayoutengine.h"

#include "stylecomponent.h"
#include "styleinterfaces.h"
#include "styleobject.h"
#include "styleobjecttree.h"
#include "styleshape.h"
#include "styleshapecontainer.h"

#include <limits>

namespace kx
{

QRectF alignedRectF(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect)
{
    if ((alignment & Qt::AlignHorizontal_Mask) == 0)
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && direction == Qt::RightToLeft) {
        if (alignment & Qt::AlignRight)
            alignment = (alignment & ~Qt::AlignRight) | Qt::AlignLeft;
        else if (alignment & Qt::AlignLeft)
            alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    }
    double y = rect.y();
    if (alignment & Qt::AlignVCenter)
        y = rect.y() + rect.height() / 2 - size.height() / 2;
    else if (alignment & Qt::AlignBottom)
        y = rect.y() + rect.height() - size.height();
    double x = rect.x();
    if (alignment & Qt::AlignRight)
        x = rect.x() + rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = rect.x() + rect.width() / 2 - size.width() / 2;
    return QRectF(x, y, size.width(), size.height());
}

KXLayoutItem::KXLayoutItem()
    : m_minimumSize(0.0, 0.0)
    , m_maximumSize(StyleShape::MaximumExtent, StyleShape::MaximumExtent)
{ }

KXLayoutItem::~KXLayoutItem() = default;

QSizeF KXLayoutItem::contentSizeHint(const QSizeF &size) const
{
    return size;
}

// One axis: the room left over is shared between the two sides in proportion
// to the distances `old` kept from the rectangle's edges.
static void alignAxis(double start, double extent, double oldStart, double oldEnd, double size, double &position)
{
    if (qFuzzyCompare(size, extent)) {
        position = start;
        return;
    }
    const double room = extent - size;
    const double nearGap = oldStart - start;
    const double farGap = (start + extent) - oldEnd;
    const double sum = nearGap + farGap;
    if (sum <= 1e-12)
        position = start + room / 2;
    else
        position = start + room * nearGap / sum;
}

QRectF KXLayoutItem::alignVisualRect(const QRectF &rect, const QRectF &old, const QSizeF &size)
{
    double x = 0.0;
    double y = 0.0;
    alignAxis(rect.x(), rect.width(), old.left(), old.right(), size.width(), x);
    alignAxis(rect.y(), rect.height(), old.top(), old.bottom(), size.height(), y);
    return QRectF(x, y, size.width(), size.height());
}

namespace
{
// Extents gathered per axis, so that a shape may count on one axis only.
struct Extent
{
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
    bool hasX = false;
    bool hasY = false;

    void addX(const QRectF &r)
    {
        minX = qMin(minX, r.left());
        maxX = qMax(maxX, r.right());
        hasX = true;
    }
    void addY(const QRectF &r)
    {
        minY = qMin(minY, r.top());
        maxY = qMax(maxY, r.bottom());
        hasY = true;
    }
    QRectF rect() const
    {
        return QRectF(hasX ? minX : 0.0, hasY ? minY : 0.0, hasX ? maxX - minX : 0.0, hasY ? maxY - minY : 0.0);
    }
};
} // namespace

QRectF KXLayoutItem::calcContentFromList(const QList<StyleObject *> &list, QRectF &bounds)
{
    Extent content;
    Extent painted;
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        const StyleShape *shape = castDerivedTo<StyleShape>(*it);
        if (shape == nullptr)
            continue;
        const QRectF r = KXStyleShapeLayoutItem::calcShapeRect(shape, shape->contentRect(), true);
        const StyleShapeConstraint::Align align = shape->constraint().getAlign();
        if (shape->isVisible()) {
            content.addX(r);
            content.addY(r);
            const QRectF b = shape->localTransform(true).mapRect(shape->boundingRect());
            painted.addX(b);
            painted.addY(b);
        } else if (align == StyleShapeConstraint::AlignLeft || align == StyleShapeConstraint::AlignRight) {
            content.addY(r);
        } else if (align == StyleShapeConstraint::AlignTop || align == StyleShapeConstraint::AlignBottom) {
            content.addX(r);
        } else {
            content.addX(r);
            content.addY(r);
        }
    }
    bounds = painted.rect();
    return content.rect();
}

KXLayout::KXLayout() = default;

KXLayout::~KXLayout() = default;

void KXLayout::setLimitsDirty()
{
    m_limitsDirty = true;
}

QRectF KXStyleShapeLayoutItem::calcShapeRect(const StyleShape *shape, const QRectF &rect, bool margins)
{
    if (shape == nullptr)
        return rect;
    QRectF result = shape->localTransform(false).mapRect(rect);
    if (margins) {
        const StyleShapeMargins &m = shape->margins();
        result = QRectF(result.x() - m.left, result.y() - m.top, result.width() + m.left + m.right,
                        result.height() + m.top + m.bottom);
    }
    return result;
}

StyleLayoutEngine::StyleLayoutEngine(StyleObjectTree *tree)
    : m_tree(tree)
{ }

StyleLayoutEngine::~StyleLayoutEngine() = default;

StyleObjectLayout *StyleLayoutEngine::createLayout(StyleObject *object)
{
    return new StyleObjectLayout(this, object);
}

StyleObjectLayout::StyleObjectLayout(StyleLayoutEngine *engine, StyleObject *object)
    : m_engine(engine)
    , m_object(object)
{ }

StyleObjectLayout::~StyleObjectLayout() = default;

// Shape containers and component states own their layout, made on demand;
// a component has its active state's, a workspace board none. Other objects
// may get one from the tree.
StyleObjectLayout *StyleObjectLayout::getLayout(const StyleObject *object, bool create)
{
    if (object == nullptr || object->tree() == nullptr)
        return nullptr;
    if (object->type() == StyleObjectID::ComponentType)
        object = static_cast<const StyleComponent *>(object)->activeState();
    if (const StyleComponentState *state = castDerivedTo<StyleComponentState>(object))
        return create || state->hasLayout() ? state->layout() : nullptr;
    if (object == nullptr)
        return nullptr;
    if (const StyleShapeContainer *container = castDerivedTo<StyleShapeContainer>(object)) {
        if (object->type() == StyleObjectID::ArtboardType
            && static_cast<const StyleArtboard *>(container)->isWorkspace())
            return nullptr;
        return create || container->hasLayout() ? container->layout() : nullptr;
    }
    return object->tree()->objectLayout(object, create);
}

QRectF StyleObjectLayout::alignContent(const QRectF &rect, ContentResizePolicy)
{
    m_currentRect = rect;
    return rect;
}

QRectF StyleObjectLayout::centralAreaRect() const
{
    return emptyRect();
}

QRectF StyleObjectLayout::setCentralAreaRect(const QRectF &, ContentResizePolicy)
{
    return emptyRect();
}

void StyleObjectLayout::childConstraintChanged(StyleShape *child, const StyleShapeConstraint &constraint)
{
    if (child == nullptr)
        return;
    child->beginUpdate();
    child->setConstraint(constraint);
    child->endUpdate();
    setDirty2();
}

void StyleObjectLayout::childMarginsChanged(StyleShape *child, const StyleShapeMargins &margins)
{
    if (child == nullptr)
        return;
    child->beginUpdate();
    child->setMargins(margins);
    child->endUpdate();
}

void StyleObjectLayout::contentChanging(StyleObject *)
{ }

QRectF StyleObjectLayout::contentChanged(StyleObject *child, const QRectF &rect, ContentResizePolicy policy)
{
    if (child == nullptr)
        return emptyRect();
    child->beginUpdate();
    child->setContentRect(rect, policy);
    child->endUpdate();
    return child->contentRect();
}

void StyleObjectLayout::activeStateChanged(StyleObject *component, int index)
{
    StyleComponent *c = castDerivedTo<StyleComponent>(component);
    if (c == nullptr)
        return;
    contentChanging(c);
    c->beginUpdate();
    c->setActiveStateIndex(index);
    c->endUpdate();
}

void StyleObjectLayout::frameChanged(bool frame)
{
    IStyleFrame *f = castDerivedTo<IStyleFrame>(m_object);
    if (f == nullptr)
        return;
    m_object->beginUpdate();
    f->setFrame(frame);
    m_object->endUpdate();
}

void StyleObjectLayout::frameContentAlignmentChanged(Qt::Alignment alignment)
{
    IStyleFrame *f = castDerivedTo<IStyleFrame>(m_object);
    if (f == nullptr)
        return;
    m_object->beginUpdate();
    f->setContentAlignment(alignment);
    m_object->endUpdate();
}

void StyleObjectLayout::translateChanged(StyleShape *child, const QPointF &translate)
{
    if (child == nullptr)
        return;
    child->beginUpdate();
    child->setTranslate(translate);
    child->endUpdate();
}

void StyleObjectLayout::visibleChanged(StyleShape *child, bool visible)
{
    if (child == nullptr)
        return;
    contentChanging(child);
    child->beginUpdate();
    child->setVisible(visible);
    child->endUpdate();
}

QRectF StyleObjectLayout::sizeFromContents(StyleShape *child, const QSizeF &size, StyleObject *)
{
    if (child == nullptr)
        return QRectF(0.0, 0.0, 0.0, 0.0);
    QSizeF wanted = size;
    const StyleShapeMargins &m = child->margins();
    const QSizeF canonical = child->canonicalSizeEffective();
    if (wanted.width() < 0)
        wanted.setWidth(canonical.width() - (m.left + m.right));
    if (wanted.height() < 0)
        wanted.setHeight(canonical.height() - (m.top + m.bottom));
    return QRectF(QPointF(0.0, 0.0), wanted);
}

void StyleObjectLayout::setContainerDirty()
{
    m_flags |= DirtyFlag | ContainerDirtyFlag;
}

void StyleObjectLayout::setDirty2()
{
    m_flags |= DirtyFlag;
}

QSizeF StyleObjectLayout::contentSizeHint(const QSizeF &size) const
{
    return size;
}

void StyleObjectLayout::setLimitsDirty()
{
    KXLayout::setLimitsDirty();
}

} // namespace kx
