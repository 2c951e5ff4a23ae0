// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcontextmenu.h>
#include <grideventargs.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qaction.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

#include <memory>

namespace
{
// A table view whose context menu acts on what the test names: the table
// draws no header, cell or row primitives a point could hit yet.
class TargetTableView : public GridTableView
{
public:
    // The view starts out naming no target. A test sets header, column and rowIndex directly, and
    // contextTarget reads them afresh on each call, so they can be changed between two menus.
    explicit TargetTableView(GridBase *grid)
        : GridTableView(grid)
    { }

    GridColumn *header = nullptr;
    GridColumn *column = nullptr;
    // A grid row number, counted the way the controller counts, so group rows are included. Any
    // negative value means no row.
    int rowIndex = -1;
    // What contextTarget was asked last, to tell the menu's own calls.
    int targetCalls = 0;

    using GridViewBase::execContextMenu;

protected:
    ContextTarget contextTarget(GraphicPrimitive *) const override
    {
        // The override has to be const like the method it replaces, and the counter is a plain
        // member, hence the cast. The primitive passed in is ignored: the answer depends on the
        // test's fields only.
        ++const_cast<TargetTableView *>(this)->targetCalls;
        ContextTarget target;
        target.header = header;
        target.column = column;
        // The number is turned into a row at call time through the current controller, so it
        // follows rows that were inserted or removed since the test set it. Without a controller,
        // or with -1, target.row stays as ContextTarget built it.
        if (rowIndex >= 0 && modelController())
            target.row = modelController()->getGridRow(rowIndex);
        return target;
    }
};

class TargetGrid : public Grid
{
public:
    // Setting the type here rather than relying on the base constructor matters: while this body
    // runs the object is already a TargetGrid, so a virtual call to createView reaches the
    // override below.
    TargetGrid() { setViewType(Grid::TableView); }
    GridViewBase *createView(GridViewType type) override
    {
        // Just the two table types get the test's view. Other types fall through to the base, and
        // view() must not be used with them.
        if (type != Grid::TableView && type != Grid::TableViewVertical)
            return Grid::createView(type);
        auto *view = new TargetTableView(this);
        view->GridTableView::initialize();
        if (type == Grid::TableViewVertical)
            view->layout()->setViewOrientation(Qt::Vertical);
        return view;
    }
    // The cast is not checked at run time. It holds as long as the root view came from the two
    // table branches of createView. The pointer goes stale when the view type changes, so call
    // this again rather than keeping the result.
    TargetTableView *view() const { return static_cast<TargetTableView *>(rootView()); }
};

// A table model that counts submits and removals and can refuse drops,
// row insertions, removals and submits.
class RecordingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    // Counts attempts, not successes: submit() adds one before it answers, so a refused submit is
    // counted too.
    int submits = 0;
    bool acceptDrops = true;
    bool refuseInsert = false;
    bool refuseRemove = false;
    bool refuseSubmit = false;
    // Pairs of first row and row count, in the order the calls came in. Refused calls are logged
    // as well, which lets a test see how far a removal got before it stopped.
    QList<QPair<int, int>> removals;
    // Counts calls that go through the model's setData. Items placed with setItem bypass it, so
    // fill() leaves the count at 0.
    int setDataCalls = 0;

    bool submit() override
    {
        ++submits;
        return !refuseSubmit;
    }
    Qt::DropActions supportedDropActions() const override
    {
        // With IgnoreAction the model takes no dropped data, which steers a paste away from the
        // model's own formats and onto the clipboard's text. Tests of text pasting therefore
        // switch acceptDrops off first.
        return acceptDrops ? QStandardItemModel::supportedDropActions() : Qt::IgnoreAction;
    }
    bool insertRows(int row, int count, const QModelIndex &parent) override
    {
        // The refusal is tested first, so a refused call changes nothing and emits no signals.
        // Insertions made with ready items, such as insertRow with a list, don't come through here
        // and are not refused.
        return !refuseInsert && QStandardItemModel::insertRows(row, count, parent);
    }
    bool removeRows(int row, int count, const QModelIndex &parent) override
    {
        // Logged before the refusal is looked at. Removals a test makes itself through removeRow
        // pass here too and land in the same list.
        removals.append({ row, count });
        return !refuseRemove && QStandardItemModel::removeRows(row, count, parent);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        ++setDataCalls;
        return QStandardItemModel::setData(index, value, role);
    }
};

// Each text names the place the item started at, for example "r2c1" for row 2, column 1. After
// sorting, moving or removing, a cell still tells where it came from. The model takes ownership of
// the items.
void fill(QStandardItemModel *model, int rows, int columns)
{
    model->setRowCount(rows);
    model->setColumnCount(columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
}

struct Fixture
{
    // Ten rows and three columns unless a test asks otherwise. Hiding, grouping and sorting are
    // switched on here, so a test that needs them off must say so. The error handler hangs on the
    // view itself: when a test changes the view type, the new view has neither this handler nor a
    // model until the test sets them.
    explicit Fixture(int rows = 10, int columns = 3)
    {
        fill(&model, rows, columns);
        view()->setModel(&model);
        view()->options()->setColumnHidingEnabled(true);
        view()->options()->setGroupingEnabled(true);
        view()->options()->setSortEnabled(true);
        // Every test that reports an error handles it: an unhandled one
        // would open a modal box.
        QObject::connect(view(), &GridViewBase::error, view(), [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
    }
    TargetTableView *view() const { return grid.view(); }
    // Gives null when the index has no column, or one that is not a GridColumn.
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view()->getColumn(i)); }
    // Looks the action up in the current view's table and gives null for a type that has no entry.
    QAction *action(GridViewBase::ActionType type) const { return view()->actions().value(type); }
    // Takes a grid row number, so with grouping it may land on a group row. The focus goes to the
    // first cell of that row, and the change is bracketed as one update.
    void focusRow(int rowIndex)
    {
        GridModelController *c = view()->modelController();
        c->beginUpdate();
        c->setFocusCell(c->getGridRow(rowIndex), 0);
        c->endUpdate();
    }
    // Both ends of both ranges are included: select(1, 2, 1, 2) covers four cells. Rows are grid
    // rows, so under a sort they are counted as shown, not as stored in the model.
    void select(int top, int bottom, int left, int right)
    {
        GridModelController *c = view()->modelController();
        c->selectRanges({ GridCellSelectionRange(c, GridCell(c, top, left), GridCell(c, bottom, right)) },
                        Zarvel::Select);
        // The range is only the current selection until it is committed; the tests read the
        // selection after this step.
        c->commitCurrentSelect();
    }
    // Reads the model directly, in model order, so sorting or grouping in the view doesn't affect
    // the result. Only top-level rows are listed.
    QStringList column0() const
    {
        QStringList values;
        for (int r = 0; r < model.rowCount(); ++r)
            values.append(model.index(r, 0).data().toString());
        return values;
    }

    // Members are destroyed in reverse order, so the grid goes while the model it shows still
    // exists. Keep the model declared before the grid.
    RecordingModel model;
    TargetGrid grid;
    QStringList errors;
};

// Turns a menu into one comparable string, with "|" for a separator, as in
// "Sum,Min,Max,Count,Average,|,None". Hidden actions are listed like visible ones, so the result
// tells order and grouping but not visibility.
QString menuLayoutOf(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *a : menu->actions())
        parts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return parts.join(u',');
}
} // namespace

// Qt Test calls the private slots one by one and pairs a slot with the one of the same name ending
// in _data, running it once per row of that table. The tests build their own models and grids;
// what they share is the application clipboard, so a test that pastes fills it first.
class tst_GridViewCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void actionTable_data();
    void actionTable();
    void actionsGoWithTheView();
    void summaryMenu();
    void contextMenuStates_data();
    void contextMenuStates();
    void contextMenuFromTheViewport();
    void contextMenuRunsUnlessHandled();
    void contextMenuReceiverDeletesGrid();
    void menuEntryReplacesTheView();
    void contextSlots();
    void clipboardText_data();
    void clipboardText();
    void copyPutsThreeForms();
    void copyFollowsTheScreen();
    void copiedModelFormatsHoldTheCopy();
    void copiedModelFormatsAfterReorderedColumns();
    void pasteRoundTrip_data();
    void pasteRoundTrip();
    void pasteTextRowsAndCells();
    void pasteHostileText_data();
    void pasteHostileText();
    void pasteIntoRefusingModelWritesNothing();
    void pasteFollowsAParentMovedByAReceiver();
    void removeRuns();
    void removeVetoAndFailures();
    void removeRowsStopsAtLastRow();
    void removeTreeRowsParentByParent();
    void removeSkipsGroupRows();
    void deleteRowSlot();
    void newRowTransaction();
    void handlerDeletesGrid_data();
    void handlerDeletesGrid();
};

