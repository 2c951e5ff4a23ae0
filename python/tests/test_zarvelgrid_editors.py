# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelGrid: cell editors and their repositories, the column editor, the grid's own widgets, the
editing signals' event arguments and the virtual functions a Python subclass overrides for the grid."""

import gc
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase, ZarvelGrid
from Holbrine.ZarvelGrid import (CustomComboBox, GridBase, GridColumnEditor, GridEditor, GridEditorBase,
                                 GridEditorRepository, GridEditorSite, GridTableView, GridViewBase)

from test_zarvelgrid import table_grid, table_model

Policy = GridEditor.ActivationPolicyFlag
EDIT = QtCore.Qt.ItemDataRole.EditRole
DISPLAY = QtCore.Qt.ItemDataRole.DisplayRole

# Each repository kind with its editor kind and the Python base it derives from.
REPOSITORIES = [
    ("GridStringEditorRepository", "GridStringEditor", "GridEditorRepository"),
    ("GridNumericEditorRepository", "GridNumericEditor", "GridEditorRepository"),
    ("GridProgressEditorRepository", "GridProgressEditor", "GridNumericEditorRepository"),
    ("GridCheckBoxEditorRepository", "GridCheckBoxEditor", "GridEditorRepository"),
    ("GridComboBoxEditorRepository", "GridComboBoxEditor", "GridEditorRepository"),
    ("GridDateTimeEditorRepository", "GridDateTimeEditor", "GridEditorRepository"),
    ("GridDateEditorRepository", "GridDateTimeEditor", "GridDateTimeEditorRepository"),
    ("GridTimeEditorRepository", "GridDateTimeEditor", "GridDateTimeEditorRepository"),
    ("GridPictureEditorRepository", "GridPictureEditor", "GridEditorRepository"),
    ("GridPictureComboBoxEditorRepository", "GridPictureComboBoxEditor", "GridEditorRepository"),
    ("GridMemoEditorRepository", "GridMemoEditor", "GridEditorRepository"),
    ("GridBlobEditorRepository", "GridBlobEditor", "GridMemoEditorRepository"),
    ("GridDelegateAdapterEditorRepository", "GridDelegateAdapterEditor", "GridEditorRepository"),
    ("GridTableEditorRepository", "GridTableEditor", "GridEditorRepository"),
]

BASES = [
    ("GridEditor", QtCore.QObject), ("GridEditorBase", GridEditor), ("GridEditorRepository", QtCore.QObject),
    ("GridColumnEditor", QtCore.QObject), ("GridEditorSite", shiboken6.Object),
    ("GridCheckBox", QtWidgets.QCheckBox), ("GridProgressBar", QtWidgets.QProgressBar),
    ("CustomComboBox", QtWidgets.QWidget), ("TextComboBox", CustomComboBox),
    ("TableComboBox", CustomComboBox), ("PictureComboBox", CustomComboBox),
] + [(repository, getattr(ZarvelGrid, base)) for repository, _, base in REPOSITORIES] \
  + [(editor, GridEditorBase) for _, editor, _ in REPOSITORIES]


@pytest.mark.parametrize("name, base", BASES, ids=[name for name, _ in BASES])
def test_each_class_has_its_direct_base(name, base):
    cls = getattr(ZarvelGrid, name)
    assert cls.__bases__ == (base,)


def test_the_unbound_kinds_stay_unbound():
    for name in ("GridColorEditor", "GridColorEditorRepository", "GridDateEditor", "GridTimeEditor",
                 "RelationEventArgs"):
        assert not hasattr(ZarvelGrid, name), name
    assert GridEditor.Type.Color == 6 and GridEditor.Type.Date == 11


@pytest.mark.parametrize("cls, arguments", [
    (GridEditor, ()), (GridEditorBase, ()), (GridEditorRepository, ()), (GridColumnEditor, ()),
    (GridEditorSite, ()), (CustomComboBox, (None,))], ids=lambda value: getattr(value, "__name__", ""))
