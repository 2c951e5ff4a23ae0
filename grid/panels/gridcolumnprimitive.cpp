// SPDX-License-Identifier: MIT
#include "gridcolumnprimitive.h"
#include "gridcolumndrophandler.h"
#include "gridtablecolumnsizingobject.h"
#include "gridtablehosts_p.h"

#include <graphiccontrol.h>
#include <griddragdropobject.h>
#include <gridbase.h>
#include <gridcelloption.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumneditor.h>
#include <gridcolumneditorprimitive.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridprimitivekinds.h>
#include <gridviewbase.h>
#include <gridviewprimitivebase.h>
#include <scrollablegraphicprimitive.h>
#include <gridvieworientation_p.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

#include <cmath>

// State of one header. The mouse handlers store which sub-control is hovered or pressed,
// initStyleOption feeds the hover back to the style, and the three helpers below turn positions
// into sub-controls, rectangles and links. Each helper builds a fresh option through the header's
// virtual initStyleOption, so a subclass that changes the option changes its hit areas as well.
class GridColumnPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridColumnPrimitive)
public:
    GridColumnPrimitivePrivate(GridColumnPrimitive *q, GridColumnBase *c)
        : q_ptr(q)
        , column(c)
    { }

    GridColumnPrimitive *q_ptr;
    // Becomes null by itself when the column is destroyed, so each use has to test it first.
    QPointer<GridColumnBase> column;
    // Sub-control flags from the last mouse move, 0 for none; cleared when the mouse leaves the
    // header.
    int hoverSubControl = 0;
    int pressedSubControl = 0;
    // A child of the header: the primitive tree deletes it with the header.
    GraphicPrimitive *editor = nullptr;
    // Exists only while the column shows an HTML caption; updateHTMLDocument makes, refills and
    // drops it.
    std::unique_ptr<QTextDocument> document;
    // The number itself is not read. What counts is that this sole owning reference dies with the
    // header, which makes the weak copies handed out by lifeToken expire.
    std::shared_ptr<int> life = std::make_shared<int>(0);

    // The style's sub-control (CommonStyle::SubControlEx) at pos.
    int hitTest(const QPoint &pos) const;
    QRect subControlRect(int subControl) const;
    QString anchorAt(const QPoint &pos) const;
};

// The column is held weakly: once it is gone the button stays in the scene but opens nothing and
// shows no hint.
class GridTableColumnFilterButtonPrivate
{
public:
    QPointer<GridColumn> column;
};

namespace
{
// The header section is an addition of CommonStyle to Qt's own complex controls, hence the cast
// before it can be passed to a QStyle call.
QStyle::ComplexControl headerControl()
{
    return QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);
}

GridBase *gridOf(const GridColumnBase *column)
{
    GridViewBase *view = column ? column->viewBase() : nullptr;
    return view ? view->grid() : nullptr;
}

// False as well for a null column, or one without a view or options. The tooltip handlers rely on
// this to reject a column that has gone before they read from it.
bool headerHintsShown(const GridColumnBase *column)
{
    GridViewBase *view = column ? column->viewBase() : nullptr;
    return view && view->options() && view->options()->columnHeaderHints();
}

// The column's own text wins over the translated default. A band is no GridColumn, so the cast
// gives null and the default is used.
QString filterToolTip(const GridColumnBase *column)
{
    const auto *dataColumn = qobject_cast<const GridColumn *>(column);
    const QString own = dataColumn ? dataColumn->filterButtonToolTip() : QString();
    return own.isEmpty() ? GridBase::tr_compatible(ZvlGridFilterButtonToolTip) : own;
}

// An empty text hides the tooltip that is still showing, for instance one left by the neighbouring
// sub-control, and leaves the event unaccepted.
void showToolTip(QHelpEvent *event, const QString &text, QWidget *widget)
{
    if (text.isEmpty()) {
        QToolTip::showText(QPoint(), QString());
        return;
    }
    QToolTip::showText(event->globalPos(), text, widget, QRect(), -1);
    event->accept();
}
} // namespace

// --- GridColumnPrimitiveBase ----------------------------------------------

