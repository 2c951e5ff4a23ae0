// SPDX-License-Identifier: MIT
#include "gridtablecolumndragobject.h"
#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <graphiccontrol.h>
#include <graphicprimitive.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridcolumnprimitive.h>
#include <gridfieldchooserprimitive.h>
#include <gridglobal.h>
#include <gridgrouppanelprimitive.h>
#include <gridprimitivekinds.h>
#include <gridtabcolumnprimitive.h>
#include <gridtableheaderpanelprimitive.h>
#include <griddragwindows.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridvieworientation_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qevent.h>
#include <QtGui/qpixmap.h>

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// The arrows in the order of their positions' values.
constexpr std::array<ColumnMovePosition, 4> arrowPositions = {PreviousRowPosition, NextRowPosition,
                                                              PreviousColumnPosition, NextColumnPosition};

// The visual index a column at own takes when dropped before the column at
// target, or after it with next: the columns after own move up by one.
int landingIndex(int own, int target, bool next)
{
    // Dragging column 1 after column 3 gives 3 + 1 = 4, less one for the place column 1 leaves, so
    // 3. Dragging column 3 after column 0 gives 1, because nothing in front of the target moves.
    const int index = target + (next ? 1 : 0);
    return own < target ? index - 1 : index;
}

QCursor makeRemoveCursor()
{
    // Magenta pixels of the image become transparent through the mask.
    QPixmap pixmap(QStringLiteral(":/res/Grid/remove_cursor.png"));
    // A pixmap that failed to load has nothing to mask, so the platform's forbidden cursor stands
    // in for it.
    if (pixmap.isNull())
        return QCursor(Qt::ForbiddenCursor);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta));
    return QCursor(pixmap);
}
} // namespace

// The state of one drag. The checkDrop methods write the landing indexes that acceptEvent applies,
// while moveEvent writes the hide and ungroup flags that endEvent applies. An accepted drop and a
// column taken out of the view thus travel on separate paths.
class GridTableDragColumnObjectPrivate
{
public:
    // These pointers turn null when their object is deleted in the middle of a drag, so they are
    // tested before use.
    QPointer<GridViewBase> view;
    QPointer<GridColumnBase> column;
    QPointer<GraphicControl> control;
    // The offset of the press inside the header. Subtracting it from the cursor position keeps the
    // image under the cursor at the spot where it was grabbed.
    QPoint pressPoint;
    // Children of the grid widget: the grid takes them down with itself.
    QPointer<DragColumnWidget> dragColumnWidget;
    // Entry i belongs to arrowPositions[i]. arrow() depends on the two arrays having the same
    // order.
    std::array<QPointer<ColumnArrowWidget>, 4> arrows;
    QCursor removeCursor;
    // -1 means no landing place. Each checkDrop method first resets both indexes and then sets at
    // most one of them, and acceptEvent looks at the visual index first.
    int sourceGroupIndex = -1;
    int sourceVisualIndex = -1;
    // Both flags are worked out afresh on each move, so bringing the cursor back into the view
    // withdraws a pending removal.
    bool hideColumnFlag = false;
    bool ungroupFlag = false;
    bool fromGroupPanel = false;
    // Remembers which cursor is set, so that moveEvent changes it only when the state flips.
    bool removeCursorShown = false;
    // Set by Escape before the drag is taken down; endEvent then leaves the column as it is.
    bool cancelled = false;

