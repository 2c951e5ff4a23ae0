// SPDX-License-Identifier: MIT
#include "ribbongallery_p.h"

#include "officepopupmenu.h"
#include "ribbongallerycontrol.h"
#include "ribbonbar.h"
#include "ribbonglobal.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <zarveldpi.h>
#include <zarvelsignalflag_p.h>

#include <QtCore/qmimedata.h>
#include <QtGui/qdrag.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

/* RibbonGalleryItem */

RibbonGalleryItem::RibbonGalleryItem()
    : zvl_d_RibbonGalleryItem(new RibbonGalleryItemPrivate)
{
    Q_D(RibbonGalleryItem);
    d->q_ptr = this;
}

// The group's own ways of removing an item reset m_group first, so the branch below is taken only
// when the item is deleted directly while still in a group.
RibbonGalleryItem::~RibbonGalleryItem()
{
    Q_D(RibbonGalleryItem);
    // A host may delete an item its group still owns: the group lets go of it
    // and its galleries drop every reference before the memory goes.
    if (d->m_group != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_group)->itemDestroyed(this);
}

// Searches the records in order. The edit role is an alias for the display role, so text stored
// under either comes back for both. An unknown role gives an invalid QVariant.
QVariant RibbonGalleryItem::data(int role) const
{
    Q_D(const RibbonGalleryItem);
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    for (const RibbonGalleryItemPrivate::Record &record : d->m_data) {
        if (record.role == role)
            return record.value;
    }
    return QVariant();
}

// Keeps at most one record per role, replacing the value in place. The group is not told, so a
// shown gallery picks the value up at its next layout or paint.
void RibbonGalleryItem::setData(int role, const QVariant &value)
{
    Q_D(RibbonGalleryItem);
    if (role == Qt::EditRole)
        role = Qt::DisplayRole;
    for (RibbonGalleryItemPrivate::Record &record : d->m_data) {
        if (record.role == role) {
            if (record.value != value)
                record.value = value;
            return;
        }
    }
    d->m_data.append({ role, value });
}

QIcon RibbonGalleryItem::icon() const
{
    const QVariant value = data(Qt::DecorationRole);
    if (value.canConvert<QIcon>())
        return qvariant_cast<QIcon>(value);
    if (value.canConvert<QPixmap>())
        return QIcon(qvariant_cast<QPixmap>(value));
    return QIcon();
}

void RibbonGalleryItem::setIcon(const QIcon &icon) { setData(Qt::DecorationRole, icon); }
QString RibbonGalleryItem::caption() const { return data(Qt::DisplayRole).toString(); }
void RibbonGalleryItem::setCaption(const QString &caption) { setData(Qt::DisplayRole, caption); }
QString RibbonGalleryItem::toolTip() const { return data(Qt::ToolTipRole).toString(); }
void RibbonGalleryItem::setToolTip(const QString &toolTip) { setData(Qt::ToolTipRole, toolTip); }
QString RibbonGalleryItem::statusTip() const { return data(Qt::StatusTipRole).toString(); }
void RibbonGalleryItem::setStatusTip(const QString &statusTip) { setData(Qt::StatusTipRole, statusTip); }

// The index is kept equal to the item's place in its group by updateIndexes, and takeItem sets it
// to -1.
int RibbonGalleryItem::getIndex() const { Q_D(const RibbonGalleryItem); return d->m_index; }
bool RibbonGalleryItem::isSeparator() const { Q_D(const RibbonGalleryItem); return d->m_separator; }
void RibbonGalleryItem::setSeparator(bool separator) { Q_D(RibbonGalleryItem); d->m_separator = separator; }
bool RibbonGalleryItem::isEnabled() const { Q_D(const RibbonGalleryItem); return d->m_enabled; }
bool RibbonGalleryItem::isVisible() const { Q_D(const RibbonGalleryItem); return d->m_visible; }

void RibbonGalleryItem::setEnabled(bool enabled)
{
    Q_D(RibbonGalleryItem);
    if (d->m_enabled == enabled)
        return;
    d->m_enabled = enabled;
    // Beyond the new look, itemsChanged drops the hover selection in each gallery of the group and
    // queues a layout; the checked item stays.
    if (d->m_group != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_group)->itemsChanged();
}

void RibbonGalleryItem::setVisible(bool visible)
{
    Q_D(RibbonGalleryItem);
    if (d->m_visible == visible)
        return;
    d->m_visible = visible;
    if (d->m_group != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_group)->itemsChanged();
}

void RibbonGalleryItem::initItemStyleOption(RibbonGalleryItemStyleOption &option, RibbonGallery *gallery,
                                            const QRect &rect, bool enabled, bool selected, bool pressed,
                                            bool checked)
{
    if (gallery != nullptr)
        option.initFrom(gallery);
    QStyle::State state = QStyle::State_None;
    if (enabled)
        state |= QStyle::State_Enabled;
    if (selected)
        state |= QStyle::State_MouseOver;
    if (pressed)
        state |= QStyle::State_Sunken;
    state |= checked ? QStyle::State_On : QStyle::State_Off;
    // Replaces the state initFrom took from the gallery, so that only the flags passed in describe
    // the item.
    option.state = state;
    option.icon = icon();
    option.separator = isSeparator();
    if (option.separator) {
        option.labelHeight = 0;
        option.rect = rect;
        option.itemMargins = QMargins();
    } else {
        option.labelHeight = gallery != nullptr ? gallery->labelHeight() : 0;
        option.rect = rect.adjusted(0, 0, 0, -option.labelHeight);
        option.itemMargins = gallery != nullptr ? gallery->itemMargins() : QMargins();
    }
    option.caption = caption();
    // An item without a caption shows a text filled in with its index, so the text changes when
    // the item moves.
    if (!option.separator && option.caption.isEmpty())
        option.caption = RibbonBar::tr_compatible(ZvlRibbonGalleryItemString).arg(getIndex());
}

// Picture first, through the style's item element, then the label in the rows that
// initItemStyleOption cut off. With an item at rows 0 to 79 and a label of 16, the picture has
// rows 0 to 63 and the label 64 to 79. A separator gets no label here.
void RibbonGalleryItem::draw(QPainter *p, RibbonGallery *gallery, QRect rectItem, bool enabled, bool selected,
                             bool pressed, bool checked)
{
    if (p == nullptr || gallery == nullptr)
        return;
    RibbonGalleryItemStyleOption option;
    initItemStyleOption(option, gallery, rectItem, enabled, selected, pressed, checked);
    QStyle *style = gallery->style();
    style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, p, gallery);
    if (option.labelHeight > 0 && !option.separator) {
        const QRect label(QPoint(option.rect.left(), option.rect.bottom() + 1),
                          QPoint(option.rect.right(), option.rect.bottom() + option.labelHeight));
        // A caption wider than its item is cut short, not run into the next.
        const int room = label.width() - option.itemMargins.left() - option.itemMargins.right();
        const QString text = gallery->fontMetrics().elidedText(option.caption, Qt::ElideRight, qMax(room, 0));
        style->drawItemText(p, label, Qt::AlignCenter, gallery->palette(), enabled, text, QPalette::WindowText);
    }
}

/* RibbonGalleryGroup */

void RibbonGalleryGroupPrivate::itemsChanged(const RibbonGalleryItem *gone, bool allGone)
{
    // The selection is an index and may now name another item, so it is reset without a signal;
    // the checked item is a pointer and is dropped only when that item goes. Layout is only
    // queued, so the caller may finish its own changes first.
    for (RibbonGallery *gallery : std::as_const(m_galleries)) {
        RibbonGalleryPrivate *gd = RibbonGalleryPrivate::get(gallery);
        // The user's choice stays while its item does, wherever it moved.
        if (allGone || (gone != nullptr && gd->m_checkedItem == gone))
            gd->m_checkedItem = nullptr;
        gd->m_selected = -1;
        gd->m_pressed = false;
        gd->scheduleLayout();
    }
}

