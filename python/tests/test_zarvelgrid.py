# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: the grids, their views, columns and bands, the model controller, filters and their
conditions, summaries, layout files and the views' signals, used from Python."""

import gc
import itertools
import sys
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase, ZarvelGrid
from Holbrine.ZarvelGrid import (CardGrid, ColumnMovePosition, Grid, GridBandedTableColumn, GridBandedTableView,
                                 GridBase, GridCardColumn, GridCardView, GridColumn, GridFilter,
                                 GridFilterCondition, GridFilterGroupCondition, GridFilterValueCondition,
                                 GridModelController, GridSummary, GridTableBand, GridTableColumn, GridTableView,
                                 GridTreeView, GridViewBase, SummaryTextEventArgs, TreeGrid)

DISPLAY = QtCore.Qt.ItemDataRole.DisplayRole
Op = GridFilterCondition.ValueOperator
Group = GridFilterCondition.GroupOperator


def table_model(rows, parent=None):
    """Rows of (name, region, quantity): region cycles through four names, quantity is row % 7 + 1."""
    model = QtGui.QStandardItemModel(rows, 3, parent)
    model.setHorizontalHeaderLabels(["Name", "Region", "Quantity"])
    regions = ["North", "South", "East", "West"]
    for row in range(rows):
        model.setItem(row, 0, QtGui.QStandardItem(f"item {row}"))
        model.setItem(row, 1, QtGui.QStandardItem(regions[row % 4]))
        quantity = QtGui.QStandardItem()
        quantity.setData(row % 7 + 1, DISPLAY)
        model.setItem(row, 2, quantity)
    return model


def table_grid(model=None):
    grid = Grid(viewType=Grid.GridViewType.TableView)
    grid.resize(600, 400)
    if model is not None:
        grid.rootView().setModel(model)
    return grid


def visible_rows(view):
    """The data rows the controller shows, read back through the rows, group rows left out."""
    controller = view.modelController()
    rows = [controller.getGridRow(i) for i in range(controller.getGridRowCount())]
    return [row for row in rows if row.type() == ZarvelGrid.GridRow.Type.DataRow]


# The module

def test_module_functions_and_module_enum(qapp):
    assert "Holbrine.ZarvelBase" in sys.modules
    assert ZarvelGrid.getGridVersion() == "10.0.1"
    image = QtGui.QImage(7, 5, QtGui.QImage.Format.Format_ARGB32)
    image.fill(QtGui.QColor("red"))
    pixmap = ZarvelGrid.zvl_variant_to_pixmap(image)
    assert isinstance(pixmap, QtGui.QPixmap) and pixmap.size() == QtCore.QSize(7, 5)
    assert ZarvelGrid.zvl_variant_to_pixmap("no image").isNull()
    assert [(m.name, m.value) for m in ColumnMovePosition] == [
        ("UndefinedPosition", 0), ("PreviousColumnPosition", 1), ("NextColumnPosition", 2),
        ("PreviousRowPosition", 3), ("NextRowPosition", 4)]


def test_xml_names_are_class_attributes():
    assert isinstance(GridFilterValueCondition.xml_name, str) and GridFilterValueCondition.xml_name
    assert isinstance(GridFilterGroupCondition.xml_name, str) and GridFilterGroupCondition.xml_name
    assert GridFilterValueCondition.xml_name != GridFilterGroupCondition.xml_name


@pytest.mark.parametrize("enum, kind", [
    (GridSummary.SummaryType, "IntFlag"), (GridBase.SaveOptionFlag, "IntFlag"),
    (GridModelController.ChangeFlag, "IntFlag"), (GridViewBase.GridViewState, "IntFlag"),
    (Grid.GridViewType, "IntEnum"), (GridFilterCondition.ValueOperator, "IntEnum"),
    (GridColumn.CellButtonIcon, "IntEnum"), (ZarvelGrid.GridRow.Type, "IntEnum"),
    (ZarvelGrid.GridViewOptions.RowStyle, "IntEnum"), (ZarvelGrid.GridViewOptions.SelectionPolicy, "IntEnum"),
])
def test_enum_kinds(enum, kind):
    import enum as enum_module
    assert issubclass(enum, getattr(enum_module, kind))


