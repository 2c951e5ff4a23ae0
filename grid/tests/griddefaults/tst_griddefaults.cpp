// SPDX-License-Identifier: MIT
// What a user sees first of a grid left at its defaults.
#include <grid.h>
#include <gridcolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridsummarylayout.h>
#include <gridtableviewprimitive.h>

#include <QtCore/qdir.h>

#include <QtGui/qfontmetrics.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <cmath>

namespace
{
// Short headers over longer values: "Customer" over "Customer 0", ...
void fill(QStandardItemModel &model, int rows, const QStringList &headers)
{
    // Row r of a column holds the header plus r times 1000, so column "Customer0" reads "Customer0
    // value 5000" in row 5. Each value is longer than its header, which makes a width fitted to
    // the header alone too small.
    model.setColumnCount(int(headers.size()));
    model.setRowCount(rows);
    for (int c = 0; c < headers.size(); ++c) {
        model.setHorizontalHeaderItem(c, new QStandardItem(headers.at(c)));
        for (int r = 0; r < rows; ++r)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1 value %2").arg(headers.at(c)).arg(r * 1000)));
    }
}
// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Alpha plays no part.
double luminance(QRgb rgb)
{
    // Undoes the sRGB gamma before the channels are weighted. Small values take the straight part
    // of the curve: 10 gives 10 / 255 = 0.0392 and is divided by 12.92, while 11 gives 0.0431 and
    // goes through the power.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter, since the lighter colour goes on top. Equal colours
// give 1, black and white give 1.05 / 0.05 = 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage shot(QWidget *widget, const char *name)
{
    // RGB32 makes every pixel opaque, so equal colours give equal QRgb keys when the footer test
    // counts them.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Saving is optional and does not affect the result: without the variable the image is only
    // returned.
    const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("griddefaults-%1.png").arg(QLatin1String(name))));
    return image;
}
} // namespace

class tst_GridDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnsFitTheirValues_data();
    void columnsFitTheirValues();
    void footerTextReadable();
};

void tst_GridDefaults::columnsFitTheirValues_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("room");
    // The last column is pinned to 50 in both rows, so the others share about 850 pixels in the
    // first row and 250 in the second.
    QTest::newRow("room for all") << 900 << 3 << true;
    QTest::newRow("no room") << 300 << 6 << false;
}

// With room, every column shows its header and the values of the first
// screen whole; without it the columns share what room there is, and a
// width the host gave stays.
void tst_GridDefaults::columnsFitTheirValues()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, room);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QStringLiteral("Customer%1").arg(c);
    // Declared before the grid, so the model is destroyed after the view that reads it.
    QStandardItemModel model;
    fill(model, 30, headers);
    Grid grid;
    grid.resize(width, 300);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    QVERIFY(view->getColumnCount() == columns);
    // Taken before the grid is shown, as the starting width to compare with the fitted one.
    const int before = view->getColumn(0)->width();
    // Set before show(), so the fitting that comes with showing already meets a width given by the
    // host.
    view->getColumn(columns - 1)->setWidth(50);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    const QFontMetrics metrics(view->getColumnFont(view->getColumn(0)));
    // One value stands for all columns, as their texts differ only in the digit after "Customer".
    const int needed = metrics.horizontalAdvance(model.index(5, 0).data().toString());
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += view->getColumn(c)->width();
    shot(GridViewport::get(&grid), room ? "room" : "no-room");
    // The host's width stays.
    QCOMPARE(view->getColumn(columns - 1)->width(), 50);
    if (room) {
        // Leaves out the last column, whose 50 pixels are not fitted to its values.
        for (int c = 0; c < columns - 1; ++c)
            QVERIFY2(view->getColumn(c)->width() > needed, qPrintable(QString::number(view->getColumn(c)->width())));
        // Fitted columns must not be stretched to fill the spare room either.
        QVERIFY(total < width);
    } else {
        // Wider than the header alone only as far as the view has room.
        QVERIFY(view->getColumn(0)->width() >= before);
        // Starting widths may already overflow the view, and then they set the limit. With a
        // starting width of 100 the limit is 100 * 5 + 50 = 550 rather than 300.
        QVERIFY(total <= std::max(width, before * (columns - 1) + 50));
    }
}

// The footer's summary text stands out from its box: the text's darkest
// pixel against the box's most common colour, at least 4.5 to 1.
void tst_GridDefaults::footerTextReadable()
{
    QStandardItemModel model;
    fill(model, 12, { QStringLiteral("Name"), QStringLiteral("Amount") });
    // Replaces the texts of the second column with the numbers 100 to 111, which a sum can add up
    // (to 1266).
    for (int r = 0; r < 12; ++r)
        model.setData(model.index(r, 1), 100 + r);
    Grid grid;
    grid.resize(500, 300);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    view->options()->setFooterSummaryVisible(true);
    qobject_cast<GridColumn *>(view->getColumn(1))->setFooterSummary(GridSummary::Sum);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    // Renders the grid once and then handles the events this posts, before the footer's cell is
    // looked up and measured.
    grid.grab();
    QCoreApplication::processEvents();
    auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->summaryPanel());
    QVERIFY(footer);
    GridSummaryCellPrimitive *cell = footer->layoutEngine()->summaryCell(qobject_cast<GridColumn *>(view->getColumn(1)));
    QVERIFY(cell && !cell->getText().isEmpty());
    GridViewport *viewport = GridViewport::get(&grid);
    const QImage image = shot(viewport, "footer");
    // A band through the middle of the box: the text, not the box's frame.
    const QRect cellRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size());
    // Six pixels are cut off at each side and seven rows are kept around the middle. A cell from x
    // = 100 with a width of 80 is read from 106 to 173.
    const QRect box(cellRect.left() + 6, cellRect.center().y() - 3, cellRect.width() - 12, 7);
    // Reading a pixel outside the image gives no usable colour, so the band has to lie within it.
    QVERIFY(image.rect().contains(box));
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // Zero cannot be a key, because RGB32 pixels come back with full alpha. Its count is therefore
    // 0 and the first colour visited replaces it.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    // Starts at the lowest possible ratio. The strongest colour decides, since the smoothed edges
    // of glyphs blend text and background and would pull an average down.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
}

QTEST_MAIN(tst_GridDefaults)
#include "tst_griddefaults.moc"
