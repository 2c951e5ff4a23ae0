// SPDX-License-Identifier: MIT
#include <filtereditor.h>
#include <grid.h>
#include <gridcolumn.h>
#include <grideditorwidgetcontainer.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodeldatabinding.h>
#include <gridtableview.h>
#include <gridviewoptions.h>

#include <ZarvelBase/textlinkbutton.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qstyle.h>

#include <functional>
#include <memory>

using Cond = GridFilterCondition;
using TreePtr = std::shared_ptr<GridFilterGroupCondition>;
// Lets a shared tree travel inside a QVariant, which is how addColumn and QFETCH hand it from a
// data slot to its test. The shared pointer keeps the tree alive in the table between those two
// steps.
Q_DECLARE_METATYPE(TreePtr)

namespace
{
// Columns: 0 name, 1 amount.
std::unique_ptr<QStandardItemModel> makeModel()
{
    // "beta" stands in rows 1 and 5 on purpose: a filter on the name must return both, while a
    // filter that also looks at the amount can tell them apart, since they carry 10 and 50.
    const QStringList names = { "alpha", "beta", "gamma", "delta", "epsilon", "beta" };
    auto model = std::make_unique<QStandardItemModel>(int(names.size()), 2);
    model->setHorizontalHeaderLabels({ "Name", "Amount" });
    for (int r = 0; r < names.size(); ++r) {
        model->setData(model->index(r, 0), names.at(r));
        // Amounts are ints that rise with the row: alpha 0, beta 10, gamma 20, delta 30, epsilon
        // 40, beta 50. The expected row lists in the tests below are worked out from these
        // numbers.
        model->setData(model->index(r, 1), 10 * r);
    }
    return model;
}

// Holds one grid with its table view over the small model. A test declares it before its editor or
// dialog, so that on leaving the test the editor is destroyed first and its view is still there.
struct Fixture
{
    explicit Fixture(bool show = true)
        : model(makeModel())
        , grid(new Grid)
    {
        grid->resize(640, 360);
        // The type is set before rootView() is read, because the cast below gives null unless the
        // root is a GridTableView.
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        if (show) {
            grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(grid));
        }
    }
    // The grid goes here, before the members are destroyed, so the view never outlives the model
    // it shows. If a test has already deleted the grid, the QPointer is null and the delete does
    // nothing.
    ~Fixture() { delete grid.data(); }

    // The rows a tree lets through, by name.
    QStringList passing(GridFilterGroupCondition *tree) const
    {
        // A tree reads its cells through the filter's bindings.
        tree->setFilter(view->filter());
        // This changes the tree passed in: it stays bound to this view's filter after the call.
        // The view must therefore still exist, so this cannot be used once the grid is gone.
        QStringList out;
        // Rows are visited in model order and duplicates are kept, so the result can be compared
        // as an exact list: a filter on "beta" gives two entries, not one.
        for (int r = 0; r < model->rowCount(); ++r) {
            if (tree->isTrue(model->index(r, 0)))
                out << model->index(r, 0).data().toString();
        }
        return out;
    }

    std::unique_ptr<QStandardItemModel> model;
    // Deleted by hand in the destructor. It turns null by itself when a test deletes the grid
    // earlier.
    QPointer<Grid> grid;
    // Belongs to the grid and is a plain pointer, so it does not notice the grid's deletion. A
    // test that deletes the grid must stop using it.
    GridTableView *view = nullptr;
};

// A condition row's column, operator and value, set as the user would pick
// them; the value goes through the cell editor.
void fillRow(FilterEditorValueWidget *row, int column, Cond::ValueOperator op, const QVariant &value)
{
    // The chooser's items carry the column number as their data, so the column is found by number
    // and not by its place in the list. findData gives -1 when there is no such item.
    const int item = row->columnChooser()->findData(column);
    QVERIFY(item >= 0);
    row->columnChooser()->setCurrentIndex(item);
    QVERIFY(row->valueEditor()->column() != nullptr);
    // The operator is looked up only after the column has reached the value editor, as checked
    // above, and the value comes last, when the cell editor exists. Keep the order column,
    // operator, value.
    const int opItem = row->operatorChooser()->findData(int(op));
    QVERIFY(opItem >= 0);
    row->operatorChooser()->setCurrentIndex(opItem);
    QVERIFY(row->valueEditor()->editor());
    row->valueEditor()->editor()->updateContext(value);
}

// Gives null for an empty group, where value(-1) yields a null pointer, and also when the last
// child is a group and not a condition row.
FilterEditorValueWidget *lastRow(FilterEditorGroupWidget *group)
{
    return qobject_cast<FilterEditorValueWidget *>(group->children().value(group->children().size() - 1));
}

