// SPDX-License-Identifier: MIT
#include "gridmodelrecords.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridrecordsort_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

GridModelRecordsAbstract::GridModelRecordsAbstract()
    : m_sortRules(new GridSortColumnRules)
    , m_pinnedRowsRule(new GridRecordsPinnedRowsRule(this))
{ }

GridModelRecordsAbstract::~GridModelRecordsAbstract()
{
    delete m_sortRules;
    delete m_pinnedRowsRule;
}

qint64 GridModelRecordsAbstract::compare(int a, int b) const
{
    return compareIndexies(getModelIndex(a, 0), getModelIndex(b, 0));
}

void GridModelRecordsAbstract::setController(GridModelController *controller)
{
    m_controller = controller;
    m_model = controller ? controller->model() : nullptr;
    m_rootIndex = controller ? controller->m_pendingRootIndex : QModelIndex();
    modelReset();
}

void GridModelRecordsAbstract::setRootIndex(const QModelIndex &index)
{
    if (m_rootIndex != index)
        m_rootIndex = index;
}

void GridModelRecordsAbstract::sort(SortProgress *progress)
{
    sortRange(0, itemCount() - 1, progress);
}

void GridModelRecordsAbstract::updateRange()
{
    m_pinnedRowsRule->updateRange();
}

bool GridModelRecordsAbstract::validateIndex(const QModelIndex &index) const
{
    return m_controller ? m_controller->validateIndex(index) : true;
}

int GridModelRecordsAbstract::activeRowFilters(GridRowFilterHook *filters[3]) const
{
    return m_controller ? m_controller->activeFilters(filters) : 0;
}

bool GridModelRecordsAbstract::passesRowFilters(const QModelIndex &index, GridRowFilterHook *const *filters,
                                                int count) const
{
    return m_controller ? m_controller->passesFilters(index, filters, count) : true;
}

void GridModelRecordsAbstract::filterRowBlock(const QModelIndex &parent, int count, GridRowFilterHook *const *filters,
                                              int filterCount, quint8 *keep) const
{
    if (m_controller)
        m_controller->filterRows(parent, count, filters, filterCount, keep);
    else
        std::fill(keep, keep + count, quint8(1));
}

int GridModelRecordsAbstract::findItem(const QModelIndex &index, bool *found) const
{
    bool dummy = false;
    if (!found)
        found = &dummy;
    *found = index == m_rootIndex;
    // Items are listed by their first column; a cell of another column finds its row.
    const QModelIndex key = index.isValid() && index.column() != 0 ? index.siblingAtColumn(0) : index;
    int lo = -1;
    int hi = itemCount();
    if (hi < 1)
        return -1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) >> 1;
        const qint64 k = compareIndexies(getModelIndex(mid, 0), key);
        if (k == 0) {
            *found = true;
            return mid;
        }
        if (k > 0)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

qint64 GridModelRecordsAbstract::compareIndexies(const QModelIndex &x, const QModelIndex &y) const
{
    if (x == y)
        return 0;
    if (m_pinnedRowsRule->conditionCount() > 0) {
        const Zarvel::ItemPosition px = m_pinnedRowsRule->getPosition(x);
        const Zarvel::ItemPosition py = m_pinnedRowsRule->getPosition(y);
        if (px == Zarvel::AtBeginning) {
            if (py != Zarvel::AtBeginning)
                return py == Zarvel::AtNone ? -1 : -2;
        } else {
            if (py == Zarvel::AtBeginning)
                return px == Zarvel::AtNone ? 1 : 2;
            if ((px == Zarvel::AtEnd) != (py == Zarvel::AtEnd))
                return px == Zarvel::AtEnd ? 1 : -1;
        }
    }
    const int dx = depth(x);
    const int dy = depth(y);
    QModelIndex a = x;
    QModelIndex b = y;
    for (int i = dx; i > dy; --i)
        a = a.parent();
    for (int i = dy; i > dx; --i)
        b = b.parent();
    const qint64 k = compareLevelIndexies(a, b);
    return k != 0 ? k : qint64(dx - dy);
}

qint64 GridModelRecordsAbstract::compareLevelIndexies(const QModelIndex &x, const QModelIndex &y) const
{
    if (x == y)
        return 0;
    const QModelIndex px = x.parent();
    const QModelIndex py = y.parent();
    if (px != py)
        return compareLevelIndexies(px, py);
    // Group rules order only the top level.
    const int first = px == m_rootIndex ? 0 : m_sortRules->groupRulesCount();
    const int count = m_sortRules->count();
    for (int i = first; i < count; ++i) {
        const GridSortColumnRule &r = m_sortRules->rule(i);
        if (!r.dataBinding)
            continue;
        QVariant a;
        QVariant b;
        const Qt::ItemDataRole role = r.dataBinding->sortRole();
        r.dataBinding->getValue(x, role, a);
        r.dataBinding->getValue(y, role, b);
        const qint64 k = zvl_variant_compare(a, b, r.caseSensitivity, r.localeAware);
        if (k != 0)
            return r.order == Zarvel::SortAscending ? k : -k;
    }
    return qint64(x.row()) - qint64(y.row());
}

