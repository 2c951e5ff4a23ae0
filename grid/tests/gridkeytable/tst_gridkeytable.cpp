// SPDX-License-Identifier: MIT
// The keys of a table view as a user presses them, sent to whatever holds
// the keyboard, and the clicks on headers and group buttons that arrive with
// no pointer move before them.
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <grideditor.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>

#include <memory>

namespace
{
struct Fixture
{
    Fixture()
        : model(6, 3)
    {
        for (int c = 0; c < 3; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("H%1").arg(c)));
            for (int r = 0; r < 6; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r % 3).arg(c)));
        }
        grid = new Grid;
        grid->resize(420, 300);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->tableOptions()->setColumnAutoWidth(false);
        view->setModel(&model);
        for (int c = 0; c < 3; ++c)
            column(c)->setWidth(100);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid))
            qWarning("grid not exposed");
        grid->activateWindow();
        if (!QTest::qWaitForWindowActive(grid))
            qWarning("grid not active");
        GridViewport::get(grid)->setFocus();
        QCoreApplication::processEvents();
    }
    ~Fixture() { delete grid.data(); }

    GridColumn *column(int c) const { return qobject_cast<GridColumn *>(view->getColumn(c)); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    GridModelController *controller() const { return view->modelController(); }
    // A press and release where the keyboard is, as the window system sends
    // them: a press that opens an editor sends the release to its widget.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString()) const
    {
        const auto focused = [this] {
            return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(viewport());
        };
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focused(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(focused(), &release);
    }
    // The selected cells as "r,c".
    QString selected() const
    {
        QStringList out;
        for (int r = 0; r < controller()->getGridRowCount(); ++r) {
            for (int c = 0; c < 3; ++c) {
                if (controller()->isCellSelected(GridCell(controller()->getGridRow(r), c)))
                    out << QStringLiteral("%1,%2").arg(r).arg(c);
            }
        }
        return out.join(u' ');
    }

    QStandardItemModel model;
    QPointer<Grid> grid;
    GridTableView *view = nullptr;
};
} // namespace

class tst_GridKeyTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editorKeys_data();
    void editorKeys();
    void selectionKeys_data();
    void selectionKeys();
    void headerClickWithoutHover();
    void groupButtonClickWithoutHover();
};

void tst_GridKeyTable::editorKeys_data()
{
    QTest::addColumn<int>("policy"); // -1: the repository's default
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");
    const int byDefault = -1;
    QTest::newRow("Enter, default policy") << byDefault << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter, default policy") << byDefault << int(Qt::Key_Enter) << true;
    QTest::newRow("F2, default policy") << byDefault << int(Qt::Key_F2) << true;
    // A host's own policy without F2 keeps F2 from opening the editor.
    QTest::newRow("F2, Enter policy") << int(GridEditor::ActivateByEnter) << int(Qt::Key_F2) << false;
    QTest::newRow("F2, F2 policy") << int(GridEditor::ActivateByKeyPress_F2) << int(Qt::Key_F2) << true;
    QTest::newRow("F2, edit keys") << int(GridEditor::ActivateByEditPress) << int(Qt::Key_F2) << true;
    QTest::newRow("Enter, key press policy") << int(GridEditor::ActivateByKeyPress) << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, eating key press policy")
        << int(GridEditor::ActivateByKeyPress_WithEating) << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, Enter and key press")
        << int(GridEditor::ActivateByKeyPress | GridEditor::ActivateByEnter) << int(Qt::Key_Return) << true;
    QTest::newRow("Enter, no activation") << int(GridEditor::NotActivate) << int(Qt::Key_Return) << false;
}

