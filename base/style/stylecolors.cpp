/*
 * Converts colours between RGB and HSL and builds lighter, darker and recoloured variants on top
 * of that. Hue, saturation and lightness are fractions from 0 to 1, and hue is a position on a
 * circle. A colour function splits its input with rgbToHsl, changes the parts and joins them again
 * through hslToRgbImpl, whose results are opaque. The two public ways back differ in argument
 * order: one takes saturation before lightness, the other lightness first. No state is kept
 * between calls.
 */
#include "stylecolors_p.h"

#include <QtCore/qmath.h>

#include <algorithm>
#include <cmath>

namespace
{
// Hue distance under which a pixel counts as being of the source colour.
constexpr double colorTolerance = 0.2;

// Gives one channel for a hue: it climbs from p to q over the first sixth of the circle, stays at
// q up to a half, falls back to p by two thirds and rests there. Callers shift the hue by a third
// at most, so one turn of correction is enough.
double hueToRgb(double p, double q, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return p + (q - p) * 6 * h;
    if (2 * h < 1)
        return q;
    if (3 * h < 2)
        return p + (q - p) * (2.0 / 3.0 - h) * 6;
    return p;
}

QRgb hslToRgbImpl(double h, double s, double l, bool inclusiveHalf)
{
    if (s == 0) {
        const int v = int(l * 255);
        return qRgb(v, v, v);
    }
    // At exactly 0.5 both formulas come to 0.5 + s / 2, so the choice can matter there through
    // rounding alone.
    const bool lowHalf = inclusiveHalf ? l <= 0.5 : l < 0.5;
    const double q = lowHalf ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    // Red, green and blue read the same curve a third of a turn apart. With h 0, s 1 and l 0.5, q
    // is 1 and p is 0, which gives 255, 0, 0.
    return qRgb(int(hueToRgb(p, q, h + 1.0 / 3.0) * 255), int(hueToRgb(p, q, h) * 255),
                int(hueToRgb(p, q, h - 1.0 / 3.0) * 255));
}

double makeHueOne(double h)
{
    // trunc keeps the sign, so -0.25 stays -0.25 and needs the added turn to become 0.75.
    double fraction = h - std::trunc(h);
    if (fraction < 0)
        fraction += 1;
    return fraction;
}
} // namespace

void ZvlStyleColors::rgbToHsl(QRgb rgb, double &h, double &s, double &l)
{
    const double r = qRed(rgb) / 255.0;
    const double g = qGreen(rgb) / 255.0;
    const double b = qBlue(rgb) / 255.0;
    const double mx = std::max({ r, g, b });
    const double mn = std::min({ r, g, b });
    l = (mx + mn) / 2;
    // A grey has no hue, and the divisions by d below would be by zero.
    if (mx == mn) {
        h = s = 0;
        return;
    }
    const double d = mx - mn;
    s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // The largest channel picks the third of the circle, and the other two place the hue around
    // it. Reds with more blue than green come out negative and are moved up by a turn at the end.
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h /= 6;
    if (h < 0)
        h += 1;
}

QRgb ZvlStyleColors::hslToRgb(double h, double s, double l)
{
    return hslToRgbImpl(h, s, l, false);
}

QRgb ZvlStyleColors::hlsToRgbOne(double h, double l, double s)
{
    return hslToRgbImpl(h, s, l, true);
}

QRgb ZvlStyleColors::lightColor(QRgb rgb, int tint)
{
    double h, s, l;
    rgbToHsl(rgb, h, s, l);
    // Moves the lightness by tint percent of the way to white: 0.4 with a tint of 50 becomes 0.7.
    return hslToRgb(h, s, tint * (1 - l) / 100 + l);
}

QRgb ZvlStyleColors::darkColor(QRgb rgb, int tint)
{
    double h, s, l;
    rgbToHsl(rgb, h, s, l);
    // A negative tint darkens: -25 turns a lightness of 0.4 into 0.3. The result is not clamped.
    return hslToRgb(h, s, (tint / 100.0 + 1) * l);
}

QRgb ZvlStyleColors::colorMakeDarker(QRgb rgb, double factor)
{
    double h, s, l;
    rgbToHsl(rgb, h, s, l);
    // A factor of 1 or more stops at zero and gives black.
    const double k = std::max(0.0, 1 - factor);
    return hlsToRgbOne(h, std::min(1.0, k * l), std::min(1.0, k * s));
}

QRgb ZvlStyleColors::colorMakeLighter(QRgb rgb, double factor)
{
    double h, s, l;
    rgbToHsl(rgb, h, s, l);
    // Scaling cannot lighten black, so a near-black colour becomes a grey taken from the factor:
    // 0.2 gives level 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        const int v = int(std::floor(factor * 255 + 0.5));
        return qRgb(v, v, v);
    }
    const double k = 1 + factor;
    return hlsToRgbOne(h, std::min(1.0, k * l), std::min(1.0, k * s));
}

QImage ZvlStyleColors::addaptColors(const QImage &imageSrc, QRgb clrBase, QRgb clrTone, bool clampHue)
{
    if (imageSrc.depth() < 24)
        return imageSrc.copy();
    double h1, s1, l1, h2, s2, l2;
    rgbToHsl(clrBase, h1, s1, l1);
    rgbToHsl(clrTone, h2, s2, l2);

    QImage image = imageSrc.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Skipped because the next step divides by alpha.
            if (alpha == 0)
                continue;
            // Undoes the premultiplication, as hue and lightness must come from the real colour:
            // red 64 at alpha 128 becomes 127.
            const QRgb straight = qRgb(qRed(pixel) * 255 / alpha, qGreen(pixel) * 255 / alpha,
                                       qBlue(pixel) * 255 / alpha);
            double h, s, l;
            rgbToHsl(straight, h, s, l);
            // With a base hue of 0.6, pixels with hues between 0.4 and 0.8 are recoloured and the
            // rest stay as they are.
            if (std::abs(h1 - h) >= colorTolerance)
                continue;
            const double sat = std::clamp(s + s2 - s1, 0.0, 1.0);
            const double light = (clampHue && h2 > 0.5) ? l : std::clamp(l + l2 - l1, 0.0, 1.0);
            // The pixel keeps its offset from the base colour and applies it to the tone. That can
            // leave the circle: 0.15 + 0.05 - 0.3 is -0.1, which wraps to 0.9.
            line[x] = hlsToRgbOne(makeHueOne(h + h2 - h1), light, sat) | 0xFF000000u;
        }
    }
    return image;
}

QImage ZvlStyleColors::invertColors(const QImage &pxSrc)
{
    const QImage source = pxSrc.convertToFormat(QImage::Format_ARGB32);
    QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the loop writes no pixel whose source colour is
    // black.
    image.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if ((in[x] & 0x00FFFFFFu) != 0)
                out[x] = (~in[x] & 0x00FFFFFFu) | 0xFF000000u;
        }
    }
    return image;
}
