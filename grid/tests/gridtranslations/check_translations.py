#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the grid's translation catalogues against the source texts of the
library: every source text is translated in each full catalogue, nothing is
left unfinished, and each translation keeps the source's placeholders,
mnemonics, tags and outer blanks. The Chinese catalogue holds no message.

Usage: check_translations.py <checkout root>
"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

CONTEXT = "Zarvel::GridBase"
FULL = ("de_DE", "fr_FR", "it_IT", "pl_PL", "ru_RU")
EMPTY = ("zh_CN",)


def source_texts(root):
    code = (root / "grid/global/gridglobal.cpp").read_text(encoding="utf-8")
    found = re.findall(r'QT_TRANSLATE_NOOP\("([^"]*)", "((?:[^"\\]|\\.)*)"\)', code)
    contexts = {context for context, _ in found}
    if contexts != {CONTEXT}:
        sys.exit(f"unexpected contexts in the sources: {contexts}")
    texts = []
    for _, text in found:
        text = text.encode().decode("unicode_escape")
        if text not in texts:
            texts.append(text)
    return texts


def features(text):
    return {
        "placeholders": sorted(re.findall(r"%\d", text)),
        "mnemonics": len(re.findall(r"&(?!&)", text.replace("&&", ""))),
        "tags": re.findall(r"</?\w+>", text),
        "leading blanks": len(text) - len(text.lstrip(" ")),
        "trailing blanks": len(text) - len(text.rstrip(" ")),
        "double blanks": [len(run) for run in re.findall(r" {2,}", text.strip(" "))],
    }


def check_catalogue(path, sources):
    problems = []
    tree = ET.parse(path)
    messages = {}
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            if name != CONTEXT:
                problems.append(f"{source!r} lies in the context {name!r}")
            if source in messages:
                problems.append(f"{source!r} is translated twice")
            messages[source] = message.find("translation")
    if path.stem in EMPTY:
        if messages:
            problems.append(f"holds {len(messages)} messages, expected none")
        return problems

    for source in sources:
        if source not in messages:
            problems.append(f"{source!r} has no translation")
    for source, translation in messages.items():
        if source not in sources:
            problems.append(f"{source!r} is no source text of the library")
            continue
        if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
            problems.append(f"{source!r} is unfinished")
            continue
        text = translation.text or ""
        if not text.strip():
            problems.append(f"{source!r} has an empty translation")
        expected, got = features(source), features(text)
        for key, value in expected.items():
            if got[key] != value:
                problems.append(f"{source!r} -> {text!r}: {key} {got[key]} instead of {value}")
    return problems


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[3]
    sources = source_texts(root)
    failures = 0
    for locale in FULL + EMPTY:
        path = root / "grid/global/translations" / f"{locale}.ts"
        problems = check_catalogue(path, sources) if path.exists() else ["missing"]
        for problem in problems:
            print(f"FAIL {locale}: {problem}")
        failures += len(problems)
    print(f"{len(sources)} source texts, {len(FULL + EMPTY)} catalogues, {failures} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