def test_flags_names_are_the_same_types():
    assert GridSummary.SummaryTypes is GridSummary.SummaryType
    assert GridBase.SaveOption is GridBase.SaveOptionFlag
    both = GridSummary.SummaryType.Sum | GridSummary.SummaryType.Count
    assert int(both) == 9


def test_constructors(qapp):
    with pytest.raises(TypeError):
        GridModelController()
    with pytest.raises((TypeError, NotImplementedError)):
        GridViewBase(Grid())
    for cls, kind in ((Grid, Grid.GridViewType.BandedTableView), (TreeGrid, TreeGrid.GridViewType.TreeView),
                      (CardGrid, CardGrid.GridViewType.CardView)):
        grid = cls(viewType=kind)
        assert grid.viewType() == kind
        assert isinstance(grid.rootView(), GridViewBase)
        shiboken6.delete(grid)


# Views, columns, bands: each belongs to its grid or view

VIEW_KINDS = [
    (Grid, Grid.GridViewType.TableView, ZarvelGrid.GridTableView, GridTableColumn),
    (Grid, Grid.GridViewType.TableViewVertical, ZarvelGrid.GridTableViewVertical, GridTableColumn),
    (Grid, Grid.GridViewType.BandedTableView, GridBandedTableView, GridBandedTableColumn),
    (Grid, Grid.GridViewType.BandedTableViewVertical, ZarvelGrid.GridBandedTableViewVertical,
     GridBandedTableColumn),
    (TreeGrid, TreeGrid.GridViewType.TreeView, GridTreeView, GridTableColumn),
    (TreeGrid, TreeGrid.GridViewType.BandedTreeView, ZarvelGrid.GridBandedTreeView, GridBandedTableColumn),
    (CardGrid, CardGrid.GridViewType.CardView, GridCardView, GridCardColumn),
    (CardGrid, CardGrid.GridViewType.CardViewVertical, ZarvelGrid.GridCardViewVertical, GridCardColumn),
]


@pytest.mark.parametrize("grid_class, kind, view_class, column_class", VIEW_KINDS,
                         ids=[kind.name for _, kind, _, _ in VIEW_KINDS])
def test_each_view_kind_with_its_options_and_columns(qapp, grid_class, kind, view_class, column_class):
    model = table_model(20)
    grid = grid_class(viewType=kind)
    view = grid.rootView()
    assert type(view) is view_class
    assert not shiboken6.ownedByPython(view)
    view.setModel(model)
    assert view.getColumnCount() == 3
    columns = [view.getColumn(i) for i in range(3)]
    assert all(type(column) is column_class for column in columns)
    assert [column.caption() for column in columns] == ["Name", "Region", "Quantity"]
    assert all(not shiboken6.ownedByPython(column) for column in columns)
    options = view.options()
    assert isinstance(options, ZarvelGrid.GridViewOptions)
    options.setCellHeight(31)
    assert options.cellHeight() == 31
    # A column the view deleted reads as deleted; one added takes its place.
    assert view.removeColumn(2)
    assert not shiboken6.isValid(columns[2]) and view.getColumnCount() == 2
    added = view.addColumn(2, "Again")
    assert isinstance(added, column_class) and view.getColumnCount() == 3 and not shiboken6.ownedByPython(added)
    assert view.getColumnByModelColumn(2) is added and added.caption() == "Again"
    grid.resize(500, 300)
    grid.show()
    qapp.processEvents()
    assert not grid.grab().isNull()
    shiboken6.delete(grid)
    assert not shiboken6.isValid(view) and not shiboken6.isValid(columns[0])
    assert shiboken6.isValid(model) and model.rowCount() == 20


