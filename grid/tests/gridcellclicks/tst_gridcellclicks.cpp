// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <grideditor.h>
#include <grideventargs.h>
#include <gridhitinfo.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qtooltip.h>
#include <QtCore/qtimer.h>
#include <gridmodeldatabinding.h>
#include <gridsummary.h>
#include <QtGui/qaction.h>

#include <memory>

namespace
{
// Plays mouse clicks and keys into a shown table view and checks selection, focus, signal order,
// cell editing and the outcome when a receiver deletes the grid in the middle of a signal. Fixture
// owns model and grid; its play() turns a short script into mouse events at cell centres, and
// selected() gives the selection back as text. Tests log signals as strings, so one comparison
// covers both their order and their number. A first click focuses a cell and the next one opens
// its editor, which openEditor() builds on. Grid, editor and widget can vanish during a signal,
// hence the QPointers.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setData(model->index(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    return model;
}

// A shown table of six rows and three columns, clicked through its viewport.
// A model that takes no writes and no new rows.
class RefusingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Refusing is the default; makeRefusingModel() lifts it for as long as it fills the model.
    bool refuse = true;
    // While refusing, the base class is not called at all: the value stays, dataChanged is not
    // emitted and the caller gets false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        return !refuse && QStandardItemModel::setData(index, value, role);
    }
    // insertRow() ends up here as well, so a refusing model keeps its row count whichever of the
    // two is called.
    bool insertRows(int row, int count, const QModelIndex &parent) override
    {
        return !refuse && QStandardItemModel::insertRows(row, count, parent);
    }
};

// Fills a model and then locks it. It is returned as its base type, and the overrides stay in
// force because they are virtual.
std::unique_ptr<QStandardItemModel> makeRefusingModel(int rows, int columns)
{
    // The constructor makes the rows and columns, so insertRows() is not needed for them.
    auto model = std::make_unique<RefusingModel>(rows, columns);
    // Without this the setData() calls below would be refused and the cells would stay empty.
    model->refuse = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setData(model->index(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    model->refuse = true;
    return model;
}

struct Fixture
{
    // Takes over the host grid if one is given, and the model in any case: the destructor deletes
    // that grid too.
    explicit Fixture(Grid *host = nullptr, std::unique_ptr<QStandardItemModel> m = makeModel(6, 3))
        : model(std::move(m))
        , grid(host ? host : new Grid)
    {
        grid->resize(420, 300);
        grid->setViewType(Grid::TableView);
        // Works only after setViewType(); the cast gives null for a root view that is not a table
        // view.
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        // Counts the view's columns instead of assuming three, since some tests bring models with
        // one or two.
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(100);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    // Runs before the members are destroyed, so the grid goes before its model. If a test has
    // deleted the grid already, the QPointer is null and deleting null does nothing.
    ~Fixture() { delete grid.data(); }

    GridModelController *controller() const { return view->modelController(); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    // Null when the row has no layout item or no row primitive at the moment. Fetch the cell again
    // after anything that may lay out the rows.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        auto *c = qobject_cast<GridColumn *>(view->getColumn(column));
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(c) : nullptr;
    }
    // The middle of the cell on the viewport.
    QPoint at(int row, int column) const
    {
        const GridTableCellPrimitive *c = cell(row, column);
        // The point (-1, -1) stands for a cell that is not there; play() checks for it before it
        // clicks.
        return c ? QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()).center() : QPoint(-1, -1);
    }
    // "r,c" a plain left click, with a prefix: C Ctrl, S Shift, R the right
    // button, D a double click. Clicks are separated by ';'.
    void play(const QString &script) const
    {
        // Empty parts are skipped, so an empty script plays nothing. receiverDeletesGrid_data()
        // relies on that for its empty columns.
        for (QString step : script.split(u';', Qt::SkipEmptyParts)) {
            step = step.trimmed();
            Qt::KeyboardModifiers modifiers;
            Qt::MouseButton button = Qt::LeftButton;
            bool dbl = false;
            // Takes prefix letters off one by one, so they can be combined: "CS2,0" becomes Ctrl
            // and Shift with "2,0" left over. A letter without a meaning here is dropped.
            while (!step.isEmpty() && step.front().isLetter()) {
                const QChar p = step.front();
                if (p == u'C')
                    modifiers |= Qt::ControlModifier;
                else if (p == u'S')
                    modifiers |= Qt::ShiftModifier;
                else if (p == u'R')
                    button = Qt::RightButton;
                else if (p == u'D')
                    dbl = true;
                step.remove(0, 1);
            }
            const QStringList rc = step.split(u',');
            // Looked up anew for each step, because the clicks before it may have moved or rebuilt
            // the cells.
            const QPoint pos = at(rc.at(0).toInt(), rc.at(1).toInt());
            QVERIFY2(pos.x() >= 0, qPrintable(step));
            if (dbl) {
                // The gesture as widgets receive it: the second press
                // arrives as the double click.
                QTest::mouseClick(viewport(), button, modifiers, pos);
                QTest::mouseDClick(viewport(), button, modifiers, pos);
                QTest::mouseRelease(viewport(), button, modifiers, pos);
            } else
                QTest::mouseClick(viewport(), button, modifiers, pos);
        }
    }
    // The selected cells "r,c" (cell policies) or rows "r" (row policies).
    QString selected() const
    {
        QStringList out;
        const auto policy = view->options()->selectionPolicy();
        // Row policies are reported as one number for a row, the others as cells.
        const bool rows = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
        // Goes through rows and columns in grid order, so the text does not depend on the order of
        // the clicks: selecting 2,1 and then 1,0 reads "1,0 2,1". No selection gives an empty
        // text.
        for (int r = 0; r < controller()->getGridRowCount(); ++r) {
            const GridRow row = controller()->getGridRow(r);
            if (rows) {
                if (controller()->isRowSelected(row))
                    out << QString::number(r);
                continue;
            }
            for (int c = 0; c < view->getColumnCount(); ++c) {
                if (controller()->isCellSelected(GridCell(row, c)))
                    out << QStringLiteral("%1,%2").arg(r).arg(c);
            }
        }
        return out.join(u' ');
    }

    std::unique_ptr<QStandardItemModel> model;
    // Turns null when a receiver deletes the grid, which several tests do on purpose.
    QPointer<Grid> grid;
    // Owned by the grid, so it must not be used once the grid is deleted.
    GridTableView *view = nullptr;
};
} // namespace

class tst_GridCellClicks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void selectionTable_data();
    void selectionTable();
    void rowPolicySpansShownColumns();
    void signalOrder();
    void rightClickMenuOnSelection();
    void clickEditsThenClickElsewherePosts();
    void stoppingVetoKeepsFocus();
    void modelGoneClosesEditorUnposted_data();
    void modelGoneClosesEditorUnposted();
    void receiverDeletesGrid_data();
    void receiverDeletesGrid();
    void startingReceiverRemovesColumn();
    void escapeCancelsEnterPosts();
    void refusedWriteKeepsEditor();
    void keyReceiverDeletesGrid_data();
    void keyReceiverDeletesGrid();
    void hostDeletesInsideViewSignals_data();
    void hostDeletesInsideViewSignals();
    void handledErrorShowsNoMessageBox();
    void repositoryByValueType_data();
    void repositoryByValueType();
};

