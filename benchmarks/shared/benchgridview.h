// SPDX-License-Identifier: MIT
// A grid view that answers the controller and shows nothing, for the
// benchmarks timing the controller alone.
#pragma once

#include <gridmodelcontroller.h>
#include <gridviewinterface.h>

// Stands in for a real grid view so that the controller runs with no display work behind its
// callbacks. Notifications are dropped, and questions get fixed neutral answers: null, an empty
// string, -1 or false. Only the tree mode is chosen by the benchmark; it is set at construction
// and stays the same for the view's lifetime.
class SilentView : public GridViewInterface
{
public:
    explicit SilentView(bool tree = false)
        : m_tree(tree)
    { }
    void controllerChanging() override { }
    void controllerChanged(GridModelController::Changes) override { }
    void raiseQueryRelation(RelationEventArgs *) override { }
    // The bool reference is left as the caller set it, so this view neither vetoes nor forces an
    // expansion; raiseGroupCollapsing does the same.
    void raiseGroupExpanding(GridModelGroup *, bool &) override { }
    void raiseGroupExpanded(GridModelGroup *) override { }
    void raiseGroupCollapsing(GridModelGroup *, bool &) override { }
    void raiseGroupCollapsed(GridModelGroup *) override { }
    void raiseFilterActivated() override { }
    void raiseFilterDeactivated() override { }
    void raiseSelectionChanged(GridSelection *, GridSelection *) override { }
    GridModelDataBinding *dataBindingByColumnIndex(int) override { return nullptr; }
    int getFirstColumnIndex() const override { return -1; }
    QString getColumnCaption(int) override { return QString(); }
    QString getColumnTextFromValue(int, const QVariant &) override { return QString(); }
    void modelAboutToBeUpdated(bool) override { }
    void modelUpdated() override { }
    void columnInserted(int) override { }
    void columnRemoved(GridModelDataBinding *) override { }
    void headerChanged(GridModelDataBinding *, Qt::Orientation, const QVariant &) override { }
    int keepGroupLevelExpanded() const override { return -1; }
    bool isDestroying() override { return false; }
    bool isTreeViewMode() const override { return m_tree; }
    bool showWaitCursor() const override { return false; }

private:
    bool m_tree;
};
