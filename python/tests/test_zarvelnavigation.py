# SPDX-License-Identifier: MIT
"""The navigation module: its types and enums, the library's signals reaching Python, and who deletes what
between Python and the navigation widgets (pages, buttons, menu items, view items).

Every object is deleted exactly once whichever side goes first; a wrapper whose object the library deleted
reads as invalid instead of pointing at freed memory.
"""

import gc

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase
from Holbrine import ZarvelNavigationDesignUI as nav


def collect():
    gc.collect()
    QtWidgets.QApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    gc.collect()


def deaths(*objects):
    """The names of the given QObjects whose library objects have been destroyed so far.

    A sentinel child reports each death: a connection to the object's own destroyed signal would keep the
    wrapper alive.
    """
    dead = []
    for name, obj in objects:
        sentinel = QtCore.QObject(obj)
        sentinel.destroyed.connect(lambda _=None, n=name: dead.append(n))
    return dead


def finish_transitions(frame):
    """Runs the frame's running animations to their end without waiting for the clock."""
    for animation in frame.findChildren(QtCore.QVariantAnimation):
        if animation.state() == QtCore.QAbstractAnimation.State.Running:
            animation.setCurrentTime(animation.totalDuration())


@pytest.fixture
def frame(qapp):
    frame = nav.NavigationFrame()
    frame.resize(400, 300)
    frame.show()
    yield frame
    if shiboken6.isValid(frame):
        shiboken6.delete(frame)
    collect()


# The module's types


BASES = [
    ("WindowsColor", QtGui.QColor),
    ("NavigationViewHeader", QtWidgets.QWidget), ("NavigationView", QtWidgets.QWidget),
    ("NavigationMainWindow", QtWidgets.QWidget), ("NavigationFrame", QtWidgets.QWidget),
    ("NavigationBar", QtWidgets.QWidget),
    ("NavigationSearchWidget", QtWidgets.QLineEdit), ("NavigationMainWindowQt", QtWidgets.QMainWindow),
    ("NavigationButton", QtWidgets.QAbstractButton), ("NavigationMaterialWidget", ZarvelBase.MaterialWidget),
    ("NavigationEdgeView", "NavigationView"), ("NavigationEdgeFrame", "NavigationFrame"),
    ("NavigationViewMenuButton", "NavigationButton"), ("NavigationItem", "NavigationButton"),
    ("NavigationViewItem", "NavigationItem"), ("NavigationToolButton", "NavigationItem"),
    ("NavigationMenuItem", "NavigationItem"),
    ("NavigationViewWidgetItem", "NavigationViewItem"), ("NavigationViewPageItem", "NavigationViewItem"),
    ("NavigationViewItemGroup", "NavigationViewItem"),
    ("NavigationWidgetButton", "NavigationToolButton"),
    ("NavigationMainMenuItem", "NavigationMenuItem"), ("NavigationBackstageMenuItem", "NavigationMenuItem"),
    ("NavigationViewMenuItems", "NavigationMaterialWidget"), ("NavigationPane", "NavigationMaterialWidget"),
    ("NavigationSidePane", "NavigationPane"), ("NavigationMenu", "NavigationPane"),
    ("NavigationMainMenu", "NavigationMenu"), ("NavigationBackstageMenu", "NavigationMenu"),
]


@pytest.mark.parametrize("name,base", BASES, ids=[name for name, _ in BASES])
def test_class_has_its_direct_base(name, base):
    cls = getattr(nav, name)
    base = getattr(nav, base) if isinstance(base, str) else base
    assert cls.__bases__ == (base,)


def test_the_library_internals_stay_out():
    for name in ("NavigationTabBar", "NavigationTab", "NavigationOpacityWidget", "NavigationStatusBar",
                 "NavigationViewBackButton", "NavigationViewItemSeparator", "NavigationViewItemHeader"):
        assert not hasattr(nav, name), name


def test_enums():
    icon = nav.NavigationBar.NavigationIcon
    assert [(m.name, m.value) for m in icon] == [
        ("System", 0), ("Shelf", 1), ("Home", 2), ("MRU", 3), ("New", 4), ("Delete", 5), ("Settings", 6),
        ("Question", 7), ("Help", 8)]
    assert [(m.name, m.value) for m in nav.NavigationBar.OverflowMode] == [("Popup", 0), ("Menu", 1)]
    colors = list(nav.WindowsColor.GlobalColor)
    assert len(colors) == 66 and [m.value for m in colors] == list(range(66))
    assert colors[0].name == "DefaultColor" and nav.WindowsColor.GlobalColor.Phone_Taupe == 65
    assert issubclass(icon, int)


