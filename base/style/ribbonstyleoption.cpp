// SPDX-License-Identifier: MIT
#include "ribbonstyleoption.h"

// The rectangles and contextColor are left to their own constructors, so they start as null
// rectangles and an invalid colour.
RibbonStyleOption::RibbonStyleOption()
    : QStyleOption(Version, Type)
    , titleBarHeight(0)
    , minimized(false)
    , backstageVisible(false)
    , tabBarPosition(1)
    , quickAccessBarPosition(1)
{ }

TitleBarStyleOption::TitleBarStyleOption()
    : QStyleOptionTitleBar(Version)
    , backstageVisible(false)
    , alignment(0)
{ }

RibbonSystemButtonStyleOption::RibbonSystemButtonStyleOption()
    : QStyleOptionToolButton(Version)
{ }

CaptionButtonStyleOption::CaptionButtonStyleOption()
    : QStyleOptionToolButton(Version)
{ }

// The null document means that none was given; a reader must test it before use.
BackstageButtonStyleOption::BackstageButtonStyleOption()
    : QStyleOptionToolButton(Version)
    , tabStyle(false)
    , document(nullptr)
{ }

RibbonQuickAccessBarStyleOption::RibbonQuickAccessBarStyleOption()
    : QStyleOptionToolBar(Version)
{ }

TextStyleOption::TextStyleOption()
    : QStyleOption(Version, Type)
{ }

RibbonGroupStyleOption::RibbonGroupStyleOption()
    : QStyleOption(Version, Type)
    , optionButtonWidth(0)
    , titleHeight(0)
    , iconSize(32, 32)
    , textAlignment(Qt::AlignCenter)
    , textElideMode(Qt::ElideNone)
{ }

RibbonSystemMenuStyleOption::RibbonSystemMenuStyleOption()
    : QStyleOption(Version, Type)
    , hasPreview(false)
    , itemsWidth(0)
    , menuHeight(0)
{ }

RibbonSystemPageOption::RibbonSystemPageOption()
    : QStyleOption(Version, Type)
{ }

RibbonContextualTabOption::RibbonContextualTabOption()
    : QStyleOption(Version, Type)
{ }

RibbonGalleryItemStyleOption::RibbonGalleryItemStyleOption()
    : QStyleOption(Version, Type)
    , separator(false)
    , labelHeight(0)
{ }

// This constructor starts with left-aligned text, while the one that converts a tab option starts
// with no alignment flags at all.
RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption()
    : StyleOptionTab(Version)
    , firstContextualTab(false)
    , lastContextualTab(false)
    , minimized(false)
    , textAlignment(Qt::AlignLeft)
{ }

// Takes the tab part from the other option and resets the ribbon's own fields, so a caller has to
// fill those in afterwards.
RibbonOptionHeaderStyleOption::RibbonOptionHeaderStyleOption(const StyleOptionTab &other)
    : StyleOptionTab(other)
    , firstContextualTab(false)
    , lastContextualTab(false)
    , minimized(false)
    , textAlignment(0)
{
    // The base part may have brought in the other option's version. qstyleoption_cast refuses an
    // option whose version is below that of the target class, so the number is raised to 201 here.
    version = Version;
}

// The -1 lies outside the range of real widths and marks a menuWidth that was not filled in.
RibbonBackstageStyleOption::RibbonBackstageStyleOption()
    : QStyleOption(Version, Type)
    , menuWidth(-1)
{ }
