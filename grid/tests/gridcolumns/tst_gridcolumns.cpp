// SPDX-License-Identifier: MIT
#include "testmodels.h"
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <gridcolumn.h>
#include <gridcolumneditorprimitive.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumneventargs.h>
#include <griddragwindows.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridviewbase.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlquery.h>
#include <QtSql/qsqltablemodel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qstyle.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
// TestView::createColumn makes these, so a column that came from addColumn or from automatic
// creation can be cast statically to GridColumn, as the tests do throughout. A TestBand is not a
// GridColumn and must not go through those casts.
class TestColumn : public GridColumn
{
public:
    using GridColumn::GridColumn;
    QString getToolTipText() const override { return toolTip(); }
};

// Anything that is not a data column stands in the header as a band.
class TestBand : public GridColumnBase
{
public:
    using GridColumnBase::GridColumnBase;
    void click(QMouseEvent *) override { }
    QString getToolTipText() const override { return QString(); }
};

// Says which column hooks the view primitive hears.
class HookPrimitive : public TestViewPrimitive
{
public:
    // The log is borrowed, not owned: it is the hooks list of the TestView whose createLayout
    // makes this primitive. Hooks append to it in call order, so a test can compare the whole
    // sequence with one list.
    HookPrimitive(GraphicControl *control, QStringList *log)
        : TestViewPrimitive(control)
        , m_log(log)
    { }
    void columnCreated(GridColumnBase *c) override { m_log->append(QStringLiteral("created ") + c->caption()); }
    void columnDestroying(GridColumnBase *c) override { m_log->append(QStringLiteral("destroying ") + c->caption()); }
    void columnChanged(GridColumnBase *c) override { m_log->append(QStringLiteral("changed ") + c->caption()); }
    void columnSizeChanged(GridColumnBase *c) override { m_log->append(QStringLiteral("size ") + c->caption()); }
    void columnVisibleChanged(GridColumnBase *c, bool visible) override
    {
        // The bool goes through QString::arg as an integer, so hiding the column "Name" is logged
        // as "visible Name 0" and showing it as "visible Name 1".
        m_log->append(QStringLiteral("visible %1 %2").arg(c->caption()).arg(visible));
    }

private:
    QStringList *m_log;
};

class TestView : public GridViewBase
{
public:
    explicit TestView(GridBase *grid)
        : GridViewBase(grid)
    { }
    // Builds a view in three steps whose order matters. initialize() runs after the constructor,
    // when virtual calls reach this class's overrides such as createLayout and createColumn; from
    // inside the base constructor they would not. Only then does the grid take the view as its
    // root view, and from there on the grid destroys it, so callers must not delete the result.
    static TestView *create(GridBase *grid)
    {
        auto *view = new TestView(grid);
        view->initialize();
        grid->setRootView(view);
        return view;
    }
    GridViewPrimitiveBase *createLayout() override { return new HookPrimitive(GridViewport::get(grid()), &hooks); }
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override
    {
        return new TestColumn(this, modelColumn, caption);
    }
    void showColumnOnScreen(int, int) override { }
    // The arrows move nothing in this view.
    void navigateUp(Qt::KeyboardModifiers) override { }
    void navigateDown(Qt::KeyboardModifiers) override { }
    void navigateLeft(Qt::KeyboardModifiers) override { }
    void navigateRight(Qt::KeyboardModifiers) override { }
    bool isRowSizingEnabled() const override { return false; }
    QVariant styleSheetSummaryItemHeight(bool) const override { return QVariant(); }
    QWidget *rowCheckBox() const override { return nullptr; }
    QWidget *rowRadioButton() const override { return nullptr; }
    void showContextMenu(const QPoint &) override { }
    void columnCreated(GridColumnBase *column) override
    {
        created.append(column->caption());
        GridViewBase::columnCreated(column);
    }
    // The caption is recorded before the base class handles the loss, so the entry does not depend
    // on what the base does with the column. The created list is filled in the same way, which
    // lets a test compare both by caption.
    void columnDestroying(GridColumnBase *column) override
    {
        destroying.append(column->caption());
        GridViewBase::columnDestroying(column);
    }
    // The base class runs first and the handler last, because a handler may delete the column or
    // drop the whole view. Nothing in this method uses the column or the view once the handler has
    // returned; code added after the call would break that.
    void columnWidthChanged(GridColumnBase *column) override
    {
        GridViewBase::columnWidthChanged(column);
        if (onWidthChanged)
            onWidthChanged(column);
    }

    // Empty unless a test sets it, and calling an empty std::function throws, hence the check
    // before the call. It serves bestFitSurvivesLossInsideHandler, which needs to act in the
    // middle of a fit.
    std::function<void(GridColumnBase *)> onWidthChanged;
    QStringList hooks;
    QStringList created;
    QStringList destroying;
};

// Header texts, a header colour per column and a header check state.
class HeaderModel : public VariantTableModel
{
public:
    using VariantTableModel::VariantTableModel;
    // A section without an entry yields an invalid QVariant, which tells the view that the model
    // has no colour or check state for it. Other roles and the vertical header go to the base
    // model, so the header texts still come from setHeaders.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::ForegroundRole)
            return foreground.value(section);
        if (o == Qt::Horizontal && role == Qt::CheckStateRole)
            return checkStates.value(section);
        return VariantTableModel::headerData(section, o, role);
    }
    // Accepts a write only for a section that already has a check state. The entry in checkStates
    // therefore decides who owns the state: with one, the model stores it; without one, the false
    // returned here leaves the state to the column. headerCheckState uses column 0 for the second
    // case and column 1 for the first.
    bool setHeaderData(int section, Qt::Orientation o, const QVariant &value, int role) override
    {
        if (o != Qt::Horizontal || role != Qt::CheckStateRole || !checkStates.contains(section))
            return false;
        checkStates[section] = value.toBool() ? Qt::Checked : Qt::Unchecked;
        return true;
    }
    // Keyed by section. A value may hold a QColor or a QBrush; fontAndPen tries both and expects
    // the same kind of pen from either.
    QHash<int, QVariant> foreground;
    QHash<int, QVariant> checkStates;
};

// Round header measures on top of the suite's own style, which sizes the
// grid's header sections.
class FixedHeaderStyle : public CommonStyle
{
public:
    FixedHeaderStyle()
        : CommonStyle(QStringLiteral("fusion"))
    { }
    // Pins the two measures that enter the header's size, so that expected widths are plain sums
    // such as 16 + 4 + 4 plus the text, whatever the platform's style would say. Other metrics
    // still come from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_HeaderMargin)
            return 4;
        if (metric == PM_SmallIconSize)
            return 16;
        return CommonStyle::pixelMetric(metric, option, widget);
    }
};

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it is filled before use. The 16 x 16 size equals the
    // PM_SmallIconSize given by FixedHeaderStyle, so the icon needs no scaling at zoom 1.
    pixmap.fill(Qt::blue);
    return QIcon(pixmap);
}

// Cell values are row * 10 + column, so with up to ten columns no two cells are alike: rows(5, 4)
// runs from 0 to 3 in the first row and from 40 to 43 in the last.
std::vector<QVariantList> rows(int n, int columns)
{
    std::vector<QVariantList> result;
    for (int r = 0; r < n; ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row.append(r * 10 + c);
        result.push_back(row);
    }
    return result;
}

// A grid with a view over a model of four columns and five rows; columns
// are made by the test unless autoColumns.
struct Fixture
{
    // The option is set before the model because setModel is what creates the automatic columns.
    // With the default argument the view starts without columns, and a test adds just the ones it
    // needs.
    explicit Fixture(bool autoColumns = false)
        : model(4)
    {
        // The fourth header is left empty so that a column over it has to find a caption of its
        // own; addColumnCaptions expects "Column 3" there.
        model.setHeaders({ QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("City"), QString() });
        model.setRows(rows(5, 4));
        view = TestView::create(&grid);
        view->options()->setAutoCreateColumns(autoColumns);
        view->setModel(&model);
    }
    // The index is the position in the view's list, which is neither the model column nor the
    // place in the header. It equals the model column only while the columns stand in model order,
    // as they do after automatic creation.
    GridColumn *column(int index) const { return static_cast<GridColumn *>(view->getColumn(index)); }
    // Lists the bound model columns in list order, so {2, 0} means that the first column of the
    // view shows model column 2 and the second shows model column 0.
    QList<int> modelColumns() const
    {
        QList<int> result;
        for (int i = 0; i < view->getColumnCount(); ++i)
            result.append(column(i)->dataBinding()->column());
        return result;
    }

    // Members are destroyed in reverse order, so the grid and its view go before the model.
    // Swapping these two lines would make every fixture end with the model vanishing under a live
    // view.
    HeaderModel model;
    GridBase grid;
    // Not owned here: the grid destroys its root view. After setRootView with another view or with
    // nullptr this pointer dangles, so tests that do so either stop using it or watch the view
    // through a QPointer.
    TestView *view = nullptr;
};

// Feeds a left button release straight to the column, without a window or a hit test, so only the
// modifiers influence the result. The buttons argument is NoButton because on a release the button
// is no longer held. Receivers may delete the column during the call, so the pointer is not used
// afterwards.
void click(GridColumn *column, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      modifiers);
    column->click(&event);
}
} // namespace

// QtTest runs each private slot as one test; a slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row. The tests build their own grids and
// models, so none depends on the order in which they run.
class tst_GridColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void databaseFilledKeyIsAutoValue();
    void widthLimits_data();
    void widthLimits();
    void columnProperties();
    void primitiveHooks();
    void addColumnCaptions();
    void addColumnsOrder();
    void duplicateModelColumnRefused();
    void removeColumnAndIndexes();
    void modelColumnsFollowTheModel();
    void clickRules_data();
    void clickRules();
    void clickHandledByReceiver();
    void sortingSignals();
    void groupIndexLimits_data();
    void groupIndexLimits();
    void groupingVetoed();
    void hidingFocusedColumn();
    void visualOrderAndNeighbours();
    void widthAndOrderThroughHeader();
    void headerCopyOutlivesView();
    void checks();
    void fontAndPen();
    void headerCheckState();
    void summaries();
    void filterPopupPlacement_data();
    void filterPopupPlacement();
    void headerStyleOption();
    void dragColumnWindow();
    void columnEditorPrimitive();
    void optionDefaults();
    void optionClamps_data();
    void optionClamps();
    void optionSwitchesClearState();
    void groupPalettes();
    void columnDeletedWhileShown();
    void modelDeletedWhileShown();
    void columnDeletedInsideHandler();
    void gridDeletedWithColumns();
    void gridDeletedInsideColumnSignals_data();
    void gridDeletedInsideColumnSignals();
    void columnHeaderSizeHint_data();
    void columnHeaderSizeHint();
    void bestFitWithinLimitsAndZoom_data();
    void bestFitWithinLimitsAndZoom();
    void bestFitSurvivesLossInsideHandler_data();
    void bestFitSurvivesLossInsideHandler();
};

