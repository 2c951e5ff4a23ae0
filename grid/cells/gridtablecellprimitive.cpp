// SPDX-License-Identifier: MIT
#include "gridtablecellprimitive.h"
#include "gridtablecellprimitive_p.h"

#include "gridcellrowitem_p.h"
#include "gridtablecellbuttongraphic.h"

#include <effects.h>
#include <graphiccontrol_p.h>
#include <graphicpainthelpers.h>
#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridcellclickhandler.h>
#include <zarvel.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtooltip.h>

namespace
{
// Decides whether isSelected asks about the whole row or the single cell. A null view, or one
// without options, counts as cell selection.
bool isRowPolicy(const GridViewBase *view)
{
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (!options)
        return false;
    const GridViewOptions::SelectionPolicy policy = options->selectionPolicy();
    return policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
}

// The widget whose style paints the cells as item-view items: the grid, as
// for the rows, until the style-sheet record chooses the painting widget.
QWidget *cellPaintWidget(const GridViewBase *view)
{
    return view ? view->gridWidget() : nullptr;
}
} // namespace

// --- abstract cell ---------------------------------------------------------------

GridTableCellPrimitiveAbstract::GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent,
                                                               GridCellRowItem *rowItem, const GridColumn *column)
    : EmbedGraphicPrimitive(parent)
    , zvl_d_GridTableCellPrimitiveAbstract(std::make_unique<GridTableCellPrimitiveAbstractPrivate>(this))
{
    // The private part only stores these pointers. Rows, column and view can go away during a
    // cell's work, so the methods below test them before use instead of counting on what was
    // passed here.
    Q_D(GridTableCellPrimitiveAbstract);
    d->view = view;
    d->column = column;
    d->rowItem = rowItem;
}

GridTableCellPrimitiveAbstract::~GridTableCellPrimitiveAbstract()
{
    // Code that still holds a copy of this flag, such as a paintEvent or loadQueuedData further up
    // the stack, or the posted load, learns from it that the cell has ended. The flag is shared,
    // so it can be read after the private part is gone.
    Q_D(GridTableCellPrimitiveAbstract);
    *d->painting = false;
}

GridViewBase *GridTableCellPrimitiveAbstract::view() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    return d->view;
}

const GridColumn *GridTableCellPrimitiveAbstract::column() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    return d->column.data();
}

GridCellRowItem *GridTableCellPrimitiveAbstract::rowItem() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    return d->rowItem;
}

// An invalid row stands for a cell without a row item, so callers test isValid() before they use
// the result.
GridRow GridTableCellPrimitiveAbstract::gridRow() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    const GridCellRowItem *item = d->rowItem;
    return item ? item->gridRowValue() : GridRow();
}

// A cell without a column stands in for whatever column has the focus, so a click on it lands
// there. hitColumnIndex makes no such substitution: with column 3 focused, this gives 3 and
// hitColumnIndex gives -1.
int GridTableCellPrimitiveAbstract::columnIndex() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    if (d->column)
        return d->column->index();
    const GridModelController *controller = d->view ? d->view->modelController() : nullptr;
    return controller ? controller->focusedColumnIndex() : -1;
}

// Gives -1 for a cell without a valid row, so hit information never carries a stale row number.
int GridTableCellPrimitiveAbstract::hitRowIndex() const
{
    const GridRow row = gridRow();
    return row.isValid() ? row.rowIndex() : -1;
}

int GridTableCellPrimitiveAbstract::hitColumnIndex() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    const GridColumn *column = d->column;
    return column ? column->index() : -1;
}

// Marks the shown value as out of date and posts a load; nothing is read here. The cell stays
// dirty until loadData calls clearDataDirty, so a load that is skipped while the cell is out of
// sight is made up for at its next paint.
void GridTableCellPrimitiveAbstract::setDataDirty()
{
    Q_D(GridTableCellPrimitiveAbstract);
    d->dataDirty = true;
    // fadeDue lets the next paint alone decide on a fade, and restartFade tells that paint that an
    // effect still running belongs to the previous data.
    d->fadeDue = true;
    d->restartFade = true;
    // A reload for changed data shows at once; only a row that just came
    // into view fades in.
    if (d->view && d->view->applyingStates() != GridViewBase::NoChanges)
        d->fadeAllowed = false;
    else
        d->fadeAllowed = d->rowItem && d->rowItem->isJustShowed();
    queueLoad();
}

// Posts at most one load at a time: ten setDataDirty calls before the event loop runs again end in
// a single loadQueuedData. A view that is being destroyed gets no more loads.
void GridTableCellPrimitiveAbstract::queueLoad()
{
    Q_D(GridTableCellPrimitiveAbstract);
    if (d->loadQueued || !d->view || d->view->isDestroying())
        return;
    d->loadQueued = true;
    // Posted at normal priority, the step runs before the paint that Qt
    // posts at low priority for the same change. It goes with the view.
    QMetaObject::invokeMethod(
        d->view,
        [this, alive = std::weak_ptr<bool>(d->painting)] {
            // The view is the context of the call, but the cell can die before its view does. The
            // weak pointer finds out without keeping the flag alive: it fails to lock once the
            // cell's private part is gone, and a false value means the destructor has begun.
            const std::shared_ptr<bool> cell = alive.lock();
            if (cell && *cell)
                loadQueuedData();
        },
        Qt::QueuedConnection);
}

