// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <grideditor.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtableview.h>

#include <functional>
#include <memory>

// An open cell editor against a model that changes elsewhere, with the item
// view of Qt beside it as the reference: both get the same keys where their
// keyboard is, and the same model changes.
namespace
{
// Column 0 names the record, so a value is found wherever its row went.
std::unique_ptr<QStandardItemModel> makeModel()
{
    // The caller owns the model. Both run functions create it before their view, so the view is
    // gone before the model is destroyed.
    auto model = std::make_unique<QStandardItemModel>(8, 2);
    for (int r = 0; r < model->rowCount(); ++r) {
        model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r));
        model->setData(model->index(r, 1), QStringLiteral("v%1").arg(r));
    }
    return model;
}

using Change = std::function<void(QStandardItemModel &)>;

// The item view, telling whether an editor is open.
class ReferenceView : public QTableView
{
public:
    // state() is protected in QAbstractItemView, so it takes a subclass to let the test read it.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
};

// The records as "id=value", in model order, and whether an editor is open.
QString records(const QStandardItemModel &model)
{
    // One string carries order, row count and values, so a single comparison catches a value
    // written to the wrong record as well as a lost row. Two untouched rows read "id0=v0 id1=v1".
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString() + u'=' + model.index(r, 1).data().toString();
    return out.join(u' ');
}

void type(const QString &text)
{
    // The focus widget is looked up on each call, because a model change may have moved the
    // keyboard. QVERIFY returns from this helper only: the caller runs on, with the test already
    // marked as failed.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClicks(focus, text);
}

void enter()
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Return);
}

// Half the text, the model's change, the other half and Enter, each where
// the keyboard is.
void typeAcross(QLineEdit *line, const Change &change, QStandardItemModel &model)
{
    // Selecting the old text makes the typed text replace it, so "v2" ends as "abcd". This is the
    // last use of the pointer: the change below may destroy the editor, and later keys go through
    // the focus widget instead.
    line->selectAll();
    type(QStringLiteral("ab"));
    // The model changes while the editor holds "ab", which has not been committed.
    change(model);
    // Lets queued reactions to the change run before the second half is typed.
    QCoreApplication::processEvents();
    type(QStringLiteral("cd"));
    enter();
    // Qt's item delegate commits on Enter through a queued call, so events must run before the
    // caller reads the records.
    QCoreApplication::processEvents();
}

// What a run leaves behind. A run that gives up early returns these defaults, empty records and an
// open editor, which match no row of the table, so a failed setup cannot pass.
struct Outcome
{
    QString records;
    bool editing = true;
};

Outcome runReference(const Change &change)
{
    Outcome outcome;
    auto model = makeModel();
    ReferenceView view;
    view.setModel(model.get());
    view.resize(420, 300);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return outcome;
    // Only an active window has a focus widget to receive the keys.
    view.activateWindow();
    if (!QTest::qWaitForWindowActive(&view))
        return outcome;
    // Row 2 is the record id2. The table's changes happen above it, below it or in another row, so
    // id2 itself is never removed.
    const QModelIndex index = model->index(2, 1);
    view.setCurrentIndex(index);
    view.edit(index);
    QCoreApplication::processEvents();
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!line)
        return outcome;
    typeAcross(line, change, *model);
    outcome.editing = view.isEditing();
    outcome.records = records(*model);
    return outcome;
}

Outcome runGrid(const Change &change)
{
    Outcome outcome;
    auto model = makeModel();
    QPointer<Grid> grid = new Grid;
    // Runs on each return, and before the model goes because it is declared later. The QPointer
    // turns null if the grid was already deleted, and deleting null does nothing.
    const auto cleanup = qScopeGuard([&] { delete grid.data(); });
    grid->resize(420, 300);
    grid->setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    view->options()->setFastScrollEffect(false);
    view->setModel(model.get());
    grid->show();
    if (!QTest::qWaitForWindowExposed(grid))
        return outcome;
    grid->activateWindow();
    if (!QTest::qWaitForWindowActive(grid))
        return outcome;
    // The same row and column numbers as in runReference(), so both edit the value of id2.
    view->setCellFocus(2, 1);
    view->showEditor(GridEditor::ActivateByClick);
    QCoreApplication::processEvents();
    if (!view->isEditing())
        return outcome;
    auto *line = qobject_cast<QLineEdit *>(view->activeEditor()->getCellWidget());
    // The keys go to whatever has the focus, so the editor's line edit must hold it before typing
    // starts.
    if (!line || QApplication::focusWidget() != line)
        return outcome;
    typeAcross(line, change, *model);
    outcome.editing = view->isEditing();
    outcome.records = records(*model);
    return outcome;
}
} // namespace

class tst_GridEditLiveModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorOutlivesChangesElsewhere_data();
    void editorOutlivesChangesElsewhere();
};

void tst_GridEditLiveModel::editorOutlivesChangesElsewhere_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("expected");
    // Builds fresh items on every call, since the model takes ownership of them. The reference and
    // the grid each run the change, and so each get their own.
    const auto newRow = [](const QString &id) {
        return QList<QStandardItem *>{ new QStandardItem(id), new QStandardItem(QStringLiteral("new")) };
    };
    // The changes run after this function has returned, so newRow is captured by copy. Here id2
    // moves from row 2 to row 4 while its editor is open.
    QTest::newRow("rows inserted above") << Change([=](QStandardItemModel &m) {
        m.insertRow(0, newRow(QStringLiteral("n0")));
        m.insertRow(1, newRow(QStringLiteral("n1")));
    }) << QStringLiteral("n0=new n1=new id0=v0 id1=v1 id2=abcd id3=v3 id4=v4 id5=v5 id6=v6 id7=v7");
    QTest::newRow("row removed above") << Change([](QStandardItemModel &m) { m.removeRow(0); })
                                       << QStringLiteral("id1=v1 id2=abcd id3=v3 id4=v4 id5=v5 id6=v6 id7=v7");
    QTest::newRow("row removed below") << Change([](QStandardItemModel &m) { m.removeRow(5); })
                                       << QStringLiteral("id0=v0 id1=v1 id2=abcd id3=v3 id4=v4 id6=v6 id7=v7");
    QTest::newRow("unrelated cell changed")
        << Change([](QStandardItemModel &m) { m.setData(m.index(6, 1), QStringLiteral("x")); })
        << QStringLiteral("id0=v0 id1=v1 id2=abcd id3=v3 id4=v4 id5=v5 id6=x id7=v7");
    QTest::newRow("row appended") << Change([=](QStandardItemModel &m) { m.appendRow(newRow(QStringLiteral("n8"))); })
                                  << QStringLiteral("id0=v0 id1=v1 id2=abcd id3=v3 id4=v4 id5=v5 id6=v6 id7=v7 n8=new");
}

void tst_GridEditLiveModel::editorOutlivesChangesElsewhere()
{
    QFETCH(Change, change);
    QFETCH(QString, expected);
    const Outcome reference = runReference(change);
    // The reference shows what a user of item views is used to.
    QCOMPARE(reference.records, expected);
    // The records alone would not show an editor left open after Enter.
    QVERIFY(!reference.editing);
    const Outcome grid = runGrid(change);
    QCOMPARE(grid.records, reference.records);
    QCOMPARE(grid.editing, reference.editing);
}

QTEST_MAIN(tst_GridEditLiveModel)
#include "tst_grideditlivemodel.moc"
