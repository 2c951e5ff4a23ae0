// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTTREE_H
#define STYLEOBJECTTREE_H

#include "kxglobal.h"
#include "styleobjectid.h"

#include <QtCore/qhash.h>
#include <QtCore/qpoint.h>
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

// Watches a clone being made; every caller may pass none.
class ICloneObjectHandler
{
public:
    virtual ~ICloneObjectHandler() = default;
    virtual void afterAssign(const StyleObject *source, StyleObject *clone) = 0;
    virtual void beforeAssign(const StyleObject *source, StyleObject *clone) = 0;
    virtual void afterChildren(const StyleObject *source, StyleObject *clone) = 0;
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
    virtual StyleObject *getNode(StyleObjectID id) const;
    virtual StyleObject *findObject(const QUuid &uuid) const;
    // A link clones as a copy of the shape it shows; an unresolved link as
    // nothing. Index -1 appends; a clone without parent is the caller's.
    virtual StyleObject *cloneObject(const StyleObject *source, const StyleObject *parent, int index, bool deep,
                                     ICloneObjectHandler *handler);
    virtual void cloneResources(const IStyleObjectTree *source);

    virtual StyleObject *createArtboard(const QUuid &uuid);
    virtual StyleObject *createGroup(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createCompound(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createGrid(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createComponent(const QUuid &uuid, StyleObjectID parent, const QUuid &classUuid);
    virtual StyleObject *createLink(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createMask(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createRect(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createLine(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createPolygon(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createEllipse(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createPath(const QUuid &uuid, StyleObjectID parent);
    virtual StyleObject *createText(const QUuid &uuid, StyleObjectID parent);

    // The document root, created by clear() when there is none yet; the two
    // document containers are made under it on first request.
    virtual StyleObject *getRoot();
    virtual StyleObject *getComponents();
    virtual StyleObject *getArtboards();

    // The object at a point given in the coordinates of `object` (null: the
    // root), with the point in the found object's coordinates. A type of 0
    // finds objects without children, 5 containers.
    virtual StyleObject *hitTest(const QPointF &point, QPointF &localPoint, const StyleObject *object,
                                 StyleObjectID::Type type);
    virtual bool hasMeta() const;
    // This tree does not count its objects: -1.
    virtual int objectCount() const;
    virtual void beginUpdate();
    virtual void endUpdate();
    bool isUpdating() const { return m_updateCount > 0; }

    virtual IStyleLayoutEngine *layoutEngine() const;
    virtual IStyleAnimationEngine *animationEngine() const;
    virtual void createLayoutEngine() const;
    virtual void createAnimationEngine() const;
    // Asked on every animation tick; derived trees repaint the object.
    virtual bool animationUpdated(const StyleObject *object);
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
    virtual void objectCloning(const StyleObject *source, StyleObject *clone);
    virtual void objectCloned(const StyleObject *source, StyleObject *clone);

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

    // Whether the object is one this tree made and has not deleted yet: what
    // callers check before touching an object again after host code ran.
    bool holdsObject(const StyleObject *object) const { return m_objects.contains(const_cast<StyleObject *>(object)); }

    // The document containers made so far, without making them.
    StyleObject *components() const { return m_components; }
    StyleObject *artboards() const { return m_artboards; }

    virtual void clear();
    static bool assignObject(StyleObject *target, const StyleObject *source, StyleObjectProperty properties);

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
    void cloneChildren(const StyleObject *source, StyleObject *clone, ICloneObjectHandler *handler);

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
    int m_updateCount = 0;
};

// An artboard marked as the workspace.
bool isObjectWorkspace(const StyleObject *object);

} // namespace kx

#endif
