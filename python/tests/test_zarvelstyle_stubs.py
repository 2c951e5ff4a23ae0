# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelStyle: its classes, themes and keywords, checked by mypy."""

import ast
import pathlib

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelStyle.pyi"

# A build that cannot load the modules into the plain interpreter (the
# sanitizer build) writes no stubs at all; any other build must have one.
pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")

CLASSES = {
    "OfficeStyle": ["AccentColor", "OfficePopupDecoration", "accentColor", "setAccentColor", "popupDecoration",
                    "setPopupDecoration", "isActiveTabAccented", "polish", "styleHint"],
    "Office2013Style": ["Theme", "theme", "setTheme"],
    "Office2016Style": ["Theme", "theme", "setTheme", "standardIcon"],
    "AdobePhotoshopStyle": ["Theme", "theme", "setTheme"],
    "VisualStudio2019Style": ["Theme", "theme", "setTheme"],
    "KXStyle": ["loadDesign", "errorString", "setThemeName", "themeName", "scaleFactor", "setScaleFactor",
                "pixelMetric", "drawControl", "polish", "unpolish", "standardPalette"],
    "WindowsUIStyle": ["Theme", "theme", "setTheme"],
    "Microsoft365Style": ["Theme", "theme", "setTheme"],
    "FluentColorizedStyle": ["Theme", "theme", "setTheme", "setWindowColor", "windowColor", "setCaptionColor"],
    "KXStyleIcons": ["icon", "iconNames", "aspectRatioMode", "setAspectRatioMode", "isResizable", "setResizable"],
}


@pytest.fixture(scope="module")
def classes():
    tree = ast.parse(STUB.read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}


def members(node):
    names = set()
    for item in node.body:
        if isinstance(item, (ast.FunctionDef, ast.ClassDef)):
            names.add(item.name)
        elif isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
            names.add(item.target.id)
    return names


@pytest.mark.parametrize("name, wanted", CLASSES.items())
def test_stub_lists_the_classes_and_their_members(classes, name, wanted):
    assert set(wanted) <= members(classes[name])


def test_stub_names_every_type_it_uses():
    text = STUB.read_text()
    assert "ForwardRef(" not in text
    assert "\nimport Holbrine.ZarvelBase\n" in text
    assert "class KXStyle(Holbrine.ZarvelBase.CommonStyle)" in text


def enum_members(node, path=()):
    """(class path, member name, value node) of every enum member the stub class lists, nested ones too."""
    for item in node.body:
        if not isinstance(item, ast.ClassDef):
            continue
        if any(isinstance(base, ast.Attribute) and base.attr.endswith(("Enum", "Flag")) for base in item.bases):
            for member in item.body:
                if isinstance(member, ast.Assign) and isinstance(member.targets[0], ast.Name):
                    yield path + (node.name, item.name), member.targets[0].id, member.value
        yield from enum_members(item, path + (node.name,))


# Every enum member of the stub carries the module's value, not "...".
def test_stub_gives_the_enum_members_their_values(classes):
    import Holbrine.ZarvelStyle as module
    seen = 0
    for node in classes.values():
        for path, name, value in enum_members(node):
            enum = module
            for part in path:
                enum = getattr(enum, part)
            assert isinstance(value, (ast.Constant, ast.UnaryOp)), f"{'.'.join(path)}.{name} has no value"
            assert ast.literal_eval(value) == int(enum[name]), f"{'.'.join(path)}.{name}"
            seen += 1
    # The nine enums of the styles, with the themes among them.
    assert seen >= 30


TYPED_SCRIPT = """
    from PySide6 import QtGui, QtWidgets
    from Holbrine.ZarvelBase import CommonStyle
    from Holbrine.ZarvelStyle import (AdobePhotoshopStyle, FluentColorizedStyle, KXStyle, KXStyleIcons,
                                      Microsoft365Style, Office2013Style, Office2016Style, OfficeStyle,
                                      VisualStudio2019Style, WindowsUIStyle)


    class Roomy(WindowsUIStyle):
        def pixelMetric(self, metric: QtWidgets.QStyle.PixelMetric, option: QtWidgets.QStyleOption | None = None,
                        widget: QtWidgets.QWidget | None = None) -> int:
            return super().pixelMetric(metric, option, widget) + 2


    def install(app: QtWidgets.QApplication) -> list[CommonStyle]:
        styles: list[CommonStyle] = [
            Office2013Style(theme=Office2013Style.Theme.Dark),
            Office2016Style(theme=Office2016Style.Theme.Black),
            AdobePhotoshopStyle(theme=AdobePhotoshopStyle.Theme.Gray),
            VisualStudio2019Style(theme=VisualStudio2019Style.Theme.Light),
            WindowsUIStyle(theme=WindowsUIStyle.Theme.Dark),
            Microsoft365Style(theme=Microsoft365Style.Theme.Light),
            FluentColorizedStyle(theme=FluentColorizedStyle.Theme.Custom),
            Roomy(),
        ]
        for style in styles:
            app.setStyle(style)
        return styles


    def design(style: KXStyle) -> str:
        if not style.loadDesign("look.kx"):
            return style.errorString()
        style.setThemeName("Dark", True)
        scale: float = style.scaleFactor()
        return style.themeName()


    def office(style: OfficeStyle) -> QtGui.QColor:
        style.setAccentColor(OfficeStyle.AccentColor.AccentColorTeal)
        style.setPopupDecoration(OfficeStyle.OfficePopupDecoration.PopupMSNDecoration)
        return style.accentColor()


    def colours(style: FluentColorizedStyle, button: QtWidgets.QPushButton) -> None:
        style.setWindowColor(QtGui.QColor("navy"))
        colour: QtGui.QColor = style.captionColor()


    def icons(set_: KXStyleIcons) -> list[QtGui.QIcon]:
        names: list[str] = set_.iconNames()
        set_.setResizable(True)
        return [set_.icon(name, "Dark") for name in names]


    theme: WindowsUIStyle.Theme = WindowsUIStyle().theme()
    custom: int = FluentColorizedStyle.Theme.Custom
"""

BROKEN_SCRIPTS = {
    "another style's theme": """
        from Holbrine.ZarvelStyle import Office2013Style, WindowsUIStyle
        WindowsUIStyle(theme=Office2013Style.Theme.Dark)
    """,
    "a theme given by position": """
        from Holbrine.ZarvelStyle import WindowsUIStyle
        WindowsUIStyle(WindowsUIStyle.Theme.Dark)
    """,
    "a str as the loader's result": """
        from Holbrine.ZarvelStyle import Microsoft365Style
        loaded: str = Microsoft365Style().loadDesign("look.kx")
    """,
    "an icon set made without a file name": """
        from Holbrine.ZarvelStyle import KXStyleIcons
        KXStyleIcons()
    """,
}


def test_mypy_passes_a_typed_script(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
