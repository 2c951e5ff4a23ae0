// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcelldragobject.h>
#include <gridcolumn.h>
#include <griddragwindows.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridselection.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlistmodel.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// Gives one-letter items in alphabetical order, so letters(4) is a, b, c, d. The letters stay
// distinct and within a to z for counts up to 26.
QStringList letters(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString(QChar(u'a' + i)));
    return list;
}

// The first column of every row, top to bottom.
QString columnText(const QAbstractItemModel *model)
{
    // With one-letter items the whole row order compares as a single string: "adebcf" says that b
    // and c now stand after e.
    QString text;
    for (int r = 0; r < model->rowCount(); ++r)
        text += model->index(r, 0).data().toString();
    return text;
}

// A list model that moves nothing: every drop must take the fallback.
class NoMoveModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    // Lets a test tell a move that was tried and refused from one that was never asked for.
    int moveCalls = 0;
    // Returns false and leaves the list untouched. Inserting, setting and removing still work as
    // in QStringListModel, so a caller can reach the same order without a move.
    bool moveRows(const QModelIndex &, int, int, const QModelIndex &, int) override
    {
        ++moveCalls;
        return false;
    }
};

// A shown table over a one-column list model.
struct Fixture
{
    // The model is only borrowed, so it has to outlive the fixture. The tests declare it before
    // the fixture, which means that it is destroyed after the grid.
    explicit Fixture(QAbstractItemModel *m, GridViewOptions::SelectionPolicy policy = GridViewOptions::MultiRowSelection,
                     QAbstractItemView::DragDropMode mode = QAbstractItemView::InternalMove)
        : model(m)
    {
        grid = std::make_unique<Grid>();
        grid->resize(400, 400);
        grid->setViewType(Grid::TableView);
        // The cast gives null for a root view of another class, so the view type has to be set
        // before this line; everything below dereferences the result.
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setSelectionPolicy(policy);
        view->options()->setDragDropMode(mode);
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(model);
        grid->show();
        // A window that isn't exposed in time only brings a warning, and the test goes on. A
        // failed geometry or row check with this warning before it points to the display rather
        // than to the drag code.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
    }

    GridModelController *controller() const { return view->modelController(); }
    // The static cast is unchecked and relies on the constructor having chosen the table view.
    GridTableRowsPrimitive *rows() const { return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel()); }
    // Null when the engine finds no item for the index. The tests use the same number for the
    // visible row and the model row, so a model or option that reorders rows would upset their
    // expectations.
    GridDataRowPrimitive *row(int index) const
    {
        GridRowLayoutItem *item = rows()->engine()->findVirtualRow(index, false);
        return item ? item->dataRowGP() : nullptr;
    }
    // Null when the row isn't found. The row is looked up first because the cell's primitive is
    // reached through it.
    GridTableCellPrimitive *cell(int rowIndex, int column = 0) const
    {
        GridDataRowPrimitive *r = row(rowIndex);
        const auto *c = qobject_cast<const GridColumn *>(view->getColumn(column));
        return r ? r->cellGraphic(c) : nullptr;
    }
    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    // Builds one range from the first column of the first row to the last column of the last, so
    // whole rows are covered under the cell policy too. With one column, selectRows(1, 2) spans
    // (1, 0) to (2, 0). Clear makes each call replace the selection instead of adding to it.
    void selectRows(int first, int last) const
    {
        GridModelController *c = controller();
        const int columns = c->getModelColumnCount();
        c->selectRanges({ GridCellSelectionRange(c, GridCell(c, first, 0), GridCell(c, last, columns - 1)) },
                        Zarvel::Clear | Zarvel::Select);
    }
    // A drag of the selected rows started from the first row's cell, with
    // its data as the data of the drag under way inside this grid.
    std::unique_ptr<GridCellDragObject> startInternal(int pressedRow) const
    {
        auto object = std::make_unique<GridCellDragObject>(view, cell(pressedRow), QPoint());
        // A refused start comes back as null, which is why the callers verify the pointer before
        // they use it.
        if (!object->initialize())
            return nullptr;
        // The data exists for the drag only once initialize() has succeeded. Handing it back as
        // the incoming data makes the one object play both sides, the drag's source and its drop
        // target.
        object->setMimeData(object->dragMimeData());
        // Marks the drag as coming from this grid. Tests of a move that ends elsewhere set the
        // source back to null before endEvent().
        object->setSourceObject(grid.get());
        object->setDefaultDropAction(Qt::MoveAction);
        return object;
    }

    QAbstractItemModel *model = nullptr;
    // Owned here, and released early by the test that deletes the grid in the middle of a drag.
    std::unique_ptr<Grid> grid;
    // The grid's root view, held as a plain pointer: it isn't cleared when the grid is reset, so
    // it must not be used after that.
    GridTableView *view = nullptr;
};
} // namespace

