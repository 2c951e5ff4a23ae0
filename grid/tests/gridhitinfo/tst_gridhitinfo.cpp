// SPDX-License-Identifier: MIT
#include "rowsengine.h"

#include <grideventargs.h>
#include <gridhitinfo.h>
#include <gridhittarget.h>

#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qmenu.h>

namespace
{
// A primitive of any kind that says which cell it stands for, as the cells,
// headers and summary cells do.
class TargetPrimitive : public GraphicPrimitive, public GridHitTarget
{
public:
    TargetPrimitive(GraphicPrimitive *parent, int kind, const QRect &rect, int row = 7, int column = 2)
        : GraphicPrimitive(parent)
        , row(row)
        , column(column)
    {
        setId(kind);
        setRect(rect);
    }
    int hitRowIndex() const override { return row; }
    int hitColumnIndex() const override { return column; }
    int row;
    int column;
};

// Rows of 20 pixels from the top of the rows panel, shown in a grid.
struct HitFixture : RowsFixture
{
    explicit HitFixture(int rows = 5)
        : RowsFixture(plainRows(rows))
    {
        grid.show();
        view->requestUpdateLayout(false);
        moveIntoScene();
        relayRows();
    }
    void relayRows()
    {
        pass(0, 200);
        // The rows' parent ends below the last row: what lies under it there
        // is the rows panel's own space.
        parent->setRect(QRect(0, 0, 300, controller()->getGridRowCount() * engine->rowHeight));
        // The scrolled rows show within the parent's mask, as the rows panel
        // sets it.
        parent->mask().setRect(QRect(QPoint(), parent->rect().size()));
    }
    TestViewPrimitive *layout() const { return static_cast<TestViewPrimitive *>(view->layout()); }
    // A point of the rows panel in viewport coordinates.
    QPoint inRows(int x, int y) const { return layout()->rows->mapToSite(QPoint(x, y)); }
    QString describe(const GridHitInfo &info) const
    {
        return QStringLiteral("%1 %2 %3").arg(int(info.info())).arg(info.rowIndex()).arg(info.columnIndex());
    }
};
} // namespace

class tst_GridHitInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKind_data();
    void everyKind();
    void laidOutRows_data();
    void laidOutRows();
    void groupRows();
    void cellOfAHit();
    void hitInfoAll();
    void rowOfPrimitive();
    void noView();
    void outlivesItsView();
    void contextMenuArguments();
};

// A primitive of each kind number that claims row 7 and column 2: the hit
// information keeps only what the kind has.
void tst_GridHitInfo::everyKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("info");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("no kind") << 0 << int(GridHitInfo::NoHitInfo) << -1 << -1;
    QTest::newRow("group panel") << 1 << int(GridHitInfo::GroupPanelHitInfo) << -1 << -1;
    QTest::newRow("field chooser") << 2 << int(GridHitInfo::FieldChooserHitInfo) << -1 << -1;
    QTest::newRow("unlisted 3") << 3 << int(GridHitInfo::NoHitInfo) << -1 << -1;
    QTest::newRow("column header") << 4 << int(GridHitInfo::ColumnHeaderHitInfo) << -1 << 2;
    QTest::newRow("column tab") << 5 << int(GridHitInfo::ColumnTabHitInfo) << -1 << -1;
    QTest::newRow("filter button") << 6 << int(GridHitInfo::ColumnFilterButtonHitInfo) << -1 << 2;
    QTest::newRow("band header") << 7 << int(GridHitInfo::BandHeaderHitInfo) << -1 << 2;
    QTest::newRow("cell") << 8 << int(GridHitInfo::CellHitInfo) << 7 << 2;
    QTest::newRow("preview row") << 9 << int(GridHitInfo::PreviewRowHitInfo) << -1 << -1;
    QTest::newRow("data row") << 10 << int(GridHitInfo::DataRowHitInfo) << 7 << -1;
    QTest::newRow("rows panel") << 11 << int(GridHitInfo::RowsPanelHitInfo) << -1 << -1;
    QTest::newRow("cell button") << 12 << int(GridHitInfo::CellButtonHitInfo) << 7 << 2;
    QTest::newRow("group summary cell") << 13 << int(GridHitInfo::GroupSummaryCellHitInfo) << 7 << 2;
    QTest::newRow("footer summary cell") << 14 << int(GridHitInfo::FooterSummaryCellHitInfo) << -1 << 2;
    QTest::newRow("unlisted 15") << 15 << int(GridHitInfo::NoHitInfo) << -1 << -1;
    QTest::newRow("group branch button") << 16 << int(GridHitInfo::GroupBranchButtonHitInfo) << -1 << -1;
    QTest::newRow("unlisted 17") << 17 << int(GridHitInfo::NoHitInfo) << -1 << -1;
}

