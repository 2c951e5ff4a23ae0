#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Rewrites the suite's installed headers to include each other by prefix.

An installed header that includes another of the suite by its bare name
(<popupmenu.h>, "zarvelbase_global.h") finds a host's header of the same name
first; with the library's prefix (<ZarvelBase/popupmenu.h>, as Qt's
<QtWidgets/qwidget.h>) it cannot. This script turns every such include of an
installed header into the prefixed form, and leaves everything else as it is.
It is idempotent: run again after headers were added, it converts the new
ones only.

Installed headers are the ones zarvel_finish_library installs: every header
of a library's folder (a row of cmake/libraries.json) not named *_p.h, outside
tests/ and the folders the library's CMakeLists.txt names in
ZARVEL_INTERNAL_FOLDERS, and the generated export header <target>_global.h.

    tools/prefix_includes.py [SOURCE_DIR] [--check]

--check changes nothing and fails if a header would change (tools/check_headers.py
checks the built tree the same way).
"""

import argparse
import json
import pathlib
import re
import sys

INCLUDE = re.compile(r'^(\s*#\s*include\s*)([<"])([^>"/]+\.h)([>"])', re.MULTILINE)
INTERNAL = re.compile(r"ZARVEL_INTERNAL_FOLDERS\s+([^)]*)\)")


def installed_headers(root):
    """{library target: [installed header paths]} and {header name: target}."""
    table = json.loads((root / "cmake" / "libraries.json").read_text())
    by_library = {}
    owner = {}
    for row in table["libraries"]:
        folder = root / row["folder"]
        if not folder.is_dir():
            continue
        target = row["target"]
        skipped = {"tests"}
        cmake = folder / "CMakeLists.txt"
        if cmake.exists():
            for match in INTERNAL.finditer(cmake.read_text()):
                # A CMake list, quoted or not.
                skipped.update(re.split(r"[;\s]+", match.group(1).replace('"', "").strip()))
        headers = []
        for path in sorted(folder.rglob("*.h")):
            relative = path.relative_to(folder)
            if relative.parts[0] in skipped or path.name.endswith("_p.h"):
                continue
            headers.append(path)
            owner[path.name] = target
        owner[target.lower() + "_global.h"] = target
        by_library[target] = headers
    return by_library, owner


def rewrite(text, owner):
    def prefixed(match):
        name = match.group(3)
        target = owner.get(name)
        if target is None:
            return match.group(0)
        return f"{match.group(1)}<{target}/{name}>"
    return INCLUDE.sub(prefixed, text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--check", action="store_true", help="change nothing, fail if a header would change")
    args = parser.parse_args()
    by_library, owner = installed_headers(args.root.resolve())
    changed = []
    for headers in by_library.values():
        for path in headers:
            text = path.read_text()
            new = rewrite(text, owner)
            if new != text:
                changed.append(path)
                if not args.check:
                    path.write_text(new)
    for path in changed:
        print(path.relative_to(args.root.resolve()))
    if args.check and changed:
        print(f"{len(changed)} installed headers include the suite's headers without the library prefix",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
