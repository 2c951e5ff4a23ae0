// SPDX-License-Identifier: MIT
// How the Office 2013 look paints the window title bar and the ribbon: the
// colours come through the look's virtual colour operations, so that the
// looks built on this one change them without painting anew.
#include "office2013style.h"
#include "office2013style_p.h"

#include <paintinghelpers.h>
#include <ribbonstyleoption.h>
#include <segoemdl2font.h>
#include <styleoption.h>
#include <stylehelper.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

using ZvlClassicStyle::withRole;

namespace
{
// Qt's own tab option has the same type, SO_Tab, but a low version number. A version above 200 is
// what marks the ribbon's longer option, so type and version are tested together before a caller
// casts.
bool isRibbonTabOption(const QStyleOption *opt)
{
    return opt != nullptr && opt->type == QStyleOption::SO_Tab && opt->version > 200;
}

// The minimum is inclusive here, while isRibbonOption and isRibbonTabOption want a version
// strictly above their limit. A null option fails the test, so callers need no separate check
// before the cast that follows.
bool isOption(const QStyleOption *opt, int type, int minVersion)
{
    return opt != nullptr && opt->type == type && opt->version >= minVersion;
}

// Mnemonics shown, or hidden when the style does not underline shortcuts.
int mnemonicFlags(const QStyle *style, const QStyleOption *opt, const QWidget *widget)
{
    // TextShowMnemonic makes the text painter treat an ampersand as a marker instead of printing
    // it. Adding TextHideMnemonic drops only the underline, so the ampersand stays out of the text
    // either way.
    int flags = Qt::TextShowMnemonic;
    if (style->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    return flags;
}

bool isRibbonOption(const QStyleOption *opt, int type)
{
    return opt != nullptr && opt->type == type && opt->version > 100;
}

// Each side moves in by the inset, so width and height both shrink by twice that amount: a 46 by
// 32 rectangle with an inset of 10 becomes 26 by 12.
QRect insetBy(const QRect &rect, int inset)
{
    return rect.adjusted(inset, inset, -inset, -inset);
}

// Pixmaps taken from an icon need the ratio of the screen they land on, or they look blurred.
// Without a widget the application's ratio stands in, and 1.0 when there is no application object
// either.
qreal widgetPixelRatio(const QWidget *widget)
{
    if (widget != nullptr)
        return widget->devicePixelRatioF();
    return qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
}
} // namespace

// Searches the whole tree below the widget, not just its direct children, and returns the first
// match or null. The widget itself is not part of the search, so a caller that may hold the bar
// already has to test for that first.
QWidget *Office2013StylePrivate::zvl_findRibbonBar(const QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        // The class is matched by name through the meta-object, which also accepts subclasses and
        // spares this code the bar's header. Renaming the class would make the search fail
        // silently.
        if (child->inherits("RibbonBar"))
            return child;
    }
    return nullptr;
}

bool Office2013StylePrivate::zvl_isBackstageVisible(const QWidget *widget)
{
    // Accepts either the bar itself or a widget that contains it. The direct test comes first
    // because zvl_findRibbonBar looks only at descendants and would miss a bar passed in as the
    // widget.
    const QWidget *bar = widget != nullptr && widget->inherits("RibbonBar") ? widget : zvl_findRibbonBar(widget);
    // A bar without this property gives an invalid QVariant, which converts to false, so it counts
    // as a closed backstage.
    return bar != nullptr && bar->property("backstageVisible").toBool();
}

