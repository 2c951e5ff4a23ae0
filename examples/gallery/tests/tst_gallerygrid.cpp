// SPDX-License-Identifier: MIT
// The gallery's grid page as shown, left to right and right to left; run at
// scale 1 and, as a second test, at scale 2.
#include "pages.h"

#include <grid.h>
#include <gridcolumn.h>
#include <grideditor.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <QtCore/qdir.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcombobox.h>

#include <memory>

namespace
{
// Shows the grid page in both reading directions and checks it by picture, by geometry and by
// sorting. A cell is reached from the grid's root view through the rows panel's engine, and the
// result is null when that row has no layout item or no data row. Its rectangle is mirrored for
// right to left, moved from viewport to page coordinates, and searched for dark pixels in one grab
// of the page. The sort check comes last because it changes which record stands in the first row.
GridTableCellPrimitive *cellOf(Grid *grid, int row, int column)
{
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    GridTableRowsLayoutEngine *engine
        = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel())->engine();
    GridRowLayoutItem *item = engine->findVirtualRow(row, false);
    return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view->getColumn(column)))
                                     : nullptr;
}

// Where a cell shows on its viewport (right to left, the scene is mirrored).
QRect shownRect(GridTableCellPrimitive *cell)
{
    // The result is relative to the viewport, so callers add the viewport's offset before looking
    // it up in a picture of the page.
    return cell->control()->visualRect(QRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size()));
}

// Dark pixels (text) inside a rectangle given in device-independent pixels.
int ink(const QImage &image, const QRect &rect)
{
    const qreal scale = image.devicePixelRatio();
    // Scaled to device pixels, then drawn in by 2 on each side so that lines on the cell's edge do
    // not count as text. At scale 2, a 40 by 20 cell at (10, 5) becomes 80 by 40 at (20, 10), and
    // 76 by 36 at (22, 12) is searched. The intersection keeps pixel() inside the image.
    const QRect r = QRect((rect.topLeft() * scale), rect.size() * scale).adjusted(2, 2, -2, -2).intersected(image.rect());
    int count = 0;
    // QRect's right and bottom are the last pixels inside, hence <=; an empty rectangle gives a
    // count of 0.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qGray(image.pixel(x, y)) < 110;
    return count;
}

void save(const QImage &image, const char *name)
{
    const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("gallerygrid-%1-x%2.png")
                                             .arg(QLatin1String(name))
                                             .arg(image.devicePixelRatio())));
}
} // namespace

class tst_GalleryGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageShowsTheOrders_data();
    void pageShowsTheOrders();
};

void tst_GalleryGrid::pageShowsTheOrders_data()
{
    // Qt Test runs pageShowsTheOrders once per row, each time with a new page.
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GalleryGrid::pageShowsTheOrders()
{
    QFETCH(Qt::LayoutDirection, direction);
    std::unique_ptr<QWidget> page(createGridPage());
    page->setLayoutDirection(direction);
    page->resize(800, 480);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *grid = page->findChild<Grid *>(QStringLiteral("galleryGrid"));
    QVERIFY(grid);
    // The direction was set on the page only, so this proves that the grid inherits it.
    QCOMPARE(grid->layoutDirection(), direction);

    // The conversion keeps the device pixel ratio, which ink needs to scale its rectangles.
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    save(shot, direction == Qt::LeftToRight ? "ltr" : "rtl");
    const QPoint offset = GridViewport::get(grid)->mapTo(page.get(), QPoint(0, 0));
    GridTableCellPrimitive *first = cellOf(grid, 0, 0);
    GridTableCellPrimitive *customer = cellOf(grid, 0, 1);
    QVERIFY(first && customer);
    QCOMPARE(first->editor()->getContextValue().toString(), QStringLiteral("1"));
    // The limits differ because a customer cell holds a longer text, while the first cell holds
    // the single digit 1.
    QVERIFY(ink(shot, shownRect(customer).translated(offset)) > 20);
    QVERIFY(ink(shot, shownRect(first).translated(offset)) > 3);
    // The first column stands at the start of the reading direction.
    const QRect firstRect = shownRect(first);
    // With a viewport 720 wide and a row header of 24, the first cell must start between 24 and
    // 179 from left to right. From right to left its last pixel must lie between 541 and 695,
    // since right() is one less than the edge.
    const int viewportWidth = GridViewport::get(grid)->width();
    // The row headers with their marks come before it.
    const int rowHeader = qobject_cast<GridTableView *>(grid->rootView())->layout()->getRowHeaderIndent();
    QVERIFY(rowHeader > 20);
    if (direction == Qt::LeftToRight) {
        QVERIFY2(firstRect.left() < viewportWidth / 4, qPrintable(QString::number(firstRect.left())));
        QVERIFY2(firstRect.left() >= rowHeader, qPrintable(QString::number(firstRect.left())));
    } else {
        QVERIFY2(firstRect.right() > viewportWidth * 3 / 4, qPrintable(QString::number(firstRect.right())));
        QVERIFY2(firstRect.right() < viewportWidth - rowHeader, qPrintable(QString::number(firstRect.right())));
    }

    // Sorting from the page's own controls: the largest amount first.
    auto *sortColumn = page->findChild<QComboBox *>(QStringLiteral("gridSortColumn"));
    QVERIFY(sortColumn);
    QAbstractItemModel *model = qobject_cast<GridTableView *>(grid->rootView())->model();
    double smallest = model->index(0, 3).data().toDouble();
    for (int row = 1; row < model->rowCount(); ++row)
        smallest = qMin(smallest, model->index(row, 3).data().toDouble());
    // The first record must not already hold the smallest amount, or the comparison after sorting
    // would pass without any sorting.
    QVERIFY(smallest < model->index(0, 3).data().toDouble());
    sortColumn->setCurrentIndex(4); // Amount, ascending
    // The macro evaluates the whole expression again on each try, so the cell is looked up anew
    // and no pointer from before the sort is used.
    QTRY_COMPARE(cellOf(grid, 0, 3)->editor()->getContextValue().toDouble(), smallest);
}

QTEST_MAIN(tst_GalleryGrid)
#include "tst_gallerygrid.moc"
