// SPDX-License-Identifier: MIT
#include "gridbandedtableview.h"
#include "gridbandedtableviewoptions.h"
#include "gridbandedtableviewprimitive.h"
#include "gridtableviewoptions.h"
#include "gridfixedplacement_p.h"

#include <gridbandedtableheaderpanelprimitive.h>
#include <gridcolumnquickbuttonprimitive.h>
#include <gridtablehosts_p.h>
#include <gridfieldchooserprovider.h>
#include <gridbase.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridviewport.h>
#include <gridvieworientation_p.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>

// The view's bands, for the field chooser's list left of the columns.
class GridFieldChooserBandProvider : public GridFieldChooserProvider
{
public:
    // The view is held weakly here, because the chooser may keep this provider after the view is
    // gone; fields() tests the pointer before each use.
    explicit GridFieldChooserBandProvider(GridBandedTableView *view);
    ~GridFieldChooserBandProvider() override;

    QString title() const override;
    QString description() const override;
    QList<GridColumnBase *> fields() const override;

private:
    QPointer<GridBandedTableView> m_view;
};

// The band header's corner reads the banded options through this, as it
// lives below the views.
class GridBandedAreaOptions : public GridBandAreaOptions
{
public:
    explicit GridBandedAreaOptions(const GridBandedTableView *view)
        : m_view(view)
    { }
    // Each getter falls back to a plain value (false, an empty string, 0 or a default font) while
    // the view has no banded options, so the corner can ask at any time in the view's life.
    bool bandsQuickMenuVisible() const override { return options() && options()->bandsQuickMenuVisible(); }
    bool bandsQuickCustomization() const override { return options() && options()->bandsQuickCustomization(); }
    QString bandsQuickCustomizationToolTip() const override
    {
        return options() ? options()->bandsQuickCustomizationToolTip() : QString();
    }
    int bandsQuickCustomizationMaxDropDownCount() const override
    {
        return options() ? options()->bandsQuickCustomizationMaxDropDownCount() : 0;
    }
    QFont bandFont() const override { return options() ? options()->bandFont() : QFont(); }

private:
    // The options are looked up on every call and never stored: the view makes them in
    // initialize(), after this object is built, and drops them in its destructor before this
    // object dies.
    const GridBandedTableViewOptions *options() const { return m_view->bandedOptions(); }
    // A plain pointer is enough, since this object is a member of the view's own private part and
    // cannot outlive the view.
    const GridBandedTableView *m_view;
};

// The table's row area with the band header's corner added.
class GridBandedRowArea : public GridRowAreaHost
{
public:
    // The table's host is passed in and kept, not looked up later: once the banded view registers
    // this object in its place, a lookup would no longer lead to the table's own host.
    GridBandedRowArea(const GridBandedTableView *view, const GridRowAreaHost *table)
        : m_table(table)
        , m_bands(view)
    { }
    const GridRowAreaOptions *rowAreaOptions() const override
    {
        return m_table ? m_table->rowAreaOptions() : nullptr;
    }
    const GridBandAreaOptions *bandAreaOptions() const override { return &m_bands; }
    // The destructor of the view needs the table's own host back in order to register it again.
    const GridRowAreaHost *table() const { return m_table; }

private:
    const GridRowAreaHost *m_table;
    GridBandedAreaOptions m_bands;
};

class GridBandedTableViewPrivate
{
public:
    // GridRowAreaHost::of(view) runs here, before the view's constructor body registers rowArea,
    // so what is stored is the host the table view set up. Swapping the two steps would make
    // rowArea forward to itself.
    explicit GridBandedTableViewPrivate(const GridBandedTableView *view)
        : rowArea(view, GridRowAreaHost::of(view))
    { }
    // In creation order: the order gives each band its index.
    QList<GridTableBand *> bands;
    // Null until initialize() and again during destruction, which is why the view's methods test
    // bandedOptions() before they read from it.
    std::unique_ptr<GridBandedTableViewOptions> bandedOptions;
    GridBandedRowArea rowArea;
};

class GridBandedTableColumnPrivate
{
public:
    // One column's own switch. It counts only together with the view-wide option, as
    // checkVerSizing() requires both.
    bool verSizingEnabled = true;
};

