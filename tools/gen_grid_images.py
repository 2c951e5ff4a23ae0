#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the grid library's images: cursors, menu and editor icons on the
magenta colour key their readers mask out, the preview button and glass
textures on the white ground a heuristic mask removes, the widget bar arrows
and the background pattern.

Run inside the build root: tools/dev run python3 tools/gen_grid_images.py
With --out DIR the images go below DIR (same relative paths) instead of into
the checkout, which is how the reproduction test compares them.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gen_base_images import output_folder, polygon, polyline, save, stroke  # noqa: E402
from PySide6.QtCore import QPointF, QRectF, Qt  # noqa: E402
from PySide6.QtGui import (QBrush, QColor, QImage,  # noqa: E402
                           QLinearGradient, QPainter, QPainterPath, QPen,
                           QRadialGradient, QTransform)

RES = "grid/global/res"
KEY = QColor(255, 0, 255)
INK = QColor(0x33, 0x33, 0x33)


def keyed(width, height, shapes):
    """An opaque image on the magenta key; shapes are (path, colour) in a unit
    square scaled to the image."""
    image = QImage(width, height, QImage.Format_RGB32)
    image.fill(KEY)
    painter = QPainter(image)
    # No antialiasing: blended edges would leave pink fringes after masking.
    painter.scale(width, height)
    for path, color in shapes:
        painter.fillPath(path, color)
    painter.end()
    return image


def rect(x0, y0, x1, y1):
    path = QPainterPath()
    path.addRect(QRectF(x0, y0, x1 - x0, y1 - y0))
    return path


# ---------------------------------------------------------------------------
# Cursors, 32 x 32.
# ---------------------------------------------------------------------------
def remove_cursor():
    cross = stroke(polyline((0.28, 0.28), (0.72, 0.72)), 0.14, Qt.FlatCap).united(
        stroke(polyline((0.72, 0.28), (0.28, 0.72)), 0.14, Qt.FlatCap))
    halo = stroke(polyline((0.28, 0.28), (0.72, 0.72)), 0.24, Qt.SquareCap).united(
        stroke(polyline((0.72, 0.28), (0.28, 0.72)), 0.24, Qt.SquareCap))
    return keyed(32, 32, [(halo, QColor(255, 255, 255)), (cross, QColor(0xC2, 0x1C, 0x14))])


def scroll_cursor(left):
    arrow = polygon((0.16, 0.50), (0.50, 0.20), (0.50, 0.38), (0.84, 0.38), (0.84, 0.62), (0.50, 0.62),
                    (0.50, 0.80))
    halo = stroke(arrow, 0.10, Qt.SquareCap, Qt.MiterJoin).united(arrow)
    if not left:
        mirror = QTransform(-1, 0, 0, 1, 1, 0)
        arrow, halo = mirror.map(arrow), mirror.map(halo)
    return keyed(32, 32, [(halo, QColor(255, 255, 255)), (arrow, QColor(0, 0, 0))])


# ---------------------------------------------------------------------------
# Summary menu icons, 16 x 16.
# ---------------------------------------------------------------------------
LINE = 1.5 / 16


def summary_icons():
    sigma = stroke(polyline((0.78, 0.18), (0.22, 0.18), (0.56, 0.50), (0.22, 0.82), (0.78, 0.82)), LINE)
    down = polygon((0.30, 0.40), (0.70, 0.40), (0.50, 0.70))
    up = polygon((0.30, 0.60), (0.70, 0.60), (0.50, 0.30))
    hash_lines = QPainterPath()
    for a in (0.38, 0.62):
        hash_lines = hash_lines.united(stroke(polyline((a, 0.16), (a, 0.84)), LINE))
        hash_lines = hash_lines.united(stroke(polyline((0.16, a), (0.84, a)), LINE))
    bars = rect(0.16, 0.56, 0.32, 0.84).united(rect(0.42, 0.36, 0.58, 0.84)).united(rect(0.68, 0.22, 0.84, 0.84))
    mean = stroke(polyline((0.10, 0.50), (0.90, 0.50)), LINE)
    blue = QColor(0x1E, 0x5A, 0xA8)
    return {
        "summaryMenuSum": [(sigma, INK)],
        "summaryMenuMin": [(down, blue), (rect(0.22, 0.76, 0.78, 0.76 + LINE), INK)],
        "summaryMenuMax": [(up, blue), (rect(0.22, 0.24 - LINE, 0.78, 0.24), INK)],
        "summaryMenuCount": [(hash_lines, INK)],
        "summaryMenuAvg": [(bars, QColor(0x7A, 0x9C, 0xC8)), (mean, QColor(0xC2, 0x1C, 0x14))],
    }


# ---------------------------------------------------------------------------
# Editor icons: a table 16 x 16, a text and a picture 16 x 13.
# ---------------------------------------------------------------------------
def table_icon():
    frame = rect(0.06, 0.12, 0.94, 0.88).subtracted(rect(0.06 + LINE, 0.12 + LINE, 0.94 - LINE, 0.88 - LINE))
    grid = QPainterPath()
    for y in (0.36, 0.62):
        grid = grid.united(rect(0.06, y, 0.94, y + LINE / 1.5))
    grid = grid.united(rect(0.40, 0.12, 0.40 + LINE / 1.5, 0.88))
    header = rect(0.06, 0.12, 0.94, 0.34)
    return keyed(16, 16, [(header, QColor(0x9D, 0xB9, 0xDF)), (frame.united(grid), INK)])


