// SPDX-License-Identifier: MIT
#ifndef OFFICESTYLE_P_H
#define OFFICESTYLE_P_H

#include "officestyle.h"

#include <commonstyle_p.h>

#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpen.h>

class RibbonGalleryItemStyleOption;

// Registers the configuration trees of the classic styles; harmless to repeat.
void zvl_registerClassicStyleResources();

// State and painting shared by the Office looks. The hook overrides keep the
// engine's slot order; derived looks add their own after them.
class ZARVEL_STYLE_AUTOTEST_EXPORT OfficeStylePrivate : public CommonStylePrivate
{
    using OfficeStylePrivateBase = CommonStylePrivate;

public:
    OfficeStylePrivate();
    ~OfficeStylePrivate() override;

    static QColor accentIndexToColor(int index);

    // The public style behind the hooks.
    OfficeStyle *officeStyle() const { return static_cast<OfficeStyle *>(q_ptr); }

public:
    void init() override;
    bool isZarvelStyle() const override;
    QMap<QString, QFont> getFontList() const override;
    bool drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                            const QWidget *widget) const override;
    bool drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawIndicatorBranch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawToolButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;
    bool drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override;

    // The Office looks answer metrics through the configuration alone: the
    // engine's metric hooks stay, and no look built on this one replaces
    // them, so the engine may skip those that cannot answer.
    int basePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return OfficeStylePrivateBase::basePixelMetric(pm, opt, widget);
    }
    int ribbonPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return OfficeStylePrivateBase::ribbonPixelMetric(pm, opt, widget);
    }
    int navigationEdgePixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt,
                                  const QWidget *widget) const final
    {
        return OfficeStylePrivateBase::navigationEdgePixelMetric(pm, opt, widget);
    }
    int gridPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const final
    {
        return OfficeStylePrivateBase::gridPixelMetric(pm, opt, widget);
    }
    bool metricHooksAreCommon() const final { return true; }

public:
    QColor accentColor = QColor(0x2B, 0x57, 0x9A);
    QBrush savedMdiBackground;
    int accentIndex = OfficeStyle::AccentColorBlue;
    bool activeTabAccented = false;
    bool ignoreMDIWindowTitle = false;
    int popupDecoration = OfficeStyle::PopupSystemDecoration;

private:
    Q_DISABLE_COPY_MOVE(OfficeStylePrivate)
};

