// SPDX-License-Identifier: MIT
// Painting routines the suite's own widgets and libraries share, beside the
// public ones: not part of the installed interface.
#ifndef PAINTINGHELPERS_P_H
#define PAINTINGHELPERS_P_H

#include "paintinghelpers.h"

// The glass image in the colour, drawn as zvl_draw_pixmap_texture does: the
// colour fills what the image holds inside the run of its corner colour, the
// image's own shading over it. Draws nothing and is false for a null image.
ZARVEL_BASE_EXPORT bool zvl_draw_tinted_texture(QPainter *p, const QRect &rect, const QPixmap &glass,
                                                const QColor &color, int left, int top, int right, int bottom);
// The widget's style draws its focus frame around rect while the widget has
// the keyboard focus; nothing otherwise.
ZARVEL_BASE_EXPORT void zvl_drawFocusFrame(QPainter *p, const QWidget *widget, const QRect &rect);

#endif // PAINTINGHELPERS_P_H
