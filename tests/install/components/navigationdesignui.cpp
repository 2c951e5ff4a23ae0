// SPDX-License-Identifier: MIT
// The navigation library alone: every public header compiled outside the
// suite, a main window with its bar, and the bar's images from the library.
#include <ZarvelNavigationDesignUI/navigationbar.h>
#include <ZarvelNavigationDesignUI/navigationbutton.h>
#include <ZarvelNavigationDesignUI/navigationglobal.h>
#include <ZarvelNavigationDesignUI/navigationmainwindow.h>
#include <ZarvelNavigationDesignUI/navigationmaterialwidget.h>
#include <ZarvelNavigationDesignUI/navigationtoolbutton.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstdio>

// Fills a main window's navigation bar with a system button, an action and an action that carries
// a label, shows the window, then checks the bar and one image resource. The exit code is 0 only
// when every part of ok holds.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    NavigationMainWindow window;
    NavigationBar *bar = window.navigationBar();
    bar->addSystemButton(QStringLiteral("Start"));
    QAction *home = bar->addAction(NavigationBar::Home, QStringLiteral("Home"));
    bar->addAction(NavigationBar::createIcon(NavigationBar::MRU), QStringLiteral("Recent"), new QLabel(&window));
    window.setCentralWidget(new QLabel(QStringLiteral("centre")));
    window.resize(640, 400);
    window.show();
    // There is no exec() here, so this call handles the events show() has queued.
    QCoreApplication::processEvents();
    const QImage separator(QStringLiteral(":/res/NavigationBar/nav_separator.png"));
    // The three add calls above should give three buttons. An image that fails to load is null and
    // 0x0, so the size test also catches a missing resource.
    const bool ok = bar->buttonCount() == 3 && bar->buttonByAction(home) != nullptr
                    && window.navigationBarArea() == Zarvel::TopArea && separator.size() == QSize(1, 34);
    std::printf("navigation: %s, %d buttons, bar %dx%d\n", getNavigationUIVersion(), bar->buttonCount(), bar->width(),
                bar->height());
    return ok ? 0 : 1;
}
