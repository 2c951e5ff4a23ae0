// SPDX-License-Identifier: MIT
#include "dockbarsite_p.h"

#include "dockbarbase_p.h"
#include "dockbarmanager_p.h"
#include "dockmainwindowlayout_p.h"
#include "docktoolbarlayout_p.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>

namespace
{
// Keeps the bars docked along one window edge as a flat list of rows and turns that list into
// geometry. Docking a bar edits the list and invalidates the main window layout; placing happens
// later, when updateLayout() runs with a rectangle. It takes the rows in turn, collects the wanted
// positions, resolves overlaps, squeezes or wraps bars that do not fit, and sets their geometry.
// Left and right sites swap x and y while a line is worked out, so the same arithmetic serves both
// orientations. Insertion, removal and layout all rely on a null entry at the start of the list
// and after each row.
constexpr int UnlimitedLength = 16777215;

QRect transposed(const QRect &r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}
} // namespace

// ---------------------------------------------------------------------------
// DockBarSitePrivate

DockBarSitePrivate::DockBarSitePrivate() = default;

DockBarSitePrivate::~DockBarSitePrivate() = default;

void DockBarSitePrivate::initialization(Zarvel::LayoutArea area)
{
    Q_Q(DockBarSite);
    m_area = area;
    // The leading break stays at index 0, so a bar's index is at least 1 and the entry before a
    // bar can be read without a range check.
    m_rowList.append(nullptr);
    switch (area) {
    case Zarvel::TopArea:
        m_orientation = Qt::Horizontal;
        q->setObjectName(QStringLiteral("BarTop"));
        break;
    case Zarvel::BottomArea:
        m_orientation = Qt::Horizontal;
        q->setObjectName(QStringLiteral("BarBottom"));
        break;
    case Zarvel::LeftArea:
        m_orientation = Qt::Vertical;
        q->setObjectName(QStringLiteral("BarLeft"));
        break;
    default:
        m_orientation = Qt::Vertical;
        q->setObjectName(QStringLiteral("BarRight"));
        break;
    }
    // The parent's layout is looked up once, here. If it is not a DockMainWindowLayout by now the
    // pointer stays null, and then docking invalidates nothing and no context menu opens.
    if (QWidget *parent = q->parentWidget())
        m_mainWindowLayout = qobject_cast<DockMainWindowLayout *>(parent->layout());
}

int DockBarSitePrivate::rowThickness() const
{
    return m_barManager != nullptr ? DockBarManagerPrivate::get(m_barManager)->calcMaxHeightBars() : 0;
}

// Skips the entry at `except`, which lets addDockBar() find the old entry of a bar that is in the
// list twice for a moment. Pass -1 to search all entries.
int DockBarSitePrivate::findControlBar(DockBarBase *bar, int except) const
{
    for (int i = 0; i < m_rowList.size(); ++i) {
        if (i != except && m_rowList.at(i) == bar)
            return i;
    }
    return -1;
}

// Picks the row by y on horizontal sites and by x on vertical ones, and returns the index of the
// new entry. With two rows 30 pixels thick, y = 45 lies inside the second row and the bar joins
// it; y = 30 is exactly that row's first pixel and opens a new row before it; y = 70 is beyond
// both and opens a last row. An older entry of the same bar is left for the caller to remove.
int DockBarSitePrivate::insertControlBar(DockBarBase *bar, const QPoint &point)
{
    const bool horiz = horizontal();
    const int cross = horiz ? point.y() : point.x();
    int farEdge = 0;
    int rowStart = 0;
    int rowBreak = 0;
    // The walk starts at the leading break, whose "row" is everything above
    // the site: a point there opens a new first row.
    for (int i = 0; i < m_rowList.size(); ++i) {
        DockBarBase *entry = m_rowList.at(i);
        if (entry != nullptr) {
            if (!zvl_isExplicitlyHidden(entry)) {
                const QRect g = entry->geometry();
                farEdge = qMax(farEdge, horiz ? g.bottom() + 1 : g.right() + 1);
            }
            continue;
        }
        if (cross < farEdge || (i == 0 && cross < 0)) {
            if (cross == rowStart || i == 0) {
                m_rowList.insert(rowBreak + 1, nullptr);
                m_rowList.insert(rowBreak + 1, bar);
                return rowBreak + 1;
            }
            // The bar goes to the front of the row. Its place on screen comes from m_dockRect,
            // while the low index gives it priority over its neighbours in calculateLength().
            m_rowList.insert(rowBreak + 1, bar);
            return rowBreak + 1;
        }
        if (i > 0) {
            rowStart = qMax(rowStart, farEdge);
            rowBreak = i;
        }
        farEdge = 0;
    }
    m_rowList.append(bar);
    m_rowList.append(nullptr);
    return int(m_rowList.size()) - 2;
}