// A row names the policy, the script for play(), the expected text from selected() and the cell
// expected to have the focus. Selection and focus are listed apart because they can differ.
void tst_GridCellClicks::selectionTable_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("focus");

    const int cell = GridViewOptions::CellSelection;
    const int multiCell = GridViewOptions::MultiCellSelection;
    const int row = GridViewOptions::RowSelection;
    const int multiRow = GridViewOptions::MultiRowSelection;
    const int none = GridViewOptions::IgnoreSelection;

    QTest::newRow("cell: plain click") << cell << "1,0" << "1,0" << "1,0";
    QTest::newRow("cell: a second click moves it") << cell << "1,0;2,1" << "2,1" << "2,1";
    QTest::newRow("cell: Ctrl replaces without multi-select") << cell << "1,0;C2,1" << "2,1" << "2,1";
    QTest::newRow("cell: Shift is ignored without multi-select") << cell << "1,0;S3,2" << "3,2" << "3,2";
    QTest::newRow("multi cell: Ctrl adds") << multiCell << "1,0;C2,1" << "1,0 2,1" << "2,1";
    // The third click takes 1,0 out of the selection and still moves the focus there: selected is
    // 2,1, focused is 1,0.
    QTest::newRow("multi cell: Ctrl on a selected cell unselects it")
        << multiCell << "1,0;C2,1;C1,0" << "2,1" << "1,0";
    QTest::newRow("multi cell: Ctrl on the focused selected cell") << multiCell << "1,0;C1,0" << "" << "1,0";
    // From 1,0 to 3,1 the range covers three rows and two columns, six cells in all.
    QTest::newRow("multi cell: Shift selects the rectangle from the anchor")
        << multiCell << "1,0;S3,1" << "1,0 1,1 2,0 2,1 3,0 3,1" << "3,1";
    // The clicked cell may lie above and to the left of the anchor; the rectangle is the same as
    // if drawn the other way.
    QTest::newRow("multi cell: Shift upwards") << multiCell << "3,2;S2,1" << "2,1 2,2 3,1 3,2" << "2,1";
    // The Ctrl click makes 1,0 the new anchor, so the range is 1,0 to 2,0. Ctrl held with Shift
    // keeps 0,2 as well.
    QTest::newRow("multi cell: Ctrl keeps the others under a Shift range")
        << multiCell << "0,2;C1,0;CS2,0" << "0,2 1,0 2,0" << "2,0";
    // Clicking a cell that is already selected moves the focus alone, so a group survives the
    // click.
    QTest::newRow("multi cell: plain click on a selected cell keeps all")
        << multiCell << "1,0;C2,1;1,0" << "1,0 2,1" << "1,0";
    QTest::newRow("multi cell: plain click elsewhere clears") << multiCell << "1,0;C2,1;4,2" << "4,2" << "4,2";
    QTest::newRow("multi cell: right click on a selected cell keeps all")
        << multiCell << "1,0;C2,1;R1,0" << "1,0 2,1" << "1,0";
    QTest::newRow("multi cell: right click elsewhere selects it only")
        << multiCell << "1,0;C2,1;R4,2" << "4,2" << "4,2";
    QTest::newRow("row: a click selects the row") << row << "1,1" << "1" << "1,1";
    QTest::newRow("row: Shift ignored without multi-select") << row << "1,1;S3,0" << "3" << "3,0";
    QTest::newRow("multi row: Shift spans rows") << multiRow << "1,2;S3,0" << "1 2 3" << "3,0";
    // The selected rows go from 1 to 1 3, then 1 3 4, and the last Ctrl click takes row 1 out
    // again. The column clicked matters to the focus alone.
    QTest::newRow("multi row: Ctrl adds and removes rows") << multiRow << "1,0;C3,1;C4,2;C1,2" << "3 4" << "1,2";
    QTest::newRow("no selection: clicks only focus") << none << "1,0;C2,1;S4,2" << "" << "4,2";
}

