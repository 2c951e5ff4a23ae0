// SPDX-License-Identifier: MIT
#include "gridtabcolumnprimitive.h"
#include "gridcolumnprimitive.h"

#include <graphiccontrol.h>
#include <griddragdropobject.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

namespace
{
// A tab never gets narrower than a short caption nor wider than a long
// one would need to stay readable in the box.
constexpr int minimumTabWidth = 40;
// Upper end of the clamp in sizeHint: a tab that would need 300 pixels asks for 250.
constexpr int maximumTabWidth = 250;

// Null for a missing column, a column without a view, and a view that is being destroyed. Callers
// take null as a sign to measure, paint or hit nothing.
GridBase *gridOf(const GridColumnBase *column)
{
    GridViewBase *view = column ? column->viewBase() : nullptr;
    return view && !view->isDestroying() ? view->grid() : nullptr;
}
} // namespace

class GridTabColumnPrimitiveBasePrivate
{
public:
    // Becomes null by itself when the column is deleted, which is what lets the tab outlive it.
    QPointer<GridColumnBase> column;
    // The number does not matter, only the ownership: this is the sole strong reference, so weak
    // copies expire as soon as the tab is destroyed.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

class GridTabColumnPrimitivePrivate
{
public:
    bool closeVisible = true;
    // Set by a left press on the cross and kept until the release, even if the pointer wanders off
    // in between.
    bool closePressed = false;
    bool closeHover = false;
};

GridTabColumnPrimitiveBase::GridTabColumnPrimitiveBase(GraphicPrimitive *parent, GridColumnBase *column)
    : GraphicPrimitive(parent)
    , zvl_d_GridTabColumnPrimitiveBase(std::make_unique<GridTabColumnPrimitiveBasePrivate>())
{
    Q_D(GridTabColumnPrimitiveBase);
    setId(GridTabColumnKind);
    d->column = column;
}

GridTabColumnPrimitiveBase::~GridTabColumnPrimitiveBase() = default;

GridColumnBase *GridTabColumnPrimitiveBase::column() const
{
    Q_D(const GridTabColumnPrimitiveBase);
    return d->column;
}

// Applies the same filter as gridOf, so a view in destruction counts as no view.
GridViewBase *GridTabColumnPrimitiveBase::view() const
{
    Q_D(const GridTabColumnPrimitiveBase);
    const GridColumnBase *c = d->column;
    GridViewBase *v = c ? c->viewBase() : nullptr;
    return v && !v->isDestroying() ? v : nullptr;
}

int GridTabColumnPrimitiveBase::extraRightIndent() const
{
    return 0;
}

std::weak_ptr<int> GridTabColumnPrimitiveBase::lifeToken() const
{
    Q_D(const GridTabColumnPrimitiveBase);
    return d->life;
}

// Adds up caption, sort mark, style padding, margins and the room a subclass keeps at the right,
// then clamps the width. Without a grid there is no style to ask, and the result is the minimum
// width with height 0.
QSize GridTabColumnPrimitiveBase::sizeHint()
{
    GridColumnBase *c = column();
    GridBase *grid = gridOf(c);
    if (!grid)
        return QSize(minimumTabWidth, 0);
    GridHeaderStyleOption option;
    c->initStyleOption(&option);
    const QFontMetrics metrics(option.font);
    QStyle *style = grid->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    // Room for the mark is kept only while the column shows one, so a tab can ask for more width
    // once its column is sorted.
    const int sort = option.sortIndicator != QStyleOptionHeader::None ? iconSize + margin : 0;
    // The caption is drawn as a tool box label: what the style keeps free
    // around a label's text is room the tab must have too.
    QStyleOptionToolBox box;
    box.initFrom(grid);
    box.text = option.text;
    box.rect = QRect(0, 0, 1000, metrics.height());
    // The box is a probe 1000 pixels wide: what the style takes away from it is the padding around
    // a label. If the contents rect is 990 wide, the padding is 10 and label becomes 22.
    const int label = 1000 - style->subElementRect(QStyle::SE_ToolBoxTabContents, &box, grid).width() + 12;
    // The label measures with the grid's font, the caption may carry its
    // own: the wider of the two, and a pixel either side against rounding.
    const int text = std::max(metrics.horizontalAdvance(option.text), grid->fontMetrics().horizontalAdvance(option.text)) + 2;
    // With text 62, no sort mark, label 22, margin 4 and a right indent of 20, this gives 62 + 0 +
    // 22 + 8 + 20 = 112.
    const int width = text + sort + label + 2 * margin + extraRightIndent();
    // The close button's height counts as well as the font's, so the cross fits beside a small
    // font: 14 against 16 with margin 4 gives 16 + 12 = 28.
    const int height = std::max(metrics.height(), zvl_DPIScaled(ZvlGridCloseButtonSize, grid).height()) + 3 * margin;
    return QSize(std::clamp(width, minimumTabWidth, maximumTabWidth), height);
}

// Draws the tab with the column header's own routines, so it follows the header's look; only rect
// and state are adapted to the tab.
void GridTabColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    GridColumnBase *c = column();
    GridBase *grid = gridOf(c);
    if (!grid)
        return;
    GridHeaderStyleOption option;
    c->initStyleOption(&option);
    option.rect = QRect(0, 0, width(), height());
    option.state |= isPressedGP() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    GridColumnPrimitive::paint_column_header_background(grid, &painter, &option);
    // Passes on the indent that sizeHint reserved; the two must agree, or the caption gets the
    // wrong room.
    GridColumnPrimitive::paint_column_header_contents(grid, &painter, &option, 0, extraRightIndent());
}

