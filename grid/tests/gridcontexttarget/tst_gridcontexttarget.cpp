// SPDX-License-Identifier: MIT
#include "rowsengine.h"

#include <grid.h>
#include <gridtableview.h>

#include <QtTest/qtest.h>

namespace
{
// The table view's own answer to what a menu was opened on, asked directly.
class TargetProbeView : public GridTableView
{
public:
    explicit TargetProbeView(GridBase *grid)
        : GridTableView(grid)
    { }
    GridRow rowOf(GraphicPrimitive *primitive) const { return contextTarget(primitive).row; }
    bool hasColumns(GraphicPrimitive *primitive) const
    {
        const ContextTarget target = contextTarget(primitive);
        return target.header || target.column;
    }
};
} // namespace

class tst_GridContextTarget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataRowAndItsChildren();
};

void tst_GridContextTarget::dataRowAndItsChildren()
{
    RowsFixture f(plainRows(6));
    f.pass(0);
    Grid host;
    auto *probe = new TargetProbeView(&host);

    GridRowLayoutItem *item = f.engine->findVirtualRow(2, false);
    QVERIFY(item);
    GridDataRowPrimitive *row = item->dataRowGP();
    QVERIFY(row);
    // A primitive inside the row (a cell, a button) finds the row above it.
    auto *inner = new GraphicPrimitive(row);
    auto *innermost = new GraphicPrimitive(inner);
    for (GraphicPrimitive *p : { static_cast<GraphicPrimitive *>(row), inner, innermost }) {
        const GridRow found = probe->rowOf(p);
        QVERIFY(found.isValid());
        QCOMPARE(found.rowIndex(), 2);
        QVERIFY(!probe->hasColumns(p));
    }
    // Outside any row, and nothing hit: no row.
    QVERIFY(!probe->rowOf(f.parent).isValid());
    QVERIFY(!probe->rowOf(nullptr).isValid());
    delete probe;
}

QTEST_MAIN(tst_GridContextTarget)
#include "tst_gridcontexttarget.moc"
