# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelRibbon as a module: its types, enums, properties, signals and the calls that need glue."""

import threading
import warnings

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase
from Holbrine import ZarvelRibbon as zr

Qt = QtCore.Qt

BASES = {
    QtWidgets.QWidget: ["RibbonStatusBarGroup", "RibbonSliderPane", "RibbonQuickAccessBarCustomizePage",
                        "RibbonPageSystemRecentFileList", "RibbonPage", "RibbonGroup", "RibbonControl",
                        "RibbonBarCustomizePage", "RibbonBackstageView", "RibbonBackstagePage", "OfficePopupWindow"],
    QtCore.QObject: ["RibbonProgressOperation", "RibbonGalleryGroup", "RibbonCustomizeManager",
                     "RibbonControlSizeDefinition"],
    QtWidgets.QToolButton: ["RibbonSystemButton", "RibbonBackstageButton", "PopupColorButton"],
    QtWidgets.QStatusBar: ["RibbonStatusBar"],
    QtWidgets.QLineEdit: ["RibbonSearchBar"],
    QtWidgets.QToolBar: ["RibbonQuickAccessBar"],
    QtWidgets.QProgressBar: ["RibbonProgressBar"],
    QtWidgets.QMainWindow: ["RibbonMainWindow"],
    QtWidgets.QDialog: ["RibbonCustomizeDialog"],
    QtWidgets.QMenuBar: ["RibbonBar"],
    QtWidgets.QFrame: ["RibbonBackstageSeparator"],
    QtWidgets.QMenu: ["OfficePopupMenu"],
    ZarvelBase.PopupMenu: ["RibbonSystemMenu", "RibbonPageSystemPopup"],
    ZarvelBase.AbstractScrollArea: ["RibbonScrollArea"],
    zr.RibbonScrollArea: ["RibbonWorkspace", "RibbonGallery"],
    zr.RibbonControl: ["RibbonWidgetControl", "RibbonToolBarControl"],
    zr.RibbonWidgetControl: ["RibbonButtonControl", "RibbonCheckBoxControl", "RibbonColumnBreakControl",
                             "RibbonComboBoxControl", "RibbonDateEditControl", "RibbonDateTimeEditControl",
                             "RibbonDoubleSpinBoxControl", "RibbonFontComboBoxControl", "RibbonGalleryControl",
                             "RibbonLabelControl", "RibbonLineEditControl", "RibbonRadioButtonControl",
                             "RibbonSliderControl", "RibbonSliderPaneControl", "RibbonSpinBoxControl",
                             "RibbonTimeEditControl"],
    shiboken6.Object: ["RibbonProgressData", "RibbonGalleryItem"],
}


@pytest.mark.parametrize("base, names", BASES.items(), ids=[base.__name__ for base in BASES])
def test_every_class_has_its_direct_base(base, names):
    for name in names:
        assert getattr(zr, name).__bases__ == (base,), name


def test_the_module_binds_every_class_once():
    names = [name for names in BASES.values() for name in names]
    assert len(names) == len(set(names)) == 52


def test_version_and_prerequisites(run_program):
    assert zr.getRibbonVersion() == "8.0.1"
    result = run_program("""
        import sys
        import Holbrine.ZarvelRibbon
        print(all(name in sys.modules for name in ("Holbrine.ZarvelBase", "PySide6.QtWidgets", "PySide6.QtGui")))
    """)
    assert result.stdout.split() == ["True"], result.stderr


ENUMS = [
    (zr.RibbonBar.BarPosition, "IntEnum", {"TopPosition": 1, "BottomPosition": 2}),
    (zr.RibbonBar.SearchBarAppearance, "IntEnum", {"SearchBarCentral": 1, "SearchBarCompact": 2,
                                                   "SearchBarHidden": 3}),
    (zr.RibbonControlSizeDefinition.GroupSize, "IntFlag", {"GroupLarge": 1, "GroupMedium": 2, "GroupSmall": 4,
                                                           "GroupPopup": 8, "GroupSimplified": 16,
                                                           "GroupSimplifiedOverflow": 32}),
    (zr.RibbonControlSizeDefinition.ControlImageSize, "IntEnum", {"ImageNone": 0, "ImageLarge": 1,
                                                                  "ImageSmall": 2}),
    (zr.OfficePopupWindow.PopupLocation, "IntEnum", {"PopupLocationNearTaskBar": 0, "PopupLocationBottomRight": 1,
                                                     "PopupLocationCenter": 2}),
    (zr.OfficePopupWindow.PopupAnimation, "IntEnum", {"PopupAnimationNone": 0, "PopupAnimationFade": 1,
                                                      "PopupAnimationSlide": 2, "PopupAnimationUnfold": 3}),
]


