// SPDX-License-Identifier: MIT
#ifndef GRIDBATCHREFERENCE_H
#define GRIDBATCHREFERENCE_H

#include <gridvariantcompare.h>
#include <zarvel.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qsortfilterproxymodel.h>

#include <algorithm>

// What the records must be, worked out without the controller: from the
// model, the rules, the rows the test expanded and pinned, kept by the test
// itself in persistent indexes.
struct ReferenceRule
{
    int column = 0;
    bool descending = false;
    bool caseSensitive = false;
};

struct Reference
{
    const QAbstractItemModel *model = nullptr;
    QList<ReferenceRule> groupRules;
    QList<ReferenceRule> sortRules;
    QList<QPersistentModelIndex> expanded;
    // Rows with a node in the controller: every row expanded there, and the
    // ancestors of pinned rows.
    QList<QPersistentModelIndex> everExpanded;
    QList<QPersistentModelIndex> pinnedBegin;
    QList<QPersistentModelIndex> pinnedEnd;

    static bool holds(const QList<QPersistentModelIndex> &list, const QModelIndex &index)
    {
        for (const QPersistentModelIndex &p : list) {
            if (p.isValid() && p == index)
                return true;
        }
        return false;
    }
    static void put(QList<QPersistentModelIndex> &list, const QModelIndex &index)
    {
        if (!holds(list, index))
            list.append(QPersistentModelIndex(index));
    }
    static void drop(QList<QPersistentModelIndex> &list, const QModelIndex &index)
    {
        list.removeIf([&](const QPersistentModelIndex &p) { return !p.isValid() || p == index; });
    }
    void clearRows()
    {
        expanded.clear();
        everExpanded.clear();
        pinnedBegin.clear();
        pinnedEnd.clear();
    }
    bool isExpanded(const QModelIndex &index) const { return holds(expanded, index); }
    Zarvel::ItemPosition pinnedAt(const QModelIndex &index) const
    {
        // The newest pin wins; a row is in one list only.
        if (holds(pinnedBegin, index))
            return Zarvel::AtBeginning;
        if (holds(pinnedEnd, index))
            return Zarvel::AtEnd;
        return Zarvel::AtNone;
    }
    // The position a row shows at: its own pin, else its nearest pinned ancestor's.
    Zarvel::ItemPosition zoneOf(const QModelIndex &index) const
    {
        for (QModelIndex i = index; i.isValid(); i = i.parent()) {
            const Zarvel::ItemPosition p = pinnedAt(i.siblingAtColumn(0));
            if (p != Zarvel::AtNone)
                return p;
        }
        return Zarvel::AtNone;
    }

    static qint64 compareBy(const QList<ReferenceRule> &rules, const QModelIndex &a, const QModelIndex &b)
    {
        for (const ReferenceRule &r : rules) {
            qint64 k = zvl_variant_compare(a.siblingAtColumn(r.column).data(), b.siblingAtColumn(r.column).data(),
                                           r.caseSensitive, false);
            if (k != 0)
                return r.descending ? -k : k;
        }
        return 0;
    }
    // Siblings by the rules that order their level, ties by model row.
    bool lessSiblings(const QModelIndex &a, const QModelIndex &b, bool top) const
    {
        qint64 k = top ? compareBy(groupRules, a, b) : 0;
        if (k == 0)
            k = compareBy(sortRules, a, b);
        return k != 0 ? k < 0 : a.row() < b.row();
    }

    // state: 0 not shown, 1 among the unpinned rows, 2 and 3 the zones.
    void walk(const QModelIndex &parent, int state, QList<QModelIndex> lists[4]) const
    {
        QList<QModelIndex> children;
        for (int r = 0; r < model->rowCount(parent); ++r)
            children.append(model->index(r, 0, parent));
        const bool top = !parent.isValid();
        std::sort(children.begin(), children.end(),
                  [&](const QModelIndex &a, const QModelIndex &b) { return lessSiblings(a, b, top); });
        for (const QModelIndex &c : std::as_const(children)) {
            const Zarvel::ItemPosition pin = pinnedAt(c);
            int own = state;
            if (pin != Zarvel::AtNone)
                own = pin == Zarvel::AtBeginning ? 2 : 3;
            if (own != 0)
                lists[own].append(c);
            walk(c, own != 0 && isExpanded(c) ? own : 0, lists);
        }
    }
    QList<QModelIndex> records() const
    {
        QList<QModelIndex> lists[4];
        walk(QModelIndex(), 1, lists);
        return lists[2] + lists[1] + lists[3];
    }

    struct Group
    {
        int depth;
        int first;
        int last;
        bool operator==(const Group &o) const { return depth == o.depth && first == o.first && last == o.last; }
    };
    // The groups over the records between the pinned zones, depth first: a
    // group ends where its level's value of the top-level row changes.
    void groups(const QList<QModelIndex> &tops, int lo, int hi, int level, QList<Group> &out) const
    {
        if (level >= groupRules.size())
            return;
        const ReferenceRule &rule = groupRules.at(level);
        int start = lo;
        for (int r = lo; r <= hi; ++r) {
            const bool end = r == hi
                || zvl_variant_compare(tops.at(r).siblingAtColumn(rule.column).data(),
                                       tops.at(r + 1).siblingAtColumn(rule.column).data(), rule.caseSensitive, false)
                    != 0;
            if (!end)
                continue;
            out.append(Group{ level, start, r });
            groups(tops, start, r, level + 1, out);
            start = r + 1;
        }
    }
    QList<Group> groups(const QList<QModelIndex> &records, int begin, int end) const
    {
        QList<QModelIndex> tops;
        for (const QModelIndex &i : records) {
            QModelIndex t = i;
            while (t.parent().isValid())
                t = t.parent();
            tops.append(t);
        }
        QList<Group> out;
        if (records.size() - end > begin)
            groups(tops, begin, int(records.size()) - end - 1, 0, out);
        return out;
    }
};

// A table's rows in the rules' order, told by Qt's own sorting proxy.
class RuleProxy : public QSortFilterProxyModel
{
public:
    QList<ReferenceRule> rules;

protected:
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override
    {
        const qint64 k = Reference::compareBy(rules, a, b);
        return k != 0 ? k < 0 : a.row() < b.row();
    }
};

#endif // GRIDBATCHREFERENCE_H