// One row per action type, 26 in all, the same number actionTable expects in the view's table. A
// new action needs a row here and a new count there. The type travels as an int and is cast back
// by the test.
void tst_GridViewCommands::actionTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("icon");
    // An empty sequence stands for "no shortcut", and actionTable then skips the check of the
    // shortcut's context.
    const QKeySequence none;
    using V = GridViewBase;
    QTest::newRow("filter") << int(V::FilterAction) << "Filter" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)
                            << true;
    QTest::newRow("filter editor") << int(V::FilterEditorAction) << "Filter Editor..."
                                   << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E) << true;
    // Standard keys are written as QKeySequence's named keys, so the expected value follows the
    // platform the test runs on. The three find actions share one text and are told apart by type
    // and shortcut.
    QTest::newRow("find") << int(V::FindAction) << "Show Find Panel" << QKeySequence(QKeySequence::Find) << false;
    QTest::newRow("find next") << int(V::FindNextAction) << "Show Find Panel" << QKeySequence(QKeySequence::FindNext)
                               << false;
    QTest::newRow("find previous") << int(V::FindPreviousAction) << "Show Find Panel"
                                   << QKeySequence(QKeySequence::FindPrevious) << false;
    QTest::newRow("copy") << int(V::CopyAction) << "Copy" << QKeySequence(QKeySequence::Copy) << false;
    QTest::newRow("paste") << int(V::PasteAction) << "Paste" << QKeySequence(QKeySequence::Paste) << false;
    QTest::newRow("best fit") << int(V::BestFitAction) << "Best Fit" << QKeySequence(QKeySequence::Refresh) << false;
    QTest::newRow("sort ascending") << int(V::SortAscendingAction) << "Sort Ascending" << none << true;
    QTest::newRow("sort descending") << int(V::SortDescendingAction) << "Sort Descending" << none << true;
    QTest::newRow("clear sorting") << int(V::SortNoneAction) << "Clear Sorting" << none << false;
    QTest::newRow("zoom in") << int(V::ZoomInAction) << "Zoom In" << QKeySequence(QKeySequence::ZoomIn) << true;
    QTest::newRow("zoom out") << int(V::ZoomOutAction) << "Zoom Out" << QKeySequence(QKeySequence::ZoomOut) << true;
    QTest::newRow("expand all") << int(V::ExpandAllAction) << "Expand All" << none << false;
    QTest::newRow("collapse all") << int(V::CollapseAllAction) << "Collapse All" << none << false;
    QTest::newRow("group by column") << int(V::GroupByColumnAction) << "Group By This Column" << none << true;
    QTest::newRow("group by box") << int(V::GroupByBoxAction) << "Group By Box" << none << true;
    QTest::newRow("hide column") << int(V::HideColumnAction) << "Hide This Column" << none << false;
    QTest::newRow("field chooser") << int(V::FieldChooserAction) << "Field Chooser" << none << true;
    QTest::newRow("footer") << int(V::FooterAction) << "Footer" << none << false;
    QTest::newRow("group footers") << int(V::GroupFootersAction) << "Group Footers" << none << false;
    QTest::newRow("left") << int(V::AlignLeftAction) << "Left" << none << true;
    QTest::newRow("right") << int(V::AlignRightAction) << "Right" << none << true;
    QTest::newRow("center") << int(V::AlignCenterAction) << "Center" << none << true;
    QTest::newRow("alignment") << int(V::AlignmentGroupAction) << "Alignment" << none << false;
    QTest::newRow("remove row") << int(V::DeleteRowAction) << "Remove Row" << QKeySequence(QKeySequence::Delete)
                                << true;
}

void tst_GridViewCommands::actionTable()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, icon);
    Fixture f;
    // Checked in each data row, so an action added without a row in the table is noticed although
    // no row names it.
    QCOMPARE(f.view()->actions().size(), 26);
    QAction *action = f.action(GridViewBase::ActionType(type));
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
    if (!shortcut.isEmpty())
        QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    QCOMPARE(!action->icon().isNull(), icon);
    // The alignment entry only opens a submenu, so it is checked through its menu. The others must
    // sit on the grid itself, since a shortcut with widget context works only through the widget
    // that carries the action, and must be the grid's children.
    if (type == GridViewBase::AlignmentGroupAction) {
        QMenu *menu = action->menu<QMenu *>();
        QVERIFY(menu);
        QCOMPARE(menuLayoutOf(menu), QStringLiteral("Left,Right,Center"));
    } else {
        QVERIFY(f.grid.actions().contains(action));
        QCOMPARE(action->parent(), &f.grid);
    }
}

void tst_GridViewCommands::actionsGoWithTheView()
{
    Fixture f;
    // QPointer turns null when its object is destroyed, so the list can be checked after the view
    // that owned the actions is gone.
    QList<QPointer<QObject>> actions;
    for (QAction *a : std::as_const(f.view()->actions()))
        actions.append(a);
    // A host may delete an action it was handed.
    delete f.action(GridViewBase::FooterAction);
    // A new view replaces the old one: the old view's actions go too, and
    // the grid carries only the new view's shortcuts.
    f.grid.setViewType(Grid::TableViewVertical);
    // The footer action was deleted by hand and is null already. The others turn null only if the
    // old view's end took them along, and that clean-up must cope with the one that is missing.
    for (const QPointer<QObject> &a : actions)
        QVERIFY(!a);
    // 25 is the 26 actions less the alignment entry, which is not put on the grid. Actions left
    // over from the old view would push the number up.
    QCOMPARE(f.grid.actions().size(), 25);

    // The copy shortcut reaches the view through the grid.
    f.view()->setModel(&f.model);
    f.select(0, 0, 0, 1);
    QGuiApplication::clipboard()->clear();
    f.action(GridViewBase::CopyAction)->trigger();
    // The view is turned now, so the two columns of one record stand below each other, and the
    // break between them is a line feed where the horizontal view would put a tab.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("r0c0\nr0c1"));
}

void tst_GridViewCommands::summaryMenu()
{
    Fixture f;
    QHash<GridSummary::SummaryType, QAction *> entries;
    // The caller owns the returned menu even though it has the viewport as parent. The pointer is
    // declared after the fixture, so the menu is deleted first and leaves its parent's child list
    // before the grid goes.
    std::unique_ptr<QMenu> menu(f.view()->createSummaryContextMenu(entries));
    QCOMPARE(menuLayoutOf(menu.get()), QStringLiteral("Sum,Min,Max,Count,Average,|,None"));
    QCOMPARE(menu->parent(), GridViewport::get(&f.grid));
    // Six entries for seven parts of the menu: the separator is not in the hash.
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries.value(GridSummary::Avg)->text(), QStringLiteral("Average"));
    QCOMPARE(entries.value(GridSummary::None_)->text(), QStringLiteral("None"));
    QVERIFY(entries.value(GridSummary::None_)->icon().isNull());
    for (QAction *a : std::as_const(entries))
        QVERIFY(a->isCheckable());
    // The magenta of the pictures is see-through.
    const QPixmap source(QStringLiteral(":/res/Grid/summaryMenuSum.png"));
    // A picture that failed to load would be empty, and the pixel loops below would then compare
    // nothing.
    QVERIFY(!source.isNull());
    const QImage raw = source.toImage();
    // Asking for the pixmap in the source's own size lets both images be compared at the same x
    // and y.
    const QImage shown = entries.value(GridSummary::Sum)->icon().pixmap(source.size()).toImage();
    int magenta = 0;
    for (int y = 0; y < raw.height(); ++y) {
        for (int x = 0; x < raw.width(); ++x) {
            if (raw.pixelColor(x, y) == QColor(Qt::magenta)) {
                ++magenta;
                QCOMPARE(shown.pixelColor(x, y).alpha(), 0);
            } else {
                // The other half of the rule: a pixel that is not magenta must stay visible unless
                // it was transparent in the source. Without it, a fully transparent icon would
                // pass.
                QVERIFY(shown.pixelColor(x, y).alpha() > 0 || raw.pixelColor(x, y).alpha() == 0);
            }
        }
    }
    // Proves that the picture held magenta at all; otherwise the check of see-through pixels would
    // never have run.
    QVERIFY(magenta > 0);
}

