// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTTREE_H
#define STYLEOBJECTTREE_H

#include "kxglobal.h"
#include "styleobjectid.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

namespace kx
{

class StyleObject;
class StyleObjectTheme;
class StyleObjectLayout;
class IStyleLayoutEngine;
class IStyleAnimationEngine;
class StyleShapeFill;
class StyleShapeFont;
struct StyleResource;

// What the model needs of the tree that owns it.
class IStyleObjectTree
{
public:
    virtual ~IStyleObjectTree() = default;
    virtual StyleObjectTheme *getTheme() const = 0;
};

// The document tree: creates, owns and deletes the objects of a design
// document, hears every change and holds the theme, layout and animation
// engines. The listener callbacks are empty here, for derived trees.
class StyleObjectTree : public IStyleObjectTree
{
public:
    StyleObjectTree();
    ~StyleObjectTree() override;

    StyleObjectTheme *getTheme() const override;

    virtual StyleObject *createObject(const QUuid &uuid, const QUuid &classUuid, StyleObjectID::Type type,
                                      StyleObjectID parent, int index);
    virtual void deleteObject(StyleObject *object);
    virtual StyleObject *findObject(const QUuid &uuid) const;
    virtual StyleObject *getNode(StyleObjectID id) const;
    virtual bool hasMeta() const;
    virtual IStyleLayoutEngine *layoutEngine() const;
    virtual IStyleAnimationEngine *animationEngine() const;
    // Told after every tick of a component's animation; true when the
    // component is shown again (the base tree shows nothing, so its
    // animations end at the first tick).
    virtual bool animationUpdated(StyleObject *object);
    virtual StyleObjectLayout *parentLayout(StyleObject *object) const;
    // The layout of an object that owns none of its own class; derived trees
    // may lay out objects this way (the base tree gives none).
    virtual StyleObjectLayout *objectLayout(const StyleObject *object, bool create) const;

    virtual void objectChanging(StyleObject *object, StyleObjectProperty properties);
    virtual void objectChanged(StyleObject *object, StyleObjectProperty properties);
    virtual void objectCreated(StyleObject *object);
    virtual void objectDeleting(StyleObject *object);
    virtual void objectDeleted(StyleObject *object, StyleObject *formerParent);
    virtual void objectMoving(StyleObject *object, StyleObject *newParent, int index);
    virtual void objectMoved(StyleObject *object, StyleObject *oldParent, StyleObject *newParent, int index);

    // What the theme reports; empty here, for derived trees.
    virtual void themeIndexChanged(int position, int oldPosition);
    virtual void themeCreated(const QString &name, int position);
    virtual void themeDeleting(int position);
    virtual void themeDeleted(int position);
    virtual void themeRenamed(const QString &name, const QString &oldName, int position);
    virtual void colorCreated(const QString &name, const QUuid &uuid, const StyleShapeFill &fill, int position);
    virtual void colorRenamed(const QString &name, const QString &oldName, int position);
    virtual void colorDeleting(int position);
    virtual void colorMoving(int from, int to);
    virtual void colorMoved(int from, int to);
    virtual void colorChanged(const StyleShapeFill &oldFill, int entry, int theme);
    virtual void fontCreated(const QString &name, const QUuid &uuid, const StyleShapeFont &font, int position);
    virtual void fontRenamed(const QString &name, const QString &oldName, int position);
    virtual void fontDeleting(int position);
    virtual void fontMoving(int from, int to);
    virtual void fontMoved(int from, int to);
    virtual void fontChanged(const StyleShapeFont &oldFont, int entry, int theme);
    virtual void resourceAdded(const StyleResource &resource, int position);
    virtual void resourceRenamed(const QString &name, const QString &oldName, int position);
    virtual void resourceDeleting(int position);
    virtual void resourceMoving(int from, int to);
    virtual void resourceMoved(int from, int to);

    // The document root, created by clear() when there is none yet.
    StyleObject *getRoot();
    StyleObject *components() const { return m_components; }
    StyleObject *artboards() const { return m_artboards; }

    void clear();
    bool assignObject(StyleObject *target, const StyleObject *source, StyleObjectProperty properties);
    StyleObject *cloneObject(const StyleObject *source, StyleObjectID parent, int index);
    void cloneResources(const IStyleObjectTree *source);

    // Links tell the tree which sources they keep, so that deleting a source
    // clears every link that holds it.
    void linkResolved(StyleObject *link, StyleObject *source);
    void linkReleased(StyleObject *link, StyleObject *source);

protected:
    // Takes a freshly constructed object into the tree: parent (while it is
    // still finalized), then initialize(). Derived factories use it too.
    StyleObject *adopt(StyleObject *object, StyleObjectID parent, int index);

private:
    Q_DISABLE_COPY_MOVE(StyleObjectTree)

    void deleteAll();

    StyleObjectTheme *m_theme;
    StyleObject *m_root = nullptr;
    StyleObject *m_components = nullptr;
    StyleObject *m_artboards = nullptr;
    // Every object this tree made and has not deleted: the tree owns them all,
    // also those that sit in no container.
    QSet<StyleObject *> m_objects;
    // Kept link sources and the links that keep them.
    QMultiHash<StyleObject *, StyleObject *> m_linkSources;
    mutable IStyleLayoutEngine *m_layoutEngine = nullptr;
    mutable IStyleAnimationEngine *m_animationEngine = nullptr;
};

} // namespace kx

#endif
