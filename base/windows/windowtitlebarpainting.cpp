// SPDX-License-Identifier: MIT
#include "windowtitlebar_paint_p.h"

#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>
#include <x11functions.h>
#include <zarveldpi.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qwidget.h>

#include <QtWidgets/qstyleoption.h>


// Lays out and paints the non-client area of a window through its QStyle, working from values
// passed in, with no state kept between calls. A TitleBarOptionSource snapshot is turned into
// style options; paintNonClientArea hands these to the style, then lets the hosted widget paint
// itself and adds the caption beside it. The two region painters prepare clipping, and in one case
// clearing, before running a callback supplied by the caller. Separate helpers divide the caption
// area, unite the button rectangles and fill in what lies behind material widgets.
ZvlPrivate::TitleBarWidgetPlacement ZvlPrivate::titleBarWidgetPlacement(const QRect &label, int captionWidth,
                                                                        const QSize &minimumSize,
                                                                        const QSize &maximumSize, const QSize &sizeHint,
                                                                        int align)
{
    TitleBarWidgetPlacement placement;
    placement.captionRect = label;

    // The side kept free for the caption is opposite the widget. With a label from x 100 to 499, a
    // caption 120 wide and right alignment, the area runs from 220 to 499.
    QRect area = align == TitleBarWidgetAlignLeft
        ? QRect(QPoint(label.left(), label.top()), QPoint(label.right() - captionWidth, label.bottom()))
        : QRect(QPoint(label.left() + captionWidth, label.top()), QPoint(label.right(), label.bottom()));
    // The maximum is applied last, so it wins over a larger minimum. setWidth keeps the left edge,
    // so these bounds move the right edge, to which a right-aligned widget is anchored.
    area.setWidth(qMax(area.width(), minimumSize.width()));
    area.setWidth(qMin(area.width(), maximumSize.width()));

    const Qt::Alignment alignment
        = align == TitleBarWidgetAlignLeft ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter);
    // The size comes from sizeHint alone, even if it is larger than the area. LeftToRight keeps
    // alignedRect from mirroring the alignment, which the caption arithmetic below relies on.
    QRect widgetRect = QStyle::alignedRect(Qt::LeftToRight, alignment, sizeHint, area);
    if (align == TitleBarWidgetAlignClient) {
        widgetRect.setLeft(label.left());
        widgetRect.setRight(label.right());
    }
    // Whatever the size hint or the minimum width pushed outside the caption area is cut off here.
    placement.widgetRect = widgetRect & label;

    // QRect::right() is left + width - 1, so both differences are one less than the widths and the
    // ones cancel out. In the example above, a 200 wide widget covers 300 to 499, rest is 399 -
    // 199 = 200, and the caption gets 100 to 299. A client-aligned widget leaves a rest of 0 and
    // so an empty caption rectangle, for which the text painters draw nothing.
    const int rest
        = qMax(0, (label.right() - label.left()) - (placement.widgetRect.right() - placement.widgetRect.left()));
    if (align == TitleBarWidgetAlignLeft)
        placement.captionRect.setLeft(placement.captionRect.right() - rest);
    else
        placement.captionRect.setRight(placement.captionRect.left() + rest - 1);
    return placement;
}

void ZvlPrivate::paintTitleBarCaption(QPainter *painter, const QRect &rect, const QColor &color, const QString &text)
{
    if (rect.isEmpty())
        return;
    CommonStylePrivate::drawTitleBarText(painter, rect, color, text);
}

