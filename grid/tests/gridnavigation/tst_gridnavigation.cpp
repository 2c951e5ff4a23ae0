// SPDX-License-Identifier: MIT
#include "rowsengine.h"

#include <grid.h>
#include <grideventargs.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtCore/qscopeguard.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// Counts what reaches the model's submit; a refusal can be asked for.
class SubmitCountingModel : public InsertableTableModel
{
public:
    using InsertableTableModel::InsertableTableModel;
    // Counts the call before answering, so a refused submit is counted too. Returning false is how
    // a Qt item model reports that it could not submit; the base class is not called.
    bool submit() override
    {
        ++submits;
        return !refuseSubmit;
    }
    // Tests set this back to zero once the start cell is focused, so the count covers the keys
    // under test and not the setup.
    int submits = 0;
    bool refuseSubmit = false;
};

// A shown table grid over four rows of columns A, B and C, focused, with
// every error answered so that no message box waits for a user.
struct NavigationFixture
{
    // Builds model, grid and view in that order and leaves the view ready for keys. With rows at 0
    // the model gets its headers but an empty row list, which is how the empty-grid case is made.
    explicit NavigationFixture(Grid::GridViewType type = Grid::TableView, int rows = 4)
        : model(3)
    {
        model.setHeaders({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        std::vector<QVariantList> data;
        // Each value tells its own cell: row 2 holds 20, 21 and 22.
        for (int r = 0; r < rows; ++r)
            data.push_back({ r * 10, r * 10 + 1, r * 10 + 2 });
        model.setRows(data);
        // The view type is set before the root view is fetched, because changing the type can
        // delete the current view and would leave the pointer dangling.
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        // The view is also the context object, so the connection ends with it. The recorded texts
        // let a test check which errors came up, or that none did.
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        grid.resize(400, 300);
        grid.show();
        grid.activateWindow();
        viewport = GridViewport::get(&grid);
        // The scene's key focus, as the focused widget gives it to the view.
        view->layout()->setFocus();
    }

    GridColumnBase *column(const QString &caption) const { return view->getColumnByCaption(caption); }
    // The cast is unchecked, so it holds just for views whose rows panel is a
    // GridTableRowsPrimitive. The pointer is fetched anew on each call instead of being kept
    // across layouts.
    GridRowsLayoutEngine *engine() const
    {
        return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel())->engine();
    }
    // The cell primitive shown for the row (-1: the new-item row's).
    GraphicPrimitive *cell(int row, const QString &caption) const
    {
        // Gives null when the row has no layout item, when the item has no data row primitive, or
        // when the column is not a GridColumn. Callers that compare with the result need to rule
        // out null on both sides.
        GridRowLayoutItem *item = row < 0 ? engine()->newRowLayoutItem() : engine()->findVirtualRow(row, false);
        auto *c = qobject_cast<GridColumn *>(column(caption));
        return item && item->dataRowGP() && c ? item->dataRowGP()->cellGraphic(c) : nullptr;
    }
    // The grid holding Qt's keyboard focus, itself or through its viewport.
    bool focusInGrid() const
    {
        // isAncestorOf() does not count a widget as its own ancestor, so the grid is compared
        // separately.
        const QWidget *w = QApplication::focusWidget();
        return w && (w == &grid || grid.isAncestorOf(w));
    }
    // Needed by tests that look at real widget focus. The window has to be active first, as Qt
    // reports no focus widget for an inactive application. Returns false when either wait times
    // out, so callers wrap it in QVERIFY.
    bool focusGrid()
    {
        if (!QTest::qWaitForWindowActive(&grid))
            return false;
        grid.setFocus();
        return QTest::qWaitFor([this] { return focusInGrid(); });
    }
    // This is the index in the view's column list, as setCellFocus() and focusedColumnIndex() use
    // it, not the position in the header. The caption must exist, since the column is used without
    // a null check.
    int columnIndex(const QString &caption) const { return column(caption)->index(); }
    QString focusedCaption() const
    {
        // The dash stands for "no focused column", so a comparison fails with a readable text
        // instead of using a null column.
        const GridColumnBase *c = view->getColumn(view->focusedColumnIndex());
        return c ? c->caption() : QStringLiteral("-");
    }
    // What an editor's post leaves behind: a value written through the
    // controller, waiting for the row to be submitted.
    void editFocusedCell()
    {
        // Values typed into the new row mark it modified through the
        // editor, which this view does not have yet.
        if (view->isNewRowEditing())
            return;
        // Writes the value of model column 0 back unchanged, whichever column is focused. The data
        // stays the same, but the row now has a pending change that the next move may submit. With
        // no focused row the index is invalid and nothing is written.
        GridModelController *c = view->modelController();
        const QModelIndex index = view->focusedRow().modelIndex(0);
        if (index.isValid())
            c->setModelValue(index, Qt::EditRole, index.data(Qt::EditRole));
    }
    // Plays a space-separated list of keys. "S+" or "C+" in front adds Shift or Control: "S+Down"
    // becomes Key_Down with ShiftModifier. One prefix is read per key, so "C+S+Down" would leave
    // "S+Down", which is not in the table. An empty string presses nothing.
    void press(const QString &keys, bool editBeforeEach = false)
    {
        for (const QString &token : keys.split(u' ', Qt::SkipEmptyParts)) {
            Qt::KeyboardModifiers modifiers;
            QString name = token;
            if (name.startsWith(QLatin1String("S+"))) {
                modifiers |= Qt::ShiftModifier;
                name = name.mid(2);
            } else if (name.startsWith(QLatin1String("C+"))) {
                modifiers |= Qt::ControlModifier;
                name = name.mid(2);
            }
            static const QHash<QString, Qt::Key> keyNames = {
                { QStringLiteral("Up"), Qt::Key_Up },      { QStringLiteral("Down"), Qt::Key_Down },
                { QStringLiteral("Left"), Qt::Key_Left },  { QStringLiteral("Right"), Qt::Key_Right },
                { QStringLiteral("Tab"), Qt::Key_Tab },    { QStringLiteral("Backtab"), Qt::Key_Backtab },
                { QStringLiteral("Home"), Qt::Key_Home },  { QStringLiteral("End"), Qt::Key_End },
            };
            // A failed check here returns from press() alone. The calling test is marked as failed
            // but goes on with its next statement.
            QVERIFY2(keyNames.contains(name), qPrintable(token));
            // With a fresh pending value before each key, the submit count shows which of the
            // steps submitted.
            if (editBeforeEach)
                editFocusedCell();
            // The event goes straight to the viewport widget, so a sequence does not depend on
            // which widget holds Qt's keyboard focus.
            QTest::keyClick(viewport, keyNames.value(name), modifiers);
        }
    }

    // Declared before the grid, so it is destroyed after it and the view does not outlive its
    // model during teardown.
    SubmitCountingModel model;
    Grid grid;
    // Not owned here: the view belongs to the grid and goes when the view type changes. Tests that
    // cause this watch a QPointer and leave this pointer alone afterwards.
    GridTableView *view = nullptr;
    GridViewport *viewport = nullptr;
    QStringList errors;
};

} // namespace

