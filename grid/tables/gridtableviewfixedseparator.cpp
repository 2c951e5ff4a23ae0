// SPDX-License-Identifier: MIT
#include "gridtableviewfixedseparator_p.h"

#include "gridtableviewoptions.h"
#include "gridtableviewprimitive.h"

#include <gridrow.h>
#include <gridrowareageometry_p.h>
#include <gridviewbase.h>
#include <gridviewlayoutprimitive.h>
#include <graphiccontrol.h>

#include <QtGui/qpainter.h>

// Paints the one or two lines that part the fixed columns from the scrolled ones. Each paint
// gathers the current extents and indents from the root primitive, lets zvl_fixedSeparatorLines
// turn them into lines, and draws those with the pen from the table options. No geometry is kept
// between paints, so a repaint is enough to show a new pen.
GridTableViewFixedSeparatorPrimitive::GridTableViewFixedSeparatorPrimitive(GridTableViewPrimitive *root)
    : GraphicPrimitive(root), m_root(root)
{
    setTransparent(true);
}

GridTableViewFixedSeparatorPrimitive::~GridTableViewFixedSeparatorPrimitive() = default;

void GridTableViewFixedSeparatorPrimitive::paintEvent(QPainter &painter)
{
    const GridTableViewOptions *options = GridTableViewOptions::get(m_root->tableView());
    const GraphicPrimitive *columns = m_root->columnsArea();
    if (!options || !columns)
        return;

    GridFixedSeparatorInput in;
    in.orientation = m_root->viewOrientation();
    const bool horizontal = in.orientation == Qt::Horizontal;
    in.columnsArea = columns->rect();
    // The two extents lie on different axes: with horizontal orientation the root's height goes
    // with the width of all the columns, otherwise its width goes with their height.
    in.rootExtent = horizontal ? m_root->height() : m_root->width();
    in.viewExtent = horizontal ? m_root->getViewWidth() : m_root->getViewHeight();
    in.groupIndent = m_root->getRowGroupIndent(GridRow());
    in.rowHeaderIndent = m_root->getRowHeaderIndent();
    in.leftFixed = m_root->leftFixedIndent();
    in.rightFixed = m_root->rightFixedIndent();
    const GridFixedSeparatorLines lines = zvl_fixedSeparatorLines(in);
    if (!lines.hasLeading && !lines.hasTrailing)
        return;

    painter.save();
    // The lines are placed in site coordinates over the whole view; a
    // mirrored control shows the columns mirrored, so the lines follow.
    if (const GraphicControl *c = control(); c && c->isMirrored()) {
        // Maps x to width() - x: in a 400 wide view a line at 100 lands at 300.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    painter.setPen(options->fixedSeparatorPen());
    if (lines.hasLeading)
        painter.drawLine(lines.leading);
    if (lines.hasTrailing)
        painter.drawLine(lines.trailing);
    painter.restore();
}
