// SPDX-License-Identifier: MIT
#include "officestyle.h"
#include "officestyle_p.h"

#include <paintinghelpers.h>
#include <ribbonstyleoption.h>
#include <stylehelper.h>
#include <stylepainthelpers_p.h>

#include <QtCore/qstringlist.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpixmapcache.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtreeview.h>

#include <cmath>

// Paints and measures what the classic looks share. Free helpers take the style or its private
// object, the style option and the painter; the draw hooks of OfficeStylePrivate and the overrides
// of OfficeStyle pass their work on to them with their own numbers. A draw hook that returns false
// has left the element to its caller. The size query and most rectangle queries first ask
// CommonStyle and then adjust its answer. The resource trees are registered while the library
// loads and again in the OfficeStyle constructor, and the accent setters change the shared private
// state between beginUpdate() and endUpdate().
int qInitResources_ZvlAdobePhotoshopStyle();
int qInitResources_ZvlOffice2013Style();
int qInitResources_ZvlOffice2016Style();
int qInitResources_ZvlVisualStudio2019Style();

// Calls the functions that Qt's resource compiler generates. Naming them here also makes the
// linker keep their object files when the library is linked statically; without a reference the
// images could be left out of the program.
void zvl_registerClassicStyleResources()
{
    // Each look's tree joins here as it is added; the registration of a tree
    // already registered changes nothing.
    qInitResources_ZvlAdobePhotoshopStyle();
    qInitResources_ZvlOffice2013Style();
    qInitResources_ZvlOffice2016Style();
    qInitResources_ZvlVisualStudio2019Style();
}

namespace
{
// The library's trees are there before any style reads them, also for a
// host that asks the resource system first.
const struct ClassicResourcesAtLoad
{
    // Runs during static initialisation, which in a normally linked program is before main(), so
    // the registration must not rely on an application object.
    ClassicResourcesAtLoad() { zvl_registerClassicStyleResources(); }
} classicResourcesAtLoad;
} // namespace

// Starts with the object itself and climbs the QObject parents, so a match on the object counts as
// well as one further up. A null object gives false because the loop never runs. Subclasses of
// className match too, as inherits() follows the meta-object chain.
bool ZvlClassicStyle::selfOrAncestorInherits(const QObject *object, const char *className)
{
    for (; object != nullptr; object = object->parent()) {
        if (object->inherits(className))
            return true;
    }
    return false;
}

bool ZvlClassicStyle::isStatusButton(const QObject *object)
{
    return inherits(object, "StatusButton") || inherits(object, "RibbonStatusBarButton");
}

// Gives the ribbon's class names the palettes already stored for their plain counterparts,
// overwriting an entry that exists. It must run after the plain entries are in the list: a name
// not found there is skipped and its ribbon counterpart stays as it was.
void ZvlClassicStyle::addRibbonStatusPalettes(QMap<QString, QPalette> &list)
{
    const char *const names[][2] = {
        { "StatusButton", "RibbonStatusBarButton" },
        { "StatusSeparator", "RibbonStatusBarSeparator" },
    };
    for (const auto &pair : names) {
        const auto it = list.constFind(QLatin1StringView(pair[0]));
        if (it != list.constEnd())
            list.insert(QLatin1StringView(pair[1]), *it);
    }
}

// Builds one font from the application's menu bar font and stores it under four class names. With
// smaller at 2.0 a 9 point font becomes 7 points. A font of 2 points or less keeps its size,
// because the result would not be positive.
QMap<QString, QFont> ZvlClassicStyle::ribbonFontList(const QString &family, qreal smaller)
{
    QFont font = QApplication::font("QMenuBar");
    font.setFamilies({ family });
    // A pixel-sized font has no point size to lower.
    if (font.pointSizeF() > smaller)
        font.setPointSizeF(font.pointSizeF() - smaller);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    QMap<QString, QFont> list;
    for (const char *key : { "RibbonBar", "RibbonStatusBar", "RibbonMainWindow", "RibbonBackstageView" })
        list.insert(QLatin1String(key), font);
    return list;
}

// The result is always opaque, since QColor::fromRgb() on a QRgb ignores the alpha bits. The same
// holds for darker(), so a translucent colour must get its alpha back from the caller.
QColor ZvlClassicStyle::lighter(const QColor &color, double factor)
{
    return QColor::fromRgb(StyleHelper::colorMakeLighter(color.rgb(), factor));
}

QColor ZvlClassicStyle::darker(const QColor &color, double factor)
{
    return QColor::fromRgb(StyleHelper::colorMakeDarker(color.rgb(), factor));
}

namespace
{
// Luminance as the web contrast guidelines define it: 0 for black and 1 for white, as the three
// weights add up to 1. Alpha plays no part, so a translucent colour is judged as if it were solid.
double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB curve, which is a straight line near black and a power curve above it. A
        // channel of 0.5 becomes about 0.214; weighting the raw channels instead would rate mid
        // tones far too bright.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}
} // namespace

// The order of the two colours does not matter, because the lighter one always goes on top of the
// fraction. Equal colours give 1, and white against black gives 1.05 / 0.05 = 21.
double ZvlClassicStyle::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Keeps the wanted colour while it reaches the minimum and otherwise changes to white or black,
// whichever stands out more, with white winning a tie. The ratios of white and black against one
// background multiply to 21, so the better one is at least about 4.58; any minimum up to that is
// met by the replacement.
QColor ZvlClassicStyle::readableOn(const QColor &color, const QColor &background, double minimum)
{
    if (contrastRatio(color, background) >= minimum)
        return color;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
}