void GridTableCellPrimitiveAbstract::loadQueuedData()
{
    Q_D(GridTableCellPrimitiveAbstract);
    // Cleared before anything else, so a setDataDirty that comes in while the data loads can post
    // a fresh load.
    d->loadQueued = false;
    // The paint's request counts for one load only. The next load that no paint asked for has to
    // pass the visibility test again.
    const bool painted = std::exchange(d->loadForPaint, false);
    // The data may already be fresh here, for instance because a print pass loaded it between the
    // posting and this call.
    if (!d->dataDirty || !d->view || d->view->isDestroying())
        return;
    // Only a cell that can show loads, as painting loaded only those; one
    // that comes into sight later queues its load when it first paints.
    const GraphicControl *host = control();
    // A cell that was just painted is known to be in sight and skips this test. Otherwise the cell
    // must lie on a visible control and overlap its area; if not, it stays dirty and the return
    // costs nothing but the check.
    if (!painted
        && (!host || !host->isVisible() || !visibleOnScreen()
            || !host->rect().intersects(translateToSiteRect(rect()))))
        return;
    // The host may delete the cell, its row, the view or the grid.
    const std::shared_ptr<bool> alive = d->painting;
    // The flag is read after loadData through the local copy, because the member that holds it may
    // have been destroyed with the cell.
    loadData();
    if (*alive)
        update();
}

bool GridTableCellPrimitiveAbstract::isDataDirty() const
{
    Q_D(const GridTableCellPrimitiveAbstract);
    return d->dataDirty;
}

void GridTableCellPrimitiveAbstract::clearDataDirty()
{
    Q_D(GridTableCellPrimitiveAbstract);
    d->dataDirty = false;
}

// Draws the cell's item through the widget's style and then, if all conditions hold, the focus
// frame. The value itself is left to paintContent, which paintEvent calls afterwards, so the value
// lies on top of all that is drawn here.
void GridTableCellPrimitiveAbstract::paintViewItem(QPainter &painter, const GridEditorStyleOption &option)
{
    Q_D(GridTableCellPrimitiveAbstract);
    QWidget *widget = cellPaintWidget(d->view);
    if (!widget)
        return;
    const QStyle *style = widget->style();
    if (option.state.testFlag(QStyle::State_Selected) && option.backgroundBrush.style() != Qt::NoBrush) {
        // A style lays its selection over the item's background, which
        // would hide the model's colour whatever the selected decoration's
        // opacity: the selection goes first, the colour (already at that
        // opacity) over it, then the item's content without a second
        // selection over both.
        GridEditorStyleOption panel = option;
        // Without its brush the panel is the style's selection alone. The brush is then filled by
        // hand, so that it is laid down once and in the right order.
        panel.backgroundBrush = QBrush();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, &painter, widget);
        painter.fillRect(option.rect, option.backgroundBrush);
        GridEditorStyleOption content = panel;
        // With the selected state gone the style would pick the normal text colour, so the
        // highlighted colour is copied into Text. All three groups need it, since the style
        // chooses one by whether the window is active and the item enabled.
        content.state &= ~QStyle::State_Selected;
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            content.palette.setBrush(group, QPalette::Text, option.palette.brush(group, QPalette::HighlightedText));
        style->drawControl(QStyle::CE_ItemViewItem, &content, &painter, widget);
    } else {
        style->drawControl(QStyle::CE_ItemViewItem, &option, &painter, widget);
    }

    // The frame needs the option switched on, the cell's own focus state and a control that really
    // has the keyboard focus. A grid that loses the focus therefore drops the frame while its
    // focused cell stays the same.
    const GridViewOptions *options = d->view->options();
    if (!options || !options->focusFrameEnabled() || !option.state.testFlag(QStyle::State_HasFocus))
        return;
    const GraphicControl *host = control();
    if (!host || !host->hasFocus())
        return;
    // While the new-item row is edited, the frame belongs to its row alone.
    const GridModelController *controller = d->view->modelController();
    if (controller && controller->isNewRowMode() && !(d->rowItem && d->rowItem->isNewRowItem()))
        return;
    // An open editor shows its own caret instead.
    if (const auto *cell = castPrimitiveTo<GridTableCellPrimitive>(this)) {
        GridEditor *editor = cell->visibleEditor();
        if (editor && editor->isEditMode())
            return;
    }
    // The frame is drawn in the text colour that goes with the background, so it stands out on a
    // selected cell as well as on a plain one.
    const QBrush brush = option.palette.brush(QPalette::Current, option.state.testFlag(QStyle::State_Selected)
                                                                     ? QPalette::HighlightedText
                                                                     : QPalette::Text);
    zvl_draw_focus_frame(painter, brush.color(), option.rect, widget);
}

