// SPDX-License-Identifier: MIT
#include <graphiccontrol.h>
#include <grid.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridprimitivekinds.h>
#include <gridselection.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridrowsprimitiveabstract.h>
#include <gridtablecellprimitive.h>
#include <gridsummary.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>

#include "modelloss.h"

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// Each pair of these five colours differs by more than 80 in some channel, twice near()'s default
// tolerance of 40, so no sampled pixel can pass for two of them. The closest pair is BaseColour
// and AlternateColour, 85 apart in red and in blue. Keep that distance when changing a colour.
const QColor LineColour(220, 0, 0);
const QColor BaseColour(255, 255, 255);
const QColor AlternateColour(170, 230, 170);
const QColor HighlightColour(0, 0, 200);
const QColor HighlightedTextColour(255, 255, 0);

// Compares channel by channel, limits included, and ignores alpha. One channel too far apart is
// enough to fail: white against (170, 230, 170) passes on green (25) but fails on red (85).
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Walks the primitive tree depth first and appends to rows without clearing it, so a caller that
// collects twice must clear the list in between. The pointers are borrowed from the scene and are
// collected anew after anything that may lay the rows out again.
void collectDataRows(GraphicPrimitive *primitive, QList<GridDataRowPrimitive *> &rows)
{
    if (auto *row = castPrimitiveTo<GridDataRowPrimitive>(primitive)) {
        if (row->visibility())
            rows.append(row);
        // A data row ends the descent whether or not it is visible: its children are its own
        // parts, and a hidden row is left out along with them.
        return;
    }
    for (GraphicPrimitive *child : primitive->childrenGP())
        collectDataRows(child, rows);
}

// A shown table of empty cells (no text to stand in the way of the colours)
// in plain, distinct colours, with grid lines, alternating rows, a selected
// row and a focused cell.
struct PaintedTable
{
    // Builds one model column for each width and asks for the window to be shown. Showing is
    // asynchronous, so a test must wait for exposure before it grabs pixels. No row is selected
    // and no focus cell is set here; tests that need them go through the model controller.
    PaintedTable(int rows, const QList<int> &widths)
        : model(std::make_unique<QStandardItemModel>(rows, int(widths.size())))
    {
        QPalette palette = grid.palette();
        palette.setColor(QPalette::Base, BaseColour);
        palette.setColor(QPalette::AlternateBase, AlternateColour);
        palette.setColor(QPalette::Highlight, HighlightColour);
        palette.setColor(QPalette::HighlightedText, HighlightedTextColour);
        grid.setPalette(palette);
        // The bars are hidden so that they take no room from the cells, but the scroll bar objects
        // still work and a test can scroll through them.
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setViewType(Grid::TableView);
        // The cast yields null for any other kind of view, so the view type has to be set first;
        // the lines below use the result unchecked.
        view = qobject_cast<GridTableView *>(grid.rootView());
        // The columns come from the model, so it must be set before getColumn() is asked for them
        // below.
        view->setModel(model.get());
        GridViewOptions *options = view->options();
        options->setGridLines(Zarvel::LinesBoth);
        options->setGridLineWidth(1);
        options->setGridLinePen(QPen(LineColour, 1));
        options->setAlternatingRowColors(true);
        options->setSelectionPolicy(GridViewOptions::RowSelection);
        view->beginUpdate();
        for (int i = 0; i < widths.size(); ++i)
            view->getColumn(i)->setWidth(widths.at(i));
        view->endUpdate();
        // The size matters to the scrolling test: its columns add up to 60 + 70 + 80 + 90 + 100 =
        // 400 pixels, which do not fit into 360 and so leave room to scroll by 37.
        grid.resize(360, 260);
        grid.show();
        grid.activateWindow();
        grid.setFocus();
    }

    // Declared before the grid, because members are destroyed in reverse order: the grid and its
    // view go first, while the model they use still exists.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    // Taken from the grid's root view and not deleted here; it must not be used once the grid is
    // gone.
    GridTableView *view = nullptr;
};

// A table view over 20 rows of text in three columns.
struct TextGrid
{
    // Unlike PaintedTable this leaves the grid unshown, so that a test can group columns before
    // the first layout and paint.
    TextGrid()
    {
        grid.setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
    }

