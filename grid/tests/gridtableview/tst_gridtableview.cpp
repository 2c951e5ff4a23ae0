// SPDX-License-Identifier: MIT
#include "plaintestview.h"

#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumneditor.h>
#include <gridcontextmenu.h>
#include <gridmodeldatabinding.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// Builds a model whose texts tell where each cell sits: headers run A, B, C by column, and a cell
// holds row * 10 + column, so row 2, column 3 reads "23". The model takes ownership of the items
// handed to it.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    }
    return model;
}

// A shown grid with a table of the given columns over its own model.
struct TableFixture
{
    // The view type has to be set before rootView() is asked, since the view fetched here is the
    // one made for that type. Both table types used in these tests pass the cast to GridTableView.
    // The model has four rows whatever the column count.
    explicit TableFixture(int columns = 5, Grid::GridViewType type = Grid::TableView)
        : model(makeModel(4, columns))
    {
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->setModel(model.get());
    }

    // Looks a column up by its header letter. The cast gives null when the result is no
    // GridTableColumn, and most callers use the pointer unchecked, so the caption has to exist in
    // the fixture's model.
    GridTableColumn *column(const QString &caption) const
    {
        return qobject_cast<GridTableColumn *>(view->getColumnByCaption(caption));
    }
    // The shown columns in header order, with the fixed ones marked
    // "<" (at the start) and ">" (at the end).
    QString order() const
    {
        // Walks from getFirstColumn() through getNextColumn(), so hidden columns drop out. With A
        // fixed at the start, C hidden and D fixed at the end, four columns read "A<BD>".
        QString text;
        for (const GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c)) {
            text += c->caption();
            if (c->fixedPosition() == Zarvel::AtBeginning)
                text += u'<';
            else if (c->fixedPosition() == Zarvel::AtEnd)
                text += u'>';
        }
        return text;
    }

    // Declared before the grid so that it is destroyed after it: the view never outlives the model
    // it was given.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    // Borrowed from the grid. After a change of view type the pointer is stale and the view has to
    // be fetched again through grid.rootView().
    GridTableView *view = nullptr;
};

// The smallest editor that can be made: its widget is a label showing the column's caption. The
// label has no parent, so whoever calls createEditorWidget() owns it.
class LabelEditor : public GridColumnEditor
{
public:
    using GridColumnEditor::GridColumnEditor;
    QWidget *createEditorWidget(GridColumnBase *column) override { return new QLabel(column->caption()); }
};
} // namespace

// Qt Test runs each private slot as a test of its own, and a slot with a _data twin once per row
// the twin adds. Each test builds its own grid and the class has no members, so a test can be run
// or changed alone.
class tst_GridTableView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void optionDefaults();
    void optionsOfOtherViews();
    void optionSettersAskForLayout();
    void fixedActionTexts_data();
    void fixedActionTexts();
    void fixedPositionMoves_data();
    void fixedPositionMoves();
    void fixedActionsFollowPosition();
    void resizeQueries();
    void previousResizeColumn();
    void columnPlacesAndIndents();
    void newColumnFitsItsHeader();
    void showColumnOnScreen_data();
    void showColumnOnScreen();
    void headerToolTips();
    void insertedModelColumnAddsColumn_data();
    void insertedModelColumnAddsColumn();
    void removedModelColumnRemovesColumn();
    void horizontalHeaderChangeRenames();
    void newModelReplacesColumns();
    void columnEditorIsGuarded();
    void contextMenuForgetsDeletedHit();
    void rowMeasureWidgetsStayHidden();
};

