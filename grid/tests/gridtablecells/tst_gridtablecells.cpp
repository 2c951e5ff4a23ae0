// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridviewprimitivebase.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    return model;
}

struct Fixture
{
    explicit Fixture(int rows = 20, int columns = 4)
        : model(makeModel(rows, columns))
    {
        grid.resize(400, 300);
        grid.setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    GridTableRowsPrimitive *rows() const
    {
        return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
    }
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    GridTableView *view = nullptr;
};
} // namespace

class tst_GridTableCells : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void look();
};

void tst_GridTableCells::look()
{
    Fixture f;
    QVERIFY(f.rows());
    const QImage image = f.grid.grab().toImage();
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        image.save(qEnvironmentVariable("ZVL_SAVE_PNG"));
    GridTableRowsLayoutEngine *engine = f.rows()->engine();
    qDebug() << engine->getVirtualRowsCount() << engine->firstGridRowIndex() << engine->lastGridRowIndex();
    if (GridRowLayoutItem *item = engine->firstRowLayoutItem()) {
        qDebug() << item->rect() << item->dataRowGP()->rect();
        qDebug() << f.view->layout()->metrics().cellSize << f.view->layout()->metrics().horizontalGridLineWidth
                 << f.view->headerLayout()->itemRowCount();
        for (auto *cell : item->dataRowGP()->cellGraphics())
            qDebug() << cell->columnLayoutItem()->isBottom() << cell->columnLayoutItem()->itemRowIndex()
                     << cell->columnLayoutItem()->rowSpan() << cell->columnLayoutItem()->cellRect();
        for (auto *cell : item->dataRowGP()->cellGraphics())
            qDebug() << cell->rect() << cell->visibility() << cell->isDataDirty() << cell->editor()
                     << (cell->editor() ? cell->editor()->getContextValue() : QVariant()) << cell->widgetGeometry()
                     << cell->marginLeft() << cell->marginTop() << cell->marginRight() << cell->marginBottom();
    }
}

QTEST_MAIN(tst_GridTableCells)
#include "tst_gridtablecells.moc"
