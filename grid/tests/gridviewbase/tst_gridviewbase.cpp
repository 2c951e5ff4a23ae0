// SPDX-License-Identifier: MIT
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <griddragwindows.h>
#include <gridglobal.h>
#include <gridviewbase.h>
#include <gridviewport.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

namespace
{
// The view primitive of the test view: says when it relays out, when it
// recomputes automatic heights (asked only under automatic row height) and,
// through its engine, when it feeds rows.
class LoggingPrimitive : public TestViewPrimitive
{
public:
    // The log is borrowed, not owned. createLayout passes the address of the view's own list, so
    // entries from the primitive and from the view fall into one sequence whose order can be
    // compared.
    LoggingPrimitive(GraphicControl *control, QStringList *log)
        : TestViewPrimitive(control)
        , m_log(log)
    { }
    void updateLayout() override
    {
        // Logged before the base call, so this entry precedes whatever the base layout causes to
        // be logged in turn.
        m_log->append(QStringLiteral("layout"));
        TestViewPrimitive::updateLayout();
    }
    // The const override can still log because m_log points to a list that is not const itself.
    int calculateLineCountInRow() const override
    {
        m_log->append(QStringLiteral("reset"));
        return 0;
    }
    // The base call has to come first, because the hook is then set on the engine of rows. The
    // hook translates engine messages: one starting with "begin" becomes "rows", exactly "reset
    // rows" becomes "virtual", and others are dropped. It captures this, so it may run only while
    // this primitive lives.
    GridRowsPrimitiveAbstract *createRowsGraphic(GraphicPrimitive *parent) override
    {
        TestViewPrimitive::createRowsGraphic(parent);
        rows->engine.onLog = [this](const QString &entry) {
            if (entry.startsWith(QLatin1String("begin")))
                m_log->append(QStringLiteral("rows"));
            else if (entry == QLatin1String("reset rows"))
                m_log->append(QStringLiteral("virtual"));
        };
        return rows;
    }

private:
    QStringList *m_log;
};

// A minimal concrete view whose log records the work a change really causes. Tests clear the log
// after their setup and then compare the whole list, so a missing, repeated or misplaced step
// fails.
class TestView : public GridViewBase
{
public:
    explicit TestView(GridBase *grid)
        : GridViewBase(grid)
    { }
    // Initialization is a separate step after construction, since a virtual call made from the
    // base constructor would not reach the overrides of this class. No test deletes the returned
    // view: it goes when the grid gets another root view or is deleted.
    static TestView *create(GridBase *grid)
    {
        auto *view = new TestView(grid);
        view->initialize();
        return view;
    }

    // Keeps the primitive under its concrete type too, so that tests can reach members the base
    // type does not offer.
    GridViewPrimitiveBase *createLayout() override
    {
        return primitive = new LoggingPrimitive(GridViewport::get(grid()), &log);
    }
    // The arrows move nothing in this view.
    void navigateUp(Qt::KeyboardModifiers) override { }
    void navigateDown(Qt::KeyboardModifiers) override { }
    void navigateLeft(Qt::KeyboardModifiers) override { }
    void navigateRight(Qt::KeyboardModifiers) override { }
    // Records the request instead of scrolling. A move from no column to column 1 gives "show
    // column -1 1".
    void showColumnOnScreen(int oldColumn, int column) override
    {
        log.append(QStringLiteral("show column %1 %2").arg(oldColumn).arg(column));
    }
    bool isRowSizingEnabled() const override { return false; }
    QVariant styleSheetSummaryItemHeight(bool) const override { return QVariant(); }
    QWidget *rowCheckBox() const override { return nullptr; }
    QWidget *rowRadioButton() const override { return nullptr; }
    void showContextMenu(const QPoint &) override { }
    GridColumnBase *createColumn(int, const QString &) override { return nullptr; }
    // Provokes every kind of update while the view is being torn down and reports what got
    // through. The log is cleared first, so that entries from the view's earlier life do not
    // count.
    void finalize() override
    {
        log.clear();
        // Nothing is applied any more: the view is going.
        requestUpdateLayout(true);
        // Closing the outermost bracket is the moment when collected changes would normally be
        // applied, so this tries that path as well as the direct request above.
        beginUpdate();
        markColumnsChanged();
        endUpdate();
        controllerChanging();
        // The list is copied before the base class finalizes, so the report covers only the
        // attempts made above.
        if (finalizeSink)
            *finalizeSink = log;
        GridViewBase::finalize();
    }
    // Lets a test choose whether changed data also means changed row heights. With true, a data
    // change is expected to recompute heights and relay out instead of only feeding rows.
    bool autoHeightFollowsData() const override { return tableAutoHeight; }