namespace
{
bool isBand(const GridColumnBase *column)
{
    return qobject_cast<const GridTableBand *>(column) != nullptr;
}

// The bands of the tree stand in the header layout; a column or band that
// has no item there has no band either.
GridTableBand *parentBandOf(const GridColumnBase *column)
{
    const GridViewBase *view = column ? column->viewBase() : nullptr;
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    return header ? qobject_cast<GridTableBand *>(header->getParent(column)) : nullptr;
}

// The nearest shown item before the column in its band's row.
GridColumnBase *previousInRow(const GridColumnHeaderLayout *header, const GridColumnBase *column)
{
    // A column without a header item has no place in a row, so it has no neighbour either.
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    if (!item)
        return nullptr;
    const QList<GridColumnHeaderItem *> &list = item->parentChildList();
    // The sibling list holds all rows of the band together, so items of other rows and hidden ones
    // are skipped. With A (row 0), B (row 0, hidden), C (row 1) and D (row 0), the walk from D
    // passes C and B and returns A. An item missing from the list gives a start of -2, and the
    // loop does not run.
    for (qsizetype i = list.indexOf(const_cast<GridColumnHeaderItem *>(item)) - 1; i >= 0; --i) {
        const GridColumnHeaderItem *sibling = list.at(i);
        if (sibling->row() == item->row() && sibling->isVisible())
            return sibling->column();
    }
    return nullptr;
}

// The band's direct children of one kind, in their header order.
template <typename Child>
QList<Child *> childrenOf(const GridTableBand *band)
{
    QList<Child *> children;
    const GridBandedTableView *view = band->view();
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    const GridColumnHeaderItem *item = header ? header->getItem(band) : nullptr;
    // Only a group item has child items; this test is what makes the static_cast below valid.
    if (!item || !item->isGroupItem())
        return children;
    for (const GridColumnHeaderItem *child : static_cast<const GridGroupColumnHeaderItem *>(item)->items()) {
        // The cast is the filter: asked for bands it drops the columns, and asked for columns it
        // drops the bands.
        if (auto *column = qobject_cast<Child *>(child->column()))
            children.append(column);
    }
    return children;
}

// The value -1 marks the index as unknown, so the next getBandIndex() searches the list again.
void resetCachedIndex(const GridColumnBase *column)
{
    GridColumnBasePrivate::get(column)->cachedIndex = -1;
}

// Bands and banded columns both hang in the band tree of the header layout,
// so moving one or asking where it hangs is the same walk for either.
int bandIndexOf(const GridColumnBase *column)
{
    // The result is the parent's creation index, not its position in the header. It is -1 both at
    // the top level and for an item the header layout does not know.
    const GridTableBand *parent = parentBandOf(column);
    return parent ? parent->index() : -1;
}

// An index outside the list makes getBand() return null, and a null parent stands for no band.
// That lets callers pass on the -1 from bandIndex() unchanged to put something at the top level.
void moveToBand(GridBandedTableView *view, const GridColumnBase *column, int index)
{
    GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    if (!header)
        return;
    view->beginUpdate();
    header->setParent(column, view->getBand(index));
    view->markColumnsChanged();
    view->endUpdate();
}
} // namespace

// --- GridBandedTableView --------------------------------------------------------

GridBandedTableView::GridBandedTableView(GridBase *grid)
    : GridTableView(grid)
    , zvl_d_GridBandedTableView(std::make_unique<GridBandedTableViewPrivate>(this))
{
    Q_D(GridBandedTableView);
    // From here on the row area is answered by the private part's rowArea, which forwards the
    // table's questions and adds the band corner's. The header host stays the one the table view
    // set.
    zvl_register_table_hosts(this, GridTableHeaderHost::of(this), &d->rowArea);
}

// The private part, rowArea included, is destroyed before the base class destructors run. The
// table's own host is therefore registered again first, or the base would be left with a pointer
// into freed memory.
GridBandedTableView::~GridBandedTableView()
{
    Q_D(GridBandedTableView);
    d->bandedOptions.reset();
    // The table view's part outlives this one by a little.
    zvl_register_table_hosts(this, GridTableHeaderHost::of(this), d->rowArea.table());
}

// Initialisation is a second step, because virtual calls made inside a constructor do not reach
// the overrides of a derived class. A view built without it has no banded options.
GridBandedTableView *GridBandedTableView::create(GridBase *grid)
{
    auto *view = new GridBandedTableView(grid);
    view->GridBandedTableView::initialize();
    return view;
}

// The options must exist and be up to date before the table's initialize() runs, as
// headerGroupsVisible() and headerIgnoresRowSpanForCells() read them while the header is built.
// The band provider is added last, on a view that is ready.
void GridBandedTableView::initialize()
{
    Q_D(GridBandedTableView);
    // The header layout asks the options whether band headers show while
    // the table builds it.
    d->bandedOptions = std::make_unique<GridBandedTableViewOptions>(this);
    d->bandedOptions->updateOptions(GridViewOptionsAbstract::All);
    GridTableView::initialize();
    addFieldChooserProvider(new GridFieldChooserBandProvider(this));
}

// The bands go while the view still works: removeBand() needs its update bracket and column
// bookkeeping, which the base class is about to wind down.
void GridBandedTableView::finalize()
{
    removeBands();
    GridTableView::finalize();
}

GridViewPrimitiveBase *GridBandedTableView::createLayout()
{
    return new GridBandedTableViewPrimitive(GridViewport::get(grid()));
}