    // Null once the view is gone or being destroyed. The helpers below pass that null on instead
    // of reaching into a layout that is being torn down.
    GridViewPrimitiveBase *root() const { return view && !view->isDestroying() ? view->layout() : nullptr; }
    GridFieldChooserPrimitive *fieldChooser() const
    {
        GridViewPrimitiveBase *r = root();
        auto *panel = r ? dynamic_cast<GridGroupPanelPrimitive *>(r->groupingPanel()) : nullptr;
        return panel ? panel->fieldChooser() : nullptr;
    }
    // The field chooser lists every field in an order of its own: a column
    // over it is moved there, not hidden.
    bool chooserOrdersFields() const
    {
        const GridFieldChooserPrimitive *chooser = fieldChooser();
        return chooser && chooser->isVisualOrderControlEnabled();
    }
    // Lights the field chooser's outline while the cursor is over it.
    bool updateFieldChooser(GraphicPrimitive *primitive) const
    {
        GridFieldChooserPrimitive *chooser = fieldChooser();
        bool over = false;
        // The primitive under the cursor may lie deep inside the field chooser, so its chain of
        // parents is climbed until the chooser or the top is met.
        for (GraphicPrimitive *p = primitive; p && chooser; p = p->parentGP()) {
            if (p == chooser) {
                over = true;
                break;
            }
        }
        // Called with a null primitive this switches the outline off, which is how endEvent and
        // the destructor use it.
        if (chooser)
            chooser->showDropTargetArea(over);
        return over;
    }
    ColumnArrowWidget *arrow(ColumnMovePosition position) const
    {
        // A position outside arrowPositions, such as UndefinedPosition, gives null rather than an
        // index past the array.
        const auto it = std::find(arrowPositions.begin(), arrowPositions.end(), position);
        return it == arrowPositions.end() ? nullptr : arrows[size_t(it - arrowPositions.begin())].data();
    }
    void hideArrows()
    {
        for (const QPointer<ColumnArrowWidget> &a : arrows) {
            if (a)
                a->hide();
        }
    }
    void showOnly(ColumnMovePosition first, ColumnMovePosition second)
    {
        // The other two arrows are hidden in the same pass, so a pair left from an earlier target
        // does not stay on screen.
        for (const QPointer<ColumnArrowWidget> &a : arrows) {
            if (a)
                a->setVisible(a->position() == first || a->position() == second);
        }
    }
};

GridTableDragColumnObject::GridTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                     GraphicPrimitive *primitive)
    : GridDragDropObject(primitive)
    , zvl_d_GridTableDragColumnObject(std::make_unique<GridTableDragColumnObjectPrivate>())
{
    Q_D(GridTableDragColumnObject);
    d->column = column;
    d->view = column ? column->viewBase() : nullptr;
    d->control = primitive ? primitive->control() : nullptr;
    d->pressPoint = point;
    const auto *tab = castPrimitiveTo<GridTabColumnPrimitiveBase>(primitive);
    // The drag counts as coming from the group-by box only if the pressed primitive is a tab whose
    // direct parent is the group panel. A tab lying in the field chooser does not qualify.
    d->fromGroupPanel = tab && tab->parentGP() && tab->parentGP()->id() == GridGroupPanelKind;
    d->removeCursor = makeRemoveCursor();
    setDefaultCursor();
    setDefaultAcceptedCursor();
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    // Without a grid widget the image and the arrows stay null. The rest of the class tests them,
    // so the drag still works, only without its marks.
    if (!grid)
        return;
    d->dragColumnWidget = new DragColumnWidget(grid, column, primitive ? QSize(primitive->width(), primitive->height()) : QSize());
    d->dragColumnWidget->hide();
    const QColor shade = GridBase::themeManager()->shadeColor();
    for (size_t i = 0; i < arrowPositions.size(); ++i) {
        d->arrows[i] = new ColumnArrowWidget(grid, shade, arrowPositions[i]);
        // The size is settled here because the placing code reads width() and height() while the
        // arrows may still be hidden.
        d->arrows[i]->resize(d->arrows[i]->sizeHint());
        d->arrows[i]->hide();
    }
}

GridTableDragColumnObject::~GridTableDragColumnObject()
{
    Q_D(GridTableDragColumnObject);
    // The outline is part of the field chooser and not a window of this drag, so it has to be
    // switched off explicitly.
    d->updateFieldChooser(nullptr);
    // If the grid has already deleted its children these pointers are null, and deleting null does
    // nothing.
    delete d->dragColumnWidget.data();
    for (const QPointer<ColumnArrowWidget> &a : d->arrows)
        delete a.data();
}

GridViewBase *GridTableDragColumnObject::view() const
{
    Q_D(const GridTableDragColumnObject);
    return d->view;
}

