// SPDX-License-Identifier: MIT
#include "gridcardsummary.h"
#include "gridcardview.h"

#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridrowlayoutitem.h>
#include <gridsummary.h>
#include <gridtablerows.h>
#include <gridviewhost_p.h>
#include <gridviewhostimpl_p.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridvieworientation_p.h>

#include <QtCore/qlist.h>

#include <algorithm>

namespace
{
// Whether the box of a binding has something to show: a footer setting of
// the view, or a setting that applies to the row's group. A setting made for
// the groups of another grouping column leaves the box out, so that the
// boxes shown agree with the lines the row was given.
bool hasSetting(const GridSummary *summary, const GridSummaryLayoutEngine &engine, GridModelDataBinding *binding)
{
    if (!summary || !binding)
        return false;
    if (!engine.isGroupRow())
        return summary->footerSettingsExists(binding);
    const GridModelGroup *group = engine.rowLayoutItem()->gridRowValue().modelGroup();
    if (!group)
        return false;
    QList<const GridSummary::GroupSetting *> settings;
    summary->getGroupSummarySettings(group->dataBinding, settings);
    return std::any_of(settings.cbegin(), settings.cend(), [binding](const GridSummary::GroupSetting *s) {
        return s->dataBinding == binding && s->type != GridSummary::None_;
    });
}
} // namespace

GridCardSummaryLayoutEngine::GridCardSummaryLayoutEngine(GridCardView *view, GridRowLayoutItem *item)
    : GridSummaryLayoutEngine(view, item)
{ }

void GridCardSummaryLayoutEngine::updateCellsLayout()
{
    GridViewBase *view = this->view();
    const GridViewPrimitiveBase *layout = zvl_view_layout(view);
    const GraphicPrimitive *parent = parentGP();
    const GridModelController *controller = view ? view->modelController() : nullptr;
    if (!layout || !parent || !controller)
        return;
    const GridSummary *summary = controller->summary();
    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    const int height = zvl_get_summary_cell_height(*zvl_view_host(view), isGroupRow());
    const int right = parent->rect().width() - 1 - CellBorder;
    int y = getGroupRowIndent() + CellBorder;
    for (GridSummaryCellPrimitive *cell : summaryCells())
        cell->setVisibility(false);
    // The boxes follow the fields' order on the card, top to bottom.
    for (GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c)) {
        const auto *column = qobject_cast<const GridColumn *>(c);
        GridSummaryCellPrimitive *cell = column ? summaryCell(column) : nullptr;
        if (!cell || !hasSetting(summary, *this, column->dataBinding()))
            continue;
        cell->setFirstInGroup(false);
        cell->setRect(QRect(QPoint(right - CellWidth + 1, y), QPoint(right, y + height - 1)));
        // Placed by the panel's own width, the boxes stay where they are
        // while the cards scroll under them.
        zvl_set_gp_fixed(horizontal, true, cell);
        cell->setVisibility(true);
        y += CellBorder + height;
    }
}

GridCardFooterSummaryPrimitive::GridCardFooterSummaryPrimitive(GridCardView *view, GraphicPrimitive *parent)
    : GridFooterSummaryPrimitive(view, parent)
{
    setLayoutEngine(new GridCardSummaryLayoutEngine(view, nullptr));
}
