// SPDX-License-Identifier: MIT
#include "gridcelldragobject.h"

#include <customshadoweffect.h>
#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcelloption.h>
#include <griddragwindows.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmimedata.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridselection.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtGui/qcursor.h>
#include <QtGui/qdrag.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qgraphicseffect.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace
{
// An internal move handles at most this many rows, by moveRows or by the
// insertion that stands in for it.
constexpr int MaxMovedRows = 10000;
// The row image shows at most this many rows.
constexpr int MaxImageRows = 10;

// Null options count as no row policy, so the caller falls back to cell behaviour: createDrag
// paints the cell image and acceptEvent turns a drop in the own grid into a copy.
bool isRowPolicy(const GridViewOptions *options)
{
    if (!options)
        return false;
    const auto policy = options->selectionPolicy();
    return policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
}
} // namespace

// Holds the state of two roles. As a drag's source it keeps the dragged indexes, their mime data
// and the image; as a drop handler it keeps the drop place and the arrows that mark it. An
// internal drop uses both halves: acceptEvent reads the indexes and internalData that startDrag
// stored.
class GridCellDragObjectPrivate
{
public:
    // Guarded because the signals emitted on the view run foreign code that may delete the grid.
    // After such an emit the methods test this pointer again before they go on.
    QPointer<GridViewBase> view;
    bool started = false;
    // Parented to the grid widget: gone with it.
    QPointer<ColumnArrowWidget> arrows[4];
    // The drop place in the terms of QAbstractItemModel::dropMimeData: a row from 0 to the row
    // count inserts before that row under this parent, while row and column -1 mean a drop onto
    // the parent item itself.
    QPersistentModelIndex parentModelIndex;
    int modelRow = -1;
    int modelColumn = -1;
    QPersistentModelIndex sourceIndex;
    // Owned here only between startDrag and createDrag, which releases it to the QDrag. After that
    // this pointer is null.
    std::unique_ptr<QMimeData> dragMimeData;
    // Persistent: a row removed while the drag runs drops out instead of
    // leaving an index into freed rows.
    QList<QPersistentModelIndex> indexes;
    // The dragged indexes in serialised form, made once at the start. It is attached to the mime
    // data only while the controller is asked about an internal drop or carries it out, and taken
    // off again afterwards.
    QByteArray internalData;
    QPixmap pixmap;
    // A drop of this drag was handled in this grid.
    bool droppedHere = false;

    QAbstractItemModel *model() const { return view ? view->model() : nullptr; }
    GridModelController *controller() const { return view ? view->modelController() : nullptr; }
    // The result holds plain indexes, good only until the model next changes. Code that moves,
    // inserts or removes rows must first copy them into persistent ones.
    QList<QModelIndex> liveIndexes() const
    {
        QList<QModelIndex> result;
        result.reserve(indexes.size());
        for (const QPersistentModelIndex &index : indexes) {
            if (index.isValid())
                result.append(index);
        }
        return result;
    }
    // Positions 1 to 4 map to slots 0 to 3, as the constructor filled them. Another value, or an
    // arrow already deleted together with the grid, gives null, so callers have to test the
    // result.
    ColumnArrowWidget *arrow(ColumnMovePosition position) const
    {
        const int slot = int(position) - 1;
        return slot >= 0 && slot < 4 ? arrows[slot].data() : nullptr;
    }
    void hideArrows()
    {
        for (const auto &a : arrows) {
            if (a)
                a->hide();
        }
    }
    // Shows the pair of the two positions at their places, hides the rest.
    void showArrows(ColumnMovePosition first, const QPoint &firstPos, ColumnMovePosition second,
                    const QPoint &secondPos)
    {
        // Goes through all four positions, not just the two asked for, so that a pair left from
        // the previous drop place disappears when the other pair is shown.
        for (int p = PreviousColumnPosition; p <= NextRowPosition; ++p) {
            ColumnArrowWidget *a = arrow(ColumnMovePosition(p));
            if (!a)
                continue;
            if (p == first || p == second) {
                a->move(p == first ? firstPos : secondPos);
                a->show();
            } else {
                a->hide();
            }
        }
    }
    // The source may be the grid widget, which createDrag names as the QDrag's source, or the
    // viewport. A drag from another application has no source object and counts as foreign.
    bool isInternal(const GridNativeDragObject *object) const
    {
        const QObject *source = object->sourceObject();
        if (!source || !view)
            return false;
        QWidget *grid = view->gridWidget();
        return source == grid || (grid && source == GridViewport::get(view->grid()));
    }
    // Without a view or options this is NoDragDrop, so the comparisons with InternalMove fail and
    // none of its special rules apply.
    QAbstractItemView::DragDropMode mode() const
    {
        return view && view->options() ? view->options()->dragDropMode() : QAbstractItemView::NoDragDrop;
    }
};