    // The initialiser runs before the constructor's body, so the model is ready for setModel().
    // Declared ahead of the grid so that it outlives it, unless a test gives it up earlier.
    std::unique_ptr<VariantTableModel> model = textTable(20, 3);
    Grid grid;
    GridTableView *view = nullptr;
};

// Where the content of a column's cells stands on screen, judged on every
// shown row but the focused one (its frame is no content): within the
// cell's left or right third, or centred.
void judgePlacement(PaintedTable &t, int column, int expected, const QString &name)
{
    QList<GridDataRowPrimitive *> rows;
    collectDataRows(t.view->layout()->rowsPanel(), rows);
    QVERIFY(rows.size() >= 2);
    // One grab serves all rows, as they are painted on the same control. Cell positions are then
    // used directly as pixel indexes into the image, which holds at a device pixel ratio of 1.
    GraphicControl *control = rows.first()->control();
    const QImage image = control->grab().toImage();
    // Saved before anything is judged, so that the picture is there to look at when a check below
    // fails.
    image.save(QCoreApplication::applicationDirPath()
               + QStringLiteral("/tst_gridtablepaint_%1_%2.png").arg(name, QTest::currentDataTag()).replace(u' ', u'_'));
    int judged = 0;
    for (GridDataRowPrimitive *row : std::as_const(rows)) {
        if (row->item()->gridRowValue().rowIndex() == 0)
            continue;
        // value() gives null for a column out of range, which the next check reports instead of
        // crashing.
        const GridTableCellPrimitive *cell = row->cellGraphics().value(column);
        QVERIFY(cell);
        // The inset of 3 keeps the cell's edges out of the scan. A cell 150 wide at x = 0 is
        // judged over 3..146, which is 144 pixels.
        QRect rect = QRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size()).adjusted(3, 3, -3, -3);
        // The scene lays out left to right; the control shows it mirrored.
        if (t.grid.layoutDirection() == Qt::RightToLeft)
            rect.moveLeft(image.width() - 1 - rect.right());
        // The inset corner stands for the background, so content must not reach it.
        const QColor fill = image.pixelColor(rect.topLeft());
        int first = -1;
        int last = -1;
        // Goes through the pixel columns from left to right and leaves each at its first differing
        // pixel. The first such column sets first, and each later one moves last along; both stay
        // -1 in a cell without content.
        for (int x = rect.left(); x <= rect.right(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (!near(image.pixelColor(x, y), fill, 30)) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        const QString where = QStringLiteral("row %1: content %2..%3 in %4..%5")
                                  .arg(row->item()->gridRowValue().rowIndex())
                                  .arg(first)
                                  .arg(last)
                                  .arg(rect.left())
                                  .arg(rect.right());
        // Without this an empty cell would pass the left check, since -1 lies left of every limit.
        QVERIFY2(first >= 0, qPrintable(where));
        // For 144 judged pixels a third is 48. Left content must end within the first 48 pixels
        // and right content must begin within the last 48. Centred content keeps about 24 pixels
        // clear on both sides, and its midpoint may be at most 4 pixels off the cell's centre.
        const int third = rect.width() / 3;
        switch (expected) {
        case Qt::AlignLeft:
            QVERIFY2(last < rect.left() + third, qPrintable(where));
            break;
        case Qt::AlignRight:
            QVERIFY2(first > rect.right() - third, qPrintable(where));
            break;
        default:
            QVERIFY2(first > rect.left() + third / 2 && last < rect.right() - third / 2, qPrintable(where));
            QVERIFY2(qAbs((first + last) / 2 - rect.center().x()) <= 4, qPrintable(where));
            break;
        }
        ++judged;
    }
    // Guards against a pass in which nearly every row was skipped.
    QVERIFY(judged >= 2);
}

} // namespace

// Qt Test runs each test once for each row its _data partner adds, and each run builds its own
// grid and model, so no state carries over. The pixel tests share one path: set up the table, wait
// for exposure, let pending events run, grab the control and compare pixels with what the cells'
// rectangles predict. The model loss test works through a signal sent during painting instead.
class tst_GridTablePaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellsGridLinesAndStates_data();
    void cellsGridLinesAndStates();
    void modelLostWhilePainting_data();
    void modelLostWhilePainting();
    void checkBoxPlacement_data();
    void checkBoxPlacement();
    void textPlacement_data();
    void textPlacement();
    void selectedDecoration_data();
    void selectedDecoration();
};