// Paints from back to front: frame and fill, then the caption, then each button the option asks
// for and the window flags allow. One local option, button, is reused for the buttons. For each,
// prepare must run first, since it resets palette, state and rectangle; configure then adjusts the
// colours and drawGlyphButton paints. The result is false only when the option or painter cannot
// be used, before anything is drawn.
bool Office2013StylePrivate::drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter,
                                          const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // The version test protects the cast below: an option of the right type but an older version
    // would lack the fields that StyleOptionWindowTitleBar adds.
    if (opt == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version < StyleOptionWindowTitleBar::Version
        || painter == nullptr)
        return false;
    const auto *option = static_cast<const StyleOptionWindowTitleBar *>(opt);
    const QStyle *style = q->proxy();
    const bool active = option->state & QStyle::State_Active;
    const bool backstage = zvl_isBackstageVisible(zvl_findRibbonBar(widget));

    const QColor frame = titleBarFrameColor(option->palette, active, true);
    // The look may answer with an invalid colour, meaning it has no fill of its own. The window
    // colour then steps in, taken from the widget's palette if there is a widget and from the
    // option's otherwise.
    QColor fill = fillTitleBarColor(option->palette, backstage);
    if (!fill.isValid())
        fill = (widget != nullptr ? widget->palette() : option->palette).color(QPalette::Window);
    drawfillTitleBar(option, painter, widget, frame, fill);

    if (option->subControls & QStyle::SC_TitleBarLabel) {
        QRect label = style->subControlRect(QStyle::CC_TitleBar, option, QStyle::SC_TitleBarLabel, widget);
        // Only the left edge moves, so the caption gets two pixels of air and its rectangle
        // becomes two pixels narrower; the right edge stays clear of the buttons as before.
        label.setLeft(label.left() + 2);
        const QPen oldPen = painter->pen();
        // An inactive window takes its caption colour from the Disabled group, whatever group the
        // palette currently has selected.
        painter->setPen(option->palette.color(active ? option->palette.currentColorGroup() : QPalette::Disabled,
                                              QPalette::Text));
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, option->text);
        painter->setPen(oldPen);
    }

    QStyleOptionTitleBar button;
    // Copies just the standard Qt part of the longer option. Type and version are then set to
    // match that part, so that code receiving the copy does not cast it to the longer type and
    // read fields it lacks.
    static_cast<QStyleOptionTitleBar &>(button) = *option;
    button.type = QStyleOption::SO_TitleBar;
    button.version = 1;
    const Qt::WindowFlags flags = option->titleBarFlags;
    const Qt::WindowStates states(option->titleBarState);
    const QString mainWindow = QStringLiteral("QMainWindow");

    // Prepares the copy for one button; answers its rectangle.
    const auto prepare = [&](QStyle::SubControl sc, bool hoverAllowed) {
        // configure and the help button write into this palette. Starting again from the option's
        // palette keeps one button's colours from leaking into the next.
        button.palette = option->palette;
        const QRect r = style->subControlRect(QStyle::CC_TitleBar, option, sc, widget);
        // The state is built from nothing, so other flags of the title bar do not reach the
        // button. Pressed and hover apply to a button only if it is the active sub-control;
        // otherwise pressing one button would show all of them as pressed.
        const bool current = option->activeSubControls & sc;
        QStyle::State state
            = (current && (option->state & QStyle::State_Sunken)) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (active)
            state |= QStyle::State_Active;
        if (current && hoverAllowed && (option->state & QStyle::State_MouseOver))
            state |= QStyle::State_MouseOver;
        button.state = state;
        button.rect = r;
        return r;
    };
    // The configured colours of a caption button. A colour the configuration
    // does not give leaves the option's own in place: an unset colour would
    // paint black.
    const auto configure = [&](const QString &id, QPalette::ColorGroup textGroup, bool close) {
        // The lookup depends on button.state, so configure gives the right colour only after
        // prepare has run for the same button.
        const QColor text = brushFromConfig(mainWindow, id, textGroup, QPalette::WindowText, button.state, backstage)
                                .color();
        const QColor highlightedText
            = close ? brushFromConfig(mainWindow, id, QPalette::Active, QPalette::HighlightedText, button.state,
                                      backstage)
                          .color()
                    : QColor();
        const QColor highlight = brushSubControl(mainWindow, id, QPalette::Active, QPalette::Highlight).color();
        if (highlight.isValid())
            button.palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
        // The normal colour goes to WindowText and the hover colour to HighlightedText, in both
        // groups so that an inactive window matches. Only the close button looks up a hover colour
        // of its own; for the others highlightedText is invalid and the normal colour serves for
        // both roles.
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            if (text.isValid())
                button.palette.setColor(group, QPalette::WindowText, text);
            const QColor hover = highlightedText.isValid() ? highlightedText : text;
            if (hover.isValid())
                button.palette.setColor(group, QPalette::HighlightedText, hover);
        }
    };
    const auto drawGlyphButton = [&](const QRect &r, QStyle::StandardPixmap sp) {
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
        // The panel has been drawn with the full rectangle by now. The smaller one is only for the
        // pixmap request: a button 32 pixels high gives an inset of 10 and leaves 12 for the
        // glyph. The pixmap is still centred in the full rectangle r.
        button.rect = insetBy(r, qRound(r.height() / 3.2));
        const QPixmap pixmap = style->standardPixmap(sp, &button, widget);
        style->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
    };

    // The system menu hint decides whether the button appears, the close hint whether it looks
    // usable. Without the close hint it is still drawn, but with the Disabled text colour and no
    // hover.
    if ((option->subControls & QStyle::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint)) {
        const bool closable = flags & Qt::WindowCloseButtonHint;
        const QRect r = prepare(QStyle::SC_TitleBarCloseButton, closable);
        configure(QStringLiteral("TitleBarCloseButton"), closable ? QPalette::Active : QPalette::Disabled, true);
        drawGlyphButton(r, QStyle::SP_TitleBarCloseButton);
    }
    if ((option->subControls & QStyle::SC_TitleBarMaxButton) && (flags & Qt::WindowMaximizeButtonHint)
        && !(states & Qt::WindowMaximized)) {
        const QRect r = prepare(QStyle::SC_TitleBarMaxButton, true);
        configure(QStringLiteral("TitleBarMaxButton"), QPalette::Active, false);
        drawGlyphButton(r, QStyle::SP_TitleBarMaxButton);
    }
    if ((option->subControls & QStyle::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint)
        && !(states & Qt::WindowMinimized)) {
        const QRect r = prepare(QStyle::SC_TitleBarMinButton, true);
        configure(QStringLiteral("TitleBarMinButton"), QPalette::Active, false);
        drawGlyphButton(r, QStyle::SP_TitleBarMinButton);
    }
    // Restore takes the place of whichever button caused the present state. For a minimized window
    // with both hints, the minimize button is left out, restore is drawn and maximize stays; for a
    // maximized one, maximize is left out instead.
    const bool restorable = ((flags & Qt::WindowMinimizeButtonHint) && (states & Qt::WindowMinimized))
        || ((flags & Qt::WindowMaximizeButtonHint) && (states & Qt::WindowMaximized));
    if ((option->subControls & QStyle::SC_TitleBarNormalButton) && restorable) {
        const QRect r = prepare(QStyle::SC_TitleBarNormalButton, true);
        configure(QStringLiteral("TitleBarNormalButton"), QPalette::Active, false);
        drawGlyphButton(r, QStyle::SP_TitleBarNormalButton);
    }
    // Shade and unshade share one window hint and are told apart by the minimized state, so at
    // most one of them is drawn.
    if ((option->subControls & QStyle::SC_TitleBarShadeButton) && (flags & Qt::WindowShadeButtonHint)
        && !(states & Qt::WindowMinimized)) {
        const QRect r = prepare(QStyle::SC_TitleBarShadeButton, true);
        configure(QStringLiteral("TitleBarShadeButton"), QPalette::Active, false);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
        // The inset is cut to a whole number: at a height of 30 a quarter is 7.5, which becomes 7
        // and leaves 16 pixels.
        const QRect inner = insetBy(r, int(r.height() * 0.25));
        // The glyph is painted directly rather than through standardPixmap, so the choice between
        // the two roles filled by configure has to be made here.
        const bool hovered = button.state & QStyle::State_MouseOver;
        const QColor color = button.palette.color(hovered ? QPalette::HighlightedText : QPalette::WindowText);
        if (!option->icon.isNull())
            option->icon.paint(painter, inner, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        else
            SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, inner, color);
    }
    if ((option->subControls & QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        // This button has no configured colours. Black is set for the Active group only, and the
        // next prepare call removes it again.
        const QRect r = prepare(QStyle::SC_TitleBarContextHelpButton, true);
        button.palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
        button.palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
        drawGlyphButton(r, QStyle::SP_TitleBarContextHelpButton);
    }
    if ((option->subControls & QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint)
        && (states & Qt::WindowMinimized)) {
        const QRect r = prepare(QStyle::SC_TitleBarUnshadeButton, true);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &button, painter, widget);
        const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarUnshadeButton, &button, widget)
                                   .pixmap(QSize(10, 10), widgetPixelRatio(widget));
        // The pressed shift moves the painter's origin, so it is enclosed in save and restore;
        // without them the system menu icon drawn afterwards would be shifted too.
        painter->save();
        if (button.state & QStyle::State_Sunken)
            painter->translate(style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &button, widget),
                               style->pixelMetric(QStyle::PM_ButtonShiftVertical, &button, widget));
        style->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        painter->restore();
    }
    // No panel is drawn behind the menu icon, so it shows neither hover nor pressed state. prepare
    // still supplies the rectangle and the option for the size and icon requests.
    if ((option->subControls & QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect r = prepare(QStyle::SC_TitleBarSysMenu, true);
        if (!option->icon.isNull()) {
            option->icon.paint(painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        } else {
            const int size = style->pixelMetric(QStyle::PM_SmallIconSize, &button, widget);
            const QPixmap pixmap = style->standardIcon(QStyle::SP_TitleBarMenuButton, &button, widget)
                                       .pixmap(QSize(size, size), widgetPixelRatio(widget));
            style->drawItemPixmap(painter, r, Qt::AlignCenter, pixmap);
        }
    }
    return true;
}

bool Office2013StylePrivate::drawRibbonBarArea(const QStyleOption *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    if (!isRibbonOption(opt, RibbonStyleOption::Type) || painter == nullptr)
        return false;
    // The option is const and belongs to the caller, so the white backstage background goes into a
    // copy. Active and Inactive are both set, so the area does not change colour when the window
    // loses focus; the base class then paints from the copy.
    RibbonStyleOption copy = *static_cast<const RibbonStyleOption *>(opt);
    if (copy.backstageVisible) {
        copy.palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
        copy.palette.setColor(QPalette::Inactive, QPalette::Window, Qt::white);
    }
    return OfficeStylePrivate::drawRibbonBarArea(&copy, painter, widget);
}

bool Office2013StylePrivate::drawRibbonFrameGallery(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    // A disabled gallery does not react to the mouse. The factor 110 raises brightness by a tenth,
    // so a grey of 200 becomes 220, while a white window colour stays white.
    const bool hovered = (opt->state & QStyle::State_Enabled) && (opt->state & QStyle::State_MouseOver);
    const QColor window = opt->palette.color(QPalette::Window);
    return ZvlClassicStyle::drawGalleryFrame(opt, painter, widget, hovered ? window.lighter(110) : window);
}

bool Office2013StylePrivate::drawRibbonBackstageFrame(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isRibbonOption(opt, RibbonBackstageStyleOption::Type) || painter == nullptr)
        return false;
    const auto *backstage = static_cast<const RibbonBackstageStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const QColor column = fillBackstageFrameColor(pal);
    // The layers build on each other: the window colour everywhere, then the gradient if tabs stay
    // visible, and the menu column last. Another order would cover the column.
    painter->fillRect(r, pal.color(QPalette::Window));
    int top = 0;
    // ribbonStyleHint in this class answers 0, so the gradient is drawn unless the proxy says
    // otherwise. It runs from the column colour at the left to the window colour at the right, and
    // top = 2 keeps the column off rows 0 and 1, where the gradient remains visible.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs), opt, widget) == 0) {
        QLinearGradient gradient(r.topLeft(), r.topRight());
        gradient.setColorAt(0, column);
        gradient.setColorAt(1, pal.color(QPalette::Window));
        painter->fillRect(r, gradient);
        top = 2;
    }
    // A QRect built from two points includes both of them, so with a menuWidth of 130 the column
    // covers x from 0 to 130, which is 131 pixels.
    painter->fillRect(QRect(QPoint(0, top), QPoint(backstage->menuWidth, r.bottom() + 1)), column);
    return true;
}

