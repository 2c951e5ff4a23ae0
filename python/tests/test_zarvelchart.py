# SPDX-License-Identifier: MIT
"""Holbrine.ZarvelChart from Python: classes, enums, signals, ownership between Python and the chart, models."""

import gc
import itertools
import weakref

import pytest
import shiboken6
from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine import ZarvelChart
from Holbrine.ZarvelChart import (Chart, ChartAxis, ChartBarSeries2D, ChartBarSeriesLabel, ChartDataPoint,
                                  ChartHitInfo, ChartLegend, ChartLineSeries2D, ChartMarker, ChartModelController,
                                  ChartObject, ChartPieSeries, ChartPieSeries2D, ChartPieSeriesLabel,
                                  ChartPyramidSeriesLabel, ChartSeries, ChartSeries2D, ChartTitle, ChartView2D)


def collect():
    gc.collect()
    QtWidgets.QApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
    gc.collect()


def deaths(*objects, into=None):
    """Names of the given QObjects whose library objects have been destroyed so far, told by a sentinel child
    (a connection to the object's own destroyed signal would keep a library-made wrapper alive)."""
    dead = [] if into is None else into
    for name, obj in objects:
        sentinel = QtCore.QObject(obj)
        sentinel.destroyed.connect(lambda _=None, n=name: dead.append(n))
    return dead


@pytest.fixture
def chart(qapp):
    chart = Chart()
    chart.resize(400, 300)
    yield chart
    if shiboken6.isValid(chart):
        shiboken6.delete(chart)
    collect()


def send_mouse(widget, kind, at, button):
    held = button if kind == QtCore.QEvent.Type.MouseButtonPress else QtCore.Qt.MouseButton.NoButton
    event = QtGui.QMouseEvent(kind, QtCore.QPointF(at), QtCore.QPointF(widget.mapToGlobal(at)), button, held,
                              QtCore.Qt.KeyboardModifier.NoModifier)
    QtWidgets.QApplication.sendEvent(widget, event)


def line_with(points, cls=ChartLineSeries2D):
    series = cls()
    for x, y in points:
        series.addXY(x, y)
    return series


BASES = {
    "Chart": QtWidgets.QWidget, "ChartObject": QtCore.QObject, "ChartView": QtCore.QObject,
    "ChartSeries": QtCore.QObject, "ChartAxis": QtCore.QObject, "ChartMarker": QtCore.QObject,
    "ChartModelController": QtCore.QObject, "ChartTitle": "ChartObject", "ChartLegend": "ChartObject",
    "ChartSeriesLabel": "ChartObject", "ChartAxisTitle": "ChartObject", "ChartAxisTickMarks": "ChartObject",
    "ChartAxisLabel": "ChartObject", "ChartBarSeriesLabel": "ChartSeriesLabel",
    "ChartPieSeriesLabel": "ChartSeriesLabel", "ChartPointSeriesLabel": "ChartSeriesLabel",
    "ChartPyramidSeriesLabel": "ChartSeriesLabel", "ChartView2D": "ChartView", "ChartPieView2D": "ChartView",
    "ChartPieView3D": "ChartView", "ChartPyramidView2D": "ChartView", "ChartPyramidView3D": "ChartView",
    "ChartFunnelView2D": "ChartView", "ChartFunnelView3D": "ChartView", "ChartAxisX": "ChartAxis",
    "ChartAxisY": "ChartAxis", "ChartSeries2D": "ChartSeries", "ChartPieSeries": "ChartSeries",
    "ChartPyramidSeries": "ChartSeries", "ChartPointSeries": "ChartSeries2D", "ChartBarSeries2D": "ChartSeries2D",
    "ChartOpenHighLowCloseSeries": "ChartSeries2D", "ChartLineSeries2D": "ChartPointSeries",
    "ChartAreaSeries2D": "ChartPointSeries", "ChartBubbleSeries2D": "ChartPointSeries",
    "ChartSplineSeries2D": "ChartLineSeries2D", "ChartStepLineSeries2D": "ChartLineSeries2D",
    "ChartSplineAreaSeries2D": "ChartAreaSeries2D", "ChartStackedAreaSeries2D": "ChartAreaSeries2D",
    "ChartStackedSplineAreaSeries2D": "ChartStackedAreaSeries2D", "ChartStackedBarSeries2D": "ChartBarSeries2D",
    "ChartCandleStickSeries": "ChartOpenHighLowCloseSeries", "ChartPieSeries2D": "ChartPieSeries",
    "ChartPieSeries3D": "ChartPieSeries2D", "ChartDoughnutSeries2D": "ChartPieSeries2D",
    "ChartDoughnutSeries3D": "ChartDoughnutSeries2D", "ChartPyramidSeries2D": "ChartPyramidSeries",
    "ChartPyramidSeries3D": "ChartPyramidSeries", "ChartFunnelSeries": "ChartPyramidSeries",
    "ChartFunnelSeries2D": "ChartFunnelSeries", "ChartFunnelSeries3D": "ChartFunnelSeries",
    "ChartDataPoint": shiboken6.Shiboken.Object, "ChartHitInfo": shiboken6.Shiboken.Object,
    "ChartPolarView2D": "ChartView", "ChartPolarAxisX": "ChartAxis", "ChartPolarAxisY": "ChartAxis",
    "ChartPolarPointSeriesLabel": "ChartPointSeriesLabel", "ChartPolarPointSeries2D": "ChartSeries2D",
    "ChartPolarLineSeries2D": "ChartPolarPointSeries2D", "ChartPolarAreaSeries2D": "ChartPolarPointSeries2D",
    "ChartPolarSplineSeries2D": "ChartPolarLineSeries2D", "ChartPolarSplineAreaSeries2D": "ChartPolarAreaSeries2D",
}