// Copies the selection to the group's other galleries. Each setSelectedItem emits a signal whose
// receiver may attach or detach galleries, hence the copied list and the repeated contains() test.
// Updates are switched off so that setSelectedItem stops before selectedItemChanged, which would
// call back in here for each gallery in turn.
void RibbonGalleryGroupPrivate::selectedUpdated(RibbonGallery *source)
{
    const QList<RibbonGallery *> galleries = m_galleries;
    for (RibbonGallery *gallery : galleries) {
        if (gallery == source || !m_galleries.contains(gallery))
            continue;
        const bool enabled = gallery->updatesEnabled();
        gallery->setUpdatesEnabled(false);
        gallery->setSelectedItem(source->selectedItem());
        gallery->setUpdatesEnabled(enabled);
    }
}

// The round ends because setCheckedIndex returns at once when the index already matches. If
// gallery A checks item 3, B takes over 3 and reports in turn, and A, already at 3, does nothing.
void RibbonGalleryGroupPrivate::checkedUpdated(RibbonGallery *source)
{
    const QList<RibbonGallery *> galleries = m_galleries;
    for (RibbonGallery *gallery : galleries) {
        if (gallery != source && m_galleries.contains(gallery))
            gallery->setCheckedIndex(source->checkedIndex());
    }
}

void RibbonGalleryGroupPrivate::itemDestroyed(RibbonGalleryItem *item)
{
    const int index = item->d_func()->m_index;
    if (index < 0 || index >= int(m_items.size()) || m_items[size_t(index)].get() != item)
        return;
    // Already being destroyed: the list must not delete it a second time.
    (void)m_items[size_t(index)].release();
    m_items.erase(m_items.begin() + index);
    item->d_func()->m_group = nullptr;
    updateIndexes(index);
    itemsChanged(item);
}

// Restores the rule that an item's index is its place in the list, and has to follow each insert
// or erase. After removing index 2 of five items, the old 3 and 4 become 2 and 3.
void RibbonGalleryGroupPrivate::updateIndexes(int from)
{
    for (int i = qMax(0, from); i < int(m_items.size()); ++i)
        m_items[size_t(i)]->d_func()->m_index = i;
}

RibbonGalleryGroup::RibbonGalleryGroup(QObject *parent)
    : QObject(parent)
    , zvl_d_RibbonGalleryGroup(new RibbonGalleryGroupPrivate(this))
{
    Q_D(RibbonGalleryGroup);
    d->m_size = ZvlRibbonGalleryItemSize;
    setObjectName(QStringLiteral("RibbonGalleryGroup"));
}

RibbonGalleryGroup::~RibbonGalleryGroup()
{
    Q_D(RibbonGalleryGroup);
    // The order matters: the items go first, then the list of galleries is emptied, and each
    // gallery loses its group pointer before updateLayout, which then takes the path for no group
    // instead of reading this dying object.
    clear();
    const QList<RibbonGallery *> galleries = d->m_galleries;
    d->m_galleries.clear();
    for (RibbonGallery *gallery : galleries) {
        RibbonGalleryPrivate *gd = RibbonGalleryPrivate::get(gallery);
        gd->m_items = nullptr;
        gd->m_arrRects.clear();
        gd->m_checkedItem = nullptr;
        gd->m_selected = -1;
        gallery->updateLayout();
        gallery->viewport()->update();
    }
}

int RibbonGalleryGroup::itemCount() const { Q_D(const RibbonGalleryGroup); return int(d->m_items.size()); }

RibbonGalleryItem *RibbonGalleryGroup::item(int index) const
{
    Q_D(const RibbonGalleryGroup);
    return index >= 0 && index < itemCount() ? d->m_items[size_t(index)].get() : nullptr;
}

QSize RibbonGalleryGroup::size() const { Q_D(const RibbonGalleryGroup); return d->m_size; }
// Galleries read this size when they are attached; those attached earlier keep the item size they
// have.
void RibbonGalleryGroup::setSize(const QSize &size) { Q_D(RibbonGalleryGroup); d->m_size = size; }

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QIcon &icon)
{
    auto *item = new RibbonGalleryItem;
    item->setIcon(icon);
    // An empty caption leaves no text record, and the item is then drawn with the text made from
    // its index. The group owns the item; the caller only borrows the pointer.
    if (!caption.isEmpty()) {
        item->setCaption(caption);
        item->setToolTip(caption);
    }
    appendItem(item);
    return item;
}

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QPixmap &pixmap,
                                               const QColor &transparentColor)
{
    if (pixmap.isNull())
        return addItem(caption, QIcon());
    QImage image = pixmap.toImage();
    if (transparentColor.isValid()) {
        // Pixels of exactly that colour become transparent, all others opaque.
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Only the colour bits are compared. With a key of 0xff00ff, pixel 0xffff00ff becomes
        // 0x00ff00ff, while a half transparent 0x80102030 becomes 0xff102030. Without a valid key
        // colour the image keeps its own alpha.
        const QRgb key = transparentColor.rgb() & RGB_MASK;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = (line[x] & RGB_MASK) == key ? (line[x] & RGB_MASK) : (line[x] | 0xff000000u);
        }
    }
    return addItem(caption, QIcon(QPixmap::fromImage(image)));
}

RibbonGalleryItem *RibbonGalleryGroup::addItemFromMap(const QString &caption, int mapIndex, const QPixmap &map,
                                                      const QSize &mapSizeImage, const QColor &transparentColor)
{
    // The cells lie side by side in one row, and the cell is clipped to the map. Index 2 with
    // cells 16 wide starts at x 32; in a map 40 wide, 8 columns of it are left. An index beyond
    // the map gives an empty rectangle and no item.
    const QRect cellRect =
        QRect(QPoint(mapIndex * mapSizeImage.width(), 0), mapSizeImage) & QRect(QPoint(0, 0), map.size());
    // QPixmap::copy of an empty rectangle would copy the whole map.
    if (map.isNull() || cellRect.isEmpty())
        return nullptr;
    const QPixmap cell = map.copy(cellRect);
    if (cell.isNull())
        return nullptr;
    return addItem(caption, cell, transparentColor);
}

RibbonGalleryItem *RibbonGalleryGroup::addSeparator(const QString &caption)
{
    auto *item = new RibbonGalleryItem;
    // Caption and separator flag may follow the insertion because itemsChanged only queues the
    // layout, which runs after this function has returned.
    appendItem(item);
    item->setCaption(caption);
    item->setSeparator(true);
    return item;
}

void RibbonGalleryGroup::appendItem(RibbonGalleryItem *item) { insertItem(itemCount(), item); }

void RibbonGalleryGroup::insertItem(int index, RibbonGalleryItem *item)
{
    Q_D(RibbonGalleryGroup);
    // An item belongs to at most one group; it has to be taken out of the old one with takeItem
    // first. A refused item stays with the caller.
    if (item == nullptr || item->d_func()->m_group != nullptr)
        return;
    // An index out of range means the end. From the insertion on, the group owns the item.
    if (index < 0 || index > itemCount())
        index = itemCount();
    d->m_items.insert(d->m_items.begin() + index, std::unique_ptr<RibbonGalleryItem>(item));
    d->updateIndexes(index);
    item->d_func()->m_group = this;
    d->itemsChanged();
}

void RibbonGalleryGroup::remove(int index)
{
    Q_D(RibbonGalleryGroup);
    if (index < 0 || index >= itemCount())
        return;
    // Moved into a local, the item outlives its slot and is deleted when the function returns. By
    // then its group pointer is null, so its destructor does not call itemDestroyed.
    std::unique_ptr<RibbonGalleryItem> item = std::move(d->m_items[size_t(index)]);
    d->m_items.erase(d->m_items.begin() + index);
    d->updateIndexes(index);
    // Galleries drop their references before the item goes.
    d->itemsChanged(item.get());
    item->d_func()->m_group = nullptr;
}

