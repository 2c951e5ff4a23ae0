// SPDX-License-Identifier: MIT
#include "gridrowlayoutitem.h"
#include "gridrowlayoutitem_p.h"

#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridsummarylayout.h"

#include <gridcelloption_p.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridtablecellprimitive.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridvieworientation_p.h>

#include <ZarvelBase/styleoption.h>

#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

namespace
{
// Keeps what one slot of the rows layout shows: a row index with its row, a kind, a rectangle, and
// the data, group and summary primitives that can draw it. create() makes the primitives,
// initialize() binds the item to a row and kind, and setRect() then shows the primitive for that
// kind and hides the others, so the kind must be set before the rectangle. Group summary cells
// belong to a separate engine whose parent primitive is chosen again at each layout. The rest
// answers focus and selection questions and fills the style options the cells are drawn and
// measured with.
bool isShownDataType(int type)
{
    return type == GridRowLayoutItem::FrozenDataRow || type == GridRowLayoutItem::DataRow
        || type == GridRowLayoutItem::GroupRow;
}
} // namespace

// The view is taken from the engine once, here; without an engine the item has no view, and the
// methods that need one must test for that. The row primitives come later, from create().
GridRowLayoutItem::GridRowLayoutItem(GridRowsLayoutEngine *engine)
    : zvl_d_GridRowLayoutItem(std::make_unique<GridRowLayoutItemPrivate>(this))
{
    Q_D(GridRowLayoutItem);
    d->engine = engine;
    d->view = engine ? engine->view() : nullptr;
}

GridRowLayoutItem::~GridRowLayoutItem()
{
    Q_D(GridRowLayoutItem);
    // A primitive already deleted with its parent has told us and is null.
    // The engine's cells sit in the rows below: it goes first.
    delete std::exchange(d->summaryEngine, nullptr);
    // Each field is nulled before its object is deleted, so a primitiveDestroyed() call made
    // during the deletion finds no match and changes nothing.
    delete std::exchange(d->summaryRow, nullptr);
    delete std::exchange(d->dataRow, nullptr);
    delete std::exchange(d->groupRow, nullptr);
}

// The primitive is on its way out, so its pointer is only compared and not used. Clearing the
// matching field keeps the destructor from deleting the same object a second time.
void GridRowLayoutItem::primitiveDestroyed(GridRowPrimitiveAbstract *primitive)
{
    Q_D(GridRowLayoutItem);
    if (primitive == d->dataRow)
        d->dataRow = nullptr;
    if (primitive == d->groupRow)
        d->groupRow = nullptr;
    if (primitive == d->summaryRow)
        d->summaryRow = nullptr;
    // The summary cells it held stay with the engine, unshown.
    if (d->summaryEngine && d->summaryEngine->parentGP() == primitive)
        d->summaryEngine->setParentPrimitive(nullptr);
}

bool GridRowLayoutItem::isFirstItem() const
{
    return true;
}

// The order matters: the summary parent is picked from the group and summary rows, so both must
// exist by then, and the columns are registered once the rows are in place. Call it once per item,
// as the fields are overwritten without deleting what they held.
void GridRowLayoutItem::create()
{
    Q_D(GridRowLayoutItem);
    d->dataRow = createDataRowGraphic();
    d->groupRow = createGroupGraphic();
    d->summaryRow = createSummaryPanelGraphic();
    updateSummaryLayoutParent();
    registrColumns();
}

void GridRowLayoutItem::updateSummaryLayoutParent()
{
    Q_D(GridRowLayoutItem);
    if (!d->summaryEngine)
        return;
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    GraphicPrimitive *parent = nullptr;
    // The footer placement puts the summary cells in the summary row, and both on-row placements
    // put them in the group row. Hidden summaries, or a view without options, leave the engine
    // with no parent.
    switch (options ? options->groupSummaryPlace() : GridViewLayoutOptions::SummaryHidden) {
    case GridViewLayoutOptions::SummaryRowFooter:
        parent = d->summaryRow;
        break;
    case GridViewLayoutOptions::SummaryRow:
    case GridViewLayoutOptions::SummaryRowPlus:
        parent = d->groupRow;
        break;
    default:
        break;
    }
    d->summaryEngine->setParentPrimitive(parent);
}

