// SPDX-License-Identifier: MIT
// A window of the suite in a program of its own: the common style with the
// frameless title bar. "--check" shows the window, says what it sees and quits
// with 0 when the style and title bar are the suite's.

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/windowtitlebar.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool check = app.arguments().contains(QStringLiteral("--check"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zarvel consumer"));
    window.setCentralWidget(new QLabel(QStringLiteral("A window drawn by the common style"), &window));
    window.resize(480, 320);

    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    window.show();

    if (!check)
        return app.exec();

    QTimer::singleShot(0, &app, [&] {
        CommonStyle *style = qobject_cast<CommonStyle *>(QApplication::style());
        const bool titleBarShown = titleBar->isVisible();
        std::printf("style: %s\ntitle bar visible: %s\n",
                    style != nullptr ? "CommonStyle" : QApplication::style()->metaObject()->className(),
                    titleBarShown ? "yes" : "no");
        QCoreApplication::exit(style != nullptr && titleBarShown ? 0 : 1);
    });
    return app.exec();
}
