#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reruns the resource generators into a temporary folder and checks that they
reproduce the committed files byte for byte. Exit status 0 when they do.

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
# Every file the generators write, relative to the checkout.
OUTPUTS = [
    "base/resources/res/Fonts/ZarvelMDL2Symbols.ttf",
    "base/fonts/iconfonttables.cpp",
    "base/fonts/segoemdl2font.h",
    "base/fonts/fluenticons.h",
]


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
            elif not filecmp.cmp(generated, kept, shallow=False):
                failures.append(f"{rel}: differs from the generator's output")
        for f in failures:
            print("FAIL", f)
        print(f"{len(OUTPUTS) + len(images)} generated files checked, {len(failures)} differ")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
