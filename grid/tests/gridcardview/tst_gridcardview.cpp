// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <gridcardrows.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <gridcolumnheaderlayout.h>
#include <gridmodelcontroller.h>
#include <gridtablecellprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qscrollbar.h>

#include <algorithm>
#include <memory>

namespace
{
// Fixed sizes so that a card's size is known without asking the view:
// caption 60 + cell 100 + 2 × (margin 10 + padding 5).
constexpr int CaptionWidth = 60;
constexpr int CellWidth = 100;
constexpr int CardWidth = CaptionWidth + CellWidth + 2 * (10 + 5);

std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    }
    return model;
}

// A shown card grid whose viewport is `width` × `height` pixels.
struct CardFixture
{
    CardFixture(int rows, int columns, int width, int height, CardGrid::GridViewType type = CardGrid::CardView)
        : model(makeModel(rows, columns))
    {
        grid.setViewType(type);
        view = qobject_cast<GridCardView *>(grid.rootView());
        view->options()->setCellWidth(CellWidth);
        view->setModel(model.get());
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(CaptionWidth);
        grid.show();
        setViewportSize(width, height);
    }

    void setViewportSize(int width, int height)
    {
        grid.resize(width + grid.width() - grid.viewport()->width(), height + grid.height() - grid.viewport()->height());
        settle();
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QTest::qWait(30);
        QCoreApplication::processEvents();
    }

    GridCardViewPrimitive *root() const { return view->layout(); }
    GridCardRowsPrimitive *rows() const { return dynamic_cast<GridCardRowsPrimitive *>(root()->rowsPanel()); }

    // The shown cards by row index.
    QMap<int, GridCardDataRowPrimitive *> cards() const
    {
        QMap<int, GridCardDataRowPrimitive *> result;
        GridCardRowsLayoutEngine *engine = rows()->engine();
        for (int i = 0; i < engine->getVirtualRowsCount(); ++i) {
            GridRowLayoutItem *item = engine->getVirtualRowByIndex(i);
            auto *card = static_cast<GridCardDataRowPrimitive *>(item->dataRowGP());
            if (item->type() == GridRowLayoutItem::DataRow && card && card->visibility())
                result.insert(item->rowIndex(), card);
        }
        return result;
    }

    // The card's own box (inside its margin) in viewport coordinates, left
    // to right whatever the direction.
    QRect box(int row) const
    {
        GridCardDataRowPrimitive *card = cards().value(row);
        if (!card)
            return QRect();
        const QRect inner = card->paintContentRect(true);
        return QRect(card->mapToSite(inner.topLeft()), inner.size());
    }

    std::unique_ptr<QStandardItemModel> model;
    CardGrid grid;
    GridCardView *view = nullptr;
};
} // namespace

class tst_GridCardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void probe();
};

void tst_GridCardView::probe()
{
    CardFixture f(10, 3, 1000, 600);
    const auto cards = f.cards();
    qDebug() << cards.keys() << f.grid.viewport()->size() << f.root()->getItemsPerLine();
    for (int r : cards.keys())
        qDebug() << r << f.box(r) << cards.value(r)->rect();
    f.grid.grab().save(QStringLiteral("/work/wt/gcard/build/cards.png"));
}

QTEST_MAIN(tst_GridCardView)
#include "tst_gridcardview.moc"
