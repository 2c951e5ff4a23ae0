// SPDX-License-Identifier: MIT
// A navigation main window inside the page: a bar with a system button,
// buttons that shrink as the window narrows, a split button and a checkable
// button with menus, a search field, a trailing button and the help button;
// a main menu of tiles, one opening a backstage menu beside it; a backstage
// menu button; the help button's side pane; switches for the overflow menu,
// the bar's side and the reading direction.
#include "pages.h"

#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationmenu.h>
#include <navigationsidepane.h>
#include <navigationtoolbutton.h>

#include <ZarvelBase/segoemdl2font.h>

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qstatusbar.h>

namespace
{
// A label stands in for a menu: the caller passes it to the bar as a button's popup content. It is
// a child of the window, which deletes it. The background has to be filled, because a label
// otherwise lets whatever lies under it show through.
QLabel *menuPanel(QWidget *window, const QString &text)
{
    auto *panel = new QLabel(text, window);
    panel->setObjectName(QStringLiteral("navigationMenu"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumSize(180, 140);
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}
} // namespace

// Builds the switches first, then the window with its bar, and connects the two at the end, so
// that setting up the switches triggers no handler. The page has no parent when it is returned;
// the caller takes it over.
QWidget *createNavigationPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *controls = new QHBoxLayout;
    auto *overflowMenu = new QCheckBox(QStringLiteral("Overflow menu"), page);
    overflowMenu->setObjectName(QStringLiteral("overflowMenu"));
    // Not connected yet, so this doesn't reach the bar. The setOverflowMode() call below sets the
    // matching mode, and the two have to agree at the start.
    overflowMenu->setChecked(true);
    auto *side = new QComboBox(page);
    side->setObjectName(QStringLiteral("barSide"));
    // Each entry carries its area as an integer, and the handler reads that instead of the index,
    // so entries can be reordered or renamed freely.
    side->addItem(QStringLiteral("Top"), int(Zarvel::TopArea));
    side->addItem(QStringLiteral("Bottom"), int(Zarvel::BottomArea));
    side->addItem(QStringLiteral("Left"), int(Zarvel::LeftArea));
    side->addItem(QStringLiteral("Right"), int(Zarvel::RightArea));
    auto *rightToLeft = new QCheckBox(QStringLiteral("Right to left"), page);
    controls->addWidget(overflowMenu);
    controls->addWidget(new QLabel(QStringLiteral("Bar side:"), page));
    controls->addWidget(side);
    controls->addWidget(rightToLeft);
    controls->addStretch();
    layout->addLayout(controls);

    auto *window = new NavigationMainWindow(page);
    window->setObjectName(QStringLiteral("navigationWindow"));
    NavigationBar *bar = window->navigationBar();
    // The mode that goes with the checked "Overflow menu" box above.
    bar->setOverflowMode(NavigationBar::Menu);
    bar->addSystemButton(QStringLiteral("Start"));
    bar->addAction(NavigationBar::Home, QStringLiteral("Home"));
    bar->addAction(NavigationBar::MRU, QStringLiteral("Recent documents"));
    bar->addAction(NavigationBar::New, QStringLiteral("New contact"));
    bar->addSeparator();
    // The popup here is an ordinary widget; the Accounts button further down gets a backstage menu
    // in the same place.
    bar->addAction(SegoeMDL2Font::icon(SegoeMDL2Font::HomeSolid), QStringLiteral("Places"),
                   menuPanel(window, QStringLiteral("The places menu opens from the split part.")));
    auto *mainMenu = new NavigationMainMenu(bar);
    mainMenu->setObjectName(QStringLiteral("mainMenu"));
    mainMenu->setAutoClose(true);
    // Made before the main menu gets its items, because the Share tile is given this menu as its
    // last argument. Unlike the main menu and the accounts menu, it keeps the default for closing
    // by itself.
    auto *share = new NavigationBackstageMenu(bar);
    share->setObjectName(QStringLiteral("shareMenu"));
    share->addItem(QStringLiteral("Send"), SegoeMDL2Font::icon(SegoeMDL2Font::Mail), QStringLiteral("Mail"),
                   QColor(0, 114, 198));
    share->addItem(QStringLiteral("Send"), SegoeMDL2Font::icon(SegoeMDL2Font::Print), QStringLiteral("Print"),
                   QColor(0, 114, 198));
    share->addItem(QStringLiteral("Publish"), SegoeMDL2Font::icon(SegoeMDL2Font::Globe), QStringLiteral("Web page"),
                   QColor(16, 124, 16));
    mainMenu->addItem(SegoeMDL2Font::icon(SegoeMDL2Font::Add), QStringLiteral("New"), QColor(0, 114, 198));
    mainMenu->addItem(SegoeMDL2Font::icon(SegoeMDL2Font::OpenFile), QStringLiteral("Open"), QColor(16, 124, 16));
    // The one tile with a menu of its own: it opens the share menu filled above, while the other
    // three are plain tiles.
    mainMenu->addItem(SegoeMDL2Font::icon(SegoeMDL2Font::Share), QStringLiteral("Share"), QColor(202, 80, 16), share);
    mainMenu->addItem(SegoeMDL2Font::icon(SegoeMDL2Font::Save), QStringLiteral("Save"), QColor(135, 100, 184));
    bar->addMainMenuButton(mainMenu);
    auto *accounts = new NavigationBackstageMenu(bar);
    accounts->setObjectName(QStringLiteral("backstageMenu"));
    accounts->setAutoClose(true);
    accounts->addItem(QStringLiteral("Accounts"), SegoeMDL2Font::icon(SegoeMDL2Font::Contact), QStringLiteral("Profile"),
                      QColor(0, 114, 198));
    accounts->addItem(QStringLiteral("Accounts"), SegoeMDL2Font::icon(SegoeMDL2Font::People), QStringLiteral("Team"),
                      QColor(0, 114, 198));
    accounts->addItem(QStringLiteral("Options"), SegoeMDL2Font::icon(SegoeMDL2Font::Setting),
                      QStringLiteral("Preferences"), QColor(118, 118, 118));
    bar->addAction(SegoeMDL2Font::icon(SegoeMDL2Font::Contact), QStringLiteral("Accounts"), accounts);
    bar->addAction(NavigationBar::Delete, QStringLiteral("Delete"));
    auto *search = new NavigationSearchWidget;
    search->setPlaceholderText(QStringLiteral("Search"));
    bar->addWidget(search, SegoeMDL2Font::icon(SegoeMDL2Font::Help));
    QAction *settings = bar->addAction(NavigationBar::Settings, QStringLiteral("Settings"));
    // The alignment belongs to the button, not the action, so the button is looked up once the
    // action is on the bar. The result is used unchecked, which relies on the action having just
    // been added there.
    bar->buttonByAction(settings)->setAlignment(Qt::AlignRight);
    auto *help = new NavigationSidePane(bar);
    help->setObjectName(QStringLiteral("helpPane"));
    auto *helpText = new QLabel(QStringLiteral("The help pane slides in from the window's edge and fades out when "
                                               "closed. Its close button sits in the caption."));
    helpText->setWordWrap(true);
    // AlignLeading follows the reading direction: the text starts at the left, and at the right
    // once "Right to left" is on.
    helpText->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    help->setWidget(helpText);
    // A child widget that hasn't been hidden explicitly appears along with its parent, so without
    // this the pane would be open from the start.
    help->hide();
    bar->addHelpButton(help);

    auto *content = new QLabel(QStringLiteral("Narrow the window: the last buttons shrink first, then go into the "
                                              "overflow menu at the bar's end."));
    content->setWordWrap(true);
    content->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(content);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    // With the only stretch in this layout, the window takes all the spare height and the row of
    // switches keeps its own.
    layout->addWidget(window, 1);

    // Switches between two overflow modes; unchecking the box selects Popup and doesn't turn
    // overflow handling off. The bar is the context object, so the connection ends when the bar is
    // deleted.
    QObject::connect(overflowMenu, &QCheckBox::toggled, bar, [bar](bool on) {
        bar->setOverflowMode(on ? NavigationBar::Menu : NavigationBar::Popup);
    });
    // Turns the entry's stored integer back into an area: index 2 is "Left" and yields LeftArea.
    // Only a change of the entry runs this, so the bar starts on the window's default side.
    QObject::connect(side, &QComboBox::currentIndexChanged, window, [window, side](int index) {
        window->setNavigationBarArea(Zarvel::LayoutArea(side->itemData(index).toInt()));
    });
    // Set on the window and not on the page, so the bar and the content inherit the direction
    // while the row of switches keeps its own.
    QObject::connect(rightToLeft, &QCheckBox::toggled, window, [window](bool on) {
        window->setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
    });
    return page;
}