RibbonGalleryItem *RibbonGalleryGroup::takeItem(int index)
{
    Q_D(RibbonGalleryGroup);
    if (index < 0 || index >= itemCount())
        return nullptr;
    // Ownership passes to the caller. Without a group and with index -1 the item can be inserted
    // again, into this group or another.
    RibbonGalleryItem *item = d->m_items[size_t(index)].release();
    d->m_items.erase(d->m_items.begin() + index);
    item->d_func()->m_group = nullptr;
    item->d_func()->m_index = -1;
    d->updateIndexes(index);
    d->itemsChanged(item);
    return item;
}

void RibbonGalleryGroup::clear()
{
    Q_D(RibbonGalleryGroup);
    // The items go after the galleries dropped their references.
    const std::vector<std::unique_ptr<RibbonGalleryItem>> items = std::exchange(d->m_items, {});
    // With no group set, the items' destructors do not come back to this group one by one when the
    // list is destroyed at the end of the function.
    for (const std::unique_ptr<RibbonGalleryItem> &item : items)
        item->d_func()->m_group = nullptr;
    d->itemsChanged(nullptr, true);
}

/* RibbonGalleryButton */

RibbonGalleryButton::RibbonGalleryButton(QWidget *parent)
    : QToolButton(parent)
{ }

void RibbonGalleryButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonGalleryButton), &option, &painter,
                                this);
}

/* RibbonGalleryPrivate */

QString RibbonGalleryPrivate::toolTipText(QRect *anchor) const
{
    // The tip is asked for while the pointer rests: the selected item is the
    // one under it.
    auto *q = const_cast<RibbonGallery *>(q_func());
    // Over an item the anchor is the visible part of its rectangle; elsewhere it is a null
    // rectangle and the gallery's own tool tip is used.
    if (RibbonGalleryItem *item = q->item(m_selected)) {
        if (anchor != nullptr)
            *anchor = q->getDrawItemRect(m_selected);
        return item->toolTip();
    }
    if (anchor != nullptr)
        *anchor = QRect();
    return q->toolTip();
}

RibbonGalleryPrivate::RibbonGalleryPrivate(RibbonGallery *gallery)
    : q_ptr(gallery)
    , m_itemSize(ZvlRibbonGalleryItemSize)
{
    m_animation.setDuration(500);
    m_animation.setEasingCurve(QEasingCurve::OutExpo);
}

int RibbonGalleryPrivate::borderWidth() const
{
    Q_Q(const RibbonGallery);
    return m_showBorder ? zvl_DPIScaled(5, q) : 0;
}

int RibbonGalleryPrivate::scrollWidth() const
{
    Q_Q(const RibbonGallery);
    // Width kept free at the side: that of the scroll buttons when the bar is off, nothing if
    // there are no buttons, otherwise the bar's own.
    if (q->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return m_buttonScrollUp != nullptr ? m_buttonScrollUp->width() : 0;
    return q->verticalScrollBar()->sizeHint().width();
}

int RibbonGalleryPrivate::scrollOffset() const
{
    Q_Q(const RibbonGallery);
    return int(std::ceil(q->verticalOffset()));
}

void RibbonGalleryPrivate::scheduleLayout()
{
    Q_Q(RibbonGallery);
    // Collects changes: m_layoutPending says the rectangles are stale, m_layoutPosted that a call
    // is already queued. Ten items added in a row cause one layout. Code that needs the rectangles
    // earlier calls ensureLayout, and the queued call then finds nothing to do. With this object
    // as context, the call is dropped if the object dies first.
    m_layoutPending = true;
    q->viewport()->update();
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutPosted = false;
            ensureLayout();
        },
        Qt::QueuedConnection);
}

void RibbonGalleryPrivate::ensureLayout() const
{
    if (!m_layoutPending)
        return;
    const_cast<RibbonGallery *>(q_func())->updateLayout();
}

// Places the items in rows from the left, in content coordinates that ignore scrolling, and
// records the total height. A visible separator closes the open row and takes the full width. The
// layout is worked out left to right and mirrored only at the end.
void RibbonGalleryPrivate::layoutItems()
{
    Q_Q(RibbonGallery);
    // Cleared first, so that a call reaching ensureLayout from here on returns at once instead of
    // starting over.
    m_layoutPending = false;
    // Forgets the cached height, which a font change may have made wrong.
    m_labelHeight = -1;
    if (m_items == nullptr) {
        m_arrRects.clear();
        m_contentHeight = 0;
        return;
    }
    QRect rect = logicalItemsRect();
    const QSize hint = q->itemSizeHint();
    const QMargins m = q->margins();
    const int count = m_items->itemCount();
    if (m_autoWidth && count > 0 && m_columnCount != -1)
        rect.setRight(rect.left() + m_columnCount * hint.width() + m.left() + m.right() - 1);

    m_arrRects.resize(count);
    int x = rect.left();
    int y = rect.top();
    int rowHeight = 0;
    bool newRow = true;
    const bool inPopup = qobject_cast<OfficePopupMenu *>(q->parentWidget()) != nullptr;
    QFont separatorFont = q->font();
    if (inPopup)
        separatorFont.setWeight(QFont::Bold);
    const QFontMetrics separatorMetrics(separatorFont);
    const int focusMargin = q->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, q);
    const std::vector<std::unique_ptr<RibbonGalleryItem>> &items = RibbonGalleryGroupPrivate::get(m_items)->m_items;
    for (int i = 0; i < count; ++i) {
        RibbonGalleryItem *item = items[size_t(i)].get();
        ItemRect &entry = m_arrRects[i];
        entry.item = item;
        if (!item->isVisible()) {
            // Empty but kept at the running position, so tops stay in order.
            entry.rect = QRect(x, y, 0, 0);
            continue;
        }
        if (item->isSeparator()) {
            const QString caption = item->caption();
            const int h = separatorMetrics.boundingRect(caption.isEmpty() ? QStringLiteral("XX") : caption).height()
                + 2 * focusMargin;
            if (!newRow)
                y += rowHeight;
            entry.rect = QRect(QPoint(rect.left(), y), QPoint(rect.right(), y + h));
            y += h;
            rowHeight = 0;
            x = rect.left();
            newRow = true;
            continue;
        }
        // An item width of 0 stands for the whole row, one item below the other.
        const int w = hint.width() == 0 ? rect.width() : hint.width();
        const int h = hint.height();
        // rect.right() is inclusive, hence the + 1. With a row 100 wide and items of 40, the third
        // would end at 120 and wraps. The first item of a row is placed even when it is too wide,
        // so no row is left empty.
        if (!newRow && x + w > rect.right() + 1) {
            y += rowHeight;
            rowHeight = 0;
            x = rect.left();
        }
        entry.rect = QRect(x, y, w, h);
        x += w;
        rowHeight = qMax(rowHeight, h);
        newRow = false;
    }
    // y is the top of the last row, so an open row adds its height; after a separator y already
    // stands below it. Five items of 40 by 30 in a row 100 wide fill three rows: 60 + 30 = 90.
    m_contentHeight = count > 0 ? (y + (newRow ? 0 : rowHeight)) - rect.top() : 0;
    // Mirroring changes only the horizontal place. The tops keep their order, on which the binary
    // searches in rowSpan and rowOffset depend.
    if (q->layoutDirection() == Qt::RightToLeft) {
        for (ItemRect &entry : m_arrRects)
            entry.rect = visual(entry.rect);
    }
}

// Finds the items that may touch the rows from top to bottom, as a half-open index range. With row
// tops 0, 30 and 60 and a span of 45 to 70, the search finds 60, steps back to the row at 30 and
// takes both rows. That extra row may end above the span, so callers still test each rectangle.
std::pair<int, int> RibbonGalleryPrivate::rowSpan(int top, int bottom) const
{
    // Tops never fall in item order and a row's items share their top, so
    // only the row just above `top` can reach into the span from outside.
    auto byTop = [](const ItemRect &entry, int value) { return entry.rect.top() < value; };
    auto first = std::lower_bound(m_arrRects.cbegin(), m_arrRects.cend(), top, byTop);
    if (first != m_arrRects.cbegin()) {
        const int rowTop = std::prev(first)->rect.top();
        first = std::lower_bound(m_arrRects.cbegin(), first, rowTop, byTop);
    }
    auto last = std::lower_bound(first, m_arrRects.cend(), bottom + 1, byTop);
    return { int(first - m_arrRects.cbegin()), int(last - m_arrRects.cbegin()) };
}