// Checks dragging rows and cells out of a grid and dropping them into one, mostly without a real
// platform drag. A typical test selects rows, builds a drag object through the fixture, names a
// drop place with checkRow(), then calls acceptEvent() for the drop or endEvent() for the end of
// the drag, and compares the model's text. The place has to be checked before the drop, since
// acceptEvent() takes no position of its own. Other tests send mouse or drag events to the
// viewport, so that the grid makes the object itself.
class tst_GridCellDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void dropPlaces_data();
    void dropPlaces();
    void pressOnSelectedCellMakesDragObject();
    void internalMove_data();
    void internalMove();
    void moveInOwnGridWithoutInternalMode();
    void refusedMoveFallsBackToInsertion();
    void handledDropChangesNothing();
    void receiverRefusesPlace();
    void foreignDropThroughEvents();
    void foreignMoveRefusedUnderInternalMove();
    void moveElsewhereRemovesRows();
    void cellDropInOwnGridCopies();
    void rowRemovedDuringDrag();
    void gridDeletedDuringDrag();
    void dragImages();
    void startRules_data();
    void startRules();
};

// QtTest runs this after each test function, and after each data row of one, so a cursor left
// behind fails right where it was left.
void tst_GridCellDrag::cleanup()
{
    // No drag leaves an override cursor behind.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// An insertion between rows is expected as a model row, column 0 and an invalid parent, whose
// row() is -1. A drop onto an item is the reverse: row and column are -1 and the parent is the
// item.
void tst_GridCellDrag::dropPlaces_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("along");
    QTest::addColumn<int>("modelRow");
    QTest::addColumn<int>("modelColumn");
    QTest::addColumn<int>("parentRow");

    const int rows = GridViewOptions::MultiRowSelection;
    const int cells = GridViewOptions::MultiCellSelection;
    // row -1: the rows panel below the rows; along: the share of the row's
    // height (or the panel's) at which the cursor is.
    QTest::newRow("upper half: before") << rows << 2 << 0.25 << 2 << 0 << -1;
    // The lower half of row 2 means after it, which is the same place as before row 3, hence 3.
    QTest::newRow("lower half: after") << rows << 2 << 0.75 << 3 << 0 << -1;
    // Row 5 is the last of six, so the place after it equals the row count, 6.
    QTest::newRow("lower half of last: append") << rows << 5 << 0.75 << 6 << 0 << -1;
    QTest::newRow("below the rows: append") << rows << -1 << 0.9 << 6 << 0 << -1;
    // Under the cell policy the middle of a cell names the item itself, so row 3 appears as the
    // parent and not as an insertion row.
    QTest::newRow("cell middle: onto the item") << cells << 3 << 0.5 << -1 << -1 << 3;
    QTest::newRow("cell top fifth: before") << cells << 3 << 0.1 << 3 << 0 << -1;
}

