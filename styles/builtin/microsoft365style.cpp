// SPDX-License-Identifier: MIT
#include "microsoft365style.h"
#include "microsoft365style_p.h"

int qInitResources_ZvlMicrosoft365Style();

Microsoft365StylePrivate::Microsoft365StylePrivate()
{
    // The tree registers itself when the library loads; a host that dropped
    // it meanwhile gets it back with the first style.
    qInitResources_ZvlMicrosoft365Style();
}

Microsoft365StylePrivate::~Microsoft365StylePrivate() = default;

void Microsoft365StylePrivate::init()
{
    KXStylePrivate::init();
}

static void zvl_setUpMicrosoft365Style(Microsoft365Style *style)
{
    style->setScaleFactor(0.8);
    style->setComboBoxPopup(true);
    style->setMenuDropShadow(false);
    style->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A document that cannot be read leaves the common style's look.
    style->loadDesign(QStringLiteral(":/res/Microsoft365/Microsoft365Style.designq"));
}

Microsoft365Style::Microsoft365Style()
    : KXStyle(*new Microsoft365StylePrivate)
{
    zvl_setUpMicrosoft365Style(this);
}

Microsoft365Style::Microsoft365Style(Microsoft365StylePrivate &d)
    : KXStyle(d)
{
    zvl_setUpMicrosoft365Style(this);
}

Microsoft365Style::~Microsoft365Style() = default;

// The document's theme names carry a suffix ("Light Theme / Qt"), so the
// name is looked for inside.
Microsoft365Style::Theme Microsoft365Style::theme() const
{
    const QString name = themeName();
    if (name.contains(QLatin1String("Light Theme")))
        return Light;
    return name.contains(QLatin1String("Dark Theme")) ? Dark : Light;
}

void Microsoft365Style::setTheme(Theme theme)
{
    setThemeName(theme == Light ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"), false);
}
