// SPDX-License-Identifier: MIT
// The Office 2016 look. Most of it is the Office 2013 painting with other
// answers from the colour operations; the hooks here are where a theme paints
// differently or hands the work back to the engine.
#include "office2016style.h"
#include "office2016style_p.h"

#include <ribbonstyleoption.h>
#include <stylehelper.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>

using ZvlClassicStyle::darker;
using ZvlClassicStyle::lighter;

namespace
{
// Looks at the parent, never at the widget itself. A null widget answers false, so callers may
// pass their widget argument unchecked.
bool parentInherits(const QWidget *widget, const char *className)
{
    return widget != nullptr && ZvlClassicStyle::inherits(widget->parentWidget(), className);
}
} // namespace

// Office2016StylePrivate: theme and colours

Office2016StylePrivate::Office2016StylePrivate()
{
    // The theme must hold a value before the public constructor calls updateTheme, which turns it
    // into the name of the configuration to load.
    theme = Office2016Style::Colorful;
}

Office2016StylePrivate::~Office2016StylePrivate() = default;

// Maps the theme number to the name updateTheme hands to setStyleConfig. A number outside the four
// themes gives a null string, so a new theme needs its own case here.
QString Office2016StylePrivate::themeName(int theme)
{
    switch (theme) {
    case Office2016Style::Colorful: return QStringLiteral("Colorful");
    case Office2016Style::White: return QStringLiteral("White");
    case Office2016Style::DarkGray: return QStringLiteral("DarkGray");
    case Office2016Style::Black: return QStringLiteral("Black");
    default: return QString();
    }
}

// Works through the public object, so it cannot run from this class's own constructor: the private
// object is built first and then handed to the style's base class. Office2016Style's constructor
// calls it once that base exists.
void Office2016StylePrivate::updateTheme()
{
    Q_Q(CommonStyle);
    q->setStyleConfig(resourceFolder(), themeName(theme));
}

void Office2016StylePrivate::initStandardPalette(QPalette &palette) const
{
    // The dark themes take the configuration's palette as it is; the light
    // ones add Office 2013's accent-derived highlight.
    if (isDarkGrayOrBlack())
        CommonStylePrivate::initStandardPalette(palette);
    else
        Office2013StylePrivate::initStandardPalette(palette);
}

// Starts from CommonStylePrivate's list, passing over the Office 2013 level, then edits single
// entries. Each edit takes a copy with value(), changes it and inserts it again, because changing
// the copy does not touch the map. A key the list lacks starts as a default palette and is added.
QMap<QString, QPalette> Office2016StylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = CommonStylePrivate::getPaletteList();
    const QColor accent = accentColor;
    const QPalette::ColorGroup bothGroups[] = { QPalette::Active, QPalette::Inactive };
    // Sets a role for active and inactive windows alike; the Disabled group keeps its configured
    // colour.
    const auto setBoth = [&bothGroups](QPalette &palette, QPalette::ColorRole role, const QColor &color) {
        for (QPalette::ColorGroup group : bothGroups)
            palette.setColor(group, role, color);
    };
    {
        const QString key = QStringLiteral("RibbonPageSystemRecentFileList");
        QPalette palette = list.value(key);
        // Only the Active group changes here, so the list's highlight in an inactive window stays
        // as configured.
        palette.setColor(QPalette::Active, QPalette::Highlight,
                         isDarkGrayOrBlack() ? lighter(accent, 0.5) : QColor(0xCA, 0xCA, 0xCA));
        list.insert(key, palette);
    }
    {
        const QString key = QStringLiteral("RibbonBackstageViewMenu");
        QPalette palette = list.value(key);
        if (!isDarkGrayOrBlack()) {
            setBoth(palette, QPalette::Midlight, accent);
            // This is QColor's own lighter, which takes a percentage: 130 multiplies the HSV value
            // by 1.3. The free lighter and darker from ZvlClassicStyle take fractions such as 0.5,
            // so the two kinds of number must not be swapped.
            setBoth(palette, QPalette::Light, accent.lighter(130));
        }
        list.insert(key, palette);
    }
    {
        const QString key = QStringLiteral("StatusSeparator");
        QPalette palette = list.value(key);
        setBoth(palette, QPalette::Dark, accent.lighter(115));
        list.insert(key, palette);
    }
    // Colorful and Black fall through both branches and put their palettes back as they were.
    for (const QString &key : { QStringLiteral("StatusButton"), QStringLiteral("QStatusBar") }) {
        QPalette palette = list.value(key);
        if (theme == Office2016Style::DarkGray) {
            setBoth(palette, QPalette::ButtonText, Qt::white);
        } else if (theme == Office2016Style::White) {
            setBoth(palette, QPalette::ButtonText, Qt::white);
            // White gives the status bar the accent as its surface, which is why its button text
            // is set to white just above.
            for (QPalette::ColorRole role : { QPalette::Button, QPalette::Light, QPalette::Dark })
                setBoth(palette, role, accent);
        }
        list.insert(key, palette);
    }
    // Comes last, so that it works on a list that already holds the status entries edited above.
    ZvlClassicStyle::addRibbonStatusPalettes(list);
    return list;
}

