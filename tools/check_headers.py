#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when an installed header of a library does not compile on its own.

A consumer includes one header of the suite first, with Qt's strictest
settings: every installed header of the library gets a translation unit of
one line, #include <Library/header.h>, compiled with the defines and warnings
of Qt's own header check and -Werror, against the build tree's include folder
alone (the layout the installation has: no private header, no source folder,
no precompiled header), Qt's headers as system headers. One compiler process
takes the whole library, parsing only (-fsyntax-only).

It also fails when an installed header includes another of the suite by its
bare name (<popupmenu.h> instead of <ZarvelBase/popupmenu.h>): a host with a
header of that name would shadow it. tools/prefix_includes.py rewrites them.

    tools/check_headers.py --compiler CXX --include BUILD/include --library ZarvelBase
                           --work DIR [--system QT_DIR ...] HEADER...
"""

import argparse
import pathlib
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)

# What Qt's own header check defines and warns about (QtHeadersClean.cmake),
# for the C++ standard the suite promises its consumers.
DEFINES = [
    "QT_NO_CAST_TO_ASCII", "QT_NO_CAST_FROM_ASCII", "QT_NO_URL_CAST_FROM_STRING",
    "QT_NO_CAST_FROM_BYTEARRAY", "QT_NO_CONTEXTLESS_CONNECT", "QT_NO_KEYWORDS",
    "QT_TYPESAFE_FLAGS", "QT_USE_QSTRINGBUILDER", "QT_USE_FAST_OPERATOR_PLUS",
]
FLAGS = [
    "-std=c++17", "-fsyntax-only", "-fPIC",
    "-Wall", "-Wextra", "-Werror", "-pedantic-errors",
    "-Woverloaded-virtual", "-Wshadow", "-Wundef", "-Wfloat-equal",
    "-Wnon-virtual-dtor", "-Wpointer-arith", "-Wformat-security",
    "-Wchar-subscripts", "-Wold-style-cast", "-Wredundant-decls", "-fno-operator-names",
    "-Wcast-align", "-Wzero-as-null-pointer-constant", "-Wdouble-promotion", "-Wfloat-conversion",
]


def bare_includes(header, installed_names):
    """The includes of the suite's installed headers that carry no library prefix."""
    found = []
    for match in INCLUDE.finditer(header.read_text()):
        name = match.group(2)
        if "/" not in name and name in installed_names:
            line = header.read_text().count("\n", 0, match.start()) + 1
            found.append(f"{header}:{line}: includes {match.group(1)}{name} without its library's prefix")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--include", required=True, type=pathlib.Path,
                        help="the folder holding one folder per library (<build>/include)")
    parser.add_argument("--library", required=True, help="the library's target, its headers' prefix")
    parser.add_argument("--work", required=True, type=pathlib.Path, help="where the translation units go")
    parser.add_argument("--system", action="append", default=[], help="a folder of Qt's headers")
    parser.add_argument("headers", nargs="+", type=pathlib.Path)
    args = parser.parse_args()

    installed_names = {path.name for path in args.include.glob("*/*.h")}
    problems = []
    units = []
    args.work.mkdir(parents=True, exist_ok=True)
    for header in args.headers:
        if not (args.include / args.library / header.name).exists():
            problems.append(f"{header}: not in {args.include / args.library}")
            continue
        problems += bare_includes(header, installed_names)
        unit = args.work / (header.stem + ".cpp")
        text = f"#include <{args.library}/{header.name}>\n"
        if not unit.exists() or unit.read_text() != text:
            unit.write_text(text)
        units.append(unit)

    command = [args.compiler, *FLAGS, *("-D" + name for name in DEFINES), "-I", str(args.include)]
    for folder in args.system:
        command += ["-isystem", folder]
    result = subprocess.run(command + [str(unit) for unit in units], capture_output=True, text=True)
    failed = sorted({unit.name for unit in units if str(unit) in result.stderr})
    for line in problems:
        print(line)
    if result.returncode != 0:
        sys.stdout.write(result.stderr)
        print(f"{args.library}: {len(failed)} of {len(units)} headers do not compile alone: {' '.join(failed)}")
    if problems or result.returncode != 0:
        return 1
    print(f"{args.library}: {len(units)} headers compile alone and include the suite's headers by prefix")
    return 0


if __name__ == "__main__":
    sys.exit(main())
