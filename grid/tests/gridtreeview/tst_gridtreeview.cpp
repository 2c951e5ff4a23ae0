// SPDX-License-Identifier: MIT
// A tree grid shown on screen: levels, branches and buttons are judged where
// they land (a style that marks each branch it is asked to draw, decoded
// pixels, clicks and keys at the viewport), and the model is changed or
// deleted under expanded nodes while the grid shows it.
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridtreecellprimitive.h>
#include <gridtreeview.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <treegrid.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstylefactory.h>

#include <memory>

namespace
{
// A style whose tree metrics the test sets and whose branches are marks
// that pixels can find: a red square for a closed node, a blue one for an
// open node, a green bar for a leaf's own level, a grey line for an
// ancestor's level. Every branch asked for is remembered.
class BranchStyle : public QProxyStyle
{
public:
    // Fusion is named as the base so that metrics and drawing not overridden here do not depend on
    // the platform's own style. The proxy owns the base style it is given.
    explicit BranchStyle(int indentation)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , indentation(indentation)
    { }

    // Values are copied out of the style option, because the option the style is handed need not
    // outlive the draw call while the tests read the list later.
    struct Branch
    {
        QRect rect;
        QStyle::State state;
        Qt::LayoutDirection direction;
    };

    // Only the tree indentation is answered here; other metrics come from Fusion, so changing this
    // number moves the tree steps alone.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TreeViewIndentation)
            return indentation;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Appended in the order the cell asks, so entry i stands for level i of the row;
        // branchStatesPerLevel relies on that order and on one entry per level.
        branches.append({ option->rect, option->state, option->direction });
        const QPoint c = option->rect.center();
        // The order of these tests matters. A node carries State_Item as well as State_Children,
        // and a leaf with a sibling after it carries State_Item and State_Sibling. Testing
        // State_Sibling first would draw such a leaf as an ancestor's line. An ancestor without
        // State_Sibling matches none of them and is left blank.
        if (option->state & State_Children) {
            // The square covers 7 x 7 = 49 pixels around the centre of the step, which is what the
            // pixel counts in the tests are measured against.
            painter->fillRect(QRect(c.x() - 3, c.y() - 3, 7, 7), (option->state & State_Open) ? Qt::blue : Qt::red);
        } else if (option->state & State_Item) {
            painter->fillRect(QRect(c.x() - 3, c.y() - 1, 7, 3), Qt::green);
        } else if (option->state & State_Sibling) {
            painter->fillRect(QRect(c.x(), option->rect.top(), 1, option->rect.height()), Qt::darkGray);
        }
    }

    int indentation;
    // Mutable because drawPrimitive is const. Window paints add to the list too, so a test has to
    // clear it just before the painting it wants to look at.
    mutable QList<Branch> branches;
};

// Name and value columns over
//   A            (children A1, A2)
//     A1         (children A1a, A1b)
//       A1a
//       A1b
//     A2
//   B            (no children)
//   C            (child C1)
//     C1
std::unique_ptr<QStandardItemModel> makeTree()
{
    // The model starts with two columns and no rows. Child rows are appended to the first item of
    // their parent's row, so the tree hangs on column 0 only. Items belong to the model once their
    // row is in it.
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Value") });
    // The value text is the name with a "v" behind it, so an exact search for a name cannot hit a
    // value item.
    auto row = [](const QString &name) {
        return QList<QStandardItem *>{ new QStandardItem(name), new QStandardItem(name + QStringLiteral("v")) };
    };
    QList<QStandardItem *> a = row(QStringLiteral("A"));
    QList<QStandardItem *> a1 = row(QStringLiteral("A1"));
    a1.first()->appendRow(row(QStringLiteral("A1a")));
    a1.first()->appendRow(row(QStringLiteral("A1b")));
    a.first()->appendRow(a1);
    a.first()->appendRow(row(QStringLiteral("A2")));
    QList<QStandardItem *> c = row(QStringLiteral("C"));
    c.first()->appendRow(row(QStringLiteral("C1")));
    model->appendRow(a);
    model->appendRow(row(QStringLiteral("B")));
    model->appendRow(c);
    return model;
}