// Pins the values a fresh table view starts with. Changing a default in the options class has to
// be matched here.
void tst_GridTableView::optionDefaults()
{
    TableFixture f;
    const GridTableViewOptions *o = f.view->tableOptions();
    QVERIFY(o);
    // The static lookup has to hand out the view's own options object, not an equal copy, so the
    // pointers are compared.
    QCOMPARE(GridTableViewOptions::get(f.view), o);
    QVERIFY(o->columnsHeader());
    QVERIFY(!o->columnAutoWidth());
    QVERIFY(o->columnsQuickCustomization());
    QVERIFY(o->columnsQuickMenuVisible());
    QVERIFY(o->columnsQuickCustomizationToolTip().isEmpty());
    QCOMPARE(o->columnsQuickCustomizationMaxDropDownCount(), 15);
    QVERIFY(!o->rowsQuickSelection());
    QVERIFY(!o->isRowFrozenButtonVisible());
    QVERIFY(!o->frozenPlaceQuickSelection());
    QVERIFY(o->isColumnHorSizingEnabled());
    QVERIFY(o->showResizeContent());
    QVERIFY(!o->rowSizingEnabled());
    // The separator pen is solid, with the cap and join a default QPen has too; of the properties
    // checked here only the width of 2 differs from such a pen.
    const QPen pen = o->fixedSeparatorPen();
    QCOMPARE(pen.color(), QColor(Qt::black));
    QCOMPARE(pen.width(), 2);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    QCOMPARE(o->fixedSeparatorColor(), QColor(Qt::black));
    QCOMPARE(o->fixedSeparatorWidth(), 2);
}

// GridTableViewOptions::get() serves as a type test: it gives the options for a table view,
// vertical ones included, and null for a null view or a view of another class.
void tst_GridTableView::optionsOfOtherViews()
{
    Grid grid;
    grid.setViewType(Grid::TableViewVertical);
    QVERIFY(GridTableViewOptions::get(grid.rootView()));
    QVERIFY(!GridTableViewOptions::get(nullptr));
    // This view is created for the grid but never made its root view, so the test initializes it
    // and destroys it by hand while the grid still exists.
    auto *plain = new PlainTestView(&grid);
    plain->initialize();
    QVERIFY(!GridTableViewOptions::get(plain));
    GridViewBase::destroyView(plain);
}

void tst_GridTableView::optionSettersAskForLayout()
{
    TableFixture f;
    GridTableViewOptions *o = f.view->tableOptions();
    // Colour and width are set one by one but read back through the pen too, which shows that the
    // pen is put together from them and that its cap style survives the change.
    o->setFixedSeparatorColor(Qt::red);
    o->setFixedSeparatorWidth(5);
    QCOMPARE(o->fixedSeparatorPen().color(), QColor(Qt::red));
    QCOMPARE(o->fixedSeparatorWidth(), 5);
    QCOMPARE(o->fixedSeparatorPen().capStyle(), Qt::SquareCap);

    // Row sizing is what the view primitive asks the view for.
    QVERIFY(!f.view->isRowSizingEnabled());
    o->setRowSizingEnabled(true);
    QVERIFY(f.view->isRowSizingEnabled());

    // Re-showing the columns leaves them shown and in their order.
    f.view->getColumn(1)->setVisible(false);
    o->setColumnsHeader(false);
    QVERIFY(!o->columnsHeader());
    QCOMPARE(f.order(), QStringLiteral("ACDE"));
}

// The same two entries carry other texts in a vertical table, where the columns run from top to
// bottom. The view type travels as an int and is cast back in the test.
void tst_GridTableView::fixedActionTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("horizontal") << int(Grid::TableView) << "Fixed At Left" << "Fixed At Right";
    QTest::newRow("vertical") << int(Grid::TableViewVertical) << "Fixed At Top" << "Fixed At Bottom";
}

void tst_GridTableView::fixedActionTexts()
{
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    TableFixture f(2, Grid::GridViewType(type));
    GridTableColumn *column = f.column(QStringLiteral("B"));
    QVERIFY(column);
    // Entry 0 of the group fixes at the start and entry 1 at the end; the texts are compared by
    // that index, so the order of the two is part of what is checked.
    QCOMPARE(column->actionGroup().size(), 2);
    QCOMPARE(column->actionGroup().at(0)->text(), first);
    QCOMPARE(column->actionGroup().at(1)->text(), second);
    QVERIFY(column->actionGroup().at(0)->isCheckable());
    QVERIFY(column->actionGroup().at(1)->isCheckable());
}

