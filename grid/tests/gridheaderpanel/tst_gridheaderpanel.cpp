// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumnprimitive.h>
#include <gridheaderrowlengths_p.h>
#include <gridtableheaderpanelprimitive.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>
#include <scrollablegraphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <algorithm>

// Checks the grid's header panel in two ways. The row length functions are run as plain arithmetic
// from a table of metrics, row facts and expected pixel sums, with no grid involved. The other
// tests each build a PanelFixture, change columns or options on its view, call relayout and then
// compare the header rectangles with those of the header layout. Geometry is settled by the layout
// pass, so a rectangle read between a change and relayout may be an old one. The metatype
// declarations let both structs travel through the QtTest data table.
Q_DECLARE_METATYPE(GridHeaderRowMetrics)
Q_DECLARE_METATYPE(GridHeaderRowFacts)

namespace
{
using Place = GridViewLayoutOptions::GroupSummaryPlace;

// A shown grid with a table of four columns, 100 wide each.
struct PanelFixture
{
    // The view type is chosen before the view is fetched, because rootView is cast and kept in
    // view for all later calls. Changing the type afterwards replaces that view and leaves the
    // kept pointer stale.
    explicit PanelFixture(Grid::GridViewType type = Grid::TableView)
        : model(3, 4)
    {
        for (int c = 0; c < 4; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
            // Each column holds 0, 1, 0, so grouping by a column meets a repeated value.
            for (int r = 0; r < 3; ++r)
                model.setItem(r, c, new QStandardItem(QString::number(r % 2)));
        }
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(&model);
        for (int c = 0; c < 4; ++c)
            view->getColumn(c)->setWidth(100);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        relayout();
    }
    // Runs the layout at once instead of waiting for the event loop, so a test can read rectangles
    // on the next line.
    void relayout() { view->layout()->updateLayout(); }
    GridTableHeaderPanelPrimitive *panel() const { return view->layout()->headerPanel(); }
    // Gives null when the column has no header primitive or has one of another type, since
    // dynamic_cast passes null through. The header belongs to the view, so fetch it again after
    // columns are removed or made anew.
    GridTableColumnPrimitive *header(int index) const
    {
        return dynamic_cast<GridTableColumnPrimitive *>(
            GridColumnBasePrivate::columnPrimitive(view->getColumn(index)));
    }
    // The place the header layout gives the column, counted without the group indent. The header
    // on screen may differ from it by that indent, as the grouping test shows.
    QRect itemRect(int index) const { return view->headerLayout()->getItem(view->getColumn(index))->rect(); }

    // The model is declared before the grid so that it is destroyed after it, and the view has a
    // live model for its whole life.
    QStandardItemModel model;
    Grid grid;
    GridTableView *view = nullptr;
};
} // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data fills the table
// for the slot it is named after.
class tst_GridHeaderPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowLengths_data();
    void rowLengths();
    void headersFollowTheLayout();
    void autoWidthHeadersFillTheArea();
    void groupIndentGoesToTheFirstColumn();
    void fixedHeadersStayPut();
    void verticalHeader();
    void rowsFollowZoomAndLines();
    void panelGoesBeforeItsColumns();
};