// A column over a key the database fills itself takes no typed values; a
// key the user supplies, and every other column, stays editable.
void tst_GridColumns::databaseFilledKeyIsAutoValue()
{
    // The name is needed twice, to add the connection and to remove it. The inner block makes sure
    // that the database handle, the query and the models are destroyed before removeDatabase; Qt
    // warns that a connection is still in use if any of them is alive at that point.
    const QString connection = QStringLiteral("gridcolumns-keys");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The two tables separate "is a primary key" from "is filled by the database". Both first
        // columns are primary keys, but only the AUTOINCREMENT one may report an automatic value;
        // the TEXT key must be supplied by the user.
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE filled (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE typed (code TEXT PRIMARY KEY, name TEXT)")));

        struct Case
        {
            const char *table;
            // One flag per table column, in table order: {true, false} means that id is filled by
            // the database and name is not.
            QList<bool> autoValues;
        };
        for (const Case &c : { Case { "filled", { true, false } }, Case { "typed", { false, false } } }) {
            QSqlTableModel model(nullptr, db);
            model.setTable(QLatin1String(c.table));
            QVERIFY(model.select());
            // Declared after the model, so at the end of each round the grid is destroyed first
            // and never sees its model disappear.
            GridBase grid;
            TestView *view = TestView::create(&grid);
            view->options()->setAutoCreateColumns(true);
            view->setModel(&model);
            QCOMPARE(view->getColumnCount(), 2);
            QList<bool> autoValues;
            for (int i = 0; i < view->getColumnCount(); ++i)
                autoValues.append(static_cast<GridColumn *>(view->getColumn(i))->dataBinding()->isAutoValue());
            QCOMPARE(autoValues, c.autoValues);
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

void tst_GridColumns::widthLimits_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    // Picks the order of the two setters, since each limit is checked against the one already in
    // place. With the maximum first, 300 is accepted and the later minimum of 500 pushes it up to
    // 500; with the minimum first, a maximum of 10 stops at the minimum of 20.
    QTest::addColumn<bool>("maxFirst");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<bool>("buttons");

    // Raising the minimum over the maximum lifts the maximum with it.
    QTest::newRow("min over max") << 500 << 300 << true << 100 << 500 << 500 << 500 << false;
    // A maximum below the minimum stops at the minimum.
    QTest::newRow("max under min") << 20 << 10 << false << 100 << 20 << 20 << 20 << false;
    QTest::newRow("inside") << 30 << 200 << false << 120 << 30 << 200 << 120 << false;
    // The request of 10 lies below the range 50 to 200 and becomes 50; the next row asks for 900
    // and gets 200. The two rows with buttons repeat these requests to show what the buttons add
    // to the result.
    QTest::newRow("clamped up") << 50 << 200 << false << 10 << 50 << 200 << 50 << false;
    QTest::newRow("clamped down") << 50 << 200 << false << 900 << 50 << 200 << 200 << false;
    QTest::newRow("equal limits") << 80 << 80 << false << 10 << 80 << 80 << 80 << false;
    // The header's buttons come on top of the limits.
    QTest::newRow("clamped up with buttons") << 50 << 200 << false << 10 << 50 << 200 << 50 << true;
    QTest::newRow("clamped down with buttons") << 50 << 200 << false << 900 << 50 << 200 << 200 << true;
}

void tst_GridColumns::widthLimits()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, maxFirst);
    QFETCH(int, width);
    QFETCH(int, expectedWidth);
    QFETCH(bool, buttons);
    Fixture f;
    GridColumnBase *c = f.view->addColumn(0);
    static_cast<GridColumn *>(c)->setFilterButtonVisible(buttons);
    // The room for the header's buttons, read from the column rather than written as a number
    // because it depends on the style. It must be zero without a filter button, or the rows
    // without buttons would measure something else.
    const int extra = c->extraWidth();
    QCOMPARE(extra > 0, buttons);
    // Pins the starting limits, because the first setter called below is checked against one of
    // them.
    QCOMPARE(c->minWidth(), ZvlGridMinTableColumnWidth);
    QCOMPARE(c->maxWidth(), ZvlGridMaxTableColumnWidth);
    if (maxFirst) {
        c->setMaxWidth(max);
        c->setMinWidth(min);
    } else {
        c->setMinWidth(min);
        c->setMaxWidth(max);
    }
    c->setWidth(width);
    QTEST(c->minWidth(), "expectedMin");
    QTEST(c->maxWidth(), "expectedMax");
    // A width clamped to a limit takes the buttons' room with it.
    const bool clamped = expectedWidth != width;
    // In "clamped down with buttons" the request of 900 is cut to 200, so the column reports 200
    // plus the buttons' room. In "inside" the request of 120 equals the expected width, nothing is
    // clamped and the width stays exactly 120.
    QCOMPARE(c->width(), expectedWidth + (clamped ? extra : 0));
    QVERIFY(c->minWidth() <= c->maxWidth());
}

void tst_GridColumns::columnProperties()
{
    Fixture f;
    GridColumnBase *c = f.view->addColumn(1);
    // Without a tool tip of its own a column answers with its caption; the text set next replaces
    // that.
    QCOMPARE(c->toolTip(), QStringLiteral("Name"));
    c->setToolTip(QStringLiteral("The name"));
    QCOMPARE(c->toolTip(), QStringLiteral("The name"));
    QCOMPARE(c->textAlignment(), Qt::AlignRight | Qt::AlignVCenter);

    c->setDecorationColor(Qt::red);
    // The decoration colour and the background colour are one stored value. Setting the decoration
    // colour gives it an alpha of 85, a third of 255, so red reads back as a translucent
    // background. Setting the background stores the colour as it is, so blue reads back opaque.
    QCOMPARE(c->backgroundColor(), QColor(255, 0, 0, 85));
    c->setBackgroundColor(Qt::blue);
    QCOMPARE(c->decorationColor(), QColor(Qt::blue));

    c->setIcon(QIcon(QPixmap(4, 4)));
    // The appearance changes what the column reports, not the icon that was set: IconInvisible
    // makes icon() null, IconOnly hides the caption, and IconAlignRight moves the icon. The icon
    // is set once, before all three.
    c->setIconApperance(Zarvel::IconInvisible);
    QVERIFY(c->icon().isNull());
    c->setIconApperance(Zarvel::IconOnly);
    QVERIFY(!c->isCaptionVisible());
    c->setIconApperance(Zarvel::IconAlignRight);
    QCOMPARE(c->iconAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    c->setTextColor(Qt::green);
    QCOMPARE(c->pen().color(), QColor(Qt::green));
}

void tst_GridColumns::primitiveHooks()
{
    Fixture f;
    GridColumnBase *c = f.view->addColumn(1);
    c->setWidth(150);
    // The same width again must not raise a second size hook, which is why the expected list below
    // has a single "size Name".
    c->setWidth(150);
    c->setCaptionVisible(false);
    c->setHtmlCaption(QStringLiteral("<b>Name</b>"));
    c->setVisible(false);
    f.view->removeColumn(0);
    // Hiding the caption and setting a rich caption each count as "changed", while hiding the
    // column has a hook of its own and adds no "changed". The last entry shows that the caption
    // can still be read while the column is being destroyed.
    QCOMPARE(f.view->hooks, (QStringList{ "created Name", "size Name", "changed Name", "changed Name",
                                          "visible Name 0", "destroying Name" }));
}

void tst_GridColumns::addColumnCaptions()
{
    Fixture f;
    GridColumnBase *unnamed = f.view->addColumn(3);
    QVERIFY(unnamed);
    QCOMPARE(unnamed->caption(), QStringLiteral("Column 3"));
    QCOMPARE(f.view->addColumn(1)->caption(), QStringLiteral("Name"));
    QCOMPARE(f.view->addColumn(0, QStringLiteral("Key"))->caption(), QStringLiteral("Key"));
    QCOMPARE(f.view->created, (QStringList{ "Column 3", "Name", "Key" }));

    // The model has columns 0 to 3, so 4 is the first index past the end. Refused calls return
    // null and must not leave a half-made column behind.
    QCOMPARE(f.view->addColumn(4), nullptr);
    QCOMPARE(f.view->addColumn(-1), nullptr);
    // Header names match exactly, letter case included.
    QCOMPARE(f.view->addColumn(QStringLiteral("city")), nullptr);
    GridColumnBase *city = f.view->addColumn(QStringLiteral("City"));
    QVERIFY(city);
    QCOMPARE(f.view->getDataBinding(city)->column(), 2);
    QCOMPARE(f.view->getColumnByModelColumnName(QStringLiteral("City")), city);
    // The column "Key" shows model column 0 but was added third, so it is found at list index 2:
    // addColumn appends and does not sort.
    QCOMPARE(f.view->getColumnByCaption(QStringLiteral("Key")), f.view->getColumn(2));
    QCOMPARE(f.view->getColumnByCaption(QStringLiteral("key")), nullptr);

    GridBase bare;
    TestView *modelless = TestView::create(&bare);
    // Without a model there is neither a range for an index nor a header to search for a name, so
    // both forms of addColumn return null.
    QCOMPARE(modelless->addColumn(0), nullptr);
    QCOMPARE(modelless->addColumn(QStringLiteral("Id")), nullptr);
}

void tst_GridColumns::addColumnsOrder()
{
    Fixture f;
    f.view->addColumn(2);
    f.view->addColumn(0);
    QCOMPARE(f.modelColumns(), (QList<int>{ 2, 0 }));
    // Ask the cached indexes before the order changes under them.
    QCOMPARE(f.view->getColumn(0)->index(), 0);
    QCOMPARE(f.view->getColumn(1)->index(), 1);
    // Kept as a pointer so that the same column can be followed through the reordering: it starts
    // at index 0 and must answer 2 afterwards.
    GridColumnBase *two = f.view->getColumn(0);

    // addColumns makes the missing columns and also puts the list in model order: {2, 0} becomes
    // {0, 1, 2, 3}. The existing columns are kept and moved, so their cached indexes have to be
    // renewed.
    f.view->addColumns();
    QCOMPARE(f.modelColumns(), (QList<int>{ 0, 1, 2, 3 }));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.view->getColumn(i)->index(), i);
    QCOMPARE(two->index(), 2);

    // Nothing to add: nothing changes.
    f.view->addColumns();
    QCOMPARE(f.view->getColumnCount(), 4);

    // The same order reached by growing from the other end.
    Fixture g;
    g.view->addColumn(3);
    g.view->addColumn(1);
    g.view->addColumns();
    QCOMPARE(g.modelColumns(), f.modelColumns());
}

