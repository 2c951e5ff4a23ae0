// SPDX-License-Identifier: MIT
#ifndef GRIDSTYLESHEETINFO_H
#define GRIDSTYLESHEETINFO_H

#include <ZarvelGrid/gridcheckbox.h>

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qvariant.h>
#include <QtGui/qpen.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qradiobutton.h>

#include <memory>

class GridBase;
class GridStyleSheetInfoPrivate;

// The hidden widget whose style, style-sheet rules for this class included,
// measures and paints a grid's row check marks.
class ZARVEL_GRID_EXPORT GridRowCheckBox : public GridCheckBox
{
    Q_OBJECT
public:
    explicit GridRowCheckBox(GridBase *grid, QWidget *parent = nullptr);
    ~GridRowCheckBox() override;
};

// The same for the radio marks of single-row selection.
class ZARVEL_GRID_EXPORT GridRowRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

// The appearance values a grid's style sheet set through the grid's Qt
// properties, and the hidden widgets through which items and check marks are
// painted so that the style sheet reaches them. Readers treat a valid entry
// as set and an invalid one as unset.
class ZARVEL_GRID_EXPORT GridStyleSheetInfo
{
public:
    enum PropID
    {
        FixedSeparatorColor = 0,
        FixedSeparatorWidth = 1,
        FixedSeparatorStyle = 2,
        ViewBackgroundColor = 3,
        HeaderHeight = 4,
        HeaderColor = 5,
        HeaderBrush = 6,
        HeaderTextColor = 7,
        HeaderTextFont = 8,
        HeaderTextFontSize = 9,
        HeaderTextFontFamily = 10,
        HeaderBorderColor = 11,
        HeaderBorderSize = 12,
        HeaderBorderStyle = 13,
        SummaryItemHeight = 14,
        SummaryItemTextColor = 15,
        SummaryItemBackgroundColor = 16,
        SummaryItemBorderColor = 17,
        SummaryItemBorderSize = 18,
        SummaryItemBorderStyle = 19,
        SummaryGroupItemHeight = 20,
        SummaryGroupItemTextColor = 21,
        SummaryGroupItemBackgroundColor = 22,
        SummaryGroupItemBorderColor = 23,
        SummaryGroupItemBorderSize = 24,
        SummaryGroupItemBorderStyle = 25,
        GroupColorLevel0 = 26,
        GroupColorLevel1 = 27,
        GroupColorLevel2 = 28,
        GroupColorLevel3 = 29,
        GroupColorLevel4 = 30,
        GroupColorLevel5 = 31,
        GroupColorLevel6 = 32,
        GroupColorLevel7 = 33,
        KeepGroupLevelExpanded = 34,
        ColumnAutoWidth = 35,
        RowAutoHeight = 36,
        FocusRowIndicatorIcon = 37,
        SortAscendingIcon = 38,
        SortDescendingIcon = 39,
        ColumnFilterToolIcon = 40,
        ColumnFilterToolBoldIcon = 41,
        ColumnMenuToolIcon = 42,
        EditorPopupOkIcon = 43,
        EditorPopupCancelIcon = 44,
        EditorPopupCrossIcon = 45,
        GridLineWidth = 46,
        ColumnHeight = 47,
        CellHeight = 48,
        PropCount = 49
    };

    GridStyleSheetInfo();
    GridStyleSheetInfo(const GridStyleSheetInfo &) = delete;
    GridStyleSheetInfo &operator=(const GridStyleSheetInfo &) = delete;
    virtual ~GridStyleSheetInfo();

    // Forgets every value; the hidden widgets stay.
    void clear();
    void setProperty(PropID id, const QVariant &value);
    const QVariant &getProperty(PropID id) const;

    // The value of the grid's record; invalid without a grid.
    static const QVariant &getProperty(const GridBase *grid, PropID id);
    // The grid's hidden check box, row check box and radio button, made on
    // the first request and kept until the grid goes.
    static QWidget *getCheckBox(GridBase *grid);
    static QWidget *getRowCheckBox(GridBase *grid);
    static QWidget *getRowRadioButton(GridBase *grid);
    // The widget the style paints cells and rows with as item-view items:
    // the grid itself under a style sheet, so that its rules apply, else a
    // hidden table view shared by the process, set to select rows or items
    // and to alternate row colours as the grid's view does.
    static QWidget *getListView(GridBase *grid, bool rowSelection);

private:
    ZVL_DECLARE_PRIVATE(GridStyleSheetInfo)
};

// The pen styles of the style sheet's border-style keywords, by the numbers
// Qt's style-sheet parser gives them (solid, dotted, dashed, dot-dash,
// dot-dot-dash in a row: 25 to 29 with Qt 6.8), and back; any other value
// is solid.
ZARVEL_GRID_EXPORT Qt::PenStyle QtCssValue_to_QtPenStyle(int value);
ZARVEL_GRID_EXPORT int QtPenStyle_to_QtCssValue(Qt::PenStyle style);

#endif // GRIDSTYLESHEETINFO_H