// The item owns the engine and deletes the one it replaces. The equality test is needed: setting
// the same engine again would otherwise delete it and keep a dangling pointer. The new engine gets
// its parent from the next updateSummaryLayoutParent().
void GridRowLayoutItem::setSummaryLayoutEngine(GridSummaryLayoutEngine *engine)
{
    Q_D(GridRowLayoutItem);
    if (engine == d->summaryEngine)
        return;
    delete std::exchange(d->summaryEngine, engine);
}

GridSummaryLayoutEngine *GridRowLayoutItem::summarylayoutEngine() const
{
    Q_D(const GridRowLayoutItem);
    return d->summaryEngine;
}

// Reports the columns the view already has as if each had just been created, in index order.
// Entries that are not a GridColumn are passed over.
void GridRowLayoutItem::registrColumns()
{
    Q_D(GridRowLayoutItem);
    if (!d->view)
        return;
    for (int i = 0; i < d->view->getColumnCount(); ++i) {
        if (auto *column = qobject_cast<GridColumn *>(d->view->getColumn(i)))
            columnCreated(column);
    }
}

// Binds the item to a row but does not place it; setRect() does that. A negative index or a
// missing controller stores an empty GridRow, while the index and kind are kept as given.
void GridRowLayoutItem::initialize(int rowIndex, Type type)
{
    Q_D(GridRowLayoutItem);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    d->row = controller && rowIndex >= 0 ? controller->getGridRow(rowIndex) : GridRow();
    d->rowIndex = rowIndex;
    d->type = type;
    // The item shows a row anew: its cells load that row's values.
    if (type != NoneRow && d->dataRow)
        d->dataRow->setCellsDataDirty();
    // Group summaries show on a group row or a group footer alone: a data
    // row leaves them hidden, and the next group shown here reloads them.
    if ((type == GroupRow || type == GroupSummaryRow) && d->summaryEngine)
        d->summaryEngine->updateSummaryCellsData();
    // An item without a row is hidden at once instead of waiting for a layout. The invalid
    // rectangle also makes the next real one differ, so setRect() will not skip it.
    if (type == NoneRow) {
        d->rect = QRect(0, 0, -1, -1);
        updateGroupRowLayout(false);
        updateDataRowLayout(false);
        updateGroupSummaryLayout(false);
    }
}

// An equal rectangle is skipped unless forced. When initialize() has changed the kind and the
// rectangle stays the same, force is needed, or the primitives of the former kind remain on show.
void GridRowLayoutItem::setRect(const QRect &rect, bool force)
{
    Q_D(GridRowLayoutItem);
    if (rect == d->rect && !force)
        return;
    d->rect = rect;
    setRectLayout();
}

void GridRowLayoutItem::setRectLayout()
{
    Q_D(GridRowLayoutItem);
    // The placement may have changed since the item last showed a row.
    updateSummaryLayoutParent();
    updateGroupIndentRect();
    switch (d->type) {
    // The other two primitives are hidden before the group row is shown, so two of them do not
    // cover the same rectangle.
    case GroupRow: {
        updateDataRowLayout(false);
        updateGroupSummaryLayout(false);
        updateGroupRowLayout(true);
        const GridViewOptions *options = d->view ? d->view->options() : nullptr;
        const GridViewLayoutOptions::GroupSummaryPlace place = options ? options->groupSummaryPlace()
                                                                       : GridViewLayoutOptions::SummaryHidden;
        // The summary cells are laid out after their parent row is shown, and only for the
        // placements that put them on the group row. With the footer placement they sit in the
        // summary row and are left alone here.
        if (d->summaryEngine
            && (place == GridViewLayoutOptions::SummaryRow || place == GridViewLayoutOptions::SummaryRowPlus))
            d->summaryEngine->updateCellsLayout();
        break;
    }
    // These three kinds share the data row primitive; checkMasked() is where they are told apart.
    case NewRow:
    case FrozenDataRow:
    case DataRow:
        updateGroupRowLayout(false);
        updateDataRowLayout(true);
        updateGroupSummaryLayout(false);
        break;
    case GroupSummaryRow:
        updateGroupRowLayout(false);
        updateDataRowLayout(false);
        updateGroupSummaryLayout(true);
        break;
    default:
        updateGroupRowLayout(false);
        updateDataRowLayout(false);
        updateGroupSummaryLayout(false);
        break;
    }
}

