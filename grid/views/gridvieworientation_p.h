// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWORIENTATION_P_H
#define GRIDVIEWORIENTATION_P_H

#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

inline GridViewPrimitiveBase *zvl_view_layout(const GridViewBase *view)
{
    return view != nullptr ? view->layout() : nullptr;
}

// Rows run down and columns across unless the layout turns the view; a view
// whose layout is not built yet (or already gone) is taken that way too.
inline bool zvl_rows_run_down(const GridViewLayoutPrimitive *layout)
{
    return layout == nullptr || layout->viewOrientation() == Qt::Horizontal;
}

inline bool zvl_rows_run_down(const GridViewBase *view)
{
    return zvl_rows_run_down(zvl_view_layout(view));
}

#endif // GRIDVIEWORIENTATION_P_H