def test_every_class_of_the_library_is_bound():
    assert len(BASES) == 62
    bound = {name for name in dir(ZarvelChart) if isinstance(getattr(ZarvelChart, name), type)
             and issubclass(getattr(ZarvelChart, name), shiboken6.Shiboken.Object)}
    assert bound == set(BASES)


@pytest.mark.parametrize("name", BASES)
def test_class_has_its_direct_base(name):
    base = BASES[name]
    if isinstance(base, str):
        base = getattr(ZarvelChart, base)
    assert getattr(ZarvelChart, name).__bases__[0] is base


ENUMS = [
    (Chart.Theme, dict(Default=0, Office=1, Fire=2, Sunny=3, Blue=4, Gray=5, Green=6, AzureOffice=7, BlueSunny=8,
                       GreenGreen=9, GrayGray=10, BlackBlue=11)),
    (ChartObject.UpdateOptions, dict(NonUpdate=0, UpdateView=1, UpdateLayout=2, UpdateRedraw=4)),
    (ChartMarker.Type, dict(Circle=0, Square=1, Diamond=2, Triangle=3, Pentagon=4, Hexagon=5, Star=6)),
    (ZarvelChart.ChartPolarView2D.Type, dict(Circle=0, Polygon=1)),
    (ChartSeries2D.ScaleType, dict(ScaleQualitative=0, ScaleNumerical=1, ScaleDateTime=2)),
    (ChartAxis.Alignment, dict(AxisNear=0, AxisFar=1)),
    (ChartLegend.LegendDirection, dict(LegendTopToBottom=0, LegendLeftToRight=1)),
    (ChartLegend.LegendAlignment, dict(LegendNearOutside=0, LegendNear=1, LegendCenter=2, LegendFar=3,
                                       LegendFarOutside=4)),
    (ChartTitle.DockPosition, dict(TopDock=0, BottomDock=1, LeftDock=2, RightDock=3)),
    (ChartBarSeriesLabel.BarLabelPosition, dict(ChartBarLabelTop=0, ChartBarLabelCenter=1)),
    (ChartPieSeriesLabel.PieLabelPosition, dict(PieLabelOutside=0, PieLabelInside=1, PieLabelRadial=2)),
    (ChartPyramidSeriesLabel.Position, dict(Left=0, Right=1, Center=2)),
    (ChartHitInfo.HitInfoTest, dict(HitNone=0, HitChartArea=2, HitAxis=4, HitAxisGridLine=8, HitLegend=16,
                                    HitLegendEntry=32, HitTitle=64, HitAxisName=128, HitView=256, HitDataPoint=512,
                                    HitDataLabel=1024, HitAxisScrollBar=2048, HitAxisThumb=4096,
                                    HitAxisResizeBand=8192, HitObject=16384, HitAllAxisElements=0x3884,
                                    HitAllElements=0xFFFF)),
]


