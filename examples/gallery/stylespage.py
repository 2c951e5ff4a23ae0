# SPDX-License-Identifier: MIT
"""The styles page of the Python gallery: every application style of the suite, in each of its themes."""

from PySide6 import QtCore, QtWidgets

from Holbrine.ZarvelStyle import (AdobePhotoshopStyle, FluentColorizedStyle, Microsoft365Style, Office2013Style,
                                  Office2016Style, VisualStudio2019Style, WindowsUIStyle)

# The first entry puts back the style the application started with.
STYLES = [
    ("Qt's own", None),
    ("Office 2013", Office2013Style),
    ("Office 2016", Office2016Style),
    ("Adobe Photoshop", AdobePhotoshopStyle),
    ("Visual Studio 2019", VisualStudio2019Style),
    ("Windows UI", WindowsUIStyle),
    ("Microsoft 365", Microsoft365Style),
    ("Fluent colorized", FluentColorizedStyle),
]


def sample_widgets():
    box = QtWidgets.QGroupBox("Sample controls")
    form = QtWidgets.QFormLayout(box)
    form.addRow("Push button", QtWidgets.QPushButton("Press"))
    form.addRow("Check box", QtWidgets.QCheckBox("Checked", checked=True))
    form.addRow("Line edit", QtWidgets.QLineEdit("Text"))
    combo = QtWidgets.QComboBox()
    combo.addItems(["One", "Two", "Three"])
    form.addRow("Combo box", combo)
    form.addRow("Spin box", QtWidgets.QSpinBox(value=42))
    form.addRow("Slider", QtWidgets.QSlider(QtCore.Qt.Orientation.Horizontal, value=30))
    progress = QtWidgets.QProgressBar(value=60)
    form.addRow("Progress", progress)
    tabs = QtWidgets.QTabWidget()
    tabs.addTab(QtWidgets.QLabel("First tab"), "First")
    tabs.addTab(QtWidgets.QLabel("Second tab"), "Second")
    form.addRow("Tabs", tabs)
    return box


class StylesPage(QtWidgets.QWidget):
    def __init__(self):
        super().__init__()
        self.styles = QtWidgets.QComboBox()
        self.styles.addItems([title for title, _ in STYLES])
        self.themes = QtWidgets.QComboBox()
        self.themes.setEnabled(False)
        choice = QtWidgets.QHBoxLayout()
        choice.addWidget(QtWidgets.QLabel("Style"))
        choice.addWidget(self.styles, 1)
        choice.addWidget(QtWidgets.QLabel("Theme"))
        choice.addWidget(self.themes, 1)
        layout = QtWidgets.QVBoxLayout(self)
        layout.addLayout(choice)
        layout.addWidget(sample_widgets(), 1)
        # Qt's own style by name: the application deletes the style it
        # replaces, so the first one cannot be kept for later.
        self.original = QtWidgets.QApplication.style().name()
        self.styles.currentIndexChanged.connect(self.style_chosen)
        self.themes.currentIndexChanged.connect(self.apply)

    def style_chosen(self, row):
        cls = STYLES[row][1]
        self.themes.blockSignals(True)
        self.themes.clear()
        if cls is not None:
            self.themes.addItems([theme.name for theme in cls.Theme])
        self.themes.setEnabled(cls is not None)
        self.themes.blockSignals(False)
        self.apply()

    def apply(self):
        """Installs the chosen style in the chosen theme for the whole application, which owns it from then on."""
        cls = STYLES[self.styles.currentIndex()][1]
        if cls is None:
            QtWidgets.QApplication.setStyle(self.original)
            return
        theme = cls.Theme[self.themes.currentText()] if self.themes.currentIndex() >= 0 else list(cls.Theme)[0]
        QtWidgets.QApplication.setStyle(cls(theme=theme))

    def choose(self, title, theme=None):
        """Selects a style by its title and, when given, one of its themes by name."""
        self.styles.setCurrentIndex([t for t, _ in STYLES].index(title))
        if theme is not None:
            self.themes.setCurrentText(theme)


def styles_page():
    return StylesPage()
