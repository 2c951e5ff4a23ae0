#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when an include crosses the suite's layers the wrong way.

Inside the base library the areas form layers that point one way:

    kernel, x11, resources        Qt, DPI, screen, text, the door to Qt's internals
    painting, fonts, animation    drawing helpers, icon fonts, the animation engine
    styleconfig                   style configuration files
    style                         the common style and its options
    windows, widgets              title bar, widgets

A public header (one not named *_p.h) includes no private header. A class's
member functions are defined in the area that declares the class.

A file may include headers of its own layer and of the layers above it in this
list, never of a later one. The header-only XML stream classes (base/xml) stand
apart: they include nothing of the suite but each other, so that libraries
which do not link the base library can use them.

Between libraries: the base library includes no component library; the Fast
Infoset and chart libraries reach the base library only through the XML stream
headers. With --needed, the built libraries' dynamic sections are checked the
same way (no NEEDED entry of a library they must not link).

    tools/check_layers.py SOURCE_DIR [--needed NAME=PATH ...] [--graph]
"""

import argparse
import pathlib
import re
import subprocess
import sys

LIBRARIES = ["base", "grid", "ribbon", "docking", "chart", "navigation", "styles", "fastinfoset"]

BASE_LAYERS = {
    "kernel": 0, "x11": 0, "resources": 0,
    "painting": 1, "fonts": 1, "animation": 1,
    "styleconfig": 2,
    "style": 3,
    "windows": 4, "widgets": 4,
}

# The header-only XML stream classes that libraries reach without linking base.
XML_STREAM_HEADERS = {"ixmlstream.h", "xmlstream.h", "qstringsubset.h"}

# What each library may include of the others (and link, by output name).
ALLOWED_LIBRARIES = {
    "base": set(),
    "fastinfoset": set(),
    "chart": set(),
    "grid": {"base"},
    "ribbon": {"base"},
    "docking": {"base"},
    "navigation": {"base"},
    "styles": {"base", "fastinfoset"},
}

OUTPUT_NAMES = {
    "base": "ZarvelBase", "grid": "ZarvelGrid", "ribbon": "ZarvelRibbon", "docking": "ZarvelDocking",
    "chart": "ZarvelChart", "navigation": "ZarvelNavigationDesignUI", "styles": "ZarvelStyle",
    "fastinfoset": "ZarvelFastInfoset",
}

CLASS = re.compile(r"^(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?(\w+)\b[^;]*$", re.MULTILINE)
# A member function defined at the start of a line: "Type Class::name(" or "Class::Class(".
MEMBER_DEFINITION = re.compile(r"^(?!return\b)(?:[\w:<>,\*&]+ +)*?(?:[\w:<>,\*&]+ +)?\**&?(\w+)::~?\w+\([^;]*$", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp", ".hpp", ".cc"}


def library_files(root, library):
    folder = root / library
    if not folder.is_dir():
        return []
    return [p for p in folder.rglob("*")
            if p.suffix in SOURCE_SUFFIXES and "tests" not in p.relative_to(folder).parts]


def where(root, path):
    """(library, area) of a source file of the suite."""
    parts = path.relative_to(root).parts
    area = parts[1] if len(parts) > 2 else ""
    return parts[0], area


def build_index(root):
    """Header file name -> (library, area); generated export headers by name."""
    index = {}
    for library in LIBRARIES:
        for path in library_files(root, library):
            if path.suffix in {".h", ".hpp"}:
                index.setdefault(path.name, where(root, path))
        index["zarvel%s_global.h" % OUTPUT_NAMES[library][len("Zarvel"):].lower()] = (library, "")
    return index


def build_class_index(root):
    """Class name -> (library, area) of the header that declares it (base only)."""
    index = {}
    for path in library_files(root, "base"):
        if path.suffix in {".h", ".hpp"}:
            for name in CLASS.findall(path.read_text(encoding="utf-8", errors="replace")):
                index.setdefault(name, where(root, path))
    return index


def check_definitions(root, classes):
    """A class's members are defined in the area that declares the class."""
    errors = []
    for path in library_files(root, "base"):
        if path.suffix not in {".cpp", ".cc"}:
            continue
        _, area = where(root, path)
        text = path.read_text(encoding="utf-8", errors="replace")
        for name in sorted(set(MEMBER_DEFINITION.findall(text))):
            owner = classes.get(name)
            if owner is not None and owner[1] != area:
                errors.append("%s defines members of %s, which belongs to base/%s"
                              % (path.relative_to(root), name, owner[1]))
    return errors