// Finds the status bar from the widget itself upwards and returns an invalid colour when there is
// none or the style is null. Code that paints PE_PanelStatusBar must not ask this function for its
// fill, or the two would call each other without end.
QColor ZvlClassicStyle::statusBarFill(const QStyle *style, const QWidget *widget)
{
    const QWidget *bar = widget;
    while (bar != nullptr && !bar->inherits("QStatusBar"))
        bar = bar->parentWidget();
    if (bar == nullptr || style == nullptr)
        return QColor();
    // The bar's panel painted on one pixel tells the fill whichever hook
    // draws it, so the fill is decided in one place.
    QStyleOption panel;
    panel.initFrom(bar);
    // Replaces the bar's real rectangle from initFrom(), so that the panel is painted into the
    // single pixel of the image. A panel whose fill varies over its area is therefore represented
    // by one sample.
    panel.rect = QRect(0, 0, 1, 1);
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter painter(&pixel);
    style->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &painter, bar);
    painter.end();
    const QColor painted = pixel.pixelColor(0, 0);
    // Only an opaque pixel counts as the panel's fill. A panel that paints nothing leaves the
    // transparent start value, and a translucent one shows only part of the final colour; both
    // fall back to the bar's background role.
    return painted.alpha() == 255 ? painted : bar->palette().color(bar->backgroundRole());
}

// Places the groove and the handle and hands back r for any other sub-control or a wrong option
// type. The groove is centred in the slider's rectangle. The handle keeps only r's position along
// the groove, which depends on the value, and gets its size and its position across the groove
// here.
QRect ZvlClassicStyle::officeSliderRect(const QStyle *style, const QStyleOptionComplex *opt, QStyle::SubControl sc,
                                        const QRect &r, const QWidget *widget)
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (slider == nullptr || (sc != QStyle::SC_SliderGroove && sc != QStyle::SC_SliderHandle))
        return r;
    const int tickOffset = style->pixelMetric(QStyle::PM_SliderTickmarkOffset, opt, widget);
    const QRect &o = slider->rect;
    int cx = (o.left() + o.right()) / 2;
    int cy = (o.top() + o.bottom()) / 2;
    const bool above = slider->tickPosition & QSlider::TicksAbove;
    const bool below = slider->tickPosition & QSlider::TicksBelow;
    // Ticks on one side push the groove and handle towards the other side. With an offset of 4,
    // ticks above give +4, which is downwards, and ticks below give -4. TicksBothSides sets both
    // bits, so the shift stays 0. Qt gives TicksLeft the value of TicksAbove, so left ticks push a
    // vertical slider's parts to the right.
    int shift = 0;
    if (above && !below)
        shift = tickOffset;
    else if (below && !above)
        shift = -tickOffset;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    if (sc == QStyle::SC_SliderGroove) {
        // In a slider 21 pixels high that starts at 0, cy is 10; with a groove of 7 the top is 10
        // - 3 = 7, which leaves 7 pixels free above and 7 below.
        const int g = CommonStylePrivate::dpiScaled(7, widget);
        if (horizontal)
            return QRect(cx - r.width() / 2, cy + shift - g / 2, r.width(), g);
        return QRect(cx + shift - g / 2, cy - r.height() / 2, g, r.height());
    }
    const int length = style->pixelMetric(QStyle::PM_SliderLength);
    const int thickness = style->pixelMetric(QStyle::PM_SliderThickness);
    if (horizontal)
        return QRect(r.left(), cy + shift - thickness / 2, length, thickness);
    // Length always runs along the groove, so a vertical slider takes it as the height and
    // thickness as the width.
    return QRect(cx + shift - thickness / 2, r.top(), thickness, length);
}

// Takes the rectangle found by the common style and corrects only its vertical measures: the
// groove's height, and the handle's size and top. A vertical slider keeps its rectangle apart from
// the mirroring at the end, and a wrong option type returns it untouched.
QRect ZvlClassicStyle::ribbonZoomSliderRect(const QStyle *style, const QStyleOptionComplex *opt, QStyle::SubControl sc,
                                            const QRect &common, const QWidget *widget)
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
    if (slider == nullptr)
        return common;
    QRect r = common;
    if (slider->orientation == Qt::Horizontal) {
        if (sc == QStyle::SC_SliderGroove) {
            r.setHeight(CommonStylePrivate::dpiScaled(7, widget));
        } else if (sc == QStyle::SC_SliderHandle) {
            const int thickness = style->pixelMetric(QStyle::PM_SliderThickness, opt, widget);
            r.setSize(QSize(style->pixelMetric(QStyle::PM_SliderLength, opt, widget), thickness));
            const int t = style->pixelMetric(QStyle::PM_SliderTickmarkOffset, opt, widget);
            const int above = (slider->tickPosition & QSlider::TicksAbove) ? t : 0;
            const int below = (slider->tickPosition & QSlider::TicksBelow) ? t : 0;
            // Centres the handle across the slider and moves it away from the ticks. With ticks on
            // both sides the two offsets cancel, so it stays in the middle.
            r.moveTop((slider->rect.top() + slider->rect.bottom()) / 2 + above - below - thickness / 2);
        }
    }
    // Mirrors inside the slider's own rectangle for right-to-left layouts. In a slider covering 0
    // to 99, a handle at 10 to 20 moves to 79 to 89; left-to-right returns r as it is.
    return QStyle::visualRect(slider->direction, slider->rect, r);
}

// Works in coordinates that start at 0,0 and moves and mirrors the result in the last step. A
// framed box of 100 by 20 with a button width of 14 gives fm 3, x 85 and half 10: the up button
// covers 85 to 98 by 3 to 9, the down button 85 to 98 by 10 to 16, and the edit field 3 to 82 by 3
// to 16.
QRect ZvlClassicStyle::spinBoxRect(const QStyleOptionComplex *opt, QStyle::SubControl sc, const QWidget *widget)
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt);
    if (spin == nullptr)
        return QRect();
    const int fm = spin->frame ? 3 : 0;
    const int bw = CommonStylePrivate::dpiScaled(14, widget);
    const int width = spin->rect.width();
    const int height = spin->rect.height();
    const int W = width - fm;
    const int x = W - bw + 2;
    const int half = height / 2;
    const bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
    QRect r;
    switch (sc) {
    case QStyle::SC_SpinBoxUp:
        if (buttons)
            r.setCoords(x, fm, x + bw - 1, half - 1);
        break;
    case QStyle::SC_SpinBoxDown:
        if (buttons)
            r.setCoords(x, half, x + bw - 1, height - 1 - fm);
        break;
    case QStyle::SC_SpinBoxFrame: return spin->rect;
    case QStyle::SC_SpinBoxEditField: {
        const int right = !buttons ? W - 1 : (spin->frame ? x - 3 : x - 1);
        // Both cases end at height - 1 - fm: the framed one at height - 4 because fm is 3, the
        // frameless one at height - 1, the last row.
        r.setCoords(fm, fm, right, height - 4 + (spin->frame ? 0 : 3));
        break;
    }
    default: return QRect();
    }
    // A spin box without buttons has none: a null rectangle, not mirrored.
    if (r.isNull())
        return QRect();
    // The move to the option's position has to come before the mirroring, because visualRect()
    // mirrors about spin->rect, which need not start at 0,0.
    return QStyle::visualRect(spin->direction, spin->rect, r.translated(spin->rect.topLeft()));
}

