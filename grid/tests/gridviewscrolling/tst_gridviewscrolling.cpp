// SPDX-License-Identifier: MIT
#include "plaintestview.h"
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <griddragdropobject.h>
#include <gridglobal.h>

#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// A view primitive over rows of 20 pixels (row 5 of 50 where asked) whose
// scrolled rows get exactly 200 pixels.
struct Scrolled
{
    // Member order carries the setup: host is built before view, because view takes the address of
    // host.control, and it is destroyed after it.
    explicit Scrolled(int rows, Zarvel::ScrollItemStyle style, bool tallRow = false)
        : host(rows)
        , view(&host.control)
    {
        host.options.scrollStyle = style;
        view.scrollsRows = true;
        if (tallRow)
            view.lengthOfRow.insert(5, 50);
        view.init(&host);
        // The first height only serves to measure what the view keeps for itself. If 300 pixels
        // leave an area of 270, the second height is 300 + 200 - 270 = 230, which takes away the
        // surplus 70 and leaves exactly 200.
        view.setRect(QRect(0, 0, 400, 300));
        const int area = view.rowsScrollAreaRect().height();
        view.setRect(QRect(0, 0, 400, 300 + 200 - area));
        view.resetAutoHeightMode();
    }
    // Pins the first rows at the beginning; the rows panel keeps their room.
    void pinAtBeginning(int count)
    {
        // The count must not exceed the number of rows. The room below is taken as 20 pixels a
        // row, so it only holds while the tall row 5 is not among the pinned ones, that is for a
        // count of up to 5.
        for (int i = 0; i < count; ++i)
            host.controller->getGridRow(i).setPinnedPosition(Zarvel::AtBeginning);
        view.rows->top = 20 * count;
        view.resetAutoHeightMode();
    }
    int area() const { return view.rowsScrollAreaRect().height(); }

    // Must stay declared before view, which holds a pointer into it.
    TestHost host;
    TestViewPrimitive view;
};

// Keeps the ranges it would give the grid's bars.
class RangePrimitive : public TestViewPrimitive
{
public:
    using TestViewPrimitive::TestViewPrimitive;
    // Replaces the base method without calling it, so nothing reaches a real bar. A later call
    // overwrites an earlier one, and the list keeps the order min, max, pageStep, singleStep.
    void setRowsScrollBarRange(int min, int max, int pageStep, int singleStep) override
    {
        rowsRange = { min, max, pageStep, singleStep };
    }
    QList<int> rowsRange;
};

// Moves along with the pointer and asks the view to scroll near its edges,
// as the cell and column drag objects do.
class EdgeDragObject : public GridDragDropObject
{
public:
    EdgeDragObject(GraphicPrimitive *source, GridViewPrimitiveBase *view)
        : GridDragDropObject(source)
        , view(view)
    { }
    // The position is in the control's coordinates, since it is mapped from there to the screen
    // before the view gets it. The move is counted first, so the count grows even when the view or
    // its control is gone.
    void moveEvent(const QPoint &pos) override
    {
        ++moves;
        if (view && view->control())
            view->checkAutoScrollToCursor(view->control()->mapToGlobal(pos));
    }

    // Guarded, because the view can be deleted while a drag is still going on; it then reads as
    // null and moveEvent skips the scroll check.
    QPointer<GridViewPrimitiveBase> view;
    int moves = 0;
};

