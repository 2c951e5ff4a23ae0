// SPDX-License-Identifier: MIT
#include "rowsengine.h"

#include <gridmodelcontroller.h>
#include <gridmodelgroup.h>
#include <gridviewsizing.h>

#include <ZarvelBase/styleoption.h>

#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>

namespace
{
// Two grouping levels; A/y ends where A does, B/x where B does.
std::vector<QVariantList> nestedRows()
{
    return { { QStringLiteral("A"), QStringLiteral("x"), 0 },
             { QStringLiteral("A"), QStringLiteral("y"), 1 },
             { QStringLiteral("B"), QStringLiteral("x"), 2 } };
}

void groupByFirstTwo(GridModelController *c)
{
    c->beginUpdate();
    c->setGroupOrder(c->getDataBinding(0), -1, Zarvel::SortAscending);
    c->setGroupOrder(c->getDataBinding(1), -1, Zarvel::SortAscending);
    c->endUpdate();
    c->expandAllGroup();
}

QString describe(const GridRowLayoutItem *item)
{
    static const char *const names[] = { "none", "new", "frozen", "data", "group", "footer" };
    return QStringLiteral("%1 %2").arg(QLatin1String(names[item->type()])).arg(item->rowIndex());
}
} // namespace

class tst_GridRowsLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolSizes_data();
    void poolSizes();
    void zeroRowHeight();
    void poolFollowsTheGroupCaption_data();
    void poolFollowsTheGroupCaption();
    void shrinkingEqualsFresh();
    void oneRowScrollKeepsItems();
    void focusedRowKeepsItsItem();
    void focusLostReleasesTheItem();
    void footersFollowNestedLastRow();
    void pinnedRowsStayOutOfTheChain();
    void partlyShownRowsAreNotVisible();
    void newRowFlash_data();
    void newRowFlash();
    void printEngine();
    void modelResetWhilePooled();
    void focusedRowRemoved();
    void rowsParentDeletedFirst();
    void printEngineOutlivesTheGrid();
    void columnsReachEveryItem();
};

void tst_GridRowsLayout::poolSizes_data()
{
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<QList<int>>("extents");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("waiting");

    // The smallest row height is the cell height (10) here: the group font's
    // text is taller.
    QTest::newRow("extent 0") << 10 << QList<int>{ 0 } << 4 << 3;
    QTest::newRow("95 px of 10 px rows") << 10 << QList<int>{ 95 } << 13 << 12;
    QTest::newRow("never shrinks") << 10 << QList<int>{ 95, 40, 0 } << 13 << 12;
    QTest::newRow("grows again") << 10 << QList<int>{ 40, 95 } << 13 << 12;
    QTest::newRow("minus three rows makes nothing") << 10 << QList<int>{ -30 } << 0 << 0;
    QTest::newRow("just above minus three rows") << 10 << QList<int>{ -29 } << 2 << 1;
    QTest::newRow("capped") << 10 << QList<int>{ 1000000 } << 700 << 699;
    QTest::newRow("capped at exactly the limit") << 10 << QList<int>{ 6960 } << 700 << 699;
    QTest::newRow("one below the cap") << 10 << QList<int>{ 6950 } << 699 << 698;
}

void tst_GridRowsLayout::poolSizes()
{
    QFETCH(int, cellHeight);
    QFETCH(QList<int>, extents);
    QFETCH(int, pool);
    QFETCH(int, waiting);

    RowsFixture f(plainRows(3));
    f.view->options()->setCellHeight(cellHeight);
    f.view->layout()->createMetrics();
    QVERIFY(zvl_get_group_height(-1, &f.grid, *f.view->options()) > cellHeight);
    for (int extent : extents)
        f.engine->createVirtualRows(extent);
    QCOMPARE(f.engine->getVirtualRowsCount(), pool);
    QCOMPARE(f.engine->waitingRowsCount(), waiting);
    // A pass never takes more rows than the waiting list holds.
    if (pool > 0 && pool < 20) {
        f.engine->rowHeight = 1;
        f.pass(0, 0);
        QVERIFY(f.engine->printer_rows().size() <= waiting);
    }
}