GridCellDragObject::GridCellDragObject(GridViewBase *view, GridTableCellPrimitive *cell, const QPoint &)
    : GridNativeDragObject(view ? GridViewport::get(view->grid()) : nullptr, cell)
    , zvl_d_GridCellDragObject(std::make_unique<GridCellDragObjectPrivate>())
{
    Q_D(GridCellDragObject);
    d->view = view;
    // These are the defaults from the options; a receiver of startDragDrop can still replace them
    // for a single drag.
    if (view && view->options())
        setSupportedDropActions(view->options()->supportedDropActions());
    if (cell)
        d->sourceIndex = cell->modelIndex();
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (grid) {
        const QColor shade = GridBase::themeManager()->shadeColor();
        // One per position, in the order of ColumnMovePosition.
        for (int p = PreviousColumnPosition; p <= NextRowPosition; ++p) {
            auto *a = new ColumnArrowWidget(grid, shade, ColumnMovePosition(p));
            a->hide();
            d->arrows[p - 1] = a;
        }
    }
}

GridCellDragObject::~GridCellDragObject()
{
    Q_D(GridCellDragObject);
    // Normally the grid outlives the drag, so the arrows have to go here and not with their
    // parent. If the grid went first the pointers are already null, and deleting null does
    // nothing.
    for (auto &a : d->arrows)
        delete a.data();
}

QModelIndex GridCellDragObject::parentModelIndex() const
{
    Q_D(const GridCellDragObject);
    return d->parentModelIndex;
}

void GridCellDragObject::setParentModelIndex(const QModelIndex &index)
{
    Q_D(GridCellDragObject);
    d->parentModelIndex = index;
}

int GridCellDragObject::modelRow() const
{
    Q_D(const GridCellDragObject);
    return d->modelRow;
}

void GridCellDragObject::setModelRow(int row)
{
    Q_D(GridCellDragObject);
    d->modelRow = row;
}

int GridCellDragObject::modelColumn() const
{
    Q_D(const GridCellDragObject);
    return d->modelColumn;
}

void GridCellDragObject::setModelColumn(int column)
{
    Q_D(GridCellDragObject);
    d->modelColumn = column;
}

GridViewBase *GridCellDragObject::view() const
{
    Q_D(const GridCellDragObject);
    return d->view;
}

bool GridCellDragObject::isStarted() const
{
    Q_D(const GridCellDragObject);
    return d->started;
}

QMimeData *GridCellDragObject::dragMimeData() const
{
    Q_D(const GridCellDragObject);
    return d->dragMimeData.get();
}

QList<QModelIndex> GridCellDragObject::indexes() const
{
    Q_D(const GridCellDragObject);
    return d->liveIndexes();
}

ColumnArrowWidget *GridCellDragObject::arrow(ColumnMovePosition position) const
{
    Q_D(const GridCellDragObject);
    return d->arrow(position);
}

// The started flag is set only once startDrag has agreed. It tells the roles apart later:
// beginEvent runs a QDrag and endEvent cleans up only when it is set, otherwise the object merely
// handles drops.
bool GridCellDragObject::initialize()
{
    Q_D(GridCellDragObject);
    if (!startDrag())
        return false;
    d->started = true;
    return GridNativeDragObject::initialize();
}

