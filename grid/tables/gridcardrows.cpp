// SPDX-License-Identifier: MIT
#include "gridcardrows.h"
#include "gridcardsummary.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"

#include <customshadoweffect.h>
#include <graphiccontrol.h>
#include <gridrowslayoutengine_p.h>
#include <gridbase.h>
#include <gridsummarylayout.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridtablecellprimitive.h>
#include <gridthememanager.h>
#include <gridviewoptions.h>
#include <gridviewsizing.h>
#include <gridvieworientation_p.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>

namespace
{
// A null view gives a null root. Callers test the result before using it and either skip their
// work or take a default, such as one card per line in beginUpdate.
GridCardViewPrimitive *rootOf(const GridCardView *view)
{
    return view ? view->layout() : nullptr;
}

// Across is x in the horizontal flow and y in the vertical one.
int acrossStart(bool horizontal, const QRect &r) { return horizontal ? r.left() : r.top(); }
// The end is inclusive, as in QRect: a rectangle starting at 0 and 100 wide ends at 99. Code that
// wants the next free position has to add 1.
int acrossEnd(bool horizontal, const QRect &r) { return horizontal ? r.right() : r.bottom(); }
int alongStart(bool horizontal, const QRect &r) { return horizontal ? r.top() : r.left(); }
int alongLength(bool horizontal, const QRect &r) { return horizontal ? r.height() : r.width(); }

// (across start, along start, across end, along end) as a rectangle.
QRect flowRect(bool horizontal, int acrossFirst, int alongFirst, int acrossLast, int alongLast)
{
    // Both corners are inclusive, so a last value one below the first gives a size of zero that
    // still holds a position. The cursors rely on this: horizontally, (0, 20, 299, 19) is 300
    // wide, 0 high and starts at y 20.
    return horizontal ? QRect(QPoint(acrossFirst, alongFirst), QPoint(acrossLast, alongLast))
                      : QRect(QPoint(alongFirst, acrossFirst), QPoint(alongLast, acrossLast));
}

// How far the view is scrolled across the lines: the cards move, the
// engine's rectangles stay in unscrolled coordinates.
int acrossScroll(const GridCardView *view)
{
    const GridCardViewPrimitive *root = rootOf(view);
    if (!root)
        return 0;
    return root->viewOrientation() == Qt::Horizontal ? root->scrollX() : root->scrollY();
}

QRect scrolledAcross(const GridCardView *view, const QRect &rect)
{
    const int s = acrossScroll(view);
    // The across axis alone is shifted here. The scroll along the other axis is already in the
    // rectangle, because beginUpdate subtracts it from the start of the scroll cursor.
    return zvl_rows_run_down(view) ? rect.translated(-s, 0) : rect.translated(0, -s);
}

int headerMargin(const QWidget *widget)
{
    // Without a widget the application's style answers. The title text and the remove button both
    // use this margin, so they keep the same distance from the title's ends.
    const QStyle *style = widget ? widget->style() : QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget) : 0;
}

bool isDataEntry(int type)
{
    return type == GridRowLayoutItem::DataRow || type == GridRowLayoutItem::FrozenDataRow;
}
} // namespace

// --- engine -------------------------------------------------------------------

class GridCardRowsLayoutEnginePrivate
{
public:
    GridCardView *view = nullptr;
    // The longest card of the current line along the scroll axis.
    int lineLength = -1;
    // The first waiting row of the current line, and how many rows this
    // pass has placed.
    int lineStart = 0;
    int placed = 0;
    // Room left along the scroll axis. It starts as the extent given to beginUpdate, loses the
    // length of each line that is closed and may go below zero; the scroll offset is added when it
    // is tested.
    int freeExtent = 0;
    // The cards in the current line and whether it is a line of cards; the
    // cards per line of this pass.
    int lineCards = 0;
    bool lineData = true;
    int itemsPerLine = 1;
};

GridCardRowsLayoutEngine::GridCardRowsLayoutEngine(GridCardView *view, GraphicPrimitive *rowsParent)
    : GridRowsLayoutEngine(view, rowsParent)
    , zvl_d_GridCardRowsLayoutEngine(std::make_unique<GridCardRowsLayoutEnginePrivate>())
{
    Q_D(GridCardRowsLayoutEngine);
    d->view = view;
}

GridCardRowsLayoutEngine::~GridCardRowsLayoutEngine()
{
    // The items reach the engine's fields while they go.
    deleteVirtualRows();
}

GridCardView *GridCardRowsLayoutEngine::cardView() const
{
    Q_D(const GridCardRowsLayoutEngine);
    return d->view;
}

GridRowLayoutItem *GridCardRowsLayoutEngine::createItem()
{
    // The cards depend on this type: paintContentRect casts its item to GridCardRowLayoutItem
    // without a check to read the align offset.
    return new GridCardRowLayoutItem(this);
}

