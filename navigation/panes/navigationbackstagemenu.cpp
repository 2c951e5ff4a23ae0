// SPDX-License-Identifier: MIT
#include "navigationbackstagemenu.h"
#include "navigationbackstagemenu_p.h"

#include <navigationglobal.h>
#include <navigationpane_p.h>

#include <ZarvelBase/paintinghelpers.h>

#include <QtGui/qaction.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

namespace {
// Builds a menu whose items stand in titled columns, one column for each group name. Adding an
// item goes through a QAction; giving the item its group name then makes the item bar rebuild its
// groups. Each rebuild ends in updateItemsLayout(), which drops items that have gone, measures the
// columns, places titles and items, and stores the column sizes. sizeHint() of the bar reads those
// stored sizes, so it is current only after a layout pass, and a changed hint is passed on to the
// pane.
const int ZvlBackstageShadowThickness = 6;
}

// NavigationBackstageMenuItemGroup

NavigationBackstageMenuItemGroup::NavigationBackstageMenuItemGroup(NavigationBackstageMenuBar *menuBar, QWidget *parent)
    : QWidget(parent), bar(menuBar)
{
    // Titles take focus by Tab and by click; keyFocus tells the two apart, so that only keyboard
    // focus is painted.
    setFocusPolicy(Qt::StrongFocus);
}

QString NavigationBackstageMenuItemGroup::title() const
{
    // The title is not stored but read from the first item, which works because all items of a
    // group share one name. The cast fails for an item already deep in its destructor, and the
    // title is then empty.
    const auto *item = !items.isEmpty() ? qobject_cast<NavigationBackstageMenuItem *>(items.first().data()) : nullptr;
    return item != nullptr ? item->groupName() : QString();
}

QSize NavigationBackstageMenuItemGroup::calcTitleSize() const
{
    // Measured before the first show, the title must already have its font.
    ensurePolished();
    const QString text = title();
    // An empty title is measured by sample letters, so its column keeps a full title line and its
    // items align with those of its neighbours.
    const QRect bounds = fontMetrics().boundingRect(text.isEmpty() ? QStringLiteral("Ag") : text);
    return bounds.size() + QSize(2, 2);
}

// The width is that of the widest member, the height that of the title alone: a title 90 wide over
// items 120 and 150 wide gives 150. The items' heights are added in updateItemsLayout().
QSize NavigationBackstageMenuItemGroup::sizeHint() const
{
    const QSize titleSize = calcTitleSize();
    int width = titleSize.width();
    for (const QPointer<QWidget> &item : items) {
        if (item != nullptr)
            width = qMax(width, item->sizeHint().width());
    }
    return QSize(width, titleSize.height());
}

void NavigationBackstageMenuItemGroup::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // When focus comes back only because the window became active, keyFocus keeps its value, so
    // the focus mark looks as it did before the user switched windows.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        keyFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
                   || event->reason() == Qt::ShortcutFocusReason;
    update();
}

void NavigationBackstageMenuItemGroup::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The counterpart of focusInEvent(): losing focus to another window must not forget how it was
    // gained.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        keyFocus = false;
    update();
}

void NavigationBackstageMenuItemGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The title stands on the menu's window colour: the window's text colour
    // reads on it in every palette, where the bright text colour may not.
    painter.setPen(palette().color(QPalette::Current, foregroundRole()));
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // visualAlignment() moves the title to the right edge in a right-to-left layout.
    painter.drawText(r, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)), title());
    if (hasFocus() && keyFocus)
        zvl_paint_keyboard_focus(&painter, r, palette().brush(foregroundRole()).color());
}

// NavigationBackstageMenuBar

NavigationBackstageMenuBar::NavigationBackstageMenuBar(QWidget *parent, Qt::Orientation orientation)
    : NavigationMenuBar(parent, orientation)
{
}

