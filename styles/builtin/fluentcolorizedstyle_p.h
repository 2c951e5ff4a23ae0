// SPDX-License-Identifier: MIT
#ifndef FLUENTCOLORIZEDSTYLE_P_H
#define FLUENTCOLORIZEDSTYLE_P_H

#include "fluentcolorizedstyle.h"
#include "microsoft365style_p.h"

class ZARVEL_STYLE_AUTOTEST_EXPORT FluentColorizedStylePrivate : public Microsoft365StylePrivate
{
public:
    FluentColorizedStylePrivate();
    ~FluentColorizedStylePrivate() override;

    void init() override;
    void initStandardPalette(QPalette &palette) const override;
    QMap<QString, QPalette> getPaletteList() const override;

    // Fills the nine colours from the stored theme's table; Custom keeps them.
    void updateTheme();
    void setTheme(FluentColorizedStyle::Theme theme, bool force);
    // Stores a colour a setter was given; a change moves to Custom.
    void changeColor(QColor &slot, const QColor &color);
    // Whether the nine colours are laid over the document's palette.
    bool colorsLaidOver() const;

    FluentColorizedStyle::Theme theme = FluentColorizedStyle::Light;
    QColor windowColor;
    QColor windowTextColor;
    QColor materialColor;
    QColor tileMenuColor;
    QColor menuColor;
    QColor linkColor;
    QColor itemColor;
    QColor itemTextColor;
    QColor captionColor;
};

#endif // FLUENTCOLORIZEDSTYLE_P_H