// Runs an edit script on the editor, as clicks and choices:
//   row C OP V   add a condition in the current group (column C, operator
//                number OP, value V, a number when it reads as one)
//   group        add a group and step into it;  up   back to its parent
//   or|and|not   switch the current group's operator through its menu
//   remove N     the current group's N-th child's remove button
//   clear        the menu's "Clear All"
void runScript(FilterEditor *editor, const QString &script)
{
    // Each call starts at the root group, whatever group an earlier script ended in. A second
    // script on the same editor adds to the tree that is already there.
    FilterEditorGroupWidget *group = editor->rootGroup();
    const QStringList steps = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        // Words are split at single spaces, so a value cannot contain a space and a doubled space
        // would shift the words after it.
        const QStringList w = step.trimmed().split(QLatin1Char(' '));
        const QString verb = w.value(0);
        if (verb == "row") {
            group->addButton()->click();
            bool isNumber = false;
            // "30" becomes the int 30 and "beta" stays a string. The type matters because the
            // value is later compared with int amounts or with names.
            const int number = w.value(3).toInt(&isNumber);
            // Relies on the add button appending its row at the end of the group, so that the last
            // child is the row just made.
            fillRow(lastRow(group), w.value(1).toInt(), Cond::ValueOperator(w.value(2).toInt()),
                    isNumber ? QVariant(number) : QVariant(w.value(3)));
        } else if (verb == "group") {
            group->runMenuChoice(FilterEditorGroupWidget::ChooseAddGroup);
            group = qobject_cast<FilterEditorGroupWidget *>(group->children().constLast());
        } else if (verb == "up") {
            // A nested group is a direct child widget of its parent group. If the parent is not a
            // group, the cast gives null and the check at the end of the loop stops the script.
            group = qobject_cast<FilterEditorGroupWidget *>(group->parentWidget());
        } else if (verb == "or") {
            group->runMenuChoice(FilterEditorGroupWidget::ChooseOr);
        } else if (verb == "and") {
            group->runMenuChoice(FilterEditorGroupWidget::ChooseAnd);
        } else if (verb == "not") {
            group->runMenuChoice(FilterEditorGroupWidget::ChooseAndNot);
        } else if (verb == "remove") {
            // N counts from 0 in the list as it is at that moment, so an earlier removal moves the
            // later indexes down. The child must be a condition row; a group or an index out of
            // range gives null and fails.
            auto *row = qobject_cast<FilterEditorValueWidget *>(group->children().value(w.value(1).toInt()));
            QVERIFY(row);
            row->removeButton()->click();
        } else if (verb == "clear") {
            group->runMenuChoice(FilterEditorGroupWidget::ChooseClearAll);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
        // Catches a failed cast in "group" or "up" before the next step would use the null group.
        QVERIFY(group);
    }
}

// Structural equality of two trees, told as a path to the first difference.
QString differenceOf(const GridFilterCondition *a, const GridFilterCondition *b, const QString &at = "root")
{
    // Pass the built tree first and the expected one second, since the child count message is
    // worded that way. An empty result means no difference was found; a group against a value, or
    // a null on either side, ends at "kind".
    auto *ga = dynamic_cast<const GridFilterGroupCondition *>(a);
    auto *gb = dynamic_cast<const GridFilterGroupCondition *>(b);
    if (ga && gb) {
        if (ga->groupOperator() != gb->groupOperator())
            return at + ": operator";
        if (ga->count() != gb->count())
            return at + QString(": %1 children, expected %2").arg(ga->count()).arg(gb->count());
        for (int i = 0; i < ga->count(); ++i) {
            // The path grows by one child index per level, so a difference in the second child of
            // the root's first child is reported at "root/0/1". The first one found ends the
            // search.
            const QString d = differenceOf(ga->getCondition(i), gb->getCondition(i), at + "/" + QString::number(i));
            if (!d.isEmpty())
                return d;
        }
        return QString();
    }
    auto *va = dynamic_cast<const GridFilterValueCondition *>(a);
    auto *vb = dynamic_cast<const GridFilterValueCondition *>(b);
    if (va && vb) {
        if (va->modelColumn() != vb->modelColumn() || va->valueOperator() != vb->valueOperator()
            || va->modelRole() != vb->modelRole())
            return at + ": column, operator or role";
        if (va->values().size() != vb->values().size())
            return at + ": value count";
        // Only FilterEqual has its values compared here. For the other operators a differing value
        // is left to the caller's comparison of the presentation text and of the rows let through.
        for (const QVariant &v : vb->values()) {
            if (!va->matches(v) && va->valueOperator() == Cond::FilterEqual)
                return at + ": values";
        }
        return QString();
    }
    return at + ": kind";
}

// Runs code once the next modal loop has started.
void whenModal(std::function<void(QWidget *)> code)
{
    // A zero timer fires when an event loop next runs. If no modal widget is active by then, it
    // arms itself again, so this has to be called before the blocking call that opens the dialog.
    // The code then runs inside the dialog's own loop, and whatever it captures by reference must
    // live until then.
    QTimer::singleShot(0, qApp, [code]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            whenModal(code);
            return;
        }
        code(modal);
    });
}

