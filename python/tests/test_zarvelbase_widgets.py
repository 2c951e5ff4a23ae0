# SPDX-License-Identifier: MIT
"""The widgets of Holbrine.ZarvelBase: popup menu, tool tip, material, colour buttons, scroll area."""

import gc
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelBase as zb

Qt = QtCore.Qt


def settle(app, milliseconds=0):
    loop = QtCore.QEventLoop()
    QtCore.QTimer.singleShot(milliseconds, loop.quit)
    loop.exec()
    app.processEvents()


def click(widget):
    """A left click as the window system delivers it: press, then release."""
    local = QtCore.QPointF(widget.rect().center())
    for kind, buttons in ((QtCore.QEvent.Type.MouseButtonPress, Qt.MouseButton.LeftButton),
                          (QtCore.QEvent.Type.MouseButtonRelease, Qt.MouseButton.NoButton)):
        event = QtGui.QMouseEvent(kind, local, QtCore.QPointF(widget.mapToGlobal(local)), Qt.MouseButton.LeftButton,
                                  buttons, Qt.KeyboardModifier.NoModifier)
        QtWidgets.QApplication.sendEvent(widget, event)


# --- construction and properties -------------------------------------------------------------------

@pytest.mark.parametrize("factory, checks", [
    (lambda: zb.MaterialWidget(blend=zb.MaterialWidget.BlendType.InAppBlend, tintColor=QtGui.QColor("red"),
                               tintOpacity=0.25, noiseOpacity=0.5),
     {"blendType": zb.MaterialWidget.BlendType.InAppBlend, "tintColor": QtGui.QColor("red"),
      "tintOpacity": 0.25, "noiseOpacity": 0.5}),
    (lambda: zb.MaterialWidget(None, Qt.WindowType.Tool),
     {"blendType": zb.MaterialWidget.BlendType.InAppBlend}),
    (lambda: zb.ToolTip("Title", "Body", margin=7),
     {"title": "Title", "text": "Body", "margin": 7}),
    (lambda: zb.ToolTip("T", "B", icon=QtGui.QIcon(), margin=0),
     {"title": "T", "text": "B", "margin": 0}),
    (lambda: zb.ColorButton(),
     {"color": QtGui.QColor(Qt.GlobalColor.darkGray)}),
    (lambda: zb.ColorButton(QtGui.QColor("#123456")),
     {"color": QtGui.QColor("#123456")}),
    (lambda: zb.ColorPickerButton(Qt.GlobalColor.blue),
     {"color": QtGui.QColor(Qt.GlobalColor.blue), "text": "#0000ff"}),
    (lambda: zb.PopupMenu(),
     {"previewWidget": None, "isMultiColumn": False}),
])
def test_construct_with_keywords(qapp, factory, checks):
    widget = factory()
    assert shiboken6.ownedByPython(widget)
    for getter, expected in checks.items():
        assert getattr(widget, getter)() == expected, getter


@pytest.mark.parametrize("kind", [zb.PopupMenu, zb.ToolTip, zb.MaterialWidget, zb.ColorButton, zb.ColorPickerButton,
                                  zb.AbstractScrollArea])
def test_parent_argument_makes_a_child(qapp, kind):
    parent = QtWidgets.QWidget()
    if kind is zb.ToolTip:
        child = kind("title", "text", QtGui.QIcon(), parent)
    elif kind in (zb.ColorButton, zb.ColorPickerButton):
        child = kind(Qt.GlobalColor.red, parent)
    else:
        child = kind(parent)
    assert child.parent() is parent
    assert not shiboken6.ownedByPython(child)
    del parent
    gc.collect()
    assert not shiboken6.isValid(child)


def test_blend_type_takes_members_only(qapp):
    material = zb.MaterialWidget()
    material.setBlendType(zb.MaterialWidget.BlendType.BackgroundBlend)
    assert material.blendType() == zb.MaterialWidget.BlendType.BackgroundBlend
    with pytest.raises(TypeError, match="setBlendType"):
        material.setBlendType(1)


def test_acrylic_brush_is_the_tile(qapp):
    material = zb.MaterialWidget(tintColor=QtGui.QColor(0, 0, 255), tintOpacity=1.0, noiseOpacity=0.0)
    brush = material.createAcrylicBrush()
    assert isinstance(brush, QtGui.QBrush)
    tile = brush.textureImage()
    assert tile.size() == QtCore.QSize(64, 64)
    assert tile.pixelColor(10, 10).blue() > 200 and tile.pixelColor(10, 10).red() < 40