void tst_GridRowsLayout::zeroRowHeight()
{
    RowsFixture f(plainRows(40));
    f.view->options()->setCellHeight(0);
    f.view->layout()->createMetrics();
    QCOMPARE(f.view->layout()->metrics().cellSize.height(), 0);
    // Counted as one pixel: bounded by the extent and the cap, never a
    // division by zero.
    f.engine->createVirtualRows(10);
    QCOMPARE(f.engine->getVirtualRowsCount(), 14);
    f.engine->createVirtualRows(100000);
    QCOMPARE(f.engine->getVirtualRowsCount(), 700);
    f.engine->rowHeight = 0;
    f.pass(0, 50);
    // Rows of no height all fit: as many as the waiting list takes.
    QCOMPARE(f.engine->printer_rows().size(), 40);
}

void tst_GridRowsLayout::poolFollowsTheGroupCaption_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("smaller group font") << QStringLiteral("font");
    QTest::newRow("zoomed out") << QStringLiteral("zoom");
    QTest::newRow("smaller cell font") << QStringLiteral("cellFont");
}

// The pool counts the rows that fit by the smallest of the cell and a group
// caption. The caption is measured once with the metrics, not on every
// pass: a font or zoom change must still reach the next pass through the
// view's own update, with no explicit remeasure.
void tst_GridRowsLayout::poolFollowsTheGroupCaption()
{
    QFETCH(QString, change);
    RowsFixture f(plainRows(3));
    GridViewOptions *options = f.view->options();
    QFont large = options->cellFont();
    large.setPixelSize(40);
    options->setCellFont(large);
    options->setCellHeight(200);
    f.view->layout()->createMetrics();
    const int extent = 600;
    const int before = zvl_get_group_height(-1, &f.grid, *options);
    QVERIFY(before < 200);
    f.engine->createVirtualRows(extent);
    QCOMPARE(f.engine->getVirtualRowsCount(), extent / before + 4);

    QFont small = large;
    small.setPixelSize(8);
    if (change == QLatin1String("font"))
        options->setGroupRowFont(small, -1);
    else if (change == QLatin1String("zoom"))
        options->setZoomFactor(0.5);
    else
        options->setCellFont(small);
    const int after = zvl_get_group_height(-1, &f.grid, *options);
    // Small enough that the pool must grow.
    QVERIFY(extent / after > extent / before);
    // The cell, zoomed, stays the taller one.
    QVERIFY(int(f.view->layout()->metrics().cellSize.height() * f.view->layout()->metrics().zoomFactor) > after);
    f.engine->createVirtualRows(extent);
    QCOMPARE(f.engine->getVirtualRowsCount(), extent / after + 4);
}

void tst_GridRowsLayout::shrinkingEqualsFresh()
{
    const auto layoutOf = [](TestRowsEngine &engine) {
        QStringList rows;
        for (const GridRowLayoutItem *item : engine.printer_rows()) {
            const QRect r = item->dataRowGP()->rect();
            rows.append(QStringLiteral("%1 %2,%3 %4x%5")
                            .arg(describe(item))
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height()));
        }
        int shown = 0;
        for (int i = 0; i < engine.getVirtualRowsCount(); ++i)
            shown += engine.getVirtualRowByIndex(i)->dataRowGP()->visibility() ? 1 : 0;
        rows.append(QStringLiteral("shown %1").arg(shown));
        return rows;
    };
    RowsFixture grown(plainRows(60));
    grown.controller()->setFocusCell(GridRow(), -1);
    grown.pass(0, 400);
    grown.pass(7, 400, 3);
    grown.pass(5, 100, 3);
    RowsFixture fresh(plainRows(60));
    fresh.controller()->setFocusCell(GridRow(), -1);
    fresh.pass(5, 100, 3);
    QVERIFY(grown.engine->getVirtualRowsCount() > fresh.engine->getVirtualRowsCount());
    QCOMPARE(layoutOf(*grown.engine), layoutOf(*fresh.engine));
}

