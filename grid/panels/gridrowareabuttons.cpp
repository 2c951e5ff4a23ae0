// SPDX-License-Identifier: MIT
#include "gridrowareabuttons.h"
#include "gridtablehosts_p.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <gridcolumn.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridrowareageometry_p.h>
#include <gridstylesheetinfo.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <graphiccontrol.h>

#include <commonstyle.h>
#include <paintinghelpers.h>
#include <zarveldpi.h>

#include <QtCore/qhash.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

#include <cmath>

GridRowAreaOptions::~GridRowAreaOptions() = default;

namespace
{
// The two hosts one view registers. The defaults matter: a view with no entry reads as a pair of
// nulls, which the lookups hand on as "no host".
struct RegisteredTableHosts
{
    // Both pointers are borrowed. The map never deletes them, so the entry has to be removed
    // before either host goes.
    GridTableHeaderHost *header = nullptr;
    const GridRowAreaHost *rowArea = nullptr;
};
using RegisteredTableHostMap = QHash<const GridViewBase *, RegisteredTableHosts>;
// Built on first use and torn down at program exit, which is why lookups and removal ask
// isDestroyed() first.
Q_GLOBAL_STATIC(RegisteredTableHostMap, tableHosts)

RegisteredTableHosts tableHostsOf(const GridViewBase *view)
{
    // value() does not add an entry for an unknown view, so asking leaves the map as it was.
    return view != nullptr && !tableHosts.isDestroyed() ? tableHosts->value(view) : RegisteredTableHosts();
}
} // namespace

void zvl_register_table_hosts(const GridViewBase *view, GridTableHeaderHost *header, const GridRowAreaHost *rowArea)
{
    // A second registration for the same view replaces both pointers, so a caller changing one
    // host must pass the other again.
    tableHosts->insert(view, RegisteredTableHosts{ header, rowArea });
}

void zvl_unregister_table_hosts(const GridViewBase *view)
{
    // A view that outlives the map at exit has nothing left to remove. The view pointer serves
    // only as a key and is not dereferenced.
    if (!tableHosts.isDestroyed())
        tableHosts->remove(view);
}

GridTableHeaderHost *GridTableHeaderHost::of(const GridViewBase *view)
{
    return tableHostsOf(view).header;
}

const GridRowAreaOptions *GridRowAreaOptions::get(const GridViewBase *view)
{
    const GridRowAreaHost *host = GridRowAreaHost::of(view);
    // Null when the view has no row area host, or when the host itself has no options; callers
    // can't tell the two apart.
    return host ? host->rowAreaOptions() : nullptr;
}

GridBandAreaOptions::~GridBandAreaOptions() = default;

const GridBandAreaOptions *GridBandAreaOptions::get(const GridViewBase *view)
{
    const GridRowAreaHost *host = GridRowAreaHost::of(view);
    return host ? host->bandAreaOptions() : nullptr;
}

GridRowAreaHost::~GridRowAreaHost() = default;

const GridBandAreaOptions *GridRowAreaHost::bandAreaOptions() const
{
    // GridBandAreaOptions::get() passes this null on, so its callers see the same answer as for a
    // view without a host.
    return nullptr;
}

const GridRowAreaHost *GridRowAreaHost::of(const GridViewBase *view)
{
    return tableHostsOf(view).rowArea;
}

GridRowAreaButtonRow::~GridRowAreaButtonRow() = default;

