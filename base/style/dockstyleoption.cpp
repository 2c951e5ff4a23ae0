// SPDX-License-Identifier: MIT
#include "dockstyleoption.h"

// QSize(-1, -1) is an invalid size, which tells unset buttons apart from an empty 0 by 0 area.
DockTitleBarStyleOption::DockTitleBarStyleOption()
    : QStyleOptionDockWidget(Version)
    , buttonsSize(-1, -1)
{ }

DockMarkerStyleOption::DockMarkerStyleOption()
    : QStyleOptionComplex(Version, Type)
    , frameShape(0)
{ }

// A tabPosition of 1 is neither 3 nor 4, so a fresh option has no tab.
DockPhantomStyleOption::DockPhantomStyleOption()
    : QStyleOption(Version, Type)
    , patternFrame(false)
    , tabPosition(1)
    , frameWidth(7)
{ }

AutoHideWindowStyleOption::AutoHideWindowStyleOption()
    : QStyleOption(Version, Type)
    , dockArea(1)
{ }