// Collects what will be dragged, lets a receiver of startDragDrop change or veto it, and then
// fixes the result in mime data and persistent indexes. It returns false, and no drag starts, when
// nothing draggable is left or no mime data comes about.
bool GridCellDragObject::startDrag()
{
    Q_D(GridCellDragObject);
    QAbstractItemModel *model = d->model();
    GridModelController *controller = d->controller();
    if (!model || !controller)
        return false;
    const bool modelItems = d->view->options()->modelItemsDragEnabled();
    // The item under the cursor decides first: if it is not drag enabled the drag is refused, even
    // when other selected items are. With modelItemsDragEnabled on, the item flags are not
    // consulted at all.
    if (!modelItems && !(model->flags(d->sourceIndex) & Qt::ItemIsDragEnabled))
        return false;

    QList<QModelIndex> list = controller->selection()->selectedIndexes();
    if (!modelItems) {
        list.removeIf([model](const QModelIndex &index) {
            return index.model() != model || !(model->flags(index) & Qt::ItemIsDragEnabled);
        });
    }

    DragArgs args(nullptr);
    args.setDefaultDropAction(defaultDropAction());
    args.setSupportedDropActions(supportedDropActions());
    args.setIndexes(list);
    QPointer<GridCellDragObject> self = this;
    Q_EMIT d->view->startDragDrop(&args);
    // A receiver may have deleted the grid (and with it this object).
    if (!self || !d->view || d->model() != model)
        return false;
    // A handled event that is not accepted cancels the drag. One that is accepted replaces the
    // actions, the index list and the image; an unhandled one leaves the grid's own choice in
    // place.
    if (args.isHandled()) {
        if (!args.isAccepted())
            return false;
        setDefaultDropAction(args.defaultDropAction());
        setSupportedDropActions(args.supportedDropActions());
        list = args.indexes();
        d->pixmap = args.pixmap();
    }
    // The receiver's data counts even when it did not mark the event handled.
    d->dragMimeData.reset(args.mimeData());
    // An empty list stops the drag only when the receiver gave no data of its own, so a receiver
    // can start a drag with nothing selected.
    if (!d->dragMimeData) {
        if (list.isEmpty())
            return false;
        d->dragMimeData.reset(controller->createMimeData(list));
    }
    d->indexes.clear();
    for (const QModelIndex &index : std::as_const(list))
        d->indexes.append(index);
    d->internalData = zvl_indexListToData(model, list);
    return d->dragMimeData != nullptr;
}

// Must follow a successful startDrag and can run once per drag, as it hands the mime data over. An
// image from the receiver wins; otherwise the selection policy chooses between painted rows and an
// icon with a count.
QDrag *GridCellDragObject::createDrag()
{
    Q_D(GridCellDragObject);
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    auto *drag = new QDrag(grid);
    QPixmap image = d->pixmap;
    if (image.isNull())
        image = isRowPolicy(d->view ? d->view->options() : nullptr) ? selectedRowsToPixmap() : selectedCellsToPixmap();
    if (!image.isNull()) {
        drag->setPixmap(image);
        // The hot spot is the middle of the bottom edge: an image of 200 by 80 gets (100, 80), so
        // it floats above the cursor and leaves the drop place and its arrows in view.
        drag->setHotSpot(QPoint(image.width() / 2, image.height()));
    }
    // QDrag takes ownership of the data, hence release() and not get(); keeping the pointer here
    // as well would delete it twice.
    drag->setMimeData(d->dragMimeData.release());
    d->pixmap = QPixmap();
    return drag;
}

