// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEHOSTS_P_H
#define GRIDTABLEHOSTS_P_H

#include <QtCore/qstring.h>
#include <QtGui/qfont.h>

class GraphicPrimitive;
class GridColumnBase;
class GridViewBase;

// The options of the row area that only table views have. The table view
// answers it from its options; the row headers and the header corner live
// below the tables and read the options through it.
class GridRowAreaOptions
{
public:
    virtual ~GridRowAreaOptions();

    virtual bool columnsQuickMenuVisible() const = 0;
    virtual bool columnsQuickCustomization() const = 0;
    virtual QString columnsQuickCustomizationToolTip() const = 0;
    virtual int columnsQuickCustomizationMaxDropDownCount() const = 0;
    virtual bool rowsQuickSelection() const = 0;
    virtual bool isRowFrozenButtonVisible() const = 0;
    virtual bool frozenPlaceQuickSelection() const = 0;

    // Null for a view that is not a table view.
    static const GridRowAreaOptions *get(const GridViewBase *view);
};

// The options of the band header's corner button, which only banded views
// have. The banded view answers it from its banded options.
class GridBandAreaOptions
{
public:
    virtual ~GridBandAreaOptions();

    virtual bool bandsQuickMenuVisible() const = 0;
    virtual bool bandsQuickCustomization() const = 0;
    virtual QString bandsQuickCustomizationToolTip() const = 0;
    virtual int bandsQuickCustomizationMaxDropDownCount() const = 0;
    virtual QFont bandFont() const = 0;

    // Null for a view that is not a banded view.
    static const GridBandAreaOptions *get(const GridViewBase *view);
};

// A view with a row area: the table views, which hand out their table
// options, and the banded views also their band options.
class GridRowAreaHost
{
public:
    virtual ~GridRowAreaHost();
    virtual const GridRowAreaOptions *rowAreaOptions() const = 0;
    virtual const GridBandAreaOptions *bandAreaOptions() const;
    // The table view's answers while the view lives; null for other views.
    static const GridRowAreaHost *of(const GridViewBase *view);
};

// What a table's column headers ask of their view: which column an edge of
// a header resizes and whether it may, and how a resize shows. The table
// views answer it; the headers live below them and reach them only through
// this.
class GridTableHeaderHost
{
public:
    virtual ~GridTableHeaderHost() = default;
    // The table view's answers while the view lives; null for other views.
    static GridTableHeaderHost *of(const GridViewBase *view);

    // The column the grip at the leading (previous) or trailing (next)
    // edge of column's header resizes; null for none.
    virtual GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const = 0;
    virtual GridColumnBase *getNextResizeColumn(GridColumnBase *column) const = 0;
    virtual bool isVerticalResizable(GridColumnBase *column) const = 0;
    virtual bool isHorizontalResizable(GridColumnBase *column) const = 0;
    // Whether columns resize live during the drag (otherwise only a line
    // follows the pointer and the width changes at the drop).
    virtual bool headerShowsResizeContent() const = 0;
};

// The row a row button acts on: the row header that hosts the button. The
// kinds are the row layout item's.
class GridRowAreaButtonRow
{
public:
    enum ItemKind
    {
        NoneRow = 0,
        NewRow = 1,
        FrozenDataRow = 2,
        DataRow = 3,
        GroupRow = 4,
        GroupSummaryRow = 5
    };

    virtual ~GridRowAreaButtonRow();
    virtual int buttonRowIndex() const = 0;
    virtual int buttonRowKind() const = 0;
    virtual bool isButtonRowSelected() const = 0;
    // The primitive that repaints when a button changes how the row shows.
    virtual GraphicPrimitive *buttonRowPrimitive() = 0;
};

// The table views register their answers for their lifetime, so that the
// parts below them find them from the view alone (they do not derive from
// the interfaces: those stay out of the installed headers). A later
// registration for the same view replaces the earlier one.
void zvl_register_table_hosts(const GridViewBase *view, GridTableHeaderHost *header, const GridRowAreaHost *rowArea);
void zvl_unregister_table_hosts(const GridViewBase *view);

#endif // GRIDTABLEHOSTS_P_H
