// SPDX-License-Identifier: MIT
#include <effects.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <grideditor.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridselection.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <zarvel.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlineedit.h>

#include <memory>

namespace
{
// The data table of modelChangedWhileEditing carries these as int. The test switches on the value
// twice, first to make the change and then to run the checks that fit it.
enum ModelChange { RowRemoved, ColumnRemoved, NewModel };

// A model whose item flags can hide one cell's value.
class FlagsModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // A plain index, not a persistent one, so it does not follow its cell when rows or columns are
    // inserted or removed. Set it once the model has its final shape. Left unset it is invalid and
    // hides nothing.
    QModelIndex invisible;
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = QStandardItemModel::flags(index);
        // The root index and an unset invisible are both invalid and compare equal, so without the
        // validity test the root itself would be reported as invisible.
        if (index.isValid() && index == invisible)
            result |= Qt::ItemFlags(int(Zarvel::ItemIsInvisible));
        return result;
    }
};

// Builds a model whose cell texts tell where they belong: %1 takes the row and %2 the column, so
// the default pattern gives "r2c0" for row 2, column 0. An empty pattern gives items with empty
// text, for the tests that count pixels and need blank cells. The caller owns the result, and the
// model owns its items.
std::unique_ptr<FlagsModel> makeModel(int rows, int columns, const QString &pattern = QStringLiteral("r%1c%2"))
{
    auto model = std::make_unique<FlagsModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        // Headers run A, B, C and so on, so column 3 is "D".
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        // The empty pattern is tested first because QString::arg warns when the string has no
        // place marker to fill.
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(pattern.isEmpty() ? QString() : pattern.arg(r).arg(c)));
    }
    return model;
}

// A shown table over its own model, the columns wide enough for their text.
struct Fixture
{
    // Takes over the model and shows it in a table view. With show false the grid stays hidden, so
    // that verticalTable can change the view type before anything is painted.
    explicit Fixture(std::unique_ptr<FlagsModel> m, bool show = true)
        : model(std::move(m))
    {
        // The tests' changes to the model must themselves be sound.
        new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     model.get());
        grid.resize(480, 320);
        grid.setViewType(Grid::TableView);
        // The root view is fetched only after the view type is set, because the cast needs a view
        // of that type.
        view = qobject_cast<GridTableView *>(grid.rootView());
        // With the effect on, the first paint of a row just shown only starts a fade and leaves
        // the value unloaded, as fadeForRowsJustShown checks. A grab taken then could miss the
        // text.
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        // The loop has to follow setModel, since no test adds columns itself. At 100 pixels each,
        // the default four columns take 400 of the grid's 480, so all of them fit without
        // scrolling across.
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(100);
        if (show) {
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
        }
    }
    explicit Fixture(int rows = 20, int columns = 4)
        : Fixture(makeModel(rows, columns))
    { }

    GridTableRowsPrimitive *rows() const { return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel()); }
    GridTableRowsLayoutEngine *engine() const { return rows()->engine(); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // Gives null when the engine has laid out no item for the row, so callers check before use.
    // The row counts grid rows, not model rows: with grouping, group rows are counted too, and
    // pinned rows come first.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        GridRowLayoutItem *item = engine()->findVirtualRow(row, false);
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(this->column(column)) : nullptr;
    }
    GridViewport *viewport() const { return GridViewport::get(&grid); }
    // Grabbing makes the viewport paint itself, so values that cells load while being prepared for
    // painting are in by the time the image is returned.
    QImage shot() const
    {
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // When the variable is set, it names the file to save to. Every call writes the same file,
        // so the image of the last shot is the one that remains.
        if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
            image.scaled(image.size() * 2).save(qEnvironmentVariable("ZVL_SAVE_PNG"));
        return image;
    }
    // The cell's rectangle on the viewport, less a margin against the grid
    // lines and the focus frame.
    QRect siteRect(const GridTableCellPrimitive *cell, int margin = 2) const
    {
        // A cell of 100 by 20 with the margin of 2 gives a rectangle of 96 by 16. A negative
        // margin grows the rectangle instead, which focusFrame uses to take in pixels just outside
        // the cell.
        return QRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size()).adjusted(margin, margin, -margin, -margin);
    }
    GridModelController *controller() const { return view->modelController(); }
    // One pass of the rows engine from the given first row, as the view
    // runs it while scrolling.
    void pass(int first, int scrollOffset = 0, bool force = false) const
    {
        GridViewPrimitiveBase *layout = view->layout();
        GridTableRowsLayoutEngine *e = engine();
        // Appending is valid only between beginUpdate and endUpdate, and the width, height and
        // offset given here hold for the whole pass. A positive offset moves the first row up,
        // partly out of the area.
        e->beginUpdate(layout->getViewWidth(), layout->rowsScrollAreaRect().height(), scrollOffset, force);
        // The loop ends at the last grid row or at the first row the engine refuses, which means
        // the area is full. Both ways lead on to endUpdate, so the pass is closed in either case.
        for (int i = first; i < controller()->getGridRowCount(); ++i) {
            if (!e->appendGridRow(controller()->getGridRow(i)))
                break;
        }
        e->endUpdate();
    }

    // Declared before the grid and so destroyed after it: the view is gone before the model it
    // shows. Tests that want the opposite order reset this pointer themselves.
    std::unique_ptr<FlagsModel> model;
    Grid grid;
    // Not owned: the view belongs to the grid. It has to be fetched again whenever the grid's view
    // type changes.
    GridTableView *view = nullptr;
};

// Pixels darker than the cells' light backgrounds: the text's ink.
int inkCount(const QImage &image, const QRect &rect)
{
    int count = 0;
    // Clipping to the image keeps the pixel reads valid when a cell reaches past the viewport's
    // edge. A rectangle wholly outside leaves nothing to walk, and the count is 0.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // qGray runs from 0 for black to 255 for white. Black text counts and a mid grey of
            // 128 does not, so pale backgrounds and the light edges of smoothed letters are left
            // out.
            if (qGray(image.pixel(x, y)) < 110)
                ++count;
        }
    }
    return count;
}

// How many pixels of the rectangle lie within tolerance of the colour.
int colourCount(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 24)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Each channel is compared on its own and alpha is ignored. With the tolerance of 24,
            // a red of 100 matches anything from 76 to 124, provided green and blue are as close
            // to theirs.
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Gives null for a null cell, for a cell without a widget and for a widget that is no line edit,
// so one check in the caller covers all three.
QLineEdit *lineEditOf(GridTableCellPrimitive *cell)
{
    return qobject_cast<QLineEdit *>(cell ? cell->widget() : nullptr);
}
} // namespace