void tst_GridTableView::fixedPositionMoves_data()
{
    // Steps: "<X" fixes X at the start, ">X" at the end, "-X" unfixes it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    // Fixing a column moves it to the inner edge of its group, next to the scrolled columns. From
    // ABCDE, "<C" gives C<ABDE, and "<E" then puts E behind C: C<E<ABD.
    QTest::newRow("first at start") << QStringList{ "<C" } << "C<ABDE";
    QTest::newRow("second at start joins behind") << QStringList{ "<C", "<E" } << "C<E<ABD";
    // An unfixed column doesn't return to its old place. From C<E<ABD, "-C" takes C out of the
    // group and makes it the first scrolled column: E<CABD.
    QTest::newRow("unfix becomes first scrolled") << QStringList{ "<C", "<E", "-C" } << "E<CABD";
    QTest::newRow("unfix the inner one stays") << QStringList{ "<C", "<E", "-E" } << "C<EABD";
    QTest::newRow("first at end") << QStringList{ ">B" } << "ACDEB>";
    // The end group grows towards the middle: ">B" gives ACDEB>, and ">D" then goes in front of B,
    // so B stays outermost: ACED>B>.
    QTest::newRow("second at end joins in front") << QStringList{ ">B", ">D" } << "ACED>B>";
    QTest::newRow("unfix at end becomes last scrolled") << QStringList{ ">B", ">D", "-B" } << "ACEBD>";
    // Going from one group to the other needs no unfixing between: "<D" gives D<ABCE, then ">D"
    // gives ABCED>.
    QTest::newRow("start to end") << QStringList{ "<D", ">D" } << "ABCED>";
    // The groups don't disturb each other: BCDEA>, then E<BCDA>, then E<B<CDA>.
    QTest::newRow("both groups") << QStringList{ ">A", "<E", "<B" } << "E<B<CDA>";
    QTest::newRow("same position twice") << QStringList{ "<C", "<C" } << "C<ABDE";
}

// Plays the steps of a row in turn on five columns, then compares the final order. The order
// matters, since each move starts from the result of the one before.
void tst_GridTableView::fixedPositionMoves()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    TableFixture f;
    for (const QString &step : std::as_const(steps)) {
        // The first character of a step is the kind and the rest the caption. A kind other than
        // "<" or ">" unfixes the column.
        GridTableColumn *column = f.column(step.mid(1));
        QVERIFY(column);
        const QChar kind = step.at(0);
        column->setFixedPosition(kind == u'<' ? Zarvel::AtBeginning
                                 : kind == u'>' ? Zarvel::AtEnd
                                                : Zarvel::AtNone);
    }
    QCOMPARE(f.order(), expected);
}

// Drives the position through the column's two actions in place of setFixedPosition(), and checks
// that order, check marks and the columnMoved signal agree.
void tst_GridTableView::fixedActionsFollowPosition()
{
    TableFixture f;
    GridTableColumn *c = f.column(QStringLiteral("C"));
    QSignalSpy moved(f.view, &GridViewBase::columnMoved);
    c->fixedLeftAction()->trigger();
    QCOMPARE(f.order(), QStringLiteral("C<ABDE"));
    QVERIFY(c->fixedLeftAction()->isChecked());
    QVERIFY(!c->fixedRightAction()->isChecked());
    QVERIFY(!c->fixedLeftAction()->icon().isNull());
    // One trigger has to give exactly one signal, although both the position and the order of the
    // column change.
    QCOMPARE(moved.size(), 1);

    // From the start straight to the end: the left entry clears.
    c->fixedRightAction()->trigger();
    QCOMPARE(f.order(), QStringLiteral("ABDEC>"));
    QVERIFY(!c->fixedLeftAction()->isChecked());
    QVERIFY(c->fixedRightAction()->isChecked());

    // Triggering the entry that is already checked unfixes the column. C was the only one fixed at
    // the end, so it becomes the last scrolled column and the order stays ABDEC without the mark.
    c->fixedRightAction()->trigger();
    QCOMPARE(f.order(), QStringLiteral("ABDEC"));
    QVERIFY(!c->fixedRightAction()->isChecked());

    // Asking for the position a column has moves nothing.
    moved.clear();
    c->setFixedPosition(Zarvel::AtNone);
    QCOMPARE(moved.size(), 0);
}

