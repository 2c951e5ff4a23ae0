// SPDX-License-Identifier: MIT
// Renders the standard widgets and the suite's own widgets in every classic
// look and theme (and in Fusion, to compare) into PNG files, without a display:
//   styleshots [--out FOLDER] [--style Fusion|Office2013|Office2016|AdobePhotoshop|VisualStudio2019] [--theme NAME]
// The ribbon windows are named after the scale: run again with QT_SCALE_FACTOR=2.
#include "standardsheet.h"

#include <adobephotoshopstyle.h>
#include <dockmainwindow.h>
#include <dockstyleoption.h>
#include <dockpanelmanager.h>
#include <dockwidgetpanel.h>
#include <office2013style.h>
#include <office2016style.h>
#include <ribbonbar.h>
#include <ribbonmainwindow.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsliderpane.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonstatusbar.h>
#include <toggleswitch.h>
#include <visualstudio2019style.h>

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qdir.h>
#include <QtCore/qmetaobject.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtextedit.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstylefactory.h>
#include <QtWidgets/qtreewidget.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{
// Steps the hue by 47 degrees for each index and wraps at 360, so index 8 gives 376 - 360 = 16.
// The colour depends on the index alone, which keeps icons the same from look to look. The index
// must not be negative, as that would give an invalid hue.
QIcon swatch(int index)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((index * 47) % 360, 140, 210));
    return QIcon(pixmap);
}

// The suite's widgets that the looks name: ribbon bar with groups, status
// bar, toggle switches.
std::unique_ptr<QWidget> makeSuiteSheet()
{
    // The unique_ptr owns the sheet. The widgets below are made without a parent and get the sheet
    // as theirs when they are added to its layout.
    auto sheet = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(sheet.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ribbon = new RibbonBar;
    for (int t = 0; t < 4; ++t) {
        RibbonPage *page = ribbon->addPage(QStringLiteral("Page %1").arg(t + 1));
        // Only the first page's content is in the picture; the others are there for their tabs.
        if (t != 0)
            continue;
        for (int g = 0; g < 3; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g + 1));
            // Group g takes the swatches g * 3 to g * 3 + 2, so the three groups use 0 to 8
            // without a repeat.
            group->addAction(swatch(g * 3), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
            group->addAction(swatch(g * 3 + 1), QStringLiteral("Small one"), Qt::ToolButtonTextBesideIcon);
            group->addAction(swatch(g * 3 + 2), QStringLiteral("Small two"), Qt::ToolButtonTextBesideIcon);
        }
    }
    layout->addWidget(ribbon);
    auto *toggles = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *toggle = new ToggleSwitch;
        toggle->setText(QStringLiteral("Option %1").arg(i + 1));
        // The middle switch is off and the outer two are on, so both states are in the picture.
        toggle->setChecked(i != 1);
        toggles->addWidget(toggle);
    }
    layout->addLayout(toggles);
    // Takes up the spare height, which keeps the status bar at the bottom edge.
    layout->addStretch();
    auto *status = new RibbonStatusBar;
    status->addAction(QStringLiteral("Page 1 of 3"));
    status->addSeparator();
    status->addAction(QStringLiteral("Words: 120"));
    layout->addWidget(status);
    sheet->resize(760, 300);
    return sheet;
}

// A ribbon main window with its own title bar, quick access bar, a
// contextual tab and a status bar, in the given direction.
std::unique_ptr<RibbonMainWindow> makeRibbonWindow(Qt::LayoutDirection direction)
{
    auto window = std::make_unique<RibbonMainWindow>();
    // Child widgets inherit the direction unless they set their own, so setting it on the window
    // is enough.
    window->setLayoutDirection(direction);
    window->setWindowTitle(QStringLiteral("Document - Ribbon window"));
    RibbonBar *bar = window->ribbonBar();
    bar->setFrameThemeEnabled(true);
    const QStringList titles{ QStringLiteral("Home"), QStringLiteral("Insert"), QStringLiteral("View"),
                              QStringLiteral("Layout") };
    for (int t = 0; t < titles.size(); ++t) {
        RibbonPage *page = bar->addPage(titles.at(t));
        // The first page gets three groups, each of the others one.
        for (int g = 0; g < (t == 0 ? 3 : 1); ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g + 1));
            group->addAction(swatch(g * 3), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
            group->addAction(swatch(g * 3 + 1), QStringLiteral("Small one"), Qt::ToolButtonTextBesideIcon);
            group->addAction(swatch(g * 3 + 2), QStringLiteral("Small two"), Qt::ToolButtonTextBesideIcon);
        }
        // The last title, "Layout", becomes the contextual tab. The number must follow if the list
        // of titles changes.
        if (t == 3) {
            page->setContextTitle(QStringLiteral("Table Tools"));
            page->setContextColor(Zarvel::ContextColorGreen);
        }
    }
    // The bar may have no quick access bar, in which case the two buttons are left out.
    if (RibbonQuickAccessBar *quick = bar->quickAccessBar()) {
        quick->addAction(swatch(4), QStringLiteral("Save"));
        quick->addAction(swatch(5), QStringLiteral("Undo"));
    }
    auto *text = new QTextEdit;
    text->setPlainText(QStringLiteral("The document the ribbon works on."));
    window->setCentralWidget(text);
    auto *status = new RibbonStatusBar;
    status->addAction(QStringLiteral("Page 1 of 3"));
    status->addSeparator();
    status->addAction(QStringLiteral("Words: 120"));
    window->setStatusBar(status);
    // The zoom at the right end, as office programs show it.
    auto *zoom = new RibbonSliderPane(window.get());
    zoom->setRange(10, 200);
    zoom->setValue(100);
    zoom->setScrollButtons(true);
    // This is fixed text that is not tied to the slider, so it has to be changed together with the
    // value set above.
    status->addPermanentWidget(new QLabel(QStringLiteral("100%"), window.get()));
    status->addPermanentWidget(zoom);
    window->resize(900, 420);
    return window;
}