// Chooses a base colour first and shades it per theme afterwards. The base starts as the accent,
// may be replaced by the palette's Shadow, and the red test comes last so that it wins over both.
// buttonHighlightColor sends top-level windows here.
QColor Office2016StylePrivate::windowButtonColor(const QPalette &palette, bool pressed, const QWidget *widget) const
{
    const bool backstage = zvl_isBackstageVisible(widget);
    QColor base = accentColor;
    // In Colorful the accent is kept for the ordinary title bar; over an open backstage or in a
    // menu the buttons take the palette's Shadow instead.
    if (isDarkGrayOrBlack()
        || (theme == Office2016Style::Colorful && (backstage || ZvlClassicStyle::inherits(widget, "QMenu"))))
        base = palette.color(QPalette::Shadow);
    // The close button's configured highlight is red; it tints the hover.
    if (palette.color(QPalette::Active, QPalette::Highlight) == QColor(0xFF, 0x00, 0x00))
        base = theme == Office2016Style::White ? QColor(Qt::red).darker(200) : QColor(Qt::red);
    switch (theme) {
    case Office2016Style::Colorful:
        // The pressed shade is the same with and without the backstage; only the hover shade
        // depends on it, with 0.05 over the backstage and 0.14 elsewhere.
        if (pressed)
            return darker(base, 0.1);
        return lighter(base, backstage ? 0.05 : 0.14);
    case Office2016Style::White: return lighter(base, pressed ? 1.35 : 1.45);
    case Office2016Style::DarkGray: return lighter(base, pressed ? 0.5 : 0.0);
    default: return lighter(base, pressed ? 0.5 : 0.2);
    }
}

