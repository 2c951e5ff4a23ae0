// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <griddragwindows.h>
#include <gridtablecolumndragobject.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
constexpr int ColumnCount = 5;
// Five columns of 80 take 400 of the grid's 700 pixels, which leaves the empty header area that
// the tests with target -1 drop on.
constexpr int ColumnWidth = 80;

// A shown grid over a small model, with helpers that play a column drag through synthetic mouse
// events. Points are given as a header index and a fraction of its width, so the same test data
// serves both layout directions.
struct Fixture
{
    explicit Fixture(int fixedAtStart = 0, Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(4, ColumnCount)
    {
        for (int c = 0; c < ColumnCount; ++c) {
            // These captions become the words that order() returns.
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("c%1").arg(c)));
            for (int r = 0; r < 4; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        grid = std::make_unique<Grid>();
        grid->setLayoutDirection(direction);
        grid->resize(700, 300);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        // The columns have to keep the width set below; stretched over the view they would leave
        // no empty header area.
        view->tableOptions()->setColumnAutoWidth(false);
        // Comes before the loop, which needs a column for each model column to set widths and
        // fixing on.
        view->setModel(&model);
        for (int c = 0; c < ColumnCount; ++c) {
            column(c)->setWidth(ColumnWidth);
            // With fixedAtStart = 2, c0 and c1 are fixed and c2 to c4 scroll.
            if (c < fixedAtStart)
                column(c)->setFixedPosition(Zarvel::AtBeginning);
        }
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
        // Lets pending layout work finish, since the tests read header positions straight after
        // construction.
        QCoreApplication::processEvents();
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GraphicPrimitive *header(int index) const { return GridColumnBasePrivate::columnPrimitive(column(index)); }
    // A point inside a header at a fraction of its width from its start
    // side, on the viewport (right to left the start is the right edge).
    QPoint at(int index, double fraction) const
    {
        // The fraction is taken in unmirrored coordinates and visualPos() turns the result into
        // what is on screen: 0.25 of an 80 pixel header is 20 pixels in from its start side.
        GraphicPrimitive *h = header(index);
        return viewport()->visualPos(h->mapViewportToSite(QPoint(int(h->width() * fraction), h->height() / 2)));
    }
    // Towards the end side of the row of headers.
    int forward() const { return grid->layoutDirection() == Qt::RightToLeft ? -1 : 1; }
    // The header's edge (left or right), in global coordinates.
    int globalEdge(int index, bool right) const
    {
        // dropTargets() passes true for the end side whatever the direction, so right to left it
        // relies on the mapping to mirror the point.
        GraphicPrimitive *h = header(index);
        return h->mapViewportToGlobal(QPoint(right ? h->width() : 0, 0)).x();
    }
    // The captions of the visible columns in visual order.
    QString order() const
    {
        QStringList names;
        for (const GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c))
            names << c->caption();
        return names.join(QLatin1Char(' '));
    }
    GridTableDragColumnObject *drag() const
    {
        // Null when the viewport holds no drag object or one of another type; the tests use it to
        // ask whether a column drag is still running.
        return qobject_cast<GridTableDragColumnObject *>(viewport()->getDragDropObject());
    }
    // Presses on a header and moves far enough for the drag to begin.
    GridTableDragColumnObject *begin(int index)
    {
        // Both moves end one pixel beyond the start distance from the press: with a distance of
        // 10, first 11 down, then 11 to the right. The result is null if no drag began, so callers
        // check it.
        const QPoint press = at(index, 0.5);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, press);
        moveTo(press + QPoint(0, QApplication::startDragDistance() + 1));
        moveTo(press + QPoint(QApplication::startDragDistance() + 1, 0));
        return drag();
    }
    void moveTo(const QPoint &pos) const
    {
        // Built by hand so that the move carries the held left button, which a drag needs, and may
        // lie outside the viewport. sendEvent() delivers it at once, so the drag's state can be
        // checked right after the call.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
    }
    void release(const QPoint &pos) const { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    // Well outside the view, above the grid.
    QPoint outside() const { return QPoint(viewport()->width() / 2, -120); }

    // Declared before the grid and therefore destroyed after it, so the grid never outlives the
    // model it shows.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};
} // namespace

// Plays header drags to their different ends: a drop, a refused drop, hiding by dragging out,
// Escape, and deletion of a column or of the whole grid midway. The tests look at the drag object
// and its windows during the drag and at the column order afterwards.
class tst_GridColumnDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void dropTargets_data();
    void dropTargets();
    void dragOutHides_data();
    void dragOutHides();
    void escapeCancels_data();
    void escapeCancels();
    void columnDeletedDuringDrag_data();
    void columnDeletedDuringDrag();
    void gridDeletedDuringDrag();
};

