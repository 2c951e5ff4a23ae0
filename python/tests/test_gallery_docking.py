# SPDX-License-Identifier: MIT
"""The docking page of the Python gallery: drawn, changed, and put back by its own saved layout."""


def test_docking_page_renders(gallery_screenshot):
    assert gallery_screenshot("Docking")[:8] == b"\x89PNG\r\n\x1a\n"


def test_docking_page_restores_its_saved_layout(run_gallery_program):
    result = run_gallery_program("""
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