    QStringList log;
    // Where finalize reports what it saw applied; the view is gone after.
    QStringList *finalizeSink = nullptr;
    // Null until createLayout has run; the pointer is only a second handle to the object returned
    // there.
    LoggingPrimitive *primitive = nullptr;
    bool tableAutoHeight = false;
};

// Builds n rows of three values, matching the three-column models used in the tests. For n = 2 the
// rows are {0, "row 0", 0} and {1, "row 1", 2}; for n = 0 the result is empty.
std::vector<QVariantList> tableRows(int n)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({ i, QStringLiteral("row %1").arg(i), i * 2 });
    return rows;
}
} // namespace

// Each test builds its own grid, view and model. What is shared is process-wide: the application
// palette, which arrowWindow puts back, and the installed translation, which stays.
class tst_GridViewBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeApplication_data();
    void changeApplication();
    void bracketsApplyOnce();
    void layoutOnlyPassKeepsViewStates();
    void focusSignalsInOrder();
    void nothingAppliedWhileDestroying();
    void placeholder();
    void rootViewSwitching();
    void modelDeletedWhileShown();
    void gridDeletedDuringBatch();
    void gridDeletedByFocusReceiver();
    void gridDeletedInsideControllerPass();
    void translationsLoadOnce();
    void arrowWindow();
    void optionsDefaultsAndZoom();
};

using C = GridModelController;
using S = GridViewBase;

// Each row gives the controller's changes, the view's own states and the exact log expected from
// one pass. The flags travel as int and are cast back in the test. Automatic row height is on for
// every row, so a missing "reset" means that the heights were deliberately left alone.
void tst_GridViewBase::changeApplication_data()
{
    QTest::addColumn<int>("controllerChanges");
    QTest::addColumn<int>("viewStates");
    QTest::addColumn<bool>("tableAutoHeight");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("columnsUpdated");

    QTest::newRow("nothing") << 0 << 0 << false << QStringList() << 0;
    QTest::newRow("metrics only") << 0 << int(S::UpdateMetrics) << false << QStringList{ "layout" } << 0;
    // A pure layout pass relays out and applies none of the states given.
    QTest::newRow("layout only, states ignored")
        << int(C::ControllerLayoutChanged) << int(S::RequestUpdateLayout | S::ColumnsChanged) << false
        << QStringList{ "layout" } << 0;
    // New rows invalidate the heights, so they are recomputed before the layout that uses them.
    QTest::newRow("rows changed") << int(C::ControllerRowsChanged) << 0 << false
                                  << QStringList{ "virtual", "reset", "layout" } << 0;
    QTest::newRow("data changed") << int(C::ControllerDataChanged) << 0 << false
                                  << QStringList{ "virtual", "rows" } << 0;
    // The same change as in the row above, but here the heights depend on the data, so "rows"
    // gives way to "reset" and "layout".
    QTest::newRow("data changed, table under auto height")
        << int(C::ControllerDataChanged) << 0 << true << QStringList{ "virtual", "reset", "layout" } << 0;
    QTest::newRow("selection changed") << int(C::ControllerSelectionChanged) << 0 << false
                                       << QStringList{ "rows" } << 0;
    QTest::newRow("model rows changed") << int(C::ControllerModelRowsChanged) << 0 << false
                                        << QStringList{ "rows" } << 0;
    // With a data change beside it this is no longer a pure layout pass: "virtual" appears. There
    // is no separate "rows" entry next to the relayout.
    QTest::newRow("layout and data") << int(C::ControllerLayoutChanged | C::ControllerDataChanged) << 0 << false
                                     << QStringList{ "virtual", "layout" } << 0;
    QTest::newRow("sorting changed") << int(C::ControllerSortingChanged) << 0 << false << QStringList{ "rows" }
                                     << 0;
    // The only case that expects columnsUpdated, and exactly once.
    QTest::newRow("columns changed") << 0 << int(S::ColumnsChanged) << false << QStringList{ "reset", "layout" }
                                     << 1;
    QTest::newRow("layout requested") << 0 << int(S::RequestUpdateLayout) << false
                                      << QStringList{ "reset", "layout" } << 0;
    QTest::newRow("group expanded") << 0 << int(S::GroupExpanded) << false << QStringList{ "layout" } << 0;
    QTest::newRow("controller changed state") << 0 << int(S::ControllerChanged) << false << QStringList{ "rows" }
                                              << 0;
    // The collapsed group adds nothing to the list for changed rows alone: both reasons share one
    // layout.
    QTest::newRow("rows changed with a group collapsed")
        << int(C::ControllerRowsChanged) << int(S::GroupCollapsed) << false
        << QStringList{ "virtual", "reset", "layout" } << 0;
}