// Runs the same questions on both table types, as only the horizontal one gives its last column
// the remaining width. Each switch is put back before the next is tried, so that a refusal has a
// single cause.
void tst_GridTableView::resizeQueries()
{
    for (const Grid::GridViewType type : { Grid::TableView, Grid::TableViewVertical }) {
        TableFixture f(3, type);
        const bool horizontal = type == Grid::TableView;
        GridTableColumn *a = f.column(QStringLiteral("A"));
        GridTableColumn *c = f.column(QStringLiteral("C"));
        QVERIFY(f.view->isHorizontalResizable(c));
        QVERIFY(!f.view->isVerticalResizable(c));
        // The column a resize at this edge acts on is the very column asked about.
        QCOMPARE(f.view->getNextResizeColumn(c), c);

        f.view->tableOptions()->setColumnAutoWidth(true);
        // With automatic widths the last shown column takes the rest; it
        // is no longer the last once it is hidden.
        QCOMPARE(f.view->isHorizontalResizable(c), !horizontal);
        // The column's own flag stays on, so the refusal above comes from the view's reasoning
        // about the last column and not from a changed column.
        QVERIFY(c->isHorSizingEnabled());
        QVERIFY(f.view->isHorizontalResizable(a));
        // With C hidden, B is the last shown column and takes over the restriction in the
        // horizontal table.
        c->setVisible(false);
        QCOMPARE(f.view->isHorizontalResizable(f.column(QStringLiteral("B"))), !horizontal);
        c->setVisible(true);
        f.view->tableOptions()->setColumnAutoWidth(false);

        // Two switches can stop the resizing of a column: its own flag, tried first, and the
        // view-wide option, tried after the flag is on again.
        a->setHorSizingEnabled(false);
        QVERIFY(!f.view->isHorizontalResizable(a));
        a->setHorSizingEnabled(true);
        f.view->tableOptions()->setColumnHorSizingEnabled(false);
        QVERIFY(!f.view->checkHorSizing(a));
        QVERIFY(!f.view->isHorizontalResizable(a));
        QVERIFY(!f.view->checkHorSizing(nullptr));
    }
}

// The previous resize column is the neighbour whose width changes when the leading edge of a
// column is dragged. The first column has none.
void tst_GridTableView::previousResizeColumn()
{
    TableFixture f(4);
    GridTableColumn *a = f.column(QStringLiteral("A"));
    GridTableColumn *b = f.column(QStringLiteral("B"));
    GridTableColumn *c = f.column(QStringLiteral("C"));
    GridTableColumn *d = f.column(QStringLiteral("D"));
    QCOMPARE(f.view->getPreviousResizeColumn(b), a);
    QCOMPARE(f.view->getPreviousResizeColumn(a), nullptr);
    // The order of these calls decides the layout: C is fixed first and ends up outermost, then D
    // joins in front of it, giving ABD>C>.
    c->setFixedPosition(Zarvel::AtEnd);
    d->setFixedPosition(Zarvel::AtEnd);
    QCOMPARE(f.order(), QStringLiteral("ABD>C>"));
    // The edge before the first column fixed at the end is its own.
    QCOMPARE(f.view->getPreviousResizeColumn(d), nullptr);
    QCOMPARE(f.view->getPreviousResizeColumn(c), d);

    // In a vertical table even the second column has no previous one to resize.
    TableFixture vertical(2, Grid::TableViewVertical);
    QCOMPARE(vertical.view->getPreviousResizeColumn(vertical.column(QStringLiteral("B"))), nullptr);
}

