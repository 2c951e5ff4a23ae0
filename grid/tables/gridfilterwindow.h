// SPDX-License-Identifier: MIT
#ifndef GRIDFILTERWINDOW_H
#define GRIDFILTERWINDOW_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphiccontrol.h>
#include <ZarvelGrid/scrollablegraphicprimitive.h>

#include <QtCore/qpointer.h>

class GridFilter;
class GridViewBase;

// The root primitive of a filter window: it holds the filter it was made
// for and draws nothing of its own.
class ZARVEL_GRID_EXPORT GridFilterArea : public ScrollableGraphicPrimitive
{
public:
    GridFilterArea(GraphicControl *control, GridFilter *filter);
    ~GridFilterArea() override;

    // Null once the filter has gone with its view.
    GridFilter *filter() const;

private:
    QPointer<GridFilter> m_filter;
};

// A scene widget bound to a view's filter, with a filter area as its root.
class ZARVEL_GRID_EXPORT GridFilterWindow : public GraphicControl
{
    Q_OBJECT
public:
    GridFilterWindow(QWidget *parent, GridViewBase *view);
    ~GridFilterWindow() override;

    // Null once the host has deleted the view.
    GridViewBase *view() const;
    GridFilterArea *area() const;

private:
    QPointer<GridViewBase> m_view;
};

#endif // GRIDFILTERWINDOW_H
