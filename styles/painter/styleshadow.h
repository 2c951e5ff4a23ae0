// SPDX-License-Identifier: MIT
#ifndef STYLESHADOW_H
#define STYLESHADOW_H

#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

namespace kx
{

// The box radius of a blur radius: 0.42 of it, at least 1, so that three
// box passes come close to a Gaussian of that radius.
int shadowBoxRadius(int blurRadius);

// The largest shadow image, in pixels per side and in all: a shadow is
// three images of this size at once, and sizes come from documents.
constexpr int MaximumShadowSide = 16384;
constexpr qint64 MaximumShadowPixels = qint64(4096) * 4096;

// Blurs an ARGB32 premultiplied image in place with `passes` box passes of
// the radius, each a row pass and a column pass over the thread pool. The
// caller's thread waits for every pass; the workers touch only the image's
// pixels and a scratch buffer of their own, each row or column by one
// worker, so the result is the same on any number of threads.
void shadowBoxBlur(QImage &image, int radius, int passes);

} // namespace kx

// The drop shadow of an object painted into `object`: its silhouette in
// `color`, moved by (dx, dy) and blurred by `blur` (not positive: no blur),
// in an image grown by the margins the blur and the offsets need. A null
// object image, or a shadow larger than the limits above, gives a null
// image; no blur and no offset give a transparent one. The object image is
// only read, by the calling thread.
QImage kx_generateShadow(const QImage &object, int dx, int dy, int blur, const QColor &color, int passes = 3);

#endif