GridModelRecords::~GridModelRecords()
{
    clear();
    m_savedIndexes.clear();
    m_items.clear();
}

void GridModelRecords::clear()
{
    m_items.clear();
    m_pinnedRowsRule->clearAll();
    m_movedNodes.clear();
    delete m_root;
    m_root = nullptr;
}

void GridModelRecords::modelReset()
{
    clear();
    if (m_model)
        m_root = new Node(nullptr, -1);
}

void GridModelRecords::fillItems()
{
    m_items.clear();
    if (!m_model || !m_root)
        return;
    m_root->expanded = false;
    const QList<QModelIndex> pinned = m_pinnedRowsRule->indexes();
    for (const QModelIndex &index : pinned)
        insertItems(index.parent(), index.row(), index.row());
    expandNode(m_root);
    // A pinned row is listed whatever its ancestors show, and an expanded one
    // lists its rows as any listed expanded row does.
    for (const QModelIndex &index : pinned) {
        Node *node = getNode(index);
        if (node && node->expanded)
            addNodeItems(node);
    }
}

QModelIndex GridModelRecords::getModelIndex(int item, int column) const
{
    if (item < 0 || item >= m_items.size())
        return QModelIndex();
    const Item it = m_items.at(item);
    return getModelIndexForItem(&it, column);
}

QModelIndex GridModelRecords::getModelIndexForItem(const Item *item, int column) const
{
    if (!m_model || !item->node)
        return QModelIndex();
    return m_model->index(item->row, column, getModelIndex(item->node));
}

QModelIndex GridModelRecords::getModelIndex(const Node *node) const
{
    if (!node || !node->parent || !m_model)
        return m_rootIndex;
    return m_model->index(node->row, 0, getModelIndex(node->parent));
}

int GridModelRecords::getItemIndex(const QModelIndex &index) const
{
    // Records of one parent are found by row; the search by comparison
    // serves trees.
    if (m_items.isSingleRun() && index.isValid() && index.model() == m_model && m_items.node(0) == m_root
        && index.parent() == m_rootIndex)
        return m_items.positionOfRow(index.row());
    bool found = false;
    const int p = findItem(index, &found);
    return found ? p : -1;
}

GridModelRecords::Node *GridModelRecords::getNode(const QModelIndex &index) const
{
    if (index == m_rootIndex)
        return m_root;
    if (index.row() < 0 || index.column() < 0 || !m_model)
        return nullptr;
    Node *parent = getNode(index.parent());
    if (!parent)
        return nullptr;
    for (Node *child : std::as_const(parent->children)) {
        if (child->row == index.row())
            return child;
    }
    return nullptr;
}

GridModelRecords::Node *GridModelRecords::ensureNode(const QModelIndex &index) const
{
    if (Node *node = getNode(index))
        return node;
    if (index.row() < 0 || index.column() < 0 || !m_model)
        return nullptr;
    Node *parent = getNode(index.parent());
    if (!parent)
        return nullptr;
    Node *node = new Node(parent, index.row());
    parent->children.append(node);
    return node;
}

GridModelRecords::Node *GridModelRecords::ensureNodePath(const QModelIndex &index)
{
    if (Node *node = getNode(index))
        return node;
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_model || !m_root)
        return nullptr;
    Node *parent = ensureNodePath(index.parent());
    if (!parent)
        return nullptr;
    Node *node = new Node(parent, index.row());
    parent->children.append(node);
    return node;
}

bool GridModelRecords::expandNode(Node *node)
{
    if (!node || node->expanded)
        return false;
    node->expanded = true;
    addNodeItems(node);
    return true;
}

bool GridModelRecords::collapseNode(Node *node)
{
    if (!node)
        return false;
    const bool was = node->expanded;
    if (was) {
        node->expanded = false;
        removeNodeItems(node);
    }
    return was;
}

void GridModelRecords::addNodeItems(Node *node)
{
    if (!node->expanded)
        return;
    insertItems(getModelIndex(node), -1, -1);
    for (Node *child : std::as_const(node->children))
        addNodeItems(child);
}

void GridModelRecords::removeNodeItems(Node *node)
{
    if (node->expanded)
        return;
    removeItems(getModelIndex(node), -1, -1);
}

