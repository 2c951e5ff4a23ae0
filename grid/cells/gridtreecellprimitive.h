// SPDX-License-Identifier: MIT
#ifndef GRIDTREECELLPRIMITIVE_H
#define GRIDTREECELLPRIMITIVE_H

#include <ZarvelGrid/gridtablecellprimitive.h>

class GridTreeCellPrimitivePrivate;

// How far one tree level indents, as the grid's current style says; read
// anew each time so that a style change shows at the next layout.
ZARVEL_GRID_EXPORT int zvl_tree_indentation(const GridViewBase *view);

// A data cell of a tree grid. In the model's first column it indents its
// content by the row's level, paints the branch lines through the style and
// owns the row's expand button; elsewhere it is a plain data cell.
// Expansion itself is the controller's: the cell only asks for it.
class ZARVEL_GRID_EXPORT GridTreeCellPrimitive : public GridTableCellPrimitive
{
public:
    GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridCellRowItem *rowItem,
                          const GridColumn *column);
    ~GridTreeCellPrimitive() override;

    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    // A press on the button toggles the row and does nothing else: the
    // focused cell and the selection stay.
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOutEvent() override;
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;
    int extraLeftIndent() const override;

    // The row's level in this cell's column: 0 outside the model's first
    // column and for pinned rows, 1 for the rows under the root, and so on.
    int treeDepth() const;
    // Rectangles in the cell's own left-to-right coordinates (those of the
    // handlers); a right-to-left control shows them mirrored.
    QRect getTreeAreaRect() const;
    QRect getTreeDisclosureButtonRect() const;
    bool isDisclosureButtonHovered() const;
    void paintBranches(QPainter &painter, GridEditorStyleOption &option);

private:
    ZVL_DECLARE_PRIVATE(GridTreeCellPrimitive)
};

#endif // GRIDTREECELLPRIMITIVE_H
