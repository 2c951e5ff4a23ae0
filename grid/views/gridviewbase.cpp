// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "gridbase.h"
#include "gridcellbuttoninfo.h"
#include "gridcolumn.h"
#include "gridcolumn_p.h"
#include "gridcolumneventargs.h"
#include "gridcolumnheaderlayout.h"
#include "gridfindpanelinterface_p.h"
#include "gridfieldchooserprovider.h"
#include "grideventargs.h"
#include "gridstylesheetinfo.h"
#include "gridviewcommands_p.h"
#include "gridcellclickhandler.h"
#include "grideditorrepository.h"
#include "gridselectionhandler.h"
#include "gridviewhostimpl_p.h"
#include "gridviewpanels_p.h"
#include "gridviewinterfaceimpl_p.h"
#include "gridfilterdialoginterface_p.h"

#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridsqlsupport.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridviewlayoutprimitive.h>

#include <gridgroupingpanelinterface_p.h>
#include <gridrowslayoutengineinterface_p.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewprimitivebase_p.h>
#include <relationeventargs.h>

#include <zarvelgridlogging_p.h>

#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtPrintSupport/qprinter.h>
#include <QtPrintSupport/qprintpreviewdialog.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qscrollbar.h>

#include <algorithm>
#include <vector>

namespace
{
// Runs a grid view: it owns the model controller, options, header layout, primitive layout and
// columns, and turns their changes into relayouts, repaints and signals. Changes are made between
// beginUpdate and endUpdate, which nest through the controller, and leave flags in pending; a
// finished update hands them to applyChanges. The controller calls back through
// GridViewInterfaceImpl. Signal receivers may delete the view, so methods keep a QPointer to it
// and test that before touching members again. Focus moves pass through setCellFocus, which closes
// editors and submits data before the controller's focus changes.
GridGroupingPanelInterface *groupingPanelOf(const GridViewBase *view)
{
    const GridViewPrimitiveBase *root = view && !view->isDestroying() ? view->layout() : nullptr;
    // The stored handle counts only while the layout has a grouping panel of its own, so both are
    // asked.
    return root && root->groupingPanel() ? zvl_view_grouping_panel(view) : nullptr;
}

void setFieldChooserShown(GridViewBase *view, bool shown)
{
    // Without a group-by panel, or with the chooser already in the wanted state, nothing happens
    // and no relayout is spent.
    GridGroupingPanelInterface *panel = groupingPanelOf(view);
    if (!panel || panel->isFieldChooserVisible() == shown)
        return;
    panel->setFieldChooserVisible(shown);
    view->requestUpdateLayout(false);
}
} // namespace

// The view's state. The controller, layout, header and options are null until initialize has run,
// and all but the options are null again after finalize, so methods test them before use.
class GridViewBasePrivate
{
public:
    explicit GridViewBasePrivate(GridViewBase *view) : host(view) { }

    static GridViewHostImpl *hostOf(const GridViewBase *view)
    {
        // The host is handed out from const views too; zvl_view_host gives the const back through
        // the return type of its const overload.
        return &const_cast<GridViewBasePrivate *>(view->d_func())->host;
    }
    static GridViewBasePrivate *get(GridViewBase *view) { return view->d_func(); }
    static const GridViewBasePrivate *get(const GridViewBase *view) { return view->d_func(); }

    GridViewHostImpl host;
    // The handles of the panels the view primitive made, given by the
    // panels themselves (they live above the view).
    GridFindPanelInterface *findPanel = nullptr;
    GridGroupingPanelInterface *groupingPanel = nullptr;
    GridBase *grid = nullptr;
    // Owned, but let go only through releaseController, which knows whether a pass of it is still
    // running.
    GridModelController *controller = nullptr;
    GridViewOptions *options = nullptr;
    GridViewPrimitiveBase *layout = nullptr;
    GridColumnHeaderLayout *header = nullptr;
    // The states gathered since the last pass. ViewDestroying lives here too and must survive when
    // the others are taken out, since isDestroying reads it.
    GridViewBase::GridViewStates pending;
    // The states of the pass now running, for code called from inside it to ask through
    // applyingStates.
    GridViewBase::GridViewStates applying;
    // The cell the focus signals last announced.
    int announcedRow = -1;
    int announcedColumn = -1;
    // Above 0 while the controller's pass runs into the view.
    int controllerPasses = 0;
    // The activation policy of the focus change being applied, 0 outside.
    GridEditor::ActivationPolicy focusPolicy;
    std::unique_ptr<GridViewSelectionHandler> selection;
    std::unique_ptr<CellMouseClickHandler> clickHandler;
    bool editorShown = false;
    // Whether the new-item row holds values worth keeping.
    bool newRowModified = false;
    // The column list (a column's index is its position) and the grouped
    // columns in grouping order; the header layout keeps the visual order.
    QList<GridColumnBase *> columns;
    // Holds the same pointers as the column list, in grouping order and without owning them;
    // columnDeleted takes a leaving column out.
    QList<GridColumnBase *> groupColumns;
    mutable GridViewCommandState commands;
    // The kept custom filter dialog: a child of the grid widget, which may
    // take it along; the interface is valid while the dialog lives.
    QPointer<QDialog> filterDialog;
    GridFilterDialogInterface *filterDialogInterface = nullptr;
    std::vector<std::unique_ptr<GridFieldChooserProvider>> fieldChooserProviders;
    // Paints and prints running, and the columns the model dropped meanwhile.
    int paintPasses = 0;
    // Guarded, because a column may be deleted in another way before its queued removal runs.
    QList<QPointer<GridColumnBase>> droppedColumns;
    // True while a removal call waits in the event queue, so that further paints do not queue
    // another.
    bool droppedColumnsQueued = false;
    // The options objects made for the view, in the order made; one the
    // host deletes drops out.
    QList<QPointer<GridViewOptionsAbstract>> optionsObjects;

    void resetColumnIndexes(qsizetype from = 0)
    {
        // Only positions from the given one on can have shifted: taking column 2 out of five
        // leaves the indexes of 0 and 1 valid and clears those of the columns now at 2 and 3.
        for (qsizetype i = from; i < columns.size(); ++i)
            GridColumnBasePrivate::get(columns.at(i))->cachedIndex = -1;
    }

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
    , zvl_d_GridViewBase(std::make_unique<GridViewBasePrivate>(this))
{
    Q_D(GridViewBase);
    // Only the grid and the selection handler are set here. The rest waits for initialize, which
    // needs createLayout of the derived view, and a virtual call from this constructor would not
    // reach that class.
    d->grid = grid;
    d->selection = std::make_unique<GridViewSelectionHandler>(this);
}

GridViewBase::~GridViewBase()
{
    Q_D(GridViewBase);
    // Deleted without destroyView: what finalize would have released.
    d->pending = ViewDestroying;
    // With the destroying flag set, requestUpdateLayout and the controller callbacks return early,
    // so the teardown below starts no new pass. After destroyView most members are already null
    // and these steps do nothing more.
    destroyFilterDialog();
    // The layout primitive may belong to a derived view already gone: it
    // hears nothing of the columns leaving. The columns' bindings belong to
    // the controller: columns go before it.
    delete d->layout;
    d->layout = nullptr;
    // The header must still exist here, because columns leaving take their items out of it.
    removeColumns();
    delete d->header;
    d->header = nullptr;
    if (d->controller)
        d->releaseController();
    delete d->options;
    d->options = nullptr;
    d->fieldChooserProviders.clear();
}

void GridViewBase::destroyView(GridViewBase *view)
{
    if (!view)
        return;
    // The flag goes up before finalize, which runs while the derived object is still whole, so its
    // overrides are reached. From the destructor alone they would not be.
    view->d_func()->pending = ViewDestroying;
    view->finalize();
    delete view;
}

GridViewCommandState *GridViewBase::commandState() const
{
    Q_D(const GridViewBase);
    return &d->commands;
}

GridBase *GridViewBase::grid() const
{
    Q_D(const GridViewBase);
    return d->grid;
}

GridModelController *GridViewBase::modelController() const
{
    Q_D(const GridViewBase);
    return d->controller;
}

GridViewOptions *GridViewBase::options() const
{
    Q_D(const GridViewBase);
    return d->options;
}

GridViewPrimitiveBase *GridViewBase::layout() const
{
    Q_D(const GridViewBase);
    return d->layout;
}

GridColumnHeaderLayout *GridViewBase::headerLayout() const
{
    Q_D(const GridViewBase);
    return d->header;
}

QAbstractItemModel *GridViewBase::model() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->model() : nullptr;
}

void GridViewBase::setModel(QAbstractItemModel *model, const QModelIndex &rootIndex)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    // The update pair makes the swap one change for the view: what the controller reports
    // meanwhile is gathered until endUpdate. A null model is allowed and is how finalize detaches
    // the data.
    beginUpdate();
    d->controller->setModel(model, rootIndex);
    endUpdate();
}

void GridViewBase::beginUpdate()
{
    Q_D(GridViewBase);
    if (GridModelController *controller = d->controller)
        controller->beginUpdate();
}

void GridViewBase::endUpdate()
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    // A receiver of the pass may delete the view.
    QPointer<GridViewBase> guard(this);
    // This may run a whole pass through controllerChanged, which takes the pending states with it.
    d->controller->endUpdate();
    // In a nested update the controller is still updating: the states stay pending for the
    // outermost endUpdate.
    if (!guard || !d->controller || d->controller->isDataUpdating() || isDestroying())
        return;
    // What no controller pass took is applied here. The member is emptied before the pass runs, so
    // states that a receiver adds during it are kept for the next one.
    const GridViewStates states = d->pending;
    d->pending = NoChanges;
    applyChanges(GridModelController::ControllerNoChanges, states);
}

bool GridViewBase::isUpdating() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller && controller->isDataUpdating();
}

bool GridViewBase::isDestroying() const
{
    Q_D(const GridViewBase);
    return d->pending.testFlag(ViewDestroying);
}

void GridViewBase::markColumnsChanged()
{
    // Sets the flag and nothing else. The change is seen at the next pass, so the call belongs
    // inside an update pair.
    Q_D(GridViewBase);
    d->pending |= ColumnsChanged;
}

void GridViewBase::requestUpdateLayout(bool updateMetrics)
{
    Q_D(GridViewBase);
    if (isDestroying())
        return;
    // The flags are set inside the pair, so the closing endUpdate finds them. When the caller
    // already holds an update open, this only records the wish, and several requests end in one
    // relayout.
    beginUpdate();
    d->pending |= RequestUpdateLayout;
    if (updateMetrics)
        d->pending |= UpdateMetrics;
    endUpdate();
}

GridViewBase::GridViewStates GridViewBase::applyingStates() const
{
    Q_D(const GridViewBase);
    return d->applying;
}

void GridViewBase::controllerChanging()
{
    Q_D(GridViewBase);
    if (isDestroying() || !d->layout)
        return;
    // The header is measured before the pass, while the pending flags are still there to read.
    // They are not cleared here: controllerChanged or endUpdate takes them later.
    if (d->header && d->pending.testAnyFlags(ColumnsChanged | UpdateMetrics))
        d->header->updateMetrics(d->pending.testFlag(ColumnsChanged));
    d->layout->update();
}