// Takes the size the common style has already worked out and returns the adjusted one, or -1 by -1
// when it has nothing to change; OfficeStyle::sizeFromContents() then keeps s. For CT_MenuItem the
// option must really be a QStyleOptionMenuItem, as it is read without a check here; that caller
// tests it beforehand.
QSize ZvlClassicStyle::officeSizeFromContents(const QStyle *style, QStyle::ContentsType ct, const QStyleOption *opt,
                                              const QSize &s, const QWidget *widget)
{
    QSize result(-1, -1);
    switch (ct) {
    case QStyle::CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
            // An auto-default button reserves room for the default indicator on both sides, hence
            // the doubling, and its minimum width and height grow by the same amount.
            const int d = (button->features & QStyleOptionButton::AutoDefaultButton)
                ? 2 * style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, opt, widget)
                : 0;
            int w = s.width();
            const int minWidth = CommonStylePrivate::dpiScaled(75, widget) + d;
            // The minimum width applies only to buttons with text, so a button showing just an
            // icon can stay narrow. At a scale of 1 and without auto-default, a text button of 40
            // by 18 becomes 75 by 23.
            if (w < minWidth && !button->text.isEmpty())
                w = minWidth;
            result = QSize(w, qMax(s.height(), CommonStylePrivate::dpiScaled(23, widget) + d));
        }
        break;
    case QStyle::CT_MenuItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt);
        int h = s.height();
        int extra = 0;
        // A separator ignores the incoming height: 9 pixels for a bare line, and at least 22 for
        // one with a caption, more if its font needs it.
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            h = item->text.isEmpty() ? 9 : qMax(22, item->fontMetrics.height() + 6);
        } else if (item->icon.isNull()) {
            h = s.height() - 2;
            extra = -6;
        } else {
            const int k = style->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
            // The icon's actual size may be smaller than the metric asked for, so the row grows
            // only for the height the icon really has, plus 4.
            h = qMax(h, item->icon.actualSize(QSize(k, k)).height() + 4);
        }
        // A tab in the text separates the label from its shortcut. The branches exclude one
        // another, so a submenu or default item whose text holds a tab gets only the 20 pixels.
        // For a default item the extra is the difference between its text measured in bold and in
        // its own font.
        if (item->text.contains(QLatin1Char('\t'))) {
            extra += 20;
        } else if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            extra += 12;
        } else if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
            QFont bold = item->font;
            bold.setWeight(QFont::Bold);
            extra += QFontMetrics(bold).horizontalAdvance(item->text)
                - QFontMetrics(item->font).horizontalAdvance(item->text);
        }
        // The row height is part of the width, so a taller item is also wider. For a plain item
        // without icon, 100 by 24 going in and maxIconWidth 0, h is 22 and extra is -6, which
        // gives 100 - 6 + 12 + 22 + 15 = 143.
        result = QSize(s.width() + extra + qMax(item->maxIconWidth, 12) + h + 15, h);
        break;
    }
    case QStyle::CT_MenuBarItem:
        // An invalid size must not be padded, since -1 + 16 would look like a real width; the
        // result then stays at -1 by -1.
        if (s.isValid())
            result = QSize(s.width() + 16, s.height() + 5);
        break;
    case QStyle::CT_ItemViewItem:
        if (s.width() > 0 && s.height() > 0)
            result = QSize(s.width(), s.height() + 2 * style->pixelMetric(QStyle::PM_HeaderMargin, opt, widget));
        break;
    default: break;
    }
    return result;
}

// OfficeStylePrivate

OfficeStylePrivate::OfficeStylePrivate() = default;

OfficeStylePrivate::~OfficeStylePrivate() = default;

// The position in the table is the index that setAccentColor() stores, so reordering rows changes
// the colour an index stands for. An index outside the table yields the first row. The entries
// carry no alpha, but QColor::fromRgb() returns an opaque colour anyway.
QColor OfficeStylePrivate::accentIndexToColor(int index)
{
    static const QRgb table[] = {
        0x2B579A, // blue
        0xA13537, // brown
        0x217346, // green
        0x89A430, // lime
        0xD80073, // magenta
        0xD04525, // orange
        0xE671B8, // pink
        0x7E3878, // purple
        0xE51400, // red
        0x077265, // teal
    };
    if (index < 0 || index >= int(std::size(table)))
        index = 0;
    return QColor::fromRgb(table[index]);
}

void OfficeStylePrivate::init()
{
    CommonStylePrivate::init();
}

bool OfficeStylePrivate::isZarvelStyle() const
{
    return true;
}

QMap<QString, QFont> OfficeStylePrivate::getFontList() const
{
    return ZvlClassicStyle::ribbonFontList(QStringLiteral("Microsoft Sans Serif"), 2.0);
}

bool OfficeStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement pe, const QStyleOption *opt, QPainter *painter,
                                            const QWidget *widget) const
{
    return ZvlClassicStyle::drawArrowOutsideMenus(this, pe, opt, painter, widget);
}

bool OfficeStylePrivate::drawIndicatorBranch(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    return ZvlClassicStyle::drawBranchArrow(this, opt, painter, widget);
}