// Starts a pass: the state of the current line goes back to empty and the three cursors get their
// starting places. appendNextGridRowRect then moves the scroll cursor row by row, and endUpdate
// finishes the last line.
void GridCardRowsLayoutEngine::beginUpdate(int rowLength, int extent, int scrollOffset, bool force)
{
    Q_D(GridCardRowsLayoutEngine);
    GridRowsLayoutEngine::beginUpdate(rowLength, extent, scrollOffset, force);
    d->freeExtent = extent;
    d->lineLength = 0;
    d->lineStart = 0;
    d->placed = 0;
    d->lineCards = 0;
    d->lineData = true;
    const GridCardViewPrimitive *root = rootOf(d->view);
    d->itemsPerLine = root ? root->getItemsPerLine() : 1;
    const bool horizontal = zvl_rows_run_down(d->view);
    const bool print = isPrintLayout();
    const QRect area = root ? root->rowsScrollAreaRect() : QRect();
    // Printed rows have no scroll area above them, so they start at 0.
    const int a = print ? 0 : (horizontal ? area.top() : area.left());
    const int areaEnd = horizontal ? area.bottom() : area.right();
    const int R = rowLength;
    const int s = scrollOffset;
    // An empty rectangle at the first line's start. With an area top of 30, a scroll offset of 10
    // and a row length of 300 in the horizontal flow, it lies at x 0, y 20, 300 wide and 0 high.
    // The across start of 0 tells appendNextGridRowRect that the line is still empty.
    scrollCursor() = flowRect(horizontal, 0, a - s, R - 1, a - s - 1);
    int top = 0;
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    // Top frozen rows begin below the new-item row. The sum has to match the one in
    // calculateFixedRows, which reserves the same room in the panel.
    if (!print && root && options && options->newRowPlace() == Zarvel::AtBeginning)
        top = const_cast<GridCardViewPrimitive *>(root)->calculateNewRowLength() + ZvlGridNewRowIndent;
    topFrozenCursor() = flowRect(horizontal, 0, top, R - 1, top - 1);
    // Also empty, its end being one less than its start. Bottom frozen rows start six past the
    // last coordinate of the scroll area.
    bottomFrozenCursor() = flowRect(horizontal, 0, areaEnd + 6, R - 1, areaEnd + 5);
}

// Places one row at the scroll cursor, wrapping to a new line when needed, and moves the cursor
// behind it. The result says whether the row still reaches the visible part; without a root it is
// false and rect stays as it was.
bool GridCardRowsLayoutEngine::appendNextGridRowRect(const GridRow &row, bool summary, Zarvel::ItemPosition,
                                                     QRect &rect)
{
    Q_D(GridCardRowsLayoutEngine);
    const GridCardViewPrimitive *root = rootOf(d->view);
    if (!root)
        return false;
    const bool horizontal = zvl_rows_run_down(d->view);
    const int R = rowLength();
    // Group and summary rows keep this full length. A data row replaces it with its card's size,
    // which lets several stand in one line.
    int across = R;
    int indent = 0;
    int length = 0;
    const bool dataRow = !summary && row.type() == GridRow::DataRow;
    if (summary) {
        length = root->calculateGridSummaryRowLength(row);
    } else {
        length = root->calculateGridRowLength(row, false);
        if (dataRow) {
            across = root->calculateGridRowSize(row);
            indent = root->getRowGroupIndent(row);
        }
    }
    QRect &cursor = scrollCursor();
    // The cursor's across start, and its along start.
    int x = acrossStart(horizontal, cursor);
    int y = alongStart(horizontal, cursor);
    // A line holds at most the cards per line the view counts with (the
    // maximum may leave room at its end), group and footer rows stand alone.
    const bool full = dataRow && d->lineCards >= d->itemsPerLine;
    // The test x > 0 keeps a card wider than the view from wrapping off an empty line; it is
    // placed there and overhangs. With a row length of 500 and cards of 200, the first two start
    // at 0 and 200, and the third wraps because 200 + 400 exceeds 500.
    const bool newLine = x > 0 && (R < across + x || full || !dataRow || !d->lineData);
    if (newLine) {
        x = 0;
        // lineLength still describes the line being closed, since the new row's length is added
        // further down. The new line thus starts below the longest card of the old one.
        y += d->lineLength;
        d->freeExtent -= d->lineLength;
        d->lineLength = 0;
    }
    // The group indent belongs to the first card of a line and widens its rectangle. With a card
    // of 200 and an indent of 20 it covers 0 to 219, and the next card starts at 220.
    const int size = dataRow && x == 0 ? across + indent : across;
    rect = flowRect(horizontal, x, y, x + size - 1, y + length - 1);
    cursor = flowRect(horizontal, x + size, y, x + size - 1, y - 1);
    d->lineLength = std::max(d->lineLength, length);
    if (newLine) {
        // This has to run before lineStart moves on and before the current row is counted in
        // placed. The range from lineStart to placed - 1 is then exactly the line just closed.
        alignItems();
        d->lineStart = d->placed;
        d->lineCards = 0;
    }
    d->lineCards += dataRow ? 1 : 0;
    d->lineData = dataRow;
    // What counts is where the line starts, not where it ends. With an extent of 300 and lines of
    // 120, the fourth line finds 300 - 360 = -60 left: it is refused at scroll offset 0 and
    // accepted at 70, where the sum is 10. A refused row is not counted in placed, so alignItems
    // leaves it out.
    const bool fits = d->freeExtent + scrollOffset() > 0;
    if (fits)
        ++d->placed;
    return fits;
}

