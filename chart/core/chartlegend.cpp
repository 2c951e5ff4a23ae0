// SPDX-License-Identifier: MIT
#include "chartlegend.h"
#include "chartlegend_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartborder.h"
#include "chartdrawhelpers.h"
#include "chartseries.h"
#include "charttextpainter.h"
#include "charttheme.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

namespace {
// Looked up afresh on each call, so nothing here holds on to a theme. Null when the object has no
// theme above it; callers then fall back on a fixed value or draw nothing.
const ChartLegendTheme *legendTheme(const QObject *object)
{
    const ChartTheme *theme = ChartTheme::themeTopParent(object);
    return theme ? theme->frameTheme()->getLegendTheme() : nullptr;
}
} // namespace

ChartLegendPrivate::ChartLegendPrivate() = default;

ChartLegendPrivate::~ChartLegendPrivate() = default;

// Needs owner to be set already: the border is created with it, and so is the fill helper when
// there is no fillParent.
void ChartLegendPrivate::init(QObject *fillParent)
{
    border = new ChartBorder(owner);
    ownFillHelper = new ChartFillDrawHelper(fillParent ? fillParent : owner);
}

// The legend's own fill wins as soon as it has a brush style; Qt::NoBrush means "not set" and
// hands over to the theme. The result can be null, which paint() takes as no background.
ChartFillDrawHelper *ChartLegendPrivate::fillHelper() const
{
    if (ownFillHelper && ownFillHelper->fillStyle() != Qt::NoBrush)
        return ownFillHelper;
    const ChartLegendTheme *theme = legendTheme(owner);
    return theme ? theme->fillHelper : nullptr;
}

// A hidden legend gets no item at all, so callers must be ready for null.
ChartLegendItem *ChartLegendPrivate::createItem(GraphicsItem *parent)
{
    if (!(flags & Visible))
        return nullptr;
    return new ChartLegendItem(owner, parent);
}

ChartLegendPrivate *ChartLegendPrivate::get(const ChartLegend *legend)
{
    return legend ? const_cast<ChartLegendPrivate *>(legend->d_func()) : nullptr;
}

