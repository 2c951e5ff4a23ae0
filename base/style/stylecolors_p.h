#ifndef STYLECOLORS_P_H
#define STYLECOLORS_P_H

#include <QtGui/qimage.h>
#include <QtGui/qrgb.h>

// Colour arithmetic that the common style needs for its statics and class
// palettes. The painting helpers of the library carry the same routines; this
// copy keeps the style independent of their build order.
namespace ZvlStyleColors
{
void rgbToHsl(QRgb rgb, double &h, double &s, double &l);
QRgb hslToRgb(double h, double s, double l);
QRgb hlsToRgbOne(double h, double l, double s);
QRgb lightColor(QRgb rgb, int tint);
QRgb darkColor(QRgb rgb, int tint);
QRgb colorMakeDarker(QRgb rgb, double factor);
QRgb colorMakeLighter(QRgb rgb, double factor);
QImage addaptColors(const QImage &imageSrc, QRgb clrBase, QRgb clrTone, bool clampHue);
QImage invertColors(const QImage &pxSrc);
} // namespace ZvlStyleColors

#endif // STYLECOLORS_P_H
