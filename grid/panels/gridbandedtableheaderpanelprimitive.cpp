// SPDX-License-Identifier: MIT
#include "gridbandedtableheaderpanelprimitive.h"
#include "gridcolumnprimitive.h"
#include "gridcolumnquickbuttonprimitive.h"

#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

#include <algorithm>

// The base class keeps the band corner button and hands it out through bandButton(), which the
// methods below check for null before use.
GridBandedTableHeaderPanelPrimitive::GridBandedTableHeaderPanelPrimitive(GridViewBase *view,
                                                                         GraphicPrimitive *parent)
    : GridTableHeaderPanelPrimitive(view, parent)
{
    createQuickBandButton();
}

GridColumnQuickButtonPrimitive *GridBandedTableHeaderPanelPrimitive::quickBandButton() const
{
    return bandButton();
}

// The corners are stacked across the header, bands first. With W = 20, B = 30 and C = 25, a
// horizontal header gives QRect(0, 0, 20, 30) for the bands and QRect(0, 30, 20, 25) for the
// columns; a vertical one swaps the axes, giving QRect(0, 0, 30, 20) and QRect(30, 0, 25, 20).
QRect GridBandedTableHeaderPanelPrimitive::cornerRect(bool bands) const
{
    const GridViewBase *v = view();
    const GridColumnHeaderLayout *h = v ? v->headerLayout() : nullptr;
    // The null rectangle counts as empty, so updateQuickButtonLayout hides both corners.
    if (!h)
        return QRect();
    const bool horizontal = isHorizontalHeader();
    // A default QSize is -1 by -1; the clamp makes it count as no rows instead of shifting the
    // corners.
    auto across = [horizontal](const QSize &s) { return std::max(0, horizontal ? s.height() : s.width()); };
    const int W = rowHeaderLength();
    // Without rows of their own, a shown band or column header keeps its
    // corner's height.
    int B = across(h->groupsViewSize());
    if (B == 0 && h->isGroupsVisible() && bandButton())
        B = across(bandButton()->sizeHint());
    int C = across(h->columnsViewSize());
    if (C == 0 && h->isColumnsVisible() && quickButton())
        C = across(quickButton()->sizeHint());
    const int from = bands ? 0 : B;
    const int length = bands ? B : C;
    return horizontal ? QRect(0, from, W, length) : QRect(from, 0, length, W);
}

GridBandedTableHeaderPanelPrimitive::~GridBandedTableHeaderPanelPrimitive() = default;

// The caller has to record the result on the band, as columnCreated does with setColumnPrimitive.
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
    // Bands return early so that the base class does not handle them as columns; a null column
    // goes on to the base.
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

// For a horizontal view with band rows of 300 by 30, column rows of 280 by 25, W = 20 and G = 10,
// the length is 300 + 20 + 10 = 330 and the result QSize(330, 55).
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
    const int W = rowHeaderLength();
    auto along = [horizontal](const QSize &s) { return std::max(0, horizontal ? s.width() : s.height()); };
    auto across = [horizontal](const QSize &s) { return std::max(0, horizontal ? s.height() : s.width()); };
    const int B = across(GS);
    const int C = across(CS);
    const int length = std::max(along(GS), along(CS)) + W + G;
    return horizontal ? QSize(length, B + C) : QSize(B + C, length);
}

void GridBandedTableHeaderPanelPrimitive::updateQuickButtonLayout()
{
    // The band corner stands beside the band rows, the column corner below
    // it beside the column rows; both as long as the longer needs.
    for (GridColumnQuickButtonPrimitive *button : { bandButton(), quickButton() }) {
        if (!button)
            continue;
        const QRect rect = cornerRect(button == bandButton());
        button->setVisibility(!rect.isEmpty());
        // A hidden corner keeps its old rectangle and is not laid out; the next call with room for
        // it sets both again.
        if (rect.isEmpty())
            continue;
        button->setRect(rect);
        button->updateLayout();
    }
}

// The horizontal flag picks the axis: X when true, Y when false. The band corner follows the base
// class's treatment so that both corners scroll alike, and it is raised on every call, even when
// unfixed, to stay above siblings it overlaps.
void GridBandedTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    GridTableHeaderPanelPrimitive::setQuickButtonFixed(horizontal, fixed);
    if (GridColumnQuickButtonPrimitive *button = bandButton()) {
        if (horizontal)
            ScrollableGraphicPrimitive::setFixedGPX(button, fixed);
        else
            ScrollableGraphicPrimitive::setFixedGPY(button, fixed);
        button->raise();
    }
}
