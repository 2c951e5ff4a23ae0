// SPDX-License-Identifier: MIT
#ifndef OFFICE2016STYLE_H
#define OFFICE2016STYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>
#include <ZarvelStyle/officestyle.h>

// Declares a style that adds a four-valued theme to OfficeStyle and answers for itself the queries
// for sub-control rectangles, style hints, standard pixmaps and standard icons. The theme is a Qt
// property, so it can also be read and set by name through the meta-object system. The style keeps
// no data member of its own here: its private class, only named in this header, is reached through
// the pointer held by the base.
class Office2016StylePrivate;

// The Office 2016 look in four themes. It paints through the Office 2013
// look and changes what that one's colour operations answer.
class ZARVEL_STYLE_EXPORT Office2016Style : public OfficeStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        Colorful,
        White,
        DarkGray,
        Black,
    };
    Q_ENUM(Theme)

public:
    Office2016Style();
    ~Office2016Style() override;

    Theme theme() const;
    void setTheme(Theme theme);

public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption *opt = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, Office2016Style)
    Q_DISABLE_COPY_MOVE(Office2016Style)
};

#endif // OFFICE2016STYLE_H
