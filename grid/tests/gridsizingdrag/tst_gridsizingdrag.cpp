// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridrowsizingobject.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <limits>
#include <memory>

namespace
{
// Resizes rows by dragging their lower edge and checks the lengths the layout then reports. The
// fixture shows a grid of eight rows with row sizing switched on and gives the viewport point of a
// row's edge. A press there creates the sizing object and sets an override cursor, moves change
// the row's length at once, and the release ends the drag. Further tests switch the option off,
// remove rows or delete the grid during the drag.
struct Fixture
{
    Fixture()
        : model(8, 3)
    {
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        grid = std::make_unique<Grid>();
        grid->resize(400, 500);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setGridLines(Zarvel::LinesBoth2D);
        // Without this option a press on the edge starts no sizing, as rowSizingNeedsTheOption()
        // checks.
        view->tableOptions()->setRowSizingEnabled(true);
        view->setModel(&model);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridTableRowsPrimitive *rows() const { return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel()); }
    // Null when the row is not laid out, so edge() may only be asked for a row in view.
    GridDataRowPrimitive *row(int index) const
    {
        GridRowLayoutItem *item = rows()->engine()->findVirtualRow(index, false);
        return item ? item->dataRowGP() : nullptr;
    }
    // Asks the layout by grid row index, so after a removal the same index means another row.
    int length(int index) const
    {
        return view->layout()->calculateGridRowLength(view->modelController()->getGridRow(index), false);
    }
    // The middle of the row's resize band, on the viewport.
    QPoint edge(int index) const
    {
        // height() - 1 is the last pixel line inside the row, still part of the row and not of the
        // next one.
        GridDataRowPrimitive *r = row(index);
        return r->mapToSite(QPoint(r->width() / 2, r->height() - 1));
    }

    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};

// Sent directly with the left button held, so the row has its new length when this returns.
void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}
} // namespace

class tst_GridSizingDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void rowSizingWithinLimits_data();
    void rowSizingWithinLimits();
    void rowSizingNeedsTheOption();
    void rowRemovedWhileSizing();
    void gridDeletedWhileSizing();
};

// Runs after each test and data row, so it also covers the drag cut short by deleting the grid.
void tst_GridSizingDrag::cleanup()
{
    QVERIFY(!QGuiApplication::overrideCursor());
}

// delta is how far the pointer moves down; expected is the growth over the starting height, with
// -1 for a row that falls back to its natural length.
void tst_GridSizingDrag::rowSizingWithinLimits_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");   // -1: the natural length
    QTest::newRow("taller") << 20 << 20;
    QTest::newRow("shorter than natural") << -200 << -1;
    // The length is capped at the largest quint16, 65535, so the start height plus 100000 ends
    // there.
    QTest::newRow("beyond the longest row") << 100000 << 100000;
}

void tst_GridSizingDrag::rowSizingWithinLimits()
{
    QFETCH(int, delta);
    QFETCH(int, expected);
    Fixture f;
    const int natural = f.length(1);
    // Growth is counted from the height on screen, which is read apart from the natural length
    // computed by the layout.
    const int start = f.row(1)->item()->rect().height();
    const QPoint press = f.edge(1);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QVERIFY(qobject_cast<GridTableRowSizingObject *>(f.viewport()->getDragDropObject()));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SplitVCursor);
    moveTo(f.viewport(), press + QPoint(0, delta));
    // The row follows the pointer while dragging.
    int want = expected < 0 ? natural : std::min(start + expected, int(std::numeric_limits<quint16>::max()));
    QCOMPARE(f.length(1), want);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, press + QPoint(0, delta));
    QVERIFY(!f.viewport()->getDragDropObject());
    // The release keeps the length reached by the last move.
    QCOMPARE(f.length(1), want);
    // The neighbours keep their length.
    QCOMPARE(f.length(0), natural);
    QCOMPARE(f.length(2), natural);
}

void tst_GridSizingDrag::rowSizingNeedsTheOption()
{
    Fixture f;
    f.view->tableOptions()->setRowSizingEnabled(false);
    QCoreApplication::processEvents();
    const QPoint press = f.edge(1);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    // Only a sizing object is ruled out; the press may still start another kind of drag.
    QVERIFY(!qobject_cast<GridTableRowSizingObject *>(f.viewport()->getDragDropObject()));
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
}

void tst_GridSizingDrag::rowRemovedWhileSizing()
{
    Fixture f;
    const int natural = f.length(1);
    const QPoint press = f.edge(1);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    auto *object = qobject_cast<GridTableRowSizingObject *>(f.viewport()->getDragDropObject());
    QVERIFY(object);
    // A row above goes: the sized row is still the one pressed.
    f.model.removeRows(0, 1);
    QCoreApplication::processEvents();
    moveTo(f.viewport(), press + QPoint(0, 15));
    // The text tells which row is being sized: it was at index 1 and is now at index 0.
    QCOMPARE(object->row().modelIndex(0).data().toString(), QStringLiteral("r1c0"));
    // The pointer moved 15 pixels from the press, and the row grew by just that, although it had
    // shifted up meanwhile.
    QCOMPARE(f.length(0), natural + 15);
    // The sized row goes: the drag goes on without it.
    f.model.removeRows(0, 1);
    QCoreApplication::processEvents();
    // The object outlives its row and reports it as invalid, so the later move and release have
    // nothing to resize.
    QVERIFY(!object->row().isValid());
    moveTo(f.viewport(), press + QPoint(0, 30));
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, press + QPoint(0, 30));
    // Index 0 is now the row that began as r2. It must not pick up the 30 pixels meant for the
    // removed one.
    QCOMPARE(f.length(0), natural);
}

void tst_GridSizingDrag::gridDeletedWhileSizing()
{
    Fixture f;
    const QPoint press = f.edge(1);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QPointer<QObject> object = f.viewport()->getDragDropObject();
    QVERIFY(object);
    // Makes sure a cursor was set, so that the check in cleanup() proves it was restored.
    QVERIFY(QGuiApplication::overrideCursor());
    // Deletes the grid with the button still down; the drag object must go with it.
    f.grid.reset();
    QVERIFY(!object);
}

QTEST_MAIN(tst_GridSizingDrag)
#include "tst_gridsizingdrag.moc"
