// SPDX-License-Identifier: MIT
#include "pages.h"

// Lists the gallery's pages, each with its title, a description and the function that creates it.
// The functions are only named here, not called, so building the list creates no widget, and each
// call returns a new list. The order matters: the gallery opens on the first entry, and a page can
// also be asked for by its row, so inserting an entry shifts the rows after it. Counted from zero,
// "Title bar" is row 0, "Grid" is row 8 and "Environment" is row 11. Titles are also what --page
// accepts, so they should stay distinct, and renaming one changes the command line.
QList<GalleryPage> galleryPages()
{
    // The gallery opens on the first page: a visual one.
    return {
        { QStringLiteral("Title bar"), QStringLiteral("The title bar, window buttons and frame of a frameless window."),
          createTitleBarPage },
        { QStringLiteral("Docking, grid header, navigation, switch"),
          QStringLiteral("Guide diamonds, drop phantoms, auto-hide frames, dock title bars, grid header sections, "
                         "the back button and toggle switches."),
          createDockingPage },
        { QStringLiteral("Tab bars"),
          QStringLiteral("Tab bars whose tabs are widgets: closable, movable and scrollable tabs with side widgets, "
                         "and scroll widget bars of buttons."),
          createTabBarPage },
        { QStringLiteral("Menus and buttons"),
          QStringLiteral("Popup menus that scroll their items, in one column or several, with a preview, a widget "
                         "action and a split action; highlights, arrows and close glyphs of the common style."),
          createMenuPage },
        { QStringLiteral("Tool tip, material, buttons"),
          QStringLiteral("Rich tool tips with a title, an icon and a long text in both wrap modes; material panes "
                         "over a colourful background; colour swatches, pickers and text links."),
          createToolTipPage },
        { QStringLiteral("Progress, scroll area, layout"),
          QStringLiteral("Progress bars in the common style and a suite style, the ribbon's gliding progress bar fed "
                         "by a worker thread, the suite's tabs, a scroll area with transient bars and an animated "
                         "wheel, and a layout whose bar moves between the sides."),
          createProgressPage },
        { QStringLiteral("Ribbon"),
          QStringLiteral("A main window with a ribbon: pages, a contextual tab, large and small buttons, a combo box "
                         "and spin boxes; switches for the simplified mode, minimising and the frame theme."),
          createRibbonPage },
        { QStringLiteral("Chart"),
          QStringLiteral("A scatter chart with titles, legend and data labels in each of the twelve chart themes."),
          createChartPage },
        { QStringLiteral("Grid"),
          QStringLiteral("A table grid over 10,000 orders in an SQLite file: scrolling, Ctrl+wheel zoom, sorting "
                         "through the view, and the model's edits written to the file and shown at once."),
          createGridPage },
        { QStringLiteral("Navigation"),
          QStringLiteral("A navigation main window: a bar of action-driven buttons that shrink through their modes "
                         "as the window narrows and overflow into a menu, a split button and a main menu button with "
                         "their menus, a search field, and the bar on any side."),
          createNavigationPage },
        { QStringLiteral("Navigation view"),
          QStringLiteral("A navigation view on an edge frame: page items, a header, a group, a separator, a search "
                         "field and the settings item; pages open with a transition and show as tabs with previews; "
                         "narrow the window for the compact and minimal modes."),
          createNavigationViewPage },
        { QStringLiteral("Environment"),
          QStringLiteral("Reading and changing the environment a child process starts with."), createEnvironmentPage },
    };
}
