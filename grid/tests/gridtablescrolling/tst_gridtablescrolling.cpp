// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridmodelcontroller.h>
#include <gridrowsprimitiveabstract.h>
#include <gridcolumnheaderlayout.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <QtGui/qevent.h>
#include <QtGui/qscreen.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qscrollbar.h>

#include <functional>
#include <memory>
#include <numeric>

namespace
{
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c)
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
    return model;
}

// A shown table whose viewport has the size asked for; the grid's bars keep
// their ranges but never show, so the viewport keeps that size.
struct Table
{
    Table(int rows, const QList<int> &widths, Grid::GridViewType type = Grid::TableView)
        : model(makeModel(rows, int(widths.size())))
    {
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid.setViewType(type);
        view = qobject_cast<GridTableView *>(grid.rootView());
        // The measures below are of the header and rows alone.
        view->options()->setGroupsHeader(false);
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(model.get());
        view->beginUpdate();
        for (int i = 0; i < widths.size(); ++i)
            view->getColumn(i)->setWidth(widths.at(i));
        view->endUpdate();
        grid.show();
    }
    void setViewportSize(const QSize &size)
    {
        grid.resize(size + grid.size() - grid.viewport()->size());
        QApplication::processEvents();
    }
    QList<int> widths() const
    {
        QList<int> result;
        for (int i = 0; i < view->getColumnCount(); ++i)
            result.append(view->getColumn(i)->width());
        return result;
    }
    GridTableViewPrimitive *layout() const { return view->layout(); }
    GridColumnHeaderLayout *header() const { return view->headerLayout(); }

    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    GridTableView *view = nullptr;
};

int sum(const QList<int> &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0);
}

// 100 rows of 20 px in a rows area of 200 px: ten rows a page.
void makeTenRowPages(Table &t, int style)
{
    t.view->options()->setScrollRowStyle(Zarvel::ScrollItemStyle(style));
    t.view->options()->setCellHeight(19);
    t.setViewportSize(QSize(300, 200));
    const int length = t.layout()->calculateGridRowLength(GridRow(), false);
    if (length != 20)
        t.view->options()->setCellHeight(19 + 20 - length);
    QCOMPARE(t.layout()->calculateGridRowLength(GridRow(), false), 20);
    t.setViewportSize(QSize(300, 200 + t.layout()->columnsArea()->height()));
    QCOMPARE(t.layout()->rowsScrollAreaRect().height(), 200);
}

// The regions the viewport is asked to paint.
class PaintRegions : public QObject
{
public:
    explicit PaintRegions(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

// What the window shows on its screen: the painted areas as they were
// flushed, not a fresh rendering of the whole widget.
QImage onScreen(QWidget *widget)
{
    QWidget *window = widget->window();
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    return shot.copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// A table of texts with every second row banded.
void fillTexts(Table &t)
{
    for (int r = 0; r < t.model->rowCount(); ++r) {
        for (int c = 0; c < t.model->columnCount(); ++c)
            t.model->setItem(r, c, new QStandardItem(QStringLiteral("%1:%2").arg(r).arg(c)));
    }
    t.view->options()->setAlternatingRowColors(true);
    // Rows fading in would make the picture depend on the time taken.
    t.view->options()->setFastScrollEffect(false);
}

// The bar's value that shows first as the first row.
int positionOfFirst(int style, int first)
{
    return style == Zarvel::ScrollByPixel ? first * 20 : first * 24;
}
} // namespace

class tst_GridTableScrolling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void autoWidthFillsTheArea_data();
    void autoWidthFillsTheArea();
    void autoWidthGrowingEqualsShrinking();
    void fixedColumnsAndColumnsRange();
    void verticalTableScrollsColumnsDown();
    void rowsRange_data();
    void rowsRange();
    void pixelPositionsOfSizedRows();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();
    void zoomSteps_data();
    void zoomSteps();
    void modelChangesWhileScrolled_data();
    void modelChangesWhileScrolled();
    void barListenerDropsTheView_data();
    void barListenerDropsTheView();
    void pageKeys_data();
    void pageKeys();
    void scrollToRowBothEnds_data();
    void scrollToRowBothEnds();
    void partlyShownRowIsNotShowing();
    void showRowOnScreen_data();
    void showRowOnScreen();
    void scrollRepaintsTheRowsAlone_data();
    void scrollRepaintsTheRowsAlone();
};

void tst_GridTableScrolling::autoWidthFillsTheArea_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("area");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("shares of the widths") << QList<int> { 100, 50, 50 } << 300 << QList<int> { 150, 75, 75 };
    QTest::newRow("shrinks alike") << QList<int> { 100, 50, 50 } << 240 << QList<int> { 120, 60, 60 };
    // Not divisible: the shares still add up to the area.
    QTest::newRow("odd area") << QList<int> { 100, 100, 100 } << 517 << QList<int>();
    QTest::newRow("many columns") << QList<int> { 65, 80, 33, 120, 71, 90, 45 } << 611 << QList<int>();
}