void tst_GridCellClicks::selectionTable()
{
    QFETCH(int, policy);
    QFETCH(QString, clicks);
    QFETCH(QString, expected);
    QFETCH(QString, focus);
    Fixture f;
    // The table carries the policy as an int, so it is cast back here.
    f.view->options()->setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
    f.play(clicks);
    // Here the variable is the picture's file path, not a directory.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        f.viewport()->grab().save(qEnvironmentVariable("ZVL_SAVE_PNG"));
    QCOMPARE(f.selected(), expected);
    // Put together in the script's own "r,c" form, so the table can state the focus the way it
    // states clicks.
    QCOMPARE(QStringLiteral("%1,%2").arg(f.view->focusedRowIndex()).arg(f.view->focusedColumnIndex()), focus);
}

// The clicks go to columns 1 and 0, yet column 2 has to be selected too: under a row policy the
// range covers the full width.
void tst_GridCellClicks::rowPolicySpansShownColumns()
{
    Fixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.play(QStringLiteral("1,1;S2,0"));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Rows 0 and 3 lie just outside the range and show that it stops at both ends.
            const bool inside = r == 1 || r == 2;
            QCOMPARE(f.controller()->isCellSelected(GridCell(f.controller()->getGridRow(r), c)), inside);
        }
    }
}

void tst_GridCellClicks::signalOrder()
{
    Fixture f;
    QStringList log;
    // The view is also the receiver in these connections, so they end together with it.
    QObject::connect(f.view, &GridViewBase::rowClicked, f.view,
                     [&](RowClickEventArgs *a) { log << QStringLiteral("row %1").arg(a->row().rowIndex()); });
    QObject::connect(f.view, &GridViewBase::cellClicked, f.view, [&](CellClickEventArgs *a) {
        log << QStringLiteral("cell %1,%2").arg(a->cell().rowIndex()).arg(a->cell().columnIndex());
    });
    QObject::connect(f.view, &GridViewBase::rowDblClicked, f.view,
                     [&](RowClickEventArgs *a) { log << QStringLiteral("row dbl %1").arg(a->row().rowIndex()); });
    QObject::connect(f.view, &GridViewBase::cellDblClicked, f.view, [&](CellClickEventArgs *a) {
        log << QStringLiteral("cell dbl %1,%2").arg(a->cell().rowIndex()).arg(a->cell().columnIndex());
    });
    QObject::connect(f.view, &GridViewBase::focusRowChanged, f.view,
                     [&](int, int row) { log << QStringLiteral("focus %1").arg(row); });

    f.play(QStringLiteral("2,1"));
    // The focus has moved by the time the click signals arrive, and the row is reported before its
    // cell.
    QCOMPARE(log, QStringList({ "focus 2", "row 2", "cell 2,1" }));
    log.clear();
    f.play(QStringLiteral("D3,2"));
    // The first click of the gesture gives the usual three entries. The double click adds its own
    // two and does not repeat the others.
    QCOMPARE(log, QStringList({ "focus 3", "row 3", "cell 3,2", "row dbl 3", "cell dbl 3,2" }));
    log.clear();
    // Every button raises the signals; the right one moves the focus too.
    f.play(QStringLiteral("R1,0"));
    QCOMPARE(log, QStringList({ "focus 1", "row 1", "cell 1,0" }));
}

