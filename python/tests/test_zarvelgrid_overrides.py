# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: virtual functions overridden in Python and called by the grid on its own paths (option
changes, filtering, copies for the history, saving, columns made by a Python view, header clicks and tool tips,
key moves)."""

import gc

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import IXmlStreamWriter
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


def shown_python_view(view_class):
    """A shown grid whose root view is made in Python, on a model of 12 rows."""
    grid = Grid()
    view = view_class(grid)
    grid.setRootView(view)
    model = region_model(12)
    view.setModel(model)
    grid.resize(500, 300)
    grid.show()
    QtWidgets.QApplication.processEvents()
    return grid, view, model


@pytest.fixture
def python_view(qapp):
    grid, view, model = shown_python_view(RecordingView)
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


class NotedOptions(GridViewOptionsAbstract):
    """Options of the host's own, made for a view: the grid tells them of option changes."""

    def __init__(self, view, on_update=None):
        super().__init__(view)
        self.calls = []
        self.on_update = on_update

    def updateOptions(self, changes):
        self.calls.append(GridViewOptionsAbstract.Changes(changes).name)
        if self.on_update is not None:
            self.on_update()


# Options a host made for the grid's own view and for a view made in Python
# both hear of every change, as the view's own options do.
@pytest.mark.parametrize("python_view", [False, True], ids=["library view", "python view"])
def test_option_changes_reach_python_options(qapp, python_view):
    if python_view:
        grid, view, model = shown_python_view(RecordingView)
    else:
        grid = Grid(viewType=Grid.GridViewType.BandedTableView)
        view = grid.rootView()
        model = region_model(12)
        view.setModel(model)
        grid.show()
        qapp.processEvents()
    options = NotedOptions(view)
    assert options.view() is view
    palette = grid.palette()
    palette.setColor(QtGui.QPalette.ColorRole.Base, QtGui.QColor("lightyellow"))
    grid.setPalette(palette)
    font = grid.font()
    font.setPointSize(font.pointSize() + 3)
    grid.setFont(font)
    grid.setStyle(QtWidgets.QStyleFactory.create("Fusion"))
    qapp.processEvents()
    assert {"PaletteChanged", "FontChanged", "StyleChanged"} <= set(options.calls)
    # One that is gone is not asked any more; the view's own go on working.
    shiboken6.delete(options)
    grid.setFont(QtGui.QFont(font.family(), font.pointSize() + 1))
    qapp.processEvents()
    assert grid.rootView().getColumnCount() == 2
    shiboken6.delete(grid)


# A view set with setRootView is given its options anew: "All".
def test_set_root_view_tells_python_options(qapp):
    grid = Grid()
    view = RecordingView(grid)
    options = NotedOptions(view)
    grid.setRootView(view)
    assert "All" in options.calls
    shiboken6.delete(grid)


class DeletingView(GridTableView):
    """A view whose initialize deletes what it is told to before the grid takes it."""

    def __init__(self, grid, victim):
        super().__init__(grid)
        self.victim = victim

    def initialize(self):
        super().initialize()
        shiboken6.delete(self.victim(self))


# setRootView initialises a view made in Python, which may run its
# initialize override: one that deletes the grid (from Python, or through
# its parent window) ends the call with RuntimeError instead of reaching the
# deleted grid.
@pytest.mark.parametrize("victim", ["grid", "window"])
def test_grid_deleted_inside_initialize_of_set_root_view(qapp, victim):
    window = QtWidgets.QWidget()
    grid = Grid(window)
    view = DeletingView(grid, lambda view: grid if victim == "grid" else window)
    window.show()
    qapp.processEvents()
    with pytest.raises(RuntimeError, match="deleted"):
        grid.setRootView(view)
    qapp.processEvents()
    assert not shiboken6.isValid(grid) and not shiboken6.isValid(view)
    if shiboken6.isValid(window):
        window.repaint()
        shiboken6.delete(window)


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


class SavingCondition(EveryNthRow):
    """Notes the writers it is given, as a condition that stores itself would write to them."""

    def __init__(self, divisor):
        super().__init__(divisor)
        self.writers = []

    def saveToXML(self, writer):
        self.writers.append(writer)
        return True


# The filter writes each condition of its tree through the condition's own
# saveToXML: the Python override is the one asked.
def test_a_python_condition_is_asked_to_write_itself_when_the_filter_is_saved(qapp):
    grid = Grid(viewType=Grid.GridViewType.TableView)
    view = grid.rootView()
    view.setModel(region_model(8))
    grid_filter = view.filter()
    group = GridFilterGroupCondition()
    condition = SavingCondition(2)
    group.addCondition(condition)
    grid_filter.setCondition(group, False)
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    assert grid_filter.saveToDevice(buffer), grid_filter.lastError()
    assert len(condition.writers) == 1
    assert isinstance(condition.writers[0], IXmlStreamWriter)
    assert b"Filter" in buffer.data().data()
    shiboken6.delete(grid)


class NotingColumn(GridTableColumn):
    """A column that notes the clicks and tool tip requests of its header."""

    def __init__(self, view, model_column, caption, notes):
        super().__init__(view, model_column, caption)
        self.model_column = model_column
        self.notes = notes

    def click(self, event):
        self.notes.append(("click", self.model_column, event.button()))
        super().click(event)

    def getToolTipText(self):
        self.notes.append(("tip", self.model_column))
        return f"tip of {self.caption()}"


