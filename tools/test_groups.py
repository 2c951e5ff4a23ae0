#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plans the grouped test programs (ZARVEL_TEST_GROUPS in the CMake build).

Reads the manifest the configure step writes (one test a line: name,
program, flags key, sources) and writes a CMake file that puts the tests'
sources into batches, each compiled as one unit. It fails, naming the tests,
when two tests of one program define the same linker-visible class or
function from different files: the linker would keep one of the two
definitions (an inline one silently) and a test would run the other's code.
A test that defines a stand-in named like a library class, or a macro before
its includes (which may change what a shared test header defines), is a
program of its own within the group.

Sources share a batch only when nothing of one can change the meaning of the
other: the same compile options (include folders and definitions joined,
unless a header name is found in two of the folders or a macro is defined
two ways), the same `using namespace` directives, no
file-local name (anonymous namespace, static) that the other or a library
header declares at namespace scope too, and no macro of their own (a source that defines one compiles
alone). Up to --batch-size sources a batch.

    test_groups.py plan MANIFEST OUTPUT [--batch-size N]
    test_groups.py names FILE...      (prints what the scan finds, to check it)
"""
import argparse
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
    "const", "constexpr", "const_cast", "continue", "decltype", "default", "delete", "do", "double",
    "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
    "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
    "nullptr", "operator", "or", "private", "protected", "public", "register", "reinterpret_cast",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "while", "final", "override",
}

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<scope>::)
  | (?P<punct>.)
""", re.VERBOSE | re.DOTALL)

# Macros of Qt and the tests that declare something at namespace scope: the
# name they declare, which two sources of one unit must not both declare.
DECLARING_MACROS = {"Q_DECLARE_METATYPE", "Q_DECLARE_TYPEINFO", "Q_DECLARE_OPERATORS_FOR_FLAGS",
                    "Q_LOGGING_CATEGORY", "Q_GLOBAL_STATIC", "Q_DECLARE_INTERFACE"}


def strip_preprocessor(text):
    """The source without its preprocessor lines (continuations joined), and
    the names of the macros it defines (include guards aside)."""
    lines = text.replace("\\\n", " ").split("\n")
    kept = []
    macros = []
    guards = set()
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("#"):
            m = re.match(r"#\s*ifndef\s+(\w+)", stripped)
            if m:
                guards.add(m.group(1))
            m = re.match(r"#\s*define\s+(\w+)", stripped)
            if m and m.group(1) not in guards:
                macros.append(m.group(1))
            kept.append("")
        else:
            kept.append(line)
    return "\n".join(kept), macros


def tokens(text):
    out = []
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("ws", "comment"):
            continue
        if kind == "delim":
            kind = "string"
        out.append((kind if kind != "scope" else "punct", m.group(0)))
    return out