GridColumnBase *GridTableDragColumnObject::column() const
{
    Q_D(const GridTableDragColumnObject);
    return d->column;
}

GridColumnBase *GridTableDragColumnObject::draggedColumn() const
{
    Q_D(const GridTableDragColumnObject);
    return d->column;
}

bool GridTableDragColumnObject::isFromGroupPanel() const
{
    Q_D(const GridTableDragColumnObject);
    return d->fromGroupPanel;
}

bool GridTableDragColumnObject::ungroupColumnFlag() const
{
    Q_D(const GridTableDragColumnObject);
    return d->ungroupFlag;
}

int GridTableDragColumnObject::sourceGroupIndex() const
{
    Q_D(const GridTableDragColumnObject);
    return d->sourceGroupIndex;
}

void GridTableDragColumnObject::setSourceGroupIndex(int index)
{
    Q_D(GridTableDragColumnObject);
    d->sourceGroupIndex = index;
}

int GridTableDragColumnObject::sourceVisualIndex() const
{
    Q_D(const GridTableDragColumnObject);
    return d->sourceVisualIndex;
}

void GridTableDragColumnObject::setSourceVisualIndex(int index)
{
    Q_D(GridTableDragColumnObject);
    d->sourceVisualIndex = index;
}

bool GridTableDragColumnObject::hideColumnFlag() const
{
    Q_D(const GridTableDragColumnObject);
    return d->hideColumnFlag;
}

void GridTableDragColumnObject::setHideColumnFlag(bool hide)
{
    Q_D(GridTableDragColumnObject);
    d->hideColumnFlag = hide;
}

DragColumnWidget *GridTableDragColumnObject::dragColumnWidget() const
{
    Q_D(const GridTableDragColumnObject);
    return d->dragColumnWidget;
}

QWidget *GridTableDragColumnObject::arrowWidget(ColumnMovePosition position) const
{
    Q_D(const GridTableDragColumnObject);
    return d->arrow(position);
}

void GridTableDragColumnObject::clear()
{
    // Forgets the landing place. With both indexes at -1 acceptEvent has no position to apply and
    // only shows an ungrouped column or ungroups a grouped one.
    Q_D(GridTableDragColumnObject);
    d->sourceGroupIndex = -1;
    d->sourceVisualIndex = -1;
}

GridColumnBase *GridTableDragColumnObject::getLastColumnForSource() const
{
    Q_D(const GridTableDragColumnObject);
    return d->view && !d->view->isDestroying() ? d->view->getLastColumn() : nullptr;
}

bool GridTableDragColumnObject::hasHorizontalLayout() const
{
    // Decides the axis along which showMoveColumnArrows places its arrows: true means the headers
    // lie side by side.
    Q_D(const GridTableDragColumnObject);
    return zvl_rows_run_down(d->root());
}

void GridTableDragColumnObject::checkScrollToCursor(const QPoint &globalPos)
{
    Q_D(GridTableDragColumnObject);
    if (GridViewPrimitiveBase *root = d->root())
        root->checkAutoScrollToCursor(globalPos);
}

void GridTableDragColumnObject::beginEvent()
{
    Q_D(GridTableDragColumnObject);
    GridDragDropObject::beginEvent();
    // The control holds the keyboard during the drag: Escape reaches it.
    if (d->control)
        d->control->installEventFilter(this);
    // No position is passed in here, so the image starts from the current cursor position;
    // moveEvent takes over from the first move.
    if (d->dragColumnWidget) {
        d->dragColumnWidget->move(QCursor::pos() - d->pressPoint);
        d->dragColumnWidget->show();
    }
}

