# SPDX-License-Identifier: MIT
import os

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")


@pytest.fixture(scope="session")
def qapp():
    from PySide6 import QtWidgets

    app = QtWidgets.QApplication.instance() or QtWidgets.QApplication([])
    yield app


@pytest.fixture
def run_program(tmp_path):
    """Runs Python source as a program of its own, offscreen; returns the finished process."""
    import subprocess
    import sys
    import textwrap

    def run(source, *arguments):
        script = tmp_path / "program.py"
        script.write_text(textwrap.dedent(source))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        return subprocess.run([sys.executable, str(script), *arguments], env=env, capture_output=True,
                              text=True, timeout=60)

    return run