def test_abstract_classes_are_not_made_themselves(qapp, cls, arguments):
    with pytest.raises((TypeError, NotImplementedError)):
        cls(*arguments)


def test_activation_policy_is_a_flag_type():
    both = Policy.ActivateByClick | Policy.ActivateByEnter
    assert isinstance(both, Policy) and GridEditor.ActivationPolicy is Policy
    assert int(both) == 0x0103


def test_grid_widgets(qapp):
    grid = ZarvelGrid.Grid()
    check = ZarvelGrid.GridCheckBox(grid)
    check.setAppearance(ZarvelGrid.GridCheckBox.Appearance.RadioButtonAppearance)
    assert check.appearance() == ZarvelGrid.GridCheckBox.Appearance.RadioButtonAppearance
    bar = ZarvelGrid.GridProgressBar()
    bar.setEditFieldKind(ZarvelGrid.GridProgressBar.EditFieldKind.emSpinBox)
    bar.setRange(0, 10)
    bar.setValue(4)
    bar.stepBy(3)
    assert bar.value() == 7 and bar.bound(30) == 10
    text = ZarvelGrid.TextComboBox()
    changes = []
    text.dataChanged.connect(lambda: changes.append(True))
    text.setText("hello")
    assert text.text() == "hello" and not text.isModified()
    table = ZarvelGrid.TableComboBox()
    model = table_model(4)
    table.setModel(model)
    table.setModelColumn(1)
    assert table.modelColumn() == 1 and isinstance(table.grid(), ZarvelGrid.Grid)
    picture = ZarvelGrid.PictureComboBox()
    image = QtGui.QPixmap(3, 2)
    image.fill(QtGui.QColor("red"))
    picture.setPixmap(image)
    assert picture.pixmap().size() == QtCore.QSize(3, 2)
    for widget in (check, bar, text, table, picture):
        shiboken6.delete(widget)
    shiboken6.delete(grid)


# Repositories and the editors they make

@pytest.mark.parametrize("repository_name, editor_name, _", REPOSITORIES, ids=[r for r, _, _ in REPOSITORIES])
def test_a_repository_makes_its_editor_and_belongs_to_its_column(qapp, repository_name, editor_name, _):
    grid = table_grid(table_model(6))
    column = grid.rootView().getColumn(0)
    repository = getattr(ZarvelGrid, repository_name)()
    assert shiboken6.ownedByPython(repository)
    editor = repository.createEditor()
    assert type(editor).__name__ == editor_name and shiboken6.ownedByPython(editor)
    shiboken6.delete(editor)
    column.setEditorRepository(repository)
    assert not shiboken6.ownedByPython(repository)
    assert column.editorRepository() is repository
    kept = weakref.ref(repository)
    del repository
    gc.collect()
    assert kept() is not None and column.editorRepository() is kept()
    grid.show()
    qapp.processEvents()
    # The column deletes the repository it held when it gets another, and its own with the grid.
    column.setEditorRepository(ZarvelGrid.GridStringEditorRepository())
    assert kept() is None or not shiboken6.isValid(kept())
    last = column.editorRepository()
    shiboken6.delete(grid)
    assert not shiboken6.isValid(last)


@pytest.mark.parametrize("kind, repository_name", [
    (GridEditor.Type.String, "GridStringEditorRepository"), (GridEditor.Type.Numeric, "GridNumericEditorRepository"),
    (GridEditor.Type.CheckBox, "GridCheckBoxEditorRepository"), (GridEditor.Type.Memo, "GridMemoEditorRepository"),
    (GridEditor.Type.ProgressBar, "GridProgressEditorRepository"),
    (GridEditor.Type.DateTime, "GridDateTimeEditorRepository"), (GridEditor.Type.Date, "GridDateEditorRepository"),
    (GridEditor.Type.Picture, "GridPictureEditorRepository"), (GridEditor.Type.Color, "GridEditorRepository")])
