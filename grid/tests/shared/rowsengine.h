// SPDX-License-Identifier: MIT
#ifndef ROWSENGINE_H
#define ROWSENGINE_H

#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <gridcolumn.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridrowslayoutengine.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qlist.h>

#include <memory>

// A table that takes new rows, as the new-item row needs.
class InsertableTableModel : public VariantTableModel
{
public:
    using VariantTableModel::VariantTableModel;
    // Qt's entry point for new rows, handed on to insertRowsAt, which raises the begin and end
    // signals around the change.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // A row equal to rowCount() passes, since that is an append. A negative count has to stop
        // here, because the conversion to size_t below would turn it into a huge number.
        if (parent.isValid() || row < 0 || count <= 0 || row > rowCount())
            return false;
        // Each new row already holds columnCount() null variants, because data() and setData()
        // index a row's cells directly. insertRows(5, 2) on a table of five rows and three columns
        // adds rows 5 and 6 with three null cells each.
        insertRowsAt(row, std::vector<QVariantList>(size_t(count), QVariantList(columnCount(), QVariant())));
        return true;
    }
};

// A view with real columns over the model, on the fixed-metrics style.
class RowsTestColumn : public GridColumn
{
public:
    using GridColumn::GridColumn;
    QString getToolTipText() const override { return QString(); }
};

class RowsTestView : public GridViewBase
{
public:
    using GridViewBase::GridViewBase;
    GridViewPrimitiveBase *createLayout() override { return new TestViewPrimitive(GridViewport::get(grid())); }
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override
    {
        return new RowsTestColumn(this, modelColumn, caption);
    }
    void showColumnOnScreen(int, int) override { }
    // The arrows move nothing in this view.
    void navigateUp(Qt::KeyboardModifiers) override { }
    void navigateDown(Qt::KeyboardModifiers) override { }
    void navigateLeft(Qt::KeyboardModifiers) override { }
    void navigateRight(Qt::KeyboardModifiers) override { }
    bool isRowSizingEnabled() const override { return rowSizing; }
    QVariant styleSheetSummaryItemHeight(bool) const override { return QVariant(); }
    QWidget *rowCheckBox() const override { return nullptr; }
    QWidget *rowRadioButton() const override { return nullptr; }
    void showContextMenu(const QPoint &) override { }

    // Read anew by isRowSizingEnabled() at each call, so a test can switch it at any time.
    bool rowSizing = false;
};

// The table item in outline: every primitive covers the item's rectangle,
// the branch button sits on the group's own level.
class TestRowItem : public GridRowLayoutItem
{
public:
    using GridRowLayoutItem::GridRowLayoutItem;
    void columnCreated(const GridColumn *column) override { columns.append(column); }
    // Compares pointers only and never looks into the column, which is on its way out.
    void columnDestroying(const GridColumn *column) override { columns.removeAll(column); }
    void updateDataRowLayout(bool show) override
    {
        // The base runs first, so the rectangle set afterwards is the one that stands; the null
        // check covers an item without a data row primitive.
        GridRowLayoutItem::updateDataRowLayout(show);
        if (show && dataRowGP())
            dataRowGP()->setRect(rect());
    }
    void updateGroupRowLayout(bool show) override
    {
        GridRowLayoutItem::updateGroupRowLayout(show);
        if (show && groupRowGP()) {
            groupRowGP()->setRect(rect());
            // Each level indents by 15 pixels, the width of the button: depth 2 puts it at x 30,
            // and a negative depth is held at 0.
            const int level = std::max(0, gridRowValue().depth()) * 15;
            groupRowGP()->branchButon()->setRect(QRect(level, 0, 15, rect().height()));
        }
    }
    void updateGroupSummaryLayout(bool show) override
    {
        GridRowLayoutItem::updateGroupSummaryLayout(show);
        if (show && summaryRowGP())
            summaryRowGP()->setRect(rect());
    }

    QList<const GridColumn *> columns;

protected:
    GridDataRowPrimitive *createDataRowGraphic() override
    {
        return new GridDataRowPrimitive(engine()->getRowsParent(), this);
    }
    GridGroupRowPrimitive *createGroupGraphic() override
    {
        return new GridGroupRowPrimitive(engine()->getRowsParent(), this);
    }
    GridRowPrimitiveAbstract *createSummaryPanelGraphic() override
    {
        return new GridRowPrimitiveAbstract(engine()->getRowsParent(), this);
    }
};

// Rows of fixed heights stacked from the top; scrolled rows stop at the
// extent, pinned rows always fit.
class TestRowsEngine : public GridRowsLayoutEngine
{
public:
    using GridRowsLayoutEngine::GridRowsLayoutEngine;
    using GridRowsLayoutEngine::createVirtualRows;

