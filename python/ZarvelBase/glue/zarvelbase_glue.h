// SPDX-License-Identifier: MIT
// Helpers that the wrappers of the package's modules share; inline, since
// several wrappers are compiled as one unit. The modules that load the base
// module's type description include it from beside that description.
#ifndef ZARVELBASE_GLUE_H
#define ZARVELBASE_GLUE_H

#include <shiboken.h>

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

#endif // ZARVELBASE_GLUE_H
