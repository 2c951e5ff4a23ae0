# SPDX-License-Identifier: MIT
"""The Windows UI design document: a flat, quiet look in a light and a dark
theme. Controls are soft rounded surfaces with a hairline edge; the accent
marks what is on, chosen or in progress. Every colour comes from the palette
entries, so the two themes differ in colour only and never in geometry."""

from .kit import Document, Palette, Shapes, png

THEMES = ["Light Theme", "Dark Theme"]
FONT = "Noto Sans"
SIZE = 12

# (role, group) -> (light, dark). The one misspelt group is kept as the
# document has always spelt it; the palette reader passes it by.
PALETTE = [
    ("Window", "Active", "#f3f3f3", "#202020"),
    ("WindowText", "Active", "#1a1a1a", "#ffffff"),
    ("Base", "Active", "#ffffff", "#1c1c1c"),
    ("AlternateBase", "Active", "#f7f7f7", "#262626"),
    ("ToolTipBase", "Active", "#f9f9f9", "#2c2c2c"),
    ("ToolTipText", "Active", "#1a1a1a", "#ffffff"),
    ("PlaceholderText", "Active", "#5d5d5d", "#c5c5c5"),
    ("Text", "Active", "#1a1a1a", "#ffffff"),
    ("Button", "Active", "#fdfdfd", "#2d2d2d"),
    ("ButtonText", "Active", "#1a1a1a", "#ffffff"),
    ("BrightText", "Active", "#ffffff", "#000000"),
    ("Light", "Active", "#f1f1f1", "#363636"),
    ("Midlight", "Active", "#e6e6e6", "#292929"),
    ("Dark", "Active", "#b4b4b4", "#141414"),
    ("Mid", "Active", "#d1d1d1", "#474747"),
    ("Shadow", "Active", "#a0a0a0", "#000000"),
    ("Highlight", "Active", "#005fb8", "#60cdff"),
    ("HighlightedText", "Active", "#ffffff", "#000000"),
    ("Link", "Active", "#1970c2", "#4cc2ff"),
    ("LinkVisited", "Active", "#004c94", "#99ebff"),
    ("Accent", "Active", "#005fb8", "#60cdff"),
    ("Window", "Inactive", "#f3f3f3", "#202020"),
    ("WindowText", "Inactive", "#5d5d5d", "#c5c5c5"),
    ("Highlight", "Inactive", "#dadada", "#3a3a3a"),
    ("HighlightedText", "Inactive", "#1a1a1a", "#ffffff"),
    ("Button", "Inative", "#fdfdfd", "#2d2d2d"),
    ("Text", "Inactive", "#1a1a1a", "#ffffff"),
    ("Accent", "Inactive", "#5d5d5d", "#9a9a9a"),
    ("Window", "Disabled", "#f3f3f3", "#202020"),
    ("WindowText", "Disabled", "#8f8f8f", "#787878"),
    ("Base", "Disabled", "#f9f9f9", "#232323"),
    ("AlternateBase", "Disabled", "#f5f5f5", "#242424"),
    ("Text", "Disabled", "#8f8f8f", "#787878"),
    ("Button", "Disabled", "#f5f5f5", "#262626"),
    ("ButtonText", "Disabled", "#8f8f8f", "#787878"),
    ("Highlight", "Disabled", "#bfbfbf", "#434343"),
    ("HighlightedText", "Disabled", "#ffffff", "#a0a0a0"),
    ("PlaceholderText", "Disabled", "#a8a8a8", "#5d5d5d"),
    ("Light", "Disabled", "#f5f5f5", "#262626"),
    ("Mid", "Disabled", "#e0e0e0", "#3a3a3a"),
    ("Dark", "Disabled", "#c8c8c8", "#1a1a1a"),
    ("Accent", "Disabled", "#bfbfbf", "#434343"),
    ("Link", "Disabled", "#8f8f8f", "#787878"),
]


def name(role, group):
    return "Palette / %s / %s" % (role, group)


# What the artwork calls its colours, and the palette entry each one is.
ROLES = {
    "bg": ("Window", "Active"), "text": ("WindowText", "Active"), "text2": ("PlaceholderText", "Active"),
    "textdis": ("WindowText", "Disabled"), "edit": ("Base", "Active"), "editdis": ("Base", "Disabled"),
    "alt": ("AlternateBase", "Active"), "ctl": ("Button", "Active"), "ctlhover": ("Light", "Active"),
    "ctlpress": ("Midlight", "Active"), "ctldis": ("Button", "Disabled"), "stroke": ("Mid", "Active"),
    "strokedis": ("Mid", "Disabled"), "strong": ("PlaceholderText", "Active"), "strongdis": ("PlaceholderText", "Disabled"),
    "accent": ("Accent", "Active"), "accenthover": ("Link", "Active"), "accentpress": ("LinkVisited", "Active"),
    "accentdis": ("Accent", "Disabled"), "onaccent": ("HighlightedText", "Active"),
    "onaccentdis": ("HighlightedText", "Disabled"), "select": ("Highlight", "Active"),
    "selectsoft": ("Highlight", "Inactive"), "tipbase": ("ToolTipBase", "Active"), "tiptext": ("ToolTipText", "Active"),
    "shadow": ("Shadow", "Active"), "inactivetext": ("WindowText", "Inactive"),
}
CLOSE_RED = "#c42b1c"


class Art(Shapes):
    """Shapes that name colours by their part in the artwork."""

    roles = ROLES
    joiner = " / "

    def fill(self, key, opacity=None):
        if key is not None and key in self.roles:
            key = "Palette" + self.joiner + self.joiner.join(self.roles[key])
        return Shapes.fill(self, key, opacity)


def build():
    palette = Palette(THEMES)
    for role, group, light, dark in PALETTE:
        palette.define(name(role, group), light, dark)
    doc = Document(THEMES, palette)
    doc.fonts.append(("Application", [(FONT, SIZE, None), (FONT, SIZE, None)]))
    doc.images = images()
    a = Art(palette)
    doc.components = components(a)
    return doc


