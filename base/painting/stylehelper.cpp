// SPDX-License-Identifier: MIT
#include "stylehelper.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpolygon.h>

#include <algorithm>
#include <cmath>

// Colour functions here split an RGB value with RGBtoHSL, change one or more components, and
// rebuild it through hslToRgb, which saturates the channels. Drawing functions work directly on
// the caller's painter, and those that change its pen, brush or clip put it back before returning.
// Image functions leave their argument untouched and return a new image. The one shared value is
// the hue tolerance below: it is process-wide, and addaptColors reads it for each visible pixel,
// so a change affects later recolouring everywhere.
double StyleHelper::m_colorTolerance = 0.2;

StyleHelper::~StyleHelper() = default;

// Channels beyond 0..255 (a lightness pushed past 1, say) saturate instead of
// wrapping into another colour.
static inline int channel(double value)
{
    // The conversion truncates, so 0.5 becomes 127; the clamp then turns 1.2, which gives 306,
    // into 255.
    return std::clamp(int(value * 255.0), 0, 255);
}

static inline double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Ignores alpha. Hue is a fraction of the full circle, so pure blue gives 4 / 6, about 0.667, with
// saturation 1 and lightness 0.5.
void StyleHelper::RGBtoHSL(const unsigned &rgb, double &h, double &s, double &l)
{
    const double r = qRed(rgb) / 255.0;
    const double g = qGreen(rgb) / 255.0;
    const double b = qBlue(rgb) / 255.0;
    const double maxc = std::max({ r, g, b });
    const double minc = std::min({ r, g, b });
    l = (maxc + minc) / 2.0;
    // Greys have no hue; leaving here also avoids dividing by zero, since d is 0 and for white 2 -
    // maxc - minc is 0 too.
    if (maxc == minc) {
        h = s = 0.0;
        return;
    }
    const double d = maxc - minc;
    s = l < 0.5 ? d / (maxc + minc) : d / (2.0 - maxc - minc);
    if (maxc == r)
        h = (g - b) / d;
    else if (maxc == g)
        h = (b - r) / d + 2.0;
    else
        h = (r - g) / d + 4.0;
    h /= 6.0;
    // Happens when red is largest and blue exceeds green: magenta gives -1 / 6, which becomes
    // about 0.833.
    if (h < 0.0)
        h += 1.0;
}

// Gives one channel for a hue: it climbs from p to q over the first sixth, holds q up to one half,
// falls back by two thirds and then stays at p. A single turn is corrected, which covers the h +
// 1/3 and h - 1/3 that hslToRgb passes for h in 0..1.
double StyleHelper::HueToRGB(double p, double q, double h)
{
    if (h < 0.0)
        h += 1.0;
    else if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return p + (q - p) * 6.0 * h;
    if (2.0 * h < 1.0)
        return q;
    if (3.0 * h < 2.0)
        return p + (q - p) * (2.0 / 3.0 - h) * 6.0;
    return p;
}

int StyleHelper::HueToRGB(int p, int q, int h)
{
    if (h < 0)
        h += 255;
    else if (h > 255)
        h -= 255;
    // Here p and q carry an extra factor of 255 and the hue circle is 255 long. With p = 0, q =
    // 65025 and h = 20, k is 255 and the result is 6 * 255 * 20 / 255 = 120.
    const int k = (q - p) / 255;
    if (6 * h <= 254)
        return (p + 6 * k * h) / 255;
    if (2 * h <= 254)
        return q / 255;
    if (3 * h <= 509)
        return (p + 6 * k * (170 - h)) / 255;
    return p / 255;
}

static unsigned hslToRgb(double h, double s, double l, bool lowerHalfInclusive)
{
    if (s == 0.0) {
        const int v = channel(l);
        return qRgb(v, v, v);
    }
    // At l = 0.5 both formulas come to 0.5 + s / 2, so the flag can affect no more than
    // floating-point rounding.
    const bool lower = lowerHalfInclusive ? l <= 0.5 : l < 0.5;
    const double q = lower ? l * (1.0 + s) : l + s - l * s;
    // p and q lie evenly around l as the lowest and highest channel. Pure red, with s = 1 and l =
    // 0.5, gives q = 1 and p = 0.
    const double p = 2.0 * l - q;
    return qRgb(channel(StyleHelper::HueToRGB(p, q, h + 1.0 / 3.0)), channel(StyleHelper::HueToRGB(p, q, h)),
                channel(StyleHelper::HueToRGB(p, q, h - 1.0 / 3.0)));
}