// Qt Test calls this after each test function and data row, when the fixture is already destroyed,
// so a cursor left behind by any way of ending a drag shows up here.
void tst_GridColumnDrag::cleanup()
{
    // Every drag pops the override cursors it pushed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridColumnDrag::dropTargets_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("fixed");      // columns fixed at the start
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");     // -1: the empty part of the header right of the last header
    QTest::addColumn<double>("where");   // fraction of the target's width
    QTest::addColumn<QString>("expected"); // empty: no target, nothing changes

    // The half of the target header decides the side: 0.75 means behind it, 0.25 in front of it.
    // Here c0 goes behind c1.
    QTest::newRow("after the next") << Qt::LeftToRight << 0 << 0 << 1 << 0.75 << "c1 c0 c2 c3 c4";
    QTest::newRow("before the next: its own place") << Qt::LeftToRight << 0 << 0 << 1 << 0.25 << "";
    QTest::newRow("after the previous: its own place") << Qt::LeftToRight << 0 << 3 << 2 << 0.75 << "";
    QTest::newRow("onto itself") << Qt::LeftToRight << 0 << 2 << 2 << 0.25 << "";
    // Taking c0 out leaves c1 c2 c3 c4; putting it in front of c3 gives c1 c2 c0 c3 c4.
    QTest::newRow("before a later one") << Qt::LeftToRight << 0 << 0 << 3 << 0.25 << "c1 c2 c0 c3 c4";
    QTest::newRow("after a later one") << Qt::LeftToRight << 0 << 0 << 3 << 0.75 << "c1 c2 c3 c0 c4";
    QTest::newRow("before an earlier one") << Qt::LeftToRight << 0 << 3 << 1 << 0.25 << "c0 c3 c1 c2 c4";
    QTest::newRow("far left edge") << Qt::LeftToRight << 0 << 4 << 0 << 0.05 << "c4 c0 c1 c2 c3";
    QTest::newRow("far right edge") << Qt::LeftToRight << 0 << 1 << 4 << 0.95 << "c0 c2 c3 c4 c1";
    QTest::newRow("empty header area") << Qt::LeftToRight << 0 << 1 << -1 << 0.0 << "c0 c2 c3 c4 c1";
    QTest::newRow("last onto empty area") << Qt::LeftToRight << 0 << 4 << -1 << 0.0 << "";
    QTest::newRow("within the fixed group") << Qt::LeftToRight << 2 << 1 << 0 << 0.25 << "c1 c0 c2 c3 c4";
    // c0 and c1 are fixed, so c3 belongs to the other group; a drop across that border is refused
    // in both directions.
    QTest::newRow("fixed onto scrolled") << Qt::LeftToRight << 2 << 0 << 3 << 0.25 << "";
    QTest::newRow("scrolled onto fixed") << Qt::LeftToRight << 2 << 3 << 1 << 0.75 << "";
    // The border position is open to a scrolled column: in front of c2 is still inside the
    // scrolled group.
    QTest::newRow("scrolled before the first scrolled") << Qt::LeftToRight << 2 << 4 << 2 << 0.25 << "c0 c1 c4 c2 c3";
    // From here the rows repeat the ones above right to left with the same expected orders,
    // because order and fractions count from the start side. "Far left" therefore means the right
    // edge on screen.
    QTest::newRow("after the next, right to left") << Qt::RightToLeft << 0 << 0 << 1 << 0.75 << "c1 c0 c2 c3 c4";
    QTest::newRow("before the next: its own place, right to left") << Qt::RightToLeft << 0 << 0 << 1 << 0.25 << "";
    QTest::newRow("after the previous: its own place, right to left") << Qt::RightToLeft << 0 << 3 << 2 << 0.75 << "";
    QTest::newRow("onto itself, right to left") << Qt::RightToLeft << 0 << 2 << 2 << 0.25 << "";
    QTest::newRow("before a later one, right to left") << Qt::RightToLeft << 0 << 0 << 3 << 0.25 << "c1 c2 c0 c3 c4";
    QTest::newRow("after a later one, right to left") << Qt::RightToLeft << 0 << 0 << 3 << 0.75 << "c1 c2 c3 c0 c4";
    QTest::newRow("before an earlier one, right to left") << Qt::RightToLeft << 0 << 3 << 1 << 0.25 << "c0 c3 c1 c2 c4";
    QTest::newRow("far left edge, right to left") << Qt::RightToLeft << 0 << 4 << 0 << 0.05 << "c4 c0 c1 c2 c3";
    QTest::newRow("far right edge, right to left") << Qt::RightToLeft << 0 << 1 << 4 << 0.95 << "c0 c2 c3 c4 c1";
    QTest::newRow("empty header area, right to left") << Qt::RightToLeft << 0 << 1 << -1 << 0.0 << "c0 c2 c3 c4 c1";
    QTest::newRow("last onto empty area, right to left") << Qt::RightToLeft << 0 << 4 << -1 << 0.0 << "";
    QTest::newRow("within the fixed group, right to left") << Qt::RightToLeft << 2 << 1 << 0 << 0.25 << "c1 c0 c2 c3 c4";
    QTest::newRow("fixed onto scrolled, right to left") << Qt::RightToLeft << 2 << 0 << 3 << 0.25 << "";
    QTest::newRow("scrolled onto fixed, right to left") << Qt::RightToLeft << 2 << 3 << 1 << 0.75 << "";
    QTest::newRow("scrolled before the first scrolled, right to left") << Qt::RightToLeft << 2 << 4 << 2 << 0.25 << "c0 c1 c4 c2 c3";
}

