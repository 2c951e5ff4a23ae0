// SPDX-License-Identifier: MIT
#include "gridrowheaderprimitive.h"

#include "gridrowlayoutitem.h"
#include "gridrowsizingobject.h"
#include "gridtablerows.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <grideditor.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridrowareageometry_p.h>
#include <gridtablehosts_p.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridvieworientation_p.h>
#include <graphiccontrol.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>
#include <utility>

// Draws and runs the header strip of one row: the state icon, the frozen and select buttons, and
// the band that resizes the row. updateLayout() settles which buttons show and stores the
// indicator's rectangle; painting reads that rectangle through indicatorIcon(), so an icon shows
// only after a layout pass has made the rectangle valid. Mouse presses move the view's focus,
// unless they land in the resize band, where createDragDropObject() supplies a sizing drag
// instead. The view is reached through the row item, and the code allows for either being null.
// The assertion matters because buttonRowKind() hands the item's type on as a plain int.
static_assert(int(GridRowAreaButtonRow::NewRow) == int(GridRowLayoutItem::NewRow)
              && int(GridRowAreaButtonRow::FrozenDataRow) == int(GridRowLayoutItem::FrozenDataRow)
              && int(GridRowAreaButtonRow::DataRow) == int(GridRowLayoutItem::DataRow)
              && int(GridRowAreaButtonRow::GroupRow) == int(GridRowLayoutItem::GroupRow),
              "the row buttons read the row layout item's kinds");

namespace
{
GridViewBase *rowHeaderView(const GridRowLayoutItem *item)
{
    return item ? item->viewBase() : nullptr;
}

bool isOfficeRowStyle(const GridViewBase *view)
{
    return view && view->layoutOptions().rowStyle() == GridViewLayoutOptions::RowStyleOffice;
}
} // namespace

// Lets the buttons ask about the row without knowing the header's item. Each answer is read from
// the item at the time of the call, so nothing here goes stale when the item is given another row.
// A header without an item answers -1, NoneRow and not selected.
class GridTableRowHeaderButtonRow : public GridRowAreaButtonRow
{
public:
    explicit GridTableRowHeaderButtonRow(GridTableRowHeaderPrimitive *header)
        : m_header(header)
    { }
    int buttonRowIndex() const override { return m_header->item() ? m_header->item()->rowIndex() : -1; }
    int buttonRowKind() const override { return m_header->item() ? m_header->item()->type() : NoneRow; }
    bool isButtonRowSelected() const override { return m_header->item() && m_header->item()->isRowSelected(); }
    GraphicPrimitive *buttonRowPrimitive() override { return m_header; }

private:
    GridTableRowHeaderPrimitive *m_header;
};

// The row adapter is made in the initializer list because both buttons take its raw pointer in the
// body. The buttons start hidden and stay so until updateLayout() has looked at the options and
// the row's kind.
GridTableRowHeaderPrimitive::GridTableRowHeaderPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item)
    : GraphicPrimitive(parent), m_item(item), m_buttonRow(std::make_unique<GridTableRowHeaderButtonRow>(this))
{
    GridViewBase *view = rowHeaderView(item);
    m_frozenButton = new GridTableQuickRowFrozenButtonPrimitive(this, view, m_buttonRow.get());
    m_selectButton = new GridTableQuickSelectButtonPrimitive(this, view, m_buttonRow.get());
    m_frozenButton->setVisibility(false);
    m_selectButton->setVisibility(false);
}

// The item's back pointer is cleared only if it still names this header; an item that already
// holds another header keeps it.
GridTableRowHeaderPrimitive::~GridTableRowHeaderPrimitive()
{
    // Deleted with the rows panel before the item: the item forgets us.
    if (auto *table = dynamic_cast<GridTableRowLayoutItem *>(m_item); table && table->m_rowHeader == this)
        table->m_rowHeader = nullptr;
    // The buttons read the row through m_buttonRow, which goes before the
    // base part takes the children down.
    delete std::exchange(m_frozenButton, nullptr);
    delete std::exchange(m_selectButton, nullptr);
}

// Looks at the options alone, not at the row's kind. The new row's header can answer true here
// although updateLayout() hides both of its buttons.
bool GridTableRowHeaderPrimitive::hasButtons() const
{
    const GridRowAreaOptions *options = GridRowAreaOptions::get(rowHeaderView(m_item));
    return options && (options->rowsQuickSelection() || options->isRowFrozenButtonVisible());
}

