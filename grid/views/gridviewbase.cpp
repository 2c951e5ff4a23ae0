// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "gridbase.h"
#include "gridviewinterfaceimpl_p.h"

#include <gridrowslayoutengineinterface.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewprimitivebase.h>
#include <relationeventargs.h>

#include <zarvelgridlogging_p.h>

#include <QtCore/qpointer.h>

class GridViewBasePrivate
{
public:
    GridBase *grid = nullptr;
    GridModelController *controller = nullptr;
    GridViewOptions *options = nullptr;
    GridViewPrimitiveBase *layout = nullptr;
    GridViewBase::GridViewStates pending;
    GridViewBase::GridViewStates applying;
    // The cell the focus signals last announced.
    int announcedRow = -1;
    int announcedColumn = -1;
    // Above 0 while the controller's pass runs into the view.
    int controllerPasses = 0;

    // A receiver of the controller's pass may destroy the view: the
    // controller is still inside that pass then, and goes once it has left.
    void releaseController()
    {
        if (controllerPasses > 0)
            controller->deleteLater();
        else
            delete controller;
        controller = nullptr;
    }
};

GridViewBase::GridViewBase(GridBase *grid)
    : QObject(grid)
    , zvl_d_GridViewBase(std::make_unique<GridViewBasePrivate>())
{
    zvl_d_GridViewBase->grid = grid;
}

GridViewBase::~GridViewBase()
{
    Q_D(GridViewBase);
    // Deleted without destroyView: what finalize would have released.
    d->pending = ViewDestroying;
    delete d->layout;
    d->layout = nullptr;
    if (d->controller)
        d->releaseController();
    delete d->options;
    d->options = nullptr;
}

void GridViewBase::destroyView(GridViewBase *view)
{
    if (!view)
        return;
    view->d_func()->pending = ViewDestroying;
    view->finalize();
    delete view;
}

GridBase *GridViewBase::grid() const
{
    return d_func()->grid;
}

GridModelController *GridViewBase::modelController() const
{
    return d_func()->controller;
}

GridViewOptions *GridViewBase::options() const
{
    return d_func()->options;
}

GridViewPrimitiveBase *GridViewBase::layout() const
{
    return d_func()->layout;
}

QAbstractItemModel *GridViewBase::model() const
{
    const GridModelController *controller = d_func()->controller;
    return controller ? controller->model() : nullptr;
}

void GridViewBase::setModel(QAbstractItemModel *model, const QModelIndex &rootIndex)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    beginUpdate();
    d->controller->setModel(model, rootIndex);
    endUpdate();
}

void GridViewBase::beginUpdate()
{
    if (GridModelController *controller = d_func()->controller)
        controller->beginUpdate();
}

void GridViewBase::endUpdate()
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    // A receiver of the pass may delete the view.
    QPointer<GridViewBase> guard(this);
    d->controller->endUpdate();
    if (!guard || !d->controller || d->controller->isDataUpdating() || isDestroying())
        return;
    const GridViewStates states = d->pending;
    d->pending = NoChanges;
    applyChanges(GridModelController::ControllerNoChanges, states);
}

bool GridViewBase::isUpdating() const
{
    const GridModelController *controller = d_func()->controller;
    return controller && controller->isDataUpdating();
}

bool GridViewBase::isDestroying() const
{
    return d_func()->pending.testFlag(ViewDestroying);
}

void GridViewBase::markColumnsChanged()
{
    d_func()->pending |= ColumnsChanged;
}

void GridViewBase::requestUpdateLayout(bool updateMetrics)
{
    Q_D(GridViewBase);
    if (isDestroying())
        return;
    beginUpdate();
    d->pending |= RequestUpdateLayout;
    if (updateMetrics)
        d->pending |= UpdateMetrics;
    endUpdate();
}

GridViewBase::GridViewStates GridViewBase::applyingStates() const
{
    return d_func()->applying;
}

void GridViewBase::controllerChanging()
{
    Q_D(GridViewBase);
    if (isDestroying() || !d->layout)
        return;
    d->layout->update();
}

