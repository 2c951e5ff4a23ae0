// SPDX-License-Identifier: MIT
#include <filterdialog.h>
#include <grid.h>
#include <gridcolumn.h>
#include <griddelegateadaptereditor.h>
#include <grideditorrepository.h>
#include <grideditorwidgetcontainer.h>
#include <grideventargs.h>
#include <gridfilter.h>
#include <gridfilterdialoginterface_p.h>
#include <gridfiltercondition.h>
#include <gridmodeldatabinding.h>
#include <gridtableview.h>
#include <gridviewoptions.h>
#include <gridtableviewprimitive.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyleditemdelegate.h>
#include <QtWidgets/qtooltip.h>

#include <functional>
#include <memory>

using Cond = GridFilterCondition;

namespace
{
// Columns: 0 name, 1 amount, 2 date, 3 flag, 4 colour.
std::unique_ptr<QStandardItemModel> makeModel()
{
    // "beta" stands at rows 1 and 5, so an Equal filter on it must let two rows through. "epsilon"
    // is the one name without an "a", which the Like and Not Like rows of conditionTable depend
    // on. Changing this list changes the expected names there.
    const QStringList names = { "alpha", "beta", "gamma", "delta", "epsilon", "beta" };
    auto model = std::make_unique<QStandardItemModel>(int(names.size()), 5);
    model->setHorizontalHeaderLabels({ "Name", "Amount", "Date", "Flag", "Colour" });
    for (int r = 0; r < names.size(); ++r) {
        model->setData(model->index(r, 0), names.at(r));
        // Amounts run 0, 10, ... 50, dates run from 1 to 6 January 2020, and the flag is true on
        // rows 0, 2 and 4. The hues end at 250, inside the 0 to 359 range that fromHsv accepts.
        model->setData(model->index(r, 1), 10 * r);
        model->setData(model->index(r, 2), QDate(2020, 1, 1).addDays(r));
        model->setData(model->index(r, 3), r % 2 == 0);
        model->setData(model->index(r, 4), QColor::fromHsv(r * 50, 200, 200));
    }
    return model;
}

// Owns the model and the grid that shows it. The destructor body deletes the grid before the
// members go, so the view is gone by the time the model is destroyed. Tests that delete the grid
// themselves are covered too: the QPointer is then null and deleting null does nothing.
struct Fixture
{
    // Pass false when a test merely inspects objects; the grid is then never shown and the wait
    // for exposure is skipped. The view is created and bound to the model either way.
    explicit Fixture(bool show = true)
        : model(makeModel())
        , grid(new Grid)
    {
        grid->resize(640, 360);
        grid->setViewType(Grid::TableView);
        // The root view exists in the wanted kind after setViewType, so the cast has to follow
        // that call.
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        if (show) {
            grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(grid));
        }
    }
    ~Fixture() { delete grid.data(); }

    GridColumn *column(int c) const { return qobject_cast<GridColumn *>(view->getColumn(c)); }
    // The rows the filter lets through, by name.
    QStringList shownNames() const
    {
        // Walks the source model rather than the view's rows, so the result is in model order and
        // keeps duplicates. With an inactive filter each row counts as shown, whatever condition
        // is installed.
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (!view->filter()->isActive() || view->filter()->validateIndex(model->index(r, 0)))
                out << model->index(r, 0).data().toString();
        }
        return out;
    }

    std::unique_ptr<QStandardItemModel> model;
    // A QPointer, because some tests delete the grid in the middle of a modal run and then check
    // that this has become null.
    QPointer<Grid> grid;
    // Borrowed from the grid and not tracked: once the grid is deleted this pointer dangles, so
    // the tests that delete it look at grid and at their own QPointers afterwards.
    GridTableView *view = nullptr;
};

// Gives null when the hosted editor is of another kind, such as a spin box. Callers that type text
// therefore need a column whose editor is a line edit.
QLineEdit *lineEditOf(GridEditorWidgetContainer *container)
{
    return qobject_cast<QLineEdit *>(container->editorWidget());
}

// Types as the user does, so the editor sees a user edit.
void typeText(GridEditorWidgetContainer *container, const QString &text)
{
    QLineEdit *edit = lineEditOf(container);
    QVERIFY(edit);
    // With the old text selected, the first key replaces it instead of adding to it. An empty
    // string sends no key at all and so leaves the old text in place.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The widget's own state: as an editor site the container always answers
// enabled.
bool widgetEnabled(QWidget *widget)
{
    // The parameter type does the work: isEnabled is not virtual in QWidget, so calling through a
    // QWidget pointer reaches the widget's flag and not the container's own answer.
    return widget->isEnabled();
}

void chooseColumn(FilterDialog *dialog, int row, int columnIndex)
{
    QComboBox *box = dialog->columnComboBox(row);
    // Looks up by the column index stored as item data, not by position. With column 2 left out of
    // the list, column 3 sits at item 2, so using the index as a position would pick the wrong
    // column.
    const int item = box->findData(columnIndex);
    // By default a failed QVERIFY records the failure and returns from this helper alone; the
    // calling test carries on with the column unchanged.
    QVERIFY(item >= 0);
    box->setCurrentIndex(item);
}

void chooseOperator(FilterDialog *dialog, int row, Cond::ValueOperator op)
{
    QComboBox *box = dialog->operatorComboBox(row);
    // The operators are stored as int in the item data, hence the cast before the search.
    const int item = box->findData(int(op));
    QVERIFY(item >= 0);
    box->setCurrentIndex(item);
}

// Flat picture of one child of a filter group, so tests can compare plain fields. Column -1
// together with FilterUndefined marks a child that is not a value condition.
struct ValueSpec
{
    int column;
    Cond::ValueOperator op;
    QVariant value;
};

// The value conditions of a group, as (column, operator, value).
QList<ValueSpec> valuesOf(const GridFilterGroupCondition *group)
{
    QList<ValueSpec> out;
    for (int i = 0; i < group->count(); ++i) {
        auto *value = dynamic_cast<GridFilterValueCondition *>(group->getCondition(i));
        // A child of another kind still gets an entry, so the list has as many entries as the
        // group has children and a size check covers both.
        if (value == nullptr) {
            out.append({ -1, Cond::FilterUndefined, QVariant() });
            continue;
        }
        // Takes just the first value of a condition; one without values yields an invalid
        // QVariant.
        out.append({ value->modelColumn(), value->valueOperator(),
                     value->values().isEmpty() ? QVariant() : *value->values().cbegin() });
    }
    return out;
}

// Runs code once the next modal loop has started.
void whenModal(std::function<void()> code)
{
    // Has to be called before the code that opens the dialog, since that call blocks in its own
    // event loop and the timer fires inside it. The callbacks capture locals of the test by
    // reference, which works because the blocking call keeps the test's frame alive while they
    // run.
    QTimer::singleShot(0, qApp, [code]() {
        // The loop may not have shown the dialog yet on the first turn.
        if (QApplication::activeModalWidget() == nullptr) {
            // Tries again on the next turn of the event loop until a modal widget is active, so
            // the code never meets a dialog that is not up yet.
            whenModal(code);
            return;
        }
        code();
    });
}

// Gives the delegate adapter editor a widget of a known class, so containerHostsEditorKind can
// expect a QSpinBox for that kind.
class SpinDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Ownership goes to the parent through Qt's parent and child rule.
        return new QSpinBox(parent);
    }
};
} // namespace