// Checks the pixel places the layout gives to columns of widths 50, 60, 70 and 80, with A fixed at
// the start and D at the end. The sums are easy to follow because the widths all differ.
void tst_GridTableView::columnPlacesAndIndents()
{
    TableFixture f(4);
    // Without the header corner the columns start at the view's edge, as
    // the sums here count them; the corner has tests of its own.
    f.view->tableOptions()->setColumnsQuickCustomization(false);
    f.grid.resize(500, 200);
    const int widths[] = { 50, 60, 70, 80 };
    for (int i = 0; i < 4; ++i)
        f.view->getColumn(i)->setWidth(widths[i]);
    f.column(QStringLiteral("A"))->setFixedPosition(Zarvel::AtBeginning);
    f.column(QStringLiteral("D"))->setFixedPosition(Zarvel::AtEnd);
    GridTableViewPrimitive *layout = f.view->layout();
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // Read only after the window is exposed, when the layout has its real size. The strip has to
    // be wider than the 260 pixels of columns, or D would be pinned to the far edge and the sums
    // below would not hold.
    const QRect strip = layout->columnsRect();
    QVERIFY(strip.width() > 260);

    // The fixed groups are measured by their widths: A alone gives 50, D alone 80. The view width
    // counts fixed and scrolled columns together: 50 + 60 + 70 + 80 = 260.
    QCOMPARE(layout->leftFixedIndent(), 50);
    QCOMPARE(layout->rightFixedIndent(), 80);
    QCOMPARE(layout->getViewWidth(), 260);

    const GridTableViewPrimitive::ColumnPlace a = layout->columnPlace(f.column(QStringLiteral("A")));
    const GridTableViewPrimitive::ColumnPlace c = layout->columnPlace(f.column(QStringLiteral("C")));
    const GridTableViewPrimitive::ColumnPlace d = layout->columnPlace(f.column(QStringLiteral("D")));
    QVERIFY(a.valid && a.fixed);
    QCOMPARE(a.start, strip.left());
    QVERIFY(c.valid && !c.fixed);
    // A and B lie before C, so it starts 110 pixels into the strip; D follows another 70 further
    // on, at 180.
    QCOMPARE(c.start, strip.left() + 50 + 60);
    // Columns that fit leave the one fixed at the end right after them;
    // only an overflow pins it to the far edge.
    QVERIFY(d.valid && d.fixed);
    QCOMPARE(d.start, strip.left() + 50 + 60 + 70);
    QCOMPARE(d.length, 80);

    // Hidden columns take no room.
    f.column(QStringLiteral("B"))->setVisible(false);
    QCOMPARE(layout->getViewWidth(), 200);
    QVERIFY(!layout->columnPlace(f.column(QStringLiteral("B"))).valid);
    QCOMPARE(layout->columnPlace(f.column(QStringLiteral("C"))).start, strip.left() + 50);

    // Reading order: along the strip, whatever the column list says.
    auto *ca = f.column(QStringLiteral("A"));
    auto *cc = f.column(QStringLiteral("C"));
    auto *cd = f.column(QStringLiteral("D"));
    // True means that the first argument comes after the second: D lies behind C, while A lies
    // before it.
    QVERIFY(layout->compareColumnOrder(cd, cc));
    QVERIFY(!layout->compareColumnOrder(ca, cc));
    QCOMPARE(layout->calculateLineCountInRow(), 1);
}

// A column made from a model gets a width that holds its caption in the column's font. The short
// caption shows that the width really follows the text.
void tst_GridTableView::newColumnFitsItsHeader()
{
    auto model = makeModel(1, 2);
    // The captions are replaced before setModel(), because the columns and their first widths are
    // made from what the headers say then.
    model->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("x")));
    model->setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("A much longer header caption")));
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(model.get());
    GridColumnBase *narrow = view->getColumn(0);
    GridColumnBase *wide = view->getColumn(1);
    const QFontMetrics metrics(view->getColumnFont(wide));
    QVERIFY(wide->width() >= metrics.horizontalAdvance(wide->caption()));
    QVERIFY(wide->width() > narrow->width());
    QVERIFY(narrow->width() < 100);
}