bool Office2013StylePrivate::drawRibbonBackstageCloseButton(const QStyleOption *opt, QPainter *painter,
                                                            const QWidget *) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
    if (button == nullptr || painter == nullptr)
        return false;
    // With no icon or an empty size there is nothing to paint, yet the request counts as handled.
    // It also keeps the code below from creating an image of zero size, on which a painter cannot
    // be opened.
    if (button->icon.isNull() || button->iconSize.isEmpty())
        return true;
    QImage accent(button->iconSize, QImage::Format_ARGB32_Premultiplied);
    accent.fill(accentColor);
    const QIcon::Mode mode = (opt->state & QStyle::State_Enabled) ? QIcon::Active : QIcon::Disabled;
    QImage image = button->icon.pixmap(button->iconSize, mode, QIcon::On).toImage();
    if (opt->state & QStyle::State_MouseOver) {
        // The icon's shape in the accent colour.
        const QImage shape = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&accent);
        // DestinationIn keeps the accent already in the image and multiplies it by the icon's
        // alpha: full accent where the icon is opaque, about half at alpha 128, nothing where it
        // is transparent. The icon's own colours are lost.
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // Drawing into a rectangle of iconSize scales the shape if the icon delivered a pixmap
        // with another pixel count, as can happen on high-density screens.
        tint.drawImage(QRect(QPoint(0, 0), button->iconSize), shape);
        tint.end();
        image = accent;
    }
    painter->drawImage(QPoint(0, 0), image);
    return true;
}