// Drives keyboard navigation in a grid view and checks the focused cell, the submits that reach
// the model, the row counts and the primitive that takes the keys. Each test builds its own
// fixture, so none relies on what an earlier one left behind. A slot ending in _data fills the
// table for the slot of the same name, which runs once per table row. Several tests delete the
// view, reset the model or remove rows in the middle of a step, to check that the rest of the step
// copes.
class tst_GridNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keySequences_data();
    void keySequences();
    void keysReachTheViewThroughTheWidgetFocus();
    void verticalTableTurnsTheArrows();
    void groupRowsCollapseAndExpand();
    void focusSetters_data();
    void focusSetters();
    void refusedSubmitKeepsTheFocus();
    void noFocusedRow();
    void viewDeletedByNewRowOrErrorReceiver();
    void newItemRowKeptWhenModified();
    void newItemRowRefusedByItsReceiver();
    void focusedRowRemoved();
    void modelResetDuringNavigation();
    void viewDeletedByFocusReceiver();
    void focusedCellTakesTheKeyFocus_data();
    void focusedCellTakesTheKeyFocus();
    void focusedCellLeavesAnotherWidgetFocused();
    void keysGoOnAfterTheFocusedCellIsRelaidOut_data();
    void keysGoOnAfterTheFocusedCellIsRelaidOut();
};

