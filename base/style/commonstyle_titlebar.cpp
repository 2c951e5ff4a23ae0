// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "styleclasses_p.h"

#include "styleoption.h"
#include "titlebarlayout_p.h"

#include <paintinghelpers.h>
#include <segoemdl2font.h>

#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

// The frameless window's title bar and frame, and the MDI buttons of the
// suite's main windows.


const QColor CommonStylePrivate::m_clrCloseButton = QColor(0xE0, 0x43, 0x43);
// drawTitleBar writes this into the Highlight role of the close button's palette, the role
// drawPanelButtonTool fills with for a hovered button.
const QColor CommonStylePrivate::m_clrCloseButtonHighlight = QColor(0xC7, 0x1E, 0x1E);

namespace
{
// Guards the static_cast to StyleOptionWindowTitleBar. A plain QStyleOptionTitleBar carries the
// same type, so only the version tells the two apart.
bool isWindowTitleBarOption(const QStyleOption *opt)
{
    return opt != nullptr && opt->type == QStyleOption::SO_TitleBar
        && opt->version >= StyleOptionWindowTitleBar::Version;
}

// The ratio for rendering icons to pixmaps. Without a widget it falls back to the application's
// value, and to 1.0 when there is no application object.
qreal devicePixelRatio(const QWidget *widget)
{
    if (widget != nullptr)
        return widget->devicePixelRatioF();
    return qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
}

// The inset is taken from every side, so width and height each lose twice its value: 30 by 30 with
// an inset of 10 leaves 10 by 10.
QRect shrunk(const QRect &rect, int inset)
{
    return rect.adjusted(inset, inset, -inset, -inset);
}

// A gradient made once with its stops; an untouched one still equals a
// default-constructed gradient.
QLinearGradient titleBarGradient(QLinearGradient &gradient, std::initializer_list<QGradientStop> stops)
{
    // Callers pass a function-local static by reference, so the stops are added on the first call
    // and skipped afterwards.
    if (gradient == QLinearGradient()) {
        for (const QGradientStop &stop : stops)
            gradient.setColorAt(stop.first, stop.second);
    }
    // Returned by value: drawfillTitleBar sets start and final stop on its own copy, and the
    // shared gradient keeps nothing but its stops.
    return gradient;
}
} // namespace

// Gray shades darkening from top to bottom. The stops are fractions of a length that is not known
// here; drawfillTitleBar stretches them over the title bar.
QLinearGradient ZvlPrivate::zvl_titleBarGradientActive()
{
    static QLinearGradient gradient;
    return titleBarGradient(gradient,
                            { { 0.0, QColor(0xEB, 0xEB, 0xEB) },
                              { 0.5, QColor(0xD2, 0xD2, 0xD2) },
                              { 0.75, QColor(0xC3, 0xC3, 0xC3) },
                              { 1.0, QColor(0xB4, 0xB4, 0xB4) } });
}

QLinearGradient ZvlPrivate::zvl_titleBarGradientInactive()
{
    static QLinearGradient gradient;
    return titleBarGradient(gradient, { { 0.0, QColor(0xFA, 0xFA, 0xFA) }, { 1.0, QColor(0xE1, 0xE1, 0xE1) } });
}

// Fills the title bar's background. With isZarvelStyle() this is one flat color; otherwise it is a
// vertical gradient chosen by the active state, and windowColor then matters only if it is
// transparent. The frame color parameter is ignored.
void CommonStylePrivate::drawfillTitleBar(const QStyleOption *opt, QPainter *painter, const QWidget *, const QColor &,
                                          const QColor &windowColor) const
{
    if (!isWindowTitleBarOption(opt) || painter == nullptr)
        return;
    const auto *option = static_cast<const StyleOptionWindowTitleBar *>(opt);
    // A view extended into the title bar must stay visible there, so the fill becomes transparent
    // whatever windowColor is.
    const QColor fill = option->extendViewIntoTitleBar ? QColor(Qt::transparent) : windowColor;
    const QRectF &rect = option->titleBarRect;
    if (isZarvelStyle()) {
        painter->fillRect(rect, fill);
        return;
    }
    // The gradient's colors are opaque and would cover the extended view, so nothing is painted in
    // that case.
    if (fill == QColor(Qt::transparent))
        return;
    QLinearGradient gradient = (option->state & QStyle::State_Active) ? ZvlPrivate::zvl_titleBarGradientActive()
                                                                      : ZvlPrivate::zvl_titleBarGradientInactive();
    // Equal x values keep the gradient vertical. For a bar starting at 0 and 32 high, the stop at
    // 0.5 falls on y 16 and the one at 0.75 on y 24.
    gradient.setStart(0, rect.top());
    gradient.setFinalStop(0, rect.top() + rect.height());
    painter->fillRect(rect, gradient);
}