bool Office2013StylePrivate::drawRibbonSliderButton(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // The look draws the engine's plus and minus; it only claims the request
    // even when there is nothing to draw on.
    if (opt == nullptr || painter == nullptr)
        return true;
    // On a status bar the look may fill with the accent (the White themes),
    // where the button text colour would vanish: the glyph then turns white
    // or black, as graphics need 3:1 against what is behind them.
    const QColor behind = ZvlClassicStyle::statusBarFill(q->proxy(), widget);
    if (!behind.isValid())
        return CommonStylePrivate::drawRibbonSliderButton(opt, painter, widget);
    // Works on a copy so that the caller's palette stays as it is. Only the button text colour
    // changes; the base class draws the same glyph as in the branch above.
    QStyleOption glyph(*opt);
    const QColor text = opt->palette.color(QPalette::ButtonText);
    glyph.palette.setColor(QPalette::ButtonText, ZvlClassicStyle::readableOn(text, behind, 3.0));
    return CommonStylePrivate::drawRibbonSliderButton(&glyph, painter, widget);
}

bool Office2013StylePrivate::drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isRibbonTabOption(opt) || opt->version < RibbonOptionHeaderStyleOption::Version || painter == nullptr)
        return false;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    QColor color = opt->palette.color(QPalette::WindowText);
    // Selection outranks hover. For a selected tab the accented look comes first and takes the
    // Window colour, then a darkened context colour, then the look's own tab text colour. An
    // unselected tab under the mouse takes that last colour too, and otherwise WindowText stays.
    if (opt->state & QStyle::State_Selected) {
        if (officeStyle()->isActiveTabAccented())
            color = opt->palette.color(QPalette::Window);
        else if (tab->contextColor.isValid())
            color = QColor::fromRgb(StyleHelper::colorMakeDarker(tab->contextColor.rgb(), 0.4));
        else
            color = textRibbonTabBarColor(opt);
    } else if (opt->state & QStyle::State_MouseOver) {
        color = textRibbonTabBarColor(opt);
    }
    const QStyle *proxy = q->proxy();
    const int flags = tab->textAlignment | mnemonicFlags(proxy, opt, widget);
    // drawItemText takes its pen from a palette role rather than from a colour, so the chosen
    // colour is handed over as WindowText and that same role is named at the end.
    proxy->drawItemText(painter, opt->rect, flags, withRole(opt->palette, QPalette::WindowText, color),
                        opt->state & QStyle::State_Enabled, tab->text, QPalette::WindowText);
    return true;
}

