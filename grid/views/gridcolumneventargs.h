// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNEVENTARGS_H
#define GRIDCOLUMNEVENTARGS_H

#include <ZarvelBase/baseeventargs.h>

class GridColumnBase;

// Passed with columnClicked: a receiver that marks it handled keeps the
// column's own reaction (the sorting) from running.
class ColumnClickEventArgs : public BaseEventArgs
{
public:
    explicit ColumnClickEventArgs(GridColumnBase *column)
        : m_column(column)
    { }
    GridColumnBase *column() const { return m_column; }

private:
    GridColumnBase *m_column;
};

// Passed with startGrouping before a column is grouped, moved within the
// grouping or ungrouped (group index -1); handled vetoes the change.
class ColumnGroupArgs : public BaseEventArgs
{
public:
    ColumnGroupArgs(GridColumnBase *column, int groupIndex)
        : m_column(column)
        , m_groupIndex(groupIndex)
    { }
    GridColumnBase *column() const { return m_column; }
    int groupIndex() const { return m_groupIndex; }

private:
    GridColumnBase *m_column;
    int m_groupIndex;
};

#endif // GRIDCOLUMNEVENTARGS_H
