// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle_ribbon_p.h"
#include "ribbonstyleoption.h"
#include "styleclasses_p.h"

#include <paintinghelpers.h>
#include <stylepainthelpers_p.h>

#include <QtCore/qregularexpression.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>
#include <climits>

// Sizes, hints, geometry and standard pixmaps of the ribbon's widgets. The
// ribbon's classes are known by class name only, so subclasses match.

using ZvlRibbonStyle::isOption;

// Hiding is added to showing, not put in its place: the ampersand is still taken out of the text,
// and only the underline goes.
int ZvlRibbonStyle::mnemonicFlags(const QStyle *proxy, const QStyleOption *opt, const QWidget *widget)
{
    int flags = Qt::TextShowMnemonic;
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    return flags;
}

int ZvlRibbonStyle::reducedGroupTextFlags(const QStyle *proxy, const QStyleOption *opt, const QWidget *widget)
{
    return Qt::AlignHCenter | Qt::TextWordWrap | mnemonicFlags(proxy, opt, widget);
}

// Splits the state of one button into a state for its label and one for its arrow. Sunken is taken
// off first, and an auto-raise button loses Raised unless it is enabled and under the mouse. The
// arrow copies the label's state before Sunken is put back, because the two differ from there on:
// a press anywhere sinks the arrow, but the label sinks only when SC_ToolButton is the active
// part.
ZvlRibbonStyle::LabelStates ZvlRibbonStyle::labelStates(const QStyleOptionComplex *opt)
{
    const QStyle::State state = opt->state;
    LabelStates states;
    states.label = state & ~QStyle::State_Sunken;
    if ((state & QStyle::State_AutoRaise) && !((state & QStyle::State_MouseOver) && (state & QStyle::State_Enabled)))
        states.label &= ~QStyle::State_Raised;
    states.arrow = states.label;
    if (state & QStyle::State_Sunken) {
        states.arrow |= QStyle::State_Sunken;
        if (opt->activeSubControls & QStyle::SC_ToolButton)
            states.label |= QStyle::State_Sunken;
    }
    return states;
}

void ZvlRibbonStyle::paintRect(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &outline)
{
    const QBrush oldBrush = painter->brush();
    ZvlPen pen(painter, outline, 1);
    painter->setBrush(fill);
    zvl_drawRect(painter, rect);
    painter->setBrush(oldBrush);
}

// Runs of non-word characters separate the words and empty parts are dropped, so "Show/Hide..."
// gives "Hide". Text with no word in it comes back whole, so the result is empty only for empty
// text.
QString ZvlRibbonStyle::lastWord(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral("\\W+"));
    const QStringList words = text.split(separator, Qt::SkipEmptyParts);
    return words.isEmpty() ? text : words.last();
}

namespace
{
bool isSystemMenuWidget(const QWidget *widget)
{
    return ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonSystemMenu)
        || ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonPageSystemPopup);
}

bool isToolButtonOption(const QStyleOption *opt)
{
    return opt != nullptr && opt->type == QStyleOption::SO_ToolButton && opt->version > 0;
}

// Width of a group collapsed to a single button, the larger of the padded icon and the caption
// wrapped to one word a line, plus a margin on both sides. Unscaled, a 32 pixel icon and a caption
// 40 wide give max(44, 40) + 6, or 50.
int reducedGroupWidth(const QStyle *proxy, const RibbonGroupStyleOption *opt, const QWidget *widget)
{
    const int m3 = CommonStylePrivate::dpiScaled(3, widget);
    const int m6 = CommonStylePrivate::dpiScaled(6, widget);
    const int flags = ZvlRibbonStyle::reducedGroupTextFlags(proxy, opt, widget);
    const QFontMetrics &fm = opt->fontMetrics;
    // One pixel wide: every word gets a line of its own.
    const QRect column(0, 0, 1, opt->rect.height());
    QRect r = fm.boundingRect(column, flags, opt->text);
    // Measured with the same flags and column as the caption, so a taller caption means it really
    // has more than one line.
    const int line = fm.boundingRect(column, flags, QStringLiteral("Ag")).height();
    if (r.height() > line) {
        // The last line carries the drop-down indicator.
        const int ind = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
        // The last word is centred within the caption's width, so the indicator may fit beside it
        // without widening. With the caption on 0 to 49, the word on 10 to 39, an indicator of 12
        // and a gap of 3, the right edge moves to 54.
        const QRect b = fm.boundingRect(r, flags, ZvlRibbonStyle::lastWord(opt->text));
        r.setRight(std::max(r.right(), b.right() + ind + m3));
    }
    return std::max(opt->iconSize.width() + 2 * m6, r.width()) + 2 * m3;
}

