// SPDX-License-Identifier: MIT
#ifndef VARIANTTREEMODEL_H
#define VARIANTTREEMODEL_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qvariant.h>

#include <memory>
#include <vector>

// A tree of QVariant cells in a fixed number of columns that inserts,
// removes and moves rows, changes its layout and resets.
class VariantTreeModel : public QAbstractItemModel
{
public:
    // One row of the tree. The children are held by owning pointers, so a node keeps its address
    // when the vector around it grows or is reordered, and model indexes can store that address.
    struct Node
    {
        // Non-owning link upwards, null only for the root, which stands for the invalid index.
        Node *parent = nullptr;
        QVariantList values;
        std::vector<std::unique_ptr<Node>> children;
    };

    explicit VariantTreeModel(int columns)
        : m_columns(columns)
        , m_root(new Node)
    { }

    Node *root() const { return m_root.get(); }
    // An index stores the node of its parent, not its own node, so the row is looked up among that
    // parent's children. The column plays no part, and every cell of a row gives the same node.
    Node *nodeOf(const QModelIndex &index) const
    {
        if (!index.isValid())
            return m_root.get();
        return static_cast<Node *>(index.internalPointer())->children[size_t(index.row())].get();
    }
    // Appends without any model signals, so it suits filling a tree before it is watched or inside
    // the builder passed to resetWith().
    static Node *add(Node *parent, const QVariantList &values)
    {
        auto n = std::make_unique<Node>();
        n->parent = parent;
        n->values = values;
        parent->children.push_back(std::move(n));
        return parent->children.back().get();
    }
    // The index of a row by the path of rows from the top.
    QModelIndex at(std::initializer_list<int> path) const
    {
        QModelIndex i;
        // Each row in the path must exist, because an invalid index means the top level to the
        // next step. An empty path gives the invalid index.
        for (int r : path)
            i = index(r, 0, i);
        return i;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        // Only column 0 has children, in agreement with rowCount().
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
        // The parent's own row is not stored but searched for among the grandparent's children, so
        // the cost grows with the number of siblings. The result is in column 0, where the
        // children hang.
        const Node *gp = p->parent;
        for (size_t i = 0; i < gp->children.size(); ++i) {
            if (gp->children[i].get() == p)
                return createIndex(int(i), 0, const_cast<Node *>(gp));
        }
        return QModelIndex();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // An invalid index has column -1 and passes this test, which yields the top-level count.
        if (parent.column() > 0)
            return 0;
        return int(nodeOf(parent)->children.size());
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return m_columns; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // value() gives an empty QVariant when the row has fewer values than the model has
        // columns.
        return nodeOf(index)->values.value(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // Writing needs an existing entry for this column, as the list is not extended here.
        nodeOf(index)->values[index.column()] = value;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    void insertAt(const QModelIndex &parent, int row, const std::vector<QVariantList> &rows)
    {
        Node *p = nodeOf(parent);
        // The last row is inclusive: two rows inserted at 3 are announced as 3 to 4. The list must
        // not be empty, and row must lie between 0 and the child count.
        beginInsertRows(parent, row, row + int(rows.size()) - 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto n = std::make_unique<Node>();
            n->parent = p;
            n->values = rows[i];
            p->children.insert(p->children.begin() + row + int(i), std::move(n));
        }
        endInsertRows();
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        Node *p = nodeOf(parent);
        if (row < 0 || count <= 0 || row + count > int(p->children.size()))
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        // Erasing the owning pointers also destroys the whole subtree below each removed row.
        p->children.erase(p->children.begin() + row, p->children.begin() + row + count);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &sp, int first, int count, const QModelIndex &dp, int dest) override
    {
        // Qt refuses a move to a place inside or directly next to the block under the same parent,
        // or into the moved rows' own descendants. Nothing has been changed at that point.
        if (!beginMoveRows(sp, first, first + count - 1, dp, dest))
            return false;
        // Both nodes are resolved before any row shifts, since dp may name a different row once
        // the block is taken out.
        Node *s = nodeOf(sp);
        Node *d = nodeOf(dp);
        std::vector<std::unique_ptr<Node>> block;
        for (int i = 0; i < count; ++i)
            block.push_back(std::move(s->children[size_t(first + i)]));
        s->children.erase(s->children.begin() + first, s->children.begin() + first + count);
        // dest counts rows as they were before the move. Moving the first two of A B C D to 4
        // leaves C D after the erase, so the block goes in at 2 and gives C D A B.
        const int to = (s == d && dest > first) ? dest - count : dest;
        for (auto &n : block)
            n->parent = d;
        d->children.insert(d->children.begin() + to, std::make_move_iterator(block.begin()),
                           std::make_move_iterator(block.end()));
        endMoveRows();
        return true;
    }
    // Reverses the children of one parent as a layout change.
    void reverseChildren(const QModelIndex &parent)
    {
        Q_EMIT layoutAboutToBeChanged({ QPersistentModelIndex(parent) });
        Node *p = nodeOf(parent);
        const int n = int(p->children.size());
        // Fetched after layoutAboutToBeChanged, so that persistent indexes made by listeners in
        // response are included.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex &i : from) {
            // Only direct children change row: with five of them, row 1 becomes 3. Deeper indexes
            // stay right because they hold their parent node's address and their row in it.
            // Unaffected ones are still appended, as both lists must match entry by entry.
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
        // Frees the whole old tree, so node pointers and plain indexes obtained earlier must not
        // be used afterwards.
        m_root = std::make_unique<Node>();
        build(m_root.get());
        endResetModel();
    }

private:
    int m_columns;
    std::unique_ptr<Node> m_root;
};

#endif // VARIANTTREEMODEL_H