// QFETCH and addColumn pass these enums through QVariant, which needs them known as metatypes. The
// macro belongs at global scope and ahead of the first use in a test column.
Q_DECLARE_METATYPE(Cond::ValueOperator)
Q_DECLARE_METATYPE(Cond::GroupOperator)

class tst_GridFilterDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the private slots by introspection and runs them in the order declared here. A
    // slot whose name ends in _data fills the table for the test of the same name and is not run
    // as a test itself.
    void operatorChooser();
    void columnChooserListsFilterableColumns();
    void preselectsColumn_data();
    void preselectsColumn();
    void conditionTable_data();
    void conditionTable();
    void searchInResultsAddsOrReplaces_data();
    void searchInResultsAddsOrReplaces();
    void resetKeepsFirstRow();
    void refusedValueKeepsDialogAndTree();
    void noFilterableColumn();

    void containerHostsEditorKind_data();
    void containerHostsEditorKind();
    void containerSwitchesColumn();
    void containerStartsFromDefault();
    void containerReadsLookupValue_data();
    void containerReadsLookupValue();
    void containerEmptyAndGoneColumn();

    void centring_data();
    void centring();
    void acceptInstallsFilter();
    void cancelKeepsOrDeletesDialog_data();
    void cancelKeepsOrDeletesDialog();
    void hideFilterPanelDeletesDialog();
    void filterActionOpensDialog();

    void gridDeletedWhileOpen();
    void gridDeletedFromValidation();
    void columnRemovedWhileKept();

    void rightToLeft();
};

void tst_GridFilterDialog::operatorChooser()
{
    QComboBox box;
    // Static, so the list can be checked on a bare combo box with no grid or dialog.
    FilterDialog::fillOperatorComboBox(&box);
    const QList<QPair<QString, Cond::ValueOperator>> expected = {
        { "Equal", Cond::FilterEqual },        { "Not Equal", Cond::FilterNotEqual },
        { "Like", Cond::FilterLike },          { "Not Like", Cond::FilterNotLike },
        { "Less", Cond::FilterLess },          { "Less or Equal", Cond::FilterLessEqual },
        { "Greater", Cond::FilterGreater },    { "Greater or Equal", Cond::FilterGreaterEqual },
    };
    // Checked before the loop, which indexes the expected list by the box's own count and would
    // run past its end if the box had more items.
    QCOMPARE(box.count(), expected.size());
    for (int i = 0; i < box.count(); ++i) {
        QCOMPARE(box.itemText(i), expected.at(i).first);
        QCOMPARE(box.itemData(i).toInt(), int(expected.at(i).second));
    }
}

void tst_GridFilterDialog::columnChooserListsFilterableColumns()
{
    Fixture f(false);
    // Hiding a column's filter button is what takes it out of the chooser. The five columns become
    // four items, and from item 2 on the position no longer equals the column index: item 2 holds
    // column 3 and item 3 holds column 4.
    f.column(2)->setFilterButtonVisible(false);
    // The caption replaces the model's header text "Colour" in the chooser, as the check on item 3
    // shows.
    f.column(4)->setCaption("Shade");
    FilterDialog dialog(f.view, nullptr, f.grid);
    for (int row = 0; row < 2; ++row) {
        QComboBox *box = dialog.columnComboBox(row);
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemData(0).toInt(), 0);
        QCOMPARE(box->itemData(1).toInt(), 1);
        QCOMPARE(box->itemData(2).toInt(), 3);
        QCOMPARE(box->itemData(3).toInt(), 4);
        QCOMPARE(box->itemText(3), QStringLiteral("Shade"));
        // The first item is chosen and its column hosted.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(dialog.valueEditor(row)->column(), f.column(0));
    }
    // The second row starts disabled, although its column is already chosen and its editor hosted.
    // It stays so until a join is picked with one of the radio buttons.
    QVERIFY(!dialog.columnComboBox(1)->isEnabled());
    QVERIFY(!widgetEnabled(dialog.valueEditor(1)));
    QVERIFY(dialog.columnComboBox(0)->isEnabled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Custom Filter"));
    QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->text(), QStringLiteral("Reset"));
    QVERIFY(!dialog.orButton()->isChecked() && !dialog.andButton()->isChecked()
            && !dialog.andNotButton()->isChecked());
}

