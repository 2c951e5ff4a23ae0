// SPDX-License-Identifier: MIT
#ifndef POPUPHELPERS_H
#define POPUPHELPERS_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qproxystyle.h>

#include <memory>

// Declares a family of proxy styles that draw one popup window in different looks. The base class
// overrides the drawing, geometry and hit test hooks for the frame and caption, and each derived
// look replaces only the parts that differ. The family shares a single private object, created by
// the base constructor, for its colours and the chosen decoration. A look is used by choosing its
// decoration where it has one, calling refreshPalette, and then letting the widget paint through
// it.
class PopupDrawHelperPrivate;

// The looks of the office popup window: its frame, caption and close button.
// Everything else goes to the proxied style.
class ZARVEL_RIBBON_EXPORT PopupDrawHelper : public QProxyStyle
{
    Q_OBJECT
public:
    PopupDrawHelper();
    ~PopupDrawHelper() override;

    // Declaring this overload hides the base class's others of the same name, so the using line
    // below brings them back.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, const QPoint &pt,
                                     const QWidget *w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;

    // Recomputes the look's colours; the popup window asks on every style change.
    virtual void refreshPalette();

protected:
    // Derived looks declare no private class of their own; they reach this one with
    // Q_D(PopupDrawHelper).
    ZVL_DECLARE_PRIVATE(PopupDrawHelper)
    Q_DISABLE_COPY_MOVE(PopupDrawHelper)
};

// Has a lower title bar, a gradient strip and a dark band down the left side, with its frame
// colours taken from palettes that its refreshPalette leaves alone.
class ZARVEL_RIBBON_EXPORT PopupOffice2000DrawHelper : public PopupDrawHelper
{
    Q_OBJECT
public:
    PopupOffice2000DrawHelper();
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    void refreshPalette() override;
};

// Derives from the 2000 look to share its title height, but paints its own frame from fixed
// colours.
class ZARVEL_RIBBON_EXPORT PopupMSNDrawHelper : public PopupOffice2000DrawHelper
{
    Q_OBJECT
public:
    PopupMSNDrawHelper();
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void refreshPalette() override;
};

// Shows a thin grip strip with the caption text and button beneath it, and also draws tool
// buttons.
class ZARVEL_RIBBON_EXPORT PopupOffice2003DrawHelper : public PopupDrawHelper
{
    Q_OBJECT
public:
    // The values index the colour table in refreshPalette, so a new entry needs a row at the same
    // position and a wider range check there.
    enum OptionsStyle
    {
        OS_Office2003Blue = 0,
        OS_Office2003BlueAlt = 1,
        OS_Office2003BlueClassic = 2,
        OS_Office2003Olive = 3,
        OS_Office2003Silver = 4,
        OS_Office2013White = 5,
        OS_Office2013LightGray = 6,
        OS_Office2013DarkGray = 7,
        OS_Office2016Gray = 8,
        OS_Office2016Black = 9,
    };
    Q_ENUM(OptionsStyle)

    PopupOffice2003DrawHelper();
    // Takes effect only after refreshPalette.
    void setDecoration(OptionsStyle decoration);
    OptionsStyle getDecoration() const;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    void refreshPalette() override;
};

// Differs from the 2003 look only in refreshPalette, which leaves the colours alone for decoration
// 0.
class ZARVEL_RIBBON_EXPORT PopupOffice2007DrawHelper : public PopupOffice2003DrawHelper
{
    Q_OBJECT
public:
    PopupOffice2007DrawHelper();
    void refreshPalette() override;
};

// Adds no behaviour of its own; painting, sizes and colours are all inherited.
class ZARVEL_RIBBON_EXPORT PopupOffice2010DrawHelper : public PopupOffice2007DrawHelper
{
    Q_OBJECT
public:
    PopupOffice2010DrawHelper();
};

#endif // POPUPHELPERS_H