void GridBandedTableView::showQuickBandsCustomization(const QPoint &globalPos)
{
    GridTableViewPrimitive *root = layout();
    // The cast gives null for a header panel of another kind. Without a root, a banded panel or a
    // button, the request is dropped silently.
    auto *panel = root ? dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(root->headerPanel()) : nullptr;
    if (GridColumnQuickButtonPrimitive *button = panel ? panel->quickBandButton() : nullptr)
        button->showCustomization(globalPos);
}

GridBandedTableViewOptions *GridBandedTableView::bandedOptions() const
{
    Q_D(const GridBandedTableView);
    return d->bandedOptions.get();
}

GridColumnBase *GridBandedTableView::createColumn(int modelColumn, const QString &caption)
{
    // Overriding this factory is what makes the columns of the view GridBandedTableColumn objects,
    // the type that setBandIndex(), checkVerSizing() and the row methods rely on.
    return new GridBandedTableColumn(this, modelColumn, caption);
}

GridBandedTableColumn *GridBandedTableView::addColumn(int modelColumn, const QString &caption)
{
    // Narrows the base class's result to the banded type for the caller; qobject_cast passes a
    // null result through as null.
    return qobject_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridBandedTableColumn *GridBandedTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return qobject_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

// After the table has made its columns, every banded column without a band is put under the first
// one, since hasVisibleParent() keeps a column outside a band out of sight. The guard is needed
// because adding columns may end the view, and then endUpdate() must not be called.
void GridBandedTableView::addColumns()
{
    Q_D(GridBandedTableView);
    QPointer<GridBandedTableView> guard(this);
    beginUpdate();
    GridTableView::addColumns();
    for (int i = 0; guard && i < getColumnCount(); ++i) {
        auto *column = qobject_cast<GridBandedTableColumn *>(getColumn(i));
        // Columns that already stand under a band keep it, so a repeated call moves only the loose
        // ones.
        if (!column || column->bandIndex() != -1)
            continue;
        // A band is made only when a loose column needs one and the view has none. At most one is
        // added, as the list is no longer empty for the next column.
        if (d->bands.isEmpty())
            addBand(QStringLiteral("Band 1"));
        column->setBandIndex(0);
    }
    if (guard)
        endUpdate();
}

GridTableBand *GridBandedTableView::addBand(const QString &caption)
{
    Q_D(GridBandedTableView);
    beginUpdate();
    auto *band = new GridTableBand(this, caption);
    // The band enters the list before it is initialised, so that its index can already be found
    // when initialize() asks for it.
    d->bands.append(band);
    // The view's root gives it its header item and header, sized to fit.
    band->initialize();
    markColumnsChanged();
    endUpdate();
    return band;
}

void GridBandedTableView::removeBand(int index)
{
    Q_D(GridBandedTableView);
    // An index out of range is ignored, so removing a band twice by the same last index does no
    // harm.
    if (index < 0 || index >= d->bands.size())
        return;
    beginUpdate();
    // Taking the band off the list comes before the delete. Its destructor calls bandDeleted(),
    // which then finds nothing and returns instead of removing a second entry.
    GridTableBand *band = d->bands.takeAt(index);
    resetCachedIndex(band);
    // The bands behind the removed one move up by one. With bands A, B and C, removing index 1
    // leaves C cached as 2 while it now stands at 1, so its cache is cleared.
    for (qsizetype i = index; i < d->bands.size(); ++i)
        resetCachedIndex(d->bands.at(i));
    band->finalize();
    delete band;
    markColumnsChanged();
    endUpdate();
}

void GridBandedTableView::removeBands()
{
    Q_D(GridBandedTableView);
    if (d->bands.isEmpty())
        return;
    beginUpdate();
    // Removing from the end means no band has to move up, so no cached index needs a reset. The
    // outer update bracket joins the single removals into one change.
    while (!d->bands.isEmpty())
        removeBand(int(d->bands.size()) - 1);
    endUpdate();
}

void GridBandedTableView::bandDeleted(GridTableBand *band)
{
    Q_D(GridBandedTableView);
    // The index is -1 when removeBand() is doing the deleting, as it has already taken the band
    // off the list. Only a band deleted directly gets past this test.
    const qsizetype at = d->bands.indexOf(band);
    if (at < 0)
        return;
    d->bands.removeAt(at);
    for (qsizetype i = at; i < d->bands.size(); ++i)
        resetCachedIndex(d->bands.at(i));
    markColumnsChanged();
}

int GridBandedTableView::bandCount() const
{
    Q_D(const GridBandedTableView);
    return int(d->bands.size());
}

// This is the live list, not a copy. Adding or removing bands while walking it invalidates the
// iteration; copy it first for such a loop.
const QList<GridTableBand *> &GridBandedTableView::bands() const
{
    Q_D(const GridBandedTableView);
    return d->bands;
}

GridTableBand *GridBandedTableView::getBand(int index) const
{
    Q_D(const GridBandedTableView);
    return index >= 0 && index < d->bands.size() ? d->bands.at(index) : nullptr;
}

int GridBandedTableView::getBandIndex(const GridTableBand *band) const
{
    Q_D(const GridBandedTableView);
    if (!band)
        return -1;
    // The cached index is checked against the list before it is trusted, so a stale value costs a
    // search but never gives a wrong answer. If C is cached as 2 and only two bands are left, 2
    // fails the range test and indexOf() supplies 1, which is then stored through the reference.
    int &cached = GridColumnBasePrivate::get(band)->cachedIndex;
    if (cached >= 0 && cached < d->bands.size() && d->bands.at(cached) == band)
        return cached;
    cached = int(d->bands.indexOf(const_cast<GridTableBand *>(band)));
    return cached;
}

int GridBandedTableView::getColumnIndex(const GridColumnBase *column) const
{
    // Bands and columns are numbered separately: band 0 and column 0 can both exist. An index is
    // therefore only meaningful together with the kind of object it came from.
    if (const auto *band = qobject_cast<const GridTableBand *>(column))
        return getBandIndex(band);
    return GridTableView::getColumnIndex(column);
}

QList<GridTableBand *> GridBandedTableView::rootBands() const
{
    QList<GridTableBand *> roots;
    const GridColumnHeaderLayout *header = headerLayout();
    if (!header)
        return roots;
    // The top level of the header can also hold columns without a band; the cast leaves them out.
    for (const GridColumnHeaderItem *item : header->items()) {
        if (auto *band = qobject_cast<GridTableBand *>(item->column()))
            roots.append(band);
    }
    return roots;
}

GridTableBand *GridBandedTableView::getRootBand(const GridColumnBase *column) const
{
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    if (!item)
        return nullptr;
    // Climbs until an item has no parent. For a column that hangs in no band the walk ends at the
    // column itself, which is not a group item, so the result is null.
    while (item->parent())
        item = item->parent();
    return item->isGroupItem() ? qobject_cast<GridTableBand *>(item->column()) : nullptr;
}

// Both cases are done as a series of single moves. Each move may run code that deletes a band or
// the view, so weak pointers are tested between the steps, and the update is closed only if the
// view still exists.
void GridBandedTableView::createBandRow(GridTableBand *band, int bandIndex, ColumnMovePosition position)
{
    GridTableBand *target = getBand(bandIndex);
    // The target must exist and differ from the band, and the band must belong to this view,
    // because the moves below address bands by their index in this view's list.
    if (!band || !target || band == target || band->view() != this)
        return;
    if (position != PreviousRowPosition && position != NextRowPosition)
        return;
    QPointer<GridBandedTableView> guard(this);
    QPointer<GridTableBand> moved(band);
    QPointer<GridTableBand> anchor(target);
    beginUpdate();
    if (position == PreviousRowPosition) {
        // The band takes the target's place, then holds it as first child.
        band->setBandIndex(target->bandIndex());
        // The target still holds its place at this point, so its visual index tells where the band
        // must go. With X, T, Y at the top level, B is put at 1, giving X, B, T, Y.
        if (guard && moved && anchor)
            band->setVisualIndex(target->visualIndex());
        // Now the target goes under the band, which turns X, B, T, Y into X, B(T), Y. The value
        // passed is the band's creation index, not the visual one used above.
        if (guard && moved && anchor)
            target->setBandIndex(getBandIndex(band));
        if (guard && anchor)
            target->setVisualIndex(0);
    } else {
        // The band goes between the target and what the target held.
        const QList<GridTableBand *> children = target->bands();
        // One lookup serves all children, because moving a band in the header does not change its
        // creation index.
        const int index = getBandIndex(band);
        // For T holding C1 and C2, both children go under B first and B then goes under T, which
        // gives T(B(C1, C2)). If B was itself a child of T it is skipped here, since it cannot
        // become its own parent.
        for (GridTableBand *child : children) {
            if (guard && child != band)
                child->setBandIndex(index);
        }
        if (guard && moved && anchor)
            band->setBandIndex(getBandIndex(target));
    }
    if (guard)
        endUpdate();
}

void GridBandedTableView::createColumnRow(int row, GridBandedTableColumn *column)
{
    if (!column || column->view() != this)
        return;
    // Rows are counted inside a band, so a column without one has no row to create.
    GridTableBand *band = column->parentBand();
    if (!band)
        return;
    QPointer<GridBandedTableView> guard(this);
    QPointer<GridBandedTableColumn> target(column);
    beginUpdate();
    // A column in a row of its own is no longer grouped by.
    column->setGroupIndex(ZvlGridColumnIndexInvalid);
    // Ungrouping may end the view. In that case the update bracket went with it, and nothing may
    // be touched any more.
    if (!guard)
        return;
    // Ungrouping may also delete the column or move it to another band. The kept band pointer is
    // only compared here, and used only after it proves to be the column's current parent.
    if (target && column->parentBand() == band) {
        // Rows are read before any moves, so that each column moves once.
        QList<QPair<GridBandedTableColumn *, int>> shifted;
        // Opens a gap at the wanted row by pushing that row and all later ones down by one. With A
        // and B in row 0 and C in row 1, giving A the new row 1 sends C to row 2 and then A to row
        // 1, while B stays in row 0.
        for (GridBandedTableColumn *c : band->columns()) {
            const int r = c->rowIndex();
            if (r >= row)
                shifted.append({ c, r + 1 });
        }
        for (const auto &entry : std::as_const(shifted))
            setColumnRowIndex(entry.first, entry.second);
        setColumnRowIndex(column, row);
    }
    endUpdate();
}

void GridBandedTableView::setColumnRowIndex(GridBandedTableColumn *column, int rowIndex)
{
    GridColumnHeaderLayout *header = headerLayout();
    if (!column || !header)
        return;
    beginUpdate();
    header->setRowIndex(column, rowIndex);
    markColumnsChanged();
    endUpdate();
}

int GridBandedTableView::getColumnRowIndex(const GridColumn *column) const
{
    const GridColumnHeaderLayout *header = headerLayout();
    return header ? header->getRowIndex(column) : -1;
}

Zarvel::ItemPosition GridBandedTableView::getColumnFixedPosition(const GridColumnBase *column) const
{
    const GridTableBand *root = getRootBand(column);
    // Fixing applies to whole root bands. A column or inner band reports what its root has, and
    // anything outside a band counts as not fixed.
    return root ? GridViewBase::getColumnFixedPosition(root) : Zarvel::AtNone;
}

void GridBandedTableView::setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position)
{
    // Whatever column or band is passed, the change is made to its root band, so all the columns
    // under that root are fixed or released together. A column without a band is left as it is.
    GridTableBand *root = getRootBand(column);
    GridColumnHeaderLayout *header = headerLayout();
    if (!root || !header)
        return;
    const Zarvel::ItemPosition current = getColumnFixedPosition(root);
    if (position == current)
        return;
    QPointer<GridBandedTableView> guard(this);
    QPointer<GridTableBand> band(root);
    beginUpdate();
    // A root band joins its fixed group at the inner edge: after the last
    // band fixed at the start, before the first one fixed at the end.
    const QList<GridTableBand *> roots = rootBands();
    GridTableBand *lastStart = nullptr;
    GridTableBand *firstEnd = nullptr;
    // The walk follows header order, so the last match wins for the start group and the first one
    // for the end group. For S1, S2, M, E1, E2 it finds S2 and E1, the two inner edges. The band
    // being moved is left out, as it cannot be its own neighbour.
    for (GridTableBand *other : roots) {
        if (other == root)
            continue;
        const Zarvel::ItemPosition p = getColumnFixedPosition(other);
        if (p == Zarvel::AtBeginning)
            lastStart = other;
        else if (p == Zarvel::AtEnd && !firstEnd)
            firstEnd = other;
    }
    // The band is moved before its new position is recorded. The last argument is the final slot
    // at the top level: with five root items it is 4.
    placeAtFixedEdge(this, root, current, position, lastStart, firstEnd,
                     int(header->items().size()) - 1);
    // A receiver of the move may remove the band or end the view.
    if (!guard)
        return;
    if (band)
        GridViewBase::setColumnFixedPosition(band, position);
    markColumnsChanged();
    endUpdate();
}

