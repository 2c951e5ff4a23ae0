# SPDX-License-Identifier: MIT
"""WindowTitleBar from Python: ownership of the bar and its hosted widget, signals."""

import gc
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import CommonStyle, WindowTitleBar

QStyle = QtWidgets.QStyle


class Tracked(QtWidgets.QLineEdit):
    """A widget that counts how often its library object is destroyed."""

    deaths = []

    def __init__(self, name):
        super().__init__()
        self.setObjectName(name)
        self.destroyed.connect(lambda _=None, n=name: Tracked.deaths.append(n))


@pytest.fixture
def window(qapp):
    window = QtWidgets.QWidget()
    window.resize(400, 300)
    yield window
    if shiboken6.isValid(window):
        window.close()
        shiboken6.delete(window)


def collect():
    gc.collect()
    QtWidgets.QApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    gc.collect()


def test_get_returns_a_non_owning_wrapper_of_the_windows_child(window):
    assert WindowTitleBar.find(window) is None
    bar = WindowTitleBar.get(window)
    assert bar.parent() is window
    assert not shiboken6.ownedByPython(bar)
    assert WindowTitleBar.get(window) is bar
    assert WindowTitleBar.find(window) is bar
    del bar
    collect()
    bar = WindowTitleBar.find(window)
    assert bar is not None and shiboken6.isValid(bar)


def test_get_wrapper_dies_with_the_window(qapp):
    window = QtWidgets.QWidget()
    bar = WindowTitleBar.get(window)
    shiboken6.delete(window)
    assert not shiboken6.isValid(bar)


def test_constructed_bar_is_owned_by_python(window):
    bar = WindowTitleBar(window)
    assert shiboken6.ownedByPython(bar)
    assert WindowTitleBar.find(window) is bar
    del bar
    collect()
    assert WindowTitleBar.find(window) is None


def test_hosted_widget_becomes_a_child_of_the_bar(window):
    bar = WindowTitleBar.get(window)
    search = QtWidgets.QLineEdit()
    watch = weakref.ref(search)
    bar.setWidget(search, WindowTitleBar.WidgetAlign.AlignRight)
    assert not shiboken6.ownedByPython(search)
    del search
    collect()
    assert watch() is not None
    assert shiboken6.isValid(watch())
    assert bar.widget() is watch()


@pytest.mark.parametrize("replacement", ["none", "other"])
def test_widget_let_go_belongs_to_its_wrapper_again(window, replacement):
    Tracked.deaths.clear()
    bar = WindowTitleBar.get(window)
    window.show()
    first = Tracked("first")
    bar.setWidget(first)
    other = Tracked("other") if replacement == "other" else None
    bar.setWidget(other)
    assert bar.widget() is other
    assert first.parent() is None
    assert shiboken6.ownedByPython(first)
    watch = weakref.ref(first)
    del first
    collect()
    assert watch() is None
    assert Tracked.deaths == ["first"]
    if other is not None:
        assert not shiboken6.ownedByPython(other)
        assert shiboken6.isValid(other)


def test_setting_the_same_widget_again_keeps_it(window):
    bar = WindowTitleBar.get(window)
    search = QtWidgets.QLineEdit()
    bar.setWidget(search)
    bar.setWidget(search, WindowTitleBar.WidgetAlign.AlignClient)
    assert not shiboken6.ownedByPython(search)
    assert bar.widget() is search


@pytest.mark.parametrize("setter, getter, value", [
    ("setExtendViewIntoTitleBar", "extendViewIntoTitleBar", True),
    ("setResizible", "isResizible", False),
    ("setSysMenuButtonVisible", "isSysMenuButtonVisible", False),
    ("setDarkMode", "isDarkMode", True),
    ("setBackgroundColor", "backgroundColor", QtGui.QColor(10, 20, 30)),
    ("setTextColor", "textColor", QtGui.QColor(200, 210, 220)),
])
def test_settings_round_trip(window, setter, getter, value):
    bar = WindowTitleBar.get(window)
    getattr(bar, setter)(value)
    assert getattr(bar, getter)() == value


