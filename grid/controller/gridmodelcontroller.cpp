// SPDX-License-Identifier: MIT
#include "gridmodelcontroller.h"
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltercondition.h"
#include "gridmodeldatabinding.h"
#include "gridmodelrecords.h"
#include "gridpersistentrow.h"
#include "gridrowfilterhook_p.h"
#include "gridsortcolumnrules.h"
#include "gridsummary.h"
#include "gridvariantcompare_p.h"
#include "gridviewinterface.h"
#include "gridvariantcompare.h"

#include <zarvelgridlogging_p.h>

#include <QtGui/qcursor.h>
#include <QtGui/qguiapplication.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace
{
// Passes over more records than this show the wait cursor.
constexpr int WaitCursorRecordCount = 1000;

// Holds back the controller's passes for the length of a scope, early returns included. Scopes
// nest: the pass runs when the outermost one ends. Declare it first in a method, so that the flags
// set afterwards are in place when its destructor calls endUpdate.
class UpdateBatch
{
public:
    explicit UpdateBatch(GridModelController *controller)
        : m_controller(controller)
    {
        m_controller->beginUpdate();
    }
    ~UpdateBatch() { m_controller->endUpdate(); }

private:
    Q_DISABLE_COPY(UpdateBatch)
    GridModelController *m_controller;
};
} // namespace

// Wires the three filter stages into m_filters, which activeFilters walks when rows are tested;
// only the user filter keeps a history. The kind of records, tree or table, is taken from the
// view's mode here, and without a view it is a table.
GridModelController::GridModelController(GridViewInterface *view)
    : QObject(nullptr)
    , m_view(view)
{
    m_focusedRow = new GridPersistentRow(this, QModelIndex());
    m_selection = new GridSelection(this);
    m_summary = new GridSummary(this);
    m_userFilter = new GridFilter(this);
    m_userFilter->setHistoryEnabled(true);
    m_relationFilter = new GridFilter(this);
    m_findFilter = new GridFilter(this);
    setRowFilterHook(RelationFilterStage, GridFilterPrivate::get(m_relationFilter));
    setRowFilterHook(UserFilterStage, GridFilterPrivate::get(m_userFilter));
    setRowFilterHook(FindFilterStage, GridFilterPrivate::get(m_findFilter));
    m_previewRowDataBinding = new GridModelDataBinding(this, 0);
    m_previewRowDataBinding->setDisplayRole(Qt::WhatsThisRole);
    if (m_view && m_view->isTreeViewMode())
        m_records = new GridModelRecordsTree;
    else
        m_records = new GridModelRecordsTable;
}

// The order matters. The model is let go while the selection, summary, filters, view and records
// still exist, because setModel works on all of them. The hooks in m_filters are cleared before
// the filters behind them are deleted, and persistent rows held elsewhere are detached so that
// they do not point at a dead controller.
GridModelController::~GridModelController()
{
    delete m_focusedRow;
    m_focusedRow = nullptr;
    delete m_newRow;
    m_newRow = nullptr;
    setModel(nullptr);
    delete m_selection;
    m_selection = nullptr;
    m_records->setController(nullptr);
    clearPersistRows();
    std::fill(std::begin(m_filters), std::end(m_filters), nullptr);
    delete m_summary;
    m_summary = nullptr;
    delete m_userFilter;
    delete m_relationFilter;
    delete m_findFilter;
    delete m_view;
    m_view = nullptr;
    delete m_previewRowDataBinding;
    delete m_records;
}

QModelIndex GridModelController::parentIndex() const
{
    return m_records->rootIndex();
}

// Swaps the model and rebuilds everything that depends on it. State tied to the old model
// (persistent rows, selection, groups, filters, summaries, bindings) is dropped before m_model
// changes. A null model ends early, without the modelUpdated call or a refresh, so a caller that
// needs a pass must open a batch around it, as modelDestroyed does.
void GridModelController::setModel(QAbstractItemModel *model, QModelIndex parent)
{
    if (model == m_model && parent == parentIndex())
        return;
    if (m_view)
        m_view->modelAboutToBeUpdated(true);
    // A model that is being destroyed must not be called any more, so it is neither disconnected
    // nor asked to submit. Otherwise the signals are cut first, so that what submit changes does
    // not come back into this controller's slots.
    if (m_model && !m_modelDestroyed) {
        disconnectModel();
        submitData();
    }
    resetPersistRows();
    resetSelection();
    clearModelGroups();
    clearFilters();
    if (m_summary)
        m_summary->clear();
    clearDataBindings();
    m_gridRowCount = 0;

    m_model = model;
    m_pendingRootIndex = parent;
    m_modelDestroyed = false;
    m_dirty = false;
    m_records->setController(this);
    if (!m_model)
        return;

    connectModel();
    // One empty slot per column. The slots must exist before the view hears of the model, since
    // getDataBinding refuses a column outside the list.
    insertDataBindings(0, getModelColumnCount());
    if (m_view)
        m_view->modelUpdated();
    refresh();
}

void GridModelController::connectModel()
{
    connect(m_model, &QObject::destroyed, this, &GridModelController::modelDestroyed);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &GridModelController::modelHeaderDataChanged);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &GridModelController::modelColumnsInserted);
    connect(m_model, &QAbstractItemModel::columnsMoved, this, &GridModelController::modelColumnsMoved);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &GridModelController::modelColumnsRemoved);
    connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, &GridModelController::modelLayoutAboutToBeChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &GridModelController::modelLayoutChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &GridModelController::modelDataChanged);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &GridModelController::modelRowsAboutToBeInserted);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GridModelController::modelRowsAboutToBeRemoved);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &GridModelController::modelRowsInserted);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &GridModelController::modelRowsRemoved);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, &GridModelController::modelRowsAboutToBeMoved);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &GridModelController::modelRowsMoved);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &GridModelController::modelAboutToBeReset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridModelController::modelReset);
}

void GridModelController::disconnectModel()
{
    disconnect(m_model, nullptr, this, nullptr);
}

void GridModelController::beginUpdate()
{
    ++m_updateDepth;
}

// Leaving an inner level only lowers the depth, because applyChanges returns while it is above
// zero. Without an open level the depth stays at zero and the pass simply runs.
void GridModelController::endUpdate()
{
    if (m_updateDepth > 0)
        --m_updateDepth;
    applyChanges();
}