TYPE_TABLE = [
    "NavigationBackstageMenu", "NavigationBackstageMenuItem", "NavigationBar", "NavigationBar::NavigationIcon",
    "NavigationBar::OverflowMode", "NavigationButton", "NavigationEdgeFrame", "NavigationEdgeView",
    "NavigationFrame", "NavigationItem", "NavigationMainMenu", "NavigationMainMenuItem", "NavigationMainWindow",
    "NavigationMainWindowQt", "NavigationMaterialWidget", "NavigationMenu", "NavigationMenuItem", "NavigationPane",
    "NavigationSearchWidget", "NavigationSidePane", "NavigationToolButton", "NavigationView",
    "NavigationViewHeader", "NavigationViewItem", "NavigationViewItemGroup", "NavigationViewMenuButton",
    "NavigationViewMenuItems", "NavigationViewPageItem", "NavigationViewWidgetItem", "NavigationWidgetButton",
    "WindowsColor", "WindowsColor::GlobalColor",
]


def test_type_table_is_sorted_by_qualified_name():
    """The table other modules index into: its entries, as the run time hands it out, by the library's
    qualified names, a nested type right after its class."""
    import ctypes

    class TypeInitStruct(ctypes.Structure):
        _fields_ = [("type", ctypes.c_void_p), ("fullName", ctypes.c_char_p)]

    # The binding run time's own module links the run time library, whose function looks the table up.
    runtime = ctypes.PyDLL(shiboken6.Shiboken.__file__)
    get_types = runtime._ZN8Shiboken6Module8getTypesEP7_object
    get_types.restype = ctypes.POINTER(TypeInitStruct)
    get_types.argtypes = [ctypes.py_object]
    table = get_types(nav)
    names = []
    while table[len(names)].fullName is not None and len(names) < 100:
        names.append(table[len(names)].fullName.decode())
    prefix = "Holbrine.ZarvelNavigationDesignUI."
    assert all(name.startswith(prefix) for name in names), names
    assert [name[len(prefix):].replace(".", "::") for name in names] == TYPE_TABLE


def test_windows_color_is_a_qcolor(qapp):
    white = nav.WindowsColor(nav.WindowsColor.GlobalColor.MetroUI_White)
    assert isinstance(white, QtGui.QColor)
    assert white == QtGui.QColor(QtCore.Qt.GlobalColor.white)
    assert nav.WindowsColor(nav.WindowsColor.GlobalColor.Phone_Red) != white


def test_properties_as_constructor_keywords(qapp):
    bar = nav.NavigationBar(overflowMode=nav.NavigationBar.OverflowMode.Menu)
    assert bar.overflowMode() == nav.NavigationBar.OverflowMode.Menu
    edge = nav.NavigationEdgeFrame(addPageButtonVisible=False, expandButtonVisible=False)
    assert not edge.isAddPageButtonVisible() and not edge.isExpandButtonVisible()
    with pytest.raises(AttributeError):
        nav.NavigationBar(noSuchProperty=1)
    for widget in (bar, edge):
        shiboken6.delete(widget)


# Abstract classes


def test_abstract_classes_refuse_construction(qapp):
    bar = nav.NavigationBar()
    main = nav.NavigationMainMenu(bar)
    with pytest.raises(NotImplementedError, match="'NavigationMenu' represents a C\\+\\+ abstract class"):
        nav.NavigationMenu(bar)
    with pytest.raises(NotImplementedError, match="'NavigationMenuItem' represents a C\\+\\+ abstract class"):
        nav.NavigationMenuItem(main, QtGui.QIcon(), "item", QtGui.QColor())
    shiboken6.delete(main)
    shiboken6.delete(bar)


class LaidOutItem(nav.NavigationMenuItem):
    def __init__(self, menu, text):
        super().__init__(menu, QtGui.QIcon(), text, QtGui.QColor("navy"))

    def updateLayout(self):
        pass


class TileMenu(nav.NavigationMainMenu):
    """A main menu whose items for actions are of a Python item class."""

    def __init__(self, bar):
        super().__init__(bar)
        self.asked = []

    def createItem(self, icon, text):
        self.asked.append(text)
        return LaidOutItem(self, text)