@pytest.mark.parametrize("enum, kind, members", ENUMS, ids=[e.__name__ for e, _, _ in ENUMS])
def test_enums(enum, kind, members):
    assert enum.__mro__[1].__name__ == kind
    assert {member.name: member.value for member in enum} == members


def test_group_sizes_combine_as_flags(qapp):
    sizes = zr.RibbonControlSizeDefinition
    combined = sizes.GroupSize.GroupLarge | sizes.GroupSize.GroupSmall
    assert sizes.GroupSizes is sizes.GroupSize
    assert isinstance(combined, sizes.GroupSize) and int(combined) == 5
    group = zr.RibbonGroup()
    group.setSizeDefinition(combined)
    # The group adds the simplified size it always has.
    assert group.sizeDefinition() & combined == combined
    assert not group.sizeDefinition() & sizes.GroupSize.GroupMedium


PROPERTIES = {
    "RibbonBar": {"backstageVisible", "contextualTabsVisible", "currentPageIndex", "frameThemeEnabled", "minimized",
                  "movableTabs", "quickAccessBarPosition", "searchBarAppearance", "setAcrylicEnabled",
                  "simplifiedMode", "tabsElideMode", "titleBackground", "titleGroupsVisible"},
    "RibbonPage": {"contextColor", "contextGroupName", "contextTextColor", "contextTitle", "groupCount", "title"},
    "RibbonGroup": {"contentAlignment", "icon", "optionButtonVisible", "reduced", "sizeDefinition", "spacing",
                    "title", "titleColor", "titleElideMode", "titleFont"},
    "RibbonGallery": {"autoWidth", "borderVisible", "maximumColumnCount", "minimumColumnCount", "resizable",
                      "scrollBarPolicy", "showLabels", "transparent"},
    "RibbonBackstageView": {"closePrevented"},
    "RibbonBackstageSeparator": {"orientation"},
    "RibbonBackstageButton": {"tabStyle"},
    "RibbonSliderPane": {"singleStep", "sliderPosition", "value"},
    "RibbonStatusBar": {"childrenPermanentRect"},
    "PopupColorButton": {"color"},
    "OfficePopupWindow": {"animation", "animationSpeed", "bodyText", "displayTime", "location",
                          "titleCloseButtonVisible", "titleIcon", "titleText", "transparency"},
    "OfficePopupMenu": {"gripVisible"},
}


@pytest.mark.parametrize("name, expected", PROPERTIES.items())
def test_published_properties(name, expected):
    meta = getattr(zr, name).staticMetaObject
    own = {meta.property(i).name() for i in range(meta.propertyOffset(), meta.propertyCount())}
    assert own == expected