namespace
{
QWidget *sceneWidget(const GraphicPrimitive *primitive)
{
    return primitive->control();
}

Qt::LayoutDirection sceneDirection(const GraphicPrimitive *primitive)
{
    const QWidget *w = sceneWidget(primitive);
    // A primitive without a control is laid out left to right.
    return w ? w->layoutDirection() : Qt::LeftToRight;
}

// Pin-sized buttons: the pin, the pin place.
QSize pinButtonSize(const GraphicPrimitive *primitive)
{
    return zvl_DPIScaled(ZvlQuickColumnButtonSize, sceneWidget(primitive));
}

// The pressed face and the hover frame the pin buttons share; the icon goes
// between them.
void paintPinButtonFace(GraphicPrimitive *button, QPainter &painter, bool before)
{
    // The painter works in the button's own coordinates, so the face starts at 0, 0 and not at the
    // button's place in its parent.
    const QRect r(0, 0, button->width(), button->height());
    if (before) {
        // Both states are needed: dragging off a held button takes the pressed face away, just as
        // a release out there does not count as a click.
        if (button->isMouseOver() && button->isPressedGP())
            painter.fillRect(r, Qt::lightGray);
        // The first call paints the fill alone. The frame waits for the second call, so that the
        // icon can't cover it.
        return;
    }
    if (!button->isMouseOver())
        return;
    painter.save();
    const QWidget *w = sceneWidget(button);
    painter.setPen(w ? w->palette().color(QPalette::Mid) : QColor(Qt::gray));
    painter.setBrush(Qt::NoBrush);
    zvl_drawRect(&painter, r);
    painter.restore();
}

// A press on a button is the button's: the row under it neither focuses
// nor starts a drag.
void acceptButtonPress(GraphicPrimitive *button, const QPoint &pos, QMouseEvent *event)
{
    // The qualified name calls the base handler directly. A plain virtual call would come back to
    // the button's own mousePressEvent(), which calls this helper, and never end.
    button->GraphicPrimitive::mousePressEvent(pos, event);
    if (event)
        event->accept();
}

void paintThemedIcon(GraphicPrimitive *button, QPainter &painter, GridThemeManager::IconKind kind, GridBase *grid,
                     QSize size)
{
    const QRect r(0, 0, button->width(), button->height());
    const QRect target = zvl_fitAlignedRect(sceneDirection(button), Qt::AlignCenter, size, r);
    // A button not laid out yet, or a zero icon size, leaves nothing to paint.
    if (target.isEmpty())
        return;
    painter.save();
    zvl_theme_icon(kind, target.size(), grid).paint(&painter, target, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.restore();
}
} // namespace

// --- quick select -------------------------------------------------------------

GridTableQuickSelectButtonPrimitive::GridTableQuickSelectButtonPrimitive(GraphicPrimitive *parent,
                                                                         GridViewBase *view, GridRowAreaButtonRow *row)
    : GraphicPrimitive(parent), m_view(view), m_row(row)
{ }

GridTableQuickSelectButtonPrimitive::~GridTableQuickSelectButtonPrimitive() = default;

QSize GridTableQuickSelectButtonPrimitive::sizeHint()
{
    const GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    // A plain size for a button whose view is gone or has no layout or options yet, so that
    // measuring never needs them.
    if (!layout || !m_view->options())
        return QSize(13, 13);
    const GridViewPrimitiveBase::Metrics &m = layout->metrics();
    // The same policy test picks the style control in paintEvent(), so the measured size and the
    // painted mark belong together.
    return m_view->options()->isMultiSelect() ? m.checkBoxSize : m.radioButtonSize;
}

bool GridTableQuickSelectButtonPrimitive::isChecked() const
{
    // No row means the select-all mark, which asks the controller about the whole view instead.
    if (m_row)
        return m_row->isButtonRowSelected();
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller && controller->isAllSelected();
}

void GridTableQuickSelectButtonPrimitive::paintEvent(QPainter &painter)
{
    GridBase *grid = m_view ? m_view->grid() : nullptr;
    if (!grid || !m_view->options())
        return;
    const bool multi = m_view->options()->isMultiSelect();
    const QSize natural = sizeHint();
    if (natural.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(grid);
    // This replaces the state initFrom() took from the grid, so the grid's own focus, hover or
    // disabled state does not show on the mark.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isPressedGP())
        option.state |= QStyle::State_Sunken;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    option.direction = sceneDirection(this);
    option.rect = QRect(0, 0, natural.width() - 1, natural.height() - 1);

    QWidget *styled = multi ? GridStyleSheetInfo::getRowCheckBox(grid) : GridStyleSheetInfo::getRowRadioButton(grid);
    // The widget from GridStyleSheetInfo lends its style to the drawing; without one the grid's
    // own style draws the mark.
    if (!styled)
        styled = grid;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The mark is rendered in device pixels to stay sharp: a 13 pixel box at a ratio of 1.5 gets a
    // 20 pixel pixmap (19.5 rounded). Setting the ratio below lets the style go on drawing in
    // logical units.
    QPixmap pixmap(QSize(qRound(natural.width() * dpr), qRound(natural.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, and the mark does not fill its whole rectangle.
    pixmap.fill(Qt::transparent);
    {
        styled->setProperty("_zvl_no_animation", true);
        // The enclosing block ends this painter before the pixmap is drawn on the view.
        QPainter p(&pixmap);
        styled->style()->drawControl(multi ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option, &p, styled);
    }
    // The style draws at its natural size and the pixmap is then scaled to the zoomed size, so
    // zoom never reaches the style.
    const QSize drawn = zvl_quickSelectDrawnSize(natural, m_view->layoutOptions().zoomFactor());
    painter.drawPixmap(QStyle::alignedRect(sceneDirection(this), Qt::AlignCenter, drawn, QRect(0, 0, width(), height())),
                       pixmap);
}

void GridTableQuickSelectButtonPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    acceptButtonPress(this, pos, event);
}

void GridTableQuickSelectButtonPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    // Judged before the base class handles the release, so that the test sees the state the press
    // left behind.
    const bool click = event && checkClickEvent(event, false, Qt::LeftButton) && isMouseOver();
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    // A copy on the stack: it outlives this button and turns null if the view is destroyed during
    // the calls below.
    QPointer<GridViewBase> view = m_view;
    if (!click || !view)
        return;
    // A negative index means the button's row header stands for no row at the moment. The
    // select-all mark has no row object and passes.
    if (m_row && m_row->buttonRowIndex() < 0)
        return;
    if (event)
        event->accept();
    // The selection signals reach the host, which may end the view and this
    // button with it: nothing of ours is touched after the call.
    if (m_row) {
        const int row = m_row->buttonRowIndex();
        const QItemSelectionModel::SelectionFlags flags =
            zvl_quickSelectFlags(m_row->isButtonRowSelected(), view->options() && view->options()->isMultiSelect());
        // The item selection flags become grid operations: Clear is carried over, then exactly one
        // of Unselect or Select is added. Clear with Select becomes Clear | Select, while Deselect
        // alone becomes Unselect. Other flags are dropped.
        Zarvel::SelectionOperation operation = Zarvel::Empty;
        if (flags & QItemSelectionModel::Clear)
            operation |= Zarvel::Clear;
        operation |= (flags & QItemSelectionModel::Deselect) ? Zarvel::Unselect : Zarvel::Select;
        const GridColumnBase *first = view->getFirstColumn();
        const GridColumnBase *last = view->getLastColumn();
        // A row is selected as the range from the first to the last column on that one row. A view
        // without columns leaves the selection alone.
        if (first && last)
            view->selectRange(row, row, first->index(), last->index(), operation);
    } else if (view->modelController() && view->modelController()->isAllSelected()) {
        // Only a full selection is cleared. With some rows selected the click goes to selectAll(),
        // so a second click is needed to clear.
        view->deselectAll();
    } else {
        view->selectAll();
    }
    // The pointer is tested again because the selection calls may have ended the view. The whole
    // layout is repainted, since other rows' marks may have changed as well.
    if (view) {
        if (GridViewPrimitiveBase *layout = view->layout())
            layout->update();
    }
}

void GridTableQuickSelectButtonPrimitive::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    // paintEvent() reads the hover state into the style option, so entering and leaving each need
    // a repaint.
    update();
}

void GridTableQuickSelectButtonPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
}

// --- row pin -------------------------------------------------------------------

GridTableQuickRowFrozenButtonPrimitive::GridTableQuickRowFrozenButtonPrimitive(GraphicPrimitive *parent,
                                                                               GridViewBase *view,
                                                                               GridRowAreaButtonRow *row)
    : GraphicPrimitive(parent), m_view(view), m_row(row)
{ }

GridTableQuickRowFrozenButtonPrimitive::~GridTableQuickRowFrozenButtonPrimitive() = default;

QSize GridTableQuickRowFrozenButtonPrimitive::sizeHint()
{
    return pinButtonSize(this);
}

bool GridTableQuickRowFrozenButtonPrimitive::isPinShown() const
{
    // A pin without a row has nothing to pin and stays hidden.
    if (!m_row)
        return false;
    if (m_row->buttonRowKind() == GridRowAreaButtonRow::FrozenDataRow)
        return true;
    const GraphicPrimitive *header = parentGP();
    // The recursive test keeps the pin shown while the pointer is on the header's children, this
    // button among them. Testing the header alone could hide the pin just as the pointer reaches
    // it.
    return header && header->isMouseOverRecursive();
}

void GridTableQuickRowFrozenButtonPrimitive::paintEvent(QPainter &painter)
{
    // The face and the frame are painted whether or not the pin is shown; only the icon depends on
    // isPinShown(). The order is fill, icon, frame.
    paintPinButtonFace(this, painter, true);
    if (isPinShown()) {
        QWidget *w = sceneWidget(this);
        const int s = zvl_getPixelMetric(CommonStyle::PM_GridSmallToolButtonSize, w);
        // The icon names what a click will do, not the present state: a pinned row gets the
        // pin-off icon. isPinShown() returned true, so m_row is not null here.
        const bool pinned = m_row->buttonRowKind() == GridRowAreaButtonRow::FrozenDataRow;
        paintThemedIcon(this, painter, pinned ? GridThemeManager::FrozenPinOffIcon : GridThemeManager::FrozenPinOnIcon,
                        m_view ? m_view->grid() : nullptr, QSize(s, s));
    }
    paintPinButtonFace(this, painter, false);
}

void GridTableQuickRowFrozenButtonPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    acceptButtonPress(this, pos, event);
}

void GridTableQuickRowFrozenButtonPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    // Read before the base class handles the release, so that the test rests on the state the
    // press left.
    const bool click = isPressedGP() && isMouseOver();
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    QPointer<GridViewBase> view = m_view;
    GraphicPrimitive *header = m_row ? m_row->buttonRowPrimitive() : nullptr;
    if (click && view && m_row) {
        // The kind is kept in a local before anything changes: the row object answers for whatever
        // row its header shows, and that may differ after the pinning.
        const int kind = m_row->buttonRowKind();
        GridRow row = view->getRow(m_row->buttonRowIndex());
        if (event)
            event->accept();
        // Other kinds of row can't be pinned from here. Their click is still accepted, and falls
        // through to the plain repaint of the header.
        if (row.isValid() && (kind == GridRowAreaButtonRow::DataRow || kind == GridRowAreaButtonRow::FrozenDataRow)) {
            // Pinning relays the rows out and reaches the host: the row
            // header may be another row's, or gone, afterwards.
            row.setPinned(kind == GridRowAreaButtonRow::DataRow);
            // This is the local pointer, not m_view, since the button may be gone by now.
            if (view && view->layout())
                view->layout()->update();
            // Leaving here matters: header was fetched before the relayout, and the update below
            // would use it afterwards.
            return;
        }
    }
    // Reached when no row was pinned or unpinned, for instance on a release outside the button, so
    // the pressed face is cleared.
    if (header)
        header->update();
}