// A null widget counts as being outside a menu, because the cast then gives null, and the arrow is
// drawn.
bool ZvlClassicStyle::drawArrowOutsideMenus(const CommonStylePrivate *d, QStyle::PrimitiveElement pe,
                                            const QStyleOption *opt, QPainter *painter, const QWidget *widget)
{
    // Menus keep the engine's own arrows.
    if (qobject_cast<const QMenu *>(widget) != nullptr)
        return false;
    return d->drawIndicatorArrowDp(pe, opt, painter, widget);
}

// Uses only the size of opt->rect and draws from the painter's origin, so the painter must already
// be placed at the separator's top left corner. With State_Horizontal set the line stands upright
// in the middle; otherwise it lies flat at half the height.
void ZvlClassicStyle::drawStatusBarSeparator(QPainter *painter, const QStyleOption *opt, const QColor &colour)
{
    const QPen oldPen = painter->pen();
    painter->setPen(colour);
    const int w = opt->rect.width();
    const int h = opt->rect.height();
    if (opt->state & QStyle::State_Horizontal)
        painter->drawLine(w / 2, 0, w / 2, h);
    else
        painter->drawLine(0, h / 2, w, h / 2);
    painter->setPen(oldPen);
}

void ZvlClassicStyle::drawCentredPixmap(QPainter *painter, const QRect &rect, const QPixmap &pixmap)
{
    // A pixmap for a high-density screen has more pixels than it covers on the widget: 32 pixels
    // at a ratio of 2 count as 16 here. Using the raw size would push it off centre.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    // The added 1 sends an odd leftover pixel to the left and top. A 16 wide pixmap in a 21 wide
    // rectangle starts at (5 + 1) / 2 = 3, while in a 20 wide one it starts at 2.
    const QPoint topLeft(rect.left() + (rect.width() - size.width() + 1) / 2,
                         rect.top() + (rect.height() - size.height() + 1) / 2);
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(topLeft, pixmap);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// A valid window colour configured for the ContextTab part wins over the context's own colour;
// only without it is a pale version of contextColor worked out.
QColor ZvlClassicStyle::contextTabFill(const CommonStylePrivate *d, const QColor &contextColor)
{
    const QColor fill = d->colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"),
                                           QPalette::Active, QPalette::Window);
    return fill.isValid() ? fill : QColor::fromRgb(StyleHelper::colorMakePale(contextColor.rgb(), 0.97));
}

bool ZvlClassicStyle::drawBranchArrow(const CommonStylePrivate *d, const QStyleOption *opt, QPainter *painter,
                                      const QWidget *widget)
{
    // Returning true without painting tells the caller that the branch is done, so items without
    // children show nothing at all.
    if (opt == nullptr || !(opt->state & QStyle::State_Children))
        return true;
    d->drawIndicatorArrow(opt->state & QStyle::State_Open ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight,
                          opt, painter, widget);
    return true;
}

bool OfficeStylePrivate::drawToolButtonLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (ZvlClassicStyle::inherits(widget, "QDockWidgetTitleButton"))
        return false;
    return drawToolButtonLabelDp(opt, painter, widget);
}

bool OfficeStylePrivate::drawIndicatorItemCheck(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    return ZvlClassicStyle::drawViewItemCheck(q->proxy(), opt, painter, widget, false);
}

