# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: virtual functions overridden in Python and called by the grid on its own paths (option
changes, filtering, copies for the history)."""

import gc

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelGrid import (Grid, GridFilterCondition, GridFilterGroupCondition, GridFilterValueCondition,
                                 GridRow, GridTableColumn, GridTableView, GridViewOptionsAbstract)

DISPLAY = QtCore.Qt.ItemDataRole.DisplayRole
Key = QtCore.Qt.Key
Mod = QtCore.Qt.KeyboardModifier


def region_model(rows):
    """Rows of (name, region); the region cycles through four names."""
    model = QtGui.QStandardItemModel(rows, 2)
    model.setHorizontalHeaderLabels(["Name", "Region"])
    for row in range(rows):
        model.setItem(row, 0, QtGui.QStandardItem(f"item {row:02}"))
        model.setItem(row, 1, QtGui.QStandardItem(["North", "South", "East", "West"][row % 4]))
    return model


def shown_model_rows(view):
    controller = view.modelController()
    rows = [controller.getGridRow(i) for i in range(controller.getGridRowCount())]
    return [row.modelIndex().row() for row in rows if row.type() == GridRow.Type.DataRow]


class RecordingView(GridTableView):
    """A table view that notes the option changes the grid tells it of."""

    def __init__(self, grid):
        super().__init__(grid)
        self.calls = []

    def updateOptions(self, changes):
        self.calls.append(GridViewOptionsAbstract.Changes(changes).name)
        super().updateOptions(changes)


@pytest.fixture
def python_view(qapp):
    grid = Grid()
    view = RecordingView(grid)
    grid.setRootView(view)
    model = region_model(12)
    view.setModel(model)
    grid.resize(500, 300)
    grid.show()
    QtWidgets.QApplication.processEvents()
    view.calls.clear()
    yield grid, view, model
    shiboken6.delete(grid)


# The grid tells its view of palette, font and style changes.
@pytest.mark.parametrize("change, expected", [
    ("palette", "PaletteChanged"), ("font", "FontChanged"), ("style", "StyleChanged")])
def test_option_changes_reach_the_python_view(python_view, change, expected):
    grid, view, model = python_view
    if change == "palette":
        palette = grid.palette()
        palette.setColor(QtGui.QPalette.ColorRole.Base, QtGui.QColor("lightyellow"))
        grid.setPalette(palette)
    elif change == "font":
        font = grid.font()
        font.setPointSize(font.pointSize() + 3)
        grid.setFont(font)
    else:
        grid.setStyle(QtWidgets.QStyleFactory.create("Fusion"))
    QtWidgets.QApplication.processEvents()
    assert expected in view.calls


class EveryNthRow(GridFilterCondition):
    """Keeps every n-th model row."""

    def __init__(self, divisor, refuse_saving=False):
        super().__init__()
        self.divisor = divisor
        self.refuse_saving = refuse_saving
        self.filters = []
        self.asked = 0

    def setFilter(self, grid_filter):
        self.filters.append(grid_filter)
        super().setFilter(grid_filter)

    def isTrue(self, index):
        self.asked += 1
        return index.row() % self.divisor == 0

    def clone(self):
        return EveryNthRow(self.divisor, self.refuse_saving)

    def createPresentation(self):
        return f"every {self.divisor}th row"

    def conditionCount(self):
        return 2



def python_condition_tree(divisor, region, refuse_saving=False):
    group = GridFilterGroupCondition()
    group.setGroupOperator(GridFilterCondition.GroupOperator.FilterAnd)
    value = GridFilterValueCondition()
    value.setModelColumn(1)
    value.setModelRole(DISPLAY)
    value.setValueOperator(GridFilterCondition.ValueOperator.FilterEqual)
    value.addValue(region)
    group.addCondition(value)
    nth = EveryNthRow(divisor, refuse_saving)
    group.addCondition(nth)
    return group, nth


# The filter asks the Python condition for every row and copies it for its
# history through the Python clone; counts and texts come from Python too.
@pytest.mark.parametrize("divisor, region", [(2, "North"), (3, "South"), (5, "West")])
def test_a_python_condition_filters_the_rows(qapp, divisor, region):
    grid = Grid(viewType=Grid.GridViewType.TableView)
    model = region_model(40)
    view = grid.rootView()
    view.setModel(model)
    grid_filter = view.filter()
    group, nth = python_condition_tree(divisor, region)
    grid_filter.setCondition(group, True)
    grid_filter.setActive(True)
    qapp.processEvents()
    gc.collect()
    expected = [row for row in range(40) if row % divisor == 0 and model.index(row, 1).data() == region]
    assert sorted(shown_model_rows(view)) == expected
    assert nth.asked >= 40
    assert nth.filters and nth.filters[-1] is grid_filter
    assert grid_filter.conditionCount() == 1 + 2
    assert f"every {divisor}th row" in group.createPresentation()
    copy = grid_filter.history().getCondition(0).getCondition(1)
    assert isinstance(copy, EveryNthRow) and copy is not nth and copy.divisor == divisor
    shiboken6.delete(grid)
    assert not shiboken6.isValid(nth) and not shiboken6.isValid(copy)