// A key sequence from a start cell: where the focus ends, how many times the
// model was asked to submit (a value is written before each key, as an
// editor would), and how many rows the grid ends with.
void tst_GridNavigation::keySequences_data()
{
    // The order of the columns must match the values streamed into each row below, and the names
    // and types must match the QFETCH calls. The strategy and the new-row place travel as int and
    // are cast back to their enums in the test.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("startColumn");
    QTest::addColumn<int>("strategy");
    QTest::addColumn<int>("newRowPlace");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<QString>("endColumn");
    QTest::addColumn<int>("submits");
    QTest::addColumn<int>("rowCount");

    const int row = Zarvel::OnRowChange;
    const int field = Zarvel::OnFieldChange;
    const int none = Zarvel::AtNone;
    const int end = Zarvel::AtEnd;
    const int begin = Zarvel::AtBeginning;

    // Moving within a row submits per field change only.
    QTest::newRow("right, row strategy") << "Right Right" << 0 << "A" << row << none << "" << 0 << "C" << 0 << 4;
    // Same keys as above, but A to B and B to C each leave a field with a written value, which
    // makes 2 submits.
    QTest::newRow("right, field strategy") << "Right Right" << 0 << "A" << field << none << "" << 0 << "C" << 2 << 4;
    QTest::newRow("down, row strategy") << "Down Down" << 0 << "B" << row << none << "" << 2 << "B" << 2 << 4;
    QTest::newRow("down, field strategy") << "Down Down" << 0 << "B" << field << none << "" << 2 << "B" << 2 << 4;
    // A to B to C stays in row 0, and the third Tab goes on to row 1, column A. That one row
    // change gives 1 submit here, against 3 with the field strategy below.
    QTest::newRow("tab across rows") << "Tab Tab Tab" << 0 << "A" << row << none << "" << 1 << "A" << 1 << 4;
    QTest::newRow("tab across rows, field") << "Tab Tab Tab" << 0 << "A" << field << none << "" << 1 << "A" << 3 << 4;
    // A step that cannot move moves nothing and submits nothing.
    QTest::newRow("up on the first row") << "Up" << 0 << "A" << field << none << "" << 0 << "A" << 0 << 4;
    QTest::newRow("down on the last row") << "Down" << 3 << "A" << field << none << "" << 3 << "A" << 0 << 4;

    // Wraps.
    QTest::newRow("left wraps in the row") << "Left" << 2 << "A" << row << none << "" << 2 << "C" << 0 << 4;
    QTest::newRow("right wraps in the row") << "Right" << 2 << "C" << row << none << "" << 2 << "A" << 0 << 4;
    // Tab past the last cell goes on at the first one: from row 3, C to row 0, A. The row changes,
    // so the pending value is submitted once, unlike the arrow wraps above.
    QTest::newRow("tab wraps to row 0") << "Tab" << 3 << "C" << row << none << "" << 0 << "A" << 1 << 4;
    QTest::newRow("backtab wraps to the last row")
        << "Backtab" << 0 << "A" << row << none << "" << 3 << "C" << 1 << 4;
    QTest::newRow("backtab in the row") << "Backtab Backtab" << 1 << "C" << row << none << "" << 1 << "A" << 0 << 4;
    // End goes from row 1 to row 3 and Home to row 0, both keeping column B. These are two row
    // changes and so two submits.
    QTest::newRow("home and end") << "End Home" << 1 << "B" << row << none << "" << 0 << "B" << 2 << 4;

    // The header's order, not the list's; hidden columns are skipped.
    QTest::newRow("hidden column skipped") << "Right" << 0 << "A" << row << none << "hideB" << 0 << "C" << 0 << 4;
    // The first Left skips B and reaches A; the second wraps past the left edge back to C.
    QTest::newRow("hidden column skipped by left wrap")
        << "Left Left" << 0 << "C" << row << none << "hideB" << 0 << "C" << 0 << 4;
    QTest::newRow("hidden column skipped by tab")
        << "Tab Tab" << 0 << "A" << row << none << "hideB" << 1 << "A" << 1 << 4;
    // The header reads C, A, B, so two steps right from C end on B without wrapping.
    QTest::newRow("moved column order") << "Right Right" << 0 << "C" << row << none << "orderCAB" << 0 << "B" << 0 << 4;
    QTest::newRow("moved column order wraps") << "Left" << 0 << "C" << row << none << "orderCAB" << 0 << "B" << 0 << 4;

    // The new-item row: reached past the last (or first) row, left towards
    // the data rows; an unmodified new row goes again.
    QTest::newRow("down into the new row") << "Down" << 3 << "B" << row << end << "" << 4 << "A" << 0 << 5;
    // Row 3's edit waits while the new row is edited; dropping the new row
    // and landing back on row 3 submits it with the removal.
    QTest::newRow("down and back up") << "Down Up" << 3 << "B" << row << end << "" << 3 << "A" << 1 << 4;
    // The second Down finds nothing beyond the new row: the focus stays and no second new row is
    // added, so the count remains 5.
    QTest::newRow("down stays in the new row") << "Down Down" << 3 << "B" << row << end << "" << 4 << "A" << 0 << 5;
    // With Shift or Control held, Down does not open the new row, and the value written before the
    // key stays unsubmitted.
    QTest::newRow("shift down stays") << "S+Down" << 3 << "B" << row << end << "" << 3 << "B" << 0 << 4;
    QTest::newRow("control down stays") << "C+Down" << 3 << "B" << row << end << "" << 3 << "B" << 0 << 4;
    // The new row has index 4 here as well, after the four data rows, although it is placed at the
    // beginning. Entering it moves the focus from B to the first column.
    QTest::newRow("new row at the start: up") << "Up" << 0 << "B" << row << begin << "" << 4 << "A" << 0 << 5;
    QTest::newRow("new row at the start: up down") << "Up Down" << 0 << "B" << row << begin << "" << 0 << "A" << 0 << 4;
    QTest::newRow("new row at the start: not past the end")
        << "Down" << 3 << "B" << row << begin << "" << 3 << "B" << 0 << 4;
    QTest::newRow("no new row") << "Down" << 3 << "B" << row << none << "" << 3 << "B" << 0 << 4;
    // Down lands on column A of the new row and Tab moves on to B, with no submit while the row is
    // being edited.
    QTest::newRow("tab in the new row") << "Down Tab" << 3 << "B" << row << end << "" << 4 << "B" << 0 << 5;
}

void tst_GridNavigation::keySequences()
{
    QFETCH(QString, keys);
    QFETCH(int, startRow);
    QFETCH(QString, startColumn);
    QFETCH(int, strategy);
    QFETCH(int, newRowPlace);
    QFETCH(QString, setup);
    QFETCH(int, endRow);
    QFETCH(QString, endColumn);
    QFETCH(int, submits);
    QFETCH(int, rowCount);

    NavigationFixture f;
    f.view->modelController()->setEditStrategy(Zarvel::EditStrategy(strategy));
    f.view->options()->setNewRowPlace(Zarvel::ItemPosition(newRowPlace));
    if (setup == QLatin1String("hideB"))
        f.column(QStringLiteral("B"))->setVisible(false);
    if (setup == QLatin1String("orderCAB"))
        f.view->setVisualIndex(f.column(QStringLiteral("C")), 0);
    QVERIFY(f.view->setCellFocus(startRow, f.columnIndex(startColumn)));
    // Cleared after the start cell is focused, so that what follows counts the keys alone.
    f.model.submits = 0;

    f.press(keys, true);

    QCOMPARE(f.view->focusedRowIndex(), endRow);
    QCOMPARE(f.focusedCaption(), endColumn);
    QCOMPARE(f.model.submits, submits);
    // The view and the model are both asked, as a new row that was added or dropped has to show in
    // both.
    QCOMPARE(f.view->getRowCount(), rowCount);
    QCOMPARE(f.model.rowCount(), rowCount);
    QVERIFY(f.errors.isEmpty());
}

