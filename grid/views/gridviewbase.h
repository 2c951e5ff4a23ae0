// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWBASE_H
#define GRIDVIEWBASE_H

#include "gridviewoptions.h"

#include <gridmodelcontroller.h>
#include <gridmodelgroup.h>
#include <gridselection.h>
#include <relationeventargs.h>
#include <gridviewhost.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>

#include <memory>

class GridBase;
class GridViewBasePrivate;
class GridViewPrimitiveBase;

// The abstract base of every grid view: owns the model controller, the
// options and the root primitive of the view's scene, gathers every change
// between beginUpdate and endUpdate and applies the gathered set once.
class ZARVEL_GRID_EXPORT GridViewBase : public QObject, public GridViewHost
{
    Q_OBJECT
public:
    enum GridViewState
    {
        NoChanges = 0,
        ColumnsChanged = 1,
        ControllerChanged = 2,
        RequestUpdateLayout = 4,
        GroupExpanded = 8,
        GroupCollapsed = 16,
        FocusChanged = 32,
        UpdateMetrics = 64,
        RESERVEDFLAG0 = 128,
        ViewDestroying = 256
    };
    Q_DECLARE_FLAGS(GridViewStates, GridViewState)

    explicit GridViewBase(GridBase *grid);
    ~GridViewBase() override;

    // Marks the view as going, finalizes and deletes it.
    static void destroyView(GridViewBase *view);

    GridBase *grid() const;
    GridModelController *modelController() const override;
    GridViewOptions *options() const;
    GridViewPrimitiveBase *layout() const;
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model, const QModelIndex &rootIndex = QModelIndex());

    virtual void beginUpdate();
    virtual void endUpdate();
    bool isUpdating() const override;
    bool isDestroying() const override;
    void markColumnsChanged();
    void requestUpdateLayout(bool updateMetrics = false) override;
    void applyChanges(GridModelController::Changes controllerChanges, GridViewStates viewStates);
    // The view states of the change set being applied, none outside it.
    GridViewStates applyingStates() const;
    void controllerChanging();
    void controllerChanged(GridModelController::Changes changes);

    virtual void initialize();
    virtual void finalize();
    virtual void updateControllerModel();
    virtual void showColumnOnScreen(int oldColumnIndex, int columnIndex) = 0;
    virtual void updateOptions(GridViewOptionsAbstract::Changes changes);
    // Every concrete view makes its root primitive here, on the grid's
    // viewport; a view without one cannot be initialised.
    virtual GridViewPrimitiveBase *createLayout();

    QWidget *gridWidget() const override;
    bool hasModel() const override;
    int getRowCount() const override;
    const GridViewLayoutOptions &layoutOptions() const override;

Q_SIGNALS:
    void columnsUpdated();
    void groupExpanding(GridModelGroup *group, bool &allow);
    void groupExpanded(GridModelGroup *group);
    void groupCollapsing(GridModelGroup *group, bool &allow);
    void groupCollapsed(GridModelGroup *group);
    void filterActivated();
    void filterDeactivated();
    void focusRowChanged(int oldRowIndex, int rowIndex);
    void focusColumnChanged(int oldColumnIndex, int columnIndex);
    void relationConnecting(RelationEventArgs *args);
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection);
    void zoomChanged(int value);

protected:
    // Whether changed data may change row heights: table views under
    // automatic row height.
    virtual bool autoHeightFollowsData() const;
    // The announced focused cell is forgotten: the next change set reports
    // the focus anew.
    void resetAnnouncedFocus();

private:
    friend class GridViewInterfaceImpl;
    ZVL_DECLARE_PRIVATE(GridViewBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridViewBase::GridViewStates)

#endif // GRIDVIEWBASE_H