// Paints the background first and the value second, with the fade and the pending load in between.
// The background is drawn even when the method returns early, so a cell that waits for its data
// shows its selection and colours already.
void GridTableCellPrimitiveAbstract::paintEvent(QPainter &painter)
{
    Q_D(GridTableCellPrimitiveAbstract);
    // Loading and painting the value ask the host (the editor's update, the
    // value's text), who may take the cell away meanwhile: then nothing of
    // it is touched any more.
    const std::shared_ptr<bool> alive = d->painting;
    // Inside the widget's paint event the value is not loaded (see
    // setDataDirty): the content waits for the queued load. A print pass
    // paints outside it and loads at once.
    const GraphicControl *host = control();
    const bool inPaintEvent = host && host->testAttribute(Qt::WA_WState_InPaintEvent);
    // Answers whether painting may go on. Inside a paint event it only queues the load and says
    // no, and the update() after that load brings the cell back here with clean data. Outside one
    // it loads now and says no only if the cell died on the way.
    const auto load = [this, d, &alive, inPaintEvent] {
        if (inPaintEvent) {
            d->loadForPaint = true;
            queueLoad();
            return false;
        }
        loadData();
        return *alive;
    };
    GridEditorStyleOption option;
    initEditorOption(option);
    // The value's text is the editor's to paint. With no text, mark or state
    // of its own the item is its background alone: the style need not lay
    // out an empty text to find that out.
    const QStyleOptionViewItem::ViewItemFeatures features = option.features;
    // Any of these states can make the style draw something for an item with no text, so such an
    // item keeps its display feature. An empty cell under the pointer, for example, is still drawn
    // in full.
    constexpr QStyle::State marked = QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus;
    constexpr QStyleOptionViewItem::ViewItemFeatures placed
        = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (option.text.isEmpty() && !(option.state & marked) && !(features & placed) && option.icon.isNull())
        option.features &= ~QStyleOptionViewItem::HasDisplay;
    paintViewItem(painter, option);
    // The features are put back because the same option goes on to the editor in paintContent,
    // which should see them as the row item set them.
    option.features = features;

    // A fade needs a row that scrolled into view, the row's fast scroll effect and the first paint
    // since setDataDirty. The next line uses up that first paint, so a repaint for hover or
    // selection does not fade the cell again.
    const bool fade = d->fadeAllowed && d->rowItem && d->rowItem->fastScrollEffect() && d->fadeDue;
    d->fadeDue = false;
    Effects *effects = control() ? control()->effects() : nullptr;
    SmoothEffect *effect = effects ? effects->findEffect(this) : nullptr;
    if (!effect) {
        // The first paint of a fading cell starts the effect and leaves without loading. A later
        // frame finds the effect, sees that the data is still dirty and queues the load; the
        // frames after the load then draw the value.
        if (fade && effects) {
            auto *smooth = new SmoothEffect(this);
            smooth->startEffect(ZvlGridFastScrollEffectDuration);
            // The effect just started belongs to the current data. Left set, the flag would make
            // the next frame start it over, and the fade would not get past its beginning.
            d->restartFade = false;
            effects->run(smooth);
            // The content appears with the effect's next frames.
            return;
        }
        if (d->dataDirty && !load())
            return;
        paintContent(painter, option);
        return;
    }
    // The data changed while an older fade was running. It either starts again for the new data or
    // is stopped, and the value is then drawn at full strength.
    if (d->restartFade) {
        if (fade) {
            effect->startEffect(ZvlGridFastScrollEffectDuration);
            d->restartFade = false;
            effects->run(effect);
            return;
        }
        effects->stop(effect);
        if (d->dataDirty && !load())
            return;
        paintContent(painter, option);
        return;
    }
    if (d->dataDirty && !load())
        return;
    // The effect's buffer has to match the cell, whose size may have changed since the last frame,
    // for example while a column is being resized.
    const QRect bounded = boundedRect();
    if (effect->paintBufferSize() != bounded.size())
        effect->setPaintBufferSize(bounded.width(), bounded.height());
    const double opacity = painter.opacity();
    // The fade multiplies the opacity already on the painter instead of replacing it: 0.8 with a
    // factor of 0.5 paints at 0.4. The old value is restored below, since the painter goes on to
    // other primitives.
    painter.setOpacity(opacity * effect->nextFactor());
    paintContent(painter, option);
    painter.setOpacity(opacity);
}

namespace
{
// Ctrl, or a cell without a column, only selects: no editor opens.
bool selectsOnly(const GridTableCellPrimitiveAbstract *cell, const QMouseEvent *event)
{
    return !cell->column() || event->modifiers().testFlag(Qt::ControlModifier);
}

// The editor's share of a mouse step goes to the control's pressed cell:
// the click handler's focus move may have replaced or deleted this one.
void passToPressedCell(const QPointer<GraphicControl> &control, const QPointer<GridViewBase> &view,
                       QMouseEvent *event, QPoint pos, void (GridTableCellPrimitiveAbstract::*step)(const QPoint &, QMouseEvent *))
{
    // Both pointers are guarded because the click handler has just run code that may have deleted
    // the grid. This is a free function for the same reason: it uses nothing of the cell that
    // received the event.
    if (!control || !view)
        return;
    // The pressed primitive need not be a cell; then the cast gives null and the step ends here.
    auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(control->pressedGP());
    if (!cell)
        return;
    cell->setNewPressedCellPrimitive(event, pos);
    // Read again, since the call above may have made another cell the pressed one. Its pos is
    // changed along with it, so cell and position belong together from here on.
    cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(control->pressedGP());
    // An editor the step itself opened gets the event only when its policy
    // eats mouse events.
    if (cell && (!view->isEditorShown() || view->checkActivationEditorPolicy(GridEditor::EatingMouseEvents)))
        (cell->*step)(pos, event);
}
} // namespace

