// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <graphicprimitive.h>

#include <QtGui/qimage.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// Five columns of 80 pixels take 400 in all: they fit the 700-pixel grids with room to spare, but
// not the 300-pixel ones of the "crossing" rows.
constexpr int ColumnCount = 5;
constexpr int ColumnWidth = 80;

// Thresholds instead of an exact match let a slightly altered red still count: (255, 0, 0) passes,
// while a pale (255, 80, 80) fails on green.
bool isMarker(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Sets up a shown grid with the wanted fixed columns, then reads the separator lines back from its
// painted pixels. The tests compare those pixels with header edges taken from the layout.
struct Fixture
{
    Fixture(int fixedAtStart, int fixedAtEnd, Qt::LayoutDirection direction, int width)
        : model(6, ColumnCount)
    {
        for (int c = 0; c < ColumnCount; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("c%1").arg(c)));
            for (int r = 0; r < 6; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        grid = std::make_unique<Grid>();
        grid->setLayoutDirection(direction);
        grid->resize(width, 300);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->tableOptions()->setColumnAutoWidth(false);
        // The pen must stay within what isMarker() accepts, or markerColumns() finds nothing.
        view->tableOptions()->setFixedSeparatorPen(QPen(QColor(255, 0, 0), 2));
        view->setModel(&model);
        // With fixedAtStart 2 and fixedAtEnd 1, columns 0 and 1 go to the beginning, column 4 (>=
        // 5 - 1) to the end, and 2 and 3 stay unfixed. If the ranges overlapped, the beginning
        // would win.
        for (int c = 0; c < ColumnCount; ++c) {
            column(c)->setWidth(ColumnWidth);
            if (c < fixedAtStart)
                column(c)->setFixedPosition(Zarvel::AtBeginning);
            else if (c >= ColumnCount - fixedAtEnd)
                column(c)->setFixedPosition(Zarvel::AtEnd);
        }
        // A failed exposure only warns; the test goes on and judges the grabbed pixels anyway.
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
        QCoreApplication::processEvents();
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // The viewport x of a column header's start or end edge, as shown.
    int edge(int index, bool end) const
    {
        // The end edge is the last pixel inside the header, hence width() - 1. visualPos() comes
        // last so that the result can be compared with markerColumns() in both layout directions.
        GraphicPrimitive *h = GridColumnBasePrivate::columnPrimitive(column(index));
        const QPoint site = h->mapViewportToSite(QPoint(end ? h->width() - 1 : 0, h->height() / 2));
        return viewport()->visualPos(site).x();
    }
    // The viewport x of every pixel column that shows the marker over most
    // of the rows' height.
    QList<int> markerColumns() const
    {
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        QList<int> found;
        for (int x = 0; x < image.width(); ++x) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                count += isMarker(image.pixel(x, y)) ? 1 : 0;
            // A column counts only when red fills more than half the image height, so small red
            // details are ignored. Dividing by the pixel ratio gives logical x: at ratio 2, image
            // columns 200 and 201 are both listed as 100.
            if (count > image.height() / 2)
                found << int(x / dpr);
        }
        return found;
    }

    // Declared before the grid and so destroyed after it: the view never outlives its model.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};

// An empty list gives false, so a missing line fails the check.
bool near(const QList<int> &xs, int target, int tolerance)
{
    for (int x : xs) {
        if (qAbs(x - target) <= tolerance)
            return true;
    }
    return false;
}
} // namespace

class tst_GridFixedSeparator : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void followsPenAndFixedChanges();
};

void tst_GridFixedSeparator::lines_data()
{
    QTest::addColumn<int>("atStart");
    QTest::addColumn<int>("atEnd");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");

    for (Qt::LayoutDirection d : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *tag = d == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("none, %s", tag) << 0 << 0 << d << 700;
        QTest::addRow("start, %s", tag) << 1 << 0 << d << 700;
        QTest::addRow("end, %s", tag) << 0 << 1 << d << 700;
        QTest::addRow("both, %s", tag) << 2 << 1 << d << 700;
        // Fixed groups wider than the view: the lines would cross, so only
        // the one after the leading group is drawn.
        QTest::addRow("crossing, %s", tag) << 3 << 2 << d << 300;
    }
}

void tst_GridFixedSeparator::lines()
{
    QFETCH(int, atStart);
    QFETCH(int, atEnd);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);

    Fixture f(atStart, atEnd, direction, width);
    const QList<int> xs = f.markerColumns();
    // Crossing is recognised by every column being fixed (3 + 2 == 5), not by measuring. A data
    // row that fixes all five columns in a wide grid would be treated the same way.
    const bool crossing = atStart + atEnd == ColumnCount;
    int expectedLines = (atStart > 0 ? 1 : 0) + (atEnd > 0 && !crossing ? 1 : 0);
    // A 2-pixel pen gives two adjacent pixel columns per line.
    QCOMPARE(xs.size(), expectedLines * 2);
    // The size check above has already returned on a mismatch, so xs has at least two entries here
    // and first() is valid.
    if (atStart > 0) {
        // At the end edge of the last leading fixed column.
        QVERIFY2(near(xs, f.edge(atStart - 1, true), 3), qPrintable(QStringLiteral("%1").arg(xs.first())));
    }
    if (atEnd > 0 && !crossing) {
        // At the start edge of the first trailing fixed column.
        QVERIFY(near(xs, f.edge(ColumnCount - atEnd, false), 3));
    }
}

// Changes one live grid step by step; events are processed after each change so that the next grab
// shows its effect.
void tst_GridFixedSeparator::followsPenAndFixedChanges()
{
    Fixture f(0, 0, Qt::LeftToRight, 700);
    QVERIFY(f.markerColumns().isEmpty());
    // Fixing a column on a shown grid draws the line at once.
    f.column(0)->setFixedPosition(Zarvel::AtBeginning);
    QCoreApplication::processEvents();
    QCOMPARE(f.markerColumns().size(), 2);
    // A wider pen widens the line.
    f.view->tableOptions()->setFixedSeparatorPen(QPen(QColor(255, 0, 0), 4));
    QCoreApplication::processEvents();
    QCOMPARE(f.markerColumns().size(), 4);
    f.column(0)->setFixedPosition(Zarvel::AtNone);
    QCoreApplication::processEvents();
    QVERIFY(f.markerColumns().isEmpty());
}

QTEST_MAIN(tst_GridFixedSeparator)
#include "tst_gridfixedseparator.moc"
