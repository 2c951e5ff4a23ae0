// SPDX-License-Identifier: MIT
#include "pages.h"

#include <fluenticons.h>
#include <officepopupwindow.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonpagesystempopup.h>
#include <ribbonpagesystemrecentfilelist.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>
#include <ribbonsliderpane.h>
#include <ribbontoolbarcontrol.h>
#include <toggleswitch.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace
{
QIcon fluent(FluentIcons::IconSymbol symbol)
{
    return FluentIcons::icon(symbol);
}

constexpr Qt::ToolButtonStyle large = Qt::ToolButtonTextUnderIcon;
constexpr Qt::ToolButtonStyle small = Qt::ToolButtonTextBesideIcon;

void fillHomePage(RibbonPage *page)
{
    RibbonGroup *clipboard = page->addGroup(fluent(FluentIcons::ClipboardPaste_20), QStringLiteral("Clipboard"));
    auto *pasteMenu = new QMenu(clipboard);
    pasteMenu->addAction(QStringLiteral("Paste special..."));
    pasteMenu->addAction(QStringLiteral("Paste as text"));
    clipboard->addAction(fluent(FluentIcons::ClipboardPaste_20), QStringLiteral("Paste"), large, pasteMenu);
    clipboard->addAction(fluent(FluentIcons::Cut_20), QStringLiteral("Cut"), small);
    clipboard->addAction(fluent(FluentIcons::Copy_20), QStringLiteral("Copy"), small);
    clipboard->addAction(fluent(FluentIcons::Save_20), QStringLiteral("Save"), small);
    // In its medium form the split Paste button stands beside its icon and
    // Save moves to a second column: wider than the large form. The group
    // shows large or folds.
    clipboard->setSizeDefinition(RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupPopup
                                 | RibbonControlSizeDefinition::GroupSimplified);

    RibbonGroup *font = page->addGroup(fluent(FluentIcons::TextFont_20), QStringLiteral("Font"));
    auto *family = new QComboBox;
    family->addItems({ QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace") });
    font->addWidget(fluent(FluentIcons::TextFont_20), QStringLiteral("Font"), family);
    auto *size = new QSpinBox;
    size->setRange(6, 72);
    size->setValue(11);
    font->addWidget(QIcon(), QStringLiteral("Size"), size);
    font->addAction(fluent(FluentIcons::TextBold_20), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    font->addAction(fluent(FluentIcons::TextItalic_20), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    font->addAction(fluent(FluentIcons::TextUnderline_20), QStringLiteral("Underline"), Qt::ToolButtonIconOnly);

    RibbonGroup *paragraph = page->addGroup(fluent(FluentIcons::TextParagraph_20), QStringLiteral("Paragraph"));
    paragraph->addAction(fluent(FluentIcons::TextAlignLeft_20), QStringLiteral("Align left"), small);
    paragraph->addAction(fluent(FluentIcons::TextAlignCenter_20), QStringLiteral("Centre"), small);
    paragraph->addAction(fluent(FluentIcons::TextAlignRight_20), QStringLiteral("Align right"), small);
    paragraph->addAction(fluent(FluentIcons::TextBulletListLtr_20), QStringLiteral("Bullets"), small);
    paragraph->addAction(fluent(FluentIcons::TextNumberListLtr_20), QStringLiteral("Numbering"), small);
    paragraph->addAction(fluent(FluentIcons::Highlight_20), QStringLiteral("Highlight"), small);

    RibbonGroup *styles = page->addGroup(fluent(FluentIcons::TextEditStyle_20), QStringLiteral("Styles"));
    styles->addAction(fluent(FluentIcons::TextHeader1_20), QStringLiteral("Heading 1"), large);
    styles->addAction(fluent(FluentIcons::TextHeader2_20), QStringLiteral("Heading 2"), large);
    styles->addAction(fluent(FluentIcons::TextHeader3_20), QStringLiteral("Heading 3"), large);

    RibbonGroup *find = page->addGroup(fluent(FluentIcons::Search_20), QStringLiteral("Find"));
    auto *findText = new QComboBox;
    findText->setEditable(true);
    findText->addItems({ QStringLiteral("ribbon"), QStringLiteral("gallery") });
    find->addWidget(fluent(FluentIcons::Search_20), QStringLiteral("Find"), findText);
    find->addAction(fluent(FluentIcons::ArrowRepeatAll_20), QStringLiteral("Replace"), small);
    find->addAction(fluent(FluentIcons::Search_20), QStringLiteral("Search"), large);

    RibbonGroup *colours = page->addGroup(fluent(FluentIcons::Color_20), QStringLiteral("Colours"));
    colours->addAction(fluent(FluentIcons::Color_20), QStringLiteral("Theme colours"), large);
    colours->addAction(fluent(FluentIcons::PaintBrush_20), QStringLiteral("Format painter"), large);

    RibbonGroup *editing = page->addGroup(fluent(FluentIcons::Open_20), QStringLiteral("Editing"));
    editing->addAction(fluent(FluentIcons::DocumentAdd_20), QStringLiteral("New document"), large);
    editing->addAction(fluent(FluentIcons::FolderOpen_20), QStringLiteral("Open"), large);
    editing->addAction(fluent(FluentIcons::Comment_20), QStringLiteral("Comment"), small);
    editing->addAction(fluent(FluentIcons::Link_20), QStringLiteral("Link"), small);

    RibbonGroup *review = page->addGroup(fluent(FluentIcons::Eye_20), QStringLiteral("Review"));
    review->addAction(fluent(FluentIcons::Comment_20), QStringLiteral("New comment"), large);
    review->addAction(fluent(FluentIcons::Eye_20), QStringLiteral("Track changes"), large);
    review->addAction(fluent(FluentIcons::Calendar_20), QStringLiteral("History"), large);
    // Large buttons or none: where they do not fit the group folds into a
    // button that opens it as a popup.
    review->setSizeDefinition(RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupPopup
                              | RibbonControlSizeDefinition::GroupSimplified);
}

// Small commands in rows, as word processors arrange them: one tool bar
// control holds them all, separators keep related commands together, and in
// simplified mode what does not fit goes to the overflow menu.
void addFormatGroup(RibbonPage *page)
{
    RibbonGroup *format = page->addGroup(fluent(FluentIcons::TextColor_20), QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("ribbonFormatGroup"));
    format->setControlsGrouping(true);
    format->addAction(fluent(FluentIcons::TextStrikethrough_20), QStringLiteral("Strikethrough"),
                      Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextSubscript_20), QStringLiteral("Subscript"), Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextSuperscript_20), QStringLiteral("Superscript"), Qt::ToolButtonIconOnly);
    format->addSeparator();
    format->addAction(fluent(FluentIcons::TextColor_20), QStringLiteral("Text colour"), Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::Highlight_20), QStringLiteral("Highlight"), Qt::ToolButtonIconOnly);
    format->addSeparator();
    format->addAction(fluent(FluentIcons::TextIndentDecreaseLtr_20), QStringLiteral("Decrease indent"),
                      Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextIndentIncreaseLtr_20), QStringLiteral("Increase indent"),
                      Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextAlignJustify_20), QStringLiteral("Justify"), Qt::ToolButtonIconOnly);
}