class NotingView(GridTableView):
    """A view whose columns are made in Python and whose key moves are noted."""

    def __init__(self, grid):
        super().__init__(grid)
        self.notes = []

    def createColumn(self, model_column, caption):
        self.notes.append(("createColumn", model_column, caption))
        return NotingColumn(self, model_column, caption, self.notes)

    def navigateDown(self, modifiers=Mod.NoModifier):
        self.notes.append(("down",))
        super().navigateDown(modifiers)

    def navigateUp(self, modifiers=Mod.NoModifier):
        self.notes.append(("up",))
        super().navigateUp(modifiers)

    def navigateRight(self, modifiers=Mod.NoModifier):
        self.notes.append(("right",))
        super().navigateRight(modifiers)

    def navigateLeft(self, modifiers=Mod.NoModifier):
        self.notes.append(("left",))
        super().navigateLeft(modifiers)


@pytest.fixture
def noting_view(qapp):
    grid, view, model = shown_python_view(NotingView)
    yield grid, view, model
    shiboken6.delete(grid)


# A view made in Python and shown with setRootView makes its columns from the
# model through its own createColumn, and they are the Python columns.
def test_a_python_view_makes_its_columns_through_its_override(noting_view):
    grid, view, model = noting_view
    assert view.notes[:2] == [("createColumn", 0, "Name"), ("createColumn", 1, "Region")]
    assert view.getColumnCount() == 2
    columns = [view.getColumn(i) for i in range(2)]
    assert all(isinstance(column, NotingColumn) for column in columns)
    gc.collect()
    assert [column.caption() for column in columns] == ["Name", "Region"]
    assert sorted(shown_model_rows(view)) == list(range(12))


def send_click(widget, point):
    left = QtCore.Qt.MouseButton.LeftButton
    where = QtCore.QPointF(point)
    for kind, buttons in ((QtCore.QEvent.Type.MouseButtonPress, left), (QtCore.QEvent.Type.MouseButtonRelease, QtCore.Qt.MouseButton.NoButton)):
        event = QtGui.QMouseEvent(kind, where, QtCore.QPointF(widget.mapToGlobal(point)), left, buttons, Mod.NoModifier)
        QtWidgets.QApplication.sendEvent(widget, event)


def send_key(widget, key):
    for kind in (QtCore.QEvent.Type.KeyPress, QtCore.QEvent.Type.KeyRelease):
        QtWidgets.QApplication.sendEvent(widget, QtGui.QKeyEvent(kind, key, Mod.NoModifier))


def header_point(grid, view, model_column):
    """A point of the column's header, found by asking the header for tool tips across the top of the grid."""
    viewport = grid.viewport()
    for y in range(1, 60, 3):
        for x in range(2, viewport.width(), 6):
            before = len(view.notes)
            event = QtGui.QHelpEvent(QtCore.QEvent.Type.ToolTip, QtCore.QPoint(x, y), viewport.mapToGlobal(QtCore.QPoint(x, y)))
            QtWidgets.QApplication.sendEvent(viewport, event)
            if ("tip", model_column) in view.notes[before:]:
                return QtCore.QPoint(x, y)
    return None


# The header asks the Python column for its tool tip and shows that text; a
# click on the header reaches the Python click, whose base sorts the rows.
def test_the_header_calls_the_python_columns_click_and_tool_tip(noting_view):
    grid, view, model = noting_view
    point = header_point(grid, view, 1)
    assert point is not None, "no header point asked the Region column for its tool tip"
    assert QtWidgets.QToolTip.text() == "tip of Region"
    view.notes.clear()
    send_click(grid.viewport(), point)
    QtWidgets.QApplication.processEvents()
    assert view.notes.count(("click", 1, QtCore.Qt.MouseButton.LeftButton)) == 1
    assert not any(note[0] == "click" and note[1] == 0 for note in view.notes)
    regions = [model.index(row, 1).data() for row in range(12)]
    assert [regions[row] for row in shown_model_rows(view)] == sorted(regions)
    QtWidgets.QToolTip.hideText()


# The keys move the focus through the Python view's navigate overrides, and
# their bases still move it.
@pytest.mark.parametrize("key, note, row_step, column_step", [
    (Key.Key_Down, "down", 1, 0), (Key.Key_Up, "up", -1, 0),
    (Key.Key_Right, "right", 0, 1), (Key.Key_Left, "left", 0, -1)])
def test_keys_move_the_focus_through_the_python_navigate(noting_view, key, note, row_step, column_step):
    grid, view, model = noting_view
    view.setCellFocus(5, 0 if column_step >= 0 else 1)
    QtWidgets.QApplication.processEvents()
    row, column = view.focusedRowIndex(), view.focusedColumnIndex()
    view.notes.clear()
    grid.setFocus()
    send_key(grid.viewport(), key)
    QtWidgets.QApplication.processEvents()
    assert view.notes == [(note,)]
    assert (view.focusedRowIndex(), view.focusedColumnIndex()) == (row + row_step, column + column_step)
