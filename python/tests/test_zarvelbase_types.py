# SPDX-License-Identifier: MIT
"""The classes of Holbrine.ZarvelBase: bases, construction, subclassing."""

import enum

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase as zb

BASES = [
    ("AbstractScrollArea", QtWidgets.QAbstractScrollArea),
    ("AbstractScrollWidgetBar", QtWidgets.QWidget),
    ("ScrollWidgetBar", zb.AbstractScrollWidgetBar),
    ("BaseEventArgs", QtCore.QObject),
    ("ColorButton", QtWidgets.QAbstractButton),
    ("ColorPickerButton", zb.ColorButton),
    ("MaterialWidget", QtWidgets.QWidget),
    ("PopupMenu", QtWidgets.QMenu),
    ("ToolTip", QtWidgets.QFrame),
    ("CommonStyle", QtWidgets.QProxyStyle),
    ("GridEditorStyleOption", QtWidgets.QStyleOptionViewItem),
    ("GridHeaderStyleOption", QtWidgets.QStyleOptionComplex),
    ("IXmlStreamReader", QtCore.QObject),
    ("IXmlStreamWriter", QtCore.QObject),
    ("WindowTitleBar", QtCore.QObject),
    ("XmlStreamReader", zb.IXmlStreamReader),
    ("XmlStreamWriter", zb.IXmlStreamWriter),
]

# Classes that a Python program may derive from; the XML streams are final.
SUBCLASSABLE = ["AbstractScrollArea", "AbstractScrollWidgetBar", "ScrollWidgetBar", "BaseEventArgs", "ColorButton", "ColorPickerButton", "CommonStyle", "FluentIcons", "FluentIconsBold",
                "FluentIconsRegular", "GridEditorStyleOption", "GridHeaderStyleOption", "MaterialWidget", "PopupMenu",
                "SegoeMDL2Font", "ToolTip", "WindowTitleBar"]
FINAL = ["XmlStreamReader", "XmlStreamWriter"]


@pytest.mark.parametrize("name, base", BASES)
def test_python_base(name, base):
    kind = getattr(zb, name)
    assert kind.__bases__ == (base,)
    assert kind.__module__ == "Holbrine.ZarvelBase"


def test_reading_a_type_twice_gives_the_same_object():
    assert zb.CommonStyle is zb.CommonStyle
    import Holbrine.ZarvelBase as again
    assert again is zb


@pytest.mark.parametrize("name", SUBCLASSABLE)
def test_subclassable(name):
    derived = type("Derived" + name, (getattr(zb, name),), {})
    assert issubclass(derived, getattr(zb, name))


@pytest.mark.parametrize("name", FINAL)
def test_final(name):
    with pytest.raises(TypeError):
        type("Derived" + name, (getattr(zb, name),), {})


@pytest.mark.parametrize("factory", [
    lambda: zb.BaseEventArgs(),
    lambda: zb.CommonStyle(),
    lambda: zb.CommonStyle("Fusion"),
    lambda: zb.CommonStyle(QtWidgets.QCommonStyle()),
    lambda: zb.CommonStyle(animationEnabled=False, ignoreDialogs=True, ignoreScrollBars=True),
    lambda: zb.GridEditorStyleOption(),
    lambda: zb.GridHeaderStyleOption(),
    lambda: zb.GridHeaderStyleOption(zb.GridHeaderStyleOption()),
    lambda: zb.XmlStreamReader(),
    lambda: zb.XmlStreamReader(QtCore.QBuffer()),
    lambda: zb.XmlStreamWriter(QtCore.QBuffer(), QtCore.QCoreApplication.instance()),
    lambda: zb.SegoeMDL2Font(),
    lambda: zb.SegoeMDL2Font(QtGui.QFont("Sans", 9)),
    lambda: zb.FluentIcons("Sans"),
    lambda: zb.FluentIconsBold(),
    lambda: zb.FluentIconsRegular(),
])
def test_construct(qapp, factory):
    item = factory()
    assert shiboken6.isValid(item)


@pytest.mark.parametrize("name", ["IXmlStreamReader", "IXmlStreamWriter"])
def test_interfaces_cannot_be_created_or_derived(name):
    # Only the libraries make readers and writers of these kinds.
    with pytest.raises(TypeError):
        getattr(zb, name)()
    with pytest.raises(TypeError):
        type("Derived" + name, (getattr(zb, name),), {})


def test_namespace_cannot_be_instantiated():
    with pytest.raises(TypeError, match="Zarvel"):
        zb.Zarvel()


def test_common_style_keywords_set_properties(qapp):
    style = zb.CommonStyle(animationEnabled=False, ignoreDialogs=True, ignoreScrollBars=True)
    assert not style.isAnimationEnabled()
    assert style.isDialogsIgnored()
    assert style.isScrollBarsIgnored()
    # PySide 6.8 reports an unknown keyword as an AttributeError.
    with pytest.raises((TypeError, AttributeError), match="noSuchProperty"):
        zb.CommonStyle(noSuchProperty=1)


