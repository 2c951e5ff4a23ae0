// SPDX-License-Identifier: MIT
#ifndef STANDARDSYMBOLICON_P_H
#define STANDARDSYMBOLICON_P_H

#include <zarvelbase_global.h>
#include <segoemdl2font.h>

#include <QtWidgets/qstyle.h>

// Symbol pixmaps of the title-bar, pin and back buttons, drawn from the
// library's icon font.
class ZARVEL_BASE_EXPORT StandardSymbolIcon
{
public:
    StandardSymbolIcon() { }

    QPixmap standardSymbolPixmap(QStyle::StandardPixmap sp, const QStyleOption *option, const QWidget *widget) const;

    // The parameters of one symbol pixmap, decided before it is drawn.
    struct Request
    {
        QColor color;
        QSize size;
        SegoeMDL2Font::IconSymbol symbol = SegoeMDL2Font::None_;
    };
    static Request request(QStyle::StandardPixmap sp, const QStyleOption *option, const QWidget *widget);
};

#endif // STANDARDSYMBOLICON_P_H