QPushButton *buttonOf(FilterEditorDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->buttonBox()->button(which);
}
} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it added. Every test builds its own Fixture, so no grid, filter or model state passes from
// one to another.
class tst_GridFilterEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editSequences_data();
    void editSequences();
    void loadingShowsTreeAndRebuildsIt_data();
    void loadingShowsTreeAndRebuildsIt();
    void modifiedFlag_data();
    void modifiedFlag();
    void removedRowGoesAfterItsClick();
    void nestedLayout();
    void rightToLeftMirrorsTree();
    void applyInstallsAndRecords();
    void applyWithoutConditionsLeavesFilterOff();
    void showFilterEditorLoadsActiveFilter_data();
    void showFilterEditorLoadsActiveFilter();
    void gridDeletedWhileEditorRuns();
    void viewDeletedUnderStandaloneDialog();
    void columnRemovedUnderRow();
};

void tst_GridFilterEditor::editSequences_data()
{
    // Operators in the scripts are enum numbers, while the expected trees use names: 0 goes with
    // FilterEqual, 1 with FilterNotEqual, 4 with FilterGreater and 5 with FilterGreaterEqual.
    // Renumbering the enum breaks the scripts, not the trees.
    QTest::addColumn<QString>("script");
    QTest::addColumn<TreePtr>("expected");
    QTest::addColumn<QStringList>("passing");

    auto tree = [](Cond::GroupOperator op) {
        auto t = std::make_shared<GridFilterGroupCondition>();
        t->setGroupOperator(op);
        return t;
    };
    const auto role = Qt::DisplayRole;
    {
        TreePtr t = tree(Cond::FilterAnd);
        t->addValue(0, role, "beta", Cond::FilterEqual);
        QTest::newRow("one row") << "row 0 0 beta" << t << QStringList{ "beta", "beta" };
    }
    {
        // The switch to "or" comes after both rows, so it must keep them. Alpha passes by name,
        // and the amounts 30, 40 and 50 bring delta, epsilon and the second beta; the first beta
        // has only 10.
        TreePtr t = tree(Cond::FilterOr);
        t->addValue(0, role, "alpha", Cond::FilterEqual);
        t->addValue(1, role, 30, Cond::FilterGreaterEqual);
        QTest::newRow("or of two columns")
            << "row 0 0 alpha; row 1 5 30; or" << t << QStringList{ "alpha", "delta", "epsilon", "beta" };
    }
    {
        // The amount must be above 10 and the name one of two. Delta passes with 30 and the second
        // beta with 50; the first beta fails because 10 is not greater than 10.
        TreePtr t = tree(Cond::FilterAnd);
        t->addValue(1, role, 10, Cond::FilterGreater);
        GridFilterGroupCondition *g = t->addGroup(Cond::FilterOr);
        g->addValue(0, role, "beta", Cond::FilterEqual);
        g->addValue(0, role, "delta", Cond::FilterEqual);
        QTest::newRow("nested or group")
            << "row 1 4 10; group; or; row 0 0 beta; row 0 0 delta" << t << QStringList{ "delta", "beta" };
    }
    {
        // In this group the first condition holds as it stands and the second is negated: amount
        // above 0, and not "beta". Alpha drops out with its 0 and both betas by name, which leaves
        // three rows.
        TreePtr t = tree(Cond::FilterNot);
        t->addValue(1, role, 0, Cond::FilterGreater);
        t->addValue(0, role, "beta", Cond::FilterEqual);
        QTest::newRow("and not") << "not; row 1 4 0; row 0 0 beta" << t
                                 << QStringList{ "gamma", "delta", "epsilon" };
    }
    {
        // "remove 2" takes beta off the end, then "remove 0" takes alpha, so gamma moves from
        // index 1 to 0 and is what remains.
        TreePtr t = tree(Cond::FilterAnd);
        t->addValue(0, role, "gamma", Cond::FilterEqual);
        QTest::newRow("middle row removed")
            << "row 0 0 alpha; row 0 0 gamma; row 0 0 beta; remove 2; remove 0" << t << QStringList{ "gamma" };
    }
    {
        TreePtr t = tree(Cond::FilterOr);
        t->addValue(0, role, "epsilon", Cond::FilterEqual);
        QTest::newRow("cleared, then rebuilt")
            << "row 0 0 alpha; group; row 0 0 beta; up; clear; or; row 0 0 epsilon" << t << QStringList{ "epsilon" };
    }
    {
        // The empty group is expected to stay in the built tree as a first child, and it must not
        // block any row: all except alpha pass.
        TreePtr t = tree(Cond::FilterAnd);
        t->addGroup(Cond::FilterAnd);
        t->addValue(0, role, "alpha", Cond::FilterNotEqual);
        QTest::newRow("empty group kept")
            << "group; up; row 0 1 alpha" << t << QStringList{ "beta", "gamma", "delta", "epsilon", "beta" };
    }
}