// The single pass that turns the flags gathered in m_changes into a new layout. Each step builds
// on the one before: records are filled, sorted, ranged, cut into groups, given grid row numbers
// and summed up, and then the view is told. Swapping steps would, for example, group records that
// are not yet in rule order.
void GridModelController::applyChanges()
{
    if (m_updateDepth > 0)
        return;
    if (m_view && m_view->isDestroying())
        return;

    if (m_view)
        m_view->controllerChanging();

    // A new sort order moves records between groups and rows, so a resort implies regrouping and
    // new rows. A regroup alone implies new rows but leaves the sorting flag as it was.
    if (m_resortRequest) {
        m_changes |= ControllerSortingChanged | ControllerGroupingChanged | ControllerRowsChanged;
    } else if (m_regroupRequest) {
        m_changes |= ControllerGroupingChanged;
        if (m_changes & (ControllerSortingChanged | ControllerGroupingChanged))
            m_changes |= ControllerRowsChanged;
    }
    // Cleared before aboutToBeChanged, so that a request made by a receiver is not wiped out by
    // this pass.
    m_resortRequest = false;
    m_regroupRequest = false;

    Q_EMIT aboutToBeChanged();

    bool waitCursor = false;
    // Shown for the costly steps only, and only where a GUI application exists. Override cursors
    // stack in Qt, so both branches of the grouping step below must restore this one exactly once.
    if (showWaitCursor() && getRecordCount() > WaitCursorRecordCount
        && (m_changes & (ControllerSortingChanged | ControllerGroupingChanged | ControllerLayoutChanged))
        && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor = true;
    }

    m_fillPending = false;
    if (m_changes & ControllerLayoutChanged)
        m_records->fillItems();

    // A cancelled sort keeps m_orderPending set. createModelGroups then stops relying on sorted
    // runs, and settleRecords sorts before the next change that searches the records.
    if (m_changes & ControllerSortingChanged)
        m_orderPending = !sortRecords();
    else
        m_orderPending = false;

    if (m_changes & ControllerRowsChanged)
        m_records->updateRange();

    if (m_changes & ControllerGroupingChanged) {
        createModelGroups();
        if (waitCursor)
            QGuiApplication::restoreOverrideCursor();
        if (m_changes & ControllerRowsChanged)
            updateGroupRows();
    } else {
        if (waitCursor)
            QGuiApplication::restoreOverrideCursor();
        if (m_changes & ControllerRowsChanged) {
            // Forgets the row numbers cached in the persistent rows, as the new layout may have
            // moved them. In the grouping branch createModelGroups does the same.
            for (GridPersistentRow *row : std::as_const(m_persistentRows))
                row->m_rowIndex = -1;
            updateGroupRows();
        }
    }

    if (m_changes & (ControllerRowsChanged | ControllerDataChanged))
        summaryMarkChanged(-1);
    summaryCalculate();

    // Taken out before the view and the receivers of changed are called, so that changes they make
    // start a new set instead of being mixed with the one being reported.
    Changes changes = std::exchange(m_changes, ControllerNoChanges);
    // No record moves with a summary setting, so the records stay as they
    // are; only the view's layout follows.
    if (std::exchange(m_summaryLayoutPending, false))
        changes |= ControllerLayoutChanged;
    if (changes != ControllerNoChanges && m_view)
        m_view->controllerChanged(changes);
    Q_EMIT changed();
}

// Returns false when a receiver of aboutToBeSorted set cancel; the records are then not touched.
// sortCompleted is sent either way, so a receiver that opened something at the start can close it.
// Progress ends with 100 even if the sort itself last reported less.
bool GridModelController::sortRecords()
{
    bool cancel = false;
    Q_EMIT aboutToBeSorted(cancel);
    if (!cancel) {
        SortProgress progress(this, SortProgress::totalFor(getRecordCount()));
        m_records->sort(&progress);
        if (progress.lastPercent() != 100)
            Q_EMIT sortProgress(100);
    }
    Q_EMIT sortCompleted();
    return !cancel;
}

void GridModelController::settleRecords()
{
    // Every search of the records is a binary search in the order of the
    // current rules; a change inside a batch that follows a rule change or a
    // reset must not search a list the pass has not yet put in that order.
    if (m_fillPending) {
        m_fillPending = false;
        m_orderPending = false;
        m_records->fillItems();
    } else if (m_orderPending) {
        m_orderPending = false;
        m_records->sort(nullptr);
    }
}

namespace
{
// Values the grouping puts together share this key: numbers and flags by
// their whole part, texts without case (the comparison then decides).
QString groupingStateKey(const QVariant &value, int column)
{
    QString text;
    // Numbers are the types the comparison takes as numbers, so that a key
    // never splits values the comparison calls equal.
    if (GridValueKinds::kindOfType(value.typeId()) == GridValueKinds::NumberKind) {
        const double d = value.toDouble();
        text = std::isfinite(d) ? QString::number(std::trunc(d), 'f', 0) : QString::number(d);
    } else {
        text = value.toString().toCaseFolded();
    }
    return QString::number(column) + QChar(0x1f) + text;
}
} // namespace

// Tells whether a group of this value was open before the rebuild. Entries with the same key are
// walked one after the other, and a zero from the rule's comparison in either direction is enough.
bool GridModelController::groupingStateHas(const QVariant &value, const GridSortColumnRule *rule) const
{
    const int column = rule->dataBinding ? rule->dataBinding->column() : -1;
    const QString key = groupingStateKey(value, column);
    for (auto it = m_groupingState.constFind(key); it != m_groupingState.cend() && it.key() == key; ++it) {
        if (it.value().second != column)
            continue;
        const QVariant &saved = it.value().first;
        if (zvl_variant_compare(value, saved, rule->caseSensitivity, rule->localeAware) == 0
            || zvl_variant_compare(saved, value, rule->caseSensitivity, rule->localeAware) == 0)
            return true;
    }
    return false;
}

// Rebuilds the group list in depth-first order from the sorted records between the two pinned
// ranges. What was open is saved by value first, since the old groups and their indexes are gone
// afterwards. Each turn of the main loop opens the missing levels at record r, finds the end of
// the run and closes the levels that end there.
void GridModelController::createModelGroups()
{
    const GridSortColumnRules *rules = sortRules();
    const int levels = rules->groupRulesCount();
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        row->m_rowIndex = -1;
        // A reference to the group row of a column no rule groups by any more
        // has nothing left to point at.
        if (row->m_groupColumn >= 0) {
            bool used = false;
            for (int l = 0; l < levels && !used; ++l) {
                const GridModelDataBinding *b = rules->groupRule(l)->dataBinding;
                used = b && b->column() == row->m_groupColumn;
            }
            if (!used)
                row->clear();
        }
    }
    if (levels == 0) {
        clearModelGroups();
        return;
    }
    // Must come before the list is cleared, as it reads the expanded flags from the old groups.
    saveGroupingState();
    clearModelGroups();

    const int n = getRecordCount();
    const int begin = getPinnedGridRowAtBeginningCount();
    const int lastGroupable = n - getPinnedGridRowAtEndCount() - 1;
    const QModelIndex root = parentIndex();
    const int focusedRecord = m_focusedRow->record();
    const int focusedGroupColumn = m_focusedRow->groupModelColumn();
    const int keepLevel = m_view ? m_view->keepGroupLevelExpanded() : -1;
    // The value a record groups by at a level: its top-level row's.
    const auto valueOf = [&](int record, int level) {
        QVariant value;
        if (GridModelDataBinding *binding = rules->groupRule(level)->dataBinding)
            binding->getValue(ancestorUnder(m_records->getModelIndex(record, 0), root), binding->displayRole(), value);
        return value;
    };
    const auto equal = [&](const QVariant &a, const QVariant &b, int level) {
        const GridSortColumnRule *rule = rules->groupRule(level);
        return !rule->dataBinding || zvl_variant_compare(a, b, rule->caseSensitivity, rule->localeAware) == 0;
    };
    // The records are in group order, so a group is a run of records with
    // its values: its end is found by galloping and halving over the run
    // instead of reading every record.
    QList<int> open;
    const auto inOpenGroups = [&](int record) {
        for (int l = 0; l < levels; ++l) {
            if (!equal(m_groups.at(open.at(l)).value, valueOf(record, l), l))
                return false;
        }
        return true;
    };
    for (int r = begin; r <= lastGroupable;) {
        // After a break at level 1 of 3, open still holds level 0, so only levels 1 and 2 get new
        // groups. Each new group's parent is the one opened just before it, which gives the
        // depth-first order the searches depend on.
        for (int l = int(open.size()); l < levels; ++l) {
            const GridSortColumnRule *rule = rules->groupRule(l);
            GridModelDataBinding *binding = rule->dataBinding;
            const QVariant value = valueOf(r, l);
            GridModelGroup *g = appendModelGroup();
            g->dataBinding = binding;
            g->depth = l;
            g->parentIndex = open.isEmpty() ? -1 : open.last();
            g->firstRecord = r;
            g->value = value;
            g->expanded = groupingStateHas(value, rule) || l <= keepLevel;
            open.append(g->index);
        }
        // Example: records 0 to 9 with a run ending at 5. The steps reach 1 and 3, and the try at
        // 7 fails. The halving between 3 and 7 accepts 5 and refuses 6, so last is 5.
        int last = r;
        int step = 1;
        while (last + step <= lastGroupable && inOpenGroups(last + step)) {
            last += step;
            // A cancelled sort leaves the records in no rule order: runs
            // are then found record by record.
            if (!m_orderPending)
                step *= 2;
        }
        // From here hi is a record known to be outside the run, or the one after the last
        // groupable record. The loop keeps last inside and hi outside until they are neighbours.
        // With steps of 1 they already are.
        int hi = qMin(last + step, lastGroupable + 1);
        while (hi - last > 1) {
            const int mid = last + (hi - last) / 2;
            if (inOpenGroups(mid))
                last = mid;
            else
                hi = mid;
        }
        // The outermost level whose value changes at the next record. Every level from there
        // inwards ends at last. At the end of the records it stays 0, which closes all of them.
        int breakLevel = 0;
        if (last < lastGroupable) {
            while (breakLevel < levels - 1
                   && equal(m_groups.at(open.at(breakLevel)).value, valueOf(last + 1, breakLevel), breakLevel))
                ++breakLevel;
        }
        while (open.size() > breakLevel) {
            GridModelGroup &g = m_groups[open.takeLast()];
            g.lastRecord = last;
            // Set when the parent closes together with this group, and on every top-level group,
            // because open is empty once that one has been taken off.
            g.last = open.isEmpty() || breakLevel < g.depth;
            // Groups around the focused record are opened so that the focus stays on a row that
            // shows. The group of the column whose group row itself has the focus is left as it
            // was, since its own row shows either way.
            if (focusedRecord >= g.firstRecord && focusedRecord <= g.lastRecord
                && (!g.dataBinding || g.dataBinding->column() != focusedGroupColumn))
                g.expanded = true;
        }
        r = last + 1;
    }
    clearGroupingState();
}