// The right click comes first, as part of the script, and the menu request follows as an event of
// its own.
void tst_GridCellClicks::rightClickMenuOnSelection()
{
    Fixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    // Two cells are selected, then one of them is right-clicked; that must leave both selected for
    // the menu to act on.
    f.play(QStringLiteral("1,0;C2,1;R2,1"));
    GridHitInfo hit;
    bool alignable = false;
    // The hit and the state of the alignment action are noted while the signal runs, because that
    // is when a menu would use them.
    QObject::connect(f.view, &GridViewBase::contextMenu, f.view, [&](ContextMenuEventArgs *args) {
        hit = args->hitInfo();
        alignable = f.view->actions().value(GridViewBase::AlignmentGroupAction)->isEnabled();
        args->setHandled(true);
    });
    const QPoint pos = f.at(2, 1);
    // Carries both the viewport position and the global one, as a request made with the mouse
    // does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, f.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(f.viewport(), &event);
    // The menu is for the clicked cell, and the selection it acts on stays.
    QCOMPARE(hit.info(), GridHitInfo::CellHitInfo);
    QCOMPARE(hit.rowIndex(), 2);
    QCOMPARE(hit.columnIndex(), 1);
    QVERIFY(alignable);
    QCOMPARE(f.selected(), QStringLiteral("1,0 2,1"));
}

// Follows an editor from opening to posting, with log entries that name the row, so an entry for
// the wrong cell would be noticed too.
void tst_GridCellClicks::clickEditsThenClickElsewherePosts()
{
    Fixture f;
    QStringList log;
    QObject::connect(f.view, &GridViewBase::editorStarted, f.view, [&](EditorEventArgs *a) {
        log << QStringLiteral("started %1").arg(a->row().rowIndex());
    });
    QObject::connect(f.view, &GridViewBase::editorPosting, f.view, [&](EditorEventArgs *a) {
        log << QStringLiteral("posting %1").arg(a->row().rowIndex());
    });
    QObject::connect(f.view, &GridViewBase::editorPosted, f.view, [&](EditorEventArgs *a) {
        log << QStringLiteral("posted %1").arg(a->row().rowIndex());
    });
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&](EditorEventArgs *a) {
        log << QStringLiteral("stopped %1").arg(a->row().rowIndex());
    });

    // The text editor opens on a press on the focused cell, not on the
    // click that focuses it.
    f.play(QStringLiteral("1,0"));
    QVERIFY(!f.view->isEditing());
    f.play(QStringLiteral("1,0"));
    QVERIFY(f.view->isEditing());
    QCOMPARE(log, QStringList({ "started 1" }));
    GridEditor *editor = f.cell(1, 0)->editor();
    QVERIFY(editor);
    // The checks below read and type text, so they need the widget to be a line edit.
    auto *line = qobject_cast<QLineEdit *>(editor->getCellWidget());
    QVERIFY(line);
    // The editor's widget shows over its cell.
    QTRY_VERIFY(line->isVisible());
    // The centre of the widget has to fall inside the cell's rectangle, both in viewport
    // coordinates.
    const QPoint middle = line->mapTo(f.viewport(), line->rect().center());
    QVERIFY2(QRect(f.cell(1, 0)->mapToSite(QPoint(0, 0)), f.cell(1, 0)->rect().size()).contains(middle),
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    // Typing reaches the editor through the window's focus.
    f.grid->activateWindow();
    // Key events follow the application's focus widget, which exists only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(f.grid));
    QTRY_COMPARE(QApplication::focusWidget(), line);
    // With everything selected, the typed text replaces the old value instead of joining it.
    line->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
    // Typing alone writes nothing: the model still has the old text until the editor posts.
    QCOMPARE(f.model->data(f.model->index(1, 0)).toString(), QStringLiteral("r1c0"));

    // A click elsewhere posts the value and closes the editor first.
    f.play(QStringLiteral("3,2"));
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(1, 0)).toString(), QStringLiteral("typed"));
    // The value is written between "posting" and "posted", and the editor is reported stopped
    // after that.
    QCOMPARE(log, QStringList({ "started 1", "posting 1", "posted 1", "stopped 1" }));
    QCOMPARE(f.view->focusedRowIndex(), 3);

    // A double click opens it on an unfocused cell; leaving unchanged
    // writes nothing.
    log.clear();
    // The first click of the pair focuses the cell and the second press finds it focused.
    f.play(QStringLiteral("D4,1"));
    QVERIFY(f.view->isEditing());
    f.play(QStringLiteral("0,0"));
    QVERIFY(!f.view->isEditing());
    // There is no "posting" entry, since the text was not changed.
    QCOMPARE(log, QStringList({ "started 4", "stopped 4" }));
    QCOMPARE(f.model->data(f.model->index(4, 1)).toString(), QStringLiteral("r4c1"));
}

void tst_GridCellClicks::modelGoneClosesEditorUnposted_data()
{
    QTest::addColumn<bool>("deleteModel");
    QTest::newRow("another model set") << false;
    QTest::newRow("model deleted") << true;
}