// Every test builds its own grid and model, so no state passes from one to the next. Results are
// judged by the layout's rectangles, by the pixels of a grabbed viewport, or by driving a cell's
// editor directly. A slot ending in _data fills the table for the slot it is named after, which
// then runs once per table row.
class tst_GridTableCells : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsFillTheScrollArea();
    void textPaintedInItsCell();
    void selectionColour();
    void focusFrame();
    void sameItemsAfterOneRowScroll();
    void rowCrossingTheBottomIsAccepted();
    void groupRowsAndIndent();
    void printEngineStartsAtZero();
    void frozenRowUnderGroupingWidensFirstCell();
    void fixedColumnCellsStayPut();
    void verticalTable();
    void fixedIndentsAndSplitters();
    void viewItemPosition_data();
    void viewItemPosition();
    void invisibleItem();
    void siteAnswers();
    void editSurvivesReload();
    void editorCreatedReceiverDropsCell();
    void gridDeletedInsideEditorCreated_data();
    void gridDeletedInsideEditorCreated();
    void postWritesTheModel();
    void cancelShowsTheModelValue();
    void fadeForRowsJustShown();
    void modelDeletedWhileShown();
    void modelChangedWhileEditing_data();
    void modelChangedWhileEditing();
};

void tst_GridTableCells::rowsFillTheScrollArea()
{
    Fixture f;
    GridTableRowsLayoutEngine *engine = f.engine();
    QCOMPARE(engine->firstGridRowIndex(), 0);
    const QRect area = f.view->layout()->rowsScrollAreaRect();
    // The length of row 0 stands for every row here. The loop below confirms it by comparing each
    // item's height with it.
    const int length = f.view->layout()->calculateGridRowLength(f.controller()->getGridRow(0), false);
    QVERIFY(length > 0);
    // Every row that starts inside the area is shown, one under the other.
    const int expectedLast = std::min(19, (area.height() - 1) / length);
    // With an area 300 high and rows of 20, (300 - 1) / 20 is 14: row 14 starts at 280, while row
    // 15 would start at 300, just past the last pixel. The cap of 19 is the last of the model's 20
    // rows.
    QCOMPARE(engine->lastGridRowIndex(), expectedLast);
    for (int row = 0; row <= expectedLast; ++row) {
        GridRowLayoutItem *item = engine->findVirtualRow(row, false);
        QVERIFY(item);
        QCOMPARE(item->rect().top(), area.top() + row * length);
        QCOMPARE(item->rect().height(), length);
        QVERIFY(item->dataRowGP()->visibility());
        const QList<GridTableCellPrimitive *> cells = item->dataRowGP()->cellGraphics();
        QCOMPARE(cells.size(), 4);
        // Cells side by side along the header's order.
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(cells.at(c)->column(), f.column(c));
            QVERIFY(cells.at(c)->visibility());
            // Without grouping there is no indent, so a cell starts exactly where its column's
            // header does. groupRowsAndIndent covers the shifted case.
            QCOMPARE(cells.at(c)->rect().left(), f.view->headerLayout()->getItem(f.column(c))->cellRect().left());
            QCOMPARE(cells.at(c)->gridRow().rowIndex(), row);
        }
    }
    QVERIFY(!engine->findVirtualRow(expectedLast + 1, false));
}

void tst_GridTableCells::textPaintedInItsCell()
{
    // One cell carries text, its neighbours none: the ink must be in that
    // cell alone.
    Fixture f(makeModel(6, 3, QString()));
    f.model->setData(f.model->index(2, 1), QStringLiteral("WWWWWW"));
    // Lets posted updates from the model change be handled before the grab. Cells are looked up
    // afterwards, so the pointers belong to the current layout.
    QCoreApplication::processEvents();
    const QImage image = f.shot();
    GridTableCellPrimitive *target = f.cell(2, 1);
    QVERIFY(target);
    // A low floor rather than an exact count, because the number of dark pixels depends on the
    // font and its smoothing.
    QVERIFY2(inkCount(image, f.siteRect(target)) > 20, "no text in the cell");
    // The neighbours to the left, right, above and below. They hold no text, so a single dark
    // pixel in one means that the target's text has run out of its cell.
    for (const auto &[row, column] : { std::pair(2, 0), std::pair(2, 2), std::pair(1, 1), std::pair(3, 1) }) {
        GridTableCellPrimitive *other = f.cell(row, column);
        QVERIFY(other);
        QCOMPARE(inkCount(image, f.siteRect(other)), 0);
    }
    // A changed value is painted at once.
    f.model->setData(f.model->index(2, 1), QString());
    f.model->setData(f.model->index(3, 2), QStringLiteral("WWWWWW"));
    QCoreApplication::processEvents();
    const QImage changed = f.shot();
    QCOMPARE(inkCount(changed, f.siteRect(f.cell(2, 1))), 0);
    QVERIFY(inkCount(changed, f.siteRect(f.cell(3, 2))) > 20);
}

void tst_GridTableCells::selectionColour()
{
    Fixture f(makeModel(8, 3, QString()));
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    GridModelController *c = f.controller();
    const GridRow row = c->getGridRow(4);
    // Clear together with Select replaces whatever was selected before, so cell (4, 1) ends up as
    // the whole selection. The range starts and ends at that one cell.
    c->selectRanges({ GridCellSelectionRange(c, GridCell(row, 1), GridCell(row, 1)) },
                    Zarvel::SelectionOperation(Zarvel::Clear | Zarvel::Select));
    QCoreApplication::processEvents();
    // Asking the controller first separates a selection that was not made from one that was made
    // but not painted.
    QVERIFY(c->isCellSelected(GridCell(row, 1)));
    const QImage image = f.shot();
    const QColor highlight = f.grid.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = f.grid.palette().color(QPalette::Inactive, QPalette::Highlight);
    const QRect selected = f.siteRect(f.cell(4, 1));
    const int area = selected.width() * selected.height();
    // The highlight differs between an active and an inactive window, and this test does not
    // activate its window. The better match of the two colours is taken, so either state passes.
    const int inSelected = std::max(colourCount(image, selected, highlight), colourCount(image, selected, inactive));
    // The cell is empty, so the fill should cover nearly all of it. Asking for just over half
    // leaves room for edges or a frame in another colour.
    QVERIFY2(inSelected > area / 2, qPrintable(QString::number(inSelected)));
    for (const auto &[r, col] : { std::pair(4, 0), std::pair(4, 2), std::pair(5, 1) }) {
        const QRect other = f.siteRect(f.cell(r, col));
        QCOMPARE(std::max(colourCount(image, other, highlight), colourCount(image, other, inactive)), 0);
    }
}

