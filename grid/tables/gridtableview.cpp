// SPDX-License-Identifier: MIT
#include "gridtableview.h"
#include "gridtablecolumn.h"
#include "gridtableviewoptions.h"

#include <gridcolumnquickbuttonprimitive.h>
#include <gridtablehosts_p.h>
#include <gridtableheaderpanelprimitive.h>
#include "gridtableviewprimitive.h"
#include "gridcelleditsession_p.h"
#include "gridfixedplacement_p.h"
#include "gridcontexthit_p.h"

#include <gridfieldchooserprovider.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridstringeditor.h>
#include <gridviewport.h>
#include <gridprimitivekinds.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridhittarget.h>
#include <gridmodeldatabinding.h>
#include <gridpersistentrow.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridvieworientation_p.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qscrollbar.h>

// The row headers and the header corner read the table options through
// this, as they live below the views.
class GridTableRowAreaOptions : public GridRowAreaOptions
{
public:
    // Only stores the pointer: it runs while the view is still being constructed, when the view
    // has no options yet.
    explicit GridTableRowAreaOptions(const GridTableView *view)
        : m_view(view)
    { }
    // Nothing is cached here: each answer is read from the view's options when asked, so a changed
    // option counts at once.
    bool columnsQuickMenuVisible() const override { return options()->columnsQuickMenuVisible(); }
    bool columnsQuickCustomization() const override { return options()->columnsQuickCustomization(); }
    QString columnsQuickCustomizationToolTip() const override { return options()->columnsQuickCustomizationToolTip(); }
    int columnsQuickCustomizationMaxDropDownCount() const override
    {
        return options()->columnsQuickCustomizationMaxDropDownCount();
    }
    bool rowsQuickSelection() const override { return options()->rowsQuickSelection(); }
    bool isRowFrozenButtonVisible() const override { return options()->isRowFrozenButtonVisible(); }
    bool frozenPlaceQuickSelection() const override { return options()->frozenPlaceQuickSelection(); }

private:
    // Handed out only while the view has its options.
    const GridTableViewOptions *options() const { return m_view->tableOptions(); }
    // Not owned; the view itself holds this object through its private data.
    const GridTableView *m_view;
};

// The view's answers to its column headers and row area, which live below
// it and find them through the view.
class GridTableViewHosts : public GridTableHeaderHost, public GridRowAreaHost
{
public:
    // The view is still under construction here, so its pointer is passed on but not used.
    explicit GridTableViewHosts(const GridTableView *view)
        : m_view(view)
        , m_rowArea(view)
    { }
    GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const override
    {
        return m_view->getPreviousResizeColumn(column);
    }
    GridColumnBase *getNextResizeColumn(GridColumnBase *column) const override
    {
        return m_view->getNextResizeColumn(column);
    }
    bool isVerticalResizable(GridColumnBase *column) const override { return m_view->isVerticalResizable(column); }
    bool isHorizontalResizable(GridColumnBase *column) const override
    {
        return m_view->isHorizontalResizable(column);
    }
    bool headerShowsResizeContent() const override
    {
        const GridTableViewOptions *table = m_view->tableOptions();
        // Without table options the resize content counts as shown.
        return !table || table->showResizeContent();
    }
    const GridRowAreaOptions *rowAreaOptions() const override
    {
        // Null before initialize() and once the destructor has dropped the options. The forwarding
        // class relies on this, as it uses the options without testing them.
        return m_view->tableOptions() ? &m_rowArea : nullptr;
    }

private:
    const GridTableView *m_view;
    GridTableRowAreaOptions m_rowArea;
};

// The hosts need only the view's address and exist from the start; the edit session follows in the
// view's constructor and the options in initialize().
class GridTableViewPrivate
{
public:
    explicit GridTableViewPrivate(const GridTableView *view)
        : hosts(view)
    { }
    // Null until initialize() runs, and null again early in the destructor, so users of
    // tableOptions() test it.
    std::unique_ptr<GridTableViewOptions> tableOptions;
    // Set in the view's constructor and kept until the view goes, which is why the editing methods
    // use it untested.
    std::unique_ptr<GridCellEditSession> editing;
    // One object serves both registered roles, header host and row area host.
    GridTableViewHosts hosts;
};

