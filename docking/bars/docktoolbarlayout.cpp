// SPDX-License-Identifier: MIT
#include "docktoolbarlayout_p.h"

#include "dockbarsite_p.h"
#include "dockingglobal.h"
#include "dockpanelmanager.h"
#include "docktoolbar_p.h"

#include <commonstyle.h>
#include <customlayout.h>
#include <zarveldockinglogging_p.h>
#include <zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qstylepainter.h>
#include <QtWidgets/qwidgetaction.h>

#include <algorithm>
#include <cmath>

namespace
{
// Upper length of the stretch record that layoutActions() puts behind a row, large enough to take
// whatever room the items leave.
constexpr int MaxLength = 16777215;

// Length of a size in the bar's running direction. The layout does its sums along and across the
// bar with these helpers, so the same arithmetic serves both orientations.
int along(Qt::Orientation o, const QSize &s)
{
    return o == Qt::Horizontal ? s.width() : s.height();
}

int across(Qt::Orientation o, const QSize &s)
{
    return o == Qt::Horizontal ? s.height() : s.width();
}

// Inverse of along() and across(): for a vertical bar, 200 along and 30 across become QSize(30,
// 200).
QSize fromAlong(Qt::Orientation o, int alongLength, int acrossLength)
{
    return o == Qt::Horizontal ? QSize(alongLength, acrossLength) : QSize(acrossLength, alongLength);
}
} // namespace

// Sets size and pos of the count records from first on, so that they fill space beginning at
// start. Lengths begin at the hints, then shrink towards the minimums or grow towards the
// maximums. Empty records take no spacing, but they still count in the sums and may grow; the
// stretch record of layoutActions() relies on that. Records outside the range stay untouched.
void zvl_distributeLengths(QList<GeomLayout> &records, int first, int count, int start, int space, int spacing)
{
    const int last = first + count;
    int shown = 0;
    long long sumMin = 0;
    long long sumHint = 0;
    for (int i = first; i < last; ++i) {
        GeomLayout &r = records[i];
        r.size = 0;
        r.done = false;
        if (!r.empty)
            ++shown;
        sumMin += r.minimumSize;
        sumHint += qMax(r.sizeHint, r.minimumSize);
    }
    // Spacing lies between non-empty records, so three of them with spacing 4 in a space of 100
    // leave 92 to share out.
    const int avail = space - spacing * qMax(0, shown - 1);
    if (sumHint >= avail) {
        for (int i = first; i < last; ++i)
            records[i].size = qMax(records[i].sizeHint, records[i].minimumSize);
        // When even the minimums do not fit, each record gets its minimum and the row runs past
        // space; nothing is squeezed below it.
        if (sumMin >= avail) {
            for (int i = first; i < last; ++i)
                records[i].size = records[i].minimumSize;
        } else {
            // Take from the hints in equal shares; a record at its minimum
            // gives no more and the others share what it could not give.
            long long deficit = sumHint - avail;
            // Hints 50, 30, 30 with minimums 20, 25, 10 and 80 available give a deficit of 30. The
            // first round asks 10 of each and gets 10, 5 and 10; the next asks 2 of the two still
            // open; the last takes 1 from the first. The result is 37, 25, 18.
            while (deficit > 0) {
                int open = 0;
                for (int i = first; i < last; ++i)
                    open += records[i].size > records[i].minimumSize;
                if (open == 0)
                    break;
                // The share is at least 1, or a deficit smaller than the number of open records
                // would round to 0 and the loop would not end.
                const long long share = qMax<long long>(1, deficit / open);
                for (int i = first; i < last && deficit > 0; ++i) {
                    GeomLayout &r = records[i];
                    const long long take = std::min<long long>({share, r.size - r.minimumSize, deficit});
                    if (take > 0) {
                        r.size -= int(take);
                        deficit -= take;
                    }
                }
            }
        }
    } else {
        for (int i = first; i < last; ++i)
            records[i].size = qMax(records[i].sizeHint, records[i].minimumSize);
        long long extra = avail - sumHint;
        // The rest goes to the expansive records by stretch, equally when
        // none has one, each up to its maximum.
        while (extra > 0) {
            // Weights are summed anew each round because records that reached their maximum drop
            // out. Once all records with a stretch are full, anyStretch turns false and the
            // expansive ones without a stretch share what is left equally.
            long long weight = 0;
            int open = 0;
            bool anyStretch = false;
            for (int i = first; i < last; ++i) {
                const GeomLayout &r = records[i];
                if (r.expansive && r.size < r.maximumSize) {
                    ++open;
                    anyStretch = anyStretch || r.stretch > 0;
                }
            }
            if (open == 0)
                break;
            for (int i = first; i < last; ++i) {
                const GeomLayout &r = records[i];
                if (r.expansive && r.size < r.maximumSize && (!anyStretch || r.stretch > 0))
                    weight += anyStretch ? r.stretch : 1;
            }
            long long given = 0;
            for (int i = first; i < last; ++i) {
                GeomLayout &r = records[i];
                if (!r.expansive || r.size >= r.maximumSize || (anyStretch && r.stretch <= 0))
                    continue;
                const long long w = anyStretch ? r.stretch : 1;
                // With 10 to give and stretches 1 and 2, the first round hands out 3 and 6. The
                // remaining 1 would round to 0 for both, so the floor of 1 gives it to the first
                // record, ending at 4 and 6.
                long long part = qMax<long long>(1, extra * w / weight);
                // Bounded by the record's own maximum and by what this round has left, since the
                // floor of 1 could otherwise hand out more than there is.
                part = std::min<long long>({part, (long long)r.maximumSize - r.size, extra - given});
                r.size += int(part);
                given += part;
                if (given >= extra)
                    break;
            }
            if (given == 0)
                break;
            extra -= given;
        }
    }
    // Positions follow from the final sizes in a single pass. An empty record adds its size but no
    // spacing, so hidden items leave no gap.
    int pos = start;
    for (int i = first; i < last; ++i) {
        GeomLayout &r = records[i];
        r.pos = pos;
        r.done = true;
        if (!r.empty)
            pos += r.size + spacing;
        else
            pos += r.size;
    }
}

