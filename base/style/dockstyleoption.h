// SPDX-License-Identifier: MIT
#ifndef DOCKSTYLEOPTION_H
#define DOCKSTYLEOPTION_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtGui/qicon.h>
#include <QtWidgets/qstyleoption.h>

// Options through which the docking library describes its title bars, guide
// diamonds, drop phantoms and auto-hide windows. Copies keep the type and
// version (see styleoption.h).

class ZARVEL_BASE_EXPORT DockTitleBarStyleOption : public QStyleOptionDockWidget
{
public:
    enum StyleOptionType
    {
        Type = SO_DockWidget
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    DockTitleBarStyleOption();
    DockTitleBarStyleOption(const DockTitleBarStyleOption &other)
        : DockTitleBarStyleOption()
    {
        *this = other;
    }
    DockTitleBarStyleOption &operator=(const DockTitleBarStyleOption &other) = default;

    QIcon icon;
    QRect gripRect;
    QSize buttonsSize;
};

class ZARVEL_BASE_EXPORT DockMarkerStyleOption : public QStyleOptionComplex
{
public:
    enum StyleOptionType
    {
        Type = SO_Complex
    };
    enum StyleOptionVersion
    {
        Version = 101
    };

    DockMarkerStyleOption();
    DockMarkerStyleOption(const DockMarkerStyleOption &other)
        : DockMarkerStyleOption()
    {
        *this = other;
    }
    DockMarkerStyleOption &operator=(const DockMarkerStyleOption &other) = default;

    // 0 one marker, 1 the small diamond, 2 the large diamond with split markers.
    int frameShape;
};

class ZARVEL_BASE_EXPORT DockPhantomStyleOption : public QStyleOption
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

    DockPhantomStyleOption();
    DockPhantomStyleOption(const DockPhantomStyleOption &other)
        : DockPhantomStyleOption()
    {
        *this = other;
    }
    DockPhantomStyleOption &operator=(const DockPhantomStyleOption &other) = default;

    bool patternFrame;
    // 3 a tab at the top edge, 4 at the bottom edge; other values none.
    int tabPosition;
    int frameWidth;
    QRect tabRect;
};

class ZARVEL_BASE_EXPORT AutoHideWindowStyleOption : public QStyleOption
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

    AutoHideWindowStyleOption();
    AutoHideWindowStyleOption(const AutoHideWindowStyleOption &other)
        : AutoHideWindowStyleOption()
    {
        *this = other;
    }
    AutoHideWindowStyleOption &operator=(const AutoHideWindowStyleOption &other) = default;

    // The edge the panel hides at: 1 left, 2 right, 3 top, 4 bottom.
    int dockArea;
};

#endif // DOCKSTYLEOPTION_H