struct TreeFixture
{
    // The root view is fetched after setViewType because the type decides its class. Later steps
    // build on it: model, then column widths (columns exist only once the model is set), then
    // showing. When the constructor returns, the top level is on screen and the rows panel has the
    // keyboard focus.
    explicit TreeFixture(TreeGrid::GridViewType type = TreeGrid::TreeView,
                         Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(makeTree())
    {
        grid.setLayoutDirection(direction);
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->options()->setFastScrollEffect(false);
        // Without automatic widths the two columns keep 150 pixels each, 300 of the 400 available.
        // The name column's centre then falls in the half at the start side, which
        // buttonShownAtTheStartSide checks.
        view->tableOptions()->setColumnAutoWidth(false);
        view->setModel(model.get());
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(150);
        grid.resize(400, 300);
        grid.show();
        // A warning and not QVERIFY: that macro would only leave the constructor, and the test
        // would go on regardless.
        if (!QTest::qWaitForWindowExposed(&grid))
            qWarning("grid not exposed");
        view->layout()->setFocus();
        QCoreApplication::processEvents();
    }

    GridViewport *viewport() const { return GridViewport::get(const_cast<TreeGrid *>(&grid)); }
    GridModelController *controller() const { return view->modelController(); }

    // The model index of the first item with the name, anywhere in the tree.
    QModelIndex index(const QString &name) const
    {
        // Column 0 is searched through all depths. The names are unique in makeTree, so the first
        // hit is the only one; a name that has left the model gives an invalid index.
        const QList<QStandardItem *> found = model->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? QModelIndex() : found.first()->index();
    }
    // The grid row shown for a name, -1 when it is not among the rows.
    int rowOf(const QString &name) const
    {
        // Rows are matched by model index and not by text or number, because row numbers shift
        // when nodes open. While A is closed, A1 is still in the model but has no row, so the
        // answer is -1.
        const QModelIndex wanted = index(name);
        for (int r = 0; r < view->getRowCount(); ++r) {
            if (controller()->getGridRow(r).modelIndex(0) == wanted)
                return r;
        }
        return -1;
    }
    // The names of the rows in the order shown.
    QString shownRows() const
    {
        QStringList names;
        // One joined string lets a single comparison check which rows show and in what order: "A B
        // C" at the start, "A A1 A2 B C" once A is open.
        for (int r = 0; r < view->getRowCount(); ++r)
            names.append(controller()->getGridRow(r).modelIndex(0).data().toString());
        return names.join(u' ');
    }
    GridTableCellPrimitive *cell(int row, int column) const
    {
        // The cast is unchecked and counts on the table layout's rows panel being of this type.
        // The result is null when the row has no layout item or the item holds no data row. Tests
        // ask for the cell again after rows or style change instead of keeping an old pointer.
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP()
            ? item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view->getColumn(column)))
            : nullptr;
    }
    GridTreeCellPrimitive *treeCell(const QString &name, int column = 0) const
    {
        // Null both when there is no cell and when the cell is not a tree cell, so callers verify
        // the pointer before using it.
        return dynamic_cast<GridTreeCellPrimitive *>(cell(rowOf(name), column));
    }
    // A rectangle of a cell's own coordinates where the viewport shows it.
    QRect shown(const GraphicPrimitive *p, const QRect &local) const
    {
        // Local rectangles count from the cell's outer corner, while the mapped origin is taken to
        // lie inside the borders, hence the borders come off. With a left border of 1 and a mapped
        // x of 31, the cell starts at 30. visualRect then turns the result into what the viewport
        // shows, which the right to left case depends on.
        const QPoint site = p->mapToSite(QPoint(0, 0)) - QPoint(p->borderLeft(), p->borderTop());
        return viewport()->visualRect(local.translated(site));
    }
    QRect shown(const GraphicPrimitive *p) const { return shown(p, QRect(QPoint(0, 0), p->rect().size())); }
    void relayout()
    {
        // Needed after nodes are opened or the model is changed from code, before cells are
        // fetched or the viewport is grabbed: the layout is brought up to date first, then posted
        // events get their turn.
        view->layout()->updateLayout();
        QCoreApplication::processEvents();
    }
    QImage shot(const char *name)
    {
        // One fixed opaque format, so the colour tests read the pixels the same way whatever
        // format the platform's pixmap has.
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pictures are written only when the variable names a folder. The result of saving is not
        // looked at, so a failed write does not fail a test.
        const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(QStringLiteral("gridtreeview-%1.png").arg(QLatin1String(name))));
        return image;
    }

    // Declared before the grid, so it is destroyed after it: the grid goes down while its model is
    // still alive. modelDeletedWhileShown tests the other order on purpose.
    std::unique_ptr<QStandardItemModel> model;
    TreeGrid grid;
    GridTableView *view = nullptr;
};

// Pixels of one colour inside a rectangle of the image, and their mean x.
struct Ink
{
    int count = 0;
    double meanX = 0;
};

// A pixel counts when each channel is less than 40 away from the wanted colour, which allows for
// slight blending. For a 7 x 7 mark with its left edge at x = 10, the columns 10 to 16 give a sum
// of 637 over 49 pixels, so the mean is 13, the centre of the mark.
Ink inkOf(const QImage &image, const QRect &rect, QRgb colour)
{
    Ink ink;
    qint64 sum = 0;
    // Clipped to the image so that pixel() is never asked for a point outside it. A rectangle
    // wholly outside leaves nothing to loop over and a count of 0.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - qRed(colour)) < 40 && qAbs(qGreen(p) - qGreen(colour)) < 40
                && qAbs(qBlue(p) - qBlue(colour)) < 40) {
                ++ink.count;
                sum += x;
            }
        }
    }
    // Without a match the mean stays 0, which is also a possible position, so callers check the
    // count before they trust the mean.
    if (ink.count)
        ink.meanX = double(sum) / ink.count;
    return ink;
}

