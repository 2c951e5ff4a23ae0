// SPDX-License-Identifier: MIT
#include "windowsuistyle.h"
#include "windowsuistyle_p.h"

int qInitResources_ZvlWindowsUIStyle();

WindowsUIStylePrivate::WindowsUIStylePrivate()
{
    // The tree registers itself when the library loads; a host that dropped
    // it meanwhile gets it back with the first style.
    qInitResources_ZvlWindowsUIStyle();
}

WindowsUIStylePrivate::~WindowsUIStylePrivate() = default;

void WindowsUIStylePrivate::init()
{
    KXStylePrivate::init();
}

WindowsUIStyle::WindowsUIStyle()
    : KXStyle(*new WindowsUIStylePrivate)
{
    setScaleFactor(0.8);
    setComboBoxPopup(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A document that cannot be read leaves the common style's look.
    loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq"));
}

WindowsUIStyle::WindowsUIStyle(WindowsUIStylePrivate &d)
    : KXStyle(d)
{
    setScaleFactor(0.8);
    setComboBoxPopup(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq"));
}

WindowsUIStyle::~WindowsUIStyle() = default;

WindowsUIStyle::Theme WindowsUIStyle::theme() const
{
    return themeName() == QLatin1String("Light Theme") ? Light : Dark;
}

void WindowsUIStyle::setTheme(Theme theme)
{
    setThemeName(theme == Light ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"), false);
}