void tst_GridHeaderPanel::rowLengths_data()
{
    // The column names must match the QFETCH names in rowLengths, and each row below streams its
    // values in this order.
    QTest::addColumn<QString>("measure");
    QTest::addColumn<GridHeaderRowMetrics>("metrics");
    QTest::addColumn<GridHeaderRowFacts>("row");
    QTest::addColumn<int>("expected");

    // Cells 80 x 20 zoomed by 1.5, one-pixel lines, two cell rows per record
    // in a header of two layout rows 300 wide; summary cells 18 (group) and
    // 20 (footer) high, 60 and 70 wide. B, the summary border, is 4.
    GridHeaderRowMetrics m;
    m.zoomFactor = 1.5;
    m.cellWidth = 80;
    m.cellHeight = 20;
    m.summaryCellWidth = 70;
    m.summaryCellHeight = 20;
    m.groupSummaryCellWidth = 60;
    m.groupSummaryCellHeight = 18;
    m.horizontalLines = 1;
    m.verticalLines = 1;
    m.itemRows = 2;
    m.layoutRows = 2;
    m.columnsViewWidth = 300;
    m.rowSplitter = 4;

    GridHeaderRowFacts data;
    data.valid = true;
    // Left as constructed, without valid set. The height function treats it as a data row, while
    // the summary function takes it for the footer, so the same facts give 62 in one and 53 in the
    // other.
    GridHeaderRowFacts invalid;
    // The automatic height of 40 replaces the two zoomed cell rows, and lines are counted by
    // lineCount instead of itemRows: 40 + 1 x 3 = 43.
    GridHeaderRowFacts automatic = data;
    automatic.autoHeight = true;
    automatic.autoHeightValue = 40;
    automatic.lineCount = 3;
    // The group height of 25 is used as it stands, without the zoom of 1.5, so the caption and its
    // line make 26.
    GridHeaderRowFacts group = data;
    group.group = true;
    group.groupHeight = 25;
    group.quickRowButton = 10;

    // Changes a copy of the base metrics, so each case differs from m only in what it names and no
    // case affects a later one.
    auto with = [&](auto change) {
        GridHeaderRowMetrics copy = m;
        change(copy);
        return copy;
    };
    const auto place = [&](Place p) { return with([p](GridHeaderRowMetrics &c) { c.groupSummaryPlace = p; }); };
    const auto doubled = with([](GridHeaderRowMetrics &c) { c.doubleLines = true; });

    // Heights, rows stacked: (1 + 30) x 2.
    QTest::newRow("data row") << "height" << m << data << 62;
    QTest::newRow("invalid row is a data row") << "height" << m << invalid << 62;
    QTest::newRow("automatic height: 40 + 1 x 3 lines") << "height" << m << automatic << 43;
    QTest::newRow("group row: caption and line") << "height" << m << group << 26;
    QTest::newRow("group row, office: 13 more")
        << "height" << with([](GridHeaderRowMetrics &c) { c.officeRows = true; }) << group << 39;
    // The summary cell height of 18 is not zoomed either, and the caption height of 25 drops out
    // of the sum.
    QTest::newRow("group row under SummaryRow is its summary: (1 + 18) x 2")
        << "height" << place(GridViewLayoutOptions::SummaryRow) << group << 38;
    // Here the caption stays and a whole summary block is added. Each of its two rows is 18 + 4 =
    // 22 high, so the block is 4 + 44 + 1 = 49, and 25 + 49 + 1 = 75.
    QTest::newRow("group row under SummaryRowPlus: 25 + (4 + 22 x 2 + 1) + 1")
        << "height" << place(GridViewLayoutOptions::SummaryRowPlus) << group << 75;
    QTest::newRow("group row under SummaryRowFooter") << "height" << place(GridViewLayoutOptions::SummaryRowFooter)
                                                      << group << 26;
    // The splitter is added once for the record, not for each of its cell rows: 62 + 4 = 66.
    QTest::newRow("double lines add the splitter") << "height" << doubled << data << 66;
    // With no splitter to add, the line width plus one takes its place: 62 + 1 + 1 = 64.
    QTest::newRow("double lines add line + 1 without a splitter")
        << "height" << with([](GridHeaderRowMetrics &c) {
               c.doubleLines = true;
               c.rowSplitter = 0;
           })
        << data << 64;
    // The preview length is added once, below both cell rows: 62 + 17 = 79.
    QTest::newRow("preview rows add the preview") << "height" << with([](GridHeaderRowMetrics &c) {
        c.previewRows = true;
    }) << [&] {
        GridHeaderRowFacts r = data;
        r.previewLength = 17;
        return r;
    }() << 79;

    // Widths, records side by side: 120 x 2 + 1 x 2.
    QTest::newRow("record width") << "width" << m << data << 242;
    // A cell width of -1 is a marker, not a size. The columns' 300 is taken without zoom and only
    // once, with the two line widths added.
    QTest::newRow("cell width -1 takes the columns' width: 300 + 2")
        << "width" << with([](GridHeaderRowMetrics &c) { c.cellWidth = -1; }) << data << 302;
    QTest::newRow("group record: max(25 + 1, 10)") << "width" << m << group << 26;
    // The quick button sets a lower bound on the width: max(25 + 1, 90) = 90.
    QTest::newRow("group record narrower than the quick button") << "width" << m << [&] {
        GridHeaderRowFacts r = group;
        r.quickRowButton = 90;
        return r;
    }() << 90;
    QTest::newRow("group record under SummaryRow: max(300 + 2 + 1, 10)")
        << "width" << place(GridViewLayoutOptions::SummaryRow) << group << 303;
    // Summary cells side by side count by width, 60 + 4 = 64 each, so the block is 4 + 128 + 1 =
    // 133, and 25 + 133 + 2 = 160.
    QTest::newRow("group record under SummaryRowPlus: 25 + (4 + 64 x 2 + 1) + 2")
        << "width" << place(GridViewLayoutOptions::SummaryRowPlus) << group << 160;
    QTest::newRow("double lines across") << "width" << doubled << data << 246;

    // Summary rows.
    QTest::newRow("footer stacked: 4 + 24 x 2 + 1") << "summary stacked" << m << invalid << 53;
    QTest::newRow("group summary stacked: 4 + 22 x 2 + 1") << "summary stacked" << m << data << 49;
    // Under SummaryRow the border B is left out altogether: (1 + 18) x 2 = 38 instead of 49.
    QTest::newRow("group summary stacked under SummaryRow")
        << "summary stacked" << place(GridViewLayoutOptions::SummaryRow) << data << 38;
    QTest::newRow("footer side by side: 4 + 74 x 2 + 1") << "summary across" << m << invalid << 153;
    // The width of -1 again stands for the columns' width. The borders come to 4 x 2 for the two
    // rows and 4 more at the end.
    QTest::newRow("footer side by side, width -1: 300 + 8 + 4")
        << "summary across" << with([](GridHeaderRowMetrics &c) { c.summaryCellWidth = -1; }) << invalid << 312;
    QTest::newRow("group summary side by side under SummaryRow: 300 + 2")
        << "summary across" << place(GridViewLayoutOptions::SummaryRow) << data << 302;

    // The new-item row.
    QTest::newRow("new row height") << "new height" << m << invalid << 62;
    // The new row adds line + 1 although a splitter of 4 is set, so it gets 64 where a data row
    // gets 66.
    QTest::newRow("new row height, double lines: + 1 + 1") << "new height" << doubled << invalid << 64;
    // Double lines leave the new row's width alone: 242, where the data row's width grows to 246.
    QTest::newRow("new row width") << "new width" << doubled << invalid << 242;
}