void tst_GridFilterEditor::editSequences()
{
    QFETCH(QString, script);
    QFETCH(TreePtr, expected);
    QFETCH(QStringList, passing);
    Fixture f;
    FilterEditor editor(f.view);
    editor.show();
    runScript(&editor, script);
    // A QVERIFY that fails inside runScript only returns from that helper. Without this check the
    // test would go on with a half-built tree and report misleading differences.
    if (QTest::currentTestFailed())
        return;
    // Removed rows are deleted later, and no event loop runs between here and the build. Sending
    // the deferred deletes now makes sure the tree is built after those widgets are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The caller owns the tree that createCondition() returns, here and in the other tests.
    std::unique_ptr<GridFilterGroupCondition> built(editor.createCondition());
    QVERIFY(built);
    QCOMPARE(differenceOf(built.get(), expected.get()), QString());
    QCOMPARE(built->createPresentation(), expected->createPresentation());
    QCOMPARE(f.passing(built.get()), passing);
}

void tst_GridFilterEditor::loadingShowsTreeAndRebuildsIt_data()
{
    QTest::addColumn<TreePtr>("tree");
    QTest::addColumn<QStringList>("shape");

    {
        auto t = std::make_shared<GridFilterGroupCondition>();
        // One condition holds three values, but an editor row has a single value, so the editor is
        // expected to show an "or" group with a row for each. The rebuilt tree then has another
        // shape than the loaded one, which is why the test compares rows and not structure.
        auto *v = new GridFilterValueCondition;
        v->setModelColumn(1);
        v->setValueOperator(Cond::FilterEqual);
        v->addValue(10);
        v->addValue(20);
        v->addValue(30);
        t->addCondition(v);
        QTest::newRow("three values become an or group") << t << QStringList{ "AND[OR[row1,row1,row1]]" };
    }
    {
        auto t = std::make_shared<GridFilterGroupCondition>();
        t->setGroupOperator(Cond::FilterOr);
        t->addValue(0, Qt::DisplayRole, "beta", Cond::FilterEqual);
        GridFilterGroupCondition *g = t->addGroup(Cond::FilterNot);
        g->addValue(1, Qt::DisplayRole, 20, Cond::FilterLess);
        QTest::newRow("nested") << t << QStringList{ "OR[row0,AND NOT[row1]]" };
    }
}

void tst_GridFilterEditor::loadingShowsTreeAndRebuildsIt()
{
    QFETCH(TreePtr, tree);
    QFETCH(QStringList, shape);
    Fixture f;
    FilterEditor editor(f.view);
    editor.applyCondition(tree.get());
    QVERIFY(!editor.isModified());

    // Writes the widget tree as text, such as "OR[row0,AND NOT[row1]]": the group's link text,
    // then its children in order, with the model column after "row". It is a std::function because
    // a plain lambda cannot call itself by name.
    std::function<QString(FilterEditorGroupWidget *)> describe = [&](FilterEditorGroupWidget *g) {
        QStringList parts;
        for (QWidget *child : g->children()) {
            if (auto *sub = qobject_cast<FilterEditorGroupWidget *>(child))
                parts << describe(sub);
            else if (auto *row = qobject_cast<FilterEditorValueWidget *>(child))
                parts << "row" + QString::number(row->valueEditor()->column()->dataBinding()->column());
        }
        return g->operatorLink()->text() + "[" + parts.join(",") + "]";
    };
    QCOMPARE(QStringList{ describe(editor.rootGroup()) }, shape);

    // Built back, the tree lets the same rows through.
    std::unique_ptr<GridFilterGroupCondition> rebuilt(editor.createCondition());
    QCOMPARE(f.passing(rebuilt.get()), f.passing(tree.get()));
    // Two empty lists would also compare equal, so this makes sure the comparison above was about
    // real rows.
    QVERIFY(!f.passing(tree.get()).isEmpty());
}

void tst_GridFilterEditor::modifiedFlag_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("modified");
    // Each step starts from a loaded, unmodified one-row tree.
    QTest::newRow("fresh") << "" << false;
    // Changing a group's operator, or a row's column or operator, is expected to leave the flag
    // off. Adding, removing, clearing and typing a value turn it on.
    QTest::newRow("operator to or") << "or" << false;
    QTest::newRow("operator to and not") << "not" << false;
    QTest::newRow("row's column") << "column" << false;
    QTest::newRow("row's operator") << "rowop" << false;
    QTest::newRow("add condition") << "add" << true;
    QTest::newRow("add group") << "group" << true;
    QTest::newRow("remove row") << "remove" << true;
    QTest::newRow("clear all") << "clear" << true;
    QTest::newRow("typed value") << "type" << true;
}

