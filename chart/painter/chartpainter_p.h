// SPDX-License-Identifier: MIT
#ifndef CHARTPAINTER_P_H
#define CHARTPAINTER_P_H

#include "chartpainter.h"

#include <QtCore/qlist.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtransform.h>

// Holds the state behind one ChartPainter, reached back through q_ptr: a shadow switch with its
// offset and brush, and separate lists of transforms and render hints that start out empty.
class ChartPainterPrivate
{
    Q_DECLARE_PUBLIC(ChartPainter)
public:
    explicit ChartPainterPrivate(ChartPainter *owner);
    virtual ~ChartPainterPrivate();

    ChartPainter *q_ptr;
    bool shadowMode = false;
    QPointF shadowOffset = QPointF(2, 2);
    QBrush shadowBrush;
    QList<QTransform> translationStack;
    QList<QTransform> rotationStack;
    QList<QPainter::RenderHints> antialiasingStack;
    QList<QPainter::RenderHints> textAntialiasingStack;
};

#endif