// Draws the box and, unless State_Off is set, the tick, so a partly checked item gets both a
// filled box and a tick. A negative side asks the style for the indicator width. The painter is
// restored at the end; a wrong option type returns false before it is touched.
bool ZvlClassicStyle::drawViewItemCheck(const QStyle *style, const QStyleOption *opt, QPainter *painter,
                                        const QWidget *widget, bool markWithBoxPen, int side)
{

    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt);
    if (item == nullptr)
        return false;
    painter->save();
    // The half pixel puts one-pixel lines on pixel centres, so the antialiased tick that follows
    // is not smeared over two columns.
    painter->translate(0.5, 0.5);
    const bool highlighted = item->showDecorationSelected && (item->state & QStyle::State_Selected);
    painter->setPen(item->palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    if (item->state & QStyle::State_NoChange)
        painter->setBrush(item->palette.brush(QPalette::Button));
    if (side < 0)
        side = style->pixelMetric(QStyle::PM_IndicatorWidth, opt, widget);
    const QRect &r = item->rect;
    // The square is centred with rounding: a side of 13 in a cell 20 wide leaves 7, and 3.5 rounds
    // to an offset of 4.
    const QRect box(r.x() + qRound((r.width() - side) / 2.0), r.y() + qRound((r.height() - side) / 2.0), side, side);
    painter->drawRects(&box, 1);
    if (!(item->state & QStyle::State_Off)) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        const double w = box.width();
        const double h = box.height();
        // The tick scales with the box. For a side of 13, m is 2.69 and the path runs from about
        // 4.12, 6.11 down to 6.5, 10.31 and up to 10.31, 2.69, before it is moved to the box.
        // Taking x values from h works because the box is square.
        const double m = 0.13 * w + 1.0;
        QPainterPath path;
        path.moveTo(0.11 * h + m, 0.47 * h);
        path.lineTo(0.5 * h, h - m);
        path.lineTo(h - m, m);
        path.translate(box.left() - 1, box.top());
        if (!markWithBoxPen)
            painter->setPen(QPen(item->palette.color(QPalette::Text), 1.0, Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
    painter->restore();
    return true;
}

bool OfficeStylePrivate::drawPanelItemViewItem(const QStyleOption *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    return ZvlClassicStyle::drawViewItemPanel(q->proxy(), opt, painter, widget, 0.07);
}

// Paints the row in layers: the alternate colour, the selection or hover fill from a cached
// pixmap, then the item's own background brush. The pixmap is drawn whole or in slices, depending
// on where the cell sits in its row. hoverLightness sets how far the highlight colour is lightened
// for hovering.
bool ZvlClassicStyle::drawViewItemPanel(const QStyle *style, const QStyleOption *opt, QPainter *painter,
                                        const QWidget *widget, double hoverLightness)
{

    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt);
    if (item == nullptr)
        return false;
    // These defaults hold when the widget is not an item view: rows are selected as a whole and
    // hovering is shown. A view with NoSelection gets no hover fill, since clicking there selects
    // nothing.
    QAbstractItemView::SelectionBehavior behavior = QAbstractItemView::SelectRows;
    bool selectable = true;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        behavior = view->selectionBehavior();
        selectable = view->selectionMode() != QAbstractItemView::NoSelection;
    }
    const bool selected = item->state & QStyle::State_Selected;
    const bool active = item->state & QStyle::State_Active;
    const bool hover = selectable && (item->state & QStyle::State_MouseOver);

    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(item->rect, item->palette.brush(QPalette::AlternateBase));

    const QPalette::ColorGroup group = !(item->state & QStyle::State_Enabled) ? QPalette::Disabled
        : active                                                               ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QRect focusRect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, opt, widget);
    // The fill is normally as wide as the focus rectangle plus one pixel on each side, which is
    // why it is later drawn from focusRect.left() - 1. Row selection or a selected decoration
    // widens it to the whole item.
    QSize size(focusRect.width() + 2, item->rect.height());
    if (item->showDecorationSelected || behavior == QAbstractItemView::SelectRows)
        size.setWidth(item->rect.width());

    // An empty size has to be kept out, because it would give a null pixmap that no painter can
    // work on.
    if ((selected || hover) && size.width() > 0 && size.height() > 0) {
        const QColor fillColour = selected
            ? item->palette.color(group, QPalette::Highlight)
            : ZvlClassicStyle::lighter(item->palette.color(group, QPalette::Highlight), hoverLightness);
        // The colour is part of the key: palettes, themes and looks differ in
        // it, and a pixmap cached for one must not paint another.
        const QString key = QStringLiteral("zvlvdelegate-%1-%2-%3-%4-%5-%6")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(selected))
                                .arg(int(active))
                                .arg(int(hover))
                                .arg(fillColour.rgba(), 8, 16, QLatin1Char('0'));
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter fill(&pixmap);
            if (selected)
                fill.fillRect(pixmap.rect(), item->palette.brush(group, QPalette::Highlight));
            else
                fill.fillRect(pixmap.rect(), fillColour);
            // The painter has to be finished before the pixmap is shared with the cache, as a
            // pixmap must not be copied while it is being painted on.
            fill.end();
            QPixmapCache::insert(key, pixmap);
        }
        const QRect &r = item->rect;
        const int L = r.left();
        const int R = r.right();
        const int T = r.top();
        const int H = r.height();
        const int pw = pixmap.width();
        const int ph = pixmap.height();
        const bool rightToLeft = item->direction == Qt::RightToLeft;
        if (!item->showDecorationSelected) {
            painter->drawPixmap(focusRect.left() - 1, T, pixmap);
        } else {
            switch (item->viewItemPosition) {
            case QStyleOptionViewItem::Middle:
                // A middle cell leaves out the two outer columns at each side of the pixmap and
                // stretches the rest over the full width, so neighbouring cells join without a
                // visible edge.
                painter->drawPixmap(QRect(L, T, R - L + 1, H), pixmap, QRect(2, 0, pw - 4, ph));
                break;
            case QStyleOptionViewItem::Beginning:
            case QStyleOptionViewItem::End: {
                // Right-to-left layouts swap the ends. Beginning is the left end only in
                // left-to-right, and End is the left end only in right-to-left; the inequality
                // covers all four cases.
                const bool leftEnd = (item->viewItemPosition == QStyleOptionViewItem::Beginning) != rightToLeft;
                if (leftEnd) {
                    painter->drawPixmap(QRect(L, T, 2, H), pixmap, QRect(0, 0, 2, H));
                    painter->drawPixmap(QRect(L + 2, T, R - L - 1, H), pixmap, QRect(2, 0, pw - 4, ph));
                } else {
                    // The right end takes the last two columns of the pixmap, which is as wide as
                    // the item in this branch. For an item from 0 to 99 the source starts at 98
                    // and the target at 98, and the stretched part fills the 98 columns before it.
                    painter->drawPixmap(QRect(R - 1, T, 2, H), pixmap, QRect(R - L - 1, 0, 2, H));
                    painter->drawPixmap(QRect(L, T, R - L - 1, H), pixmap, QRect(2, 0, pw - 4, ph));
                }
                break;
            }
            default: painter->drawPixmap(L, T, pixmap); break;
            }
        }
    }

    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        // Anchors a patterned or textured brush to the item's corner, so that it moves with the
        // item instead of staying fixed to the painter. The former origin is put back for later
        // items.
        painter->setBrushOrigin(item->rect.topLeft());
        painter->fillRect(item->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

void ZvlClassicStyle::drawGallerySeparator(const QStyle *style, const RibbonGalleryItemStyleOption *item,
                                           QPainter *painter, const QColor &text)
{
    const QRect &r = item->rect;
    painter->fillRect(r, item->palette.color(QPalette::Mid));
    // QRect::bottom() is the last row inside the rectangle, so the light line lies on the row
    // above it and one row of the Mid fill remains below.
    painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 1),
                      ZvlStylePaintHelpers::outlineMidlight(item->palette));
    const QFont oldFont = painter->font();
    QFont bold = oldFont;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    style->drawItemText(painter, r.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                        withRole(item->palette, QPalette::WindowText, text), true, item->caption,
                        QPalette::WindowText);
    painter->setFont(oldFont);
}