def images():
    """Small textures: a dotted grip, a hatch for the rubber band, a faint
    noise for large surfaces and a check glyph."""
    grip = png(4, 4, lambda x, y: (128, 128, 128, 255 if (x % 2 == 0 and y % 2 == 0) else 0))
    hatch = png(8, 8, lambda x, y: (0, 95, 184, 90 if (x + y) % 4 == 0 else 30))
    noise = png(16, 16, lambda x, y: (255, 255, 255, ((x * 7919 + y * 104729) % 13)))
    check = png(12, 12, lambda x, y: (255, 255, 255, 255 if (y == 8 - abs(x - 4) // 1 and x < 5)
                                      or (x >= 4 and y == 8 - (x - 4)) else 0))
    return [("Grip", grip), ("RubberBandHatch", hatch), ("Noise", noise), ("Check", check)]


# State lists the style picks from (the names match by their keywords).
BUTTON = ["Default", "Hover", "Pressed", "Disabled"]
CHECKABLE = ["Default", "Hover", "Pressed", "Checked", "Checked Hover", "Checked Pressed", "Disabled",
             "Checked Disabled"]


def look(state):
    """Fill, edge and text of a neutral control in a state."""
    if "Disabled" in state:
        return "ctldis", "strokedis", "textdis"
    if "Checked" in state:
        fill = "accentpress" if "Pressed" in state else "accenthover" if "Hover" in state else "accent"
        return fill, fill, "onaccent"
    if "Pressed" in state:
        return "ctlpress", "stroke", "text2"
    if "Hover" in state:
        return "ctlhover", "stroke", "text"
    return "ctl", "stroke", "text"


def accent_look(state):
    if "Disabled" in state:
        return "accentdis", "accentdis", "onaccentdis"
    fill = "accentpress" if "Pressed" in state else "accenthover" if "Hover" in state else "accent"
    return fill, fill, "onaccent"


def flat_look(state):
    """A control without a surface until it is pointed at."""
    if "Disabled" in state:
        return None, None, "textdis"
    if "Checked" in state:
        return "selectsoft", None, "text"
    if "Pressed" in state:
        return "ctlpress", None, "text2"
    if "Hover" in state:
        return "ctlhover", None, "text"
    return None, None, "text"


def glyph_color(state):
    if "Disabled" in state:
        return "strongdis"
    return "strong"


# Glyphs drawn as strokes in a small box.
def chevron_down(a, nm, x, y, w, h, color, anchor, fixed="wh"):
    return a.path(nm, x, y, w, h, [(0, h * 0.25), (w / 2, h * 0.75), (w, h * 0.25)], stroke=color, width=1.2,
                  anchor=anchor, fixed=fixed)


def chevron_up(a, nm, x, y, w, h, color, anchor, fixed="wh"):
    return a.path(nm, x, y, w, h, [(0, h * 0.75), (w / 2, h * 0.25), (w, h * 0.75)], stroke=color, width=1.2,
                  anchor=anchor, fixed=fixed)


def chevron_right(a, nm, x, y, w, h, color, anchor, fixed="wh"):
    return a.path(nm, x, y, w, h, [(w * 0.25, 0), (w * 0.75, h / 2), (w * 0.25, h)], stroke=color, width=1.2,
                  anchor=anchor, fixed=fixed)


def chevron_left(a, nm, x, y, w, h, color, anchor, fixed="wh"):
    return a.path(nm, x, y, w, h, [(w * 0.75, 0), (w * 0.25, h / 2), (w * 0.75, h)], stroke=color, width=1.2,
                  anchor=anchor, fixed=fixed)


def check_mark(a, nm, x, y, w, h, color, anchor="", fixed="wh"):
    return a.path(nm, x, y, w, h, [(0, h * 0.55), (w * 0.36, h * 0.9), (w, h * 0.1)], stroke=color, width=1.6,
                  anchor=anchor, fixed=fixed)


def dash(a, nm, x, y, w, h, color, anchor=""):
    return a.rect(nm, x, y + h / 2 - 1, w, 2, fill=color, radius=1, anchor=anchor, fixed="wh")


def cross(a, nm, x, y, w, h, color, anchor="", width=1.2):
    return a.group(nm, x, y, w, h, [
        a.path(None, 0, 0, w, h, [(0, 0), (w, h)], stroke=color, width=width),
        a.path(None, 0, 0, w, h, [(w, 0), (0, h)], stroke=color, width=width)], anchor=anchor, fixed="wh")


def focus(a, x, y, w, h, radius, visible_state=True):
    """The keyboard focus ring: a two-unit edge just outside the surface."""
    return a.rect("[Focus]", x, y, w, h, stroke="text", width=2, radius=radius)


# ---------------------------------------------------------------- indicators

def check_indicator(a, x, y, size=20, anchor="l", menu=False, list_item=False):
    """The box of a check box, tick or dash inside, the accent when on."""
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked", "Checked Hover", "Checked Pressed", "PartiallyChecked",
                  "PartiallyChecked Hover", "Disabled", "Checked Disabled", "PartiallyChecked Disabled"]:
        on = "Checked" in state
        if "Disabled" in state:
            fill, edge, ink = ("accentdis" if on else "ctldis"), ("accentdis" if on else "strokedis"), "onaccentdis"
        elif on:
            fill = "accentpress" if "Pressed" in state else "accenthover" if "Hover" in state else "accent"
            edge, ink = fill, "onaccent"
        else:
            fill = "ctlpress" if "Pressed" in state else "ctlhover" if "Hover" in state else "edit"
            edge, ink = "strong", "onaccent"
        children = []
        if "PartiallyChecked" in state:
            children.append(dash(a, "Mark", size * 0.25, size * 0.25, size * 0.5, size * 0.5, ink))
        elif on:
            children.append(check_mark(a, "Mark", size * 0.22, size * 0.25, size * 0.56, size * 0.5, ink))
        if menu and not on and "Partially" not in state:
            fill, edge = None, None
        children.append(a.rect("Box", 0, 0, size, size, fill=fill, stroke=edge, radius=4))
        states.append((state, children))
    return a.component("[CheckIndicator]", size, size, states, x=x, y=y, anchor=anchor, fixed="wh")


def radio_indicator(a, x, y, size=20, anchor="l"):
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked", "Checked Hover", "Checked Pressed", "Disabled",
                  "Checked Disabled"]:
        on = "Checked" in state
        dis = "Disabled" in state
        if on:
            ring = "accentdis" if dis else "accentpress" if "Pressed" in state else "accenthover" if "Hover" in state \
                else "accent"
            dot = size * (0.35 if "Pressed" in state else 0.5 if "Hover" in state else 0.42)
            children = [a.ellipse("Dot", (size - dot) / 2, (size - dot) / 2, dot, dot,
                                  fill="onaccentdis" if dis else "onaccent", anchor="", fixed="wh"),
                        a.ellipse("Ring", 0, 0, size, size, fill=ring, anchor="", fixed="wh")]
        else:
            fill = "ctldis" if dis else "ctlpress" if "Pressed" in state else "ctlhover" if "Hover" in state \
                else "edit"
            children = [a.ellipse("Ring", 0, 0, size, size, fill=fill, stroke="strongdis" if dis else "strong",
                                  anchor="", fixed="wh")]
        states.append((state, children))
    return a.component("[CheckIndicator]", size, size, states, x=x, y=y, anchor=anchor, fixed="wh")


def switch_indicator(a, x, y, w=40, h=20, anchor="l"):
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked", "Checked Hover", "Checked Pressed", "Disabled",
                  "Checked Disabled"]:
        on = "Checked" in state
        dis = "Disabled" in state
        knob = h * (0.6 if "Hover" in state else 0.7 if "Pressed" in state else 0.5)
        if on:
            track = "accentdis" if dis else "accenthover" if "Hover" in state else "accent"
            children = [a.ellipse("Knob", w - h / 4 - knob, (h - knob) / 2, knob, knob,
                                  fill="onaccentdis" if dis else "onaccent", anchor="r", fixed="wh"),
                        a.rect("Track", 0, 0, w, h, fill=track, radius=h / 2)]
        else:
            children = [a.ellipse("Knob", h / 4, (h - knob) / 2, knob, knob, fill="strongdis" if dis else "strong",
                                  anchor="l", fixed="wh"),
                        a.rect("Track", 0, 0, w, h, fill="ctlhover" if "Hover" in state else "edit",
                               stroke="strongdis" if dis else "strong", radius=h / 2)]
        states.append((state, children))
    return a.component("[CheckIndicator]", w, h, states, x=x, y=y, anchor=anchor, fixed="wh")


def arrow_button(a, nm, w, h, direction, x=None, y=None, anchor="ltrb", fixed="", flat=True, dock=None):
    """A small button with a chevron: spin boxes, scroll bars, tab scrolling."""
    glyph = {"up": chevron_up, "down": chevron_down, "left": chevron_left, "right": chevron_right}[direction]
    states = []
    for state in BUTTON:
        fill, _, _ = flat_look(state) if flat else look(state)
        gw, gh = min(w, h) * 0.4, min(w, h) * 0.4
        states.append((state, [glyph(a, "Glyph", (w - gw) / 2, (h - gh) / 2, gw, gh, glyph_color(state), ""),
                               a.rect("Face", 1, 1, w - 2, h - 2, fill=fill, radius=3)]))
    return a.component(nm, w, h, states, x=x, y=y, anchor=anchor, fixed=fixed, dock=dock)


