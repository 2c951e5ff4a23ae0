// SPDX-License-Identifier: MIT
#include "viewprimitivefixture.h"

#include <gridglobal.h>
#include <gridmodelgroup.h>
#include <gridprimitivekinds.h>
#include <gridviewsizing.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qevent.h>
#include <QtGui/qicon.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>
#include <QtTest/qtest.h>

namespace
{
enum FooterMode
{
    FooterHidden,
    FooterShown,
    FooterAutoHide
};

// A view primitive laid out at 400 x 300 with a header of a 30-pixel group-by
// box over a 20-pixel find panel, a 24-pixel (60 wide when vertical) column
// header, a 22-pixel (70 wide) footer summary and a 26-pixel filter panel
// under a 1-pixel grid line.
struct LaidOut
{
    explicit LaidOut(Qt::Orientation orientation, FooterMode footer = FooterShown, int rows = 0)
        : host(rows)
        , view(&host.control)
    {
        view.setViewOrientation(orientation);
        view.init(&host);
        const bool horizontal = orientation == Qt::Horizontal;
        columns = new Panel(view.columnsArea(), horizontal ? QSize(0, 24) : QSize(60, 0));
        view.summary->hint = horizontal ? QSize(0, 22) : QSize(70, 0);
        view.footerArea()->setVisibility(footer != FooterHidden);
        view.setFooterAutoHide(footer == FooterAutoHide);
    }
    void layOut() { view.setRect(QRect(0, 0, 400, 300)); }

    TestHost host;
    TestViewPrimitive view;
    Panel *columns = nullptr;
};
} // namespace

class tst_GridViewPrimitive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void areaGeometry_data();
    void areaGeometry();
    void footerAutoHideSlides();
    void sizeHint_data();
    void sizeHint();
    void metrics_data();
    void metrics();
    void dropZones_data();
    void dropZones();
    void castPrimitiveTo();
    void updateRowsFeedsEngine_data();
    void updateRowsFeedsEngine();
    void scrollAreaAndClipping();
    void groupIndentAndAlternateRows();
    void rowLengthCountsGroupFooters();
    void automaticHeights();
    void customValues();
    void customValuesFollowModelChanges();
    void headerAndGroupSizes();
    void paintingAndMenu();
    void lifetimes();
};

void tst_GridViewPrimitive::areaGeometry_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("footer");
    QTest::addColumn<bool>("groupBox");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<QRect>("header");
    QTest::addColumn<QRect>("columns");
    QTest::addColumn<QRect>("topRows");
    QTest::addColumn<QRect>("centralRows");
    QTest::addColumn<QRect>("bottomRows");
    QTest::addColumn<QRect>("footerRect");

    // The peer strip of an auto-hiding footer, at this screen's DPI.
    const int peer = zvl_DPIScaled(ZvlGridFilterPanelPeer, nullptr);
    QTest::newRow("horizontal, footer shown")
        << Qt::Horizontal << int(FooterShown) << true << 27 << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 24)
        << QRect(0, 74, 400, 0) << QRect(0, 74, 400, 177) << QRect(0, 251, 400, 22) << QRect(0, 273, 400, 27);
    QTest::newRow("horizontal, footer hidden")
        << Qt::Horizontal << int(FooterHidden) << true << 0 << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 24)
        << QRect(0, 74, 400, 0) << QRect(0, 74, 400, 204) << QRect(0, 278, 400, 22) << QRect(0, 300, 400, 0);
    QTest::newRow("horizontal, footer auto-hide")
        << Qt::Horizontal << int(FooterAutoHide) << true << peer << QRect(0, 0, 400, 50) << QRect(0, 50, 400, 24)
        << QRect(0, 74, 400, 0) << QRect(0, 74, 400, 204 - peer) << QRect(0, 278 - peer, 400, 22) << QRect();
    QTest::newRow("horizontal, no group-by box")
        << Qt::Horizontal << int(FooterShown) << false << 27 << QRect(0, 0, 400, 20) << QRect(0, 20, 400, 24)
        << QRect(0, 44, 400, 0) << QRect(0, 44, 400, 207) << QRect(0, 251, 400, 22) << QRect(0, 273, 400, 27);
    // Vertical: the columns run down the left, the rows to the right; the
    // central area is one pixel wider than the gap and ends on the bottom
    // rows area's first column.
    QTest::newRow("vertical, footer shown")
        << Qt::Vertical << int(FooterShown) << true << 27 << QRect(0, 0, 400, 50) << QRect(0, 50, 60, 223)
        << QRect(60, 50, 0, 223) << QRect(60, 50, 271, 223) << QRect(330, 50, 70, 223) << QRect(0, 273, 400, 27);
    QTest::newRow("vertical, footer hidden")
        << Qt::Vertical << int(FooterHidden) << true << 0 << QRect(0, 0, 400, 50) << QRect(0, 50, 60, 250)
        << QRect(60, 50, 0, 250) << QRect(60, 50, 271, 250) << QRect(330, 50, 70, 250) << QRect(0, 300, 400, 0);
    QTest::newRow("vertical, footer auto-hide")
        << Qt::Vertical << int(FooterAutoHide) << true << peer << QRect(0, 0, 400, 50) << QRect(0, 50, 60, 250 - peer)
        << QRect(60, 50, 0, 250 - peer) << QRect(60, 50, 271, 250 - peer) << QRect(330, 50, 70, 250 - peer)
        << QRect();
}