def test_tool_tip_wrap_mode_aliases():
    mode = zb.ToolTip.WrapMode
    assert mode.NoWrap is mode.NativeWrap
    assert int(mode.AutoWrap) == 1


# --- calls from the library into Python ------------------------------------------------------------

class RecordingButton(zb.ColorButton):
    def __init__(self):
        super().__init__(Qt.GlobalColor.white)
        self.brushes = []

    def setBrush(self, brush):
        self.brushes.append(QtGui.QBrush(brush).color().name())
        super().setBrush(brush)

    def sizeHint(self):
        return QtCore.QSize(77, 33)


def test_library_calls_the_overrides(qapp):
    button = RecordingButton()
    button.setColor(QtGui.QColor("#ff0000"))   # the library's setColor calls the virtual setBrush
    assert button.brushes == ["#ff0000"]
    assert button.color() == QtGui.QColor("#ff0000")
    holder = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(holder)
    layout.setContentsMargins(0, 0, 0, 0)
    layout.addWidget(button)
    assert holder.sizeHint() == QtCore.QSize(77, 33)


class CountingMaterial(zb.MaterialWidget):
    painted = 0

    def paintEvent(self, event):
        CountingMaterial.painted += 1
        super().paintEvent(event)


class CountingTip(zb.ToolTip):
    painted = 0

    def paintEvent(self, event):
        CountingTip.painted += 1
        super().paintEvent(event)


class MarkingMenu(zb.PopupMenu):
    def __init__(self):
        super().__init__()
        self.painted = []

    def paintMenuItem(self, painter, option):
        self.painted.append(option.text)
        super().paintMenuItem(painter, option)


@pytest.mark.parametrize("make, count", [
    (lambda: CountingMaterial(blend=zb.MaterialWidget.BlendType.InAppBlend), lambda w: CountingMaterial.painted),
    (lambda: CountingTip("Title", "Text"), lambda w: CountingTip.painted),
])
def test_paint_event_override_reached(qapp, make, count):
    widget = make()
    widget.resize(120, 60)
    before = count(widget)
    image = widget.grab()
    assert not image.isNull()
    assert count(widget) > before


def test_menu_items_painted_through_the_override(qapp):
    menu = MarkingMenu()
    for text in ("First", "Second", "Third"):
        menu.addAction(text)
    menu.resize(menu.sizeHint())
    menu.grab()
    assert {"First", "Second", "Third"} <= set(menu.painted)


# --- signals from real actions ---------------------------------------------------------------------

def test_color_changed_once_per_change(qapp):
    button = zb.ColorButton()
    seen = []
    button.colorChanged.connect(lambda colour: seen.append(colour.name()))
    button.setColor(QtGui.QColor("#00ff00"))
    button.setColor(QtGui.QColor("#00ff00"))
    button.setBrush(QtGui.QBrush(QtGui.QColor("#0000ff")))
    button.setColor(QtGui.QColor("#ff0000"))
    assert seen == ["#00ff00", "#ff0000"]


@pytest.mark.parametrize("answer, selected", [("reject", []), ("accept", ["#336699"])])
def test_picker_click_opens_the_dialog(qapp, answer, selected):
    picker = zb.ColorPickerButton(QtGui.QColor("#ffffff"))
    picker.resize(80, 30)
    picker.show()
    seen, changed = [], []
    picker.colorSelected.connect(lambda colour: seen.append(colour.name()))
    picker.colorChanged.connect(lambda colour: changed.append(colour.name()))

    def answer_dialog():
        dialog = qapp.activeModalWidget()
        if not isinstance(dialog, QtWidgets.QColorDialog):
            QtCore.QTimer.singleShot(20, answer_dialog)
            return
        dialog.setCurrentColor(QtGui.QColor("#336699"))
        getattr(dialog, answer)()

    QtCore.QTimer.singleShot(20, answer_dialog)
    click(picker)
    assert seen == selected
    assert changed == selected
    assert picker.text() == (selected[0] if selected else "#ffffff")
    picker.close()


# --- ownership sites -------------------------------------------------------------------------------

def test_preview_widget_becomes_the_menus_child(qapp):
    menu = zb.PopupMenu()
    preview = QtWidgets.QLabel("preview")
    watch = weakref.ref(preview)
    menu.setPreviewWidget(preview)
    assert shiboken6.isValid(preview) and not shiboken6.ownedByPython(preview)
    del preview
    gc.collect()
    assert watch() is not None and shiboken6.isValid(watch())
    assert menu.previewWidget() is watch()


