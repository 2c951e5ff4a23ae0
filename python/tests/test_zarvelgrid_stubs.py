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
    assert "def createEditor(self, /) -> typing.Optional[Holbrine.ZarvelGrid.GridEditor]" in text
    assert "class GridStringEditorRepository(Holbrine.ZarvelGrid.GridEditorRepository)" in text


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

EDITOR_SCRIPT = """
    from typing import Optional
    from PySide6 import QtCore, QtWidgets
    from Holbrine.ZarvelGrid import (EditorValueToTextEventArgs, Grid, GridColumn, GridColumnBase,
                                     GridColumnEditor, GridEditor, GridEditorRepository, GridStringEditor,
                                     GridStringEditorRepository, PreviewRowArgs)


    class Repository(GridEditorRepository):
        def createEditor(self) -> Optional[GridEditor]:
            return GridStringEditor()


    class HeaderEditor(GridColumnEditor):
        def createEditorWidget(self, column: GridColumnBase) -> QtWidgets.QWidget:
            return QtWidgets.QLineEdit(column.caption())


    def build() -> int:
        grid = Grid()
        view = grid.rootView()
        if view is None:
            return 0
        column = view.getColumn(0)
        if not isinstance(column, GridColumn):
            return 0
        column.setEditorRepository(Repository())
        column.setColumnEditor(HeaderEditor())
        column.setEditorType(GridEditor.Type.Numeric)
        string = GridStringEditorRepository()
        string.setEditorActivationPolicy(GridEditor.ActivationPolicyFlag.ActivateByClick
                                         | GridEditor.ActivationPolicyFlag.ActivateByEnter)

        def text(args: EditorValueToTextEventArgs) -> None:
            args.setHandled(True)
            args.setText(string.valueToText(args.value()))

        def preview(args: PreviewRowArgs) -> None:
            args.setWidget(QtWidgets.QLabel("row"))

        view.editorValueToText.connect(text)
        view.previewRowChanged.connect(preview)
        view.setCellFocus(0, 0)
        opened: bool = view.showEditor(GridEditor.ActivationPolicyFlag.ActivateByEditPress)
        editor = view.activeEditor()
        return 1 if opened and editor is not None and editor.isEditMode() else 2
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
    "an editor where a repository goes": """
        from Holbrine.ZarvelGrid import GridColumn, GridStringEditor
        def give(column: GridColumn) -> None:
            column.setEditorRepository(GridStringEditor())
    """,
    "an active editor used without looking for None": """
        from Holbrine.ZarvelGrid import GridViewBase
        def edit(view: GridViewBase) -> bool:
            return view.activeEditor().isEditMode()
    """,
}


def test_mypy_passes_a_typed_grid_program(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


def test_mypy_passes_a_typed_editor_program(mypy):
    result = mypy(EDITOR_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
