// SPDX-License-Identifier: MIT
#include "gridbase.h"
#include "gridcelloption.h"
#include "gridcolumn.h"
#include "gridcontextmenu.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridviewbase.h"
#include "gridviewcommands_p.h"
#include "gridviewport.h"

#include <gridglobal.h>
#include <gridhittarget.h>
#include <gridmodeldatabinding.h>
#include <gridprimitivekinds.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qkeysequence.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qmenu.h>

#include <algorithm>
#include <utility>

// Turns a table of command specs into QActions that belong to the grid's widget, where they answer
// shortcuts and, for many of them, also fill the context menu. The command state is shared by all
// steps: it holds the action table, the list of actions made and the running menu. Opening a menu
// runs a hit test, sets the action states, emits contextMenu and then executes the menu; the
// column slots find their column through that menu and do nothing without it. createActions has to
// run first, since the menu takes its entries from the table. Summary cells have a menu of their
// own, built per opening and applied by comparing the chosen action.
GridViewCommandState::~GridViewCommandState()
{
    // A view deleted without finalize still takes its actions along.
    deleteActions();
}

void GridViewCommandState::deleteActions()
{
    // The table holds plain pointers, so it is emptied before the actions die and a lookup
    // meanwhile finds null. An empty table is also what lets createActions build a new set.
    actions.clear();
    // The list is moved out before the loop, so a nested call finds nothing left to delete. An
    // action the widget has already destroyed as its child reads as null here, and deleting null
    // does nothing.
    const QList<QPointer<QAction>> made = std::exchange(owned, {});
    for (const QPointer<QAction> &action : made)
        delete action.data();
    // The group's action belongs to the menu.
    delete alignmentMenu.data();
}

using Trigger = void (*)(GridViewBase *);

// One row of the action table. The trigger is a plain function pointer, so the lambdas in the
// table can capture nothing and receive the view as their argument.
struct GridViewActionSpec
{
    GridViewBase::ActionType type;
    // The untranslated text; createActions passes it through tr_compatible, so the language is the
    // one in force when the actions are made.
    const char *text;
    QKeySequence shortcut;
    // Null where the slot comes with a panel or dialog the view has not
    // got yet: the action is there and shows, but does nothing.
    Trigger trigger;
};

// In the order the actions are made. A member of the view's friend, since
// most of the triggers are private slots.
QList<GridViewActionSpec> GridViewCommandState::actionSpecs()
{
    using V = GridViewBase;
    // AlignLeftAction and AlignRightAction must stay ahead of AlignCenterAction: createActions
    // builds the alignment submenu on reaching the centre row and looks the other two up in the
    // table. The order of the menu's entries does not come from here but from menuLayout.
    return {
        { V::FilterAction, ZvlGridActionFilterString, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
          [](V *v) { v->executeFilterDialog(); } },
        { V::FilterEditorAction, ZvlGridActionFilterEditorString, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
          [](V *v) { v->showFilterEditor(); } },
        { V::FindAction, ZvlGridActionFindString, QKeySequence(QKeySequence::Find), [](V *v) { v->showFindPanel(); } },
        { V::FindNextAction, ZvlGridActionFindString, QKeySequence(QKeySequence::FindNext),
          [](V *v) { v->findNext(); } },
        { V::FindPreviousAction, ZvlGridActionFindString, QKeySequence(QKeySequence::FindPrevious),
          [](V *v) { v->findPrevious(); } },
        { V::CopyAction, ZvlGridActionCopyString, QKeySequence(QKeySequence::Copy), [](V *v) { v->copy(); } },
        { V::PasteAction, ZvlGridActionPasteString, QKeySequence(QKeySequence::Paste), [](V *v) { v->paste(); } },
        { V::BestFitAction, ZvlGridActionBestFitString, QKeySequence(QKeySequence::Refresh),
          [](V *v) { v->bestFit(); } },
        { V::SortAscendingAction, ZvlGridActionSortAscendingString, {}, [](V *v) { v->sortAscending(); } },
        { V::SortDescendingAction, ZvlGridActionSortDescendingString, {}, [](V *v) { v->sortDescending(); } },
        { V::SortNoneAction, ZvlGridActionClearSortingString, {}, [](V *v) { v->sortNone(); } },
        { V::ZoomInAction, ZvlGridActionZoomInString, QKeySequence(QKeySequence::ZoomIn), [](V *v) { v->zoomIn(); } },
        { V::ZoomOutAction, ZvlGridActionZoomOutString, QKeySequence(QKeySequence::ZoomOut),
          [](V *v) { v->zoomOut(); } },
        { V::ExpandAllAction, ZvlGridActionExpandAllString, {}, [](V *v) { v->expandAll(); } },
        { V::CollapseAllAction, ZvlGridActionCollapseAllString, {}, [](V *v) { v->collapseAll(); } },
        { V::GroupByColumnAction, ZvlGridActionGroupByThisColumnString, {}, [](V *v) { v->groupByColumn(); } },
        { V::GroupByBoxAction, ZvlGridActionGroupByBoxString, {}, [](V *v) { v->groupByBox(); } },
        { V::HideColumnAction, ZvlGridRemoveColumnString, {}, [](V *v) { v->hideColumn(); } },
        { V::FieldChooserAction, ZvlGridFieldChooserString, {}, [](V *v) { v->showFieldChooser(); } },
        { V::FooterAction, ZvlGridActionFooterString, {}, [](V *v) { v->showHideFooter(); } },
        { V::GroupFootersAction, ZvlGridGroupFootersString, {}, [](V *v) { v->showHideGroupFooters(); } },
        { V::AlignLeftAction, ZvlGridActionLeftString, {}, [](V *v) { v->alignLeftAct(); } },
        { V::AlignRightAction, ZvlGridActionRightString, {}, [](V *v) { v->alignRightAct(); } },
        { V::AlignCenterAction, ZvlGridActionCenterString, {}, [](V *v) { v->alignCenterAct(); } },
        { V::DeleteRowAction, ZvlGridRemoveRowString, QKeySequence(QKeySequence::Delete),
          [](V *v) { v->slot_removeRow(); } },
    };
}