ChartLegend::ChartLegend(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartLegend(new ChartLegendPrivate)
{
    Q_D(ChartLegend);
    d->owner = this;
    d->init(parent);
    // Starts the own fill as unset, so that fillHelper() goes to the theme until a style is
    // chosen.
    if (d->ownFillHelper->fillStyle() != Qt::NoBrush)
        d->ownFillHelper->setFillStyle(Qt::NoBrush);
}

ChartLegend::~ChartLegend() = default;

namespace {
void setFlag(int &flags, int flag, bool on)
{
    flags = on ? (flags | flag) : (flags & ~flag);
}
} // namespace

bool ChartLegend::isVisible() const { Q_D(const ChartLegend); return d->flags & ChartLegendPrivate::Visible; }

void ChartLegend::setVisible(bool visible)
{
    Q_D(ChartLegend);
    if (visible == isVisible())
        return;
    // The flag changes before the signal goes out, so a slot that asks isVisible() sees the new
    // state. Setting the same state again neither signals nor updates.
    setFlag(d->flags, ChartLegendPrivate::Visible, visible);
    Q_EMIT visibleChanged(visible);
    chartUpdate(UpdateView);
}

QFont ChartLegend::font() const { Q_D(const ChartLegend); return d->font; }

void ChartLegend::setFont(const QFont &font)
{
    Q_D(ChartLegend);
    if (font == d->font)
        return;
    d->font = font;
    Q_EMIT fontChanged(font);
    chartUpdate(UpdateView);
}

QColor ChartLegend::borderColor() const
{
    Q_D(const ChartLegend);
    // An invalid colour stands for "not set". The order is own colour, theme colour, then black
    // without a theme.
    if (d->border->color().isValid())
        return d->border->color();
    const ChartLegendTheme *theme = legendTheme(this);
    return theme ? theme->borderColor : QColor(Qt::black);
}

void ChartLegend::setBorderColor(const QColor &color)
{
    Q_D(ChartLegend);
    // Compares with the border's own colour, not with what borderColor() resolves to: setting the
    // very colour the theme supplies still fixes it on the legend, and an invalid colour goes back
    // to the theme.
    if (color == d->border->color())
        return;
    d->border->setColor(color);
    chartUpdate(UpdateView);
}

int ChartLegend::borderRounded() const
{
    Q_D(const ChartLegend);
    // -1 stands for "not set", because 0 is a valid radius for square corners and must not fall
    // through to the theme.
    if (d->border->borderRounded() != -1)
        return d->border->borderRounded();
    const ChartLegendTheme *theme = legendTheme(this);
    return theme ? theme->rounded : 0;
}

QSize ChartLegend::markerSize() const { Q_D(const ChartLegend); return d->markerSize; }
void ChartLegend::setMarkerSize(const QSize &size) { Q_D(ChartLegend); d->markerSize = size; chartUpdate(UpdateView); }
bool ChartLegend::isMarkerVisible() const { Q_D(const ChartLegend); return d->flags & ChartLegendPrivate::MarkerVisible; }

void ChartLegend::setMarkerVisible(bool visible)
{
    Q_D(ChartLegend);
    setFlag(d->flags, ChartLegendPrivate::MarkerVisible, visible);
    chartUpdate(UpdateView);
}

bool ChartLegend::antialiasing() const { Q_D(const ChartLegend); return d->flags & ChartLegendPrivate::Antialiasing; }

void ChartLegend::setAntialiasing(bool on)
{
    Q_D(ChartLegend);
    setFlag(d->flags, ChartLegendPrivate::Antialiasing, on);
    chartUpdate(UpdateView);
}

ChartLegend::LegendAlignment ChartLegend::horizontalAlignment() const { Q_D(const ChartLegend); return d->horizontalAlignment; }

void ChartLegend::setHorizontalAlignment(LegendAlignment a)
{
    Q_D(ChartLegend);
    d->horizontalAlignment = a;
    chartUpdate(UpdateView);
}

ChartLegend::LegendAlignment ChartLegend::verticalAlignment() const { Q_D(const ChartLegend); return d->verticalAlignment; }

void ChartLegend::setVerticalAlignment(LegendAlignment a)
{
    Q_D(ChartLegend);
    d->verticalAlignment = a;
    chartUpdate(UpdateView);
}

ChartLegend::LegendDirection ChartLegend::direction() const { Q_D(const ChartLegend); return d->direction; }
void ChartLegend::setDirection(LegendDirection direction) { Q_D(ChartLegend); d->direction = direction; chartUpdate(UpdateView); }
int ChartLegend::columnCount() const { Q_D(const ChartLegend); return d->columnCount; }
void ChartLegend::setColumnCount(int count) { Q_D(ChartLegend); d->columnCount = count; chartUpdate(UpdateView); }

QColor ChartLegend::textColor() const
{
    Q_D(const ChartLegend);
    if (d->textColor.isValid())
        return d->textColor;
    const ChartLegendTheme *theme = legendTheme(this);
    return theme ? theme->textColor : QColor(Qt::black);
}

void ChartLegend::setTextColor(const QColor &color) { Q_D(ChartLegend); d->textColor = color; chartUpdate(UpdateView); }
ChartBorder *ChartLegend::border() const { Q_D(const ChartLegend); return d->border; }

// ---------------------------------------------------------------------------

ChartLegendItem::ChartLegendItem(ChartLegend *legend, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_legend(legend)
    , m_rect(QPoint(0, 0), QPoint(-1, -1))
{
}

ChartLegendItem::~ChartLegendItem() = default;

void ChartLegendItem::addItem(ChartLegendInterface *entry)
{
    if (entry)
        m_entries.append(entry);
}

// m_fittedColumns is 0 until a layout has fitted the columns, and stays 0 when the legend sets its
// own count; the overload then asks the legend.
ChartLegendItem::Grid ChartLegendItem::grid() const
{
    return grid(m_fittedColumns);
}

// Cells are stored column by column whatever the direction; the direction only decides which entry
// goes where. Five entries in 2 columns make (5 + 1) / 2 = 3 rows. Top to bottom, the columns hold
// 0, 1, 2 and 3, 4, -1; left to right, they hold 0, 2, 4 and 1, 3, -1.
ChartLegendItem::Grid ChartLegendItem::grid(int columns) const
{
    Grid g;
    const int n = int(m_entries.size());
    if (n == 0 || !m_legend)
        return g;
    const bool topToBottom = m_legend->direction() == ChartLegend::LegendTopToBottom;
    const int count = columns > 0 ? columns : m_legend->columnCount();
    // A negative count would leave no column at all: it counts as automatic.
    g.columns = count > 0 ? std::min(n, count) : (topToBottom ? 1 : n);
    g.rows = (n + g.columns - 1) / g.columns;
    g.cells.resize(qsizetype(g.columns) * g.rows, -1);
    for (int c = 0; c < g.columns; ++c) {
        for (int r = 0; r < g.rows; ++r) {
            const int index = topToBottom ? c * g.rows + r : r * g.columns + c;
            // An entry without a name leaves a hole of -1 and the entries after it keep their
            // cells. Cells past the last entry stay -1 too.
            if (index < n && !m_entries.at(index)->legendName().isEmpty())
                g.cells[c * g.rows + r] = index;
        }
    }
    return g;
}

namespace {
struct EntryMeasure
{
    double width = 0;
    double rowHeight = 0;
    QSizeF text;
};

// The text size is kept apart from the row size because paint() needs it to centre and mirror the
// text. The 2 in the width is the gap between marker and text, which paint() adds again when it
// places the text.
EntryMeasure measureEntry(const ChartLegend *legend, const QString &name)
{
    const ChartTextPainter painter(name, legend->font(), legend->antialiasing());
    EntryMeasure m;
    m.text = painter.size();
    if (legend->isMarkerVisible()) {
        m.rowHeight = std::max(m.text.height(), double(legend->markerSize().height()));
        m.width = legend->markerSize().width() + m.text.width() + 2;
    } else {
        m.rowHeight = m.text.height();
        m.width = m.text.width();
    }
    return m;
}
} // namespace

// Column widths include 2 pixels of space after the widest entry. Heights put 2 pixels before each
// entry below row 0, so three entries 12 high take 12 + 14 + 14 = 40. The spacing here must match
// the steps in paint(), or entries drift out of the frame.
ChartLegendItem::Measures ChartLegendItem::measure(const Grid &grid) const
{
    Measures m;
    // A visible border 1 thick gives a pad of 3; without one the default of 2 stays.
    if (m_legend && m_legend->border()->isVisible())
        m.pad = m_legend->border()->thickness() + 2;
    for (int c = 0; c < grid.columns; ++c) {
        int width = 0;
        int height = 0;
        for (int r = 0; r < grid.rows; ++r) {
            const int index = grid.entry(c, r);
            if (index < 0)
                continue;
            const QSize e = entrySize(index);
            width = std::max(width, e.width() + 2);
            height += e.height() + (r > 0 ? 2 : 0);
        }
        m.columnWidths.append(width);
        m.columnHeights.append(height);
    }
    return m;
}

QSize ChartLegendItem::entrySize(int index) const
{
    // Only a changed number of entries is noticed here. A new font, marker size or name reaches
    // the cached sizes when fitColumns() clears them in the next layout.
    if (m_entrySizes.size() != m_entries.size()) {
        m_entrySizes.clear();
        m_entrySizes.reserve(m_entries.size());
        for (ChartLegendInterface *entry : m_entries) {
            const EntryMeasure e = measureEntry(m_legend, entry->legendName());
            m_entrySizes.append(QSize(int(e.width), int(e.rowHeight)));
        }
    }
    return m_entrySizes.value(index);
}

QSize ChartLegendItem::size() const
{
    return size(grid());
}

// Columns stand side by side, so their widths add up, while the tallest one sets the height. The
// pad counts on both sides.
QSize ChartLegendItem::size(const Grid &grid) const
{
    if (m_entries.isEmpty() || !m_legend)
        return QSize(0, 0);
    const Measures m = measure(grid);
    int width = 0;
    for (int w : m.columnWidths)
        width += w;
    const int height = m.columnHeights.isEmpty() ? 0 : *std::max_element(m.columnHeights.begin(), m.columnHeights.end());
    return QSize(width + 2 * m.pad, height + 2 * m.pad);
}

void ChartLegendItem::fitColumns(const QRect &remaining)
{
    // Both resets come before the early return: a legend with its own column count must not keep
    // an earlier fit, and the sizes must be measured anew for this layout.
    m_fittedColumns = 0;
    m_entrySizes.clear();
    const int n = int(m_entries.size());
    if (!m_legend || n == 0 || m_legend->columnCount() > 0)
        return;
    // More entries than the chart has room for in one column (or one row)
    // wrap into more columns (rows) rather than running off the chart: the
    // fewest columns that fit the height, or the most that fit the width.
    if (m_legend->direction() == ChartLegend::LegendTopToBottom) {
        // Binary search for the smallest count that fits, relying on the height not growing as
        // columns are added. Ten entries 12 high with pad 2 need 14 * rows + 2. For a room of 60,
        // 5 columns (30) and 3 columns (58) fit but 2 (72) do not, so lo ends at 3. If nothing
        // fits, it ends at n, a single row.
        int lo = 1;
        int hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (size(grid(mid)).height() <= remaining.height())
                hi = mid;
            else
                lo = mid + 1;
        }
        m_fittedColumns = lo;
    } else {
        int lo = 1;
        int hi = n;
        while (lo < hi) {
            // Rounds up, unlike the search above, because lo = mid must make progress: with lo 1
            // and hi 2, rounding down would try 1 forever. If nothing fits, one column remains.
            const int mid = lo + (hi - lo + 1) / 2;
            if (size(grid(mid)).width() <= remaining.width())
                lo = mid;
            else
                hi = mid - 1;
        }
        m_fittedColumns = lo;
    }
}

void ChartLegendItem::calculateItem(QRect &remaining)
{
    if (!m_legend)
        return;
    // Must come before size(), which lays out the grid with the column count fitted here.
    fitColumns(remaining);
    const QSize s = size();
    const int w = s.width();
    const int h = s.height();
    ChartLegend::LegendAlignment ha = m_legend->horizontalAlignment();
    const ChartLegend::LegendAlignment va = m_legend->verticalAlignment();
    // Right to left, the near side is the right one.
    if (ChartPrivate::isRightToLeft(m_legend->chart())) {
        switch (ha) {
        case ChartLegend::LegendNearOutside: ha = ChartLegend::LegendFarOutside; break;
        case ChartLegend::LegendNear: ha = ChartLegend::LegendFar; break;
        case ChartLegend::LegendFar: ha = ChartLegend::LegendNear; break;
        case ChartLegend::LegendFarOutside: ha = ChartLegend::LegendNearOutside; break;
        default: break;
        }
    }
    const auto outside = [](ChartLegend::LegendAlignment a) {
        return a == ChartLegend::LegendNearOutside || a == ChartLegend::LegendFarOutside;
    };
    int x = remaining.left();
    int y = remaining.top();
    // Floating needs both alignments to be inside; remaining is then left whole and the content
    // runs beneath the legend. One outside alignment is enough for the other branch, where the
    // inside one sits flush with the edge instead of 10 pixels off.
    if (!outside(ha) && !outside(va)) {
        // Floating over the content, 10 pixels off its edges.
        switch (ha) {
        case ChartLegend::LegendNear: x = remaining.left() + 10; break;
        case ChartLegend::LegendCenter: x = (remaining.left() + remaining.right() - w) / 2; break;
        default: x = remaining.right() - w - 10; break;
        }
        switch (va) {
        case ChartLegend::LegendNear: y = remaining.top() + 10; break;
        case ChartLegend::LegendCenter: y = (remaining.top() + remaining.bottom() - h) / 2; break;
        default: y = remaining.bottom() - h - 10; break;
        }
    } else {
        // With remaining from 0 to 199 and w = 50, the near side puts x at 0 and moves the left
        // edge to 60; the far side puts x at 149 and moves the right edge to 139. If both axes are
        // outside, both cut the room.
        switch (ha) {
        case ChartLegend::LegendNearOutside:
            x = remaining.left();
            remaining.setLeft(remaining.left() + w + 10);
            break;
        case ChartLegend::LegendNear: x = remaining.left(); break;
        case ChartLegend::LegendCenter: x = (remaining.left() + remaining.right() - w) / 2; break;
        case ChartLegend::LegendFar: x = remaining.right() - w; break;
        case ChartLegend::LegendFarOutside:
            x = remaining.right() - w;
            remaining.setRight(x - 10);
            break;
        }
        switch (va) {
        case ChartLegend::LegendNearOutside:
            y = remaining.top();
            remaining.setTop(remaining.top() + h + 10);
            break;
        case ChartLegend::LegendNear: y = remaining.top(); break;
        case ChartLegend::LegendCenter: y = (remaining.top() + remaining.bottom() - h) / 2; break;
        case ChartLegend::LegendFar: y = remaining.bottom() - h; break;
        case ChartLegend::LegendFarOutside:
            y = remaining.bottom() - h;
            remaining.setBottom(y - 10);
            break;
        }
    }
    // QRect corners are inclusive, hence the -1: x = 149 and w = 50 end at 198.
    m_rect = QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
}

void ChartLegendItem::paint(QPainter *p)
{
    if (m_entries.isEmpty() || !m_legend)
        return;
    const ChartLegendPrivate *d = ChartLegendPrivate::get(m_legend);
    const int r = m_legend->borderRounded();
    const Chart *chart = m_legend->chart();
    const ChartPrivate *cd = ChartPrivate::get(chart);
    // A chart with a transparent background drops the legend's fill as well, but not its border or
    // entries.
    if (!cd || !cd->transparentBackground) {
        if (ChartFillDrawHelper *fill = d->fillHelper())
            fill->drawGradientRect(p, QRectF(m_rect), r, r);
    }
    if (m_legend->border()->isVisible()) {
        // A brush left on the painter could fill the border's shape over the background just
        // drawn. It is put back for the entries that follow.
        const QBrush keep = p->brush();
        p->setBrush(Qt::NoBrush);
        m_legend->border()->drawInnerBorder(p, QRectF(m_rect), m_legend->borderColor(), r, r);
        p->setBrush(keep);
    }
    // Uses the column count of the last layout, so the grid agrees with the size that m_rect was
    // made from.
    const Grid g = grid();
    const Measures m = measure(g);
    const QSize marker = m_legend->markerSize();
    const bool markers = m_legend->isMarkerVisible();
    const QColor textColor = m_legend->textColor();
    // Right to left, each column, glyph and text is mirrored in the legend.
    const bool mirrored = ChartPrivate::isRightToLeft(chart);
    // Mirroring maps x to edges - x, less the width of what is drawn; the + 1 makes up for the
    // inclusive right(). In a rect from 100 to 199, edges is 300, and a marker 10 wide at 103
    // moves to 187, again 3 pixels from its edge.
    const double edges = m_rect.left() + m_rect.right() + 1;
    double x = m_rect.left() + m.pad;
    for (int c = 0; c < g.columns; ++c) {
        double y = m_rect.top() + m.pad;
        for (int row = 0; row < g.rows; ++row) {
            const int index = g.entry(c, row);
            // A hole does not advance y, so the entries below move up; measure() likewise gives it
            // no height.
            if (index < 0)
                continue;
            ChartLegendInterface *entry = m_entries.at(index);
            // Measured again rather than taken from entrySize(), which holds whole pixels and no
            // separate text size.
            const EntryMeasure e = measureEntry(m_legend, entry->legendName());
            double textX = x;
            if (markers) {
                // Centres the marker on the row: with y = 50, a row 20 high and a marker 8 high,
                // top is 10 + 50 - 4 = 56.
                const int top = int(std::round(e.rowHeight) / 2 + y - marker.height() / 2.0);
                const int left = mirrored ? int(edges - x) - marker.width() : int(x);
                entry->drawLegendComponent(p, QRect(left, top, marker.width(), marker.height()));
                textX = x + marker.width() + 2;
            }
            // Comes after the marker's offset has been added, so the text ends up to the left of
            // the mirrored marker with the same gap.
            if (mirrored)
                textX = edges - textX - e.text.width();
            ChartTextPainter text(entry->legendName(), m_legend->font(), m_legend->antialiasing());
            text.setLocation(QPointF(textX, e.rowHeight / 2 + y - e.text.height() / 2));
            text.drawBoundedText(p, textColor);
            // Cut to whole pixels as in entrySize(), so the steps add up to the measured column
            // height.
            y += int(e.rowHeight) + 2;
        }
        // The column width already holds the space to the next column.
        x += m.columnWidths.value(c);
    }
}

// hitInfo is written only on a hit, so it must not be null when flags asks for HitLegend.
// Visibility is checked again here because the legend may have been hidden after this item was
// created. The rect is that of the last calculateItem(); before one it is empty and nothing hits.
bool ChartLegendItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!m_legend || !m_legend->isVisible() || !m_rect.contains(point) || !(flags & ChartHitInfo::HitLegend))
        return false;
    hitInfo->m_hitInfo = ChartHitInfo::HitLegend;
    return true;
}