bool GridBandedTableView::hasVisibleParent(const GridColumnBase *column) const
{
    // Only bands and banded columns depend on the band tree; for any other column there is no
    // parent that could hide it.
    if (!isBand(column) && !qobject_cast<const GridBandedTableColumn *>(column))
        return true;
    const GridColumnHeaderLayout *header = headerLayout();
    const GridColumnHeaderItem *item = header ? header->getItem(column) : nullptr;
    if (!item)
        return false;
    // A banded column shows only inside a band.
    if (!isBand(column) && !item->parent())
        return false;
    // One hidden band anywhere above is enough to hide everything under it, so the whole chain up
    // to the root is checked.
    for (const GridColumnHeaderItem *p = item->parent(); p; p = p->parent()) {
        if (!p->column() || !p->column()->isVisible())
            return false;
    }
    return true;
}

void GridBandedTableView::setColumnVisible(GridColumnBase *column, bool visible)
{
    // Plain columns take the table's path. The rest handles a band, whose change of state affects
    // every column below it.
    if (!isBand(column)) {
        GridTableView::setColumnVisible(column, visible);
        return;
    }
    QPointer<GridBandedTableView> guard(this);
    beginUpdate();
    // Visibility decides the navigation order and the band limits.
    if (GridColumnHeaderLayout *header = headerLayout())
        header->changed();
    if (GridViewPrimitiveBase *l = layout())
        l->columnVisibleChanged(column, visible);
    markColumnsChanged();
    // The focus may not stay on a column a hidden band took out of sight.
    const int focused = focusedColumnIndex();
    // By now the header knows the new visibility, so this tests whether the focused column went
    // out of sight along with its band. If no visible column is left, the focus stays as it was.
    if (!visible && focused >= 0 && !isColumnVisible(getColumn(focused))) {
        if (const GridColumnBase *first = getFirstColumn())
            setFocusedColumnIndex(first->index());
    }
    if (guard)
        endUpdate();
}

