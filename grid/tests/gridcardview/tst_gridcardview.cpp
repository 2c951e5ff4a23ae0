// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <gridcardrows.h>
#include <gridcardsummary.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <gridcolumnheaderlayout.h>
#include <gridmodelcontroller.h>
#include <gridtablecellprimitive.h>
#include <grideditor.h>
#include <grideventargs.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridrowlayoutitem.h>
#include <gridsummarylayout.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtGui/qpixmapcache.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qscrollbar.h>

#include <algorithm>
#include <memory>

namespace
{
// Fixed sizes so that a card's size is known without asking the view:
// caption 60 + cell 100 + 2 × (margin 10 + padding 5).
constexpr int CaptionWidth = 60;
constexpr int CellWidth = 100;
// This comes to 190 pixels, the distance from one card's left edge to the next. The painted box is
// 20 narrower, 170, because the margins on both sides belong to the step and not to the box.
constexpr int CardWidth = CaptionWidth + CellWidth + 2 * (10 + 5);

// Item (r, c) holds the text r * 10 + c, so row 2, column 1 reads "21". The tests name a record by
// this text after rows have moved or been edited. The texts stay unique only up to ten columns.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    }
    return model;
}

// A shown card grid whose viewport is `width` × `height` pixels.
struct CardFixture
{
    // The order matters: the view type comes first because it makes the root view, the model comes
    // before the width loop because the loop runs over the view's columns, and the viewport is
    // sized last, once the grid is shown and its frame can be measured.
    CardFixture(int rows, int columns, int width, int height, CardGrid::GridViewType type = CardGrid::CardView)
        : model(makeModel(rows, columns))
    {
        grid.setViewType(type);
        view = qobject_cast<GridCardView *>(grid.rootView());
        view->options()->setCellWidth(CellWidth);
        // The cards' places are counted from the top of the view: no
        // group-by box above them.
        view->options()->setGroupsHeader(false);
        view->setModel(model.get());
        // In a card a column's width is the width of its caption. The width of the cell beside it
        // comes from the cell width option set above, the same for every field.
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(CaptionWidth);
        grid.show();
        setViewportSize(width, height);
    }

    // Sizes the viewport and not the grid, as the cards are laid out in the viewport. It gives up
    // quietly after three rounds, so a test that depends on the exact size has to compare it
    // itself, as cardsPerLine does.
    void setViewportSize(int width, int height)
    {
        // The bars come and go with the size: again until it holds.
        for (int i = 0; i < 3 && grid.viewport()->size() != QSize(width, height); ++i) {
            // Adds what the grid needs around its viewport to the wanted size. With a grid 1020
            // wide around a viewport of 1000, a wanted 600 becomes 620. If a scroll bar then comes
            // or goes, the difference has changed and the next round measures it anew.
            grid.resize(width + grid.width() - grid.viewport()->width(),
                        height + grid.height() - grid.viewport()->height());
            settle();
        }
    }

    // Lets posted layout and paint events run, gives timers 30 ms to fire, then handles what those
    // have posted. Positions read before this may still be those of the old layout.
    void settle()
    {
        QCoreApplication::processEvents();
        QTest::qWait(30);
        QCoreApplication::processEvents();
    }

    GridCardViewPrimitive *root() const { return view->layout(); }
    // Null if the rows panel is of another type. The callers use the result unchecked, so this is
    // for card layouts only.
    GridCardRowsPrimitive *rows() const { return dynamic_cast<GridCardRowsPrimitive *>(root()->rowsPanel()); }

    // The shown cards by row index.
    QMap<int, GridCardDataRowPrimitive *> cards() const
    {
        // A sorted map, so that firstKey() is the first shown row. The keys are grid rows, which
        // count group rows too: with one open group on top, the first record's card is at key 1.
        // The map is built afresh on each call, so call again after a layout change instead of
        // keeping a card.
        QMap<int, GridCardDataRowPrimitive *> result;
        GridCardRowsLayoutEngine *engine = rows()->engine();
        for (int i = 0; i < engine->getVirtualRowsCount(); ++i) {
            GridRowLayoutItem *item = engine->getVirtualRowByIndex(i);
            // Virtual rows include group and summary rows. The pointer is cast before the type is
            // known, but it is used only after the test for DataRow below.
            auto *card = static_cast<GridCardDataRowPrimitive *>(item->dataRowGP());
            if (item->type() == GridRowLayoutItem::DataRow && card && card->visibility())
                result.insert(item->rowIndex(), card);
        }
        return result;
    }

    // The card's own box (inside its margin) in viewport coordinates, left
    // to right whatever the direction.
    QRect box(int row) const
    {
        // A row that is scrolled away or hidden has no entry, and the null card leads to an
        // invalid rectangle. Tests can therefore use isValid() to ask whether a card is shown.
        GridCardDataRowPrimitive *card = cards().value(row);
        if (!card)
            return QRect();
        // The rectangle is in the card's own coordinates and starts after the margin. Only its
        // corner needs mapping, since the size is the same in both systems: the first card of an
        // unscrolled view gives (10, 10).
        const QRect inner = card->paintContentRect(true);
        return QRect(card->mapToSite(inner.topLeft()), inner.size());
    }

    // The point of a cell's middle in viewport coordinates, as the user
    // sees it (mirrored right to left).
    QPoint cellCentre(int row, int column) const
    {
        GridCardDataRowPrimitive *card = cards().value(row);
        auto *c = card ? qobject_cast<GridColumn *>(view->getColumn(column)) : nullptr;
        GridTableCellPrimitive *cell = c ? card->cellGraphic(c) : nullptr;
        // The point lies outside the viewport, so a click test that first checks that the viewport
        // contains its target fails there and does not click somewhere else.
        if (!cell)
            return QPoint(-1, -1);
        const QPoint site = cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2));
        return GridViewport::get(&grid)->visualPos(site);
    }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // Null when the summary panel is not a card footer. Like the cards, it is looked up on each
    // call.
    GridCardFooterSummaryPrimitive *footer() const
    {
        return dynamic_cast<GridCardFooterSummaryPrimitive *>(root()->summaryPanel());
    }
    // Laid out and painted, so that the shown summary boxes have loaded.
    void paint()
    {
        settle();
        // Grabbing renders the grid at once into a picture that is thrown away. The events handled
        // afterwards are those the painting itself has posted.
        grid.grab();
        QCoreApplication::processEvents();
    }
    // A primitive's rectangle in viewport coordinates, left to right.
    static QRect siteRect(const GraphicPrimitive *primitive)
    {
        // Takes the origin through mapToSite and the size from the primitive's own rectangle.
        // Nothing is mirrored here: for the place the user sees, pass the result through the
        // viewport's visualRect.
        return QRect(primitive->mapToSite(QPoint(0, 0)), primitive->rect().size());
    }

    // Members are destroyed in reverse order, so the grid goes before the model it shows. Keep the
    // model declared first. The view is borrowed from the grid, and a test that changes the view
    // type must ask the grid for its root view again.
    std::unique_ptr<QStandardItemModel> model;
    CardGrid grid;
    GridCardView *view = nullptr;
};
} // namespace