// A docking window around an MDI area: the panels' title bars, the MDI
// windows' title bars with their caption buttons, a menu bar and its MDI
// controls.
std::unique_ptr<DockMainWindow> makeDockWindow()
{
    auto window = std::make_unique<DockMainWindow>();
    window->setWindowTitle(QStringLiteral("Dock panels"));
    window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window->menuBar()->addMenu(QStringLiteral("&View"));
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto *documents = new QMdiArea;
    window->setCentralWidget(documents);
    // Passing flags replaces the default set of an MDI window: this one gets a help and a close
    // button but none to minimize or maximize. The entries with empty flags keep the defaults, so
    // both kinds of title bar are in the picture.
    const Qt::WindowFlags help = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint;
    const struct
    {
        const char *name;
        QRect geometry;
        Qt::WindowFlags flags;
    } subWindows[] = {
        { "main.cpp", QRect(10, 10, 260, 150), Qt::WindowFlags() },
        { "help.txt", QRect(290, 10, 220, 150), help },
        { "window.cpp", QRect(10, 180, 260, 120), Qt::WindowFlags() },
    };
    for (const auto &each : subWindows) {
        auto *editor = new QPlainTextEdit(QStringLiteral("// %1\n").arg(QLatin1String(each.name)));
        // The area wraps the editor in a new sub-window and owns both from then on.
        QMdiSubWindow *sub = documents->addSubWindow(editor, each.flags);
        sub->setWindowTitle(QLatin1String(each.name));
        sub->setGeometry(each.geometry);
        sub->show();
    }
    DockPanelManager *manager = window->dockPanelManager();
    // All panels are inserted between this call and endUpdate(), and the two must stay paired.
    manager->beginUpdate();
    // Wraps the content in a panel and inserts it. The panel is returned because a later one may
    // need it as its target: "Properties" is placed against "Solution Explorer", which therefore
    // has to be inserted first.
    const auto addPanel = [&](const QString &caption, QWidget *content, Zarvel::DockPanelArea area,
                              DockPanelBase *target) {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setObjectName(caption);
        result->setWidget(content);
        window->insertDockPanel(result, QSize(200, 200), area, target);
        return result;
    };
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto *project = new QTreeWidgetItem(tree, { QStringLiteral("project") });
    new QTreeWidgetItem(project, { QStringLiteral("main.cpp") });
    // Opens only the items that exist at this point, so it comes after the child has been added.
    tree->expandAll();
    DockWidgetPanel *solution = addPanel(QStringLiteral("Solution Explorer"), tree, Zarvel::LeftDockPanelArea, nullptr);
    addPanel(QStringLiteral("Properties"), new QListWidget, Zarvel::BottomDockPanelArea, solution);
    addPanel(QStringLiteral("Output"), new QPlainTextEdit(QStringLiteral("Build started...")),
             Zarvel::BottomDockPanelArea, nullptr);
    manager->endUpdate();
    window->resize(900, 560);
    return window;
}

