// SPDX-License-Identifier: MIT
#include "xlibbinding_p.h"

#include <dlfcn.h>

// Xlib's headers define macros (None, Bool, Status...) that collide with Qt
// names, so they come last and stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
struct XlibFunctions
{
    decltype(&::XInternAtom) internAtom = nullptr;
    decltype(&::XGetSelectionOwner) getSelectionOwner = nullptr;
    decltype(&::XChangeProperty) changeProperty = nullptr;
    decltype(&::XDeleteProperty) deleteProperty = nullptr;
    decltype(&::XSync) sync = nullptr;
    decltype(&::XQueryPointer) queryPointer = nullptr;
    decltype(&::XTranslateCoordinates) translateCoordinates = nullptr;
    decltype(&::XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&::XQueryTree) queryTree = nullptr;
    decltype(&::XFree) free = nullptr;
    bool resolved = false;
};

template <typename Function>
bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Binds the functions once libX11 is in the process. A failed attempt is not
// remembered: the platform plugin may load the library later.
const XlibFunctions *xlib()
{
    static XlibFunctions functions;
    if (functions.resolved)
        return &functions;

    void *handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle)
        handle = dlopen("libX11.so", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle)
        return nullptr;

    XlibFunctions bound;
    const bool complete = resolve(handle, "XInternAtom", bound.internAtom)
        && resolve(handle, "XGetSelectionOwner", bound.getSelectionOwner)
        && resolve(handle, "XChangeProperty", bound.changeProperty)
        && resolve(handle, "XDeleteProperty", bound.deleteProperty) && resolve(handle, "XSync", bound.sync)
        && resolve(handle, "XQueryPointer", bound.queryPointer)
        && resolve(handle, "XTranslateCoordinates", bound.translateCoordinates)
        && resolve(handle, "XGetWindowAttributes", bound.getWindowAttributes)
        && resolve(handle, "XQueryTree", bound.queryTree) && resolve(handle, "XFree", bound.free);
    if (!complete) {
        // The NOLOAD open took a reference; give it back.
        dlclose(handle);
        return nullptr;
    }
    bound.resolved = true;
    functions = bound;
    return &functions;
}

const char blurBehindRegion[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";
} // namespace

namespace ZvlXlib
{
bool isAvailable()
{
    return xlib() != nullptr;
}

bool selectionHasOwner(void *display, const char *selectionName)
{
    const XlibFunctions *x = xlib();
    if (!x || !display || !selectionName)
        return false;
    Display *dpy = static_cast<Display *>(display);
    const Atom selection = x->internAtom(dpy, selectionName, True);
    if (selection == None)
        return false;
    return x->getSelectionOwner(dpy, selection) != None;
}

bool setBlurBehindRegion(void *display, quintptr window)
{
    const XlibFunctions *x = xlib();
    if (!x || !display || !window)
        return false;
    Display *dpy = static_cast<Display *>(display);
    const Atom atom = x->internAtom(dpy, blurBehindRegion, False);
    if (atom == None)
        return false;
    // No elements: the whole window is blurred.
    x->changeProperty(dpy, Window(window), atom, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
    x->sync(dpy, False);
    return true;
}

bool deleteBlurBehindRegion(void *display, quintptr window)
{
    const XlibFunctions *x = xlib();
    if (!x || !display || !window)
        return false;
    Display *dpy = static_cast<Display *>(display);
    const Atom atom = x->internAtom(dpy, blurBehindRegion, True);
    if (atom != None)
        x->deleteProperty(dpy, Window(window), atom);
    x->sync(dpy, False);
    return true;
}

bool pointerButtons(void *display, quintptr rootWindow, Qt::MouseButtons *buttons)
{
    const XlibFunctions *x = xlib();
    if (!x || !display || !rootWindow || !buttons)
        return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!x->queryPointer(static_cast<Display *>(display), Window(rootWindow), &root, &child, &rootX, &rootY, &winX,
                         &winY, &mask))
        return false;
    Qt::MouseButtons result = Qt::NoButton;
    if (mask & Button1Mask)
        result |= Qt::LeftButton;
    if (mask & Button2Mask)
        result |= Qt::MiddleButton;
    if (mask & Button3Mask)
        result |= Qt::RightButton;
    if (mask & Button4Mask)
        result |= Qt::BackButton;
    if (mask & Button5Mask)
        result |= Qt::ForwardButton;
    *buttons = result;
    return true;
}

bool frameGeometry(void *display, quintptr rootWindow, quintptr window, QRect *rect)
{
    const XlibFunctions *x = xlib();
    if (!x || !display || !rootWindow || !window || !rect)
        return false;
    Display *dpy = static_cast<Display *>(display);
    int rootX = 0, rootY = 0;
    Window child = 0;
    if (!x->translateCoordinates(dpy, Window(window), Window(rootWindow), 0, 0, &rootX, &rootY, &child))
        return false;
    XWindowAttributes attributes;
    if (!x->getWindowAttributes(dpy, Window(window), &attributes))
        return false;
    // A window that a window manager reparented sits inside its frame at the
    // frame's border widths, so its root position less its place in the
    // parent is the frame's origin. A window still parented to the root has
    // no frame: its place in the parent is its root position already.
    Window treeRoot = 0, parent = 0;
    Window *children = nullptr;
    unsigned int childCount = 0;
    const bool haveParent = x->queryTree(dpy, Window(window), &treeRoot, &parent, &children, &childCount);
    if (children)
        x->free(children);
    if (haveParent && parent == Window(rootWindow))
        *rect = QRect(rootX, rootY, attributes.width, attributes.height);
    else
        *rect = QRect(rootX - attributes.x, rootY - attributes.y, attributes.width, attributes.height);
    return true;
}
} // namespace ZvlXlib