void tst_GridTableCells::focusFrame()
{
    Fixture f(makeModel(6, 3, QString()));
    f.view->options()->setFocusFrameEnabled(true);
    f.grid.activateWindow();
    // A widget gets keyboard focus only in the active window, so the wait has to come before
    // setFocus or the frame might not be there to grab.
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    GridModelController *c = f.controller();
    c->setFocusCell(c->getGridRow(3), 2);
    f.viewport()->setFocus();
    QTRY_VERIFY(f.viewport()->hasFocus());
    QCoreApplication::processEvents();
    GridTableCellPrimitive *focused = f.cell(3, 2);
    QVERIFY(focused);
    const QImage withFocus = f.shot();
    // Between the two grabs only the viewport's focus changes, while the focus cell in the
    // controller stays the same. What differs between the images is therefore the effect of
    // keyboard focus.
    f.viewport()->clearFocus();
    QTRY_VERIFY(!f.viewport()->hasFocus());
    f.viewport()->repaint();
    const QImage without = f.shot();
    // The frame runs along the cell's edges; nothing else changes.
    const QRect outer = f.siteRect(focused, -1);
    // The outer rectangle is the cell grown by 1 and the inner one the cell shrunk by 3, which
    // leaves a band 4 pixels wide where the frame may lie.
    const QRect inner = f.siteRect(focused, 3);
    int ring = 0;
    int elsewhere = 0;
    for (int y = 0; y < withFocus.height(); ++y) {
        for (int x = 0; x < withFocus.width(); ++x) {
            if (withFocus.pixel(x, y) == without.pixel(x, y))
                continue;
            // Changes inside the inner rectangle fall into neither count, so the test says nothing
            // about the cell's middle.
            if (outer.contains(x, y) && !inner.contains(x, y))
                ++ring;
            else if (!outer.contains(x, y))
                ++elsewhere;
        }
    }
    // For a cell of 100 by 20 the outer rectangle is 102 by 22, so more than 62 changed pixels are
    // needed. The full edge is about 236 pixels, so a dotted frame that paints every second one
    // still passes.
    QVERIFY2(ring > (outer.width() + outer.height()) / 2, qPrintable(QString::number(ring)));
    QCOMPARE(elsewhere, 0);
}

void tst_GridTableCells::sameItemsAfterOneRowScroll()
{
    Fixture f(40, 3);
    // Running the pass directly, with no paint in between, keeps the engine's state under the
    // test's control. The items and cells noted below are the baseline for both later passes.
    f.pass(0);
    GridTableRowsLayoutEngine *engine = f.engine();
    const int last = engine->lastGridRowIndex();
    QVERIFY(last > 3);
    QHash<int, GridRowLayoutItem *> items;
    QHash<int, QList<GridTableCellPrimitive *>> cells;
    for (int row = 0; row <= last; ++row) {
        items.insert(row, engine->findVirtualRow(row, false));
        cells.insert(row, items.value(row)->dataRowGP()->cellGraphics());
    }
    GridRowLayoutItem *first = items.value(0);
    const QRect topRect = first->rect();

    f.pass(1);
    QCOMPARE(engine->firstGridRowIndex(), 1);
    // Row 0 has left the area and the other rows are still in it. Each must keep its item and its
    // cells, since a swapped item would have to load its values again.
    for (int row = 1; row <= last; ++row) {
        GridRowLayoutItem *item = engine->findVirtualRow(row, false);
        QCOMPARE(item, items.value(row));
        QCOMPARE(item->dataRowGP()->cellGraphics(), cells.value(row));
        QVERIFY(!item->isJustShowed());
    }
    QCOMPARE(engine->findVirtualRow(1, false)->rect(), topRect);
    // The row that came into view is new to its item: its cells reload.
    GridRowLayoutItem *added = engine->findVirtualRow(engine->lastGridRowIndex(), false);
    QVERIFY(added);
    // The item of the row that came in is either a new one or the one that row 0 gave up. An item
    // taken from a row still on screen would fail here.
    QVERIFY(!items.values().contains(added) || added == first);
    QVERIFY(added->isJustShowed());
    for (GridTableCellPrimitive *cell : added->dataRowGP()->cellGraphics()) {
        QVERIFY(cell->isDataDirty());
        QCOMPARE(cell->gridRow().rowIndex(), engine->lastGridRowIndex());
    }
    // And back: the same items again.
    f.pass(0);
    // Row 0 is not compared, because its item may have served another row while it was out of
    // view.
    for (int row = 1; row <= last; ++row)
        QCOMPARE(engine->findVirtualRow(row, false), items.value(row));
}

void tst_GridTableCells::rowCrossingTheBottomIsAccepted()
{
    Fixture f(100, 2);
    GridViewPrimitiveBase *layout = f.view->layout();
    GridTableRowsLayoutEngine *engine = f.engine();
    const QRect area = layout->rowsScrollAreaRect();
    const int length = layout->calculateGridRowLength(f.controller()->getGridRow(0), false);
    const int extent = area.height();
    const int offset = length / 2;
    // The engine is driven by hand instead of through pass, because the number of accepted rows is
    // wanted. The loop below has no bound of its own and relies on the engine refusing a row
    // before the model's 100 run out.
    engine->beginUpdate(layout->getViewWidth(), extent, offset, true);
    int accepted = 0;
    while (engine->appendGridRow(f.controller()->getGridRow(accepted)))
        ++accepted;
    engine->endUpdate();
    // Rows are taken while any of the area, scrolled by the offset, is left.
    const int expected = (extent + offset + length - 1) / length;
    // With an area of 300, an offset of 10 and rows of 20, (300 + 10 + 19) / 20 is 16. Row 15
    // starts at 290 and is taken although it ends at 309; row 16 would start at 310 and is
    // refused.
    QCOMPARE(accepted, expected);
    const QRect firstRect = engine->findVirtualRow(0, false)->rect();
    QCOMPARE(firstRect.top(), area.top() - offset);
    const QRect lastRect = engine->findVirtualRow(accepted - 1, false)->rect();
    // Together with the next check this pins the last row to the bottom edge: it reaches the
    // area's last pixel, so no gap is left, and it starts inside, so no row is wasted.
    QVERIFY(lastRect.bottom() >= area.top() + extent - 1);
    QVERIFY(lastRect.top() < area.top() + extent);
}

