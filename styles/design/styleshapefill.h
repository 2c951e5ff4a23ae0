// SPDX-License-Identifier: MIT
#ifndef STYLESHAPEFILL_H
#define STYLESHAPEFILL_H

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/quuid.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qpen.h>

namespace kx
{

// Describes how a shape is painted: value types for fills, outlines and fonts, with conversions to
// QBrush, QPen and QFont. A stroke keeps its colour as a complete fill and forwards its link calls
// to it, so fills and strokes treat theme links alike. Links are stored as plain uuids, and the
// conversions and clearLink calls take the object tree as an argument, since the values keep no
// pointer to it. The inline setters only store and report nothing, so the shape that owns a value
// has to announce the change.
class IStyleObjectTree;

struct StyleTexture
{
    // A default texture starts at Cover, not at the zero value: a raw 0 converted to this enum
    // gives Fill.
    enum ScaleBehavior : qint32
    {
        Fill = 0,
        Cover = 1,
        Fit = 2
    };

    ScaleBehavior scaleBehavior = Cover;
    double width = 0.0;
    double height = 0.0;
    QUuid resource;
};

struct StyleGradientStop
{
    // No range is enforced here. A stop left at its defaults sits at 0 with an invalid QColor,
    // because QColor's default constructor makes no valid colour.
    double offset = 0.0;
    QColor color;
};

struct StyleGradient
{
    enum Type : qint32
    {
        Linear = 0,
        Radial = 1,
        Angular = 2
    };
    // UnknownUnits is the default, so a gradient whose units were never set can be told apart from
    // one that names its space.
    enum Units : qint32
    {
        UnknownUnits = 0,
        ObjectBoundingBox = 1,
        Space = 2
    };

    QList<StyleGradientStop> stops;
    // The geometry for all the types lies side by side below; changing the type resets none of it.
    Type type = Linear;
    QPointF p1;
    QPointF p2;
    QPointF center;
    double radius = 0.0;
    double angle = 0.0;
    QPointF focal;
    Units units = UnknownUnits;
};

// What an area is filled with: nothing, a solid colour, a gradient or an
// image texture; may follow a theme colour by uuid.
class StyleShapeFill
{
public:
    enum Type : qint32
    {
        None = 0,
        Solid = 1,
        Gradient = 2,
        Texture = 3
    };

    StyleShapeFill();

    Type type() const { return m_type; }
    // Changes the kind alone. The colour, texture and gradient are separate members and stay, so
    // switching back finds the old values.
    void setType(Type type) { m_type = type; }
    bool isTransparent() const { return m_transparent; }
    // Independent of type and opacity. With type Solid and this flag still true,
    // StyleShapeStroke::paints() answers false.
    void setTransparent(bool transparent) { m_transparent = transparent; }
    double opacity() const { return m_opacity; }
    // Not clamped: 1.5 is stored as 1.5.
    void setOpacity(double opacity) { m_opacity = opacity; }

    void setSolidColor(const QColor &color);
    void setTexture(const StyleTexture &texture);
    void setGradient(const StyleGradient &gradient);
    // These getters return references into the fill: they show later changes and must not outlive
    // it.
    const QColor &solidColor() const { return m_solidColor; }
    const StyleTexture &texture() const { return m_texture; }
    const StyleGradient &gradient() const { return m_gradient; }

    const QUuid &colorLink() const { return m_colorLink; }
    void setColorLink(const QUuid &link) { m_colorLink = link; }
    bool isLinkedTo(const QUuid &id) const;
    QList<QUuid> resourceLinks() const;
    void clearLink(const IStyleObjectTree *tree, const QUuid &id);

    bool isEmpty() const;
    bool operator==(const StyleShapeFill &other) const;
    bool operator!=(const StyleShapeFill &other) const { return !(*this == other); }

    // The public entry carries no depth; the private toBrush below takes it as an extra argument.
    QBrush toBrushQt(const QSizeF &size, const IStyleObjectTree *tree) const;

    // Texture images are never scaled past this many pixels on a side.
    static constexpr int MaximumTextureExtent = 5000;
    // Colour links followed through theme values before giving up: a chain
    // that long is a cycle.
    static constexpr int MaximumLinkDepth = 16;

private:
    // The depth has to be handed on from call to call: if each step started again at 0, a limit
    // such as MaximumLinkDepth would never be reached and a cycle of links would not end.
    QBrush toBrush(const QSizeF &size, const IStyleObjectTree *tree, int depth) const;
    QBrush textureBrush(const QSizeF &size, const IStyleObjectTree *tree) const;

    // These initialisers describe a fill that paints nothing: type None, transparent, full
    // opacity, and a null link.
    Type m_type = None;
    bool m_transparent = true;
    double m_opacity = 1.0;
    QColor m_solidColor;
    StyleTexture m_texture;
    StyleGradient m_gradient;
    QUuid m_colorLink;
};

// How an outline is drawn; its colour is itself a fill.
class StyleShapeStroke
{
public:
    // Not interchangeable with Qt::PenStyle, which starts with NoPen at 0: Dash is 1 here, but 1
    // is SolidLine in Qt. Convert case by case, not with a cast.
    enum Style : qint32
    {
        Solid = 0,
        Dash = 1,
        Dot = 2,
        DashDot = 3,
        DashDotDot = 4
    };
    enum Outline : qint32
    {
        Central = 0,
        Inside = 1,
        Outside = 2
    };
    // Only FlatCap shares its number with Qt::PenCapStyle, where the square and round caps are
    // 0x10 and 0x20.
    enum Cap : qint32
    {
        FlatCap = 0,
        SquareCap = 1,
        RoundCap = 2
    };
    // Only MiterJoin shares its number with Qt::PenJoinStyle, where bevel and round are 0x40 and
    // 0x80.
    enum Join : qint32
    {
        MiterJoin = 0,
        BevelJoin = 1,
        RoundJoin = 2
    };