namespace
{
// Showing runs updateBorder() even on a primitive that is already visible, because the row or
// rectangle behind it may have changed. Hiding is skipped when it is hidden already.
void showRowPrimitive(GridRowPrimitiveAbstract *primitive, bool show)
{
    if (!primitive)
        return;
    if (show) {
        primitive->setVisibility(true);
        primitive->updateBorder();
    } else if (primitive->visibility()) {
        primitive->setVisibility(false);
    }
}
} // namespace

// The masked flag follows the current kind and is set before the row is shown, since a reused item
// may have held a frozen row before.
void GridRowLayoutItem::updateDataRowLayout(bool show)
{
    Q_D(GridRowLayoutItem);
    if (show && d->dataRow)
        checkMasked(d->dataRow);
    showRowPrimitive(d->dataRow, show);
}

void GridRowLayoutItem::updateGroupRowLayout(bool show)
{
    Q_D(GridRowLayoutItem);
    showRowPrimitive(d->groupRow, show);
}

void GridRowLayoutItem::updateGroupSummaryLayout(bool show)
{
    Q_D(GridRowLayoutItem);
    showRowPrimitive(d->summaryRow, show);
}

// Reads the item's own rectangle, so call it again after setRect() changes the row's extent.
void GridRowLayoutItem::setRowMask(const QRect &mask)
{
    Q_D(GridRowLayoutItem);
    // The view's mask clips along the rows only (the scrolled columns); its
    // extent across comes from the column header strip, which may be any
    // height, even none. Across, the row's own extent holds.
    QRect rowMask = mask;
    if (zvl_rows_run_down(d->view)) {
        // setTop() leaves the bottom edge where it is and so alters the height, which is why the
        // height is set second. For a row 20 high, a mask at x 50, y 30, 400 wide and 0 high
        // becomes x 50, y 0, 400 by 20. The lower bound turns the -1 of an unplaced item into an
        // empty mask.
        rowMask.setTop(0);
        rowMask.setHeight(std::max(0, d->rect.height()));
    } else {
        rowMask.setLeft(0);
        rowMask.setWidth(std::max(0, d->rect.width()));
    }
    // Hidden primitives get the mask too, so it is in place when a later layout shows them.
    for (GraphicPrimitive *primitive : { static_cast<GraphicPrimitive *>(d->dataRow),
                                         static_cast<GraphicPrimitive *>(d->groupRow),
                                         static_cast<GraphicPrimitive *>(d->summaryRow) }) {
        if (primitive)
            primitive->mask().setRect(rowMask);
    }
}

// Unlocking drops the link to the next item and marks the item as just shown, so no old link
// survives into its next use. Locking changes neither.
void GridRowLayoutItem::setLocked(bool locked)
{
    Q_D(GridRowLayoutItem);
    d->locked = locked;
    if (!locked) {
        d->next = nullptr;
        d->justShowed = true;
    }
}

bool GridRowLayoutItem::isLocked() const
{
    Q_D(const GridRowLayoutItem);
    return d->locked;
}

void GridRowLayoutItem::setJustShowed(bool justShowed)
{
    Q_D(GridRowLayoutItem);
    d->justShowed = justShowed;
}

bool GridRowLayoutItem::isJustShowed() const
{
    Q_D(const GridRowLayoutItem);
    return d->justShowed;
}