void tst_GridColumns::duplicateModelColumnRefused()
{
    Fixture f;
    GridColumnBase *first = f.view->addColumn(1);
    QVERIFY(first);
    // The expected warning has to be announced before the call that raises it. QtTest also fails
    // the test if the message never comes, so this line checks that the refusal is reported and
    // not silent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already has a column"));
    QCOMPARE(f.view->addColumn(1, QStringLiteral("Again")), nullptr);
    QCOMPARE(f.view->getColumnCount(), 1);

    // Removing the one column frees the model column for a new one, whose
    // binding is live.
    QVERIFY(f.view->removeColumn(0));
    GridColumnBase *again = f.view->addColumn(1);
    QVERIFY(again);
    QCOMPARE(f.view->getDataBinding(again)->column(), 1);
    QCOMPARE(f.view->getDataBinding(again)->columnName(), QStringLiteral("Name"));
}

void tst_GridColumns::removeColumnAndIndexes()
{
    Fixture f(true);
    QCOMPARE(f.view->getColumnCount(), 4);
    // A QPointer becomes null as soon as its object is destroyed. The check after removeColumn
    // therefore proves that the column is deleted within the call and not left for the event loop.
    QPointer<GridColumnBase> gone = f.view->getColumn(1);
    GridColumnBase *last = f.view->getColumn(3);
    // Asking now puts the value 3 into any cache. If removing column 1 did not refresh it, the
    // check after the removal would still read 3 instead of 2.
    QCOMPARE(last->index(), 3);
    QVERIFY(!f.view->removeColumn(4));
    QVERIFY(!f.view->removeColumn(-1));
    QVERIFY(f.view->removeColumn(1));
    QVERIFY(gone.isNull());
    QCOMPARE(f.view->destroying, QStringList{ "Name" });
    QCOMPARE(last->index(), 2);
    QCOMPARE(f.view->getColumnByModelColumn(1), nullptr);
    f.view->removeColumns();
    QCOMPARE(f.view->getColumnCount(), 0);
    QCOMPARE(f.view->getFirstColumn(), nullptr);
}

void tst_GridColumns::modelColumnsFollowTheModel()
{
    Fixture f(true);
    QSignalSpy spy(f.view, &GridViewBase::columnsUpdated);
    f.model.setHeaders({ QStringLiteral("Id"), QStringLiteral("Full name"), QStringLiteral("City"), QString() });
    // The test announces the header change itself, for section 1 alone; on that signal the column
    // takes its new caption from the model.
    Q_EMIT f.model.headerDataChanged(Qt::Horizontal, 1, 1);
    QCOMPARE(f.view->getColumn(1)->caption(), QStringLiteral("Full name"));

    // A model switch removes every column and makes the new model's.
    VariantTableModel other(2);
    other.setHeaders({ QStringLiteral("A"), QStringLiteral("B") });
    other.setRows(rows(2, 2));
    // The new model is declared after the fixture and so is destroyed before it, while the view
    // still uses it. The end of this test therefore also passes through the loss of a model in
    // use.
    f.view->setModel(&other);
    QCOMPARE(f.view->getColumnCount(), 2);
    QCOMPARE(f.view->getColumn(1)->caption(), QStringLiteral("B"));
    QVERIFY(spy.count() > 0);
}

// The rows spell out the rules for a click. A plain click sorts the clicked column, or reverses
// its order, and clears the others. Shift does the same but leaves the others alone. Control
// removes the clicked column's sort and also leaves the others; together with Shift, Control wins.
// For example "shift toggles" starts with ascending and descending and ends with both descending.
void tst_GridColumns::clickRules_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clickedBefore");
    QTest::addColumn<int>("otherBefore");
    QTest::addColumn<int>("clickedAfter");
    QTest::addColumn<int>("otherAfter");

    const int none = Zarvel::SortNone, asc = Zarvel::SortAscending, desc = Zarvel::SortDescending;
    QTest::newRow("plain on ascending") << int(Qt::NoModifier) << asc << asc << desc << none;
    QTest::newRow("plain on descending") << int(Qt::NoModifier) << desc << none << asc << none;
    QTest::newRow("plain on unsorted") << int(Qt::NoModifier) << none << asc << asc << none;
    QTest::newRow("shift adds") << int(Qt::ShiftModifier) << none << asc << asc << asc;
    QTest::newRow("shift toggles") << int(Qt::ShiftModifier) << asc << desc << desc << desc;
    QTest::newRow("control removes") << int(Qt::ControlModifier) << desc << asc << none << asc;
    QTest::newRow("shift and control") << int(Qt::ShiftModifier | Qt::ControlModifier) << asc << asc << none << asc;
    QTest::newRow("alt is plain") << int(Qt::AltModifier) << asc << asc << desc << none;
}

void tst_GridColumns::clickRules()
{
    QFETCH(int, modifiers);
    QFETCH(int, clickedBefore);
    QFETCH(int, otherBefore);
    Fixture f(true);
    GridColumn *clicked = f.column(1);
    GridColumn *other = f.column(2);
    // setSortOrder on one column does not clear the sort of another; only a click does that. The
    // checks that follow confirm the starting state, so that a wrong result can be blamed on the
    // click.
    other->setSortOrder(Zarvel::SortOrder(otherBefore));
    clicked->setSortOrder(Zarvel::SortOrder(clickedBefore));
    QCOMPARE(int(clicked->sortOrder()), clickedBefore);
    QCOMPARE(int(other->sortOrder()), otherBefore);

    click(clicked, Qt::KeyboardModifiers(modifiers));
    QTEST(int(clicked->sortOrder()), "clickedAfter");
    QTEST(int(other->sortOrder()), "otherAfter");
}

void tst_GridColumns::clickHandledByReceiver()
{
    Fixture f(true);
    GridColumn *c = f.column(0);
    c->setSortOrder(Zarvel::SortAscending);
    f.column(1)->setSortOrder(Zarvel::SortAscending);
    // A receiver that marks the click as handled suppresses all of the default work: neither the
    // toggle on the clicked column nor the clearing of the other sort takes place. The lambda
    // refers to locals of this test, which works because the view that sends the signal is gone
    // when the test returns.
    connect(f.view, &GridViewBase::columnClicked, this, [&](ColumnClickEventArgs *args) {
        QCOMPARE(args->column(), c);
        args->setHandled(true);
    });
    click(c, Qt::NoModifier);
    QCOMPARE(c->sortOrder(), Zarvel::SortAscending);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortAscending);

    // Sorting switched off: a plain click only clears the other sorts.
    Fixture g(true);
    g.column(1)->setSortOrder(Zarvel::SortAscending);
    // The fixture g has no receiver connected, so its click runs the default path. The clicked
    // column stays unsorted because its own sorting is off, yet the sort on column 1 is still
    // cleared.
    g.column(0)->setSortEnabled(false);
    click(g.column(0), Qt::NoModifier);
    QCOMPARE(g.column(0)->sortOrder(), Zarvel::SortNone);
    QCOMPARE(g.column(1)->sortOrder(), Zarvel::SortNone);
}

void tst_GridColumns::sortingSignals()
{
    Fixture f(true);
    QSignalSpy sorting(f.view, &GridViewBase::sortingChanged);
    GridColumn *c = f.column(2);
    c->setSortOrder(Zarvel::SortDescending);
    QCOMPARE(sorting.count(), 1);
    // Setting the order a column already has is silent, so the count stays at 1.
    c->setSortOrder(Zarvel::SortDescending);
    QCOMPARE(sorting.count(), 1);
    QCOMPARE(c->sortIndex(), -1);
    f.view->clearSorting();
    QCOMPARE(sorting.count(), 2);
    QCOMPARE(c->sortOrder(), Zarvel::SortNone);
    // Unlike setSortOrder, clearSorting announces itself even when nothing is sorted: this second
    // call brings the count from 2 to 3.
    f.view->clearSorting();
    QCOMPARE(sorting.count(), 3);

    c->setSortOrder(Zarvel::SortAscending);
    // Switching sorting off on a column also drops the sort it has, so a column cannot stay sorted
    // while the user has no way to change it.
    c->setSortEnabled(false);
    QCOMPARE(c->sortOrder(), Zarvel::SortNone);
    QVERIFY(!c->isSortEnabled());
}

// The lists hold column indexes in grouping order. A group index beyond the end means "last" and
// anything below 0 means "not grouped". In "move beyond", {0, 1, 2} with column 0 sent to 99 gives
// {1, 2, 0}: the column first leaves its old place and is then appended.
void tst_GridColumns::groupIndexLimits_data()
{
    QTest::addColumn<QList<int>>("grouped");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("append beyond") << QList<int>{ 0, 1 } << 2 << 99 << QList<int>{ 0, 1, 2 };
    QTest::newRow("insert first") << QList<int>{ 0, 1 } << 2 << 0 << QList<int>{ 2, 0, 1 };
    QTest::newRow("move beyond") << QList<int>{ 0, 1, 2 } << 0 << 99 << QList<int>{ 1, 2, 0 };
    QTest::newRow("move forward") << QList<int>{ 0, 1, 2 } << 2 << 0 << QList<int>{ 2, 0, 1 };
    QTest::newRow("ungroup") << QList<int>{ 0, 1, 2 } << 1 << -1 << QList<int>{ 0, 2 };
    QTest::newRow("below -1 ungroups") << QList<int>{ 0, 1 } << 0 << -7 << QList<int>{ 1 };
    QTest::newRow("below -1 on ungrouped") << QList<int>{ 0 } << 3 << -7 << QList<int>{ 0 };
    QTest::newRow("same index") << QList<int>{ 0, 1 } << 1 << 1 << QList<int>{ 0, 1 };
}