// Works on the waiting rows of one line, before they are handed on, by changing their rectangles
// in place. It may make the cards equally long and then spread or push them across the free room.
void GridCardRowsLayoutEngine::alignItems()
{
    Q_D(GridCardRowsLayoutEngine);
    const int first = d->lineStart;
    const int last = d->placed - 1;
    // Nothing placed means nothing to align. Looking at the first entry is enough, since group and
    // summary rows stand alone in their lines.
    if (last < first || !isDataEntry(waitingRow(first).type))
        return;
    const GridCardViewOptions *cards = GridCardViewOptions::get(d->view);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    const bool horizontal = zvl_rows_run_down(d->view);
    const Qt::Alignment alignment = cards ? cards->itemAlignment() : Qt::Alignment(Qt::AlignLeft);
    const bool distributed = alignment & (horizontal ? Qt::AlignHCenter : Qt::AlignVCenter);
    const bool pushed = !distributed && (alignment & (horizontal ? Qt::AlignRight : Qt::AlignBottom));
    const bool autoHeight = options && options->rowAutoHeight();
    if (!distributed && !pushed && !autoHeight)
        return;
    if (autoHeight) {
        // With automatic row height, shorter cards grow to the longest in their line: lengths of
        // 80 and 120 both become 120. This touches the length along the scroll axis, so the free
        // room computed below is not affected.
        int longest = 0;
        for (int i = first; i <= last; ++i)
            longest = std::max(longest, alongLength(horizontal, waitingRow(i).rect));
        for (int i = first; i <= last; ++i) {
            QRect &r = waitingRow(i).rect;
            if (horizontal)
                r.setBottom(r.top() + longest - 1);
            else
                r.setRight(r.left() + longest - 1);
        }
    }
    const int count = last - first + 1;
    // Room left after the last card. With a row length of 500 and a last card ending at 399 it is
    // 100. Pushed cards use all of it, while two distributed cards get gaps of 100 / 3 = 33.
    const int free = rowLength() - acrossEnd(horizontal, waitingRow(last).rect) - 1;
    const int gap = distributed ? free / (count + 1) : (pushed ? free : 0);
    if (gap <= 0)
        return;
    for (int i = last; i >= first; --i) {
        WaitingRowParam &entry = waitingRow(i);
        if (!isDataEntry(entry.type))
            break;
        QRect &r = entry.rect;
        // The first card must not be translated: isFirstItem knows it by its across start of 0,
        // and without that its align offset would not be computed.
        if (i == first) {
            // The first card keeps its start: its item grows and the card
            // moves by the item's align offset.
            if (horizontal)
                r.setRight(r.right() + gap);
            else
                r.setBottom(r.bottom() + gap);
        } else {
            // Each distributed card moves by one gap more than the card before it. With gaps of 33
            // and cards of 200, the first is drawn at 33 to 232 and the second moves by 66 to 266
            // to 465, which leaves 33 between them.
            const int shift = distributed ? (i - first + 1) * gap : gap;
            r.translate(horizontal ? shift : 0, horizontal ? 0 : shift);
        }
    }
}

void GridCardRowsLayoutEngine::endUpdate()
{
    // No further row closes the last line, so it is aligned here, before the base class ends the
    // pass. If the last row was refused on a new line, that line is empty and the call does
    // nothing.
    alignItems();
    GridRowsLayoutEngine::endUpdate();
}

// --- item -------------------------------------------------------------------

GridCardRowLayoutItem::GridCardRowLayoutItem(GridCardRowsLayoutEngine *engine)
    : GridRowLayoutItem(engine)
{ }

GridCardRowLayoutItem::~GridCardRowLayoutItem() = default;

GridCardView *GridCardRowLayoutItem::cardView() const
{
    return qobject_cast<GridCardView *>(viewBase());
}

// How far the card is moved inside its own rectangle. It is 0 except for a first card that
// alignItems has widened.
int GridCardRowLayoutItem::alignOffset() const
{
    return m_alignOffset;
}

bool GridCardRowLayoutItem::isFirstItem() const
{
    // The engine's rectangle is unscrolled, so the test also holds while the view is scrolled
    // across the lines.
    return acrossStart(zvl_rows_run_down(cardView()), rect()) == 0;
}

// The casts of dataRowGP() elsewhere in this class are unchecked and depend on this type being
// created here.
GridDataRowPrimitive *GridCardRowLayoutItem::createDataRowGraphic()
{
    return new GridCardDataRowPrimitive(engine()->getRowsParent(), this);
}

GridGroupRowPrimitive *GridCardRowLayoutItem::createGroupGraphic()
{
    return new GridGroupRowPrimitive(engine()->getRowsParent(), this);
}

GridRowPrimitiveAbstract *GridCardRowLayoutItem::createSummaryPanelGraphic()
{
    // The item keeps this engine as well as the row's graphic: column changes are passed on to it,
    // and updateGroupSummaryLayout has it place the cells.
    setSummaryLayoutEngine(new GridCardSummaryLayoutEngine(cardView(), this));
    return new GridSummaryRowPrimitive(engine()->getRowsParent(), this);
}

