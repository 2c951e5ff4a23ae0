# SPDX-License-Identifier: MIT
import os
import pathlib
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


class MypyRun:
    """One mypy run over several named sources; each source's error lines are its own."""

    def __init__(self, names, result):
        self.result = result
        self.output = result.stdout + result.stderr
        self._names = names

    def errors(self, key):
        prefix = self._names[key] + ":"
        return [line for line in self.result.stdout.splitlines() if line.startswith(prefix) and ": error:" in line]

    def stray_errors(self):
        """Mistakes in no source checked: in the stubs themselves."""
        prefixes = tuple(name + ":" for name in self._names.values())
        return [line for line in self.result.stdout.splitlines()
                if ": error:" in line and not line.startswith(prefixes)]


@pytest.fixture(scope="module")
def mypy_check(tmp_path_factory):
    """Checks named Python sources with mypy against the package's type stubs, all in one run: reading PySide6's
    and the package's stubs is most of a run's time. Each source is a module of its own, so one source's mistakes
    are told apart from another's; returns a MypyRun."""
    import importlib.util

    import Holbrine

    def check(sources):
        # The build root carries mypy: a missing one is a broken environment,
        # not a reason to let the stubs go unchecked.
        if importlib.util.find_spec("mypy") is None:
            pytest.fail("mypy is not installed; the stubs cannot be checked")
        folder = tmp_path_factory.mktemp("typed")
        names = {}
        for number, (key, source) in enumerate(sources.items()):
            names[key] = f"typed_{number}.py"
            (folder / names[key]).write_text(textwrap.dedent(source))
        env = dict(os.environ, MYPYPATH=str(pathlib.Path(Holbrine.__file__).parent.parent))
        result = subprocess.run([sys.executable, "-m", "mypy", "--cache-dir", str(folder / ".mypy-cache"),
                                 "--python-executable", sys.executable, *names.values()],
                                cwd=folder, env=env, capture_output=True, text=True, timeout=300)
        # 1 is "mistakes found"; anything else is mypy failing to check at
        # all. A blocking mistake (bad syntax) stops the whole run: every
        # source must have been checked for the others' results to count.
        assert result.returncode in (0, 1), result.stdout + result.stderr
        assert f" {len(names)} source file" in result.stdout, result.stdout + result.stderr
        return MypyRun(names, result)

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
