// SPDX-License-Identifier: MIT
// Hand-written code that the generator copies into the wrappers by snippet;
// the helpers they call are in zarvelribbon_glue.h.

// @snippet ribbonbar-detachpage-index
RibbonPage *detached = %CPPSELF.page(%1);
%BEGIN_ALLOW_THREADS
%CPPSELF.%FUNCTION_NAME(%1);
%END_ALLOW_THREADS
if (detached != nullptr && %CPPSELF.pageIndex(detached) < 0)
    zvl_returnToPython(detached);
// @snippet ribbonbar-detachpage-index

// @snippet ribbonpage-detachgroup-index
RibbonGroup *detached = %CPPSELF.group(%1);
%BEGIN_ALLOW_THREADS
%CPPSELF.%FUNCTION_NAME(%1);
%END_ALLOW_THREADS
if (detached != nullptr && %CPPSELF.groupIndex(detached) < 0)
    zvl_returnToPython(detached);
// @snippet ribbonpage-detachgroup-index

// @snippet gallerygroup-takeitem
RibbonGalleryItem *taken = nullptr;
%BEGIN_ALLOW_THREADS
taken = %CPPSELF.%FUNCTION_NAME(%1);
%END_ALLOW_THREADS
%PYARG_0 = %CONVERTTOPYTHON[RibbonGalleryItem *](taken);
if (taken != nullptr)
    zvl_returnToPython(taken);
// @snippet gallerygroup-takeitem

// @snippet gallerygroup-remove
QList<const void *> removed;
if (RibbonGalleryItem *item = %CPPSELF.item(%1))
    removed.append(item);
%BEGIN_ALLOW_THREADS
%CPPSELF.%FUNCTION_NAME(%1);
%END_ALLOW_THREADS
zvl_forgetDeleted(removed);
// @snippet gallerygroup-remove

// @snippet gallerygroup-clear
QList<const void *> removed;
for (int i = 0, count = %CPPSELF.itemCount(); i < count; ++i)
    removed.append(%CPPSELF.item(i));
%BEGIN_ALLOW_THREADS
%CPPSELF.%FUNCTION_NAME();
%END_ALLOW_THREADS
zvl_forgetDeleted(removed);
// @snippet gallerygroup-clear

// @snippet gallery-item-of-group
if (RibbonGalleryGroup *itemGroup = %CPPSELF.galleryGroup()) {
    if (%PYARG_0 != nullptr && %PYARG_0 != Py_None) {
        Shiboken::AutoDecRef pyGroup(%CONVERTTOPYTHON[RibbonGalleryGroup *](itemGroup));
        Shiboken::Object::setParent(pyGroup, %PYARG_0);
    }
}
// @snippet gallery-item-of-group
