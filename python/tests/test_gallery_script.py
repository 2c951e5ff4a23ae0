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


@pytest.mark.parametrize("page", [None, "Environment", "Style and title bar"])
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
