#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The generated-image comparison must let a one-step antialiasing difference
through and catch everything larger: a bigger step, another size, another
pixel format."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from check_generated import compare_images  # noqa: E402
from PySide6.QtGui import QColor, QGuiApplication, QImage  # noqa: E402


def image(width=6, height=4, fmt=QImage.Format_ARGB32, colour=QColor(40, 80, 120, 200)):
    result = QImage(width, height, fmt)
    result.fill(colour)
    return result


class CompareImagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = QGuiApplication.instance() or QGuiApplication([])

    def compare(self, generated, committed):
        with tempfile.TemporaryDirectory() as folder:
            a, b = Path(folder) / "generated.png", Path(folder) / "committed.png"
            self.assertTrue(generated.save(str(a), "PNG"))
            self.assertTrue(committed.save(str(b), "PNG"))
            return compare_images(a, b)

    def test_identical_images_match(self):
        self.assertIsNone(self.compare(image(), image()))

    def test_one_step_per_channel_is_tolerated(self):
        for channel in ("red", "green", "blue", "alpha"):
            with self.subTest(channel=channel):
                edited = image()
                colour = edited.pixelColor(3, 2)
                getattr(colour, "set" + channel.capitalize())(getattr(colour, channel)() + 1)
                edited.setPixelColor(3, 2, colour)
                self.assertIsNone(self.compare(edited, image()))

    def test_two_steps_in_one_pixel_fail(self):
        for channel in ("red", "green", "blue", "alpha"):
            with self.subTest(channel=channel):
                edited = image()
                colour = edited.pixelColor(5, 3)
                getattr(colour, "set" + channel.capitalize())(getattr(colour, channel)() - 2)
                edited.setPixelColor(5, 3, colour)
                difference = self.compare(edited, image())
                self.assertIsNotNone(difference)
                self.assertIn("1 pixels differ, by up to 2 steps", difference)

    def test_size_must_match(self):
        self.assertIn("size", self.compare(image(width=7), image()))
        self.assertIn("size", self.compare(image(height=3), image()))

    def test_format_must_match(self):
        opaque = QColor(40, 80, 120)
        difference = self.compare(image(fmt=QImage.Format_RGB32, colour=opaque), image(colour=opaque))
        self.assertIsNotNone(difference)
        self.assertIn("format", difference)

    def test_undecodable_file_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            broken, good = Path(folder) / "broken.png", Path(folder) / "good.png"
            broken.write_bytes(b"\x89PNG\r\n\x1a\nnot an image")
            self.assertTrue(image().save(str(good), "PNG"))
            self.assertIn("decoded", compare_images(broken, good))
            self.assertIn("decoded", compare_images(good, broken))


if __name__ == "__main__":
    unittest.main()