void tst_GridCellDrag::dropPlaces()
{
    QFETCH(int, policy);
    QFETCH(int, row);
    QFETCH(double, along);
    QFETCH(int, modelRow);
    QFETCH(int, modelColumn);
    QFETCH(int, parentRow);

    QStandardItemModel model(6, 1);
    for (int r = 0; r < 6; ++r)
        model.setItem(r, 0, new QStandardItem(QString::number(r)));
    // DragDrop mode is needed because the data here is foreign; under InternalMove a drop from
    // outside is refused, as foreignMoveRefusedUnderInternalMove() checks.
    Fixture f(&model, GridViewOptions::SelectionPolicy(policy), QAbstractItemView::DragDrop);

    // Foreign data of the same kind as the model's own.
    std::unique_ptr<QMimeData> data(model.mimeData({ model.index(0, 0) }));
    // No cell is pressed and initialize() isn't called: the object only receives. The data is
    // declared before it and so outlives it.
    GridCellDragObject object(f.view, nullptr, QPoint());
    object.setMimeData(data.get());
    object.setDefaultDropAction(Qt::CopyAction);

    GraphicPrimitive *primitive = row < 0 ? static_cast<GraphicPrimitive *>(f.rows()) : f.row(row);
    QVERIFY(primitive);
    QPoint pos(10, int(primitive->height() * along));
    if (row < 0) {
        GridRowLayoutItem *last = f.rows()->engine()->lastRowLayoutItem();
        QVERIFY(last);
        // For the panel the y taken from the share is replaced by a point 10 pixels under the last
        // row, so the result doesn't depend on the panel's height.
        pos.setY(last->rect().bottom() + 10);
        // The six rows have to leave free space in the panel, or the point would lie outside it
        // and the case would test nothing.
        QVERIFY(pos.y() < f.rows()->height());
    }
    // 2 is the answer for an accepted place; a refused one gives 1, as receiverRefusesPlace()
    // shows.
    QCOMPARE(primitive->checkDragDropEvent(pos, &object), 2);
    QCOMPARE(object.modelRow(), modelRow);
    QCOMPARE(object.modelColumn(), modelColumn);
    QCOMPARE(object.parentModelIndex().row(), parentRow);
    // The insertion place is marked by a pair of arrows.
    int shown = 0;
    // Walks the positions by their integer values, so the enumerators between these two have to
    // stay consecutive and each needs an arrow. The pair is expected for a drop onto an item as
    // well.
    for (int p = PreviousColumnPosition; p <= NextRowPosition; ++p)
        shown += object.arrow(ColumnMovePosition(p))->isVisible() ? 1 : 0;
    QCOMPARE(shown, 2);
}

void tst_GridCellDrag::pressOnSelectedCellMakesDragObject()
{
    QStringListModel model(letters(5));
    Fixture f(&model);
    f.selectRows(1, 1);
    // Reads the drag object between press and release, since that is when it exists, and returns a
    // bool because the object may be gone after the release. The release also ends the gesture, so
    // one call doesn't leak into the next.
    const auto pressAt = [&f](int row) {
        GridTableCellPrimitive *cell = f.cell(row);
        // Mouse events are sent to the viewport, so the point inside the cell has to be mapped to
        // the viewport's coordinates first.
        const QPoint site = cell->mapToSite(QPoint(5, cell->height() / 2));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, site);
        QObject *object = f.viewport()->getDragDropObject();
        const bool made = qobject_cast<GridCellDragObject *>(object) != nullptr;
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, site);
        return made;
    };
    QVERIFY(pressAt(1));
    // A click can change the selection, so it is set afresh before each press. Row 1 is selected
    // here and row 3 is pressed, which must not start a drag.
    f.selectRows(1, 1);
    QVERIFY(!pressAt(3));
    // Row 1 is selected and pressed as in the first case, so only the option can account for the
    // different answer.
    f.view->options()->setDragEnabled(false);
    f.selectRows(1, 1);
    QVERIFY(!pressAt(1));
    QVERIFY(!f.viewport()->getDragDropObject());
}

void tst_GridCellDrag::internalMove_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("result");

    // Rows 1 and 2 are b and c. Placed after row 4, which is e, they give a d e b c f; the target
    // is counted in the order before the move.
    QTest::newRow("down, after a row") << 1 << 2 << 4 << int(NextRowPosition) << "adebcf";
    // Rows 3 and 4 are d and e. Placed before row 1, which is b, they give the same order as the
    // case above, reached from the other direction.
    QTest::newRow("up, before a row") << 3 << 4 << 1 << int(PreviousRowPosition) << "adebcf";
    QTest::newRow("to the top") << 4 << 5 << 0 << int(PreviousRowPosition) << "efabcd";
    // The place after row 5 is the end of the list, so a and b follow f.
    QTest::newRow("to the end") << 0 << 1 << 5 << int(NextRowPosition) << "cdefab";
}

