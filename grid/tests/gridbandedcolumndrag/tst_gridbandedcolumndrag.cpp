// SPDX-License-Identifier: MIT
// Dragging column and band headers of a banded table with the mouse: where
// they land, what the arrows mark, hiding by dragging out, Escape, and the
// view or a band going while the drag runs.
#include <grid.h>
#include <gridbandedtabledragcolumnobject.h>
#include <gridbandedtableview.h>
#include <gridbandedtableviewoptions.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <griddragwindows.h>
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
// The homes list, the Start tree and the expected trees in the data tables all name c0 to c5, so a
// change here has to be carried through to all of them.
constexpr int ColumnCount = 6;

// A[A1[c0 c1 / c2] A2[c3]] B[c4 c5]: c2 takes the second row of A1.
struct Fixture
{
    // Builds the tree that Start spells out and shows it in a real window, because the tests work
    // with on-screen header positions. rowMoves switches two view options together: nesting a band
    // on moving and changing a column's row on moving. With it off, a drop can only choose a place
    // between headers.
    explicit Fixture(bool rowMoves = false)
        : model(3, ColumnCount)
    {
        for (int c = 0; c < ColumnCount; ++c) {
            // These header texts come back as the column captions that tree() prints, and item()
            // finds a column by the number after the "c".
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("c%1").arg(c)));
            for (int r = 0; r < 3; ++r)
                model.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        }
        grid = std::make_unique<Grid>();
        grid->resize(900, 320);
        grid->setViewType(Grid::BandedTableView);
        view = qobject_cast<GridBandedTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        // Keeps the columns at 90 pixels instead of stretching them to the view. The widest line
        // of headers is c0 c1 c3 c4 c5, about 450 of the 900 pixels, which leaves the empty header
        // area that the "end:" rows of drops() point at.
        view->tableOptions()->setColumnAutoWidth(false);
        view->bandedOptions()->setChangeNestedBandOnMoving(rowMoves);
        view->bandedOptions()->setChangeColumnRowOnMoving(rowMoves);
        view->setModel(&model);
        // The bands pass through half-built states below, so the changes are grouped until
        // endUpdate().
        view->beginUpdate();
        // The view already has a band at index 0 at this point; it becomes A, and the other three
        // are added.
        GridTableBand *a = view->getBand(0);
        a->setCaption(QStringLiteral("A"));
        GridTableBand *a1 = view->addBand(QStringLiteral("A1"));
        GridTableBand *a2 = view->addBand(QStringLiteral("A2"));
        GridTableBand *b = view->addBand(QStringLiteral("B"));
        // Indexed by column: c0, c1 and c2 go to A1, c3 to A2, c4 and c5 to B.
        const QList<GridTableBand *> homes = { a1, a1, a1, a2, b, b };
        for (int c = 0; c < ColumnCount; ++c) {
            // A column refers to its band by index, so the index is looked up from the pointer at
            // the moment of use.
            column(c)->setBandIndex(view->getBandIndex(homes[c]));
            column(c)->setWidth(90);
        }
        column(2)->setRowIndex(1);
        // For a band the band index names its parent. This puts A1 and A2 inside A, while A and B
        // stay at the top level.
        a1->setBandIndex(view->getBandIndex(a));
        a2->setBandIndex(view->getBandIndex(a));
        view->endUpdate();
        grid->show();
        // A missing expose is a warning and not a failure, since a constructor has no test result
        // to return; the checks in the test then show whether the headers are usable.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
        QCoreApplication::processEvents();
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridBandedTableColumn *column(int index) const
    {
        return qobject_cast<GridBandedTableColumn *>(view->getColumn(index));
    }
    GridTableBand *band(const QString &caption) const
    {
        for (GridTableBand *b : view->bands()) {
            if (b->caption() == caption)
                return b;
        }
        return nullptr;
    }
    // A column "c3" or a band "A2".
    GridColumnBase *item(const QString &name) const
    {
        // The lower-case "c" is what tells a column from a band, so a band caption in these tests
        // must not start with it. "c3" gives mid(1) "3" and so column 3.
        if (name.startsWith(u'c'))
            return column(name.mid(1).toInt());
        return band(name);
    }
    GraphicPrimitive *header(const QString &name) const { return GridColumnBasePrivate::columnPrimitive(item(name)); }
    // A point inside a header at fractions of its width and height, on the
    // viewport.
    QPoint at(const QString &name, double fx, double fy) const
    {
        // The header is used without a null check, so name has to be an item that exists and has a
        // header.
        GraphicPrimitive *h = header(name);
        // The height fraction is clamped to the header: fy 1.0 on a height of 20 gives 19, not 20.
        // The width is left unclamped, so fx 1.0 lands one pixel past the last one, which the
        // "end:" rows build on.
        return h->mapViewportToSite(QPoint(int(h->width() * fx), qBound(0, int(h->height() * fy), h->height() - 1)));
    }
    QRect globalRect(const QString &name) const
    {
        GraphicPrimitive *h = header(name);
        // QRect counts its right and bottom as the last pixel inside, so the line after a header
        // is right() + 1 or bottom() + 1; the arrow checks in drops() add that 1.
        return QRect(h->mapViewportToGlobal(QPoint(0, 0)), QSize(h->width(), h->height()));
    }
    // The tree as text: a band as caption[children], a band's rows parted by
    // " / ", a hidden item with a leading "-"; the top level in header order.
    QString tree() const { return items(view->headerLayout()->items()); }
    // Calls itself for each band, so row counting starts afresh inside every pair of brackets. A
    // band without items prints as "A2[]".
    static QString items(const QList<GridColumnHeaderItem *> &list)
    {
        QStringList parts;
        // -1 means no column has been written yet, which keeps a "/" from appearing before the
        // first row.
        int row = -1;
        QList<const GridColumnHeaderItem *> ordered(list.cbegin(), list.cend());
        // The sort has to be stable: it brings the rows together while items of one row keep their
        // header order, and that order is what the tests compare.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const GridColumnHeaderItem *l, const GridColumnHeaderItem *r) { return l->row() < r->row(); });
        for (const GridColumnHeaderItem *item : ordered) {
            QString text = item->column()->isVisible() ? QString() : QStringLiteral("-");
            text += item->column()->caption();
            // For A1, c0 sets row to 0, c1 matches it, and c2 with row 1 differs, so "/" goes in
            // first: "c0 c1 / c2". The row numbers themselves are not printed, so a gap between
            // rows would not show.
            if (item->isGroupItem())
                text += u'[' + items(static_cast<const GridGroupColumnHeaderItem *>(item)->items()) + u']';
            else if (row >= 0 && item->row() != row)
                parts << QStringLiteral("/");
            if (!item->isGroupItem())
                row = item->row();
            parts << text;
        }
        return parts.join(u' ');
    }
    GridBandedTableDragColumnObject *drag() const
    {
        // Null when no drag is running, and also when the viewport's drag object is of another
        // type.
        return qobject_cast<GridBandedTableDragColumnObject *>(viewport()->getDragDropObject());
    }
    // Presses on a header and moves far enough for the drag to begin.
    GridBandedTableDragColumnObject *begin(const QString &name)
    {
        // Taken before the drag starts; both moves below are measured from this point and not from
        // each other, so each is one pixel more than the start distance away from the press.
        const QPoint press = at(name, 0.5, 0.5);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, press);
        moveTo(press + QPoint(0, QApplication::startDragDistance() + 1));
        moveTo(press + QPoint(QApplication::startDragDistance() + 1, 0));
        return drag();
    }
    void moveTo(const QPoint &pos) const
    {
        // A move event carries no button of its own, so the held left button goes in the buttons
        // argument. Sending it straight to the viewport handles it before moveTo() returns and
        // also works for points outside the viewport, as dragOutHides() needs.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
    }
    // Two moves: the second settles the target the first one chose.
    void hover(const QPoint &pos) const
    {
        moveTo(pos);
        moveTo(pos);
    }
    void release(const QPoint &pos) const { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    // 120 pixels above the viewport, so well clear of the headers at its top.
    QPoint outside() const { return QPoint(viewport()->width() / 2, -120); }

    // Declared before grid so that it is destroyed after it: the view uses the model without
    // owning it.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    // Belongs to the grid and is not cleared with it, so it must not be used once grid has been
    // reset.
    GridBandedTableView *view = nullptr;
};