// The position is in the header's own coordinates. With rows stacked downwards the band lies along
// the bottom edge: a height of 20 and a splitter size of 4 give y from 16 to 19, and 20 is already
// outside. In the other orientation the same test runs along the right edge. Group rows and
// footers are not data kinds, so they have no band.
bool GridTableRowHeaderPrimitive::isMouseUnderRowResizer(const QPoint &pos) const
{
    if (!m_item || !m_item->isDataType())
        return false;
    const GridViewPrimitiveBase *layout = zvl_view_layout(rowHeaderView(m_item));
    const int size = layout ? layout->rowSplitterSize() : 0;
    if (size <= 0)
        return false;
    if (layout->viewOrientation() == Qt::Horizontal)
        return pos.y() >= height() - size && pos.y() < height();
    return pos.x() >= width() - size && pos.x() < width();
}

// Needs the header's size to be set already, as the slots are cut from width() and height(). Run
// it again after a change of size, zoom, options or row kind, since the results are kept until the
// next pass.
void GridTableRowHeaderPrimitive::updateLayout()
{
    GridViewBase *view = rowHeaderView(m_item);
    const GridRowAreaOptions *options = GridRowAreaOptions::get(view);
    if (!options || !m_item) {
        m_frozenButton->setVisibility(false);
        m_selectButton->setVisibility(false);
        // A width and height of -1 make the rectangle invalid, which indicatorIcon() takes as no
        // icon.
        m_indicatorRect = QRect(0, 0, -1, -1);
        return;
    }
    const int kind = m_item->type();
    const bool selectVisible = options->rowsQuickSelection()
        && (kind == GridRowLayoutItem::FrozenDataRow || kind == GridRowLayoutItem::DataRow
            || kind == GridRowLayoutItem::GroupRow);
    // A row that has children gets no frozen button, and neither does any row while the view has
    // no controller.
    const GridModelController *controller = view->modelController();
    const bool frozenVisible = options->isRowFrozenButtonVisible()
        && (kind == GridRowLayoutItem::FrozenDataRow || kind == GridRowLayoutItem::DataRow) && controller
        && !controller->hasChildren(m_item->gridRowValue());
    const bool indicator = options->columnsQuickCustomization() && !isOfficeRowStyle(view);
    // The frozen slot is requested from the option, not from frozenVisible, so a row whose own
    // button is hidden still makes the same request as its neighbours. The select slot follows the
    // row's kind.
    const GridRowHeaderSlots slotRects =
        zvl_rowHeaderSlots(QRect(0, 0, width(), height()), options->isRowFrozenButtonVisible(), selectVisible,
                           indicator);
    const double zoom = view->layoutOptions().zoomFactor();
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    // A hidden button keeps its old rectangle. A visible one has its size hint scaled by the zoom
    // and rounded: a hint of 15 at zoom 1.25 gives 18.75, so 19 pixels, centred in the slot.
    auto place = [&](GraphicPrimitive *button, bool visible, const QRect &slot) {
        button->setVisibility(visible);
        if (!visible)
            return;
        const QSize hint = button->sizeHint();
        const QSize size(int(std::lround(hint.width() * zoom)), int(std::lround(hint.height() * zoom)));
        button->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, size, slot));
    };
    place(m_frozenButton, frozenVisible, slotRects.frozen);
    place(m_selectButton, selectVisible, slotRects.select);
    m_indicatorRect = slotRects.indicator;
}

void GridTableRowHeaderPrimitive::initStyleOption(QStyleOptionHeader *option) const
{
    if (QWidget *w = control())
        option->initFrom(w);
    // Replaces the state that initFrom() took from the widget, so focus or hover of the whole grid
    // does not show on a single header. Hover is then added back from this header and its two
    // buttons, which keeps the header lit while the mouse is over a button.
    option->state = QStyle::State_Enabled | QStyle::State_Active;
    if (isMouseOver() || m_frozenButton->isMouseOver() || m_selectButton->isMouseOver())
        option->state |= QStyle::State_MouseOver;
    option->orientation = Qt::Horizontal;
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    option->rect = QRect(0, 0, width(), height());
}

GridThemeManager::IconKind GridTableRowHeaderPrimitive::indicatorIcon() const
{
    GridViewBase *view = rowHeaderView(m_item);
    if (!view || !m_item || !m_indicatorRect.isValid())
        return GridThemeManager::NoIcon;
    const int kind = m_item->type();
    const bool newRow = kind == GridRowLayoutItem::NewRow;
    // The new row gets past this test without having the focus. Another row must be of a data kind
    // and focused, and it gives up its icon while the new row is being edited.
    if (!newRow && !(m_item->isDataType() && m_item->isRowFocused() && !view->isNewRowEditing()))
        return GridThemeManager::NoIcon;
    if (view->isEditing()) {
        if (!view->isModified())
            return GridThemeManager::FocusRowEditIcon;
        // With changes pending, having no active editor counts the same as an editor that has not
        // validated.
        GridEditor *editor = view->activeEditor();
        return editor && editor->isValidated() ? GridThemeManager::FocusRowEditValidIcon
                                               : GridThemeManager::FocusRowEditModifyIcon;
    }
    return GridThemeManager::FocusRowIndicatorIcon;
}