void tst_GridTableScrolling::autoWidthFillsTheArea()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, area);
    QFETCH(QList<int>, expected);

    Table t(10, widths);
    t.view->tableOptions()->setColumnAutoWidth(true);
    t.setViewportSize(QSize(area, 200));
    QCOMPARE(t.layout()->columnsRect().width(), area);
    const QList<int> got = t.widths();
    QCOMPARE(sum(got), area);
    if (!expected.isEmpty())
        QCOMPARE(got, expected);
    // Each column gets its share of the area, to the pixel.
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY(qAbs(got.at(i) * sum(widths) - area * widths.at(i)) <= sum(widths));
    QCOMPARE(t.layout()->getViewWidth(), area);
    QCOMPARE(t.grid.horizontalScrollBar()->maximum(), 0);

    // The last column takes what the others leave: the user cannot size it.
    GridColumnBase *last = t.view->getLastColumn();
    GridColumnBase *first = t.view->getFirstColumn();
    QVERIFY(!t.view->isHorizontalResizable(last));
    QVERIFY(t.view->isHorizontalResizable(first));

    // The columns lie side by side from the start of the strip.
    int start = t.layout()->columnsRect().left();
    for (int i = 0; i < t.view->getColumnCount(); ++i) {
        const GridTableViewPrimitive::ColumnPlace place = t.layout()->columnPlace(t.view->getColumn(i));
        QVERIFY(place.valid && !place.fixed);
        QCOMPARE(place.start, start);
        start += place.length;
    }

    // Without auto width the columns are as wide as they were given.
    t.view->tableOptions()->setColumnAutoWidth(false);
    t.setViewportSize(QSize(area + 123, 200));
    QVERIFY(t.view->isHorizontalResizable(last));
    QCOMPARE(t.widths(), widths);
}

void tst_GridTableScrolling::autoWidthGrowingEqualsShrinking()
{
    const QList<int> widths { 100, 50, 80, 120 };
    Table fresh(10, widths);
    fresh.view->tableOptions()->setColumnAutoWidth(true);
    fresh.setViewportSize(QSize(450, 200));
    QCOMPARE(sum(fresh.widths()), 450);

    for (const QList<int> &path : { QList<int> { 300, 700, 450 }, QList<int> { 900, 60, 450 },
                                    QList<int> { 30, 451, 1200, 450 } }) {
        Table t(10, widths);
        t.view->tableOptions()->setColumnAutoWidth(true);
        for (int area : path)
            t.setViewportSize(QSize(area, 200));
        QCOMPARE(t.widths(), fresh.widths());
    }

    // Too little room for the smallest widths: the columns scroll.
    Table narrow(10, widths);
    narrow.view->tableOptions()->setColumnAutoWidth(true);
    narrow.setViewportSize(QSize(30, 200));
    // (The smallest width has room for the header's buttons.)
    int minimum = 0;
    for (int i = 0; i < narrow.view->getColumnCount(); ++i) {
        GridColumnBase *column = narrow.view->getColumn(i);
        QCOMPARE(column->width(), narrow.header()->getItem(column)->minWidth());
        QVERIFY(column->width() >= column->minWidth());
        minimum += column->width();
    }
    QCOMPARE(narrow.grid.horizontalScrollBar()->maximum(), minimum - 30);
}

