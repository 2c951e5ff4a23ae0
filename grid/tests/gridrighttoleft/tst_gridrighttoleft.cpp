// SPDX-License-Identifier: MIT
// A shown table grid right to left: the scene lays out left to right and the
// viewport shows it mirrored, so what is judged here is where things land on
// the widget (decoded pixels, widget rectangles, clicks at widget positions).
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnprimitive.h>
#include <gridhitinfo.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qdir.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qscrollbar.h>

namespace
{
// Three columns of 100 over a 400 wide grid; the given direction set before
// or after the grid is shown.
struct Table
{
    Table(Qt::LayoutDirection direction, bool afterShow, int width = 400)
        : model(5, 3)
    {
        for (int c = 0; c < 3; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("H%1").arg(c)));
            for (int r = 0; r < 5; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("WWW%1").arg(c)));
        }
        if (!afterShow)
            grid.setLayoutDirection(direction);
        grid.setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->options()->setFastScrollEffect(false);
        view->tableOptions()->setColumnAutoWidth(false);
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(&model);
        for (int c = 0; c < 3; ++c)
            view->getColumn(c)->setWidth(100);
        grid.resize(width, 300);
        grid.show();
        if (!QTest::qWaitForWindowExposed(&grid))
            qWarning("grid not exposed");
        if (afterShow)
            grid.setLayoutDirection(direction);
        QCoreApplication::processEvents();
    }
    GridViewport *viewport() const { return GridViewport::get(const_cast<Grid *>(&grid)); }
    GraphicPrimitive *header(int column) const
    {
        return GridColumnBasePrivate::columnPrimitive(view->getColumn(column));
    }
    GridTableCellPrimitive *cell(int row, int column) const
    {
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP()
            ? item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view->getColumn(column)))
            : nullptr;
    }
    // Where a primitive shows on the viewport.
    QRect shown(const GraphicPrimitive *p) const
    {
        return viewport()->visualRect(QRect(p->mapToSite(QPoint(-p->borderLeft(), -p->borderTop())), p->rect().size()));
    }

    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};

// Dark pixels (text) per half of a rectangle.
QPair<int, int> inkHalves(const QImage &image, const QRect &rect)
{
    const QRect r = rect.adjusted(2, 2, -2, -2).intersected(image.rect());
    int left = 0;
    int right = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 110)
                (x < r.center().x() ? left : right) += 1;
        }
    }
    return { left, right };
}

QImage shot(QWidget *widget, const char *name)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("gridrighttoleft-%1.png").arg(QLatin1String(name))));
    return image;
}

void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}
} // namespace

class tst_GridRightToLeft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnsRunFromTheStartSide_data();
    void columnsRunFromTheStartSide();
    void clickFocusesTheCellShown_data();
    void clickFocusesTheCellShown();
    void hitRectanglesOnTheWidget_data();
    void hitRectanglesOnTheWidget();
    void headerResizeAtTheMirroredEdge();
    void horizontalScrollMirrored();
    void groupRowsMirrored();
    void arrowKeysGoByScreenSide_data();
    void arrowKeysGoByScreenSide();
    void captionsTakeTheMirroredSide_data();
    void captionsTakeTheMirroredSide();
};

void tst_GridRightToLeft::columnsRunFromTheStartSide_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("afterShow");
    QTest::newRow("left to right") << Qt::LeftToRight << false;
    QTest::newRow("right to left") << Qt::RightToLeft << false;
    QTest::newRow("right to left once shown") << Qt::RightToLeft << true;
}