GridColumnPrimitiveBase::GridColumnPrimitiveBase(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{ }

GridColumnPrimitiveBase::~GridColumnPrimitiveBase() = default;

// Works in two virtual steps, filling the option and then drawing from it, so a subclass can
// replace either one and keep the other.
void GridColumnPrimitiveBase::paintEvent(QPainter &painter)
{
    GridHeaderStyleOption option;
    initStyleOption(&option);
    paintColumnHeader(painter, &option);
}

// --- GridColumnPrimitive ----------------------------------------------------

int GridColumnPrimitivePrivate::hitTest(const QPoint &pos) const
{
    Q_Q(const GridColumnPrimitive);
    QWidget *widget = q->controlWidget();
    if (!widget || !column)
        return 0;
    GridHeaderStyleOption option;
    q->initStyleOption(&option);
    return int(widget->style()->hitTestComplexControl(headerControl(), &option, q->contentPos(pos), widget));
}

// The rectangle is relative to the header's own corner, because initStyleOption sets the option's
// rect from (0, 0). It is null without a widget or a column.
QRect GridColumnPrimitivePrivate::subControlRect(int subControl) const
{
    Q_Q(const GridColumnPrimitive);
    QWidget *widget = q->controlWidget();
    if (!widget || !column)
        return QRect();
    GridHeaderStyleOption option;
    q->initStyleOption(&option);
    return widget->style()->subControlRect(headerControl(), &option, QStyle::SubControl(subControl), widget);
}

// Maps the position twice, first to the header's contents and then into the document, since the
// document's layout knows nothing of the header around it or of a turned caption. Empty when the
// caption is plain or no link lies there.
QString GridColumnPrimitivePrivate::anchorAt(const QPoint &pos) const
{
    Q_Q(const GridColumnPrimitive);
    if (!document)
        return QString();
    return document->documentLayout()->anchorAt(q->translateMouseToTextDocument(q->contentPos(pos)));
}

GridColumnPrimitive::GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitiveBase(parent)
    , zvl_d_GridColumnPrimitive(std::make_unique<GridColumnPrimitivePrivate>(this, column))
{
    setId(GridColumnHeaderKind);
    // An HTML caption is ready from the start, while an editor is not: it appears only after a
    // call to createEditorGraphic.
    updateHTMLDocument();
}

GridColumnPrimitive::~GridColumnPrimitive()
{
    Q_D(GridColumnPrimitive);
    // Deleted by the primitive tree (the layout going) rather than by the
    // column: the column must not keep a pointer to it.
    if (GridColumnBase *c = d->column) {
        GridColumnBasePrivate *cd = GridColumnBasePrivate::get(c);
        // The column may already have been given another header; only a pointer to this one is
        // cleared.
        if (cd->header == this)
            cd->header = nullptr;
    }
}

GridColumnBase *GridColumnPrimitive::column() const
{
    Q_D(const GridColumnPrimitive);
    return d->column;
}

int GridColumnPrimitive::hitColumnIndex() const
{
    const GridColumnBase *c = column();
    return c ? c->index() : -1;
}

GridViewBase *GridColumnPrimitive::view() const
{
    GridColumnBase *c = column();
    return c ? c->viewBase() : nullptr;
}

// The result is still null when the primitive has no control and the column, its view or the grid
// is missing, so callers test it.
QWidget *GridColumnPrimitive::controlWidget() const
{
    if (GraphicControl *c = control())
        return c;
    return gridOf(column());
}

std::weak_ptr<int> GridColumnPrimitive::lifeToken() const
{
    Q_D(const GridColumnPrimitive);
    return d->life;
}

int GridColumnPrimitive::hoverSubControl() const
{
    Q_D(const GridColumnPrimitive);
    return d->hoverSubControl;
}

int GridColumnPrimitive::pressedSubControl() const
{
    Q_D(const GridColumnPrimitive);
    return d->pressedSubControl;
}

QTextDocument *GridColumnPrimitive::textDocument() const
{
    Q_D(const GridColumnPrimitive);
    return d->document.get();
}

GraphicPrimitive *GridColumnPrimitive::editorGraphic() const
{
    Q_D(const GridColumnPrimitive);
    return d->editor;
}

QSize GridColumnPrimitive::sizeHint()
{
    // The header panel sizes its headers from the header layout.
    return QSize(-1, -1);
}

// The editor fills the caption's place, which the style computes from the current size and option;
// it has to be placed again whenever either changes.
void GridColumnPrimitive::updateLayout()
{
    Q_D(GridColumnPrimitive);
    if (d->editor)
        d->editor->setRect(textDocumentRect());
}

// The column fills the option first and the header then adjusts it, so the order matters: clearing
// the text before the column's turn could let the caption return and be drawn beneath the document
// or the editor. Without a column the state and the rect are still set. The state flags are added
// to those already in the option, not put in their place.
void GridColumnPrimitive::initStyleOption(GridHeaderStyleOption *option) const
{
    Q_D(const GridColumnPrimitive);
    if (!option)
        return;
    if (d->column)
        d->column->initStyleOption(option);
    // The document or the editor stands where the caption would.
    if (d->document || d->editor)
        option->text = QString();
    // The option only borrows the document, so it must not be kept past the next
    // updateHTMLDocument, which may delete it.
    option->textDocument = d->document.get();

    const GraphicControl *c = control();
    // While the control's drag state is 2, headers are drawn raised whether pressed or not, and
    // the hover flag is added here only for the header the drag started from, so the ones the
    // cursor passes over do not light up.
    if (c && c->dragDropState() == 2) {
        option->state |= QStyle::State_Raised;
        const auto *drag = qobject_cast<const GridDragDropObject *>(c->getDragDropObject());
        if (drag && drag->source() == this)
            option->state |= QStyle::State_MouseOver;
    } else {
        option->state |= isPressedGP() ? QStyle::State_Sunken : QStyle::State_Raised;
        // The mouse over the editor counts as over the header, as the editor is a primitive of its
        // own and would otherwise make the header look left.
        if (isMouseOver() || (d->editor && d->editor->isMouseOver()))
            option->state |= QStyle::State_MouseOver;
    }
    option->activeSubControls = QStyle::SubControls(d->hoverSubControl);
    option->rect = QRect(0, 0, width(), height());
}

void GridColumnPrimitive::paintColumnHeader(QPainter &painter, GridHeaderStyleOption *option)
{
    GridBase *grid = gridOf(column());
    if (!grid)
        return;
    // The property sits on the grid, which all its headers share, and the static tool-box helpers
    // below set it to true. It is set again before drawing so that their value does not carry
    // over.
    grid->setProperty("_zvl_no_animation", false);
    grid->style()->drawComplexControl(headerControl(), option, &painter, grid);
}

QRect GridColumnPrimitive::textDocumentRect() const
{
    Q_D(const GridColumnPrimitive);
    return d->subControlRect(CommonStyle::SC_GridHeaderText);
}

QRect GridColumnPrimitive::filterRect() const
{
    Q_D(const GridColumnPrimitive);
    return d->subControlRect(CommonStyle::SC_GridHeaderFilter);
}

// Gives a position relative to the caption's rectangle, turned when the caption runs upwards. With
// the rectangle at (10, 5) and 60 high, the point (14, 45) gives dx 4 and dy 40. A horizontal
// caption returns (4, 40), a vertical one (20, 4): 20 along the text from its start at the bottom,
// 4 down across the lines.
QPoint GridColumnPrimitive::translateMouseToTextDocument(const QPoint &pos) const
{
    const QRect r = textDocumentRect();
    const int dx = pos.x() - r.left();
    const int dy = pos.y() - r.top();
    const GridColumnBase *c = column();
    // A turned caption is laid out along the section's height.
    if (c && c->textOrientation() == Qt::Vertical)
        return QPoint(r.height() - dy, dx);
    return QPoint(dx, dy);
}

void GridColumnPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridColumnPrimitive);
    GraphicPrimitive::mouseMoveEvent(pos, event);
    // Stored before the cursor is chosen, since the tooltip and the next paint read the same
    // value.
    d->hoverSubControl = d->hitTest(pos);
    if (d->hoverSubControl & (CommonStyle::SC_GridHeaderMenu | CommonStyle::SC_GridHeaderFilter))
        setCursor(Qt::PointingHandCursor);
    else if (d->document && !d->anchorAt(pos).isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
    update();
}