namespace
{
// The scroll bar that moves the columns: columns run along x in a
// horizontal table and along y in a vertical one.
QScrollBar *columnsScrollBar(const GridTableView *view)
{
    // Null without a grid or a layout. Callers that read the bar then take the scroll as 0, and
    // scrollToColumn() does nothing.
    GridBase *grid = view->grid();
    const GridTableViewPrimitive *layout = view->layout();
    if (!grid || !layout)
        return nullptr;
    return layout->viewOrientation() == Qt::Horizontal ? grid->horizontalScrollBar() : grid->verticalScrollBar();
}

// The stretch of the column strip where scrolled columns show: the strip
// less the fixed columns at both ends.
struct ScrolledStrip
{
    int start = 0;
    int end = 0;
};

ScrolledStrip scrolledStrip(const GridTableViewPrimitive *layout)
{
    const QRect strip = layout->columnsRect();
    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    const int start = horizontal ? strip.left() : strip.top();
    const int length = horizontal ? strip.width() : strip.height();
    // The columns begin after the group indent, as the header places them.
    const int indent = layout->getRowGroupIndent(GridRow());
    // The end is exclusive. A strip from 0 with length 500, a group indent of 20 and fixed columns
    // of 80 and 100 leaves 100 to 400 for the scrolled columns.
    return { start + indent + layout->leftFixedIndent(), start + length - layout->rightFixedIndent() };
}
} // namespace

namespace
{
// The cell of the row and column in the rows panel; the focused row's item
// stays reserved while the row is out of view.
GridTableCellPrimitive *findCell(const GridTableView *view, int rowIndex, int columnIndex)
{
    // Looked up afresh on each call, because a row's item depends on what the panel currently
    // holds. Null when the row has no item or no data row, or the column is not a GridColumn.
    const GridTableViewPrimitive *layout = view->layout();
    auto *rows = layout ? dynamic_cast<GridTableRowsPrimitive *>(layout->rowsPanel()) : nullptr;
    GridRowLayoutItem *item = rows && rows->engine() ? rows->engine()->findVirtualRow(rowIndex, false) : nullptr;
    auto *column = qobject_cast<GridColumn *>(view->getColumn(columnIndex));
    GridDataRowPrimitive *row = item ? item->dataRowGP() : nullptr;
    return row && column ? row->cellGraphic(column) : nullptr;
}
} // namespace

// This and the editor methods below pass straight to the cell edit session, whose result they
// return; the view keeps no editing state of its own.
bool GridTableView::isEditing() const
{
    Q_D(const GridTableView);
    return d->editing->isEditing();
}

GridEditor *GridTableView::activeEditor() const
{
    Q_D(const GridTableView);
    return d->editing->activeEditor();
}

bool GridTableView::showEditor(GridEditor::ActivationPolicy policy)
{
    Q_D(GridTableView);
    return d->editing->showEditor(policy);
}

bool GridTableView::postEditor()
{
    Q_D(GridTableView);
    return d->editing->postEditor();
}

bool GridTableView::closeEditor()
{
    Q_D(GridTableView);
    return d->editing->closeEditor();
}

void GridTableView::cancelEditing()
{
    Q_D(GridTableView);
    d->editing->cancelEditing();
}

// Leaves the view without table options; create() calls initialize() to finish it.
GridTableView::GridTableView(GridBase *grid)
    : GridViewBase(grid)
    , zvl_d_GridTableView(std::make_unique<GridTableViewPrivate>(this))
{
    Q_D(GridTableView);
    zvl_register_table_hosts(this, &d->hosts, &d->hosts);
    // The session reaches the view only through these two callbacks: one finds a cell at the
    // moment it is needed, the other marks the new row as modified. Both capture this, which holds
    // because the view owns the session.
    d->editing = std::make_unique<GridCellEditSession>(
        this, [this](int rowIndex, int columnIndex) { return findCell(this, rowIndex, columnIndex); },
        [this]() { setNewRowModified(true); });
}