// Takes the model away under an open editor with typed text, either by setting another or by
// deleting it, and expects the text to go nowhere.
void tst_GridCellClicks::modelGoneClosesEditorUnposted()
{
    QFETCH(bool, deleteModel);
    Fixture f;
    QStringList log;
    QObject::connect(f.view, &GridViewBase::editorPosting, f.view, [&](EditorEventArgs *) { log << "posting"; });
    QObject::connect(f.view, &GridViewBase::editorPosted, f.view, [&](EditorEventArgs *) { log << "posted"; });
    QObject::connect(f.view, &GridViewBase::editorStoping, f.view, [&](EditorEventArgs *) { log << "stopping"; });
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&](EditorEventArgs *) { log << "stopped"; });
    QList<QString> writes;
    // Listens on the first model, so a late write of the typed text would be caught even after the
    // view has moved on.
    QObject::connect(f.model.get(), &QAbstractItemModel::dataChanged, f.view,
                     [&](const QModelIndex &index) { writes << index.data().toString(); });

    f.play(QStringLiteral("2,1;2,1"));
    QVERIFY(f.view->isEditing());
    // Editor and widget may be deleted along with the old columns, so both are watched through
    // QPointers.
    QPointer<GridEditor> editor = f.cell(2, 1)->editor();
    QVERIFY(editor);
    QPointer<QLineEdit> line = qobject_cast<QLineEdit *>(editor->getCellWidget());
    QVERIFY(line);
    f.grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.grid));
    QTRY_COMPARE(QApplication::focusWidget(), line.data());
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("typed"));
    QCOMPARE(line->text(), QStringLiteral("typed"));

    // The other model has the same text at 2,1, so the typed value would stand out there. It is
    // declared after the fixture and therefore goes first; the view loses this model as well at
    // the end.
    auto other = makeModel(4, 2);
    if (deleteModel) {
        f.model.reset();
    } else {
        f.view->setModel(other.get());
        // The value typed for the old data stays out of it.
        QCOMPARE(f.model->data(f.model->index(2, 1)).toString(), QStringLiteral("r2c1"));
        QCOMPARE(other->data(other->index(2, 1)).toString(), QStringLiteral("r2c1"));
    }
    QVERIFY(!f.view->isEditing());
    QVERIFY(writes.isEmpty());
    // Closed without asking: nothing to veto, nothing written.
    QCOMPARE(log, QStringList({ "stopped" }));
    // Either outcome is fine: the editor is deleted, or it still exists and has left edit mode.
    QVERIFY(!editor || !editor->isEditMode());
    QTRY_VERIFY(!line || !line->isVisible());

    // The view goes on working with what it shows now: the next press
    // on a focused cell edits and posts into the new model.
    if (!deleteModel) {
        QCOMPARE(f.view->getColumnCount(), 2);
        // The new model brings new columns, which need their widths set again before they are
        // clicked.
        for (int c = 0; c < f.view->getColumnCount(); ++c)
            f.view->getColumn(c)->setWidth(100);
        log.clear();
        f.play(QStringLiteral("1,1;1,1"));
        QVERIFY(f.view->isEditing());
        f.play(QStringLiteral("3,0"));
        QVERIFY(!f.view->isEditing());
        // Nothing was typed this time, so the editor asks to stop and stops without posting.
        QCOMPARE(log, QStringList({ "stopping", "stopped" }));
    }
}

void tst_GridCellClicks::stoppingVetoKeepsFocus()
{
    Fixture f;
    f.play(QStringLiteral("2,1;2,1"));
    QVERIFY(f.view->isEditing());
    bool veto = true;
    // The flag is captured by reference, so setting it to false later lifts the veto without a new
    // connection.
    QObject::connect(f.view, &GridViewBase::editorStoping, f.view, [&](EditorEventArgs *a) { a->setHandled(veto); });
    f.play(QStringLiteral("4,0"));
    // A refused stop also refuses the click's focus move: editor and focus both stay at 2,1.
    QVERIFY(f.view->isEditing());
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    veto = false;
    // The same click goes through once the veto is lifted, so the first one left nothing blocked.
    f.play(QStringLiteral("4,0"));
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.view->focusedRowIndex(), 4);
}

// The script in "before" runs ahead of the connection, and "click" is the gesture during which the
// signal has to come.
void tst_GridCellClicks::receiverDeletesGrid_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("click");
    QTest::newRow("rowClicked") << "rowClicked" << "" << "2,1";
    QTest::newRow("cellClicked") << "cellClicked" << "" << "2,1";
    QTest::newRow("cellDblClicked") << "cellDblClicked" << "" << "D2,1";
    QTest::newRow("focus move on the press") << "focusRowChanged" << "" << "2,1";
    QTest::newRow("editor opened by the press") << "editorStarted" << "2,1" << "2,1";
    // Two clicks open the editor at 2,1 first; the press on 3,0 then closes it and raises the
    // signal.
    QTest::newRow("editor closed by a press elsewhere") << "editorStoped" << "2,1;2,1" << "3,0";
}

