#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that the suite's moc (cmake/zarvel_moc.sh.in) writes what moc does.

    tools/check_moc.py BUILD_DIR [--filter TEXT] [--keep DIR]

For every target of a configured build folder that runs moc, runs the moc it
uses on each of its files twice: as the build does (only the include folders
the target's moc keeps) and with every include folder CMake gives it
(ZARVEL_MOC_ALL_INCLUDES=1), and compares the outputs. A signature that names
a class only the left-out headers declare would come out differently: such a
file needs its target to keep those folders. Prints the processor time of
both ways and every file that differs; exits 1 if one does. Run it inside
the build root (tools/dev run); it takes a few processor seconds a file.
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


def moc_files(info):
    files = [entry[0] for entry in info["SOURCES"]] + [entry[0] for entry in info["HEADERS"]]
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        if any(macro in text for macro in MOC_MACROS):
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--filter", default="", help="only targets whose name contains this")
    parser.add_argument("--keep", help="write the outputs into this folder")
    args = parser.parse_args()

    pattern = os.path.join(os.path.realpath(args.build_dir), "**", "*_autogen.dir", "AutogenInfo.json")
    infos = [path for path in sorted(glob.glob(pattern, recursive=True))
             if args.filter in os.path.basename(os.path.dirname(path))]
    if not infos:
        sys.exit(f"check_moc: no target runs moc in {args.build_dir}")
    out_dir = args.keep or tempfile.mkdtemp(prefix="check_moc.")
    os.makedirs(out_dir, exist_ok=True)

    cpu = {"kept": 0.0, "all": 0.0}
    count = 0
    differing = []
    predefs_written = set()
    for number, path in enumerate(infos):
        info = json.load(open(path, encoding="utf-8"))
        command = [info["QT_MOC_EXECUTABLE"]] + ["-D" + d for d in info["MOC_DEFINITIONS"]] + info["MOC_OPTIONS"]
        command += ["-I" + d for d in info["MOC_INCLUDES"]]
        if info.get("MOC_PREDEFS_CMD"):
            predefs = os.path.join(out_dir, "moc_predefs.h")
            if not predefs_written:
                with open(predefs, "w", encoding="utf-8") as file:
                    subprocess.run(info["MOC_PREDEFS_CMD"], stdout=file, check=True)
                predefs_written.add(predefs)
            command += ["--include", predefs]
        for source in moc_files(info):
            count += 1
            outputs = {}
            for kind in cpu:
                output = os.path.join(out_dir, f"{number}.{os.path.basename(source)}.{kind}")
                env = dict(os.environ, ZARVEL_MOC_ALL_INCLUDES="1" if kind == "all" else "0")
                before = children_cpu()
                subprocess.run(command + ["-o", output, source], env=env, check=True)
                cpu[kind] += children_cpu() - before
                with open(output, encoding="utf-8") as file:
                    outputs[kind] = file.read()
            if outputs["all"] != outputs["kept"]:
                differing.append(source)
    print(f"{count} files of {len(infos)} targets: moc took {cpu['kept']:.1f} s of processor time "
          f"as built, {cpu['all']:.1f} s with every include folder")
    for source in differing:
        print(f"  differs: {source}")
    if not args.keep:
        for name in os.listdir(out_dir):
            os.remove(os.path.join(out_dir, name))
        os.rmdir(out_dir)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
