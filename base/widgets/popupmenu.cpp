// SPDX-License-Identifier: MIT
#include "popupmenu.h"
#include "popupmenu_p.h"
#include "scrollwidgetbar_p.h"

#include <commonstyle_p.h>
#include <qtprivate_p.h>
#include <styleoption.h>
#include <zarveldpi.h>

#include <QtCore/qpropertyanimation.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpointingdevice.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

namespace
{
// Shows a QMenu whose items slide inside a scrolling bar. QMenu still computes the item
// rectangles: the scroll offset is fed to it as contents margins, and its answers give the bar its
// column sizes and place embedded widgets. A layout runs from the menu to the bar, which settles
// the offset and then has the rectangles recomputed; a flag keeps the resize this causes from
// starting another layout. The menu paints its panel, while the view inside the bar paints the
// items and hands its mouse events back in menu coordinates.
const char *const kIgnorePaint = "PopupMenuIgnorePaint";
// Serves twice: as the name of the property that marks a split action, and as the prefix put
// before its text when the item is painted.
const char *const kSplitAction = "SplitActionPopup_";
// The part of a split action's item that opens its popup, from the right.
constexpr int kSplitPopupWidth = 20;
// A bottom margin QMenu can never reach: it never breaks one column in two.
constexpr int kNoColumnBreak = -32767;

// The widgets a widget action made for its containers: its default widget
// and those of createWidget(), which QWidgetAction keeps to itself.
struct WidgetActionAccess : QWidgetAction
{
    // createdWidgets() is protected. Naming it through this derived type is allowed, and the
    // resulting member pointer belongs to QWidgetAction, so it can be called on any widget action
    // without a cast.
    static QList<QWidget *> widgetsOf(const QWidgetAction *action)
    {
        QList<QWidget *> widgets = (action->*(&WidgetActionAccess::createdWidgets))();
        if (QWidget *defaultWidget = action->defaultWidget())
            widgets.prepend(defaultWidget);
        return widgets;
    }
};
} // namespace

// ---------------------------------------------------------------------------
// PopupMenuPrivate

PopupMenuPrivate::PopupMenuPrivate() = default;

PopupMenuPrivate::~PopupMenuPrivate() = default;

const QMargins &PopupMenuPrivate::frameMargins() const
{
    return margins;
}

// Only stores the margins. The caller has to run updateLayout() afterwards, as styleChanged()
// does.
void PopupMenuPrivate::setFrameMargins(const QMargins &frameMargins)
{
    if (margins != frameMargins)
        margins = frameMargins;
}

QMargins PopupMenuPrivate::styleFrameMargins() const
{
    return CommonStylePrivate::menuFrameMargins(menu);
}

void PopupMenuPrivate::updateMargins()
{
    setFrameMargins(styleFrameMargins());
}

// The margins go first because updateLayout() reads the stored ones.
void PopupMenuPrivate::styleChanged()
{
    updateMargins();
    menu->updateLayout();
}

