// SPDX-License-Identifier: MIT
#ifndef DESIGNTESTTREE_H
#define DESIGNTESTTREE_H

// Test objects and a tree that records every notification of the model.

#include <stylelayoutengine.h>
#include <styleobject.h>
#include <styleobjectcontainer.h>
#include <styleobjecttree.h>

#include <QtCore/qstringlist.h>

namespace designtest
{

using namespace kx;

// A null object, such as the parent of a parentless one, is written as "-" so the log line still
// shows where it stood.
inline QString nameOf(const StyleObject *object)
{
    return object == nullptr ? QStringLiteral("-") : object->name();
}

// Hexadecimal without padding, so a value of 16 reads 0x10. The recorded log and the expected
// lines from pair() both go through here and therefore compare equal as strings.
inline QString bits(StyleObjectProperty p)
{
    return QStringLiteral("0x%1").arg(p, 0, 16);
}

// Only the change lines of a log.
inline QStringList changes(const QStringList &log)
{
    QStringList result;
    for (const QString &line : log) {
        // The prefixes are matched at the start of the line, so "layout contentChanged ..." from a
        // RecordingLayout is left out along with created, moved and deleted lines.
        if (line.startsWith(QLatin1String("changing ")) || line.startsWith(QLatin1String("changed ")))
            result.append(line);
    }
    return result;
}

inline StyleShapePaddings paddings(double left, double top, double right, double bottom)
{
    StyleShapePaddings p;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    return p;
}

// The two lines one reported change leaves in a log.
inline QStringList pair(const QString &name, StyleObjectProperty p)
{
    // Both formats must stay identical to those in RecordingTree::objectChanging() and
    // objectChanged(). The two-argument arg() fills both markers in one pass, so a "%2" inside a
    // name is not replaced.
    return { QStringLiteral("changing %1 %2").arg(name, bits(p)), QStringLiteral("changed %1 %2").arg(name, bits(p)) };
}

// A leaf without a cache (type 0).
class TestLeaf : public StyleObject
{
public:
    explicit TestLeaf(StyleObjectTree *tree, StyleObjectID::Type type = StyleObjectID::NullType)
        : StyleObject(tree, type)
    { }
    // The offered rectangle is dropped, so the leaf reports emptyRect() whatever a layout hands
    // it.
    void updateContentRect(const QRectF &, ContentResizePolicy) override { }
    QRectF calcContentRect(QRectF &bounding) const override
    {
        bounding = emptyRect();
        return emptyRect();
    }
};

// A plain container that keeps the content rectangle it is given.
class TestContainer : public StyleObjectContainer
{
public:
    // The type matters beyond the base class: RecordingTree::objectLayout() gives a layout to
    // objects of exactly this type.
    explicit TestContainer(StyleObjectTree *tree)
        : StyleObjectContainer(tree, StyleObjectID::ArtboardsType)
    { }
    void updateContentRect(const QRectF &rect, ContentResizePolicy) override { stored = rect; }
    QRectF calcContentRect(QRectF &bounding) const override
    {
        bounding = stored;
        return stored;
    }
    QRectF stored;
};

// A layout that records what it is offered and then passes it on.
class RecordingLayout : public StyleObjectLayout
{
public:
    // The log is borrowed and must outlive the layout. RecordingTree ensures this by deleting its
    // layouts in the destructor body, before its own members go.
    RecordingLayout(StyleLayoutEngine *engine, StyleObject *object, QStringList *log)
        : StyleObjectLayout(object, engine->tree())
        , m_log(log)
    { }

    void childConstraintChanged(StyleShape *child, const StyleShapeConstraint &c) override
    {
        // Each override writes its line before calling the base, so whatever the base call
        // triggers appears after it in the log.
        m_log->append(QStringLiteral("layout constraint"));
        StyleObjectLayout::childConstraintChanged(child, c);
    }
    void childMarginsChanged(StyleShape *child, const StyleShapeMargins &m) override
    {
        m_log->append(QStringLiteral("layout margins"));
        StyleObjectLayout::childMarginsChanged(child, m);
    }
    void contentChanging(StyleObject *child) override
    {
        m_log->append(QStringLiteral("layout contentChanging %1").arg(nameOf(child)));
        StyleObjectLayout::contentChanging(child);
    }
    QRectF contentChanged(StyleObject *child, const QRectF &r, ContentResizePolicy p) override
    {
        m_log->append(QStringLiteral("layout contentChanged %1").arg(nameOf(child)));
        return StyleObjectLayout::contentChanged(child, r, p);
    }
    void translateChanged(StyleShape *child, const QPointF &t) override
    {
        m_log->append(QStringLiteral("layout translate"));
        StyleObjectLayout::translateChanged(child, t);
    }
    void visibleChanged(StyleShape *child, bool v) override
    {
        m_log->append(QStringLiteral("layout visible"));
        StyleObjectLayout::visibleChanged(child, v);
    }
    void setContainerDirty() override
    {
        m_log->append(QStringLiteral("layout containerDirty"));
        StyleObjectLayout::setContainerDirty();
    }
    void setDirty2() override
    {
        m_log->append(QStringLiteral("layout dirty"));
        StyleObjectLayout::setDirty2();
    }

private:
    QStringList *m_log;
};

// Logs every notification; with `layouts` set, every parent offers a
// recording pass-through layout.
class RecordingTree : public StyleObjectTree
{
public:
    ~RecordingTree() override
    {
        // The objects go while this tree still lives, so that their
        // deletions reach its overrides; layouts outlive the objects.
        clear();
        deleteObject(getRoot());
        // Deletes the values of the hash, the layouts. The keys are objects that were deleted
        // above, and they are not dereferenced here.
        qDeleteAll(m_layouts);
    }