// Leaves the painter with a changed pen, brush and translation, so the caller must wrap the call
// in save() and restore(), as drawCheckIndicator() does. The margin keeps the tick's ends away
// from the box edge.
void ZvlClassicStyle::drawCheckMark(QPainter *painter, const QPointF &topLeft, double side, double margin,
                                    const QColor &mark, const QWidget *widget)
{
    // The pen is 13 percent of the side, but at least 1.5 scaled pixels and at most a fifth of the
    // side. At a scale of 1, a side of 13 gives 1.69; a side of 6 is first raised to 1.5 and then
    // capped at 1.2, so that small ticks do not fill the box.
    const double width = qMin(qMax(0.13 * side, CommonStylePrivate::dpiScaledF(1.5, widget)), 0.2 * side);
    painter->setPen(QPen(QBrush(mark), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->translate(CommonStylePrivate::dpiScaledF(-0.8, widget), CommonStylePrivate::dpiScaledF(0.5, widget));
    QPainterPath path;
    path.moveTo(0.11 * side + margin, 0.47 * side);
    path.lineTo(0.5 * side, side - margin);
    path.lineTo(side - margin, margin);
    path.translate(topLeft);
    painter->drawPath(path);
}

void ZvlClassicStyle::drawCheckIndicator(QPainter *painter, const QStyleOption *opt, const QColor &mark,
                                         bool cosmeticFrame, const QWidget *widget)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    // An outline one pixel wide covers one column and one row more than its rectangle, so the box
    // is shrunk to keep the frame inside opt->rect.
    const QRect box = opt->rect.adjusted(0, 0, -1, -1);
    const bool enabled = opt->state & QStyle::State_Enabled;
    const QColor text = opt->palette.color(QPalette::Text);
    const QColor highlight = opt->palette.color(QPalette::Highlight);
    const QColor deep = darker(highlight, 0.14);
    QColor fill = opt->palette.color(QPalette::Window);
    QColor border = text;
    // Sunken is tested before hover because a pressed box is normally under the mouse as well. A
    // disabled box keeps the text colour as its border in both states.
    if (opt->state & QStyle::State_Sunken) {
        fill = deep;
        border = enabled ? deep : text;
    } else if (opt->state & QStyle::State_MouseOver) {
        fill = highlight;
        border = enabled ? deep : text;
    }
    QPen framePen(border);
    // A cosmetic pen keeps its width when the painter is scaled; otherwise the frame grows with
    // the scale.
    framePen.setCosmetic(cosmeticFrame);
    painter->setPen(framePen);
    painter->setBrush(fill);
    painter->drawRects(&box, 1);

    const double m = 0.13 * box.width() + 1.0;
    // The undecided state is tested before State_On and shows a translucent inner square instead
    // of a tick. For a box width of 12, m is 2.56, the inset rounds to 3 and the inner square is 6
    // wide.
    if (opt->state & QStyle::State_NoChange) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        QColor from = mark;
        from.setAlpha(80);
        QColor to = mark;
        to.setAlpha(140);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter->setBrush(gradient);
        QColor edge = mark;
        edge.setAlpha(180);
        painter->setPen(thinPen(edge));
        const int inset = qRound(m);
        const QRect inner = box.adjusted(inset, inset, -inset, -inset);
        painter->drawRects(&inner, 1);
    } else if (opt->state & QStyle::State_On) {
        drawCheckMark(painter, box.topLeft(), box.height(), m, mark, widget);
    }
    painter->restore();
}

void ZvlClassicStyle::drawRadioIndicator(QPainter *painter, const QStyleOption *opt, const QColor &mark)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect &r = opt->rect;
    const QPointF centre((r.left() + r.right()) / 2 + 1, (r.top() + r.bottom()) / 2 + 1);
    const int w = r.width();
    // Works in whole numbers so that the radius fits odd and even widths: 13 gives 13 / 2 - 1 = 5,
    // and 14 gives 15 / 2 - 1 = 6. The missing pixel leaves room for the outline.
    const double radius = double((w + (w + 1) % 2) / 2 - 1);
    const QColor highlight = opt->palette.color(QPalette::Highlight);
    const QColor deep = darker(highlight, 0.14);
    const QColor text = opt->palette.color(QPalette::Text);
    const bool enabled = opt->state & QStyle::State_Enabled;
    QColor brush = opt->palette.color(QPalette::Window);
    if (opt->state & QStyle::State_Sunken)
        brush = deep;
    else if (opt->state & QStyle::State_MouseOver)
        brush = highlight;
    painter->setPen(enabled && (opt->state & (QStyle::State_MouseOver | QStyle::State_Sunken)) ? deep : text);
    painter->setBrush(brush);
    painter->drawEllipse(centre, radius, radius);
    // The dot also appears while the button is pressed, before it is switched on. For a radius of
    // 5 it has a radius of about 2.16.
    if (opt->state & (QStyle::State_On | QStyle::State_Sunken)) {
        QColor dotPen = mark;
        QColor dotBrush = mark;
        dotPen.setAlpha(200);
        dotBrush.setAlpha(180);
        painter->setPen(dotPen);
        painter->setBrush(dotBrush);
        painter->drawEllipse(centre, radius / 2.32, radius / 2.32);
    }
    painter->restore();
}

// Returns false only for a wrong option type or a null painter. The flat fill and the outline are
// independent of each other: without the Flat feature the background is left as it is, and a line
// width of 0 leaves out the outline. Inside a menu neither is drawn.
bool ZvlClassicStyle::drawGalleryFrame(const QStyleOption *opt, QPainter *painter, const QWidget *widget,
                                       const QColor &flatFill)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
    if (frame == nullptr || painter == nullptr)
        return false;
    // Inside a menu the gallery takes the menu's own background.
    if (widget != nullptr && qobject_cast<const QMenu *>(widget->parentWidget()) != nullptr) {
        painter->fillRect(opt->rect, widget->parentWidget()->palette().brush(QPalette::Base));
        return true;
    }
    if (frame->features & QStyleOptionFrame::Flat)
        painter->fillRect(opt->rect, flatFill);
    if (frame->lineWidth > 0) {
        const QPen oldPen = painter->pen();
        const QBrush oldBrush = painter->brush();
        painter->setPen(opt->palette.color(QPalette::Midlight));
        painter->setBrush(Qt::NoBrush);
        zvl_drawRect(painter, opt->rect);
        painter->setBrush(oldBrush);
        painter->setPen(oldPen);
    }
    return true;
}

bool OfficeStylePrivate::drawPanelTipLabel(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr)
        return false;
    const QColor base = opt->palette.color(QPalette::ToolTipBase);
    // The gradient has to go down first, as the frame image is painted over it. The 3 pixel
    // margins are passed along with the image, and the image's result is what the caller gets.
    StyleHelper::drawGradientFill(*painter, opt->rect, ZvlClassicStyle::lighter(base, 2.5), base, true);
    return drawWidgetPixmap(QStringLiteral("ToolTip"), QStringLiteral("Image_TooltipFrame"), opt->rect, painter,
                            QMargins(3, 3, 3, 3), QColor(0xFF, 0x00, 0xFF));
}

