// SPDX-License-Identifier: MIT
#include "pages.h"

#include <fluenticons.h>
#include <officepopupmenu.h>
#include <officepopupwindow.h>
#include <popupcolorbutton.h>
#include <ribbonbackstageview.h>
#include <ribbonbar.h>
#include <ribbonbarcustomizepage.h>
#include <ribboncustomizedialog.h>
#include <ribboncustomizemanager.h>
#include <ribbongallery.h>
#include <ribbongallerycontrol.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonpagesystempopup.h>
#include <ribbonpagesystemrecentfilelist.h>
#include <ribbonquickaccessbar.h>
#include <ribbonquickaccessbarcustomizepage.h>
#include <ribbonsearchbar.h>
#include <ribbonsliderpane.h>
#include <ribbonstatusbar.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>
#include <ribbontoolbarcontrol.h>
#include <toggleswitch.h>

#include <QtGui/QPainter>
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
// Keeps the long namespace out of the many calls below.
QIcon fluent(FluentIcons::IconSymbol symbol)
{
    return FluentIcons::icon(symbol);
}

// The two captioned button forms used for ribbon commands in this file; commands that show only an
// icon pass the Qt value directly.
constexpr Qt::ToolButtonStyle large = Qt::ToolButtonTextUnderIcon;
constexpr Qt::ToolButtonStyle small = Qt::ToolButtonTextBesideIcon;

// A sample of each text style: its name drawn in the style's weight, size
// and colour on a light card.
QIcon styleSample(int index)
{
    // Draws one sample from its index alone, so the same index gives the same picture each time
    // and no image files are needed.
    QPixmap pixmap(48, 40);
    // A new pixmap has undefined contents, so it must be cleared before the rounded card is drawn,
    // or the corners would show leftovers.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step of 47 degrees keeps neighbouring samples apart in hue. Every third one is weak in
    // colour and every fourth is dark: index 0 gets hue 0, saturation 40 and value 60, almost
    // black, while index 1 gets 47, 200 and 150.
    const QColor ink = QColor::fromHsv((index * 47) % 360, index % 3 == 0 ? 40 : 200, index % 4 == 0 ? 60 : 150);
    painter.setPen(QColor(0, 0, 0, 40));
    // The card has the hue of its ink, but is nearly white.
    painter.setBrush(QColor::fromHsv((index * 47) % 360, 18, 252));
    // The half-pixel offsets centre the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 45, 37), 3, 3);
    QFont font = painter.font();
    // The size cycles through 9, 11, 13 and 15 pixels, and the attributes repeat at different
    // intervals, so combinations vary. Index 6 gives 9 + 2 * 2 = 13 pixels, bold because it is
    // even, not italic since 6 % 5 is 1, and underlined since 6 % 7 is 6.
    font.setPixelSize(9 + index % 4 * 2);
    font.setBold(index % 2 == 0);
    font.setItalic(index % 5 == 4);
    font.setUnderline(index % 7 == 6);
    // The font was changed as a copy, so it has to be given back to the painter before the text is
    // drawn.
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("AaBb"));
    return QIcon(pixmap);
}

