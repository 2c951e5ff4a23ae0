// SPDX-License-Identifier: MIT
// Helpers the grid module's wrappers share; inline, since several wrappers
// are compiled as one unit.
#ifndef ZARVELGRID_GLUE_H
#define ZARVELGRID_GLUE_H

#include "glue/zarvelbase_glue.h"

#include <gridbase.h>
#include <grideditor.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfiltercondition_p.h>
#include <gridmodelcontroller.h>
#include <gridthememanager.h>
#include <gridviewbase.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <type_traits>

#include <pysideqobject.h>

// A condition and every condition below it.
inline void zvl_conditionTree(const GridFilterCondition *condition, QList<const void *> &out)
{
    if (condition == nullptr)
        return;
    out.append(condition);
    if (const auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition)) {
        for (int i = 0, count = group->count(); i < count; ++i)
            zvl_conditionTree(group->getCondition(i), out);
    }
}

// The conditions a filter holds: its own tree and those of its history.
inline QList<const void *> zvl_conditionsOf(const GridFilter *filter)
{
    QList<const void *> conditions;
    if (filter == nullptr)
        return conditions;
    zvl_conditionTree(filter->condition(), conditions);
    if (const GridFilterHistory *history = filter->history()) {
        for (int i = 0, count = history->count(); i < count; ++i)
            zvl_conditionTree(history->getCondition(i), conditions);
    }
    return conditions;
}

inline QList<const void *> zvl_conditionsOf(const GridFilterHistory *history)
{
    QList<const void *> conditions;
    if (history != nullptr) {
        for (int i = 0, count = history->count(); i < count; ++i)
            zvl_conditionTree(history->getCondition(i), conditions);
    }
    return conditions;
}

inline QList<const void *> zvl_conditionsOf(const GridFilterCondition *condition)
{
    QList<const void *> conditions;
    zvl_conditionTree(condition, conditions);
    return conditions;
}

inline QList<const void *> zvl_conditionsOf(const GridModelController *controller)
{
    return controller != nullptr ? zvl_conditionsOf(controller->filter()) : QList<const void *>();
}

inline QList<const void *> zvl_conditionsOf(const GridViewBase *view)
{
    return view != nullptr ? zvl_conditionsOf(view->filter()) : QList<const void *>();
}

inline QList<const void *> zvl_conditionsOf(const GridBase *grid)
{
    return grid != nullptr ? zvl_conditionsOf(grid->rootView()) : QList<const void *>();
}

// The library deletes conditions from its own popup, panel and history too,
// with no call from Python to watch: it says so as each one goes, and the
// wrapper Python kept reads as deleted from then on (with the conditions
// below it, which go with it).
inline void zvl_conditionEnded(const GridFilterCondition *condition)
{
    if (!Py_IsInitialized())
        return;
    Shiboken::GilState state;
    zvl_forgetDeleted({ condition });
}

// Filter conditions are no QObjects: a call that replaces, clears or loads
// conditions deletes the old ones without a word, and the wrappers Python
// kept of them would reach freed memory. The watch takes the conditions an
// owner holds before the call and, when the call is over, tells the wrappers
// of those it no longer holds. The grids' and views' calls can delete the
// whole view, filter and all: the watch then asks the owner as it stands
// after the call, so nothing of the deleted view is read. A Python override
// the call reaches may delete the owner itself: a QObject owner is watched,
// and once gone holds no condition.
template <class Owner>
class ZvlConditionWatch
{
    using Handle = std::conditional_t<std::is_base_of_v<QObject, Owner>, QPointer<const Owner>, const Owner *>;

public:
    explicit ZvlConditionWatch(const Owner *owner)
        : m_owner(owner)
        , m_before(zvl_conditionsOf(owner))
    { }
    ~ZvlConditionWatch()
    {
        const Owner *owner = m_owner;
        const QList<const void *> after = zvl_conditionsOf(owner);
        const QSet<const void *> kept(after.cbegin(), after.cend());
        QList<const void *> gone;
        for (const void *condition : std::as_const(m_before)) {
            if (!kept.contains(condition))
                gone.append(condition);
        }
        zvl_forgetDeleted(gone);
    }

private:
    Handle m_owner;
    QList<const void *> m_before;
};