// Remembers the part under the press, because the release acts on that part and not on the one
// under the cursor by then.
void GridColumnPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridColumnPrimitive);
    GraphicPrimitive::mousePressEvent(pos, event);
    d->pressedSubControl = d->hitTest(pos);
    update();
}

// Runs one action for a click, chosen by the pressed part in the order menu, filter, check box;
// elsewhere a link in the caption comes first, and the plain column click last. After each call
// out, the life token is tested before any member is touched.
void GridColumnPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    Q_D(GridColumnPrimitive);
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    // Each action below may delete the column, the view or this header.
    const std::weak_ptr<int> alive = d->life;
    if (checkClickEvent(event, false, Qt::LeftButton)) {
        // Copied and cleared before calling out, as the private data may no longer exist when the
        // action returns.
        const int pressed = d->pressedSubControl;
        d->pressedSubControl = 0;
        if (pressed & CommonStyle::SC_GridHeaderMenu) {
            menuClicked(pos);
        } else if (pressed & CommonStyle::SC_GridHeaderFilter) {
            filterClicked(pos);
        } else if (pressed & CommonStyle::SC_GridHeaderCheckIndicator) {
            checkIndicatorClicked(pos);
        } else {
            const QString anchor = d->anchorAt(pos);
            GridViewBase *v = view();
            if (!anchor.isEmpty() && v) {
                ColumnLinkEventArgs args(d->column, anchor);
                // Handled is the starting value: with no listener, or one that leaves it alone, a
                // click on a link ends here. A listener has to set it to false to let the click go
                // on to doClick.
                args.setHandled(true);
                Q_EMIT v->columnLinkActivated(&args);
                if (alive.expired())
                    return;
                if (args.isHandled()) {
                    event->accept();
                    update();
                    return;
                }
            }
            doClick(event);
        }
        if (alive.expired())
            return;
    }
    update();
}