def test_view_type_options(qapp):
    grid = Grid(viewType=Grid.GridViewType.BandedTableView)
    view = grid.rootView()
    assert isinstance(view.tableOptions(), ZarvelGrid.GridTableViewOptions)
    assert isinstance(view.bandedOptions(), ZarvelGrid.GridBandedTableViewOptions)
    cards = CardGrid(viewType=CardGrid.GridViewType.CardView)
    card_options = cards.rootView().cardOptions()
    card_options.setItemWidth(180)
    assert card_options.itemWidth() == 180
    trees = TreeGrid(viewType=TreeGrid.GridViewType.TreeView)
    assert isinstance(trees.rootView().treeOptions(), ZarvelGrid.GridTreeViewOptions)
    for grid in (grid, cards, trees):
        shiboken6.delete(grid)


def test_bands_belong_to_their_view(qapp):
    model = table_model(10)
    grid = Grid(viewType=Grid.GridViewType.BandedTableView)
    view = grid.rootView()
    view.setModel(model)
    top = view.addBand("Top")
    inner = view.addBand("Inner")
    assert isinstance(top, GridTableBand) and not shiboken6.ownedByPython(top)
    assert view.bandCount() >= 2
    assert [band.caption() for band in view.bands()][-2:] == ["Top", "Inner"]
    view.createBandRow(inner, view.getBandIndex(top), ColumnMovePosition.NextRowPosition)
    with pytest.raises(TypeError):
        view.createBandRow(inner, view.getBandIndex(top), 4)
    column = view.getColumn(0)
    column.setBandIndex(view.getBandIndex(inner))
    assert column.parentBand() is inner
    count = view.bandCount()
    view.removeBand(view.getBandIndex(top))
    assert view.bandCount() < count
    assert not shiboken6.isValid(top)
    shiboken6.delete(grid)
    assert not shiboken6.isValid(column)


def test_a_column_made_in_python_belongs_to_its_view(qapp):
    model = table_model(5)
    grid = table_grid(model)
    view = grid.rootView()
    column = GridTableColumn(view, 2, "Made here")
    assert not shiboken6.ownedByPython(column)
    reference = weakref.ref(column)
    del column
    gc.collect()
    assert reference() is not None
    shiboken6.delete(grid)


# The model: kept alive while set, never owned

def test_model_is_kept_while_set_and_released_when_replaced(qapp):
    grid = table_grid()
    view = grid.rootView()
    first = table_model(3)
    first_ref = weakref.ref(first)
    view.setModel(first)
    del first
    gc.collect()
    assert first_ref() is not None and view.model() is first_ref()
    second = table_model(4)
    view.setModel(second)
    gc.collect()
    assert first_ref() is None
    assert view.modelController().model() is second
    shiboken6.delete(grid)
    assert shiboken6.isValid(second) and second.rowCount() == 4


def deleters():
    """The three objects, each deleted from Python by shiboken6.delete."""
    return ("grid", "view", "model")


@pytest.mark.parametrize("order", list(itertools.permutations(deleters())), ids="-".join)
def test_grid_view_and_model_deleted_in_every_order(qapp, order):
    model = table_model(50)
    grid = table_grid(model)
    view = grid.rootView()
    column = view.getColumn(1)
    condition = view.filter().condition()
    grid.show()
    qapp.processEvents()
    objects = {"grid": grid, "view": view, "model": model}
    for name in order:
        # What went with an object deleted before is gone already (shiboken6.delete would free it twice).
        if shiboken6.isValid(objects[name]):
            shiboken6.delete(objects[name])
        qapp.processEvents()
        assert not shiboken6.isValid(objects[name])
        # What is left still works.
        if shiboken6.isValid(grid):
            grid.repaint()
            if shiboken6.isValid(view):
                assert view.getRowCount() >= 0
                assert view.getColumnCount() in (0, 3)
        if shiboken6.isValid(model):
            assert model.rowCount() == 50
        # A view goes with its grid, its columns with the view.
        if not shiboken6.isValid(grid):
            assert not shiboken6.isValid(view)
        if not shiboken6.isValid(view):
            assert not shiboken6.isValid(column)
            if condition is not None:
                assert not shiboken6.isValid(condition)
    del grid, view, model, objects
    gc.collect()