void tst_GridTableCells::groupRowsAndIndent()
{
    auto model = makeModel(6, 3);
    for (int r = 0; r < 6; ++r)
        model->setData(model->index(r, 0), r < 3 ? QStringLiteral("one") : QStringLiteral("two"));
    Fixture f(std::move(model));
    f.view->setColumnGroupIndex(f.column(0), 0, false, false);
    QCoreApplication::processEvents();
    const QImage image = f.shot();
    GridModelController *c = f.controller();
    QCOMPARE(c->groupingDepth(), 1);
    GridRowLayoutItem *group = f.engine()->findVirtualRow(0, false);
    QVERIFY(group);
    QCOMPARE(group->type(), int(GridRowLayoutItem::GroupRow));
    // One layout item holds the graphics of both a group row and a data row. The item's type
    // decides which is shown, so the other has to be hidden or both would paint in the same place.
    QVERIFY(group->groupRowGP()->visibility());
    QVERIFY(!group->dataRowGP()->visibility());
    // The branch button sits in the group's own level strip.
    const QRect button = group->groupRowGP()->branchButon()->rect();
    QCOMPARE(button.size(), QSize(ZvlGridGroupRowIndent, ZvlGridGroupRowIndent));
    QVERIFY(button.left() >= 0 && button.right() < ZvlGridGroupRowIndent);
    // Holds whether or not groups start expanded. Row 1 must be a data row only when row 0 is
    // open; otherwise it is the next group, and the checks on data cells below are skipped.
    QVERIFY(c->getGridRow(1).type() == GridRow::DataRow || !c->getGridRow(0).isGroupExpanded());
    if (c->getGridRow(0).isGroupExpanded()) {
        GridRowLayoutItem *data = f.engine()->findVirtualRow(1, false);
        QVERIFY(data);
        QCOMPARE(data->type(), int(GridRowLayoutItem::DataRow));
        // The cells start after the group indent of every grouping level.
        const int indent = f.view->layout()->getRowGroupIndent(GridRow());
        // The default-constructed row asks for the indent of the full grouping depth, which is the
        // one that data rows get.
        QVERIFY(indent > 0);
        for (GridTableCellPrimitive *cell : data->dataRowGP()->cellGraphics()) {
            if (!cell->visibility())
                continue;
            QCOMPARE(cell->rect().left(), cell->columnLayoutItem()->cellRect().left() + indent);
        }
        QVERIFY(inkCount(image, f.siteRect(data->dataRowGP()->cellGraphics().constLast())) > 10);
    }
}

void tst_GridTableCells::frozenRowUnderGroupingWidensFirstCell()
{
    auto model = makeModel(6, 3);
    for (int r = 0; r < 6; ++r)
        model->setData(model->index(r, 0), r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    Fixture f(std::move(model));
    GridModelController *c = f.controller();
    // The row is pinned through its model index, row 4, and before the grouping is set. It then
    // has to stay pinned when the rows are regrouped, which the count below checks.
    c->setIndexPinnedPosition(f.model->index(4, 0), Zarvel::AtBeginning);
    f.view->setColumnGroupIndex(f.column(0), 0, false, false);
    QCoreApplication::processEvents();
    QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 1);
    const int indent = f.view->layout()->getRowGroupIndent(GridRow());
    QVERIFY(indent > 0);
    GridRowLayoutItem *frozen = f.engine()->findVirtualRow(0, false);
    QVERIFY(frozen);
    QCOMPARE(frozen->type(), int(GridRowLayoutItem::FrozenDataRow));
    GridRowLayoutItem *scrolled = nullptr;
    // Group rows stand between the pinned row and the data rows, so the first scrolled data row is
    // searched for rather than taken at a fixed position.
    for (int row = 1; row < c->getGridRowCount() && !scrolled; ++row) {
        GridRowLayoutItem *item = f.engine()->findVirtualRow(row, false);
        if (item && item->type() == GridRowLayoutItem::DataRow)
            scrolled = item;
    }
    QVERIFY(scrolled);
    // The first shown column starts after the group indent on both rows: the
    // scrolled row has the indent bands in front, the frozen one none, so
    // its first cell covers that room.
    GridColumn *first = qobject_cast<GridColumn *>(f.view->getFirstColumn());
    QVERIFY(first);
    QVERIFY(f.view->hasGroupingIndent(first));
    const int start = f.view->headerLayout()->getItem(first)->cellRect().left();
    QCOMPARE(scrolled->dataRowGP()->cellGraphic(first)->rect().left(), start + indent);
    QCOMPARE(frozen->dataRowGP()->cellGraphic(first)->rect().left(), start);
    // With a header cell from 0 to 99 and an indent of 20, the scrolled cell would run from 20 to
    // 99 and the frozen one from 0 to 99. The shared right edge shows that the frozen cell is
    // wider and not merely shifted.
    QCOMPARE(frozen->dataRowGP()->cellGraphic(first)->rect().right(),
             scrolled->dataRowGP()->cellGraphic(first)->rect().right());
}

void tst_GridTableCells::printEngineStartsAtZero()
{
    Fixture f(30, 2);
    // The caller owns the engine it gets here. It lays out rows of its own, apart from those of
    // the screen's engine.
    std::unique_ptr<GridTableRowsLayoutEngine> print(f.rows()->createPrinterLayoutEngine());
    QVERIFY(print->isPrintLayout());
    GridViewPrimitiveBase *layout = f.view->layout();
    const int length = layout->calculateGridRowLength(f.controller()->getGridRow(0), false);
    // Room for three rows, scrolled by 5, takes in a fourth: with rows of 20 it starts at 3 * 20 -
    // 5 = 55, inside the extent of 60, while a fifth would start at 75. Hence the count of 4
    // below.
    print->beginUpdate(layout->getViewWidth(), 3 * length, 5, true);
    int accepted = 0;
    while (print->appendGridRow(f.controller()->getGridRow(accepted)))
        ++accepted;
    print->endUpdate();
    // Independent of the screen's scroll area, which starts lower when rows
    // are pinned.
    QCOMPARE(accepted, 4);
    const QList<GridRowLayoutItem *> rows = print->printer_rows();
    QCOMPARE(rows.size(), 4);
    // The offset alone sets the first position, with no scroll area top added as in
    // rowCrossingTheBottomIsAccepted.
    QCOMPARE(rows.first()->rect().top(), -5);
    QCOMPARE(rows.at(1)->rect().top(), length - 5);
    // The screen's rows are untouched.
    QCOMPARE(f.engine()->firstGridRowIndex(), 0);
    QVERIFY(f.engine()->findVirtualRow(0, false)->dataRowGP()->visibility());
}