def test_properties_as_keywords(qapp):
    parent = QtWidgets.QWidget()
    popup = zr.OfficePopupWindow(parent, animation=zr.OfficePopupWindow.PopupAnimation.PopupAnimationSlide,
                                 transparency=0.5, displayTime=1234, titleText="Title", bodyText="Body",
                                 location=zr.OfficePopupWindow.PopupLocation.PopupLocationCenter)
    assert (popup.animation(), popup.displayTime(), popup.titleText(), popup.bodyText(),
            popup.location()) == (zr.OfficePopupWindow.PopupAnimation.PopupAnimationSlide, 1234, "Title",
                                  "Body", zr.OfficePopupWindow.PopupLocation.PopupLocationCenter)
    assert popup.transparency() == pytest.approx(0.5, abs=0.01)
    # Its constructor has no default argument and takes the keywords all the same; unknown ones are refused.
    with pytest.raises(AttributeError, match="noSuchProperty"):
        zr.OfficePopupWindow(parent, noSuchProperty=1)
    group = zr.RibbonGroup(None, spacing=7, optionButtonVisible=True)
    assert (group.spacing(), group.isOptionButtonVisible()) == (7, True)
    bar = zr.RibbonBar(setAcrylicEnabled=False, movableTabs=True,
                       searchBarAppearance=zr.RibbonBar.SearchBarAppearance.SearchBarCompact)
    assert not bar.isAcrylicEnabled() and bar.isMovableTabs()
    assert bar.searchBarAppearance() == zr.RibbonBar.SearchBarAppearance.SearchBarCompact
    page = zr.RibbonPage(title="Home")
    page.setContextColor(ZarvelBase.Zarvel.ContextColor.ContextColorRed)
    assert page.title() == "Home" and page.contextColor().isValid()
    shiboken6.delete(parent)


SIGNALS = {
    "RibbonPageSystemRecentFileList": ["openRecentFile"],
    "RibbonBackstageView": ["aboutToShow", "aboutToHide"],
    "RibbonSliderPane": ["valueChanged", "sliderMoved"],
    "RibbonQuickAccessBar": ["showCustomizeMenu"],
    "RibbonSearchBar": ["showHelp"],
    "RibbonProgressOperation": ["execute", "completed"],
    "RibbonBar": ["simplifiedModeChanged", "minimizationChanged", "pageAboutToBeChanged", "currentPageIndexChanged",
                  "currentPageChanged", "keyTipsShowed", "showRibbonContextMenu", "frameThemeChanged"],
    "RibbonPage": ["titleChanged"],
    "RibbonGroup": ["released", "actionTriggered", "hidePopup", "titleChanged", "titleFontChanged"],
    "RibbonGallery": ["itemPressed", "itemClicking", "itemClicked", "currentItemChanged", "selectionChanged"],
    "RibbonCustomizeManager": ["changed"],
    "RibbonQuickAccessBarCustomizePage": ["modified"],
    "RibbonBarCustomizePage": ["modified"],
    "PopupColorButton": ["colorChanged"],
    "OfficePopupWindow": ["aboutToShow", "aboutToHide"],
}


@pytest.mark.parametrize("name, signals", SIGNALS.items())
def test_signals(name, signals):
    cls = getattr(zr, name)
    for signal in signals:
        assert isinstance(cls.__dict__[signal], QtCore.Signal), signal


def test_page_signals_carry_the_page(qapp):
    bar = zr.RibbonBar()
    first = bar.addPage("First")
    second = bar.addPage("Second")
    seen = []
    bar.currentPageChanged.connect(lambda page: seen.append(page))
    bar.setCurrentPageIndex(1)
    bar.setCurrentPageIndex(0)
    assert seen == [second, first]
    renamed = []
    second.titleChanged.connect(renamed.append)
    second.setTitle("Renamed")
    assert renamed == ["Renamed"]
    shiboken6.delete(bar)


def test_a_python_handler_refuses_a_page_change(qapp):
    # The handler gets a SignalFlag standing for the bar's bool&: setting it to False keeps the current page.
    bar = zr.RibbonBar()
    bar.addPage("First")
    second = bar.addPage("Second")
    asked = []

    def refuse(page, changed):
        asked.append((page, type(changed), changed.value))
        changed.value = False

    bar.pageAboutToBeChanged.connect(refuse)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        bar.setCurrentPageIndex(1)
    assert asked == [(second, ZarvelBase.SignalFlag, True)] and bar.currentPageIndex() == 0
    assert [str(w.message) for w in caught] == []
    # Without the refusal the same change goes through.
    bar.pageAboutToBeChanged.disconnect(refuse)
    bar.setCurrentPageIndex(1)
    assert bar.currentPageIndex() == 1
    shiboken6.delete(bar)


