# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelNavigationDesignUI, checked by mypy against a typed navigation program."""

import pathlib
import textwrap

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelNavigationDesignUI.pyi"

pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")


def test_stub_names_every_type_and_the_cancel_flag():
    text = STUB.read_text()
    assert "ForwardRef(" not in text
    line = next(each for each in text.splitlines() if each.strip().startswith("aboutToBeNavigated "))
    assert "Holbrine.ZarvelBase.SignalFlag" in line and "cancel.value = True refuses the page" in line, line
    assert "def page(self, /) -> typing.Optional[PySide6.QtWidgets.QWidget]" in text


TYPED_SCRIPT = textwrap.dedent("""
    from PySide6 import QtGui, QtWidgets
    from Holbrine.ZarvelBase import SegoeMDL2Font, Zarvel
    from Holbrine.ZarvelNavigationDesignUI import (NavigationBar, NavigationFrame, NavigationMainMenu,
                                                   NavigationMainMenuItem, NavigationMainWindow, NavigationMenu,
                                                   NavigationMenuItem, NavigationView, NavigationViewPageItem,
                                                   WindowsColor)


    class Tiles(NavigationMenu):
        def __init__(self, bar: NavigationBar, host: NavigationMainMenu) -> None:
            super().__init__(bar)
            self.host = host

        def createItem(self, icon: QtGui.QIcon | QtGui.QPixmap, text: str) -> NavigationMenuItem:
            return NavigationMainMenuItem(self.host, icon, text, WindowsColor(WindowsColor.GlobalColor.Phone_Lime))


    def build(window: NavigationMainWindow) -> int:
        bar: NavigationBar = window.navigationBar()
        bar.setOverflowMode(NavigationBar.OverflowMode.Menu)
        home: QtGui.QAction = bar.addAction(NavigationBar.NavigationIcon.Home, "Home")
        bar.addAction("Refresh", lambda: None)
        main = NavigationMainMenu(bar)
        main.addItem(QtGui.QIcon(), "Open")
        Tiles(bar, main)
        view = NavigationView()
        item: NavigationViewPageItem = view.addPageItem(SegoeMDL2Font.IconSymbol.Home, "Home", QtWidgets.QLabel())
        frame: NavigationFrame = view.frame()
        frame.navigateTo(QtWidgets.QLabel(), Zarvel.TransitionMode.Entrance)
        frame.navigated.connect(lambda page: None)
        window.setCentralWidget(view)
        shown = frame.page()
        return 0 if shown is None else shown.width()
""")

BROKEN_SCRIPTS = {
    "an int for an overflow mode": """
        from Holbrine.ZarvelNavigationDesignUI import NavigationBar
        NavigationBar().setOverflowMode(1)
    """,
    "a page used without looking for None": """
        from Holbrine.ZarvelNavigationDesignUI import NavigationFrame
        width: int = NavigationFrame().page().width()
    """,
}


def test_mypy_passes_a_typed_navigation_program(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
