# SPDX-License-Identifier: MIT
"""The Python gallery must keep running against the modules it shows."""

import os
import pathlib
import subprocess
import sys

import pytest

GALLERY = pathlib.Path(__file__).resolve().parents[2] / "examples" / "gallery" / "gallery.py"


def run(arguments):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([sys.executable] + arguments, env=env, capture_output=True, timeout=60)


@pytest.mark.parametrize("page", [None, "Environment", "Style and title bar", "Tool tip, material, buttons",
                                  "Popup menu", "Scroll area"])
def test_gallery_renders_a_window(tmp_path, page):
    shot = tmp_path / "gallery.png"
    arguments = [str(GALLERY), "--screenshot", str(shot)] + ([] if page is None else ["--page", page])
    result = run(arguments)
    assert result.returncode == 0, result.stderr.decode()
    assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_unknown_page_is_refused():
    result = run([str(GALLERY), "--page", "No such page"])
    assert result.returncode != 0
    assert b"Style and title bar" in result.stderr


def test_style_page_opens_a_frameless_window_with_a_search_box(run_program):
    result = run_program(f"""
        import sys
        sys.path.insert(0, {str(GALLERY.parent)!r})
        from PySide6 import QtWidgets
        from Holbrine.ZarvelBase import WindowTitleBar
        import gallery

        app = QtWidgets.QApplication([])
        page = gallery.style_and_title_bar_page()
        page.open_window()
        window = page.opened[0]
        app.processEvents()
        search = WindowTitleBar.find(window).widget()
        print(type(window.style()).__name__, type(search).__name__, search.placeholderText())
        window.close()
        app.processEvents()
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["AccentStyle", "QLineEdit", "Search"]


def test_tool_tip_page_shows_rich_tips_and_a_background_blend(run_program):
    result = run_program(f"""
        import sys
        sys.path.insert(0, {str(GALLERY.parent)!r})
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine.ZarvelBase import MaterialWidget, ToolTip, WindowTitleBar
        import gallery

        app = QtWidgets.QApplication([])
        page = gallery.tool_tip_material_buttons_page()
        page.resize(900, 500)
        page.show()
        app.processEvents()
        button = page.findChildren(gallery.TipButton)[2]
        position = button.mapToGlobal(QtCore.QPoint(5, 5))
        QtWidgets.QApplication.sendEvent(button, QtGui.QHelpEvent(QtCore.QEvent.Type.ToolTip,
                                                                  QtCore.QPoint(5, 5), position))
        tip = ToolTip.instance()
        print(ToolTip.isToolTipVisible(), tip.title(), ToolTip.wordWrap().name)
        print(sorted(pane.blendType().name for pane in page.findChildren(MaterialWidget)))
        page.open_window()
        window = page.opened[0]
        app.processEvents()
        panes = window.findChildren(MaterialWidget)
        print(WindowTitleBar.find(window) is not None, [pane.blendType().name for pane in panes])
        window.close()
        app.processEvents()
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "True Painted mode AutoWrap",
        "['DisabledBlend', 'InAppBlend', 'InAppBlend']",
        "True ['BackgroundBlend']",
    ]


def test_gradient_picker_paints_its_gradient(run_program):
    result = run_program(f"""
        import sys
        sys.path.insert(0, {str(GALLERY.parent)!r})
        from PySide6 import QtGui, QtWidgets
        from Holbrine.ZarvelBase import ColorPickerButton
        import gallery

        app = QtWidgets.QApplication([])
        page = gallery.tool_tip_material_buttons_page()
        page.resize(900, 500)
        page.show()
        app.processEvents()
        picker = [p for p in page.findChildren(ColorPickerButton)
                  if p.brush().style() == QtCore.Qt.BrushStyle.LinearGradientPattern][0]
        image = picker.grab().toImage()
        colours = {{image.pixelColor(x, y).name() for x in range(image.width()) for y in range(image.height())}}
        reds = [c for c in colours if QtGui.QColor(c).red() > 200 and QtGui.QColor(c).blue() < 60]
        print(len(picker.brush().gradient().stops()), len(reds) > 8)
    """.replace("from PySide6 import QtGui, QtWidgets", "from PySide6 import QtCore, QtGui, QtWidgets"))
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["2", "True"]


def test_without_a_display_it_says_what_it_needs_or_draws_offscreen(tmp_path):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    refused = subprocess.run([sys.executable, str(GALLERY)], env=env, capture_output=True, timeout=60)
    assert refused.returncode != 0
    assert b"no display" in refused.stderr and b"--screenshot" in refused.stderr
    shot = tmp_path / "gallery.png"
    drawn = subprocess.run([sys.executable, str(GALLERY), "--screenshot", str(shot)], env=env,
                           capture_output=True, timeout=60)
    assert drawn.returncode == 0, drawn.stderr.decode()
    assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