bool GridModelRecords::expand(const QModelIndex &index)
{
    if (!hasChildren(index))
        return false;
    Node *node = ensureNode(index);
    if (!node)
        return false;
    if (m_model->canFetchMore(index))
        m_model->fetchMore(index);
    return expandNode(node);
}

bool GridModelRecords::collapse(const QModelIndex &index)
{
    return collapseNode(getNode(index));
}

bool GridModelRecords::isExpanded(const QModelIndex &index) const
{
    const Node *node = getNode(index);
    return node && node->expanded;
}

int GridModelRecords::depth(const QModelIndex &index) const
{
    int d = 0;
    for (QModelIndex i = index; i.isValid() && i != m_rootIndex; i = i.parent())
        ++d;
    return d;
}

bool GridModelRecords::hasChildren(const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model() ? index.model() : m_model;
    if (!model)
        return false;
    if (index.isValid() && (model->flags(index) & Qt::ItemNeverHasChildren))
        return false;
    return model->hasChildren(index);
}

void GridModelRecords::insertItems(const QModelIndex &parent, int first, int last)
{
    if (!m_model || !m_root)
        return;
    Node *node = getNode(parent);
    if (first >= 0) {
        bool searched = false;
        bool found = false;
        for (int r = first; r <= last; ++r) {
            const QModelIndex index = m_model->index(r, 0, parent);
            if (!validateIndex(index))
                continue;
            // A pinned row shows even under a parent never expanded, which
            // then gets the nodes its record refers to.
            const bool pinnedRow = m_pinnedRowsRule->isPinnedRow(index);
            if (!node && pinnedRow)
                node = ensureNodePath(parent);
            if (!node)
                continue;
            if (!searched && !pinnedRow) {
                findItem(parent, &found);
                searched = true;
            }
            if ((found && node->expanded) || pinnedRow) {
                bool exists = false;
                const int at = findItem(index, &exists) + 1;
                *m_items.insert(at, node, 1) = r;
            }
        }
        return;
    }
    if (!node)
        return;
    bool found = false;
    const int p = findItem(parent, &found);
    if (!found)
        return;
    if (node != m_root && hasListedChildren(node, p))
        return;
    const int rowCount = m_model->rowCount(parent);
    if (rowCount <= 0)
        return;
    const int start = p + 1;
    // Asked once for the whole block: without a filter or a pinned row every
    // row is a record and the block is numbered as it is made. Rows pinned
    // themselves are listed on their own; the rows of a pinned row belong to
    // its block.
    GridRowFilterHook *filters[3];
    const int filterCount = activeRowFilters(filters);
    const bool pinned = m_pinnedRowsRule->conditionCount() > 0;
    const bool everyRow = filterCount == 0 && !pinned;
    int *rows = m_items.insert(start, node, rowCount, everyRow);
    int w = 0;
    if (everyRow) {
        w = rowCount;
    } else {
        // The filters see the whole block at once and read each column they
        // test in one pass.
        std::vector<quint8> keep(static_cast<size_t>(rowCount));
        filterRowBlock(parent, rowCount, filters, filterCount, keep.data());
        for (int r = 0; r < rowCount; ++r) {
            if (keep[size_t(r)] && (!pinned || !m_pinnedRowsRule->isPinnedRow(m_model->index(r, 0, parent))))
                rows[w++] = r;
        }
    }
    m_items.remove(start + w, rowCount - w);
    if (m_sortRules->count() > 0)
        sortRange(start, start + w - 1, nullptr);
    // Rows pinned on their own under a pinned row are listed already, in the
    // same zone: the block joins them in one order.
    if (pinned && w > 0 && node != m_root && m_pinnedRowsRule->getPosition(parent) != Zarvel::AtNone) {
        const int end = findLastChild(p);
        if (end > start + w - 1)
            sortRange(start, end, nullptr);
    }
}

bool GridModelRecords::hasListedChildren(const Node *node, int item) const
{
    // A pinned row's block stays listed while an ancestor is collapsed; its
    // rows are not listed a second time when the ancestor opens again.
    const int end = findLastChild(item);
    for (int i = item + 1; i <= end; ++i) {
        const Item it = m_items.at(i);
        if (it.node == node && !m_pinnedRowsRule->isPinnedRow(getModelIndexForItem(&it, 0)))
            return true;
    }
    return false;
}