void tst_GridNavigation::keysReachTheViewThroughTheWidgetFocus()
{
    NavigationFixture f;
    // Undoes the focus the fixture gave the layout, so the check below can pass just when focusing
    // the grid widget hands the focus on.
    f.view->layout()->clearFocus();
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setFocus();
    // Widget focus may arrive through later events, so the comparison is retried until it holds or
    // times out.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&f.grid));
    // The grid hands its focus and keys to its viewport, whose scene gives
    // them to the view.
    QCOMPARE(f.viewport->focusGP(), static_cast<GraphicPrimitive *>(f.view->layout()));
    QVERIFY(f.view->setCellFocus(1, 0));

    QSignalSpy rows(f.view, &GridViewBase::focusRowChanged);
    QSignalSpy columns(f.view, &GridViewBase::focusColumnChanged);
    // Sent to the grid and not to the viewport as in press(), so that the forwarding between them
    // is tested too.
    QTest::keyClick(&f.grid, Qt::Key_Down);
    QTest::keyClick(&f.grid, Qt::Key_Right);
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    // Down changes the row and Right the column, so each signal comes once. The row signal carries
    // the old row, 1, and then the new one, 2.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 1);
    QCOMPARE(rows.at(0).at(1).toInt(), 2);
    QCOMPARE(columns.size(), 1);

    // Keys the view does not move with stay unaccepted.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // A new QKeyEvent starts out accepted. It has to be ignored first, or the check could not tell
    // whether the view left it alone; the Down event below needs the same for the opposite check.
    letter.ignore();
    f.view->layout()->keyPressEvent(&letter);
    QVERIFY(!letter.isAccepted());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    down.ignore();
    f.view->layout()->keyPressEvent(&down);
    QVERIFY(down.isAccepted());
}

void tst_GridNavigation::verticalTableTurnsTheArrows()
{
    // In this view the rows run sideways, so Down and Up step through the columns while Right and
    // Left step through the rows.
    NavigationFixture f(Grid::TableViewVertical);
    QVERIFY(f.view->setCellFocus(1, 1));
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.focusedCaption(), QStringLiteral("C"));
    f.press(QStringLiteral("Right"));
    QCOMPARE(f.view->focusedRowIndex(), 2);
    // Up goes from C back to B, and the two Lefts go from row 2 over row 1 to row 0.
    f.press(QStringLiteral("Up Left Left"));
    QCOMPARE(f.view->focusedRowIndex(), 0);
    QCOMPARE(f.focusedCaption(), QStringLiteral("B"));
}

void tst_GridNavigation::groupRowsCollapseAndExpand()
{
    NavigationFixture f;
    // Two groups by column B's parity.
    for (int r = 0; r < f.model.rowCount(); ++r)
        f.model.setData(f.model.index(r, 1), r % 2);
    // Model rows 0 and 2 now hold 0 in column B, and rows 1 and 3 hold 1. Once grouped and
    // expanded, view rows 0 and 3 are the group rows, each followed by its two data rows.
    GridColumnBase *b = f.column(QStringLiteral("B"));
    f.view->setColumnGroupIndex(b, 0, false, false);
    f.view->expandAll();
    // group 0, two rows, group 1, two rows
    QCOMPARE(f.view->getRowCount(), 6);
    QCOMPARE(f.view->getRow(3).type(), GridRow::GroupRow);
    QVERIFY(f.view->setCellFocus(3, 0));

    // Left on an expanded group row collapses it instead of moving: the focus stays on row 3 and
    // its two data rows go, taking the count from 6 to 4.
    f.press(QStringLiteral("Left"));
    QCOMPARE(f.view->focusedRowIndex(), 3);
    QVERIFY(!f.view->getRow(3).isGroupExpanded());
    QCOMPARE(f.view->getRowCount(), 4);
    // Collapsed already: the step goes up a row.
    f.press(QStringLiteral("Left"));
    QCOMPARE(f.view->focusedRowIndex(), 2);

    QVERIFY(f.view->setCellFocus(3, 0));
    // The same pair in the other direction: the first Right expands the group in place, and the
    // second steps to its first data row, index 4.
    f.press(QStringLiteral("Right"));
    QCOMPARE(f.view->focusedRowIndex(), 3);
    QVERIFY(f.view->getRow(3).isGroupExpanded());
    f.press(QStringLiteral("Right"));
    QCOMPARE(f.view->focusedRowIndex(), 4);
    QCOMPARE(f.view->getRow(4).type(), GridRow::DataRow);

    // Tab from a group row goes to the first column of the next row.
    QVERIFY(f.view->setCellFocus(0, 2));
    f.press(QStringLiteral("Tab"));
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.focusedCaption(), QStringLiteral("A"));
}