bool Office2013StylePrivate::drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    // An unsuitable option or missing painter still returns true, so the request counts as handled
    // with nothing drawn; drawRibbonTabShapeLabel returns false in that case.
    if (!isRibbonTabOption(opt) || painter == nullptr)
        return true;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const QPen oldPen = painter->pen();
    if (opt->state & QStyle::State_Selected) {
        painter->fillRect(r, pal.color(QPalette::Button));
        const qreal left = r.left();
        const qreal top = r.top();
        const qreal bottom = r.bottom();
        // QRect::right() lies one pixel inside the edge, so 1 is added: a tab at x 10 with a width
        // of 50 has right() 59, and the line runs at 60.
        const qreal right = left + (r.right() - r.left() + 1);
        // The path goes up the left side, across the top and down the right. It is left open at
        // the bottom, so no line separates the selected tab from what lies beneath it.
        QPainterPath path(QPointF(left, bottom));
        path.lineTo(left, top);
        path.lineTo(right, top);
        path.lineTo(right, bottom);
        painter->setPen(
            QPen(tab->contextColor.isValid() ? tab->contextColor : pal.color(QPalette::Midlight), 1.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
    if (opt->state & QStyle::State_Small) {
        painter->setPen(pal.color(QPalette::Midlight));
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    if (!(opt->state & QStyle::State_Selected) && tab->contextColor.isValid()) {
        const QColor fill = ZvlClassicStyle::contextTabFill(this, tab->contextColor);
        // The fill spans the whole context group, from its first tab to its last, not just this
        // tab. With tabs at x 100 and 220, each 60 wide and 30 high, it covers 180 by 29 pixels,
        // since the bottom row is left free.
        QRect area = tab->firstTabRect.united(tab->lastTabRect);
        area.setBottom(area.bottom() - 1);
        painter->fillRect(area, fill);
    }
    painter->setPen(oldPen);
    return true;
}

bool Office2013StylePrivate::drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Unlike most painters here, an unsuitable option is passed on to the base class, which
    // decides the result.
    if (!isOption(opt, RibbonContextualTabOption::Type, RibbonContextualTabOption::Version) || painter == nullptr)
        return OfficeStylePrivate::drawRibbonContextualTab(opt, painter, widget);
    const auto *header = static_cast<const RibbonContextualTabOption *>(opt);
    const QRect &r = opt->rect;
    QColor fill = colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"),
                                  QPalette::Active, QPalette::Window);
    // Without a configured colour the background is a very pale form of the group's own colour, so
    // each context group keeps its tint.
    if (!fill.isValid())
        fill = QColor::fromRgb(StyleHelper::colorMakePale(header->color.rgb(), 0.97));
    painter->fillRect(r, fill);
    // Both corners count, so the band is five rows high: top through top + 4. It is painted after
    // the background, which would otherwise hide it.
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + 4)), header->color);
    QString text = header->text;
    // Upper case comes before eliding because capitals are usually wider; text shortened first
    // could outgrow the rectangle again.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        text = text.toUpper();
    const QPen oldPen = painter->pen();
    const QFont oldFont = painter->font();
    // The font has to be set before the text is measured, since painter->fontMetrics() follows the
    // painter's current font.
    painter->setFont(header->font);
    painter->setPen(QColor::fromRgb(StyleHelper::colorMakeDarker(header->color.rgb(), 0.3)));
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    painter->setFont(oldFont);
    painter->setPen(oldPen);
    return true;
}