// Each test builds its own CardFixture, so no grid or model passes from one to the next. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class tst_GridCardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsPerLine_data();
    void cardsPerLine();
    void cardGeometry();
    void lineAlignment_data();
    void lineAlignment();
    void verticalFlow();
    void groupedLines();
    void titlesNumberRecords_data();
    void titlesNumberRecords();
    void scrollingAndResizing();
    void optionClamps();
    void navigation_data();
    void navigation();
    void clickFocusesCell();
    void editCell();
    void rightToLeft();
    void backgroundCache();
    void removeButton();
    void modelChangesWhileShown_data();
    void modelChangesWhileShown();
    void viewDroppedWhileEditing();
    void footerSummaries_data();
    void footerSummaries();
    void groupSummaries_data();
    void groupSummaries();
    void summaryColumnRemovedInsideItsTextHandler();
};

void tst_GridCardView::cardsPerLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("perLine");

    // 1000 / 190 = 5 cards fit.
    QTest::newRow("as many as fit") << 1000 << 1 << 10 << 5;
    // Five cards would fit into 1000 pixels, but the maximum of 3 cuts the line.
    QTest::newRow("capped by the maximum") << 1000 << 1 << 3 << 3;
    QTest::newRow("exactly five") << 950 << 1 << 10 << 5;
    // 949 / 190 is 4 in whole cards. Together with the row above, where 5 × 190 is exactly 950,
    // this pins the limit to the pixel.
    QTest::newRow("one pixel short of five") << 949 << 1 << 10 << 4;
    // 150 / 190 gives no whole card, and the minimum of 1 lifts that to one. The card is then 40
    // pixels wider than the view, which brings in the across bar.
    QTest::newRow("card wider than the view") << 150 << 1 << 10 << 1;
    QTest::newRow("negative maximum: one per line") << 1000 << 1 << -1 << 1;
    // The minimum wins over what fits: 7 × 190 = 1330 pixels in a view of 1000, so 330 have to be
    // scrolled.
    QTest::newRow("minimum beyond the width") << 1000 << 7 << 10 << 7;
}

void tst_GridCardView::cardsPerLine()
{
    QFETCH(int, width);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, perLine);

    // Three cards more than a line holds, so that a second line begins in every case. With five
    // per line there are 8 cards, and rows 5 to 7 stand in the second line.
    const int rows = perLine + 3;
    CardFixture f(rows, 3, width, 900);
    f.view->cardOptions()->setMinimumItemCount(minimum);
    f.view->cardOptions()->setMaximumItemCount(maximum);
    f.settle();

    // The expected counts hold for this exact width only, and the fixture does not report a size
    // it could not reach.
    QCOMPARE(f.grid.viewport()->width(), width);
    QCOMPARE(f.root()->getItemsPerLine(), perLine);
    const QRect first = f.box(0);
    QCOMPARE(first.topLeft(), QPoint(10, 10));
    for (int row = 0; row < rows; ++row) {
        const QRect box = f.box(row);
        QVERIFY2(box.isValid(), qPrintable(QString::number(row)));
        QCOMPARE(box.size(), first.size());
        QCOMPARE(box.left(), 10 + (row % perLine) * CardWidth);
        QCOMPARE(box.top(), 10 + (row / perLine) * (first.height() + 20));
    }

    // The across bar reaches the cards a line holds beyond the view.
    const QScrollBar *bar = f.grid.horizontalScrollBar();
    const int viewWidth = f.grid.viewport()->width();
    const int overflow = std::max(0, perLine * CardWidth - viewWidth);
    QCOMPARE(bar->maximum(), overflow);
    if (overflow > 0) {
        QCOMPARE(bar->pageStep(), viewWidth);
        QCOMPARE(bar->singleStep(), viewWidth / 3);
        // Scrolled to the end, the line's last card ends inside the view.
        f.grid.horizontalScrollBar()->setValue(overflow);
        f.settle();
        const QRect last = f.box(perLine - 1);
        // QRect::right() is the last pixel inside, hence the 1 taken off. With seven cards, the
        // box's right edge and its margin end at 1330 - 330 - 1 = 999, the last pixel of a view
        // 1000 wide.
        QCOMPARE(last.right() + 10, perLine * CardWidth - overflow - 1);
        QVERIFY(last.right() < viewWidth);
    }
}