// The first matching rule wins: backstage view, then Colorful's buttons on the accent, then
// top-level windows, then the theme's general colours. Moving a rule changes the result for
// widgets that fit more than one.
QColor Office2016StylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                                    const QWidget *widget) const
{
    const QColor accent = accentColor;
    if (ZvlClassicStyle::inherits(widget, "RibbonBackstageView")) {
        if (border)
            return lighter(accent, 0.2);
        return lighter(accent, pressed ? 0.11 : 0.19);
    }
    const bool colorful = theme == Office2016Style::Colorful;
    const bool tabBarButton = ZvlClassicStyle::inherits(widget, "RibbonButton") && parentInherits(widget, "RibbonTabBar");
    // Three levels are checked: a tool button, in a quick access bar, in the title bar. The second
    // test also proves widget is not null, which the third needs before it calls parentWidget(). A
    // quick access bar with another parent fails the test and its buttons get the general colours.
    const bool titleQuickAccessButton = ZvlClassicStyle::inherits(widget, "QToolButton")
        && parentInherits(widget, "RibbonQuickAccessBar") && parentInherits(widget->parentWidget(), "RibbonTitleBarWidget");
    if (colorful && (tabBarButton || titleQuickAccessButton))
        return pressed ? darker(accent, 0.1) : lighter(accent, 0.14);
    // A button without a parent also reports isWindow(), so the two button classes are ruled out
    // by name before the window test. Otherwise such a button would be coloured like a title bar
    // button.
    const bool namedClass = ZvlClassicStyle::inherits(widget, "RibbonButton") || ZvlClassicStyle::inherits(widget, "QToolButton");
    if (widget != nullptr && !namedClass && widget->isWindow())
        return windowButtonColor(palette, pressed, widget);

    const QColor shadow = palette.color(QPalette::Shadow);
    switch (theme) {
    case Office2016Style::White:
        if (border)
            return lighter(accent, pressed ? 1.3 : 1.2);
        return lighter(accent, pressed ? 1.3 : 1.4);
    // Black uses one colour for border and fill, so the border argument has no effect here.
    case Office2016Style::Black: return lighter(shadow, pressed ? 0.4 : 0.8);
    default:
        // Serves Colorful and DarkGray. The border takes larger factors than the fill, 0.3 against
        // 0.1 when pressed and 0.2 against 0.01 otherwise, so that the outline stands apart from
        // the surface.
        if (border)
            return darker(shadow, pressed ? 0.3 : 0.2);
        return darker(shadow, pressed ? 0.1 : 0.01);
    }
}

// Differs from Office 2013 only for the Office frame in DarkGray and Black; Colorful, White and
// frames of the other kind return the inherited colour.
QColor Office2016StylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const
{
    const QColor office2013 = Office2013StylePrivate::titleBarFrameColor(palette, active, officeFrame);
    if (!officeFrame)
        return office2013;
    // The active colour is read from the Active group by name, while the inactive one comes from
    // whichever group the palette has current.
    if (theme == Office2016Style::DarkGray)
        return active ? palette.color(QPalette::Active, QPalette::Dark) : palette.color(QPalette::Shadow);
    if (theme == Office2016Style::Black)
        return active ? palette.color(QPalette::Light) : QColor(Qt::black);
    return office2013;
}

// Colorful with the backstage closed, and DarkGray in both states, use the same accent or palette
// roles as the fill in drawRibbonBarArea. Change the two together, or a seam can show between
// title bar and ribbon.
QColor Office2016StylePrivate::fillTitleBarColor(const QPalette &palette, bool backstageVisible) const
{
    switch (theme) {
    case Office2016Style::Colorful: return backstageVisible ? palette.color(QPalette::Window) : accentColor;
    case Office2016Style::DarkGray:
        return palette.color(backstageVisible ? QPalette::Midlight : QPalette::Dark);
    case Office2016Style::Black:
        // Reads the backstage caption colour from the configuration. The true passed for
        // backstageVisible does not alter the role, since brushFromConfig swaps WindowText only
        // and this asks for Window. With the backstage closed, Black takes the Office 2013 answer
        // below.
        if (backstageVisible)
            return brushFromConfig(QStringLiteral("QMainWindow"), QStringLiteral("BackstageTitleBar"), QPalette::Active,
                                   QPalette::Window, QStyle::State_None, true)
                .color();
        break;
    default: break;
    }
    return Office2013StylePrivate::fillTitleBarColor(palette, backstageVisible);
}

QColor Office2016StylePrivate::textRibbonTabBarColor(const QStyleOption *option) const
{
    // The option may be null. It then counts as a tab with no state, and each theme returns the
    // accent.
    const QStyle::State state = option != nullptr ? option->state : QStyle::State_None;
    switch (theme) {
    case Office2016Style::Colorful:
        // Hover counts only on a tab that is not selected, the case in which drawRibbonTab paints
        // a hover fill. lighter(240) multiplies the HSV value by 2.4; a value of 150 would reach
        // 360, so QColor caps it at 255 and takes the surplus 105 off the saturation, which pulls
        // the text towards white.
        if ((state & QStyle::State_MouseOver) && !(state & QStyle::State_Selected))
            return accentColor.lighter(240);
        return accentColor;
    case Office2016Style::DarkGray:
        if (option == nullptr)
            return accentColor;
        // The & binds tighter than the ?:, so the state test picks the role: Text on the selected
        // tab, WindowText on the others.
        return option->palette.color(state & QStyle::State_Selected ? QPalette::Text : QPalette::WindowText);
    case Office2016Style::Black:
        if (option != nullptr && (state & (QStyle::State_MouseOver | QStyle::State_Selected)))
            return option->palette.color(QPalette::WindowText);
        return accentColor;
    default: return accentColor;
    }
}

