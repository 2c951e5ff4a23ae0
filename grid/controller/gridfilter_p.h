// SPDX-License-Identifier: MIT
#ifndef GRIDFILTER_P_H
#define GRIDFILTER_P_H

#include "gridfilter.h"
#include "gridfiltercondition.h"
#include "gridrowfilterhook_p.h"

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

#include <memory>
#include <vector>

class GridFilterGroupCondition;

// The filter as the controller's records see it while they refill.
class GridFilterPrivate : public GridRowFilterHook
{
    Q_DECLARE_PUBLIC(GridFilter)
public:
    explicit GridFilterPrivate(GridFilter *q, GridModelController *owner)
        : q_ptr(q)
        , controller(owner)
    { }

    static GridFilterPrivate *get(GridFilter *filter) { return filter->d_func(); }

    // Reads the filter element at the reader's position as a load would,
    // applying nothing; false with the reason in why.
    bool checkData(IXmlStreamReader *reader, QString *why);
    bool setError(const QString &reason)
    {
        error = reason;
        return false;
    }

    bool isActive() const override { return active; }
    bool acceptsRow(const QModelIndex &index) const override;
    void acceptRows(const QAbstractItemModel *model, const QModelIndex &parent, int count,
                    quint8 *keep) const override;

    GridFilter *q_ptr;
    GridModelController *controller;
    std::unique_ptr<GridFilterGroupCondition> condition;
    QString name;
    bool active = false;
    QSet<const GridFilterCondition *> presenting;
    // Counts the trees the filter has dropped (replaced or cleared).
    quint32 treeGeneration = 0;
    std::unique_ptr<GridFilterHistory> history;
    // Why the last load or save answered false; empty after one that succeeded.
    QString error;
};

// Whether a filter and the condition tree it held when the watch was made
// are both still there: naming a condition may reach the host, which may
// end the filter with its view or drop its tree (a new model clears it).
class GridFilterTreeWatch
{
public:
    explicit GridFilterTreeWatch(GridFilter *filter)
        : m_filter(filter)
        , m_generation(filter ? GridFilterPrivate::get(filter)->treeGeneration : 0)
    { }
    bool intact() const { return m_filter && GridFilterPrivate::get(m_filter)->treeGeneration == m_generation; }

private:
    QPointer<GridFilter> m_filter;
    quint32 m_generation;
};

class GridFilterHistoryPrivate
{
    Q_DECLARE_PUBLIC(GridFilterHistory)
public:
    explicit GridFilterHistoryPrivate(GridFilterHistory *q, GridFilter *owner)
        : q_ptr(q)
        , filter(owner)
    { }
    ~GridFilterHistoryPrivate() { qDeleteAll(entries); }

    static GridFilterHistoryPrivate *get(GridFilterHistory *history) { return history->d_func(); }
    // Takes ownership of the entries; the index is kept within them.
    void replace(const std::vector<GridFilterGroupCondition *> &newEntries, int index);

    GridFilterHistory *q_ptr;
    GridFilter *filter;
    QList<GridFilterGroupCondition *> entries;
    int currentIndex = -1;
};

#endif // GRIDFILTER_P_H
