// SPDX-License-Identifier: MIT
#ifndef STYLEOPTION_H
#define STYLEOPTION_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qmargins.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyleoption.h>

// A forward declaration is enough because the grid header option holds just a pointer to the
// document.
QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

// Options through which the suite's windows, tabs, menus, switches and grids
// describe what they want painted. The style recognises each by its type and
// version and declines an option it does not recognise.
//
// Copies construct first (Qt's own copy constructors would reset the type and
// version to those of the Qt base class) and then assign, which keeps both.

class ZARVEL_BASE_EXPORT StyleOptionWindowTitleBar : public QStyleOptionTitleBar
{
public:
    // The type stays that of Qt's own title bar option, so code that casts to QStyleOptionTitleBar
    // accepts this option as well.
    enum StyleOptionType
    {
        Type = SO_TitleBar
    };
    enum StyleOptionVersion
    {
        // Must stay above the version Qt gives its own option of this type. qstyleoption_cast
        // accepts an option whose version is at least the one asked for, so a plain Qt title bar
        // option with version 1 is declined here, and the fields below are not read from an object
        // that lacks them. The same holds for the other options that use 101.
        Version = 101
    };

    StyleOptionWindowTitleBar();
    StyleOptionWindowTitleBar(const StyleOptionWindowTitleBar &other)
        : StyleOptionWindowTitleBar()
    {
        *this = other;
    }
    StyleOptionWindowTitleBar &operator=(const StyleOptionWindowTitleBar &other) = default;

    QMarginsF frameMargins;
    bool extendViewIntoTitleBar;
    bool darkMode;
    QRectF titleBarRect;
    // Invalid, -1 by -1, until a caller fills it in.
    QSizeF windowSize;
};

// Extends Qt's frame option with floating-point margins and window rectangle, so fractional
// lengths survive until painting.
class ZARVEL_BASE_EXPORT StyleOptionWindowFrame : public QStyleOptionFrame
{
public:
    enum StyleOptionType
    {
        Type = SO_Frame
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    StyleOptionWindowFrame();
    StyleOptionWindowFrame(const StyleOptionWindowFrame &other)
        : StyleOptionWindowFrame()
    {
        *this = other;
    }
    StyleOptionWindowFrame &operator=(const StyleOptionWindowFrame &other) = default;

    QMarginsF frameMargins;
    QRectF windowRect;
};

class ZARVEL_BASE_EXPORT StyleOptionPopupTitleBar : public QStyleOptionTitleBar
{
public:
    enum StyleOptionType
    {
        Type = SO_TitleBar
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    StyleOptionPopupTitleBar();
    StyleOptionPopupTitleBar(const StyleOptionPopupTitleBar &other)
        : StyleOptionPopupTitleBar()
    {
        *this = other;
    }
    StyleOptionPopupTitleBar &operator=(const StyleOptionPopupTitleBar &other) = default;

    QPixmap pixmap;
};

class ZARVEL_BASE_EXPORT StyleOptionTab : public QStyleOptionTab
{
public:
    enum StyleOptionType
    {
        Type = SO_Tab
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    StyleOptionTab();
    // Lets a subclass or caller announce a version of its own. A value below 101 makes casts to
    // StyleOptionTab fail, although casts to QStyleOptionTab may still succeed. It is explicit so
    // that an int does not turn into an option by accident.
    explicit StyleOptionTab(int version);
    // Starts out with version 101; the assignment then brings over the version of the other
    // option, so a copy of an option built with another version keeps that version.
    StyleOptionTab(const StyleOptionTab &other)
        : StyleOptionTab()
    {
        *this = other;
    }
    StyleOptionTab &operator=(const StyleOptionTab &other) = default;