void tst_GridRowsLayout::oneRowScrollKeepsItems()
{
    RowsFixture f(plainRows(30));
    // The focus on a row that stays in view: no item is reserved.
    GridModelController *c = f.controller();
    QVERIFY(c->setFocusCell(c->getGridRow(3), 0) || c->focusedRowIndex() == 3);
    f.pass(0);
    QList<GridRowLayoutItem *> before;
    for (int row = 0; row < 5; ++row) {
        GridRowLayoutItem *item = f.engine->findVirtualRow(row, false);
        QVERIFY(item);
        QCOMPARE(item->rect(), QRect(0, row * 20, 300, 20));
        before.append(item);
    }
    QVERIFY(!f.engine->findVirtualRow(5, false));
    QCOMPARE(f.engine->firstGridRowIndex(), 0);
    QCOMPARE(f.engine->lastGridRowIndex(), 4);

    f.pass(1);
    for (int row = 1; row < 5; ++row) {
        QCOMPARE(f.engine->findVirtualRow(row, false), before.at(row));
        // Kept, not shown anew: its cells keep their content.
        QVERIFY(!before.at(row)->isJustShowed());
        QCOMPARE(before.at(row)->rect(), QRect(0, (row - 1) * 20, 300, 20));
    }
    // The row that came into view took the item of the row that left.
    QCOMPARE(f.engine->findVirtualRow(5, false), before.at(0));
    QVERIFY(before.at(0)->isJustShowed());
    QVERIFY(!f.engine->findVirtualRow(0, false));
    QCOMPARE(before.at(0)->dataRowGP()->rect(), QRect(0, 80, 300, 20));

    // Scrolling back by one returns the rows to the same items.
    f.pass(0);
    for (int row = 1; row < 5; ++row)
        QCOMPARE(f.engine->findVirtualRow(row, false), before.at(row));
    // The chain links the scrolled rows in order.
    QStringList chain;
    for (GridRowLayoutItem *item = f.engine->firstRowLayoutItem(); item; item = item->nextRowLayoutItem())
        chain.append(describe(item));
    QCOMPARE(chain, QStringList({ "data 0", "data 1", "data 2", "data 3", "data 4" }));
    // Unused items are empty and hidden.
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i) {
        GridRowLayoutItem *item = f.engine->getVirtualRowByIndex(i);
        if (item->type() == GridRowLayoutItem::NoneRow)
            QVERIFY(!item->dataRowGP()->visibility());
    }
}

void tst_GridRowsLayout::focusedRowKeepsItsItem()
{
    RowsFixture f(plainRows(40));
    GridModelController *c = f.controller();
    QVERIFY(c->setFocusCell(c->getGridRow(2), 0));
    f.pass(0);
    GridRowLayoutItem *edit = f.engine->findVirtualRow(2, false);
    QVERIFY(edit);
    QCOMPARE(f.engine->editLayoutItem(), edit);

    f.pass(10);
    // Out of view: emptied, but reserved for the row's editor.
    QCOMPARE(edit->type(), int(GridRowLayoutItem::NoneRow));
    QVERIFY(edit->isLocked());
    QVERIFY(!edit->dataRowGP()->visibility());
    QCOMPARE(f.engine->editLayoutItem(), edit);
    for (int row = 10; row < 15; ++row)
        QVERIFY(f.engine->findVirtualRow(row, false) != edit);

    f.pass(20);
    QCOMPARE(edit->type(), int(GridRowLayoutItem::NoneRow));
    f.pass(0);
    QCOMPARE(f.engine->findVirtualRow(2, false), edit);
    QCOMPARE(edit->rect(), QRect(0, 40, 300, 20));
    QVERIFY(edit->dataRowGP()->visibility());
    // It came back with its row, not as a newly shown one.
    QVERIFY(!edit->isJustShowed());
}

void tst_GridRowsLayout::focusLostReleasesTheItem()
{
    RowsFixture f(plainRows(40));
    GridModelController *c = f.controller();
    QVERIFY(c->setFocusCell(c->getGridRow(2), 0));
    f.pass(0);
    GridRowLayoutItem *edit = f.engine->findVirtualRow(2, false);
    f.pass(10);
    QVERIFY(edit->isLocked());

    // The focus moves to a row out of view: the reserved item goes with it
    // once that row is shown.
    QVERIFY(c->setFocusCell(c->getGridRow(22), 0));
    f.pass(20);
    QCOMPARE(f.engine->findVirtualRow(22, false), edit);
    f.pass(0);
    QVERIFY(f.engine->findVirtualRow(2, false) != edit);

    // No focus at all: nothing is reserved any more.
    f.pass(20);
    QVERIFY(c->setFocusCell(GridRow(), -1));
    f.pass(0);
    QVERIFY(!f.engine->editLayoutItem());
    // Only the shown rows hold items.
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i) {
        const GridRowLayoutItem *item = f.engine->getVirtualRowByIndex(i);
        QCOMPARE(item->isLocked(), item->type() != GridRowLayoutItem::NoneRow);
        if (item->isLocked())
            QVERIFY(item->rowIndex() >= 0 && item->rowIndex() < 5);
    }
}

