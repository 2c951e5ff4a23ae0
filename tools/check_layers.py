#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when an include crosses the suite's layers the wrong way.

Every library is a row of cmake/libraries.json: the libraries it may include
and link, and the order of its areas (its first-level folders) from the lowest
up. Within a library a file includes headers of its own area, of areas of a
lower rank and of areas of its own rank, never of a higher one; and no two
folders of the suite include each other, directly or around a longer cycle,
whatever their ranks. An area the table does not name fails, so that a new
folder is placed in the order when it is made.

Includes are resolved by path as the compiler finds them: beside the including
file first, then a path ending in the include's text within the including
library, then within the others (<ZarvelBase/...> names the base library's
public headers).

A public header (one not named *_p.h) includes no private header. A class's
member functions are defined in the area that declares the class.

Between libraries: a library includes and links only the libraries of its row
("links"), and reaches others' areas named in "headers_of" (the header-only XML
stream classes) without linking them. With --needed, the built libraries'
dynamic sections are checked the same way (no NEEDED entry of a library they
must not link).

    tools/check_layers.py SOURCE_DIR [--needed NAME=PATH ...] [--graph]
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys

TABLE = pathlib.Path(__file__).resolve().parent.parent / "cmake" / "libraries.json"

CLASS = re.compile(r"^(?:class|struct)\s+(?:[A-Z_]+_EXPORT\s+)?(\w+)\b[^;]*$", re.MULTILINE)
# A member function defined at the start of a line: "Type Class::name(" or "Class::Class(".
MEMBER_DEFINITION = re.compile(r"^(?!return\b)(?:[\w:<>,\*&]+ +)*?(?:[\w:<>,\*&]+ +)?\**&?(\w+)::~?\w+\([^;]*$", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp", ".hpp", ".cc"}
HEADER_SUFFIXES = {".h", ".hpp"}


class Library:
    def __init__(self, row):
        self.folder = row["folder"]
        self.target = row["target"]
        self.links = set(row.get("links", []))
        self.headers_of = {name: set(areas) for name, areas in row.get("headers_of", {}).items()}
        self.standalone = set(row.get("standalone", []))
        self.ranks = {}
        for rank, group in enumerate(row.get("layers", [])):
            for area in group:
                self.ranks[area] = rank
        # The generated export and logging headers: zarvelbase_global.h, zarvelbaselogging_p.h.
        lower = self.target.lower()
        self.generated = {lower + "_global.h", lower + "logging_p.h"}


def load_table(path):
    rows = json.loads(path.read_text(encoding="utf-8"))["libraries"]
    return {row["folder"]: Library(row) for row in rows}


def library_files(root, library):
    folder = root / library
    if not folder.is_dir():
        return []
    return sorted(p for p in folder.rglob("*")
                  if p.suffix in SOURCE_SUFFIXES and "tests" not in p.relative_to(folder).parts)


def where(root, path):
    """(library, area) of a source file of the suite; the area of a file at the library's top is ""."""
    parts = path.relative_to(root).parts
    area = parts[1] if len(parts) > 2 else ""
    return parts[0], area


def folder_name(library, area):
    return "%s/%s" % (library, area) if area else library


class Resolver:
    """Finds the file an include names, by path, as the compiler would."""

    def __init__(self, root, libraries):
        self.root = root
        self.libraries = libraries
        self.files = {name: library_files(root, name) for name in libraries}
        self.by_name = {}
        for name, files in self.files.items():
            for path in files:
                if path.suffix in HEADER_SUFFIXES:
                    self.by_name.setdefault(path.name, []).append(path)
        self.prefixes = {lib.target: name for name, lib in libraries.items()}

    def generated(self, include):
        base = include.rsplit("/", 1)[-1]
        for name, library in self.libraries.items():
            if base in library.generated:
                return name
        return None

    def resolve(self, path, include):
        """The suite's file an include names (None outside the suite), or a list when it is ambiguous."""
        prefix, _, rest = include.partition("/")
        if rest and prefix in self.prefixes:
            # <ZarvelBase/commonstyle.h>: a public header of that library, by name.
            library = self.prefixes[prefix]
            found = [p for p in self.by_name.get(rest.rsplit("/", 1)[-1], [])
                     if where(self.root, p)[0] == library]
            return found[0] if len(found) == 1 else (found or None)
        beside = (path.parent / include).resolve()
        if beside.is_file() and self.root in beside.parents:
            return beside
        own_library = where(self.root, path)[0]
        candidates = [p for p in self.by_name.get(include.rsplit("/", 1)[-1], [])
                      if p.as_posix().endswith("/" + include)]
        own = [p for p in candidates if where(self.root, p)[0] == own_library]
        if own:
            return own[0] if len(own) == 1 else own
        if not candidates:
            return None
        libraries = {where(self.root, p)[0] for p in candidates}
        return candidates[0] if len(libraries) == 1 else candidates


def check_includes(root, libraries):
    resolver = Resolver(root, libraries)
    errors = []
    # (source folder, target folder) -> an include that makes the edge, for the cycle report.
    edges = {}
    for library_name, library in libraries.items():
        for path in resolver.files[library_name]:
            source_library, source_area = where(root, path)
            relative = path.relative_to(root)
            text = path.read_text(encoding="utf-8", errors="replace")
            for include in INCLUDE.findall(text):
                where_text = "%s includes %s" % (relative, include)
                if (path.suffix in HEADER_SUFFIXES and not path.stem.endswith("_p")
                        and include.rsplit("/", 1)[-1].endswith("_p.h")):
                    errors.append("%s: a public header includes the private header" % where_text)
                generated = resolver.generated(include)
                if generated is not None:
                    if generated != source_library and generated not in library.links:
                        errors.append("%s: the %s library must not include the %s library"
                                      % (where_text, source_library, generated))
                    continue
                target = resolver.resolve(path, include)
                if target is None:
                    continue  # Qt, the standard library, the system
                if isinstance(target, list):
                    errors.append("%s: the name is ambiguous (%s); include it by a path that names one"
                                  % (where_text, ", ".join(str(p.relative_to(root)) for p in target)))
                    continue
                target_library, target_area = where(root, target)
                source_folder = folder_name(source_library, source_area)
                target_folder = folder_name(target_library, target_area)
                if source_folder != target_folder:
                    edges.setdefault((source_folder, target_folder), where_text)
                if target_library != source_library:
                    allowed_areas = library.headers_of.get(target_library)
                    if target_library in library.links:
                        pass
                    elif allowed_areas is not None:
                        if target_area not in allowed_areas:
                            errors.append("%s: %s reaches the %s library only through %s"
                                          % (where_text, source_library, target_library,
                                             describe_areas(target_library, allowed_areas)))
                    else:
                        errors.append("%s: the %s library must not include the %s library"
                                      % (where_text, source_library, target_library))
                    continue
                if source_area in library.standalone:
                    if target_area != source_area:
                        errors.append("%s: the %s headers include only each other" % (where_text, source_folder))
                    continue
                if target_area == source_area or target_area in library.standalone:
                    continue
                if not library.ranks:
                    continue  # a library whose areas are not ordered yet: only cycles are checked
                for area in (source_area, target_area):
                    if area not in library.ranks:
                        errors.append("%s: %s has no rank in the %s row of %s"
                                      % (where_text, folder_name(library_name, area), library_name,
                                         TABLE.relative_to(TABLE.parent.parent)))
                if source_area in library.ranks and target_area in library.ranks \
                        and library.ranks[target_area] > library.ranks[source_area]:
                    errors.append("%s: %s must not reach up to %s in the %s library"
                                  % (where_text, source_area, target_area, library_name))
    errors += check_cycles(edges)
    return errors, edges


def describe_areas(library, areas):
    names = sorted("%s/%s" % (library, area) for area in areas)
    if names == ["base/xml"]:
        return "the XML stream headers (base/xml)"
    return ", ".join(names)


def strongly_connected(nodes, successors):
    """Tarjan's components, iteratively."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    components = []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(successors.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(successors.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def check_cycles(edges):
    successors = {}
    nodes = set()
    for source, target in edges:
        successors.setdefault(source, set()).add(target)
        nodes.update((source, target))
    errors = []
    for component in strongly_connected(nodes, successors):
        if len(component) < 2:
            continue
        members = set(component)
        lines = ["    %s" % edges[(s, t)] for (s, t) in sorted(edges) if s in members and t in members]
        errors.append("folder cycle between %s:\n%s" % (", ".join(component), "\n".join(lines)))
    return errors


def build_class_index(root, libraries):
    """(library, class name) -> area of the header that declares it."""
    index = {}
    for name in libraries:
        for path in library_files(root, name):
            if path.suffix in HEADER_SUFFIXES:
                for cls in CLASS.findall(path.read_text(encoding="utf-8", errors="replace")):
                    index.setdefault((name, cls), where(root, path)[1])
    return index


def check_definitions(root, libraries, classes):
    """A class's members are defined in the area that declares the class."""
    errors = []
    for name in libraries:
        for path in library_files(root, name):
            if path.suffix not in {".cpp", ".cc"}:
                continue
            _, area = where(root, path)
            text = path.read_text(encoding="utf-8", errors="replace")
            for cls in sorted(set(MEMBER_DEFINITION.findall(text))):
                owner = classes.get((name, cls))
                if owner is not None and owner != area:
                    errors.append("%s defines members of %s, which belongs to %s"
                                  % (path.relative_to(root), cls, folder_name(name, owner)))
    return errors


def dynamic_needed(path):
    output = subprocess.run(["readelf", "-d", str(path)], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", output)


def check_needed(libraries, pairs):
    errors = []
    for pair in pairs:
        library, path = pair.split("=", 1)
        allowed = {libraries[name].target for name in libraries[library].links}
        for needed in dynamic_needed(path):
            match = re.match(r"libruzUrivor\.(Zarvel\w+)\.so", needed)
            if match and match.group(1) not in allowed:
                errors.append("%s links %s, which the %s library must not need" % (path, needed, library))
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source_dir", type=pathlib.Path)
    parser.add_argument("--table", type=pathlib.Path, default=None,
                        help="the table of libraries (default: SOURCE_DIR/cmake/libraries.json, else this tree's)")
    parser.add_argument("--needed", action="append", default=[], metavar="LIBRARY=PATH",
                        help="a built library whose NEEDED entries to check, e.g. base=libruzUrivor.ZarvelBase.so")
    parser.add_argument("--graph", action="store_true", help="print the graph of folders")
    args = parser.parse_args()

    root = args.source_dir.resolve()
    table = args.table or (root / "cmake" / "libraries.json")
    if not table.is_file():
        table = TABLE
    libraries = load_table(table)
    errors, edges = check_includes(root, libraries)
    errors += check_definitions(root, libraries, build_class_index(root, libraries))
    errors += check_needed(libraries, args.needed)
    if args.graph:
        for source, target in sorted(edges):
            print("%s -> %s" % (source, target))
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        return 1
    print("layers respected: %d edges between folders, no cycle" % len(edges))
    return 0


if __name__ == "__main__":
    sys.exit(main())
