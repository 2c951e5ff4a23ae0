// SPDX-License-Identifier: MIT
#ifndef CLICKLIGHT_H
#define CLICKLIGHT_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qrect.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

// The light that follows the pointer over a widget, in the painter pen's
// colour: a soft glow inside the rectangle and a lit ring along its border.
// Both are brighter while the left button is held inside the widget; the glow
// also carries the widening ring of a running click animation (zvl_clickLight).
ZARVEL_BASE_EXPORT void zvl_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect);
ZARVEL_BASE_EXPORT void zvl_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect);

#endif // CLICKLIGHT_H