class BareMenu(nav.NavigationMenu):
    pass


def test_python_menu_subclass_makes_the_items(qapp):
    bar = nav.NavigationBar()
    menu = TileMenu(bar)
    action = QtGui.QAction("Open", menu)
    # The main menu's own addAction hides QWidget's.
    QtWidgets.QWidget.addAction(menu, action)
    assert menu.asked == ["Open"]
    item = menu.itemByAction(action)
    assert isinstance(item, LaidOutItem) and item.defaultAction() is action and item.color() == QtGui.QColor("navy")
    # The item made by the override is the menu's: dropping Python's
    # references leaves it, removing the action deletes it.
    dead = deaths(("item", item))
    del item
    collect()
    assert dead == [] and isinstance(menu.itemByAction(action), LaidOutItem)
    menu.removeAction(action)
    collect()
    assert dead == ["item"] and menu.itemByAction(action) is None
    shiboken6.delete(menu)
    shiboken6.delete(bar)


def test_menu_without_create_item_yields_none_with_the_pure_virtual_error(qapp):
    bar = nav.NavigationBar()
    menu = BareMenu(bar)
    action = QtGui.QAction("Nothing", menu)
    # The pure-virtual error of the call the library makes is raised here,
    # at the next return to Python; the menu made no item.
    with pytest.raises(NotImplementedError, match="createItem"):
        menu.addAction(action)
    assert menu.itemByAction(action) is None
    shiboken6.delete(menu)
    shiboken6.delete(bar)


# The frame: signals and pages


def test_frame_signals_reach_python(frame):
    seen, asked = [], []
    frame.aboutToBeNavigated.connect(lambda page, cancel: asked.append((page, bool(cancel))))
    frame.navigated.connect(seen.append)
    first, second = QtWidgets.QWidget(), QtWidgets.QWidget()
    frame.navigateTo(first)
    frame.navigateTo(second, "Second", QtGui.QIcon(), ZarvelBase.Zarvel.TransitionMode.Entrance)
    assert seen == [first, second] and asked == [(first, False), (second, False)]
    assert frame.page() is second and frame.title() == "Second"
    assert frame.pageTransition() == ZarvelBase.Zarvel.TransitionMode.Entrance
    finish_transitions(frame)
    frame.back()
    assert frame.page() is first and frame.canForward()


def test_python_handler_cancels_a_navigation(frame):
    first, refused = QtWidgets.QWidget(), QtWidgets.QWidget()
    frame.navigateTo(first)

    def veto(page, cancel):
        if page is refused:
            cancel.value = True

    frame.aboutToBeNavigated.connect(veto)
    frame.navigateTo(refused)
    assert frame.page() is first and frame.getHistoryIndex(refused) == -1


def test_page_navigated_to_outlives_its_python_reference(frame):
    page = QtWidgets.QLabel("kept")
    dead = deaths(("page", page))
    frame.navigateTo(page)
    assert not shiboken6.ownedByPython(page)
    del page
    collect()
    assert dead == [] and frame.page().text() == "kept"


@pytest.mark.parametrize("side", ["python", "c++"])
@pytest.mark.parametrize("moment", ["shown", "in a transition", "left behind"])
def test_page_deleted_by_the_host(frame, side, moment):
    first, second = QtWidgets.QLabel("first"), QtWidgets.QLabel("second")
    frame.navigateTo(first, ZarvelBase.Zarvel.TransitionMode.Suppress)
    frame.navigateTo(second)  # a drill-in, left running
    if moment == "shown":
        finish_transitions(frame)
    victim = first if moment == "left behind" else second
    if side == "python":
        shiboken6.delete(victim)
    else:
        victim.deleteLater()
        collect()
    assert not shiboken6.isValid(victim)
    finish_transitions(frame)
    frame.grab()
    survivor = first if victim is second else second
    assert frame.page() is survivor and frame.getHistoryIndex(survivor) == 0


def test_page_deleted_inside_about_to_be_navigated(frame):
    first, second = QtWidgets.QWidget(), QtWidgets.QWidget()
    frame.navigateTo(first)
    frame.aboutToBeNavigated.connect(lambda page, cancel: shiboken6.delete(page))
    frame.navigateTo(second)
    assert not shiboken6.isValid(second) and frame.page() is first


