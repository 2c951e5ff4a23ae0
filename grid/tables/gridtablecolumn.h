// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECOLUMN_H
#define GRIDTABLECOLUMN_H

#include <ZarvelGrid/gridcolumn.h>

class GridTableView;
class GridTableColumnPrivate;

// A column of a table view: adds fixing at either end of the row, best fit
// and the model's header tool tip.
class ZARVEL_GRID_EXPORT GridTableColumn : public GridColumn
{
    Q_OBJECT
public:
    GridTableColumn(GridTableView *view, int modelColumn, const QString &caption);
    ~GridTableColumn() override;

    GridTableView *view() const;
    void updateActions() override;
    QString getToolTipText() const override;
    void cellButtonClick(int index, const GridRow &row) override;

    // The header menu's "fixed at the start" and "fixed at the end" entries.
    QAction *fixedLeftAction() const;
    QAction *fixedRightAction() const;

public Q_SLOTS:
    void bestFit(Zarvel::BestFitMode mode = Zarvel::FitToHeader);

private Q_SLOTS:
    void fixedLeftChecked(bool checked);
    void fixedRightChecked(bool checked);

private:
    ZVL_DECLARE_PRIVATE(GridTableColumn)
};

#endif // GRIDTABLECOLUMN_H
