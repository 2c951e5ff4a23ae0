# SPDX-License-Identifier: MIT
"""The Microsoft 365 design document. It shares the Windows UI artwork and
differs in its palette (a dark theme first, a cooler accent, greyer
surfaces), its colour naming ("Palette/Role/Group") and its component names:
building blocks live under "Core / " and the suite's grid header, ribbon
parts and size grip have their own components."""

from . import windowsui as w
from .kit import Document, Palette

THEMES = ["Dark Theme / Qt", "Light Theme / Qt"]

ROLES = ["Window", "WindowText", "Base", "AlternateBase", "ToolTipBase", "ToolTipText", "PlaceholderText", "Text",
         "Button", "ButtonText", "BrightText", "Light", "Midlight", "Dark", "Mid", "Shadow", "Highlight",
         "HighlightedText", "Link", "LinkVisited", "Accent"]
INACTIVE = ["Window", "WindowText", "Base", "Text", "Button", "ButtonText", "Highlight", "HighlightedText", "Accent",
            "PlaceholderText", "Light", "Midlight", "Mid", "Dark", "Link", "AlternateBase"]

# Where this look departs from the Windows UI colours, (dark, light).
OWN = {
    "Window": ("#1f1f1f", "#f5f5f5"), "Base": ("#292929", "#ffffff"), "Button": ("#2e2e2e", "#ffffff"),
    "Light": ("#303030", "#f0f0f0"), "Midlight": ("#262626", "#e0e0e0"), "Mid": ("#525252", "#d1d1d1"),
    "Highlight": ("#479ef5", "#0f6cbd"), "Accent": ("#479ef5", "#0f6cbd"), "Link": ("#62abf5", "#115ea3"),
    "LinkVisited": ("#96c6fa", "#0c3b5e"), "HighlightedText": ("#000000", "#ffffff"),
    "BrightText": ("#000000", "#ffffff"),
}


def values(role, group):
    if group == "Active" and role in OWN:
        return OWN[role]
    for r, g, light, dark in w.PALETTE:
        if r == role and g == group:
            return dark, light
    for r, g, light, dark in w.PALETTE:
        if r == role and g == "Active":
            return dark, light
    raise KeyError(role)


class Art(w.Art):
    joiner = "/"


def build():
    palette = Palette(THEMES)
    for role in ROLES:
        palette.define("Palette/%s/Active" % role, *values(role, "Active"))
    palette.define("Palette/Black/Active", "#000000", "#000000")
    palette.define("Palette/White/Active", "#ffffff", "#ffffff")
    for role in ROLES:
        palette.define("Palette/%s/Disabled" % role, *values(role, "Disabled"))
    for role in INACTIVE:
        palette.define("Palette/%s/Inactive" % role, *values(role, "Inactive"))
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


def components(a):
    out = []
    for component in w.components(a):
        nm = top_name(component)
        if nm in DROPPED:
            continue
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
    add(rename(w.ribbon_tab(a), "Zarvel / RibbonTab", "Zarvel / RibbonContextualTab"))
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
