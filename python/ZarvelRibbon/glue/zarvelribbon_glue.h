// SPDX-License-Identifier: MIT
// Helpers the ribbon module's wrappers share; inline, since several wrappers
// are compiled as one unit. Those of every module (the addAction overloads
// with a callable) are the base module's.
#ifndef ZARVELRIBBON_GLUE_H
#define ZARVELRIBBON_GLUE_H

#include "glue/zarvelbase_glue.h"

#include <shiboken.h>

#include <QtCore/qlist.h>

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

#endif // ZARVELRIBBON_GLUE_H
