// SPDX-License-Identifier: MIT
#include "fluentcolorizedstyle.h"
#include "fluentcolorizedstyle_p.h"

#include <ZarvelBase/windowscolor.h>
#include <ZarvelBase/windowtitlebar.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtWidgets/qapplication.h>

namespace
{

// The accent of the Light and Dark themes: the frame colour of the first
// window's title bar, else the system's colorization colour.
QColor zvl_fluentAccentColor()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (!windows.isEmpty()) {
        // The first window alone decides: when it has no title bar the system colour is used, even
        // if a later window has one. A style built before any window exists also gets the system
        // colour.
        if (const WindowTitleBar *bar = WindowTitleBar::find(windows.first()))
            return bar->frameColor();
    }
    return zvl_getColorizationColor();
}

QColor zvl_fluentColor(WindowsColor::GlobalColor name)
{
    return WindowsColor(name);
}

void zvl_setAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    // QPalette::All writes the active, inactive and disabled groups alike, so a disabled widget
    // gets the same colour as an enabled one.
    palette.setBrush(QPalette::All, role, QBrush(color));
}

} // namespace

FluentColorizedStylePrivate::FluentColorizedStylePrivate() = default;

FluentColorizedStylePrivate::~FluentColorizedStylePrivate() = default;

void FluentColorizedStylePrivate::init()
{
    // Only the theme is set here; the nine colours follow when updateTheme() runs.
    theme = FluentColorizedStyle::Light;
    Microsoft365StylePrivate::init();
}

bool FluentColorizedStylePrivate::colorsLaidOver() const
{
    // Light, Dark and values outside the enumeration answer false. Both palette methods ask here,
    // so the standard palette and the class palettes switch together.
    return theme == FluentColorizedStyle::Blue || theme == FluentColorizedStyle::LightBlue
        || theme == FluentColorizedStyle::Red || theme == FluentColorizedStyle::Custom;
}

// Each named theme assigns all nine colours, so nothing of the previous theme is left behind; a
// theme added here must do the same. Only the fields change: showing them is the work of
// setTheme().
void FluentColorizedStylePrivate::updateTheme()
{
    using W = WindowsColor;
    switch (theme) {
    case FluentColorizedStyle::Light:
        // QColor ignores the alpha byte of a plain number, so 0xF0F0F0 is an opaque (240, 240,
        // 240).
        windowColor = QColor(0xF0F0F0);
        windowTextColor = QColor(Qt::black);
        // Copies the field set two lines above, so the order of these assignments matters.
        materialColor = windowColor;
        tileMenuColor = QColor(Qt::lightGray);
        menuColor = QColor(Qt::white);
        itemColor = QColor(Qt::lightGray);
        itemTextColor = QColor(Qt::black);
        // The accent is read once, at this moment; a title bar that changes its frame colour later
        // is not followed until this runs again.
        captionColor = linkColor = zvl_fluentAccentColor();
        break;
    case FluentColorizedStyle::Dark:
        windowColor = QColor(0x2D2D2D);
        windowTextColor = QColor(Qt::white);
        materialColor = QColor(Qt::black);
        tileMenuColor = QColor(Qt::darkGray);
        menuColor = QColor(Qt::black);
        itemColor = QColor(Qt::darkGray);
        itemTextColor = QColor(Qt::white);
        captionColor = linkColor = zvl_fluentAccentColor();
        break;
    case FluentColorizedStyle::Blue:
        windowColor = QColor(Qt::darkGray);
        windowTextColor = zvl_fluentColor(W::MetroUI_White);
        materialColor = zvl_fluentColor(W::MetroUI_Sapphire);
        tileMenuColor = QColor(Qt::lightGray);
        menuColor = zvl_fluentColor(W::MetroUI_White);
        linkColor = QColor(Qt::black);
        itemColor = zvl_fluentColor(W::MetroUI_Sapphire);
        itemTextColor = QColor(Qt::black);
        captionColor = QColor(0x1160B7);
        break;
    case FluentColorizedStyle::LightBlue:
        windowColor = zvl_fluentColor(W::MetroUI_White);
        windowTextColor = zvl_fluentColor(W::MetroUI_Darken);
        materialColor = QColor(0x00AAFF);
        tileMenuColor = QColor(0xC9DFFF);
        menuColor = zvl_fluentColor(W::MetroUI_White);
        linkColor = QColor(0x55AAFF);
        itemColor = QColor(0x0093DC);
        itemTextColor = QColor(0x55AAFF);
        captionColor = QColor(0x01C4FF);
        break;
    case FluentColorizedStyle::Red:
        windowColor = QColor(Qt::darkGray);
        windowTextColor = zvl_fluentColor(W::MetroUI_White);
        materialColor = zvl_fluentColor(W::MetroUI_Cardinal);
        tileMenuColor = QColor(0xFFAA7F);
        menuColor = zvl_fluentColor(W::MetroUI_White);
        linkColor = QColor(0xCC1A1A);
        itemColor = zvl_fluentColor(W::MetroUI_DarkRed);
        itemTextColor = QColor(0xCC1A1A);
        captionColor = QColor(0xCC1A1A);
        break;
    default:
        // Custom, and values outside the enumeration, keep the colours.
        break;
    }
}

