// SPDX-License-Identifier: MIT
#ifndef STYLEHELPER_H
#define STYLEHELPER_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qbrush.h>
#include <QtGui/qimage.h>

// Declares a set of static helpers for painting code, used without creating an object. Colours go
// in and come out by value, so calls can be chained, while the drawing members take the caller's
// painter and rectangle. The recolouring members return new images and leave the source as it was.
QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

// Colour arithmetic in hue-saturation-lightness, gradient fills, bevelled
// borders and image recolouring. Colours passed as unsigned are QRgb values;
// every unsigned colour returned is opaque. Hue, saturation and lightness
// are in 0..1.
class ZARVEL_BASE_EXPORT StyleHelper
{
public:
    virtual ~StyleHelper();

    static void RGBtoHSL(const unsigned &rgb, double &h, double &s, double &l);
    static unsigned HSLtoRGB(double h, double s, double l);
    // Takes lightness before saturation, the reverse of HSLtoRGB; swapped arguments still compile.
    static unsigned HLStoRGB_ONE(double h, double l, double s);
    static double HueToRGB(double p, double q, double h);
    // Not the same scale as the double overload: h runs over 0..255 and p and q over 0..255 * 255.
    // Integer arguments select this one.
    static int HueToRGB(int p, int q, int h);
    static double MakeHue_ONE(double h);
    static double MakeHue_TWO(double degrees);

    // tint is a percentage, whereas the factor of colorMakeDarker and colorMakeLighter is a
    // fraction such as 0.25.
    static unsigned lightColor(const unsigned &rgb, int tint);
    static unsigned darkColor(const unsigned &rgb, int tint);
    static unsigned colorMakePale(const unsigned &rgb, double lightness);
    static unsigned colorMakeDarker(const unsigned &rgb, double factor);
    static unsigned colorMakeLighter(const unsigned &rgb, double factor);
    // Scales the colour channels by percent; the alpha of rgb is dropped.
    static unsigned pixelAlpha(const unsigned &rgb, int percent);
    static unsigned blendColors(const unsigned &a, const unsigned &b, double weight);

    static QLinearGradient generateGradient(const QRect &rect, const QColor &from, const QColor &to, bool vertical);
    static void drawGradientFill(QPainter &p, const QRect &rect, const QColor &from, const QColor &to, bool vertical);
    // percent is the first gradient's share of the rectangle and is limited to 0..100.
    static void drawGradientFill4(QPainter &p, const QRect &rect, const QColor &from1, const QColor &to1,
                                  const QColor &from2, const QColor &to2, bool vertical, int percent);

    // Despite the non-const reference, colour is only read; its lighter and darker shades form the
    // border.
    static void draw3DRect(QPainter &p, QColor &colour, int x, int y, int w, int h, bool up);
    static void draw3DRect(QPainter &p, const QColor &topLeft, const QColor &bottomRight, int x, int y, int w, int h,
                           bool up);
    static void draw3dRectEx(QPainter &p, int x, int y, int w, int h, const QColor &topLeft, const QColor &bottomRight);
    static void draw3dRectEx(QPainter &p, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);
    static void drawRectangle(QPainter &p, const QRect &rect, const QColor &frame, const QColor &fill);
    static void drawTriangle(QPainter &p, const QPoint &p1, const QPoint &p2, const QPoint &p3, const QColor &color);

    static QImage updateImage(const QImage &image, unsigned keep, unsigned colour);
    // Images of less than 24 bits per pixel come back as plain copies.
    static QImage addaptColors(const QImage &imageSrc, unsigned clrBase, unsigned clrTone, bool clampHue);
    static QImage invertColors(const QImage &pxSrc);

    // Greatest hue distance at which addaptColors takes a pixel for the base colour.
    static double m_colorTolerance;
};

#endif // STYLEHELPER_H
