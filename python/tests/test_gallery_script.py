# SPDX-License-Identifier: MIT
"""The Python gallery must keep running against the modules it shows."""

import os

import pytest

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


@pytest.mark.parametrize("page", [None, "Environment", "Style and title bar", "Tool tip, material, buttons",
                                  "Popup menu", "Scroll area", "Navigation", "Chart", "Grid"])
def test_gallery_renders_a_window(gallery_screenshot, page):
    assert gallery_screenshot(page)[:8] == PNG_SIGNATURE


def test_unknown_page_is_refused(run_gallery):
    result = run_gallery("--page", "No such page")
    assert result.returncode != 0
    assert b"Style and title bar" in result.stderr


def test_style_page_opens_a_frameless_window_with_a_search_box(run_gallery_program):
    result = run_gallery_program("""
        from PySide6 import QtWidgets
        from Holbrine.ZarvelBase import WindowTitleBar
        import gallery

        app = QtWidgets.QApplication([])
        page = gallery.style_and_title_bar_page()
        page.open_window()
        window = page.opened[0]
        app.processEvents()
        search = WindowTitleBar.find(window).widget()
        print(type(window.style()).__name__, type(search).__name__, search.placeholderText())
        window.close()
        app.processEvents()
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["AccentStyle", "QLineEdit", "Search"]


def test_tool_tip_page_shows_rich_tips_and_a_background_blend(run_gallery_program):
    result = run_gallery_program("""
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine.ZarvelBase import MaterialWidget, ToolTip, WindowTitleBar
        import gallery

        button = page.findChildren(gallery.TipButton)[2]
        position = button.mapToGlobal(QtCore.QPoint(5, 5))
        QtWidgets.QApplication.sendEvent(button, QtGui.QHelpEvent(QtCore.QEvent.Type.ToolTip,
                                                                  QtCore.QPoint(5, 5), position))
        tip = ToolTip.instance()
        print(ToolTip.isToolTipVisible(), tip.title(), ToolTip.wordWrap().name)
        print(sorted(pane.blendType().name for pane in page.findChildren(MaterialWidget)))
        page.open_window()
        window = page.opened[0]
        app.processEvents()
        panes = window.findChildren(MaterialWidget)
        print(WindowTitleBar.find(window) is not None, [pane.blendType().name for pane in panes])
        window.close()
        app.processEvents()
    """, page="tool_tip_material_buttons_page")
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "True Painted mode AutoWrap",
        "['DisabledBlend', 'InAppBlend', 'InAppBlend']",
        "True ['BackgroundBlend']",
    ]


def test_gradient_picker_paints_its_gradient(run_gallery_program):
    result = run_gallery_program("""
        from PySide6 import QtCore, QtGui
        from Holbrine.ZarvelBase import ColorPickerButton

        picker = [p for p in page.findChildren(ColorPickerButton)
                  if p.brush().style() == QtCore.Qt.BrushStyle.LinearGradientPattern][0]
        image = picker.grab().toImage()
        colours = {image.pixelColor(x, y).name() for x in range(image.width()) for y in range(image.height())}
        reds = [c for c in colours if QtGui.QColor(c).red() > 200 and QtGui.QColor(c).blue() < 60]
        print(len(picker.brush().gradient().stops()), len(reds) > 8)
    """, page="tool_tip_material_buttons_page")
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["2", "True"]


def test_without_a_display_it_says_what_it_needs_or_draws_offscreen(run_gallery, gallery_screenshot):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    refused = run_gallery(env=env)
    assert refused.returncode != 0
    assert b"no display" in refused.stderr and b"--screenshot" in refused.stderr
    assert gallery_screenshot(env=env)[:8] == PNG_SIGNATURE


def test_chart_page_shows_every_series_kind_and_reports_hits(run_gallery_program):
    """Each kind of the list fills the chart with series of that kind, the chart paints something besides its
    background, and a click on a bar is reported as a data point."""
    result = run_gallery_program("""
        from PySide6 import QtCore, QtGui, QtWidgets
        from Holbrine import ZarvelChart
        import chartpage

        app = QtWidgets.QApplication([])
        page = chartpage.chart_page()
        page.resize(900, 500)
        page.show()
        app.processEvents()

        def inked(chart):
            image = chart.grab().toImage()
            corner = image.pixelColor(2, 2)
            return sum(1 for x in range(0, image.width(), 4) for y in range(0, image.height(), 4)
                       if image.pixelColor(x, y) != corner)

        chart = page.chart
        for row in range(page.kinds.count()):
            page.kinds.setCurrentRow(row)
            app.processEvents()
            kinds = {type(series).__name__ for series in chart.series()}
            print(page.kinds.item(row).text(), len(kinds), sorted(kinds)[0], inked(chart) > 200)
        page.kinds.setCurrentRow([page.kinds.item(row).text() for row in range(page.kinds.count())].index("Bar"))
        app.processEvents()
        chart.grab()
        # The first bar of the first series, found by scanning its column for the series' colour.
        hits = []
        chart.chartMouseUp.connect(lambda hit: hits.append(hit))
        for x in range(0, chart.width(), 3):
            at = QtCore.QPoint(x, chart.height() * 3 // 4)
            for kind in (QtCore.QEvent.Type.MouseButtonPress, QtCore.QEvent.Type.MouseButtonRelease):
                button = QtCore.Qt.MouseButton.LeftButton
                event = QtGui.QMouseEvent(kind, QtCore.QPointF(at), QtCore.QPointF(chart.mapToGlobal(at)), button,
                                          button if kind == QtCore.QEvent.Type.MouseButtonPress
                                          else QtCore.Qt.MouseButton.NoButton, QtCore.Qt.KeyboardModifier.NoModifier)
                QtWidgets.QApplication.sendEvent(chart, event)
            if hits and hits[-1].hitInfo() == ZarvelChart.ChartHitInfo.HitDataPoint:
                break
        print("hit", page.hit_text.text().split(" at ")[0], hits[-1].pointIndex())
    """)
    assert result.returncode == 0, result.stderr
    lines = [line.split() for line in result.stdout.splitlines()]
    kinds = lines[:-1]
    assert len(kinds) == 25
    assert all(line[-1] == "True" for line in kinds), kinds
    # One kind of series per entry, the one the entry names.
    assert all(line[-3] == "1" for line in kinds), kinds
    named = {" ".join(line[:-3]): line[-2] for line in kinds}
    assert named["Line (from a model)"] == "ChartLineSeries2D"
    assert named["Candle stick"] == "ChartCandleStickSeries"
    assert named["Polar spline area"] == "ChartPolarSplineAreaSeries2D"
    assert named["Funnel 3D"] == "ChartFunnelSeries3D"
    assert lines[-1][:2] == ["hit", "HitDataPoint"] and lines[-1][2] == "0"
