# SPDX-License-Identifier: MIT
"""The grid page of the Python gallery: a grid built from Python over a table model of 100,000 orders,
grouped by region, filtered by conditions built in Python, with a summary footer."""

import random

from PySide6 import QtCore, QtWidgets

from Holbrine.ZarvelBase import Zarvel
from Holbrine.ZarvelGrid import Grid, GridFilterCondition, GridFilterGroupCondition, GridSummary

REGIONS = ["North", "South", "East", "West", "Centre"]
PRODUCTS = ["Anchor", "Bracket", "Clamp", "Dowel", "Hinge", "Latch", "Rivet", "Washer"]
HEADERS = ["Order", "Region", "Product", "Quantity", "Price"]


class OrdersModel(QtCore.QAbstractTableModel):
    """Orders drawn from a fixed seed, held column by column so that the grid's passes over all rows
    (grouping, filtering, summaries) cost one list look-up per cell."""

    def __init__(self, rows=100_000, seed=7, parent=None):
        super().__init__(parent)
        draw = random.Random(seed)
        self.columns = [
            list(range(1, rows + 1)),
            draw.choices(REGIONS, k=rows),
            draw.choices(PRODUCTS, k=rows),
            draw.choices(range(1, 51), k=rows),
            [cents / 100 for cents in draw.choices(range(50, 9950), k=rows)],
        ]

    def rowCount(self, parent=QtCore.QModelIndex()):
        return 0 if parent.isValid() else len(self.columns[0])

    def columnCount(self, parent=QtCore.QModelIndex()):
        return 0 if parent.isValid() else len(self.columns)

    def data(self, index, role=QtCore.Qt.ItemDataRole.DisplayRole):
        if role in (QtCore.Qt.ItemDataRole.DisplayRole, QtCore.Qt.ItemDataRole.EditRole):
            return self.columns[index.column()][index.row()]
        return None

    def headerData(self, section, orientation, role=QtCore.Qt.ItemDataRole.DisplayRole):
        if orientation == QtCore.Qt.Orientation.Horizontal and role == QtCore.Qt.ItemDataRole.DisplayRole:
            return HEADERS[section]
        return None


def region_condition(regions, minimum_quantity):
    """The filter the page's controls describe: any of the regions, and at least the quantity."""
    condition = GridFilterGroupCondition()
    condition.setGroupOperator(GridFilterCondition.GroupOperator.FilterAnd)
    if regions:
        any_region = condition.addGroup(GridFilterCondition.GroupOperator.FilterOr)
        for region in regions:
            any_region.addValue(1, QtCore.Qt.ItemDataRole.DisplayRole, region)
    if minimum_quantity > 1:
        condition.addValue(3, QtCore.Qt.ItemDataRole.DisplayRole, minimum_quantity,
                           GridFilterCondition.ValueOperator.FilterGreaterEqual)
    return condition


def grid_page(rows=100_000):
    page = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(page)
    model = OrdersModel(rows, parent=page)
    grid = Grid(page, viewType=Grid.GridViewType.TableView)
    view = grid.rootView()
    view.setModel(model)

    view.beginUpdate()
    for index, width in enumerate((80, 100, 100, 150, 150)):
        view.getColumn(index).setWidth(width)
    view.options().setFooterSummaryVisible(True)
    view.getColumn(0).setFooterSummary(GridSummary.SummaryType.Count)
    view.getColumn(3).setFooterSummary(GridSummary.SummaryType.Sum)
    view.getColumn(4).setFooterSummary(GridSummary.SummaryType.Avg)
    view.setColumnGroupIndex(view.getColumn(1), 0, False, True)
    view.endUpdate()

    controls = QtWidgets.QHBoxLayout()
    controls.addWidget(QtWidgets.QLabel(f"{rows:,} orders; show"))
    region_boxes = []
    for region in REGIONS:
        box = QtWidgets.QCheckBox(region)
        region_boxes.append(box)
        controls.addWidget(box)
    controls.addWidget(QtWidgets.QLabel("quantity at least"))
    quantity = QtWidgets.QSpinBox()
    quantity.setRange(1, 50)
    controls.addWidget(quantity)
    grouped = QtWidgets.QCheckBox("Grouped by region")
    grouped.setChecked(True)
    controls.addWidget(grouped)
    controls.addStretch()
    layout.addLayout(controls)
    layout.addWidget(grid, 1)
    totals = QtWidgets.QLabel()
    layout.addWidget(totals)

    def show_totals():
        summary = view.modelController().summary()
        count = summary.getFooterSummaryValue(view.getColumn(0).dataBinding())
        total = summary.getFooterSummaryValue(view.getColumn(3).dataBinding())
        totals.setText(f"{count.value:,.0f} orders shown, {total.value:,.0f} pieces")

    def apply_filter():
        chosen = [box.text() for box in region_boxes if box.isChecked()]
        grid_filter = view.filter()
        if not chosen and quantity.value() == 1:
            grid_filter.setActive(False)
        else:
            # One pass over the rows: an active filter refreshes on the new condition, an idle one when it starts.
            grid_filter.setCondition(region_condition(chosen, quantity.value()))
            grid_filter.setActive(True)
        show_totals()

    def apply_grouping(on):
        if on:
            view.setColumnGroupIndex(view.getColumn(1), 0, False, True)
        else:
            view.clearGrouping()

    for box in region_boxes:
        box.toggled.connect(apply_filter)
    quantity.valueChanged.connect(apply_filter)
    grouped.toggled.connect(apply_grouping)
    view.summaryCalculated.connect(show_totals)

    page.grid = grid
    page.model = model
    page.region_boxes = region_boxes
    page.quantity = quantity
    page.grouped = grouped
    page.totals = totals
    page.apply_filter = apply_filter
    show_totals()
    return page