const QString Start = QStringLiteral("A[A1[c0 c1 / c2] A2[c3]] B[c4 c5]");
} // namespace

// Each test builds its own Fixture, starts a drag with begin(), steers it with hover() or
// moveTo(), ends it with a release, Escape or a deletion, and then mostly compares the tree text.
// The drag object is held in a QPointer because the view ends and deletes it on its own terms, and
// a plain pointer would dangle.
class tst_GridBandedColumnDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void drops_data();
    void drops();
    void fixedBandsKeepApart_data();
    void fixedBandsKeepApart();
    void dragOutHides_data();
    void dragOutHides();
    void escapeCancels();
    void bandRemovedDuringDrag_data();
    void bandRemovedDuringDrag();
    void viewDeletedDuringDrag();
};

// Qt Test runs this after each data row as well as after each plain test. The Fixture is gone by
// then, so a cursor left behind by a drag that was cut short shows up here too.
void tst_GridBandedColumnDrag::cleanup()
{
    // Every drag pops the override cursors it pushed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridBandedColumnDrag::drops_data()
{
    // fx and fy are fractions of the header under the pointer. With fy 0.5, fx below 0.5 means the
    // place before that header and above 0.5 the place after it. With row moves on, fy 0.05 and
    // 0.95 mean its top and bottom edge.
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("over");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<bool>("rowMoves"); // nested bands and column rows on moving
    QTest::addColumn<bool>("rowArrows");
    QTest::addColumn<QString>("expected"); // empty: no target, nothing changes

    // Columns.
    QTest::newRow("column after its neighbour") << "c0" << "c1" << 0.75 << 0.5 << false << false
                                                << "A[A1[c1 c0 / c2] A2[c3]] B[c4 c5]";
    // The left half of c1 is the gap right after c0, where c0 already stands, so there is no
    // target.
    QTest::newRow("column at its own place") << "c0" << "c1" << 0.25 << 0.5 << false << false << "";
    QTest::newRow("column onto itself") << "c1" << "c1" << 0.75 << 0.5 << false << false << "";
    QTest::newRow("column into another band") << "c0" << "c4" << 0.25 << 0.5 << false << false
                                              << "A[A1[c1 / c2] A2[c3]] B[c0 c4 c5]";
    // c0 joins the row c2 already has; no row is added, so this works with row moves off.
    QTest::newRow("column into its band's other row") << "c0" << "c2" << 0.75 << 0.5 << false << false
                                                      << "A[A1[c1 / c2 c0] A2[c3]] B[c4 c5]";
    // The new row goes above the whole row of c1, not just above c1 itself, and c0 leaves that row
    // for it.
    QTest::newRow("column as a new row above") << "c0" << "c1" << 0.5 << 0.05 << true << true
                                               << "A[A1[c0 / c1 / c2] A2[c3]] B[c4 c5]";
    QTest::newRow("column as a new row in another band") << "c4" << "c3" << 0.5 << 0.95 << true << true
                                                         << "A[A1[c0 c1 / c2] A2[c3 / c4]] B[c5]";
    // The bottom edge of a band caption is the top of its columns, so c3 becomes the first row of
    // A1. A2 loses its last column and stays as an empty band.
    QTest::newRow("column below a band caption") << "c3" << "A1" << 0.5 << 0.95 << true << true
                                                 << "A[A1[c3 / c0 c1 / c2] A2[]] B[c4 c5]";
    // A new row above c2 would replace the row c2 leaves, so nothing would change and the target
    // is refused.
    QTest::newRow("column alone in its row onto itself") << "c2" << "c2" << 0.5 << 0.05 << true << true << "";
    // The same height as the new-row cases, but with row moves off the height is ignored and fx
    // 0.4 puts c0 before c3.
    QTest::newRow("no row moves: top edge is a place in the row")
        << "c0" << "c3" << 0.4 << 0.05 << false << false << "A[A1[c1 / c2] A2[c0 c3]] B[c4 c5]";
    // Bands.
    QTest::newRow("band before its sibling") << "A2" << "A1" << 0.25 << 0.5 << false << false
                                             << "A[A2[c3] A1[c0 c1 / c2]] B[c4 c5]";
    QTest::newRow("band after its sibling") << "A1" << "A2" << 0.75 << 0.5 << false << false
                                            << "A[A2[c3] A1[c0 c1 / c2]] B[c4 c5]";
    QTest::newRow("band at its own place") << "A1" << "A2" << 0.25 << 0.5 << false << false << "";
    QTest::newRow("root band before root band") << "B" << "A" << 0.25 << 0.5 << false << false
                                                << "B[c4 c5] A[A1[c0 c1 / c2] A2[c3]]";
    QTest::newRow("nested band to the top level") << "A2" << "B" << 0.75 << 0.5 << false << false
                                                  << "A[A1[c0 c1 / c2]] B[c4 c5] A2[c3]";
    QTest::newRow("root band among nested bands") << "B" << "A1" << 0.75 << 0.5 << false << false
                                                  << "A[A1[c0 c1 / c2] B[c4 c5] A2[c3]]";
    // B moves between A and A2 and becomes the parent of A2. Its own columns c4 and c5 go down
    // into A2, after c3.
    QTest::newRow("band as a level above a band") << "B" << "A2" << 0.5 << 0.05 << true << true
                                                  << "A[A1[c0 c1 / c2] B[A2[c3 c4 c5]]]";
    // The line is at the top edge of c3, yet the tree is the same as when pointing at the top edge
    // of A2.
    QTest::newRow("band as a level above columns") << "B" << "c3" << 0.5 << 0.05 << true << true
                                                   << "A[A1[c0 c1 / c2] B[A2[c3 c4 c5]]]";
    // A2 becomes a child of A1 and takes over its columns: c3 stays first, c0 and c1 follow in the
    // same row, and c2 keeps the second row.
    QTest::newRow("band as a level below a band") << "A2" << "A1" << 0.5 << 0.95 << true << true
                                                  << "A[A1[A2[c3 c0 c1 / c2]]] B[c4 c5]";
    // "end:x": the empty header area right of x, the last header of its kind.
    QTest::newRow("column onto the empty header area") << "c0" << "end:c5" << 0.0 << 0.5 << false << false
                                                      << "A[A1[c1 / c2] A2[c3]] B[c4 c5 c0]";
    QTest::newRow("band onto the empty header area") << "A" << "end:B" << 0.0 << 0.5 << false << false
                                                    << "B[c4 c5] A[A1[c0 c1 / c2] A2[c3]]";
    QTest::newRow("last band onto the empty header area") << "B" << "end:B" << 0.0 << 0.5 << false << false << "";
    QTest::newRow("band beside its own child") << "A" << "A1" << 0.75 << 0.5 << false << false << "";
    QTest::newRow("band as a level of itself") << "A" << "A" << 0.5 << 0.95 << true << true << "";
}

// Runs one drag from press to release and checks three things in turn: whether the target is
// accepted, which arrows show and where they stand, and the tree after the drop. A refused target
// must show no arrows and leave the tree as it was.
void tst_GridBandedColumnDrag::drops()
{
    QFETCH(QString, dragged);
    QFETCH(QString, over);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(bool, rowMoves);
    QFETCH(bool, rowArrows);
    QFETCH(QString, expected);
    Fixture f(rowMoves);
    QCOMPARE(f.tree(), Start);

    QPointer<GridBandedTableDragColumnObject> drag = f.begin(dragged);
    QVERIFY(drag);
    QVERIFY(drag->dragColumnWidget() && drag->dragColumnWidget()->isVisible());
    QPoint pos;
    if (over.startsWith(QLatin1String("end:"))) {
        // The arrows then mark the right edge of that last header.
        over = over.mid(4);
        // The fx from the table is not used for these rows. Setting 1.0 makes the edge check below
        // expect the right edge of the header, since it takes the left one for values under 0.5.
        fx = 1.0;
        pos = f.at(over, 1.0, fy) + QPoint(40, 0);
        // Outside the viewport the drag would no longer be over the header area, and the row would
        // test something else.
        QVERIFY(pos.x() < f.viewport()->width());
    } else {
        pos = f.at(over, fx, fy);
    }
    f.hover(pos);
    QCOMPARE(drag->isAccepted(), !expected.isEmpty());
    // Between headers the arrows stand above and below the line; across a
    // band they stand left and right of it.
    QWidget *first = drag->arrowWidget(rowArrows ? NextColumnPosition : NextRowPosition);
    QWidget *second = drag->arrowWidget(rowArrows ? PreviousColumnPosition : PreviousRowPosition);
    QWidget *otherFirst = drag->arrowWidget(rowArrows ? NextRowPosition : NextColumnPosition);
    QWidget *otherSecond = drag->arrowWidget(rowArrows ? PreviousRowPosition : PreviousColumnPosition);
    // All four windows exist during the drag, shown or not, so the visibility checks can use them
    // directly.
    QVERIFY(first && second && otherFirst && otherSecond);
    QCOMPARE(first->isVisible(), !expected.isEmpty());
    QCOMPARE(second->isVisible(), !expected.isEmpty());
    QVERIFY(!otherFirst->isVisible() && !otherSecond->isVisible());
    if (!expected.isEmpty()) {
        // Read while the drag is still running, because the drop moves the headers.
        const QRect target = f.globalRect(over);
        if (rowArrows) {
            // The line is the target's top or bottom edge; the arrows point
            // at it from outside the target's extent.
            const int edge = fy < 0.5 ? target.top() : target.bottom() + 1;
            // Two pixels of slack cover the rounding of the arrow's centre. For a header with top
            // 20 and height 20, bottom() is 39 and the lower edge 40.
            QVERIFY2(qAbs(first->geometry().center().y() - edge) <= 2,
                     qPrintable(QStringLiteral("arrow at %1, edge at %2").arg(first->geometry().center().y()).arg(edge)));
            QCOMPARE(second->y(), first->y());
            QVERIFY(first->geometry().right() < target.left());
            QVERIFY(second->x() > target.right());
        } else {
            const int edge = fx < 0.5 ? target.left() : target.right() + 1;
            QVERIFY2(qAbs(first->geometry().center().x() - edge) <= 2,
                     qPrintable(QStringLiteral("arrow at %1, edge at %2").arg(first->geometry().center().x()).arg(edge)));
            QCOMPARE(second->x(), first->x());
            QVERIFY(first->geometry().bottom() < target.top());
            QVERIFY(second->y() > target.bottom());
        }
    }
    f.release(pos);
    QVERIFY(!f.drag());
    QCOMPARE(f.tree(), expected.isEmpty() ? Start : expected);
}

// There is no expected column: each of these drops has to be refused, whichever side the fixed
// band is on.
void tst_GridBandedColumnDrag::fixedBandsKeepApart_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("over");
    QTest::addColumn<double>("fy");
    QTest::newRow("column out of a fixed band") << "c4" << "c0" << 0.5;
    QTest::newRow("column into a fixed band") << "c0" << "c5" << 0.5;
    QTest::newRow("scrolled band beside a fixed one") << "A" << "B" << 0.5;
    QTest::newRow("fixed band beside a scrolled one") << "B" << "A" << 0.5;
    QTest::newRow("band as a level above a fixed one") << "A2" << "B" << 0.05;
    QTest::newRow("column as a row of a fixed band") << "c0" << "c4" << 0.05;
}