// Forty-eight text styles in a ribbon gallery; the button at its edge opens
// the full list, labelled and resizable, with a command below it. A colour
// button stands beside it.
void addStyleGallery(RibbonGroup *group)
{
    // Sixteen names, matching the 16 used in the loop below. If a name is added or removed, both
    // the modulus and the division there have to change as well.
    static const char *const names[] = { "Normal", "No Spacing", "Heading 1", "Heading 2", "Heading 3",
                                         "Title", "Subtitle", "Emphasis", "Strong", "Quote",
                                         "Intense Quote", "Reference", "Book Title", "List", "Caption",
                                         "Code" };
    // One set of items feeds both the gallery in the ribbon and the full list in the popup, so
    // each style is added only once.
    auto *styles = new RibbonGalleryGroup(group);
    // One row of cards fills the gallery's height in the group.
    styles->setSize(QSize(48, 60));
    for (int i = 0; i < 48; ++i) {
        // The names repeat every 16 items, and from the second round on a number is appended. Item
        // 16 becomes "Normal 2" and item 47, with 47 / 16 + 1 = 3, becomes "Code 3".
        const QString name = QString::fromLatin1(names[i % 16]);
        styles->addItem(i < 16 ? name : QStringLiteral("%1 %2").arg(name).arg(i / 16 + 1), styleSample(i));
    }
    auto *control = new RibbonGalleryControl(group);
    control->widget()->setGalleryGroup(styles);
    // Starts with the first item, "Normal", checked.
    control->widget()->setCheckedIndex(0);
    // The group is the menu's parent, so the menu is deleted with it.
    auto *menu = new OfficePopupMenu(group);
    auto *full = new RibbonGallery;
    full->setGalleryGroup(styles);
    // Wider cells in the full list leave room for the names.
    full->setItemSize(QSize(76, 50));
    full->setLabelsVisible(true);
    full->setBorderVisible(true);
    full->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Equal minimum and maximum hold the list at six columns. The 48 samples then need eight rows,
    // twice the row count set below.
    full->setMinimumColumnCount(6);
    full->setMaximumColumnCount(6);
    full->setRowCount(4);
    menu->addWidget(full);
    menu->addSeparator();
    menu->addAction(fluent(FluentIcons::TextEditStyle_20), QStringLiteral("Apply Styles..."));
    // The call returns an object for the attached menu, and the text is set on that rather than on
    // the menu itself.
    control->widget()->setPopupMenu(menu)->setText(QStringLiteral("More styles"));
    group->addControl(control);

    auto *fontColour = new PopupColorButton;
    // A fixed object name lets other code find the button with findChild, whatever its visible
    // text.
    fontColour->setObjectName(QStringLiteral("fontColour"));
    fontColour->setIcon(fluent(FluentIcons::Color_20));
    fontColour->setToolTip(QStringLiteral("Font colour"));
    fontColour->setColor(QColor(192, 0, 0));
    fontColour->setText(QStringLiteral("Font colour"));
    fontColour->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Added after the gallery control, which puts it behind the gallery in the group's order.
    group->addWidget(fontColour);
}

// Builds the Home page from groups that differ in their mix of large, small and icon-only commands
// and embedded editors. No handler is connected to these commands, so pressing one does not touch
// the document.
void fillHomePage(RibbonPage *page)
{
    RibbonGroup *clipboard = page->addGroup(fluent(FluentIcons::ClipboardPaste_20), QStringLiteral("Clipboard"));
    // The menu becomes the drop-down of the Paste button through the last argument below. As a
    // child of the group it is deleted with it.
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
    // An input widget goes into the group with an icon and a caption of its own, beside the
    // ordinary commands.
    font->addWidget(fluent(FluentIcons::TextFont_20), QStringLiteral("Font"), family);
    auto *size = new QSpinBox;
    size->setRange(6, 72);
    size->setValue(11);
    // The empty icon leaves this field with its caption only.
    font->addWidget(QIcon(), QStringLiteral("Size"), size);
    // The text is passed even though only the icon is shown, because it is still the command's
    // name, for instance in lists of commands.
    font->addAction(fluent(FluentIcons::TextBold_20), QStringLiteral("Bold"), Qt::ToolButtonIconOnly);
    font->addAction(fluent(FluentIcons::TextItalic_20), QStringLiteral("Italic"), Qt::ToolButtonIconOnly);
    font->addAction(fluent(FluentIcons::TextUnderline_20), QStringLiteral("Underline"), Qt::ToolButtonIconOnly);

    // Six small commands and no large one, in contrast to the Styles group that follows, which has
    // only large ones.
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
    // Editable, so the user can type a search text that is not among the two listed.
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
    // This group joins a page that fillHomePage has already filled, so it comes after the groups
    // made there.
    RibbonGroup *format = page->addGroup(fluent(FluentIcons::TextColor_20), QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("ribbonFormatGroup"));
    // Set before the first command is added, so that the whole group is built in this mode.
    format->setControlsGrouping(true);
    format->addAction(fluent(FluentIcons::TextStrikethrough_20), QStringLiteral("Strikethrough"),
                      Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextSubscript_20), QStringLiteral("Subscript"), Qt::ToolButtonIconOnly);
    format->addAction(fluent(FluentIcons::TextSuperscript_20), QStringLiteral("Superscript"), Qt::ToolButtonIconOnly);
    // The two separators divide the eight commands into runs of three, two and three: script
    // styles, colours, then indents and alignment.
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
    // Groups are added in the order of these calls, so the style gallery comes first on the page.
    addStyleGallery(page->addGroup(fluent(FluentIcons::TextEditStyle_20), QStringLiteral("Quick Styles")));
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
    // The range has to come before the value: a new QSpinBox ends at 99 and would cut 100 down to
    // that.
    percent->setRange(10, 500);
    percent->setSingleStep(10);
    percent->setSuffix(QStringLiteral(" %"));
    percent->setValue(100);
    zoom->addWidget(fluent(FluentIcons::ZoomIn_20), QStringLiteral("Zoom"), percent);
    // createRibbonPage later reaches this group by position, as group(2) of this page, to add more
    // commands. A new group placed before it would send those commands to the wrong one.
    RibbonGroup *window = page->addGroup(fluent(FluentIcons::WindowNew_20), QStringLiteral("Window"));
    window->addAction(fluent(FluentIcons::WindowNew_20), QStringLiteral("New window"), large);
}