// A library object that Python reached through a call is its parent's child
// on the Python side too (the parent keeps the wrapper). Nothing told that
// parent when the object went first, by the library or by shiboken6.delete:
// it went on holding a wrapper without an object, and reached it when it
// went itself. The library's QObjects leave their Python parent as they go,
// and take the wrappers of their Python children with them.
class ZvlParentWatcher : public QObject
{
public:
    static ZvlParentWatcher *instance()
    {
        // Lives as long as the process: wrappers may go at any time until then.
        static auto *watcher = new ZvlParentWatcher;
        return watcher;
    }

    // The grids' theme manager is no QObject: the last grid to go deletes
    // it. Its wrapper is told when a grid goes and none is left.
    void watchThemeManager(const GridThemeManager *manager)
    {
        m_themeManager = manager;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *grid = qobject_cast<GridBase *>(widget))
                connect(grid, &QObject::destroyed, this, &ZvlParentWatcher::gridGone, Qt::UniqueConnection);
        }
    }

    void gridGone()
    {
        if (m_themeManager == nullptr || !Py_IsInitialized())
            return;
        const QWidgetList widgets = QApplication::allWidgets();
        if (std::any_of(widgets.cbegin(), widgets.cend(),
                        [](QWidget *widget) { return qobject_cast<GridBase *>(widget) != nullptr; }))
            return;
        Shiboken::GilState state;
        zvl_forgetDeleted({ m_themeManager });
        m_themeManager = nullptr;
    }

    void forget(QObject *object)
    {
        if (!Py_IsInitialized())
            return;
        Shiboken::GilState state;
        if (SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(object)) {
            // What Python reached through the object went with it (a filter's
            // conditions are no QObjects and are told nothing else).
            Shiboken::Object::invalidate(wrapper);
            Shiboken::Object::removeParent(wrapper, false);
        }
    }

    // The site an editor works on is no QObject: the cell or container that
    // is the site outlives the editor it holds, so a wrapper Python got of
    // the site is told when the editor goes.
    void watchSiteOf(const GridEditor *editor, const GridEditorSite *site)
    {
        if (editor == nullptr || site == nullptr)
            return;
        QList<const GridEditorSite *> &sites = m_sites[editor];
        if (sites.contains(site))
            return;
        if (sites.isEmpty())
            connect(editor, &QObject::destroyed, this, &ZvlParentWatcher::editorGone);
        sites.append(site);
    }

    void editorGone(QObject *editor)
    {
        const QList<const GridEditorSite *> sites = m_sites.take(editor);
        if (sites.isEmpty() || !Py_IsInitialized())
            return;
        Shiboken::GilState state;
        zvl_forgetDeleted(QList<const void *>(sites.cbegin(), sites.cend()));
    }

private:
    const GridThemeManager *m_themeManager = nullptr;
    QHash<const QObject *, QList<const GridEditorSite *>> m_sites;
};

// The pointer conversion of a QObject class, as the generator writes it, and
// the watch on the object's end.
template <class T>
struct ZvlParentWatch
{
    static PyTypeObject *&type()
    {
        static PyTypeObject *pythonType = nullptr;
        return pythonType;
    }

    static PyObject *toPython(const void *cppIn)
    {
        auto *object = reinterpret_cast<T *>(const_cast<void *>(cppIn));
        PyObject *wrapper = PySide::getWrapperForQObject(object, type());
        if (wrapper != nullptr && object != nullptr)
            QObject::connect(object, &QObject::destroyed, ZvlParentWatcher::instance(), &ZvlParentWatcher::forget,
                             Qt::UniqueConnection);
        return wrapper;
    }
};

template <class T>
void zvl_watchParents(const char *name)
{
    SbkConverter *converter = Shiboken::Conversions::getConverter(name);
    ZvlParentWatch<T>::type() = Shiboken::Conversions::getPythonTypeObject(converter);
    Shiboken::Conversions::setCppPointerToPythonFunction(converter, ZvlParentWatch<T>::toPython);
}

#endif // ZARVELGRID_GLUE_H