def test_parent_keyword_makes_a_child(qapp):
    parent = QtCore.QObject()
    reader = zb.XmlStreamReader(parent=parent)
    assert reader.parent() is parent
    assert not shiboken6.ownedByPython(reader)
    del parent
    assert not shiboken6.isValid(reader)


ENUMS = [
    ("CommonStyle", "ComplexControlEx", "CC_GridHeaderSection", QtWidgets.QStyle.ComplexControl.CC_CustomBase.value + 7),
    ("CommonStyle", "ContentsTypeEx", "CT_ToggleSwitch", QtWidgets.QStyle.ContentsType.CT_CustomBase.value + 4),
    ("CommonStyle", "ControlElementEx", "CE_ToggleSwitch", QtWidgets.QStyle.ControlElement.CE_CustomBase.value + 17),
    ("CommonStyle", "PixelMetricEx", "PM_RibbonGroupReducedWidth", QtWidgets.QStyle.PixelMetric.PM_CustomBase.value + 1),
    ("CommonStyle", "PrimitiveElementEx", "PE_RibbonBarArea", QtWidgets.QStyle.PrimitiveElement.PE_CustomBase.value + 1),
    ("CommonStyle", "StandardPixmapEx", "SP_NavigationBackButton", QtWidgets.QStyle.StandardPixmap.SP_CustomBase.value + 11),
    ("CommonStyle", "StyleHintEx", "SH_TitleBar_Height", QtWidgets.QStyle.StyleHint.SH_CustomBase.value + 8),
    ("CommonStyle", "SubControlEx", "SC_TitleBarBackButton", 0x200),
    ("CommonStyle", "SubElementEx", "SE_ToggleSwitchContents", QtWidgets.QStyle.SubElement.SE_CustomBase.value + 2),
    ("WindowTitleBar", "SystemButton", "DarkModeButton", 0x8),
    ("WindowTitleBar", "WidgetAlign", "AlignClient", 2),
    ("SegoeMDL2Font", "IconSymbol", "Accept", 1),
    ("FluentIcons", "IconSymbol", "AccessTime_20Bold", 0),
    ("FluentIconsRegular", "IconSymbol", "AccessTime_24", 1),
    ("FluentIconsBold", "IconSymbol", "AccessTime_20", 0),
    ("GridHeaderStyleOption", "StyleOptionType", "Type", QtWidgets.QStyleOption.OptionType.SO_ComplexCustomBase.value + 1),
    ("GridHeaderStyleOption", "StyleOptionVersion", "Version", 1),
    ("GridEditorStyleOption", "StyleOptionVersion", "Version", 101),
    ("MaterialWidget", "BlendType", "BackgroundBlend", 2),
    ("ToolTip", "WrapMode", "AutoWrap", 1),
]


@pytest.mark.parametrize("owner, name, member, value", ENUMS)
def test_class_enums(owner, name, member, value):
    kind = getattr(getattr(zb, owner), name)
    assert issubclass(kind, enum.IntEnum)
    assert not issubclass(kind, enum.Flag)
    assert int(getattr(kind, member)) == value


def test_enum_arguments_take_members_only(qapp):
    window = QtWidgets.QWidget()
    bar = zb.WindowTitleBar(window)
    bar.setSystemButtonVisible(zb.WindowTitleBar.SystemButton.BackButton, True)
    assert bar.isSystemButtonVisible(zb.WindowTitleBar.SystemButton.BackButton)
    with pytest.raises(TypeError, match="setSystemButtonVisible"):
        bar.setSystemButtonVisible(4, True)


def test_wrong_arguments_name_the_function(qapp):
    with pytest.raises(TypeError, match="WindowTitleBar.setTitleHeight"):
        window = QtWidgets.QWidget()
        zb.WindowTitleBar(window).setTitleHeight("high")


def adopt(factory):
    def make(parent):
        item = factory()
        item.setParent(parent)
        return item
    return make


@pytest.mark.parametrize("factory, kind", [
    (lambda parent: zb.XmlStreamReader(parent=parent), zb.XmlStreamReader),
    (lambda parent: zb.XmlStreamWriter(parent=parent), zb.XmlStreamWriter),
    (adopt(zb.BaseEventArgs), zb.BaseEventArgs),
    (adopt(zb.CommonStyle), zb.CommonStyle),
    (lambda parent: zb.ColorPickerButton(parent=parent), zb.ColorPickerButton),
    (lambda parent: zb.PopupMenu(parent), zb.PopupMenu),
    (lambda parent: zb.AbstractScrollArea(parent), zb.AbstractScrollArea),
    (lambda parent: zb.MaterialWidget(parent), zb.MaterialWidget),
    (lambda parent: zb.ScrollWidgetBar(parent, QtCore.Qt.Orientation.Horizontal), zb.ScrollWidgetBar),
])
def test_object_reached_by_pointer_gets_its_own_type(qapp, factory, kind):
    parent = QtWidgets.QWidget()
    item = factory(parent)
    # Forget the wrapper: the object lives on as the parent's child and comes
    # back through a plain QObject pointer, as a library-made object would.
    shiboken6.invalidate(item)
    del item
    found = parent.findChild(QtCore.QObject)
    assert type(found) is kind
    assert not shiboken6.ownedByPython(found)
