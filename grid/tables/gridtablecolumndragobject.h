// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECOLUMNDRAGOBJECT_H
#define GRIDTABLECOLUMNDRAGOBJECT_H

#include <ZarvelGrid/griddragdropobject.h>
#include <ZarvelGrid/gridcolumndrophandler.h>
#include <ZarvelGrid/gridviewsizing.h>

#include <memory>

class DragColumnWidget;
class GridColumnBase;
class GridViewBase;
class GridTableDragColumnObjectPrivate;

// Moving a column by dragging its header: along the header it lands between
// two headers of the same fixed group, out of the view it is hidden when
// the view allows removing it. A translucent image of the header follows the
// cursor and two arrows mark the landing place. Neither the view nor the
// column is owned: either may go during the drag, which then changes
// nothing. Escape cancels the drag.
class ZARVEL_GRID_EXPORT GridTableDragColumnObject : public GridDragDropObject, public GridColumnDropHandler
{
    Q_OBJECT
public:
    // point is the press inside primitive, the pressed header.
    GridTableDragColumnObject(const QPoint &point, GridColumnBase *column, GraphicPrimitive *primitive);
    ~GridTableDragColumnObject() override;

    void beginEvent() override;
    void moveEvent(const QPoint &pos) override;
    void acceptEvent() override;
    void endEvent() override;

    // In this order after GridDragDropObject's.
    bool checkDropColumnTarget(const QPoint &pos, GridColumnPrimitive *header) override;
    bool checkDropHeaderTarget(const QPoint &pos, GridGroupPanelPrimitive *panel, GridColumn *column) override;
    bool checkDropFieldChooserTarget(const QPoint &pos, GridFieldChooserPanel *panel, GridColumn *column) override;
    virtual void clear();
    GridColumnBase *getLastColumnForSource() const override;
    virtual bool hasHorizontalLayout() const;
    virtual void checkScrollToCursor(const QPoint &globalPos);

    GridViewBase *view() const;
    GridColumnBase *column() const;
    GridColumnBase *draggedColumn() const override;
    // Whether the drag began on a tab of the group-by box: dropped on the
    // header or outside the view, such a column leaves the grouping.
    bool isFromGroupPanel() const;
    bool ungroupColumnFlag() const;
    int sourceGroupIndex() const;
    void setSourceGroupIndex(int index);
    int sourceVisualIndex() const;
    void setSourceVisualIndex(int index);
    bool hideColumnFlag() const;
    void setHideColumnFlag(bool hide);
    DragColumnWidget *dragColumnWidget() const;
    // The arrow window for one of the four positions; null for
    // UndefinedPosition or once the grid took it down.
    QWidget *arrowWidget(ColumnMovePosition position) const;
    // Places the arrows at primitive's edge for position, in global
    // coordinates, and shows the pair that marks it.
    void showMoveColumnArrows(GraphicPrimitive *primitive, ColumnMovePosition position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridTableDragColumnObject)
};

#endif // GRIDTABLECOLUMNDRAGOBJECT_H