// Numbers the grid rows. Example: 1 pinned row, group A open with records 1 to 3, group B
// collapsed, 2 pinned rows at the end. A gets row 1 and its records rows 2 to 4, B gets row 5, and
// the total is 5 + 1 + 2 = 8. Without groups a grid row is simply a record.
void GridModelController::updateGroupRows()
{
    m_gridRowCount = m_records->itemCount();
    if (m_groups.isEmpty())
        return;
    const int innermost = groupingDepth() - 1;
    int row = getPinnedGridRowAtBeginningCount() - 1;
    const qsizetype count = m_groups.size();
    for (qsizetype i = 0; i < count;) {
        GridModelGroup &g = m_groups[i];
        g.rowIndex = ++row;
        ++i;
        if (g.expanded) {
            // Only the innermost level adds data rows. An open outer group is followed by its
            // subgroups, which count their own rows in later turns of the loop.
            if (g.depth == innermost)
                row += g.lastRecord - g.firstRecord + 1;
            continue;
        }
        // A collapsed group hides its subgroups, which share its row.
        for (; i < count && m_groups.at(i).depth > g.depth; ++i)
            m_groups[i].rowIndex = row;
    }
    m_gridRowCount = row + 1 + getPinnedGridRowAtEndCount();
}

int GridModelController::getPinnedGridRowAtBeginningCount() const
{
    return m_records->pinnedRowsRule()->beginRangeCount();
}

int GridModelController::getPinnedGridRowAtEndCount() const
{
    return m_records->pinnedRowsRule()->endRangeCount();
}

int GridModelController::groupingDepth() const
{
    return sortRules()->groupRulesCount();
}

GridModelGroup *GridModelController::modelGroup(int index)
{
    return index < 0 || index >= m_groups.size() ? nullptr : &m_groups[index];
}

// The pointer returned is good until the next append, which may move the list; the caller fills
// the group in before that. Capacity starts at 16 and doubles.
GridModelGroup *GridModelController::appendModelGroup()
{
    if (m_groups.size() == m_groups.capacity())
        m_groups.reserve(qMax<qsizetype>(16, m_groups.capacity() * 2));
    GridModelGroup g;
    g.index = int(m_groups.size());
    m_groups.append(g);
    return &m_groups.last();
}

void GridModelController::clearModelGroups()
{
    m_groups.clear();
}

// Saves the values of groups that are open and whose ancestors are open too. The subtree of a
// collapsed group is skipped, so its subgroups come back closed. A state that is already there,
// such as one put in through addGroupingState, is kept as it is and the current groups are not
// added to it.
void GridModelController::saveGroupingState()
{
    if (!m_groupingState.isEmpty())
        return;
    for (qsizetype i = 0; i < m_groups.size();) {
        const GridModelGroup &g = m_groups.at(i);
        ++i;
        if (!g.expanded) {
            while (i < m_groups.size() && m_groups.at(i).depth > g.depth)
                ++i;
            continue;
        }
        const int column = g.dataBinding ? g.dataBinding->column() : -1;
        m_groupingState.insert(groupingStateKey(g.value, column), qMakePair(g.value, column));
    }
    m_groupingState.squeeze();
}

// Marks a value to come back expanded at the next grouping. createModelGroups clears the whole
// state when it has built groups, so an entry counts for one rebuild.
void GridModelController::addGroupingState(const QVariant &value, int column)
{
    m_groupingState.insert(groupingStateKey(value, column), qMakePair(value, column));
}

void GridModelController::clearGroupingState()
{
    m_groupingState.clear();
}

// Returns the index of the last group whose key is not above value, or -1 if even the first is
// above it. With keys 0, 3, 5, 9, 12 and value 6, the first half step goes to 5, the tries at 9
// fail, and the result is 2. Among equal keys the last one wins, which for firstRecord means the
// innermost group.
int GridModelController::lastGroupAtOrBefore(int GridModelGroup::*key, int value) const
{
    // The key grows along the list, which is in depth-first order. The
    // halving takes no branch on the keys: a look-up per grid row (or per
    // reverse look-up) would otherwise mispredict at most of its steps.
    const qsizetype n = m_groups.size();
    if (n == 0)
        return -1;
    const GridModelGroup *first = m_groups.constData();
    const GridModelGroup *at = first;
    for (qsizetype len = n; len > 1;) {
        const qsizetype half = len / 2;
        at = at[half].*key <= value ? at + half : at;
        len -= half;
    }
    return at->*key <= value ? int(at - first) : -1;
}

GridModelGroup *GridModelController::findGroup(int rowIndex, int &groupIndex)
{
    int lo = lastGroupAtOrBefore(&GridModelGroup::rowIndex, rowIndex);
    // Before the first group there is no group, rather than the one before.
    if (lo < 0) {
        groupIndex = -1;
        return nullptr;
    }
    // Subgroups hidden by a collapsed group share its row number. Stepping back to the first of
    // them gives the group that actually shows in that row.
    while (lo > 0 && m_groups.at(lo - 1).rowIndex == m_groups.at(lo).rowIndex)
        --lo;
    groupIndex = lo;
    return &m_groups[lo];
}

