// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECELLBUTTONGRAPHIC_H
#define GRIDTABLECELLBUTTONGRAPHIC_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/gridhittarget.h>

#include <memory>

class GridCellButtonInfo;
class GridTableCellPrimitive;
class GridTableCellButtonGraphicPrivate;

// A fluent button grows or shrinks by this many pixels a step, a step every
// interval milliseconds.
inline constexpr int ZvlGridCellButtonFluentStep = 2;
inline constexpr int ZvlGridCellButtonFluentInterval = 10;

// One of a column's buttons inside one cell. It grows to the description's
// width while active (at once, or 2 pixels a step for the fluent policies),
// shows only when fully grown, and reports a press released over itself
// through the column's buttonClicked.
class ZARVEL_GRID_EXPORT GridTableCellButtonGraphic : public GraphicPrimitive, public GridHitTarget
{
public:
    GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButtonInfo *info);
    ~GridTableCellButtonGraphic() override;

    // Null once the column has dropped the description or has gone.
    GridCellButtonInfo *info() const;
    GridTableCellPrimitive *cellGP() const;
    // Hit information: the row and column of the cell the button sits in.
    int hitRowIndex() const override;
    int hitColumnIndex() const override;
    bool isActivate() const;
    // The current width, 0 to the full width.
    int buttonWidth() const;
    // True while the width still has to change.
    bool setActivate(bool activate, bool immediate);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridTableCellButtonGraphic)
};

#endif // GRIDTABLECELLBUTTONGRAPHIC_H
