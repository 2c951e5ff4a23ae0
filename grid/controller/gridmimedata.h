// SPDX-License-Identifier: MIT
#ifndef GRIDMIMEDATA_H
#define GRIDMIMEDATA_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>

// The internal index list a drag inside one grid carries: per index its row
// and column (qint32) and its internal id (qint64), big-endian, 16 bytes,
// with no header. An internal id means something only to the model that made
// it, in this process.

// The list's bytes. The indexes are remembered (until the next list for
// their model) so that a drop can be matched against them.
ZARVEL_GRID_EXPORT QByteArray zvl_indexListToData(const QAbstractItemModel *model,
                                                 const QList<QModelIndex> &indexes);
// The indexes of model that a list written here named, in the list's order.
// An index is never made from the bytes themselves: every record must name
// one of the indexes last written for model, still at that row and column,
// or the whole list is refused (an empty result). A list cut short yields
// the records before the cut.
ZARVEL_GRID_EXPORT QList<QModelIndex> zvl_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data);

#endif // GRIDMIMEDATA_H