void GridModelRecords::relistPinnedUnder(const QModelIndex &parent, int first, int last)
{
    // Rows pinned below the given rows were taken out with them; each goes
    // back to its own place in its zone, with its rows when it is expanded.
    const QList<QModelIndex> pinned = m_pinnedRowsRule->indexes();
    for (const QModelIndex &index : pinned) {
        if (index.parent() == parent)
            continue;
        const QModelIndex top = ancestorUnder(index, parent);
        if (!top.isValid() || top.parent() != parent || top.row() < first || top.row() > last)
            continue;
        insertItems(index.parent(), index.row(), index.row());
    }
    for (const QModelIndex &index : pinned) {
        const QModelIndex top = ancestorUnder(index, parent);
        if (!top.isValid() || top.parent() != parent || top.row() < first || top.row() > last)
            continue;
        Node *node = getNode(index);
        if (node && node->expanded)
            addNodeItems(node);
    }
}

void GridModelRecords::removeItems(const QModelIndex &parent, int first, int last)
{
    if (!getNode(parent) || !m_model)
        return;
    if (first < 0) {
        bool found = false;
        const int p = findItem(parent, &found);
        if (!found)
            return;
        removeBlock(p + 1, findLastChild(p) - p);
        return;
    }
    for (int r = first; r <= last; ++r) {
        bool found = false;
        const int q = findItem(m_model->index(r, 0, parent), &found);
        if (found && q >= 0)
            removeBlock(q, findLastChild(q) - q + 1, q);
    }
}

void GridModelRecords::removeBlock(int from, int count, int head)
{
    if (count <= 0)
        return;
    // Rows pinned themselves inside the block (rows pinned under a pinned
    // row) show whatever their ancestors do: they go back to their places.
    QList<QModelIndex> pinned;
    if (m_pinnedRowsRule->conditionCount() > 0) {
        for (int i = from; i < from + count; ++i) {
            const QModelIndex index = getModelIndex(i, 0);
            if (i != head && m_pinnedRowsRule->isPinnedRow(index))
                pinned.append(index);
        }
    }
    m_items.remove(from, count);
    for (const QModelIndex &index : std::as_const(pinned)) {
        insertItems(index.parent(), index.row(), index.row());
        Node *node = getNode(index);
        if (node && node->expanded)
            addNodeItems(node);
    }
}

void GridModelRecords::changeItems(bool insert, const QModelIndex &parent, int first, int last, bool renumber)
{
    if (insert && !renumber)
        return;
    Node *n = getNode(parent);
    if (!n)
        return;
    const int count = last - first + 1;
    if (m_items.isRunOf(n)) {
        if (insert)
            m_items.renumber(first, last, count, false);
        else
            m_items.renumber(first, last, renumber ? -count : 0, true);
        return;
    }
    if (insert) {
        m_items.filter([n, first, count](Item &item) {
            if (item.node == n && item.row >= first)
                item.row += count;
            return true;
        });
        return;
    }

    auto descendsFromN = [n](const Item &item) -> const Node * {
        for (const Node *c = item.node; c; c = c->parent) {
            if (c->parent == n)
                return c;
        }
        return nullptr;
    };

    // The rows take every listed descendant with them, also those listed
    // apart from their ancestor (pinned rows): a removed row's item left
    // behind would point at a node destroyed with the rows, and a changed
    // row's pinned descendants may order elsewhere now. Decided by identity,
    // never by position, so neighbours of another zone stay.
    m_items.filter([&](Item &item) {
        if (item.node == n) {
            const bool drop = item.row >= first && item.row <= last;
            if (!drop && renumber && item.row > last)
                item.row -= count;
            return !drop;
        }
        const Node *c = descendsFromN(item);
        return !(c && c->row >= first && c->row <= last);
    });
}

void GridModelRecords::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const QModelIndex parent = topLeft.parent();
    Node *n = getNode(parent);
    if (!n)
        return;
    changeItems(false, parent, topLeft.row(), bottomRight.row(), false);
    insertItems(parent, topLeft.row(), bottomRight.row());
    relistPinnedUnder(parent, topLeft.row(), bottomRight.row());
    // Listed again at once: an expanded changed row shows its rows as before.
    for (Node *child : std::as_const(n->children)) {
        if (child->expanded && child->row >= topLeft.row() && child->row <= bottomRight.row())
            addNodeItems(child);
    }
}

void GridModelRecords::modelRowsInserted(const QModelIndex &parent, int first, int last)
{
    Node *n = getNode(parent);
    if (!n)
        return;
    const int count = last - first + 1;
    changeItems(true, parent, first, last, true);
    for (Node *child : std::as_const(n->children)) {
        if (child->row >= first)
            child->row += count;
    }
    insertItems(parent, first, last);
}

