# SPDX-License-Identifier: MIT
"""The docking page of the Python gallery: a docking main window built from Python."""

from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import Zarvel
from Holbrine.ZarvelDocking import DockMainWindow, DockWidgetPanel

Area = Zarvel.DockPanelArea
Feature = DockWidgetPanel.DockPanelFeature

FILES = {
    "src": ["main.py", "window.py", "panels.py"],
    "docs": ["readme.txt", "notes.txt"],
}


def explorer():
    tree = QtWidgets.QTreeWidget(headerHidden=True)
    for folder, names in FILES.items():
        item = QtWidgets.QTreeWidgetItem(tree, [folder])
        for name in names:
            QtWidgets.QTreeWidgetItem(item, [name])
        item.setExpanded(True)
    return tree


def outline():
    items = QtWidgets.QListWidget()
    items.addItems(["class DockingPage", "def explorer", "def outline", "def properties", "def docking_page"])
    return items


def properties():
    sheet = QtWidgets.QWidget()
    form = QtWidgets.QFormLayout(sheet)
    form.addRow("Name", QtWidgets.QLineEdit("readme.txt"))
    encoding = QtWidgets.QComboBox()
    encoding.addItems(["UTF-8", "Latin-1"])
    form.addRow("Encoding", encoding)
    form.addRow("Read only", QtWidgets.QCheckBox())
    form.addRow("Tab width", QtWidgets.QSpinBox(value=4))
    return sheet


def find_bar():
    bar = QtWidgets.QWidget()
    row = QtWidgets.QHBoxLayout(bar)
    row.addWidget(QtWidgets.QLineEdit(placeholderText="Find in files"))
    row.addWidget(QtWidgets.QCheckBox("Match case"))
    return bar


def document(text):
    editor = QtWidgets.QPlainTextEdit(text)
    editor.setFrameShape(QtWidgets.QFrame.Shape.NoFrame)
    return editor


class DockingPage(QtWidgets.QWidget):
    """A docking window with panels on every side, documents in the middle, a tool bar and a log of the
    manager's signals; its layout can be saved, changed and restored."""

    def __init__(self):
        super().__init__()
        self.saved = None
        layout = QtWidgets.QVBoxLayout(self)
        layout.setContentsMargins(0, 0, 0, 0)
        buttons = QtWidgets.QHBoxLayout()
        layout.addLayout(buttons)
        self.window = DockMainWindow()
        layout.addWidget(self.window, 1)
        self.manager = self.window.dockPanelManager()

        menu = self.window.menuBar().addMenu("&View")
        self.log = QtWidgets.QPlainTextEdit(readOnly=True, maximumBlockCount=200)
        self.log.setFrameShape(QtWidgets.QFrame.Shape.NoFrame)
        # The log hears the manager from the start, the auto-hiding below included.
        for signal in ("aboutToShow", "aboutToClose", "aboutToFloat", "aboutToAutoHide"):
            getattr(self.manager, signal).connect(
                lambda panel, handled, name=signal: self.note("%s %s" % (name, self.name_of(panel))))
        self.manager.dockPanelActivated.connect(lambda panel: self.note("activated " + panel.caption()))
        self.panels = {}
        for caption, content, size, area, target in (
                ("Explorer", explorer(), QtCore.QSize(200, 200), Area.LeftDockPanelArea, None),
                ("Outline", outline(), None, Area.InsideDockPanelArea, "Explorer"),
                ("Properties", properties(), QtCore.QSize(220, 200), Area.RightDockPanelArea, None),
                ("Class view", outline(), QtCore.QSize(180, 200), Area.RightDockPanelArea, None),
                ("Signals", self.log, QtCore.QSize(200, 130), Area.BottomDockPanelArea, None),
                ("Find", find_bar(), QtCore.QSize(200, 60), Area.TopDockPanelArea, None)):
            panel = DockWidgetPanel(caption, self.manager)
            panel.setWidget(content)
            panel.setFeatures(Feature.AllDockPanelFeatures | Feature.DockPanelMenuButton)
            if size is None:
                self.window.insertDockPanel(panel, area, self.panels[target])
            else:
                self.window.insertDockPanel(panel, size, area)
            menu.addAction(panel.visibleAction())
            self.panels[caption] = panel
        for name, text in (("readme.txt", "Drag a panel by its caption to dock it elsewhere,\n"
                                          "or use the buttons above the window."),
                           ("notes.txt", "Documents share the middle as tabs.")):
            page = self.manager.addDocumentPanel(name)
            page.setWidget(document(text))
        self.manager.setDockPanelAutoHide(self.panels["Class view"], True)

        tools = self.window.addToolBar("Layout", Zarvel.DockBarArea.DockBarTop)
        style = self.style()
        tools.addAction(style.standardIcon(QtWidgets.QStyle.StandardPixmap.SP_DialogSaveButton), "Save layout",
                        self.save_layout)
        tools.addAction(style.standardIcon(QtWidgets.QStyle.StandardPixmap.SP_BrowserReload), "Restore layout",
                        self.restore_layout)
        self.window.setStatusBar(QtWidgets.QStatusBar())
        self.window.statusBar().showMessage("Panels on every side; Class view is auto-hidden at the right edge.")

        for text, slot in (("Float Properties", self.float_properties),
                           ("Auto-hide Signals", lambda: self.manager.setDockPanelAutoHide(self.panels["Signals"],
                                                                                           True)),
                           ("Save layout", self.save_layout), ("Restore layout", self.restore_layout),
                           ("Show every panel", self.show_all)):
            buttons.addWidget(QtWidgets.QPushButton(text, clicked=slot))
        buttons.addStretch()


    @staticmethod
    def name_of(panel):
        if isinstance(panel, DockWidgetPanel):
            return panel.caption()
        return "group of " + ", ".join(child.caption() for child in panel.panels()
                                        if isinstance(child, DockWidgetPanel))

    def note(self, text):
        self.log.appendPlainText(text)

    def float_properties(self):
        panel = self.panels["Properties"]
        at = self.window.mapToGlobal(QtCore.QPoint(self.window.width() // 3, self.window.height() // 3))
        self.manager.addDockWindow(panel, QtCore.QRect(at, QtCore.QSize(240, 220)))

    def show_all(self):
        for panel in self.panels.values():
            if panel.isClosed():
                self.manager.showDockPanel(panel, False)

    def save_layout(self):
        buffer = QtCore.QBuffer()
        buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
        if self.manager.saveStateToDevice(buffer):
            self.saved = bytes(buffer.data())
            self.window.statusBar().showMessage("Layout saved (%d bytes)." % len(self.saved))
        else:
            self.window.statusBar().showMessage("Saving failed: " + self.manager.lastStateError())

    def restore_layout(self):
        if self.saved is None:
            self.window.statusBar().showMessage("Nothing saved yet.")
            return False
        buffer = QtCore.QBuffer()
        buffer.setData(QtCore.QByteArray(self.saved))
        buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
        ok = self.manager.loadStateFromDevice(buffer)
        self.window.statusBar().showMessage("Layout restored." if ok else
                                            "Restoring failed: " + self.manager.lastStateError())
        return ok


def docking_page():
    return DockingPage()