void tst_GridViewPrimitive::areaGeometry()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, footer);
    QFETCH(bool, groupBox);
    QFETCH(int, reserved);

    LaidOut t(orientation, FooterMode(footer));
    t.host.options.groupBox = groupBox;
    QCOMPARE(t.view.reservedFooterExtent(), -1);
    t.layOut();

    QCOMPARE(t.view.reservedFooterExtent(), reserved);
    QCOMPARE(t.view.rowsBottomEdge(), 300 - reserved);
    QTEST(t.view.headerArea()->rect(), "header");
    QTEST(t.view.columnsArea()->rect(), "columns");
    QTEST(t.view.topRowsArea()->rect(), "topRows");
    QTEST(t.view.centralRowsArea()->rect(), "centralRows");
    QTEST(t.view.bottomRowsArea()->rect(), "bottomRows");
    QFETCH(QRect, footerRect);
    if (footer != FooterAutoHide)
        QCOMPARE(t.view.footerArea()->rect(), footerRect);
    else
        QCOMPARE(t.view.footerArea()->height(), 27);

    // The panels: the group-by box stacks over the find panel, the rows
    // panel fills the central area.
    QCOMPARE(t.view.grouping->visibility(), groupBox);
    QCOMPARE(t.view.find->rect(), QRect(0, groupBox ? 30 : 0, 400, 20));
    QCOMPARE(t.view.rows->rect(), QRect(QPoint(0, 0), t.view.centralRowsArea()->rect().size()));
    // The central area's size is derived without reading the area.
    QCOMPARE(t.view.centralAreaSize(), t.view.centralRowsArea()->rect().size());

    // Growing back from a smaller rectangle ends where a direct layout does.
    t.view.setRect(QRect(0, 0, 120, 90));
    t.view.setRect(QRect(0, 0, 400, 300));
    QTEST(t.view.centralRowsArea()->rect(), "centralRows");
    QTEST(t.view.bottomRowsArea()->rect(), "bottomRows");
}

void tst_GridViewPrimitive::footerAutoHideSlides()
{
    LaidOut t(Qt::Horizontal, FooterAutoHide);
    t.layOut();
    const int peer = zvl_DPIScaled(ZvlGridFilterPanelPeer, nullptr);
    const int edge = t.view.rowsBottomEdge();
    QCOMPARE(edge, 300 - peer);
    // Only the peer strip shows once the first layout's slide has run.
    QTRY_COMPARE(t.view.footerArea()->rect().top(), edge);

    t.view.footerArea()->mouseOverEvent(QPoint(1, 1));
    QVERIFY(t.view.isFooterShown());
    QTRY_COMPARE(t.view.footerArea()->rect().top(), 300 - 27);
    QCOMPARE(t.view.footerArea()->height(), 27);

    // Leaving and coming back within the hide delay keeps it where it is.
    t.view.footerArea()->mouseOutEvent();
    t.view.footerArea()->mouseOverEvent(QPoint(1, 1));
    QTest::qWait(700);
    QCOMPARE(t.view.footerArea()->rect().top(), 300 - 27);

    t.view.footerArea()->mouseOutEvent();
    QTRY_COMPARE(t.view.footerArea()->rect().top(), edge);

    // Switching auto-hide off stops the slide and the next layout pins the
    // footer under the rows.
    t.view.footerArea()->mouseOverEvent(QPoint(1, 1));
    t.view.setFooterAutoHide(false);
    t.view.updateLayout();
    QCOMPARE(t.view.footerArea()->rect(), QRect(0, 273, 400, 27));
    QTest::qWait(200);
    QCOMPARE(t.view.footerArea()->rect(), QRect(0, 273, 400, 27));
}

void tst_GridViewPrimitive::sizeHint_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("expected");

    // Horizontal: header 50 + footer 27 + columns 24 + rows x 20.
    QTest::newRow("horizontal, 3 rows") << Qt::Horizontal << 3 << QSize(400, 50 + 27 + 24 + 3 * 20);
    QTest::newRow("horizontal, 15 rows") << Qt::Horizontal << 15 << QSize(400, 50 + 27 + 24 + 15 * 20);
    QTest::newRow("horizontal, 20 rows") << Qt::Horizontal << 20 << QSize(400, 50 + 27 + 24 + 15 * 20);
    QTest::newRow("horizontal, empty") << Qt::Horizontal << 0 << QSize(400, 50 + 27 + 24);
    // Vertical: header width + columns 60 + rows x 20 across.
    QTest::newRow("vertical, 3 rows") << Qt::Vertical << 3 << QSize(400 + 60 + 3 * 20, 50 + 27);
    QTest::newRow("vertical, 20 rows") << Qt::Vertical << 20 << QSize(400 + 60 + 15 * 20, 50 + 27);
}