QString buttonText(const QStyle *style, const QStyleOptionToolButton *opt, const QWidget *widget)
{
    QString text = opt->text;
    if (text.isEmpty())
        return QStringLiteral("XXX");
    if (style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        text = text.toUpper();
    return text;
}
} // namespace

// Answers the metrics that differ for ribbon widgets and gives ZVL_UNSET_VALUE for the rest,
// including a known metric asked for the wrong class of widget. The switch works on uint because
// the values come from two enums, QStyle's and CommonStyle's. A metric added here must also go
// into answersPixelMetric, and into pixelMetricClasses when its answer hangs on the widget's
// class.
int CommonStylePrivate::ribbonPixelMetric(QStyle::PixelMetric pm, const QStyleOption *opt, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    switch (uint(pm)) {
    case QStyle::PM_ScrollBarExtent:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonGallery))
            return dpiScaled(14, widget);
        break;
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
        if (isSystemMenuWidget(widget))
            return 0;
        break;
    case QStyle::PM_MenuPanelWidth:
        // The active popup is asked as well, so while an OfficePopupMenu is open the width is 1
        // whichever widget is passed.
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::OfficePopupMenu)
            || ZvlStyleClass::inherits(QApplication::activePopupWidget(), ZvlStyleClass::OfficePopupMenu))
            return 1;
        break;
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize:
        // The 32 pixels are scaled for the screen only under the Zarvel style.
        if (isSystemMenuWidget(widget))
            return isZarvelStyle() ? dpiScaled(32, widget) : 32;
        break;
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonBar))
            return 1;
        break;
    case QStyle::PM_TitleBarButtonSize:
        // The size follows a RibbonTabBar found under the area's parent: a bar 30 high gives 21.
        // Without such a bar the metric stays unset.
        if (qobject_cast<const QMdiArea *>(widget) != nullptr) {
            if (const QWidget *tabBar = ZvlPrivate::zvl_findChild(widget->parent(), "RibbonTabBar"))
                return qRound(tabBar->height() * 0.7);
        }
        break;
    case CommonStyle::PM_RibbonGroupReducedWidth:
        if (isOption(opt, RibbonGroupStyleOption::Type, 1))
            return reducedGroupWidth(q->proxy(), static_cast<const RibbonGroupStyleOption *>(opt), widget);
        break;
    // From here on the widget serves only for scaling; its class is not looked at.
    case CommonStyle::PM_RibbonVMarginCaptionSysMenu: return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonHMarginCaptionSysMenu: return dpiScaled(6, widget);
    case CommonStyle::PM_RibbonPopupMenuGripHeight: return dpiScaled(12, widget);
    case CommonStyle::PM_RibbonGroupContentMargin: return dpiScaled(3, widget);
    case CommonStyle::PM_RibbonLayoutHorizontalSpacing: return dpiScaled(2, widget);
    case CommonStyle::PM_RibbonOptionButtonIconSize: return dpiScaled(10, widget);
    case CommonStyle::PM_RibbonTabBarOverlap: return dpiScaled(1, widget);
    default: break;
    }
    return ZVL_UNSET_VALUE;
}

// True means that ribbonPixelMetric has a case for the metric, not that it will give a value: the
// widget or the option may still leave it unset.
bool ZvlRibbonStyle::answersPixelMetric(QStyle::PixelMetric pm)
{
    switch (uint(pm)) {
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_MenuPanelWidth:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_TitleBarButtonSize:
    case CommonStyle::PM_RibbonGroupReducedWidth:
    case CommonStyle::PM_RibbonVMarginCaptionSysMenu:
    case CommonStyle::PM_RibbonHMarginCaptionSysMenu:
    case CommonStyle::PM_RibbonPopupMenuGripHeight:
    case CommonStyle::PM_RibbonGroupContentMargin:
    case CommonStyle::PM_RibbonLayoutHorizontalSpacing:
    case CommonStyle::PM_RibbonOptionButtonIconSize:
    case CommonStyle::PM_RibbonTabBarOverlap: return true;
    default: return false;
    }
}