void GridModelRecords::modelRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Node *n = getNode(parent);
    if (!n)
        return;
    const int count = last - first + 1;
    changeItems(false, parent, first, last, true);
    for (qsizetype i = 0; i < n->children.size();) {
        Node *child = n->children.at(i);
        if (child->row >= first && child->row <= last) {
            m_movedNodes.removeAll(child);
            n->children.removeAt(i);
            delete child;
            continue;
        }
        if (child->row > last)
            child->row -= count;
        ++i;
    }
}

void GridModelRecords::modelRowsAboutToBeMoved(const QModelIndex &source, int first, int last,
                                               const QModelIndex &destination, int row)
{
    Node *s = getNode(source);
    Node *d = getNode(destination);
    m_movedNodes.clear();
    // Collapsing the root would drop or duplicate rows pinned to either end,
    // so such moves rebuild the whole list afterwards instead.
    m_refillAfterMove = s == m_root || d == m_root || m_pinnedRowsRule->conditionCount() > 0;
    if (m_refillAfterMove) {
        // Nodes of the block may go with the move (a destination never
        // expanded has none); no record may keep pointing at them meanwhile.
        m_items.clear();
    } else {
        if (s && collapseNode(s))
            m_movedNodes.append(s);
        if (d && d != s && collapseNode(d))
            m_movedNodes.append(d);
    }
    moveNode(s, first, last, d, row);
}

void GridModelRecords::modelRowsMoved(const QModelIndex &, int, int, const QModelIndex &, int)
{
    if (m_refillAfterMove) {
        m_refillAfterMove = false;
        if (m_root && m_root->expanded) {
            fillItems();
        } else {
            // Not listed yet (a reset in the same batch): only the pinned rows.
            const QList<QModelIndex> pinned = m_pinnedRowsRule->indexes();
            for (const QModelIndex &index : pinned)
                insertItems(index.parent(), index.row(), index.row());
        }
        return;
    }
    // Only what was expanded before the move opens again; a collapsed parent
    // stays collapsed.
    const QList<Node *> nodes = std::exchange(m_movedNodes, {});
    for (Node *node : nodes)
        expandNode(node);
}

void GridModelRecords::moveNode(Node *source, int first, int last, Node *destination, int row)
{
    const int count = last - first + 1;
    if (destination && destination != source) {
        for (Node *c : std::as_const(destination->children)) {
            if (c->row >= row)
                c->row += count;
        }
    }
    if (!source)
        return;
    if (source == destination) {
        for (Node *c : std::as_const(source->children)) {
            if (c->row >= first && c->row <= last)
                c->row = row + (c->row - first) - (last < row ? count : 0);
            else if (last < row && c->row > last && c->row < row)
                c->row -= count;
            else if (row <= last && c->row >= row && c->row < first)
                c->row += count;
        }
        return;
    }
    for (qsizetype i = 0; i < source->children.size();) {
        Node *c = source->children.at(i);
        if (c->row >= first && c->row <= last) {
            source->children.removeAt(i);
            if (destination) {
                c->row = row + (c->row - first);
                c->parent = destination;
                destination->children.append(c);
            } else {
                m_movedNodes.removeAll(c);
                delete c;
            }
            continue;
        }
        if (c->row > last)
            c->row -= count;
        ++i;
    }
}

void GridModelRecords::modelLayoutAboutToBeChanged()
{
    saveIndexes();
}

void GridModelRecords::modelLayoutChanged()
{
    restoreIndexes();
}

void GridModelRecords::saveIndexes()
{
    if (m_root)
        saveNode(m_root);
}

void GridModelRecords::saveNode(Node *node)
{
    const QModelIndex index = getModelIndex(node);
    if (index.isValid())
        m_savedIndexes.insert(node, QPersistentModelIndex(index));
    for (Node *child : std::as_const(node->children))
        saveNode(child);
}

void GridModelRecords::restoreIndexes()
{
    for (auto it = m_savedIndexes.cbegin(); it != m_savedIndexes.cend(); ++it) {
        Node *node = it.key();
        if (node->parent) {
            if (it.value().row() != node->row)
                node->row = it.value().row();
        } else {
            setRootIndex(it.value());
        }
    }
    m_savedIndexes.clear();
}

qint64 GridModelRecords::compareItems(const GridModelRecords *records, const Item &a, const Item &b)
{
    return records->compareIndexies(records->getModelIndexForItem(&a, 0), records->getModelIndexForItem(&b, 0));
}

void GridModelRecords::sortRange(int first, int last, SortProgress *progress)
{
    if (first < 0 || last >= m_items.size() || first >= last)
        return;
    quickSort(first, last, progress);
}