// Combines the position each bar asked for in m_dockRect with its size hint; the size in
// m_dockRect is not used. On vertical sites the rectangle is transposed, so left and width mean
// place and length along the edge in either orientation.
void DockBarSitePrivate::collectSortData(DockDataVector &records, const QList<DockBarBase *> &bars,
                                         const QPoint &origin) const
{
    const bool horiz = horizontal();
    const int thickness = horiz ? rowThickness() : 0;
    records.clear();
    records.reserve(bars.size());
    for (int i = 0; i < bars.size(); ++i) {
        DockBarBase *bar = bars.at(i);
        const QSize hint = bar->sizeHint();
        const QRect wanted = DockBarBasePrivate::get(bar)->m_dockRect;
        DockData data;
        data.bar = bar;
        data.index = i;
        if (horiz)
            data.rect = QRect(wanted.left(), origin.y(), hint.width(), thickness);
        else
            data.rect = QRect(origin.x(), wanted.top(), hint.width(), hint.height());
        data.collectedRect = data.rect;
        if (!horiz)
            data.rect = transposed(data.rect);
        records.append(data);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const DockData &a, const DockData &b) { return a.rect.left() < b.rect.left(); });
}

// Moves the sorted records apart and returns the exclusive end of the last one, which may exceed
// `length`. In an overlap the bar with the lower index, such as one just dropped, tends to hold
// its place. For a length of 400, take 100-wide bars at 120 (index 1) and 180 (index 0): the first
// pass leaves the second bar at 180, the second pass makes the first one end at 179, so it starts
// at 80, and the result is 280.
int DockBarSitePrivate::calculateLength(DockDataVector &records, int length) const
{
    {
        int previousRight = 0;
        int previousIndex = -1;
        // True at the start so that bars cramped against the near edge push each other on whatever
        // their order; the first bar with enough room ends the run.
        bool carry = true;
        for (DockData &data : records) {
            if (data.rect.left() < previousRight) {
                carry = carry || previousIndex < data.index;
                if (carry)
                    data.rect.moveLeft(previousRight);
            } else {
                carry = false;
            }
            previousRight = data.rect.right();
            previousIndex = data.index;
        }
    }
    {
        int limit = length;
        int nextIndex = -1;
        bool carry = true;
        for (int i = int(records.size()) - 1; i >= 0; --i) {
            DockData &data = records[i];
            // The limit is an exclusive edge: a bar ends on the pixel before.
            if (data.rect.right() >= limit) {
                carry = carry || nextIndex < data.index;
                if (carry)
                    data.rect.moveRight(limit - 1);
            } else {
                carry = false;
            }
            limit = data.rect.left();
            nextIndex = data.index;
        }
    }
    // The passes above can leave a negative start or an overlap, if only of one pixel because
    // right() is inclusive. This pass ignores priority and pushes towards the far end until no
    // records overlap.
    int end = 0;
    for (DockData &data : records) {
        if (data.rect.left() < end)
            data.rect.moveLeft(end);
        end = data.rect.right() + 1;
    }
    return end;
}

int DockBarSitePrivate::calculateMaximumLength(const QList<DockBarBase *> &bars) const
{
    if (horizontal())
        return rowThickness();
    int widest = 0;
    for (DockBarBase *bar : bars)
        widest = qMax(widest, bar->sizeHint().width());
    return widest;
}

void DockBarSitePrivate::updateGeometryBarsByData(const DockDataVector &records)
{
    Q_Q(DockBarSite);
    const Zarvel::DockBarArea area = q->dockBarArea();
    for (const DockData &data : records) {
        if (data.bar->geometry() != data.rect)
            data.bar->setGeometry(data.rect);
        DockBarBasePrivate::get(data.bar)->m_area = area;
    }
}