@pytest.mark.parametrize("enum, members", ENUMS, ids=[each[0].__qualname__ for each in ENUMS])
def test_enums_are_int_enums_with_the_librarys_values(enum, members):
    import enum as pyenum
    assert issubclass(enum, pyenum.IntEnum)
    assert {member.name: member.value for member in enum} == members


@pytest.mark.parametrize("name", ["ChartView", "ChartSeries", "ChartSeries2D", "ChartPieSeries",
                                  "ChartPyramidSeries", "ChartFunnelSeries", "ChartModelController"])
def test_library_made_classes_cannot_be_constructed(qapp, name):
    with pytest.raises(TypeError):
        getattr(ZarvelChart, name)()


def test_the_abstract_axis_is_made_only_through_a_subclass(qapp):
    view = ChartView2D()
    with pytest.raises(NotImplementedError, match="'ChartAxis' represents a C\\+\\+ abstract class"):
        ChartAxis(view)
    with pytest.raises((TypeError, NotImplementedError)):
        ChartAxis()
    shiboken6.delete(view)


def test_properties_and_keywords(chart):
    chart.setTheme(Chart.Theme.Fire)
    assert chart.property("theme") == Chart.Theme.Fire and chart.theme() is Chart.Theme.Fire
    chart.setProperty("areasSpacing", 7)
    assert chart.areasSpacing() == 7
    made = Chart(theme=Chart.Theme.Blue, areasSpacing=3)
    assert made.theme() == Chart.Theme.Blue and made.areasSpacing() == 3
    series = ChartLineSeries2D()
    point = series.addXY(1.5, 2.5, label="first", color=QtGui.QColor("red"))
    assert (point.valueX(), point.valueY(), point.label(), point.color()) == (1.5, 2.5, "first", QtGui.QColor("red"))
    series.addY(4.0, label="second")
    assert series.count() == 2 and series.at(1).label() == "second"
    with pytest.raises((TypeError, AttributeError), match="colour"):
        series.addXY(1.0, 2.0, colour=QtGui.QColor("red"))
    with pytest.raises(TypeError):
        chart.setTheme(3)
    series.setProperty("isVisible", False)
    assert not series.isVisible()
    title = ChartTitle(chart)
    assert isinstance(title.property("dockPosition"), int)


def test_list_of_points_and_a_python_list_add_the_same_data():
    points = [(0.0, 1.0), (1.0, 3.5), (2.0, -2.0)]
    by_point = ChartLineSeries2D()
    by_point.addXY([QtCore.QPointF(x, y) for x, y in points], ["a", "b", "c"])
    by_pair = line_with(points)
    assert [(by_point.at(i).valueX(), by_point.at(i).valueY(), by_point.at(i).label()) for i in range(3)] \
        == [(x, y, label) for (x, y), label in zip(points, "abc")]
    assert [(by_pair.at(i).valueX(), by_pair.at(i).valueY()) for i in range(3)] == points


def test_data_point_is_a_copyable_value():
    point = ChartDataPoint(1.0, 2.0, "label")
    copy = ChartDataPoint(point)
    copy.setValueY(9.0)
    assert (point.valueY(), copy.valueY(), copy.label()) == (2.0, 9.0, "label")


def test_series_appended_to_the_chart_belongs_to_it(chart):
    series = line_with([(0, 1), (1, 2)])
    dead = deaths(("series", series))
    chart.appendSeries(series)
    assert not shiboken6.ownedByPython(series)
    del series
    collect()
    assert dead == [] and len(chart.series()) == 1 and chart.series()[0].count() == 2
    shiboken6.delete(chart)
    assert dead == ["series"]


def test_removed_series_is_pythons_again(chart):
    series = line_with([(0, 1)])
    chart.appendSeries(series)
    dead = deaths(("series", series))
    assert chart.removeSeries(series)
    assert chart.series() == [] and shiboken6.ownedByPython(series)
    chart.grab()
    del series
    collect()
    assert dead == ["series"]
    chart.grab()