namespace
{
// Partitioning around a copied middle pivot. The scans are bounded by the
// range even though a consistent comparison would stop them anyway, and the
// smaller part recurses while the larger one loops, so the stack stays
// logarithmic for every input. The result does not depend on the partition
// order: distinct records never compare equal.
template <typename T, typename Compare>
void quickSortRange(T *items, int lo, int hi, SortProgress *progress, const Compare &compare)
{
    while (lo < hi) {
        const T pivot = items[(lo + hi) >> 1];
        int i = lo;
        int j = hi;
        for (;;) {
            while (i < hi && compare(items[i], pivot) < 0) {
                ++i;
                if (progress)
                    progress->step();
            }
            while (j > lo && compare(items[j], pivot) > 0) {
                --j;
                if (progress)
                    progress->step();
            }
            if (j < i)
                break;
            if (j != i)
                std::swap(items[i], items[j]);
            ++i;
            --j;
            if (j < i)
                break;
        }
        if (j - lo < hi - i) {
            if (lo < j)
                quickSortRange(items, lo, j, progress, compare);
            lo = i;
        } else {
            if (i < hi)
                quickSortRange(items, i, hi, progress, compare);
            hi = j;
        }
    }
}
} // namespace

bool GridModelRecords::sortTreeByKeys(int lo, int hi, SortProgress *progress)
{
    // The records of a whole tree (or of one row's block) are the siblings of
    // each listed parent in rule order, depth first, zone by zone: each
    // sibling block is ordered by keys as a table is, and the list is laid
    // out again from the blocks.
    Node *top = nullptr;
    if (lo == 0 && hi == itemCount() - 1)
        top = m_root;
    else
        top = m_items.node(lo);
    if (!top)
        return false;
    const int n = hi - lo + 1;
    std::unordered_map<const Node *, std::vector<int>> rowsOf;
    for (int i = lo; i <= hi; ++i) {
        const Item item = m_items.at(i);
        const Node *a = item.node;
        while (a && a != top)
            a = a->parent;
        if (!a)
            return false;
        rowsOf[item.node].push_back(item.row);
    }

    QList<const GridSortColumnRule *> rules[2];
    for (int k = 0; k < m_sortRules->count(); ++k) {
        const GridSortColumnRule &rule = m_sortRules->rule(k);
        if (!rule.dataBinding)
            continue;
        rules[0].append(&rule);
        if (k >= m_sortRules->groupRulesCount())
            rules[1].append(&rule);
    }
    for (auto &[parent, rows] : rowsOf) {
        const QList<const GridSortColumnRule *> &own = rules[parent == m_root ? 0 : 1];
        if (own.isEmpty()) {
            std::sort(rows.begin(), rows.end());
        } else {
            GridRecordSorter sorter(m_model, getModelIndex(parent), own, nullptr, nullptr);
            sorter.sort(rows.data(), int(rows.size()));
        }
        if (progress)
            progress->advance(qint64(progress->total()) * qint64(rows.size()) / n);
    }

    std::vector<Item> out;
    out.reserve(size_t(n));
    const bool zoned = m_pinnedRowsRule->conditionCount() > 0;
    // Depth first from the top, listing the records of one zone per walk.
    const auto walk = [&](const auto &self, const Node *parent, Zarvel::ItemPosition zone) -> void {
        const auto it = rowsOf.find(parent);
        if (it == rowsOf.end())
            return;
        std::unordered_map<int, const Node *> childNodes;
        for (const Node *child : parent->children) {
            if (rowsOf.count(child))
                childNodes.emplace(child->row, child);
        }
        const QModelIndex parentIndex = zoned ? getModelIndex(parent) : QModelIndex();
        for (int row : it->second) {
            if (!zoned || m_pinnedRowsRule->getPosition(m_model->index(row, 0, parentIndex)) == zone)
                out.push_back(Item{ const_cast<Node *>(parent), row });
            const auto child = childNodes.find(row);
            if (child != childNodes.end())
                self(self, child->second, zone);
        }
    };
    if (zoned) {
        for (Zarvel::ItemPosition zone : { Zarvel::AtBeginning, Zarvel::AtNone, Zarvel::AtEnd })
            walk(walk, top, zone);
    } else {
        walk(walk, top, Zarvel::AtNone);
    }
    // A record whose parent is not listed in the range (a pinned row under
    // a row the filters refuse) has no place in the walk.
    if (int(out.size()) != n)
        return false;
    m_items.replace(lo, out.data(), n);
    return true;
}