void GridColumnPrimitive::mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mouseDoubleClickEvent(pos, event);
    update();
}

void GridColumnPrimitive::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    update();
}

void GridColumnPrimitive::mouseOutEvent()
{
    Q_D(GridColumnPrimitive);
    GraphicPrimitive::mouseOutEvent();
    update();
    // Without this the part last hovered would still be passed to the style as active after the
    // mouse has gone.
    d->hoverSubControl = 0;
}

// The column may delete itself, the view or this header while it handles the click, so an override
// must not touch members after calling this without testing lifeToken.
void GridColumnPrimitive::doClick(QMouseEvent *event)
{
    if (GridColumnBase *c = column())
        c->click(event);
}

// The drop zones depend on the direction in which the view lays out its columns; without a view or
// layout the horizontal one is assumed.
ColumnMovePosition GridColumnPrimitive::getMovePositionByPoint(const QPoint &pos, bool rowMoveAllowed) const
{
    const GridViewBase *v = view();
    const GridViewPrimitiveBase *root = v ? v->layout() : nullptr;
    const Qt::Orientation orientation = root ? root->viewOrientation() : Qt::Horizontal;
    return zvl_get_column_layout_zone(this, pos, orientation, rowMoveAllowed);
}

// A plain header reports none of its three optional parts as visible. The table header overrides
// these queries and answers from the column, using the static checks below for the menu and the
// filter.
bool GridColumnPrimitive::isCheckBoxVisible() const
{
    return false;
}

bool GridColumnPrimitive::isMenuButtonVisible() const
{
    return false;
}

bool GridColumnPrimitive::isFilterButtonVisible() const
{
    return false;
}

// Bands and other columns that are not a GridColumn fail the cast and so have no filter button;
// the menu check below works the same way.
bool GridColumnPrimitive::checkFilterButtonVisible(const GridColumnBase *column)
{
    const auto *dataColumn = qobject_cast<const GridColumn *>(column);
    return dataColumn && dataColumn->isFilterButtonVisible();
}

bool GridColumnPrimitive::checkMenuButtonVisible(const GridColumnBase *column)
{
    const auto *dataColumn = qobject_cast<const GridColumn *>(column);
    return dataColumn && dataColumn->isMenuButtonVisible();
}

void GridColumnPrimitive::filterClicked(const QPoint &)
{
    auto *dataColumn = qobject_cast<GridColumn *>(column());
    if (!dataColumn)
        return;
    const QRect r = filterRect();
    // The popup opens from the button's lower left corner. QRect::bottom() is the last row inside,
    // so a button with top 4 and height 16 gives y 19. Nothing of this header is used after the
    // call.
    dataColumn->showFilterPopup(mapViewportToGlobal(QPoint(r.left(), r.bottom())));
}

void GridColumnPrimitive::checkIndicatorClicked(const QPoint &)
{
    if (auto *dataColumn = qobject_cast<GridColumn *>(column()))
        dataColumn->setChecked(!dataColumn->isChecked());
}