def test_deleting_the_model_leaves_an_empty_grid(qapp):
    model = table_model(10)
    grid = table_grid(model)
    view = grid.rootView()
    grid.show()
    qapp.processEvents()
    del model
    gc.collect()
    assert view.model() is not None
    shiboken6.delete(view.model())
    qapp.processEvents()
    assert view.getRowCount() == 0
    grid.repaint()
    shiboken6.delete(grid)


# Grouping, sorting, summaries

def test_grouping_and_summaries(qapp):
    rows = 103
    model = table_model(rows)
    grid = table_grid(model)
    view = grid.rootView()
    controller = view.modelController()
    view.options().setFooterSummaryVisible(True)
    quantity = view.getColumn(2)
    quantity.setFooterSummary(GridSummary.SummaryType.Sum)
    view.getColumn(0).setFooterSummary(GridSummary.SummaryType.Count)
    view.setColumnGroupIndex(view.getColumn(1), 0, False, True)
    grid.show()
    qapp.processEvents()
    assert view.groupColumnCount() == 1 and view.groups() == [view.getColumn(1)]
    assert controller.modelGroupCount() == 4
    view.expandAll()
    assert len(visible_rows(view)) == rows
    summary = controller.summary()
    summary.calculate()
    total = summary.getFooterSummaryValue(quantity.dataBinding())
    assert total.type == GridSummary.SummaryType.Sum
    assert total.value == sum(row % 7 + 1 for row in range(rows))
    count = summary.getFooterSummaryValue(view.getColumn(0).dataBinding())
    assert count.value == rows
    assert summary.footerSettingsCount() == 2
    setting = summary.footerSetting(0)
    assert isinstance(setting, GridSummary.Setting) and setting.dataBinding is not None
    view.clearGrouping()
    assert view.groupColumnCount() == 0 and controller.modelGroupCount() == 0
    shiboken6.delete(grid)


def test_footer_text_signal_hands_an_event_argument_that_ends_with_the_emission(qapp):
    model = table_model(12)
    grid = table_grid(model)
    view = grid.rootView()
    view.options().setFooterSummaryVisible(True)
    view.getColumn(2).setFooterSummary(GridSummary.SummaryType.Sum)
    seen = []

    def retitle(args):
        seen.append(args)
        assert isinstance(args, SummaryTextEventArgs)
        assert shiboken6.isValid(args) and not shiboken6.ownedByPython(args)
        args.setText(f"total {args.value()}")

    view.summaryFooterTextChanging.connect(retitle)
    grid.show()
    qapp.processEvents()
    grid.repaint()
    qapp.processEvents()
    assert seen, "the footer asked for no text"
    assert all(not shiboken6.isValid(args) for args in seen)
    with pytest.raises(RuntimeError):
        seen[0].text()
    shiboken6.delete(grid)


def test_focus_signal_and_column_clicked(qapp):
    model = table_model(12)
    grid = table_grid(model)
    view = grid.rootView()
    moves = []
    view.focusRowChanged.connect(lambda old, new: moves.append((old, new)))
    grid.show()
    qapp.processEvents()
    view.doNavigateNextRow()
    view.doNavigateNextRow()
    assert moves and moves[-1][1] == view.focusedRowIndex()
    assert view.focusedRow().rowIndex() == view.focusedRowIndex()
    shiboken6.delete(grid)


# Filters and their conditions

def region_tree(regions, at_least):
    condition = GridFilterGroupCondition()
    condition.setGroupOperator(Group.FilterAnd)
    any_region = condition.addGroup(Group.FilterOr)
    for region in regions:
        any_region.addValue(1, DISPLAY, region)
    condition.addValue(2, DISPLAY, at_least, Op.FilterGreaterEqual)
    return condition