namespace
{
struct IconSpec
{
    GridViewBase::ActionType type;
    GridThemeManager::IconKind kind;
};

// Actions without a row here keep the empty icon they were created with.
constexpr IconSpec iconSpecs[] = {
    { GridViewBase::SortAscendingAction, GridThemeManager::SortAscendingIcon },
    { GridViewBase::SortDescendingAction, GridThemeManager::SortDescendingIcon },
    { GridViewBase::ZoomInAction, GridThemeManager::ZoomInIcon },
    { GridViewBase::ZoomOutAction, GridThemeManager::ZoomOutIcon },
    { GridViewBase::DeleteRowAction, GridThemeManager::ClearButtonIcon },
    { GridViewBase::FilterAction, GridThemeManager::ColumnFilterToolIcon },
    { GridViewBase::FilterEditorAction, GridThemeManager::FilterEditorIcon },
    { GridViewBase::FieldChooserAction, GridThemeManager::FieldChooserIcon },
    { GridViewBase::GroupByBoxAction, GridThemeManager::GroupByBoxIcon },
    { GridViewBase::GroupByColumnAction, GridThemeManager::GroupByColumnIcon },
    { GridViewBase::AlignLeftAction, GridThemeManager::AlignLeftIcon },
    { GridViewBase::AlignRightAction, GridThemeManager::AlignRightIcon },
    { GridViewBase::AlignCenterAction, GridThemeManager::AlignCenterIcon },
};

// The menu's entries; -1 stands for a separator.
constexpr int menuLayout[] = {
    GridViewBase::FindAction,
    -1,
    GridViewBase::FilterAction,
    GridViewBase::FilterEditorAction,
    -1,
    GridViewBase::SortAscendingAction,
    GridViewBase::SortDescendingAction,
    GridViewBase::SortNoneAction,
    -1,
    GridViewBase::BestFitAction,
    GridViewBase::ZoomInAction,
    GridViewBase::ZoomOutAction,
    -1,
    GridViewBase::ExpandAllAction,
    GridViewBase::CollapseAllAction,
    GridViewBase::GroupByColumnAction,
    GridViewBase::GroupByBoxAction,
    -1,
    GridViewBase::HideColumnAction,
    GridViewBase::FieldChooserAction,
    -1,
    GridViewBase::FooterAction,
    GridViewBase::GroupFootersAction,
    GridViewBase::AlignmentGroupAction,
    -1,
    GridViewBase::DeleteRowAction,
};
} // namespace