void GridTableDragColumnObject::moveEvent(const QPoint &pos)
{
    Q_D(GridTableDragColumnObject);
    // pos is in site coordinates, which right to left the control shows
    // mirrored.
    const QPoint global = d->control ? d->control->mapToGlobal(d->control->visualPos(pos)) : QCursor::pos();
    if (d->dragColumnWidget) {
        d->dragColumnWidget->move(global - d->pressPoint);
        d->dragColumnWidget->update();
    }
    // Away from a drop target the indexes of the last check are stale, and the arrows would point
    // at a place where nothing can land.
    if (!target()) {
        clear();
        d->hideArrows();
    }
    GridViewPrimitiveBase *root = d->root();
    // Without a root the rectangle is null and contains no point, so the cursor then counts as
    // outside.
    const QRect viewRect = root ? QRect(root->mapToSite(QPoint(0, 0)), QSize(root->width(), root->height())) : QRect();
    const bool overChooser
        = d->control && d->updateFieldChooser(d->control->hitTest(d->control->visualPos(pos)));
    // The field chooser counts as outside even where it lies within the view's rectangle, unless
    // it orders the fields itself; then a drop on it is a move and not a removal.
    const bool outside = !viewRect.contains(pos) || (overChooser && !d->chooserOrdersFields());
    const bool visible = d->column && d->column->isVisible();
    bool hide = false;
    bool ungroup = false;
    if (outside && d->column && d->view) {
        // A tab taken out of the group-by box leaves the grouping; a header
        // (or a tab put into the field chooser) leaves the view.
        const auto *dataColumn = qobject_cast<const GridColumn *>(d->column.data());
        // Only a column that is still grouped can leave the grouping, and only if its tab was
        // picked up in the group-by box.
        ungroup = d->fromGroupPanel && dataColumn && dataColumn->groupIndex() >= 0;
        // A tab from the group-by box dropped anywhere else outside is just ungrouped. Over the
        // field chooser both flags may be set, and endEvent then ungroups first and hides second.
        if (!d->fromGroupPanel || overChooser)
            hide = visible && d->view->checkRemove(d->column);
    }
    d->hideColumnFlag = hide;
    d->ungroupFlag = ungroup;
    // The cursor is touched only when the drag enters or leaves the removing state, not on each
    // mouse move.
    if ((hide || ungroup) != d->removeCursorShown) {
        d->removeCursorShown = hide || ungroup;
        if (d->removeCursorShown)
            setCursor(d->removeCursor);
        else
            setDefaultCursor();
    }
    checkScrollToCursor(global);
    GridDragDropObject::moveEvent(pos);
}

bool GridTableDragColumnObject::checkDropColumnTarget(const QPoint &pos, GridColumnPrimitive *header)
{
    Q_D(GridTableDragColumnObject);
    // Resetting first means that each refusal below leaves no landing index behind.
    clear();
    if (!d->view || d->view->isDestroying())
        return false;
    if (!header) {
        if (!qobject_cast<GridTableView *>(d->view.data()))
            return false;
        // No header to land beside: the column becomes the first one.
        d->sourceVisualIndex = 0;
        auto *root = dynamic_cast<GridTableViewPrimitive *>(d->root());
        // Without a header panel the drop is still accepted, just without arrows.
        if (GraphicPrimitive *panel = root ? root->headerPanel() : nullptr)
            showMoveColumnArrows(panel, PreviousColumnPosition);
        return true;
    }
    auto *dragged = qobject_cast<GridColumn *>(d->column.data());
    auto *target = qobject_cast<GridColumn *>(header->column());
    // A column stays within its own fixed group, and dropping it on its own header changes
    // nothing.
    if (!dragged || !target || dragged == target || dragged->fixedPosition() != target->fixedPosition())
        return false;
    const ColumnMovePosition position = header->getMovePositionByPoint(pos, false);
    if (position != PreviousColumnPosition && position != NextColumnPosition)
        return false;
    const int draggedIndex = dragged->visualIndex();
    const int index = landingIndex(draggedIndex, target->visualIndex(), position == NextColumnPosition);
    // Column 2 dropped before column 3 lands at 3 - 1 = 2, its own place, and is refused. When the
    // two differ in visibility the drop is let through, since accepting it also shows the dragged
    // column.
    if (index == draggedIndex && dragged->isVisible() == target->isVisible())
        return false;
    d->sourceVisualIndex = index;
    showMoveColumnArrows(header, position);
    return true;
}

