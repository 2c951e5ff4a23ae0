// SPDX-License-Identifier: MIT
#ifndef OFFICE2013STYLE_H
#define OFFICE2013STYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>
#include <ZarvelStyle/officestyle.h>

// Gives applications the Office 2013 look as a Qt style with a switchable theme. It answers style
// hints and sub-control geometry itself, while the painting sits in a private class.
class Office2013StylePrivate;

// The Office 2013 look in three themes.
class ZARVEL_STYLE_EXPORT Office2013Style : public OfficeStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        White,
        Gray,
        Dark,
    };
    Q_ENUM(Theme)

public:
    Office2013Style();
    ~Office2013Style() override;

    Theme theme() const;
    void setTheme(Theme theme);

public:
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *widget) const override;

private:
    // Builds the typed accessor on the pointer named here instead of declaring a second private
    // pointer in this class.
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, Office2013Style)
    Q_DISABLE_COPY_MOVE(Office2013Style)
};

#endif // OFFICE2013STYLE_H