// Between the pinned ranges, a row whose number equals its group's is the group row; the others
// are data rows of that group. Pinned rows and ungrouped rows get no group. An index out of range
// gives an invalid row.
GridRow GridModelController::getGridRow(int index)
{
    GridRow row;
    if (index < 0 || index >= m_gridRowCount)
        return row;
    if (!m_groups.isEmpty() && index >= getPinnedGridRowAtBeginningCount()
        && index < m_gridRowCount - getPinnedGridRowAtEndCount()) {
        int at = -1;
        if (GridModelGroup *g = findGroup(index, at)) {
            row.initialize(this, index == g->rowIndex ? GridRow::GroupRow : GridRow::DataRow, g, index);
            return row;
        }
    }
    row.initialize(this, GridRow::DataRow, nullptr, index);
    return row;
}

int GridModelController::findRowIndexByRecord(int record)
{
    // The last grid row whose record is not after the given one, worked out
    // from the layout instead of searching the grid rows.
    if (record < 0 || m_gridRowCount <= 0)
        return -1;
    const int n = getRecordCount();
    if (record >= n)
        return m_gridRowCount - 1;
    const int begin = getPinnedGridRowAtBeginningCount();
    const int end = getPinnedGridRowAtEndCount();
    if (m_groups.isEmpty() || record < begin)
        return record;
    // Pinned records at the end are counted from the back, since collapsed groups make the rows
    // before them fewer than the records. With 10 records, 2 of them pinned at the end, and 8 grid
    // rows, record 8 is at row 8 - 2 = 6.
    if (record >= n - end)
        return m_gridRowCount - (n - record);
    const int innermost = innermostGroupOf(record);
    if (innermost < 0)
        return -1;
    // The outermost collapsed group holding the record shows for it. The
    // chain is walked in place: this runs once per reverse look-up.
    for (int g = innermost; g >= 0; g = m_groups.at(g).parentIndex) {
        if (!m_groups.at(g).expanded)
            return m_groups.at(g).rowIndex;
    }
    // The first record of an open group is directly below the group row: with the group at row 1
    // and firstRecord 1, record 2 is at row 1 + 1 + 2 - 1 = 3.
    const GridModelGroup &g = m_groups.at(innermost);
    return g.rowIndex + 1 + record - g.firstRecord;
}

QList<int> GridModelController::groupChain(int group) const
{
    QList<int> chain;
    for (int g = group; g >= 0; g = m_groups.at(g).parentIndex)
        chain.prepend(g);
    return chain;
}

int GridModelController::innermostGroupOf(int record) const
{
    // Innermost groups tile the grouped records: the last group starting at
    // or before the record.
    const int lo = lastGroupAtOrBefore(&GridModelGroup::firstRecord, record);
    // The check against lastRecord turns away records pinned at the end, which come after the last
    // group's range. Records pinned at the beginning come before the first group and already give
    // -1.
    return lo >= 0 && record <= m_groups.at(lo).lastRecord ? lo : -1;
}

int GridModelController::recordOf(const QModelIndex &index) const
{
    // The root lists the records without being one of them.
    if (!index.isValid() || index == parentIndex())
        return -1;
    return m_records->getItemIndex(index);
}

GridRow GridModelController::getGridRowByModelIndex(const QModelIndex &index)
{
    const int record = recordOf(index);
    if (record < 0)
        return GridRow::empty();
    // A record inside groups that are all open shows as a data row of its
    // innermost group: found with one search of the groups, not the two the
    // general path makes (grid row of the record, then group of the row).
    if (!m_groups.isEmpty() && record >= getPinnedGridRowAtBeginningCount()
        && record < getRecordCount() - getPinnedGridRowAtEndCount()) {
        const int innermost = innermostGroupOf(record);
        bool shown = innermost >= 0;
        for (int g = innermost; shown && g >= 0; g = m_groups.at(g).parentIndex)
            shown = m_groups.at(g).expanded;
        if (shown) {
            GridModelGroup &g = m_groups[innermost];
            GridRow row;
            row.initialize(this, GridRow::DataRow, &g, g.rowIndex + 1 + record - g.firstRecord);
            return row;
        }
    }
    return getGridRow(findRowIndexByRecord(record));
}

bool GridModelController::expandGroup(GridModelGroup *group, bool)
{
    return setGroupState(group, true);
}

bool GridModelController::collapseGroup(GridModelGroup *group, bool)
{
    return setGroupState(group, false);
}

// Returns true when the group is or ends up in the wanted state, and false for a null group or
// when the view refuses. Only rows are marked as changed, so the groups are renumbered and not
// rebuilt, and the pointer is still good for the second notice, which is raised before the batch
// ends.
bool GridModelController::setGroupState(GridModelGroup *group, bool expanded)
{
    if (!group)
        return false;
    if (group->expanded == expanded)
        return true;
    UpdateBatch batch(this);
    bool allow = true;
    if (m_view) {
        if (expanded)
            m_view->raiseGroupExpanding(group, allow);
        else
            m_view->raiseGroupCollapsing(group, allow);
    }
    // A refusal leaves every flag as it was.
    if (!allow)
        return false;
    group->expanded = expanded;
    m_changes |= ControllerRowsChanged;
    if (m_view) {
        if (expanded)
            m_view->raiseGroupExpanded(group);
        else
            m_view->raiseGroupCollapsed(group);
    }
    return true;
}

void GridModelController::expandAllGroup()
{
    // The outer batch holds back the pass of each call, so all groups are renumbered once at the
    // end. A group whose change the view refuses stays as it is, and the rest go on.
    UpdateBatch batch(this);
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        expandGroup(&m_groups[i]);
}

void GridModelController::collapseAllGroup()
{
    UpdateBatch batch(this);
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        collapseGroup(&m_groups[i]);
}

// Opens whatever collapsed groups hide the record and returns its grid row, or -1 if the index has
// no record or the view refuses to open one of the groups. Groups already opened by then stay
// open.
int GridModelController::ensureVisible(const QModelIndex &index)
{
    const int record = recordOf(index);
    if (record < 0)
        return -1;
    if (!m_groups.isEmpty()) {
        // A record outside the grouped range (pinned) has no group to open.
        const int innermost = innermostGroupOf(record);
        if (innermost >= 0) {
            // Opened from the outermost group inwards, each in its own pass,
            // until the record's own row shows.
            for (int g : groupChain(innermost)) {
                if (!m_groups.at(g).expanded && !expandGroup(&m_groups[g]))
                    return -1;
            }
        }
    }
    return findRowIndexByRecord(record);
}

// Turns a stored reference into the grid row that shows it now, or -1. A data row reference whose
// record is hidden in a collapsed group gives -1 instead of the group's row.
int GridModelController::getRowIndexByPersistentRow(const GridPersistentRow *row)
{
    const int record = row ? row->record() : -1;
    if (record < 0 || m_gridRowCount <= 0)
        return -1;
    const int lo = findRowIndexByRecord(record);
    if (lo < 0)
        return -1;
    const int groupColumn = row->groupModelColumn();
    if (groupColumn < 0)
        return getGridRow(lo).type() == GridRow::DataRow ? lo : -1;
    // A group row reference never resolves to the data row: the group row of
    // its column among the rows of the same record.
    for (int i = lo; i >= 0; --i) {
        const GridRow r = getGridRow(i);
        if (r.record() != record)
            break;
        if (r.type() == GridRow::GroupRow && r.groupColumn() == groupColumn)
            return i;
    }
    return -1;
}