def test_removed_view_goes_with_its_series_and_their_wrappers_turn_invalid(chart):
    series = line_with([(0, 1), (1, 0)])
    chart.appendSeries(series)
    kept = ChartPieSeries2D()
    kept.add(2.0)
    chart.appendSeries(kept)
    view = series.view()
    dead = deaths(("view", view), ("series", series))
    chart.removeView(view)
    assert not shiboken6.isValid(view) and not shiboken6.isValid(series)
    assert sorted(dead) == ["series", "view"] and chart.series() == [kept]
    chart.grab()
    del view, series
    collect()


HOLDERS = ["chart", "view", "series", "axis"]


@pytest.mark.parametrize("order", list(itertools.permutations(HOLDERS)), ids="-".join)
@pytest.mark.parametrize("how", ["python", "c++"])
def test_chart_parts_deleted_in_every_order(qapp, order, how):
    """Parts of one chart go one after another, from Python (shiboken6.delete of what Python made, the
    reference dropped for the library-made axis) or from C++ (deleteLater); the chart paints after each step
    while it lives, and every part dies exactly once."""
    objects = {"chart": Chart()}
    objects["view"] = ChartView2D()
    objects["chart"].appendView(objects["view"])
    objects["series"] = line_with([(0, 1), (1, 3), (2, 2)])
    objects["chart"].appendSeries(objects["series"])
    objects["axis"] = objects["view"].axisX()
    assert objects["series"].view() is objects["view"]
    dead = deaths(*objects.items())
    objects["chart"].resize(300, 200)
    for name in order:
        obj = objects.pop(name)
        if shiboken6.isValid(obj):
            if how == "c++":
                obj.deleteLater()
            elif name != "axis":
                shiboken6.delete(obj)
        del obj
        collect()
        chart = objects.get("chart")
        if chart is not None and shiboken6.isValid(chart):
            chart.grab()
            for series in chart.series():
                assert series.count() == 3
    assert sorted(dead) == sorted(HOLDERS)


def test_chart_deleted_from_cpp_invalidates_its_series_wrapper(qapp):
    chart = Chart()
    series = line_with([(0, 1)])
    chart.appendSeries(series)
    chart.deleteLater()
    collect()
    assert not shiboken6.isValid(series)
    with pytest.raises(RuntimeError):
        series.count()


def test_model_set_on_a_series_is_kept_alive_and_released_on_replace(chart):
    series = ChartLineSeries2D()
    model = QtGui.QStandardItemModel(3, 2)
    for row, (x, y) in enumerate([(1, 10), (2, 30), (3, 20)]):
        model.setItem(row, 0, QtGui.QStandardItem(str(x)))
        model.setItem(row, 1, QtGui.QStandardItem(str(y)))
    controller = series.modelController()
    assert isinstance(controller, ChartModelController)
    controller.setAxisXColumn(0)
    controller.setAxisYColumn(1)
    first = weakref.ref(model)
    series.setModel(model)
    chart.appendSeries(series)
    del model
    collect()
    assert first() is not None
    assert [series.at(i).valueY() for i in range(series.count())] == [10, 30, 20]
    first().setItem(1, 1, QtGui.QStandardItem("35"))
    assert series.at(1).valueY() == 35
    chart.grab()
    series.setModel(QtGui.QStandardItemModel())
    collect()
    assert first() is None
    chart.grab()


def test_controller_keeps_its_model_alive(chart):
    series = ChartBarSeries2D()
    chart.appendSeries(series)
    model = QtGui.QStandardItemModel(2, 2)
    kept = weakref.ref(model)
    series.modelController().setModel(model)
    del model
    collect()
    assert kept() is not None and series.modelController().model() is kept()
    series.modelController().setModel(None)
    collect()
    assert kept() is None
    chart.grab()


