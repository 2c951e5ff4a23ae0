// SPDX-License-Identifier: MIT
#include "gridbandedtabledragcolumnobject.h"
#include "gridbandedtableview.h"
#include "gridbandedtableviewoptions.h"

#include <gridbandeddroptarget_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumnprimitive.h>
#include <gridtableviewprimitive.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>

using namespace ZvlPrivate;

// Carries the drag of a column or band header in a banded table from hovering to the drop. Each
// checkDropColumnTarget call clears the last target, works out a new one from the layout items of
// the dragged and the hovered header, stores it here and shows the arrows. acceptEvent later reads
// the stored band, rows and positions and applies them to the view between beginUpdate and
// endUpdate. An index of -1 or UndefinedPosition stands for a part that was not chosen. Changing
// columns and bands may delete objects, so the drop holds them by guarded pointers.
class GridBandedTableDragColumnObjectPrivate
{
public:
    int sourceBandIndex = -1;
    int sourceRowIndex = -1;
    int insertedRowIndex = -1;
    ColumnMovePosition bandMovePosition = UndefinedPosition;
    // The band the last target chose. Bands may be removed while the drag
    // runs, which renumbers the band list: the drop goes by the band, not by
    // the number it had.
    QPointer<GridTableBand> band;
    // Tells a band that was chosen and has since been deleted from an index that was set without a
    // band; the pointer is null in both cases.
    bool bandTracked = false;
};

GridBandedTableDragColumnObject::GridBandedTableDragColumnObject(const QPoint &point, GridColumnBase *column,
                                                                 GraphicPrimitive *primitive)
    : GridTableDragColumnObject(point, column, primitive)
    , zvl_d_GridBandedTableDragColumnObject(std::make_unique<GridBandedTableDragColumnObjectPrivate>())
{ }

GridBandedTableDragColumnObject::~GridBandedTableDragColumnObject() = default;

GridBandedTableView *GridBandedTableDragColumnObject::view() const
{
    // Null when the drag belongs to another kind of view, so callers check the result before use.
    return qobject_cast<GridBandedTableView *>(GridTableDragColumnObject::view());
}

int GridBandedTableDragColumnObject::sourceBandIndex() const
{
    Q_D(const GridBandedTableDragColumnObject);
    return d->sourceBandIndex;
}

// An index given from outside replaces the tracked band, and acceptEvent then uses the number as
// it stands.
void GridBandedTableDragColumnObject::setSourceBandIndex(int index)
{
    Q_D(GridBandedTableDragColumnObject);
    d->sourceBandIndex = index;
    d->band = nullptr;
    d->bandTracked = false;
}

int GridBandedTableDragColumnObject::sourceRowIndex() const
{
    Q_D(const GridBandedTableDragColumnObject);
    return d->sourceRowIndex;
}

void GridBandedTableDragColumnObject::setSourceRowIndex(int index)
{
    Q_D(GridBandedTableDragColumnObject);
    d->sourceRowIndex = index;
}

int GridBandedTableDragColumnObject::insertedRowIndex() const
{
    Q_D(const GridBandedTableDragColumnObject);
    return d->insertedRowIndex;
}

void GridBandedTableDragColumnObject::setInsertedRowIndex(int index)
{
    Q_D(GridBandedTableDragColumnObject);
    d->insertedRowIndex = index;
}

ColumnMovePosition GridBandedTableDragColumnObject::bandMovePosition() const
{
    Q_D(const GridBandedTableDragColumnObject);
    return d->bandMovePosition;
}

void GridBandedTableDragColumnObject::setBandMovePosition(ColumnMovePosition position)
{
    Q_D(GridBandedTableDragColumnObject);
    d->bandMovePosition = position;
}

void GridBandedTableDragColumnObject::clear()
{
    GridTableDragColumnObject::clear();
    // The setter also drops the tracked band, so no earlier choice can reach the drop.
    setSourceBandIndex(-1);
    setSourceRowIndex(-1);
    setInsertedRowIndex(-1);
    setBandMovePosition(UndefinedPosition);
}

GridColumnBase *GridBandedTableDragColumnObject::getLastColumnForSource() const
{
    GridBandedTableView *v = view();
    if (!v || v->isDestroying())
        return nullptr;
    // A dragged band is measured against the last visible top-level band, searched from the end.
    // With no visible one, the last column serves as it does for a column.
    if (qobject_cast<GridTableBand *>(column())) {
        const QList<GridTableBand *> roots = v->rootBands();
        for (auto it = roots.crbegin(); it != roots.crend(); ++it) {
            if (v->isColumnVisible(*it))
                return *it;
        }
    }
    return v->getLastColumn();
}

