# SPDX-License-Identifier: MIT
"""The classic and design-driven application styles, made, switched and extended from Python."""

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import CommonStyle
from Holbrine.ZarvelStyle import (AdobePhotoshopStyle, FluentColorizedStyle, KXStyle, KXStyleIcons, Microsoft365Style,
                                  Office2013Style, Office2016Style, OfficeStyle, VisualStudio2019Style, WindowsUIStyle)

QStyle = QtWidgets.QStyle

THEMED = [Office2013Style, Office2016Style, AdobePhotoshopStyle, VisualStudio2019Style, WindowsUIStyle,
          Microsoft365Style, FluentColorizedStyle]

ENUMS = {
    (OfficeStyle, "AccentColor"): ["AccentColorBlue", "AccentColorBrown", "AccentColorGreen", "AccentColorLime",
                                   "AccentColorMagenta", "AccentColorOrange", "AccentColorPink",
                                   "AccentColorPurple", "AccentColorRed", "AccentColorTeal"],
    (OfficeStyle, "OfficePopupDecoration"): ["PopupSystemDecoration", "PopupCompatibleDecoration",
                                             "PopupOfficeFlatDecoration", "PopupMSNDecoration"],
    (Office2013Style, "Theme"): ["White", "Gray", "Dark"],
    (Office2016Style, "Theme"): ["Colorful", "White", "DarkGray", "Black"],
    (AdobePhotoshopStyle, "Theme"): ["LightGray", "Gray", "DarkGray", "Black"],
    (VisualStudio2019Style, "Theme"): ["Blue", "Dark", "Light"],
    (WindowsUIStyle, "Theme"): ["Light", "Dark"],
    (Microsoft365Style, "Theme"): ["Light", "Dark"],
    (FluentColorizedStyle, "Theme"): ["Light", "Dark", "Blue", "LightBlue", "Red", "Custom"],
}


@pytest.mark.parametrize("owner, enum", ENUMS.keys(), ids=[f"{o.__name__}.{e}" for o, e in ENUMS])
def test_enums_are_int_enums_in_library_order(owner, enum):
    kind = getattr(owner, enum)
    assert [member.name for member in kind] == ENUMS[(owner, enum)]
    assert [member.value for member in kind] == list(range(len(ENUMS[(owner, enum)])))
    assert all(member == member.value for member in kind)


def test_the_class_tree(qapp):
    assert issubclass(FluentColorizedStyle, Microsoft365Style)
    assert issubclass(Microsoft365Style, KXStyle) and issubclass(WindowsUIStyle, KXStyle)
    assert issubclass(Office2013Style, OfficeStyle) and issubclass(Office2016Style, OfficeStyle)
    for cls in (OfficeStyle, KXStyle, AdobePhotoshopStyle, VisualStudio2019Style):
        assert cls.__mro__[1] is CommonStyle
    assert isinstance(FluentColorizedStyle(), CommonStyle)
    assert issubclass(KXStyleIcons, QtCore.QObject) and not issubclass(KXStyleIcons, QStyle)


@pytest.mark.parametrize("cls", [OfficeStyle, KXStyle])
def test_the_common_bases_cannot_be_made(qapp, cls):
    with pytest.raises(TypeError, match=cls.__name__):
        cls()


@pytest.mark.parametrize("cls", THEMED, ids=[cls.__name__ for cls in THEMED])
def test_every_theme_given_as_keyword(qapp, cls):
    for theme in cls.Theme:
        style = cls(theme=theme)
        assert style.theme() == theme
        assert style.property("theme") == theme
    with pytest.raises(TypeError):
        cls(3)
    with pytest.raises(AttributeError):
        cls(colour=1)


def test_theme_defaults(qapp):
    assert Microsoft365Style().theme() == Microsoft365Style.Theme.Dark
    assert FluentColorizedStyle.Theme.Custom == 5


def test_style_settings(qapp):
    style = Office2016Style()
    style.setAccentColor(OfficeStyle.AccentColor.AccentColorTeal)
    assert style.accentIndexColor() == OfficeStyle.AccentColor.AccentColorTeal
    style.setActiveTabAccented(True)
    assert style.isActiveTabAccented() and style.property("activeTabAccented") is True
    design = WindowsUIStyle()
    assert design.themeName()
    design.setScaleFactor(1.5)
    assert design.scaleFactor() == 1.5
    assert design.loadDesign("/no/such/design.kx") is False
    assert design.errorString()


def test_icon_set_without_a_document(qapp, tmp_path):
    icons = KXStyleIcons(str(tmp_path / "missing.xml"))
    assert icons.iconNames() == []
    assert icons.icon("Save").isNull()
    icons.setResizable(True)
    assert icons.isResizable()


def test_icon_set_keywords(qapp, tmp_path):
    name = str(tmp_path / "missing.xml")
    for mode in QtCore.Qt.AspectRatioMode:
        for resizable in (False, True):
            icons = KXStyleIcons(name, aspectRatioMode=mode, resizable=resizable)
            assert icons.aspectRatioMode() == mode and icons.isResizable() is resizable
    with pytest.raises(TypeError, match="setAspectRatioMode"):
        KXStyleIcons(name, aspectRatioMode="keep")
    with pytest.raises(TypeError, match="setResizable"):
        KXStyleIcons(name, resizable="yes")
    with pytest.raises(AttributeError):
        KXStyleIcons(name, colour=1)
    with pytest.raises(TypeError):
        KXStyleIcons()


