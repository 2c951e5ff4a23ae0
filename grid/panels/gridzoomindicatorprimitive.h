// SPDX-License-Identifier: MIT
#ifndef GRIDZOOMINDICATORPRIMITIVE_H
#define GRIDZOOMINDICATORPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtGui/qfont.h>

class GridViewBase;

// The zoom percentage that flashes in the middle of a view when the user
// zooms it and fades out.
class ZARVEL_GRID_EXPORT GridZoomIndicatorPrimitive : public GraphicPrimitive
{
public:
    GridZoomIndicatorPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridZoomIndicatorPrimitive() override;

    void paintEvent(QPainter &painter) override;

    // Shows the current zoom at full strength and starts the fade anew.
    void start();
    QFont font() const;
    // The text shown: the zoom in percent.
    QString text() const;

private:
    QPointer<GridViewBase> m_view;
    bool m_started = false;
};

#endif // GRIDZOOMINDICATORPRIMITIVE_H