void tst_GridColumns::groupIndexLimits()
{
    QFETCH(QList<int>, grouped);
    QFETCH(int, column);
    QFETCH(int, groupIndex);
    QFETCH(QList<int>, expected);
    Fixture f(true);
    // Passing the current number of groups as the index appends, so the columns are grouped in the
    // order in which the row lists them.
    for (int c : grouped)
        f.column(c)->setGroupIndex(f.view->groupColumnCount());
    // Created after the starting groups are made, so it counts only the signals of the one call
    // under test.
    QSignalSpy changed(f.view, &GridViewBase::groupingChanged);
    f.column(column)->setGroupIndex(groupIndex);

    QList<int> order;
    for (GridColumnBase *c : f.view->groups())
        order.append(c->index());
    QCOMPARE(order, expected);
    // A call that leaves the order as it was, such as "same index" or ungrouping a column that is
    // not grouped, must send nothing; a real change sends exactly one signal.
    QCOMPARE(changed.count(), order == grouped ? 0 : 1);
    // indexOf gives -1 for a column missing from the expected list, which is also what groupIndex
    // reports for an ungrouped column, so one comparison covers both kinds.
    for (int i = 0; i < f.view->getColumnCount(); ++i)
        QCOMPARE(f.column(i)->groupIndex(), int(expected.indexOf(i)));
    QCOMPARE(f.view->groupColumnByIndex(int(expected.size())), nullptr);
    QCOMPARE(f.view->modelController()->hasGrouping(), !expected.isEmpty());
}

void tst_GridColumns::groupingVetoed()
{
    Fixture f(true);
    f.column(0)->setGroupIndex(0);
    bool veto = true;
    // Marking the arguments as handled refuses the change. The lambda reads veto by reference, so
    // the test can lift the refusal later without reconnecting.
    connect(f.view, &GridViewBase::startGrouping, this, [&](ColumnGroupArgs *args) { args->setHandled(veto); });
    QSignalSpy changed(f.view, &GridViewBase::groupingChanged);
    f.column(1)->setGroupIndex(0);
    QCOMPARE(f.view->groupColumnCount(), 1);
    QCOMPARE(changed.count(), 0);
    // A receiver that keeps the grouping does not hang clearGrouping.
    f.view->clearGrouping();
    QCOMPARE(f.view->groupColumnCount(), 1);
    veto = false;
    // With the veto lifted, switching the option off ungroups column 0. That is the first change
    // to go through since the spy was made, so the count becomes 1.
    f.view->options()->setGroupingEnabled(false);
    QCOMPARE(f.view->groupColumnCount(), 0);
    QCOMPARE(changed.count(), 1);
    // A column that stops allowing grouping leaves it.
    f.view->options()->setGroupingEnabled(true);
    f.column(2)->setGroupIndex(0);
    f.column(2)->setGroupingEnabled(false);
    QCOMPARE(f.column(2)->groupIndex(), -1);
}

void tst_GridColumns::hidingFocusedColumn()
{
    Fixture f(true);
    GridModelController *controller = f.view->modelController();
    QCOMPARE(controller->focusedColumnIndex(), 0);
    QList<int> announced;
    // Collects only the new column index of each focus change, with -1 for no focus, so the whole
    // path of the focus can be compared at the end.
    connect(f.view, &GridViewBase::focusColumnChanged, this, [&](int, int now) { announced.append(now); });
    QSignalSpy visible(f.view, &GridViewBase::columnVisibleChanged);

    // Hiding a column that has no focus leaves the focus alone.
    f.column(1)->setVisible(false);
    QCOMPARE(controller->focusedColumnIndex(), 0);
    QCOMPARE(visible.count(), 1);
    QVERIFY(announced.isEmpty());
    // The focused column hidden: the focus moves to the first shown column.
    f.column(0)->setVisible(false);
    // Column 1 is already hidden here, so the first shown column is 2 and not 1.
    QCOMPARE(controller->focusedColumnIndex(), 2);
    QCOMPARE(announced, QList<int>{ 2 });
    f.column(3)->setVisible(false);
    QCOMPARE(controller->focusedColumnIndex(), 2);
    // The last shown column hidden: no column keeps the focus.
    f.column(2)->setVisible(false);
    QCOMPARE(controller->focusedColumnIndex(), -1);
    QCOMPARE(announced, (QList<int>{ 2, -1 }));
    QCOMPARE(f.view->getFirstColumn(), nullptr);
    // Shown again with no focused column: it takes the focus.
    f.column(1)->setVisible(true);
    QCOMPARE(controller->focusedColumnIndex(), 1);
    QCOMPARE(announced, (QList<int>{ 2, -1, 1 }));
    // Hiding columns 1, 0, 3 and 2 and showing column 1 again makes five visibility changes, while
    // the focus moved only three times.
    QCOMPARE(visible.count(), 5);
    QVERIFY(!f.view->isColumnVisible(f.column(2)));
    QVERIFY(!f.view->isColumnVisible(nullptr));
}

void tst_GridColumns::visualOrderAndNeighbours()
{
    Fixture f(true);
    QSignalSpy moved(f.view, &GridViewBase::columnMoved);
    GridColumnBase *c3 = f.view->getColumn(3);
    // The header order goes from 0, 1, 2, 3 to 3, 0, 1, 2. Column 3 becomes the first and column 0
    // shifts to visual index 1, which makes column 2 the last.
    c3->setVisualIndex(0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 3);
    QCOMPARE(c3->visualIndex(), 0);
    QCOMPARE(f.view->getColumn(0)->visualIndex(), 1);
    QCOMPARE(f.view->getFirstColumn(), c3);
    QVERIFY(c3->isShowingFirst());
    QCOMPARE(f.view->getLastColumn(), f.view->getColumn(2));
    // Column 0 stands between columns 3 and 1 in the header. With it hidden, the searches in both
    // directions must step over it.
    f.view->getColumn(0)->setVisible(false);
    QCOMPARE(f.view->getNextColumn(c3), f.view->getColumn(1));
    QCOMPARE(f.view->getPrevColumn(f.view->getColumn(1)), c3);
    QCOMPARE(f.view->getPrevColumn(c3), nullptr);
    // The list order (the index) does not follow the header's.
    QCOMPARE(c3->index(), 3);
}

// The header layout holds the columns' widths (unzoomed) and their order;
// the view and the columns answer through it.
void tst_GridColumns::widthAndOrderThroughHeader()
{
    Fixture f(true);
    GridColumnHeaderLayout *header = f.view->headerLayout();
    QVERIFY(header);
    QCOMPARE(header->allItems().size(), 4);
    GridColumnBase *c0 = f.view->getColumn(0);
    GridColumnBase *c1 = f.view->getColumn(1);
    GridColumnBase *c3 = f.view->getColumn(3);
    QCOMPARE(c1->width(), ZvlGridDefColumnWidth);
    // setWidth takes the unzoomed width, and the header's getWidth returns it unzoomed as well;
    // only the column's own width() applies the zoom. At 1.5 the stored 120 reads as 180.
    c0->setWidth(120);
    QCOMPARE(header->getWidth(c0), 120);
    f.view->options()->setZoomFactor(1.5);
    QCOMPARE(c0->width(), 180);
    // The default width times 1.5, rounded to whole pixels. The zoom does not rewrite the stored
    // width, so no rounding error is left when the factor goes back to 1.0.
    QCOMPARE(c1->width(), 98);
    f.view->options()->setZoomFactor(1.0);
    QCOMPARE(c0->width(), 120);

    c3->setVisualIndex(1);
    QCOMPARE(header->getVisualIndex(c3), 1);
    QCOMPARE(f.view->getNextColumn(c0), c3);
    QCOMPARE(f.view->getLastColumn(), f.view->getColumn(2));

    // Inside one batch the searches see the order the batch made.
    f.view->beginUpdate();
    // Before the batch the order is 0, 3, 1, 2, and this call makes it 1, 0, 3, 2. With column 0
    // hidden, the search from column 1 must find column 3 even though endUpdate has not yet run.
    c1->setVisualIndex(0);
    c0->setVisible(false);
    QCOMPARE(f.view->getFirstColumn(), c1);
    QCOMPARE(f.view->getNextColumn(c1), c3);
    QCOMPARE(f.view->getPrevColumn(c3), c1);
    f.view->endUpdate();

    // A band holds columns; deleting it hands them back to the top level.
    auto *band = new TestBand(f.view, QStringLiteral("Band"));
    band->initialize();
    QVERIFY(header->getItem(band) && header->getItem(band)->isGroupItem());
    // Parents are kept in the header layout, not in the columns, so the same call would also move
    // a column back out of a band.
    header->setParent(c3, band);
    QCOMPARE(header->getParent(c3), band);
    delete band;
    QCOMPARE(header->getItem(band), nullptr);
    QCOMPARE(header->getParent(c3), nullptr);
    // Column 3 left the row 1, 0, 3, 2 for the band and comes back at its end, giving 1, 0, 2, 3.
    // The hidden column 0 still counts as a place, hence index 3.
    QCOMPARE(header->getVisualIndex(c3), 3);

    // Columns removed or deleted leave the header.
    f.view->removeColumn(2);
    QCOMPARE(header->allItems().size(), 3);
    // Deleting a column directly must clear its header entry just as removeColumn does. Columns 0
    // and 3 remain, and since column 0 is still hidden, the first shown one is column 3.
    delete c1;
    QCOMPARE(header->allItems().size(), 2);
    QCOMPARE(f.view->getFirstColumn(), c3);
    // A hidden column keeps its place in the header, so column 0 returns in front of column 3 and
    // not at the end.
    c0->setVisible(true);
    QCOMPARE(f.view->getFirstColumn(), c0);
    QCOMPARE(f.view->getNextColumn(c0), c3);
}

// A copy of the header (a drag's preview) may outlive its view.
void tst_GridColumns::headerCopyOutlivesView()
{
    // Declared outside the block that holds the fixture, so the copy is still alive after the
    // grid, the view and the columns have been destroyed. The caller owns what clone() returns.
    std::unique_ptr<GridColumnHeaderLayout> copy;
    QPointer<GridColumnBase> column;
    {
        Fixture f(true);
        f.view->options()->setZoomFactor(2.0);
        column = f.view->getColumn(1);
        column->setWidth(150);
        copy.reset(f.view->headerLayout()->clone());
        QCOMPARE(copy->view(), f.view);
        QCOMPARE(copy->zoomFactor(), 2.0);
        QCOMPARE(copy->getWidth(column), 150);
    }
    QVERIFY(column.isNull());
    QCOMPARE(copy->view(), nullptr);
    // With the view gone the copy cannot ask for a zoom and falls back to 1.0. Its four items
    // remain although the columns behind them have been deleted, so a user of such a copy must not
    // count on finding live columns.
    QCOMPARE(copy->zoomFactor(), 1.0);
    QCOMPARE(copy->allItems().size(), 4);
}