constexpr int Indentation = 24;
} // namespace

// Qt Test calls initTestCase once before the tests, then the slots in the order declared here. A
// slot ending in _data supplies the rows for the test of the same name, which runs once per row.
// The tests share the application style and nothing else; grids and models are made anew for each
// run.
class tst_GridTreeView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void viewsOfTheTreeGrid_data();
    void viewsOfTheTreeGrid();
    void levelsAndButtons_data();
    void levelsAndButtons();
    void branchStatesPerLevel_data();
    void branchStatesPerLevel();
    void indentationFollowsTheStyle();
    void buttonShownAtTheStartSide_data();
    void buttonShownAtTheStartSide();
    void pressOnButtonTogglesOnly_data();
    void pressOnButtonTogglesOnly();
    void doubleClickOnButton();
    void pressBesideButtonFocuses();
    void arrowKeys_data();
    void arrowKeys();
    void expandToLevel();
    void childRowsRemovedWhileExpanded();
    void nodeRemovedWhileFocusedInside();
    void modelDeletedWhileShown();
    void gridDeletedByClickReceiver();

private:
    // Not owned. It points at the style the application uses now, and has to be set again whenever
    // a test installs another one.
    BranchStyle *style = nullptr;
};

void tst_GridTreeView::initTestCase()
{
    // QSignalSpy records signal arguments by their meta type, so the pointer type carried by the
    // cell click signals is registered before a spy is made.
    qRegisterMetaType<CellClickEventArgs *>();
    // Owned by the application from here on.
    style = new BranchStyle(Indentation);
    QApplication::setStyle(style);
}

void tst_GridTreeView::viewsOfTheTreeGrid_data()
{
    QTest::addColumn<bool>("treeGrid");
    // An int, since the rows mix the view type enums of two different grid classes; the treeGrid
    // flag says which one to cast back to.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("banded");
    QTest::addColumn<bool>("tree");
    QTest::newRow("tree view") << true << int(TreeGrid::TreeView) << false << true;
    QTest::newRow("banded tree view") << true << int(TreeGrid::BandedTreeView) << true << true;
    QTest::newRow("table view") << false << int(Grid::TableView) << false << false;
    QTest::newRow("banded table view") << false << int(Grid::BandedTableView) << true << false;
}

void tst_GridTreeView::viewsOfTheTreeGrid()
{
    QFETCH(bool, treeGrid);
    QFETCH(int, type);
    QFETCH(bool, banded);
    QFETCH(bool, tree);
    auto model = makeTree();
    std::unique_ptr<GridBase> grid;
    if (treeGrid) {
        auto *g = new TreeGrid;
        g->setViewType(TreeGrid::GridViewType(type));
        grid.reset(g);
    } else {
        auto *g = new Grid;
        g->setViewType(Grid::GridViewType(type));
        grid.reset(g);
    }
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    QVERIFY(view);
    QCOMPARE(qobject_cast<GridBandedTableView *>(view) != nullptr, banded);
    // The banded tree view is not a kind of GridTreeView: the two tree classes are told apart
    // here, and only one of the casts may succeed. What they have in common is reached through
    // GridTreeViewOptions, which has to be null for the plain table views.
    QCOMPARE(qobject_cast<GridTreeView *>(view) != nullptr, tree && !banded);
    QCOMPARE(qobject_cast<GridBandedTreeView *>(view) != nullptr, tree && banded);
    GridTreeViewOptions *options = GridTreeViewOptions::get(view);
    QCOMPARE(options != nullptr, tree);
    if (options) {
        QCOMPARE(options->view(), view);
        QCOMPARE(options->indentation(), Indentation);
    }

    // Every data cell of a tree grid is a tree cell, in every column; a
    // table grid has none.
    view->setModel(model.get());
    grid->resize(400, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
    GridRowLayoutItem *item = rows->engine()->findVirtualRow(0, false);
    QVERIFY(item && item->dataRowGP());
    const QList<GridTableCellPrimitive *> cells = item->dataRowGP()->cellGraphics();
    // An empty list would let the loop below pass without having checked a cell.
    QVERIFY(!cells.isEmpty());
    for (GridTableCellPrimitive *cell : cells)
        QCOMPARE(dynamic_cast<GridTreeCellPrimitive *>(cell) != nullptr, tree);
    // Only the top level shows until a node opens.
    QCOMPARE(view->getRowCount(), 3);
}

void tst_GridTreeView::levelsAndButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    // Depth counts indentation steps inside the cell: the row's level in the name column, and 0 in
    // the value column however deep the row lies.
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("button");
    QTest::newRow("top level with children") << "A" << 0 << 1 << true;
    QTest::newRow("second level with children") << "A1" << 0 << 2 << true;
    QTest::newRow("third level leaf") << "A1a" << 0 << 3 << false;
    QTest::newRow("last third level leaf") << "A1b" << 0 << 3 << false;
    QTest::newRow("top level leaf") << "B" << 0 << 1 << false;
    QTest::newRow("value column of a node") << "A" << 1 << 0 << false;
    QTest::newRow("value column of a deep leaf") << "A1a" << 1 << 0 << false;
}