// The states are tested from strongest to weakest: pressed, hovered, at rest. Hover and press use
// the accent in every theme; at rest the two dark themes show the palette's Button and the light
// ones the accent.
QColor Office2016StylePrivate::buttonRibbonFileColor(const RibbonSystemButtonStyleOption *option) const
{
    if (option != nullptr) {
        // A factor below 100 makes QColor's lighter darken: 70 leaves about 70 percent of the HSV
        // value. Both the menu sub-control and the sunken state are needed; a sunken button
        // without the first goes on to the hover test.
        if ((option->activeSubControls & QStyle::SC_ToolButtonMenu) && (option->state & QStyle::State_Sunken))
            return accentColor.lighter(70);
        if (option->state & QStyle::State_MouseOver)
            return accentColor.lighter(125);
        if (isDarkGrayOrBlack())
            return option->palette.color(QPalette::Button);
    }
    return accentColor;
}

QColor Office2016StylePrivate::fillBackstageFrameColor(const QPalette &palette) const
{
    if (isDarkGrayOrBlack())
        return palette.color(QPalette::Window);
    return Office2013StylePrivate::fillBackstageFrameColor(palette);
}

// The state argument is unnamed because it plays no part: a hovered or disabled element gets the
// same brush as one at rest. The role is the only thing changed before the lookup.
QBrush Office2016StylePrivate::brushFromConfig(const QString &className, const QString &subControlId,
                                               QPalette::ColorGroup group, QPalette::ColorRole role, QStyle::State,
                                               bool backstageVisible) const
{
    // Over the open backstage the light caption colours of these themes
    // would vanish: their bright text stands in.
    if (backstageVisible && role == QPalette::WindowText
        && (theme == Office2016Style::Colorful || theme == Office2016Style::DarkGray))
        role = QPalette::BrightText;
    return brushSubControl(className, subControlId, group, role);
}

// Office2016StylePrivate: painting

bool Office2016StylePrivate::drawPanelButtonTool(const QStyleOption *opt, QPainter *painter,
                                                 const QWidget *widget) const
{
    // Catches widgets the helper names as status buttons as well as direct children of a status
    // bar. A widget nested deeper depends on the helper alone.
    const bool statusButton = ZvlClassicStyle::isStatusButton(widget) || parentInherits(widget, "QStatusBar");
    if (theme != Office2016Style::Colorful || !statusButton || opt == nullptr || painter == nullptr)
        return Office2013StylePrivate::drawPanelButtonTool(opt, painter, widget);
    const QPalette &pal = opt->palette;
    // The fill is painted even at rest, with the status bar's Button colour. Below, pressed wins
    // over hover and hover over checked, so a checked button under the mouse shows the hover
    // shade.
    QColor color = pal.color(QPalette::Active, QPalette::Button);
    if (opt->state & QStyle::State_Sunken)
        color = darker(pal.color(QPalette::Shadow), 0.1);
    else if (opt->state & QStyle::State_MouseOver)
        color = darker(pal.color(QPalette::Shadow), 0.01);
    else if (opt->state & (QStyle::State_On | QStyle::State_Raised))
        color = darker(pal.color(QPalette::Shadow), 0.1);
    painter->fillRect(opt->rect, color);
    return true;
}

