#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layer check must catch each kind of wrong arrow on a small tree."""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent / "check_layers.py"
TABLE = pathlib.Path(__file__).resolve().parent.parent / "cmake" / "libraries.json"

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
    "fastinfoset/kernel/fastinfosetglobal_p.h": "#include <zarvelfastinfoset_global.h>\n",
    "fastinfoset/vocabulary/vocabulary.cpp": "#include <fastinfosetglobal_p.h>\n",
    "fastinfoset/algorithm/algorithm.cpp": "#include <fastinfosetglobal_p.h>\n",
    "grid/global/gridglobal.h": "#include <zarvelgrid_global.h>\n",
    "grid/scene/gridscene.h": "#include <gridglobal.h>\n",
    "grid/controller/gridcontroller.cpp": '#include <gridscene.h>\n#include "gridmodelcontroller.h"\n',
    # Two private headers of one name: each file finds the one beside it.
    "grid/global/types_p.h": "\n",
    "grid/global/gridglobal.cpp": '#include "types_p.h"\n',
    "grid/controller/types_p.h": '#include <gridscene.h>\n',
    "grid/controller/gridsort.cpp": '#include "types_p.h"\n',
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
            ("grid: the scene reaches up to the controller", {"grid/scene/gridscene.cpp":
                                                               "#include <gridmodelcontroller.h>\n"},
             "scene must not reach up to controller in the grid library"),
            ("grid: a path names the controller's header", {"grid/scene/gridscene.cpp":
                                                            '#include "../controller/gridmodelcontroller.h"\n'},
             "scene must not reach up to controller in the grid library"),
            ("fastinfoset: the kernel reaches up to the reader", {"fastinfoset/kernel/k.cpp":
                                                                  "#include <fastinfosetstreamreader.h>\n"},
             "kernel must not reach up to reader in the fastinfoset library"),
            ("folders of one rank include each other", {"fastinfoset/vocabulary/vocabulary.h": "\n",
                                                        "fastinfoset/algorithm/algorithm.h":
                                                        "#include <vocabulary.h>\n",
                                                        "fastinfoset/vocabulary/vocabulary.cpp":
                                                        "#include <algorithm.h>\n"},
             "folder cycle between fastinfoset/algorithm, fastinfoset/vocabulary"),
            ("an area the table does not order", {"grid/unordered/gridthing.cpp": "#include <gridscene.h>\n"},
             "grid/unordered has no rank"),
            ("chart includes the base library", {"chart/axis/axis.cpp": "#include <zarveldpi.h>\n"},
             "the chart library must not include the base library"),
            ("fastinfoset includes base's export header", {"fastinfoset/kernel/k.cpp":
                                                           "#include <zarvelbase_global.h>\n"},
             "the fastinfoset library must not include the base library"),
            ("a same-named header of another area by name", {"grid/global/gridglobal.cpp": "\n",
                                                             "grid/scene/gridscene.cpp": "#include <types_p.h>\n"},
             "the name is ambiguous"),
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

    def test_a_library_joins_by_its_row(self):
        # The tree's own table, with one row more: nothing else names the library.
        table = json.loads(TABLE.read_text())
        table["libraries"].append({"folder": "dummy", "target": "ZarvelDummy", "links": ["base"],
                                   "layers": [["core"], ["view"]]})
        tree = {"cmake/libraries.json": json.dumps(table),
                "dummy/core/dummy.h": "#include <zarveldummy_global.h>\n#include <zarvel.h>\n",
                "dummy/view/dummyview.cpp": "#include <dummy.h>\n"}
        result = self.run_checker(tree)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name, extra, message in [
                ("upward", {"dummy/core/dummy.cpp": "#include <dummyview.h>\n", "dummy/view/dummyview.h": "\n"},
                 "core must not reach up to view in the dummy library"),
                ("unlinked library", {"dummy/core/dummy.cpp": "#include <gridmodelcontroller.h>\n"},
                 "the dummy library must not include the grid library")]:
            with self.subTest(name):
                result = self.run_checker({**tree, **extra})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)

    def test_calls_are_not_definitions(self):
        result = self.run_checker({"base/windows/call.cpp": "void f()\n{\n    CommonStylePrivate::hook(1);\n}\n",
                                   "base/windows/ret.cpp": "int g()\n{\nreturn CommonStylePrivate::hook(1);\n}\n"})
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
