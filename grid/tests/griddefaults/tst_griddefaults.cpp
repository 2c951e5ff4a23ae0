// SPDX-License-Identifier: MIT
// What a user sees first of a grid left at its defaults.
#include <grid.h>
#include <gridcolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>

#include <QtGui/qfontmetrics.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

namespace
{
// Short headers over longer values: "Customer" over "Customer 0", ...
void fill(QStandardItemModel &model, int rows, const QStringList &headers)
{
    model.setColumnCount(int(headers.size()));
    model.setRowCount(rows);
    for (int c = 0; c < headers.size(); ++c) {
        model.setHorizontalHeaderItem(c, new QStandardItem(headers.at(c)));
        for (int r = 0; r < rows; ++r)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1 value %2").arg(headers.at(c)).arg(r * 1000)));
    }
}
} // namespace

class tst_GridDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnsFitTheirValues_data();
    void columnsFitTheirValues();
};

void tst_GridDefaults::columnsFitTheirValues_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("room");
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
    QStandardItemModel model;
    fill(model, 30, headers);
    Grid grid;
    grid.resize(width, 300);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    QVERIFY(view->getColumnCount() == columns);
    const int before = view->getColumn(0)->width();
    view->getColumn(columns - 1)->setWidth(50);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCoreApplication::processEvents();
    const QFontMetrics metrics(view->getColumnFont(view->getColumn(0)));
    const int needed = metrics.horizontalAdvance(model.index(5, 0).data().toString());
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += view->getColumn(c)->width();
    // The host's width stays.
    QCOMPARE(view->getColumn(columns - 1)->width(), 50);
    if (room) {
        for (int c = 0; c < columns - 1; ++c)
            QVERIFY2(view->getColumn(c)->width() > needed, qPrintable(QString::number(view->getColumn(c)->width())));
        QVERIFY(total < width);
    } else {
        // Wider than the header alone only as far as the view has room.
        QVERIFY(view->getColumn(0)->width() >= before);
        QVERIFY(total <= std::max(width, before * (columns - 1) + 50));
    }
}

QTEST_MAIN(tst_GridDefaults)
#include "tst_griddefaults.moc"