void GridColumnPrimitive::menuClicked(const QPoint &pos)
{
    auto *dataColumn = qobject_cast<GridColumn *>(column());
    QWidget *widget = controlWidget();
    if (!dataColumn || !widget)
        return;
    // Updating the actions calls into the column, which may be gone afterwards; the guard tells.
    const QPointer<GridColumn> guard = dataColumn;
    dataColumn->updateActions();
    if (!guard)
        return;
    const QPoint global = mapViewportToGlobal(pos);
    // The menu runs its own loop: anything, the header included, may be
    // gone when it returns, and the menu with its parent.
    QPointer<QMenu> menu = new QMenu(widget);
    menu->setTitle(GridBase::tr_compatible(ZvlGridColumnMenuString));
    // QWidget::addActions does not take ownership, so the actions outlive the menu and can be
    // shown again next time.
    menu->addActions(guard->actionGroup());
    menu->exec(global);
    // The pointer is null if the parent widget has already deleted the menu, and deleting null
    // does nothing.
    delete menu.data();
}

// The text follows the sub-control stored by the last mouse move, not the position passed in. The
// check of the hints also fails for a null column, which is why the column can be used below
// without another test.
void GridColumnPrimitive::toolTipEvent(const QPoint &, QHelpEvent *event)
{
    Q_D(GridColumnPrimitive);
    if (!event || !headerHintsShown(d->column))
        return;
    QString text;
    if (d->hoverSubControl & CommonStyle::SC_GridHeaderMenu)
        text = GridBase::tr_compatible(ZvlGridColumnMenuString);
    else if (d->hoverSubControl & CommonStyle::SC_GridHeaderFilter)
        text = filterToolTip(d->column);
    else
        text = d->column->getToolTipText();
    showToolTip(event, text, controlWidget());
}

// Returns 0 when the object has nothing to do with moving columns, 1 when its handler refuses this
// place and 2 when the header becomes the target. The handler is found by a dynamic cast because
// it is a separate interface, not a base of GridDragDropObject.
int GridColumnPrimitive::checkDragDropEvent(const QPoint &pos, GridDragDropObject *object)
{
    // Only a column is dropped on a header; a refused place is no target.
    auto *handler = dynamic_cast<GridColumnDropHandler *>(object);
    if (!handler)
        return 0;
    return handler->checkDropColumnTarget(pos, this) ? 2 : 1;
}

// Null means that no drag starts: the column or its view is gone, the view forbids the move, or
// there is no layout. The layout makes the object, as the kind of view decides what a drop means.
GridDragDropObject *GridColumnPrimitive::createDragDropObject(const QPoint &pos)
{
    update();
    GridColumnBase *c = column();
    GridViewBase *v = view();
    if (!c || !v || !v->checkMove(c) || !v->layout())
        return nullptr;
    return v->layout()->createDragDropColumnObject(c, pos, this);
}

// Does not watch the column, so it has to be called again after the caption, its HTML or its
// visibility changes. An existing document is refilled rather than replaced; dropping it lets the
// plain caption through in initStyleOption.
void GridColumnPrimitive::updateHTMLDocument()
{
    Q_D(GridColumnPrimitive);
    const GridColumnBase *c = d->column;
    if (c && c->isCaptionVisible() && !c->htmlCaption().isEmpty()) {
        if (!d->document) {
            d->document = std::make_unique<QTextDocument>();
            // QTextDocument has a margin of 4 by default, which would shift the text inside the
            // caption's rectangle.
            d->document->setDocumentMargin(0);
        }
        d->document->setHtml(c->htmlCaption());
    } else {
        d->document.reset();
    }
}

// Does nothing if an editor is already there, so changing the editor needs deleteEditorGraphic
// first. If the editor makes no widget, the empty primitive stays and still hides the caption.
void GridColumnPrimitive::createEditorGraphic()
{
    Q_D(GridColumnPrimitive);
    GridColumnBase *c = d->column;
    GridColumnEditor *editor = c ? c->columnEditor() : nullptr;
    if (!editor || d->editor)
        return;
    auto *primitive = new GridColumnEditorPrimitive(this, c);
    primitive->setBorder(editor->borderThickness());
    // Stored before the editor is asked for its widget, so a nested call to this method during
    // that request returns at once instead of making a second primitive.
    d->editor = primitive;
    if (QWidget *widget = editor->createEditorWidget(c)) {
        // Keeps Qt from filling the widget's background before it paints itself.
        widget->setAttribute(Qt::WA_NoSystemBackground);
        primitive->setWidget(widget);
    }
    updateLayout();
}

