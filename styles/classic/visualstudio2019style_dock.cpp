// SPDX-License-Identifier: MIT
// The Visual Studio look's window and MDI title bars, docking elements
// (guide markers, frames, titles, buttons, splitters), tabs and ribbon tabs.
#include "visualstudio2019style_p.h"
#include "officestyle_p.h"

#include <dockstyleoption.h>
#include <paintinghelpers.h>
#include <ribbonstyleoption.h>
#include <segoemdl2font.h>
#include <stylehelper.h>
#include <stylepainthelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>

#include <cmath>

using ZvlClassicStyle::darker;
using ZvlClassicStyle::lighter;
using ZvlClassicStyle::thinPen;
using ZvlClassicStyle::withRole;
using ZvlVisualStudio2019::current;
using ZvlVisualStudio2019::outline;

namespace
{
// Lets through complex options with a version above 100 and refuses a null one. Both marker
// methods test this first and return false without painting when it fails.
bool isMarkerOption(const QStyleOption *opt)
{
    return opt != nullptr && opt->version > 100 && opt->type >= QStyleOption::SO_Complex;
}

// True for tabs on the left or right side, whose labels and shapes are drawn through a rotated or
// mirrored painter.
bool isVertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest
        || shape == QTabBar::TriangularEast;
}
} // namespace

// Draws the rounded plate behind an area's guide markers. Blue gets a gradient, the other two
// themes a translucent fill, and the outline is shared.
bool VisualStudio2019StylePrivate::drawHighDpiAreaDockMarker(QStyle::SubControl, const QStyleOption *opt,
                                                             QPainter *painter, const QWidget *widget) const
{
    if (!isMarkerOption(opt) || theme < VisualStudio2019Style::Blue || theme > VisualStudio2019Style::Light)
        return false;
    painter->save();
    // The half unit puts a one pixel outline on the middle of a pixel row instead of between two
    // rows, where antialiasing would smear it.
    painter->translate(0.5, 0.5);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Unscaled, the plate starts at 4 and its side is 35 - 4 = 31, so it ends at 35. Both ends are
    // scaled before the subtraction, which keeps the far edge at the scaled 35 whatever the
    // rounding.
    const int from = dpiScaled(4, widget);
    const int side = dpiScaled(35, widget) - from;
    QPainterPath path;
    path.addRoundedRect(QRectF(from, from, side, side), dpiScaled(1, widget), dpiScaled(1, widget));
    const QRectF bounds = path.boundingRect();
    if (theme == VisualStudio2019Style::Blue) {
        // The gradient is laid over the path's own bounds, so its lighter colour sits exactly at
        // the top edge and the full button colour at the bottom.
        QLinearGradient gradient(QPointF(0, bounds.top()), QPointF(0, bounds.bottom()));
        gradient.setColorAt(0, lighter(current(opt, QPalette::Button), 0.5));
        gradient.setColorAt(1, current(opt, QPalette::Button));
        painter->fillPath(path, gradient);
    } else {
        // At three quarters opacity, whatever lies under the marker still shows through.
        QColor fill = current(opt, QPalette::Light);
        fill.setAlphaF(0.75f);
        painter->fillPath(path, fill);
    }
    painter->strokePath(path, QPen(current(opt, QPalette::Midlight)));
    painter->restore();
    return true;
}

// Fills the part of the guide marker that shows where a window would land. The Blue theme alone
// does this; for the others the method returns false and paints nothing.
bool VisualStudio2019StylePrivate::drawHighDpiWindowClientDockMarker(QStyle::SubControl sc, const QStyleOption *opt,
                                                                     QPainter *painter, const QWidget *widget) const
{
    if (!isMarkerOption(opt) || theme != VisualStudio2019Style::Blue)
        return false;
    // The guide is a square from 8 to 31. Left and right halves stop at 19 and start at 20, each
    // 11 wide with a gap of 1 between them, while the split halves meet at 19.5 and are 11.5 wide.
    // The values stay fractional so that the gap scales too.
    const qreal a = dpiScaledF(8, widget);
    const qreal b = dpiScaledF(19, widget);
    const qreal c = dpiScaledF(19.5, widget);
    const qreal d = dpiScaledF(20, widget);
    const qreal e = dpiScaledF(31, widget);
    QRectF area;
    // The cases are enumerators of CommonStyle and not of QStyle::SubControl, so the value is
    // compared as a plain number. An unknown one leaves the area empty: nothing is filled, yet the
    // method still returns true.
    switch (uint(sc)) {
    case CommonStyle::SC_GuideDiamondLeft: area = QRectF(a, a, b - a, e - a); break;
    case CommonStyle::SC_GuideDiamondRight: area = QRectF(d, a, e - d, e - a); break;
    case CommonStyle::SC_GuideDiamondTop: area = QRectF(a, a, e - a, b - a); break;
    case CommonStyle::SC_GuideDiamondBottom: area = QRectF(a, d, e - a, e - d); break;
    case CommonStyle::SC_GuideDiamondSplitLeft: area = QRectF(a, a, c - a, e - a); break;
    case CommonStyle::SC_GuideDiamondSplitRight: area = QRectF(c, a, e - c, e - a); break;
    case CommonStyle::SC_GuideDiamondSplitTop: area = QRectF(a, a, e - a, c - a); break;
    case CommonStyle::SC_GuideDiamondSplitBottom: area = QRectF(a, c, e - a, e - c); break;
    case CommonStyle::SC_GuideDiamondCenter: area = QRectF(a, a, e - a, e - a); break;
    default: break;
    }
    // Spans the chosen area and not the whole square, so a top or bottom half shows the full run
    // of colours within its own height.
    QLinearGradient gradient(QPointF(0, area.top()), QPointF(0, area.bottom()));
    gradient.setColorAt(0, lighter(current(opt, QPalette::Shadow), 0.5));
    gradient.setColorAt(1, current(opt, QPalette::Shadow));
    painter->fillRect(area, gradient);
    return true;
}