def caption_button(a, nm, w, h, glyph, x, y, anchor="r", danger=False):
    """A window caption button: flat, the close button turns red under the
    pointer."""
    states = []
    for state in ["Default", "Hover", "Pressed", "Disabled", "Checked"]:
        ink = "textdis" if "Disabled" in state else "text"
        if danger and ("Hover" in state or "Pressed" in state):
            face, ink = CLOSE_RED, "#ffffff"
        else:
            face = "ctlpress" if "Pressed" in state else "ctlhover" if "Hover" in state else None
        g = 10
        gx, gy = (w - g) / 2, (h - g) / 2
        if glyph == "close":
            mark = cross(a, "Glyph", gx, gy, g, g, ink)
        elif glyph == "min":
            mark = a.rect("Glyph", gx, h / 2, g, 1, fill=ink, anchor="", fixed="wh")
        elif glyph == "max":
            if "Checked" in state:
                mark = a.group("Glyph", gx, gy, g, g, [
                    a.rect(None, 0, 2, 8, 8, stroke=ink, anchor="", fixed="wh"),
                    a.path(None, 2, 0, 8, 8, [(0, 2), (0, 0), (8, 0), (8, 8), (6, 8)], stroke=ink)],
                    anchor="", fixed="wh")
            else:
                mark = a.rect("Glyph", gx, gy, g, g, stroke=ink, radius=1, anchor="", fixed="wh")
        elif glyph == "normal":
            mark = a.group("Glyph", gx, gy, g, g, [
                a.rect(None, 0, 2, 8, 8, stroke=ink, anchor="", fixed="wh"),
                a.path(None, 2, 0, 8, 8, [(0, 2), (0, 0), (8, 0), (8, 8), (6, 8)], stroke=ink)],
                anchor="", fixed="wh")
        elif glyph in ("shade", "unshade"):
            mark = (chevron_up if glyph == "shade" else chevron_down)(a, "Glyph", gx, gy, g, g, ink, "")
        elif glyph == "help":
            mark = a.text("Glyph", gx - 2, gy - 3, g + 4, g + 6, ink, "?", size=11, anchor="")
        elif glyph == "float":
            mark = a.group("Glyph", gx, gy, g, g, [
                a.rect(None, 0, 3, 7, 7, stroke=ink, anchor="", fixed="wh"),
                a.path(None, 3, 0, 7, 7, [(0, 3), (0, 0), (7, 0), (7, 7), (4, 7)], stroke=ink)],
                anchor="", fixed="wh")
        elif glyph == "back":
            mark = a.path("Glyph", gx, gy, g, g, [(g / 2, 0), (0, g / 2), (g / 2, g), (0, g / 2), (g, g / 2)],
                          stroke=ink, width=1.2, anchor="")
        elif glyph == "settings":
            mark = a.group("Glyph", gx, gy, g, g, [
                a.ellipse(None, 0, 0, g, g, stroke=ink, anchor="", fixed="wh"),
                a.ellipse(None, 3, 3, 4, 4, stroke=ink, anchor="", fixed="wh")], anchor="", fixed="wh")
        elif glyph == "dark":
            mark = a.group("Glyph", gx, gy, g, g, [
                a.ellipse(None, 0, 0, g, g, stroke=ink, anchor="", fixed="wh"),
                a.path(None, 0, 0, g, g, [(g / 2, 0), (g / 2, g)], stroke=ink)], anchor="", fixed="wh")
        else:
            mark = a.text("Glyph", 0, 0, w, h, ink, "\u2026", size=11)
        states.append((state, [mark, a.rect("Face", 0, 0, w, h, fill=face)]))
    return a.component(nm, w, h, states, x=x, y=y, anchor=anchor, fixed="wh")


def close_button(a, nm, size, x, y, anchor="r", float_glyph=False, dock=None):
    states = []
    for state in BUTTON:
        fill, _, _ = flat_look(state)
        g = size * 0.4
        ink = glyph_color(state)
        if float_glyph:
            mark = a.group("Glyph", (size - g) / 2, (size - g) / 2, g, g, [
                a.rect(None, 0, g * 0.3, g * 0.7, g * 0.7, stroke=ink, anchor="", fixed="wh"),
                a.path(None, g * 0.3, 0, g * 0.7, g * 0.7, [(0, g * 0.3), (0, 0), (g * 0.7, 0), (g * 0.7, g * 0.7),
                                                        (g * 0.4, g * 0.7)], stroke=ink)], anchor="", fixed="wh")
        else:
            mark = cross(a, "Glyph", (size - g) / 2, (size - g) / 2, g, g, ink)
        states.append((state, [mark,
                               a.rect("Face", 0, 0, size, size, fill=fill, radius=3, anchor="", fixed="wh")]))
    return a.component(nm, size, size, states, x=x, y=y, anchor=anchor, fixed="wh", dock=dock)


def menu_arrow(a, x, y, anchor="r", down=True, color="strong"):
    glyph = chevron_down if down else chevron_right
    return glyph(a, "[MenuArrow]", x, y, 8, 8, color, anchor)


def button_check(a, x, y, w, anchor="b"):
    """What a checkable button adds: the whole surface turns to the accent
    when on, so its indicator is only a short bar under the label, which
    tells a toggle from a plain button that happens to be pressed."""
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked", "Checked Hover", "Checked Pressed", "Disabled",
                  "Checked Disabled"]:
        on = "Checked" in state
        ink = ("onaccentdis" if "Disabled" in state else "onaccent") if on else \
            ("strokedis" if "Disabled" in state else "stroke")
        states.append((state, [a.rect("Bar", (w - 12) / 2, 0, 12, 2, fill=ink, radius=1, anchor="", fixed="wh")]))
    return a.component("[CheckIndicator]", w, 2, states, x=x, y=y, anchor=anchor, fixed="h")


def part(a, nm, x, y, w, h, states, looks, anchor="ltrb", fixed="", radius=4):
    """A sub-element the style gives a state of its own (the part of a
    control under the pointer or pressed): a nested component whose
    surface follows looks(state)."""
    out = []
    for state in states:
        fill, edge = looks(state)[:2]
        out.append((state, [a.rect("Face", 0, 0, w, h, fill=fill, stroke=edge, radius=radius)]))
    return a.component(nm, w, h, out, x=x, y=y, anchor=anchor, fixed=fixed)


def glyph_part(a, nm, x, y, w, h, glyph, anchor="r"):
    """A small glyph that darkens under the pointer, as a nested component."""
    states = []
    for state in BUTTON:
        ink = "textdis" if "Disabled" in state else "text" if ("Hover" in state or "Pressed" in state) \
            else "strong"
        states.append((state, [glyph(a, "Glyph", 0, 0, w, h, ink, "")]))
    return a.component(nm, w, h, states, x=x, y=y, anchor=anchor, fixed="wh")


# ---------------------------------------------------------------- components

