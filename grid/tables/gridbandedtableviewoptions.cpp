// SPDX-License-Identifier: MIT
#include "gridbandedtableviewoptions.h"
#include "gridbandedtableview.h"

#include <gridbandedtableheaderpanelprimitive.h>
#include <gridbase.h>
#include <gridcolumnquickbuttonprimitive.h>
#include <gridtableviewprimitive.h>

// Holds the band options with their defaults, behind getters and setters that reach them through
// the private pointer. Setters that affect the header's arrangement, such as visibility, font and
// height, store the value and then ask the view for a new layout; switches for moving, sizing and
// hiding are only stored, to be read when needed. Two values lean on the column options: the band
// font is derived from the column font in updateOptions() and kept, while the band pen falls back
// to the column pen at each read. The drop-down count is also passed to a list that is already
// open.
class GridBandedTableViewOptionsPrivate
{
public:
    bool bandsHeader = true;
    bool bandsQuickMenuVisible = true;
    bool bandsQuickCustomization = true;
    // Empty until a tool tip is set; the getter returns it as it is, with no default text put in
    // its place.
    QString bandsQuickCustomizationToolTip;
    bool bandHeaderHints = true;
    int maxDropDownCount = 10;
    bool bandHidingEnabled = true;
    bool bandMovingEnabled = true;
    bool changeNestedBandOnMoving = true;
    bool changeColumnRowOnMoving = true;
    bool columnVerSizingEnabled = true;
    bool bandHorSizingEnabled = true;
    // A default-constructed pen marks "not set", which bandPen() tests for.
    QPen bandPen;
    // Stays the default QFont until updateOptions() or setBandFont() fills it.
    QFont bandFont;
    int bandHeight = -1;
    bool ignoreRowSpanForCells = false;
};

GridBandedTableViewOptions::GridBandedTableViewOptions(GridBandedTableView *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridBandedTableViewOptions(std::make_unique<GridBandedTableViewOptionsPrivate>())
{ }

// Defined here, where the private class is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
GridBandedTableViewOptions::~GridBandedTableViewOptions() = default;

// A null view gives null as well, since qobject_cast passes null through.
GridBandedTableViewOptions *GridBandedTableViewOptions::get(GridViewBase *view)
{
    const GridBandedTableView *banded = qobject_cast<const GridBandedTableView *>(view);
    return banded ? banded->bandedOptions() : nullptr;
}

// Rebuilds the band font as the column font in bold. Without a view or its options the base is the
// default QFont, still made bold.
void GridBandedTableViewOptions::updateOptions(Changes changes)
{
    Q_D(GridBandedTableViewOptions);
    // Other changes leave the stored font as it is, as nothing else here is derived from the
    // view's options.
    if (changes != All && changes != FontChanged)
        return;
    const GridViewBase *v = view();
    QFont font = v && v->options() ? v->options()->columnFont() : QFont();
    font.setWeight(QFont::Bold);
    d->bandFont = font;
}

// Does nothing without a view; the setter's value is stored by then, so it is there for a later
// layout. Setters must therefore store first and call this last.
void GridBandedTableViewOptions::requestLayout()
{
    if (GridViewBase *v = view())
        v->requestUpdateLayout(false);
}

bool GridBandedTableViewOptions::bandsHeader() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandsHeader;
}

void GridBandedTableViewOptions::setBandsHeader(bool visible)
{
    Q_D(GridBandedTableViewOptions);
    d->bandsHeader = visible;
    requestLayout();
}

bool GridBandedTableViewOptions::bandsQuickMenuVisible() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandsQuickMenuVisible;
}

// Asks for a layout even when the value is unchanged, as do the other setters that call
// requestLayout(), so setting many options in a loop repeats the request.
void GridBandedTableViewOptions::setBandsQuickMenuVisible(bool visible)
{
    Q_D(GridBandedTableViewOptions);
    d->bandsQuickMenuVisible = visible;
    requestLayout();
}

bool GridBandedTableViewOptions::bandsQuickCustomization() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandsQuickCustomization;
}

void GridBandedTableViewOptions::setBandsQuickCustomization(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->bandsQuickCustomization = enabled;
    requestLayout();
}

QString GridBandedTableViewOptions::bandsQuickCustomizationToolTip() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandsQuickCustomizationToolTip;
}

// Only the text is stored: no layout is requested for it.
void GridBandedTableViewOptions::setBandsQuickCustomizationToolTip(const QString &toolTip)
{
    Q_D(GridBandedTableViewOptions);
    d->bandsQuickCustomizationToolTip = toolTip;
}

bool GridBandedTableViewOptions::bandHeaderHints() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandHeaderHints;
}