void tst_GridColumns::checks()
{
    Fixture f;
    GridColumnBase *only = f.view->addColumn(0);
    GridViewOptions *o = f.view->options();
    // The only column may not be moved unless the option for it is on. Once a second column
    // exists, the same check passes with the option off.
    QVERIFY(!f.view->checkMove(only));
    o->setLastColumnMovingEnabled(true);
    QVERIFY(f.view->checkMove(only));
    o->setLastColumnMovingEnabled(false);
    f.view->addColumn(1);
    QVERIFY(f.view->checkMove(only));
    only->setMovingEnabled(false);
    QVERIFY(!f.view->checkMove(only));

    QVERIFY(f.view->checkRemove(only));
    // Two switches must both allow a change: the column's own and the view's option. Here the
    // column refuses, and a few lines further on the option refuses for a column that would allow
    // it. Moving and grouping are checked in the same way.
    only->setHidingEnabled(false);
    QVERIFY(!f.view->checkRemove(only));
    GridColumnBase *other = f.view->getColumn(1);
    o->setColumnHidingEnabled(false);
    QVERIFY(!f.view->checkRemove(other));

    QVERIFY(f.view->checkGrouping(other));
    static_cast<GridColumn *>(other)->setGroupingEnabled(false);
    QVERIFY(!f.view->checkGrouping(other));
    QVERIFY(f.view->checkGrouping(only));
    o->setGroupingEnabled(false);
    QVERIFY(!f.view->checkGrouping(only));
    QVERIFY(!f.view->checkMove(nullptr));

    QVERIFY(!f.view->hasGroupingIndent(only));
    o->setGroupingEnabled(true);
    static_cast<GridColumn *>(other)->setGroupingEnabled(true);
    // Once one column is grouped, the indent goes to the column that remains in the rows and not
    // to the group column itself; without groups, as checked above, there is none.
    static_cast<GridColumn *>(other)->setGroupIndex(0);
    QVERIFY(f.view->hasGroupingIndent(only));
    QVERIFY(!f.view->hasGroupingIndent(other));
}

void tst_GridColumns::fontAndPen()
{
    Fixture f;
    GridColumnBase *c = f.view->addColumn(0);
    QFont widget(QStringLiteral("Serif"));
    widget.setPointSize(31);
    widget.setItalic(true);
    f.grid.setFont(widget);
    QFont optionFont;
    optionFont.setPointSize(17);
    optionFont.setBold(true);
    f.view->options()->setColumnFont(optionFont);
    QFont own;
    // Setting false still marks the weight as chosen in this QFont, and that is what lets it
    // override the bold of the options. A font left untouched would let the bold through.
    own.setBold(false);
    c->setFont(own);

    const QFont font = f.view->getColumnFont(c);
    QVERIFY(!font.bold());          // the column's own
    QCOMPARE(font.pointSize(), 17); // the options'
    QVERIFY(font.italic());         // the widget's
    // A null column is allowed and gives the font that applies to columns in general, here with
    // the size from the options.
    QCOMPARE(f.view->getColumnFont(nullptr).pointSize(), 17);

    HeaderModel &m = f.model;
    m.foreground.insert(0, QColor(Qt::red));
    QCOMPARE(f.view->getColumnPen(c).color(), QColor(Qt::red));
    m.foreground.insert(0, QBrush(Qt::blue));
    QCOMPARE(f.view->getColumnPen(c).color(), QColor(Qt::blue));
    // The entry in the model is still there, but with model decoration off it is ignored and the
    // options' pen takes over. That pen draws with the text brush of the grid's palette.
    f.view->options()->setModelDecoration(false);
    QCOMPARE(f.view->getColumnPen(c), f.view->options()->columnPen());
    QCOMPARE(f.view->options()->columnPen().brush(), f.grid.palette().brush(QPalette::Text));
    c->setPen(QPen(Qt::green, 3));
    QCOMPARE(f.view->getColumnPen(c), QPen(Qt::green, 3));
}

void tst_GridColumns::headerCheckState()
{
    Fixture f;
    auto *stored = static_cast<GridColumn *>(f.view->addColumn(0));
    QSignalSpy toggled(stored, &GridColumn::toggled);
    // The column starts unchecked, so this changes nothing and must not send toggled.
    stored->setChecked(false);
    QCOMPARE(toggled.count(), 0);
    stored->setChecked(true);
    QVERIFY(stored->isChecked());
    QCOMPARE(toggled.count(), 1);

    // The entry has to exist before the write below, because HeaderModel refuses check states for
    // sections it does not know. From here on the model holds the state of column 1 and the column
    // reads it back from there.
    f.model.checkStates.insert(1, Qt::Checked);
    auto *modelled = static_cast<GridColumn *>(f.view->addColumn(1));
    QVERIFY(modelled->isChecked());
    modelled->setChecked(false);
    QCOMPARE(f.model.checkStates.value(1).toInt(), int(Qt::Unchecked));
    QVERIFY(!modelled->isChecked());

    const int button = stored->extraWidth();
    QVERIFY(button > 0); // the filter button
    stored->setCheckable(true);
    // The check box takes the same room as the filter button, so the extra width doubles.
    // Switching the filter option off then removes the button's share and leaves that of the check
    // box.
    QCOMPARE(stored->extraWidth(), 2 * button);
    f.view->options()->setFilterEnabled(false);
    QVERIFY(!stored->isFilterButtonVisible());
    QCOMPARE(stored->extraWidth(), button);
}

void tst_GridColumns::headerStyleOption()
{
    Fixture f;
    GridColumn *a = static_cast<GridColumn *>(f.view->addColumn(0));
    GridColumn *b = static_cast<GridColumn *>(f.view->addColumn(1));
    GridColumn *c = static_cast<GridColumn *>(f.view->addColumn(2));
    b->setSortOrder(Zarvel::SortDescending);
    b->setCheckable(true);
    b->setChecked(true);
    b->setDecorationColor(Qt::red);
    f.view->options()->setZoomFactor(2.0);

    // One option object is filled for several columns in turn, so initStyleOption must also reset
    // what an earlier call left. The sort mark of b has to become None for a, and the text has to
    // become empty for c, whose caption is hidden.
    GridHeaderStyleOption option;
    b->initStyleOption(&option);
    QCOMPARE(option.text, QStringLiteral("Name"));
    QCOMPARE(option.position, QStyleOptionHeader::Middle);
    QCOMPARE(option.sortIndicator, QStyleOptionHeader::SortDown);
    QCOMPARE(option.section, 1);
    QCOMPARE(option.scaleFactor, 2.0);
    QCOMPARE(option.decorationColor.alpha(), 85);
    QVERIFY(option.subControls & QStyle::SubControl(CommonStyle::SC_GridHeaderCheckIndicator));
    QVERIFY(option.subControls & QStyle::SubControl(CommonStyle::SC_GridHeaderFilter));
    QVERIFY(!(option.subControls & QStyle::SubControl(CommonStyle::SC_GridHeaderMenu)));
    QVERIFY(option.state & QStyle::State_On);
    QVERIFY(!(option.state & QStyle::State_HasFocus));
    // getColumnFont returns the unzoomed font, while the style option carries the font ready for
    // painting, here at twice the size.
    QCOMPARE(option.font.pointSizeF(), f.view->getColumnFont(b).pointSizeF() * 2.0);

    a->initStyleOption(&option);
    QCOMPARE(option.position, QStyleOptionHeader::Beginning);
    // The focus went to the first column that was added, which is why a has it and b does not.
    QVERIFY(option.state & QStyle::State_HasFocus);
    QCOMPARE(option.sortIndicator, QStyleOptionHeader::None);
    c->setCaptionVisible(false);
    c->initStyleOption(&option);
    QCOMPARE(option.position, QStyleOptionHeader::End);
    QVERIFY(option.text.isEmpty());
    // The position counts shown columns only. With both neighbours hidden, b changes from Middle
    // to OnlyOneSection, which decides how its edges are drawn.
    a->setVisible(false);
    c->setVisible(false);
    b->initStyleOption(&option);
    QCOMPARE(option.position, QStyleOptionHeader::OnlyOneSection);
}

namespace
{
// Counts the pixels that are not fully transparent. It tells a window that painted something from
// one that painted nothing, without depending on the colours of the style.
int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}
} // namespace

// An opacity of 0.7 kept in 8 bits becomes 178 or 179 out of 255, about 0.698 or 0.702, so the
// comparison allows a difference of 0.01.
void tst_GridColumns::dragColumnWindow()
{
    Fixture f;
    GridColumnBase *column = f.view->addColumn(1);
    DragColumnWidget window(&f.grid, column, QSize(80, 24));
    QCOMPARE(window.size(), QSize(80, 24));
    // Stored in 8 bits by the window system.
    QVERIFY(qAbs(window.windowOpacity() - 0.7) < 0.01);
    QVERIFY(window.windowFlags() & Qt::ToolTip);
    const QImage shown = window.grab().toImage();
    // Half of the 80 x 24 area is 960 pixels. A drawn header covers more than that, whereas stray
    // lines or text alone would not.
    QVERIFY(paintedPixels(shown) > 80 * 24 / 2);

    // The column goes during the drag: the window stays and shows nothing.
    f.view->removeColumn(0);
    // The window must notice that the column is gone instead of keeping a plain pointer, since a
    // drag can outlast the column it shows.
    QCOMPARE(window.column(), nullptr);
    QCOMPARE(paintedPixels(window.grab().toImage()), 0);
}

