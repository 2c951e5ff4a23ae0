// SPDX-License-Identifier: MIT
#ifndef GRIDROWHEADERPRIMITIVE_H
#define GRIDROWHEADERPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/gridrowareabuttons.h>
#include <ZarvelGrid/gridthememanager.h>

#include <memory>

class GridRowLayoutItem;
class GridTableRowHeaderButtonRow;

QT_BEGIN_NAMESPACE
class QStyleOptionHeader;
QT_END_NAMESPACE

// The header at the leading edge of a table row: the focused-row indicator
// (with the editing state of the focused row), the row's pin and select
// mark, and a band at its far edge that resizes the row.
class ZARVEL_GRID_EXPORT GridTableRowHeaderPrimitive : public GraphicPrimitive
{
public:
    GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTableRowHeaderPrimitive() override;

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    GridRowLayoutItem *item() const { return m_item; }
    GridTableQuickRowFrozenButtonPrimitive *frozenButton() const { return m_frozenButton; }
    GridTableQuickSelectButtonPrimitive *selectButton() const { return m_selectButton; }
    QRect indicatorRect() const { return m_indicatorRect; }

    bool hasButtons() const;
    bool isMouseUnderRowResizer(const QPoint &pos) const;
    void initStyleOption(QStyleOptionHeader *option) const;
    void paintContent(QPainter &painter, QStyleOptionHeader *option);
    // The icon the indicator shows now; NoIcon when it shows none.
    GridThemeManager::IconKind indicatorIcon() const;

private:
    GridRowLayoutItem *m_item = nullptr;
    // The row as its buttons read it.
    std::unique_ptr<GridTableRowHeaderButtonRow> m_buttonRow;
    GridTableQuickRowFrozenButtonPrimitive *m_frozenButton = nullptr;
    GridTableQuickSelectButtonPrimitive *m_selectButton = nullptr;
    QRect m_indicatorRect = QRect(0, 0, -1, -1);
};

#endif // GRIDROWHEADERPRIMITIVE_H
