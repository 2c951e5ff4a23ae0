// SPDX-License-Identifier: MIT
#ifndef GRIDSUMMARY_H
#define GRIDSUMMARY_H

#include <zarvelgrid_global.h>

#include <QtCore/qflags.h>

// The aggregates a view can show for a column in its footer and group rows.
class ZARVEL_GRID_EXPORT GridSummary
{
public:
    enum SummaryType
    {
        None_ = 0,
        Sum = 1,
        Min = 2,
        Max = 4,
        Count = 8,
        Avg = 16
    };
    Q_DECLARE_FLAGS(SummaryTypes, SummaryType)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridSummary::SummaryTypes)

#endif // GRIDSUMMARY_H