// The offset 37 is less than the first column's width of 60, so scrolling leaves that column cut
// through with 23 pixels showing, and no column edge falls on the edge of the rows' area.
void tst_GridTablePaint::cellsGridLinesAndStates_data()
{
    QTest::addColumn<bool>("fixedFirst");
    QTest::addColumn<int>("scrollX");
    QTest::newRow("plain") << false << 0;
    QTest::newRow("scrolled across") << false << 37;
    QTest::newRow("fixed column, scrolled across") << true << 37;
}

void tst_GridTablePaint::cellsGridLinesAndStates()
{
    QFETCH(bool, fixedFirst);
    QFETCH(int, scrollX);
    // Every cell shows its right and bottom grid line, its row's colour
    // (alternating, or the selection's), and the focused cell its frame, on
    // the pixels the cell covers on screen.
    PaintedTable t(30, { 60, 70, 80, 90, 100 });
    // The column is fixed before the window is waited for and before any scrolling, so the offset
    // applies to the other four columns alone.
    if (fixedFirst)
        t.view->getColumn(0)->setFixedPosition(Zarvel::AtBeginning);
    QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
    QVERIFY(QTest::qWaitForWindowActive(&t.grid));
    const int selectedRow = 3;
    const int focusedColumn = 2;
    QList<GridDataRowPrimitive *> rows;
    collectDataRows(t.view->layout()->rowsPanel(), rows);
    QVERIFY(rows.size() >= 6);
    // Kept from this first collection so that the check after scrolling can ask the same control
    // for its focus.
    GraphicControl *control = rows.first()->control();
    QVERIFY(control);
    GridModelController *controller = t.view->modelController();
    QVERIFY(controller->setFocusCell(controller->getGridRow(selectedRow), focusedColumn));
    // Columns 0 to 4 are all five, so the whole row is selected and each of its cells must show
    // the highlight.
    controller->selectRanges({ GridCellSelectionRange(controller, GridCell(controller, selectedRow, 0),
                                                      GridCell(controller, selectedRow, 4)) },
                             Zarvel::Select);
    QApplication::processEvents();
    t.grid.horizontalScrollBar()->setValue(scrollX);
    QApplication::processEvents();
    // A scroll bar clamps its value to its range, so this fails if the columns leave less than 37
    // pixels to scroll, rather than letting the test judge an unscrolled table.
    QCOMPARE(t.grid.horizontalScrollBar()->value(), scrollX);

    // Scrolling may change which primitives are shown, so the rows are collected afresh; the list
    // is cleared first because collecting appends.
    rows.clear();
    collectDataRows(t.view->layout()->rowsPanel(), rows);
    QVERIFY(rows.size() >= 6);
    QVERIFY(control);
    // The focus frame is looked for below, so the control has to hold the keyboard focus when it
    // is grabbed.
    QVERIFY(control->hasFocus());
    const QImage image = control->grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridtablepaint_%1.png")
                                                            .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                     .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                                     .remove(QLatin1Char(','))));
    // Only whole cells inside the rows' area are judged: the fixed column
    // covers the scrolled cells that pass under it.
    const QRect area = t.view->layout()->rowsScrollAreaRect();
    QVERIFY(area.isValid());
    // Starts one pixel left of the area, so that without a fixed column every cell inside the area
    // passes the test against it.
    int fixedRight = area.left() - 1;
    QList<int> judgedRows;
    int checkedCells = 0;
    int framedCells = 0;
    QList<QColor> rowColours;
    for (GridDataRowPrimitive *row : std::as_const(rows)) {
        const QList<GridTableCellPrimitive *> cells = row->cellGraphics();
        QCOMPARE(cells.size(), 5);
        if (fixedFirst) {
            const GridTableCellPrimitive *first = cells.first();
            // The last pixel the fixed cell covers, in the control's coordinates.
            fixedRight = first->mapToSite(QPoint(first->width() - 1, 0)).x();
        }
        const int rowIndex = row->item()->gridRowValue().rowIndex();
        const bool selected = rowIndex == selectedRow;
        QColor rowColour;
        for (GridTableCellPrimitive *cell : cells) {
            const QRect rect(cell->mapToSite(QPoint(0, 0)), cell->rect().size());
            const bool isFixed = fixedFirst && cell == cells.first();
            // With the first column fixed over 0..59 and a scroll of 37, column 1 moves from
            // 60..129 to 23..92. Its left edge is under the fixed column, so it is skipped even
            // though it lies within the area.
            if (!area.contains(rect) || (!isFixed && rect.left() <= fixedRight))
                continue;
            ++checkedCells;
            const QString where = QStringLiteral("row %1 column %2 at (%3, %4)")
                                      .arg(rowIndex)
                                      .arg(cell->columnIndex())
                                      .arg(rect.left())
                                      .arg(rect.top());
            // QRect::right() and bottom() are the last pixels inside the rectangle, which is where
            // the lines are drawn. Sampling halfway along each edge keeps clear of the corner
            // where the two lines meet.
            const QColor right = image.pixelColor(rect.right(), rect.center().y());
            QVERIFY2(near(right, LineColour), qPrintable(where + QStringLiteral(": right line ") + describe(right)));
            const QColor bottom = image.pixelColor(rect.center().x(), rect.bottom());
            QVERIFY2(near(bottom, LineColour), qPrintable(where + QStringLiteral(": bottom line ") + describe(bottom)));
            // The line is one pixel: the pixel before it is the cell's own.
            const QColor inside = image.pixelColor(rect.right() - 1, rect.center().y());
            QVERIFY2(!near(inside, LineColour), qPrintable(where + QStringLiteral(": line too wide")));
            // The cells are empty, so the centre pixel is pure fill.
            const QColor fill = image.pixelColor(rect.center().x(), rect.center().y());
            if (selected) {
                QVERIFY2(near(fill, HighlightColour), qPrintable(where + QStringLiteral(": fill ") + describe(fill)));
            } else {
                QVERIFY2(near(fill, BaseColour) || near(fill, AlternateColour),
                         qPrintable(where + QStringLiteral(": fill ") + describe(fill)));
                // The row's first judged cell sets the colour that the rest must match within 8.
                // Which of the two colours a row has is left open here; the neighbour check below
                // covers the alternation.
                if (!rowColour.isValid())
                    rowColour = fill;
                QVERIFY2(near(fill, rowColour, 8), qPrintable(where + QStringLiteral(": the row's cells differ")));
            }
            // The focus frame sets the focused cell's left edge apart from its
            // inside; the other cells of the selected row are even there.
            if (selected) {
                // Counts the pixels on the left edge that differ from the cell's middle at the
                // same height. The loop stops short of the top pixel and the last two, so the
                // bottom grid line is not taken for a frame.
                int frame = 0;
                for (int y = rect.top() + 1; y < rect.bottom() - 1; ++y)
                    frame += near(image.pixelColor(rect.left(), y), image.pixelColor(rect.center().x(), y), 12) ? 0 : 1;
                if (cell->columnIndex() == focusedColumn) {
                    QVERIFY2(frame > 0, qPrintable(where + QStringLiteral(": no focus frame")));
                    ++framedCells;
                } else {
                    QVERIFY2(frame == 0, qPrintable(where + QStringLiteral(": a frame on an unfocused cell")));
                }
            }
        }
        // The selected row shows the highlight and says nothing about alternation. A row with no
        // judged cell has no valid colour and is left out too.
        if (!selected && rowColour.isValid()) {
            judgedRows.append(rowIndex);
            rowColours.append(rowColour);
        }
    }
    QVERIFY(checkedCells >= 12);
    // Exactly one frame: this also fails if the focused cell was skipped as not wholly visible.
    QCOMPARE(framedCells, 1);
    // Neighbouring rows alternate.
    int neighbours = 0;
    // judgedRows and rowColours run in parallel, one entry per row. The inner loop looks for the
    // next row number, so the order of collection does not matter. Leaving out the selected row 3
    // breaks the chain there: rows 0, 1, 2, 4, 5, 6 give the pairs 0-1, 1-2, 4-5 and 5-6.
    for (qsizetype i = 0; i < judgedRows.size(); ++i) {
        for (qsizetype j = 0; j < judgedRows.size(); ++j) {
            if (judgedRows.at(j) != judgedRows.at(i) + 1)
                continue;
            ++neighbours;
            const QString pair = QStringLiteral("rows %1 and %2").arg(judgedRows.at(i)).arg(judgedRows.at(j));
            QVERIFY2(!near(rowColours.at(i), rowColours.at(j), 8), qPrintable(pair + QStringLiteral(" share a colour")));
        }
    }
    QVERIFY(neighbours >= 3);
}