// The last number is the scroll value expected after showColumnOnScreen(). The old column tells
// the direction: a target to its right is brought to the right edge, one to its left to the left
// edge, and a fully visible one moves nothing.
void tst_GridTableView::showColumnOnScreen_data()
{
    // Six columns of 100 in a 350 wide strip; the bar can move 250.
    QTest::addColumn<int>("fixedAtStart");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("oldColumn");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");

    QTest::newRow("fully shown stays") << 0 << 0 << 0 << 2 << 0;
    // Column 3 covers 300 to 400 while the strip shows 0 to 350, so the bar moves by the missing
    // 50. Column 5 ends at 600 and needs 600 - 350 = 250.
    QTest::newRow("partly right aligns right") << 0 << 0 << 2 << 3 << 50;
    QTest::newRow("far right aligns right") << 0 << 0 << 0 << 5 << 250;
    QTest::newRow("partly left aligns left") << 0 << 50 << 3 << 0 << 0;
    // Column 2 starts at 200, and that start becomes the scroll value, as the target lies left of
    // the old column 5.
    QTest::newRow("left of old aligns left") << 0 << 250 << 5 << 2 << 200;
    // Aligning column 4 at the left would need 400, but the bar ends at 250, so it stops there.
    // The column is on screen all the same.
    QTest::newRow("no old column aligns left") << 0 << 0 << -1 << 4 << 250;
    // An index past the last column leaves the bar where it was.
    QTest::newRow("no such column") << 0 << 30 << 0 << 9 << 30;
    // A fixed first column hides what scrolls under it.
    QTest::newRow("under the fixed column") << 1 << 50 << 3 << 1 << 0;
    QTest::newRow("beside the fixed column") << 1 << 0 << 1 << 3 << 50;
    // A fixed column is on screen at any scroll value, so the 70 stays.
    QTest::newRow("the fixed column never scrolls") << 1 << 70 << 3 << 0 << 70;
}

void tst_GridTableView::showColumnOnScreen()
{
    QFETCH(int, fixedAtStart);
    QFETCH(int, scroll);
    QFETCH(int, oldColumn);
    QFETCH(int, column);
    QFETCH(int, expected);

    TableFixture f(6);
    // Without the header corner the columns start at the view's edge, as
    // the sums here count them; the corner has tests of its own.
    f.view->tableOptions()->setColumnsQuickCustomization(false);
    for (int i = 0; i < 6; ++i)
        f.view->getColumn(i)->setWidth(100);
    for (int i = 0; i < fixedAtStart; ++i)
        f.view->getColumn(i)->setFixedPosition(Zarvel::AtBeginning);
    f.grid.show();
    // The size is set for the whole grid, but the strip is measured in the viewport. Adding the
    // difference between the two widths makes the viewport 350 wide whatever frame the style
    // draws.
    f.grid.resize(350 + f.grid.width() - f.grid.viewport()->width(), 200);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QApplication::processEvents();
    // The numbers of the data rows hold for this strip width only, so a wrong setup stops here and
    // not in a puzzling scroll value.
    QCOMPARE(f.view->layout()->columnsRect().width(), 350);
    // The range the scrolling code gives the bar for 600 pixels of columns.
    QScrollBar *bar = f.grid.horizontalScrollBar();
    // The range has to come before the value, since a scroll bar clamps its value to the range it
    // has at that moment.
    bar->setRange(0, 250);
    bar->setValue(scroll);
    f.view->showColumnOnScreen(oldColumn, column);
    QCOMPARE(bar->value(), expected);
    // For the row with column 9 there is no target, and the visibility check is skipped.
    if (GridColumnBase *target = f.view->getColumn(column))
        QVERIFY(f.view->isColumnOnScreen(target));
}