// Centers the text if it fits the rectangle. Otherwise it is elided on the right and starts at the
// left edge, so the beginning of the title stays readable. The pen stays changed on the painter
// afterwards.
void CommonStylePrivate::drawTitleBarText(QPainter *painter, const QRect &rect, const QColor &color,
                                          const QString &text)
{
    if (painter == nullptr || !rect.isValid())
        return;
    const QFontMetrics metrics = painter->fontMetrics();
    QString shown = text;
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    if (metrics.boundingRect(text).width() > rect.width()) {
        shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
        // Replaces AlignCenter as a whole. With no horizontal flag left the text starts at the
        // leading edge, instead of the elided string being centered.
        textOption.setAlignment(Qt::AlignVCenter);
    }
    painter->setPen(color);
    painter->drawText(QRectF(rect), shown, textOption);
}

// Paints the background first, since it fills the whole bar, then the label and the buttons. A
// button appears only when its sub-control is requested and the window flags and state permit it.
// Returns false, with nothing painted, for any option that is not a StyleOptionWindowTitleBar, and
// true otherwise, even if no button was drawn.
bool CommonStylePrivate::drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const
{
    if (!isWindowTitleBarOption(opt) || painter == nullptr)
        return false;
    Q_Q(const CommonStyle);
    // Rectangles, metrics and primitives are asked of the proxy, so that a style wrapped around
    // this one can override them.
    const QStyle *style = q->proxy();
    const auto *option = static_cast<const StyleOptionWindowTitleBar *>(opt);
    const bool active = option->state & QStyle::State_Active;
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;

    drawfillTitleBar(option, painter, widget, titleBarFrameColor(option->palette, active, true),
                     titleBarWindowColor(option->palette, active, true));

    if (option->subControls & QStyle::SC_TitleBarLabel) {
        const QRect labelRect = style->subControlRect(QStyle::CC_TitleBar, option, QStyle::SC_TitleBarLabel, widget);
        drawTitleBarText(painter, labelRect, option->palette.color(group, QPalette::WindowText), option->text);
    }

    QStyleOptionTitleBar button;
    // Copies only the QStyleOptionTitleBar part of the larger option. Type and version are then
    // set to describe just that part, because a reader trusting a higher version would cast the
    // button to a type it is not.
    static_cast<QStyleOptionTitleBar &>(button) = *option;
    button.type = QStyleOption::SO_TitleBar;
    button.version = 1;
    // The close button recolors the glyph roles of the button's palette. This copy undoes that
    // before the other buttons are drawn.
    const QPalette savedPalette = option->palette;
    const Qt::WindowFlags flags = option->titleBarFlags;
    const Qt::WindowStates states(option->titleBarState);

    // Prepares the button option for one sub-control; answers whether it is hovered.
    auto prepare = [&](QStyle::SubControl sc) -> bool {
        // Positions come from the full option, not from the button, whose rectangle is being
        // replaced here.
        button.rect = style->subControlRect(QStyle::CC_TitleBar, option, sc, widget);
        const bool current = option->activeSubControls & sc;
        // The option's state describes the whole title bar. Combining it with activeSubControls
        // keeps one pressed button from making all of them look pressed; the hover test below
        // works the same way.
        QStyle::State state
            = (current && (option->state & QStyle::State_Sunken)) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active)
            state |= QStyle::State_Active;
        const bool hovered = current && (option->state & QStyle::State_MouseOver);
        if (hovered)
            state |= QStyle::State_MouseOver;
        button.state = state;
        return hovered;
    };
    // Reads the button's palette at the moment of the call, so any recoloring has to come before
    // it. A hovered glyph uses HighlightedText, a resting one WindowText.
    auto glyphColor = [&](bool hovered) {
        return button.palette.color(hovered ? QPalette::HighlightedText : QPalette::WindowText);
    };
    // Valid only after prepare has set the button's rectangle. For a button 46 by 32 the inset is
    // int(32 / 2.81) = 11, which leaves 24 by 10 for the glyph.
    auto glyphRect = [&]() { return shrunk(button.rect, int(button.rect.height() / 2.81)); };
    // The caption buttons other than close: no resting panel, a darker highlight.
    auto drawPlainPanel = [&]() {
        button.palette.setColor(QPalette::Active, QPalette::Button, Qt::transparent);
        // Starts from the option's palette rather than the button's, so the darkening does not
        // build up from one button to the next. A factor of 120 divides the color's brightness by
        // 1.2, for example 240 to 200.
        button.palette.setColor(QPalette::Active, QPalette::Highlight,
                                option->palette.color(QPalette::Active, QPalette::Highlight).darker(120));
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
    };

    // The system menu hint decides whether the close button is shown at all; the close button hint
    // decides whether it looks usable.
    if ((option->subControls & QStyle::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint)) {
        const bool hovered = prepare(QStyle::SC_TitleBarCloseButton);
        if (flags & Qt::WindowCloseButtonHint) {
            if (hovered)
                button.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
            button.palette.setColor(QPalette::Active, QPalette::Button, m_clrCloseButton);
            button.palette.setColor(QPalette::Active, QPalette::Highlight, m_clrCloseButtonHighlight);
            style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
        } else {
            // Without the close hint no panel is drawn. Both glyph roles turn gray because
            // glyphColor picks one or the other by hover, and the glyph must not change under the
            // mouse.
            button.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::gray);
            button.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::gray);
        }
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeClose, glyphRect(), glyphColor(hovered));
        // Without this the white or gray glyph colors would carry over to the buttons drawn next.
        button.palette = savedPalette;
    }

    // A maximized window gets no maximize button; the restore button below is drawn in its stead.
    if ((option->subControls & QStyle::SC_TitleBarMaxButton) && !(states & Qt::WindowMaximized)
        && (flags & Qt::WindowMaximizeButtonHint)) {
        const bool hovered = prepare(QStyle::SC_TitleBarMaxButton);
        drawPlainPanel();
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeMaximize, glyphRect(), glyphColor(hovered));
    }

    if ((option->subControls & QStyle::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint)
        && !(states & Qt::WindowMinimized)) {
        const bool hovered = prepare(QStyle::SC_TitleBarMinButton);
        drawPlainPanel();
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeMinimize, glyphRect(), glyphColor(hovered));
    }

    // Restore replaces the button that led to the current state, and needs that button's hint. A
    // maximized window with both hints therefore shows minimize and restore, but not maximize.
    const bool restorable = ((states & Qt::WindowMinimized) && (flags & Qt::WindowMinimizeButtonHint))
        || ((states & Qt::WindowMaximized) && (flags & Qt::WindowMaximizeButtonHint));
    if ((option->subControls & QStyle::SC_TitleBarNormalButton) && restorable) {
        const bool hovered = prepare(QStyle::SC_TitleBarNormalButton);
        drawPlainPanel();
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, glyphRect(), glyphColor(hovered));
    }

    if ((option->subControls & QStyle::SC_TitleBarShadeButton) && (flags & Qt::WindowShadeButtonHint)) {
        const bool hovered = prepare(QStyle::SC_TitleBarShadeButton);
        drawPlainPanel();
        // This inset is a quarter of the height, smaller than that of the other glyphs: a height
        // of 32 gives 8 on each side.
        const QRect rect = shrunk(button.rect, int(button.rect.height() * 0.25));
        if (option->icon.isNull()) {
            SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, rect, glyphColor(hovered));
        } else {
            // Set before the icon is painted, so an icon engine that draws with the painter's pen
            // gets the same color as a glyph.
            painter->setPen(glyphColor(hovered));
            option->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }

    if ((option->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        // The hover answer is not needed, as a pixmap has no glyph color to choose. The call still
        // has to set the rectangle and state that the panel uses.
        prepare(QStyle::SC_TitleBarContextHelpButton);
        drawPlainPanel();
        const QPixmap pixmap = style->standardPixmap(QStyle::SP_TitleBarContextHelpButton, &button, widget);
        style->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
    }

    // Depends on the same window flag as the shade button, so the requested sub-controls decide
    // which of the two appears.
    if ((option->subControls & QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint)) {
        prepare(QStyle::SC_TitleBarUnshadeButton);
        // The size is in device-independent pixels: at a ratio of 2 the icon is asked for 20 by 20
        // real pixels and stays sharp.
        const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarUnshadeButton, &button, widget)
                                   .pixmap(QSize(10, 10), devicePixelRatio(widget));
        drawPlainPanel();
        // Keeps the pressed shift local to this pixmap; otherwise the system menu icon drawn
        // afterwards would move as well.
        painter->save();
        if (button.state & QStyle::State_Sunken) {
            painter->translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                               style->pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
        }
        style->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
        painter->restore();
    }

    // Draws the window's own icon if it has one, else the style's standard menu icon at the small
    // icon size. There is no panel behind it, hovered or not.
    if ((option->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        prepare(QStyle::SC_TitleBarSysMenu);
        if (option->icon.isNull()) {
            const int size = style->pixelMetric(QStyle::PM_SmallIconSize, &button, widget);
            const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarMenuButton, &button, widget)
                                       .pixmap(QSize(size, size), devicePixelRatio(widget));
            painter->save();
            style->drawItemPixmap(painter, button.rect, Qt::AlignCenter, pixmap);
            painter->restore();
        } else {
            option->icon.paint(painter, button.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }
    return true;
}

// Returns true when the panel is settled here, even if nothing visible was painted, and false to
// leave it to the base style. The ribbon group test comes first and so applies whatever the
// option's type is.
bool CommonStylePrivate::drawPanelButtonTool(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr)
        return false;
    // The panel of a reduced ribbon group, only while hovered. Away from the
    // mouse there is none: answered here, or the base style would paint its
    // own raised button panel.
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonGroup)) {
        if (!(opt->state & QStyle::State_MouseOver))
            return true;
        // One pixel smaller on each side than the rectangle, leaving room for the outline drawn
        // next.
        painter->fillRect(opt->rect.adjusted(1, 1, -1, -1), opt->palette.brush(QPalette::Window));
        ZvlPen pen(painter, buttonHighlightColor(opt->palette, true, true, widget), 1);
        zvl_drawRect(painter, opt->rect);
        return true;
    }
    // Window buttons show a panel only while pressed or hovered.
    if (opt->type != QStyleOption::SO_TitleBar || opt->version < 1)
        return false;
    // Stays transparent for a resting button, so the fill below leaves the title bar's background
    // as it is.
    QColor color = Qt::transparent;
    // Pressed is tested before hovered because drawTitleBar can set both flags on the same button.
    // The hover color is the Highlight that drawTitleBar prepared: red for close, a darkened shade
    // for the others.
    if (opt->state & QStyle::State_Sunken)
        color = buttonHighlightColor(opt->palette, true, false, widget);
    else if (opt->state & QStyle::State_MouseOver)
        color = opt->palette.color(QPalette::Active, QPalette::Highlight);
    painter->fillRect(opt->rect, color);
    return true;
}

