// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTRENDERER_H
#define STYLEOBJECTRENDERER_H

#include "styleobjectid.h"

#include <QtCore/qrect.h>
#include <QtCore/qstring.h>

class QPainter;
class QRegion;

namespace kx
{

class StyleObject;
class StyleObjectPainter;
class StyleObjectTree;

class IStyleObjectRenderer
{
public:
    virtual ~IStyleObjectRenderer() = default;
    virtual void paint(QPainter *painter, const QRegion &region) const = 0;
    virtual int itemCount() const = 0;
    virtual QString itemName(int index) const = 0;
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
    virtual QPointF topLeft() const = 0;
    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF &size) = 0;
    virtual QSizeF originalSize() const = 0;
    virtual StyleObjectPainter *createPainter() const = 0;
};

// Draws one design object at any size into any painter, apart from the
// document it came from: the object is cloned deeply, with the theme
// entries it uses, into a tree of the renderer's own. Its items are the
// states of a component or the artboards of an artboards container.
class StyleObjectRenderer : public IStyleObjectRenderer
{
public:
    explicit StyleObjectRenderer(const StyleObject *source);
    ~StyleObjectRenderer() override;

    // The painter's scale in paint(); 1 by default.
    double scale = 1.0;

    void paint(QPainter *painter, const QRegion &region) const override;
    int itemCount() const override;
    QString itemName(int index) const override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    QPointF topLeft() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &size) override;
    QSizeF originalSize() const override;
    StyleObjectPainter *createPainter() const override;

    // The clone, or the private tree's root when there is none.
    StyleObject *objectID() const;
    void setObjectID(StyleObjectID object);

private:
    Q_DISABLE_COPY_MOVE(StyleObjectRenderer)

    StyleObject *held(StyleObjectID id) const;

    mutable StyleObjectPainter *m_painter = nullptr;
    StyleObjectTree *m_tree;
    StyleObjectID m_object;
    mutable StyleObjectID m_currentItem;
};

} // namespace kx

#endif