GridTableView::~GridTableView()
{
    Q_D(GridTableView);
    // The session is reset first, while the view still has its options and its hosts.
    d->editing->reset();
    d->tableOptions.reset();
    // From here on the view is a plain view to the parts below it.
    zvl_unregister_table_hosts(this);
}

// Construction takes two steps, as initialize() needs a finished object. The qualified call runs
// exactly this class's version.
GridTableView *GridTableView::create(GridBase *grid)
{
    auto *view = new GridTableView(grid);
    view->GridTableView::initialize();
    return view;
}

// The four arrow methods turn a direction on the screen into a step between rows or columns. Where
// rows run down, up and down change the row; in a vertical table they change the column.
void GridTableView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    if (zvl_rows_run_down(this))
        doNavigatePrevRow(modifiers);
    else
        doNavigatePrevColumn(modifiers);
}

void GridTableView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    if (zvl_rows_run_down(this))
        doNavigateNextRow(modifiers);
    else
        doNavigateNextColumn(modifiers);
}

// In a vertical table the rows lie side by side, so left means the previous row there.
void GridTableView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    if (zvl_rows_run_down(this))
        doNavigatePrevColumn(modifiers);
    else
        doNavigatePrevRow(modifiers);
}

void GridTableView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    if (zvl_rows_run_down(this))
        doNavigateNextColumn(modifiers);
    else
        doNavigateNextRow(modifiers);
}

void GridTableView::initialize()
{
    Q_D(GridTableView);
    // The layout reads the table options while it is built.
    d->tableOptions = std::make_unique<GridTableViewOptions>(this);
    // A provider added before initialize() is kept, and the default one is then not added.
    if (fieldChooserProviders().isEmpty())
        addFieldChooserProvider(new GridFieldChooserColumnProvider(this));
    GridViewBase::initialize();
    // The zoom shows itself in the middle of the view for a moment.
    connect(this, &GridViewBase::zoomChanged, this, [this] {
        // The layout is asked for when the signal comes, not captured, so the handler copes with
        // there being none.
        if (GridTableViewPrimitive *root = layout())
            root->updateZoomFactor();
    });
}

// Does nothing unless the layout, its header panel and the quick button all exist.
void GridTableView::showQuickColumnsCustomization(const QPoint &globalPos)
{
    GridTableViewPrimitive *root = layout();
    GridTableHeaderPanelPrimitive *panel = root ? root->headerPanel() : nullptr;
    if (GridColumnQuickButtonPrimitive *button = panel ? panel->quickButton() : nullptr)
        button->showCustomization(globalPos);
}

GridViewPrimitiveBase *GridTableView::createLayout()
{
    return new GridTableViewPrimitive(GridViewport::get(grid()));
}

// The plain cast relies on createLayout(): an override must return a GridTableViewPrimitive or a
// class derived from it. Null stays null.
GridTableViewPrimitive *GridTableView::layout() const
{
    return static_cast<GridTableViewPrimitive *>(GridViewBase::layout());
}

GridTableViewOptions *GridTableView::tableOptions() const
{
    Q_D(const GridTableView);
    return d->tableOptions.get();
}

// Makes the column type that addColumn() casts to; if a derived view makes another type,
// addColumn() returns null although the column was added.
GridColumnBase *GridTableView::createColumn(int modelColumn, const QString &caption)
{
    return new GridTableColumn(this, modelColumn, caption);
}