void GridTableRowHeaderPrimitive::paintContent(QPainter &painter, QStyleOptionHeader *)
{
    const GridThemeManager::IconKind kind = indicatorIcon();
    GridViewBase *view = rowHeaderView(m_item);
    if (kind == GridThemeManager::NoIcon || !view)
        return;
    const double zoom = view->layoutOptions().zoomFactor();
    const QSize size(int(std::lround(ZvlGridNewRowIconSize.width() * zoom)),
                     int(std::lround(ZvlGridNewRowIconSize.height() * zoom)));
    const Qt::LayoutDirection direction = control() ? control()->layoutDirection() : Qt::LeftToRight;
    // The slot is scene geometry; the header paints it where a mirrored
    // scene shows it.
    const QRect r = QStyle::alignedRect(direction, Qt::AlignCenter, size, contentRect(m_indicatorRect));
    // The turn and the flip below change the painter's transform; restore() keeps them from
    // reaching whatever is painted next.
    painter.save();
    if (kind == GridThemeManager::FocusRowIndicatorIcon && view->layout()
        && view->layout()->viewOrientation() == Qt::Vertical) {
        // Rotation works about the origin, so the centre is moved there and back. The icon turns a
        // quarter clockwise in place.
        const QPoint centre(r.left() + r.width() / 2, r.top() + r.height() / 2);
        painter.translate(centre);
        painter.rotate(90);
        painter.translate(-centre);
    }
    // The arrow points at the row: right to left it points the other way,
    // as the row reads.
    if (direction == Qt::RightToLeft && kind == GridThemeManager::FocusRowIndicatorIcon
        && !(view->layout() && view->layout()->viewOrientation() == Qt::Vertical)) {
        // Maps x to left + right + 1 - x, which flips the icon within its own rectangle. With left
        // 10 and width 16, right is 25 and the shift 36: edge 10 lands on 26 and edge 26 on 10.
        painter.translate(r.left() + r.right() + 1, 0);
        painter.scale(-1, 1);
    }
    zvl_theme_icon(kind, r.size(), view->grid()).paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}

// In the office row style nothing is painted, neither section nor icon. Otherwise the section goes
// first, as it would cover the icon if drawn after it.
void GridTableRowHeaderPrimitive::paintEvent(QPainter &painter)
{
    GridViewBase *view = rowHeaderView(m_item);
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (!grid || isOfficeRowStyle(view))
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    grid->setProperty("_zvl_no_animation", true);
    grid->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, grid);
    paintContent(painter, &option);
}

void GridTableRowHeaderPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mouseMoveEvent(pos, event);
    const GridViewPrimitiveBase *layout = zvl_view_layout(rowHeaderView(m_item));
    // Rows stacked downwards are resized by height, hence the vertical split cursor. Outside the
    // band the cursor is set back each time, or the split shape would remain after leaving it.
    if (layout && isMouseUnderRowResizer(pos))
        setCursor(layout->viewOrientation() == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        setCursor(QCursor());
}

// The event is accepted before the other tests, so a press that changes no focus still counts as
// handled. A press in the resize band stops early because it may begin a sizing drag.
void GridTableRowHeaderPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    if (!m_item)
        return;
    if (event)
        event->accept();
    if (m_item->rowIndex() < 0 || isMouseUnderRowResizer(pos))
        return;
    GridViewBase *view = rowHeaderView(m_item);
    if (!view || !event || !checkClickEvent(event, true, Qt::LeftButton))
        return;
    // The focus change reaches the host, which may end the view and the
    // rows with it: this is the last thing done here.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    view->setFocusedRowIndex(m_item->rowIndex(), modifiers,
                             modifiers & Qt::ControlModifier ? GridEditor::SelectCurrentEvent
                                                             : GridEditor::NotActivate);
}

// Left empty on purpose of effect: a double click on the header does not reach the base class
// handler.
void GridTableRowHeaderPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *)
{ }

// paintEvent() derives the hover look from isMouseOver(), so both hover handlers call the base
// first and then ask for a repaint.
void GridTableRowHeaderPrimitive::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    update();
}

void GridTableRowHeaderPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
}

// Uses the same band test as the cursor, so a sizing drag starts just where the split cursor
// shows. The object is new on each call and passes to the caller.
GridDragDropObject *GridTableRowHeaderPrimitive::createDragDropObject(const QPoint &pos)
{
    const GridViewPrimitiveBase *layout = zvl_view_layout(rowHeaderView(m_item));
    if (layout && m_item && isMouseUnderRowResizer(pos))
        return new GridTableRowSizingObject(m_item, layout->viewOrientation(), mapToSite(pos));
    return GraphicPrimitive::createDragDropObject(pos);
}

