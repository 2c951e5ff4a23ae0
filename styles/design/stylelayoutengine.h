// SPDX-License-Identifier: MIT
#ifndef STYLELAYOUTENGINE_H
#define STYLELAYOUTENGINE_H

#include "kxglobal.h"
#include "stylelayoutitem.h"
#include "stylelayouttypes.h"

namespace kx
{

class StyleObject;
class StyleObjectTree;
class StyleShape;
class StyleObjectLayout;

class IStyleLayoutEngine
{
public:
    virtual ~IStyleLayoutEngine() = default;
    virtual StyleObjectLayout *createLayout(StyleObject *object) = 0;
};

class StyleLayoutEngine : public IStyleLayoutEngine
{
public:
    explicit StyleLayoutEngine(StyleObjectTree *tree);
    ~StyleLayoutEngine() override;

    StyleObjectTree *tree() const { return m_tree; }
    // The caller owns the new layout.
    StyleObjectLayout *createLayout(StyleObject *object) override;

private:
    StyleObjectTree *m_tree;
};

// The layout of one object that lays out children (a shape container, a
// component state, a component through its active state): the root of the
// object's layout tree, a vertical row of the docked areas around the
// central one, or a horizontal row when only left and right are docked.
class StyleObjectLayout : public KXRowLayout
{
public:
    enum Flag
    {
        DirtyFlag = 0x1,
        ContainerDirtyFlag = 0x2,
        CanonicalDirtyFlag = 0x4,
        IgnoreAspectRatioScalingFlag = 0x8
    };

    StyleObjectLayout(StyleObject *object, StyleObjectTree *tree);
    ~StyleObjectLayout() override;

    StyleObjectTree *tree() const { return m_tree; }
    StyleObject *object() const { return m_object; }
    int flags() const { return m_flags; }

    static StyleObjectLayout *getLayout(const StyleObject *object, bool create);

    // Structure
    void createLayout();
    void clearLayout() override;
    void addChild(StyleObject *child);
    KXLayout *getParentLayout(StyleObject *child);
    KXStyleShapeLayoutItem *findItem(const StyleObject *child) const;
    KXVerticalLayout *topArea();
    KXVerticalLayout *bottomArea();
    KXHorizontalLayout *leftArea();
    KXCentralLayout *centralArea();
    KXHorizontalLayout *rightArea();
    KXVerticalLayout *topArea() const { return m_top; }
    KXVerticalLayout *bottomArea() const { return m_bottom; }
    KXHorizontalLayout *leftArea() const { return m_left; }
    KXCentralLayout *centralArea() const { return m_central; }
    KXHorizontalLayout *rightArea() const { return m_right; }
    bool hasTopArea() const { return m_top != nullptr; }
    bool hasBottomArea() const { return m_bottom != nullptr; }
    bool hasLeftArea() const { return m_left != nullptr; }
    bool hasCentralArea() const { return m_central != nullptr; }
    bool hasRightArea() const { return m_right != nullptr; }
    KXLayoutItem *parent() const override;
    bool isRootLayout() const override { return true; }

    // What the items ask of their root.
    StyleObject *objectFrame() const;
    bool hasFrame() const;
    bool keepAspectRatio() const;
    Qt::Alignment contentAlignment() const;
    const StyleShapePaddings &paddings() const;
    QRectF getFrameRect() const;
    bool ignoreAspectRatioScaling() const { return (m_flags & IgnoreAspectRatioScalingFlag) != 0; }
    void setIgnoreAspectRatioScaling(bool ignore);
    void beginUpdate() { ++m_updateCount; }
    void endUpdate() { --m_updateCount; }
    bool isUpdating() const { return m_updateCount > 0; }
    const QRectF &contentRect() const { return m_contentRect; }

    // Dirty flags
    virtual void setContainerDirty();
    virtual void setDirty2();
    void setCanonicalSizeDirty() { m_flags |= CanonicalDirtyFlag; }

    // Passes and arrangement
    void updateMetrics(bool recursive);
    virtual QRectF alignContent(const QRectF &rect, ContentResizePolicy policy);
    QSizeF contentSizeHint(const QSizeF &size) const override;
    virtual QRectF centralAreaRect() const;
    virtual QRectF setCentralAreaRect(const QRectF &rect, ContentResizePolicy policy);
    virtual QRectF sizeFromContents(StyleShape *child, const QSizeF &size, StyleObject *top);
    void updateCanonicalForClient();
    static void createCanonical(KXStyleShapeLayoutItem *item);
    void setFrameGeometry(const QRectF &rect, ContentResizePolicy policy);
    static QMarginsF calcShapeMargins(StyleShape *shape, const QRectF &rect, bool withMargins);

    // What the object model offers when a child changes.
    virtual void childMarginsChanged(StyleShape *child, const StyleShapeMargins &margins);
    virtual void frameContentAlignmentChanged(Qt::Alignment alignment);
    virtual void frameChanged(bool frame);
    virtual void contentChanging(StyleObject *child);
    virtual QRectF contentChanged(StyleObject *child, const QRectF &rect, ContentResizePolicy policy);
    virtual void childConstraintChanged(StyleShape *child, const StyleShapeConstraint &constraint);
    virtual void visibleChanged(StyleShape *child, bool visible);
    virtual void activeStateChanged(StyleObject *component, int index);
    virtual void translateChanged(StyleShape *child, const QPointF &translate);

    QRectF calcContentRect(KXLayoutItem *child, const QRectF &rect, ContentResizePolicy policy) override;

protected:
    QRectF setRectInternal(const QRectF &rect, ContentResizePolicy policy) override;

private:
    // Re-applies the object frame's content rectangle from the canonical
    // sizes, forced.
    void reapply(const QRectF &content);

    StyleObjectTree *m_tree;
    StyleObject *m_object;
    KXVerticalLayout *m_top = nullptr;
    KXVerticalLayout *m_bottom = nullptr;
    KXHorizontalLayout *m_left = nullptr;
    KXCentralLayout *m_central = nullptr;
    KXHorizontalLayout *m_right = nullptr;
    QRectF m_contentRect;
    int m_flags = DirtyFlag | ContainerDirtyFlag;
    qint32 m_updateCount = 0;
    // The item of each child shape, for the lookups of every request.
    QHash<const StyleObject *, KXStyleShapeLayoutItem *> m_itemOf;
};

} // namespace kx

#endif