void tst_GridViewPrimitive::sizeHint()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, rows);

    LaidOut t(orientation, FooterShown, rows);
    QCOMPARE(t.host.getRowCount(), rows);
    t.layOut();
    QTEST(t.view.sizeHint(), "expected");

    // Asked before any layout, it lays the areas out first.
    LaidOut fresh(orientation, FooterShown, rows);
    QCOMPARE(fresh.view.reservedFooterExtent(), -1);
    const QSize hint = fresh.view.sizeHint();
    QCOMPARE(fresh.view.reservedFooterExtent(), 27);
    QCOMPARE(hint.height(), orientation == Qt::Horizontal ? 50 + 27 + 24 + std::min(rows, 15) * 20 : 50 + 27);
}

void tst_GridViewPrimitive::metrics_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("verticalWidth");
    QTest::addColumn<int>("horizontalWidth");
    QTest::addColumn<bool>("twoDimensional");

    const struct
    {
        const char *name;
        Zarvel::LinesStyle lines;
        int vertical;
        int horizontal;
        bool h2d;
        bool v2d;
    } table[] = {
        { "none", Zarvel::LinesNone, 0, 0, false, false },
        { "both", Zarvel::LinesBoth, 2, 2, false, false },
        { "both 2D", Zarvel::LinesBoth2D, 2, 2, true, true },
        { "horizontal", Zarvel::LinesHorizontal, 0, 2, false, false },
        { "horizontal 2D", Zarvel::LinesHorizontal2D, 0, 2, true, false },
        { "vertical", Zarvel::LinesVertical, 2, 0, false, false },
        { "vertical 2D", Zarvel::LinesVertical2D, 2, 0, false, true },
    };
    for (const auto &row : table) {
        QTest::addRow("%s, horizontal view", row.name)
            << Qt::Horizontal << int(row.lines) << row.vertical << row.horizontal << row.h2d;
        QTest::addRow("%s, vertical view", row.name)
            << Qt::Vertical << int(row.lines) << row.vertical << row.horizontal << row.v2d;
    }
}

void tst_GridViewPrimitive::metrics()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, lines);
    QFETCH(int, verticalWidth);
    QFETCH(int, horizontalWidth);

    LaidOut t(orientation);
    QVERIFY(!t.view.metrics().cellSize.isValid());
    QCOMPARE(t.view.metrics().zoomFactor, 1.0);
    t.host.options.lines = Zarvel::LinesStyle(lines);
    t.host.options.lineWidth = 2;
    t.host.options.zoom = 1.25;
    t.view.createMetrics();

    const GridViewPrimitiveBase::Metrics &m = t.view.metrics();
    QCOMPARE(m.verticalGridLineWidth, verticalWidth);
    QCOMPARE(m.horizontalGridLineWidth, horizontalWidth);
    QTEST(m.twoDimensionalRowLines, "twoDimensional");
    QCOMPARE(m.zoomFactor, 1.25);
    // Without grid lines the cell is measured as a lone item.
    QCOMPARE(t.host.style.lastItemPosition, verticalWidth == 0 && horizontalWidth == 0
                                                ? QStyleOptionViewItem::OnlyOne
                                                : QStyleOptionViewItem::Invalid);
    QCOMPARE(t.host.style.lastItemText, QStringLiteral("Hg"));
    QCOMPARE(m.cellSize, QSize(40, 17));
    QCOMPARE(m.checkBoxSize, QSize(14, 13));
    QCOMPARE(m.radioButtonSize, QSize(12, 11));

    // A cell width or height of -1 keeps the style's size for that side only.
    t.host.options.cellW = 55;
    t.view.createMetrics();
    QCOMPARE(t.view.metrics().cellSize, QSize(55, 17));
    t.host.options.cellW = -1;
    t.host.options.cellH = 30;
    t.view.createMetrics();
    QCOMPARE(t.view.metrics().cellSize, QSize(40, 30));

    // Summary cells: 80 wide; a style-sheet height wins over the font.
    t.host.groupSummaryHeight = 33;
    t.view.createMetrics();
    QCOMPARE(t.view.metrics().groupSummaryCellSize, QSize(ZvlGridSummaryCellWidth, 33));
    QCOMPARE(ZvlGridSummaryCellWidth, 80);
    QFont zoomedFont = t.host.options.font;
    zoomedFont.setPointSizeF(zoomedFont.pointSizeF() * 1.25);
    // Margin 4 and icon 16 of the style, zoomed by 1.25 and rounded: 5 and 20.
    const int expected = std::max(20, QFontMetrics(zoomedFont).height()) + 2 * 5;
    QCOMPARE(t.view.metrics().summaryCellSize, QSize(80, expected));
}

