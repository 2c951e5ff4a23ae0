# SPDX-License-Identifier: MIT
"""Who deletes what between Python and the ribbon: pages, groups, controls, gallery items, replaced widgets.

Every object is deleted exactly once whichever side goes first; a wrapper whose object the library
deleted reads as invalid instead of pointing at freed memory.
"""

import gc
import itertools
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelRibbon import (OfficePopupMenu, RibbonBackstageView, RibbonBar, RibbonButtonControl,
                                   RibbonCustomizeDialog, RibbonGalleryGroup, RibbonGalleryItem, RibbonGroup,
                                   RibbonMainWindow, RibbonPage, RibbonSystemMenu, RibbonToolBarControl,
                                   RibbonWidgetControl)


def collect():
    gc.collect()
    QtWidgets.QApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    gc.collect()


def deaths(*objects, into=None):
    """The names of the given QObjects whose library objects have been destroyed so far.

    A sentinel child reports each death: a connection to the object's own destroyed signal would
    keep the wrapper of an object made by the library alive.
    """
    dead = [] if into is None else into
    for name, obj in objects:
        sentinel = QtCore.QObject(obj)
        sentinel.destroyed.connect(lambda _=None, n=name: dead.append(n))
    return dead


@pytest.fixture
def window(qapp):
    window = RibbonMainWindow()
    yield window
    if shiboken6.isValid(window):
        shiboken6.delete(window)
    collect()


def test_page_added_to_the_bar_belongs_to_the_bar(window):
    bar = window.ribbonBar()
    page = RibbonPage()
    page.setTitle("Made in Python")
    dead = deaths(("page", page))
    assert shiboken6.ownedByPython(page)
    bar.addPage(page)
    assert not shiboken6.ownedByPython(page)
    del page
    collect()
    assert dead == [] and bar.page(0).title() == "Made in Python"
    shiboken6.delete(window)
    assert dead == ["page"]


@pytest.mark.parametrize("by_index", [False, True], ids=["by page", "by index"])
def test_detached_page_is_pythons_again(window, by_index):
    bar = window.ribbonBar()
    bar.addPage("Kept")
    page = bar.insertPage(0, "Detached")
    dead = deaths(("page", page))
    bar.detachPage(0 if by_index else page)
    assert bar.pageCount() == 1 and page.parent() is None
    assert shiboken6.ownedByPython(page)
    del page
    collect()
    assert dead == ["page"]


def test_removed_page_wrapper_is_invalid(window):
    bar = window.ribbonBar()
    made_in_python = RibbonPage()
    bar.addPage(made_in_python)
    made_by_bar = bar.addPage("Second")
    bar.removePage(made_in_python)
    bar.removePage(0)
    assert bar.pageCount() == 0
    assert not shiboken6.isValid(made_in_python) and not shiboken6.isValid(made_by_bar)


def test_groups_belong_to_their_page_until_detached(window):
    page = window.ribbonBar().addPage("Home")
    added = RibbonGroup()
    page.addGroup(added)
    made_on_page = RibbonGroup(page, "Made on the page")
    page.addGroup(made_on_page)
    made_by_page = page.addGroup("Made by the page")
    assert not any(shiboken6.ownedByPython(group) for group in (added, made_on_page, made_by_page))
    dead = deaths(("added", added), ("made_on_page", made_on_page), ("made_by_page", made_by_page))

    page.detachGroup(added)
    page.detachGroupByIndex(page.groupIndex(made_by_page))
    assert shiboken6.ownedByPython(added) and shiboken6.ownedByPython(made_by_page)
    assert page.groupCount() == 1 and page.groupIndex(made_on_page) == 0
    del added, made_by_page
    collect()
    assert sorted(dead) == ["added", "made_by_page"]

    page.removeGroup(made_on_page)
    assert dead[-1] == "made_on_page" and not shiboken6.isValid(made_on_page)


def test_controls_belong_to_their_group_until_removed(window):
    group = window.ribbonBar().addPage("Home").addGroup("Group")
    control = RibbonButtonControl()
    group.addControl(control)
    assert not shiboken6.ownedByPython(control)
    dead = deaths(("control", control))
    group.removeControl(control)
    assert shiboken6.ownedByPython(control) and group.controlCount() == 0
    del control
    collect()
    assert dead == ["control"]


def test_group_widget_hangs_from_its_action(window):
    group = window.ribbonBar().addPage("Home").addGroup("Group")
    edit = QtWidgets.QLineEdit()
    action = group.addWidget(QtGui.QIcon(), "Find", edit)
    assert not shiboken6.ownedByPython(edit) and not shiboken6.ownedByPython(action)
    del edit, action
    collect()
    control = group.controlByIndex(0)
    assert isinstance(control.contentWidget(), QtWidgets.QLineEdit)


