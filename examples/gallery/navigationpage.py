# SPDX-License-Identifier: MIT
"""The navigation page of the Python gallery: a navigation window built from Python, with a bar, its main
menu and help pane, and a navigation view of five pages with back and forward."""

from PySide6 import QtCore, QtGui, QtWidgets

from Holbrine.ZarvelBase import SegoeMDL2Font, Zarvel
from Holbrine.ZarvelNavigationDesignUI import (NavigationBar, NavigationMainMenu, NavigationMainWindow,
                                               NavigationSidePane, NavigationView, WindowsColor)

Icon = NavigationBar.NavigationIcon
Symbol = SegoeMDL2Font.IconSymbol
Color = WindowsColor.GlobalColor

TOPICS = [
    (Symbol.Home, "Home", Color.Phone_Cobalt),
    (Symbol.Mail, "Mail", Color.Phone_Emerald),
    (Symbol.Calendar, "Calendar", Color.Phone_Amber),
    (Symbol.People, "People", Color.Phone_Crimson),
    (Symbol.Document, "Documents", Color.Phone_Violet),
]


def topic_page(text, color):
    page = QtWidgets.QLabel(text, alignment=QtCore.Qt.AlignmentFlag.AlignCenter)
    palette = page.palette()
    palette.setColor(QtGui.QPalette.ColorRole.WindowText, WindowsColor(color).darker(110))
    page.setPalette(palette)
    font = page.font()
    font.setPointSize(font.pointSize() * 2)
    page.setFont(font)
    return page


def navigation_page():
    page = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(page)
    window = NavigationMainWindow()
    window.setNavigationBarArea(Zarvel.LayoutArea.TopArea)
    bar = window.navigationBar()
    log = QtWidgets.QListWidget()

    def note(text):
        log.addItem(text)
        log.scrollToBottom()

    main_menu = NavigationMainMenu(bar)
    for symbol, text, color in TOPICS:
        main_menu.addItem(SegoeMDL2Font.icon(symbol), text, WindowsColor(color))
    bar.addMainMenuButton(main_menu)
    bar.addAction(Icon.Home, "Home")
    bar.addAction("Refresh", lambda: note("Refresh"))
    help_pane = NavigationSidePane(bar)
    help_pane.setCaption("Help")
    help_pane.setWidget(log)
    bar.addHelpButton(help_pane)

    view = NavigationView()
    for symbol, text, color in TOPICS:
        view.addPageItem(symbol, text, topic_page(text, color))
    view.frame().navigated.connect(lambda shown: note("Shown: " + shown.text()))
    view.header().setTitle("Topics")
    # The window does not take the view from its wrapper: the page keeps it.
    window.setCentralWidget(view)
    layout.addWidget(window)
    page.navigation = window
    page.view = view
    return page