void RibbonGalleryPrivate::layoutScrollBar()
{
    Q_Q(RibbonGallery);
    q->updateScrollBars();
    if (m_buttonScrollUp == nullptr || m_buttonScrollDown == nullptr || m_buttonPopup == nullptr)
        return;
    const int w = q->width() - 1;
    const int h = q->height() - 1;
    const int e = q->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, q);
    // Three buttons share the height. At 62 pixels t is 21, and they take rows 0 to 21, 22 to 42
    // and 43 to 61.
    const int t = qRound((h + 1) / 3.0);
    // Mirrored with the items: the margins keep the buttons' side clear.
    m_buttonScrollUp->setGeometry(visual(QRect(QPoint(w - e, 0), QPoint(w, t))));
    m_buttonScrollDown->setGeometry(visual(QRect(QPoint(w - e, t + 1), QPoint(w, 2 * t))));
    m_buttonPopup->setGeometry(visual(QRect(QPoint(w - e, 2 * t + 1), QPoint(w, h))));
}

void RibbonGalleryPrivate::setScrollBarValue()
{
    Q_Q(RibbonGallery);
    if (m_buttonScrollUp == nullptr || m_buttonScrollDown == nullptr || m_buttonPopup == nullptr)
        return;
    // A button is off when there is nothing further in its direction, so this has to follow a
    // change of offset or range.
    const int offset = scrollOffset();
    m_buttonScrollUp->setEnabled(q->isEnabled() && offset > 0);
    m_buttonScrollDown->setEnabled(q->isEnabled() && offset < q->verticalScrollBar()->maximum());
}

// Galleries with scroll buttons, and those inside a RibbonGalleryControl, avoid cut rows:
// setScrollPos moves them to row tops and isShown hides a row that is only partly in view.
bool RibbonGalleryPrivate::showsWholeRows() const
{
    Q_Q(const RibbonGallery);
    return m_buttonScrollUp != nullptr || qobject_cast<const RibbonGalleryControl *>(q->parentWidget()) != nullptr;
}

// Turns an offset into that of a row: with up the first row at or after it, otherwise the last row
// at or before it. With row tops 0, 30 and 60, offset 40 gives 60 or 30. Past the last row, up
// gives the content height.
int RibbonGalleryPrivate::rowOffset(int offset, bool up) const
{
    // Tops rise with the item order; a hidden item sits on its row's top.
    const int top = logicalItemsRect().top();
    auto byTop = [](const ItemRect &entry, int value) { return entry.rect.top() < value; };
    if (up) {
        auto at = std::lower_bound(m_arrRects.cbegin(), m_arrRects.cend(), offset + top, byTop);
        return at == m_arrRects.cend() ? qMax(0, m_contentHeight) : at->rect.top() - top;
    }
    auto after = std::lower_bound(m_arrRects.cbegin(), m_arrRects.cend(), offset + top + 1, byTop);
    return after == m_arrRects.cbegin() ? 0 : std::prev(after)->rect.top() - top;
}

int RibbonGalleryPrivate::lastRowOffset() const
{
    const int room = logicalItemsRect().height();
    if (m_contentHeight <= room)
        return 0;
    // The first row top from which the rest fits. Rows of 30, content of 150 and room for 70 give
    // 150 - 70 = 80, rounded up to 90; from there the last two rows are shown whole.
    return qMin(rowOffset(m_contentHeight - room, true), m_contentHeight);
}

bool RibbonGalleryPrivate::isShown(const QRect &r, const QRect &items) const
{
    if (!showsWholeRows())
        return true;
    // A row taller than the whole rectangle shows cut rather than not at all.
    return r.top() >= items.top() && (r.bottom() <= items.bottom() || r.height() > items.height());
}

void RibbonGalleryPrivate::setScrollPos(int nScrollPos)
{
    Q_Q(RibbonGallery);
    // Clamped before and after the snap, so the result stays in the scroll range. With rows of 30
    // a request for 40 ends at 30. Animation steps pass here too, so a gallery of whole rows moves
    // row by row even when animated.
    int pos = qBound(0, nScrollPos, q->verticalScrollBar()->maximum());
    if (showsWholeRows())
        pos = qMin(rowOffset(pos, false), q->verticalScrollBar()->maximum());
    if (pos == scrollOffset())
        return;
    q->setVerticalOffset(pos);
    setScrollBarValue();
    q->viewport()->update();
}

void RibbonGalleryPrivate::startScrollAnimation(int target)
{
    Q_Q(RibbonGallery);
    target = qBound(0, target, q->verticalScrollBar()->maximum());
    // Stopping first lets a new target take over in mid-run from where the view stands.
    m_animation.stop();
    m_animation.setStartValue(scrollOffset());
    m_animation.setEndValue(target);
    m_animation.start();
}

void RibbonGalleryPrivate::actionTriggered(int action)
{
    Q_Q(RibbonGallery);
    const int offset = scrollOffset();
    const int step = q->itemSizeHint().height();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub: {
        int target = action == QAbstractSlider::SliderSingleStepAdd ? offset + step : offset - step;
        // Row to row, also past a separator of another height.
        if (showsWholeRows()) {
            // One pixel off the current row top finds its neighbour: at offset 30 with rows of 30,
            // rounding 31 up gives 60 and rounding 29 down gives 0.
            target = action == QAbstractSlider::SliderSingleStepAdd ? rowOffset(offset + 1, true)
                                                                    : rowOffset(offset - 1, false);
        }
        if (m_animated)
            startScrollAnimation(target);
        else
            setScrollPos(target);
        return;
    }
    // With whole rows setScrollPos rounds down, so no row is skipped: from offset 30 with room for
    // 70, 100 becomes 90, the first row that was cut off below.
    case QAbstractSlider::SliderPageStepAdd: setScrollPos(offset + q->getItemsRect().height()); return;
    case QAbstractSlider::SliderPageStepSub: {
        // The row that was first stays in sight when the rows are whole.
        const int target = offset - q->getItemsRect().height();
        setScrollPos(showsWholeRows() ? rowOffset(target, true) : target);
        return;
    }
    case QAbstractSlider::SliderToMinimum: setScrollPos(0); return;
    case QAbstractSlider::SliderToMaximum: setScrollPos(q->viewportSizeHint().height()); return;
    default: setScrollPos(offset); return;
    }
}

void RibbonGalleryPrivate::pressedScrollUp() { actionTriggered(QAbstractSlider::SliderSingleStepSub); }
void RibbonGalleryPrivate::pressedScrollDown() { actionTriggered(QAbstractSlider::SliderSingleStepAdd); }
void RibbonGalleryPrivate::scrollValueChanged(const QVariant &value) { setScrollPos(value.toInt()); }

void RibbonGalleryPrivate::hideParentMenu()
{
    Q_Q(RibbonGallery);
    // Closes the popup list this gallery stands in; if another menu is still the active popup
    // after that, it is hidden as well. For a gallery elsewhere nothing happens.
    if (auto *menu = qobject_cast<OfficePopupMenu *>(q->parentWidget())) {
        menu->close();
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            popup->hide();
    }
}

bool RibbonGalleryPrivate::eventFilter(QObject *watched, QEvent *event)
{
    Q_Q(RibbonGallery);
    if (event->type() == QEvent::Show && watched == m_menuBar.data()) {
        // The full list opens over the small gallery.
        m_menuBar->setGeometry(QRect(q->mapToGlobal(QPoint(0, 0)), m_menuBar->sizeHint()));
    }
    return QObject::eventFilter(watched, event);
}