bool GridBandedTableView::hasGroupingIndent(const GridColumnBase *column) const
{
    const bool banded = isBand(column) || qobject_cast<const GridBandedTableColumn *>(column);
    const GridModelController *controller = modelController();
    const GridColumnHeaderLayout *header = headerLayout();
    // The indent exists only while rows are grouped, and an item the header does not know cannot
    // be at the left edge.
    if (!banded || !controller || !controller->hasGrouping() || !header || !header->getItem(column))
        return false;
    // Only the item that starts its row, inside bands that start theirs:
    // the leftmost cell of the record.
    for (const GridColumnHeaderItem *item = header->getItem(column); item; item = item->parent()) {
        // One item on the way up that is not first in its row rules the indent out. The first
        // column of the second root band fails at the band, although the column itself starts its
        // row.
        if (!header->isShowingFirst(item->column()))
            return false;
    }
    return true;
}

bool GridBandedTableView::checkHorSizing(GridColumnBase *column) const
{
    if (auto *band = qobject_cast<GridTableBand *>(column)) {
        const GridBandedTableViewOptions *banded = bandedOptions();
        // The view-wide option and the band's own switch must both allow it; either one alone can
        // forbid resizing.
        return banded && banded->isBandHorSizingEnabled() && band->isHorSizingEnabled();
    }
    return GridTableView::checkHorSizing(column);
}

