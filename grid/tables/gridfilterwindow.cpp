// SPDX-License-Identifier: MIT
#include "gridfilterwindow.h"

#include <gridfilter.h>
#include <gridmodelcontroller.h>
#include <gridviewbase.h>

// Ties a scene widget to one view's filter: the window takes the filter from the view's model
// controller once, at construction, and hands it to the area it installs as its root.
GridFilterArea::GridFilterArea(GraphicControl *control, GridFilter *filter)
    : ScrollableGraphicPrimitive(control), m_filter(filter)
{ }

GridFilterArea::~GridFilterArea()
{
    m_filter = nullptr;
}

GridFilter *GridFilterArea::filter() const
{
    return m_filter;
}

GridFilterWindow::GridFilterWindow(QWidget *parent, GridViewBase *view)
    : GraphicControl(parent), m_view(view)
{
    GridModelController *controller = view ? view->modelController() : nullptr;
    setRoot(new GridFilterArea(this, controller ? controller->filter() : nullptr));
}

GridFilterWindow::~GridFilterWindow()
{
    m_view = nullptr;
}

GridViewBase *GridFilterWindow::view() const
{
    return m_view;
}

GridFilterArea *GridFilterWindow::area() const
{
    // The static cast relies on the constructor's setRoot; a root of another type would break it.
    return static_cast<GridFilterArea *>(rootPrimitive());
}