void GridColumnPrimitive::deleteEditorGraphic()
{
    Q_D(GridColumnPrimitive);
    // The cast holds because createEditorGraphic is the one place that stores a primitive here,
    // and it stores an embedding one. Anything else put into the field would break it.
    auto *primitive = static_cast<EmbedGraphicPrimitive *>(d->editor);
    // Cleared before the deletion, so a layout or paint that comes in meanwhile does not reach a
    // dying primitive.
    d->editor = nullptr;
    if (!primitive)
        return;
    // The header took the widget over from the editor that made it.
    QPointer<QWidget> widget = primitive->widget();
    // The primitive goes first. Should it take the widget with it, the guarded pointer turns null
    // and the second delete does nothing.
    delete primitive;
    delete widget.data();
}

// Draws a tool-box tab shape in place of a header section and lays the decoration colour over it.
// It is static and takes all it needs from the option, so primitives that are not column headers
// can use it too.
void GridColumnPrimitive::paint_column_header_background(GridBase *grid, QPainter *painter,
                                                         const GridHeaderStyleOption *option)
{
    if (!grid || !painter || !option)
        return;
    painter->save();
    QStyleOptionToolBox box;
    // Fills in the grid's own state, palette, rect and direction, so the option's values have to
    // be assigned after it.
    box.initFrom(grid);
    box.state = option->state;
    box.rect = option->rect;
    box.palette = option->palette;
    box.direction = option->direction;
    box.position = QStyleOptionToolBox::TabPosition(option->position);
    box.selectedPosition = QStyleOptionToolBox::SelectedPosition(option->selectedPosition);
    grid->setProperty("_zvl_no_animation", true);
    grid->style()->drawControl(QStyle::CE_ToolBoxTabShape, &box, painter, grid);
    if (option->decorationColor != QColor(Qt::transparent))
        painter->fillRect(option->rect, option->decorationColor);
    painter->restore();
}