// Draws a tab's close button as an icon whose mode and state follow the option. A true result with
// nothing painted means that the button is deliberately hidden.
bool VisualStudio2019StylePrivate::drawIndicatorTabClose(const QStyleOption *opt, QPainter *painter,
                                                         const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    if (!(opt->state & QStyle::State_Selected) && widget != nullptr) {
        // An unselected tab shows its close button only under the pointer.
        if (const auto *tabBar = qobject_cast<const QTabBar *>(widget->parentWidget())) {
            const auto position = QTabBar::ButtonPosition(
                proxy->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabBar));
            // The test is made on the tab and not on the button, so the cross appears as soon as
            // the pointer is anywhere over its tab. tabAt() gives -1 when the pointer is over no
            // tab.
            const int hovered = tabBar->tabAt(tabBar->mapFromGlobal(QCursor::pos()));
            if (hovered < 0 || tabBar->tabButton(hovered, position) != widget)
                return true;
        }
    }
    const int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
    QIcon::Mode mode = QIcon::Normal;
    // An enabled button that is neither raised, sunken nor selected is also shown as disabled,
    // which is its resting look. Raised picks the active image; sunken or selected without raised
    // keeps the normal one.
    if (!(opt->state & QStyle::State_Enabled)
        || !(opt->state & (QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_Selected)))
        mode = QIcon::Disabled;
    else if (opt->state & QStyle::State_Raised)
        mode = QIcon::Active;
    const QIcon::State state = (opt->state & QStyle::State_Sunken) ? QIcon::On : QIcon::Off;
    const QIcon icon(proxy->standardPixmap(QStyle::SP_TitleBarCloseButton, opt, widget));
    // Asking for the pixmap at the widget's own ratio keeps the cross sharp when screens differ in
    // density; the application's ratio stands in when there is no widget.
    const qreal ratio = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
    const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio, mode, state);
    proxy->drawItemPixmap(painter, opt->rect, Qt::AlignCenter, pixmap);
    return true;
}

bool VisualStudio2019StylePrivate::drawFrameDockWidget(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    // Two kinds of widget are handled, each filled flat with the window colour. For others, or for
    // an option that is not a frame, the method returns false.
    const bool barSite = ZvlClassicStyle::inherits(widget, "DockBarSite");
    if (qstyleoption_cast<const QStyleOptionFrame *>(opt) == nullptr
        || !(barSite || ZvlClassicStyle::inherits(widget, "DockTabbedLayoutPanel")))
        return false;
    // A bar site without width or height has nothing to fill but still counts as handled.
    if (!(barSite && (opt->rect.width() == 0 || opt->rect.height() == 0)))
        painter->fillRect(opt->rect, current(opt, QPalette::Window));
    return true;
}

