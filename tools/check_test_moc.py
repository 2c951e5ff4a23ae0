#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the tests' moc (cmake/zarvel_test_moc.sh.in) writes what moc does.

    tools/check_test_moc.py BUILD_DIR [--filter TEXT] [--keep DIR]

Runs moc on every source and header of every test target of a configured
build folder twice: with all the include folders CMake gives it, and with
only the suite's own (what the tests' moc passes on), and compares the
outputs. The tests' moc skips Qt's and the system's headers, which moc reads
in full at about 2 s of processor time a test; a slot or signal whose
argument is a QObject class that only those headers declare would come out
differently. Prints the processor time of both and every source that
differs; exits 1 if any does. Run it inside the build root (tools/dev run).
"""
import argparse
import glob
import json
import os
import resource
import subprocess
import sys
import tempfile

MOC_MACROS = ("Q_OBJECT", "Q_GADGET", "Q_NAMESPACE")


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def moc_sources(info):
    files = [entry[0] for entry in info["SOURCES"]] + [entry[0] for entry in info["HEADERS"]]
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        if any(macro in text for macro in MOC_MACROS):
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--filter", default="", help="only test targets whose name contains this")
    parser.add_argument("--keep", help="write the outputs into this folder")
    args = parser.parse_args()

    build_dir = os.path.realpath(args.build_dir)
    cache = os.path.join(build_dir, "CMakeCache.txt")
    with open(cache, encoding="utf-8") as file:
        source_dir = next(line.split("=", 1)[1].strip() for line in file
                          if line.startswith("CMAKE_HOME_DIRECTORY:"))
    own = (os.path.realpath(source_dir), build_dir)

    infos = sorted(glob.glob(os.path.join(build_dir, "**", "tst_*_autogen.dir", "AutogenInfo.json"),
                             recursive=True))
    infos = [path for path in infos if args.filter in os.path.basename(os.path.dirname(path))]
    if not infos:
        sys.exit(f"check_test_moc: no test targets in {build_dir}")
    out_dir = args.keep or tempfile.mkdtemp(prefix="check_test_moc.")
    os.makedirs(out_dir, exist_ok=True)
    predefs = os.path.join(out_dir, "moc_predefs.h")
    first = json.load(open(infos[0], encoding="utf-8"))
    with open(predefs, "w", encoding="utf-8") as file:
        subprocess.run(first["MOC_PREDEFS_CMD"], stdout=file, check=True)

    cpu = {"all": 0.0, "own": 0.0}
    count = 0
    differing = []
    for path in infos:
        info = json.load(open(path, encoding="utf-8"))
        includes = {"all": info["MOC_INCLUDES"],
                    "own": [d for d in info["MOC_INCLUDES"] if d.startswith(own)]}
        command = [info["QT_MOC_EXECUTABLE"]] + ["-D" + d for d in info["MOC_DEFINITIONS"]] + info["MOC_OPTIONS"]
        for source in moc_sources(info):
            count += 1
            outputs = {}
            for kind, dirs in includes.items():
                output = os.path.join(out_dir, f"{os.path.basename(source)}.{kind}")
                before = children_cpu()
                subprocess.run(command + ["-I" + d for d in dirs] + ["--include", predefs, "-o", output, source],
                               check=True)
                cpu[kind] += children_cpu() - before
                with open(output, encoding="utf-8") as file:
                    outputs[kind] = file.read()
            if outputs["all"] != outputs["own"]:
                differing.append(source)
    print(f"{count} sources of {len(infos)} test targets: moc {cpu['all']:.1f} s of processor time "
          f"with every include folder, {cpu['own']:.1f} s with the suite's own")
    for source in differing:
        print(f"  differs: {source}")
    if not args.keep:
        for name in os.listdir(out_dir):
            os.remove(os.path.join(out_dir, name))
        os.rmdir(out_dir)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