void tst_GridTableCells::fixedColumnCellsStayPut()
{
    Fixture f(8, 3);
    f.view->setColumnFixedPosition(f.column(0), Zarvel::AtBeginning);
    QCoreApplication::processEvents();
    GridTableCellPrimitive *fixed = f.cell(2, 0);
    GridTableCellPrimitive *scrolled = f.cell(2, 1);
    QVERIFY(fixed && scrolled);
    // A fixed column's cell neither scrolls across nor is clipped by the
    // scrolled columns' mask.
    QVERIFY(!fixed->isMasked());
    QVERIFY(scrolled->isMasked());
    QVERIFY(inkCount(f.shot(), f.siteRect(fixed)) > 10);
}

void tst_GridTableCells::verticalTable()
{
    // Created hidden so that the view type can be changed before the first show.
    Fixture f(makeModel(6, 3), false);
    f.grid.setViewType(Grid::TableViewVertical);
    // The root view is fetched again after the change of type, and the option and the model are
    // set on that view. The pointer from the fixture's constructor is not used beyond this point.
    f.view = qobject_cast<GridTableView *>(f.grid.rootView());
    QVERIFY(f.view);
    f.view->options()->setFastScrollEffect(false);
    f.view->setModel(f.model.get());
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCOMPARE(f.view->layout()->viewOrientation(), Qt::Vertical);
    const QImage image = f.shot();
    GridRowLayoutItem *first = f.engine()->findVirtualRow(0, false);
    GridRowLayoutItem *second = f.engine()->findVirtualRow(1, false);
    QVERIFY(first && second);
    // Rows run across, their cells down.
    QCOMPARE(second->rect().left(), first->rect().right() + 1);
    QCOMPARE(second->rect().top(), first->rect().top());
    GridTableCellPrimitive *a = f.cell(0, 0);
    GridTableCellPrimitive *b = f.cell(0, 1);
    QVERIFY(a && b);
    QVERIFY(b->rect().top() > a->rect().top());
    QCOMPARE(b->rect().left(), a->rect().left());
    QVERIFY(inkCount(image, f.siteRect(f.cell(1, 2))) > 10);
}

void tst_GridTableCells::fixedIndentsAndSplitters()
{
    Fixture f(10, 2);
    GridTableRowsPrimitive *rows = f.rows();
    QCOMPARE(rows->topFixedIndent(), 0);
    QCOMPARE(rows->bottomFixedIndent(), 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!rows->splitter(i)->visibility());
    QVERIFY(!rows->newRowPanel()->visibility());

    GridModelController *c = f.controller();
    f.view->options()->setNewRowPlace(Zarvel::AtBeginning);
    c->setIndexPinnedPosition(f.model->index(3, 0), Zarvel::AtBeginning);
    c->setIndexPinnedPosition(f.model->index(5, 0), Zarvel::AtBeginning);
    f.view->requestUpdateLayout();
    QCOMPARE(c->getPinnedGridRowAtBeginningCount(), 2);
    GridViewPrimitiveBase *layout = f.view->layout();
    const int newRow = layout->calculateNewRowLength();
    // Pinned rows come first in the grid's order, so grid rows 0 and 1 are model rows 3 and 5.
    // Their lengths are added because both take up fixed room above the scrolled rows.
    const int length = layout->calculateGridRowLength(c->getGridRow(0), false)
        + layout->calculateGridRowLength(c->getGridRow(1), false);
    // From the top down: the new row, a band, the pinned rows, another band. Taking 20 for each
    // row and 5 for a band, just to show the sum, gives 20 + 5 + 40 + 5 = 70.
    const int top = newRow + ZvlGridNewRowIndent + length + ZvlGridNewRowIndent;
    QCOMPARE(rows->topFixedIndent(), top);
    QCOMPARE(rows->bottomFixedIndent(), 0);
    QCOMPARE(layout->rowsScrollAreaRect().top(), top);
    QVERIFY(rows->splitter(0)->visibility());
    QVERIFY(rows->splitter(1)->visibility());
    QVERIFY(!rows->splitter(2)->visibility());
    // The second splitter fills the last band of the fixed part. In the numbers above it runs from
    // 65 to 69, and the scrolled rows begin at 70.
    QCOMPARE(rows->splitter(1)->rect().top(), top - ZvlGridNewRowIndent);
    QCOMPARE(rows->splitter(1)->rect().bottom(), top - 1);
    // The pinned rows sit between the bands, the scrolled ones after them.
    GridRowLayoutItem *pinned = f.engine()->findVirtualRow(0, false);
    QVERIFY(pinned);
    QCOMPARE(pinned->type(), int(GridRowLayoutItem::FrozenDataRow));
    QCOMPARE(pinned->rect().top(), newRow + ZvlGridNewRowIndent);
    QCOMPARE(f.engine()->findVirtualRow(2, false)->rect().top(), top);

    // Moving the new row to the end takes it and its band out of the top part and adds them at the
    // bottom. With the same numbers the top falls from 70 to 45 and the bottom grows from 0 to 25.
    f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    f.view->requestUpdateLayout();
    QCOMPARE(rows->topFixedIndent(), length + ZvlGridNewRowIndent);
    QCOMPARE(rows->bottomFixedIndent(), newRow + ZvlGridNewRowIndent);
    const QRect area = layout->rowsScrollAreaRect();
    // The first position below the whole rows area: the pixel after the scroll area plus the fixed
    // part beneath it. With a scroll area ending at 274 it is 25 + 275 = 300, the new row takes
    // 280 to 299, and the splitter above it ends at 279.
    const int B = rows->bottomFixedIndent() + area.bottom() + 1;
    QCOMPARE(rows->splitter(0)->rect().bottom(), B - newRow - 1);
}

void tst_GridTableCells::viewItemPosition_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    // The enumerators pass through the table as int, since its columns are declared so, and the
    // test casts them back.
    const int none = Zarvel::LinesNone;
    const int both = Zarvel::LinesBoth;
    // Without grid lines the position follows the column's place in the row, so neighbouring cells
    // can be drawn as one strip. Once lines are drawn, horizontal ones alone included, every cell
    // stands by itself and the position is Invalid.
    QTest::newRow("no lines, first") << 3 << none << 0 << int(QStyleOptionViewItem::Beginning);
    QTest::newRow("no lines, middle") << 3 << none << 1 << int(QStyleOptionViewItem::Middle);
    QTest::newRow("no lines, last") << 3 << none << 2 << int(QStyleOptionViewItem::End);
    QTest::newRow("no lines, only one") << 1 << none << 0 << int(QStyleOptionViewItem::OnlyOne);
    QTest::newRow("lines, first") << 3 << both << 0 << int(QStyleOptionViewItem::Invalid);
    QTest::newRow("lines, only one") << 1 << both << 0 << int(QStyleOptionViewItem::Invalid);
    QTest::newRow("horizontal lines, middle") << 3 << int(Zarvel::LinesHorizontal) << 1
                                              << int(QStyleOptionViewItem::Invalid);
}

