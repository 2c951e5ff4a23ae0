// SPDX-License-Identifier: MIT
#include "navigationview.h"
#include "navigationframe_p.h"

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/windowtitlebar.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpropertyanimation.h>
#include <QtGui/qaction.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

namespace {
// Lays out a pane of clickable items beside a header and a page frame, and keeps the three in
// step. A click on a page item asks the frame to navigate; the frame's navigated signal comes back
// to the view, which then moves the current-item mark and repaints the header. Actions added to
// the view become items through actionEvent. Resizing picks the expanding mode from the width, and
// updateLayout turns mode and pane state into geometry. Batches between beginUpdate and endUpdate
// hold that layout back. Items remove themselves from the view in their destructors, so the view
// must outlive that step.
const int ZvlViewButtonSide = 48;

// Gives the scaled side of the square buttons, which is also the width of the icon column and of
// the closed pane. Item text and embedded widgets start at this offset, so all of them must use
// the same value to stay aligned.
int viewButtonSide(const QWidget *widget)
{
    return zvl_DPIScaled(ZvlViewButtonSide, widget);
}
} // namespace

// State of the view, which the header and the pane also read directly while painting and laying
// out. Lengths and thresholds are kept unscaled and pass through zvl_DPIScaled at each use.
class NavigationViewPrivate
{
public:
    // Items in the order they were added, without duplicates. The settings item is not in this
    // list, so code that must reach every item handles it separately.
    QList<NavigationViewItem *> items;
    Zarvel::ExpandingMode mode = Zarvel::Expanded;
    bool paneOpen = true;
    NavigationViewHeader *header = nullptr;
    NavigationViewMenuItems *menuItems = nullptr;
    NavigationFrame *frame = nullptr;
    NavigationViewBackButton *backButton = nullptr;
    NavigationViewMenuButton *menuButton = nullptr;
    // Below this width the view is Minimal; from expandedThreshold on it is Expanded; in between
    // it is Compact.
    int compactThreshold = 640;
    int expandedThreshold = 1080;
    int panelOpenLength = 320;
    int headerLength = 52;
    QPropertyAnimation *menuAnimation = nullptr;
    // One-shot request from setPaneOpen: the next updateLayout slides the pane instead of placing
    // it, and resets the flag.
    bool animateNextLayout = false;
    // Clears itself when the item dies; null while the shown page belongs to no item.
    QPointer<NavigationViewItem> currentItem;
    // Made on the first call of settingsItem(), which is const, hence mutable. The view deletes it
    // in its own destructor.
    mutable NavigationViewPageItem *settingsItem = nullptr;
};

class NavigationViewItemPrivate
{
public:
    QPointer<NavigationView> view;
    QPointer<QWidget> menu;
    // Tells removeItem that the call comes from the destructor, when the parts of derived classes
    // are already gone.
    bool destroying = false;
};

// NavigationViewItem

NavigationViewItem::NavigationViewItem(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationItem(view != nullptr ? view->viewMenuItems() : nullptr, icon, text),
      zvl_d_NavigationViewItem(new NavigationViewItemPrivate)
{
    // The item is only parented to the pane here. It joins the view's list and the item bar when
    // addItem is called.
    Q_D(NavigationViewItem);
    d->view = view;
}

NavigationViewItem::~NavigationViewItem()
{
    Q_D(NavigationViewItem);
    d->destroying = true;
    // Leaves the view while still an item, before QObject's destroyed.
    if (d->view != nullptr)
        d->view->removeItem(this);
}

NavigationView *NavigationViewItem::view() const
{
    Q_D(const NavigationViewItem);
    return d->view;
}

void NavigationViewItem::setMenu(QWidget *menu)
{
    // Held through a QPointer without taking ownership, so a menu deleted elsewhere reads as null.
    Q_D(NavigationViewItem);
    d->menu = menu;
}

// In Minimal mode the pane slides out of sight at full width instead of shrinking, so its items
// keep the open width even while it is closed. In the other modes a closed pane gives 48 by 48
// before scaling, an open one 320 by 48 with the default length.
QSize NavigationViewItem::sizeHint() const
{
    Q_D(const NavigationViewItem);
    int width = ZvlViewButtonSide;
    if (d->view != nullptr && (d->view->expandingMode() == Zarvel::Minimal || d->view->isPaneOpen()))
        width = d->view->panelOpenLength();
    return zvl_DPIScaled(QSize(width, ZvlViewButtonSide), this);
}

void NavigationViewItem::actionChanged()
{
    NavigationItem::actionChanged();
}

void NavigationViewItem::paintEvent(QPaintEvent *)
{
    Q_D(NavigationViewItem);
    QPainter painter(this);
    paintLight(&painter, true, QRect());
    // The first b pixels hold the icon and the text starts after them, so a closed pane, exactly b
    // wide, shows just the icon column.
    const int b = viewButtonSide(this);
    QRect content = rect();
    if (isDown())
        content.translate(2, 2);
    const QRect cell(content.left(), content.top(), b, content.height());
    const QColor color = palette().color(QPalette::Current, foregroundRole());
    painter.setPen(color);
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        // The icon takes 1/2.5 of the smaller side: a 48 pixel cell gives 19.2, rounded to 19.
        const int side = int(std::lround(qMin(cell.height(), b) / 2.5));
        const QRect square(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
        icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), cell),
                   Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        Q_UNUSED(square);
    }
    const QString text = actualText();
    if (!text.isEmpty()) {
        painter.setFont(font());
        QRect textRect = content;
        textRect.setLeft(content.left() + b);
        const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    }
    // Being current is not stored in the item. It is asked of the view at each paint, which is why
    // setCurrentItem repaints both the old and the new item.
    if (d->view != nullptr && d->view->currentItem() == this) {
        const QSize size(zvl_DPIScaled(5, this), int(height() * 0.5));
        QColor bar = zvl_getColorizationColor();
        if (WindowTitleBar *titleBar = WindowTitleBar::find(window()))
            bar = titleBar->frameColor();
        // Aligned in rect() and not in the shifted content, so the bar stays still while the item
        // is pressed. An item 48 high gets a bar 24 high.
        painter.fillRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, size, rect()), bar);
    }
    paintFocus(&painter);
}

