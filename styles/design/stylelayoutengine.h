// SPDX-License-Identifier: MIT
#ifndef STYLELAYOUTENGINE_H
#define STYLELAYOUTENGINE_H

#include "kxglobal.h"
#include "stylelayouttypes.h"

#include <QtCore/qlist.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>

namespace kx
{

class StyleObject;
class StyleObjectTree;
class StyleShape;
class StyleObjectLayout;

// A rectangle of `size` placed in `rect` by alignment flags; no horizontal
// flag means left, right-to-left swaps left and right unless AlignAbsolute.
QRectF alignedRectF(Qt::LayoutDirection direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect);

class KXLayoutItem
{
public:
    virtual ~KXLayoutItem();

    const QSizeF &minimumSize() const { return m_minimumSize; }
    const QSizeF &maximumSize() const { return m_maximumSize; }
    virtual QSizeF contentSizeHint(const QSizeF &size) const;

    // A rectangle of `size` in `rect`, keeping the place `old` had in it.
    static QRectF alignVisualRect(const QRectF &rect, const QRectF &old, const QSizeF &size);
    // The extent of the listed shapes with their margins; `bounds` gets the
    // extent of the visible ones' painting.
    static QRectF calcContentFromList(const QList<StyleObject *> &list, QRectF &bounds);

protected:
    KXLayoutItem();

    QSizeF m_minimumSize;
    QSizeF m_maximumSize;
};

class KXLayout : public KXLayoutItem
{
public:
    ~KXLayout() override;
    virtual void setLimitsDirty();

    bool limitsDirty() const { return m_limitsDirty; }

protected:
    KXLayout();

    bool m_limitsDirty = true;
};

class KXStyleShapeLayoutItem : public KXLayoutItem
{
public:
    // `rect` moved by the shape's translation, enlarged by its margins when
    // asked.
    static QRectF calcShapeRect(const StyleShape *shape, const QRectF &rect, bool margins);
};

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

// The layout of one container. This one passes every change offered to it
// straight back to the object (the same setter inside beginUpdate/endUpdate),
// so nothing is lost; arranging comes with the layout engine.
class StyleObjectLayout : public KXLayout
{
public:
    StyleObjectLayout(StyleLayoutEngine *engine, StyleObject *object);
    ~StyleObjectLayout() override;

    enum Flag
    {
        DirtyFlag = 0x1,
        ContainerDirtyFlag = 0x2
    };

    StyleLayoutEngine *engine() const { return m_engine; }
    StyleObject *object() const { return m_object; }
    int flags() const { return m_flags; }

    static StyleObjectLayout *getLayout(const StyleObject *object, bool create);

    virtual QRectF alignContent(const QRectF &rect, ContentResizePolicy policy);
    virtual QRectF centralAreaRect() const;
    virtual QRectF setCentralAreaRect(const QRectF &rect, ContentResizePolicy policy);
    virtual void childConstraintChanged(StyleShape *child, const StyleShapeConstraint &constraint);
    virtual void childMarginsChanged(StyleShape *child, const StyleShapeMargins &margins);
    virtual void contentChanging(StyleObject *child);
    virtual QRectF contentChanged(StyleObject *child, const QRectF &rect, ContentResizePolicy policy);
    // A component's switch to another state: applied here inside an update.
    virtual void activeStateChanged(StyleObject *component, int index);
    virtual void frameChanged(bool frame);
    virtual void frameContentAlignmentChanged(Qt::Alignment alignment);
    virtual void translateChanged(StyleShape *child, const QPointF &translate);
    virtual void visibleChanged(StyleShape *child, bool visible);
    virtual QRectF sizeFromContents(StyleShape *child, const QSizeF &size, StyleObject *object);
    virtual void setContainerDirty();
    virtual void setDirty2();

    QSizeF contentSizeHint(const QSizeF &size) const override;
    void setLimitsDirty() override;

private:
    StyleLayoutEngine *m_engine;
    StyleObject *m_object;
    QRectF m_currentRect;
    int m_flags = 0;
};

} // namespace kx

#endif
