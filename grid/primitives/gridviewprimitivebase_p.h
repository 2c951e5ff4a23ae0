// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWPRIMITIVEBASE_P_H
#define GRIDVIEWPRIMITIVEBASE_P_H

#include "gridviewprimitivebase.h"

#include <QtCore/qhash.h>
#include <QtCore/qabstractitemmodel.h>
#include <QtGui/qcursor.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QTimer;
QT_END_NAMESPACE

class GridPersistentRow;
class GridRowsLayoutEngineInterface;
class GridViewHost;

class GridViewPrimitiveBasePrivate
{
    Q_DECLARE_PUBLIC(GridViewPrimitiveBase)
public:
    explicit GridViewPrimitiveBasePrivate(GridViewPrimitiveBase *q)
        : q_ptr(q)
    { }

    static GridViewPrimitiveBasePrivate *get(const GridViewPrimitiveBase *primitive)
    {
        return const_cast<GridViewPrimitiveBasePrivate *>(primitive->d_func());
    }
    // The view as the primitives reach it: set by the view before init.
    static void setHost(GridViewPrimitiveBase *primitive, GridViewHost *host) { get(primitive)->view = host; }
    static GridViewHost *host(const GridViewPrimitiveBase *primitive) { return get(primitive)->view; }
    // The rows panel's layout engine, an internal interface of the rows
    // layer; null before the view made its rows panel.
    static GridRowsLayoutEngineInterface *rowsLayoutEngine(const GridViewPrimitiveBase *primitive);
    static void createMetrics(GridViewPrimitiveBase::Metrics &metrics, const GridViewHost &host,
                              Qt::Orientation orientation);

    GridViewPrimitiveBase *q_ptr;
    GridViewHost *view = nullptr;
    // The view itself, as init received it.
    GridViewBase *gridView = nullptr;
    GraphicPrimitive *findPanel = nullptr;
    GraphicPrimitive *groupingPanel = nullptr;
    GridRowsPrimitiveAbstract *rowsPanel = nullptr;
    GraphicPrimitive *filterPanel = nullptr;
    GraphicPrimitive *footerSummaryPanel = nullptr;
    int modelLength = -1;
    // Rows of one length have their positions computed, not stored: the
    // length (-1 while the stored positions are used) and the scrolled rows.
    int uniformRowLength = -1;
    int uniformFirst = 0;
    int uniformEnd = 0;
    int uniformCount = 0;
    int lineCountInRow = 0;
    // Filled row by row on first use, hence mutable.
    mutable QList<quint16> autoHeightCache;
    QList<int> rowScrollPositions;
    // Children of the primitive: they go with it.
    QTimer *rowsScrollTimer = nullptr;
    QTimer *autoScrollTimer = nullptr;
    QCursor autoScrollCursor;
    bool autoScrollActive = false;
    QHash<QModelIndex, GridPersistentRow *> customValues;
    GridViewPrimitiveBase::Metrics metrics;
    int printColumnOffset = 0;

    // Prints the footer summary after the rows rendered to length, when it
    // still fits into pageLength; printed tells whether nothing is left
    // for a page of its own (no summary shown counts as printed).
    void printFooterSummary(QPainter &painter, int &length, int pageLength, int rowLength, bool &printed);
};

#endif // GRIDVIEWPRIMITIVEBASE_P_H