// NavigationViewPageItem

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, const QIcon &icon, const QString &text,
                                               QWidget *page)
    : NavigationViewItem(view, icon, text), m_page(page)
{
}

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                               const QString &text, QWidget *page)
    : NavigationViewItem(view, QIcon(), text), m_page(page)
{
    setSymbolIcon(symbol);
}

NavigationViewPageItem::~NavigationViewPageItem()
{
    // The page goes with its item; the frame drops it from its history.
    delete m_page.data();
}

QWidget *NavigationViewPageItem::page() const
{
    return m_page;
}

// Changes only the pointer: the former page is neither deleted nor reparented. Whichever page is
// held when the item dies is deleted with it.
void NavigationViewPageItem::setPage(QWidget *page)
{
    m_page = page;
}

Zarvel::TransitionMode NavigationViewPageItem::transition() const
{
    return m_transition;
}

void NavigationViewPageItem::setTransition(Zarvel::TransitionMode transition)
{
    m_transition = transition;
}

// Does not mark the item as current. That happens in pageNavigated once the frame reports the
// change, so a navigation that does not take place leaves the mark where it was.
void NavigationViewPageItem::acceptClick()
{
    NavigationView *view = this->view();
    if (view != nullptr)
        view->frame()->navigateTo(m_page, m_transition);
}

// NavigationViewWidgetItem

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, const QIcon &icon, QWidget *widget)
    : NavigationViewItem(view, icon, QString())
{
    setWidget(widget);
}

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                   QWidget *widget)
    : NavigationViewItem(view, QIcon(), QString())
{
    setSymbolIcon(symbol);
    setWidget(widget);
}

NavigationViewWidgetItem::~NavigationViewWidgetItem()
{
    delete m_widget.data();
}

QWidget *NavigationViewWidgetItem::widget() const
{
    return m_widget;
}

// Takes ownership of the widget and deletes the one held before. Passing the widget already held
// must return early, or it would be deleted and then used.
void NavigationViewWidgetItem::setWidget(QWidget *widget)
{
    if (widget == m_widget)
        return;
    delete m_widget.data();
    m_widget = widget;
    if (widget == nullptr)
        return;
    // Reparenting hides a widget, so it has to be shown again explicitly.
    widget->setParent(this);
    widget->show();
    // Placed at once, not only at the item's next resize.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    // The height hint comes from the widget, so the bar's layout has to ask for it again.
    updateGeometry();
}

// Keeps the width rule of ordinary items but takes the height from the widget, so a tall widget
// gets a tall row.
QSize NavigationViewWidgetItem::sizeHint() const
{
    QSize size = NavigationViewItem::sizeHint();
    if (m_widget != nullptr)
        size.setHeight(m_widget->sizeHint().height());
    return size;
}