// Draws the line between the tabs of a document area and the page, on the edge that the tab shape
// calls for. Other tab bars are refused.
bool VisualStudio2019StylePrivate::drawFrameTabBarBase(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(opt);
    if (base == nullptr || !ZvlClassicStyle::inherits(widget, "DockDocumentAreaTabBar"))
        return false;
    painter->save();
    auto line = [&](QPalette::ColorRole role, const QPoint &from, const QPoint &to) {
        // The pen is 4 wide and centred on the edge, so half of it falls outside the rectangle.
        // The square cap also lengthens the line by 2 at each end.
        painter->setPen(QPen(QBrush(current(opt, role)), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(from, to);
    };
    const QRect &r = opt->rect;
    switch (base->shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth: line(QPalette::Light, r.topLeft(), r.topRight()); break;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        // The order matters, because the second line covers most of the first. With the bottom at
        // 30, Shadow covers 28 to 32 and Dark then covers 27 to 31, which leaves one unit of
        // Shadow showing below. Ending Dark one pixel earlier leaves the same at the right.
        line(QPalette::Shadow, r.bottomLeft(), r.bottomRight());
        line(QPalette::Dark, QPoint(r.left(), r.bottom() - 1), QPoint(r.right() - 1, r.bottom() - 1));
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: line(QPalette::Dark, r.topRight(), r.bottomRight()); break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: line(QPalette::Light, r.topLeft(), r.bottomLeft()); break;
    }
    painter->restore();
    return true;
}

// Paints the background of a tool button according to the widget it belongs to. The first matching
// case wins, and a true result without painting means a flat button. What matches no case goes to
// the base.
bool VisualStudio2019StylePrivate::drawPanelButtonTool(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (opt == nullptr)
        return false;
    const QRect &r = opt->rect;
    const bool hovered = opt->state & QStyle::State_MouseOver;
    if (ZvlClassicStyle::inherits(widget, "DockWidgetTitleButton") && qstyleoption_cast<const QStyleOptionToolButton *>(opt) != nullptr) {
        if (hovered)
            painter->fillRect(r, current(opt, QPalette::Highlight));
        return true;
    }
    // These buttons get no panel even under the pointer, so their image is all that shows.
    if (ZvlClassicStyle::inherits(widget, "QDockWidgetTitleButton"))
        return true;
    // The caption buttons of an MDI window are not widgets of their own, so the widget here is the
    // window itself. drawTitleBarButton() has already reduced the state to the single button being
    // drawn, which is why a plain hover test is enough.
    if (ZvlClassicStyle::inherits(widget, "QMdiSubWindow")) {
        if (hovered) {
            const QString key = QStringLiteral("QMdiSubWindow");
            const QString id = QStringLiteral("MdiTitleBar");
            const bool sunken = opt->state & QStyle::State_Sunken;
            painter->fillRect(r, colorSubControl(key, id, QPalette::Active, sunken ? QPalette::Light : QPalette::Highlight));
            outline(painter, r, colorSubControl(key, id, QPalette::Active, QPalette::Dark));
        }
        return true;
    }
    // A status bar may be any ancestor, while a tool bar has to be the direct parent. Disabled
    // buttons are left to the base. Sunken is the one state that changes the fill; the outline
    // stays the same.
    if (ZvlClassicStyle::inherits(widget, "QToolButton") && widget->parentWidget() != nullptr
        && (ZvlClassicStyle::selfOrAncestorInherits(widget, "QStatusBar")
            || ZvlClassicStyle::inherits(widget->parentWidget(), "QToolBar") || ZvlClassicStyle::inherits(widget->parentWidget(), "DockToolBar"))
        && (opt->state & QStyle::State_Enabled)) {
        painter->fillRect(r, current(opt, (opt->state & QStyle::State_Sunken) ? QPalette::Light : QPalette::Highlight));
        outline(painter, r, current(opt, QPalette::Dark));
        return true;
    }
    return CommonStylePrivate::drawPanelButtonTool(opt, painter, widget);
}

// Draws one caption button: first its panel through the proxy, then its glyph. The copy is shared
// by all buttons of the bar and leaves here with this button's palette, state and rectangle in it,
// whereas titleBar stays untouched and serves for the geometry.
void VisualStudio2019StylePrivate::drawTitleBarButton(const QStyleOptionTitleBar *titleBar, QStyleOptionTitleBar &copy,
                                                      QPainter *painter, const QWidget *widget, QStyle::SubControl sc,
                                                      const QString &classKey, const QString &id,
                                                      QStyle::StandardPixmap image) const
{
    Q_Q(const CommonStyle);
    const QStyle *proxy = q->proxy();
    const QColor normal = brushSubControl(classKey, id, QPalette::Active, QPalette::WindowText).color();
    const QColor hoverText = brushSubControl(classKey, id, QPalette::Active, QPalette::HighlightedText).color();
    const QColor hoverBack = brushSubControl(classKey, id, QPalette::Active, QPalette::Highlight).color();
    // Has to be set before the panel is drawn, since the panel receives this copy and takes its
    // colours from it.
    copy.palette.setColor(QPalette::Active, QPalette::Highlight, hoverBack);
    const QRect rect = proxy->subControlRect(QStyle::CC_TitleBar, titleBar, sc, widget);
    bool hovered = false;
    QStyle::State state = QStyle::State_Raised;
    // The option carries one state for the whole bar. Mouse over and sunken are passed on just for
    // the button named in activeSubControls; the others are drawn as raised.
    if (titleBar->activeSubControls & sc) {
        hovered = titleBar->state & QStyle::State_MouseOver;
        state = (titleBar->state & QStyle::State_Sunken) ? QStyle::State_Sunken : QStyle::State_Raised;
    }
    if (titleBar->state & QStyle::State_Active)
        state |= QStyle::State_Active;
    if (hovered)
        state |= QStyle::State_MouseOver;
    copy.state = state;
    copy.rect = rect;
    proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
    // Takes three tenths of the height off every side: a button 30 high loses 9 at each edge,
    // which leaves 12 for the glyph. The width shrinks by the same amount, so a wide button keeps
    // a wide glyph area.
    const int shrink = qRound(rect.height() / 3.3333333333333335);
    const QRect glyph = rect.adjusted(shrink, shrink, -shrink, -shrink);
    // Both groups get the same colours, so the glyph does not depend on which one the image code
    // reads. The hover colour is held back until the button really is under the pointer.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        copy.palette.setColor(group, QPalette::WindowText, normal);
        copy.palette.setColor(group, QPalette::HighlightedText, hovered ? hoverText : normal);
    }
    // The engine draws the caption glyphs that have no image file at the
    // size of the option's rectangle: asked for the whole button, the square
    // ones overran the glyph's room and showed as a bar.
    drawCaptionGlyph(copy, image, glyph, glyph, painter, widget);
}

// Fetches a glyph at the size of one rectangle and centres it in another. The caller in this class
// passes the same rectangle for both, so the glyph fills its room.
void VisualStudio2019StylePrivate::drawCaptionGlyph(QStyleOptionTitleBar &copy, QStyle::StandardPixmap image,
                                                    const QRect &asked, const QRect &glyph, QPainter *painter,
                                                    const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const QStyle *proxy = q->proxy();
    // The engine draws a glyph without image file at the size of the
    // option's rectangle, a device pixel a pixel: on a denser device it is
    // asked in device pixels and marked so, else it would be enlarged and
    // soft. An image of any other size is drawn as it comes.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    // A glyph of 12 by 12 on a device with a ratio of 1.5 is requested as 18 by 18.
    const QSize deviceSize = (QSizeF(asked.size()) * ratio).toSize();
    copy.rect = QRect(asked.topLeft(), ratio > 1.0 ? deviceSize : asked.size());
    QPixmap pixmap = proxy->standardPixmap(image, &copy, widget);
    // Exactly the requested device size combined with a ratio of 1 marks a glyph that was drawn to
    // order. Setting the ratio brings the 18 pixels back to 12 units. A pixmap that already
    // carries a ratio must not be scaled again.
    if (ratio > 1.0 && pixmap.devicePixelRatio() == 1.0 && pixmap.size() == deviceSize)
        pixmap.setDevicePixelRatio(ratio);
    // Puts the rectangle back into logical units, since the copy is shared with the caller.
    copy.rect = asked;
    proxy->drawItemPixmap(painter, glyph, Qt::AlignCenter, pixmap);
}

// Paints a whole title bar in order: background, caption text, then each requested button. MDI
// windows take their colours from the configuration, other windows from the option's palette.
bool VisualStudio2019StylePrivate::drawTitleBar(const QStyleOptionComplex *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(opt);
    if (titleBar == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool active = opt->state & QStyle::State_Active;
    const bool mdi = ZvlClassicStyle::inherits(widget, "QMdiSubWindow");
    const QString mdiKey = QStringLiteral("QMdiSubWindow");
    const QString mdiTitle = QStringLiteral("MdiTitleBar");
    QColor frame;
    QColor fill;
    // The fill does not depend on whether the window is active; for an MDI window the caption text
    // alone shows the difference.
    if (mdi) {
        fill = frame = colorSubControl(mdiKey, mdiTitle, QPalette::Active, QPalette::Button);
    } else {
        frame = titleBarFrameColor(opt->palette, active, true);
        fill = current(opt, QPalette::Button);
        // Covers a palette entry that yields no usable colour, with the window colour of the
        // widget, or of the option when there is no widget.
        if (!fill.isValid())
            fill = (widget != nullptr ? widget->palette() : opt->palette).color(QPalette::Window);
    }
    // An MDI window's title bar comes with Qt's plain option, which the
    // engine's fill leaves alone; its configured colour must show under the
    // light caption.
    if (mdi)
        painter->fillRect(opt->rect, fill);
    drawfillTitleBar(opt, painter, widget, frame, fill);

    if (opt->subControls & QStyle::SC_TitleBarLabel) {
        const QRect label = proxy->subControlRect(QStyle::CC_TitleBar, opt, QStyle::SC_TitleBarLabel, widget);
        QColor text;
        // An inactive MDI window reads its text from the Disabled group of the configuration, just
        // as other windows use the Disabled group of the palette.
        if (mdi)
            text = colorSubControl(mdiKey, mdiTitle, active ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        else
            text = active ? current(opt, QPalette::Text) : opt->palette.color(QPalette::Disabled, QPalette::Text);
        const QPen oldPen = painter->pen();
        painter->setPen(text);
        painter->drawText(label.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          titleBar->text);
        painter->setPen(oldPen);
    }

    // The buttons change palette, state and rectangle as they are drawn, and the option that came
    // in is const. The copy also keeps all title bar fields, so images can be looked up with it.
    QStyleOptionTitleBar copy = *titleBar;
    const QString key = mdi ? mdiKey : QStringLiteral("QMainWindow");
    const Qt::WindowFlags flags = titleBar->titleBarFlags;
    const bool minimized = titleBar->titleBarState & Qt::WindowMinimized;
    const bool maximized = titleBar->titleBarState & Qt::WindowMaximized;
    // Each button needs two things: the caller has to ask for its subcontrol, and the window flags
    // have to offer it.
    auto requested = [&](QStyle::SubControl sc) { return bool(opt->subControls & sc); };
    if (requested(QStyle::SC_TitleBarCloseButton) && (flags & Qt::WindowSystemMenuHint))
        drawTitleBarButton(titleBar, copy, painter, widget, QStyle::SC_TitleBarCloseButton, key,
                           QStringLiteral("TitleBarCloseButton"), QStyle::SP_TitleBarCloseButton);
    // Takes the close button's colours out of the shared copy again. Otherwise its highlight would
    // carry over to panels that set none of their own, such as the help button's.
    copy.palette = titleBar->palette;
    // A maximized window shows the restore button instead, drawn further down; the minimize button
    // gives way in the same manner when the window is minimized.
    if (requested(QStyle::SC_TitleBarMaxButton) && (flags & Qt::WindowMaximizeButtonHint) && !maximized)
        drawTitleBarButton(titleBar, copy, painter, widget, QStyle::SC_TitleBarMaxButton, key,
                           QStringLiteral("TitleBarMaxButton"), QStyle::SP_TitleBarMaxButton);
    if (requested(QStyle::SC_TitleBarMinButton) && (flags & Qt::WindowMinimizeButtonHint) && !minimized)
        drawTitleBarButton(titleBar, copy, painter, widget, QStyle::SC_TitleBarMinButton, key,
                           QStringLiteral("TitleBarMinButton"), QStyle::SP_TitleBarMinButton);
    // The restore button stands for whichever button it replaces, so the flag of that same button
    // has to be set: the minimize flag for a minimized window, the maximize flag for a maximized
    // one.
    if (requested(QStyle::SC_TitleBarNormalButton)
        && (((flags & Qt::WindowMinimizeButtonHint) && minimized)
            || ((flags & Qt::WindowMaximizeButtonHint) && maximized)))
        drawTitleBarButton(titleBar, copy, painter, widget, QStyle::SC_TitleBarNormalButton, key,
                           QStringLiteral("TitleBarNormalButton"), QStyle::SP_TitleBarNormalButton);

    // The state and panel of the buttons drawn without a configured glyph.
    auto panel = [&](QStyle::SubControl sc, bool *hovered, bool *down) {
        // Both results are written before any test, so the variables can be reused from one button
        // to the next without keeping an old value.
        const QRect rect = proxy->subControlRect(QStyle::CC_TitleBar, opt, sc, widget);
        *hovered = false;
        *down = false;
        QStyle::State state = QStyle::State_Raised;
        if (opt->activeSubControls & sc) {
            *hovered = opt->state & QStyle::State_MouseOver;
            *down = opt->state & QStyle::State_Sunken;
            state = *down ? QStyle::State_Sunken : QStyle::State_Raised;
        }
        if (active)
            state |= QStyle::State_Active;
        if (*hovered)
            state |= QStyle::State_MouseOver;
        // State and rectangle stay in the copy after the panel is drawn, and the icon lookups that
        // follow receive them.
        copy.state = state;
        copy.rect = rect;
        proxy->drawPrimitive(QStyle::PE_PanelButtonTool, &copy, painter, widget);
        return rect;
    };
    bool hovered = false;
    bool down = false;
    // Shade and unshade share one window flag and exclude each other: shade is drawn while the
    // window is not minimized, unshade while it is.
    if (requested(QStyle::SC_TitleBarShadeButton) && (flags & Qt::WindowShadeButtonHint) && !minimized) {
        const QString main = QStringLiteral("QMainWindow");
        const QString id = QStringLiteral("TitleBarShadeButton");
        const QColor normal = colorSubControl(main, id, QPalette::Active, QPalette::WindowText);
        // Set ahead of the panel call, which passes the copy on to the drawing of the background.
        copy.palette.setColor(QPalette::Active, QPalette::Highlight,
                              colorSubControl(main, id, QPalette::Active, QPalette::Highlight));
        const QRect rect = panel(QStyle::SC_TitleBarShadeButton, &hovered, &down);
        // A quarter comes off each side, with the fraction dropped: a height of 30 gives 7, which
        // leaves 16 for the glyph.
        const int shrink = int(rect.height() * 0.25);
        const QRect glyph = rect.adjusted(shrink, shrink, -shrink, -shrink);
        // Normal and hovered text get the same colour, so the glyph keeps it under the pointer and
        // the panel alone shows the hover.
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            copy.palette.setColor(group, QPalette::WindowText, normal);
            copy.palette.setColor(group, QPalette::HighlightedText, normal);
        }
        const QColor colour = current(&copy, hovered ? QPalette::HighlightedText : QPalette::WindowText);
        // Without an icon in the option the glyph is a font symbol drawn in the chosen colour.
        // With one, the icon is painted in its own colours.
        if (titleBar->icon.isNull()) {
            SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::ChromeRestore, glyph, colour);
        } else {
            painter->setPen(colour);
            titleBar->icon.paint(painter, glyph, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }
    if (requested(QStyle::SC_TitleBarContextHelpButton) && (flags & Qt::WindowContextHelpButtonHint)) {
        const QRect rect = panel(QStyle::SC_TitleBarContextHelpButton, &hovered, &down);
        const int shrink = int(rect.height() * 0.25);
        // The base style's help image is a tiny bitmap that shrinks to a
        // stroke at caption size, and black vanishes on a dark title bar:
        // the mark is drawn as a symbol, black unless it sits on the bar
        // itself (not hovered or pressed) and the bar is dark.
        QColor mark(Qt::black);
        if (!hovered && !down && ZvlStylePaintHelpers::isDarkColor(fill)) {
            // An MDI bar offers its configured caption colour first. For other windows the invalid
            // colour leads straight to white, as does a caption colour that is itself dark.
            mark = mdi ? colorSubControl(mdiKey, mdiTitle, QPalette::Active, QPalette::Text) : QColor();
            if (!mark.isValid() || ZvlStylePaintHelpers::isDarkColor(mark))
                mark = Qt::white;
        }
        SegoeMDL2Font::paintSymbol(painter, SegoeMDL2Font::Help, rect.adjusted(shrink, shrink, -shrink, -shrink), mark);
    }
    if (requested(QStyle::SC_TitleBarUnshadeButton) && (flags & Qt::WindowShadeButtonHint) && minimized) {
        const QRect rect = panel(QStyle::SC_TitleBarUnshadeButton, &hovered, &down);
        const qreal ratio = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
        // The image is requested at a fixed 10 by 10 and centred in the button, so a larger bar
        // does not enlarge it.
        const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarUnshadeButton, &copy, widget)
                                   .pixmap(QSize(10, 10), ratio, QIcon::Normal, QIcon::Off);
        painter->save();
        // A pressed button moves its image by the style's shift metrics. The save and restore
        // around it keep the shift away from the system menu drawn next.
        if (down)
            painter->translate(proxy->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &copy, widget),
                               proxy->pixelMetric(QStyle::PM_ButtonShiftVertical, &copy, widget));
        proxy->drawItemPixmap(painter, rect, Qt::AlignCenter, pixmap);
        painter->restore();
    }
    if (requested(QStyle::SC_TitleBarSysMenu) && (flags & Qt::WindowSystemMenuHint)) {
        const QRect rect = proxy->subControlRect(QStyle::CC_TitleBar, opt, QStyle::SC_TitleBarSysMenu, widget);
        // The window's own icon is preferred. Without one, the style's menu image is used at the
        // small icon size.
        if (titleBar->icon.isNull()) {
            const int side = proxy->pixelMetric(QStyle::PM_SmallIconSize, opt, widget);
            const qreal ratio = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
            const QPixmap pixmap = proxy->standardIcon(QStyle::SP_TitleBarMenuButton, &copy, widget)
                                       .pixmap(QSize(side, side), ratio, QIcon::Normal, QIcon::Off);
            proxy->drawItemPixmap(painter, rect, Qt::AlignCenter, pixmap);
        } else {
            titleBar->icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
    }
    return true;
}

// Paints nothing; the result alone tells whether the widget is a dock widget panel, whose frame is
// thereby taken as handled.
bool VisualStudio2019StylePrivate::drawShapedFrame(const QStyleOption *, QPainter *, const QWidget *widget) const
{
    return ZvlClassicStyle::inherits(widget, "DockWidgetPanel");
}

// Draws icon and text of a tab. For tabs at the side the painter is turned first, so that the rest
// can work as if the tab were horizontal.
bool VisualStudio2019StylePrivate::drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const int margin = dpiScaled(4, widget);
    const bool autoHide = ZvlClassicStyle::inherits(widget, "TabWidgetAutoHideBar");
    const bool vertical = isVertical(tab->shape);
    const bool east = tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast;
    const QRect &r = opt->rect;
    if (vertical) {
        painter->save();
        QTransform transform;
        // East tabs turn clockwise around the top right corner and read downwards. Auto-hide tabs
        // at the left also read downwards, while ordinary west tabs turn the other way around the
        // bottom left corner and read upwards. Auto-hide adds half the margin, 2 unscaled, to move
        // the label off the middle.
        if (east) {
            transform.translate(r.right() + 1 + (autoHide ? margin / 2 : 0), r.top());
            transform.rotate(90);
        } else if (autoHide) {
            transform.translate(r.right() - margin / 2 + 1, r.top());
            transform.rotate(90);
        } else {
            transform.translate(r.left(), r.bottom() + 1);
            transform.rotate(-90);
        }
        // The second argument combines the turn with the transform already on the painter;
        // replacing it would lose the offset of the widget being painted.
        painter->setTransform(transform, true);
    }
    QRect textRect;
    QRect iconRect;
    // The icon rectangle is what is needed from this call. The text rectangle is replaced right
    // away by the proxy's answer, so that a style wrapped around this one can move the text.
    tabBarTabLayout(tab, widget, textRect, iconRect);
    textRect = proxy->subElementRect(QStyle::SE_TabBarTabText, opt, widget);
    const bool enabled = opt->state & QStyle::State_Enabled;
    const bool selected = opt->state & QStyle::State_Selected;
    if (!tab->icon.isNull()) {
        const qreal ratio = widget != nullptr ? widget->devicePixelRatio() : qApp->devicePixelRatio();
        const QPixmap pixmap = tab->icon.pixmap(tab->iconSize, ratio, enabled ? QIcon::Normal : QIcon::Disabled,
                                                selected ? QIcon::On : QIcon::Off);
        painter->drawPixmap(iconRect.topLeft(), pixmap);
    }
    // Selection is tested before hover, so the current tab keeps its text colour under the
    // pointer.
    const QPalette::ColorRole role = selected                               ? QPalette::WindowText
        : (opt->state & QStyle::State_MouseOver) ? QPalette::HighlightedText
                                                 : QPalette::ButtonText;
    // Keeps the text clear of the coloured strip that drawTabBarTabShape() paints along the bottom
    // of such a tab. For south tabs the strip is mirrored to the top, so they are left out.
    if (autoHide && !vertical && tab->shape != QTabBar::RoundedSouth && tab->shape != QTabBar::TriangularSouth)
        textRect.setBottom(textRect.bottom() - margin);
    proxy->drawItemText(painter, textRect, Qt::AlignCenter | ZvlClassicStyle::mnemonicFlags(proxy, opt, widget), opt->palette, enabled,
                        tab->text, role);
    if (vertical)
        painter->restore();
    return true;
}

// Fills the splitters between dock panels with the window colour. True is returned in every case,
// so other splitters count as handled with nothing painted.
bool VisualStudio2019StylePrivate::drawSplitter(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    if (opt != nullptr && ZvlClassicStyle::inherits(widget, "DockPanelSplitter"))
        painter->fillRect(opt->rect, current(opt, QPalette::Window));
    return true;
}

// Paints the background of a tab. Rounded shapes are all drawn as if the tabs were at the top, and
// a transform carries the result to the real side.
bool VisualStudio2019StylePrivate::drawTabBarTabShape(const QStyleOption *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr)
        return false;
    switch (tab->shape) {
    case QTabBar::TriangularNorth:
    case QTabBar::TriangularSouth:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        // The qualified call goes straight to Qt's common style, past the overrides in between,
        // since this look has no drawing for triangular tabs.
        q->QCommonStyle::drawControl(QStyle::CE_TabBarTabShape, opt, painter, widget);
        return true;
    default: break;
    }
    painter->save();
    QRect r = opt->rect;
    QTransform transform;
    // Transforms apply to a point in reverse order of these calls. For a south tab with rows 0 to
    // 29, x is negated twice and kept, while y becomes 29 - y, so the tab is turned upside down
    // without mirroring it sideways. West swaps x and y. East swaps them too and counts from the
    // right edge, so the base of the tab faces left.
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
        transform.rotate(180);
        transform.translate(0, r.top() - r.bottom());
        transform.scale(-1, 1);
        break;
    case QTabBar::RoundedWest:
        transform.rotate(270);
        transform.scale(-1, 1);
        break;
    case QTabBar::RoundedEast:
        transform.rotate(90);
        transform.translate(0, r.left() - r.right());
        break;
    default: break;
    }
    painter->setTransform(transform, true);
    // Swaps the axes of the rectangle to match the transform: a tab at 0, 50 of size 24 by 80
    // becomes 50, 0 with 80 by 24. Painted through the transform, it lands on the real tab again.
    if (isVertical(tab->shape))
        r = QRect(r.y(), r.x(), r.height(), r.width());
    const int margin = dpiScaled(4, widget);
    const bool hovered = opt->state & QStyle::State_MouseOver;
    const bool areaBar = ZvlClassicStyle::inherits(widget, "DockAreaTabBar");
    const bool documentBar = ZvlClassicStyle::inherits(widget, "DockDocumentAreaTabBar");
    const bool autoHide = ZvlClassicStyle::inherits(widget, "TabWidgetAutoHideBar");
    const bool tabBar = qobject_cast<const QTabBar *>(widget) != nullptr;
    // A selected tab is filled completely, so it joins the page. An auto-hide tab gets just a
    // strip along its base; both corners are inclusive, so with an unscaled margin of 4 the strip
    // is 5 rows high.
    if (opt->state & QStyle::State_Selected) {
        if (areaBar || (tabBar && !autoHide)) {
            painter->fillRect(r, current(opt, QPalette::Base));
        } else if (autoHide) {
            painter->fillRect(QRect(QPoint(r.left(), r.bottom() - margin), QPoint(r.right(), r.bottom())),
                              current(opt, hovered ? QPalette::Highlight : QPalette::Base));
        }
    } else if (widget != nullptr) {
        // Every tab but the one marked as the beginning leaves a pixel free at its left, which
        // together with the free pixel at the right separates neighbours.
        const int p = tab->position == QStyleOptionTab::Beginning ? 0 : 1;
        QRect area;
        QPalette::ColorRole role = QPalette::Button;
        // Document tabs are cut back further than the others. For rows 0 to 29 they fill 2 to 25,
        // which leaves room for the line of drawFrameTabBarBase(), while other tabs fill 1 to 27.
        if (documentBar)
            area = QRect(QPoint(r.left() + p, r.top() + 2), QPoint(r.right() - 1, r.bottom() - 4));
        else if (areaBar || (tabBar && !autoHide))
            area = QRect(QPoint(r.left() + p, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 2));
        else if (autoHide) {
            // The same strip as for a selected auto-hide tab, but drawn in by the margin at both
            // ends, so the selected one looks longer.
            area = QRect(QPoint(r.left() + margin, r.bottom() - margin), QPoint(r.right() - margin, r.bottom()));
            role = QPalette::Base;
        }
        // The area is still null when the widget is none of the known bars, and then nothing is
        // painted. Hover replaces the colour of every kind of unselected tab.
        if (!area.isNull())
            painter->fillRect(area, current(opt, hovered ? QPalette::Highlight : role));
    }
    painter->restore();
    return true;
}