void tst_GridFilterDialog::preselectsColumn_data()
{
    QTest::addColumn<int>("columnIndex");
    QTest::addColumn<int>("expectedColumn");
    // Column 2 loses its filter button in the test, 17 lies beyond the five columns and -1 names
    // none. These three leave the choice at the first item, column 0, while 3 is offered and
    // taken.
    QTest::newRow("offered") << 3 << 3;
    QTest::newRow("not filterable") << 2 << 0;
    QTest::newRow("out of range") << 17 << 0;
    QTest::newRow("none") << -1 << 0;
}

void tst_GridFilterDialog::preselectsColumn()
{
    QFETCH(int, columnIndex);
    QFETCH(int, expectedColumn);
    Fixture f(false);
    f.column(2)->setFilterButtonVisible(false);
    FilterDialog dialog(f.view, nullptr, f.grid);
    dialog.setCurrentColumnIndex(columnIndex);
    // The preselection applies to both rows, even though the second is disabled at this point.
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(dialog.columnComboBox(row)->currentData().toInt(), expectedColumn);
        QCOMPARE(dialog.valueEditor(row)->column(), f.column(expectedColumn));
    }
}

void tst_GridFilterDialog::conditionTable_data()
{
    QTest::addColumn<Cond::ValueOperator>("op1");
    QTest::addColumn<QString>("value1");
    // none, or, and, andnot, reset (a join chosen, then Reset)
    QTest::addColumn<QString>("join");
    QTest::addColumn<Cond::ValueOperator>("op2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<Cond::GroupOperator>("expectedGroup");
    QTest::addColumn<int>("expectedChildren");
    QTest::addColumn<QStringList>("expectedShown");

    const auto E = Cond::FilterEqual;
    // "gamma" is never typed here: without a join the test skips the second row, so one child
    // remains and the group operator stays at its initial AND. Rows 1 and 5 match.
    QTest::newRow("one row keeps AND") << E << "beta" << "none" << E << "gamma" << Cond::FilterAnd << 1
                                       << QStringList{ "beta", "beta" };
    // The names come back in model order, not grouped by condition: beta at row 1, gamma at row 2,
    // beta at row 5.
    QTest::newRow("OR") << E << "beta" << "or" << E << "gamma" << Cond::FilterOr << 2
                        << QStringList{ "beta", "gamma", "beta" };
    // Like "ta" lets through beta, delta and beta; Not Equal "beta" then removes both betas and
    // leaves delta.
    QTest::newRow("AND") << Cond::FilterLike << "ta" << "and" << Cond::FilterNotEqual << "beta" << Cond::FilterAnd
                         << 2 << QStringList{ "delta" };
    // Five rows contain an "a": alpha, beta, gamma, delta and the second beta. The group keeps
    // those that match the first child and fail the second, so the two betas drop out.
    QTest::newRow("AND NOT") << Cond::FilterLike << "a" << "andnot" << E << "beta" << Cond::FilterNot << 2
                             << QStringList{ "alpha", "gamma", "delta" };
    // The second row is filled in before Reset is clicked, so this shows that its value does not
    // leak into the tree and that the operator returns to AND.
    QTest::newRow("reset drops row 2") << E << "gamma" << "reset" << E << "beta" << Cond::FilterAnd << 1
                                       << QStringList{ "gamma" };
    QTest::newRow("not like") << Cond::FilterNotLike << "a" << "none" << E << "" << Cond::FilterAnd << 1
                              << QStringList{ "epsilon" };
}

void tst_GridFilterDialog::conditionTable()
{
    QFETCH(Cond::ValueOperator, op1);
    QFETCH(QString, value1);
    QFETCH(QString, join);
    QFETCH(Cond::ValueOperator, op2);
    QFETCH(QString, value2);
    QFETCH(Cond::GroupOperator, expectedGroup);
    QFETCH(int, expectedChildren);
    QFETCH(QStringList, expectedShown);

    Fixture f;
    FilterDialog dialog(f.view, nullptr, f.grid);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseOperator(&dialog, 0, op1);
    typeText(dialog.valueEditor(0), value1);
    // "reset" has no branch of its own and falls through to the AND button, so Reset is then
    // tested from a state in which a join was chosen.
    QRadioButton *radio = join == "or" ? dialog.orButton()
        : join == "andnot"            ? dialog.andNotButton()
        : join == "none"              ? nullptr
                                      : dialog.andButton();
    if (radio) {
        QTest::mouseClick(radio, Qt::LeftButton);
        QVERIFY(radio->isChecked());
        // Picking a join enables the second row, and that has to happen before its operator and
        // value can be driven as a user would.
        QVERIFY(dialog.columnComboBox(1)->isEnabled());
        chooseOperator(&dialog, 1, op2);
        typeText(dialog.valueEditor(1), value2);
    }
    if (join == "reset")
        QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);

    // Created before the click so that it catches the signal; the spy records nothing that was
    // emitted earlier.
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The dialog keeps hold of this tree, which is why the filter further down is given a clone
    // and not the same pointer.
    GridFilterGroupCondition *tree = dialog.condition();
    QCOMPARE(tree->groupOperator(), expectedGroup);
    const QList<ValueSpec> values = valuesOf(tree);
    // Also guards the at() calls that follow, which need at least one entry, and two when a second
    // row is expected.
    QCOMPARE(values.size(), expectedChildren);
    QCOMPARE(values.at(0).column, 0);
    QCOMPARE(values.at(0).op, op1);
    QCOMPARE(values.at(0).value.toString(), value1);
    if (expectedChildren == 2) {
        QCOMPARE(values.at(1).op, op2);
        QCOMPARE(values.at(1).value.toString(), value2);
    }

    // The tree does what it says on the model's rows.
    f.view->filter()->setCondition(static_cast<GridFilterGroupCondition *>(tree->clone()));
    // An inactive filter lets each row through in shownNames, so without this the comparison would
    // see all six names.
    f.view->filter()->setActive(true);
    QCOMPARE(f.shownNames(), expectedShown);
}