void tst_GridColumns::columnEditorPrimitive()
{
    Fixture f;
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    auto *column = static_cast<GridColumn *>(f.view->addColumn(1));
    auto *editor = new GridColumnEditorPrimitive(f.view->layout(), column);
    editor->setWidget(new QLineEdit);
    // The border is white before the mouse has been over the editor, takes the highlight colour
    // while it is there, and becomes transparent once it leaves; it does not go back to white.
    QCOMPARE(editor->borderColor(), QColor(Qt::white));
    editor->mouseOverEvent(QPoint(2, 2));
    QCOMPARE(editor->borderColor(), f.grid.viewport()->palette().color(QPalette::Highlight));
    editor->mouseOutEvent();
    QCOMPARE(editor->borderColor(), QColor(Qt::transparent));

    // A release the editor leaves alone is a click on the header.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Each release is passed on to the column's click, so the sort goes from none to ascending
    // and, with the second release, to descending.
    editor->mouseReleaseEvent(QPoint(2, 2), &release);
    QCOMPARE(column->sortOrder(), Zarvel::SortAscending);
    editor->mouseReleaseEvent(QPoint(2, 2), &release);
    QCOMPARE(column->sortOrder(), Zarvel::SortDescending);

    // A header click whose receiver deletes the column.
    connect(f.view, &GridViewBase::columnClicked, this, [&](ColumnClickEventArgs *args) { delete args->column(); });
    // The column is deleted while the editor is still inside its own release handling. The editor
    // has to drop its pointer, and the further release and the repaint below must both cope with
    // an editor that has no column.
    editor->mouseReleaseEvent(QPoint(2, 2), &release);
    QCOMPARE(f.view->getColumnCount(), 0);
    QCOMPARE(editor->column(), nullptr);
    editor->mouseReleaseEvent(QPoint(2, 2), &release);
    f.grid.viewport()->repaint();
}

void tst_GridColumns::summaries()
{
    Fixture f(true);
    GridSummary *summary = f.view->modelController()->summary();
    GridModelDataBinding *binding = f.column(2)->dataBinding();
    QVERIFY(!summary->footerSettingsExists(binding));
    f.column(2)->setFooterSummary(GridSummary::Count);
    QVERIFY(summary->footerSettingsExists(binding));
    QCOMPARE(summary->footerSetting(0).type, GridSummary::Count);
    // A group summary is stored under the column that forms the group, so it is looked up through
    // the binding of column 0 even though it was set on column 2.
    f.column(2)->setGroupSummary(f.column(0), GridSummary::Count);
    QCOMPARE(summary->groupSetting(f.column(0)->dataBinding(), 0).type, GridSummary::Count);
    f.column(2)->setDefaultGroupSummary(GridSummary::Count);
    QCOMPARE(summary->defaultGroupSetting(0).type, GridSummary::Count);
    // The column goes: so do its summaries.
    f.view->removeColumn(2);
    QCOMPARE(summary->footerSettingsCount(), 0);
}

// The area spans 100 to 1100 across and 50 to 850 down, which with the margin leaves 104 to 1096
// and 54 to 846 for the popup. The point is the middle of the popup's top edge: for a width of 201
// at x = 500 the left edge is 500 - 100 = 400, the half being rounded down.
void tst_GridColumns::filterPopupPlacement_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");

    // A 1000 x 800 screen area at (100, 50) with a margin of 4.
    QTest::newRow("centred below") << QPoint(500, 300) << QSize(201, 100) << QRect(400, 300, 201, 100);
    // Centred, the popup would run from 990 to 1190. It is pushed back until its right side meets
    // 1096, which puts its left side at 896.
    QTest::newRow("past the right") << QPoint(1090, 300) << QSize(200, 100) << QRect(896, 300, 200, 100);
    QTest::newRow("past the left") << QPoint(120, 300) << QSize(200, 100) << QRect(104, 300, 200, 100);
    QTest::newRow("above the top") << QPoint(500, 20) << QSize(200, 100) << QRect(400, 54, 200, 100);
    // Below the point it would reach 900, past 846, so it goes above: 800 - 100 - 4 = 696, with
    // the margin kept as a gap between popup and point.
    QTest::newRow("near the bottom goes above") << QPoint(500, 800) << QSize(200, 100) << QRect(400, 696, 200, 100);
    // The exact limit: 746 + 100 = 846, which still counts as fitting below.
    QTest::newRow("just fits below") << QPoint(500, 746) << QSize(200, 100) << QRect(400, 746, 200, 100);
    // Neither fits: as high as the margin allows.
    QTest::newRow("fits neither side") << QPoint(500, 200) << QSize(200, 700) << QRect(400, 54, 200, 700);
    // At 900 high no position fits. The popup ends at the area's lower edge, -50 + 900 = 850, and
    // its top runs out of the area.
    QTest::newRow("taller than the screen") << QPoint(500, 400) << QSize(200, 900) << QRect(400, -50, 200, 900);
}

void tst_GridColumns::filterPopupPlacement()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, size);
    // The placement is worked out from its arguments alone, so the rows give the same result on
    // any screen.
    QTEST(zvl_filter_popup_geometry(point, size, QRect(100, 50, 1000, 800), 4), "expected");
}

void tst_GridColumns::optionDefaults()
{
    Fixture f;
    const GridViewOptions *o = f.view->options();
    QCOMPARE(o->selectionPolicy(), GridViewOptions::RowSelection);
    QVERIFY(o->groupsHeader() && o->isSortEnabled() && o->isGroupSortEnabled() && o->isGroupingEnabled());
    QVERIFY(o->isFilterEnabled() && o->isFindEnabled() && o->isFieldChooserEnabled() && o->zoomEnabled());
    QCOMPARE(o->zoomFactor(), 1.0);
    QCOMPARE(o->newRowPlace(), Zarvel::AtNone);
    QCOMPARE(o->groupSummaryPlace(), GridViewLayoutOptions::SummaryHidden);
    QVERIFY(!o->isFooterSummaryVisible());
    QCOMPARE(o->gridLines(), Zarvel::LinesBoth2D);
    QCOMPARE(o->columnHeight(), -1);
    QCOMPARE(o->previewRowHeight(), 50);
    QCOMPARE(o->newRowFlashInterval(), 170);
    QCOMPARE(o->newRowOpacity(), 0.7);
    QCOMPARE(o->selectedDecorationOpacity(), 0.5);
    QCOMPARE(o->supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(o->dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(o->isColumnHidingEnabled() && o->isColumnMovingEnabled() && !o->isLastColumnMovingEnabled());
    QVERIFY(o->autoCreateColumns() == false); // the fixture turned it off
    QCOMPARE(o->newRowText(), QStringLiteral("Click here to add a new row"));
    QCOMPARE(o->groupsHeaderText(), QStringLiteral("Drag a column header here to group by that column"));
    QCOMPARE(o->previewRowText(), QStringLiteral("PREVIEW"));
    QCOMPARE(o->borderColor(), QColor(Qt::black));
    QCOMPARE(o->columnFilterPopupBorder().width(), 1);
    QVERIFY(!o->isGestureEnabled());
    QVERIFY(o->groupsHeaderHeight() > 0);
}

void tst_GridColumns::optionClamps_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    // The zoom is announced in whole percent; -1 in this column means that no signal may be sent
    // at all.
    QTest::addColumn<int>("announced");

    QTest::newRow("below") << 0.1 << 0.25 << 25;
    QTest::newRow("lowest") << 0.25 << 0.25 << 25;
    QTest::newRow("inside") << 1.5 << 1.5 << 150;
    // Only the announced percentage is rounded, 123.5 to 124; the stored factor keeps its 1.235.
    QTest::newRow("rounds half away") << 1.235 << 1.235 << 124;
    QTest::newRow("above") << 50.0 << ZvlGridMaxZoomFactor << int(std::lround(ZvlGridMaxZoomFactor * 100));
    // Comparisons with NaN are false, so a plain clamp can let it through. It must be refused
    // outright, as the infinities are, leaving the factor at 1.0 without a signal.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 1.0 << -1;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1.0 << -1;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 1.0 << -1;
    QTest::newRow("unchanged") << 1.0 << 1.0 << -1;
}

void tst_GridColumns::optionClamps()
{
    QFETCH(double, factor);
    QFETCH(int, announced);
    Fixture f;
    QSignalSpy zoom(f.view, &GridViewBase::zoomChanged);
    f.view->options()->setZoomFactor(factor);
    QTEST(f.view->options()->zoomFactor(), "expected");
    // The layout holds a factor of its own in its metrics, and a refused value must not reach that
    // one either.
    QVERIFY(std::isfinite(f.view->layout()->metrics().zoomFactor));
    if (announced < 0) {
        QCOMPARE(zoom.count(), 0);
    } else {
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.at(0).at(0).toInt(), announced);
    }
}