// ---------------------------------------------------------------------------
// DockToolBarItem

DockToolBarItem::DockToolBarItem(QWidget *widget)
    : QWidgetItem(widget)
{
}

// The entry in the customize menu belongs to the item; deleting the action also takes it out of
// the menu. The widget is not deleted here, as QWidgetItem does not own it.
DockToolBarItem::~DockToolBarItem()
{
    delete customizeAction;
}

// An item takes no room when its action is gone or invisible, or when the user unticked it in the
// customize menu. That last state lives in shown and leaves the action's own visibility alone, so
// other places that present the action are unaffected.
bool DockToolBarItem::isEmpty() const
{
    return action == nullptr || !action->isVisible() || !shown;
}

// Brings the customize menu entry in line with the action. An invisible action loses its entry
// too, so the user cannot tick something that would still not appear.
void DockToolBarItem::updateAction()
{
    // Separators have no entry; createItem() returns before making one.
    if (customizeAction == nullptr)
        return;
    if (action == nullptr || !action->isVisible()) {
        customizeAction->setVisible(false);
        return;
    }
    customizeAction->setVisible(true);
    const QString text = action->text();
    customizeAction->setText(text.isEmpty() ? DockPanelManager::tr_compatible(ZvlDockingAction) : text);
    // setChecked() does not emit triggered(), so this does not call back into customizeChanged().
    customizeAction->setChecked(shown);
}

// ---------------------------------------------------------------------------
// ToolButton

ToolButton::ToolButton(QWidget *parent)
    : QToolButton(parent)
{
}

ToolButton::~ToolButton() = default;

// Builds the content size from icon and text, then lets the style add its frame through
// CT_ToolButton.
QSize ToolButton::sizeHint() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QSize size = toolButtonStyle() == Qt::ToolButtonTextOnly ? QSize(0, 0) : option.iconSize;
    if (toolButtonStyle() != Qt::ToolButtonIconOnly) {
        const QFontMetrics fm = fontMetrics();
        QSize textSize = fm.size(Qt::TextShowMnemonic, text());
        // Adds the width of one space on either side of the text.
        textSize.setWidth(textSize.width() + 2 * zvl_horizontalAdvanceFont(fm, QLatin1Char(' ')));
        switch (toolButtonStyle()) {
        // With a 16x16 icon and a text of 40x14 including its padding, text under the icon gives
        // 40x34 and text beside it gives 60x16; the 4 is the gap between the two.
        case Qt::ToolButtonTextUnderIcon:
            size.setHeight(size.height() + textSize.height() + 4);
            size.setWidth(qMax(size.width(), textSize.width()));
            break;
        case Qt::ToolButtonTextBesideIcon:
            size.setWidth(size.width() + textSize.width() + 4);
            size.setHeight(qMax(size.height(), textSize.height()));
            break;
        default:
            size = textSize;
            break;
        }
    }
    option.rect.setSize(size);
    // A button with a separate menu part needs room for its arrow next to the content, or the
    // arrow would cover it.
    if (popupMode() == QToolButton::MenuButtonPopup)
        size.setWidth(size.width() + style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this));
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, size, this);
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// ---------------------------------------------------------------------------
// DockToolBarSeparator

DockToolBarSeparator::DockToolBarSeparator(DockToolBar *parent)
    : QWidget(parent)
    , m_orientation(parent->orientation())
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

DockToolBarSeparator::~DockToolBarSeparator() = default;

// A repaint is enough: sizeHint() is square and therefore the same for both orientations.
void DockToolBarSeparator::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

// The extent is asked for on behalf of the tool bar, so a style can answer by the bar. The layout
// stretches the separator across the bar when it places it.
QSize DockToolBarSeparator::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, parentWidget());
    return QSize(extent, extent);
}

void DockToolBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The state tells the style which way the bar runs; the style then draws the line across it.
    if (m_orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

// ---------------------------------------------------------------------------
// DockToolBarExtentButton

DockToolBarExtentButton::DockToolBarExtentButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // The checked state mirrors the layout's expanded state: clicked(bool) feeds setExpanded(),
    // which sets the check mark back when the change comes from code.
    setCheckable(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setOrientation(Qt::Horizontal);
}

DockToolBarExtentButton::~DockToolBarExtentButton() = default;

// Connected to the bar's orientationChanged signal by the layout, so the arrow follows when the
// bar is docked along another side.
void DockToolBarExtentButton::setOrientation(Qt::Orientation orientation)
{
    setIcon(style()->standardIcon(orientation == Qt::Horizontal ? QStyle::SP_ToolBarHorizontalExtensionButton
                                                                : QStyle::SP_ToolBarVerticalExtensionButton));
}

QSize DockToolBarExtentButton::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent);
    return QSize(extent, extent);
}

void DockToolBarExtentButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without the flag the style draws no menu indicator over the extension arrow when a popup
    // menu is set.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

// ---------------------------------------------------------------------------
// DockToolBarCustomizeButton

DockToolBarCustomizeButton::DockToolBarCustomizeButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

DockToolBarCustomizeButton::~DockToolBarCustomizeButton() = default;

QSize DockToolBarCustomizeButton::sizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent);
    return QSize(extent, extent);
}

void DockToolBarCustomizeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The element is defined by CommonStyle and not by Qt's enumeration, so it has to be cast to
    // be passed to drawPrimitive().
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_ToolCustomizeButton), &option, &painter, this);
}

// ---------------------------------------------------------------------------
// CustomizeMenu

CustomizeMenu::CustomizeMenu(QWidget *parent)
    : QMenu(parent)
{
}

CustomizeMenu::~CustomizeMenu() = default;

// Lets a release trigger the active entry without closing the menu. A release anywhere but on the
// active entry is ignored and triggers nothing.
void CustomizeMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *active = activeAction();
    if (active == nullptr || actionAt(event->position().toPoint()) != active) {
        event->ignore();
        return;
    }
    // Both this menu and the customize button's menu stay open while the
    // user ticks entries; either may be deleted by the entry's handler.
    QPointer<CustomizeMenu> self(this);
    // Set when this is the submenu of entries, whose parent is the outer menu. For the outer menu
    // the parent is the customize button and the cast gives null.
    QPointer<CustomizeMenu> parentMenu(dynamic_cast<CustomizeMenu *>(parentWidget()));
    m_keepOpen = true;
    if (parentMenu != nullptr)
        parentMenu->m_keepOpen = true;
    QMenu::mouseReleaseEvent(event);
    if (self != nullptr)
        m_keepOpen = false;
    if (parentMenu != nullptr)
        parentMenu->m_keepOpen = false;
}

// Refuses a close that arrives while mouseReleaseEvent() is running, which is how QMenu would
// dismiss itself after triggering an entry. At other times the close goes through.
void CustomizeMenu::closeEvent(QCloseEvent *event)
{
    if (m_keepOpen) {
        event->ignore();
        return;
    }
    QMenu::closeEvent(event);
}

// ---------------------------------------------------------------------------
// DockToolBarLayout

DockToolBarLayout::DockToolBarLayout(QWidget *parent)
    : QLayout(parent)
{
    // Under a parent that is not a DockToolBar no buttons or menus are made; createItem() then
    // returns null and insertAction() adds nothing.
    DockToolBar *bar = qobject_cast<DockToolBar *>(parent);
    if (bar == nullptr)
        return;
    m_extensionButton = new DockToolBarExtentButton(bar);
    m_extensionButton->setFocusPolicy(Qt::NoFocus);
    m_extensionButton->hide();
    connect(DockToolBarPrivate::get(bar), &DockBarBasePrivate::orientationChanged, m_extensionButton,
            &DockToolBarExtentButton::setOrientation);
    m_customizeButton = new DockToolBarCustomizeButton(bar);
    m_customizeButton->setFocusPolicy(Qt::NoFocus);
    m_customizeButton->setPopupMode(QToolButton::InstantPopup);
    // Two nested menus: the button opens the outer one, whose submenu m_customizeMenu holds one
    // checkable entry per item. The entries are children of that submenu.
    auto *menu = new CustomizeMenu(m_customizeButton);
    m_customizeButton->setMenu(menu);
    m_customizeMenu = new CustomizeMenu(menu);
    m_customizeMenu->setTitle(DockPanelManager::tr_compatible(ZvlDockingAddRemoveButtons));
    menu->addMenu(m_customizeMenu);
    QWidget *barParent = bar->parentWidget();
    // A first choice made before the bar has a size; checkUsePopupMenu() decides again from the
    // real geometry.
    setUsePopupMenu(barParent == nullptr || !barParent->inherits("DockMainWindow"));
}

DockToolBarLayout::~DockToolBarLayout()
{
    // Items go before the customize button: each deletes its menu entry, and deleting the button
    // first would already have destroyed the entries along with the menu that parents them.
    for (DockToolBarItem *item : std::as_const(m_items)) {
        // A widget obtained through requestWidget() goes back to its action. Buttons and
        // separators stay children of the bar, which deletes them.
        if (item->customWidget) {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(item->action))
                widgetAction->releaseWidget(item->widget());
        }
        delete item;
    }
    m_items.clear();
    delete m_extensionButton;
    delete m_customizeButton;
}

DockToolBar *DockToolBarLayout::toolBar() const
{
    return qobject_cast<DockToolBar *>(parentWidget());
}

// Collects the style lengths used by measuring and placing, so that both work with the same
// numbers. The handle is 0 for a bar that cannot be moved, which lets its items start right at the
// margin.
DockToolBarLayout::Metrics DockToolBarLayout::metrics() const
{
    Metrics m;
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return m;
    QStyleOptionToolBar option;
    bar->initStyleOption(&option);
    QStyle *style = bar->style();
    m.handle = movable() ? style->pixelMetric(QStyle::PM_ToolBarHandleExtent, &option, bar) : 0;
    m.spacing = spacing();
    m.extension = style->pixelMetric(QStyle::PM_ToolBarExtensionExtent, &option, bar);
    m.margin = getMargin();
    return m;
}