def components(a):
    out = []
    add = out.append

    # Building blocks: parts other components carry copies of.
    add(arrow_button(a, "ArrowButtonLeft", 16, 24, "left"))
    add(arrow_button(a, "ArrowButtonRight", 16, 24, "right"))
    add(a.component("CheckBoxIndicator", 20, 20, [("Default", [check_indicator(a, 0, 0)])]))
    add(column_filter_button(a, "ColumnFilterButton"))
    add(combo_picker(a))
    add(command_button(a, "CommandButton", vertical=False))
    add(command_button(a, "CommandButtonVertical", vertical=True))
    add(a.component("ControlAsset", 32, 32, [(s, [a.rect("Surface", 0, 0, 32, 32, *look(s)[:2], radius=4)])
                                             for s in BUTTON]))
    add(a.component("ControlBase", 32, 32, [(s, [a.rect("[Base]", 0, 0, 32, 32, *look(s)[:2], radius=4)])
                                            for s in BUTTON]))
    add(a.component("ControlContent", 32, 32, [(s, [a.text("[:text]", 4, 0, 24, 32, look(s)[2])])
                                               for s in BUTTON]))
    add(a.component("DockTitleBarButton", 20, 20, [("Default", [close_button(a, "[Close]", 20, 0, 0)])]))
    add(a.component("DockWidgetButton", 20, 20, [("Default", [close_button(a, "[Float]", 20, 0, 0, float_glyph=True)])]))
    add(a.component("FocusRect", 32, 32, [("Default", [focus(a, 0, 0, 32, 32, 4)])]))
    add(a.component("ListCheckBoxIndicator", 20, 20, [("Default", [check_indicator(a, 0, 0, list_item=True)])]))
    add(a.component("MenuCheckBoxIndicator", 20, 20, [("Default", [check_indicator(a, 0, 0, menu=True)])]))
    add(arrow_button(a, "MoreButton", 16, 32, "down"))
    add(check_box(a))
    add(combo_box(a))
    add(command_link(a))
    add(frame(a, "Qt / Dialog", fill="bg", edge=None))
    add(dock_frame(a))
    add(dock_title(a))
    add(group_box(a))
    for variant in ["", "[:first]", "[:last]", "[:middle]", "[:single]"]:
        add(header_section(a, "Qt / HeaderSection" + variant, variant))
    add(frame(a, "Qt / HeaderView", fill="edit", edge=None))
    add(frame(a, "Qt / Label", fill=None, edge=None, inset=0))
    add(line_edit(a, "Qt / LineEdit", flat=False))
    add(line_edit(a, "Qt / LineEdit[:flat]", flat=True))
    add(frame(a, "Qt / ListView", fill="edit", edge="stroke"))
    for variant in ["", "[:first]", "[:last]", "[:middle]", "[:single]"]:
        add(list_item(a, "Qt / ListViewItem" + variant))
    add(list_item(a, "Qt / ListViewItem-Card", card=True))
    add(list_row(a, "Qt / ListViewRow"))
    add(list_row(a, "Qt / ListViewRow[:single]"))
    add(mdi_controls(a))
    add(main_window(a, "Qt / MainWindow", mdi=False))
    add(menu(a, "Qt / Menu"))
    add(menu_bar(a))
    add(menu_bar_item(a))
    add(menu_item(a))
    add(menu_separator(a))
    add(menu_scroller(a, "Qt / MenuScrollerDown", down=True))
    add(menu_scroller(a, "Qt / MenuScrollerUp", down=False))
    add(frame(a, "Qt / Panel", fill=None, edge="stroke"))
    add(progress(a, "Qt / ProgressBar", 8))
    add(progress(a, "Qt / ProgressBar-Lite", 3))
    add(push_button(a, "Qt / PushButton", look))
    add(push_button(a, "Qt / PushButton[:accent]", accent_look))
    add(push_button(a, "Qt / PushButton[:flat]", flat_look))
    add(radio_button(a))
    add(a.component("Qt / RubberBand", 40, 40, [("Default", [
        a.rect("[Base]", 0, 0, 40, 40, fill="accent", stroke="accent", opacity=0.3)])]))
    add(frame(a, "Qt / ScrollArea", fill=None, edge="stroke"))
    add(scroll_bar(a, "Qt / ScrollBar", lite=False))
    add(scroll_bar(a, "Qt / ScrollBar-Lite", lite=True))
    add(slider(a))
    add(spin_box(a))
    add(splitter(a))
    add(frame(a, "Qt / StackedPanel", fill=None, edge=None, inset=0))
    add(a.component("Qt / StatusBar", 200, 24, [("Default", [
        a.rect("Line", 0, 0, 200, 1, fill="stroke", anchor="ltr", fixed="h"),
        a.rect("[Base]", 0, 0, 200, 24, fill="bg")])]))
    add(status_item(a, "Qt / StatusBarItem"))
    add(tab(a))
    add(tab_bar(a))
    add(a.component("Qt / TabPanel", 200, 200, [("Default", [
        a.rect("[ContentFrame]", 1, 1, 198, 198),
        a.rect("[Base]", 0, 0, 200, 200, fill="alt", stroke="stroke", radius=(0, 4, 4, 4))])]))
    add(frame(a, "Qt / TableView", fill="edit", edge="stroke"))
    add(tool_bar(a))
    add(a.component("Qt / ToolBox", 200, 200, [("Default", [a.rect("[ContentFrame]", 0, 0, 200, 200),
                                                           a.rect("[Base]", 0, 0, 200, 200, fill="bg")])]))
    add(tool_box_item(a))
    add(tool_button(a, "Qt / ToolButton", flat=False))
    add(a.component("Qt / ToolButton-Separator", 9, 32, [("Default", [
        a.rect("Line", 4, 6, 1, 20, fill="stroke", anchor="tb", fixed="w")])]))
    add(tool_button(a, "Qt / ToolButton[:flat]", flat=True))
    add(tool_button(a, "Qt / ToolButton[:text-under-icon]", flat=True, under=True))
    add(tree_branch(a))
    add(main_window(a, "Qt / Window-MDI", mdi=True))
    add(ribbon_frame(a))
    add(ribbon_button(a))
    add(status_item(a, "Zarvel / RibbonStatusBarItem"))
    add(ribbon_system_button(a))
    add(ribbon_tab(a))
    add(ribbon_tab_bar(a))
    add(toggle_switch(a, "Zarvel / ToggleSwitch", left=False))
    add(toggle_switch(a, "Zarvel / ToggleSwitch[:text-align-left]", left=True))
    add(a.component("RadioButtonIndicator", 20, 20, [("Default", [radio_indicator(a, 0, 0)])]))
    add(ribbon_button_menu(a))
    add(arrow_button(a, "ScrollBarButton", 16, 16, "up"))
    add(scroll_slider(a, "ScrollBarSlider", 8))
    add(scroll_slider(a, "ScrollBarSliderLite", 3))
    add(slider_handle(a, "SliderHandle", 0, 0, top=True))
    add(sort_indicator(a, "SortIndicator", 0, 0, top=True))
    add(arrow_button(a, "SpinButtonDown", 20, 14, "down"))
    add(arrow_button(a, "SpinButtonUp", 20, 14, "up"))
    add(close_button(a, "TabCloseButton", 16, 0, 0, anchor="ltrb"))
    add(a.component("ToggleSwitchIndicator", 40, 20, [("Default", [switch_indicator(a, 0, 0)])]))
    add(tool_button_menu(a))
    add(caption_button(a, "WindowTitleBarButton", 46, 32, "close", None, None, danger=True))
    add(caption_button(a, "WindowTitleBarButtonMDI", 32, 24, "close", None, None, danger=True))
    return out


def frame(a, nm, fill, edge, inset=1):
    w, h = 200, 120
    return a.component(nm, w, h, [("Default", [
        a.rect("[ContentFrame]", inset, inset, w - 2 * inset, h - 2 * inset),
        a.rect("[Base]", 0, 0, w, h, fill=fill, stroke=edge, radius=4 if edge else 0)])])


def push_button(a, nm, looks):
    w, h = 96, 32
    states = []
    for state in CHECKABLE:
        fill, edge, ink = looks(state)
        arrow = ink if "Checked" in state else glyph_color(state)
        # Icon and menu arrow are docked beside the label, so that the label
        # keeps clear of them and takes their room when they are not shown;
        # the label is drawn where it lies while both rest hidden.
        states.append((state, [
            a.rect("[:icon]", 12, 8, 16, 16, anchor="l", fixed="wh"),
            a.group(None, 12, 0, w - 24, h, [
                a.rect("[Icon]", 0, 0, 16, h, fixed="w", dock="left:4"),
                a.group("[MenuArrow]", w - 32, 0, 8, h, [chevron_down(a, None, 0, 12, 8, 8, arrow, "")],
                        fixed="w", dock="right:4"),
                a.text("[:text]", 0, 0, w - 24, h, ink),
                a.rect("[Content]", 0, 4, w - 24, h - 8),
                a.rect("[ContentFrame]", 0, 4, w - 24, h - 8)]),
            button_check(a, 0, h - 2, w),
            focus(a, -3, -3, w + 6, h + 6, 6),
            a.rect("[Base]", 0, 0, w, h, fill=fill, stroke=edge, radius=4)]))
    return a.component(nm, w, h, states)


def command_button(a, nm, vertical):
    w, h = (72, 72) if vertical else (160, 40)
    states = []
    for state in BUTTON:
        fill, edge, ink = flat_look(state)
        if vertical:
            kids = [a.rect("[:icon]", 20, 8, 32, 32, anchor="t", fixed="wh"),
                    a.text("[:text]", 4, 44, 64, 24, ink, anchor="lrb")]
        else:
            kids = [a.rect("[:icon]", 8, 8, 24, 24, anchor="l", fixed="wh"),
                    a.text("[:text]", 40, 0, w - 48, h, ink, align="left|vcenter")]
        states.append((state, kids + [a.rect("[Base]", 0, 0, w, h, fill=fill, stroke=edge, radius=4)]))
    return a.component(nm, w, h, states)


def command_link(a):
    w, h = 240, 56
    states = []
    for state in CHECKABLE[:4] + ["Disabled"]:
        fill, _, ink = flat_look(state)
        link = "textdis" if "Disabled" in state else "text" if "Checked" in state else \
            "accentpress" if "Pressed" in state else "accent"
        states.append((state, [
            chevron_right(a, "[Icon]", 12, 18, 12, 12, link, "l"),
            a.rect("[:icon]", 10, 16, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 36, 6, w - 44, 24, link, align="left|vcenter", size=14, anchor="ltr"),
            a.text("[:description]", 36, 30, w - 44, 20, "text2" if "Disabled" not in state else "textdis",
                   align="left|vcenter", anchor="ltrb"),
            menu_arrow(a, w - 20, h / 2 - 4, down=True, color=link),
            button_check(a, 0, h - 5, w),
            focus(a, -3, -3, w + 6, h + 6, 6),
            a.rect("[Base]", 0, 0, w, h, fill=fill, radius=4)]))
    return a.component("Qt / CommandButton", w, h, states)


