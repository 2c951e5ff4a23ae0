#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the ribbon library's translation catalogues against its sources.

The sources are the texts marked with QT_TRANSLATE_NOOP(context, text) in the
library's C++ files and the translatable strings of its forms (*.ui, context
= the form's class). Every catalogue but the Italian one must translate each
of them, finished, with nothing stale beside them, keeping the source's %N
placeholders, its mnemonic, its quoted names and a trailing ellipsis. The
Italian catalogue holds no messages at all.

    check_catalogues.py [--sources DIR] [--catalogues DIR]

Exit status 0 when every catalogue passes; each fault is printed.
"""

import argparse
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

RIBBON = Path(__file__).resolve().parents[2]
EMPTY_LOCALES = {"it_IT"}
LOCALES = ("de_DE", "fr_FR", "it_IT", "pl_PL", "ru_RU", "zh_CN")

LITERAL = r'"(?:[^"\\]|\\.)*"'
# QT_TRANSLATE_NOOP("context", "text"), the text maybe split into adjacent literals.
NOOP = re.compile(rf'QT_TRANSLATE_NOOP\(\s*({LITERAL})\s*,\s*((?:{LITERAL}\s*)+)\)')
PLACEHOLDER = re.compile(r"%(\d+)")
# A quoted name: a quote that does not stand between letters (so "l'aide" or
# "d'outils" is an apostrophe, not a quote) up to the next quote.
QUOTED = re.compile(r"(?<!\w)'[^']+'(?!\w)")


def literal(code):
    """The text of one or more adjacent C string literals."""
    pieces = re.findall(LITERAL, code)
    text = "".join(piece[1:-1] for piece in pieces)
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def library_files(root, pattern):
    """The library's files of a kind, in every folder but the tests."""
    return [p for p in root.rglob(pattern) if "tests" not in p.relative_to(root).parts]


def expected_sources(root):
    """{context: [source, ...]} in order of appearance."""
    sources = {}

    def add(context, text):
        texts = sources.setdefault(context, [])
        if text not in texts:
            texts.append(text)

    for path in sorted(library_files(root, "*.cpp")) + sorted(library_files(root, "*.h")):
        for context, text in NOOP.findall(path.read_text(encoding="utf-8")):
            add(literal(context), literal(text))
    for path in sorted(library_files(root, "*.ui")):
        form = ET.parse(path).getroot()
        context = form.findtext("class")
        for string in form.iter("string"):
            if string.get("notr") != "true" and string.text:
                add(context, string.text)
    return sources


def mnemonics(text):
    """The mnemonic markers of a text: '&' before a character other than '&'."""
    return re.findall(r"&([^&\s])", text.replace("&&", ""))


def check_message(where, source, translation):
    faults = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
        faults.append(f"{where}: placeholders {PLACEHOLDER.findall(source)} not kept")
    if len(mnemonics(source)) != len(mnemonics(translation)):
        faults.append(f"{where}: mnemonic of {source!r} not kept in {translation!r}")
    if len(QUOTED.findall(source)) != len(QUOTED.findall(translation)):
        faults.append(f"{where}: quoted names of {source!r} not kept in {translation!r}")
    if source.endswith("...") and not translation.endswith("..."):
        faults.append(f"{where}: the ellipsis of {source!r} is lost")
    return faults


def check_catalogue(path, sources):
    locale = path.stem
    faults = []
    try:
        ts = ET.parse(path).getroot()
    except ET.ParseError as error:
        return [f"{path.name}: not well-formed: {error}"]
    if ts.tag != "TS" or ts.get("language") != locale:
        faults.append(f"{path.name}: the language is {ts.get('language')!r}, not {locale!r}")
    found = {}
    for context in ts.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"))
            if key in found:
                faults.append(f"{path.name}: {key} twice")
            found[key] = message.find("translation")
    if locale in EMPTY_LOCALES:
        if found:
            faults.append(f"{path.name}: holds {len(found)} messages, none expected")
        return faults
    expected = {(context, text) for context, texts in sources.items() for text in texts}
    for key in sorted(set(found) - expected):
        faults.append(f"{path.name}: {key} is in no source")
    for context, texts in sources.items():
        for text in texts:
            where = f"{path.name} [{context}] {text!r}"
            translation = found.get((context, text))
            if translation is None:
                faults.append(f"{where}: missing")
                continue
            if translation.get("type") is not None:
                faults.append(f"{where}: marked {translation.get('type')}")
            if not (translation.text or "").strip():
                faults.append(f"{where}: empty translation")
                continue
            faults.extend(check_message(where, text, translation.text))
    return faults


def check(sources_dir, catalogues_dir):
    sources = expected_sources(sources_dir)
    faults = []
    if not sources:
        faults.append(f"{sources_dir}: no translatable sources found")
    for locale in LOCALES:
        path = catalogues_dir / f"{locale}.ts"
        if not path.exists():
            faults.append(f"{path.name}: missing")
            continue
        faults.extend(check_catalogue(path, sources))
    return sources, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", type=Path, default=RIBBON)
    parser.add_argument("--catalogues", type=Path, default=RIBBON / "translations")
    args = parser.parse_args()
    sources, faults = check(args.sources, args.catalogues)
    for fault in faults:
        print("FAIL", fault)
    counts = ", ".join(f"{context} {len(texts)}" for context, texts in sources.items())
    print(f"{len(LOCALES)} catalogues checked against {counts}: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