void tst_GridFilterEditor::modifiedFlag()
{
    QFETCH(QString, step);
    QFETCH(bool, modified);
    Fixture f;
    FilterEditorDialog dialog(f.view);
    FilterEditor *editor = dialog.filterEditor();
    // With nothing loaded and nothing edited, neither button may be pressed. Loading a tree must
    // not count as an edit either, which is checked before the step is run.
    QVERIFY(!buttonOf(&dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!buttonOf(&dialog, QDialogButtonBox::Apply)->isEnabled());
    GridFilterGroupCondition loaded;
    loaded.addValue(0, Qt::DisplayRole, "beta", Cond::FilterEqual);
    dialog.filterEditor()->applyCondition(&loaded);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!editor->isModified());
    FilterEditorGroupWidget *root = editor->rootGroup();
    FilterEditorValueWidget *row = lastRow(root);
    QVERIFY(row);

    // The empty step of "fresh" matches no branch, so that row tests the loaded state by itself.
    if (step == "or")
        root->runMenuChoice(FilterEditorGroupWidget::ChooseOr);
    else if (step == "not")
        root->runMenuChoice(FilterEditorGroupWidget::ChooseAndNot);
    else if (step == "column")
        row->columnChooser()->setCurrentIndex(row->columnChooser()->findData(1));
    else if (step == "rowop")
        row->operatorChooser()->setCurrentIndex(row->operatorChooser()->findData(int(Cond::FilterLike)));
    else if (step == "add")
        root->addButton()->click();
    else if (step == "group")
        root->runMenuChoice(FilterEditorGroupWidget::ChooseAddGroup);
    else if (step == "remove")
        row->removeButton()->click();
    else if (step == "clear")
        root->runMenuChoice(FilterEditorGroupWidget::ChooseClearAll);
    else if (step == "type") {
        // Typing goes through real key events on the cell's line edit, unlike fillRow, which sets
        // the value on the editor object. The cast holds because the loaded row is on the text
        // column.
        auto *edit = qobject_cast<QLineEdit *>(row->valueEditor()->editorWidget());
        QVERIFY(edit);
        QTest::keyClicks(edit, "x");
    }
    QCOMPARE(editor->isModified(), modified);
    QCOMPARE(buttonOf(&dialog, QDialogButtonBox::Ok)->isEnabled(), modified);
    QCOMPARE(buttonOf(&dialog, QDialogButtonBox::Apply)->isEnabled(), modified);
}

void tst_GridFilterEditor::removedRowGoesAfterItsClick()
{
    Fixture f;
    FilterEditor editor(f.view);
    editor.show();
    runScript(&editor, "row 0 0 alpha; row 0 0 beta; row 0 0 gamma");
    FilterEditorGroupWidget *root = editor.rootGroup();
    // Taken with all three rows in place; the expected sizes after the removal are worked out from
    // this and from the last row's top.
    const int heightWithThree = root->height();
    // QPointers, so the test can see the moment at which the widget is destroyed.
    QPointer<QWidget> middle = root->children().at(1);
    QPointer<QWidget> last = root->children().at(2);
    const int lastTop = last->y();

    // The row is removed from within its own button's click, so destroying it at once would pull
    // the button away while its signal is still being handled.
    qobject_cast<FilterEditorValueWidget *>(middle.data())->removeButton()->click();
    // Still there until the click has returned, but out of the tree and laid out without it.
    QVERIFY(middle);
    QVERIFY(!middle->isVisible());
    QCOMPARE(root->children().size(), 2);
    QCOMPARE(root->height(), heightWithThree - middle->height());
    QCOMPARE(last->y(), lastTop - middle->height());
    // The test function does not return to the event loop, so the deferred delete has to be sent
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(middle.isNull());
    // A widget no longer in the group is ignored.
    root->removeValueWidget(nullptr);
    QCOMPARE(root->children().size(), 2);
}