def labelled(a, nm, indicator, ind_w, left=False):
    w, h = 120, 20
    states = []
    for state in ["Default", "Hover", "Pressed", "Disabled"]:
        ink = "textdis" if "Disabled" in state else "text"
        if left:
            kids = [indicator(a, w - ind_w, 2, anchor="r"),
                    a.text("[:text]", 0, 0, w - ind_w - 8, h, ink, align="left|vcenter"),
                    a.rect("[Content]", 0, 0, w - ind_w - 8, h),
                    a.rect("[Text]", 0, 0, w - ind_w - 8, h)]
        else:
            kids = [indicator(a, 0, 2 if ind_w > 16 else 2),
                    a.text("[:text]", ind_w + 8, 0, w - ind_w - 8, h, ink, align="left|vcenter"),
                    a.rect("[Content]", ind_w + 8, 0, w - ind_w - 8, h),
                    a.rect("[Text]", ind_w + 8, 0, w - ind_w - 8, h)]
        kids.append(focus(a, -2, -2, w + 4, h + 4, 4))
        states.append((state, kids))
    return a.component(nm, w, h, states)


def check_box(a):
    return labelled(a, "Qt / CheckBox", lambda a, x, y, anchor="l": check_indicator(a, x, y, 16, anchor=anchor), 16)


def radio_button(a):
    return labelled(a, "Qt / RadioButton", lambda a, x, y, anchor="l": radio_indicator(a, x, y, 16, anchor=anchor),
                    16)


def toggle_switch(a, nm, left):
    return labelled(a, nm, lambda a, x, y, anchor="l": switch_indicator(a, x, y, 32, 16, anchor=anchor), 32, left)


def line_edit(a, nm, flat):
    w, h = 160, 32
    states = []
    for state in ["Default", "Hover", "Focused", "Disabled"]:
        dis = "Disabled" in state
        fill = "editdis" if dis else "edit" if ("Focused" in state or not flat) else None
        edge = None if flat else ("strokedis" if dis else "stroke")
        line = "accent" if "Focused" in state else ("strokedis" if dis else "strong")
        states.append((state, [
            a.rect("[Focus]", 0, h - 2, w, 2, fill="accent", radius=(0, 0, 4, 4), anchor="lrb", fixed="h"),
            a.rect("Underline", 0, h - 1, w, 1, fill=line, anchor="lrb", fixed="h"),
            a.rect("[Text]", 10, 0, w - 20, h),
            a.rect("[ContentFrame]", 10, 4, w - 20, h - 8),
            a.rect("[Base]", 0, 0, w, h, fill=fill, stroke=edge, radius=4)]))
    return a.component(nm, w, h, states)


def combo_picker(a):
    return a.component("ComboBoxPicker", 24, 24, [(s, [chevron_down(a, "Glyph", 8, 8, 8, 8, glyph_color(s), ""),
                                                      a.rect("Face", 0, 0, 24, 24, fill=flat_look(s)[0], radius=3)])
                                                  for s in BUTTON])


