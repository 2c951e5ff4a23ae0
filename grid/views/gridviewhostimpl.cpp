// SPDX-License-Identifier: MIT
#include "gridviewhostimpl_p.h"

#include "gridviewbase.h"
#include "gridcolumn_p.h"

// Forwards the calls of a view host to the view behind m_view, so that code holding only the host
// can query the view, request layout and pass on navigation keys. The forwarders test nothing
// themselves, so m_view must point to a live view whenever one is called. zvl_host_view leads back
// from a host to its view, and the last two methods walk the view's columns for their filter
// conditions and filter popups.
QWidget *GridViewHostImpl::gridWidget() const { return m_view->gridWidget(); }
GridModelController *GridViewHostImpl::modelController() const { return m_view->modelController(); }
bool GridViewHostImpl::hasModel() const { return m_view->hasModel(); }
int GridViewHostImpl::getRowCount() const { return m_view->getRowCount(); }
bool GridViewHostImpl::isUpdating() const { return m_view->isUpdating(); }
bool GridViewHostImpl::isDestroying() const { return m_view->isDestroying(); }
bool GridViewHostImpl::isRowSizingEnabled() const { return m_view->isRowSizingEnabled(); }
// Returns a reference, not a copy; a caller that needs the values later should copy them.
const GridViewLayoutOptions &GridViewHostImpl::layoutOptions() const { return m_view->layoutOptions(); }
QVariant GridViewHostImpl::styleSheetSummaryItemHeight(bool group) const
{
    return m_view->styleSheetSummaryItemHeight(group);
}
QWidget *GridViewHostImpl::rowCheckBox() const { return m_view->rowCheckBox(); }
QWidget *GridViewHostImpl::rowRadioButton() const { return m_view->rowRadioButton(); }
void GridViewHostImpl::requestUpdateLayout(bool recalculateMetrics) { m_view->requestUpdateLayout(recalculateMetrics); }
void GridViewHostImpl::initColumnHeaderOption(const GridColumnBase *column, GridHeaderStyleOption *option) const
{
    m_view->initColumnHeaderOption(column, option);
}
void GridViewHostImpl::showContextMenu(const QPoint &pos) { m_view->showContextMenu(pos); }
void GridViewHostImpl::zoomIn() { m_view->zoomIn(); }
void GridViewHostImpl::zoomOut() { m_view->zoomOut(); }
void GridViewHostImpl::navigateUp(Qt::KeyboardModifiers modifiers) { m_view->navigateUp(modifiers); }
void GridViewHostImpl::navigateDown(Qt::KeyboardModifiers modifiers) { m_view->navigateDown(modifiers); }
void GridViewHostImpl::navigateLeft(Qt::KeyboardModifiers modifiers) { m_view->navigateLeft(modifiers); }
void GridViewHostImpl::navigateRight(Qt::KeyboardModifiers modifiers) { m_view->navigateRight(modifiers); }
void GridViewHostImpl::navigateTab(Qt::KeyboardModifiers modifiers) { m_view->navigateTab(modifiers); }
void GridViewHostImpl::navigateBacktab(Qt::KeyboardModifiers modifiers) { m_view->navigateBacktab(modifiers); }
void GridViewHostImpl::navigatePageUp(Qt::KeyboardModifiers modifiers) { m_view->navigatePageUp(modifiers); }
void GridViewHostImpl::navigatePageDown(Qt::KeyboardModifiers modifiers) { m_view->navigatePageDown(modifiers); }
// Navigation methods that return bool pass back the view's own answer; the void ones give the
// caller no sign of whether anything moved.
bool GridViewHostImpl::navigateToRow(int rowIndex, Qt::KeyboardModifiers modifiers)
{
    return m_view->navigateToRow(rowIndex, modifiers);
}
bool GridViewHostImpl::navigateCancel() { return m_view->navigateCancel(); }
bool GridViewHostImpl::navigateReturn(Qt::KeyboardModifiers modifiers) { return m_view->navigateReturn(modifiers); }
bool GridViewHostImpl::navigateEditKey() { return m_view->navigateEditKey(); }
bool GridViewHostImpl::navigateSelectCurrent(Qt::KeyboardModifiers modifiers)
{
    return m_view->navigateSelectCurrent(modifiers);
}
bool GridViewHostImpl::navigateSelectAll() { return m_view->navigateSelectAll(); }
bool GridViewHostImpl::typeIntoEditor(QKeyEvent *event) { return m_view->typeIntoEditor(event); }

GridViewBase *zvl_host_view(const GridViewHost *host)
{
    // dynamic_cast yields null both for a null host and for another implementation of the
    // interface, so callers must be ready for a null view.
    const auto *impl = dynamic_cast<const GridViewHostImpl *>(host);
    return impl ? impl->view() : nullptr;
}

// Conditions come in column order, with columns that have none left out. If only the first and
// third of three columns have one, the list holds two entries, so a position in it is not a column
// index. The entries are plain pointers, and the list does not keep the conditions alive.
QList<GridFilterValueCondition *> GridViewHostImpl::columnValueConditions() const
{
    QList<GridFilterValueCondition *> conditions;
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        // A column that is not a GridColumn is passed on as null by the cast; only a non-null
        // result is collected.
        if (GridFilterValueCondition *condition =
                GridColumnFilterAccess::valueCondition(qobject_cast<GridColumn *>(m_view->getColumn(i))))
            conditions.append(condition);
    }
    return conditions;
}

// Drops the popups only; the columns stay in the view. The column count is read again on each
// pass, so the loop bound follows the view's current state.
void GridViewHostImpl::deleteColumnFilterPopups()
{
    for (int i = 0; i < m_view->getColumnCount(); ++i) {
        // The cast gives null for other column types and for a null column, and both are skipped.
        if (auto *column = qobject_cast<GridColumn *>(m_view->getColumn(i)))
            column->deleteFilterPopup();
    }
}
