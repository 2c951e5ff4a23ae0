# SPDX-License-Identifier: MIT
"""Builders for design documents: themes with their colours and fonts, image
resources, and the shapes of components, written as the document format's
plain XML. Every identifier is derived from a name, so the same source gives
the same document byte for byte."""

import base64
import struct
import uuid
import zlib
from xml.sax.saxutils import escape, quoteattr

NAMESPACE = uuid.UUID("5d0c8f8e-3a51-4f35-9c35-7b1f6a8f1e21")


def uid(kind, name):
    return "{%s}" % uuid.uuid5(NAMESPACE, kind + ":" + name)


def argb(color):
    """'#rrggbb' or '#aarrggbb' as the document's '#aarrggbb'."""
    color = color.lower()
    return color if len(color) == 9 else "#ff" + color[1:]


def fmt(value):
    if isinstance(value, float):
        text = ("%.3f" % value).rstrip("0").rstrip(".")
        return text if text != "-0" else "0"
    return str(value)


class Palette:
    """Named colours, one value per theme. A shape names a colour by its key;
    the document stores each used key once as a theme colour that fills link
    to, so switching the theme recolours every component."""

    def __init__(self, themes):
        self.themes = themes
        self.colors = {}

    def define(self, key, *values):
        assert len(values) == len(self.themes), key
        self.colors[key] = [argb(v) for v in values]

    def value(self, key, theme=0):
        return self.colors[key][theme]


