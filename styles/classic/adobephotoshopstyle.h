// SPDX-License-Identifier: MIT
#ifndef ADOBEPHOTOSHOPSTYLE_H
#define ADOBEPHOTOSHOPSTYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>
#include <ZarvelBase/commonstyle.h>

class AdobePhotoshopStylePrivate;
QT_BEGIN_NAMESPACE
class QPainter;
class QPalette;
QT_END_NAMESPACE

// The grey look of a photo editor in four themes, light to black, straight
// on the common style.
class ZARVEL_STYLE_EXPORT AdobePhotoshopStyle : public CommonStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        LightGray,
        Gray,
        DarkGray,
        Black,
    };
    Q_ENUM(Theme)

public:
    AdobePhotoshopStyle();
    ~AdobePhotoshopStyle() override;

    Theme theme() const;
    void setTheme(Theme theme);

public:
    void polish(QWidget *widget) override;
    void polish(QApplication *app) override;
    using CommonStyle::polish;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *opt = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap sp, const QStyleOption *opt = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, AdobePhotoshopStyle)
    Q_DISABLE_COPY_MOVE(AdobePhotoshopStyle)
};

// A shaded line of `lineWidth` nested L-shaped strokes between two points of
// one row or column, in the palette's Light colour when sunken, else Dark.
// Negative widths or no painter draw nothing and warn.
ZARVEL_STYLE_EXPORT void zvlDrawShadeLine(QPainter *p, int x1, int y1, int x2, int y2, const QPalette &pal,
                                          bool sunken, int lineWidth, int midLineWidth);

#endif // ADOBEPHOTOSHOPSTYLE_H