void tst_GridFilterEditor::nestedLayout()
{
    Fixture f;
    FilterEditor editor(f.view);
    editor.setContentsMargins(10, 10, 10, 10);
    editor.resize(600, 400);
    editor.show();
    // Gives the root a row and a group, that group a single group, and the innermost group one
    // row. This is the least that shows indents of one and two levels.
    runScript(&editor, "row 0 0 alpha; group; group; row 1 0 20");
    FilterEditorGroupWidget *root = editor.rootGroup();
    QCOMPARE(root->pos(), QPoint(10, 10));
    auto *level1 = qobject_cast<FilterEditorGroupWidget *>(root->children().at(1));
    auto *level2 = qobject_cast<FilterEditorGroupWidget *>(level1->children().at(0));
    QVERIFY(level1 && level2);

    const int linkH = root->operatorLink()->sizeHint().height();
    // The height of a group's own line: the taller of the operator link and the add button, plus
    // 8. The same length serves as the indent of one level.
    const int R = qMax(linkH, root->addButton()->sizeHint().height()) + 8;
    // One row height of indent per level, measured in the editor.
    QCOMPARE(level1->mapTo(&editor, QPoint()).x() - root->x(), R);
    QCOMPARE(level2->mapTo(&editor, QPoint()).x() - root->x(), 2 * R);
    // The second child stands below the first row.
    QCOMPARE(level1->y(), R + root->children().at(0)->height());

    // A trunk below each group's own link, down to its last child's middle,
    // and one branch per child.
    for (FilterEditorGroupWidget *g : { root, level1, level2 }) {
        const QList<QLine> lines = g->treeLines();
        // One trunk plus one branch per child: the root with two children has three lines, each
        // nested group with one child has two. The trunk comes first in the list and the last
        // child's branch comes last.
        QCOMPARE(lines.size(), 1 + g->children().size());
        QCOMPARE(lines.first().p1(), QPoint(linkH / 2, R));
        QCOMPARE(lines.first().p2().y(), lines.last().p1().y());
        QVERIFY(lines.first().p1().y() > g->operatorLink()->geometry().bottom() - 1);
    }
    // A row's parts do not overlap and its width ends at the remove button.
    auto *row = qobject_cast<FilterEditorValueWidget *>(level2->children().at(0));
    QVERIFY(row->columnChooser()->geometry().right() < row->operatorChooser()->geometry().left());
    // The container's own geometry() is its editor site's answer.
    const QRect valueRect = static_cast<QWidget *>(row->valueEditor())->geometry();
    QVERIFY(row->operatorChooser()->geometry().right() < valueRect.left());
    QVERIFY(valueRect.right() < row->removeButton()->geometry().left());
    // QRect::right() is the last pixel inside the rectangle, so the width up to and including the
    // button is one more.
    QCOMPARE(row->width(), row->removeButton()->geometry().right() + 1);

    // Grown and shrunk back, the layout is the one it had.
    const QRect before = level2->geometry();
    level2->addButton()->click();
    QVERIFY(level1->height() > before.height());
    // The row just added is at index 1. Its widget still exists after the click, but the layout
    // must already leave it out.
    qobject_cast<FilterEditorValueWidget *>(level2->children().at(1))->removeButton()->click();
    QCOMPARE(level2->geometry(), before);

    QImage shot = editor.grab().toImage();
    // The picture is for looking at only. The result of save() is not checked, so a directory that
    // cannot be written to does not fail the test.
    shot.save(QStringLiteral("%1/filtereditor_nested.png").arg(QDir::currentPath()));
}

void tst_GridFilterEditor::rightToLeftMirrorsTree()
{
    Fixture f;
    const QString script = "row 0 0 alpha; group; or; row 1 4 20; group; row 0 1 beta";
    FilterEditor ltr(f.view);
    FilterEditor rtl(f.view);
    rtl.setLayoutDirection(Qt::RightToLeft);
    // Both editors get the same size, even margins and the same script, so any difference in
    // geometry comes from the direction alone.
    for (FilterEditor *e : { &ltr, &rtl }) {
        e->setContentsMargins(10, 10, 10, 10);
        e->resize(700, 300);
        e->show();
        runScript(e, script);
    }
    // Every widget of the right-to-left tree stands where the left-to-right
    // one does, turned over inside its parent; sizes are equal.
    std::function<void(QWidget *, QWidget *)> compare = [&](QWidget *a, QWidget *b) {
        // Children are paired by index. That works because both trees were built by the same steps
        // and so list their widgets in the same order.
        const QList<QWidget *> ca = a->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        const QList<QWidget *> cb = b->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(ca.size(), cb.size());
        for (int i = 0; i < ca.size(); ++i) {
            if (!ca.at(i)->isVisible())
                continue;
            // Turns the rectangle over within the parent's width: in a parent 700 wide, a child at
            // x 10 with width 100 belongs at x 590. Its y and size stay the same.
            const QRect mirrored = QStyle::visualRect(Qt::RightToLeft, QRect(QPoint(), b->size()), ca.at(i)->geometry());
            QCOMPARE(cb.at(i)->geometry(), mirrored);
            // The cell editors' insides are laid out by Qt itself.
            if (qobject_cast<FilterEditorGroupWidget *>(ca.at(i)) || qobject_cast<FilterEditorValueWidget *>(ca.at(i)))
                compare(ca.at(i), cb.at(i));
        }
    };
    compare(&ltr, &rtl);
    auto *lg = qobject_cast<FilterEditorGroupWidget *>(ltr.rootGroup()->children().at(1));
    auto *rg = qobject_cast<FilterEditorGroupWidget *>(rtl.rootGroup()->children().at(1));
    const QList<QLine> ll = lg->treeLines();
    const QList<QLine> rl = rg->treeLines();
    QCOMPARE(rl.size(), ll.size());
    for (int i = 0; i < ll.size(); ++i) {
        // Points mirror about the last pixel, hence the extra 1: in a group 200 wide, x 0 becomes
        // 199 and x 9 becomes 190.
        QCOMPARE(rl.at(i).x1(), lg->width() - 1 - ll.at(i).x1());
        QCOMPARE(rl.at(i).y1(), ll.at(i).y1());
    }
    rtl.grab().save(QStringLiteral("%1/filtereditor_rtl.png").arg(QDir::currentPath()));
}

