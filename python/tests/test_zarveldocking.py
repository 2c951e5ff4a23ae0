# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelDocking from Python: a docking window built, floated, auto-hidden, saved and restored;
ownership of panels, windows and bars; signals; panels deleted in every order."""

import gc
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase
from Holbrine import ZarvelDocking
from Holbrine.ZarvelDocking import (DockBarBase, DockBarManager, DockDocumentPanel, DockLayoutPanel, DockMainWindow,
                                    DockPanelBase, DockPanelManager, DockPanelOptions, DockPanelRequestedArgs,
                                    DockToolBar, DockWidgetPanel, DockWindow, DockWindowBase)

Area = ZarvelBase.Zarvel.DockPanelArea
BarArea = ZarvelBase.Zarvel.DockBarArea
Feature = DockWidgetPanel.DockPanelFeature
LayoutType = DockLayoutPanel.LayoutType


def collect():
    gc.collect()
    QtWidgets.QApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    QtWidgets.QApplication.processEvents()
    gc.collect()


def wait_until(condition, milliseconds=5000):
    deadline = QtCore.QDeadlineTimer(milliseconds)
    while not condition() and not deadline.hasExpired():
        QtWidgets.QApplication.processEvents(QtCore.QEventLoop.ProcessEventsFlag.AllEvents, 20)
    return bool(condition())


class Deaths:
    """Records the object names of library objects as they are destroyed."""

    def __init__(self):
        self.names = []

    def watch(self, obj, name):
        obj.setObjectName(name)
        obj.destroyed.connect(lambda _=None, n=name: self.names.append(n))
        return obj


@pytest.fixture
def window(qapp):
    window = DockMainWindow()
    window.resize(900, 700)
    yield window
    if shiboken6.isValid(window):
        window.close()
        shiboken6.delete(window)
    collect()


# The module as a whole


def test_version_base_module_and_types():
    import sys
    assert "Holbrine.ZarvelBase" in sys.modules
    assert ZarvelDocking.getDockingVersion() == "6.0.1"
    assert issubclass(DockPanelRequestedArgs, ZarvelBase.BaseEventArgs)
    bases = {DockWindowBase: QtWidgets.QWidget, DockWindow: DockWindowBase, DockPanelOptions: QtCore.QObject,
             DockPanelManager: QtCore.QObject, DockPanelBase: QtWidgets.QWidget, DockWidgetPanel: DockPanelBase,
             DockMainWindow: QtWidgets.QWidget, DockLayoutPanel: DockPanelBase, DockDocumentPanel: DockWidgetPanel,
             DockBarManager: QtCore.QObject, DockBarBase: QtWidgets.QWidget, DockToolBar: DockBarBase}
    for cls, base in bases.items():
        assert cls.__bases__ == (base,), cls


def test_enums():
    assert DockWidgetPanel.DockPanelFeatures is DockWidgetPanel.DockPanelFeature
    assert int(Feature.DockPanelClosable | Feature.DockPanelFloatable) == 5
    assert Feature.AllDockPanelFeatures == 7
    assert Feature.DockPanelFeatureMask == 0xFFF
    assert [(m.name, m.value) for m in LayoutType] == [
        ("Central", 0), ("Split", 1), ("Tabbed", 2), ("AutoHide", 3), ("Document", 4), ("DocumentTabbed", 5)]


@pytest.mark.parametrize("cls", [DockPanelBase, DockLayoutPanel, DockWindow])
def test_library_made_classes_cannot_be_constructed(qapp, cls):
    with pytest.raises(TypeError):
        cls()


def test_wrong_arguments_name_the_method(window):
    with pytest.raises(TypeError, match="Holbrine.ZarvelDocking.DockMainWindow.addDockPanel"):
        window.addDockPanel(3, "left")


def test_properties_and_constructor_keywords(window):
    manager = window.dockPanelManager()
    panel = DockWidgetPanel(manager, caption="Output", allowedAreas=Area.LeftDockPanelArea | Area.RightDockPanelArea,
                            features=Feature.DockPanelClosable | Feature.DockPanelHoverShow)
    assert panel.caption() == "Output"
    assert panel.property("caption") == "Output"
    assert panel.isAreaAllowed(Area.RightDockPanelArea) and not panel.isAreaAllowed(Area.TopDockPanelArea)
    # The panel's own features together with the manager's shared ones.
    assert panel.features() & Feature.DockPanelHoverShow
    assert panel.property("closed") is True
    bar = DockToolBar(iconSize=QtCore.QSize(24, 24), toolButtonStyle=QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly,
                      caption="Format")
    assert (bar.iconSize(), bar.toolButtonStyle(), bar.caption()) == (
        QtCore.QSize(24, 24), QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly, "Format")
    assert bar.property("dockBarArea") == bar.dockBarArea()
    assert isinstance(bar.dockBarArea(), BarArea)
    shiboken6.delete(bar)


# A whole window: panels in every area, one floating, one auto-hidden, saved and restored


CAPTIONS = ["Left", "Tabbed", "Right", "Hidden", "Top", "Bottom", "Float"]


def make_panels(window):
    """The same panels, made in the same order, for every window: held by Python."""
    manager = window.dockPanelManager()
    panels = {}
    for caption in CAPTIONS:
        panel = DockWidgetPanel(caption, manager)
        panel.setWidget(QtWidgets.QLabel("content of " + caption))
        panels[caption] = panel
    return panels


def arrange(window, panels):
    window.setCentralWidget(QtWidgets.QPlainTextEdit("central"))
    window.insertDockPanel(panels["Left"], QtCore.QSize(200, 200), Area.LeftDockPanelArea)
    window.insertDockPanel(panels["Tabbed"], Area.InsideDockPanelArea, panels["Left"])
    window.insertDockPanel(panels["Right"], QtCore.QSize(180, 200), Area.RightDockPanelArea)
    window.insertDockPanel(panels["Hidden"], QtCore.QSize(180, 150), Area.BottomDockPanelArea, panels["Right"])
    window.insertDockPanel(panels["Top"], QtCore.QSize(200, 100), Area.TopDockPanelArea)
    window.insertDockPanel(panels["Bottom"], QtCore.QSize(200, 120), Area.BottomDockPanelArea)
    window.insertDockPanel(panels["Float"], Area.RightDockPanelArea)
    window.show()
    QtWidgets.QApplication.processEvents()
    manager = window.dockPanelManager()
    floating = manager.addDockWindow(panels["Float"], QtCore.QRect(120, 140, 260, 200))
    manager.setDockPanelAutoHide(panels["Hidden"], True)
    QtWidgets.QApplication.processEvents()
    return floating


def dump(panel):
    """The panel tree in one line: layout kinds with their children, widget panels by caption."""
    if isinstance(panel, DockWidgetPanel):
        return panel.caption()
    return "%s[%s]" % (panel.layoutType().name, ",".join(dump(child) for child in panel.panels()))


def state(window):
    manager = window.dockPanelManager()
    parts = [dump(manager.layoutPanel())]
    for panel in sorted(manager.widgetPanelList() + manager.documentPanelList(), key=lambda p: p.caption()):
        # The kinds of the layouts the panel sits in, innermost first.
        kinds = []
        parent = panel.parentPanel()
        while parent is not None:
            kinds.append(parent.layoutType().name)
            parent = parent.parentPanel()
        where = "closed" if panel.isClosed() else "<".join(kinds) or "-"
        flags = "".join(letter for letter, on in (("F", panel.isFloat()), ("A", panel.isAutoHide())) if on)
        window_part = ""
        if panel.isFloat():
            geometry = panel.topDockWindow().geometry()
            window_part = "@%d,%d" % (geometry.width(), geometry.height())
        parts.append("%s:%s%s%s" % (panel.caption(), where, flags, window_part))
    return " ".join(parts)


def test_built_window_has_every_area_a_floating_and_an_auto_hidden_panel(window):
    panels = make_panels(window)
    floating = arrange(window, panels)
    assert isinstance(floating, DockWindow)
    assert panels["Float"].isFloat() and panels["Float"].property("isFloat") is True
    assert panels["Float"].topDockWindow() is floating
    assert panels["Hidden"].isAutoHide() and window.dockPanelManager().isDockPanelAutoHide(panels["Hidden"])
    assert panels["Hidden"].parentPanel().parentPanel().layoutType() == LayoutType.AutoHide
    docked = [name for name in CAPTIONS if name not in ("Float", "Hidden")]
    assert all(not panels[name].isFloat() and not panels[name].isAutoHide() for name in docked)
    assert panels["Tabbed"].parentPanel() is panels["Left"].parentPanel()
    assert panels["Left"].parentPanel().layoutType() == LayoutType.Tabbed
    # The central widget sits between the panels: left of it Left, right of it Right.
    central = window.centralWidget()
    centre = central.mapTo(window, central.rect().center())
    assert panels["Left"].mapTo(window, QtCore.QPoint(0, 0)).x() < centre.x()
    assert panels["Right"].mapTo(window, QtCore.QPoint(0, 0)).x() > centre.x()
    assert panels["Top"].mapTo(window, QtCore.QPoint(0, 0)).y() < centre.y()


def save(window, how):
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    manager = window.dockPanelManager()
    if how == "device":
        ok = manager.saveStateToDevice(buffer)
    else:
        ok = manager.saveStateToXML(ZarvelBase.XmlStreamWriter(buffer))
    assert ok, manager.lastStateError()
    return bytes(buffer.data())


def load(window, document, how):
    buffer = QtCore.QBuffer()
    buffer.setData(QtCore.QByteArray(document))
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
    manager = window.dockPanelManager()
    if how == "device":
        return manager.loadStateFromDevice(buffer)
    return manager.loadStateFromXML(ZarvelBase.XmlStreamReader(buffer))


@pytest.mark.parametrize("how", ["device", "xml stream"])
def test_layout_saved_and_restored_into_a_fresh_window(window, how):
    panels = make_panels(window)
    arrange(window, panels)
    expected = state(window)
    assert "Float:Tabbed<SplitF@" in expected and "Hidden:Tabbed<AutoHideA" in expected
    document = save(window, how)
    assert b"DockPanelLayouts" in document

    fresh = DockMainWindow()
    try:
        fresh.resize(900, 700)
        fresh_panels = make_panels(fresh)
        fresh.setCentralWidget(QtWidgets.QPlainTextEdit("central"))
        for caption in CAPTIONS:
            fresh.insertDockPanel(fresh_panels[caption], Area.TopDockPanelArea)
        fresh.show()
        QtWidgets.QApplication.processEvents()
        assert state(fresh) != expected
        assert load(fresh, document, how), fresh.dockPanelManager().lastStateError()
        QtWidgets.QApplication.processEvents()
        assert state(fresh) == expected
        assert save(fresh, how) == document
    finally:
        shiboken6.delete(fresh)
        collect()


def test_a_refused_document_leaves_the_layout_and_says_why(window):
    panels = make_panels(window)
    arrange(window, panels)
    before = state(window)
    assert not load(window, b"<?xml version='1.0'?><DockPanelLayouts><Panels Count='9'>", "device")
    assert window.dockPanelManager().lastStateError() != ""
    assert state(window) == before


def test_state_round_trip_through_a_file(window, tmp_path):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    path = str(tmp_path / "layout.xml")
    assert manager.saveStateToFile(path)
    manager.setDockPanelAutoHide(panels["Hidden"], False)
    assert not panels["Hidden"].isAutoHide()
    assert manager.loadStateFromFile(path), manager.lastStateError()
    assert panels["Hidden"].isAutoHide()
    assert not manager.loadStateFromFile(str(tmp_path / "absent.xml"))


# Signals


def test_manager_signals_reach_python(window):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    heard = []

    def hear(what):
        def heard_one(panel, handled):
            name = panel.caption() if isinstance(panel, DockWidgetPanel) else panel.layoutType().name
            heard.append((what, name, bool(handled)))
        return heard_one

    for what in ("Close", "Show", "Float", "AutoHide"):
        getattr(manager, "aboutTo" + what).connect(hear(what.lower()))
    panels["Top"].closePanel()
    assert panels["Top"].isClosed()
    manager.showDockPanel(panels["Top"])
    manager.setDockPanelFloat(panels["Bottom"], True)
    manager.setDockPanelAutoHide(panels["Right"], True)
    # Floating and auto-hiding a docked panel move its whole tab group.
    assert heard == [("close", "Top", True), ("show", "Top", True), ("float", "Tabbed", True),
                     ("autohide", "Right", True)]


VETOES = {
    # signal: (the change, whether it happened)
    "Close": (lambda manager, panel: panel.closePanel(), lambda panel: panel.isClosed()),
    "Float": (lambda manager, panel: manager.setDockPanelFloat(panel, True), lambda panel: panel.isFloat()),
    "AutoHide": (lambda manager, panel: manager.setDockPanelAutoHide(panel, True), lambda panel: panel.isAutoHide()),
}


@pytest.mark.parametrize("what", VETOES.keys())
def test_a_python_handler_vetoes_a_change(window, what):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    change, happened = VETOES[what]
    signal = getattr(manager, "aboutTo" + what)
    seen = []

    def veto(panel, handled):
        seen.append((type(handled), bool(handled), str(handled)))
        handled.value = False
        seen.append(handled.value)

    signal.connect(veto)
    change(manager, panels["Left"])
    assert seen == [(ZarvelBase.SignalFlag, True, "True"), False]
    assert not happened(panels["Left"])
    # Without the veto the same change goes through.
    signal.disconnect(veto)
    change(manager, panels["Left"])
    assert happened(panels["Left"])


def test_a_python_handler_vetoes_showing_a_closed_panel(window):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    panels["Top"].closePanel()
    manager.aboutToShow.connect(lambda panel, handled: setattr(handled, "value", False))
    manager.showDockPanel(panels["Top"])
    assert panels["Top"].isClosed()


def test_a_kept_flag_refuses_every_use_after_its_emission(window):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    kept = []
    inside = []

    def keep(panel, handled):
        if kept:
            # A later emission may put its flag where the first one was; the kept object is still the old one's.
            with pytest.raises(RuntimeError, match="emission has ended"):
                kept[0].value = False
            inside.append(handled.value)
        kept.append(handled)

    manager.aboutToClose.connect(keep)
    panels["Top"].closePanel()
    assert panels["Top"].isClosed()
    flag = kept[0]
    with pytest.raises(RuntimeError, match="emission has ended"):
        flag.value = False
    with pytest.raises(RuntimeError, match="emission has ended"):
        flag.value
    with pytest.raises(RuntimeError, match="emission has ended"):
        bool(flag)
    with pytest.raises(RuntimeError, match="emission has ended"):
        str(flag)
    assert repr(flag) == "<SignalFlag of an ended emission>"
    panels["Bottom"].closePanel()
    assert inside == [True] and panels["Bottom"].isClosed()


def test_a_flag_takes_only_a_bool(window):
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    errors = []

    def wrong(panel, handled):
        for value in (0, None, "no"):
            try:
                handled.value = value
            except TypeError as error:
                errors.append(str(error))
        try:
            del handled.value
        except TypeError as error:
            errors.append(str(error))

    manager.aboutToClose.connect(wrong)
    panels["Top"].closePanel()
    assert len(errors) == 4 and "must be a bool" in errors[0] and "cannot be deleted" in errors[3]
    assert panels["Top"].isClosed()
    # Made from Python, a flag stands for no emission at all.
    with pytest.raises(RuntimeError, match="emission has ended"):
        ZarvelBase.SignalFlag().value


def test_panel_signals_and_a_python_override(window):
    class Counting(DockWidgetPanel):
        def __init__(self, caption, manager):
            super().__init__(caption, manager)
            self.resizes = 0

        def event(self, event):
            if event.type() == QtCore.QEvent.Type.Resize:
                self.resizes += 1
            return super().event(event)

    manager = window.dockPanelManager()
    panel = Counting("Counting", manager)
    panel.setWidget(QtWidgets.QLineEdit())
    features, areas = [], []
    panel.featuresChanged.connect(features.append)
    panel.allowedAreasChanged.connect(areas.append)
    panel.setFeatures(Feature.DockPanelClosable)
    panel.setAllowedAreas(Area.LeftDockPanelArea)
    assert features and features[-1] & Feature.DockPanelClosable
    assert areas == [Area.LeftDockPanelArea]
    window.insertDockPanel(panel, QtCore.QSize(150, 150), Area.LeftDockPanelArea)
    window.show()
    QtWidgets.QApplication.processEvents()
    assert panel.resizes > 0
    # The active panel follows the focus, which only an active window takes
    # (at once offscreen, once the server says so under X11).
    other = window.addDockPanel("Other", Area.RightDockPanelArea)
    other.setWidget(QtWidgets.QLineEdit())
    window.activateWindow()
    assert wait_until(lambda: QtWidgets.QApplication.activeWindow() is window)
    changes = []
    manager.dockPanelActivated.connect(lambda p: changes.append("+" + p.caption()))
    manager.dockPanelDeactivated.connect(lambda p: changes.append("-" + p.caption()))
    other.activate()
    assert wait_until(lambda: manager.activeDockPanel() is other)
    changes.clear()
    panel.activate()
    assert wait_until(lambda: manager.activeDockPanel() is panel)
    assert changes == ["-Other", "+Counting"]


def test_tool_bar_actions_with_callables_and_signals(window):
    bar = window.addToolBar("Tools", BarArea.DockBarTop)
    assert bar.parent() is not None and not shiboken6.ownedByPython(bar)
    calls = []
    plain = bar.addAction("Plain")
    called = bar.addAction("Call", lambda: calls.append("call"))
    icon = bar.addAction(QtGui.QIcon(), "Icon", lambda: calls.append("icon"))
    shortcut = bar.addAction("Keyed", QtGui.QKeySequence("Ctrl+K"), lambda: calls.append("keyed"))
    for action in (plain, called, icon, shortcut):
        assert action in bar.actions()
        assert not shiboken6.ownedByPython(action)
    assert shortcut.shortcut() == QtGui.QKeySequence("Ctrl+K")
    triggered = []
    bar.actionTriggered.connect(lambda action: triggered.append(action.text()))
    sizes = []
    bar.iconSizeChanged.connect(sizes.append)
    window.show()
    QtWidgets.QApplication.processEvents()
    for action in (called, icon, shortcut):
        action.trigger()
    assert calls == ["call", "icon", "keyed"]
    bar.setIconSize(QtCore.QSize(32, 32))
    assert sizes == [QtCore.QSize(32, 32)]
    assert triggered == ["Call", "Icon", "Keyed"]
    # What cannot be called leaves no dead action behind.
    count = len(bar.actions())
    with pytest.raises(TypeError):
        bar.addAction("Not callable", object())
    assert len(bar.actions()) == count


def test_tool_bar_keeps_the_addaction_overloads_of_qwidget(window):
    class Receiver(QtCore.QObject):
        hits = 0

        @QtCore.Slot()
        def hit(self):
            Receiver.hits += 1

    bar = window.addToolBar("Tools", BarArea.DockBarTop)
    own = QtGui.QAction("Own")
    watch = weakref.ref(own)
    bar.addAction(own)
    del own
    receiver = Receiver()
    by_slot = bar.addAction("Slot", receiver, QtCore.SLOT("hit()"))
    with_icon = bar.addAction(QtGui.QIcon(), "Icon slot", receiver, QtCore.SLOT("hit()"))
    keyed = bar.addAction("Keyed", QtGui.QKeySequence("Ctrl+J"))
    collect()
    assert watch() is not None and watch() in bar.actions()
    by_slot.trigger()
    with_icon.trigger()
    assert Receiver.hits == 2
    assert keyed.shortcut() == QtGui.QKeySequence("Ctrl+J")
    assert bar.actions() == [watch(), by_slot, with_icon, keyed]


# Ownership


def test_panels_made_from_python_belong_to_their_manager(window):
    deaths = Deaths()
    manager = window.dockPanelManager()
    deaths.watch(DockWidgetPanel("Loose", manager), "loose")
    deaths.watch(DockDocumentPanel(manager), "document")
    collect()
    assert deaths.names == []
    # Tool panels and documents are listed apart.
    assert "loose" in {p.objectName() for p in manager.widgetPanelList()}
    assert "document" in {p.objectName() for p in manager.documentPanelList()}


def test_content_title_bar_and_menu_live_without_python_references(window):
    panel = window.addDockPanel("Panel", Area.LeftDockPanelArea)
    assert not shiboken6.ownedByPython(panel)
    label = QtWidgets.QLabel("content")
    content = weakref.ref(label)
    panel.setWidget(label)
    del label
    title = QtWidgets.QLabel("custom title")
    watch_title = weakref.ref(title)
    panel.setTitleBar(title)
    menu = QtWidgets.QMenu()
    watch_menu = weakref.ref(menu)
    panel.setMenuButton(menu)
    del title, menu
    collect()
    assert content() is not None and shiboken6.isValid(content())
    assert panel.widget() is content()
    assert panel.titleBar() is watch_title() and shiboken6.isValid(watch_title())
    assert panel.menuButton() is watch_menu()


def test_removed_panel_belongs_to_its_wrapper_again(window):
    deaths = Deaths()
    panel = deaths.watch(DockWidgetPanel("Removed", window.dockPanelManager()), "removed")
    window.insertDockPanel(panel, Area.LeftDockPanelArea)
    assert not shiboken6.ownedByPython(panel)
    window.removeDockPanel(panel)
    assert shiboken6.ownedByPython(panel)
    assert panel.parentPanel() is None
    del panel
    collect()
    assert deaths.names == ["removed"]


def test_floated_panel_and_its_window_are_children_of_the_manager(window):
    manager = window.dockPanelManager()
    panel = DockWidgetPanel("Floating", manager)
    window.show()
    dock_window = weakref.ref(manager.addDockWindow(panel, QtCore.QRect(50, 50, 200, 150)))
    watch_panel = weakref.ref(panel)
    del panel
    collect()
    assert dock_window() is not None and watch_panel() is not None
    assert not shiboken6.ownedByPython(dock_window())
    assert watch_panel().isFloat()
    assert watch_panel().topDockWindow() is dock_window()


def test_requested_panel_passes_to_the_library(window):
    deaths = Deaths()
    args = DockPanelRequestedArgs("panel_x", False)
    assert (args.id(), args.isDocument(), args.isHandled(), args.panel()) == ("panel_x", False, False, None)
    panel = deaths.watch(DockWidgetPanel("Requested", window.dockPanelManager()), "requested")
    window.removeDockPanel(panel)  # owned by its wrapper alone, as a panel made for nobody
    assert shiboken6.ownedByPython(panel)
    args.setPanel(panel)
    assert not shiboken6.ownedByPython(panel)
    back = args.panel()
    assert back is panel and not shiboken6.ownedByPython(back)
    del panel, back
    collect()
    assert deaths.names == []
    assert "requested" in {p.objectName() for p in window.dockPanelManager().widgetPanelList()}


def test_main_window_state_through_two_devices_with_a_panel_made_on_request(window):
    panels = make_panels(window)
    arrange(window, panels)
    expected = state(window)
    bars, layout = QtCore.QBuffer(), QtCore.QBuffer()
    for buffer in (bars, layout):
        buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    assert window.saveStateToDevice(bars, layout)
    assert b"DockPanelLayouts" in bytes(layout.data()) and bytes(bars.data())

    fresh = DockMainWindow()
    try:
        fresh.resize(900, 700)
        fresh.setCentralWidget(QtWidgets.QPlainTextEdit("central"))
        manager = fresh.dockPanelManager()
        made = make_panels(fresh)
        # The last panel is not made up front: the window asks for it while loading.
        late_caption = CAPTIONS[-1]
        fresh.removeDockPanel(made[late_caption])
        shiboken6.delete(made.pop(late_caption))
        for caption in made:
            fresh.insertDockPanel(made[caption], Area.TopDockPanelArea)
        fresh.show()
        QtWidgets.QApplication.processEvents()
        asked = []

        def supply(args):
            asked.append(args.id())
            panel = DockWidgetPanel(late_caption, manager)
            panel.setWidget(QtWidgets.QLabel("made on request"))
            args.setPanel(panel)

        manager.panelRequested.connect(supply)
        for buffer in (bars, layout):
            buffer.close()
            buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
        assert fresh.loadStateFromDevice(bars, layout), manager.lastStateError()
        QtWidgets.QApplication.processEvents()
        assert len(asked) == 1
        assert state(fresh) == expected

        # A panel part cut short is refused whole: neither layout changes.
        before = state(fresh)
        cut = QtCore.QBuffer()
        cut.setData(QtCore.QByteArray(bytes(layout.data())[: len(layout.data()) // 2]))
        cut.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
        bars.seek(0)
        assert not fresh.loadStateFromDevice(bars, cut)
        assert state(fresh) == before
    finally:
        shiboken6.delete(fresh)
        collect()


def test_central_menu_status_and_title_widgets_live_with_the_window(window):
    deaths = Deaths()
    window.setCentralWidget(deaths.watch(QtWidgets.QPlainTextEdit(), "central"))
    window.setMenuBar(deaths.watch(QtWidgets.QMenuBar(), "menu"))
    window.setStatusBar(deaths.watch(QtWidgets.QStatusBar(), "status"))
    window.setTitleBarWidget(deaths.watch(QtWidgets.QLineEdit(), "title"))
    window.show()
    collect()
    assert deaths.names == []
    assert window.centralWidget().objectName() == "central"
    assert window.menuBar().objectName() == "menu"
    assert window.statusBar().objectName() == "status"
    assert window.titleBarWidget().objectName() == "title"
    # A replaced title widget is parentless again: its wrapper deletes it.
    first = window.titleBarWidget()
    window.setTitleBarWidget(deaths.watch(QtWidgets.QLineEdit(), "second title"))
    assert shiboken6.ownedByPython(first)
    del first
    collect()
    assert deaths.names == ["title"]
    # A replaced menu bar is the window's to delete.
    window.setMenuBar(QtWidgets.QMenuBar())
    collect()
    assert deaths.names == ["title", "menu"]


def test_tool_bars_inserted_removed_and_their_widgets(window):
    deaths = Deaths()
    bar = deaths.watch(DockToolBar("Edit"), "bar")
    assert shiboken6.ownedByPython(bar)
    assert window.insertDockBar(bar, BarArea.DockBarLeft)
    assert not shiboken6.ownedByPython(bar)
    assert bar.dockBarArea() == BarArea.DockBarLeft
    edit = deaths.watch(QtWidgets.QLineEdit(), "edit")
    bar.addWidget(edit)
    spin = deaths.watch(QtWidgets.QSpinBox(), "spin")
    bar.insertWidget(bar.actions()[0], spin)
    del edit, spin
    collect()
    assert deaths.names == []
    assert bar in window.dockBars()
    window.removeDockBar(bar)
    assert shiboken6.ownedByPython(bar)
    assert bar not in window.dockBars()
    del bar
    collect()
    assert set(deaths.names) == {"bar", "edit", "spin"}


def test_bar_manager_made_from_python_saves_and_restores_its_bars(qapp):
    host = QtWidgets.QWidget()
    try:
        host.resize(600, 400)
        bars = DockBarManager(host)
        assert bars.parent() is host and not shiboken6.ownedByPython(bars)
        bars.setCentralWidget(QtWidgets.QTextEdit())
        edit = DockToolBar("Edit")
        edit.setObjectName("edit")
        edit.addAction("Cut")
        assert bars.insertDockBar(edit, BarArea.DockBarTop)
        view = bars.addToolBar("View", BarArea.DockBarLeft)
        view.addAction("Zoom")
        host.show()
        QtWidgets.QApplication.processEvents()
        assert bars.toolBars() == [edit, view] and bars.dockBarCount() == 2
        buffer = QtCore.QBuffer()
        buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
        assert bars.saveStateToDevice(buffer)
        edit.setDockBarArea(BarArea.DockBarBottom)
        view.setDockBarArea(BarArea.DockBarRight)
        assert (edit.dockBarArea(), view.dockBarArea()) == (BarArea.DockBarBottom, BarArea.DockBarRight)
        buffer.close()
        buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
        assert bars.loadStateFromDevice(buffer)
        assert (edit.dockBarArea(), view.dockBarArea()) == (BarArea.DockBarTop, BarArea.DockBarLeft)
    finally:
        shiboken6.delete(host)
        collect()


# Python-held panels deleted in every order


ORDERS = ["panel first", "floating panel first", "auto-hidden panel first", "window first", "manager first",
          "removed through the manager", "inside the close handler"]


@pytest.mark.parametrize("order", ORDERS)
def test_python_held_panels_deleted_in_every_order(qapp, order):
    window = DockMainWindow()
    window.resize(900, 700)
    panels = make_panels(window)
    arrange(window, panels)
    manager = window.dockPanelManager()
    contents = {name: weakref.ref(panel.widget()) for name, panel in panels.items()}

    if order in ("panel first", "floating panel first", "auto-hidden panel first"):
        name = {"panel first": "Left", "floating panel first": "Float", "auto-hidden panel first": "Hidden"}[order]
        shiboken6.delete(panels[name])
        collect()
        assert not shiboken6.isValid(panels[name]) and contents[name]() is None
        assert panels[name] not in manager.widgetPanelList()
        # The layout goes on without it.
        window.resize(700, 500)
        manager.setDockPanelAutoHide(panels["Right"], True)
        QtWidgets.QApplication.processEvents()
        assert state(window)
        shiboken6.delete(window)
    elif order == "window first":
        shiboken6.delete(window)
    elif order == "manager first":
        # The window made its manager: the library deletes it, as a host's
        # deleteLater does. (Deleting it at once with shiboken6.delete and then
        # its window crashes PySide 6.8 for any object a window made, its own
        # QMainWindow.statusBar() too.)
        manager.deleteLater()
        collect()
        assert not shiboken6.isValid(manager)
        assert all(not shiboken6.isValid(panel) for panel in panels.values())
        window.resize(600, 400)
        QtWidgets.QApplication.processEvents()
        shiboken6.delete(window)
    elif order == "removed through the manager":
        for name in ("Left", "Float", "Hidden"):
            manager.removeDockPanel(panels[name])
            assert shiboken6.ownedByPython(panels[name])
        removed = [weakref.ref(panels.pop(name)) for name in ("Left", "Float", "Hidden")]
        collect()
        assert all(ref() is None for ref in removed)
        assert state(window)
        shiboken6.delete(window)
    elif order == "inside the close handler":
        def close_and_delete(panel, handled):
            shiboken6.delete(panel)
        manager.aboutToClose.connect(close_and_delete)
        panels["Top"].closePanel()
        collect()
        assert not shiboken6.isValid(panels["Top"])
        manager.aboutToClose.disconnect(close_and_delete)
        panels["Bottom"].closePanel()
        assert panels["Bottom"].isClosed()
        shiboken6.delete(window)
    collect()
    assert not shiboken6.isValid(window)
    assert all(not shiboken6.isValid(panel) for panel in panels.values())
    assert all(ref() is None for ref in contents.values())


@pytest.mark.parametrize("first", ["manager", "host"])
def test_manager_made_from_python_deleted_before_or_after_its_host(qapp, first):
    deaths = Deaths()
    host = QtWidgets.QWidget()
    host.resize(700, 500)
    manager = DockPanelManager(host)
    assert manager.parent() is host and manager.managedWidget() is host
    assert not shiboken6.ownedByPython(manager)
    manager.setCentralWidget(QtWidgets.QTextEdit())
    panels = []
    for caption, area in (("A", Area.LeftDockPanelArea), ("B", Area.RightDockPanelArea),
                          ("C", Area.BottomDockPanelArea)):
        panel = deaths.watch(DockWidgetPanel(caption, manager), caption)
        panel.setWidget(deaths.watch(QtWidgets.QLabel(caption), caption + " content"))
        manager.insertDockPanel(panel, area)
        panels.append(panel)
    host.show()
    QtWidgets.QApplication.processEvents()
    manager.addDockWindow(panels[1], QtCore.QRect(60, 60, 200, 160))
    manager.setDockPanelAutoHide(panels[2], True)
    QtWidgets.QApplication.processEvents()
    if first == "manager":
        shiboken6.delete(manager)
        collect()
        assert all(not shiboken6.isValid(panel) for panel in panels)
        host.resize(500, 300)
        QtWidgets.QApplication.processEvents()
    shiboken6.delete(host)
    collect()
    assert not shiboken6.isValid(manager)
    assert sorted(deaths.names) == ["A", "A content", "B", "B content", "C", "C content"]


PROGRAM = """
    from PySide6 import QtCore, QtWidgets
    from Holbrine import ZarvelBase
    from Holbrine.ZarvelDocking import DockDocumentPanel, DockMainWindow, DockWidgetPanel

    Area = ZarvelBase.Zarvel.DockPanelArea
    app = QtWidgets.QApplication([])
    window = DockMainWindow()
    window.resize(800, 600)
    manager = window.dockPanelManager()
    held = []
    for caption, area in (("Left", Area.LeftDockPanelArea), ("Right", Area.RightDockPanelArea),
                          ("Top", Area.TopDockPanelArea), ("Bottom", Area.BottomDockPanelArea)):
        panel = DockWidgetPanel(caption, manager)
        panel.setWidget(QtWidgets.QTextEdit(caption))
        window.insertDockPanel(panel, area)
        held.append(panel)
    document = DockDocumentPanel(manager)
    document.setCaption("notes.txt")
    document.setWidget(QtWidgets.QPlainTextEdit())
    manager.insertDocumentPanel(document)
    window.addToolBar("Tools", ZarvelBase.Zarvel.DockBarArea.DockBarTop).addAction("Go", app.quit)
    window.show()
    manager.addDockWindow(held[1], QtCore.QRect(100, 100, 240, 180))
    manager.setDockPanelAutoHide(held[3], True)
    QtCore.QTimer.singleShot(50, app.quit)
    app.exec()
    print("done")
"""


def test_a_program_with_panels_everywhere_exits_cleanly(run_program):
    result = run_program(PROGRAM)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "done"
