// SPDX-License-Identifier: MIT
#ifndef IMAGECOPY_P_H
#define IMAGECOPY_P_H

#include <zarvelbase_global.h>

#include <QtCore/qpoint.h>

QT_BEGIN_NAMESPACE
class QImage;
QT_END_NAMESPACE

// Copies src into dst at pos, row by row, writing only from the first row
// that differs; answers whether anything was written. Both images must be
// 32-bit ARGB of the same format.
ZARVEL_BASE_AUTOTEST_EXPORT bool zvl_image_copy(QImage &dst, const QPoint &pos, const QImage &src);

#endif // IMAGECOPY_P_H