void tst_GridHeaderPanel::rowLengths()
{
    QFETCH(QString, measure);
    QFETCH(GridHeaderRowMetrics, metrics);
    QFETCH(GridHeaderRowFacts, row);
    QFETCH(int, expected);
    // A value no case expects, so a misspelt measure that matches no branch fails the comparison
    // instead of passing by chance.
    int actual = -12345;
    if (measure == QStringLiteral("height"))
        actual = zvl_header_row_height(metrics, row);
    else if (measure == QStringLiteral("width"))
        actual = zvl_header_row_width(metrics, row);
    else if (measure == QStringLiteral("summary stacked"))
        actual = zvl_header_summary_row_length(metrics, row, true);
    else if (measure == QStringLiteral("summary across"))
        actual = zvl_header_summary_row_length(metrics, row, false);
    else if (measure == QStringLiteral("new height"))
        actual = zvl_header_new_row_height(metrics);
    else if (measure == QStringLiteral("new width"))
        actual = zvl_header_new_row_width(metrics);
    QCOMPARE(actual, expected);
}

void tst_GridHeaderPanel::headersFollowTheLayout()
{
    PanelFixture f;
    GridTableHeaderPanelPrimitive *panel = f.panel();
    QVERIFY(panel);
    // Kept to the end of the test: the panel must come back to this same height after the headers
    // were switched off and on.
    const QSize S = f.view->headerLayout()->viewSize();
    // Without a real height the later comparison with a size hint of zero would prove nothing.
    QVERIFY(S.height() > 0);
    // The panel asks only for its height; its content is the whole header.
    QCOMPARE(panel->sizeHint(), QSize(0, S.height()));
    QCOMPARE(panel->viewSize(), S);
    QCOMPARE(panel->height(), S.height());
    for (int c = 0; c < 4; ++c) {
        QVERIFY(f.header(c)->visibility());
        QCOMPARE(f.header(c)->rect(), f.itemRect(c));
    }
    QCOMPARE(f.header(0)->rect().left(), 0);
    QCOMPARE(f.header(1)->rect().left(), 100);

    // A hidden column's header hides; the next moves up.
    f.view->getColumn(1)->setVisible(false);
    f.relayout();
    QVERIFY(!f.header(1)->visibility());
    QCOMPARE(f.header(2)->rect().left(), 100);

    // A resize moves the headers after it.
    f.view->getColumn(0)->setWidth(150);
    f.relayout();
    QCOMPARE(f.header(0)->rect().width(), 150);
    // Column 1 is still hidden, so column 2 follows column 0 directly and starts at its new width
    // of 150.
    QCOMPARE(f.header(2)->rect().left(), 150);

    // Hidden column headers take no room across.
    f.view->tableOptions()->setColumnsHeader(false);
    f.relayout();
    QCOMPARE(f.panel()->sizeHint(), QSize(0, 0));
    QCOMPARE(f.view->layout()->columnsArea()->height(), 0);
    f.view->tableOptions()->setColumnsHeader(true);
    f.relayout();
    QCOMPARE(f.panel()->sizeHint().height(), S.height());

    // Columns gone and made again get headers of their own.
    const auto headerCount = [&f] {
        // The panel is fetched on each call and its children are filtered by type, so children of
        // other kinds do not count.
        const QList<GraphicPrimitive *> &children = f.panel()->childrenGP();
        return std::count_if(children.cbegin(), children.cend(),
                             [](GraphicPrimitive *p) { return dynamic_cast<GridColumnPrimitive *>(p) != nullptr; });
    };
    f.view->removeColumns();
    // Checked without a relayout: the headers must go together with their columns, not at the next
    // layout.
    QCOMPARE(headerCount(), 0);
    f.view->addColumns();
    f.relayout();
    QCOMPARE(headerCount(), 4);
    QVERIFY(f.header(3));
}