void NavigationViewWidgetItem::resizeEvent(QResizeEvent *event)
{
    NavigationViewItem::resizeEvent(event);
    if (m_widget == nullptr)
        return;
    const int b = viewButtonSide(this);
    // Leaves the icon column free on the left and a fifth of a button side on the right: with b at
    // 48 and a width of 320, the widget gets int(272 - 9.6) = 262 pixels.
    m_widget->setGeometry(b, 0, int((width() - b) - 0.2 * b), height());
}

// Group, separator, header

NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationViewItem(view, icon, text)
{
    // Keeps keyboard focus off the group, so that Tab passes over it.
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                 const QString &text)
    : NavigationViewItem(view, QIcon(), text)
{
    setSymbolIcon(symbol);
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemGroup::~NavigationViewItemGroup() = default;

NavigationViewItemSeparator::NavigationViewItemSeparator(NavigationView *view) : NavigationViewItem(view)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemSeparator::~NavigationViewItemSeparator() = default;

NavigationViewItemHeader::NavigationViewItemHeader(NavigationView *view) : NavigationViewItem(view)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemHeader::~NavigationViewItemHeader() = default;

// NavigationViewHeader

NavigationViewHeader::NavigationViewHeader(NavigationView *view) : QWidget(view), m_view(view)
{
}

NavigationViewHeader::~NavigationViewHeader() = default;

QString NavigationViewHeader::title() const
{
    return m_title;
}

void NavigationViewHeader::setTitle(const QString &title)
{
    m_title = title;
}

void NavigationViewHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Current, QPalette::Window));
    // A title set by hand wins; when it is empty, the title of the frame's current history entry
    // is shown.
    const QString text = m_title.isEmpty() && m_view->frame() != nullptr ? m_view->frame()->title() : m_title;
    int indent = 24;
    // In Minimal mode the header starts at the view's edge, under the back and menu buttons, so
    // the title has to begin beyond them. With both shown at 48 pixels the indent is 12 + 51 + 51
    // = 114.
    if (m_view->expandingMode() == Zarvel::Minimal) {
        const NavigationViewPrivate *vd = m_view->d_func();
        indent = 12;
        if (!vd->backButton->isHidden())
            indent += vd->backButton->width() + 3;
        if (!vd->menuButton->isHidden())
            indent += vd->menuButton->width() + 3;
    }
    QFont font = this->font();
    // QFont needs a pixel size above zero, which a header of almost no height would not give. A
    // height of 52 gives 22.6, rounded to 23.
    font.setPixelSize(qMax(1, int(std::lround(height() / 2.3))));
    painter.setFont(font);
    // The title stands on the window colour: the window's text colour reads
    // on it in every palette, where the bright text colour may not.
    painter.setPen(palette().color(QPalette::Current, foregroundRole()));
    painter.drawText(QRect(indent, 0, width() - 2 * indent, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// NavigationViewMenuItemBar

NavigationViewMenuItemBar::NavigationViewMenuItemBar(QWidget *parent) : ScrollWidgetBar(parent, Qt::Horizontal)
{
}

NavigationViewMenuItemBar::~NavigationViewMenuItemBar() = default;

// NavigationViewMenuItems

NavigationViewMenuItems::NavigationViewMenuItems(NavigationView *view)
    : NavigationMaterialWidget(view), m_view(view)
{
    // The bar's own constructor asks for a horizontal bar; the pane turns it vertical here.
    m_itemBar = new NavigationViewMenuItemBar(this);
    m_itemBar->setOrientation(Qt::Vertical);
    m_itemBar->setMargins(QMargins(0, 0, 0, 0));
    m_itemBar->setItemIndent(0);
}

NavigationViewMenuItems::~NavigationViewMenuItems() = default;

NavigationViewMenuItemBar *NavigationViewMenuItems::itemBar() const
{
    return m_itemBar;
}

// Stacks the item bar between the menu button and the settings item. It reads the button's
// position, so NavigationView::updateLayout places the buttons before calling it.
void NavigationViewMenuItems::updateLayout()
{
    const NavigationViewPrivate *vd = m_view->d_func();
    // The button is a child of the view, not of the pane, but the pane's top is the view's top, so
    // its y can be used directly. With the button below the back button at y = 51 and 48 high, the
    // bar starts at 109; in Minimal mode, with y = 0, at 58.
    int top = vd->menuButton->y() + vd->menuButton->sizeHint().height() + 10;
    int bottom = height() - 1;
    if (NavigationViewPageItem *settings = vd->settingsItem) {
        const QSize size = settings->sizeHint();
        // Pinned to the bottom edge: in a pane 600 high, an item 48 high sits at y = 552 and the
        // bar ends at 551.
        settings->setGeometry(0, height() - size.height(), size.width(), size.height());
        bottom = settings->y() - 1;
    }
    // In a very short pane the start could fall below the end. Clamping keeps the rectangle from
    // turning inside out.
    top = qMin(top, bottom);
    m_itemBar->setGeometry(QRect(QPoint(0, top), QPoint(width() - 1, bottom)));
}

// Runs for each step of the slide that changes the pane's size, so the bar and the settings item
// follow the animation.
void NavigationViewMenuItems::resizeEvent(QResizeEvent *event)
{
    NavigationMaterialWidget::resizeEvent(event);
    updateLayout();
}

// NavigationViewMenuButton

NavigationViewMenuButton::NavigationViewMenuButton(QWidget *parent) : NavigationButton(parent)
{
}

NavigationViewMenuButton::~NavigationViewMenuButton() = default;

QIcon NavigationViewMenuButton::icon() const
{
    return m_icon;
}

void NavigationViewMenuButton::setIcon(const QIcon &icon)
{
    m_icon = icon;
}

QSize NavigationViewMenuButton::sizeHint() const
{
    return zvl_DPIScaled(QSize(ZvlViewButtonSide, ZvlViewButtonSide), this);
}

void NavigationViewMenuButton::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
    update();
}

void NavigationViewMenuButton::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
    update();
}

void NavigationViewMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLight(&painter, true, QRect());
    QRect content = rect();
    if (isDown())
        content.translate(2, 2);
    QPixmap pixmap;
    // Without an icon of its own the button draws the font's navigation glyph in the current text
    // colour.
    if (m_icon.isNull()) {
        QFont font = this->font();
        font.setPointSize(12);
        pixmap = SegoeMDL2Font(font).pixmap(SegoeMDL2Font::GlobalNavigationButton,
                                            palette().color(QPalette::Current, foregroundRole()));
    } else {
        const int side = int(std::lround(qMin(content.width(), content.height()) / 2.5));
        pixmap = m_icon.pixmap(QSize(side, side), devicePixelRatioF(), QIcon::Normal, QIcon::Off);
        // QPixmap::height() counts device pixels while content is in logical ones, hence the
        // division here and the multiplication when scaling. A pixmap 38 high at ratio 2 is 19
        // high on the widget.
        const int tall = int(pixmap.height() / pixmap.devicePixelRatio());
        if (tall > content.height())
            pixmap = pixmap.scaledToHeight(int(content.height() * pixmap.devicePixelRatio()), Qt::SmoothTransformation);
    }
    // Centred by its logical size; the raw pixel size would shift the picture on screens with a
    // ratio above 1.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, content), pixmap);
    paintFocus(&painter);
}

// NavigationViewBackButton

NavigationViewBackButton::NavigationViewBackButton(QWidget *parent) : NavigationButton(parent)
{
}

NavigationViewBackButton::~NavigationViewBackButton() = default;

QSize NavigationViewBackButton::sizeHint() const
{
    return zvl_DPIScaled(QSize(ZvlViewButtonSide, ZvlViewButtonSide), this);
}

void NavigationViewBackButton::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
    update();
}

void NavigationViewBackButton::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
    update();
}

void NavigationViewBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    // The picture is left to the style. The element lies outside Qt's own enumeration, so it is
    // cast for drawControl.
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_NavigationBackButton), &option, &painter,
                         this);
    paintFocus(&painter);
}

// NavigationView

NavigationView::NavigationView(QWidget *parent, NavigationFrame *frame)
    : QWidget(parent), zvl_d_NavigationView(new NavigationViewPrivate)
{
    Q_D(NavigationView);
    setAutoFillBackground(false);
    // The view paints no background itself; its area is covered by the header, the pane and the
    // frame.
    setAttribute(Qt::WA_NoSystemBackground);
    d->header = new NavigationViewHeader(this);
    d->menuItems = new NavigationViewMenuItems(this);
    d->backButton = new NavigationViewBackButton(this);
    connect(d->backButton, &QAbstractButton::clicked, this, &NavigationView::backButtonClicked);
    d->menuButton = new NavigationViewMenuButton(this);
    connect(d->menuButton, &QAbstractButton::clicked, this, &NavigationView::openButtonClicked);
    // A frame passed in becomes the view's child and is deleted with it; otherwise the view makes
    // its own.
    if (frame != nullptr)
        frame->setParent(this);
    else
        frame = new NavigationFrame(this);
    d->frame = frame;
    connect(frame, &NavigationFrame::navigated, this, &NavigationView::pageNavigated);
    // A child of the view (so that it can be driven like the frame's), though
    // the view deletes it before the pane it moves.
    d->menuAnimation = new QPropertyAnimation(d->menuItems, "geometry", this);
    connect(d->menuAnimation, &QPropertyAnimation::finished, this, &NavigationView::menuAnimationFinished);
}

