# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelBase: its classes, methods and enums, checked by mypy."""

import ast
import pathlib
import textwrap

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelBase.pyi"

# A build that cannot load the modules into the plain interpreter (the
# sanitizer build) writes no stubs at all; any other build must have one.
pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")

CLASSES = {
    "AbstractScrollArea": ["horizontalOffset", "invalidate", "mapFromViewport", "mapToViewport", "scaleFactor",
                           "scrollAndScale", "scrollTo", "setupViewport", "viewportEvent", "wheelEvent"],
    "BaseEventArgs": ["isHandled", "setHandled"],
    "ColorButton": ["brush", "color", "setBrush", "setColor", "setToolTip", "sizeHint", "paintEvent"],
    "ColorPickerButton": ["paintEvent", "selectColor", "setBrush", "sizeHint"],
    "MaterialWidget": ["blendType", "clipRect", "createAcrylicBrush", "grabBackstageToBuffer", "paintBackground",
                       "setBackstageToWindow", "setBlendType", "setTintColor", "tintOpacity"],
    "PopupMenu": ["isMultiColumn", "maxItemCount", "paintMenuItem", "previewWidget", "scrollMenuRect",
                  "setPreviewWidget", "updateLayout"],
    "ToolTip": ["hideToolTip", "instance", "isToolTipVisible", "placeTip", "reuseTip", "setWrapMode", "showToolTip",
                "tipChanged", "wordWrap"],
    "CommonStyle": ["drawComplexControl", "drawControl", "drawPrimitive", "ensureStyle", "pixelMetric",
                    "polish", "setAnimationEnabled", "styleHint", "subControlRect", "unpolish"],
    "FluentIcons": ["icon", "paint", "paintSymbol", "pixmap"],
    "FluentIconsBold": ["icon", "paint", "paintSymbol", "pixmap"],
    "FluentIconsRegular": ["icon", "paint", "paintSymbol", "pixmap"],
    "GridEditorStyleOption": [],
    "GridHeaderStyleOption": ["toHeaderOption"],
    "IXmlStreamReader": [],
    "IXmlStreamWriter": [],
    "SegoeMDL2Font": ["code", "icon", "paint", "paintSymbol", "pixmap"],
    "WindowTitleBar": ["find", "get", "setWidget", "titleHeight", "widget", "removeAndDelete"],
    "XmlStreamReader": ["name", "readNext", "readNextStartElement", "text", "entityDeclarations"],
    "XmlStreamWriter": ["writeStartElement", "writeAttribute", "writeEndDocument", "hasError"],
    "Zarvel": ["getEnvironmentVariable", "getSystemEnvironmentVariable", "setEnvironmentVariable"],
}
ENUMS = {
    "CommonStyle": ["ComplexControlEx", "ContentsTypeEx", "ControlElementEx", "PixelMetricEx",
                    "PrimitiveElementEx", "StandardPixmapEx", "StyleHintEx", "SubControlEx", "SubElementEx"],
    "WindowTitleBar": ["SystemButton", "WidgetAlign"],
    "MaterialWidget": ["BlendType"],
    "ToolTip": ["WrapMode"],
    "SegoeMDL2Font": ["IconSymbol"],
    "FluentIcons": ["IconSymbol"],
    "GridHeaderStyleOption": ["StyleOptionType", "StyleOptionVersion"],
    "GridEditorStyleOption": ["StyleOptionVersion"],
    "Zarvel": ["BackdropWindowEffect", "BestFitModeFlag", "DockPanelArea", "SelectionOperator", "SortOrder"],
}


@pytest.fixture(scope="module")
def classes():
    tree = ast.parse(STUB.read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}


def members(node):
    return {item.name for item in node.body if isinstance(item, (ast.FunctionDef, ast.ClassDef))}


def test_package_is_marked_typed():
    assert (PACKAGE / "py.typed").exists()
    assert STUB.exists()


def test_stub_lists_every_class(classes):
    assert set(CLASSES) <= set(classes)


def test_stub_names_every_type_it_uses():
    # An unresolved forward reference is no type to a checker.
    assert "ForwardRef(" not in STUB.read_text()
    assert "blend: Holbrine.ZarvelBase.MaterialWidget.BlendType | None" in STUB.read_text()


@pytest.mark.parametrize("name, methods", CLASSES.items())
def test_stub_lists_the_methods(classes, name, methods):
    assert set(methods) <= members(classes[name])


@pytest.mark.parametrize("name, enums", ENUMS.items())
def test_stub_lists_the_enums(classes, name, enums):
    assert set(enums) <= members(classes[name])


TYPED_SCRIPT = textwrap.dedent("""
    from PySide6 import QtCore, QtGui, QtWidgets
    from Holbrine.ZarvelBase import (AbstractScrollArea, ColorPickerButton, CommonStyle, MaterialWidget, PopupMenu, SegoeMDL2Font,
                                     ToolTip, WindowTitleBar, XmlStreamReader, Zarvel)
    from Holbrine.ZarvelFastInfoset import FastInfoset, FastInfosetStreamWriter, getFastInfosetVersion


    class Style(CommonStyle):
        def pixelMetric(self, metric: QtWidgets.QStyle.PixelMetric, option: QtWidgets.QStyleOption | None = None,
                        widget: QtWidgets.QWidget | None = None) -> int:
            return super().pixelMetric(metric, option, widget)


    def title(window: QtWidgets.QWidget) -> int:
        bar: WindowTitleBar = WindowTitleBar.get(window)
        bar.setWidget(QtWidgets.QLineEdit(), WindowTitleBar.WidgetAlign.AlignRight)
        return bar.titleHeight()


    def first_name(device: QtCore.QIODevice) -> str:
        reader = XmlStreamReader(device)
        reader.readNextStartElement()
        return reader.name()


    def widgets(parent: QtWidgets.QWidget) -> QtGui.QColor:
        menu = PopupMenu(parent)
        menu.setPreviewWidget(QtWidgets.QLabel("preview"))
        ToolTip.showToolTip(QtCore.QPoint(1, 1), "Title", "Text")
        material = MaterialWidget(parent, blend=MaterialWidget.BlendType.InAppBlend)
        material.setBlendType(MaterialWidget.BlendType.BackgroundBlend)
        area = AbstractScrollArea(parent)
        area.setupViewport(QtWidgets.QWidget())
        offset: float = area.horizontalOffset() + area.scaleFactor()
        return ColorPickerButton(QtGui.QColor("red"), parent).color()


    def encode(device: QtCore.QIODevice) -> bool:
        writer = FastInfosetStreamWriter(device)
        writer.writeEncodedCharacters("1 2", FastInfoset.EncodingAlgorithmId.AlgorithmShort)
        return writer.error() == FastInfoset.ErrorCode.FSINoError


    version: str = getFastInfosetVersion()
    code: int = SegoeMDL2Font.code(SegoeMDL2Font.IconSymbol.Accept)
    value: str = Zarvel.getSystemEnvironmentVariable("HOME")
""")

BROKEN_SCRIPTS = {
    "int as str": """
        from Holbrine.ZarvelBase import WindowTitleBar
        height: str = WindowTitleBar.get(None).titleHeight()
    """,
    "int for an enum": """
        from Holbrine.ZarvelBase import MaterialWidget
        MaterialWidget().setBlendType(2)
    """,
    "a token type used as a str": """
        from Holbrine.ZarvelFastInfoset import FastInfosetStreamReader
        reader = FastInfosetStreamReader()
        reader.readNext().upper()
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