void GridViewBase::controllerChanged(GridModelController::Changes changes)
{
    Q_D(GridViewBase);
    // A pass that only relays out applies no view states: they stay pending
    // for the view's own pass that follows, instead of being lost.
    if (changes == GridModelController::ControllerLayoutChanged) {
        // The pass can delete the view, and the counter with it, so it is lowered only if the view
        // is still there.
        QPointer<GridViewBase> guard(this);
        ++d->controllerPasses;
        applyChanges(changes, NoChanges);
        if (guard)
            --d->controllerPasses;
        return;
    }
    // Takes every state but the destroying flag, then leaves that flag alone in pending, so
    // isDestroying keeps its answer during and after the pass.
    const GridViewStates states = d->pending & ~GridViewStates(ViewDestroying);
    d->pending &= ViewDestroying;
    QPointer<GridViewBase> guard(this);
    // While this is above 0, releaseController defers the controller's deletion, since its code is
    // still on the call stack.
    ++d->controllerPasses;
    applyChanges(changes, states);
    if (guard)
        --d->controllerPasses;
}

bool GridViewBase::autoHeightFollowsData() const
{
    // The base view does not measure rows again when only data changed. A view that returns true
    // gets a full relayout from applyChanges on a data change, provided row auto height is on.
    return false;
}

void GridViewBase::resetAnnouncedFocus()
{
    Q_D(GridViewBase);
    // With -1 in both, the next focus report differs from the stored cell for any real row or
    // column, and the signals go out again even for the same numbers.
    d->announcedRow = -1;
    d->announcedColumn = -1;
}

void GridViewBase::applyChanges(GridModelController::Changes controllerChanges, GridViewStates viewStates)
{
    Q_D(GridViewBase);
    // One pass in a fixed order: metrics, row caches, column signal, layout, selection, scrolling,
    // focus signals. Each step relies on the ones before it; scrolling, for instance, needs the
    // rows already laid out. Most steps can reach host code, so the guard is tested after them and
    // the pass ends at once when the view has gone.
    GridViewPrimitiveBase *layout = d->layout;
    if (!layout || !d->controller)
        return;
    if (viewStates.testFlag(UpdateMetrics)) {
        // New metrics come first because the layout below measures with them.
        layout->createMetrics();
        // Zoom, font and style reach the cell buttons' widths here.
        for (int i = 0, count = getColumnCount(); i < count; ++i) {
            if (const auto *column = qobject_cast<GridColumn *>(getColumn(i))) {
                for (GridCellButtonInfo *info : column->buttonInfos())
                    info->updateMetrics();
            }
        }
    }
    if (controllerChanges == GridModelController::ControllerNoChanges && viewStates == NoChanges)
        return;
    // An exact comparison: only a change of layout and nothing else takes this short way, which
    // skips selection, focus and signals.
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
        // Rows or data changed, so what the layout engine holds for its virtual rows is reset
        // before anything is measured.
        if (GridRowsLayoutEngineInterface *engine = GridViewPrimitiveBasePrivate::rowsLayoutEngine(layout))
            engine->resetVirtualRows();
        // Added to the applying states alone. The relayout decision below reads viewStates, so
        // this mark does not force a relayout for a mere data change.
        d->applying |= ControllerChanged;
    }

    // Two degrees of work. Changed rows, columns or an explicit request relayout and drop the
    // automatic heights; another view state, such as FocusChanged alone, relayouts but keeps them.
    // ControllerDataChanged alone sets neither and ends in updating and repainting the rows.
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
        // Sent before the layout is updated, so changes that receivers make to the columns are
        // already in when it measures.
        Q_EMIT columnsUpdated();
        if (!guard)
            return;
    }

    // The controller is asked to ensure the focus only when no focus change is pending; a true
    // answer is reported below like a move, but without scrolling or changing the selection.
    const bool focusToReport = viewStates.testFlag(FocusChanged)
        || d->controller->ensureFocus(d->options->keepFocusedRow());

    if (relayout) {
        if (reset)
            layout->resetAutoHeightMode();
        // The new scroll ranges move the grid's bars, whose listeners may
        // drop the view.
        layout->updateLayout();
        // Both are tested: the view may have gone, or may live on after finalize without a layout.
        if (!guard || !d->layout)
            return;
    } else {
        // No geometry changed: the rows take their new contents in place and the panel is
        // repainted.
        layout->updateRows(true);
        if (GridRowsPrimitiveAbstract *rows = layout->rowsPanel())
            rows->update();
    }

    if (focusToReport) {
        if (viewStates.testFlag(FocusChanged) && d->options->selectionPolicy() != GridViewOptions::IgnoreSelection) {
            // The selection follows the focus before the focus signals go out, so their receivers
            // already see the new selection. The handler reads the modifiers and policy that
            // setCellFocus stored for this pass.
            d->selection->updateSelection(d->controller->focusedRowIndex(), d->controller->focusedColumnIndex(), true);
            if (!guard || !d->controller)
                return;
        }
        // Read only now, because receivers of the selection signal may have moved the focus once
        // more.
        const int row = d->controller->focusedRowIndex();
        const int column = d->controller->focusedColumnIndex();
        // A focus moved by a mouse gesture other than a click stays where
        // the pointer put it.
        const bool follow = viewStates.testFlag(FocusChanged) && !(d->focusPolicy & GridEditor::OtherMouseEvents);
        if (follow && row != d->announcedRow) {
            // Scrolls before the announcement, while announcedRow still holds the row being left,
            // which the call needs as its starting point.
            showRowOnScreen(d->announcedRow, row);
            if (!guard || !d->controller)
                return;
        }
        if (follow && column != d->announcedColumn)
            showColumnOnScreen(d->announcedColumn, column);
        if (row != d->announcedRow) {
            const int old = d->announcedRow;
            // Stored before the signal: a receiver that starts another pass then finds this row
            // already announced and does not get the same signal twice.
            d->announcedRow = row;
            Q_EMIT focusRowChanged(old, row);
            if (!guard)
                return;
        }
        if (column != d->announcedColumn) {
            const int old = d->announcedColumn;
            // Stored first for the same reason as the row above.
            d->announcedColumn = column;
            Q_EMIT focusColumnChanged(old, column);
            if (!guard)
                return;
            if (d->layout)
                d->layout->columnsArea()->update();
        }
        // The primitives' focus handlers may drop the view.
        updateFocusedGP();
        if (!guard)
            return;
    }
    d->applying = NoChanges;
}

bool GridViewBase::isValueToTextWatched() const
{
    // The signal is looked up once for the process; after that only the connection test runs on
    // each call.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&GridViewBase::editorValueToText);
    return isSignalConnected(signal);
}

void GridViewBase::initialize()
{
    Q_D(GridViewBase);
    // The controller comes first and gets an interface object through which it calls back into
    // this view. Options and header must exist before createLayout and the layout's init, since
    // both may ask the view for them.
    d->controller = d->grid->createController(new GridViewInterfaceImpl(this));
    d->options = new GridViewOptions(this);
    d->header = new GridColumnHeaderLayout(this);
    d->layout = createLayout();
    // The view stays half made here, with a controller, options and header but no layout. Methods
    // that paint or measure test the layout and do nothing.
    if (!d->layout) {
        qCWarning(lcZarvelGrid, "GridViewBase: the view made no layout and cannot be shown");
        return;
    }
    // The host is set before init, so it is in place for whatever init builds.
    GridViewPrimitiveBasePrivate::setHost(d->layout, &d->host);
    d->layout->init(this);
    createActions();
}

void GridViewBase::finalize()
{
    Q_D(GridViewBase);
    // Teardown order matters. The dialog goes first, then the model is detached while columns and
    // layout still exist to answer the controller's callbacks. Columns go before the layout and
    // header, which hear of each one leaving, and the controller goes last because the columns'
    // bindings belong to it. The options stay until the destructor.
    destroyFilterDialog();
    d->clickHandler.reset();
    removeActions();
    setModel(nullptr, QModelIndex());
    removeColumns();
    delete d->layout;
    d->layout = nullptr;
    delete d->header;
    d->header = nullptr;
    if (d->controller)
        d->releaseController();
}

void GridViewBase::updateControllerModel()
{ }

void GridViewBase::optionsCreated(GridViewOptionsAbstract *options)
{
    Q_D(GridViewBase);
    // Entries of deleted options objects are null by now and are swept out, so the list does not
    // grow with each object made.
    d->optionsObjects.removeAll(nullptr);
    d->optionsObjects.append(options);
}

void GridViewBase::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    Q_D(GridViewBase);
    // Every options object renews itself before the relayout measures with
    // it (a banded view's band font follows the column font). One a host
    // made may be a Python object, whose handler may delete the view.
    const QPointer<GridViewBase> self(this);
    // A copy is walked, because a handler may create or delete options objects and so change the
    // member list meanwhile.
    const QList<QPointer<GridViewOptionsAbstract>> objects = d->optionsObjects;
    for (const QPointer<GridViewOptionsAbstract> &options : objects) {
        if (options)
            options->updateOptions(changes);
        if (!self)
            return;
    }
    if (GridFindPanelInterface *panel = findPanel())
        panel->updateOptions();
    // Asks for new metrics as well, since fonts, zoom or sizes may be among the changed options.
    requestUpdateLayout(true);
}

GridViewPrimitiveBase *GridViewBase::createLayout()
{
    // A view that can be shown must override this; initialize warns on null and stops.
    return nullptr;
}

QWidget *GridViewBase::gridWidget() const
{
    Q_D(const GridViewBase);
    return d->grid;
}

bool GridViewBase::hasModel() const
{
    return model() != nullptr;
}

int GridViewBase::getRowCount() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->getGridRowCount() : 0;
}

const GridViewLayoutOptions &GridViewBase::layoutOptions() const
{
    Q_D(const GridViewBase);
    // Dereferenced without a test: callers may use it only between initialize and the destructor.
    return *d->options;
}

QVariant GridViewBase::styleSheetSummaryItemHeight(bool group) const
{
    Q_D(const GridViewBase);
    // An unset height comes back as an invalid variant, which the caller takes as no style-sheet
    // value.
    return GridStyleSheetInfo::getProperty(d->grid, group ? GridStyleSheetInfo::SummaryGroupItemHeight
                                                                 : GridStyleSheetInfo::SummaryItemHeight);
}

QWidget *GridViewBase::rowCheckBox() const
{
    Q_D(const GridViewBase);
    return GridStyleSheetInfo::getRowCheckBox(d->grid);
}

QWidget *GridViewBase::rowRadioButton() const
{
    Q_D(const GridViewBase);
    return GridStyleSheetInfo::getRowRadioButton(d->grid);
}

// --- columns --------------------------------------------------------------------