bool Office2013StylePrivate::drawRibbonGalleryItem(const QStyleOption *opt, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isRibbonOption(opt, RibbonGalleryItemStyleOption::Type) || painter == nullptr)
        return true;
    const auto *item = static_cast<const RibbonGalleryItemStyleOption *>(opt);
    // A separator is a gallery entry of its own kind: it gets the look's gallery text colour and
    // skips the item painting altogether.
    if (!item->separator) {
        drawGalleryItem(item, painter, widget);
        return true;
    }
    ZvlClassicStyle::drawGallerySeparator(q->proxy(), item, painter, textGalleryItem(opt->palette));
    return true;
}

bool Office2013StylePrivate::drawRibbonSystemButton(const QStyleOptionComplex *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isRibbonOption(opt, RibbonSystemButtonStyleOption::Type) || painter == nullptr)
        return true;
    const auto *button = static_cast<const RibbonSystemButtonStyleOption *>(opt);
    const QColor fill = buttonRibbonFileColor(button);
    painter->fillRect(opt->rect, fill);
    // An icon-only button ends here with just its background filled; this method paints no icon
    // itself.
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly)
        return true;
    const QStyle *proxy = q->proxy();
    QString text = button->text;
    if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        text = text.toUpper();
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlags(proxy, opt, widget);
    // The text colour follows the fill actually used, not the palette, so it stays legible when a
    // derived look changes buttonRibbonFileColor: white on a dark fill, black on a light one.
    const QColor textColor = ZvlStylePaintHelpers::isDarkColor(fill) ? QColor(Qt::white) : QColor(Qt::black);
    proxy->drawItemText(painter, opt->rect, flags, withRole(opt->palette, QPalette::ButtonText, textColor),
                        opt->state & QStyle::State_Enabled, text, QPalette::ButtonText);
    return true;
}

