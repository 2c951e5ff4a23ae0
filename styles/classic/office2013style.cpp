// SPDX-License-Identifier: MIT
#include "office2013style.h"
#include "office2013style_p.h"

#include <ribbonstyleoption.h>
#include <stylehelper.h>
#include <stylepainthelpers_p.h>

#include <QtWidgets/qapplication.h>

using ZvlClassicStyle::lighter;

// Office2013StylePrivate: theme and colours

Office2013StylePrivate::Office2013StylePrivate() = default;

Office2013StylePrivate::~Office2013StylePrivate() = default;

QString Office2013StylePrivate::themeName(int theme)
{
    // A value outside the three themes yields a null string, which updateTheme passes on
    // unchanged.
    switch (theme) {
    case Office2013Style::White: return QStringLiteral("White");
    case Office2013Style::Gray: return QStringLiteral("Gray");
    case Office2013Style::Dark: return QStringLiteral("Dark");
    default: return QString();
    }
}

// Reads the theme member, so that has to be set before the call, as changeTheme and the public
// constructor's path both ensure.
void Office2013StylePrivate::updateTheme()
{
    Q_Q(CommonStyle);
    q->setStyleConfig(resourceFolder(), themeName(theme));
}

void Office2013StylePrivate::changeTheme(int value)
{
    // Setting the current theme again returns before any update starts, so nothing is reloaded.
    if (theme == value)
        return;
    beginUpdate(true);
    // The new value must be stored before updateTheme turns it into a name, and both steps stay
    // between the matching begin and end calls.
    theme = value;
    updateTheme();
    endUpdate(true);
}

void Office2013StylePrivate::init()
{
    OfficeStylePrivate::init();
}

void Office2013StylePrivate::initStandardPalette(QPalette &palette) const
{
    // The base class fills the palette first; run later, it could overwrite the highlights set
    // below.
    OfficeStylePrivate::initStandardPalette(palette);
    // Active and inactive windows share one pale highlight made from the accent colour, so a
    // selection does not change when the window loses focus. Only disabled items use a fixed grey.
    const QColor pale = QColor::fromRgb(StyleHelper::colorMakePale(accentColor.rgb(), 0.9));
    palette.setColor(QPalette::Active, QPalette::Highlight, pale);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, pale);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
}

QMap<QString, QPalette> Office2013StylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = OfficeStylePrivate::getPaletteList();
    const QColor accent = accentColor;
    // Starts from the base class's entry when there is one, so roles not touched below keep their
    // values. Otherwise it starts from a default palette.
    const auto start = [&list](const QString &key) { return list.contains(key) ? list.value(key) : QPalette(); };
    const QPalette application = QApplication::palette();
    const QPalette::ColorGroup bothGroups[] = { QPalette::Active, QPalette::Inactive };

    {
        const QString key = QStringLiteral("RibbonPageSystemRecentFileList");
        QPalette palette = start(key);
        // Only the Active group is changed; the other groups keep what the starting palette had.
        palette.setColor(QPalette::Active, QPalette::Highlight, lighter(accent, 0.5));
        // The palette is a copy, so it has to be inserted again to take effect. This replaces an
        // entry with the same key.
        list.insert(key, palette);
    }
    {
        const QString key = QStringLiteral("RibbonBackstageViewMenu");
        QPalette palette = start(key);
        // A dark theme takes its base from the application palette instead of the accent. Light is
        // then derived from it: lighter(130) turns an HSV value of 100 into 130.
        const QColor base = isDarkTheme() ? application.color(QPalette::Dark) : accent;
        for (QPalette::ColorGroup group : bothGroups) {
            palette.setColor(group, QPalette::Midlight, base);
            palette.setColor(group, QPalette::Light, base.lighter(130));
        }
        list.insert(key, palette);
    }
    {
        const QString key = QStringLiteral("StatusSeparator");
        QPalette palette = start(key);
        // The dark theme's value is darkened here and lightened again below: an HSV value of 170
        // becomes 100 and then 115.
        const QColor base = isDarkTheme() ? application.color(QPalette::Light).darker(170) : accent;
        for (QPalette::ColorGroup group : bothGroups)
            palette.setColor(group, QPalette::Dark, base.lighter(115));
        list.insert(key, palette);
    }
    for (const QString &key : { QStringLiteral("StatusButton"), QStringLiteral("QStatusBar") }) {
        QPalette palette = start(key);
        if (isDarkTheme()) {
            for (QPalette::ColorGroup group : bothGroups) {
                palette.setColor(group, QPalette::ButtonText, Qt::white);
                palette.setColor(group, QPalette::Button, accent);
            }
        } else {
            // The active text follows the accent's brightness so that it stays readable on it,
            // while inactive text is white whatever the accent.
            palette.setColor(QPalette::Active, QPalette::ButtonText, ZvlStylePaintHelpers::isDarkColor(accent) ? Qt::white : Qt::black);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
            for (QPalette::ColorGroup group : bothGroups) {
                // Giving all three roles the accent removes the difference between face and bevel,
                // so shading drawn from them looks flat.
                for (QPalette::ColorRole role : { QPalette::Button, QPalette::Light, QPalette::Dark })
                    palette.setColor(group, role, accent);
            }
        }
        list.insert(key, palette);
    }
    ZvlClassicStyle::addRibbonStatusPalettes(list);
    return list;
}

