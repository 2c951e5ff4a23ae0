#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a library source warns when compiled as a Release build does.

A Release build defines NDEBUG and QT_NO_DEBUG and optimises: a variable used
only in a Q_ASSERT is then unused, and the optimiser's flow analysis warns
about what a Debug build never looks at (maybe-uninitialized, array bounds,
string overflows). This check takes the libraries' compile commands of any
build folder (compile_commands.json), turns them into Release commands with
-Werror (-O2, the two defines, no debug information) and compiles them,
writing no object.

Compiling every source again would cost as much as a Release build. By
default each library gives one source, spread evenly over its sources (a
batch of a batched build is taken apart); --changed-since REV adds every
source changed since a revision, --all takes all of them.

    tools/check_release_warnings.py BUILD/compile_commands.json [--per-library N]
                                    [--changed-since REV] [--all] [--jobs N] [--list]
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

# What a Release build adds, and what a Debug build's command carries that a
# Release one does not (and the precompiled header, which was made with other
# flags and would be refused with a warning: the compiler reads it as text).
RELEASE_FLAGS = ["-O2", "-DNDEBUG", "-DQT_NO_DEBUG", "-g0", "-Werror"]
DROPPED = re.compile(r"^(-O\d?|-Os|-Og|-g\d?|-ggdb\d?|-Winvalid-pch|-fpch-preprocess|-fsanitize=.*|"
                     r"-fno-sanitize-recover=.*|-fno-omit-frame-pointer)$")
LIBRARY_UNIT = re.compile(r"/CMakeFiles/(Zarvel[A-Za-z]+)\.dir/")


def release_command(arguments):
    """The compile command as a Release build runs it, writing no object."""
    out = []
    skip = False
    for i, arg in enumerate(arguments):
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if DROPPED.match(arg):
            continue
        out.append(arg)
    # The compiler first, then the Release flags before the source's own, so
    # that a source's own flags could still override them.
    return out[:1] + RELEASE_FLAGS + out[1:] + ["-o", os.devnull]


def batch_sources(unit_file):
    """The sources a batched unit includes, or the unit itself."""
    path = pathlib.Path(unit_file)
    if "/Unity/" not in unit_file or not path.exists():
        return [path.resolve()]
    found = []
    for line in path.read_text().splitlines():
        match = re.match(r'\s*#\s*include\s*"([^"]+)"', line)
        if match:
            found.append(pathlib.Path(match.group(1)).resolve())
    return found


def library_units(entries):
    """The library units of the build, by library target, in path order."""
    units = {}
    for entry in entries:
        output = entry.get("output", "")
        command = entry.get("arguments") or shlex.split(entry["command"])
        if not output:
            output = command[command.index("-o") + 1] if "-o" in command else ""
        match = LIBRARY_UNIT.search("/" + output)
        # Generated sources (moc, resources) are Qt's code, not the library's.
        if (not match or "_autogen" in output or "/qrc_" in entry["file"] or "/rcc" in output
                or "cmake_pch" in entry["file"]):
            continue
        # A batch of a batched build is taken apart into its sources, each
        # compiled alone with the batch's command: one source costs less
        # than a batch, and names the file that warns.
        for source in batch_sources(entry["file"]):
            own = [str(source) if arg == entry["file"] else arg for arg in command]
            units.setdefault(match.group(1), []).append((str(source), entry["directory"], own))
    for target in units:
        units[target].sort()
    return units


def spread(units, count):
    """count units spread evenly over the list (all when it holds fewer)."""
    if count <= 0:
        return []
    if count >= len(units):
        return list(units)
    step = len(units) / count
    return [units[int(i * step + step / 2)] for i in range(count)]


def changed_files(source_dir, revision):
    result = subprocess.run(["git", "-C", str(source_dir), "diff", "--name-only", revision, "--"],
                            capture_output=True, text=True, check=True)
    return {(source_dir / name).resolve() for name in result.stdout.split()}


def compile_unit(unit):
    path, directory, command = unit
    result = subprocess.run(release_command(command), cwd=directory, capture_output=True, text=True)
    return path, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("database", type=pathlib.Path, help="compile_commands.json of a build folder")
    parser.add_argument("--per-library", type=int, default=1, help="sources each library gives (default 1)")
    parser.add_argument("--changed-since", metavar="REV", help="also every unit changed since the revision")
    parser.add_argument("--source-dir", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--all", action="store_true", help="every unit of every library")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--list", action="store_true", help="name the units, compile nothing")
    args = parser.parse_args()

    units = library_units(json.loads(args.database.read_text()))
    if not units:
        print(f"{args.database}: no library sources", file=sys.stderr)
        return 1
    chosen = []
    changed = changed_files(args.source_dir, args.changed_since) if args.changed_since else set()
    for target in sorted(units):
        picked = units[target] if args.all else spread(units[target], args.per_library)
        picked += [u for u in units[target] if u not in picked and pathlib.Path(u[0]).resolve() in changed]
        chosen += picked
    if args.list:
        print("\n".join(path for path, _, _ in chosen))
        return 0

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, code, stderr in pool.map(compile_unit, chosen):
            if code != 0:
                failed += 1
                print(f"{path}: warns in a Release build:\n{stderr}", file=sys.stderr)
    print(f"{len(chosen) - failed} of {len(chosen)} units compile without warning in a Release build")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