// The mask names the classes for which ribbonPixelMetric has an answer. 0 stands for metrics that
// a class mask does not describe: PM_MenuPanelWidth also looks at the active popup,
// PM_TitleBarButtonSize at an MDI area, and the ribbon's own metrics do not depend on the class.
// It therefore must not be read as "no answer".
quint64 ZvlRibbonStyle::pixelMetricClasses(QStyle::PixelMetric pm)
{
    using namespace ZvlStyleClass;
    // Keep in step with ribbonPixelMetric.
    switch (pm) {
    case QStyle::PM_ScrollBarExtent: return bit(RibbonGallery);
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_SmallIconSize: return bit(RibbonSystemMenu) | bit(RibbonPageSystemPopup);
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin: return bit(RibbonBar);
    default: return 0;
    }
}

int CommonStylePrivate::ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *,
                                        QStyleHintReturn *) const
{
    switch (uint(sh)) {
    case CommonStyle::SH_RibbonStyledFrame: return 1;
    case CommonStyle::SH_RibbonSysMenuButtonVisible:
        return config.styleHint(QString(), QStringLiteral("RibbonsSysMenuButtonVisible"), 1);
    case CommonStyle::SH_RecentFileListBackground:
        // The colour travels as an int. rgb() sets the alpha byte, so even black differs from the
        // 0 returned without an option.
        return opt != nullptr ? int(ZvlStylePaintHelpers::darkBackground(opt->palette).rgb()) : 0;
    case CommonStyle::SH_RibbonItemUpperCase:
        return config.styleHint(QString(), QStringLiteral("RibbonItemUpperCase"), 0);
    case CommonStyle::SH_RibbonBackstageHideTabs: return 0;
    default: break;
    }
    return ZVL_UNSET_VALUE;
}

// Splits a ribbon button into its main part and its menu part. Over an Office base style that
// style decides for every widget. Otherwise a widget, control or option that does not fit gives a
// rectangle of width and height -1, which differs from a default QRect and marks that there is no
// answer. The parts are worked out left to right and mirrored at the end.
QRect CommonStylePrivate::ribbonSubControlRect(QStyle::ComplexControl cc, const QStyleOptionComplex *opt,
                                               QStyle::SubControl sc, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (ZvlStyleClass::inherits(q->baseStyle(), ZvlStyleClass::OfficeStyle))
        return q->QProxyStyle::subControlRect(cc, opt, sc, widget);
    if (!ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonButton)
        || (cc != QStyle::CC_ToolButton && uint(cc) != CommonStyle::CC_RibbonButton) || !isToolButtonOption(opt))
        return QRect(0, 0, -1, -1);

    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QStyle *proxy = q->proxy();
    const int ind = proxy->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget);
    const int large = proxy->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
    // Large icon-only buttons and those with text under the icon are split into top and bottom,
    // the others into left and right.
    const bool tallSplit = (button->iconSize.width() == large && button->toolButtonStyle == Qt::ToolButtonIconOnly)
        || button->toolButtonStyle == Qt::ToolButtonTextUnderIcon;

    QRect rect = opt->rect;
    switch (sc) {
    case QStyle::SC_ToolButton:
        // The button gives up room only when MenuButtonPopup is set and PopupDelay is not; in
        // other cases it keeps the whole rectangle.
        if ((button->features & (QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::PopupDelay))
            == QStyleOptionToolButton::MenuButtonPopup) {
            // The menu's height is asked from the proxy, so the two parts meet even if a style
            // overrides it. On rows 0 to 65 with h at 26, the menu takes rows 39 to 65, which are
            // 27, and the button ends at 38.
            if (tallSplit)
                rect.adjust(0, 0, 0, -proxy->subControlRect(cc, opt, QStyle::SC_ToolButtonMenu, widget).height());
            else
                rect.adjust(0, 0, -ind, 0);
        }
        break;
    case QStyle::SC_ToolButtonMenu:
        if (tallSplit) {
            const QFontMetrics &fm = opt->fontMetrics;
            // The sample wraps onto two lines at this width, so the menu part has room for two
            // lines of text whatever the button's label is.
            const int w = fm.horizontalAdvance(QStringLiteral("XXXXXX"));
            const QRect narrowed(rect.x(), rect.y(), w, rect.height());
            const int h
                = fm.boundingRect(narrowed, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextHideMnemonic,
                                  QStringLiteral("XXXXXX XXXXXX"))
                      .height();
            // The bottom h + 1 rows wherever the button stands.
            rect.setTop(rect.bottom() - h);
        } else {
            // On columns 0 to 99 with an indicator of 12 the menu takes 88 to 99, and the button
            // above ends at 87.
            rect.setLeft(rect.right() - ind + 1);
        }
        break;
    default: break;
    }
    return QStyle::visualRect(opt->direction, opt->rect, rect);
}

