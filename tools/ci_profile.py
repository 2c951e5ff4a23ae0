#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Processor time of every build step and test, and where it went.

    tools/ci_profile.py step LOG OUTPUT -- COMMAND...   (the build's launcher)
    tools/ci_profile.py report LOG [--build-dir BUILD_DIR] [--junit FILE] [--top N]

A build configured with -DZARVEL_STEP_LOG=LOG runs each compile, link and
custom step (moc, rcc, the binding generator) through "step", which appends
the step's processor time (user plus system of everything it ran) to LOG.
`.ci/run` does that when HOLBRINE_PROFILE=1 and then prints the report of
each stage. Processor time hardly changes with other work on the machine,
which wall time does; a build that keeps its jobs busy takes about its
processor time divided by the jobs.

"report" sums the log by kind (compile, link, moc, ...), by library folder,
and lists the slowest steps; with --build-dir, also the slowest tests of the
ctest runs there (their wall times, from ctest's own records: run them
with -j1 on a quiet machine for figures near their processor time), or with
--junit, of the one run that wrote that file (ctest --output-junit).
"""
import argparse
import collections
import fcntl
import os
import subprocess
import sys


def step(log, output, command):
    """Runs the command and logs its children's processor time; exits with its code."""
    if command and command[0] == "--":
        command = command[1:]
    if command and os.path.realpath(command[0]) == os.path.realpath(__file__):
        # A step that names its own output (a POST_BUILD step, which the
        # rule's launcher gives none) logs itself.
        return subprocess.call(command)
    before = os.times()
    code = subprocess.call(command)
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    wall = after.elapsed - before.elapsed
    if not output or output.startswith("<") or output == "-o":
        # A compile or link launcher is given no output: the command names it.
        output = next((command[i + 1] for i, arg in enumerate(command[:-1]) if arg == "-o"), " ".join(command[:3]))
    output = os.path.abspath(output) if not os.path.isabs(output) else output
    with open(log, "a", encoding="utf-8") as file:
        fcntl.flock(file, fcntl.LOCK_EX)
        file.write(f"{cpu:.2f}\t{wall:.2f}\t{code}\t{output}\n")
    return code


def read_log(path):
    steps = []
    with open(path, encoding="utf-8") as log:
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 4:
                steps.append((float(fields[0]), float(fields[1]), fields[3]))
    return steps


def report(log, top, build_dir, junit=None):
    # The same kinds and folders as the wall times of the ninja log; imported
    # here, as every build step starts this script.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from build_times import area_of, stage_of
    root = os.path.realpath(build_dir) + os.sep

    def relative(output):
        return output[len(root):] if output.startswith(root) else output

    build = read_log(log)
    total = sum(s[0] for s in build)
    print(f"{len(build)} build steps, {total / 60:.1f} processor minutes "
          f"({total / 120:.1f} min on 2 fully busy jobs)")
    by_kind = collections.Counter()
    by_area = collections.Counter()
    by_area_kind = collections.defaultdict(collections.Counter)
    for cpu, _, output in build:
        kind = stage_of(relative(output))
        area = area_of(relative(output))
        by_kind[kind] += cpu
        by_area[area] += cpu
        by_area_kind[area][kind.split(":")[0]] += cpu
    print("\nby kind:")
    for name, cpu in by_kind.most_common():
        print(f"  {cpu / 60:7.1f} min  {100 * cpu / max(total, 1e-9):5.1f} %  {name}")
    print("\nby folder (compile / link / moc / other, minutes):")
    for name, cpu in by_area.most_common():
        kinds = by_area_kind[name]
        rest = cpu - kinds["compile"] - kinds["link"] - kinds["moc"]
        print(f"  {cpu / 60:7.1f} min  {100 * cpu / max(total, 1e-9):5.1f} %  {name:<14} "
              f"{kinds['compile'] / 60:5.1f} / {kinds['link'] / 60:4.1f} / {kinds['moc'] / 60:4.1f} / {rest / 60:4.1f}")
    print(f"\n{top} slowest build steps (processor seconds):")
    for cpu, _, output in sorted(build, reverse=True)[:top]:
        print(f"  {cpu:7.1f} s  {relative(output)}")
    tests = None
    if junit:
        # The tests of one ctest run: a folder that ran two stages' tests
        # keeps both in its timings.
        import xml.etree.ElementTree
        tests = [(float(case.get("time", 0)), case.get("name"))
                 for case in xml.etree.ElementTree.parse(junit).getroot().iter("testcase")]
    else:
        costs = os.path.join(build_dir, "Testing", "Temporary", "CTestCostData.txt")
        if os.path.exists(costs):
            tests = []
            with open(costs, encoding="utf-8") as data:
                for line in data:
                    if line.startswith("---"):
                        break
                    fields = line.split()
                    if len(fields) == 3:
                        tests.append((float(fields[2]), fields[0]))
    if tests is not None:
        print(f"\n{len(tests)} tests, {sum(t for t, _ in tests) / 60:.1f} minutes one after another; "
              f"{top} slowest:")
        for duration, name in sorted(tests, reverse=True)[:top]:
            print(f"  {duration:7.1f} s  {name}")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "step":
        if len(sys.argv) < 4:
            sys.exit("usage: ci_profile.py step LOG OUTPUT -- COMMAND...")
        # The output is left out where the build has none to give.
        rest = sys.argv[3:]
        output = "" if rest[0] == "--" else rest.pop(0)
        return step(sys.argv[2], output, rest)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    rep = sub.add_parser("report", help="where the logged processor time went")
    rep.add_argument("log")
    rep.add_argument("--build-dir", help="the build folder (by default the log's folder)")
    rep.add_argument("--top", type=int, default=20)
    rep.add_argument("--junit", help="the tests of this ctest run (--output-junit) instead of the folder's timings")
    args = parser.parse_args()
    report(args.log, args.top, args.build_dir or os.path.dirname(os.path.abspath(args.log)), args.junit)
    return 0


if __name__ == "__main__":
    sys.exit(main())