// Marks the cached sizes stale; the work is put off until updateGeomArray() is next asked for
// them.
void DockToolBarLayout::invalidate()
{
    // Showing and hiding the items' widgets below invalidates this layout;
    // that changes none of the sizes it caches.
    if (m_inGeometry)
        return;
    m_dirty = true;
    QLayout::invalidate();
}

// The passed item is neither stored nor deleted and stays with the caller. Items enter through
// insertAction(), because every one needs its action.
void DockToolBarLayout::addItem(QLayoutItem *)
{
    qCWarning(lcZarvelDocking, "DockToolBarLayout::addItem(): please use addAction() instead");
}

// The bar expands at most along its own direction, and does so when one of its items does.
Qt::Orientations DockToolBarLayout::expandingDirections() const
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return {};
    updateGeomArray();
    return m_expanding ? Qt::Orientations(bar->orientation()) : Qt::Orientations();
}

// The size queries refresh the cache first, so the first one after invalidate() measures all items
// and later ones just read the result.
QSize DockToolBarLayout::minimumSize() const
{
    updateGeomArray();
    return m_minSize;
}

QSize DockToolBarLayout::sizeHint() const
{
    updateGeomArray();
    return m_hint;
}

// True when no item is visible, even if count() is not 0.
bool DockToolBarLayout::isEmpty() const
{
    updateGeomArray();
    return m_empty;
}

QLayoutItem *DockToolBarLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

int DockToolBarLayout::count() const
{
    return int(m_items.size());
}

// Hands the item over to the caller, who must delete it. Its widget is already dealt with here:
// custom widgets return to their action, the bar's own buttons and separators are removed.
DockToolBarItem *DockToolBarLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    DockToolBarItem *item = m_items.takeAt(index);
    if (m_popupMenu != nullptr && item->action != nullptr)
        m_popupMenu->removeAction(item->action);
    if (item->customWidget) {
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(item->action))
            widgetAction->releaseWidget(item->widget());
    } else if (QWidget *widget = item->widget()) {
        widget->hide();
        // Deletion is deferred so that a button whose action removes itself while being triggered
        // is not destroyed inside its own signal.
        widget->deleteLater();
    }
    invalidate();
    return item;
}

// The index is clamped: with five items 9 appends, and the -1 that getActionIndex() returns for an
// unknown action inserts at the front.
void DockToolBarLayout::insertAction(int index, QAction *action)
{
    DockToolBarItem *item = createItem(action);
    if (item == nullptr)
        return;
    m_items.insert(qBound(0, index, count()), item);
    invalidate();
}

int DockToolBarLayout::getActionIndex(QAction *action) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->action == action)
            return i;
    }
    return -1;
}

// Only a bar that sits in a DockBarSite and is not floating shows a handle; a bar placed in an
// ordinary widget has nowhere to be dragged from.
bool DockToolBarLayout::movable() const
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr || qobject_cast<DockBarSite *>(bar->parentWidget()) == nullptr)
        return false;
    const DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    return d->m_movable && !d->isFloating();
}

// The arithmetic here works with one margin for all sides, as updateMarginAndSpacing() sets it. If
// the sides differ, it counts as 0.
int DockToolBarLayout::getMargin() const
{
    const QMargins m = contentsMargins();
    return m.left() == m.top() && m.top() == m.right() && m.right() == m.bottom() ? m.left() : 0;
}

// Takes margins, spacing and the standard button size from the style. It has to run again when the
// style or the icon size changes, as m_buttonSize depends on both and sets the least thickness of
// the bar.
void DockToolBarLayout::updateMarginAndSpacing()
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    QStyleOptionToolBar option;
    bar->initStyleOption(&option);
    QStyle *style = bar->style();
    const int margin = style->pixelMetric(QStyle::PM_ToolBarItemMargin, &option, bar)
                       + style->pixelMetric(QStyle::PM_ToolBarFrameWidth, &option, bar);
    setContentsMargins(margin, margin, margin, margin);
    setSpacing(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, &option, bar));
    m_buttonSize = style->sizeFromContents(QStyle::CT_ToolButton, nullptr, bar->iconSize(), nullptr);
    m_buttonSize.setHeight(qMax(m_buttonSize.height(), CustomLayout::calcItemHeight(bar)));
    invalidate();
}

