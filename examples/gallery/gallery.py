#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The component gallery, written with PySide6 and the Holbrine modules.

Run it against a build: PYTHONPATH=build python3 examples/gallery/gallery.py
(or `tools/dev run env PYTHONPATH=build python3 examples/gallery/gallery.py`).
"""

import argparse
import sys

from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import (CommonStyle, FluentIcons, FluentIconsBold, FluentIconsRegular,
                                 SegoeMDL2Font, WindowTitleBar, Zarvel)

QStyle = QtWidgets.QStyle


def environment_page():
    page = QtWidgets.QWidget()
    form = QtWidgets.QFormLayout(page)
    key = QtWidgets.QLineEdit("HOME")
    value = QtWidgets.QLabel()
    new_value = QtWidgets.QLineEdit("Hello from Python")
    run = QtWidgets.QPushButton("Start /bin/sh with the variable set")
    output = QtWidgets.QPlainTextEdit(readOnly=True)

    def lookup():
        value.setText(Zarvel.getSystemEnvironmentVariable(key.text()))

    def start():
        process = QtCore.QProcess(page)
        Zarvel.setEnvironmentVariable(process, key.text(), new_value.text())

        def finished():
            output.setPlainText(bytes(process.readAllStandardOutput()).decode())
            process.deleteLater()

        process.finished.connect(finished)
        process.start("/bin/sh", ["-c", 'printenv "$0"', key.text()])

    key.textChanged.connect(lookup)
    run.clicked.connect(start)
    lookup()
    form.addRow("Variable", key)
    form.addRow("System value", value)
    form.addRow("Value for the child", new_value)
    form.addRow(run)
    form.addRow("The child printed", output)
    return page


class AccentStyle(CommonStyle):
    """The common style with one element recoloured from Python: push button panels."""

    def __init__(self, accent):
        super().__init__("Fusion")
        self.accent = QtGui.QColor(accent)

    def drawPrimitive(self, element, option, painter, widget=None):
        if element != QStyle.PrimitiveElement.PE_PanelButtonCommand:
            return super().drawPrimitive(element, option, painter, widget)
        colour = QtGui.QColor(self.accent)
        if option.state & QStyle.StateFlag.State_Sunken:
            colour = colour.darker(130)
        elif option.state & QStyle.StateFlag.State_MouseOver:
            colour = colour.lighter(120)
        painter.save()
        painter.setRenderHint(QtGui.QPainter.RenderHint.Antialiasing)
        painter.setPen(QtCore.Qt.PenStyle.NoPen)
        painter.setBrush(colour)
        painter.drawRoundedRect(QtCore.QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4)
        painter.restore()
        return None

    def polish(self, item):
        # Text on the recoloured panels reads in white.
        if isinstance(item, QtWidgets.QPushButton):
            palette = item.palette()
            palette.setColor(QtGui.QPalette.ColorRole.ButtonText, QtCore.Qt.GlobalColor.white)
            item.setPalette(palette)
        return super().polish(item)


ICON_FONTS = [
    ("Segoe MDL2", SegoeMDL2Font, {"None_", "NumSymbols"}),
    ("Fluent", FluentIcons, {"NumSymbols"}),
    ("Fluent regular", FluentIconsRegular, {"NumSymbols"}),
    ("Fluent bold", FluentIconsBold, {"NumSymbols"}),
]


def glyph_sheet(font_class, skipped, colour):
    """Every symbol of one icon font, filterable by name."""
    sheet = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(sheet)
    layout.setContentsMargins(0, 0, 0, 0)
    search = QtWidgets.QLineEdit(placeholderText="Filter symbols by name", clearButtonEnabled=True)
    glyphs = QtWidgets.QListWidget(viewMode=QtWidgets.QListView.ViewMode.IconMode,
                                   resizeMode=QtWidgets.QListView.ResizeMode.Adjust,
                                   movement=QtWidgets.QListView.Movement.Static, uniformItemSizes=True,
                                   wordWrap=True)
    glyphs.setIconSize(QtCore.QSize(32, 32))
    glyphs.setGridSize(QtCore.QSize(96, 72))
    count = QtWidgets.QLabel()
    symbols = [symbol for symbol in font_class.IconSymbol if symbol.name not in skipped]
    shown_at_most = 300

    def fill():
        words = search.text().lower()
        matches = [symbol for symbol in symbols if words in symbol.name.lower()]
        glyphs.clear()
        for symbol in matches[:shown_at_most]:
            item = QtWidgets.QListWidgetItem(font_class.icon(symbol, colour), symbol.name)
            item.setToolTip("%s = %d" % (symbol.name, int(symbol)))
            glyphs.addItem(item)
        more = "" if len(matches) <= shown_at_most else " (the first %d shown)" % shown_at_most
        count.setText("%d of %d symbols match%s" % (len(matches), len(symbols), more))

    search.textChanged.connect(fill)
    fill()
    layout.addWidget(search)
    layout.addWidget(glyphs, 1)
    layout.addWidget(count)
    return sheet


def open_frameless_window(align, accent):
    """A frameless window whose title bar the style paints, with a search box in it."""
    window = QtWidgets.QWidget()
    window.setAttribute(QtCore.Qt.WidgetAttribute.WA_DeleteOnClose)
    window.setWindowTitle("Frameless window from Python")
    window.resize(560, 340)
    style = AccentStyle(accent)
    style.setParent(window)
    window.setStyle(style)
    title_bar = WindowTitleBar.get(window)
    search = QtWidgets.QLineEdit(placeholderText="Search")
    search.setMaximumWidth(220)
    title_bar.setWidget(search, align)
    title_bar.setSysMenuButtonVisible(True)
    title_bar.show()
    layout = QtWidgets.QVBoxLayout(window)
    found = QtWidgets.QLabel("Type into the search box in the title bar.")
    search.textChanged.connect(lambda text: found.setText("Searching for: " + text if text else
                                                          "Type into the search box in the title bar."))
    layout.addWidget(found)
    layout.addWidget(QtWidgets.QPushButton("Close this window", clicked=window.close))
    layout.addStretch()
    # A widget's style is not passed on to its children.
    for child in window.findChildren(QtWidgets.QWidget):
        child.setStyle(style)
    window.show()
    return window


def style_and_title_bar_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(page)
    accent = QtGui.QColor(0, 120, 90)

    controls = QtWidgets.QVBoxLayout()
    sample = QtWidgets.QGroupBox("Push buttons recoloured by a Python style")
    sample_layout = QtWidgets.QVBoxLayout(sample)
    style = AccentStyle(accent)
    style.setParent(page)
    for text in ("Save", "Open", "Close"):
        button = QtWidgets.QPushButton(text)
        button.setStyle(style)
        sample_layout.addWidget(button)
    default = QtWidgets.QPushButton("The same button in the application style")
    sample_layout.addWidget(default)
    controls.addWidget(sample)

    frameless = QtWidgets.QGroupBox("Frameless window")
    form = QtWidgets.QFormLayout(frameless)
    align = QtWidgets.QComboBox()
    for name in ("AlignLeft", "AlignRight", "AlignClient"):
        align.addItem(name, getattr(WindowTitleBar.WidgetAlign, name))
    opened = []

    def open_window():
        window = open_frameless_window(align.currentData(), accent)
        opened.append(window)
        window.destroyed.connect(lambda *_: opened.remove(window) if window in opened else None)

    form.addRow("Search box", align)
    form.addRow(QtWidgets.QPushButton("Open a frameless window", clicked=open_window))
    controls.addWidget(frameless)
    controls.addStretch()

    sheets = QtWidgets.QTabWidget()
    for title, font_class, skipped in ICON_FONTS:
        sheets.addTab(glyph_sheet(font_class, skipped, accent), title)
    layout.addLayout(controls)
    layout.addWidget(sheets, 1)
    page.open_window = open_window
    page.opened = opened
    return page


PAGES = [
    ("Environment", "Reading and changing the environment a child process starts with.",
     environment_page),
    ("Style and title bar", "A CommonStyle subclass written in Python, a frameless window with a search box "
     "in its title bar, and the glyphs of the icon fonts.", style_and_title_bar_page),
]


class GalleryWindow(QtWidgets.QMainWindow):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("Zarvel gallery (Python)")
        self.pages = QtWidgets.QListWidget()
        self.pages.setFixedWidth(180)
        self.stack = QtWidgets.QStackedWidget()
        self.description = QtWidgets.QLabel(wordWrap=True)
        right = QtWidgets.QVBoxLayout()
        right.addWidget(self.description)
        right.addWidget(self.stack, 1)
        central = QtWidgets.QWidget()
        layout = QtWidgets.QHBoxLayout(central)
        layout.addWidget(self.pages)
        layout.addLayout(right, 1)
        self.setCentralWidget(central)
        for title, _, factory in PAGES:
            self.pages.addItem(title)
            self.stack.addWidget(factory())
        self.pages.currentRowChanged.connect(self.show_page)
        self.pages.setCurrentRow(0)
        self.resize(900, 600)

    def show_page(self, row):
        if 0 <= row < len(PAGES):
            self.stack.setCurrentIndex(row)
            self.description.setText(PAGES[row][1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshot", metavar="FILE",
                        help="save a picture of the window to FILE and quit")
    parser.add_argument("--page", metavar="TITLE", help="start on the page of that title")
    args, qt_args = parser.parse_known_args()
    app = QtWidgets.QApplication([sys.argv[0]] + qt_args)
    window = GalleryWindow()
    titles = [title for title, _, _ in PAGES]
    if args.page is not None:
        if args.page not in titles:
            parser.error("no page %r; the pages are: %s" % (args.page, ", ".join(titles)))
        window.pages.setCurrentRow(titles.index(args.page))
    window.show()
    if args.screenshot:
        def save():
            ok = window.grab().save(args.screenshot, "PNG")
            app.exit(0 if ok else 1)
        QtCore.QTimer.singleShot(500, save)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