void tst_GridRightToLeft::columnsRunFromTheStartSide()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, afterShow);
    Table t(direction, afterShow);
    const bool rtl = direction == Qt::RightToLeft;
    const int w = t.viewport()->width();
    QVERIFY(t.cell(0, 0) && t.cell(0, 2));

    // Headers and cells of a column stand one above the other, column 0 at
    // the start side, the others following in the reading direction.
    for (int c = 0; c < 3; ++c) {
        const QRect head = t.shown(t.header(c));
        const QRect cell = t.shown(t.cell(0, c));
        QCOMPARE(head.left(), cell.left());
        QCOMPARE(head.width(), 100);
        if (c > 0) {
            const QRect previous = t.shown(t.cell(0, c - 1));
            QCOMPARE(rtl ? cell.right() + 1 : cell.left(), rtl ? previous.left() : previous.right() + 1);
        }
    }
    const QRect first = t.shown(t.cell(0, 0));
    QVERIFY2(rtl ? first.right() >= w - 1 - 40 : first.left() <= 40, qPrintable(QString::number(first.left())));

    // The pixels agree: the text of column 0 is painted where its cell shows,
    // at the cell's far side from the start (a table's columns are aligned
    // right, which right to left mirrors to the left), the header text
    // likewise; the mirrored place of the cell is another
    // cell's, not a copy of this one's.
    const QImage image = shot(t.viewport(), rtl ? (afterShow ? "rtl-switched" : "rtl") : "ltr");
    const QPair<int, int> cellInk = inkHalves(image, first);
    QVERIFY(cellInk.first + cellInk.second > 10);
    QVERIFY2(rtl ? cellInk.first > cellInk.second : cellInk.second > cellInk.first,
             qPrintable(QStringLiteral("%1 %2").arg(cellInk.first).arg(cellInk.second)));
    const QPair<int, int> headInk = inkHalves(image, t.shown(t.header(0)));
    QVERIFY(headInk.first + headInk.second > 5);
    QVERIFY2(rtl ? headInk.first > headInk.second : headInk.second > headInk.first,
             qPrintable(QStringLiteral("%1 %2").arg(headInk.first).arg(headInk.second)));
    // The empty area past the last column has no text.
    const QRect beyond = rtl ? QRect(0, first.top(), t.shown(t.cell(0, 2)).left(), first.height())
                             : QRect(t.shown(t.cell(0, 2)).right() + 1, first.top(), w, first.height());
    const QPair<int, int> none = inkHalves(image, beyond);
    QCOMPARE(none.first + none.second, 0);
}

void tst_GridRightToLeft::clickFocusesTheCellShown_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridRightToLeft::clickFocusesTheCellShown()
{
    QFETCH(Qt::LayoutDirection, direction);
    Table t(direction, false);
    t.view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    const bool rtl = direction == Qt::RightToLeft;
    const int w = t.viewport()->width();
    GridTableCellPrimitive *target = t.cell(1, 0);
    QVERIFY(target);
    // 20 pixels in from the start side of the viewport, on row 1; then 130
    // further in the reading direction, on row 2.
    const int y = t.shown(target).center().y();
    const QPoint at(rtl ? w - 20 : 20, y);
    const QPoint to(rtl ? w - 150 : 150, t.shown(t.cell(2, 1)).center().y());
    QCOMPARE(t.viewport()->hitTest(at), static_cast<GraphicPrimitive *>(target));
    QCOMPARE(t.viewport()->hitTest(to), static_cast<GraphicPrimitive *>(t.cell(2, 1)));
    QCOMPARE(t.viewport()->hitTest(QPoint(rtl ? w - 250 : 250, y)), static_cast<GraphicPrimitive *>(t.cell(1, 2)));
    QTest::mousePress(t.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    moveTo(t.viewport(), at + QPoint(rtl ? -20 : 20, 0));
    moveTo(t.viewport(), to);
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QStringList cells;
    GridModelController *controller = t.view->modelController();
    for (int r = 0; r < t.model.rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            if (controller->isCellSelected(GridCell(controller, r, c)))
                cells.append(QStringLiteral("%1:%2").arg(r).arg(c));
        }
    }
    QCOMPARE(cells.join(u' '), QStringLiteral("1:0 1:1 2:0 2:1"));

    // A plain click on the cell shown at the start side focuses column 0 of
    // its row; one further in the reading direction focuses column 2.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(t.view->focusedRowIndex(), 1);
    QCOMPARE(t.view->focusedColumnIndex(), 0);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rtl ? w - 250 : 250, y));
    QCOMPARE(t.view->focusedRowIndex(), 1);
    QCOMPARE(t.view->focusedColumnIndex(), 2);
}

void tst_GridRightToLeft::hitRectanglesOnTheWidget_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// A hit's rectangle is where the element shows: its centre hits the same
// cell again, and the columns run from the start side, 100 pixels each.
void tst_GridRightToLeft::hitRectanglesOnTheWidget()
{
    QFETCH(Qt::LayoutDirection, direction);
    Table t(direction, false);
    const bool rtl = direction == Qt::RightToLeft;
    const int w = t.viewport()->width();
    QList<QRect> columns;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 5; ++r) {
            const QPoint probe = t.shown(t.cell(r, c)).center();
            const GridHitInfo hit = t.grid.hitInfo(probe);
            const QString where = QStringLiteral("%1,%2").arg(r).arg(c);
            QCOMPARE(hit.info(), GridHitInfo::CellHitInfo);
            QCOMPARE(hit.rowIndex(), r);
            QCOMPARE(hit.columnIndex(), c);
            QVERIFY2(hit.rect().contains(probe), qPrintable(where));
            const GridHitInfo again = t.grid.hitInfo(hit.rect().center());
            QVERIFY2(again.rowIndex() == r && again.columnIndex() == c, qPrintable(where));
            if (r == 0)
                columns.append(hit.rect());
        }
    }
    // Measured from the start side of the widget, the columns follow each
    // other 100 pixels apart.
    const auto fromStart = [&](const QRect &rect) { return rtl ? w - 1 - rect.right() : rect.left(); };
    for (int c = 0; c < 3; ++c) {
        const QRect &rect = columns.at(c);
        QVERIFY(qAbs(rect.width() - 100) <= 1);
        const int offset = fromStart(rect) - fromStart(columns.at(0));
        QVERIFY2(qAbs(offset - 100 * c) <= 2, qPrintable(QString::number(offset)));
    }
    QVERIFY(fromStart(columns.at(0)) >= 0 && fromStart(columns.at(0)) < 60);
    // The header's rectangle too.
    const QPoint onHeader = t.shown(t.header(1)).center();
    const GridHitInfo header = t.grid.hitInfo(onHeader);
    QCOMPARE(header.info(), GridHitInfo::ColumnHeaderHitInfo);
    QCOMPARE(header.columnIndex(), 1);
    QVERIFY(header.rect().contains(onHeader));
    QCOMPARE(header.rect().left() / 50, columns.at(1).left() / 50);
}