// A shown grid whose view primitive is the test primitive over 100 rows of
// 20 pixels; the grid's bars are never shown, so the viewport keeps its size.
struct ShownGrid
{
    // The primitive is fetched and set up before the model arrives, so the first layout with rows
    // already knows that they scroll and that the columns overflow by 500. The hidden bars still
    // keep a range and a value, which is what the tests read and set.
    ShownGrid()
        : model(100, 2)
    {
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view = new PlainTestView(&grid);
        view->initialize();
        grid.setRootView(view);
        // An unchecked cast: it relies on PlainTestView having a TestViewPrimitive as its layout.
        primitive = static_cast<TestViewPrimitive *>(view->layout());
        primitive->scrollsRows = true;
        primitive->columnsOverflow = 500;
        // The lambda captures this, so a ShownGrid must stay at its address as long as its grid
        // lives. It runs when a drag starts on the rows and leaves the new object in drag, where
        // the tests can watch it.
        primitive->rows->makeDragObject = [this](GraphicPrimitive *source, const QPoint &) {
            auto *object = new EdgeDragObject(source, primitive);
            drag = object;
            return object;
        };
        view->setModel(&model);
        grid.resize(400, 300);
        grid.show();
    }
    // The tests move the real pointer. Putting it in the corner keeps a position left over the
    // rows from reaching the next test, whose grid may open at the same place.
    ~ShownGrid() { QCursor::setPos(QPoint(0, 0)); }
    // Finds the timer by its object name among the primitive's children and gives null when there
    // is none, so the name here must match the one the primitive sets.
    QTimer *autoScrollTimer() const { return primitive->findChild<QTimer *>(QStringLiteral("zvl_autoScrollTimer")); }
    QTimer *rowsScrollTimer() const { return primitive->findChild<QTimer *>(QStringLiteral("zvl_rowsScrollTimer")); }
    // The rows panel's rectangle in viewport and in screen coordinates.
    QRect rowsRect() const
    {
        // Only the top left corner is mapped; width and height are the same in panel and viewport
        // coordinates.
        const TestRows *rows = primitive->rows;
        return QRect(rows->mapToSite(QPoint(0, 0)), QSize(rows->width(), rows->height()));
    }
    QRect rowsScreenRect() const { return QRect(grid.viewport()->mapToGlobal(rowsRect().topLeft()), rowsRect().size()); }
    // Presses on the rows and drags to pos, in viewport coordinates.
    void dragTo(const QPoint &pos)
    {
        // A drag takes three events: the press in the middle of the rows, a move of 30 pixels,
        // well over Qt's usual start distance of 10, and the move to the target. sendEvent
        // delivers at once, so callers can check the drag right after this returns.
        QWidget *site = grid.viewport();
        const QPoint start = rowsRect().center();
        QTest::mousePress(site, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent away(QEvent::MouseMove, QPointF(start + QPoint(0, 30)), QPointF(site->mapToGlobal(start)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(site, &away);
        moveTo(pos);
    }
    void moveTo(const QPoint &pos)
    {
        QWidget *site = grid.viewport();
        // A move event names no button of its own but carries the held left button in its buttons
        // state. It does not move the real pointer, so tests whose scroll step reads the pointer
        // also call QCursor::setPos.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(site->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(site, &move);
    }

    // Declared before the grid and so destroyed after it: the grid never outlives the model its
    // view shows.
    QStandardItemModel model;
    GridBase grid;
    PlainTestView *view = nullptr;
    // A plain pointer that dangles once the grid drops its root view; a test that lets this happen
    // takes a QPointer copy first.
    TestViewPrimitive *primitive = nullptr;
    // Becomes null when the drag object is deleted, which is how a test sees that the drag is
    // really over.
    QPointer<EdgeDragObject> drag;
};
} // namespace

// Qt Test runs the private slots in the order of their declaration. Where a slot has a partner
// ending in _data, that one fills a table first and the test then runs once for each row of it.
class tst_GridViewScrolling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsRange_data();
    void rowsRange();
    void firstLayoutMeasuresTheRowsRoom_data();
    void firstLayoutMeasuresTheRowsRoom();
    void firstRowFromScrollPosition_data();
    void firstRowFromScrollPosition();
    void pages_data();
    void pages();
    void stalePositionsAfterRowsRemoved_data();
    void stalePositionsAfterRowsRemoved();
    void wheel_data();
    void wheel();
    void autoScrollZone_data();
    void autoScrollZone();
    void barsScrollTheRows();
    void autoScrollWhileDragging();
    void verticalViewSwapsTheBars();
    void autoScrollLifetimes();
};

// The values of a row must follow the order of the columns. By item, max is 24 times the number of
// rows that do not fit; by pixel, it is the length of the scrolled rows less the room.
void tst_GridViewScrolling::rowsRange_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("tallLast");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<int>("singleStep");

    // The style goes through the table as an int and is cast back to the enum in the test.
    const int item = Zarvel::ScrollByItem;
    const int pixel = Zarvel::ScrollByPixel;
    // Ten rows of 20 fit the 200 pixels; by item, each further row is one
    // step of 24.
    QTest::newRow("by item") << item << 100 << 0 << 0 << true << 24 * 90 << 200 << 24;
    // 100 rows of 20 are 2000 pixels, and the last position shows the final 200 of them, hence
    // 1800.
    QTest::newRow("by pixel") << pixel << 100 << 0 << 0 << true << 2000 - 200 << 200 << 24;
    // Ten rows fill the room to the pixel, which does not count as overflow. Max and page step are
    // then 0, while the single step stays 24.
    QTest::newRow("all fit by item") << item << 10 << 0 << 0 << false << 0 << 0 << 24;
    QTest::newRow("all fit by pixel") << pixel << 10 << 0 << 0 << false << 0 << 0 << 24;
    QTest::newRow("one too many") << item << 11 << 0 << 0 << true << 24 << 200 << 24;
    // Two pinned rows take 40 pixels and are not scrolled: 8 of 98 fit.
    QTest::newRow("pinned by item") << item << 100 << 2 << 0 << true << 24 * 90 << 160 << 24;
    // The 98 scrolled rows are 1960 pixels in a room of 160, which gives 1800 again: pinning takes
    // the same 40 pixels from the length and from the room.
    QTest::newRow("pinned by pixel") << pixel << 100 << 2 << 0 << true << 98 * 20 - 160 << 160 << 24;
    // A last row of 150 leaves room for two more rows only.
    QTest::newRow("tall last row by item") << item << 100 << 0 << 150 << true << 24 * 97 << 200 << 24;
    // 99 rows of 20 and one of 150 are 2130 pixels, less the room of 200 makes 1930. By item, 150
    // + 20 + 20 = 190 still fits, so three rows show at the end and 97 steps remain.
    QTest::newRow("tall last row by pixel") << pixel << 100 << 0 << 150 << true << 99 * 20 + 150 - 200 << 200 << 24;
}