void tst_GridRowsLayout::footersFollowNestedLastRow()
{
    RowsFixture f(nestedRows());
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    groupByFirstTwo(f.controller());
    f.pass(0, 1000);
    QStringList shown;
    for (const GridRowLayoutItem *item : f.engine->printer_rows())
        shown.append(describe(item));
    // A/x ends alone; A/y ends with A (inner footer first); B/x with B.
    QCOMPARE(shown,
             QStringList({ "group 0", "group 1", "data 2", "footer 2", "group 3", "data 4", "footer 4",
                           "footer 0", "group 5", "group 6", "data 7", "footer 7", "footer 5" }));
    // A footer and its data row are different items of one row index.
    QVERIFY(f.engine->findVirtualRow(4, true) != f.engine->findVirtualRow(4, false));
    QCOMPARE(f.engine->findVirtualRow(4, true)->summaryRowGP()->visibility(), true);
    QCOMPARE(f.engine->findVirtualRow(4, true)->dataRowGP()->visibility(), false);

    // The chain links every row of a table, footers included.
    QStringList chain;
    for (GridRowLayoutItem *item = f.engine->firstRowLayoutItem(); item; item = item->nextRowLayoutItem())
        chain.append(describe(item));
    QCOMPARE(chain, shown);
    QCOMPARE(f.engine->lastRowLayoutItem(), f.engine->findVirtualRow(5, true));

    // A collapsed group row is followed by its own footer. The items are
    // matched by row index even when nothing reset them: a row that changed
    // its kind is shown anew.
    GridRow a = f.controller()->getGridRow(0);
    QVERIFY(a.setGroupExpanded(false));
    f.pass(0, 1000);
    for (const GridRowLayoutItem *item : f.engine->printer_rows()) {
        const GridRow now = f.controller()->getGridRow(item->rowIndex());
        if (item->type() != GridRowLayoutItem::GroupSummaryRow)
            QCOMPARE(item->type() == GridRowLayoutItem::GroupRow, now.type() == GridRow::GroupRow);
        QCOMPARE(item->isGroupType() ? item->groupRowGP()->visibility() : item->dataRowGP()->visibility()
                     || item->summaryRowGP()->visibility(),
                 true);
    }
    f.engine->resetVirtualRows();
    f.pass(0, 1000);
    shown.clear();
    for (const GridRowLayoutItem *item : f.engine->printer_rows())
        shown.append(describe(item));
    QCOMPARE(shown.mid(0, 2), QStringList({ "group 0", "footer 0" }));

    // Without footers no summary rows are appended.
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRow);
    f.pass(0, 1000);
    for (const GridRowLayoutItem *item : f.engine->printer_rows())
        QVERIFY(item->type() != GridRowLayoutItem::GroupSummaryRow);
}

void tst_GridRowsLayout::pinnedRowsStayOutOfTheChain()
{
    RowsFixture f(plainRows(20));
    GridModelController *c = f.controller();
    c->setIndexPinnedPosition(f.model.index(3, 0), Zarvel::AtBeginning);
    QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 1);
    f.engine->beginUpdate(300, 100, 0, false);
    QVERIFY(f.engine->appendFrozenGridRow(c->getGridRow(0), true));
    for (int i = 1; f.engine->appendGridRow(c->getGridRow(i)); ++i) { }
    f.engine->endUpdate();
    GridRowLayoutItem *pinned = f.engine->findVirtualRow(0, false);
    QVERIFY(pinned);
    QCOMPARE(pinned->type(), int(GridRowLayoutItem::FrozenDataRow));
    // Pinned rows are not clipped by the scrolled rows' mask.
    QVERIFY(!pinned->dataRowGP()->isMasked());
    QVERIFY(f.engine->firstRowLayoutItem()->dataRowGP()->isMasked());
    for (GridRowLayoutItem *item = f.engine->firstRowLayoutItem(); item; item = item->nextRowLayoutItem())
        QVERIFY(item != pinned);
    QCOMPARE(f.engine->firstGridRowIndex(), 1);
}

