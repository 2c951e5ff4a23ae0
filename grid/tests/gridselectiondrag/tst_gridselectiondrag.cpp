// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableselectionobject.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// Selects cells with simulated mouse drags and checks the result in the controller. The fixture
// shows a real grid over a standard item model, turns row and column numbers into viewport points,
// and sends press, move and release to the viewport in that order. Between press and release the
// tests look at the drag object held by the viewport, which must be gone after the release. Other
// tests hide a column, remove rows or delete the grid to see how the drag copes.
struct Fixture
{
    explicit Fixture(int rows = 8, int columns = 4)
        : model(rows, columns)
    {
        for (int r = 0; r < rows; ++r) {
            // The model takes ownership of the items. The text names the original position, such
            // as "r1c2" for row 1, column 2.
            for (int c = 0; c < columns; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        grid = std::make_unique<Grid>();
        grid->resize(500, 400);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
        view->setModel(&model);
        // Four columns of 100 pixels take 400 of the grid's 500, leaving the cells used as drag
        // targets within its width.
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(100);
        grid->show();
        // A timeout only warns and the test goes on, though the points used later depend on a laid
        // out grid.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridModelController *controller() const { return view->modelController(); }
    GridTableRowsPrimitive *rows() const { return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel()); }
    // Gives null when the row has no layout item or no data row primitive, for example when it is
    // not laid out.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        GridRowLayoutItem *item = rows()->engine()->findVirtualRow(row, false);
        const auto *c = qobject_cast<const GridColumn *>(view->getColumn(column));
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(c) : nullptr;
    }
    // The cell must be laid out, as it is dereferenced without a check. The point is in viewport
    // coordinates, ready for the mouse events.
    QPoint centre(int row, int column) const
    {
        GridTableCellPrimitive *c = cell(row, column);
        return c->mapToSite(QPoint(c->width() / 2, c->height() / 2));
    }
    // Rows and columns selected, as "row:column" in row order.
    QString selected() const
    {
        QStringList cells;
        // Counts the rows of the source model, so rows removed from it are no longer looked at.
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < view->getColumnCount(); ++c) {
                if (controller()->isCellSelected(GridCell(controller(), r, c)))
                    cells.append(QStringLiteral("%1:%2").arg(r).arg(c));
            }
        }
        return cells.join(u' ');
    }
    // The pointer reaches the end point with a move before the release there, so the drag has seen
    // its final position by then.
    void drag(const QPoint &from, const QList<QPoint> &via, const QPoint &to)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint &p : via)
            move(p);
        move(to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // The event is built by hand to carry the left button as held; the move itself is caused by no
    // button. It is delivered synchronously, so its effect can be checked on the next line.
    void move(const QPoint &p) const
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(viewport()->mapToGlobal(p)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &event);
    }

    // Declared before the grid so that it outlives it at destruction.
    QStandardItemModel model;
    // Held by pointer so that a test can delete the grid in the middle of a drag. After that, view
    // dangles.
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};
} // namespace

class tst_GridSelectionDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void blockFollowsOrWaits_data();
    void blockFollowsOrWaits();
    void upwardsAndBackwards();
    void bandOverHiddenColumn();
    void singleSelectionMakesNoObject();
    void gridDeletedDuringSelection();
    void rowsRemovedDuringSelection();
};

// Qt Test runs this after every test function and data row. The override cursor belongs to the
// whole application, so one left behind would leak into the next test.
void tst_GridSelectionDrag::cleanup()
{
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridSelectionDrag::blockFollowsOrWaits_data()
{
    QTest::addColumn<bool>("rubberBand");
    QTest::newRow("selection follows the pointer") << false;
    QTest::newRow("rubber band: selected at the release") << true;
}

void tst_GridSelectionDrag::blockFollowsOrWaits()
{
    QFETCH(bool, rubberBand);
    Fixture f;
    f.view->options()->setRubberBandSelection(rubberBand);
    const QPoint from = f.centre(1, 0);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // From the middle of a 100 pixel column, 20 pixels to the side is still the same cell, so the
    // start row remains 1.
    f.move(from + QPoint(20, 0));
    auto *object = qobject_cast<GridTableViewSelectionObject *>(f.viewport()->getDragDropObject());
    QVERIFY(object);
    QCOMPARE(object->startRowIndex(), 1);
    QVERIFY(object->startInside());
    QCOMPARE(object->rubberBand()->visibility(), rubberBand);
    f.move(f.centre(3, 1));
    const QString block = QStringLiteral("1:0 1:1 2:0 2:1 3:0 3:1");
    if (rubberBand) {
        // Only the full block is ruled out; what the press itself may have selected is left open.
        QVERIFY(f.selected() != block);
        // The band spans from the press to the pointer.
        const QRect band(object->rubberBand()->mapToSite(QPoint(0, 0)), object->rubberBand()->rect().size());
        QVERIFY(band.contains(from));
        // A QRect's last pixel is at left + width - 1, so a band as wide as the distance between
        // the two points just misses the pointer. The point one pixel up and left is tested
        // instead.
        QVERIFY(band.contains(f.centre(3, 1) - QPoint(1, 1)));
    } else {
        QCOMPARE(f.selected(), block);
    }
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.centre(3, 1));
    // Both modes must end with the same cells.
    QCOMPARE(f.selected(), block);
    QVERIFY(!f.viewport()->getDragDropObject());
}

