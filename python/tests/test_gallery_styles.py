# SPDX-License-Identifier: MIT
"""The gallery's styles page switches the application among every style of the suite and its themes."""

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def test_styles_page_switches_every_style_and_theme(run_gallery_program):
    result = run_gallery_program("""
        from PySide6 import QtWidgets
        from stylespage import STYLES, styles_page

        app = QtWidgets.QApplication([])
        page = styles_page()
        page.show()
        app.processEvents()
        original = type(app.style()).__name__
        installed = 0
        for title, cls in STYLES[1:]:
            for theme in cls.Theme:
                page.choose(title, theme.name)
                app.processEvents()
                style = app.style()
                assert type(style) is cls and style.theme() == theme, (title, theme, style)
                page.grab()
                installed += 1
        page.choose("Qt's own")
        app.processEvents()
        print(installed, type(app.style()).__name__ == original, page.themes.isEnabled())
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["24", "True", "False"]


def test_gallery_starts_in_a_style(gallery_screenshot):
    assert gallery_screenshot("Application styles", style="Windows UI:Dark")[:8] == PNG_SIGNATURE


def test_unknown_style_or_theme_is_refused(run_gallery):
    result = run_gallery("--style", "No such style")
    assert result.returncode != 0 and b"Office 2016" in result.stderr
    result = run_gallery("--style", "Office 2016:Purple")
    assert result.returncode != 0 and b"no theme" in result.stderr