void tst_GridTableScrolling::fixedColumnsAndColumnsRange()
{
    Table t(10, { 100, 100, 100, 100, 100, 100 });
    t.view->getColumn(0)->setFixedPosition(Zarvel::AtBeginning);
    t.view->getColumn(5)->setFixedPosition(Zarvel::AtEnd);
    t.setViewportSize(QSize(350, 200));
    GridTableViewPrimitive *layout = t.layout();
    const QRect strip = layout->columnsRect();
    QCOMPARE(layout->leftFixedIndent(), 100);
    QCOMPARE(layout->rightFixedIndent(), 100);

    // Overflowing columns leave the one fixed at the end at the far edge.
    const GridTableViewPrimitive::ColumnPlace end = layout->columnPlace(t.view->getColumn(5));
    QVERIFY(end.valid && end.fixed);
    QCOMPARE(end.start + end.length, strip.left() + strip.width());
    // 400 pixels of scrolled columns in the 150 between the fixed ones.
    QScrollBar *bar = t.grid.horizontalScrollBar();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 250);
    QCOMPARE(bar->pageStep(), 150);
    QCOMPARE(bar->singleStep(), 24);

    bar->setValue(bar->maximum());
    QVERIFY(t.view->isColumnOnScreen(t.view->getColumn(4)));
    QVERIFY(!t.view->isColumnOnScreen(t.view->getColumn(1)));
    QVERIFY(t.view->isColumnOnScreen(t.view->getColumn(0)));

    // Room for all: the fixed column follows the last one, nothing scrolls.
    t.setViewportSize(QSize(800, 200));
    QCOMPARE(layout->columnPlace(t.view->getColumn(5)).start, strip.left() + 500);
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);

    // Narrower than the fixed columns themselves: no negative page.
    t.setViewportSize(QSize(150, 200));
    QCOMPARE(bar->pageStep(), 0);
    QCOMPARE(bar->maximum(), 400);
}

void tst_GridTableScrolling::verticalTableScrollsColumnsDown()
{
    Table t(3, { 100, 100, 100, 100, 100, 100 }, Grid::TableViewVertical);
    t.setViewportSize(QSize(300, 100));
    QVERIFY(t.header()->vertical());
    const int h = t.header()->rowItemHeight();
    QVERIFY(h > 0);
    // The columns stand one below the other, each a header row high.
    const GridTableViewPrimitive::ColumnPlace second = t.layout()->columnPlace(t.view->getColumn(1));
    QVERIFY(second.valid);
    QCOMPARE(second.length, h);
    QCOMPARE(second.start, t.layout()->columnsRect().top() + h);
    QCOMPARE(t.grid.verticalScrollBar()->maximum(), std::max(0, 6 * h - 100));
    QCOMPARE(t.grid.horizontalScrollBar()->maximum(), 0);
}

void tst_GridTableScrolling::rowsRange_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("max");
    QTest::newRow("by item") << int(Zarvel::ScrollByItem) << 24 * 90;
    QTest::newRow("by pixel") << int(Zarvel::ScrollByPixel) << 2000 - 200;
}

void tst_GridTableScrolling::rowsRange()
{
    QFETCH(int, style);
    QFETCH(int, max);

    Table t(100, { 60, 60 });
    t.view->options()->setScrollRowStyle(Zarvel::ScrollItemStyle(style));
    t.view->options()->setCellHeight(19);
    t.setViewportSize(QSize(300, 200));
    const int length = t.layout()->calculateGridRowLength(GridRow(), false);
    if (length != 20)
        t.view->options()->setCellHeight(19 + 20 - length);
    QCOMPARE(t.layout()->calculateGridRowLength(GridRow(), false), 20);
    // The column header takes its height from the viewport: the rows keep 200.
    QVERIFY(t.layout()->columnsArea()->height() > 0);
    t.setViewportSize(QSize(300, 200 + t.layout()->columnsArea()->height()));
    QCOMPARE(t.layout()->rowsScrollAreaRect().height(), 200);

    QScrollBar *bar = t.grid.verticalScrollBar();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), max);
    QCOMPARE(bar->pageStep(), 200);
    QCOMPARE(bar->singleStep(), 24);

    // A page down from row 10 starts at row 20.
    QCOMPARE(t.layout()->calculateNextPageRowIndex(10, false), 20);
    bar->setValue(style == Zarvel::ScrollByPixel ? 10 * 20 + 7 : 10 * 24 + 23);
    int offset = -1;
    QCOMPARE(t.layout()->calculateRowIndexByScrollPos(offset), 10);
    QCOMPARE(offset, style == Zarvel::ScrollByPixel ? 7 : 0);
}

