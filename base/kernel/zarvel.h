// SPDX-License-Identifier: MIT
#ifndef ZARVEL_H
#define ZARVEL_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qflags.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QProcess;
QT_END_NAMESPACE

// The enums that the components' public interfaces share without belonging to
// one class, and a few free functions of the base library.
namespace Zarvel
{
// ENUMS-BEGIN
// Translucent backdrop a frameless top-level window asks the window system for.
enum BackdropWindowEffect
{
    NoBackdrop = 0,
    Acrylic = 1,
    Mica = 2
};

// What a column's best fit measures: its header, the rows on screen, all rows.
enum BestFitModeFlag
{
    FitToHeader = 0x1,
    FitToViewContent = 0x2,
    FitToHeaderAndViewContent = FitToHeader | FitToViewContent,
    FitToContent = 0x4,
    FitToHeaderAndContent = FitToHeader | FitToContent
};
Q_DECLARE_FLAGS(BestFitMode, BestFitModeFlag)

// Fixed colours that mark a ribbon's contextual pages.
enum ContextColor
{
    ContextColorNone = 0,
    ContextColorGreen = 1,
    ContextColorBlue = 2,
    ContextColorRed = 3,
    ContextColorYellow = 4,
    ContextColorCyan = 5,
    ContextColorPurple = 6,
    ContextColorOrange = 7
};

// How the desktop lays out its wallpaper image.
enum DesktopImageAspectStyle
{
    AspectStyleCentral = 0
};

// Where a docking tool bar sits: an edge site (numbered as LayoutArea), floating, or nowhere.
enum DockBarArea
{
    DockBarNone = 0,
    DockBarLeft = 1,
    DockBarRight = 2,
    DockBarTop = 3,
    DockBarBottom = 4,
    DockBarFloat = 5
};

// Sides of a dock target a panel may be dropped on, and tabbing into the target.
enum DockPanelArea
{
    NoDockPanelArea = 0,
    LeftDockPanelArea = 0x1,
    RightDockPanelArea = 0x2,
    TopDockPanelArea = 0x4,
    BottomDockPanelArea = 0x8,
    InsideDockPanelArea = 0x10,
    AllDockPanelAreas = 0xff
};
Q_DECLARE_FLAGS(DockPanelAreas, DockPanelArea)

// When the grid writes edited values back to its model.
enum EditStrategy
{
    OnFieldChange = 0,
    OnRowChange = 1
};

// How much room a navigation button or view takes, from the largest down.
enum ExpandingMode
{
    Expanded = 0,
    Compact = 1,
    Minimal = 2,
    Popup = 3
};

// How the grid marks the new-item row while it is edited.
enum HighlightEffect
{
    AlphaEffect = 0,
    FlashEffect = 1
};

// How a grid column shows its icon next to its caption.
enum IconApperance
{
    IconInvisible = 0,
    IconOnly = 1,
    IconAlignLeft = 2,
    IconAlignRight = 3
};

// Item data roles the grid asks models for beyond Qt's own.
enum ItemDataRoleEx
{
    ComboBoxRole = Qt::UserRole + 100,
    QueryIndexRole = Qt::UserRole + 101
};

// Item flags a model may answer beyond Qt's own, above Qt's flag bits.
enum ItemFlagEx
{
    ItemIsInvisible = 0x10000
};

// Where an item is placed in a sequence: not placed, at the start or at the end.
enum ItemPosition
{
    AtNone = 0,
    AtBeginning = 1,
    AtEnd = 2
};

// The four sides of a window a bar or panel is laid out along.
enum LayoutArea
{
    LeftArea = 1,
    DefaultArea = LeftArea,
    RightArea = 2,
    TopArea = 3,
    BottomArea = 4
};

// Which grid lines are drawn, flat or raised.
enum LinesStyle
{
    LinesNone = 0,
    LinesBoth = 1,
    LinesBoth2D = 2,
    LinesHorizontal = 3,
    LinesHorizontal2D = 4,
    LinesVertical = 5,
    LinesVertical2D = 6
};

// Which scroll bars a grid view shows.
enum ScrollBarsMode
{
    ScrollNone = 0,
    ScrollAuto = 4
};

// The unit a grid view scrolls its rows by.
enum ScrollItemStyle
{
    ScrollByItem = 0,
    ScrollByPixel = 1
};

// Steps applied to the grid's selection by one selection request.
enum SelectionOperator
{
    Empty = 0,
    Clear = 0x1,
    Select = 0x2,
    Unselect = 0x4,
    Invert = 0x8,
    StartCurrent = 0x10
};
Q_DECLARE_FLAGS(SelectionOperation, SelectionOperator)

// Sort or group direction of a column.
enum SortOrder
{
    SortNone = 0,
    SortAscending = 1,
    SortDescending = 2
};

// Animation that brings a page into a navigation frame.
enum TransitionMode
{
    Entrance = 0,
    DrillIn = 1,
    Suppress = 2
};
// ENUMS-END

// Environment entries are "NAME=VALUE" strings as QProcess keeps them; names
// compare without regard to letter case.
ZARVEL_BASE_EXPORT QString getSystemEnvironmentVariable(const QString &key);
ZARVEL_BASE_EXPORT QString getEnvironmentVariable(QProcess *process, const QString &key);
ZARVEL_BASE_EXPORT void setEnvironmentVariable(QProcess *process, const QString &key, const QString &value);
} // namespace Zarvel

// FLAGS-OPERATORS-BEGIN
Q_DECLARE_OPERATORS_FOR_FLAGS(Zarvel::BestFitMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(Zarvel::DockPanelAreas)
Q_DECLARE_OPERATORS_FOR_FLAGS(Zarvel::SelectionOperation)
// FLAGS-OPERATORS-END

#endif // ZARVEL_H