void tst_GridFilterDialog::searchInResultsAddsOrReplaces_data()
{
    QTest::addColumn<bool>("searchInResults");
    QTest::addColumn<int>("expectedChildren");
    // The starting tree holds two values. Replacing leaves the new one alone, which gives 1;
    // adding puts it after them, which gives 3.
    QTest::newRow("replaces") << false << 1;
    QTest::newRow("adds") << true << 3;
}

void tst_GridFilterDialog::searchInResultsAddsOrReplaces()
{
    QFETCH(bool, searchInResults);
    QFETCH(int, expectedChildren);
    Fixture f;
    // A filter already in place: the dialog starts from a copy of it.
    auto *start = new GridFilterGroupCondition(f.view->filter());
    start->addValue(0, Qt::DisplayRole, QStringLiteral("alpha"));
    start->addValue(0, Qt::DisplayRole, QStringLiteral("beta"));
    // OR differs from the AND that a dialog started without a condition ends up with, so the later
    // check can tell a kept operator from a default one.
    start->setGroupOperator(Cond::FilterOr);
    f.view->filter()->setCondition(start);

    FilterDialog dialog(f.view, f.view->filter()->condition(), f.grid);
    // Different pointers with the same two children: the dialog edits its own tree and the view's
    // filter does not change while it is open.
    QVERIFY(dialog.condition() != f.view->filter()->condition());
    QCOMPARE(dialog.condition()->count(), 2);
    dialog.searchInResultsCheckBox()->setChecked(searchInResults);
    typeText(dialog.valueEditor(0), QStringLiteral("gamma"));
    // Runs the acceptance path directly, so the dialog need not be shown or clicked.
    dialog.dialogOk();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<ValueSpec> values = valuesOf(dialog.condition());
    QCOMPARE(values.size(), expectedChildren);
    // New conditions go to the end of the group, so the typed value is last whether the old ones
    // were kept or dropped.
    QCOMPARE(values.last().value.toString(), QStringLiteral("gamma"));
    // A single row keeps the join of the tree it started from.
    QCOMPARE(dialog.condition()->groupOperator(), Cond::FilterOr);
    // The view's own tree is untouched by the dialog.
    QCOMPARE(f.view->filter()->condition()->count(), 2);
}

void tst_GridFilterDialog::resetKeepsFirstRow()
{
    Fixture f;
    // The amounts are integers, but the test types letters and reads them back through a
    // QLineEdit, so the column is set to the plain text editor first.
    f.column(1)->setEditorType(GridEditor::String);
    FilterDialog dialog(f.view, nullptr, f.grid);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The column comes before the text, because changing the column replaces the hosted editor and
    // anything typed into it.
    chooseColumn(&dialog, 0, 1);
    typeText(dialog.valueEditor(0), QStringLiteral("keep"));
    dialog.searchInResultsCheckBox()->setChecked(true);
    QTest::mouseClick(dialog.andNotButton(), Qt::LeftButton);
    QVERIFY(widgetEnabled(dialog.valueEditor(1)));

    // Reset clears the join and disables the second row. It leaves the dialog open and keeps the
    // first row's column and text as well as the search-in-results check box.
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.andNotButton()->isChecked());
    QVERIFY(!dialog.orButton()->isChecked());
    QVERIFY(!dialog.andButton()->isChecked());
    QVERIFY(!dialog.columnComboBox(1)->isEnabled());
    QVERIFY(!dialog.operatorComboBox(1)->isEnabled());
    QVERIFY(!widgetEnabled(dialog.valueEditor(1)));
    QVERIFY(dialog.searchInResultsCheckBox()->isChecked());
    QCOMPARE(dialog.columnComboBox(0)->currentData().toInt(), 1);
    QCOMPARE(lineEditOf(dialog.valueEditor(0))->text(), QStringLiteral("keep"));
    // The radio buttons are exclusive again after the reset.
    QTest::mouseClick(dialog.orButton(), Qt::LeftButton);
    // Qt does not let the checked button of an exclusive group simply be unchecked, so clearing
    // all three means lifting exclusivity for a moment. Clicking OR and then AND shows that it is
    // back: the second click has to clear the first button.
    QTest::mouseClick(dialog.andButton(), Qt::LeftButton);
    QVERIFY(!dialog.orButton()->isChecked());
    QVERIFY(dialog.andButton()->isChecked());
}