// Hands out the live table, not a copy: a changed entry is what the next context menu shows. It is
// empty until createActions has run and again after removeActions.
QHash<GridViewBase::ActionType, QAction *> &GridViewBase::actions()
{
    return commandState()->actions;
}

// Makes the whole set once: without a widget, or with a filled table, it returns at once, so a
// rebuild needs removeActions first. The 25 specs give 25 owned actions, and the alignment group's
// action is added to the table on top of them.
void GridViewBase::createActions()
{
    GridViewCommandState *state = commandState();
    QWidget *widget = gridWidget();
    if (!widget || !state->actions.isEmpty())
        return;
    for (const GridViewActionSpec &spec : GridViewCommandState::actionSpecs()) {
        auto *action = new QAction(QIcon(), GridBase::tr_compatible(spec.text), widget);
        if (!spec.shortcut.isEmpty()) {
            action->setShortcut(spec.shortcut);
            // The keys work only while the grid's widget or one of its children has the focus.
            // With Qt's default window context, two grids in one window would claim the same keys
            // and neither would get them unambiguously.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        if (spec.trigger) {
            // Copied out of the spec, because the list being looped over is a temporary that is
            // gone by the time the action fires.
            const Trigger trigger = spec.trigger;
            // The view is the connection's context object: the action is a child of the widget,
            // and if the view goes first the connection ends with it instead of calling a dead
            // view.
            connect(action, &QAction::triggered, this, [this, trigger] { trigger(this); });
        }
        // An action reacts to its shortcut only once it has been added to a widget; being its
        // child is not enough.
        widget->addAction(action);
        state->actions.insert(spec.type, action);
        state->owned.append(action);
        // The last of the three alignment actions has been reached, so the submenu can be filled.
        // It only refers to them: they stay children of the widget and are deleted through the
        // owned list.
        if (spec.type == AlignCenterAction) {
            auto *menu = new QMenu(GridBase::tr_compatible(ZvlGridActionAlignmentString), widget);
            menu->addAction(state->actions.value(AlignLeftAction));
            menu->addAction(state->actions.value(AlignRightAction));
            menu->addAction(action);
            state->alignmentMenu = menu;
            // Goes into the table but not into the owned list, since deleting the menu deletes
            // this action too and a second delete would follow.
            state->actions.insert(AlignmentGroupAction, menu->menuAction());
        }
    }
    setActionIcons();
}

// Can run again at any time, as it replaces icons and makes no actions. Types missing from the
// table are skipped.
void GridViewBase::setActionIcons()
{
    GridViewCommandState *state = commandState();
    auto *grid = qobject_cast<GridBase *>(gridWidget());
    for (const IconSpec &spec : iconSpecs) {
        if (QAction *action = state->actions.value(spec.type))
            action->setIcon(zvl_theme_icon(spec.kind, QSize(64, 64), grid));
    }
    if (QAction *action = state->actions.value(SortNoneAction))
        action->setIcon(QIcon());
    // Columns have actions of their own to refresh; a column that is not a GridColumn is passed
    // over.
    for (int i = 0; i < getColumnCount(); ++i) {
        if (auto *column = qobject_cast<GridColumn *>(getColumn(i)))
            column->updateActions();
    }
}

// Pointers taken earlier from actions() dangle after this call.
void GridViewBase::removeActions()
{
    commandState()->deleteActions();
}

// Builds the menu without connecting its entries: the caller compares the action exec returns with
// the ones in out. Whatever out held is dropped, and it ends with six entries, five summary types
// and None_. The caller deletes the menu; the parent only takes it along if it dies first.
QMenu *GridViewBase::createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &out)
{
    struct Entry
    {
        GridSummary::SummaryType type;
        const char *text;
        const char *icon;
    };
    static const Entry entries[] = {
        { GridSummary::Sum, ZvlGridActionSumString, ":/res/Grid/summaryMenuSum.png" },
        { GridSummary::Min, ZvlGridActionMinString, ":/res/Grid/summaryMenuMin.png" },
        { GridSummary::Max, ZvlGridActionMaxString, ":/res/Grid/summaryMenuMax.png" },
        { GridSummary::Count, ZvlGridActionCountString, ":/res/Grid/summaryMenuCount.png" },
        { GridSummary::Avg, ZvlGridActionAverageString, ":/res/Grid/summaryMenuAvg.png" },
    };
    auto *grid = qobject_cast<GridBase *>(gridWidget());
    QWidget *parent = grid ? static_cast<QWidget *>(GridViewport::get(grid)) : gridWidget();
    auto *menu = new QMenu(parent);
    out.clear();
    for (const Entry &entry : entries) {
        // The pictures mark their transparent pixels in magenta.
        QPixmap pixmap(QString::fromLatin1(entry.icon));
        // A picture that fails to load gives a null pixmap; the mask is skipped and the entry
        // shows its text alone.
        if (!pixmap.isNull())
            pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta));
        QAction *action = menu->addAction(QIcon(pixmap), GridBase::tr_compatible(entry.text));
        action->setCheckable(true);
        out.insert(entry.type, action);
    }
    menu->addSeparator();
    QAction *none = menu->addAction(GridBase::tr_compatible(ZvlGridActionNoneString));
    // The entries form no exclusive group, so it is the caller that ticks the one matching the
    // current type.
    none->setCheckable(true);
    out.insert(GridSummary::None_, none);
    return menu;
}