NavigationBackstageMenuBar::~NavigationBackstageMenuBar()
{
    // Deleting the groups also ends the connections that have them as context, so an item
    // destroyed later no longer calls updateItemsLayout() on a bar that is itself being destroyed.
    qDeleteAll(groups);
    groups.clear();
}

// Rebuilds all groups from the bar's current items. Columns stand in the order in which their
// names first appear: items named A, B, A give column A with two items, then column B with one.
void NavigationBackstageMenuBar::updateGroupWidgets()
{
    // Only the title widgets go; the items are not owned by their groups.
    qDeleteAll(groups);
    groups.clear();
    for (int i = 0, count = getWidgetCount(); i < count; ++i) {
        auto *item = qobject_cast<NavigationBackstageMenuItem *>(getWidget(i));
        // Widgets of other kinds in the bar join no column.
        if (item == nullptr)
            continue;
        NavigationBackstageMenuItemGroup *group = nullptr;
        for (NavigationBackstageMenuItemGroup *candidate : std::as_const(groups)) {
            // A candidate's title is that of its first item, so this relies on each new group
            // getting an item before the next round of the outer loop.
            if (candidate->title() == item->groupName()) {
                group = candidate;
                break;
            }
        }
        if (group == nullptr) {
            group = new NavigationBackstageMenuItemGroup(this, viewWidget());
            // The title keeps the item's font family but has its own fixed size and weight.
            QFont font = item->font();
            font.setPointSize(13);
            font.setWeight(QFont::Bold);
            group->setFont(font);
            // Groups made while the menu shows appear at once; others show
            // with the menu (hidden explicitly, they never would).
            if (viewWidget()->isVisible())
                group->show();
            groups.append(group);
        }
        group->items.append(item);
        // The item bar forgets a deleted item without laying out again; the
        // columns close up at once. The group as context ends this with it.
        connect(item, &QObject::destroyed, group, [this] { updateItemsLayout(); });
    }
    updateItemsLayout();
}

int NavigationBackstageMenuBar::getColumnCount() const
{
    return int(groups.size());
}

// Reports the size stored by the last layout pass; an index out of range gives an invalid size.
QSize NavigationBackstageMenuBar::getColumnSize(int index) const
{
    if (index < 0 || index >= groups.size())
        return QSize();
    const NavigationBackstageMenuItemGroup *group = groups.at(index);
    return QSize(group->columnWidth, group->columnHeight);
}

// Accepts a title as well as an item, and returns -1 for a widget that belongs to no column.
int NavigationBackstageMenuBar::getColumnIndex(QWidget *widget) const
{
    for (int i = 0; i < groups.size(); ++i) {
        NavigationBackstageMenuItemGroup *group = groups.at(i);
        if (group == widget)
            return i;
        for (const QPointer<QWidget> &item : std::as_const(group->items)) {
            // The null test keeps a null `widget` from matching an entry whose item has been
            // deleted.
            if (item != nullptr && item == widget)
                return i;
        }
    }
    return -1;
}