void tst_GridColumnDrag::dropTargets()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, fixed);
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(double, where);
    QFETCH(QString, expected);
    Fixture f(fixed, direction);
    const QString before = f.order();
    QCOMPARE(before, QStringLiteral("c0 c1 c2 c3 c4"));

    // Guarded, because the drag object may be deleted once the button is released.
    QPointer<GridTableDragColumnObject> drag = f.begin(dragged);
    QVERIFY(drag);
    QVERIFY(drag->dragColumnWidget() && drag->dragColumnWidget()->isVisible());
    QPoint pos;
    if (target >= 0) {
        pos = f.at(target, where);
    } else {
        // 40 pixels past the end of the last header, in reading direction. The check that follows
        // makes sure the point is still on the viewport, as a point outside would test dragging
        // out instead.
        const QPoint end = f.at(ColumnCount - 1, 1.0);
        pos = end + QPoint(40 * f.forward(), 0);
        QVERIFY(pos.x() >= 0 && pos.x() < f.viewport()->width());
    }
    f.moveTo(pos);
    // A second move settles the target the first one chose.
    f.moveTo(pos + QPoint(0, 1));
    // Acceptance and both arrows go together: a refused place shows no arrows.
    QCOMPARE(drag->isAccepted(), !expected.isEmpty());
    QWidget *down = drag->arrowWidget(NextRowPosition);
    QWidget *up = drag->arrowWidget(PreviousRowPosition);
    QVERIFY(down && up);
    QCOMPARE(down->isVisible(), !expected.isEmpty());
    QCOMPARE(up->isVisible(), !expected.isEmpty());
    QVERIFY(!drag->arrowWidget(NextColumnPosition)->isVisible());
    if (!expected.isEmpty()) {
        // The arrows point at the edge the column lands on, one above and one
        // below the headers.
        const int edge = target < 0 ? f.globalEdge(ColumnCount - 1, true) : f.globalEdge(target, where > 0.5);
        // The arrow's middle may be one pixel off: with the edge at 400 and a width of 11, x() + 5
        // + 1 has to be 399 to 401, so x() is 393 to 395.
        QVERIFY2(qAbs(down->x() + down->width() / 2 + 1 - edge) <= 1,
                 qPrintable(QStringLiteral("arrow at %1, edge at %2").arg(down->x()).arg(edge)));
        QCOMPARE(up->x(), down->x());
        // The headers share one row, so the dragged one gives the top and bottom for any target.
        GraphicPrimitive *h = f.header(dragged);
        // bottom() is the last row of pixels inside the arrow, hence the strict comparison; the
        // row just below the headers is already free for the other arrow.
        QVERIFY(down->geometry().bottom() < h->mapViewportToGlobal(QPoint(0, 0)).y());
        QVERIFY(up->y() >= h->mapViewportToGlobal(QPoint(0, h->height())).y());
    }
    f.release(pos);
    // The object may outlive the release for a while, but then the viewport must have let go of
    // it.
    QVERIFY(!drag || !f.drag());
    QCOMPARE(f.order(), expected.isEmpty() ? before : expected);
    // A refused drop must not be mistaken for dragging out, which would hide the column.
    for (int c = 0; c < ColumnCount; ++c)
        QVERIFY(f.column(c)->isVisible());
}

