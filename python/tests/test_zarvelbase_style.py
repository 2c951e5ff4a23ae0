# SPDX-License-Identifier: MIT
"""A CommonStyle subclass written in Python, called by Qt and by the suite."""

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import CommonStyle, GridHeaderStyleOption, WindowTitleBar

QStyle = QtWidgets.QStyle


class RecordingStyle(CommonStyle):
    def __init__(self):
        super().__init__()
        self.metrics = []
        self.hints = []
        self.primitives = []
        self.polished = []

    def pixelMetric(self, metric, option=None, widget=None):
        self.metrics.append(metric.value)
        if metric.value == CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize.value:
            return 40
        if metric == QStyle.PixelMetric.PM_TitleBarHeight:
            return 37
        return super().pixelMetric(metric, option, widget)

    def styleHint(self, hint, option=None, widget=None, returnData=None):
        self.hints.append(hint.value)
        if hint.value == CommonStyle.StyleHintEx.SH_TitleBar_Height.value:
            assert returnData.type == QtWidgets.QStyleHintReturn.HintReturnType.SH_Variant.value
            # Declined: the title bar falls back to the title bar metric.
            return 0
        return super().styleHint(hint, option, widget, returnData)

    def drawPrimitive(self, element, option, painter, widget=None):
        self.primitives.append(element.value)
        if element == QStyle.PrimitiveElement.PE_PanelButtonCommand:
            painter.fillRect(option.rect, QtGui.QColor(250, 0, 250))
            return
        super().drawPrimitive(element, option, painter, widget)

    def polish(self, item):
        if isinstance(item, QtWidgets.QWidget):
            self.polished.append(item.objectName())
        return super().polish(item)


@pytest.fixture
def style(qapp):
    style = RecordingStyle()
    yield style


def test_qt_calls_the_python_overrides(style):
    button = QtWidgets.QPushButton("Press")
    button.setObjectName("pressme")
    button.setStyle(style)
    button.resize(80, 30)
    image = button.grab().toImage()
    assert "pressme" in style.polished
    assert QStyle.PrimitiveElement.PE_PanelButtonCommand.value in style.primitives
    assert image.pixelColor(4, 4) == QtGui.QColor(250, 0, 250)
    assert style.metrics


def test_the_suite_passes_an_extended_metric(style):
    option = GridHeaderStyleOption()
    option.rect = QtCore.QRect(0, 0, 120, 24)
    option.text = "Header"
    option.scaleFactor = 1.0
    option.subControls = QStyle.SubControl.SC_All
    image = QtGui.QImage(120, 24, QtGui.QImage.Format.Format_ARGB32)
    painter = QtGui.QPainter(image)
    control = QStyle.ComplexControl(CommonStyle.ComplexControlEx.CC_GridHeaderSection.value)
    style.drawComplexControl(control, option, painter)
    painter.end()
    assert CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize.value in style.metrics


def test_the_title_bar_asks_an_extended_hint(style):
    window = QtWidgets.QWidget()
    window.setStyle(style)
    window.resize(300, 200)
    bar = WindowTitleBar.get(window)
    bar.show()
    window.show()
    QtWidgets.QApplication.processEvents()
    assert CommonStyle.StyleHintEx.SH_TitleBar_Height.value in style.hints
    assert bar.titleHeight() == 37
    window.close()


def test_python_calls_of_an_overridden_method(style):
    extended = QStyle.PixelMetric(CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize.value)
    # Through the instance: the override; through the class: the library's own answer.
    assert style.pixelMetric(extended) == 40
    assert CommonStyle.pixelMetric(style, extended) == CommonStyle().pixelMetric(extended)
    assert CommonStyle.pixelMetric(style, extended) != 40


@pytest.mark.parametrize("flag, setter, getter", [
    ("animationEnabled", "setAnimationEnabled", "isAnimationEnabled"),
    ("ignoreDialogs", "setDialogsIgnored", "isDialogsIgnored"),
    ("ignoreScrollBars", "setScrollBarsIgnored", "isScrollBarsIgnored"),
])
def test_properties(qapp, flag, setter, getter):
    style = CommonStyle()
    for value in (True, False):
        getattr(style, setter)(value)
        assert getattr(style, getter)() is value
        assert style.property(flag) is value


def test_static_colour_helpers(qapp):
    from Holbrine.ZarvelBase import Zarvel
    assert not CommonStyle.contextColorToColor(Zarvel.ContextColor.ContextColorNone).isValid()
    assert CommonStyle.contextColorToColor(Zarvel.ContextColor.ContextColorRed).isValid()
    image = QtGui.QImage(4, 4, QtGui.QImage.Format.Format_ARGB32)
    image.fill(QtGui.QColor(10, 20, 30))
    inverted = CommonStyle.invertColors(image)
    assert inverted.size() == image.size()
    assert inverted.pixelColor(0, 0) != image.pixelColor(0, 0)


def test_ensure_style_installs_the_suite_style(run_program):
    # It replaces the application style, so it runs in a program of its own.
    result = run_program("""
        from PySide6 import QtWidgets
        from Holbrine.ZarvelBase import CommonStyle
        app = QtWidgets.QApplication([])
        style = CommonStyle.ensureStyle()
        print(type(style).__name__, QtWidgets.QApplication.style() is style, CommonStyle.ensureStyle() is style)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["CommonStyle", "True", "True"]


SCRIPT = """
    from PySide6 import QtCore, QtWidgets
    from Holbrine.ZarvelBase import CommonStyle, WindowTitleBar

    class Breakable(CommonStyle):
        broken = False

        def styleHint(self, hint, option=None, widget=None, returnData=None):
            if hint.value == CommonStyle.StyleHintEx.SH_TitleBar_Height.value:
                if self.broken:
                    raise RuntimeError("hint override failed")
                return 0
            return super().styleHint(hint, option, widget, returnData)

        def pixelMetric(self, metric, option=None, widget=None):
            if metric == QtWidgets.QStyle.PixelMetric.PM_TitleBarHeight:
                return 37
            return super().pixelMetric(metric, option, widget)

    app = QtWidgets.QApplication([])
    style = Breakable()
    window = QtWidgets.QWidget()
    window.setStyle(style)
    bar = WindowTitleBar.get(window)
    bar.show()
    window.show()
    app.processEvents()
    print("BEFORE", bar.titleHeight())
    style.broken = True
    # Re-evaluated from the event loop: nothing in Python is waiting for this call.
    QtWidgets.QApplication.postEvent(window, QtCore.QEvent(QtCore.QEvent.Type.StyleChange))
    QtCore.QTimer.singleShot(100, app.quit)
    app.exec()
    print("AFTER", bar.titleHeight())
"""


def test_exception_in_override_is_printed_and_default_used(run_program):
    result = run_program(SCRIPT)
    assert result.returncode == 0, result.stderr
    assert "RuntimeError: hint override failed" in result.stderr
    assert "CommonStyle" in result.stderr and "styleHint" in result.stderr
    heights = dict(line.split() for line in result.stdout.splitlines())
    assert heights["BEFORE"] == "37"
    # The program went on after the failed call.
    assert "AFTER" in heights