def test_editor_type_gives_the_column_a_repository_of_its_kind(qapp, kind, repository_name):
    grid = table_grid(table_model(4))
    column = grid.rootView().getColumn(2)
    column.setEditorType(kind)
    repository = column.editorRepository()
    assert type(repository).__name__ == repository_name
    assert not shiboken6.ownedByPython(repository)
    shiboken6.delete(grid)
    assert not shiboken6.isValid(repository)


def test_repository_settings(qapp):
    numeric = ZarvelGrid.GridNumericEditorRepository()
    numeric.setAlignment(QtCore.Qt.AlignmentFlag.AlignLeft)
    numeric.setEditorActivationPolicy(Policy.ActivateByDblClick | Policy.ActivateByEnter)
    assert numeric.alignment() == QtCore.Qt.AlignmentFlag.AlignLeft and numeric.hasOwnAlignment()
    assert numeric.editorActivationPolicy() == Policy.ActivateByDblClick | Policy.ActivateByEnter
    validator = QtGui.QIntValidator(0, 9)
    numeric.setValidator(validator)
    kept = weakref.ref(validator)
    del validator
    gc.collect()
    assert kept() is not None and numeric.validator() is kept()
    numeric.setValidator(None)
    gc.collect()
    assert kept() is None
    string = ZarvelGrid.GridStringEditorRepository()
    string.setMaxLength(5)
    string.setEchoMode(QtWidgets.QLineEdit.EchoMode.Password)
    assert string.maxLength() == 5 and string.echoMode() == QtWidgets.QLineEdit.EchoMode.Password


# Python subclasses the grid calls

class LineEditor(GridEditorBase):
    """An editor written in Python: a QLineEdit on the cell while editing; records what the grid asked."""
    def __init__(self, calls, sites):
        super().__init__()
        self.calls = calls
        self.sites = sites
        self.line = None

    def createEditModeContext(self):
        self.calls.append("createEditModeContext")
        self.sites.append(self.site())
        self.line = QtWidgets.QLineEdit(self.site().parent())
        self.line.textEdited.connect(lambda text: self.editingValueUpdated(text, False))
        self.setValueToWidget(self.getContextValue())

    def destroyEditModeContext(self):
        self.calls.append("destroyEditModeContext")
        if self.line is not None:
            line, self.line = self.line, None
            line.hide()
            line.deleteLater()

    def setValueToWidget(self, value):
        self.calls.append("setValueToWidget")
        if self.line is not None:
            self.line.setText("" if value is None else str(value))

    def getCellWidget(self):
        self.calls.append("getCellWidget")
        return self.line


class LineRepository(GridEditorRepository):
    def __init__(self):
        super().__init__()
        self.calls = []
        self.made = []
        self.sites = []

    def createEditor(self):
        self.calls.append("createEditor")
        editor = LineEditor(self.calls, self.sites)
        self.made.append(weakref.ref(editor))
        return editor


def focus_and_edit(qapp, view, row, column):
    view.setCellFocus(row, column)
    qapp.processEvents()
    return view.showEditor(Policy.ActivateByEditPress)


def test_python_repository_makes_the_editors_of_its_column(qapp):
    model = table_model(8)
    grid = table_grid(model)
    view = grid.rootView()
    repository = LineRepository()
    view.getColumn(0).setEditorRepository(repository)
    created = []
    view.editorCreated.connect(lambda editor: created.append(editor))
    grid.show()
    qapp.processEvents()
    grid.repaint()
    assert "createEditor" in repository.calls
    gc.collect()
    # The editors the cells hold live on without a Python reference.
    alive = [ref() for ref in repository.made if ref() is not None]
    assert alive and all(isinstance(editor, LineEditor) for editor in alive)
    assert any(editor is other for editor in alive for other in created)
    assert all(editor.editorRepository() is repository for editor in alive)

    assert focus_and_edit(qapp, view, 2, 0)
    editor = view.activeEditor()
    assert isinstance(editor, LineEditor) and editor.isEditMode()
    assert "createEditModeContext" in repository.calls and editor.line is not None
    assert editor.line.text() == "item 2"
    editor.line.setText("changed")
    editor.editingValueUpdated("changed", False)
    assert view.closeEditor()
    assert model.item(2, 0).text() == "changed"
    assert "destroyEditModeContext" in repository.calls
    # The site is the edited cell: its wrapper reads as deleted once the editors and cells have gone.
    assert repository.sites and all(isinstance(site, GridEditorSite) for site in repository.sites)
    shiboken6.delete(grid)
    qapp.processEvents()
    gc.collect()
    assert all(ref() is None or not shiboken6.isValid(ref()) for ref in repository.made)
    assert not any(shiboken6.isValid(site) for site in repository.sites)