void tst_GridTableScrolling::pixelPositionsOfSizedRows()
{
    // Rows of one length have their positions computed; a sized row makes
    // them measured. Both must place every row alike, and each switch must
    // show at once in the bar's range and the first row of a position.
    Table t(100, { 60, 60 });
    t.view->options()->setScrollRowStyle(Zarvel::ScrollByPixel);
    t.setViewportSize(QSize(300, 200));
    GridTableViewPrimitive *layout = t.layout();
    // The column header takes its height from the viewport: the rows keep 200.
    t.setViewportSize(QSize(300, 200 + layout->columnsArea()->height()));
    QCOMPARE(layout->rowsScrollAreaRect().height(), 200);
    const int length = layout->calculateGridRowLength(GridRow(), false);
    QVERIFY(length > 0);
    QScrollBar *bar = t.grid.verticalScrollBar();
    QCOMPARE(layout->getModelHeight(), 100 * length);
    QCOMPARE(bar->maximum(), 100 * length - 200);
    for (int row : { 0, 1, 57, 99 })
        QCOMPARE(layout->getRowScrollPos(row), row * length);
    QCOMPARE(layout->getRowScrollPos(100), -1);
    QCOMPARE(layout->getRowScrollPos(-1), -1);

    GridModelController *controller = t.view->modelController();
    const int sized = 3 * length + 5;
    layout->setRowCustomValue(controller->getGridRow(5), GridViewPrimitiveBase::CustomRowSizeKey, sized);
    t.view->requestUpdateLayout(false);
    QApplication::processEvents();
    QCOMPARE(layout->getModelHeight(), 99 * length + sized);
    QCOMPARE(bar->maximum(), 99 * length + sized - 200);
    QCOMPARE(layout->getRowScrollPos(5), 5 * length);
    QCOMPARE(layout->getRowScrollPos(6), 5 * length + sized);
    QCOMPARE(layout->getRowScrollPos(99), 98 * length + sized);
    bar->setValue(5 * length + sized + 4);
    int offset = -1;
    QCOMPARE(layout->calculateRowIndexByScrollPos(offset), 6);
    QCOMPARE(offset, 4);

    // The size taken back: the measured positions equal the computed ones.
    layout->setRowCustomValue(controller->getGridRow(5), GridViewPrimitiveBase::CustomRowSizeKey, QVariant());
    t.view->requestUpdateLayout(false);
    QApplication::processEvents();
    QCOMPARE(layout->getModelHeight(), 100 * length);
    for (int row = 0; row < 100; ++row)
        QCOMPARE(layout->getRowScrollPos(row), row * length);
    bar->setValue(37 * length + 2);
    QCOMPARE(layout->calculateRowIndexByScrollPos(offset), 37);
    QCOMPARE(offset, 2);

    // Rows removed: the positions follow the new count.
    t.model->removeRows(10, 40);
    QApplication::processEvents();
    QCOMPARE(layout->getModelHeight(), 60 * length);
    QCOMPARE(layout->getRowScrollPos(59), 59 * length);
    QCOMPARE(layout->getRowScrollPos(60), -1);

    // Grouped rows are not one length (group rows have their own height):
    // every row's position is the sum of the lengths before it.
    t.view->setColumnGroupIndex(t.view->getColumn(0), 0, false, false);
    QApplication::processEvents();
    const int count = controller->getGridRowCount();
    QVERIFY(count > 60);
    int position = 0;
    for (int row = 0; row < count; ++row) {
        QCOMPARE(layout->getRowScrollPos(row), position);
        position += layout->calculateGridRowLength(controller->getGridRow(row), true);
    }
    const int last = layout->getRowScrollPos(count - 1);
    QVERIFY(layout->getModelHeight() >= last + layout->calculateGridRowLength(controller->getGridRow(count - 1), false));
    QVERIFY(layout->getModelHeight() != count * length);
}

void tst_GridTableScrolling::ctrlWheelZooms_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("zoom");

    QTest::newRow("up zooms in") << QPoint(0, 120) << true << false << true << 1.25;
    QTest::newRow("down zooms out") << QPoint(0, -120) << true << false << true << 0.75;
    QTest::newRow("y wins a tie") << QPoint(120, -120) << true << false << true << 0.75;
    QTest::newRow("larger x wins") << QPoint(180, -120) << true << false << true << 1.25;
    QTest::newRow("no control") << QPoint(0, 120) << false << false << true << 1.0;
    QTest::newRow("kinetic scrolling") << QPoint(0, 120) << true << true << true << 1.0;
    QTest::newRow("zoom off") << QPoint(0, 120) << true << false << false << 1.0;
}

