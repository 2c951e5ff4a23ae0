// SPDX-License-Identifier: MIT
#ifndef TESTMODELS_H
#define TESTMODELS_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qvariant.h>
#include <QtTest/qabstractitemmodeltester.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

// The test models check themselves: a tester watches each one from its
// construction and fails the running test at the first signal or answer
// that breaks the model contract, so that a fault a test finds is the
// grid's, not its model's. (The lazily loading tree has none: the tester
// fetches every level it walks, which the tests of lazy loading count.)

// A table of QVariant cells that can insert, remove and move rows and reset.
class VariantTableModel : public QAbstractTableModel
{
public:
    explicit VariantTableModel(int columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_columns(columns)
    { }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return m_rows[index.row()][index.column()];
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        m_rows[index.row()][index.column()] = value;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
            return m_headers.at(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

    void setHeaders(const QStringList &headers) { m_headers = headers; }
    void setRows(std::vector<QVariantList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void resetWith(std::vector<QVariantList> rows, const QStringList &headers, int columns)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_headers = headers;
        m_columns = columns;
        endResetModel();
    }
    void insertRowsAt(int row, const std::vector<QVariantList> &rows)
    {
        beginInsertRows(QModelIndex(), row, row + int(rows.size()) - 1);
        m_rows.insert(m_rows.begin() + row, rows.begin(), rows.end());
        endInsertRows();
    }
    // An insertion of one empty row announced now and completed later; the
    // row is in the table by the completion, as the contract has it.
    void announceInsert(int row)
    {
        beginInsertRows(QModelIndex(), row, row);
        m_announcedRow = row;
    }
    void completeInsert()
    {
        m_rows.insert(m_rows.begin() + m_announcedRow, QVariantList(m_columns));
        endInsertRows();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > int(m_rows.size()))
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &sp, int first, int count, const QModelIndex &dp, int dest) override
    {
        if (!beginMoveRows(sp, first, first + count - 1, dp, dest))
            return false;
        std::vector<QVariantList> block(m_rows.begin() + first, m_rows.begin() + first + count);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + count);
        const int at = dest > first ? dest - count : dest;
        m_rows.insert(m_rows.begin() + at, block.begin(), block.end());
        endMoveRows();
        return true;
    }
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || column < 0 || count <= 0 || column + count > m_columns)
            return false;
        beginRemoveColumns(QModelIndex(), column, column + count - 1);
        for (QVariantList &row : m_rows)
            row.erase(row.begin() + column, row.begin() + std::min<qsizetype>(row.size(), column + count));
        m_headers.erase(m_headers.begin() + std::min<qsizetype>(m_headers.size(), column),
                        m_headers.begin() + std::min<qsizetype>(m_headers.size(), column + count));
        m_columns -= count;
        endRemoveColumns();
        return true;
    }
    // Reorders the rows as a layout change, the way a sorting model does.
    void reverseLayout()
    {
        Q_EMIT layoutAboutToBeChanged();
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        const int n = int(m_rows.size());
        for (const QModelIndex &i : from)
            to.append(index(n - 1 - i.row(), i.column()));
        std::reverse(m_rows.begin(), m_rows.end());
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged();
    }
    const QVariantList &row(int r) const { return m_rows[r]; }

private:
    int m_columns;
    QStringList m_headers;
    std::vector<QVariantList> m_rows;
    int m_announcedRow = 0;
    // Last: it reads the model as soon as it is made.
    QAbstractItemModelTester m_tester{this};
};

// The plumbing of a tree of nodes owned by their parents, shared by the test
// trees: indexes carry the parent node, and rows are removed and moved as
// blocks. Node needs `Node *parent` and
// `std::vector<std::unique_ptr<Node>> children`.
template <typename Node>
class NodeTreeModel : public QAbstractItemModel
{
public:
    explicit NodeTreeModel(int columns, QObject *parent = nullptr)
        : QAbstractItemModel(parent)
        , m_columns(columns)
        , m_root(new Node)
    { }

    Node *root() const { return m_root.get(); }
    Node *nodeOf(const QModelIndex &index) const
    {
        if (!index.isValid())
            return m_root.get();
        return static_cast<Node *>(index.internalPointer())->children[size_t(index.row())].get();
    }
    // A new node at the end of the parent's children (no signals: for
    // building a tree before it is shown).
    static Node *addNode(Node *parent)
    {
        auto n = std::make_unique<Node>();
        n->parent = parent;
        parent->children.push_back(std::move(n));
        return parent->children.back().get();
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid() && parent.column() != 0)
            return QModelIndex();
        Node *p = nodeOf(parent);
        if (row < 0 || column < 0 || column >= m_columns || row >= int(p->children.size()))
            return QModelIndex();
        return createIndex(row, column, p);
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        Node *p = static_cast<Node *>(child.internalPointer());
        if (p == m_root.get())
            return QModelIndex();
        const Node *gp = p->parent;
        for (size_t i = 0; i < gp->children.size(); ++i) {
            if (gp->children[i].get() == p)
                return createIndex(int(i), 0, const_cast<Node *>(gp));
        }
        return QModelIndex();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.column() > 0)
            return 0;
        return int(nodeOf(parent)->children.size());
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return m_columns; }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        Node *p = nodeOf(parent);
        if (row < 0 || count <= 0 || row + count > int(p->children.size()))
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        p->children.erase(p->children.begin() + row, p->children.begin() + row + count);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &sp, int first, int count, const QModelIndex &dp, int dest) override
    {
        if (!beginMoveRows(sp, first, first + count - 1, dp, dest))
            return false;
        Node *s = nodeOf(sp);
        Node *d = nodeOf(dp);
        std::vector<std::unique_ptr<Node>> block;
        for (int i = 0; i < count; ++i)
            block.push_back(std::move(s->children[size_t(first + i)]));
        s->children.erase(s->children.begin() + first, s->children.begin() + first + count);
        const int to = (s == d && dest > first) ? dest - count : dest;
        for (auto &n : block)
            n->parent = d;
        d->children.insert(d->children.begin() + to, std::make_move_iterator(block.begin()),
                           std::make_move_iterator(block.end()));
        endMoveRows();
        return true;
    }