void tst_GridViewPrimitive::dropZones_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<bool>("rowsOnly");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("layout");

    // A 100 x 20 header item (20 x 100 in the vertical orientation, where
    // the columns run downwards): the rows fifth across is 4 pixels.
    const auto add = [](const char *name, Qt::Orientation o, QPoint p, bool rows, bool rowsOnly, int column,
                        int layout) {
        if (o == Qt::Vertical)
            p = p.transposed();
        QTest::newRow(name) << o << p << rows << rowsOnly << column << layout;
    };
    for (Qt::Orientation o : { Qt::Horizontal, Qt::Vertical }) {
        const bool h = o == Qt::Horizontal;
        add(h ? "h: top fifth, rows" : "v: left fifth, rows", o, { 10, 3 }, true, false, PreviousRowPosition,
            PreviousRowPosition);
        add(h ? "h: top fifth, no rows" : "v: left fifth, no rows", o, { 10, 3 }, false, false,
            PreviousColumnPosition, PreviousRowPosition);
        add(h ? "h: fifth edge" : "v: fifth edge", o, { 10, 4 }, true, false, PreviousColumnPosition,
            PreviousColumnPosition);
        add(h ? "h: last fifth" : "v: last fifth", o, { 80, 17 }, true, false, NextRowPosition, NextRowPosition);
        add(h ? "h: last fifth start" : "v: last fifth start", o, { 80, 16 }, true, false, NextColumnPosition,
            NextColumnPosition);
        add(h ? "h: far edge across" : "v: far edge across", o, { 80, 20 }, true, true, NextRowPosition,
            UndefinedPosition);
        add(h ? "h: first half" : "v: first half", o, { 50, 10 }, false, true, PreviousColumnPosition,
            NextRowPosition);
        add(h ? "h: second half" : "v: second half", o, { 51, 9 }, false, true, NextColumnPosition,
            PreviousRowPosition);
        add(h ? "h: far edge along" : "v: far edge along", o, { 100, 9 }, false, true, NextColumnPosition,
            UndefinedPosition);
        add(h ? "h: beyond the item" : "v: beyond the item", o, { 101, 9 }, false, true, UndefinedPosition,
            UndefinedPosition);
        add(h ? "h: before the item" : "v: before the item", o, { -1, 9 }, true, false, UndefinedPosition,
            UndefinedPosition);
    }
}

void tst_GridViewPrimitive::dropZones()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QPoint, point);
    QFETCH(bool, rows);
    QFETCH(bool, rowsOnly);

    TestHost host;
    GraphicPrimitive root(&host.control, nullptr);
    GraphicPrimitive item(&root);
    item.setRect(orientation == Qt::Horizontal ? QRect(7, 5, 100, 20) : QRect(5, 7, 20, 100));

    QTEST(int(zvl_get_column_layout_zone(&item, point, orientation, rows)), "column");
    QTEST(int(zvl_get_layout_zone(&item, point, orientation, rowsOnly)), "layout");
}

namespace
{
class TestCell : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
};
} // namespace

template <>
struct GridPrimitiveKindOf<TestCell>
{
    static constexpr bool matches(int kind) { return kind == GridDataCellKind; }
};

void tst_GridViewPrimitive::castPrimitiveTo()
{
    TestHost host;
    GraphicPrimitive root(&host.control, nullptr);
    auto *cell = new TestCell(&root);
    QCOMPARE(::castPrimitiveTo<TestCell>(static_cast<GraphicPrimitive *>(cell)), nullptr);
    cell->setId(GridDataCellKind);
    QCOMPARE(::castPrimitiveTo<TestCell>(static_cast<GraphicPrimitive *>(cell)), cell);
    cell->setId(GridDataRowKind);
    QCOMPARE(::castPrimitiveTo<TestCell>(static_cast<GraphicPrimitive *>(cell)), nullptr);
    QCOMPARE(::castPrimitiveTo<TestCell>(static_cast<GraphicPrimitive *>(nullptr)), nullptr);

    // The kinds each grid class accepts.
    QVERIFY(GridPrimitiveKindOf<GridColumnPrimitive>::matches(4));
    QVERIFY(!GridPrimitiveKindOf<GridColumnPrimitive>::matches(5));
    QVERIFY(GridPrimitiveKindOf<GridTabColumnPrimitiveBase>::matches(5));
    QVERIFY(GridPrimitiveKindOf<GridTableCellPrimitive>::matches(8));
    QVERIFY(!GridPrimitiveKindOf<GridTableCellPrimitive>::matches(9));
    QVERIFY(GridPrimitiveKindOf<GridTableCellPrimitiveAbstract>::matches(8));
    QVERIFY(GridPrimitiveKindOf<GridTableCellPrimitiveAbstract>::matches(9));
    QVERIFY(!GridPrimitiveKindOf<GridTableCellPrimitiveAbstract>::matches(10));
    QVERIFY(GridPrimitiveKindOf<GridDataRowPrimitive>::matches(10));

    // The rows panel carries its kind.
    LaidOut t(Qt::Horizontal);
    QCOMPARE(t.view.rows->id(), int(GridRowsPanelKind));
}

void tst_GridViewPrimitive::updateRowsFeedsEngine_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("expected");

    // Ten model rows; model row 2 pinned at the beginning and 7 at the end,
    // so the grid rows are 2, 0, 1, 3, 4, 5, 6, 8, 9, 7.
    QTest::newRow("from row 3, room for 5")
        << 3 << 5
        << QStringList{ "begin 321 177 6 1", "first 2", "last 7", "row 3", "row 4", "row 5", "row 6", "end" };
    QTest::newRow("to the end")
        << 6 << 100 << QStringList{ "begin 321 177 6 1", "first 2", "last 7", "row 6", "row 8", "row 9", "end" };
    // Each run stops at its first refusal; the scrolled rows still get
    // their one try.
    QTest::newRow("full after the first pinned row")
        << 1 << 1 << QStringList{ "begin 321 177 6 1", "first 2", "last 7", "row 0", "end" };
    // An empty model in pixel scrolling: no first row, no rows at all.
    QTest::newRow("no first row") << -1 << 100 << QStringList{ "begin 321 177 6 1", "end" };
}