void FluentColorizedStylePrivate::setTheme(FluentColorizedStyle::Theme value, bool force)
{
    // A forced call goes on with an unchanged theme. changeColor() needs that: with Custom already
    // active, a second changed colour would otherwise be stored but not shown.
    if (value == theme && !force)
        return;
    theme = value;
    // The colours have to be in place before the base style is told, because the palette methods
    // below read them when the palettes are rebuilt.
    updateTheme();
    auto *q = static_cast<FluentColorizedStyle *>(q_ptr);
    // Every theme but Dark stands on the document's light theme. Changing one colour under Dark
    // therefore moves the document to light, while the other eight colours keep their dark values,
    // such as 0x2D2D2D for the window.
    const auto documentTheme = value == FluentColorizedStyle::Dark ? Microsoft365Style::Dark : Microsoft365Style::Light;
    // A change of the document's theme re-polishes by itself; otherwise the
    // colours are shown by one re-polish of ours, so every change costs one.
    if (q->Microsoft365Style::theme() == documentTheme) {
        // Equality does not prove that the name is set, since the base's theme() also answers
        // Light for a name it does not know. The calls are qualified because this class hides both
        // methods with its own, which use another enumeration.
        q->Microsoft365Style::setTheme(documentTheme);
        q->reset();
    } else {
        q->Microsoft365Style::setTheme(documentTheme);
    }
}

// The slot is one of this object's own nine fields, passed by reference. Giving a colour its
// present value does nothing and keeps the theme: under Red, setting the link colour to 0xCC1A1A
// leaves Red active, while another value moves to Custom with the remaining eight colours of Red.
void FluentColorizedStylePrivate::changeColor(QColor &slot, const QColor &color)
{
    if (slot == color)
        return;
    // Stored first, because updateTheme() leaves the fields alone for Custom and the new value
    // must be there when the palettes are built.
    slot = color;
    setTheme(FluentColorizedStyle::Custom, true);
}

void FluentColorizedStylePrivate::initStandardPalette(QPalette &palette) const
{
    // The document's palette comes first, so roles not named below keep its values. The material
    // and menu colours have no part here; getPaletteList() applies them to single classes.
    Microsoft365StylePrivate::initStandardPalette(palette);
    if (!colorsLaidOver())
        return;
    zvl_setAllGroups(palette, QPalette::Window, windowColor);
    zvl_setAllGroups(palette, QPalette::WindowText, windowTextColor);
    zvl_setAllGroups(palette, QPalette::Base, tileMenuColor);
    // The factor multiplies the HSV value by 1.5 and stops at the maximum: Blue's light gray of
    // 192 would reach 288, so it ends as white.
    zvl_setAllGroups(palette, QPalette::AlternateBase, tileMenuColor.lighter(150));
    zvl_setAllGroups(palette, QPalette::Button, itemColor);
    zvl_setAllGroups(palette, QPalette::ButtonText, itemTextColor);
    zvl_setAllGroups(palette, QPalette::BrightText, captionColor);
    zvl_setAllGroups(palette, QPalette::Light, windowTextColor);
    zvl_setAllGroups(palette, QPalette::Link, linkColor);
    zvl_setAllGroups(palette, QPalette::LinkVisited, linkColor);
}

