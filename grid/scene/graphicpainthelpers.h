// SPDX-License-Identifier: MIT
#ifndef GRAPHICPAINTHELPERS_H
#define GRAPHICPAINTHELPERS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qline.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QPalette;
class QTextDocument;
class QWidget;
QT_END_NAMESPACE

// Painting helpers that the scene's primitives share.

// Cuts line to rect when exactly one end lies inside (ends truncated to
// integers). Both inside: true, unchanged. Both outside: false and a null
// line, even when the segment crosses the rectangle.
ZARVEL_GRID_EXPORT bool zvl_intersect_line(QLineF &line, const QRect &rect);
ZARVEL_GRID_EXPORT void zvl_draw_focus_frame(QPainter &painter, const QColor &color, const QRect &rect,
                                             QWidget *widget);
// Integer means of red, green, blue and alpha.
ZARVEL_GRID_EXPORT QColor zvl_qcolor_mix_rgb(const QColor &a, const QColor &b);
// Means of cyan, magenta, yellow, black and alpha.
ZARVEL_GRID_EXPORT QColor zvl_qcolor_mix_cmy(const QColor &a, const QColor &b);
ZARVEL_GRID_EXPORT void zvl_draw_text(QPainter &painter, const QString &text, const QRect &rect, int flags,
                                      bool unused);
ZARVEL_GRID_EXPORT void zvl_draw_line(QPainter &painter, const QLineF &line);
// Draws document into rect, limited to what the painter's clip shows.
ZARVEL_GRID_EXPORT void zvl_QTextDocument_draw(QPainter &painter, QTextDocument *document, const QPalette &palette,
                                               const QRect &rect);

#endif // GRAPHICPAINTHELPERS_H