@pytest.mark.parametrize("order", ["frame first", "page first"])
def test_frame_and_page_deleted_in_either_order(qapp, order):
    frame = nav.NavigationFrame()
    page = QtWidgets.QWidget()
    frame.navigateTo(page)
    first, then = (frame, page) if order == "frame first" else (page, frame)
    shiboken6.delete(first)
    # The frame hands its pages back when it goes; they are the host's to delete.
    assert shiboken6.isValid(then)
    shiboken6.delete(then)
    collect()


# The bar, its buttons and actions


def test_removed_button_is_pythons_again(qapp):
    bar = nav.NavigationBar()
    button = nav.NavigationToolButton()
    dead = deaths(("button", button))
    bar.addButton(button)
    assert bar.buttonCount() == 1
    del button
    collect()
    assert dead == []
    button = bar.buttonByIndex(0)
    bar.removeButton(button)
    assert bar.buttonCount() == 0 and shiboken6.ownedByPython(button)
    del button
    collect()
    assert dead == ["button"]
    shiboken6.delete(bar)


def test_add_action_overloads(qapp):
    bar = nav.NavigationBar()
    fired = []
    by_icon = bar.addAction(nav.NavigationBar.NavigationIcon.Home, "Home")
    with_menu = bar.addAction(QtGui.QIcon(), "Menu", QtWidgets.QWidget())
    plain = bar.addAction("Plain")
    called = bar.addAction("Called", lambda: fired.append("called"))
    shortcut = bar.addAction("Keyed", QtGui.QKeySequence("Ctrl+K"))
    existing = QtGui.QAction("Existing", bar)
    bar.addAction(existing)
    assert [a.text() for a in bar.actions()] == ["Home", "Menu", "Plain", "Called", "Keyed", "Existing"]
    assert all(a.parent() is bar for a in (by_icon, with_menu, plain, called, shortcut))
    called.trigger()
    assert fired == ["called"]
    assert bar.buttonByAction(plain) is not None
    shiboken6.delete(bar)


def test_main_menu_item_owns_its_sub_menu(qapp):
    bar = nav.NavigationBar()
    main = nav.NavigationMainMenu(bar)
    sub = nav.NavigationBackstageMenu(bar)
    dead = deaths(("sub", sub))
    item = main.addItem(QtGui.QIcon(), "Recent", nav.WindowsColor(nav.WindowsColor.GlobalColor.Phone_Cobalt), sub)
    default_coloured = main.addItem(QtGui.QIcon(), "Plain")
    explicit = main.addItem(QtGui.QIcon(), "Explicit", nav.WindowsColor(nav.WindowsColor.GlobalColor.DefaultColor))
    del sub
    collect()
    assert dead == [] and item.menu() is not None
    assert default_coloured.color() == explicit.color() != item.color()
    backstage_action = item.menu().addAction("Group", QtGui.QIcon(), "Entry")
    assert backstage_action.text() == "Entry"
    shiboken6.delete(main)
    shiboken6.delete(bar)


# The view


def test_view_items_and_their_ownership(qapp):
    view = nav.NavigationView()
    view.resize(900, 500)
    page, tool = QtWidgets.QLabel("page"), QtWidgets.QLineEdit()
    dead = deaths(("page", page), ("tool", tool))
    item = view.addPageItem(QtGui.QIcon(), "Page", page)
    widget_item = view.addWidgetItem(ZarvelBase.SegoeMDL2Font.IconSymbol.Search, tool)
    del page, tool
    collect()
    assert dead == [] and item.page().text() == "page" and isinstance(widget_item.widget(), QtWidgets.QLineEdit)
    view.show()
    item.click()
    assert view.frame().page() is item.page() and view.currentItem() is item
    shiboken6.delete(view)
    collect()
    assert sorted(dead) == ["page", "tool"]


def test_central_widget_stays_with_its_wrapper(qapp):
    window = nav.NavigationMainWindow()
    central = QtWidgets.QWidget()
    window.setCentralWidget(central)
    assert shiboken6.ownedByPython(central)
    assert window.centralWidget() is central
    shiboken6.delete(window)
    collect()