void tst_GridViewCommands::contextMenuStates_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("target");
    // visible/enabled/checked (a hidden action reads as disabled) for: find, filter, zoom in, zoom out, expand
    // all, sort ascending, hide column, group by column, alignment, left,
    // right, center, remove row.
    QTest::addColumn<QString>("states");
    // Read by position: "v--" in fifth place is expand all, disabled as nothing is grouped.
    // Sorting, hiding, grouping and alignment need a column and removing needs a row, so with no
    // target they are visible but disabled. Zoom, find and filter need no target.
    QTest::newRow("empty space") << "" << "" << "ve-,ve-,ve-,ve-,v--,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    // A header brings sorting, hiding, grouping and alignment to life. The eleventh place reads
    // "vec" because column 1 is right-aligned by the test's setup.
    QTest::newRow("header of a right-aligned column")
        << "" << "header" << "ve-,ve-,ve-,ve-,v--,ve-,ve-,ve-,ve-,ve-,vec,ve-,v--";
    // A cell enables alignment but not sorting, hiding or grouping, which want a header. "row" in
    // the target enables the last place, and "center" moves the check mark from the eleventh place
    // to the twelfth.
    QTest::newRow("cell of a centred column on a row")
        << "center" << "cell,row" << "ve-,ve-,ve-,ve-,v--,v--,v--,v--,ve-,ve-,ve-,vec,ve-";
    QTest::newRow("find and filter off")
        << "nofind,nofilter" << "" << "---,---,ve-,ve-,v--,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    // At a limit only the zoom action that would go past it is disabled: 3.0 stops zooming in, and
    // 0.25 in the next row stops zooming out. Switching zoom off hides both instead.
    QTest::newRow("at the largest zoom") << "zoom3" << "" << "ve-,ve-,v--,ve-,v--,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    QTest::newRow("at the smallest zoom") << "zoom0.25" << "" << "ve-,ve-,ve-,v--,v--,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    QTest::newRow("zoom off") << "nozoom" << "" << "ve-,ve-,---,---,v--,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    QTest::newRow("grouped") << "grouped" << "" << "ve-,ve-,ve-,ve-,ve-,v--,v--,v--,v--,ve-,ve-,ve-,v--";
    QTest::newRow("header, sorting and hiding off")
        << "nosort,nohide" << "header" << "ve-,ve-,ve-,ve-,v--,v--,v--,ve-,ve-,ve-,vec,ve-,v--";
    // The view's options allow sorting and grouping here and the column refuses them, so the two
    // are disabled while hiding, which the column doesn't refuse, stays enabled.
    QTest::newRow("header, the column refuses sorting and grouping")
        << "columnnosort,columnnogroup" << "header" << "ve-,ve-,ve-,ve-,v--,v--,ve-,v--,ve-,ve-,vec,ve-,v--";
    // An option that is off hides the action even though a row is under the pointer; a missing row
    // only disables it.
    QTest::newRow("row, removing off") << "noremove" << "row" << "ve-,ve-,ve-,ve-,v--,v--,v--,v--,v--,ve-,ve-,ve-,---";
}

void tst_GridViewCommands::contextMenuStates()
{
    QFETCH(QString, setup);
    QFETCH(QString, target);
    QFETCH(QString, states);
    Fixture f;
    GridViewOptions *o = f.view()->options();
    GridColumn *c1 = f.column(1);
    // The options a data row can switch off, and the zoom factor, are set outright first, so an
    // expected state depends on the row's steps and not on the defaults.
    o->setFindEnabled(true);
    o->setFilterEnabled(true);
    o->setZoomEnabled(true);
    o->setZoomFactor(1.0);
    o->setRowRemoveEnabled(true);
    // Column 1 is right-aligned in the rows without a target too. These expect no check mark, so
    // they show that the mark follows the target and not merely a column's alignment.
    c1->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Empty parts are skipped, so an empty setup yields no steps. A step with an unknown name
    // fails the test instead of being passed over.
    const QStringList steps = setup.split(u',', Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == QLatin1String("center"))
            c1->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (step == QLatin1String("nofind"))
            o->setFindEnabled(false);
        else if (step == QLatin1String("nofilter"))
            o->setFilterEnabled(false);
        else if (step == QLatin1String("zoom3"))
            o->setZoomFactor(3.0);
        else if (step == QLatin1String("zoom0.25"))
            o->setZoomFactor(0.25);
        else if (step == QLatin1String("nozoom"))
            o->setZoomEnabled(false);
        else if (step == QLatin1String("grouped"))
            f.column(0)->setGroupIndex(0);
        else if (step == QLatin1String("nosort"))
            o->setSortEnabled(false);
        else if (step == QLatin1String("nohide"))
            o->setColumnHidingEnabled(false);
        else if (step == QLatin1String("columnnosort"))
            c1->setSortEnabled(false);
        else if (step == QLatin1String("columnnogroup"))
            c1->setGroupingEnabled(false);
        else if (step == QLatin1String("noremove"))
            o->setRowRemoveEnabled(false);
        else
            QFAIL(qPrintable(step));
    }

    TargetTableView *view = f.view();
    // A header target names its column as well, the way a cell does, so alignment works from both.
    // The row is independent of them and is grid row 2 when asked for.
    view->header = target.contains(QLatin1String("header")) ? c1 : nullptr;
    view->column = (target.contains(QLatin1String("header")) || target.contains(QLatin1String("cell"))) ? c1 : nullptr;
    view->rowIndex = target.contains(QLatin1String("row")) ? 2 : -1;

    // Stale states from an earlier menu must not leak: check every action.
    for (QAction *a : std::as_const(view->actions())) {
        // Flipping comes after the setup, so an action that the menu code forgets to set shows up
        // with the wrong state rather than with one that happens to be right.
        a->setEnabled(!a->isEnabled());
    }

    QString seen;
    QString layout;
    QPointer<QMenu> shown;
    int calls = 0;
    // States, layout and the menu pointer are taken while the signal runs, since the menu is gone
    // once the call returns. Marking the event handled keeps the menu from opening, which would
    // otherwise wait for input.
    QObject::connect(view, &GridViewBase::contextMenu, view, [&](ContextMenuEventArgs *args) {
        ++calls;
        QCOMPARE(args->view(), static_cast<GridViewBase *>(view));
        shown = args->contextMenu();
        layout = menuLayoutOf(args->contextMenu());
        // The order must match the thirteen places of the expected string. Changing one without
        // the other shifts the states against their actions.
        const GridViewBase::ActionType order[] = {
            GridViewBase::FindAction,          GridViewBase::FilterAction,      GridViewBase::ZoomInAction,
            GridViewBase::ZoomOutAction,       GridViewBase::ExpandAllAction,   GridViewBase::SortAscendingAction,
            GridViewBase::HideColumnAction,    GridViewBase::GroupByColumnAction, GridViewBase::AlignmentGroupAction,
            GridViewBase::AlignLeftAction,     GridViewBase::AlignRightAction,  GridViewBase::AlignCenterAction,
            GridViewBase::DeleteRowAction,
        };
        QStringList parts;
        for (GridViewBase::ActionType type : order) {
            const QAction *a = view->actions().value(type);
            // Three characters per action. A visible, enabled action without a check mark gives
            // "ve-"; a hidden one gives "---".
            parts.append(QString(a->isVisible() ? u'v' : u'-') + (a->isEnabled() ? u'e' : u'-')
                         + (a->isChecked() ? u'c' : u'-'));
        }
        seen = parts.join(u',');
        // The sort entries go together, and with them the filter editor.
        QCOMPARE(view->actions().value(GridViewBase::SortNoneAction)->isEnabled(),
                 view->actions().value(GridViewBase::SortAscendingAction)->isEnabled());
        QCOMPARE(view->actions().value(GridViewBase::SortDescendingAction)->isEnabled(),
                 view->actions().value(GridViewBase::SortAscendingAction)->isEnabled());
        QCOMPARE(view->actions().value(GridViewBase::FilterEditorAction)->isVisible(),
                 view->actions().value(GridViewBase::FilterAction)->isVisible());
        args->setHandled(true);
    });
    view->showContextMenu(QPoint(5, 5));
    QCOMPARE(calls, 1);
    QCOMPARE(seen, states);
    // The same layout is expected for each data row: a refused or switched-off action changes its
    // state but keeps its place in the menu.
    QCOMPARE(layout, QStringLiteral("Show Find Panel,|,Filter,Filter Editor...,|,Sort Ascending,Sort Descending,"
                                    "Clear Sorting,|,Best Fit,Zoom In,Zoom Out,|,Expand All,Collapse All,"
                                    "Group By This Column,Group By Box,|,Hide This Column,Field Chooser,|,Footer,"
                                    "Group Footers,Alignment,|,Remove Row"));
    // A handled menu is never shown and is gone afterwards; the context
    // primitive is forgotten with it.
    QVERIFY(!shown);
    QVERIFY(!view->contextPrimitive());
}

void tst_GridViewCommands::contextMenuFromTheViewport()
{
    Fixture f;
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    int menus = 0;
    QObject::connect(f.view(), &GridViewBase::contextMenu, f.view(), [&](ContextMenuEventArgs *args) {
        ++menus;
        args->setHandled(true);
    });
    GridViewport *viewport = GridViewport::get(&f.grid);
    // A point halfway across and five pixels above the bottom edge. The event carries it both in
    // viewport and in global coordinates.
    const QPoint pos(viewport->width() / 2, viewport->height() - 5);
    // The event is sent, not posted, so it has been dealt with when sendEvent returns and the
    // count can be read at once.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
    QCOMPARE(menus, 1);
    // The options can turn the view's menu off.
    f.view()->options()->setMainMenuDisabled(true);
    // A new event object, so the accepted state left behind by the first delivery plays no part.
    QContextMenuEvent again(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &again);
    QCOMPARE(menus, 1);
}