void tst_GridHitInfo::everyKind()
{
    QFETCH(int, kind);
    QFETCH(int, info);
    QFETCH(int, row);
    QFETCH(int, column);

    HitFixture f;
    // Inside row 1, with a border: the rectangle is the whole element.
    auto *p = new TargetPrimitive(f.parent, kind, QRect(40, 22, 50, 15));
    p->setBorder(2);
    const GridHitInfo hit = f.grid.hitInfo(f.inRows(45, 25));
    QCOMPARE(int(hit.info()), info);
    QCOMPARE(hit.rowIndex(), row);
    QCOMPARE(hit.columnIndex(), column);
    QCOMPARE(hit.cell().rowIndex(), row);
    QCOMPARE(hit.cell().columnIndex(), column);
    QCOMPARE(hit.view(), static_cast<GridViewBase *>(f.view));
    QCOMPARE(hit.rect(), QRect(f.inRows(40, 22), QSize(50, 15)));
}

// The rows engine's own primitives over a laid-out view.
void tst_GridHitInfo::laidOutRows_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("row 0") << QPoint(5, 5) << "10 0 -1" << QRect(0, 0, 300, 20);
    QTest::newRow("row 2") << QPoint(150, 45) << "10 2 -1" << QRect(0, 40, 300, 20);
    QTest::newRow("row 4, last pixel") << QPoint(299, 99) << "10 4 -1" << QRect(0, 80, 300, 20);
    QTest::newRow("below the last row") << QPoint(10, 100) << "11 -1 -1" << QRect();
    QTest::newRow("right of the rows") << QPoint(305, 10) << "11 -1 -1" << QRect();
}

void tst_GridHitInfo::laidOutRows()
{
    QFETCH(QPoint, point);
    QFETCH(QString, hit);
    QFETCH(QRect, rect);

    HitFixture f;
    TestRows *rows = f.layout()->rows;
    QVERIFY(rows->width() > 310 && rows->height() > 110);
    const GridHitInfo info = f.grid.hitInfo(f.inRows(point.x(), point.y()));
    QCOMPARE(f.describe(info), hit);
    // The rows panel's rectangle is its own; a row's is where it shows.
    const QRect expected = rect.isNull() ? QRect(rows->mapToSite(QPoint()), rows->rect().size())
                                         : rect.translated(f.inRows(0, 0));
    QCOMPARE(info.rect(), expected);
    if (info.info() == GridHitInfo::DataRowHitInfo) {
        QCOMPARE(info.row().rowIndex(), info.rowIndex());
        QCOMPARE(info.row().modelIndex(0).data().toInt(), info.rowIndex());
    }
}

void tst_GridHitInfo::groupRows()
{
    HitFixture f;
    // Grouped by the second column (row parity): group, its rows, group, ...
    f.view->setColumnGroupIndex(f.view->getColumn(1), 0, false, false);
    f.view->expandAll();
    f.relayRows();
    QCOMPARE(f.controller()->getGridRowCount(), 7);
    QCOMPARE(f.view->getRow(0).type(), GridRow::GroupRow);

    // The branch button of the first group, then the group row beside it,
    // which has no kind of its own.
    QCOMPARE(f.describe(f.grid.hitInfo(f.inRows(5, 5))), QStringLiteral("16 -1 -1"));
    QCOMPARE(f.describe(f.grid.hitInfo(f.inRows(100, 5))), QStringLiteral("0 -1 -1"));
    QCOMPARE(f.describe(f.grid.hitInfo(f.inRows(100, 25))), QStringLiteral("10 1 -1"));
    QCOMPARE(f.grid.hitInfo(f.inRows(100, 25)).row().modelIndex(0).row(), 0);
}

void tst_GridHitInfo::cellOfAHit()
{
    HitFixture f;
    // A cell of row 3 in column 2 and a button inside it.
    GridRowLayoutItem *item = f.engine->findVirtualRow(3, false);
    QVERIFY(item && item->dataRowGP());
    auto *cell = new TargetPrimitive(item->dataRowGP(), GridDataCellKind, QRect(100, 0, 80, 20), 3, 2);
    new TargetPrimitive(cell, GridCellButtonKind, QRect(60, 2, 16, 16), -1, -1);

    const GridHitInfo onCell = f.grid.hitInfo(f.inRows(110, 65));
    QCOMPARE(f.describe(onCell), QStringLiteral("8 3 2"));
    QCOMPARE(onCell.rect(), QRect(f.inRows(100, 60), QSize(80, 20)));
    QCOMPARE(onCell.modelIndex(), f.model.index(3, 2));
    QCOMPARE(onCell.modelIndex().data().toString(), QStringLiteral("r3"));

    // The button answers for itself; a real one gives its cell's row and
    // column, this one none.
    QCOMPARE(f.describe(f.grid.hitInfo(f.inRows(170, 65))), QStringLiteral("12 -1 -1"));
}