def test_signals_of_legend_title_and_label_reach_python(chart):
    chart.appendSeries(line_with([(0, 1), (1, 2)]))
    seen = []
    legend = chart.legend()
    legend.visibleChanged.connect(lambda visible: seen.append(("legend", visible)))
    legend.fontChanged.connect(lambda font: seen.append(("font", font.pointSize())))
    title = ChartTitle()
    chart.appendTitle(title)
    title.visibleChanged.connect(lambda visible: seen.append(("title", visible)))
    label = chart.series()[0].label()
    label.visibleChanged.connect(lambda visible: seen.append(("label", visible)))
    legend.setVisible(not legend.isVisible())
    font = QtGui.QFont(legend.font())
    font.setPointSize(21)
    legend.setFont(font)
    title.setVisible(not title.isVisible())
    label.setVisible(not label.isVisible())
    assert [name for name, _ in seen] == ["legend", "font", "title", "label"]
    assert seen[1] == ("font", 21)


def show_tracked_bars(chart):
    """Shows the chart with three bars, tracking the mouse over every element."""
    series = ChartBarSeries2D()
    for y in (5, 9, 7):
        series.addY(y)
    chart.appendSeries(series)
    chart.enableMouseTrackingMode()
    chart.show()
    QtWidgets.QApplication.processEvents()


def test_mouse_hit_signals_reach_python(chart):
    show_tracked_bars(chart)
    kept = []
    chart.chartMouseUp.connect(lambda hit: kept.append((hit.hitInfo(), hit.pointIndex(), hit.hitPoint())))
    chart.chartMouseTrack.connect(lambda hit: kept.append(("track", hit.hitInfo())))
    centre = chart.rect().center()
    send_mouse(chart, QtCore.QEvent.Type.MouseMove, centre, QtCore.Qt.MouseButton.NoButton)
    send_mouse(chart, QtCore.QEvent.Type.MouseButtonPress, centre, QtCore.Qt.MouseButton.LeftButton)
    send_mouse(chart, QtCore.QEvent.Type.MouseButtonRelease, centre, QtCore.Qt.MouseButton.LeftButton)
    ups = [each for each in kept if each[0] != "track"]
    assert ups and ups[-1][2] == centre
    assert isinstance(ups[-1][0], ChartHitInfo.HitInfoTest) and ups[-1][0] != ChartHitInfo.HitNone
    assert any(each[0] == "track" for each in kept)


def test_exported_png_shows_the_series_colour(chart, tmp_path):
    series = ChartBarSeries2D()
    for y in (5, 9, 7):
        series.addY(y)
    series.setColor(QtGui.QColor(200, 20, 20))
    chart.appendSeries(series)
    path = tmp_path / "chart.png"
    assert chart.exportToFile(str(path))
    image = QtGui.QImage(str(path))
    assert not image.isNull() and image.width() > 100
    reddish = sum(1 for x in range(0, image.width(), 2) for y in range(0, image.height(), 2)
                  if (c := image.pixelColor(x, y)).red() > 150 and c.green() < 90 and c.blue() < 90)
    assert reddish > 50


def test_every_series_kind_paints_in_a_chart(chart):
    # The module lists a lazily made class twice.
    kinds = sorted({name for name in dir(ZarvelChart) if name.startswith("Chart")
                    and name.endswith(("Series", "2D", "3D")) and issubclass(getattr(ZarvelChart, name), ChartSeries)})
    made = 0
    for name in kinds:
        try:
            series = getattr(ZarvelChart, name)()
        except TypeError:
            continue
        if isinstance(series, ChartSeries2D):
            for i, y in enumerate((3, 5, 4)):
                series.addXYY1Y2Y3(str(i), y, y + 2, y - 2, y + 1)
        else:
            for y in (3, 5, 4):
                series.add(y, False, f"part {y}") if isinstance(series, ChartPieSeries) else series.add(y, f"part {y}")
            assert series.count() == 3, name
        chart.clearSeries()
        chart.appendSeries(series)
        assert chart.series() == [series], name
        chart.grab()
        made += 1
    assert made == 26


POINT_DROPS = {
    "series deleted": (lambda series: shiboken6.delete(series), []),
    "series deleted by the chart": (lambda series: series.view().chart().clearSeries(), []),
    "point removed": (lambda series: series.remove(1), [0, 2, 3]),
    "range removed": (lambda series: series.removeRange(1, 2), [0, 3]),
    "range past the end": (lambda series: series.removeRange(3, 5), [0, 1, 2]),
    "series cleared": (lambda series: series.clear(), []),
}