GridColumnBase *GridViewBase::addColumn(int modelColumn, const QString &caption)
{
    Q_D(GridViewBase);
    const QAbstractItemModel *m = model();
    // The bound is the column count below the controller's root index, not that of the model's top
    // level; the two can differ when the view shows a branch.
    if (!m || !d->controller || modelColumn < 0 || modelColumn >= m->columnCount(d->controller->parentIndex()))
        return nullptr;
    // The controller keeps one binding per model column and a removed column
    // destroys its binding: a second column on it would be left with a
    // binding already gone.
    if (getColumnByModelColumn(modelColumn)) {
        qCWarning(lcZarvelGrid, "GridViewBase: model column %d already has a column", modelColumn);
        return nullptr;
    }
    beginUpdate();
    // The caption is the first non-empty of three: the argument, the model's header text, and a
    // made-up name such as "Column 3" for model column 3.
    QString text = caption;
    if (text.isEmpty())
        text = m->headerData(modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    if (text.isEmpty())
        text = QStringLiteral("Column %1").arg(modelColumn);
    GridColumnBase *column = createColumn(modelColumn, text);
    if (column) {
        // Appended before initialize runs, so that the column already has its index when it sets
        // itself up. A null from createColumn adds nothing and is returned as it is.
        d->columns.append(column);
        column->initialize();
        markColumnsChanged();
    }
    endUpdate();
    return column;
}

GridColumnBase *GridViewBase::addColumn(const QString &modelColumnName, const QString &caption)
{
    Q_D(GridViewBase);
    const QAbstractItemModel *m = model();
    if (!m || !d->controller)
        return nullptr;
    // Compares with the display text of the horizontal header; the first match wins when two
    // headers read the same, and null is returned when none does.
    const int count = m->columnCount(d->controller->parentIndex());
    for (int i = 0; i < count; ++i) {
        if (m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == modelColumnName)
            return addColumn(i, caption);
    }
    return nullptr;
}

void GridViewBase::addColumns()
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    beginUpdate();
    bool added = false;
    const int count = d->controller->getModelColumnCount();
    for (int i = 0; i < count; ++i) {
        // addColumn stands on the left of the ||, so it is called for each missing column. The
        // other way round, the first success would stop all later ones from being made.
        if (!getColumnByModelColumn(i))
            added = addColumn(i) != nullptr || added;
    }
    if (added) {
        // Orders the whole list by model column, older columns included. A column without a
        // binding counts as -1 and goes to the front, and the stable sort keeps such columns in
        // their previous order.
        auto modelColumnOf = [this](const GridColumnBase *c) {
            const GridModelDataBinding *b = getDataBinding(c);
            return b ? b->column() : -1;
        };
        std::stable_sort(d->columns.begin(), d->columns.end(),
                         [&](const GridColumnBase *a, const GridColumnBase *b) {
                             return modelColumnOf(a) < modelColumnOf(b);
                         });
    }
    // The sort may have moved any column, so all cached positions are forgotten.
    d->resetColumnIndexes();
    endUpdate();
}

bool GridViewBase::removeColumn(int index)
{
    Q_D(GridViewBase);
    if (index < 0 || index >= d->columns.size())
        return false;
    beginUpdate();
    // The column leaves the list before it is finalized, so lookups made during its finalize no
    // longer find it.
    GridColumnBase *column = d->columns.takeAt(index);
    // The columns behind it moved down by one. The removed column is no longer in the list, so its
    // own cached index is cleared separately on the next line.
    d->resetColumnIndexes(index);
    GridColumnBasePrivate::get(column)->cachedIndex = -1;
    column->finalize();
    delete column;
    // Marked within the update, so a batch of removals ends in one pass of the outermost
    // endUpdate.
    markColumnsChanged();
    endUpdate();
    return true;
}

void GridViewBase::removeColumns()
{
    Q_D(GridViewBase);
    if (d->columns.isEmpty())
        return;
    beginUpdate();
    // Taken from the end, so no remaining column shifts and no cached index has to be renewed.
    while (!d->columns.isEmpty())
        removeColumn(int(d->columns.size()) - 1);
    endUpdate();
}

void GridViewBase::beginPaintPass()
{
    Q_D(GridViewBase);
    // A counter rather than a flag, as a print can run while a paint does. Each call needs its
    // endPaintPass.
    ++d->paintPasses;
}

void GridViewBase::endPaintPass()
{
    Q_D(GridViewBase);
    // Goes on only when the outermost pass ends, columns wait for removal and no call is queued
    // yet. An end without a begin is ignored, so the counter does not fall below 0.
    if (d->paintPasses <= 0 || --d->paintPasses > 0 || d->droppedColumns.isEmpty() || d->droppedColumnsQueued)
        return;
    // Not from inside the paint event: the cells' widgets go with the
    // columns, and the host may paint again on the way.
    d->droppedColumnsQueued = true;
    // Queued with the view as its receiver: Qt discards the call if the view is deleted before it
    // is delivered.
    QMetaObject::invokeMethod(this, &GridViewBase::removeDroppedColumns, Qt::QueuedConnection);
}

void GridViewBase::dropModelColumn(GridColumnBase *column)
{
    Q_D(GridViewBase);
    if (!column)
        return;
    // During a paint the column is only noted, once even when reported twice, and endPaintPass
    // arranges the removal. A view being destroyed does not wait, as its queued call might not
    // come.
    if (d->paintPasses > 0 && !isDestroying()) {
        if (!d->droppedColumns.contains(column))
            d->droppedColumns.append(column);
        return;
    }
    // A column no longer in the list gives -1 and is left alone.
    const int index = int(d->columns.indexOf(column));
    if (index >= 0)
        removeColumn(index);
}

void GridViewBase::removeDroppedColumns()
{
    Q_D(GridViewBase);
    // Cleared before the early return, so that a paint now running can queue the removal again
    // when it ends. The list is left untouched in that case.
    d->droppedColumnsQueued = false;
    if (d->paintPasses > 0 || isDestroying())
        return;
    // The list is taken over before the loop, because a removal may run host code that drops
    // further columns.
    const QList<QPointer<GridColumnBase>> dropped = std::exchange(d->droppedColumns, {});
    QPointer<GridViewBase> guard(this);
    beginUpdate();
    for (const QPointer<GridColumnBase> &column : dropped) {
        // Looked up afresh for each column, as every removal shifts the positions behind it. A
        // column deleted meanwhile reads as null and is skipped.
        const int index = column ? int(d->columns.indexOf(column.data())) : -1;
        if (index >= 0)
            removeColumn(index);
        if (!guard)
            return;
    }
    endUpdate();
}

void GridViewBase::columnDeleted(GridColumnBase *column)
{
    Q_D(GridViewBase);
    // Cleans up after a column that went without removeColumn. It compares pointers only and does
    // not call into the column, and for one already taken out the steps find nothing to do.
    const qsizetype at = d->columns.indexOf(column);
    if (at >= 0) {
        d->columns.removeAt(at);
        d->resetColumnIndexes(at);
        markColumnsChanged();
    }
    if (d->header && d->header->getItem(column))
        d->header->removeItem(column);
    d->groupColumns.removeOne(column);
}

int GridViewBase::getColumnCount() const
{
    Q_D(const GridViewBase);
    return int(d->columns.size());
}

GridColumnBase *GridViewBase::getColumn(int index) const
{
    Q_D(const GridViewBase);
    return index >= 0 && index < d->columns.size() ? d->columns.at(index) : nullptr;
}

int GridViewBase::getColumnIndex(const GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    if (!column)
        return -1;
    // The cached position is only a hint, trusted when the list really holds this column there. A
    // stale value thus costs a search and not a wrong answer. A column outside the list gives -1.
    int &cached = GridColumnBasePrivate::get(column)->cachedIndex;
    if (cached >= 0 && cached < d->columns.size() && d->columns.at(cached) == column)
        return cached;
    cached = int(d->columns.indexOf(const_cast<GridColumnBase *>(column)));
    return cached;
}

int GridViewBase::getVisualIndex(const GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    // The place in the header order, which differs from the column's list index as soon as columns
    // are moved.
    const GridColumnHeaderLayout *header = d->header;
    return header ? header->getVisualIndex(column) : -1;
}

void GridViewBase::setVisualIndex(const GridColumnBase *column, int visualIndex)
{
    Q_D(GridViewBase);
    // A negative index also covers a missing header, so the header needs no test of its own
    // further down.
    const int old = getVisualIndex(column);
    if (old < 0)
        return;
    beginUpdate();
    d->header->setVisualIndex(column, visualIndex);
    markColumnsChanged();
    endUpdate();
    // Sent after the update has closed, with the old visual index; the receiver can ask the view
    // for the new one.
    Q_EMIT columnMoved(column, old);
}

GridColumnBase *GridViewBase::getFirstColumn() const
{
    // A null anchor makes the header start before its first shown column; getLastColumn uses the
    // same rule from the other end.
    return getNextColumn(nullptr);
}

GridColumnBase *GridViewBase::getLastColumn() const
{
    return getPrevColumn(nullptr);
}

GridColumnBase *GridViewBase::getNextColumn(const GridColumnBase *anchor) const
{
    Q_D(const GridViewBase);
    const GridColumnHeaderLayout *header = d->header;
    return header ? header->getNextColumn(anchor) : nullptr;
}

GridColumnBase *GridViewBase::getPrevColumn(const GridColumnBase *anchor) const
{
    Q_D(const GridViewBase);
    const GridColumnHeaderLayout *header = d->header;
    return header ? header->getPrevColumn(anchor) : nullptr;
}

GridColumnBase *GridViewBase::getColumnByCaption(const QString &caption) const
{
    Q_D(const GridViewBase);
    for (GridColumnBase *c : d->columns) {
        if (c->caption() == caption)
            return c;
    }
    return nullptr;
}

GridColumnBase *GridViewBase::getColumnByModelColumn(int modelColumn) const
{
    Q_D(const GridViewBase);
    for (GridColumnBase *c : d->columns) {
        // Columns that are not data columns have no binding and are passed over.
        const GridModelDataBinding *b = getDataBinding(c);
        if (b && b->column() == modelColumn)
            return c;
    }
    return nullptr;
}

GridColumnBase *GridViewBase::getColumnByModelColumnName(const QString &name) const
{
    Q_D(const GridViewBase);
    for (GridColumnBase *c : d->columns) {
        const GridModelDataBinding *b = getDataBinding(c);
        if (b && b->columnName() == name)
            return c;
    }
    return nullptr;
}

GridColumnBase *GridViewBase::getColumnByDataBinding(const GridModelDataBinding *dataBinding) const
{
    Q_D(const GridViewBase);
    if (!dataBinding)
        return nullptr;
    for (GridColumnBase *c : d->columns) {
        if (getDataBinding(c) == dataBinding)
            return c;
    }
    return nullptr;
}

GridModelDataBinding *GridViewBase::getDataBinding(const GridColumnBase *column) const
{
    const GridColumn *c = qobject_cast<const GridColumn *>(column);
    // Only data columns have a binding. Bands and null both give null, which the lookups and the
    // sort and group setters rely on.
    return c ? c->dataBinding() : nullptr;
}

bool GridViewBase::isColumnVisible(const GridColumnBase *column) const
{
    if (!column || !column->isVisible())
        return false;
    return hasVisibleParent(column);
}

bool GridViewBase::hasVisibleParent(const GridColumnBase *) const
{
    // Extension point for views with bands, where a column inside a hidden band is not shown
    // although its own flag says visible.
    return true;
}

void GridViewBase::setColumnVisible(GridColumnBase *column, bool visible)
{
    Q_D(GridViewBase);
    if (!column)
        return;
    beginUpdate();
    // Visibility decides the navigation order and the band limits.
    if (d->header)
        d->header->changed();
    if (d->layout)
        d->layout->columnVisibleChanged(column, visible);
    markColumnsChanged();
    if (d->controller) {
        // Showing a column when none has the focus gives it the focus. Hiding the focused one
        // moves the focus to the first shown column, or to -1 when none is left: with column 2
        // focused and hidden and column 0 first, the target is 0. Any other case leaves it alone.
        const int focused = d->controller->focusedColumnIndex();
        int target = focused;
        if (visible && focused == -1) {
            target = column->index();
        } else if (!visible && focused != -1 && focused == column->index()) {
            // The focus may not stay on a column nobody sees.
            const GridColumnBase *first = getFirstColumn();
            target = first ? first->index() : -1;
        }
        if (target != focused) {
            // The row stays; only the column changes. The flag makes the closing endUpdate apply
            // and announce the move like any other focus change.
            d->controller->setFocusCell(d->controller->focusedRow(), target);
            d->pending |= FocusChanged;
        }
    }
    endUpdate();
}