// Order matters. The items go first, because their destructors call removeItem, which needs the
// item bar, and because they delete pages the frame may still have in its history. The animation
// goes before the pane it moves.
NavigationView::~NavigationView()
{
    Q_D(NavigationView);
    clear();
    delete d->settingsItem;
    d->settingsItem = nullptr;
    delete d->menuAnimation;
    d->menuAnimation = nullptr;
    delete d->header;
    d->header = nullptr;
    delete d->menuItems;
    d->menuItems = nullptr;
    delete d->frame;
    d->frame = nullptr;
}

// Takes the item into the bar, and its page, if it has one, into the frame. A null item or one
// already in the list is ignored.
void NavigationView::addItem(NavigationViewItem *item)
{
    Q_D(NavigationView);
    if (item == nullptr || d->items.contains(item))
        return;
    d->items.append(item);
    // Set here as well as in the constructor, since an item may be built without a view. Its
    // destructor finds the way back to this list through this pointer.
    item->d_func()->view = this;
    connect(item, &QObject::destroyed, this, &NavigationView::itemDestroyed, Qt::UniqueConnection);
    d->menuItems->itemBar()->addWidget(item);
    // Moved into the bar, the item is hidden until told otherwise.
    item->show();
    if (auto *pageItem = qobject_cast<NavigationViewPageItem *>(item); pageItem != nullptr && pageItem->page()) {
        QWidget *page = pageItem->page();
        // Until it is navigated to, the page waits hidden inside the frame instead of standing as
        // a window of its own.
        page->hide();
        page->setParent(d->frame);
    }
    if (!isUpdating())
        updateLayout();
}

// Serves both a caller taking an item out and the item's own destructor. The membership test makes
// a second call do nothing, as when an item removed earlier is deleted later.
void NavigationView::removeItem(NavigationViewItem *item)
{
    Q_D(NavigationView);
    if (!d->items.contains(item))
        return;
    d->items.removeAll(item);
    if (d->currentItem == item)
        d->currentItem = nullptr;
    if (d->menuItems != nullptr)
        d->menuItems->itemBar()->removeWidget(item);
    // From the destructor there is nothing to give back: a page item has already deleted its page,
    // and the cast below would no longer recognise it.
    if (item->d_func()->destroying)
        return;
    if (auto *pageItem = qobject_cast<NavigationViewPageItem *>(item); pageItem != nullptr && pageItem->page()) {
        // Given back whole: the frame lets go of it too, or its next layout
        // would take the page back.
        d->frame->removePage(pageItem->page());
    }
    // The item now has no parent, so deleting it is up to the caller.
    item->setParent(nullptr);
    disconnect(item, &QObject::destroyed, this, &NavigationView::itemDestroyed);
}

// Each deleted item takes itself out of the list through removeItem, which is what ends the loop.
// Going from the end avoids shifting the rest. Pages and embedded widgets are deleted with their
// items; the settings item stays.
void NavigationView::clear()
{
    Q_D(NavigationView);
    while (!d->items.isEmpty())
        delete d->items.constLast();
}

NavigationViewPageItem *NavigationView::addPageItem(const QIcon &icon, const QString &text, QWidget *page)
{
    auto *item = new NavigationViewPageItem(this, icon, text, page);
    addItem(item);
    return item;
}

NavigationViewPageItem *NavigationView::addPageItem(SegoeMDL2Font::IconSymbol symbol, const QString &text,
                                                    QWidget *page)
{
    auto *item = new NavigationViewPageItem(this, symbol, text, page);
    addItem(item);
    return item;
}

NavigationViewWidgetItem *NavigationView::addWidgetItem(const QIcon &icon, QWidget *widget)
{
    auto *item = new NavigationViewWidgetItem(this, icon, widget);
    addItem(item);
    return item;
}

NavigationViewWidgetItem *NavigationView::addWidgetItem(SegoeMDL2Font::IconSymbol symbol, QWidget *widget)
{
    auto *item = new NavigationViewWidgetItem(this, symbol, widget);
    addItem(item);
    return item;
}

NavigationViewItemHeader *NavigationView::addHeader(const QString &text)
{
    auto *item = new NavigationViewItemHeader(this);
    item->setText(text);
    addItem(item);
    return item;
}

