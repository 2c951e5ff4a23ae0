// SPDX-License-Identifier: MIT
#include "styleshapefill.h"

#include "styleobjecttheme.h"
#include "styleobjecttree.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cmath>

namespace kx
{

// Turns the stored fills, strokes and fonts of a document into Qt brushes, pens and fonts, and
// takes fonts back from Qt. Fills and fonts can be linked by id to values in the tree's theme: a
// linked fill is looked up each time a brush is made, while clearLink copies the theme's value in
// and ends the link. A stroke gets its brush from its fill and becomes a pen only if that brush
// paints. Numbers from documents may be infinite, NaN or huge, so they are checked or bounded
// before they reach Qt.
StyleShapeFill::StyleShapeFill() = default;

void StyleShapeFill::setSolidColor(const QColor &color)
{
    m_type = Solid;
    // Going through rgba brings any colour model to 8-bit RGB. QColor comparison looks at the
    // model too, so without this equal-looking colours could make two fills differ.
    m_solidColor = QColor::fromRgba(color.rgba());
    m_transparent = false;
    // Starts again at full opacity; setTexture and setGradient keep the opacity that was set
    // before.
    m_opacity = 1.0;
}

void StyleShapeFill::setTexture(const StyleTexture &texture)
{
    m_type = Texture;
    m_texture = texture;
    m_transparent = false;
}

void StyleShapeFill::setGradient(const StyleGradient &gradient)
{
    m_type = Gradient;
    m_gradient = gradient;
    m_transparent = false;
}

bool StyleShapeFill::isLinkedTo(const QUuid &id) const
{
    return m_colorLink == id || m_texture.resource == id;
}

QList<QUuid> StyleShapeFill::resourceLinks() const
{
    QList<QUuid> links;
    if (!m_colorLink.isNull())
        links.append(m_colorLink);
    if (!m_texture.resource.isNull())
        links.append(m_texture.resource);
    return links;
}

// A colour link is replaced by the theme's current value, so the fill keeps its look; a null id
// ends whichever colour link there is. A texture has no such substitute: when its image is
// unlinked, a texture fill becomes an empty, transparent one, while a fill of another type only
// forgets the resource.
void StyleShapeFill::clearLink(const IStyleObjectTree *tree, const QUuid &id)
{
    if (!m_colorLink.isNull() && (id.isNull() || m_colorLink == id)) {
        if (tree != nullptr && tree->getTheme() != nullptr)
            *this = tree->getTheme()->findColorById(m_colorLink);
        // Has to follow the copy, which overwrites the whole fill and may bring in a link of the
        // theme value itself.
        m_colorLink = QUuid();
        return;
    }
    if (m_texture.resource == id) {
        m_texture.resource = QUuid();
        if (m_type == Texture) {
            m_type = None;
            m_transparent = true;
        }
    }
}

bool StyleShapeFill::isEmpty() const
{
    static const StyleShapeFill empty;
    return *this == empty;
}

static bool sameStops(const QList<StyleGradientStop> &a, const QList<StyleGradientStop> &b)
{
    // Copies that still share their data are equal without a walk. This also holds for stops with
    // a NaN offset, which the loop would find different from themselves.
    if (a.constData() == b.constData() && a.size() == b.size())
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a.at(i).offset == b.at(i).offset) || a.at(i).color != b.at(i).color)
            return false;
    }
    return true;
}

// The data of every fill kind is compared, not just that of the active type: two solid fills of
// the same colour differ if one still carries another gradient.
bool StyleShapeFill::operator==(const StyleShapeFill &o) const
{
    const StyleGradient &g = m_gradient;
    const StyleGradient &h = o.m_gradient;
    return m_type == o.m_type && m_solidColor == o.m_solidColor && m_texture.width == o.m_texture.width
        && m_texture.height == o.m_texture.height && m_texture.scaleBehavior == o.m_texture.scaleBehavior
        && m_texture.resource == o.m_texture.resource && g.type == h.type && qFuzzyCompare(g.p1, h.p1)
        && qFuzzyCompare(g.p2, h.p2) && qFuzzyCompare(g.center, h.center) && g.radius == h.radius
        && qFuzzyCompare(g.focal, h.focal) && g.angle == h.angle && g.units == h.units && sameStops(g.stops, h.stops)
        && m_transparent == o.m_transparent && m_opacity == o.m_opacity && m_colorLink == o.m_colorLink;
}

QBrush StyleShapeFill::toBrushQt(const QSizeF &size, const IStyleObjectTree *tree) const
{
    return toBrush(size, tree, 0);
}