def combo_box(a):
    w, h = 160, 32
    states = []
    for state in ["Default", "Hover", "Pressed", "Focused", "Disabled"]:
        fill, edge, ink = look(state)
        states.append((state, [
            glyph_part(a, "[MenuArrow]", w - 22, 12, 8, 8, chevron_down),
            a.rect("[Icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 10, 0, w - 40, h, ink, align="left|vcenter"),
            a.component("[Text]", w - 40, h, [(s, []) for s in ["Default", "Hover", "Pressed", "Disabled"]],
                        x=10, y=0),
            a.rect("[Focus]", 0, h - 2, w, 2, fill="accent", radius=(0, 0, 4, 4), anchor="lrb", fixed="h"),
            a.rect("[ContentFrame]", 10, 4, w - 40, h - 8),
            a.rect("[Base]", 0, 0, w, h, fill=fill, stroke=edge, radius=4)]))
    return a.component("Qt / ComboBox", w, h, states)


def spin_box(a):
    w, h = 120, 32
    states = []
    for state in ["Default", "Hover", "Focused", "Disabled"]:
        dis = "Disabled" in state
        states.append((state, [
            arrow_button(a, "[Up]", 20, 14, "up", x=w - 24, y=2, anchor="rt", fixed="wh"),
            arrow_button(a, "[Down]", 20, 14, "down", x=w - 24, y=h - 16, anchor="rb", fixed="wh"),
            a.rect("[Text]", 10, 0, w - 40, h),
            a.rect("[Focus]", 0, h - 2, w, 2, fill="accent", radius=(0, 0, 4, 4), anchor="lrb", fixed="h"),
            a.rect("Underline", 0, h - 1, w, 1, fill="strongdis" if dis else "strong", anchor="lrb", fixed="h"),
            a.rect("[ContentFrame]", 10, 4, w - 40, h - 8),
            a.rect("[Base]", 0, 0, w, h, fill="editdis" if dis else "edit", stroke="strokedis" if dis else "stroke",
                   radius=4)]))
    return a.component("Qt / SpinBox", w, h, states)


def scroll_slider(a, nm, thickness, x=None, y=None, w=12, h=40):
    states = []
    for state in BUTTON:
        ink = "strongdis" if "Disabled" in state else "text2" if "Pressed" in state or "Hover" in state else "strong"
        t = thickness + (2 if "Hover" in state or "Pressed" in state else 0)
        states.append((state, [a.rect("Thumb", (w - t) / 2, 0, t, h, fill=ink, radius=t / 2, anchor="tb",
                                      fixed="w")]))
    return a.component(nm if x is None else "[Slider]", w, h, states, x=x, y=y)


def scroll_bar(a, nm, lite):
    w, h = (12, 120) if lite else (16, 120)
    states = []
    for state in BUTTON:
        kids = []
        b = 12 if lite else 16
        kids += [arrow_button(a, "[Up]", w, b, "up", x=0, y=0, anchor="ltr", fixed="h"),
                 arrow_button(a, "[Down]", w, b, "down", x=0, y=h - b, anchor="lrb", fixed="h")]
        kids += [scroll_slider(a, None, 4 if lite else 6, x=0, y=24, w=w, h=40),
                 part(a, "[Groove]", 0, b, w, h - 2 * b, BUTTON,
                      lambda st: ("ctlhover" if "Hover" in st and not lite else None, None), radius=0),
                 a.rect("[Base]", 0, 0, w, h, fill="bg" if not lite else None)]
        states.append((state, kids))
    return a.component(nm, w, h, states)


def slider_handle(a, nm, x, y, top=False):
    size = 20
    states = []
    for state in BUTTON:
        dis = "Disabled" in state
        dot = 12 if "Hover" in state else 8 if "Pressed" in state else 10
        states.append((state, [
            a.ellipse("Dot", (size - dot) / 2, (size - dot) / 2, dot, dot, fill="accentdis" if dis else "accent",
                      anchor="", fixed="wh"),
            a.ellipse("Ring", 0, 0, size, size, fill="ctl", stroke="stroke", anchor="", fixed="wh")]))
    return a.component(nm if top else "[Slider]", size, size, states, x=None if top else x, y=None if top else y,
                       anchor="l", fixed="wh")


def slider(a):
    w, h = 120, 20
    states = []
    for state in ["Default", "Hover", "Pressed", "Disabled"]:
        dis = "Disabled" in state
        states.append((state, [
            slider_handle(a, None, 40, 0),
            a.rect("[Progress]", 0, 8, 50, 4, fill="accentdis" if dis else "accent", radius=2, anchor="l",
                   fixed="h"),
            a.rect("[Down]", 0, 8, 50, 4),
            part(a, "[Groove]", 0, 8, w, 4, BUTTON,
                 lambda st: ("strokedis" if "Disabled" in st else "strong" if "Hover" in st or "Pressed" in st
                             else "stroke", None), anchor="lr", fixed="h", radius=2),
            focus(a, -2, -2, w + 4, h + 4, 4)]))
    return a.component("Qt / Slider", w, h, states)


def progress(a, nm, thickness):
    """The bar is thin, so its text sits beside it at the trailing end,
    never over the groove."""
    w, h = 160, 16
    tw = 36
    gw = w - tw - 4
    y = (h - thickness) / 2
    states = []
    for state in ["Default", "Disabled"]:
        dis = "Disabled" in state
        states.append((state, [
            a.text("[:text]", w - tw, 0, tw, h, "textdis" if dis else "text", size=10, align="right|vcenter",
                   anchor="rtb", fixed="w"),
            a.rect("[Text]", w - tw, 0, tw, h, anchor="rtb", fixed="w"),
            a.rect("[Progress]", 0, y, gw * 0.6, thickness, fill="accentdis" if dis else "accent",
                   radius=thickness / 2, anchor="ltb"),
            a.rect("[Groove]", 0, y, gw, thickness, fill="stroke", radius=thickness / 2)]))
    return a.component(nm, w, h, states)


def tab(a):
    w, h = 96, 32
    states = []
    for state in ["Default", "Hover", "Pressed", "Selected", "Selected Hover", "Disabled"]:
        sel = "Selected" in state
        ink = "textdis" if "Disabled" in state else "text" if sel or "Hover" in state else "text2"
        fill = "alt" if sel else "ctlhover" if "Hover" in state else "ctlpress" if "Pressed" in state else None
        states.append((state, [
            a.rect("[Selection]", w / 2 - 8, h - 3, 16, 3, fill="accent", radius=1.5, anchor="b", fixed="wh"),
            close_button(a, "[Close]", 16, w - 22, 8),
            a.rect("[Icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
            a.rect("[:icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 10, 0, w - 20, h, ink, weight="Medium" if sel else None),
            focus(a, 1, 1, w - 2, h - 2, 4),
            a.rect("[Base]", 0, 0, w, h, fill=fill, stroke="stroke" if sel else None,
                   radius=(4, 4, 0, 0))]))
    return a.component("Qt / Tab", w, h, states)


def tab_bar(a):
    w, h = 240, 32
    return a.component("Qt / TabBar", w, h, [("Default", [
        arrow_button(a, "[Left]", 16, 24, "left", x=w - 34, y=4, anchor="rtb", fixed="w"),
        arrow_button(a, "[Right]", 16, 24, "right", x=w - 17, y=4, anchor="rtb", fixed="w"),
        a.rect("Line", 0, h - 1, w, 1, fill="stroke", anchor="lrb", fixed="h"),
        a.rect("[ContentFrame]", 0, 0, w, h - 1)])])


def menu(a, nm):
    w, h = 160, 80
    return a.component(nm, w, h, [("Default", [
        a.rect("[ContentFrame]", 4, 4, w - 8, h - 8),
        a.rect("[Base]", 0, 0, w, h, fill="tipbase", stroke="stroke", radius=8)])])


def menu_item(a):
    w, h = 160, 32
    states = []
    for state in ["Default", "Hover", "Checked", "Checked Hover", "Disabled"]:
        ink = "textdis" if "Disabled" in state else "text"
        fill = "ctlhover" if "Hover" in state else None
        states.append((state, [
            menu_arrow(a, w - 20, 12, down=False, color=glyph_color(state)),
            check_indicator(a, 10, 8, size=16, menu=True),
            a.rect("[Icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
            a.rect("[:icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 36, 0, w - 64, h, ink, align="left|vcenter"),
            a.rect("[Text]", 36, 0, w - 64, h),
            a.rect("[Default]", 4, 10, 3, 12, fill="accent", radius=1.5, anchor="l", fixed="wh"),
            a.rect("[Base]", 4, 2, w - 8, h - 4, fill=fill, radius=4)]))
    return a.component("Qt / MenuItem", w, h, states)


def menu_separator(a):
    return a.component("Qt / MenuItem-Separator", 160, 9, [("Default", [
        a.group("[Text]", 12, 0, 136, 9, [a.text("[:text]", 0, 0, 136, 9, "text2", size=10, align="left|vcenter")]),
        a.rect("Line", 0, 4, 160, 1, fill="stroke", anchor="lr", fixed="h")])])


def menu_scroller(a, nm, down):
    glyph = chevron_down if down else chevron_up
    return a.component(nm, 160, 16, [(s, [glyph(a, "Glyph", 76, 4, 8, 8, glyph_color(s), ""),
                                         a.rect("[Base]", 0, 0, 160, 16, fill=flat_look(s)[0])]) for s in BUTTON])


def menu_bar(a):
    return a.component("Qt / MenuBar", 240, 32, [("Default", [
        a.rect("[ContentFrame]", 4, 2, 232, 28),
        a.rect("[Base]", 0, 0, 240, 32, fill="bg")])])


def menu_bar_item(a):
    w, h = 56, 32
    states = []
    for state in ["Default", "Hover", "Pressed", "Disabled"]:
        fill, _, ink = flat_look(state)
        states.append((state, [a.text("[:text]", 8, 0, w - 16, h, ink),
                               a.rect("[Base]", 0, 4, w, h - 8, fill=fill, radius=4)]))
    return a.component("Qt / MenuBarItem", w, h, states)


def tool_button(a, nm, flat, under=False):
    """Tool buttons rest without a surface; the plain kind shows its edge
    under the pointer, the flat kind only a tint."""
    w, h = (64, 64) if under else (64, 32)

    def surface(st):
        fill, edge, _ = flat_look(st)
        if not flat and fill is not None and "Checked" not in st:
            edge = "stroke"
        return fill, edge

    states = []
    for state in CHECKABLE:
        ink = flat_look(state)[2]
        # [Icon] and [Text] only mark where the parts go: the icon or arrow
        # and the label are painted into "[:icon]" and "[:text]" whichever
        # the style shows.
        if under:
            kids = [a.rect("[Icon]", 16, 6, 32, 32, anchor="t", fixed="wh"),
                    a.rect("[:icon]", 16, 6, 32, 32, anchor="t", fixed="wh"),
                    a.rect("[Text]", 2, 40, w - 4, 20, anchor="lrb"),
                    a.text("[:text]", 2, 40, w - 4, 20, ink, anchor="lrb")]
        else:
            # [Icon] is docked: without an icon the label starts where the
            # icon would have. The label is drawn where it lies while the
            # icon rests hidden, as the group measures it from the room the
            # docked parts leave.
            kids = [a.rect("[:icon]", 8, 8, 16, 16, anchor="l", fixed="wh"),
                    a.group(None, 8, 0, w - 12, h, [
                        a.rect("[Icon]", 0, 0, 16, h, fixed="w", dock="left:4"),
                        a.rect("[Text]", 0, 0, w - 12, h),
                        a.text("[:text]", 0, 0, w - 12, h, ink, align="left|vcenter", anchor="ltrb")])]
        kids += [chevron_down(a, "[MenuArrow]", w - 12, h - 12, 8, 8, glyph_color(state), "rb"),
                 part(a, "[MenuButton]", w - 14, 0, 14, h, CHECKABLE, surface, anchor="rtb", fixed="w"),
                 focus(a, -2, -2, w + 4, h + 4, 6),
                 part(a, "[Base]", 0, 0, w, h, CHECKABLE, surface)]
        states.append((state, kids))
    return a.component(nm, w, h, states)


def tool_button_menu(a):
    return a.component("ToolButtonMenu", 14, 32, [(s, [chevron_down(a, "Glyph", 3, 12, 8, 8, glyph_color(s), ""),
                                                      a.rect("Face", 0, 0, 14, 32, fill=flat_look(s)[0], radius=3)])
                                                  for s in BUTTON])


def tool_bar(a):
    w, h = 240, 40
    return a.component("Qt / ToolBar", w, h, [("Default", [
        a.group("[Grip]", 2, 8, 6, 24, [a.rect(None, 1, y, 2, 2, fill="strong", radius=1, anchor="", fixed="wh")
                                        for y in (4, 10, 16)], anchor="ltb", fixed="w"),
        arrow_button(a, "[More]", 16, 32, "down", x=w - 18, y=4, anchor="rtb", fixed="w"),
        a.rect("[ContentFrame]", 10, 4, w - 30, h - 8),
        a.rect("[Base]", 0, 0, w, h, fill="bg")])])


def header_section(a, nm, variant, suite=False):
    w, h = 96, 32
    states = []
    for state in ["Default", "Hover", "Pressed", "UpArrow", "DownArrow", "Disabled"]:
        fill, _, ink = flat_look(state)
        kids = [sort_indicator(a, None, w / 2 - 4, 1),
                a.rect("[MenuButton]", w - 20, 0, 20, h, anchor="rtb", fixed="w"),
                a.rect("[Icon]", 8, 8, 16, 16, anchor="l", fixed="wh"),
                # The label goes with [Text], which a section drawn apart
                # from its label hides: the label then comes on its own.
                a.group("[Text]", 8, 0, w - 28, h, [
                    a.text("[:text]", 0, 0, w - 28, h, ink, align="left|vcenter", weight="Medium")])]
        if suite:
            kids = [check_indicator(a, 8, 8, size=16), column_filter_button(a, "[Filter]", x=w - 40, y=6)] + kids
        if variant not in ("[:last]", "[:single]"):
            kids.append(a.rect("Divider", w - 1, 8, 1, h - 16, fill="stroke", anchor="rtb", fixed="w"))
        kids.append(a.rect("Line", 0, h - 1, w, 1, fill="stroke", anchor="lrb", fixed="h"))
        kids.append(a.rect("[Base]", 0, 0, w, h, fill=fill if fill else "edit"))
        states.append((state, kids))
    return a.component(nm, w, h, states)


def sort_indicator(a, nm, x, y, top=False):
    w, h = 8, 6
    states = [("Default", [chevron_up(a, "Glyph", 0, 0, w, h, "text2", "")]),
              ("UpArrow", [chevron_up(a, "Glyph", 0, 0, w, h, "text2", "")]),
              ("DownArrow", [chevron_down(a, "Glyph", 0, 0, w, h, "text2", "")])]
    return a.component(nm if top else "[SortIndicator]", w, h, states, x=None if top else x,
                       y=None if top else y, anchor="t", fixed="wh")


def column_filter_button(a, nm, x=None, y=None):
    size = 20
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked"]:
        ink = "accent" if "Checked" in state else glyph_color(state)
        states.append((state, [
            a.path("Funnel", 5, 6, 10, 9, [(0, 0), (10, 0), (6, 4.5), (6, 9), (4, 8), (4, 4.5)], stroke=ink,
                   closed=True, anchor=""),
            a.rect("Face", 0, 0, size, size, fill=flat_look(state)[0], radius=3)]))
    return a.component(nm, size, size, states, x=x, y=y, anchor="r" if x is not None else "ltrb",
                       fixed="wh" if x is not None else "")


def list_item(a, nm, card=False):
    w, h = (120, 120) if card else (160, 32)
    states = []
    for state in ["Default", "Hover", "Selected", "Selected Hover", "Disabled"]:
        sel = "Selected" in state
        ink = "textdis" if "Disabled" in state else "text"
        fill = "ctlpress" if sel and "Hover" in state else "selectsoft" if sel else \
            "ctlhover" if "Hover" in state else None
        if card:
            kids = [check_indicator(a, 6, 6, size=16, anchor="lt"),
                    a.rect("[Icon]", 28, 12, 64, 64, anchor="t", fixed="wh"),
                    a.text("[:text]", 4, 84, w - 8, 28, ink, anchor="lrb"),
                    a.rect("[Text]", 4, 84, w - 8, 28, anchor="lrb")]
        else:
            kids = [check_indicator(a, 8, 8, size=16),
                    a.rect("[Icon]", 8, 8, 16, 16, anchor="l", fixed="wh"),
                    a.text("[:text]", 6, 0, w - 10, h, ink, align="left|vcenter"),
                    a.rect("[Text]", 6, 0, w - 10, h)]
        kids += [a.rect("[Selection]", 0, 0 if card else 8, 3, 16 if not card else h, fill="accent", radius=1.5,
                        anchor="l" if not card else "ltb", fixed="wh" if not card else "w"),
                 a.rect("[Border]", 0, 0, w, h),
                 a.rect("[Alternative]", 0, 0, w, h, fill="alt"),
                 a.rect("[Background]", 0, 0, w, h),
                 a.rect("[Base]", 0, 0, w, h, fill=fill, radius=4)]
        states.append((state, kids))
    return a.component(nm, w, h, states)


def list_row(a, nm):
    w, h = 320, 32
    states = []
    for state in ["Default", "Hover", "Selected", "Disabled"]:
        states.append((state, [a.rect("[Selection]", 0, 0, w, h, fill="selectsoft", radius=4),
                               a.rect("[Alternative]", 0, 0, w, h, fill="alt"),
                               a.rect("[Base]", 0, 0, w, h, fill="ctlhover" if "Hover" in state else None)]))
    return a.component(nm, w, h, states)


def tree_branch(a):
    w, h = 20, 32
    states = []
    for state in ["Default", "Collapsed", "Collapsed Hover", "Expanded", "Expanded Hover"]:
        ink = "text" if "Hover" in state else "strong"
        if "Expanded" in state:
            kids = [chevron_down(a, "Glyph", 6, 12, 8, 8, ink, "")]
        elif "Collapsed" in state:
            kids = [chevron_right(a, "Glyph", 6, 12, 8, 8, ink, "")]
        else:
            kids = []
        states.append((state, kids + [a.rect("[Base]", 0, 0, w, h)]))
    return a.component("Qt / TreeBranch", w, h, states)


def group_box(a):
    w, h = 200, 120
    states = []
    for state in ["Default", "Disabled"]:
        ink = "textdis" if "Disabled" in state else "text"
        states.append((state, [
            check_indicator(a, 8, 4, size=16),
            a.rect("[Icon]", 8, 4, 16, 16, anchor="lt", fixed="wh"),
            a.text("[:text]", 8, 0, w - 16, 24, ink, align="left|vcenter", weight="Medium", anchor="ltr"),
            a.rect("[Text]", 8, 0, w - 16, 24, anchor="ltr", fixed="h"),
            a.rect("[Title]", 0, 0, w, 24, anchor="ltr", fixed="h"),
            a.rect("[ContentFrame]", 8, 32, w - 16, h - 40),
            a.rect("[Base]", 0, 24, w, h - 24, fill="alt", stroke="stroke", radius=4)]))
    return a.component("Qt / GroupBox", w, h, states)


def tool_box_item(a):
    w, h = 200, 32
    states = []
    for state in ["Default", "Hover", "Pressed", "Selected", "Disabled"]:
        fill, _, ink = flat_look(state)
        sel = "Selected" in state
        states.append((state, [
            (chevron_down if sel else chevron_right)(a, "Arrow", w - 20, 12, 8, 8, glyph_color(state), "r"),
            a.rect("[Icon]", 8, 8, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 12, 0, w - 40, h, ink, align="left|vcenter", weight="Medium" if sel else None),
            a.rect("[Selection]", 0, 8, 3, 16, fill="accent", radius=1.5, anchor="l", fixed="wh"),
            focus(a, 0, 0, w, h, 4),
            a.rect("[Base]", 0, 0, w, h, fill=fill if fill else "ctl", stroke="stroke", radius=4)]))
    return a.component("Qt / ToolBoxItem", w, h, states)


def splitter(a):
    return a.component("Qt / Splitter", 6, 40, [(s, [
        a.rect("Line", 2, 12, 2, 16, fill="text2" if s != "Default" else "stroke", radius=1, anchor="", fixed="wh")])
        for s in ["Default", "Hover", "Pressed"]])


def status_item(a, nm):
    w, h = 80, 24
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked", "Disabled"]:
        fill, _, ink = flat_look(state)
        states.append((state, [a.text("[:text]", 6, 0, w - 12, h, ink),
                               a.rect("[Icon]", 6, 4, 16, 16, anchor="l", fixed="wh"),
                               a.rect("[Base]", 0, 2, w, h - 4, fill=fill, radius=3)]))
    return a.component(nm, w, h, states)


def dock_frame(a):
    w, h = 200, 160
    return a.component("Qt / DockWidgetFrame", w, h, [("Default", [
        a.rect("[ContentFrame]", 1, 1, w - 2, h - 2),
        a.rect("[Base]", 0, 0, w, h, fill="alt", stroke="stroke", radius=4)])])


def dock_title(a):
    w, h = 200, 28
    states = []
    for state in ["Default", "Active", "Disabled"]:
        active = state == "Active"
        ink = "text" if active else "text2" if state == "Default" else "textdis"
        # Grip, icon and buttons are docked at the ends of the bar: the ones
        # a dock does not show give their room to the title, which is drawn
        # where it lies while they all rest hidden.
        states.append((state, [
            a.group(None, 4, 4, w - 8, h - 8, [
                a.group("[Grip]", 0, 0, 4, h - 8, [a.rect(None, 1, y, 2, 2, fill="strong", radius=1, anchor="",
                                                          fixed="wh") for y in (4, 9, 14)],
                        fixed="w", dock="left:4"),
                a.rect("[Icon]", 8, 0, 16, h - 8, fixed="w", dock="left:4"),
                a.rect("[:customButtons]", w - 72, 0, 0, h - 8, fixed="w", dock="right"),
                arrow_button(a, "[More]", 16, h - 8, "down", x=w - 68, y=0, fixed="w", dock="right:4"),
                close_button(a, "[Float]", 20, w - 50, 0, float_glyph=True, dock="right:2"),
                close_button(a, "[Close]", 20, w - 28, 0, dock="right:2"),
                a.text("[:text]", 0, 0, w - 8, h - 8, ink, align="left|vcenter",
                       weight="Medium" if active else None),
                a.rect("[Title]", 0, 0, w - 8, h - 8)]),
            a.rect("Accent", 0, h - 2, w, 2, fill="accent" if active else None, anchor="lrb", fixed="h"),
            a.rect("[Base]", 0, 0, w, h, fill="bg")]))
    return a.component("Qt / DockWidgetTitleBar", w, h, states)


def main_window(a, nm, mdi):
    w, h = 320, 200
    t = 28 if mdi else 32
    bw = 36 if mdi else 46
    states = []
    for state in ["Default", "Inactive"]:
        ink = "text" if state == "Default" else "inactivetext"
        kids = [caption_button(a, "[Close]", bw, t, "close", w - bw, 0, danger=True),
                caption_button(a, "[Maximize]", bw, t, "max", w - 2 * bw, 0),
                caption_button(a, "[Normal]", bw, t, "normal", w - 2 * bw, 0),
                caption_button(a, "[Minimize]", bw, t, "min", w - 3 * bw, 0),
                caption_button(a, "[Help]", bw, t, "help", w - 4 * bw, 0),
                caption_button(a, "[Settings]", bw, t, "settings", w - 4 * bw, 0),
                caption_button(a, "[DarkMode]", bw, t, "dark", w - 5 * bw, 0),
                caption_button(a, "[Shade]", bw, t, "shade", w - 4 * bw, 0),
                caption_button(a, "[Unshade]", bw, t, "unshade", w - 4 * bw, 0),
                caption_button(a, "[Back]", 40, t, "back", 0, 0, anchor="l"),
                a.component("[Icon]", 16, 16, [(st, []) for st in ["Default", "Hover", "Pressed"]],
                            x=12, y=(t - 16) / 2, anchor="l", fixed="wh"),
                a.group("[Text]", 36, 0, w - 36 - 4 * bw, t, [
                    a.text("[:text]", 0, 0, w - 36 - 4 * bw, t, ink, align="left|vcenter")], anchor="ltr",
                    fixed="h"),
                a.rect("[Title]", 36, 0, w - 36 - 4 * bw, t, anchor="ltr", fixed="h"),
                a.rect("[TitleBar]", 0, 0, w, t, fill="bg", anchor="ltr", fixed="h"),
                a.rect("[:frame]", 0, 0, w, h, stroke="stroke" if state == "Default" else "strokedis",
                       radius=0 if not mdi else (6, 6, 0, 0)),
                a.rect("[Background]", 0, 0, w, h, fill="bg")]
        states.append((state, kids))
    return a.component(nm, w, h, states)


def mdi_controls(a):
    w, h = 96, 24
    return a.component("Qt / MDIControls", w, h, [("Default", [
        caption_button(a, "[Close]", 32, h, "close", 64, 0, danger=True),
        caption_button(a, "[Normal]", 32, h, "normal", 32, 0),
        caption_button(a, "[Minimize]", 32, h, "min", 0, 0)])])


def ribbon_frame(a):
    w, h = 400, 140
    return a.component("Zarvel / RibbonBarFrame", w, h, [("Default", [
        a.rect("[ContentFrame]", 6, 40, w - 12, h - 46),
        a.rect("Line", 0, h - 1, w, 1, fill="stroke", anchor="lrb", fixed="h"),
        a.rect("Body", 4, 36, w - 8, h - 40, fill="alt", stroke="stroke", radius=6),
        a.rect("[Base]", 0, 0, w, h, fill="bg")])])


def ribbon_tab_bar(a):
    w, h = 400, 36
    return a.component("Zarvel / RibbonTabBar", w, h, [("Default", [
        a.rect("[ContentFrame]", 0, 0, w, h - 1),
        a.rect("[Base]", 0, 0, w, h, fill="bg")])])


def ribbon_tab(a):
    w, h = 80, 36
    states = []
    for state in ["Default", "Hover", "Selected", "Selected Hover", "Disabled"]:
        sel = "Selected" in state
        ink = "textdis" if "Disabled" in state else "text" if sel or "Hover" in state else "text2"
        states.append((state, [
            a.rect("[Selection]", w / 2 - 10, h - 6, 20, 3, fill="accent", radius=1.5, anchor="b", fixed="wh"),
            close_button(a, "[Close]", 16, w - 20, 10),
            a.rect("[Icon]", 8, 10, 16, 16, anchor="l", fixed="wh"),
            a.text("[:text]", 8, 0, w - 16, h - 4, ink, weight="Medium" if sel else None),
            focus(a, 1, 3, w - 2, h - 6, 4),
            a.rect("[Base]", 2, 4, w - 4, h - 8, fill="ctlhover" if "Hover" in state else None, radius=4)]))
    return a.component("Zarvel / RibbonTab", w, h, states)


def ribbon_button(a):
    """The document's ribbon button is reached only for the large kind (a
    large icon or text under the icon); small ones take the tool button
    names. So it stacks: icon on top, text under it, the menu arrow last."""
    w, h = 64, 66
    states = []
    for state in CHECKABLE:
        fill, _, ink = flat_look(state)
        states.append((state, [
            a.rect("[Icon]", 16, 4, 32, 32, anchor="t", fixed="wh"),
            a.rect("[:icon]", 16, 4, 32, 32, anchor="t", fixed="wh"),
            a.rect("[Text]", 2, 38, w - 4, 16, anchor="lrb"),
            a.text("[:text]", 2, 38, w - 4, 16, ink, anchor="lrb"),
            chevron_down(a, "[MenuArrow]", w / 2 - 4, h - 11, 8, 8, glyph_color(state), "b"),
            part(a, "[MenuButton]", 0, 38, w, h - 38, CHECKABLE, lambda st: (None, None), anchor="lrb",
                 fixed="h"),
            part(a, "[Base]", 0, 0, w, h, CHECKABLE, lambda st: (flat_look(st)[0], None))]))
    return a.component("Zarvel / RibbonButton", w, h, states)


def ribbon_button_menu(a):
    return a.component("RibbonButtonMenu", 14, 24, [(s, [chevron_down(a, "Glyph", 3, 8, 8, 8, glyph_color(s), ""),
                                                        a.rect("Face", 0, 0, 14, 24, fill=flat_look(s)[0],
                                                               radius=3)]) for s in BUTTON])


def ribbon_system_button(a):
    w, h = 64, 28
    states = []
    for state in ["Default", "Hover", "Pressed", "Checked"]:
        fill, _, ink = accent_look(state)
        states.append((state, [a.rect("[Text]", 4, 0, w - 8, h),
                               a.text("[:text]", 4, 0, w - 8, h, ink, weight="Medium"),
                               a.rect("[Icon]", 24, 6, 16, 16, anchor="", fixed="wh"),
                               a.rect("[:icon]", 24, 6, 16, 16, anchor="", fixed="wh"),
                               chevron_down(a, "[MenuArrow]", w - 12, h / 2 - 4, 8, 8, ink, "r"),
                               part(a, "[MenuButton]", w - 14, 0, 14, h, ["Default", "Hover", "Pressed", "Checked"],
                                    lambda st: (None, None), anchor="rtb", fixed="w"),
                               part(a, "[Base]", 0, 0, w, h, ["Default", "Hover", "Pressed", "Checked"],
                                    lambda st: (accent_look(st)[0], None))]))
    return a.component("Zarvel / RibbonSystemButton", w, h, states)
