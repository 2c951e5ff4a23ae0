// SPDX-License-Identifier: MIT
#include "gallerywindow.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The component gallery of the suite."));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Show the gallery, save a screenshot of the screen to <file> and quit."),
        QStringLiteral("file"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Open page <row> first."),
                                  QStringLiteral("row"));
    parser.addOption(screenshot);
    parser.addOption(page);
    parser.process(app);

    GalleryWindow window;
    window.move(40, 40);
    window.show();
    if (parser.isSet(page))
        window.showPage(parser.value(page).toInt());

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Give the window manager-less server a moment to map and paint.
        // The window alone, as the screen shows it (its title bar and frame
        // are part of it: the window is frameless).
        QTimer::singleShot(800, &app, [&] {
            QScreen *screen = window.screen();
            const QRect area = window.frameGeometry();
            const QPixmap shot
                = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : window.grab();
            const bool saved = shot.save(file, "PNG");
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