QRect ZvlPrivate::titleBarSysButtonsRect(const QStyle *style, const QStyleOptionTitleBar *option, Qt::WindowFlags flags,
                                         Qt::WindowStates states, const QWidget *window)
{
    if (style == nullptr || option == nullptr || window == nullptr)
        return QRect();
    const bool minimized = states & Qt::WindowMinimized;
    const bool maximized = states & Qt::WindowMaximized;
    // The normal button stands in for whichever button the state makes pointless: a maximized
    // window with both hints has minimize and normal, but not maximize. Close depends on the
    // system menu hint, and shade and unshade share one hint.
    const struct
    {
        QStyle::SubControl sc;
        bool allowed;
    } buttons[] = {
        { QStyle::SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint) },
        { QStyle::SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized },
        { QStyle::SC_TitleBarNormalButton,
          ((flags & Qt::WindowMinimizeButtonHint) && minimized)
              || ((flags & Qt::WindowMaximizeButtonHint) && maximized) },
        { QStyle::SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized },
        { QStyle::SC_TitleBarShadeButton, bool(flags & Qt::WindowShadeButtonHint) },
        { QStyle::SC_TitleBarUnshadeButton, bool(flags & Qt::WindowShadeButtonHint) },
        { QStyle::SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint) },
    };
    QRect united;
    for (const auto &button : buttons) {
        // A button counts when the option requests it and the window permits it. Uniting with a
        // null rectangle changes nothing, so a button without a place does not pull the result
        // towards the origin.
        if ((option->subControls & button.sc) && button.allowed)
            united |= style->subControlRect(QStyle::CC_TitleBar, option, button.sc, window);
    }
    // Without this check, the widening below would turn a null rectangle into one 4 pixels wide,
    // which no longer tests as null.
    if (united.isNull())
        return QRect();
    return united.adjusted(-2, 0, 2, 0);
}

namespace
{
// WindowTitleBar::SystemButton values.
constexpr int sysMenuButton = 0x1;
// These are tested as bits of TitleBarOptionSource::systemButtons. Nothing here ties the literals
// to the enum, so a change there must be repeated here.
constexpr int backButton = 0x4;
constexpr int darkModeButton = 0x8;
constexpr int settingsButton = 0x10;

// Both options get their margins here, so that title bar and frame agree on the title height as
// the top margin, whatever top the source's frame margins hold.
QMarginsF optionFrameMargins(const ZvlPrivate::TitleBarOptionSource &source)
{
    QMarginsF margins = source.frameMargins;
    margins.setTop(source.titleHeight);
    return margins;
}
} // namespace

void ZvlPrivate::initTitleBarOption(StyleOptionWindowTitleBar &option, const TitleBarOptionSource &source)
{
    QWidget *window = source.window;
    if (window == nullptr)
        return;
    // Must come first: initFrom sets state, palette and rect from the widget, and would overwrite
    // the values assigned below. It may also set the active and mouse-over flags, which is why the
    // branches below clear them explicitly.
    option.initFrom(window);

    // The standard buttons and the caption; the system menu only on request.
    option.subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarCloseButton
        | QStyle::SC_TitleBarNormalButton | QStyle::SC_TitleBarShadeButton | QStyle::SC_TitleBarUnshadeButton
        | QStyle::SC_TitleBarContextHelpButton | QStyle::SC_TitleBarLabel;
    if (source.systemButtons & sysMenuButton)
        option.subControls |= QStyle::SC_TitleBarSysMenu;
    if (source.systemButtons & backButton)
        option.subControls |= QStyle::SubControl(CommonStyle::SC_TitleBarBackButton);
    if (source.systemButtons & darkModeButton) {
        option.subControls |= QStyle::SubControl(CommonStyle::SC_TitleBarDarkModeButton);
        option.darkMode = source.darkMode;
    }
    if (source.systemButtons & settingsButton)
        option.subControls |= QStyle::SubControl(CommonStyle::SC_TitleBarSettingsButton);

    option.activeSubControls = QStyle::SC_None;
    option.titleBarFlags = source.savedWindowFlags;
    option.titleBarState = int(window->windowState());
    option.palette = source.palette;
    // A window with a handle but no title shows the application name; one without a handle shows
    // no text.
    if (source.hasWindowHandle)
        option.text = source.caption.isEmpty() ? QCoreApplication::applicationName() : source.caption;
    else
        option.text.clear();
    option.icon = source.icon;

    // Has to follow the choice of text above, since a title bar over an extended client drops the
    // caption even when there is one.
    option.extendViewIntoTitleBar = source.extendViewIntoTitleBar;
    if (option.extendViewIntoTitleBar)
        option.text.clear();

    const bool active = source.active;
    // Palette lookups that name no colour group now follow the window's activity.
    option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);

    if (source.backgroundColor.isValid()) {
        // The custom colour applies to an active window; an inactive one takes the window
        // palette's inactive colour. Writing it to all groups makes it effective whichever group
        // the style reads.
        const QColor color
            = active ? source.backgroundColor : window->palette().color(QPalette::Inactive, QPalette::Window);
        // A view under the title bar shows through it: no colour of our own.
        if (!option.extendViewIntoTitleBar)
            option.palette.setBrush(QPalette::All, QPalette::Window, color);
    }
    if (source.textColor.isValid()) {
        const QColor color
            = active ? source.textColor : window->palette().color(QPalette::Inactive, QPalette::WindowText);
        option.palette.setBrush(QPalette::All, QPalette::WindowText, color);
    }

    if (active) {
        option.state |= QStyle::State_Active;
        // titleBarState holds two kinds of flags: window states in the low bits and State_Active,
        // which is 0x10000, above them.
        option.titleBarState |= int(QStyle::State_Active);
    } else {
        option.state &= ~QStyle::State_Active;
    }
    // These add to the bits already taken from windowState() and remove none; minimized takes
    // precedence over maximized.
    if (source.minimized)
        option.titleBarState |= Qt::WindowMinimized;
    else if (source.maximized)
        option.titleBarState |= Qt::WindowMaximized;

    const QStyle::SubControl hover = source.hoverSubControl;
    // The caption counts as empty title bar, so hovering over it gives no mouse-over state.
    if (hover != QStyle::SC_None && hover != QStyle::SC_TitleBarLabel)
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;
    if (source.pressedSubControl != QStyle::SC_None) {
        option.state |= QStyle::State_Sunken;
        // A pressed button is active while the pointer is on it. If close is pressed and the
        // pointer moves to minimize, the state stays sunken but no sub-control is active.
        if (source.pressedSubControl == hover)
            option.activeSubControls = source.pressedSubControl;
    } else {
        option.activeSubControls = hover;
        option.state &= ~QStyle::State_Sunken;
    }

    option.frameMargins = optionFrameMargins(source);
    option.windowSize = source.nonClientSize;
    // The exact rectangle keeps fractions while rect is rounded to whole pixels: a title height of
    // 31.6 gives a rect 32 high.
    option.titleBarRect = QRectF(0, 0, source.nonClientSize.width(), source.titleHeight);
    option.rect = option.titleBarRect.toRect();
}