class RecordingEditor(GridEditor):
    """Every pure virtual function of GridEditor, written in Python; records what the grid calls."""
    def __init__(self, calls):
        super().__init__()
        self.calls = calls
        self.repository = self.cell = None
        self.edit_mode = False
        self.visible = True
        self.value = None

    def note(self, name):
        self.calls.add(name)

    def initEditor(self, repository, site):
        self.note("initEditor")
        self.repository = repository

    def editorRepository(self):
        return self.repository

    def site(self):
        return None

    def isEditMode(self):
        return self.edit_mode

    def setEditMode(self, mode):
        self.note("setEditMode")
        self.edit_mode = mode

    def getContextValue(self):
        return self.value

    def getToolTipText(self):
        return ""

    def updateContext(self, value):
        self.note("updateContext")
        self.value = value

    def isContextModified(self):
        return False

    def isValidated(self):
        return True

    def getCellWidget(self):
        self.note("getCellWidget")
        return None

    def repositoryUpdated(self):
        self.note("repositoryUpdated")

    def validate(self):
        return True

    def isVisible(self):
        self.note("isVisible")
        return self.visible

    def setVisible(self, visible):
        self.note("setVisible")
        self.visible = visible

    def paintEvent(self, painter, option):
        self.note("paintEvent")
        painter.fillRect(option.rect, QtGui.QColor(0, 160, 0))

    def mouseMoveEvent(self, event):
        self.note("mouseMoveEvent")

    def mousePressEvent(self, event):
        self.note("mousePressEvent")

    def mouseReleaseEvent(self, event):
        self.note("mouseReleaseEvent")

    def mouseClickEvent(self, event):
        self.note("mouseClickEvent")

    def mouseDblClickEvent(self, event):
        self.note("mouseDblClickEvent")

    def mouseOverEvent(self, event):
        self.note("mouseOverEvent")

    def mouseOutEvent(self):
        self.note("mouseOutEvent")

    def wheelEvent(self, event):
        self.note("wheelEvent")

    def focusInEvent(self, event):
        self.note("focusInEvent")

    def focusOutEvent(self, event):
        self.note("focusOutEvent")

    def keyPressEvent(self, event):
        self.note("keyPressEvent")


class RecordingRepository(GridEditorRepository):
    def __init__(self):
        super().__init__()
        self.calls = set()

    def createEditor(self):
        return RecordingEditor(self.calls)


def test_a_python_editor_is_driven_and_painted_by_the_grid(qapp):
    grid = table_grid(table_model(6))
    view = grid.rootView()
    repository = RecordingRepository()
    view.getColumn(0).setEditorRepository(repository)
    grid.show()
    qapp.processEvents()
    picture = grid.grab().toImage()
    assert {"initEditor", "setEditMode", "updateContext", "setVisible", "isVisible", "getCellWidget",
            "paintEvent"} <= repository.calls
    # What the editor painted is in the grid's picture.
    green = QtGui.QColor(0, 160, 0).rgb()
    hits = sum(1 for x in range(picture.width()) for y in range(0, picture.height(), 7)
               if picture.pixel(x, y) == green)
    assert hits > 0
    shiboken6.delete(grid)


class NothingRepository(GridEditorRepository):
    """Implements none of the pure virtual functions."""