// Deletes the grid from a receiver at different points of a click. Whatever comes after the
// signal, in the view or in this test, has to do without the grid.
void tst_GridCellClicks::receiverDeletesGrid()
{
    QFETCH(QString, signal);
    QFETCH(QString, before);
    QFETCH(QString, click);
    Fixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    // Played before the connections below, so the signals of the preparation do not delete the
    // grid too early.
    f.play(before);
    QPointer<Grid> grid = f.grid;
    // Takes no arguments, which lets one lambda serve signals with different parameters.
    auto drop = [&] { delete grid.data(); };
    if (signal == u"rowClicked")
        QObject::connect(f.view, &GridViewBase::rowClicked, f.view, drop);
    else if (signal == u"cellClicked")
        QObject::connect(f.view, &GridViewBase::cellClicked, f.view, drop);
    else if (signal == u"cellDblClicked")
        QObject::connect(f.view, &GridViewBase::cellDblClicked, f.view, drop);
    else if (signal == u"editorStarted")
        QObject::connect(f.view, &GridViewBase::editorStarted, f.view, drop);
    else if (signal == u"editorStoped")
        QObject::connect(f.view, &GridViewBase::editorStoped, f.view, drop);
    else
        QObject::connect(f.view, &GridViewBase::focusRowChanged, f.view, drop);
    // Each step of the gesture goes only to a viewport still there.
    QPointer<GridViewport> viewport = f.viewport();
    const QStringList rc = QString(click).remove(u'D').split(u',');
    // Worked out while the grid still exists; the loop below needs no cell any more.
    const QPoint pos = f.at(rc.at(0).toInt(), rc.at(1).toInt());
    // A plain click is press and release. A double click adds the double-click event and a second
    // release, as widgets receive it.
    QList<QEvent::Type> steps = { QEvent::MouseButtonPress, QEvent::MouseButtonRelease };
    if (click.startsWith(u'D'))
        steps << QEvent::MouseButtonDblClick << QEvent::MouseButtonRelease;
    for (const QEvent::Type type : steps) {
        // Ends the gesture as soon as a step has taken the viewport away.
        if (!viewport)
            break;
        const QPointF local(pos);
        // The buttons held down are given after the event: none on a release, the left one
        // otherwise.
        QMouseEvent event(type, local, viewport->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QVERIFY(!grid);
    QVERIFY(!viewport);
}

namespace
{
// Opens the editor of the cell with two clicks and gives it the focus.
QLineEdit *openEditor(Fixture &f, int row, int column)
{
    // Both markers appear twice and arg() fills them all, so row 1 and column 0 give "1,0;1,0".
    f.play(QStringLiteral("%1,%2;%1,%2").arg(row).arg(column));
    // Null tells the caller that no editor opened; the test then stops at its own check.
    if (!f.view->isEditing() || !f.view->activeEditor())
        return nullptr;
    auto *line = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
    f.grid->activateWindow();
    // Keys need an active window, so an editor in a window that does not become active counts as
    // not opened.
    if (!line || !QTest::qWaitForWindowActive(f.grid))
        return nullptr;
    line->setFocus();
    return line;
}
} // namespace

void tst_GridCellClicks::startingReceiverRemovesColumn()
{
    Fixture f;
    const int columns = f.view->getColumnCount();
    int starts = 0;
    // The column is removed while its own editor is about to open. The view has to notice that the
    // cell is gone and give up the start.
    QObject::connect(f.view, &GridViewBase::editorStarting, f.view, [&](EditorEventArgs *) {
        ++starts;
        f.view->removeColumn(0);
    });
    // The second press on the focused cell asks to open its editor.
    f.play(QStringLiteral("1,0"));
    f.play(QStringLiteral("1,0"));
    // One request, one signal: the abandoned start is not tried again on another column.
    QCOMPARE(starts, 1);
    QCOMPARE(f.view->getColumnCount(), columns - 1);
    QVERIFY(!f.view->isEditing());
}

void tst_GridCellClicks::escapeCancelsEnterPosts()
{
    Fixture f;
    QStringList log;
    QObject::connect(f.view, &GridViewBase::editorPosting, f.view, [&] { log << "posting"; });
    QObject::connect(f.view, &GridViewBase::editorPosted, f.view, [&] { log << "posted"; });
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&] { log << "stopped"; });
    // With no editor open, the view has none to return, nothing is modified and there is nothing
    // to validate, so validateEditor() is false.
    QVERIFY(!f.view->activeEditor());
    QVERIFY(!f.view->isModified());
    QVERIFY(!f.view->validateEditor());

    QLineEdit *line = openEditor(f, 1, 0);
    QVERIFY(line);
    QCOMPARE(f.view->activeEditor(), f.cell(1, 0)->editor());
    QVERIFY(!f.view->isModified());
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("dropped"));
    // Opening alone does not count as a change; typing does.
    QVERIFY(f.view->isModified());
    QVERIFY(f.view->validateEditor());
    QTest::keyClick(line, Qt::Key_Escape);
    QVERIFY(!f.view->isEditing());
    QVERIFY(!f.view->activeEditor());
    QCOMPARE(f.model->data(f.model->index(1, 0)).toString(), QStringLiteral("r1c0"));
    // Escape skips posting altogether, so only the stop is reported.
    QCOMPARE(log, QStringList({ "stopped" }));

    // Opened again, the editor shows the model's value, not the dropped text.
    log.clear();
    line = openEditor(f, 1, 0);
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("r1c0"));
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("kept"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(1, 0)).toString(), QStringLiteral("kept"));
    // Return writes first and closes afterwards.
    QCOMPARE(log, QStringList({ "posting", "posted", "stopped" }));

    // The keypad's Enter posts as well; the focus stays on the cell.
    line = openEditor(f, 2, 1);
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("pad"));
    // Qt has separate key codes for Return and for the keypad's Enter, so both are tried.
    QTest::keyClick(line, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(2, 1)).toString(), QStringLiteral("pad"));
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
}