def test_replaced_preview_stays_with_the_menu(qapp):
    menu = zb.PopupMenu()
    first, second = QtWidgets.QLabel("first"), QtWidgets.QLabel("second")
    menu.setPreviewWidget(first)
    menu.setPreviewWidget(second)
    # The library keeps a replaced preview as its hidden child; so does Python.
    assert first.parent() is menu and first.isHidden()
    assert not shiboken6.ownedByPython(first)
    menu.setPreviewWidget(None)
    assert menu.previewWidget() is None
    assert second.parent() is menu
    del menu
    gc.collect()
    assert not shiboken6.isValid(first) and not shiboken6.isValid(second)


def test_static_tool_tip_reaches_python_without_owning_it(qapp):
    anchor = QtWidgets.QWidget()
    anchor.resize(100, 100)
    anchor.show()
    zb.ToolTip.showToolTip(anchor.mapToGlobal(QtCore.QPoint(10, 10)), "Title", "Body", QtGui.QIcon(), anchor)
    tip = zb.ToolTip.instance()
    assert type(tip) is zb.ToolTip
    assert not shiboken6.ownedByPython(tip)
    assert zb.ToolTip.isToolTipVisible()
    assert (tip.title(), tip.text()) == ("Title", "Body")
    zb.ToolTip.hideToolTip()
    settle(qapp, 400)
    assert not zb.ToolTip.isToolTipVisible()
    anchor.close()
    del anchor
    gc.collect()
    settle(qapp)
    assert not shiboken6.isValid(tip) or not tip.isVisible()


# --- the scroll area --------------------------------------------------------------------------------

class ZoomingArea(zb.AbstractScrollArea):
    """The zooming subclass the library leaves to derived components, in Python."""

    def __init__(self):
        super().__init__()
        self.factor = 1.0
        self.invalidated = []
        self.setup = []

    def scaleFactor(self):
        return self.factor

    def setScaleFactor(self, factor):
        self.factor = factor
        return True

    def invalidate(self, rect=QtCore.QRect()):
        self.invalidated.append(QtCore.QRect(rect))
        super().invalidate(rect)

    def setupViewport(self, viewport):
        self.setup.append(viewport)
        super().setupViewport(viewport)


def test_scroll_area_basics(qapp):
    area = zb.AbstractScrollArea()
    assert isinstance(area, QtWidgets.QAbstractScrollArea)
    assert area.scaleFactor() == 1.0
    assert area.viewportSizeHint() == QtCore.QSize(0, 0)
    area.setScrollBarsTransparent(True)
    assert area.isScrollBarsTransparent()
    area.setKineticAnimationEnabled(False)
    assert not area.isKineticAnimationEnabled()
    area.horizontalScrollBar().setRange(0, 1000)
    area.verticalScrollBar().setRange(0, 1000)
    area.scrollTo(12.5, 40.25)
    assert (area.horizontalOffset(), area.verticalOffset()) == (12.5, 40.25)
    assert area.mapToViewport(QtCore.QPointF(1, 1)) == QtCore.QPointF(13.5, 41.25)
    assert area.mapFromViewport(QtCore.QPointF(13.5, 41.25)) == QtCore.QPointF(1, 1)
    assert not area.scrollToViewport(QtCore.QPointF(13.5, 41.25), QtCore.QPointF(1, 1))


def test_scroll_area_overrides_reached(qapp):
    area = ZoomingArea()
    area.setKineticAnimationEnabled(False)
    area.horizontalScrollBar().setRange(0, 1000)
    area.verticalScrollBar().setRange(0, 1000)
    # The library's scrollAndScale goes through the virtual scale setter and
    # scroll, and the scroll through the virtual invalidate.
    area.scrollAndScale(QtCore.QPointF(110, 220), QtCore.QPointF(10, 20), 2.0)
    assert area.factor == 2.0
    assert (area.horizontalOffset(), area.verticalOffset()) == (100.0, 200.0)
    assert area.invalidated and not area.invalidated[-1].isValid()
    # Qt's setViewport hands the new viewport to the virtual setupViewport.
    viewport = QtWidgets.QWidget()
    area.setViewport(viewport)
    assert area.setup[-1] is viewport


def test_setup_viewport_takes_the_widget_as_a_child(qapp):
    area = zb.AbstractScrollArea()
    viewport = QtWidgets.QWidget()
    watch = weakref.ref(viewport)
    area.setupViewport(viewport)
    assert not shiboken6.ownedByPython(viewport)
    del viewport
    gc.collect()
    assert watch() is not None and shiboken6.isValid(watch())
    area.setViewport(watch())
    assert area.viewport() is watch()
    del area
    gc.collect()
    assert watch() is None or not shiboken6.isValid(watch())
