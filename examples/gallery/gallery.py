#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The component gallery, written with PySide6 and the Holbrine modules.

Run it against a build: PYTHONPATH=build python3 examples/gallery/gallery.py
(or `tools/dev run env PYTHONPATH=build python3 examples/gallery/gallery.py`).
It needs a display (DISPLAY or WAYLAND_DISPLAY); with --screenshot FILE and no
display it draws offscreen, saves the picture and quits.
"""

import argparse
import os
import sys

from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import (AbstractScrollArea, ColorButton, ColorPickerButton, CommonStyle, FluentIcons, FluentIconsBold,
                                 FluentIconsRegular, MaterialWidget, PopupMenu, SegoeMDL2Font, ToolTip,
                                 WindowTitleBar, Zarvel)

# The docking page lives in a file of its own beside this one.
from dockingpage import docking_page
from chartpage import chart_page
from gridpage import grid_page
from navigationpage import navigation_page
from stylespage import STYLES, styles_page
from Holbrine.ZarvelRibbon import (RibbonButtonControl, RibbonGalleryControl, RibbonGalleryGroup,
                                   RibbonGalleryItem, RibbonMainWindow, RibbonSliderPane, RibbonStatusBar)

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


class TipButton(QtWidgets.QPushButton):
    """A button that shows a rich tool tip, in the wrap mode it was given, while hovered."""

    def __init__(self, text, title, body, icon, wrap):
        super().__init__(text)
        self.tip = (title, body, icon, wrap)

    def event(self, event):
        if event.type() == QtCore.QEvent.Type.ToolTip:
            title, body, icon, wrap = self.tip
            ToolTip.setWrapMode(wrap)
            ToolTip.showToolTip(event.globalPos(), title, body, icon, self)
            return True
        return super().event(event)


class ColourfulBackground(QtWidgets.QWidget):
    """Stripes for the material panes to blur."""

    def paintEvent(self, event):
        painter = QtGui.QPainter(self)
        gradient = QtGui.QLinearGradient(0, 0, self.width(), self.height())
        for stop, colour in ((0.0, "#e8432e"), (0.35, "#f6b93b"), (0.65, "#38ada9"), (1.0, "#6a2ec8")):
            gradient.setColorAt(stop, QtGui.QColor(colour))
        painter.fillRect(self.rect(), gradient)
        painter.setPen(QtGui.QPen(QtGui.QColor(255, 255, 255, 160), 6))
        for x in range(-self.height(), self.width(), 40):
            painter.drawLine(x, self.height(), x + self.height(), 0)


def material_pane(parent, blend, tint, opacity, caption):
    pane = MaterialWidget(parent, blend=blend, tintColor=QtGui.QColor(tint), tintOpacity=opacity)
    layout = QtWidgets.QVBoxLayout(pane)
    label = QtWidgets.QLabel(caption, alignment=QtCore.Qt.AlignmentFlag.AlignCenter, wordWrap=True)
    layout.addWidget(label)
    return pane


def open_material_window():
    """A frameless window whose material pane blends what lies behind the window."""
    window = QtWidgets.QWidget()
    window.setAttribute(QtCore.Qt.WidgetAttribute.WA_DeleteOnClose)
    window.setWindowTitle("Background blend from Python")
    window.resize(420, 260)
    WindowTitleBar.get(window).show()
    layout = QtWidgets.QVBoxLayout(window)
    layout.addWidget(material_pane(window, MaterialWidget.BlendType.BackgroundBlend, "#ffffff", 0.6,
                                   "BackgroundBlend: the desktop behind the window, through the title bar"), 1)
    window.show()
    return window


def tool_tip_material_buttons_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QGridLayout(page)
    style = AccentStyle(QtGui.QColor(0, 120, 90))
    style.setParent(page)
    info = QtWidgets.QApplication.style().standardIcon(QStyle.StandardPixmap.SP_MessageBoxInformation)
    long_text = ("A rich tool tip shows a bold title, an icon and a body text. This body is long enough to be "
                 "wrapped: as a label in the native mode, painted by the tip itself in the automatic mode.")

    tips = QtWidgets.QGroupBox("Rich tool tips (hover)")
    tips_layout = QtWidgets.QVBoxLayout(tips)
    for text, title, body, icon, wrap in (
            ("Title only", "Just a title", "", QtGui.QIcon(), ToolTip.WrapMode.NoWrap),
            ("Icon, long text, label", "Label mode", long_text, info, ToolTip.WrapMode.NativeWrap),
            ("Icon, long text, painted", "Painted mode", long_text, info, ToolTip.WrapMode.AutoWrap)):
        button = TipButton(text, title, body, icon, wrap)
        button.setStyle(style)
        tips_layout.addWidget(button)
    tips_layout.addStretch()
    layout.addWidget(tips, 0, 0)

    swatches = QtWidgets.QGroupBox("Swatches and pickers")
    form = QtWidgets.QFormLayout(swatches)
    row = QtWidgets.QHBoxLayout()
    chosen = QtWidgets.QLabel("Click a swatch or a picker.")
    for colour in ("#e8432e", "#f6b93b", "#38ada9", "#6a2ec8"):
        swatch = ColorButton(QtGui.QColor(colour))
        swatch.setToolTip(colour)
        swatch.clicked.connect(lambda _=False, c=colour: chosen.setText("Swatch " + c))
        row.addWidget(swatch)
    hatched = ColorButton()
    hatched.setBrush(QtGui.QBrush(QtGui.QColor("#1e3799"), QtCore.Qt.BrushStyle.DiagCrossPattern))
    row.addWidget(hatched)
    row.addStretch()
    form.addRow("Swatches", row)
    picker = ColorPickerButton(QtGui.QColor("#6a2ec8"))
    picker.colorSelected.connect(lambda colour: chosen.setText("Picked " + colour.name()))
    form.addRow("Picker", picker)
    gradient = ColorPickerButton(QtGui.QColor("darkGray"))
    # Stops from corner to corner of whatever the button paints: a gradient
    # without stops paints nothing.
    fill = QtGui.QLinearGradient(0, 0, 1, 1)
    fill.setCoordinateMode(QtGui.QGradient.CoordinateMode.ObjectBoundingMode)
    fill.setColorAt(0, QtGui.QColor("yellow"))
    fill.setColorAt(1, QtGui.QColor("red"))
    gradient.setBrush(QtGui.QBrush(fill))
    form.addRow("Gradient picker", gradient)
    form.addRow(chosen)
    layout.addWidget(swatches, 1, 0)

    background = ColourfulBackground()
    background.setMinimumSize(360, 300)
    panes = QtWidgets.QVBoxLayout(background)
    panes.addWidget(material_pane(background, MaterialWidget.BlendType.DisabledBlend, "#ffffff", 0.5,
                                  "DisabledBlend: transparent"))
    panes.addWidget(material_pane(background, MaterialWidget.BlendType.InAppBlend, "#ffffff", 0.4,
                                  "InAppBlend: the window behind, blurred"))
    dark = material_pane(background, MaterialWidget.BlendType.InAppBlend, "#202020", 0.6,
                         "InAppBlend with a dark tint")
    dark.findChild(QtWidgets.QLabel).setStyleSheet("color: white")
    panes.addWidget(dark)
    layout.addWidget(background, 0, 1, 2, 1)

    opened = []

    def open_window():
        window = open_material_window()
        opened.append(window)
        window.destroyed.connect(lambda *_: opened.remove(window) if window in opened else None)

    layout.addWidget(QtWidgets.QPushButton("Open a frameless window with a background blend",
                                           clicked=open_window), 2, 1)
    layout.setColumnStretch(1, 1)
    page.open_window = open_window
    page.opened = opened
    return page


class MarkedMenu(PopupMenu):
    """A popup menu painting items whose text starts with "!" in red, through the library's item painting."""

    def paintMenuItem(self, painter, option):
        if option.text.startswith("!"):
            option.text = option.text[1:]
            option.palette.setColor(QtGui.QPalette.ColorRole.Text, QtGui.QColor("#c0392b"))
            option.palette.setColor(QtGui.QPalette.ColorRole.WindowText, QtGui.QColor("#c0392b"))
            option.palette.setColor(QtGui.QPalette.ColorRole.ButtonText, QtGui.QColor("#c0392b"))
        super().paintMenuItem(painter, option)