void tst_GridTreeView::levelsAndButtons()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(int, depth);
    QFETCH(bool, button);
    for (auto type : { TreeGrid::TreeView, TreeGrid::BandedTreeView }) {
        TreeFixture f(type);
        // The tree has three levels, so this opens every node and shows all eight rows.
        f.controller()->expandToLevel(3);
        f.relayout();
        QCOMPARE(f.shownRows(), QStringLiteral("A A1 A1a A1b A2 B C C1"));
        GridTreeCellPrimitive *cell = f.treeCell(name, column);
        QVERIFY(cell);
        QCOMPARE(cell->treeDepth(), depth);

        const QRect bounded = cell->boundedRect();
        // The tree area takes one step per level from the cell's left edge: 3 x 24 = 72 pixels for
        // A1a, and no width at all in the value column.
        const QRect area = cell->getTreeAreaRect();
        QCOMPARE(area.left(), bounded.left());
        QCOMPARE(area.width(), depth * Indentation);
        QCOMPARE(area.height(), bounded.height());
        // The qualified call asks the base class for its own indent. Taking that off leaves the
        // part the tree adds, 48 for A1, whatever other margins the cell has.
        QCOMPARE(cell->extraLeftIndent() - cell->GridTableCellPrimitive::extraLeftIndent(), depth * Indentation);

        // The button stands in the row's own (last) indentation step.
        const QRect b = cell->getTreeDisclosureButtonRect();
        QCOMPARE(b.isValid(), button);
        if (button) {
            // For A1 at depth 2 the button has to lie between 24 and 47 pixels from the left edge.
            // QRect::right() is the last pixel inside, hence the strict comparison.
            QVERIFY(b.left() >= bounded.left() + (depth - 1) * Indentation);
            QVERIFY(b.right() < bounded.left() + depth * Indentation);
            QVERIFY(b.top() >= bounded.top() && b.bottom() <= bounded.bottom());
        }
        // The content (the editor's area) starts after the tree area.
        QVERIFY2(cell->widgetGeometry().left() >= bounded.left() + depth * Indentation,
                 qPrintable(QStringLiteral("content at %1").arg(cell->widgetGeometry().left())));
    }
}

void tst_GridTreeView::branchStatesPerLevel_data()
{
    QTest::addColumn<QString>("name");
    // One letter per level: a = ancestor (sibling line, no item), i = item
    // with more siblings, l = last item, c / o = closed / open node with
    // more siblings, C / O = last closed / open node.
    QTest::addColumn<QString>("levels");
    // The string is as long as the row's depth. A1 reads "ao": A has B and C after it, so its line
    // runs on beside A1, and A1 itself is open with A2 after it. The ancestors used here, A and
    // A1, both have later siblings, so each "a" expects a line.
    QTest::newRow("open top node") << "A" << "o";
    QTest::newRow("open second-level node") << "A1" << "ao";
    QTest::newRow("deep leaf with a sibling after it") << "A1a" << "aai";
    QTest::newRow("last deep leaf") << "A1b" << "aal";
    QTest::newRow("last child of a node") << "A2" << "al";
    QTest::newRow("top leaf") << "B" << "i";
    QTest::newRow("last top node, closed") << "C" << "C";
}

void tst_GridTreeView::branchStatesPerLevel()
{
    QFETCH(QString, name);
    QFETCH(QString, levels);
    TreeFixture f;
    f.controller()->expandToLevel(3);
    // Opened by the call above with the rest; closed again so that the tree also holds a closed
    // node that is the last of its level.
    f.controller()->collapse(f.index(QStringLiteral("C")));
    f.relayout();
    GridTreeCellPrimitive *cell = f.treeCell(name);
    QVERIFY(cell);
    GridEditorStyleOption option;
    cell->initEditorOption(option);
    QImage image(cell->rect().size(), QImage::Format_RGB32);
    QPainter painter(&image);
    // The paints of the shown window are in the list by now. No events run between here and the
    // painting below, so what follows in the list comes from this cell alone.
    style->branches.clear();
    cell->paintBranches(painter, option);
    painter.end();
    QCOMPARE(style->branches.size(), levels.size());
    const QRect bounded = cell->boundedRect();
    for (int i = 0; i < levels.size(); ++i) {
        const BranchStyle::Branch &b = style->branches.at(i);
        const QChar kind = levels.at(i);
        const QStyle::State s = b.state;
        // Level i has its own full-height step, starting i x 24 pixels from the cell's left edge.
        QCOMPARE(b.rect, QRect(bounded.left() + i * Indentation, bounded.top(), Indentation, bounded.height()));
        QVERIFY(!(s & QStyle::State_MouseOver));
        if (kind == u'a') {
            QVERIFY(s & QStyle::State_Sibling);
            QVERIFY(!(s & QStyle::State_Item));
            QVERIFY(!(s & QStyle::State_Children));
            continue;
        }
        QVERIFY(s & QStyle::State_Item);
        // "C" becomes "c", so it is a node and not open; being upper case it is also the last of
        // its level and may not carry State_Sibling. A last leaf is a lower case "l" and is
        // therefore tested by itself.
        const bool node = kind.toLower() == u'c' || kind.toLower() == u'o';
        QCOMPARE(bool(s & QStyle::State_Children), node);
        QCOMPARE(bool(s & QStyle::State_Open), kind.toLower() == u'o');
        const bool last = kind == u'l' || kind.isUpper();
        QCOMPARE(bool(s & QStyle::State_Sibling), !last);
    }
}