void tst_GridFilterDialog::refusedValueKeepsDialogAndTree()
{
    Fixture f;
    // Validation is switched on in the column's editor settings, so that the handler connected
    // next has a say in each value taken from the editors.
    f.column(0)->editorRepository()->setValidationEnabled(true);
    QString refuse = QStringLiteral("bad");
    // Both rows host column 0, so both values pass through this handler: "alpha" is let through
    // and "bad" is refused with a hint.
    QObject::connect(f.view, &GridViewBase::editorValidating, f.view, [&refuse](EditorValidationEventArgs *args) {
        args->setHandled(true);
        const bool valid = args->editingValue().toString() != refuse;
        args->setValueValid(valid);
        if (!valid)
            args->setErrorHint(QStringLiteral("not this one"));
    });

    FilterDialog dialog(f.view, nullptr, f.grid);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With this on, earlier conditions are kept instead of replaced. If the refused run left
    // "alpha" behind, it would stay, and the second run would end with three children instead of
    // two.
    dialog.searchInResultsCheckBox()->setChecked(true);
    typeText(dialog.valueEditor(0), QStringLiteral("alpha"));
    QTest::mouseClick(dialog.orButton(), Qt::LeftButton);
    typeText(dialog.valueEditor(1), QStringLiteral("bad"));

    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.dialogOk();
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());
    // Nothing of the refused run is in the tree, not even the valid row.
    QCOMPARE(dialog.condition()->count(), 0);
    // The hint set by the handler reaches the user as a tool tip.
    QCOMPARE(QToolTip::text(), QStringLiteral("not this one"));

    typeText(dialog.valueEditor(1), QStringLiteral("beta"));
    dialog.dialogOk();
    // The spy has been counting since before the refused run, so 1 means that just the second
    // attempt was accepted.
    QCOMPARE(accepted.count(), 1);
    const QList<ValueSpec> values = valuesOf(dialog.condition());
    QCOMPARE(values.size(), 2);
    QCOMPARE(values.at(0).value.toString(), QStringLiteral("alpha"));
    QCOMPARE(values.at(1).value.toString(), QStringLiteral("beta"));
    QCOMPARE(dialog.condition()->groupOperator(), Cond::FilterOr);
}

void tst_GridFilterDialog::noFilterableColumn()
{
    Fixture f(false);
    // With no filter button visible, the chooser is empty and the row has no column to host.
    for (int c = 0; c < f.view->getColumnCount(); ++c)
        f.column(c)->setFilterButtonVisible(false);
    FilterDialog dialog(f.view, nullptr, f.grid);
    QCOMPARE(dialog.columnComboBox(0)->count(), 0);
    QVERIFY(dialog.valueEditor(0)->column() == nullptr);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // Without a column there is nothing to build a condition from, so OK neither closes the dialog
    // nor adds to the tree.
    dialog.dialogOk();
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(dialog.condition()->count(), 0);
}

void tst_GridFilterDialog::containerHostsEditorKind_data()
{
    QTest::addColumn<int>("type");
    // Classes are given by name and compared with QObject::inherits, which also matches base
    // classes. That is why the colour editor can be described as a QAbstractButton, and why
    // classes such as TableComboBox need no header here.
    QTest::addColumn<QByteArray>("widgetClass");
    QTest::newRow("string") << int(GridEditor::String) << QByteArray("QLineEdit");
    QTest::newRow("memo") << int(GridEditor::Memo) << QByteArray("QTextEdit");
    QTest::newRow("numeric") << int(GridEditor::Numeric) << QByteArray("QDoubleSpinBox");
    QTest::newRow("check box") << int(GridEditor::CheckBox) << QByteArray("QCheckBox");
    QTest::newRow("colour") << int(GridEditor::Color) << QByteArray("QAbstractButton");
    QTest::newRow("date time") << int(GridEditor::DateTime) << QByteArray("QDateTimeEdit");
    QTest::newRow("date") << int(GridEditor::Date) << QByteArray("QDateEdit");
    QTest::newRow("time") << int(GridEditor::Time) << QByteArray("QTimeEdit");
    QTest::newRow("progress") << int(GridEditor::ProgressBar) << QByteArray("QProgressBar");
    QTest::newRow("delegate adapter") << int(GridEditor::DelegateAdapter) << QByteArray("QSpinBox");
    QTest::newRow("combo box") << int(GridEditor::ComboBox) << QByteArray("QComboBox");
    QTest::newRow("blob") << int(GridEditor::ComboBoxBlob) << QByteArray("TextComboBox");
    QTest::newRow("picture") << int(GridEditor::Picture) << QByteArray("PictureEditorWidget");
    QTest::newRow("picture combo box") << int(GridEditor::ComboBoxPicture) << QByteArray("PictureComboBox");
    QTest::newRow("table") << int(GridEditor::Table) << QByteArray("TableComboBox");
}