namespace
{
// Returns null without a grid or viewport, and where the hit is no group or footer summary cell.
// The result belongs to the scene, so look it up again after anything that may rebuild the scene.
GridSummaryHitTarget *summaryTargetAt(const GridBase *grid, const QPoint &pos)
{
    GridViewport *viewport = grid ? GridViewport::get(grid) : nullptr;
    GraphicPrimitive *hit = viewport ? viewport->hitTest(pos) : nullptr;
    if (!hit || (hit->id() != GridGroupSummaryCellKind && hit->id() != GridFooterSummaryCellKind))
        return nullptr;
    return dynamic_cast<GridSummaryHitTarget *>(hit);
}
} // namespace

// Lets the user pick the summary type of the cell at pos. The signal and the menu's event loop can
// both run foreign code, so view, grid and menu are held by guarded pointers and tested after each
// of them.
void GridViewBase::showSummaryContextMenu(const QPoint &pos)
{
    QPointer<GridBase> grid = qobject_cast<GridBase *>(gridWidget());
    if (!grid || isDestroying())
        return;
    const GridSummaryHitTarget *target = summaryTargetAt(grid, pos);
    if (!target)
        return;
    // The cell is known by its place only: the menu's event loop may take
    // it down.
    const int row = target->hitRowIndex();
    const int column = target->hitColumnIndex();
    const GridSummary::SummaryType current = target->currentSummaryType();
    const auto *gridColumn = qobject_cast<GridColumn *>(getColumn(column));
    const GridModelDataBinding *binding = gridColumn ? gridColumn->dataBinding() : nullptr;
    // Without a binding the set is empty, which leaves None_ as the only enabled entry.
    const GridSummary::SummaryTypes supported = binding ? binding->supportedSummaryTypes()
                                                        : GridSummary::SummaryTypes();

    QHash<GridSummary::SummaryType, QAction *> entries;
    QPointer<QMenu> menu = createSummaryContextMenu(entries);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        it.value()->setChecked(it.key() == current);
        // None_ needs no support from the binding. If it supports Sum and Count, those two and
        // None_ are enabled while Min, Max and Avg are greyed.
        it.value()->setEnabled(it.key() == GridSummary::None_ || supported.testFlag(it.key()));
    }

    QPointer<GridViewBase> self(this);
    ContextMenuEventArgs args(this, menu, grid->hitInfo(pos));
    Q_EMIT contextMenu(&args);
    // A receiver that marks the event handled takes the place of this menu. The menu may be gone
    // already, in which case the delete acts on null.
    if (!self || !menu || args.isHandled()) {
        delete menu.data();
        return;
    }
    const GridViewPrimitiveBase *primitive = layout();
    const QAction *chosen = menu->exec(primitive ? primitive->mapToGlobal(pos) : grid->mapToGlobal(pos));
    // A separate flag is needed because None_ is both the initial type and a real choice: without
    // it, closing the menu without choosing would clear the summary.
    bool picked = false;
    GridSummary::SummaryType type = GridSummary::None_;
    for (auto it = entries.cbegin(); chosen && it != entries.cend(); ++it) {
        if (it.value() == chosen) {
            type = it.key();
            picked = true;
        }
    }
    // Deleted only after the loop, since chosen points to one of the menu's own actions and is
    // used for comparison until then.
    delete menu.data();
    if (!self || !grid || !picked)
        return;
    // The hit test is repeated because the scene may have changed while the menu was open. If the
    // menu opened on row 40 and pos now shows row 41, the type is left alone.
    if (GridSummaryHitTarget *now = summaryTargetAt(grid, pos);
        now && now->hitColumnIndex() == column && now->hitRowIndex() == row)
        now->setSummaryType(type);
    // Setting the type may run receivers that delete the view, hence another test before the
    // repaint.
    if (self && layout())
        layout()->update();
}

