# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelGrid, checked by mypy against a typed grid program."""

import pathlib

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelGrid.pyi"

pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")


def test_stub_names_every_type_and_the_answers_that_may_be_none():
    text = STUB.read_text()
    assert "ForwardRef(" not in text
    assert "def rootView(self, /) -> typing.Optional[Holbrine.ZarvelGrid.GridViewBase]" in text
    assert "def getColumn(self, index: int, /) -> typing.Optional[Holbrine.ZarvelGrid.GridColumnBase]" in text
    assert "def getGridVersion() -> str" in text
    assert "        count: int\n" in text
    assert "class ColumnMovePosition(enum.IntEnum)" in text


TYPED_SCRIPT = """
    from PySide6 import QtCore, QtGui
    from Holbrine.ZarvelGrid import (ColumnMovePosition, Grid, GridBandedTableView, GridColumn,
                                     GridFilterCondition, GridFilterGroupCondition, GridSummary,
                                     SummaryTextEventArgs)


    def build(model: QtGui.QStandardItemModel) -> bool:
        grid = Grid(viewType=Grid.GridViewType.BandedTableView)
        view = grid.rootView()
        if not isinstance(view, GridBandedTableView):
            return False
        view.setModel(model)
        band = view.addBand("Top")
        view.createBandRow(band, 0, ColumnMovePosition.NextRowPosition)
        column = view.getColumn(0)
        if isinstance(column, GridColumn):
            column.setFooterSummary(GridSummary.SummaryType.Sum)
            view.setColumnGroupIndex(column, 0, False, True)
        condition = GridFilterGroupCondition()
        condition.addValue(1, QtCore.Qt.ItemDataRole.DisplayRole, "North",
                           GridFilterCondition.ValueOperator.FilterEqual)
        view.filter().setCondition(condition)
        view.filter().setActive(True)

        def retitle(args: SummaryTextEventArgs) -> None:
            args.setText(str(args.value()))

        view.summaryFooterTextChanging.connect(retitle)
        saved: bool = grid.saveLayoutToFile("layout.xml")
        first = view.getColumn(0)
        if not isinstance(first, GridColumn):
            return False
        binding = first.dataBinding()
        if binding is None:
            return False
        value = view.modelController().summary().getFooterSummaryValue(binding)
        kind: GridSummary.SummaryType = value.type
        return saved and value.count >= 0 and kind == GridSummary.SummaryType.Sum
"""

BROKEN_SCRIPTS = {
    "an int for a view type": """
        from Holbrine.ZarvelGrid import Grid
        Grid().setViewType(2)
    """,
    "a column used without looking for None": """
        from Holbrine.ZarvelGrid import Grid
        Grid().rootView().getColumn(0).setWidth(10)
    """,
    "a value condition where a group goes": """
        from Holbrine.ZarvelGrid import Grid, GridFilterValueCondition
        grid = Grid()
        view = grid.rootView()
        assert view is not None
        view.filter().setCondition(GridFilterValueCondition())
    """,
}


def test_mypy_passes_a_typed_grid_program(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
