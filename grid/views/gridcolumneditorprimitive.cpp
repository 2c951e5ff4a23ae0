// SPDX-License-Identifier: MIT
#include "gridcolumneditorprimitive.h"
#include "gridcolumn.h"

#include <graphiccontrol.h>

#include <QtGui/qevent.h>

GridColumnEditorPrimitive::GridColumnEditorPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : EmbedGraphicPrimitive(parent)
    , m_column(column)
{
    setBorderColor(Qt::white);
}

GridColumnEditorPrimitive::~GridColumnEditorPrimitive() = default;

GridColumnBase *GridColumnEditorPrimitive::column() const
{
    return m_column;
}

void GridColumnEditorPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    setFocus();
    EmbedGraphicPrimitive::mousePressEvent(pos, event);
}

void GridColumnEditorPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    // Only the editor's own handling may take the release.
    if (event)
        event->ignore();
    EmbedGraphicPrimitive::mouseReleaseEvent(pos, event);
    if (event && event->isAccepted())
        return;
    // The header's click may delete the column and, with its header, this
    // primitive: nothing of this is touched after it.
    if (GridColumnBase *c = m_column)
        c->click(event);
}

void GridColumnEditorPrimitive::mouseOverEvent(const QPoint &pos)
{
    EmbedGraphicPrimitive::mouseOverEvent(pos);
    const GraphicControl *c = control();
    setBorderColor(c ? c->palette().color(QPalette::Highlight) : QColor(Qt::blue));
    update();
}

void GridColumnEditorPrimitive::mouseOutEvent()
{
    EmbedGraphicPrimitive::mouseOutEvent();
    setBorderColor(Qt::transparent);
    update();
}

void GridColumnEditorPrimitive::paintBorder(QPainter &painter)
{
    GraphicPrimitive::paintBorder(painter);
}