void tst_GridBandedColumnDrag::fixedBandsKeepApart()
{
    QFETCH(QString, dragged);
    QFETCH(QString, over);
    QFETCH(double, fy);
    // Row moves are on so that the two rows with fy 0.05 ask for a new level or a new row, and are
    // refused for the fixed band and not for the option.
    Fixture f(true);
    f.band(QStringLiteral("B"))->setFixedPosition(Zarvel::AtBeginning);
    QCoreApplication::processEvents();
    // Taken after B is fixed instead of using Start, so any reordering from fixing it is part of
    // the baseline.
    const QString before = f.tree();
    QPointer<GridBandedTableDragColumnObject> drag = f.begin(dragged);
    QVERIFY(drag);
    const QPoint pos = f.at(over, 0.75, fy);
    f.hover(pos);
    QVERIFY(!drag->isAccepted());
    f.release(pos);
    QCOMPARE(f.tree(), before);
}

// The "-" stands at the item that was dragged: hiding c3 leaves A2 unmarked, and hiding A2 leaves
// c3 inside it unmarked.
void tst_GridBandedColumnDrag::dragOutHides_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<bool>("comeBack");
    QTest::addColumn<bool>("hidingEnabled");
    QTest::addColumn<QString>("expected");

    QTest::newRow("column out") << "c3" << false << true << "A[A1[c0 c1 / c2] A2[-c3]] B[c4 c5]";
    QTest::newRow("column out and back") << "c3" << true << true << Start;
    QTest::newRow("column hiding refused") << "c3" << false << false << Start;
    QTest::newRow("band out") << "A2" << false << true << "A[A1[c0 c1 / c2] -A2[c3]] B[c4 c5]";
    QTest::newRow("band out and back") << "A2" << true << true << Start;
    QTest::newRow("band hiding refused") << "A2" << false << false << Start;
}