GridRow GridModelController::focusedRow()
{
    return m_focusedRow->row();
}

int GridModelController::focusedRowIndex() const
{
    return m_focusedRow->rowIndex();
}

int GridModelController::focusedColumnIndex() const
{
    return m_focusedRow->columnIndex();
}

bool GridModelController::isRowFocused(const GridRow &row) const
{
    return row.isValid() && row.rowIndex() == focusedRowIndex();
}

bool GridModelController::isCellFocused(const GridRow &row, int columnIndex) const
{
    return isRowFocused(row) && focusedColumnIndex() == columnIndex;
}

bool GridModelController::setFocusCell(const GridRow &row, int columnIndex)
{
    if (isCellFocused(row, columnIndex))
        return false;
    m_focusedRow->set(row);
    m_focusedRow->setColumnIndex(columnIndex);
    return true;
}

// Completes a partial focus: with keep, a lost row is replaced by grid row 0, and a missing column
// by the view's first. Returns true only if the focus changed as a result.
bool GridModelController::ensureFocus(bool keep)
{
    GridRow row = focusedRow();
    int column = focusedColumnIndex();
    if (keep && !row.isValid())
        row = getGridRow(0);
    if (column == -1 && m_view)
        column = m_view->getFirstColumnIndex();
    return setFocusCell(row, column);
}

bool GridModelController::expandRow(const GridRow &row)
{
    const QModelIndex index = row.modelIndex(0);
    return m_records->hasChildren(index) ? expand(index) : false;
}

bool GridModelController::collapseRow(const GridRow &row)
{
    return collapse(row.modelIndex(0));
}

bool GridModelController::isRowExpanded(const GridRow &row) const
{
    return isExpanded(row.modelIndex(0));
}

bool GridModelController::hasChildren(const GridRow &row) const
{
    return m_records->hasChildren(row.modelIndex(0));
}

bool GridModelController::hasMoreSiblings(const GridRow &row) const
{
    return m_records->hasMoreSiblings(row.record());
}

int GridModelController::treeDepth(const QModelIndex &index) const
{
    // Levels apply to column 0 alone, and a pinned row counts as level 0 because it is shown
    // outside its place in the tree.
    if (index.column() != 0 || indexPinnedPosition(index) != Zarvel::AtNone)
        return 0;
    return m_records->depth(index);
}

int GridModelController::treeDepth(const GridRow &row, int column) const
{
    return treeDepth(row.modelIndex(column));
}

// Level 1 opens the node itself, level 2 its children too, and so on. The recursion shares one
// batch, so the layout is rebuilt once.
void GridModelController::expandToLevel(int level, const QModelIndex &index)
{
    if (level <= 0 || !m_model)
        return;
    UpdateBatch batch(this);
    // A reset earlier in the batch leaves the records to be refilled: asked
    // before that, a node would seem closed that the refill opens, and
    // nothing below it would open.
    settleRecords();
    if (!isExpanded(index))
        expand(index);
    // A node that could not be opened ends the descent here, so its children are not visited.
    if (!isExpanded(index) || level == 1)
        return;
    const int rows = m_model->rowCount(index);
    for (int r = 0; r < rows; ++r)
        expandToLevel(level - 1, m_model->index(r, 0, index));
}

void GridModelController::summaryMarkChanged(int column)
{
    if (m_summary)
        m_summary->markChanged(column);
}

void GridModelController::summaryCalculate()
{
    if (m_summary)
        m_summary->calculate();
}

void GridModelController::refresh()
{
    UpdateBatch batch(this);
    m_regroupRequest = true;
    // The refill and the regroup go into the same pass; the batch keeps an open outer batch from
    // running it twice.
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    summaryMarkChanged(-1);
}

bool GridModelController::showWaitCursor() const
{
    return m_view && m_view->showWaitCursor();
}

GridSortColumnRules *GridModelController::sortRules() const
{
    return m_records->sortRules();
}

int GridModelController::getRecordCount() const
{
    return m_records->itemCount();
}

int GridModelController::getPureRowCount() const
{
    return m_model ? m_model->rowCount(parentIndex()) : 0;
}

int GridModelController::getModelColumnCount() const
{
    return m_model ? m_model->columnCount(parentIndex()) : 0;
}

void GridModelController::setSortOrder(GridModelDataBinding *dataBinding, int sortIndex, Zarvel::SortOrder order,
                                       bool caseSensitivity, bool localeAware)
{
    UpdateBatch batch(this);
    sortRules()->setSortRule(dataBinding, sortIndex, order, caseSensitivity, localeAware);
    // The order pending mark tells settleRecords that the records no longer follow the rules, in
    // case a model change in the same outer batch needs to search them before the pass sorts.
    m_resortRequest = true;
    m_orderPending = true;
}

void GridModelController::setGroupOrder(GridModelDataBinding *dataBinding, int groupIndex, Zarvel::SortOrder order,
                                        bool caseSensitivity, bool localeAware)
{
    UpdateBatch batch(this);
    sortRules()->setGroupRule(dataBinding, groupIndex, order, caseSensitivity, localeAware);
    m_resortRequest = true;
    m_orderPending = true;
    m_regroupRequest = true;
}

// A group rule is asked before a sort rule, so a column with both reports the direction of its
// grouping.
Zarvel::SortOrder GridModelController::getSortOrder(GridModelDataBinding *dataBinding) const
{
    if (const GridSortColumnRule *r = sortRules()->groupRuleByColumn(dataBinding))
        return r->order;
    if (const GridSortColumnRule *r = sortRules()->sortRuleByColumn(dataBinding))
        return r->order;
    return Zarvel::SortNone;
}

Zarvel::SortOrder GridModelController::getGroupOrder(GridModelDataBinding *dataBinding) const
{
    const GridSortColumnRule *r = sortRules()->groupRuleByColumn(dataBinding);
    return r ? r->order : Zarvel::SortNone;
}

void GridModelController::clearSorting()
{
    UpdateBatch batch(this);
    sortRules()->clearSorting();
    m_resortRequest = true;
    m_orderPending = true;
}

void GridModelController::clearGrouping()
{
    UpdateBatch batch(this);
    sortRules()->clearGrouping();
    m_resortRequest = true;
    m_orderPending = true;
}

void GridModelController::clearFilters()
{
    // Made inactive without notice: the caller rebuilds everything anyway.
    for (GridFilter *filter : { m_relationFilter, m_userFilter, m_findFilter }) {
        if (!filter)
            continue;
        filter->clear();
        GridFilterPrivate::get(filter)->active = false;
    }
}

bool GridModelController::validateIndex(const QModelIndex &index) const
{
    // Entries beyond the returned count are left unset, so the array must be read together with
    // that count. It is filled before passesFilters starts, as its arguments are evaluated first.
    GridRowFilterHook *filters[3];
    return passesFilters(index, filters, activeFilters(filters));
}

int GridModelController::activeFilters(GridRowFilterHook *filters[3]) const
{
    int count = 0;
    for (GridRowFilterHook *filter : m_filters) {
        if (filter && filter->isActive())
            filters[count++] = filter;
    }
    return count;
}

// The row being added passes whatever the filters say, so it does not vanish while its values are
// still being entered. It is matched by row, parent and model, not by column, so any cell of the
// row will do. Other rows must pass every active filter.
bool GridModelController::passesFilters(const QModelIndex &index, GridRowFilterHook *const *filters, int count) const
{
    if (m_newRow) {
        const QModelIndex &newRow = m_newRow->modelIndex();
        if (newRow.isValid() && index.row() == newRow.row() && index.parent() == newRow.parent()
            && index.model() == newRow.model())
            return true;
    }
    for (int i = 0; i < count; ++i) {
        if (!filters[i]->acceptsRow(index))
            return false;
    }
    return true;
}