void tst_GridFilterDialog::containerHostsEditorKind()
{
    QFETCH(int, type);
    QFETCH(QByteArray, widgetClass);
    Fixture f(false);
    GridColumn *column = f.column(1);
    // The editor type decides which kind of repository the column returns, so it is set before the
    // repository is fetched below.
    column->setEditorType(GridEditor::Type(type));
    SpinDelegate delegate;
    // The cast succeeds for the delegate adapter row alone; the other kinds need no delegate.
    if (auto *adapter = qobject_cast<GridDelegateAdapterEditorRepository *>(column->editorRepository()))
        adapter->setDelegate(&delegate);

    // Declared after the delegate and so destroyed before it: the container and its hosted editor
    // go with the host while the delegate still exists.
    QWidget host;
    auto *container = new GridEditorWidgetContainer(&host);
    QVERIFY(container->editorWidget() == nullptr);
    container->setColumn(column);
    QWidget *widget = container->editorWidget();
    QVERIFY(widget);
    QVERIFY2(widget->inherits(widgetClass), widget->metaObject()->className());
    QCOMPARE(widget->parentWidget(), container);
    QVERIFY(container->editor()->isEditMode());
    // The container passes on the size limits and the hint of the widget it hosts, so a layout
    // treats it as if it were that widget.
    QCOMPARE(container->minimumSize(), widget->minimumSize());
    QCOMPARE(container->maximumSize(), widget->maximumSize());
    QCOMPARE(container->sizeHint(), widget->sizeHint());
    container->resize(150, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The widget fills the whole container, starting at its origin, after the resize to 150 by 30
    // and whatever the platform makes of it.
    QCOMPARE(widget->geometry(), QRect(0, 0, container->width(), container->height()));
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
}

void tst_GridFilterDialog::containerSwitchesColumn()
{
    Fixture f(false);
    f.column(2)->setEditorType(GridEditor::Date);
    GridEditorWidgetContainer container;
    container.setColumn(f.column(0));
    // QPointers, since the test needs to see when the editor and its widget are destroyed, and
    // these turn null at that moment.
    QPointer<QWidget> text = container.editorWidget();
    QPointer<GridEditor> textEditor = container.editor();
    QVERIFY(qobject_cast<QLineEdit *>(text));
    container.setColumn(f.column(2));
    // The previous editor is gone at once, its widget once control is
    // back in the event loop.
    QVERIFY(textEditor == nullptr);
    QTRY_VERIFY(text == nullptr);
    QWidget *date = container.editorWidget();
    QVERIFY(date && date->inherits("QDateEdit"));
    // The limits must follow the new editor; values left from the line edit would give the date
    // editor the wrong bounds.
    QCOMPARE(container.minimumSize(), date->minimumSize());
    QCOMPARE(container.maximumSize(), date->maximumSize());
    // Direct children only, because a QDateEdit has a line edit of its own inside, which a
    // recursive search would count as a leftover.
    QCOMPARE(container.findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 0);

    // An empty container falls back on a line edit's size.
    container.setColumn(nullptr);
    QVERIFY(container.editor() == nullptr && container.editorWidget() == nullptr);
    // A temporary line edit supplies the expected size, so the check holds under any style and
    // font.
    QCOMPARE(container.sizeHint(), QLineEdit().sizeHint());
}

void tst_GridFilterDialog::containerStartsFromDefault()
{
    Fixture f(false);
    // The column's editor settings write their own defaults when made.
    QVERIFY(f.column(0)->editorRepository());
    GridModelDataBinding *binding = f.column(0)->dataBinding();
    // The default is stored under the binding's edit role, and the container's new editor then
    // starts from it without any cell being involved.
    binding->setDefaultValue(QStringLiteral("preset"), binding->editRole());
    GridEditorWidgetContainer container;
    container.setColumn(f.column(0));
    QCOMPARE(lineEditOf(&container)->text(), QStringLiteral("preset"));
    // A starting value of another type shows that the call really writes its result.
    QVariant value = 42;
    QVERIFY(container.getEditorValue(value));
    QCOMPARE(value.toString(), QStringLiteral("preset"));
}

void tst_GridFilterDialog::containerReadsLookupValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("found") << "k20" << QVariant(QStringLiteral("Twenty"));
    QTest::newRow("other") << "k10" << QVariant(QStringLiteral("Ten"));
    // A key missing from the lookup model gives an invalid QVariant, not the typed text.
    QTest::newRow("not found") << "k30" << QVariant();
}

void tst_GridFilterDialog::containerReadsLookupValue()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    Fixture f(false);
    QStandardItemModel lookup(2, 2);
    lookup.setData(lookup.index(0, 0), QStringLiteral("k10"));
    lookup.setData(lookup.index(0, 1), QStringLiteral("Ten"));
    lookup.setData(lookup.index(1, 0), QStringLiteral("k20"));
    lookup.setData(lookup.index(1, 1), QStringLiteral("Twenty"));
    GridColumn *column = f.column(0);
    column->setEditorType(GridEditor::String);
    GridModelDataBinding *binding = column->dataBinding();
    // Typed text is looked up in column 0 of the lookup model, the foreign key, and the display
    // role is read from column 1 of the row found. Typing "k20" finds row 1 and yields "Twenty".
    binding->setRelationMode(GridModelDataBinding::Relation);
    binding->setRelationModel(&lookup);
    binding->setForeignKey(0);
    binding->setRoleMapping(Qt::DisplayRole, 1);

    GridEditorWidgetContainer container;
    container.setColumn(column);
    typeText(&container, typed);
    // For the missing key the call still returns true but must clear this text. That differs from
    // a container without a column, which leaves the value alone.
    QVariant value = QStringLiteral("untouched");
    QVERIFY(container.getEditorValue(value));
    QCOMPARE(value, expected);
}

void tst_GridFilterDialog::containerEmptyAndGoneColumn()
{
    Fixture f(false);
    GridEditorWidgetContainer container;
    QVariant value = 7;
    // With nothing hosted the call succeeds and does not touch the caller's value, so success
    // alone does not mean that a value was read.
    QVERIFY(container.getEditorValue(value));
    QCOMPARE(value, QVariant(7));

    container.setColumn(f.column(0));
    typeText(&container, QStringLiteral("x"));
    // The view drops the column while the container still shows its editor.
    f.view->removeColumn(0);
    // The container notices the removal and reports neither column nor binding. Reading then
    // behaves as in an empty container: 7 survives although "x" was typed.
    QVERIFY(container.column() == nullptr);
    QVERIFY(container.dataBinding() == nullptr);
    QVERIFY(container.getEditorValue(value));
    QCOMPARE(value, QVariant(7));
}

void tst_GridFilterDialog::centring_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("hint");
    QTest::addColumn<QPoint>("expected");
    // 100 + (400 - 200) / 2 = 200 and 50 + (300 - 100) / 2 = 150.
    QTest::newRow("even") << QRect(100, 50, 400, 300) << QSize(200, 100) << QPoint(200, 150);
    // (101 - 20) / 2 is 40.5 and (51 - 20) / 2 is 15.5; integer division drops the halves and
    // gives 40 and 15.
    QTest::newRow("odd halves round down") << QRect(0, 0, 101, 51) << QSize(20, 20) << QPoint(40, 15);
    // Larger than the area: the negative halves truncate towards zero.
    QTest::newRow("larger") << QRect(10, 20, 101, 51) << QSize(200, 100) << QPoint(-39, -4);
}