void GridTabColumnPrimitiveBase::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mousePressEvent(pos, event);
    update();
}

void GridTabColumnPrimitiveBase::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    // Taken before the click is handled, since sorting can lead to this tab being deleted. After
    // clicked() no member may be touched until the token is checked.
    const std::weak_ptr<int> alive = lifeToken();
    if (checkClickEvent(event, false, Qt::LeftButton))
        clicked();
    if (!alive.expired())
        update();
}

// Sorting must be enabled both in the view's options and on the column, and the column must be a
// GridColumn; otherwise the click does nothing.
void GridTabColumnPrimitiveBase::clicked()
{
    auto *c = qobject_cast<GridColumn *>(column());
    GridViewBase *v = view();
    if (!c || !v || !v->options() || !v->options()->isSortEnabled() || !c->isSortEnabled())
        return;
    GridModelController *controller = v->modelController();
    GridModelDataBinding *binding = v->getDataBinding(c);
    const int group = c->groupIndex();
    // Not grouped, or no data binding to address the group by: the column's own order is toggled.
    // Any order other than ascending turns to ascending, so an unsorted column starts there.
    if (group < 0 || !controller || !binding) {
        c->setSortOrder(c->sortOrder() == Zarvel::SortAscending ? Zarvel::SortDescending : Zarvel::SortAscending);
        return;
    }
    // A grouped column sorts its groups.
    const Zarvel::SortOrder order = controller->getGroupOrder(binding) == Zarvel::SortAscending
        ? Zarvel::SortDescending
        : Zarvel::SortAscending;
    // The view may go while the groups are sorted again. The guard lets endUpdate balance
    // beginUpdate only on a view that still exists.
    QPointer<GridViewBase> guard = v;
    v->beginUpdate();
    controller->setGroupOrder(binding, group, order, c->sortCaseSensitivity(), c->isSortLocaleAware());
    if (guard)
        guard->endUpdate();
}

// Returns null when the column, its view or the view's layout is missing; otherwise the layout
// builds the drag object with this tab as the source.
GridDragDropObject *GridTabColumnPrimitiveBase::createDragDropObject(const QPoint &pos)
{
    GridColumnBase *c = column();
    GridViewBase *v = view();
    if (!c || !v || !v->layout())
        return nullptr;
    return v->layout()->createDragDropColumnObject(c, pos, this);
}

// --- GridTabColumnPrimitive -------------------------------------------------

GridTabColumnPrimitive::GridTabColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column)
    , zvl_d_GridTabColumnPrimitive(std::make_unique<GridTabColumnPrimitivePrivate>())
{ }

GridTabColumnPrimitive::~GridTabColumnPrimitive() = default;

bool GridTabColumnPrimitive::isCloseButtonVisible() const
{
    Q_D(const GridTabColumnPrimitive);
    return d->closeVisible;
}

void GridTabColumnPrimitive::setCloseButtonVisible(bool visible)
{
    Q_D(GridTabColumnPrimitive);
    if (d->closeVisible == visible)
        return;
    d->closeVisible = visible;
    // Cleared on each change, so a button that is shown again does not come back highlighted or
    // half pressed.
    d->closeHover = d->closePressed = false;
    update();
}

