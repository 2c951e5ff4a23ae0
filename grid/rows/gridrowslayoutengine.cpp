// SPDX-License-Identifier: MIT
#include "gridrowslayoutengine.h"
#include "gridrowslayoutengine_p.h"

#include "gridrowlayoutitem.h"
#include "gridrowprimitives.h"

#include <gridprintpages_p.h>

#include <gridbase.h>
#include <gridcelloption_p.h>
#include <gridtablecellprimitive.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridmodelgroup.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <scrollablegraphicprimitive.h>
#include <gridvieworientation_p.h>

#include <QtCore/qtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>

// Lays out the rows in view on a bounded pool of reusable row items. A pass runs as beginUpdate,
// then one append call per row, then endUpdate. Beginning unlocks the items, appending records
// each row in the waiting list and locks the item that already shows it, and ending hands the
// remaining items to the rows without one and blanks the unused. Outside the pool stands one item
// for the new row, while a pool item may be held back for a focused row out of view. Printing uses
// the same pass and then paints the recorded rows through render.
int GridRowsLayoutEnginePrivate::smallestRowHeight() const
{
    const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (!layout || !options)
        return 0;
    // The caption is measured with the metrics, not on every pass: those
    // are made anew whenever a font, the zoom or the style changes.
    const GridViewPrimitiveBase::Metrics &metrics = layout->metrics();
    const int cell = int(metrics.cellSize.height() * metrics.zoomFactor);
    return std::min(cell, metrics.groupCaptionHeight);
}

GridRowsLayoutEngine::GridRowsLayoutEngine(GridViewBase *view, GraphicPrimitive *rowsParent)
    : zvl_d_GridRowsLayoutEngine(std::make_unique<GridRowsLayoutEnginePrivate>(this))
{
    Q_D(GridRowsLayoutEngine);
    d->view = view;
    d->rowsParent = rowsParent;
    // A null parent marks the print layout. The engine then makes a hidden parent of its own,
    // which the destructor deletes; a parent passed in is left alone there.
    d->printLayout = rowsParent == nullptr;
    if (d->printLayout) {
        GridViewport *viewport = view && view->grid() ? GridViewport::get(view->grid()) : nullptr;
        // Never shown: the pages are printed from it.
        d->rowsParent = new ScrollableGraphicPrimitive(static_cast<GraphicControl *>(viewport));
        d->rowsParent->setVisibility(false);
    }
    d->control = d->rowsParent->control();
    d->flashTimer = new QTimer(this);
    // Each tick calls updateNewRowOpacity, which starts the timer again itself while there is
    // something to flash.
    d->flashTimer->setSingleShot(true);
    connect(d->flashTimer, &QTimer::timeout, this, &GridRowsLayoutEngine::updateNewRowOpacity);
}

GridRowsLayoutEngine::~GridRowsLayoutEngine()
{
    Q_D(GridRowsLayoutEngine);
    // Cleared before deleteVirtualRows, which spares editItem and flashItem when they equal
    // newRowItem; with that null, both end up null. The print parent goes last, after the items.
    delete std::exchange(d->newRowItem, nullptr);
    deleteVirtualRows();
    if (d->printLayout)
        delete std::exchange(d->rowsParent, nullptr);
}

void GridRowsLayoutEngine::initialize()
{
    Q_D(GridRowsLayoutEngine);
    // The new row's item doubles as the mark that this has run, so further calls do nothing.
    if (d->newRowItem)
        return;
    d->newRowItem = createItem();
    d->newRowItem->create();
    d->newRowItem->initialize(-1, GridRowLayoutItem::NoneRow);
}

// --- pool ---------------------------------------------------------------

void GridRowsLayoutEngine::createVirtualRows(int extent)
{
    Q_D(GridRowsLayoutEngine);
    // Every pass asks; a full pool spares the text measure.
    if (d->virtualRows.size() >= MaxVirtualRows)
        return;
    // A row height of 0 (a zero cell height or an empty font) is counted
    // as 1 pixel: the pool stays bounded by the cap and no division by zero.
    const int height = std::max(1, d->smallestRowHeight());
    // The number of whole rows that fit. An extent of 600 with rows of 20 gives 30, hence 34 items
    // and a waiting list of 33.
    const int q = extent / height;
    if (q + 3 <= 0)
        return;
    const int n = std::min(q + 4, MaxVirtualRows);
    // The pool only grows: a smaller extent or taller rows keep the items already made.
    if (n <= d->virtualRows.size())
        return;
    d->virtualRows.reserve(n);
    while (d->virtualRows.size() < n) {
        GridRowLayoutItem *item = createItem();
        item->create();
        d->virtualRows.append(item);
    }
    // One spare item: the edit item may stay locked for a focused row out
    // of view.
    d->waitingRows.resize(n - 1);
}