void tst_GridRowsLayout::partlyShownRowsAreNotVisible()
{
    RowsFixture f(plainRows(40));
    GridViewPrimitiveBase *layout = f.view->layout();
    layout->setRect(QRect(0, 0, 300, 300));
    layout->updateLayout();
    const QRect area = layout->rowsScrollAreaRect();
    QVERIFY2(area.height() > 80, qPrintable(QString::number(area.height())));
    f.engine->origin = area.top();
    // The first row starts 5 pixels above the area; the last one crosses
    // its far edge unless the area ends on a row boundary.
    f.pass(3, area.height(), 5);
    QCOMPARE(f.engine->findVirtualRow(3, false)->rect().top(), area.top() - 5);
    QVERIFY(!f.engine->isRowVisible(3));
    QVERIFY(f.engine->isRowVisible(4));
    const int last = f.engine->lastGridRowIndex();
    const QRect lastRect = f.engine->findVirtualRow(last, false)->rect();
    QCOMPARE(f.engine->isRowVisible(last), lastRect.bottom() <= area.bottom());
    QVERIFY(f.engine->isRowVisible(last - 1));
    QVERIFY(!f.engine->isRowVisible(last + 1));
    QVERIFY(!f.engine->isRowVisible(-1));
    // Scrolled back to a row boundary, the first row is whole again.
    f.pass(3, area.height(), 0);
    QVERIFY(f.engine->isRowVisible(3));
}

void tst_GridRowsLayout::newRowFlash_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QList<double>>("steps");
    QTest::addColumn<double>("afterRelayout");
    // From 1.0 down to the configured 0.5 in steps of 0.07, then back up
    // to 0.8 and down again.
    QTest::newRow("flash") << int(Zarvel::FlashEffect)
                           << QList<double>{ 0.93, 0.86, 0.79, 0.72, 0.65, 0.58, 0.51, 0.44, 0.51, 0.58,
                                             0.65, 0.72, 0.79, 0.86, 0.79 }
                           << 0.72;
    QTest::newRow("alpha") << int(Zarvel::AlphaEffect) << QList<double>{ 0.5, 0.5, 0.5 } << 0.5;
}

void tst_GridRowsLayout::newRowFlash()
{
    QFETCH(int, effect);
    QFETCH(QList<double>, steps);
    QFETCH(double, afterRelayout);

    RowsFixture f(plainRows(5));
    GridViewOptions *options = f.view->options();
    options->setNewRowHighlightEffect(Zarvel::HighlightEffect(effect));
    options->setNewRowOpacity(0.5);
    options->setNewRowFlashInterval(5);
    GridModelController *c = f.controller();
    QVERIFY(c->addNewRow());
    const GridRow added = c->getGridRowByModelIndex(c->newRowModelIndex());
    QVERIFY(added.isValid());
    QVERIFY(c->setFocusCell(added, 0));

    f.pass(0, 200);
    GridRowLayoutItem *flashed = f.engine->findVirtualRow(added.rowIndex(), false);
    QVERIFY(flashed);
    QCOMPARE(f.engine->newRowLayoutItem()->type(), int(GridRowLayoutItem::NewRow));
    QCOMPARE(f.engine->editLayoutItem(), f.engine->newRowLayoutItem());
    QCOMPARE(f.engine->newRowLayoutItem()->rect(), QRect(0, 0, 300, 20));
    QVERIFY(qAbs(flashed->opacity() - steps.at(0)) < 1e-9);
    for (int i = 1; i < steps.size(); ++i) {
        f.engine->updateNewRowOpacity();
        QVERIFY2(qAbs(flashed->opacity() - steps.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("step %1: %2").arg(i).arg(flashed->opacity())));
        QVERIFY(qAbs(flashed->dataRowGP()->opacity() - steps.at(i)) < 1e-9);
    }
    // A relayout carries the phase on from where it was.
    f.pass(0, 200);
    QVERIFY2(qAbs(flashed->opacity() - afterRelayout) < 1e-9, qPrintable(QString::number(flashed->opacity())));

    // The timer goes on stepping by itself.
    const double now = flashed->opacity();
    if (effect == Zarvel::FlashEffect)
        QTRY_VERIFY(qAbs(flashed->opacity() - now) > 0.05);

    // Editing ends: the next pass restores the row, the timer finds nothing.
    c->endAddRow(true);
    f.pass(0, 200);
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i)
        QCOMPARE(f.engine->getVirtualRowByIndex(i)->opacity(), 1.0);
    QCOMPARE(f.engine->newRowLayoutItem()->type(), int(GridRowLayoutItem::NoneRow));
    f.engine->updateNewRowOpacity();
    QTest::qWait(20);
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i)
        QCOMPARE(f.engine->getVirtualRowByIndex(i)->opacity(), 1.0);
}