// Draws the frame from a StyleOptionWindowFrame alone if it gets one; with a plain frame option
// the widget's class decides. Returns false for frames it does not handle.
bool CommonStylePrivate::drawFrameWindow(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (opt == nullptr || painter == nullptr || opt->type != QStyleOption::SO_Frame)
        return false;

    // The larger option shares SO_Frame with QStyleOptionFrame, so the version has to be checked
    // before the cast, and before the plain cases, which would accept it too.
    if (opt->version >= StyleOptionWindowFrame::Version) {
        const auto *frame = static_cast<const StyleOptionWindowFrame *>(opt);
        const QColor color = titleBarFrameColor(frame->palette, frame->state & QStyle::State_Active, true);
        // The left margin sets the line thickness on all four sides.
        const double thickness = frame->frameMargins.left();
        if (thickness > 0) {
            const QPen pen = zvl_createPen(color, thickness + 0.2);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(zvl_adjustRectF(pen, frame->windowRect), 0, 0);
        }
        // Also reached with a margin of 0: the window then has no frame, and the answer still
        // counts as handled.
        return true;
    }

    if (opt->version < 1 || widget == nullptr)
        return false;
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonBackstagePage)) {
        painter->fillRect(opt->rect, opt->palette.color(QPalette::Base));
        return true;
    }
    if (ZvlStyleClass::inherits(widget, ZvlStyleClass::QMdiSubWindow)) {
        if (!isZarvelStyle()) {
            Q_Q(const CommonStyle);
            // Naming QProxyStyle calls the base implementation directly. A virtual call would go
            // to the style's own override again instead of the wrapped style.
            q->QProxyStyle::drawPrimitive(QStyle::PE_FrameWindow, opt, painter, widget);
            return true;
        }
        const QPalette::ColorGroup group = (opt->state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        const QColor color
            = colorSubControl(QStringLiteral("QMdiSubWindow"), QStringLiteral("MdiFrameWindow"), group, QPalette::Dark);
        // No color defined for this state means the frame is left to the caller.
        if (!color.isValid())
            return false;
        // The cast yields null if the option is not a QStyleOptionFrame, and the line is then 1
        // wide.
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt);
        ZvlPen pen(painter, color, frame != nullptr ? frame->lineWidth : 1);
        zvl_drawRect(painter, opt->rect);
        return true;
    }
    return false;
}