void tst_GridTableCells::viewItemPosition()
{
    QFETCH(int, columns);
    QFETCH(int, lines);
    QFETCH(int, column);
    QFETCH(int, expected);
    Fixture f(5, columns);
    f.view->options()->setGridLines(Zarvel::LinesStyle(lines));
    QCoreApplication::processEvents();
    GridTableCellPrimitive *cell = f.cell(1, column);
    QVERIFY(cell);
    GridEditorStyleOption option;
    // Only what the cell writes into the option is compared, so nothing needs to be painted here.
    cell->initEditorOption(option);
    QCOMPARE(int(option.viewItemPosition), expected);
    QCOMPARE(option.index, f.model->index(1, column));
}

void tst_GridTableCells::invisibleItem()
{
    auto model = makeModel(5, 2, QStringLiteral("WWWW%1%2"));
    // Set before the view gets the model, so the very first load already sees the flag. Moving the
    // unique_ptr into the fixture does not move the model itself, and the index stays valid.
    model->invisible = model->index(2, 1);
    Fixture f(std::move(model));
    const QImage image = f.shot();
    GridTableCellPrimitive *hidden = f.cell(2, 1);
    // The hidden cell does have an editor. It is visibleEditor that answers null, and that is why
    // the cell neither shows a widget nor paints its text.
    QVERIFY(hidden && hidden->editor());
    QVERIFY(!hidden->visibleEditor());
    QVERIFY(!hidden->widget());
    QCOMPARE(inkCount(image, f.siteRect(hidden)), 0);
    QVERIFY(f.cell(2, 0)->visibleEditor());
    QVERIFY(inkCount(image, f.siteRect(f.cell(2, 0))) > 10);
    QVERIFY(inkCount(image, f.siteRect(f.cell(3, 1))) > 10);
}

void tst_GridTableCells::siteAnswers()
{
    Fixture f(5, 2);
    GridTableCellPrimitive *cell = f.cell(1, 1);
    QVERIFY(cell);
    // The checks go through the interface that editors use to ask about the place they sit in, so
    // they cover what an editor is told rather than the cell's own methods.
    GridEditorSite *site = cell;
    QCOMPARE(site->modelIndex(), f.model->index(1, 1));
    QCOMPARE(site->dataBinding(), f.column(1)->dataBinding());
    QCOMPARE(site->parent(), nullptr);
    QCOMPARE(site->geometry(), cell->boundedRect());
    QVERIFY(site->isEnabled());
    f.model->item(1, 1)->setEnabled(false);
    QVERIFY(!site->isEnabled());
    // The item is enabled again before the column's repository is turned off, so the second check
    // shows that the repository alone is enough to disable the site.
    f.model->item(1, 1)->setEnabled(true);
    f.column(1)->editorRepository()->setEnabled(false);
    QVERIFY(!site->isEnabled());

    QStringList anchors;
    QObject::connect(f.view, &GridViewBase::editorLinkActivated, f.view,
                     [&anchors](EditorLinkEventArgs *args) { anchors.append(args->anchor()); });
    site->linkActivated(QStringLiteral("https://example.org"));
    // No events are processed in between, so the signal has to be emitted from within
    // linkActivated itself.
    QCOMPARE(anchors, QStringList { QStringLiteral("https://example.org") });
}

void tst_GridTableCells::editorCreatedReceiverDropsCell()
{
    Fixture f(6, 2);
    GridTableCellPrimitive *cell = f.cell(2, 0);
    QVERIFY(cell);
    // Shown cells already hold an editor: start from none.
    cell->resetEditor();
    // The tracked pointer becomes null when the column is destroyed, which shows after the call
    // that the column was really deleted and not just hidden.
    QPointer<GridColumn> column = f.column(0);
    int created = 0;
    QObject::connect(f.view, &GridViewBase::editorCreated, f.view, [&](GridEditor *editor) {
        QVERIFY(editor);
        ++created;
        // The column's cells go with it, the announcing one included.
        f.view->removeColumn(0);
    });
    // The receiver runs inside this call and removes the column together with this very cell.
    // createEditor has to notice that and answer null rather than go on with its own members. From
    // here on the test must not touch the cell either.
    GridEditor *editor = cell->createEditor();
    QCOMPARE(created, 1);
    QVERIFY(!column);
    QVERIFY(!editor);
}

void tst_GridTableCells::gridDeletedInsideEditorCreated_data()
{
    QTest::addColumn<int>("when");
    // The cases differ in what makes the cells load. Case 0 connects before the first show; the
    // others connect later and change the editor kind, after which 1 repaints at once, 2 waits for
    // the event loop and 3 grabs the whole window.
    QTest::newRow("first shown") << 0;
    QTest::newRow("new kind, repainted at once") << 1;
    QTest::newRow("new kind, next paint") << 2;
    QTest::newRow("new kind, grabbed at once") << 3;
}

// A host may delete the grid inside editorCreated. The editors are made when
// the cells load their values, which never happens inside the viewport's
// paint event: Qt goes on using a widget after its paint event, deleted or
// not.
void tst_GridTableCells::gridDeletedInsideEditorCreated()
{
    QFETCH(int, when);
    auto model = makeModel(6, 2);
    QWidget window;
    window.resize(480, 320);
    // The grid is a heap object because the handler deletes it, and the tracked pointer tells the
    // test when it is gone. If it were never deleted, the window as its parent would destroy it.
    QPointer<Grid> grid = new Grid(&window);
    grid->resize(480, 320);
    grid->setViewType(Grid::TableView);
    GridViewBase *view = grid->rootView();
    view->options()->setFastScrollEffect(false);
    view->setModel(model.get());
    QPointer<GridViewport> viewport = GridViewport::get(grid);
    int created = 0;
    bool insidePaint = false;
    const auto deleteGrid = [&](GridEditor *) {
        ++created;
        // Read before the delete, since the viewport goes with the grid. The flag is kept once
        // set, so a later call outside a paint event cannot hide an earlier one inside.
        insidePaint = insidePaint || (viewport && viewport->testAttribute(Qt::WA_WState_InPaintEvent));
        delete grid.data();
    };
    if (when == 0)
        QObject::connect(view, &GridViewBase::editorCreated, &window, deleteGrid);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cells are on screen and have their editors by now. Connecting only here keeps those
    // first editors out of the count.
    if (when != 0) {
        QVERIFY(grid);
        QObject::connect(view, &GridViewBase::editorCreated, &window, deleteGrid);
        // Every cell of the column makes an editor of the new kind.
        qobject_cast<GridColumn *>(view->getColumn(0))->setEditorType(GridEditor::Memo);
        if (when == 1)
            grid->repaint();
        else if (when == 3)
            window.grab();
    }
    // In the cases without a forced paint this wait runs the event loop until the grid paints and
    // the handler deletes it.
    QTRY_VERIFY(!grid);
    // Exactly one, although the column has six cells: after the first announcement no other cell
    // may go on to make an editor for a grid that is gone.
    QCOMPARE(created, 1);
    QVERIFY(!insidePaint);
    QVERIFY(!viewport);
    // The window goes on painting without it.
    window.repaint();
    QCoreApplication::processEvents();
}