void tst_GridCardView::cardGeometry()
{
    CardFixture f(4, 3, 1000, 600);
    const GridCardViewOptions *options = f.view->cardOptions();
    GridCardDataRowPrimitive *card = f.cards().value(3);
    QVERIFY(card);
    QCOMPARE(card->titleText(), QStringLiteral("Record 3"));
    QCOMPARE(f.cards().value(0)->titleText(), QStringLiteral("Record 0"));

    const QRect box = card->paintContentRect(true);
    const int p = options->itemPadding();
    const int t = options->itemTitleHeight();
    // The title, caption and cell rectangles and the content box are all in the card's own
    // coordinates here, so they are compared without mapping.
    QCOMPARE(card->titleRect(), QRect(box.left() + p, box.top() + p, box.width() - 2 * p, t));

    // Each field: its caption at the left, its cell beside it; the fields
    // stack under the title without gaps and fill the card down to its
    // padding.
    int y = box.top() + p + t;
    QList<QRect> captions;
    for (int c = 0; c < 3; ++c) {
        const auto *column = qobject_cast<GridColumn *>(f.view->getColumn(c));
        GridTableCellPrimitive *cell = card->cellGraphic(column);
        QVERIFY(cell && cell->visibility());
        const GridCardColumnPrimitive *caption = card->captionGraphic(column);
        QVERIFY(caption && caption->visibility());
        QCOMPARE(caption->column(), column);
        captions << caption->rect();
        QCOMPARE(caption->rect().topLeft(), QPoint(box.left() + p, y));
        QCOMPARE(caption->rect().width(), CaptionWidth);
        QCOMPARE(cell->rect().left(), box.left() + p + CaptionWidth);
        QCOMPARE(cell->rect().width(), CellWidth);
        QCOMPARE(cell->rect().top(), y);
        QCOMPARE(cell->rect().height(), caption->rect().height());
        QVERIFY(cell->rect().height() > 0);
        // The next field must begin exactly where this cell ends. Adding up the real heights keeps
        // the test free of a fixed line height, which depends on the font.
        y += cell->rect().height();
    }
    // After the loop y is the first pixel below the last field. With the bottom padding added, the
    // box's last pixel is one less, as QRect::bottom() is inclusive.
    QCOMPARE(y + p - 1, box.bottom());

    // A hidden field leaves the card and the card shrinks by its line.
    const int height = box.height();
    // Both heights are copied before the field is hidden, since the old rectangles cannot be asked
    // for after the new layout.
    const int line = captions.at(1).height();
    f.view->getColumn(1)->setVisible(false);
    f.settle();
    // Fetched again because the layout has changed since. The hidden field's caption and cell are
    // still found on the card, only not visible.
    card = f.cards().value(3);
    QVERIFY(!card->captionGraphic(f.view->getColumn(1))->visibility());
    QVERIFY(!card->cellGraphic(qobject_cast<GridColumn *>(f.view->getColumn(1)))->visibility());
    QCOMPARE(card->paintContentRect(true).height(), height - line);
}

void tst_GridCardView::lineAlignment_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    // The left edges of the three boxes in a full line, margin of 10 included.
    QTest::addColumn<QList<int>>("lefts");

    // 611 pixels hold 3 cards (570) and leave 41: distributed, the gap is
    // 41 / 4 = 10 and 11 pixels stay at the end.
    QTest::newRow("left") << 611 << int(Qt::AlignLeft) << QList<int>{ 10, 200, 390 };
    // The gap of 10 stands before each card, not only before the first: 10 + 10 = 20, then 20 +
    // 190 + 10 = 220, then 420.
    QTest::newRow("centre") << 611 << int(Qt::AlignHCenter) << QList<int>{ 20, 220, 420 };
    // All 41 spare pixels go before the first card: 41 + 10 = 51, and the others follow at the
    // plain step of 190.
    QTest::newRow("right") << 611 << int(Qt::AlignRight) << QList<int>{ 51, 241, 431 };
    // The flag says nothing about the horizontal, so the line stays at the left.
    QTest::newRow("vertical centre only") << 611 << int(Qt::AlignVCenter) << QList<int>{ 10, 200, 390 };
    QTest::newRow("exact fit") << 570 << int(Qt::AlignHCenter) << QList<int>{ 10, 200, 390 };
}

void tst_GridCardView::lineAlignment()
{
    QFETCH(int, width);
    QFETCH(int, alignment);
    QFETCH(QList<int>, lefts);

    // Seven cards: two full lines and a last one of one card, aligned too.
    CardFixture f(7, 3, width, 800);
    f.view->cardOptions()->setItemAlignment(Qt::Alignment(alignment));
    f.settle();
    QCOMPARE(f.root()->getItemsPerLine(), 3);
    for (int row = 0; row < 6; ++row)
        QCOMPARE(f.box(row).left(), lefts.at(row % 3));
    // 170 pixels for every card, the single one in the last line included: spare room moves cards
    // apart but does not widen them.
    for (int row = 0; row < 7; ++row)
        QCOMPARE(f.box(row).width(), CardWidth - 20);

    // The last line's one card has more spare room than the full lines: 611 - 190 = 421. Centred,
    // half of it stands before the card, 210 + 10 = 220; at the right all of it does, 421 + 10 =
    // 431.
    const int free = width - CardWidth - 0;
    int lastLeft = 10;
    if (alignment & Qt::AlignHCenter)
        lastLeft += free / 2;
    else if (alignment & Qt::AlignRight)
        lastLeft += free;
    QCOMPARE(f.box(6).left(), lastLeft);
}

void tst_GridCardView::verticalFlow()
{
    // Cards stack downwards in a line and the lines follow to the right.
    CardFixture f(7, 3, 900, 700, CardGrid::CardViewVertical);
    const QRect first = f.box(0);
    QVERIFY(first.isValid());
    const int cardHeight = first.height() + 20;
    // Whole cards in the viewport's height of 700. The height of a card depends on the font, so
    // the count is worked out from the first card instead of being written down.
    const int perLine = 700 / cardHeight;
    QCOMPARE(f.root()->getItemsPerLine(), perLine);
    for (int row = 0; row < 7; ++row) {
        // The same sums as in the horizontal flow with the axes exchanged: the remainder gives the
        // place down the line, the quotient the line's place across.
        QCOMPARE(f.box(row).top(), 10 + (row % perLine) * cardHeight);
        QCOMPARE(f.box(row).left(), 10 + (row / perLine) * CardWidth);
    }
    // Navigation follows the fields and the records, not the screen.
    QVERIFY(f.view->setCellFocus(1, 1));
    // Down goes from field 1 to field 2 of the same record, and Right then goes from record 1 to
    // record 2, although the next record's card comes below and not beside it in this flow.
    f.view->navigateDown();
    QCOMPARE(f.view->focusedColumnIndex(), 2);
    f.view->navigateRight();
    QCOMPARE(f.view->focusedRowIndex(), 2);
}