void tst_GridViewBase::changeApplication()
{
    QFETCH(int, controllerChanges);
    QFETCH(int, viewStates);
    QFETCH(bool, tableAutoHeight);

    GridBase grid;
    grid.resize(300, 200);
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    // Declared after the grid and therefore destroyed before it, so the view also has to cope with
    // its model going first when the test ends.
    VariantTableModel model(3);
    model.setRows(tableRows(5));
    view->setModel(&model);
    // Without automatic row height the primitive is not asked for line counts, and no "reset"
    // entry could appear.
    view->options()->setRowAutoHeight(true);
    view->tableAutoHeight = tableAutoHeight;
    int columnsUpdated = 0;
    connect(view, &GridViewBase::columnsUpdated, this, [&] { ++columnsUpdated; });

    // Installing the view, binding the model and setting the option may all have logged something;
    // only the pass below is to be measured.
    view->log.clear();
    view->applyChanges(GridModelController::Changes(controllerChanges),
                       GridViewBase::GridViewStates(viewStates));
    QTEST(view->log, "expected");
    QTEST(columnsUpdated, "columnsUpdated");
    // The states being applied must be back to none after the pass, or later code would believe
    // that a pass is still running.
    QCOMPARE(view->applyingStates(), GridViewBase::GridViewStates(GridViewBase::NoChanges));
    QCOMPARE(view->layout()->metrics().zoomFactor, 1.0);
}

// Nested brackets collect two relayout requests and an option change, and the outermost end
// applies them in a single pass.
void tst_GridViewBase::bracketsApplyOnce()
{
    GridBase grid;
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    VariantTableModel model(3);
    model.setRows(tableRows(5));
    view->setModel(&model);
    view->options()->setRowAutoHeight(true);
    view->log.clear();

    view->beginUpdate();
    view->requestUpdateLayout();
    view->beginUpdate();
    view->requestUpdateLayout(true);
    view->options()->setGroupsHeader(false);
    // This closes only the inner bracket. The count goes from 2 to 1, so the view still reports
    // updating and the log stays empty.
    view->endUpdate();
    QVERIFY(view->isUpdating());
    QCOMPARE(view->log, QStringList());
    view->endUpdate();
    QVERIFY(!view->isUpdating());
    QCOMPARE(view->log, (QStringList{ "reset", "layout" }));
    QVERIFY(view->layout()->metrics().cellSize.isValid());
    // The option set inside the bracket has reached the primitive: the grouping part is hidden.
    QVERIFY(!view->primitive->grouping->visibility());
}

void tst_GridViewBase::layoutOnlyPassKeepsViewStates()
{
    GridBase grid;
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    VariantTableModel model(3);
    model.setRows(tableRows(5));
    view->setModel(&model);
    view->options()->setRowAutoHeight(true);
    view->log.clear();

    // The controller's pass changed only the layout while a relayout with
    // metrics was pending: the pending states are applied right after it,
    // not lost with it.
    view->beginUpdate();
    view->requestUpdateLayout(true);
    view->controllerChanged(GridModelController::ControllerLayoutChanged);
    // The controller's change goes through although the bracket is still open. It brings one
    // layout and no "reset", which shows that the pending request was not used up by it.
    QCOMPARE(view->log, QStringList{ "layout" });
    view->endUpdate();
    // The log was not cleared in between, so the first "layout" is the controller's and the
    // remaining two entries belong to the closing bracket.
    QCOMPARE(view->log, (QStringList{ "layout", "reset", "layout" }));
}