// Makes QMenu recompute its item rectangles for the current scroll offset, then derives from them
// the column sizes and the places of embedded widgets. It reads the offset from the bar, so the
// bar has to settle that first.
void PopupMenuPrivate::updateActionRects()
{
    const QMargins sfm = styleFrameMargins();
    const QMargins &fm = margins;
    const int e = bar->scrollOffset();
    const bool multi = menu->isMultiColumn();
    QMargins contents;
    // QMenu adds the style's frame itself, so only the difference to the stored margins is passed
    // on. With equal margins and an offset of -40, a single column gets a top margin of -40 and
    // its items move up by 40. Several columns get -40 at the left and 40 at the right, which
    // shifts them without changing the sum of both margins.
    if (multi)
        contents = QMargins(fm.left() - sfm.left() + e, fm.top() - sfm.top(), -e, fm.bottom() - sfm.bottom());
    else
        contents = QMargins(fm.left() - sfm.left(), fm.top() - sfm.top() + e, fm.right() - sfm.right(), kNoColumnBreak);
    // QMenu widens its items to the menu's minimum width: they stop where
    // the preview begins.
    if (previewWidget != nullptr) {
        // Right to left, the preview stands at the left of the items.
        if (menu->layoutDirection() == Qt::RightToLeft)
            contents.setLeft(contents.left() + previewWidget->sizeHint().width());
        else
            contents.setRight(contents.right() + previewWidget->sizeHint().width());
    }

    // The margins go in first, so that the recomputation below already uses
    // them whether or not the menu is shown (a hidden menu gets no resize
    // event from Qt for a margin change).
    inLayout = true;
    menu->QWidget::setContentsMargins(contents);
    // Handed straight to event() rather than posted, because the code below reads the new
    // rectangles at once.
    QResizeEvent resize(QSize(-1, -1), QSize(-1, -1));
    menu->event(&resize);
    inLayout = false;

    const QList<QAction *> actions = menu->actions();
    if (multi) {
        const int spacing = menu->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu);
        columnSizes.clear();
        int widest = 0;
        int left = 0;
        for (QAction *action : actions) {
            const QRect rect = menu->actionGeometry(action);
            if (rect.isNull())
                continue;
            widest = qMax(widest, rect.width());
            // An item further right than the current column's left edge opens the next column. The
            // first item with a rectangle always opens one, so last() below has an entry to add
            // the height to.
            if (columnSizes.isEmpty() || rect.left() > left) {
                columnSizes.append(QSize(widest + spacing, 0));
                left = rect.left();
                widest = 0;
            }
            columnSizes.last().rheight() += rect.height();
        }
    }

    QWidget *view = bar->viewWidget();
    // Where the view will rest, in menu coordinates. The view's own position is not used because
    // it may still be sliding.
    const QPoint viewOrigin = bar->pos() + (multi ? QPoint(e, 0) : QPoint(0, e));
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction == nullptr)
            continue;
        const QList<QWidget *> widgets = WidgetActionAccess::widgetsOf(widgetAction);
        for (QWidget *widget : widgets) {
            if (widget->parentWidget() == menu) {
                // setParent() hides a widget, so its state is read before the move and put back
                // after it. The property then makes the view leave this item's painting to the
                // widget.
                const bool hidden = widget->isHidden();
                widget->setParent(view);
                widget->setHidden(hidden);
                action->setProperty(kIgnorePaint, true);
                break;
            }
        }
        // QMenu places the widget in menu coordinates; in the view it goes
        // where the view paints that item once the view has come to rest.
        for (QWidget *widget : widgets) {
            // A widget action can be in several menus, so widgets that live elsewhere are left
            // alone. With the bar at y 4 and an offset of -40 the origin is -36, and an item at y
            // 4 in the menu goes to y 40 in the view.
            if (widget->parentWidget() == view) {
                const QRect rect = menu->actionGeometry(action);
                if (!rect.isNull())
                    widget->setGeometry(rect.translated(-viewOrigin));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// PopupMenu

PopupMenu::PopupMenu(QWidget *parent)
    : QMenu(parent)
    , zvl_d_PopupMenu(new PopupMenuPrivate)
{
    init();
}

// Keeps the address of the given private part instead of making one, so it must not be a local
// object of the caller.
PopupMenu::PopupMenu(PopupMenuPrivate &d, QWidget *parent)
    : QMenu(parent)
    , zvl_d_PopupMenu(&d)
{
    init();
}

// The order matters: the private part reaches the style through the menu pointer, and
// styleChanged() ends in a layout that needs the bar.
void PopupMenu::init()
{
    Q_D(PopupMenu);
    d->menu = this;
    d->bar = new PopupMenuBar(this);
    d->bar->viewWidget();
    d->styleChanged();
}

PopupMenu::~PopupMenu()
{
}

QWidget *PopupMenu::previewWidget() const
{
    Q_D(const PopupMenu);
    return d->previewWidget;
}

// The menu becomes the parent of the new preview. The old one is hidden and disconnected but
// neither deleted nor given another parent, so it stays a child of the menu.
void PopupMenu::setPreviewWidget(QWidget *preview)
{
    Q_D(PopupMenu);
    QWidget *old = d->previewWidget.data();
    if (old == preview)
        return;
    // The old preview would otherwise stay where it was, under the items.
    if (old != nullptr) {
        old->hide();
        disconnect(old, &QObject::destroyed, d, nullptr);
    }
    d->previewWidget = preview;
    if (preview == nullptr)
        return;
    // Deleted by its host while the menu is shown: the items take its room.
    // (Held by the private part, which goes before the menu's children.)
    connect(preview, &QObject::destroyed, d, [this, d](QObject *object) {
        if (d->previewWidget.data() == object)
            d->previewWidget = nullptr;
        if (isVisible()) {
            // If the hint equals the present size no resize event comes, so the layout is run
            // explicitly as well.
            resize(sizeHint());
            updateLayout();
        }
    });
    // A widget that was never shown also counts as hidden. Only an explicit hide() by the host is
    // respected; otherwise the preview is shown again after setParent() has hidden it.
    const bool hidden = preview->isHidden() && preview->testAttribute(Qt::WA_WState_ExplicitShowHide);
    preview->setParent(this);
    preview->setFont(font());
    if (!hidden)
        preview->show();
}

void PopupMenu::setMaxItemCount(int maxCount)
{
    Q_D(PopupMenu);
    d->bar->setMaxViewItemCount(maxCount);
}

int PopupMenu::maxItemCount() const
{
    Q_D(const PopupMenu);
    return d->bar->maxViewItemCount();
}

// The bar's orientation is the only record of this mode; isMultiColumn() reads it back.
void PopupMenu::setMultiColumn(bool multiColumn)
{
    Q_D(PopupMenu);
    d->bar->setOrientation(multiColumn ? Qt::Horizontal : Qt::Vertical);
}

bool PopupMenu::isMultiColumn() const
{
    Q_D(const PopupMenu);
    return d->bar->orientation() == Qt::Horizontal;
}

QRect PopupMenu::scrollMenuRect() const
{
    Q_D(const PopupMenu);
    return d->bar->geometry();
}

QSize PopupMenu::sizeHint() const
{
    // The item rectangles are a cache that the hint fills first.
    auto *d = const_cast<PopupMenuPrivate *>(d_func());
    d->updateActionRects();
    const QSize barSize = d->bar->sizeHint();
    int width = barSize.width();
    if (d->previewWidget != nullptr)
        width += d->previewWidget->sizeHint().width();
    // The preview adds to the width but not to the height. A bar hint of 200 by 300, a preview 120
    // wide and margins of 4 give 328 by 308, before the style has its say.
    const QMargins &fm = d->margins;
    QSize size(width + fm.left() + fm.right(), barSize.height() + fm.top() + fm.bottom());
    QStyleOption option;
    option.initFrom(this);
    size = style()->sizeFromContents(QStyle::CT_Menu, &option, size, this);
    // A host limits a multi-column menu by its minimum width; the columns scroll.
    if (isMultiColumn() && minimumWidth() > 0 && minimumWidth() < size.width())
        size.setWidth(minimumWidth());
    return size;
}

// Gives the bar its hinted width when there is a preview and the whole inner width otherwise. A
// preview taller than the bar is cut to the bar's height.
void PopupMenu::updateLayout()
{
    Q_D(PopupMenu);
    const QMargins &fm = d->margins;
    QWidget *preview = d->previewWidget;
    const int barWidth = preview != nullptr ? d->bar->sizeHint().width() : width() - fm.left() - fm.right();
    const int barHeight = height() - fm.top() - fm.bottom();
    // Laid out left to right within the frame, then mirrored as a whole.
    const QRect inner = rect().marginsRemoved(fm);
    // In a menu 328 wide with margins of 4, a bar 200 wide starts at x 4 and a preview 120 wide at
    // x 204. Right to left, the bar starts at x 124 and the preview at x 4.
    const QRect barRect = QStyle::visualRect(layoutDirection(), inner, QRect(fm.left(), fm.top(), barWidth, barHeight));
    if (d->bar->geometry() == barRect)
        d->bar->updateLayout(); // no resize to do it
    else
        d->bar->setGeometry(barRect);
    if (preview != nullptr) {
        const QSize hint = preview->sizeHint();
        preview->setGeometry(QStyle::visualRect(
            layoutDirection(), inner, QRect(fm.left() + barWidth, fm.top(), hint.width(), qMin(hint.height(), barHeight))));
    }
}

// The painter works on the view, but the style is given the menu as the widget.
void PopupMenu::paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option)
{
    style()->drawControl(QStyle::CE_MenuItem, option, painter, this);
}

bool PopupMenu::event(QEvent *event)
{
    return QMenu::event(event);
}

// The part of the bar between the arrows, in menu coordinates like the item rectangles, so the two
// can be compared directly. A bar from y 4 with height 300 and indents of 20 leaves y 24 to 283, a
// height of 260.
QRect PopupMenuPrivate::itemsBand() const
{
    QRect band = bar->geometry();
    if (!bar->itemsOverflow())
        return band;
    if (menu->isMultiColumn()) {
        band.setLeft(band.left() + bar->leadingIndent());
        band.setRight(band.right() - bar->trailingIndent());
    } else {
        band.setTop(band.top() + bar->leadingIndent());
        band.setBottom(band.bottom() - bar->trailingIndent());
    }
    return band;
}

// An item without a rectangle is not laid out and cannot be active. A disabled one can, if the
// style allows it.
bool PopupMenuPrivate::canBeActive(const QAction *action) const
{
    if (action->isSeparator() || !action->isVisible() || menu->actionGeometry(const_cast<QAction *>(action)).isNull())
        return false;
    return action->isEnabled() || menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu);
}