void tst_GridTableCells::editSurvivesReload()
{
    Fixture f(6, 2);
    GridTableCellPrimitive *cell = f.cell(2, 0);
    QVERIFY(cell);
    GridEditor *editor = cell->createEditor();
    QVERIFY(editor);
    // A second call hands back the same editor, so the pointer held here stays the one that the
    // cell uses throughout the test.
    QCOMPARE(cell->createEditor(), editor);
    // Setting edit mode brings no widget by itself; the cell takes its line edit on the next load.
    // Marking the data dirty and loading at once does this without waiting for a paint. The other
    // editing tests open their editors in the same way.
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    QPointer<QLineEdit> edit = lineEditOf(cell);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("r2c0"));
    // Selecting first makes the keys replace the old text. Without it the result would be the old
    // value with "typed" added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("typed"));
    QVERIFY(editor->isContextModified());

    // A reload, and a change of the model under the edit, keep the user's
    // text.
    cell->setDataDirty();
    cell->loadData();
    QCOMPARE(lineEditOf(cell), edit.data());
    QCOMPARE(edit->text(), QStringLiteral("typed"));
    f.model->setData(f.model->index(2, 0), QStringLiteral("elsewhere"));
    QCoreApplication::processEvents();
    GridTableCellPrimitive *again = f.cell(2, 0);
    // A data change must not swap the cell for another one, as the edit in progress hangs on this
    // one.
    QCOMPARE(again, cell);
    again->loadData();
    QCOMPARE(edit->text(), QStringLiteral("typed"));
    QVERIFY(editor->isContextModified());
    // The value is read only after validate, which is the order that postWritesTheModel follows
    // too.
    QVERIFY(editor->validate());
    QCOMPARE(editor->getContextValue().toString(), QStringLiteral("typed"));
}

void tst_GridTableCells::postWritesTheModel()
{
    Fixture f(6, 2);
    GridTableCellPrimitive *cell = f.cell(1, 1);
    GridEditor *editor = cell->createEditor();
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    QLineEdit *edit = lineEditOf(cell);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("posted"));
    // What the view's post does: validate, write through the binding, leave
    // edit mode and reload.
    QVERIFY(editor->validate());
    GridModelDataBinding *binding = cell->dataBinding();
    // The write must come before edit mode is left. The reload that follows takes the model's
    // value, so in the other order the typed text would be lost, as in cancelShowsTheModelValue.
    QVERIFY(binding->setValue(cell->gridRow(), binding->editRole(), editor->getContextValue()));
    editor->setEditMode(false);
    cell->setDataDirty();
    cell->loadData();
    QCOMPARE(f.model->data(f.model->index(1, 1)).toString(), QStringLiteral("posted"));
    // Out of edit mode the cell holds no widget, so the ink counted below is the value painted by
    // the cell itself.
    QVERIFY(!cell->widget());
    QCOMPARE(editor->getContextValue().toString(), QStringLiteral("posted"));
    const QImage image = f.shot();
    QVERIFY(inkCount(image, f.siteRect(cell)) > 10);
}

void tst_GridTableCells::cancelShowsTheModelValue()
{
    Fixture f(6, 2);
    GridTableCellPrimitive *cell = f.cell(3, 0);
    GridEditor *editor = cell->createEditor();
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    QPointer<QLineEdit> edit = lineEditOf(cell);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("dropped"));
    // Nothing has been written through the binding, so the reload brings back "r3c0" and the typed
    // text is discarded with the widget.
    editor->setEditMode(false);
    cell->setDataDirty();
    cell->loadData();
    QVERIFY(!cell->widget());
    QCOMPARE(editor->getContextValue().toString(), QStringLiteral("r3c0"));
    QCOMPARE(f.model->data(f.model->index(3, 0)).toString(), QStringLiteral("r3c0"));
    // The cell lets go of the line edit at once, but the widget may be deleted later from the
    // event loop, so its end is waited for.
    QTRY_VERIFY(edit.isNull());
}