void tst_GridViewBase::focusSignalsInOrder()
{
    GridBase grid;
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    // The trailing underscore is needed because signals is a macro in Qt headers.
    QStringList signals_;
    connect(view, &GridViewBase::focusRowChanged, this,
            [&](int old, int now) { signals_.append(QStringLiteral("row %1 %2").arg(old).arg(now)); });
    connect(view, &GridViewBase::focusColumnChanged, this,
            [&](int old, int now) { signals_.append(QStringLiteral("column %1 %2").arg(old).arg(now)); });

    // Binding a model: the controller keeps a focused row, the first one.
    VariantTableModel model(3);
    model.setRows(tableRows(6));
    view->setModel(&model);
    // The old index -1 stands for no row announced yet. No column signal comes, as binding a model
    // focuses a row only.
    QCOMPARE(signals_, QStringList{ "row -1 0" });

    // Nothing new to announce.
    signals_.clear();
    view->requestUpdateLayout();
    QCOMPARE(signals_, QStringList());

    // A focus change: the row first, then the column, each with the index
    // announced before; the column is scrolled into view.
    GridModelController *c = view->modelController();
    QVERIFY(c->setFocusCell(c->getGridRow(3), 1));
    view->log.clear();
    view->applyChanges(GridModelController::ControllerNoChanges, GridViewBase::FocusChanged);
    // The list is compared as a whole, so a second announcement of the same move would fail as
    // well as a wrong order.
    QCOMPARE(signals_, (QStringList{ "row 0 3", "column -1 1" }));
    QVERIFY(view->log.contains(QStringLiteral("show column -1 1")));

    // Only the column moves.
    signals_.clear();
    QVERIFY(c->setFocusCell(c->getGridRow(3), 2));
    view->applyChanges(GridModelController::ControllerNoChanges, GridViewBase::FocusChanged);
    // The row is still 3 and is not announced again. The old column is 1, the index from the
    // previous announcement.
    QCOMPARE(signals_, QStringList{ "column 1 2" });
}

// Removing the root view must destroy it at once without applying any change on the way.
void tst_GridViewBase::nothingAppliedWhileDestroying()
{
    GridBase grid;
    QPointer<TestView> view = TestView::create(&grid);
    grid.setRootView(view);
    VariantTableModel model(3);
    model.setRows(tableRows(4));
    view->setModel(&model);
    QVERIFY(!view->isDestroying());

    // The test view's finalize asks for relayouts, closes a bracket with
    // changed columns and announces a controller pass: none applies.
    QStringList seen{ "not finalized" };
    view->finalizeSink = &seen;
    grid.setRootView(nullptr);
    QVERIFY(view.isNull());
    QCOMPARE(seen, QStringList());
    QCOMPARE(grid.rootView(), nullptr);
}

// Checks the picture of a grid without a root view by its pixels: frame, inked middle band, empty
// margin and mirrored layout.
void tst_GridViewBase::placeholder()
{
    GridBase grid;
    QCOMPARE(grid.rootView(), nullptr);
    QCOMPARE(grid.sizeHint(), zvl_DPIScaled(QSize(200, 200), &grid));
    QPalette palette = grid.palette();
    // A known white background lets the checks below treat any other colour as something drawn.
    palette.setColor(QPalette::Base, Qt::white);
    grid.setPalette(palette);
    grid.viewport()->setPalette(palette);
    grid.resize(420, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage shot = grid.viewport()->grab().toImage();
    const QString file = QDir::temp().filePath(QStringLiteral("grid-placeholder.png"));
    shot.save(file);
    qInfo("placeholder rendered to %s", qPrintable(file));

    // A one-pixel gray frame along the inside edge.
    const QColor frame(Qt::gray);
    // Coordinates come from the image and not from the widget, because a grab is measured in
    // device pixels. At 420 by 120 the points are (0, 0), (419, 60) and (210, 119).
    for (const QPoint &p : { QPoint(0, 0), QPoint(shot.width() - 1, shot.height() / 2),
                             QPoint(shot.width() / 2, shot.height() - 1) })
        QCOMPARE(shot.pixelColor(p), frame);
    // The logo and the message sit in the middle band, nothing near the
    // frame's inside.
    int inked = 0;
    // Columns 0 and width - 1 are left out because the frame would count as ink. At 420 by 120
    // this scans 17 rows, y from 52 to 68, and each pixel that is not white adds 1.
    for (int x = 1; x < shot.width() - 1; ++x) {
        for (int y = shot.height() / 2 - 8; y <= shot.height() / 2 + 8; ++y)
            inked += shot.pixelColor(x, y) != QColor(Qt::white);
    }
    QVERIFY(inked > 50);
    for (int x = 1; x < shot.width() - 1; ++x)
        QCOMPARE(shot.pixelColor(x, 3), QColor(Qt::white));

    // Right to left: the logo leads on the right.
    const auto logoSide = [](const QImage &image) {
        int left = 0;
        int right = 0;
        for (int x = 1; x < image.width() - 1; ++x) {
            for (int y = 1; y < image.height() - 1; ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.saturation() > 100)
                    (x < image.width() / 2 ? left : right) += 1;
            }
        }
        return left > right ? Qt::LeftToRight : Qt::RightToLeft;
    };
    QCOMPARE(logoSide(shot), Qt::LeftToRight);
    grid.setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(logoSide(grid.viewport()->grab().toImage()), Qt::RightToLeft);
    grid.setLayoutDirection(Qt::LeftToRight);

    // Narrower than the message: still framed, still drawn.
    grid.resize(90, 120);
    const QImage narrow = grid.viewport()->grab().toImage();
    QCOMPARE(narrow.pixelColor(0, 0), frame);
}