void tst_GridCardView::groupedLines()
{
    CardFixture f(12, 3, 1000, 900);
    // The first field gets just two values, six records each, so that grouping by it makes two
    // groups of equal size.
    for (int r = 0; r < 12; ++r)
        f.model->item(r, 0)->setText(r < 6 ? QStringLiteral("a") : QStringLiteral("b"));
    auto *column = qobject_cast<GridColumn *>(f.view->getColumn(0));
    column->setGroupIndex(0);
    // A closed group's records are not grid rows, and the indexes used below count on both groups
    // being open.
    f.view->modelController()->expandAllGroup();
    const int g = f.root()->getRowGroupIndent(GridRow());
    QVERIFY(g > 0);
    // Room for four cards after the group indent, not five.
    f.setViewportSize(g + 4 * CardWidth + 5, 900);
    f.settle();
    QCOMPARE(f.root()->getItemsPerLine(), 4);

    // Grid rows: group a at 0, its records 1-6, group b at 7, records 8-13.
    int count = 0;
    // The call returns the first grid row of the line that holds the given row, and the line's
    // length through the pointer. Group a's records 1-6 break into 1-4 and 5-6, so row 5 opens a
    // line of two and row 3 belongs to the line from 1.
    QCOMPARE(f.root()->alignGridRowIndex(5, &count), 5);
    QCOMPARE(count, 2);
    QCOMPARE(f.root()->alignGridRowIndex(3, &count), 1);
    QCOMPARE(count, 4);
    // Lines are counted from each group's start, not from the top: group b's records break into
    // 8-11 and 12-13.
    QCOMPARE(f.root()->alignGridRowIndex(12, &count), 12);
    QCOMPARE(count, 2);
    QCOMPARE(f.root()->alignGridRowIndex(7, &count), 7);
    QCOMPARE(count, 1);

    // A group row stands alone in its line; the first card of each line
    // carries the group indent, the others follow it.
    const QRect first = f.box(1);
    QCOMPARE(first.left(), g + 10);
    QCOMPARE(f.box(2).left(), g + 10 + CardWidth);
    QCOMPARE(f.box(5).left(), g + 10);
    QVERIFY(f.box(5).top() > first.bottom());
    QCOMPARE(f.box(8).left(), g + 10);
    QVERIFY(f.box(8).top() > f.box(6).bottom());
    QCOMPARE(f.box(6).top(), f.box(5).top());
    const QPixmap shot = f.grid.grab();
    // Writes the picture to the path in this variable, for looking at by hand. The result of the
    // test does not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        shot.save(qEnvironmentVariable("ZVL_SAVE_PNG"));

    // Ungrouped again: the plain line-up.
    column->setGroupIndex(-1);
    // Grid row 0 was the group row until now. Ungrouped, rows and records count alike again, and
    // row 0 is a card without an indent.
    f.settle();
    QCOMPARE(f.box(0).left(), 10);
}

void tst_GridCardView::titlesNumberRecords_data()
{
    QTest::addColumn<bool>("firstCollapsed");
    // Grid rows: group a at 0, records 0-5 at 1-6, group b at 7, records
    // 6-11 at 8-13.
    QTest::newRow("both open") << false;
    // Grid rows: group a at 0, group b at 1, records 6-11 at 2-7.
    QTest::newRow("first closed") << true;
}

void tst_GridCardView::titlesNumberRecords()
{
    QFETCH(bool, firstCollapsed);
    CardFixture f(12, 3, 1000, 900);
    for (int r = 0; r < 12; ++r)
        f.model->item(r, 0)->setText(r < 6 ? QStringLiteral("a") : QStringLiteral("b"));
    qobject_cast<GridColumn *>(f.view->getColumn(0))->setGroupIndex(0);
    GridModelController *controller = f.view->modelController();
    controller->expandAllGroup();
    // Closing group a takes its six records out of the grid rows, so group b's first card moves
    // from row 8 to row 2.
    if (firstCollapsed)
        QVERIFY(controller->collapseGroup(controller->modelGroup(0)));
    f.settle();
    const int firstOfB = firstCollapsed ? 2 : 8;
    if (!firstCollapsed) {
        QCOMPARE(f.cards().value(1)->titleText(), QStringLiteral("Record 0"));
        QCOMPARE(f.cards().value(6)->titleText(), QStringLiteral("Record 5"));
    }
    QVERIFY(f.cards().contains(firstOfB));
    // The title goes by the record and not by the grid row: the records in the closed group still
    // count, and the card at row 2 is "Record 6", not "Record 1".
    QCOMPARE(f.cards().value(firstOfB)->titleText(), QStringLiteral("Record 6"));
    QCOMPARE(f.cards().value(firstOfB + 5)->titleText(), QStringLiteral("Record 11"));
}

void tst_GridCardView::scrollingAndResizing()
{
    // 40 cards at five per line make eight lines, more than 300 pixels can show, so the last
    // record is out of sight at first.
    CardFixture f(40, 3, 1000, 300);
    QCOMPARE(f.root()->getItemsPerLine(), 5);
    QScrollBar *bar = f.grid.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Keeps copies of the rectangles and not the cards, so that they can be compared after the
    // layout has been redone twice.
    const QMap<int, QRect> start = [&] {
        QMap<int, QRect> boxes;
        for (int row : f.cards().keys())
            boxes.insert(row, f.box(row));
        return boxes;
    }();
    QVERIFY(start.contains(0));
    QVERIFY(!start.contains(39));

    bar->setValue(bar->maximum());
    f.settle();
    const auto cards = f.cards();
    QVERIFY(cards.contains(39));
    QVERIFY(!cards.contains(0));
    // Whole lines scroll: the first shown card opens a line, and the last
    // line ends inside the view.
    QCOMPARE(cards.firstKey() % 5, 0);
    // Record 39 is the fifth in its line, as 39 = 7 × 5 + 4, so it stands four card steps to the
    // right of record 35.
    QCOMPARE(f.box(39).left(), f.box(35).left() + 4 * CardWidth);
    QVERIFY(f.box(39).bottom() < f.grid.viewport()->height());

    // Back at the top, narrower, then as wide again: the same cards where
    // they started.
    bar->setValue(0);
    f.settle();
    f.setViewportSize(600, 300);
    QCOMPARE(f.root()->getItemsPerLine(), 3);
    // With 600 / 190 = 3 per line, record 3 opens the second line. The 21 is the two margins
    // between the boxes, 20, and one more because bottom() is the last pixel inside.
    QCOMPARE(f.box(3).topLeft(), QPoint(10, f.box(0).bottom() + 21));
    f.setViewportSize(1000, 300);
    QCOMPARE(f.root()->getItemsPerLine(), 5);
    for (auto it = start.cbegin(); it != start.cend(); ++it)
        QCOMPARE(f.box(it.key()), it.value());
}