void GridCardRowLayoutItem::columnCreated(const GridColumn *column)
{
    // Without a card there is nothing to register. Registering gives a field both its caption and
    // its cell, the pair that updateDataRowLayout places side by side.
    if (auto *card = static_cast<GridCardDataRowPrimitive *>(dataRowGP())) {
        // The caption acts on its column (sorting, grouping, its filter).
        card->registrCaptionGraphic(const_cast<GridColumn *>(column));
        card->registrColumnGraphic(column);
    }
    if (GridSummaryLayoutEngine *summary = summarylayoutEngine())
        summary->columnCreated(column);
}

void GridCardRowLayoutItem::columnDestroying(const GridColumn *column)
{
    if (auto *card = static_cast<GridCardDataRowPrimitive *>(dataRowGP())) {
        // Captions are kept under the column's address, so the entry has to go while the column is
        // being destroyed; otherwise the card would hold a stale key.
        card->unregistrColumnGraphic(column);
        card->unregistrCaptionGraphic(column);
    }
    if (GridSummaryLayoutEngine *summary = summarylayoutEngine())
        summary->columnDestroying(column);
}

GridCardColumnPrimitive *GridCardRowLayoutItem::primitiveForColumn(const GridColumnBase *column) const
{
    const auto *card = static_cast<const GridCardDataRowPrimitive *>(dataRowGP());
    return card ? card->captionGraphic(column) : nullptr;
}

// Lays out a card in steps that build on each other: the align offset, the card's rectangle, the
// title with its button, and then the visible fields from top to bottom.
void GridCardRowLayoutItem::updateDataRowLayout(bool show)
{
    // An item that led its line in one pass may stand further along in the next, so the old offset
    // must not survive.
    m_alignOffset = 0;
    GridRowLayoutItem::updateDataRowLayout(show);
    auto *card = static_cast<GridCardDataRowPrimitive *>(dataRowGP());
    GridCardView *view = cardView();
    GridCardViewPrimitive *root = rootOf(view);
    const GridCardViewOptions *cards = GridCardViewOptions::get(view);
    if (card && !show) {
        // Hosted editor widgets are real widgets: they leave with the card.
        for (GridTableCellPrimitive *cell : card->cellGraphics())
            cell->setVisibility(false);
        return;
    }
    if (!card || !root || !cards)
        return;
    const bool horizontal = zvl_rows_run_down(view);
    if (isFirstItem()) {
        const int size = horizontal ? rect().width() : rect().height();
        // What remains of the rectangle after the group indent and the card itself is the shift
        // added by alignItems. A rectangle of 253 with an indent of 20 and a card of 200 gives 33.
        m_alignOffset = size - root->getRowGroupIndent(gridRowValue()) - root->calculateGridRowSize(gridRowValue());
    }
    // Cards stand side by side: the row mask, made for full-length rows,
    // would clip all but the first.
    card->setMasked(false);
    // The rectangle must be set before paintContentRect is called below, which works from the
    // card's width and height.
    card->setRect(scrolledAcross(view, rect()));

    const double z = root->metrics().zoomFactor;
    const int p = cards->itemPadding();
    const QRect c = card->paintContentRect(true);
    const int x = c.left() + p;
    // Fields begin right under the title band. The title height follows the zoom but the padding
    // does not: padding 4 and title height 20 at zoom 1.5 put the first field 34 below the
    // content's top. titleRect uses the same sum, so the two must change together.
    int y = c.top() + p + int(cards->itemTitleHeight() * z);

    if (GridCardRowRemoveButtonPrimitive *button = card->removeButton()) {
        QRect title = card->titleRect();
        title.setRight(title.right() - headerMargin(view->gridWidget()));
        QSize size = button->sizeHint();
        // The button may not be taller than the title band, or it would cover the first field.
        size.setHeight(std::min(size.height(), title.height()));
        // The scene is laid out left to right; the control mirrors it.
        button->setRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, size, title));
        button->setVisibility(view->options() && view->options()->rowRemoveEnabled());
    }

    // The fields' heights when they follow their content.
    QList<int> heights;
    const int lines = root->lineCountInRow();
    const int itemType = type();
    // The heights lie in one flat list, a fixed number of lines per row. With 3 lines per row, row
    // 2 owns entries 6 to 8.
    if (lines >= 1 && (itemType == DataRow || itemType == FrozenDataRow) && rowIndex() >= 0) {
        const QList<quint16> &info = root->autoHeightInfo();
        const qsizetype start = qsizetype(rowIndex()) * lines;
        // A list too short for this row is not read at all; the fields then take their heights
        // from the header layout.
        if (start + lines <= info.size()) {
            for (int i = 0; i < lines; ++i)
                heights.append(info.at(start + i));
        }
    }
    const int u = int(root->metrics().cellSize.height() * z);
    const int cellWidth = root->itemCellWidth();
    const GridColumnHeaderLayout *header = view->headerLayout();
    int i = 0;
    if (header) {
        for (GridColumnHeaderItem *headerItem : header->items()) {
            const auto *column = qobject_cast<const GridColumn *>(headerItem->column());
            GridTableCellPrimitive *cell = column ? card->cellGraphic(column) : nullptr;
            GridCardColumnPrimitive *caption = column ? card->captionGraphic(column) : nullptr;
            if (!cell)
                continue;
            // Hidden fields advance neither y nor i. They leave no gap, and the index into heights
            // counts the visible fields alone.
            if (!headerItem->isVisible()) {
                if (caption)
                    caption->setVisibility(false);
                cell->setVisibility(false);
                cell->updateButtonLayout();
                continue;
            }
            // Without a measured height the field takes its row span in zoomed cell heights, at
            // least one: a span of 2 with cells of 24 gives 48.
            const int height = i < heights.size() ? heights.at(i) : std::max(1, headerItem->rowSpan()) * u;
            const QRect captionRect(x, y, headerItem->width(), height);
            if (caption) {
                caption->setRect(captionRect);
                caption->setVisibility(true);
                caption->updateLayout();
            }
            // right() is inclusive, so the cell starts one further on and touches its caption
            // without overlapping it.
            cell->setRect(QRect(captionRect.right() + 1, y, cellWidth, height));
            cell->setVisibility(true);
            cell->updateButtonLayout();
            cell->updateFont();
            y += height;
            ++i;
        }
    }
}