void tst_GridViewCommands::contextMenuRunsUnlessHandled()
{
    Fixture f;
    f.grid.resize(400, 300);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    TargetTableView *view = f.view();
    view->options()->setRowRemoveEnabled(true);
    view->options()->setSelectionPolicy(GridViewOptions::RowSelection);
    view->rowIndex = 3;
    // The receiver adds an entry of its own; the running menu shows it, and
    // "Remove Row" chosen from it removes the row the menu was opened on.
    bool sawOwnEntry = false;
    // This receiver leaves the event unhandled, so the menu really runs and showContextMenu
    // doesn't return until it closes.
    QObject::connect(view, &GridViewBase::contextMenu, view, [&](ContextMenuEventArgs *args) {
        args->contextMenu()->addAction(QStringLiteral("Own entry"));
    });
    // The timer is set before the menu opens, because the call that opens it blocks. Its shot
    // arrives in the menu's own event loop, and that is where the keyboard input must come from.
    QTimer::singleShot(0, view, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // addAction appends, so the receiver's entry stands after the built-in ones.
        sawOwnEntry = menu->actions().last()->text() == QLatin1String("Own entry");
        // Making the entry active and pressing Return chooses it the way a user would, which also
        // closes the menu and lets the blocked call go on.
        menu->setActiveAction(view->actions().value(GridViewBase::DeleteRowAction));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    view->showContextMenu(QPoint(10, 10));
    QVERIFY(sawOwnEntry);
    QCOMPARE(f.model.rowCount(), 9);
    // Of ten rows nine are left, and row 3 now shows what was row 4. That is the row the menu was
    // opened on, though the test never focused it.
    QCOMPARE(f.model.index(3, 0).data().toString(), QStringLiteral("r4c0"));
    QCOMPARE(f.model.submits, 1);
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_GridViewCommands::contextMenuReceiverDeletesGrid()
{
    RecordingModel model;
    fill(&model, 3, 2);
    // Created on the heap because the receiver deletes it in the middle of the call. The model is
    // a local declared earlier and outlives the grid.
    auto *grid = new TargetGrid;
    grid->view()->setModel(&model);
    QPointer<QMenu> menu;
    // The grid is the connection's context, so the connection ends with it. The menu pointer must
    // be taken before the delete, as the menu is expected to go with the grid.
    QObject::connect(grid->view(), &GridViewBase::contextMenu, grid, [&](ContextMenuEventArgs *args) {
        menu = args->contextMenu();
        delete grid;
    });
    QPointer<TargetGrid> guard(grid);
    // The view that runs this call is destroyed before the call ends. After the signal, the code
    // must notice that and touch no member any more.
    grid->view()->showContextMenu(QPoint(1, 1));
    QVERIFY(!guard);
    QVERIFY(!menu);
}

void tst_GridViewCommands::menuEntryReplacesTheView()
{
    Fixture f;
    f.grid.resize(300, 200);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QPointer<GridViewBase> old = f.view();
    QObject::connect(f.view(), &GridViewBase::contextMenu, f.view(), [&](ContextMenuEventArgs *args) {
        QAction *own = args->contextMenu()->addAction(QStringLiteral("Turn"));
        // The grid, not the view, is the context here. The entry destroys the view while its own
        // menu is still unwinding, and the grid is the object that survives this.
        QObject::connect(own, &QAction::triggered, &f.grid, [&] { f.grid.setViewType(Grid::TableViewVertical); });
    });
    // The grid is the timer's context for the same reason: the view doesn't last to the end of the
    // test.
    QTimer::singleShot(0, &f.grid, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    f.view()->showContextMenu(QPoint(10, 10));
    QVERIFY(!old);
    QVERIFY(f.grid.rootView());
    // The new view has the full set of actions, so nothing was lost when the old view's actions
    // went during its own menu.
    QCOMPARE(f.grid.rootView()->actions().size(), 26);
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_GridViewCommands::contextSlots()
{
    Fixture f;
    TargetTableView *view = f.view();
    GridColumn *c0 = f.column(0);
    GridColumn *c2 = f.column(2);
    // The bottom flag is there to show that changing the horizontal alignment leaves the vertical
    // one alone.
    c2->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);

    // Outside a running menu there is no context primitive: nothing moves.
    view->header = c0;
    view->column = c2;
    // The slots are called by name through the meta-object. The check around the call only says
    // that the slot was found and invoked; what it did, or did not do, is compared below.
    QVERIFY(QMetaObject::invokeMethod(view, "sortDescending"));
    QVERIFY(QMetaObject::invokeMethod(view, "alignLeftAct"));
    QCOMPARE(c0->sortOrder(), Zarvel::SortNone);
    QCOMPARE(c2->textAlignment(), Qt::AlignRight | Qt::AlignBottom);

    // Inside the menu: sorting acts on the header, alignment on the header
    // or cell; the vertical part of the alignment stays.
    QObject::connect(view, &GridViewBase::contextMenu, view, [&](ContextMenuEventArgs *args) {
        QVERIFY(QMetaObject::invokeMethod(view, "sortDescending"));
        QVERIFY(QMetaObject::invokeMethod(view, "alignCenterAct"));
        QVERIFY(QMetaObject::invokeMethod(view, "groupByColumn"));
        args->setHandled(true);
    });
    // Called directly through the using declaration of the test's view. The receiver works inside
    // this call, while the context primitive is set, and handles the event so that no menu opens.
    view->execContextMenu(QPoint(2, 2));
    QCOMPARE(c0->sortOrder(), Zarvel::SortDescending);
    // Header and column differ on purpose: sorting and grouping went to column 0, the header, and
    // alignment to column 2. Right became centred, and bottom stayed.
    QCOMPARE(c2->textAlignment(), Qt::AlignHCenter | Qt::AlignBottom);
    QCOMPARE(view->groupColumnCount(), 1);
    QCOMPARE(view->groupColumnByIndex(0), c0);

    // Group footers: any place other than hidden turns them off.
    GridViewOptions *o = view->options();
    // The first call hides the footers and the second brings them back as a row footer. Then
    // another starting value is cast from a number, and that too goes to hidden.
    o->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    QVERIFY(QMetaObject::invokeMethod(view, "showHideGroupFooters"));
    QCOMPARE(o->groupSummaryPlace(), GridViewLayoutOptions::SummaryHidden);
    QVERIFY(QMetaObject::invokeMethod(view, "showHideGroupFooters"));
    QCOMPARE(o->groupSummaryPlace(), GridViewLayoutOptions::SummaryRowFooter);
    o->setGroupSummaryPlace(GridViewLayoutOptions::GroupSummaryPlace(1));
    QVERIFY(QMetaObject::invokeMethod(view, "showHideGroupFooters"));
    QCOMPARE(o->groupSummaryPlace(), GridViewLayoutOptions::SummaryHidden);

    // Zoom stays within its limits.
    o->setZoomEnabled(true);
    // 2.9 is just below the upper limit, so the first step ends at exactly 3.0 and the second
    // changes nothing.
    o->setZoomFactor(2.9);
    view->zoomIn();
    QCOMPARE(o->zoomFactor(), 3.0);
    view->zoomIn();
    QCOMPARE(o->zoomFactor(), 3.0);
}

void tst_GridViewCommands::clipboardText_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QList<QPoint>>("cells"); // (column, row)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // The head ends inside an open cell and the tail begins by closing one. An expected html is
    // therefore only what stands between: inner cells with their separators, without the first
    // opening and the last closing tag.
    const QString head = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");
    const QString tail = QStringLiteral("</td></tr></table></html>");
    QTest::newRow("block of two rows and three columns")
        << false << QList<QPoint>{ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } }
        << "a\tb\tc\nd\te\tf" << head + "a</td><td>b</td><td>c</td></tr><tr><td>d</td><td>e</td><td>f" + tail;
    // The same six cells as in the row before, but each column becomes a line: "a" and "d" come
    // from column 0 of two records and now stand side by side.
    QTest::newRow("turned view follows the screen")
        << true << QList<QPoint>{ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } }
        << "a\td\nb\te\nc\tf" << head + "a</td><td>d</td></tr><tr><td>b</td><td>e</td></tr><tr><td>c</td><td>f" + tail;
    // The text form keeps the break as it is, so "one\ntwo" reads as two lines there. The html
    // form writes <br>, and the style in the head tells the spreadsheet to keep it within one
    // cell.
    QTest::newRow("line break stays in its cell")
        << false << QList<QPoint>{ { 0, 2 }, { 1, 2 } } << "one\ntwo\tx" << head + "one<br>two</td><td>x" + tail;
    // Text is passed on unchanged, including the tab inside the second value. In the html the
    // characters < > & and the double quote become entities, while the single quote and the tab
    // stay.
    QTest::newRow("markup and quotes are escaped in the html only")
        << false << QList<QPoint>{ { 0, 3 }, { 1, 3 } } << "<script>alert('&')</script>\t\"q\"\tr"
        << head + "&lt;script&gt;alert('&amp;')&lt;/script&gt;</td><td>&quot;q&quot;\tr" + tail;
    // A repeated index makes no second cell; its text is added to the cell that is there, giving
    // "aa".
    QTest::newRow("the same cell twice adds to it")
        << false << QList<QPoint>{ { 0, 0 }, { 0, 0 } } << "aa" << head + "aa" + tail;
    // No indexes give empty text, while the html still holds a table with one empty cell.
    QTest::newRow("nothing") << false << QList<QPoint>{} << "" << head + tail;
}