void tst_GridTableScrolling::ctrlWheelZooms()
{
    QFETCH(QPoint, delta);
    QFETCH(bool, control);
    QFETCH(bool, kinetic);
    QFETCH(bool, enabled);
    QFETCH(double, zoom);

    Table t(100, { 60, 60 });
    t.setViewportSize(QSize(300, 200));
    t.grid.setKineticAnimationEnabled(kinetic);
    t.view->options()->setZoomEnabled(enabled);
    QSignalSpy zoomed(t.view, &GridViewBase::zoomChanged);
    QWidget *site = t.grid.viewport();
    const QPointF pos(150, 100);
    QWheelEvent event(pos, site->mapToGlobal(pos), QPoint(), delta, Qt::NoButton,
                      control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(site, &event);
    QCOMPARE(t.view->options()->zoomFactor(), zoom);
    QCOMPARE(zoomed.count(), zoom == 1.0 ? 0 : 1);
}

void tst_GridTableScrolling::zoomSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<double>("expected");

    QTest::newRow("in") << 1.0 << true << 1.25;
    QTest::newRow("in to the largest") << 2.9 << true << 3.0;
    QTest::newRow("in at the largest") << 3.0 << true << 3.0;
    QTest::newRow("out") << 1.0 << false << 0.75;
    QTest::newRow("out to the smallest") << 0.4 << false << 0.25;
    QTest::newRow("out at the smallest") << 0.25 << false << 0.25;
}

void tst_GridTableScrolling::zoomSteps()
{
    QFETCH(double, start);
    QFETCH(bool, in);
    QFETCH(double, expected);

    Table t(1, { 60 });
    t.view->options()->setZoomFactor(start);
    in ? t.view->zoomIn() : t.view->zoomOut();
    QVERIFY(qFuzzyCompare(t.view->options()->zoomFactor(), expected));
    // Turned off, the zoom stays.
    t.view->options()->setZoomEnabled(false);
    in ? t.view->zoomIn() : t.view->zoomOut();
    t.view->options()->setZoomEnabled(true);
    QVERIFY(qFuzzyCompare(t.view->options()->zoomFactor(), expected));
}

void tst_GridTableScrolling::modelChangesWhileScrolled_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("change");
    enum
    {
        RemoveRows,
        Reset,
        DeleteModel,
        NoModel
    };
    for (int style : { int(Zarvel::ScrollByItem), int(Zarvel::ScrollByPixel) }) {
        const char *name = style == Zarvel::ScrollByItem ? "by item" : "by pixel";
        QTest::addRow("%s, rows removed", name) << style << int(RemoveRows);
        QTest::addRow("%s, model reset", name) << style << int(Reset);
        QTest::addRow("%s, model deleted", name) << style << int(DeleteModel);
        QTest::addRow("%s, model unset", name) << style << int(NoModel);
    }
}

void tst_GridTableScrolling::modelChangesWhileScrolled()
{
    QFETCH(int, style);
    QFETCH(int, change);

    Table t(1000, { 60, 60, 60, 60, 60, 60, 60 });
    t.view->options()->setScrollRowStyle(Zarvel::ScrollItemStyle(style));
    t.setViewportSize(QSize(200, 150));
    QScrollBar *rows = t.grid.verticalScrollBar();
    QScrollBar *columns = t.grid.horizontalScrollBar();
    QVERIFY(rows->maximum() > 0);
    QVERIFY(columns->maximum() > 0);
    rows->setValue(rows->maximum());
    columns->setValue(columns->maximum());
    int offset = 0;
    QVERIFY(t.layout()->calculateRowIndexByScrollPos(offset) > 900);

    switch (change) {
    case 0:
        t.model->setRowCount(3);
        break;
    case 1:
        t.model->clear();
        break;
    case 2:
        t.model.reset();
        break;
    default:
        t.view->setModel(nullptr);
        break;
    }
    QApplication::processEvents();
    const int rowCount = t.view->getRowCount();
    QVERIFY(rowCount <= 3);
    QCOMPARE(rows->maximum(), 0);
    QCOMPARE(rows->value(), 0);
    const int first = t.layout()->calculateRowIndexByScrollPos(offset);
    QVERIFY(rowCount == 0 ? first == -1 : first >= 0 && first < rowCount);

    // The view goes on scrolling and zooming over what is left.
    QWheelEvent wheel(QPointF(50, 50), t.grid.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.grid.viewport(), &wheel);
    columns->setValue(0);
    t.view->zoomIn();
    QApplication::processEvents();
    t.grid.grab();
}