// Lays the dragged rows out in a separate engine, paints them into an image and fades that image
// out. A null pixmap comes back when the view has no table rows panel or nothing was painted, and
// createDrag then sets no image.
QPixmap GridCellDragObject::selectedRowsToPixmap()
{
    Q_D(GridCellDragObject);
    GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    auto *rows = layout ? dynamic_cast<GridTableRowsPrimitive *>(layout->rowsPanel()) : nullptr;
    GridModelController *controller = d->controller();
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    if (!rows || !controller || !grid)
        return QPixmap();

    const bool horizontal = layout->viewOrientation() == Qt::Horizontal;
    // The old value is put back after rendering, so a call made during a real paint event leaves
    // the flag as it was. An early return between the two would leave it set on the widget.
    const bool painting = grid->testAttribute(Qt::WA_WState_InPaintEvent);
    grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    const int width = std::min(layout->width(), layout->getViewWidth());
    const int height = std::min(layout->height(), layout->getViewHeight());
    const int page = horizontal ? zvl_DPIScaled(400, grid) : zvl_DPIScaled(600, grid);
    // One side follows the layout, the other is a fixed page along the scroll axis. The lower
    // limit of 1 matters because a QImage with a zero side is null and cannot be painted on.
    QImage image(horizontal ? QSize(std::max(width, 1), page) : QSize(page, std::max(height, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    int extent = 0;
    {
        // The inner scope ends the painter before the image is read below, and drops the engine
        // with it.
        std::unique_ptr<GridTableRowsLayoutEngine> engine(rows->createPrinterLayoutEngine());
        engine->setRowMask(QRect(0, 0, width, height));
        engine->beginUpdate(horizontal ? width : height, page, 0, true);
        int last = -1;
        int taken = 0;
        for (const QModelIndex &index : d->liveIndexes()) {
            const GridRow row = controller->getGridRowByModelIndex(index);
            // Several cells of one row give the same grid row, which is to be painted once. Row
            // indexes 3, 3, 5, 4 paint rows 3 and 5: the second 3 repeats, and 4 is not above the
            // last row taken.
            if (!row.isValid() || row.rowIndex() <= last)
                continue;
            // The limit is tested before appending, so the eleventh distinct row ends the loop, as
            // does a row the engine does not take.
            if (taken == MaxImageRows || !engine->appendGridRow(row))
                break;
            last = row.rowIndex();
            ++taken;
        }
        engine->endUpdate();
        QPainter painter(&image);
        engine->render(&painter, extent);
    }
    grid->setAttribute(Qt::WA_WState_InPaintEvent, painting);

    // Crops the page to what was painted. Across the scroll axis the layout's size counts, along
    // it the extent from render: with a width of 300 and an extent of 120 in a horizontal view,
    // the result is 300 by 120.
    const int a = horizontal ? std::min(width, image.width()) : std::min(extent, image.width());
    const int b = horizontal ? std::min(extent, image.height()) : std::min(height, image.height());
    if (a <= 0 || b <= 0)
        return QPixmap();
    QPixmap result(a, b);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    QLinearGradient fade = zvl_create_gradient(Qt::white, QRect(0, 0, a - 10, b - 10));
    fade.setColorAt(1, Qt::transparent);
    painter.fillRect(result.rect(), fade);
    // The gradient is already in the pixmap and now serves as a mask: SourceIn keeps the row
    // image's colours and multiplies them by the alpha found there. Setting the mode before the
    // fill would lose the fade.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPoint(0, 0), image, QRect(0, 0, a, b));
    return result;
}

QPixmap GridCellDragObject::selectedCellsToPixmap()
{
    Q_D(GridCellDragObject);
    QPixmap pixmap(84, 84);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setOpacity(0.5);
        const QIcon icon = zvl_theme_icon(GridThemeManager::DragDropBoxIcon, QSize(64, 64),
                                          d->view ? d->view->grid() : nullptr);
        painter.drawPixmap((84 - 64) / 2, 0, icon.pixmap(64, 64));
        painter.setOpacity(0.7);
        QFont font = painter.font();
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const qsizetype count = d->indexes.size();
        const QString text = QString::number(count) + u' '
            + GridBase::tr_compatible(count == 1 ? ZvlGridCellString : ZvlGridCellsString);
        // Centres the text under the 64 pixel icon: a text 30 pixels wide starts at (84 - 30) / 2
        // = 27, with its baseline at 79 of 84.
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        painter.drawText((84 - textWidth) / 2, 79, text);
    }
    // The function deletes the effect.
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor(40, 40, 40, 245));
    shadow->setOffset(0, 10);
    shadow->setBlurRadius(50);
    return zvl_apply_effect_to_pixmap(pixmap, shadow, 1.0);
}

// For a started drag this runs the whole operation: exec returns only when the drag is over. For a
// mere drop handler it just decides whether the target is refused.
void GridCellDragObject::beginEvent()
{
    Q_D(GridCellDragObject);
    if (!d->started) {
        // A drop handler only: a move-only grid refuses copies from elsewhere.
        if (d->mode() == QAbstractItemView::InternalMove && defaultDropAction() != Qt::CopyAction)
            setTarget(nullptr);
        return;
    }
    // The platform runs the drag; the cursor is its business, so no override
    // cursor is pushed here.
    QPointer<GridCellDragObject> self = this;
    // The drag is a child of the grid widget, so it can be deleted while exec is running; the
    // guarded pointer keeps deleteLater from touching freed memory.
    QPointer<QDrag> drag = createDrag();
    const Qt::DropAction action = drag->exec(supportedDropActions(), defaultDropAction());
    if (drag)
        drag->deleteLater();
    // The grid (and with it this object) may have gone during the drag.
    if (!self)
        return;
    // The default action now carries the outcome of the drag, and endEvent reads it to decide
    // whether the source rows are removed. It therefore has to be set before stopDragDrop.
    setDefaultDropAction(action);
    stopDragDrop();
}

void GridCellDragObject::moveEvent(const QPoint &)
{
    Q_D(GridCellDragObject);
    if (!d->isInternal(this) && d->mode() == QAbstractItemView::InternalMove
        && defaultDropAction() != Qt::CopyAction)
        setTarget(nullptr);
    // With no target the old drop place must not survive, or a later drop could use it. Scrolling
    // at the edge is still checked below, target or not.
    if (!target()) {
        d->modelRow = -1;
        d->modelColumn = -1;
        d->parentModelIndex = QPersistentModelIndex();
        d->hideArrows();
    }
    if (d->view && d->view->layout())
        d->view->layout()->checkAutoScrollToCursor(QCursor::pos());
}

// Cells are handled by checkCell and the rest by checkRow. A null primitive, or one that is not a
// data row, reaches checkRow as null and means appending at the end.
bool GridCellDragObject::checkDragDropEvent(ColumnMovePosition position, bool cellTarget, GraphicPrimitive *primitive)
{
    if (cellTarget && primitive)
        return checkCell(position, dynamic_cast<GridTableCellPrimitive *>(primitive));
    return checkRow(position, dynamic_cast<GridDataRowPrimitive *>(primitive));
}

// Turns a place next to a grid row into a model row and parent, asks whether the data may go
// there, and only then shows the arrows. The place has to be stored first, since
// modelMimeDataAccepted reads it from the private data.
bool GridCellDragObject::checkRow(ColumnMovePosition position, GridDataRowPrimitive *row)
{
    Q_D(GridCellDragObject);
    d->modelColumn = 0;
    d->modelRow = -1;
    d->parentModelIndex = QPersistentModelIndex();
    QAbstractItemModel *model = d->model();
    GridModelController *controller = d->controller();
    GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr;
    if (!model || !controller || !layout)
        return false;

    GridDataRowPrimitive *arrowRow = row;
    if (row && row->item()) {
        const GridRow r = row->item()->gridRowValue();
        const QModelIndex i = r.modelIndex(0);
        if (!i.isValid())
            return false;
        bool placed = false;
        if (position == NextRowPosition) {
            if (r.rowIndex() + 1 < d->view->getRowCount()) {
                // Below an expanded row the next grid row is its first child, so the place becomes
                // row 0 under this row. Below the last child of a branch the next row has another
                // parent; the test fails and i.row() + 1 keeps the drop inside the branch.
                const QModelIndex j = controller->getGridRow(r.rowIndex() + 1).modelIndex(0);
                if (j.isValid() && (model->parent(i) == model->parent(j) || model->parent(j) == i)) {
                    // Before the next row, which may be this row's first child.
                    d->modelRow = j.row();
                    d->parentModelIndex = model->parent(j);
                    placed = true;
                }
            }
            if (!placed) {
                d->modelRow = i.row() + 1;
                d->parentModelIndex = model->parent(i);
            }
        } else {
            d->modelRow = i.row();
            d->parentModelIndex = model->parent(i);
        }
    } else {
        // Appended: the line goes under the last row shown, or at the top
        // of an empty panel.
        auto *rows = dynamic_cast<GridTableRowsPrimitive *>(layout->rowsPanel());
        GridRowLayoutItem *last = rows && rows->engine() ? rows->engine()->lastRowLayoutItem() : nullptr;
        arrowRow = last && last->isDataType() ? last->dataRowGP() : nullptr;
        position = arrowRow ? NextRowPosition : PreviousRowPosition;
        d->parentModelIndex = controller->parentIndex();
        // The row count is the place after the last row: with 5 rows under the parent the drop
        // inserts at 5.
        d->modelRow = model->rowCount(d->parentModelIndex);
    }

    if (!modelMimeDataAccepted())
        return false;

    GraphicPrimitive *panel = layout->rowsPanel();
    if (!panel)
        return true;
    const QRect p(panel->mapToGlobal(QPoint(0, 0)), panel->rect().size());
    QRect q = p;
    if (arrowRow) {
        const QRect content = arrowRow->paintContentRect(false)
                                  .adjusted(-arrowRow->borderLeft(), -arrowRow->borderTop(),
                                            arrowRow->borderRight(), arrowRow->borderBottom());
        q = QRect(arrowRow->mapToGlobal(content.topLeft()), content.size());
    }
    // Row and panel are both in global coordinates. The intersection keeps the arrows on the
    // visible part when the row is partly scrolled out.
    const QRect e = q & p;
    // QRect::bottom() is the last line inside the rectangle, hence the 1: a row at 100 with a
    // height of 20 has bottom 119, and the drop line lies at 120.
    const int y = position == PreviousRowPosition ? e.top() : e.bottom() + 1;
    const ColumnArrowWidget *a = d->arrow(NextColumnPosition);
    const QSize size = a ? a->size() : QSize();
    d->showArrows(NextColumnPosition, QPoint(e.left() - size.width(), y - size.height() / 2 - 1),
                  PreviousColumnPosition, QPoint(e.right(), y - size.height() / 2 - 1));
    return true;
}

bool GridCellDragObject::checkCell(ColumnMovePosition position, GridTableCellPrimitive *cell)
{
    Q_D(GridCellDragObject);
    if (!cell)
        return checkRow(position, nullptr);
    const GridModelDataBinding *binding = cell->dataBinding();
    const QModelIndex cellIndex = cell->modelIndex();
    const int bindingColumn = binding && cellIndex.isValid() ? cellIndex.column() : -1;
    if (position == PreviousRowPosition || position == NextRowPosition) {
        auto *row = dynamic_cast<GridDataRowPrimitive *>(cell->parentGP());
        const bool answer = checkRow(position, row);
        // Has to come after checkRow, which resets the column to 0. A cell without a binding or a
        // valid index gives -1.
        d->modelColumn = bindingColumn;
        return answer;
    }
    // Onto the cell's own item.
    d->parentModelIndex = cellIndex;
    d->modelRow = -1;
    d->modelColumn = -1;
    if (!modelMimeDataAccepted())
        return false;
    const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
    const ColumnArrowWidget *a = d->arrow(NextRowPosition);
    const QSize size = a ? a->size() : QSize();
    // Centres the arrows on the cell: an origin of 100, a width of 80 and an arrow 16 wide give
    // 100 + 40 - 8 = 132. One arrow stands above the cell, the other below.
    const int x = origin.x() + cell->width() / 2 - size.width() / 2;
    d->showArrows(NextRowPosition, QPoint(x, origin.y() - size.height()), PreviousRowPosition,
                  QPoint(x, origin.y() + cell->height()));
    return true;
}

// Asks about the stored drop place. A receiver of checkDragDrop that handles the event has the
// final word; otherwise the controller decides.
bool GridCellDragObject::modelMimeDataAccepted()
{
    Q_D(GridCellDragObject);
    QMimeData *data = mimeData();
    GridModelController *controller = d->controller();
    if (!data || !controller)
        return false;
    const bool internal = d->isInternal(this);
    const Qt::DropAction action = d->mode() == QAbstractItemView::InternalMove && internal ? Qt::MoveAction
                                                                                           : defaultDropAction();
    DragDropArgs args(data, d->modelRow, d->modelColumn, d->parentModelIndex);
    args.setDefaultDropAction(action);
    QPointer<GridCellDragObject> self = this;
    Q_EMIT d->view->checkDragDrop(&args);
    if (!self || !d->view)
        return false;
    if (args.isHandled())
        return args.isAccepted();
    // Fetched again because the receiver may have changed the view's controller during the signal.
    controller = d->controller();
    if (!controller)
        return false;
    if (internal)
        data->setData(zarvelIndexListMimeType, d->internalData);
    const bool answer = controller->canDropMimeData(data, action, d->modelRow, d->modelColumn, d->parentModelIndex);
    // Also when not added: foreign data never carries another grid's list.
    data->removeFormat(zarvelIndexListMimeType);
    return answer;
}

// Carries the drop out at the place the last check stored. A receiver of dragDrop may take over
// entirely; otherwise rows are moved in place in InternalMove mode, and in the other cases the
// data is inserted through the controller.
void GridCellDragObject::acceptEvent()
{
    Q_D(GridCellDragObject);
    QMimeData *data = mimeData();
    if (!data || !d->view || !d->controller())
        return;
    bool internal = d->isInternal(this);
    Qt::DropAction action = internal && d->mode() == QAbstractItemView::InternalMove ? Qt::MoveAction
                                                                                    : defaultDropAction();
    const GridViewOptions *options = d->view->options();
    if (isRowPolicy(options)) {
        d->modelColumn = 0;
    } else if (internal) {
        // Cells dropped in their own grid are copied, never moved.
        internal = false;
        action = Qt::CopyAction;
    }

    DragDropArgs args(data, d->modelRow, d->modelColumn, d->parentModelIndex);
    args.setDefaultDropAction(action);
    QPointer<GridCellDragObject> self = this;
    Q_EMIT d->view->dragDrop(&args);
    if (!self)
        return;
    // Set even when the receiver handles the drop, so that endEvent does not remove the source
    // rows a second time after a move within this grid.
    d->droppedHere = true;
    if (args.isHandled())
        return;
    QPointer<GridViewBase> view = d->view;
    GridModelController *controller = d->controller();
    QAbstractItemModel *model = d->model();
    if (!view || !controller || !model)
        return;

    if (internal)
        data->setData(zarvelIndexListMimeType, d->internalData);
    if (internal && d->mode() == QAbstractItemView::InternalMove) {
        view->beginUpdate();
        QList<QModelIndex> rows = zvl_getRowsFromIndexList(d->liveIndexes());
        // The dragged order (top to bottom) is kept at the new place.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
            const QModelIndex pa = a.parent();
            const QModelIndex pb = b.parent();
            // Rows of one parent share the first two parts of the key and so sort by their own
            // row; the parent parts keep each parent's rows together.
            return std::make_tuple(pa.internalId(), pa.row(), a.row()) < std::make_tuple(pb.internalId(), pb.row(), b.row());
        });
        // Each move or insertion shifts other rows, so the plain indexes would be stale after the
        // first one.
        QList<QPersistentModelIndex> persistent;
        persistent.reserve(rows.size());
        for (const QModelIndex &index : std::as_const(rows))
            persistent.append(index);

        bool moved = false;
        if (persistent.size() <= MaxMovedRows) {
            const QPersistentModelIndex destParent = d->parentModelIndex;
            // Each row goes before the row that was at the drop place, so the
            // rows keep their order whichever way they move.
            const QPersistentModelIndex anchor = d->modelRow >= 0 && d->modelRow < model->rowCount(destParent)
                ? QPersistentModelIndex(model->index(d->modelRow, 0, destParent))
                : QPersistentModelIndex();
            for (const QPersistentModelIndex &row : std::as_const(persistent)) {
                if (!row.isValid())
                    continue;
                // The anchor's row is read anew for each move. Dragging rows 4 and 5 to place 1
                // sends row 4 to 1, which pushes the anchor to 2, and row 5 then goes to 2; a
                // fixed 1 would reverse them. Without an anchor the rows go to the end.
                const int dest = anchor.isValid() ? anchor.row() : model->rowCount(destParent);
                // The default moveRows of QAbstractItemModel returns false, which leads to the
                // insertion below. A single successful move rules that out, as inserting as well
                // would duplicate the row.
                if (model->moveRows(row.parent(), row.row(), 1, destParent, dest))
                    moved = true;
            }
        }
        QList<QPersistentModelIndex> inserted;
        if (!moved) {
            // The model moves nothing: insert the data and drop the originals.
            for (const QModelIndex &index :
                 controller->dropMimeData(data, action, d->modelRow, d->modelColumn, d->parentModelIndex))
                inserted.append(index);
            // The originals go only after something was inserted, so a refused drop loses no rows.
            // The index list is refilled because removeDraggedContent works from it, and the
            // persistent indexes have followed the shift: with one row inserted at 1, the original
            // at 5 is now at 6.
            if (!inserted.isEmpty()) {
                d->indexes.clear();
                for (const QPersistentModelIndex &row : std::as_const(persistent))
                    d->indexes.append(row);
                removeDraggedContent();
            }
        }
        if (view)
            view->endUpdate();
        // The inserted rows become the selection once the grid has its rows
        // again, the first of them focused.
        controller = view ? view->modelController() : nullptr;
        if (controller && !inserted.isEmpty()) {
            QList<GridCellSelectionRange> ranges;
            // At least 1, so the last column of the ranges below never becomes -1 in a model
            // without columns.
            const int columns = std::max(controller->getModelColumnCount(), 1);
            GridRow focus;
            for (const QPersistentModelIndex &index : std::as_const(inserted)) {
                const GridRow row = index.isValid() ? controller->getGridRowByModelIndex(index) : GridRow();
                if (!row.isValid())
                    continue;
                if (!focus.isValid())
                    focus = row;
                ranges.append(GridCellSelectionRange(controller, GridCell(row, 0), GridCell(row, columns - 1)));
            }
            controller->clearSelect();
            if (focus.isValid())
                controller->setFocusCell(focus, controller->focusedColumnIndex());
            if (!ranges.isEmpty())
                controller->selectRanges(ranges, Zarvel::Select);
        }
    } else {
        // Takes foreign data, cells copied within the grid, and internal row drops in modes other
        // than InternalMove.
        view->beginUpdate();
        const QList<QModelIndex> inserted =
            controller->dropMimeData(data, action, d->modelRow, d->modelColumn, d->parentModelIndex);
        // Rows moved within their own grid leave their old place here: the
        // end of the drag only removes rows that went elsewhere.
        if (internal && action == Qt::MoveAction && !inserted.isEmpty())
            removeDraggedContent();
        if (view)
            view->endUpdate();
    }
    if (!self)
        return;
    data->removeFormat(zarvelIndexListMimeType);
    d->indexes.clear();
    d->internalData.clear();
    setDefaultDropAction(action);
}