GridTableColumn *GridTableView::addColumn(int modelColumn, const QString &caption)
{
    return qobject_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridTableColumn *GridTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return qobject_cast<GridTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

// With five columns the answer is 4; an empty view gives 0 rather than -1.
int GridTableView::getMaximumVisualIndex(const GridColumnBase *) const
{
    // Every column of a plain table is a sibling of every other.
    return qMax(0, getColumnCount() - 1);
}

// Moves the column next to the group it joins or leaves, then stores the new position. A column
// without a visual index, or one already at that position, is left alone.
void GridTableView::setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position)
{
    if (!column || getVisualIndex(column) < 0)
        return;
    const Zarvel::ItemPosition current = getColumnFixedPosition(column);
    if (position == current)
        return;
    // Moving the column can run code that deletes the view; the check below then returns before
    // any member is used again.
    QPointer<GridTableView> guard(this);
    beginUpdate();
    // The last shown column fixed at the start and the first shown one
    // fixed at the end: the inner edges of the two fixed groups.
    GridColumnBase *lastStart = nullptr;
    GridColumnBase *firstEnd = nullptr;
    // The column itself is skipped, so the edges come from the others alone. With A and B fixed at
    // the start and E at the end, B becomes lastStart and E firstEnd.
    for (GridColumnBase *c = getFirstColumn(); c; c = getNextColumn(c)) {
        if (c == column)
            continue;
        const Zarvel::ItemPosition p = getColumnFixedPosition(c);
        if (p == Zarvel::AtBeginning)
            lastStart = c;
        else if (p == Zarvel::AtEnd && !firstEnd)
            firstEnd = c;
    }
    // Comes before the new position is stored, so during the move the column still reports its
    // current one.
    placeAtFixedEdge(this, column, current, position, lastStart, firstEnd,
                     getMaximumVisualIndex(column));
    if (!guard)
        return;
    GridViewBase::setColumnFixedPosition(column, position);
    // Marked inside the beginUpdate() and endUpdate() pair, so the change is already noted when
    // the update ends.
    markColumnsChanged();
    endUpdate();
}

// True only when the whole column fits; one that is partly cut off counts as not on screen, and
// showColumnOnScreen() then scrolls to it.
bool GridTableView::isColumnOnScreen(const GridColumnBase *column) const
{
    const GridTableViewPrimitive *l = layout();
    if (!column || !l)
        return false;
    const GridTableViewPrimitive::ColumnPlace place = l->columnPlace(column);
    if (!place.valid)
        return false;
    if (place.fixed) {
        // Fixed columns stay where they are; they show when the strip
        // holds them.
        const QRect strip = l->columnsRect();
        const bool horizontal = l->viewOrientation() == Qt::Horizontal;
        const int start = horizontal ? strip.left() : strip.top();
        const int end = start + (horizontal ? strip.width() : strip.height());
        return start <= place.start && place.start + place.length <= end;
    }
    const QScrollBar *bar = columnsScrollBar(this);
    const int scroll = bar ? bar->value() : 0;
    // A scrolled column under a fixed one is not seen.
    const ScrolledStrip strip = scrolledStrip(l);
    const int start = place.start - scroll;
    // In a strip from 100 to 400, a column at 300 with length 80 shows at scroll 150, covering 150
    // to 230. At scroll 250 it would start at 50, under the fixed columns, and the answer is
    // false.
    return strip.start <= start && start + place.length <= strip.end;
}

void GridTableView::scrollToColumn(int columnIndex, bool firstPosition)
{
    const GridTableViewPrimitive *l = layout();
    QScrollBar *bar = columnsScrollBar(this);
    if (!l || !bar)
        return;
    const GridTableViewPrimitive::ColumnPlace place = l->columnPlace(getColumn(columnIndex));
    // Fixed columns do not move with the bar.
    if (!place.valid || place.fixed)
        return;
    const ScrolledStrip strip = scrolledStrip(l);
    // Lines up the column's start with the strip's start, or its end with the strip's end. For a
    // strip from 100 to 400 and a column at 600 with length 80, that is 500 or 280. The scroll bar
    // clamps values outside its range.
    bar->setValue(firstPosition ? place.start - strip.start : place.start + place.length - strip.end);
}

