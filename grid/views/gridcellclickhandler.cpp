// SPDX-License-Identifier: MIT
#include "gridcellclickhandler.h"
#include "grideventargs.h"
#include "gridselectionhandler.h"
#include "gridviewbase.h"

#include <graphiccontrol.h>
#include <gridpersistentrow.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>

// Turns the mouse events of one click gesture into focus moves and click signals. A press records
// whether the cell already had the focus and then moves the focus there; the release moves it
// again under a click policy and emits the row signal followed by the cell signal. A double click
// marks the gesture, so that the release after it reports a double click instead of a click. The
// flags kept here carry this from event to event. Focus moves and signals can run foreign code
// that destroys the view, so the view is held by a guarded pointer and tested again after them.
class CellMouseClickHandlerPrivate
{
public:
    QPointer<GridViewBase> view;
    // Null when the view had no model controller; the row index is then -1 and the row counts as
    // invalid.
    std::unique_ptr<GridPersistentRow> row;
    int columnIndex = -1;
    bool pressed = false;
    bool dblClicked = false;
    // Set by a left press before it moves the focus; the release and the double click choose their
    // activation policy by it.
    bool pressedOnFocused = false;

    // A missing view, layout or control counts as not dragging. While this holds, press and double
    // click return false, and the release skips its focus move but still emits its signals.
    bool dragging() const
    {
        const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
        const GraphicControl *control = layout ? layout->control() : nullptr;
        return control && control->dragDropState() == 2;
    }
    int rowIndex() const { return row ? row->row().rowIndex() : -1; }
    bool rowValid() const { return row && row->isValid(); }
};

CellMouseClickHandler::CellMouseClickHandler(GridViewBase *view, const GridRow &row, int columnIndex)
    : zvl_d_CellMouseClickHandler(std::make_unique<CellMouseClickHandlerPrivate>())
{
    Q_D(CellMouseClickHandler);
    d->view = view;
    d->columnIndex = columnIndex;
    if (GridModelController *controller = view ? view->modelController() : nullptr) {
        d->row = std::make_unique<GridPersistentRow>(controller, QModelIndex());
        d->row->set(row);
    }
}

// The private class is complete only in this source file, and the unique pointer to it needs the
// complete type to delete it.
CellMouseClickHandler::~CellMouseClickHandler() = default;

bool CellMouseClickHandler::isPressed() const
{
    Q_D(const CellMouseClickHandler);
    return d->pressed;
}

bool CellMouseClickHandler::isDblClicked() const
{
    Q_D(const CellMouseClickHandler);
    return d->dblClicked;
}

bool CellMouseClickHandler::mousePress(QMouseEvent *event, bool selectOnly)
{
    Q_D(CellMouseClickHandler);
    // Set before any check, so isPressed is true even for a press that is then turned down.
    d->pressed = true;
    GridViewBase *view = d->view;
    if (!view || d->dragging())
        return false;
    if (event->button() == Qt::LeftButton) {
        // Must be read before setCellFocus, after which the pressed cell could itself be the
        // focused one. With the focus on row 3, column 1, a press on row 3, column 2 gives false
        // and so the NoFocused policy.
        d->pressedOnFocused = d->rowValid() && d->rowIndex() == view->focusedRowIndex()
            && d->columnIndex == view->focusedColumnIndex();
        GridEditor::ActivationPolicy policy = d->pressedOnFocused ? GridEditor::ActivateByMousePressFocused
                                                                  : GridEditor::ActivateByMousePressNoFocused;
        // Overrides both policies chosen above, whether or not the cell had the focus.
        if (selectOnly)
            policy = GridEditor::SelectCurrentEvent;
        return view->setCellFocus(d->rowIndex(), d->columnIndex, event->modifiers(), policy);
    }
    if (event->button() == Qt::RightButton) {
        // A right click on a selected cell keeps the selection for the
        // context menu; elsewhere it moves it as a plain click does.
        GridViewSelectionHandler *selection = view->selectionHandler();
        // The flag is meant for this one focus move and is cleared right after it; left on, it
        // would carry over to later moves.
        selection->setKeepSelected(true);
        QPointer<GridViewBase> guard(view);
        const bool moved = view->setCellFocus(d->rowIndex(), d->columnIndex, Qt::NoModifier, GridEditor::NotActivate);
        // The selection handler was obtained from the view, so it is touched again only if the
        // view survived the focus move.
        if (guard)
            selection->setKeepSelected(false);
        return moved;
    }
    return false;
}

void CellMouseClickHandler::mouseRelease(QMouseEvent *event, bool selectOnly)
{
    Q_D(CellMouseClickHandler);
    QPointer<GridViewBase> view = d->view;
    if (!view)
        return;
    // The handler goes with the view or with the next press: keep what the
    // signals need.
    const bool dblClicked = d->dblClicked;
    // After a double click the focus move has already been tried in mouseDblClick, so the release
    // does not repeat it.
    if (d->rowValid() && !d->dragging() && event->button() == Qt::LeftButton && !dblClicked && !selectOnly) {
        view->setCellFocus(d->rowIndex(), d->columnIndex, event->modifiers(),
                           d->pressedOnFocused ? GridEditor::ActivateByClickFocused
                                               : GridEditor::ActivateByClickNoFocused);
        if (!view)
            return;
    }
    // Row, column and flags are settled before the first signal. From there on only locals are
    // used, because a slot may lead to this handler being destroyed.
    const GridRow row = d->row ? d->row->row() : GridRow();
    const int columnIndex = d->columnIndex;
    d->pressed = false;
    d->dblClicked = false;
    RowClickEventArgs rowArgs(row);
    CellClickEventArgs cellArgs(GridCell(row, columnIndex));
    if (dblClicked)
        Q_EMIT view->rowDblClicked(&rowArgs);
    else
        Q_EMIT view->rowClicked(&rowArgs);
    // Any slot may delete the view, so it is tested again before the next signal and before the
    // repaint.
    if (!view)
        return;
    if (dblClicked)
        Q_EMIT view->cellDblClicked(&cellArgs);
    else
        Q_EMIT view->cellClicked(&cellArgs);
    if (!view)
        return;
    if (GridViewPrimitiveBase *layout = view->layout()) {
        if (GridRowsPrimitiveAbstract *rows = layout->rowsPanel())
            rows->update();
    }
}

bool CellMouseClickHandler::mouseDblClick(QMouseEvent *event, bool selectOnly)
{
    Q_D(CellMouseClickHandler);
    // Set even when the checks below fail, so the coming release emits the double click signals.
    // Qt sends press, release, double click, release: the first release reports a click, the
    // second a double click.
    d->dblClicked = true;
    GridViewBase *view = d->view;
    if (!view || d->dragging() || event->button() != Qt::LeftButton || !d->rowValid())
        return false;
    // Reports success without moving the focus or asking for an editor.
    if (selectOnly)
        return true;
    return view->setCellFocus(d->rowIndex(), d->columnIndex, event->modifiers(),
                              d->pressedOnFocused ? GridEditor::ActivateByDblClickFocused
                                                  : GridEditor::ActivateByDblClickNoFocused);
}
