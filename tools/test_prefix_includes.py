#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The include rewrite must touch exactly the installed headers' includes of
the suite's installed headers, and leave a converted tree as it is."""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent / "prefix_includes.py"

TABLE = {"libraries": [
    {"folder": "base", "target": "ZarvelBase", "layers": [["kernel"], ["widgets"]]},
    {"folder": "grid", "target": "ZarvelGrid", "links": ["base"], "layers": [["views"]]},
    {"folder": "styles", "target": "ZarvelStyle", "layers": [["design"]]},
    {"folder": "absent", "target": "ZarvelAbsent", "layers": [["kernel"]]},
]}

TREE = {
    "base/kernel/zarvel.h": "#include <zarvelbase_global.h>\n#include <QtCore/qobject.h>\n",
    "base/kernel/qtprivate_p.h": "#include <zarvel.h>\n",
    "base/widgets/popupmenu.h": '#include "zarvel.h"\n#  include <qtprivate_p.h>\n#include <memory>\n',
    "base/widgets/popupmenu.cpp": "#include <popupmenu.h>\n",
    "base/tests/tst_popupmenu.h": "#include <popupmenu.h>\n",
    "grid/views/gridbase.h": "#include <zarvelgrid_global.h>\n#include <popupmenu.h>\n#include <ZarvelBase/zarvel.h>\n",
    "styles/CMakeLists.txt": "set_target_properties(ZarvelStyle PROPERTIES ZARVEL_INTERNAL_FOLDERS design)\n",
    "styles/design/styleobject.h": "#include <zarvel.h>\n",
    "styles/styleglobal.h": "#include <zarvelstyle_global.h>\n#include <styleobject.h>\n",
}

EXPECTED = {
    "base/kernel/zarvel.h": "#include <ZarvelBase/zarvelbase_global.h>\n#include <QtCore/qobject.h>\n",
    "base/widgets/popupmenu.h": "#include <ZarvelBase/zarvel.h>\n#  include <qtprivate_p.h>\n#include <memory>\n",
    "grid/views/gridbase.h": "#include <ZarvelGrid/zarvelgrid_global.h>\n#include <ZarvelBase/popupmenu.h>\n"
                             "#include <ZarvelBase/zarvel.h>\n",
    # An internal folder's header is not installed: its include stays.
    "styles/styleglobal.h": "#include <ZarvelStyle/zarvelstyle_global.h>\n#include <styleobject.h>\n",
}


class PrefixIncludes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        (self.root / "cmake").mkdir()
        (self.root / "cmake" / "libraries.json").write_text(json.dumps(TABLE))
        for name, text in TREE.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)

    def tearDown(self):
        self.dir.cleanup()

    def run_script(self, *args):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.root), *args],
                              capture_output=True, text=True)

    def tree(self):
        return {str(p.relative_to(self.root)): p.read_text() for p in self.root.rglob("*") if p.is_file()}

    def test_rewrites_installed_headers_only(self):
        self.assertEqual(self.run_script("--check").returncode, 1)
        self.assertEqual(self.tree()["base/widgets/popupmenu.h"], TREE["base/widgets/popupmenu.h"])
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        after = self.tree()
        for name, text in TREE.items():
            self.assertEqual(after[name], EXPECTED.get(name, text), name)
        self.assertEqual(sorted(result.stdout.split()), sorted(EXPECTED))

    def test_idempotent_and_converts_new_headers(self):
        self.run_script()
        converted = self.tree()
        self.assertEqual(self.run_script().stdout, "")
        self.assertEqual(self.tree(), converted)
        self.assertEqual(self.run_script("--check").returncode, 0)
        # A header another branch adds later.
        (self.root / "grid/views/gridview.h").write_text('#include "gridbase.h"\n')
        self.assertEqual(self.run_script().stdout.split(), ["grid/views/gridview.h"])
        self.assertEqual((self.root / "grid/views/gridview.h").read_text(), "#include <ZarvelGrid/gridbase.h>\n")


if __name__ == "__main__":
    unittest.main()