// Returns true when the key is used up, even if no item can become active, and false for other
// keys or an empty menu, so that QMenu gets them.
bool PopupMenuPrivate::moveActiveByKey(int key)
{
    const QList<QAction *> actions = menu->actions();
    if (actions.isEmpty())
        return false;
    const int count = int(actions.size());
    const int current = int(actions.indexOf(menu->activeAction()));
    // A page is what fills the room between the arrows, counted from the
    // current item: one column of items, or the items of the shown columns.
    const QRect band = itemsBand();
    const int from = current < 0 ? 0 : current;
    int page = 0;
    if (menu->isMultiColumn()) {
        for (QAction *action : actions) {
            if (!action->isSeparator() && band.contains(menu->actionGeometry(action)))
                ++page;
        }
        page = qMax(1, page - 1);
    } else {
        // Heights can differ, so the items are counted one by one in the direction of the key. In
        // a band 100 high, items of 24 make a page of 4, since a fifth would reach 120.
        const int step = key == Qt::Key_PageUp ? -1 : 1;
        int length = 0;
        for (int i = from + step; i >= 0 && i < count; i += step) {
            length += menu->actionGeometry(actions.at(i)).height();
            if (length > band.height())
                break;
            ++page;
        }
        page = qMax(1, page);
    }
    // The target is clamped to the list. From item 2 with a page of 4, Page Down aims at item 6,
    // or at the last item if there are fewer. The step tells which way to look on when the target
    // cannot be active.
    int target = 0;
    int step = 1;
    switch (key) {
    case Qt::Key_Home: target = 0; step = 1; break;
    case Qt::Key_End: target = count - 1; step = -1; break;
    case Qt::Key_PageDown: target = qMin(count - 1, from + page); step = 1; break;
    case Qt::Key_PageUp: target = qMax(0, from - page); step = -1; break;
    default: return false;
    }
    // The nearest item that can be active, onwards first, then back.
    int found = -1;
    for (int i = target; i >= 0 && i < count && found == -1; i += step) {
        if (canBeActive(actions.at(i)))
            found = i;
    }
    for (int i = target - step; i >= 0 && i < count && found == -1; i -= step) {
        if (canBeActive(actions.at(i)))
            found = i;
    }
    if (found == -1)
        return true;
    menu->setActiveAction(actions.at(found));
    if (menu->isMultiColumn()) {
        // The columns scroll, not the items.
        const QRect rect = menu->actionGeometry(actions.at(found));
        // Finds the column by adding up widths from the scrolled left edge. With the bar at x 4,
        // an offset of -150 and columns 150 wide, the edges are -146, 4 and 154, so an item at x 4
        // is in column 1.
        for (int column = 0, left = bar->geometry().left() + bar->scrollOffset(); column < columnSizes.size();
             ++column) {
            if (rect.left() < left + columnSizes.at(column).width()) {
                bar->ensureVisible(column);
                break;
            }
            left += columnSizes.at(column).width();
        }
    } else {
        bar->ensureVisible(found);
    }
    menu->update();
    return true;
}