Zarvel::ItemPosition GridViewBase::getColumnFixedPosition(const GridColumnBase *column) const
{
    return column ? GridColumnBasePrivate::get(column)->fixedPosition : Zarvel::AtNone;
}

void GridViewBase::setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position)
{
    // Stores the position only. Nothing is laid out here, so the caller has to request it.
    if (column)
        GridColumnBasePrivate::get(column)->fixedPosition = position;
}

int GridViewBase::getColumnRowIndex(const GridColumn *) const
{
    // Columns stand in a single header row here; a banded view can answer otherwise.
    return 0;
}

bool GridViewBase::checkMove(const GridColumnBase *column) const
{
    const GridColumn *c = qobject_cast<const GridColumn *>(column);
    // The view's switch holds for every column, as column hiding does.
    if (!c || !c->isMovingEnabled() || !options()->isColumnMovingEnabled())
        return false;
    // When moving the last column is allowed, nothing more is asked. Otherwise at least two shown
    // columns are needed: the first exists and has a next one.
    if (options()->isLastColumnMovingEnabled())
        return true;
    const GridColumnBase *first = getFirstColumn();
    return first && getNextColumn(first);
}

bool GridViewBase::checkRemove(const GridColumnBase *column) const
{
    const GridColumn *c = qobject_cast<const GridColumn *>(column);
    // Both the view's switch and the column's own must allow it, and a band is refused because the
    // cast fails. checkGrouping works the same way.
    return c && options()->isColumnHidingEnabled() && c->isHidingEnabled();
}

bool GridViewBase::checkGrouping(const GridColumnBase *column) const
{
    const GridColumn *c = qobject_cast<const GridColumn *>(column);
    return c && options()->isGroupingEnabled() && c->isGroupingEnabled();
}

bool GridViewBase::hasGroupingIndent(const GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    // Only the first shown column carries the indent of the group levels, and only while rows are
    // grouped.
    return column && controller && controller->hasGrouping() && column->isShowingFirst();
}

int GridViewBase::columnGroupIndex(const GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    // Gives -1 for a column that is not grouped, the same value that setColumnGroupIndex takes to
    // ungroup one.
    return int(d->groupColumns.indexOf(const_cast<GridColumnBase *>(column)));
}

int GridViewBase::groupColumnCount() const
{
    Q_D(const GridViewBase);
    return int(d->groupColumns.size());
}

GridColumnBase *GridViewBase::groupColumnByIndex(int index) const
{
    Q_D(const GridViewBase);
    return index >= 0 && index < d->groupColumns.size() ? d->groupColumns.at(index) : nullptr;
}

QList<GridColumnBase *> GridViewBase::groups() const
{
    Q_D(const GridViewBase);
    return d->groupColumns;
}

void GridViewBase::setColumnGroupIndex(GridColumnBase *column, int groupIndex, bool caseSensitivity,
                                       bool localeAware)
{
    Q_D(GridViewBase);
    // A column of another view, or one already removed, is refused before any signal goes out.
    if (!column || !d->columns.contains(column))
        return;
    // Below -1 is no position in the grouping: it ungroups.
    groupIndex = qMax(groupIndex, -1);
    const int old = columnGroupIndex(column);
    // Also ends the call when an ungrouped column is asked to ungroup, so the removal below always
    // has a valid position.
    if (groupIndex == old)
        return;
    QPointer<GridViewBase> guard(this);
    QPointer<GridColumnBase> columnGuard(column);
    ColumnGroupArgs args(column, groupIndex);
    // Receivers may refuse the change by marking the arguments handled, and may delete the view or
    // the column, so both are guarded.
    Q_EMIT startGrouping(&args);
    if (!guard || !columnGuard || args.isHandled())
        return;
    beginUpdate();
    int position = -1;
    if (groupIndex == -1) {
        d->groupColumns.removeAt(old);
    } else if (old == -1) {
        // A new group may go at most behind the last: index 5 with two grouped columns becomes 2.
        position = qMin(groupIndex, int(d->groupColumns.size()));
        d->groupColumns.insert(position, column);
    } else {
        // A column that is already grouped does not lengthen the list, so its last place is size -
        // 1: with three groups, moving the first to 7 puts it at 2.
        position = qMin(groupIndex, int(d->groupColumns.size()) - 1);
        d->groupColumns.move(old, position);
    }
    // The controller gets the position after clamping, so its grouping order agrees with the list
    // kept here.
    changeGrouping(column, position, caseSensitivity, localeAware);
    endUpdate();
    if (guard)
        Q_EMIT groupingChanged();
}

void GridViewBase::changeGrouping(GridColumnBase *column, int groupIndex, bool caseSensitivity, bool localeAware)
{
    Q_D(GridViewBase);
    GridModelDataBinding *binding = getDataBinding(column);
    if (!d->controller || !binding)
        return;
    beginUpdate();
    // An ungrouped column loses its sort order. A grouped one keeps the order it had, or gets
    // ascending when it had none, since groups need sorted rows.
    Zarvel::SortOrder order = Zarvel::SortNone;
    if (groupIndex != -1) {
        order = getColumnSortOrder(column);
        if (order == Zarvel::SortNone)
            order = Zarvel::SortAscending;
    }
    d->controller->setGroupOrder(binding, groupIndex, order, caseSensitivity, localeAware);
    endUpdate();
}

void GridViewBase::clearGrouping()
{
    Q_D(GridViewBase);
    // A startGrouping receiver may refuse to let a column go; then the
    // grouping stays rather than asking forever.
    while (!d->groupColumns.isEmpty()) {
        // setColumnGroupIndex shortens the list by one when it succeeds, so an unchanged size
        // means a refusal.
        const qsizetype before = d->groupColumns.size();
        GridColumnBase *first = d->groupColumns.first();
        const GridColumn *c = qobject_cast<const GridColumn *>(first);
        // The column's own case and locale settings are passed on; for a column that is not a data
        // column both are false.
        setColumnGroupIndex(first, -1, c && c->sortCaseSensitivity(), c && c->isSortLocaleAware());
        if (d->groupColumns.size() >= before)
            break;
    }
}

Zarvel::SortOrder GridViewBase::getColumnSortOrder(const GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    GridModelDataBinding *binding = getDataBinding(column);
    return controller && binding ? controller->getSortOrder(binding) : Zarvel::SortNone;
}

void GridViewBase::setColumnSortOrder(GridColumnBase *column, Zarvel::SortOrder order, bool caseSensitivity,
                                      bool localeAware)
{
    Q_D(GridViewBase);
    GridModelDataBinding *binding = getDataBinding(column);
    // An unchanged order ends here, so neither a new sort nor the signal follows.
    if (!d->controller || !binding || order == getColumnSortOrder(column))
        return;
    QPointer<GridViewBase> guard(this);
    beginUpdate();
    // The -1 leaves the place among the sort columns to the controller; the view has no sort index
    // of its own.
    d->controller->setSortOrder(binding, -1, order, caseSensitivity, localeAware);
    endUpdate();
    if (guard)
        Q_EMIT sortingChanged();
}

void GridViewBase::clearSorting()
{
    Q_D(GridViewBase);
    if (d->controller)
        d->controller->clearSorting();
    // Sent in every case, even when nothing was sorted.
    Q_EMIT sortingChanged();
}

int GridViewBase::getColumnSortIndex(const GridColumnBase *) const
{
    return -1;
}

void GridViewBase::setColumnSortIndex(const GridColumnBase *, int)
{ }

QFont GridViewBase::getColumnFont(const GridColumnBase *column) const
{
    // Three sources in falling priority: the column's font, the options' column font, the widget's
    // font. Each supplies only the attributes that the ones before it left unset.
    const QFont own = column ? column->font() : QFont();
    const QFont optionFont = options() ? options()->columnFont() : QFont();
    QFont font = own.resolve(optionFont);
    // QFont::resolve keeps the mask of the first font only. Without joining the masks, the
    // widget's font would overwrite what the options set: with bold from the column and a size
    // from the options, both have to count as set before the widget fills in the family.
    font.setResolveMask(own.resolveMask() | optionFont.resolveMask());
    if (const QWidget *widget = gridWidget())
        font = font.resolve(widget->font());
    return font;
}

QPen GridViewBase::getColumnPen(const GridColumnBase *column) const
{
    // A pen equal to the default QPen counts as not set, here and for the model's pen below.
    if (column && column->pen() != QPen())
        return column->pen();
    const GridModelDataBinding *binding = getDataBinding(column);
    const QAbstractItemModel *m = model();
    // The model's header may give a colour, a brush or a pen as its foreground; other types are
    // ignored. A value that leaves the pen at its default, as opaque black does, falls through to
    // the options.
    if (options() && options()->modelDecoration() && binding && m && binding->column() >= 0) {
        const QVariant v = m->headerData(binding->column(), Qt::Horizontal, Qt::ForegroundRole);
        QPen pen;
        if (v.metaType() == QMetaType::fromType<QColor>()) {
            pen.setColor(v.value<QColor>());
        } else if (v.metaType() == QMetaType::fromType<QBrush>()) {
            pen.setBrush(v.value<QBrush>());
        } else if (v.metaType() == QMetaType::fromType<QPen>()) {
            pen = v.value<QPen>();
        }
        if (pen != QPen())
            return pen;
    }
    return options() ? options()->columnPen() : QPen();
}

int GridViewBase::getColumnHeight(const GridColumnBase *) const
{
    return options() ? options()->columnHeight() : -1;
}

void GridViewBase::textAlignmentChanged(GridColumnBase *column)
{
    // The cells take their alignment from the repository, which copied the
    // column's when it was made.
    if (auto *dataColumn = qobject_cast<GridColumn *>(column)) {
        if (GridEditorRepository *repository = zvl_column_existing_repository(dataColumn))
            repository->setAlignment(dataColumn->textAlignment());
    }
    if (GridViewPrimitiveBase *l = layout())
        l->update();
}

int GridViewBase::actualWidth() const
{
    const GridViewPrimitiveBase *l = layout();
    if (!l)
        return 0;
    const QRect columns = l->columnsRect();
    // QRect::right() is left + width - 1, hence the 1: a rect at 0 with width 100 has right 99 and
    // gives 100.
    return columns.right() - columns.left() + 1;
}

bool GridViewBase::headerColumnAutoWidth() const
{
    // The default answers to the header layout's questions: no automatic width, columns and groups
    // shown, row spans respected. Derived views override them.
    return false;
}

bool GridViewBase::headerColumnsVisible() const
{
    return true;
}

bool GridViewBase::headerGroupsVisible() const
{
    return true;
}

bool GridViewBase::headerIgnoresRowSpanForCells() const
{
    return false;
}

void GridViewBase::columnCreated(GridColumnBase *column)
{
    Q_D(GridViewBase);
    // Anything that is not a data column is a band.
    if (d->header) {
        if (qobject_cast<GridColumn *>(column))
            d->header->addItem(column);
        else
            d->header->addGroupItem(column);
    }
    // Told after the header has its item, so the layout can already look the column up there.
    if (GridViewPrimitiveBase *l = layout())
        l->columnCreated(column);
    // A key the database fills itself must not be typed over by the user.
    if (auto *dataColumn = qobject_cast<GridColumn *>(column))
        GridSQLSupport::setPrimaryKey(model(), dataColumn->dataBinding());
}

void GridViewBase::columnDestroying(GridColumnBase *column)
{
    Q_D(GridViewBase);
    // The reverse of columnCreated: the layout hears of it while the header still holds the item.
    // The item may be gone already, which is why it is looked up before the removal.
    if (GridViewPrimitiveBase *l = layout())
        l->columnDestroying(column);
    if (d->header && d->header->getItem(column))
        d->header->removeItem(column);
}