    QPixmap pixmap;
    QRect pixmapRect;
    int closeButtonState;
};

class ZARVEL_BASE_EXPORT StyleOptionMenuScrollItem : public QStyleOptionMenuItem
{
public:
    enum StyleOptionType
    {
        Type = SO_MenuItem
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    StyleOptionMenuScrollItem();
    StyleOptionMenuScrollItem(const StyleOptionMenuScrollItem &other)
        : StyleOptionMenuScrollItem()
    {
        *this = other;
    }
    StyleOptionMenuScrollItem &operator=(const StyleOptionMenuScrollItem &other) = default;

    QString toolTip;
};

// Extends Qt's button option, so the inherited text, state and features remain usable by code that
// knows nothing of switches.
class ZARVEL_BASE_EXPORT ToggleSwitchStyleOption : public QStyleOptionButton
{
public:
    enum StyleOptionType
    {
        Type = SO_Button
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    ToggleSwitchStyleOption();
    ToggleSwitchStyleOption(const ToggleSwitchStyleOption &other)
        : ToggleSwitchStyleOption()
    {
        *this = other;
    }
    ToggleSwitchStyleOption &operator=(const ToggleSwitchStyleOption &other) = default;

    bool animated;
    QSize switchSize;
    Qt::Orientation orientation;
    int textAlignment;
    int parts;
    int shape;
    double animationOffset;
    double disabledOpacity;
    QString stateText;
};

// Derives from QStyleOptionComplex, not from QStyleOptionHeader, so a cast to Qt's header option
// declines it. Code that needs Qt's own header painting converts it with toHeaderOption() first.
class ZARVEL_BASE_EXPORT GridHeaderStyleOption : public QStyleOptionComplex
{
public:
    enum StyleOptionType
    {
        // Qt leaves the numbers from SO_ComplexCustomBase upwards to custom complex options. Being
        // above SO_Complex, this one still passes a cast to QStyleOptionComplex. Another custom
        // option needs a different number, or casts would confuse the two.
        Type = SO_ComplexCustomBase + 1
    };
    enum StyleOptionVersion
    {
        // The type belongs to this class alone among the options here, so its versions can start
        // at 1 and need not stay above one of Qt's.
        Version = 1
    };

    GridHeaderStyleOption();
    GridHeaderStyleOption(const GridHeaderStyleOption &other)
        : GridHeaderStyleOption()
    {
        *this = other;
    }
    GridHeaderStyleOption &operator=(const GridHeaderStyleOption &other) = default;

    // Returns an independent value; later changes to this option do not reach it.
    QStyleOptionHeaderV2 toHeaderOption() const;

    int section;
    QFont font;
    QString text;
    Qt::Alignment textAlignment;
    QIcon icon;
    QSize iconSize;
    Qt::Alignment iconAlignment;
    QStyleOptionHeader::SectionPosition position;
    QStyleOptionHeader::SelectedPosition selectedPosition;
    QStyleOptionHeader::SortIndicator sortIndicator;
    // A bit-field: its address cannot be taken and a non-const reference cannot bind to it.
    bool filterActive : 1;
    Qt::Orientation orientation;
    Qt::TextElideMode textElideMode;
    double scaleFactor;
    QColor shadeColor;
    QColor decorationColor;
    // Not owned. Copying the option copies the pointer, so all copies refer to one document, which
    // has to outlive their use.
    QTextDocument *textDocument;
};

class ZARVEL_BASE_EXPORT GridEditorStyleOption : public QStyleOptionViewItem
{
public:
    enum StyleOptionType
    {
        Type = SO_ViewItem
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    GridEditorStyleOption();
    GridEditorStyleOption(const GridEditorStyleOption &other)
        : GridEditorStyleOption()
    {
        *this = other;
    }
    GridEditorStyleOption &operator=(const GridEditorStyleOption &other) = default;

    // Invalid until set, which keeps "no size given" apart from a real size.
    QSize iconSize;
    QString selectedText;
    // Every filler sets it; case-insensitive search is the default.
    Qt::CaseSensitivity selectCaseSensitivity;
};

#endif // STYLEOPTION_H
