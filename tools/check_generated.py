#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reruns the resource generators into a temporary folder and checks that they
reproduce the committed files. Exit status 0 when they do.

Fonts and code tables must match byte for byte. Images are compared by their
decoded pixels: the raster engine antialiases along a code path that depends
on the processor, so an edge pixel may come out one colour step apart on
another machine. Size and pixel format must match, and every channel of every
pixel must lie within PIXEL_TOLERANCE of the committed one.

Run inside the build root: tools/dev run python3 tools/check_generated.py
"""

import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GENERATORS = ("tools/gen_icon_fonts.py", "tools/gen_base_images.py", "tools/gen_grid_images.py",
              "tools/gen_ribbon_images.py")
# Folders whose images come from the generators.
IMAGE_ROOTS = ("base/resources/res", "grid/global/res", "ribbon/res")
# Every other file the generators write, relative to the checkout.
OUTPUTS = [
    "base/resources/res/Fonts/ZarvelMDL2Symbols.ttf",
    "base/fonts/iconfonttables.cpp",
    "base/fonts/segoemdl2font.h",
    "base/fonts/fluenticons.h",
    "base/fonts/fluenticonsregular.h",
    "base/fonts/fluenticonsbold.h",
]
# Colour steps a channel may differ by between the generator's image and the
# committed one.
PIXEL_TOLERANCE = 1


def compare_images(generated, committed, tolerance=PIXEL_TOLERANCE):
    """None when the two image files decode to the same size and format with
    every channel within the tolerance; otherwise what differs."""
    from PySide6.QtGui import QImage

    a, b = QImage(str(generated)), QImage(str(committed))
    if a.isNull() or b.isNull():
        return "cannot be decoded" if a.isNull() else "the committed file cannot be decoded"
    if a.size() != b.size():
        return f"size {a.width()}x{a.height()}, committed {b.width()}x{b.height()}"
    if a.format() != b.format():
        return f"pixel format {a.format().name}, committed {b.format().name}"
    # Non-premultiplied bytes, one per channel: a lossless view of every
    # format a PNG decodes to.
    a = a.convertToFormat(QImage.Format_RGBA8888)
    b = b.convertToFormat(QImage.Format_RGBA8888)
    differing, worst = 0, 0
    for y in range(a.height()):
        row_a, row_b = bytes(a.constScanLine(y))[:a.width() * 4], bytes(b.constScanLine(y))[:b.width() * 4]
        if row_a == row_b:
            continue
        for x in range(0, len(row_a), 4):
            step = max(abs(p - q) for p, q in zip(row_a[x:x + 4], row_b[x:x + 4]))
            if step:
                differing += 1
                worst = max(worst, step)
    if worst > tolerance:
        return f"{differing} pixels differ, by up to {worst} steps (tolerance {tolerance})"
    return None


def main():
    with tempfile.TemporaryDirectory(prefix="zvl-generated-") as tmp:
        out = Path(tmp)
        for script in GENERATORS:
            subprocess.run([sys.executable, str(ROOT / script), "--out", str(out)], check=True)
        images = sorted(p.relative_to(out).as_posix() for root in IMAGE_ROOTS for p in (out / root).rglob("*.png"))
        committed = sorted(p.relative_to(ROOT).as_posix() for root in IMAGE_ROOTS
                           for p in (ROOT / root).rglob("*.png"))
        failures = []
        if images != committed:
            failures.append(f"image sets differ: generated {len(images)}, committed {len(committed)}: "
                            f"{sorted(set(images) ^ set(committed))}")
        for rel in OUTPUTS + images:
            generated, kept = out / rel, ROOT / rel
            if not generated.exists():
                failures.append(f"{rel}: not generated")
            elif not kept.exists():
                failures.append(f"{rel}: not committed")
            elif rel in images:
                difference = compare_images(generated, kept)
                if difference:
                    failures.append(f"{rel}: {difference}")
            elif not filecmp.cmp(generated, kept, shallow=False):
                failures.append(f"{rel}: differs from the generator's output")
        for f in failures:
            print("FAIL", f)
        print(f"{len(OUTPUTS) + len(images)} generated files checked, {len(failures)} differ")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
