// SPDX-License-Identifier: MIT
#ifndef VISUALSTUDIO2019STYLE_H
#define VISUALSTUDIO2019STYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>
#include <ZarvelBase/commonstyle.h>

class VisualStudio2019StylePrivate;

// The look of a code editor's workspace in three themes, straight on the
// common style.
class ZARVEL_STYLE_EXPORT VisualStudio2019Style : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    // The order matters: the dock marker drawing accepts a theme by checking that it lies between
    // Blue and Light, so a new value belongs between these two or that check must change.
    enum Theme
    {
        Blue,
        Dark,
        Light,
    };
    Q_ENUM(Theme)

public:
    VisualStudio2019Style();
    ~VisualStudio2019Style() override;

    Theme theme() const;
    void setTheme(Theme theme);

public:
    // Overriding some overloads hides the base's others of the same name, such as the one for
    // palettes, so the using declarations below bring them back.
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void polish(QApplication *app) override;
    using CommonStyle::polish;
    using CommonStyle::unpolish;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt = nullptr,
                           const QWidget *widget = nullptr) const override;

private:
    // Casts the base's private pointer, so the constructor has to hand the base a
    // VisualStudio2019StylePrivate.
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, VisualStudio2019Style)
    Q_DISABLE_COPY_MOVE(VisualStudio2019Style)
};

#endif // VISUALSTUDIO2019STYLE_H