bool GridBandedTableDragColumnObject::checkDropColumnTarget(const QPoint &pos, GridColumnPrimitive *header)
{
    Q_D(GridBandedTableDragColumnObject);
    // Clearing comes before any test, so a rejected hover leaves no target behind from the header
    // passed before.
    clear();
    GridBandedTableView *v = view();
    if (!v || v->isDestroying())
        return false;
    // Away from any header the table column drag decides by itself, and band and row stay unset.
    if (!header)
        return GridTableDragColumnObject::checkDropColumnTarget(pos, nullptr);
    const GridColumnHeaderLayout *layout = v->headerLayout();
    GridColumnBase *dragged = column();
    GridColumnBase *over = header->column();
    // Both headers must have an item in the header layout, since the target is worked out from
    // those items alone.
    const GridColumnHeaderItem *draggedItem = layout && dragged ? layout->getItem(dragged) : nullptr;
    const GridColumnHeaderItem *targetItem = layout && over ? layout->getItem(over) : nullptr;
    if (!draggedItem || !targetItem)
        return false;
    const GridBandedTableViewOptions *options = v->bandedOptions();
    // The option asked depends on what is dragged: nested bands for a band, column rows for a
    // column. Without options no row positions are offered.
    const bool rows = options
        && (draggedItem->isGroupItem() ? options->changeNestedBandOnMoving() : options->changeColumnRowOnMoving());
    const BandedDropTarget target
        = zvl_banded_drop_target(zvl_banded_drop_cell(draggedItem), zvl_banded_drop_cell(targetItem, draggedItem),
                                 header->getMovePositionByPoint(pos, rows));
    if (!target.accepted)
        return false;
    // A chosen band may be null, which gives index -1 and, for a dragged band, means the top
    // level. It is still marked as tracked; acceptEvent treats only an index of 0 or more with a
    // null band as a band that has gone.
    if (target.bandChosen) {
        auto *band = qobject_cast<GridTableBand *>(const_cast<GridColumnBase *>(target.band));
        d->sourceBandIndex = band ? v->getBandIndex(band) : -1;
        d->band = band;
        d->bandTracked = true;
    }
    setSourceVisualIndex(target.visualIndex);
    d->sourceRowIndex = target.rowIndex;
    d->insertedRowIndex = target.insertedRowIndex;
    d->bandMovePosition = target.bandMovePosition;
    if (target.rowArrows)
        showMoveColumnRowArrows(header, target.arrowPosition);
    else
        showMoveColumnArrows(header, target.arrowPosition);
    return true;
}

void GridBandedTableDragColumnObject::showMoveColumnRowArrows(GridColumnPrimitive *header,
                                                              ColumnMovePosition position)
{
    GridBandedTableView *v = view();
    GridTableViewPrimitive *root = v && !v->isDestroying() ? v->layout() : nullptr;
    GridColumnBase *over = header ? header->column() : nullptr;
    if (!root || !over)
        return;
    const bool horizontal = hasHorizontalLayout();
    const bool overBand = qobject_cast<GridTableBand *>(over) != nullptr;
    QPoint origin = header->mapViewportToGlobal(QPoint(0, 0));
    const QSize size(header->width(), header->height());
    // The line lies on the header's near edge unless the new row comes after it. In a horizontal
    // layout a header at y 40 with height 20 then gives y 60.
    if (position == NextRowPosition) {
        if (horizontal)
            origin.ry() += size.height();
        else
            origin.rx() += size.width();
    }

    // The line runs across the band the new row opens in: a band's own
    // caption, or for a column the band holding it. The band's caption lies
    // where the layout puts it, moved as the hovered header is moved.
    QRect extent;
    if (overBand) {
        extent = QRect(origin, size);
    } else {
        const GridColumnHeaderLayout *layout = v->headerLayout();
        const GridColumnHeaderItem *item = layout ? layout->getItem(over) : nullptr;
        const GridTableBand *band = GridTableBand::getParentBand(over);
        const GridColumnHeaderItem *bandItem = layout && band ? layout->getItem(band) : nullptr;
        // The shift is the hovered header's screen position less its layout position. If the
        // header lies at x 100 in the layout and at 400 on screen, a band caption starting at 60
        // is placed at 360.
        if (item && bandItem)
            extent = bandItem->rect().translated(header->mapViewportToGlobal(QPoint(0, 0)) - item->rect().topLeft());
    }
    // Only scrolled headers are cut by the scrolled area; fixed ones are
    // shown whole beside it.
    QRect scroll;
    if (over->fixedPosition() == Zarvel::AtNone)
        root->calcColumnsScreenScrollRect(scroll);
    // With no band caption to measure, the line spans the whole scrolled area. With no scrolled
    // area, the caption's own extent becomes the limit and the clamping below changes nothing.
    if (!extent.isValid())
        extent = scroll;
    if (!scroll.isValid())
        scroll = extent;

    const auto arrow = [this](ColumnMovePosition p) { return arrowWidget(p); };
    // The row line is horizontal here, so the arrows stand at its two ends and point inwards. An
    // end scrolled out of view is pulled to the visible edge: a band starting at 360 in an area
    // starting at 400 puts a 10 wide arrow at 390.
    if (horizontal) {
        QWidget *right = arrow(NextColumnPosition);
        QWidget *left = arrow(PreviousColumnPosition);
        if (right)
            right->move(std::max(extent.left(), scroll.left()) - right->width(), origin.y() - right->height() / 2 - 1);
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to match left plus
        // width.
        if (left)
            left->move(std::min(extent.left() + extent.width(), scroll.right() + 1), origin.y() - left->height() / 2 - 1);
        // The four arrow widgets are shared with the plain column arrows, so the pair not used
        // here must be hidden.
        for (ColumnMovePosition p : { NextRowPosition, PreviousRowPosition, NextColumnPosition, PreviousColumnPosition }) {
            if (QWidget *w = arrow(p))
                w->setVisible(p == NextColumnPosition || p == PreviousColumnPosition);
        }
    } else {
        // In a turned layout rows run side by side, so the line is vertical and the arrows stand
        // above and below it.
        QWidget *down = arrow(NextRowPosition);
        QWidget *up = arrow(PreviousRowPosition);
        if (down)
            down->move(origin.x() - down->width() / 2 - 1, std::max(extent.top(), scroll.top()) - down->height());
        if (up)
            up->move(origin.x() - up->width() / 2 - 1, std::min(extent.top() + extent.height(), scroll.bottom() + 1));
        for (ColumnMovePosition p : { NextRowPosition, PreviousRowPosition, NextColumnPosition, PreviousColumnPosition }) {
            if (QWidget *w = arrow(p))
                w->setVisible(p == NextRowPosition || p == PreviousRowPosition);
        }
    }
}