void tst_GridTreeView::indentationFollowsTheStyle()
{
    TreeFixture f;
    f.controller()->expandToLevel(3);
    f.relayout();
    GridTreeCellPrimitive *cell = f.treeCell(QStringLiteral("A1"));
    QVERIFY(cell);
    QCOMPARE(cell->getTreeAreaRect().width(), 2 * Indentation);
    const int before = cell->widgetGeometry().left();

    auto *wider = new BranchStyle(40);
    QApplication::setStyle(wider);
    QCoreApplication::processEvents();
    f.relayout();
    // Fetched again, as the cell from before the style change need not be the one shown now.
    cell = f.treeCell(QStringLiteral("A1"));
    QVERIFY(cell);
    const int after = cell->widgetGeometry().left();
    QCOMPARE(GridTreeViewOptions::get(f.view)->indentation(), 40);
    QCOMPARE(cell->getTreeAreaRect().width(), 80);
    // The content moved by the two levels' growth; no stale margin left.
    QCOMPARE(after - before, 2 * (40 - Indentation));

    // Setting a style deletes the one it replaces, so the member has to follow the new object. The
    // later tests measure with a step of 24 again.
    style = new BranchStyle(Indentation);
    QApplication::setStyle(style);
    QCoreApplication::processEvents();
}

void tst_GridTreeView::buttonShownAtTheStartSide_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridTreeView::buttonShownAtTheStartSide()
{
    QFETCH(Qt::LayoutDirection, direction);
    const bool rtl = direction == Qt::RightToLeft;
    TreeFixture f(TreeGrid::TreeView, direction);
    // Only A is opened, which leaves exactly one blue mark in A's cell and one red mark in A1's.
    f.controller()->expand(f.index(QStringLiteral("A")));
    f.relayout();
    GridTreeCellPrimitive *a = f.treeCell(QStringLiteral("A"));
    GridTreeCellPrimitive *a1 = f.treeCell(QStringLiteral("A1"));
    QVERIFY(a && a1);
    const QImage image = f.shot(rtl ? "rtl" : "ltr");

    // The name column stands at the start side.
    const QRect cellA = f.shown(a);
    QVERIFY(rtl ? cellA.center().x() > image.width() / 2 : cellA.center().x() < image.width() / 2);
    // A's open mark in the first step from the start edge; A1's closed mark
    // in the second step, one indentation further in.
    const Ink openA = inkOf(image, cellA, qRgb(0, 0, 255));
    const QRect cellA1 = f.shown(a1);
    const Ink closedA1 = inkOf(image, cellA1, qRgb(255, 0, 0));
    // A whole mark has 49 pixels; more than 20 proves it is there without depending on each edge
    // pixel.
    QVERIFY(openA.count > 20);
    QVERIFY(closedA1.count > 20);
    // QRect::right() is the last pixel inside, so one is added to get the outer edge, matching
    // left() on the other side. A mark centred 12 pixels from the edge is in step 0, and one at 36
    // is in step 1, since 36 / 24 cuts down to 1.
    const double startEdge = rtl ? cellA.right() + 1 : cellA.left();
    auto stepOf = [&](double x) { return int(qAbs(x - startEdge) / Indentation); };
    QCOMPARE(stepOf(openA.meanX), 0);
    QCOMPARE(stepOf(closedA1.meanX), 1);
    // Nothing of the marks on the far side of the cell.
    QCOMPARE(inkOf(image, QRect(rtl ? cellA.left() : cellA.right() - 60, cellA.top(), 60, cellA.height()),
                   qRgb(0, 0, 255)).count, 0);
    // The text follows the marks: its ink is further from the start edge.
    const QRect textBand = cellA1;
    // The columns are scanned from the start edge inwards, so the value is a distance from that
    // edge in both directions. If no text is found it stays -1 and the check below fails.
    int firstTextX = -1;
    for (int i = 0; i < textBand.width() && firstTextX < 0; ++i) {
        const int x = rtl ? textBand.right() - i : textBand.left() + i;
        // Two pixel rows at the top and at the bottom are left out, so that dark lines along the
        // cell's edge are not taken for text.
        for (int y = textBand.top() + 2; y < textBand.bottom() - 2; ++y) {
            // The grey value alone is not enough: pure red gives 255 x 11 / 32 = 87, below 90, and
            // the closed mark would count as text. The test on the red channel keeps it out.
            if (qGray(image.pixel(x, y)) < 90 && qRed(image.pixel(x, y)) < 90) {
                firstTextX = i;
                break;
            }
        }
    }
    QVERIFY(firstTextX >= 2 * Indentation);

    // A click where the closed mark shows opens A1.
    const QRect button = f.shown(a1, a1->getTreeDisclosureButtonRect());
    QVERIFY(rtl ? button.left() > cellA1.center().x() : button.right() < cellA1.center().x());
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    QVERIFY(f.controller()->isExpanded(f.index(QStringLiteral("A1"))));
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A1a A1b A2 B C"));
}