void GridCellDragObject::endEvent()
{
    Q_D(GridCellDragObject);
    GridNativeDragObject::endEvent();
    if (!d->started || !d->view)
        return;
    DragArgs args(nullptr);
    args.setDefaultDropAction(defaultDropAction());
    QPointer<GridCellDragObject> self = this;
    Q_EMIT d->view->endDragDrop(&args);
    if (!self || !d->view)
        return;
    // Removes the source rows only after a move that ended outside this grid and that no receiver
    // handled. A move inside it has already been settled by acceptEvent.
    if (!args.isHandled() && defaultDropAction() == Qt::MoveAction && !d->droppedHere)
        removeDraggedContent();
}

void GridCellDragObject::removeDraggedContent()
{
    Q_D(GridCellDragObject);
    QAbstractItemModel *model = d->model();
    if (model) {
        // Whole rows, bottom up per parent so that earlier rows keep their
        // place; adjacent rows go in one call.
        std::map<QPersistentModelIndex, QList<int>> byParent;
        // The key is persistent because removing rows under one parent can shift another parent
        // that is still waiting its turn.
        for (const QModelIndex &row : zvl_getRowsFromIndexList(d->liveIndexes()))
            byParent[QPersistentModelIndex(row.parent())].append(row.row());
        QPointer<GridViewBase> view = d->view;
        if (view)
            view->beginUpdate();
        for (auto &[parent, rows] : byParent) {
            // Top-level rows have an invalid parent, whose model is null; the second condition
            // lets them through.
            if (parent.model() != model && parent.isValid())
                continue;
            std::sort(rows.begin(), rows.end(), std::greater<int>());
            // Each pass takes one run of adjacent rows from the descending list: 7, 6, 5, 2
            // becomes removeRows(5, 3) and then removeRows(2, 1). The last entry of a run is its
            // lowest row, hence rows[j - 1] as the start.
            for (qsizetype i = 0; i < rows.size();) {
                qsizetype j = i + 1;
                while (j < rows.size() && rows[j] == rows[j - 1] - 1)
                    ++j;
                model->removeRows(rows[j - 1], int(j - i), parent);
                i = j;
            }
        }
        if (view)
            view->endUpdate();
    }
    // Emptied so that a second call finds no rows to remove.
    d->indexes.clear();
    d->internalData.clear();
}