unsigned StyleHelper::HSLtoRGB(double h, double s, double l)
{
    return hslToRgb(h, s, l, false);
}

unsigned StyleHelper::HLStoRGB_ONE(double h, double l, double s)
{
    return hslToRgb(h, s, l, true);
}

double StyleHelper::MakeHue_ONE(double h)
{
    // fmod keeps the sign of its argument, so -0.25 stays -0.25 and needs the full turn added to
    // become 0.75.
    double fraction = std::fmod(h, 1.0);
    if (fraction < 0.0)
        fraction += 1.0;
    return fraction;
}

double StyleHelper::MakeHue_TWO(double degrees)
{
    return 360.0 * MakeHue_ONE(degrees / 360.0);
}

unsigned StyleHelper::lightColor(const unsigned &rgb, int tint)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Covers tint percent of the distance to white: lightness 0.4 with tint 50 becomes 0.7.
    return HSLtoRGB(h, s, tint * (1.0 - l) / 100.0 + l);
}

unsigned StyleHelper::darkColor(const unsigned &rgb, int tint)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // The sign of tint sets the direction: -40 scales lightness 0.5 to 0.3, while a positive tint
    // raises it, and anything past white saturates in channel().
    return HSLtoRGB(h, s, (tint / 100.0 + 1.0) * l);
}

unsigned StyleHelper::colorMakePale(const unsigned &rgb, double lightness)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Lightness is replaced, not scaled; hue and saturation carry over. Note the argument order,
    // lightness before saturation.
    return HLStoRGB_ONE(h, lightness, s);
}

unsigned StyleHelper::colorMakeDarker(const unsigned &rgb, double factor)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Factor 0.25 keeps three quarters of both lightness and saturation; a factor of 1 or more
    // gives black rather than a negative scale.
    const double k = std::max(0.0, 1.0 - factor);
    return HLStoRGB_ONE(h, std::min(1.0, k * l), std::min(1.0, k * s));
}

unsigned StyleHelper::colorMakeLighter(const unsigned &rgb, double factor)
{
    double h, s, l;
    RGBtoHSL(rgb, h, s, l);
    // Scaling cannot lift black, so black and greys up to 2 of 255 become a grey set by the factor
    // alone: 0.2 gives 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        const int v = std::clamp(int(std::floor(factor * 255.0 + 0.5)), 0, 255);
        return qRgb(v, v, v);
    }
    const double k = 1.0 + factor;
    return HLStoRGB_ONE(h, std::min(1.0, k * l), std::min(1.0, k * s));
}

unsigned StyleHelper::pixelAlpha(const unsigned &rgb, int percent)
{
    auto scaled = [percent](int value) {
        const int product = value * percent;
        // 25600 is the first product whose hundredth would exceed 255. A channel of 200 gives 134
        // at 67 percent and saturates at 150 percent.
        return product > 25599 ? 255 : std::max(0, product / 100);
    };
    return qRgb(scaled(qRed(rgb)), scaled(qGreen(rgb)), scaled(qBlue(rgb)));
}

