// SPDX-License-Identifier: MIT
#include "testmodels.h"

#include <grid.h>
#include <gridcolumn.h>
#include <gridmodelcontroller.h>
#include <gridselection.h>
#include <gridtableview.h>

#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace
{
// A table of six rows under columns A to D.
struct SelectionFixture
{
    // The default of six rows matches the six groups in the expected strings of commands_data().
    // Passing 0 leaves the data empty, which gives a table with four columns and no rows.
    SelectionFixture(int rows = 6)
        : model(4)
    {
        model.setHeaders({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") });
        std::vector<QVariantList> data;
        for (int r = 0; r < rows; ++r)
            data.push_back({ r, r + 1, r + 2, r + 3 });
        model.setRows(data);
        grid.setViewType(Grid::TableView);
        // Fetched only after the view type is set, since the cast gives null for a root view that
        // is not a GridTableView.
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->setModel(&model);
        // The data-driven test replaces this policy with RowSelection when its setup is "single".
        view->options()->setSelectionPolicy(GridViewOptions::MultiCellSelection);
    }

    // The four columns have indexes 0 to 3, so 99 stands for a column the view lacks. Any other
    // caption must exist, because the column found is dereferenced at once.
    int index(QChar caption) const { return caption == u'?' ? 99 : view->getColumnByCaption(QString(caption))->index(); }

    // The controller's selection as one line per row, a column per letter:
    // x selected, . not; rows in grid order, columns in model order.
    QString selectedCells() const
    {
        GridModelController *c = view->modelController();
        QStringList lines;
        for (int r = 0; r < c->getGridRowCount(); ++r) {
            QString line;
            // The column count takes in hidden columns, so a line keeps four letters and a hidden
            // column shows as a dot: with B hidden, a selected row reads "x.xx".
            for (int column = 0; column < view->getColumnCount(); ++column)
                line += c->isCellSelected(GridCell(c, r, column)) ? u'x' : u'.';
            lines.append(line);
        }
        return lines.join(u'/');
    }
    // The ranges the controller published, as rows and columns.
    QString ranges() const
    {
        QStringList list;
        // A range over rows 1 to 3 in column 2 becomes "1-3:2-2", rows before the colon and
        // columns after it.
        for (const GridCellSelectionRange &r : view->selection()->ranges()) {
            list.append(QStringLiteral("%1-%2:%3-%4")
                            .arg(r.topLeft().rowIndex())
                            .arg(r.bottomRight().rowIndex())
                            .arg(r.topLeft().columnIndex())
                            .arg(r.bottomRight().columnIndex()));
        }
        // Sorting as text makes the result independent of the order in which the ranges were
        // published.
        std::sort(list.begin(), list.end());
        return list.join(u' ');
    }

    // One command per ';': "all", "none", "row 3", "rows 2 6", "range 5 2 A D"
    // (a '?' column is one the view does not have), each optionally ending
    // in "-" (unselect) or "^" (invert).
    void run(const QString &commands)
    {
        // An empty string runs nothing. A command needs at least one word, as its last word is
        // read before anything else.
        for (const QString &command : commands.split(u';', Qt::SkipEmptyParts)) {
            QStringList w = command.split(u' ', Qt::SkipEmptyParts);
            Zarvel::SelectionOperation op = Zarvel::Select;
            if (w.last() == QLatin1String("-")) {
                op = Zarvel::Unselect;
                w.removeLast();
            } else if (w.last() == QLatin1String("^")) {
                op = Zarvel::Invert;
                w.removeLast();
            }
            // "all" and "none" take no operation, so a suffix on them has no effect. "row", "rows"
            // and "range" pass theirs on, with Select as the default.
            if (w.at(0) == QLatin1String("all"))
                view->selectAll();
            else if (w.at(0) == QLatin1String("none"))
                view->deselectAll();
            else if (w.at(0) == QLatin1String("row"))
                view->selectRow(w.at(1).toInt(), op);
            else if (w.at(0) == QLatin1String("rows"))
                view->selectRowRange(w.at(1).toInt(), w.at(2).toInt(), op);
            else if (w.at(0) == QLatin1String("range"))
                view->selectRange(w.at(1).toInt(), w.at(2).toInt(), index(w.at(3).at(0)), index(w.at(4).at(0)), op);
            else
                QFAIL(qPrintable(command));
        }
    }

    // Declared before the grid, so it is destroyed after it and the view never outlives its model.
    VariantTableModel model;
    Grid grid;
    // Points to the grid's own root view; the fixture does not delete it.
    GridTableView *view = nullptr;
};
} // namespace

// Every test builds its own fixture, so no selection carries over from one test or data row to the
// next.
class tst_GridSelectionCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void deselectAllIsOneClear();
    void selectAllWithoutRowsOrColumns();
    void oneControllerCallPerCommand();
};

// Qt Test calls this before commands(), which then runs once per row. An empty setup leaves the
// fixture as built; "hideB" hides a column, "orderDCBA" sets the header order and "single" changes
// the policy.
void tst_GridSelectionCommands::commands_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("cells");

    const QString all = QStringLiteral("xxxx/xxxx/xxxx/xxxx/xxxx/xxxx");
    QTest::newRow("all") << "" << "all" << all;
    QTest::newRow("rows in reverse") << "" << "range 5 2 A D" << "..../..../xxxx/xxxx/xxxx/xxxx";
    QTest::newRow("a rectangle") << "" << "range 1 2 B C" << "..../.xx./.xx./..../..../....";
    QTest::newRow("columns in reverse") << "" << "range 1 2 C B" << "..../.xx./.xx./..../..../....";
    // B lies between the two ends and is left out, while the shown columns on both sides of it are
    // still selected.
    QTest::newRow("hidden column skipped") << "hideB" << "range 0 1 A D" << "x.xx/x.xx/..../..../..../....";
    // With the end column hidden, the range stops at the last shown column before it, here B.
    QTest::newRow("hidden last column") << "hideC" << "range 0 0 A C" << "xx../..../..../..../..../....";
    QTest::newRow("hidden first column") << "hideA" << "range 0 0 A B" << ".x../..../..../..../..../....";
    QTest::newRow("only hidden columns") << "hideB" << "range 0 0 B B" << "..../..../..../..../..../....";
    QTest::newRow("hidden column in a row") << "hideD" << "row 4" << "..../..../..../..../xxx./....";
    // Index 99 as the first column selects nothing, whereas as the last column it lets the range
    // run on to D.
    QTest::newRow("unknown first column") << "" << "range 0 0 ? B" << "..../..../..../..../..../....";
    QTest::newRow("unknown last column: to the end") << "" << "range 0 0 B ?" << ".xxx/..../..../..../..../....";
    // The header's order decides what lies between two columns.
    QTest::newRow("header order") << "orderDCBA" << "range 0 0 A C" << "xxx./..../..../..../..../....";
    // The header reads D C B A, so C to A covers C, B and A and leaves out D. The result is
    // written in model order, hence "xxx.".
    QTest::newRow("header order, reversed") << "orderDCBA" << "range 0 0 C A" << "xxx./..../..../..../..../....";
    // The header reads A D B C, so going from A to B passes over D but not C.
    QTest::newRow("moved column between") << "orderADBC" << "range 0 0 A B" << "xx.x/..../..../..../..../....";
    QTest::newRow("row") << "" << "row 3" << "..../..../..../xxxx/..../....";
    QTest::newRow("row range") << "" << "rows 2 4" << "..../..../xxxx/xxxx/xxxx/....";
    // With RowSelection only the first row of the range, row 2, ends up selected.
    QTest::newRow("row range, single policy") << "single" << "rows 2 4" << "..../..../xxxx/..../..../....";
    // selectAll does not ask the policy.
    QTest::newRow("all, single policy") << "single" << "all" << all;
    QTest::newRow("two rows") << "" << "row 1;row 3" << "..../xxxx/..../xxxx/..../....";
    QTest::newRow("unselect") << "" << "all;range 1 2 B C -" << "xxxx/x..x/x..x/xxxx/xxxx/xxxx";
    // Rows 0 and 1 start selected. Inverting A and B over rows 1 and 2 clears them in row 1,
    // leaving "..xx", and sets them in row 2, giving "xx..".
    QTest::newRow("invert") << "" << "rows 0 1;range 1 2 A B ^" << "xxxx/..xx/xx../..../..../....";
    QTest::newRow("deselect") << "" << "all;none" << "..../..../..../..../..../....";
    QTest::newRow("deselect, then select") << "" << "all;none;row 5" << "..../..../..../..../..../xxxx";
}

