// SPDX-License-Identifier: MIT
#include "gridtablecellbuttongraphic.h"
#include "gridtablecellprimitive.h"
#include "gridtablecellprimitive_p.h"
#include "gridcellrowitem_p.h"

#include <effects.h>
#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcellbuttoninfo.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

// Draws the buttons inside a table cell, handles their mouse events, and holds the part of the
// cell that manages them. syncButtons() matches the buttons to the column's descriptions,
// loadButtonStates() asks the host which are enabled, activateButtons() steps their widths by
// policy and placeButtons() sets their rectangles. A release over a button sends a click to the
// column, whose receivers may delete the objects involved, so shared flags tell the code whether
// it may go on.
class GridTableCellButtonGraphicPrivate
{
    Q_DECLARE_PUBLIC(GridTableCellButtonGraphic)
public:
    explicit GridTableCellButtonGraphicPrivate(GridTableCellButtonGraphic *q)
        : q_ptr(q)
    { }

    GridTableCellButtonGraphic *q_ptr;
    GridTableCellPrimitive *cell = nullptr;
    // Not owned, and may point to a deleted description: read it through info(), which checks it
    // first.
    GridCellButtonInfo *info = nullptr;
    // The description belongs to the column, which the host may delete or
    // strip of its buttons while the cell still shows them.
    QPointer<GridColumn> column;
    bool activated = false;
    // The width activateButtons() counts for this button, between 0 and the full width while it
    // opens or closes. The rectangle does not follow it: placeButtons() uses the full width.
    int currentWidth = 0;
    bool enabled = true;
    // Cleared by the destructor: a click handler may delete the grid, the
    // column or the cell, and the button with them.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

GridTableCellButtonGraphic::GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButtonInfo *info)
    : GraphicPrimitive(cell)
    , zvl_d_GridTableCellButtonGraphic(std::make_unique<GridTableCellButtonGraphicPrivate>(this))
{
    Q_D(GridTableCellButtonGraphic);
    d->cell = cell;
    d->info = info;
    d->column = info ? info->column() : nullptr;
    setId(GridCellButtonKind);
    setRect(QRect());
    // Stays hidden, without a place, until setActivate() has opened it to its full width.
    setVisibility(false);
}

GridTableCellButtonGraphic::~GridTableCellButtonGraphic()
{
    Q_D(GridTableCellButtonGraphic);
    *d->alive = false;
}

GridCellButtonInfo *GridTableCellButtonGraphic::info() const
{
    Q_D(const GridTableCellButtonGraphic);
    // The list is searched by address, so a deleted description is not read here, only found
    // missing.
    if (!d->info || !d->column || !d->column->buttonInfos().contains(d->info))
        return nullptr;
    return d->info;
}

GridTableCellPrimitive *GridTableCellButtonGraphic::cellGP() const
{
    Q_D(const GridTableCellButtonGraphic);
    return d->cell;
}

int GridTableCellButtonGraphic::hitRowIndex() const
{
    const GridTableCellPrimitive *cell = cellGP();
    return cell ? cell->hitRowIndex() : -1;
}

int GridTableCellButtonGraphic::hitColumnIndex() const
{
    const GridTableCellPrimitive *cell = cellGP();
    return cell ? cell->hitColumnIndex() : -1;
}

bool GridTableCellButtonGraphic::isActivate() const
{
    Q_D(const GridTableCellButtonGraphic);
    return d->activated;
}

int GridTableCellButtonGraphic::buttonWidth() const
{
    Q_D(const GridTableCellButtonGraphic);
    return d->currentWidth;
}

bool GridTableCellButtonGraphic::isEnabled() const
{
    Q_D(const GridTableCellButtonGraphic);
    return d->enabled;
}

void GridTableCellButtonGraphic::setEnabled(bool enabled)
{
    Q_D(GridTableCellButtonGraphic);
    d->enabled = enabled;
}

// Takes one step towards open or closed, or the whole way if immediate, and returns whether
// another step is needed. If the step were 5 and the full width 18, opening would go 5, 10, 15, 18
// and return false at 18.
bool GridTableCellButtonGraphic::setActivate(bool activate, bool immediate)
{
    Q_D(GridTableCellButtonGraphic);
    const GridCellButtonInfo *description = info();
    // A description that has gone counts as width 0.
    const int full = description ? qMax(0, description->getButtonWidth()) : 0;
    d->activated = activate;
    if (activate) {
        d->currentWidth = immediate ? full : qMin(d->currentWidth + ZvlGridCellButtonFluentStep, full);
        // Shown only at full width, because its rectangle has the full size from the start and
        // would reach beyond the space counted so far.
        if (d->currentWidth >= full)
            setVisibility(true);
        return d->currentWidth < full;
    }
    // Hidden at once, while the width it takes up may still shrink in steps.
    setVisibility(false);
    if (immediate) {
        d->currentWidth = 0;
        return false;
    }
    const int before = d->currentWidth;
    d->currentWidth = qMax(0, before - ZvlGridCellButtonFluentStep);
    // True while some width is left: with a step of 5, 18 goes to 13 and needs more, whereas 5
    // goes to 0 and is done.
    return before > ZvlGridCellButtonFluentStep;
}