void tst_GridCardView::optionClamps()
{
    CardFixture f(2, 2, 400, 300);
    GridCardViewOptions *options = f.view->cardOptions();
    QCOMPARE(GridCardViewOptions::get(f.view), options);
    QCOMPARE(options->itemTitleText(), QStringLiteral("Record"));
    // The setters correct the value when it is stored, so the getter returns what is in force: at
    // least 1 for the minimum, and -1 for the maximum given here as -5.
    options->setMinimumItemCount(0);
    QCOMPARE(options->minimumItemCount(), 1);
    options->setMaximumItemCount(-5);
    QCOMPARE(options->maximumItemCount(), -1);
    options->setItemTitleText(QStringLiteral("Card"));
    QCOMPARE(f.cards().value(1)->titleText(), QStringLiteral("Card 1"));
    // Margin and padding move the fields in.
    options->setItemMargin(4);
    options->setItemPadding(2);
    f.settle();
    QCOMPARE(f.box(0).topLeft(), QPoint(4, 4));
    // The title begins after margin and padding, 4 + 2 = 6. The first card lies at the view's
    // origin, so its own coordinates and the viewport's agree.
    QCOMPARE(f.cards().value(0)->titleRect().topLeft(), QPoint(6, 6));
}

void tst_GridCardView::navigation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // From record 6, field 1.
    QTest::newRow("down: next field") << int(Qt::Key_Down) << 6 << 2;
    QTest::newRow("up: previous field") << int(Qt::Key_Up) << 6 << 0;
    // Left and Right change the record and keep the field, while Down and Up do the opposite. Home
    // and End go to the first and last record, 0 and 9 of ten, and also keep the field.
    QTest::newRow("right: next card") << int(Qt::Key_Right) << 7 << 1;
    QTest::newRow("left: previous card") << int(Qt::Key_Left) << 5 << 1;
    QTest::newRow("home: first card") << int(Qt::Key_Home) << 0 << 1;
    QTest::newRow("end: last card") << int(Qt::Key_End) << 9 << 1;
}

void tst_GridCardView::navigation()
{
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, column);

    CardFixture f(10, 3, 1000, 600);
    QVERIFY(f.view->setCellFocus(6, 1));
    GridViewport *control = GridViewport::get(&f.grid);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key));
    f.settle();
    QCOMPARE(f.view->focusedRowIndex(), row);
    QCOMPARE(f.view->focusedColumnIndex(), column);
    // The focused card is the one that says so.
    for (auto [index, card] : f.cards().asKeyValueRange())
        QCOMPARE(card->item()->isRowFocused(), index == row);
}

void tst_GridCardView::clickFocusesCell()
{
    CardFixture f(10, 3, 1000, 600);
    const QPoint target = f.cellCentre(7, 2);
    // Makes sure the cell is shown before it is clicked: for a card that is not, the helper
    // returns (-1, -1), which lies outside.
    QVERIFY(GridViewport::get(&f.grid)->rect().contains(target));
    QTest::mouseClick(GridViewport::get(&f.grid), Qt::LeftButton, Qt::NoModifier, target);
    f.settle();
    QCOMPARE(f.view->focusedRowIndex(), 7);
    QCOMPARE(f.view->focusedColumnIndex(), 2);
}

void tst_GridCardView::editCell()
{
    CardFixture f(10, 3, 1000, 600);
    QVERIFY(f.view->setCellFocus(2, 1));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QVERIFY(f.view->isEditing());
    auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
    QVERIFY(edit);
    // The editor opens with the value of record 2, field 1, which is 2 * 10 + 1.
    QCOMPARE(edit->text(), QStringLiteral("21"));
    // The editor sits on the card's cell.
    GridCardDataRowPrimitive *card = f.cards().value(2);
    GridTableCellPrimitive *cell = card->cellGraphic(qobject_cast<GridColumn *>(f.view->getColumn(1)));
    QVERIFY(cell);
    QCOMPARE(cell->editor(), f.view->activeEditor());

    // The typed text then replaces the old value; without the selection it could be added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("changed"));
    // Closing is what writes the text to the model, so the model is compared only after it.
    QVERIFY(f.view->closeEditor());
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->item(2, 1)->text(), QStringLiteral("changed"));
    // Other records keep their values.
    QCOMPARE(f.model->item(1, 1)->text(), QStringLiteral("11"));

    // Cancelled, nothing is written.
    QVERIFY(f.view->setCellFocus(3, 0));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("dropped"));
    // The typed text is thrown away and the model keeps its "30", in contrast to closeEditor()
    // above.
    f.view->cancelEditing();
    QCOMPARE(f.model->item(3, 0)->text(), QStringLiteral("30"));
}