void GridRowLayoutItem::setNextRowLayoutItem(GridRowLayoutItem *item)
{
    Q_D(GridRowLayoutItem);
    d->next = item;
}

GridRowLayoutItem *GridRowLayoutItem::nextRowLayoutItem() const
{
    Q_D(const GridRowLayoutItem);
    return d->next;
}

double GridRowLayoutItem::opacity() const
{
    Q_D(const GridRowLayoutItem);
    return d->opacity;
}

// Only the data row takes the opacity; the group and summary rows keep theirs. An unchanged value
// is not passed on.
void GridRowLayoutItem::setOpacity(double opacity)
{
    Q_D(GridRowLayoutItem);
    if (opacity == d->opacity)
        return;
    d->opacity = opacity;
    if (d->dataRow)
        d->dataRow->setOpacity(opacity);
}

const QRect &GridRowLayoutItem::rect() const
{
    Q_D(const GridRowLayoutItem);
    return d->rect;
}

const QRect &GridRowLayoutItem::indentRect() const
{
    Q_D(const GridRowLayoutItem);
    return d->indentRect;
}

int GridRowLayoutItem::type() const
{
    Q_D(const GridRowLayoutItem);
    return d->type;
}

// Not the same set as isShownDataType(): the new row counts here and group rows do not. The
// selection tests use that other set.
bool GridRowLayoutItem::isDataType() const
{
    Q_D(const GridRowLayoutItem);
    const int type = d->type;
    return type == NewRow || type == FrozenDataRow || type == DataRow;
}

bool GridRowLayoutItem::isGroupType() const
{
    Q_D(const GridRowLayoutItem);
    return d->type == GroupRow;
}

int GridRowLayoutItem::rowIndex() const
{
    Q_D(const GridRowLayoutItem);
    return d->rowIndex;
}

// The row as initialize() stored it. isCellSelected() and expandGroupToggle() fetch the row again
// by index instead.
const GridRow &GridRowLayoutItem::gridRowValue() const
{
    Q_D(const GridRowLayoutItem);
    return d->row;
}

GridViewBase *GridRowLayoutItem::viewBase() const
{
    Q_D(const GridRowLayoutItem);
    return d->view;
}

GridRowsLayoutEngine *GridRowLayoutItem::engine() const
{
    Q_D(const GridRowLayoutItem);
    return d->engine;
}

GridDataRowPrimitive *GridRowLayoutItem::dataRowGP() const
{
    Q_D(const GridRowLayoutItem);
    return d->dataRow;
}

// A null column resets the cells of the whole row. Each cell drops its editor, is marked to load
// its data again and is invalidated.
void GridRowLayoutItem::resetEditor(const GridColumn *column)
{
    GridDataRowPrimitive *row = dataRowGP();
    if (!row)
        return;
    for (GridTableCellPrimitive *cell : row->cellGraphics()) {
        if (!column || cell->column() == column) {
            cell->resetEditor();
            // The next paint makes the editor of the column's new kind.
            cell->setDataDirty();
            cell->invalidate(false);
        }
    }
}

GridGroupRowPrimitive *GridRowLayoutItem::groupRowGP() const
{
    Q_D(const GridRowLayoutItem);
    return d->groupRow;
}

GridRowPrimitiveAbstract *GridRowLayoutItem::summaryRowGP() const
{
    Q_D(const GridRowLayoutItem);
    return d->summaryRow;
}

bool GridRowLayoutItem::isOfficeRow() const
{
    Q_D(const GridRowLayoutItem);
    const GridViewBase *view = d->view;
    return view && view->options() && view->options()->rowStyle() == GridViewLayoutOptions::RowStyleOffice;
}

// Compares indices, not rows, so the stored index must be kept current through initialize() when
// rows move.
bool GridRowLayoutItem::isRowFocused() const
{
    Q_D(const GridRowLayoutItem);
    return d->engine && d->rowIndex == d->engine->focusedRowIndex();
}