void tst_GridRightToLeft::headerResizeAtTheMirroredEdge()
{
    Table t(Qt::RightToLeft, false);
    // Column 0's end edge shows at its left; pulled leftwards it widens.
    GraphicPrimitive *head = t.header(0);
    const QRect shown = t.shown(head);
    const QPoint press(shown.left() + 1, shown.center().y());
    QTest::mousePress(t.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QVERIFY(t.viewport()->getDragDropObject());
    moveTo(t.viewport(), press - QPoint(10, 0));
    moveTo(t.viewport(), press - QPoint(30, 0));
    QTest::mouseRelease(t.viewport(), Qt::LeftButton, Qt::NoModifier, press - QPoint(30, 0));
    QCoreApplication::processEvents();
    QCOMPARE(t.view->getColumn(0)->width(), 130);
    QCOMPARE(t.view->getColumn(1)->width(), 100);
    // Still anchored at the right, now 130 wide, column 1 beside it.
    const QRect after = t.shown(t.header(0));
    QCOMPARE(after.right(), shown.right());
    QCOMPARE(after.width(), 130);
    QCOMPARE(t.shown(t.header(1)).right() + 1, after.left());
}

void tst_GridRightToLeft::horizontalScrollMirrored()
{
    // 300 of columns in a grid narrower than that.
    Table t(Qt::RightToLeft, false, 180);
    QScrollBar *bar = t.grid.horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->layoutDirection(), Qt::RightToLeft);
    const int w = t.viewport()->width();
    // At the start the first column shows at the right edge.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(t.shown(t.cell(0, 0)).right(), w - 1);
    // Scrolled to the end, the last column ends at the left edge.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    shot(&t.grid, "rtl-scrolled");
    QCOMPARE(t.shown(t.cell(0, 2)).left(), 0);
    QCOMPARE(t.shown(t.header(2)).left(), 0);
    const QPoint onLast(5, t.shown(t.cell(0, 2)).center().y());
    QCOMPARE(t.viewport()->hitTest(onLast), static_cast<GraphicPrimitive *>(t.cell(0, 2)));
    // Back to the start by the bar.
    bar->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(t.shown(t.cell(0, 0)).right(), w - 1);
}

void tst_GridRightToLeft::groupRowsMirrored()
{
    Table t(Qt::RightToLeft, false);
    for (int r = 0; r < t.model.rowCount(); ++r)
        t.model.setItem(r, 0, new QStandardItem(r < 2 ? QStringLiteral("A") : QStringLiteral("B")));
    GridModelController *c = t.view->modelController();
    c->setGroupOrder(c->getDataBinding(0), -1, Zarvel::SortAscending);
    c->expandAllGroup();
    QCoreApplication::processEvents();
    t.view->layout()->updateLayout();
    QCoreApplication::processEvents();
    auto *rows = static_cast<GridTableRowsPrimitive *>(t.view->layout()->rowsPanel());
    GridRowLayoutItem *item = rows->engine()->findVirtualRow(0, false);
    QVERIFY(item && item->isGroupType());
    GridGroupRowPrimitive *group = item->groupRowGP();
    const int w = t.viewport()->width();
    // The branch button leads at the right, the caption follows leftwards.
    const QRect button = t.shown(group->branchButon());
    QVERIFY2(button.right() > w - 40, qPrintable(QString::number(button.right())));
    const QRect row = t.shown(group);
    const QImage image = shot(t.viewport(), "rtl-grouped");
    const QPair<int, int> caption = inkHalves(image, QRect(row.left(), row.top(), button.left() - row.left(), row.height()));
    QVERIFY(caption.first + caption.second > 10);
    QVERIFY2(caption.second > caption.first, qPrintable(QStringLiteral("%1 %2").arg(caption.first).arg(caption.second)));
    // A data row's cells stand inside the group's indent, which is at the right.
    GridRowLayoutItem *dataItem = rows->engine()->findVirtualRow(1, false);
    QVERIFY(dataItem && dataItem->dataRowGP());
    const QRect data = t.shown(dataItem->dataRowGP());
    QVERIFY(t.cell(1, 1));
    const QRect firstCell = t.shown(t.cell(1, 1));
    QVERIFY2(firstCell.right() < data.right() - 5, qPrintable(QStringLiteral("%1 %2").arg(firstCell.right()).arg(data.right())));
}