void tst_GridTablePaint::modelLostWhilePainting_data()
{
    QTest::addColumn<ModelLoss>("loss");
    QTest::addColumn<bool>("grouped");
    const std::pair<const char *, ModelLoss> losses[] = { { "model deleted", ModelLoss::Deleted },
                                                          { "model reset with fewer columns",
                                                            ModelLoss::ResetWithFewerColumns },
                                                          { "columns removed", ModelLoss::ColumnsRemoved } };
    // Crosses the three losses with plain and grouped tables, which makes six rows such as
    // "columns removed, group captions".
    for (const bool grouped : { false, true }) {
        for (const auto &[name, loss] : losses)
            QTest::addRow("%s%s", name, grouped ? ", group captions" : "") << loss << grouped;
    }
}

void tst_GridTablePaint::modelLostWhilePainting()
{
    QFETCH(ModelLoss, loss);
    QFETCH(bool, grouped);
    // A receiver reached while a cell paints its text takes away the column
    // that cell belongs to, the repository asking included; grouped by that
    // column, the text asked for is a group row's caption, with a group
    // summary beside it. The paint stops cleanly; the view then shows what
    // is left.
    TextGrid t;
    // A reference to the owning pointer itself, so that loseModel() can act on the model's
    // ownership and not just on its contents.
    std::unique_ptr<VariantTableModel> &model = t.model;
    Grid &grid = t.grid;
    GridTableView *view = t.view;
    if (grouped) {
        // Column 2 is the one that gets lost, so grouping by it makes the group rows depend on it.
        // This is done before the grid is shown, so the first layout is already grouped.
        qobject_cast<GridColumn *>(view->getColumn(2))->setGroupIndex(0);
        qobject_cast<GridColumn *>(view->getColumn(1))->setDefaultGroupSummary(GridSummary::Count);
    }
    grid.resize(360, 260);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(view->getColumnCount(), 3);
    // A QPointer becomes null when its object is deleted. That keeps the comparison in the handler
    // valid after the loss and lets the test check that the repository went along with its column.
    const QPointer<GridEditorRepository> last = qobject_cast<GridColumn *>(view->getColumn(2))->editorRepository();
    QVERIFY(last);
    int asked = 0;
    // Stays -1 until the model is lost; afterwards it holds the number of columns that remain, 0
    // when there are none.
    int left = -1;
    connect(view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *args) {
        // Requests from other repositories return before the counter is touched. The first request
        // for the last column passes, the second loses the model, and a third would find the
        // counter at 3, so the loss happens once. By the second request the paint is well under
        // way.
        if (args->repository() != last || ++asked != 2)
            return;
        left = loseModel(model, loss);
    });
    // repaint() paints at once instead of queueing an update, so the handler runs inside the
    // paint.
    grid.repaint();
    QVERIFY(asked >= 2);
    QVERIFY(left >= 0);
    QApplication::processEvents();
    QVERIFY(!last);
    QCOMPARE(view->getColumnCount(), left);
    // Grouping ends with its column, so even the grouped case comes back to the 20 plain rows,
    // with no group rows counted.
    QCOMPARE(view->modelController()->getGridRowCount(), left > 0 ? 20 : 0);
    // The view paints what is left, the first column's texts in their cells.
    disconnect(view, &GridViewBase::editorValueToText, this, nullptr);
    QList<QString> painted;
    connect(view, &GridViewBase::editorValueToText, this,
            [&](EditorValueToTextEventArgs *args) { painted.append(args->value().toString()); });
    // The cells the model change relaid out load their values before they
    // paint them.
    QApplication::processEvents();
    grid.repaint();
    // Cell texts name their row and column: "r0c0" must still be asked for, while "r0c2" belonged
    // to the lost column. With no columns left, no text may be asked for at all.
    if (left > 0) {
        QVERIFY(painted.contains(QStringLiteral("r0c0")));
        QVERIFY(!painted.contains(QStringLiteral("r0c2")));
    } else {
        QVERIFY(painted.isEmpty());
    }
}