void GridViewBase::columnWidthChanged(GridColumnBase *column)
{
    if (GridViewPrimitiveBase *l = layout())
        l->columnSizeChanged(column);
}

void GridViewBase::initColumnHeaderOption(const GridColumnBase *column, GridHeaderStyleOption *option) const
{
    if (column && option)
        column->initStyleOption(option);
}

void GridViewBase::expandAll()
{
    Q_D(GridViewBase);
    if (GridModelController *controller = d->controller)
        controller->expandAllGroup();
}

void GridViewBase::collapseAll()
{
    Q_D(GridViewBase);
    if (GridModelController *controller = d->controller)
        controller->collapseAllGroup();
}

void GridViewBase::print(QPrinter *printer)
{
    Q_D(GridViewBase);
    if (!printer || !d->layout || isDestroying())
        return;
    const QPointer<GridViewBase> self(this);
    const QPointer<QWidget> grid(gridWidget());
    // Widgets the cells paint through are painted, not shown or moved.
    const bool painting = grid && grid->testAttribute(Qt::WA_WState_InPaintEvent);
    // The attribute's old value is put back below, since a print can start from inside a paint of
    // the grid.
    if (grid)
        grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    // The open update holds back the view's own passes while pages are drawn, and the paint pass
    // makes columns dropped meanwhile wait.
    beginUpdate();
    beginPaintPass();
    d->layout->print(printer);
    // Restored before the view is tested: the grid is guarded separately and may outlive the view.
    if (grid)
        grid->setAttribute(Qt::WA_WState_InPaintEvent, painting);
    if (!self)
        return;
    // The paint pass ends first, so waiting columns are queued for removal before the update
    // closes and lays out.
    endPaintPass();
    endUpdate();
}

void GridViewBase::printAreaRequested(QPrinter *printer)
{
    print(printer);
}

void GridViewBase::printPreview()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog dialog(&printer);
    // The preview asks for its pages through this signal, possibly several times as the user
    // changes the settings. The connection ends by itself if the view is deleted.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &GridViewBase::printAreaRequested);
    // Runs an event loop of its own until the dialog is closed.
    dialog.exec();
}

void GridViewBase::zoomIn()
{
    GridViewOptions *o = options();
    // Steps by a quarter and stops at the limit: 1.0 becomes 1.25. zoomOut mirrors it towards the
    // smallest factor.
    if (o && o->zoomEnabled())
        o->setZoomFactor(std::min(ZvlGridMaxZoomFactor, o->zoomFactor() + 0.25));
}

void GridViewBase::zoomOut()
{
    GridViewOptions *o = options();
    if (o && o->zoomEnabled())
        o->setZoomFactor(std::max(ZvlGridMinZoomFactor, o->zoomFactor() - 0.25));
}

void GridViewBase::showFieldChooser()
{
    setFieldChooserShown(this, true);
}

void GridViewBase::hideFieldChooser()
{
    setFieldChooserShown(this, false);
}

bool GridViewBase::isFieldChooserVisible() const
{
    const GridGroupingPanelInterface *panel = groupingPanelOf(this);
    return panel && panel->isFieldChooserVisible();
}

void GridViewBase::addToolWidget(QWidget *widget)
{
    // The widget needs a group-by panel to sit in. Without one it is not taken, and a warning is
    // logged.
    if (!widget)
        return;
    if (GridGroupingPanelInterface *panel = groupingPanelOf(this))
        panel->addToolWidget(widget);
    else
        qCWarning(lcZarvelGrid, "GridViewBase::addToolWidget: the view has no group-by box to show the widget");
}

QList<GridFieldChooserProvider *> GridViewBase::fieldChooserProviders() const
{
    Q_D(const GridViewBase);
    QList<GridFieldChooserProvider *> list;
    // The pointers still belong to the view; callers must not delete them.
    for (const auto &provider : d->fieldChooserProviders)
        list.append(provider.get());
    return list;
}

void GridViewBase::addFieldChooserProvider(GridFieldChooserProvider *provider)
{
    Q_D(GridViewBase);
    // The view takes ownership and deletes the provider in its destructor, so it must come from
    // new and be added only once.
    if (provider)
        d->fieldChooserProviders.emplace_back(provider);
}

void GridViewBase::groupByBox()
{
    if (GridViewOptions *o = options())
        o->setGroupsHeader(!o->groupsHeader());
}

void GridViewBase::showHideFooter()
{
    if (GridViewOptions *o = options())
        o->setFooterSummaryVisible(!o->isFooterSummaryVisible());
}

void GridViewBase::showHideGroupFooters()
{
    GridViewOptions *o = options();
    if (!o)
        return;
    // Any place other than hidden counts as shown. Showing again uses the row footer, whatever
    // place was set before hiding.
    o->setGroupSummaryPlace(o->groupSummaryPlace() == GridViewLayoutOptions::SummaryHidden
                                ? GridViewLayoutOptions::SummaryRowFooter
                                : GridViewLayoutOptions::SummaryHidden);
}

void GridViewBase::bestFit(Zarvel::BestFitMode mode)
{
    Q_D(GridViewBase);
    if (isDestroying() || !d->layout || !d->header)
        return;
    // The cached custom values are renewed first, since the widths below are measured from what
    // the cells show.
    d->layout->updateCustomValuesCache(true);
    // The header fits every column in one pass; then each column whose width
    // changed is reported. A report reaches the view's hooks and whoever
    // listens to them, which may remove columns, reset the model or drop the
    // view itself.
    QList<QPointer<GridColumnBase>> columns;
    QList<int> before;
    columns.reserve(d->columns.size());
    for (GridColumnBase *column : std::as_const(d->columns)) {
        // The two lists run in parallel: the width at position i belongs to the column at position
        // i.
        columns.append(column);
        before.append(column->width());
    }
    QPointer<GridViewBase> self(this);
    beginUpdate();
    d->header->bestFit(mode);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (!self)
            return;
        // The pointer is null for a column that an earlier report removed. Columns that kept their
        // width are passed over as well.
        GridColumnBase *column = columns.at(i);
        if (!column || isDestroying() || !d->header || column->width() == before.at(i))
            continue;
        columnWidthChanged(column);
    }
    if (!self)
        return;
    // Requested inside the open update, so the pass of the closing endUpdate covers all the new
    // widths at once.
    requestUpdateLayout(false);
    endUpdate();
}

// --- focus and navigation ------------------------------------------------------

GridRow GridViewBase::focusedRow() const
{
    Q_D(const GridViewBase);
    GridModelController *controller = d->controller;
    return controller ? controller->focusedRow() : GridRow();
}

int GridViewBase::focusedRowIndex() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->focusedRowIndex() : -1;
}

int GridViewBase::focusedColumnIndex() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->focusedColumnIndex() : -1;
}

GridRow GridViewBase::getRow(int rowIndex) const
{
    Q_D(const GridViewBase);
    GridModelController *controller = d->controller;
    // An index outside the grid's rows gives an invalid row. Callers such as setCellFocus take
    // that as a request to have no row focused.
    if (!controller || rowIndex < 0 || rowIndex >= controller->getGridRowCount())
        return GridRow();
    return controller->getGridRow(rowIndex);
}

GridRow GridViewBase::getRow(const QModelIndex &index) const
{
    Q_D(const GridViewBase);
    GridModelController *controller = d->controller;
    return controller ? controller->getGridRowByModelIndex(index) : GridRow();
}

GridSelection *GridViewBase::selection() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->selection() : nullptr;
}

GridFilter *GridViewBase::filter() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller ? controller->filter() : nullptr;
}

GridColumnBase *GridViewBase::getPrevious(GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    const GridColumnHeaderLayout *header = d->header;
    // Unlike getPrevColumn, a null column gives null here and not the last column, so a walk
    // cannot start over by accident. getNext does the same.
    return header && column ? header->getPrevColumn(column) : nullptr;
}

GridColumnBase *GridViewBase::getNext(GridColumnBase *column) const
{
    Q_D(const GridViewBase);
    const GridColumnHeaderLayout *header = d->header;
    return header && column ? header->getNextColumn(column) : nullptr;
}

QScrollBar *GridViewBase::verticalScrollBar() const
{
    Q_D(const GridViewBase);
    const GridBase *grid = d->grid;
    return grid ? grid->verticalScrollBar() : nullptr;
}

QScrollBar *GridViewBase::horizontalScrollBar() const
{
    Q_D(const GridViewBase);
    const GridBase *grid = d->grid;
    return grid ? grid->horizontalScrollBar() : nullptr;
}

void GridViewBase::setPreviewRowExpanded(const GridRow &row, bool expanded)
{
    if (GridViewPrimitiveBase *l = layout())
        l->setPreviewRowExpanded(row, expanded);
}

bool GridViewBase::isPreviewRowExpanded(const GridRow &row) const
{
    const GridViewPrimitiveBase *l = layout();
    return l && l->isPreviewRowExpanded(row);
}

bool GridViewBase::setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers,
                                GridEditor::ActivationPolicy activationPolicy)
{
    Q_D(GridViewBase);
    // Moves the focus in stages: close the open editor, close or submit the edited row, set the
    // focus, then open an editor if the policy asks for one. Any stage may refuse, which leaves
    // the focus where it was, and any may run host code, so guard, controller and destroying flag
    // are tested again before the next one.
    GridModelController *controller = d->controller;
    if (!controller || isDestroying())
        return false;
    const GridRow target = getRow(rowIndex);
    // An invalid target would clear the focus, which keepFocusedRow forbids.
    if (!target.isValid() && d->options->keepFocusedRow())
        return false;
    // Closing the new-item row and submitting may insert, remove or
    // regroup rows: the target is followed by its model row.
    GridPersistentRow targetRow(controller, QModelIndex());
    if (target.isValid())
        targetRow.set(target);

    const bool newRowEditing = isNewRowEditing();
    // Moving between cells of the new-item row does not count as leaving it, so its data is
    // neither submitted nor dropped.
    const bool leaveNewRow = newRowEditing
        && (!target.isValid() || target.modelIndex(0) != controller->newRowModelIndex());
    // Taken before anything is closed, because closing and submitting can change the focused row
    // and the row numbers.
    const bool rowChanged = rowIndex != focusedRowIndex();
    const bool columnChanged = columnIndex != focusedColumnIndex();

    QPointer<GridViewBase> guard(this);
    // The edited cell is posted and closed before the focus leaves it.
    if ((rowChanged || columnChanged) && isEditing()) {
        // A refusal keeps the focus in the cell, so the user can correct the value.
        if (!closeEditor() || !guard)
            return false;
    }
    bool submit = false;
    if (newRowEditing && leaveNewRow) {
        // An unmodified new row is simply dropped here; a modified one has to be accepted by the
        // model before the focus may go.
        if (!closeNewRowEditor())
            return false;
        submit = true;
    } else if (!newRowEditing && (rowChanged || columnChanged)) {
        // With OnFieldChange each change of cell submits. With the other strategies, moving along
        // the row does not submit, and only a change of row does.
        submit = controller->editStrategy() == Zarvel::OnFieldChange || rowChanged;
    }
    if (!guard || !d->controller || isDestroying())
        return false;
    // When the model refuses the data, the error is raised and the focus stays on the row that
    // could not be saved.
    if (submit && !d->controller->submitData()) {
        raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                   GridBase::tr_compatible(ZvlGridDataErrorDescription_004_String));
        return false;
    }
    if (!guard || !d->controller || isDestroying())
        return false;

    controller = d->controller;
    // The persistent row is resolved only now. If submitting moved the target from row 4 to row 6,
    // the focus goes to row 6, still the same model row.
    const GridRow row = target.isValid() ? targetRow.row() : GridRow();
    beginUpdate();
    // A press on a cell restates the focus even where it is: a Ctrl click
    // on the focused cell still toggles it.
    const bool pressed = activationPolicy
        & (GridEditor::ActivateByMousePress | GridEditor::SelectCurrentEvent);
    if (controller->setFocusCell(row, columnIndex) || (pressed && row.isValid()))
        d->pending |= FocusChanged;
    // Policy and modifiers must be in place before endUpdate, since applyChanges reads them there
    // for the selection and for the decision to scroll.
    d->focusPolicy = activationPolicy;
    d->selection->setKeyboardModifiers(modifiers);
    d->selection->setActivationPolicy(activationPolicy);
    endUpdate();
    // A receiver of the focus signals may have dropped the view.
    if (!guard)
        return false;
    // Put back to neutral, so a later focus change from another source does not act with the
    // modifiers of this one.
    d->focusPolicy = GridEditor::NotActivate;
    d->selection->setKeyboardModifiers(Qt::NoModifier);
    d->selection->setActivationPolicy(GridEditor::NotActivate);
    if (!isEditing() && checkActivationEditorPolicy(activationPolicy)) {
        // The editor opens only after the focus has settled, and only if the column's editor
        // accepts every flag of the policy.
        const bool shown = showEditor(activationPolicy);
        if (!guard)
            return false;
        // Asked again, because a handler may have closed the editor while it was being shown.
        if (shown && isEditing())
            setEditorShown(true);
    }
    return true;
}