def test_tool_bar_control_menu_and_action_are_its_own(window):
    control = RibbonToolBarControl()
    menu = QtWidgets.QMenu()
    action = control.addMenu(QtGui.QIcon(), "More", menu)
    styled = QtGui.QAction("Styled")
    control.addAction(styled, QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly)
    for obj in (menu, action, styled):
        assert not shiboken6.ownedByPython(obj)
    watch = [weakref.ref(menu), weakref.ref(styled)]
    dead = deaths(("menu", menu), ("styled", styled))
    del menu, action, styled
    collect()
    assert dead == [] and all(ref() is not None for ref in watch)
    assert [a.text() for a in control.actions()] == ["More", "Styled"]
    # The control holds the menu and the action without owning them in Qt:
    # they outlive it, still usable.
    shiboken6.delete(control)
    assert dead == [] and watch[0]().title() == "More" and watch[1]().text() == "Styled"


def test_replaced_content_widget_is_deleted_by_the_control(qapp):
    control = RibbonWidgetControl(None, False)
    first = QtWidgets.QLabel("first")
    control.setContentWidget(first)
    assert not shiboken6.ownedByPython(first)
    control.setContentWidget(QtWidgets.QLabel("second"))
    assert not shiboken6.isValid(first)
    assert control.contentWidget().text() == "second"
    shiboken6.delete(control)


def test_replaced_central_widget_goes_to_qt(window):
    first = QtWidgets.QTextEdit()
    window.setCentralWidget(first)
    assert not shiboken6.ownedByPython(first)
    dead = deaths(("first", first))
    window.setCentralWidget(QtWidgets.QLabel("second"))
    # Qt deletes the replaced widget later; Python must not delete it too.
    assert not shiboken6.ownedByPython(first)
    collect()
    assert dead == ["first"] and not shiboken6.isValid(first)
    window.setCentralWidget(QtWidgets.QStyleFactory.create("Fusion"))  # the style overload does nothing
    assert window.centralWidget().text() == "second"


def test_replaced_ribbon_bar_goes_to_qt(window):
    first = window.ribbonBar()
    first.addPage("Old")
    dead = deaths(("first", first))
    second = RibbonBar()
    window.setRibbonBar(second)
    assert window.ribbonBar() is second and not shiboken6.ownedByPython(second)
    collect()
    assert dead == ["first"] and not shiboken6.isValid(first)
    del second
    collect()
    assert shiboken6.isValid(window.ribbonBar())


def test_system_menu_and_backstage(window):
    bar = window.ribbonBar()
    bar.addSystemButton("File")
    button = bar.systemButton()
    made_by_bar = button.systemMenu()
    menu = RibbonSystemMenu(bar)
    assert not shiboken6.ownedByPython(menu)
    button.setSystemMenu(menu)
    # The button deleted the menu it replaced.
    assert not shiboken6.isValid(made_by_bar)
    exit_action = QtGui.QAction("Exit")
    menu.addPopupBarAction(exit_action, QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly)
    assert not shiboken6.ownedByPython(exit_action)
    backstage = RibbonBackstageView()
    button.setBackstage(backstage)
    assert not shiboken6.ownedByPython(backstage) and button.backstage() is backstage
    page = QtWidgets.QLabel("Info page")
    backstage.addPage(page)
    assert not shiboken6.ownedByPython(page) and page.parent() is not None
    # The backstage replaced the menu; its wrapper may outlive it, never point at it.
    assert not shiboken6.isValid(menu)


def test_customize_dialog_pages_and_popup_menus(window):
    bar = window.ribbonBar()
    dialog = RibbonCustomizeDialog(bar)
    page = QtWidgets.QWidget()
    page.setWindowTitle("Mine")
    dialog.addPage(page)
    assert not shiboken6.ownedByPython(page) and dialog.indexOf(page) >= 0
    popup = OfficePopupMenu.createPopupMenu(window)
    assert not shiboken6.ownedByPython(popup) and popup.parent() is window
    label = QtWidgets.QLabel("in the menu")
    action = popup.addWidget(label)
    assert not shiboken6.ownedByPython(label) and not shiboken6.ownedByPython(action)
    shiboken6.delete(dialog)


class Swatch(RibbonGalleryItem):
    def __init__(self, caption):
        super().__init__()
        self.text = caption

    def data(self, role):
        if role == QtCore.Qt.ItemDataRole.DisplayRole:
            return self.text
        return super().data(role)


def test_gallery_items_belong_to_their_group(qapp):
    group = RibbonGalleryGroup()
    item = Swatch("python")
    group.appendItem(item)
    group.insertItem(0, Swatch("first"))
    assert not shiboken6.ownedByPython(item)
    watch = weakref.ref(item)
    del item
    gc.collect()
    # The Python object lives on with its override while the group holds the item.
    assert watch() is not None
    assert [group.item(i).caption() for i in range(group.itemCount())] == ["first", "python"]
    taken = group.takeItem(1)
    assert taken is watch() and shiboken6.ownedByPython(taken)
    del taken
    gc.collect()
    assert watch() is None and group.itemCount() == 1
    shiboken6.delete(group)