class Scan:
    """What a file declares at namespace scope."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        self.includes = re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.MULTILINE)
        code, self.macros = strip_preprocessor(text)
        self.using = set()
        self.local = set()     # names of internal linkage (anonymous namespace, static)
        self.visible = set()   # linker-visible classes and functions
        self.declared = set()  # every name declared at namespace scope
        self.walk(tokens(code))

    def walk(self, toks):
        # scope stack: entries ("ns", name, anonymous) or ("block",)
        stack = []
        stmt = []
        i = 0
        n = len(toks)

        def at_namespace_scope():
            return all(s[0] == "ns" for s in stack)

        def in_anonymous():
            return any(s[0] == "ns" and s[2] for s in stack)

        def prefix():
            return "::".join(s[1] for s in stack if s[0] == "ns" and not s[2] and s[1])

        while i < n:
            kind, tok = toks[i]
            if tok == "{":
                if at_namespace_scope():
                    words = [t for k, t in stmt]
                    if words[:1] == ["namespace"] or words[:2] == ["inline", "namespace"]:
                        names = [t for k, t in stmt if k == "ident" and t not in ("namespace", "inline")]
                        stack.append(("ns", "::".join(names), not names))
                        stmt = []
                        i += 1
                        continue
                    if words[:2] == ["extern", '"C"'] or (words[:1] == ["extern"] and len(words) == 2):
                        stack.append(("ns", "", False))
                        stmt = []
                        i += 1
                        continue
                    self.declaration(stmt, True, in_anonymous(), prefix())
                    words = [t for k, t in stmt]
                    # the enumerators of a plain enum belong to the scope
                    if "enum" in words and words[words.index("enum") + 1:][:1] not in (["class"], ["struct"]):
                        j = i + 1
                        previous = "{"
                        while j < n and toks[j][1] != "}":
                            if toks[j][0] == "ident" and previous in ("{", ","):
                                self.add(toks[j][1], True, prefix())
                            previous = toks[j][1]
                            j += 1
                # skip the whole block
                depth = 1
                i += 1
                while i < n and depth:
                    if toks[i][1] == "{":
                        depth += 1
                    elif toks[i][1] == "}":
                        depth -= 1
                    i += 1
                stmt = []
                # a class definition's declarators and ';' follow
                continue
            if tok == "}":
                if stack:
                    stack.pop()
                stmt = []
                i += 1
                continue
            if tok == ";":
                if at_namespace_scope() and stmt:
                    self.declaration(stmt, False, in_anonymous(), prefix())
                stmt = []
                i += 1
                continue
            stmt.append((kind, tok))
            i += 1
            # a macro call standing alone, often with no ';' after it:
            # Q_DECLARE_METATYPE(X)
            if tok == ")" and stmt[0][0] == "ident" and re.fullmatch(r"[A-Z][A-Z0-9_]+", stmt[0][1]) \
                    and len(stmt) > 2 and stmt[1][1] == "(":
                depth = 0
                for _, t in stmt[1:]:
                    depth += (t == "(") - (t == ")")
                if depth == 0:
                    if at_namespace_scope():
                        self.declaration(stmt, False, in_anonymous(), prefix())
                    stmt = []

    def declaration(self, stmt, has_body, anonymous, ns):
        words = [t for k, t in stmt]
        if not words:
            return
        if words[0] == "using":
            if len(words) > 1 and words[1] == "namespace":
                self.using.add("".join(words[2:]))
            elif "=" in words:
                self.add(words[1], True, ns)
            return
        if words[0] in ("Q_OBJECT",):
            return
        # another macro standing alone (QTEST_MAIN(...)): declares nothing a
        # neighbour could meet
        if re.fullmatch(r"[A-Z][A-Z0-9_]+", words[0]) and words[0] not in DECLARING_MACROS \
                and len(words) > 1 and words[1] == "(" and words[-1] == ")":
            return
        # a declaring macro: Q_DECLARE_METATYPE(X)
        if words[0] in DECLARING_MACROS:
            self.add(words[0] + "(" + "".join(words[2:-1] if words[-1] == ")" else words[2:]) + ")", True, ns)
            return
        # skip template heads
        j = 0
        templated = False
        while j < len(words) and words[j] == "template":
            templated = True
            depth = 0
            j += 1
            while j < len(words):
                if words[j] == "<":
                    depth += 1
                elif words[j] == ">":
                    depth -= 1
                    if depth == 0:
                        j += 1
                        break
                j += 1
        rest = stmt[j:]
        rwords = [t for k, t in rest]
        internal = anonymous or "static" in rwords[:3]
        # class, struct, union or enum with a name
        for key in ("class", "struct", "union", "enum"):
            if key in rwords[:2] and (has_body or rwords[-1] != ">" and "(" not in rwords):
                k = rwords.index(key)
                names = []
                m = k + 1
                while m < len(rest) and rest[m][0] == "ident" and rest[m][1] in ("class", "struct"):
                    m += 1  # enum class
                # skip attribute-like macros such as ZARVEL_EXPORT
                while m < len(rest) and rest[m][0] == "ident":
                    names.append(rest[m][1])
                    m += 1
                    if m < len(rest) and rest[m][1] == "::":
                        names.append("::")
                        m += 1
                        continue
                    if m < len(rest) and rest[m][0] == "ident" and rest[m][1] not in ("final",):
                        names = []
                        continue
                    break
                name = "".join(names)
                if not name:
                    return
                if not has_body and len(rwords) <= m - 0 + 1:
                    return  # a forward declaration
                if has_body or "{" in rwords:
                    self.add(name, internal or key == "enum", ns, visible_kind="class")
                return
        # a function or variable: the name before the first '(' / '=' / '['
        depth = 0
        name = None
        qualified = False
        for idx, (k, t) in enumerate(rest):
            if t == "<":
                depth += 1
            elif t == ">":
                depth = max(0, depth - 1)
            if depth:
                continue
            if t in ("(", "=", "[", "{"):
                break
            if k == "ident" and t not in KEYWORDS:
                name = t
                qualified = idx > 0 and rest[idx - 1][1] == "::"
        if not name or qualified:
            return
        is_function = "(" in rwords and (has_body or rwords.index("(") < (rwords.index("=") if "=" in rwords else len(rwords)))
        if is_function and not has_body:
            # A declaration of a function, or a variable made with arguments
            # (`const QColor canvas(255, 0, 255);`): counted as a name either
            # way, which only keeps more sources apart.
            self.add(name, True, ns)
            return
        constant = not is_function and ("const" in rwords[:4] or "constexpr" in rwords[:4])
        self.add(name, internal or constant or templated and False, ns,
                 visible_kind="function" if is_function else "variable")

    def add(self, name, internal, ns, visible_kind=None):
        full = (ns + "::" + name) if ns else name
        self.declared.add(full)
        if internal:
            self.local.add(full)
        elif visible_kind in ("class", "function"):
            self.visible.add(full)


def tests_files(sources, include_dirs, root_markers=("/tests/",)):
    """The sources and the test headers they include in quotes (headers of
    the libraries are the same file for every test and not scanned)."""
    seen = []
    todo = [s for s in sources if s.endswith((".cpp", ".h"))]
    while todo:
        path = todo.pop()
        if path in seen or not os.path.exists(path):
            continue
        seen.append(path)
        for inc in SCANS(path).includes:
            for base in [os.path.dirname(path)] + include_dirs:
                candidate = os.path.normpath(os.path.join(base, inc))
                if os.path.exists(candidate):
                    if any(m in candidate for m in root_markers) and not candidate.endswith(".moc"):
                        todo.append(candidate)
                    break
    return seen


_cache = {}


def SCANS(path):
    if path not in _cache:
        _cache[path] = Scan(path)
    return _cache[path]


def read_manifest(path):
    tests = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, program, key, sources, includes, definitions = line.split("\t")
            defs = {}
            for d in definitions.split(";"):
                if d:
                    macro, _, value = d.partition("=")
                    defs[macro] = value
            tests.append({"name": name, "program": program, "key": key,
                          "sources": [s for s in sources.split(";") if s],
                          "includes": [s for s in includes.split(";") if s],
                          "definitions": defs})
    return tests


def plan(args):
    tests = read_manifest(args.manifest)
    programs = {}
    for t in tests:
        programs.setdefault(t["program"], []).append(t)
    out = []
    programs_out = []
    for program, members in programs.items():
        # Linker-visible names by the file defining them. Tests that define
        # one name in different files (stand-ins named like the real classes,
        # which the styles recognise by name) go to different programs: the
        # linker would keep one definition for both.
        visible = {}
        for t in members:
            names_of = {}
            for path in tests_files(t["sources"], t["includes"]):
                for name in SCANS(path).visible:
                    names_of.setdefault(name, set()).add(path)
            visible[t["name"]] = names_of
        parts = []  # each: {"names": {name: paths}, "tests": [...]}
        for t in members:
            mine = visible[t["name"]]
            # A stand-in named like a class of the libraries: in a program of
            # its own, as its definition would take the place of the
            # library's for every other class of the program (an
            # executable's symbols come first).
            stand_ins = sorted(set(mine) & library_names(args.root))
            # A source that defines a macro before its includes may change
            # what a shared test header defines (a class, an inline
            # function): two ways of one definition in one program, of which
            # the linker keeps one for every class.
            if stand_ins or configures_headers(t):
                parts.append({"names": dict(mine), "tests": [t], "alone": True})
                continue
            for part in parts:
                if part.get("alone"):
                    continue
                if not any(name in part["names"] and part["names"][name] != paths
                           for name, paths in mine.items()):
                    break
            else:
                part = {"names": {}, "tests": []}
                parts.append(part)
            for name, paths in mine.items():
                part["names"].setdefault(name, paths)
            part["tests"].append(t)
        for index, part in enumerate(parts):
            part_name = program if index == 0 else f"{program}_part{index + 1}"
            programs_out.append(part_name)
            plan_program(part_name, part["tests"], args, out)
    out.insert(0, f"set(ZARVEL_GROUP_PROGRAMS {';'.join(programs_out)})")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


def shadowed(folders):
    """Whether a header name is found in two of <folders>: a source given
    the other's folders could include the wrong one."""
    seen = set()
    for folder in folders:
        names = {n for n in os.listdir(folder) if n.endswith(".h")} if os.path.isdir(folder) else set()
        if seen & names:
            return True
        seen |= names
    return False


