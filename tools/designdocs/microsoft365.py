# SPDX-License-Identifier: MIT
"""The Microsoft 365 design document: a crisp, dense look with a dark theme
first. Surfaces are quiet neutral greys; corners are tight (two units on
controls, pills stay round); the accent, a clear blue, marks what is on,
chosen or in progress, and a selected tab is told by a bar under its label
rather than by a raised surface. Colours are named "Palette/Role/Group".

The shapes it shares with the Windows UI document (indicators, caption and
arrow buttons, item views, menus, frames) come from that document's
builders, recoloured by this palette and cut with these corners; the parts
where the looks differ are drawn here. Building blocks live under "Core / ",
and the suite's grid header, ribbon parts and size grip have their own
components."""

from . import windowsui as w
from .kit import Document, Palette

THEMES = ["Dark Theme / Qt", "Light Theme / Qt"]

# role -> (dark, light) for the Active, Disabled and Inactive groups; a
# group without a value of its own has none in the document.
ACTIVE = {
    "Window": ("#1f1f1f", "#f5f5f5"), "WindowText": ("#f0f0f0", "#242424"), "Base": ("#292929", "#ffffff"),
    "AlternateBase": ("#262626", "#fafafa"), "ToolTipBase": ("#333333", "#ffffff"),
    "ToolTipText": ("#f0f0f0", "#242424"), "PlaceholderText": ("#b8b8b8", "#5c5c5c"),
    "Text": ("#f0f0f0", "#242424"), "Button": ("#2e2e2e", "#ffffff"), "ButtonText": ("#f0f0f0", "#242424"),
    "BrightText": ("#000000", "#ffffff"), "Light": ("#3d3d3d", "#ebebeb"), "Midlight": ("#333333", "#e0e0e0"),
    "Dark": ("#141414", "#bdbdbd"), "Mid": ("#5c5c5c", "#d1d1d1"), "Shadow": ("#000000", "#8a8a8a"),
    "Highlight": ("#70b4f7", "#0f6cbd"), "HighlightedText": ("#000000", "#ffffff"),
    "Link": ("#8cc3f8", "#115ea3"), "LinkVisited": ("#a6d0fa", "#0c3b5e"), "Accent": ("#70b4f7", "#0f6cbd"),
}
DISABLED = {
    "Window": ("#1f1f1f", "#f5f5f5"), "WindowText": ("#5c5c5c", "#bdbdbd"), "Base": ("#242424", "#fafafa"),
    "AlternateBase": ("#222222", "#f7f7f7"), "ToolTipBase": ("#2b2b2b", "#fafafa"),
    "ToolTipText": ("#5c5c5c", "#bdbdbd"), "PlaceholderText": ("#4d4d4d", "#c7c7c7"),
    "Text": ("#5c5c5c", "#bdbdbd"), "Button": ("#262626", "#f0f0f0"), "ButtonText": ("#5c5c5c", "#bdbdbd"),
    "BrightText": ("#5c5c5c", "#bdbdbd"), "Light": ("#262626", "#f0f0f0"), "Midlight": ("#242424", "#ebebeb"),
    "Dark": ("#141414", "#c7c7c7"), "Mid": ("#3d3d3d", "#e0e0e0"), "Shadow": ("#000000", "#a3a3a3"),
    "Highlight": ("#3d3d3d", "#e0e0e0"), "HighlightedText": ("#5c5c5c", "#bdbdbd"),
    "Link": ("#5c5c5c", "#bdbdbd"), "LinkVisited": ("#5c5c5c", "#bdbdbd"), "Accent": ("#3d3d3d", "#e0e0e0"),
}
INACTIVE = {
    "Window": ("#1f1f1f", "#f5f5f5"), "WindowText": ("#b8b8b8", "#616161"), "Base": ("#292929", "#ffffff"),
    "Text": ("#f0f0f0", "#242424"), "Button": ("#2e2e2e", "#ffffff"), "ButtonText": ("#f0f0f0", "#242424"),
    "Highlight": ("#383838", "#e6e6e6"), "HighlightedText": ("#f0f0f0", "#242424"),
    "Accent": ("#8a8a8a", "#707070"), "PlaceholderText": ("#b8b8b8", "#5c5c5c"), "Light": ("#3d3d3d", "#ebebeb"),
    "Midlight": ("#333333", "#e0e0e0"), "Mid": ("#5c5c5c", "#d1d1d1"), "Dark": ("#141414", "#bdbdbd"),
    "Link": ("#8cc3f8", "#115ea3"), "AlternateBase": ("#262626", "#fafafa"),
}


class Art(w.Art):
    joiner = "/"

    def rect(self, name, x, y, rw, rh, fill=None, stroke=None, radius=0, *args, **kwargs):
        return w.Art.rect(self, name, x, y, rw, rh, fill, stroke, corner(radius, rw, rh), *args, **kwargs)