// A tool tip in the model's header wins over the column's own one, which shows only where the
// model has none. Turning the header hints off empties both.
void tst_GridTableView::headerToolTips()
{
    TableFixture f(2);
    f.model->horizontalHeaderItem(0)->setToolTip(QStringLiteral("from the model"));
    GridTableColumn *a = f.column(QStringLiteral("A"));
    GridTableColumn *b = f.column(QStringLiteral("B"));
    a->setToolTip(QStringLiteral("own A"));
    b->setToolTip(QStringLiteral("own B"));
    QCOMPARE(a->getToolTipText(), QStringLiteral("from the model"));
    QCOMPARE(b->getToolTipText(), QStringLiteral("own B"));
    f.view->options()->setColumnHeaderHints(false);
    QCOMPARE(a->getToolTipText(), QString());
    QCOMPARE(b->getToolTipText(), QString());
}

void tst_GridTableView::insertedModelColumnAddsColumn_data()
{
    QTest::addColumn<bool>("autoCreate");
    QTest::newRow("auto create") << true;
    QTest::newRow("no auto create") << false;
}

// A column inserted into the model gets a view column in both modes: automatic creation decides
// what setModel() makes, not what an insertion adds. The counts go from 3 to 4, or from 1 to 2.
void tst_GridTableView::insertedModelColumnAddsColumn()
{
    QFETCH(bool, autoCreate);
    auto model = makeModel(2, 3);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridTableView *view = qobject_cast<GridTableView *>(grid.rootView());
    view->options()->setAutoCreateColumns(autoCreate);
    view->setModel(model.get());
    QCOMPARE(view->getColumnCount(), autoCreate ? 3 : 0);
    // Without automatic columns the view starts empty, so model column 2, captioned C, is added by
    // hand to have one that must follow the insertion.
    if (!autoCreate)
        view->addColumn(2);

    QList<QStandardItem *> items{ new QStandardItem(QStringLiteral("n0")), new QStandardItem(QStringLiteral("n1")) };
    model->insertColumn(1, items);
    // The header text arrives after the column was inserted, so the view column has to pick up its
    // caption from the later header change.
    model->setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("New")));
    GridColumnBase *added = view->getColumnByModelColumn(1);
    QVERIFY(added);
    QVERIFY(qobject_cast<GridTableColumn *>(added));
    QCOMPARE(added->caption(), QStringLiteral("New"));
    QCOMPARE(view->getColumnCount(), autoCreate ? 4 : 2);
    // The column that was there follows its model column to its new place.
    GridColumnBase *c = view->getColumnByCaption(QStringLiteral("C"));
    QVERIFY(c);
    // C was bound to model column 2; the insertion at 1 shifts it to 3, and the binding has to
    // shift along.
    QCOMPARE(view->getDataBinding(c)->column(), 3);
}

void tst_GridTableView::removedModelColumnRemovesColumn()
{
    auto model = makeModel(2, 3);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(model.get());
    // The guarded pointer turns null when the column is deleted, which proves that it is really
    // gone and not merely taken out of the view.
    QPointer<GridColumnBase> b = view->getColumnByCaption(QStringLiteral("B"));
    model->removeColumn(1);
    QVERIFY(!b);
    QCOMPARE(view->getColumnCount(), 2);
    // C moves from model column 2 to 1 once B is gone.
    QCOMPARE(view->getDataBinding(view->getColumnByCaption(QStringLiteral("C")))->column(), 1);
    // Removing several model columns in one go has to clear the view as well.
    model->removeColumns(0, 2);
    QCOMPARE(view->getColumnCount(), 0);
}

// A horizontal header change in the model overwrites a caption set by the host, but only for the
// column it names; B keeps its text.
void tst_GridTableView::horizontalHeaderChangeRenames()
{
    auto model = makeModel(2, 2);
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(model.get());
    GridColumnBase *a = view->getColumn(0);
    a->setCaption(QStringLiteral("host"));
    // A vertical header change carries section 0 as well. Were the orientation ignored, it would
    // rename column A.
    model->setVerticalHeaderItem(0, new QStandardItem(QStringLiteral("row")));
    QCOMPARE(a->caption(), QStringLiteral("host"));
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("renamed"));
    QCOMPARE(a->caption(), QStringLiteral("renamed"));
    QCOMPARE(view->getColumn(1)->caption(), QStringLiteral("B"));
}