void PopupMenu::keyPressEvent(QKeyEvent *event)
{
    Q_D(PopupMenu);
    // QMenu knows these keys only for menus it scrolls itself.
    if (event->modifiers() == Qt::NoModifier && d->moveActiveByKey(event->key())) {
        event->accept();
        return;
    }
    // A triggered action's slot may delete the menu.
    const QPointer<PopupMenu> guard(this);
    QMenu::keyPressEvent(event);
    if (guard.isNull())
        return;
    // Runs after QMenu has handled the key, so that the bar scrolls to the item that is active
    // now.
    d->bar->keyPressEvent(event);
}

// Does not call QMenu's version, which would paint the items too; those are left to the view.
void PopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.state = QStyle::State_None;
    option.rect = QRect(0, 0, width(), height());
    option.menuRect = option.rect;
    option.maxIconWidth = 0;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.menuItemType = QStyleOptionMenuItem::EmptyArea;
    style()->drawControl(QStyle::CE_MenuEmptyArea, &option, &painter, this);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    style()->drawPrimitive(QStyle::PE_PanelMenu, &option, &painter, this);
}

void PopupMenu::resizeEvent(QResizeEvent *event)
{
    Q_D(PopupMenu);
    QMenu::resizeEvent(event);
    // The resize event sent by updateActionRects() arrives here as well. Without this check it
    // would start a layout, which calls updateActionRects() again without end.
    if (!d->inLayout)
        updateLayout();
}

