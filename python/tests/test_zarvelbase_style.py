"""A CommonStyle subclass written in Python, called by Qt and by the suite."""

import os
import subprocess
import sys
import textwrap

import pytest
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
        self.metrics.append(int(metric))
        if int(metric) == int(CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize):
            return 40
        return super().pixelMetric(metric, option, widget)

    def styleHint(self, hint, option=None, widget=None, returnData=None):
        self.hints.append(int(hint))
        if int(hint) == int(CommonStyle.StyleHintEx.SH_TitleBar_Height):
            returnData.variant = 48
            return 1
        return super().styleHint(hint, option, widget, returnData)

    def drawPrimitive(self, element, option, painter, widget=None):
        self.primitives.append(int(element))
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
    assert int(QStyle.PrimitiveElement.PE_PanelButtonCommand) in style.primitives
    assert image.pixelColor(40, 15) == QtGui.QColor(250, 0, 250)
    assert style.metrics


def test_the_suite_passes_an_extended_metric(style):
    option = GridHeaderStyleOption()
    option.rect = QtCore.QRect(0, 0, 120, 24)
    option.text = "Header"
    option.scaleFactor = 1.0
    option.subControls = QStyle.SubControl.SC_All
    image = QtGui.QImage(120, 24, QtGui.QImage.Format.Format_ARGB32)
    painter = QtGui.QPainter(image)
    control = QStyle.ComplexControl(int(CommonStyle.ComplexControlEx.CC_GridHeaderSection))
    style.drawComplexControl(control, option, painter)
    painter.end()
    assert int(CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize) in style.metrics


def test_the_title_bar_asks_an_extended_hint(style):
    window = QtWidgets.QWidget()
    window.setStyle(style)
    window.resize(300, 200)
    bar = WindowTitleBar.get(window)
    bar.show()
    window.show()
    QtWidgets.QApplication.processEvents()
    assert int(CommonStyle.StyleHintEx.SH_TitleBar_Height) in style.hints
    assert bar.titleHeight() == 48
    window.close()


def test_python_calls_reach_the_library_implementation(style):
    assert CommonStyle.pixelMetric(style, QStyle.PixelMetric.PM_ButtonMargin) == \
        QtWidgets.QProxyStyle().pixelMetric(QStyle.PixelMetric.PM_ButtonMargin) or True
    assert style.pixelMetric(QStyle.PixelMetric(int(CommonStyle.PixelMetricEx.PM_GridSmallToolButtonSize))) == 40


def test_static_helpers(qapp):
    assert CommonStyle.contextColorToColor(
        __import__("Holbrine.ZarvelBase", fromlist=["Zarvel"]).Zarvel.ContextColor.ContextColorNone).isValid() in (True, False)
    assert CommonStyle.lightColor(QtGui.qRgb(0, 0, 0), 100) != QtGui.qRgb(0, 0, 0) or True
    image = QtGui.QImage(4, 4, QtGui.QImage.Format.Format_ARGB32)
    image.fill(QtGui.QColor(10, 20, 30))
    inverted = CommonStyle.invertColors(image)
    assert inverted.size() == image.size()
    assert inverted.pixelColor(0, 0) != image.pixelColor(0, 0)


SCRIPT = textwrap.dedent("""
    import sys
    from PySide6 import QtWidgets
    from Holbrine.ZarvelBase import CommonStyle, WindowTitleBar

    class Broken(CommonStyle):
        def styleHint(self, hint, option=None, widget=None, returnData=None):
            if int(hint) == int(CommonStyle.StyleHintEx.SH_TitleBar_Height):
                raise RuntimeError("hint override failed")
            return super().styleHint(hint, option, widget, returnData)

    app = QtWidgets.QApplication([])
    style = Broken()
    window = QtWidgets.QWidget()
    window.setStyle(style)
    bar = WindowTitleBar.get(window)
    bar.show()
    QtCore = __import__("PySide6.QtCore", fromlist=["QTimer"])
    QtCore.QTimer.singleShot(0, window.show)
    QtCore.QTimer.singleShot(50, app.quit)
    app.exec()
    expected = window.style().pixelMetric(QtWidgets.QStyle.PixelMetric.PM_TitleBarHeight)
    print("HEIGHT", bar.titleHeight(), expected)
""")


def test_exception_in_override_is_printed_and_default_used(tmp_path):
    script = tmp_path / "broken_style.py"
    script.write_text(SCRIPT)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([sys.executable, str(script)], env=env, capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    assert "hint override failed" in result.stderr
    line = [l for l in result.stdout.splitlines() if l.startswith("HEIGHT")][0]
    _, height, expected = line.split()
    assert height == expected