void tst_GridCellDrag::internalMove()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, target);
    QFETCH(int, position);
    QFETCH(QString, result);

    QStringListModel model(letters(6));
    Fixture f(&model);
    f.selectRows(first, last);
    auto object = f.startInternal(first);
    QVERIFY(object);
    // The model has one column, so there is one index for each dragged row: rows 1 to 2 give two.
    QCOMPARE(object->indexes().size(), last - first + 1);
    QVERIFY(object->dragMimeData()->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    // Besides answering whether the drop is allowed, this records the place that acceptEvent()
    // uses below.
    QVERIFY(object->checkRow(ColumnMovePosition(position), f.row(target)));
    // The check lends the internal list to the data only while it asks.
    QVERIFY(!object->mimeData()->hasFormat(zarvelIndexListMimeType));
    object->acceptEvent();
    QCOMPARE(columnText(&model), result);
    QCOMPARE(model.rowCount(), 6);
    // The action stays a move for rows, unlike the cell drop in cellDropInOwnGridCopies(), which
    // turns it into a copy.
    QCOMPARE(object->defaultDropAction(), Qt::MoveAction);
    QVERIFY(!object->mimeData()->hasFormat(zarvelIndexListMimeType));
}

void tst_GridCellDrag::moveInOwnGridWithoutInternalMode()
{
    // Drag and drop both ways: a move inside the grid still moves.
    QStandardItemModel model(4, 1);
    for (int r = 0; r < 4; ++r)
        model.setItem(r, 0, new QStandardItem(QString(QChar(u'a' + r))));
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::DragDrop);
    f.selectRows(0, 0);
    auto object = f.startInternal(0);
    QVERIFY(object);
    // Row 0 goes after row 2: a leaves the top and lands behind c, giving b c a d.
    QVERIFY(object->checkRow(NextRowPosition, f.row(2)));
    object->acceptEvent();
    QCOMPARE(columnText(&model), QStringLiteral("bcad"));
    // The drag's end removes nothing more.
    object->setDefaultDropAction(Qt::MoveAction);
    object->endEvent();
    QCOMPARE(columnText(&model), QStringLiteral("bcad"));
}

void tst_GridCellDrag::refusedMoveFallsBackToInsertion()
{
    NoMoveModel model(letters(6));
    Fixture f(&model);
    f.selectRows(1, 2);
    auto object = f.startInternal(1);
    QVERIFY(object);
    QVERIFY(object->checkRow(NextRowPosition, f.row(4)));
    object->acceptEvent();
    // Without this the text alone would prove little, because a plain insertion that never tried
    // moveRows() gives the same order.
    QVERIFY(model.moveCalls > 0);
    // Inserted at the place, the originals gone: the same result as a move.
    QCOMPARE(columnText(&model), QStringLiteral("adebcf"));
    // The moved rows are the selection, the first of them focused.
    f.view->beginUpdate();
    f.view->endUpdate();
    const QList<QModelIndex> selected = f.controller()->selection()->selectedRowIndexes();
    // The rows are checked by their text and not by number: b and c now stand at rows 3 and 4,
    // while the selection was made at rows 1 and 2.
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.at(0).data().toString(), QStringLiteral("b"));
    QCOMPARE(selected.at(1).data().toString(), QStringLiteral("c"));
    QCOMPARE(f.controller()->focusedRow().modelIndex(0).data().toString(), QStringLiteral("b"));
}

void tst_GridCellDrag::handledDropChangesNothing()
{
    QStringListModel model(letters(4));
    Fixture f(&model);
    f.selectRows(0, 0);
    auto object = f.startInternal(0);
    QVERIFY(object);
    QVERIFY(object->checkRow(NextRowPosition, f.row(2)));
    // Starts at a value that no valid place has, so a signal that is never sent fails the
    // comparison after the drop.
    int seenRow = -1;
    connect(f.view, &GridViewBase::dragDrop, this, [&seenRow](DragDropArgs *args) {
        seenRow = args->row();
        // A failing QCOMPARE returns from the lambda only. The test is marked as failed, but the
        // event is then left unhandled and the drop goes on.
        QCOMPARE(args->defaultDropAction(), Qt::MoveAction);
        args->setHandled(true);
    });
    object->acceptEvent();
    // After row 2 is model row 3: the receiver gets the insertion row, not the row under the
    // cursor.
    QCOMPARE(seenRow, 3);
    QCOMPARE(columnText(&model), QStringLiteral("abcd"));
    QVERIFY(!object->mimeData()->hasFormat(zarvelIndexListMimeType));
}

