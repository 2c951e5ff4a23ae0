# SPDX-License-Identifier: MIT
import os
import pathlib
import shutil
import subprocess
import sys
import textwrap

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

GALLERY = pathlib.Path(__file__).resolve().parents[2] / "examples" / "gallery" / "gallery.py"


@pytest.fixture(scope="session")
def qapp():
    from PySide6 import QtWidgets

    app = QtWidgets.QApplication.instance() or QtWidgets.QApplication([])
    yield app


@pytest.fixture
def run_program(tmp_path):
    """Runs Python source as a program of its own, offscreen; returns the finished process."""
    def run(source, *arguments):
        script = tmp_path / "program.py"
        script.write_text(textwrap.dedent(source))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        return subprocess.run([sys.executable, str(script), *arguments], env=env, capture_output=True,
                              text=True, timeout=60)

    return run


@pytest.fixture(scope="module")
def mypy_cache(tmp_path_factory):
    """A mypy cache shared by the checks of one test file: reading PySide6's and the package's stubs is most of
    a check's time, and they do not change within a run. A file starts from a copy of the cache the build's
    test run filled with those stubs (ZARVEL_MYPY_CACHE), else from nothing; mypy checks anew whatever
    changed since, so a stale copy costs time, never a result."""
    cache = tmp_path_factory.mktemp("mypy-cache")
    filled = os.environ.get("ZARVEL_MYPY_CACHE")
    if filled and pathlib.Path(filled).is_dir():
        shutil.copytree(filled, cache, dirs_exist_ok=True)
    return cache


@pytest.fixture
def mypy(tmp_path, mypy_cache):
    """Checks Python source with mypy against the package's type stubs; returns the finished process."""
    import importlib.util

    import Holbrine

    def check(source):
        # The build root carries mypy: a missing one is a broken environment,
        # not a reason to let the stubs go unchecked.
        if importlib.util.find_spec("mypy") is None:
            pytest.fail("mypy is not installed; the stubs cannot be checked")
        script = tmp_path / "typed.py"
        script.write_text(textwrap.dedent(source))
        env = dict(os.environ, MYPYPATH=str(pathlib.Path(Holbrine.__file__).parent.parent))
        return subprocess.run([sys.executable, "-m", "mypy", "--cache-dir", str(mypy_cache),
                               "--python-executable", sys.executable, str(script)],
                              env=env, capture_output=True, text=True, timeout=300)

    return check


@pytest.fixture
def run_gallery():
    """Runs the Python gallery with the given arguments, offscreen unless another environment is given;
    returns the finished process."""
    def run(*arguments, env=None):
        if env is None:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        return subprocess.run([sys.executable, str(GALLERY), *arguments], env=env, capture_output=True, timeout=60)

    return run


@pytest.fixture
def gallery_screenshot(tmp_path, run_gallery):
    """Has the gallery draw its first page, or the page named, to a file; returns the file's bytes."""
    def draw(page=None, env=None, style=None):
        shot = tmp_path / "gallery.png"
        result = run_gallery("--screenshot", str(shot), *([] if page is None else ["--page", page]),
                             *([] if style is None else ["--style", style]), env=env)
        assert result.returncode == 0, result.stderr.decode()
        return shot.read_bytes()

    return draw


@pytest.fixture
def run_gallery_program(run_program):
    """Runs Python source as a program beside the gallery's modules, which it can import. Given the name of
    one of the gallery's page functions, the program first makes the application (`app`) and shows that
    page (`page`) at 900 by 500; the source brings the imports it needs itself."""
    def run(source, page=None):
        prologue = f"import sys\nsys.path.insert(0, {str(GALLERY.parent)!r})\n"
        if page is not None:
            prologue += textwrap.dedent(f"""
                from PySide6 import QtWidgets
                import gallery

                app = QtWidgets.QApplication([])
                page = gallery.{page}()
                page.resize(900, 500)
                page.show()
                app.processEvents()
            """)
        return run_program(prologue + textwrap.dedent(source))

    return run
