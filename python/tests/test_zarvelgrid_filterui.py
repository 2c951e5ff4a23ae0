# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: filter conditions the grid deletes through its own user interface (the column filter
popup, the history) while Python keeps wrappers of them. Such a wrapper must read as deleted,
never reach freed memory."""

import gc

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelGrid import GridBase, Grid

DISPLAY = QtCore.Qt.ItemDataRole.DisplayRole
REGIONS = ["North", "South", "East", "West", "Centre", "Coast"]


def shown_grid():
    """A shown table grid over (name, region) rows; every fourth region is blank."""
    model = QtGui.QStandardItemModel(0, 2)
    for row in range(16):
        region = QtGui.QStandardItem()
        if row % 4 != 3:
            region.setData(REGIONS[row % 6], DISPLAY)
        model.appendRow([QtGui.QStandardItem(f"item {row}"), region])
    grid = Grid(viewType=Grid.GridViewType.TableView)
    grid.rootView().setModel(model)
    grid.resize(520, 420)
    grid.show()
    QtWidgets.QApplication.processEvents()
    return grid, model


def open_popup(grid, column):
    """Opens the column's filter popup as the header's button does and returns it (a plain widget to Python)."""
    grid.rootView().getColumn(column).showFilterPopup(grid.mapToGlobal(QtCore.QPoint(grid.width() // 2, 30)))
    popups = [w for w in QtWidgets.QApplication.topLevelWidgets()
              if w.metaObject().className() == "GridColumnFilterPopup" and w.isVisible()]
    assert len(popups) == 1
    QtWidgets.QApplication.processEvents()
    return popups[0]


def check_values(popup, texts):
    """Checks the listed values named, and only those, as the list's check boxes do."""
    values = popup.findChild(GridBase, "zvl_filtervaluegrid").rootView().model()
    listed = [values.index(row, 1).data() for row in range(values.rowCount())]
    assert set(texts) <= set(listed)
    for row, text in enumerate(listed):
        if bool(values.index(row, 0).data()) != (text in texts):
            assert values.setData(values.index(row, 0), text in texts, QtCore.Qt.ItemDataRole.EditRole)


def click(popup, text):
    buttons = [b for b in popup.findChildren(QtWidgets.QAbstractButton) if b.text() == text and b.isVisible()]
    assert len(buttons) == 1, text
    assert buttons[0].isEnabled(), text
    buttons[0].click()


def filter_by(grid, column, *values):
    popup = open_popup(grid, column)
    check_values(popup, values)
    click(popup, "Ok")


def shown_regions(grid):
    controller = grid.rootView().modelController()
    model = grid.rootView().model()
    rows = [controller.getGridRow(i) for i in range(controller.getGridRowCount())]
    return sorted(model.index(row.modelIndex().row(), 1).data() or "" for row in rows)


def assert_deleted(*wrappers):
    for wrapper in wrappers:
        assert not shiboken6.isValid(wrapper)
        with pytest.raises(RuntimeError):
            wrapper.createPresentation()


def by_ok(grid):
    filter_by(grid, 1, "South")
    assert shown_regions(grid) == ["South"] * 2


def by_blanks(grid):
    click(open_popup(grid, 1), "(Blanks)")
    assert shown_regions(grid) == [""] * 4


def by_history(grid):
    # Five newer filters push the kept one's history entry out; going back to
    # the oldest entry left replaces the filter's tree again.
    for region in REGIONS[1:]:
        filter_by(grid, 1, region)
    history = grid.rootView().filter().history()
    assert history.count() == 5
    history.setCurrentIndex(0)
    assert shown_regions(grid) == ["South"] * 2