void tst_GridViewScrolling::rowsRange()
{
    QFETCH(int, style);
    QFETCH(int, rows);
    QFETCH(int, pinned);
    QFETCH(int, tallLast);
    QFETCH(bool, overflows);
    QFETCH(int, max);
    QFETCH(int, pageStep);
    QFETCH(int, singleStep);

    Scrolled s(rows, Zarvel::ScrollItemStyle(style));
    if (pinned)
        s.pinAtBeginning(pinned);
    if (tallLast)
        s.view.lengthOfRow.insert(rows - 1, tallLast);
    // The length of the last row was changed after the setup, so the view is reset before it is
    // asked for its range.
    s.view.resetAutoHeightMode();
    // The outputs start at -1, a value no row of the table expects, so one that is left unwritten
    // fails the comparison.
    int min = -1;
    int maxOut = -1;
    int page = -1;
    int single = -1;
    QCOMPARE(s.view.checkRowsScrollBar(min, maxOut, page, single), overflows);
    QCOMPARE(min, 0);
    QCOMPARE(maxOut, max);
    QCOMPARE(page, pageStep);
    QCOMPARE(single, singleStep);
}

void tst_GridViewScrolling::firstLayoutMeasuresTheRowsRoom_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

void tst_GridViewScrolling::firstLayoutMeasuresTheRowsRoom()
{
    QFETCH(bool, horizontal);
    // The very first layout already leaves the column header its room.
    TestHost host(100);
    RangePrimitive view(&host.control);
    // Orientation and header panel are both in place before setRect, so the layout it causes is
    // the first one and already has to take the header off the rows' room.
    view.setViewOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    view.init(&host);
    new Panel(view.columnsArea(), horizontal ? QSize(0, 24) : QSize(60, 0));
    view.setRect(QRect(0, 0, 400, 300));
    const QRect area = view.rowsScrollAreaRect();
    // Rows are stacked along the height in a horizontal view and along the width in a vertical
    // one.
    const int length = horizontal ? area.height() : area.width();
    QVERIFY(length > 0);
    // The whole division drops a row that fits only in part. A length of 276, for example, holds
    // 13 rows, so max would be 24 * 87 = 2088.
    QCOMPARE(view.rowsRange, (QList<int> { 0, 24 * (100 - length / 20), length, 24 }));
}

void tst_GridViewScrolling::firstRowFromScrollPosition_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("offset");

    const int item = Zarvel::ScrollByItem;
    const int pixel = Zarvel::ScrollByPixel;
    QTest::newRow("item start") << item << 0 << 0 << 0 << 0;
    // 49 / 24 is 2 with 1 left over; by item the remainder is dropped, and the offset stays 0.
    QTest::newRow("item 49 is line 2") << item << 0 << 49 << 2 << 0;
    // The same two steps, counted from row 2, the first one that is not pinned.
    QTest::newRow("item after pinned") << item << 2 << 49 << 4 << 0;
    QTest::newRow("item last") << item << 0 << 24 * 99 << 99 << 0;
    // Positions outside the rows are held at the last or the first row instead of giving an
    // invalid index.
    QTest::newRow("item past the rows") << item << 0 << 24 * 500 << 99 << 0;
    QTest::newRow("item negative") << item << 0 << -30 << 0 << 0;
    // Rows 0 to 4 start every 20 pixels, row 5 (50 high) at 100, row 6 at
    // 150, row k after it at 150 + 20 (k - 6).
    QTest::newRow("pixel start") << pixel << 0 << 0 << 0 << 0;
    // Row 1 starts at 20, so 27 - 20 = 7 of its pixels are scrolled away.
    QTest::newRow("pixel inside row 1") << pixel << 0 << 27 << 1 << 7;
    QTest::newRow("pixel at tall row") << pixel << 0 << 100 << 5 << 0;
    QTest::newRow("pixel end of tall row") << pixel << 0 << 149 << 5 << 49;
    QTest::newRow("pixel after tall row") << pixel << 0 << 150 << 6 << 0;
    QTest::newRow("pixel inside row 7") << pixel << 0 << 175 << 7 << 5;
    // The rows are 99 * 20 + 50 = 2030 pixels long, so 2029 is the last position inside them. Row
    // 99 starts at 150 + 20 * 93 = 2010, which leaves an offset of 19.
    QTest::newRow("pixel last pixel") << pixel << 0 << 2029 << 99 << 19;
    // Past the end the last row is given with offset 0, not with the distance by which the
    // position overshoots.
    QTest::newRow("pixel past the rows") << pixel << 0 << 9000 << 99 << 0;
    QTest::newRow("pixel negative") << pixel << 0 << -5 << 0 << 0;
    // Positions count from the first scrolled row.
    QTest::newRow("pixel after pinned") << pixel << 2 << 10 << 2 << 10;
}