// Creates no item directly: adding the action makes Qt send an ActionAdded event, and actionEvent
// builds the separator item from it.
QAction *NavigationView::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QAction *NavigationView::addMenuAction(const QIcon &icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(icon, text, this);
    QWidget::addAction(action);
    if (menu != nullptr) {
        // The action event is delivered before addAction returns, so the item can already be
        // looked up here. Within a batch this holds too, since only the layout is postponed.
        if (NavigationViewItem *item = itemByAction(action))
            item->setMenu(menu);
    }
    return action;
}

NavigationViewItem *NavigationView::itemByAction(QAction *action) const
{
    Q_D(const NavigationView);
    // Without this test a null action would match the first item that has no default action.
    if (action == nullptr)
        return nullptr;
    for (NavigationViewItem *item : d->items) {
        if (item->defaultAction() == action)
            return item;
    }
    return nullptr;
}

NavigationViewPageItem *NavigationView::findItemByPage(QWidget *page)
{
    Q_D(NavigationView);
    // Page items may have no page, so a null page would otherwise find the first of them.
    if (page == nullptr)
        return nullptr;
    for (NavigationViewItem *item : std::as_const(d->items)) {
        auto *pageItem = qobject_cast<NavigationViewPageItem *>(item);
        if (pageItem != nullptr && pageItem->page() == page)
            return pageItem;
    }
    // The settings item is outside the list and needs its own check, or navigating to its page
    // would leave no item marked.
    if (d->settingsItem != nullptr && d->settingsItem->page() == page)
        return d->settingsItem;
    return nullptr;
}

NavigationViewItem *NavigationView::currentItem() const
{
    Q_D(const NavigationView);
    return d->currentItem;
}

void NavigationView::setCurrentItem(NavigationViewItem *item)
{
    Q_D(NavigationView);
    if (d->currentItem == item)
        return;
    // The new item is stored before either repaint is asked for, since paintEvent compares against
    // it to decide whether to draw the bar.
    QPointer<NavigationViewItem> old = d->currentItem;
    d->currentItem = item;
    if (old != nullptr)
        old->update();
    if (item != nullptr)
        item->update();
}

// Builds the item on first use, so a view that never asks for it keeps the whole pane for the item
// bar.
NavigationViewPageItem *NavigationView::settingsItem() const
{
    Q_D(const NavigationView);
    if (d->settingsItem == nullptr) {
        auto *self = const_cast<NavigationView *>(this);
        d->settingsItem = new NavigationViewPageItem(self, QIcon(), tr("Settings"));
        d->settingsItem->setSymbolIcon(SegoeMDL2Font::Setting);
        // A child created in a parent that is already visible stays hidden until shown.
        d->settingsItem->show();
        setTabOrder(d->settingsItem, d->frame);
        // Makes room at once: the settings item takes the bottom of the pane and the item bar ends
        // above it.
        d->menuItems->updateLayout();
    }
    return d->settingsItem;
}

NavigationViewMenuItems *NavigationView::viewMenuItems() const
{
    Q_D(const NavigationView);
    return d->menuItems;
}

NavigationViewHeader *NavigationView::header() const
{
    Q_D(const NavigationView);
    return d->header;
}

NavigationFrame *NavigationView::frame() const
{
    Q_D(const NavigationView);
    return d->frame;
}

Zarvel::ExpandingMode NavigationView::expandingMode() const
{
    Q_D(const NavigationView);
    return d->mode;
}

// Changes the mode alone and leaves the pane open or closed as it was. A later resize chooses the
// mode from the width again.
void NavigationView::setExpandingMode(Zarvel::ExpandingMode mode)
{
    Q_D(NavigationView);
    if (d->mode == mode)
        return;
    d->mode = mode;
    updateLayout();
}

bool NavigationView::isPaneOpen() const
{
    Q_D(const NavigationView);
    return d->paneOpen;
}

void NavigationView::setPaneOpen(bool open)
{
    Q_D(NavigationView);
    if (d->paneOpen == open)
        return;
    // Must be read before beginUpdate below, after which the view counts as updating in any case.
    // It tells a change made on its own, which may slide, from one inside a larger batch, which is
    // placed directly.
    const bool batch = isUpdating();
    beginUpdate();
    d->paneOpen = open;
    // Expanded mode is left out: there the header and the frame move along with the pane's edge,
    // while in the other modes only the pane moves.
    if (!batch && (d->mode == Zarvel::Compact || d->mode == Zarvel::Minimal))
        d->animateNextLayout = true;
    endUpdate();
}

int NavigationView::compactModeThresholdWidth() const
{
    Q_D(const NavigationView);
    return d->compactThreshold;
}