@pytest.mark.parametrize("drop, kept", POINT_DROPS.values(), ids=POINT_DROPS.keys())
def test_point_wrappers_turn_invalid_when_their_points_go(chart, drop, kept):
    """Data points are the series' and no QObjects: a kept wrapper of a deleted point reads as deleted, not as
    freed memory, and the points still held stay the same objects and usable."""
    series = ChartLineSeries2D()
    points = [series.addY(y) for y in (1.0, 2.0, 3.0, 4.0)]
    chart.appendSeries(series)
    drop(series)
    if kept:
        assert series.count() == len(kept)
        assert all(series.at(at) is points[index] for at, index in enumerate(kept))
    for index, point in enumerate(points):
        if index in kept:
            assert point.valueY() == index + 1.0
        else:
            assert not shiboken6.isValid(point)
            with pytest.raises(RuntimeError):
                point.valueY()
    chart.grab()


def test_pie_points_removed_or_cleared_turn_invalid(chart):
    series = ChartPieSeries2D()
    points = [series.add(value) for value in (1.0, 2.0, 3.0)]
    chart.appendSeries(series)
    series.remove(0)
    assert not shiboken6.isValid(points[0]) and points[1].valueY() == 2.0
    series.clear()
    assert not any(shiboken6.isValid(point) for point in points)
    chart.grab()


def test_a_program_exits_cleanly_with_its_chart_alive(run_program, tmp_path):
    shot = tmp_path / "out.png"
    result = run_program("""
        import sys
        from PySide6 import QtGui, QtWidgets
        from Holbrine.ZarvelChart import Chart, ChartBarSeries2D, ChartLineSeries2D

        app = QtWidgets.QApplication([])
        chart = Chart()
        chart.resize(320, 240)
        line = ChartLineSeries2D()
        for x, y in [(0, 1), (1, 4), (2, 2)]:
            line.addXY(x, y)
        chart.appendSeries(line)
        model = QtGui.QStandardItemModel(3, 2)
        for row in range(3):
            model.setItem(row, 0, QtGui.QStandardItem(str(row)))
            model.setItem(row, 1, QtGui.QStandardItem(str(row * 2 + 1)))
        bars = ChartBarSeries2D()
        bars.modelController().setAxisYColumn(1)
        bars.setModel(model)
        chart.appendSeries(bars)
        del model
        point = line.at(1)
        chart.show()
        app.processEvents()
        print(bars.count(), point.valueY(), chart.exportToFile(sys.argv[1]))
    """, str(shot))
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["3", "4.0", "True"]
    assert not QtGui.QImage(str(shot)).isNull()


def test_point_list_container_feeds_a_series_without_copying_into_python():
    points = ZarvelChart.QPointFList()
    assert len(points) == 0
    points.append(QtCore.QPointF(1, 2))
    points.append(QtCore.QPointF(3, 4))
    assert len(points) == 2 and points[1] == QtCore.QPointF(3, 4)
    with pytest.raises(IndexError):
        points[2]
    with pytest.raises(TypeError):
        points.append(QtCore.QPoint(1, 1))
    points[0] = QtCore.QPoint(5, 6)
    assert points[0] == QtCore.QPointF(5, 6)
    series = ChartLineSeries2D()
    added = series.addXY(points)
    assert [(p.valueX(), p.valueY()) for p in added] == [(5, 6), (3, 4)]
    assert [series.at(i).valueY() for i in range(series.count())] == [6, 4]
    shiboken6.delete(series)
    assert not any(shiboken6.isValid(point) for point in added)


def test_version_text():
    assert ZarvelChart.getChartVersion() == "8.0.1"


# Hit information handed to Python handlers


def click(widget, at):
    send_mouse(widget, QtCore.QEvent.Type.MouseMove, at, QtCore.Qt.MouseButton.NoButton)
    send_mouse(widget, QtCore.QEvent.Type.MouseButtonPress, at, QtCore.Qt.MouseButton.LeftButton)
    send_mouse(widget, QtCore.QEvent.Type.MouseButtonRelease, at, QtCore.Qt.MouseButton.LeftButton)