void GridModelRecords::quickSort(int lo, int hi, SortProgress *progress)
{
    if (!m_items.isOneRun(lo, hi)) {
        if (sortTreeByKeys(lo, hi, progress))
            return;
        // Records of several parents (a tree): the record comparison itself
        // orders them.
        std::vector<Item> items(size_t(hi - lo + 1));
        for (int i = lo; i <= hi; ++i)
            items[size_t(i - lo)] = m_items.at(i);
        quickSortRange(items.data(), 0, hi - lo, progress,
                       [this](const Item &a, const Item &b) { return compareItems(this, a, b); });
        m_items.replace(lo, items.data(), hi - lo + 1);
        return;
    }

    // Rows of one parent (every table, and every block a parent fills) differ
    // only in pinned zone, rule values and row: each value is read once into
    // a key array and the rows are ordered as the comparison would.
    Node *node = m_items.node(lo);
    const int firstRule = node == m_root ? 0 : m_sortRules->groupRulesCount();
    QList<const GridSortColumnRule *> rules;
    for (int k = firstRule; k < m_sortRules->count(); ++k) {
        if (m_sortRules->rule(k).dataBinding)
            rules.append(&m_sortRules->rule(k));
    }
    const GridRecordsPinnedRowsRule *pinned = m_pinnedRowsRule->conditionCount() > 0 ? m_pinnedRowsRule : nullptr;
    GridRecordSorter sorter(m_model, getModelIndex(node), rules, pinned, progress);
    sorter.sort(m_items.rows() + lo, hi - lo + 1);
}

bool GridModelRecordsTable::hasMoreSiblings(int) const
{
    return false;
}

int GridModelRecordsTable::findLastChild(int item) const
{
    return item == -1 ? itemCount() - 1 : item;
}

qint64 GridModelRecordsTree::compareSiblingItem(int a, int b, bool flag) const
{
    // The zone of each record is asked of the pinned rows themselves: the
    // range counts are those of the last pass, and a batch may have pinned,
    // listed or removed rows since.
    if (m_pinnedRowsRule->conditionCount() > 0
        && m_pinnedRowsRule->getPosition(getModelIndex(a, 0)) != m_pinnedRowsRule->getPosition(getModelIndex(b, 0)))
        return flag ? 1 : -1;
    const Item ia = m_items.at(a);
    const Item ib = m_items.at(b);
    bool inBlock = ia.node == ib.node && ia.row == ib.row;
    for (const Node *n = ib.node; !inBlock && n; n = n->parent)
        inBlock = n->row == ia.row && n->parent == ia.node;
    if (inBlock)
        return flag ? -1 : 1;
    return flag ? 1 : -1;
}