void tst_GridHeaderPanel::autoWidthHeadersFillTheArea()
{
    PanelFixture f;
    f.view->tableOptions()->setColumnAutoWidth(true);
    // The resize reaches the view through events, so they are processed before the layout is run
    // by hand.
    f.grid.resize(700, 300);
    QCoreApplication::processEvents();
    // One layout: the area the columns bar's check gives the header moves
    // the headers too.
    f.relayout();
    const int area = f.view->layout()->centralAreaSize().width();
    QCOMPARE(f.header(0)->rect().left(), 0);
    // QRect's right is the last pixel inside, so one is added to get the width that the headers
    // cover.
    QCOMPARE(f.header(3)->rect().right() + 1, area);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(f.header(c)->rect(), f.itemRect(c));
    // No relayout this time: handling the resize events alone must bring the headers to the new
    // width.
    f.grid.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(f.header(3)->rect().right() + 1, f.view->layout()->centralAreaSize().width());
}

void tst_GridHeaderPanel::groupIndentGoesToTheFirstColumn()
{
    PanelFixture f;
    auto *a = qobject_cast<GridColumn *>(f.view->getColumn(0));
    // The grouped column has to stay among the shown ones, since its header is the one expected to
    // take the indent.
    a->setHidingOnGroupingEnabled(false);
    a->setGroupIndex(0);
    f.relayout();
    const int G = f.view->layout()->getRowGroupIndent(GridRow());
    // With an indent of zero the comparisons below would hold even if no header took it into
    // account.
    QVERIFY(G > 0);
    // The first column covers the indent in front of the cells; the others
    // are shifted by it.
    QCOMPARE(f.header(0)->rect().left(), 0);
    QCOMPARE(f.header(0)->rect().right(), f.itemRect(0).right() + G);
    QCOMPARE(f.header(1)->rect().left(), f.itemRect(1).left() + G);
    QCOMPARE(f.panel()->viewSize().width(), f.view->headerLayout()->viewSize().width() + G);

    // With the first column hidden, the first one shown takes the indent.
    a->setVisible(false);
    f.relayout();
    QVERIFY(!f.header(0)->visibility());
    // Column 1 now starts at 0 and is wider by G, just as column 0 was, so the indent goes by what
    // is shown and not by the column's index.
    QCOMPARE(f.header(1)->rect().left(), 0);
    QCOMPARE(f.header(1)->rect().right(), f.itemRect(1).right() + G);
}

void tst_GridHeaderPanel::fixedHeadersStayPut()
{
    PanelFixture f;
    f.view->getColumn(0)->setFixedPosition(Zarvel::AtBeginning);
    f.relayout();
    GridTableColumnPrimitive *fixed = f.header(0);
    GridTableColumnPrimitive *scrolled = f.header(1);
    // Both headers keep still up and down, but only the fixed one keeps still across. The one that
    // scrolls is masked, the fixed one is not.
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(fixed));
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedY(fixed));
    QVERIFY(!fixed->isMasked());
    QVERIFY(!ScrollableGraphicPrimitive::isGPFixedX(scrolled));
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedY(scrolled));
    QVERIFY(scrolled->isMasked());

    // The panel follows the rows' scrolling along the header only.
    f.view->layout()->setScrollX(30);
    f.view->layout()->setScrollY(20);
    QCOMPARE(f.panel()->scrollX(), 30);
    QCOMPARE(f.panel()->scrollY(), 0);
    f.view->layout()->setScrollX(0);
    f.view->layout()->setScrollY(0);
}