void tst_GridBandedColumnDrag::dragOutHides()
{
    QFETCH(QString, dragged);
    QFETCH(bool, comeBack);
    QFETCH(bool, hidingEnabled);
    QFETCH(QString, expected);
    Fixture f;
    f.item(dragged)->setHidingEnabled(hidingEnabled);
    // Found before the drag starts, to be the point the pointer returns to in the "out and back"
    // rows.
    const QPoint home = f.at(dragged, 0.5, 0.5);
    QPointer<GridBandedTableDragColumnObject> drag = f.begin(dragged);
    QVERIFY(drag);
    QVERIFY(QGuiApplication::overrideCursor());
    f.moveTo(f.outside());
    QCOMPARE(drag->hideColumnFlag(), hidingEnabled);
    // A cursor made from a picture reports BitmapCursor as its shape, so this tells the hiding
    // cursor from the standard shapes. It has to appear exactly when hiding is allowed.
    QCOMPARE(QGuiApplication::overrideCursor()->shape() == Qt::BitmapCursor, hidingEnabled);
    QPoint end = f.outside();
    if (comeBack) {
        end = home;
        f.hover(end);
        // Coming back must undo the hide mark, otherwise the release at home would still hide the
        // item.
        QVERIFY(!drag->hideColumnFlag());
        QVERIFY(QGuiApplication::overrideCursor()->shape() != Qt::BitmapCursor);
    }
    f.release(end);
    QVERIFY(!f.drag());
    QCOMPARE(f.tree(), expected);
}