@pytest.mark.parametrize("how", ["remove", "clear", "group deleted", "group parent deleted"])
def test_gallery_item_wrappers_die_with_their_items(qapp, how):
    owner = QtCore.QObject()
    group = RibbonGalleryGroup(owner)
    made_by_group = group.addItem("made by the group")
    made_in_python = Swatch("made in python")
    group.appendItem(made_in_python)
    seen_through_item = group.item(0)
    assert seen_through_item is made_by_group
    if how == "remove":
        group.remove(1)
        group.remove(0)
    elif how == "clear":
        group.clear()
    elif how == "group deleted":
        shiboken6.delete(group)
    else:
        shiboken6.delete(owner)
    assert not shiboken6.isValid(made_by_group)
    assert not shiboken6.isValid(made_in_python)
    if shiboken6.isValid(group):
        assert group.itemCount() == 0
    gc.collect()


def build(window):
    """A bar with a page, a group and a control, all made in Python; returns them by name."""
    bar = window.ribbonBar()
    page = RibbonPage()
    bar.addPage(page)
    group = RibbonGroup()
    page.addGroup(group)
    control = RibbonButtonControl()
    group.addControl(control)
    return {"window": window, "page": page, "group": group, "control": control}


CHAIN = ["window", "page", "group", "control"]


@pytest.mark.parametrize("order", list(itertools.permutations(CHAIN)), ids="-".join)
def test_deleting_in_any_order(qapp, order):
    objects = build(RibbonMainWindow())
    dead = deaths(*objects.items())
    for name in order:
        obj = objects[name]
        if shiboken6.isValid(obj):
            shiboken6.delete(obj)
        # Everything below a deleted object went with it, once; everything above lives.
        gone = {n for n in CHAIN if any(CHAIN.index(m) <= CHAIN.index(n) for m in order[:order.index(name) + 1])}
        assert {n for n in CHAIN if not shiboken6.isValid(objects[n])} == gone
        assert sorted(dead) == sorted(gone)
    objects.clear()
    collect()
    assert len(dead) == len(CHAIN)


@pytest.mark.parametrize("order", list(itertools.permutations(CHAIN)), ids="-".join)
def test_dropping_python_references_in_any_order(qapp, order):
    # Only the window is Python's; dropping the others' wrappers deletes nothing.
    objects = build(RibbonMainWindow())
    dead = deaths(*objects.items())
    for name in order:
        del objects[name]
        collect()
        assert dead == ([] if "window" not in order[:order.index(name) + 1] else sorted(dead))
    assert sorted(dead) == sorted(CHAIN)


@pytest.mark.parametrize("owner", ["clearPages", "clearGroups", "action removed", "close"])
def test_deleted_by_their_cpp_owner(qapp, owner):
    window = RibbonMainWindow()
    objects = build(window)
    dead = deaths(*objects.items())
    bar = window.ribbonBar()
    if owner == "clearPages":
        bar.clearPages()
        expected = ["page", "group", "control"]
    elif owner == "clearGroups":
        objects["page"].clearGroups()
        expected = ["group", "control"]
    elif owner == "action removed":
        # The control the group made for an action goes with the action.
        action = objects["group"].addAction(QtGui.QIcon(), "Cut", QtCore.Qt.ToolButtonStyle.ToolButtonTextOnly)
        objects["made for the action"] = objects["group"].controlByAction(action)
        deaths(("made for the action", objects["made for the action"]), into=dead)
        objects["group"].removeAction(action)
        expected = ["made for the action"]
    else:
        window.setAttribute(QtCore.Qt.WidgetAttribute.WA_DeleteOnClose)
        window.show()
        window.close()
        collect()
        expected = CHAIN
    assert sorted(dead) == sorted(expected)
    for name in expected:
        assert not shiboken6.isValid(objects[name])
    objects.clear()
    collect()
    if shiboken6.isValid(window):
        shiboken6.delete(window)


def test_interpreter_exits_cleanly_with_a_full_ribbon(run_program):
    result = run_program("""
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine.ZarvelRibbon import RibbonGalleryControl, RibbonGalleryGroup, RibbonMainWindow, RibbonPage

        app = QtWidgets.QApplication([])
        window = RibbonMainWindow()
        bar = window.ribbonBar()
        page = RibbonPage()
        bar.addPage(page)
        group = page.addGroup("Group")
        group.addAction("Cut", lambda: None)
        gallery = RibbonGalleryControl(group)
        items = RibbonGalleryGroup()
        items.addItem("one")
        gallery.widget().setGalleryGroup(items)
        group.addControl(gallery)
        bar.addSystemButton("File").menu().addAction("New")
        window.show()
        app.processEvents()
        print("built")
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["built"]
