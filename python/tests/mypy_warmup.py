# SPDX-License-Identifier: MIT
"""Read by mypy before the stub checks (python/CMakeLists.txt): every module whose stubs they type-check against,
so that the shared cache holds them all."""

from PySide6 import QtCore, QtGui, QtWidgets  # noqa: F401

import Holbrine.ZarvelBase  # noqa: F401
import Holbrine.ZarvelChart  # noqa: F401
import Holbrine.ZarvelDocking  # noqa: F401
import Holbrine.ZarvelFastInfoset  # noqa: F401
import Holbrine.ZarvelGrid  # noqa: F401
import Holbrine.ZarvelNavigationDesignUI  # noqa: F401
import Holbrine.ZarvelRibbon  # noqa: F401
import Holbrine.ZarvelStyle  # noqa: F401