static QColor faded(QColor color, double opacity)
{
    // The opacity multiplies the alpha the colour already has: 0.5 at an opacity of 0.5 gives
    // 0.25.
    color.setAlphaF(float(qBound(0.0, color.alphaF() * opacity, 1.0)));
    return color;
}

// Transparency is decided first, then the colour link, and only then the stored type. A linked
// fill is painted entirely from the theme's value, including that value's opacity, and depth
// counts the links followed so far.
QBrush StyleShapeFill::toBrush(const QSizeF &size, const IStyleObjectTree *tree, int depth) const
{
    if (m_transparent)
        return QBrush(Qt::NoBrush);
    if (!m_colorLink.isNull()) {
        // A chain of links this long runs in a circle through theme values.
        if (tree == nullptr || tree->getTheme() == nullptr || depth >= MaximumLinkDepth)
            return QBrush(Qt::NoBrush);
        const StyleShapeFill resolved = tree->getTheme()->findColorById(m_colorLink);
        return resolved.toBrush(size, tree, depth + 1);
    }
    switch (m_type) {
    case Solid: return QBrush(faded(m_solidColor, m_opacity), Qt::SolidPattern);
    case Gradient: {
        const StyleGradient &g = m_gradient;
        double sx = 1.0;
        double sy = 1.0;
        double sr = 1.0;
        // In Space units the coordinates are used as stored, otherwise they are fractions of the
        // size. For a size of 200 by 100, the point 0.5, 0.5 becomes 100, 50, and a radius of 0.5
        // becomes 50, because it follows the shorter side.
        if (g.units != StyleGradient::Space) {
            sx = size.width();
            sy = size.height();
            sr = qMin(sx, sy);
        }
        auto scaled = [sx, sy](const QPointF &p) { return QPointF(p.x() * sx, p.y() * sy); };
        // Qt paints black to white for a gradient without stops and warns
        // about every offset outside 0 to 1: a document's stops are made
        // safe here, and without a usable stop there is nothing to paint.
        QGradientStops stops;
        stops.reserve(g.stops.size());
        for (const StyleGradientStop &stop : g.stops) {
            if (!std::isnan(stop.offset))
                stops.append({ qBound(0.0, stop.offset, 1.0), faded(stop.color, m_opacity) });
        }
        if (stops.isEmpty())
            return QBrush(Qt::NoBrush);
        switch (g.type) {
        case StyleGradient::Linear: {
            QLinearGradient linear(scaled(g.p1), scaled(g.p2));
            linear.setStops(stops);
            return QBrush(linear);
        }
        case StyleGradient::Radial: {
            QRadialGradient radial(scaled(g.center), g.radius * sr, scaled(g.focal));
            radial.setStops(stops);
            return QBrush(radial);
        }
        case StyleGradient::Angular: {
            QConicalGradient conical(scaled(g.center), g.angle);
            conical.setStops(stops);
            return QBrush(conical);
        }
        }
        // Reached when the stored gradient type is none of the three above.
        return QBrush(Qt::NoBrush);
    }
    case Texture: return textureBrush(size, tree);
    default: return QBrush(Qt::NoBrush);
    }
}

// Every pixel's alpha times the opacity. Images without an alpha channel are
// given one first, or the opacity would be lost.
static QImage withOpacity(const QImage &source, double opacity)
{
    QImage image = source.hasAlphaChannel() ? source.copy() : source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) {
        const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
        // Fixed-point factor where 256 stands for full opacity, so that the shift by 8 bits
        // returns 255 unchanged. An opacity of 0.5 gives 128, and an alpha of 255 becomes 127.
        const uint factor = uint(qBound(0.0, opacity, 1.0) * 256.0 + 0.5);
        for (int y = 0; y < h; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = line[x];
                const uint a = (qAlpha(p) * factor) >> 8;
                // Premultiplied colours already contain their alpha and must shrink with it, or a
                // channel could exceed the alpha. In the plain format only the top byte changes.
                if (premultiplied)
                    line[x] = qRgba((qRed(p) * factor) >> 8, (qGreen(p) * factor) >> 8, (qBlue(p) * factor) >> 8, a);
                else
                    line[x] = (p & 0x00ffffffu) | (a << 24);
            }
        }
        return image;
    }
    // Other formats with an alpha channel go pixel by pixel through QColor, which is slower but
    // does not depend on the memory layout.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, faded(image.pixelColor(x, y), opacity));
    }
    return image;
}