    // Readies three cursors of zero height. The bottom of an empty QRect lies one pixel above its
    // top, so bottom() + 1 gives the start itself for the first row. A scroll offset of 30 with
    // origin 0 starts the scrolled rows at y -30.
    void beginUpdate(int rowLength, int extent, int scrollOffset, bool force) override
    {
        GridRowsLayoutEngine::beginUpdate(rowLength, extent, scrollOffset, force);
        scrollCursor() = QRect(0, origin - scrollOffset, rowLength, 0);
        topFrozenCursor() = QRect(0, 0, rowLength, 0);
        bottomFrozenCursor() = QRect(0, 0, rowLength, 0);
    }
    // Stacks the row under the cursor of its position and moves that cursor on. With rows of 20,
    // an extent of 100 and no offset, tops 0 to 80 are taken and the sixth row, at 100, is
    // refused. A refusal leaves both rect and cursor as they were.
    bool appendNextGridRowRect(const GridRow &, bool summary, Zarvel::ItemPosition position, QRect &rect) override
    {
        // A reference, so that setBottom() below moves the engine's own cursor. Rows pinned to the
        // end also stack downwards from 0, in their own cursor.
        QRect &cursor = position == Zarvel::AtNone ? scrollCursor()
            : position == Zarvel::AtBeginning       ? topFrozenCursor()
                                                    : bottomFrozenCursor();
        const int top = cursor.bottom() + 1;
        // Only the top is tested, so a row that starts inside the extent and runs past it is still
        // placed.
        if (position == Zarvel::AtNone && top >= origin + extent())
            return false;
        rect = QRect(0, top, rowLength(), summary ? summaryHeight : rowHeight);
        cursor.setBottom(rect.bottom());
        return true;
    }
    GridRowLayoutItem *createItem() override { return new TestRowItem(this); }
    QRect newRowLayoutItemRect() const override { return QRect(0, 0, rowLength(), rowHeight); }

    int rowHeight = 20;
    int summaryHeight = 10;
    // Where the scrolled rows start in the rows parent.
    int origin = 0;
};

// A grid with the fixed style, a view with columns and the engine under
// test on its own rows parent.
struct RowsFixture
{
    // The style is set before the view exists, so that the metrics made below come from it. The
    // grid is not shown here, hence the explicit call to createMetrics().
    explicit RowsFixture(const std::vector<QVariantList> &rows, int columns = 3)
        : model(columns)
    {
        // The model outlives the view that shows it.
        grid.setStyle(&style);
        grid.resize(400, 300);
        view = new RowsTestView(&grid);
        view->initialize();
        grid.setRootView(view);
        model.setRows(rows);
        view->setModel(&model);
        view->layout()->createMetrics();
        // Made without a parent primitive, so the fixture deletes it itself.
        parent = new GraphicPrimitive(GridViewport::get(&grid), nullptr);
        parent->setRect(QRect(0, 0, 300, 600));
        makeEngine();
    }
    // The engine goes before the primitive it was built on, since its items create their row
    // primitives under the engine's rows parent.
    ~RowsFixture()
    {
        engine.reset();
        delete parent;
    }
    // The rows under the view's rows panel, where the viewport's mouse
    // reaches them.
    void moveIntoScene()
    {
        // The engine is tied to its parent primitive at construction, so a move means building
        // both again. Values a test set on the old engine, such as rowHeight or origin, return to
        // their defaults.
        engine.reset();
        delete parent;
        // The cast holds because RowsTestView::createLayout() makes a TestViewPrimitive.
        auto *layout = static_cast<TestViewPrimitive *>(view->layout());
        parent = new GraphicPrimitive(layout->rows);
        parent->setRect(QRect(0, 0, 300, 200));
        makeEngine();
    }
    // Callers drop the old engine first: the assignment destroys it only after the new one is
    // built, too late if its parent is already deleted.
    void makeEngine()
    {
        engine = std::make_unique<TestRowsEngine>(view, parent);
        engine->initialize();
    }

    // What the view primitive's driver does for the rows from first on.
    void pass(int first, int extent = 100, int offset = 0)
    {
        // Stops at the first row the engine refuses, yet still reaches endUpdate(), so each
        // beginUpdate() has its partner. The row length of 300 matches the width given to the
        // parent primitive.
        GridModelController *c = view->modelController();
        engine->beginUpdate(300, extent, offset, false);
        for (int i = first; i < c->getGridRowCount(); ++i) {
            if (!engine->appendGridRow(c->getGridRow(i)))
                break;
        }
        engine->endUpdate();
    }
    GridModelController *controller() const { return view->modelController(); }

    // Members are destroyed in reverse order: the engine, then the grid, and only then the model
    // and the style that the grid uses.
    FixedMetricsStyle style;
    InsertableTableModel model;
    GridBase grid;
    RowsTestView *view = nullptr;
    GraphicPrimitive *parent = nullptr;
    std::unique_ptr<TestRowsEngine> engine;
};

// Row 3 is { 3, 1, "r3" }. The second column alternates between 0 and 1, which gives equal values
// to group or tie on, and the three cells match the fixture's default column count.
inline std::vector<QVariantList> plainRows(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({ i, i % 2, QStringLiteral("r%1").arg(i) });
    return rows;
}

#endif // ROWSENGINE_H