int GridRowsLayoutEngine::getVirtualRowsCount() const
{
    Q_D(const GridRowsLayoutEngine);
    return int(d->virtualRows.size());
}

GridRowLayoutItem *GridRowsLayoutEngine::getVirtualRowByIndex(int index) const
{
    Q_D(const GridRowsLayoutEngine);
    return d->virtualRows.at(index);
}

int GridRowsLayoutEngine::waitingRowsCount() const
{
    Q_D(const GridRowsLayoutEngine);
    return int(d->waitingRows.size());
}

// A footer carries the index of the row it was appended for, so an index alone can match two
// items; the summary flag picks between them. Items that name no row hold -1, which is why -1
// finds nothing.
GridRowLayoutItem *GridRowsLayoutEngine::findVirtualRow(int rowIndex, bool summary) const
{
    Q_D(const GridRowsLayoutEngine);
    if (rowIndex == -1)
        return nullptr;
    for (GridRowLayoutItem *item : d->virtualRows) {
        if (item->type() != GridRowLayoutItem::NoneRow && item->rowIndex() == rowIndex
            && (item->type() == GridRowLayoutItem::GroupSummaryRow) == summary)
            return item;
    }
    return nullptr;
}

// Takes the row index from every item but keeps the pool. With all of them at -1, findVirtualRow
// misses in the next pass, and each row gets its item initialized again instead of keeping what it
// showed.
void GridRowsLayoutEngine::resetVirtualRows()
{
    Q_D(GridRowsLayoutEngine);
    for (GridRowLayoutItem *item : std::as_const(d->virtualRows)) {
        // The focused row's item keeps its cells shown, so that an open
        // editor keeps the keyboard and its text while rows change
        // elsewhere; it names no row until the pass gives it the focused
        // row again (or hides it when that row is gone from view).
        if (item == d->editItem && item->type() != GridRowLayoutItem::NoneRow && d->view && d->view->isEditing())
            item->initialize(-1, GridRowLayoutItem::Type(item->type()));
        else
            item->initialize(-1, GridRowLayoutItem::NoneRow);
    }
    if (d->newRowItem)
        d->newRowItem->initialize(-1, GridRowLayoutItem::NoneRow);
    // The rows kept by the last pass may point into groups the controller
    // has just rebuilt.
    for (WaitingRowParam &entry : d->waitingRows)
        entry = WaitingRowParam();
    d->appended = 0;
}

// Empties the pool and the waiting list, so appends fail until beginUpdate has made new items. The
// new row's item isn't part of the pool and survives, as do editItem and flashItem where they
// point to it.
void GridRowsLayoutEngine::deleteVirtualRows()
{
    Q_D(GridRowsLayoutEngine);
    if (d->editItem != d->newRowItem)
        d->editItem = nullptr;
    if (d->flashItem != d->newRowItem)
        d->flashItem = nullptr;
    d->firstItem = d->lastItem = nullptr;
    // The list is emptied before the items are deleted, so nothing run by their destructors can
    // find a deleted item in it.
    qDeleteAll(std::exchange(d->virtualRows, {}));
    d->waitingRows.clear();
    d->appended = 0;
}

void GridRowsLayoutEngine::columnCreated(const GridColumn *column)
{
    Q_D(GridRowsLayoutEngine);
    // Items showing no row are told as well: they come back into use through initialize, which is
    // given no columns.
    for (GridRowLayoutItem *item : std::as_const(d->virtualRows))
        item->columnCreated(column);
    if (d->newRowItem)
        d->newRowItem->columnCreated(column);
}

void GridRowsLayoutEngine::columnDestroying(const GridColumn *column)
{
    Q_D(GridRowsLayoutEngine);
    // As on creation, the blank items must hear of it too, since a later pass can pick any of
    // them.
    for (GridRowLayoutItem *item : std::as_const(d->virtualRows))
        item->columnDestroying(column);
    if (d->newRowItem)
        d->newRowItem->columnDestroying(column);
}