// Moves the pressed state to the cell now under the pointer and rewrites pos in that cell's
// coordinates. With the pointer at (130, 45) on the control and the new cell starting at (100,
// 40), pos becomes (30, 5). If the same cell is still there, pos keeps its value.
void GridTableCellPrimitiveAbstract::setNewPressedCellPrimitive(QMouseEvent *event, QPoint &pos)
{
    GraphicControl *control = this->control();
    if (!control || !event)
        return;
    const QPoint at = event->position().toPoint();
    auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(control->hitTest(at));
    if (!cell || cell == control->pressedGP())
        return;
    control->setPressedGP(cell);
    pos = cell->mapFromSite(at);
}

// Starts a click: a new handler remembers the row and column, and release and double click fetch
// it back from the view. The cell may be replaced between press and release, so the state of the
// click cannot live in the cell.
void GridTableCellPrimitiveAbstract::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    event->setAccepted(false);
    QPointer<GridViewBase> view = this->view();
    QPointer<GraphicControl> control = this->control();
    if (!view || !control)
        return;
    // Worked out before the handler runs, as it reads this cell's column and the cell may not
    // exist afterwards.
    const bool selectOnly = selectsOnly(this, event);
    view->setCellClickHandler(new CellMouseClickHandler(view, gridRow(), columnIndex()));
    // Reset before each step, so that passToPressedCell sees the flag set only when this very step
    // opened an editor.
    view->setEditorShown(false);
    if (!view->cellClickHandler()->mousePress(event, selectOnly))
        return;
    passToPressedCell(control, view, event, pos, &GridTableCellPrimitiveAbstract::handler_mousePressEvent);
}

void GridTableCellPrimitiveAbstract::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    event->setAccepted(false);
    QPointer<GridViewBase> view = this->view();
    QPointer<GraphicControl> control = this->control();
    CellMouseClickHandler *handler = view ? view->cellClickHandler() : nullptr;
    // A release without a press of its own is ignored, for instance when the button went down
    // outside the cells. After a double click the release still counts, even though the handler is
    // no longer in its pressed state.
    if (!handler || (!handler->isPressed() && !handler->isDblClicked()))
        return;
    const bool selectOnly = selectsOnly(this, event);
    view->setEditorShown(false);
    // The signals' receivers may delete this cell, the view or the grid.
    handler->mouseRelease(event, selectOnly);
    passToPressedCell(control, view, event, pos, &GridTableCellPrimitiveAbstract::handler_mouseReleaseEvent);
}

void GridTableCellPrimitiveAbstract::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    event->setAccepted(false);
    QPointer<GridViewBase> view = this->view();
    QPointer<GraphicControl> control = this->control();
    CellMouseClickHandler *handler = view ? view->cellClickHandler() : nullptr;
    if (!handler)
        return;
    // As in the press, this is read before the handler runs. A double click with Ctrl held
    // therefore selects and opens no editor.
    const bool selectOnly = selectsOnly(this, event);
    view->setEditorShown(false);
    if (!handler->mouseDblClick(event, selectOnly))
        return;
    passToPressedCell(control, view, event, pos, &GridTableCellPrimitiveAbstract::handler_mouseDoubleClickEvent);
}

// The plain version of the editor's share. The data cell overrides the three handlers and comes
// back to these only while it hosts a widget.
void GridTableCellPrimitiveAbstract::handler_mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    EmbedGraphicPrimitive::mousePressEvent(pos, event);
}

void GridTableCellPrimitiveAbstract::handler_mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    EmbedGraphicPrimitive::mouseDoubleClickEvent(pos, event);
}

void GridTableCellPrimitiveAbstract::handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    EmbedGraphicPrimitive::mouseReleaseEvent(pos, event);
}

// --- data cell ---------------------------------------------------------------

GridTableCellPrimitive::GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                               GridCellRowItem *rowItem, const GridColumn *column)
    : GridTableCellPrimitiveAbstract(view, parent, rowItem, column)
    , zvl_d_GridTableCellPrimitive(std::make_unique<GridTableCellPrimitivePrivate>(this))
{
    setId(GridDataCellKind);
    // A new cell starts hidden and has to be shown explicitly before it takes part in painting.
    setVisibility(false);
}

GridTableCellPrimitive::~GridTableCellPrimitive()
{
    // The flag goes down first, because resetEditor may emit editorDestroying and a loadData or
    // createEditor further up the stack must find the cell ended. The view can still be asked
    // here, as the abstract part is destroyed after this body.
    Q_D(GridTableCellPrimitive);
    *d->alive = false;
    resetEditor();
    removeButtons();
}

GridEditor *GridTableCellPrimitive::editor() const
{
    Q_D(const GridTableCellPrimitive);
    return d->editor;
}

// Creates the editor on first use and returns the same one after that. Null means no column, no
// repository, a repository that made none, or a cell that ended during editorCreated, so each
// caller has to test the result.
GridEditor *GridTableCellPrimitive::createEditor()
{
    Q_D(GridTableCellPrimitive);
    if (d->editor)
        return d->editor;
    const GridColumn *column = this->column();
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    if (!repository)
        return nullptr;
    d->editor = repository->createEditor();
    if (!d->editor)
        return nullptr;
    d->editor->initEditor(repository, this);
    // A fresh editor only displays. Edit mode is switched on from elsewhere, and
    // leaveEditModeOffItsCell notices it at the next load.
    d->editor->setEditMode(false);
    if (GridViewBase *view = this->view()) {
        // Copied to the stack, since d cannot be read any more if a receiver deletes the cell.
        const std::shared_ptr<bool> alive = d->alive;
        Q_EMIT view->editorCreated(d->editor);
        // A receiver may rebuild the view's rows, and this cell with them.
        if (!*alive)
            return nullptr;
    }
    // Returns the member and not a value saved earlier: a receiver that reset the editor leaves
    // null here.
    return d->editor;
}