void GridBandedTableViewOptions::setBandHeaderHints(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->bandHeaderHints = enabled;
}

int GridBandedTableViewOptions::bandsQuickCustomizationMaxDropDownCount() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->maxDropDownCount;
}

void GridBandedTableViewOptions::setBandsQuickCustomizationMaxDropDownCount(int count)
{
    Q_D(GridBandedTableViewOptions);
    // The bands quick button reads the count when it opens its list; a list
    // open now takes it at once.
    d->maxDropDownCount = count;
    // Each step may give null: a view that is not banded, no layout yet, a different header panel,
    // no button or no popup. A popup can only come from a button, so testing the popup covers both
    // below.
    auto *banded = qobject_cast<GridBandedTableView *>(view());
    GridTableViewPrimitive *root = banded ? banded->layout() : nullptr;
    auto *panel = root ? dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(root->headerPanel()) : nullptr;
    GridColumnQuickButtonPrimitive *button = panel ? panel->quickBandButton() : nullptr;
    GridColumnsQuickCustomization *popup = button ? button->popup() : nullptr;
    if (popup && popup->isVisible()) {
        // The count goes in before updateLayout(), so that the open list is laid out with the new
        // number of rows.
        button->setDropDownCount(count);
        popup->updateLayout();
    }
}

bool GridBandedTableViewOptions::isBandHidingEnabled() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandHidingEnabled;
}

void GridBandedTableViewOptions::setBandHidingEnabled(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->bandHidingEnabled = enabled;
}

bool GridBandedTableViewOptions::isBandMovingEnabled() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandMovingEnabled;
}

// Stored without a layout request, like the other switches for what the user may do with bands and
// columns: they move nothing already on screen.
void GridBandedTableViewOptions::setBandMovingEnabled(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->bandMovingEnabled = enabled;
}

bool GridBandedTableViewOptions::changeNestedBandOnMoving() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->changeNestedBandOnMoving;
}

void GridBandedTableViewOptions::setChangeNestedBandOnMoving(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->changeNestedBandOnMoving = enabled;
}

bool GridBandedTableViewOptions::changeColumnRowOnMoving() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->changeColumnRowOnMoving;
}

void GridBandedTableViewOptions::setChangeColumnRowOnMoving(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->changeColumnRowOnMoving = enabled;
}

bool GridBandedTableViewOptions::isColumnVerSizingEnabled() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->columnVerSizingEnabled;
}

void GridBandedTableViewOptions::setColumnVerSizingEnabled(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->columnVerSizingEnabled = enabled;
}

bool GridBandedTableViewOptions::isBandHorSizingEnabled() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandHorSizingEnabled;
}

void GridBandedTableViewOptions::setBandHorSizingEnabled(bool enabled)
{
    Q_D(GridBandedTableViewOptions);
    d->bandHorSizingEnabled = enabled;
}

QPen GridBandedTableViewOptions::bandPen() const
{
    Q_D(const GridBandedTableViewOptions);
    const GridViewBase *v = view();
    // The column pen is looked up at each call and not copied, so later changes to it show in the
    // bands too. Setting QPen() brings this fallback back, because any pen equal to the default
    // counts as not set.
    if (d->bandPen == QPen() && v && v->options())
        return v->options()->columnPen();
    return d->bandPen;
}

void GridBandedTableViewOptions::setBandPen(const QPen &pen)
{
    Q_D(GridBandedTableViewOptions);
    d->bandPen = pen;
}

QFont GridBandedTableViewOptions::bandFont() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandFont;
}

void GridBandedTableViewOptions::setBandFont(const QFont &font)
{
    Q_D(GridBandedTableViewOptions);
    const GridViewBase *v = view();
    QWidget *grid = v ? v->gridWidget() : nullptr;
    // Building the font against the grid widget gives it that widget's resolution, so point sizes
    // match the screen the grid is on; with no grid the font is stored as passed.
    d->bandFont = grid ? QFont(font, grid) : font;
    requestLayout();
}

int GridBandedTableViewOptions::bandHeight() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->bandHeight;
}

// The height is stored unchecked, so passing -1 returns to the default.
void GridBandedTableViewOptions::setBandHeight(int height)
{
    Q_D(GridBandedTableViewOptions);
    d->bandHeight = height;
    requestLayout();
}

bool GridBandedTableViewOptions::ignoreRowSpanForCells() const
{
    Q_D(const GridBandedTableViewOptions);
    return d->ignoreRowSpanForCells;
}

void GridBandedTableViewOptions::setIgnoreRowSpanForCells(bool ignore)
{
    Q_D(GridBandedTableViewOptions);
    d->ignoreRowSpanForCells = ignore;
    requestLayout();
}
