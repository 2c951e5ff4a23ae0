# SPDX-License-Identifier: MIT
"""Python bindings of the Zarvel component suite for PySide6 programs.

Import the modules by name, after PySide6:

    from PySide6 import QtWidgets
    from Holbrine import ZarvelBase
"""

__version__ = "@PROJECT_VERSION@"

__all__ = [
    "ZarvelBase",
    "ZarvelChart",
    "ZarvelDocking",
    "ZarvelFastInfoset",
    "ZarvelGrid",
    "ZarvelNavigationDesignUI",
    "ZarvelRibbon",
    "ZarvelStyle",
]