void GridTableQuickRowFrozenButtonPrimitive::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    // The row header is repainted rather than the button alone, because whether the pin shows
    // depends on the pointer being over the header.
    if (GraphicPrimitive *header = m_row ? m_row->buttonRowPrimitive() : nullptr)
        header->update();
}

void GridTableQuickRowFrozenButtonPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    // Leaving may hide the pin of an unpinned row, so the header is repainted here too.
    if (GraphicPrimitive *header = m_row ? m_row->buttonRowPrimitive() : nullptr)
        header->update();
}

// --- pin place -----------------------------------------------------------------

GridTableColumnFrozenPlaceButtonPrimitive::GridTableColumnFrozenPlaceButtonPrimitive(GraphicPrimitive *parent,
                                                                                     GridViewBase *view)
    : GraphicPrimitive(parent), m_view(view)
{ }

GridTableColumnFrozenPlaceButtonPrimitive::~GridTableColumnFrozenPlaceButtonPrimitive() = default;

QSize GridTableColumnFrozenPlaceButtonPrimitive::sizeHint()
{
    return pinButtonSize(this);
}

void GridTableColumnFrozenPlaceButtonPrimitive::paintEvent(QPainter &painter)
{
    paintPinButtonFace(this, painter, true);
    const GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    // Without a controller the button shows the top place.
    const bool top = !controller || controller->defaultPinnedPosition() == Zarvel::AtBeginning;
    const QRect r(0, 0, width(), height());
    // The icon gets the whole button, where the row pin keeps to the small tool button size.
    const QSize size = zvl_fitAlignedRect(sceneDirection(this), Qt::AlignCenter, r.size(), r).size();
    // Unlike the row pin, this icon shows the place in force now and not the one a click would
    // switch to.
    paintThemedIcon(this, painter, top ? GridThemeManager::FrozenPlaceTopIcon : GridThemeManager::FrozenPlaceBottomIcon,
                    m_view ? m_view->grid() : nullptr, size);
    paintPinButtonFace(this, painter, false);
}

void GridTableColumnFrozenPlaceButtonPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    acceptButtonPress(this, pos, event);
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    // Taken before the base handler for the same reason as in the row pin: the pressed state has
    // to be the one from before the release.
    const bool click = isPressedGP() && isMouseOver();
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    GraphicPrimitive *parent = parentGP();
    if (click && m_view && m_view->modelController()) {
        GridModelController *controller = m_view->modelController();
        if (event)
            event->accept();
        // The click flips between the two ends, and any value other than AtBeginning goes back to
        // AtBeginning. paintEvent() reads the same controller value, so the button keeps no state
        // of its own.
        controller->setDefaultPinnedPosition(controller->defaultPinnedPosition() == Zarvel::AtBeginning
                                                 ? Zarvel::AtEnd
                                                 : Zarvel::AtBeginning);
    }
    // Runs after every release, click or not, since the pressed face has to go even when the place
    // stays the same.
    if (parent)
        parent->update();
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseOverEvent(const QPoint &pos)
{
    GraphicPrimitive::mouseOverEvent(pos);
    // The button repaints only itself: its face and frame depend on its own hover state, not on
    // that of a header.
    update();
}

void GridTableColumnFrozenPlaceButtonPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
}
