// SPDX-License-Identifier: MIT
#ifndef GRIDMODELCONTROLLER_H
#define GRIDMODELCONTROLLER_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>
#include <ZarvelGrid/gridmodelgroup.h>
#include <ZarvelGrid/gridrow.h>
#include <ZarvelGrid/gridselection.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>

QT_BEGIN_NAMESPACE
class QMimeData;
QT_END_NAMESPACE

class GridViewInterface;
class GridFilter;
class IXmlStreamReader;
class IXmlStreamWriter;
class GridSummary;
class GridModelDataBinding;
class GridModelRecordsAbstract;
class GridPersistentRow;
class GridRowFilterHook;
class GridSortColumnRules;
struct GridSortColumnRule;

// Binds one item model to one grid view and turns it into the records the
// view shows. Every change is collected in a change mask and applied in one
// pass when the outermost update batch closes.
class ZARVEL_GRID_EXPORT GridModelController : public QObject
{
    Q_OBJECT
public:
    enum ChangeFlag
    {
        ControllerNoChanges = 0,
        ControllerSortingChanged = 1,
        ControllerGroupingChanged = 2,
        ControllerRowsChanged = 4,
        ControllerDataChanged = 8,
        ControllerLayoutChanged = 16,
        ControllerSelectionChanged = 64,
        ControllerModelRowsChanged = 128
    };
    Q_DECLARE_FLAGS(Changes, ChangeFlag)
    Q_FLAG(Changes)

    // The three filters a row passes on its way into the records, asked in
    // this order.
    enum FilterStage
    {
        RelationFilterStage,
        UserFilterStage,
        FindFilterStage
    };

    explicit GridModelController(GridViewInterface *view);
    ~GridModelController() override;

    void setModel(QAbstractItemModel *model, QModelIndex parent = QModelIndex());
    QAbstractItemModel *model() const { return m_model; }
    // True while the model is being destroyed: nothing may read it any more.
    bool isModelDestroyed() const { return m_modelDestroyed; }
    QModelIndex parentIndex() const;

    void beginUpdate();
    void endUpdate();
    bool isDataUpdating() const { return m_updateDepth > 0; }
    bool hasChanges() const { return m_changes != ControllerNoChanges; }
    Changes changes() const { return m_changes; }
    void applyChanges();
    void refresh();
    bool showWaitCursor() const;
    GridViewInterface *viewInterface() const { return m_view; }

    GridSummary *summary() const { return m_summary; }
    // The user filter, and the relation and find filters, asked in the
    // order of FilterStage.
    GridFilter *filter() const { return m_userFilter; }
    GridFilter *relationFilter() const { return m_relationFilter; }
    GridFilter *findFilter() const { return m_findFilter; }

    GridSortColumnRules *sortRules() const;
    GridModelDataBinding *previewRowDataBinding() const { return m_previewRowDataBinding; }
    GridModelRecordsAbstract *records() const { return m_records; }
    int getRecordCount() const;
    int getPureRowCount() const;
    int getModelColumnCount() const;
    int getGridRowCount() const { return m_gridRowCount; }
    void setGridRowCount(int count) { m_gridRowCount = count; }
    int getPinnedGridRowAtBeginningCount() const;
    int getPinnedGridRowAtEndCount() const;

    // Grid rows and groups.
    GridRow getGridRow(int index);
    GridRow getGridRowByModelIndex(const QModelIndex &index);
    int findRowIndexByRecord(int record);
    bool hasGrouping() const { return !m_groups.isEmpty(); }
    int groupingDepth() const;
    int modelGroupCount() const { return int(m_groups.size()); }
    GridModelGroup *modelGroup(int index);
    const QList<GridModelGroup> &groups() const { return m_groups; }
    GridModelGroup *findGroup(int rowIndex, int &groupIndex);
    GridModelGroup *appendModelGroup();
    void clearModelGroups();
    void saveGroupingState();
    void clearGroupingState();
    bool expandGroup(GridModelGroup *group, bool notify = true);
    bool collapseGroup(GridModelGroup *group, bool notify = true);
    void expandAllGroup();
    void collapseAllGroup();
    int ensureVisible(const QModelIndex &index);
    int getRowIndexByPersistentRow(const GridPersistentRow *row);

    // The focused cell.
    GridRow focusedRow();
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    bool isRowFocused(const GridRow &row) const;
    bool isCellFocused(const GridRow &row, int columnIndex) const;
    bool setFocusCell(const GridRow &row, int columnIndex);
    bool ensureFocus(bool keep);

    void setSortOrder(GridModelDataBinding *dataBinding, int sortIndex, Zarvel::SortOrder order,
                      bool caseSensitivity = false, bool localeAware = false);
    void setGroupOrder(GridModelDataBinding *dataBinding, int groupIndex, Zarvel::SortOrder order,
                       bool caseSensitivity = false, bool localeAware = false);
    Zarvel::SortOrder getSortOrder(GridModelDataBinding *dataBinding) const;
    Zarvel::SortOrder getGroupOrder(GridModelDataBinding *dataBinding) const;
    void clearSorting();
    void clearGrouping();
    void clearFilters();

