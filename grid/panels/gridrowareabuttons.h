// SPDX-License-Identifier: MIT
#ifndef GRIDROWAREABUTTONS_H
#define GRIDROWAREABUTTONS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>

class GridViewBase;

// The options of the row area that only table views have. The table view's
// options implement it; the row headers and the header corner live below
// the tables and read the options through it.
class ZARVEL_GRID_EXPORT GridRowAreaOptions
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
// have. The banded options implement it.
class ZARVEL_GRID_EXPORT GridBandAreaOptions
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
class ZARVEL_GRID_EXPORT GridRowAreaHost
{
public:
    virtual ~GridRowAreaHost();
    virtual const GridRowAreaOptions *rowAreaOptions() const = 0;
    virtual const GridBandAreaOptions *bandAreaOptions() const;
};

// The row a row button acts on: the row header that hosts the button. The
// kinds are the row layout item's.
class ZARVEL_GRID_EXPORT GridRowAreaButtonRow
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

// The mark that selects a row, or with no row every row: a check box under a
// multi-selection policy, a radio button otherwise.
class ZARVEL_GRID_EXPORT GridTableQuickSelectButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickSelectButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridRowAreaButtonRow *row);
    ~GridTableQuickSelectButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

    // Whether the mark shows checked: the row's selection, or for the
    // select-all mark whether every row is selected.
    bool isChecked() const;

private:
    QPointer<GridViewBase> m_view;
    GridRowAreaButtonRow *m_row = nullptr;
};

// The pin that pins a row to the top or bottom of the view, or unpins it.
class ZARVEL_GRID_EXPORT GridTableQuickRowFrozenButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridRowAreaButtonRow *row);
    ~GridTableQuickRowFrozenButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

    // Whether the pin is drawn: always for a pinned row, for another only
    // while the pointer is over its row header.
    bool isPinShown() const;

private:
    QPointer<GridViewBase> m_view;
    GridRowAreaButtonRow *m_row = nullptr;
};

// Switches where newly pinned rows go: the top or the bottom of the view.
class ZARVEL_GRID_EXPORT GridTableColumnFrozenPlaceButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableColumnFrozenPlaceButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridTableColumnFrozenPlaceButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

private:
    QPointer<GridViewBase> m_view;
};

#endif // GRIDROWAREABUTTONS_H