void tst_GridViewScrolling::firstRowFromScrollPosition()
{
    QFETCH(int, style);
    QFETCH(int, pinned);
    QFETCH(int, position);
    QFETCH(int, row);
    QFETCH(int, offset);

    // The tall row is left out when rows are pinned, so the pixel case with pinned rows counts in
    // plain steps of 20.
    Scrolled s(100, Zarvel::ScrollItemStyle(style), pinned == 0);
    if (pinned)
        s.pinAtBeginning(pinned);
    s.view.setScrollY(position);
    // No row of the table expects -7, so an offset that is not written shows up.
    int got = -7;
    QCOMPARE(s.view.calculateRowIndexByScrollPos(got), row);
    QCOMPARE(got, offset);
    if (style == Zarvel::ScrollByPixel && pinned == 0) {
        QCOMPARE(s.view.getModelHeight(), 99 * 20 + 50);
        QCOMPARE(s.view.getRowScrollPos(6), 150);
        // An index just past either end has no position and gives -1.
        QCOMPARE(s.view.getRowScrollPos(100), -1);
        QCOMPARE(s.view.getRowScrollPos(-1), -1);
    }

    // No rows, no first row.
    Scrolled empty(0, Zarvel::ScrollItemStyle(style));
    // Whatever the position, a view without rows answers -1 and still writes the offset, as 0.
    empty.view.setScrollY(position);
    QCOMPARE(empty.view.calculateRowIndexByScrollPos(got), -1);
    QCOMPARE(got, 0);
}

void tst_GridViewScrolling::pages_data()
{
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("rest");

    // The page counts the starting row itself and ends at the first row that no longer fits whole.
    // Rows 10 to 20 are 11 rows or 220 pixels, so the rest is 200 - 220 = -20.
    QTest::newRow("down from 10") << 0 << 10 << false << 20 << -20;
    QTest::newRow("up from 50") << 0 << 50 << true << 40 << -20;
    // When the rows run out first, the rest is the room left unused: rows 95 to 99 take 100 of the
    // 200 pixels.
    QTest::newRow("down near the end") << 0 << 95 << false << 99 << 100;
    QTest::newRow("up near the start") << 0 << 3 << true << 0 << 120;
    // Row 5 is 50 high: fewer rows make the page.
    QTest::newRow("down over the tall row") << 0 << 0 << false << 8 << -10;
    // A pinned row does not scroll, so no page starts from it: the result is -1 and the rest 0.
    QTest::newRow("from a pinned row") << 2 << 1 << false << -1 << 0;
    // The walk stops before the pinned rows.
    // (The pinned rows take 40 of the 200 pixels.)
    QTest::newRow("up to the pinned rows") << 2 << 6 << true << 2 << 160 - 130;
}

void tst_GridViewScrolling::pages()
{
    QFETCH(int, pinned);
    QFETCH(int, from);
    QFETCH(bool, backward);
    QFETCH(int, expected);
    QFETCH(int, rest);

    Scrolled s(100, Zarvel::ScrollByItem, true);
    if (pinned)
        s.pinAtBeginning(pinned);
    int left = 0;
    QCOMPARE(s.view.calculateNextPageRowIndex(from, backward, &left), expected);
    QCOMPARE(left, rest);
    // The rest is optional; leaving it out must not change the row found.
    QCOMPARE(s.view.calculateNextPageRowIndex(from, backward), expected);
}

void tst_GridViewScrolling::stalePositionsAfterRowsRemoved_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("by item") << int(Zarvel::ScrollByItem);
    QTest::newRow("by pixel") << int(Zarvel::ScrollByPixel);
}

