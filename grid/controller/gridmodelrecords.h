// SPDX-License-Identifier: MIT
#ifndef GRIDMODELRECORDS_H
#define GRIDMODELRECORDS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>

#include <memory>
#include <utility>
#include <vector>

class GridModelController;
class GridRowFilterHook;
class GridSortColumnRules;
class GridRecordsPinnedRowsRule;
class SortProgress;

// The flat, ordered list of model rows the grid shows as records. Every other
// part of the grid addresses a record by its position here.
class ZARVEL_GRID_EXPORT GridModelRecordsAbstract
{
public:
    GridModelRecordsAbstract();
    virtual ~GridModelRecordsAbstract();

    virtual void fillItems() = 0;
    virtual int itemCount() const = 0;
    virtual QModelIndex getModelIndex(int item, int column) const = 0;
    virtual bool hasMoreSiblings(int item) const = 0;
    virtual int getItemIndex(const QModelIndex &index) const = 0;
    virtual bool expand(const QModelIndex &index) = 0;
    virtual bool collapse(const QModelIndex &index) = 0;
    virtual bool isExpanded(const QModelIndex &index) const = 0;
    virtual int depth(const QModelIndex &index) const = 0;
    virtual bool hasChildren(const QModelIndex &index) const = 0;
    virtual qint64 compare(int a, int b) const;
    virtual void modelLayoutAboutToBeChanged() = 0;
    virtual void modelLayoutChanged() = 0;
    virtual void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) = 0;
    virtual void modelRowsInserted(const QModelIndex &parent, int first, int last) = 0;
    virtual void modelRowsRemoved(const QModelIndex &parent, int first, int last) = 0;
    virtual void modelRowsAboutToBeMoved(const QModelIndex &source, int first, int last, const QModelIndex &destination,
                                         int row)
        = 0;
    virtual void modelRowsMoved(const QModelIndex &source, int first, int last, const QModelIndex &destination, int row)
        = 0;
    virtual void modelReset() = 0;
    virtual void sortRange(int first, int last, SortProgress *progress) = 0;
    virtual void insertItems(const QModelIndex &parent, int first, int last) = 0;
    virtual void removeItems(const QModelIndex &parent, int first, int last) = 0;
    virtual int findLastChild(int item) const = 0;

    void setController(GridModelController *controller);
    GridModelController *controller() const { return m_controller; }
    QAbstractItemModel *model() const { return m_model; }
    const QModelIndex &rootIndex() const { return m_rootIndex; }
    void setRootIndex(const QModelIndex &index);
    GridSortColumnRules *sortRules() const { return m_sortRules; }
    GridRecordsPinnedRowsRule *pinnedRowsRule() const { return m_pinnedRowsRule; }
    void sort(SortProgress *progress);
    void updateRange();
    bool validateIndex(const QModelIndex &index) const;
    // The filters that apply, asked once; then the rows are asked one by one.
    int activeRowFilters(GridRowFilterHook *filters[3]) const;
    bool passesRowFilters(const QModelIndex &index, GridRowFilterHook *const *filters, int count) const;
    void filterRowBlock(const QModelIndex &parent, int count, GridRowFilterHook *const *filters, int filterCount,
                        quint8 *keep) const;
    int findItem(const QModelIndex &index, bool *found) const;
    qint64 compareIndexies(const QModelIndex &x, const QModelIndex &y) const;
    qint64 compareLevelIndexies(const QModelIndex &x, const QModelIndex &y) const;

protected:
    GridModelController *m_controller = nullptr;
    QAbstractItemModel *m_model = nullptr;
    QModelIndex m_rootIndex;
    GridSortColumnRules *m_sortRules;
    GridRecordsPinnedRowsRule *m_pinnedRowsRule;

private:
    Q_DISABLE_COPY(GridModelRecordsAbstract)
};

class ZARVEL_GRID_EXPORT GridModelRecords : public GridModelRecordsAbstract
{
public:
    class Node
    {
    public:
        Node(Node *parentNode, int rowInParent)
            : parent(parentNode)
            , row(rowInParent)
        { }
        virtual ~Node() { qDeleteAll(children); }
        Node *parent;
        int row;
        bool expanded = false;
        QList<Node *> children;

    private:
        Q_DISABLE_COPY(Node)
    };

    struct Item
    {
        Node *node;
        int row;
    };

    // The records as a compact array of model rows; the parent node is kept
    // once per run of consecutive records of one parent (a table has one run).
    class ZARVEL_GRID_EXPORT ItemList
    {
    public:
        int size() const { return m_implied >= 0 ? m_implied : int(m_rows.size()); }
        int row(int i) const { return m_implied >= 0 ? i : m_rows[size_t(i)]; }
        Node *node(int i) const;
        Item at(int i) const { return Item{ node(i), row(i) }; }
        // True when items first..last all belong to one parent.
        bool isOneRun(int first, int last) const;
        bool isSingleRun() const { return m_runs.size() == 1; }
        // True when every record is a child of node (a table's records).
        bool isRunOf(const Node *node) const { return m_runs.size() == 1 && m_runs.front().node == node; }
        // The position of a model row in a list of one parent, or -1; the
        // inverse is built on first use after a change.
        int positionOfRow(int row) const;
        int *rows()
        {
            store();
            m_inverseValid = false;
            return m_rows.data();
        }
        void clear();
        // Inserts count records of node at pos and returns their rows to fill;
        // numbered, they hold the rows 0..count-1 already, and into an empty
        // list they are implied rather than stored (null is returned).
        int *insert(int pos, Node *node, int count, bool numbered = false);
        void remove(int pos, int count);
        // For a list of one parent: rows from first on move by delta; with
        // drop, the records of rows first..last leave first and only rows
        // after last move.
        void renumber(int first, int last, int delta, bool drop);
        // Writes count items over the records from pos on.
        void replace(int pos, const Item *items, int count);
        // Visits every record in order; the visitor may change its row and
        // returns false to drop it.
        template <typename Visit>
        void filter(Visit visit);

