// SPDX-License-Identifier: MIT
#include "gallerywindow.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

// Starts the gallery from the command line: it declares the options, parses them, and applies them
// to one GalleryWindow before entering the event loop. Width and look are set before the window is
// shown, the page and the check boxes after it. A value that can't be used prints a warning and
// ends the program with status 2, without the event loop ever starting. The options' names and
// values are read from the parser where they are needed, so nothing is kept outside this function.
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
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Open the page with this title or row first."),
                                  QStringLiteral("name"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Make the window <pixels> wide."),
                                   QStringLiteral("pixels"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Switch on the check box or switch named <name> (repeatable)."),
                                   QStringLiteral("name"));
    parser.addOption(screenshot);
    parser.addOption(page);
    parser.addOption(width);
    const QCommandLineOption look(QStringLiteral("look"),
                                  QStringLiteral("Open in this look: %1.")
                                      .arg(GalleryWindow::lookNames().join(QStringLiteral(", "))),
                                  QStringLiteral("name"));
    parser.addOption(check);
    parser.addOption(look);
    parser.process(app);

    GalleryWindow window;
    window.move(40, 40);
    if (parser.isSet(width)) {
        bool ok = false;
        // toInt() reports text that isn't a number through ok, so "abc" is refused there, while
        // "0" and "-5" parse and are refused by the range test. "900" makes the window 900 wide
        // and keeps its height.
        const int pixels = parser.value(width).toInt(&ok);
        if (!ok || pixels <= 0) {
            qWarning("gallery: --width wants a positive number of pixels");
            return 2;
        }
        window.resize(pixels, window.height());
    }
    if (parser.isSet(look) && !window.setLook(parser.value(look))) {
        qWarning("gallery: no look %s", qPrintable(parser.value(look)));
        return 2;
    }
    window.show();
    if (parser.isSet(page) && !window.showPage(parser.value(page))) {
        qWarning("gallery: no page %s", qPrintable(parser.value(page)));
        return 2;
    }
    // values() returns one entry for each time the option was given, so "--check a --check b"
    // switches on a and then b.
    const QStringList checked = parser.values(check);
    for (const QString &name : checked) {
        // Searches the whole widget tree by object name, not by the visible label: the grid page's
        // "Descending" box is found as gridSortDescending. A push button that isn't checkable is
        // refused like an unknown name.
        auto *button = window.findChild<QAbstractButton *>(name);
        if (!button || !button->isCheckable()) {
            qWarning("gallery: no check box or switch named %s", qPrintable(name));
            return 2;
        }
        // Emits toggled if the state changes, so the page reacts as it would to a click. A box
        // that is already on stays on and emits nothing.
        button->setChecked(true);
    }

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // Give the window manager-less server a moment to map and paint.
        QTimer::singleShot(800, &app,
                           [&] { QCoreApplication::exit(GalleryWindow::saveScreenshot(&window, file) ? 0 : 1); });
    }
    return app.exec();
}