// Lays the bars out on one line and returns its thickness. If they cannot be squeezed in, it
// returns -1 with no geometry changed, and overflowIndex names the bar farthest along as an index
// into `bars`, not into the sorted records.
int DockBarSitePrivate::adjustWidthForLine(const QList<DockBarBase *> &bars, const QPoint &origin, int length,
                                           int &overflowIndex)
{
    const bool horiz = horizontal();
    DockDataVector records;
    collectSortData(records, bars, origin);
    const int needed = calculateLength(records, length);
    if (needed > length) {
        const int thickness = horiz ? 0 : rowThickness();
        int before = 0;
        for (DockData &data : records) {
            const QSize minimum = data.bar->minimumSizeHint();
            if (horiz)
                data.minimumLength = minimum.width();
            else
                data.minimumLength = thickness > 0 ? thickness : minimum.height();
            data.lengthBefore = before;
            before += data.minimumLength;
        }
        // Room is given out from the far end, keeping lengthBefore free for the bars ahead. Take a
        // length of 250 and bars with hints 200 and 150, minimums 60 and 50, wanted at 0 and 200.
        // The second bar stays at its wanted 200 and shrinks to 50; the first keeps its full 200.
        // At a length of 100 the second would have to start at 50, inside the 60 reserved for the
        // first, so it overflows.
        int limit = length;
        QList<QRect> squeezed(records.size());
        for (int i = int(records.size()) - 1; i >= 0; --i) {
            const DockData &data = records.at(i);
            const QRect wanted = DockBarBasePrivate::get(data.bar)->m_dockRect;
            const int g = qMax(limit - data.rect.width(), data.lengthBefore);
            const int d = qMin(data.rect.left(), horiz ? wanted.left() : wanted.top());
            int h = qMax(g, d);
            if (limit - h < data.minimumLength) {
                h = limit - data.minimumLength;
                // A bar alone on its line is never refused, which the wrapping loop needs in order
                // to end.
                if (h < data.lengthBefore && records.size() > 1) {
                    overflowIndex = records.constLast().index;
                    return -1;
                }
            }
            QRect r = data.rect;
            r.setLeft(qMax(h, 0));
            r.setRight(limit - 1);
            squeezed[i] = r;
            limit = r.left();
        }
        for (int i = 0; i < records.size(); ++i)
            records[i].rect = squeezed.at(i);
        for (const DockData &data : std::as_const(records)) {
            if (auto *layout = qobject_cast<DockToolBarLayout *>(data.bar->layout()))
                layout->checkUsePopupMenu();
        }
    }
    if (!horiz) {
        for (DockData &data : records)
            data.rect = transposed(data.rect);
    }
    const int thickness = calculateMaximumLength(bars);
    updateGeometryBarsByData(records);
    return thickness;
}

// Places one row of the list, on several lines if needed. With a length of 250 and three bars
// whose minimums are 100, the farthest one is set aside and gets a second line. m_rowList is not
// changed, so the bars share a line again once there is room.
int DockBarSitePrivate::adjustWidthForLine(QList<DockBarBase *> bars, QPoint origin, int length)
{
    const bool horiz = horizontal();
    int total = 0;
    while (!bars.isEmpty()) {
        QList<DockBarBase *> aside;
        int thickness = -1;
        for (;;) {
            int overflowIndex = -1;
            thickness = adjustWidthForLine(bars, origin, length, overflowIndex);
            if (thickness >= 0 || overflowIndex < 0 || overflowIndex >= bars.size())
                break;
            // Bars are taken from the far end, so prepending keeps them in order along the edge.
            aside.prepend(bars.takeAt(overflowIndex));
        }
        thickness = qMax(thickness, 0);
        if (horiz)
            origin.ry() += thickness;
        else
            origin.rx() += thickness;
        total += thickness;
        bars = aside;
    }
    return total;
}

