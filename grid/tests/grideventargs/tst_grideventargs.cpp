// SPDX-License-Identifier: MIT
#include "plaintestview.h"
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridviewbase.h>
#include <gridviewport.h>

#include <QtCore/qmimedata.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

namespace
{
using TestView = PlainTestView;

// Distinct addresses that are only ever compared, never followed.
char sentinels[8];
// Gives the address of byte i of sentinels as a T pointer, so i must lie in 0 to 7. The same i
// yields the same address again, which lets an expected map rebuild the pointer that was passed to
// a constructor. No T lives there, so the result may go only to code that stores or compares it.
template<typename T>
T *fake(int i)
{
    return reinterpret_cast<T *>(&sentinels[i]);
}
// Pointers enter the maps as plain integers, so comparing two maps compares addresses and no
// pointed-to class needs a meta-type of its own.
template<typename T>
QVariant ptr(T *p)
{
    return QVariant::fromValue(quintptr(p));
}
} // namespace

// Qt Test runs each slot and feeds it from the slot of the same name ending in _data, if there is
// one. The first two tests use argument objects on their own, mostly with fake pointers. The last
// two build a grid, a view and a model, because rows turn into model indexes only through those.
class tst_GridEventArgs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults_data();
    void defaults();
    void setters();
    void rowRemovingIndexes_data();
    void rowRemovingIndexes();
    void rowIndexes();
};