// Null whenever no context menu of this view is running.
GraphicPrimitive *GridViewBase::contextPrimitive() const
{
    const GridViewCommandState *state = commandState();
    return state->runningMenu ? state->runningMenu->hit() : nullptr;
}

// Names no target whatever primitive it is given. With this answer the sort, hide, group and
// alignment entries are greyed and their slots do nothing.
GridViewBase::ContextTarget GridViewBase::contextTarget(GraphicPrimitive *) const
{
    return {};
}

// Runs on each opening, because the actions outlive the menu and still carry the states of the
// previous one. Entries that depend on the options are hidden, while those that lack a fitting
// target stay visible but greyed.
void GridViewBase::updateContextActions(const ContextTarget &target)
{
    const QHash<ActionType, QAction *> &table = commandState()->actions;
    const GridViewOptions *o = options();
    if (!o)
        return;
    auto set = [&table](ActionType type, bool visible, bool enabled) {
        if (QAction *action = table.value(type)) {
            action->setVisible(visible);
            action->setEnabled(enabled);
        }
    };
    set(FindAction, o->isFindEnabled(), true);
    set(FilterAction, o->isFilterEnabled(), true);
    set(FilterEditorAction, o->isFilterEnabled(), true);
    set(FieldChooserAction, o->isFieldChooserEnabled(), true);
    // The option decides whether the zoom entries show, the limits whether they can be used: at
    // ZvlGridMaxZoomFactor zooming in is greyed while zooming out remains.
    const bool zoom = o->zoomEnabled();
    set(ZoomInAction, zoom, zoom && o->zoomFactor() < ZvlGridMaxZoomFactor);
    set(ZoomOutAction, zoom, zoom && o->zoomFactor() > ZvlGridMinZoomFactor);
    const GridModelController *controller = modelController();
    const bool grouped = controller && controller->hasGrouping();
    set(ExpandAllAction, true, grouped);
    set(CollapseAllAction, true, grouped);
    // A header is needed for sorting, hiding and grouping, while alignment goes by target.column.
    const GridColumn *header = target.header;
    const bool sortable = header && o->isSortEnabled() && header->isSortEnabled();
    set(SortNoneAction, true, sortable);
    set(SortAscendingAction, true, sortable);
    set(SortDescendingAction, true, sortable);
    set(HideColumnAction, true, header && checkRemove(header));
    set(GroupByColumnAction, true, header && checkGrouping(header));
    set(AlignmentGroupAction, true, target.column != nullptr);
    // With no column the alignment is empty, so none of the three entries gets a tick.
    const Qt::Alignment alignment = target.column ? target.column->textAlignment() : Qt::Alignment();
    const std::pair<ActionType, Qt::AlignmentFlag> aligns[] = {
        { AlignLeftAction, Qt::AlignLeft },
        { AlignRightAction, Qt::AlignRight },
        { AlignCenterAction, Qt::AlignHCenter },
    };
    // The three entries stay enabled; it is the group's entry above that is greyed without a
    // column. Triggering a checkable action flips its tick, so the tick is set again from the
    // column each time. For AlignRight with AlignVCenter only the right entry is ticked.
    for (const auto &[type, flag] : aligns) {
        if (QAction *action = table.value(type)) {
            action->setVisible(true);
            action->setEnabled(true);
            action->setCheckable(true);
            action->setChecked(target.column && alignment.testFlag(flag));
        }
    }
    set(DeleteRowAction, o->rowRemoveEnabled(), target.row.isValid());
}