// Places the visible bars row by row; a row with none takes no thickness. The result has
// UnlimitedLength along the edge, so only its thickness is meaningful. A row is laid out when its
// closing null is reached, so the list has to end with one.
QSize DockBarSitePrivate::updateLayout(int length, QRect &rect)
{
    const bool horiz = horizontal();
    QPoint origin(0, 0);
    int total = 0;
    QList<DockBarBase *> row;
    for (int i = 1; i < m_rowList.size(); ++i) {
        if (DockBarBase *bar = m_rowList.at(i)) {
            if (!zvl_isExplicitlyHidden(bar))
                row.append(bar);
            continue;
        }
        if (row.isEmpty())
            continue;
        const int thickness = adjustWidthForLine(row, origin, length);
        if (horiz)
            origin.ry() += thickness;
        else
            origin.rx() += thickness;
        total += thickness;
        row.clear();
    }
    rect = horiz ? QRect(0, 0, UnlimitedLength, total) : QRect(0, 0, total, UnlimitedLength);
    return rect.size();
}

// The bars are placed first because their rows decide how thick the site becomes. That thickness
// is capped by `rect`.
void DockBarSitePrivate::updateLayout(const QRect &rect)
{
    Q_Q(DockBarSite);
    if (zvl_isExplicitlyHidden(q))
        return;
    const bool horiz = horizontal();
    QRect rows;
    updateLayout(horiz ? rect.width() : rect.height(), rows);
    QRect place;
    switch (m_area) {
    case Zarvel::TopArea:
        place = QRect(rect.left(), rect.top(), rect.width(), qMin(rows.height(), rect.height()));
        break;
    case Zarvel::BottomArea: {
        const int h = qMin(rows.height(), rect.height());
        // QRect::bottom() is the last pixel inside, hence the + 1: with 600 pixels from 0 and a
        // site of 30, 599 - 30 + 1 puts the top at 570.
        place = QRect(rect.left(), rect.bottom() - h + 1, rect.width(), h);
        break;
    }
    case Zarvel::LeftArea:
        place = QRect(rect.left(), rect.top(), qMin(rows.width(), rect.width()), rect.height());
        break;
    default: {
        const int w = qMin(rows.width(), rect.width());
        place = QRect(rect.right() - w + 1, rect.top(), w, rect.height());
        break;
    }
    }
    if (q->geometry() != place)
        q->setGeometry(place);
}

// ---------------------------------------------------------------------------
// DockBarSite

DockBarSite::DockBarSite(Zarvel::LayoutArea area, QWidget *parent)
    : QWidget(parent)
    , zvl_d_DockBarSite(std::make_unique<DockBarSitePrivate>())
{
    Q_D(DockBarSite);
    d->q_ptr = this;
    d->initialization(area);
}

DockBarSite::~DockBarSite()
{
    Q_D(DockBarSite);
    // Bars outliving their site (a host re-parents them first) must not
    // point at it; bars still children go with the site's children.
    for (DockBarBase *bar : std::as_const(d->m_rowList)) {
        if (bar != nullptr)
            DockBarBasePrivate::get(bar)->m_site = nullptr;
    }
}

// Takes the bar over from its previous site or moves it within this one. `rect` is in global
// coordinates. Without it a new bar gets a last row of its own and a bar already here stays where
// it is.
void DockBarSite::addDockBar(DockBarBase *bar, QRect *rect)
{
    Q_D(DockBarSite);
    if (bar == nullptr)
        return;
    DockBarBasePrivate *bd = DockBarBasePrivate::get(bar);
    DockBarSite *previous = bd->m_site;
    const bool here = previous == this && d->findControlBar(bar, -1) >= 0;
    if (here && (rect == nullptr || *rect == bar->geometry()))
        return;
    int inserted = -1;
    if (!here && rect == nullptr) {
        d->m_rowList.append(bar);
        d->m_rowList.append(nullptr);
        bd->m_dockRect = QRect(0, 0, -1, -1);
    } else {
        QRect local = *rect;
        local.moveTopLeft(mapFromGlobal(rect->topLeft()));
        bd->m_dockRect = local;
        const QPoint centre((local.left() + local.right()) / 2, (local.top() + local.bottom()) / 2);
        inserted = d->insertControlBar(bar, centre);
    }
    if (bar->parentWidget() != this) {
        // setParent() hides the widget, so its state is read before and a bar that was not hidden
        // is shown again.
        const bool hidden = zvl_isExplicitlyHidden(bar);
        bar->setParent(this);
        if (!hidden)
            bar->show();
    }
    // The new entry is already in the list, so `inserted` tells it from the old one that has to
    // go.
    if (here) {
        removeDockBar(bar, inserted);
    } else if (previous != nullptr && previous != this) {
        previous->removeDockBar(bar, -1);
    }
    // Set after the removals, because removeDockBar() resets it to null.
    bd->m_site = this;
    if (d->m_mainWindowLayout != nullptr)
        d->m_mainWindowLayout->invalidate();
}