void tst_GridNavigation::focusSetters_data()
{
    // keep is the view's keep-focused-row option, target the row asked for and result what the
    // setter returns. Each case starts from row 1.
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("rowSignals");

    // Asking for the row that is already focused succeeds but sends no signal.
    QTest::newRow("same cell") << true << 1 << true << 1 << 0;
    QTest::newRow("another row") << true << 2 << true << 2 << 1;
    QTest::newRow("no row, kept") << true << -1 << false << 1 << 0;
    // With four rows, 4 is the first index past the end. While the option is on, it is refused
    // just like -1.
    QTest::newRow("past the end, kept") << true << 4 << false << 1 << 0;
    QTest::newRow("no row, not kept") << false << -1 << true << -1 << 1;
}

void tst_GridNavigation::focusSetters()
{
    QFETCH(bool, keep);
    QFETCH(int, target);
    QFETCH(bool, result);
    QFETCH(int, endRow);
    QFETCH(int, rowSignals);

    NavigationFixture f;
    f.view->options()->setKeepFocusedRow(keep);
    QVERIFY(f.view->setCellFocus(1, 1));
    // Leaves a pending value in row 1, so the last check can tell whether the setter submitted the
    // row on leaving it.
    f.editFocusedCell();
    f.model.submits = 0;
    QSignalSpy rows(f.view, &GridViewBase::focusRowChanged);
    QSignalSpy columns(f.view, &GridViewBase::focusColumnChanged);

    QCOMPARE(f.view->setFocusedRowIndex(target), result);
    QCOMPARE(f.view->focusedRowIndex(), endRow);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    QCOMPARE(rows.size(), rowSignals);
    QCOMPARE(columns.size(), 0);
    // A submit is expected exactly when the focus left row 1, and going to no row at all counts as
    // leaving: target -1 with keep off gives 1.
    QCOMPARE(f.model.submits, endRow != 1 ? 1 : 0);
}

void tst_GridNavigation::refusedSubmitKeepsTheFocus()
{
    NavigationFixture f;
    QVERIFY(f.view->setCellFocus(1, 0));
    // Set after the start cell is focused, so the refusal meets the Down below and not the setup.
    f.model.refuseSubmit = true;
    f.editFocusedCell();
    QSignalSpy rows(f.view, &GridViewBase::focusRowChanged);

    // The submit comes before the focus moves. As it is refused, the row stays 1, no row signal is
    // sent and the error is reported once.
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(rows.size(), 0);
    QCOMPARE(f.errors, QStringList { QStringLiteral("Can't submit row data to model.") });

    // Within the row a row strategy does not submit: the move goes through.
    f.press(QStringLiteral("Right"));
    QCOMPARE(f.view->focusedColumnIndex(), 1);

    // The value written earlier is still pending, so the same Down submits it now and moves on.
    // The error count stays at the one from the first try.
    f.model.refuseSubmit = false;
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.errors.size(), 1);
}

void tst_GridNavigation::noFocusedRow()
{
    NavigationFixture f;
    // Has to be off, or the view would refuse row -1 and this state could not be reached.
    f.view->options()->setKeepFocusedRow(false);
    QVERIFY(f.view->setCellFocus(-1, 1));
    QVERIFY(!f.view->focusedRow().isValid());
    // With no focused row, Up enters the grid at the last row, 3, and Down below enters it at the
    // first, 0.
    f.press(QStringLiteral("Up"));
    QCOMPARE(f.view->focusedRowIndex(), 3);
    QVERIFY(f.view->setFocusedRowIndex(-1));
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.view->focusedRowIndex(), 0);
    // Column steps and Tab need a focused row.
    QVERIFY(f.view->setFocusedRowIndex(-1));
    // None of the four keys finds a row to start from. The column stays B, as set by the first
    // setCellFocus() call.
    f.press(QStringLiteral("Left Right Tab Backtab"));
    QVERIFY(!f.view->focusedRow().isValid());
    QCOMPARE(f.focusedCaption(), QStringLiteral("B"));

    // An empty grid with the new row at the end: Down opens it.
    NavigationFixture empty(Grid::TableView, 0);
    empty.view->options()->setNewRowPlace(Zarvel::AtEnd);
    empty.press(QStringLiteral("Down"));
    QVERIFY(empty.view->isNewRowEditing());
    // The new row is the sole row of the grid, so its index is 0.
    QCOMPARE(empty.view->focusedRowIndex(), 0);
    QCOMPARE(empty.focusedCaption(), QStringLiteral("A"));
    // There is no data row to go to, yet Up still ends the edit. The unmodified new row is dropped
    // and the model is empty again.
    empty.press(QStringLiteral("Up"));
    QVERIFY(!empty.view->isNewRowEditing());
    QCOMPARE(empty.model.rowCount(), 0);
}

void tst_GridNavigation::viewDeletedByNewRowOrErrorReceiver()
{
    {
        NavigationFixture f;
        f.view->options()->setNewRowPlace(Zarvel::AtEnd);
        QVERIFY(f.view->setCellFocus(3, 0));
        // A QPointer turns null when its object is destroyed. The checks use it because f.view
        // dangles after the receiver has run.
        QPointer<GridViewBase> view = f.view;
        // This receiver replaces the view while the key press that asked for a new row is still
        // being handled.
        QObject::connect(f.view, &GridViewBase::newRowEditorClicked, f.view,
                         [&f](NewRowEventArgs *) { f.grid.setViewType(Grid::UndefinedView); });
        QTest::keyClick(f.viewport, Qt::Key_Down);
        QVERIFY(!view);
        // The step was cut short by the deletion, so no new row may have been added to the model.
        QCOMPARE(f.model.rowCount(), 4);
    }
    {
        NavigationFixture f;
        QVERIFY(f.view->setCellFocus(1, 0));
        f.model.refuseSubmit = true;
        f.editFocusedCell();
        QPointer<GridViewBase> view = f.view;
        // A second receiver next to the fixture's own. Qt calls slots in the order they were
        // connected, so the error is already recorded and marked handled when this one deletes the
        // view.
        QObject::connect(f.view, &GridViewBase::error, f.view, [&f](ErrorEventArgs *args) {
            args->setHandled(true);
            f.grid.setViewType(Grid::UndefinedView);
        });
        QTest::keyClick(f.viewport, Qt::Key_Down);
        QVERIFY(!view);
    }
}