def numbered_menu(parent, text, count, multi_column):
    menu = PopupMenu(parent)
    menu.setMultiColumn(multi_column)
    for number in range(1, count + 1):
        menu.addAction(text % number)
    menu.setMaxItemCount(10)
    return menu


def long_menu(parent):
    return numbered_menu(parent, "Item %d of 40", 40, False)


def multi_column_menu(parent):
    return numbered_menu(parent, "Column item %d", 30, True)


def preview_menu(parent):
    menu = MarkedMenu(parent)
    for text in ("Open", "Save", "Save as", "!Delete"):
        menu.addAction(text)
    preview = QtWidgets.QLabel("Preview\nwidget", alignment=QtCore.Qt.AlignmentFlag.AlignCenter)
    preview.setFrameShape(QtWidgets.QFrame.Shape.StyledPanel)
    preview.setMinimumSize(120, 90)
    menu.setPreviewWidget(preview)
    return menu


def popup_menu_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(page)
    menus = QtWidgets.QGroupBox("Popup menus")
    buttons = QtWidgets.QVBoxLayout(menus)
    for title, make in (("40 items, 10 shown", long_menu), ("Several columns", multi_column_menu),
                        ("Preview and a Python item painter", preview_menu)):
        button = QtWidgets.QPushButton(title)
        button.setMenu(make(button))
        buttons.addWidget(button)
    buttons.addStretch()
    layout.addWidget(menus)
    shown = QtWidgets.QGroupBox("Shown in place")
    shown_layout = QtWidgets.QHBoxLayout(shown)
    for make in (long_menu, preview_menu):
        menu = make(None)
        menu.setWindowFlags(QtCore.Qt.WindowType.Widget)
        menu.setFixedSize(menu.sizeHint())
        shown_layout.addWidget(menu, 0, QtCore.Qt.AlignmentFlag.AlignTop)
    shown_layout.addStretch()
    layout.addWidget(shown, 1)
    return page