def corner(radius, rw, rh):
    """Tight corners: two units on controls, half the Windows UI radius on
    large surfaces; shapes rounded to a pill or a dot stay so."""
    if isinstance(radius, tuple):
        return tuple(corner(r, rw, rh) for r in radius)
    if not radius or radius * 2 >= min(rw, rh) - 0.01:
        return radius
    return min(radius, 2) if radius <= 4 else radius / 2


def build():
    palette = Palette(THEMES)
    for role, values in ACTIVE.items():
        palette.define("Palette/%s/Active" % role, *values)
    palette.define("Palette/Black/Active", "#000000", "#000000")
    palette.define("Palette/White/Active", "#ffffff", "#ffffff")
    for role, values in DISABLED.items():
        palette.define("Palette/%s/Disabled" % role, *values)
    for role, values in INACTIVE.items():
        palette.define("Palette/%s/Inactive" % role, *values)
    doc = Document(THEMES, palette, separator="/")
    doc.images = w.images()
    doc.components = components(Art(palette))
    return doc


CORE_RENAMES = {
    "ArrowButtonLeft": "Core / ArrowButtonLeft", "ArrowButtonRight": "Core / ArrowButtonRight",
    "CheckBoxIndicator": "Core / CheckBoxIndicator", "ColumnFilterButton": "Core / ColumnFilterButton",
    "CommandButton": "Core / CommandButton", "CommandButtonVertical": "Core / CommandButtonVertical",
    "ListCheckBoxIndicator": "Core / ListCheckBoxIndicator", "MenuCheckBoxIndicator": "Core / MenuCheckBoxIndicator",
    "MoreButton": "Core / MoreButton", "RadioButtonIndicator": "Core / RadioButtonIndicator",
    "RibbonButtonMenu": "Core / RibbonButtonMenu", "ScrollBarSlider": "Core / ScrollBarSlider",
    "ScrollBarSliderLite": "Core / ScrollBarSliderLite", "SliderHandle": "Core / SliderHandle",
    "SortIndicator": "Core / SortIndicator", "SpinButtonDown": "Core / SpinButtonDown",
    "SpinButtonUp": "Core / SpinButtonUp", "TabCloseButton": "Core / TabCloseButton",
    "ToggleSwitchIndicator": "Core / ToggleSwitchIndicator", "ToolButtonMenu": "Core / ToolButtonMenu",
}
# Windows UI components this document has no counterpart of.
DROPPED = {"ControlAsset", "ControlBase", "ControlContent", "DockTitleBarButton", "DockWidgetButton", "FocusRect",
           "Qt / ListViewRow[:single]", "Qt / ToolButton[:flat]", "ScrollBarButton", "WindowTitleBarButton",
           "WindowTitleBarButtonMDI", "Zarvel / RibbonStatusBarItem"}


def rename(component, old, new):
    head = '<Component name="%s" ' % old
    assert component.startswith(head), old
    return '<Component name="%s" ' % new + component[len(head):]


def top_name(component):
    return component.split('"', 2)[1]


