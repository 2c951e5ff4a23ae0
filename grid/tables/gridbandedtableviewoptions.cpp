// SPDX-License-Identifier: MIT
#include "gridbandedtableviewoptions.h"
#include "gridbandedtableview.h"

#include <gridbase.h>

class GridBandedTableViewOptionsPrivate
{
public:
    bool bandsHeader = true;
    bool bandsQuickMenuVisible = true;
    bool bandsQuickCustomization = true;
    QString bandsQuickCustomizationToolTip;
    bool bandHeaderHints = true;
    int maxDropDownCount = 10;
    bool bandHidingEnabled = true;
    bool bandMovingEnabled = true;
    bool changeNestedBandOnMoving = true;
    bool changeColumnRowOnMoving = true;
    bool columnVerSizingEnabled = true;
    bool bandHorSizingEnabled = true;
    QPen bandPen;
    QFont bandFont;
    int bandHeight = -1;
    bool ignoreRowSpanForCells = false;
};

GridBandedTableViewOptions::GridBandedTableViewOptions(GridBandedTableView *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridBandedTableViewOptions(std::make_unique<GridBandedTableViewOptionsPrivate>())
{ }

GridBandedTableViewOptions::~GridBandedTableViewOptions() = default;

GridBandedTableViewOptions *GridBandedTableViewOptions::get(GridViewBase *view)
{
    const GridBandedTableView *banded = qobject_cast<const GridBandedTableView *>(view);
    return banded ? banded->bandedOptions() : nullptr;
}

void GridBandedTableViewOptions::updateOptions(Changes changes)
{
    if (changes != All && changes != FontChanged)
        return;
    const GridViewBase *v = view();
    QFont font = v && v->options() ? v->options()->columnFont() : QFont();
    font.setWeight(QFont::Bold);
    d_func()->bandFont = font;
}

void GridBandedTableViewOptions::requestLayout()
{
    if (GridViewBase *v = view())
        v->requestUpdateLayout(false);
}

bool GridBandedTableViewOptions::bandsHeader() const
{
    return d_func()->bandsHeader;
}

void GridBandedTableViewOptions::setBandsHeader(bool visible)
{
    d_func()->bandsHeader = visible;
    requestLayout();
}

bool GridBandedTableViewOptions::bandsQuickMenuVisible() const
{
    return d_func()->bandsQuickMenuVisible;
}

void GridBandedTableViewOptions::setBandsQuickMenuVisible(bool visible)
{
    d_func()->bandsQuickMenuVisible = visible;
}

bool GridBandedTableViewOptions::bandsQuickCustomization() const
{
    return d_func()->bandsQuickCustomization;
}

void GridBandedTableViewOptions::setBandsQuickCustomization(bool enabled)
{
    d_func()->bandsQuickCustomization = enabled;
    requestLayout();
}

QString GridBandedTableViewOptions::bandsQuickCustomizationToolTip() const
{
    return d_func()->bandsQuickCustomizationToolTip;
}

void GridBandedTableViewOptions::setBandsQuickCustomizationToolTip(const QString &toolTip)
{
    d_func()->bandsQuickCustomizationToolTip = toolTip;
}

bool GridBandedTableViewOptions::bandHeaderHints() const
{
    return d_func()->bandHeaderHints;
}

void GridBandedTableViewOptions::setBandHeaderHints(bool enabled)
{
    d_func()->bandHeaderHints = enabled;
}

int GridBandedTableViewOptions::bandsQuickCustomizationMaxDropDownCount() const
{
    return d_func()->maxDropDownCount;
}

void GridBandedTableViewOptions::setBandsQuickCustomizationMaxDropDownCount(int count)
{
    // The bands quick button reads the count when it opens its list.
    d_func()->maxDropDownCount = count;
}

bool GridBandedTableViewOptions::isBandHidingEnabled() const
{
    return d_func()->bandHidingEnabled;
}

void GridBandedTableViewOptions::setBandHidingEnabled(bool enabled)
{
    d_func()->bandHidingEnabled = enabled;
}

bool GridBandedTableViewOptions::isBandMovingEnabled() const
{
    return d_func()->bandMovingEnabled;
}

void GridBandedTableViewOptions::setBandMovingEnabled(bool enabled)
{
    d_func()->bandMovingEnabled = enabled;
}

bool GridBandedTableViewOptions::changeNestedBandOnMoving() const
{
    return d_func()->changeNestedBandOnMoving;
}

void GridBandedTableViewOptions::setChangeNestedBandOnMoving(bool enabled)
{
    d_func()->changeNestedBandOnMoving = enabled;
}

bool GridBandedTableViewOptions::changeColumnRowOnMoving() const
{
    return d_func()->changeColumnRowOnMoving;
}

void GridBandedTableViewOptions::setChangeColumnRowOnMoving(bool enabled)
{
    d_func()->changeColumnRowOnMoving = enabled;
}

bool GridBandedTableViewOptions::isColumnVerSizingEnabled() const
{
    return d_func()->columnVerSizingEnabled;
}

void GridBandedTableViewOptions::setColumnVerSizingEnabled(bool enabled)
{
    d_func()->columnVerSizingEnabled = enabled;
}

bool GridBandedTableViewOptions::isBandHorSizingEnabled() const
{
    return d_func()->bandHorSizingEnabled;
}

void GridBandedTableViewOptions::setBandHorSizingEnabled(bool enabled)
{
    d_func()->bandHorSizingEnabled = enabled;
}

QPen GridBandedTableViewOptions::bandPen() const
{
    Q_D(const GridBandedTableViewOptions);
    const GridViewBase *v = view();
    if (d->bandPen == QPen() && v && v->options())
        return v->options()->columnPen();
    return d->bandPen;
}

void GridBandedTableViewOptions::setBandPen(const QPen &pen)
{
    d_func()->bandPen = pen;
}

QFont GridBandedTableViewOptions::bandFont() const
{
    return d_func()->bandFont;
}

void GridBandedTableViewOptions::setBandFont(const QFont &font)
{
    const GridViewBase *v = view();
    QWidget *grid = v ? v->gridWidget() : nullptr;
    d_func()->bandFont = grid ? QFont(font, grid) : font;
    requestLayout();
}

int GridBandedTableViewOptions::bandHeight() const
{
    return d_func()->bandHeight;
}

void GridBandedTableViewOptions::setBandHeight(int height)
{
    d_func()->bandHeight = height;
    requestLayout();
}

bool GridBandedTableViewOptions::ignoreRowSpanForCells() const
{
    return d_func()->ignoreRowSpanForCells;
}

void GridBandedTableViewOptions::setIgnoreRowSpanForCells(bool ignore)
{
    d_func()->ignoreRowSpanForCells = ignore;
    requestLayout();
}
