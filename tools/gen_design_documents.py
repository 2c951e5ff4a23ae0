#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the built-in design documents as plain XML from their source in
tools/designdocs/. The build runs it and packs each result into the Fast
Infoset form the styles load, so both forms always come from this source.

Usage: gen_design_documents.py OUTDIR   (writes WindowsUIStyle.design and
Microsoft365Style.design into OUTDIR)
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from designdocs import microsoft365, windowsui  # noqa: E402


def write(path, text):
    path.write_bytes(text.encode("utf-8"))


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write(out / "WindowsUIStyle.design", windowsui.build().xml())
    write(out / "Microsoft365Style.design", microsoft365.build().xml())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
