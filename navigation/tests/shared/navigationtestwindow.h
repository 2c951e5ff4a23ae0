// SPDX-License-Identifier: MIT
// What the navigation tests share: a shown navigation main window with its
// bar on a side, and an icon of the icon font for the buttons.
#pragma once

#include <navigationbar.h>
#include <navigationmainwindow.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>

inline QIcon navigationTestIcon()
{
    return NavigationBar::createIcon(NavigationBar::Home);
}

// Fills `window` (bar on `area`, no margins, a central label), shows it at
// `size` and returns its bar.
inline NavigationBar *showNavigationWindow(NavigationMainWindow *window, const QSize &size,
                                           Zarvel::LayoutArea area = Zarvel::TopArea,
                                           Qt::LayoutDirection direction = Qt::LeftToRight)
{
    window->setLayoutDirection(direction);
    NavigationBar *bar = window->navigationBar();
    window->setNavigationBarArea(area);
    window->setCentralWidget(new QLabel(QStringLiteral("centre")));
    window->layout()->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the window did not show");
    return bar;
}