void tst_GridHeaderPanel::verticalHeader()
{
    // With the headers in a column instead of a row, each check of the horizontal tests appears
    // here with its axes swapped.
    PanelFixture f(Grid::TableViewVertical);
    QVERIFY(f.view->headerLayout()->vertical());
    const QSize S = f.view->headerLayout()->viewSize();
    QCOMPARE(f.panel()->sizeHint(), QSize(S.width(), 0));
    // Headers are stacked one below another; bottom is the last pixel inside, so the next header
    // starts one pixel after it.
    QCOMPARE(f.header(1)->rect().top(), f.header(0)->rect().bottom() + 1);
    QCOMPARE(f.header(0)->rect().left(), f.header(1)->rect().left());
    // Fixing a column now holds its header against vertical scrolling. Across, even the header of
    // a column that is not fixed keeps still.
    f.view->getColumn(0)->setFixedPosition(Zarvel::AtBeginning);
    f.relayout();
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedX(f.header(1)));
    QVERIFY(!ScrollableGraphicPrimitive::isGPFixedY(f.header(1)));
    QVERIFY(ScrollableGraphicPrimitive::isGPFixedY(f.header(0)));
    f.view->layout()->setScrollX(30);
    f.view->layout()->setScrollY(20);
    QCOMPARE(f.panel()->scrollX(), 0);
    QCOMPARE(f.panel()->scrollY(), 20);
}

void tst_GridHeaderPanel::rowsFollowZoomAndLines()
{
    PanelFixture f;
    GridTableViewPrimitive *root = f.view->layout();
    // Without grid lines the row length is the cell height alone, which gives a clean base for
    // both the zoom and the line comparison.
    f.view->options()->setGridLines(Zarvel::LinesNone);
    f.relayout();
    const int plain = root->calculateGridRowLength(GridRow(), false);
    QVERIFY(plain > 0);
    f.view->options()->setZoomFactor(2.0);
    f.relayout();
    const int zoomed = root->calculateGridRowLength(GridRow(), false);
    // Cell heights zoom (truncated): the rows are twice as high, give or
    // take the half pixel of an odd cell height.
    QVERIFY2(qAbs(zoomed - 2 * plain) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(zoomed).arg(plain)));
    // The zoom goes back to 1 before lines are turned on, so the difference to plain can come from
    // the line only.
    f.view->options()->setZoomFactor(1.0);
    f.view->options()->setGridLines(Zarvel::LinesBoth);
    f.relayout();
    const int lined = root->calculateGridRowLength(GridRow(), false);
    QCOMPARE(lined, plain + root->metrics().horizontalGridLineWidth);
    QCOMPARE(root->calculateNewRowLength(), lined);
    // The footer summary row: a border above, below and between the cells.
    QCOMPARE(root->calculateGridSummaryRowLength(GridRow()),
             4 + root->metrics().summaryCellSize.height() + 4 + root->metrics().horizontalGridLineWidth);
}

// The fixture lives on the heap so that the test decides when it is destroyed and a crash in that
// step counts against this test.
void tst_GridHeaderPanel::panelGoesBeforeItsColumns()
{
    // The view's layout, with the panel and its headers, goes first; the
    // columns must not keep pointers to the gone headers.
    auto f = std::make_unique<PanelFixture>();
    // A QPointer turns null when its object is deleted, which is how the test sees that the old
    // view's columns went with it.
    QPointer<GridColumnBase> a = f->view->getColumn(0);
    QVERIFY(f->header(0));
    f->grid.setViewType(Grid::TableViewVertical);
    QVERIFY(!a);
    // The fixture's own view pointer refers to the replaced view from here on, so the new one is
    // fetched from the grid and given the model again.
    auto *view = qobject_cast<GridTableView *>(f->grid.rootView());
    view->setModel(&f->model);
    QVERIFY(GridColumnBasePrivate::columnPrimitive(view->getColumn(0)));
    f.reset();
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it for
// the test to link.
QTEST_MAIN(tst_GridHeaderPanel)
#include "tst_gridheaderpanel.moc"