def header_name(include):
    # <ZarvelBase/commonstyle.h> and <commonstyle.h> name the same header.
    return include.rsplit("/", 1)[-1]


def check_includes(root, index):
    errors = []
    edges = set()
    for library in LIBRARIES:
        for path in library_files(root, library):
            source_library, source_area = where(root, path)
            text = path.read_text(encoding="utf-8", errors="replace")
            for include in INCLUDE.findall(text):
                target = index.get(header_name(include))
                if target is None:
                    continue  # Qt, the standard library, the system
                target_library, target_area = target
                where_text = "%s includes %s" % (path.relative_to(root), include)
                if (path.suffix in {".h", ".hpp"} and not path.stem.endswith("_p")
                        and header_name(include).endswith("_p.h")):
                    errors.append("%s: a public header includes the private header" % where_text)
                if target_library != source_library:
                    if target_library == "base" and source_library in ("fastinfoset", "chart"):
                        if header_name(include) not in XML_STREAM_HEADERS:
                            errors.append("%s: %s reaches the base library only through the XML stream headers"
                                          % (where_text, source_library))
                    elif target_library not in ALLOWED_LIBRARIES[source_library]:
                        errors.append("%s: the %s library must not include the %s library"
                                      % (where_text, source_library, target_library))
                    continue
                if source_library != "base" or not target_area:
                    continue
                if source_area != target_area:
                    edges.add((source_area, target_area))
                if source_area == "xml":
                    if target_area != "xml":
                        errors.append("%s: the XML stream headers include only each other" % where_text)
                    continue
                if target_area == "xml":
                    continue
                if source_area in BASE_LAYERS and target_area in BASE_LAYERS \
                        and BASE_LAYERS[target_area] > BASE_LAYERS[source_area]:
                    errors.append("%s: %s must not reach up to %s" % (where_text, source_area, target_area))
    return errors, edges


def dynamic_needed(path):
    output = subprocess.run(["readelf", "-d", str(path)], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", output)


def check_needed(pairs):
    errors = []
    for pair in pairs:
        library, path = pair.split("=", 1)
        allowed = {OUTPUT_NAMES[name] for name in ALLOWED_LIBRARIES[library]}
        for needed in dynamic_needed(path):
            match = re.match(r"libruzUrivor\.(Zarvel\w+)\.so", needed)
            if match and match.group(1) not in allowed:
                errors.append("%s links %s, which the %s library must not need" % (path, needed, library))
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source_dir", type=pathlib.Path)
    parser.add_argument("--needed", action="append", default=[], metavar="LIBRARY=PATH",
                        help="a built library whose NEEDED entries to check, e.g. base=libruzUrivor.ZarvelBase.so")
    parser.add_argument("--graph", action="store_true", help="print the base library's area graph")
    args = parser.parse_args()

    root = args.source_dir.resolve()
    errors, edges = check_includes(root, build_index(root))
    errors += check_definitions(root, build_class_index(root))
    errors += check_needed(args.needed)
    if args.graph:
        for source, target in sorted(edges):
            print("%s -> %s" % (source, target))
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        return 1
    print("layers respected: %d edges between the base library's areas" % len(edges))
    return 0


if __name__ == "__main__":
    sys.exit(main())