QRect CommonStylePrivate::ribbonSubElementRect(QStyle::SubElement se, const QStyleOption *opt,
                                               const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (ZvlStyleClass::inherits(q->baseStyle(), ZvlStyleClass::OfficeStyle))
        return q->QProxyStyle::subElementRect(se, opt, widget);
    if (se == QStyle::SE_LineEditContents && ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonSearchBar)) {
        const QRect base = q->QProxyStyle::subElementRect(se, opt, widget);
        QRect rect = base;
        // The square left free at the right holds the search button.
        rect.setWidth(std::max(0, base.width() - base.height()));
        const Qt::LayoutDirection direction = opt != nullptr ? opt->direction : Qt::LeftToRight;
        // Mirroring is done within base and not within the option's rectangle, so the freed square
        // changes ends while the field's own margins stay.
        return QStyle::visualRect(direction, base, rect);
    }
    if (uint(se) == CommonStyle::SE_RibbonSysHeaderLabelPopupList && opt != nullptr) {
        const int textHeight = opt->fontMetrics.boundingRect(QStringLiteral("XXX")).height();
        const int v = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonVMarginCaptionSysMenu), opt,
                                                  widget);
        // One pixel narrower than the option rectangle, wherever it stands.
        return QRect(opt->rect.left(), opt->rect.top(), opt->rect.width() - 1, textHeight + 2 * v);
    }
    return QRect(0, 0, -1, -1);
}

namespace
{
QSize systemMenuItemSize(const CommonStyle *style, const QStyleOptionMenuItem *opt, const QSize &contentsSize,
                         const QWidget *widget);
} // namespace

// Gives the size of ribbon items, with QSize(-1, -1) meaning no answer. Contents smaller than 1 by
// 1 get no answer for menu bar items and tabs, as padding would make them look like a real size.
// Popup menu items with the wrong kind of option get their contents size back unchanged.
QSize CommonStylePrivate::ribbonSizeFromContents(QStyle::ContentsType ct, const QStyleOption *opt,
                                                 const QSize &contentsSize, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const int w = contentsSize.width();
    const int h = contentsSize.height();
    const bool validContents = w >= 1 && h >= 1;
    const bool menuItemOption = opt != nullptr && opt->type == QStyleOption::SO_MenuItem && opt->version > 0;

    switch (uint(ct)) {
    case QStyle::CT_ToolButton:
    case CommonStyle::CT_RibbonButton:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonButton))
            return ribbonButtonSizeFromContents(opt, contentsSize, widget);
        break;
    case QStyle::CT_MenuBarItem:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonBar) && validContents)
            return QSize(w + 5 * dpiScaled(3, widget) + 1, h + dpiScaled(5, widget));
        break;
    case QStyle::CT_TabBarTab:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonTabBar) && validContents)
            return QSize(w, h + dpiScaled(4, widget));
        break;
    case QStyle::CT_MenuItem:
        if (ZvlStyleClass::inherits(widget, ZvlStyleClass::OfficePopupMenu)) {
            if (!menuItemOption)
                return contentsSize;
            QSize size = q->QProxyStyle::sizeFromContents(ct, opt, contentsSize, widget);
            if (static_cast<const QStyleOptionMenuItem *>(opt)->menuItemType == QStyleOptionMenuItem::Separator)
                size.setHeight(h);
            return size;
        }
        if (isSystemMenuWidget(widget)) {
            if (!menuItemOption)
                return contentsSize;
            return systemMenuItemSize(q, static_cast<const QStyleOptionMenuItem *>(opt), contentsSize, widget);
        }
        break;
    case QStyle::CT_MdiControls: {
        // There are three ways out: a widget other than an MDI area keeps the contents size, an
        // area with no RibbonBar under its parent gets no answer, and the rest are measured by the
        // buttons shown.
        if (qobject_cast<const QMdiArea *>(widget) == nullptr)
            return contentsSize;
        if (ZvlPrivate::zvl_findChild(widget->parent(), "RibbonBar") == nullptr)
            return QSize(-1, -1);
        if (opt == nullptr || opt->type < QStyleOption::SO_Complex || opt->version <= 0)
            return contentsSize;
        const QStyle::SubControls controls = static_cast<const QStyleOptionComplex *>(opt)->subControls;
        int width = 0;
        for (QStyle::SubControl sc :
             { QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton }) {
            // Buttons are square with one pixel between: three of them at a height of 18 need 57.
            if (controls & sc)
                width += h + 1;
        }
        return QSize(width, h);
    }
    case CommonStyle::CT_RibbonSystemButton: return QSize(w + 2 * dpiScaled(5, widget), h + 2 * dpiScaled(1, widget));
    default: break;
    }
    return QSize(-1, -1);
}

