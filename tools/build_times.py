#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where a build's and a test run's time went, from a build folder's own records.

    tools/build_times.py BUILD_DIR [--top N]

Reads BUILD_DIR/.ninja_log (the steps of the last build, each with its start
and end) and, when ctest has run there, Testing/Temporary/CTestCostData.txt
(each test's duration, averaged over the runs there). Prints the step time by stage (compile, link,
moc, resources, Python bindings) and by library, the slowest steps and the
slowest tests. Step times are wall times of each step: on a machine that runs
nothing else they are the processor time the step took; their sum divided by
the number of jobs is about the wall time of a build that keeps every job busy.
"""
import argparse
import collections
import functools
import json
import os
import re
import sys


def last_build_steps(log_path):
    """The steps that made the build folder's outputs as they are: ninja appends, so an output's last entry
    is the one that counts; a command with several outputs is one step."""
    latest = {}
    with open(log_path, encoding="utf-8") as log:
        header = log.readline()
        if not header.startswith("# ninja log v"):
            sys.exit(f"{log_path}: not a ninja log")
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, _, output, command_hash = fields[:5]
            latest[output] = (int(start), int(end), command_hash)
    steps = {}
    for output, (start, end, command_hash) in latest.items():
        steps.setdefault((command_hash, start, end), (end - start, output))
    return list(steps.values())


def stage_of(output):
    if re.search(r"\.(gch|pch)$", output):
        return "precompiled headers"
    if output.endswith(".o"):
        if "/qrc_" in output or "Placeholder.dir" in output:
            return "compile: resources"
        if "_autogen/mocs_compilation" in output:
            return "compile: moc output"
        if "/Holbrine/" in output or "python/" in output:
            return "compile: Python bindings"
        if "/tests/" in output or GROUPED_TESTS.match(output):
            return "compile: tests"
        if output.startswith(("examples/", "benchmarks/")):
            return "compile: examples, benchmarks"
        return "compile: libraries"
    if output.endswith("_autogen/timestamp") or output.endswith("mocs_compilation.cpp"):
        return "moc"
    if output.endswith(".pyi"):
        return "Python type stubs"
    if "qrc_" in output or output.endswith(".qm"):
        return "resources (rcc, lrelease)"
    if "_wrapper.cpp" in output or "/generated/" in output:
        return "Python binding generator"
    if re.search(r"(\.so(\.\d+)*|(^|/)bin/[^/.]+|(^|/)tests/[^/.]+)$", output):
        return "link"
    return "other"


@functools.lru_cache(maxsize=None)
def library_folders():
    """Library output name (ruzUrivor.<target>) to folder, from cmake/libraries.json."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "cmake", "libraries.json")
    with open(path, encoding="utf-8") as table:
        return {entry["target"]: entry["folder"] for entry in json.load(table)["libraries"]}


# A batch of a grouped test program (ZARVEL_TEST_GROUPS), made in the top
# folder: its library folder is in its name.
GROUPED_TESTS = re.compile(r"(CMakeFiles/)?zarvel_tests_([a-z]+)")


def area_of(output):
    grouped = GROUPED_TESTS.match(output)
    if grouped:
        return grouped.group(2)
    first, _, rest = output.partition("/")
    if first == "Holbrine":
        # The package folder holds the suite's libraries beside the Python
        # modules and their type stubs.
        match = re.match(r"libruzUrivor\.(\w+)\.so", rest)
        if match:
            return library_folders().get(match.group(1), "python")
        return "python"
    if first in ("bin", "tests"):
        return "(" + first + ")"
    return first or "(top)"


def seconds(ms):
    return ms / 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--top", type=int, default=20)
    args = parser.parse_args()

    steps = last_build_steps(os.path.join(args.build_dir, ".ninja_log"))
    # Custom commands name their outputs by absolute path.
    root = os.path.realpath(args.build_dir) + os.sep
    steps = [(ms, output[len(root):] if output.startswith(root) else output) for ms, output in steps]
    total = sum(ms for ms, _ in steps)
    print(f"{len(steps)} steps, {seconds(total) / 60:.1f} min of step time "
          f"({seconds(total) / 120:.1f} min on 2 fully busy jobs)")

    by_stage = collections.Counter()
    by_area = collections.Counter()
    for ms, output in steps:
        by_stage[stage_of(output)] += ms
        by_area[area_of(output)] += ms
    print("\nby stage:")
    for name, ms in by_stage.most_common():
        print(f"  {seconds(ms) / 60:7.1f} min  {100 * ms / total:5.1f} %  {name}")
    print("\nby folder:")
    for name, ms in by_area.most_common():
        print(f"  {seconds(ms) / 60:7.1f} min  {100 * ms / total:5.1f} %  {name}")
    print(f"\n{args.top} slowest steps:")
    for ms, output in sorted(steps, reverse=True)[:args.top]:
        print(f"  {seconds(ms):7.1f} s  {output}")

    costs = os.path.join(args.build_dir, "Testing", "Temporary", "CTestCostData.txt")
    if os.path.exists(costs):
        tests = []
        with open(costs, encoding="utf-8") as data:
            for line in data:
                fields = line.split()
                if line.startswith("---"):
                    break
                if len(fields) == 3:
                    tests.append((float(fields[2]), fields[0]))
        print(f"\n{len(tests)} tests, {sum(t for t, _ in tests) / 60:.1f} min in all; {args.top} slowest:")
        for duration, name in sorted(tests, reverse=True)[:args.top]:
            print(f"  {duration:7.1f} s  {name}")


if __name__ == "__main__":
    main()