class NothingEditor(GridEditor):
    pass


def test_a_missing_pure_virtual_reports_the_python_error(qapp):
    editor = NothingEditor()
    with pytest.raises(NotImplementedError, match="getCellWidget"):
        editor.getCellWidget()
    grid = table_grid(table_model(4))
    view = grid.rootView()
    column = view.getColumn(0)
    column.setEditorRepository(NothingRepository())
    # The grid asks the repository for editors while it lays out, paints and edits: the first call sets the
    # error, which Python raises when the call from Python into the grid returns; the cell gets no editor.
    raised = []
    for step in (grid.show, qapp.processEvents, grid.repaint, lambda: focus_and_edit(qapp, view, 1, 0)):
        try:
            step()
        except NotImplementedError as error:
            raised.append(str(error))
    assert raised and all("GridEditorRepository.createEditor" in text for text in raised)
    assert view.getRowCount() == 4 and not view.isEditing() and view.activeEditor() is None
    shiboken6.delete(grid)


class HostSite(GridEditorSite):
    """An editor's site written in Python: a plain widget hosts the editor's real widget."""
    def __init__(self, host):
        super().__init__()
        self.host = host
        self.calls = []

    def invalidate(self, fullyViewUpdate=False):
        self.calls.append("invalidate")

    def dataBinding(self):
        return None

    def modelIndex(self):
        return QtCore.QModelIndex()

    def parent(self):
        self.calls.append("parent")
        return self.host

    def geometry(self):
        self.calls.append("geometry")
        return QtCore.QRect(4, 5, 120, 24)

    def isEnabled(self):
        return True

    def isSelected(self):
        return False

    def initOption(self, option):
        self.calls.append("initOption")

    def showHint(self, text):
        self.calls.append(("showHint", text))

    def updateCursor(self, cursor):
        pass

    def linkActivated(self, anchor):
        self.calls.append(("linkActivated", anchor))


@pytest.mark.parametrize("repository_name, widget_class", [
    ("GridStringEditorRepository", QtWidgets.QLineEdit), ("GridNumericEditorRepository", QtWidgets.QDoubleSpinBox)])
def test_a_library_editor_on_a_python_site(qapp, repository_name, widget_class):
    host = QtWidgets.QWidget()
    host.resize(200, 60)
    site = HostSite(host)
    repository = getattr(ZarvelGrid, repository_name)()
    editor = repository.createEditor()
    editor.initEditor(repository, site)
    assert editor.site() is site and editor.editorRepository() is repository
    editor.updateContext(7)
    editor.setEditMode(True)
    widget = editor.getCellWidget()
    assert isinstance(widget, widget_class) and widget.parentWidget() is host
    assert "parent" in site.calls
    assert editor.getContextValue() in (7, "7", 7.0)
    editor.setEditMode(False)
    # The editor is Python's: deleting it deletes the widget it made, and the site is left alone.
    shiboken6.delete(editor)
    qapp.processEvents()
    QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    assert not host.findChildren(widget_class)
    assert shiboken6.isValid(site)
    shiboken6.delete(host)


class PythonComboBox(CustomComboBox):
    def __init__(self):
        super().__init__(None)
        self.calls = []
        self.edit = QtWidgets.QLineEdit()

    def createPopup(self):
        self.calls.append("createPopup")

    def hidePopup(self):
        self.calls.append("hidePopup")

    def editorWidget(self):
        return self.edit

    def undoModified(self):
        self.calls.append("undoModified")


def test_a_python_combo_box_is_asked_for_its_popup(qapp):
    box = PythonComboBox()
    box.show()
    qapp.processEvents()
    press = QtGui.QKeyEvent(QtCore.QEvent.Type.KeyPress, QtCore.Qt.Key.Key_F4, QtCore.Qt.KeyboardModifier.NoModifier)
    QtWidgets.QApplication.sendEvent(box, press)
    assert box.calls == ["createPopup"]
    assert not box.isPopupVisible()
    shiboken6.delete(box)


