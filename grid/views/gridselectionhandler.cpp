// SPDX-License-Identifier: MIT
#include "gridselectionhandler.h"
#include "gridcolumn.h"
#include "gridviewbase.h"

#include <gridmodelcontroller.h>

// Works out one selection operation for a focus move and passes it, with a row and column range,
// to the view's selectRange. The view stores the modifiers and the policy first, and its update
// pass then calls updateSelection, which combines them with the anchor left by earlier moves. An
// anchor of -1 means none yet, and the cell moved to stands in for it. The selection itself lives
// in the model controller, which isSelected asks.
class GridViewSelectionHandlerPrivate
{
public:
    GridViewBase *view = nullptr;
    Qt::KeyboardModifiers modifiers;
    GridEditor::ActivationPolicy policy = GridEditor::NotActivate;
    int anchorColumn = -1;
    int anchorRow = -1;
    // Whether a Shift extension selects (true) or unselects.
    bool selectMode = false;
    bool keepSelected = false;
};

GridViewSelectionHandler::GridViewSelectionHandler(GridViewBase *view)
    : zvl_d_GridViewSelectionHandler(std::make_unique<GridViewSelectionHandlerPrivate>())
{
    Q_D(GridViewSelectionHandler);
    d->view = view;
}

GridViewSelectionHandler::~GridViewSelectionHandler() = default;

Qt::KeyboardModifiers GridViewSelectionHandler::keyboardModifiers() const
{
    Q_D(const GridViewSelectionHandler);
    return d->modifiers;
}

void GridViewSelectionHandler::setKeyboardModifiers(Qt::KeyboardModifiers modifiers)
{
    Q_D(GridViewSelectionHandler);
    d->modifiers = modifiers;
}

GridEditor::ActivationPolicy GridViewSelectionHandler::activationPolicy() const
{
    Q_D(const GridViewSelectionHandler);
    return d->policy;
}

void GridViewSelectionHandler::setActivationPolicy(GridEditor::ActivationPolicy policy)
{
    Q_D(GridViewSelectionHandler);
    d->policy = policy;
}

bool GridViewSelectionHandler::keepSelected() const
{
    Q_D(const GridViewSelectionHandler);
    return d->keepSelected;
}

void GridViewSelectionHandler::setKeepSelected(bool keep)
{
    Q_D(GridViewSelectionHandler);
    d->keepSelected = keep;
}

bool GridViewSelectionHandler::isSelected(const GridRow &row, int column) const
{
    Q_D(const GridViewSelectionHandler);
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    if (!row.isValid() || !controller)
        return false;
    switch (d->view->options()->selectionPolicy()) {
    case GridViewOptions::RowSelection:
    case GridViewOptions::MultiRowSelection:
        return controller->isRowSelected(row);
    case GridViewOptions::CellSelection:
    case GridViewOptions::MultiCellSelection:
        return controller->isCellSelected(GridCell(row, column));
    default:
        return false;
    }
}

void GridViewSelectionHandler::updateSelection(int rowIndex, int columnIndex, bool)
{
    Q_D(GridViewSelectionHandler);
    GridViewBase *view = d->view;
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (!controller)
        return;
    Zarvel::SelectionOperation operation = Zarvel::Empty;
    const bool selected = isSelected(controller->getGridRow(rowIndex), columnIndex);
    if (selected && d->keepSelected)
        return;
    if (!view->options()->isMultiSelect()) {
        // Shift is dropped from the stored modifiers, so a single-selection view never extends a
        // range. Clear is added here so that a Ctrl press also replaces what was selected.
        d->modifiers &= ~Qt::ShiftModifier;
        operation |= Zarvel::Clear;
    }
    const bool shift = d->modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = d->modifiers.testFlag(Qt::ControlModifier);
    if (!shift && !ctrl) {
        operation |= Zarvel::Clear | Zarvel::Select;
        // The anchor moves before the early return for an already selected cell, so a later Shift
        // range starts from this cell even when the selection stays as it is.
        d->anchorColumn = columnIndex;
        d->anchorRow = rowIndex;
    }
    // A plain move onto a selected cell keeps the whole selection.
    if (selected && !ctrl && !shift)
        return;
    if (ctrl) {
        // Without SelectCurrentEvent a Ctrl move adds nothing: in a multi-selection view the
        // operation stays Empty and only the focus moves.
        if (d->policy.testFlag(GridEditor::SelectCurrentEvent) && !shift) {
            d->anchorColumn = columnIndex;
            d->anchorRow = rowIndex;
            // The direction of the toggle is kept for a following Ctrl+Shift move: after a Ctrl
            // press that unselected row 2, Ctrl+Shift to row 5 unselects rows 2 to 5.
            d->selectMode = !selected;
            operation |= selected ? Zarvel::Unselect : Zarvel::Select;
        }
    } else {
        d->selectMode = true;
    }
    if (shift)
        operation |= (d->selectMode ? Zarvel::Select : Zarvel::Unselect) | Zarvel::StartCurrent;

    const int fromRow = d->anchorRow == -1 ? rowIndex : d->anchorRow;
    int fromColumn = d->anchorColumn == -1 ? columnIndex : d->anchorColumn;
    int toColumn = columnIndex;
    // A row policy widens the range to the first and last shown columns, whatever column was
    // pressed.
    const GridViewOptions::SelectionPolicy policy = view->options()->selectionPolicy();
    if (policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection) {
        if (GridColumnBase *first = view->getFirstColumn())
            fromColumn = first->index();
        if (GridColumnBase *last = view->getLastColumn())
            toColumn = last->index();
    }
    if (operation != Zarvel::Empty)
        view->selectRange(fromRow, rowIndex, fromColumn, toColumn, operation);
}