/* RibbonGallery */

RibbonGallery::RibbonGallery(QWidget *parent)
    : RibbonScrollArea(parent)
    , zvl_d_RibbonGallery(new RibbonGalleryPrivate(this))
{
    Q_D(RibbonGallery);
    setFocusPolicy(Qt::StrongFocus);
    setScrollBarsTransparent(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(&d->m_animation, &QVariantAnimation::valueChanged, d, &RibbonGalleryPrivate::scrollValueChanged);
    RibbonToolTipManager::registerSource(this, d);
}

RibbonGallery::~RibbonGallery()
{
    Q_D(RibbonGallery);
    RibbonToolTipManager::unregisterSource(this);
    d->m_animation.stop();
    // The group keeps plain pointers to its galleries, so a dying gallery takes itself out; the
    // group's destructor does the reverse.
    if (d->m_items != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_items)->m_galleries.removeAll(this);
}

// Attaches to a group the gallery does not own, and keeps both sides in step: the group's list and
// m_items. Leaving a group drops its checked item and selection without a signal.
void RibbonGallery::setGalleryGroup(RibbonGalleryGroup *group)
{
    Q_D(RibbonGallery);
    if (d->m_items == group)
        return;
    if (d->m_items != nullptr) {
        RibbonGalleryGroupPrivate::get(d->m_items)->m_galleries.removeAll(this);
        d->m_arrRects.clear();
        d->m_items = nullptr;
        // The checked item belongs to the group just left.
        d->m_checkedItem = nullptr;
        d->m_selected = -1;
        if (group == nullptr)
            d->layoutItems();
    }
    if (group != nullptr) {
        d->m_items = group;
        RibbonGalleryGroupPrivate::get(group)->m_galleries.append(this);
        // setItemSize returns early for an equal size and would then lay out nothing, so that case
        // calls layoutItems itself.
        if (group->size() == d->m_itemSize)
            d->layoutItems();
        else
            setItemSize(group->size());
    }
    d->layoutScrollBar();
    d->setScrollBarValue();
    viewport()->update();
}

RibbonGalleryGroup *RibbonGallery::galleryGroup() const { Q_D(const RibbonGallery); return d->m_items; }

bool RibbonGallery::isBorderVisible() const { Q_D(const RibbonGallery); return d->m_showBorder; }

void RibbonGallery::setBorderVisible(bool visible)
{
    Q_D(RibbonGallery);
    d->m_showBorder = visible;
    viewport()->update();
}

bool RibbonGallery::isTransparent() const { Q_D(const RibbonGallery); return d->m_transparent; }

void RibbonGallery::setTransparent(bool transparent)
{
    Q_D(RibbonGallery);
    d->m_transparent = transparent;
    viewport()->update();
}

bool RibbonGallery::isLabelsVisible() const { Q_D(const RibbonGallery); return d->m_showLabels; }

void RibbonGallery::setLabelsVisible(bool visible)
{
    Q_D(RibbonGallery);
    d->m_showLabels = visible;
    updateLayout();
}

bool RibbonGallery::isResizable() const
{
    // Being resizable is read from the horizontal size policy; there is no flag of its own.
    // OfficePopupMenu asks when the gallery is added to it.
    const QSizePolicy::Policy policy = sizePolicy().horizontalPolicy();
    return policy == QSizePolicy::Expanding || policy == QSizePolicy::MinimumExpanding;
}

bool RibbonGallery::autoWidth() const { Q_D(const RibbonGallery); return d->m_autoWidth; }
void RibbonGallery::setAutoWidth(bool width) { Q_D(RibbonGallery); d->m_autoWidth = width; }
bool RibbonGallery::isScrollAnimated() const { Q_D(const RibbonGallery); return d->m_animated; }
void RibbonGallery::setScrollAnimated(bool animated) { Q_D(RibbonGallery); d->m_animated = animated; }
Qt::ScrollBarPolicy RibbonGallery::scrollBarPolicy() const { return verticalScrollBarPolicy(); }

void RibbonGallery::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    Q_D(RibbonGallery);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(policy);
    if (policy == Qt::ScrollBarAlwaysOn) {
        // Returning to a permanent scroll bar removes the buttons and lets go of the popup menu,
        // which is not deleted. The pointers must be null afterwards, since showsWholeRows,
        // scrollWidth and layoutScrollBar test them.
        delete d->m_buttonScrollUp;
        delete d->m_buttonScrollDown;
        delete d->m_buttonPopup;
        d->m_buttonScrollUp = d->m_buttonScrollDown = d->m_buttonPopup = nullptr;
        if (d->m_menuBar != nullptr)
            d->m_menuBar->removeEventFilter(d);
        d->m_menuBar = nullptr;
    }
}

// Switches from the scroll bar to three buttons and hangs the menu on the third. The event filter
// moves from the old menu to the new one, and existing buttons are used again, so the call may be
// repeated. The action returned belongs to the gallery and becomes the menu's default action.
QAction *RibbonGallery::setPopupMenu(OfficePopupMenu *popupMenu)
{
    Q_D(RibbonGallery);
    auto *action = new QAction(this);
    setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (d->m_menuBar != nullptr)
        d->m_menuBar->removeEventFilter(d);
    d->m_menuBar = popupMenu;
    if (popupMenu != nullptr)
        popupMenu->installEventFilter(d);

    if (d->m_buttonScrollUp == nullptr) {
        d->m_buttonScrollUp = new RibbonGalleryButton(this);
        d->m_buttonScrollUp->setProperty("ScrollUpButtonGallery", true);
        d->m_buttonScrollDown = new RibbonGalleryButton(this);
        d->m_buttonScrollDown->setProperty("ScrollDownButtonGallery", true);
        d->m_buttonPopup = new RibbonGalleryButton(this);
        d->m_buttonPopup->setProperty("PopupButtonGallery", true);
        connect(d->m_buttonScrollUp, &QAbstractButton::pressed, d, &RibbonGalleryPrivate::pressedScrollUp);
        connect(d->m_buttonScrollDown, &QAbstractButton::pressed, d, &RibbonGalleryPrivate::pressedScrollDown);
        for (QWidget *button : { static_cast<QWidget *>(d->m_buttonScrollUp),
                                 static_cast<QWidget *>(d->m_buttonScrollDown),
                                 static_cast<QWidget *>(d->m_buttonPopup) }) {
            button->show();
        }
    }
    d->layoutScrollBar();
    d->setScrollBarValue();

    d->m_buttonPopup->setPopupMode(QToolButton::InstantPopup);
    d->m_buttonPopup->setMenu(popupMenu);
    if (popupMenu != nullptr) {
        popupMenu->setWidgetBar(this);
        popupMenu->setDefaultAction(action);
    }
    return action;
}

OfficePopupMenu *RibbonGallery::popupMenu() const { Q_D(const RibbonGallery); return d->m_menuBar; }

int RibbonGallery::itemCount() const
{
    Q_D(const RibbonGallery);
    return d->m_items != nullptr ? d->m_items->itemCount() : 0;
}

RibbonGalleryItem *RibbonGallery::item(int index) const
{
    Q_D(const RibbonGallery);
    return d->m_items != nullptr ? d->m_items->item(index) : nullptr;
}

QSize RibbonGallery::itemSize() const { Q_D(const RibbonGallery); return d->m_itemSize; }

void RibbonGallery::setItemSize(const QSize &size)
{
    Q_D(RibbonGallery);
    if (d->m_itemSize == size)
        return;
    d->m_itemSize = size;
    // Margins are a twentieth of the longer side, rounded up: 48 by 32 gives 2.4, so 3. They
    // replace those from setItemMargins, which therefore has to be called later.
    const int margin = int(std::ceil(qMax(size.width(), size.height()) * 0.05));
    d->m_itemMargins = QMargins(margin, margin, margin, margin);
    d->layoutItems();
    viewport()->update();
}

