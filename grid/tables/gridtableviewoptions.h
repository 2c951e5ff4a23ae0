// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEVIEWOPTIONS_H
#define GRIDTABLEVIEWOPTIONS_H

#include <ZarvelGrid/gridviewoptions.h>

#include <QtGui/qpen.h>

#include <memory>

// Declares the settings object a table view's layout and painting code consult, reached from any
// view pointer through the static get(). Values live in a private class, and most are plain getter
// and setter pairs. A style sheet on the grid can override some of them on reading.
class GridTableView;
class GridTableViewOptionsPrivate;

// The options only table views have: column widths, the column header and
// its quick customization, the separator of the fixed columns, row sizing.
class ZARVEL_GRID_EXPORT GridTableViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridTableViewOptions(GridTableView *view);
    // Defined in the source file, where the private class is complete and can be deleted.
    ~GridTableViewOptions() override;

    // The table options of a table view, null for any other view.
    static GridTableViewOptions *get(const GridViewBase *view);

    // Does nothing here: setters that need a layout or repaint ask for it themselves.
    void updateOptions(Changes changes) override;

    // The style sheet's value, if it has one, wins over the stored one.
    bool columnAutoWidth() const;
    void setColumnAutoWidth(bool autoWidth);
    bool columnsHeader() const;
    void setColumnsHeader(bool visible);
    bool columnsQuickMenuVisible() const;
    void setColumnsQuickMenuVisible(bool visible);
    bool columnsQuickCustomization() const;
    void setColumnsQuickCustomization(bool enabled);
    QString columnsQuickCustomizationToolTip() const;
    void setColumnsQuickCustomizationToolTip(const QString &toolTip);
    int columnsQuickCustomizationMaxDropDownCount() const;
    void setColumnsQuickCustomizationMaxDropDownCount(int count);
    bool rowsQuickSelection() const;
    void setRowsQuickSelection(bool enabled);
    bool isRowFrozenButtonVisible() const;
    void setRowFrozenButtonVisible(bool visible);
    bool frozenPlaceQuickSelection() const;
    void setFrozenPlaceQuickSelection(bool enabled);

    // The pen as painted, style sheet included. Colour and width below are parts of this same pen,
    // so setting a whole pen replaces both.
    QPen fixedSeparatorPen() const;
    void setFixedSeparatorPen(const QPen &pen);
    QColor fixedSeparatorColor() const;
    void setFixedSeparatorColor(const QColor &color);
    int fixedSeparatorWidth() const;
    void setFixedSeparatorWidth(int width);

    bool isColumnHorSizingEnabled() const;
    void setColumnHorSizingEnabled(bool enabled);
    bool showResizeContent() const;
    void setShowResizeContent(bool show);
    bool rowSizingEnabled() const;
    void setRowSizingEnabled(bool enabled);

private:
    // Null when the options have no view.
    GridTableView *tableView() const;
    void requestLayout();
    void repaint();
    ZVL_DECLARE_PRIVATE(GridTableViewOptions)
};

#endif // GRIDTABLEVIEWOPTIONS_H