void GridCardRowLayoutItem::updateGroupRowLayout(bool show)
{
    GridRowLayoutItem::updateGroupRowLayout(show);
    GridGroupRowPrimitive *group = groupRowGP();
    GridCardView *view = cardView();
    GridCardViewPrimitive *root = rootOf(view);
    if (!show || !group || !root || !view->options())
        return;
    group->setMasked(false);
    group->setRect(scrolledAcross(view, rect()));
    const bool horizontal = zvl_rows_run_down(view);
    const int gh = zvl_get_group_height(gridRowValue().depth(), view->gridWidget(), *view->options());
    // Rows without a group indent give 0 here, which puts the button at the row's start.
    const int i = std::max(0, horizontal ? indentRect().width() : indentRect().height());
    const int side = ZvlGridGroupRowIndent;
    // The strip holds the expand button: it begins after the group indent, is one button wide and
    // as long as the group row is high. In the vertical flow its two axes change places.
    const QRect strip = horizontal ? QRect(QPoint(i, 0), QPoint(i + side - 1, gh - 1))
                                   : QRect(QPoint(0, i), QPoint(gh - 1, i + side - 1));
    // The scene is laid out left to right; the control mirrors it.
    if (GraphicPrimitive *button = group->branchButon())
        button->setRect(QStyle::alignedRect(Qt::LeftToRight, horizontal ? Qt::AlignCenter : Qt::AlignVCenter,
                                            QSize(side, side), strip));
}

void GridCardRowLayoutItem::updateGroupSummaryLayout(bool show)
{
    GridRowLayoutItem::updateGroupSummaryLayout(show);
    GridRowPrimitiveAbstract *summary = summaryRowGP();
    if (!show || !summary)
        return;
    summary->setMasked(false);
    summary->setRect(scrolledAcross(cardView(), rect()));
    if (GridSummaryLayoutEngine *cells = summarylayoutEngine())
        cells->updateCellsLayout();
}

// --- card -------------------------------------------------------------------

class GridCardDataRowPrimitivePrivate
{
public:
    // Children of the card: deleted with it or when their column goes.
    QHash<const GridColumnBase *, GridCardColumnPrimitive *> captions;
    GridCardRowRemoveButtonPrimitive *removeButton = nullptr;
};

GridCardDataRowPrimitive::GridCardDataRowPrimitive(GraphicPrimitive *parent, GridCardRowLayoutItem *item)
    : GridDataRowPrimitive(parent, item)
    , zvl_d_GridCardDataRowPrimitive(std::make_unique<GridCardDataRowPrimitivePrivate>())
{
    Q_D(GridCardDataRowPrimitive);
    d->removeButton = new GridCardRowRemoveButtonPrimitive(this);
}

GridCardDataRowPrimitive::~GridCardDataRowPrimitive()
{
    Q_D(GridCardDataRowPrimitive);
    // The pointer is cleared before the deletion, so removeButton() gives null while the button
    // goes. The captions are swapped out in the same way.
    delete std::exchange(d->removeButton, nullptr);
    // A caption's header editor widget is a real widget: it goes with it.
    for (GridCardColumnPrimitive *caption : std::exchange(d->captions, {})) {
        caption->deleteEditorGraphic();
        delete caption;
    }
}

GridCardView *GridCardDataRowPrimitive::cardView() const
{
    return item() ? qobject_cast<GridCardView *>(item()->viewBase()) : nullptr;
}

GridCardRowRemoveButtonPrimitive *GridCardDataRowPrimitive::removeButton() const
{
    Q_D(const GridCardDataRowPrimitive);
    return d->removeButton;
}

GridCardColumnPrimitive *GridCardDataRowPrimitive::captionGraphic(const GridColumnBase *column) const
{
    Q_D(const GridCardDataRowPrimitive);
    // A column without a caption gives null, which updateDataRowLayout and the item's
    // primitiveForColumn accept.
    return d->captions.value(column);
}