void tst_GridColumnDrag::dragOutHides_data()
{
    QTest::addColumn<bool>("comeBack");
    QTest::addColumn<bool>("hidingEnabled");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("out") << false << true << true;
    QTest::newRow("out and back") << true << true << false;
    QTest::newRow("hiding refused") << false << false << false;
}

void tst_GridColumnDrag::dragOutHides()
{
    QFETCH(bool, comeBack);
    QFETCH(bool, hidingEnabled);
    QFETCH(bool, hidden);
    Fixture f;
    f.column(1)->setHidingEnabled(hidingEnabled);
    QPointer<GridTableDragColumnObject> drag = f.begin(1);
    QVERIFY(drag);
    // The running drag has set an override cursor of its own; a bitmap shape is kept for the state
    // in which a release would hide the column.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    QVERIFY(cursor);
    QVERIFY(cursor->shape() != Qt::BitmapCursor);

    f.moveTo(f.outside());
    QCOMPARE(drag->hideColumnFlag(), hidingEnabled);
    QVERIFY(!drag->isAccepted());
    // Fetched afresh, as the earlier pointer may not survive a change of the override cursor.
    QCOMPARE(QGuiApplication::overrideCursor()->shape() == Qt::BitmapCursor, hidingEnabled);
    // A moment outside hides nothing yet.
    QVERIFY(f.column(1)->isVisible());
    QPoint end = f.outside();
    // Returning to the column's own header withdraws the hiding, and the release there leaves the
    // order alone.
    if (comeBack) {
        end = f.at(1, 0.5);
        f.moveTo(end);
        QVERIFY(!drag->hideColumnFlag());
        QVERIFY(QGuiApplication::overrideCursor()->shape() != Qt::BitmapCursor);
    }
    f.release(end);
    QVERIFY(!f.drag());
    QCOMPARE(f.column(1)->isVisible(), !hidden);
    QCOMPARE(f.order(), hidden ? QStringLiteral("c0 c2 c3 c4") : QStringLiteral("c0 c1 c2 c3 c4"));
}

void tst_GridColumnDrag::escapeCancels_data()
{
    QTest::addColumn<bool>("outside");
    QTest::newRow("over a target") << false;
    QTest::newRow("outside the view") << true;
}