// The button's width plus the gap of 4 scaled pixels that closeButtonRect leaves at the right
// edge. Change both together, or the caption's room no longer matches the cross.
int GridTabColumnPrimitive::extraRightIndent() const
{
    Q_D(const GridTabColumnPrimitive);
    if (!d->closeVisible)
        return 0;
    GridBase *grid = gridOf(column());
    return grid ? zvl_DPIScaled(ZvlGridCloseButtonSize, grid).width() + zvl_DPIScaled(4, grid) : 0;
}

QRect GridTabColumnPrimitive::closeButtonRect() const
{
    Q_D(const GridTabColumnPrimitive);
    GridBase *grid = gridOf(column());
    if (!d->closeVisible || !grid)
        return QRect();
    const QSize size = zvl_DPIScaled(ZvlGridCloseButtonSize, grid);
    const int right = zvl_DPIScaled(4, grid);
    // In a tab of 120 by 28 with a 16 by 16 button and a gap of 4, the button starts at 100, 6.
    return QRect(QPoint(width() - right - size.width(), (height() - size.height()) / 2), size);
}

void GridTabColumnPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridTabColumnPrimitive);
    GridTabColumnPrimitiveBase::paintEvent(painter);
    // The rect goes through contentRect for painting only; the hit tests compare pos with
    // closeButtonRect as it is.
    const QRect r = contentRect(closeButtonRect());
    GridBase *grid = gridOf(column());
    if (r.isEmpty() || !grid)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &palette = grid->palette();
    if (d->closeHover || d->closePressed) {
        QColor face = palette.color(QPalette::Highlight);
        // Pressed wins over hover and gives the denser tint.
        face.setAlpha(d->closePressed ? 160 : 90);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(r), 2, 2);
    }
    // The stroke grows with the button but never drops below one pixel: 16 wide gives 2, 6 wide
    // gives 1.
    QPen pen(palette.color(QPalette::ButtonText), std::max(1.0, r.width() / 8.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF cross = QRectF(r).adjusted(r.width() * 0.28, r.height() * 0.28, -r.width() * 0.28, -r.height() * 0.28);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void GridTabColumnPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTabColumnPrimitive);
    // Assigned on every press, so another mouse button, a null event or a press beside the cross
    // also clears an old value.
    d->closePressed = event && event->button() == Qt::LeftButton && closeButtonRect().contains(pos);
    GridTabColumnPrimitiveBase::mousePressEvent(pos, event);
}

void GridTabColumnPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTabColumnPrimitive);
    GridTabColumnPrimitiveBase::mouseMoveEvent(pos, event);
    const bool hover = closeButtonRect().contains(pos);
    // Repaints only when the pointer crosses the button's border, not on each move.
    if (hover != d->closeHover) {
        d->closeHover = hover;
        update();
    }
}

void GridTabColumnPrimitive::mouseOutEvent()
{
    Q_D(GridTabColumnPrimitive);
    GridTabColumnPrimitiveBase::mouseOutEvent();
    // closePressed stays set: a pointer that leaves and comes back to the cross before the release
    // still closes.
    if (d->closeHover) {
        d->closeHover = false;
        update();
    }
}

void GridTabColumnPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridTabColumnPrimitive);
    // Press and release must both hit the cross. The flag is read before it is cleared below.
    const bool onClose = d->closePressed && closeButtonRect().contains(pos);
    d->closePressed = false;
    if (!onClose) {
        GridTabColumnPrimitiveBase::mouseReleaseEvent(pos, event);
        return;
    }
    // Calls GraphicPrimitive directly and skips the tab base class, whose release handler would
    // toggle the sort as well.
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    const std::weak_ptr<int> alive = lifeToken();
    if (checkClickEvent(event, false, Qt::LeftButton))
        closeClicked();
    if (!alive.expired())
        update();
}

void GridTabColumnPrimitive::closeClicked()
{
    auto *c = qobject_cast<GridColumn *>(column());
    QPointer<GridViewBase> v = view();
    if (!c || !v)
        return;
    const QPointer<GridColumn> guard = c;
    // Ungrouped and shown in one batch: the view relays out once.
    v->beginUpdate();
    // Ungrouping can run code that deletes the column or the view, so both are reached through
    // guarded pointers from here on.
    c->setGroupIndex(-1);
    if (guard)
        guard->setVisible(true);
    if (v)
        v->endUpdate();
}
