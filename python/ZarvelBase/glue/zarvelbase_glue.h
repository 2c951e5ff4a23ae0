// SPDX-License-Identifier: MIT
// Helpers that the wrappers of the package's modules share; inline, since
// several wrappers are compiled as one unit. The modules that load the base
// module's type description include it from beside that description.
#ifndef ZARVELBASE_GLUE_H
#define ZARVELBASE_GLUE_H

#include <shiboken.h>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtGui/qaction.h>
#include <QtGui/qicon.h>
#include <QtGui/qkeysequence.h>

// A widget's new action, wrapped, with its triggered() signal connected to a
// Python callable. A callable that cannot be connected leaves no dead action
// on the widget: the action goes, its wrapper with it, and null passes the
// Python error on.
inline PyObject *zvl_connectedAction(QAction *action, PyObject *callable)
{
    static SbkConverter *converter = Shiboken::Conversions::getConverter("QAction*");
    PyObject *wrapped = Shiboken::Conversions::pointerToPython(converter, action);
    if (wrapped != nullptr) {
        Shiboken::AutoDecRef connected(
            PyObject_CallMethod(wrapped, "connect", "OsO", wrapped, "2triggered()", callable));
        if (!connected.isNull())
            return wrapped;
        Shiboken::Object::invalidate(wrapped);
        Py_DECREF(wrapped);
    }
    delete action;
    return nullptr;
}

// What PySide's QWidget.addAction overloads with a callable call. A class
// that brings them back beside its own through a using declaration makes the
// action with its own overload where it has one; a class whose overloads hide
// QWidget's altogether passes itself as a QWidget.
template <class Widget>
PyObject *addActionWithPyObject(Widget *self, const QString &text, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(text), callable);
}

template <class Widget>
PyObject *addActionWithPyObject(Widget *self, const QIcon &icon, const QString &text, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(icon, text), callable);
}

template <class Widget>
PyObject *addActionWithPyObject(Widget *self, const QString &text, const QKeySequence &shortcut, PyObject *callable)
{
    return zvl_connectedAction(self->addAction(text, shortcut), callable);
}

template <class Widget>
PyObject *addActionWithPyObject(Widget *self, const QIcon &icon, const QString &text, const QKeySequence &shortcut,
                                PyObject *callable)
{
    return zvl_connectedAction(self->addAction(icon, text, shortcut), callable);
}

// The library deleted objects that are no QObject (gallery items, chart data points): nothing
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

#endif // ZARVELBASE_GLUE_H