int GridModelRecordsTree::findLastChild(int item) const
{
    if (item == -1)
        return itemCount() - 1;
    if (item < -1 || item >= itemCount())
        return item;
    int hi = itemCount();
    int lo = item;
    while (hi - lo > 1) {
        const int mid = (lo + hi) >> 1;
        if (compareSiblingItem(item, mid, true) > 0)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

int GridModelRecordsTree::nextSiblingIndex(int item) const
{
    if (item < 0 || item >= itemCount())
        return -1;
    const int s = findLastChild(item) + 1;
    return s < itemCount() && m_items.node(s) == m_items.node(item) ? s : -1;
}

bool GridModelRecordsTree::hasMoreSiblings(int item) const
{
    return nextSiblingIndex(item) != -1;
}

QModelIndex ancestorUnder(const QModelIndex &index, const QModelIndex &ancestor)
{
    QModelIndex current = index;
    while (current.isValid() && current.parent() != ancestor)
        current = current.parent();
    return current;
}

GridModelRecords::Node *GridModelRecords::ItemList::node(int i) const
{
    return m_runs[size_t(runIndex(i))].node;
}

int GridModelRecords::ItemList::runIndex(int i) const
{
    if (m_runs.size() == 1)
        return 0;
    const auto it = std::upper_bound(m_runs.begin(), m_runs.end(), i, [](int v, const Run &r) { return v < r.start; });
    return int(it - m_runs.begin()) - 1;
}

bool GridModelRecords::ItemList::isOneRun(int first, int last) const
{
    return runIndex(first) == runIndex(last);
}

int GridModelRecords::ItemList::positionOfRow(int row) const
{
    if (m_implied >= 0)
        return row >= 0 && row < m_implied ? row : -1;
    if (!m_inverseValid) {
        const int maxRow = m_rows.empty() ? -1 : *std::max_element(m_rows.begin(), m_rows.end());
        m_inverse.assign(size_t(maxRow + 1), -1);
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_inverse[size_t(m_rows[i])] = int(i);
        m_inverseValid = true;
    }
    return row >= 0 && size_t(row) < m_inverse.size() ? m_inverse[size_t(row)] : -1;
}

void GridModelRecords::ItemList::clear()
{
    decltype(m_rows)().swap(m_rows);
    std::vector<int>().swap(m_inverse);
    m_runs.clear();
    m_inverseValid = false;
    m_implied = -1;
}

void GridModelRecords::ItemList::store()
{
    if (m_implied < 0)
        return;
    m_rows.resize(size_t(m_implied));
    std::iota(m_rows.begin(), m_rows.end(), 0);
    m_implied = -1;
}

int *GridModelRecords::ItemList::insert(int pos, Node *node, int count, bool numbered)
{
    const int old = size();
    m_inverseValid = false;
    if (numbered && old == 0 && count > 0) {
        m_implied = count;
        m_runs.assign(1, Run{ 0, node });
        return nullptr;
    }
    store();
    if (numbered && pos == old) {
        // A table's records, a million of them maybe: written once.
        m_rows.resize(size_t(old) + size_t(count));
        std::iota(m_rows.begin() + pos, m_rows.end(), 0);
    } else {
        m_rows.insert(m_rows.begin() + pos, size_t(count), 0);
        if (numbered)
            std::iota(m_rows.begin() + pos, m_rows.begin() + pos + count, 0);
    }
    auto it = std::upper_bound(m_runs.begin(), m_runs.end(), pos, [](int v, const Run &r) { return v < r.start; });
    for (auto j = it; j != m_runs.end(); ++j)
        j->start += count;
    if (it == m_runs.begin()) {
        m_runs.insert(it, Run{ pos, node });
    } else {
        Run &current = *(it - 1);
        if (current.start == pos) {
            current.start += count;
            m_runs.insert(it - 1, Run{ pos, node });
        } else if (pos < old) {
            // Inside a run of another parent: the run splits around the new records.
            const Run tail{ pos + count, current.node };
            it = m_runs.insert(it, tail);
            m_runs.insert(it, Run{ pos, node });
        } else {
            m_runs.insert(it, Run{ pos, node });
        }
    }
    normalize();
    return m_rows.data() + pos;
}

void GridModelRecords::ItemList::remove(int pos, int count)
{
    if (count <= 0)
        return;
    store();
    m_inverseValid = false;
    m_rows.erase(m_rows.begin() + pos, m_rows.begin() + pos + count);
    for (Run &r : m_runs) {
        if (r.start >= pos + count)
            r.start -= count;
        else if (r.start > pos)
            r.start = pos;
    }
    normalize();
}

void GridModelRecords::ItemList::renumber(int first, int last, int delta, bool drop)
{
    // Plain passes over the rows instead of the run-aware filter: a table's
    // every insertion, removal and re-tested row comes through here.
    store();
    m_inverseValid = false;
    int *const begin = m_rows.data();
    int *const end = begin + m_rows.size();
    int from = first;
    if (drop) {
        // The records of rows first..last are few and far apart: the kept
        // stretches between them move down in blocks.
        const unsigned span = unsigned(last - first);
        const auto dropped = [first, span](int r) { return unsigned(r - first) <= span; };
        int *w = std::find_if(begin, end, dropped);
        if (w != end) {
            for (int *r = w + 1; r != end;) {
                int *const next = std::find_if(r, end, dropped);
                w = std::move(r, next, w);
                if (next == end)
                    break;
                r = next + 1;
            }
            m_rows.resize(size_t(w - begin));
        }
        if (m_rows.empty())
            m_runs.clear();
        from = last + 1;
    }
    if (delta == 0)
        return;
    for (int &r : m_rows)
        r += r >= from ? delta : 0;
}

void GridModelRecords::ItemList::replace(int pos, const Item *items, int count)
{
    store();
    m_inverseValid = false;
    std::vector<Run> runs;
    const int end = pos + count;
    Node *after = end < size() ? node(end) : nullptr;
    for (const Run &r : m_runs) {
        if (r.start >= pos)
            break;
        append(runs, r.start, r.node);
    }
    for (int i = 0; i < count; ++i) {
        m_rows[size_t(pos + i)] = items[i].row;
        append(runs, pos + i, items[i].node);
    }
    if (after) {
        append(runs, end, after);
        for (const Run &r : m_runs) {
            if (r.start > end)
                append(runs, r.start, r.node);
        }
    }
    m_runs.swap(runs);
}

void GridModelRecords::ItemList::append(std::vector<Run> &runs, int start, Node *node) const
{
    if (runs.empty() || runs.back().node != node)
        runs.push_back(Run{ start, node });
}

void GridModelRecords::ItemList::normalize()
{
    // Runs left empty share their start with the next one; neighbours of one
    // parent become one run.
    std::vector<Run> runs;
    runs.reserve(m_runs.size());
    const int n = size();
    for (const Run &r : m_runs) {
        if (r.start >= n)
            break;
        while (!runs.empty() && runs.back().start >= r.start)
            runs.pop_back();
        append(runs, r.start, r.node);
    }
    m_runs.swap(runs);
}
