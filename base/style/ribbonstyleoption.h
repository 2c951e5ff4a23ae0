// SPDX-License-Identifier: MIT
#ifndef RIBBONSTYLEOPTION_H
#define RIBBONSTYLEOPTION_H

#include <ZarvelBase/zarvelbase_global.h>

#include <ZarvelBase/styleoption.h>

// Options through which the ribbon describes its bar, tabs, groups, gallery
// items, system menu, title bar and backstage view to the style.

#define ZVL_OPTION_COPY(Class)                                                                                         \
    Class(const Class &other)                                                                                          \
        : Class()                                                                                                      \
    {                                                                                                                  \
        *this = other;                                                                                                 \
    }                                                                                                                  \
    Class &operator=(const Class &other) = default;

class ZARVEL_BASE_EXPORT RibbonStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        // For a class whose Type is SO_Default, qstyleoption_cast skips the comparison of types
        // and goes by the version alone.
        Type = SO_Default
    };
    enum StyleOptionVersion
    {
        // Qt's own plain options carry version 1, so the 101 makes a cast of one of them to this
        // class return null.
        Version = 101
    };

    RibbonStyleOption();
    // The copy starts from the default constructor and then assigns all members, bases included.
    // Since the assignment is defaulted, a field added to the class is copied without a change
    // here, but it still needs a starting value in the default constructor.
    ZVL_OPTION_COPY(RibbonStyleOption)

    QRect tabBarRect;
    QRect currentTabRect;
    int titleBarHeight;
    bool minimized;
    bool backstageVisible;
    int tabBarPosition;
    int quickAccessBarPosition;
    // Invalid until a filler sets it, so isValid() tells whether there is a colour.
    QColor contextColor;
};

class ZARVEL_BASE_EXPORT TitleBarStyleOption : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType
    {
        // Keeping Qt's own type lets code that casts to QStyleOptionTitleBar accept this option
        // too, since its version of 101 is above the one asked for.
        Type = SO_TitleBar
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    TitleBarStyleOption();
    ZVL_OPTION_COPY(TitleBarStyleOption)

    QRect textRect;
    bool backstageVisible;
    // An int that starts at 0, which means no alignment flag is set.
    int alignment;
    QRect contextualAreaRect;
    QFont titleFont;
};

class ZARVEL_BASE_EXPORT RibbonSystemButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType
    {
        // The same type and version serve the caption and backstage buttons below, so a cast does
        // not tell the three classes apart; the element or control being drawn has to.
        Type = SO_ToolButton
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    RibbonSystemButtonStyleOption();
    ZVL_OPTION_COPY(RibbonSystemButtonStyleOption)
};

class ZARVEL_BASE_EXPORT CaptionButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType
    {
        Type = SO_ToolButton
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    CaptionButtonStyleOption();
    ZVL_OPTION_COPY(CaptionButtonStyleOption)
};

class ZARVEL_BASE_EXPORT BackstageButtonStyleOption : public QStyleOptionToolButton
{
public:
    enum StyleOptionType
    {
        Type = SO_ToolButton
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    BackstageButtonStyleOption();
    ZVL_OPTION_COPY(BackstageButtonStyleOption)

    bool tabStyle;
    // Not owned: the class has no destructor that deletes it, and a copy of the option points to
    // the same document. The document must therefore outlive the option and its copies.
    QTextDocument *document;
};

class ZARVEL_BASE_EXPORT RibbonQuickAccessBarStyleOption : public QStyleOptionToolBar
{
public:
    enum StyleOptionType
    {
        Type = SO_ToolBar
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    RibbonQuickAccessBarStyleOption();
    ZVL_OPTION_COPY(RibbonQuickAccessBarStyleOption)
};

class ZARVEL_BASE_EXPORT TextStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        // Types from SO_CustomBase up are free for use outside Qt. The offsets 1 to 5 are taken in
        // this header, and a new option needs one of its own, or casts would mix the classes up.
        Type = SO_CustomBase + 1
    };
    enum StyleOptionVersion
    {
        // The type is already unique in this header, so the version need not be raised to keep
        // Qt's options out.
        Version = 1
    };