void tst_GridTreeView::pressOnButtonTogglesOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("tree view") << int(TreeGrid::TreeView);
    QTest::newRow("banded tree view") << int(TreeGrid::BandedTreeView);
}

void tst_GridTreeView::pressOnButtonTogglesOnly()
{
    QFETCH(int, type);
    TreeFixture f{ TreeGrid::GridViewType(type) };
    QSignalSpy clicks(f.view, &GridViewBase::cellClicked);
    // The focus is put in another row and another column than the button, so a press that wrongly
    // moved it would show in either. Opening A moves B from row 1 to row 3, which is why the focus
    // is compared by model index.
    QVERIFY(f.view->setCellFocus(f.rowOf(QStringLiteral("B")), 1));
    const QModelIndex focused = f.index(QStringLiteral("B"));

    GridTreeCellPrimitive *a = f.treeCell(QStringLiteral("A"));
    QVERIFY(a);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.shown(a, a->getTreeDisclosureButtonRect()).center());
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A2 B C"));
    QCOMPARE(f.view->focusedRow().modelIndex(0), focused);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    QCOMPARE(clicks.size(), 0);

    // The click changed the rows, so both the cell and the place of its button are asked for
    // afresh.
    a = f.treeCell(QStringLiteral("A"));
    QVERIFY(a);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.shown(a, a->getTreeDisclosureButtonRect()).center());
    QCOMPARE(f.shownRows(), QStringLiteral("A B C"));
    QCOMPARE(f.view->focusedRow().modelIndex(0), focused);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    QCOMPARE(clicks.size(), 0);
}

void tst_GridTreeView::doubleClickOnButton()
{
    TreeFixture f;
    QSignalSpy doubles(f.view, &GridViewBase::cellDblClicked);
    QSignalSpy clicks(f.view, &GridViewBase::cellClicked);
    // An ordinary click on another cell first: the view's click handling
    // then has a cell it could wrongly go on with.
    GraphicPrimitive *value = f.cell(f.rowOf(QStringLiteral("B")), 1);
    QVERIFY(value);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.shown(value).center());
    QCOMPARE(clicks.size(), 1);
    GridTreeCellPrimitive *c = f.treeCell(QStringLiteral("C"));
    QVERIFY(c);
    const QPoint at = f.shown(c, c->getTreeDisclosureButtonRect()).center();
    // Press, release, double click, release: one toggle, no cell click,
    // no editor.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // On a widget this sends the double click event alone, so the click before it and the release
    // after it are sent separately.
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // C is open after exactly one toggle; a second one from the double click would have closed it
    // again.
    QCOMPARE(f.shownRows(), QStringLiteral("A B C C1"));
    QCOMPARE(doubles.size(), 0);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.view->focusedRow().modelIndex(0), f.index(QStringLiteral("B")));
    QCOMPARE(f.view->focusedColumnIndex(), 1);
}

void tst_GridTreeView::pressBesideButtonFocuses()
{
    TreeFixture f;
    // Starting in C's value column makes the click on B change both the focused row and the
    // focused column.
    QVERIFY(f.view->setCellFocus(f.rowOf(QStringLiteral("C")), 1));
    QSignalSpy clicks(f.view, &GridViewBase::cellClicked);
    // On a leaf's own step (no button there) and on a node's text: an
    // ordinary click on the cell.
    GridTreeCellPrimitive *b = f.treeCell(QStringLiteral("B"));
    QVERIFY(b);
    const QRect step = b->getTreeAreaRect();
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.shown(b, step).center());
    QCOMPARE(f.view->focusedRow().modelIndex(0), f.index(QStringLiteral("B")));
    QCOMPARE(f.view->focusedColumnIndex(), 0);
    QCOMPARE(f.shownRows(), QStringLiteral("A B C"));

    GridTreeCellPrimitive *a = f.treeCell(QStringLiteral("A"));
    QVERIFY(a);
    // Local coordinates: a strip 10 pixels wide, starting 10 pixels past the tree area, and 2
    // pixels clear of the cell's top and bottom.
    const QRect text = f.shown(a, QRect(a->getTreeAreaRect().right() + 10, 2, 10, a->height() - 4));
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, text.center());
    QCOMPARE(f.view->focusedRow().modelIndex(0), f.index(QStringLiteral("A")));
    QCOMPARE(f.shownRows(), QStringLiteral("A B C"));
    // One click from the leaf's indentation and one from the node's text. A press on a button
    // would have added none.
    QCOMPARE(clicks.size(), 2);
}