bool GridViewBase::setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers,
                                       GridEditor::ActivationPolicy activationPolicy)
{
    // Keeps the focused column, and setFocusedColumnIndex likewise keeps the row; both share all
    // the checks of setCellFocus.
    return setCellFocus(rowIndex, focusedColumnIndex(), modifiers, activationPolicy);
}

bool GridViewBase::setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers,
                                          GridEditor::ActivationPolicy activationPolicy)
{
    return setCellFocus(focusedRowIndex(), columnIndex, modifiers, activationPolicy);
}

bool GridViewBase::navigateToRow(int rowIndex, Qt::KeyboardModifiers modifiers)
{
    return setFocusedRowIndex(rowIndex, modifiers, GridEditor::ActivateByKeyPress);
}

namespace
{
bool extendsSelection(Qt::KeyboardModifiers modifiers)
{
    // With Shift or Ctrl held the user is building a selection, so the arrow keys do not open the
    // new-item row.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}
} // namespace

// Leaving the new-item row towards the data rows. An unmodified new row is
// dropped and takes the focus with it: the step then lands on the data row
// the user moved towards, rather than wherever the lost focus falls back to.
void GridViewBase::leaveNewRowTowards(int rowIndex, Qt::KeyboardModifiers modifiers)
{
    Q_D(GridViewBase);
    // Read before the close, which clears the flag and would make every row look unmodified.
    const bool dropping = !d->newRowModified;
    QPointer<GridViewBase> guard(this);
    // A modified row that was submitted ends here as well: the focus is left where it is, and only
    // a dropped row needs a new place for it.
    if (!closeNewRowEditor() || !guard || !dropping || isNewRowEditing())
        return;
    const int count = getRowCount();
    // The count is taken after the row has gone, and the wish is clamped to it: a caller passing
    // 10 with ten rows left lands on row 9.
    if (count > 0)
        setFocusedRowIndex(qBound(0, rowIndex, count - 1), modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigatePrevRow(Qt::KeyboardModifiers modifiers)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    const Zarvel::ItemPosition place = d->options->newRowPlace();
    const int count = getRowCount();
    const int focused = focusedRowIndex();
    // No focused row counts as one below the last, so with five rows the first step up goes to row
    // 4.
    const int i = focused == -1 ? count : focused;
    // At the top, or in an empty view without focus. A new-item row placed at the beginning opens
    // from here, and one placed at the end is left towards the last data row.
    if (i == 0) {
        if (place == Zarvel::AtBeginning) {
            if (!extendsSelection(modifiers))
                showNewRowEditor();
        } else if (isNewRowEditing() && place == Zarvel::AtEnd) {
            leaveNewRowTowards(count, modifiers);
        }
        return;
    }
    // Stepping up leaves the new-item row only when it stands at the end; at the beginning there
    // is nothing above it.
    if (isNewRowEditing()) {
        if (place == Zarvel::AtEnd)
            leaveNewRowTowards(count, modifiers);
        return;
    }
    if (i - 1 >= 0 && i - 1 < count)
        setFocusedRowIndex(i - 1, modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigateNextRow(Qt::KeyboardModifiers modifiers)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    const Zarvel::ItemPosition place = d->options->newRowPlace();
    const int count = getRowCount();
    const int i = focusedRowIndex();
    // Also true for an empty view: with no rows and no focus both sides are -1, so the new-item
    // row can be reached there.
    if (i == count - 1 && place == Zarvel::AtEnd) {
        if (!extendsSelection(modifiers))
            showNewRowEditor();
        return;
    }
    if (isNewRowEditing()) {
        if (place == Zarvel::AtBeginning)
            leaveNewRowTowards(0, modifiers);
        return;
    }
    // With no focus the index is -1, so the step goes to row 0.
    if (i + 1 < count)
        setFocusedRowIndex(i + 1, modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::doNavigatePrevColumn(Qt::KeyboardModifiers modifiers)
{
    stepColumn(false, modifiers);
}

void GridViewBase::doNavigateNextColumn(Qt::KeyboardModifiers modifiers)
{
    stepColumn(true, modifiers);
}

// One step along the header order, wrapping at its ends. A group row
// collapses (back) or expands (forward) instead, and moves on to the
// neighbouring row when it already is; a tree's first column does the same
// with its node.
void GridViewBase::stepColumn(bool forward, Qt::KeyboardModifiers modifiers)
{
    Q_D(GridViewBase);
    const GridRow row = focusedRow();
    if (!row.isValid())
        return;
    if (row.type() == GridRow::GroupRow) {
        // A copy, since the row was read as const. A false answer means that the group already had
        // the wanted state, and the step goes on to the next or previous row.
        GridRow group = row;
        if (!group.setGroupExpanded(forward))
            forward ? doNavigateNextRow(modifiers) : doNavigatePrevRow(modifiers);
        return;
    }
    GridColumnBase *focused = getColumn(focusedColumnIndex());
    const GridModelDataBinding *binding = getDataBinding(focused);
    // In a tree, the cell of model column 0 opens or closes its node first. When the controller
    // reports that nothing changed, the step moves on to the next column.
    if (zvl_tree_view(this) && binding && binding->column() == 0
        && (forward ? d->controller->expandRow(row) : d->controller->collapseRow(row)))
        return;
    // Without a focused column the anchor is null, so a forward step gives the first shown column
    // and a backward one the last.
    GridColumnBase *column = forward ? getNextColumn(focused) : getPrevColumn(focused);
    if (!column)
        column = forward ? getFirstColumn() : getLastColumn();
    if (!column)
        return;
    QPointer<GridViewBase> guard(this);
    setFocusedColumnIndex(column->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
    if (guard && d->layout)
        d->layout->update();
}

void GridViewBase::navigateTab(Qt::KeyboardModifiers modifiers)
{
    const GridRow row = focusedRow();
    if (!row.isValid() || row.rowIndex() == -1 || focusedColumnIndex() == -1)
        return;
    const GridColumnBase *focused = getColumn(focusedColumnIndex());
    // Only a data row is walked cell by cell. From a group row Tab goes straight to the next row.
    if (row.type() == GridRow::DataRow) {
        if (const GridColumnBase *next = getNextColumn(focused)) {
            setCellFocus(row.rowIndex(), next->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
            return;
        }
    }
    const GridColumnBase *first = getFirstColumn();
    if (!first)
        return;
    // Past the last cell the focus goes to the first column of the next row, and from the last row
    // back to row 0: with ten rows, 9 is followed by 0.
    const int nextRow = row.rowIndex() + 1 < getRowCount() ? row.rowIndex() + 1 : 0;
    setCellFocus(nextRow, first->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
}

void GridViewBase::navigateBacktab(Qt::KeyboardModifiers modifiers)
{
    const GridRow row = focusedRow();
    if (!row.isValid() || row.rowIndex() == -1 || focusedColumnIndex() == -1)
        return;
    const GridColumnBase *focused = getColumn(focusedColumnIndex());
    if (row.type() == GridRow::DataRow) {
        if (const GridColumnBase *previous = getPrevColumn(focused)) {
            setCellFocus(row.rowIndex(), previous->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
            return;
        }
    }
    const GridColumnBase *last = getLastColumn();
    if (!last)
        return;
    // The mirror image: from row 0 the focus goes to the last column of the last row, with ten
    // rows row 9.
    const int previousRow = row.rowIndex() > 0 ? row.rowIndex() - 1 : getRowCount() - 1;
    setCellFocus(previousRow, last->index(), modifiers, GridEditor::ActivateByKeyboardFocus);
}

GridViewSelectionHandler *GridViewBase::selectionHandler() const
{
    Q_D(const GridViewBase);
    return d->selection.get();
}

CellMouseClickHandler *GridViewBase::cellClickHandler() const
{
    Q_D(const GridViewBase);
    return d->clickHandler.get();
}

void GridViewBase::setCellClickHandler(CellMouseClickHandler *handler)
{
    Q_D(GridViewBase);
    // The view owns the handler, and the one set before is deleted. Null just removes it.
    d->clickHandler.reset(handler);
}

bool GridViewBase::isEditorShown() const
{
    Q_D(const GridViewBase);
    return d->editorShown;
}

void GridViewBase::setEditorShown(bool shown)
{
    Q_D(GridViewBase);
    d->editorShown = shown;
}

bool GridViewBase::checkActivationEditorPolicy(GridEditor::ActivationPolicy policy) const
{
    if (policy == GridEditor::NotActivate)
        return false;
    auto *column = qobject_cast<GridColumn *>(getColumn(focusedColumnIndex()));
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    const GridEditor::ActivationPolicy held = repository ? repository->editorActivationPolicy() : GridEditor::NotActivate;
    // Every flag asked for must be held by the column's editor, so a policy with two flags fails
    // when the editor has only one of them. A column without a repository does not activate.
    return held != GridEditor::NotActivate && (held & policy) == policy;
}

void GridViewBase::setNewRowModified(bool modified)
{
    Q_D(GridViewBase);
    d->newRowModified = modified;
}

// --- the new-item row -----------------------------------------------------------

bool GridViewBase::isNewRowEditing() const
{
    Q_D(const GridViewBase);
    const GridModelController *controller = d->controller;
    return controller && controller->isNewRowMode();
}

bool GridViewBase::showNewRowEditor()
{
    Q_D(GridViewBase);
    if (!hasModel() || !d->controller)
        return false;
    // An open new-item row counts as success and is not opened a second time.
    if (isNewRowEditing())
        return true;
    if (d->options->newRowPlace() == Zarvel::AtNone)
        return false;
    // A click still being followed refers to the cell being left, so its handler goes before the
    // rows change.
    d->clickHandler.reset();
    QPointer<GridViewBase> guard(this);
    NewRowEventArgs args;
    // Receivers may supply the new row in their own way and mark the arguments handled. That
    // counts as success, and no row is added here.
    Q_EMIT newRowEditorClicked(&args);
    if (!guard || !d->controller || isDestroying())
        return false;
    if (args.isHandled())
        return true;

    const GridRow focused = focusedRow();
    // The row is added beside the focused one, under the same parent; without a focus it goes
    // directly below the view's root.
    const QModelIndex parent = focused.isValid() ? focused.modelIndex(0).parent() : d->controller->parentIndex();
    beginUpdate();
    const bool added = d->controller->addNewRow(parent);
    endUpdate();
    if (!guard || !d->controller)
        return false;
    if (!added) {
        raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                   GridBase::tr_compatible(ZvlGridDataErrorDescription_002_String));
        return false;
    }
    // The new model row needs a grid row to be edited in. When -1 says there is none, the addition
    // is taken back before the error is raised.
    const int index = d->controller->ensureVisible(d->controller->newRowModelIndex());
    if (index == -1) {
        beginUpdate();
        d->controller->endAddRow(true);
        endUpdate();
        if (guard)
            raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                       GridBase::tr_compatible(ZvlGridDataErrorDescription_003_String));
        return false;
    }
    // A receiver of the signal may already have put values into the row and says so through the
    // arguments; the row is then submitted rather than dropped on leaving.
    d->newRowModified = args.isModified();
    const GridColumnBase *first = getFirstColumn();
    // The focus goes to the new row itself, so setCellFocus does not see this as leaving it. If
    // the focus is refused or no column is shown, the row is closed again.
    if (first && setCellFocus(index, first->index(), Qt::NoModifier, GridEditor::NotActivate)) {
        if (guard)
            requestUpdateLayout(false);
        return true;
    }
    if (guard)
        closeNewRowEditor();
    return false;
}

bool GridViewBase::closeNewRowEditor()
{
    Q_D(GridViewBase);
    if (!hasModel() || !d->controller)
        return false;
    if (!isNewRowEditing())
        return true;
    // Nothing worth keeping: the row is dropped without asking the model, and closing succeeds.
    if (!d->newRowModified) {
        hideNewRowEditor();
        return true;
    }
    QPointer<GridViewBase> guard(this);
    beginUpdate();
    const bool submitted = d->controller->submitData();
    // The row ends its new state only after the model has taken the data. On a refusal it stays
    // open with its modified mark, so the user can correct it and try again.
    if (submitted) {
        d->controller->endAddRow(false);
        d->newRowModified = false;
    }
    endUpdate();
    if (!guard)
        return false;
    // The error is raised after the update has closed, since it may open a message box with its
    // own event loop.
    if (!submitted) {
        raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                   GridBase::tr_compatible(ZvlGridDataErrorDescription_004_String));
        return false;
    }
    requestUpdateLayout(false);
    return true;
}

void GridViewBase::hideNewRowEditor()
{
    Q_D(GridViewBase);
    if (!isNewRowEditing())
        return;
    beginUpdate();
    // True cancels the added row, where closeNewRowEditor passes false to keep it.
    d->controller->endAddRow(true);
    d->newRowModified = false;
    endUpdate();
}

void GridViewBase::raiseError(const QString &error, const QString &description)
{
    QPointer<GridViewBase> guard(this);
    ErrorEventArgs args(this, error, description);
    // Written with this-> because the parameter named error hides the signal of the same name.
    Q_EMIT this->error(&args);
    // A receiver that marks the arguments handled replaces the message box, which shows the texts
    // held by the arguments and not the parameters.
    if (!guard || args.isHandled())
        return;
    QMessageBox::critical(gridWidget(), args.error(), args.description(), QMessageBox::Ok);
}

// --- selection commands ----------------------------------------------------------

void GridViewBase::selectAll()
{
    Q_D(GridViewBase);
    const GridColumnBase *first = getFirstColumn();
    const GridColumnBase *last = getLastColumn();
    if (!d->controller || !first || !last)
        return;
    // The selection signal reaches the host, which may delete this view.
    QPointer<GridViewBase> self(this);
    selectRange(0, getRowCount() - 1, first->index(), last->index(), Zarvel::Select);
    if (self && d->layout)
        d->layout->update();
}

void GridViewBase::deselectAll()
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    QPointer<GridViewBase> self(this);
    // An empty list with Clear removes the selection without selecting anything in its place.
    d->controller->selectRanges({}, Zarvel::Clear);
    if (self && d->layout)
        d->layout->update();
}

void GridViewBase::selectRow(int rowIndex, const Zarvel::SelectionOperation &operation)
{
    selectRowRange(rowIndex, rowIndex, operation);
}

void GridViewBase::selectRowRange(int firstRowIndex, int lastRowIndex, const Zarvel::SelectionOperation &operation)
{
    Q_D(GridViewBase);
    const GridColumnBase *first = getFirstColumn();
    const GridColumnBase *last = getLastColumn();
    if (!first || !last)
        return;
    // A single-row policy keeps the first row of the range only.
    const int lastRow = d->options->isMultiSelect() ? lastRowIndex : firstRowIndex;
    selectRange(firstRowIndex, lastRow, first->index(), last->index(), operation);
}

void GridViewBase::selectRange(int firstRowIndex, int lastRowIndex, int firstColumnIndex, int lastColumnIndex,
                               const Zarvel::SelectionOperation &operation)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    // Callers may pass the ends in either order: a Shift range from row 5 up to row 2 becomes rows
    // 2 to 5.
    if (firstRowIndex > lastRowIndex)
        std::swap(firstRowIndex, lastRowIndex);
    const GridRow firstRow = d->controller->getGridRow(firstRowIndex);
    const GridRow lastRow = d->controller->getGridRow(lastRowIndex);

    GridColumnBase *first = getColumn(firstColumnIndex);
    GridColumnBase *last = getColumn(lastColumnIndex);
    // The column ends are put in shown order as well, since the walk below only goes forward from
    // first to last.
    if (first && last && d->layout) {
        auto *a = qobject_cast<GridColumn *>(first);
        auto *b = qobject_cast<GridColumn *>(last);
        if (a && b && d->layout->compareColumnOrder(a, b))
            std::swap(first, last);
    }
    // A hidden end column stands for the shown ones inside it: the walk,
    // which only meets shown columns, would start at the header's start or
    // run past the hidden end to the header's end.
    const bool lastGiven = last != nullptr;
    if (first && !isColumnVisible(first)) {
        const int at = getVisualIndex(first);
        first = nullptr;
        // Moves the start to the first shown column behind the hidden one: with A, B, C, D and B
        // hidden, a range from B starts at C.
        for (GridColumnBase *c = getFirstColumn(); c && !first; c = getNextColumn(c)) {
            if (getVisualIndex(c) > at)
                first = c;
        }
    }
    if (last && !isColumnVisible(last)) {
        const int at = getVisualIndex(last);
        last = nullptr;
        // Runs on to the nearest shown column before the hidden end: with B hidden again, a range
        // from A to B ends at A. Null is left when nothing is shown before it.
        for (GridColumnBase *c = getFirstColumn(); c; c = getNextColumn(c)) {
            if (getVisualIndex(c) < at)
                last = c;
        }
    }
    QList<GridColumn *> columns;
    // A last column that was not given means up to the header's end. One that was given but has no
    // shown column before it means no columns at all, hence the separate lastGiven.
    if (!lastGiven || last) {
        bool lastTaken = false;
        for (GridColumnBase *c = first; c; c = getNextColumn(c)) {
            auto *column = qobject_cast<GridColumn *>(c);
            // Only data columns are taken; other items of the header are walked over.
            if (column && isColumnVisible(column))
                columns.append(column);
            if (c == last) {
                lastTaken = true;
                break;
            }
        }
        // Both ends hidden with nothing shown between them.
        if (lastGiven && !lastTaken)
            columns.clear();
    }
    selectColumnRange(firstRow, lastRow, columns, operation);
}

void GridViewBase::selectColumnRange(const GridRow &firstRow, const GridRow &lastRow,
                                     const QList<GridColumn *> &columns, const Zarvel::SelectionOperation &operation)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    QList<GridCellSelectionRange> ranges;
    for (const GridColumn *column : columns) {
        const int index = column->index();
        // One range for each column, all over the same rows. Gaps between the columns, in list
        // order, therefore do not get selected.
        ranges.append(GridCellSelectionRange(d->controller, GridCell(firstRow, index), GridCell(lastRow, index)));
    }
    if (ranges.isEmpty())
        ranges.append(GridCellSelectionRange(d->controller, GridCell(firstRow, -1), GridCell(lastRow, -1)));
    selectCurrentRanges(ranges, operation);
}

void GridViewBase::selectCurrentRanges(const QList<GridCellSelectionRange> &ranges,
                                       const Zarvel::SelectionOperation &operation)
{
    Q_D(GridViewBase);
    if (!d->controller)
        return;
    QPointer<GridViewBase> guard(this);
    // The selection signal may delete the view, so it is guarded before the rows are repainted.
    d->controller->selectRanges(ranges, operation);
    if (guard && d->layout) {
        if (GridRowsPrimitiveAbstract *rows = d->layout->rowsPanel())
            rows->update();
    }
}

// --- the controller's side ----------------------------------------------------

GridViewInterfaceImpl::GridViewInterfaceImpl(GridViewBase *view)
    : m_view(view)
{ }

void GridViewInterfaceImpl::controllerChanging()
{
    // m_view reads as null once the view has gone, and the controller can outlive it by a while
    // through deleteLater. Each callback therefore tests it and gives a neutral answer.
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
    // Allow is passed by reference: a receiver sets it to false to keep the group closed.
    // Collapsing works the same way, and the expanded and collapsed signals take no answer.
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

GridModelDataBinding *GridViewInterfaceImpl::dataBindingByColumnIndex(int columnIndex)
{
    // Takes the view's column index, not the model's. A band or an index outside the list gives
    // null.
    return m_view ? m_view->getDataBinding(m_view->getColumn(columnIndex)) : nullptr;
}

int GridViewInterfaceImpl::getFirstColumnIndex() const
{
    const GridColumnBase *first = m_view ? m_view->getFirstColumn() : nullptr;
    return first ? first->index() : -1;
}

QString GridViewInterfaceImpl::getColumnCaption(int modelColumn)
{
    const GridColumnBase *column = m_view ? m_view->getColumnByModelColumn(modelColumn) : nullptr;
    return column ? column->caption() : QString();
}

QString GridViewInterfaceImpl::getColumnTextFromValue(int modelColumn, const QVariant &value)
{
    // A filter's presentation names its values as the cells show them:
    // through the column's editor, so the host's editorValueToText applies;
    // a model column no column shows reads as the value's own text.
    auto *column = m_view ? qobject_cast<GridColumn *>(m_view->getColumnByModelColumn(modelColumn)) : nullptr;
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    return repository ? repository->valueToText(value) : value.toString();
}

void GridViewInterfaceImpl::modelAboutToBeUpdated(bool modelChanging)
{
    // The edited row belongs to the outgoing data: nothing may be written.
    if (m_view)
        m_view->hideEditor();
    // A new model makes the old columns meaningless, so they go; a mere update of the same model
    // keeps them.
    if (m_view && modelChanging) {
        m_view->resetAnnouncedFocus();
        // A copy of the list is walked, because each drop takes a column out of the view's own
        // list.
        QList<GridColumnBase *> columns;
        for (int i = 0, count = m_view->getColumnCount(); i < count; ++i)
            columns.append(m_view->getColumn(i));
        for (GridColumnBase *column : std::as_const(columns)) {
            if (!m_view)
                return;
            // Goes through dropModelColumn and not removeColumn, so a model changed during a paint
            // does not take columns away from under it.
            m_view->dropModelColumn(column);
        }
    }
}

void GridViewInterfaceImpl::modelUpdated()
{
    // Through the interface: a derived answer to isDestroying counts.
    if (!m_view || isDestroying())
        return;
    // addColumns makes only the columns still missing, so those the host added stay.
    if (m_view->options() && m_view->options()->autoCreateColumns())
        m_view->addColumns();
    // Tested again, as adding columns can reach host code.
    if (m_view)
        m_view->requestUpdateLayout(false);
}

void GridViewInterfaceImpl::columnInserted(int modelColumn)
{
    // The new column is added whatever autoCreateColumns says; addColumn refuses a model column
    // that already has one.
    if (m_view && !m_view->isDestroying())
        m_view->addColumn(modelColumn);
}

void GridViewInterfaceImpl::columnRemoved(GridModelDataBinding *dataBinding)
{
    if (!m_view || !dataBinding)
        return;
    // Found by its binding and not by its number, since the numbers behind a removed model column
    // have changed.
    if (GridColumnBase *column = m_view->getColumnByDataBinding(dataBinding))
        m_view->dropModelColumn(column);
}

void GridViewInterfaceImpl::headerChanged(GridModelDataBinding *dataBinding, Qt::Orientation orientation,
                                          const QVariant &value)
{
    // Only horizontal headers name columns. A vertical change concerns rows and is ignored.
    if (!m_view || !dataBinding || orientation != Qt::Horizontal)
        return;
    if (GridColumnBase *column = m_view->getColumnByDataBinding(dataBinding))
        column->setCaption(value.toString());
}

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
    return zvl_tree_view(m_view);
}

bool GridViewInterfaceImpl::showWaitCursor() const
{
    return m_view && m_view->options() && m_view->options()->showWaitCursor();
}

GridFilterDialogInterface::~GridFilterDialogInterface() = default;
GridFilterEditorDialogInterface::~GridFilterEditorDialogInterface() = default;
GridColumnFilterPopupInterface::~GridColumnFilterPopupInterface() = default;

QPoint zvl_centered_dialog_pos(const QRect &area, const QSize &sizeHint)
{
    // Integer division truncates towards zero, also for a dialog larger
    // than the area.
    return QPoint(area.left() + (area.width() - sizeHint.width()) / 2,
                  area.top() + (area.height() - sizeHint.height()) / 2);
}

GridFilterDialogInterface *GridViewBase::createFilterDialog(GridFilterGroupCondition *condition, QWidget *parent)
{
    Q_UNUSED(condition);
    Q_UNUSED(parent);
    // The base view has no filter dialogs. The three create functions return null, and the show
    // functions then do nothing; a derived view overrides them.
    return nullptr;
}

GridFilterEditorDialogInterface *GridViewBase::createFilterEditorDialog(QWidget *parent)
{
    Q_UNUSED(parent);
    return nullptr;
}

GridColumnFilterPopupInterface *GridViewBase::createColumnFilterPopup(GridColumn *column, QWidget *parent)
{
    Q_UNUSED(column);
    Q_UNUSED(parent);
    return nullptr;
}

void GridViewBase::showFilterEditor()
{
    Q_D(GridViewBase);
    if (d->layout == nullptr || d->controller == nullptr || isDestroying())
        return;
    GridFilterEditorDialogInterface *made = createFilterEditorDialog(gridWidget());
    if (made == nullptr)
        return;
    // Held guarded rather than on the stack: the dialog is a child of the
    // grid, which the host may delete while the dialog runs.
    QPointer<QDialog> dialog(made->dialog());
    dialog->setLayoutDirection(gridWidget()->layoutDirection());
    // The view's own area in screen coordinates, so the dialog is centred over this view and not
    // over the whole grid.
    const QRect area(d->layout->mapToGlobal(QPoint(0, 0)), d->layout->rect().size());
    dialog->move(zvl_centered_dialog_pos(area, dialog->sizeHint()));
    // An inactive filter leaves the editor empty, even if a condition is still stored.
    if (filter()->isActive())
        made->loadCondition(filter()->condition());
    dialog->exec();
    // Null if the dialog went with the grid while it ran. No member is used after exec, as the
    // view may have gone too.
    delete dialog.data();
}

QDialog *GridViewBase::filterDialog() const
{
    Q_D(const GridViewBase);
    return d->filterDialog;
}

void GridViewBase::destroyFilterDialog()
{
    Q_D(GridViewBase);
    // The members are emptied before the dialog is touched. A showFilterDialog still waiting in
    // exec then sees that its dialog is no longer the current one and applies nothing.
    QDialog *dialog = d->filterDialog;
    d->filterDialog = nullptr;
    d->filterDialogInterface = nullptr;
    if (dialog == nullptr)
        return;
    if (dialog->isVisible()) {
        // Running: the view is going from a handler inside the dialog's
        // own loop, perhaps inside one of its slots. End the run and let
        // the dialog go once control is back in the event loop.
        dialog->reject();
        dialog->deleteLater();
        return;
    }
    delete dialog;
}

void GridViewBase::showFilterDialog(int columnIndex)
{
    Q_D(GridViewBase);
    if (d->layout == nullptr || d->controller == nullptr || isDestroying())
        return;
    // The dialog is kept between calls, so the condition is handed over only when it is made. A
    // reopened dialog still shows what the last run left in it.
    if (d->filterDialog == nullptr) {
        GridFilterDialogInterface *made = createFilterDialog(filter()->condition(), gridWidget());
        if (made == nullptr)
            return;
        d->filterDialogInterface = made;
        d->filterDialog = made->dialog();
    }
    QDialog *dialog = d->filterDialog;
    GridFilterDialogInterface *running = d->filterDialogInterface;
    running->setCurrentColumnIndex(columnIndex);
    // A window does not follow its parent's direction by itself; the grid's
    // may have changed since the dialog was made.
    dialog->setLayoutDirection(gridWidget()->layoutDirection());
    const QRect area(d->layout->mapToGlobal(QPoint(0, 0)), d->layout->rect().size());
    dialog->move(zvl_centered_dialog_pos(area, dialog->sizeHint()));

    // The host may delete the view, the grid or the dialog while it runs.
    QPointer<GridViewBase> alive(this);
    QPointer<QDialog> kept(dialog);
    // Blocks in the dialog's own event loop; everything read before it has to be checked again.
    const int result = dialog->exec();
    if (alive == nullptr || isDestroying())
        return;
    if (kept == nullptr || d->filterDialog != kept) {
        // Gone, or replaced, while running: nothing of it is applied.
        if (kept == nullptr && d->filterDialog == nullptr)
            d->filterDialogInterface = nullptr;
        return;
    }
    if (result == QDialog::Accepted) {
        // Cloned before hideFilterPanel, which destroys the dialog that the working condition is
        // read from. The filter then gets the copy.
        GridFilterGroupCondition *working = running->condition();
        auto *clone = working != nullptr ? static_cast<GridFilterGroupCondition *>(working->clone()) : nullptr;
        beginUpdate();
        // The old filter is switched off and its panel hidden, the condition replaced, then both
        // are brought back. The surrounding update joins the relayout requests of the two calls,
        // and each call may end the view through the filter's signals.
        hideFilterPanel();
        if (alive == nullptr)
            return;
        filter()->setCondition(clone, true);
        showFilterPanel();
        if (alive == nullptr)
            return;
        endUpdate();
        return;
    }
    // Cancelled with no filter in force: the dialog goes, so the next call starts from the
    // filter's condition again. With an active filter it is kept.
    if (!filter()->isActive())
        destroyFilterDialog();
}

void GridViewBase::executeFilterDialog()
{
    // Opens the dialog on the focused column, or with -1 when no column has the focus.
    showFilterDialog(focusedColumnIndex());
}

void GridViewBase::showFilterPanel()
{
    Q_D(GridViewBase);
    if (d->layout == nullptr || d->controller == nullptr)
        return;
    QPointer<GridViewBase> alive(this);
    // The footer is shown before the filter is activated, so receivers of the signal already find
    // the panel visible.
    d->layout->showFooter();
    if (GraphicPrimitive *footer = d->layout->footerArea())
        footer->setVisibility(true);
    // Receivers of filterActivated may delete the view.
    filter()->setActive(true);
    if (alive == nullptr)
        return;
    requestUpdateLayout(false);
}

void GridViewBase::hideFilterPanel()
{
    Q_D(GridViewBase);
    // Done before the layout test, so the dialog goes even when the view has no layout left.
    destroyFilterDialog();
    if (d->layout == nullptr || d->controller == nullptr)
        return;
    // The column filter popups go too, since they show a filter that is about to be switched off.
    d->layout->destroyColumnFilters();
    QPointer<GridViewBase> alive(this);
    d->layout->hideFooter();
    if (GraphicPrimitive *footer = d->layout->footerArea())
        footer->setVisibility(false);
    filter()->setActive(false);
    if (alive == nullptr)
        return;
    requestUpdateLayout(false);
}

bool GridViewBase::isFilterPanelVisible() const
{
    Q_D(const GridViewBase);
    if (d->layout == nullptr)
        return false;
    GraphicPrimitive *footer = d->layout->footerArea();
    // The panel is the layout's footer area; the filter itself may be inactive and is not asked.
    return footer != nullptr && footer->visibility();
}

bool zvl_tree_view(const GridViewBase *view)
{
    // The tree grid's class is above this folder: its name is what is known.
    const QWidget *grid = view ? view->gridWidget() : nullptr;
    return grid && grid->inherits("TreeGrid");
}

GridViewHost *zvl_view_host(GridViewBase *view)
{
    return view ? GridViewBasePrivate::hostOf(view) : nullptr;
}

const GridViewHost *zvl_view_host(const GridViewBase *view)
{
    return view ? GridViewBasePrivate::hostOf(view) : nullptr;
}

void zvl_set_view_find_panel(GridViewBase *view, GridFindPanelInterface *panel)
{
    if (view)
        GridViewBasePrivate::get(view)->findPanel = panel;
}

void zvl_leave_view_find_panel(GridViewBase *view, GridFindPanelInterface *panel)
{
    // Cleared only if it is still this panel's handle. When a new panel has registered before the
    // old one leaves, the new handle stays. The grouping panel follows the same rule.
    if (view && GridViewBasePrivate::get(view)->findPanel == panel)
        GridViewBasePrivate::get(view)->findPanel = nullptr;
}

void zvl_set_view_grouping_panel(GridViewBase *view, GridGroupingPanelInterface *panel)
{
    if (view)
        GridViewBasePrivate::get(view)->groupingPanel = panel;
}

void zvl_leave_view_grouping_panel(GridViewBase *view, GridGroupingPanelInterface *panel)
{
    if (view && GridViewBasePrivate::get(view)->groupingPanel == panel)
        GridViewBasePrivate::get(view)->groupingPanel = nullptr;
}

GridGroupingPanelInterface *zvl_view_grouping_panel(const GridViewBase *view)
{
    return view ? GridViewBasePrivate::get(view)->groupingPanel : nullptr;
}

GridFindPanelInterface *GridViewBase::findPanel() const
{
    Q_D(const GridViewBase);
    GridViewPrimitiveBase *root = layout();
    // The handle is given out only while the layout has a find panel and the view is not going, so
    // a handle left from a removed panel is not returned.
    if (!root || isDestroying() || !root->findPanel())
        return nullptr;
    return d->findPanel;
}
