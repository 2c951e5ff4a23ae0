// SPDX-License-Identifier: MIT
#ifndef PAINTINGHELPERS_H
#define PAINTINGHELPERS_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpen.h>

QT_BEGIN_NAMESPACE
class QImage;
class QObject;
class QPainter;
class QPixmap;
class QWidget;
QT_END_NAMESPACE

// Shared painting routines of the style and the components. None keeps state:
// each works on its arguments and the painter's current pen.
ZARVEL_BASE_EXPORT void zvl_draw_pixmap_texture(QPainter *p, const QRect &rect, const QPixmap &pixmap, int left,
                                                int top, int right, int bottom);
ZARVEL_BASE_EXPORT bool zvl_isColorLight(const QColor &color);
ZARVEL_BASE_EXPORT QPen zvl_createPen(const QColor &color, double width);
ZARVEL_BASE_EXPORT QRect zvl_adjustRect(const QPen &pen, const QRect &rect);
ZARVEL_BASE_EXPORT QRectF zvl_adjustRectF(const QPen &pen, const QRectF &rect);
ZARVEL_BASE_EXPORT void zvl_drawRect(QPainter *p, const QRect &rect);
ZARVEL_BASE_EXPORT void zvl_paint_keyboard_focus(QPainter *p, const QRect &rect, const QColor &color);
ZARVEL_BASE_EXPORT void zvl_set_shadecolor(QImage &image, const QColor &newColor, const QColor &oldColor);
ZARVEL_BASE_EXPORT QString zvl_className(const QWidget *widget);

// Sets a solid pen on the painter for one scope and puts the previous pen back.
class ZARVEL_BASE_EXPORT ZvlPen
{
public:
    ZvlPen(QPainter *painter, const QColor &color, int width);
    ~ZvlPen();

private:
    Q_DISABLE_COPY(ZvlPen)
    QPainter *m_painter;
    QPen m_savedPen;
};

// Sets a solid brush on the painter for one scope and puts the previous brush back.
class ZARVEL_BASE_EXPORT ZvlBrush
{
public:
    ZvlBrush(QPainter *painter, const QColor &color);
    ~ZvlBrush();

private:
    Q_DISABLE_COPY(ZvlBrush)
    QPainter *m_painter;
    QBrush m_savedBrush;
};

namespace ZvlPrivate
{
// The first descendant inheriting className; direct children answer before
// any grandchild.
ZARVEL_BASE_EXPORT QWidget *zvl_findChild(const QObject *parent, const char *className);
} // namespace ZvlPrivate

#endif // PAINTINGHELPERS_H