void PopupMenu::changeEvent(QEvent *event)
{
    Q_D(PopupMenu);
    QMenu::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        d->styleChanged();
}

// ---------------------------------------------------------------------------
// PopupMenuBar

PopupMenuBar::PopupMenuBar(PopupMenu *menu)
    : AbstractScrollWidgetBar(menu, Qt::Vertical)
    , m_menu(menu)
{
    setPageIndent(0);
    setArrowRoom(true);
    // QMenu places the items; the view only slides them.
    setMirroredRightToLeft(false);
    setItemIndent(0);
    setMargins(QMargins(0, 0, 0, 0));
    setAmimationSettings(300, QEasingCurve::OutCubic);
    // Focus given to the bar goes to the menu, where the keys are handled.
    setFocusProxy(menu);
}

PopupMenuView *PopupMenuBar::menuViewWidget() const
{
    return static_cast<PopupMenuView *>(viewWidget());
}

// A column is whatever the bar scrolls by: a real column in multi-column mode, otherwise a single
// action. Hidden actions count too, with an empty size, so that an index here is also an index
// into the menu's actions.
int PopupMenuBar::getColumnCount() const
{
    if (orientation() == Qt::Horizontal)
        return int(PopupMenuPrivate::get(m_menu)->columnSizes.size());
    return int(m_menu->actions().size());
}