void tst_GridViewPrimitive::updateRowsFeedsEngine()
{
    QFETCH(int, first);
    QFETCH(int, capacity);

    LaidOut t(Qt::Horizontal, FooterShown, 10);
    GridModelController &c = *t.host.controller;
    c.setIndexPinnedPosition(t.host.model.index(2, 0), Zarvel::AtBeginning);
    c.setIndexPinnedPosition(t.host.model.index(7, 0), Zarvel::AtEnd);
    QCOMPARE(c.getGridRowCount(), 10);
    t.layOut();

    t.view.firstRow = first;
    t.view.firstOffset = 6;
    t.view.rows->engine.capacity = capacity;
    t.view.updateRows(true);
    QTEST(t.view.rows->engine.log, "expected");

    // Nothing while the controller updates or without a model.
    t.view.rows->engine.log.clear();
    t.host.updating = true;
    t.view.updateRows(true);
    t.host.updating = false;
    t.host.controller->setModel(nullptr);
    t.view.updateRows(true);
    QCOMPARE(t.view.rows->engine.log, QStringList());
}

void tst_GridViewPrimitive::scrollAreaAndClipping()
{
    LaidOut t(Qt::Horizontal, FooterShown, 10);
    t.view.rows->top = 10;
    t.view.rows->bottom = 5;
    t.view.rowHeader = 12;
    t.view.leftFixed = 30;
    t.view.rightFixed = 8;
    t.host.controller->setGroupOrder(t.host.controller->getDataBinding(0), -1, Zarvel::SortAscending);
    QCOMPARE(t.host.controller->groupingDepth(), 1);
    t.layOut();

    // Central area 400 x 177: the pinned rows take 10 at the top and 5 at
    // the bottom.
    QCOMPARE(t.view.rowsScrollAreaRect(), QRect(0, 10, 400, 162));
    QCOMPARE(t.view.columnsRect(), QRect(12, 0, 388, 0));
    QCOMPARE(t.view.columnsRect().bottom(), -1);
    // Left fixed 30 + row header 12 + one group level 15 = 57.
    QCOMPARE(t.view.columnMask, QRect(57, 50, 400 - 57 - 8, 24));
    // The footer clips in its own coordinates: the header area's 50 above
    // the columns are no part of it, and it is unclipped across.
    QCOMPARE(t.view.summary->mask().rect(), QRect(57, 0, 400 - 57 - 8, 10000));
    QCOMPARE(t.view.rows->engine.rowMask, QRect(57 - 12, 50, 400 - 57 - 8, 24));
    QCOMPARE(t.view.rows->mask().rect(), QRect(0, 10, 400, 177 - 15));

    // Without fixed columns the strip starts after the row header; the
    // office row style keeps it at 0 and does not shift the rows.
    t.view.leftFixed = 0;
    t.view.setScrollAreaClipping();
    QCOMPARE(t.view.columnMask.left(), 12);
    QCOMPARE(t.view.rows->engine.rowMask.left(), 0);
    t.host.options.style = GridViewLayoutOptions::RowStyleOffice;
    t.view.setScrollAreaClipping();
    QCOMPARE(t.view.columnMask.left(), 0);
    QCOMPARE(t.view.rows->engine.rowMask.left(), 0);

    // Pinned rows longer than the area leave an empty scroll area.
    t.view.rows->top = 500;
    QCOMPARE(t.view.rowsScrollAreaRect(), QRect(0, 177, 400, 0));

    // Vertical: the rows run across.
    LaidOut v(Qt::Vertical, FooterShown, 10);
    v.view.rows->top = 10;
    v.view.rows->bottom = 5;
    v.layOut();
    QCOMPARE(v.view.rowsScrollAreaRect(), QRect(10, 0, 256, 223));
    QCOMPARE(v.view.rows->mask().rect(), QRect(10, 0, 256, 223));
}

void tst_GridViewPrimitive::groupIndentAndAlternateRows()
{
    LaidOut t(Qt::Horizontal, FooterShown, 6);
    GridModelController &c = *t.host.controller;
    // Ungrouped: no indent, odd data rows alternate only when asked.
    QCOMPARE(t.view.getRowGroupIndent(c.getGridRow(1)), 0);
    t.host.options.style = GridViewLayoutOptions::RowStyleOffice;
    QCOMPARE(t.view.getRowGroupIndent(c.getGridRow(1)), 0);
    t.host.options.style = GridViewLayoutOptions::RowStyleNormal;
    QVERIFY(!t.view.alternatingRowColors(c.getGridRow(1)));
    t.host.options.alternate = true;
    QVERIFY(t.view.alternatingRowColors(c.getGridRow(1)));
    QVERIFY(!t.view.alternatingRowColors(c.getGridRow(2)));
    QVERIFY(!t.view.alternatingRowColors(GridRow()));

    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    QCOMPARE(c.groupingDepth(), 2);
    // Rows: group 0, subgroup 0, data, ...
    const GridRow group = c.getGridRow(0);
    const GridRow subgroup = c.getGridRow(1);
    const GridRow data = c.getGridRow(2);
    QCOMPARE(group.type(), GridRow::GroupRow);
    QCOMPARE(subgroup.type(), GridRow::GroupRow);
    QCOMPARE(data.type(), GridRow::DataRow);
    QCOMPARE(t.view.getRowGroupIndent(GridRow()), 2 * 15);
    QCOMPARE(t.view.getRowGroupIndent(group), 0);
    QCOMPARE(t.view.getRowGroupIndent(subgroup), 15);
    QCOMPARE(t.view.getRowGroupIndent(data), 2 * 15);
    t.host.options.style = GridViewLayoutOptions::RowStyleOffice;
    QCOMPARE(t.view.getRowGroupIndent(data), 15);
    // A group row never alternates, whatever its index.
    QVERIFY(!t.view.alternatingRowColors(subgroup));

    // Row sizing by the mouse gives the rows a splitter strip.
    QCOMPARE(t.view.rowSplitterSize(), 0);
    t.host.rowSizing = true;
    QCOMPARE(t.view.rowSplitterSize(), zvl_DPIScaled(ZvlGridColumnResizerIndent, &t.host.control));
}