void GridCardDataRowPrimitive::registrCaptionGraphic(GridColumn *column)
{
    Q_D(GridCardDataRowPrimitive);
    // Registering a column twice keeps the first caption; a second one would replace the entry and
    // leave the first without an owner in the hash.
    if (!column || d->captions.contains(column))
        return;
    auto *caption = new GridCardColumnPrimitive(this, column);
    // The caption has no place yet. It stays hidden until updateDataRowLayout gives it a rectangle
    // and shows it.
    caption->setVisibility(false);
    caption->createEditorGraphic();
    d->captions.insert(column, caption);
}

void GridCardDataRowPrimitive::unregistrCaptionGraphic(const GridColumn *column)
{
    Q_D(GridCardDataRowPrimitive);
    if (GridCardColumnPrimitive *caption = d->captions.take(column)) {
        caption->deleteEditorGraphic();
        delete caption;
    }
}

// Left empty because the card paints its own background, title line and focus frame in paintEvent.
void GridCardDataRowPrimitive::updateBorder()
{ }

// The card's drawn part in its own coordinates: the rectangle loses the group indent, then the
// align offset, then the margin. With a width of 253, an indent of 20, an offset of 33 and a
// margin of 5, it runs from 58 to 247, which is 190 or the card of 200 without its margins.
QRect GridCardDataRowPrimitive::paintContentRect(bool withMargin) const
{
    QRect r(0, 0, width(), height());
    const auto *cardItem = static_cast<const GridCardRowLayoutItem *>(item());
    const bool horizontal = zvl_rows_run_down(cardView());
    // The group indent before the first card of a line is not the card's.
    if (cardItem && cardItem->indentRect().isValid()) {
        if (horizontal)
            r.setLeft(cardItem->indentRect().right() + 1);
        else
            r.setTop(cardItem->indentRect().bottom() + 1);
    }
    if (cardItem) {
        if (horizontal)
            r.setLeft(r.left() + cardItem->alignOffset());
        else
            r.setTop(r.top() + cardItem->alignOffset());
    }
    if (withMargin) {
        const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
        const int m = cards ? cards->itemMargin() : 0;
        r.adjust(m, m, -m, -m);
    }
    return r;
}

QRect GridCardDataRowPrimitive::titleRect() const
{
    const QRect c = paintContentRect(true);
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    const GridCardViewPrimitive *root = rootOf(cardView());
    const int p = cards ? cards->itemPadding() : 0;
    const int t = cards ? int(cards->itemTitleHeight() * (root ? root->metrics().zoomFactor : 1.0)) : 0;
    // The band ends one above the first field. A title height of 0 gives an empty rectangle.
    return QRect(QPoint(c.left() + p, c.top() + p), QPoint(c.right() - p, c.top() + p + t - 1));
}

QString GridCardDataRowPrimitive::titleText() const
{
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    // A card is a record: the group rows before it in the grid do not count.
    const int record = item() ? item()->gridRowValue().record() : -1;
    return QStringLiteral("%1 %2").arg(cards ? cards->itemTitleText() : QString()).arg(record);
}

// Draws the card's surface with its shadow, from a pixmap kept by the root where there is one. A
// missing pixmap is painted once and stored for later calls with the same rectangle and brush.
void GridCardDataRowPrimitive::paintBackground(QPainter &painter, const QRect &box)
{
    const GridCardViewPrimitive *root = rootOf(cardView());
    const GridCardViewOptions *cards = GridCardViewOptions::get(cardView());
    const int m = cards ? cards->itemMargin() : 0;
    // The box comes without its margin. Adding it back gives the shadow room to spread around the
    // card inside the pixmap.
    const QRect outer = box.adjusted(-m, -m, m, m);
    const QWidget *widget = cardView() ? cardView()->gridWidget() : nullptr;
    const QPalette palette = widget ? widget->palette() : QPalette();
    const QBrush brush = palette.brush(QPalette::AlternateBase);
    QPixmap background;
    if (!root || !root->getItemBackgroundPixmap(outer, brush, background)) {
        QPixmap plain(outer.size());
        plain.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is passed to the effect; a
            // pixmap should not be read while a painter is still active on it.
            QPainter p(&plain);
            p.fillRect(QRect(QPoint(m, m), box.size()), brush);
        }
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(QColor(40, 40, 40, 245));
        shadow->setOffset(0, 3);
        shadow->setBlurRadius(15);
        background = zvl_apply_effect_to_pixmap(plain, shadow, 1.0);
        if (root)
            root->addItemBackgroundPixmap(outer, brush, background);
    }
    painter.drawPixmap(outer.topLeft(), background);
}