// Follows the viewport's root primitive and the grid's size hint through installing, reinstalling,
// replacing and removing a view.
void tst_GridViewBase::rootViewSwitching()
{
    GridBase grid;
    grid.resize(300, 200);
    GridViewport *viewport = GridViewport::get(&grid);
    QVERIFY(viewport);
    QPointer<TestView> first = TestView::create(&grid);
    grid.setRootView(first);
    QCOMPARE(grid.rootView(), first.data());
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(viewport->rootPrimitive(), static_cast<GraphicPrimitive *>(first->layout()));
    QCOMPARE(grid.sizeHint(), first->layout()->sizeHint());

    // Installing the shown view again keeps it.
    grid.setRootView(first);
    // Were the same pointer handled as a replacement, the old view would be destroyed and with it
    // the one just installed.
    QVERIFY(!first.isNull());
    QCOMPARE(viewport->rootPrimitive(), static_cast<GraphicPrimitive *>(first->layout()));

    QPointer<TestView> second = TestView::create(&grid);
    grid.setRootView(second);
    QVERIFY(first.isNull());
    QCOMPARE(viewport->rootPrimitive(), static_cast<GraphicPrimitive *>(second->layout()));

    // Zoom goes through the view's options.
    QVERIFY(grid.setScaleFactor(1.5));
    QCOMPARE(grid.scaleFactor(), 1.5);
    // The result tells whether the factor changed, so setting 1.5 a second time gives false.
    QVERIFY(!grid.setScaleFactor(1.5));
    // 0.1 is below the lower limit and is raised to 0.25. The call still returns true, since the
    // factor moved from 1.5 to 0.25.
    QVERIFY(grid.setScaleFactor(0.1));
    QCOMPARE(grid.scaleFactor(), 0.25);

    grid.setRootView(nullptr);
    QVERIFY(second.isNull());
    QCOMPARE(viewport->rootPrimitive(), nullptr);
    QCOMPARE(grid.sizeHint(), zvl_DPIScaled(QSize(200, 200), &grid));
}

// The model is held by a unique_ptr so that it can be destroyed in the middle of the test, while
// the grid is on screen.
void tst_GridViewBase::modelDeletedWhileShown()
{
    GridBase grid;
    grid.resize(300, 200);
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    auto model = std::make_unique<VariantTableModel>(3);
    model->setRows(tableRows(8));
    view->setModel(model.get());
    // Ties a value to a particular row, so the primitive holds state for a row that disappears
    // with the model.
    view->primitive->setRowCustomValue(view->modelController()->getGridRow(2),
                                       GridViewPrimitiveBase::CustomRowSizeKey, 30.0);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    model.reset();
    QCOMPARE(view->model(), nullptr);
    QCOMPARE(view->getRowCount(), 0);
    // repaint paints at once, unlike update, so the view has to draw without a model right here.
    grid.viewport()->repaint();
    view->requestUpdateLayout(true);
    QVERIFY(!grid.viewport()->grab().isNull());

    VariantTableModel next(3);
    next.setRows(tableRows(3));
    // The view must be usable again after losing its model: the new one brings its 3 rows.
    view->setModel(&next);
    QCOMPARE(view->getRowCount(), 3);
}