class TableViewWithOwnRepositories(GridTableView):
    def __init__(self, grid):
        super().__init__(grid)
        self.asked = []

    def createEditorRepository(self, column):
        self.asked.append(column.caption())
        repository = ZarvelGrid.GridNumericEditorRepository()
        repository.setAlignment(QtCore.Qt.AlignmentFlag.AlignCenter)
        return repository


def test_a_python_view_makes_the_repositories_of_its_columns(qapp):
    grid = ZarvelGrid.Grid()
    view = TableViewWithOwnRepositories(grid)
    grid.setRootView(view)
    view.setModel(table_model(5))
    # A view made in Python makes no columns of its own.
    column = ZarvelGrid.GridTableColumn(view, 1, "Region")
    repository = column.editorRepository()
    gc.collect()
    assert view.asked == ["Region"]
    assert isinstance(repository, ZarvelGrid.GridNumericEditorRepository)
    assert repository.alignment() == QtCore.Qt.AlignmentFlag.AlignCenter
    assert not shiboken6.ownedByPython(repository)
    shiboken6.delete(grid)
    assert not shiboken6.isValid(repository)


class LineColumnEditor(GridColumnEditor):
    def __init__(self):
        super().__init__(2)
        self.columns = []

    def createEditorWidget(self, column):
        self.columns.append(column.caption())
        return QtWidgets.QLineEdit("header")


def test_a_python_column_editor_puts_its_widget_into_the_header(qapp):
    grid = table_grid(table_model(4))
    column = grid.rootView().getColumn(1)
    editor = LineColumnEditor()
    column.setColumnEditor(editor)
    kept = weakref.ref(editor)
    del editor
    gc.collect()
    assert kept() is not None and column.columnEditor() is kept()
    grid.show()
    qapp.processEvents()
    grid.repaint()
    assert kept().columns == ["Region"]
    assert kept().borderThickness() == 2
    assert any(line.text() == "header" for line in grid.findChildren(QtWidgets.QLineEdit))
    shiboken6.delete(grid)


# Event arguments reach the grid

def test_a_starting_receiver_cancels_the_edit(qapp):
    grid = table_grid(table_model(5))
    view = grid.rootView()
    seen = []

    def refuse(args):
        seen.append((args.column().caption(), args.row().rowIndex()))
        args.setHandled(True)

    view.editorStarting.connect(refuse)
    grid.show()
    qapp.processEvents()
    focus_and_edit(qapp, view, 3, 0)
    assert seen == [("Name", 3)]
    assert not view.isEditing() and view.activeEditor() is None
    view.editorStarting.disconnect(refuse)
    assert focus_and_edit(qapp, view, 3, 0) and view.isEditing()
    view.cancelEditing()
    shiboken6.delete(grid)


def test_a_value_to_text_receiver_changes_the_display_text(qapp):
    grid = table_grid(table_model(5))
    view = grid.rootView()
    repository = view.getColumn(2).editorRepository()
    plain = repository.valueToText(3)

    def name(args):
        assert args.repository() is repository and not shiboken6.ownedByPython(args.repository())
        args.setHandled(True)
        args.setText(f"<{args.value()}>")

    view.editorValueToText.connect(name)
    assert repository.valueToText(3) == "<3>" != plain
    view.editorValueToText.disconnect(name)
    assert repository.valueToText(3) == plain
    shiboken6.delete(grid)


def test_a_validating_receiver_refuses_the_value(qapp):
    model = table_model(5)
    grid = table_grid(model)
    view = grid.rootView()
    view.getColumn(0).setEditorType(GridEditor.Type.String)

    def refuse(args):
        assert isinstance(args.editor(), ZarvelGrid.GridStringEditor)
        args.setHandled(True)
        args.setValueValid(args.editingValue() != "bad")

    view.editorValidating.connect(refuse)
    grid.show()
    qapp.processEvents()
    assert focus_and_edit(qapp, view, 1, 0)
    editor = view.activeEditor()
    editor.setEditingValue("bad")
    editor.setContextModified(True)
    assert not view.closeEditor()
    assert model.item(1, 0).text() == "item 1"
    editor.setEditingValue("good")
    assert view.closeEditor()
    assert model.item(1, 0).text() == "good"
    shiboken6.delete(grid)