void tst_GridTreeView::arrowKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("expandedBefore");
    QTest::addColumn<QString>("keys"); // R = right, L = left
    QTest::addColumn<bool>("expandedAfter");
    QTest::addColumn<int>("columnAfter");
    QTest::addColumn<QString>("rowAfter");

    QTest::newRow("right expands, focus stays") << "A" << 0 << false << "R" << true << 0 << "A";
    // The first Right opens A and leaves the focus in column 0; the second finds A open already
    // and moves to column 1.
    QTest::newRow("second right moves on") << "A" << 0 << false << "RR" << true << 1 << "A";
    QTest::newRow("left collapses, focus stays") << "A" << 0 << true << "L" << false << 0 << "A";
    QTest::newRow("right on a leaf moves at once") << "B" << 0 << false << "R" << false << 1 << "B";
    // Column 1 is the last one, so Right is expected to come round to column 0 of the same row.
    QTest::newRow("right in the value column does not expand") << "A" << 1 << false << "R" << false << 0 << "A";
    QTest::newRow("left in the value column does not collapse") << "A" << 1 << true << "L" << true << 0 << "A";
    QTest::newRow("right then left: back to closed") << "A" << 0 << false << "RL" << false << 0 << "A";
}

void tst_GridTreeView::arrowKeys()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(bool, expandedBefore);
    QFETCH(QString, keys);
    QFETCH(bool, expandedAfter);
    QFETCH(int, columnAfter);
    QFETCH(QString, rowAfter);
    TreeFixture f;
    if (expandedBefore)
        f.controller()->expand(f.index(QStringLiteral("A")));
    f.relayout();
    QVERIFY(f.view->setCellFocus(f.rowOf(name), column));
    for (QChar key : keys)
        QTest::keyClick(f.viewport(), key == u'R' ? Qt::Key_Right : Qt::Key_Left);
    // A is the node looked at in every data row. In the leaf case the focus is on B, and A simply
    // has to stay closed.
    QCOMPARE(f.controller()->isExpanded(f.index(QStringLiteral("A"))), expandedAfter);
    QCOMPARE(f.view->focusedColumnIndex(), columnAfter);
    QCOMPARE(f.view->focusedRow().modelIndex(0), f.index(rowAfter));
    // The controller's answer and the rows shown must agree: A1 has a row exactly when A is open.
    QCOMPARE(f.rowOf(QStringLiteral("A1")) >= 0, expandedAfter);
}

void tst_GridTreeView::expandToLevel()
{
    TreeFixture f(TreeGrid::BandedTreeView);
    auto *view = qobject_cast<GridBandedTreeView *>(f.view);
    QVERIFY(view);
    // Level 1 is the top level, shown already.
    view->expandToLevel(1);
    QCOMPARE(f.shownRows(), QStringLiteral("A B C"));
    // Level 2 opens the top nodes A and C, whose children then show; A1 stays closed until level
    // 3.
    view->expandToLevel(2);
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A2 B C C1"));
    view->expandToLevel(3);
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A1a A1b A2 B C C1"));
    // A closed node keeps what was open under it.
    QVERIFY(view->collapse(f.index(QStringLiteral("A"))));
    QCOMPARE(f.shownRows(), QStringLiteral("A B C C1"));
    QVERIFY(view->expand(f.index(QStringLiteral("A"))));
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A1a A1b A2 B C C1"));
    // Closing what is closed and opening a leaf change nothing, and say so.
    QVERIFY(view->collapse(f.index(QStringLiteral("A1"))));
    // The return value tells whether something changed, and A1 was closed by the line before.
    QVERIFY(!view->collapse(f.index(QStringLiteral("A1"))));
    QVERIFY(!view->expandRow(f.controller()->getGridRow(f.rowOf(QStringLiteral("B")))));
    // Opening a node under a closed one opens the way to it.
    QVERIFY(view->collapse(f.index(QStringLiteral("A"))));
    // A1 and A are both closed at this point, so A has to open as well for A1's children to show.
    // C has been open since level 2.
    QVERIFY(view->expand(f.index(QStringLiteral("A1"))));
    QCOMPARE(f.shownRows(), QStringLiteral("A A1 A1a A1b A2 B C C1"));
}