void tst_GridViewCommands::clipboardText()
{
    QFETCH(bool, vertical);
    QFETCH(QList<QPoint>, cells);
    QFETCH(QString, text);
    QFETCH(QString, html);
    Fixture f(4, 3);
    const char *values[4][3] = { { "a", "b", "c" }, { "d", "e", "f" }, { "one\ntwo", "x", "y" },
                                 { "<script>alert('&')</script>", "\"q\"\tr", "z" } };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            f.model.setData(f.model.index(r, c), QString::fromUtf8(values[r][c]));
    }
    if (vertical) {
        // Turning the view creates a new one that knows no model, so the model has to be set
        // again.
        f.grid.setViewType(Grid::TableViewVertical);
        f.view()->setModel(&f.model);
    }
    QList<QModelIndex> indexes;
    // The point's x is the column and its y the row, whereas index() wants the row first.
    for (const QPoint &p : cells)
        indexes.append(f.model.index(p.y(), p.x()));
    QMimeData data;
    // Works on a plain mime object, without selection or clipboard, so the order of the cells
    // comes from the view's layout alone.
    f.view()->addTextToMimeData(&data, indexes);
    QCOMPARE(data.text(), text);
    QCOMPARE(data.html(), html);
}

void tst_GridViewCommands::copyPutsThreeForms()
{
    Fixture f(5, 3);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    // No selection: the clipboard keeps what it had.
    f.view()->copy();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    // Rows 1 to 2 and columns 1 to 2, a block that starts at neither edge, so cells outside the
    // selection would show up in the text.
    f.select(1, 2, 1, 2);
    f.view()->copy();
    const QMimeData *data = clipboard->mimeData();
    QCOMPARE(data->text(), QStringLiteral("r1c1\tr1c2\nr2c1\tr2c2"));
    QVERIFY(data->html().contains(QLatin1String("<td>r2c1</td><td>r2c2</td>")));
    // The third form is the one Qt's item models use for their own drag and drop, and with it a
    // paste can put values back without going through text.
    QVERIFY(data->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")));
}

// The user's order: columns as they show, hidden ones left out, rows in
// the sorted order.
void tst_GridViewCommands::copyFollowsTheScreen()
{
    Fixture f(5, 3);
    // Column 2 moves to the front and column 1 is hidden, so the screen shows c2, c0. Sorted
    // descending by column 0, the rows run r4, r3 and so on.
    f.column(2)->setVisualIndex(0);
    f.column(1)->setVisible(false);
    f.column(0)->setSortOrder(Zarvel::SortDescending);
    // The range spans all three columns and the first two rows as sorted, which are r4 and r3. The
    // hidden column lies within it and must still be left out.
    f.select(0, 1, 0, 2);
    f.view()->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("r4c2\tr4c0\nr3c2\tr3c0"));
    QVERIFY(data->html().contains(QLatin1String("<tr><td>r4c2</td><td>r4c0</td></tr><tr><td>r3c2</td><td>r3c0</td>")));
    // The model's own formats carry the same cells.
    QStandardItemModel target(0, 3);
    // A plain Qt model reads the data here, so the formats are checked against Qt's own decoding
    // and not against the grid's paste.
    QVERIFY(target.dropMimeData(data, Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(target.rowCount(), 2);
    QStringList cells;
    for (int r = 0; r < target.rowCount(); ++r) {
        for (int c = 0; c < target.columnCount(); ++c)
            cells << target.index(r, c).data().toString();
    }
    // The cells are looked for by text and not by position, as only their presence matters here.
    // No text containing "c1" may be among them, since that column was hidden.
    QVERIFY2(!cells.join(u' ').contains(QLatin1String("c1")), qPrintable(cells.join(u' ')));
    QVERIFY(cells.contains(QStringLiteral("r4c2")) && cells.contains(QStringLiteral("r3c0")));
}

// The model's formats are made when asked; until then a change that moves the
// copied cells keeps them right, and a change of a copied value drops them
// (the text forms hold the copy).
void tst_GridViewCommands::copiedModelFormatsHoldTheCopy()
{
    const QString list = QStringLiteral("application/x-qabstractitemmodeldatalist");
    // Drops the data into an empty three-column model and lists what arrives, row by row. A
    // refused drop returns an empty list, which then fails the comparison with the copied cells.
    const auto decoded = [](const QMimeData *data) {
        QStandardItemModel target(0, 3);
        QStringList cells;
        if (!target.dropMimeData(data, Qt::CopyAction, 0, 0, QModelIndex()))
            return cells;
        for (int r = 0; r < target.rowCount(); ++r) {
            for (int c = 0; c < target.columnCount(); ++c)
                cells << target.index(r, c).data().toString();
        }
        return cells;
    };
    const QStringList copied{ "r1c0", "r1c1", "r1c2", "r2c0", "r2c1", "r2c2" };
    Fixture f(5, 3);
    QClipboard *clipboard = QGuiApplication::clipboard();

    f.select(1, 2, 0, 2);
    f.view()->copy();
    // The rows are now new, r0, r1, r2, r3, r4. Removing row 4 takes out r3, below the copy, and
    // the setData hits the new row. The copied cells moved from rows 1 and 2 to 2 and 3 but kept
    // their values.
    f.model.insertRow(0, QList<QStandardItem *>{ new QStandardItem("new") });
    f.model.removeRow(4);
    f.model.setData(f.model.index(0, 1), QStringLiteral("elsewhere"));
    QVERIFY(clipboard->mimeData()->hasFormat(list));
    QCOMPARE(decoded(clipboard->mimeData()), copied);

    f.select(1, 2, 0, 2);
    f.view()->copy();
    const QString text = clipboard->mimeData()->text();
    // Row 2 belongs to the new selection of rows 1 and 2, so this changes a copied value. The
    // formats were not made yet and can no longer show the copy, so they are withdrawn, while the
    // text was written at copy time and stays.
    f.model.setData(f.model.index(2, 1), QStringLiteral("changed"));
    QVERIFY(!clipboard->mimeData()->hasFormat(list));
    QCOMPARE(clipboard->mimeData()->text(), text);

    // Asked for before the change, the formats hold the copy after it.
    f.view()->copy();
    QVERIFY(clipboard->mimeData()->hasFormat(list));
    // Asking for the data is what makes the formats. From then on they are fixed bytes, so the
    // change that follows can't reach them.
    const QByteArray made = clipboard->mimeData()->data(list);
    QVERIFY(!made.isEmpty());
    f.model.setData(f.model.index(2, 1), QStringLiteral("again"));
    QCOMPARE(clipboard->mimeData()->data(list), made);
}

// A copy whose screen order breaks each row into pieces (a column moved to
// the front, one hidden) keeps every copied cell for the model's formats,
// made after rows were inserted above it.
void tst_GridViewCommands::copiedModelFormatsAfterReorderedColumns()
{
    const QString list = QStringLiteral("application/x-qabstractitemmodeldatalist");
    Fixture f(6, 4);
    f.column(3)->setVisualIndex(0);
    f.column(1)->setVisible(false);
    f.select(1, 3, 0, 3);
    f.view()->copy();
    QClipboard *clipboard = QGuiApplication::clipboard();
    // On screen the order is c3, c0, c2. In the model these are not neighbours in that order, so
    // each row falls into separate pieces that must all be tracked.
    QCOMPARE(clipboard->mimeData()->text(), QStringLiteral("r1c3\tr1c0\tr1c2\nr2c3\tr2c0\tr2c2\nr3c3\tr3c0\tr3c2"));
    f.model.insertRow(0, QList<QStandardItem *>{ new QStandardItem("new") });
    // Row 2 is where r1 stands after the first insertion, so the second row goes in directly above
    // the copy, at its edge. The copied rows end up at 3 to 5.
    f.model.insertRow(2, QList<QStandardItem *>{ new QStandardItem("between") });
    QVERIFY(clipboard->mimeData()->hasFormat(list));
    QStandardItemModel target(0, 4);
    QVERIFY(target.dropMimeData(clipboard->mimeData(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(target.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Values return to their model columns and not to screen order: r1c0 lands in column 0
            // of the first row. Column 1 was hidden and comes out empty.
            const QString expected = c == 1 ? QString() : QStringLiteral("r%1c%2").arg(r + 1).arg(c);
            QCOMPARE(target.index(r, c).data().toString(), expected);
        }
    }
}

void tst_GridViewCommands::pasteRoundTrip_data()
{
    QTest::addColumn<bool>("acceptDrops");
    QTest::newRow("model data") << true;
    QTest::newRow("text") << false;
}

void tst_GridViewCommands::pasteRoundTrip()
{
    QFETCH(bool, acceptDrops);
    // Source and target are separate grids with separate models, so the clipboard is the only way
    // from one to the other. Both are filled by the same scheme, so the texts repeat and position
    // tells pasted rows from old ones.
    Fixture source(4, 3);
    source.select(1, 2, 0, 2);
    source.view()->copy();

    Fixture target(3, 3);
    target.model.acceptDrops = acceptDrops;
    target.focusRow(0);
    target.view()->paste();
    // Inserted below the focused row, every cell where it was copied from.
    QCOMPARE(target.model.rowCount(), 5);
    // The two rows in the middle, r1c0 and r2c0, are the pasted ones; the last two are the
    // target's own rows, pushed down by two.
    QCOMPARE(target.column0(), (QStringList{ "r0c0", "r1c0", "r2c0", "r1c0", "r2c0" }));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(target.model.index(r, c).data().toString(), QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    QCOMPARE(target.model.index(3, 2).data().toString(), QStringLiteral("r1c2"));
    QCOMPARE(target.model.submits, 1);
}

void tst_GridViewCommands::pasteTextRowsAndCells()
{
    Fixture f(8, 3);
    f.model.acceptDrops = false;
    // An auto-value column is filled by the model, never from the paste.
    f.view()->getDataBinding(f.column(2))->setAutoValue(true);
    // The focus on row 5 puts the two pasted rows at 6 and 7, and the old row 6 moves on to 8.
    f.focusRow(5);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\nd\te\n"));
    f.view()->paste();
    QCOMPARE(f.model.rowCount(), 10);
    QCOMPARE(f.model.index(6, 0).data().toString(), QStringLiteral("a"));
    QCOMPARE(f.model.index(6, 1).data().toString(), QStringLiteral("b"));
    // An invalid value, not an empty string, shows that the "c" of the paste was never written to
    // the auto-value column.
    QVERIFY(!f.model.index(6, 2).data().isValid());
    QCOMPARE(f.model.index(7, 0).data().toString(), QStringLiteral("d"));
    QCOMPARE(f.model.index(7, 1).data().toString(), QStringLiteral("e"));
    // The line break every spreadsheet ends its copy with makes no row.
    QCOMPARE(f.model.index(8, 0).data().toString(), QStringLiteral("r6c0"));
    QCOMPARE(f.model.submits, 1);

    // Line ends of CR LF leave no CR in the cells; an empty line inside
    // the text stays a row.
    f.focusRow(0);
    // Split at its line ends this gives "x" and "y", an empty line, and "z": three rows, so ten
    // become thirteen. The last line end adds none.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\r\n\r\nz\r\n"));
    f.view()->paste();
    QCOMPARE(f.model.rowCount(), 13);
    QCOMPARE(f.model.index(1, 0).data().toString(), QStringLiteral("x"));
    QCOMPARE(f.model.index(1, 1).data().toString(), QStringLiteral("y"));
    QCOMPARE(f.model.index(2, 0).data().toString(), QString());
    QCOMPARE(f.model.index(3, 0).data().toString(), QStringLiteral("z"));
    QCOMPARE(f.model.index(4, 0).data().toString(), QStringLiteral("r1c0"));
    QCOMPARE(f.model.submits, 2);

    // Nothing on the clipboard: nothing happens.
    QGuiApplication::clipboard()->clear();
    f.view()->paste();
    QCOMPARE(f.model.rowCount(), 13);
    QCOMPARE(f.model.submits, 2);
}

void tst_GridViewCommands::pasteHostileText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("10 MB, 200 cells a line") << "wide";
    QTest::newRow("10 MB of one line") << "oneline";
    QTest::newRow("quotes and tabs") << "quotes";
    QTest::newRow("html with a script only") << "html";
}

void tst_GridViewCommands::pasteHostileText()
{
    QFETCH(QString, kind);
    Fixture f(2, 3);
    f.model.acceptDrops = false;
    // The focus is on the last row, so the pasted rows start at row 2 and the two old rows must
    // come out untouched.
    f.focusRow(1);
    // Allocated on the heap because the clipboard takes ownership in setMimeData.
    auto *data = new QMimeData;
    int lines = 0;
    if (kind == QLatin1String("wide") || kind == QLatin1String("oneline")) {
        const bool oneLine = kind == QLatin1String("oneline");
        QString text;
        // A pass adds 1,690 characters, 200 times six plus 490 digits, and one separator. The text
        // can run past 10 MB by at most one pass, and the spare 4,096 covers that without a new
        // allocation.
        text.reserve(10 * 1024 * 1024 + 4096);
        while (text.size() < 10 * 1024 * 1024) {
            for (int i = 0; i < 200; ++i) {
                // No tab follows the number, so it runs into the next quote. The cells therefore
                // read "x then y" then 0"x, which is what the checks at the end expect.
                text += QLatin1String("\"x\ty\"\t");
                text += QString::number(i);
            }
            if (!oneLine) {
                // Each pass ends its own line, so the count of passes is the count of rows the
                // paste should make.
                text += u'\n';
                ++lines;
            } else {
                text += u'\t';
            }
        }
        // The break after the last line makes no line of its own.
        if (oneLine)
            lines = 1;
        data->setText(text);
    } else if (kind == QLatin1String("quotes")) {
        // Two lines. The first splits into three cells, with the quotes kept as text. The second
        // has four empty cells and then a pair of quotes in the fifth, past the grid's three
        // columns, so it must be dropped.
        data->setText(QStringLiteral("\"a\tb\"\t'c'\n\t\t\t\t\"\"\n"));
        lines = 2;
    } else {
        // There is html but no plain text, so the count of lines stays 0: no rows are expected and
        // no submit either.
        data->setHtml(QStringLiteral("<table><tr><td><script>evil()</script></td></tr></table>"));
    }
    QGuiApplication::clipboard()->setMimeData(data);
    const int before = f.model.setDataCalls;
    f.view()->paste();
    QCOMPARE(f.model.rowCount(), 2 + lines);
    QCOMPARE(f.model.columnCount(), 3);
    QCOMPARE(f.model.submits, kind == QLatin1String("html") ? 0 : 1);
    // Nothing outside the rows the paste made, nothing past the grid.
    QCOMPARE(f.column0().first(), QStringLiteral("r0c0"));
    QCOMPARE(f.column0().at(1), QStringLiteral("r1c0"));
    // At most one write per grid column for each pasted line. With 200 cells or more on a line,
    // this shows that the surplus is dropped before it reaches the model.
    QVERIFY(f.model.setDataCalls - before <= lines * 3);
    if (kind == QLatin1String("quotes")) {
        // Quotes are text: a tab inside them still splits the cell.
        QCOMPARE(f.model.index(2, 0).data().toString(), QStringLiteral("\"a"));
        QCOMPARE(f.model.index(2, 1).data().toString(), QStringLiteral("b\""));
        QCOMPARE(f.model.index(2, 2).data().toString(), QStringLiteral("'c'"));
        QCOMPARE(f.model.index(3, 2).data().toString(), QString());
    }
    if (kind == QLatin1String("wide") || kind == QLatin1String("oneline")) {
        QCOMPARE(f.model.index(2, 0).data().toString(), QStringLiteral("\"x"));
        QCOMPARE(f.model.index(2, 1).data().toString(), QStringLiteral("y\""));
        QCOMPARE(f.model.index(2, 2).data().toString(), QStringLiteral("0\"x"));
    }
}

void tst_GridViewCommands::pasteIntoRefusingModelWritesNothing()
{
    Fixture f(4, 2);
    f.model.acceptDrops = false;
    // The two pasted lines would belong in rows 1 and 2, which exist already. If the paste went on
    // after the refused insertion, it would overwrite them.
    f.model.refuseInsert = true;
    f.focusRow(0);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\nz\tw"));
    const int before = f.model.setDataCalls;
    f.view()->paste();
    // The rows below the focus are not written over.
    QCOMPARE(f.column0(), (QStringList{ "r0c0", "r1c0", "r2c0", "r3c0" }));
    QCOMPARE(f.model.setDataCalls, before);
    // The submit is still made once, although no row came in and no value was written.
    QCOMPARE(f.model.submits, 1);
}

void tst_GridViewCommands::pasteFollowsAParentMovedByAReceiver()
{
    RecordingModel model;
    model.acceptDrops = false;
    model.setColumnCount(1);
    for (int p = 0; p < 3; ++p) {
        auto *parent = new QStandardItem(QStringLiteral("p%1").arg(p));
        // The parent after the pasted-into one has a row more: a stale
        // parent index would find a "made" row there and write over it.
        for (int c = 0; c < (p == 2 ? 5 : 4); ++c)
            parent->appendRow(new QStandardItem(QStringLiteral("p%1k%2").arg(p).arg(c)));
        model.appendRow(parent);
    }
    TargetGrid grid;
    // The view is rooted at p1, so its grid rows are the children of p1 and a paste inserts under
    // p1, not at the top level.
    grid.view()->setModel(&model, model.index(1, 0));
    GridModelController *c = grid.view()->modelController();
    c->beginUpdate();
    c->setFocusCell(c->getGridRow(0), 0);
    c->endUpdate();
    QCOMPARE(c->focusedRow().modelIndex(0).data().toString(), QStringLiteral("p1k0"));
    // A receiver of the insertion drops the root row above the parent.
    bool once = false;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, grid.view(), [&](const QModelIndex &parent) {
        // An insertion at the top level has no valid parent and is ignored. The flag limits the
        // removal to one, since a second would take out p1 itself.
        if (once || !parent.isValid())
            return;
        once = true;
        // Removing p0 moves p1 from row 1 to row 0 before the paste writes its value. A parent
        // remembered as row 1 would now mean p2.
        model.removeRow(0);
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    grid.view()->paste();
    QVERIFY(once);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("p1"));
    // Fetched after the paste, because the top-level rows have shifted and earlier indexes would
    // name other parents.
    const QModelIndex p1 = model.index(0, 0);
    const QModelIndex p2 = model.index(1, 0);
    QCOMPARE(model.rowCount(p1), 5);
    QCOMPARE(model.index(1, 0, p1).data().toString(), QStringLiteral("x"));
    QCOMPARE(model.rowCount(p2), 5);
    // p2 still has its own five children, and the second is still p2k1. A write through a stale
    // parent would have put "x" there.
    QCOMPARE(model.index(1, 0, p2).data().toString(), QStringLiteral("p2k1"));
}

void tst_GridViewCommands::removeRuns()
{
    Fixture f(12, 2);
    QList<QList<int>> announced;
    QObject::connect(f.view(), &GridViewBase::rowRemoving, f.view(), [&](RowRemovingEventArgs *args) {
        QList<int> rows;
        // Kept as one list per emission, so the test can tell one signal for four rows from four
        // signals for one row each.
        for (int i = 0; i < args->count(); ++i)
            rows.append(args->index(i).row());
        announced.append(rows);
    });
    int passes = 0;
    QObject::connect(&f.model, &QAbstractItemModel::rowsRemoved, f.view(),
                     [&] { passes += f.view()->isUpdating() ? 0 : 1; });
    // Unsorted, and with row 4 given twice. The list is passed by reference and comes back sorted
    // and without duplicates.
    QList<int> rows{ 9, 4, 3, 5, 4 };
    QVERIFY(f.view()->removeModelRows(QModelIndex(), rows));
    QCOMPARE(rows, (QList<int>{ 3, 4, 5, 9 }));
    QCOMPARE(announced, (QList<QList<int>>{ { 3, 4, 5, 9 } }));
    // Two runs, the lower one on screen first. Taking out row 9 leaves the numbers 3 to 5 valid,
    // while the opposite order would have shifted 9 to 6.
    QCOMPARE(f.model.removals, (QList<QPair<int, int>>{ { 9, 1 }, { 3, 3 } }));
    // Both removals inside one batch, then one submit.
    QCOMPARE(passes, 0);
    QCOMPARE(f.model.submits, 1);
    QCOMPARE(f.column0(), (QStringList{ "r0c0", "r1c0", "r2c0", "r6c0", "r7c0", "r8c0", "r10c0", "r11c0" }));
    QVERIFY(f.errors.isEmpty());

    // Selected cells of the same rows count once per row.
    f.select(1, 2, 0, 1);
    f.view()->removeSelectedRows();
    QCOMPARE(f.column0(), (QStringList{ "r0c0", "r6c0", "r7c0", "r8c0", "r10c0", "r11c0" }));
    QCOMPARE(f.model.submits, 2);
    QCOMPARE(announced.last(), (QList<int>{ 1, 2 }));
}

void tst_GridViewCommands::removeVetoAndFailures()
{
    Fixture f(6, 2);
    bool veto = true;
    // The receiver reads the flag on each call, so the same connection first vetoes and later lets
    // removals through.
    QObject::connect(f.view(), &GridViewBase::rowRemoving, f.view(),
                     [&](RowRemovingEventArgs *args) { args->setHandled(veto); });
    QVERIFY(!f.view()->removeRowsByIndex(1, 2));
    QCOMPARE(f.model.rowCount(), 6);
    QVERIFY(f.model.removals.isEmpty());
    QCOMPARE(f.model.submits, 0);
    QVERIFY(f.errors.isEmpty());

    // The model refuses: "Can't remove row.", nothing submitted.
    veto = false;
    f.model.refuseRemove = true;
    // Rows 1 and 4 are not neighbours and make two runs. Only one removal is logged afterwards:
    // the first refusal ends the work and reports a single error.
    QList<int> rows{ 1, 4 };
    QVERIFY(!f.view()->removeModelRows(QModelIndex(), rows));
    QCOMPARE(f.errors, QStringList{ QStringLiteral("Can't remove row.") });
    QCOMPARE(f.model.removals.size(), 1);
    QCOMPARE(f.model.submits, 0);

    // The submit fails: reported, the rows are gone all the same.
    f.model.refuseRemove = false;
    f.model.refuseSubmit = true;
    // The result is false although the row is gone from the model. False therefore doesn't mean
    // that nothing changed; after a failed submit the row count has already dropped.
    QVERIFY(!f.view()->removeRowByIndex(0));
    QCOMPARE(f.errors.last(), QStringLiteral("Can't submit row data to model."));
    QCOMPARE(f.model.rowCount(), 5);

    // Nothing to remove is no failure.
    QVERIFY(f.view()->removeModelIndexes({}));
    // An empty list counts as done, but a row that refers to nothing is a failure.
    QVERIFY(!f.view()->removeRow(GridRow()));
}

void tst_GridViewCommands::removeRowsStopsAtLastRow()
{
    Fixture f(8, 2);
    QVERIFY(f.view()->removeRowsByIndex(5, 10));
    // Ten rows were asked for from row 5, but only 5, 6 and 7 exist, so the count is cut to three.
    QCOMPARE(f.model.removals, (QList<QPair<int, int>>{ { 5, 3 } }));
    QCOMPARE(f.model.rowCount(), 5);
    QVERIFY(f.view()->removeRowsByIndex(0, 0));
    QCOMPARE(f.model.rowCount(), 5);
    // Five rows are left, so 7 lies past the end. A start out of range fails, whereas a count that
    // is too large is only cut and a count of zero succeeds.
    QVERIFY(!f.view()->removeRowsByIndex(7, 1));
}

void tst_GridViewCommands::removeTreeRowsParentByParent()
{
    RecordingModel model;
    for (int p = 0; p < 3; ++p) {
        auto *parent = new QStandardItem(QStringLiteral("p%1").arg(p));
        for (int c = 0; c < 4; ++c)
            parent->appendRow(new QStandardItem(QStringLiteral("p%1k%2").arg(p).arg(c)));
        model.appendRow(parent);
    }
    TargetGrid grid;
    grid.view()->setModel(&model);
    int emissions = 0;
    QObject::connect(grid.view(), &GridViewBase::rowRemoving, grid.view(), [&](RowRemovingEventArgs *) {
        ++emissions;
    });
    const QModelIndex p0 = model.index(0, 0);
    // Taken before the removal. When p1 goes, p2 becomes row 1 and this index no longer names it,
    // so the checks below fetch the parent again.
    const QModelIndex p2 = model.index(2, 0);
    // The root's row 1 goes first and renumbers p2; its children are still
    // found.
    QVERIFY(grid.view()->removeModelIndexes(
        { model.index(3, 0, p2), model.index(1, 0), model.index(0, 0, p2), model.index(2, 0, p0) }));
    // One announcement per parent, not per row: the root, p2 and p0 each get one, and the two rows
    // under p2 share theirs.
    QCOMPARE(emissions, 3);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("p2"));
    QCOMPARE(model.rowCount(model.index(1, 0)), 2);
    // Children 0 and 3 of p2 are gone, so the first one left is p2k1.
    QCOMPARE(model.index(0, 0, model.index(1, 0)).data().toString(), QStringLiteral("p2k1"));
    QCOMPARE(model.rowCount(model.index(0, 0)), 3);
    // Each parent's removal is submitted on its own.
    QCOMPARE(model.submits, 3);
}

void tst_GridViewCommands::removeSkipsGroupRows()
{
    Fixture f(6, 2);
    // Two groups of three: group row, three data rows, group row, ...
    for (int r = 0; r < 6; ++r)
        f.model.setData(f.model.index(r, 1), r < 3 ? QStringLiteral("a") : QStringLiteral("b"));
    f.column(1)->setGroupIndex(0);
    GridModelController *c = f.view()->modelController();
    c->expandAllGroup();
    // Six data rows and two group rows. Grid rows 0 and 4 are the groups, 1 to 3 are r0 to r2, and
    // 5 to 7 are r3 to r5.
    QCOMPARE(c->getGridRowCount(), 8);
    QCOMPARE(c->getGridRow(0).type(), GridRow::GroupRow);
    QCOMPARE(c->getGridRow(4).type(), GridRow::GroupRow);
    // The Delete key on a group row removes no record.
    f.view()->options()->setSelectionPolicy(GridViewOptions::RowSelection);
    f.focusRow(0);
    QVERIFY(QMetaObject::invokeMethod(f.view(), "slot_removeRow"));
    QVERIFY(f.model.removals.isEmpty());
    QCOMPARE(f.model.rowCount(), 6);
    // A span over a group row removes the data rows in it only.
    QVERIFY(f.view()->removeRowsByIndex(3, 3));
    // Grid rows 3, 4 and 5 were r2, the second group's own row and r3. Only the two records went,
    // so grid row numbers can't be used as model rows here.
    QCOMPARE(f.column0(), (QStringList{ "r0c0", "r1c0", "r4c0", "r5c0" }));
}

void tst_GridViewCommands::deleteRowSlot()
{
    Fixture f(6, 2);
    GridViewOptions *o = f.view()->options();
    // Single selection: the Delete key removes the focused row.
    o->setSelectionPolicy(GridViewOptions::RowSelection);
    f.focusRow(2);
    // Goes through the action, so the link from action to slot is tested too; the second half
    // calls the slot directly.
    f.action(GridViewBase::DeleteRowAction)->trigger();
    QCOMPARE(f.column0(), (QStringList{ "r0c0", "r1c0", "r3c0", "r4c0", "r5c0" }));
    // Several rows: the selected ones.
    o->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    // After the first removal, rows 0 and 1 are still r0 and r1. Both go in one call, because with
    // this policy the selection decides and not the focused row alone.
    f.select(0, 1, 0, 1);
    QVERIFY(QMetaObject::invokeMethod(f.view(), "slot_removeRow"));
    QCOMPARE(f.column0(), (QStringList{ "r3c0", "r4c0", "r5c0" }));
}

void tst_GridViewCommands::newRowTransaction()
{
    Fixture f(3, 2);
    GridViewBase *view = f.view();
    GridViewOptions *o = view->options();
    o->setNewRowPlace(Zarvel::AtEnd);

    // A receiver that handles the click adds nothing.
    bool handle = true;
    bool modified = false;
    // Both flags are captured by reference, so the test steers each later click by changing them
    // before it opens the editor.
    QObject::connect(view, &GridViewBase::newRowEditorClicked, view, [&](NewRowEventArgs *args) {
        args->setHandled(handle);
        args->setModified(modified);
    });
    // A handled click counts as success even though no row is added and no editing begins.
    QVERIFY(view->showNewRowEditor());
    QCOMPARE(f.model.rowCount(), 3);
    QVERIFY(!view->isNewRowEditing());

    // Not modified: closing takes the row back.
    handle = false;
    QVERIFY(view->showNewRowEditor());
    QVERIFY(view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 4);
    // The new row is the last of four and has taken the focus.
    QCOMPARE(view->modelController()->focusedRowIndex(), 3);
    // Rows cannot be removed while the new row is being added.
    QVERIFY(!view->removeRowByIndex(0));
    QVERIFY(view->closeNewRowEditor());
    QVERIFY(!view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 3);

    // Modified and the submit fails: reported, the transaction stays.
    modified = true;
    f.model.refuseSubmit = true;
    QVERIFY(view->showNewRowEditor());
    // One value is written straight to the model and one through the controller, so both ways are
    // used while the new row is open.
    f.model.setData(f.model.index(3, 0), QStringLiteral("new"));
    view->modelController()->setModelValue(f.model.index(3, 1), Qt::EditRole, QStringLiteral("new too"));
    QVERIFY(!view->closeNewRowEditor());
    QCOMPARE(f.errors, QStringList{ QStringLiteral("Can't submit row data to model.") });
    QVERIFY(view->isNewRowEditing());

    // The submit goes through: the row stays.
    f.model.refuseSubmit = false;
    // Remembered here because the refused attempt was counted too; the retry must add exactly one.
    const int submits = f.model.submits;
    QVERIFY(view->closeNewRowEditor());
    QVERIFY(!view->isNewRowEditing());
    QCOMPARE(f.model.rowCount(), 4);
    QCOMPARE(f.model.submits, submits + 1);

    // No new row where the options put none.
    o->setNewRowPlace(Zarvel::AtNone);
    QVERIFY(!view->showNewRowEditor());
    // hideNewRowEditor drops the row whatever it holds.
    o->setNewRowPlace(Zarvel::AtBeginning);
    QVERIFY(view->showNewRowEditor());
    QCOMPARE(f.model.rowCount(), 5);
    // The receiver still marks the row as modified, which would make closing submit it. Hiding
    // discards it all the same, and five rows go back to four.
    view->hideNewRowEditor();
    QCOMPARE(f.model.rowCount(), 4);
}

void tst_GridViewCommands::handlerDeletesGrid_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("rowRemoving") << "rowRemoving";
    QTest::newRow("error after a refused removal") << "error";
    QTest::newRow("rows removed, between two runs") << "rowsRemoved";
    QTest::newRow("newRowEditorClicked") << "newRow";
    QTest::newRow("rows inserted by a paste") << "rowsInserted";
}

void tst_GridViewCommands::handlerDeletesGrid()
{
    QFETCH(QString, handler);
    RecordingModel model;
    fill(&model, 8, 2);
    model.acceptDrops = false;
    auto *grid = new TargetGrid;
    // The guard tells after the call whether the handler really deleted the grid; the plain
    // pointer would still look valid.
    QPointer<TargetGrid> guard(grid);
    GridViewBase *view = grid->view();
    view->setModel(&model);
    view->options()->setNewRowPlace(Zarvel::AtEnd);
    // Captures the pointer variable by reference. The connections that use it have the grid as
    // context, so they end with the grid and can't delete it twice.
    auto drop = [&grid] { delete grid; };
    if (handler == QLatin1String("rowRemoving"))
        QObject::connect(view, &GridViewBase::rowRemoving, grid, drop);
    else if (handler == QLatin1String("error"))
        QObject::connect(view, &GridViewBase::error, grid, [&](ErrorEventArgs *args) {
            // Marked as handled before the delete, while the view that sent the event is still
            // there.
            args->setHandled(true);
            drop();
        });
    else if (handler == QLatin1String("rowsRemoved"))
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, grid, drop);
    else if (handler == QLatin1String("newRow"))
        QObject::connect(view, &GridViewBase::newRowEditorClicked, grid, drop);
    else
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, grid, drop);
    model.refuseRemove = handler == QLatin1String("error");

    if (handler == QLatin1String("newRow")) {
        QVERIFY(!view->showNewRowEditor());
    } else if (handler == QLatin1String("rowsInserted")) {
        GridModelController *c = view->modelController();
        // Without a removal to drive this case, the focus is set so that the pasted rows go in at
        // 1 and 2.
        c->beginUpdate();
        c->setFocusCell(c->getGridRow(0), 0);
        c->endUpdate();
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td"));
        view->paste();
        // The values still reach the model, which outlives the grid.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("a"));
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("d"));
        QCOMPARE(model.submits, 1);
    } else {
        // Two runs, row 5 and rows 1 to 2. In the rowsRemoved case the grid dies after the first
        // of them, and the second must not be started. The call reports false in each of the three
        // cases that reach it.
        QList<int> rows{ 1, 2, 5 };
        QVERIFY(!view->removeModelRows(QModelIndex(), rows));
    }
    QVERIFY(!guard);
    if (handler == QLatin1String("rowsRemoved"))
        QCOMPARE(model.removals.size(), 1);
}

// Creates the application object that widgets and clipboard need, then runs the test class. The
// include after it brings in the meta-object code, needed here because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(tst_GridViewCommands)
#include "tst_gridviewcommands.moc"