class Document:
    def __init__(self, themes, palette, separator=" / "):
        self.themes = themes
        self.palette = palette
        self.separator = separator
        self.fonts = []  # (name, [(family, size, weight)])
        self.images = []  # (name, png bytes)
        self.components = []

    def xml(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n<DesignDocument version="1.0">\n <Themes>']
        for theme in self.themes:
            out.append('<Theme name=%s/>' % quoteattr(theme))
        for key, values in self.palette.colors.items():
            out.append('\n  <Color uid="%s" name=%s>' % (uid("color", key), quoteattr(key)))
            for value in values:
                out.append('<ColorValue><Fill fillType="solid" color="%s"/></ColorValue>' % value)
            out.append('</Color>')
        for name, values in self.fonts:
            out.append('\n  <Font uid="%s" name=%s>' % (uid("font", name), quoteattr(name)))
            for family, size, weight in values:
                w = ' weight="%s"' % weight if weight else ""
                out.append('<FontValue><Font family=%s size="%s"%s/></FontValue>' % (quoteattr(family), fmt(size), w))
            out.append('</Font>')
        out.append('\n </Themes>\n <Resources>')
        for name, data in self.images:
            out.append('\n  <Resource format="Image" uid="%s" name=%s content="%s"/>'
                       % (uid("image", name), quoteattr(name), base64.b64encode(data).decode("ascii")))
        out.append('\n </Resources>\n <Root><Children><Components><Children>')
        for component in self.components:
            out.append("\n  ")
            out.append(component)
        out.append('\n </Children></Components></Children></Root>\n</DesignDocument>\n')
        return "".join(out)


def png(width, height, pixels):
    """A non-interlaced 8-bit RGBA PNG; pixels(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class Ink:
    """Turns palette keys into fills for one document."""

    def __init__(self, palette):
        self.palette = palette

    def fill(self, key, opacity=None):
        if key is None:
            return ""
        if key.startswith("#"):
            return '<Fill fillType="solid" color="%s"/>' % argb(key)
        o = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        return '<Fill fillType="solid" color="%s" colorLink="%s"%s/>' % (
            self.palette.value(key), uid("color", key), o)

    def appearance(self, fill=None, stroke=None, width=1, opacity=None):
        parts = [self.fill(fill)]
        if stroke is not None:
            parts.append('<Stroke width="%s" alignType="inside">%s</Stroke>' % (fmt(width), self.fill(stroke)))
        o = ' opacity="%s"' % fmt(opacity) if opacity is not None else ""
        return "<Appearance%s>%s</Appearance>" % (o, "".join(parts))


# Anchoring: which edges of its parent a shape keeps its distance to. "ltrb"
# stretches with the parent both ways; "r" with a fixed width keeps the shape
# at the right edge.
def anchors(spec, fixed=""):
    out = []
    for letter, attr in (("l", "constraintLeft"), ("t", "constraintTop"), ("r", "constraintRight"),
                         ("b", "constraintBottom")):
        if letter in spec:
            out.append('%s="true"' % attr)
    if "w" in fixed:
        out.append('constraintWidth="true"')
    if "h" in fixed:
        out.append('constraintHeight="true"')
    return " ".join(out)


def geometry(name, x, y, w, h, anchor, fixed, dock=None):
    """dock ("left", "right", "top", "bottom") stacks the shape at that edge
    of its parent instead of anchoring it: a hidden docked shape gives its
    room to the shapes in the middle. "left:4" keeps it 4 units off them."""
    n = ' name=%s' % quoteattr(name) if name else ""
    d = ""
    if dock:
        edge, _, margin = dock.partition(":")
        d = ' constraintAlign="%s"' % edge
        if margin:
            side = {"left": "marginRight", "right": "marginLeft", "top": "marginBottom", "bottom": "marginTop"}[edge]
            d += ' %s="%s"' % (side, fmt(float(margin)))
    return '%s tx="%s" ty="%s" width="%s" height="%s" %s%s' % (n, fmt(x), fmt(y), fmt(w), fmt(h),
                                                           anchors(anchor, fixed), d)


# Parts the style shows only when the widget has them (a focus ring, a
# menu arrow, a caption button the window asks for); they rest hidden.
OPTIONAL = {"[Focus]", "[MenuArrow]", "[Icon]", "[Close]", "[Default]", "[Selection]", "[Alternative]",
            "[Background]", "[SortIndicator]", "[MenuButton]", "[Back]", "[Settings]", "[DarkMode]", "[Help]",
            "[Normal]", "[More]", "[Grip]", "[Left]", "[Right]", "[Float]", "[Filter]", "[Shade]", "[Unshade]"}


def hidden(name, visible=True):
    return ' visible="false"' if (not visible or name in OPTIONAL) else ""


def radii(r):
    if r is None or r == 0:
        return ""
    if isinstance(r, (int, float)):
        r = (r, r, r, r)
    return ' radiusTopLeft="%s" radiusTopRight="%s" radiusBottomRight="%s" radiusBottomLeft="%s"' % tuple(
        fmt(v) for v in r)


class Shapes(Ink):
    def rect(self, name, x, y, w, h, fill=None, stroke=None, radius=0, anchor="ltrb", fixed="", width=1,
             opacity=None, visible=True, dock=None):
        v = hidden(name, visible)
        return '<Rect%s%s%s>%s</Rect>' % (geometry(name, x, y, w, h, anchor, fixed, dock), radii(radius), v,
                                          self.appearance(fill, stroke, width, opacity))

    def ellipse(self, name, x, y, w, h, fill=None, stroke=None, anchor="ltrb", fixed="", width=1):
        return '<Ellipse%s%s><Center x="%s" y="%s"/><Radius x="%s" y="%s"/>%s</Ellipse>' % (
            geometry(name, x, y, w, h, anchor, fixed), hidden(name), fmt(w / 2), fmt(h / 2), fmt(w / 2), fmt(h / 2),
            self.appearance(fill, stroke, width))

    def path(self, name, x, y, w, h, points, fill=None, stroke=None, width=1, anchor="ltrb", fixed="wh",
             closed=False):
        """points are in the shape's own box (0..w, 0..h)."""
        parts = ['<Part type="Move" x="%s" y="%s"/>' % (fmt(points[0][0]), fmt(points[0][1]))]
        for px, py in points[1:]:
            parts.append('<Part type="Line" x="%s" y="%s"/>' % (fmt(px), fmt(py)))
        if closed:
            parts.append('<Part type="Close"/>')
        return '<Path%s%s>%s<Parts count="%d">%s</Parts></Path>' % (
            geometry(name, x, y, w, h, anchor, fixed), hidden(name), self.appearance(fill, stroke, width), len(parts),
            "".join(parts))

    def text(self, name, x, y, w, h, color, text="Text", align="hcenter|vcenter", size=12, weight=None,
             anchor="ltrb", family="Noto Sans", fixed=""):
        wt = ' weight="%s"' % weight if weight else ""
        return ('<Text%s>%s<Font family=%s size="%s"%s/><Attributes Align="%s"/><Frame type="Area" '
                'width="%s" height="%s"/><RawText>%s</RawText></Text>') % (
            geometry(name, x, y, w, h, anchor, fixed), self.appearance(color), quoteattr(family), fmt(size), wt, align,
            fmt(w), fmt(h), escape(text))

    def group(self, name, x, y, w, h, children, anchor="ltrb", fixed="", visible=True, dock=None):
        v = hidden(name, visible)
        return '<Group%s%s><Children>%s</Children></Group>' % (geometry(name, x, y, w, h, anchor, fixed, dock), v,
                                                               "".join(children))

    def component(self, name, w, h, states, x=None, y=None, anchor="ltrb", fixed="", dock=None):
        """states: list of (state name, children list); the first is active.
        A nested component gets a position in its parent."""
        at = geometry(None, x, y, w, h, anchor, fixed, dock) if x is not None else 'width="%s" height="%s"' % (
            fmt(w), fmt(h))
        v = hidden(name) if x is not None else ""
        out = ['<Component name=%s %s%s><States>' % (quoteattr(name), at, v)]
        for i, (state, children) in enumerate(states):
            active = ' active="true"' if i == 0 else ""
            out.append('<State name=%s%s width="%s" height="%s"><Children>%s</Children></State>' % (
                quoteattr(state), active, fmt(w), fmt(h), "".join(children)))
        out.append('</States></Component>')
        return "".join(out)