bool GridTableDragColumnObject::checkDropHeaderTarget(const QPoint &pos, GridGroupPanelPrimitive *panel,
                                                      GridColumn *column)
{
    Q_D(GridTableDragColumnObject);
    clear();
    if (!panel || !column || !d->view || d->view->isDestroying())
        return false;
    // Starts at the first gap, which also serves an empty panel and a cursor left of the first
    // tab.
    d->sourceGroupIndex = 0;
    const int indent = ZvlGridDefHeaderWidthIndent;
    int x = indent;
    const QList<GridColumnBase *> groups = d->view->groups();
    // x is the left edge of the current tab. With an indent of 10 and tabs 60 wide the first tab
    // spans 10 to 70 and the second starts at 80. A cursor at 50 is past the first middle, 40,
    // giving gap 1; the second tab's tests, 70 and 110, both fail, so 1 stands.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const GridTabColumnPrimitiveBase *tab = panel->getGraphicPrimitiveForColumn(groups.at(i));
        // A group without a tab takes no room in the panel, so x does not advance for it.
        if (!tab)
            continue;
        if (x - indent <= pos.x())
            d->sourceGroupIndex = int(i);
        if (pos.x() > x + tab->width() / 2)
            d->sourceGroupIndex = int(i) + 1;
        x += indent + tab->width();
    }
    const int own = column->groupIndex();
    // For a column at group index 1, gap 1 lies just before its own tab and gap 2 just after it.
    // Either would leave the order unchanged, so both are refused.
    if (d->sourceGroupIndex == -1 || (own >= 0 && (d->sourceGroupIndex == own || d->sourceGroupIndex == own + 1))) {
        d->sourceGroupIndex = -1;
        d->hideArrows();
        return false;
    }
    // The arrows mark the gap the column drops into.
    QPoint point;
    int height = panel->height();
    // The tab now standing at the landing index, and the one in front of it. Past the last tab the
    // first is missing and the arrows are placed by the second.
    const GridTabColumnPrimitiveBase *at = panel->getGraphicPrimitiveForColumn(d->view->groupColumnByIndex(d->sourceGroupIndex));
    const GridTabColumnPrimitiveBase *before
        = panel->getGraphicPrimitiveForColumn(d->view->groupColumnByIndex(d->sourceGroupIndex - 1));
    if (at) {
        point = at->mapViewportToGlobal(QPoint(-1, 0));
        // Between two tabs the mark moves half an indent to the left, into the gap; before the
        // first tab it stays at the tab's edge.
        if (d->sourceGroupIndex > 0)
            point.rx() -= indent / 2;
        height = at->height();
    } else if (d->sourceGroupIndex <= 0 || !before) {
        // With no tab to go by, the arrows mark the panel's own left edge over its full height.
        point = panel->mapViewportToGlobal(QPoint(0, 0));
    } else {
        point = before->mapViewportToGlobal(QPoint(before->width() - 1, 0));
        height = before->height();
    }
    // One arrow sits above the gap and the other below it, both centred on point. An arrow 11 wide
    // at x 100 starts at 100 - 5 - 1 = 94.
    ColumnArrowWidget *down = d->arrow(NextRowPosition);
    ColumnArrowWidget *up = d->arrow(PreviousRowPosition);
    if (down)
        down->move(point.x() - down->width() / 2 - 1, point.y() - down->height());
    if (up)
        up->move(point.x() - up->width() / 2 - 1, point.y() + height);
    d->showOnly(NextRowPosition, PreviousRowPosition);
    return true;
}

