# SPDX-License-Identifier: MIT
"""The chart page of the Python gallery: every series kind in a chart built from Python, the line series
fed by a QStandardItemModel, and what a click on the chart hits."""

import math

from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelChart import (Chart, ChartAreaSeries2D, ChartBarSeries2D, ChartBubbleSeries2D,
                                  ChartCandleStickSeries, ChartDoughnutSeries2D, ChartDoughnutSeries3D,
                                  ChartFunnelSeries2D, ChartFunnelSeries3D, ChartHitInfo, ChartLineSeries2D,
                                  ChartOpenHighLowCloseSeries, ChartPieSeries2D, ChartPieSeries3D,
                                  ChartPolarAreaSeries2D, ChartPolarLineSeries2D, ChartPolarPointSeries2D,
                                  ChartPolarSplineAreaSeries2D, ChartPolarSplineSeries2D, ChartPyramidSeries2D,
                                  ChartPyramidSeries3D, ChartSplineAreaSeries2D, ChartSplineSeries2D,
                                  ChartStackedAreaSeries2D, ChartStackedBarSeries2D,
                                  ChartStackedSplineAreaSeries2D, ChartStepLineSeries2D, ChartTitle)

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun"]
SALES = [(0, 12.0), (1, 19.0), (2, 15.0), (3, 24.0), (4, 21.0), (5, 28.0)]
COSTS = [(0, 8.0), (1, 11.0), (2, 13.0), (3, 12.0), (4, 16.0), (5, 17.0)]
SHARES = [("North", 35.0), ("South", 25.0), ("East", 22.0), ("West", 18.0)]
STAGES = [("Visits", 100.0), ("Leads", 64.0), ("Offers", 38.0), ("Orders", 21.0)]


def sales_model():
    """The sales figures as a table model: months in column 0, values in column 1."""
    model = QtGui.QStandardItemModel(len(SALES), 2)
    for row, (x, y) in enumerate(SALES):
        model.setItem(row, 0, QtGui.QStandardItem(str(x)))
        model.setItem(row, 1, QtGui.QStandardItem(str(y)))
    return model


def from_model(cls):
    def make():
        series = cls()
        controller = series.modelController()
        controller.setAxisXColumn(0)
        controller.setAxisYColumn(1)
        series.setModel(sales_model())
        return [series]
    return make


def from_tuples(cls, *tables, **properties):
    def make():
        made = []
        for table in tables:
            series = cls(**properties)
            for x, y in table:
                series.addXY(x, y)
            made.append(series)
        return made
    return make


def bubbles():
    series = ChartBubbleSeries2D(transparency=80)
    for x, y in SALES:
        series.addXYY1(x, y, 2 + (x % 3))
    return [series]


def financial(cls):
    def make():
        series = cls()
        price = 20.0
        for day in range(12):
            opening = price
            price += 3 * math.sin(day * 1.7)
            low, high = min(opening, price) - 1.5, max(opening, price) + 1.5
            series.addXYY1Y2Y3("D%d" % (day + 1), low, high, opening, price)
        return [series]
    return make


def shares(cls, **properties):
    def make():
        series = cls(**properties)
        for index, (label, value) in enumerate(SHARES):
            series.add(value, index == 0, label)
        return [series]
    return make


def stages(cls):
    def make():
        series = cls()
        for label, value in STAGES:
            series.add(value, label)
        return [series]
    return make


def polar(cls):
    def make():
        series = cls()
        for angle in range(0, 360, 30):
            series.addXY(angle, 5 + 4 * math.cos(math.radians(angle * 2)))
        return [series]
    return make


KINDS = [
    ("Line (from a model)", from_model(ChartLineSeries2D)),
    ("Step line", from_tuples(ChartStepLineSeries2D, SALES)),
    ("Spline", from_tuples(ChartSplineSeries2D, SALES, COSTS)),
    ("Area", from_tuples(ChartAreaSeries2D, SALES, transparency=120)),
    ("Spline area", from_tuples(ChartSplineAreaSeries2D, SALES, transparency=120)),
    ("Stacked area", from_tuples(ChartStackedAreaSeries2D, SALES, COSTS)),
    ("Stacked spline area", from_tuples(ChartStackedSplineAreaSeries2D, SALES, COSTS)),
    ("Bar", from_tuples(ChartBarSeries2D, SALES, COSTS)),
    ("Stacked bar", from_tuples(ChartStackedBarSeries2D, SALES, COSTS)),
    ("Bubble", bubbles),
    ("Open-high-low-close", financial(ChartOpenHighLowCloseSeries)),
    ("Candle stick", financial(ChartCandleStickSeries)),
    ("Pie", shares(ChartPieSeries2D)),
    ("Pie 3D", shares(ChartPieSeries3D)),
    ("Doughnut", shares(ChartDoughnutSeries2D, holePercent=50)),
    ("Doughnut 3D", shares(ChartDoughnutSeries3D)),
    ("Pyramid", stages(ChartPyramidSeries2D)),
    ("Pyramid 3D", stages(ChartPyramidSeries3D)),
    ("Funnel", stages(ChartFunnelSeries2D)),
    ("Funnel 3D", stages(ChartFunnelSeries3D)),
    ("Polar points", polar(ChartPolarPointSeries2D)),
    ("Polar line", polar(ChartPolarLineSeries2D)),
    ("Polar spline", polar(ChartPolarSplineSeries2D)),
    ("Polar area", polar(ChartPolarAreaSeries2D)),
    ("Polar spline area", polar(ChartPolarSplineAreaSeries2D)),
]


def chart_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QHBoxLayout(page)
    kinds = QtWidgets.QListWidget()
    kinds.addItems([name for name, _ in KINDS])
    kinds.setSizePolicy(QtWidgets.QSizePolicy.Policy.Fixed, QtWidgets.QSizePolicy.Policy.Expanding)
    layout.addWidget(kinds)
    right = QtWidgets.QVBoxLayout()
    layout.addLayout(right, 1)
    chart = Chart(theme=Chart.Theme.Office)
    chart.setMinimumSize(420, 300)
    chart.enableMouseTrackingMode()
    right.addWidget(chart, 1)
    hit_text = QtWidgets.QLabel("Click the chart to see what it hits.")
    right.addWidget(hit_text)
    title = ChartTitle()
    chart.appendTitle(title)

    def show_kind(row):
        if not 0 <= row < len(KINDS):
            return
        name, make = KINDS[row]
        chart.clearViews()
        for series in make():
            chart.appendSeries(series)
        title.setText(name)

    def show_hit(hit):
        kind = ChartHitInfo.HitInfoTest(hit.hitInfo())
        where = hit.hitPoint()
        text = "%s at (%d, %d)" % (kind.name, where.x(), where.y())
        if kind == ChartHitInfo.HitInfoTest.HitDataPoint:
            text += ": series %d, point %d" % (hit.index(), hit.pointIndex())
        hit_text.setText(text)

    chart.chartMouseUp.connect(show_hit)
    kinds.currentRowChanged.connect(show_kind)
    kinds.setCurrentRow(0)
    page.chart = chart
    page.kinds = kinds
    page.hit_text = hit_text
    return page
