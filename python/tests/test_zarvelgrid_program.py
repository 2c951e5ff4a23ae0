# SPDX-License-Identifier: MIT
"""A PySide6 program of its own, offscreen, as users write one: the gallery's grid page over 100,000 rows,
grouped, filtered by conditions built in Python and totalled in its footer. A file of its own, so that ctest
runs it beside the other grid tests."""


def test_offscreen_program_groups_filters_and_totals_100000_rows(run_gallery_program):
    """The gallery's grid page over 100,000 rows: grouping, a filter built in Python and the footer's
    totals, each checked against the model's own lists."""
    result = run_gallery_program("""
        import gridpage
        from PySide6 import QtWidgets

        app = QtWidgets.QApplication([])
        page = gridpage.grid_page()
        page.resize(900, 500)
        page.show()
        app.processEvents()
        view = page.grid.rootView()
        controller = view.modelController()
        regions, quantities = page.model.columns[1], page.model.columns[3]
        print("rows", page.model.rowCount(), "groups", controller.modelGroupCount(), len(set(regions)))

        def footer():
            summary = controller.summary()
            if summary.isChanged():
                summary.calculate()
            count = summary.getFooterSummaryValue(view.getColumn(0).dataBinding()).value
            total = summary.getFooterSummaryValue(view.getColumn(3).dataBinding()).value
            return int(count), int(total)

        print("all", *footer(), len(quantities), sum(quantities))
        # The three controls set at once, filtered in one pass.
        for control in (page.region_boxes[0], page.region_boxes[2], page.quantity):
            control.blockSignals(True)
        page.region_boxes[0].setChecked(True)
        page.region_boxes[2].setChecked(True)
        page.quantity.setValue(20)
        page.apply_filter()
        app.processEvents()
        chosen = {page.region_boxes[0].text(), page.region_boxes[2].text()}
        kept = [q for r, q in zip(regions, quantities) if r in chosen and q >= 20]
        print("filtered", *footer(), len(kept), sum(kept))
        page.grouped.setChecked(False)
        app.processEvents()
        print("ungrouped", controller.modelGroupCount(), controller.getGridRowCount(), len(kept))
        print("text", page.totals.text())
        image = page.grid.grab().toImage()
        print("painted", image.width() > 0)
    """)
    assert result.returncode == 0, result.stderr
    lines = {line.split()[0]: line.split()[1:] for line in result.stdout.splitlines()}
    assert lines["rows"][0] == "100000"
    assert lines["rows"][2] == lines["rows"][3] == "5"
    assert lines["all"][0] == lines["all"][2] and lines["all"][1] == lines["all"][3]
    assert lines["filtered"][0] == lines["filtered"][2] and lines["filtered"][1] == lines["filtered"][3]
    assert int(lines["filtered"][2]) < 100000
    assert lines["ungrouped"][0] == "0" and lines["ungrouped"][1] == lines["ungrouped"][2]
    assert f"{int(lines['filtered'][2]):,}" in " ".join(lines["text"])
    assert lines["painted"] == ["True"]