// Shows the menu and blocks until it closes. runningMenu stays set for that whole time, because
// the chosen action's slot runs inside exec and reads its target from there.
void GridViewBase::execContextMenu(const QPoint &pos)
{
    GridViewCommandState *state = commandState();
    QWidget *widget = gridWidget();
    auto *grid = qobject_cast<GridBase *>(widget);
    // One menu at a time: a nested opening would replace runningMenu, and the outer menu's slots
    // would then act on the wrong target.
    if (!grid || isDestroying() || state->runningMenu)
        return;
    QPointer<GridContextMenu> menu = new GridContextMenu(widget);
    // The menu only borrows the actions, so deleting it later leaves them for the next opening.
    // Types missing from the table are skipped.
    for (const int entry : menuLayout) {
        if (entry < 0)
            menu->addSeparator();
        else if (QAction *action = state->actions.value(ActionType(entry)))
            menu->addAction(action);
    }
    // A click that hits nothing still opens the menu, with a null primitive.
    GridViewport *viewport = GridViewport::get(grid);
    GraphicPrimitive *hit = viewport ? viewport->hitTest(pos) : nullptr;
    menu->setHit(hit);
    state->runningMenu = menu;
    updateContextActions(contextTarget(hit));

    // A receiver or an action may delete the view, the grid and the menu
    // with it.
    QPointer<GridViewBase> self(this);
    // Emitted after the states are set, so what a receiver adds to the menu or changes on the
    // actions is what the user sees.
    ContextMenuEventArgs args(this, menu, grid->hitInfo(pos));
    Q_EMIT contextMenu(&args);
    if (self && menu && !args.isHandled()) {
        // Fetched after the signal, so a layout that a receiver replaced is not used by an old
        // pointer.
        const GridViewPrimitiveBase *primitive = layout();
        const QPoint global = primitive ? primitive->mapToGlobal(pos) : widget->mapToGlobal(pos);
        menu->exec(global);
    }
    delete menu.data();
    // The state is touched only if the view survived. After the reset, slots started by a shortcut
    // get an empty target and another menu may open.
    if (self)
        commandState()->runningMenu = nullptr;
}

// --- the slots of the menu's entries -----------------------------------------

// Outside a running menu (a shortcut, a host's call) nothing was clicked.
GridViewBase::ContextTarget GridViewBase::runningMenuTarget() const
{
    if (!commandState()->runningMenu)
        return {};
    // Worked out anew on each call from the menu's primitive, not stored when the menu opened.
    return contextTarget(contextPrimitive());
}

namespace
{
// A null column is an ordinary case, such as a call outside the menu, and changes nothing.
void setContextSortOrder(GridColumn *column, Zarvel::SortOrder order)
{
    if (column)
        column->setSortOrder(order);
}

// Swaps the horizontal part of the alignment and keeps the rest: AlignRight with AlignVCenter, set
// to AlignLeft, becomes AlignLeft with AlignVCenter.
void alignContextColumn(GridViewBase *view, GridColumn *column, Qt::Alignment horizontal)
{
    if (!column)
        return;
    const Qt::Alignment horizontalBits = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
    const Qt::Alignment keep = column->textAlignment() & ~horizontalBits;
    column->setTextAlignment(keep | horizontal);
    // The shown rows are laid out again for the new alignment; a view without a layout just keeps
    // the column's value.
    if (GridViewPrimitiveBase *layout = view->layout())
        layout->updateRows(true);
}
} // namespace

void GridViewBase::sortNone()
{
    setContextSortOrder(runningMenuTarget().header, Zarvel::SortNone);
}

void GridViewBase::sortAscending()
{
    setContextSortOrder(runningMenuTarget().header, Zarvel::SortAscending);
}

void GridViewBase::sortDescending()
{
    setContextSortOrder(runningMenuTarget().header, Zarvel::SortDescending);
}

void GridViewBase::alignLeftAct()
{
    alignContextColumn(this, runningMenuTarget().column, Qt::AlignLeft);
}

void GridViewBase::alignRightAct()
{
    alignContextColumn(this, runningMenuTarget().column, Qt::AlignRight);
}

void GridViewBase::alignCenterAct()
{
    alignContextColumn(this, runningMenuTarget().column, Qt::AlignHCenter);
}

// Whether the column may be hidden is decided by checkRemove when the menu opens, through the
// entry's enabled state, not here.
void GridViewBase::hideColumn()
{
    if (GridColumn *column = runningMenuTarget().header)
        column->setVisible(false);
}

// Appends the column as the last group level: with groupColumnCount() at 2 it gets index 2, behind
// 0 and 1. As with hiding, the permission is asked when the menu opens, through checkGrouping.
void GridViewBase::groupByColumn()
{
    if (GridColumn *column = runningMenuTarget().header)
        column->setGroupIndex(groupColumnCount());
}