void tst_GridFilterDialog::centring()
{
    QFETCH(QRect, area);
    QFETCH(QSize, hint);
    QFETCH(QPoint, expected);
    QCOMPARE(zvl_centered_dialog_pos(area, hint), expected);
}

void tst_GridFilterDialog::acceptInstallsFilter()
{
    Fixture f;
    // Switched on before the dialog runs, so that the accepted condition is recorded and the
    // history count of 1 can be checked.
    f.view->filter()->setHistoryEnabled(true);
    QSignalSpy activated(f.view, &GridViewBase::filterActivated);
    QPointer<QDialog> seen;
    QPoint seenPos;
    QSize seenHint;
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        QVERIFY(dialog);
        seen = dialog;
        // Position and hint are recorded inside the modal run, because the dialog is let go once
        // it has been accepted.
        seenPos = dialog->pos();
        seenHint = dialog->sizeHint();
        // Column 1 was passed to showFilterDialog below and must be preselected; the test then
        // moves to column 0 to filter by name.
        QCOMPARE(dialog->columnComboBox(0)->currentData().toInt(), 1);
        chooseColumn(dialog, 0, 0);
        typeText(dialog->valueEditor(0), QStringLiteral("gamma"));
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // Blocks until the dialog closes, which the click on OK in the callback brings about.
    f.view->showFilterDialog(1);
    QVERIFY(seen == nullptr || !seen->isVisible());
    // Accepted: the view installed a copy and let the dialog go.
    QVERIFY(f.view->filterDialog() == nullptr);
    QTRY_VERIFY(seen == nullptr);
    GridFilterGroupCondition *installed = f.view->filter()->condition();
    QVERIFY(installed);
    QCOMPARE(valuesOf(installed).size(), 1);
    QCOMPARE(valuesOf(installed).at(0).value.toString(), QStringLiteral("gamma"));
    QVERIFY(f.view->filter()->isActive());
    QVERIFY(f.view->isFilterPanelVisible());
    // At least one, so the test does not depend on how often the signal is emitted during the
    // installation.
    QVERIFY(activated.count() >= 1);
    QCOMPARE(f.view->filter()->history()->count(), 1);
    QCOMPARE(f.shownNames(), QStringList{ "gamma" });

    // Placed centred over the view primitive before it showed.
    const QPoint topLeft = f.view->layout()->mapToGlobal(QPoint(0, 0));
    const QSize area = f.view->layout()->rect().size();
    // The same integer arithmetic as in the centring test, applied to the rectangle of the view's
    // layout in global coordinates.
    QCOMPARE(seenPos, QPoint(topLeft.x() + (area.width() - seenHint.width()) / 2,
                             topLeft.y() + (area.height() - seenHint.height()) / 2));

    // Hiding the panel switches the filter off and showing it switches the filter on again. The
    // condition object stays the same one throughout, so the pointers can be compared.
    f.view->hideFilterPanel();
    QVERIFY(!f.view->filter()->isActive());
    QVERIFY(!f.view->isFilterPanelVisible());
    // Neither hiding nor showing changes the condition.
    QCOMPARE(f.view->filter()->condition(), installed);
    f.view->showFilterPanel();
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(f.view->filter()->condition(), installed);
}

void tst_GridFilterDialog::cancelKeepsOrDeletesDialog_data()
{
    QTest::addColumn<bool>("filterActive");
    QTest::newRow("inactive filter deletes") << false;
    QTest::newRow("active filter keeps") << true;
}

void tst_GridFilterDialog::cancelKeepsOrDeletesDialog()
{
    QFETCH(bool, filterActive);
    Fixture f;
    auto *start = new GridFilterGroupCondition(f.view->filter());
    start->addValue(0, Qt::DisplayRole, QStringLiteral("beta"));
    f.view->filter()->setCondition(start);
    f.view->filter()->setActive(filterActive);
    // Kept to show that cancelling leaves the very same condition object installed, not an equal
    // copy.
    GridFilterGroupCondition *before = f.view->filter()->condition();

    QPointer<QDialog> first;
    // Guards against an empty pass: if the callback never ran, first would be null from the start
    // and the deletion check would succeed without any dialog.
    bool ran = false;
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        QVERIFY(dialog);
        first = dialog;
        ran = true;
        // An edit that serves as a mark: finding Greater in the second run proves that the dialog
        // was kept and not built anew.
        chooseOperator(dialog, 0, Cond::FilterGreater);
        dialog->dialogCancel();
    });
    f.view->showFilterDialog(0);
    QVERIFY(ran);
    QCOMPARE(f.view->filter()->condition(), before);
    QCOMPARE(f.view->filter()->isActive(), filterActive);
    if (!filterActive) {
        // The view forgets the dialog at once, while the object itself may go later in the event
        // loop, hence the retrying check.
        QVERIFY(f.view->filterDialog() == nullptr);
        QTRY_VERIFY(first == nullptr);
        return;
    }
    QCOMPARE(f.view->filterDialog(), first.data());
    // The next run shows the kept dialog with its edits.
    QPointer<QDialog> second;
    int op = -1;
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        second = dialog;
        op = dialog->operatorComboBox(0)->currentData().toInt();
        dialog->dialogCancel();
    });
    f.view->showFilterDialog(0);
    QCOMPARE(second.data(), first.data());
    QCOMPARE(op, int(Cond::FilterGreater));
    // Deletes the kept dialog immediately, so the pointer is checked without running the event
    // loop.
    f.view->destroyFilterDialog();
    QVERIFY(f.view->filterDialog() == nullptr);
    QVERIFY(first == nullptr);
}