void GridRowsLayoutEngine::resetEditor(const GridColumn *column)
{
    for (int i = 0; i < getVirtualRowsCount(); ++i)
        getVirtualRowByIndex(i)->resetEditor(column);
    if (GridRowLayoutItem *item = newRowLayoutItem())
        item->resetEditor(column);
}

// --- accessors -------------------------------------------------------------

GridRowLayoutItem *GridRowsLayoutEngine::firstRowLayoutItem() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->firstItem;
}

GridRowLayoutItem *GridRowsLayoutEngine::lastRowLayoutItem() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->lastItem;
}

// The first row of the last pass that isn't pinned, or -1 when there was none. Between beginUpdate
// and endUpdate it is -1 as well.
int GridRowsLayoutEngine::firstGridRowIndex() const
{
    Q_D(const GridRowsLayoutEngine);
    const GridRowLayoutItem *item = d->firstItem;
    return item ? item->rowIndex() : -1;
}

int GridRowsLayoutEngine::lastGridRowIndex() const
{
    Q_D(const GridRowsLayoutEngine);
    const GridRowLayoutItem *item = d->lastItem;
    return item ? item->rowIndex() : -1;
}

GridRowLayoutItem *GridRowsLayoutEngine::newRowLayoutItem() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->newRowItem;
}

// While a new row is being entered, its own item; otherwise the pool item of the focused row. That
// one may be blank, when it is only held for a focused row out of view.
GridRowLayoutItem *GridRowsLayoutEngine::editLayoutItem() const
{
    Q_D(const GridRowsLayoutEngine);
    return isNewRowEditing() ? d->newRowItem : d->editItem;
}

GraphicPrimitive *GridRowsLayoutEngine::focusCellPrimitive(int columnIndex, bool *rowItemFound) const
{
    Q_D(const GridRowsLayoutEngine);
    const GridRowLayoutItem *item = editLayoutItem();
    // Tells the two null results apart: no item for the focus at all, or an item that has no cell
    // to offer for this column.
    if (rowItemFound)
        *rowItemFound = item != nullptr;
    if (!item)
        return nullptr;
    // A group row has no cells, so the whole row stands for the focus whatever the column.
    if (item->isGroupType())
        return item->groupRowGP();
    // The item kept for a focused row out of view shows no cells.
    if (!item->isDataType())
        return nullptr;
    const GridDataRowPrimitive *row = item->dataRowGP();
    const GridViewBase *view = d->view;
    const auto *column = view ? qobject_cast<const GridColumn *>(view->getColumn(columnIndex)) : nullptr;
    return row && column ? row->cellGraphic(column) : nullptr;
}

GraphicPrimitive *GridRowsLayoutEngine::getRowsParent() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->rowsParent;
}

GridViewBase *GridRowsLayoutEngine::view() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->view;
}

bool GridRowsLayoutEngine::isPrintLayout() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->printLayout;
}

bool GridRowsLayoutEngine::fastScrollEffect() const
{
    Q_D(const GridRowsLayoutEngine);
    return !d->printLayout && d->view && d->view->options() && d->view->options()->fastScrollEffect();
}

bool GridRowsLayoutEngine::isNewRowEditing() const
{
    Q_D(const GridRowsLayoutEngine);
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    return controller && controller->isNewRowMode();
}

// The focus as beginUpdate read it. It stays fixed for the pass even if the controller's changes
// meanwhile.
int GridRowsLayoutEngine::focusedRowIndex() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->focusedRowIndex;
}

void GridRowsLayoutEngine::setRowMask(const QRect &mask)
{
    Q_D(GridRowsLayoutEngine);
    d->rowMask = mask;
}

const QRect &GridRowsLayoutEngine::rowMask() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->rowMask;
}

int GridRowsLayoutEngine::rowLength() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->rowLength;
}

int GridRowsLayoutEngine::extent() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->extent;
}

int GridRowsLayoutEngine::scrollOffset() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->scrollOffset;
}

// Set by beginUpdate for one pass and cleared near the end of endUpdate.
bool GridRowsLayoutEngine::isForce() const
{
    Q_D(const GridRowsLayoutEngine);
    return d->force;
}

QRect &GridRowsLayoutEngine::scrollCursor()
{
    Q_D(GridRowsLayoutEngine);
    return d->scrollCursor;
}