// Colorful returns false and paints nothing, White takes the Office 2013 panel, and the two dark
// themes fill the bar flat with the Window colour.
bool Office2016StylePrivate::drawPanelStatusBar(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    switch (theme) {
    case Office2016Style::White: return Office2013StylePrivate::drawPanelStatusBar(opt, painter, widget);
    case Office2016Style::DarkGray:
    case Office2016Style::Black:
        if (opt == nullptr || painter == nullptr)
            return false;
        painter->fillRect(opt->rect, opt->palette.color(QPalette::Window));
        return true;
    default: return false;
    }
}

bool Office2016StylePrivate::drawSizeGrip(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (theme != Office2016Style::Colorful || opt == nullptr || painter == nullptr)
        return Office2013StylePrivate::drawSizeGrip(opt, painter, widget);
    const QColor dot = opt->palette.color(QPalette::Dark).darker(110);
    const int right = opt->rect.right();
    const int bottom = opt->rect.bottom();
    // Three dots on the bottom row, two above, one at the top: a triangle in the corner.
    for (int row = 0; row < 3; ++row) {
        // Columns count leftwards from the right edge and rows upwards, 4 pixels apart. With right
        // at 99 and bottom at 19, the first dot starts at (97, 17) and covers two pixels each way,
        // leaving one pixel free at the edge; the third dot of that row starts at x = 89.
        for (int column = 0; column < 3 - row; ++column)
            painter->fillRect(QRect(right - 2 - 4 * column, bottom - 2 - 4 * row, 2, 2), dot);
    }
    return true;
}

bool Office2016StylePrivate::drawRibbonBarArea(const QStyleOption *opt, QPainter *painter,
                                               const QWidget *widget) const
{
    if (theme == Office2016Style::White)
        return CommonStylePrivate::drawRibbonBarArea(opt, painter, widget);
    // Type and version must be checked before the cast below, since only a RibbonStyleOption
    // carries the backstage, minimized and quick access fields. White has already left by then, so
    // the default case further down means Black.
    if (opt == nullptr || opt->type != RibbonStyleOption::Type || opt->version < RibbonStyleOption::Version
        || painter == nullptr)
        return false;
    const auto *ribbon = static_cast<const RibbonStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    const QRect &r = opt->rect;
    const bool backstage = ribbon->backstageVisible;
    QColor fill;
    QColor band;
    switch (theme) {
    case Office2016Style::Colorful:
        fill = backstage ? pal.color(QPalette::Button) : accentColor;
        band = pal.color(QPalette::Window);
        break;
    case Office2016Style::DarkGray:
        fill = pal.color(backstage ? QPalette::Midlight : QPalette::Dark);
        band = pal.color(QPalette::Midlight);
        break;
    default:
        fill = pal.color(backstage ? QPalette::Dark : QPalette::Window);
        band = pal.color(QPalette::Button);
        break;
    }
    // The last pixel row is left out. For a bar 100 high at top 0 the fill covers rows 0 to 98; in
    // Colorful a minimized ribbon then draws its Midlight line in row 99.
    painter->fillRect(r.adjusted(0, 0, 0, -1), fill);
    if (theme == Office2016Style::Colorful && ribbon->minimized) {
        const QPen oldPen = painter->pen();
        painter->setPen(pal.color(QPalette::Midlight));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->setPen(oldPen);
    }
    // The quick access bar below the ribbon sits on a band of its own.
    const int bottomPosition = 2;
    if (ribbon->quickAccessBarPosition == bottomPosition && ribbon->titleBarHeight > 0) {
        // The band borrows the title bar's height, limited to the bar's own so that it cannot
        // start above it. With a bar of 150 and a title bar of 30 it covers rows 120 to 149. It is
        // painted last and reaches the bottom row, so it covers the minimized line where both
        // apply.
        const int height = qMin(ribbon->titleBarHeight, r.height());
        painter->fillRect(QRect(r.left(), r.top() + r.height() - height, r.width(), height), band);
    }
    return true;
}