void NavigationBackstageMenuBar::updateItemsLayout()
{
    // Taken before anything changes, so that followSizeHint() can compare the old hint with the
    // new one at the end.
    const QSize hint = sizeHint();
    // Items removed from the bar (and perhaps already deleted) leave their
    // groups here; a group left empty goes.
    QList<QWidget *> present;
    for (int i = 0, count = getWidgetCount(); i < count; ++i)
        present.append(getWidget(i));
    for (auto it = groups.begin(); it != groups.end();) {
        NavigationBackstageMenuItemGroup *group = *it;
        group->items.removeIf([&present](const QPointer<QWidget> &item) {
            return item == nullptr || !present.contains(item.data());
        });
        if (group->items.isEmpty()) {
            delete group;
            // erase() already returns the next position, so the iterator advances only in the
            // other branch.
            it = groups.erase(it);
        } else {
            ++it;
        }
    }
    // With no widgets left there is nothing to place, but the hint may have shrunk and still has
    // to be passed on.
    if (present.isEmpty()) {
        followSizeHint(hint);
        return;
    }
    const QMargins margins(ZvlNavigationMenuPageIndent, ZvlNavigationBackstageMenuGroupTitleIndent,
                           ZvlNavigationMenuPageIndent, ZvlNavigationBackstageMenuGroupTitleIndent);
    if (this->margins() != margins)
        setMargins(margins);
    // Horizontal puts the columns side by side; vertical puts them one below the other.
    const bool horizontal = orientation() == Qt::Horizontal;
    // The columns are measured first: mirrored, they are placed against the
    // width the view is about to get from them, not the one it has now.
    QList<QRect> places;
    int x = margins.left();
    int y = margins.top();
    for (NavigationBackstageMenuItemGroup *group : std::as_const(groups)) {
        const QSize size = group->sizeHint();
        places.append(QRect(x, y, size.width(), size.height()));
        // With y at 13 and a title 20 high, the first item starts at 13 + 20 + 13 = 46. Two items
        // 50 high then stand at 46 and 96, top ends at 146, and the column height is 133.
        int top = y + size.height() + ZvlNavigationBackstageMenuGroupTitleIndent;
        for (const QPointer<QWidget> &item : std::as_const(group->items)) {
            // No null test is needed here: entries whose item is gone were removed above.
            const int height = item->sizeHint().height();
            // Each item gets the full column width, so backgrounds in a column are equally wide.
            places.append(QRect(x, top, size.width(), height));
            top += height;
        }
        group->columnWidth = size.width();
        group->columnHeight = top - y;
        if (horizontal)
            x += size.width() + itemIndent();
        else
            y += group->columnHeight + itemIndent();
    }
    // visualRect() mirrors only sideways, so the height of 1 has no effect.
    const QRect view(0, 0, horizontal ? viewLength() : width(), 1);
    qsizetype next = 0;
    // Must walk groups and items in the same order as the measuring loop, since `next` matches
    // them to `places` by position alone.
    for (NavigationBackstageMenuItemGroup *group : std::as_const(groups)) {
        // Left to right, the rectangle stays as it is. Right to left, one at x 25 and 150 wide in
        // a view 600 wide moves to 600 - 25 - 150 = 425.
        group->setGeometry(QStyle::visualRect(layoutDirection(), view, places.at(next++)));
        for (const QPointer<QWidget> &item : std::as_const(group->items))
            item->setGeometry(QStyle::visualRect(layoutDirection(), view, places.at(next++)));
    }
    followSizeHint(hint);
}

void NavigationBackstageMenuBar::followSizeHint(const QSize &before)
{
    // Stops here when the size is unchanged, so the pane is not bothered by passes that only move
    // items.
    if (before == sizeHint())
        return;
    // The bar may have a parent of another kind, and then nobody is told. The qualified d_func()
    // picks the pane's private data, not that of a derived class.
    if (auto *menu = qobject_cast<NavigationBackstageMenu *>(parentWidget()))
        menu->NavigationPane::d_func()->followSizeHint(menu);
}

bool NavigationBackstageMenuBar::event(QEvent *event)
{
    // The base class handles the event first, so the columns are measured after it has reacted.
    const bool result = NavigationMenuBar::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // Columns measured in another font or direction would keep the
        // wrong width or side.
        updateItemsLayout();
        // Follows the item layout, because by then the columns have their new sizes.
        updateLayout();
        break;
    case QEvent::Resize:
        // Standing in a column, mirrored items stand against the row's width.
        if (orientation() == Qt::Vertical && layoutDirection() == Qt::RightToLeft)
            updateItemsLayout();
        break;
    default:
        break;
    }
    return result;
}