// The new row and group footers answer false whatever the controller holds, because their kinds
// are not in isShownDataType().
bool GridRowLayoutItem::isRowSelected() const
{
    Q_D(const GridRowLayoutItem);
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    return controller && d->row.isValid() && isShownDataType(d->type) && controller->isRowSelected(d->row);
}

// Looks the row up by its current index and so can differ from a test on the stored row. A
// negative index or an invalid row means not selected.
bool GridRowLayoutItem::isCellSelected(int columnIndex) const
{
    Q_D(const GridRowLayoutItem);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!controller || !isShownDataType(d->type) || d->rowIndex < 0)
        return false;
    const GridRow row = controller->getGridRow(d->rowIndex);
    return row.isValid() && controller->isCellSelected(GridCell(row, columnIndex));
}

bool GridRowLayoutItem::isNewRowItem() const
{
    Q_D(const GridRowLayoutItem);
    return d->type == NewRow;
}

bool GridRowLayoutItem::fastScrollEffect() const
{
    Q_D(const GridRowLayoutItem);
    const GridRowsLayoutEngine *engine = d->engine;
    return engine && engine->fastScrollEffect();
}

// Hidden primitives are left out, as only the one for the current kind has something to repaint.
void GridRowLayoutItem::update()
{
    Q_D(GridRowLayoutItem);
    for (GraphicPrimitive *primitive : { static_cast<GraphicPrimitive *>(d->dataRow),
                                         static_cast<GraphicPrimitive *>(d->groupRow),
                                         static_cast<GraphicPrimitive *>(d->summaryRow) }) {
        if (primitive && primitive->visibility())
            primitive->update();
    }
}

// Flips the state of the row now at this index. With no controller, a negative index or an invalid
// row nothing happens.
void GridRowLayoutItem::expandGroupToggle()
{
    Q_D(GridRowLayoutItem);
    GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!controller || d->rowIndex < 0)
        return;
    GridRow row = controller->getGridRow(d->rowIndex);
    if (row.isValid())
        row.setGroupExpanded(!row.isGroupExpanded());
}

// The new row and frozen rows are drawn without the mask; other kinds are clipped by the rectangle
// from setRowMask().
void GridRowLayoutItem::checkMasked(GraphicPrimitive *primitive) const
{
    Q_D(const GridRowLayoutItem);
    const int type = d->type;
    if (primitive)
        primitive->setMasked(type != NewRow && type != FrozenDataRow);
}

void GridRowLayoutItem::updateGroupIndentRect()
{
    Q_D(GridRowLayoutItem);
    // Reset first, so each early return below leaves an invalid rectangle, meaning no indent, and
    // not one from an earlier row.
    d->indentRect = QRect(0, 0, -1, -1);
    const GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    if (!layout || !isFirstItem() || d->type == NewRow || d->type == FrozenDataRow)
        return;
    const int indent = layout->getRowGroupIndent(d->row);
    if (indent <= 0)
        return;
    // The rectangle starts at 0, 0, relative to the row and not to d->rect's position. For an
    // indent of 24 and a row of 300 by 20 it is 24 by 20 with horizontal orientation, and 300 by
    // 24 otherwise.
    if (layout->viewOrientation() == Qt::Horizontal)
        d->indentRect = QRect(0, 0, indent, d->rect.height());
    else
        d->indentRect = QRect(0, 0, d->rect.width(), indent);
}

// Under the two row policies a cell looks selected when its row is. Under the others a data row
// asks for each cell, while a group row still answers for the whole row. Missing options count as
// row selection. The view must not be null: cellTextRect() and initEditorOption() test it before
// calling.
bool GridRowLayoutItem::isCellShownSelected(int columnIndex) const
{
    Q_D(const GridRowLayoutItem);
    const GridViewOptions *options = d->view->options();
    const GridViewOptions::SelectionPolicy policy = options ? options->selectionPolicy()
                                                            : GridViewOptions::RowSelection;
    const bool rowPolicy = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
    return isDataType() && !rowPolicy ? isCellSelected(columnIndex) : isRowSelected();
}