    // Replaces the whole fill, including its opacity, transparent flag and link.
    void setColor(const StyleShapeFill &fill) { color = fill; }
    void setSolidColor(const QColor &c) { color.setSolidColor(c); }
    void setColorLink(const QUuid &link) { color.setColorLink(link); }
    void clearLink(const IStyleObjectTree *tree, const QUuid &id) { color.clearLink(tree, id); }
    bool isLinkedTo(const QUuid &id) const { return color.isLinkedTo(id); }
    QList<QUuid> resourceLinks() const { return color.resourceLinks(); }

    bool operator==(const StyleShapeStroke &other) const;
    bool operator!=(const StyleShapeStroke &other) const { return !(*this == other); }

    QPen toPenQt(const IStyleObjectTree *tree) const;
    // Changes the rectangle in place; StyleShapeObject::strokedRect passes a copy to keep its
    // input.
    void addToRect(QRectF &rect) const;

    // Public fields, so writing one reports nothing. For a stroke held by a shape, copy it, edit
    // the copy and hand it to setStroke.
    Style style = Solid;
    Outline alignment = Central;
    Cap cap = SquareCap;
    Join join = MiterJoin;
    StyleShapeFill color;
    double width = 1.0;
    double miterLimit = 1.0;

private:
    // Both conditions are needed, since the type and the flag are set separately. Width and
    // opacity are not considered: a visible colour at width 0 still gives true.
    bool paints() const { return color.type() != StyleShapeFill::None && !color.isTransparent(); }
};

// A text font; may follow a theme font by uuid.
class StyleShapeFont
{
public:
    enum FontWeight : qint32
    {
        Light = 200,
        Semilight = 300,
        Regular = 400,
        Semibold = 500,
        Medium = 600,
        Bold = 700,
        Havy = 800,
        Black = 900
    };
    enum FontStyle : quint8
    {
        Normal = 0,
        Italic = 1,
        Oblique = 2
    };
    // The values match QFont::Capitalization, and the largest, 4, fits easily in the 8 bits that
    // store it.
    enum Capitalization : quint8
    {
        MixedCase = 0,
        Uppercase = 1,
        Lowercase = 2,
        SmallCaps = 3,
        Capitalize = 4
    };

    StyleShapeFont();
    explicit StyleShapeFont(const QFont &font);

    const QString &postscriptName() const { return m_postscriptName; }
    void setPostscriptName(const QString &name) { m_postscriptName = name; }
    const QString &family() const { return m_family; }
    void setFamily(const QString &family) { m_family = family; }
    FontWeight weight() const { return m_weight; }
    void setWeight(FontWeight weight) { m_weight = weight; }
    FontStyle style() const { return m_style; }
    void setStyle(FontStyle style) { m_style = style; }
    double letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(double spacing) { m_letterSpacing = spacing; }
    double charSpacing() const { return m_charSpacing; }
    void setCharSpacing(double spacing) { m_charSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    // The value lives in a bit field, so it is converted to a number on the way in and back to the
    // enum on the way out.
    Capitalization capitalization() const { return Capitalization(capitalizationBits); }
    void setCapitalization(Capitalization c) { capitalizationBits = quint8(c); }

    QFont toFontQt() const;
    void fromFontQt(const QFont &font);
    // Takes no id, unlike the fill's clearLink, so the caller first checks isLinkedTo for the link
    // it means to drop.
    void clearLink(const IStyleObjectTree *tree);
    // A plain comparison: a null id matches a font without a link, as both are null. Callers must
    // rule out null first, as StyleText::clearResourceLinked does.
    bool isLinkedTo(const QUuid &id) const { return fontLink == id; }
    QList<QUuid> resourceLinks() const;

    bool operator==(const StyleShapeFont &other) const;
    bool operator!=(const StyleShapeFont &other) const { return !(*this == other); }

    // Pixel sizes handed to QFont stay within this range.
    static constexpr int MaximumPixelSize = 10000;

private:
    QString m_postscriptName;
    QString m_family;
    FontWeight m_weight = Regular;
    FontStyle m_style = Normal;
    double m_letterSpacing = 0.0;
    double m_charSpacing = 0.0;
    double m_lineSpacing = 0.0;
    double m_size = 15.0;

public:
    // The bit fields fill one quint16 (8 + 1 + 1 + 6 = 16). They have no initialisers here, so
    // each constructor other than the copy has to set them.
    quint16 capitalizationBits : 8;
    quint16 underline : 1;
    quint16 strikeOut : 1;
    quint16 unusedBits : 6;
    QUuid fontLink;

    // Declaring the copy operations suppresses the implicit moves, so moving a font copies it.
    StyleShapeFont(const StyleShapeFont &) = default;
    StyleShapeFont &operator=(const StyleShapeFont &) = default;
};

} // namespace kx

#endif
