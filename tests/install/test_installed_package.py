# SPDX-License-Identifier: MIT
"""The Holbrine package as installed into a prefix, imported from there.

Run with ZARVEL_PREFIX (the prefix) and ZARVEL_PYTHON_DIR (the package's
parent, relative to the prefix); the build folder must not be on the path.
"""

import ast
import os
import pathlib
import subprocess
import sys
from xml.etree import ElementTree

import pytest

PREFIX = pathlib.Path(os.environ["ZARVEL_PREFIX"]).resolve()
SITE = PREFIX / os.environ["ZARVEL_PYTHON_DIR"]
PACKAGE = SITE / "Holbrine"
MODULES = sorted(p.name.split(".")[0] for p in PACKAGE.glob("*.abi3.so"))


def run_python(code):
    env = dict(os.environ, PYTHONPATH=str(SITE), QT_QPA_PLATFORM="offscreen", PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, timeout=120)


def stub_classes(module):
    """Top-level classes of the module's stub."""
    tree = ast.parse((PACKAGE / (module + ".pyi")).read_text(encoding="utf-8"))
    return sorted(node.name for node in tree.body if isinstance(node, ast.ClassDef))


def test_package_files():
    assert MODULES, "no module was installed"
    assert "ZarvelBase" in MODULES
    assert (PACKAGE / "py.typed").is_file()
    assert (PACKAGE / "typesystems" / "typesystem_zarvelbase.xml").is_file()
    # The type description reads its injected code from there.
    assert (PACKAGE / "typesystems" / "glue" / "zarvelbase_glue.cpp").is_file()
    for module in MODULES:
        assert (PACKAGE / (module + ".pyi")).is_file(), module
    # The libraries beside the modules lead to the prefix's lib/.
    library = PACKAGE / "libruzUrivor.ZarvelBase.so.1"
    assert library.is_symlink()
    assert library.resolve() == (PREFIX / "lib" / "libruzUrivor.ZarvelBase.so.1").resolve()


def test_type_descriptions_find_their_glue():
    # A binding project that loads the installed type descriptions reads the
    # code they inject, and compiles the headers they include, from beside
    # them; the docking and ribbon descriptions use the base module's glue.
    typesystems = PACKAGE / "typesystems"
    wanted = set()
    for description in typesystems.glob("typesystem_*.xml"):
        root = ElementTree.parse(description).getroot()
        wanted |= {element.get("file") for element in root.iter("inject-code") if element.get("file")}
        wanted |= {element.get("file-name") for element in root.iter("include")
                   if element.get("file-name", "").startswith("glue/")}
    assert {"glue/zarvelbase_glue.cpp", "glue/zarvelbase_glue.h"} <= wanted
    assert sorted(name for name in wanted if not (typesystems / name).is_file()) == []


def test_imports_from_the_prefix_beside_pyside():
    result = run_python(
        "import sys, os\n"
        "from PySide6 import QtWidgets\n"
        "import Holbrine\n"
        "from Holbrine import ZarvelBase\n"
        "print(Holbrine.__version__)\n"
        "print(os.path.realpath(ZarvelBase.__file__))\n"
        "maps = open('/proc/self/maps').read().split()\n"
        "print(next(os.path.realpath(p) for p in maps if 'libruzUrivor.ZarvelBase' in p))\n"
        "print(int(ZarvelBase.Zarvel.SortOrder.SortDescending))\n")
    assert result.returncode == 0, result.stderr
    version, module_file, library_file, value = result.stdout.split()
    assert version == "1.0.0"
    assert module_file.startswith(str(PREFIX)) and module_file.endswith("ZarvelBase.abi3.so")
    assert library_file.startswith(str(PREFIX))
    assert value == "2"


@pytest.mark.parametrize("module", MODULES)
def test_stub_lists_the_module_classes(module):
    # Every class the module exposes, and nothing it does not.
    result = run_python(
        "import importlib\n"
        "from PySide6 import QtWidgets\n"
        "module = importlib.import_module('Holbrine.%s')\n"
        # A nested class is also filed under its dotted name, which no
        # program can write as an attribute; the stub nests it in its class.
        "print(' '.join(sorted({n for n in dir(module)\n"
        "                       if n.isidentifier() and isinstance(getattr(module, n), type)})))\n" % module)
    assert result.returncode == 0, result.stderr
    exposed = result.stdout.split()
    assert exposed, "the module exposes no class"
    assert stub_classes(module) == exposed


def test_stub_describes_enums():
    text = (PACKAGE / "ZarvelBase.pyi").read_text(encoding="utf-8")
    tree = ast.parse(text)
    zarvel = next(node for node in tree.body if isinstance(node, ast.ClassDef) and node.name == "Zarvel")
    enums = {node.name: [ast.unparse(b) for b in node.bases] for node in zarvel.body if isinstance(node, ast.ClassDef)}
    assert enums["SortOrder"] == ["enum.IntEnum"]
    assert enums["DockPanelArea"] == ["enum.IntFlag"]
    assert "import Holbrine.ZarvelBase" in text
    assert not any(line == "import ZarvelBase" for line in text.splitlines())
