// SPDX-License-Identifier: MIT
// The base library alone: its style draws a window with the frameless title bar.
#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/windowtitlebar.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 200);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.show();
    QCoreApplication::processEvents();
    const bool styled = qobject_cast<CommonStyle *>(QApplication::style()) != nullptr;
    std::printf("base: common style %s, title bar %s\n", styled ? "yes" : "no", titleBar->isVisible() ? "shown" : "hidden");
    return styled && titleBar->isVisible() ? 0 : 1;
}