// Draws gradient, frame image and text in that order. When the image cannot be drawn, the common
// key tip takes over on top of the gradient. A wrong option type returns true, so nothing is
// painted in its place.
bool OfficeStylePrivate::drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *tip = qstyleoption_cast<const TextStyleOption *>(opt);
    if (tip == nullptr)
        return true;
    StyleHelper::drawGradientFill(*painter, opt->rect, opt->palette.color(QPalette::Light),
                                  opt->palette.color(QPalette::Midlight), true);
    if (!drawWidgetPixmap(QStringLiteral("ToolTip"), QStringLiteral("Image_TooltipFrame"), opt->rect, painter,
                          QMargins(3, 3, 3, 3), QColor(0xFF, 0x00, 0xFF)))
        return CommonStylePrivate::drawRibbonKeyTip(opt, painter, widget);
    q->proxy()->drawItemText(painter, opt->rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap,
                                 opt->palette, opt->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}

// Draws side tabs by turning the painter, so that icon and text can be painted as if the tab were
// horizontal. The rectangles used after the turn must therefore be given in the turned
// coordinates, not in those of the tab bar.
bool OfficeStylePrivate::drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr)
        return false;
    const QStyle *style = q->proxy();
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;

    QRect r = tab->rect;
    const bool east = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
    const bool west = tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest;
    const bool rotated = east || west;
    if (rotated) {
        painter->save();
        if (east) {
            // For an east tab the origin goes to the top right corner and x then runs downwards;
            // for a west tab it goes to the bottom left corner and x runs upwards. The added 1 is
            // needed because right() and bottom() name the last pixel inside.
            painter->translate(r.right() + 1, r.top());
            painter->rotate(90);
        } else {
            painter->translate(r.left(), r.bottom() + 1);
            painter->rotate(-90);
        }
    }
    QRect textRect;
    QRect iconRect;
    tabBarTabLayout(tab, widget, textRect, iconRect);
    // Only the icon rectangle of the layout call is kept. The text rectangle is asked from the
    // proxy style, so a style placed on top can move the text.
    textRect = style->subElementRect(QStyle::SE_TabBarTabText, opt, widget);

    if (!tab->icon.isNull()) {
        const qreal dpr = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
        const QPixmap pixmap = tab->icon.pixmap(tab->iconSize, dpr,
                                                (tab->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled,
                                                (tab->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }

    // Works on a copy because drawItemText() is given the WindowText role: selected tabs, and tabs
    // inside a QDialog at any depth, get the Text colour by having it stored under that role.
    QPalette palette = tab->palette;
    if ((tab->state & QStyle::State_Selected) || ZvlClassicStyle::selfOrAncestorInherits(widget, "QDialog"))
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
    style->drawItemText(painter, textRect, flags, palette, tab->state & QStyle::State_Enabled, tab->text,
                        QPalette::WindowText);
    if (rotated)
        painter->restore();
    return true;
}

// OfficeStyle

OfficeStyle::OfficeStyle(OfficeStylePrivate &d)
    : CommonStyle(d)
{
    zvl_registerClassicStyleResources();
}

OfficeStyle::~OfficeStyle() = default;

QColor OfficeStyle::accentColor() const
{
    Q_D(const OfficeStyle);
    return d->accentColor;
}

OfficeStyle::AccentColor OfficeStyle::accentIndexColor() const
{
    Q_D(const OfficeStyle);
    return AccentColor(d->accentIndex);
}

// Compares the index and not the colour. After a free colour the index is -1, so choosing a table
// entry takes effect even if it has the same colour. Index and colour have to change together
// inside the update pair, so that whatever it refreshes sees both new values.
void OfficeStyle::setAccentColor(AccentColor index)
{
    Q_D(OfficeStyle);
    if (d->accentIndex == int(index))
        return;
    d->beginUpdate(true);
    d->accentIndex = int(index);
    d->accentColor = OfficeStylePrivate::accentIndexToColor(int(index));
    d->endUpdate(true);
}

// Marks the index as -1, since the colour no longer comes from the table. A colour equal to the
// current one returns early and leaves the index alone: with the first entry active, setting
// 0x2B579A as a colour keeps index 0.
void OfficeStyle::setAccentColor(const QColor &color)
{
    Q_D(OfficeStyle);
    if (d->accentColor == color)
        return;
    d->beginUpdate(true);
    d->accentIndex = -1;
    d->accentColor = color;
    d->endUpdate(true);
}

bool OfficeStyle::isActiveTabAccented() const
{
    Q_D(const OfficeStyle);
    return d->activeTabAccented;
}

void OfficeStyle::setActiveTabAccented(bool accented)
{
    Q_D(OfficeStyle);
    if (d->activeTabAccented == accented)
        return;
    d->beginUpdate(true);
    d->activeTabAccented = accented;
    d->endUpdate(true);
}

bool OfficeStyle::isMDIWindowTitleIgnored() const
{
    Q_D(const OfficeStyle);
    return d->ignoreMDIWindowTitle;
}

// Only stores the flag, without the update pair used by the accent setters, so the new value
// counts from the next time it is read. setPopupDecoration() works the same way.
void OfficeStyle::setMDIWindowTitleIgnored(bool ignore)
{
    Q_D(OfficeStyle);
    d->ignoreMDIWindowTitle = ignore;
}

OfficeStyle::OfficePopupDecoration OfficeStyle::popupDecoration() const
{
    Q_D(const OfficeStyle);
    return OfficePopupDecoration(d->popupDecoration);
}

void OfficeStyle::setPopupDecoration(OfficePopupDecoration decoration)
{
    Q_D(OfficeStyle);
    d->popupDecoration = int(decoration);
}

void OfficeStyle::polish(QWidget *widget)
{
    Q_D(OfficeStyle);
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    static const char *const hovered[] = { "QCheckBox", "QRadioButton",     "QToolButton", "QComboBox",
                                           "QLineEdit", "QScrollBar",       "QGroupBox",   "QTabBar",
                                           "QAbstractSpinBox", "QSlider",   "QTabWidget",  "QAbstractButton" };
    // WA_Hover makes Qt repaint a widget when the mouse enters or leaves it; without it the hover
    // states painted above would not follow the mouse. One match is enough, so the loop stops
    // there.
    for (const char *name : hovered) {
        if (widget->inherits(name)) {
            widget->setAttribute(Qt::WA_Hover);
            break;
        }
    }
    // An item view paints its items on its viewport, so the hover attribute has to be set there
    // and not on the view. The static cast is valid because all three classes derive from
    // QAbstractItemView.
    if (qobject_cast<QListView *>(widget) != nullptr || qobject_cast<QTreeView *>(widget) != nullptr
        || qobject_cast<QTableView *>(widget) != nullptr)
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    else if (auto *tabBar = qobject_cast<QTabBar *>(widget))
        tabBar->setExpanding(false);

    if (auto *area = qobject_cast<QMdiArea *>(widget)) {
        // The area's own background must be stored before it is replaced, because unpolish() puts
        // this brush back.
        d->savedMdiBackground = area->background();
        area->setBackground(area->palette().brush(QPalette::Dark));
    } else if (widget->inherits("RibbonBar")) {
        widget->setAttribute(Qt::WA_MacSmallSize);
    } else if (widget->inherits("QTipLabel")) {
        widget->setContentsMargins(3, 4, 4, 4);
    }
}

void OfficeStyle::unpolish(QWidget *widget)
{
    Q_D(OfficeStyle);
    CommonStyle::unpolish(widget);
    if (widget == nullptr)
        return;
    if (widget->inherits("RibbonBar"))
        widget->setAttribute(Qt::WA_MacSmallSize, false);
    if (auto *area = qobject_cast<QMdiArea *>(widget))
        area->setBackground(d->savedMdiBackground);
}

void OfficeStyle::polish(QApplication *app)
{
    CommonStyle::polish(app);
}

void OfficeStyle::polish(QPalette &palette)
{
    CommonStyle::polish(palette);
}

// Sub-windows of an MDI area go straight to QProxyStyle and so skip the answers of CommonStyle,
// which matches how subControlRect() treats their title bars. Hints not handled in the switch go
// on to CommonStyle.
int OfficeStyle::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QProxyStyle::styleHint(hint, opt, widget, returnData);
    switch (hint) {
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking: return 1;
    case SH_ToolTip_Mask:
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
            if (opt != nullptr) {
                const QRect &r = opt->rect;
                // Cuts the four corner pixels out of the tip's rectangle to round it slightly; 100
                // by 20 leaves 1996 pixels. Without a mask to fill or an option to read, the
                // common answer is used.
                QRegion region(r);
                region -= QRect(r.left(), r.top(), 1, 1);
                region -= QRect(r.right(), r.top(), 1, 1);
                region -= QRect(r.right(), r.bottom(), 1, 1);
                region -= QRect(r.left(), r.bottom(), 1, 1);
                mask->region = region;
                return 1;
            }
        }
        break;
    default: break;
    }
    return CommonStyle::styleHint(hint, opt, widget, returnData);
}