void tst_GridRowsLayout::printEngine()
{
    RowsFixture f(plainRows(10));
    GridModelController *c = f.controller();
    QVERIFY(c->setFocusCell(c->getGridRow(1), 0));
    c->selectRanges({ GridCellSelectionRange(c, GridCell(c, 0, 0), GridCell(c, 9, 2)) }, Zarvel::Select);

    TestRowsEngine printer(f.view, nullptr);
    printer.initialize();
    QVERIFY(printer.isPrintLayout());
    QVERIFY(!printer.fastScrollEffect());
    QVERIFY(printer.getRowsParent());
    QCOMPARE(printer.getRowsParent()->control(), GridViewport::get(&f.grid));
    printer.printer_setRowsPageSize(300, 70);
    QCOMPARE(printer.getRowsParent()->rect(), QRect(0, 0, 300, 70));

    printer.beginUpdate(300, 70, 0, false);
    for (int i = 0; printer.appendGridRow(c->getGridRow(i)); ++i) { }
    printer.endUpdate();
    QCOMPARE(printer.printer_rows().size(), 4);

    // A page carries no focus, hover or selection.
    GridEditorStyleOption option;
    printer.findVirtualRow(1, false)->initEditorOption(option, nullptr, 0, true, true, QRect(0, 0, 50, 20),
                                                       Qt::AlignLeft);
    QVERIFY(!(option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected)));
    QVERIFY(!option.styleObject);
    // The screen engine keeps them.
    f.pass(0);
    GridEditorStyleOption screen;
    f.engine->findVirtualRow(1, false)->initEditorOption(screen, nullptr, 0, true, true, QRect(0, 0, 50, 20),
                                                         Qt::AlignLeft);
    QVERIFY(screen.state & QStyle::State_MouseOver);
    QVERIFY(screen.state & QStyle::State_Selected);
    QVERIFY(screen.viewItemPosition != QStyleOptionViewItem::OnlyOne);
    // Without grid lines a cell is an item on its own.
    f.view->options()->setGridLines(Zarvel::LinesNone);
    f.view->layout()->createMetrics();
    GridEditorStyleOption lineless;
    f.engine->findVirtualRow(1, false)->initEditorOption(lineless, nullptr, 0, false, true, QRect(0, 0, 50, 20),
                                                         Qt::AlignLeft);
    QCOMPARE(lineless.viewItemPosition, QStyleOptionViewItem::OnlyOne);
    f.view->options()->setGridLines(Zarvel::LinesBoth);
    f.view->layout()->createMetrics();

    QImage page(300, 70, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    int length = 0;
    {
        QPainter painter(&page);
        printer.render(&painter, length);
    }
    QCOMPARE(length, 80);
    // The bottom grid line of the first printed row.
    const QColor line = page.pixelColor(150, 19);
    QVERIFY2(line.alpha() > 0, "nothing printed");
}