// Zero means that the alignment is not set at all; the test skips the setter for it.
void tst_GridTablePaint::checkBoxPlacement_data()
{
    QTest::addColumn<int>("columnAlignment");
    QTest::addColumn<int>("repositoryAlignment");
    QTest::addColumn<int>("expected");
    const int none = 0;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int centre = Qt::AlignHCenter;
    // Column 0 holds Booleans, shown as check boxes.
    QTest::newRow("column as it is") << none << none << centre;
    QTest::newRow("column aligned left") << left << none << centre;
    QTest::newRow("repository aligned left") << none << left << left;
    QTest::newRow("repository aligned right, column left") << left << right << right;
}

void tst_GridTablePaint::checkBoxPlacement()
{
    QFETCH(int, columnAlignment);
    QFETCH(int, repositoryAlignment);
    QFETCH(int, expected);
    // A check box stands where its repository puts it (in the middle unless
    // told otherwise) whatever the column's text alignment.
    PaintedTable t(4, { 150, 80 });
    // One even fill per cell is what judgePlacement() relies on to tell content from background.
    t.view->options()->setAlternatingRowColors(false);
    t.view->options()->setGridLines(Zarvel::LinesNone);
    // Alternating values cover checked and unchecked boxes: row 0 is skipped by the judging, and
    // rows 1 to 3 hold false, true, false.
    for (int r = 0; r < 4; ++r)
        t.model->setData(t.model->index(r, 0), r % 2 == 0);
    auto *target = qobject_cast<GridColumn *>(t.view->getColumn(0));
    // The column's alignment is set before its cells' repository is made.
    if (columnAlignment)
        target->setTextAlignment(Qt::Alignment(columnAlignment) | Qt::AlignVCenter);
    if (repositoryAlignment)
        target->editorRepository()->setAlignment(Qt::Alignment(repositoryAlignment) | Qt::AlignVCenter);
    QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
    QApplication::processEvents();
    judgePlacement(t, 0, expected, QStringLiteral("checkbox"));
}

