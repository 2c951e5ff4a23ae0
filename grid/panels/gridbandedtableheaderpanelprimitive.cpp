// SPDX-License-Identifier: MIT
#include "gridbandedtableheaderpanelprimitive.h"
#include "gridcolumnprimitive.h"

#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

#include <algorithm>

GridBandedTableHeaderPanelPrimitive::GridBandedTableHeaderPanelPrimitive(GridViewBase *view,
                                                                         GraphicPrimitive *parent)
    : GridTableHeaderPanelPrimitive(view, parent)
{ }

GridBandedTableHeaderPanelPrimitive::~GridBandedTableHeaderPanelPrimitive() = default;

GridTableBandPrimitive *GridBandedTableHeaderPanelPrimitive::createBandGP(GridColumnBase *band)
{
    auto *primitive = new GridTableBandPrimitive(this, band);
    // Band headers are told apart from column headers by their kind.
    primitive->setId(GridBandHeaderKind);
    primitive->createEditorGraphic();
    return primitive;
}

void GridBandedTableHeaderPanelPrimitive::columnCreated(GridColumnBase *column)
{
    if (column && !qobject_cast<GridColumn *>(column)) {
        GridColumnBasePrivate::setColumnPrimitive(column, createBandGP(column));
        return;
    }
    GridTableHeaderPanelPrimitive::columnCreated(column);
}

void GridBandedTableHeaderPanelPrimitive::columnDestroying(GridColumnBase *column)
{
    GridTableHeaderPanelPrimitive::columnDestroying(column);
}

QSize GridBandedTableHeaderPanelPrimitive::updateColumnsLayout()
{
    updateColumnsLayout2();
    const GridViewBase *v = view();
    const GridColumnHeaderLayout *h = v ? v->headerLayout() : nullptr;
    const GridViewPrimitiveBase *r = v ? v->layout() : nullptr;
    if (!h || !r)
        return QSize(0, 0);
    const bool horizontal = r->viewOrientation() == Qt::Horizontal;
    const QSize GS = h->groupsViewSize();
    const QSize CS = h->columnsViewSize();
    const int G = r->getRowGroupIndent(GridRow());
    // No quick customization buttons yet: they take no room in the corner.
    const int W = 0;
    auto along = [horizontal](const QSize &s) { return std::max(0, horizontal ? s.width() : s.height()); };
    auto across = [horizontal](const QSize &s) { return std::max(0, horizontal ? s.height() : s.width()); };
    const int B = across(GS);
    const int C = across(CS);
    const int length = std::max(along(GS), along(CS)) + W + G;
    return horizontal ? QSize(length, B + C) : QSize(B + C, length);
}

void GridBandedTableHeaderPanelPrimitive::updateQuickButtonLayout()
{
    // The corner holds the bands' and the columns' quick buttons; until
    // they exist there is nothing to size.
}

void GridBandedTableHeaderPanelPrimitive::setQuickButtonFixed(bool, bool)
{ }