// The key opens the focused cell's editor and leaves it open; a second
// Enter posts what was typed and closes it.
void tst_GridKeyTable::editorKeys()
{
    QFETCH(int, policy);
    QFETCH(int, key);
    QFETCH(bool, opens);
    // Outlives the grid, which tells of the editor it closes as it goes.
    QStringList log;
    Fixture f;
    if (policy >= 0)
        f.column(1)->editorRepository()->setEditorActivationPolicy(GridEditor::ActivationPolicy(policy));
    QVERIFY(f.view->setCellFocus(2, 1));
    QObject::connect(f.view, &GridViewBase::editorStarted, f.view, [&] { log << "started"; });
    QObject::connect(f.view, &GridViewBase::editorStoped, f.view, [&] { log << "stopped"; });
    f.key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, key == Qt::Key_F2 ? QString() : "\r");
    QCOMPARE(f.view->isEditing(), opens);
    QCOMPARE(log, opens ? QStringList{ "started" } : QStringList());
    if (!opens)
        return;
    auto *line = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
    QVERIFY(line);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line));
    line->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
    f.key(Qt::Key_Return, Qt::NoModifier, "\r");
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model.data(f.model.index(2, 1)).toString(), QStringLiteral("typed"));
    QCOMPARE(log, QStringList({ "started", "stopped" }));
    // The focus stays on the cell, and the key opens it again.
    QCOMPARE(f.view->focusedRowIndex(), 2);
    f.key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, key == Qt::Key_F2 ? QString() : "\r");
    QVERIFY(f.view->isEditing());
}

void tst_GridKeyTable::selectionKeys_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    const int multi = GridViewOptions::MultiCellSelection;
    const int single = GridViewOptions::CellSelection;
    const QString all = QStringLiteral("0,0 0,1 0,2 1,0 1,1 1,2 2,0 2,1 2,2 3,0 3,1 3,2 4,0 4,1 4,2 5,0 5,1 5,2");
    QTest::newRow("Ctrl+A, multiple cells") << multi << int(Qt::Key_A) << all;
    QTest::newRow("Ctrl+A, single cell") << single << int(Qt::Key_A) << "2,1";
    // The focus was moved with Control held: nothing selected until Space.
    QTest::newRow("Ctrl+Space, multiple cells") << multi << int(Qt::Key_Space) << "2,1 4,2";
}

void tst_GridKeyTable::selectionKeys()
{
    QFETCH(int, policy);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    f.view->options()->setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
    QVERIFY(f.view->setCellFocus(2, 1));
    QCOMPARE(f.selected(), QStringLiteral("2,1"));
    if (key == Qt::Key_Space) {
        // Control and an arrow move the focus without selecting.
        f.key(Qt::Key_Down, Qt::ControlModifier);
        f.key(Qt::Key_Down, Qt::ControlModifier);
        f.key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.view->focusedRowIndex(), 4);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        QCOMPARE(f.selected(), QStringLiteral("2,1"));
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, key == Qt::Key_Space ? " " : "\x01");
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    // Taken in every case, so that no shortcut outside the grid acts on it.
    QVERIFY(press.isAccepted());
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.selected(), expected);
    if (key == Qt::Key_Space) {
        // A second Control+Space unselects the cell again.
        f.key(Qt::Key_Space, Qt::ControlModifier, " ");
        QCOMPARE(f.selected(), QStringLiteral("2,1"));
    }
}

// A click with no move before it (a touch, a window that opened under the
// pointer) sorts as a click after a move does.
void tst_GridKeyTable::headerClickWithoutHover()
{
    Fixture f;
    GraphicPrimitive *header = GridColumnBasePrivate::columnPrimitive(f.column(1));
    QVERIFY(header);
    const QPoint middle = header->mapViewportToSite(QPoint(header->width() / 3, header->height() / 2));
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortNone);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortAscending);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortDescending);
}

void tst_GridKeyTable::groupButtonClickWithoutHover()
{
    Fixture f;
    f.column(0)->setGroupIndex(0);
    QCoreApplication::processEvents();
    GridModelController *c = f.controller();
    QVERIFY(c->getGridRow(0).type() == GridRow::GroupRow);
    const bool expanded = c->getGridRow(0).isGroupExpanded();
    auto *rows = static_cast<GridTableRowsPrimitive *>(f.view->layout()->rowsPanel());
    GridRowLayoutItem *item = rows->engine()->findVirtualRow(0, false);
    QVERIFY(item && item->groupRowGP());
    GridTableGroupBranchButton *button = item->groupRowGP()->branchButon();
    QVERIFY(button);
    const QPoint on = button->mapViewportToSite(QPoint(button->width() / 2, button->height() / 2));
    QCOMPARE(f.viewport()->hitTest(on), static_cast<GraphicPrimitive *>(button));
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, on);
    QCOMPARE(c->getGridRow(0).isGroupExpanded(), !expanded);
}

QTEST_MAIN(tst_GridKeyTable)
#include "tst_gridkeytable.moc"