void tst_GridTableScrolling::barListenerDropsTheView_data()
{
    QTest::addColumn<int>("trigger");
    QTest::newRow("rows removed") << 0;
    QTest::newRow("grid resized") << 1;
    QTest::newRow("zoomed") << 2;
    QTest::newRow("auto width turned on") << 3;
    QTest::newRow("focus scrolled into view") << 4;
    QTest::newRow("page up") << 5;
}

void tst_GridTableScrolling::barListenerDropsTheView()
{
    QFETCH(int, trigger);
    // The layout gives the bars their new ranges; a listener of a bar takes
    // the view down right there.
    Table t(300, { 200, 200, 200 });
    t.setViewportSize(QSize(300, 200));
    QScrollBar *rows = t.grid.verticalScrollBar();
    QScrollBar *columns = t.grid.horizontalScrollBar();
    rows->setValue(rows->maximum());
    columns->setValue(columns->maximum());
    // A page up from the last row, scrolled away to the top.
    if (trigger == 5) {
        QVERIFY(t.view->setFocusedRowIndex(299));
        rows->setValue(0);
    }
    for (QScrollBar *bar : { rows, columns }) {
        QObject::connect(bar, &QScrollBar::rangeChanged, &t.grid, [&t] { t.grid.setRootView(nullptr); });
        QObject::connect(bar, &QScrollBar::valueChanged, &t.grid, [&t] { t.grid.setRootView(nullptr); });
    }
    QPointer<GridTableView> view = t.view;
    switch (trigger) {
    case 0:
        t.model->setRowCount(2);
        break;
    case 1:
        t.setViewportSize(QSize(900, 600));
        break;
    case 2:
        view->zoomIn();
        break;
    case 3:
        view->tableOptions()->setColumnAutoWidth(true);
        break;
    case 4:
        view->setFocusedRowIndex(10);
        break;
    default:
        view->navigatePageUp();
        break;
    }
    QApplication::processEvents();
    QVERIFY(!view);
    QVERIFY(!t.grid.rootView());
    t.grid.grab();
}


namespace
{
void addStyles(const char *name, const std::function<void(const QByteArray &, int)> &add)
{
    add(QByteArray(name) + " by item", int(Zarvel::ScrollByItem));
    add(QByteArray(name) + " by pixel", int(Zarvel::ScrollByPixel));
}
} // namespace

void tst_GridTableScrolling::pageKeys_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("end");
    // The first row shown afterwards.
    QTest::addColumn<int>("first");

    struct Case
    {
        const char *name;
        int start;
        const char *keys;
        int end;
        int first;
    };
    // A page down lands on the row after the page and shows it last; a
    // page up lands on the row before the page and shows it first.
    const Case cases[] = {
        { "down from the top", 0, "D", 10, 1 },
        { "down twice", 0, "DD", 20, 11 },
        { "down and back up", 0, "DU", 0, 0 },
        { "up at the top stays", 0, "U", 0, 0 },
        { "up from the middle", 50, "U", 40, 40 },
        { "down stops at the last row", 95, "D", 99, 90 },
        { "down at the last row stays", 99, "DD", 99, 90 },
    };
    for (const Case &c : cases) {
        addStyles(c.name, [&](const QByteArray &name, int style) {
            QTest::newRow(name.constData()) << style << c.start << QString::fromLatin1(c.keys) << c.end << c.first;
        });
    }
}

void tst_GridTableScrolling::pageKeys()
{
    QFETCH(int, style);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, end);
    QFETCH(int, first);

    Table t(100, { 60, 60 });
    makeTenRowPages(t, style);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(t.view->setFocusedRowIndex(start));
    QCOMPARE(t.view->focusedRowIndex(), start);
    QVERIFY(t.view->isRowShowing(t.view->focusedRow()));
    t.view->layout()->setFocus();
    GridViewport *viewport = GridViewport::get(&t.grid);
    for (QChar key : keys)
        QTest::keyClick(viewport, key == u'D' ? Qt::Key_PageDown : Qt::Key_PageUp);
    QCOMPARE(t.view->focusedRowIndex(), end);
    QCOMPARE(t.grid.verticalScrollBar()->value(), positionOfFirst(style, first));
    QVERIFY(t.view->isRowShowing(t.view->focusedRow()));
    int offset = -1;
    QCOMPARE(t.layout()->calculateRowIndexByScrollPos(offset), first);
    QCOMPARE(offset, 0);
}