void GridTableCellPrimitive::resetEditor()
{
    Q_D(GridTableCellPrimitive);
    if (!d->editor)
        return;
    // The hosted widget comes from the editor, so the cell lets go of it before the editor is
    // deleted.
    setWidget(nullptr);
    // The member is emptied before the signal, so a receiver that leads back here finds no editor
    // and returns at once. The guarded pointer becomes null if a receiver deletes the editor, and
    // deleting null does nothing.
    const QPointer<GridEditor> editor = std::exchange(d->editor, nullptr);
    // A view going down deletes its primitives last: nobody to tell. A
    // receiver may delete the editor itself, or this cell.
    if (GridViewBase *view = this->view(); view && !view->isDestroying())
        Q_EMIT view->editorDestroying(editor);
    delete editor.data();
}

// Gives null for a hidden editor as well as for a missing one, so painting and input need a single
// test for both.
GridEditor *GridTableCellPrimitive::visibleEditor() const
{
    Q_D(const GridTableCellPrimitive);
    GridEditor *editor = d->editor;
    return editor && editor->isVisible() ? editor : nullptr;
}

// Binds an edit to the model index it began on. The persistent index moves with its row: with an
// edit on row 5 and a row inserted at the top it becomes 6, while a cell that still shows row 5 no
// longer matches, and edit mode ends.
static void leaveEditModeOffItsCell(GridTableCellPrimitivePrivate *d, GridEditor *editor, const QModelIndex &index)
{
    if (!editor->isEditMode()) {
        d->editBound = false;
        d->editedIndex = QPersistentModelIndex();
        return;
    }
    // The first load that finds the editor in edit mode records where the edit belongs. Later
    // loads compare with that record.
    if (!d->editBound) {
        d->editBound = true;
        d->editedIndex = index;
        return;
    }
    if (d->editedIndex == index)
        return;
    // The cell now shows another row (its own was removed or moved away):
    // what was typed belonged to the old one, so it is dropped.
    d->editBound = false;
    d->editedIndex = QPersistentModelIndex();
    editor->setEditMode(false);
}

void GridTableCellPrimitive::loadData()
{
    Q_D(GridTableCellPrimitive);
    // Cleared before the reading starts, so that a change reported during the load marks the cell
    // dirty again. A cell without a valid row also ends up clean, with its old content left alone.
    clearDataDirty();
    const GridRow row = gridRow();
    if (!row.isValid())
        return;
    const std::shared_ptr<bool> alive = d->alive;
    // Like the steps after it, this may run the host's code, which is why the flag is checked
    // before the editor is touched.
    loadButtonStates();
    if (!*alive)
        return;
    GridEditor *editor = createEditor();
    if (!editor)
        return;
    const QModelIndex index = modelIndex();
    leaveEditModeOffItsCell(d, editor, index);
    // Every bit of the flag must be set, not just one of them. An index without a model, as for a
    // cell that has no binding, counts as visible.
    const bool invisible = index.model()
        && (int(index.model()->flags(index)) & int(Zarvel::ItemIsInvisible)) == int(Zarvel::ItemIsInvisible);
    editor->setVisible(!invisible);
    // A hidden editor also gives up its widget, so nothing of it stays on the control, and the
    // value is not read at all.
    if (!visibleEditor()) {
        setWidget(nullptr);
        return;
    }
    QWidget *widget = editor->getCellWidget();
    // Setting the same widget again at each reload is avoided; a widget that is being typed in
    // stays as it is.
    if (widget != this->widget())
        setWidget(widget);
    GridModelDataBinding *binding = dataBinding();
    if (!binding)
        return;
    // Reading the value may ask the host (a value's text), who may end the
    // cell, its editor or the whole grid there.
    if (editor->isEditMode()) {
        // What the user typed stays until it is posted or cancelled.
        if (!editor->isContextModified()) {
            QVariant value;
            // An open editor gets the value of the edit role and a displaying one that of the
            // display role, so a number shown as "1,200.00" can be edited as 1200.
            binding->getValue(row, binding->editRole(), value);
            if (*alive)
                editor->updateContext(value);
        }
    } else {
        QVariant value;
        binding->getValue(row, binding->displayRole(), value);
        if (*alive)
            editor->updateContext(value);
    }
}

// The row item fills in most of the option and this method adds what depends on the column.
// Without a row item the option keeps its defaults apart from the index and the position.
void GridTableCellPrimitive::initEditorOption(GridEditorStyleOption &option) const
{
    const GridColumn *column = this->column();
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    const Qt::Alignment alignment = repository ? repository->alignment() : Qt::Alignment(Qt::AlignCenter);
    if (GridCellRowItem *item = rowItem())
        item->initEditorOption(option, dataBinding(), columnIndex(), isMouseOver(), isEnabled(), boundedRect(),
                               alignment);
    option.index = modelIndex();
    option.viewItemPosition = QStyleOptionViewItem::Invalid;
    const GridViewBase *view = this->view();
    const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    // Both line widths have to be zero or less; a single visible line already separates the cells.
    // With three columns shown, the cells then become Beginning, Middle and End, and a lone column
    // becomes OnlyOne.
    if (column && layout && layout->metrics().verticalGridLineWidth <= 0
        && layout->metrics().horizontalGridLineWidth <= 0) {
        // Without grid lines a style may draw the row as one item.
        const bool first = column->isShowingFirst();
        const bool last = column->isShowingLast();
        if (first && last)
            option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (first)
            option.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (last)
            option.viewItemPosition = QStyleOptionViewItem::End;
        else
            option.viewItemPosition = QStyleOptionViewItem::Middle;
    }
}

void GridTableCellPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    // With a hosted widget the embedding base paints, otherwise the editor draws the value itself.
    // The editor's rectangle is the content area inside the margins that updateButtonLayout set,
    // so it leaves room for the buttons.
    if (widget()) {
        EmbedGraphicPrimitive::paintEvent(painter);
        return;
    }
    if (GridEditor *editor = visibleEditor()) {
        option.rect = contentRect(widgetGeometry());
        editor->paintEvent(painter, option);
    }
}

void GridTableCellPrimitive::paintBorder(QPainter &painter)
{
    Q_D(GridTableCellPrimitive);
    // When the row draws the lines for all its cells, a border here would paint them a second
    // time.
    if (d->gridLinesByRow)
        return;
    GraphicPrimitive::paintBorder(painter);
}

// --- the editor's site ---------------------------------------------------------------

void GridTableCellPrimitive::invalidate(bool fullyViewUpdate)
{
    GridViewBase *view = this->view();
    if (fullyViewUpdate && view && view->layout()) {
        view->layout()->update();
        return;
    }
    // The row item is updated rather than the cell alone, so what the row shows beside this cell
    // is refreshed too. A full update goes to the view's layout and makes this step needless.
    if (GridCellRowItem *item = rowItem())
        item->update();
    else
        update();
}

GridModelDataBinding *GridTableCellPrimitive::dataBinding() const
{
    const GridColumn *column = this->column();
    return column ? column->dataBinding() : nullptr;
}

// The row comes from the row item and the model column from the binding. If either is missing the
// index is invalid, and loadData and initEditorOption both take that as it comes.
QModelIndex GridTableCellPrimitive::modelIndex() const
{
    const GridModelDataBinding *binding = dataBinding();
    const GridRow row = gridRow();
    if (!binding || !view() || !row.isValid())
        return QModelIndex();
    return row.modelIndex(binding->column());
}

QWidget *GridTableCellPrimitive::parent() const
{
    // The cell hosts the widget itself (setWidget), on its control.
    return nullptr;
}

QRect GridTableCellPrimitive::geometry() const
{
    return boundedRect();
}

bool GridTableCellPrimitive::isEnabled() const
{
    const GridColumn *column = this->column();
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    const GridModelDataBinding *binding = dataBinding();
    const GridRow row = gridRow();
    // The editor's repository and the model item must both be enabled. A cell without a
    // repository, binding or valid row counts as disabled, so its option is filled in that way
    // too.
    return repository && binding && row.isValid() && repository->isEnabled()
        && binding->getFlags(row).testFlag(Qt::ItemIsEnabled);
}

GridDragDropObject *GridTableCellPrimitive::createDragDropObject(const QPoint &pos)
{
    GridViewBase *v = view();
    if (GridDragDropObject *object = v && v->layout() ? v->layout()->createCellDragDropObject(this, pos) : nullptr)
        return object;
    // Otherwise the row's drag (sizing, or the selection by dragging).
    GraphicPrimitive *row = parentGP();
    // The row expects a position in its own coordinates, so the point goes from the cell to the
    // control and from there to the row.
    return row ? row->createDragDropObject(row->mapFromSite(mapToSite(pos))) : nullptr;
}

bool GridTableCellPrimitive::isSelected() const
{
    const GridCellRowItem *item = rowItem();
    if (!item)
        return false;
    // Under a row policy each cell of a selected row counts as selected, whatever its column.
    // Otherwise the row item is asked about this column.
    return isRowPolicy(view()) ? item->isRowSelected() : item->isCellSelected(columnIndex());
}

void GridTableCellPrimitive::initOption(GridEditorStyleOption *option)
{
    if (option)
        initEditorOption(*option);
}

void GridTableCellPrimitive::showHint(const QString &text) const
{
    GraphicControl *host = control();
    if (!host)
        return;
    // The hint appears at the cell's top left corner, wherever the pointer is. The empty rectangle
    // ties it to no particular area of the control.
    QToolTip::showText(mapToGlobal(boundedRect().topLeft()), text, host, QRect());
}

void GridTableCellPrimitive::updateCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void GridTableCellPrimitive::linkActivated(const QString &anchor)
{
    GridViewBase *view = this->view();
    if (!view)
        return;
    // The arguments live on the stack until the signal returns, so a receiver has to copy what it
    // wants to keep.
    EditorLinkEventArgs args(column(), gridRow(), anchor);
    Q_EMIT view->editorLinkActivated(&args);
}

int GridTableCellPrimitive::extraLeftIndent() const
{
    Q_D(const GridTableCellPrimitive);
    return d->extraLeftIndent;
}

void GridTableCellPrimitive::setGridLinesPaintedByRow(bool painted)
{
    Q_D(GridTableCellPrimitive);
    d->gridLinesByRow = painted;
}