void tst_GridHitInfo::hitInfoAll()
{
    HitFixture f(2);
    TestViewPrimitive *layout = f.layout();
    // A footer holding summary cells of columns 0 and 2, then hidden.
    auto *footer = new TargetPrimitive(layout, 0, QRect(0, 250, 300, 20));
    new TargetPrimitive(footer, GridFooterSummaryCellKind, QRect(0, 0, 50, 20), -1, 0);
    new TargetPrimitive(footer, GridFooterSummaryCellKind, QRect(100, 0, 50, 20), -1, 2);
    auto *cell = new TargetPrimitive(f.engine->findVirtualRow(1, false)->dataRowGP(), GridDataCellKind,
                                     QRect(0, 0, 50, 20), 1, 0);

    QStringList shown;
    for (const GridHitInfo &info : f.grid.hitInfoAll())
        shown.append(f.describe(info));
    // Parents before children, children in their order.
    const QStringList rows = { QStringLiteral("11 -1 -1"), QStringLiteral("10 0 -1"), QStringLiteral("10 1 -1"),
                               QStringLiteral("8 1 0") };
    const QStringList footerCells = { QStringLiteral("14 -1 0"), QStringLiteral("14 -1 2") };
    QCOMPARE(shown, rows + footerCells);

    footer->setVisibility(false);
    cell->setVisibility(false);
    shown.clear();
    for (const GridHitInfo &info : f.grid.hitInfoAll())
        shown.append(f.describe(info));
    QCOMPARE(shown, rows.mid(0, 3));
}

void tst_GridHitInfo::rowOfPrimitive()
{
    HitFixture f;
    GridDataRowPrimitive *row2 = f.engine->findVirtualRow(2, false)->dataRowGP();
    auto *cell = new TargetPrimitive(row2, GridDataCellKind, QRect(0, 0, 50, 20), 2, 1);
    auto *inner = new TargetPrimitive(cell, 0, QRect(0, 0, 10, 10));

    QCOMPARE(GridHitInfo::rowOfPrimitive(f.view, inner).rowIndex(), 2);
    QCOMPARE(GridHitInfo::rowOfPrimitive(f.view, row2).modelIndex(0), f.model.index(2, 0));
    QVERIFY(!GridHitInfo::rowOfPrimitive(f.view, f.layout()->rows).isValid());
    QVERIFY(!GridHitInfo::rowOfPrimitive(f.view, nullptr).isValid());
    QVERIFY(!GridHitInfo::rowOfPrimitive(nullptr, inner).isValid());
}

void tst_GridHitInfo::noView()
{
    GridBase grid;
    grid.resize(200, 100);
    grid.show();
    const GridHitInfo hit = grid.hitInfo(QPoint(10, 10));
    QCOMPARE(hit.info(), GridHitInfo::NoHitInfo);
    QVERIFY(hit.rect().isNull());
    QVERIFY(!hit.modelIndex().isValid());
    QVERIFY(!hit.row().isValid());
    QVERIFY(grid.hitInfoAll().isEmpty());

    // A view, and a point outside every primitive.
    HitFixture f;
    const GridHitInfo outside = f.grid.hitInfo(QPoint(-5, -5));
    QCOMPARE(outside.info(), GridHitInfo::NoHitInfo);
    QVERIFY(outside.rect().isNull());
    QCOMPARE(outside.cell().rowIndex(), -1);
    QVERIFY(!outside.modelIndex().isValid());
}

void tst_GridHitInfo::outlivesItsView()
{
    GridHitInfo kept;
    {
        HitFixture f;
        auto *cell = new TargetPrimitive(f.engine->findVirtualRow(1, false)->dataRowGP(), GridDataCellKind,
                                         QRect(0, 0, 50, 20), 1, 1);
        Q_UNUSED(cell);
        kept = f.grid.hitInfo(f.inRows(5, 25));
        QCOMPARE(kept.modelIndex(), f.model.index(1, 1));
        // The model reset under the kept value: it reads the rows anew.
        f.model.setRows(plainRows(1));
        QVERIFY(!kept.row().isValid());
        QVERIFY(!kept.modelIndex().isValid());
    }
    QCOMPARE(kept.info(), GridHitInfo::CellHitInfo);
    QVERIFY(!kept.view());
    QVERIFY(!kept.row().isValid());
    QVERIFY(!kept.modelIndex().isValid());
    QVERIFY(!kept.cell().controller());
}

void tst_GridHitInfo::contextMenuArguments()
{
    HitFixture f;
    QMenu menu;
    const GridHitInfo hit = f.grid.hitInfo(f.inRows(5, 45));
    ContextMenuEventArgs args(f.view, &menu, hit);
    QVERIFY(!args.isHandled());
    QCOMPARE(args.view(), static_cast<GridViewBase *>(f.view));
    QCOMPARE(args.contextMenu(), &menu);
    QCOMPARE(f.describe(args.hitInfo()), QStringLiteral("10 2 -1"));
    QCOMPARE(args.hitInfo().rect(), hit.rect());
    args.setHandled(true);
    QVERIFY(args.isHandled());
}

QTEST_MAIN(tst_GridHitInfo)
#include "tst_gridhitinfo.moc"
