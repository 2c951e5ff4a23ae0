// SPDX-License-Identifier: MIT
#ifndef GRIDCELLBUTTONINFO_H
#define GRIDCELLBUTTONINFO_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <ZarvelGrid/gridcolumn.h>

#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qicon.h>

#include <memory>

class GridCellButtonInfoPrivate;
class QStyleOptionToolButton;

// One button a column shows inside its cells: its look, where it sits, when
// it shows, and its full width. The column owns it; the cells' button
// primitives only refer to it.
class ZARVEL_GRID_EXPORT GridCellButtonInfo
{
public:
    GridCellButtonInfo(GridColumn *column, GridColumn::CellButtonIcon iconKind, const QIcon &icon,
                       const QString &text, const QString &toolTip, Zarvel::ItemPosition position,
                       GridColumn::CellButtonActivatePolicy policy);
    ~GridCellButtonInfo();

    GridColumn *column() const;
    GridColumn::CellButtonIcon iconKind() const;
    QIcon icon() const;
    QString text() const;
    QString toolTip() const;
    Zarvel::ItemPosition position() const;
    GridColumn::CellButtonActivatePolicy activatePolicy() const;

    // The full width in pixels, measured by updateMetrics.
    int getButtonWidth() const;
    // The host's icon, else the theme's icon of the kind at size.
    QIcon getIcon(const QSize &size) const;
    // The tool button the grid's style draws and measures, at the view's
    // zoom, with the cell font; the caller sets the rectangle and state.
    void initStyleOption(QStyleOptionToolButton *option) const;
    // Measures the button again (zoom, font and style changes).
    void updateMetrics();

private:
    Q_DISABLE_COPY_MOVE(GridCellButtonInfo)
    ZVL_DECLARE_PRIVATE(GridCellButtonInfo)
};

#endif // GRIDCELLBUTTONINFO_H