QColor Office2013StylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    return palette.color(QPalette::Window);
}

QColor Office2013StylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::WindowText);
}

// The palette plays no part: the shade depends on the accent, on the button's place and on whether
// a border or a fill is wanted. Inside the backstage view a border has one factor, pressed or not;
// elsewhere each combination has its own, such as 1.4 for a fill that is not pressed.
QColor Office2013StylePrivate::buttonHighlightColor(const QPalette &, bool pressed, bool border,
                                                    const QWidget *widget) const
{
    double factor = 0;
    if (ZvlClassicStyle::selfOrAncestorInherits(widget, "RibbonBackstageView"))
        factor = border ? 0.2 : (pressed ? 0.11 : 0.19);
    else
        factor = border ? (pressed ? 1.0 : 1.2) : (pressed ? 1.3 : 1.4);
    return lighter(accentColor, factor);
}

QColor Office2013StylePrivate::titleBarWindowColor(const QPalette &palette, bool active, bool officeFrame) const
{
    if (!officeFrame)
        return OfficeStylePrivate::titleBarWindowColor(palette, active, false);
    QPalette copy = palette;
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    // The accent is written to and read from the same group of a local copy, so active and
    // inactive windows both get it and the caller's palette stays untouched.
    copy.setColor(group, QPalette::Shadow, accentColor);
    return copy.color(group, QPalette::Shadow);
}

QColor Office2013StylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const
{
    if (!officeFrame)
        return OfficeStylePrivate::titleBarFrameColor(palette, active, officeFrame);
    // Inactivity is tested before the theme, so an inactive frame uses the palette's Dark in dark
    // themes too.
    if (!active)
        return palette.color(QPalette::Inactive, QPalette::Dark);
    return isDarkTheme() ? QColor(0, 0, 11) : accentColor;
}

QColor Office2013StylePrivate::fillTitleBarColor(const QPalette &, bool backstageVisible) const
{
    // Without the backstage view the result is an invalid colour, not a transparent or white one,
    // so a caller has to check isValid() before using it.
    return backstageVisible ? QColor(Qt::white) : QColor();
}

QColor Office2013StylePrivate::textRibbonTabBarColor(const QStyleOption *) const
{
    return accentColor;
}

QColor Office2013StylePrivate::buttonRibbonFileColor(const RibbonSystemButtonStyleOption *option) const
{
    // The option is needed only for the dark theme's colour. Without one the accent is used in
    // that theme as well.
    if (isDarkTheme() && option != nullptr)
        return option->palette.color(QPalette::Button);
    return accentColor;
}

QColor Office2013StylePrivate::fillBackstageFrameColor(const QPalette &palette) const
{
    return isDarkTheme() ? palette.color(QPalette::Dark) : accentColor;
}

// The state and the flag are ignored, so hovering or pressing can change the brush only if the
// caller passes another id, group or role.
QBrush Office2013StylePrivate::brushFromConfig(const QString &className, const QString &subControlId,
                                               QPalette::ColorGroup group, QPalette::ColorRole role, QStyle::State,
                                               bool) const
{
    return brushSubControl(className, subControlId, group, role);
}

// Office2013Style

Office2013Style::Office2013Style()
    : OfficeStyle(*new Office2013StylePrivate)
{
    Q_D(Office2013Style);
    // The private object is created before the base constructor runs, so it cannot load its
    // configuration itself. This is done here, once the two are connected, using the initial
    // theme.
    d->updateTheme();
}

Office2013Style::~Office2013Style() = default;

Office2013Style::Theme Office2013Style::theme() const
{
    Q_D(const Office2013Style);
    return Theme(d->theme);
}

void Office2013Style::setTheme(Theme theme)
{
    Q_D(Office2013Style);
    d->changeTheme(int(theme));
}

int Office2013Style::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // A tool tip gets no mask, so it keeps its full rectangle; the other hints go on to the
    // engine.
    if (hint == SH_ToolTip_Mask)
        return 0;
    // The Office rules on hints do not hold for this look: the engine answers.
    Q_D(const Office2013Style);
    int answer = 0;
    if (d->answerStraightHint(hint, opt, widget, returnData, answer))
        return answer;
    // CommonStyle is called by name to pass over OfficeStyle, the direct base. Calling that
    // instead would bring its answers back.
    return CommonStyle::styleHint(hint, opt, widget, returnData);
}