_library_names = None


def library_names(root):
    """Linker-visible names the libraries' headers define (tests and
    examples aside)."""
    global _library_names
    if _library_names is None:
        _library_names = set()
        for folder, dirs, files in os.walk(root):
            rel = os.path.relpath(folder, root)
            parts = rel.split(os.sep)
            if rel == ".":
                continue
            if "tests" in parts or parts[0] in ("examples", "benchmarks", "python", "tools", "build") \
                    or parts[0].startswith((".", "build")):
                dirs[:] = []
                continue
            for name in files:
                if name.endswith(".h"):
                    _library_names |= SCANS(os.path.join(folder, name)).visible
    return _library_names


DEFINE_BEFORE_INCLUDE = re.compile(r"^\s*#\s*define\b[^\n]*\n(?:.*\n)*?\s*#\s*include\b", re.MULTILINE)


def configures_headers(test):
    """Whether a source of the test defines a macro before an include (include guards aside)."""
    for source in test["sources"]:
        if not source.endswith(".cpp"):
            continue
        with open(source, encoding="utf-8", errors="replace") as f:
            text = f.read()
        first_code = re.search(r"^\s*(?!#|//|$)", text, re.MULTILINE)
        head = text[:first_code.start()] if first_code else text
        if DEFINE_BEFORE_INCLUDE.search(head):
            return True
    return False