void tst_GridViewPrimitive::rowLengthCountsGroupFooters()
{
    // Column 0 groups into 0, 1, 2 and column 1 into 0, 1 below each.
    LaidOut t(Qt::Horizontal, FooterShown, 12);
    GridModelController &c = *t.host.controller;
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    c.setGroupOrder(c.getDataBinding(1), -1, Zarvel::SortAscending);
    c.expandAllGroup();
    t.view.rowLength = 0;
    t.view.summaryLength = 7;

    int innerLast = -1;
    int bothLast = -1;
    int middle = -1;
    for (int i = 0; i < c.getGridRowCount(); ++i) {
        const GridRow row = c.getGridRow(i);
        if (row.type() != GridRow::DataRow)
            continue;
        if (!row.last())
            middle = i;
        else if (row.modelGroup()->last)
            bothLast = i;
        else
            innerLast = i;
    }
    QVERIFY(innerLast >= 0 && bothLast >= 0 && middle >= 0);

    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(middle), true), 0);
    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(innerLast), true), 7);
    // The subgroup and its group close on the same row: two footers.
    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(bothLast), true), 14);
    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(bothLast), false), 0);
    QCOMPARE(t.view.calculateGridRowLength(GridRow(), true), 0);

    // A collapsed subgroup row is followed by its footer (and its group's
    // when it is the group's last subgroup).
    GridModelGroup *inner = nullptr;
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        if (c.modelGroup(i)->depth == 1 && !c.modelGroup(i)->last) {
            inner = c.modelGroup(i);
            break;
        }
    }
    QVERIFY(inner);
    const int innerRow = inner->rowIndex;
    QVERIFY(c.collapseGroup(inner));
    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(innerRow), true), 7);
    QCOMPARE(t.view.calculateGridRowLength(c.getGridRow(innerRow - 1), true), 0);
}

void tst_GridViewPrimitive::automaticHeights()
{
    LaidOut t(Qt::Horizontal, FooterShown, 4);
    t.view.lineHeights = { 12, 30 };
    t.view.resetAutoHeightMode();
    QCOMPARE(t.view.lineCountInRow(), 0);
    QVERIFY(t.view.autoHeightInfo().isEmpty());
    QCOMPARE(t.view.getGridRowAutoHeight(t.host.controller->getGridRow(1)), 0);

    t.host.options.autoHeight = true;
    t.view.resetAutoHeightMode();
    QCOMPARE(t.view.lineCountInRow(), 2);
    QCOMPARE(t.view.autoHeightInfo(), QList<quint16>(8, 0));
    const GridRow row = t.host.controller->getGridRow(1);
    QCOMPARE(t.view.getGridRowAutoHeight(row), 42);
    QCOMPARE(t.view.autoHeightInfo(), (QList<quint16>{ 0, 0, 12, 30, 0, 0, 0, 0 }));
    // Measured once, then read from the cache.
    t.view.lineHeights = { 1, 1 };
    QCOMPARE(t.view.getGridRowAutoHeight(row), 42);
    QCOMPARE(t.view.autoHeightCalls, 1);
    t.view.resetAutoHeightMode();
    QCOMPARE(t.view.getGridRowAutoHeight(row), 2);

    // A row the cache was not sized for is measured without writing past it.
    t.host.model.insertRowsAt(4, { { 0, 0, 99 }, { 1, 1, 98 } });
    QCOMPARE(t.host.controller->getGridRowCount(), 6);
    QCOMPARE(t.view.getGridRowAutoHeight(t.host.controller->getGridRow(5)), 2);
    QCOMPARE(t.view.autoHeightInfo().size(), 8);
}