# The popup's OK (the checked values replace the filter), its Blanks link, and
# the history dropping an entry and taking one back.
@pytest.mark.parametrize("replace", [by_ok, by_blanks, by_history], ids=["popup OK", "popup Blanks", "history"])
def test_conditions_the_grid_replaces_read_as_deleted(qapp, replace):
    grid, model = shown_grid()
    filter_by(grid, 1, "North")
    assert shown_regions(grid) == ["North"] * 3
    group = grid.rootView().filter().condition()
    value = group.getCondition(0)
    assert "North" in value.createPresentation()
    history = grid.rootView().filter().history()
    kept_entry = history.getCondition(history.count() - 1)
    entry_value = kept_entry.getCondition(0)

    replace(grid)
    qapp.processEvents()
    gc.collect()

    assert_deleted(group, value)
    if replace is by_history:
        assert_deleted(kept_entry, entry_value)
    else:
        assert "North" in entry_value.createPresentation()
    # The filter's new tree is usable through fresh wrappers.
    current = grid.rootView().filter().condition()
    assert current is None or shiboken6.isValid(current)
    grid.close()
    shiboken6.delete(grid)
    assert_deleted(kept_entry, entry_value)


# The active box switches the filter off and on without deleting its tree:
# the wrappers stay what they were.
def test_the_active_box_keeps_the_conditions(qapp):
    grid, model = shown_grid()
    filter_by(grid, 1, "East")
    view = grid.rootView()
    group = view.filter().condition()
    value = group.getCondition(0)
    view.filter().setActive(False)
    assert len(shown_regions(grid)) == 16
    view.filter().setActive(True)
    gc.collect()
    assert shiboken6.isValid(group) and shiboken6.isValid(value)
    assert "East" in value.createPresentation()
    assert shown_regions(grid) == ["East"] * 3
    shiboken6.delete(grid)
    assert_deleted(group, value)


def filter_panel_box(grid):
    """The filter panel's active box: the one grid check box the shown table has."""
    from Holbrine.ZarvelGrid import GridCheckBox

    boxes = [box for box in grid.findChildren(GridCheckBox) if box.isVisible()]
    assert len(boxes) == 1
    return boxes[0]


def find_by_tool_tip(widget, y, text):
    """The point on the row at y whose tool tip reads text, found as a user finds it: hovering from the right
    edge leftwards."""
    for x in range(widget.width() - 1, widget.width() // 2, -1):
        point = QtCore.QPoint(x, y)
        QtWidgets.QToolTip.hideText()
        help_event = QtGui.QHelpEvent(QtCore.QEvent.Type.ToolTip, point, widget.mapToGlobal(point))
        QtWidgets.QApplication.sendEvent(widget, help_event)
        if QtWidgets.QToolTip.isVisible() and QtWidgets.QToolTip.text() == text:
            QtWidgets.QToolTip.hideText()
            return point
    raise AssertionError(f"no tool tip {text!r} on the row")


# The panel under the rows, used with the mouse: its active box switches the
# filter off and on, its cross removes the filter and the panel.
def mouse_click(widget, point):
    """A left click at point of widget, as the window system delivers one: press, then release."""
    left = QtCore.Qt.MouseButton.LeftButton
    for kind, buttons in ((QtCore.QEvent.Type.MouseButtonPress, left),
                          (QtCore.QEvent.Type.MouseButtonRelease, QtCore.Qt.MouseButton.NoButton)):
        event = QtGui.QMouseEvent(kind, QtCore.QPointF(point), QtCore.QPointF(widget.mapToGlobal(point)), left,
                                  buttons, QtCore.Qt.KeyboardModifier.NoModifier)
        QtWidgets.QApplication.sendEvent(widget, event)


def test_the_filter_panel_clicked_as_a_user(qapp):
    grid, model = shown_grid()
    filter_by(grid, 1, "East")
    qapp.processEvents()
    view = grid.rootView()
    assert view.isFilterPanelVisible()
    box = filter_panel_box(grid)
    assert box.isChecked()

    mouse_click(box, box.rect().center())
    qapp.processEvents()
    assert not view.filter().isActive() and len(shown_regions(grid)) == 16
    mouse_click(box, box.rect().center())
    qapp.processEvents()
    assert view.filter().isActive() and shown_regions(grid) == ["East"] * 3

    viewport = grid.viewport()
    row = box.mapTo(viewport, box.rect().center()).y()
    cross = find_by_tool_tip(viewport, row, "Close")
    mouse_click(viewport, cross)
    qapp.processEvents()
    assert not view.isFilterPanelVisible()
    assert not view.filter().isActive() and view.filter().conditionCount() == 0
    assert len(shown_regions(grid)) == 16
    shiboken6.delete(grid)