unsigned StyleHelper::blendColors(const unsigned &a, const unsigned &b, double weight)
{
    // The weight is the share of the first colour: 200 and 100 at 0.25 give 50 + 75 = 125. Weights
    // outside 0..1 extrapolate, hence the clamp.
    auto mix = [weight](int x, int y) { return std::clamp(int(x * weight + y * (1.0 - weight)), 0, 255); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QLinearGradient StyleHelper::generateGradient(const QRect &rect, const QColor &from, const QColor &to, bool vertical)
{
    // The end points are in the painter's coordinates, so the gradient fits only a shape drawn at
    // this same rect.
    QLinearGradient gradient(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void StyleHelper::drawGradientFill(QPainter &p, const QRect &rect, const QColor &from, const QColor &to, bool vertical)
{
    p.save();
    p.setBrush(generateGradient(rect, from, to, vertical));
    // Keeps the caller's pen from outlining the fill.
    p.setPen(Qt::transparent);
    p.drawRect(rect);
    p.restore();
}

void StyleHelper::drawGradientFill4(QPainter &p, const QRect &rect, const QColor &from1, const QColor &to1,
                                    const QColor &from2, const QColor &to2, bool vertical, int percent)
{
    percent = std::clamp(percent, 0, 100);
    // The two parts meet on the split line and reach to the far edge line of
    // the rectangle, one row or column beyond it; the clip keeps the fill inside.
    QRect first, second;
    if (vertical) {
        // With top 0, height 20 and percent 25 the split is row 5: the first part covers rows 0 to
        // 5, the second 5 to 20, of which the clip drops row 20.
        const int split = rect.top() + rect.height() * percent / 100;
        first = QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), split));
        second = QRect(QPoint(rect.left(), split), QPoint(rect.right(), rect.top() + rect.height()));
    } else {
        const int split = rect.left() + rect.width() * percent / 100;
        first = QRect(QPoint(rect.left(), rect.top()), QPoint(split, rect.bottom()));
        second = QRect(QPoint(split, rect.top()), QPoint(rect.left() + rect.width(), rect.bottom()));
    }
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    drawGradientFill(p, first, from1, to1, vertical);
    // Drawn second so that it covers the shared split line.
    drawGradientFill(p, second, from2, to2, vertical);
    p.restore();
}

// w and h are distances to the far lines, so with a one-pixel pen the border spans w + 1 by h + 1
// pixels.
static void drawBevel(QPainter &p, const QColor &topLeftLines, const QColor &bottomRightLines, const QColor &corners,
                      int x, int y, int w, int h)
{
    const QPen savedPen = p.pen();
    p.setPen(topLeftLines);
    p.drawLine(x, y, x + w, y);
    p.drawLine(x, y, x, y + h);
    p.setPen(bottomRightLines);
    p.drawLine(x, y + h, x + w, y + h);
    p.drawLine(x + w, y, x + w, y + h);
    // Lines of both colours meet at the top right and bottom left, so these points must come last
    // to get their own colour.
    p.setPen(corners);
    p.drawPoint(x + w, y);
    p.drawPoint(x, y + h);
    p.setPen(savedPen);
}

void StyleHelper::draw3DRect(QPainter &p, QColor &colour, int x, int y, int w, int h, bool up)
{
    const QColor light = colour.lighter(135);
    const QColor dark = colour.darker(140);
    drawBevel(p, up ? light : dark, up ? dark : light, colour, x, y, w, h);
}

// The two mixed corners take topLeft whether the border is raised or sunken.
void StyleHelper::draw3DRect(QPainter &p, const QColor &topLeft, const QColor &bottomRight, int x, int y, int w, int h,
                             bool up)
{
    drawBevel(p, up ? topLeft : bottomRight, up ? bottomRight : topLeft, topLeft, x, y, w, h);
}

void StyleHelper::draw3dRectEx(QPainter &p, int x, int y, int w, int h, const QColor &topLeft,
                               const QColor &bottomRight)
{
    // Stays within w by h, unlike draw3DRect. The top and left strips stop one pixel short,
    // leaving those corners to bottomRight.
    p.fillRect(x, y, w - 1, 1, topLeft);
    p.fillRect(x, y, 1, h - 1, topLeft);
    p.fillRect(x + w - 1, y, 1, h, bottomRight);
    p.fillRect(x, y + h - 1, w, 1, bottomRight);
}

void StyleHelper::draw3dRectEx(QPainter &p, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    draw3dRectEx(p, rect.x(), rect.y(), rect.width(), rect.height(), topLeft, bottomRight);
}

void StyleHelper::drawRectangle(QPainter &p, const QRect &rect, const QColor &frame, const QColor &fill)
{
    if (fill.isValid())
        p.fillRect(rect, fill);
    // An invalid colour means that part is not wanted, and a frame equal to the fill would not
    // show.
    if (frame.isValid() && frame != fill)
        draw3DRect(p, frame, frame, rect.x(), rect.y(), rect.width(), rect.height(), true);
}

void StyleHelper::drawTriangle(QPainter &p, const QPoint &p1, const QPoint &p2, const QPoint &p3, const QColor &color)
{
    const QPen savedPen = p.pen();
    const QBrush savedBrush = p.brush();
    p.setPen(color);
    p.setBrush(color);
    const QPoint points[3] = { p1, p2, p3 };
    p.drawPolygon(points, 3);
    p.setBrush(savedBrush);
    p.setPen(savedPen);
}

QImage StyleHelper::updateImage(const QImage &image, unsigned keep, unsigned colour)
{
    // Low-depth images are converted because setPixel on an indexed image expects a table index,
    // not a colour.
    QImage result = image.depth() < 24 ? image.convertToFormat(QImage::Format_ARGB32) : image.copy();
    const QRgb replacement = pixelAlpha(QColor(QRgb(colour)).rgb(), 67);
    // Forcing alpha on both sides compares colour alone. Pixels that match keep their alpha; all
    // others become the opaque replacement, transparent ones included.
    const QRgb kept = keep | 0xFF000000u;
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if ((result.pixel(x, y) | 0xFF000000u) != kept)
                result.setPixel(x, y, replacement);
        }
    }
    return result;
}