// Lays the colours over the palettes of the navigation classes, keyed by class name. Entries of
// the base list that the table does not name pass through unchanged.
QMap<QString, QPalette> FluentColorizedStylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = Microsoft365StylePrivate::getPaletteList();
    if (!colorsLaidOver())
        return list;
    struct Role
    {
        QPalette::ColorRole role;
        // A pointer to member names the field without reading it; the loop below reads it from
        // this object.
        const QColor FluentColorizedStylePrivate::*color;
    };
    struct Entry
    {
        const char *className;
        // The list does not own its elements. They live as long as the local array of entries, so
        // an Entry must not be kept beyond this function.
        std::initializer_list<Role> roles;
    };
    using P = FluentColorizedStylePrivate;
    const Role material[] = { { QPalette::Base, &P::materialColor },
                              { QPalette::Text, &P::windowTextColor },
                              { QPalette::ButtonText, &P::windowTextColor } };
    const Role menu[] = { { QPalette::WindowText, &P::itemTextColor }, { QPalette::Window, &P::menuColor } };
    const Entry entries[] = {
        { "NavigationBar", { material[0], material[1], material[2] } },
        { "NavigationStatusBar", { material[0], material[1], material[2] } },
        { "NavigationViewMenuItems", { material[0], material[1], material[2] } },
        { "NavigationViewHeader", { { QPalette::BrightText, &P::captionColor } } },
        { "NavigationFrame", { menu[0], menu[1] } },
        { "NavigationMainMenu", { { QPalette::Window, &P::tileMenuColor } } },
        { "NavigationBackstageMenu", { menu[0], menu[1] } },
        { "NavigationSidePane", { menu[0], menu[1] } },
        { "NavigationView", { { QPalette::ButtonText, &P::windowTextColor } } },
    };
    for (const Entry &entry : entries) {
        const QString name = QLatin1String(entry.className);
        // A copy of the document's palette for the class, or a default QPalette when the list has
        // none. Only the roles in the entry are overwritten, and the copy has to be inserted again
        // to take effect.
        QPalette palette = list.value(name);
        for (const Role &r : entry.roles)
            zvl_setAllGroups(palette, r.role, this->*(r.color));
        list.insert(name, palette);
    }
    return list;
}

FluentColorizedStyle::FluentColorizedStyle()
    : Microsoft365Style(*new FluentColorizedStylePrivate)
{
    Q_D(FluentColorizedStyle);
    // The base constructor has run by now with the colours still unset. That does no harm, as the
    // theme starts as Light and the palette methods do not read the colours then.
    d->updateTheme();
}

FluentColorizedStyle::~FluentColorizedStyle() = default;

FluentColorizedStyle::Theme FluentColorizedStyle::theme() const
{
    Q_D(const FluentColorizedStyle);
    return d->theme;
}

void FluentColorizedStyle::setTheme(Theme theme)
{
    Q_D(FluentColorizedStyle);
    // Not forced, so setting the active theme again changes nothing and does not read the accent
    // colour anew. Setting Custom directly keeps the previous theme's colours and lays them over
    // the light document.
    d->setTheme(theme, false);
}

void FluentColorizedStyle::polish(QWidget *widget)
{
    Microsoft365Style::polish(widget);
}

void FluentColorizedStyle::polish(QPalette &palette)
{
    Microsoft365Style::polish(palette);
}

// The getter's name is also the name of the field in the private class, so the two must match
// exactly. The getter returns a reference to the live field, whose value changes with the next
// theme; copy it to keep it.
#define ZVL_FLUENT_COLOR(getter, setter)                                                                               \
    const QColor &FluentColorizedStyle::getter() const                                                                 \
    {                                                                                                                  \
        Q_D(const FluentColorizedStyle);                                                                               \
        return d->getter;                                                                                              \
    }                                                                                                                  \
    void FluentColorizedStyle::setter(const QColor &color)                                                             \
    {                                                                                                                  \
        Q_D(FluentColorizedStyle);                                                                                     \
        d->changeColor(d->getter, color);                                                                              \
    }

ZVL_FLUENT_COLOR(windowColor, setWindowColor)
ZVL_FLUENT_COLOR(windowTextColor, setWindowTextColor)
ZVL_FLUENT_COLOR(materialColor, setMaterialColor)
ZVL_FLUENT_COLOR(tileMenuColor, setTileMenuColor)
ZVL_FLUENT_COLOR(menuColor, setMenuColor)
ZVL_FLUENT_COLOR(linkColor, setLinkColor)
ZVL_FLUENT_COLOR(itemColor, setItemColor)
ZVL_FLUENT_COLOR(itemTextColor, setItemTextColor)
ZVL_FLUENT_COLOR(captionColor, setCaptionColor)

#undef ZVL_FLUENT_COLOR