void tst_GridRowsLayout::modelResetWhilePooled()
{
    RowsFixture f(nestedRows());
    groupByFirstTwo(f.controller());
    f.pass(0, 1000);
    QVERIFY(f.engine->getVirtualRowsCount() > 0);
    // The groups the items point into go; the view resets the items when
    // the controller reports it.
    f.model.setRows(plainRows(4));
    f.engine->resetVirtualRows();
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i) {
        const GridRowLayoutItem *item = f.engine->getVirtualRowByIndex(i);
        QCOMPARE(item->type(), int(GridRowLayoutItem::NoneRow));
        QVERIFY(!item->gridRowValue().isValid());
    }
    // Printing the last pass after the reset touches nothing stale.
    QVERIFY(f.engine->printer_rows().isEmpty());
    f.controller()->clearGrouping();
    f.pass(0, 1000);
    QCOMPARE(f.engine->printer_rows().size(), 4);
    QImage image(300, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    int length = 0;
    f.engine->render(&painter, length);
    QCOMPARE(length, 80);
}

void tst_GridRowsLayout::focusedRowRemoved()
{
    RowsFixture f(plainRows(30));
    GridModelController *c = f.controller();
    QVERIFY(c->setFocusCell(c->getGridRow(2), 0));
    f.pass(0);
    GridRowLayoutItem *edit = f.engine->findVirtualRow(2, false);
    f.pass(10);
    QVERIFY(edit->isLocked());
    // The focused record goes while its item is reserved.
    QVERIFY(f.model.removeRows(0, 5));
    f.engine->resetVirtualRows();
    f.pass(0);
    f.pass(10);
    f.pass(0);
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i) {
        const GridRowLayoutItem *item = f.engine->getVirtualRowByIndex(i);
        if (item->type() != GridRowLayoutItem::NoneRow)
            QVERIFY(item->gridRowValue().isValid());
    }
    QCOMPARE(f.engine->printer_rows().size(), 5);
}

void tst_GridRowsLayout::rowsParentDeletedFirst()
{
    RowsFixture f(plainRows(10));
    f.pass(0);
    GridRowLayoutItem *item = f.engine->findVirtualRow(0, false);
    QVERIFY(item->dataRowGP());
    // The host deletes the parent it gave: the items must not delete the
    // primitives again.
    delete std::exchange(f.parent, nullptr);
    QVERIFY(!item->dataRowGP());
    QVERIFY(!item->groupRowGP());
    QVERIFY(!item->summaryRowGP());
    f.engine->resetVirtualRows();
    f.engine.reset();
}

void tst_GridRowsLayout::printEngineOutlivesTheGrid()
{
    InsertableTableModel model(3);
    model.setRows(plainRows(10));
    auto *grid = new GridBase;
    auto *view = new RowsTestView(grid);
    view->initialize();
    grid->setRootView(view);
    view->setModel(&model);
    view->layout()->createMetrics();
    auto printer = std::make_unique<TestRowsEngine>(view, nullptr);
    printer->initialize();
    printer->printer_setRowsPageSize(300, 100);
    printer->beginUpdate(300, 100, 0, false);
    for (int i = 0; printer->appendGridRow(view->modelController()->getGridRow(i)); ++i) { }
    printer->endUpdate();
    QCOMPARE(printer->printer_rows().size(), 5);
    // The print code lets the grid go before its engine: the engine's own
    // parent and the row primitives are deleted without the control.
    delete grid;
    printer.reset();
}

void tst_GridRowsLayout::columnsReachEveryItem()
{
    RowsFixture f(plainRows(10));
    QCOMPARE(f.view->getColumnCount(), 3);
    f.engine->createVirtualRows(40);
    for (int i = 0; i < f.engine->getVirtualRowsCount(); ++i)
        QCOMPARE(static_cast<TestRowItem *>(f.engine->getVirtualRowByIndex(i))->columns.size(), 3);
    QCOMPARE(static_cast<TestRowItem *>(f.engine->newRowLayoutItem())->columns.size(), 3);
    auto *column = qobject_cast<GridColumn *>(f.view->getColumn(1));
    f.engine->columnDestroying(column);
    QVERIFY(!static_cast<TestRowItem *>(f.engine->newRowLayoutItem())->columns.contains(column));
    QCOMPARE(static_cast<TestRowItem *>(f.engine->getVirtualRowByIndex(0))->columns.size(), 2);
}

QTEST_MAIN(tst_GridRowsLayout)
#include "tst_gridrowslayout.moc"