void tst_GridViewPrimitive::customValues()
{
    LaidOut t(Qt::Horizontal, FooterShown, 6);
    GridModelController &c = *t.host.controller;
    const GridRow row = c.getGridRow(2);

    // A size stored in unzoomed pixels reads back zoomed.
    QCOMPARE(t.view.getGridRowCustomSize(row), -1);
    t.view.setRowCustomValue(row, GridViewPrimitiveBase::CustomRowSizeKey, 20.0);
    t.host.options.zoom = 1.5;
    QCOMPARE(t.view.getGridRowCustomSize(row), 30);
    t.host.options.zoom = 1.0;
    QCOMPARE(t.view.getGridRowCustomSize(row), 20);
    t.host.options.zoom = 1.25;
    t.view.setRowCustomValue(row, GridViewPrimitiveBase::CustomRowSizeKey, 13.0);
    QCOMPARE(t.view.getGridRowCustomSize(row), 16); // 16.25
    t.view.setRowCustomValue(row, GridViewPrimitiveBase::CustomRowSizeKey, 14.0);
    QCOMPARE(t.view.getGridRowCustomSize(row), 18); // 17.5, half away from zero
    QCOMPARE(t.view.getGridRowCustomSize(GridRow()), -1);

    // An invalid value for a row without values creates nothing.
    t.view.setRowCustomValue(c.getGridRow(3), GridViewPrimitiveBase::CustomRowSizeKey, QVariant());
    QVERIFY(!t.view.getRowCustomValue(c.getGridRow(3), GridViewPrimitiveBase::CustomRowSizeKey).isValid());

    // Previews: kept expanded unless they expand row by row; collapsing
    // also drops the row's custom size.
    QVERIFY(t.view.isPreviewRowExpanded(row));
    t.host.options.preview = true;
    t.host.options.previewStyle = GridViewLayoutOptions::PreviewExpandButton;
    QVERIFY(!t.view.isPreviewRowExpanded(row));
    t.view.setPreviewRowExpanded(row, true);
    QVERIFY(t.view.isPreviewRowExpanded(row));
    QCOMPARE(t.host.layoutRequests, 1);
    t.view.setPreviewRowExpanded(row, false);
    QVERIFY(!t.view.isPreviewRowExpanded(row));
    QCOMPARE(t.view.getGridRowCustomSize(row), -1);
    QCOMPARE(t.host.layoutRequests, 2);

    // A group row has no custom size.
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    const GridRow group = c.getGridRow(0);
    QCOMPARE(group.type(), GridRow::GroupRow);
    t.view.setRowCustomValue(group, GridViewPrimitiveBase::CustomRowSizeKey, 40.0);
    QCOMPARE(t.view.getGridRowCustomSize(group), -1);
}

void tst_GridViewPrimitive::customValuesFollowModelChanges()
{
    LaidOut t(Qt::Horizontal, FooterShown, 6);
    GridModelController &c = *t.host.controller;
    t.host.rowSizing = true;
    t.view.setRowCustomValue(c.getGridRow(2), GridViewPrimitiveBase::CustomRowSizeKey, 25.0);
    t.view.setRowCustomValue(c.getGridRow(4), GridViewPrimitiveBase::PreviewExpandedKey, true);

    // Two rows inserted above: the value moves with its row.
    t.host.model.insertRowsAt(0, { { 0, 0, 100 }, { 1, 1, 101 } });
    t.view.updateCustomValuesCache(false);
    QCOMPARE(t.view.getGridRowCustomSize(c.getGridRow(4)), 25);
    QCOMPARE(t.view.getGridRowCustomSize(c.getGridRow(2)), -1);
    // Previews do not expand row by row in this view: that value went.
    QVERIFY(!t.view.getRowCustomValue(c.getGridRow(6), GridViewPrimitiveBase::PreviewExpandedKey).isValid());

    // A removed row takes its values with it.
    QVERIFY(t.host.model.removeRows(4, 1));
    t.view.updateCustomValuesCache(false);
    for (int i = 0; i < c.getGridRowCount(); ++i)
        QCOMPARE(t.view.getGridRowCustomSize(c.getGridRow(i)), -1);

    // Nothing is kept once neither previews nor row sizing use the values,
    // nor while the view is being destroyed.
    t.view.setRowCustomValue(c.getGridRow(1), GridViewPrimitiveBase::CustomRowSizeKey, 25.0);
    t.host.destroying = true;
    t.view.updateCustomValuesCache(false);
    QCOMPARE(t.view.getGridRowCustomSize(c.getGridRow(1)), -1);
    t.host.destroying = false;
    t.view.setRowCustomValue(c.getGridRow(1), GridViewPrimitiveBase::CustomRowSizeKey, 25.0);
    t.host.rowSizing = false;
    t.view.updateCustomValuesCache(false);
    t.host.rowSizing = true;
    QCOMPARE(t.view.getGridRowCustomSize(c.getGridRow(1)), -1);
}