void tst_GridCardView::rightToLeft()
{
    CardFixture f(10, 3, 1000, 600);
    // The boxes of all shown cards left to right, kept as the measure for the same cards after the
    // direction has turned.
    const QMap<int, QRect> ltr = [&] {
        QMap<int, QRect> boxes;
        for (int row : f.cards().keys())
            boxes.insert(row, f.box(row));
        return boxes;
    }();
    f.grid.setLayoutDirection(Qt::RightToLeft);
    f.settle();
    GridViewport *control = GridViewport::get(&f.grid);
    const int width = control->width();
    // The scene is the same; the control shows it mirrored: the first card
    // at the right edge.
    for (auto it = ltr.cbegin(); it != ltr.cend(); ++it) {
        QCOMPARE(f.box(it.key()), it.value());
        const QRect shown = control->visualRect(it.value());
        // Left and right change places around the control's width: a box that began at 10 in a
        // control 1000 wide now ends at 1000 - 1 - 10 = 989.
        QCOMPARE(shown.right(), width - 1 - it.value().left());
    }
    QCOMPARE(control->visualRect(f.box(0)).right(), width - 1 - 10);

    // A click lands on the cell the user sees there.
    const QPoint target = f.cellCentre(6, 1);
    // Record 6 is second in its line, so its cell's middle is at 190 + 10 + 5 + 60 + 50 = 315 in
    // the scene. Mirrored in 1000 pixels that is near 684, in the right half, which shows that the
    // point was really turned.
    QVERIFY(target.x() > width / 2);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, target);
    f.settle();
    QCOMPARE(f.view->focusedRowIndex(), 6);
    QCOMPARE(f.view->focusedColumnIndex(), 1);

    // The picture agrees: the first card's title band (light) is at the
    // right, the empty viewport base at the mirrored place on the left. The
    // grab has the screen's ratio: its pixels are read through it.
    const QImage image = control->grab().toImage();
    const auto pixel = [&image](const QPoint &logical) {
        const double ratio = image.devicePixelRatio();
        return image.pixelColor(int(logical.x() * ratio), int(logical.y() * ratio));
    };
    GridCardDataRowPrimitive *card = f.cards().value(0);
    // The shift from the card's own coordinates to the scene, taken from one corner known in both.
    // The title and the remove button are moved by it before they are mirrored.
    const QPoint toScene = f.box(0).topLeft() - card->paintContentRect(true).topLeft();
    const QRect title = control->visualRect(card->titleRect().translated(toScene));
    QVERIFY(title.left() > width / 2);
    const QColor band = pixel(title.center());
    // Five cards fill 950 of the 1000 pixels, so most places at the mirrored end hold a card. The
    // height is therefore taken 15 pixels below the first box, within the 20 pixels of margin
    // between two lines.
    const QColor empty = pixel(QPoint(width - 1 - title.center().x(), f.box(0).bottom() + 15));
    QVERIFY2(band != empty, qPrintable(band.name() + QLatin1Char(' ') + empty.name()));

    // A card's captions are turned with its cells: the first caption shows on
    // the right of its cell, and its text is painted there.
    GridCardColumnPrimitive *first = card->captionGraphic(f.column(0));
    QVERIFY(first && first->visibility());
    const QRect caption = control->visualRect(CardFixture::siteRect(first));
    const QPoint cell = f.cellCentre(0, 0);
    // The caption has to begin right of the cell's middle. In the scene it still lies left of the
    // cell, so this holds only if the rectangle has been mirrored.
    QVERIFY2(caption.left() > cell.x(), qPrintable(QStringLiteral("%1 %2").arg(caption.left()).arg(cell.x())));
    int ink = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x)
            ink += pixel(QPoint(x, y)).lightness() < 110 ? 1 : 0;
    }
    QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
    // The remove button goes to the title's other end, away from its text.
    const QRect button = control->visualRect(card->removeButton()->rect().translated(toScene));
    QVERIFY2(button.right() < caption.left(), qPrintable(QStringLiteral("%1 %2").arg(button.right()).arg(caption.left())));
}

void tst_GridCardView::backgroundCache()
{
    CardFixture f(4, 3, 1000, 600);
    // The cache belongs to the whole application, and cards painted by an earlier test could have
    // left an entry of the same size there.
    QPixmapCache::clear();
    f.grid.grab();
    GridCardDataRowPrimitive *card = f.cards().value(0);
    // The key is made of the card's size alone, so cards of equal size share one picture. It must
    // be spelled exactly as the card spells it when painting; change both together.
    const QString key = QStringLiteral("bg_key_%1_%2").arg(card->width()).arg(card->height());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(key, &cached));
    QCOMPARE(cached.size(), card->rect().size());
    // A style or font change keeps the rendered backgrounds, a palette
    // change throws them away.
    f.view->updateOptions(GridViewOptionsAbstract::FontChanged);
    QVERIFY(QPixmapCache::find(key, &cached));
    f.view->updateOptions(GridViewOptionsAbstract::PaletteChanged);
    QVERIFY(!QPixmapCache::find(key, &cached));
}

void tst_GridCardView::removeButton()
{
    CardFixture f(5, 3, 1000, 600);
    GridViewOptions *options = f.view->options();
    options->setRowRemoveEnabled(true);
    f.settle();
    GridCardDataRowPrimitive *card = f.cards().value(1);
    GridCardRowRemoveButtonPrimitive *button = card->removeButton();
    QVERIFY(button->visibility());
    QVERIFY(card->titleRect().contains(button->rect()));

    GridViewport *control = GridViewport::get(&f.grid);
    // The button's middle goes from its own coordinates to the scene and from there to the place
    // on the control, which is where mouse events are aimed.
    const QPoint centre = control->visualPos(button->mapToSite(QPoint(button->width() / 2, button->height() / 2)));
    // The pointer comes over the button before it clicks.
    QTest::mouseMove(control, centre);
    // Lets the grid take in the pointer's new place before the button is pressed.
    f.settle();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, centre);
    f.settle();
    QCOMPARE(f.model->rowCount(), 4);
    // Row 1 held "10". With that record gone the next one moves up, so "20" in its place proves
    // that the card's own record was removed and not another.
    QCOMPARE(f.model->item(1, 0)->text(), QStringLiteral("20"));
    QCOMPARE(f.cards().size(), 4);

    options->setRowRemoveEnabled(false);
    f.settle();
    QVERIFY(!f.cards().value(1)->removeButton()->visibility());
}

void tst_GridCardView::modelChangesWhileShown_data()
{
    QTest::addColumn<QString>("change");
    // Also the number of cards expected on the screen. This works because even 15 cards, three
    // lines of five, fit into the fixture's viewport; a change that adds many more rows would need
    // a higher one.
    QTest::addColumn<int>("rowsLeft");

    QTest::newRow("reset") << QStringLiteral("reset") << 3;
    QTest::newRow("focused row removed") << QStringLiteral("removeFocused") << 11;
    QTest::newRow("all rows removed") << QStringLiteral("removeAll") << 0;
    QTest::newRow("rows inserted") << QStringLiteral("insert") << 15;
    QTest::newRow("model deleted") << QStringLiteral("delete") << 0;
}