bool DockBarSite::removeDockBar(DockBarBase *bar, int except)
{
    Q_D(DockBarSite);
    if (bar == nullptr)
        return false;
    const int index = d->findControlBar(bar, except);
    if (index < 1)
        return false;
    d->m_rowList.removeAt(index);
    // Two breaks in a row mean the bar was the last of its row: removing A from null, A, null, B,
    // null leaves null, null, B, null, and one break is dropped.
    if (index < d->m_rowList.size() && d->m_rowList.at(index) == nullptr && d->m_rowList.at(index - 1) == nullptr)
        d->m_rowList.removeAt(index);
    DockBarBasePrivate::get(bar)->m_site = nullptr;
    return true;
}

// `index` counts the breaks too, and null comes back for a break as well as for an index out of
// range. dockedCount() leaves the breaks out, so it is no bound for a loop over this.
DockBarBase *DockBarSite::dockedToolBar(int index) const
{
    Q_D(const DockBarSite);
    return d->m_rowList.value(index);
}

int DockBarSite::dockedCount() const
{
    Q_D(const DockBarSite);
    return int(std::count_if(d->m_rowList.cbegin(), d->m_rowList.cend(), [](DockBarBase *b) { return b != nullptr; }));
}

int DockBarSite::dockedVisibleCount() const
{
    Q_D(const DockBarSite);
    return int(std::count_if(d->m_rowList.cbegin(), d->m_rowList.cend(),
                             [](DockBarBase *b) { return b != nullptr && !zvl_isExplicitlyHidden(b); }));
}

Zarvel::DockBarArea DockBarSite::dockBarArea() const
{
    Q_D(const DockBarSite);
    switch (d->m_area) {
    case Zarvel::TopArea:
        return Zarvel::DockBarTop;
    case Zarvel::BottomArea:
        return Zarvel::DockBarBottom;
    case Zarvel::LeftArea:
        return Zarvel::DockBarLeft;
    default:
        return Zarvel::DockBarRight;
    }
}

Qt::Orientation DockBarSite::orientation() const
{
    Q_D(const DockBarSite);
    return d->m_orientation;
}

// Appends the visible bars of one row to `list` without clearing it. An index on a bar selects
// that bar's row; an index on a break selects the row after it, which is empty for the last break.
void DockBarSite::visibleToolbars(int index, QList<DockBarBase *> &list) const
{
    Q_D(const DockBarSite);
    if (index < 0 || index >= d->m_rowList.size())
        return;
    int first = index;
    if (d->m_rowList.at(first) == nullptr)
        ++first;
    else
        while (first > 0 && d->m_rowList.at(first - 1) != nullptr)
            --first;
    QList<DockBarBase *> row;
    for (int i = first; i < d->m_rowList.size() && d->m_rowList.at(i) != nullptr; ++i) {
        if (!zvl_isExplicitlyHidden(d->m_rowList.at(i)))
            row.append(d->m_rowList.at(i));
    }
    const bool horiz = d->horizontal();
    // List order is not screen order, since a dropped bar goes to the front of its row.
    std::stable_sort(row.begin(), row.end(), [horiz](DockBarBase *a, DockBarBase *b) {
        return horiz ? a->geometry().left() < b->geometry().left() : a->geometry().top() < b->geometry().top();
    });
    list.append(row);
}

QList<DockBarBase *> DockBarSite::rowList() const
{
    Q_D(const DockBarSite);
    return d->m_rowList;
}

QSize DockBarSite::sizeHint() const
{
    return dockedVisibleCount() == 0 ? QSize(0, 0) : size();
}

void DockBarSite::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameDockWidget, &option, &painter, this);
}

void DockBarSite::contextMenuEvent(QContextMenuEvent *event)
{
    Q_D(DockBarSite);
    if (d->m_mainWindowLayout == nullptr)
        return;
    if (QMenu *menu = d->m_mainWindowLayout->createToolBarsContextMenu()) {
        // popup() returns at once, so the menu has to delete itself.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
}