void tst_GridViewScrolling::stalePositionsAfterRowsRemoved()
{
    QFETCH(int, style);
    Scrolled s(100, Zarvel::ScrollItemStyle(style));
    int min = 0;
    int max = 0;
    int page = 0;
    int single = 0;
    QVERIFY(s.view.checkRowsScrollBar(min, max, page, single));
    // The end of the old range is 2160 by item and 1800 by pixel. Both put row 90 first, an index
    // that is gone after the removal below.
    s.view.setScrollY(max);
    int offset = 0;
    QCOMPARE(s.view.calculateRowIndexByScrollPos(offset), 90);

    // The rows go before the view relays out: the bar still stands where
    // there were 100 rows.
    s.host.model.removeRows(10, 90);
    QCOMPARE(s.host.getRowCount(), 10);
    const int first = s.view.calculateRowIndexByScrollPos(offset);
    // Only the bounds are checked: any remaining row will do, as long as the stale position does
    // not lead outside the model.
    QVERIFY2(first >= 0 && first < 10, qPrintable(QString::number(first)));
    QVERIFY(offset >= 0 && offset <= 20);
    if (style == Zarvel::ScrollByPixel) {
        QCOMPARE(s.view.getModelHeight(), 200);
        QCOMPARE(s.view.getRowScrollPos(9), 180);
        QCOMPARE(s.view.getRowScrollPos(50), -1);
    }
    // The ten rows left are exactly 200 pixels, so nothing overflows, and max is written as 0
    // rather than kept from the earlier call.
    QVERIFY(!s.view.checkRowsScrollBar(min, max, page, single));
    QCOMPARE(max, 0);

    // And the other way: rows arrive without a reset.
    s.host.model.insertRowsAt(10, std::vector<QVariantList>(40, QVariantList { 1, 1, 1 }));
    // There are 50 rows now. By pixel, 903 is row 45 with 3 pixels scrolled away; by item, 1080 /
    // 24 is row 45 exactly.
    s.view.setScrollY(style == Zarvel::ScrollByPixel ? 45 * 20 + 3 : 45 * 24);
    QCOMPARE(s.view.calculateRowIndexByScrollPos(offset), 45);
    QCOMPARE(offset, style == Zarvel::ScrollByPixel ? 3 : 0);
}

void tst_GridViewScrolling::wheel_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("accepted");

    // The axis with the larger absolute delta gives the direction, and y wins when both are equal.
    // The size does not matter: 180 and -60 both make a single step.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("ctrl down zooms out") << QPoint(0, -120) << ctrl << -1 << true;
    QTest::newRow("ctrl up zooms in") << QPoint(0, 120) << ctrl << 1 << true;
    QTest::newRow("y wins a tie") << QPoint(120, -120) << ctrl << -1 << true;
    QTest::newRow("x wins when larger") << QPoint(180, -120) << ctrl << 1 << true;
    QTest::newRow("x alone") << QPoint(-60, 0) << ctrl << -1 << true;
    // With Ctrl held the event is taken even when there is nothing to zoom by.
    QTest::newRow("no delta") << QPoint(0, 0) << ctrl << 0 << true;
    QTest::newRow("ctrl with shift") << QPoint(0, 120) << (ctrl | Qt::ShiftModifier) << 1 << true;
    // Without Ctrl the event stays ignored, so it remains free to be handled as ordinary
    // scrolling.
    QTest::newRow("without ctrl scrolls") << QPoint(0, 120) << Qt::KeyboardModifiers() << 0 << false;
}

void tst_GridViewScrolling::wheel()
{
    QFETCH(QPoint, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, zoom);
    QFETCH(bool, accepted);

    Scrolled s(100, Zarvel::ScrollByItem);
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    // Qt creates events as accepted, so without this the later check could not tell whether the
    // view took the event.
    event.ignore();
    s.view.wheelEvent(QPoint(10, 10), &event);
    QCOMPARE(s.host.zoomSteps, zoom);
    QCOMPARE(event.isAccepted(), accepted);
}

void tst_GridViewScrolling::autoScrollZone_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<int>("distance");

    // QRect includes its last pixel, so this one spans x 100 to 399 and y 100 to 299. A zone is
    // the 50 pixels inside an edge, and the distance is counted from that edge: 399 - 350 = 49 is
    // the furthest point of the right zone.
    const QRect r(100, 100, 300, 200);
    QTest::newRow("left of it") << r << QPoint(99, 150) << true << false << false << 0;
    QTest::newRow("first pixel") << r << QPoint(100, 150) << true << true << false << 0;
    QTest::newRow("10 from the left") << r << QPoint(110, 150) << true << true << false << 10;
    QTest::newRow("49 from the left") << r << QPoint(149, 150) << true << true << false << 49;
    QTest::newRow("50 from the left") << r << QPoint(150, 150) << true << false << false << 0;
    QTest::newRow("just before the right zone") << r << QPoint(349, 150) << true << false << false << 0;
    QTest::newRow("right zone starts") << r << QPoint(350, 150) << true << true << true << 49;
    QTest::newRow("last pixel") << r << QPoint(399, 150) << true << true << true << 0;
    QTest::newRow("right of it") << r << QPoint(400, 150) << true << false << false << 0;
    QTest::newRow("10 from the top") << r << QPoint(200, 110) << false << true << false << 10;
    QTest::newRow("near the bottom") << r << QPoint(200, 290) << false << true << true << 9;
    // Only the asked direction counts: x is 10 from the left edge, but y lies midway between top
    // and bottom.
    QTest::newRow("middle across") << r << QPoint(110, 200) << false << false << false << 0;
    // Both zones overlap in a small rectangle: the leading one is tested
    // first.
    QTest::newRow("small, both zones") << QRect(0, 0, 60, 60) << QPoint(20, 5) << true << true << false << 20;
    QTest::newRow("small, trailing only") << QRect(0, 0, 60, 60) << QPoint(55, 5) << true << true << true << 4;
}