bool GridBandedTableView::checkVerSizing(const GridColumnBase *column) const
{
    const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    const GridBandedTableViewOptions *options = bandedOptions();
    // The cast yields null for bands and for other columns, so they cannot be sized vertically.
    return banded && options && options->isColumnVerSizingEnabled() && banded->isVerSizingEnabled();
}

bool GridBandedTableView::isVerticalResizable(GridColumnBase *column) const
{
    return !isBand(column) && checkVerSizing(column);
}

bool GridBandedTableView::isHorizontalResizable(GridColumnBase *column) const
{
    if (!checkHorSizing(column))
        return false;
    const GridTableViewOptions *table = tableOptions();
    const bool horizontal = zvl_rows_run_down(this);
    const GridColumnHeaderLayout *header = headerLayout();
    // Outside automatic width, or when another item follows in the row, the right edge can move
    // freely and the permission already checked decides.
    if (!table || !table->columnAutoWidth() || !horizontal || !header || !header->isShowingLast(column))
        return true;
    // The last item of its row under automatic width takes what the others
    // leave; only its band's edge can move it.
    GridTableBand *parent = parentBandOf(column);
    // The question climbs one band at a time. A last column in a band that has another band to its
    // right can be resized if that band can. If every band up to the root is last too, the climb
    // ends without a parent and the answer is no.
    return parent && isHorizontalResizable(parent);
}

GridColumnBase *GridBandedTableView::getPreviousResizeColumn(GridColumnBase *column) const
{
    if (!column)
        return nullptr;
    const GridTableViewPrimitive *l = layout();
    if (l && l->viewOrientation() == Qt::Vertical) {
        // In the vertical layout only a band, or a column in row 0, has its parent band in front
        // of it. Columns in later rows have no resize partner there.
        const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
        if (!banded || getColumnRowIndex(banded) == 0)
            return parentBandOf(column);
        return nullptr;
    }
    GridColumnBase *previous = previousInRow(headerLayout(), column);
    if (!previous) {
        // The first in its row: the edge in front of it is its band's.
        for (GridTableBand *band = parentBandOf(column); band && !previous; band = parentBandOf(band))
            previous = previousInRow(headerLayout(), band);
    }
    // The edge in front of the first band fixed at the end never resizes a
    // scrolled column.
    const GridTableBand *root = getRootBand(column);
    const GridTableBand *previousRoot = getRootBand(previous);
    // Crossing from a scrolled root band into the group fixed at the end gives no partner. Two
    // neighbours that are both fixed at the end may still resize each other.
    if (previous && root && getColumnFixedPosition(root) == Zarvel::AtEnd && previousRoot
        && getColumnFixedPosition(previousRoot) != Zarvel::AtEnd)
        return nullptr;
    return previous;
}

bool GridBandedTableView::checkMove(const GridColumnBase *column) const
{
    const auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkMove(column);
    // Unless the options allow moving the last one, the only visible root band must stay where it
    // is. The search skips the band itself and needs just one other visible root; hidden roots and
    // inner bands are not held back by this rule.
    if (band->isRootBand() && isColumnVisible(band) && !options()->isLastColumnMovingEnabled()) {
        bool otherVisible = false;
        for (const GridTableBand *root : rootBands())
            otherVisible = otherVisible || (root != band && isColumnVisible(root));
        if (!otherVisible)
            return false;
    }
    const GridBandedTableViewOptions *banded = bandedOptions();
    return banded && banded->isBandMovingEnabled() && band->isMovingEnabled();
}