// Returns a brush that paints nothing whenever the theme, the resource or its image is not there,
// so callers need no separate error path.
QBrush StyleShapeFill::textureBrush(const QSizeF &size, const IStyleObjectTree *tree) const
{
    QBrush brush;
    if (m_texture.resource.isNull() || tree == nullptr || tree->getTheme() == nullptr)
        return brush;
    const StyleObjectTheme *theme = tree->getTheme();
    const int index = theme->findResource(m_texture.resource);
    if (index == -1)
        return brush;
    QImage image = theme->getResource(index).image;
    if (image.isNull())
        return brush;
    if (m_opacity != 1.0)
        image = withOpacity(image, m_opacity);

    // Fill and Fit scale to the shape and need a finite, positive size. Cover uses the image at
    // its own size and works without one.
    const bool sized = m_texture.scaleBehavior == StyleTexture::Fill || m_texture.scaleBehavior == StyleTexture::Fit;
    if (sized
        && !(std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0))
        return brush;
    const QSize limited
        = QSizeF(qMin(size.width(), double(MaximumTextureExtent)), qMin(size.height(), double(MaximumTextureExtent)))
              .toSize();
    switch (m_texture.scaleBehavior) {
    case StyleTexture::Fill:
        brush.setTextureImage(image.scaled(limited, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    case StyleTexture::Cover: brush.setTextureImage(image); break;
    case StyleTexture::Fit: {
        // Rounding to whole pixels can make a side 0, for instance a width of 0.3, and a painter
        // cannot work on an empty canvas.
        if (limited.isEmpty())
            break;
        // The image is scaled until it covers the canvas and is then centred, so what sticks out
        // is cut off. A 200 by 100 image on a 100 by 100 canvas keeps its size and is drawn from x
        // = -50.
        const QImage scaled = image.scaled(limited, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The canvas is limited like the scaled image: a document must not
        // be able to ask for any allocation.
        QImage canvas(limited, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.drawImage(QPointF((limited.width() - scaled.width()) / 2.0, (limited.height() - scaled.height()) / 2.0),
                          scaled);
        painter.end();
        brush.setTextureImage(canvas);
        break;
    }
    }
    return brush;
}

bool StyleShapeStroke::operator==(const StyleShapeStroke &o) const
{
    return style == o.style && alignment == o.alignment && cap == o.cap && join == o.join && color == o.color
        && width == o.width && miterLimit == o.miterLimit;
}

// A width that is not a number, negative or endless draws nothing (QPen
// would warn and paint something undefined).
static bool drawableWidth(double width)
{
    return std::isfinite(width) && width >= 0.0;
}

QPen StyleShapeStroke::toPenQt(const IStyleObjectTree *tree) const
{
    QBrush brush(Qt::NoBrush);
    // The fill is sized to a square of the line width, so relative gradients and scaled textures
    // follow the width, not the outline.
    if (paints() && drawableWidth(width))
        brush = color.toBrushQt(QSizeF(width, width), tree);
    if (brush.style() == Qt::NoBrush)
        return QPen(Qt::NoPen);
    // Stored dash styles lie one below Qt's numbers, hence the added 1. Values outside the range
    // draw a solid line, just as unknown caps become square and unknown joins mitred.
    const Qt::PenStyle penStyle = style >= Dash && style <= DashDotDot ? Qt::PenStyle(style + 1) : Qt::SolidLine;
    Qt::PenCapStyle penCap = Qt::SquareCap;
    if (cap == FlatCap)
        penCap = Qt::FlatCap;
    else if (cap == RoundCap)
        penCap = Qt::RoundCap;
    Qt::PenJoinStyle penJoin = Qt::MiterJoin;
    if (join == BevelJoin)
        penJoin = Qt::BevelJoin;
    else if (join == RoundJoin)
        penJoin = Qt::RoundJoin;
    QPen pen(brush, width, penStyle, penCap, penJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

// Grows the rectangle by the part of the line that lies outside the outline. With a width of 4, a
// 100 by 50 rectangle becomes 104 by 54 when central and 108 by 58 when outside; any other
// alignment adds nothing.
void StyleShapeStroke::addToRect(QRectF &rect) const
{
    if (!paints() || !drawableWidth(width))
        return;
    double d = 0.0;
    if (alignment == Central)
        d = width * 0.5;
    else if (alignment == Outside)
        d = width;
    else
        return;
    rect = QRectF(rect.x() - d, rect.y() - d, rect.width() + 2 * d, rect.height() + 2 * d);
}

StyleShapeFont::StyleShapeFont()
    : capitalizationBits(0)
    , underline(0)
    , strikeOut(0)
    , unusedBits(0)
{ }

StyleShapeFont::StyleShapeFont(const QFont &font)
    : StyleShapeFont()
{
    fromFontQt(font);
}

QFont StyleShapeFont::toFontQt() const
{
    QFont font;
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Only listed weights are cast to Qt's enum; anything else is shown as normal.
    switch (int(m_weight)) {
    case 100:
    case 200:
    case 300:
    case 500:
    case 600:
    case 700:
    case 800:
    case 900: font.setWeight(QFont::Weight(int(m_weight))); break;
    default: font.setWeight(QFont::Normal); break;
    }
    const int c = capitalizationBits;
    font.setCapitalization(c >= 1 && c <= 4 ? QFont::Capitalization(c) : QFont::MixedCase);
    font.setStyle(m_style == Italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // A size that is not finite or too large for a pixel size counts as no
    // size; pixel sizes stay within a range QFont can take.
    const double size = std::isfinite(m_size) && qAbs(m_size) <= MaximumPixelSize ? m_size : 0.0;
    // Without a usable size, the default font's point size is converted at 96 dots per inch, so 9
    // points become 12 pixels. Fractions are cut off, and the bound below lifts 0 and negative
    // results to 1.
    const int pixels = size != 0.0 ? int(size) : int(font.pointSizeF() / 72.0 * 96.0);
    font.setPixelSize(qBound(1, pixels, MaximumPixelSize));
    return font;
}

// Oblique fonts are stored as italic, and capitalization values outside 1 to 4 as 0. The spacing
// values are not read from the QFont and stay as they were.
void StyleShapeFont::fromFontQt(const QFont &font)
{
    m_family = font.family();
    const int c = int(font.capitalization());
    capitalizationBits = quint8(c >= 1 && c <= 4 ? c : 0);
    m_style = font.style() != QFont::StyleNormal ? Italic : Normal;
    underline = font.underline();
    strikeOut = font.strikeOut();
    switch (int(font.weight())) {
    case 300: m_weight = Light; break;
    case 312: m_weight = Semilight; break;
    case 500:
    case 600:
    case 700:
    case 800:
    case 900: m_weight = FontWeight(font.weight()); break;
    default: m_weight = Regular; break;
    }
    // Qt reports a pixel size of -1 for fonts sized in points; these are converted, so 12 points
    // are stored as 16.
    m_size = font.pixelSize() != -1 ? font.pixelSize() : font.pointSizeF() / 72.0 * 96.0;
}

void StyleShapeFont::clearLink(const IStyleObjectTree *tree)
{
    if (fontLink.isNull())
        return;
    if (tree != nullptr && tree->getTheme() != nullptr) {
        // The fields are copied one by one, so a link held by the theme's font is not taken over.
        // Without a theme the font keeps its own stored values and just loses the link.
        const StyleShapeFont source = tree->getTheme()->findFontById(fontLink);
        m_postscriptName = source.m_postscriptName;
        m_family = source.m_family;
        m_weight = source.m_weight;
        m_style = source.m_style;
        m_letterSpacing = source.m_letterSpacing;
        m_charSpacing = source.m_charSpacing;
        m_lineSpacing = source.m_lineSpacing;
        m_size = source.m_size;
        capitalizationBits = source.capitalizationBits;
        underline = source.underline;
        strikeOut = source.strikeOut;
    }
    fontLink = QUuid();
}

QList<QUuid> StyleShapeFont::resourceLinks() const
{
    if (fontLink.isNull())
        return {};
    return { fontLink };
}

bool StyleShapeFont::operator==(const StyleShapeFont &o) const
{
    // The PostScript names count only when both fonts have one, so a font without a name can equal
    // two fonts whose names differ. Keep this in mind before using the comparison for grouping or
    // lookup.
    if (!m_postscriptName.isEmpty() && !o.m_postscriptName.isEmpty() && m_postscriptName != o.m_postscriptName)
        return false;
    return m_family == o.m_family && m_weight == o.m_weight && m_style == o.m_style && m_size == o.m_size
        && m_letterSpacing == o.m_letterSpacing && m_charSpacing == o.m_charSpacing && m_lineSpacing == o.m_lineSpacing
        && underline == o.underline && strikeOut == o.strikeOut && capitalizationBits == o.capitalizationBits
        && fontLink == o.fontLink;
}

} // namespace kx