void tst_GridNavigation::newItemRowKeptWhenModified()
{
    NavigationFixture f;
    f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    // Marking the row as modified when it opens makes the view keep it on leaving, where an
    // untouched new row would be dropped.
    QObject::connect(f.view, &GridViewBase::newRowEditorClicked, f.view,
                     [](NewRowEventArgs *args) { args->setModified(true); });
    QVERIFY(f.view->setCellFocus(3, 2));
    f.model.submits = 0;

    f.press(QStringLiteral("Down"));
    QVERIFY(f.view->isNewRowEditing());
    QCOMPARE(f.view->focusedRowIndex(), 4);
    QCOMPARE(f.model.rowCount(), 5);
    // What an editor posts into the new row.
    const auto typeIntoNewRow = [&f] {
        // Goes through the controller directly, because editFocusedCell() does nothing while the
        // new row is edited.
        f.view->modelController()->setModelValue(f.view->focusedRow().modelIndex(0), Qt::EditRole, 99);
    };
    typeIntoNewRow();
    // The new row's own cells are walked like any row's, and nothing is
    // submitted while the row stays.
    f.press(QStringLiteral("Right Right"));
    QCOMPARE(f.focusedCaption(), QStringLiteral("C"));
    QCOMPARE(f.model.submits, 0);

    // This Up ends the edit without moving: the row is submitted once and kept, and the focus
    // stays on it at index 4. It takes the next Up to reach row 3.
    f.press(QStringLiteral("Up"));
    QVERIFY(!f.view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 5);
    QCOMPARE(f.model.submits, 1);
    QCOMPARE(f.view->focusedRowIndex(), 4);
    // Now an ordinary last row: up moves, down opens a new one again.
    f.press(QStringLiteral("Up"));
    QCOMPARE(f.view->focusedRowIndex(), 3);

    // Leaving the new row by focusing another row submits it too.
    f.press(QStringLiteral("End Down"));
    QVERIFY(f.view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 6);
    f.model.submits = 0;
    typeIntoNewRow();
    // The focus setter has to end the edit the way a key does: one submit, the row kept and the
    // requested row 1 focused.
    QVERIFY(f.view->setCellFocus(1, 0));
    QVERIFY(!f.view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 6);
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.model.submits, 1);
    QVERIFY(f.errors.isEmpty());
}

void tst_GridNavigation::newItemRowRefusedByItsReceiver()
{
    NavigationFixture f;
    f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    // Marking the arguments as handled turns the new row down: no row is added, no edit begins and
    // the focus stays on row 3.
    QObject::connect(f.view, &GridViewBase::newRowEditorClicked, f.view,
                     [](NewRowEventArgs *args) { args->setHandled(true); });
    QVERIFY(f.view->setCellFocus(3, 0));
    f.press(QStringLiteral("Down"));
    QVERIFY(!f.view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 4);
    QCOMPARE(f.view->focusedRowIndex(), 3);
}

void tst_GridNavigation::focusedRowRemoved()
{
    NavigationFixture f;
    f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    QVERIFY(f.view->setCellFocus(3, 1));
    // Takes away the very row that is focused, behind the view's back, and leaves rows 0 to 2.
    f.model.removeRows(3, 1);
    // The focus falls back to a row that is there, and the keys go on from it.
    QVERIFY(f.view->focusedRow().isValid());
    // End goes to row 2, Up to row 1 and Tab one column on. The column expected is the one after
    // the first, so the fallback must have put the focus on the first column and not kept B.
    f.press(QStringLiteral("End Up Tab"));
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.view->focusedColumnIndex(), f.view->getNextColumn(f.view->getFirstColumn())->index());

    // The new row's model row removed by the host while it is edited: the
    // next step towards the data rows ends the transaction on the gone row.
    QVERIFY(f.view->setCellFocus(2, 0));
    // Row 2 is the last one now, so Down opens the new row at index 3 and the model has 4 rows
    // again.
    f.press(QStringLiteral("Down"));
    QVERIFY(f.view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 4);
    f.model.removeRows(3, 1);
    QVERIFY(f.view->focusedRow().isValid());
    f.press(QStringLiteral("Up"));
    QVERIFY(!f.view->isNewRowEditing());
    QCOMPARE(f.view->focusedRowIndex(), 2);
    // Checks that nothing of the ended edit is left: the focus goes to row 1 and back to 2, and
    // the model keeps its 3 rows.
    f.press(QStringLiteral("Up Down"));
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.model.rowCount(), 3);
    QVERIFY(f.errors.isEmpty());
}

