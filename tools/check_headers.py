#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when an installed header of a library does not compile on its own.

A consumer includes one header of the suite first, with Qt's strictest
settings: every installed header of the library gets a translation unit of
one line, #include <Library/header.h>, compiled with the defines and warnings
of Qt's own header check and -Werror, against the build tree's include folder
alone (the layout the installation has: no private header, no source folder,
no precompiled header of the suite's), Qt's headers as system headers. One compiler process
takes the whole library, parsing only (-fsyntax-only).

It also fails when an installed header includes another of the suite by its
bare name (<popupmenu.h> instead of <ZarvelBase/popupmenu.h>): a host with a
header of that name would shadow it. tools/prefix_includes.py rewrites them.

Parsing Qt's headers takes most of a unit's time (Qt's widget header and
what it includes about 4 of a grid header's 5 s), so a unit that includes
one of a few Qt headers anyway (PREFIXES) reads it precompiled (the widget
header in 1.6 s), made once for all the checks that share the --work
folder's parent. That hides nothing: the precompiled header holds only Qt
headers the unit includes itself, and it is given only to units whose every
suite header has all its includes before any code, definition or condition
of its own (its include guard and declarations of class names aside), so
that no suite line meets a Qt name or macro earlier than it would alone. The preprocessor says what a unit
includes (-M, about a tenth of a unit's time); the other units compile
without it.

    tools/check_headers.py --compiler CXX --include BUILD/include --library ZarvelBase
                           --work DIR [--system QT_DIR ...] HEADER...
"""

import argparse
import fcntl
import os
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


# Qt headers many units include, precompiled for them: the first a unit
# includes of these is the one it gets.
PREFIXES = ["QtWidgets/qwidget.h", "QtGui/qguiapplication.h", "QtGui/qcolor.h", "QtCore/qobject.h"]
DIRECTIVE = re.compile(r"^\s*#\s*(\w+)\s*(.*)$")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


# Declarations of a class's name: the same in any order with the classes'
# own headers.
FORWARD = re.compile(r"^\s*(class|struct)\s+\w+\s*;\s*$")
# Qt's namespace brackets, which every Qt header defines.
QT_BRACKET = re.compile(r"^\s*(QT_BEGIN_NAMESPACE|QT_END_NAMESPACE)\s*$")


def includes_first(text):
    """Whether a header has nothing of its own before its last include but
    its include guard, other includes and declarations of class names (in
    Qt's namespace brackets once it has included a Qt header)."""
    lines = [line for line in strip_comments(text).splitlines() if line.strip()]
    last = max((i for i, line in enumerate(lines) if re.match(r"^\s*#\s*include\b", line)), default=-1)
    guard = None
    qt_included = False
    for i, line in enumerate(lines[:last]):
        if FORWARD.match(line) or (qt_included and QT_BRACKET.match(line)):
            continue
        match = DIRECTIVE.match(line)
        if not match:
            return False
        word, rest = match.group(1), match.group(2).strip()
        if word == "include":
            qt_included = qt_included or bool(re.match(r"^<Qt\w*/", rest))
            continue
        if word == "pragma" and rest == "once":
            continue
        if word == "ifndef" and i == 0:
            guard = rest
            continue
        if word == "define" and i == 1 and guard and rest.split()[0] == guard:
            continue
        return False
    return True


def dependencies(command, units):
    """The files each unit includes, by the preprocessor."""
    result = subprocess.run(command + ["-M"] + [str(unit) for unit in units], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    found = {}
    for rule in result.stdout.replace("\\\n", " ").split("\n"):
        target, _, files = rule.partition(":")
        if not target.strip():
            continue
        files = files.split()
        if files:
            found[files[0]] = [pathlib.Path(f) for f in files[1:]]
    return found


def prefix_header(command, folder, qt_header):
    """qt_header precompiled in folder, made if it is missing or older than
    what it holds; None if it cannot be made."""
    folder.mkdir(parents=True, exist_ok=True)
    name = re.sub(r"[^A-Za-z0-9]+", "-", qt_header)
    header = folder / f"{name}.h"
    made = folder / f"{name}.h.gch"
    stamp = folder / f"{name}.command"
    depfile = folder / f"{name}.d"
    # The command that makes it: this check's, minus parsing only.
    make = [arg for arg in command if arg != "-fsyntax-only"]
    make += ["-x", "c++-header", str(header), "-o", str(made), "-MD", "-MF", str(depfile)]
    with open(folder / f"{name}.lock", "w") as lock:
        # The checks run side by side: one makes it, the others wait.
        fcntl.flock(lock, fcntl.LOCK_EX)
        if made.exists() and stamp.exists() and stamp.read_text() == "\0".join(make) and depfile.exists():
            time = made.stat().st_mtime
            held = depfile.read_text().replace("\\\n", " ").split(":", 1)[-1].split()
            if all(os.path.exists(f) and os.stat(f).st_mtime <= time for f in held):
                return header
        for stale in (made, stamp):
            stale.unlink(missing_ok=True)
        header.write_text(f"#include <{qt_header}>\n")
        if subprocess.run(make, capture_output=True).returncode != 0:
            made.unlink(missing_ok=True)
            return None
        stamp.write_text("\0".join(make))
    return header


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

    # A unit gets the first of the Qt headers above that it includes,
    # precompiled, when its suite headers put their includes first. Suite
    # headers: those of the source tree and the include folder.
    groups = {None: list(units)}
    found = dependencies(command, units) if units else None
    if found:
        own = [str(pathlib.Path(__file__).resolve().parent.parent) + os.sep, str(args.include.resolve()) + os.sep]
        checked = {}

        def suite_header_ok(path):
            if path not in checked:
                checked[path] = not any(path.startswith(folder) for folder in own) or \
                    includes_first(pathlib.Path(path).read_text())
            return checked[path]

        groups = {}
        for unit in units:
            files = {os.path.realpath(f) for f in found.get(str(unit), [])}
            chosen = None
            if all(suite_header_ok(f) for f in files):
                chosen = next((qt_header for qt_header in PREFIXES
                               if any(os.path.realpath(os.path.join(folder, qt_header)) in files
                                      for folder in args.system)), None)
            groups.setdefault(chosen, []).append(unit)

    results = []
    prefixed = 0
    for qt_header, group in groups.items():
        header = prefix_header(command, args.work.parent / "prefix", qt_header) if qt_header else None
        extra = ["-include", str(header)] if header else []
        prefixed += len(group) if header else 0
        results.append(subprocess.run(command + extra + [str(unit) for unit in group], capture_output=True, text=True))
    stderr = "".join(result.stderr for result in results)
    returncode = max((result.returncode for result in results), default=0)
    failed = sorted({unit.name for unit in units if str(unit) in stderr})
    for line in problems:
        print(line)
    if returncode != 0:
        sys.stdout.write(stderr)
        print(f"{args.library}: {len(failed)} of {len(units)} headers do not compile alone: {' '.join(failed)}")
    if problems or returncode != 0:
        return 1
    print(f"{args.library}: {len(units)} headers compile alone and include the suite's headers by prefix "
          f"({prefixed} with a Qt header precompiled)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