class ButtonStyle(CommonStyle):
    """Places the extended buttons at the left of the caption, as a design style would."""

    PLACES = {
        CommonStyle.SubControlEx.SC_TitleBarBackButton.value: QtCore.QRect(40, 4, 16, 16),
        CommonStyle.SubControlEx.SC_TitleBarDarkModeButton.value: QtCore.QRect(60, 4, 16, 16),
        CommonStyle.SubControlEx.SC_TitleBarSettingsButton.value: QtCore.QRect(80, 4, 16, 16),
    }

    def subControlRect(self, control, option, sub, widget=None):
        if control == QStyle.ComplexControl.CC_TitleBar and sub.value in self.PLACES \
                and option.subControls.value & sub.value:
            return self.PLACES[sub.value]
        return super().subControlRect(control, option, sub, widget)


def click(window, pos):
    handle = window.windowHandle()
    for kind in (QtCore.QEvent.Type.MouseMove, QtCore.QEvent.Type.MouseButtonPress,
                 QtCore.QEvent.Type.MouseButtonRelease):
        buttons = QtCore.Qt.MouseButton.LeftButton if kind == QtCore.QEvent.Type.MouseButtonPress \
            else QtCore.Qt.MouseButton.NoButton
        button = QtCore.Qt.MouseButton.NoButton if kind == QtCore.QEvent.Type.MouseMove \
            else QtCore.Qt.MouseButton.LeftButton
        point = QtCore.QPointF(pos)
        event = QtGui.QMouseEvent(kind, point, point, handle.mapToGlobal(point), button, buttons,
                                  QtCore.Qt.KeyboardModifier.NoModifier)
        QtWidgets.QApplication.sendEvent(handle, event)
        QtWidgets.QApplication.processEvents()


@pytest.mark.parametrize("button, signal, arguments", [
    (WindowTitleBar.SystemButton.BackButton, "backRequested", []),
    (WindowTitleBar.SystemButton.DarkModeButton, "darkModeActivated", [True]),
    (WindowTitleBar.SystemButton.SettingsButton, "showSettings", []),
])
def test_button_clicks_emit_signals(window, button, signal, arguments):
    style = ButtonStyle()
    window.setStyle(style)
    bar = WindowTitleBar.get(window)
    for each in (WindowTitleBar.SystemButton.BackButton, WindowTitleBar.SystemButton.DarkModeButton,
                 WindowTitleBar.SystemButton.SettingsButton):
        bar.setSystemButtonVisible(each, True)
    bar.show()
    window.show()
    QtWidgets.QApplication.processEvents()
    received = []
    getattr(bar, signal).connect(lambda *args: received.append(list(args)))
    place = ButtonStyle.PLACES[{WindowTitleBar.SystemButton.BackButton: CommonStyle.SC_TitleBarBackButton.value,
                                WindowTitleBar.SystemButton.DarkModeButton: CommonStyle.SC_TitleBarDarkModeButton.value,
                                WindowTitleBar.SystemButton.SettingsButton: CommonStyle.SC_TitleBarSettingsButton.value}[button]]
    click(window, place.center())
    assert received == [arguments]


SCRIPT = """
    from PySide6 import QtCore, QtWidgets
    from Holbrine.ZarvelBase import WindowTitleBar

    app = QtWidgets.QApplication([])
    windows = []
    for i in range(3):
        window = QtWidgets.QWidget()
        bar = WindowTitleBar.get(window)
        bar.setWidget(QtWidgets.QLineEdit("search %d" % i))
        bar.show()
        window.show()
        windows.append(window)
    loose = WindowTitleBar(QtWidgets.QWidget())
    windows[0].close()
    QtCore.QTimer.singleShot(50, app.quit)
    app.exec()
    print("done")
"""


def test_a_program_making_windows_exits_cleanly(run_program):
    result = run_program(SCRIPT)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "done"