int Office2013StylePrivate::ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                                           QStyleHintReturn *returnData) const
{
    // The ribbon hints belong to CommonStyle's enumeration, not to QStyle::StyleHint, so the
    // switch works on a plain integer to accept them as case labels.
    switch (uint(sh)) {
    // Turns on capitals in drawRibbonContextualTab and drawRibbonSystemButton. Both ask through
    // the proxy, so a proxy style can still override the answer.
    case CommonStyle::SH_RibbonItemUpperCase: return 1;
    case CommonStyle::SH_RibbonBackstageHideTabs: return 0;
    default: return OfficeStylePrivate::ribbonStyleHint(sh, opt, widget, returnData);
    }
}

bool Office2013StylePrivate::drawRibbonKeyTip(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    Q_Q(const CommonStyle);
    // The cast gives null for a null option and for one of another type or an older version, so
    // the single test below covers them all.
    const auto *tip = qstyleoption_cast<const TextStyleOption *>(opt);
    if (tip == nullptr || painter == nullptr)
        return true;
    StyleHelper::drawGradientFill(*painter, opt->rect, opt->palette.color(QPalette::Light),
                                  opt->palette.color(QPalette::Midlight), true);
    // The text uses the ToolTipText role, while the background comes from Light and Midlight; a
    // palette change has to keep these three readable together.
    q->proxy()->drawItemText(painter, opt->rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextWordWrap,
                                 opt->palette, opt->state & QStyle::State_Enabled, tip->text, QPalette::ToolTipText);
    return true;
}
