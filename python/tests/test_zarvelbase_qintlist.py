# SPDX-License-Identifier: MIT
"""The module's opaque QList<int>: sequence operations, error texts, variants."""

import re

import pytest
from PySide6 import QtCore

from Holbrine import ZarvelBase
from Holbrine.ZarvelBase import QIntList

CONSTANT = re.compile(r"(libshiboken: )?Attempt to modify a constant container\.")
OUT_OF_BOUNDS = re.compile(r"(libshiboken: )?index out of bounds")


def make(*items):
    values = QIntList()
    for item in items:
        values.append(item)
    return values


def test_append_and_prepend():
    values = QIntList()
    values.append(3)
    values.prepend(1)
    assert len(values) == 2
    assert values[0] == 1
    assert values[-1] == 3
    values.push_back(4)
    values.push_front(0)
    assert [values[i] for i in range(len(values))] == [0, 1, 3, 4]


@pytest.mark.parametrize("pop, rest", [
    ("pop_back", [1, 2]),
    ("removeLast", [1, 2]),
    ("pop_front", [2, 3]),
    ("removeFirst", [2, 3]),
])
def test_pop_removes_one_item(pop, rest):
    values = make(1, 2, 3)
    assert getattr(values, pop)() is None
    assert [values[i] for i in range(len(values))] == rest


@pytest.mark.parametrize("pop", ["pop_back", "removeLast", "pop_front", "removeFirst"])
def test_pop_on_empty_list_raises_index_error(pop):
    values = QIntList()
    with pytest.raises(IndexError, match="empty"):
        getattr(values, pop)()
    assert len(values) == 0
    values.append(5)
    getattr(values, pop)()
    with pytest.raises(IndexError):
        getattr(values, pop)()


def test_item_write_and_negative_index():
    values = make(1, 2, 3)
    values[0] = 10
    values[-1] = 30
    assert [values[i] for i in range(3)] == [10, 2, 30]


@pytest.mark.parametrize("index", [2, 5, -3])
def test_index_out_of_bounds(index):
    values = make(1, 2)
    with pytest.raises(IndexError, match=OUT_OF_BOUNDS):
        values[index]
    with pytest.raises(IndexError, match=OUT_OF_BOUNDS):
        values[index] = 1
    # The range is checked before the value is looked at.
    with pytest.raises(IndexError, match=OUT_OF_BOUNDS):
        values[index] = "not an int"


@pytest.mark.filterwarnings("ignore:libshiboken. Overflow:RuntimeWarning")
@pytest.mark.parametrize("value", ["1", 1.5, None, 2**40])
def test_wrong_item_type_leaves_the_list(value):
    values = make(7)
    with pytest.raises((TypeError, OverflowError)):
        values[0] = value
    assert values[0] == 7


def test_deleting_an_item_is_refused():
    values = make(1, 2)
    with pytest.raises(TypeError):
        del values[0]
    assert len(values) == 2


@pytest.mark.parametrize("method, argument, text", [
    ("append", 1.5, "wrong type passed to append."),
    ("push_front", "x", "wrong type passed to append."),
    ("reserve", "10", "wrong type passed to reserve()."),
])
def test_wrong_argument_texts(method, argument, text):
    values = QIntList()
    with pytest.raises(TypeError, match=re.escape(text)):
        getattr(values, method)(argument)
    assert len(values) == 0


def test_clear_reserve_and_capacity():
    values = QIntList()
    assert values.capacity() == 0
    values.reserve(100)
    assert values.capacity() >= 100
    values.append(1)
    values.clear()
    assert len(values) == 0


def test_data_buffers_show_the_items():
    values = make(1, 2, 3)
    writable = memoryview(values.data())
    assert writable.nbytes == 12
    assert bytes(memoryview(values.constData())) == bytes(writable)
    assert int.from_bytes(bytes(writable)[4:8], "little") == 2


def test_no_slicing():
    values = make(1, 2, 3)
    with pytest.raises(TypeError):
        values[0:2] = [5, 6]


def test_type_is_the_modules_own_and_final():
    assert ZarvelBase.QIntList is QIntList
    assert QIntList.__module__ == "Holbrine.ZarvelBase"
    assert QIntList is not QtCore.QIntList
    with pytest.raises(TypeError):
        type("Derived", (QIntList,), {})


def test_stored_into_a_variant_it_copies_the_list(qapp):
    values = make(4, 5)
    item = QtCore.QObject()
    item.setProperty("numbers", values)
    values.append(6)
    assert item.property("numbers") == [4, 5]