void tst_GridSelectionCommands::commands()
{
    QFETCH(QString, setup);
    QFETCH(QString, commands);
    QFETCH(QString, cells);

    SelectionFixture f;
    // What follows the four letters of "hide" is the caption.
    if (setup.startsWith(QLatin1String("hide")))
        f.view->getColumnByCaption(setup.mid(4))->setVisible(false);
    if (setup.startsWith(QLatin1String("order"))) {
        // One letter per position: "orderADBC" gives A visual index 0, D 1, B 2 and C 3.
        for (int i = 0; i < 4; ++i)
            f.view->setVisualIndex(f.view->getColumnByCaption(setup.mid(5 + i, 1)), i);
    }
    if (setup == QLatin1String("single"))
        f.view->options()->setSelectionPolicy(GridViewOptions::RowSelection);

    f.run(commands);
    QCOMPARE(f.selectedCells(), cells);
}

void tst_GridSelectionCommands::deselectAllIsOneClear()
{
    SelectionFixture f;
    f.view->selectAll();
    // Created after selectAll(), so only the signal from deselectAll() is counted.
    QSignalSpy changes(f.view, &GridViewBase::selectionChanged);
    f.view->deselectAll();
    QCOMPARE(changes.size(), 1);
    QVERIFY(f.view->selection()->isEmpty());
    QCOMPARE(f.ranges(), QString());
}