@pytest.mark.parametrize("signal", ["chartMouseUp", "chartMouseTrack"])
@pytest.mark.parametrize("then", ["more events", "chart deleted from python", "chart deleted from c++"])
def test_hit_kept_by_a_handler_stays_as_it_was(qapp, signal, then):
    """The chart reuses one hit information for every event and frees it with itself: what a handler keeps
    is its own copy, which neither later events nor the chart's deletion change."""
    chart = Chart()
    chart.resize(400, 300)
    show_tracked_bars(chart)
    kept = []
    getattr(chart, signal).connect(kept.append)
    first, second = QtCore.QPoint(3, 4), chart.rect().center()
    click(chart, first)
    assert kept
    hit = kept[-1]
    seen = (hit.hitInfo(), hit.hitPoint(), hit.index(), hit.pointIndex(), hit.mouseButton())
    assert seen[1] == first
    if then == "more events":
        click(chart, second)
        assert kept[-1] is not hit and kept[-1].hitPoint() == second
    elif then == "chart deleted from python":
        shiboken6.delete(chart)
    else:
        chart.deleteLater()
        collect()
    collect()
    assert (hit.hitInfo(), hit.hitPoint(), hit.index(), hit.pointIndex(), hit.mouseButton()) == seen
    assert ChartHitInfo(hit).hitPoint() == first
    if shiboken6.isValid(chart):
        shiboken6.delete(chart)


def test_hit_emitted_from_python_reaches_the_handler_as_a_copy(chart):
    got = []
    chart.chartMouseUp.connect(got.append)
    sent = ChartHitInfo()
    chart.chartMouseUp.emit(sent)
    chart.chartMouseUp.emit(None)
    assert len(got) == 2 and got[1] is None
    assert isinstance(got[0], ChartHitInfo) and got[0] is not sent
    assert got[0].hitInfo() == ChartHitInfo.HitNone and got[0].pointIndex() == sent.pointIndex()


# Polar views and series


POLAR = ["ChartPolarPointSeries2D", "ChartPolarLineSeries2D", "ChartPolarSplineSeries2D", "ChartPolarAreaSeries2D",
         "ChartPolarSplineAreaSeries2D"]


@pytest.mark.parametrize("name", POLAR)
def test_polar_series_goes_into_a_polar_view_that_the_chart_owns(chart, name):
    series = getattr(ZarvelChart, name)()
    for angle in range(0, 360, 45):
        series.addXY(angle, 1 + angle / 90)
    dead = deaths(("series", series))
    chart.appendSeries(series)
    view = series.view()
    assert isinstance(view, ZarvelChart.ChartPolarView2D)
    assert isinstance(view.axisX(), ZarvelChart.ChartPolarAxisX)
    assert isinstance(view.axisY(), ZarvelChart.ChartPolarAxisY)
    assert isinstance(series.label(), ZarvelChart.ChartPolarPointSeriesLabel)
    view.setType(ZarvelChart.ChartPolarView2D.Type.Polygon)
    assert view.type() is ZarvelChart.ChartPolarView2D.Type.Polygon
    image = chart.grab().toImage()
    assert not image.isNull()
    del series, view
    collect()
    assert dead == []
    chart.clearViews()
    assert dead == ["series"]
    chart.grab()


# Python subclasses of ChartAxis


class VerticalAxis(ChartAxis):
    def __init__(self, view):
        super().__init__(view)
        self.asked = []

    def isVertical(self):
        self.asked.append("isVertical")
        return True

    def isValuesAxis(self):
        return True

    def calcSideMarginsValue(self, minValue, maxValue):
        return (maxValue - minValue) / 10


class HorizontalAxis(VerticalAxis):
    def isVertical(self):
        self.asked.append("isVertical")
        return False


class AxisWithoutDirection(ChartAxis):
    def isValuesAxis(self):
        return False

    def calcSideMarginsValue(self, minValue, maxValue):
        return 0.0