namespace
{
// The height starts from the base style's size but the width from the bare contents, so the base
// style's own horizontal padding is not counted on top of the amounts added here.
QSize systemMenuItemSize(const CommonStyle *style, const QStyleOptionMenuItem *opt, const QSize &contentsSize,
                         const QWidget *widget)
{
    const auto dpiScaled = &CommonStylePrivate::dpiScaled;
    const QStyle *proxy = style->proxy();
    const QSize base = style->QProxyStyle::sizeFromContents(QStyle::CT_MenuItem, opt, contentsSize, widget);
    int width = contentsSize.width();
    int height = base.height();
    const int large = proxy->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
    const bool separator = opt->menuItemType == QStyleOptionMenuItem::Separator;
    if (separator) {
        height = 9;
    } else if (opt->icon.isNull()) {
        // An item without an icon is still at least as tall as a large icon; one with an icon also
        // gets a margin above and below it.
        height = std::max(base.height() - dpiScaled(2, widget), large);
        width -= dpiScaled(6, widget);
    } else {
        height = std::max(height, large + 2 * dpiScaled(2, widget));
    }
    if (opt->text.contains(QLatin1Char('\t'))) {
        width += dpiScaled(20, widget);
    } else if (opt->menuItemType == QStyleOptionMenuItem::SubMenu) {
        width += 12;
    } else if (opt->menuItemType == QStyleOptionMenuItem::DefaultItem) {
        QFont bold = opt->font;
        bold.setWeight(QFont::Bold);
        // The contents were measured in the normal font, so only the extra width of bold is added.
        width += QFontMetrics(bold, widget).horizontalAdvance(opt->text)
            - QFontMetrics(opt->font, widget).horizontalAdvance(opt->text);
    }
    // The icon column is at least 16 wide even in a menu without icons; unscaled that adds 16 + 12
    // + 15, or 43.
    width += std::max(opt->maxIconWidth, 16) + dpiScaled(12, widget) + 15;
    if (!separator && ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonPageSystemPopup)) {
        // Room for a title line and two description lines.
        const int fontHeight = QFontMetrics(opt->font, widget).height();
        // A font height of 14 gives 42 + 7 + 16, or 65, unscaled. Separators are kept out so that
        // they stay at 9.
        height = std::max(height, 3 * fontHeight + fontHeight / 2 + 2 * dpiScaled(8, widget));
    }
    return QSize(width, height);
}
} // namespace