class MetricStyle(WindowsUIStyle):
    """Asks for large button icons; records what Qt asked."""

    def __init__(self):
        super().__init__()
        self.asked = []

    def pixelMetric(self, metric, option=None, widget=None):
        self.asked.append(metric)
        if metric == QStyle.PixelMetric.PM_ButtonIconSize:
            return 64
        return super().pixelMetric(metric, option, widget)


def test_python_pixel_metric_sizes_a_widget(qapp):
    pixmap = QtGui.QPixmap(128, 128)
    pixmap.fill(QtGui.QColor("teal"))
    button = QtWidgets.QPushButton(QtGui.QIcon(pixmap), "Press")
    plain = WindowsUIStyle()
    button.setStyle(plain)
    plain_size = button.sizeHint()
    assert plain.pixelMetric(QStyle.PixelMetric.PM_ButtonIconSize) < 40
    style = MetricStyle()
    button.setStyle(style)
    wide_size = button.sizeHint()
    assert QStyle.PixelMetric.PM_ButtonIconSize in style.asked
    assert button.iconSize() == QtCore.QSize(64, 64)
    assert wide_size.height() >= 64 > plain_size.height()
    assert wide_size.width() >= plain_size.width() + 30


def test_switching_styles_on_a_shown_window(run_program):
    result = run_program("""
        import shiboken6
        from PySide6 import QtGui, QtWidgets
        from Holbrine import ZarvelStyle as zs

        app = QtWidgets.QApplication([])
        window = QtWidgets.QWidget()
        layout = QtWidgets.QVBoxLayout(window)
        box = QtWidgets.QCheckBox("Check")
        layout.addWidget(QtWidgets.QPushButton("Press"))
        layout.addWidget(box)
        layout.addWidget(QtWidgets.QLineEdit("Text"))
        window.resize(240, 160)
        window.show()
        app.processEvents()

        def lightness():
            image = window.grab().toImage()
            return QtGui.QColor(image.pixel(2, image.height() - 3)).lightness()

        seen = {}
        previous = None
        for cls in (zs.Office2013Style, zs.Office2016Style, zs.AdobePhotoshopStyle, zs.VisualStudio2019Style,
                    zs.WindowsUIStyle, zs.Microsoft365Style, zs.FluentColorizedStyle):
            for theme in cls.Theme:
                style = cls(theme=theme)
                app.setStyle(style)
                app.processEvents()
                assert app.style() is style and box.style() is style, (cls, theme)
                # The application deleted the style it replaced; its wrapper knows.
                assert previous is None or not shiboken6.isValid(previous), (cls, theme)
                seen[(cls.__name__, theme.name)] = lightness()
                previous = style
        # The dark themes paint the window darker than the light ones.
        assert seen[("WindowsUIStyle", "Dark")] + 60 < seen[("WindowsUIStyle", "Light")], seen
        assert seen[("Microsoft365Style", "Dark")] + 60 < seen[("Microsoft365Style", "Light")], seen
        assert seen[("VisualStudio2019Style", "Dark")] + 60 < seen[("VisualStudio2019Style", "Light")], seen
        print("switched", len(seen))
    """)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "switched 24" in result.stdout


def test_installed_style_outlives_its_python_name(run_program):
    # The application owns the style it was given: dropping the Python name
    # neither deletes it nor lets it be deleted twice at exit.
    result = run_program("""
        import gc
        import shiboken6
        from PySide6 import QtWidgets
        from Holbrine.ZarvelStyle import WindowsUIStyle

        class Traced(WindowsUIStyle):
            def pixelMetric(self, metric, option=None, widget=None):
                return super().pixelMetric(metric, option, widget)

        app = QtWidgets.QApplication([])
        style = Traced(theme=WindowsUIStyle.Theme.Dark)
        app.setStyle(style)
        assert not shiboken6.ownedByPython(style)
        del style
        gc.collect()
        window = QtWidgets.QPushButton("Press")
        window.show()
        app.processEvents()
        assert isinstance(app.style(), Traced)
        assert app.style().theme() == WindowsUIStyle.Theme.Dark
        window.grab()
        print("alive")
    """)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "alive" in result.stdout


def test_installed_style_deleted_from_python(run_program):
    result = run_program("""
        import shiboken6
        from PySide6 import QtWidgets
        from Holbrine.ZarvelStyle import Office2016Style, WindowsUIStyle

        app = QtWidgets.QApplication([])
        window = QtWidgets.QPushButton("Press")
        window.show()
        style = WindowsUIStyle()
        app.setStyle(style)
        app.processEvents()
        shiboken6.delete(style)
        assert not shiboken6.isValid(style)
        fallback = app.style()
        assert fallback is not None
        window.grab()
        app.setStyle(Office2016Style())
        app.processEvents()
        window.grab()
        print("alive")
    """)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "alive" in result.stdout