void GridTableCellButtonGraphic::paintEvent(QPainter &painter)
{
    Q_D(GridTableCellButtonGraphic);
    const GridCellButtonInfo *description = info();
    GridViewBase *view = d->cell ? d->cell->view() : nullptr;
    GridBase *grid = view ? view->grid() : nullptr;
    if (!description || !grid)
        return;
    QStyleOptionToolButton option;
    description->initStyleOption(&option);
    option.rect = boundedRect();
    if (QWidget *host = control())
        option.palette = host->palette();
    if (d->enabled)
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Enabled;
    // A pressed button looks raised again while the pointer is dragged off it, matching the
    // release, which clicks only over the button.
    if (isPressedGP() && isMouseOver())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;
    grid->setProperty("_zvl_no_animation", true);
    grid->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, grid);
}

void GridTableCellButtonGraphic::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    Q_UNUSED(event);
}

void GridTableCellButtonGraphic::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_UNUSED(pos);
    Q_UNUSED(event);
    // Repaints so that paintEvent() can show the pressed state.
    update();
}

void GridTableCellButtonGraphic::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTableCellButtonGraphic);
    // The position is relative to the button, so only the size of its rectangle counts, not its
    // place in the cell.
    const bool over = QRect(QPoint(), rect().size()).contains(pos);
    // A release without an event counts as one of the left button.
    const bool left = !event || event->button() == Qt::LeftButton;
    GridTableCellPrimitive *cell = d->cell;
    GridColumn *column = d->column;
    if (d->enabled && isPressedGP() && over && left && cell && column && info()) {
        // The index and the row are taken before the click, since its receiver may change the
        // button list or delete the cell.
        const int index = int(cell->buttons().indexOf(this));
        const GridRow row = cell->gridRow();
        // A copy of the shared pointer keeps the flag readable after the button is deleted.
        const std::shared_ptr<bool> alive = d->alive;
        if (event)
            event->accept();
        column->cellButtonClick(index, row);
        // The receiver may have deleted the grid, the column or this cell.
        if (!*alive)
            return;
        // The cell may drop this button when the column's list changed.
        cell->updateButtonLayout();
        if (!*alive)
            return;
    }
    update();
}

// The cell's layout may drop this button (its description has gone), so
// nothing of the button is touched after it.
void GridTableCellButtonGraphic::mouseOverEvent(const QPoint &pos)
{
    Q_D(GridTableCellButtonGraphic);
    Q_UNUSED(pos);
    GridTableCellPrimitive *cell = d->cell;
    if (!cell)
        return;
    cell->updateButtonLayout();
    cell->update();
}

void GridTableCellButtonGraphic::mouseOutEvent()
{
    Q_D(GridTableCellButtonGraphic);
    // Kept in a local because the layout may delete this button, after which its private data can
    // no longer lead to the cell.
    GridTableCellPrimitive *cell = d->cell;
    if (!cell)
        return;
    cell->updateButtonLayout();
    cell->update();
}

void GridTableCellButtonGraphic::toolTipEvent(const QPoint &pos, QHelpEvent *event)
{
    Q_UNUSED(pos);
    const GridCellButtonInfo *description = info();
    const QString text = description ? description->toolTip() : QString();
    if (text.isEmpty() || !event) {
        // Hides a tip left over from elsewhere; the event is not accepted in this case.
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, control(), QRect());
    event->accept();
}

// --- the cell's buttons ---------------------------------------------------------------

void GridTableCellPrimitive::createButton(GridCellButtonInfo *info)
{
    Q_D(GridTableCellPrimitive);
    d->buttons.append(new GridTableCellButtonGraphic(this, info));
}

void GridTableCellPrimitive::removeButtons()
{
    Q_D(GridTableCellPrimitive);
    // The list is emptied before the first delete, so code that runs during the deletes finds no
    // dangling buttons in it.
    const QList<GridTableCellButtonGraphic *> buttons = std::exchange(d->buttons, {});
    for (GridTableCellButtonGraphic *button : buttons)
        delete button;
}

const QList<GridTableCellButtonGraphic *> &GridTableCellPrimitive::buttons() const
{
    Q_D(const GridTableCellPrimitive);
    return d->buttons;
}

void GridTableCellPrimitive::syncButtons()
{
    Q_D(GridTableCellPrimitive);
    const GridColumn *column = this->column();
    const QList<GridCellButtonInfo *> infos = column ? column->buttonInfos() : QList<GridCellButtonInfo *>();
    bool same = infos.size() == d->buttons.size();
    // Order counts as well as content. A description that has gone makes info() null, which
    // differs from the column's entry and causes a rebuild.
    for (qsizetype i = 0; same && i < infos.size(); ++i)
        same = d->buttons.at(i)->info() == infos.at(i);
    if (same)
        return;
    removeButtons();
    for (GridCellButtonInfo *info : infos)
        createButton(info);
    // The host says per row which of the new buttons are enabled.
    setDataDirty();
}

