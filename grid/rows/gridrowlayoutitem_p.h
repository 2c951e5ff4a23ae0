// SPDX-License-Identifier: MIT
#ifndef GRIDROWLAYOUTITEM_P_H
#define GRIDROWLAYOUTITEM_P_H

#include "gridrowlayoutitem.h"

class GridRowLayoutItemPrivate
{
    Q_DECLARE_PUBLIC(GridRowLayoutItem)
public:
    explicit GridRowLayoutItemPrivate(GridRowLayoutItem *q)
        : q_ptr(q)
    { }

    GridRowLayoutItem *q_ptr;
    GridRowsLayoutEngine *engine = nullptr;
    GridViewBase *view = nullptr;
    int type = GridRowLayoutItem::NoneRow;
    int rowIndex = -1;
    GridRow row;
    QRect rect = QRect(0, 0, -1, -1);
    bool locked = false;
    bool justShowed = true;
    double opacity = 1.0;
    GridRowLayoutItem *next = nullptr;
    QRect indentRect = QRect(0, 0, -1, -1);
    GridDataRowPrimitive *dataRow = nullptr;
    GridGroupRowPrimitive *groupRow = nullptr;
    GridRowPrimitiveAbstract *summaryRow = nullptr;
    GridSummaryLayoutEngine *summaryEngine = nullptr;
};

#endif // GRIDROWLAYOUTITEM_P_H