QRect &GridRowsLayoutEngine::topFrozenCursor()
{
    Q_D(GridRowsLayoutEngine);
    return d->topFrozenCursor;
}

QRect &GridRowsLayoutEngine::bottomFrozenCursor()
{
    Q_D(GridRowsLayoutEngine);
    return d->bottomFrozenCursor;
}

QRect GridRowsLayoutEngine::newRowLayoutItemRect() const
{
    return QRect();
}

// True only for a row that lies wholly inside the scroll area. A row from 90 to 110 in an area
// ending at 100 counts as not visible, and so does a row without an item. Footers are not looked
// at.
bool GridRowsLayoutEngine::isRowVisible(int rowIndex) const
{
    Q_D(const GridRowsLayoutEngine);
    const GridRowLayoutItem *item = findVirtualRow(rowIndex, false);
    const GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    if (!item || !layout)
        return false;
    QRect area = layout->rowsScrollAreaRect();
    const QRect &rect = item->rect();
    // Only the extent along the rows counts.
    if (layout->viewOrientation() == Qt::Horizontal) {
        area.setLeft(rect.left());
        area.setRight(rect.right());
    } else {
        area.setTop(rect.top());
        area.setBottom(rect.bottom());
    }
    return area.contains(rect);
}

// --- one pass ---------------------------------------------------------------

void GridRowsLayoutEngine::beginUpdate(int rowLength, int extent, int scrollOffset, bool force)
{
    Q_D(GridRowsLayoutEngine);
    // Comes first: the loop below has to unlock new items too, and the appends need the waiting
    // list at its full length.
    createVirtualRows(extent);
    d->scrollOffset = scrollOffset;
    d->force = force;
    d->rowLength = rowLength;
    d->extent = extent;
    d->firstItem = d->lastItem = nullptr;
    d->appended = 0;
    // The item may show another row in this pass, so it gets full opacity back. Its current value
    // is saved for endUpdate, which puts it on the next flashing item so that the fade carries on
    // across passes.
    if (d->flashItem) {
        d->savedOpacity = d->flashItem->opacity();
        d->flashItem->setOpacity(1.0);
        d->flashItem = nullptr;
    } else {
        d->savedOpacity = 1.0;
    }
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    d->focusedRowIndex = controller ? controller->focusedRowIndex() : -1;
    // A lock means the item is spoken for in the current pass. A lock left from the last one would
    // keep the item from being given out.
    for (GridRowLayoutItem *item : std::as_const(d->virtualRows))
        item->setLocked(false);
    if (d->newRowItem)
        d->newRowItem->setLocked(false);
}

// Entries from the appended count on are leftovers of earlier passes. The reference doesn't
// outlive a growth of the pool, which resizes the list.
GridRowsLayoutEngine::WaitingRowParam &GridRowsLayoutEngine::waitingRow(int index)
{
    Q_D(GridRowsLayoutEngine);
    return d->waitingRows[index];
}

