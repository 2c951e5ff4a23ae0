# SPDX-License-Identifier: MIT
"""A whole ribbon window built in Python and clicked through as a user would, on an X server."""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
WITH_XVFB = ROOT / "tools" / "with-xvfb"

PROGRAM = textwrap.dedent("""
    import json
    import sys

    from PySide6 import QtCore, QtGui, QtWidgets
    from Holbrine.ZarvelRibbon import (RibbonBackstageView, RibbonButtonControl, RibbonGalleryControl,
                                       RibbonGalleryGroup, RibbonGalleryItem, RibbonMainWindow, RibbonSliderPane,
                                       RibbonStatusBar)

    Qt = QtCore.Qt
    Type = QtCore.QEvent.Type
    app = QtWidgets.QApplication(sys.argv)
    events = []


    def report(stage, **extra):
        print(json.dumps(dict(stage=stage, events=[list(e) for e in events], **extra)))
        events.clear()


    def send_mouse(widget, kind, pos, buttons):
        pos = QtCore.QPointF(pos)
        where = QtCore.QPointF(widget.mapToGlobal(pos.toPoint()))
        button = Qt.MouseButton.NoButton if kind == Type.MouseMove else Qt.MouseButton.LeftButton
        QtWidgets.QApplication.sendEvent(widget, QtGui.QMouseEvent(kind, pos, where, button, buttons,
                                                                   Qt.KeyboardModifier.NoModifier))


    def click(widget, pos=None):
        pos = widget.rect().center() if pos is None else pos
        send_mouse(widget, Type.MouseMove, pos, Qt.MouseButton.NoButton)
        send_mouse(widget, Type.MouseButtonPress, pos, Qt.MouseButton.LeftButton)
        send_mouse(widget, Type.MouseButtonRelease, pos, Qt.MouseButton.NoButton)
        app.processEvents()


    def press_key(widget, key, text=""):
        QtWidgets.QApplication.sendEvent(widget, QtGui.QKeyEvent(Type.KeyPress, key, Qt.KeyboardModifier.NoModifier,
                                                                 text))
        app.processEvents()


    class Swatch(RibbonGalleryItem):
        # Caption and painting from Python, asked for by the gallery.
        def __init__(self, colour):
            super().__init__()
            self.colour = QtGui.QColor(colour)

        def data(self, role):
            if role == Qt.ItemDataRole.DisplayRole:
                return self.colour.name()
            return super().data(role)

        def draw(self, painter, gallery, rect, enabled, selected, pressed, checked):
            painter.fillRect(rect.adjusted(2, 2, -2, -2), self.colour)


    class CountingButton(RibbonButtonControl):
        # The group tells its controls their size; the override hears it.
        def sizeChanged(self, size):
            events.append(("size", int(size)))
            super().sizeChanged(size)


    class Window(RibbonMainWindow):
        # The X server's events pass through a Python override that answers with a pair.
        native = 0

        def nativeEvent(self, kind, message):
            Window.native += 1
            return False, 0


    window = Window()
    window.setWindowTitle("Ribbon from Python")
    bar = window.ribbonBar()
    bar.currentPageChanged.connect(lambda page: events.append(("page", page.title())))
    bar.currentPageIndexChanged.connect(lambda index: events.append(("index", index)))
    home = bar.addPage("Home")
    bar.addPage("Insert")

    clipboard = home.addGroup("Clipboard")
    paste = clipboard.addAction(QtGui.QIcon(), "Paste", Qt.ToolButtonStyle.ToolButtonTextUnderIcon)
    paste.triggered.connect(lambda: events.append(("paste",)))
    cut = clipboard.addAction("Cut", lambda: events.append(("cut",)))
    custom = CountingButton(clipboard)
    custom.setDefaultAction(QtGui.QAction("Custom", custom))
    clipboard.addControl(custom)

    styles = home.addGroup("Styles")
    gallery_control = RibbonGalleryControl(styles)
    gallery = gallery_control.widget()
    swatches = RibbonGalleryGroup()
    for colour in ("#d04040", "#40a040", "#4060d0", "#d0a020"):
        swatches.appendItem(Swatch(colour))
    swatches.setSize(QtCore.QSize(48, 40))
    gallery.setGalleryGroup(swatches)
    gallery.setLabelsVisible(False)
    gallery.itemClicked.connect(lambda item: events.append(("gallery", item.caption())))
    gallery.itemClicking.connect(lambda item, handled: events.append(("clicking", item.caption(), handled.value)))
    styles.addControl(gallery_control)

    quick = bar.quickAccessBar()
    save = QtGui.QAction("Save", window)
    save.triggered.connect(lambda: events.append(("save",)))
    quick.addAction(save)

    bar.addSystemButton("&File")
    menu = bar.systemButton().systemMenu()
    menu.addAction("&New").triggered.connect(lambda: events.append(("new",)))
    recent = menu.addPageRecentFile("Recent")
    recent.updateRecentFileActions(["/docs/a.txt", "/docs/b.txt"])
    recent.openRecentFile.connect(lambda path: events.append(("recent", path)))
    menu.addPopupBarAction("Exit")

    status = RibbonStatusBar()
    zoom = RibbonSliderPane()
    zoom.setRange(10, 400)
    zoom.setValue(100)
    zoom.valueChanged.connect(lambda value: events.append(("zoom", value)))
    status.addPermanentWidget(zoom)
    window.setStatusBar(status)
    window.setCentralWidget(QtWidgets.QTextEdit())
    window.resize(1000, 600)
    window.show()
    app.processEvents()
    report("shown", pages=[page.title() for page in bar.pages()])

    # The second tab, clicked.
    tabs = sorted((w for w in bar.findChildren(QtWidgets.QWidget) if w.metaObject().className() == "RibbonTab"),
                  key=lambda tab: tab.mapTo(bar, QtCore.QPoint()).x())
    click(tabs[1])
    report("tab", current=bar.currentPageIndex())
    click(tabs[0])
    events.clear()

    click(clipboard.controlByAction(paste).widget())
    click(clipboard.controlByAction(cut).widget())
    click(quick.widgetForAction(save))
    report("buttons")

    click(gallery.viewport(), gallery.getDrawItemRect(2).center())
    image = gallery.viewport().grab().toImage()
    report("gallery", checked=gallery.checkedIndex(),
           painted=image.pixelColor(gallery.getDrawItemRect(0).center()).name())

    zoom.setValue(150)
    report("zoom")

    menu.popup(QtCore.QPoint(0, 0))
    app.processEvents()
    shown = menu.isVisible()
    press_key(menu, Qt.Key.Key_2, "2")
    report("recent", shown=shown, closed=not menu.isVisible())

    # The backstage of a second window, opened by its system button.
    other = RibbonMainWindow()
    other_bar = other.ribbonBar()
    other_bar.addPage("Home")
    other_bar.addSystemButton("File")
    backstage = RibbonBackstageView(other)
    backstage.addAction(QtGui.QIcon(), "Info")
    backstage.aboutToShow.connect(lambda: events.append(("backstage", "show")))
    backstage.aboutToHide.connect(lambda: events.append(("backstage", "hide")))
    other_bar.systemButton().setBackstage(backstage)
    other.resize(800, 500)
    other.show()
    app.processEvents()
    click(other_bar.systemButton())
    visible = other_bar.isBackstageVisible()
    press_key(backstage, Qt.Key.Key_Escape)
    report("backstage", visible=visible, after=other_bar.isBackstageVisible())

    # Narrowed, the groups shrink and tell their controls.
    window.resize(300, 600)
    app.processEvents()
    report("narrow", platform=QtGui.QGuiApplication.platformName(), native=Window.native)
""")