bool Office2016StylePrivate::drawRibbonBarFrame(const QStyleOption *opt, QPainter *painter,
                                                const QWidget *widget) const
{
    // DarkGray gives the bar a dark Base, the colour of its tab row, and its
    // groups black captions: the page takes the light Button colour of the
    // selected tab instead, as the captions need.
    if (theme != Office2016Style::DarkGray || opt == nullptr || opt->type != RibbonStyleOption::Type
        || opt->version < RibbonStyleOption::Version)
        return CommonStylePrivate::drawRibbonBarFrame(opt, painter, widget);
    // The option arrives const and belongs to the caller, so the changed palette goes into a copy.
    // Copying as RibbonStyleOption keeps the ribbon's own fields, which the type and version test
    // above makes possible.
    RibbonStyleOption copy = *static_cast<const RibbonStyleOption *>(opt);
    // All three groups are changed, so the page gets the tab's colour whichever group the palette
    // has current, a disabled ribbon included.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        copy.palette.setColor(group, QPalette::Base, copy.palette.color(group, QPalette::Button));
    return CommonStylePrivate::drawRibbonBarFrame(&copy, painter, widget);
}

bool Office2016StylePrivate::drawRibbonTab(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (theme == Office2016Style::White)
        return Office2013StylePrivate::drawRibbonTab(opt, painter, widget);
    // Guards the cast below: a tab option of version 200 or lower is not taken for a ribbon
    // header.
    if (opt == nullptr || opt->type != QStyleOption::SO_Tab || opt->version <= 200 || painter == nullptr)
        return true;
    const auto *tab = static_cast<const RibbonOptionHeaderStyleOption *>(opt);
    const QPalette &pal = opt->palette;
    QRectF r(opt->rect);
    if (opt->state & QStyle::State_Selected) {
        // The selected tab is filled over its full height, unlike the others, and with the same
        // role that drawRibbonBarFrame puts into Base for DarkGray, so tab and page run together
        // there.
        painter->fillRect(r, pal.color(QPalette::Button));
        // Open at the bottom, where the tab joins its page.
        QPainterPath path(QPointF(r.x(), r.y() + r.height() - 1));
        path.lineTo(r.x(), r.y());
        path.lineTo(r.x() + r.width(), r.y());
        path.lineTo(r.x() + r.width(), r.y() + r.height() - 1);
        const QPen oldPen = painter->pen();
        const QBrush oldBrush = painter->brush();
        // A tab of a contextual group is outlined in the group's colour; an invalid contextColor
        // marks an ordinary tab, which gets Midlight.
        painter->setPen(QPen(tab->contextColor.isValid() ? tab->contextColor : pal.color(QPalette::Midlight), 1.0,
                             Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // drawPath also fills with the current brush, and Qt closes an open path for filling.
        // Without this, a brush left on the painter would cover the fill above.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->setBrush(oldBrush);
        painter->setPen(oldPen);
        return true;
    }
    // Tabs that are not selected stop short by the overlap, the strip the selected tab shares with
    // the page. With a height of 25 and an overlap of 2, the hover fill is 23 high. A tab neither
    // selected nor hovered paints nothing and shows the bar behind it.
    r.setHeight(r.height()
                - q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap), nullptr, widget));
    if (opt->state & QStyle::State_MouseOver) {
        const QColor base = theme == Office2016Style::Black ? pal.color(QPalette::Button) : accentColor;
        painter->fillRect(r, lighter(base, 0.1));
    }
    return true;
}