def underlined_tab(a, nm, w_, h, closable):
    """A tab without a surface of its own: the label, and under it a bar
    in the accent when the tab is chosen (a hairline while pointed at)."""
    states = []
    for state in ["Default", "Hover", "Pressed", "Selected", "Selected Hover", "Disabled"]:
        sel = "Selected" in state
        ink = "textdis" if "Disabled" in state else "text" if sel or "Hover" in state else "text2"
        kids = [a.rect("[Selection]", 8, h - 3, w_ - 16, 3, fill="accent", radius=1.5, anchor="lrb", fixed="h"),
                a.rect("Pointed", 8, h - 1, w_ - 16, 1, fill="stroke" if "Hover" in state and not sel else None,
                       anchor="lrb", fixed="h")]
        if closable:
            kids += [w.close_button(a, "[Close]", 16, w_ - 22, 8),
                     a.rect("[Icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
                     a.rect("[:icon]", 10, 8, 16, 16, anchor="l", fixed="wh"),
                     w.focus(a, 1, 1, w_ - 2, h - 2, 2)]
        kids += [a.text("[:text]", 10, 0, w_ - 20, h - 2, ink, weight="Medium" if sel else None),
                 a.rect("[Base]", 0, 0, w_, h, fill="ctlpress" if "Pressed" in state else None, radius=2)]
        states.append((state, kids))
    return a.component(nm, w_, h, states)


def ribbon_frame(a):
    """The ribbon lies on one band of the control surface, set off from the
    window by hairlines above and below."""
    rw, rh = 400, 140
    return a.component("Zarvel / RibbonBarFrame", rw, rh, [("Default", [
        a.rect("[ContentFrame]", 6, 40, rw - 12, rh - 46),
        a.rect("Bottom", 0, rh - 1, rw, 1, fill="stroke", anchor="lrb", fixed="h"),
        a.rect("Top", 0, 36, rw, 1, fill="stroke", anchor="ltr", fixed="h"),
        a.rect("Body", 0, 36, rw, rh - 36, fill="ctl", anchor="ltrb"),
        a.rect("[Base]", 0, 0, rw, rh, fill="bg")])])


def contextual_tab(a):
    """A contextual tab: the ribbon tab over a tinted band that groups the
    tabs of one context."""
    tab = underlined_tab(a, "Zarvel / RibbonContextualTab", 80, 36, closable=False)
    band = a.rect("Context", 0, 0, 80, 4, fill="accent", anchor="ltr", fixed="h")
    return tab.replace("<Children>", "<Children>" + band)


# Components this document draws in its own way.
def own(a):
    return {
        "Qt / Tab": underlined_tab(a, "Qt / Tab", 96, 32, closable=True),
        "Zarvel / RibbonTab": underlined_tab(a, "Zarvel / RibbonTab", 80, 36, closable=False),
        "Zarvel / RibbonBarFrame": ribbon_frame(a),
    }


def components(a):
    out = []
    mine = own(a)
    for component in w.components(a):
        nm = top_name(component)
        if nm in DROPPED:
            continue
        if nm in mine:
            component = mine[nm]
        out.append(rename(component, nm, CORE_RENAMES[nm]) if nm in CORE_RENAMES else component)
    add = out.append
    add(a.component("Core / ColumnMenuButton", 20, 20, [(s, [
        w.chevron_down(a, "Glyph", 6, 6, 8, 8, w.glyph_color(s), ""),
        a.rect("Face", 0, 0, 20, 20, fill=w.flat_look(s)[0], radius=3)]) for s in w.BUTTON]))
    add(rename(w.close_button(a, "X", 20, 0, 0, anchor="ltrb"), "X", "Core / DockWidgetTitleBarCloseButton"))
    add(rename(w.close_button(a, "X", 20, 0, 0, anchor="ltrb", float_glyph=True), "X",
               "Core / DockWidgetTitleBarFloatButton"))
    add(rename(w.caption_button(a, "X", 32, 24, "normal", None, None), "X", "Core / MDIControls / Normal"))
    add(rename(w.arrow_button(a, "X", 16, 16, "down"), "X", "Core / ScrollBarButtonDown"))
    add(rename(w.arrow_button(a, "X", 16, 16, "up"), "X", "Core / ScrollBarButtonUp"))
    for label, glyph in [("Back", "back"), ("Close", "close"), ("DarkMode", "dark"), ("Help", "help"),
                         ("Maximize", "max"), ("Minimize", "min"), ("Settings", "settings")]:
        add(rename(w.caption_button(a, "X", 46, 32, glyph, None, None, danger=glyph == "close"), "X",
                   "Core / WindowTitleBarButton / " + label))
    for label, glyph in [("Close", "close"), ("Help", "help"), ("Maximize", "max"), ("Minimize", "min"),
                         ("Normal", "normal")]:
        add(rename(w.caption_button(a, "X", 32, 24, glyph, None, None, danger=glyph == "close"), "X",
                   "Core / WindowTitleBarButtonMDI / " + label))
    add(a.component("Primitive / NoiseAsset", 16, 16, [("Default", [a.rect("Noise", 0, 0, 16, 16)])]))
    add(rename(w.push_button(a, "X", w.accent_look), "X", "Qt / CommandButton[:accent]"))
    add(rename(w.push_button(a, "X", w.flat_look), "X", "Qt / CommandButton[:flat]"))
    add(a.component("Qt / SizeGrip", 16, 16, [("Default", [
        a.rect(None, x, y, 2, 2, fill="strong", radius=1, anchor="rb", fixed="wh")
        for x, y in [(12, 4), (8, 8), (12, 8), (4, 12), (8, 12), (12, 12)]])]))
    add(w.frame(a, "Qt / StyledPanel", fill=None, edge="stroke"))
    add(w.menu(a, "Qt / Tooltip"))
    for variant in ["", "[:first]", "[:last]", "[:middle]", "[:single]"]:
        add(rename(w.header_section(a, "X", variant, suite=True), "X", "Zarvel / GridHeaderSection" + variant))
    add(contextual_tab(a))
    add(a.component("Zarvel / RibbonGroupReduced", 64, 80, [(s, [
        a.text("[:text]", 4, 44, 56, 32, w.flat_look(s)[2], anchor="lrb"),
        a.rect("[:icon]", 16, 8, 32, 32, anchor="t", fixed="wh"),
        a.rect("[Base]", 0, 0, 64, 80, fill=w.flat_look(s)[0], radius=4)]) for s in w.BUTTON]))
    add(a.component("Zarvel / RibbonKeyTip", 20, 20, [("Default", [
        a.text("[:text]", 2, 0, 16, 20, "tiptext", size=10),
        a.rect("[Base]", 0, 0, 20, 20, fill="tipbase", stroke="stroke", radius=3)])]))
    add(a.component("Zarvel / RibbonQuickAccessBar", 120, 32, [("Default", [
        w.arrow_button(a, "[More]", 16, 24, "down", x=102, y=4, anchor="rtb", fixed="w"),
        a.rect("[ContentFrame]", 4, 4, 96, 24)])]))
    add(w.menu(a, "Zarvel / RibbonSystemMenu"))
    add(rename(w.tool_button_menu(a), "ToolButtonMenu", "Zarvel / ToolCustomizeButton"))
    return out
