// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWHOSTIMPL_P_H
#define GRIDVIEWHOSTIMPL_P_H

#include <gridviewhost_p.h>

class GridViewBase;

// The view as its view primitive reaches it: each view keeps one for its
// whole life and hands it to the primitive's init; every call goes to the
// view's own function of the same name.
class GridViewHostImpl final : public GridViewHost
{
public:
    explicit GridViewHostImpl(GridViewBase *view) : m_view(view) { }

    GridViewBase *view() const { return m_view; }

    QWidget *gridWidget() const override;
    GridModelController *modelController() const override;
    bool hasModel() const override;
    int getRowCount() const override;
    bool isUpdating() const override;
    bool isDestroying() const override;
    bool isRowSizingEnabled() const override;
    const GridViewLayoutOptions &layoutOptions() const override;
    QVariant styleSheetSummaryItemHeight(bool group) const override;
    QWidget *rowCheckBox() const override;
    QWidget *rowRadioButton() const override;
    void requestUpdateLayout(bool recalculateMetrics) override;
    void initColumnHeaderOption(const GridColumnBase *column, GridHeaderStyleOption *option) const override;
    void showContextMenu(const QPoint &pos) override;
    void zoomIn() override;
    void zoomOut() override;
    void navigateUp(Qt::KeyboardModifiers modifiers) override;
    void navigateDown(Qt::KeyboardModifiers modifiers) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers) override;
    void navigateRight(Qt::KeyboardModifiers modifiers) override;
    void navigateTab(Qt::KeyboardModifiers modifiers) override;
    void navigateBacktab(Qt::KeyboardModifiers modifiers) override;
    void navigatePageUp(Qt::KeyboardModifiers modifiers) override;
    void navigatePageDown(Qt::KeyboardModifiers modifiers) override;
    bool navigateToRow(int rowIndex, Qt::KeyboardModifiers modifiers) override;
    bool navigateCancel() override;
    bool navigateReturn(Qt::KeyboardModifiers modifiers) override;
    bool navigateEditKey() override;
    bool navigateSelectCurrent(Qt::KeyboardModifiers modifiers) override;
    bool navigateSelectAll() override;
    bool typeIntoEditor(QKeyEvent *event) override;
    QList<GridFilterValueCondition *> columnValueConditions() const override;
    void deleteColumnFilterPopups() override;

private:
    GridViewBase *m_view;
};

// The handle the view hands to its primitives.
ZARVEL_GRID_EXPORT GridViewHost *zvl_view_host(GridViewBase *view);
ZARVEL_GRID_EXPORT const GridViewHost *zvl_view_host(const GridViewBase *view);
// The view behind a handle; null for a host that is no view's (a test's).
ZARVEL_GRID_EXPORT GridViewBase *zvl_host_view(const GridViewHost *host);

#endif // GRIDVIEWHOSTIMPL_P_H