QMargins RibbonGallery::itemMargins() const { Q_D(const RibbonGallery); return d->m_itemMargins; }
void RibbonGallery::setItemMargins(const QMargins &margins) { Q_D(RibbonGallery); d->m_itemMargins = margins; }

int RibbonGallery::labelHeight() const
{
    Q_D(const RibbonGallery);
    if (!d->m_showLabels)
        return 0;
    if (d->m_labelHeight == -1)
        d->m_labelHeight = fontMetrics().boundingRect(QStringLiteral("XX")).height();
    return d->m_labelHeight;
}

QSize RibbonGallery::itemSizeHint() const
{
    Q_D(const RibbonGallery);
    return zvl_DPIScaled(d->m_itemSize, this) + QSize(0, labelHeight());
}

int RibbonGallery::selectedItem() const { Q_D(const RibbonGallery); return d->m_selected; }

void RibbonGallery::setSelectedItem(int index)
{
    Q_D(RibbonGallery);
    // A call ends a press even when the index stays the same. With updates switched off the signal
    // still goes out but the group's other galleries are not told; selectedUpdated relies on that.
    d->m_pressed = false;
    if (d->m_selected == index)
        return;
    d->m_selected = index;
    QPointer<RibbonGallery> guard(this);
    Q_EMIT selectionChanged(index);
    if (guard.isNull() || !updatesEnabled())
        return;
    selectedItemChanged();
    if (!guard.isNull())
        viewport()->update();
}

void RibbonGallery::hideSelection() { setSelectedItem(-1); }
bool RibbonGallery::isItemSelected() const { Q_D(const RibbonGallery); return d->m_selected != -1; }
RibbonGalleryItem *RibbonGallery::checkedItem() const { Q_D(const RibbonGallery); return d->m_checkedItem; }

// Only the item's index is used, so the item has to come from this gallery's group. To clear the
// check, call setCheckedIndex(-1).
void RibbonGallery::setCheckedItem(const RibbonGalleryItem *item)
{
    // A null item names no index; nothing to check.
    if (item != nullptr && item->getIndex() != -1)
        setCheckedIndex(item->getIndex());
}

int RibbonGallery::checkedIndex() const
{
    Q_D(const RibbonGallery);
    return d->m_checkedItem != nullptr ? d->m_checkedItem->getIndex() : -1;
}

void RibbonGallery::setCheckedIndex(int index)
{
    Q_D(RibbonGallery);
    if (index == checkedIndex())
        return;
    RibbonGalleryItem *previous = d->m_checkedItem;
    d->m_checkedItem = item(index);
    QPointer<RibbonGallery> guard(this);
    // A receiver may delete the gallery, hence the guard after this signal and again after the
    // group's round.
    Q_EMIT currentItemChanged(d->m_checkedItem, previous);
    if (guard.isNull() || !updatesEnabled())
        return;
    ensureVisible(index);
    checkedItemChanged();
    if (!guard.isNull())
        viewport()->update();
}

int RibbonGallery::columnCount() const { Q_D(const RibbonGallery); return d->m_columnCount; }

void RibbonGallery::setColumnCount(int count)
{
    Q_D(RibbonGallery);
    // A limit of -1 means none. With limits 3 and 6, a count of 8 becomes 6 and 2 becomes 3; -1,
    // no fixed count, also becomes 3.
    if (d->m_maximumColumnCount != -1 && count > d->m_maximumColumnCount)
        d->m_columnCount = d->m_maximumColumnCount;
    else if (d->m_minimumColumnCount != -1 && count <= d->m_minimumColumnCount)
        d->m_columnCount = d->m_minimumColumnCount;
    else
        d->m_columnCount = count;
    if (d->m_autoWidth)
        updateLayout();
}

int RibbonGallery::minimumColumnCount() const { Q_D(const RibbonGallery); return d->m_minimumColumnCount; }

void RibbonGallery::setMinimumColumnCount(int count)
{
    Q_D(RibbonGallery);
    if (d->m_minimumColumnCount == count)
        return;
    d->m_minimumColumnCount = count;
    if (d->m_columnCount < count)
        d->m_columnCount = count;
    updateLayout();
}

int RibbonGallery::maximumColumnCount() const { Q_D(const RibbonGallery); return d->m_maximumColumnCount; }

void RibbonGallery::setMaximumColumnCount(int count)
{
    Q_D(RibbonGallery);
    if (d->m_maximumColumnCount == count)
        return;
    d->m_maximumColumnCount = count;
    if (d->m_columnCount > count || d->m_columnCount == -1)
        d->m_columnCount = count;
    updateLayout();
}

int RibbonGallery::rowCount() const { Q_D(const RibbonGallery); return d->m_rowCount; }

void RibbonGallery::setRowCount(int count)
{
    Q_D(RibbonGallery);
    if (count > 0)
        d->m_rowCount = count;
}

void RibbonGallery::bestFit()
{
    Q_D(RibbonGallery);
    if (itemCount() == 0)
        return;
    const int itemWidth = itemSizeHint().width();
    const QMargins m = margins();
    const int room = width() - m.left() - m.right();
    // A gallery 210 wide with margins of 5 and 20 has room for 185; items of 40 give 4 columns.
    // The test for a width above 0 also keeps the division valid. If the room is no wider than one
    // item the count becomes -1, subject to the limits in setColumnCount.
    if (itemWidth > 0 && room > itemWidth)
        setColumnCount(room / itemWidth);
    else
        setColumnCount(-1);
    Q_UNUSED(d);
}

QMargins RibbonGallery::margins() const
{
    Q_D(const RibbonGallery);
    const int b = d->borderWidth();
    // These are for left to right, with the scroll side at the right; visual() mirrors the
    // rectangles made from them.
    return QMargins(b, b, b + d->scrollWidth(), b);
}

QRect RibbonGallery::getItemsRect() const
{
    Q_D(const RibbonGallery);
    return d->visual(d->logicalItemsRect());
}

QRect RibbonGalleryPrivate::visual(const QRect &rect) const
{
    Q_Q(const RibbonGallery);
    if (q->layoutDirection() == Qt::LeftToRight)
        return rect;
    // Mirrors within the whole widget: at a width of 200, columns 5 to 44 become 155 to 194.
    // Mirroring twice gives back the input.
    return QStyle::visualRect(Qt::RightToLeft, q->rect(), rect);
}

QRect RibbonGalleryPrivate::logicalItemsRect() const
{
    Q_Q(const RibbonGallery);
    const QMargins m = q->margins();
    QRect rect(QPoint(m.left(), m.top()), QPoint(q->width() - 1 - m.right(), q->height() - 1 - m.bottom()));
    if (q->itemCount() > 0 && (m_minimumColumnCount != -1 || m_maximumColumnCount != -1))
        rect.setRight(m_columnCount * q->itemSizeHint().width() + 2 * m.left() + m.right() - 1);
    // A gallery with no room at all is laid out as if it had 32000 pixels each way, so that items
    // do not wrap one by one before it has its real size.
    if (rect.right() == rect.left() - 1 && rect.bottom() == rect.top() - 1) {
        rect.setRight(rect.left() + 31999);
        rect.setBottom(rect.top() + 31999);
    }
    return rect;
}

int RibbonGallery::hitTestItem(QPoint point, QRect *rect) const
{
    Q_D(const RibbonGallery);
    if (!isEnabled() || d->m_items == nullptr)
        return -1;
    // The rectangles hold plain item pointers. Adding or removing items marks them stale, so they
    // must be rebuilt before one is read.
    d->ensureLayout();
    const QRect items = getItemsRect();
    const int offset = d->scrollOffset();
    const int y = point.y() + offset;
    // The point is in widget coordinates, the rectangles in content coordinates: at offset 60, y
    // 10 asks for row 70.
    const auto [first, last] = d->rowSpan(y, y);
    for (int i = first; i < last; ++i) {
        const RibbonGalleryPrivate::ItemRect &entry = d->m_arrRects.at(i);
        if (!entry.item->isEnabled())
            continue;
        const QRect r = entry.rect.translated(0, -offset);
        if (r.top() >= items.bottom())
            break;
        if (r.contains(point) && d->isShown(r, items)) {
            if (rect != nullptr)
                *rect = r;
            return entry.item->isSeparator() ? -1 : i;
        }
    }
    return -1;
}