def plan_program(program, members, args, out):
    """Puts the sources of one program's tests into batches."""
    placed = set()
    batches = []
    for t in members:
        out.append(f"set(ZARVEL_GROUP_TEST_{t['name']}_IN_{t['program']} {program})")
        own = []
        for s in t["sources"]:
            s = os.path.normpath(s)
            if s in placed:
                continue
            placed.add(s)
            own.append(s)
        compiled = [s for s in own if s.endswith(".cpp")]
        names = set()
        local = set()
        using = set()
        macros = False
        for path in compiled:
            sc = SCANS(path)
            names |= sc.declared
            local |= sc.local
            using |= sc.using
            macros = macros or bool(sc.macros)
        # A test header's using-directives and names hold for the sources
        # after it.
        for path in tests_files(compiled, t["includes"]):
            sc = SCANS(path)
            using |= sc.using
            names |= sc.declared
            local |= sc.local
        # A file-local name that a library header defines too: the
        # source must not see the other sources' library headers.
        if local & library_names(args.root):
            macros = True
        batch = None
        if compiled and not macros:
            for b in batches:
                if (b["key"] == t["key"] and b["using"] == using and not b["macros"]
                        and all(b["definitions"].get(m, v) == v for m, v in t["definitions"].items())
                        and not shadowed(b["includes"] | set(t["includes"]))
                        and len(b["compiled"]) + len(compiled) <= args.batch_size
                        and not (b["names"] & local) and not (b["local"] & names)):
                    batch = b
                    break
        if batch is None:
            batch = {"key": t["key"], "using": using, "names": set(), "local": set(), "compiled": [], "sources": [],
                     "definitions": {}, "includes": set(),
                     "tests": [], "macros": macros}
            batches.append(batch)
        batch["names"] |= names
        batch["definitions"].update(t["definitions"])
        batch["includes"] |= set(t["includes"])
        batch["local"] |= local
        batch["compiled"] += compiled
        batch["sources"] += own
        batch["tests"].append(t["name"])
    out.append(f"set(ZARVEL_GROUP_{program}_BATCHES {len(batches)})")
    for i, b in enumerate(batches):
        out.append(f"set(ZARVEL_GROUP_{program}_BATCH_{i}_TESTS {';'.join(b['tests'])})")
        out.append(f"set(ZARVEL_GROUP_{program}_BATCH_{i}_SOURCES {';'.join(b['sources'])})")


def names(args):
    for path in args.files:
        sc = SCANS(os.path.abspath(path))
        print(path)
        print("  visible:", " ".join(sorted(sc.visible)))
        print("  local:", " ".join(sorted(sc.local)))
        print("  declared:", " ".join(sorted(sc.declared)))
        print("  using:", " ".join(sorted(sc.using)), " macros:", " ".join(sc.macros))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("plan")
    p.add_argument("manifest")
    p.add_argument("output")
    p.add_argument("--root", default=".")
    p.add_argument("--batch-size", type=int, default=8)
    p.set_defaults(func=plan)
    p = sub.add_parser("names")
    p.add_argument("files", nargs="+")
    p.set_defaults(func=names)
    args = parser.parse_args()
    return args.func(args)


if __name__ == "__main__":
    sys.exit(main())