// Shown with a table selected in a real program: a contextual tab.
void fillLayoutPage(RibbonPage *page)
{
    // The title and colour mark the page as contextual. Nothing here ties it to a selection, so it
    // is added at the start like the others.
    page->setContextTitle(QStringLiteral("Table Tools"));
    page->setContextColor(Zarvel::ContextColorGreen);
    RibbonGroup *rows = page->addGroup(fluent(FluentIcons::Table_20), QStringLiteral("Rows and Columns"));
    rows->addAction(fluent(FluentIcons::Add_20), QStringLiteral("Insert above"), large);
    rows->addAction(fluent(FluentIcons::AddSquare_20), QStringLiteral("Insert left"), small);
    rows->addAction(fluent(FluentIcons::AddSquareMultiple_20), QStringLiteral("Insert right"), small);
    RibbonGroup *cells = page->addGroup(fluent(FluentIcons::Grid_20), QStringLiteral("Cells"));
    cells->addAction(fluent(FluentIcons::Grid_20), QStringLiteral("Merge cells"), large);
}

// The text is what the user reads, while the name is a fixed handle for findChild that survives a
// change of wording.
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
    // Must come first, because the next line uses the button without testing for null.
    bar->addSystemButton(QStringLiteral("&File"));
    RibbonSystemMenu *menu = bar->systemButton()->systemMenu();
    menu->setObjectName(QStringLiteral("ribbonSystemMenu"));
    menu->addAction(fluent(FluentIcons::DocumentAdd_20), QStringLiteral("&New"));
    menu->addAction(fluent(FluentIcons::FolderOpen_20), QStringLiteral("&Open..."));
    // The action is kept because the page of save formats is attached to it just below.
    QAction *save = menu->addAction(fluent(FluentIcons::Save_20), QStringLiteral("&Save"));
    RibbonPageSystemPopup *saveAs = menu->addPageSystemPopup(QStringLiteral("Save a copy of the document"), save, true);
    // The variable serves both formats in turn. It is only needed to set each one's tool tip,
    // which holds the longer explanation.
    QAction *format = saveAs->addAction(fluent(FluentIcons::Document_20), QStringLiteral("&Document"));
    format->setToolTip(QStringLiteral("Save the document in the default file format."));
    format = saveAs->addAction(fluent(FluentIcons::Share_20), QStringLiteral("&Template"));
    format->setToolTip(QStringLiteral("Save the document as a template for new documents."));
    menu->addAction(fluent(FluentIcons::Print_20), QStringLiteral("&Print"));
    menu->addSeparator();
    menu->addAction(fluent(FluentIcons::Dismiss_20), QStringLiteral("&Close"));

    RibbonPageSystemRecentFileList *recent = menu->addPageRecentFile();
    // Fixed sample paths, which need not exist because a chosen entry is only reported. One holds
    // an ampersand, a character that menu texts otherwise read as a shortcut mark.
    recent->updateRecentFileActions({ QStringLiteral("/home/user/Documents/Quarterly report.txt"),
                                      QStringLiteral("/home/user/Documents/Budget 2026.csv"),
                                      QStringLiteral("/home/user/Letters/To the board & staff.txt"),
                                      QStringLiteral("/tmp/notes.md") });
    // The status bar is the context object, so the connection ends before the captured pointer
    // could go stale. The message disappears after 3000 ms.
    QObject::connect(recent, &RibbonPageSystemRecentFileList::openRecentFile, status, [status](const QString &file) {
        status->showMessage(QStringLiteral("Open %1").arg(file), 3000);
    });
    menu->addPopupBarAction(QStringLiteral("E&xit"));
    menu->addPopupBarAction(QStringLiteral("&Options"));
}