def test_a_python_handler_keeps_a_gallery_click(qapp):
    # A handler setting itemClicking's flag takes the click: itemClicked does not follow; the item is still checked.
    gallery = zr.RibbonGallery()
    items = zr.RibbonGalleryGroup()
    for caption in ("a", "b", "c"):
        items.addItem(caption)
    gallery.setGalleryGroup(items)
    gallery.resize(300, 120)
    gallery.show()
    qapp.processEvents()
    seen = []

    def keep(item, handled):
        seen.append((item.caption(), type(handled), handled.value))
        handled.value = True

    gallery.itemClicking.connect(keep)
    gallery.itemClicked.connect(lambda item: seen.append(("clicked", item.caption())))
    gallery.setFocus()
    gallery.setSelectedItem(1)

    def press_return():
        event = QtGui.QKeyEvent(QtCore.QEvent.Type.KeyPress, Qt.Key.Key_Return, Qt.KeyboardModifier.NoModifier)
        QtWidgets.QApplication.sendEvent(gallery, event)

    press_return()
    assert seen == [("b", ZarvelBase.SignalFlag, False)]
    assert gallery.checkedIndex() == 1
    gallery.itemClicking.disconnect(keep)
    press_return()
    assert seen[1:] == [("clicked", "b")]
    shiboken6.delete(gallery)


BOTH_MODULES = """
    import sys

    from PySide6 import QtWidgets
    import Holbrine.{first}
    from Holbrine.ZarvelBase import Zarvel
    from Holbrine.ZarvelDocking import DockMainWindow, DockWidgetPanel
    from Holbrine.ZarvelRibbon import RibbonBar

    app = QtWidgets.QApplication([])
    bar = RibbonBar()
    bar.addPage("First")
    bar.addPage("Second")
    bar.pageAboutToBeChanged.connect(lambda page, changed: print("ribbon", page.title(), changed))
    bar.setCurrentPageIndex(1)
    window = DockMainWindow()
    manager = window.dockPanelManager()
    panel = DockWidgetPanel("Tools", manager)
    panel.setWidget(QtWidgets.QLabel("tools"))
    window.insertDockPanel(panel, Zarvel.DockPanelArea.LeftDockPanelArea)
    window.show()
    app.processEvents()
    manager.aboutToClose.connect(lambda closing, handled: print("docking", closing.caption(), handled))
    panel.closePanel()
"""


@pytest.mark.parametrize("first", ["ZarvelRibbon", "ZarvelDocking"])
def test_bool_reference_flags_whichever_module_loads_first(run_program, first):
    # Both modules hand a bool& to Python; in one program, loaded in either order, each signal still carries
    # its flag's value.
    result = run_program(BOTH_MODULES.format(first=first))
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == ["ribbon Second True", "docking Tools True"]
    assert "Warning" not in result.stderr, result.stderr


def test_show_popup_is_static_on_the_class_and_a_method_on_instances(qapp):
    parent = QtWidgets.QWidget()
    before = {w for w in parent.findChildren(zr.OfficePopupWindow)}
    assert zr.OfficePopupWindow.showPopup(parent, QtGui.QIcon(), "Saved", "The file was saved.") is None
    made = [w for w in parent.findChildren(zr.OfficePopupWindow) if w not in before]
    assert len(made) == 1 and made[0].titleText() == "Saved" and made[0].bodyText() == "The file was saved."
    popup = zr.OfficePopupWindow(parent, animation=zr.OfficePopupWindow.PopupAnimation.PopupAnimationNone)
    popup.setTitleText("Instance")
    assert popup.showPopup() is True
    assert popup.isVisible()
    assert isinstance(popup.showPopup(QtCore.QPoint(10, 10)), bool)
    with pytest.raises(TypeError, match="showPopup"):
        popup.showPopup("not a point")
    popup.closePopup()
    shiboken6.delete(parent)


CALLABLE_OWNERS = {
    "RibbonBar": lambda: zr.RibbonBar(),
    "RibbonGroup": lambda: zr.RibbonGroup(),
    "RibbonToolBarControl": lambda: zr.RibbonToolBarControl(),
    "RibbonStatusBar": lambda: zr.RibbonStatusBar(),
    "RibbonBackstageView": lambda: zr.RibbonBackstageView(),
}