void GridViewBase::controllerChanged(GridModelController::Changes changes)
{
    Q_D(GridViewBase);
    // A pass that only relays out applies no view states: they stay pending
    // for the view's own pass that follows, instead of being lost.
    if (changes == GridModelController::ControllerLayoutChanged) {
        QPointer<GridViewBase> guard(this);
        ++d->controllerPasses;
        applyChanges(changes, NoChanges);
        if (guard)
            --d->controllerPasses;
        return;
    }
    const GridViewStates states = d->pending & ~GridViewStates(ViewDestroying);
    d->pending &= ViewDestroying;
    QPointer<GridViewBase> guard(this);
    ++d->controllerPasses;
    applyChanges(changes, states);
    if (guard)
        --d->controllerPasses;
}

bool GridViewBase::autoHeightFollowsData() const
{
    return false;
}

void GridViewBase::resetAnnouncedFocus()
{
    Q_D(GridViewBase);
    d->announcedRow = -1;
    d->announcedColumn = -1;
}

void GridViewBase::applyChanges(GridModelController::Changes controllerChanges, GridViewStates viewStates)
{
    Q_D(GridViewBase);
    GridViewPrimitiveBase *layout = d->layout;
    if (!layout || !d->controller)
        return;
    if (viewStates.testFlag(UpdateMetrics))
        layout->createMetrics();
    if (controllerChanges == GridModelController::ControllerNoChanges && viewStates == NoChanges)
        return;
    if (controllerChanges == GridModelController::ControllerLayoutChanged) {
        layout->updateLayout();
        return;
    }

    QPointer<GridViewBase> guard(this);
    d->applying = viewStates;
    if (controllerChanges.testFlag(GridModelController::ControllerModelRowsChanged))
        layout->updateCustomValuesCache(false);
    const bool rowsOrData = controllerChanges.testFlag(GridModelController::ControllerRowsChanged)
        || controllerChanges.testFlag(GridModelController::ControllerDataChanged);
    if (rowsOrData) {
        if (GridRowsLayoutEngineInterface *engine = layout->rowsLayoutEngine())
            engine->resetVirtualRows();
        d->applying |= ControllerChanged;
    }

    bool relayout = false;
    bool reset = false;
    if (controllerChanges.testFlag(GridModelController::ControllerRowsChanged)
        || viewStates.testAnyFlags(ColumnsChanged | RequestUpdateLayout)) {
        relayout = reset = true;
    } else if ((viewStates & ~GridViewStates(ControllerChanged)) != NoChanges
               || controllerChanges.testFlag(GridModelController::ControllerLayoutChanged)) {
        relayout = true;
    }
    if (controllerChanges.testFlag(GridModelController::ControllerDataChanged) && autoHeightFollowsData()
        && d->options->rowAutoHeight())
        relayout = reset = true;

    if (viewStates.testFlag(ColumnsChanged)) {
        Q_EMIT columnsUpdated();
        if (!guard)
            return;
    }

    const bool focusToReport = viewStates.testFlag(FocusChanged)
        || d->controller->ensureFocus(d->options->keepFocusedRow());

    if (relayout) {
        if (reset)
            layout->resetAutoHeightMode();
        layout->updateLayout();
    } else {
        layout->updateRows(true);
        if (GridRowsPrimitiveAbstract *rows = layout->rowsPanel())
            rows->update();
    }

    if (focusToReport) {
        const int row = d->controller->focusedRowIndex();
        const int column = d->controller->focusedColumnIndex();
        if (viewStates.testFlag(FocusChanged) && column != d->announcedColumn)
            showColumnOnScreen(d->announcedColumn, column);
        if (row != d->announcedRow) {
            const int old = d->announcedRow;
            d->announcedRow = row;
            Q_EMIT focusRowChanged(old, row);
            if (!guard)
                return;
        }
        if (column != d->announcedColumn) {
            const int old = d->announcedColumn;
            d->announcedColumn = column;
            Q_EMIT focusColumnChanged(old, column);
            if (!guard)
                return;
            if (d->layout)
                d->layout->columnsArea()->update();
        }
    }
    d->applying = NoChanges;
}

void GridViewBase::initialize()
{
    Q_D(GridViewBase);
    d->controller = d->grid->createController(new GridViewInterfaceImpl(this));
    d->options = new GridViewOptions(this);
    d->layout = createLayout();
    if (!d->layout) {
        qCWarning(lcZarvelGrid, "GridViewBase: the view made no layout and cannot be shown");
        return;
    }
    d->layout->init(this);
}

void GridViewBase::finalize()
{
    Q_D(GridViewBase);
    setModel(nullptr, QModelIndex());
    delete d->layout;
    d->layout = nullptr;
    if (d->controller)
        d->releaseController();
}

