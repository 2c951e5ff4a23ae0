// SPDX-License-Identifier: MIT
#ifndef ZARVELIMAGEBLUR_P_H
#define ZARVELIMAGEBLUR_P_H

#include <zarvelbase_global.h>

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QImage;
class QPainter;
QT_END_NAMESPACE

// Qt's own image blur for the other libraries of the suite, which have no
// door into Qt's internals of their own. Blurs the image with the radius and
// draws the result with the painter; alphaOnly blurs the alpha channel alone.
ZARVEL_BASE_EXPORT void zvl_blur_image(QPainter *painter, QImage &image, qreal radius, bool quality, bool alphaOnly);

#endif // ZARVELIMAGEBLUR_P_H
