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

// @snippet constructor-keywords
// The generator reads keywords only for constructors with a default
// argument (and refuses them for the other overloads of an overloaded one);
// a single constructor without one would drop its properties given as
// keywords without a word. They go where the others' go: set after
// construction, an unknown name raising TypeError.
if (kwds != nullptr && PyDict_Size(kwds) > 0 && errInfo.isNull()) {
    Py_INCREF(kwds);
    errInfo.reset(kwds);
}
// @snippet constructor-keywords

// @snippet signal-bool-reference
Shiboken::Conversions::registerConverterName(Shiboken::Conversions::PrimitiveTypeConverter<bool>(), "bool&");
// @snippet signal-bool-reference