// Along the row the columns add to a base of 150; across it 150 is the minimum. Two columns of 200
// x 133 and 180 x 183 with margins of 25 and 13 give 150 + 380 + 50 = 580 by 183 + 26 = 209.
QSize NavigationBackstageMenuBar::sizeHint() const
{
    int width = 150;
    int height = 150;
    const bool horizontal = orientation() == Qt::Horizontal;
    for (const NavigationBackstageMenuItemGroup *group : groups) {
        if (horizontal) {
            width += group->columnWidth;
            height = qMax(height, group->columnHeight);
        } else {
            height += group->columnHeight;
            width = qMax(width, group->columnWidth);
        }
    }
    const QMargins m = margins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

// NavigationBackstageMenu

NavigationBackstageMenu::NavigationBackstageMenu(NavigationBar *bar) : NavigationMenu(bar)
{
    auto *itemBar = new NavigationBackstageMenuBar(this, Qt::Horizontal);
    itemBar->setAmimationSettings(300, QEasingCurve::InBack);
    // The same constant that sizeHint() adds, so the pane and the hint agree on the shadow's
    // strip.
    NavigationPane::d_func()->shadowThickness = ZvlBackstageShadowThickness;
    setItemBar(itemBar);
}

NavigationBackstageMenu::~NavigationBackstageMenu() = default;

NavigationMenuItem *NavigationBackstageMenu::createItem(const QIcon &icon, const QString &text)
{
    // QColor(QRgb) ignores the alpha part, so the item starts opaque black; addItem() with a group
    // name sets the real colour.
    return new NavigationBackstageMenuItem(this, icon, text, QColor(QRgb(0)));
}

NavigationBackstageMenuItem *NavigationBackstageMenu::addItem(const QString &groupName, const QIcon &icon,
                                                              const QString &text, const QColor &color)
{
    auto *action = new QAction(icon, text, this);
    // Qualified because this class's own addAction() hides the inherited ones. The item for the
    // action has to exist when this call returns, as the next line looks it up.
    QWidget::addAction(action);
    auto *item = qobject_cast<NavigationBackstageMenuItem *>(itemByAction(action));
    if (item == nullptr)
        return nullptr;
    item->setColor(color);
    // Comes after the colour because it may rebuild the groups, which should find the item
    // complete.
    item->setGroupName(groupName);
    return item;
}

QAction *NavigationBackstageMenu::addAction(const QString &groupName, const QIcon &icon, const QString &text,
                                            const QColor &color)
{
    NavigationBackstageMenuItem *item = addItem(groupName, icon, text, color);
    // Null when addItem() got no backstage item.
    return item != nullptr ? item->defaultAction() : nullptr;
}

QSize NavigationBackstageMenu::sizeHint() const
{
    QSize hint = itemBar()->sizeHint();
    // The shadow adds to the menu's thickness, which is its width when vertical and its height
    // when horizontal: 580 x 209 becomes 580 x 215 in a horizontal menu.
    if (orientation() == Qt::Vertical)
        hint.rwidth() += ZvlBackstageShadowThickness;
    else
        hint.rheight() += ZvlBackstageShadowThickness;
    return hint;
}

// NavigationBackstageMenuItem

class NavigationBackstageMenuItemPrivate
{
public:
    // Items with equal names share a column.
    QString groupName;
};

NavigationBackstageMenuItem::NavigationBackstageMenuItem(NavigationBackstageMenu *parentMenu, const QIcon &icon,
                                                         const QString &text, const QColor &color)
    : NavigationMenuItem(parentMenu, icon, text, color),
      zvl_d_NavigationBackstageMenuItem(new NavigationBackstageMenuItemPrivate)
{
}

NavigationBackstageMenuItem::~NavigationBackstageMenuItem() = default;

NavigationBackstageMenu *NavigationBackstageMenuItem::parentMenu() const
{
    // The cast holds because the constructor accepts only a NavigationBackstageMenu as the parent;
    // a null owner stays null.
    return static_cast<NavigationBackstageMenu *>(ownerMenu());
}

QString NavigationBackstageMenuItem::groupName() const
{
    Q_D(const NavigationBackstageMenuItem);
    return d->groupName;
}

void NavigationBackstageMenuItem::setGroupName(const QString &groupName)
{
    Q_D(NavigationBackstageMenuItem);
    // Setting the same name again skips the rebuild, which would delete and recreate every title
    // widget.
    if (d->groupName == groupName)
        return;
    d->groupName = groupName;
    NavigationBackstageMenu *menu = parentMenu();
    if (menu == nullptr)
        return;
    // Relies on the item bar being the NavigationBackstageMenuBar that the menu's constructor
    // installs.
    if (auto *bar = static_cast<NavigationBackstageMenuBar *>(menu->itemBar()))
        bar->updateGroupWidgets();
}

QSize NavigationBackstageMenuItem::sizeHint() const
{
    // The columns are measured before the menu first shows: as Qt's own
    // buttons, the item measures in its polished font.
    ensurePolished();
    // 40 + 2 * 5 = 50, the height of the item and the width of its icon part; a text 80 wide makes
    // the item 50 + 80 + 2 = 132 wide.
    const int side = ZvlNavigationBackstageMenuItemIconSize + 2 * ZvlNavigationBackstageMenuItemIndent;
    return QSize(side + fontMetrics().boundingRect(actualText()).width() + 2, side);
}

void NavigationBackstageMenuItem::acceptClick()
{
    NavigationMenuItem::acceptClick();
}

// Empty because paintEvent() works out the icon square and the text area on each paint.
void NavigationBackstageMenuItem::updateLayout() { }

void NavigationBackstageMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Qt::LayoutDirection direction = layoutDirection();
    QRect r = rect();
    zvl_paint_item_background(&painter, r, testAttribute(Qt::WA_UnderMouse), isDown());
    paintLight(&painter, true);
    const int indent = ZvlNavigationBackstageMenuItemIndent;
    const int side = ZvlNavigationBackstageMenuItemIconSize;
    QRect square(indent, indent, side, side);
    // A pressed item shifts its content by two pixels while the background stays in place.
    if (isDown()) {
        r.translate(2, 2);
        square.translate(2, 2);
    }
    // Mirrored against the whole item: right to left, an unpressed square at x 5 in an item 300
    // wide moves to x 255.
    square = QStyle::visualRect(direction, rect(), square);
    painter.fillRect(square, color());
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        QPixmap pixmap = icon.pixmap(square.size(), devicePixelRatioF(), QIcon::Normal, QIcon::Off);
        const qreal dpr = pixmap.devicePixelRatio();
        // Compared in logical pixels: at a ratio of 2, a pixmap 80 device pixels high just fits
        // the square of 40.
        if (pixmap.height() / dpr > square.height()) {
            pixmap = pixmap.scaledToHeight(qRound(square.height() * dpr), Qt::SmoothTransformation);
            // The scaled pixmap needs the ratio as well, or it would be drawn at its size in
            // device pixels.
            pixmap.setDevicePixelRatio(dpr);
        }
        const QSize size = (QSizeF(pixmap.size()) / dpr).toSize();
        painter.drawPixmap(QStyle::alignedRect(direction, Qt::AlignCenter, size, square), pixmap);
    }
    const QString text = actualText();
    if (!text.isEmpty()) {
        painter.setPen(palette().brush(foregroundRole()).color());
        // The text starts after the icon square and the indents on both its sides, 40 + 10 = 50
        // pixels in.
        const int lead = side + 2 * indent;
        const QRect area = QStyle::visualRect(direction, r, r.adjusted(lead, indent, -indent, -indent));
        const QSize bounds = painter.fontMetrics().boundingRect(text).size() + QSize(2, 0);
        // alignedRect() puts a box of the text's size at the leading edge, so centring inside it
        // does not move the text away from there.
        painter.drawText(QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter, bounds, area), Qt::AlignCenter,
                         text);
    }
    // Painted last, so the focus mark lies over the square and the text.
    paintFocus(&painter);
}