    TextStyleOption();
    ZVL_OPTION_COPY(TextStyleOption)

    QString text;
};

class ZARVEL_BASE_EXPORT RibbonGroupStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_CustomBase + 2
    };
    enum StyleOptionVersion
    {
        Version = 1
    };

    RibbonGroupStyleOption();
    ZVL_OPTION_COPY(RibbonGroupStyleOption)

    int optionButtonWidth;
    int titleHeight;
    QString text;
    QIcon icon;
    // Starts at 32 by 32, so it is a valid size even when a filler leaves it alone.
    QSize iconSize;
    // Holds Qt::Alignment flags as an int; the default is Qt::AlignCenter.
    int textAlignment;
    // Holds a Qt::TextElideMode value as an int. The default, Qt::ElideNone, leaves long text
    // uncut.
    int textElideMode;
    QColor contextColor;
};

class ZARVEL_BASE_EXPORT RibbonSystemMenuStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_CustomBase + 3
    };
    enum StyleOptionVersion
    {
        Version = 1
    };

    RibbonSystemMenuStyleOption();
    ZVL_OPTION_COPY(RibbonSystemMenuStyleOption)

    bool hasPreview;
    int itemsWidth;
    int menuHeight;
    QMargins margins;
};

class ZARVEL_BASE_EXPORT RibbonSystemPageOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_CustomBase + 4
    };
    enum StyleOptionVersion
    {
        Version = 1
    };

    RibbonSystemPageOption();
    ZVL_OPTION_COPY(RibbonSystemPageOption)

    QString text;
    QRect captionRect;
};

class ZARVEL_BASE_EXPORT RibbonContextualTabOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_CustomBase + 5
    };
    enum StyleOptionVersion
    {
        Version = 1
    };

    RibbonContextualTabOption();
    ZVL_OPTION_COPY(RibbonContextualTabOption)

    QString text;
    QFont font;
    QColor color;
    QColor textColor;
};

class ZARVEL_BASE_EXPORT RibbonGalleryItemStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_Default
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    RibbonGalleryItemStyleOption();
    ZVL_OPTION_COPY(RibbonGalleryItemStyleOption)

    bool separator;
    QMargins itemMargins;
    // Every filler sets it (0 for separators).
    int labelHeight;
    QString caption;
    QIcon icon;
};

class ZARVEL_BASE_EXPORT RibbonOptionHeaderStyleOption : public StyleOptionTab
{
public:
    enum StyleOptionType
    {
        Type = SO_Tab
    };
    enum StyleOptionVersion
    {
        // A tab option with a version below 201 fails the cast to this class, so a style can tell
        // a plain tab from a ribbon tab although both have the type SO_Tab.
        Version = 201
    };

    RibbonOptionHeaderStyleOption();
    // Not explicit, so a StyleOptionTab converts silently where this class is expected. Copying an
    // object of this class picks the copy constructor below instead, which keeps the ribbon fields
    // that this one resets.
    RibbonOptionHeaderStyleOption(const StyleOptionTab &other);
    ZVL_OPTION_COPY(RibbonOptionHeaderStyleOption)

    bool firstContextualTab;
    bool lastContextualTab;
    bool minimized;
    QRect firstTabRect;
    QRect lastTabRect;
    QColor contextColor;
    // Holds alignment flags as an int; its start value depends on which constructor ran.
    int textAlignment;
};

class ZARVEL_BASE_EXPORT RibbonBackstageStyleOption : public QStyleOption
{
public:
    enum StyleOptionType
    {
        Type = SO_Default
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    RibbonBackstageStyleOption();
    ZVL_OPTION_COPY(RibbonBackstageStyleOption)

    int menuWidth;
};

#undef ZVL_OPTION_COPY

#endif // RIBBONSTYLEOPTION_H