def test_filter_conditions_built_in_python_filter_the_rows(qapp):
    rows = 90
    model = table_model(rows)
    grid = table_grid(model)
    view = grid.rootView()
    grid_filter = view.filter()
    assert isinstance(grid_filter, GridFilter)
    condition = region_tree(["North", "West"], 4)
    grid_filter.setCondition(condition)
    assert not shiboken6.ownedByPython(condition)
    grid_filter.setActive(True)
    qapp.processEvents()
    expected = [row for row in range(rows) if row % 4 in (0, 3) and row % 7 + 1 >= 4]
    shown = sorted(row.modelIndex().row() for row in visible_rows(view))
    assert shown == expected
    assert condition.conditionCount() == 3 and grid_filter.conditionCount() == 3
    assert "North" in condition.createPresentation()
    grid_filter.setActive(False)
    assert len(visible_rows(view)) == rows
    shiboken6.delete(grid)


def test_a_value_condition_made_alone(qapp):
    condition = GridFilterValueCondition()
    condition.setModelColumn(1)
    condition.setModelRole(DISPLAY)
    condition.setValueOperator(Op.FilterNotEqual)
    condition.addValue("South")
    assert condition.matches("North") and not condition.matches("South")
    twin = condition.clone()
    assert isinstance(twin, GridFilterValueCondition) and twin.valueOperator() == Op.FilterNotEqual
    group = GridFilterGroupCondition()
    group.addCondition(twin)
    group.addValue(condition)
    assert group.count() == 2 and group.conditionCount() == 2
    assert not shiboken6.ownedByPython(condition)
    assert group.getCondition(0) is twin


