// SPDX-License-Identifier: MIT
#ifndef XLIBBINDING_P_H
#define XLIBBINDING_P_H

#include <QtCore/qglobal.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>

// Calls into the libX11 that the process has already loaded, resolved at the
// first call and never loaded by this library itself. Display and window are
// passed as Xlib's Display* and Window. Each answers false when libX11 is not
// in the process or the display is null.
namespace ZvlXlib
{
// The X11 display Qt runs on; null on other platform plugins and on those
// that offer the X11 interface without an open display (offscreen).
void *qtDisplay();

bool isAvailable();
bool selectionHasOwner(void *display, const char *selectionName);
bool setBlurBehindRegion(void *display, quintptr window);
bool deleteBlurBehindRegion(void *display, quintptr window);
bool pointerButtons(void *display, quintptr rootWindow, Qt::MouseButtons *buttons);
bool frameGeometry(void *display, quintptr rootWindow, quintptr window, QRect *rect);
} // namespace ZvlXlib

#endif // XLIBBINDING_P_H