// Takes the indents and margins off the rectangle, lets the sort mark take one end and gives the
// caption the rest. With a rect from 0 to 99, margin 4, indents 0 and 20 and a 16 pixel mark, left
// to right the mark covers 4 to 19 and the caption 24 to 75. Right to left the indents swap: the
// mark covers 80 to 95 and the caption again 24 to 75.
void GridColumnPrimitive::paint_column_header_contents(GridBase *grid, QPainter *painter,
                                                       const GridHeaderStyleOption *option, int leftIndent,
                                                       int rightIndent)
{
    if (!grid || !painter || !option)
        return;
    const double scale = option->scaleFactor;
    // The margin is scaled here and the icon size where it is used: at a scale of 1.5 a margin of
    // 4 becomes 6 and an icon of 16 becomes 24.
    const int m = int(std::lround(zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid) * scale));
    const int s = zvl_getPixelMetric(QStyle::PM_SmallIconSize, grid);
    // The contents are laid out by the direction: right to left the sort
    // mark takes the right end and the subclass's room the left one, where
    // it paints its parts through contentRect.
    const bool mirrored = option->direction == Qt::RightToLeft;
    QRect r = option->rect;
    r.setLeft(r.left() + (mirrored ? rightIndent : leftIndent) + m);
    r.setTop(r.top() + m);
    r.setRight(r.right() - ((mirrored ? leftIndent : rightIndent) + m));
    r.setBottom(r.bottom() - m);

    const bool vertical = option->orientation == Qt::Vertical;
    if (option->sortIndicator != QStyleOptionHeader::None) {
        const int k = int(std::lround(s * scale));
        const QIcon icon
            = zvl_theme_icon(option->sortIndicator == QStyleOptionHeader::SortUp ? GridThemeManager::SortAscendingIcon
                                                                                  : GridThemeManager::SortDescendingIcon,
                             QSize(k, k), grid);
        QRect place;
        if (vertical) {
            // In a vertical section the mark stands at the top and shortens the height instead of
            // the width.
            place = QStyle::alignedRect(option->direction, Qt::AlignHCenter | Qt::AlignTop, QSize(k, k), r);
            r.setTop(r.top() + m + k);
        } else {
            // alignedRect mirrors AlignLeft for right to left, so the mark moves to the right end
            // by itself, while the remaining rectangle has to be cut at that end by hand.
            place = QStyle::alignedRect(option->direction, Qt::AlignLeft | Qt::AlignVCenter, QSize(k, k), r);
            if (mirrored)
                r.setRight(r.right() - (m + k));
            else
                r.setLeft(r.left() + m + k);
        }
        icon.paint(painter, place, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    // A narrow section can be used up by indents, margins and mark. The mark is then already
    // painted and only the caption is left out; leaving before save() keeps the painter's stack
    // balanced.
    if (r.left() > r.right() || r.top() > r.bottom())
        return;

    painter->save();
    if (vertical) {
        painter->rotate(-90);
        // After the turn x runs up the section and y runs to the right, so the rectangle is
        // expressed in those axes. One from (4, 4) to (23, 95), 20 wide and 92 high, becomes (-96,
        // 4) to (-5, 23), 92 wide and 20 high. The extra -1 is needed because QRect's right and
        // bottom are the last pixels inside.
        r = QRect(QPoint(-r.bottom() - 1, r.left()), QPoint(-r.top() - 1, r.right()));
    }
    painter->setFont(zvl_font_apply_scale(painter->font(), scale));
    QStyleOptionToolBox box;
    box.initFrom(grid);
    box.state = option->state;
    box.palette = option->palette;
    box.direction = option->direction;
    box.position = QStyleOptionToolBox::TabPosition(option->position);
    box.selectedPosition = QStyleOptionToolBox::SelectedPosition(option->selectedPosition);
    box.text = option->text;
    box.rect = r;
    grid->setProperty("_zvl_no_animation", true);
    grid->style()->drawControl(QStyle::CE_ToolBoxTabLabel, &box, painter, grid);
    painter->restore();
}

// --- GridTableColumnPrimitive ---------------------------------------------

GridTableColumnPrimitive::GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{ }

GridTableColumnPrimitive::~GridTableColumnPrimitive() = default;

// Looked up on each call rather than kept, so no pointer to the view can go stale here.
GridTableHeaderHost *GridTableColumnPrimitive::tableHost() const
{
    return GridTableHeaderHost::of(view());
}

// Tests the bottom edge first, then the left and the right one. With R 4 in a header 100 wide and
// 24 high, the zones are y 21 to 24, x 0 to 3 and x 96 to 99. A zone whose column cannot be
// resized falls through to the next test, so a lower corner can still resize the width. The left
// edge acts on the column before this one, not on this header's own.
bool GridTableColumnPrimitive::getResizeDragDropParams(const QPoint &pos, GridColumnBase *&column,
                                                       Qt::Orientation &orientation) const
{
    GridColumnBase *own = this->column();
    GridTableHeaderHost *host = tableHost();
    if (!own || !host)
        return false;
    const int R = zvl_DPIScaled(ZvlGridColumnResizerIndent, controlWidget());
    const int w = width();
    const int h = height();
    if (h - R < pos.y() && pos.y() <= h && host->isVerticalResizable(own)) {
        column = own;
        orientation = Qt::Vertical;
        return true;
    }
    if (0 <= pos.x() && pos.x() < R) {
        GridColumnBase *previous = host->getPreviousResizeColumn(own);
        if (previous && host->isHorizontalResizable(previous)) {
            column = previous;
            orientation = Qt::Horizontal;
            return true;
        }
    }
    if (w - R <= pos.x() && pos.x() < w) {
        GridColumnBase *next = host->getNextResizeColumn(own);
        if (next && host->isHorizontalResizable(next)) {
            column = next;
            orientation = Qt::Horizontal;
            return true;
        }
    }
    return false;
}

void GridTableColumnPrimitive::mouseMoveEvent(const QPoint &pos, QMouseEvent *event)
{
    GridColumnBase *resized = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    // The base handler is skipped inside a resize zone, as it would replace the split cursor with
    // one for the caption or the buttons.
    if (getResizeDragDropParams(pos, resized, orientation)) {
        setCursor(orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        return;
    }
    GridColumnPrimitive::mouseMoveEvent(pos, event);
}

void GridTableColumnPrimitive::mouseOverEvent(const QPoint &pos)
{
    GridColumnPrimitive::mouseOverEvent(pos);
}

void GridTableColumnPrimitive::showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event)
{
    // The quick columns menu comes with the quick customization button;
    // until then the view's own context menu shows.
    GridColumnPrimitive::showContextMenuEvent(pos, event);
}

GridDragDropObject *GridTableColumnPrimitive::createDragDropObject(const QPoint &pos)
{
    GridColumnBase *resized = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    // The same test as in mouseMoveEvent, so a drag does what the cursor promised: resizing inside
    // a zone, moving the column elsewhere.
    if (getResizeDragDropParams(pos, resized, orientation)) {
        update();
        return new GridTableColumnSizingObject(this, resized, orientation, mapViewportToGlobal(pos));
    }
    return GridColumnPrimitive::createDragDropObject(pos);
}

bool GridTableColumnPrimitive::isCheckBoxVisible() const
{
    const auto *dataColumn = qobject_cast<const GridColumn *>(column());
    return dataColumn && dataColumn->isCheckable();
}

bool GridTableColumnPrimitive::isMenuButtonVisible() const
{
    return checkMenuButtonVisible(column());
}

bool GridTableColumnPrimitive::isFilterButtonVisible() const
{
    return checkFilterButtonVisible(column());
}

// With rows running down, the header is held in place vertically and is held horizontally only for
// a fixed column; otherwise the axes swap. A column that is not fixed thus gets X false, Y true
// and a mask. It has to be called again when the column's fixed position or the direction of the
// rows changes.
void GridTableColumnPrimitive::updateFixed()
{
    const GridColumnBase *c = column();
    const GridViewBase *v = view();
    const bool fixed = c && c->fixedPosition() != Zarvel::AtNone;
    const bool horizontal = zvl_rows_run_down(v);
    ScrollableGraphicPrimitive::setFixedGPX(this, horizontal ? fixed : true);
    ScrollableGraphicPrimitive::setFixedGPY(this, horizontal ? true : fixed);
    setMasked(!fixed);
}

// --- GridTableBandPrimitive -----------------------------------------------

GridTableBandPrimitive::GridTableBandPrimitive(GraphicPrimitive *parent, GridColumnBase *band)
    : GridTableColumnPrimitive(parent, band)
{ }

GridTableBandPrimitive::~GridTableBandPrimitive() = default;

QSize GridTableBandPrimitive::sizeHint()
{
    return QSize(-1, -1);
}

// --- GridTableColumnFilterButton ------------------------------------------

GridTableColumnFilterButton::GridTableColumnFilterButton(GridColumn *column, GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , zvl_d_GridTableColumnFilterButton(std::make_unique<GridTableColumnFilterButtonPrivate>())
{
    Q_D(GridTableColumnFilterButton);
    d->column = column;
    setId(GridColumnFilterButtonKind);
    setCursor(Qt::PointingHandCursor);
}

// Defined here because the owned private class is complete only in this source.
GridTableColumnFilterButton::~GridTableColumnFilterButton() = default;

GridColumn *GridTableColumnFilterButton::column() const
{
    Q_D(const GridTableColumnFilterButton);
    return d->column;
}

QSize GridTableColumnFilterButton::sizeHint()
{
    const int side = zvl_getPixelMetric(CommonStyle::PM_GridSmallToolButtonSize, gridOf(column()));
    return QSize(side, side);
}

void GridTableColumnFilterButton::paintEvent(QPainter &)
{
    // The card's column tab paints the button with its own section.
}

// Opens the popup on the press, unlike the header's own filter part, which waits for the release.
void GridTableColumnFilterButton::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mousePressEvent(pos, event);
    if (!event)
        return;
    // Ignored by default, so a press that does not count as a click with the left button is not
    // kept by the button.
    event->ignore();
    GridColumn *c = column();
    if (c && checkClickEvent(event, false, Qt::LeftButton)) {
        // Accepted first: the popup may delete the column and this button.
        event->accept();
        // The popup starts just below the button, at its left edge. The position is computed
        // before the call, and no member is used after it.
        c->showFilterPopup(mapViewportToGlobal(QPoint(0, height())));
    }
}

void GridTableColumnFilterButton::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    update();
}

void GridTableColumnFilterButton::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
}

void GridTableColumnFilterButton::toolTipEvent(const QPoint &, QHelpEvent *event)
{
    // Fails for a column that has gone too, so no default hint is shown for a dead button.
    if (!event || !headerHintsShown(column()))
        return;
    showToolTip(event, filterToolTip(column()), control());
}