bool GridBandedTableView::checkRemove(const GridColumnBase *column) const
{
    const auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkRemove(column);
    const GridBandedTableViewOptions *banded = bandedOptions();
    return banded && banded->isBandHidingEnabled() && band->isHidingEnabled();
}

QFont GridBandedTableView::getColumnFont(const GridColumnBase *column) const
{
    const GridBandedTableViewOptions *banded = bandedOptions();
    if (!isBand(column) || !banded)
        return GridTableView::getColumnFont(column);
    const QFont own = column->font();
    const QFont optionFont = banded->bandFont();
    // Fonts are layered: the band's own settings win, the band font from the options fills the
    // gaps, and the widget's font fills what is still unset.
    QFont font = own.resolve(optionFont);
    // QFont::resolve() keeps only the mask of the band's own font. Without merging both masks,
    // settings that came from the options would look unset, and the widget's font would replace
    // them in the next step.
    font.setResolveMask(own.resolveMask() | optionFont.resolveMask());
    if (const QWidget *widget = gridWidget())
        font = font.resolve(widget->font());
    return font;
}

QPen GridBandedTableView::getColumnPen(const GridColumnBase *column) const
{
    const GridBandedTableViewOptions *banded = bandedOptions();
    if (isBand(column) && banded)
        return banded->bandPen();
    return GridTableView::getColumnPen(column);
}

int GridBandedTableView::getColumnHeight(const GridColumnBase *column) const
{
    const GridBandedTableViewOptions *banded = bandedOptions();
    if (isBand(column) && banded)
        return banded->bandHeight();
    return GridTableView::getColumnHeight(column);
}

bool GridBandedTableView::headerGroupsVisible() const
{
    const GridBandedTableViewOptions *banded = bandedOptions();
    // Without options the band headers count as visible, whereas the row span question below
    // defaults to no.
    return !banded || banded->bandsHeader();
}

bool GridBandedTableView::headerIgnoresRowSpanForCells() const
{
    const GridBandedTableViewOptions *banded = bandedOptions();
    return banded && banded->ignoreRowSpanForCells();
}

// --- vertical ------------------------------------------------------------------

GridBandedTableViewVertical::GridBandedTableViewVertical(GridBase *grid)
    : GridBandedTableView(grid)
{ }

// The orientation belongs to the layout primitive, so it is set only after initialize(), and only
// if there is a layout by then.
GridBandedTableViewVertical *GridBandedTableViewVertical::create(GridBase *grid)
{
    auto *view = new GridBandedTableViewVertical(grid);
    view->GridBandedTableView::initialize();
    if (GridTableViewPrimitive *l = view->layout())
        l->setViewOrientation(Qt::Vertical);
    return view;
}

// --- GridTableBand ---------------------------------------------------------------

GridTableBand::GridTableBand(GridBandedTableView *view, const QString &caption)
    : GridColumnBase(view, caption)
{ }

// This also runs when removeBand() deletes the band, but the band has left the list by then and
// the call has no effect. Once the band has no view, there is nothing to tell.
GridTableBand::~GridTableBand()
{
    // Deleted behind the view's back: the view forgets it first.
    if (GridBandedTableView *v = view())
        v->bandDeleted(this);
}

GridBandedTableView *GridTableBand::view() const
{
    // The cast needs no check because the constructor accepts only a banded view.
    return static_cast<GridBandedTableView *>(viewBase());
}

void GridTableBand::initStyleOption(GridHeaderStyleOption *option) const
{
    GridColumnBase::initStyleOption(option);
    if (!option)
        return;
    // The base class has filled in the common parts; the lines from here on set what differs for a
    // band: no sort mark, no selected neighbours, and a menu button only when it is visible.
    option->subControls = isMenuButtonVisible() ? QStyle::SubControl(CommonStyle::SC_GridHeaderMenu)
                                                : QStyle::SubControls(QStyle::SC_None);
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    option->sortIndicator = QStyleOptionHeader::None;
    // Band indexes start at 0 just like column indexes, so they are shifted by a base to give band
    // headers section numbers of their own.
    option->section = index() + ZvlGridBandSectionBase;
}

void GridTableBand::click(QMouseEvent *)
{ }

QString GridTableBand::getToolTipText() const
{
    const GridBandedTableView *v = view();
    const GridBandedTableViewOptions *banded = v ? v->bandedOptions() : nullptr;
    // The tool tip is given only while the options ask for band hints; otherwise the text is
    // empty.
    return banded && banded->bandHeaderHints() ? toolTip() : QString();
}

GridTableBand *GridTableBand::parentBand() const
{
    return parentBandOf(this);
}

