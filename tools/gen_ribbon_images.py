#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the ribbon library's images: the back button icon of the backstage
view (a plain arrow pointing left on transparent, 35 x 35) and the strip of
standard images (five 16 x 16 placeholder glyphs side by side).

Run inside the build root: tools/dev run python3 tools/gen_ribbon_images.py
With --out DIR the images go below DIR (same relative paths) instead of into
the checkout, which is how the reproduction test compares them.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gen_base_images import output_folder, polygon, polyline, save, stroke  # noqa: E402
from PySide6.QtCore import QRectF, Qt  # noqa: E402
from PySide6.QtGui import QColor, QImage, QPainter, QPainterPath  # noqa: E402

RES = "ribbon/res"
BACK_ICON_SIZE = 35
STRIP_CELL = 16
INK = QColor(0x44, 0x44, 0x44)


def transparent_image(width, height):
    image = QImage(width, height, QImage.Format_ARGB32)
    image.fill(Qt.transparent)
    return image


def render_back_icon():
    """A shaft and an open head, round-capped, in the middle of the square;
    the corners stay fully transparent."""
    size = BACK_ICON_SIZE
    image = transparent_image(size, size)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    painter.scale(size, size)
    line = 2.5 / size
    shaft = stroke(polyline((0.27, 0.5), (0.75, 0.5)), line, Qt.RoundCap, Qt.RoundJoin)
    head = stroke(polyline((0.49, 0.28), (0.27, 0.5), (0.49, 0.72)), line, Qt.RoundCap, Qt.RoundJoin)
    painter.fillPath(shaft.united(head), INK)
    painter.end()
    return image


def glyphs():
    """Five placeholder shapes in a unit square with their colours: a page,
    a folder, a disk, a diamond and a cross."""
    page = polygon((0.22, 0.08), (0.62, 0.08), (0.80, 0.26), (0.80, 0.92), (0.22, 0.92))
    folder = polygon((0.06, 0.22), (0.40, 0.22), (0.48, 0.32), (0.94, 0.32), (0.94, 0.84), (0.06, 0.84))
    disk = QPainterPath()
    disk.addRect(QRectF(0.10, 0.10, 0.80, 0.80))
    slot = QPainterPath()
    slot.addRect(QRectF(0.28, 0.10, 0.44, 0.28))
    disk = disk.subtracted(slot)
    diamond = polygon((0.5, 0.08), (0.92, 0.5), (0.5, 0.92), (0.08, 0.5))
    cross = stroke(polyline((0.22, 0.22), (0.78, 0.78)), 0.16, Qt.FlatCap).united(
        stroke(polyline((0.78, 0.22), (0.22, 0.78)), 0.16, Qt.FlatCap))
    return [
        (page, QColor(0x2B, 0x8C, 0xD8)),
        (folder, QColor(0xE0, 0xA8, 0x28)),
        (disk, QColor(0x5B, 0x3F, 0xB8)),
        (diamond, QColor(0x2E, 0x9E, 0x5B)),
        (cross, QColor(0xC2, 0x1C, 0x14)),
    ]


def render_standard_images():
    shapes = glyphs()
    image = transparent_image(STRIP_CELL * len(shapes), STRIP_CELL)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    for index, (path, color) in enumerate(shapes):
        painter.save()
        painter.translate(index * STRIP_CELL, 0)
        painter.scale(STRIP_CELL, STRIP_CELL)
        painter.fillPath(path, color)
        painter.restore()
    painter.end()
    return image


def main():
    out = output_folder(__doc__.splitlines()[0], RES)
    save(render_back_icon(), out / "ribbonbackstageback_icon.png")
    save(render_standard_images(), out / "standard_images.png")


if __name__ == "__main__":
    main()