void GridCardDataRowPrimitive::paintEvent(QPainter &painter)
{
    GridCardView *view = cardView();
    if (!view)
        return;
    const QWidget *widget = view->gridWidget();
    const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : Qt::LeftToRight;
    // Right to left the control mirrors the cards and their cells, not what
    // a card paints inside itself: its own parts are turned here.
    const QRect area(0, 0, width(), height());
    // With a card area 300 wide, a part at 0 to 99 moves to 200 to 299 when the direction is right
    // to left, and stays put otherwise.
    const auto visual = [direction, area](const QRect &r) { return QStyle::visualRect(direction, area, r); };
    const QRect box = visual(paintContentRect(true));
    paintBackground(painter, box);
    const QPalette shade = GridBase::themeManager() ? GridBase::themeManager()->shadePalette() : QPalette();
    const QPalette palette = widget ? widget->palette() : QPalette();
    const int hm = headerMargin(widget);
    const QRect title = visual(titleRect());
    painter.save();
    // The title band: a light band under a darker line.
    painter.fillRect(title, shade.color(QPalette::Light));
    painter.setPen(QPen(shade.color(QPalette::Dark), 1));
    painter.drawLine(title.bottomLeft(), title.bottomRight());
    // Text is laid out by the direction, as the styles do.
    QTextOption option(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter));
    option.setTextDirection(direction);
    painter.drawText(QRectF(title.left() + hm, title.top(), title.width() - 2 * hm, title.height()), titleText(), option);
    // The focused card's frame; the captions paint themselves.
    if (item() && item()->isRowFocused()) {
        // The pen is 2 wide and centred on its path, so drawing the frame 1 further in keeps it
        // inside the box.
        painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

// --- caption --------------------------------------------------------------------

GridCardColumnPrimitive::GridCardColumnPrimitive(GridDataRowPrimitive *parent, GridColumn *column)
    : GridColumnPrimitive(parent, column)
    , m_card(parent)
{ }

GridCardColumnPrimitive::~GridCardColumnPrimitive() = default;

GridColumn *GridCardColumnPrimitive::column() const
{
    return qobject_cast<GridColumn *>(GridColumnPrimitive::column());
}

GridCardView *GridCardColumnPrimitive::view() const
{
    return qobject_cast<GridCardView *>(GridColumnPrimitive::view());
}

void GridCardColumnPrimitive::paintEvent(QPainter &painter)
{
    GridColumnPrimitive::paintEvent(painter);
}

void GridCardColumnPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    if (!event)
        return;
    // The event arrives accepted by default. Ignoring it first lets the check after the base call
    // tell whether the base class took the press.
    event->ignore();
    GridColumnPrimitive::mousePressEvent(pos, event);
    // A press the base class has handled must not also move the focus; neither does one that fails
    // the left-button check.
    if (event->isAccepted() || !checkClickEvent(event, false, Qt::LeftButton))
        return;
    GridCardView *v = view();
    const GridColumn *c = column();
    const GridRowLayoutItem *item = m_card ? m_card->item() : nullptr;
    if (!v || !c || !item || v->isDestroying())
        return;
    // The focus move reaches the host's signals: nothing of this caption is
    // touched afterwards.
    v->setCellFocus(item->rowIndex(), c->index(), event->modifiers(), GridEditor::NotActivate);
}

void GridCardColumnPrimitive::doClick(QMouseEvent *)
{
    // A caption labels its field: the press focused the field's cell.
}

ColumnMovePosition GridCardColumnPrimitive::getMovePositionByPoint(const QPoint &pos, bool rowMoveAllowed) const
{
    // The zone is always judged vertically, because captions stand one under another in a card
    // whichever way the view flows.
    return zvl_get_column_layout_zone(this, pos, Qt::Vertical, rowMoveAllowed);
}

// --- remove button ------------------------------------------------------------

GridCardRowRemoveButtonPrimitive::GridCardRowRemoveButtonPrimitive(GridCardDataRowPrimitive *card)
    : GridCloseButtonPrimitive(card)
    , m_card(card)
{ }

GridCardRowRemoveButtonPrimitive::~GridCardRowRemoveButtonPrimitive() = default;

void GridCardRowRemoveButtonPrimitive::doClick(QMouseEvent *)
{
    GridCardView *view = m_card ? m_card->cardView() : nullptr;
    const GridRowLayoutItem *item = m_card ? m_card->item() : nullptr;
    // Removing a record is refused while a new row is being edited.
    if (!view || !item || view->isNewRowEditing())
        return;
    view->removeRowByIndex(item->rowIndex());
}

// --- new-item row ---------------------------------------------------------------

GridCardNewRowPrimitive::GridCardNewRowPrimitive(GridCardView *view, GraphicPrimitive *parent)
    : GridNewRowPrimitive(view, parent)
    , m_view(view)
{ }

QRect GridCardNewRowPrimitive::getLayoutItemRect() const
{
    const GridCardViewPrimitive *root = rootOf(m_view);
    if (!root)
        return GridNewRowPrimitive::getLayoutItemRect();
    // A default GridRow stands in for the record that does not exist yet, so the editor gets the
    // size of an ordinary card, centred in the panel.
    const QSize card(root->calculateGridDataRowWidth(GridRow()), root->calculateGridDataRowHeight(GridRow()));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, card, rect());
}

// --- rows panel -------------------------------------------------------------------

class GridCardRowsPrimitivePrivate
{
public:
    GridCardView *view = nullptr;
    std::unique_ptr<GridCardRowsLayoutEngine> engine;
    GridCardNewRowPrimitive *newRowPanel = nullptr;
    // Room kept free for the new-item row before and after the scrolled cards. At most one of the
    // two is non-zero, as the row has one place at a time.
    int topFixedIndent = 0;
    int bottomFixedIndent = 0;
};