void tst_GridNavigation::modelResetDuringNavigation()
{
    NavigationFixture f;
    QVERIFY(f.view->setCellFocus(1, 0));
    // A receiver of the focus change swaps the model's rows for fewer.
    bool reset = false;
    QObject::connect(f.view, &GridViewBase::focusRowChanged, f.view, [&](int, int row) {
        // The flag is set before the reset, because the reset may itself move the focus and call
        // this receiver again.
        if (row == 2 && !reset) {
            reset = true;
            f.model.resetWith({ { 1, 2, 3 } }, { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }, 3);
        }
    });
    // The first Down reaches row 2 and triggers the reset inside its own step. The other keys then
    // run on a model with a single row.
    f.press(QStringLiteral("Down Down Tab Backtab Up Right"));
    QVERIFY(reset);
    QCOMPARE(f.view->getRowCount(), 1);
    // Allows both outcomes, row 0 focused or no row (-1), but not an index left over from the
    // longer model.
    QVERIFY(f.view->focusedRowIndex() <= 0);

    // And a model that goes away under a focused view.
    auto other = std::make_unique<SubmitCountingModel>(3);
    other->setRows({ { 1, 2, 3 }, { 4, 5, 6 } });
    f.view->setModel(other.get());
    QVERIFY(f.view->setCellFocus(1, 0));
    // Destroys the model while the view still shows it and has row 1 focused. The keys that follow
    // must find an empty grid.
    other.reset();
    f.press(QStringLiteral("Up Down Left Right Tab Backtab Home End"));
    QCOMPARE(f.view->getRowCount(), 0);
}

void tst_GridNavigation::viewDeletedByFocusReceiver()
{
    NavigationFixture f;
    QVERIFY(f.view->setCellFocus(0, 0));
    QPointer<GridViewBase> view = f.view;
    QObject::connect(f.view, &GridViewBase::focusRowChanged, f.view,
                     [&f](int, int) { f.grid.setViewType(Grid::UndefinedView); });
    // The step's own view goes inside the step.
    QTest::keyClick(f.viewport, Qt::Key_Down);
    QVERIFY(!view);
    // There is no view left to check. The key goes to the viewport, which outlives the view, and
    // must simply do no harm.
    QTest::keyClick(f.viewport, Qt::Key_Down);
}

// Which primitive of the scene takes the keys once the focus has moved.
void tst_GridNavigation::focusedCellTakesTheKeyFocus_data()
{
    // target names the kind of primitive expected: a cell, a group row, or the view's own layout.
    // A targetRow of -1 means the new-item row, the same convention as in the fixture's cell().
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("startColumn");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("targetRow");
    QTest::addColumn<QString>("targetColumn");

    QTest::newRow("set by the host") << "" << 2 << "B" << "" << "cell" << 2 << "B";
    QTest::newRow("arrow keys") << "" << 0 << "A" << "Down Right" << "cell" << 1 << "B";
    QTest::newRow("tab to the next row") << "" << 0 << "C" << "Tab" << "cell" << 1 << "A";
    QTest::newRow("home") << "" << 2 << "C" << "Home" << "cell" << 0 << "C";
    QTest::newRow("group row") << "group" << 3 << "A" << "" << "group" << 3 << "A";
    // The group is expanded, so Right steps to its first data row, 4, and keeps column B.
    QTest::newRow("from a group row") << "group" << 3 << "B" << "Right" << "cell" << 4 << "B";
    QTest::newRow("into the new-item row") << "newrow" << 3 << "B" << "Down" << "cell" << -1 << "A";
    // Row 0 has been scrolled away and shows no cell, so the layout itself has to take the keys.
    QTest::newRow("row out of view") << "scrolled" << 0 << "A" << "" << "view" << 0 << "B";
}

void tst_GridNavigation::focusedCellTakesTheKeyFocus()
{
    QFETCH(QString, setup);
    QFETCH(int, startRow);
    QFETCH(QString, startColumn);
    QFETCH(QString, keys);
    QFETCH(QString, target);
    QFETCH(int, targetRow);
    QFETCH(QString, targetColumn);

    // Eighty rows do not fit into a grid 300 pixels high, so the first one can be scrolled out of
    // sight.
    NavigationFixture f(Grid::TableView, setup == QLatin1String("scrolled") ? 80 : 4);
    if (setup == QLatin1String("group")) {
        for (int r = 0; r < f.model.rowCount(); ++r)
            f.model.setData(f.model.index(r, 1), r % 2);
        f.view->setColumnGroupIndex(f.column(QStringLiteral("B")), 0, false, false);
        f.view->expandAll();
        QCOMPARE(f.view->getRow(3).type(), GridRow::GroupRow);
    }
    if (setup == QLatin1String("newrow"))
        f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    // Has to come before the cell is focused: the last two checks look at real focus, which the
    // scene lacks while the window is inactive.
    QVERIFY(f.focusGrid());
    QVERIFY(f.view->setCellFocus(startRow, f.columnIndex(startColumn)));
    if (setup == QLatin1String("scrolled")) {
        // The focused row scrolls away; a move that does not scroll keeps
        // it there.
        f.grid.verticalScrollBar()->setValue(f.grid.verticalScrollBar()->maximum());
        QTRY_VERIFY(!f.view->isRowShowing(f.view->getRow(startRow)));
        QVERIFY(f.view->setCellFocus(startRow, f.columnIndex(targetColumn), Qt::NoModifier,
                                     GridEditor::OtherMouseEvents));
    }
    f.press(keys);

    GraphicPrimitive *expected = nullptr;
    if (target == QLatin1String("cell")) {
        // The new row is the model's last, so with four data rows its index is 5 - 1 = 4.
        QCOMPARE(f.view->focusedRowIndex(), targetRow < 0 ? f.model.rowCount() - 1 : targetRow);
        if (targetRow < 0)
            QVERIFY(f.view->isNewRowEditing());
        expected = f.cell(targetRow, targetColumn);
    } else if (target == QLatin1String("group")) {
        GridRowLayoutItem *item = f.engine()->findVirtualRow(targetRow, false);
        QVERIFY(item && item->isGroupType());
        expected = item->groupRowGP();
    } else {
        expected = f.view->layout();
    }
    // Without this, a cell that was not found and a scene without focus would both be null and
    // compare as equal.
    QVERIFY(expected);
    QCOMPARE(f.focusedCaption(), targetColumn);
    QCOMPARE(f.viewport->focusGP(), expected);
    QVERIFY(expected->hasFocus());
    QVERIFY(f.focusInGrid());
}

