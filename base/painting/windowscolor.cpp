// SPDX-License-Identifier: MIT
#include "windowscolor.h"

#include <iterator>

// Only the first entry carries an alpha byte; the colour built from an entry
// is opaque either way.
static const QRgb windowsColorTable[] = {
    0xFF000001u, // DefaultColor
    0x00002050u, // MetroUI_Sapphire
    0x00001CA5u, // MetroUI_KleinBlue
    0x00C0172Bu, // MetroUI_Cardinal
    0x00CD7108u, // MetroUI_Chocolate
    0x00794300u, // MetroUI_RawUmber
    0x00005088u, // MetroUI_DarkCerulean
    0x003F7239u, // MetroUI_GreenHouse
    0x00578837u, // MetroUI_VidaLoca
    0x000072C6u, // MetroUI_NavyBlue
    0x00555555u, // MetroUI_Matterhorn
    0x00006551u, // MetroUI_Watercourse
    0x0099B433u, // MetroUI_LightGreen
    0x0000A300u, // MetroUI_Green
    0x001E7145u, // MetroUI_DarkGreen
    0x00FF0097u, // MetroUI_Magenta
    0x009F00A7u, // MetroUI_LightPurple
    0x007E3878u, // MetroUI_Purple
    0x00603CBAu, // MetroUI_DarkPurple
    0x001D1D1Du, // MetroUI_Darken
    0x0000ABA9u, // MetroUI_Teal
    0x00EFF4FFu, // MetroUI_LightBlue
    0x002D89EFu, // MetroUI_Blue
    0x002B5797u, // MetroUI_DarkBlue
    0x00FFC40Du, // MetroUI_Yellow
    0x00E3A21Au, // MetroUI_Orange
    0x00DA532Cu, // MetroUI_DarkOrange
    0x00EE1111u, // MetroUI_Red
    0x00B91D47u, // MetroUI_DarkRed
    0x00FFFFFFu, // MetroUI_White
    0x00008299u, // MetroUI_Tile_Gradient1
    0x0000A0B1u, // MetroUI_Tile_Gradient2
    0x002672ECu, // MetroUI_Blue_Gradient1
    0x002E8DEFu, // MetroUI_Blue_Gradient2
    0x008C0095u, // MetroUI_Purple_Gradient1
    0x00A700AEu, // MetroUI_Purple_Gradient2
    0x005133ABu, // MetroUI_DarkPurple_Gradient1
    0x00643EBFu, // MetroUI_DarkPurple_Gradient2
    0x00AC193Du, // MetroUI_Red_Gradient1
    0x00BF1E4Bu, // MetroUI_Red_Gradient2
    0x00D24726u, // MetroUI_Orange_Gradient1
    0x00DC572Eu, // MetroUI_Orange_Gradient2
    0x00008A00u, // MetroUI_Green_Gradient1
    0x0000A600u, // MetroUI_Green_Gradient2
    0x00094AB2u, // MetroUI_SkyBlue_Gradient1
    0x000A5BC4u, // MetroUI_SkyBlue_Gradient2
    0x00A4C400u, // Phone_Lime
    0x0060A917u, // Phone_Green
    0x00008A00u, // Phone_Emerald
    0x0000ABA9u, // Phone_Teal
    0x001BA1E2u, // Phone_Cyan
    0x000050EFu, // Phone_Cobalt
    0x006A00FFu, // Phone_Indigo
    0x00AA00FFu, // Phone_Violet
    0x00F472D0u, // Phone_Pink
    0x00D80073u, // Phone_Magenta
    0x00A20025u, // Phone_Crimson
    0x00E51400u, // Phone_Red
    0x00FA6800u, // Phone_Orange
    0x00F0A30Au, // Phone_Amber
    0x00E3C800u, // Phone_Yellow
    0x00825A2Cu, // Phone_Brown
    0x006D8764u, // Phone_Olive
    0x00647687u, // Phone_Steel
    0x0076608Au, // Phone_Mauve
    0x0087794Eu, // Phone_Taupe
};

QRgb get_windows_rgb(WindowsColor::GlobalColor color)
{
    const int index = int(color);
    if (index < 0 || index >= int(std::size(windowsColorTable)))
        return 0;
    return windowsColorTable[index];
}

WindowsColor::WindowsColor(GlobalColor color)
    : QColor(get_windows_rgb(color))
{ }