    bool validateIndex(const QModelIndex &index) const;

    Zarvel::EditStrategy editStrategy() const { return m_editStrategy; }
    void setEditStrategy(Zarvel::EditStrategy strategy) { m_editStrategy = strategy; }
    Zarvel::ItemPosition defaultPinnedPosition() const { return m_defaultPinnedPosition; }
    void setDefaultPinnedPosition(Zarvel::ItemPosition place);
    Zarvel::ItemPosition indexPinnedPosition(const QModelIndex &index) const;
    void setIndexPinnedPosition(const QModelIndex &index, Zarvel::ItemPosition position);

    // Tree rows.
    bool expand(const QModelIndex &index);
    bool collapse(const QModelIndex &index);
    bool isExpanded(const QModelIndex &index) const;
    bool expandRow(const GridRow &row);
    bool collapseRow(const GridRow &row);
    bool isRowExpanded(const GridRow &row) const;
    bool hasChildren(const GridRow &row) const;
    bool hasMoreSiblings(const GridRow &row) const;
    int treeDepth(const QModelIndex &index) const;
    int treeDepth(const GridRow &row, int column = 0) const;
    void expandToLevel(int level, const QModelIndex &index = QModelIndex());

    // Data bindings.
    GridModelDataBinding *getDataBinding(int modelColumn);
    GridModelDataBinding *getDataBindingByName(const QString &name) const;
    GridModelDataBinding *getDataBindingById(const QVariant &id) const;
    void insertDataBindings(int start, int count);
    void clearDataBindings();
    void destroyDataBinding(GridModelDataBinding *dataBinding);

    // Reading and writing the model.
    bool getModelValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &retval) const;
    bool getModelMultiValue(const QModelIndex &index, QModelRoleDataSpan &data) const;
    bool setModelValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool submitData();
    bool removeModelRows(const QModelIndex &parent, int modelRow, int rowCount = 1);
    bool insertModelRow(const QModelIndex &parent, int modelRow);

    // The new-item row: appended by addNewRow, kept or taken back by
    // endAddRow; while it is being added it passes every filter.
    bool addNewRow(const QModelIndex &parent = QModelIndex());
    void endAddRow(bool cancel);
    bool isNewRowMode() const { return m_newRow != nullptr; }
    QModelIndex newRowModelIndex() const;

    // Persistent rows follow the model through these.
    void updatePersistentRows(bool inserted, const QModelIndex &parent, int first, int last);
    void removePersistentRows(const QModelIndex &parent, int first, int last);
    void saveIndexes();
    void restoreIndexes();
    void resetPersistRows();
    void clearPersistRows();

    // The selection: committed ranges, and the current ranges of the
    // operation in progress with the operator that will combine them.
    void selectRanges(const QList<GridCellSelectionRange> &ranges, const Zarvel::SelectionOperation &operation);
    void commitCurrentSelect();
    void clearSelect();
    bool isCellSelected(const GridCell &cell) const;
    bool isRowSelected(const GridRow &row) const;
    bool isAllSelected() const;
    GridSelection *selection() const;

    // Which groups are expanded, as the "Zarvel:GridRows" element of the
    // layout file; the next regrouping opens the groups read.
    bool saveToXML(IXmlStreamWriter *writer);
    bool loadFromXML(IXmlStreamReader *reader);

    // The model's drag and clipboard data, with the item-list format
    // written by the grid; the caller owns the result.
    QMimeData *createMimeData(const QList<QModelIndex> &indexes);
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const;
    // The column-0 indexes of the rows the model inserted for an accepted
    // drop, in the order it inserted them.
    QList<QModelIndex> dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent);

    // Seam for the filter objects: a null hook means an inactive filter.
    void setRowFilterHook(FilterStage stage, GridRowFilterHook *hook);
    GridRowFilterHook *rowFilterHook(FilterStage stage) const;

Q_SIGNALS:
    void aboutToBeSorted(bool &cancel);
    void sortCompleted();
    void sortProgress(int value);
    void aboutToBeFiltered(bool &cancel);
    void filterCompleted();
    void filterProgress(int value);
    void aboutToBeSummaryCalculated(bool &cancel);
    void summaryCompleted();
    void summaryProgress(int value);
    void aboutToBeChanged();
    void changed();

protected Q_SLOTS:
    void modelHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void modelColumnsInserted(const QModelIndex &parent, int start, int end);
    void modelColumnsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                           const QModelIndex &destinationParent, int destinationColumn);
    void modelColumnsRemoved(const QModelIndex &parent, int start, int end);
    void modelLayoutAboutToBeChanged();
    void modelLayoutChanged();
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsInserted(const QModelIndex &parent, int start, int end);
    void modelRowsRemoved(const QModelIndex &parent, int start, int end);
    void modelRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                                 const QModelIndex &destinationParent, int destinationRow);
    void modelRowsMoved(const QModelIndex &sourceParent, int sourceStart, int sourceEnd,
                        const QModelIndex &destinationParent, int destinationRow);
    void modelAboutToBeReset();
    void modelReset();
    void modelDestroyed();

