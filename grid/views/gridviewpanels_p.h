// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWPANELS_P_H
#define GRIDVIEWPANELS_P_H

#include <gridfindpanelinterface_p.h>
#include <gridgroupingpanelinterface_p.h>

class GridViewBase;

// The panels live above the view: each keeps the handle the view reaches it
// by and hands it to its view while it lives. Leaving takes the handle back
// only when it is still the view's.
void zvl_set_view_find_panel(GridViewBase *view, GridFindPanelInterface *panel);
void zvl_leave_view_find_panel(GridViewBase *view, GridFindPanelInterface *panel);
void zvl_set_view_grouping_panel(GridViewBase *view, GridGroupingPanelInterface *panel);
void zvl_leave_view_grouping_panel(GridViewBase *view, GridGroupingPanelInterface *panel);
GridGroupingPanelInterface *zvl_view_grouping_panel(const GridViewBase *view);

#endif // GRIDVIEWPANELS_P_H
