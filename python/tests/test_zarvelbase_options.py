# SPDX-License-Identifier: MIT
"""Public fields of the grid's style options."""

import gc
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import GridEditorStyleOption, GridHeaderStyleOption

Qt = QtCore.Qt
HeaderOption = QtWidgets.QStyleOptionHeader

HEADER_FIELDS = [
    ("section", 7, "int"),
    ("scaleFactor", 1.5, "double"),
    ("filterActive", True, "bool"),
    ("font", QtGui.QFont("Serif", 11), "QFont"),
    ("text", "Name", "QString"),
    ("textAlignment", Qt.AlignmentFlag.AlignRight, "Alignment"),
    ("iconSize", QtCore.QSize(12, 14), "QSize"),
    ("iconAlignment", Qt.AlignmentFlag.AlignBottom, "Alignment"),
    ("position", HeaderOption.SectionPosition.End, "SectionPosition"),
    ("selectedPosition", HeaderOption.SelectedPosition.NextIsSelected, "SelectedPosition"),
    ("sortIndicator", HeaderOption.SortIndicator.SortDown, "SortIndicator"),
    ("orientation", Qt.Orientation.Vertical, "Orientation"),
    ("textElideMode", Qt.TextElideMode.ElideMiddle, "TextElideMode"),
    ("shadeColor", QtGui.QColor(1, 2, 3), "QColor"),
    ("decorationColor", QtGui.QColor(4, 5, 6), "QColor"),
]
EDITOR_FIELDS = [
    ("iconSize", QtCore.QSize(3, 4), "QSize"),
    ("selectedText", "found", "QString"),
    ("selectCaseSensitivity", Qt.CaseSensitivity.CaseSensitive, "CaseSensitivity"),
]
OPTIONS = [(GridHeaderStyleOption, *field) for field in HEADER_FIELDS] + \
          [(GridEditorStyleOption, *field) for field in EDITOR_FIELDS]


class Unrelated:
    pass


@pytest.mark.parametrize("kind, field, value, type_name", OPTIONS)
def test_field_round_trip(qapp, kind, field, value, type_name):
    option = kind()
    setattr(option, field, value)
    assert getattr(option, field) == value
    # A copy of the option carries the field too.
    assert getattr(kind(option), field) == value


@pytest.mark.parametrize("kind, field, value, type_name", OPTIONS)
def test_wrong_type_names_field_and_type(qapp, kind, field, value, type_name):
    option = kind()
    with pytest.raises(TypeError) as error:
        setattr(option, field, Unrelated())
    assert f"'{field}'" in str(error.value) or field in str(error.value)
    assert type_name in str(error.value)


@pytest.mark.parametrize("kind, field, value, type_name", OPTIONS)
def test_fields_cannot_be_deleted(qapp, kind, field, value, type_name):
    option = kind()
    with pytest.raises(TypeError, match=field):
        delattr(option, field)


def test_section_refuses_a_string():
    with pytest.raises(TypeError, match=r"section.*int|int.*section"):
        GridHeaderStyleOption().section = "1"


@pytest.mark.parametrize("field, change, read", [
    ("font", lambda f: f.setPointSize(21), lambda f: f.pointSize()),
    ("iconSize", lambda s: s.setWidth(33), lambda s: s.width()),
    ("shadeColor", lambda c: c.setRed(99), lambda c: c.red()),
    ("decorationColor", lambda c: c.setBlue(77), lambda c: c.blue()),
])
def test_value_fields_refer_to_the_member(qapp, field, change, read):
    option = GridHeaderStyleOption()
    member = getattr(option, field)
    change(member)
    assert read(getattr(option, field)) == read(member)
    assert getattr(option, field) is member


def test_icon_field_refers_to_the_member(qapp):
    option = GridHeaderStyleOption()
    pixmap = QtGui.QPixmap(8, 8)
    pixmap.fill(Qt.GlobalColor.red)
    option.icon.addPixmap(pixmap)
    assert not option.icon.isNull()


def test_plain_fields_read_as_copies():
    option = GridEditorStyleOption()
    option.selectedText = "abc"
    text = option.selectedText
    option.selectedText = "xyz"
    assert text == "abc"


def test_text_document_is_kept_alive(qapp):
    option = GridHeaderStyleOption()
    document = QtGui.QTextDocument("rich")
    watch = weakref.ref(document)
    option.textDocument = document
    del document
    gc.collect()
    assert watch() is not None
    assert option.textDocument is watch()
    assert option.textDocument.toPlainText() == "rich"

    second = QtGui.QTextDocument("second")
    option.textDocument = second
    gc.collect()
    assert watch() is None
    assert option.textDocument is second


def test_to_header_option():
    option = GridHeaderStyleOption()
    option.section = 3
    option.text = "Caption"
    option.orientation = Qt.Orientation.Horizontal
    header = option.toHeaderOption()
    assert isinstance(header, QtWidgets.QStyleOptionHeaderV2)
    assert header.section == 3
    assert header.text == "Caption"


def test_option_type_and_version():
    option = GridHeaderStyleOption()
    assert option.type == int(GridHeaderStyleOption.StyleOptionType.Type)
    assert option.version == int(GridHeaderStyleOption.StyleOptionVersion.Version)
    editor = GridEditorStyleOption()
    assert editor.version == int(GridEditorStyleOption.StyleOptionVersion.Version)
    assert shiboken6.isValid(editor)