def test_view_mirrors_right_to_left(qapp):
    view = nav.NavigationView()
    view.setLayoutDirection(QtCore.Qt.LayoutDirection.RightToLeft)
    view.resize(1200, 500)
    view.addPageItem(QtGui.QIcon(), "Page", QtWidgets.QLabel("page"))
    view.show()
    items, frame = view.viewMenuItems().geometry(), view.frame().geometry()
    assert items.left() > frame.right() and items.right() == view.width() - 1
    view.setLayoutDirection(QtCore.Qt.LayoutDirection.LeftToRight)
    items, frame = view.viewMenuItems().geometry(), view.frame().geometry()
    assert items.left() == 0 and frame.left() > items.right()
    shiboken6.delete(view)


def test_bar_mirrors_right_to_left(qapp):
    window = nav.NavigationMainWindow()
    window.setNavigationBarArea(ZarvelBase.Zarvel.LayoutArea.TopArea)
    bar = window.navigationBar()
    first = bar.addAction(nav.NavigationBar.NavigationIcon.Home, "Home")
    window.resize(800, 400)
    window.show()
    ltr = bar.buttonByAction(first).geometry()
    window.setLayoutDirection(QtCore.Qt.LayoutDirection.RightToLeft)
    QtWidgets.QApplication.processEvents()
    rtl = bar.buttonByAction(first).geometry()
    assert ltr.center().x() < bar.width() // 2 < rtl.center().x()
    shiboken6.delete(window)


# A whole program