// Draws the close, restore and minimize buttons of a maximized MDI child. For a QMdiArea this
// happens only next to a RibbonBar or inside a DockMainWindow; other widgets are not tested. A
// false result means nothing was painted.
bool CommonStylePrivate::drawMdiControls(const QStyleOptionComplex *opt, QPainter *painter, const QWidget *widget) const
{
    if (!isZarvelStyle() || opt == nullptr || painter == nullptr)
        return false;
    if (const auto *area = qobject_cast<const QMdiArea *>(widget)) {
        if (ZvlPrivate::zvl_findChild(area->parent(), "RibbonBar") == nullptr) {
            bool docking = false;
            // The walk begins at the area itself and ends at the first match or at the top-level
            // widget.
            for (const QWidget *w = area; w != nullptr && !docking; w = w->parentWidget())
                docking = ZvlStyleClass::inherits(w, ZvlStyleClass::DockMainWindow);
            if (!docking)
                return false;
        }
    }
    Q_Q(const CommonStyle);
    const QStyle *style = q->proxy();

    QStyleOptionButton sizeOption;
    // Takes over only the common base fields. The type and version are set afterwards because the
    // option now has to pass as a button, not as the complex control it was copied from.
    static_cast<QStyleOption &>(sizeOption) = *opt;
    sizeOption.type = QStyleOption::SO_Button;
    sizeOption.version = QStyleOptionButton::Version;
    const int iconSize = style->pixelMetric(QStyle::PM_TitleBarButtonIconSize, &sizeOption, widget);

    struct MdiButton
    {
        QStyle::SubControl sc;
        QStyle::StandardPixmap sp;
    };
    // The order here is only the painting order; subControlRect decides where each button sits.
    const MdiButton buttons[] = {
        { QStyle::SC_MdiCloseButton, QStyle::SP_TitleBarCloseButton },
        { QStyle::SC_MdiNormalButton, QStyle::SP_TitleBarNormalButton },
        { QStyle::SC_MdiMinButton, QStyle::SP_TitleBarMinButton },
    };
    for (const MdiButton &entry : buttons) {
        if (!(opt->subControls & entry.sc))
            continue;
        QStyleOptionButton button;
        static_cast<QStyleOption &>(button) = *opt;
        button.type = QStyleOption::SO_Button;
        button.version = QStyleOptionButton::Version;
        const bool current = opt->activeSubControls & entry.sc;
        int shiftX = 0;
        int shiftY = 0;
        // State flags apply to the whole control, so only the active sub-control may look pressed
        // or hovered. Pressed removes the hover flag, hovered keeps the copied one, and every
        // other button loses both.
        if (current && (opt->state & QStyle::State_Sunken)) {
            button.state &= ~(QStyle::State_MouseOver | QStyle::State_Raised);
            button.state |= QStyle::State_Sunken;
            // Moves only the icon of a pressed button; its panel stays in place.
            shiftX = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal);
            shiftY = style->pixelMetric(QStyle::PM_ButtonShiftVertical);
        } else if (current && (opt->state & QStyle::State_MouseOver)) {
            button.state &= ~QStyle::State_Sunken;
            button.state |= QStyle::State_Raised;
        } else {
            button.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
            button.state |= QStyle::State_Raised;
        }
        button.rect = style->subControlRect(QStyle::CC_MdiControls, opt, entry.sc, widget);
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
        const QPixmap pixmap = style->standardIcon(entry.sp, &button, widget)
                                   .pixmap(QSize(iconSize, iconSize), devicePixelRatio(widget));
        style->drawItemPixmap(painter, button.rect.translated(shiftX, shiftY), Qt::AlignCenter, pixmap);
    }
    return true;
}