void tst_GridTablePaint::textPlacement_data()
{
    QTest::addColumn<int>("columnAlignment");
    QTest::addColumn<bool>("alignAfterShown");
    QTest::addColumn<int>("repositoryAlignment");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("expected");
    const int none = 0;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    const int centre = Qt::AlignHCenter;
    // A table view's columns are aligned right unless told otherwise, and
    // their cells follow; right to left mirrors both.
    QTest::newRow("as it is") << none << false << none << false << right;
    QTest::newRow("column left") << left << false << none << false << left;
    QTest::newRow("column centred") << centre << false << none << false << centre;
    // The repository exists by then and must follow the column.
    QTest::newRow("column left once shown") << left << true << none << false << left;
    QTest::newRow("repository left") << none << false << left << false << left;
    QTest::newRow("as it is, right to left") << none << false << none << true << left;
    QTest::newRow("column left, right to left") << left << false << none << true << right;
}

void tst_GridTablePaint::textPlacement()
{
    QFETCH(int, columnAlignment);
    QFETCH(bool, alignAfterShown);
    QFETCH(int, repositoryAlignment);
    QFETCH(bool, rightToLeft);
    QFETCH(int, expected);
    PaintedTable t(4, { 150, 80 });
    // Set on the grid, where judgePlacement() reads it back to mirror the cells' rectangles.
    t.grid.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    t.view->options()->setAlternatingRowColors(false);
    t.view->options()->setGridLines(Zarvel::LinesNone);
    // The text is short so that it fits well within a third of the cell, about 48 pixels; a longer
    // one could fail however it was aligned.
    for (int r = 0; r < 4; ++r)
        t.model->setData(t.model->index(r, 0), QStringLiteral("ab"));
    auto *target = qobject_cast<GridColumn *>(t.view->getColumn(0));
    // Runs once per data row, either before the window is waited for or after it, and does nothing
    // when no column alignment is given.
    const auto align = [&] {
        if (columnAlignment)
            target->setTextAlignment(Qt::Alignment(columnAlignment) | Qt::AlignVCenter);
    };
    if (!alignAfterShown)
        align();
    if (repositoryAlignment)
        target->editorRepository()->setAlignment(Qt::Alignment(repositoryAlignment) | Qt::AlignVCenter);
    QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
    QApplication::processEvents();
    if (alignAfterShown) {
        // Asking for the repository here makes sure that it exists before the column's alignment
        // changes, which is the case this data row is about.
        QVERIFY(target->editorRepository());
        align();
        QApplication::processEvents();
    }
    judgePlacement(t, 0, expected, QStringLiteral("text"));
}