// Both line widths must be zero; one remaining direction still counts as having grid lines. Needs
// a view, like isCellShownSelected().
bool GridRowLayoutItem::withoutGridLines() const
{
    Q_D(const GridRowLayoutItem);
    const GridViewPrimitiveBase *layout = d->view->layout();
    return layout && layout->metrics().verticalGridLineWidth == 0 && layout->metrics().horizontalGridLineWidth == 0;
}

bool GridRowLayoutItem::isPrinted() const
{
    Q_D(const GridRowLayoutItem);
    return d->engine && d->engine->isPrintLayout();
}

// Measuring through the style is the costly step, so answers are looked up by rectangle, host and
// state flags. Row and column are not set in the key: cells that agree in those three share one
// answer. Anything new in the option that moves the text needs its own part in the key, or a kept
// rectangle would be returned for a different state. Without a view or host the result is a null
// rectangle.
QRect GridRowLayoutItem::cellTextRect(int columnIndex, bool mouseOver, const QRect &rect, const QWidget *host) const
{
    Q_D(const GridRowLayoutItem);
    if (!d->view || !host)
        return QRect();
    // Every input of the layout option below, as the key of the answers a
    // pass keeps.
    GridCellTextRectKey key;
    key.rect = rect;
    key.host = host;
    const bool newRowItem = d->type == NewRow;
    bool focused = false;
    bool alternate = false;
    zvl_cell_focus_and_band(d->view, d->row, columnIndex, newRowItem, &focused, &alternate);
    // A false state sets no bit, so a plain cell keeps the key's initial flags.
    const std::pair<bool, GridCellTextRectKey::Flag> flags[] = {
        { isCellShownSelected(columnIndex), GridCellTextRectKey::Selected },
        { focused, GridCellTextRectKey::Focused },
        { alternate, GridCellTextRectKey::Alternate },
        { mouseOver, GridCellTextRectKey::MouseOver },
        { isPrinted(), GridCellTextRectKey::Printed },
        { withoutGridLines(), GridCellTextRectKey::WithoutGridLines },
        { newRowItem, GridCellTextRectKey::NewRowItem },
    };
    for (const auto &[set, flag] : flags) {
        if (set)
            key.flags |= flag;
    }
    QRect text;
    if (zvl_find_cell_text_rect(d->view, key, &text))
        return text;
    // Only where the text goes matters here: the model's roles colour,
    // decorate and align the text (the cells lay out the decoration and
    // the alignment themselves) and stay out of the option.
    GridEditorStyleOption option;
    // No binding and no alignment are passed, and enabled is fixed to true, so none of these has
    // to be part of the key.
    initEditorOption(option, nullptr, columnIndex, mouseOver, true, rect, Qt::Alignment());
    text = host->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, host);
    zvl_keep_cell_text_rect(d->view, key, text);
    return text;
}

// Fills the option from the row, the column and the view's state, then corrects it. Without a view
// the option is left untouched.
void GridRowLayoutItem::initEditorOption(GridEditorStyleOption &option, GridModelDataBinding *binding,
                                         int columnIndex, bool mouseOver, bool enabled, const QRect &rect,
                                         Qt::Alignment alignment) const
{
    Q_D(const GridRowLayoutItem);
    if (!d->view)
        return;
    zvl_init_editor_option(d->view, &option, binding, d->row, columnIndex, d->type == NewRow,
                           isCellShownSelected(columnIndex), enabled, isRowFocused(), mouseOver, rect, alignment);
    // These changes come after the call above so that it cannot overwrite them. OnlyOne marks the
    // cell as an item that stands alone, with no neighbour on either side.
    if (withoutGridLines())
        option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    // On paper there is no focus, hover or selection to show, so the three state bits are cleared
    // and the others stay.
    if (isPrinted())
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    // Without the style object the style does not animate the cell states.
    option.styleObject = nullptr;
}