void tst_GridTableScrolling::scrollToRowBothEnds_data()
{
    QTest::addColumn<int>("style");
    addStyles("rows", [](const QByteArray &name, int style) { QTest::newRow(name.constData()) << style; });
}

void tst_GridTableScrolling::scrollToRowBothEnds()
{
    QFETCH(int, style);
    Table t(100, { 60, 60 });
    makeTenRowPages(t, style);
    if (QTest::currentTestFailed())
        return;
    QScrollBar *bar = t.grid.verticalScrollBar();
    const auto row = [&](int index) { return t.view->getRow(index); };

    // The last row shown last: the end of the range.
    t.view->scrollToRow(row(99), false);
    // Item scrolling lays the rows out on a timer.
    t.layout()->finishRowsScroll();
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(bar->value(), positionOfFirst(style, 90));
    QVERIFY(t.view->isRowShowing(row(99)));
    QVERIFY(t.view->isRowShowing(row(90)));
    QVERIFY(!t.view->isRowShowing(row(89)));

    // And back to the first one.
    t.view->scrollToRow(row(0), true);
    t.layout()->finishRowsScroll();
    QCOMPARE(bar->value(), 0);
    QVERIFY(t.view->isRowShowing(row(0)));
    QVERIFY(!t.view->isRowShowing(row(99)));

    // A middle row first, then last.
    t.view->scrollToRow(row(50), true);
    QCOMPARE(bar->value(), positionOfFirst(style, 50));
    t.view->scrollToRow(row(50), false);
    QCOMPARE(bar->value(), positionOfFirst(style, 41));

    // A page that reaches the first row whole starts there.
    t.view->scrollToRow(row(5), false);
    QCOMPARE(bar->value(), 0);

    // By model index; an index of no row moves nothing.
    t.view->scrollToIndex(t.model->index(30, 1));
    QCOMPARE(bar->value(), positionOfFirst(style, 30));
    t.view->scrollToIndex(QModelIndex());
    t.view->scrollToRow(GridRow());
    QCOMPARE(bar->value(), positionOfFirst(style, 30));
    QVERIFY(!t.view->isRowShowing(GridRow()));
}

void tst_GridTableScrolling::partlyShownRowIsNotShowing()
{
    Table t(100, { 60, 60 });
    makeTenRowPages(t, Zarvel::ScrollByPixel);
    if (QTest::currentTestFailed())
        return;
    // Rows 0 and 10 are cut by 10 px each.
    t.grid.verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    const auto showing = [&](int index) { return t.view->isRowShowing(t.view->getRow(index)); };
    QVERIFY(!showing(0));
    QVERIFY(showing(1));
    QVERIFY(showing(9));
    QVERIFY(!showing(10));
    QVERIFY(!showing(11));

    // Focusing the cut row scrolls it whole into view, upwards to the top.
    QVERIFY(t.view->setFocusedRowIndex(5));
    QCOMPARE(t.grid.verticalScrollBar()->value(), 10);
    QVERIFY(t.view->setFocusedRowIndex(0));
    QCOMPARE(t.grid.verticalScrollBar()->value(), 0);
    QVERIFY(showing(0));
}

void tst_GridTableScrolling::showRowOnScreen_data()
{
    QTest::addColumn<int>("style");
    addStyles("rows", [](const QByteArray &name, int style) { QTest::newRow(name.constData()) << style; });
}