void tst_GridFilterDialog::hideFilterPanelDeletesDialog()
{
    Fixture f;
    // An active filter makes the view keep the rejected dialog, and that gives hideFilterPanel
    // something to delete.
    f.view->filter()->setActive(true);
    whenModal([&]() { f.view->filterDialog()->reject(); });
    f.view->showFilterDialog(0);
    QPointer<QDialog> kept = f.view->filterDialog();
    QVERIFY(kept);
    f.view->hideFilterPanel();
    QVERIFY(f.view->filterDialog() == nullptr);
    // Null straight after the call: here the dialog is destroyed at once and not left to the event
    // loop.
    QVERIFY(kept == nullptr);
    QVERIFY(!f.view->filter()->isActive());
}

void tst_GridFilterDialog::filterActionOpensDialog()
{
    Fixture f;
    // Row 0, column 3. The action opens the dialog on the focused column, so 3 is the index
    // expected in the chooser.
    QVERIFY(f.view->setCellFocus(0, 3));
    int offered = -1;
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        offered = dialog->columnComboBox(0)->currentData().toInt();
        dialog->reject();
    });
    QAction *action = f.view->actions().value(GridViewBase::FilterAction);
    QVERIFY(action);
    // Returns after the callback has rejected the dialog, so offered is filled in by the time it
    // is compared.
    action->trigger();
    QCOMPARE(offered, 3);
}

void tst_GridFilterDialog::gridDeletedWhileOpen()
{
    Fixture f;
    QPointer<QDialog> dialog;
    whenModal([&]() {
        // Taken before the delete, since the view cannot be asked for its dialog afterwards.
        dialog = f.view->filterDialog();
        delete f.grid.data();
    });
    // The view is destroyed while this call is still on the stack, so the call must return without
    // touching its own members. After it f.view dangles, and the test looks at QPointers alone.
    f.view->showFilterDialog(0);
    QVERIFY(f.grid == nullptr);
    QTRY_VERIFY(dialog == nullptr);
}

void tst_GridFilterDialog::gridDeletedFromValidation()
{
    Fixture f;
    f.column(0)->editorRepository()->setValidationEnabled(true);
    QObject::connect(f.view, &GridViewBase::editorValidating, f.view, [&f](EditorValidationEventArgs *args) {
        args->setHandled(true);
        args->setValueValid(true);
        // Comes last, after the arguments are filled in. The view that emitted the signal is
        // destroyed inside its own handler, so the code that unwinds from here, in the editor, the
        // dialog and the view, has to notice that before going on.
        delete f.grid.data();
    });
    QPointer<QDialog> dialog;
    whenModal([&]() {
        auto *d = qobject_cast<FilterDialog *>(f.view->filterDialog());
        dialog = d;
        typeText(d->valueEditor(0), QStringLiteral("alpha"));
        // The click starts the validation that deletes the grid, so nothing in this callback may
        // use d after it.
        QTest::mouseClick(d->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    f.view->showFilterDialog(0);
    QVERIFY(f.grid == nullptr);
    QTRY_VERIFY(dialog == nullptr);
}

void tst_GridFilterDialog::columnRemovedWhileKept()
{
    Fixture f;
    // Needed so that the dialog survives the reject below and can be opened again after the column
    // is gone.
    f.view->filter()->setActive(true);
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        typeText(dialog->valueEditor(0), QStringLiteral("beta"));
        dialog->reject();
    });
    f.view->showFilterDialog(0);
    QVERIFY(f.view->filterDialog());
    // Removes the column while the kept dialog is closed, though its first row still has text
    // typed for that column.
    f.view->removeColumn(0);
    // The kept dialog no longer hosts the removed column: OK does nothing
    // rather than filter on a column that is gone.
    int hosted = 0;
    whenModal([&]() {
        auto *dialog = qobject_cast<FilterDialog *>(f.view->filterDialog());
        hosted = dialog->valueEditor(0)->column() != nullptr ? 1 : 0;
        dialog->dialogOk();
        // OK leaves the dialog open here, so the modal loop has to be ended by hand, or
        // showFilterDialog below would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    f.view->showFilterDialog(0);
    QCOMPARE(hosted, 0);
    QVERIFY(f.view->filter()->isActive());
}

void tst_GridFilterDialog::rightToLeft()
{
    Fixture f;
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        // Set before the dialog is made, which must then have the same direction as its parent
        // grid.
        f.grid->setLayoutDirection(direction);
        FilterDialog dialog(f.view, nullptr, f.grid);
        QCOMPARE(dialog.layoutDirection(), direction);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect op = dialog.operatorComboBox(0)->geometry();
        // The cast makes the call resolve to QWidget's geometry, as widgetEnabled does for the
        // enabled state.
        const QRect value = static_cast<QWidget *>(dialog.valueEditor(0))->geometry();
        QVERIFY(op.width() <= 100);
        // An empty rectangle could pass the order checks below, so the editor must first be shown
        // to have a size.
        QVERIFY(value.width() > 0 && value.height() > 0);
        // The operator comes first in reading order, the value after it.
        if (direction == Qt::LeftToRight)
            QVERIFY(op.right() < value.left());
        else
            QVERIFY(op.left() > value.right());
        const QImage image = dialog.grab().toImage();
        QVERIFY(!image.isNull());
        // Pictures are written just when this variable names a directory. At a pixel ratio of 1
        // the files are filterdialog-ltr-x1.png and filterdialog-rtl-x1.png.
        const QByteArray dir = qgetenv("ZVL_TEST_PNG_DIR");
        if (!dir.isEmpty()) {
            image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/filterdialog-%1-x%2.png")
                                                         .arg(direction == Qt::LeftToRight ? "ltr" : "rtl")
                                                         .arg(dialog.devicePixelRatio()));
        }
    }
}

// Supplies main with the application object that the widgets need. The moc file is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_GridFilterDialog)
#include "tst_gridfilterdialog.moc"
