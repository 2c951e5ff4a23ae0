// SPDX-License-Identifier: MIT
#ifndef ROWHEADERFIXTURE_H
#define ROWHEADERFIXTURE_H

#include <grid.h>
#include <gridcolumnquickbuttonprimitive.h>
#include <gridrowheaderprimitive.h>
#include <gridrowlayoutitem.h>
#include <gridtableheaderpanelprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

// Builds a shown grid in table view over a four-column item model and gives tests short paths to
// its row headers and corner. The constructor fills the model before the view gets it, shows the
// grid and lets events settle. After changing options a test calls settle() again, then looks up
// primitives through header() or corner() and clicks them through the viewport.
struct RowHeaderFixture
{
    explicit RowHeaderFixture(int rows = 30, Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(rows, 4)
    {
        for (int c = 0; c < 4; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("c%1").arg(c)));
            for (int r = 0; r < rows; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
        grid = new Grid;
        guard = grid;
        grid->setLayoutDirection(direction);
        grid->resize(500, 320);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        // Set before the grid is shown, so the effect is already off for the first paint.
        view->options()->setFastScrollEffect(false);
        view->setModel(&model);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid))
            qWarning("grid not exposed");
        settle();
    }
    // The grid goes while the model member still exists. If the grid was deleted earlier, guard is
    // null and the delete does nothing.
    ~RowHeaderFixture() { delete guard.data(); }

    void settle() const
    {
        // Handling one event can post another, so several rounds let follow-up work run too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    GridTableViewPrimitive *root() const { return view->layout(); }
    GridTableRowsLayoutEngine *engine() const
    {
        auto *rows = dynamic_cast<GridTableRowsPrimitive *>(root()->rowsPanel());
        return rows ? rows->engine() : nullptr;
    }
    GridTableRowHeaderPrimitive *header(int rowIndex) const
    {
        // No item, or an item of another kind, makes the cast null, and the caller gets null.
        auto *item = dynamic_cast<GridTableRowLayoutItem *>(engine()->findVirtualRow(rowIndex, false));
        return item ? item->rowHeaderGP() : nullptr;
    }
    GridColumnQuickButtonPrimitive *corner() const { return root()->headerPanel()->quickButton(); }
    // Where the pointer must go on the viewport to hit the middle of p.
    QPoint centre(const GraphicPrimitive *p) const
    {
        return viewport()->visualPos(p->mapToSite(QPoint(p->width() / 2, p->height() / 2)));
    }
    void click(const GraphicPrimitive *p) const
    {
        const QPoint at = centre(p);
        // The pointer moves there first, because some buttons depend on hover.
        QTest::mouseMove(viewport(), at);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QStandardItemModel model;
    Grid *grid = nullptr;
    QPointer<Grid> guard;
    GridTableView *view = nullptr;
};

#endif // ROWHEADERFIXTURE_H