void tst_GridTableScrolling::showRowOnScreen()
{
    QFETCH(int, style);
    Table t(100, { 60, 60 });
    makeTenRowPages(t, style);
    if (QTest::currentTestFailed())
        return;
    QScrollBar *bar = t.grid.verticalScrollBar();
    bar->setValue(positionOfFirst(style, 40));
    QApplication::processEvents();

    // Above: shown first. Below: shown last. Already shown: no move.
    t.view->showRowOnScreen(45, 30);
    QCOMPARE(bar->value(), positionOfFirst(style, 30));
    QVERIFY(t.view->isRowShowing(t.view->getRow(30)));
    t.view->showRowOnScreen(30, 70);
    QCOMPARE(bar->value(), positionOfFirst(style, 61));
    QVERIFY(t.view->isRowShowing(t.view->getRow(70)));
    QVERIFY(!t.view->isRowShowing(t.view->getRow(60)));
    t.view->showRowOnScreen(99, 65);
    QCOMPARE(bar->value(), positionOfFirst(style, 61));
    // A row that is not there moves nothing.
    t.view->showRowOnScreen(65, 100);
    QCOMPARE(bar->value(), positionOfFirst(style, 61));

    // The focus follows into view, except where a mouse gesture other
    // than a click put it. The way from the old focus (row 0) decides the
    // end: downwards, so row 10 shows last.
    QCOMPARE(t.view->focusedRowIndex(), 0);
    QVERIFY(t.view->setFocusedRowIndex(10));
    QCOMPARE(bar->value(), positionOfFirst(style, 1));
    QVERIFY(t.view->setFocusedRowIndex(90));
    QCOMPARE(bar->value(), positionOfFirst(style, 81));
    QVERIFY(t.view->setFocusedRowIndex(50));
    QCOMPARE(bar->value(), positionOfFirst(style, 50));
    QVERIFY(t.view->setCellFocus(80, t.view->focusedColumnIndex(), Qt::NoModifier, GridEditor::OtherMouseEvents));
    QCOMPARE(t.view->focusedRowIndex(), 80);
    QCOMPARE(bar->value(), positionOfFirst(style, 50));
}

void tst_GridTableScrolling::scrollRepaintsTheRowsAlone_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("value");
    QTest::newRow("by pixel, part of a row") << int(Zarvel::ScrollByPixel) << 27;
    QTest::newRow("by pixel, a page") << int(Zarvel::ScrollByPixel) << 200;
    QTest::newRow("by item") << int(Zarvel::ScrollByItem) << 5 * 24;
}

// A vertical scroll moves the rows alone: the column header above them is
// not repainted, and what the screen shows then is what a table shown at
// that position from the start shows.
void tst_GridTableScrolling::scrollRepaintsTheRowsAlone()
{
    QFETCH(int, style);
    QFETCH(int, value);

    Table scrolled(100, { 60, 70, 80 });
    fillTexts(scrolled);
    makeTenRowPages(scrolled, style);
    QVERIFY(QTest::qWaitForWindowExposed(&scrolled.grid));
    QApplication::processEvents();
    QWidget *viewport = scrolled.grid.viewport();
    GraphicPrimitive *columns = scrolled.layout()->columnsArea();
    const QRect header(columns->mapToSite(QPoint(0, 0)), columns->rect().size());
    const GridRowsPrimitiveAbstract *panel = scrolled.layout()->rowsPanel();
    const QRect rows(panel->mapToSite(QPoint(0, 0)), panel->rect().size());
    QVERIFY2(header.height() > 0 && header.bottom() < rows.top(),
             qPrintable(QDebug::toString(header) + QDebug::toString(rows)));

    PaintRegions spy(viewport);
    scrolled.grid.verticalScrollBar()->setValue(value);
    // Scrolled by item, the rows follow the bar when the gathering ends.
    scrolled.layout()->finishRowsScroll();
    QApplication::processEvents();
    QVERIFY(spy.painted.contains(rows));
    QVERIFY2(!spy.painted.intersects(header),
             qPrintable(QStringLiteral("painted %1").arg(QDebug::toString(spy.painted))));

    Table fresh(100, { 60, 70, 80 });
    fillTexts(fresh);
    makeTenRowPages(fresh, style);
    fresh.grid.verticalScrollBar()->setValue(value);
    fresh.layout()->finishRowsScroll();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.grid));
    fresh.grid.viewport()->update();
    QApplication::processEvents();

    const QImage got = onScreen(viewport);
    const QImage expected = onScreen(fresh.grid.viewport());
    QCOMPARE(got.size(), expected.size());
    QCOMPARE(got.size(), viewport->size());
    // Texts and bands were flushed, not a blank window.
    int inked = 0;
    for (int x = 0; x < got.width(); ++x)
        inked += got.pixel(x, rows.top() + 10) != got.pixel(0, rows.top() + 10) ? 1 : 0;
    QVERIFY(inked > 10);
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, a fresh table shows %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(got.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name())));
        }
    }
}

QTEST_MAIN(tst_GridTableScrolling)
#include "tst_gridtablescrolling.moc"