void tst_GridEventArgs::defaults_data()
{
    // Two maps per row let one test body serve classes with different getters: each row chooses
    // its own keys and uses the same keys on both sides.
    QTest::addColumn<QVariantMap>("actual");
    QTest::addColumn<QVariantMap>("expected");

    // Each object is read right after construction: what a receiver sees
    // when no one before it changed anything.
    const auto base = [](const BaseEventArgs &a) { return QVariantMap{ { "handled", a.isHandled() } }; };
    // The common starting state. A row that expects handled to be true spells out its whole map
    // instead of extending this one.
    const QVariantMap unhandled{ { "handled", false } };
    // Takes m by value, so the shared maps passed in stay as they are. A key present in both maps
    // takes its value from more.
    const auto with = [](QVariantMap m, const QVariantMap &more) {
        m.insert(more);
        return m;
    };

    {
        // Link events start out handled, unlike the other kinds below, so a receiver has to clear
        // the flag to say that it did not deal with the link.
        ColumnLinkEventArgs a(fake<GridColumnBase>(0), "go");
        QTest::newRow("ColumnLinkEventArgs")
            << with(base(a), { { "column", ptr(a.column()) }, { "anchor", a.anchor() } })
            << QVariantMap{ { "handled", true }, { "column", ptr(fake<GridColumnBase>(0)) }, { "anchor", "go" } };
    }
    {
        // An invalid row is accepted and handed back as it is; the anchor does not depend on it.
        PreviewRowLinkEventArgs a(GridRow(), "doc");
        QTest::newRow("PreviewRowLinkEventArgs")
            << with(base(a), { { "valid row", a.row().isValid() }, { "anchor", a.anchor() } })
            << QVariantMap{ { "handled", true }, { "valid row", false }, { "anchor", "doc" } };
    }
    {
        RowClickEventArgs a{ GridRow() };
        QTest::newRow("RowClickEventArgs") << with(base(a), { { "valid row", a.row().isValid() } })
                                           << with(unhandled, { { "valid row", false } });
    }
    {
        // The cell takes the row first and the column second. The numbers 4 and 2 differ, so
        // swapped getters would fail the row.
        CellClickEventArgs a(GridCell(nullptr, 4, 2));
        QTest::newRow("CellClickEventArgs")
            << with(base(a), { { "row", a.cell().rowIndex() }, { "column", a.cell().columnIndex() } })
            << with(unhandled, { { "row", 4 }, { "column", 2 } });
    }
    {
        ErrorEventArgs a(fake<GridViewBase>(1), "Title", "Text");
        QTest::newRow("ErrorEventArgs")
            << with(base(a), { { "view", ptr(a.view()) }, { "error", a.error() }, { "description", a.description() } })
            << with(unhandled, { { "view", ptr(fake<GridViewBase>(1)) }, { "error", "Title" }, { "description", "Text" } });
    }
    {
        // The list needs a name and must outlive the object, which refers to it instead of copying
        // it; rowRemovingIndexes() shows this. Without a view there is nothing to map a row
        // through, so even position 0 gives an invalid index while count() is still 2.
        const QList<int> rows{ 1, 5 };
        RowRemovingEventArgs a(nullptr, rows);
        QTest::newRow("RowRemovingEventArgs")
            << with(base(a), { { "count", a.count() }, { "no view gives no index", !a.index(0).isValid() } })
            << with(unhandled, { { "count", 2 }, { "no view gives no index", true } });
    }
    {
        ColumnFilterMenuArgs a(fake<GridViewBase>(1), fake<GridColumn>(2), fake<QAbstractItemModel>(3));
        QTest::newRow("ColumnFilterMenuArgs")
            << with(base(a), { { "view", ptr(a.view()) }, { "column", ptr(a.column()) }, { "model", ptr(a.model()) } })
            << with(unhandled, { { "view", ptr(fake<GridViewBase>(1)) },
                                 { "column", ptr(fake<GridColumn>(2)) },
                                 { "model", ptr(fake<QAbstractItemModel>(3)) } });
    }
    {
        // The invalid column index is passed through unchanged, so receivers can meet it in
        // groupIndex().
        ColumnGroupArgs a(fake<GridColumnBase>(0), ZvlGridColumnIndexInvalid);
        QTest::newRow("ColumnGroupArgs")
            << with(base(a), { { "column", ptr(a.column()) }, { "groupIndex", a.groupIndex() } })
            << with(unhandled, { { "column", ptr(fake<GridColumnBase>(0)) }, { "groupIndex", ZvlGridColumnIndexInvalid } });
    }
    {
        NewRowEventArgs a;
        QTest::newRow("NewRowEventArgs") << with(base(a), { { "modified", a.isModified() } })
                                         << with(unhandled, { { "modified", false } });
    }
    {
        // The expected policy is written as the number 0x200 and not as the enumerator, so a
        // change of the enumerator's value fails here too.
        EditorEventArgs a(fake<GridColumnBase>(0), GridRow(), GridEditor::ActivateByKeyPress_F2);
        QTest::newRow("EditorEventArgs")
            << with(base(a), { { "column", ptr(a.column()) },
                               { "valid row", a.row().isValid() },
                               { "policy", int(a.activationPolicy()) } })
            << with(unhandled, { { "column", ptr(fake<GridColumnBase>(0)) }, { "valid row", false }, { "policy", 0x200 } });
    }
    {
        // This constructor takes no activation policy, and the getter then reports 0.
        EditorLinkEventArgs a(fake<GridColumnBase>(0), GridRow(), "mailto:x");
        QTest::newRow("EditorLinkEventArgs")
            << with(base(a), { { "column", ptr(a.column()) },
                               { "policy", int(a.activationPolicy()) },
                               { "anchor", a.anchor() } })
            << with(unhandled, { { "column", ptr(fake<GridColumnBase>(0)) }, { "policy", 0 }, { "anchor", "mailto:x" } });
    }
    {
        // The editing value comes before the edit value, and 7 and 3 tell the two apart. The
        // object starts as valid but already carries a hint, so a receiver that only clears the
        // valid flag still gives the user a text.
        EditorValidationEventArgs a(fake<GridEditor>(4), 7, 3);
        QTest::newRow("EditorValidationEventArgs")
            << with(base(a), { { "editor", ptr(a.editor()) },
                               { "valid", a.isValueValid() },
                               { "hint", a.errorHint() },
                               { "editing", a.editingValue() },
                               { "edit", a.editValue() },
                               { "replaced", a.isEditingValueChanged() } })
            << with(unhandled, { { "editor", ptr(fake<GridEditor>(4)) },
                                 { "valid", true },
                                 { "hint", "Validation Error" },
                                 { "editing", 7 },
                                 { "edit", 3 },
                                 { "replaced", false } });
    }
    {
        // The text starts empty although a value is present: it is up to a receiver to fill it in.
        EditorValueToTextEventArgs a(fake<GridEditorRepository>(5), 2.5);
        QTest::newRow("EditorValueToTextEventArgs")
            << with(base(a), { { "repository", ptr(a.repository()) }, { "value", a.value() }, { "text", a.text() } })
            << with(unhandled, { { "repository", ptr(fake<GridEditorRepository>(5)) }, { "value", 2.5 }, { "text", QString() } });
    }
    // Both summary classes share these. The alignment is cast to int here and in the lambda below,
    // so both sides hold the same type.
    const QVariantMap summaryDefaults{ { "textColor", QColor(Qt::transparent) },
                                       { "backgroundColor", QColor(Qt::transparent) },
                                       { "alignment", int(Qt::AlignRight | Qt::AlignVCenter) } };
    // Takes the base class by reference, so the group variant goes through the same getters and
    // adds just its group column.
    const auto summary = [](const SummaryTextEventArgs &a) {
        return QVariantMap{ { "handled", a.isHandled() },
                            { "binding", ptr(a.dataBinding()) },
                            { "type", int(a.type()) },
                            { "value", a.value() },
                            { "text", a.text() },
                            { "textColor", a.textColor() },
                            { "backgroundColor", a.backgroundColor() },
                            { "alignment", int(a.textAlignment()) } };
    };
    {
        SummaryTextEventArgs a(fake<GridModelDataBinding>(6), GridSummary::Sum, 12, "12");
        QTest::newRow("SummaryTextEventArgs")
            << summary(a)
            << with(with(unhandled, summaryDefaults), { { "binding", ptr(fake<GridModelDataBinding>(6)) },
                                                        { "type", int(GridSummary::Sum) },
                                                        { "value", 12 },
                                                        { "text", "12" } });
    }
    {
        // The value 3 comes before the group column 2.
        SummaryGroupTextEventArgs a(fake<GridModelDataBinding>(6), GridSummary::Count, 3, 2, "3");
        QTest::newRow("SummaryGroupTextEventArgs")
            << with(summary(a), { { "group column", a.modelGroupColumn() } })
            << with(with(unhandled, summaryDefaults), { { "binding", ptr(fake<GridModelDataBinding>(6)) },
                                                        { "type", int(GridSummary::Count) },
                                                        { "value", 3 },
                                                        { "text", "3" },
                                                        { "group column", 2 } });
    }
    {
        // An invalid row gives an invalid index; rowIndexes() covers the valid case.
        PreviewRowArgs a(GridRow(), fake<QWidget>(7));
        QTest::newRow("PreviewRowArgs")
            << with(base(a), { { "widget", ptr(a.widget()) }, { "index valid", a.index().isValid() } })
            << with(unhandled, { { "widget", ptr(fake<QWidget>(7)) }, { "index valid", false } });
    }
    {
        // A button index of -1 is kept and not clamped to 0.
        CellButtonClickEventArgs a(-1, fake<GridTableColumn>(2), GridRow());
        QTest::newRow("CellButtonClickEventArgs")
            << with(base(a), { { "button", a.buttonIndex() }, { "column", ptr(a.column()) }, { "valid row", a.row().isValid() } })
            << with(unhandled, { { "button", -1 }, { "column", ptr(fake<GridTableColumn>(2)) }, { "valid row", false } });
    }
    {
        // The model index needs a valid row, so it is invalid here even though column 3 is given.
        // The button starts enabled.
        CellButtonEventArgs a(GridRow(), 3, 1);
        QTest::newRow("CellButtonEventArgs")
            << with(base(a), { { "column", a.columnIndex() },
                               { "button", a.buttonIndex() },
                               { "enabled", a.isEnabled() },
                               { "index valid", a.modelIndex().isValid() } })
            << with(unhandled, { { "column", 3 }, { "button", 1 }, { "enabled", true }, { "index valid", false } });
    }
    // Used for DragArgs as well, which adds its indexes and pixmap to what DragDropArgs reports.
    const auto drag = [](const DragDropArgs &a) {
        return QVariantMap{ { "handled", a.isHandled() },
                            { "mime", ptr(a.mimeData()) },
                            { "supported", int(a.supportedDropActions()) },
                            { "default", int(a.defaultDropAction()) },
                            { "row", a.row() },
                            { "column", a.column() },
                            { "parent valid", a.parentIndex().isValid() },
                            { "accepted", a.isAccepted() } };
    };
    // Row and column are left out because the two constructors set them differently: 4 and 1 as
    // passed for DragDropArgs, -1 and -1 for DragArgs.
    const QVariantMap dragDefaults{ { "handled", false },
                                    { "mime", ptr(fake<QMimeData>(1)) },
                                    { "supported", int(Qt::CopyAction | Qt::MoveAction) },
                                    { "default", int(Qt::CopyAction) },
                                    { "parent valid", false },
                                    { "accepted", true } };
    {
        DragDropArgs a(fake<QMimeData>(1), 4, 1, QModelIndex());
        QTest::newRow("DragDropArgs") << drag(a) << with(dragDefaults, { { "row", 4 }, { "column", 1 } });
    }
    {
        // With mime data alone there is no drop position, so row and column are both -1 and the
        // parent is invalid.
        DragArgs a(fake<QMimeData>(1));
        QTest::newRow("DragArgs")
            << with(drag(a), { { "indexes", a.indexes().size() }, { "pixmap null", a.pixmap().isNull() } })
            << with(dragDefaults, { { "row", -1 }, { "column", -1 }, { "indexes", 0 }, { "pixmap null", true } });
    }
    {
        GridCustomDrawEventArgs a(fake<QPainter>(2), fake<GridCellButtonStyleOption>(3));
        QTest::newRow("GridCustomDrawEventArgs")
            << with(base(a), { { "painter", ptr(a.painter()) }, { "option", ptr(a.option()) } })
            << with(unhandled, { { "painter", ptr(fake<QPainter>(2)) }, { "option", ptr(fake<GridCellButtonStyleOption>(3)) } });
    }
}

