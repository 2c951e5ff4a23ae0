#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the suite's MDL2-compatible symbol font and the symbol enumerations
and code tables of the four icon font classes.

Inputs (all in the repository):
  base/fonts/mdl2-glyphs.tsv                      published MDL2 names and code points
  base/resources/third_party/fluent-mdl2/icons.json         MDL2-style SVG outlines
  base/resources/third_party/fluent-system-icons/*.json     Fluent name -> code maps

Outputs:
  base/resources/res/Fonts/ZarvelMDL2Symbols.ttf
  base/fonts/iconfonttables.cpp                   the code tables
  base/fonts/segoemdl2font.h, base/fonts/fluenticons*.h
                                                  the enumerators between the
                                                  SYMBOLS-BEGIN/END markers

Run inside the build root: tools/dev run python3 tools/gen_icon_fonts.py
With --out DIR the outputs go below DIR (same relative paths) instead of into
the checkout, which is how the reproduction test compares them.
"""

import argparse
import json
import re
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path

ROOT = Path(__file__).resolve().parent.parent
MDL2_TSV = "base/fonts/mdl2-glyphs.tsv"
ICONIFY_JSON = "base/resources/third_party/fluent-mdl2/icons.json"
FLUENT_DIR = "base/resources/third_party/fluent-system-icons"
FONT_OUT = "base/resources/res/Fonts/ZarvelMDL2Symbols.ttf"
TABLES_OUT = "base/fonts/iconfonttables.cpp"
MDL2_HEADER = "base/fonts/segoemdl2font.h"
# One header per Fluent font, each with its marker region.
FLUENT_HEADERS = {"RESIZABLE": "base/fonts/fluenticons.h", "REGULAR": "base/fonts/fluenticonsregular.h",
                  "FILLED": "base/fonts/fluenticonsbold.h"}
# The regular and the filled font list the same glyphs in the same order up to
# the first glyph only one of them has; that run is written once, here.

FAMILY = "ZarvelMDL2Symbols"
UPM = 2048
FIRST_CODE = 0xEA00  # symbol n sits at FIRST_CODE + n
# 2001-01-01, seconds since 1904-01-01: a fixed stamp keeps the file reproducible.
FONT_TIMESTAMP = 3061152000

# Published names whose outline the icon set files under another name. Only
# pairs that show the same picture; everything else is matched by rule.
ALIASES = {
    "GlobalNavigationButton": "global-nav-button",
    "ChromeMaximize": "checkbox",
    "ChromeBackToWindow": "back-to-window",
    "ChromeFullScreen": "chrome-full-screen",
    "FullScreen": "full-screen",
    "Settings": "settings",
    "Setting": "settings",
    "More": "more",
    "Refresh": "refresh",
}


def norm(name):
    return re.sub(r"[^a-z0-9]", "", name.lower())


# ---------------------------------------------------------------------------
# MDL2 names
# ---------------------------------------------------------------------------
def read_mdl2(root):
    rows = []
    with open(root / MDL2_TSV, encoding="utf-8") as f:
        header = f.readline()
        if not header.startswith("codepoint"):
            sys.exit("mdl2-glyphs.tsv: unexpected header")
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            cp, name = line.split("\t")
            rows.append((int(cp, 16), name.strip()))
    published = {}
    for cp, name in rows:
        published.setdefault(name, cp)  # a name listed twice keeps its first code point
    # Case-sensitive byte order: "Accept" first, "eSIMNoProfile" last.
    names = sorted(published, key=lambda n: n.encode("utf-8"))
    for n in names:
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", n):
            sys.exit(f"mdl2-glyphs.tsv: {n!r} is no identifier")
    return names, published


def match_outlines(names, icons):
    """Returns {name: (iconify key, mirrored)} and the counts per rule."""
    by_norm = {norm(k): k for k in icons}
    stats = {"name": 0, "alias": 0, "plural": 0, "variant": 0, "mirrored": 0, "fallback": 0}
    matches = {}

    def direct(name):
        key = by_norm.get(norm(name))
        if key:
            return key, "name"
        if name in ALIASES and ALIASES[name] in icons:
            return ALIASES[name], "alias"
        n = norm(name)
        for other in (n + "s", n[:-1] if n.endswith("s") else None):
            if other and other in by_norm:
                return by_norm[other], "plural"
        return None, None

    def variant(name):
        # The same picture in another weight, contrast or design size.
        m = re.fullmatch(r"(.+?)(Contrast|Contast|SolidBold|Bold|Legacy|Medium|Sm|Md|Lg)?(\d{1,2})?", name)
        if m and (m.group(2) or m.group(3)):
            key, _ = direct(m.group(1))
            if key:
                return key, "variant"
        return None, None

    for name in names:
        key, rule = direct(name)
        if not key:
            key, rule = variant(name)
        mirrored = False
        if not key and name.endswith("Mirrored"):
            base = name[: -len("Mirrored")]
            key, _ = direct(base)
            if not key:
                key, _ = variant(base)
            if key:
                rule, mirrored = "mirrored", True
        if key:
            matches[name] = (key, mirrored)
            stats[rule] += 1
        else:
            stats["fallback"] += 1
    return matches, stats


# ---------------------------------------------------------------------------
# The symbol font
# ---------------------------------------------------------------------------
def draw_outline(pen, icon, default_w, default_h, mirrored):
    w = icon.get("width", default_w)
    h = icon.get("height", default_h)
    s = min(UPM / w, UPM / h)
    tx = (UPM - w * s) / 2
    ty = (UPM - h * s) / 2
    # SVG runs downwards, glyph space upwards; the flip also turns the contour
    # direction round, which Cu2QuPen puts back.
    if mirrored:
        matrix = (-s, 0, 0, -s, UPM - tx, UPM - ty)
    else:
        matrix = (s, 0, 0, -s, tx, UPM - ty)
    quad = Cu2QuPen(pen, max_err=1.0, reverse_direction=True)
    tpen = TransformPen(quad, matrix)
    for d in re.findall(r'\sd="([^"]*)"', icon["body"]):
        parse_path(d, tpen)


def draw_fallback(pen):
    """A framed square with a dot: visibly 'a symbol', never an empty glyph."""
    def rect(x0, y0, x1, y1, clockwise):
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not clockwise:
            pts.reverse()
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()

    rect(320, 320, 1728, 1728, True)
    rect(448, 448, 1600, 1600, False)
    rect(896, 896, 1152, 1152, True)


def build_font(names, matches, iconify, out_path):
    icons = iconify["icons"]
    dw, dh = iconify.get("width", 16), iconify.get("height", 16)
    order = [".notdef"] + names
    glyphs = {}
    pen = TTGlyphPen(None)
    draw_fallback(pen)
    glyphs[".notdef"] = pen.glyph()
    cmap = {}
    for number, name in enumerate(names, start=1):
        pen = TTGlyphPen(None)
        if name in matches:
            key, mirrored = matches[name]
            draw_outline(pen, icons[key], dw, dh, mirrored)
        else:
            draw_fallback(pen)
        glyph = pen.glyph()
        if glyph.numberOfContours == 0:
            sys.exit(f"{name}: outline came out empty")
        glyphs[name] = glyph
        cmap[FIRST_CODE + number] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    metrics = {}
    for g in order:
        glyph = glyf[g]
        glyph.recalcBounds(glyf)
        metrics[g] = (UPM, getattr(glyph, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    # Ascent of one em and no descent: a glyph drawn at pixel size = box height
    # fills the box, so centring the text line centres the symbol.
    fb.setupHorizontalHeader(ascent=UPM, descent=0, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular-1.0",
        "fullName": FAMILY,
        "psName": FAMILY + "-Regular",
        "version": "Version 1.000",
        "copyright": "Outlines: Fluent UI MDL2 icons, Copyright (c) Microsoft Corporation, MIT licence",
        "licenseDescription": "MIT licence",
    })
    fb.setupOS2(sTypoAscender=UPM, sTypoDescender=0, sTypoLineGap=0,
                usWinAscent=UPM, usWinDescent=0, achVendID="ZRVL", version=4,
                fsSelection=0x40 | 0x80, usWeightClass=400)
    fb.setupPost(keepGlyphNames=True)
    fb.font["head"].created = FONT_TIMESTAMP
    fb.font["head"].modified = FONT_TIMESTAMP
    fb.font.recalcTimestamp = False
    out_path.parent.mkdir(parents=True, exist_ok=True)
    fb.save(str(out_path))


# ---------------------------------------------------------------------------
# Fluent maps
# ---------------------------------------------------------------------------
def read_fluent(root, variant):
    with open(root / FLUENT_DIR / f"FluentSystemIcons-{variant}.json", encoding="utf-8") as f:
        return json.load(f)


def fluent_resizable(root):
    """Glyph order of the font (= code order): name + '_20' (+ 'Bold' when filled)."""
    data = read_fluent(root, "Resizable")
    items = sorted(data.items(), key=lambda kv: kv[1])
    out = []
    for index, (key, code) in enumerate(items):
        m = re.fullmatch(r"([A-Za-z0-9]+?)(Regular|Filled)(_[A-Za-z]+)?", key)
        if not m:
            sys.exit(f"Resizable: cannot read {key!r}")
        if code != 0xE000 + index:
            sys.exit(f"Resizable: {key} is not at U+E000 + {index}")
        name = m.group(1) + "_20" + ("Bold" if m.group(2) == "Filled" else "") + (m.group(3) or "")
        out.append((name, code))
    return out


def fluent_sized(root, variant):
    """Grouped by glyph name, then by size: name + '_' + size."""
    data = read_fluent(root, variant)
    rows = []
    for key, code in data.items():
        m = re.fullmatch(r"([A-Za-z0-9]+)(\d\d)" + variant + r"(_[A-Za-z]+)?", key)
        if not m:
            sys.exit(f"{variant}: cannot read {key!r}")
        base, size, locale = m.group(1), int(m.group(2)), m.group(3) or ""
        rows.append(((base.encode(), size, locale.encode()), f"{base}_{size}{locale}", code))
    rows.sort()
    return [(name, code) for _, name, code in rows]


def check_unique(label, pairs):
    seen = set()
    for name, _ in pairs:
        if name in seen:
            sys.exit(f"{label}: {name} twice")
        seen.add(name)


# ---------------------------------------------------------------------------
# C++ output
# ---------------------------------------------------------------------------
def replace_region(text, tag, body):
    begin = f"// {tag}-BEGIN"
    end = f"// {tag}-END"
    pattern = re.compile(re.escape(begin) + r"[^\n]*\n.*?([ \t]*)" + re.escape(end), re.S)
    m = pattern.search(text)
    if not m:
        sys.exit(f"marker {tag} missing")
    indent = m.group(1)
    first_line = text[m.start():text.index("\n", m.start())]
    return text[:m.start()] + first_line + "\n" + body + indent + end + text[m.end():]


def enum_lines(pairs, first, indent="        "):
    return "".join(f"{indent}{name} = {i},\n" for i, (name, _) in enumerate(pairs, start=first))


def table_rows(values, per_line, fmt):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(fmt(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(lines) + "\n"


def write_tables(out_path, names, published, resizable, regular, filled):
    mdl2_rows = ["    {0, 0x0000, 0x0000},"]
    for number, name in enumerate(names, start=1):
        mdl2_rows.append(f"    {{{number}, 0x{FIRST_CODE + number:04X}, 0x{published[name]:04X}}}, // {name}")
    text = (
        "// Generated by tools/gen_icon_fonts.py from base/fonts/mdl2-glyphs.tsv and the\n"
        "// Fluent System Icons maps in base/resources/third_party/. Do not edit.\n"
        "#include \"iconfonttables_p.h\"\n\n"
        f"const int ZvlMDL2SymbolCount = {len(names) + 1};\n"
        f"const ZvlMDL2Code ZvlMDL2Codes[{len(names) + 1}] = {{\n" + "\n".join(mdl2_rows) + "\n};\n\n"
        f"const int ZvlFluentResizableCount = {len(resizable)};\n"
        f"const char32_t ZvlFluentResizableCodes[{len(resizable)}] = {{\n"
        + table_rows([c for _, c in resizable], 8, lambda c: f"0x{c:05X}") + "};\n\n"
        f"const int ZvlFluentRegularCount = {len(regular)};\n"
        f"const char32_t ZvlFluentRegularCodes[{len(regular)}] = {{\n"
        + table_rows([c for _, c in regular], 8, lambda c: f"0x{c:05X}") + "};\n\n"
        f"const int ZvlFluentFilledCount = {len(filled)};\n"
        f"const char32_t ZvlFluentFilledCodes[{len(filled)}] = {{\n"
        + table_rows([c for _, c in filled], 8, lambda c: f"0x{c:05X}") + "};\n"
    )
    out_path.parent.mkdir(parents=True, exist_ok=True)
    out_path.write_text(text, encoding="utf-8")


def write_headers(root, out, names, resizable, regular, filled):
    mdl2 = (root / MDL2_HEADER).read_text(encoding="utf-8")
    body = "        None_ = 0,\n" + enum_lines([(n, 0) for n in names], 1) + f"        NumSymbols = {len(names) + 1}\n"
    mdl2 = replace_region(mdl2, "SYMBOLS", body)
    (out / MDL2_HEADER).parent.mkdir(parents=True, exist_ok=True)
    (out / MDL2_HEADER).write_text(mdl2, encoding="utf-8")

    for tag, pairs in (("RESIZABLE", resizable), ("REGULAR", regular), ("FILLED", filled)):
        header = FLUENT_HEADERS[tag]
        fluent = (root / header).read_text(encoding="utf-8")
        # Each enumeration whole, though the regular and the filled font share
        # a long leading run: an installed header is read on its own.
        body = enum_lines(pairs, 0)
        body += f"        NumSymbols = {len(pairs)}\n"
        fluent = replace_region(fluent, f"SYMBOLS-{tag}", body)
        (out / header).parent.mkdir(parents=True, exist_ok=True)
        (out / header).write_text(fluent, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ROOT, help="root of the outputs (default: the checkout)")
    parser.add_argument("--report", action="store_true", help="print how the outlines were matched")
    args = parser.parse_args()
    out = args.out.resolve()

    names, published = read_mdl2(ROOT)
    with open(ROOT / ICONIFY_JSON, encoding="utf-8") as f:
        iconify = json.load(f)
    matches, stats = match_outlines(names, iconify["icons"])
    build_font(names, matches, iconify, out / FONT_OUT)

    resizable = fluent_resizable(ROOT)
    regular = fluent_sized(ROOT, "Regular")
    filled = fluent_sized(ROOT, "Filled")
    for label, pairs in (("Resizable", resizable), ("Regular", regular), ("Filled", filled)):
        check_unique(label, pairs)
    write_tables(out / TABLES_OUT, names, published, resizable, regular, filled)
    write_headers(ROOT, out, names, resizable, regular, filled)

    if args.report:
        print(f"MDL2 symbols: {len(names)} (1..{len(names)}), NumSymbols = {len(names) + 1}")
        print("outline matches:", ", ".join(f"{k} {v}" for k, v in stats.items()))
        for n in ("Accept", "PreviewLink", "eSIMNoProfile"):
            i = names.index(n) + 1
            print(f"  {n} = {i}, U+{FIRST_CODE + i:04X}, published U+{published[n]:04X}")
        print(f"Fluent: Resizable {len(resizable)}, Regular {len(regular)}, Filled {len(filled)}")


if __name__ == "__main__":
    main()