void tst_GridCellDrag::receiverRefusesPlace()
{
    QStringListModel model(letters(4));
    Fixture f(&model);
    f.selectRows(0, 0);
    auto object = f.startInternal(0);
    QVERIFY(object);
    bool refuse = true;
    connect(f.view, &GridViewBase::checkDragDrop, this, [&refuse](DragDropArgs *args) {
        // The receiver takes the decision in both calls and changes only its answer, so 1 and 2
        // differ by that answer alone.
        args->setHandled(true);
        args->setAccepted(!refuse);
    });
    // The same point is used for both checks. It also shows that the receiver is asked again when
    // the place hasn't changed, and that an earlier refusal isn't kept.
    QCOMPARE(f.row(2)->checkDragDropEvent(QPoint(5, 2), object.get()), 1);
    refuse = false;
    QCOMPARE(f.row(2)->checkDragDropEvent(QPoint(5, 2), object.get()), 2);
}

void tst_GridCellDrag::foreignDropThroughEvents()
{
    QStandardItemModel model(3, 1);
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem(QString(QChar(u'a' + r))));
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::DragDrop);

    QStandardItemModel other(1, 1);
    other.setItem(0, 0, new QStandardItem(QStringLiteral("x")));
    std::unique_ptr<QMimeData> data(other.mimeData({ other.index(0, 0) }));
    GridDataRowPrimitive *row = f.row(1);
    // A quarter of the way down row 1 is its upper half, so the place is before b and x lands
    // between a and b.
    const QPoint site = row->mapToSite(QPoint(10, row->height() / 4));

    // Enter, move and drop are sent in the order in which Qt delivers them. The grid makes its
    // drop object on the enter event, and the later events work on that object.
    QDragEnterEvent enter(site, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &enter);
    QVERIFY(qobject_cast<GridCellDragObject *>(f.viewport()->getDragDropObject()));
    QDragMoveEvent move(site, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(site, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(columnText(&model), QStringLiteral("axbc"));
    // The drop-only object goes after the drop.
    QVERIFY(!f.viewport()->getDragDropObject());
}

void tst_GridCellDrag::foreignMoveRefusedUnderInternalMove()
{
    QStandardItemModel model(3, 1);
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem(QString(QChar(u'a' + r))));
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::InternalMove);
    // Drops are switched on explicitly, so that the internal-move mode is what remains to refuse
    // the data.
    f.view->options()->setDropEnabled(true);
    std::unique_ptr<QMimeData> data(model.mimeData({ model.index(0, 0) }));
    GridDataRowPrimitive *row = f.row(1);
    const QPoint site = row->mapToSite(QPoint(10, row->height() / 4));
    // The event is made by hand with no QDrag running, so it has no source object. The data
    // therefore counts as foreign even though it came from the grid's own model.
    QDragEnterEvent enter(site, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &enter);
    QDragMoveEvent move(site, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &move);
    QVERIFY(!move.isAccepted());
    QDropEvent drop(site, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(columnText(&model), QStringLiteral("abc"));
    // Closes the drag that the enter event opened, before the fixture is destroyed and cleanup()
    // looks at the cursor.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(f.viewport(), &leave);
}

void tst_GridCellDrag::moveElsewhereRemovesRows()
{
    QStringListModel model(letters(5));
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::DragDrop);
    bool handle = true;
    connect(f.view, &GridViewBase::endDragDrop, this, [&handle](DragArgs *args) {
        QCOMPARE(args->defaultDropAction(), Qt::MoveAction);
        args->setHandled(handle);
    });
    // The handled pass must come first: it leaves all five rows in place, so the second pass
    // starts from the same "abcde". The second then removes b and c and leaves "ade".
    for (bool handled : { true, false }) {
        handle = handled;
        f.selectRows(1, 2);
        // Made anew in each pass, as a drag object stands for one drag and its indexes belong to
        // the selection just set.
        auto object = f.startInternal(1);
        QVERIFY(object);
        // The platform reports a move that ended outside this grid.
        object->setSourceObject(nullptr);
        object->setDefaultDropAction(Qt::MoveAction);
        object->endEvent();
        QCOMPARE(columnText(&model), handled ? QStringLiteral("abcde") : QStringLiteral("ade"));
    }
}