void tst_GridViewScrolling::autoScrollZone()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, pos);
    QFETCH(bool, horizontal);
    QFETCH(bool, hit);
    QFETCH(bool, trailing);
    QFETCH(int, distance);

    // Starts as the opposite of the expected value, so a hit that leaves it unwritten fails.
    bool atEnd = !trailing;
    int away = -1;
    QCOMPARE(GridViewPrimitiveBase::autoScrollZone(rect, pos, horizontal ? Qt::Horizontal : Qt::Vertical, &atEnd,
                                                   &away),
             hit);
    // On a miss the two outputs are not looked at, so callers should use them only after a hit.
    if (hit) {
        QCOMPARE(atEnd, trailing);
        QCOMPARE(away, distance);
    }
}

void tst_GridViewScrolling::barsScrollTheRows()
{
    ShownGrid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QScrollBar *rowsBar = g.grid.verticalScrollBar();
    QScrollBar *columnsBar = g.grid.horizontalScrollBar();
    QCOMPARE(columnsBar->maximum(), 500);
    const int area = g.primitive->rowsScrollAreaRect().height();
    QCOMPARE(rowsBar->maximum(), 24 * (100 - area / 20));
    QCOMPARE(rowsBar->pageStep(), area);
    RecordingEngine &engine = g.primitive->rows->engine;

    // By item, bar movements are gathered: the rows follow on the timer.
    engine.log.clear();
    // 49 and the 50 that follows both lie in step 2, which runs from 48 to 71. The bar has moved,
    // but the log must not show row 2 until the timer's handler runs.
    rowsBar->setValue(49);
    QVERIFY(g.rowsScrollTimer()->isActive());
    QVERIFY(!engine.log.contains(QStringLiteral("row 2")));
    rowsBar->setValue(50);
    // Calling the handler directly spares the test the real wait.
    g.primitive->updateRowsScrollTimeout();
    QVERIFY2(engine.log.indexOf(QStringLiteral("row 2")) == 1, qPrintable(engine.log.join(u',')));

    // By pixel every position is laid out at once, with the pixels of the
    // first row scrolled away.
    g.view->options()->setScrollRowStyle(Zarvel::ScrollByPixel);
    QCOMPARE(rowsBar->maximum(), 2000 - area);
    engine.log.clear();
    rowsBar->setValue(45);
    QVERIFY(!engine.log.isEmpty());
    // 45 is two rows of 20 and 5 pixels more; that 5 shows near the end of the first entry, and
    // row 2 follows as the first row laid out.
    QVERIFY2(engine.log.first().endsWith(QStringLiteral(" 5 0")), qPrintable(engine.log.first()));
    QCOMPARE(engine.log.at(1), QStringLiteral("row 2"));

    // Fewer rows: the range shrinks and the bar comes back within it.
    rowsBar->setValue(rowsBar->maximum());
    g.model.removeRows(20, 80);
    // Lets the layout that follows the removal run before the range is read. 20 rows are 400
    // pixels, so a taller area leaves nothing to scroll and max is 0.
    QApplication::processEvents();
    QCOMPARE(rowsBar->maximum(), std::max(0, 400 - area));
    int offset = 0;
    const int first = g.primitive->calculateRowIndexByScrollPos(offset);
    QVERIFY(first >= 0 && first < 20);
}