// The same decision as passesFilters for all children of parent in one go. keep must have room for
// count bytes and ends up as 1 for a row that stays. Without an active filter every row stays.
void GridModelController::filterRows(const QModelIndex &parent, int count, GridRowFilterHook *const *filters,
                                     int filterCount, quint8 *keep) const
{
    std::fill(keep, keep + count, quint8(1));
    if (!m_model)
        return;
    // The new row passes without the filters being asked, as in passesFilters.
    int newRow = -1;
    if (m_newRow) {
        const QModelIndex &index = m_newRow->modelIndex();
        // The row number is checked against count because it is used as an index into keep.
        if (index.isValid() && index.model() == m_model && index.parent() == parent && index.row() < count)
            newRow = index.row();
    }
    if (newRow >= 0)
        keep[newRow] = 0;
    for (int i = 0; i < filterCount; ++i)
        filters[i]->acceptRows(m_model, parent, count, keep);
    if (newRow >= 0)
        keep[newRow] = 1;
}

bool GridModelController::anyFilterActive() const
{
    GridRowFilterHook *filters[3];
    return activeFilters(filters) > 0;
}

void GridModelController::setRowFilterHook(FilterStage stage, GridRowFilterHook *hook)
{
    m_filters[stage] = hook;
}

GridRowFilterHook *GridModelController::rowFilterHook(FilterStage stage) const
{
    return m_filters[stage];
}

void GridModelController::setDefaultPinnedPosition(Zarvel::ItemPosition place)
{
    // AtNone is no place to pin to, so it becomes AtBeginning.
    m_defaultPinnedPosition = place == Zarvel::AtNone ? Zarvel::AtBeginning : place;
}

Zarvel::ItemPosition GridModelController::indexPinnedPosition(const QModelIndex &index) const
{
    return m_records->pinnedRowsRule()->getPosition(index);
}

void GridModelController::setIndexPinnedPosition(const QModelIndex &index, Zarvel::ItemPosition position)
{
    UpdateBatch batch(this);
    settleRecords();
    m_records->pinnedRowsRule()->setPosition(index, position);
    m_regroupRequest = true;
    summaryMarkChanged(-1);
}

bool GridModelController::expand(const QModelIndex &index)
{
    UpdateBatch batch(this);
    settleRecords();
    const QModelIndex root = parentIndex();
    // Opening the closed parents is a change even when the node itself
    // already was open: the caller hears of it.
    bool parentsOpened = false;
    if (index.isValid() && index != root) {
        // Stops at the nearest closed ancestor, since the recursive call opens those further up.
        // With A over B over C all closed, expanding C calls expand for B, which first calls it
        // for A, so they open from the top down. If B cannot be opened, C is left alone.
        for (QModelIndex a = index.parent(); a.isValid() && a != root; a = a.parent()) {
            if (!m_records->isExpanded(a)) {
                parentsOpened = expand(a);
                if (!m_records->isExpanded(a))
                    return parentsOpened;
                break;
            }
        }
    }
    const bool result = m_records->expand(index);
    if (result)
        m_regroupRequest = true;
    return result || parentsOpened;
}

bool GridModelController::collapse(const QModelIndex &index)
{
    UpdateBatch batch(this);
    settleRecords();
    const bool result = m_records->collapse(index);
    if (result)
        m_regroupRequest = true;
    return result;
}

bool GridModelController::isExpanded(const QModelIndex &index) const
{
    return m_records->isExpanded(index);
}

// Creates the binding of a column on first request, so a null slot means that nobody has asked
// yet. A column outside the model gives null.
GridModelDataBinding *GridModelController::getDataBinding(int modelColumn)
{
    if (modelColumn < 0 || modelColumn >= m_dataBindings.size())
        return nullptr;
    GridModelDataBinding *&slot = m_dataBindings[modelColumn];
    if (!slot) {
        slot = new GridModelDataBinding(this, modelColumn);
        // A column gives its binding back when it goes; one made for a
        // filter on a column nobody shows goes with the controller.
        slot->setParent(this);
    }
    return slot;
}

GridModelDataBinding *GridModelController::getDataBindingByName(const QString &name) const
{
    for (GridModelDataBinding *b : m_dataBindings) {
        if (b && b->columnName() == name)
            return b;
    }
    return nullptr;
}

GridModelDataBinding *GridModelController::getDataBindingById(const QVariant &id) const
{
    for (GridModelDataBinding *b : m_dataBindings) {
        if (b && b->id() == id)
            return b;
    }
    return nullptr;
}

// Adds empty slots and moves the bindings behind them. Inserting 2 columns at 1 puts the binding
// from slot 1 into slot 3 and raises its column from 1 to 3, so slot and column keep matching.
void GridModelController::insertDataBindings(int start, int count)
{
    if (count <= 0)
        return;
    start = qBound(0, start, int(m_dataBindings.size()));
    m_dataBindings.insert(start, count, nullptr);
    for (int i = start + count; i < m_dataBindings.size(); ++i) {
        if (GridModelDataBinding *b = m_dataBindings.at(i))
            b->setColumn(b->column() + count);
    }
    m_changes |= ControllerDataChanged;
}

// Bindings are detached with column -1 and not deleted here, as others may still hold them.
void GridModelController::clearDataBindings()
{
    for (GridModelDataBinding *b : std::as_const(m_dataBindings)) {
        if (b)
            b->setColumn(-1);
    }
    m_dataBindings.clear();
}

// Everything that can point at the binding lets go of it before the delete: first the sort and
// group rules, then the selection, the summaries, the groups and the focused row. The data change
// is only noted in m_changes and waits for the next pass.
void GridModelController::destroyDataBinding(GridModelDataBinding *dataBinding)
{
    if (!dataBinding)
        return;
    setSortOrder(dataBinding, -1, Zarvel::SortNone, false, false);
    setGroupOrder(dataBinding, -1, Zarvel::SortNone, false, false);
    // The user filter lets go of the binding here once it can hold one.
    resetSelection();
    m_summary->clearForDataBinding(dataBinding);
    clearModelGroups();
    m_focusedRow->clear();
    const int column = dataBinding->column();
    // The slot may hold another binding or lie outside the list, for instance after a reset, so it
    // is cleared only if it still holds this one.
    if (column >= 0 && column < m_dataBindings.size() && m_dataBindings.at(column) == dataBinding)
        m_dataBindings[column] = nullptr;
    delete dataBinding;
    m_changes |= ControllerDataChanged;
}

bool GridModelController::getModelValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &retval) const
{
    if (!index.isValid())
        return false;
    retval = index.model()->data(index, role);
    return true;
}

bool GridModelController::getModelMultiValue(const QModelIndex &index, QModelRoleDataSpan &data) const
{
    if (!index.isValid())
        return false;
    index.model()->multiData(index, data);
    return true;
}

bool GridModelController::setModelValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value)
{
    if (!index.isValid())
        return false;
    // QModelIndex hands out its model as const, so writing through it needs the cast. Only an
    // accepted write marks the data as dirty.
    const bool ok = const_cast<QAbstractItemModel *>(index.model())->setData(index, value, role);
    if (ok)
        m_dirty = true;
    return ok;
}

