// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTCONTAINER_H
#define STYLEOBJECTCONTAINER_H

#include "styleinterfaces.h"
#include "styleobject.h"

namespace kx
{

// The non-visual containers: a plain list of children, no geometry of their
// own, no change reports for the list. Positions outside the list are refused.
class StyleObjectContainer : public StyleObject, public IStyleObjectContainer
{
public:
    void finalize() override;

    StyleObject *getChild(int index) const override;
    int childCount() const override;
    int childIndex(const StyleObject *child) const override;
    int addChild(StyleObject *child) override;
    bool deleteChild(StyleObject *child) override;
    int insertChild(int index, StyleObject *child) override;
    int moveChild(int from, int to) override;

    // A live reference, not a copy: adding, deleting or moving a child while looping over it
    // invalidates the iterators. Take a copy first when the loop changes the list.
    const QList<StyleObject *> &children() const { return m_children; }

protected:
    StyleObjectContainer(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleObjectContainer() override;

private:
    // Child order is list order. The list holds raw pointers, so it deletes no child when it goes.
    QList<StyleObject *> m_children;
};

// Of the three containers here, this one also has its own assign() and isEqual(), and it is given
// its type number by its creator.
class StyleRoot : public StyleObjectContainer
{
public:
    void assign(const StyleObject *source, StyleObjectProperty properties) override;
    bool isEqual(const StyleObject *other) const override;
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    // Replaces the base version for appending alone; insertChild(), moveChild() and deleteChild()
    // remain those of StyleObjectContainer.
    int addChild(StyleObject *child) override;

protected:
    // The constructor and destructor are protected, so unrelated code cannot create or delete a
    // root directly; StyleObjectTree can, as a friend.
    friend class StyleObjectTree;
    StyleRoot(StyleObjectTree *tree, StyleObjectID::Type type);
    ~StyleRoot() override;
};

class StyleComponents : public StyleObjectContainer
{
public:
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    int addChild(StyleObject *child) override;

protected:
    friend class StyleObjectTree;
    explicit StyleComponents(StyleObjectTree *tree);
    ~StyleComponents() override;
};

class StyleArtboards : public StyleObjectContainer
{
public:
    void updateContentRect(const QRectF &rect, ContentResizePolicy policy) override;
    QRectF calcContentRect(QRectF &boundingRect) const override;
    int addChild(StyleObject *child) override;

protected:
    friend class StyleObjectTree;
    explicit StyleArtboards(StyleObjectTree *tree);
    ~StyleArtboards() override;
};

} // namespace kx

#endif