@pytest.mark.parametrize("make", CALLABLE_OWNERS.values(), ids=CALLABLE_OWNERS.keys())
def test_add_action_with_a_callable(qapp, make):
    widget = make()
    calls = []
    plain = widget.addAction("Plain", lambda: calls.append("plain"))
    with_icon = widget.addAction(QtGui.QIcon(), "Icon", lambda: calls.append("icon"))
    with_key = widget.addAction("Key", QtGui.QKeySequence("Ctrl+K"), lambda: calls.append("key"))
    for action in (plain, with_icon, with_key):
        assert isinstance(action, QtGui.QAction) and action in widget.actions()
        assert not shiboken6.ownedByPython(action)
        action.trigger()
    assert calls == ["plain", "icon", "key"]
    assert with_key.shortcut() == QtGui.QKeySequence("Ctrl+K")
    text_only = widget.addAction("Text only")
    assert text_only.text() == "Text only" and text_only in widget.actions()
    with pytest.raises(TypeError, match="addAction"):
        widget.addAction(42)
    # What cannot be called leaves no dead action behind.
    count = len(widget.actions())
    with pytest.raises(TypeError):
        widget.addAction("Not callable", object())
    assert len(widget.actions()) == count
    shiboken6.delete(widget)


class Work(zr.RibbonProgressData):
    def __init__(self, steps):
        super().__init__()
        self.steps = steps
        self.threads = set()


def test_progress_operation_runs_python_work_on_its_worker(qapp):
    operation = zr.RibbonProgressOperation()
    bar = zr.RibbonProgressBar()
    bar.setRange(0, 4)
    seen = []

    def execute(data, progress):
        data.threads.add(threading.get_ident())
        for step in range(1, data.steps + 1):
            progress.setValueSafe(step)

    operation.execute.connect(execute, Qt.ConnectionType.DirectConnection)
    operation.completed.connect(lambda data: seen.append(data))
    work = Work(4)
    assert operation.start(work, bar)
    assert not operation.start(work, bar)
    deadline = QtCore.QDeadlineTimer(20000)
    while not seen and not deadline.hasExpired():
        qapp.processEvents(QtCore.QEventLoop.ProcessEventsFlag.AllEvents, 50)
    assert seen == [work]
    assert work.threads and threading.get_ident() not in work.threads
    qapp.processEvents()
    assert bar.value() == 4
    shiboken6.delete(operation)
    shiboken6.delete(bar)


class Caption(zr.RibbonGalleryItem):
    def data(self, role):
        if role == Qt.ItemDataRole.DisplayRole:
            return "from Python"
        return super().data(role)


def test_gallery_item_override_is_reached_from_the_library(qapp):
    group = zr.RibbonGalleryGroup()
    item = Caption()
    item.setToolTip("tip")
    group.appendItem(item)
    # caption() and toolTip() are library functions calling the virtual data().
    assert group.item(0).caption() == "from Python"
    assert group.item(0).toolTip() == "tip"
    shiboken6.delete(group)


def test_customize_state_round_trip(qapp):
    window = zr.RibbonMainWindow()
    bar = window.ribbonBar()
    page = bar.addPage("Home")
    group = page.addGroup("Clipboard")
    cut = group.addAction("Cut", lambda: None)
    manager = bar.customizeManager()
    manager.setPageId(page, "home")
    manager.setGroupId(group, "clipboard")
    manager.setActionId(cut, "cut")
    manager.setDefaultState()
    manager.setPageTitle(page, "Start")
    manager.apply()
    assert page.title() == "Start"
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadWrite)
    assert manager.saveStateToDevice(buffer)
    manager.reset()
    manager.apply()
    assert page.title() == "Home"
    buffer.seek(0)
    assert manager.loadStateFromDevice(buffer)
    assert page.title() == "Start"
    shiboken6.delete(window)


def test_module_has_its_own_int_list():
    assert zr.QIntList is not ZarvelBase.QIntList
    assert "Holbrine.ZarvelRibbon" in repr(zr.QIntList) or zr.QIntList.__module__.endswith("ZarvelRibbon")