// The two ends and the middle: at 0 the selection alone shows, at 1 the decoration alone, and at
// 0.5 a blend of both.
void tst_GridTablePaint::selectedDecoration_data()
{
    QTest::addColumn<double>("opacity");
    QTest::newRow("hidden") << 0.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("whole") << 1.0;
}

// A colour the model gives as a cell's decoration is the cell's background;
// on a selected cell it lies over the selection at the selected decoration
// opacity (the selection would otherwise hide it at any opacity), on other
// cells it shows whole.
void tst_GridTablePaint::selectedDecoration()
{
    QFETCH(double, opacity);
    const QColor decoration(255, 0, 0);
    PaintedTable t(10, { 80, 80, 80 });
    const int selectedRow = 3;
    const int plainRow = 5;
    // Both rows get the same decoration; the unselected one shows that the opacity applies to
    // selected cells only.
    for (int row : { selectedRow, plainRow })
        t.model->setData(t.model->index(row, 1), decoration, Qt::DecorationRole);
    t.view->options()->setSelectedDecorationOpacity(opacity);
    QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
    GridModelController *controller = t.view->modelController();
    controller->selectRanges({ GridCellSelectionRange(controller, GridCell(controller, selectedRow, 0),
                                                      GridCell(controller, selectedRow, 2)) },
                             Zarvel::Select);
    QApplication::processEvents();
    QList<GridDataRowPrimitive *> rows;
    collectDataRows(t.view->layout()->rowsPanel(), rows);
    QVERIFY(!rows.isEmpty());
    const QImage image = rows.first()->control()->grab().toImage();
    image.save(QCoreApplication::applicationDirPath()
               + QStringLiteral("/tst_gridtablepaint_decoration_%1.png").arg(QTest::currentDataTag()));
    // The colour over the selection at the truncated alpha, as a painter
    // blends it.
    const double a = int(255 * opacity) / 255.0;
    // At opacity 0.5 the alpha is int(127.5) = 127, so a = 127 / 255, about 0.498. Red becomes 255
    // * a = 127 and blue 200 * (1 - a), rounded to 100, which gives (127, 0, 100).
    const QColor expectedSelected(qRound(decoration.red() * a + HighlightColour.red() * (1 - a)),
                                  qRound(decoration.green() * a + HighlightColour.green() * (1 - a)),
                                  qRound(decoration.blue() * a + HighlightColour.blue() * (1 - a)));
    int judged = 0;
    for (GridDataRowPrimitive *row : std::as_const(rows)) {
        const int rowIndex = row->item()->gridRowValue().rowIndex();
        if (rowIndex != selectedRow && rowIndex != plainRow)
            continue;
        const GridTableCellPrimitive *cell = row->cellGraphics().value(1);
        QVERIFY(cell);
        const QRect rect(cell->mapToSite(QPoint(0, 0)), cell->rect().size());
        const QColor fill = image.pixelColor(rect.center());
        const QColor expected = rowIndex == selectedRow ? expectedSelected : decoration;
        // The tolerance of 6 allows for rounding in the blend yet keeps the three opacities apart,
        // whose expected reds are 0, 127 and 255.
        QVERIFY2(near(fill, expected, 6),
                 qPrintable(QStringLiteral("row %1: %2, expected %3").arg(rowIndex).arg(describe(fill), describe(expected))));
        // The selected row's other cells show the selection alone.
        if (rowIndex == selectedRow) {
            // Column 2 has no decoration, so any red here would mean that the blend had spread
            // beyond its own cell.
            const GridTableCellPrimitive *other = row->cellGraphics().value(2);
            const QColor plain = image.pixelColor(QRect(other->mapToSite(QPoint(0, 0)), other->rect().size()).center());
            QVERIFY2(near(plain, HighlightColour, 6), qPrintable(describe(plain)));
        }
        ++judged;
    }
    // Fails if either row was not among the shown ones, so neither comparison can be skipped
    // unnoticed.
    QCOMPARE(judged, 2);
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridTablePaint)
#include "tst_gridtablepaint.moc"