void tst_GridCellDrag::cellDropInOwnGridCopies()
{
    QStandardItemModel model(3, 1);
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem(QString(QChar(u'a' + r))));
    // The cell policy is what differs from the row tests: even under InternalMove a drop of cells
    // copies.
    Fixture f(&model, GridViewOptions::MultiCellSelection, QAbstractItemView::InternalMove);
    f.selectRows(0, 0);
    auto object = f.startInternal(0);
    QVERIFY(object);
    QVERIFY(object->checkRow(NextRowPosition, f.row(2)));
    object->acceptEvent();
    // Copied, the source kept.
    QCOMPARE(columnText(&model), QStringLiteral("abca"));
    // The fixture started the drag as a move. The drop has to change the action to a copy, since a
    // move that is still reported at the end could remove the source.
    QCOMPARE(object->defaultDropAction(), Qt::CopyAction);
}

void tst_GridCellDrag::rowRemovedDuringDrag()
{
    QStringListModel model(letters(6));
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::DragDrop);
    f.selectRows(1, 3);
    auto object = f.startInternal(1);
    QVERIFY(object);
    QCOMPARE(object->indexes().size(), 3);
    QVERIFY(object->checkRow(PreviousRowPosition, f.row(5)));
    // The drop place's parent and a dragged row go while the drag runs.
    model.removeRows(2, 1);
    // The object's list follows the model: the index of the removed row drops out, and the other
    // two have to keep pointing at b and d although d has moved up.
    QCOMPARE(object->indexes().size(), 2);
    object->setSourceObject(nullptr);
    object->setDefaultDropAction(Qt::MoveAction);
    object->endEvent();
    // Only the rows still there are removed ("c" went before).
    QCOMPARE(columnText(&model), QStringLiteral("aef"));
}

void tst_GridCellDrag::gridDeletedDuringDrag()
{
    QStringListModel model(letters(4));
    Fixture f(&model);
    f.selectRows(0, 1);
    auto object = f.startInternal(0);
    QVERIFY(object);
    QVERIFY(object->checkRow(NextRowPosition, f.row(3)));
    // A QPointer, because the arrow is expected to be deleted together with the grid and a plain
    // pointer couldn't show that.
    QPointer<ColumnArrowWidget> arrow = object->arrow(NextColumnPosition);
    QVERIFY(arrow);
    // Turns the usual order round: the drag object outlives the grid here. From this line on
    // f.view dangles, so the test asks the object for its view instead.
    f.grid.reset();
    QVERIFY(!arrow);
    QVERIFY(!object->view());
    // Every step after the grid went does nothing, and nothing is touched.
    object->moveEvent(QPoint(1, 1));
    // A null row is fine at this point, because the check has to answer false without looking at
    // it.
    QVERIFY(!object->checkRow(NextRowPosition, nullptr));
    object->acceptEvent();
    object->endEvent();
    // Destroying the object is part of the test, since its destructor must cope with a grid and
    // arrows that are already gone.
    object.reset();
    QCOMPARE(columnText(&model), QStringLiteral("abcd"));
}

void tst_GridCellDrag::dragImages()
{
    QStandardItemModel model(6, 2);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("row %1").arg(r)));
    }
    Fixture f(&model, GridViewOptions::MultiRowSelection, QAbstractItemView::DragDrop);
    f.selectRows(1, 2);
    auto object = f.startInternal(1);
    QVERIFY(object);

    // The rows image: the two rows, opaque at the top left, fading out
    // towards the bottom right.
    const QImage rows = object->selectedRowsToPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The expected height comes from the layout itself, so the test doesn't depend on the font or
    // style of the machine.
    const int rowLength = f.view->layout()->calculateGridRowLength(f.controller()->getGridRow(1), false);
    QCOMPARE(rows.height(), 2 * rowLength);
    QVERIFY(rows.width() > 0 && rows.width() <= f.view->layout()->width());
    // Alpha runs from 0 to 255. The wide limits, above 200 near one corner and below 40 at the
    // other, check that the image fades without fixing the exact gradient.
    QVERIFY(qAlpha(rows.pixel(2, 2)) > 200);
    QVERIFY(qAlpha(rows.pixel(rows.width() - 1, rows.height() - 1)) < 40);
    // Set the variable to a path prefix to look at the pictures: "out" writes out-rows.png,
    // out-grid.png and out-cells.png. Left empty, nothing is written.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
    {
        rows.save(qEnvironmentVariable("ZVL_SAVE_PNG") + QStringLiteral("-rows.png"));
        f.viewport()->grab().save(qEnvironmentVariable("ZVL_SAVE_PNG") + QStringLiteral("-grid.png"));
    }

    // The cells image: the box and the count, over a shadow.
    const QImage cells = object->selectedCellsToPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(cells.size(), QSize(84, 84));
    int painted = 0;
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x)
            painted += qAlpha(cells.pixel(x, y)) > 0 ? 1 : 0;
    }
    // A tenth of the 7056 pixels is 705 in integer division, so at least 706 must not be fully
    // transparent. An empty image of the right size would fail here.
    QVERIFY(painted > 84 * 84 / 10);
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        cells.save(qEnvironmentVariable("ZVL_SAVE_PNG") + QStringLiteral("-cells.png"));
}