// Makes the widget for an action, either the one a QWidgetAction supplies, a separator or a tool
// button, and wraps it in an item. Returns null without a tool bar. The item is not yet in
// m_items; insertAction() puts it there.
DockToolBarItem *DockToolBarLayout::createItem(QAction *action)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return nullptr;
    QWidget *widget = nullptr;
    bool customWidget = false;
    if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
        widget = widgetAction->requestWidget(bar);
        // A widget action may decline and return null; it then falls through to a separator or an
        // ordinary button.
        if (widget != nullptr) {
            widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
            customWidget = true;
        }
    }
    DockToolBarPrivate *d = DockToolBarPrivate::get(bar);
    bool button = false;
    if (widget == nullptr && action->isSeparator()) {
        auto *separator = new DockToolBarSeparator(bar);
        connect(d, &DockBarBasePrivate::orientationChanged, separator, &DockToolBarSeparator::setOrientation);
        widget = separator;
    } else if (widget == nullptr) {
        auto *toolButton = new ToolButton(bar);
        toolButton->setAutoRaise(true);
        toolButton->setFocusPolicy(Qt::NoFocus);
        // The current values are set once and later changes arrive through the signals; without
        // either, buttons added before or after a change would differ.
        toolButton->setIconSize(bar->iconSize());
        toolButton->setToolButtonStyle(bar->toolButtonStyle());
        connect(bar, &DockToolBar::iconSizeChanged, toolButton, &QToolButton::setIconSize);
        connect(bar, &DockToolBar::toolButtonStyleChanged, toolButton, &QToolButton::setToolButtonStyle);
        toolButton->setDefaultAction(action);
        connect(toolButton, &QToolButton::triggered, bar, &DockToolBar::actionTriggered);
        widget = toolButton;
        button = true;
    }
    // Stays hidden until layoutActions() has given it a place; an item that ends up in the
    // overflow is not shown at all.
    widget->hide();
    auto *item = new DockToolBarItem(widget);
    if (button)
        item->setAlignment(Qt::AlignJustify);
    item->action = action;
    item->customWidget = customWidget;
    // The bar's own separators are not offered for customizing, so their customizeAction stays
    // unset.
    if (action->isSeparator() && !customWidget)
        return item;
    item->customizeAction = new QAction(m_customizeMenu);
    item->customizeAction->setCheckable(true);
    // triggered() fires for the user's click but not for setChecked(), so updateAction() can set
    // the tick freely.
    connect(item->customizeAction, &QAction::triggered, this, &DockToolBarLayout::customizeChanged);
    item->updateAction();
    m_customizeMenu->addAction(item->customizeAction);
    return item;
}