void tst_GridColumns::optionSwitchesClearState()
{
    Fixture f(true);
    GridViewOptions *o = f.view->options();
    f.column(1)->setSortOrder(Zarvel::SortAscending);
    o->setSortEnabled(false);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortNone);
    // Already off: still clears.
    f.column(1)->setSortOrder(Zarvel::SortAscending);
    // Sorting can still be set from code while the option is off, so switching it off again has
    // work to do and must not return early because the value is unchanged.
    o->setSortEnabled(false);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortNone);

    o->setDragDropMode(QAbstractItemView::DragDrop);
    QVERIFY(o->dragEnabled() && o->dropEnabled() && f.grid.acceptDrops());
    o->setDragDropMode(QAbstractItemView::NoDragDrop);
    QVERIFY(!o->dragEnabled() && !o->dropEnabled());
    o->setDragDropMode(QAbstractItemView::DropOnly);
    QVERIFY(!o->dragEnabled() && o->dropEnabled());

    o->setZoomFactor(2.0);
    // With zooming off the user could not get back from 2.0, so the factor returns to 1.0.
    o->setZoomEnabled(false);
    QCOMPARE(o->zoomFactor(), 1.0);

    o->setBorderStyled(false);
    QCOMPARE(f.grid.frameShape(), QFrame::Panel);
    QVERIFY(!o->borderStyled());
    o->setBorderWidth(3);
    QCOMPARE(o->borderWidth(), 3);
    o->setBorderMargins(QMargins(1, 2, 3, 4));
    QCOMPARE(o->borderMargins(), QMargins(1, 2, 3, 4));
    o->setScrollBarsTransparent(true);
    QVERIFY(o->isScrollBarsTransparent());
    o->setGroupsHeaderHeight(33);
    QCOMPARE(o->groupsHeaderHeight(), 33);

    o->setGestureEnabled(true);
    QVERIFY(f.grid.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
    o->setPreviewExpandButtonVisible(true);
    QCOMPARE(o->previewRowExpandStyle(), GridViewLayoutOptions::PreviewExpandTextButton);

    // The options switch drops and touch off on the grid when they go.
    f.grid.setRootView(nullptr);
    // The view and its options are gone here, so f.view and o dangle and only the grid may be
    // asked. Drops and touch were switched on above, so these checks see them really being
    // switched off.
    QVERIFY(!f.grid.acceptDrops());
    QVERIFY(!f.grid.viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
}

void tst_GridColumns::groupPalettes()
{
    Fixture f;
    QPalette light;
    light.setColor(QPalette::Window, QColor(230, 230, 230));
    light.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    f.grid.setPalette(light);
    GridViewOptions *o = f.view->options();
    // Group colours are built from the grid's palette, not stored. The dark shade comes from the
    // window colour, made darker on a light palette and lighter on a dark one, and the bright text
    // is taken from the button text.
    const QPalette p3 = o->groupPalette(3);
    QCOMPARE(p3.color(QPalette::Dark), QColor(230, 230, 230).darker(140));
    QCOMPARE(p3.color(QPalette::BrightText), QColor(10, 20, 30));
    // The built colours repeat every ten levels, so level 13 looks like level 3, while levels 0
    // and 3 differ.
    QCOMPARE(o->groupPalette(13).color(QPalette::Dark), p3.color(QPalette::Dark));
    QVERIFY(o->groupPalette(0).color(QPalette::Dark) != p3.color(QPalette::Dark));

    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    f.grid.setPalette(dark);
    // lighter(140) raises the brightness by a factor of 1.4, so a window grey of 30 becomes about
    // 42.
    QCOMPARE(o->groupPalette(1).color(QPalette::Dark), QColor(30, 30, 30).lighter(140));

    // A stored palette wins where it sets a role; the rest is built.
    QPalette mine;
    mine.setColor(QPalette::BrightText, Qt::yellow);
    o->setGroupPalette(1, mine);
    QCOMPARE(o->groupPalette(1).color(QPalette::BrightText), QColor(Qt::yellow));
    QCOMPARE(o->groupPalette(1).color(QPalette::Dark), QColor(30, 30, 30).lighter(140));
    // A stored palette counts for its exact level and does not repeat: level 11 has the built text
    // colour, like level 2, and not the yellow stored for level 1.
    QCOMPARE(o->groupPalette(11).color(QPalette::BrightText), o->groupPalette(2).color(QPalette::BrightText));
}

void tst_GridColumns::columnDeletedWhileShown()
{
    Fixture f(true);
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.column(2)->setGroupIndex(0);
    GridColumnBase *last = f.view->getColumn(3);
    QCOMPARE(last->index(), 3);
    // A plain delete goes round removeColumn, so the column's own destruction must take it out of
    // the list, the grouping and the header, and renew the indexes of those after it. The column
    // is grouped first so that the grouping has something to lose.
    delete f.view->getColumn(2);
    QCOMPARE(f.view->getColumnCount(), 3);
    QCOMPARE(f.view->groupColumnCount(), 0);
    QCOMPARE(last->index(), 2);
    QCOMPARE(f.view->getColumnByModelColumn(2), nullptr);
    f.grid.viewport()->repaint();
    // The model column is free again.
    QVERIFY(f.view->addColumn(2));
}

void tst_GridColumns::modelDeletedWhileShown()
{
    GridBase grid;
    grid.resize(300, 200);
    TestView *view = TestView::create(&grid);
    // Held by a unique_ptr so that the model can be destroyed in the middle of the test, while the
    // shown view still uses it. This view keeps the default options, and with those the columns
    // are made when the model is set.
    auto model = std::make_unique<VariantTableModel>(3);
    model->setRows(rows(4, 3));
    view->setModel(model.get());
    QCOMPARE(view->getColumnCount(), 3);
    QPointer<GridColumnBase> column = view->getColumn(1);
    static_cast<GridColumn *>(view->getColumn(1))->setSortOrder(Zarvel::SortAscending);
    static_cast<GridColumn *>(view->getColumn(0))->setGroupIndex(0);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // Sorting and grouping are active at this moment, so the view has to drop the state built on
    // the model together with its columns. The repaint at the end makes sure that painting no
    // longer reaches for either.
    model.reset();
    QVERIFY(column.isNull());
    QCOMPARE(view->getColumnCount(), 0);
    QCOMPARE(view->groupColumnCount(), 0);
    grid.viewport()->repaint();
}

void tst_GridColumns::columnDeletedInsideHandler()
{
    Fixture f(true);
    // A receiver deletes the column it is told about.
    connect(f.view, &GridViewBase::columnClicked, this, [&](ColumnClickEventArgs *args) { delete args->column(); });
    // The column is deleted in the middle of its own click, which must then stop without sorting.
    // The four columns of the fixture are used up one per step, so each count below shows that
    // exactly one was lost.
    click(f.column(1), Qt::NoModifier);
    QCOMPARE(f.view->getColumnCount(), 3);

    // Or deletes it when the click clears the other sorts.
    auto sorting = connect(f.view, &GridViewBase::sortingChanged, this, [&] { delete f.view->getColumn(0); });
    click(f.column(0), Qt::NoModifier);
    disconnect(sorting);
    QCOMPARE(f.view->getColumnCount(), 2);

    connect(f.view, &GridViewBase::columnVisibleChanged, this,
            [&](GridColumnBase *column, bool) { f.view->removeColumn(column->index()); });
    f.column(0)->setVisible(false);
    QCOMPARE(f.view->getColumnCount(), 1);

    connect(f.view, &GridViewBase::startGrouping, this, [&](ColumnGroupArgs *args) { delete args->column(); });
    // startGrouping is sent before the column joins the groups. When the receiver deletes the
    // column there, the grouping must be given up and no dead entry may stay among the groups.
    f.column(0)->setGroupIndex(0);
    QCOMPARE(f.view->getColumnCount(), 0);
    QCOMPARE(f.view->groupColumnCount(), 0);
}

void tst_GridColumns::gridDeletedWithColumns()
{
    auto *grid = new GridBase;
    // Shared by all the views in this test and declared before the grids on the stack, so it
    // outlives them, and each loss below comes from a grid or a view alone.
    HeaderModel model(3);
    model.setRows(rows(3, 3));
    TestView *view = TestView::create(grid);
    view->setModel(&model);
    QPointer<GridColumnBase> column = view->getColumn(0);
    // Grouping a column gives the destruction some grouping state to take apart as well.
    static_cast<GridColumn *>(view->getColumn(2))->setGroupIndex(0);
    QVERIFY(column);
    delete grid;
    QVERIFY(column.isNull());

    // A view made on a grid but never shown goes with the grid too, its
    // columns and options before the grid's widget parts.
    auto *host = new GridBase;
    auto *hidden = new TestView(host);
    hidden->initialize();
    hidden->options()->setAutoCreateColumns(true);
    hidden->setModel(&model);
    hidden->options()->setDragDropMode(QAbstractItemView::DragDrop);
    QPointer<GridColumnBase> hiddenColumn = hidden->getColumn(0);
    QVERIFY(hiddenColumn);
    delete host;
    QVERIFY(hiddenColumn.isNull());

    // A host deletes such a view itself: its columns go with it.
    GridBase keeper;
    auto *loose = new TestView(&keeper);
    loose->initialize();
    loose->options()->setAutoCreateColumns(true);
    loose->setModel(&model);
    QPointer<GridColumnBase> looseColumn = loose->getColumn(1);
    delete loose;
    QVERIFY(looseColumn.isNull());

    // Columns on a view the grid has let go of are gone with it.
    GridBase other;
    TestView *first = TestView::create(&other);
    first->setModel(&model);
    QPointer<GridColumnBase> old = first->getColumn(1);
    // Creating a second view makes it the root view, and the grid destroys the one it replaces
    // together with its columns.
    TestView::create(&other);
    QVERIFY(old.isNull());
}

void tst_GridColumns::gridDeletedInsideColumnSignals_data()
{
    // The value names the signal on which the grid is deleted, and the test derives from it the
    // operation that raises that signal.
    QTest::addColumn<QString>("signal");
    QTest::newRow("focus moved by hiding") << "focus";
    QTest::newRow("visibility") << "visible";
    QTest::newRow("sorting by click") << "sorting";
    QTest::newRow("grouping") << "grouping";
    QTest::newRow("click") << "click";
}

// A receiver deletes the whole grid while a column operation is under way.
void tst_GridColumns::gridDeletedInsideColumnSignals()
{
    QFETCH(QString, signal);
    HeaderModel model(3);
    model.setRows(rows(3, 3));
    auto *grid = new GridBase;
    TestView *view = TestView::create(grid);
    view->setModel(&model);
    QPointer<GridColumnBase> column = view->getColumn(0);
    // Setting the pointer to null serves the final check, which fails if the signal never came. It
    // also makes a second call harmless, as deleting a null pointer does nothing.
    auto kill = [&grid] {
        delete grid;
        grid = nullptr;
    };
    if (signal == QLatin1String("focus"))
        connect(view, &GridViewBase::focusColumnChanged, this, kill);
    else if (signal == QLatin1String("visible"))
        connect(view, &GridViewBase::columnVisibleChanged, this, kill);
    else if (signal == QLatin1String("sorting"))
        connect(view, &GridViewBase::sortingChanged, this, kill);
    else if (signal == QLatin1String("grouping"))
        connect(view, &GridViewBase::groupingChanged, this, kill);
    else
        connect(view, &GridViewBase::columnClicked, this, kill);

    // Column 0 has the focus, so hiding it both moves the focus and changes a visibility. One call
    // thus raises either signal, and the row decides at which of them the grid goes. The column's
    // own method is still running when the column is destroyed.
    if (signal == QLatin1String("focus") || signal == QLatin1String("visible"))
        column->setVisible(false);
    else if (signal == QLatin1String("grouping"))
        static_cast<GridColumn *>(column.data())->setGroupIndex(0);
    else
        click(static_cast<GridColumn *>(column.data()), Qt::NoModifier);
    QCOMPARE(grid, nullptr);
    QVERIFY(column.isNull());
}

// This needs only the class declaration, so the tests defined below it run as well: QtTest finds
// them through the slots listed in the class.
QTEST_MAIN(tst_GridColumns)
// The header measure of a column: margin 4 and icon 16 at zoom 1, both
// zoomed and rounded; an icon takes its size and two margins, a sortable
// data column reserves a margin and an icon for its sort mark.
void tst_GridColumns::columnHeaderSizeHint_data()
{
    // When false, a null column is passed and the icon and sortable flags have no effect. The row
    // "no column" sets both to true and still expects the two bare margins.
    QTest::addColumn<bool>("withColumn");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("iconSize");

    // extraWidth is what comes beside the text.
    QTest::newRow("no column") << false << true << true << 1.0 << 4 + 4 << 4 << 16;
    QTest::newRow("plain") << true << false << false << 1.0 << 4 + 4 << 4 << 16;
    QTest::newRow("icon") << true << true << false << 1.0 << 16 + 8 + 4 << 4 << 16;
    QTest::newRow("sortable") << true << false << true << 1.0 << 4 + 4 + 4 + 16 << 4 << 16;
    // The parts add up as icon 16 with its two margins 8, one more margin 4, then 4 and 16 for the
    // sort mark: 48 in all. Without the icon the text has a margin on either side, and the sort
    // mark adds 20 to that, making 28.
    QTest::newRow("sortable with icon") << true << true << true << 1.0 << 16 + 8 + 4 + 4 + 16 << 4 << 16;
    // 4 x 1.5 = 6, 16 x 1.5 = 24; 4 x 1.25 = 5, 16 x 1.25 = 20.
    QTest::newRow("zoom 1.5") << true << true << true << 1.5 << 24 + 12 + 6 + 6 + 24 << 6 << 24;
    QTest::newRow("zoom 1.25 plain") << true << false << false << 1.25 << 5 + 5 << 5 << 20;
}

void tst_GridColumns::columnHeaderSizeHint()
{
    QFETCH(bool, withColumn);
    QFETCH(bool, icon);
    QFETCH(bool, sortable);
    QFETCH(double, zoom);
    QFETCH(int, extraWidth);
    QFETCH(int, margin);
    QFETCH(int, iconSize);

    // setStyle does not take ownership, so the style must outlive the grid. Being declared before
    // the fixture it does, even when a failed check leaves the test early and skips the reset at
    // the end.
    FixedHeaderStyle style;
    Fixture f;
    f.grid.setStyle(&style);
    auto *column = static_cast<GridColumn *>(f.view->addColumn(1));
    column->setIcon(icon ? someIcon() : QIcon());
    column->setSortEnabled(sortable);

    QFont font = f.grid.font();
    font.setPointSizeF(10);
    const QString text = QStringLiteral("Quarterly figures");
    // The text is measured in the scaled font. Measuring at zoom 1 and multiplying would give
    // slightly different widths, because glyph widths do not grow evenly with the font size.
    const QFont scaled = zvl_font_apply_scale(font, zoom);
    const QSize textSize = QFontMetrics(scaled).size(Qt::TextSingleLine, text);

    const QSize hint = zvl_get_column_sizeHint(&f.grid, withColumn ? column : nullptr, font, zoom, text, nullptr);
    QCOMPARE(hint.width(), textSize.width() + extraWidth);
    // The icon size is the least height even for a header without an icon, so headers with and
    // without one line up. Two margins come on top.
    QCOMPARE(hint.height(), std::max(iconSize, textSize.height()) + 2 * margin);

    // A rich caption is as wide as its document, the rest unchanged.
    QTextDocument document;
    document.setDefaultFont(scaled);
    document.setHtml(QStringLiteral("<b>Quarterly</b> figures and more"));
    const QSize rich = zvl_get_column_sizeHint(&f.grid, withColumn ? column : nullptr, font, zoom, text, &document);
    // idealWidth is fractional, so it is rounded up; cutting it down could leave the last word
    // without enough room. The height still follows the plain text.
    QCOMPARE(rich.width(), int(std::ceil(document.idealWidth())) + extraWidth);
    QCOMPARE(rich.height(), hint.height());
    f.grid.setStyle(nullptr);
}

// Best fit sizes a column to its header as the style measures it (here no
// icon: an icon's room, the text and a margin on either side), within the
// column's limits and at the view's zoom.
void tst_GridColumns::bestFitWithinLimitsAndZoom_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<double>("zoom");
    // Widths at the row's zoom, as width() reports them. A minimum of 300 at zoom 2 therefore
    // appears as 600, and a maximum of 50 at zoom 3 as 150.
    QTest::addColumn<int>("expected"); // -1: the header's own width

    QTest::newRow("header") << QStringLiteral("Name") << 20 << 10000 << 1.0 << -1;
    QTest::newRow("header zoomed") << QStringLiteral("Name") << 20 << 10000 << 2.0 << -1;
    QTest::newRow("minimum wins") << QStringLiteral("Id") << 300 << 10000 << 1.0 << 300;
    // The limits are unzoomed: they grow with the zoom like the header.
    QTest::newRow("minimum wins zoomed") << QStringLiteral("Id") << 300 << 10000 << 2.0 << 600;
    QTest::newRow("maximum wins") << QStringLiteral("A caption far wider than its limit allows") << 20 << 60 << 1.0
                                  << 60;
    QTest::newRow("maximum wins zoomed") << QStringLiteral("Name") << 20 << 50 << 3.0 << 150;
}

