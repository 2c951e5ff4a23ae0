// SPDX-License-Identifier: MIT
#include "gridtreecellprimitive.h"

#include <graphiccontrol.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

// Derives a cell's tree geometry from two numbers, the row's depth and the style's indentation,
// and uses it alike for painting, indenting and hit testing. Depth 0 is the gate: the tree area is
// empty, the button rectangle is null and no branch is painted, so the base cell's behaviour is
// all that remains. Press and double click test the button rectangle first and reach the base cell
// only outside it, while moves and leaving reach it in either case. Two flags carry state between
// events: one from press to release, one from move to paint.
int zvl_tree_indentation(const GridViewBase *view)
{
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (!grid)
        return 0;
    return grid->style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, grid);
}

class GridTreeCellPrimitivePrivate
{
public:
    // Written by the move and leave handlers and read by paintBranches(), which adds the hover
    // state to the button's step.
    bool buttonHovered = false;
    // The press went to the button: its release and double click are the
    // button's too, not a click on the cell.
    bool buttonPressed = false;
};

GridTreeCellPrimitive::GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridCellRowItem *rowItem,
                                             const GridColumn *column)
    : GridTableCellPrimitive(view, parent, rowItem, column)
    , zvl_d_GridTreeCellPrimitive(std::make_unique<GridTreeCellPrimitivePrivate>())
{ }

GridTreeCellPrimitive::~GridTreeCellPrimitive() = default;

// The controller is asked with the binding's model column, not with the cell's columnIndex(). A
// missing controller, column or binding, or an invalid row, counts as depth 0 and so switches the
// tree behaviour off.
int GridTreeCellPrimitive::treeDepth() const
{
    const GridViewBase *view = this->view();
    const GridModelController *controller = view ? view->modelController() : nullptr;
    const GridColumn *column = this->column();
    const GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    const GridRow row = gridRow();
    if (!controller || !binding || !row.isValid())
        return 0;
    return controller->treeDepth(row, binding->column());
}

QRect GridTreeCellPrimitive::getTreeAreaRect() const
{
    const int depth = treeDepth();
    QRect area = boundedRect();
    // The empty area keeps the cell's left, top and height, so extraLeftIndent() can add its width
    // of 0 without a special case.
    if (depth <= 0)
        return QRect(area.left(), area.top(), 0, area.height());
    // The right edge of a QRect is inclusive, hence the - 1: with left 0, depth 3 and indentation
    // 20 it is 59, and the width is 60.
    area.setRight(area.left() + depth * zvl_tree_indentation(view()) - 1);
    return area;
}

// Null for a row without children. A null rectangle contains no point, so the press and double
// click handlers need no check of their own for such rows.
QRect GridTreeCellPrimitive::getTreeDisclosureButtonRect() const
{
    const int depth = treeDepth();
    const GridViewBase *view = this->view();
    const GridModelController *controller = view ? view->modelController() : nullptr;
    GraphicControl *host = control();
    if (depth <= 0 || !controller || !host || !controller->hasChildren(gridRow()))
        return QRect();
    const int indentation = zvl_tree_indentation(view);
    const QRect bounded = boundedRect();
    QStyleOption option;
    option.initFrom(host);
    // Scene geometry runs left to right; the control mirrors it when shown.
    option.direction = Qt::LeftToRight;
    // The button belongs to the last step of the tree area: with left 0, depth 3 and indentation
    // 20 that step runs from 40 to 59. The style then places the button within it.
    option.rect = QRect(bounded.left() + indentation * (depth - 1), bounded.top(), indentation, bounded.height());
    return host->style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, host);
}

bool GridTreeCellPrimitive::isDisclosureButtonHovered() const
{
    Q_D(const GridTreeCellPrimitive);
    return d->buttonHovered;
}

int GridTreeCellPrimitive::extraLeftIndent() const
{
    return GridTableCellPrimitive::extraLeftIndent() + getTreeAreaRect().width();
}

void GridTreeCellPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    // The branches go first, so whatever the base cell paints lies over them.
    paintBranches(painter, option);
    GridTableCellPrimitive::paintContent(painter, option);
}