void fillQuickAccessBar(RibbonBar *bar)
{
    RibbonQuickAccessBar *quick = bar->quickAccessBar();
    // A ribbon without a quick access bar is left as it is.
    if (quick == nullptr)
        return;
    // The order matters beyond this bar: createRibbonPage walks through these actions and takes
    // the first two commands as suggestions for the search box.
    quick->addAction(fluent(FluentIcons::Save_20), QStringLiteral("Save"));
    quick->addAction(fluent(FluentIcons::ArrowUndo_20), QStringLiteral("Undo"));
    quick->addAction(fluent(FluentIcons::ArrowRedo_20), QStringLiteral("Redo"));
    quick->addSeparator();
    // Kept in a variable, unlike the other commands, so that it can be hidden again below.
    QAction *print = quick->addAction(fluent(FluentIcons::Print_20), QStringLiteral("Print"));
    // Listed in the customize menu, shown once the user checks it.
    quick->setActionVisible(print, false);
}
// A backstage view with commands and two pages, for the system button.
RibbonBackstageView *createBackstage(RibbonMainWindow *window, QStatusBar *status)
{
    // Built only when the user first asks for it, by the toggle handler in createRibbonPage. The
    // window is its parent and so deletes it.
    auto *view = new RibbonBackstageView(window);
    view->setObjectName(QStringLiteral("ribbonBackstage"));
    view->addAction(fluent(FluentIcons::Save_20), QStringLiteral("Save"));
    view->addAction(fluent(FluentIcons::Print_20), QStringLiteral("Print"));
    view->addSeparator();

    auto *info = new RibbonBackstagePage;
    // The window title is the only name the page is given, so it has to be set although the page
    // is not a window of its own.
    info->setWindowTitle(QStringLiteral("Info"));
    auto *infoLayout = new QVBoxLayout(info);
    // QLabel recognises the tags and shows the text as rich text.
    infoLayout->addWidget(new QLabel(QStringLiteral("<b>Ribbon window</b><br>Created today, 6 words.")));
    auto *protect = new RibbonBackstageButton(info);
    protect->setIcon(fluent(FluentIcons::LockClosed_20));
    protect->setText(QStringLiteral("Protect document"));
    protect->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    infoLayout->addWidget(protect);
    infoLayout->addWidget(new RibbonBackstageSeparator(info));
    // The stretch takes up the spare height and keeps the contents at the top.
    infoLayout->addStretch();
    view->addPage(info);

    auto *recent = new RibbonBackstagePage;
    recent->setWindowTitle(QStringLiteral("Open"));
    auto *recentLayout = new QVBoxLayout(recent);
    for (const QString &file : { QStringLiteral("Quarterly report.txt"), QStringLiteral("Budget 2026.csv") }) {
        auto *button = new RibbonBackstageButton(recent);
        button->setText(file);
        button->setTabStyle(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The file name is captured by value, since the loop variable refers to a list that is
        // gone when the button is clicked.
        QObject::connect(button, &QToolButton::clicked, status, [status, view, file]() {
            status->showMessage(QStringLiteral("Open %1").arg(file), 3000);
            // Closing the view after a choice brings the user back to the window and its message.
            view->close();
        });
        recentLayout->addWidget(button);
    }
    recentLayout->addStretch();
    view->addPage(recent);
    view->addSeparator();
    view->addAction(fluent(FluentIcons::Dismiss_20), QStringLiteral("Close"));
    return view;
}

// Items of the status bar: texts, a segmented view switch and the zoom.
void fillStatusBar(RibbonStatusBar *status)
{
    // The three entries on this side are added as actions, while the view switch goes in as a
    // permanent widget.
    status->addAction(QStringLiteral("Page 1 of 1"));
    status->addSeparator();
    status->addAction(QStringLiteral("6 words"));
    auto *views = new RibbonStatusBarGroup;
    views->setObjectName(QStringLiteral("ribbonViewSwitch"));
    for (const QString &name : { QStringLiteral("Read"), QStringLiteral("Print layout"), QStringLiteral("Web") }) {
        // The group is the parent because QWidget::addAction does not take ownership of an action.
        auto *action = new QAction(name, views);
        action->setCheckable(true);
        // Exactly one of the three names matches, so the switch starts with "Print layout"
        // checked.
        action->setChecked(name == QLatin1String("Print layout"));
        views->addAction(action);
    }
    // QStatusBar takes the widget as its child, so the group needs no parent when it is created.
    // Permanent widgets stay in view while a temporary message is shown.
    status->addPermanentWidget(views);
}
} // namespace