    private:
        struct Run
        {
            int start;
            Node *node;
        };
        void append(std::vector<Run> &runs, int start, Node *node) const;
        void normalize();
        int runIndex(int i) const;
        // Writes implied rows out before the list changes in another way.
        void store();

        // Rows grown by resize are left unset: whoever grows the list writes
        // them, and a million of them are not cleared first for nothing.
        template <typename T>
        struct UnsetAllocator : std::allocator<T>
        {
            template <typename U>
            struct rebind
            {
                using other = UnsetAllocator<U>;
            };
            UnsetAllocator() = default;
            template <typename U>
            UnsetAllocator(const UnsetAllocator<U> &) noexcept
            { }
            template <typename U>
            void construct(U *p) noexcept
            {
                ::new (static_cast<void *>(p)) U;
            }
            template <typename U, typename... Args>
            void construct(U *p, Args &&...args)
            {
                ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
            }
        };
        std::vector<int, UnsetAllocator<int>> m_rows;
        // A table's records in model order, the rows 0..m_implied-1: the
        // list a plain table keeps, a million of them maybe, held as a count
        // until a sort, filter or change needs them stored. -1: stored.
        int m_implied = -1;
        std::vector<Run> m_runs;
        mutable std::vector<int> m_inverse;
        mutable bool m_inverseValid = false;
    };

    GridModelRecords() = default;
    ~GridModelRecords() override;

    void fillItems() override;
    int itemCount() const override { return int(m_items.size()); }
    QModelIndex getModelIndex(int item, int column) const override;
    int getItemIndex(const QModelIndex &index) const override;
    bool expand(const QModelIndex &index) override;
    bool collapse(const QModelIndex &index) override;
    bool isExpanded(const QModelIndex &index) const override;
    int depth(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &index) const override;
    void modelLayoutAboutToBeChanged() override;
    void modelLayoutChanged() override;
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void modelRowsInserted(const QModelIndex &parent, int first, int last) override;
    void modelRowsRemoved(const QModelIndex &parent, int first, int last) override;
    void modelRowsAboutToBeMoved(const QModelIndex &source, int first, int last, const QModelIndex &destination,
                                 int row) override;
    void modelRowsMoved(const QModelIndex &source, int first, int last, const QModelIndex &destination,
                        int row) override;
    void modelReset() override;
    void sortRange(int first, int last, SortProgress *progress) override;
    void insertItems(const QModelIndex &parent, int first, int last) override;
    void removeItems(const QModelIndex &parent, int first, int last) override;

    Node *getNode(const QModelIndex &index) const;
    Node *ensureNode(const QModelIndex &index) const;
    // The node of the index, created with the nodes of its ancestors.
    Node *ensureNodePath(const QModelIndex &index);
    QModelIndex getModelIndex(const Node *node) const;
    QModelIndex getModelIndexForItem(const Item *item, int column) const;
    bool expandNode(Node *node);
    bool collapseNode(Node *node);
    void addNodeItems(Node *node);
    void removeNodeItems(Node *node);
    void changeItems(bool insert, const QModelIndex &parent, int first, int last, bool renumber);
    void moveNode(Node *source, int first, int last, Node *destination, int row);
    void saveIndexes();
    void saveNode(Node *node);
    void restoreIndexes();
    void clear();
    static qint64 compareItems(const GridModelRecords *records, const Item &a, const Item &b);

protected:
    void quickSort(int lo, int hi, SortProgress *progress);
    // Sorts records of several parents block by block; false when the range
    // is not the records under one node.
    bool sortTreeByKeys(int lo, int hi, SortProgress *progress);
    // Whether the block after the node's item lists rows of the node.
    bool hasListedChildren(const Node *node, int item) const;
    void relistPinnedUnder(const QModelIndex &parent, int first, int last);
    // Removes count records from the given one on; the record head is the
    // row being removed itself, the others its listed rows.
    void removeBlock(int from, int count, int head = -1);

    Node *m_root = nullptr;
    ItemList m_items;
    QMap<Node *, QPersistentModelIndex> m_savedIndexes;

private:
    // Nodes collapsed for a move and to be expanded again once it is done.
    QList<Node *> m_movedNodes;
    bool m_refillAfterMove = false;
};

template <typename Visit>
void GridModelRecords::ItemList::filter(Visit visit)
{
    store();
    std::vector<Run> runs;
    size_t w = 0;
    size_t run = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        while (run + 1 < m_runs.size() && size_t(m_runs[run + 1].start) <= i)
            ++run;
        Item item{ m_runs[run].node, m_rows[i] };
        if (!visit(item))
            continue;
        append(runs, int(w), item.node);
        m_rows[w++] = item.row;
    }
    m_rows.resize(w);
    m_runs.swap(runs);
    m_inverseValid = false;
}

class ZARVEL_GRID_EXPORT GridModelRecordsTable : public GridModelRecords
{
public:
    bool hasMoreSiblings(int item) const override;
    int findLastChild(int item) const override;
};

class ZARVEL_GRID_EXPORT GridModelRecordsTree : public GridModelRecords
{
public:
    bool hasMoreSiblings(int item) const override;
    int findLastChild(int item) const override;
    int nextSiblingIndex(int item) const;
    qint64 compareSiblingItem(int a, int b, bool flag) const;
};

// The index itself when its parent is the ancestor, else the same for its parent.
ZARVEL_GRID_EXPORT QModelIndex ancestorUnder(const QModelIndex &index, const QModelIndex &ancestor);

#endif // GRIDMODELRECORDS_H