// Measures all items once and keeps the result until invalidate(): one record per item, the
// thickness of each and the bar's own hint and minimum. It is const because size queries call it;
// what it writes is cache.
void DockToolBarLayout::updateGeomArray() const
{
    if (!m_dirty)
        return;
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    const Qt::Orientation o = bar->orientation();
    const Metrics m = metrics();
    int hintAlong = 0;
    int hintAcross = across(o, m_buttonSize);
    int minAlong = 0;
    int minAcross = across(o, m_buttonSize);
    m_expanding = false;
    m_empty = true;
    // The extra record at the end gives layoutActions() a slot for its stretch when a row reaches
    // the last item.
    m_geomArray = QList<GeomLayout>(m_items.size() + 1);
    m_acrossHints = QList<int>(m_items.size(), 0);
    m_maxAcrossHint = 0;
    int shown = 0;
    bool previousEmpty = true;
    for (int i = 0; i < m_items.size(); ++i) {
        DockToolBarItem *item = m_items.at(i);
        GeomLayout &record = m_geomArray[i];
        const bool separator = item->action != nullptr && item->action->isSeparator();
        // A separator counts as empty at the start of the bar or right after an empty item. With
        // the first action hidden, the separator behind it vanishes too, and the bar does not
        // begin with a line.
        const bool empty = (previousEmpty && separator) || item->isEmpty();
        previousEmpty = empty;
        record.empty = empty;
        const bool expands = item->expandingDirections() & Qt::Orientations(o);
        if (expands)
            m_expanding = true;
        if (QWidget *widget = item->widget()) {
            if (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                m_expandFlag = true;
        }
        if (empty)
            continue;
        const QSize maximum = item->maximumSize();
        const QSize minimum = item->minimumSize();
        QSize hint = item->sizeHint();
        // Items other than separators ask for at least a standard button's length, so narrow ones
        // line up with the rest.
        if (!separator) {
            if (o == Qt::Horizontal)
                hint.setWidth(qMax(hint.width(), m_buttonSize.width()));
            else
                hint.setHeight(qMax(hint.height(), m_buttonSize.height()));
        }
        // Only the first visible item counts towards the minimum length, since the others can go
        // behind the extension button.
        if (shown == 0)
            minAlong += along(o, minimum);
        minAcross = qMax(minAcross, across(o, minimum));
        hintAlong += (shown > 0 ? m.spacing : 0) + along(o, hint);
        hintAcross = qMax(hintAcross, across(o, hint));
        // Rows of the expanded arrangement are as thick as their items'
        // hints; asked on every squeeze, so kept here.
        m_acrossHints[i] = across(o, item->sizeHint());
        m_maxAcrossHint = qMax(m_maxAcrossHint, m_acrossHints.at(i));
        ++shown;
        record.sizeHint = along(o, hint);
        record.maximumSize = along(o, maximum);
        record.minimumSize = along(o, minimum);
        record.expansive = expands;
        if (QWidget *widget = item->widget())
            record.stretch = o == Qt::Horizontal ? widget->sizePolicy().horizontalStretch()
                                                 : widget->sizePolicy().verticalStretch();
    }
    m_empty = shown == 0;
    // A first item of 24, handle 8, extension 12 and more items behind it, with spacing 2, make 24
    // + 8 + 12 + 2 + 12 = 58. One extension extent is for the customize button, the other for the
    // extension button. Margins of 3 bring it to 64.
    minAlong += m.handle + m.extension;
    if (shown > 1)
        minAlong += m.spacing + m.extension;
    minAlong = qMax(minAlong, along(o, m_buttonSize));
    // At the hinted length nothing should overflow, so room is added for the customize button but
    // not for the extension button.
    hintAlong += m.handle + m.extension;
    hintAlong = qMax(hintAlong, along(o, m_buttonSize));
    m_hint = fromAlong(o, hintAlong + 2 * m.margin, hintAcross + 2 * m.margin);
    m_minSize = fromAlong(o, minAlong + 2 * m.margin, minAcross + 2 * m.margin);
    m_dirty = false;
}

// Places the items in one row, or in as many as needed when expanded, and fills the overflow menu
// with what is left out. Returns whether the first row ran out of room, which makes setGeometry()
// show the extension button. With no room at all it returns false and leaves the items as they
// are.
bool DockToolBarLayout::layoutActions(const QSize &size)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return false;
    updateGeomArray();
    const Qt::Orientation o = bar->orientation();
    const Metrics m = metrics();
    const QRect rect(QPoint(0, 0), size);
    // Room for items after both margins, the handle and the customize button, which is present in
    // every arrangement.
    const int space = along(o, size) - 2 * m.margin - m.handle - m.extension;
    if (space <= 0)
        return false;
    // The overflow menu is rebuilt only when what overflows changes: a
    // relayout that keeps the same actions behind the extension button
    // (most steps of a resize) must not churn the menu.
    QList<QAction *> overflow;
    bool ranOut = false;
    bool onlyWidgetsOverflow = true;
    QList<QWidget *> showWidgets;
    QList<QWidget *> hideWidgets;
    int rowPos = m.margin;
    int start = 0;
    const int n = int(m_items.size());
    bool firstRow = true;
    while (start < n) {
        // A copy, because the stretch record below overwrites the record of the item that starts
        // the next row; the cached one is needed again for that row.
        QList<GeomLayout> a = m_geomArray;
        int rowSize = 0;
        int rowHeight = 0;
        int placed = 0;
        int prev = -1;
        int prevSize = 0;
        bool expansiveRow = false;
        int maximum = 0;
        int end = start;
        for (; end < n; ++end) {
            if (a[end].empty)
                continue;
            // Rows are filled by minimum lengths, so items shrink all the way before one has to
            // leave the row.
            const int newSize = rowSize + (placed > 0 ? m.spacing : 0) + a[end].minimumSize;
            // The first item of a row is placed however long it is; otherwise an item longer than
            // the bar would keep the loop from moving on.
            if (placed > 0 && newSize > space) {
                if (firstRow)
                    ranOut = true;
                // The last item gives way if the extension button does not fit behind it. With
                // space 100, spacing 2, extension 12 and items of 30, three take 94 and the fourth
                // does not fit; 94 + 2 + 12 is over 100, so the row ends after two. At least one
                // item always remains.
                if (placed > 1 && rowSize + m.spacing + m.extension > space) {
                    end = prev;
                    rowSize = prevSize;
                }
                break;
            }
            if (m_expanded)
                rowHeight = qMax(rowHeight, m_acrossHints.at(end));
            expansiveRow = expansiveRow || a[end].expansive;
            prevSize = rowSize;
            rowSize = newSize;
            prev = end;
            ++placed;
            const GeomLayout &r = a[end];
            // Adds up how long the row could become, with expansive items counted at their
            // maximum.
            maximum += m.spacing + (r.expansive ? r.maximumSize : (r.stretch > 0 ? r.minimumSize : r.sizeHint));
        }
        // The row spans items [start, end); the record at its end stretches.
        const int stretchIndex = end;
        GeomLayout &stretch = a[stretchIndex];
        stretch = GeomLayout();
        stretch.maximumSize = MaxLength;
        stretch.expansive = true;
        stretch.empty = true;
        // Expansive items that cannot fill the row leave the rest to the stretch. One item with
        // maximum 60 and spacing 2 in a space of 200 counts 62, so the stretch may take up to 138.
        if (expansiveRow && maximum < space) {
            expansiveRow = false;
            stretch.maximumSize = space - maximum;
        }
        // ranOut keeps its value for the rows after the first, so every row of an expanded bar
        // leaves the extension button's column free.
        const int rowSpace = space - (ranOut ? m.extension + m.spacing : 0);
        // The stretch record takes part unless expansive items fill the row by themselves; then it
        // would take room away from them.
        const int records = stretchIndex - start + (expansiveRow ? 0 : 1);
        zvl_distributeLengths(a, start, records, 0, rowSpace, m.spacing);
        // An expanded row is as thick as its thickest item, while a single row uses the whole
        // inner thickness of the bar.
        const int acrossLength = m_expanded ? rowHeight : across(o, size) - 2 * m.margin;
        for (int i = start; i < end; ++i) {
            DockToolBarItem *item = m_items.at(i);
            QWidget *widget = item->widget();
            if (a[i].empty) {
                hideWidgets.append(widget);
                continue;
            }
            QRect place = o == Qt::Horizontal
                              ? QRect(m.margin + m.handle + a[i].pos, rowPos, a[i].size, acrossLength)
                              : QRect(rowPos, m.margin + m.handle + a[i].pos, acrossLength, a[i].size);
            if (o == Qt::Horizontal) {
                // Mirrors the place for right-to-left layouts; lengths were worked out from the
                // left.
                place = QStyle::visualRect(bar->layoutDirection(), rect, place);
                if (item->action != nullptr && item->action->isSeparator()) {
                    place.setTop(m.margin);
                    place.setBottom(place.bottom() - m.margin);
                }
            }
            item->setGeometry(place);
            showWidgets.append(widget);
        }
        firstRow = false;
        if (!m_expanded) {
            // In a single row everything from end on is hidden, and what the user would otherwise
            // see moves to the menu.
            for (int i = end; i < n; ++i) {
                DockToolBarItem *item = m_items.at(i);
                hideWidgets.append(item->widget());
                if (m_geomArray.at(i).empty)
                    continue;
                auto *widgetAction = qobject_cast<QWidgetAction *>(item->action);
                // The action's default widget exists once and already belongs to this bar, so the
                // menu cannot show it as well and the action is left out.
                if (widgetAction != nullptr && widgetAction->defaultWidget() == item->widget())
                    continue;
                onlyWidgetsOverflow = false;
                if (item->action != nullptr)
                    overflow.append(item->action);
            }
            break;
        }
        rowPos += rowHeight + m.spacing;
        start = end;
    }
    if (m_popupMenu != nullptr && m_popupMenu->actions() != overflow) {
        m_popupMenu->clear();
        m_popupMenu->addActions(overflow);
    }
    // Disabled when the popup menu would open empty, for instance when nothing but default widgets
    // overflow. Without a popup menu the button expands the bar and stays enabled.
    if (m_extensionButton != nullptr)
        m_extensionButton->setEnabled(!(m_popupMenu != nullptr && onlyWidgetsOverflow));
    // Showing and hiding wait until all places are set, so no widget appears at its old position.
    // Asking isHidden() first spares the widgets that need no change.
    for (QWidget *widget : std::as_const(showWidgets)) {
        if (widget->isHidden())
            widget->show();
    }
    for (QWidget *widget : std::as_const(hideWidgets)) {
        if (!widget->isHidden())
            widget->hide();
    }
    return ranOut;
}

