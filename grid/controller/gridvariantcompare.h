// SPDX-License-Identifier: MIT
#ifndef GRIDVARIANTCOMPARE_H
#define GRIDVARIANTCOMPARE_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <QtCore/qvariant.h>

// The one comparison of two cell values that sorting, grouping, summaries and
// filter conditions share. Only the sign of the result carries meaning.
ZARVEL_GRID_EXPORT qint64 zvl_variant_compare(const QVariant &left, const QVariant &right, bool caseSensitivity,
                                              bool localeAware);

#endif // GRIDVARIANTCOMPARE_H