void fillInsertPage(RibbonPage *page)
{
    RibbonGroup *tables = page->addGroup(fluent(FluentIcons::Table_20), QStringLiteral("Tables"));
    tables->addAction(fluent(FluentIcons::Table_20), QStringLiteral("Table"), large);
    RibbonGroup *illustrations = page->addGroup(fluent(FluentIcons::Image_20), QStringLiteral("Illustrations"));
    illustrations->addAction(fluent(FluentIcons::Image_20), QStringLiteral("Picture"), large);
    illustrations->addAction(fluent(FluentIcons::Shapes_20), QStringLiteral("Shapes"), small);
    illustrations->addAction(fluent(FluentIcons::ChartMultiple_20), QStringLiteral("Chart"), small);
    RibbonGroup *links = page->addGroup(fluent(FluentIcons::Link_20), QStringLiteral("Links"));
    links->addAction(fluent(FluentIcons::Link_20), QStringLiteral("Link"), large);
    links->addAction(fluent(FluentIcons::Comment_20), QStringLiteral("Comment"), large);
}

void fillViewPage(RibbonPage *page)
{
    RibbonGroup *show = page->addGroup(fluent(FluentIcons::Eye_20), QStringLiteral("Show"));
    show->addAction(fluent(FluentIcons::Ruler_20), QStringLiteral("Ruler"), small);
    show->addAction(fluent(FluentIcons::Grid_20), QStringLiteral("Gridlines"), small);
    RibbonGroup *zoom = page->addGroup(fluent(FluentIcons::ZoomIn_20), QStringLiteral("Zoom"));
    zoom->addAction(fluent(FluentIcons::ZoomIn_20), QStringLiteral("Zoom in"), large);
    zoom->addAction(fluent(FluentIcons::ZoomOut_20), QStringLiteral("Zoom out"), large);
    auto *percent = new QSpinBox;
    percent->setRange(10, 500);
    percent->setSingleStep(10);
    percent->setSuffix(QStringLiteral(" %"));
    percent->setValue(100);
    zoom->addWidget(fluent(FluentIcons::ZoomIn_20), QStringLiteral("Zoom"), percent);
    RibbonGroup *window = page->addGroup(fluent(FluentIcons::WindowNew_20), QStringLiteral("Window"));
    window->addAction(fluent(FluentIcons::WindowNew_20), QStringLiteral("New window"), large);
}