void tst_GridTableCells::fadeForRowsJustShown()
{
    Fixture f(40, 2);
    // The fixture turned the effect off, and this test is the one that needs it on.
    f.view->options()->setFastScrollEffect(true);
    QCoreApplication::processEvents();
    f.pass(0, 0, true);
    // The cells are painted straight into images of their own size, without a paint event of the
    // viewport, so the test decides which cell is painted and when.
    for (GridTableCellPrimitive *cell : f.engine()->findVirtualRow(0, false)->dataRowGP()->cellGraphics()) {
        QImage image(cell->rect().size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        cell->paintEvent(painter);
    }
    // Scrolling by one row brings in a single new row at the bottom, which is the one that should
    // fade. Row 1 was already laid out and stays.
    f.pass(1);
    const int shown = f.engine()->lastGridRowIndex();
    GridTableCellPrimitive *fresh = f.cell(shown, 1);
    GridTableCellPrimitive *kept = f.cell(1, 1);
    QVERIFY(fresh && kept);
    QVERIFY(fresh->isDataDirty());
    Effects *effects = f.viewport()->effects();
    QVERIFY(effects);
    {
        // The painter is declared after the image and so ends before it. The enclosing braces
        // finish both before the cell's state is checked.
        QImage image(fresh->rect().size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        fresh->paintEvent(painter);
    }
    // The first paint only starts the fade: the value is not loaded yet.
    QVERIFY(fresh->isDataDirty());
    QVERIFY(effects->findEffect(fresh));
    // The fade runs its course and the content appears.
    QTRY_VERIFY(!fresh->isDataDirty());

    // Data changed under a shown row shows at once, without a fade.
    f.model->setData(f.model->index(1, 1), QStringLiteral("changed"));
    QCoreApplication::processEvents();
    GridTableCellPrimitive *changed = f.cell(1, 1);
    QVERIFY(changed);
    {
        QImage image(changed->rect().size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        changed->paintEvent(painter);
    }
    // Unlike the fresh row above, one paint is enough here: the value is loaded during it and no
    // effect is registered for the cell.
    QVERIFY(!changed->isDataDirty());
    QVERIFY(!effects->findEffect(changed));
    QCOMPARE(changed->editor()->getContextValue().toString(), QStringLiteral("changed"));
}

void tst_GridTableCells::modelDeletedWhileShown()
{
    Fixture f(10, 3);
    GridTableCellPrimitive *cell = f.cell(2, 1);
    GridEditor *editor = cell->createEditor();
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    // Makes sure that an edit is really open when the model goes, as that is the harder case.
    QVERIFY(lineEditOf(cell));
    // The view is not told to drop the model first. There are no checks after this line: the test
    // passes if the grabs and the resize, which forces a new layout without a model, run through
    // without a crash.
    f.model.reset();
    QCoreApplication::processEvents();
    f.shot();
    f.grid.resize(300, 200);
    QCoreApplication::processEvents();
    f.shot();
}

void tst_GridTableCells::modelChangedWhileEditing_data()
{
    // Row and column name the cell that is put into edit mode. In the first two cases the same row
    // or column is then removed.
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("row removed") << int(RowRemoved) << 3 << 1;
    QTest::newRow("column removed") << int(ColumnRemoved) << 4 << 1;
    QTest::newRow("new model") << int(NewModel) << 1 << 2;
}

// A cell in edit mode whose row, column or model goes: no editor is left
// standing over another row, the typed text goes nowhere, and the cells
// shown in its place belong to what the model holds now.
void tst_GridTableCells::modelChangedWhileEditing()
{
    QFETCH(int, change);
    QFETCH(int, row);
    QFETCH(int, column);
    Fixture f(10, 3);
    GridTableCellPrimitive *cell = f.cell(row, column);
    QVERIFY(cell);
    GridEditor *editor = cell->createEditor();
    // The spy is attached before the change, so every editor destroyed because of it is recorded.
    QSignalSpy destroying(f.view, &GridViewBase::editorDestroying);
    editor->setEditMode(true);
    cell->setDataDirty();
    cell->loadData();
    QPointer<QLineEdit> edit = lineEditOf(cell);
    QVERIFY(edit);
    // Nothing is selected on purpose here, as the final text does not matter. No model text in
    // this test contains an "x", so finding one anywhere later means that the typed key was
    // written.
    QTest::keyClicks(edit, QStringLiteral("x"));

    // Declared after the fixture and so destroyed before it: at the end of the test the grid sees
    // this model go, as in modelDeletedWhileShown.
    std::unique_ptr<FlagsModel> other;
    QSet<GridEditor *> columnEditors;
    switch (change) {
    case RowRemoved:
        QVERIFY(f.model->removeRow(row));
        break;
    case ColumnRemoved:
        // The editors have to be collected while the column still exists. Rows that are not laid
        // out give no cell and are skipped. After the removal the pointers serve only for
        // comparison and must not be followed.
        for (int r = 0; r < f.model->rowCount(); ++r) {
            if (GridTableCellPrimitive *shown = f.cell(r, column); shown && shown->editor())
                columnEditors.insert(shown->editor());
        }
        QVERIFY(columnEditors.contains(editor));
        QVERIFY(f.view->removeColumn(column));
        break;
    case NewModel:
        // Smaller than the first model, with 4 by 2 cells instead of 10 by 3, so the edited column
        // 2 has no counterpart and leftover rows or cells would show up.
        other = makeModel(4, 2, QStringLiteral("WWW%1%2"));
        new QAbstractItemModelTester(other.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     other.get());
        // The view is switched over before the old model is deleted, so this case tests a change
        // of model and not the loss of the shown one.
        f.view->setModel(other.get());
        f.model.reset();
        break;
    }
    QCoreApplication::processEvents();
    const QImage image = f.shot();
    // The widget is not left standing over another row.
    QTRY_VERIFY(edit.isNull() || !edit->isVisible());
    // Removing the column takes it from the view and not from the model, so in that case the loop
    // below still covers all three model columns, the edited one included.
    QAbstractItemModel *now = other ? static_cast<QAbstractItemModel *>(other.get()) : f.model.get();
    // Nothing typed reached the model.
    for (int r = 0; r < now->rowCount(); ++r) {
        for (int c = 0; c < now->columnCount(); ++c)
            QVERIFY(!now->index(r, c).data().toString().contains(u'x'));
    }

    switch (change) {
    case RowRemoved: {
        QCOMPARE(f.model->rowCount(), 9);
        GridTableCellPrimitive *moved = f.cell(row, column);
        QVERIFY(moved);
        QCOMPARE(moved->modelIndex(), f.model->index(row, column));
        // With row 3 removed, the row below has moved up: the cell at (3, 1) must now hold "r4c1".
        // Showing "r3c1" would mean that the old editor kept its value.
        QCOMPARE(moved->editor()->getContextValue().toString(), QStringLiteral("r%1c%2").arg(row + 1).arg(column));
        QVERIFY(inkCount(image, f.siteRect(f.cell(5, 0))) > 10);
        break;
    }
    case ColumnRemoved: {
        // Every editor of the removed column goes, each announced once,
        // the editing one among them.
        QCOMPARE(destroying.size(), columnEditors.size());
        // Equal sizes and equal sets together prove that each editor was announced once. A set
        // alone would hide an editor announced twice.
        QSet<GridEditor *> announced;
        for (const QList<QVariant> &args : std::as_const(destroying))
            announced.insert(args.at(0).value<GridEditor *>());
        QCOMPARE(announced, columnEditors);
        QTRY_VERIFY(edit.isNull());
        // Three columns less the removed one.
        QCOMPARE(f.engine()->findVirtualRow(row, false)->dataRowGP()->cellGraphics().size(), 2);
        break;
    }
    case NewModel: {
        QTRY_VERIFY(edit.isNull());
        GridRowLayoutItem *item = f.engine()->findVirtualRow(3, false);
        QVERIFY(item);
        QCOMPARE(item->dataRowGP()->cellGraphics().size(), 2);
        // The new model's four rows are 0 to 3, so an item at 4 would be left over from the old
        // model's ten.
        QVERIFY(!f.engine()->findVirtualRow(4, false));
        QCOMPARE(f.cell(3, 1)->modelIndex(), other->index(3, 1));
        QVERIFY(inkCount(image, f.siteRect(f.cell(3, 1))) > 10);
        break;
    }
    }
}

// The .moc include below is needed because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(tst_GridTableCells)
#include "tst_gridtablecells.moc"