// Records one row for endUpdate and reserves the item that already shows it. False means the row
// was not taken: it is invalid, the waiting list is full, or it was given no rectangle.
bool GridRowsLayoutEngine::appendNextGridRow(const GridRow &row, bool summary, Zarvel::ItemPosition position)
{
    Q_D(GridRowsLayoutEngine);
    if (!row.isValid() || d->appended >= d->waitingRows.size())
        return false;
    WaitingRowParam &entry = d->waitingRows[d->appended];
    // The count moves on only after this succeeds, so the entry of a refused row is simply written
    // over by the next one.
    if (!appendNextGridRowRect(row, summary, position, entry.rect))
        return false;
    ++d->appended;
    entry.row = row;
    entry.item = nullptr;
    // The order of the tests matters: a footer is appended with a row that may itself be a group
    // row, and a pinned group row stays a plain GroupRow whatever its position.
    if (summary)
        entry.type = GridRowLayoutItem::GroupSummaryRow;
    else if (row.type() == GridRow::GroupRow)
        entry.type = GridRowLayoutItem::GroupRow;
    else
        entry.type = position == Zarvel::AtNone ? GridRowLayoutItem::DataRow : GridRowLayoutItem::FrozenDataRow;
    // A footer shares its row's index, so the type is checked as well; otherwise the footer would
    // be taken for the focused row and become the edit item.
    entry.focused = d->focusedRowIndex == row.rowIndex()
        && (entry.type == GridRowLayoutItem::FrozenDataRow || entry.type == GridRowLayoutItem::DataRow
            || entry.type == GridRowLayoutItem::GroupRow);

    // A row that was in view keeps its item, which spares initializing it again when the view
    // scrolls by a few rows.
    entry.item = findVirtualRow(row.rowIndex(), entry.type == GridRowLayoutItem::GroupSummaryRow);
    if (entry.item && entry.item->type() != entry.type) {
        // The rows changed under the items since the last pass (a group
        // row where a data row was): the item shows the row anew, laid out
        // from scratch.
        entry.item->initialize(-1, GridRowLayoutItem::NoneRow);
        entry.item->initialize(row.rowIndex(), GridRowLayoutItem::Type(entry.type));
    }
    // If an unfocused row had claimed this item earlier in the pass, editItem would already be
    // null, so the item can't be taken from that row.
    if (!entry.item && d->editItem && entry.focused) {
        // The focused row is back in view: it returns to the item that kept
        // its editor.
        d->editItem->initialize(row.rowIndex(), GridRowLayoutItem::Type(entry.type));
        d->editItem->setJustShowed(false);
        entry.item = d->editItem;
    }
    // Locked now, so that endUpdate doesn't hand the item to one of the rows that have none yet.
    if (entry.item) {
        entry.item->setLocked(true);
        entry.item->setJustShowed(false);
        // The focus has left the row this item shows. It goes on as an ordinary item, and
        // endUpdate names a new edit item if the focused row is in view.
        if (entry.item == d->editItem && !entry.focused)
            d->editItem = nullptr;
    }
    return true;
}

// Adds the row and, with footers on rows of their own, the footers due after it. False may come
// after the row itself or some footers went in; those stay recorded.
bool GridRowsLayoutEngine::appendGridRow(const GridRow &row)
{
    Q_D(GridRowsLayoutEngine);
    if (!appendNextGridRow(row, false, Zarvel::AtNone))
        return false;
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (options && options->groupSummaryPlace() == GridViewLayoutOptions::SummaryRowFooter
        && zvl_is_next_summary(row)) {
        // The footer of a group, then those of the enclosing groups that end
        // at the same row.
        GridRow group = row;
        do {
            if (!appendNextGridRow(group, true, Zarvel::AtNone))
                return false;
            const GridModelGroup *modelGroup = group.modelGroup();
            // The climb goes on while the group's last flag is set. If it is set at the first step
            // and clear at the second, two footers are added.
            if (!modelGroup || !modelGroup->last)
                break;
            group = group.parentGroupRow();
        } while (group.isValid());
    }
    return true;
}

// Pinned rows go in without footers, even where appendGridRow would add them.
bool GridRowsLayoutEngine::appendFrozenGridRow(const GridRow &row, bool atBeginning)
{
    return appendNextGridRow(row, false, atBeginning ? Zarvel::AtBeginning : Zarvel::AtEnd);
}