void GridBandedTableDragColumnObject::acceptEvent()
{
    Q_D(GridBandedTableDragColumnObject);
    // Guarded because the calls below may destroy the view; it is tested again before each later
    // use.
    const QPointer<GridBandedTableView> v = view();
    if (!v || v->isDestroying())
        return;
    int bandIndex = d->sourceBandIndex;
    if (d->bandTracked && d->band) {
        // The index is looked up afresh: a band chosen at index 3 is found at 2 if an earlier band
        // was removed during the drag.
        bandIndex = v->getBandIndex(d->band);
    } else if (d->bandTracked && bandIndex >= 0) {
        // The chosen band went during the drag: the place it named is gone.
        GridDragDropObject::acceptEvent();
        return;
    }
    v->beginUpdate();
    if (auto *c = qobject_cast<GridBandedTableColumn *>(column())) {
        const QPointer<GridBandedTableColumn> col = c;
        col->setVisible(true);
        // For a column -1 means no band was chosen, so it stays in the one it has.
        if (col && bandIndex >= 0)
            col->setBandIndex(bandIndex);
        // Band first, then a new row, then the row index, as rows are counted within a band. The
        // table column drop comes last, when the column already sits in its band and row.
        if (col && v && d->insertedRowIndex >= 0)
            v->createColumnRow(d->insertedRowIndex, col);
        if (col && d->sourceRowIndex >= 0)
            col->setRowIndex(d->sourceRowIndex);
        if (col && v)
            GridTableDragColumnObject::acceptEvent();
    } else if (auto *b = qobject_cast<GridTableBand *>(column())) {
        // A band skips the table column drop and calls the general one directly, since its place
        // is set by the band calls below.
        GridDragDropObject::acceptEvent();
        const QPointer<GridTableBand> band = b;
        band->setVisible(true);
        // A row position makes the band a new level above or below the chosen band, which needs a
        // valid index. Otherwise the band moves into the chosen parent, where -1 is passed on as
        // the top level.
        if (d->bandMovePosition == PreviousRowPosition || d->bandMovePosition == NextRowPosition) {
            if (band && v && bandIndex >= 0)
                v->createBandRow(band, bandIndex, d->bandMovePosition);
        } else {
            // The visual index is the band's place in its new parent's list,
            // counted as if it had already left its old place.
            if (band)
                band->setBandIndex(bandIndex);
            if (band && sourceVisualIndex() >= 0)
                band->setVisualIndex(sourceVisualIndex());
        }
    } else {
        GridDragDropObject::acceptEvent();
    }
    // Closes the beginUpdate above, unless the view was destroyed in between.
    if (v)
        v->endUpdate();
}