void ZvlPrivate::initFrameOption(StyleOptionWindowFrame &option, const TitleBarOptionSource &source)
{
    QWidget *window = source.window;
    if (window == nullptr)
        return;
    option.initFrom(window);
    option.features = QStyleOptionFrame::Flat;
    option.frameShape = QFrame::StyledPanel;
    option.lineWidth = int(source.borderThickness);
    option.midLineWidth = int(source.borderThickness - int(source.borderThickness));
    if (source.active)
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    option.frameMargins = optionFrameMargins(source);
    // The frame spans the whole non-client size, title bar included; the top margin tells the
    // style where the title ends.
    option.windowRect = QRectF(0, 0, source.nonClientSize.width(), source.nonClientSize.height());
    option.rect = option.windowRect.toRect();
}

void ZvlPrivate::paintTitleBarText(QPainter *painter, const QStyleOptionTitleBar &option, const QWidget *window,
                                   const QColor &textColor, bool active)
{
    // An empty rectangle is a normal case: the hosted widget may have taken the whole caption
    // area.
    if (painter == nullptr || window == nullptr || option.rect.isEmpty())
        return;
    QColor color;
    if (textColor.isValid())
        color = active ? textColor : window->palette().color(QPalette::Inactive, QPalette::WindowText);
    else
        color = option.palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText);
    CommonStylePrivate::drawTitleBarText(painter, option.rect, color, option.text);
}

