#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layer check must catch each kind of wrong arrow on a small tree."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent / "check_layers.py"

# A minimal tree that respects every rule.
CLEAN = {
    "base/kernel/zarveldpi.h": "#include <zarvelbase_global.h>\n",
    "base/kernel/zarveldpi.cpp": '#include "zarveldpi.h"\n',
    "base/xml/ixmlstream.h": "#include <QtCore/qstring.h>\n",
    "base/xml/xmlstream.h": '#include "ixmlstream.h"\n',
    "base/styleconfig/styleconfig.h": "#include <zarveldpi.h>\nclass StyleConfig\n{\n};\n",
    "base/style/commonstyle_p.h": "#include <styleconfig.h>\nclass CommonStylePrivate\n{\n};\n",
    "base/style/commonstyle_p.cpp": '#include "commonstyle_p.h"\n\nint CommonStylePrivate::hook(int value) const\n{\n'
                                    "    return StyleConfig::lookup(value);\n}\n",
    "base/windows/windowtitlebar.cpp": "#include <commonstyle_p.h>\n#include <ZarvelBase/zarveldpi.h>\n",
    "grid/controller/gridmodelcontroller.h": "#include <ZarvelBase/zarvel.h>\n#include <xmlstream.h>\n",
    "fastinfoset/reader/fastinfosetstreamreader.h": "#include <ZarvelBase/ixmlstream.h>\n",
}


class LayerCheckTest(unittest.TestCase):
    def run_checker(self, extra):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name, text in {**CLEAN, **extra}.items():
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            return subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)

    def test_clean_tree_passes(self):
        result = self.run_checker({})
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_violations_fail(self):
        cases = [
            ("kernel includes style", {"base/kernel/zarveldpi.cpp": "#include <commonstyle_p.h>\n"},
             "kernel must not reach up to style"),
            ("style includes the title bar", {"base/style/commonstyle_p.cpp": "#include <windowtitlebar.h>\n",
                                              "base/windows/windowtitlebar.h": "\n"},
             "style must not reach up to windows"),
            ("prefixed include of a higher layer", {"base/styleconfig/styleconfig.cpp":
                                                    "#include <ZarvelBase/commonstyle_p.h>\n"},
             "styleconfig must not reach up to style"),
            ("styleconfig defines the style's members", {"base/styleconfig/pixmaps.cpp":
                                                         "QPixmap CommonStylePrivate::pixmap(int i) const\n{\n}\n"},
             "defines members of CommonStylePrivate"),
            ("XML stream headers include the kernel", {"base/xml/xmlstream.h": "#include <zarveldpi.h>\n"},
             "include only each other"),
            ("fastinfoset reaches beyond the XML streams", {"fastinfoset/reader/r.cpp": "#include <zarveldpi.h>\n"},
             "only through the XML stream headers"),
            ("base includes a component library", {"base/style/grid.cpp":
                                                   "#include <gridmodelcontroller.h>\n"},
             "must not include the grid library"),
            ("chart includes a base header", {"chart/painter/chartpainter.cpp":
                                              "#include <ZarvelBase/zarveldpi.h>\n"},
             "only through the XML stream headers"),
            ("chart includes the grid library", {"chart/core/chartmath.cpp": "#include <gridmodelcontroller.h>\n"},
             "the chart library must not include the grid library"),
            ("a public header includes a private one", {"base/styleconfig/styleconfig.h":
                                                        "#include <commonstyle_p.h>\n"},
             "public header includes the private"),
        ]
        for name, extra, message in cases:
            with self.subTest(name):
                result = self.run_checker(extra)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)

    def test_calls_are_not_definitions(self):
        result = self.run_checker({"base/windows/call.cpp": "void f()\n{\n    CommonStylePrivate::hook(1);\n}\n",
                                   "base/windows/ret.cpp": "int g()\n{\nreturn CommonStylePrivate::hook(1);\n}\n"})
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
