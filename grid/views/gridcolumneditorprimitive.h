// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNEDITORPRIMITIVE_H
#define GRIDCOLUMNEDITORPRIMITIVE_H

#include <ZarvelGrid/embedgraphicprimitive.h>

#include <QtCore/qpointer.h>

class GridColumnBase;

// A column's header editor widget inside the column header. Its border
// lights up under the mouse; a click on the editor's free area is a click
// on the header.
class ZARVEL_GRID_EXPORT GridColumnEditorPrimitive : public EmbedGraphicPrimitive
{
public:
    GridColumnEditorPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridColumnEditorPrimitive() override;

    GridColumnBase *column() const;

    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void paintBorder(QPainter &painter) override;

private:
    // The column is not ours and may go first.
    QPointer<GridColumnBase> m_column;
};

#endif // GRIDCOLUMNEDITORPRIMITIVE_H