void GridRowsLayoutEngine::endUpdate()
{
    Q_D(GridRowsLayoutEngine);
    const GridCellOptionPass pass(d->view);
    // Still unlocked means that no row of this pass claimed the item: the focused row is out of
    // view or there is no focus.
    if (d->editItem && d->editItem != d->newRowItem && !d->editItem->isLocked()) {
        if (d->focusedRowIndex == -1) {
            // Nothing has the focus any more: no editor to keep.
            d->editItem = nullptr;
        } else {
            d->editItem->initialize(-1, GridRowLayoutItem::NoneRow);
            // Locked without a row, so the loops below neither hand it out nor blank it. The
            // waiting list is one shorter than the pool, so each waiting row can still find an
            // item.
            d->editItem->setLocked(true);
        }
    }

    const bool newRowEditing = isNewRowEditing();
    if (d->newRowItem) {
        // The new row's item is placed apart from the waiting list and always with a forced
        // rectangle.
        if (newRowEditing) {
            d->newRowItem->initialize(d->focusedRowIndex, GridRowLayoutItem::NewRow);
            d->newRowItem->setRect(newRowLayoutItemRect(), true);
            d->newRowItem->setRowMask(d->rowMask);
            d->newRowItem->setLocked(true);
            d->newRowItem->setJustShowed(false);
        } else {
            d->newRowItem->initialize(-1, GridRowLayoutItem::NoneRow);
        }
    }

    const GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    GridRowLayoutItem *flashCandidate = nullptr;
    GridRowLayoutItem *linked = nullptr;
    // Moves only forward, and everything behind it is locked, so handing out items walks the pool
    // once however many rows wait.
    int cursor = 0;
    const int poolSize = int(d->virtualRows.size());
    for (int i = 0; i < d->appended; ++i) {
        WaitingRowParam &entry = d->waitingRows[i];
        GridRowLayoutItem *item = entry.item;
        if (item) {
            // An item that kept its row is forced only if the whole pass is; a newly assigned one
            // below always is, because its old layout belonged to another row or to none.
            item->setRect(entry.rect, d->force);
        } else {
            while (cursor < poolSize && d->virtualRows.at(cursor)->isLocked())
                ++cursor;
            if (cursor == poolSize)
                break; // the rest is not shown in this pass
            item = d->virtualRows.at(cursor);
            item->setLocked(true);
            // Stored back because printer_rows reads the items from the entries after the pass.
            entry.item = item;
            item->initialize(entry.row.rowIndex(), GridRowLayoutItem::Type(entry.type));
            item->setRect(entry.rect, true);
        }
        item->setRowMask(d->rowMask);
        // A focused row that was recorded more than once ends with its last item as the edit item
        // and its first as the flashing one.
        if (entry.focused) {
            d->editItem = item;
            if (!flashCandidate)
                flashCandidate = item;
        }
        // Pinned rows stay out of the chain of next items and out of the first and last item,
        // which describe the scrolled rows only.
        if (entry.row.isPinned())
            continue;
        if (!d->firstItem) {
            d->firstItem = item;
            linked = item;
        } else {
            const int aligned = layout ? layout->alignGridRowIndex(entry.row.rowIndex(), nullptr)
                                       : entry.row.rowIndex();
            // The link may be overwritten until the line is complete. If alignGridRowIndex maps
            // rows 6, 7 and 8 to 6, and 9 to 9, item 6 points to 7, then 8, then 9, and only then
            // does linked move to 9. Where each row aligns to itself, every item links to the one
            // after it. A footer always moves linked on.
            linked->setNextRowLayoutItem(item);
            if (entry.type == GridRowLayoutItem::GroupSummaryRow || linked->rowIndex() < aligned)
                linked = item;
        }
        d->lastItem = item;
    }
    // Starting at cursor is enough, as the items before it are all locked.
    for (int i = cursor; i < poolSize; ++i) {
        GridRowLayoutItem *item = d->virtualRows.at(i);
        if (!item->isLocked())
            item->initialize(-1, GridRowLayoutItem::NoneRow);
    }

    d->force = false;
    // Otherwise flashItem stays null from beginUpdate on, so a timer tick still pending finds
    // nothing to do and the flashing stops.
    if (newRowEditing) {
        d->flashItem = flashCandidate;
        if (d->flashItem)
            d->flashItem->setOpacity(d->savedOpacity);
        updateNewRowOpacity();
    }
    if (d->control)
        d->control->geometryChanged();
}

// One step of the highlight, called by endUpdate and by the timer. Without a flashing item it
// returns before the timer is started again, which ends the series.
void GridRowsLayoutEngine::updateNewRowOpacity()
{
    Q_D(GridRowsLayoutEngine);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!d->flashItem || !options)
        return;
    double x = d->flashItem->opacity();
    const Zarvel::HighlightEffect effect = options->newRowHighlightEffect();
    if (effect == Zarvel::AlphaEffect) {
        x = options->newRowOpacity();
    } else if (effect == Zarvel::FlashEffect) {
        // Swings between 0.8 and the option's opacity in steps of 0.07, passing each end by less
        // than a step. From 1.0 with an option of 0.5 it falls to 0.51 and 0.44, turns there,
        // climbs to 0.79 and 0.86, and falls again.
        if (x >= 0.8)
            d->fading = true;
        if (d->fading) {
            x -= 0.07;
            if (options->newRowOpacity() >= x)
                d->fading = false;
        } else {
            x += 0.07;
            if (x >= 0.8)
                d->fading = true;
        }
    }
    // Effects other than alpha and flash write back the opacity the item had.
    d->flashItem->setOpacity(x);
    if (GridDataRowPrimitive *row = d->flashItem->dataRowGP())
        row->update();
    // endUpdate may come here while a tick is pending. Starting an active timer restarts it, so
    // frequent passes would keep putting the tick off.
    if (effect == Zarvel::FlashEffect && !d->flashTimer->isActive())
        d->flashTimer->start(options->newRowFlashInterval());
}

