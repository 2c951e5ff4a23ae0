// SPDX-License-Identifier: MIT
#include "gridbase.h"
#include "gridviewbase.h"

#include <graphiccontrol.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridrowslayoutengineinterface_p.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewprimitivebase_p.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>

namespace
{
// A page from the focused row. A pinned row has no page (-1): the focus
// then stays rather than being cleared.
void focusPage(GridViewBase *view, bool up, Qt::KeyboardModifiers modifiers)
{
    const GridRow row = view->focusedRow();
    const GridViewPrimitiveBase *layout = view->layout();
    if (!row.isValid() || !layout)
        return;
    // The null third argument drops the cut offset, which matters for scrolling but not for
    // choosing a row to focus.
    const int target = layout->calculateNextPageRowIndex(row.rowIndex(), up, nullptr);
    if (target < 0)
        return;
    view->setFocusedRowIndex(target, modifiers, GridEditor::ActivateByKeyboardFocus);
}
} // namespace

void GridViewBase::navigatePageUp(Qt::KeyboardModifiers modifiers)
{
    focusPage(this, true, modifiers);
}

void GridViewBase::navigatePageDown(Qt::KeyboardModifiers modifiers)
{
    focusPage(this, false, modifiers);
}

void GridViewBase::scrollToRow(const GridRow &row, bool firstPosition)
{
    GridViewPrimitiveBase *layout = this->layout();
    GridModelController *controller = modelController();
    // Pinned rows lie outside the scrolled range, so there is no bar position to compute for them.
    if (!layout || !controller || !row.isValid() || row.isPinned())
        return;
    // Shown last: the row that starts the page ending with row. A negative
    // offset is how far that first row is cut.
    int offset = 0;
    // With firstPosition the row is its own anchor and offset stays 0, so the corrections for a
    // cut row below do not apply.
    const int anchor = firstPosition ? row.rowIndex()
                                     : layout->calculateNextPageRowIndex(row.rowIndex(), true, &offset);
    // Horizontal orientation stacks rows downwards, hence the vertical bar; otherwise rows run
    // sideways.
    QScrollBar *bar = layout->viewOrientation() == Qt::Horizontal ? verticalScrollBar() : horizontalScrollBar();
    if (anchor < 0 || !bar)
        return;
    int position = 0;
    if (layoutOptions().scrollRowStyle() == Zarvel::ScrollByPixel) {
        // The positions are made with the model's length.
        layout->getModelHeight();
        position = layout->getRowScrollPos(anchor);
        if (position < 0)
            return;
        // Subtracting a negative offset moves forward past the cut part: position 500 with offset
        // -12 gives 512, which brings the end of the target row into view.
        if (offset < 0)
            position -= offset;
    } else {
        int line = anchor;
        // Items scroll whole: a cut first row gives way to the next line.
        // A page that reaches the first row uncut starts there.
        const int lastScrolled = controller->getGridRowCount() - controller->getPinnedGridRowAtEndCount() - 1;
        // When the anchor is the target itself, the row alone overfills the page and stepping on
        // would scroll past it. The last scrolled row has no line after it to step to: 100 rows
        // with 3 pinned at the end make that row 96.
        if (!firstPosition && offset < 0 && anchor < row.rowIndex() && anchor < lastScrolled) {
            int next = -1;
            int length = 0;
            int count = 0;
            if (layout->iterateToNextLine(anchor, false, next, length, count) && next >= 0)
                line = next;
        }
        position = (line - controller->getPinnedGridRowAtBeginningCount()) * ZvlGridNormalScrollStep;
    }
    // QScrollBar clamps the value to its range. Its signal may run code that destroys the view, so
    // no member is used after this.
    bar->setValue(position);
}

void GridViewBase::scrollToIndex(const QModelIndex &index, bool topPosition)
{
    const GridRow row = getRow(index);
    if (row.isValid())
        scrollToRow(row, topPosition);
}

void GridViewBase::showRowOnScreen(int oldRowIndex, int newRowIndex)
{
    GridViewPrimitiveBase *layout = this->layout();
    const GridRow row = getRow(newRowIndex);
    if (!layout || !row.isValid())
        return;
    // A row already on screen is only repainted; scrolling it would make the view jump on each
    // focus move.
    if (isRowShowing(row)) {
        if (GridRowsPrimitiveAbstract *rows = layout->rowsPanel())
            rows->update();
        return;
    }
    // Both indexes are aligned by the layout first, so the direction is judged on comparable rows.
    const int alignedOld = layout->alignGridRowIndex(oldRowIndex, nullptr);
    const int alignedNew = layout->alignGridRowIndex(newRowIndex, nullptr);
    // A listener of the bar may take the view down.
    QPointer<GridViewBase> guard(this);
    // Moving from row 20 to 5 puts the row first on the page, and from 5 to 20 puts it last, so
    // the view scrolls no further than needed.
    scrollToRow(row, alignedOld >= alignedNew);
    if (!guard)
        return;
    // The layout is asked for again, since the scroll may have replaced the one fetched above.
    if (GridViewPrimitiveBase *current = this->layout())
        current->finishRowsScroll();
}

bool GridViewBase::isRowShowing(const GridRow &row) const
{
    const GridViewPrimitiveBase *layout = this->layout();
    const GridRowsLayoutEngineInterface *engine
        = layout ? GridViewPrimitiveBasePrivate::rowsLayoutEngine(layout) : nullptr;
    // Without a layout or an engine the answer is false, so showRowOnScreen goes on to try
    // scrolling.
    return row.isValid() && engine && engine->isRowVisible(row.rowIndex());
}

void GridViewBase::updateFocusedGP()
{
    GridViewPrimitiveBase *layout = this->layout();
    GraphicControl *control = layout ? layout->control() : nullptr;
    GridRowsLayoutEngineInterface *engine = layout ? GridViewPrimitiveBasePrivate::rowsLayoutEngine(layout) : nullptr;
    GridModelController *controller = modelController();
    if (!control || !engine || !controller)
        return;
    // Typing into the find panel goes on there.
    if (const GraphicPrimitive *panel = layout->findPanel()) {
        // Walks up from the focused primitive, so focus on a child nested anywhere inside the
        // panel counts too.
        for (const GraphicPrimitive *p = control->focusGP(); p; p = p->parentGP()) {
            if (p == panel)
                return;
        }
    }
    bool rowItemFound = false;
    // rowItemFound separates two cases that both give a null target: no item for the focused row,
    // and an item without a cell to focus.
    GraphicPrimitive *target = engine->focusCellPrimitive(controller->focusedColumnIndex(), &rowItemFound);
    if (!rowItemFound)
        return;
    // The row has an item but no cell primitive, so the layout itself takes the focus.
    if (!target)
        target = layout;
    QWidget *grid = gridWidget();
    const QWidget *focused = QApplication::focusWidget();
    // Real focus is set only when the grid or a child already holds it; otherwise the target is
    // just made active, so another widget keeps the keyboard. The equality test is needed because
    // isAncestorOf is false for the widget itself.
    if (grid && focused && (focused == grid || grid->isAncestorOf(focused)))
        target->setFocus();
    else
        control->setActiveGP(target);
}