bool Office2016StylePrivate::drawRibbonContextualTab(const QStyleOption *opt, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (opt == nullptr || opt->type != RibbonContextualTabOption::Type || opt->version < RibbonContextualTabOption::Version
        || painter == nullptr)
        return Office2013StylePrivate::drawRibbonContextualTab(opt, painter, widget);
    const auto *header = static_cast<const RibbonContextualTabOption *>(opt);
    const QColor context = header->color;
    // The pale tint of the group's colour is the fallback. Colorful replaces it with a darker
    // accent, the other themes with the configured colour if there is one.
    QColor fill = QColor::fromRgb(StyleHelper::colorMakePale(context.rgb(), 0.97));
    if (theme == Office2016Style::Colorful) {
        fill = darker(accentColor, 0.1);
    } else {
        const QColor configured = colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"),
                                                  QPalette::Active, QPalette::Window);
        // A configuration without this entry yields an invalid colour, and the pale tint stays.
        if (configured.isValid())
            fill = configured;
    }
    const QRect &r = opt->rect;
    const QPen oldPen = painter->pen();
    const QFont oldFont = painter->font();
    painter->fillRect(r, fill);
    // The font has to be set before the text is measured below, as fontMetrics() describes the
    // painter's current font.
    painter->setFont(header->font);
    // A QRect built from two points includes both, so top to top + 4 makes a stripe five pixels
    // high.
    painter->fillRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + 4)), context);
    QString text = header->text;
    // Asked through the proxy so that a proxy style can turn capitals on, although ribbonStyleHint
    // here answers 0. The change comes before the eliding because capitals are usually wider and
    // would otherwise overrun the tab.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), opt, widget) != 0)
        text = text.toUpper();
    painter->setPen(context);
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    painter->setFont(oldFont);
    painter->setPen(oldPen);
    return true;
}

bool Office2016StylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *opt, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (theme == Office2016Style::White)
        return CommonStylePrivate::drawRibbonTitleBarWidget(opt, painter, widget);
    if (opt == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version < TitleBarStyleOption::Version
        || painter == nullptr)
        return false;
    const auto *titleBar = static_cast<const TitleBarStyleOption *>(opt);
    QPalette palette = opt->palette;
    // The caption changes colour only if the backstage is open and also hides the tabs. The change
    // is made in a local copy of the palette, so the option stays untouched.
    if (titleBar->backstageVisible
        && q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs), opt, widget) != 0) {
        const QColor bright = palette.color(QPalette::BrightText);
        palette.setColor(QPalette::Active, QPalette::WindowText, bright);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, bright);
    }
    // The caption alone: the ribbon bar area below it is the background.
    const QFont oldFont = painter->font();
    // Set before measuring and drawing, so that the elided width and the drawn text use the same
    // font. The painter's own font is put back at the end.
    painter->setFont(titleBar->titleFont);
    const QString elided
        = painter->fontMetrics().elidedText(titleBar->text, Qt::ElideRight, titleBar->textRect.width());
    q->proxy()->drawItemText(painter, titleBar->textRect, titleBar->alignment, palette, true, elided,
                                 QPalette::WindowText);
    painter->setFont(oldFont);
    return true;
}

// Overrides a single hint, so captions keep the case they were written in; the rest follow Office
// 2013.
int Office2016StylePrivate::ribbonStyleHint(QStyle::StyleHint sh, const QStyleOption *opt, const QWidget *widget,
                                           QStyleHintReturn *returnData) const
{
    if (uint(sh) == CommonStyle::SH_RibbonItemUpperCase)
        return 0;
    return Office2013StylePrivate::ribbonStyleHint(sh, opt, widget, returnData);
}

QPixmap Office2016StylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap sp, const QStyleOption *opt,
                                                     const QWidget *widget) const
{
    QString name;
    if (uint(sp) == CommonStyle::SP_RibbonButtonPopupMenu)
        name = QStringLiteral("Image_RibbonButtonPopupMenu");
    else if (uint(sp) == CommonStyle::SP_RibbonButtonGroupOption)
        name = QStringLiteral("Image_GroupOption");
    if (!name.isEmpty()) {
        // Without an option the image counts as disabled and comes out gray.
        // Office2016Style::standardPixmap decides the other way: there a missing option counts as
        // enabled.
        const bool enabled = opt != nullptr && (opt->state & QStyle::State_Enabled);
        const QPixmap pixmap = standardPixmap(name, enabled ? Black : Gray, widget);
        // If the image cannot be produced, the request goes on to the common pixmap, so the caller
        // does not get the null one from here.
        if (!pixmap.isNull())
            return pixmap;
    }
    return CommonStylePrivate::ribbonStandardPixmap(sp, opt, widget);
}

// Office2016Style