// Places the items, then the customize button at the far end and the extension button just before
// it, in the room layoutActions() kept free.
void DockToolBarLayout::setGeometry(const QRect &rect)
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    const bool wasEnabled = isEnabled();
    // Showing and hiding child widgets requests a new layout. Disabling the layout and setting
    // m_inGeometry keep those requests from starting another pass or dropping the cache; both are
    // undone at the end.
    setEnabled(false);
    m_inGeometry = true;
    const Metrics m = metrics();
    QLayout::setGeometry(rect);
    const bool ranOut = layoutActions(rect.size());
    const int e = m.extension;
    // An expanded bar keeps the button even if everything fits, since it is what collapses the bar
    // again.
    const bool showExtension = m_expanded || ranOut;
    if (bar->orientation() == Qt::Horizontal) {
        // Mirrored with the items: left unmirrored, the customize button at
        // the right end would cover the first items of a right-to-left bar.
        const QRect customize(rect.right() - m.margin - e + 1, rect.top() + m.margin, e, rect.height() - 2 * m.margin);
        const Qt::LayoutDirection direction = bar->layoutDirection();
        m_customizeButton->setGeometry(QStyle::visualRect(direction, rect, customize));
        if (showExtension)
            m_extensionButton->setGeometry(QStyle::visualRect(direction, rect, customize.translated(-e, 0)));
    } else {
        const QRect customize(rect.left() + m.margin, rect.bottom() - m.margin - e + 1, rect.width() - 2 * m.margin, e);
        m_customizeButton->setGeometry(customize);
        if (showExtension)
            m_extensionButton->setGeometry(customize.translated(0, -e));
    }
    if (m_customizeButton->isHidden())
        m_customizeButton->show();
    m_extensionButton->setVisible(showExtension);
    m_inGeometry = false;
    setEnabled(wasEnabled);
}

// Size the bar needs to show all its items in several rows, given its present size. Inside, width
// and height mean along and across the bar; fromAlong() turns them at the end. Returns 0x0 when
// nothing is visible.
QSize DockToolBarLayout::expandedSize(const QSize &size) const
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return QSize(0, 0);
    updateGeomArray();
    const Qt::Orientation o = bar->orientation();
    const Metrics m = metrics();
    int total = 0;
    int shown = 0;
    for (const GeomLayout &r : std::as_const(m_geomArray)) {
        if (r.empty)
            continue;
        total += (shown > 0 ? m.spacing : 0) + r.minimumSize;
        ++shown;
    }
    if (shown == 0)
        return QSize(0, 0);
    // Aims at a roughly square block of at least two rows: five items give 2 rows, nine give 3.
    const int rows = qMax(2, int(std::sqrt(double(shown))));
    // Nine items of 30 with spacing 2 total 286; a third is 95, and with spacing and an extension
    // of 12 the target row is 109.
    int space = total / rows + m.spacing + m.extension;
    // The row is first widened to the bar's present length and then cut to the parent's, so the
    // parent's limit wins.
    space = qMax(space, along(o, size) - 2 * m.margin - m.handle);
    QWidget *parent = bar->parentWidget();
    if (parent != nullptr)
        space = qMin(space, along(o, parent->size()) - 2 * m.margin - m.handle);
    int widest = 0;
    int height = 0;
    const int n = int(m_items.size());
    int start = 0;
    // Breaks rows by the same rule as layoutActions(), including the step back for the extension
    // button. A change to one belongs in the other too, or the computed thickness will not match
    // the rows.
    while (start < n) {
        int rowSize = 0;
        int rowHeight = 0;
        int placed = 0;
        int prev = -1;
        int prevSize = 0;
        int prevHeight = 0;
        int end = start;
        for (; end < n; ++end) {
            const GeomLayout &r = m_geomArray.at(end);
            if (r.empty)
                continue;
            const int newSize = rowSize + (placed > 0 ? m.spacing : 0) + r.minimumSize;
            if (placed > 0 && newSize > space) {
                if (placed > 1 && rowSize + m.spacing + m.extension > space) {
                    end = prev;
                    rowSize = prevSize;
                    rowHeight = prevHeight;
                }
                break;
            }
            prevSize = rowSize;
            prevHeight = rowHeight;
            rowSize = newSize;
            rowHeight = qMax(rowHeight, m_acrossHints.at(end));
            prev = end;
            ++placed;
        }
        // Just empty items are left, which need no further row.
        if (placed == 0)
            break;
        widest = qMax(widest, rowSize);
        height += rowHeight + m.spacing;
        start = qMax(end, start + 1);
    }
    int width = widest + 2 * m.margin + m.handle + m.spacing + m.extension;
    width = qMax(width, along(o, size));
    if (parent != nullptr)
        width = qMin(width, along(o, parent->size()));
    // Each row added a spacing, but the last has none behind it. Three rows of 24 with spacing 2
    // and margin 3 give 78 + 6 - 2 = 82.
    height += 2 * m.margin - m.spacing;
    return fromAlong(o, width, height);
}