void tst_GridFilterEditor::applyInstallsAndRecords()
{
    Fixture f;
    GridFilter *filter = f.view->filter();
    // Switched on before anything is applied, so that the first Apply is already recorded.
    filter->setHistoryEnabled(true);
    FilterEditorDialog dialog(f.view, f.grid);
    runScript(dialog.filterEditor(), "row 1 4 20");

    // The slot is called directly with the button, so the dialog need not be shown to test Apply.
    dialog.dialogClicked(buttonOf(&dialog, QDialogButtonBox::Apply));
    QVERIFY(filter->isActive());
    QVERIFY(f.view->isFilterPanelVisible());
    // An amount above 20 leaves 30, 40 and 50. After the second script adds "not beta" under the
    // root's "and", only delta and epsilon remain.
    QCOMPARE(f.passing(filter->condition()), (QStringList{ "delta", "epsilon", "beta" }));
    QVERIFY(filter->history());
    QCOMPARE(filter->history()->count(), 1);
    // Apply leaves the dialog editing; OK installs again and closes.
    QVERIFY(dialog.filterEditor()->isModified());
    runScript(dialog.filterEditor(), "row 0 1 beta");
    dialog.show();
    dialog.dialogOk();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.passing(filter->condition()), (QStringList{ "delta", "epsilon" }));
    QCOMPARE(filter->history()->count(), 2);
}

void tst_GridFilterEditor::applyWithoutConditionsLeavesFilterOff()
{
    Fixture f;
    GridFilter *filter = f.view->filter();
    auto *old = new GridFilterGroupCondition;
    old->addValue(0, Qt::DisplayRole, "beta", Cond::FilterEqual);
    // Installed with false and then switched on through the filter panel, so the test starts from
    // a running filter that the dialog has to turn off.
    filter->setCondition(old, false);
    f.view->showFilterPanel();
    QVERIFY(filter->isActive());

    FilterEditorDialog dialog(f.view, f.grid);
    dialog.filterEditor()->applyCondition(filter->condition());
    // Only empty groups: nothing to install.
    dialog.filterEditor()->rootGroup()->runMenuChoice(FilterEditorGroupWidget::ChooseClearAll);
    dialog.filterEditor()->rootGroup()->runMenuChoice(FilterEditorGroupWidget::ChooseAddGroup);
    // Clearing and adding a group are edits, so OK is enabled even though the tree holds no
    // condition.
    QVERIFY(buttonOf(&dialog, QDialogButtonBox::Ok)->isEnabled());
    dialog.dialogOk();
    QVERIFY(!filter->isActive());
    QVERIFY(!f.view->isFilterPanelVisible());
    // The same object is still installed: the filter was turned off, and the empty tree did not
    // replace it.
    QCOMPARE(filter->condition(), old);
}

void tst_GridFilterEditor::showFilterEditorLoadsActiveFilter_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("viaAction");
    QTest::newRow("active filter loaded") << true << false;
    QTest::newRow("inactive filter not loaded") << false << false;
    QTest::newRow("from the view's action") << true << true;
}