private:
    friend class GridPersistentRow;
    friend class GridCell;
    friend class GridModelDataBinding;
    friend class GridModelRecordsAbstract;
    friend class GridSummary;

    void connectModel();
    void disconnectModel();
    bool isRuleColumn(int column) const;
    bool anyFilterActive() const;
    // The filters that apply, in the order rows pass them; asked once per pass.
    int activeFilters(GridRowFilterHook *filters[3]) const;
    bool passesFilters(const QModelIndex &index, GridRowFilterHook *const *filters, int count) const;
    // passesFilters for the rows 0..count-1 of parent in one go: keep[r]
    // becomes 1 for a record, 0 otherwise.
    void filterRows(const QModelIndex &parent, int count, GridRowFilterHook *const *filters, int filterCount,
                    quint8 *keep) const;
    // False when a receiver cancelled the sort.
    bool sortRecords();
    // Stage 9 of the pass: the groups, then the grid row numbers.
    void createModelGroups();
    void updateGroupRows();
    bool groupingStateHas(const QVariant &value, const GridSortColumnRule *rule) const;
    void addGroupingState(const QVariant &value, int column);
    // Puts the records in the order of the current rules before a change
    // inside a batch searches them.
    void settleRecords();
    int recordOf(const QModelIndex &index) const;
    int innermostGroupOf(int record) const;
    int lastGroupAtOrBefore(int GridModelGroup::*key, int value) const;
    bool setGroupState(GridModelGroup *group, bool expanded);
    // The group and its enclosing groups, outermost first.
    QList<int> groupChain(int group) const;
    void publishedRanges(QList<GridCellSelectionRange> &ranges) const;
    // Publishes the selection and tells the view; takes the old one.
    void publishSelection(GridSelection *oldSelection);
    void resetSelection();
    void unselectRemovedRows(const QModelIndex &parent, int first, int last);
    // Stages that arrive with summaries.
    void summaryMarkChanged(int column);
    void summaryCalculate();

    QAbstractItemModel *m_model = nullptr;
    QList<GridModelDataBinding *> m_dataBindings;
    QMultiHash<QString, GridModelDataBinding *> m_columnNames;
    GridModelRecordsAbstract *m_records = nullptr;
    QModelIndex m_pendingRootIndex;
    int m_gridRowCount = 0;
    QList<GridModelGroup> m_groups;
    // Expanded groups by (value, binding column), kept across a regrouping;
    // hashed by a key that values the grouping puts together share, matched
    // by the grouping's own comparison.
    QMultiHash<QString, QPair<QVariant, int>> m_groupingState;
    GridSummary *m_summary = nullptr;
    GridFilter *m_userFilter = nullptr;
    GridFilter *m_relationFilter = nullptr;
    GridFilter *m_findFilter = nullptr;
    GridRowFilterHook *m_filters[3] = { nullptr, nullptr, nullptr };
    GridPersistentRow *m_newRow = nullptr;
    GridPersistentRow *m_focusedRow = nullptr;
    int m_updateDepth = 0;
    QSet<GridPersistentRow *> m_persistentRows;
    QSet<GridPersistentRow *> m_movingRows;
    QMap<GridPersistentRow *, QPersistentModelIndex> m_savedPersistentIndexes;
    GridViewInterface *m_view = nullptr;
    bool m_resortRequest = false;
    bool m_regroupRequest = false;
    bool m_dirty = false;
    // The records wait for the pass: in the order of older rules, or to be
    // listed anew after a reset or layout change.
    bool m_orderPending = false;
    bool m_fillPending = false;
    Zarvel::EditStrategy m_editStrategy = Zarvel::OnRowChange;
    Zarvel::ItemPosition m_defaultPinnedPosition = Zarvel::AtBeginning;
    GridModelDataBinding *m_previewRowDataBinding = nullptr;
    Changes m_changes = ControllerNoChanges;
    // Summary settings changed in the batch: they decide which summary boxes
    // and lines the footer and group rows have, so the view lays out again.
    bool m_summaryLayoutPending = false;
    bool m_modelDestroyed = false;
    // Set while the model handles a drop: the rows it inserts are collected.
    Qt::DropAction m_dropAction = Qt::IgnoreAction;
    QList<QPersistentModelIndex> m_droppedRows;
    QList<GridCellSelectionRange> m_committedRanges;
    QList<GridCellSelectionRange> m_currentRanges;
    Zarvel::SelectionOperation m_currentOperation = Zarvel::Empty;
    GridSelection *m_selection = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridModelController::Changes)

#endif // GRIDMODELCONTROLLER_H