// Chooses how hidden items are reached: through a popup menu, or by expanding the bar in place. A
// floating bar uses the menu. A docked bar expands if the arrangement is thinner than the bar: two
// rows of 24 with spacing 2 and margin 3 need 56, which a bar 80 thick can hold.
void DockToolBarLayout::checkUsePopupMenu()
{
    DockToolBar *bar = toolBar();
    if (bar == nullptr)
        return;
    const Qt::Orientation o = bar->orientation();
    bool usePopup = DockToolBarPrivate::get(bar)->isFloating();
    if (!usePopup) {
        // Needed here because m_empty and m_maxAcrossHint are read directly below and would be
        // stale after an invalidate().
        updateGeomArray();
        // Every row of the expanded arrangement is at least as thick as its
        // thickest item: a bar no thicker than that plus its margins needs
        // no arrangement worked out to know it has no room for more rows.
        const int barAcross = across(o, bar->size());
        if (!m_empty && barAcross <= m_maxAcrossHint + 2 * getMargin())
            usePopup = true;
        else
            usePopup = across(o, expandedSize(bar->size())) >= barAcross;
    }
    setUsePopupMenu(usePopup);
}

// Switches the extension button between opening a menu and toggling the expanded state. It may be
// called repeatedly with the same value.
void DockToolBarLayout::setUsePopupMenu(bool usePopup)
{
    if (m_extensionButton == nullptr)
        return;
    // The menu is filled by layoutActions(), so a change of mode needs another layout pass; if one
    // is due already, there is nothing to mark.
    if (!m_dirty && usePopup != (m_popupMenu != nullptr))
        invalidate();
    if (usePopup) {
        // A click must now open the menu alone; left connected, it would expand the bar as well.
        disconnect(m_extensionButton, &QAbstractButton::clicked, this, &DockToolBarLayout::setExpanded);
        m_extensionButton->setPopupMode(QToolButton::InstantPopup);
        if (m_popupMenu == nullptr) {
            m_popupMenu = new QMenu(m_extensionButton);
            m_extensionButton->setMenu(m_popupMenu);
        }
    } else {
        // The unique connection keeps repeated calls from connecting the slot several times.
        connect(m_extensionButton, &QAbstractButton::clicked, this, &DockToolBarLayout::setExpanded,
                Qt::UniqueConnection);
        m_extensionButton->setPopupMode(QToolButton::DelayedPopup);
        // The button lets go of the menu before it is deleted, and the pointer is cleared because
        // layoutActions() and takeAt() test it.
        m_extensionButton->setMenu(nullptr);
        delete m_popupMenu;
        m_popupMenu = nullptr;
    }
}

// Also the slot of the extension button's clicked(bool). The early return and the fact that
// setChecked() emits no clicked() keep the two from calling each other in turn.
void DockToolBarLayout::setExpanded(bool b)
{
    if (b == m_expanded)
        return;
    m_expanded = b;
    if (m_extensionButton != nullptr)
        m_extensionButton->setChecked(b);
}

// Applies a tick in the customize menu to its item. The entry is identified through sender(), so
// this works only as a slot of such an entry.
void DockToolBarLayout::customizeChanged(bool checked)
{
    QObject *from = sender();
    DockToolBarItem *found = nullptr;
    for (DockToolBarItem *item : std::as_const(m_items)) {
        if (item->customizeAction == from) {
            found = item;
            break;
        }
    }
    // Nothing is laid out again for an unknown sender or an unchanged state.
    if (found == nullptr || found->shown == checked)
        return;
    found->shown = checked;
    DockToolBar *bar = toolBar();
    // A docked bar's parent is its site and the site's parent is the window whose layout must run
    // again. A floating bar has no site there and just invalidates its own layout.
    DockBarSite *site = bar != nullptr ? qobject_cast<DockBarSite *>(bar->parentWidget()) : nullptr;
    QWidget *host = site != nullptr ? site->parentWidget() : nullptr;
    // The bar's length changes with the item: a docked bar makes the
    // window lay out its sites again.
    invalidate();
    if (host != nullptr && host->layout() != nullptr)
        host->layout()->invalidate();
}
