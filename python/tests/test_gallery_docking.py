# SPDX-License-Identifier: MIT
"""The docking page of the Python gallery: drawn, changed, and put back by its own saved layout."""

import os
import pathlib
import subprocess
import sys

GALLERY = pathlib.Path(__file__).resolve().parents[2] / "examples" / "gallery" / "gallery.py"


def test_docking_page_renders(tmp_path):
    shot = tmp_path / "docking.png"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([sys.executable, str(GALLERY), "--screenshot", str(shot), "--page", "Docking"], env=env,
                            capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr.decode()
    assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


def test_docking_page_restores_its_saved_layout(run_program):
    result = run_program(f"""
        import sys
        sys.path.insert(0, {str(GALLERY.parent)!r})
        from PySide6 import QtWidgets
        import dockingpage

        def state(page):
            parts = []
            for caption, panel in sorted(page.panels.items()):
                flags = [name for name, on in (("closed", panel.isClosed()), ("float", panel.isFloat()),
                                               ("autohide", panel.isAutoHide())) if on]
                parts.append(caption + ":" + ",".join(flags))
            return " ".join(parts)

        app = QtWidgets.QApplication([])
        page = dockingpage.docking_page()
        page.resize(1000, 700)
        page.show()
        app.processEvents()
        print(state(page))
        print(page.restore_layout())
        page.save_layout()
        saved = state(page)
        page.float_properties()
        page.manager.setDockPanelAutoHide(page.panels["Signals"], True)
        page.panels["Find"].closePanel()
        app.processEvents()
        print(state(page))
        print(page.restore_layout(), state(page) == saved)
        page.panels["Find"].closePanel()
        page.show_all()
        print(state(page) == saved)
        print(page.log.toPlainText().splitlines()[:2])
        page.close()
    """)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[0] == "Class view:autohide Explorer: Find: Outline: Properties: Signals:"
    assert lines[1] == "False"
    assert lines[2] == "Class view:autohide Explorer: Find:closed Outline: Properties:float Signals:autohide"
    assert lines[3:5] == ["True True", "True"]
    assert lines[5] == "['aboutToAutoHide Class view', 'aboutToFloat Properties']"