class TileMap(AbstractScrollArea):
    """A zoomable sheet of numbered tiles: the scroll area's zoom hooks written in Python."""

    TILE = 64
    COUNT = 40

    def __init__(self):
        super().__init__()
        self.factor = 1.0
        self.setMinimumSize(300, 240)
        self.update_ranges()

    def scaleFactor(self):
        return self.factor

    def setScaleFactor(self, factor):
        factor = min(4.0, max(0.25, factor))
        if factor == self.factor:
            return False
        self.factor = factor
        self.update_ranges()
        return True

    def mapToViewport(self, local):
        return (local + QtCore.QPointF(self.horizontalOffset(), self.verticalOffset())) / self.factor

    def mapFromViewport(self, position):
        return position * self.factor - QtCore.QPointF(self.horizontalOffset(), self.verticalOffset())

    def update_ranges(self):
        side = int(self.TILE * self.COUNT * self.factor)
        for bar, page in ((self.horizontalScrollBar(), self.viewport().width()),
                          (self.verticalScrollBar(), self.viewport().height())):
            bar.setRange(0, max(0, side - page))
            bar.setPageStep(page)
            bar.setSingleStep(self.TILE // 2)

    def resizeEvent(self, event):
        super().resizeEvent(event)
        self.update_ranges()

    def wheelEvent(self, event):
        if event.modifiers() & QtCore.Qt.KeyboardModifier.ControlModifier:
            local = event.position()
            step = 1.25 if event.angleDelta().y() > 0 else 0.8
            self.scrollAndScale(self.mapToViewport(local), local, self.factor * step)
            return
        super().wheelEvent(event)

    def paintEvent(self, event):
        painter = QtGui.QPainter(self.viewport())
        painter.fillRect(self.viewport().rect(), QtGui.QColor("#f4f6f8"))
        painter.translate(-self.horizontalOffset(), -self.verticalOffset())
        painter.scale(self.factor, self.factor)
        for row in range(self.COUNT):
            for column in range(self.COUNT):
                rect = QtCore.QRectF(column * self.TILE + 2, row * self.TILE + 2, self.TILE - 4, self.TILE - 4)
                painter.fillRect(rect, QtGui.QColor.fromHsv((row * 9 + column * 5) % 360, 90, 235))
                painter.drawText(rect, QtCore.Qt.AlignmentFlag.AlignCenter, "%d,%d" % (row, column))


def scroll_area_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(page)
    tiles = TileMap()
    options = QtWidgets.QHBoxLayout()
    transparent = QtWidgets.QCheckBox("Transient scroll bars", checked=True)
    transparent.toggled.connect(tiles.setScrollBarsTransparent)
    kinetic = QtWidgets.QCheckBox("Animated wheel and zoom", checked=tiles.isKineticAnimationEnabled())
    kinetic.toggled.connect(tiles.setKineticAnimationEnabled)
    zoom = QtWidgets.QLabel()
    tiles.setScrollBarsTransparent(True)

    def show_zoom():
        zoom.setText("Zoom %d %%  (Ctrl + wheel)" % round(tiles.scaleFactor() * 100))

    for bar in (tiles.horizontalScrollBar(), tiles.verticalScrollBar()):
        bar.rangeChanged.connect(show_zoom)
    show_zoom()
    centre = QtWidgets.QPushButton("Zoom to 200 % on the centre")
    centre.clicked.connect(lambda: tiles.scrollAndScale(
        tiles.mapToViewport(QtCore.QPointF(tiles.viewport().rect().center())),
        QtCore.QPointF(tiles.viewport().rect().center()), 2.0))
    for item in (transparent, kinetic, centre, zoom):
        options.addWidget(item)
    options.addStretch()
    layout.addLayout(options)
    layout.addWidget(tiles, 1)
    page.tiles = tiles
    return page


class ColourSwatch(RibbonGalleryItem):
    """A gallery item whose caption and picture come from Python."""

    def __init__(self, name, colour):
        super().__init__()
        self.name = name
        self.colour = QtGui.QColor(colour)
        self.setToolTip(name)

    def data(self, role):
        if role == QtCore.Qt.ItemDataRole.DisplayRole:
            return self.name
        return super().data(role)

    def draw(self, painter, gallery, rect, enabled, selected, pressed, checked):
        painter.save()
        painter.setRenderHint(QtGui.QPainter.RenderHint.Antialiasing)
        frame = QtCore.QRectF(rect).adjusted(3, 3, -3, -3)
        if selected or checked:
            painter.setPen(QtGui.QPen(gallery.palette().highlight(), 2))
        else:
            painter.setPen(QtCore.Qt.PenStyle.NoPen)
        painter.setBrush(self.colour)
        painter.drawRoundedRect(frame, 4, 4)
        painter.restore()


class ZoomButton(RibbonButtonControl):
    """A control that shows which size its group gives it: a virtual called by the library."""

    SIZES = {1: "large", 2: "medium", 4: "small", 8: "popup"}

    def sizeChanged(self, size):
        super().sizeChanged(size)
        self.setToolTip("Group size: %s" % self.SIZES.get(int(size), int(size)))


def ribbon_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(page)
    window = RibbonMainWindow()
    # Shown inside the page rather than as a window of its own.
    window.setWindowFlags(QtCore.Qt.WindowType.Widget)
    log = QtWidgets.QListWidget()

    def note(text):
        log.addItem(text)
        log.scrollToBottom()

    bar = window.ribbonBar()
    home = bar.addPage("&Home")
    bar.addPage("&Insert").addGroup("Illustrations").addAction(QtGui.QIcon(), "Picture",
                                                                QtCore.Qt.ToolButtonStyle.ToolButtonTextUnderIcon)
    bar.addPage("&View").addGroup("Show").addAction("Ruler", lambda: note("Ruler"))
    bar.currentPageChanged.connect(lambda current: note("Page: %s" % current.title().replace("&", "")))

    clipboard = home.addGroup("Clipboard")
    icons = QtWidgets.QApplication.style()
    paste = clipboard.addAction(icons.standardIcon(QStyle.StandardPixmap.SP_DialogSaveButton), "Paste",
                                QtCore.Qt.ToolButtonStyle.ToolButtonTextUnderIcon)
    paste.triggered.connect(lambda: note("Paste"))
    clipboard.addAction("Cut", lambda: note("Cut"))
    clipboard.addAction("Copy", lambda: note("Copy"))
    zoom_button = ZoomButton(clipboard)
    zoom_button.setDefaultAction(QtGui.QAction("Zoom", zoom_button))
    clipboard.addControl(zoom_button)

    styles = home.addGroup("Colours")
    control = RibbonGalleryControl(styles)
    gallery = control.widget()
    swatches = RibbonGalleryGroup(gallery)
    for name, colour in (("Red", "#d9534f"), ("Green", "#5cb85c"), ("Blue", "#428bca"), ("Amber", "#f0ad4e"),
                         ("Violet", "#8e6bbf"), ("Teal", "#2aa198")):
        swatches.appendItem(ColourSwatch(name, colour))
    swatches.setSize(QtCore.QSize(44, 36))
    gallery.setGalleryGroup(swatches)
    gallery.setLabelsVisible(False)
    gallery.itemClicked.connect(lambda item: note("Colour: %s" % item.caption()))
    styles.addControl(control)

    save = QtGui.QAction(icons.standardIcon(QStyle.StandardPixmap.SP_DialogSaveButton), "Save", window)
    save.triggered.connect(lambda: note("Save"))
    bar.quickAccessBar().addAction(save)

    bar.addSystemButton("&File")
    menu = bar.systemButton().systemMenu()
    menu.addAction("&New").triggered.connect(lambda: note("New"))
    menu.addAction("&Open").triggered.connect(lambda: note("Open"))
    recent = menu.addPageRecentFile("Recent documents")
    recent.updateRecentFileActions(["/home/user/report.odt", "/home/user/budget.ods"])
    recent.openRecentFile.connect(lambda path: note("Open recent: %s" % path))
    menu.addPopupBarAction("E&xit")

    status = RibbonStatusBar()
    zoom = RibbonSliderPane()
    zoom.setRange(10, 400)
    zoom.setValue(100)
    zoom.setScrollButtons(True)
    zoom.valueChanged.connect(lambda value: status.showMessage("Zoom %d %%" % value, 2000))
    status.addPermanentWidget(zoom)
    window.setStatusBar(status)
    log.addItem("What the ribbon reports appears here.")
    window.setCentralWidget(log)
    layout.addWidget(window)
    page.ribbon = window
    return page


PAGES = [
    ("Environment", "Reading and changing the environment a child process starts with.",
     environment_page),
    ("Style and title bar", "A CommonStyle subclass written in Python, a frameless window with a search box "
     "in its title bar, and the glyphs of the icon fonts.", style_and_title_bar_page),
    ("Tool tip, material, buttons", "Rich tool tips in both wrap modes, material panes in the three blend types "
     "and colour swatches and pickers.", tool_tip_material_buttons_page),
    ("Popup menu", "Scrolling popup menus in one column or several, with a preview widget and an item painter "
     "written in Python.", popup_menu_page),
    ("Docking", "A docking main window built in Python: panels on every side, documents, an auto-hidden "
     "panel, a floating one on request, and the layout saved and restored.", docking_page),
    ("Scroll area", "A scroll area with transient scroll bars and animated wheel scrolling, zoomed through hooks "
     "written in Python.", scroll_area_page),
    ("Ribbon", "A ribbon main window built in Python: pages, groups, a gallery painted by Python items, the quick "
     "access bar, the system menu with recent files and a zoom slider in the status bar.", ribbon_page),
    ("Navigation", "A navigation window built in Python: the bar with its main menu and help pane, and a "
     "navigation view of five pages with back and forward.", navigation_page),
    ("Chart", "A chart built in Python: every series kind from lists of tuples, the line from a table model, "
     "and what a click on the chart hits.", chart_page),
    ("Grid", "A grid built in Python over 100,000 orders: grouped by region, filtered by conditions built in "
     "Python, with counts, totals and averages in its footer.", grid_page),
    ("Application styles", "The suite's application styles, classic and design-driven, switched from Python in "
     "each of their themes.", styles_page),
]


class GalleryWindow(QtWidgets.QMainWindow):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("Zarvel gallery (Python)")
        self.pages = QtWidgets.QListWidget()
        # As wide as the longest title: never cut off, no horizontal bar.
        self.pages.setHorizontalScrollBarPolicy(QtCore.Qt.ScrollBarPolicy.ScrollBarAlwaysOff)
        self.pages.setSizeAdjustPolicy(QtWidgets.QAbstractScrollArea.SizeAdjustPolicy.AdjustToContents)
        self.pages.setSizePolicy(QtWidgets.QSizePolicy.Policy.Fixed, QtWidgets.QSizePolicy.Policy.Expanding)
        self.pages.setTextElideMode(QtCore.Qt.TextElideMode.ElideNone)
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
    parser.add_argument("--style", metavar="TITLE[:THEME]",
                        help="start in the application style of that title (%s), in the theme named"
                        % ", ".join(title for title, _ in STYLES))
    args, qt_args = parser.parse_known_args()
    has_display = any(os.environ.get(name) for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"))
    has_display = has_display or "-platform" in qt_args
    if not has_display:
        if not args.screenshot:
            parser.error("no display: set DISPLAY, run it under an X server of its own "
                         "(tools/with-xvfb python3 examples/gallery/gallery.py), "
                         "or save a picture without one with --screenshot FILE")
        # A picture needs no screen.
        os.environ["QT_QPA_PLATFORM"] = "offscreen"
    app = QtWidgets.QApplication([sys.argv[0]] + qt_args)
    window = GalleryWindow()
    titles = [title for title, _, _ in PAGES]
    if args.page is not None:
        if args.page not in titles:
            parser.error("no page %r; the pages are: %s" % (args.page, ", ".join(titles)))
        window.pages.setCurrentRow(titles.index(args.page))
    if args.style is not None:
        title, _, theme = args.style.partition(":")
        styles = dict(STYLES)
        if title not in styles:
            parser.error("no style %r; the styles are: %s" % (title, ", ".join(styles)))
        if theme and (styles[title] is None or theme not in styles[title].Theme.__members__):
            parser.error("the style %r has no theme %r" % (title, theme))
        window.stack.widget(titles.index("Application styles")).choose(title, theme or None)
    window.show()
    if args.screenshot:
        def save():
            ok = window.grab().save(args.screenshot, "PNG")
            app.exit(0 if ok else 1)
        QtCore.QTimer.singleShot(500, save)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