@pytest.mark.parametrize("cls, library_twin", [(VerticalAxis, "ChartAxisY"), (HorizontalAxis, "ChartAxisX")])
def test_python_axis_answers_the_library(qapp, cls, library_twin):
    """The library's placement of values asks the axis for its direction: a Python axis places them as the
    library's axis of the same direction does."""
    view = ChartView2D()
    axis = cls(view)
    twin = getattr(ZarvelChart, library_twin)(view)
    rect = QtCore.QRect(10, 20, 200, 100)
    for each in (axis, twin):
        each.updateAxisPos(rect)
    assert axis.boundingRect() == twin.boundingRect() == rect
    assert axis.pointFromValue(0.5) == twin.pointFromValue(0.5)
    assert "isVertical" in axis.asked
    assert axis.calcSideMarginsValue(0.0, 50.0) == 5.0
    assert axis.view() is view and axis.axisID() != twin.axisID()
    shiboken6.delete(view)


def test_python_axis_without_an_override_leaves_the_error(qapp):
    view = ChartView2D()
    axis = AxisWithoutDirection(view)
    axis.updateAxisPos(QtCore.QRect(0, 0, 100, 100))
    with pytest.raises(NotImplementedError, match="isVertical"):
        axis.pointFromValue(0.5)
    with pytest.raises(NotImplementedError, match="isVertical"):
        axis.isVertical()
    assert ZarvelChart.ChartAxisX(view).isVertical() is False
    shiboken6.delete(view)


@pytest.mark.parametrize("goes_first", ["axis from python", "axis from c++", "view from python", "view from c++"])
def test_python_axis_and_its_view_deleted_in_either_order(qapp, goes_first):
    view = ChartView2D()
    axis = VerticalAxis(view)
    # The view, its parent, keeps the Python part of the axis alive.
    assert not shiboken6.ownedByPython(axis)
    dead = deaths(("view", view), ("axis", axis))
    what, side = goes_first.split(" from ")
    target = axis if what == "axis" else view
    if side == "python":
        shiboken6.delete(target)
    else:
        target.deleteLater()
    collect()
    assert sorted(dead) == (["axis"] if what == "axis" else ["axis", "view"])
    assert not shiboken6.isValid(axis)
    if what == "axis":
        assert view.axisX() is not None
        shiboken6.delete(view)
    collect()
    assert sorted(dead) == ["axis", "view"]


def test_python_axis_made_and_dropped_keeps_its_overrides(qapp):
    view = ChartView2D()
    ref = weakref.ref(VerticalAxis(view))
    collect()
    axis = ref()
    assert axis is not None
    axis.updateAxisPos(QtCore.QRect(0, 0, 100, 100))
    axis.asked.clear()
    axis.pointFromValue(1.0)
    assert axis.asked == ["isVertical"]
    del axis
    shiboken6.delete(view)
    collect()
    assert ref() is None


# Series made with keyword arguments


SERIES_KEYWORDS = [
    ("ChartLineSeries2D", dict(thickness=4), "thickness"),
    ("ChartSplineSeries2D", dict(thickness=3), "thickness"),
    ("ChartAreaSeries2D", dict(transparency=90, thickness=2), "transparency"),
    ("ChartStackedSplineAreaSeries2D", dict(transparency=70), "transparency"),
    ("ChartBubbleSeries2D", dict(minSize=2, maxSize=7), "maxSize"),
    ("ChartBarSeries2D", dict(isVisible=False), "isVisible"),
    ("ChartPieSeries2D", dict(rotation=45), "rotation"),
    ("ChartDoughnutSeries3D", dict(holePercent=30), "holePercent"),
    ("ChartPyramidSeries3D", dict(depthPercent=20), "depthPercent"),
    ("ChartFunnelSeries2D", dict(neckWidth=25), "neckWidth"),
    ("ChartPolarLineSeries2D", dict(isShadow=True), "isShadow"),
    ("ChartCandleStickSeries", dict(color=QtGui.QColor("teal")), "color"),
]


@pytest.mark.parametrize("name, keywords, shown", SERIES_KEYWORDS, ids=[each[0] for each in SERIES_KEYWORDS])
def test_series_take_properties_and_signals_as_keywords(qapp, name, keywords, shown):
    cls = getattr(ZarvelChart, name)
    series = cls(**keywords)
    for key, value in keywords.items():
        assert series.property(key) == value, key
    assert cls().property(shown) != keywords[shown]
    with pytest.raises(AttributeError, match="noSuchProperty"):
        cls(noSuchProperty=1)
    gone = []
    connected = cls(destroyed=lambda *_: gone.append(name))
    shiboken6.delete(connected)
    assert gone == [name]