// The grid is deleted with two brackets open and a relayout pending. Neither bracket is ever
// closed, so destruction must not depend on a balanced count.
void tst_GridViewBase::gridDeletedDuringBatch()
{
    auto *grid = new GridBase;
    QPointer<TestView> view = TestView::create(grid);
    grid->setRootView(view);
    VariantTableModel model(3);
    model.setRows(tableRows(8));
    view->setModel(&model);
    view->beginUpdate();
    view->requestUpdateLayout(true);
    view->beginUpdate();
    delete grid;
    QVERIFY(view.isNull());
    // The model outlives the grid and no longer reaches it.
    model.insertRowsAt(0, tableRows(2));
}

void tst_GridViewBase::gridDeletedByFocusReceiver()
{
    QPointer<GridBase> grid = new GridBase;
    QPointer<TestView> view = TestView::create(grid);
    grid->setRootView(view);
    VariantTableModel model(3);
    model.setRows(tableRows(4));
    view->setModel(&model);
    // Connected only after setModel, because binding the model already announces row 0 and would
    // delete the grid too early. Deleting through the QPointer is harmless if the signal comes
    // again, as the pointer is null by then.
    connect(view, &GridViewBase::focusRowChanged, this, [&] { delete grid.data(); });
    // The view's own pass announces the focus; the receiver deletes the grid
    // with the view inside the pass.
    GridModelController *c = view->modelController();
    QVERIFY(c->setFocusCell(c->getGridRow(2), -1));
    // The view no longer exists when this call returns, so from here on only the guarded pointers
    // may be looked at.
    view->applyChanges(GridModelController::ControllerNoChanges, GridViewBase::FocusChanged);
    QVERIFY(grid.isNull());
    QVERIFY(view.isNull());
    // Delivers pending deleteLater requests now, so that objects waiting for deletion go within
    // this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_GridViewBase::gridDeletedInsideControllerPass()
{
    // The receiver deletes the grid while the controller's own pass (the
    // model binding) runs into the view: the controller finishes its pass
    // and goes afterwards.
    QPointer<GridBase> grid = new GridBase;
    QPointer<TestView> view = TestView::create(grid);
    grid->setRootView(view);
    QPointer<GridModelController> controller = view->modelController();
    // Connected before setModel, the reverse of the previous test, so that the announcement made
    // during binding triggers the deletion.
    connect(view, &GridViewBase::focusRowChanged, this, [&] { delete grid.data(); });
    VariantTableModel model(3);
    model.setRows(tableRows(4));
    view->setModel(&model);
    QVERIFY(grid.isNull());
    QVERIFY(view.isNull());
    // The controller's own function was still on the call stack when the grid went, so it has to
    // outlive the grid. Its deletion is deferred, and it goes only when the event is delivered
    // below.
    QVERIFY(!controller.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(controller.isNull());
    model.insertRowsAt(0, tableRows(1));
}

void tst_GridViewBase::translationsLoadOnce()
{
    // The refusals must be checked before the first successful load: once a catalogue is
    // installed, even this unknown name returns true.
    QVERIFY(!GridBase::loadTranslation(QStringLiteral("xx_XX")));
    // A name is a locale tag, never a path: this one would reach the German
    // catalogue through "..".
    QVERIFY(!GridBase::loadTranslation(QStringLiteral("../grid/de_DE")));
    QVERIFY(GridBase::loadTranslation(QStringLiteral("de_DE")));
    // Installed once for the process, whatever is asked afterwards.
    QVERIFY(GridBase::loadTranslation(QStringLiteral("xx_XX")));
    // The translated text must differ from its source string, which shows that the catalogue is
    // really in use and not merely reported as loaded.
    QVERIFY(GridBase::tr_compatible(ZvlGridIsNotConfiguredString) != QLatin1String(ZvlGridIsNotConfiguredString));
}

void tst_GridViewBase::arrowWindow()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));

    QWidget host;
    // The palette is process-wide, so it is put back as soon as both widgets exist. No check
    // stands in between: a failing one would return at once and leave the changed palette to later
    // tests.
    QApplication::setPalette(dark);
    ColumnArrowWidget onDark(&host, Qt::blue, NextColumnPosition);
    QApplication::setPalette(light);
    ColumnArrowWidget onLight(&host, Qt::blue, PreviousRowPosition);
    QApplication::setPalette(original);

    // The colour passed does not count: it must stand out on the window.
    QCOMPARE(onDark.arrowColor(), QColor(Qt::red));
    QCOMPARE(onLight.arrowColor(), QColor(Qt::darkRed));
    QCOMPARE(onLight.geometry(), QRect(0, 0, 11, 11));
    QVERIFY(onLight.windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(onLight.testAttribute(Qt::WA_TranslucentBackground));
    // Painting each position draws a glyph in the arrow colour.
    for (ColumnMovePosition position : { PreviousColumnPosition, NextColumnPosition, PreviousRowPosition,
                                         NextRowPosition }) {
        // An invalid colour is passed on purpose; the glyph must be drawn all the same.
        ColumnArrowWidget arrow(&host, QColor(), position);
        QImage image(11, 11, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents. Starting fully transparent makes an alpha above 0
        // mean that the widget painted there.
        image.fill(Qt::transparent);
        arrow.render(&image);
        int painted = 0;
        for (int x = 0; x < 11; ++x) {
            for (int y = 0; y < 11; ++y)
                painted += qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY2(painted > 0, qPrintable(QString::number(position)));
    }
}

// Checks the defaults of a fresh view, then the limits and memory of the zoom, then the order in
// which group row fonts are looked up.
void tst_GridViewBase::optionsDefaultsAndZoom()
{
    GridBase grid;
    TestView *view = TestView::create(&grid);
    grid.setRootView(view);
    GridViewOptions *o = view->options();
    QCOMPARE(o->selectionPolicy(), GridViewOptions::RowSelection);
    QVERIFY(o->groupsHeader());
    QCOMPARE(o->gridLines(), Zarvel::LinesBoth2D);
    QCOMPARE(o->gridLineWidth(), 1);
    QCOMPARE(o->groupSummaryPlace(), GridViewLayoutOptions::SummaryHidden);
    QCOMPARE(o->groupsHeaderBorderPen().width(), 0);
    QCOMPARE(o->zoomFactor(), 1.0);
    QVERIFY(o->keepFocusedRow());
    // The grid's font reached the cells when the view was installed.
    QCOMPARE(o->cellFont().family(), grid.font().family());

    QList<int> zooms;
    connect(view, &GridViewBase::zoomChanged, this, [&](int percent) { zooms.append(percent); });
    view->log.clear();
    // 0.1 is raised to 0.25, and the signal carries the applied value in percent, 25, not the
    // requested 10.
    o->setZoomFactor(0.1);
    QCOMPARE(o->zoomFactor(), 0.25);
    QCOMPARE(zooms, QList<int>{ 25 });
    // A zoom change relays out with new metrics.
    QCOMPARE(view->log, QStringList{ "layout" });
    QCOMPARE(view->layout()->metrics().zoomFactor, 0.25);
    o->setZoomFactor(0.25);
    // Setting the current factor again announces nothing, so the list still has its single entry.
    QCOMPARE(zooms, QList<int>{ 25 });
    // Switching zoom off makes the factor read 1.0 but keeps the stored 0.25, which comes back
    // when zoom is switched on again.
    o->setZoomEnabled(false);
    QCOMPARE(o->zoomFactor(), 1.0);
    o->setZoomEnabled(true);
    QCOMPARE(o->zoomFactor(), 0.25);

    // Group row fonts: per depth, else the font for all depths, else the
    // cell font; unset attributes come from the cell font.
    QFont bold;
    bold.setBold(true);
    // A negative depth sets the font for all depths that have none of their own.
    o->setGroupRowFont(bold, -5);
    QFont large = o->cellFont();
    large.setPointSize(20);
    o->setGroupRowFont(large, 2);
    QVERIFY(o->groupRowFont(0).bold());
    // Depth 7 has no font of its own and falls back to the bold one, just like depth 0.
    QVERIFY(o->groupRowFont(7).bold());
    QCOMPARE(o->groupRowFont(2).pointSize(), 20);
    // The fonts are not merged: depth 2 has its own font, so the bold from the font for all depths
    // does not carry over.
    QVERIFY(!o->groupRowFont(2).bold());
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT has to be
// included here as well.
QTEST_MAIN(tst_GridViewBase)
#include "tst_gridviewbase.moc"