// Returns true when nothing is left to submit. If the model refuses, the dirty mark stays and a
// later call tries again.
bool GridModelController::submitData()
{
    if (!m_dirty)
        return true;
    // A receiver of the model may delete the view and this controller.
    const QPointer<GridModelController> self(this);
    if (m_model && !m_model->submit())
        return false;
    if (self)
        m_dirty = false;
    return true;
}

bool GridModelController::removeModelRows(const QModelIndex &parent, int modelRow, int rowCount)
{
    if (!m_model)
        return false;
    const QPointer<GridModelController> self(this);
    const bool ok = m_model->removeRows(modelRow, rowCount, parent);
    if (ok && self)
        m_dirty = true;
    return ok;
}

bool GridModelController::insertModelRow(const QModelIndex &parent, int modelRow)
{
    if (!m_model)
        return false;
    // The insertion and the default values make one pass.
    UpdateBatch batch(this);
    if (!m_model->insertRows(modelRow, 1, parent))
        return false;
    // Works on a copy, because the handlers that run while values are set may change
    // m_dataBindings.
    const QList<GridModelDataBinding *> bindings = m_dataBindings;
    for (GridModelDataBinding *b : bindings) {
        if (!b || b->isAutoValue())
            continue;
        const QModelIndex index = m_model->index(modelRow, b->column(), parent);
        for (auto it = b->defaultValues().cbegin(); it != b->defaultValues().cend(); ++it)
            setModelValue(index, it.key(), it.value());
    }
    return true;
}

bool GridModelController::addNewRow(const QModelIndex &parent)
{
    if (!m_model)
        return false;
    // A second marker would replace the first and lose the row already being
    // added, with nothing left to end or take it back.
    if (m_newRow) {
        qCWarning(lcZarvelGrid, "addNewRow: a row is already being added; end it with endAddRow first");
        return false;
    }
    // The marker is made before the insertion and points nowhere yet. modelRowsInserted sees it
    // empty during insertRows and gives it the new row, so the filters already let that row
    // through in its first pass.
    m_newRow = new GridPersistentRow(this, QModelIndex());
    if (!insertModelRow(parent, m_model->rowCount(parent))) {
        delete std::exchange(m_newRow, nullptr);
        return false;
    }
    return true;
}

void GridModelController::endAddRow(bool cancel)
{
    if (!m_newRow)
        return;
    // A copy is needed: removing the row runs modelRowsAboutToBeRemoved, which clears persistent
    // rows inside the removed range. Without cancel the row stays in the model and loses its
    // exemption from the filters.
    const QModelIndex index = m_newRow->modelIndex();
    if (cancel && index.isValid())
        removeModelRows(index.parent(), index.row(), 1);
    delete std::exchange(m_newRow, nullptr);
}

QModelIndex GridModelController::newRowModelIndex() const
{
    return m_newRow ? m_newRow->modelIndex() : QModelIndex();
}

bool GridModelController::isRuleColumn(int column) const
{
    const GridSortColumnRules *rules = sortRules();
    for (int i = 0; i < rules->count(); ++i) {
        const GridModelDataBinding *b = rules->rule(i).dataBinding;
        if (b && b->column() == column)
            return true;
    }
    return false;
}

void GridModelController::modelHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    UpdateBatch batch(this);
    for (int i = qMax(0, first); i <= last && i < m_dataBindings.size(); ++i) {
        if (m_view)
            m_view->headerChanged(m_dataBindings.at(i), orientation,
                                  m_model->headerData(i, orientation, Qt::DisplayRole));
    }
}

void GridModelController::modelColumnsInserted(const QModelIndex &parent, int start, int end)
{
    if (parent != parentIndex())
        return;
    UpdateBatch batch(this);
    // Done before the view is told, so that bindings behind the new columns already have their new
    // numbers. Columns inserted under another parent than the root are ignored.
    insertDataBindings(start, end - start + 1);
    for (int c = start; c <= end; ++c) {
        if (m_view)
            m_view->columnInserted(c);
    }
}

void GridModelController::modelColumnsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    // Bindings do not follow columns moved inside the model.
}

void GridModelController::modelColumnsRemoved(const QModelIndex &parent, int start, int end)
{
    if (parent != parentIndex())
        return;
    UpdateBatch batch(this);
    // The view hears of each column while the slots are still in place, so it can be handed the
    // binding, or null if none was made. The loop after it detaches whatever bindings are left.
    for (int i = start; i <= end; ++i) {
        if (m_view)
            m_view->columnRemoved(i >= 0 && i < m_dataBindings.size() ? m_dataBindings.at(i) : nullptr);
    }
    const int from = qBound(0, start, int(m_dataBindings.size()));
    const int to = qBound(from, end + 1, int(m_dataBindings.size()));
    for (int i = from; i < to; ++i) {
        // A binding no column showed is detached, never left pointing at a
        // column that no longer exists.
        if (GridModelDataBinding *b = m_dataBindings.at(i))
            b->setColumn(-1);
    }
    m_dataBindings.remove(from, to - from);
    const int removed = end - start + 1;
    // Bindings behind the gap move up: after columns 1 and 2 are removed, the binding of column 3
    // sits in slot 1 and gets column 1.
    for (int i = from; i < m_dataBindings.size(); ++i) {
        if (GridModelDataBinding *b = m_dataBindings.at(i))
            b->setColumn(b->column() - removed);
    }
}

void GridModelController::modelLayoutAboutToBeChanged()
{
    // Persistent rows hold plain indexes, which a layout change makes stale. They are kept as Qt
    // persistent indexes across the change, because the model updates those itself.
    saveIndexes();
    m_records->modelLayoutAboutToBeChanged();
}

void GridModelController::modelLayoutChanged()
{
    UpdateBatch batch(this);
    restoreIndexes();
    m_records->modelLayoutChanged();
    m_fillPending = true;
    m_changes |= ControllerLayoutChanged | ControllerModelRowsChanged;
    m_regroupRequest = true;
}

// New values that no rule and no active filter depends on need a repaint and new summaries only.
// Otherwise the touched records are tested and placed again. The direct applyChanges call does
// nothing inside a batch, where the flags wait for its end.
void GridModelController::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    bool ruled = false;
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
        summaryMarkChanged(c);
        if (!ruled && isRuleColumn(c))
            ruled = true;
    }
    if (!ruled && !anyFilterActive()) {
        m_changes |= ControllerDataChanged;
    } else {
        settleRecords();
        m_records->modelDataChanged(topLeft, bottomRight);
        m_changes |= ControllerRowsChanged | ControllerDataChanged;
        // A re-tested record may have left its group or the records, which
        // moves the record ranges of the groups.
        if (sortRules()->groupRulesCount() > 0)
            m_regroupRequest = true;
    }
    applyChanges();
}

void GridModelController::modelRowsAboutToBeInserted(const QModelIndex &, int, int)
{
    // Opens a level that modelRowsInserted closes, so nothing is laid out between the two signals.
    // The removal and move slots come in such pairs too, and an early return in either half would
    // unbalance the depth.
    beginUpdate();
    // While the model still has the rows the records refer to.
    settleRecords();
}