void GridViewBase::updateControllerModel()
{ }

void GridViewBase::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    Q_D(GridViewBase);
    if (d->options)
        d->options->updateOptions(changes);
    requestUpdateLayout(true);
}

GridViewPrimitiveBase *GridViewBase::createLayout()
{
    return nullptr;
}

QWidget *GridViewBase::gridWidget() const
{
    return d_func()->grid;
}

bool GridViewBase::hasModel() const
{
    return model() != nullptr;
}

int GridViewBase::getRowCount() const
{
    const GridModelController *controller = d_func()->controller;
    return controller ? controller->getGridRowCount() : 0;
}

const GridViewLayoutOptions &GridViewBase::layoutOptions() const
{
    return *d_func()->options;
}

// --- the controller's side ----------------------------------------------------

GridViewInterfaceImpl::GridViewInterfaceImpl(GridViewBase *view)
    : m_view(view)
{ }

void GridViewInterfaceImpl::controllerChanging()
{
    if (m_view)
        m_view->controllerChanging();
}

void GridViewInterfaceImpl::controllerChanged(GridModelController::Changes changes)
{
    if (m_view)
        m_view->controllerChanged(changes);
}

void GridViewInterfaceImpl::raiseQueryRelation(RelationEventArgs *args)
{
    if (m_view)
        Q_EMIT m_view->relationConnecting(args);
}

void GridViewInterfaceImpl::raiseGroupExpanding(GridModelGroup *group, bool &allow)
{
    if (m_view)
        Q_EMIT m_view->groupExpanding(group, allow);
}

void GridViewInterfaceImpl::raiseGroupExpanded(GridModelGroup *group)
{
    if (m_view)
        Q_EMIT m_view->groupExpanded(group);
}

void GridViewInterfaceImpl::raiseGroupCollapsing(GridModelGroup *group, bool &allow)
{
    if (m_view)
        Q_EMIT m_view->groupCollapsing(group, allow);
}

void GridViewInterfaceImpl::raiseGroupCollapsed(GridModelGroup *group)
{
    if (m_view)
        Q_EMIT m_view->groupCollapsed(group);
}

void GridViewInterfaceImpl::raiseFilterActivated()
{
    if (m_view)
        Q_EMIT m_view->filterActivated();
}

void GridViewInterfaceImpl::raiseFilterDeactivated()
{
    if (m_view)
        Q_EMIT m_view->filterDeactivated();
}

void GridViewInterfaceImpl::raiseSelectionChanged(GridSelection *newSelection, GridSelection *oldSelection)
{
    if (m_view)
        Q_EMIT m_view->selectionChanged(newSelection, oldSelection);
}

// The view base keeps no columns of its own; the column list answers these
// where a view has one.
GridModelDataBinding *GridViewInterfaceImpl::dataBindingByColumnIndex(int)
{
    return nullptr;
}

int GridViewInterfaceImpl::getFirstColumnIndex() const
{
    return -1;
}

QString GridViewInterfaceImpl::getColumnCaption(int)
{
    return QString();
}

QString GridViewInterfaceImpl::getColumnTextFromValue(int, const QVariant &)
{
    return QString();
}

void GridViewInterfaceImpl::modelAboutToBeUpdated(bool modelChanging)
{
    if (m_view && modelChanging)
        m_view->resetAnnouncedFocus();
}

void GridViewInterfaceImpl::modelUpdated()
{
    if (m_view && !m_view->isDestroying())
        m_view->requestUpdateLayout(false);
}

void GridViewInterfaceImpl::columnInserted(int)
{ }

void GridViewInterfaceImpl::columnRemoved(GridModelDataBinding *)
{ }

void GridViewInterfaceImpl::headerChanged(GridModelDataBinding *, Qt::Orientation, const QVariant &)
{ }

int GridViewInterfaceImpl::keepGroupLevelExpanded() const
{
    return m_view && m_view->options() ? m_view->options()->keepGroupLevelExpanded() : -1;
}

bool GridViewInterfaceImpl::isDestroying()
{
    // A view already gone is as good as destroying.
    return !m_view || m_view->isDestroying();
}

bool GridViewInterfaceImpl::isTreeViewMode() const
{
    return m_view && m_view->grid() && m_view->grid()->inherits("TreeGrid");
}

bool GridViewInterfaceImpl::showWaitCursor() const
{
    return m_view && m_view->options() && m_view->options()->showWaitCursor();
}