// Moving the focused cell from code never takes Qt's focus from another
// widget; the grid's own focus later finds the cell.
void tst_GridNavigation::focusedCellLeavesAnotherWidgetFocused()
{
    NavigationFixture f;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *box = new QVBoxLayout(&window);
    box->addWidget(edit);
    // The layout makes the grid a child of the window, so from here on the two share one focus
    // widget.
    box->addWidget(&f.grid);
    // The fixture owns the grid: the window gives it back whatever happens.
    const auto giveBack = qScopeGuard([&] {
        // A widget deletes its children when it is destroyed, but this grid is a member of the
        // fixture and not on the heap. The guard is declared after the window, so it runs before
        // the window goes, even when a check returns early.
        box->removeWidget(&f.grid);
        f.grid.setParent(nullptr);
    });
    window.resize(400, 340);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));

    // Two moves by code, first the cell and then the column alone, which leaves row 2, column C as
    // the focused cell.
    QVERIFY(f.view->setCellFocus(2, f.columnIndex(QStringLiteral("B"))));
    QVERIFY(f.view->setFocusedColumnIndex(f.columnIndex(QStringLiteral("C"))));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    // The scene may remember a focused primitive while another widget has the keys. What counts is
    // that Qt's focus is not in the grid.
    QVERIFY(!f.viewport->focusGP() || !f.focusInGrid());

    f.grid.setFocus();
    QTRY_VERIFY(f.focusInGrid());
    // On getting the focus, the grid picks the cell focused last, although it was chosen while the
    // line edit had the keys.
    QCOMPARE(f.viewport->focusGP(), f.cell(2, QStringLiteral("C")));
    QTest::keyClick(&f.grid, Qt::Key_Up);
    QCOMPARE(f.view->focusedRowIndex(), 1);
    QCOMPARE(f.viewport->focusGP(), f.cell(1, QStringLiteral("C")));
}

// The focused cell's primitive goes when its row is laid out anew; the keys
// still reach the view.
void tst_GridNavigation::keysGoOnAfterTheFocusedCellIsRelaidOut_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("its data changes") << "data";
    QTest::newRow("the model resets") << "reset";
    QTest::newRow("it scrolls out of view") << "scroll";
}

void tst_GridNavigation::keysGoOnAfterTheFocusedCellIsRelaidOut()
{
    QFETCH(QString, change);
    NavigationFixture f(Grid::TableView, 80);
    QVERIFY(f.focusGrid());
    QVERIFY(f.view->setCellFocus(1, 0));
    // Makes sure the cell itself holds the key focus, as otherwise the change below would take
    // nothing away.
    QCOMPARE(f.viewport->focusGP(), f.cell(1, QStringLiteral("A")));
    if (change == QLatin1String("data")) {
        // Changes column B of the focused row while A is focused, so the focused cell's own value
        // stays the same.
        f.model.setData(f.model.index(1, 1), 99);
    } else if (change == QLatin1String("reset")) {
        std::vector<QVariantList> rows;
        for (int r = 0; r < 80; ++r)
            rows.push_back({ r, r + 1, r + 2 });
        f.model.resetWith(rows, { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }, 3);
        // The cell is focused again, so this case tests the keys after a reset and not where a
        // reset leaves the focus.
        QVERIFY(f.view->setCellFocus(1, 0));
    } else {
        f.grid.verticalScrollBar()->setValue(f.grid.verticalScrollBar()->maximum());
        QTRY_VERIFY(!f.view->isRowShowing(f.view->getRow(1)));
    }
    // Runs the events already posted, so that a pending layout is done before the next key.
    QCoreApplication::processEvents();

    // All three changes must end alike, with a step from row 1 to row 2. After scrolling, this
    // step also has to bring the row back into view, which is checked below.
    QTest::keyClick(&f.grid, Qt::Key_Down);
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QTest::keyClick(&f.grid, Qt::Key_Right);
    QCOMPARE(f.focusedCaption(), QStringLiteral("B"));
    QVERIFY(f.view->isRowShowing(f.view->getRow(2)));
    QCOMPARE(f.viewport->focusGP(), f.cell(2, QStringLiteral("B")));
}

// Supplies main() with the application object the widgets need. The class is declared in a source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_GridNavigation)
#include "tst_gridnavigation.moc"
