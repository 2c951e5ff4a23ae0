// SPDX-License-Identifier: MIT
#include "rowheaderfixture.h"

#include <gridcolumn.h>
#include <gridmodelcontroller.h>

// The host may delete the grid inside any signal the row area's buttons,
// the columns list and the zoom set off; nothing of ours may be touched
// afterwards.
class tst_GridRowHeaderLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteInSignal_data();
    void deleteInSignal();
};

// The action number picks the branch in deleteInSignal: 0 to 2 share one and differ only in what
// gets clicked, 3 has its own, and 4 lands in the default branch.
void tst_GridRowHeaderLifetime::deleteInSignal_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("row select mark") << 0;
    QTest::newRow("select-all mark") << 1;
    QTest::newRow("row header press") << 2;
    QTest::newRow("columns list box") << 3;
    QTest::newRow("zoom") << 4;
}

void tst_GridRowHeaderLifetime::deleteInSignal()
{
    QFETCH(int, action);
    RowHeaderFixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.view->tableOptions()->setRowFrozenButtonVisible(true);
    f.settle();
    Grid *grid = f.grid;
    auto kill = [grid] { delete grid; };
    switch (action) {
    case 0:
    case 1:
    case 2:
        // One click may emit both signals. The grid is also the context object, so Qt drops both
        // connections when it is destroyed and the lambda cannot delete it a second time.
        connect(f.view, &GridViewBase::selectionChanged, grid, kill);
        connect(f.view, &GridViewBase::focusRowChanged, grid, kill);
        // The casts give the three branches the common type that the conditional operator needs.
        f.click(action == 0 ? static_cast<GraphicPrimitive *>(f.header(2)->selectButton())
                : action == 1 ? static_cast<GraphicPrimitive *>(f.corner()->selectButton())
                              : static_cast<GraphicPrimitive *>(f.header(5)));
        break;
    case 3: {
        connect(f.view, &GridViewBase::columnVisibleChanged, grid, kill);
        f.view->showQuickColumnsCustomization(grid->mapToGlobal(QPoint(0, 0)));
        f.corner()->popup()->boxes().at(1)->click();
        break;
    }
    default:
        connect(f.view, &GridViewBase::zoomChanged, grid, kill);
        f.view->options()->setZoomFactor(1.5);
        break;
    }
    // Events still queued when the grid went are delivered here, while the test is watching.
    QCoreApplication::processEvents();
    // A null guard also proves that the action emitted its signal. Without this check an action
    // that emitted nothing would pass.
    QVERIFY(f.guard.isNull());
}

QTEST_MAIN(tst_GridRowHeaderLifetime)
#include "tst_gridrowheaderlifetime.moc"