QRect RibbonGallery::getDrawItemRect(int index)
{
    Q_D(RibbonGallery);
    d->ensureLayout();
    if (index < 0 || index >= d->m_arrRects.size())
        return QRect();
    const QRect r = d->m_arrRects.at(index).rect.translated(0, -d->scrollOffset());
    // Back to widget coordinates and cut to the items' area, so an item scrolled out of sight
    // gives an empty rectangle.
    return r & getItemsRect();
}

void RibbonGallery::ensureVisible(int index)
{
    Q_D(RibbonGallery);
    d->ensureLayout();
    if (itemCount() == 0 || index < 0 || index >= itemCount() || index >= d->m_arrRects.size())
        return;
    const QRect items = getItemsRect();
    // A gallery not yet given its size has nothing to bring items into.
    if (!items.isValid())
        return;
    const QRect itemRect = d->m_arrRects.at(index).rect;
    const QRect r = itemRect.translated(0, -d->scrollOffset());
    if (d->showsWholeRows()) {
        if (d->isShown(r, items))
            return;
        const int top = itemRect.top() - items.top();
        // An item above goes to the top. One below needs the smallest row offset that shows it
        // whole: rows 90 to 119 in an area of rows 0 to 69 need 50, rounded up to the row at 60.
        d->setScrollPos(r.top() < items.top() ? top : d->rowOffset(itemRect.bottom() - items.bottom(), true));
        return;
    }
    // Without whole rows, an item that is partly in view counts as visible.
    if (r.intersects(items))
        return;
    if (r.top() < items.top()) {
        int target = itemRect.top() - items.top();
        // Scrolling up also brings in the separator above the item if both fit. In an area 70 high
        // with an item 30 high the reach is 40, so a separator 30 above the item becomes the new
        // top.
        const int reach = items.height() - r.height();
        for (int i = index - 1; i >= 0; --i) {
            const RibbonGalleryPrivate::ItemRect &entry = d->m_arrRects.at(i);
            if (itemRect.top() - entry.rect.top() > reach)
                break;
            if (entry.item->isSeparator()) {
                target = entry.rect.top() - items.top();
                break;
            }
        }
        d->setScrollPos(target);
    } else {
        d->setScrollPos(itemRect.bottom() - items.bottom());
    }
}

void RibbonGallery::updateLayout()
{
    Q_D(RibbonGallery);
    // The order matters: the scroll range needs the new content height, and the state of the
    // buttons needs the new range.
    d->layoutItems();
    d->layoutScrollBar();
    d->setScrollBarValue();
}

QSize RibbonGallery::sizeHint() const
{
    Q_D(const RibbonGallery);
    d->ensureLayout();
    const QMargins m = margins();
    if (d->m_columnCount == -1) {
        int w = width() + m.left() + m.right();
        if (isResizable())
            w = qMax(w, minimumSizeHint().width());
        return QSize(w, height() + m.top() + m.bottom());
    }
    const QSize item = itemSizeHint();
    // Without a row count the hint covers the whole content; with one it covers just those rows.
    const int h = d->m_rowCount == -1 ? m.top() + d->m_contentHeight + m.bottom() : minimumSizeHint().height();
    return QSize(d->m_columnCount * item.width() + m.left() + m.right(), h);
}

QSize RibbonGallery::minimumSizeHint() const
{
    Q_D(const RibbonGallery);
    const QMargins m = margins();
    const QSize item = itemSizeHint();
    const int w = d->m_minimumColumnCount == -1 ? qMax(item.width(), 16) + m.left() + m.right()
                                                : d->m_minimumColumnCount * item.width();
    const int rows = d->m_rowCount != -1 ? d->m_rowCount * item.height() : item.height();
    return QSize(w, qMax(rows + m.top() + m.bottom(), 32));
}

QSize RibbonGallery::viewportSizeHint() const
{
    Q_D(const RibbonGallery);
    d->ensureLayout();
    const QMargins m = margins();
    // With content of 150, room for 70 and rows of 30, lastRowOffset is 90, so the content counts
    // as 160 and the end of the scroll range can fall on a row top.
    int content = d->m_contentHeight;
    // Scrolled to its end, a gallery of whole rows starts at a row's top;
    // the room below its last row stays empty.
    if (d->showsWholeRows())
        content = qMax(content, d->lastRowOffset() + d->logicalItemsRect().height());
    return QSize(0, m.top() + content + m.bottom());
}

void RibbonGallery::selectedItemChanged()
{
    Q_D(RibbonGallery);
    if (d->m_items != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_items)->selectedUpdated(this);
}

void RibbonGallery::checkedItemChanged()
{
    Q_D(RibbonGallery);
    if (d->m_items != nullptr)
        RibbonGalleryGroupPrivate::get(d->m_items)->checkedUpdated(this);
}

QMimeData *RibbonGallery::mimeData(RibbonGalleryItem *item)
{
    Q_UNUSED(item);
    return nullptr;
}

// Returns true once a drag was run or the gallery was lost on the way, not whether the drop was
// taken. Closing the menu and running the drag may both delete the gallery, so the caller has to
// check before touching it.
bool RibbonGallery::dragItem(RibbonGalleryItem *item)
{
    Q_D(RibbonGallery);
    if (item == nullptr)
        return false;
    QMimeData *mime = mimeData(item);
    if (mime == nullptr)
        return false;
    QPointer<RibbonGallery> guard(this);
    d->hideParentMenu();
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        item->draw(&painter, this, QRect(QPoint(0, 0), QPoint(99, 99)), true, false, false, false);
    }
    if (guard.isNull()) {
        // The drag has not taken the data yet, so it is still ours to delete.
        delete mime;
        return true;
    }
    auto *drag = new QDrag(this);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height()));
    mime->setImageData(pixmap.toImage());
    // The drag takes over the data here. exec() then returns only when the drag has ended, and
    // events are handled meanwhile.
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    return true;
}

bool RibbonGallery::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        updateLayout();
    return RibbonScrollArea::event(event);
}

void RibbonGallery::mousePressEvent(QMouseEvent *event)
{
    Q_D(RibbonGallery);
    if (d->m_selected == -1) {
        RibbonScrollArea::mousePressEvent(event);
        return;
    }
    d->m_pressed = true;
    d->m_ptPressed = event->position().toPoint();
    const int hit = hitTestItem(d->m_ptPressed);
    QPointer<RibbonGallery> guard(this);
    if (hit != -1)
        Q_EMIT itemPressed(item(hit));
    if (!guard.isNull())
        viewport()->update();
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(RibbonGallery);
    if (!d->m_pressed && d->m_selected == -1)
        return;
    d->m_pressed = false;
    // The item under the release is picked, whichever item was pressed.
    const int hit = hitTestItem(event->position().toPoint());
    if (hit == -1)
        return;
    viewport()->update();
    d->pick(hit);
}

// Carries out a choice, by mouse or Enter, in a fixed order: check the item, emit itemClicking,
// close the popup menu, emit itemClicked. A receiver of itemClicking that sets handled stops the
// last two. Between the steps the gallery, the group and the item at this index are checked again;
// if the item moved to another index, the sequence ends too.
void RibbonGalleryPrivate::pick(int index)
{
    Q_Q(RibbonGallery);
    RibbonGalleryItem *clicked = q->item(index);
    if (clicked == nullptr)
        return;
    QPointer<RibbonGallery> guard(q);
    QPointer<RibbonGalleryGroup> group(m_items);
    q->setCheckedItem(clicked);
    // A receiver may delete the gallery, its group or the item itself.
    auto stillThere = [&] { return !guard.isNull() && !group.isNull() && group->item(index) == clicked; };
    if (!stillThere())
        return;
    bool handled = false;
    {
        // A binding hands its receivers an object writing into the flag;
        // the scope tells it how long the flag lives.
        const ZvlSignalFlagScope flagScope(handled);
        Q_EMIT q->itemClicking(clicked, handled);
    }
    if (handled || !stillThere())
        return;
    hideParentMenu();
    if (stillThere())
        Q_EMIT q->itemClicked(clicked);
}

