# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelDocking: its classes, signals and enums, checked by mypy."""

import ast
import importlib.util
import os
import pathlib
import subprocess
import sys
import textwrap

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelDocking.pyi"

# A build that cannot load the modules into the plain interpreter (the
# sanitizer build) writes no stubs at all; any other build must have one.
pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")

CLASSES = {
    "DockWindowBase": [],
    "DockWindow": ["dockManager", "layoutPanel"],
    "DockPanelOptions": ["features", "setFeatures", "margin", "setMargin", "isArrowMarkersShown"],
    "DockPanelManager": ["addDockPanel", "addDockWindow", "addDocumentPanel", "insertDockPanel", "removeDockPanel",
                         "saveStateToDevice", "loadStateFromDevice", "saveStateToXML", "loadStateFromXML",
                         "setDockPanelAutoHide", "setDockPanelFloat", "lastStateError", "widgetPanelList",
                         "aboutToClose", "aboutToShow", "aboutToFloat", "aboutToAutoHide", "dockPanelActivated"],
    "DockPanelBase": ["id", "setId", "parentPanel", "dockWindow", "topDockWindow", "dockManager", "findPanels"],
    "DockWidgetPanel": ["setWidget", "widget", "setTitleBar", "setMenuButton", "features", "setFeatures",
                        "allowedAreas", "isFloat", "isAutoHide", "isClosed", "featuresChanged", "allowedAreasChanged",
                        "DockPanelFeature"],
    "DockMainWindow": ["dockPanelManager", "dockBarManager", "addDockPanel", "insertDockPanel", "addToolBar",
                       "insertDockBar", "removeDockBar", "setCentralWidget", "setMenuBar", "titleBar"],
    "DockLayoutPanel": ["layoutType", "canDock", "panels", "childCount", "LayoutType"],
    "DockDocumentPanel": [],
    "DockBarManager": ["addToolBar", "insertDockBar", "toolBars", "saveStateToDevice", "loadStateFromDevice"],
    "DockBarBase": ["dockBarArea", "setDockBarArea", "caption", "orientation"],
    "DockToolBar": ["addAction", "addWidget", "insertWidget", "addSeparator", "iconSize", "actionTriggered",
                    "iconSizeChanged", "toolButtonStyleChanged"],
    "DockPanelRequestedArgs": ["id", "isDocument", "panel", "setPanel"],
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
    # An unresolved forward reference is no type to a checker; the base
    # module's types are named with their module, which the stub imports.
    assert "ForwardRef(" not in text
    assert "dockBarArea: Holbrine.ZarvelBase.Zarvel.DockBarArea | None" in text
    assert "\nimport Holbrine.ZarvelBase\n" in text
    assert "def getDockingVersion() -> str: ..." in text


def test_stubs_document_the_veto_flag(classes):
    text = STUB.read_text()
    for name in ("aboutToShow", "aboutToClose", "aboutToFloat", "aboutToAutoHide"):
        line = next(each for each in text.splitlines() if each.strip().startswith(name + " "))
        assert "Holbrine.ZarvelBase.SignalFlag" in line and "handled.value = False cancels" in line, line
    base = ast.parse((PACKAGE / "ZarvelBase.pyi").read_text())
    flag = next(node for node in base.body if isinstance(node, ast.ClassDef) and node.name == "SignalFlag")
    assert {"value", "__bool__"} <= members(flag)
    assert "only while the emission lasts" in ast.get_docstring(flag).replace("\n    ", " ").replace("\n", " ")


TYPED_SCRIPT = textwrap.dedent("""
    from PySide6 import QtCore, QtGui, QtWidgets
    from Holbrine.ZarvelBase import SignalFlag, Zarvel, WindowTitleBar
    from Holbrine.ZarvelDocking import (DockDocumentPanel, DockLayoutPanel, DockMainWindow, DockPanelBase,
                                        DockPanelManager, DockPanelRequestedArgs, DockToolBar, DockWidgetPanel,
                                        DockWindow, getDockingVersion)


    def build(window: DockMainWindow) -> bytes:
        manager: DockPanelManager = window.dockPanelManager()
        left: DockWidgetPanel = window.addDockPanel("Left", Zarvel.DockPanelArea.LeftDockPanelArea)
        right = DockWidgetPanel("Right", manager,
                                features=DockWidgetPanel.DockPanelFeature.DockPanelClosable)
        window.insertDockPanel(right, QtCore.QSize(200, 100), Zarvel.DockPanelArea.RightDockPanelArea, left)
        right.setWidget(QtWidgets.QTextEdit())
        # A receiver may refuse the float: the window may be None.
        floating: DockWindow | None = manager.addDockWindow(right, QtCore.QRect(0, 0, 200, 100))
        manager.setDockPanelAutoHide(left, True)
        document: DockDocumentPanel = manager.addDocumentPanel("notes.txt")
        documents: list[DockDocumentPanel] = manager.documentPanelList()
        root = manager.layoutPanel()
        if root is not None:
            kind: DockLayoutPanel.LayoutType = root.layoutType()
            children: list[DockPanelBase] = root.panels()
        active = manager.activeDockPanel()
        if active is not None and active.parentPanel() is not None:
            print(active.caption())
        options = manager.options()
        options.setAutoHideAnimationEasingCurve(QtCore.QEasingCurve(QtCore.QEasingCurve.Type.OutCubic))
        interval: int = options.autoHideInactiveInterval()
        floats: bool = manager.isDockPanelFloat(right)
        buffer = QtCore.QBuffer()
        buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
        if not manager.saveStateToDevice(buffer):
            print(manager.lastStateError())
        return bytes(buffer.data().data())


    def tools(window: DockMainWindow) -> DockToolBar:
        bar = window.addToolBar("Tools", Zarvel.DockBarArea.DockBarTop)
        bar.addAction("Go", lambda: None)
        bar.addAction(QtGui.QAction("Own"))
        keyed: QtGui.QAction = bar.addAction("Keyed", QtGui.QKeySequence("Ctrl+K"))
        bar.addWidget(QtWidgets.QLineEdit())
        bar.iconSizeChanged.connect(lambda size: None)
        title: WindowTitleBar = window.titleBar()
        return bar


    def veto(panel: DockPanelBase, handled: SignalFlag) -> None:
        if bool(handled) and isinstance(panel, DockWidgetPanel):
            handled.value = False


    def vetoing(manager: DockPanelManager) -> None:
        manager.aboutToClose.connect(veto)


    def request(panel: DockWidgetPanel) -> bool:
        args = DockPanelRequestedArgs("panel_1", False)
        args.setPanel(panel)
        return args.isHandled() or args.isDocument()


    version: str = getDockingVersion()
    features: int = DockWidgetPanel.DockPanelFeature.AllDockPanelFeatures.value
""")

BROKEN_SCRIPTS = {
    "a bar area for a panel area": """
        from Holbrine.ZarvelBase import Zarvel
        from Holbrine.ZarvelDocking import DockMainWindow
        DockMainWindow().addDockPanel("Left", Zarvel.DockBarArea.DockBarLeft)
    """,
    "a str where a panel goes": """
        from Holbrine.ZarvelBase import Zarvel
        from Holbrine.ZarvelDocking import DockMainWindow
        DockMainWindow().insertDockPanel("Left", Zarvel.DockPanelArea.LeftDockPanelArea)
    """,
    "a panel that may be None used unchecked": """
        from Holbrine.ZarvelDocking import DockMainWindow
        print(DockMainWindow().dockPanelManager().activeDockPanel().caption())
    """,
    "a str as the veto flag's value": """
        from Holbrine.ZarvelBase import SignalFlag
        def veto(handled: SignalFlag) -> None:
            handled.value = "no"
    """,
    "a bool as a str": """
        from Holbrine.ZarvelDocking import DockMainWindow
        saved: str = DockMainWindow().dockPanelManager().saveStateToFile("layout.xml")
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



def test_the_stubs_type_check_with_themselves(tmp_path):
    # The docking stub and the base stub it imports, as a checker sees them
    # on its path, overrides of the Qt classes included.
    if importlib.util.find_spec("mypy") is None:
        pytest.fail("mypy is not installed; the stubs cannot be checked")
    checked = subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", str(tmp_path / "cache"),
                              str(STUB), str(PACKAGE / "ZarvelBase.pyi")],
                             env=dict(os.environ, MYPYPATH=str(PACKAGE.parent)), cwd=str(PACKAGE.parent),
                             capture_output=True, text=True, timeout=300)
    assert checked.returncode == 0, checked.stdout + checked.stderr
