// SPDX-License-Identifier: MIT
// Helpers the ribbon module's wrappers share; inline, since several wrappers
// are compiled as one unit.
#ifndef ZARVELRIBBON_GLUE_H
#define ZARVELRIBBON_GLUE_H

#include <shiboken.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtGui/qaction.h>
#include <QtGui/qicon.h>
#include <QtGui/qkeysequence.h>
#include <QtWidgets/qwidget.h>

// The library let go of an object (a detached page or group, a removed
// control, a gallery item taken out of its group): its wrapper stops being a
// child of the old owner and owns the object again, so that dropping the
// wrapper deletes the object.
inline void zvl_returnToPython(const void *object)
{
    if (object == nullptr)
        return;
    if (SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(object))
        Shiboken::Object::removeParent(wrapper, true);
}

// The library deleted objects that are no QObject (gallery items): nothing
// tells their wrappers, which would otherwise keep pointing at freed memory.
// Called after the deletion with the pointers taken before it. The wrapper of
// an item made in Python has been told by its own destructor and is no longer
// found.
inline void zvl_forgetDeleted(const QList<const void *> &objects)
{
    for (const void *object : objects) {
        SbkObject *wrapper = Shiboken::BindingManager::instance().retrieveWrapper(object);
        if (wrapper == nullptr)
            continue;
        auto *python = reinterpret_cast<PyObject *>(wrapper);
        Py_INCREF(python);
        Shiboken::Object::setParent(nullptr, python);
        Shiboken::Object::invalidate(python);
        Py_DECREF(python);
    }
}

// A new action of a widget, wrapped, with its triggered() signal connected
// to a Python callable; null with the Python error set when the connection
// fails.
inline PyObject *zvl_connectedAction(QAction *action, PyObject *callable)
{
    static SbkConverter *converter = Shiboken::Conversions::getConverter("QAction*");
    PyObject *wrapped = Shiboken::Conversions::pointerToPython(converter, action);
    if (wrapped == nullptr)
        return nullptr;
    Shiboken::AutoDecRef result(PyObject_CallMethod(wrapped, "connect", "OsO", wrapped, "2triggered()", callable));
    if (result.isNull()) {
        Py_DECREF(wrapped);
        return nullptr;
    }
    return wrapped;
}

// What PySide's QWidget.addAction overloads with a callable call; classes
// that bring those overloads back beside their own reach them through these.
inline PyObject *addActionWithPyObject(QWidget *self, const QString &text, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(text), callable);
}

inline PyObject *addActionWithPyObject(QWidget *self, const QIcon &icon, const QString &text, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(icon, text), callable);
}

inline PyObject *addActionWithPyObject(QWidget *self, const QString &text, const QKeySequence &shortcut,
                                       PyObject *callable)
{
    return zvl_connectedAction(self->addAction(text, shortcut), callable);
}

inline PyObject *addActionWithPyObject(QWidget *self, const QIcon &icon, const QString &text,
                                       const QKeySequence &shortcut, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(icon, text, shortcut), callable);
}

#endif // ZARVELRIBBON_GLUE_H