QImage StyleHelper::addaptColors(const QImage &imageSrc, unsigned clrBase, unsigned clrTone, bool clampHue)
{
    if (imageSrc.depth() < 24)
        return imageSrc.copy();

    double h1, s1, l1, h2, s2, l2;
    RGBtoHSL(clrBase, h1, s1, l1);
    RGBtoHSL(clrTone, h2, s2, l2);

    // Pixels are read as premultiplied words; formats other than the 32-bit
    // ones are brought to premultiplied ARGB first.
    QImage result;
    switch (imageSrc.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: result = imageSrc.copy(); break;
    default: result = imageSrc.convertToFormat(QImage::Format_ARGB32_Premultiplied); break;
    }

    for (int y = 0; y < result.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Nothing is visible here, and the division by alpha below needs a nonzero value.
            if (alpha == 0)
                continue;
            // A word that is not truly premultiplied has channels above its
            // alpha; dividing would overflow the channel, so it saturates.
            auto unpremultiply = [alpha](int value) { return std::min(255, value * 255 / alpha); };
            const unsigned straight
                = qRgb(unpremultiply(qRed(pixel)), unpremultiply(qGreen(pixel)), unpremultiply(qBlue(pixel)));
            double h, s, l;
            RGBtoHSL(straight, h, s, l);
            // Greys have hue 0, so they are recoloured only if the base hue is within the
            // tolerance of 0.
            if (std::fabs(h1 - h) >= m_colorTolerance)
                continue;
            const double newS = clamp01(s + s2 - s1);
            // The test is on the tone's hue, not its lightness: with clampHue set and that hue
            // above 0.5, the pixel keeps its own lightness.
            const double newL = (clampHue && h2 > 0.5) ? l : clamp01(l + l2 - l1);
            // The shift can leave the circle: pixel hue 0.45, base 0.60 and tone 0.10 give -0.05,
            // which wraps to 0.95.
            line[x] = HLStoRGB_ONE(MakeHue_ONE(h + h2 - h1), newL, newS) | 0xFF000000u;
        }
    }
    return result;
}

QImage StyleHelper::invertColors(const QImage &pxSrc)
{
    if (pxSrc.isNull())
        return QImage();
    const QImage source = pxSrc.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels without colour are skipped below; they stay transparent black
    // rather than whatever the allocation held.
    result.fill(0);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = in[x] & RGB_MASK;
            // The masked alpha byte is 0, so the complement makes it 0xFF: 0x00FF0000 becomes
            // 0xFF00FFFF. The source's alpha has no influence, and black pixels end up
            // transparent.
            if (colour != 0)
                out[x] = ~colour;
        }
    }
    return result;
}