// Shown with a table selected in a real program: a contextual tab.
void fillLayoutPage(RibbonPage *page)
{
    page->setContextTitle(QStringLiteral("Table Tools"));
    page->setContextColor(Zarvel::ContextColorGreen);
    RibbonGroup *rows = page->addGroup(fluent(FluentIcons::Table_20), QStringLiteral("Rows and Columns"));
    rows->addAction(fluent(FluentIcons::Add_20), QStringLiteral("Insert above"), large);
    rows->addAction(fluent(FluentIcons::AddSquare_20), QStringLiteral("Insert left"), small);
    rows->addAction(fluent(FluentIcons::AddSquareMultiple_20), QStringLiteral("Insert right"), small);
    RibbonGroup *cells = page->addGroup(fluent(FluentIcons::Grid_20), QStringLiteral("Cells"));
    cells->addAction(fluent(FluentIcons::Grid_20), QStringLiteral("Merge cells"), large);
}

ToggleSwitch *makeSwitch(const QString &text, const QString &name, QWidget *parent)
{
    auto *toggle = new ToggleSwitch(parent);
    toggle->setText(text);
    toggle->setObjectName(name);
    return toggle;
}
// The application button's menu: commands, a page of save formats, recent
// files and the bottom buttons. Chosen files only reach the status bar.
void fillSystemMenu(RibbonBar *bar, QStatusBar *status)
{
    bar->addSystemButton(QStringLiteral("&File"));
    RibbonSystemMenu *menu = bar->systemButton()->systemMenu();
    menu->setObjectName(QStringLiteral("ribbonSystemMenu"));
    menu->addAction(fluent(FluentIcons::DocumentAdd_20), QStringLiteral("&New"));
    menu->addAction(fluent(FluentIcons::FolderOpen_20), QStringLiteral("&Open..."));
    QAction *save = menu->addAction(fluent(FluentIcons::Save_20), QStringLiteral("&Save"));
    RibbonPageSystemPopup *saveAs = menu->addPageSystemPopup(QStringLiteral("Save a copy of the document"), save, true);
    QAction *format = saveAs->addAction(fluent(FluentIcons::Document_20), QStringLiteral("&Document"));
    format->setToolTip(QStringLiteral("Save the document in the default file format."));
    format = saveAs->addAction(fluent(FluentIcons::Share_20), QStringLiteral("&Template"));
    format->setToolTip(QStringLiteral("Save the document as a template for new documents."));
    menu->addAction(fluent(FluentIcons::Print_20), QStringLiteral("&Print"));
    menu->addSeparator();
    menu->addAction(fluent(FluentIcons::Dismiss_20), QStringLiteral("&Close"));

    RibbonPageSystemRecentFileList *recent = menu->addPageRecentFile();
    recent->updateRecentFileActions({ QStringLiteral("/home/user/Documents/Quarterly report.txt"),
                                      QStringLiteral("/home/user/Documents/Budget 2026.csv"),
                                      QStringLiteral("/home/user/Letters/To the board & staff.txt"),
                                      QStringLiteral("/tmp/notes.md") });
    QObject::connect(recent, &RibbonPageSystemRecentFileList::openRecentFile, status, [status](const QString &file) {
        status->showMessage(QStringLiteral("Open %1").arg(file), 3000);
    });
    menu->addPopupBarAction(QStringLiteral("E&xit"));
    menu->addPopupBarAction(QStringLiteral("&Options"));
}