// Scrolls no further than needed: a column that lies before the old one is lined up at the strip's
// start, one after it at the end. Without a valid old column the start is used.
void GridTableView::showColumnOnScreen(int oldColumnIndex, int columnIndex)
{
    const GridColumnBase *column = getColumn(columnIndex);
    const GridTableViewPrimitive *l = layout();
    if (!column || !l || isColumnOnScreen(column))
        return;
    bool firstPosition = true;
    const GridTableViewPrimitive::ColumnPlace oldPlace = l->columnPlace(getColumn(oldColumnIndex));
    if (oldPlace.valid) {
        const GridTableViewPrimitive::ColumnPlace place = l->columnPlace(column);
        const QScrollBar *bar = columnsScrollBar(this);
        const int scroll = bar ? bar->value() : 0;
        // Compared as they appear on screen, since only scrolled columns move with the bar. With
        // scroll 200, a column at 600 shows at 400 and so lies before a fixed one at 450, though
        // its unscrolled place is larger.
        const int start = place.start - (place.fixed ? 0 : scroll);
        const int oldStart = oldPlace.start - (oldPlace.fixed ? 0 : scroll);
        firstPosition = start < oldStart;
    }
    scrollToColumn(columnIndex, firstPosition);
}

// Sizing needs a GridTableColumn, the view's option and the column's own setting together; without
// table options it is off.
bool GridTableView::checkHorSizing(GridColumnBase *column) const
{
    const GridTableViewOptions *table = tableOptions();
    if (!qobject_cast<GridTableColumn *>(column) || !table || !table->isColumnHorSizingEnabled())
        return false;
    return column->isHorSizingEnabled();
}

// The rule for the last column holds only where rows run down; in a vertical table automatic width
// does not stop it from being resized.
bool GridTableView::isHorizontalResizable(GridColumnBase *column) const
{
    if (!checkHorSizing(column))
        return false;
    const bool horizontal = zvl_rows_run_down(this);
    // With automatic widths the last column takes what the others leave.
    if (column->isShowingLast() && horizontal && tableOptions())
        return !tableOptions()->columnAutoWidth();
    return true;
}

bool GridTableView::isVerticalResizable(GridColumnBase *) const
{
    return false;
}

// Returns the column itself, while getPreviousResizeColumn() names the one before it: the two
// sides of a header resize different columns.
GridColumnBase *GridTableView::getNextResizeColumn(GridColumnBase *column) const
{
    return column;
}

// Null means the leading edge resizes nothing, as in a vertical table or at the first column.
GridColumnBase *GridTableView::getPreviousResizeColumn(GridColumnBase *column) const
{
    const GridTableViewPrimitive *l = layout();
    if (!column || (l && l->viewOrientation() == Qt::Vertical))
        return nullptr;
    GridColumnBase *previous = getPrevColumn(column);
    // The edge between the scrolled columns and the first column fixed at
    // the end belongs to the fixed one alone.
    if (getColumnFixedPosition(column) == Zarvel::AtEnd
        && (!previous || getColumnFixedPosition(previous) != Zarvel::AtEnd))
        return nullptr;
    return previous;
}

// Without table options, row sizing is off.
bool GridTableView::isRowSizingEnabled() const
{
    const GridTableViewOptions *table = tableOptions();
    return table && table->rowSizingEnabled();
}

void GridTableView::showContextMenu(const QPoint &pos)
{
    execContextMenu(pos);
}

GridViewBase::ContextTarget GridTableView::contextTarget(GraphicPrimitive *primitive) const
{
    const ZvlContextHit hit = zvl_context_hit(this, primitive);
    // The values fill ContextTarget by position, so their order must match its members.
    return { hit.header, hit.column, hit.row };
}

bool GridTableView::headerColumnAutoWidth() const
{
    const GridTableViewOptions *table = tableOptions();
    return table && table->columnAutoWidth();
}

// Without table options the header counts as visible, whereas headerColumnAutoWidth() answers
// false.
bool GridTableView::headerColumnsVisible() const
{
    const GridTableViewOptions *table = tableOptions();
    return !table || table->columnsHeader();
}

// --- vertical ------------------------------------------------------------------

GridTableViewVertical::GridTableViewVertical(GridBase *grid)
    : GridTableView(grid)
{ }

// Repeats the two steps of the base class's create() for this type, then turns the layout.
GridTableViewVertical *GridTableViewVertical::create(GridBase *grid)
{
    auto *view = new GridTableViewVertical(grid);
    view->GridTableView::initialize();
    // Has to follow initialize(), as there is no layout to turn before it.
    if (GridTableViewPrimitive *l = view->layout())
        l->setViewOrientation(Qt::Vertical);
    return view;
}