// Uses a model that answers false to writes. The editor then has to stay open with the typed text,
// so the user does not lose it.
void tst_GridCellClicks::refusedWriteKeepsEditor()
{
    Fixture f(nullptr, makeRefusingModel(6, 3));
    QStringList log;
    QObject::connect(f.view, &GridViewBase::editorPosting, f.view, [&] { log << "posting"; });
    QObject::connect(f.view, &GridViewBase::editorPosted, f.view, [&] { log << "posted"; });
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&] { log << "stopped"; });
    QLineEdit *line = openEditor(f, 2, 1);
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("refused"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(f.view->isEditing());
    // The reason is shown as a tool tip, which is polled for.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Can't set value to model."));
    // Posting began but was not completed, so neither "posted" nor "stopped" may follow.
    QCOMPARE(log, QStringList({ "posting" }));
    QCOMPARE(line->text(), QStringLiteral("refused"));
    QCOMPARE(f.model->data(f.model->index(2, 1)).toString(), QStringLiteral("r2c1"));
    // Closing from code is refused as well while the value cannot be written.
    QVERIFY(!f.view->closeEditor());
    QVERIFY(f.view->isEditing());
    // Escape still leaves it, writing nothing.
    QTest::keyClick(line, Qt::Key_Escape);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(2, 1)).toString(), QStringLiteral("r2c1"));
}

void tst_GridCellClicks::keyReceiverDeletesGrid_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// The grid is deleted while the line edit is still handling the key that closed the editor.
void tst_GridCellClicks::keyReceiverDeletesGrid()
{
    QFETCH(int, key);
    Fixture f;
    QPointer<QLineEdit> line = openEditor(f, 1, 1);
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("gone"));
    QPointer<Grid> grid = f.grid;
    // Connected after the typing, so it fires on the stop that the key below causes.
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&] { delete grid.data(); });
    QTest::keyClick(line, Qt::Key(key));
    QVERIFY(!grid);
    // The model belongs to the fixture and outlives the grid. With Return the value was posted
    // before the stop, so it is kept; Escape leaves the old one.
    QCOMPARE(f.model->data(f.model->index(1, 1)).toString(),
             key == Qt::Key_Escape ? QStringLiteral("r1c1") : QStringLiteral("gone"));
    // The released widget goes once control is back in the event loop.
    QTRY_VERIFY(!line);
}

void tst_GridCellClicks::hostDeletesInsideViewSignals_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("zoomChanged") << "zoom";
    QTest::newRow("editorDestroying deletes the editor") << "editorDestroying";
}

// What the view tells or sets off, a host answers by deleting the grid or
// the object named: the view reads nothing of what went.
void tst_GridCellClicks::hostDeletesInsideViewSignals()
{
    QFETCH(QString, what);
    // Declared before the fixture, so it still exists if the handler runs again while the fixture
    // is destroyed.
    int destroyed = 0;
    Fixture f;
    QPointer<Grid> grid = f.grid;
    if (what == u"zoom") {
        QObject::connect(f.view, &GridViewBase::zoomChanged, f.view, [&] { delete grid.data(); });
        // The grid is deleted inside this call, so f.view must not be used after it.
        f.view->options()->setZoomFactor(1.5);
        QVERIFY(!grid);
    } else {
        // An editor is opened and closed first, so that the column has one left to destroy.
        f.play(QStringLiteral("2,1;2,1"));
        QVERIFY(f.view->isEditing());
        f.play(QStringLiteral("3,0"));
        QVERIFY(!f.view->isEditing());
        // The receiver deletes the editor itself, so the view must not delete or read it after the
        // signal.
        QObject::connect(f.view, &GridViewBase::editorDestroying, f.view, [&](GridEditor *editor) {
            ++destroyed;
            delete editor;
        });
        f.view->resetEditor(qobject_cast<GridColumn *>(f.view->getColumn(1)));
        QVERIFY(destroyed > 0);
        // The column makes its editors anew.
        f.play(QStringLiteral("2,1;2,1"));
        QVERIFY(f.view->isEditing());
    }
}