def test_filter_conditions_saved_and_loaded(qapp, tmp_path):
    model = table_model(40)
    grid = table_grid(model)
    grid_filter = grid.rootView().filter()
    grid_filter.setCondition(region_tree(["South", "East"], 3))
    grid_filter.setActive(True)
    path = tmp_path / "filter.xml"
    assert grid_filter.saveToFile(str(path)), grid_filter.lastError()
    shown = sorted(row.modelIndex().row() for row in visible_rows(grid.rootView()))
    presentation = grid_filter.condition().createPresentation()

    other = table_grid(model)
    other_filter = other.rootView().filter()
    assert other_filter.loadFromFile(str(path)), other_filter.lastError()
    loaded = other_filter.condition()
    assert loaded.createPresentation() == presentation
    assert loaded.groupOperator() == Group.FilterAnd and loaded.count() == 2
    regions = loaded.getCondition(0)
    assert isinstance(regions, GridFilterGroupCondition) and regions.groupOperator() == Group.FilterOr
    assert sorted(next(iter(regions.getCondition(i).values())) for i in range(regions.count())) == ["East", "South"]
    at_least = loaded.getCondition(1)
    assert isinstance(at_least, GridFilterValueCondition)
    assert (at_least.modelColumn(), at_least.valueOperator(), at_least.values()) == (2, Op.FilterGreaterEqual, {3})
    other_filter.setActive(True)
    assert sorted(row.modelIndex().row() for row in visible_rows(other.rootView())) == shown

    # Through the base module's XML streams too.
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    assert grid_filter.saveToDevice(buffer)
    data = bytes(buffer.data())
    assert GridFilterGroupCondition.xml_name.encode() in data

    # A broken file is refused whole, with a reason, and the filter keeps its conditions.
    broken = tmp_path / "broken.xml"
    broken.write_bytes(data[: len(data) // 2])
    kept = other_filter.condition()
    assert not other_filter.loadFromFile(str(broken))
    assert other_filter.lastError()
    assert other_filter.condition() is kept and kept.createPresentation() == presentation
    for each in (grid, other):
        shiboken6.delete(each)


def test_conditions_the_library_drops_read_as_deleted(qapp, tmp_path):
    model = table_model(10)
    grid = table_grid(model)
    view = grid.rootView()
    grid_filter = view.filter()
    grid_filter.setCondition(region_tree(["North"], 2))
    top = grid_filter.condition()
    inner = top.getCondition(0)
    leaf = inner.getCondition(0)
    value = top.getCondition(1)
    # Removing a branch deletes it and what is under it.
    top.removeCondition(0)
    assert not shiboken6.isValid(inner) and not shiboken6.isValid(leaf)
    assert shiboken6.isValid(value) and shiboken6.isValid(top)
    # Replacing the filter's condition deletes the old tree.
    replacement = region_tree(["East"], 1)
    grid_filter.setCondition(replacement)
    assert not shiboken6.isValid(top) and not shiboken6.isValid(value)
    assert shiboken6.isValid(replacement)
    # Loading conditions replaces the tree too.
    path = tmp_path / "filter.xml"
    assert grid_filter.saveToFile(str(path))
    kept = replacement.getCondition(1)
    assert grid_filter.loadFromFile(str(path))
    assert not shiboken6.isValid(replacement) and not shiboken6.isValid(kept)
    loaded = grid_filter.condition()
    grid_filter.clear()
    assert not shiboken6.isValid(loaded)
    # A new view type deletes the view, its filter and its conditions.
    grid_filter.setCondition(region_tree(["West"], 1))
    last = grid_filter.condition().getCondition(0)
    grid.setViewType(Grid.GridViewType.BandedTableView)
    assert not shiboken6.isValid(grid_filter) and not shiboken6.isValid(last)
    shiboken6.delete(grid)


# Layout files

def test_layout_saved_and_loaded(qapp, tmp_path):
    model = table_model(30)
    grid = table_grid(model)
    view = grid.rootView()
    view.getColumn(0).setWidth(140)
    view.setColumnGroupIndex(view.getColumn(1), 0, False, True)
    view.filter().setCondition(region_tree(["North", "South"], 2))
    view.filter().setActive(True)
    view.options().setFooterSummaryVisible(True)
    view.getColumn(2).setFooterSummary(GridSummary.SummaryType.Max)
    path = tmp_path / "layout.xml"
    assert grid.saveLayoutToFile(str(path)), grid.lastLayoutError()

    other = table_grid(model)
    assert other.loadLayoutFromFile(str(path)), other.lastLayoutError()
    again = other.rootView()
    assert again.getColumn(0).width() == 140
    assert again.groups() == [again.getColumn(1)]
    assert again.filter().isActive()
    assert again.filter().condition().createPresentation() == view.filter().condition().createPresentation()
    summary = again.modelController().summary()
    summary.calculate()
    assert summary.getFooterSummaryValue(again.getColumn(2).dataBinding()).type == GridSummary.SummaryType.Max

    # The XML calls with the base module's writer and reader.
    buffer = QtCore.QBuffer()
    buffer.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    writer = ZarvelBase.XmlStreamWriter(buffer)
    assert grid.saveLayoutToXML(writer, GridBase.SaveOptionFlag.SaveLayout | GridBase.SaveOptionFlag.SaveFilter)
    buffer.close()
    buffer.open(QtCore.QIODevice.OpenModeFlag.ReadOnly)
    third = table_grid(model)
    assert third.loadLayoutFromXML(ZarvelBase.XmlStreamReader(buffer)), third.lastLayoutError()
    assert third.rootView().getColumn(0).width() == 140

    broken = tmp_path / "broken.xml"
    broken.write_bytes(path.read_bytes()[:200])
    width = third.rootView().getColumn(0).width()
    assert not third.loadLayoutFromFile(str(broken))
    assert third.lastLayoutError()
    assert third.rootView().getColumn(0).width() == width
    for each in (grid, other, third):
        shiboken6.delete(each)


def test_theme_manager_reads_as_deleted_when_the_last_grid_goes(qapp):
    for widget in QtWidgets.QApplication.allWidgets():
        if isinstance(widget, GridBase):
            shiboken6.delete(widget)
    first, second = Grid(), CardGrid()
    manager = GridBase.themeManager()
    assert manager is not None and not shiboken6.ownedByPython(manager)
    manager.setShadeColor(QtGui.QColor("teal"))
    shiboken6.delete(first)
    assert shiboken6.isValid(manager) and manager.shadeColor() == QtGui.QColor("teal")
    shiboken6.delete(second)
    assert not shiboken6.isValid(manager)
    with pytest.raises(RuntimeError):
        manager.shadeColor()


def live_objects(grid):
    """Every view, column and condition the grid holds now, walked through the grid itself."""
    view = grid.rootView()
    found = [view] if view is not None else []
    if view is not None:
        found += [view.getColumn(i) for i in range(view.getColumnCount())]
        stack = [view.filter().condition()]
        while stack:
            condition = stack.pop()
            if condition is None:
                continue
            found.append(condition)
            if isinstance(condition, GridFilterGroupCondition):
                stack += [condition.getCondition(i) for i in range(condition.count())]
    return found


def test_random_changes_leave_no_wrapper_without_its_object(qapp):
    """A seeded run of the changes that make the grid delete things; after each step every wrapper Python
    kept is either one of the objects the grid holds or reads as deleted, and the column count is the one
    the steps imply."""
    import os
    import random
    seed = int(os.environ.get("ZARVEL_SEED", random.randrange(1 << 30)))
    print(f"seed {seed} (set ZARVEL_SEED to repeat)")
    draw = random.Random(seed)
    models = [table_model(12), table_model(7)]
    grid = table_grid(models[0])
    grid.show()
    kept = live_objects(grid)
    columns = 3
    for step in range(30):
        view = grid.rootView()
        action = draw.randrange(7)
        if action == 0 and columns > 0:
            assert view.removeColumn(draw.randrange(columns))
            columns -= 1
        elif action == 1 and columns > 0:
            shiboken6.delete(view.getColumn(draw.randrange(columns)))
            columns -= 1
        elif action == 2:
            free = [c for c in range(3) if view.getColumnByModelColumn(c) is None]
            if free:
                assert view.addColumn(draw.choice(free), "added") is not None
                columns += 1
        elif action == 3:
            view.filter().setCondition(region_tree(draw.sample(["North", "South", "East", "West"], 2),
                                                   draw.randrange(1, 8)))
        elif action == 4:
            top = view.filter().condition()
            if top is not None and top.count() > 0:
                top.removeCondition(draw.randrange(top.count()))
        elif action == 5:
            # Always the other kind: the grid makes a new view, which shows every column of its model.
            other = (Grid.GridViewType.BandedTableView if grid.viewType() == Grid.GridViewType.TableView
                     else Grid.GridViewType.TableView)
            grid.setViewType(other)
            grid.rootView().setModel(draw.choice(models))
            columns = 3
        else:
            view.filter().setActive(not view.filter().isActive())
        qapp.processEvents()
        live = live_objects(grid)
        for obj in kept:
            assert not shiboken6.isValid(obj) or any(obj is other for other in live), (step, action, obj)
        assert grid.rootView().getColumnCount() == columns, (step, action)
        kept += live
    shiboken6.delete(grid)
    assert not any(shiboken6.isValid(obj) for obj in kept)


@pytest.mark.parametrize("how", ["python", "c++"])
def test_conditions_below_a_python_group_read_as_deleted_with_their_grid(qapp, how):
    window = QtWidgets.QWidget()
    grid = table_grid(table_model(5))
    grid.setParent(window)
    top = region_tree(["North"], 2)
    grid.rootView().filter().setCondition(top)
    inner = grid.rootView().filter().condition().getCondition(0)
    value = inner.getCondition(0)
    made_here = inner.addValue(1, DISPLAY, "South")
    assert inner.count() == 2 and made_here.createPresentation()
    del top
    gc.collect()
    # The grid goes: by Python, or by the library with the window that holds it.
    shiboken6.delete(grid if how == "python" else window)
    assert not any(shiboken6.isValid(each) for each in (inner, value, made_here))
    with pytest.raises(RuntimeError):
        inner.count()
    if shiboken6.isValid(window):
        shiboken6.delete(window)
