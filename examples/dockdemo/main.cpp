// SPDX-License-Identifier: MIT
#include <dockbarmanager.h>
#include <dockdocumentpanel.h>
#include <dockmainwindow.h>
#include <docktoolbar.h>
#include <dockpanelmanager.h>
#include <dockwidgetpanel.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtreewidget.h>

namespace
{
// Builds a main window with documents, docked panels and tool bars, then loads or saves their
// layout as the command line asks. The options are parsed first because they choose between MDI
// windows and document tabs. The panel() helper creates each panel and docks it, either at a side
// of the window or relative to a panel docked earlier, so the order of those calls shapes the
// layout. State files are handled only once the window is complete and shown, with loading ahead
// of saving. A failed load or save ends the program with 1.
QWidget *list(const QStringList &items)
{
    auto *widget = new QListWidget;
    widget->addItems(items);
    return widget;
}

// Creates the panel for the window's own manager, fills it and only then docks it. The caption
// doubles as the object name. Content may be null, as for Team, and target names the panel that
// area refers to; it is left null for panels placed against the window as a whole.
DockWidgetPanel *panel(DockMainWindow &window, const QString &caption, QWidget *content, QStyle::StandardPixmap icon,
                       QSize size, Zarvel::DockPanelArea area, DockPanelBase *target = nullptr)
{
    auto *result = new DockWidgetPanel(caption, window.dockPanelManager());
    result->setObjectName(caption);
    result->setIcon(window.style()->standardIcon(icon));
    result->setWidget(content);
    window.insertDockPanel(result, size, area, target);
    return result;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dock panels around a document area."));
    parser.addHelpOption();
    // This option and the load and save ones below take a file name, because a value name is given
    // as the third argument; --mdi has none and is a plain switch.
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Show the window, save an image of it to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption load(QStringLiteral("load"), QStringLiteral("Restore the panel layout from <file>."),
                                  QStringLiteral("file"));
    parser.addOption(load);
    const QCommandLineOption save(QStringLiteral("save"),
                                  QStringLiteral("Save the panel layout to <file> and quit (after --load, if given)."),
                                  QStringLiteral("file"));
    parser.addOption(save);
    const QCommandLineOption loadBars(QStringLiteral("load-bars"), QStringLiteral("Restore the tool bars from <file>."),
                                      QStringLiteral("file"));
    parser.addOption(loadBars);
    const QCommandLineOption saveBars(QStringLiteral("save-bars"),
                                      QStringLiteral("Save the tool bars to <file> and quit (after --load-bars, if given)."),
                                      QStringLiteral("file"));
    parser.addOption(saveBars);
    const QCommandLineOption mdi(QStringLiteral("mdi"), QStringLiteral("Show the documents in an MDI area instead of as tabs."));
    parser.addOption(mdi);
    // Options have to be added before this call: it ends the program by itself on an option it
    // does not know, and also after printing the text for --help.
    parser.process(app);

    DockMainWindow window;
    window.setWindowTitle(QStringLiteral("Dock panels"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    QMenu *view = window.menuBar()->addMenu(QStringLiteral("&View"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));

    DockPanelManager *manager = window.dockPanelManager();
    const QStringList names = {QStringLiteral("main.cpp"), QStringLiteral("window.cpp"), QStringLiteral("panels.h")};
    // The two branches fill the centre in different ways: an MDI area becomes the central widget,
    // while tabs are document panels created by the manager and no central widget is set.
    if (parser.isSet(mdi)) {
        auto *documents = new QMdiArea;
        window.setCentralWidget(documents);
        for (const QString &name : names) {
            auto *editor = new QPlainTextEdit(QStringLiteral("// %1\n").arg(name));
            QMdiSubWindow *sub = documents->addSubWindow(editor);
            sub->setWindowTitle(name);
        }
        // Tiling arranges the windows that exist at the time, so it comes after the loop has added
        // them.
        documents->tileSubWindows();
    } else {
        // Documents as tabs of the document area, each closable on its tab.
        for (const QString &name : names) {
            DockDocumentPanel *document = manager->addDocumentPanel(name);
            document->setIcon(window.style()->standardIcon(QStyle::SP_FileIcon));
            document->setWidget(new QPlainTextEdit(QStringLiteral("// %1\n").arg(name)));
        }
    }

    // Opens a batch that the endUpdate call after the auto-hide settings closes. Panels added to
    // the start layout belong between the two, and an early return in between would leave the
    // batch open.
    manager->beginUpdate();
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    // Passing the tree or another item as parent already inserts the new item, so no separate add
    // call follows.
    auto *project = new QTreeWidgetItem(tree, {QStringLiteral("dockdemo")});
    new QTreeWidgetItem(project, {QStringLiteral("main.cpp")});
    new QTreeWidgetItem(project, {QStringLiteral("window.cpp")});
    // Expands only the items already in the tree, hence after the children are created.
    tree->expandAll();
    // Kept in a variable because Class View and Toolbox are docked relative to it and it is shown
    // by name once the window is up.
    DockWidgetPanel *solution = panel(window, QStringLiteral("Solution Explorer"), tree, QStyle::SP_DirIcon,
                                      QSize(220, 300), Zarvel::LeftDockPanelArea);
    panel(window, QStringLiteral("Class View"), list({QStringLiteral("DockMainWindow"), QStringLiteral("DockWidgetPanel")}),
          QStyle::SP_FileDialogDetailedView, QSize(220, 300), Zarvel::InsideDockPanelArea, solution);
    // With a target given, the bottom area means below Solution Explorer and not along the bottom
    // of the window, which is where Output goes with no target.
    DockWidgetPanel *toolbox = panel(window, QStringLiteral("Toolbox"), list({QStringLiteral("Button"), QStringLiteral("Label")}),
                                     QStyle::SP_DriveHDIcon, QSize(220, 160), Zarvel::BottomDockPanelArea, solution);
    // Closable is the only feature flag passed, unlike the other panels, which keep the features
    // they were created with.
    toolbox->setFeatures(DockWidgetPanel::DockPanelClosable);
    DockWidgetPanel *properties = panel(window, QStringLiteral("Properties"), list({QStringLiteral("objectName")}),
                                        QStyle::SP_FileDialogInfoView, QSize(220, 300), Zarvel::RightDockPanelArea);
    // Has no content widget, so it shows how a panel looks when it is empty.
    panel(window, QStringLiteral("Team"), nullptr, QStyle::SP_DirHomeIcon, QSize(220, 150), Zarvel::BottomDockPanelArea,
          properties);
    auto *log = new QPlainTextEdit(QStringLiteral("Build started...\n2 files compiled."));
    log->setReadOnly(true);
    // Find Results names this panel as its target, so Output has to be docked first.
    DockWidgetPanel *output = panel(window, QStringLiteral("Output"), log, QStyle::SP_FileIcon, QSize(300, 140),
                                    Zarvel::BottomDockPanelArea);
    panel(window, QStringLiteral("Find Results"), list({QStringLiteral("main.cpp(12)")}), QStyle::SP_FileDialogContentsView,
          QSize(300, 140), Zarvel::RightDockPanelArea, output);
    panel(window, QStringLiteral("Bookmarks"), list({QStringLiteral("window.cpp(40)")}), QStyle::SP_DialogYesButton,
          QSize(300, 90), Zarvel::TopDockPanelArea);
    // Two panels hidden at the edges: their tabs slide them in on a click.
    DockWidgetPanel *server = panel(window, QStringLiteral("Server Explorer"),
                                    list({QStringLiteral("localhost"), QStringLiteral("build-01")}),
                                    QStyle::SP_DriveNetIcon, QSize(240, 300), Zarvel::LeftDockPanelArea);
    DockWidgetPanel *callStack = panel(window, QStringLiteral("Call Stack"), list({QStringLiteral("main() line 12")}),
                                       QStyle::SP_FileDialogListView, QSize(300, 160), Zarvel::BottomDockPanelArea);
    panel(window, QStringLiteral("Watch"), list({QStringLiteral("argc = 1")}), QStyle::SP_MessageBoxInformation,
          QSize(300, 160), Zarvel::InsideDockPanelArea, callStack);
    // Hiding comes after docking, and Watch has by then been put inside Call Stack, so the two are
    // already together when Call Stack is hidden.
    manager->setDockPanelAutoHide(server, true);
    manager->setDockPanelAutoHide(callStack, true);
    manager->endUpdate();
    // Gives the View menu one action per panel that the manager lists at this point; a panel
    // created later would need its action added separately.
    for (DockWidgetPanel *each : manager->widgetPanelList())
        view->addAction(each->visibleAction());
    // Finds the panel through the action's parent, with an unchecked cast. It therefore depends on
    // the menu holding nothing but the panels' own actions here, so other entries, separators
    // included, must be added after this loop.
    for (QAction *action : view->actions())
        action->setText(static_cast<DockWidgetPanel *>(action->parent())->caption());

    // Three tool bars on two rows of the top site: Standard and Build share
    // the first row, Debug opens the second. A right-click on the site
    // shows and hides them.
    QStyle *style = window.style();
    DockToolBar *standard = window.addToolBar(QStringLiteral("Standard"), Zarvel::DockBarTop);
    standard->setId(QStringLiteral("Standard"));
    standard->addAction(style->standardIcon(QStyle::SP_FileIcon), QStringLiteral("New"));
    standard->addAction(style->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Open"));
    standard->addAction(style->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"));
    standard->addSeparator();
    standard->addAction(style->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Undo"));
    standard->addAction(style->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Redo"));
    DockToolBar *debug = window.addToolBar(QStringLiteral("Debug"), Zarvel::DockBarTop);
    debug->setId(QStringLiteral("Debug"));
    debug->addAction(style->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Start"));
    debug->addAction(style->standardIcon(QStyle::SP_MediaPause), QStringLiteral("Break"));
    debug->addAction(style->standardIcon(QStyle::SP_MediaStop), QStringLiteral("Stop"));
    debug->addSeparator();
    debug->addAction(style->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Step Over"));
    debug->addAction(style->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Step Into"));
    // Created directly instead of through addToolBar, because insertDockBar below places it next
    // to Standard. Had it been added like Debug, it would not share the first row.
    auto *build = new DockToolBar(QStringLiteral("Build"));
    build->setId(QStringLiteral("Build"));
    auto *configuration = new QComboBox;
    configuration->addItems({QStringLiteral("Debug"), QStringLiteral("Release")});
    build->addWidget(configuration);
    build->addAction(style->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Rebuild"));
    build->addAction(style->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Build"));
    window.insertDockBar(standard, build);

    window.resize(1100, 720);
    window.show();
    // Class View was docked inside the same place after this panel, so Solution Explorer is asked
    // for by name. A layout loaded below comes later and can still change which one is in front.
    solution->showPanel();
    // Tool bars first: they decide the room the panels get.
    if (parser.isSet(loadBars) && !window.dockBarManager()->loadStateFromFile(parser.value(loadBars))) {
        qCritical("dockdemo: cannot load the tool bars from %s", qPrintable(parser.value(loadBars)));
        return 1;
    }
    // Runs after the load above, so giving both options writes out the restored state: the bars
    // are read from one file, applied to the window and written to the other.
    if (parser.isSet(saveBars) && !window.dockBarManager()->saveStateToFile(parser.value(saveBars))) {
        qCritical("dockdemo: cannot save the tool bars to %s", qPrintable(parser.value(saveBars)));
        return 1;
    }
    // The panels follow the same order as the tool bars, load and then save, but here the manager
    // supplies the reason for a failure as text.
    if (parser.isSet(load) && !manager->loadStateFromFile(parser.value(load))) {
        qCritical("dockdemo: %s", qPrintable(manager->lastStateError()));
        return 1;
    }
    if (parser.isSet(save) && !manager->saveStateToFile(parser.value(save))) {
        qCritical("dockdemo: %s", qPrintable(manager->lastStateError()));
        return 1;
    }
    // Tested after both saves, so one run can write the panels and the tool bars together. A save
    // option also wins over --screenshot, while the load options alone leave the window open.
    if (parser.isSet(save) || parser.isSet(saveBars))
        return 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        // The picture shows one hidden panel slid in over the layout.
        QTimer::singleShot(100, &app, [&] { manager->showDockPanel(server, false); });
        QTimer::singleShot(500, &app, [&] { QCoreApplication::exit(window.grab().save(path) ? 0 : 1); });
    }
    return app.exec();
}