def text_icon():
    lines = QPainterPath()
    for i, length in enumerate((0.88, 0.70, 0.88, 0.52)):
        y = 0.12 + i * 0.22
        lines = lines.united(rect(0.06, y, 0.06 + length, y + 1.6 / 13))
    return keyed(16, 13, [(lines, INK)])


def image_icon():
    frame = rect(0.06, 0.08, 0.94, 0.92)
    inner = rect(0.06 + LINE, 0.08 + 1.5 / 13, 0.94 - LINE, 0.92 - 1.5 / 13)
    mountains = polygon((0.16, 0.80), (0.42, 0.40), (0.60, 0.66), (0.70, 0.52), (0.86, 0.80))
    sun = QPainterPath()
    sun.addEllipse(QRectF(0.62, 0.20, 0.16, 0.19))
    return keyed(16, 13, [(frame.subtracted(inner), INK), (inner, QColor(0xDD, 0xEB, 0xF7)),
                          (mountains, QColor(0x3C, 0x8D, 0x4E)), (sun, QColor(0xF2, 0xB1, 0x34))])


# ---------------------------------------------------------------------------
# Textures on a white ground: the preview expand button and the glass pane.
# ---------------------------------------------------------------------------
def pane(width, height, radius, stops, border):
    image = QImage(width, height, QImage.Format_ARGB32)
    image.fill(QColor(255, 255, 255))
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    gradient = QLinearGradient(QPointF(0, 0), QPointF(0, height))
    for at, color in stops:
        gradient.setColorAt(at, color)
    painter.setBrush(QBrush(gradient))
    painter.setPen(QPen(border, 1.0))
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), radius, radius)
    shine = QRadialGradient(QPointF(width / 2, 0), width / 2)
    shine.setColorAt(0.0, QColor(255, 255, 255, 110))
    shine.setColorAt(1.0, QColor(255, 255, 255, 0))
    painter.setPen(Qt.NoPen)
    painter.setBrush(QBrush(shine))
    painter.drawRoundedRect(QRectF(2, 2, width - 4, height / 2 - 2), radius - 1, radius - 1)
    painter.end()
    return image


def preview_row_button():
    return pane(250, 42, 6, [(0.0, QColor(0xF7, 0xF9, 0xFC)), (0.5, QColor(0xE4, 0xEA, 0xF2)),
                             (0.52, QColor(0xD2, 0xDC, 0xE8)), (1.0, QColor(0xE6, 0xEC, 0xF3))],
                QColor(0x9A, 0xA8, 0xB8))


def grid_glass():
    return pane(114, 36, 5, [(0.0, QColor(0xF2, 0xF6, 0xFB)), (0.48, QColor(0xD9, 0xE2, 0xED)),
                             (0.52, QColor(0xC0, 0xCD, 0xDC)), (1.0, QColor(0xD5, 0xDF, 0xEA))],
                QColor(0x84, 0x96, 0xAC))


# ---------------------------------------------------------------------------
# Widget bar arrows (transparent) and the background pattern.
# ---------------------------------------------------------------------------
def bar_arrow(previous):
    image = QImage(16, 16, QImage.Format_ARGB32)
    image.fill(Qt.transparent)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    painter.scale(16, 16)
    points = ((0.62, 0.22), (0.34, 0.50), (0.62, 0.78)) if previous else ((0.38, 0.22), (0.66, 0.50), (0.38, 0.78))
    painter.fillPath(stroke(polyline(*points), 2.0 / 16, Qt.FlatCap), INK)
    painter.end()
    return image


def background_pattern():
    image = QImage(200, 200, QImage.Format_RGB32)
    image.fill(QColor(0xF6, 0xF7, 0xF9))
    painter = QPainter(image)
    painter.setPen(QPen(QColor(0xE6, 0xE9, 0xEE), 1.0))
    for offset in range(-200, 200, 10):
        painter.drawLine(QPointF(offset, 0), QPointF(offset + 200, 200))
    painter.end()
    return image


def main():
    out = output_folder(__doc__.splitlines()[0], RES)
    grid = out / "Grid"
    save(remove_cursor(), grid / "remove_cursor.png")
    save(scroll_cursor(True), grid / "scroll_left_cursor.png")
    save(scroll_cursor(False), grid / "scroll_right_cursor.png")
    for name, shapes in summary_icons().items():
        save(keyed(16, 16, shapes), grid / f"{name}.png")
    save(table_icon(), grid / "combobox_table_icon.png")
    save(text_icon(), grid / "combobox_text_icon.png")
    save(image_icon(), grid / "combobox_image_icon.png")
    save(preview_row_button(), grid / "preview_row_button.png")
    save(grid_glass(), out / "grid_glass_bg.png")
    save(bar_arrow(True), grid / "widget_bar_arrow_prev.png")
    save(bar_arrow(False), grid / "widget_bar_arrow_next.png")
    # Written without PNG compression: the resource tree compresses it.
    pattern = out / "Grid" / "default_background_pattern.png"
    pattern.parent.mkdir(parents=True, exist_ok=True)
    if not background_pattern().save(str(pattern), "PNG", 100):
        sys.exit(f"cannot write {pattern}")


if __name__ == "__main__":
    main()