Office2016Style::Office2016Style()
    : OfficeStyle(*new Office2016StylePrivate)
{
    Q_D(Office2016Style);
    // The private object already holds Colorful, so a new style loads that configuration until
    // setTheme is called.
    d->updateTheme();
}

Office2016Style::~Office2016Style() = default;

Office2016Style::Theme Office2016Style::theme() const
{
    Q_D(const Office2016Style);
    return Theme(d->theme);
}

void Office2016Style::setTheme(Theme theme)
{
    Q_D(Office2016Style);
    // Goes through changeTheme because storing the number is not enough: the configuration is
    // chosen separately, in updateTheme, and would still be the previous theme's.
    d->changeTheme(int(theme));
}

QRect Office2016Style::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                      const QWidget *widget) const
{
    // Title bars of MDI windows take Qt's plain geometry, bypassing the Office and common layers.
    // This must come before the next test, which sends everything but the zoom slider to
    // OfficeStyle.
    if (cc == CC_TitleBar && widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QCommonStyle::subControlRect(cc, opt, sc, widget);
    if (cc != CC_Slider || !ZvlClassicStyle::inherits(widget, "RibbonSliderSlider"))
        return OfficeStyle::subControlRect(cc, opt, sc, widget);

    // The status bar's zoom slider: a thin groove, the handle centred on it.
    return ZvlClassicStyle::ribbonZoomSliderRect(proxy(), opt, sc, CommonStyle::subControlRect(cc, opt, sc, widget),
                                                 widget);
}

int Office2016Style::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // The Office rules on hints do not hold for this look: the engine answers.
    Q_D(const Office2016Style);
    // Filled in by answerStraightHint through its last argument and meaningful only when that call
    // returns true. Otherwise CommonStyle is asked directly, which passes over OfficeStyle's own
    // styleHint.
    int answer = 0;
    if (d->answerStraightHint(hint, opt, widget, returnData, answer))
        return answer;
    return CommonStyle::styleHint(hint, opt, widget, returnData);
}

QPixmap Office2016Style::standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const
{
    Q_D(const Office2016Style);
    const int theme = d->theme;
    QString name;
    // Both cases want a white image because the widget sits on a coloured or dark strip: the quick
    // access bar in DarkGray, and the tab bar in Colorful and DarkGray. The widget itself or an
    // ancestor at any depth may be the bar.
    if (uint(sp) == CommonStyle::SP_RibbonButtonPopupMenu && theme == DarkGray
        && ZvlClassicStyle::selfOrAncestorInherits(widget, "RibbonQuickAccessBar"))
        name = QStringLiteral("Image_RibbonButtonPopupMenu");
    else if (sp == SP_ArrowUp && (theme == Colorful || theme == DarkGray)
             && ZvlClassicStyle::selfOrAncestorInherits(widget, "RibbonTabBar"))
        name = QStringLiteral("Image_ShadedArrowUp");
    if (!name.isEmpty()) {
        // Only an option that is present and lacks State_Enabled turns the image gray; without an
        // option it is white.
        const bool disabled = opt != nullptr && !(opt->state & State_Enabled);
        const QPixmap pixmap
            = d->standardPixmap(name, disabled ? CommonStylePrivate::Gray : CommonStylePrivate::White, widget);
        if (!pixmap.isNull())
            return pixmap;
    }
    return OfficeStyle::standardPixmap(sp, opt, widget);
}

QIcon Office2016Style::standardIcon(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const
{
    // A dock widget's close and restore buttons get black images whatever the option says. Other
    // icons come from CommonStyle directly, not from OfficeStyle.
    if (ZvlClassicStyle::inherits(widget, "QDockWidget") && (sp == SP_TitleBarCloseButton || sp == SP_TitleBarNormalButton)) {
        Q_D(const Office2016Style);
        const QString name = sp == SP_TitleBarCloseButton ? QStringLiteral("Image_Close") : QStringLiteral("Image_Normal");
        return QIcon(d->standardPixmap(name, CommonStylePrivate::Black, widget));
    }
    return CommonStyle::standardIcon(sp, opt, widget);
}