// --- printing ---------------------------------------------------------------

void GridRowsLayoutEngine::printer_setRowsPageSize(int width, int height)
{
    Q_D(GridRowsLayoutEngine);
    if (d->rowsParent)
        d->rowsParent->setRect(QRect(0, 0, width, height));
}

// The items of the last pass in the order their rows were appended. Rows for which the pool had no
// item left are skipped.
QList<GridRowLayoutItem *> GridRowsLayoutEngine::printer_rows() const
{
    Q_D(const GridRowsLayoutEngine);
    QList<GridRowLayoutItem *> items;
    for (int i = 0; i < d->appended; ++i) {
        if (GridRowLayoutItem *item = d->waitingRows.at(i).item)
            items.append(item);
    }
    return items;
}

int GridRowsLayoutEngine::printer_rowsLength() const
{
    Q_D(const GridRowsLayoutEngine);
    const bool horizontal = zvl_rows_run_down(d->view);
    int length = 0;
    for (GridRowLayoutItem *item : printer_rows()) {
        // Only the items that report isFirstItem add their size. With two of them, 20 and 30 high,
        // the length is 50 whatever the other items measure.
        if (item->isFirstItem())
            length += horizontal ? item->rect().height() : item->rect().width();
    }
    return length;
}

// Paints the recorded rows and adds their size to length. The caller's starting value is kept, so
// one variable can add up several calls; a null painter leaves it as it was.
void GridRowsLayoutEngine::render(QPainter *painter, int &length)
{
    Q_D(const GridRowsLayoutEngine);
    if (!painter)
        return;
    const bool horizontal = zvl_rows_run_down(d->view);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    const GridRowsChangeWatch watch(controller, controller ? controller->model() : nullptr);
    for (GridRowLayoutItem *item : printer_rows()) {
        // A row's paint may have let the model change under the rows after it.
        if (watch.changed())
            break;
        painter->save();
        // Counted before the primitive is chosen, so an item that paints nothing still takes up
        // its length.
        if (item->isFirstItem())
            length += horizontal ? item->rect().height() : item->rect().width();
        // Stays null for frozen data rows and any other type not listed here; they are not
        // printed.
        GraphicPrimitive *primitive = nullptr;
        if (item->type() == GridRowLayoutItem::GroupRow)
            primitive = item->groupRowGP();
        else if (item->type() == GridRowLayoutItem::GroupSummaryRow)
            primitive = item->summaryRowGP();
        else if (item->type() == GridRowLayoutItem::DataRow)
            primitive = item->dataRowGP();
        if (primitive) {
            // Moves the origin to the primitive's corner for this row only; the save and restore
            // around it keep the shift from adding up over the rows.
            painter->translate(primitive->rect().topLeft());
            primitive->print(*painter);
        }
        painter->restore();
    }
}

// The handle is part of the engine's private data: the caller doesn't own it, and it is valid only
// as long as the engine.
GridRowsLayoutEngineInterface *zvl_rows_layout_handle(GridRowsLayoutEngine *engine)
{
    return engine ? &GridRowsLayoutEnginePrivate::get(engine)->handle : nullptr;
}

namespace
{
// A handle that keeps its engine alive. The base takes the raw pointer before the member takes
// ownership, an order the language fixes: bases are initialized before members, so engine.get() is
// read before the move empties it.
class OwningRowsLayoutHandle final : public GridRowsLayoutEngineHandle
{
public:
    explicit OwningRowsLayoutHandle(std::unique_ptr<GridRowsLayoutEngine> engine)
        : GridRowsLayoutEngineHandle(engine.get())
        , m_owned(std::move(engine))
    { }

private:
    // Destroyed before the base part, so the base's destructor must not reach for the engine.
    std::unique_ptr<GridRowsLayoutEngine> m_owned;
};
} // namespace

// Here the engine passes to the returned handle and is deleted with it, unlike with the raw
// pointer overload. No engine gives no handle.
std::unique_ptr<GridRowsLayoutEngineInterface> zvl_rows_layout_handle(std::unique_ptr<GridRowsLayoutEngine> engine)
{
    if (!engine)
        return nullptr;
    return std::make_unique<OwningRowsLayoutHandle>(std::move(engine));
}
