# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: virtual functions overridden in Python and called by the grid on its own paths (clicks,
tool tips, keys, option changes, filtering, copies for the history, saving)."""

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


class RecordingColumn(GridTableColumn):
    """A column whose header click sorts only when asked to, and whose tool tip is its own."""

    def __init__(self, view, model_column, caption):
        super().__init__(view, model_column, caption)
        self.clicks = []
        self.sort_on_click = False

    def click(self, event):
        self.clicks.append(event.button())
        if self.sort_on_click:
            super().click(event)

    def getToolTipText(self):
        return f"column {self.caption()} from Python"


class RecordingView(GridTableView):
    """A table view that makes Python columns and notes the navigation keys it is asked to follow."""

    def __init__(self, grid):
        super().__init__(grid)
        self.made = []
        self.calls = []

    def createColumn(self, model_column, caption):
        column = RecordingColumn(self, model_column, f"<{caption}>")
        self.made.append(column)
        return column

    def navigateTab(self, modifiers=Mod.NoModifier):
        self.calls.append("navigateTab")

    def navigateBacktab(self, modifiers=Mod.NoModifier):
        self.calls.append("navigateBacktab")

    def navigatePageUp(self, modifiers=Mod.NoModifier):
        self.calls.append("navigatePageUp")

    def navigatePageDown(self, modifiers=Mod.NoModifier):
        self.calls.append("navigatePageDown")
        # Page Down goes to the last row, whatever a page holds.
        super().navigateToRow(self.modelController().getGridRowCount() - 1, modifiers)

    def navigateToRow(self, row, modifiers):
        self.calls.append(f"navigateToRow {row}")
        return super().navigateToRow(row, modifiers)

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
    for column in range(model.columnCount()):
        view.addColumn(column, model.headerData(column, QtCore.Qt.Orientation.Horizontal))
    grid.resize(500, 300)
    grid.show()
    QtWidgets.QApplication.processEvents()
    view.calls.clear()
    yield grid, view, model
    shiboken6.delete(grid)


def test_the_view_makes_its_columns_through_python(python_view):
    grid, view, model = python_view
    gc.collect()
    columns = [view.getColumn(i) for i in range(view.getColumnCount())]
    assert columns == view.made
    assert [type(c) for c in columns] == [RecordingColumn, RecordingColumn]
    assert [c.caption() for c in columns] == ["<Name>", "<Region>"]
    assert all(not shiboken6.ownedByPython(c) for c in columns)


def header_point(grid, view, column):
    """The middle of the column's header, found by its caption's position among the drawn columns."""
    viewport = grid.findChild(QtWidgets.QWidget, "qt_scrollarea_viewport") or grid
    x = sum(view.getColumn(i).width() for i in range(column)) + view.getColumn(column).width() // 2
    return viewport, QtCore.QPoint(x, 10)


# A click on the header reaches the Python click; the library sorts only
# through the base class's click.
@pytest.mark.parametrize("sort_on_click, expected_first", [(False, "item 00"), (True, "item 00")],
                         ids=["override keeps the order", "override sorts through the base"])
def test_a_header_click_reaches_the_python_column(python_view, sort_on_click, expected_first):
    grid, view, model = python_view
    column = view.getColumn(0)
    column.sort_on_click = sort_on_click
    widget, point = header_point(grid, view, 0)
    for kind in (QtCore.QEvent.Type.MouseButtonPress, QtCore.QEvent.Type.MouseButtonRelease):
        QtWidgets.QApplication.sendEvent(widget, QtGui.QMouseEvent(
            kind, QtCore.QPointF(point), QtCore.QPointF(widget.mapToGlobal(point)), QtCore.Qt.MouseButton.LeftButton,
            QtCore.Qt.MouseButton.LeftButton if kind == QtCore.QEvent.Type.MouseButtonPress
            else QtCore.Qt.MouseButton.NoButton, Mod.NoModifier))
    QtWidgets.QApplication.processEvents()
    assert column.clicks == [QtCore.Qt.MouseButton.LeftButton]
    sorted_now = column.sortOrder() if hasattr(column, "sortOrder") else None
    if sort_on_click:
        assert sorted_now is not None
    first = model.index(view.modelController().getGridRow(0).modelIndex().row(), 0).data()
    assert first == expected_first


def test_the_header_tool_tip_is_the_python_text(python_view):
    grid, view, model = python_view
    view.options().setColumnHeaderHints(True)
    widget, point = header_point(grid, view, 1)
    QtWidgets.QApplication.sendEvent(widget, QtGui.QMouseEvent(
        QtCore.QEvent.Type.MouseMove, QtCore.QPointF(point), QtCore.QPointF(widget.mapToGlobal(point)),
        QtCore.Qt.MouseButton.NoButton, QtCore.Qt.MouseButton.NoButton, Mod.NoModifier))
    event = QtGui.QHelpEvent(QtCore.QEvent.Type.ToolTip, point, widget.mapToGlobal(point))
    QtWidgets.QApplication.sendEvent(widget, event)
    assert QtWidgets.QToolTip.text() == "column <Region> from Python"
    QtWidgets.QToolTip.hideText()


# The keys the grid moves with reach the Python view's navigation; Page Down's
# override moves to the last row, which Home and End reach through navigateToRow.
@pytest.mark.parametrize("key, modifiers, expected", [
    (Key.Key_Tab, Mod.NoModifier, ["navigateTab"]),
    (Key.Key_Backtab, Mod.ShiftModifier, ["navigateBacktab"]),
    (Key.Key_PageUp, Mod.NoModifier, ["navigatePageUp"]),
    (Key.Key_PageDown, Mod.NoModifier, ["navigatePageDown", "navigateToRow 11"]),
    (Key.Key_End, Mod.NoModifier, ["navigateToRow 11"]),
    (Key.Key_Home, Mod.NoModifier, ["navigateToRow 0"]),
])
def test_the_grid_keys_reach_the_python_navigation(python_view, key, modifiers, expected):
    grid, view, model = python_view
    grid.activateWindow()
    grid.setFocus()
    target = QtWidgets.QApplication.focusWidget() or grid
    QtWidgets.QApplication.sendEvent(target, QtGui.QKeyEvent(QtCore.QEvent.Type.KeyPress, key, modifiers))
    assert view.calls == expected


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

    def saveToXML(self, writer):
        return not self.refuse_saving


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


# A condition that cannot be saved fails the filter's save as a whole.
@pytest.mark.parametrize("refuse, saved", [(False, True), (True, False)])
def test_a_python_condition_decides_the_save(qapp, refuse, saved):
    grid = Grid(viewType=Grid.GridViewType.TableView)
    view = grid.rootView()
    view.setModel(region_model(8))
    group, nth = python_condition_tree(2, "East", refuse)
    view.filter().setCondition(group)
    buffer = QtCore.QBuffer()
    assert buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    assert view.filter().saveToDevice(buffer) == saved
    shiboken6.delete(grid)
