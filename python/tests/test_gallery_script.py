"""The Python gallery must keep running against the modules it shows."""

import os
import pathlib
import subprocess
import sys

GALLERY = pathlib.Path(__file__).resolve().parents[2] / "examples" / "gallery" / "gallery.py"


def test_gallery_renders_a_window(tmp_path):
    shot = tmp_path / "gallery.png"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([sys.executable, str(GALLERY), "--screenshot", str(shot)],
                            env=env, capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr.decode()
    assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