void tst_GridRightToLeft::arrowKeysGoByScreenSide_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("screenStep");
    QTest::addColumn<int>("endColumn");
    // screenStep: where the new focused cell shows beside the old one
    // (-1 to the left, 1 to the right, 0 none asked); from column 1.
    QTest::newRow("ltr left") << Qt::LeftToRight << Qt::Key_Left << -1 << 0;
    QTest::newRow("ltr right") << Qt::LeftToRight << Qt::Key_Right << 1 << 2;
    QTest::newRow("rtl left") << Qt::RightToLeft << Qt::Key_Left << -1 << 2;
    QTest::newRow("rtl right") << Qt::RightToLeft << Qt::Key_Right << 1 << 0;
    // Tab and Backtab keep the reading order, as in Qt's item views.
    QTest::newRow("rtl tab") << Qt::RightToLeft << Qt::Key_Tab << 0 << 2;
    QTest::newRow("rtl backtab") << Qt::RightToLeft << Qt::Key_Backtab << 0 << 0;
    QTest::newRow("ltr tab") << Qt::LeftToRight << Qt::Key_Tab << 0 << 2;
}

void tst_GridRightToLeft::arrowKeysGoByScreenSide()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::Key, key);
    QFETCH(int, screenStep);
    QFETCH(int, endColumn);
    Table t(direction, false);
    QVERIFY(QTest::qWaitForWindowActive(&t.grid));
    t.grid.setFocus();
    QVERIFY(t.view->setCellFocus(1, 1));
    const int before = t.shown(t.cell(1, 1)).center().x();

    QTest::keyClick(&t.grid, key);
    QCOMPARE(t.view->focusedRowIndex(), 1);
    QCOMPARE(t.view->focusedColumnIndex(), endColumn);
    const int after = t.shown(t.cell(1, endColumn)).center().x();
    if (screenStep < 0)
        QVERIFY2(after < before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    else if (screenStep > 0)
        QVERIFY2(after > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));

    // The wrap at the screen's edge stays in the row: two more steps the same
    // way come back round to the start column.
    if (screenStep != 0) {
        QTest::keyClick(&t.grid, key);
        QTest::keyClick(&t.grid, key);
        QCOMPARE(t.view->focusedRowIndex(), 1);
        QCOMPARE(t.view->focusedColumnIndex(), 1);
    }
}

void tst_GridRightToLeft::captionsTakeTheMirroredSide_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::AlignmentFlag>("alignment");
    QTest::addColumn<bool>("inkOnTheRight");
    QTest::newRow("ltr left") << Qt::LeftToRight << Qt::AlignLeft << false;
    QTest::newRow("ltr right") << Qt::LeftToRight << Qt::AlignRight << true;
    QTest::newRow("rtl left") << Qt::RightToLeft << Qt::AlignLeft << true;
    QTest::newRow("rtl right") << Qt::RightToLeft << Qt::AlignRight << false;
}

void tst_GridRightToLeft::captionsTakeTheMirroredSide()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::AlignmentFlag, alignment);
    QFETCH(bool, inkOnTheRight);
    Table t(direction, false);
    for (int c = 0; c < 3; ++c)
        t.view->getColumn(c)->setTextAlignment(alignment | Qt::AlignVCenter);
    QCoreApplication::processEvents();
    const QImage image = shot(t.viewport(), "captions");
    for (int c = 0; c < 3; ++c) {
        const QPair<int, int> ink = inkHalves(image, t.shown(t.header(c)));
        QVERIFY(ink.first + ink.second > 5);
        QVERIFY2(inkOnTheRight ? ink.second > 2 * ink.first : ink.first > 2 * ink.second,
                 qPrintable(QStringLiteral("column %1: %2 %3").arg(c).arg(ink.first).arg(ink.second)));
    }
    // The caption stands over the side where its column's left-aligned
    // values do when both are aligned alike.
    if (alignment == Qt::AlignLeft) {
        const QPair<int, int> cellInk = inkHalves(image, t.shown(t.cell(0, 0)));
        QCOMPARE(cellInk.second > cellInk.first, inkOnTheRight);
    }
}

QTEST_MAIN(tst_GridRightToLeft)
#include "tst_gridrighttoleft.moc"