void tst_GridViewPrimitive::headerAndGroupSizes()
{
    TestHost host;
    const QFont font(QStringLiteral("Sans"), 10);
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("Amount");
    const QSize textSize = fm.size(Qt::TextSingleLine, text);
    const int margin = 4;
    const int icon = 16;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const QIcon someIcon(pixmap);

    // No icon: text + margin + margin; the height takes the icon size anyway.
    QCOMPARE(zvl_get_header_sizeHint(&host.control, QIcon(), false, font, 1.0, text, nullptr),
             QSize(textSize.width() + 2 * margin, std::max(icon, textSize.height()) + 2 * margin));
    // Sortable with an icon: text + icon + 2 margins + margin + margin + icon.
    QCOMPARE(zvl_get_header_sizeHint(&host.control, someIcon, true, font, 1.0, text, nullptr).width(),
             textSize.width() + icon + 2 * margin + margin + margin + icon);
    // A document measures the caption instead of the text.
    QTextDocument document;
    document.setDefaultFont(font);
    document.setHtml(QStringLiteral("<b>A much longer caption</b>"));
    QCOMPARE(zvl_get_header_sizeHint(&host.control, QIcon(), false, font, 1.0, text, &document).width(),
             int(std::ceil(document.idealWidth())) + 2 * margin);
    // Zoomed: margin 4 x 1.5 = 6, icon 16 x 1.5 = 24, font 15 pt.
    QFont zoomedFont = font;
    zoomedFont.setPointSizeF(15);
    const QSize zoomedText = QFontMetrics(zoomedFont).size(Qt::TextSingleLine, text);
    QCOMPARE(zvl_get_header_sizeHint(&host.control, someIcon, false, font, 1.5, text, nullptr),
             QSize(zoomedText.width() + 24 + 12 + 6, std::max(24, zoomedText.height()) + 12));

    // Group rows: a set height, zoomed and truncated, wins over the font.
    host.options.groupHeight = 18;
    host.options.zoom = 1.25;
    QCOMPARE(zvl_get_group_height(0, &host.control, host.options), 22);
    host.options.groupHeight = 0;
    host.options.zoom = 1.0;
    QCOMPARE(zvl_get_group_height(0, &host.control, host.options),
             std::max(icon, QFontMetrics(host.options.groupFont).height()) + 2 * margin);
    // The group font shrinks to three quarters beside a summary row.
    QCOMPARE(zvl_get_group_font(0, host.options).pointSizeF(), 10.0);
    host.options.summaryPlace = GridViewLayoutOptions::SummaryRowPlus;
    QCOMPARE(zvl_get_group_font(0, host.options).pointSizeF(), 7.5);

    // A style-sheet summary height ignores the font.
    host.summaryHeight = 41;
    host.options.font.setPointSize(40);
    QCOMPARE(zvl_get_summary_cell_height(host, false), 41);
    QCOMPARE(zvl_get_summary_cell_height(host, true),
             std::max(icon, QFontMetrics(host.options.font).height()) + 2 * margin);
}

void tst_GridViewPrimitive::paintingAndMenu()
{
    LaidOut t(Qt::Horizontal);
    t.layOut();
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const auto paintAll = [&] {
        image.fill(Qt::black);
        QPainter painter(&image);
        t.view.paintEvent(painter);
        painter.translate(t.view.headerArea()->rect().topLeft());
        t.view.headerArea()->paintEvent(painter);
    };

    // The view fills with its background; the header takes the group-by
    // brush over the palette's alternate base.
    paintAll();
    QCOMPARE(image.pixelColor(200, 200), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::yellow));
    // A translucent group-by brush lets the alternate base through.
    QPalette palette = t.host.control.palette();
    palette.setColor(QPalette::AlternateBase, Qt::blue);
    t.host.control.setPalette(palette);
    t.host.options.headerBrush = QBrush(Qt::transparent);
    t.host.options.transparent = true;
    paintAll();
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(200, 200), QColor(Qt::black));

    // The context menu opens at the event's position unless switched off.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(33, 44), QPoint(33, 44));
    t.view.showContextMenuEvent(QPoint(1, 2), &event);
    QCOMPARE(t.host.menuAt, QPoint(33, 44));
    t.host.menuAt = QPoint();
    t.host.options.menuDisabled = true;
    t.view.showContextMenuEvent(QPoint(1, 2), &event);
    QCOMPARE(t.host.menuAt, QPoint());
}

void tst_GridViewPrimitive::lifetimes()
{
    // The controller goes first: the values' rows let go of it, and the view
    // primitive still deletes them cleanly afterwards.
    {
        auto t = std::make_unique<LaidOut>(Qt::Horizontal, FooterShown, 5);
        t->host.rowSizing = true;
        t->view.setRowCustomValue(t->host.controller->getGridRow(1), GridViewPrimitiveBase::CustomRowSizeKey, 9.0);
        t->host.releaser.reset();
        t->host.controller.reset();
        t->view.updateCustomValuesCache(false);
        t->layOut();
        t->view.updateRows(false);
    }
    // The model goes while values are held: they are dropped at the next
    // rebuild, and the control deleting its root primitive frees the rest.
    {
        auto host = std::make_unique<TestHost>(5);
        host->rowSizing = true;
        auto *view = new TestViewPrimitive(&host->control);
        view->init(host.get());
        host->control.setRoot(view);
        view->setRowCustomValue(host->controller->getGridRow(1), GridViewPrimitiveBase::CustomRowSizeKey, 9.0);
        view->setRowCustomValue(host->controller->getGridRow(3), GridViewPrimitiveBase::CustomRowSizeKey, 9.0);
        host->model.setRows({});
        view->updateCustomValuesCache(false);
        view->setRowCustomValue(host->controller->getGridRow(0), GridViewPrimitiveBase::CustomRowSizeKey, 9.0);
        host->control.setRoot(nullptr);
    }
}

QTEST_MAIN(tst_GridViewPrimitive)
#include "tst_gridviewprimitive.moc"