// Measures the button from its option alone; the contents size passed in is ignored. The height of
// the contents is found first, since the width of several layouts depends on it, and the margins
// are added to the height at the end.
QSize CommonStylePrivate::ribbonButtonSizeFromContents(const QStyleOption *opt, const QSize &,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isToolButtonOption(opt))
        return QSize(-1, -1);
    const auto *button = static_cast<const QStyleOptionToolButton *>(opt);
    const QFontMetrics &fm = opt->fontMetrics;
    const int ind = q->pixelMetric(QStyle::PM_MenuButtonIndicator, opt, widget);
    const int large = q->proxy()->pixelMetric(QStyle::PM_LargeIconSize, opt, widget);
    const bool wordWrap = widget != nullptr && widget->property("wordWrap").toBool();
    const bool hasMenu = button->features & (QStyleOptionToolButton::Menu | QStyleOptionToolButton::HasMenu);
    const QSize icon = button->toolButtonStyle == Qt::ToolButtonTextOnly ? QSize(0, 0) : button->iconSize;
    const bool largeIcon = icon.width() == large;
    // Above and below the contents.
    const int margins = 2 * dpiScaled(4, widget);

    int width = 0;
    int h = 0;
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly) {
        // The text is not shown in this layout but still sets a least height. Unscaled, a 16 pixel
        // icon over a 14 pixel font with HasMenu and an indicator of 12 gives a width of 16 + 1 +
        // 4 + 12, or 33, and a height of 24. A large icon replaces that width with its own plus 4,
        // menu or not.
        const QString text = buttonText(q->proxy(), button, widget);
        h = std::max(icon.height(), fm.size(Qt::TextShowMnemonic, text).height());
        width = h;
        if ((button->features & QStyleOptionToolButton::HasMenu) || (button->subControls & QStyle::SC_ToolButtonMenu))
            width += dpiScaled(1, widget);
        if (largeIcon)
            width = icon.width() + dpiScaled(4, widget);
        else if (hasMenu)
            width += dpiScaled(4, widget) + ind;
    } else {
        const QString &text = button->text;
        const int sp = 2 * fm.horizontalAdvance(QLatin1Char(' '));
        int tw = 0;
        // Only a label under the icon is painted on two lines; beside the
        // icon or alone it keeps one line, and is measured so.
        if (wordWrap && button->toolButtonStyle == Qt::ToolButtonTextUnderIcon && text.contains(QLatin1Char(' '))) {
            // The label may break at one space; the second line carries the indicator.
            tw = 32767;
            // Tries each space as the break and keeps the narrowest result. With an indicator of
            // 12, halves of 30 and 70 need 82 while halves of 65 and 35 need 65, so the second
            // break wins and sp is added to it. The test above guarantees at least one space, so
            // the starting value does not survive.
            for (int k = text.indexOf(QLatin1Char(' ')); k >= 0; k = text.indexOf(QLatin1Char(' '), k + 1)) {
                const int before = fm.size(Qt::TextShowMnemonic, text.left(k)).width();
                const int after = fm.size(Qt::TextShowMnemonic, text.mid(k + 1)).width() + ind;
                tw = std::min(tw, sp + std::max(before, after));
            }
        } else {
            tw = fm.size(Qt::TextShowMnemonic, text).width() + sp;
        }
        const int th = fm.size(Qt::TextShowMnemonic, text).height();
        if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            width = std::max(icon.width(), tw);
            h = icon.height() + th;
        } else {
            h = std::max(icon.height(), th);
            // The label is painted after a square as tall as the button: a
            // tall font or a large margin makes that square wider than the
            // icon, and the label keeps its full room after it.
            if (button->toolButtonStyle == Qt::ToolButtonTextBesideIcon)
                width = tw + ZvlRibbonStyle::besideIconSide(h + margins, icon);
            else
                width = tw + dpiScaled(4, widget);
            if (hasMenu)
                width += dpiScaled(4, widget) + ind;
        }
    }
    const int height = h + margins;
    // Other buttons are at least as wide as they are tall, so a short label or a small icon gives
    // a square.
    if (!largeIcon)
        width = std::max(width, height);
    return QSize(width, height);
}

QPixmap CommonStylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                                 const QWidget *widget) const
{
    const char *name = nullptr;
    switch (uint(sp)) {
    case CommonStyle::SP_RibbonButtonPopupMenu: name = "Image_RibbonButtonPopupMenu"; break;
    case CommonStyle::SP_RibbonButtonGroupOption: name = "Image_GroupOption"; break;
    case CommonStyle::SP_RibbonShadedArrowUp: name = "Image_ShadedArrowUp"; break;
    case CommonStyle::SP_RibbonShadedArrowDown: name = "Image_ShadedArrowDown"; break;
    default: return QPixmap();
    }
    // Without an option the pixmap is drawn as for a disabled button.
    const bool enabled = opt != nullptr && (opt->state & QStyle::State_Enabled);
    ImageState state = enabled ? Black : Gray;
    // The order of the tests matters: each parent is followed only after the object below it has
    // matched its class, and the palette is read only after opt is known to be set. The lighter
    // images are used outside the Zarvel style alone, for a quick access button whose window
    // colour is dark.
    if (uint(sp) == CommonStyle::SP_RibbonButtonPopupMenu && !isZarvelStyle()
        && ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonQuickAccessButton)
        && ZvlStyleClass::inherits(widget->parent(), ZvlStyleClass::RibbonQuickAccessBar)
        && ZvlStyleClass::inherits(widget->parent()->parent(), ZvlStyleClass::RibbonTitleBarWidget) && opt != nullptr
        && !zvl_isColorLight(opt->palette.color(QPalette::Window))) {
        // A dark title bar.
        state = enabled ? White : LtGray;
    }
    return standardPixmap(QString::fromLatin1(name), state, widget);
}
