// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWINTERFACEIMPL_P_H
#define GRIDVIEWINTERFACEIMPL_P_H

#include <gridviewinterface.h>

#include <QtCore/qpointer.h>

// Carries notices and questions from a grid's model controller to the view. Some calls only report
// an event, others expect an answer, either as a return value or through a reference argument.
// Expanding and collapsing a group come in pairs: the "ing" call can refuse through its flag,
// while the "ed" call takes the group alone.
class GridViewBase;

// The view's answers to its controller. The controller owns it and may
// outlive the view's QObject part while the view is being deleted, so the
// view is held guarded.
class GridViewInterfaceImpl : public GridViewInterface
{
public:
    explicit GridViewInterfaceImpl(GridViewBase *view);

    void controllerChanging() override;
    void controllerChanged(GridModelController::Changes changes) override;
    void raiseQueryRelation(RelationEventArgs *args) override;
    // The answer goes back through allow, which the caller owns.
    void raiseGroupExpanding(GridModelGroup *group, bool &allow) override;
    void raiseGroupExpanded(GridModelGroup *group) override;
    void raiseGroupCollapsing(GridModelGroup *group, bool &allow) override;
    void raiseGroupCollapsed(GridModelGroup *group) override;
    void raiseFilterActivated() override;
    void raiseFilterDeactivated() override;
    void raiseSelectionChanged(GridSelection *newSelection, GridSelection *oldSelection) override;
    GridModelDataBinding *dataBindingByColumnIndex(int columnIndex) override;
    int getFirstColumnIndex() const override;
    QString getColumnCaption(int modelColumn) override;
    QString getColumnTextFromValue(int modelColumn, const QVariant &value) override;
    void modelAboutToBeUpdated(bool modelChanging) override;
    void modelUpdated() override;
    void columnInserted(int modelColumn) override;
    void columnRemoved(GridModelDataBinding *dataBinding) override;
    void headerChanged(GridModelDataBinding *dataBinding, Qt::Orientation orientation, const QVariant &value) override;
    int keepGroupLevelExpanded() const override;
    bool isDestroying() override;
    bool isTreeViewMode() const override;
    bool showWaitCursor() const override;

private:
    // QPointer turns null in the QObject destructor, so it is still set while GridViewBase's own
    // destructor runs.
    QPointer<GridViewBase> m_view;
};

#endif // GRIDVIEWINTERFACEIMPL_P_H