void GridTreeCellPrimitive::paintBranches(QPainter &painter, GridEditorStyleOption &option)
{
    Q_D(GridTreeCellPrimitive);
    const int depth = treeDepth();
    GridViewBase *view = this->view();
    const GridModelController *controller = view ? view->modelController() : nullptr;
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (depth <= 0 || !controller || !grid)
        return;
    const int indentation = zvl_tree_indentation(view);
    const GridRow row = gridRow();
    const bool children = controller->hasChildren(row);
    const bool expanded = controller->isRowExpanded(row);
    const bool moreSiblings = controller->hasMoreSiblings(row);

    QStyleOptionViewItem branch(option);
    // A version below the class's own makes qstyleoption_cast to the view item type fail, so the
    // style reads this as a plain option with state and rectangle.
    branch.version = 1;
    branch.state &= ~QStyle::State_MouseOver;
    branch.state |= QStyle::State_Sibling;
    const QRect bounded = boundedRect();
    QRect step(bounded.left(), bounded.top(), indentation, bounded.height());
    // Animated styles would start a transition per paint of every row.
    if (!grid->property("_zvl_no_animation").toBool())
        grid->setProperty("_zvl_no_animation", true);
    // One indentation step per level. At depth 3 and indentation 20 the steps start at 0, 20 and
    // 40; the first two are ancestor columns and only the third carries the row's own item, button
    // and sibling states.
    for (int level = 1; level <= depth; ++level) {
        if (level < depth) {
            // An ancestor's column: a line that goes on down.
            branch.state &= ~(QStyle::State_Item | QStyle::State_Children);
        } else {
            branch.state |= QStyle::State_Item;
            if (d->buttonHovered)
                branch.state |= QStyle::State_MouseOver;
            if (children)
                branch.state |= QStyle::State_Children;
            if (expanded)
                branch.state |= QStyle::State_Open;
            if (!moreSiblings)
                branch.state &= ~QStyle::State_Sibling;
        }
        branch.rect = contentRect(step);
        grid->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, grid);
        step.translate(indentation, 0);
    }
}

void GridTreeCellPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTreeCellPrimitive);
    // Cleared on each press, so a flag whose release never arrived cannot swallow the release of a
    // later click on the cell.
    d->buttonPressed = false;
    if (!getTreeDisclosureButtonRect().contains(pos)) {
        GridTableCellPrimitive::mousePressEvent(pos, event);
        return;
    }
    // Set before the toggle, because the cell may no longer exist once the controller has changed
    // the row.
    d->buttonPressed = true;
    event->accept();
    GridViewBase *view = this->view();
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (!controller)
        return;
    const GridRow row = gridRow();
    // The change relays the rows out and may replace this cell: nothing of
    // it is touched afterwards.
    if (controller->isRowExpanded(row))
        controller->collapseRow(row);
    else
        controller->expandRow(row);
}

void GridTreeCellPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTreeCellPrimitive);
    // Reads and clears the flag in one step, so one press on the button swallows one release,
    // wherever the pointer is by then.
    if (std::exchange(d->buttonPressed, false)) {
        event->accept();
        return;
    }
    GridTableCellPrimitive::mouseReleaseEvent(pos, event);
}

void GridTreeCellPrimitive::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTreeCellPrimitive);
    if (getTreeDisclosureButtonRect().contains(pos)) {
        // The second press of a double click toggles nothing more, and a
        // double click here opens no editor.
        d->buttonPressed = true;
        event->accept();
        return;
    }
    GridTableCellPrimitive::mouseDoubleClickEvent(pos, event);
}

void GridTreeCellPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTreeCellPrimitive);
    const QRect button = getTreeDisclosureButtonRect();
    if (button.isValid()) {
        const bool hovered = button.contains(pos);
        // Repaints only when the pointer crosses the button's edge, and then only the button, not
        // on each move inside it.
        if (hovered != d->buttonHovered) {
            d->buttonHovered = hovered;
            update(button);
        }
    }
    GridTableCellPrimitive::mouseMoveEvent(pos, event);
}

void GridTreeCellPrimitive::mouseOutEvent()
{
    Q_D(GridTreeCellPrimitive);
    if (std::exchange(d->buttonHovered, false))
        update(getTreeDisclosureButtonRect());
    GridTableCellPrimitive::mouseOutEvent();
}