// A second model throws the old columns away even though both models have a column 0. The caption
// "P" tells a rebuilt column from a reused one, which would still read "A".
void tst_GridTableView::newModelReplacesColumns()
{
    auto first = makeModel(2, 3);
    auto second = makeModel(1, 2);
    second->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("P")));
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(first.get());
    QPointer<GridColumnBase> old = view->getColumn(0);
    view->setModel(second.get());
    QVERIFY(!old);
    QCOMPARE(view->getColumnCount(), 2);
    QCOMPARE(view->getColumn(0)->caption(), QStringLiteral("P"));

    // Without automatic columns the new model starts with none.
    view->options()->setAutoCreateColumns(false);
    view->setModel(first.get());
    QCOMPARE(view->getColumnCount(), 0);
}

// The column doesn't own its editor alone: the host may delete it at any time, and the column then
// has to answer null rather than a dangling pointer.
void tst_GridTableView::columnEditorIsGuarded()
{
    TableFixture f(2);
    GridColumnBase *a = f.view->getColumn(0);
    auto *editor = new LabelEditor(3);
    QCOMPARE(editor->borderThickness(), 3);
    a->setColumnEditor(editor);
    QCOMPARE(a->columnEditor(), editor);
    // The label comes without a parent, so the test has to delete it.
    std::unique_ptr<QWidget> widget(editor->createEditorWidget(a));
    QCOMPARE(qobject_cast<QLabel *>(widget.get())->text(), QStringLiteral("A"));
    // The host deletes its editor while the column still names it.
    delete editor;
    QCOMPARE(a->columnEditor(), nullptr);
    // Clearing an editor that is already gone must work too.
    a->setColumnEditor(nullptr);
}

// The menu remembers the primitive it was opened on. That primitive can vanish while the menu
// lives, either alone or along with the whole view, and hit() has to turn null in both cases.
void tst_GridTableView::contextMenuForgetsDeletedHit()
{
    TableFixture f(2);
    GraphicPrimitive *area = f.view->layout()->footerArea();
    auto *hit = new GraphicPrimitive(area);
    GridContextMenu menu(&f.grid);
    menu.show(10, 10, hit);
    QVERIFY(menu.isVisible());
    QCOMPARE(menu.hit(), hit);
    delete hit;
    QCOMPARE(menu.hit(), nullptr);
    // A menu outliving the view's scene.
    menu.show(0, 0, f.view->layout()->footerArea());
    // Leaving the table view takes its layout away and the footer area with it.
    f.grid.setViewType(Grid::UndefinedView);
    QCOMPARE(menu.hit(), nullptr);
}

// The check box and radio button exist for measuring and must not appear, even when the grid is
// shown. They are made once and handed out again on later calls.
void tst_GridTableView::rowMeasureWidgetsStayHidden()
{
    TableFixture f(1);
    f.grid.show();
    QWidget *check = f.view->rowCheckBox();
    QWidget *radio = f.view->rowRadioButton();
    QVERIFY(check && radio);
    QCOMPARE(f.view->rowCheckBox(), check);
    QVERIFY(!check->isVisible());
    QVERIFY(!radio->isVisible());
    QPointer<QWidget> guard(check);
    f.grid.setViewType(Grid::UndefinedView);
    // The grid keeps them for its next view.
    QVERIFY(guard);
    f.grid.setViewType(Grid::TableView);
    // The view is fetched anew, as f.view went with the change of type. The new view has to return
    // the very same check box.
    QCOMPARE(qobject_cast<GridTableView *>(f.grid.rootView())->rowCheckBox(), check);
}

// Supplies main() with the application object that widgets need. The moc file after it is included
// here because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_GridTableView)
#include "tst_gridtableview.moc"
