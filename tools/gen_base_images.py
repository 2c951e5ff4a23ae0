#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the base library's images: the indicator images (each stem drawn once
as vector paths in a unit square, rendered at 9, 11, 13 and 18 pixels, black on
transparent), the logo images, the acrylic noise tile and the glass background.

Run inside the build root: tools/dev run python3 tools/gen_base_images.py
With --out DIR the images go below DIR (same relative paths) instead of into
the checkout, which is how the reproduction test compares them.
"""

import argparse
import os
import random
import sys
from pathlib import Path

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PySide6.QtCore import QPointF, QRectF, Qt  # noqa: E402
from PySide6.QtGui import (QBrush, QColor, QGuiApplication, QImage,  # noqa: E402
                           QLinearGradient, QPainter, QPainterPath,
                           QPainterPathStroker, QPen, QPolygonF,
                           QRadialGradient)

ROOT = Path(__file__).resolve().parent.parent
RES = "base/resources/res"
SIZES = (9, 11, 13, 18)
NOISE_SEED = 20260107


# ---------------------------------------------------------------------------
# Indicator stems. Coordinates are in a unit square (0..1, y down); strokes
# are turned into outlines so every stem is one filled path.
# ---------------------------------------------------------------------------
def polygon(*points):
    path = QPainterPath()
    path.addPolygon(QPolygonF([QPointF(x, y) for x, y in points]))
    path.closeSubpath()
    return path


def polyline(*points):
    path = QPainterPath(QPointF(*points[0]))
    for p in points[1:]:
        path.lineTo(QPointF(*p))
    return path


def stroke(path, width, cap=Qt.SquareCap, join=Qt.MiterJoin):
    stroker = QPainterPathStroker()
    stroker.setWidth(width)
    stroker.setCapStyle(cap)
    stroker.setJoinStyle(join)
    return stroker.createStroke(path)


def rect_outline(x0, y0, x1, y1, width, top=None):
    """A frame of the given line width; top gives a thicker top edge (title bar)."""
    path = QPainterPath()
    path.addRect(QRectF(x0, y0, x1 - x0, y1 - y0))
    inner = QPainterPath()
    t = top if top is not None else width
    inner.addRect(QRectF(x0 + width, y0 + t, x1 - x0 - 2 * width, y1 - y0 - t - width))
    return path.subtracted(inner)


LINE = 1.0 / 9.0  # one pixel at the smallest size


def stem_paths():
    stems = {}

    # Dialog launcher: a corner frame with an arrow into the lower right corner.
    corner = stroke(polyline((0.72, 0.16), (0.16, 0.16), (0.16, 0.72)), LINE)
    arrow_line = stroke(polyline((0.40, 0.40), (0.74, 0.74)), LINE * 1.1, Qt.FlatCap)
    arrow_head = polygon((0.84, 0.84), (0.84, 0.48), (0.48, 0.84))
    stems["group_option"] = corner.united(arrow_line).united(arrow_head)

    # Small chevrons for drop-down and scroll-up indicators.
    stems["indicator_arrowdown"] = polygon((0.22, 0.36), (0.78, 0.36), (0.50, 0.68))
    stems["indicator_arrowup"] = polygon((0.22, 0.64), (0.78, 0.64), (0.50, 0.32))

    stems["indicator_menucheckmark"] = stroke(
        polyline((0.16, 0.52), (0.40, 0.76), (0.86, 0.26)), LINE * 1.4, Qt.FlatCap, Qt.MiterJoin)

    # Shaded arrows: larger solid triangles.
    stems["indicator_shadedarrowdown"] = polygon((0.12, 0.28), (0.88, 0.28), (0.50, 0.74))
    stems["indicator_shadedarrowup"] = polygon((0.12, 0.72), (0.88, 0.72), (0.50, 0.26))
    stems["indicator_shadedarrowleft"] = polygon((0.72, 0.12), (0.72, 0.88), (0.26, 0.50))
    stems["indicator_shadedarrowright"] = polygon((0.28, 0.12), (0.28, 0.88), (0.74, 0.50))

    # Customise button of the quick access bar: a bar over a small triangle.
    bar = QPainterPath()
    bar.addRect(QRectF(0.20, 0.24, 0.60, LINE))
    stems["qaccess_button"] = bar.united(polygon((0.20, 0.46), (0.80, 0.46), (0.50, 0.78)))

    stems["titlebar_close"] = stroke(polyline((0.18, 0.18), (0.82, 0.82)), LINE * 1.3, Qt.FlatCap).united(
        stroke(polyline((0.82, 0.18), (0.18, 0.82)), LINE * 1.3, Qt.FlatCap))

    # Restore: two overlapping windows, the front one whole.
    back = rect_outline(0.34, 0.12, 0.90, 0.62, LINE, LINE * 2)
    front_area = QPainterPath()
    front_area.addRect(QRectF(0.10, 0.34, 0.56, 0.56))
    front = rect_outline(0.10, 0.34, 0.66, 0.90, LINE, LINE * 2)
    stems["titlebar_normal"] = back.subtracted(front_area).united(front)

    # Pin lying on its side (not pinned) and standing (pinned).
    def pin(vertical):
        head = rect_outline(0.30, 0.10, 0.70, 0.52, LINE)
        collar = QPainterPath()
        collar.addRect(QRectF(0.18, 0.52, 0.64, LINE * 1.2))
        needle = QPainterPath()
        needle.addRect(QRectF(0.50 - LINE / 2, 0.52, LINE, 0.40))
        shape = head.united(collar).united(needle)
        if vertical:
            return shape
        # Rotate a quarter turn to the left about the centre: the pin lies
        # with its needle pointing left.
        from PySide6.QtGui import QTransform
        t = QTransform()
        t.translate(0.5, 0.5)
        t.rotate(90)
        t.translate(-0.5, -0.5)
        return t.map(shape)

    stems["titlebar_pin"] = pin(False)
    stems["titlebar_pinned"] = pin(True)
    return stems


def render_stem(path, size):
    image = QImage(size, size, QImage.Format_ARGB32)
    image.fill(Qt.transparent)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    painter.scale(size, size)
    painter.fillPath(path, QColor(0, 0, 0))
    painter.end()
    return image


# ---------------------------------------------------------------------------
# Logo: a rounded tile with a "Z" made of three bars.
# ---------------------------------------------------------------------------
def logo_mark(painter, rect):
    x, y, w, h = rect.x(), rect.y(), rect.width(), rect.height()
    radius = min(w, h) * 0.22
    tile = QPainterPath()
    tile.addRoundedRect(rect, radius, radius)
    gradient = QLinearGradient(QPointF(x, y), QPointF(x + w, y + h))
    gradient.setColorAt(0.0, QColor(0x2B, 0x8C, 0xD8))
    gradient.setColorAt(1.0, QColor(0x5B, 0x3F, 0xB8))
    painter.fillPath(tile, QBrush(gradient))

    def p(u, v):
        return QPointF(x + u * w, y + v * h)

    zed = QPainterPath()
    zed.addPolygon(QPolygonF([p(0.24, 0.22), p(0.76, 0.22), p(0.76, 0.34), p(0.42, 0.66),
                              p(0.76, 0.66), p(0.76, 0.78), p(0.24, 0.78), p(0.24, 0.66),
                              p(0.58, 0.34), p(0.24, 0.34)]))
    zed.closeSubpath()
    painter.fillPath(zed, QColor(255, 255, 255))


def render_logo(width, height):
    image = QImage(width, height, QImage.Format_ARGB32)
    image.fill(Qt.transparent)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    side = min(width, height)
    logo_mark(painter, QRectF((width - side) / 2, (height - side) / 2, side, side))
    painter.end()
    return image


def render_header(width, height):
    image = QImage(width, height, QImage.Format_ARGB32)
    image.fill(Qt.transparent)
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    band = QLinearGradient(QPointF(0, 0), QPointF(width, 0))
    band.setColorAt(0.0, QColor(0x2B, 0x8C, 0xD8, 0xFF))
    band.setColorAt(1.0, QColor(0x5B, 0x3F, 0xB8, 0x00))
    painter.fillRect(QRectF(0, 0, width, height), QBrush(band))
    margin = height * 0.125
    logo_mark(painter, QRectF(margin, margin, height - 2 * margin, height - 2 * margin))
    # Three stripes stand for the word mark; images carry no text so that they
    # do not depend on installed fonts.
    for i, length in enumerate((0.62, 0.48, 0.34)):
        y = height * (0.30 + i * 0.16)
        painter.fillRect(QRectF(height + margin, y, (width - height - 2 * margin) * length, height * 0.08),
                         QColor(255, 255, 255, 230 - i * 50))
    painter.end()
    return image


# ---------------------------------------------------------------------------
# Acrylic noise: opaque grey noise from a fixed seed; the material paints it
# at a low opacity.
# ---------------------------------------------------------------------------
def render_noise(size):
    rng = random.Random(NOISE_SEED)
    image = QImage(size, size, QImage.Format_ARGB32)
    for y in range(size):
        for x in range(size):
            g = rng.randrange(256)
            image.setPixel(x, y, 0xFF000000 | (g << 16) | (g << 8) | g)
    return image


# ---------------------------------------------------------------------------
# Glass background: a rounded pane on a white ground (the ground is what a
# heuristic mask removes), light above, a darker lower half, a thin border.
# Painted as nine parts with 2-pixel borders.
# ---------------------------------------------------------------------------
def render_glass(width, height):
    image = QImage(width, height, QImage.Format_ARGB32)
    image.fill(QColor(255, 255, 255))
    painter = QPainter(image)
    painter.setRenderHint(QPainter.Antialiasing, True)
    pane = QRectF(0.5, 0.5, width - 1, height - 1)
    gradient = QLinearGradient(QPointF(0, 0), QPointF(0, height))
    gradient.setColorAt(0.0, QColor(0xF4, 0xF7, 0xFB))
    gradient.setColorAt(0.49, QColor(0xDC, 0xE4, 0xEE))
    gradient.setColorAt(0.51, QColor(0xC4, 0xD0, 0xDE))
    gradient.setColorAt(1.0, QColor(0xD8, 0xE2, 0xEC))
    painter.setBrush(QBrush(gradient))
    painter.setPen(QPen(QColor(0x8A, 0x9B, 0xB0), 1.0))
    painter.drawRoundedRect(pane, 2, 2)
    shine = QRadialGradient(QPointF(width / 2, 0), width / 2)
    shine.setColorAt(0.0, QColor(255, 255, 255, 120))
    shine.setColorAt(1.0, QColor(255, 255, 255, 0))
    painter.setPen(Qt.NoPen)
    painter.setBrush(QBrush(shine))
    painter.drawRect(QRectF(1.5, 1.5, width - 3, height / 2 - 1.5))
    painter.end()
    return image


def save(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not image.save(str(path), "PNG"):
        sys.exit(f"cannot write {path}")


def output_folder(description, res):
    """Reads --out and makes the application that painting needs; answers the
    folder the images go to, res below the chosen root."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", type=Path, default=ROOT, help="root of the outputs (default: the checkout)")
    args = parser.parse_args()
    global _app
    _app = QGuiApplication.instance() or QGuiApplication([])
    return args.out.resolve() / res


_app = None


def main():
    out = output_folder(__doc__.splitlines()[0], RES)
    for stem, path in stem_paths().items():
        for size in SIZES:
            save(render_stem(path, size), out / "Base" / f"{stem}-{size}x{size}.png")
    save(render_logo(128, 112), out / "zarvel.png")
    save(render_header(256, 64), out / "zarvelheader.png")
    save(render_logo(32, 32), out / "zarvellogo32x32.png")
    save(render_logo(64, 64), out / "zarvellogo64x64.png")
    save(render_noise(128), out / "acrylic_noise.png")
    save(render_glass(40, 22), out / "glass_background.png")


if __name__ == "__main__":
    main()
