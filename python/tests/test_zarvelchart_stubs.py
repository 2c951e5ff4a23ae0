# SPDX-License-Identifier: MIT
"""The type stub of Holbrine.ZarvelChart, checked by mypy against a typed chart program."""

import pathlib

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent
STUB = PACKAGE / "ZarvelChart.pyi"

pytestmark = pytest.mark.skipif(not any(PACKAGE.glob("*.pyi")), reason="this build writes no stubs")


def test_stub_names_every_type_and_the_answers_that_may_be_none():
    text = STUB.read_text()
    assert "ForwardRef(" not in text
    assert "def rowRange(self, /) -> typing.Tuple[int, int]" in text
    assert "def view(self, /) -> typing.Optional[Holbrine.ZarvelChart.ChartView]" in text
    assert "def at(self, index: int, /) -> typing.Optional[Holbrine.ZarvelChart.ChartDataPoint]" in text


TYPED_SCRIPT = """
    from PySide6 import QtCore, QtGui
    from Holbrine.ZarvelChart import (Chart, ChartBarSeries2D, ChartDataPoint, ChartHitInfo, ChartLegend,
                                      ChartLineSeries2D, ChartPieSeries2D, ChartTitle, ChartView2D)


    def build(rows: list[tuple[float, float]], model: QtGui.QStandardItemModel) -> bool:
        chart = Chart(theme=Chart.Theme.Office)
        line = ChartLineSeries2D()
        for x, y in rows:
            point: ChartDataPoint = line.addXY(x, y, label="p")
            point.setColor(QtGui.QColor("red"))
        points: list[ChartDataPoint] = line.addXY([QtCore.QPointF(1, 2)], ["a"])
        chart.appendSeries(line)
        bars = ChartBarSeries2D()
        bars.setModel(model)
        bars.modelController().setAxisYColumn(1)
        begin, end = bars.modelController().rowRange()
        chart.appendSeries(bars)
        pie = ChartPieSeries2D()
        pie.add(3.0, False, "slice")
        chart.appendSeries(pie)
        title = ChartTitle()
        title.setDockPosition(ChartTitle.DockPosition.BottomDock)
        chart.appendTitle(title)
        legend: ChartLegend = chart.legend()
        legend.visibleChanged.connect(lambda visible: None)
        chart.chartMouseUp.connect(lambda hit: print(hit.hitInfo() == ChartHitInfo.HitInfoTest.HitDataPoint))
        view = line.view()
        if isinstance(view, ChartView2D):
            view.axisX().title().setText("x")
        first = line.at(0)
        return chart.exportToFile("chart.png") and first is not None and begin <= end + len(points)
"""

BROKEN_SCRIPTS = {
    "an int for a theme": """
        from Holbrine.ZarvelChart import Chart
        Chart().setTheme(3)
    """,
    "a point used without looking for None": """
        from Holbrine.ZarvelChart import ChartLineSeries2D
        value: float = ChartLineSeries2D().at(0).valueY()
    """,
    "a series where a view goes": """
        from Holbrine.ZarvelChart import Chart, ChartLineSeries2D
        Chart().appendView(ChartLineSeries2D())
    """,
}


def test_mypy_passes_a_typed_chart_program(mypy):
    result = mypy(TYPED_SCRIPT)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("script", BROKEN_SCRIPTS.values(), ids=BROKEN_SCRIPTS.keys())
def test_mypy_finds_the_mistake(mypy, script):
    result = mypy(script)
    assert result.returncode == 1, result.stdout + result.stderr
    assert "typed.py:" in result.stdout and "error:" in result.stdout