void ZvlPrivate::paintNonClientArea(QPainter *painter, const NonClientPaintSource &source,
                                    Qt::WindowFrameSection section)
{
    QWidget *window = source.titleBar.window;
    if (painter == nullptr || window == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option, source.titleBar);
    // Saved before the text is cleared for the style, and put back for the caption pass at the
    // end. It is already empty when the client extends under the title bar.
    const QString caption = option.text;
    const bool hosted = bool(source.paintTitleBarWidget);
    const bool titleBarSection = section == Qt::NoSection || section == Qt::TitleBarArea;

    if (titleBarSection) {
        // The hosted widget shares the caption area: the caption is painted
        // beside it below, not by the style.
        if (hosted) {
            option.text.clear();
            option.subControls &= ~QStyle::SC_TitleBarLabel;
        }
        // Save and restore keep the style's changes to pen, clip or transform away from the frame
        // and the hosted widget painted afterwards.
        painter->save();
        window->style()->drawComplexControl(QStyle::CC_TitleBar, &option, painter, window);
        painter->restore();
    }

    if (section != Qt::TitleBarArea) {
        StyleOptionWindowFrame frame;
        initFrameOption(frame, source.titleBar);
        // initFrameOption leaves the window's own palette in place; this copy carries the title
        // bar's custom colours over to the frame.
        frame.palette = option.palette;
        painter->save();
        window->style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, painter, nullptr);
        painter->restore();
    }

    if (titleBarSection && hosted) {
        // Painted after the style's title bar and frame, so that neither covers the widget.
        source.paintTitleBarWidget(painter);
        option.rect = source.captionRect;
        option.text = caption;
        option.titleBarState = 0;
        option.titleBarFlags = Qt::WindowFlags();
        paintTitleBarText(painter, option, window, source.titleBar.textColor, source.titleBar.active);
    }
}

void ZvlPrivate::paintNonClientRegion(QPainter *painter, const QRegion &nonClientRegion, const QRegion &eventRegion,
                                      const std::function<void(QPainter *)> &paint)
{
    if (painter == nullptr)
        return;
    const QRegion region = nonClientRegion & eventRegion;
    if (region.isEmpty())
        return;
    // The non-client area starts fully transparent, so that the rounded or
    // translucent parts of the frame show what lies behind the window.
    const QPainter::CompositionMode mode = painter->compositionMode();
    // In the default source-over mode, filling with a transparent colour would change nothing;
    // Clear erases the pixels. The previous mode is restored before the callback paints.
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect &rect : region)
        painter->fillRect(rect, Qt::transparent);
    painter->setCompositionMode(mode);
    // The clip stays set on the painter after the return, so a caller that goes on drawing must
    // save and restore the painter itself.
    painter->setClipRegion(region);
    if (paint)
        paint(painter);
}

void ZvlPrivate::paintExtendedView(QPainter *painter, const QRegion &nonClientRegion, const QRegion &eventRegion,
                                   const QMargins &m, bool fullScreen, const std::function<void(QPainter *)> &paint)
{
    if (painter == nullptr || fullScreen)
        return;
    // The window's origin lies at (left, top) inside the larger view. The translation comes before
    // the clip because setClipRegion uses logical coordinates, and the event region is shifted
    // back to match: with margins of 8, view point (8, 8) becomes (0, 0). Nothing is cleared here,
    // so the client below remains visible.
    painter->translate(m.left(), m.top());
    painter->setClipRegion(nonClientRegion & eventRegion.translated(-m.left(), -m.top()));
    if (paint)
        paint(painter);
}

QRect ZvlPrivate::extendedViewGeometry(const QSizeF &windowSize, const QMargins &m)
{
    // A window of 800 x 600 with margins of 8 on each side gives a view of 816 x 616.
    return QRectF(0, 0, windowSize.width() + m.left() + m.right(), windowSize.height() + m.top() + m.bottom()).toRect();
}

QPixmap ZvlPrivate::makeBehindWindowBackground()
{
    QPixmap pixmap(zvl_availableGeometry(nullptr).size());
    // A newly created QPixmap has undefined contents, so it must be filled before use.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void ZvlPrivate::paintMaterialBehindWindow(QPainter *painter, QWidget *widget, Zarvel::BackdropWindowEffect effect,
                                           const QPixmap &background)
{
    if (painter == nullptr || widget == nullptr || effect == Zarvel::NoBackdrop)
        return;
    if (zvl_blurBehindSupported()) {
        const QPainter::CompositionMode mode = painter->compositionMode();
        painter->setCompositionMode(QPainter::CompositionMode_Clear);
        painter->fillRect(QRect(0, 0, widget->width(), widget->height()), Qt::transparent);
        painter->setCompositionMode(mode);
        return;
    }
    // Global coordinates serve directly as pixmap coordinates: a 100 x 40 widget at global (300,
    // 200) gets that part of the background, drawn at its own origin. The painter must therefore
    // be in the widget's coordinates.
    const QRect source(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    painter->drawPixmap(QPoint(0, 0), background, source);
}