void tst_GridEventArgs::defaults()
{
    QFETCH(QVariantMap, actual);
    QFETCH(QVariantMap, expected);
    // Map equality covers keys as well as values, so a key missing on one side fails the row.
    // String literals become QString variants and compare equal to what the getters return.
    QCOMPARE(actual, expected);
}

void tst_GridEventArgs::setters()
{
    // What receivers write is what the emitter reads back, and nothing else
    // moves with it.
    EditorValidationEventArgs validation(nullptr, 5, 5);
    // Old and new value are both 5, so the flag has to record the call and cannot come from
    // comparing values.
    validation.setEditingValue(5);
    QVERIFY(validation.isEditingValueChanged()); // the same value still counts as replaced
    validation.setValueValid(false);
    // An empty hint is kept as given and does not fall back to the default text.
    validation.setErrorHint(QString());
    QVERIFY(!validation.isValueValid());
    QVERIFY(validation.errorHint().isEmpty());
    QCOMPARE(validation.editValue(), QVariant(5));

    SummaryTextEventArgs summary(nullptr, GridSummary::Avg, 2.5, "2.5");
    // Two of the three style properties are changed; the background is left alone to show that it
    // stays transparent.
    summary.setTextColor(Qt::red);
    summary.setTextAlignment(Qt::AlignLeft);
    QCOMPARE(summary.textColor(), QColor(Qt::red));
    QCOMPARE(summary.backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(summary.textAlignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(summary.text(), QStringLiteral("2.5"));

    // Declared before dragArgs, so it outlives the object that points to it.
    QMimeData mime;
    DragArgs dragArgs(nullptr);
    dragArgs.setMimeData(&mime);
    dragArgs.setAccepted(false);
    dragArgs.setDefaultDropAction(Qt::MoveAction);
    dragArgs.setPixmap(QPixmap(3, 3));
    QCOMPARE(dragArgs.mimeData(), &mime);
    QVERIFY(!dragArgs.isAccepted());
    QCOMPARE(dragArgs.defaultDropAction(), Qt::MoveAction);
    // Making Move the default leaves the set of supported actions as it was.
    QCOMPARE(dragArgs.supportedDropActions(), Qt::DropActions(Qt::CopyAction | Qt::MoveAction));
    QCOMPARE(dragArgs.pixmap().size(), QSize(3, 3));

    ErrorEventArgs error(nullptr, "Title", "Old");
    error.setDescription("New");
    QCOMPARE(error.description(), QStringLiteral("New"));
    QCOMPARE(error.error(), QStringLiteral("Title"));
}

void tst_GridEventArgs::rowRemovingIndexes_data()
{
    // i is a position in the list of removed rows, not a model row. With the list 1, 4, 6,
    // position 0 stands for model row 1 and position 2 for row 6.
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("modelRow"); // -1: an invalid index

    QTest::newRow("first") << 0 << 1;
    QTest::newRow("last") << 2 << 6;
    QTest::newRow("one past the end") << 3 << -1;
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("far beyond") << 1000 << -1;
}

void tst_GridEventArgs::rowRemovingIndexes()
{
    QFETCH(int, i);
    QFETCH(int, modelRow);

    GridBase grid;
    // The view is initialized before it becomes the root view, and gets its model last. The test
    // does not delete it.
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    // Eight rows make 7 the last valid one, which the appended entry below relies on.
    QStandardItemModel model(8, 2);
    view->setModel(&model);

    QList<int> rows{ 1, 4, 6 };
    RowRemovingEventArgs args(view, rows);
    const QModelIndex index = args.index(i);
    // Positions outside the list must give an invalid index instead of reading past its ends.
    if (modelRow < 0) {
        QVERIFY(!index.isValid());
    } else {
        QCOMPARE(index, model.index(modelRow, 0));
    }

    // The object looks at the emitter's list, not at a copy.
    rows.append(7);
    // The list is now 1, 4, 6, 7, so position 3, invalid a moment ago, gives model row 7. This is
    // checked again for each data row, whatever i was.
    QCOMPARE(args.count(), 4);
    QCOMPARE(args.index(3), model.index(7, 0));
}

void tst_GridEventArgs::rowIndexes()
{
    GridBase grid;
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    QStandardItemModel model(5, 3);
    view->setModel(&model);
    // The row comes from the controller and is therefore tied to the model; a default GridRow
    // would give invalid indexes only.
    const GridRow row = view->modelController()->getGridRow(2);
    QVERIFY(row.isValid());

    PreviewRowArgs preview(row, nullptr);
    QCOMPARE(preview.index(), row.modelIndex(0));
    QCOMPARE(preview.index().column(), 0);

    // The button's cell is rebuilt from the row, so it follows the row.
    CellButtonEventArgs button(row, 1, 0);
    // Row 2, column 1 and button 0 are all different, so a mix-up between the getters would show.
    QCOMPARE(button.row().rowIndex(), 2);
    QCOMPARE(button.columnIndex(), 1);
}

// Creates the application object before the tests run; the QPixmap in setters() needs one with GUI
// support.
QTEST_MAIN(tst_GridEventArgs)
#include "tst_grideventargs.moc"
