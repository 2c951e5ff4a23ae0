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

#endif // ZARVELRIBBON_GLUE_H