void tst_GridColumnDrag::escapeCancels()
{
    QFETCH(bool, outside);
    Fixture f;
    QPointer<GridTableDragColumnObject> drag = f.begin(1);
    QVERIFY(drag);
    const QPoint pos = outside ? f.outside() : f.at(3, 0.75);
    f.moveTo(pos);
    f.moveTo(pos + QPoint(0, 1));
    // Over c3 the drag has a target, outside it is about to hide; Escape is tried in both states.
    QCOMPARE(drag->isAccepted(), !outside);
    QCOMPARE(drag->hideColumnFlag(), outside);
    QTest::keyClick(f.viewport(), Qt::Key_Escape);
    QVERIFY(!f.drag());
    QVERIFY(!QGuiApplication::overrideCursor());
    // The viewport drops the drag at once, but the object itself may be deleted later from the
    // event loop, so this check waits.
    QTRY_VERIFY(!drag);
    // The release that follows is an ordinary one.
    f.release(pos);
    // Had the drag gone on, the release would have given c0 c2 c3 c1 c4 over the target, or hidden
    // c1 outside.
    QCOMPARE(f.order(), QStringLiteral("c0 c1 c2 c3 c4"));
    QVERIFY(f.column(1)->isVisible());
}

void tst_GridColumnDrag::columnDeletedDuringDrag_data()
{
    QTest::addColumn<bool>("outside");
    QTest::addColumn<int>("removed");   // model column removed during the drag
    QTest::addColumn<QString>("expected");

    QTest::newRow("dragged, over a target") << false << 1 << "c0 c2 c3 c4";
    QTest::newRow("dragged, outside") << true << 1 << "c0 c2 c3 c4";
    // Column 3 is the one under the pointer when it goes. c1 is then dropped behind c4, the last
    // of those left, which gives c0 c2 c4 c1.
    QTest::newRow("target header") << false << 3 << "c0 c2 c4 c1";
}

void tst_GridColumnDrag::columnDeletedDuringDrag()
{
    QFETCH(bool, outside);
    QFETCH(int, removed);
    QFETCH(QString, expected);
    Fixture f;
    QPointer<GridTableDragColumnObject> drag = f.begin(1);
    QVERIFY(drag);
    const QPoint pos = outside ? f.outside() : f.at(3, 0.75);
    f.moveTo(pos);
    f.moveTo(pos + QPoint(0, 1));
    QVERIFY(f.view->removeColumn(removed));
    // Lets the view lay out the remaining headers before their positions are read.
    QCoreApplication::processEvents();
    // The drag object outlives its column and must report null instead of a dangling pointer.
    if (removed == 1)
        QVERIFY(!drag->column());
    // The drag goes on over what is left; the release drops where the
    // pointer is then.
    const QPoint end = outside ? pos : f.at(ColumnCount - 2, 0.75);
    // Index ColumnCount - 2 is 3, the last of the four columns left, which is c4 whichever column
    // was removed.
    f.moveTo(end);
    f.moveTo(end + QPoint(0, 1));
    f.release(end);
    QVERIFY(!f.drag());
    // When the dragged column itself was removed there is nothing to drop, so the rest keeps its
    // order.
    QCOMPARE(f.order(), expected);
}

void tst_GridColumnDrag::gridDeletedDuringDrag()
{
    Fixture f;
    QPointer<GridTableDragColumnObject> drag = f.begin(1);
    QVERIFY(drag);
    // The drag image and the arrow are watched separately, to show that these windows do not stay
    // behind on the screen.
    QPointer<QWidget> image = drag->dragColumnWidget();
    QPointer<QWidget> arrow = drag->arrowWidget(NextRowPosition);
    f.moveTo(f.outside());
    QVERIFY(drag->hideColumnFlag());
    // Deleted in the state that would hide the column. No events are processed before the checks,
    // so the drag object and its windows have to go at once and not by a deferred deletion.
    f.grid.reset();
    QVERIFY(!drag);
    QVERIFY(!image);
    QVERIFY(!arrow);
}

QTEST_MAIN(tst_GridColumnDrag)
#include "tst_gridcolumndrag.moc"