// Sorts titles by widget: the docking library's title bar has its own method, Qt's dock widget is
// drawn here, and the rest goes to the base.
bool VisualStudio2019StylePrivate::drawDockWidgetTitle(const QStyleOption *opt, QPainter *painter,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (ZvlClassicStyle::inherits(widget, "DockTitleBar"))
        return drawDockTitleBar(opt, painter, widget);
    if (!ZvlClassicStyle::inherits(widget, "QDockWidget"))
        return CommonStylePrivate::drawDockWidgetTitle(opt, painter, widget);
    const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(opt);
    if (dock == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    const QString key = QStringLiteral("QDockWidget");
    const QString id = QStringLiteral("DockWidgetTitle");
    // The groups are fixed, background from Inactive and text from Active, so this title looks the
    // same whether or not the dock widget has the focus.
    const QColor background = colorSubControl(key, id, QPalette::Inactive, QPalette::Window);
    const QColor text = colorSubControl(key, id, QPalette::Active, QPalette::WindowText);
    QRect r = opt->rect;
    painter->fillRect(r, background);
    if (dock->movable)
        outline(painter, r, current(opt, QPalette::Dark));
    if (dock->title.isEmpty())
        return true;
    const bool vertical = dock->verticalTitleBar;
    // Width and height trade places and the painter turns so that the title reads upwards. A bar
    // 20 wide and 100 high becomes 100 by 20, with its origin moved to the bottom left corner. The
    // last translation cancels the rectangle's own offset, so the layout below can keep using it.
    if (vertical) {
        r = QRect(r.left(), r.top(), r.height(), r.width());
        painter->save();
        painter->translate(r.left(), r.top() + r.width());
        painter->rotate(-90);
        painter->translate(-r.left(), -r.top());
    }
    QString title = dock->title;
    if (proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        title = title.toUpper();
    // The font's descent serves as side padding: with a descent of 4 the text starts 5 pixels in
    // and ends 5 before the right edge.
    const int d = painter->fontMetrics().descent();
    const QRect textRect(QPoint(r.left() + d + 1, r.top() + 1), QPoint(r.right() - d - 1, r.bottom() - 1));
    // The rectangle is mirrored inside the bar for right-to-left layouts. The colour travels in a
    // palette because drawItemText() takes a role and not a colour.
    proxy->drawItemText(painter, QStyle::visualRect(opt->direction, r, textRect),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        withRole(opt->palette, QPalette::WindowText, text), opt->state & QStyle::State_Enabled, title,
                        QPalette::WindowText);
    if (vertical)
        painter->restore();
    return true;
}

// Fills the bar, adds the grip in the Dark and Light themes, then draws icon and title at the
// places given by dockWidgetTitleLayout().
bool VisualStudio2019StylePrivate::drawDockTitleBar(const QStyleOption *opt, QPainter *painter,
                                                    const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const auto *title = qstyleoption_cast<const DockTitleBarStyleOption *>(opt);
    // The version has to be checked before the fields for grip, icon and title are read; an option
    // that lacks them is refused with nothing painted.
    if (title == nullptr || opt->version < DockTitleBarStyleOption::Version)
        return false;
    const QRect &r = opt->rect;
    painter->fillRect(r, current(opt, QPalette::Window));
    const QRect grip = title->gripRect;
    if ((theme == VisualStudio2019Style::Dark || theme == VisualStudio2019Style::Light) && grip.isValid()) {
        // Three rows of dots, the middle one half a step in and one dot shorter.
        painter->save();
        painter->setPen(QPen(QBrush(current(opt, QPalette::Dark)), dpiScaled(1, widget), Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
        const int step = dpiScaled(4, widget);
        const int g = dpiScaled(2, widget);
        // Starts with the lowest row and moves up by one gap per row. For a grip over rows 0 to 19
        // with a gap of 2, the rows lie at 12, 10 and 8.
        int y = (grip.top() + grip.bottom()) / 2 + g + 1;
        for (int row = 0; row < 3; ++row, y -= g) {
            const bool middle = row == 1;
            const int start = grip.left() + (middle ? step / 2 : 0);
            const int end = grip.right() - step - (middle ? step : 0);
            // The end is tested after drawing, so even a very narrow grip gets a dot in each row.
            // For a grip from 0 to 39 with a step of 4, the outer rows run from 0 to 36 with ten
            // dots, and the middle one from 2 to 34 with nine.
            for (int x = start;; x += step) {
                painter->drawPoint(x, y);
                if (x - start >= end - grip.left())
                    break;
            }
        }
        painter->restore();
    }
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(opt, widget, iconRect, textRect, buttonsRect);
    const Qt::LayoutDirection direction = opt->direction;
    if (!title->icon.isNull())
        title->icon.paint(painter, QStyle::visualRect(direction, r, iconRect), Qt::AlignCenter, QIcon::Normal,
                          QIcon::Off);
    // The 6 taken off here is the same 6 by which the text is moved in below, so the shortened
    // title still ends inside its rectangle. Cutting in the middle keeps the start and the end of
    // the name readable.
    const QString text = title->fontMetrics.elidedText(title->title, Qt::ElideMiddle, textRect.width() - 6);
    const QRect at(QPoint(textRect.left() + 6, textRect.top()), textRect.bottomRight());
    // Rectangle and alignment are both mirrored for right-to-left layouts; changing one without
    // the other would push the title to the wrong end.
    q->proxy()->drawItemText(painter, QStyle::visualRect(direction, r, at),
                                 int(QStyle::visualAlignment(direction, Qt::AlignLeft)) | Qt::AlignVCenter
                                     | Qt::TextShowMnemonic,
                                 opt->palette, true, text, QPalette::WindowText);
    return true;
}

bool VisualStudio2019StylePrivate::drawRibbonTabShapeLabel(const QStyleOption *opt, QPainter *painter,
                                                           const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    // Type and version together identify the ribbon's extended tab option and have to be checked
    // before the static cast. Qt's own tab option has a far lower version and lacks the context
    // colour and alignment read below.
    if (opt == nullptr || opt->type != QStyleOption::SO_Tab || opt->version <= 200)
        return false;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    QColor colour = current(opt, QPalette::WindowText);
    const bool selected = opt->state & QStyle::State_Selected;
    // A selected contextual tab shows a darkened form of its own colour. Other selected tabs and
    // hovered ones share the highlight colour, and the rest keep the window text colour.
    if (selected && tab->contextColor.isValid())
        colour = darker(tab->contextColor, 0.4);
    else if (selected || (opt->state & QStyle::State_MouseOver))
        colour = current(opt, QPalette::Highlight);
    const QStyle *proxy = q->proxy();
    proxy->drawItemText(painter, opt->rect, tab->textAlignment | ZvlClassicStyle::mnemonicFlags(proxy, opt, widget),
                        withRole(opt->palette, QPalette::WindowText, colour), opt->state & QStyle::State_Enabled,
                        tab->text, QPalette::WindowText);
    return true;
}

// Paints the background of a ribbon tab in up to three layers: the selected frame, a separator and
// the contextual strip. An option of another kind counts as handled with nothing painted.
bool VisualStudio2019StylePrivate::drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (opt == nullptr || opt->type != QStyleOption::SO_Tab || opt->version <= 200)
        return true;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    const QRect &r = opt->rect;
    // Pen and brush are all that changes here, so they are put back by hand at the end instead of
    // saving the whole painter.
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    if (opt->state & QStyle::State_Selected) {
        painter->fillRect(r, current(opt, QPalette::Button));
        // The path runs up the left side, across the top and down the right. It stays open at the
        // bottom, so no line separates the selected tab from the groups below.
        QPainterPath path(QPointF(r.left(), r.bottom()));
        path.lineTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom());
        painter->setPen(tab->contextColor.isValid() ? tab->contextColor : current(opt, QPalette::Midlight));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
    // State_Small asks for a separator at the right edge of the tab.
    if (opt->state & QStyle::State_Small) {
        painter->setPen(current(opt, QPalette::Midlight));
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    // The selected tab is left out, since its frame already carries the context colour and the
    // fill would cover it.
    if (!(opt->state & QStyle::State_Selected) && tab->contextColor.isValid()) {
        const QColor fill = ZvlClassicStyle::contextTabFill(this, tab->contextColor);
        // The strip spans the tab's contextual header.
        const QRect header = tab->firstTabRect.united(tab->lastTabRect);
        // Uses the width of the header but the height of this tab, so the fill reaches beyond the
        // tab's own rectangle. With a first tab over 100 to 149 and a last one over 150 to 209, it
        // runs from 100 to 209; the corner points are inclusive, hence the subtraction of 1.
        painter->fillRect(QRect(QPoint(header.left(), r.top()),
                                QPoint(header.left() + header.width() - 1, r.top() + r.height() - 1)),
                          fill);
    }
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
    return true;
}

// Places the buttons at the two ends of a tab, such as the close button. Other elements are left
// to the base, and an option that is not a tab gives an empty rectangle.
QRect VisualStudio2019StylePrivate::dockSubElementRect(QStyle::SubElement se, const QStyleOption *opt,
                                                       const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (se != QStyle::SE_TabBarTabLeftButton && se != QStyle::SE_TabBarTabRightButton)
        return CommonStylePrivate::dockSubElementRect(se, opt, widget);
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
    if (tab == nullptr)
        return QRect();
    const QStyle *proxy = q->proxy();
    const bool selected = opt->state & QStyle::State_Selected;
    int vertical = proxy->pixelMetric(QStyle::PM_TabBarTabShiftVertical, opt, widget);
    int horizontal = proxy->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, opt, widget);
    const int hspace = proxy->pixelMetric(QStyle::PM_TabBarTabHSpace, opt, widget);
    // Half the horizontal tab space serves as padding, 12 for a space of 24, and small spaces are
    // held at 4.
    const int p = hspace < 8 ? 4 : hspace / 2;
    const bool left = se == QStyle::SE_TabBarTabLeftButton;
    const QSize size = left ? tab->leftButtonSize : tab->rightButtonSize;
    QRect tr = opt->rect;
    // The shift metrics are meant for tabs at the top. South turns the vertical shift around, and
    // side tabs swap the two, with west also changing the direction.
    switch (tab->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth: vertical = -vertical; break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest: std::swap(horizontal, vertical); horizontal = -horizontal; break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast: std::swap(horizontal, vertical); break;
    default: break;
    }
    // Unselected tabs are shifted and the selected one is not, so the buttons have to follow the
    // same rule to stay in line with their tab.
    if (!selected)
        tr.adjust(horizontal, vertical, horizontal, vertical);
    QRect rect;
    if (!isVertical(tab->shape)) {
        const int y = int(std::ceil((tr.height() - size.height()) / 2.0));
        const int x = left ? tr.left() + p : tr.right() - size.width();
        rect = QRect(QPoint(x, y), size);
        // Mirrors the result inside the unshifted tab, so that left and right trade places in
        // right-to-left layouts.
        return QStyle::visualRect(opt->direction, opt->rect, rect);
    }
    const int x = (tr.width() - size.width()) / 2;
    // At the side, left means the start of the text. West tabs read upwards, so their left button
    // belongs at the bottom; east tabs read downwards, so there it is the right button.
    const bool far = (left && (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest))
        || (!left && (tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast));
    // With the bottom at 99, a padding of 12 and a button 16 high, the top is 99 + 1 - 12 - 16 =
    // 72. The button covers 72 to 87, and 12 rows stay free below it.
    const int y = far ? tr.bottom() + 1 - p - size.height() : tr.top() + p;
    return QRect(QPoint(x, y), size);
}

// Chooses the images for dock title bars, their buttons and close buttons. Other widgets go to the
// base. VisualStudio2019Style::standardPixmap() asks here first and looks further when the result
// is null.
QPixmap VisualStudio2019StylePrivate::dockStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                                         const QWidget *widget) const
{
    const bool closeButton = ZvlClassicStyle::inherits(widget, "CloseButton");
    if (!closeButton && !ZvlClassicStyle::inherits(widget, "DockWidgetTitleButton") && !ZvlClassicStyle::inherits(widget, "DockTitleBar"))
        return CommonStylePrivate::dockStandardPixmap(sp, opt, widget);
    ImageState state = LtGray;
    if (opt != nullptr) {
        const bool hot = opt->state & (QStyle::State_MouseOver | QStyle::State_Sunken);
        // Close buttons are treated as if their window were active. There the Light theme uses
        // dark gray at all times, while the others change from black to dark gray when hovered or
        // pressed. On an inactive title the image is light gray and turns white under the pointer.
        // Without an option light gray remains.
        if ((opt->state & QStyle::State_Active) || closeButton)
            state = hot || theme == VisualStudio2019Style::Light ? DkGray : Black;
        else
            state = (opt->state & QStyle::State_MouseOver) ? White : LtGray;
    }
    const char *image = nullptr;
    // The pin images are enumerators of CommonStyle and not of QStyle::StandardPixmap, so the
    // switch works on the plain number.
    switch (uint(sp)) {
    case QStyle::SP_TitleBarCloseButton: image = "Image_Close"; break;
    case QStyle::SP_ArrowDown: image = "Image_ShadedArrowDown"; break;
    case CommonStyle::SP_TitleBarPinButton: image = "Image_Pin"; break;
    case CommonStyle::SP_TitleBarPinnedButton: image = "Image_Pinned"; break;
    default: break;
    }
    QPixmap pixmap;
    if (image != nullptr)
        pixmap = standardPixmap(QLatin1String(image), state, widget);
    // Serves two cases at once: an image this method has no name for, and a named one that could
    // not be supplied in the chosen state.
    if (pixmap.isNull())
        pixmap = CommonStylePrivate::dockStandardPixmap(sp, opt, widget);
    return pixmap;
}