protected:
    // Inserts count new nodes at row under parent, inside one insert signal
    // pair; fill sets up the i-th new node.
    template <typename Fill>
    void insertNodes(const QModelIndex &parent, int row, int count, Fill fill)
    {
        Node *p = nodeOf(parent);
        beginInsertRows(parent, row, row + count - 1);
        for (int i = 0; i < count; ++i) {
            auto n = std::make_unique<Node>();
            n->parent = p;
            fill(n.get(), i);
            p->children.insert(p->children.begin() + row + i, std::move(n));
        }
        endInsertRows();
    }

    int m_columns;
    std::unique_ptr<Node> m_root;
};

struct IntTreeNode
{
    IntTreeNode *parent = nullptr;
    int value = 0;
    bool leaf = false;
    int pendingChildren = 0;
    std::vector<std::unique_ptr<IntTreeNode>> children;
};

// A tree whose rows carry one integer; it moves rows and can load children
// lazily through fetchMore.
class IntTreeModel : public NodeTreeModel<IntTreeNode>
{
public:
    using Node = IntTreeNode;

    explicit IntTreeModel(QObject *parent = nullptr)
        : NodeTreeModel(1, parent)
    { }

    static Node *add(Node *parent, int value)
    {
        Node *n = addNode(parent);
        n->value = value;
        return n;
    }

    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override
    {
        const Node *n = nodeOf(parent);
        return !n->children.empty() || n->pendingChildren > 0;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractItemModel::flags(index);
        if (index.isValid() && nodeOf(index)->leaf)
            f |= Qt::ItemNeverHasChildren;
        return f;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return nodeOf(index)->value;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        nodeOf(index)->value = value.toInt();
        Q_EMIT dataChanged(index, index);
        return true;
    }
    bool canFetchMore(const QModelIndex &parent) const override { return nodeOf(parent)->pendingChildren > 0; }
    void fetchMore(const QModelIndex &parent) override
    {
        ++fetchCount;
        Node *n = nodeOf(parent);
        const int count = n->pendingChildren;
        const int first = int(n->children.size());
        beginInsertRows(parent, first, first + count - 1);
        n->pendingChildren = 0;
        for (int i = 0; i < count; ++i)
            add(n, 1000 + i);
        endInsertRows();
    }
    void insertValue(const QModelIndex &parent, int row, int value)
    {
        insertNodes(parent, row, 1, [value](Node *n, int) { n->value = value; });
    }

    int fetchCount = 0;
};

struct VariantTreeNode
{
    VariantTreeNode *parent = nullptr;
    QVariantList values;
    std::vector<std::unique_ptr<VariantTreeNode>> children;
};

// A tree of QVariant cells in a fixed number of columns that inserts,
// removes and moves rows, changes its layout and resets.
class VariantTreeModel : public NodeTreeModel<VariantTreeNode>
{
public:
    using Node = VariantTreeNode;

    explicit VariantTreeModel(int columns)
        : NodeTreeModel(columns)
    { }

    static Node *add(Node *parent, const QVariantList &values)
    {
        Node *n = addNode(parent);
        n->values = values;
        return n;
    }
    // The index of a row by the path of rows from the top.
    QModelIndex at(std::initializer_list<int> path) const
    {
        QModelIndex i;
        for (int r : path)
            i = index(r, 0, i);
        return i;
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return nodeOf(index)->values.value(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        nodeOf(index)->values[index.column()] = value;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    void insertAt(const QModelIndex &parent, int row, const std::vector<QVariantList> &rows)
    {
        insertNodes(parent, row, int(rows.size()), [&rows](Node *n, int i) { n->values = rows[size_t(i)]; });
    }
    // Reverses the children of one parent as a layout change.
    void reverseChildren(const QModelIndex &parent)
    {
        Q_EMIT layoutAboutToBeChanged({ QPersistentModelIndex(parent) });
        Node *p = nodeOf(parent);
        const int n = int(p->children.size());
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex &i : from) {
            if (i.internalPointer() == p)
                to.append(createIndex(n - 1 - i.row(), i.column(), p));
            else
                to.append(i);
        }
        std::reverse(p->children.begin(), p->children.end());
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({ QPersistentModelIndex(parent) });
    }
    // Replaces everything with the rows the builder adds under the new root.
    template <typename Build>
    void resetWith(Build build)
    {
        beginResetModel();
        m_root = std::make_unique<Node>();
        build(m_root.get());
        endResetModel();
    }

private:
    QAbstractItemModelTester m_tester{this};
};

#endif // TESTMODELS_H