QSize PopupMenuBar::getColumnSize(int index) const
{
    if (index < 0 || index >= getColumnCount())
        return QSize(-1, -1);
    if (orientation() == Qt::Horizontal)
        return PopupMenuPrivate::get(m_menu)->columnSizes.at(index);
    return m_menu->actionGeometry(m_menu->actions().at(index)).size();
}

void PopupMenuBar::updateLayout()
{
    // The base class settles where the view goes. The offset is taken from that result before the
    // rectangles are recomputed, because they are shifted by it.
    AbstractScrollWidgetBar::updateLayout();
    const QPoint offset = getViewOffset();
    m_scrollOffset = orientation() == Qt::Vertical ? offset.y() : offset.x();
    PopupMenuPrivate::get(m_menu)->updateActionRects();
}

QWidget *PopupMenuBar::createViewWidget()
{
    return new PopupMenuView(this, m_menu);
}

// Nothing to place here: QMenu positions the items and updateActionRects() the embedded widgets.
void PopupMenuBar::updateItemsLayout()
{ }

void PopupMenuBar::keyPressEvent(QKeyEvent *)
{
    QAction *active = m_menu->activeAction();
    if (active != nullptr)
        ensureVisible(int(m_menu->actions().indexOf(active)));
}

// ---------------------------------------------------------------------------
// PopupMenuView

PopupMenuView::PopupMenuView(QWidget *parent, PopupMenu *menu)
    : QWidget(parent)
    , m_menu(menu)
{
    // Moves without a pressed button must arrive too, since they are forwarded for the menu to
    // follow the pointer.
    setAttribute(Qt::WA_MouseTracking);
}

PopupMenuBar *PopupMenuView::scrollMenuBar() const
{
    return qobject_cast<PopupMenuBar *>(parentWidget());
}

// Paints the items at their final place in the view, clipped to the bar without its arrows. The
// clip is moved by the view's current position, so it stays fixed on the bar while the items slide
// beneath it.
void PopupMenuView::paintEvent(QPaintEvent *event)
{
    PopupMenuBar *bar = scrollMenuBar();
    if (bar == nullptr)
        return;
    const bool multi = m_menu->isMultiColumn();
    // While the view slides, the items keep their final place within it.
    const QPoint shift = multi ? QPoint(x() - bar->scrollOffset(), 0) : QPoint(0, y() - bar->scrollOffset());

    QPainter painter(this);
    QRegion clip(bar->rect().translated(-pos()));
    const AbstractScrollWidgetBarPrivate *bd = AbstractScrollWidgetBarPrivate::get(bar);
    for (const ScrollWidgetBarButton *button : { bd->prevButton, bd->nextButton }) {
        if (button->isVisible())
            clip -= button->geometry().translated(-pos());
    }
    // Items are shown whole or not at all: none peeks out beside an arrow.
    if (bar->itemsOverflow()) {
        const AbstractScrollWidgetBarPrivate *sd = AbstractScrollWidgetBarPrivate::get(bar);
        const int first = sd->laidOutFirstColumn;
        const int end = qMin(sd->laidOutEndColumn, bar->getColumnCount());
        int length = 0;
        // Adds up the items the bar has laid out. Three items of 24 after a leading indent of 20
        // give a band from 20 to 92 along the bar.
        for (int i = first; i < end; ++i)
            length += multi ? bar->getColumnSize(i).width() : bar->getColumnSize(i).height();
        const int lead = bar->leadingIndent();
        const QRect band = multi ? QRect(lead, 0, length, bar->height()) : QRect(0, lead, bar->width(), length);
        clip &= QRegion(band.translated(-pos()));
    }
    painter.setClipRegion(clip, Qt::IntersectClip);

    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        if (action->property(kIgnorePaint).toBool())
            continue;
        QRect rect = m_menu->actionGeometry(action);
        if (rect.isNull())
            continue;
        // Mapping uses the view's current position, and the shift makes up for the rest of the
        // slide. With the view at -10 on its way to -40, an item at the bar's top maps to 10, and
        // the shift of 30 puts it at 40.
        rect.moveTopLeft(mapFrom(m_menu, rect.topLeft()) + shift);
        if (!rect.intersects(event->rect()))
            continue;
        StyleOptionMenuScrollItem option;
        m_menu->initStyleOption(&option, action);
        option.rect = rect;
        option.toolTip = action->toolTip();
        // The prefix and the check type tell the style about the split item through the option
        // alone; the action keeps its text. Left to right, in an item 200 wide the check type is
        // set while the cursor is over the first 180 pixels.
        if (action->property(kSplitAction).toBool()) {
            option.text = QLatin1String(kSplitAction) + option.text;
            const QPoint cursor = mapFromGlobal(zvl_cursor(this));
            // The part that opens the popup is at the item's trailing end.
            const QRect main = layoutDirection() == Qt::RightToLeft ? rect.adjusted(kSplitPopupWidth, 0, 0, 0)
                                                                     : rect.adjusted(0, 0, -kSplitPopupWidth, 0);
            if (main.contains(cursor))
                option.checkType = QStyleOptionMenuItem::Exclusive;
        }
        m_menu->paintMenuItem(&painter, &option);
    }
}