void tst_GridTreeView::childRowsRemovedWhileExpanded()
{
    TreeFixture f;
    f.controller()->expandToLevel(3);
    f.relayout();
    QVERIFY(f.view->setCellFocus(f.rowOf(QStringLiteral("A1b")), 0));
    f.shot("before-removal");
    // A's whole subtree goes while it is shown and focused inside.
    QStandardItem *a = f.model->item(0);
    // A stays in the model but turns into a leaf. Four of the eight rows go, among them the
    // focused A1b.
    a->removeRows(0, a->rowCount());
    QCoreApplication::processEvents();
    f.relayout();
    const QImage image = f.shot("after-removal");
    QCOMPARE(f.shownRows(), QStringLiteral("A B C C1"));
    GridTreeCellPrimitive *cellA = f.treeCell(QStringLiteral("A"));
    QVERIFY(cellA);
    QVERIFY(!cellA->getTreeDisclosureButtonRect().isValid());
    // No node mark is left for A.
    QCOMPARE(inkOf(image, f.shown(cellA), qRgb(0, 0, 255)).count, 0);
    QCOMPARE(inkOf(image, f.shown(cellA), qRgb(255, 0, 0)).count, 0);
    // The view still answers keys and clicks.
    QTest::keyClick(f.viewport(), Qt::Key_Down);
    GridTreeCellPrimitive *c = f.treeCell(QStringLiteral("C"));
    QVERIFY(c);
    // C was opened with the rest at the start, so this click closes it and C1 disappears.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.shown(c, c->getTreeDisclosureButtonRect()).center());
    QCOMPARE(f.shownRows(), QStringLiteral("A B C"));
}

void tst_GridTreeView::nodeRemovedWhileFocusedInside()
{
    TreeFixture f(TreeGrid::BandedTreeView);
    f.controller()->expandToLevel(3);
    f.relayout();
    QVERIFY(f.view->setCellFocus(f.rowOf(QStringLiteral("A1a")), 0));
    GridTreeCellPrimitive *deep = f.treeCell(QStringLiteral("A1a"));
    QVERIFY(deep);
    // Hovering the row under the pointer, then the node above it goes.
    QTest::mouseMove(f.viewport(), f.shown(deep).center());
    // Top row 0 is A, so its five rows go at once, with both the focus and the hovered cell among
    // them. The pointer to the deep cell must not be used from here on.
    f.model->removeRow(0);
    QCoreApplication::processEvents();
    f.relayout();
    f.shot("node-removed");
    QCOMPARE(f.shownRows(), QStringLiteral("B C C1"));
    // The pointer leaves the place of the removed row and the arrow keys act on whatever has the
    // focus now. No result is compared: the test passes if these events are handled without a
    // crash.
    QTest::mouseMove(f.viewport(), QPoint(5, 5));
    QTest::keyClick(f.viewport(), Qt::Key_Right);
    QTest::keyClick(f.viewport(), Qt::Key_Left);
}

void tst_GridTreeView::modelDeletedWhileShown()
{
    TreeFixture f;
    f.controller()->expandToLevel(3);
    f.relayout();
    QVERIFY(f.view->setCellFocus(f.rowOf(QStringLiteral("A1")), 0));
    GridTreeCellPrimitive *a1 = f.treeCell(QStringLiteral("A1"));
    QVERIFY(a1);
    // Worked out while the cell still exists; after the model is gone only the point itself can be
    // used.
    const QPoint button = f.shown(a1, a1->getTreeDisclosureButtonRect()).center();
    QTest::mouseMove(f.viewport(), button);
    // Deletes the model under the view. The fixture's pointer is null afterwards, so its helpers
    // that look up names may not be called any more.
    f.model.reset();
    QCoreApplication::processEvents();
    QCOMPARE(f.view->getRowCount(), 0);
    f.shot("model-deleted");
    // What the pointer and keys reach now is an empty view.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QTest::keyClick(f.viewport(), Qt::Key_Left);
    QCOMPARE(f.view->getRowCount(), 0);
}

void tst_GridTreeView::gridDeletedByClickReceiver()
{
    // A host that drops the whole grid from the first click on a cell: the
    // tree cell's own handling must not run on after that.
    auto model = makeTree();
    // Has no parent and is deleted only through the click handler below. QPointer turns null at
    // that moment, which is what the last check waits for.
    QPointer<TreeGrid> grid = new TreeGrid;
    grid->setViewType(TreeGrid::TreeView);
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    view->options()->setFastScrollEffect(false);
    view->setModel(model.get());
    grid->resize(400, 300);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    // deleteLater leaves the deletion to the event loop, so the grid is not destroyed inside its
    // own signal.
    QObject::connect(view, &GridViewBase::cellClicked, grid, [&grid](CellClickEventArgs *) { grid->deleteLater(); });
    QPointer<GridViewport> viewport = GridViewport::get(grid);
    auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
    GridRowLayoutItem *item = rows->engine()->findVirtualRow(0, false);
    QVERIFY(item && item->dataRowGP());
    // Row 0 is A, a node with a button, so the place of the click below matters.
    GraphicPrimitive *cell = item->dataRowGP()->cellGraphics().first();
    // One step right of the cell's centre, well clear of the button in the first 24 pixels. A
    // press on the button sends no cellClicked, and the grid would never be deleted.
    const QPoint at = viewport->visualRect(QRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size())).center()
        + QPoint(Indentation, 0);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // Runs the event loop until the deferred deletion has happened, and fails if it does not come
    // within the macro's timeout.
    QTRY_VERIFY(!grid);
}

QTEST_MAIN(tst_GridTreeView)
#include "tst_gridtreeview.moc"
