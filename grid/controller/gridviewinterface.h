// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWINTERFACE_H
#define GRIDVIEWINTERFACE_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelGrid/gridmodelcontroller.h>

#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

// Declares the purely abstract callbacks and queries through which a grid's model controller talks
// to its view. Calls run one way, from controller to view, and tell it of changes, group
// expansion, filtering, selection and columns. Answers come back as return values, through a bool
// passed by reference, or inside an argument object. The interface holds no state, so an
// implementation has to get its answers from the view itself.
class GridModelDataBinding;
class GridModelGroup;
class GridSelection;
class RelationEventArgs;

// The only way the controller reaches its view. The view creates the
// implementation and hands it to the controller, which deletes it.
class ZARVEL_GRID_EXPORT GridViewInterface
{
public:
    virtual ~GridViewInterface() = default;

    virtual void controllerChanging() = 0;
    virtual void controllerChanged(GridModelController::Changes changes) = 0;
    // The answer travels back inside args: its model() starts as null and stays null unless
    // setModel() is called on it.
    virtual void raiseQueryRelation(RelationEventArgs *args) = 0;
    // allow is a reference, so an implementation answers by writing to it; the void return carries
    // nothing.
    virtual void raiseGroupExpanding(GridModelGroup *group, bool &allow) = 0;
    virtual void raiseGroupExpanded(GridModelGroup *group) = 0;
    virtual void raiseGroupCollapsing(GridModelGroup *group, bool &allow) = 0;
    virtual void raiseGroupCollapsed(GridModelGroup *group) = 0;
    virtual void raiseFilterActivated() = 0;
    virtual void raiseFilterDeactivated() = 0;
    virtual void raiseSelectionChanged(GridSelection *newSelection, GridSelection *oldSelection) = 0;
    virtual GridModelDataBinding *dataBindingByColumnIndex(int columnIndex) = 0;
    virtual int getFirstColumnIndex() const = 0;
    virtual QString getColumnCaption(int modelColumn) = 0;
    virtual QString getColumnTextFromValue(int modelColumn, const QVariant &value) = 0;
    virtual void modelAboutToBeUpdated(bool modelChanging) = 0;
    virtual void modelUpdated() = 0;
    virtual void columnInserted(int modelColumn) = 0;
    virtual void columnRemoved(GridModelDataBinding *dataBinding) = 0;
    virtual void headerChanged(GridModelDataBinding *dataBinding, Qt::Orientation orientation, const QVariant &value)
        = 0;
    virtual int keepGroupLevelExpanded() const = 0;
    virtual bool isDestroying() = 0;
    virtual bool isTreeViewMode() const = 0;
    virtual bool showWaitCursor() const = 0;
};

#endif // GRIDVIEWINTERFACE_H
