# SPDX-License-Identifier: MIT
"""The Zarvel namespace's enums as Python sees them."""

import enum

import pytest

from Holbrine.ZarvelBase import Zarvel

FLAG_ENUMS = ["BestFitModeFlag", "DockPanelArea", "SelectionOperator"]
INT_ENUMS = [
    "BackdropWindowEffect", "ContextColor", "DesktopImageAspectStyle", "DockBarArea",
    "EditStrategy", "ExpandingMode", "HighlightEffect", "IconApperance", "ItemDataRoleEx",
    "ItemFlagEx", "ItemPosition", "LayoutArea", "LinesStyle", "ScrollBarsMode",
    "ScrollItemStyle", "SortOrder", "TransitionMode",
]


@pytest.mark.parametrize("name", INT_ENUMS)
def test_plain_enums_are_int_enums(name):
    kind = getattr(Zarvel, name)
    assert issubclass(kind, enum.IntEnum)
    assert not issubclass(kind, enum.Flag)


@pytest.mark.parametrize("name, flags_name", [
    ("BestFitModeFlag", "BestFitMode"),
    ("DockPanelArea", "DockPanelAreas"),
    ("SelectionOperator", "SelectionOperation"),
])
def test_flag_enums_have_their_flags_name(name, flags_name):
    kind = getattr(Zarvel, name)
    assert issubclass(kind, enum.IntFlag)
    assert getattr(Zarvel, flags_name) is kind


@pytest.mark.parametrize("member, value", [
    (Zarvel.BackdropWindowEffect.Mica, 2),
    (Zarvel.BestFitModeFlag.FitToHeaderAndContent, 5),
    (Zarvel.ContextColor.ContextColorOrange, 7),
    (Zarvel.DockBarArea.DockBarFloat, 5),
    (Zarvel.DockPanelArea.InsideDockPanelArea, 16),
    (Zarvel.DockPanelArea.AllDockPanelAreas, 255),
    (Zarvel.EditStrategy.OnRowChange, 1),
    (Zarvel.ExpandingMode.Popup, 3),
    (Zarvel.IconApperance.IconAlignRight, 3),
    (Zarvel.ItemDataRoleEx.ComboBoxRole, 256 + 100),
    (Zarvel.ItemDataRoleEx.QueryIndexRole, 256 + 101),
    (Zarvel.ItemFlagEx.ItemIsInvisible, 0x10000),
    (Zarvel.ItemPosition.AtEnd, 2),
    (Zarvel.LayoutArea.BottomArea, 4),
    (Zarvel.LayoutArea.DefaultArea, 1),
    (Zarvel.LinesStyle.LinesVertical2D, 6),
    (Zarvel.ScrollBarsMode.ScrollAuto, 4),
    (Zarvel.ScrollItemStyle.ScrollByPixel, 1),
    (Zarvel.SelectionOperator.StartCurrent, 16),
    (Zarvel.SortOrder.SortDescending, 2),
    (Zarvel.TransitionMode.Suppress, 2),
])
def test_member_values(member, value):
    assert int(member) == value


def test_flags_combine_and_test():
    areas = Zarvel.DockPanelArea.LeftDockPanelArea | Zarvel.DockPanelArea.TopDockPanelArea
    assert isinstance(areas, Zarvel.DockPanelAreas)
    assert int(areas) == 5
    assert Zarvel.DockPanelArea.TopDockPanelArea in areas
    assert Zarvel.DockPanelArea.RightDockPanelArea not in areas

    fit = Zarvel.BestFitModeFlag.FitToHeader | Zarvel.BestFitModeFlag.FitToViewContent
    assert fit == Zarvel.BestFitModeFlag.FitToHeaderAndViewContent

    op = Zarvel.SelectionOperation(Zarvel.SelectionOperator.Select | Zarvel.SelectionOperator.StartCurrent)
    assert int(op) == 18
    assert int(op & ~Zarvel.SelectionOperator.StartCurrent) == 2


def test_layout_area_alias_is_one_member():
    assert Zarvel.LayoutArea.DefaultArea is Zarvel.LayoutArea.LeftArea
    assert Zarvel.LayoutArea(1).name == "LeftArea"


def test_enum_values_convert_back_from_int():
    assert Zarvel.SortOrder(1) is Zarvel.SortOrder.SortAscending
    assert Zarvel.DockBarArea(3) is Zarvel.DockBarArea.DockBarTop
