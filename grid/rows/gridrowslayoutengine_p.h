// SPDX-License-Identifier: MIT
#ifndef GRIDROWSLAYOUTENGINE_P_H
#define GRIDROWSLAYOUTENGINE_P_H

#include "gridrowslayoutengine.h"

#include <graphiccontrol.h>

#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class GridRowsLayoutEnginePrivate
{
    Q_DECLARE_PUBLIC(GridRowsLayoutEngine)
public:
    explicit GridRowsLayoutEnginePrivate(GridRowsLayoutEngine *q)
        : q_ptr(q)
    { }

    GridRowsLayoutEngine *q_ptr;
    GridViewBase *view = nullptr;
    GraphicPrimitive *rowsParent = nullptr;
    // The parent's control outlives neither the grid nor, necessarily, us.
    QPointer<GraphicControl> control;
    GridRowLayoutItem *newRowItem = nullptr;
    GridRowLayoutItem *flashItem = nullptr;
    GridRowLayoutItem *editItem = nullptr;
    GridRowLayoutItem *firstItem = nullptr;
    GridRowLayoutItem *lastItem = nullptr;
    QRect rowMask = QRect(0, 0, -1, -1);
    QList<GridRowLayoutItem *> virtualRows;
    QList<GridRowsLayoutEngine::WaitingRowParam> waitingRows;
    int appended = 0;
    int rowLength = 0;
    int extent = 0;
    int scrollOffset = 0;
    bool force = false;
    QTimer *flashTimer = nullptr;
    int focusedRowIndex = -1;
    double savedOpacity = 1.0;
    bool fading = false;
    QRect scrollCursor = QRect(0, 0, -1, -1);
    QRect topFrozenCursor = QRect(0, 0, -1, -1);
    QRect bottomFrozenCursor = QRect(0, 0, -1, -1);
    bool printLayout = false;

    int smallestRowHeight() const;
};

#endif // GRIDROWSLAYOUTENGINE_P_H
