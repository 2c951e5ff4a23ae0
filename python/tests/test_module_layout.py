# SPDX-License-Identifier: MIT
"""The package folder as users load it: versioned libraries beside the modules."""

import pathlib
import shutil
import subprocess

import pytest

import Holbrine

PACKAGE = pathlib.Path(Holbrine.__file__).parent


def dynamic_section(path):
    # The build root carries readelf: a missing one is a broken environment,
    # not a reason to let the layout go unchecked.
    readelf = shutil.which("readelf")
    if readelf is None:
        pytest.fail("readelf is not on PATH; the module layout cannot be checked")
    return subprocess.run([readelf, "-d", str(path)], check=True, capture_output=True, text=True).stdout


def entries(section, tag):
    return [line.split("[", 1)[1].rstrip("]") for line in section.splitlines() if f"({tag})" in line]


def test_base_library_has_a_versioned_soname():
    section = dynamic_section(PACKAGE / "libruzUrivor.ZarvelBase.so")
    assert entries(section, "SONAME") == ["libruzUrivor.ZarvelBase.so.1"]


def test_base_module_finds_libraries_beside_itself():
    module = next(PACKAGE.glob("ZarvelBase*.so"))
    section = dynamic_section(module)
    assert entries(section, "RUNPATH") == ["$ORIGIN"]
    assert "libruzUrivor.ZarvelBase.so.1" in entries(section, "NEEDED")