// A list model whose second row may not be dragged.
class FixedRowModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    // Takes away only the drag flag, so row 1 can still be selected. That lets a test include it
    // in the selection and see whether the drag leaves it out.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = QStringListModel::flags(index);
        return index.row() == 1 ? result & ~Qt::ItemIsDragEnabled : result;
    }
};

void tst_GridCellDrag::startRules_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("modelItems");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("indexCount");
    QTest::addColumn<QString>("format");

    const QString itemList = QStringLiteral("application/x-qabstractitemmodeldatalist");
    // Rows 0 to 2 are selected in every case and row 1 is fixed, so two indexes remain.
    QTest::newRow("no receiver") << "" << 0 << false << true << 2 << itemList;
    QTest::newRow("fixed row left out") << "" << 2 << false << true << 2 << itemList;
    QTest::newRow("pressed on a fixed row") << "" << 1 << false << false << 0 << "";
    // With the option on, the model's flag no longer counts: all three rows go, and the drag may
    // start from the fixed row.
    QTest::newRow("model items drag anyway") << "" << 1 << true << true << 3 << itemList;
    QTest::newRow("receiver refuses") << "refuse" << 0 << false << false << 0 << "";
    // The receiver replaces the data but leaves the event unhandled, so its empty index list is
    // ignored and the two indexes stay.
    QTest::newRow("receiver's data unhandled") << "data" << 0 << false << true << 2 << "text/x-own";
    // The receiver hands over row 2 alone and marks the event handled, so its list replaces the
    // two indexes.
    QTest::newRow("receiver's indexes handled") << "indexes" << 0 << false << true << 1 << itemList;
}

void tst_GridCellDrag::startRules()
{
    QFETCH(QString, receiver);
    QFETCH(int, pressed);
    QFETCH(bool, modelItems);
    QFETCH(bool, starts);
    QFETCH(int, indexCount);
    QFETCH(QString, format);

    FixedRowModel model(letters(4));
    Fixture f(&model);
    // Has to be set before initialize(), which decides on the indexes and on whether the drag
    // starts.
    f.view->options()->setModelItemsDragEnabled(modelItems);
    f.selectRows(0, 2);
    connect(f.view, &GridViewBase::startDragDrop, this, [&](DragArgs *args) {
        // The receiver gets the list after the fixed row has been left out, so it sees two
        // indexes, or three when the option lets model items drag anyway.
        QCOMPARE(args->indexes().size(), modelItems ? 3 : 2);
        if (receiver == QLatin1String("refuse")) {
            args->setHandled(true);
            args->setAccepted(false);
        } else if (receiver == QLatin1String("data")) {
            auto *data = new QMimeData;
            data->setData(QStringLiteral("text/x-own"), "x");
            args->setMimeData(data);
            // Unhandled: only the data counts.
            args->setIndexes({});
        } else if (receiver == QLatin1String("indexes")) {
            args->setHandled(true);
            args->setAccepted(true);
            args->setIndexes({ model.index(2, 0) });
        }
    });
    // Built here and not through startInternal(), which returns null for a refused start and would
    // hide the state that is checked below.
    GridCellDragObject object(f.view, f.cell(pressed), QPoint());
    QCOMPARE(object.initialize(), starts);
    QCOMPARE(object.isStarted(), starts);
    // A refused start must also leave the index list empty, which is why those rows expect 0.
    QCOMPARE(object.indexes().size(), indexCount);
    // The data is looked at only after a successful start; the refused rows carry an empty format
    // that is never compared.
    if (starts)
        QVERIFY(object.dragMimeData()->hasFormat(format));
}

// The test class is declared with Q_OBJECT in a source file, so moc's output has to be included
// below it. Without that include the class's meta-object, through which QtTest finds the slots,
// would be undefined at link time.
QTEST_MAIN(tst_GridCellDrag)
#include "tst_gridcelldrag.moc"
