// SPDX-License-Identifier: MIT
#ifndef GRIDRECORDSORT_P_H
#define GRIDRECORDSORT_P_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>

struct GridSortColumnRule;
class GridRecordsPinnedRowsRule;
class SortProgress;

// Orders the model rows of one parent the way the record comparison does
// (pinned zone, rules, model row), without asking the comparison: each rule's
// column is read once into a compact key array indexed by model row, a single
// numeric rule is radix sorted as packed key and row, and otherwise the rows
// themselves are sorted comparing keys (texts by their leading characters,
// then through the model).
class GridRecordSorter
{
public:
    GridRecordSorter(const QAbstractItemModel *model, const QModelIndex &parent,
                     const QList<const GridSortColumnRule *> &rules, const GridRecordsPinnedRowsRule *pinned,
                     SortProgress *progress);

    void sort(int *rows, int count);

private:
    void sortZone(int *rows, int count, qint64 budget);

    const QAbstractItemModel *m_model;
    QModelIndex m_parent;
    QList<const GridSortColumnRule *> m_rules;
    const GridRecordsPinnedRowsRule *m_pinned;
    SortProgress *m_progress;
};

#endif // GRIDRECORDSORT_P_H