void tst_GridBandedColumnDrag::escapeCancels()
{
    Fixture f(true);
    // Both drags run on one fixture, a column and then a band, so the second also shows that a
    // cancelled drag leaves the view ready for another.
    for (const QString &dragged : { QStringLiteral("c0"), QStringLiteral("B") }) {
        QPointer<GridBandedTableDragColumnObject> drag = f.begin(dragged);
        QVERIFY(drag);
        const QPoint pos = f.at(QStringLiteral("A2"), 0.5, 0.95);
        f.hover(pos);
        // Escape is pressed with a valid target chosen; without one, an unchanged tree would prove
        // nothing.
        QVERIFY(drag->isAccepted());
        QTest::keyClick(f.viewport(), Qt::Key_Escape);
        QVERIFY(!f.drag());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The view lets go of the drag at once, but the object itself may be deleted later from
        // the event loop, so this waits for it.
        QTRY_VERIFY(!drag);
        // The button is still down after Escape. Its release must not carry out the drop that was
        // cancelled.
        f.release(pos);
        QCOMPARE(f.tree(), Start);
    }
}

void tst_GridBandedColumnDrag::bandRemovedDuringDrag_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("over");
    // The band the dragged column stands in after the release; empty when
    // the dragged item itself went.
    QTest::addColumn<QString>("landsIn");
    // Removing a band renumbers those after it: the drop still goes to the
    // band the target chose.
    QTest::newRow("band listed before the target") << "c0" << "A2" << "c5" << "B";
    // The target is gone, so the drop does nothing and c0 stays in A1, where it began.
    QTest::newRow("target band") << "c0" << "B" << "c5" << "A1";
    QTest::newRow("dragged band") << "A2" << "A2" << "B" << "";
    // The column outlives its band, and its drag goes on to the chosen target B.
    QTest::newRow("band holding the dragged column") << "c3" << "A2" << "c5" << "B";
}