void NavigationView::setCompactModeThresholdWidth(int width)
{
    Q_D(NavigationView);
    // Read in resizeEvent, so the new value counts from the next resize on.
    d->compactThreshold = width;
}

int NavigationView::expandedModeThresholdWidth() const
{
    Q_D(const NavigationView);
    return d->expandedThreshold;
}

void NavigationView::setExpandedModeThresholdWidth(int width)
{
    Q_D(NavigationView);
    d->expandedThreshold = width;
}

int NavigationView::panelOpenLength() const
{
    Q_D(const NavigationView);
    return d->panelOpenLength;
}

void NavigationView::setPanelOpenLength(int length)
{
    Q_D(NavigationView);
    if (d->panelOpenLength == length)
        return;
    // The batch makes endUpdate do the layout, or leave it to an outer batch still open.
    beginUpdate();
    d->panelOpenLength = length;
    endUpdate();
}

int NavigationView::headerLength() const
{
    Q_D(const NavigationView);
    return d->headerLength;
}

void NavigationView::setHeaderLength(int length)
{
    Q_D(NavigationView);
    d->headerLength = length;
}

// The view has no batch state of its own. It uses the item bar's, so a batch opened on the bar
// also holds back the view's layout.
void NavigationView::beginUpdate()
{
    Q_D(NavigationView);
    d->menuItems->itemBar()->beginUpdate();
}

void NavigationView::endUpdate()
{
    Q_D(NavigationView);
    d->menuItems->itemBar()->endUpdate();
    // The layout skipped during the batch is made up for here, once the bar no longer reports an
    // update.
    if (!isUpdating())
        updateLayout();
}

bool NavigationView::isUpdating() const
{
    Q_D(const NavigationView);
    return d->menuItems->itemBar()->isUpdating();
}

// Turns mode, pane state and size into the geometry of each part. Rectangles are worked out left
// to right and mirrored at the end. Does nothing during a batch, because endUpdate calls it again.
void NavigationView::updateLayout()
{
    Q_D(NavigationView);
    if (isUpdating())
        return;
    const int b = zvl_DPIScaled(ZvlViewButtonSide, this);
    const int p = zvl_DPIScaled(d->panelOpenLength, this);
    const int h = zvl_DPIScaled(d->headerLength, this);
    const int w = width();
    const int ht = height();
    // Right to left, the pane and its buttons keep to the right edge.
    const auto visual = [this](const QRect &r) { return QStyle::visualRect(layoutDirection(), rect(), r); };
    const QSize back = d->backButton->sizeHint();
    d->backButton->setGeometry(visual(QRect(QPoint(0, 0), back)));
    const QSize menu = d->menuButton->sizeHint();
    // The menu button sits below the back button, at y = 51 for a 48 pixel button, but beside it
    // in Minimal mode, where no column is kept free for the buttons.
    d->menuButton->setGeometry(visual(QRect(d->mode == Zarvel::Minimal ? QPoint(back.width() + 3, 0)
                                                                        : QPoint(0, back.height() + 3),
                                            menu)));
    QRect pane;
    QRect header;
    QRect frame;
    switch (d->mode) {
    case Zarvel::Minimal:
        // A closed pane lies just outside the edge instead of being hidden, so that opening it can
        // slide it in. Mirrored, it lies beyond the right edge.
        pane = d->paneOpen ? QRect(0, 0, p, ht) : QRect(-p, 0, p, ht);
        header = QRect(0, 0, w, h);
        frame = QRect(0, h, w, ht - h);
        break;
    case Zarvel::Compact: {
        // The open pane covers part of the page, as header and frame always start at b. In a view
        // 800 by 600 at scale 1 the frame is 752 by 548 at (48, 52) either way, and the open pane
        // overlaps it by 272 pixels.
        pane = QRect(0, 0, d->paneOpen ? p : b, ht);
        header = QRect(b, 0, w - b, h);
        frame = QRect(b, h, w - b, ht - h);
        break;
    }
    default: {
        // Here the page gives way: header and frame begin where the pane ends, so opening or
        // closing it resizes the page.
        const int length = d->paneOpen ? p : b;
        pane = QRect(0, 0, length, ht);
        header = QRect(length, 0, w - length, h);
        frame = QRect(length, h, w - length, ht - h);
        break;
    }
    }
    pane = visual(pane);
    header = visual(header);
    frame = visual(frame);
    if (d->animateNextLayout) {
        d->animateNextLayout = false;
        d->menuAnimation->stop();
        d->menuAnimation->setDuration(250);
        d->menuAnimation->setEasingCurve(QEasingCurve::OutExpo);
        // Starts from where the pane is now, so reversing a slide halfway continues from that
        // point without a jump.
        d->menuAnimation->setStartValue(d->menuItems->geometry());
        d->menuAnimation->setEndValue(pane);
        d->menuAnimation->start();
    } else {
        // A slide still running would carry the pane off its new place.
        d->menuAnimation->stop();
        d->menuItems->setGeometry(pane);
    }
    d->menuItems->setBlendType(d->mode == Zarvel::Expanded ? MaterialWidget::BackgroundBlend
                                                           : MaterialWidget::InAppBlend);
    // The items' width follows the pane's state.
    const auto items = d->items;
    for (NavigationViewItem *item : items)
        item->updateGeometry();
    if (d->settingsItem != nullptr)
        d->settingsItem->updateGeometry();
    d->menuItems->updateLayout();
    d->menuItems->itemBar()->updateItemsLayout();
    d->menuItems->itemBar()->updateLayout();
    d->header->setGeometry(header);
    d->frame->setGeometry(frame);
    // The pane has to be above the frame it may cover, and the buttons above the pane, or an open
    // pane would hide them. Hence this order.
    d->menuItems->raise();
    d->backButton->raise();
    d->menuButton->raise();
}