def test_program_with_a_view_side_pane_and_main_menu(run_program):
    result = run_program("""
        import sys
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine import ZarvelBase
        from Holbrine.ZarvelNavigationDesignUI import (NavigationBar, NavigationMainMenu, NavigationMainWindow,
                                                       NavigationSidePane, NavigationView)

        app = QtWidgets.QApplication(sys.argv)
        window = NavigationMainWindow()
        bar = window.navigationBar()
        menu = NavigationMainMenu(bar)
        menu.addItem(QtGui.QIcon(), "Settings")
        bar.addMainMenuButton(menu)
        pane = NavigationSidePane(bar)
        pane.setCaption("Notes")
        pane.setWidget(QtWidgets.QTextEdit())
        bar.addHelpButton(pane)
        view = NavigationView()
        items = [view.addPageItem(QtGui.QIcon(), "Page %d" % i, QtWidgets.QLabel("Page %d" % i)) for i in range(5)]
        window.setCentralWidget(view)
        window.resize(1000, 600)
        window.show()
        shown = []
        view.frame().navigated.connect(lambda page: shown.append(page.text()))
        for item in items:
            item.click()
        view.frame().back()
        view.frame().back()
        view.frame().forward()
        pane.showPanel()
        opened = pane.isVisible() and isinstance(pane.widget(), QtWidgets.QTextEdit)
        QtCore.QTimer.singleShot(300, app.quit)
        app.exec()
        print("|".join([",".join(shown), view.frame().page().text(), str(opened)]))
        # The window is still alive when the interpreter ends.
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "Page 0,Page 1,Page 2,Page 3,Page 4,Page 3,Page 2,Page 3|Page 3|True"


# A menu written in Python from the abstract menu: its own item bar


class RowItem(nav.NavigationMenuItem):
    def __init__(self, menu, text):
        super().__init__(menu, QtGui.QIcon(), text, QtGui.QColor("teal"))

    def updateLayout(self):
        pass


class RowMenu(nav.NavigationMenu):
    """A menu derived straight from the abstract one, with its items in a scroll widget bar of its own."""

    def __init__(self, bar, with_item_bar=True):
        super().__init__(bar)
        if with_item_bar:
            self.setItemBar(ZarvelBase.ScrollWidgetBar(None, QtCore.Qt.Orientation.Horizontal))

    def createItem(self, icon, text):
        return RowItem(self, text)


def menu_items_alive():
    return [widget for widget in QtWidgets.QApplication.allWidgets() if isinstance(widget, nav.NavigationMenuItem)]


@pytest.mark.parametrize("ends", ["menu deleted from python", "menu deleted from c++", "actions removed",
                                  "item bar deleted from python", "item bar deleted from c++"])
def test_python_menu_places_its_items_and_leaves_none_behind(qapp, ends):
    before = len(menu_items_alive())
    bar = nav.NavigationBar()
    menu = RowMenu(bar)
    item_bar = menu.itemBar()
    assert isinstance(item_bar, ZarvelBase.ScrollWidgetBar) and not shiboken6.ownedByPython(item_bar)
    actions = [QtGui.QAction(text, menu) for text in ("Open", "Save", "Close")]
    for action in actions:
        menu.addAction(action)
    items = [menu.itemByAction(action) for action in actions]
    assert all(isinstance(item, RowItem) for item in items)
    assert [item.text() for item in items] == ["Open", "Save", "Close"]
    assert item_bar.getWidgetCount() == 3 and all(item_bar.getColumnIndex(item) >= 0 for item in items)
    assert len(menu_items_alive()) == before + 3
    dead = deaths(*((item.text(), item) for item in items))
    del items
    if ends.startswith("item bar"):
        if ends.endswith("python"):
            shiboken6.delete(item_bar)
        else:
            item_bar.deleteLater()
        collect()
        # The menu lives on without its bar; what it is asked for next it cannot place and does not keep.
        later = QtGui.QAction("Later", menu)
        menu.addAction(later)
        assert menu.itemByAction(later) is None
        menu.grab()
        shiboken6.delete(menu)
    elif ends == "actions removed":
        for action in actions:
            menu.removeAction(action)
        collect()
        assert item_bar.getWidgetCount() == 0
        shiboken6.delete(menu)
    elif ends.endswith("python"):
        shiboken6.delete(menu)
    else:
        menu.deleteLater()
    collect()
    assert sorted(dead) == ["Close", "Open", "Save"]
    assert len(menu_items_alive()) == before
    shiboken6.delete(bar)
    collect()


def test_python_menu_without_an_item_bar_keeps_no_item(qapp):
    before = len(menu_items_alive())
    bar = nav.NavigationBar()
    menu = RowMenu(bar, with_item_bar=False)
    assert menu.itemBar() is None
    action = QtGui.QAction("Open", menu)
    menu.addAction(action)
    collect()
    assert menu.itemByAction(action) is None
    assert len(menu_items_alive()) == before
    shiboken6.delete(menu)
    shiboken6.delete(bar)


# What the main windows hand out


WINDOW_PARTS = [
    (nav.NavigationMainWindow, "titleBar", ZarvelBase.WindowTitleBar),
    (nav.NavigationMainWindowQt, "titleBar", ZarvelBase.WindowTitleBar),
    (nav.NavigationMainWindow, "menuBar", QtWidgets.QMenuBar),
]


@pytest.mark.parametrize("goes", ["window from python", "window from c++", "part from python", "part from c++"])
@pytest.mark.parametrize("window_type, getter, kind", WINDOW_PARTS,
                         ids=[f"{each[0].__name__}.{each[1]}" for each in WINDOW_PARTS])
def test_window_parts_are_the_windows_and_die_once(qapp, window_type, getter, kind, goes):
    """The title bar and the menu bar belong to the window in the library, not to its wrapper: reading them
    does not tie their wrappers to the window's, and whichever side deletes first, each dies once."""
    window = window_type()
    window.resize(300, 200)
    part = getattr(window, getter)()
    assert isinstance(part, kind) and not shiboken6.ownedByPython(part)
    assert getattr(window, getter)() is part
    dead = deaths(("window", window), ("part", part))
    what, side = goes.split(" from ")
    target = window if what == "window" else part
    if side == "python":
        shiboken6.delete(target)
    else:
        target.deleteLater()
    collect()
    assert not shiboken6.isValid(part)
    assert sorted(dead) == (["part"] if what == "part" else ["part", "window"])
    if what == "part":
        assert shiboken6.isValid(window)
        window.grab()
        again = getattr(window, getter)()
        assert isinstance(again, kind)
        shiboken6.delete(window)
    collect()
    assert sorted(dead) == ["part", "window"]


# WindowsColor where a QColor is expected


@pytest.mark.parametrize("name", ["DefaultColor", "MetroUI_White", "MetroUI_Red_Gradient2", "Phone_Taupe"])
def test_windows_color_converts_to_qcolor(qapp, name):
    color = nav.WindowsColor(getattr(nav.WindowsColor.GlobalColor, name))
    copy = QtGui.QColor(color)
    assert type(copy) is QtGui.QColor and copy == color and copy.rgba() == color.rgba()
    holder = QtCore.QObject()
    holder.setProperty("shade", color)
    assert holder.property("shade") == color
    label = QtWidgets.QLabel()
    palette = label.palette()
    palette.setColor(QtGui.QPalette.ColorRole.Window, color)
    assert palette.color(QtGui.QPalette.ColorRole.Window) == color