QRect OfficeStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                  const QWidget *widget) const
{
    if (cc == CC_TitleBar && widget != nullptr) {
        if (widget->inherits("QMdiSubWindow"))
            return QProxyStyle::subControlRect(cc, opt, sc, widget);
        return CommonStyle::subControlRect(cc, opt, sc, widget);
    }
    QRect r = CommonStyle::subControlRect(cc, opt, sc, widget);
    if (cc == CC_ComboBox && sc == SC_ComboBoxArrow) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt)) {
            const int m = combo->frame ? CommonStylePrivate::dpiScaled(2, widget) : 0;
            const QRect &o = combo->rect;
            QRect arrow;
            // The arrow area covers the full height and reaches to the right edge, frame included.
            // For a framed box from 0 to 99 at a scale of 1 its left is 99 - 2 - 16 + 1 = 82, so
            // it is 18 wide; visualRect() then moves it to the left side for right-to-left.
            arrow.setCoords(o.right() - m - CommonStylePrivate::dpiScaled(16, widget) + 1, o.top(), o.right(),
                            o.bottom());
            return visualRect(combo->direction, o, arrow);
        }
    } else if (cc == CC_Slider) {
        return ZvlClassicStyle::officeSliderRect(proxy(), opt, sc, r, widget);
    }
    return r;
}

QSize OfficeStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                    const QWidget *widget) const
{
    // Has to come before both calls below, because the helper reads a menu item option without
    // checking its type. The caller gets an invalid size instead.
    if (ct == CT_MenuItem && qstyleoption_cast<const QStyleOptionMenuItem *>(opt) == nullptr)
        return QSize(-1, -1);
    const QSize s = CommonStyle::sizeFromContents(ct, opt, contentsSize, widget);
    const QSize result = ZvlClassicStyle::officeSizeFromContents(proxy(), ct, opt, s, widget);
    // The helper answers -1 by -1 for types it does not adjust. Any result without a positive
    // width and height is dropped in favour of the common size.
    if (result.width() <= 0 || result.height() <= 0)
        return s;
    return result;
}

QPixmap OfficeStyle::standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const
{
    Q_D(const OfficeStyle);
    if (sp == SP_ArrowUp) {
        // A missing option counts as enabled and so gives the black arrow. If the image cannot be
        // loaded, the common style supplies the pixmap.
        const bool disabled = opt != nullptr && !(opt->state & State_Enabled);
        const QPixmap pixmap = d->standardPixmap(QStringLiteral("Image_ShadedArrowUp"),
                                                 disabled ? CommonStylePrivate::Gray : CommonStylePrivate::Black,
                                                 widget);
        if (!pixmap.isNull())
            return pixmap;
    }
    return CommonStyle::standardPixmap(sp, opt, widget);
}
