// SPDX-License-Identifier: MIT
#ifndef OFFICESTYLE_H
#define OFFICESTYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>
#include <ZarvelBase/commonstyle.h>

#include <QtGui/qcolor.h>

// Presents an abstract-by-construction style whose state lives in an OfficeStylePrivate: the
// accent colour with its index, two flags and the popup decoration. A derived look supplies that
// object through the protected constructor. Qt then calls the polish overloads as the style is
// applied, and asks for rectangles, sizes, hints and pixmaps while widgets are laid out and
// painted.
class OfficeStylePrivate;

// The common ground of the Office looks: an accent colour chosen from a fixed
// table or given freely, and a few options the looks read while painting.
class ZARVEL_STYLE_EXPORT OfficeStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(bool activeTabAccented READ isActiveTabAccented WRITE setActiveTabAccented)
    Q_PROPERTY(bool ignoreMDIWindowTitle READ isMDIWindowTitleIgnored WRITE setMDIWindowTitleIgnored)
public:
    // The values run from 0 to 9 without gaps, so a name inserted in the middle renumbers those
    // after it.
    enum AccentColor
    {
        AccentColorBlue = 0,
        AccentColorBrown,
        AccentColorGreen,
        AccentColorLime,
        AccentColorMagenta,
        AccentColorOrange,
        AccentColorPink,
        AccentColorPurple,
        AccentColorRed,
        AccentColorTeal,
    };

    enum OfficePopupDecoration
    {
        PopupSystemDecoration = 0,
        PopupCompatibleDecoration,
        PopupOfficeFlatDecoration,
        PopupMSNDecoration,
    };

public:
    ~OfficeStyle() override;

    QColor accentColor() const;
    // The index of the accent colour, -1 after a colour of one's own.
    AccentColor accentIndexColor() const;
    void setAccentColor(AccentColor index);
    void setAccentColor(const QColor &color);

    bool isActiveTabAccented() const;
    void setActiveTabAccented(bool accented);

    bool isMDIWindowTitleIgnored() const;
    // Called without an argument this turns the option off, because `ignore` defaults to false.
    void setMDIWindowTitleIgnored(bool ignore = false);

    OfficePopupDecoration popupDecoration() const;
    void setPopupDecoration(OfficePopupDecoration decoration);

public:
    void polish(QWidget *widget) override;
    // Overriding this one overload hides the inherited ones, such as that for QApplication; the
    // using-declaration below brings them back.
    void unpolish(QWidget *widget) override;
    using CommonStyle::unpolish;
    void polish(QApplication *app) override;
    void polish(QPalette &palette) override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt = nullptr,
                           const QWidget *widget = nullptr) const override;

protected:
    // `d` must be an OfficeStylePrivate or derived from it, since d_func() casts the stored
    // pointer to that type unchecked.
    explicit OfficeStyle(OfficeStylePrivate &d);

private:
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, OfficeStyle)
    Q_DISABLE_COPY_MOVE(OfficeStyle)
};

#endif // OFFICESTYLE_H