bool GridTableDragColumnObject::checkDropFieldChooserTarget(const QPoint &pos, GridFieldChooserPanel *panel,
                                                            GridColumn *column)
{
    Q_D(GridTableDragColumnObject);
    clear();
    if (!panel || !column || !d->view || d->view->isDestroying())
        return false;
    // The tabs' places in the list's coordinates, whatever it scrolled by.
    const int origin = panel->mapToSite(QPoint(0, 0)).y();
    for (GridTabColumnPrimitiveBase *tab : panel->visibleTabs()) {
        auto *target = qobject_cast<GridColumn *>(tab->column());
        const int top = tab->mapToSite(QPoint(0, 0)).y() - origin;
        // bottom is the tab's last row of pixels and still belongs to it, hence the - 1 here and
        // the + 1 when the tab is halved.
        const int bottom = top + tab->height() - 1;
        if (!target || pos.y() < top || pos.y() > bottom)
            continue;
        // A tab with top 20 and height 20 is split at 30: y 29 drops before it and y 30 after it.
        const bool upper = pos.y() < top + (bottom + 1 - top) / 2;
        const ColumnMovePosition position = upper ? PreviousColumnPosition : NextColumnPosition;
        const int own = column->visualIndex();
        const int index = landingIndex(own, target->visualIndex(), !upper);
        // Onto itself, or beside itself: nothing would move.
        if (target == column || index == own)
            return false;
        d->sourceVisualIndex = index;
        showMoveColumnArrows(tab, position);
        return true;
    }
    // Reached when pos lies on no tab, for example below the last one. The field chooser then
    // takes no drop.
    return false;
}

void GridTableDragColumnObject::showMoveColumnArrows(GraphicPrimitive *primitive, ColumnMovePosition position)
{
    Q_D(GridTableDragColumnObject);
    GridViewPrimitiveBase *root = d->root();
    if (!primitive || !root)
        return;
    const bool horizontal = hasHorizontalLayout();
    // The edge is mapped, not offset on screen: right to left the header's
    // end edge shows on its left.
    QPoint edge;
    // For PreviousColumnPosition the edge stays at (0, 0), the header's start; for
    // NextColumnPosition it moves to the far end along the axis of the headers.
    if (position == NextColumnPosition)
        edge = horizontal ? QPoint(primitive->width(), 0) : QPoint(0, primitive->height());
    QPoint origin = primitive->mapViewportToGlobal(edge);
    // Only a scrolled header can lie partly outside the scrolled area; a
    // fixed one is shown whole beside it and keeps its arrows at its edge.
    QRect scroll;
    // For a tab or the header panel this cast gives null, so scroll stays invalid and the arrows
    // are not clamped.
    const auto *header = dynamic_cast<const GridColumnPrimitive *>(primitive);
    const GridColumnBase *headerColumn = header ? header->column() : nullptr;
    if (headerColumn && headerColumn->fixedPosition() == Zarvel::AtNone)
        root->calcColumnsScreenScrollRect(scroll);
    ColumnArrowWidget *down = d->arrow(NextRowPosition);
    ColumnArrowWidget *up = d->arrow(PreviousRowPosition);
    ColumnArrowWidget *right = d->arrow(NextColumnPosition);
    ColumnArrowWidget *left = d->arrow(PreviousColumnPosition);
    if (horizontal) {
        // right() is the last pixel inside the rectangle, hence the + 1 for its outer edge. With
        // an area from 100 to 299 an edge at 350 is drawn at 300. A valid rectangle also ensures
        // the lower bound does not exceed the upper one, which std::clamp requires.
        if (scroll.isValid())
            origin.setX(std::clamp(origin.x(), scroll.left(), scroll.right() + 1));
        if (down)
            down->move(origin.x() - down->width() / 2 - 1, origin.y() - down->height());
        if (up)
            up->move(origin.x() - up->width() / 2 - 1, origin.y() + primitive->height());
        d->showOnly(NextRowPosition, PreviousRowPosition);
    } else {
        if (scroll.isValid())
            origin.setY(std::clamp(origin.y(), scroll.top(), scroll.bottom() + 1));
        // With the headers stacked, the pair lies on either side of the header, centred on the
        // height of the edge.
        if (right)
            right->move(origin.x() - right->width(), origin.y() - right->height() / 2 - 1);
        if (left)
            left->move(origin.x() + primitive->width(), origin.y() - left->height() / 2 - 1);
        d->showOnly(NextColumnPosition, PreviousColumnPosition);
    }
}