void tst_GridFilterEditor::showFilterEditorLoadsActiveFilter()
{
    QFETCH(bool, active);
    QFETCH(bool, viaAction);
    Fixture f;
    GridFilter *filter = f.view->filter();
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(0, Qt::DisplayRole, "gamma", Cond::FilterEqual);
    tree->addValue(1, Qt::DisplayRole, 40, Cond::FilterLess);
    filter->setCondition(tree, false);
    if (active)
        f.view->showFilterPanel();

    // Starting values that the checks below reject. If the code for the modal dialog never ran,
    // the -1 and the true make the test fail.
    int rowsSeen = -1;
    bool okEnabled = true;
    QPoint centreOffset;
    // Armed before the editor is opened, because both ways of opening it return only after the
    // dialog has closed. What was loaded is read first, since the code then clears the tree.
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<FilterEditorDialog *>(modal);
        QVERIFY(dialog);
        rowsSeen = dialog->filterEditor()->rootGroup()->children().size();
        okEnabled = buttonOf(dialog, QDialogButtonBox::Ok)->isEnabled();
        const QRect gridArea(f.grid->mapToGlobal(QPoint()), f.grid->size());
        centreOffset = dialog->pos() + QPoint(dialog->sizeHint().width(), dialog->sizeHint().height()) / 2
            - gridArea.center();
        // Replace the tree: one row that lets alpha through.
        FilterEditorGroupWidget *root = dialog->filterEditor()->rootGroup();
        root->runMenuChoice(FilterEditorGroupWidget::ChooseClearAll);
        root->addButton()->click();
        fillRow(lastRow(root), 0, Cond::FilterEqual, "alpha");
        // Ends the dialog's loop, so that the blocked call below can return and the checks can
        // run.
        buttonOf(dialog, QDialogButtonBox::Ok)->click();
    });
    if (viaAction) {
        QAction *action = f.view->actions().value(GridViewBase::FilterEditorAction);
        QVERIFY(action);
        action->trigger();
    } else {
        f.view->showFilterEditor();
    }
    // An active filter brings its two conditions into the root group; an inactive one leaves the
    // editor empty, although the filter holds the same tree.
    QCOMPARE(rowsSeen, active ? 2 : 0);
    QVERIFY(!okEnabled);
    // Centred over the view (within the grid's frame).
    QVERIFY2(qAbs(centreOffset.x()) <= 40 && qAbs(centreOffset.y()) <= 40,
             qPrintable(QString("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
    QVERIFY(filter->isActive());
    QCOMPARE(f.passing(filter->condition()), QStringList{ "alpha" });
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void tst_GridFilterEditor::gridDeletedWhileEditorRuns()
{
    Fixture f;
    QPointer<QWidget> seen;
    whenModal([&](QWidget *modal) {
        seen = modal;
        // The host drops the grid from inside the dialog's loop.
        delete f.grid.data();
    });
    // The plain pointer would dangle once the grid is deleted inside the loop, so it is cleared
    // here and the view is fetched from the grid again for the call.
    f.view = nullptr;
    QPointer<Grid> grid = f.grid;
    qobject_cast<GridTableView *>(grid->rootView())->showFilterEditor();
    // Reaching this line shows that showFilterEditor() came back although its own view was deleted
    // meanwhile. The dialog must be gone as well, not just the grid.
    QVERIFY(grid.isNull());
    QVERIFY(seen.isNull());
}

void tst_GridFilterEditor::viewDeletedUnderStandaloneDialog()
{
    // Held by pointer so that the view can be destroyed while the dialog on the stack lives on.
    // The dialog is given no parent here, so it does not go down with the grid.
    auto f = std::make_unique<Fixture>();
    FilterEditorDialog dialog(f->view);
    runScript(dialog.filterEditor(), "row 0 0 beta; group; row 1 2 30");
    auto *row = qobject_cast<FilterEditorValueWidget *>(dialog.filterEditor()->rootGroup()->children().value(0));
    QVERIFY(row);
    f.reset();
    QVERIFY(dialog.filterEditor()->view() == nullptr);
    // The rows' columns went with the view: nothing is built, nothing is applied.
    std::unique_ptr<GridFilterGroupCondition> built(dialog.filterEditor()->createCondition());
    QCOMPARE(built->conditionCount(), 0);
    // From here on, each call is one a user could still cause in the open dialog; with a null view
    // they must do no harm.
    dialog.dialogClicked(buttonOf(&dialog, QDialogButtonBox::Apply));
    row->columnsChanged(0);
    dialog.filterEditor()->rootGroup()->addButton()->click();
    // The first row, the nested group and the row just added: the editor still takes new rows
    // without a view, and the old ones stay as widgets.
    QVERIFY(dialog.filterEditor()->rootGroup()->children().size() == 3);
}

void tst_GridFilterEditor::columnRemovedUnderRow()
{
    Fixture f;
    FilterEditorDialog dialog(f.view);
    runScript(dialog.filterEditor(), "row 0 0 beta; row 1 2 30");
    QVERIFY(f.view->removeColumn(1));
    // The row of the removed column has nothing to give; the other stays.
    std::unique_ptr<GridFilterGroupCondition> built(dialog.filterEditor()->createCondition());
    // The root group is still built, with just the condition on column 0 in it.
    QCOMPARE(built->conditionCount(), 1);
    auto *value = dynamic_cast<GridFilterValueCondition *>(built->getCondition(0));
    QVERIFY(value);
    QCOMPARE(value->modelColumn(), 0);
    // Choosing the stale item again leaves the row empty rather than reaching a gone column.
    auto *row = qobject_cast<FilterEditorValueWidget *>(dialog.filterEditor()->rootGroup()->children().at(1));
    // Called directly because a combo box sends no change signal when its current index is set to
    // the same value again.
    row->columnsChanged(row->columnChooser()->currentIndex());
    QVERIFY(row->valueEditor()->column() == nullptr);
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_GridFilterEditor)
#include "tst_gridfiltereditor.moc"