def preview_grid(rows=6):
    model = table_model(rows)
    for row in range(rows):
        model.item(row, 0).setData(f"preview {row}", QtCore.Qt.ItemDataRole.WhatsThisRole)
    grid = table_grid(model)
    view = grid.rootView()
    view.options().setPreviewRowEnabled(True)
    return grid, view, model


def test_a_preview_widget_belongs_to_the_grid(qapp):
    grid, view, _ = preview_grid()
    handed = []

    def host(args):
        if args.row().rowIndex() == 1:
            args.setHandled(True)
            label = QtWidgets.QLabel("hosted")
            handed.append(weakref.ref(label))
            args.setWidget(label)
            assert not shiboken6.ownedByPython(label)

    view.previewRowChanged.connect(host)
    grid.show()
    qapp.processEvents()
    grid.repaint()
    gc.collect()
    assert handed and handed[-1]() is not None and shiboken6.isValid(handed[-1]())
    assert handed[-1]().text() == "hosted"
    shiboken6.delete(grid)
    assert all(ref() is None or not shiboken6.isValid(ref()) for ref in handed)


# Deleting inside the editing signals

def delete_from_python(grid):
    shiboken6.delete(grid)


def delete_from_cpp(grid):
    # The grid's parent window goes: the library deletes the grid as its child.
    shiboken6.delete(grid.parentWidget())


# Each signal with whether the grid raises it for a paint: the editors and
# previews the paint needs are made before it, never inside the paint event,
# so a receiver may delete the grid at once in all of them.
SIGNALS = [("editorCreated", True), ("previewRowChanged", True), ("editorStarting", False),
           ("editorStarted", False), ("editorValueToText", False)]


@pytest.mark.parametrize("first", ["grid", "repository"])
@pytest.mark.parametrize("deleter", [delete_from_python, delete_from_cpp], ids=["python", "c++"])
@pytest.mark.parametrize("signal, painting", SIGNALS, ids=[name for name, _ in SIGNALS])
def test_deleted_inside_an_editing_signal(qapp, signal, painting, deleter, first):
    window = QtWidgets.QWidget()
    grid, view, model = preview_grid()
    grid.setParent(window)
    window.resize(600, 400)
    column = view.getColumn(0)
    repository = column.editorRepository()
    viewport = grid.viewport()
    state = {"done": False, "inside paint": False}

    def kill(*arguments):
        if state["done"]:
            return
        state["done"] = True
        state["inside paint"] = viewport.testAttribute(QtCore.Qt.WidgetAttribute.WA_WState_InPaintEvent)
        if first == "repository":
            column.setEditorRepository(None)
        deleter(grid)

    # The previews load when the grid is first shown: their receiver is connected before.
    if signal == "previewRowChanged":
        view.previewRowChanged.connect(kill)
    window.show()
    qapp.processEvents()
    if signal == "editorCreated":
        # A new kind: the cells make new editors before they next paint.
        column.setEditorType(GridEditor.Type.Memo)
        repository = column.editorRepository()
    if signal != "previewRowChanged":
        getattr(view, signal).connect(kill)
    if signal == "editorValueToText":
        repository.valueToText("x")
    elif painting:
        # Painted at once: the new editors are not made inside this paint.
        if shiboken6.isValid(grid):
            grid.repaint()
    else:
        focus_and_edit(qapp, view, 1, 0)
    qapp.processEvents()
    QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    qapp.processEvents()
    assert state["done"], signal
    assert not state["inside paint"], signal
    assert not any(shiboken6.isValid(each) for each in (grid, view, column, repository))
    if shiboken6.isValid(window):
        window.repaint()
        shiboken6.delete(window)
    assert model.rowCount() == 6