void tst_GridBandedColumnDrag::bandRemovedDuringDrag()
{
    QFETCH(QString, dragged);
    QFETCH(QString, removed);
    QFETCH(QString, over);
    QFETCH(QString, landsIn);
    Fixture f;
    // Guarded, since in the "dragged band" row the item is deleted while the drag holds it.
    QPointer<GridColumnBase> item = f.item(dragged);
    QPointer<GridBandedTableDragColumnObject> drag = f.begin(dragged);
    QVERIFY(drag);
    const QPoint pos = f.at(over, 0.75, 0.5);
    f.hover(pos);
    QVERIFY(drag->isAccepted());
    QPointer<GridTableBand> gone = f.band(removed);
    f.view->removeBand(f.view->getBandIndex(gone));
    // No events have run since removeBand(), so the band is deleted inside that call; code that
    // keeps a band pointer during a drag has to cope with that.
    QVERIFY(!gone);
    QCoreApplication::processEvents();
    // pos was worked out before the removal, and the headers may since have moved under it.
    f.release(pos);
    QVERIFY(!f.drag());
    QVERIFY(!f.band(removed));
    if (!landsIn.isEmpty()) {
        auto *column = qobject_cast<GridBandedTableColumn *>(item.data());
        QVERIFY(column && column->parentBand());
        QCOMPARE(column->parentBand()->caption(), landsIn);
    }
    // What is left still drags.
    QPointer<GridBandedTableDragColumnObject> again = f.begin(QStringLiteral("c1"));
    QVERIFY(again);
    f.hover(f.outside());
    f.release(f.outside());
    QVERIFY(!f.drag());
}

void tst_GridBandedColumnDrag::viewDeletedDuringDrag()
{
    Fixture f;
    QPointer<GridBandedTableDragColumnObject> drag = f.begin(QStringLiteral("A2"));
    QVERIFY(drag);
    // The dragged image and the arrows are windows of their own, so they are watched separately
    // from the drag object.
    QPointer<QWidget> image = drag->dragColumnWidget();
    QPointer<QWidget> arrow = drag->arrowWidget(NextRowPosition);
    f.hover(f.at(QStringLiteral("A1"), 0.25, 0.5));
    QVERIFY(drag->isAccepted());
    // Destroys the view with the button down and a target chosen. No release follows, as the
    // viewport that would receive it is gone.
    f.grid.reset();
    // Checked without running the event loop, so the drag and its windows have to be deleted
    // together with the grid and not later.
    QVERIFY(!drag);
    QVERIFY(!image);
    QVERIFY(!arrow);
}

QTEST_MAIN(tst_GridBandedColumnDrag)
#include "tst_gridbandedcolumndrag.moc"