// Asks for a new row that the model refuses, once with a receiver that handles the error and once
// without.
void tst_GridCellClicks::handledErrorShowsNoMessageBox()
{
    Fixture f(nullptr, makeRefusingModel(3, 2));
    // Gives the view a place for a new row, which showNewRowEditor() needs to have something to
    // open.
    f.view->options()->setNewRowPlace(Zarvel::AtEnd);
    QStringList errors;
    QObject::connect(f.view, &GridViewBase::error, f.view, [&](ErrorEventArgs *a) {
        // Title and description are joined with ": ", which is how the expected text below is
        // written.
        errors << a->error() + QStringLiteral(": ") + a->description();
        a->setHandled(true);
    });
    // Any message box would be modal; one left open fails the test instead
    // of hanging it.
    QStringList boxes;
    QTimer watch;
    // A modal box runs an event loop of its own, so the timer goes on ticking, notes the text and
    // closes the box. The blocked call can then return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        }
    });
    watch.start(50);
    // The model refuses the new row.
    QVERIFY(!f.view->showNewRowEditor());
    QVERIFY(!f.view->isNewRowEditing());
    QCOMPARE(errors, QStringList({ "Data Error: Can't add new row to the model. Data provider is invalid." }));
    QCOMPARE(f.model->rowCount(), 3);
    // Waits for 120 ms, long enough for two ticks of the 50 ms timer, so a box that was left open
    // would have been noted.
    QTest::qWait(120);
    QCOMPARE(boxes, QStringList());

    // Unhandled, the same report is a message box.
    QObject::disconnect(f.view, &GridViewBase::error, f.view, nullptr);
    // Returns only after the watcher has closed the box, which is why its text can be compared
    // straight away.
    QVERIFY(!f.view->showNewRowEditor());
    // The box shows the description alone; the leading "Data Error" is not part of its text.
    QCOMPARE(boxes, QStringList({ "Can't add new row to the model. Data provider is invalid." }));
}

// An invalid QVariant stands for a model without rows. The summaries are compared as the plain
// number of the flags.
void tst_GridCellClicks::repositoryByValueType_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("summaries");
    QTest::newRow("text") << QVariant(QStringLiteral("a")) << int(GridSummary::Count);
    QTest::newRow("char") << QVariant(QChar(u'x')) << 14;
    QTest::newRow("int") << QVariant(7) << 31;
    QTest::newRow("double") << QVariant(2.5) << 31;
    QTest::newRow("bool") << QVariant(true) << 15;
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << 14;
    QTest::newRow("time") << QVariant(QTime(10, 0)) << 31;
    QTest::newRow("empty model") << QVariant() << int(GridSummary::Count);
}

// The type of the first row's value decides which editor settings a column gets; here that shows
// in its summary types and its default value.
void tst_GridCellClicks::repositoryByValueType()
{
    QFETCH(QVariant, value);
    QFETCH(int, summaries);
    // Two rows with a value in the first alone, or no row at all: the column exists in both cases.
    auto model = std::make_unique<QStandardItemModel>(value.isValid() ? 2 : 0, 1);
    if (value.isValid())
        model->setData(model->index(0, 0), value);
    Fixture f(nullptr, std::move(model));
    auto *column = qobject_cast<GridColumn *>(f.view->getColumn(0));
    QVERIFY(column);
    int created = 0;
    QObject::connect(f.view, &GridViewBase::editorRepositoryCreated, f.view,
                     [&](const GridColumn *c, GridEditorRepository *r) {
                         // Adds 1 only when the signal names this column and brings a repository,
                         // so a call with something else leaves the count at 0.
                         created += c == column && r;
                     });
    // A fresh repository, as when the column first asks for one.
    column->setEditorRepository(f.view->createEditorRepository(column));
    QCOMPARE(created, 1);
    QCOMPARE(int(column->dataBinding()->supportedSummaryTypes()), summaries);
    // Without a first row the text editor's own default stays.
    const QVariant byDefault = column->dataBinding()->defaultValue(Qt::DisplayRole);
    // The default has the type of the first row's value, and falls back to text when there is no
    // row.
    QCOMPARE(byDefault.metaType(), value.isValid() ? value.metaType() : QMetaType::fromType<QString>());
    // A QVariant built from a type alone holds that type's default, so the value 7 in the row
    // leads to a default of 0, not 7.
    QCOMPARE(byDefault, QVariant(byDefault.metaType()));
}

QTEST_MAIN(tst_GridCellClicks)
#include "tst_gridcellclicks.moc"
