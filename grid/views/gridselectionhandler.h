// SPDX-License-Identifier: MIT
#ifndef GRIDSELECTIONHANDLER_H
#define GRIDSELECTIONHANDLER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/grideditor.h>

#include <ZarvelGrid/gridrow.h>

#include <memory>

class GridViewBase;
class GridViewSelectionHandlerPrivate;

// Turns a focus move into a selection change: the move's keyboard modifiers
// and editor activation policy (set by the view for the move) decide
// whether the focused cell replaces, joins, leaves or extends the
// selection. The anchor of Shift ranges stays between moves.
class ZARVEL_GRID_EXPORT GridViewSelectionHandler
{
public:
    explicit GridViewSelectionHandler(GridViewBase *view);
    ~GridViewSelectionHandler();

    Qt::KeyboardModifiers keyboardModifiers() const;
    void setKeyboardModifiers(Qt::KeyboardModifiers modifiers);
    GridEditor::ActivationPolicy activationPolicy() const;
    void setActivationPolicy(GridEditor::ActivationPolicy policy);
    // Set while a right click or an accepted drag keeps a selection that
    // already holds the focused cell.
    bool keepSelected() const;
    void setKeepSelected(bool keep);

    // Whether the cell (or its row, under a row policy) is selected.
    bool isSelected(const GridRow &row, int column) const;
    // The selection after the focus moved to the cell.
    void updateSelection(int rowIndex, int columnIndex, bool unused);

private:
    Q_DISABLE_COPY(GridViewSelectionHandler)
    ZVL_DECLARE_PRIVATE(GridViewSelectionHandler)
};

#endif // GRIDSELECTIONHANDLER_H