bool GridTableBand::isRootBand() const
{
    // A band that the header layout has no item for also counts as a root band, since it has no
    // parent there.
    return parentBand() == nullptr;
}

int GridTableBand::bandIndex() const
{
    return bandIndexOf(this);
}

void GridTableBand::setBandIndex(int index)
{
    moveToBand(view(), this, index);
}

int GridTableBand::depth() const
{
    int depth = 0;
    // Counts the bands above this one: 0 for a root band, 1 for its child bands, and so on.
    for (const GridTableBand *p = parentBand(); p; p = p->parentBand())
        ++depth;
    return depth;
}

bool GridTableBand::isBottomBand() const
{
    const GridBandedTableView *v = view();
    const GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr;
    const GridColumnHeaderItem *item = header ? header->getItem(this) : nullptr;
    return item && item->isGroupItem() && item->isBottom();
}

bool GridTableBand::isDescendant(GridTableBand *band) const
{
    // The walk starts at the band itself, so a band counts as its own descendant. Passing null
    // gives false, as the loop ends before it compares a null.
    for (const GridTableBand *b = this; b; b = b->parentBand()) {
        if (b == band)
            return true;
    }
    return false;
}

QList<GridTableBand *> GridTableBand::bands() const
{
    return childrenOf<GridTableBand>(this);
}

QList<GridBandedTableColumn *> GridTableBand::columns() const
{
    return childrenOf<GridBandedTableColumn>(this);
}

GridTableBand *GridTableBand::getParentBand(const GridColumnBase *column)
{
    // Other kinds of column never stand in a band, so they are turned away before the header
    // layout is asked.
    if (!isBand(column) && !qobject_cast<const GridBandedTableColumn *>(column))
        return nullptr;
    return parentBandOf(column);
}

void GridTableBand::bestFit(Zarvel::BestFitMode mode)
{
    GridBandedTableView *v = view();
    GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr;
    // Fitting is pointless on a view that is being destroyed, and its layout may not be asked for
    // again.
    if (!header || v->isDestroying())
        return;
    header->bestFit(this, mode);
    v->requestUpdateLayout(false);
}

// --- GridBandedTableColumn -------------------------------------------------------

GridBandedTableColumn::GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption)
    : GridTableColumn(view, modelColumn, caption)
    , zvl_d_GridBandedTableColumn(std::make_unique<GridBandedTableColumnPrivate>())
{ }

GridBandedTableColumn::~GridBandedTableColumn() = default;

GridBandedTableView *GridBandedTableColumn::view() const
{
    return static_cast<GridBandedTableView *>(viewBase());
}

GridTableBand *GridBandedTableColumn::parentBand() const
{
    return parentBandOf(this);
}

int GridBandedTableColumn::bandIndex() const
{
    return bandIndexOf(this);
}

void GridBandedTableColumn::setBandIndex(int index)
{
    moveToBand(view(), this, index);
}

int GridBandedTableColumn::rowIndex() const
{
    const GridBandedTableView *v = view();
    return v ? v->getColumnRowIndex(this) : -1;
}

void GridBandedTableColumn::setRowIndex(int index)
{
    if (GridBandedTableView *v = view())
        v->setColumnRowIndex(this, index);
}

bool GridBandedTableColumn::isDescendant(GridTableBand *band) const
{
    // The walk starts at the parent, since the column is not a band itself. Any band on the chain
    // matches, not just the one directly above.
    for (const GridTableBand *b = parentBand(); b; b = b->parentBand()) {
        if (b == band)
            return true;
    }
    return false;
}

bool GridBandedTableColumn::isVerSizingEnabled() const
{
    Q_D(const GridBandedTableColumn);
    return d->verSizingEnabled;
}

void GridBandedTableColumn::setVerSizingEnabled(bool enabled)
{
    Q_D(GridBandedTableColumn);
    d->verSizingEnabled = enabled;
}

GridFieldChooserBandProvider::GridFieldChooserBandProvider(GridBandedTableView *view)
    : m_view(view)
{ }

GridFieldChooserBandProvider::~GridFieldChooserBandProvider() = default;

QString GridFieldChooserBandProvider::title() const
{
    return GridBase::tr_compatible(ZvlGridBandsString);
}

QString GridFieldChooserBandProvider::description() const
{
    return GridBase::tr_compatible(ZvlGridEmptyFieldChooserBandString);
}

QList<GridColumnBase *> GridFieldChooserBandProvider::fields() const
{
    QList<GridColumnBase *> list;
    // The weak pointer covers a view that is gone, and the second test one that is on its way out,
    // so the chooser then gets an empty list instead of dying bands.
    if (!m_view || m_view->isDestroying())
        return list;
    // The bands are listed in creation order, hidden ones included; the list is a fresh copy, but
    // the bands still belong to the view.
    for (GridTableBand *band : m_view->bands())
        list.append(band);
    return list;
}
