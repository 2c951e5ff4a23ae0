// SPDX-License-Identifier: MIT
#ifndef X11FUNCTIONS_H
#define X11FUNCTIONS_H

#include <ZarvelBase/zarvelbase_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qnamespace.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// Window-system services the frameless title bar needs beyond Qt. Without an
// X11 display every function answers safely: false, an empty rectangle, or
// the pointer buttons as Qt knows them.
ZARVEL_BASE_EXPORT bool zvl_window_start_native_drag_linux(QWidget *window, const QPoint &pos,
                                                           Qt::WindowFrameSection section);
ZARVEL_BASE_EXPORT bool zvl_blurBehindSupported_linux();
ZARVEL_BASE_EXPORT bool zvl_blurBehindSupported();
ZARVEL_BASE_EXPORT void zvl_setWindowBackdropEffect(QWidget *widget, Zarvel::BackdropWindowEffect effect);
ZARVEL_BASE_EXPORT Qt::MouseButtons zvl_get_mouseButtons_linux();
ZARVEL_BASE_EXPORT QRect zvl_get_window_geometry_linux(QWidget *widget);
ZARVEL_BASE_EXPORT void zvl_setWidgetPostion(QWidget *widget, const QPoint &pos);
ZARVEL_BASE_EXPORT QPixmap zvl_getTitleBarIcon(QWidget *widget);

#endif // X11FUNCTIONS_H