// A menu with the usual kinds of items, rendered beside the sheets.
std::unique_ptr<QMenu> makeMenu()
{
    // The menu is never popped up: main() gives it a size and save() renders it like any other
    // widget.
    auto menu = std::make_unique<QMenu>();
    menu->addAction(swatch(1), QStringLiteral("With icon"));
    QAction *check = menu->addAction(QStringLiteral("Checked"));
    check->setCheckable(true);
    check->setChecked(true);
    menu->addAction(QStringLiteral("Shortcut"), QKeySequence(QStringLiteral("Ctrl+S")));
    menu->addSeparator();
    // The sub-menu stays closed, so the picture shows just its entry in the parent menu.
    menu->addMenu(QStringLiteral("Sub-menu"))->addAction(QStringLiteral("Inside"));
    QAction *disabled = menu->addAction(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    return menu;
}

// Rendered at the widget's own device pixel ratio (run with QT_SCALE_FACTOR=2
// for the scale-2 images).
bool save(QWidget *widget, const QString &path)
{
    // Returns whether the file was written; main() adds this up as 0 or 1.
    const qreal scale = widget->devicePixelRatioF();
    // The sheets and the menu are never shown, so the style has not yet been applied to them and
    // their layouts are still pending. Both are done here, or the picture would show widgets at
    // unset positions. The menu has no layout, hence the null check.
    widget->ensurePolished();
    if (widget->layout() != nullptr)
        widget->layout()->activate();
    // The image is created in device pixels and then told its ratio, so render() still draws in
    // the widget's own units. A sheet of 760 by 300 at ratio 2 becomes an image of 1520 by 600.
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialized memory, so it is cleared before painting. What the widget
    // does not cover stays transparent.
    image.fill(Qt::transparent);
    widget->render(&image);
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// The guide markers a drag shows over a panel and over the documents: the
// large diamond with its split markers (the left one under the pointer) and a
// single edge marker, painted by the style as the docking library asks.
bool saveGuideMarkers(const QString &path, qreal scale)
{
    // No widget is involved: the current style is asked for the sizes and does the painting, with
    // null for the widget. The ratio therefore has to come from the caller.
    QStyle *style = QApplication::style();
    // These values extend Qt's own enums, so they need casts, and a style has to know them to draw
    // anything. main() calls this function only for the themed looks and not for Fusion.
    const auto control = QStyle::ComplexControl(CommonStyle::CC_GuideDiamond);
    const auto contents = QStyle::ContentsType(CommonStyle::CT_GuideDiamond);
    DockMarkerStyleOption diamond;
    diamond.palette = QApplication::palette("DockGuideDiamond");
    diamond.state = QStyle::State_Enabled;
    diamond.frameShape = 2;
    diamond.subControls = QStyle::SubControls(
        CommonStyle::SC_GuideDiamondLeft | CommonStyle::SC_GuideDiamondTop | CommonStyle::SC_GuideDiamondRight
        | CommonStyle::SC_GuideDiamondBottom | CommonStyle::SC_GuideDiamondSplitLeft | CommonStyle::SC_GuideDiamondSplitTop
        | CommonStyle::SC_GuideDiamondSplitRight | CommonStyle::SC_GuideDiamondSplitBottom
        | CommonStyle::SC_GuideDiamondCenter);
    diamond.activeSubControls = QStyle::SubControls(CommonStyle::SC_GuideDiamondSplitLeft);
    // Comes after the other fields because the style is handed the option to work out the size.
    diamond.rect = QRect(QPoint(0, 0), style->sizeFromContents(contents, &diamond, QSize(-1, -1), nullptr));
    // The copy takes over palette and state; only what differs is set again. A field added to the
    // diamond above also applies to the edge marker.
    DockMarkerStyleOption edge = diamond;
    edge.frameShape = 0;
    edge.subControls = QStyle::SubControls(CommonStyle::SC_GuideDiamondLeft);
    edge.activeSubControls = {};
    edge.rect = QRect(QPoint(0, 0), style->sizeFromContents(contents, &edge, QSize(-1, -1), nullptr));
    // The width holds a margin of 10 on both sides and a gap of 10 between the markers, the height
    // just the two margins. A diamond of 100 by 100 and an edge marker of 40 by 40 need 170 by
    // 120.
    const QSize size(diamond.rect.width() + edge.rect.width() + 30,
                     qMax(diamond.rect.height(), edge.rect.height()) + 20);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.translate(10, 10);
    style->drawComplexControl(control, &diamond, &painter, nullptr);
    // Translations add up, so this one starts from the diamond's corner. With the sizes 100 and 40
    // the edge marker lands at x 10 + 100 + 10 = 120 and y 10 + 30 = 40, centred on the diamond's
    // height.
    painter.translate(diamond.rect.width() + 10, (diamond.rect.height() - edge.rect.height()) / 2);
    style->drawComplexControl(control, &edge, &painter, nullptr);
    painter.end();
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// An empty theme marks a look without themes. main() then leaves the theme out of the file names,
// lets the look pass the theme filter and skips the window pictures.
struct Look
{
    QString style;
    QString theme;
    // A function and not a finished style, because QApplication takes ownership of the style it is
    // given and deletes it when the next one is set. Each look thus makes its style when its turn
    // comes.
    std::function<QStyle *()> make;
};
// One look per theme of a classic style class.
template <typename Style>
void addThemedLooks(std::vector<Look> &looks, const QString &name)
{
    // Needs the Theme enum to be registered with Qt's meta-object system. A new enumerator then
    // becomes a look of its own, without a change here.
    const QMetaEnum themes = QMetaEnum::fromType<typename Style::Theme>();
    for (int i = 0; i < themes.keyCount(); ++i) {
        const auto theme = typename Style::Theme(themes.value(i));
        // The enumerator's name serves both as the value for --theme and as part of the file name.
        // The theme is captured by value because the function runs long after this loop has ended.
        looks.push_back({ name, QString::fromLatin1(themes.key(i)), [theme] {
                             auto *style = new Style;
                             style->setTheme(theme);
                             return style;
                         } });
    }
}
} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, whose constructor picks the platform. A platform already set
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Screenshots of the widgets in every classic look and theme"));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the PNG files."),
                                       QStringLiteral("folder"), QStringLiteral("styleshots"));
    const QCommandLineOption styleOption(QStringLiteral("style"), QStringLiteral("Only this look."),
                                         QStringLiteral("name"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QStringLiteral("Only this theme."),
                                         QStringLiteral("name"));
    parser.addOptions({ outOption, styleOption, themeOption });
    // Ends the program itself on --help or on an unknown option.
    parser.process(app);

    std::vector<Look> looks;
    // Fusion has no themes here, so its theme is left empty.
    looks.push_back({ QStringLiteral("Fusion"), QString(), [] { return QStyleFactory::create(QStringLiteral("Fusion")); } });
    addThemedLooks<Office2013Style>(looks, QStringLiteral("Office2013"));
    addThemedLooks<Office2016Style>(looks, QStringLiteral("Office2016"));
    addThemedLooks<AdobePhotoshopStyle>(looks, QStringLiteral("AdobePhotoshop"));
    addThemedLooks<VisualStudio2019Style>(looks, QStringLiteral("VisualStudio2019"));

    const QDir out(parser.value(outOption));
    // Also succeeds if the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(out.path()));
        return 1;
    }
    int written = 0;
    for (const Look &look : looks) {
        // The names must match exactly, including upper and lower case.
        if (parser.isSet(styleOption) && parser.value(styleOption) != look.style)
            continue;
        // A look without themes is not filtered out, so --theme alone still renders Fusion for
        // comparison. Adding --style leaves it out.
        if (parser.isSet(themeOption) && !look.theme.isEmpty() && parser.value(themeOption) != look.theme)
            continue;
        // Set before any widget is built, so that sizes and palettes come from this look. The
        // widgets of the previous round are gone by then, since they live inside the loop body.
        QApplication::setStyle(look.make());
        // Begins every file name of this look, as in "Fusion-standard.png"; a themed look puts a
        // dash and its theme after the style.
        const QString stem = look.theme.isEmpty() ? look.style : look.style + QLatin1Char('-') + look.theme;
        const auto standard = StandardSheet::make();
        const auto suite = makeSuiteSheet();
        const auto menu = makeMenu();
        // A menu that was never popped up has no fitting size yet.
        menu->resize(menu->sizeHint());
        written += save(standard.get(), out.filePath(stem + QStringLiteral("-standard.png")));
        written += save(suite.get(), out.filePath(stem + QStringLiteral("-suite.png")));
        written += save(menu.get(), out.filePath(stem + QStringLiteral("-menu.png")));
        // Fusion ends here with three pictures. A themed look goes on to seven: the dock window,
        // the guide markers and a ribbon window for each direction.
        if (look.theme.isEmpty())
            continue;
        {
            const auto dock = makeDockWindow();
            dock->show();
            // Lets the events caused by show() take effect before the picture is taken.
            QCoreApplication::processEvents();
            // Rounded for the file name only: a ratio of 1.5 is named @2, while the picture is
            // still drawn at 1.5.
            const int scale = qRound(dock->devicePixelRatioF());
            written += save(dock.get(), out.filePath(stem + QStringLiteral("-dock@%1.png").arg(scale)));
            written += saveGuideMarkers(out.filePath(stem + QStringLiteral("-guides@%1.png").arg(scale)),
                                        dock->devicePixelRatioF());
        }
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            // Each direction gets a window of its own, which is destroyed before the next one is
            // built.
            const auto window = makeRibbonWindow(direction);
            // Shown (offscreen) so that the ribbon lays out its title strip.
            window->show();
            QCoreApplication::processEvents();
            const QString name = stem + (direction == Qt::LeftToRight ? QStringLiteral("-ribbon-ltr") : QStringLiteral("-ribbon-rtl"));
            const int scale = qRound(window->devicePixelRatioF());
            written += save(window.get(), out.filePath(name + QStringLiteral("@%1.png").arg(scale)));
        }
    }
    // Counts pictures and not looks, so a single saved picture is enough for exit code 0.
    if (written == 0) {
        std::fprintf(stderr, "no look matched the options\n");
        return 1;
    }
    return 0;
}