void tst_GridCardView::modelChangesWhileShown()
{
    QFETCH(QString, change);
    QFETCH(int, rowsLeft);

    CardFixture f(12, 3, 1000, 600);
    QVERIFY(f.view->setCellFocus(11, 1));
    // An open editor on the focused card must not outlive its row.
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    if (change == QLatin1String("reset")) {
        // clear() takes away the columns with the rows, so both are set up again before the new
        // items go in.
        f.model->clear();
        f.model->setRowCount(3);
        f.model->setColumnCount(3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                f.model->setItem(r, c, new QStandardItem(QString::number(100 + r)));
    } else if (change == QLatin1String("removeFocused")) {
        f.model->removeRow(11);
    } else if (change == QLatin1String("removeAll")) {
        f.model->removeRows(0, 12);
    } else if (change == QLatin1String("insert")) {
        f.model->insertRows(0, 3);
    } else {
        // Destroys the model while the view is still showing it and an editor is open. The
        // fixture's pointer is null from here on, so nothing below may use the model in this case.
        f.model.reset();
    }
    f.settle();
    f.grid.grab();
    QCOMPARE(f.cards().size(), rowsLeft);
    if (rowsLeft > 0 && change == QLatin1String("reset"))
        QCOMPARE(f.cards().value(2)->titleText(), QStringLiteral("Record 2"));
    // Still usable afterwards.
    f.setViewportSize(500, 400);
    f.grid.grab();
}

void tst_GridCardView::viewDroppedWhileEditing()
{
    CardFixture f(6, 3, 1000, 600);
    QVERIFY(f.view->setCellFocus(4, 2));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    // Becomes null by itself when the widget is destroyed, so its end can be checked without
    // touching a dead object.
    QPointer<QWidget> widget = f.view->activeEditor()->getCellWidget();
    QVERIFY(widget);
    // A host that drops the view from the editor's own signal.
    QObject::connect(widget, &QObject::destroyed, &f.grid, [] { });
    f.grid.setViewType(CardGrid::UndefinedView);
    // deleteLater() only posts an event. Delivering those events here ends the widget at once, and
    // the check below does not have to wait for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.grid.rootView());
    QVERIFY(widget.isNull());
    // The same grid must be able to make and paint a new card view after the old one was dropped
    // in the middle of editing. The fixture's view pointer still means the old one and is not used
    // again.
    f.grid.setViewType(CardGrid::CardView);
    QVERIFY(qobject_cast<GridCardView *>(f.grid.rootView()));
    f.grid.grab();
}

namespace
{
// Pixels of the rectangle clearly darker than its lightest shade: text.
int inkCount(const QImage &image, const QRect &rect)
{
    const qreal dpr = image.devicePixelRatio();
    // The rectangle is in logical pixels but the picture is in the screen's. At a ratio of 2, a
    // box 100 wide covers 200 pixels of the image. The part outside the image is cut off, and a
    // rectangle wholly outside counts as 0.
    const QRect device(rect.topLeft() * dpr, rect.size() * dpr);
    const QRect inside = device.intersected(image.rect());
    // Measuring against the lightest pixel found, and not against a fixed shade, makes the count
    // work on any light background: if the lightest is 240, pixels below 150 count as text.
    int lightest = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            lightest = std::max(lightest, image.pixelColor(x, y).lightness());
    }
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += image.pixelColor(x, y).lightness() < lightest - 90 ? 1 : 0;
    }
    return ink;
}

// Record r holds r + 1 in the second field: the sums are known sums.
void fillAmounts(QStandardItemModel &model)
{
    // The values are stored as numbers and not as text. Ten records give 1 + … + 10 = 55. Every
    // row must already have an item in the second field, as makeModel sees to.
    for (int r = 0; r < model.rowCount(); ++r)
        model.item(r, 1)->setData(r + 1, Qt::DisplayRole);
}
} // namespace

void tst_GridCardView::footerSummaries_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridCardView::footerSummaries()
{
    QFETCH(Qt::LayoutDirection, direction);
    CardFixture f(10, 3, 1000, 600);
    fillAmounts(*f.model);
    f.grid.setLayoutDirection(direction);
    f.view->options()->setFooterSummaryVisible(true);
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(2)->setFooterSummary(GridSummary::Count);
    f.paint();

    GridCardFooterSummaryPrimitive *footer = f.footer();
    QVERIFY(footer);
    GridSummaryLayoutEngine *engine = footer->layoutEngine();
    // The engine has a box for a field without a summary too, but it stays hidden and takes up no
    // line.
    QVERIFY(!engine->summaryCell(f.column(0))->visibility());
    GridSummaryCellPrimitive *sum = engine->summaryCell(f.column(1));
    GridSummaryCellPrimitive *count = engine->summaryCell(f.column(2));
    QVERIFY(sum->visibility());
    QVERIFY(count->visibility());

    // The boxes stack at the footer's right edge, one summary a line, and
    // the footer is as long as its lines.
    const int h = sum->rect().height();
    QVERIFY(h > 0);
    const int b = GridCardSummaryLayoutEngine::CellBorder;
    // One border on top and one below each of the two lines. With one summary left, the same sum
    // is b + (h + b), as checked further down.
    QCOMPARE(footer->rect().height(), b + 2 * (h + b));
    QCOMPARE(sum->getText(), QStringLiteral("SUM=55"));
    QCOMPARE(count->getText(), QStringLiteral("10"));
    const QRect panel = CardFixture::siteRect(footer);
    const QRect first = CardFixture::siteRect(sum);
    const QRect second = CardFixture::siteRect(count);
    QCOMPARE(first.width(), GridCardSummaryLayoutEngine::CellWidth);
    QCOMPARE(first.right(), panel.right() - b);
    QCOMPARE(first.top(), panel.top() + b);
    QCOMPARE(second.left(), first.left());
    QCOMPARE(second.top(), first.bottom() + 1 + b);
    // Below every card.
    for (GridCardDataRowPrimitive *card : f.cards())
        QVERIFY(CardFixture::siteRect(card).bottom() < panel.top());

    // The user sees the boxes at the footer's end, mirrored right to left,
    // with their text painted in them.
    GridViewport *control = GridViewport::get(&f.grid);
    const QRect shown = control->visualRect(first);
    // The scene keeps the boxes at the right edge in both directions. Only the rectangle as shown
    // moves to the left edge, so the two cases differ here and not in the checks above.
    if (direction == Qt::LeftToRight)
        QCOMPARE(shown.right(), control->width() - 1 - b);
    else
        QCOMPARE(shown.left(), b);
    const QImage image = control->grab().toImage();
    // The test runs once per direction, so the names get different endings and the second picture
    // does not replace the first.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        image.save(qEnvironmentVariable("ZVL_SAVE_PNG")
                   + (direction == Qt::LeftToRight ? QStringLiteral(".png") : QStringLiteral("-rtl.png")));
    QVERIFY2(inkCount(image, shown) > 10, qPrintable(QString::number(inkCount(image, shown))));
    // A place of the same size beside the box, 40 pixels clear of it and mirrored in the same way.
    // No text may be found there, which shows that the ink counted above comes from the summary.
    const QRect empty = control->visualRect(first.translated(-(first.width() + 40), 0));
    QCOMPARE(inkCount(image, empty), 0);

    // The model changes, the text follows; a summary taken away gives up
    // its line.
    f.model->item(0, 1)->setData(101, Qt::DisplayRole);
    f.paint();
    // The first amount went from 1 to 101, so the sum grows by 100, from 55 to 155.
    QCOMPARE(sum->getText(), QStringLiteral("SUM=155"));
    f.column(1)->setFooterSummary(GridSummary::None_);
    f.paint();
    QVERIFY(!sum->visibility());
    // With the sum gone, the count moves up into the first line.
    QCOMPARE(CardFixture::siteRect(count).top(), CardFixture::siteRect(f.footer()).top() + b);
    QCOMPARE(f.footer()->rect().height(), b + (h + b));
    // Switched off, the footer takes no room.
    f.view->options()->setFooterSummaryVisible(false);
    f.paint();
    // Either outcome will do: the footer is not on the screen, or it is there without any height.
    QVERIFY(!f.footer()->visibleOnScreen() || f.footer()->rect().height() <= 0);
}