// Goes back through the pages first; only when there is none left does a click close an open pane.
void NavigationView::backButtonClicked()
{
    Q_D(NavigationView);
    if (d->frame->canBack())
        d->frame->back();
    else if (d->paneOpen)
        setPaneOpen(false);
}

void NavigationView::openButtonClicked()
{
    setPaneOpen(!isPaneOpen());
}

void NavigationView::menuAnimationFinished()
{
}

void NavigationView::itemDestroyed(QObject *obj)
{
    Q_D(NavigationView);
    // Items leave in their own destructor; this catches nothing else but
    // keeps the list free of a dangling address whatever happens.
    d->items.removeIf([obj](NavigationViewItem *item) { return static_cast<QObject *>(item) == obj; });
}

// The one place where navigation moves the mark. A page that belongs to no item gives null, which
// clears it. The header is repainted because it may be showing the frame's title.
void NavigationView::pageNavigated(QWidget *page)
{
    Q_D(NavigationView);
    setCurrentItem(findItemByPage(page));
    d->menuButton->update();
    d->header->update();
}

bool NavigationView::event(QEvent *event)
{
    // The pane and its buttons change sides with the direction, although the size stays the same
    // and no resize event would come.
    if (event->type() == QEvent::LayoutDirectionChange)
        updateLayout();
    return QWidget::event(event);
}

void NavigationView::resizeEvent(QResizeEvent *event)
{
    Q_D(NavigationView);
    const int w = event->size().width();
    const int expanded = zvl_DPIScaled(d->expandedThreshold, this);
    const int compact = zvl_DPIScaled(d->compactThreshold, this);
    // With the default thresholds at scale 1, a width of 1080 gives Expanded, 1079 and 640 give
    // Compact, and 639 gives Minimal.
    const Zarvel::ExpandingMode mode = w >= expanded ? Zarvel::Expanded : w < compact ? Zarvel::Minimal
                                                                                      : Zarvel::Compact;
    if (mode == d->mode) {
        updateLayout();
        return;
    }
    // The batch gathers the change of pane state and of mode into one layout. It also makes
    // setPaneOpen skip the slide, so the pane does not animate while the window is being resized.
    beginUpdate();
    // Leaving Expanded closes the pane and entering it opens the pane. Between Compact and Minimal
    // the state is kept.
    if (d->mode == Zarvel::Expanded)
        setPaneOpen(false);
    else if (mode == Zarvel::Expanded)
        setPaneOpen(true);
    d->mode = mode;
    endUpdate();
}

// Keeps one item per action, found again through its default action. Items made here belong to the
// view and are deleted when their action is removed.
void NavigationView::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (itemByAction(action) == nullptr) {
            NavigationViewItem *item = action->isSeparator() ? new NavigationViewItemSeparator(this)
                                                             : new NavigationViewItem(this);
            // The action must be set before addItem, so that the item can be found by it and
            // already has its content when it is laid out.
            item->setDefaultAction(action);
            addItem(item);
        }
        break;
    case QEvent::ActionRemoved:
        if (NavigationViewItem *item = itemByAction(action)) {
            removeItem(item);
            delete item;
        }
        break;
    case QEvent::ActionChanged:
        if (NavigationViewItem *item = itemByAction(action))
            item->actionChanged();
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}