GridCardRowsPrimitive::GridCardRowsPrimitive(GridCardView *view, GraphicPrimitive *parent)
    : GridRowsPrimitiveAbstract(parent)
    , zvl_d_GridCardRowsPrimitive(std::make_unique<GridCardRowsPrimitivePrivate>())
{
    Q_D(GridCardRowsPrimitive);
    d->view = view;
    d->newRowPanel = new GridCardNewRowPrimitive(view, this);
    d->newRowPanel->setVisibility(false);
    d->engine = std::make_unique<GridCardRowsLayoutEngine>(view, this);
    d->engine->initialize();
}

GridCardRowsPrimitive::~GridCardRowsPrimitive()
{
    Q_D(GridCardRowsPrimitive);
    // The cards are our children: the engine's items let them go while we
    // are whole.
    d->engine.reset();
    delete std::exchange(d->newRowPanel, nullptr);
}

GridRowsLayoutEngineInterface *GridCardRowsPrimitive::layoutEngine() const
{
    Q_D(const GridCardRowsPrimitive);
    // The handle is made from a plain pointer; the panel's unique_ptr still owns the engine.
    return zvl_rows_layout_handle(d->engine.get());
}

GridCardRowsLayoutEngine *GridCardRowsPrimitive::engine() const
{
    Q_D(const GridCardRowsPrimitive);
    return d->engine.get();
}

GridCardNewRowPrimitive *GridCardRowsPrimitive::newRowPanel() const
{
    Q_D(const GridCardRowsPrimitive);
    return d->newRowPanel;
}

int GridCardRowsPrimitive::topFixedIndent() const
{
    Q_D(const GridCardRowsPrimitive);
    return d->topFixedIndent;
}

int GridCardRowsPrimitive::bottomFixedIndent() const
{
    Q_D(const GridCardRowsPrimitive);
    return d->bottomFixedIndent;
}

void GridCardRowsPrimitive::calculateFixedRows()
{
    Q_D(GridCardRowsPrimitive);
    // Both values are cleared first, so that moving or switching off the new-item row leaves no
    // old room behind.
    d->topFixedIndent = 0;
    d->bottomFixedIndent = 0;
    GridCardViewPrimitive *root = rootOf(d->view);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!root || !options)
        return;
    const int L = root->calculateNewRowLength() + ZvlGridNewRowIndent;
    if (options->newRowPlace() == Zarvel::AtBeginning)
        d->topFixedIndent += L;
    else if (options->newRowPlace() == Zarvel::AtEnd)
        d->bottomFixedIndent += L;
}

// Places or hides the new-item panel. It reads bottomFixedIndent, so calculateFixedRows has to run
// first, as updateLayout does.
void GridCardRowsPrimitive::updateFixedLayout()
{
    Q_D(GridCardRowsPrimitive);
    GridCardViewPrimitive *root = rootOf(d->view);
    const GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (!root || !options)
        return;
    const bool horizontal = zvl_rows_run_down(d->view);
    const int W = horizontal ? width() : height();
    const int L = root->calculateNewRowLength();
    const QRect area = root->rowsScrollAreaRect();
    const int areaEnd = horizontal ? area.bottom() : area.right();
    const Zarvel::ItemPosition place = options->newRowPlace();
    if (place == Zarvel::AtBeginning) {
        // While a new row is being edited the panel is hidden but keeps its place.
        d->newRowPanel->setVisibility(!d->engine->isNewRowEditing());
        d->newRowPanel->setRect(flowRect(horizontal, 0, 0, W - 1, L - 1));
    } else if (place == Zarvel::AtEnd) {
        d->newRowPanel->setVisibility(!d->engine->isNewRowEditing());
        // B is one past the end of the reserved strip, and the panel takes the last L of it. With
        // an area end of 399, a length of 120 and an indent of 10, B is 530 and the panel covers
        // 410 to 529, leaving 400 to 409 as the gap.
        const int B = d->bottomFixedIndent + areaEnd + 1;
        d->newRowPanel->setRect(flowRect(horizontal, 0, B - L, W - 1, B - 1));
    } else {
        d->newRowPanel->setVisibility(false);
        d->newRowPanel->setRect(QRect(0, 0, -1, -1));
    }
}

void GridCardRowsPrimitive::updateLayout()
{
    Q_D(GridCardRowsPrimitive);
    calculateFixedRows();
    updateFixedLayout();
    // The rows are updated last, after the fixed row's room has been settled.
    if (GridCardViewPrimitive *root = rootOf(d->view))
        root->updateRows(true);
}

// Makes a separate engine for printing, so that a print pass leaves the state of the one on screen
// alone. It has no parent for row graphics, and the caller owns it.
GridCardRowsLayoutEngine *GridCardRowsPrimitive::createPrinterLayoutEngine() const
{
    Q_D(const GridCardRowsPrimitive);
    auto *engine = new GridCardRowsLayoutEngine(d->view, nullptr);
    engine->initialize();
    return engine;
}

std::unique_ptr<GridRowsLayoutEngineInterface> GridCardRowsPrimitive::createPrinterLayout() const
{
    // The new engine goes straight into a unique_ptr, and its ownership passes on with the
    // returned handle.
    return zvl_rows_layout_handle(std::unique_ptr<GridRowsLayoutEngine>(createPrinterLayoutEngine()));
}
