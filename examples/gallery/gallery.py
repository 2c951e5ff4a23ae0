#!/usr/bin/env python3
"""The component gallery, written with PySide6 and the Holbrine modules.

Run it against a build: PYTHONPATH=build python3 examples/gallery/gallery.py
(or `tools/dev run env PYTHONPATH=build python3 examples/gallery/gallery.py`).
"""

import argparse
import sys

from PySide6 import QtCore, QtWidgets

from Holbrine.ZarvelBase import Zarvel


def environment_page():
    page = QtWidgets.QWidget()
    form = QtWidgets.QFormLayout(page)
    key = QtWidgets.QLineEdit("HOME")
    value = QtWidgets.QLabel()
    new_value = QtWidgets.QLineEdit("Hello from Python")
    run = QtWidgets.QPushButton("Start /bin/sh with the variable set")
    output = QtWidgets.QPlainTextEdit(readOnly=True)

    def lookup():
        value.setText(Zarvel.getSystemEnvironmentVariable(key.text()))

    def start():
        process = QtCore.QProcess(page)
        Zarvel.setEnvironmentVariable(process, key.text(), new_value.text())

        def finished():
            output.setPlainText(bytes(process.readAllStandardOutput()).decode())
            process.deleteLater()

        process.finished.connect(finished)
        process.start("/bin/sh", ["-c", 'printenv "$0"', key.text()])

    key.textChanged.connect(lookup)
    run.clicked.connect(start)
    lookup()
    form.addRow("Variable", key)
    form.addRow("System value", value)
    form.addRow("Value for the child", new_value)
    form.addRow(run)
    form.addRow("The child printed", output)
    return page


PAGES = [
    ("Environment", "Reading and changing the environment a child process starts with.",
     environment_page),
]


class GalleryWindow(QtWidgets.QMainWindow):
    def __init__(self):
        super().__init__()
        self.setWindowTitle("Zarvel gallery (Python)")
        self.pages = QtWidgets.QListWidget()
        self.pages.setFixedWidth(180)
        self.stack = QtWidgets.QStackedWidget()
        self.description = QtWidgets.QLabel(wordWrap=True)
        right = QtWidgets.QVBoxLayout()
        right.addWidget(self.description)
        right.addWidget(self.stack, 1)
        central = QtWidgets.QWidget()
        layout = QtWidgets.QHBoxLayout(central)
        layout.addWidget(self.pages)
        layout.addLayout(right, 1)
        self.setCentralWidget(central)
        for title, _, factory in PAGES:
            self.pages.addItem(title)
            self.stack.addWidget(factory())
        self.pages.currentRowChanged.connect(self.show_page)
        self.pages.setCurrentRow(0)
        self.resize(900, 600)

    def show_page(self, row):
        if 0 <= row < len(PAGES):
            self.stack.setCurrentIndex(row)
            self.description.setText(PAGES[row][1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshot", metavar="FILE",
                        help="save a picture of the window to FILE and quit")
    args, qt_args = parser.parse_known_args()
    app = QtWidgets.QApplication([sys.argv[0]] + qt_args)
    window = GalleryWindow()
    window.show()
    if args.screenshot:
        def save():
            ok = window.grab().save(args.screenshot, "PNG")
            app.exit(0 if ok else 1)
        QtCore.QTimer.singleShot(500, save)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