void tst_GridColumns::bestFitWithinLimitsAndZoom()
{
    QFETCH(QString, caption);
    QFETCH(int, minWidth);
    QFETCH(int, maxWidth);
    QFETCH(double, zoom);
    QFETCH(int, expected);

    FixedHeaderStyle style;
    Fixture f;
    f.grid.setStyle(&style);
    auto *column = static_cast<GridColumn *>(f.view->addColumn(1, caption));
    auto *other = static_cast<GridColumn *>(f.view->addColumn(2));
    for (GridColumn *c : { column, other }) {
        // The buttons are switched off because their room would be added to the width and spoil
        // the plain sum of icon, text and margins.
        c->setFilterButtonVisible(false);
        c->setMenuButtonVisible(false);
    }
    column->setMinWidth(minWidth);
    column->setMaxWidth(maxWidth);
    // Starts one pixel above the minimum, so that a fit which did nothing could not pass by
    // chance. In "minimum wins" the column has 301 and must shrink to 300.
    column->setWidth(minWidth + 1 < maxWidth ? minWidth + 1 : minWidth);
    f.view->options()->setZoomFactor(zoom);

    const QFontMetrics metrics(zvl_font_apply_scale(f.view->getColumnFont(column), zoom), &f.grid);
    // The measures of FixedHeaderStyle, 4 for the margin and 16 for the icon, are zoomed and
    // rounded one by one before they are added up, so the sum agrees to the pixel.
    const int m = int(std::lround(4 * zoom));
    const int s = int(std::lround(16 * zoom));
    const int header = s + metrics.size(0, caption).width() + m + m;
    if (expected < 0)
        expected = header;

    f.view->bestFit(Zarvel::FitToHeader);
    QCOMPARE(column->width(), expected);
    QCOMPARE(other->width(),
             s + QFontMetrics(zvl_font_apply_scale(f.view->getColumnFont(other), zoom), &f.grid)
                     .size(0, QStringLiteral("City"))
                     .width()
                 + 2 * m);
    // The size hint is what the header would like to have and knows nothing of the limits; bestFit
    // applies them afterwards. It therefore equals the header's width even in rows where a limit
    // wins.
    QCOMPARE(f.view->layout()->calculateColumnSizeHint(column, Zarvel::FitToHeader).width(), header);

    // A sort mark needs its room.
    if (expected == header) {
        column->setSortOrder(Zarvel::SortAscending);
        f.view->bestFit(Zarvel::FitToHeader);
        // The mark adds an icon and a margin, 16 + 4 = 20 at zoom 1 and 40 at zoom 2. The zoomed
        // maximum still caps the result, hence the min.
        QCOMPARE(column->width(), std::min(int(std::lround(maxWidth * zoom)), header + s + m));
    }
    f.grid.setStyle(nullptr);
}

// Whoever hears a width change may take away the column being fitted, the
// ones still to come, the model or the view itself.
void tst_GridColumns::bestFitSurvivesLossInsideHandler_data()
{
    QTest::addColumn<QString>("loss");
    // How many columns the view must still have; -1 says that the view itself is gone and cannot
    // be asked.
    QTest::addColumn<int>("columnsLeft");
    QTest::newRow("column being fitted") << QStringLiteral("this") << 3;
    QTest::newRow("next column") << QStringLiteral("next") << 3;
    QTest::newRow("model reset") << QStringLiteral("reset") << 4;
    QTest::newRow("model removed") << QStringLiteral("model") << 0;
    QTest::newRow("view dropped") << QStringLiteral("view") << -1;
}

void tst_GridColumns::bestFitSurvivesLossInsideHandler()
{
    QFETCH(QString, loss);
    QFETCH(int, columnsLeft);

    Fixture f(true);
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCOMPARE(f.view->getColumnCount(), 4);
    for (int i = 0; i < 4; ++i)
        f.view->getColumn(i)->setWidth(200);

    // Taken as a QPointer because one of the losses destroys the view. After the fit the test goes
    // through this pointer, since f.view would dangle.
    QPointer<GridViewBase> view = f.view;
    bool fired = false;
    // Set only after the widths of 200 are in place, so the first call comes from bestFit and not
    // from the setup.
    f.view->onWidthChanged = [&](GridColumnBase *column) {
        if (fired)
            return;
        // Set before the loss and not after it, because the loss can itself change widths and call
        // the handler again; the flag keeps it to one loss per run.
        fired = true;
        if (loss == QLatin1String("this"))
            delete column;
        else if (loss == QLatin1String("next"))
            delete view->getColumn(column->index() + 1);
        else if (loss == QLatin1String("reset"))
            f.model.setRows(rows(2, 4));
        else if (loss == QLatin1String("model"))
            view->setModel(nullptr);
        else
            f.grid.setRootView(nullptr);
    };
    // The starting width of 200 is far above what the short captions and numbers need, so the
    // first column fitted really changes its width and sets off the loss. It also lets the loop at
    // the end tell a fitted column from one the pass skipped.
    f.view->bestFit(Zarvel::FitToHeaderAndViewContent);
    QVERIFY(fired);
    if (columnsLeft < 0) {
        QVERIFY(view.isNull());
    } else {
        QVERIFY(!view.isNull());
        QCOMPARE(view->getColumnCount(), columnsLeft);
        // Every column left was fitted in the same pass.
        for (int i = 0; i < view->getColumnCount(); ++i)
            QVERIFY(view->getColumn(i)->width() < 200);
    }
    // Paints once more after the loss, so a pointer to a lost column, model or view that is still
    // held for painting would show up here.
    f.grid.viewport()->repaint();
}

#include "tst_gridcolumns.moc"