def run_program(tmp_path):
    script = tmp_path / "ribbon_window.py"
    script.write_text(PROGRAM)
    command = [sys.executable, str(script)]
    env = dict(os.environ)
    # On an X server when one can be started; offscreen otherwise.
    if shutil.which("Xvfb"):
        command = [str(WITH_XVFB)] + command
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stderr
    return {line["stage"]: line for line in map(json.loads, result.stdout.splitlines())}


def test_full_ribbon_window_is_clicked_through(tmp_path):
    stages = run_program(tmp_path)
    shown = stages["shown"]
    assert shown["pages"] == ["Home", "Insert"]
    assert ["page", "Home"] in shown["events"]
    # The custom control was told the group's size when it was laid out.
    assert ["size", 1] in shown["events"]

    assert stages["tab"]["current"] == 1
    assert ["page", "Insert"] in stages["tab"]["events"] and ["index", 1] in stages["tab"]["events"]

    assert stages["buttons"]["events"] == [["paste"], ["cut"], ["save"]]

    gallery = stages["gallery"]
    # The handler reads the flag it could set to keep the click to itself.
    assert gallery["events"] == [["clicking", "#4060d0", False], ["gallery", "#4060d0"]]
    assert gallery["checked"] == 2
    # The item painted itself through its Python draw().
    assert gallery["painted"] == "#d04040"

    assert stages["zoom"]["events"] == [["zoom", 150]]

    recent = stages["recent"]
    assert recent["shown"] and recent["closed"]
    assert recent["events"] == [["recent", "/docs/b.txt"]]

    backstage = stages["backstage"]
    assert backstage["visible"] and not backstage["after"]
    assert backstage["events"] == [["backstage", "show"], ["backstage", "hide"]]

    narrow = stages["narrow"]
    assert narrow["events"] and all(event[0] == "size" for event in narrow["events"])
    assert any(event[1] != 1 for event in narrow["events"])
    if narrow["platform"] == "xcb":
        assert narrow["native"] > 0


def test_gallery_ribbon_page_renders_and_reports(gallery_screenshot, run_gallery_program):
    assert gallery_screenshot("Ribbon")[:8] == b"\x89PNG\r\n\x1a\n"

    result = run_gallery_program("""
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine.ZarvelRibbon import RibbonGallery

        view = page.findChildren(RibbonGallery)[0]
        centre = QtCore.QPointF(view.getDrawItemRect(2).center())
        where = QtCore.QPointF(view.viewport().mapToGlobal(centre.toPoint()))
        no, left = QtCore.Qt.MouseButton.NoButton, QtCore.Qt.MouseButton.LeftButton
        for kind, button, buttons in ((QtCore.QEvent.Type.MouseMove, no, no),
                                      (QtCore.QEvent.Type.MouseButtonPress, left, left),
                                      (QtCore.QEvent.Type.MouseButtonRelease, left, no)):
            QtWidgets.QApplication.sendEvent(view.viewport(), QtGui.QMouseEvent(
                kind, centre, where, button, buttons, QtCore.Qt.KeyboardModifier.NoModifier))
        app.processEvents()
        log = page.ribbon.centralWidget()
        print(log.item(log.count() - 1).text())
        image = view.viewport().grab().toImage()
        print(image.pixelColor(view.getDrawItemRect(0).center()).name())
    """, page="ribbon_page")
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == ["Colour: Blue", "#d9534f"]
