// SPDX-License-Identifier: MIT
#ifndef WINDOWSCOLOR_H
#define WINDOWSCOLOR_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtGui/qcolor.h>

// An opaque colour picked by name from a fixed table.
class ZARVEL_BASE_EXPORT WindowsColor : public QColor
{
public:
    // The numbers are subscripts into the colour table, which get_windows_rgb indexes with the
    // value itself, so the names and the table entries must keep the same order. MetroUI_Teal, for
    // instance, is 20 and picks the table entry with index 20, 0x0000ABA9. A name put in the
    // middle needs its entry at the same place in the table, or the names after it get their
    // neighbour's colour.
    enum GlobalColor
    {
        DefaultColor = 0,
        MetroUI_Sapphire = 1,
        MetroUI_KleinBlue = 2,
        MetroUI_Cardinal = 3,
        MetroUI_Chocolate = 4,
        MetroUI_RawUmber = 5,
        MetroUI_DarkCerulean = 6,
        MetroUI_GreenHouse = 7,
        MetroUI_VidaLoca = 8,
        MetroUI_NavyBlue = 9,
        MetroUI_Matterhorn = 10,
        MetroUI_Watercourse = 11,
        MetroUI_LightGreen = 12,
        MetroUI_Green = 13,
        MetroUI_DarkGreen = 14,
        MetroUI_Magenta = 15,
        MetroUI_LightPurple = 16,
        MetroUI_Purple = 17,
        MetroUI_DarkPurple = 18,
        MetroUI_Darken = 19,
        MetroUI_Teal = 20,
        MetroUI_LightBlue = 21,
        MetroUI_Blue = 22,
        MetroUI_DarkBlue = 23,
        MetroUI_Yellow = 24,
        MetroUI_Orange = 25,
        MetroUI_DarkOrange = 26,
        MetroUI_Red = 27,
        MetroUI_DarkRed = 28,
        MetroUI_White = 29,
        MetroUI_Tile_Gradient1 = 30,
        MetroUI_Tile_Gradient2 = 31,
        MetroUI_Blue_Gradient1 = 32,
        MetroUI_Blue_Gradient2 = 33,
        MetroUI_Purple_Gradient1 = 34,
        MetroUI_Purple_Gradient2 = 35,
        MetroUI_DarkPurple_Gradient1 = 36,
        MetroUI_DarkPurple_Gradient2 = 37,
        MetroUI_Red_Gradient1 = 38,
        MetroUI_Red_Gradient2 = 39,
        MetroUI_Orange_Gradient1 = 40,
        MetroUI_Orange_Gradient2 = 41,
        MetroUI_Green_Gradient1 = 42,
        MetroUI_Green_Gradient2 = 43,
        MetroUI_SkyBlue_Gradient1 = 44,
        MetroUI_SkyBlue_Gradient2 = 45,
        // Several colours occur under two names: Phone_Teal and MetroUI_Teal are both 0x0000ABA9,
        // so a name cannot be found again from its colour.
        Phone_Lime = 46,
        Phone_Green = 47,
        Phone_Emerald = 48,
        Phone_Teal = 49,
        Phone_Cyan = 50,
        Phone_Cobalt = 51,
        Phone_Indigo = 52,
        Phone_Violet = 53,
        Phone_Pink = 54,
        Phone_Magenta = 55,
        Phone_Crimson = 56,
        Phone_Red = 57,
        Phone_Orange = 58,
        Phone_Amber = 59,
        Phone_Yellow = 60,
        Phone_Brown = 61,
        Phone_Olive = 62,
        Phone_Steel = 63,
        Phone_Mauve = 64,
        // The highest valid index. A name added after it without a table entry gets 0 from the
        // lookup, which the constructor turns into opaque black.
        Phone_Taupe = 65
    };

    // The QColor base drops the alpha byte, so 0x00002050 becomes the opaque colour (0, 32, 80).
    explicit WindowsColor(GlobalColor color);
};

// The raw table entry of a named colour; 0 for a value outside the table.
ZARVEL_BASE_EXPORT QRgb get_windows_rgb(WindowsColor::GlobalColor color);

#endif // WINDOWSCOLOR_H