void GridTableCellPrimitive::loadButtonStates()
{
    Q_D(GridTableCellPrimitive);
    GridColumn *column = const_cast<GridColumn *>(this->column());
    if (!column || d->buttons.isEmpty())
        return;
    QPointer<GridColumn> guard(column);
    const std::shared_ptr<bool> alive = d->alive;
    const GridRow row = gridRow();
    const int columnIndex = this->columnIndex();
    // Goes by index and reads the size anew each time, since a receiver may rebuild the list
    // during the signal, which would invalidate iterators.
    for (int i = 0; i < d->buttons.size(); ++i) {
        CellButtonEventArgs args(row, columnIndex, i);
        Q_EMIT column->buttonStateChanged(&args);
        // A receiver may drop the column or the cell.
        if (!*alive || !guard || i >= d->buttons.size())
            return;
        d->buttons.at(i)->setEnabled(args.isEnabled());
    }
}

// Adds the buttons' current widths to left and right, which the caller must have initialized, and
// returns whether at least one button needs another step. Without buttons both stay untouched.
bool GridTableCellPrimitive::activateButtons(int &left, int &right)
{
    Q_D(GridTableCellPrimitive);
    if (d->buttons.isEmpty())
        return false;
    bool hovered = isMouseOver();
    // The pointer over a button counts as over the cell; otherwise a button opened by hover could
    // start to close when the pointer reaches it.
    for (const GridTableCellButtonGraphic *button : std::as_const(d->buttons))
        hovered = hovered || button->isMouseOver();
    bool focused = false;
    const GridViewBase *view = this->view();
    if (const GridModelController *controller = view ? view->modelController() : nullptr) {
        const GridRow row = gridRow();
        // Both row and column must match, so another cell of the focused row does not open its
        // buttons.
        focused = row.isValid() && controller->focusedRowIndex() == row.rowIndex()
            && controller->focusedColumnIndex() == columnIndex();
    }
    bool changed = false;
    for (GridTableCellButtonGraphic *button : std::as_const(d->buttons)) {
        const GridCellButtonInfo *info = button->info();
        // A description that has gone gets -1, and the default branch closes its button step by
        // step.
        const int policy = info ? int(info->activatePolicy()) : -1;
        switch (policy) {
        case GridColumn::FixedPolicy:
            // The |= still calls setActivate() when changed is already true, so every button takes
            // its step in the same pass.
            changed |= button->setActivate(true, true);
            break;
        case GridColumn::FluentFixedPolicy:
            changed |= button->setActivate(true, false);
            break;
        case GridColumn::MouseOverPolicy:
            // Opens in one go but closes in steps; the fluent variant steps both ways.
            changed |= hovered ? button->setActivate(true, true) : button->setActivate(false, false);
            break;
        case GridColumn::FluentMouseOverPolicy:
            changed |= button->setActivate(hovered, false);
            break;
        case GridColumn::FocusPolicy:
            changed |= focused ? button->setActivate(true, true) : button->setActivate(false, false);
            break;
        case GridColumn::FluentFocusPolicy:
            changed |= button->setActivate(focused, false);
            break;
        default:
            changed |= button->setActivate(false, false);
            break;
        }
        // A button without a description counts at the end side, as it does in placeButtons().
        const bool leading = info && info->position() == Zarvel::AtBeginning;
        // Right to left the control shows the beginning at the cell's right.
        (leading ? left : right) += button->buttonWidth();
    }
    return changed;
}

void GridTableCellPrimitive::placeButtons(const QRect &text)
{
    Q_D(GridTableCellPrimitive);
    // The beginning buttons from the left of the area after the row's indent
    // and the end ones before its right edge; right to left the control shows
    // these places mirrored, with the cell.
    int right = 0;
    for (const GridTableCellButtonGraphic *button : std::as_const(d->buttons)) {
        const GridCellButtonInfo *info = button->info();
        if (!info || info->position() != Zarvel::AtBeginning)
            right += button->buttonWidth();
    }
    const int areaLeft = extraLeftIndent() + text.left();
    const int areaRight = text.right();
    int beginning = areaLeft;
    // QRect's right edge is inclusive, hence the 1. With the edge at 99 and open end buttons 18
    // and 20 wide, the first starts at 62 and covers 62 to 79, the second 80 to 99.
    int end = areaRight - right + 1;
    for (GridTableCellButtonGraphic *button : std::as_const(d->buttons)) {
        const GridCellButtonInfo *info = button->info();
        const int width = info ? qMax(0, info->getButtonWidth()) : 0;
        // A reference, so that adding the width below advances the side this button belongs to.
        // Buttons on either side run left to right in list order.
        int &x = info && info->position() == Zarvel::AtBeginning ? beginning : end;
        button->setRect(QRect(x, text.top(), width, text.height()));
        x += width;
    }
}
