# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelRibbon, checked by mypy against a typed ribbon program."""

import ast
import pathlib
import textwrap

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelRibbon.pyi"

pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")

METHODS = {
    "RibbonBar": ["addPage", "insertPage", "detachPage", "removePage", "pages", "currentPage", "addSystemButton",
                  "quickAccessBar", "customizeManager", "addAction", "setCurrentPageIndex", "getRibbonVersion"],
    "RibbonPage": ["addGroup", "insertGroup", "removeGroup", "detachGroup", "groups", "setContextColor"],
    "RibbonGroup": ["addAction", "addControl", "removeControl", "addWidget", "controlByAction", "setSizeDefinition"],
    "RibbonGallery": ["setGalleryGroup", "item", "checkedItem", "getDrawItemRect", "setPopupMenu"],
    "RibbonGalleryGroup": ["appendItem", "insertItem", "takeItem", "addItem", "clear"],
    "RibbonGalleryItem": ["data", "setData", "draw", "caption"],
    "OfficePopupWindow": ["showPopup", "closePopup"],
    "RibbonCustomizeManager": ["saveStateToXML", "loadStateFromXML", "apply"],
    "RibbonProgressOperation": ["start", "stop"],
}


@pytest.fixture(scope="module")
def classes():
    tree = ast.parse(STUB.read_text())
    return {node.name: node for node in tree.body if isinstance(node, ast.ClassDef)}, tree


@pytest.mark.parametrize("name, methods", METHODS.items())
def test_stub_lists_the_methods(classes, name, methods):
    found, tree = classes
    members = {item.name for item in found[name].body if isinstance(item, ast.FunctionDef)}
    module_functions = {node.name for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert set(methods) <= members | module_functions


def test_stub_names_every_type_it_uses():
    text = STUB.read_text()
    assert "ForwardRef(" not in text
    assert "animation: Holbrine.ZarvelRibbon.OfficePopupWindow.PopupAnimation | None" in text
    assert "def getRibbonVersion() -> str" in text


TYPED_SCRIPT = textwrap.dedent("""
    from PySide6 import QtCore, QtGui, QtWidgets
    from Holbrine.ZarvelBase import Zarvel
    from Holbrine.ZarvelRibbon import (OfficePopupWindow, RibbonBar, RibbonButtonControl, RibbonControlSizeDefinition,
                                       RibbonGalleryControl, RibbonGalleryGroup, RibbonGalleryItem, RibbonGroup,
                                       RibbonMainWindow, RibbonPage, RibbonSystemMenu, getRibbonVersion)


    class Swatch(RibbonGalleryItem):
        def data(self, role: int) -> object:
            return "swatch" if role == QtCore.Qt.ItemDataRole.DisplayRole else super().data(role)


    class Counting(RibbonButtonControl):
        def sizeChanged(self, size: RibbonControlSizeDefinition.GroupSize) -> None:
            super().sizeChanged(size)


    def build(window: RibbonMainWindow) -> int:
        bar: RibbonBar = window.ribbonBar()
        page: RibbonPage = bar.addPage("Home")
        page.setContextColor(Zarvel.ContextColor.ContextColorGreen)
        group: RibbonGroup = page.addGroup("Clipboard")
        action: QtGui.QAction = group.addAction(QtGui.QIcon(), "Paste", QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly)
        group.addAction("Cut", lambda: None)
        group.addControl(Counting(group))
        gallery = RibbonGalleryControl(group)
        items = RibbonGalleryGroup()
        items.appendItem(Swatch())
        gallery.widget().setGalleryGroup(items)
        bar.currentPageChanged.connect(lambda changed: None)
        bar.setQuickAccessBarPosition(RibbonBar.BarPosition.BottomPosition)
        menu: RibbonSystemMenu = RibbonSystemMenu(bar)
        menu.addPopupBarAction("Exit")
        sizes = RibbonControlSizeDefinition.GroupSize.GroupLarge | RibbonControlSizeDefinition.GroupSize.GroupSmall
        group.setSizeDefinition(sizes)
        popup = OfficePopupWindow(window, displayTime=500,
                                  animation=OfficePopupWindow.PopupAnimation.PopupAnimationFade)
        shown: bool = popup.showPopup()
        OfficePopupWindow.showPopup(window, QtGui.QIcon(), "Title", "Body")
        return bar.pageCount() + len(page.groups())


    version: str = getRibbonVersion()
""")

BROKEN_SCRIPTS = {
    "a page count as str": """
        from Holbrine.ZarvelRibbon import RibbonBar
        count: str = RibbonBar().pageCount()
    """,
    "an int for a bar position": """
        from Holbrine.ZarvelRibbon import RibbonBar
        RibbonBar().setQuickAccessBarPosition(2)
    """,
    "a group where a page goes": """
        from Holbrine.ZarvelRibbon import RibbonBar, RibbonGroup
        RibbonBar().addPage(RibbonGroup())
    """,
}


@pytest.mark.parametrize("name, effect", [("pageAboutToBeChanged", "changed.value = False keeps the current page"),
                                          ("itemClicking", "handled.value = True keeps the click from itemClicked")])
def test_stub_documents_the_signal_flags(name, effect):
    text = STUB.read_text()
    line = next(each for each in text.splitlines() if each.strip().startswith(name + " "))
    assert "Holbrine.ZarvelBase.SignalFlag" in line and effect in line, line


def test_mypy_passes_a_typed_ribbon_program(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