void GridTableCellPrimitive::setExtraLeftIndent(int indent)
{
    Q_D(GridTableCellPrimitive);
    // Only stored here; updateButtonLayout reads it as the starting left indent, so a new value
    // shows after the next layout.
    d->extraLeftIndent = indent;
}

// --- layout ---------------------------------------------------------------

GridColumnHeaderItem *GridTableCellPrimitive::columnLayoutItem() const
{
    const GridColumn *column = this->column();
    const GridViewBase *view = this->view();
    const GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    return column && header ? header->getItem(column) : nullptr;
}

// Matters for a hosted widget only, since an editor that paints itself gets the font in its
// option. The comparison spares the widget a font change, and the layout work that follows one,
// when nothing differs.
void GridTableCellPrimitive::updateFont()
{
    QWidget *hosted = widget();
    if (!hosted)
        return;
    GridEditorStyleOption option;
    initEditorOption(option);
    if (hosted->font() != option.font)
        hosted->setFont(option.font);
}

// Brings buttons, border and margins in line with the cell's present state. It runs again on
// entering, leaving and each animation step, so it must give the same result when nothing has
// changed.
void GridTableCellPrimitive::updateButtonLayout()
{
    GridViewBase *view = this->view();
    const GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    const GridViewOptions *options = view ? view->options() : nullptr;
    if (!layout || !options)
        return;
    int left = extraLeftIndent();
    int right = 0;
    // The buttons are matched to the column before they are activated, so that the widths used
    // below belong to buttons that still exist.
    syncButtons();
    // A true result means that some button has not reached its width yet, so another step is asked
    // for. The timer leads through timeoutEvent back to this line, and the chain ends with the
    // first step that has nothing left to change.
    if (activateButtons(left, right) && control())
        control()->effects()->timeout(this, ZvlGridCellButtonFluentInterval);
    setBorder(0, layout->metrics().verticalGridLineWidth, 0, layout->metrics().horizontalGridLineWidth);
    setBorderPen(options->gridLinePen());

    GridCellRowItem *item = rowItem();
    QWidget *host = control();
    if (!item || !host)
        return;
    const QRect bounded = boundedRect();
    const QRect text = item->cellTextRect(columnIndex(), isMouseOverRecursive(), bounded, host);
    // The margins keep the content inside the text rectangle and clear of the buttons. With bounds
    // from 100 to 179, text from 104 to 175, left at 20 and right at 30, the left margin is 24 and
    // the right one 34.
    setMargins(text.left() - bounded.left() + left, text.top() - bounded.top(), bounded.right() + right - text.right(),
               bounded.bottom() - text.bottom());
    placeButtons(text);
}

void GridTableCellPrimitive::timeoutEvent()
{
    // The new widths come first and the repaint second, so the row is drawn with the step just
    // taken.
    updateButtonLayout();
    invalidate(false);
}

// --- input ---------------------------------------------------------------

MouseEventQt GridTableCellPrimitive::copyMouseEvent(const QPoint &pos, const QMouseEvent *event) const
{
    // The editor needs the position in the cell's coordinates, while the scene and global
    // positions stay those of the real event. The copy starts out ignored, so a caller can tell
    // afterwards whether the editor accepted it.
    MouseEventQt copy(event->type(), QPointF(pos), event->scenePosition(), event->globalPosition(), event->button(),
                      event->buttons(), event->modifiers(), event->pointingDevice());
    copy.setTimestamp(event->timestamp());
    copy.setAccepted(false);
    return copy;
}

void GridTableCellPrimitive::handler_mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    if (widget()) {
        GridTableCellPrimitiveAbstract::handler_mousePressEvent(pos, event);
        return;
    }
    // The editor sees a copy, so whatever it does to the event's accepted state does not reach the
    // original.
    if (GridEditor *editor = visibleEditor(); editor && event) {
        MouseEventQt copy = copyMouseEvent(pos, event);
        editor->mousePressEvent(&copy);
    }
}

void GridTableCellPrimitive::handler_mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    if (widget()) {
        GridTableCellPrimitiveAbstract::handler_mouseDoubleClickEvent(pos, event);
        return;
    }
    if (GridEditor *editor = visibleEditor(); editor && event) {
        MouseEventQt copy = copyMouseEvent(pos, event);
        editor->mouseDblClickEvent(&copy);
    }
}

void GridTableCellPrimitive::handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    if (widget()) {
        GridTableCellPrimitiveAbstract::handler_mouseReleaseEvent(pos, event);
        return;
    }
    GridEditor *editor = visibleEditor();
    if (!editor || !event)
        return;
    // Judged before the editor gets anything, as its click handler may change what the test relies
    // on. The click is delivered ahead of the release, and both use the same copy.
    const bool click = checkClickEvent(event, false, Qt::LeftButton);
    MouseEventQt copy = copyMouseEvent(pos, event);
    if (click)
        editor->mouseClickEvent(&copy);
    // The click may have dropped the editor (a link that reloads the view).
    if (GridEditor *still = visibleEditor())
        still->mouseReleaseEvent(&copy);
}

void GridTableCellPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    if (widget()) {
        EmbedGraphicPrimitive::mouseMoveEvent(pos, event);
    } else if (GridEditor *editor = visibleEditor(); editor && event) {
        MouseEventQt copy = copyMouseEvent(pos, event);
        editor->mouseMoveEvent(&copy);
        // An editor that uses the move, for example to select text by dragging, keeps the focus
        // from following the pointer.
        if (copy.isAccepted())
            return;
    }
    GridViewBase *view = this->view();
    const GridViewOptions *options = view ? view->options() : nullptr;
    GridModelController *controller = view ? view->modelController() : nullptr;
    if (!options || !controller || !options->isFocusFollowsMouse())
        return;
    const GridRow row = gridRow();
    const int columnIndex = this->columnIndex();
    // Moves within the focused cell end here. Without this test each pixel of movement would set
    // the same focus again.
    if (!row.isValid() || (controller->focusedRowIndex() == row.rowIndex()
                           && controller->focusedColumnIndex() == columnIndex))
        return;
    // A move by the pointer, not a click: the view keeps the column where
    // the pointer put it.
    view->setCellFocus(row.rowIndex(), columnIndex, Qt::NoModifier, GridEditor::OtherMouseEvents);
}

void GridTableCellPrimitive::mouseOverEvent(const QPoint &pos)
{
    // The text rectangle depends on whether the pointer is over the cell, so the layout is redone
    // before the editor hears of the entry.
    updateButtonLayout();
    if (widget()) {
        EmbedGraphicPrimitive::mouseOverEvent(pos);
    } else if (GridEditor *editor = visibleEditor()) {
        const QPointF at(pos);
        // Only the position within the cell is known here, so it fills the local, scene and global
        // positions alike. An editor cannot take a screen position from this event.
        QEnterEvent enter(at, at, at, QPointingDevice::primaryPointingDevice());
        editor->mouseOverEvent(&enter);
    }
    if (GridCellRowItem *item = rowItem())
        item->update();
}

void GridTableCellPrimitive::mouseOutEvent()
{
    // The pointer has left, so the layout is worked out again; a fluent button then shrinks over
    // the following timer steps.
    updateButtonLayout();
    if (widget())
        EmbedGraphicPrimitive::mouseOutEvent();
    else if (GridEditor *editor = visibleEditor())
        editor->mouseOutEvent();
    if (GridCellRowItem *item = rowItem())
        item->update();
}

void GridTableCellPrimitive::wheelEvent(const QPoint &pos, QWheelEvent *event)
{
    if (!event)
        return;
    if (QWidget *hosted = widget()) {
        // The widget's handlers may end the editing, and this cell with it.
        GraphicControl::Watch self(this);
        QCoreApplication::sendEvent(hosted, event);
        if (!self.alive())
            return;
    }
    if (GridEditor *editor = visibleEditor()) {
        WheelEventQt copy(QPointF(pos), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                          event->pointingDevice());
        // Starts out ignored like the mouse copies, so acceptance has to come from the editor.
        copy.setAccepted(false);
        editor->wheelEvent(&copy);
    }
}

void GridTableCellPrimitive::keyPressEvent(QKeyEvent *event)
{
    if (!event)
        return;
    if (QWidget *hosted = widget()) {
        Q_D(GridTableCellPrimitive);
        // Qt hands a key the widget ignores on to the widget's parents, the
        // grid's viewport first, whose scene offers it to this cell again:
        // that second offer passes, so the key goes on to the primitives
        // above, and once Qt is through with the widget's parents the key
        // has been offered everywhere it goes.
        if (d->forwardingKey != 0) {
            d->forwardingKey = 2;
            event->ignore();
            return;
        }
        const std::shared_ptr<bool> alive = d->alive;
        d->forwardingKey = 1;
        QCoreApplication::sendEvent(hosted, event);
        // The flag is tested first, since d is gone if the key ended the cell, as a key that
        // closes the editor may do.
        const bool offeredAbove = *alive && d->forwardingKey == 2;
        if (*alive)
            d->forwardingKey = 0;
        // Accepting stops the caller from offering the key further: it has either been everywhere
        // already or has ended this cell. In the remaining case the event keeps the state the
        // widget left it in.
        if (offeredAbove || !*alive)
            event->accept();
        return;
    }
    if (GridEditor *editor = visibleEditor()) {
        // Key events arrive accepted by default. Ignoring the event first means a key the editor
        // has no use for stays free for the grid, such as an arrow key that moves the focus.
        event->setAccepted(false);
        editor->keyPressEvent(event);
    }
}

void GridTableCellPrimitive::focusInEvent(QFocusEvent *event)
{
    EmbedGraphicPrimitive::focusInEvent(event);
    if (GridEditor *editor = visibleEditor())
        editor->focusInEvent(event);
}

void GridTableCellPrimitive::focusOutEvent(QFocusEvent *event)
{
    EmbedGraphicPrimitive::focusOutEvent(event);
    if (GridEditor *editor = visibleEditor())
        editor->focusOutEvent(event);
}

void GridTableCellPrimitive::toolTipEvent(const QPoint &pos, QHelpEvent *event)
{
    GridEditor *editor = visibleEditor();
    if (!editor || !event)
        return;
    QString text;
    QVariant value;
    const GridModelDataBinding *binding = dataBinding();
    // The model's tooltip wins over the editor's whenever it holds a valid value, even an empty
    // text. A model that returns "" therefore hides the tip instead of falling back to the
    // editor's.
    if (binding && binding->getValue(gridRow(), Qt::ToolTipRole, value) && value.isValid())
        text = value.toString();
    else
        text = editor->getToolTipText();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control(), QRect());
    // Accepted only when a tip is shown; with no text or no editor the event keeps the state it
    // came with.
    event->accept();
    Q_UNUSED(pos);
}
