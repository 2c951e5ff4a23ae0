// SPDX-License-Identifier: MIT
#ifndef GRIDPRINTPAGES_P_H
#define GRIDPRINTPAGES_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qsize.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QPainter;
QT_END_NAMESPACE

class GridModelController;

// The paper a view prints on: its page size in view pixels and the way to
// the next sheet. A printer is one; an image per page is another, which
// keeps the page cutting checkable without a printer driver.
class ZARVEL_GRID_EXPORT GridPrintPages
{
public:
    virtual ~GridPrintPages() = default;
    virtual QSize pageSize() const = 0;
    // Opens painter on the first page; false when the device refuses.
    virtual bool begin(QPainter &painter) = 0;
    // Called with the painter at its base state (nothing saved).
    virtual void newPage(QPainter &painter) = 0;
    virtual void end(QPainter &painter) = 0;
};

// Tells whether the rows a print pass laid out are still the controller's.
// Printing paints cells and summaries, whose receivers (a value's text, a
// summary's) may reset, restructure or delete the model; the rows laid out
// before that point at records and groups that are gone, so the pass stops.
class ZARVEL_GRID_EXPORT GridRowsChangeWatch
{
public:
    GridRowsChangeWatch(GridModelController *controller, QAbstractItemModel *model);
    ~GridRowsChangeWatch();
    GridRowsChangeWatch(const GridRowsChangeWatch &) = delete;
    GridRowsChangeWatch &operator=(const GridRowsChangeWatch &) = delete;

    bool changed() const { return *m_changed; }

private:
    std::shared_ptr<bool> m_changed;
    QList<QMetaObject::Connection> m_connections;
};

#endif // GRIDPRINTPAGES_P_H