// Nothing may use the view or the menu after the handler returns, since a triggered action can
// delete both. Only the hack's destructor runs then, and it checks the menu first.
void PopupMenuView::forwardMouseEvent(QMouseEvent *event)
{
    const QPoint pos = mapTo(m_menu, event->position().toPoint());
    MenuRectHack hack(m_menu);
    QMouseEvent forwarded(event->type(), QPointF(pos), event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), QPointingDevice::primaryPointingDevice());
    switch (event->type()) {
    // QWidget's default double-click handler calls mousePressEvent(), so double clicks come
    // through here and count as a further press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: m_menu->mousePressEvent(&forwarded); break;
    case QEvent::MouseButtonRelease: m_menu->mouseReleaseEvent(&forwarded); break;
    default: m_menu->mouseMoveEvent(&forwarded); break;
    }
}

void PopupMenuView::mousePressEvent(QMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PopupMenuView::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PopupMenuView::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouseEvent(event);
}

void PopupMenuView::enterEvent(QEnterEvent *event)
{
    m_menu->enterEvent(event);
}

void PopupMenuView::leaveEvent(QEvent *event)
{
    m_menu->leaveEvent(event);
}

// ---------------------------------------------------------------------------
// MenuRectHack

MenuRectHack::MenuRectHack(PopupMenu *menu)
    : m_menu(menu)
{
    if (m_menu == nullptr || !m_menu->isMultiColumn())
        return;
    m_saved = ZvlQtPrivate::widgetDataRect(m_menu);
    QRect widened = m_saved;
    // Offsets are negative once scrolled, so this widens the rectangle: with an offset of -150, a
    // right edge of 399 becomes 549 while one event is handled.
    widened.setRight(widened.right() - PopupMenuPrivate::get(m_menu)->bar->scrollOffset());
    ZvlQtPrivate::setWidgetDataRect(m_menu, widened);
}

MenuRectHack::~MenuRectHack()
{
    // The menu may have been deleted by the event. A null saved rectangle means the constructor
    // changed nothing.
    if (!m_menu.isNull() && m_menu->isMultiColumn() && !m_saved.isNull())
        ZvlQtPrivate::setWidgetDataRect(m_menu.data(), m_saved);
}