void tst_GridSelectionCommands::selectAllWithoutRowsOrColumns()
{
    // No rows: the command still reaches the controller, which has nothing
    // to select.
    SelectionFixture empty(0);
    QSignalSpy changes(empty.view, &GridViewBase::selectionChanged);
    empty.view->selectAll();
    // The signal comes although the selection stays empty, which tells this case from the one
    // below, where no signal comes.
    QCOMPARE(changes.size(), 1);
    QVERIFY(empty.view->selection()->isEmpty());

    // No columns shown: nothing happens at all.
    SelectionFixture f;
    // The bound is read again on every pass. That works because hidden columns still count;
    // otherwise the loop would end halfway.
    for (int c = 0; c < f.view->getColumnCount(); ++c)
        f.view->getColumn(c)->setVisible(false);
    QSignalSpy none(f.view, &GridViewBase::selectionChanged);
    f.view->selectAll();
    f.view->selectRowRange(0, 3);
    QCOMPARE(none.size(), 0);
}

void tst_GridSelectionCommands::oneControllerCallPerCommand()
{
    SelectionFixture f;
    f.view->getColumnByCaption(QStringLiteral("B"))->setVisible(false);
    QSignalSpy changes(f.view, &GridViewBase::selectionChanged);
    f.view->selectRange(1, 3, f.index(u'A'), f.index(u'D'));
    // Hiding B splits A to D into several ranges, yet a single signal shows that they reach the
    // controller together.
    QCOMPARE(changes.size(), 1);
    // One single-column range per shown column, over the same rows.
    QCOMPARE(f.ranges(), QStringLiteral("1-3:0-0 1-3:2-2 1-3:3-3"));
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(tst_GridSelectionCommands)
#include "tst_gridselectioncommands.moc"
