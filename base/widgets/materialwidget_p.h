// SPDX-License-Identifier: MIT
#ifndef MATERIALWIDGET_P_H
#define MATERIALWIDGET_P_H

#include "materialwidget.h"

class MaterialWidgetPrivate
{
public:
    static MaterialWidgetPrivate *get(MaterialWidget *widget) { return widget->d_func(); }

    MaterialWidget::BlendType blendType = MaterialWidget::InAppBlend;
    QColor tintColor = Qt::transparent;
    double tintOpacity = 0.7;
    double noiseOpacity = 0.04;
    QBrush acrylicBrush;
    // The window content behind the visible part of the widget, in native
    // pixels; bufferRect is that part in widget coordinates.
    QImage backstageBuffer;
    QImage blurredImage;
    QRect bufferRect;
    // The part of the buffer the last blur worked on, in native pixels.
    QRect lastBlurArea;

    // Blurs the buffer's native area (and what it needs around it) into the
    // blurred image.
    void blurArea(const QRect &nativeArea);
};

namespace ZvlPrivate
{
// The window's backing-store image, or null when the window has no backing
// store or it paints into something other than an image.
ZARVEL_BASE_EXPORT QImage *zvl_backingStoreImage(const QWidget *widget);
// The noise texture of the acrylic material, loaded once per process.
ZARVEL_BASE_EXPORT const QImage &zvl_acrylicNoise();

// The blend with what lies behind the window is painted by the window's
// frameless title bar, a layer above the widgets: the title bar tells this
// layer how when its first instance is made; until then nothing is painted.
using BehindWindowPainter = void (*)(QPainter *painter, QWidget *widget);
void setBehindWindowPainter(BehindWindowPainter painter);
} // namespace ZvlPrivate

#endif // MATERIALWIDGET_P_H