void tst_GridViewScrolling::autoScrollWhileDragging()
{
    ShownGrid g;
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QScrollBar *rowsBar = g.grid.verticalScrollBar();
    QScrollBar *columnsBar = g.grid.horizontalScrollBar();
    const QRect rows = g.rowsRect();
    const QRect screen = g.rowsScreenRect();
    // Two zones of 50 pixels need more than 100, so at over 120 the centre is outside both of them
    // in each direction.
    QVERIFY(rows.height() > 120 && rows.width() > 120);

    g.dragTo(rows.center());
    QVERIFY(g.drag);
    QCOMPARE(g.drag->state(), 2);
    QVERIFY(g.drag->moves > 0);
    QVERIFY(!g.autoScrollTimer()->isActive());

    // Near the bottom of the rows the wait begins; nothing scrolls yet.
    const QPoint nearBottom(rows.center().x(), rows.bottom() - 10);
    g.moveTo(nearBottom);
    QVERIFY(g.autoScrollTimer()->isActive());
    QCOMPARE(g.autoScrollTimer()->interval(), ZvlGridAutoScrollWaitInterval);
    QCOMPARE(rowsBar->value(), 0);
    QVERIFY(!g.primitive->isAutoScrollActive());

    // After the wait: steps of (50 - 10) / 7 + 1 rows units every 30 ms.
    QCursor::setPos(g.grid.viewport()->mapToGlobal(nearBottom));
    // The step reads the real pointer instead of the last move event, so the values below mean
    // nothing on a platform that ignores setPos.
    if (QCursor::pos() != g.grid.viewport()->mapToGlobal(nearBottom))
        QSKIP("The platform does not move the pointer");
    // A step also passes a move on to the drag object, since the content shifts under a resting
    // pointer; the count taken here proves it.
    const int moves = g.drag->moves;
    g.primitive->autoScrollToCursorTimeout();
    QVERIFY(g.primitive->isAutoScrollActive());
    // (50 - 10) / 7 is 5 in whole numbers, plus 1 makes 6. The pointer is centred across, so the
    // columns stay at 0.
    QCOMPARE(rowsBar->value(), 6);
    QCOMPARE(columnsBar->value(), 0);
    QCOMPARE(g.autoScrollTimer()->interval(), 30);
    QVERIFY(g.autoScrollTimer()->isActive());
    QVERIFY(g.drag->moves > moves);
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(rowsBar->value(), 12);

    // By pixel the steps are pixels: 50 - 10 + 1.
    g.view->options()->setScrollRowStyle(Zarvel::ScrollByPixel);
    rowsBar->setValue(0);
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(rowsBar->value(), 41);

    // Near the left edge, 10 pixels in, the columns go back; at 0 they
    // cannot, and with the rows zone missed auto-scroll ends.
    const QPoint nearLeft(rows.left() + 10, rows.center().y());
    QCursor::setPos(g.grid.viewport()->mapToGlobal(nearLeft));
    columnsBar->setValue(100);
    // The rows panel stays where it is while the columns scroll.
    QCOMPARE(g.rowsRect(), rows);
    g.primitive->autoScrollToCursorTimeout();
    // 100 - 6: the columns keep the divided step even while the rows scroll by pixel.
    QCOMPARE(columnsBar->value(), 94);
    QCOMPARE(rowsBar->value(), 41);
    columnsBar->setValue(0);
    g.primitive->autoScrollToCursorTimeout();
    QVERIFY(!g.primitive->isAutoScrollActive());
    // The drag object followed the pointer and, still in the zone, waits
    // anew.
    QCOMPARE(g.autoScrollTimer()->interval(), ZvlGridAutoScrollWaitInterval);

    // Back in the middle: no zone, no scrolling.
    QCursor::setPos(g.grid.viewport()->mapToGlobal(rows.center()));
    // This method takes screen coordinates. Outside the zones it stops the waiting timer, and a
    // step made anyway changes nothing.
    g.primitive->checkAutoScrollToCursor(screen.center());
    QVERIFY(!g.autoScrollTimer()->isActive());
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(rowsBar->value(), 41);
    QVERIFY(!g.primitive->isAutoScrollActive());

    // Rows auto-scroll off: the bottom edge no longer starts the wait.
    g.view->options()->setRowsAutoScroll(false);
    g.primitive->checkAutoScrollToCursor(g.grid.viewport()->mapToGlobal(nearBottom));
    QVERIFY(!g.autoScrollTimer()->isActive());
    g.view->options()->setRowsAutoScroll(true);

    // A column drag scrolls only the columns, and shows the scroll cursor
    // while it does.
    g.primitive->columnDrags = true;
    // The pointer is in the rows' bottom zone, but with columnDrags set that zone is not used.
    QCursor::setPos(g.grid.viewport()->mapToGlobal(nearBottom));
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(rowsBar->value(), 41);
    QVERIFY(!g.primitive->isAutoScrollActive());
    // For a column drag the distance counts from the edge of the viewport: its last pixel is width
    // - 1, so width - 5 is 4 away and the step is 46 / 7 + 1 = 7.
    const QPoint viewRight(g.grid.viewport()->width() - 5, rows.center().y());
    QCursor::setPos(g.grid.viewport()->mapToGlobal(viewRight));
    columnsBar->setValue(0);
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(columnsBar->value(), (50 - 4) / 7 + 1);
    QCOMPARE(g.drag->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(g.drag->acceptedCursor().shape(), Qt::BitmapCursor);
    // At its end the bar cannot move on, so the step ends auto-scroll, and both cursors go back to
    // their usual shapes.
    columnsBar->setValue(columnsBar->maximum());
    g.primitive->autoScrollToCursorTimeout();
    QVERIFY(!g.primitive->isAutoScrollActive());
    QCOMPARE(g.drag->cursor().shape(), Qt::ForbiddenCursor);
    QCOMPARE(g.drag->acceptedCursor().shape(), Qt::ArrowCursor);

    QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, Qt::NoModifier, viewRight);
}