void GridTableDragColumnObject::acceptEvent()
{
    Q_D(GridTableDragColumnObject);
    GridDragDropObject::acceptEvent();
    // A local weak pointer, because the member goes away with this object if a receiver deletes
    // the drag.
    QPointer<GridViewBase> view = d->view;
    auto *c = qobject_cast<GridColumn *>(d->column.data());
    if (!view || view->isDestroying() || !c)
        return;
    // The changes below raise the view's signals, whose receivers may take
    // the grid, and this drag with its control, away: what the drop does is
    // read first, and nothing of this object is touched afterwards.
    const QPointer<GridColumn> column = c;
    const int visualIndex = d->sourceVisualIndex;
    const int group = d->sourceGroupIndex;
    const bool fromGroupPanel = d->fromGroupPanel;
    // Where the field chooser lists every field, a move does not show a
    // field; a tab taken from the group-by box is shown where it lands.
    const bool showMoved = !d->chooserOrdersFields() || fromGroupPanel;
    view->beginUpdate();
    // A landing place among the headers or in the field chooser takes precedence over a group
    // index.
    if (visualIndex >= 0) {
        // A tab of the group-by box put back among the headers leaves the
        // grouping there.
        if (fromGroupPanel && column->groupIndex() >= 0)
            column->setGroupIndex(-1);
        // The column is tested again after each change, since a receiver of the previous one may
        // have deleted it.
        if (column)
            column->setVisualIndex(visualIndex);
        if (column && showMoved)
            column->setVisible(true);
    } else if (group == -1 && column->groupIndex() < 0) {
        // No index was set and the column is not grouped, so the drop does no more than show it.
        column->setVisible(true);
    } else {
        if (group >= 0 && view->options() && view->options()->isColumnHidingOnGroupingEnabled()
            && column->isHidingOnGroupingEnabled())
            column->setVisible(false);
        // Taking a column out of an earlier place moves the later groups up by one: from group 0
        // to gap 2 it lands at 1, while from group 2 to gap 0 it lands at 0. With group at -1 a
        // grouped column gets -1 and leaves the grouping.
        if (column)
            column->setGroupIndex(column->groupIndex() < 0 || column->groupIndex() >= group ? group : group - 1);
    }
    // Closes the beginUpdate above, provided the view survived the changes.
    if (view)
        view->endUpdate();
}

void GridTableDragColumnObject::endEvent()
{
    Q_D(GridTableDragColumnObject);
    GridDragDropObject::endEvent();
    if (d->control)
        d->control->removeEventFilter(this);
    if (d->dragColumnWidget)
        d->dragColumnWidget->hide();
    d->hideArrows();
    d->updateFieldChooser(nullptr);
    // The flags are taken and reset in one step before anything changes, so a repeated end would
    // not apply them twice.
    const bool hide = std::exchange(d->hideColumnFlag, false);
    const bool ungroup = std::exchange(d->ungroupFlag, false);
    QPointer<GridViewBase> view = d->view;
    // Only a removal found by the last move goes on from here. After Escape, or with the view or
    // column gone, nothing is changed.
    if (d->cancelled || !d->column || !view || view->isDestroying() || !(hide || ungroup))
        return;
    // As in acceptEvent, local weak pointers carry the work on, because the changes below may
    // delete this object.
    const QPointer<GridColumnBase> column = d->column;
    view->beginUpdate();
    if (ungroup) {
        if (auto *dataColumn = qobject_cast<GridColumn *>(column.data()))
            dataColumn->setGroupIndex(-1);
    }
    if (hide && column)
        column->setVisible(false);
    if (view)
        view->endUpdate();
}

bool GridTableDragColumnObject::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(GridTableDragColumnObject);
    if (watched == d->control && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // This must come before the call below, because endEvent reads it while the drag is being
        // taken down.
        d->cancelled = true;
        // The control ends and deletes this object; its end does nothing.
        d->control->deleteDragDropObject();
        // Escape is consumed here, and no member is used after the deletion.
        return true;
    }
    return GridDragDropObject::eventFilter(watched, event);
}