void tst_GridCardView::groupSummaries_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("group footer") << int(GridViewLayoutOptions::SummaryRowFooter);
    QTest::newRow("under the group row") << int(GridViewLayoutOptions::SummaryRowPlus);
    QTest::newRow("in the group row") << int(GridViewLayoutOptions::SummaryRow);
}

void tst_GridCardView::groupSummaries()
{
    QFETCH(int, place);
    // The viewport is made 2000 pixels high so that both groups are laid out with their cards and
    // summaries, without scrolling.
    CardFixture f(12, 3, 1000, 2000);
    fillAmounts(*f.model);
    // Records 0-4 in group a (1+..+5 = 15), 5-11 in group b (6+..+12 = 63).
    for (int r = 0; r < 12; ++r)
        f.model->item(r, 0)->setText(r < 5 ? QStringLiteral("a") : QStringLiteral("b"));
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::GroupSummaryPlace(place));
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f.column(2)->setDefaultGroupSummary(GridSummary::Count);
    f.column(0)->setGroupIndex(0);
    f.view->modelController()->expandAllGroup();
    f.paint();

    const QHash<QString, QStringList> expected = { { QStringLiteral("a"), { QStringLiteral("SUM=15"), QStringLiteral("5") } },
                                                   { QStringLiteral("b"), { QStringLiteral("SUM=63"), QStringLiteral("7") } } };
    QHash<QString, QStringList> seen;
    const int b = GridCardSummaryLayoutEngine::CellBorder;
    GridCardRowsLayoutEngine *rows = f.rows()->engine();
    for (int i = 0; i < rows->getVirtualRowsCount(); ++i) {
        GridRowLayoutItem *item = rows->getVirtualRowByIndex(i);
        // Every laid out row must have an engine, plain records included. The tests that follow
        // pick out the rows that really show group summaries.
        GridSummaryLayoutEngine *engine = item->summarylayoutEngine();
        QVERIFY(engine);
        const GridModelGroup *group = item->gridRowValue().modelGroup();
        // The boxes stand in the primitive returned by parentGP(). Where that is absent or hidden,
        // the row shows no summaries in the place being tested, and it is passed over.
        if (!group || !engine->parentGP() || !engine->parentGP()->visibility())
            continue;
        if (item->type() != GridRowLayoutItem::GroupRow && item->type() != GridRowLayoutItem::GroupSummaryRow)
            continue;
        QVERIFY(!engine->summaryCell(f.column(0))->visibility());
        const QRect parent = CardFixture::siteRect(engine->parentGP());
        // The first box begins one border below the indent the engine keeps free at the top of the
        // row. Each later box begins one border below the one before, as the end of the loop works
        // out.
        int top = parent.top() + engine->getGroupRowIndent() + b;
        QStringList texts;
        for (int c = 1; c < 3; ++c) {
            GridSummaryCellPrimitive *cell = engine->summaryCell(f.column(c));
            QVERIFY(cell->visibility());
            const QRect rect = CardFixture::siteRect(cell);
            QCOMPARE(rect.right(), parent.right() - b);
            QCOMPARE(rect.width(), GridCardSummaryLayoutEngine::CellWidth);
            QCOMPARE(rect.top(), top);
            QVERIFY(rect.bottom() <= parent.bottom());
            top = rect.bottom() + 1 + b;
            texts.append(cell->getText());
        }
        // Keyed by the group's value, so the order of the rows does not matter. Comparing the
        // whole hash at the end also fails when a group was never reached.
        seen.insert(group->value.toString(), texts);
    }
    QCOMPARE(seen, expected);
}

// A host may take the field away while its summary text is asked for.
void tst_GridCardView::summaryColumnRemovedInsideItsTextHandler()
{
    CardFixture f(6, 3, 1000, 600);
    fillAmounts(*f.model);
    f.view->options()->setFooterSummaryVisible(true);
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f.column(2)->setFooterSummary(GridSummary::Count);
    f.column(0)->setGroupIndex(0);
    f.view->modelController()->expandAllGroup();
    f.paint();
    int footerCalls = 0;
    int groupCalls = 0;
    // The counter goes up only for the field with column 1, and the old value is tested, so the
    // field is removed on the first such call and not again if the text is asked for once more.
    QObject::connect(f.view, &GridViewBase::summaryGroupTextChanging, f.view, [&](SummaryGroupTextEventArgs *args) {
        if (args->dataBinding()->column() == 1 && !groupCalls++)
            f.view->removeColumn(1);
    });
    // The field is looked up by its model column because its index in the view depends on whether
    // the other handler has run: with the second field gone, it moves from 2 to 1.
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view, [&](SummaryTextEventArgs *args) {
        if (args->dataBinding()->column() == 2 && !footerCalls++)
            f.view->removeColumn(f.view->getColumnIndex(f.view->getColumnByModelColumn(2)));
    });
    f.root()->update();
    // The first painting asks for the texts and so sets off the removals; the second has to manage
    // with the fields that are left.
    f.paint();
    f.paint();
    QVERIFY(groupCalls >= 1);
    QVERIFY(footerCalls >= 1);
    QCOMPARE(f.view->getColumnCount(), 1);
    // The footer's boxes follow the columns: two of the three fields are gone, and no box may
    // remain for them.
    QCOMPARE(f.footer()->layoutEngine()->summaryCells().size(), 1);
}

QTEST_MAIN(tst_GridCardView)
#include "tst_gridcardview.moc"
