// SPDX-License-Identifier: MIT
#ifndef GRIDCELLCLICKHANDLER_H
#define GRIDCELLCLICKHANDLER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridrow.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QMouseEvent;
QT_END_NAMESPACE

class CellMouseClickHandlerPrivate;
class GridViewBase;

// One click gesture on a cell, from its press to its release: the focus
// moves it makes with their editor activation policies and the view's
// click signals. The view owns the current one; the next press on a cell
// replaces it. The pressed row is followed through regrouping and sorting.
class ZARVEL_GRID_EXPORT CellMouseClickHandler
{
public:
    CellMouseClickHandler(GridViewBase *view, const GridRow &row, int columnIndex);
    virtual ~CellMouseClickHandler();

    // Whether the focus move succeeded; the editor gets the event only then.
    bool mousePress(QMouseEvent *event, bool selectOnly);
    bool mouseDblClick(QMouseEvent *event, bool selectOnly);
    // The click's focus move and the row and cell click signals.
    void mouseRelease(QMouseEvent *event, bool selectOnly);

    bool isPressed() const;
    bool isDblClicked() const;

private:
    Q_DISABLE_COPY(CellMouseClickHandler)
    ZVL_DECLARE_PRIVATE(CellMouseClickHandler)
};

#endif // GRIDCELLCLICKHANDLER_H
