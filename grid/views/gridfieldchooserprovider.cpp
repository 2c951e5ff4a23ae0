// SPDX-License-Identifier: MIT
#include "gridfieldchooserprovider.h"
#include "gridbase.h"
#include "gridviewbase.h"

// Feeds the field chooser with a view's columns, hidden or not, under translated title and
// description texts. The list is built anew on each call, so it holds no state beyond the guarded
// view pointer.
GridFieldChooserProvider::~GridFieldChooserProvider() = default;

GridFieldChooserColumnProvider::GridFieldChooserColumnProvider(GridViewBase *view)
    : m_view(view)
{ }

GridFieldChooserColumnProvider::~GridFieldChooserColumnProvider() = default;

QString GridFieldChooserColumnProvider::title() const
{
    return GridBase::tr_compatible(ZvlGridColumnsString);
}

QString GridFieldChooserColumnProvider::description() const
{
    return GridBase::tr_compatible(ZvlGridEmptyFieldChooserColumnString);
}

QList<GridColumnBase *> GridFieldChooserColumnProvider::fields() const
{
    QList<GridColumnBase *> list;
    // QPointer clears only in the QObject destructor, so isDestroying() is needed for the earlier
    // part of teardown.
    if (!m_view || m_view->isDestroying())
        return list;
    const int count = m_view->getColumnCount();
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(m_view->getColumn(i));
    return list;
}

GridViewBase *GridFieldChooserColumnProvider::view() const
{
    return m_view;
}
