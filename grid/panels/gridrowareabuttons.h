// SPDX-License-Identifier: MIT
#ifndef GRIDROWAREABUTTONS_H
#define GRIDROWAREABUTTONS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qpointer.h>

class GridRowAreaButtonRow;
class GridViewBase;

// The mark that selects a row, or with no row every row: a check box under a
// multi-selection policy, a radio button otherwise.
class ZARVEL_GRID_EXPORT GridTableQuickSelectButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickSelectButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridRowAreaButtonRow *row);
    ~GridTableQuickSelectButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

    // Whether the mark shows checked: the row's selection, or for the
    // select-all mark whether every row is selected.
    bool isChecked() const;

private:
    QPointer<GridViewBase> m_view;
    GridRowAreaButtonRow *m_row = nullptr;
};

// The pin that pins a row to the top or bottom of the view, or unpins it.
class ZARVEL_GRID_EXPORT GridTableQuickRowFrozenButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridRowAreaButtonRow *row);
    ~GridTableQuickRowFrozenButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

    // Whether the pin is drawn: always for a pinned row, for another only
    // while the pointer is over its row header.
    bool isPinShown() const;

private:
    QPointer<GridViewBase> m_view;
    GridRowAreaButtonRow *m_row = nullptr;
};

// Switches where newly pinned rows go: the top or the bottom of the view.
class ZARVEL_GRID_EXPORT GridTableColumnFrozenPlaceButtonPrimitive : public GraphicPrimitive
{
public:
    GridTableColumnFrozenPlaceButtonPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridTableColumnFrozenPlaceButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;

private:
    QPointer<GridViewBase> m_view;
};

#endif // GRIDROWAREABUTTONS_H