// Builds the page from the outside in: switches, window, ribbon pages, status bar, then the
// optional features and the customize dialog. The order counts, since later steps look up pages
// and groups by position and register commands that must exist by then.
QWidget *createRibbonPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *switches = new QHBoxLayout;
    // The switches are created first because they stand above the window, but they are connected
    // only at the end, when the bar is complete.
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
    // A QMainWindow makes itself a top-level window even when it has a parent. Without this line
    // it would open separately instead of taking its place in the layout.
    window->setWindowFlags(Qt::Widget);
    window->setWindowTitle(QStringLiteral("Ribbon window"));
    RibbonBar *bar = window->ribbonBar();
    // Has to stay paired with endUpdate, with the pages and groups built in between.
    bar->beginUpdate();
    // The order of the addPage calls fixes the positions used later: Home is 0, Insert 1, View 2
    // and Layout 3. A page inserted before View would break the page(2) lookups below.
    fillHomePage(bar->addPage(QStringLiteral("Home")));
    addFormatGroup(bar->page(0));
    fillInsertPage(bar->addPage(QStringLiteral("Insert")));
    fillViewPage(bar->addPage(QStringLiteral("View")));
    fillLayoutPage(bar->addPage(QStringLiteral("Layout")));
    // A desktop notification: each press stacks one more above the others.
    RibbonGroup *notifications = bar->page(2)->addGroup(fluent(FluentIcons::Alert_20), QStringLiteral("Notifications"));
    // Its group is the fourth on the View page, so Window keeps position 2.
    QAction *notify = notifications->addAction(fluent(FluentIcons::Alert_20), QStringLiteral("Notify"), large);
    notify->setObjectName(QStringLiteral("ribbonNotify"));
    QObject::connect(notify, &QAction::triggered, page, [page]() {
        // Static, so the count goes on when the page is destroyed and built again, and is shared
        // if several exist. It is raised before use, so the first notification is number 1.
        static int count = 0;
        OfficePopupWindow::showPopup(page, fluent(FluentIcons::Alert_20), QStringLiteral("Document saved"),
                                     QStringLiteral("Notification %1: the document was saved.").arg(++count));
    });
    bar->endUpdate();
    auto *text = new QTextEdit(window);
    text->setPlainText(QStringLiteral("The document the ribbon works on."));
    window->setCentralWidget(text);
    auto *status = new RibbonStatusBar;
    // The window must have this bar before statusBar() is called below. QMainWindow would
    // otherwise create a plain one of its own and return that.
    window->setStatusBar(status);
    fillStatusBar(status);
    fillSystemMenu(bar, window->statusBar());
    fillQuickAccessBar(bar);

    // The zoom of the document, in the status bar as office programs have it.
    auto *zoomLabel = new QLabel(QStringLiteral("100%"), window);
    auto *zoom = new RibbonSliderPane(window);
    zoom->setObjectName(QStringLiteral("ribbonZoom"));
    // The range is set before the value, so that 100 is accepted whatever range the slider has by
    // default.
    zoom->setRange(10, 200);
    zoom->setSingleStep(10);
    zoom->setValue(100);
    zoom->setScrollButtons(true);
    window->statusBar()->addPermanentWidget(zoomLabel);
    window->statusBar()->addPermanentWidget(zoom);
    // The connection is made after the value was set, so the label starts with its own "100%".
    // Later only "%1" is replaced and the last percent sign stays: 150 gives "150%".
    QObject::connect(zoom, &RibbonSliderPane::valueChanged, zoomLabel,
                     [zoomLabel](int value) { zoomLabel->setText(QStringLiteral("%1%").arg(value)); });
    // The stretch factor gives the window all the height that the row of switches does not need.
    layout->addWidget(window, 1);

    // View > Window > Search bar puts the search box into the title strip;
    // it finds the commands of all pages. Off at first: a narrow window
    // keeps the strip's room for the contextual tab titles.
    QAction *searchSwitch = bar->page(2)->group(2)->addAction(fluent(FluentIcons::Search_20),
                                                              QStringLiteral("Search bar"), large);
    searchSwitch->setObjectName(QStringLiteral("ribbonSearchAction"));
    searchSwitch->setCheckable(true);
    // The action's checked state decides between two fixed appearances, so switching it off hides
    // the box again.
    QObject::connect(searchSwitch, &QAction::toggled, bar, [bar](bool on) {
        bar->setSearchBarAppearance(on ? RibbonBar::SearchBarCentral : RibbonBar::SearchBarHidden);
    });
    // Without a search box, both the suggestions and the help message are left out.
    if (RibbonSearchBar *search = bar->searchBar()) {
        search->setObjectName(QStringLiteral("ribbonSearch"));
        if (RibbonQuickAccessBar *quick = bar->quickAccessBar()) {
            for (QAction *action : quick->actions()) {
                // Separators and actions without text are passed over, and two suggestions are
                // enough. With the list in the order it was filled and no suggestions yet, these
                // are Save and Undo.
                if (!action->isSeparator() && !action->text().isEmpty() && search->suggestedActions().size() < 2)
                    search->addSuggestedAction(action);
            }
        }
        // The search text is put in quotes and shown for three seconds; no help is opened.
        QObject::connect(search, &RibbonSearchBar::showHelp, status, [status](const QString &text) {
            status->showMessage(QStringLiteral("Help on \"%1\"").arg(text), 3000);
        });
    }
    // View > Window > Backstage view: from then on the system button opens
    // the backstage view in place of its menu (which is given up for good).
    QAction *backstage = bar->page(2)->group(2)->addAction(fluent(FluentIcons::PanelLeft_20),
                                                           QStringLiteral("Backstage view"), large);
    backstage->setObjectName(QStringLiteral("ribbonBackstageAction"));
    backstage->setCheckable(true);
    QObject::connect(backstage, &QAction::toggled, bar, [bar, window, status, backstage](bool on) {
        // Switching off does nothing, and neither does switching on without a system button or
        // with a backstage view already in place. A second view is therefore not created.
        if (!on || bar->systemButton() == nullptr || bar->systemButton()->backstage() != nullptr)
            return;
        bar->systemButton()->setBackstage(createBackstage(window, status));
        // The change cannot be taken back, so the action stays checked and can no longer be used.
        backstage->setEnabled(false);
    });

    // View > Window > Customize the ribbon: the options dialog over what the
    // customize manager knows. Registered last, once every command exists.
    QAction *customize = bar->page(2)->group(2)->addAction(fluent(FluentIcons::Settings_20),
                                                           QStringLiteral("Customize the ribbon"), large);
    customize->setObjectName(QStringLiteral("ribbonCustomizeAction"));
    QObject::connect(customize, &QAction::triggered, bar, &RibbonBar::showCustomizeDialog);
    RibbonCustomizeManager *customizer = bar->customizeManager();
    // These names are the keys that link the manager's categories to the dialog pages below.
    // Keeping each in one constant prevents the two places from drifting apart.
    const QString allCommands = QStringLiteral("All Commands");
    const QString mainTabs = QStringLiteral("Main Tabs");
    customizer->addAllActionsCategory(allCommands);
    // Takes whatever pages the bar returns, with no exception for the contextual one.
    for (RibbonPage *ribbonPage : bar->pages())
        customizer->addToCategory(mainTabs, ribbonPage);
    // Called once the pages, commands and categories are in place. Ribbon contents meant to belong
    // to the default state have to be added before it.
    customizer->setDefaultState();
    RibbonCustomizeDialog *dialog = bar->customizeDialog();
    // Looks the dialog's pages up by type rather than by position, since qobject_cast gives null
    // for a page of another class. The quick access page is offered the full command list only,
    // the ribbon page also the tabs.
    for (int i = 0; i < dialog->pageCount(); ++i) {
        if (auto *quickPage = qobject_cast<RibbonQuickAccessBarCustomizePage *>(dialog->pageByIndex(i)))
            quickPage->addCustomCategory(allCommands);
        if (auto *ribbonPage = qobject_cast<RibbonBarCustomizePage *>(dialog->pageByIndex(i))) {
            ribbonPage->addCustomCategory(allCommands);
            ribbonPage->addCustomCategory(mainTabs);
        }
    }

    // Together with the connections below, these form a loop between each switch and the bar. It
    // ends because a setter given the state it already has must not signal again; keep that in
    // mind when replacing either side. Connecting does not copy the present state.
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
