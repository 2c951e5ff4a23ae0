// SPDX-License-Identifier: MIT
#ifndef GRIDGROUPPANELPRIMITIVE_H
#define GRIDGROUPPANELPRIMITIVE_H

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qlist.h>

#include <memory>

class QWidget;
class GridColumnBase;
class GridFieldChooserPrimitive;
class GridTabColumnPrimitiveBase;
class GridViewBase;
class GridGroupPanelPrimitivePrivate;

// The group-by box above the column header: the grouped columns as tabs in
// a staircase (each one a step right of and below the one before), a hint
// while nothing is grouped, tool widgets at the right end, and the drop
// target that groups the view by a dragged header. It places the field
// chooser, which it owns, under its right end.
class ZARVEL_GRID_EXPORT GridGroupPanelPrimitive : public GraphicPrimitive
{
public:
    GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridGroupPanelPrimitive() override;

    void updateLayout() override;
    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;

    // The tab list follows the view's grouped columns; these keep it so
    // between layouts.
    void insertColumn(int position, GridColumnBase *column);
    void moveColumn(int from, int to);
    void removeColumnAt(int index);
    // Drops the column's tab (and the field chooser's) before it goes.
    void columnDestroying(GridColumnBase *column);
    GridTabColumnPrimitiveBase *getGraphicPrimitiveForColumn(const GridColumnBase *column) const;
    int tabCount() const;
    GridTabColumnPrimitiveBase *tabAt(int index) const;

    void addToolWidget(QWidget *widget);
    QList<QWidget *> toolWidgets() const;
    void setFieldChooserVisible(bool visible);
    bool isFieldChooserVisible() const;
    // Places the tool widgets and the field chooser; the view root calls it
    // after its own layout.
    void updateFieldChooserLayout();

    GridViewBase *view() const;
    GridFieldChooserPrimitive *fieldChooser() const;
    QWidget *fieldChooserButton() const;
    // Where the last tab ends, plus one indent: tool widgets stay right of it.
    int tabsEnd() const;

private:
    ZVL_DECLARE_PRIVATE(GridGroupPanelPrimitive)
};

#endif // GRIDGROUPPANELPRIMITIVE_H