void tst_GridViewScrolling::verticalViewSwapsTheBars()
{
    // Turned on its side, the rows run along x and scroll with the
    // horizontal bar; the columns scroll with the vertical one.
    ShownGrid g;
    g.primitive->setViewOrientation(Qt::Vertical);
    // The orientation changed after the view was set up, so a new layout is needed before the
    // areas and ranges are read.
    g.view->requestUpdateLayout(true);
    QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
    QScrollBar *rowsBar = g.grid.horizontalScrollBar();
    QScrollBar *columnsBar = g.grid.verticalScrollBar();
    const int area = g.primitive->rowsScrollAreaRect().width();
    QCOMPARE(rowsBar->maximum(), 24 * (100 - area / 20));
    QCOMPARE(columnsBar->maximum(), 500);

    rowsBar->setValue(48);
    QVERIFY(g.rowsScrollTimer()->isActive());
    int offset = -1;
    // The position counts from the bar at once, even though the timer that moves the rows is still
    // waiting.
    QCOMPARE(g.primitive->calculateRowIndexByScrollPos(offset), 2);
    rowsBar->setValue(0);

    const QRect rows = g.rowsRect();
    g.dragTo(rows.center());
    QVERIFY(g.drag);
    const QPoint nearRight(rows.right() - 10, rows.center().y());
    QCursor::setPos(g.grid.viewport()->mapToGlobal(nearRight));
    if (QCursor::pos() != g.grid.viewport()->mapToGlobal(nearRight))
        QSKIP("The platform does not move the pointer");
    // The step works from the pointer alone: the drag stopped in the middle, where no wait was
    // started.
    g.primitive->autoScrollToCursorTimeout();
    QCOMPARE(rowsBar->value(), 6);
    QCOMPARE(columnsBar->value(), 0);
    const QPoint nearBottom(rows.center().x(), rows.bottom() - 3);
    QCursor::setPos(g.grid.viewport()->mapToGlobal(nearBottom));
    g.primitive->autoScrollToCursorTimeout();
    // 47 / 7 is 6, plus 1 makes 7. The pointer is back at the centre of x, so the rows bar keeps
    // its 6.
    QCOMPARE(columnsBar->value(), (50 - 3) / 7 + 1);
    QCOMPARE(rowsBar->value(), 6);
    QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, Qt::NoModifier, nearBottom);
}

void tst_GridViewScrolling::autoScrollLifetimes()
{
    // The drag ends while the wait runs: the step ends auto-scroll.
    {
        ShownGrid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const QRect rows = g.rowsRect();
        const QPoint nearBottom(rows.center().x(), rows.bottom() - 10);
        g.dragTo(nearBottom);
        QVERIFY(g.autoScrollTimer()->isActive());
        QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, Qt::NoModifier, nearBottom);
        // The drag object may go only in a later turn of the event loop, so this keeps processing
        // events until it does.
        QTRY_VERIFY(!g.drag);
        // The pointer is put back in the bottom zone, so only the missing drag can be what ends
        // auto-scroll.
        QCursor::setPos(g.grid.viewport()->mapToGlobal(nearBottom));
        g.primitive->autoScrollToCursorTimeout();
        QVERIFY(!g.primitive->isAutoScrollActive());
        QCOMPARE(g.grid.verticalScrollBar()->value(), 0);
    }
    // The grid goes while auto-scroll waits, and while it steps.
    for (bool stepping : { false, true }) {
        // Held by pointer so that reset can destroy the whole grid in the middle of the drag, with
        // the button still down.
        auto g = std::make_unique<ShownGrid>();
        QVERIFY(QTest::qWaitForWindowExposed(&g->grid));
        const QRect rows = g->rowsRect();
        const QPoint nearBottom(rows.center().x(), rows.bottom() - 10);
        g->dragTo(nearBottom);
        QCursor::setPos(g->grid.viewport()->mapToGlobal(nearBottom));
        if (stepping)
            g->primitive->autoScrollToCursorTimeout();
        QPointer<QTimer> timer = g->autoScrollTimer();
        QVERIFY(timer && timer->isActive());
        g.reset();
        // The timer must go together with the grid. Waiting 40 ms, longer than the 30 ms between
        // steps, gives a step left behind the time to run.
        QVERIFY(!timer);
        QTest::qWait(40);
    }
    // A listener of the rows bar drops the view while auto-scroll moves it.
    {
        ShownGrid g;
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const QRect rows = g.rowsRect();
        const QPoint nearBottom(rows.center().x(), rows.bottom() - 10);
        g.dragTo(nearBottom);
        QCursor::setPos(g.grid.viewport()->mapToGlobal(nearBottom));
        // valueChanged is delivered inside the call that moves the bar, so the primitive is
        // deleted while its own autoScrollToCursorTimeout is still on the stack. After moving a
        // bar, that method must check that it still exists before it touches a member.
        QObject::connect(g.grid.verticalScrollBar(), &QScrollBar::valueChanged, &g.grid,
                         [&g] { g.grid.setRootView(nullptr); });
        // A guarded copy, because g.primitive is left dangling by the deletion.
        QPointer<GridViewPrimitiveBase> primitive = g.primitive;
        primitive->autoScrollToCursorTimeout();
        QVERIFY(!primitive);
        QVERIFY(!g.grid.rootView());
    }
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridViewScrolling)
#include "tst_gridviewscrolling.moc"