// Widgets recognised by class name, so that an application's subclasses
// and classes of the same name count as well.
namespace ZvlClassicStyle
{
// True when the widget's meta-object names `className` among its classes.
inline bool inherits(const QObject *object, const char *className)
{
    return object != nullptr && object->inherits(className);
}
// The widget or one of its parents inherits `className`.
bool selfOrAncestorInherits(const QObject *object, const char *className);
// The Office configurations and colour rules file status bar items under
// "StatusButton" and "StatusSeparator", the names an application's own status
// classes use; the ribbon's status bar makes its items of other classes.
// Whether the widget is a status bar button of either kind.
bool isStatusButton(const QObject *object);
// Gives the ribbon's status bar item classes the palettes of the status
// entries of `list` (the stored files keep their names).
void addRibbonStatusPalettes(QMap<QString, QPalette> &list);
// The fonts of the ribbon's windows: the menu bar's font in `family`,
// `smaller` points smaller (a pixel-sized font keeps its size), upright and
// of normal weight.
QMap<QString, QFont> ribbonFontList(const QString &family, qreal smaller);
// The engine's lightness steps of a colour, as colours.
QColor lighter(const QColor &color, double factor);
QColor darker(const QColor &color, double factor);
// How far two colours stand apart in relative luminance: from 1 (alike) to
// 21 (black on white), as the accessibility guidelines measure it.
double contrastRatio(const QColor &a, const QColor &b);
// `color` when it stands apart from `background` by at least `minimum`,
// else white or black, whichever stands apart more.
QColor readableOn(const QColor &color, const QColor &background, double minimum);

// The colour the style fills the status bar under `widget` with (the bar's
// background when the style leaves it unpainted); invalid when the widget is
// on no status bar.
QColor statusBarFill(const QStyle *style, const QWidget *widget);

// The Office sizes of push buttons, menu items, menu bar items and item view
// items, from the common style's size `common`; (-1, -1) for other types.
QSize officeSizeFromContents(const QStyle *style, QStyle::ContentsType ct, const QStyleOption *opt,
                             const QSize &common, const QWidget *widget);
// The Office placement of a slider's groove and handle around the middle of
// the option, from the common style's rectangle `common`; `common` for other
// sub-controls and options.
QRect officeSliderRect(const QStyle *style, const QStyleOptionComplex *opt, QStyle::SubControl sc,
                       const QRect &common, const QWidget *widget);
// The status bar zoom slider's groove and handle (horizontal), mirrored for
// right to left, from the common style's rectangle `common`.
QRect ribbonZoomSliderRect(const QStyle *style, const QStyleOptionComplex *opt, QStyle::SubControl sc,
                           const QRect &common, const QWidget *widget);
// The spin box's buttons, frame and edit field (the only sub-controls it
// answers) with buttons 14 units wide at the right; a null rectangle for a
// button the box does not have, and for an option of another kind.
QRect spinBoxRect(const QStyleOptionComplex *opt, QStyle::SubControl sc, const QWidget *widget);

// A one-pixel solid pen with square caps and bevelled joins.
inline QPen thinPen(const QColor &color)
{
    return QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
// The palette with `role` set to `color` in every group.
inline QPalette withRole(QPalette palette, QPalette::ColorRole role, const QColor &color)
{
    palette.setColor(QPalette::All, role, color);
    return palette;
}
// Mnemonics shown, or hidden when the style does not underline shortcuts.
inline int mnemonicFlags(const QStyle *style, const QStyleOption *opt, const QWidget *widget)
{
    int flags = Qt::TextShowMnemonic;
    if (style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    return flags;
}
// An option of `type` whose version is above `version`.
inline bool isOptionAbove(const QStyleOption *opt, int type, int version)
{
    return opt != nullptr && opt->type == type && opt->version > version;
}

// A status bar's separator: a line of `colour` across the middle of the
// option's rectangle, upright for a horizontal bar.
void drawStatusBarSeparator(QPainter *painter, const QStyleOption *opt, const QColor &colour);
// `pixmap` at its own size, centred in `rect` (an odd remainder goes to the
// left and top margins), smoothly where the painter scales.
void drawCentredPixmap(QPainter *painter, const QRect &rect, const QPixmap &pixmap);
// The fill of an unselected contextual ribbon tab: the configured context
// tab colour of the title strip, else a pale `contextColor`.
QColor contextTabFill(const CommonStylePrivate *d, const QColor &contextColor);

// The engine's arrow pixmaps everywhere but in menus (false there, so that
// the engine draws them).
bool drawArrowOutsideMenus(const CommonStylePrivate *d, QStyle::PrimitiveElement pe, const QStyleOption *opt,
                           QPainter *painter, const QWidget *widget);
// A tree branch: the down or right arrow through d's arrow hook, for items
// with children only.
bool drawBranchArrow(const CommonStylePrivate *d, const QStyleOption *opt, QPainter *painter, const QWidget *widget);
// A view item's check box, `side` long (the indicator width when not given);
// the mark is stroked with the box's own pen when `markWithBoxPen`, else in
// the Text colour.
bool drawViewItemCheck(const QStyle *style, const QStyleOption *opt, QPainter *painter, const QWidget *widget,
                       bool markWithBoxPen, int side = -1);
// A view item's selection or hover fill (hover lighter than Highlight by
// `hoverLightness`), in pieces for items of a selected row.
bool drawViewItemPanel(const QStyle *style, const QStyleOption *opt, QPainter *painter, const QWidget *widget,
                       double hoverLightness);
// A gallery's frame: the menu's Base inside a menu, else `flatFill` for a
// flat frame and a Midlight outline when it has a line width.
bool drawGalleryFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget, const QColor &flatFill);
// A gallery's separator row: a Mid band with its caption in bold `text`.
void drawGallerySeparator(const QStyle *style, const RibbonGalleryItemStyleOption *item, QPainter *painter,
                          const QColor &text);
// The tick of a checked box `side` long from `topLeft`, kept `margin` inside
// it; the stroke grows with the box within bounds. Moves the painter: callers
// restore it.
void drawCheckMark(QPainter *painter, const QPointF &topLeft, double side, double margin, const QColor &mark,
                   const QWidget *widget);
// The square box of a check box indicator over the option's rectangle,
// filled and framed by its state, with the tick or the partial mark in
// `mark`; the frame is one device pixel wide when `cosmeticFrame`.
void drawCheckIndicator(QPainter *painter, const QStyleOption *opt, const QColor &mark, bool cosmeticFrame,
                        const QWidget *widget);
// The round radio button indicator, with its dot in `mark` when on or pressed.
void drawRadioIndicator(QPainter *painter, const QStyleOption *opt, const QColor &mark);
} // namespace ZvlClassicStyle

#endif // OFFICESTYLE_P_H