void tst_GridSelectionDrag::upwardsAndBackwards()
{
    Fixture f;
    // Pressing at row 4, column 2 and ending at row 2, column 1 gives the same rectangle as the
    // opposite drag: rows 2 to 4, columns 1 and 2.
    f.drag(f.centre(4, 2), { f.centre(3, 2) }, f.centre(2, 1));
    QCOMPARE(f.selected(), QStringLiteral("2:1 2:2 3:1 3:2 4:1 4:2"));
    // A press below the last row and a drag up selects from the last row.
    const QRect panel(f.rows()->mapToSite(QPoint(0, 0)), f.rows()->rect().size());
    GridRowLayoutItem *last = f.rows()->engine()->lastRowLayoutItem();
    QVERIFY(last);
    // 20 pixels under the end of the last row, in line with column 0.
    const QPoint below(f.centre(0, 0).x(), last->dataRowGP()->mapToSite(QPoint(0, 0)).y() + last->rect().height() + 20);
    // The point has to lie in the empty part of the rows panel, or the press would not test what
    // is meant.
    QVERIFY(panel.contains(below));
    f.drag(below, { below - QPoint(0, 10) }, f.centre(6, 0));
    QCOMPARE(f.selected(), QStringLiteral("6:0 7:0"));
}

void tst_GridSelectionDrag::bandOverHiddenColumn()
{
    Fixture f;
    f.view->getColumn(1)->setVisible(false);
    // Lets pending layout work finish before the cell centres are read.
    QCoreApplication::processEvents();
    // From the first shown column to the third one, across where the
    // hidden column would be: the hidden one is not selected.
    f.drag(f.centre(0, 0), { f.centre(1, 0) }, f.centre(2, 2));
    QCOMPARE(f.selected(), QStringLiteral("0:0 0:2 1:0 1:2 2:0 2:2"));
}

void tst_GridSelectionDrag::singleSelectionMakesNoObject()
{
    Fixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::CellSelection);
    const QPoint from = f.centre(1, 0);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QVERIFY(!f.viewport()->getDragDropObject());
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, from);
}

void tst_GridSelectionDrag::gridDeletedDuringSelection()
{
    // 60 rows are more than the grid's height can show, so there is something to scroll.
    Fixture f(60, 4);
    const QPoint from = f.centre(1, 0);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    f.move(from + QPoint(0, 30));
    // A QPointer turns null when its object is destroyed, which is what the last check relies on.
    QPointer<QObject> object = f.viewport()->getDragDropObject();
    QVERIFY(qobject_cast<GridTableViewSelectionObject *>(object));
    // Held below the panel: the rows scroll on a timer.
    const QRect panel(f.rows()->mapToSite(QPoint(0, 0)), f.rows()->rect().size());
    f.move(QPoint(from.x(), panel.bottom() + 40));
    QVERIFY(static_cast<GridTableViewSelectionObject *>(object.data())->isScrolling());
    // One single step at once, the next after the interval.
    QScrollBar *bar = f.grid->verticalScrollBar();
    QCOMPARE(bar->value(), bar->singleStep());
    // Retrying runs the event loop, without which the scroll timer could not fire.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 2 * bar->singleStep(), 3000);
    // The grid goes while the drag is still active; no release follows.
    f.grid.reset();
    QVERIFY(!object);
}

void tst_GridSelectionDrag::rowsRemovedDuringSelection()
{
    Fixture f;
    const QPoint from = f.centre(5, 0);
    // Both points are taken before the rows go, since rows 5 and 6 will have no cells to ask
    // afterwards.
    const QPoint to = f.centre(6, 1);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    f.move(from + QPoint(0, 12));
    QVERIFY(qobject_cast<GridTableViewSelectionObject *>(f.viewport()->getDragDropObject()));
    // The start row and everything after it go while the band is out.
    f.model.removeRows(3, 5);
    QCoreApplication::processEvents();
    // Rows 0 to 2 are left, so the pointer is now below the last one.
    f.move(to);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(!f.viewport()->getDragDropObject());
    // Nothing beyond the rows left is selected.
    for (int r = 3; r < 8; ++r)
        QVERIFY(!f.controller()->isCellSelected(GridCell(f.controller(), r, 0)));
}

QTEST_MAIN(tst_GridSelectionDrag)
#include "tst_gridselectiondrag.moc"