    // Builds the object with this tree as first argument, adopts it under the parent and then
    // names it. The log is cleared last, which discards the lines of this setup but also anything
    // recorded before, so create all objects before the step whose log is checked.
    template <class T, class... Args>
    T *make(StyleObjectID parent, int index, const QString &name, Args... args)
    {
        T *object = new T(this, args...);
        adopt(object, parent, index);
        object->setName(name);
        log.clear();
        return object;
    }

    // Test containers (type 3) get a recording pass-through layout when
    // `layouts` is set.
    StyleObjectLayout *objectLayout(const StyleObject *object, bool create) const override
    {
        if (!layouts || object == nullptr || object->type() != StyleObjectID::ArtboardsType)
            return nullptr;
        // The parameter is const, but the hash key and the layout's constructor take a mutable
        // object.
        auto *key = const_cast<StyleObject *>(object);
        // A layout is made at most once per object, and only when the caller asks for creation.
        // Otherwise value() below yields a null pointer for an object that has none yet.
        if (!m_layouts.contains(key) && create) {
            auto *engine = static_cast<StyleLayoutEngine *>(layoutEngine());
            m_layouts.insert(key, new RecordingLayout(engine, key, &log));
        }
        return m_layouts.value(key);
    }

    void objectChanging(StyleObject *o, StyleObjectProperty p) override
    {
        // Recorded before the base call, so nested notifications follow the one that caused them.
        log.append(QStringLiteral("changing %1 %2").arg(nameOf(o), bits(p)));
        StyleObjectTree::objectChanging(o, p);
    }
    void objectChanged(StyleObject *o, StyleObjectProperty p) override
    {
        log.append(QStringLiteral("changed %1 %2").arg(nameOf(o), bits(p)));
        StyleObjectTree::objectChanged(o, p);
    }
    // This notification and the deleting, deleted and moving ones below are recorded without being
    // passed to the base, unlike the two change notifications above.
    void objectCreated(StyleObject *o) override { log.append(QStringLiteral("created %1").arg(nameOf(o))); }
    void objectDeleting(StyleObject *o) override { log.append(QStringLiteral("deleting %1").arg(nameOf(o))); }
    void objectDeleted(StyleObject *o, StyleObject *former) override
    {
        log.append(QStringLiteral("deleted %1 from %2").arg(nameOf(o), nameOf(former)));
    }
    void objectMoving(StyleObject *o, StyleObject *to, int index) override
    {
        // The two names are filled in first; the remaining %3 is then the lowest marker and takes
        // the index.
        log.append(QStringLiteral("moving %1 to %2 at %3").arg(nameOf(o), nameOf(to)).arg(index));
    }
    void objectMoved(StyleObject *o, StyleObject *from, StyleObject *to, int index) override
    {
        log.append(QStringLiteral("moved %1 from %2 to %3 at %4").arg(nameOf(o), nameOf(from), nameOf(to)).arg(index));
    }

    // Mutable because the const objectLayout() hands its address to the layouts, which append to
    // it.
    mutable QStringList log;
    // While this is false, objectLayout() answers null for all objects, including those that
    // already have a layout.
    bool layouts = false;

private:
    // Owns the layouts, keyed by container. Entries stay until the destructor, even if their
    // object is deleted earlier.
    mutable QHash<StyleObject *, StyleObjectLayout *> m_layouts;
};

// Direct children only, in index order, so a test can compare the order after a move.
inline QStringList childNames(const StyleObject *container)
{
    QStringList names;
    for (int i = 0; i < container->childCount(); ++i)
        names.append(nameOf(container->getChild(i)));
    return names;
}

} // namespace designtest

#endif