bool RibbonGalleryPrivate::isPickable(int index) const
{
    const RibbonGalleryItem *entry = q_func()->item(index);
    return entry != nullptr && entry->isVisible() && entry->isEnabled() && !entry->isSeparator();
}

// Steps of 1 and -1 go through the items in order; larger steps, as from Up and Down, go to the
// next row. The result is -1 if there is nothing to go to. Starting at -1 or at the item count
// lets a step of 1 or -1 find the first or last item.
int RibbonGalleryPrivate::nextItem(int from, int step) const
{
    ensureLayout();
    const int count = q_func()->itemCount();
    if (count == 0 || count != m_arrRects.size())
        return -1;
    if (step == 1 || step == -1) {
        for (int i = from + step; i >= 0 && i < count; i += step) {
            if (isPickable(i))
                return i;
        }
        return -1;
    }
    if (from < 0 || from >= count) {
        // Nothing selected yet: the first item, as a list view starts.
        return nextItem(step > 0 ? -1 : count, step > 0 ? 1 : -1);
    }
    // The nearest item, by its centre, in the next row up or down.
    const QRect origin = m_arrRects.at(from).rect;
    const int centre = origin.center().x();
    int best = -1;
    int rowTop = 0;
    const int dir = step > 0 ? 1 : -1;
    // Rows without a pickable item are passed over, since rowTop is taken from the first pickable
    // item off the starting row. With items 0 to 6 in rows of three, Up from 6 looks at 5, 4 and 3
    // and ends at 3, which has the same centre. On a tie the item met first stays.
    for (int i = from + dir; i >= 0 && i < count; i += dir) {
        if (!isPickable(i))
            continue;
        const QRect r = m_arrRects.at(i).rect;
        if (r.top() == origin.top())
            continue;
        if (best == -1)
            rowTop = r.top();
        else if (r.top() != rowTop)
            break;
        if (best == -1
            || qAbs(r.center().x() - centre) < qAbs(m_arrRects.at(best).rect.center().x() - centre))
            best = i;
    }
    return best;
}

void RibbonGallery::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(RibbonGallery);
    RibbonScrollArea::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const int hit = hitTestItem(pos);
    QPointer<RibbonGallery> guard(this);
    if (hit == -1) {
        hideSelection();
    } else if (hit != d->m_selected) {
        // setSelectedItem also ends a press, so a drag can start only while the pointer is still
        // over the selected item.
        setSelectedItem(hit);
        if (guard.isNull())
            return;
        viewport()->update();
    }
    if (guard.isNull())
        return;
    // The point (0,0) stands for no press. Below the start distance a small shake of the mouse
    // remains a click.
    if (d->m_pressed && !d->m_ptPressed.isNull() && d->m_selected != -1
        && (pos - d->m_ptPressed).manhattanLength() >= QApplication::startDragDistance()) {
        d->m_pressed = false;
        const bool dragged = dragItem(item(d->m_selected));
        if (guard.isNull())
            return;
        if (dragged)
            hideSelection();
        if (!guard.isNull())
            d->m_ptPressed = QPoint(0, 0);
    }
}

void RibbonGallery::wheelEvent(QWheelEvent *event)
{
    Q_D(RibbonGallery);
    const QPoint delta = event->angleDelta();
    // The axis that moved more counts, and only its sign: an event scrolls one step, whether the
    // delta is 120 or 240.
    const int value = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    if (value > 0)
        d->pressedScrollUp();
    else if (value < 0)
        d->pressedScrollDown();
    if (value != 0)
        event->accept();
}

void RibbonGallery::keyPressEvent(QKeyEvent *event)
{
    Q_D(RibbonGallery);
    // Ignored until a key is used, so an unused key goes on to the base class and can reach the
    // parent.
    event->ignore();
    const int selected = d->m_selected;
    int next = -1;
    // Left and Right follow the screen: a mirrored gallery runs right to left.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected != -1 && d->isPickable(selected)) {
            event->accept();
            d->pick(selected);
            return;
        }
        break;
    case Qt::Key_Left: next = d->nextItem(selected, -forward); break;
    case Qt::Key_Right: next = d->nextItem(selected, forward); break;
    // A step of 2 does not mean two items; nextItem takes it as a move by row.
    case Qt::Key_Up: next = d->nextItem(selected, -2); break;
    case Qt::Key_Down: next = d->nextItem(selected, 2); break;
    // Starting before the first item or after the last makes Home and End land on the nearest
    // pickable item from that end.
    case Qt::Key_Home: next = d->nextItem(-1, 1); break;
    case Qt::Key_End: next = d->nextItem(itemCount(), -1); break;
    case Qt::Key_PageUp:
        d->pressedScrollUp();
        event->accept();
        return;
    case Qt::Key_PageDown:
        d->pressedScrollDown();
        event->accept();
        return;
    default: break;
    }
    if (next != -1) {
        event->accept();
        if (next == selected)
            return;
        QPointer<RibbonGallery> guard(this);
        setSelectedItem(next);
        if (guard.isNull())
            return;
        ensureVisible(next);
        return;
    }
    RibbonScrollArea::keyPressEvent(event);
}

void RibbonGallery::focusOutEvent(QFocusEvent *event) { QWidget::focusOutEvent(event); }

void RibbonGallery::leaveEvent(QEvent *event)
{
    Q_D(RibbonGallery);
    RibbonScrollArea::leaveEvent(event);
    // The selection goes with the pointer; the checked item stays.
    if (d->m_selected != -1)
        hideSelection();
}

void RibbonGallery::paintEvent(QPaintEvent *event)
{
    Q_D(RibbonGallery);
    d->ensureLayout();
    QPainter painter(viewport());
    const QRegion region = event->region();
    painter.setClipRegion(region);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = d->borderWidth();
    if (!d->m_transparent)
        frame.features |= QStyleOptionFrame::Flat;
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonFrameGallery), &frame, &painter, this);

    if (d->m_items == nullptr || !region.intersects(getItemsRect()))
        return;
    const int offset = d->scrollOffset();
    const QRect bounds = region.boundingRect();
    // Only rows that may touch the exposed region are visited. The region is in viewport
    // coordinates, so the scroll offset is added: rows 0 to 69 at offset 90 ask for 90 to 159.
    const auto [first, last] = d->rowSpan(bounds.top() + offset, bounds.bottom() + offset);
    const bool enabled = isEnabled();
    const RibbonGalleryItem *checked = d->m_checkedItem;
    const QRect items = getItemsRect();
    for (int i = first; i < last; ++i) {
        const RibbonGalleryPrivate::ItemRect &entry = d->m_arrRects.at(i);
        if (!entry.rect.isValid())
            continue;
        const QRect r = entry.rect.translated(0, -offset);
        if (!region.intersects(r) || !d->isShown(r, items))
            continue;
        painter.save();
        // Cuts an item off at its own rectangle; save and restore give the next item the full
        // region again.
        painter.setClipRegion(region.intersected(r), Qt::IntersectClip);
        const bool selected = i == d->m_selected;
        entry.item->draw(&painter, this, r, entry.item->isEnabled() && enabled, selected, selected && d->m_pressed,
                         entry.item == checked);
        painter.restore();
    }
}

void RibbonGallery::resizeEvent(QResizeEvent *event)
{
    Q_D(RibbonGallery);
    RibbonScrollArea::resizeEvent(event);
    // bestFit comes first, since the column count it sets decides where updateLayout places the
    // items.
    if (d->m_autoWidth)
        bestFit();
    updateLayout();
}
