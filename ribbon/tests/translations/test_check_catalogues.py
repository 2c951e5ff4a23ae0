#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The catalogue check must pass sound catalogues and name each kind of fault
on a small tree of sources and catalogues."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent / "check_catalogues.py"
LOCALES = ("de_DE", "fr_FR", "it_IT", "pl_PL", "ru_RU", "zh_CN")

SOURCES = {
    "texts.cpp": 'const char *A = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Item %1");\n'
                 'const char *B = QT_TRANSLATE_NOOP(\n    "Zarvel::RibbonBar",\n    "Press "\n    "\'Create group\'.");\n'
                 'const char *C = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Customize...");\n',
    "form.ui": '<ui version="4.0"><class>Form</class><widget class="QWidget" name="Form">'
               '<property name="windowTitle"><string>&amp;Add</string></property>'
               '<property name="toolTip"><string notr="true">1</string></property>'
               '<property name="text"><string/></property></widget></ui>\n',
}

GOOD = {
    ("Zarvel::RibbonBar", "Item %1"): "Element %1",
    ("Zarvel::RibbonBar", "Press 'Create group'."): "Klicken Sie auf 'Gruppe erstellen'.",
    ("Zarvel::RibbonBar", "Customize..."): "Anpassen...",
    ("Form", "&Add"): "&Hinzufügen",
}


def catalogue(locale, messages, extra=""):
    contexts = {}
    for (context, source), translation in messages.items():
        contexts.setdefault(context, []).append((source, translation))
    body = ""
    for context, entries in contexts.items():
        body += f"<context><name>{context}</name>"
        for source, translation in entries:
            attrs = ""
            if isinstance(translation, tuple):
                translation, attrs = translation
            body += (f"<message><source>{escape(source)}</source>"
                     f"<translation{attrs}>{escape(translation)}</translation></message>")
        body += "</context>"
    return f'<?xml version="1.0" encoding="utf-8"?>\n<TS version="2.1" language="{locale}"{extra}>{body}</TS>\n'


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class CatalogueCheckTest(unittest.TestCase):
    def run_checker(self, german=None, italian=None, language="de_DE"):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "translations").mkdir()
            for name, text in SOURCES.items():
                (root / name).write_text(text)
            for locale in LOCALES:
                if locale == "it_IT":
                    text = catalogue(locale, italian or {})
                elif locale == "de_DE":
                    text = catalogue(language, GOOD if german is None else german)
                else:
                    text = catalogue(locale, GOOD)
                (root / "translations" / f"{locale}.ts").write_text(text, encoding="utf-8")
            return subprocess.run([sys.executable, str(CHECKER), "--sources", str(root), "--catalogues",
                                   str(root / "translations")], capture_output=True, text=True)

    def test_sound_catalogues_pass(self):
        result = self.run_checker()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("Zarvel::RibbonBar 3, Form 1", result.stdout)

    def test_each_fault_is_named(self):
        def changed(key, value):
            return {**GOOD, key: value}

        item = ("Zarvel::RibbonBar", "Item %1")
        quoted = ("Zarvel::RibbonBar", "Press 'Create group'.")
        dots = ("Zarvel::RibbonBar", "Customize...")
        add = ("Form", "&Add")
        missing = dict(GOOD)
        del missing[item]
        cases = [
            ("missing message", dict(german=missing), "'Item %1': missing"),
            ("unfinished", dict(german=changed(item, ("Element %1", ' type="unfinished"'))), "marked unfinished"),
            ("empty", dict(german=changed(item, "")), "empty translation"),
            ("lost placeholder", dict(german=changed(item, "Element")), "placeholders"),
            ("changed placeholder", dict(german=changed(item, "Element %2")), "placeholders"),
            ("lost mnemonic", dict(german=changed(add, "Hinzufügen")), "mnemonic"),
            ("escaped ampersand is no mnemonic", dict(german=changed(add, "Hinzu&&fügen")), "mnemonic"),
            ("lost quotes", dict(german=changed(quoted, "Klicken Sie auf Gruppe erstellen.")), "quoted names"),
            ("lost ellipsis", dict(german=changed(dots, "Anpassen")), "ellipsis"),
            ("stale message", dict(german={**GOOD, ("Form", "Old"): "Alt"}), "is in no source"),
            ("Italian translates", dict(italian={item: "Elemento %1"}), "none expected"),
            ("wrong language", dict(language="fr_FR"), "not 'de_DE'"),
        ]
        for name, arguments, expected in cases:
            with self.subTest(name):
                result = self.run_checker(**arguments)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout)

    def test_apostrophes_are_not_quotes(self):
        result = self.run_checker(german={**GOOD, ("Zarvel::RibbonBar", "Item %1"): "L'élément d'aide %1"})
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