void fillQuickAccessBar(RibbonBar *bar)
{
    RibbonQuickAccessBar *quick = bar->quickAccessBar();
    if (quick == nullptr)
        return;
    quick->addAction(fluent(FluentIcons::Save_20), QStringLiteral("Save"));
    quick->addAction(fluent(FluentIcons::ArrowUndo_20), QStringLiteral("Undo"));
    quick->addAction(fluent(FluentIcons::ArrowRedo_20), QStringLiteral("Redo"));
    quick->addSeparator();
    QAction *print = quick->addAction(fluent(FluentIcons::Print_20), QStringLiteral("Print"));
    // Listed in the customize menu, shown once the user checks it.
    quick->setActionVisible(print, false);
}
} // namespace

QWidget *createRibbonPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *switches = new QHBoxLayout;
    ToggleSwitch *simplified = makeSwitch(QStringLiteral("Simplified"), QStringLiteral("ribbonSimplified"), page);
    ToggleSwitch *minimized = makeSwitch(QStringLiteral("Minimised"), QStringLiteral("ribbonMinimized"), page);
    ToggleSwitch *frameTheme = makeSwitch(QStringLiteral("Frame theme"), QStringLiteral("ribbonFrameTheme"), page);
    switches->addWidget(simplified);
    switches->addWidget(minimized);
    switches->addWidget(frameTheme);
    switches->addStretch();
    layout->addLayout(switches);

    // The main window lives inside the page, as a widget.
    auto *window = new RibbonMainWindow(page);
    window->setObjectName(QStringLiteral("ribbonWindow"));
    window->setWindowFlags(Qt::Widget);
    window->setWindowTitle(QStringLiteral("Ribbon window"));
    RibbonBar *bar = window->ribbonBar();
    bar->beginUpdate();
    fillHomePage(bar->addPage(QStringLiteral("Home")));
    addFormatGroup(bar->page(0));
    fillInsertPage(bar->addPage(QStringLiteral("Insert")));
    fillViewPage(bar->addPage(QStringLiteral("View")));
    fillLayoutPage(bar->addPage(QStringLiteral("Layout")));
    // A desktop notification: each press stacks one more above the others.
    RibbonGroup *notifications = bar->page(2)->addGroup(fluent(FluentIcons::Alert_20), QStringLiteral("Notifications"));
    QAction *notify = notifications->addAction(fluent(FluentIcons::Alert_20), QStringLiteral("Notify"), large);
    notify->setObjectName(QStringLiteral("ribbonNotify"));
    QObject::connect(notify, &QAction::triggered, page, [page]() {
        static int count = 0;
        OfficePopupWindow::showPopup(page, fluent(FluentIcons::Alert_20), QStringLiteral("Document saved"),
                                     QStringLiteral("Notification %1: the document was saved.").arg(++count));
    });
    bar->endUpdate();
    auto *text = new QTextEdit(window);
    text->setPlainText(QStringLiteral("The document the ribbon works on."));
    window->setCentralWidget(text);
    fillSystemMenu(bar, window->statusBar());
    fillQuickAccessBar(bar);

    // The zoom of the document, in the status bar as office programs have it.
    auto *zoomLabel = new QLabel(QStringLiteral("100%"), window);
    auto *zoom = new RibbonSliderPane(window);
    zoom->setObjectName(QStringLiteral("ribbonZoom"));
    zoom->setRange(10, 200);
    zoom->setSingleStep(10);
    zoom->setValue(100);
    zoom->setScrollButtons(true);
    window->statusBar()->addPermanentWidget(zoomLabel);
    window->statusBar()->addPermanentWidget(zoom);
    QObject::connect(zoom, &RibbonSliderPane::valueChanged, zoomLabel,
                     [zoomLabel](int value) { zoomLabel->setText(QStringLiteral("%1%").arg(value)); });
    layout->addWidget(window, 1);

    QObject::connect(simplified, &ToggleSwitch::toggled, bar, &RibbonBar::setSimplifiedMode);
    QObject::connect(minimized, &ToggleSwitch::toggled, bar, &RibbonBar::setMinimized);
    QObject::connect(frameTheme, &ToggleSwitch::toggled, bar, &RibbonBar::setFrameThemeEnabled);
    // The bar changes its states itself too (a double click on a tab, its
    // own simplified button): the switches follow.
    QObject::connect(bar, &RibbonBar::simplifiedModeChanged, simplified, &ToggleSwitch::setOn);
    QObject::connect(bar, &RibbonBar::minimizationChanged, minimized, &ToggleSwitch::setOn);
    QObject::connect(bar, &RibbonBar::frameThemeChanged, frameTheme, &ToggleSwitch::setOn);
    return page;
}