void GridModelController::modelRowsInserted(const QModelIndex &parent, int start, int end)
{
    // Persistent rows are shifted before the records see the insertion, because adding the new
    // rows tests them against the filters and the pinned rows, which use those indexes.
    updatePersistentRows(true, parent, start, end);
    // Filled in after the shift above; done before it, the new index would itself be moved on by
    // the number of inserted rows.
    if (m_newRow && !m_newRow->modelIndex().isValid())
        m_newRow->setModelIndex(m_model->index(start, 0, parent));
    if (m_dropAction != Qt::IgnoreAction) {
        for (int r = start; r <= end; ++r)
            m_droppedRows.append(QPersistentModelIndex(m_model->index(r, 0, parent)));
    }
    m_records->modelRowsInserted(parent, start, end);
    summaryMarkChanged(-1);
    m_regroupRequest = true;
    m_changes |= ControllerModelRowsChanged;
    endUpdate();
}

void GridModelController::modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    beginUpdate();
    settleRecords();
    // Before the corner rows of the selection lose their model rows.
    unselectRemovedRows(parent, start, end);
    // Clears references into the removed range, so modelRowsRemoved only has to shift the rows
    // behind it.
    removePersistentRows(parent, start, end);
}

void GridModelController::modelRowsRemoved(const QModelIndex &parent, int start, int end)
{
    updatePersistentRows(false, parent, start, end);
    m_records->modelRowsRemoved(parent, start, end);
    m_regroupRequest = true;
    m_changes |= ControllerModelRowsChanged;
    endUpdate();
}

void GridModelController::modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                                  const QModelIndex &destinationParent, int destinationRow)
{
    beginUpdate();
    m_movingRows.clear();
    // Rows inside the moved block are set apart. modelRowsMoved treats a move as a removal and an
    // insertion, and these rows must take part in neither shift.
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        const QModelIndex &index = row->modelIndex();
        if (row->isValid() && index.parent() == sourceParent && index.row() >= sourceStart && index.row() <= sourceEnd)
            m_movingRows.insert(row);
    }
    settleRecords();
    m_records->modelRowsAboutToBeMoved(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
}

void GridModelController::modelRowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                         const QModelIndex &destinationParent, int destinationRow)
{
    const int count = sourceEnd - sourceStart + 1;
    // Qt gives the destination as a row number from before the move. Moving rows 2 and 3 in front
    // of row 6 of the same parent leaves them at 6 - 2 = 4, while a move upwards or to another
    // parent needs no correction.
    const int r = destinationRow - (sourceParent == destinationParent && sourceEnd < destinationRow ? count : 0);
    updatePersistentRows(false, sourceParent, sourceStart, sourceEnd);
    updatePersistentRows(true, destinationParent, r, r + count - 1);
    const QSet<GridPersistentRow *> moving = std::exchange(m_movingRows, {});
    for (GridPersistentRow *row : moving) {
        const QModelIndex old = row->modelIndex();
        // A row keeps its place within the block: with the block now at 4, old row 3 becomes 4 +
        // (3 - 2) = 5.
        row->setModelIndex(m_model->index(r + (old.row() - sourceStart), old.column(), destinationParent));
    }
    m_records->modelRowsMoved(sourceParent, sourceStart, sourceEnd, destinationParent, destinationRow);
    m_changes |= ControllerModelRowsChanged;
    m_regroupRequest = true;
    endUpdate();
}

void GridModelController::modelAboutToBeReset()
{
    // Column numbers may mean something else after a reset, so bindings are remembered by column
    // name and detached. The name is read before the column is set to -1. The level opened here is
    // closed by modelReset.
    m_columnNames.clear();
    for (GridModelDataBinding *b : std::as_const(m_dataBindings)) {
        if (!b)
            continue;
        m_columnNames.insert(b->columnName(), b);
        b->setColumn(-1);
    }
    m_dataBindings.clear();
    beginUpdate();
    if (m_view)
        m_view->modelAboutToBeUpdated(false);
}

void GridModelController::modelReset()
{
    const int columns = getModelColumnCount();
    insertDataBindings(0, columns);
    // Gives each new column the old binding whose name equals its header text. A match is taken
    // out of the map, so one binding cannot serve two columns, and columns without a match keep an
    // empty slot.
    for (int c = 0; c < columns; ++c) {
        const QString name = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        auto it = m_columnNames.find(name);
        if (it == m_columnNames.end())
            continue;
        GridModelDataBinding *b = it.value();
        m_columnNames.erase(it);
        m_dataBindings[c] = b;
        b->setColumn(c);
    }
    const QList<GridModelDataBinding *> orphans = m_columnNames.values();
    // Emptied before the view is called, so no pointer stays behind to a binding the view may give
    // up.
    m_columnNames.clear();
    for (GridModelDataBinding *b : orphans) {
        if (m_view)
            m_view->columnRemoved(b);
    }
    resetPersistRows();
    m_records->modelReset();
    // Until the pass has run, the records do not reflect the reset model; settleRecords refills
    // them first if something in the batch has to search them.
    m_fillPending = true;
    m_changes |= ControllerLayoutChanged;
    m_regroupRequest = true;
    summaryMarkChanged(-1);
    if (m_view)
        m_view->modelUpdated();
    endUpdate();
}

void GridModelController::modelDestroyed()
{
    UpdateBatch batch(this);
    // Set first, so that setModel does not call the dying model. As setModel returns early for a
    // null model, it is the batch that brings the pass emptying the view.
    m_modelDestroyed = true;
    setModel(nullptr);
}

// Moves the references behind a change among the children of parent. Inserting 2 rows at 3 turns
// row 5 into 7, and removing rows 3 and 4 turns it into 3. For a removal, references inside the
// range must have been cleared or set apart beforehand.
void GridModelController::updatePersistentRows(bool inserted, const QModelIndex &parent, int first, int last)
{
    const int delta = inserted ? last - first + 1 : -(last - first + 1);
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        if (!row->isValid() || m_movingRows.contains(row))
            continue;
        const QModelIndex &index = row->modelIndex();
        if (index.parent() == parent && index.row() >= first)
            row->setModelIndex(m_model->index(index.row() + delta, index.column(), parent));
    }
    m_records->pinnedRowsRule()->rowsChanged();
}

void GridModelController::removePersistentRows(const QModelIndex &parent, int first, int last)
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        if (!row->isValid())
            continue;
        // Climbs from the referenced row to the root, so a row deep below a removed one is cleared
        // as well.
        for (QModelIndex a = row->modelIndex(); a.isValid(); a = a.parent()) {
            if (a.parent() == parent && a.row() >= first && a.row() <= last) {
                row->clear();
                break;
            }
        }
    }
}

void GridModelController::saveIndexes()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows)) {
        if (row->isValid())
            m_savedPersistentIndexes.insert(row, QPersistentModelIndex(row->modelIndex()));
    }
}

void GridModelController::restoreIndexes()
{
    // The map is emptied as it is taken, so the next layout change starts afresh. An index whose
    // row is gone has become invalid, and so does the row that held it.
    const auto saved = std::exchange(m_savedPersistentIndexes, {});
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        it.key()->setModelIndex(it.value());
    m_records->pinnedRowsRule()->rowsChanged();
}

// Empties the references but leaves them attached to the controller, so they can be set again for
// the next model. clearPersistRows instead cuts them loose for good.
void GridModelController::resetPersistRows()
{
    for (GridPersistentRow *row : std::as_const(m_persistentRows))
        row->clear();
    m_records->pinnedRowsRule()->rowsChanged();
}

void GridModelController::clearPersistRows()
{
    // The set is taken out first and each row loses its way back, so rows that outlive the
    // controller hold no dangling pointer to it.
    const QSet<GridPersistentRow *> rows = std::exchange(m_persistentRows, {});
    for (GridPersistentRow *row : rows)
        row->m_controller = nullptr;
    m_movingRows.clear();
    m_savedPersistentIndexes.clear();
}
