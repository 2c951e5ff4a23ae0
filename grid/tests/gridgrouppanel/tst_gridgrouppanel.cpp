// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <griddragwindows.h>
#include <gridfieldchooserprimitive.h>
#include <gridfieldchooserprovider.h>
#include <gridglobal.h>
#include <gridgrouppanelprimitive.h>
#include <gridmodelcontroller.h>
#include <gridsortcolumnrules.h>
#include <gridtabcolumnprimitive.h>
#include <gridtablecolumndragobject.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// Checks the box that shows a grid's grouped columns as tabs, the field chooser that opens from
// it, and the header and tab drags between them. Most tests build a Fixture, which shows a real
// grid over a small item model, then change it through the view's calls or through synthetic mouse
// events sent to the viewport. Queued work has to run before the results are read, so changes are
// generally followed by settle(). Grouping results are compared as space-separated captions, taken
// separately from the view, the tabs and the controller. A drag runs as begin(), hover(),
// release(), then settle().
constexpr int ColumnCount = 5;
// Tests aim at parts of a header by fraction, so the width is fixed: 0.25 of 80 is 20 pixels in,
// which lies in the left half and drops before that column.
constexpr int ColumnWidth = 80;

// One shown grid with its model, plus the helpers that turn columns, tabs and gaps into mouse
// positions and the grouping into comparable text. Each test builds its own, so no grouping or
// column order carries over from one row to the next.
struct Fixture
{
    // Fills the model first, then creates the grid, picks the view type and sets the options.
    // Columns are looked up only once the view has its model. Showing the grid and waiting for
    // exposure matters because the tests ask for visible widgets and real geometry.
    explicit Fixture(Grid::GridViewType type = Grid::TableView)
        : model(6, ColumnCount)
    {
        // The model takes ownership of the header and cell items, so they are not deleted here.
        for (int c = 0; c < ColumnCount; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("c%1").arg(c)));
            // Values repeat every three rows, so grouping has something to gather: column 0 reads
            // v0 v1 v2 v0 v1 v2, which makes three groups of two rows.
            for (int r = 0; r < 6; ++r)
                model.setItem(r, c, new QStandardItem(QStringLiteral("v%1").arg((r + c) % 3)));
        }
        grid = std::make_unique<Grid>();
        grid->resize(760, 420);
        grid->setViewType(type);
        // This pointer is set once and not refreshed. A test that calls setViewType() later has to
        // go through grid->rootView() instead.
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setGroupsHeader(true);
        // Grouped columns stay in the header unless a row asks otherwise.
        view->options()->setColumnHidingOnGroupingEnabled(false);
        // With automatic widths on, the columns would be stretched to the grid and the fixed width
        // set below would not hold.
        view->tableOptions()->setColumnAutoWidth(false);
        view->setModel(&model);
        for (int c = 0; c < ColumnCount; ++c)
            column(c)->setWidth(ColumnWidth);
        grid->show();
        // A window that is not exposed only gives a warning here; the test goes on and its own
        // checks decide.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qWarning("grid not exposed");
        settle();
    }

    // Runs the event loop twice, because handlers run in the first pass may queue further work,
    // such as a layout, that the second picks up. Results read without it can be those from before
    // the change.
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // Searches by caption, so it still finds the column after a move has changed its place. The
    // first match wins, and an unknown caption gives null.
    GridColumn *byCaption(const QString &caption) const
    {
        for (int i = 0; i < view->getColumnCount(); ++i) {
            if (view->getColumn(i)->caption() == caption)
                return qobject_cast<GridColumn *>(view->getColumn(i));
        }
        return nullptr;
    }
    // The painted header of a column, found by the column's index in the view and not by its place
    // on screen.
    GraphicPrimitive *header(int index) const { return GridColumnBasePrivate::columnPrimitive(column(index)); }
    GridGroupPanelPrimitive *panel() const
    {
        return dynamic_cast<GridGroupPanelPrimitive *>(view->layout()->groupingPanel());
    }
    GridFieldChooserPrimitive *chooser() const { return panel()->fieldChooser(); }
    // Gives a point at half the height of a primitive and at the given fraction of its width, in
    // viewport coordinates. A fraction of 0.25 on an 80 pixel header gives x = 20 from its left
    // edge.
    static QPoint centre(const GraphicPrimitive *p, double fraction = 0.5)
    {
        return p->mapViewportToSite(QPoint(int(p->width() * fraction), p->height() / 2));
    }
    QPoint atHeader(int index, double fraction = 0.5) const { return centre(header(index), fraction); }
    // The grouping as the view keeps it, as the box shows it and as the
    // controller sorts by it: all three must agree.
    QString viewGroups() const
    {
        QStringList names;
        for (const GridColumnBase *c : view->groups())
            names << c->caption();
        return names.join(u' ');
    }
    // Lists the tabs from first to last. A tab without a column shows as "?", so a stale tab makes
    // the comparison fail instead of being dereferenced.
    QString tabs() const
    {
        QStringList names;
        for (int i = 0; i < panel()->tabCount(); ++i)
            names << (panel()->tabAt(i)->column() ? panel()->tabAt(i)->column()->caption() : QStringLiteral("?"));
        return names.join(u' ');
    }
    // The controller's rules hold data bindings, not columns, so each rule is traced back to the
    // column with the same binding. A rule left behind by a removed column finds no match and
    // shows as "?", which cannot equal the view's list.
    QString controllerGroups() const
    {
        QStringList names;
        const GridSortColumnRules *rules = view->modelController()->sortRules();
        for (int i = 0; i < rules->groupRulesCount(); ++i) {
            QString name = QStringLiteral("?");
            for (int c = 0; c < view->getColumnCount(); ++c) {
                if (view->getDataBinding(view->getColumn(c)) == rules->groupRule(i)->dataBinding)
                    name = view->getColumn(c)->caption();
            }
            names << name;
        }
        return names.join(u' ');
    }
    // Walks the view's own first and next column chain, so hidden columns are left out: with c2
    // hidden the text is "c0 c1 c3 c4".
    QString order() const
    {
        QStringList names;
        for (const GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c))
            names << c->caption();
        return names.join(u' ');
    }
    // Sets the group indexes in list order, so the first caption becomes the outermost group. Each
    // caption has to name a column in the view, because the result of byCaption() is used
    // directly. An empty list changes nothing and only settles.
    void group(const QStringList &captions)
    {
        for (int i = 0; i < captions.size(); ++i)
            byCaption(captions.at(i))->setGroupIndex(i);
        settle();
    }
    // The viewport's current drag object, or null when no column drag is running. Tests use the
    // null result to see that a drag has ended.
    GridTableDragColumnObject *drag() const
    {
        return qobject_cast<GridTableDragColumnObject *>(viewport()->getDragDropObject());
    }
    // Starts a drag and returns its object, or null if none began. The press alone is not enough:
    // both moves go one pixel beyond the start distance, first downwards, then to the right of the
    // press point. The button stays down until release() is called.
    GridTableDragColumnObject *begin(const QPoint &press)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, press);
        moveTo(press + QPoint(0, QApplication::startDragDistance() + 1));
        moveTo(press + QPoint(QApplication::startDragDistance() + 1, 0));
        return drag();
    }
    void moveTo(const QPoint &pos) const
    {
        // A move event names no button as the cause but reports the left one as held, which is
        // what tells a drag from plain hovering. It is sent straight to the viewport, so it is
        // handled before this call returns and the real pointer stays where it is.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
    }
    // Two moves: the second settles the target the first chose.
    void hover(const QPoint &pos) const
    {
        moveTo(pos);
        moveTo(pos + QPoint(0, 1));
    }
    void release(const QPoint &pos) const { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    // A click as a user makes it: the pointer comes over the place first.
    void click(const QPoint &pos) const
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
    // A point 150 pixels above the top edge of the viewport, used for drops that miss the view
    // altogether.
    QPoint outside() const { return QPoint(viewport()->width() / 2, -150); }
    // A point in the box left of, between or right of its tabs: gap k lies
    // just before tab k (k == tab count: after the last).
    QPoint panelGap(int k) const
    {
        GridGroupPanelPrimitive *p = panel();
        if (p->tabCount() == 0)
            return p->mapViewportToSite(QPoint(p->width() / 3, p->height() / 2));
        if (k >= p->tabCount()) {
            const GraphicPrimitive *last = p->tabAt(p->tabCount() - 1);
            return last->mapViewportToSite(QPoint(last->width() + 12, last->height() / 2));
        }
        const GraphicPrimitive *tab = p->tabAt(k);
        return tab->mapViewportToSite(QPoint(tab->width() / 4, tab->height() / 2));
    }

    // Declared before the grid, so it is destroyed after it and the view does not lose its model
    // while it is still being taken down.
    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
};

// Skipping empty parts turns an empty text into an empty list. Without that, a row with no
// grouping would ask group() for a column with an empty caption.
QStringList split(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}
} // namespace

// Qt Test runs the private slots as tests and calls a slot whose name ends in _data first, to get
// the rows for the slot of the same name. Both names have to be changed together.
class tst_GridGroupPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test row, so a drag that leaves its cursor behind is reported on the row
    // that caused it and not on a later one.
    void cleanup();
    void tabsFollowGrouping();
    void staircase_data();
    void staircase();
    void listOperations();
    void dragHeaderToPanel_data();
    void dragHeaderToPanel();
    void refusedDrops_data();
    void refusedDrops();
    void dragTab_data();
    void dragTab();
    void closeTab();
    void toolWidgets();
    void mirrored_data();
    void mirrored();
    void tabSortMarkMirrored();
    void fieldChooserLists();
    void fieldChooserDrags_data();
    void fieldChooserDrags();
    void bandedFieldChooser();
    void fieldChooserScrolls();
    void deletedDuringDrag_data();
    void deletedDuringDrag();
    void rendering();
};

void tst_GridGroupPanel::cleanup()
{
    // Every drag pops the override cursors it pushed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridGroupPanel::tabsFollowGrouping()
{
    Fixture f;
    QVERIFY(f.panel());
    QCOMPARE(f.panel()->id(), 1);
    QCOMPARE(f.tabs(), QString());
    f.group({ QStringLiteral("c3"), QStringLiteral("c1") });
    QCOMPARE(f.viewGroups(), QStringLiteral("c3 c1"));
    QCOMPARE(f.tabs(), f.viewGroups());
    // Giving a grouped column a lower index moves it: "c3 c1" becomes "c1 c3", with no second tab
    // for c1.
    f.byCaption(QStringLiteral("c1"))->setGroupIndex(0);
    f.settle();
    QCOMPARE(f.tabs(), QStringLiteral("c1 c3"));
    // An index of -1 takes the column out of the grouping, and the remaining tab closes up to the
    // front.
    f.byCaption(QStringLiteral("c1"))->setGroupIndex(-1);
    f.settle();
    QCOMPARE(f.tabs(), QStringLiteral("c3"));
    f.view->clearGrouping();
    f.settle();
    QCOMPARE(f.tabs(), QString());
    // Hiding the box takes its room away.
    f.view->options()->setGroupsHeader(false);
    f.settle();
    QVERIFY(!f.panel()->visibility());
    // The header area has to shrink to nothing as well; an invisible box that kept its height
    // would leave a blank strip above the columns.
    QCOMPARE(f.view->layout()->headerArea()->height(), 0);
}

// The tall rows leave room to centre the tabs, the short ones force the box to grow beyond its set
// height, and the empty one keeps that height as it is.
void tst_GridGroupPanel::staircase_data()
{
    QTest::addColumn<int>("headerHeight");
    QTest::addColumn<int>("tabCount");
    QTest::newRow("tall box, one tab") << 80 << 1;
    QTest::newRow("tall box, three tabs") << 80 << 3;
    QTest::newRow("short box, one tab") << 10 << 1;
    QTest::newRow("short box, three tabs") << 10 << 3;
    QTest::newRow("empty") << 30 << 0;
}

void tst_GridGroupPanel::staircase()
{
    QFETCH(int, headerHeight);
    QFETCH(int, tabCount);
    Fixture f;
    f.view->options()->setGroupsHeaderHeight(headerHeight);
    QStringList names;
    for (int i = 0; i < tabCount; ++i)
        names << QStringLiteral("c%1").arg(i + 1);
    // Grouping comes after the height is set, so the layout checked below has both the final
    // height and the final tabs.
    f.group(names);
    GridGroupPanelPrimitive *p = f.panel();
    QCOMPARE(p->tabCount(), tabCount);
    if (tabCount == 0) {
        QCOMPARE(p->height(), headerHeight);
        return;
    }
    const int t = p->tabAt(0)->height();
    // Each further tab sits 7 pixels lower than the one before. If a tab is 20 pixels high, three
    // of them need 20 + 7 * 2 = 34.
    const int needed = t + 7 * (tabCount - 1);
    // The tabs are centred as long as at least 7 pixels stay free above them. For the 34 pixels
    // above, a box of 80 leaves (80 - 34) / 2 = 23 and keeps its height. A box of 10 leaves less
    // than 7, so it grows to 34 + 14 = 48 with its first tab at 7.
    const int expectedHeight = (headerHeight - needed) / 2 < 7 ? needed + 14 : headerHeight;
    QCOMPARE(p->height(), expectedHeight);
    QCOMPARE(p->tabAt(0)->rect().top(), (headerHeight - needed) / 2 < 7 ? 7 : (headerHeight - needed) / 2);
    QCOMPARE(p->tabAt(0)->rect().left(), 5);
    for (int i = 1; i < tabCount; ++i) {
        const QRect before = p->tabAt(i - 1)->rect();
        const QRect tab = p->tabAt(i)->rect();
        // QRect::right() is the last pixel inside the rectangle, so the next free one is right() +
        // 1, and the gap of 5 comes after it.
        QCOMPARE(tab.left(), before.right() + 1 + 5);
        QCOMPARE(tab.top(), before.top() + 7);
    }
    const QRect last = p->tabAt(tabCount - 1)->rect();
    // tabsEnd() includes the gap after the last tab, so it is where a further tab would start.
    QCOMPARE(p->tabsEnd(), last.right() + 1 + 5);
    QVERIFY(last.bottom() < p->height());
    // Tabs keep a readable width within their limits.
    for (int i = 0; i < tabCount; ++i)
        QVERIFY(p->tabAt(i)->width() >= 40 && p->tabAt(i)->width() <= 250);
}

// Calls the box's own list operations directly, without going through the view's grouping, to fix
// how they treat indexes out of range and columns they already hold.
void tst_GridGroupPanel::listOperations()
{
    Fixture f;
    GridGroupPanelPrimitive *p = f.panel();
    GridColumn *c1 = f.column(1);
    GridColumn *c2 = f.column(2);
    p->insertColumn(0, c1);
    // An index past the end appends: c2 asked for at 5 lands at 1.
    p->insertColumn(5, c2);
    QCOMPARE(p->tabCount(), 2);
    GraphicPrimitive *first = p->tabAt(0);
    // A column that already has a tab is not inserted again, nor moved, and its tab stays the same
    // object.
    p->insertColumn(1, c1);
    QCOMPARE(p->tabCount(), 2);
    QCOMPARE(p->tabAt(0), first);
    QCOMPARE(p->getGraphicPrimitiveForColumn(c2), p->tabAt(1));
    p->moveColumn(1, 0);
    QCOMPARE(p->tabAt(1), first);
    // A target past the end is refused here, not cut down to the last place as in insertColumn().
    // Otherwise c2 would go to the end and the tab of c1 would be back at 0.
    p->moveColumn(0, 7);
    QCOMPARE(p->tabAt(1), first);
    // Both indexes lie just outside the valid 0 to 1, and both calls leave the two tabs alone.
    p->removeColumnAt(2);
    p->removeColumnAt(-1);
    QCOMPARE(p->tabCount(), 2);
    p->removeColumnAt(0);
    QCOMPARE(p->tabCount(), 1);
    QVERIFY(!p->getGraphicPrimitiveForColumn(c2));
}

void tst_GridGroupPanel::dragHeaderToPanel_data()
{
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<int>("dragged"); // header of this column
    QTest::addColumn<int>("gap");     // before tab k; the tab count: after the last
    // The grouping after the drop, outermost first. An empty text means the drop is refused and
    // the grouping stays as it was.
    QTest::addColumn<QString>("expected");

    QTest::newRow("into the empty box") << "" << 2 << 0 << "c2";
    QTest::newRow("before the only tab") << "c1" << 3 << 0 << "c3 c1";
    QTest::newRow("after the only tab") << "c1" << 3 << 1 << "c1 c3";
    QTest::newRow("between two") << "c1 c4" << 0 << 1 << "c1 c0 c4";
    QTest::newRow("after two") << "c1 c4" << 0 << 2 << "c1 c4 c0";
    QTest::newRow("grouped one moves to the front") << "c1 c4" << 4 << 0 << "c4 c1";
    // Gap 2 is after the last tab, which is where c4 already stands, so nothing would change and
    // the drop is not accepted.
    QTest::newRow("grouped one onto its own place") << "c1 c4" << 4 << 2 << "";
}

void tst_GridGroupPanel::dragHeaderToPanel()
{
    QFETCH(QString, grouped);
    QFETCH(int, dragged);
    QFETCH(int, gap);
    QFETCH(QString, expected);
    Fixture f;
    f.group(split(grouped));
    const QString before = f.viewGroups();
    // Held through QPointer because the drag object belongs to the viewport's drag and goes away
    // with it; a plain pointer would be left dangling after the release.
    QPointer<GridTableDragColumnObject> drag = f.begin(f.atHeader(dragged));
    QVERIFY(drag);
    const QPoint pos = f.panelGap(gap);
    f.hover(pos);
    // Acceptance, target and drop arrow have to agree: a refused drop must neither name the box as
    // its target nor leave the arrow showing.
    QCOMPARE(drag->isAccepted(), !expected.isEmpty());
    QCOMPARE(drag->target() == f.panel(), !expected.isEmpty());
    QCOMPARE(drag->arrowWidget(NextRowPosition)->isVisible(), !expected.isEmpty());
    f.release(pos);
    f.settle();
    QVERIFY(!f.drag());
    const QString result = expected.isEmpty() ? before : expected;
    // The same text is expected from all three sources, so a tab moved without its sort rule, or
    // the reverse, fails here.
    QCOMPARE(f.viewGroups(), result);
    QCOMPARE(f.tabs(), result);
    QCOMPARE(f.controllerGroups(), result);
    // Grouping must not hide the column, since the fixture turns hiding on grouping off.
    QVERIFY(f.column(dragged)->isVisible());
}

void tst_GridGroupPanel::refusedDrops_data()
{
    QTest::addColumn<bool>("viewGrouping");
    QTest::addColumn<bool>("columnGrouping");
    QTest::newRow("view refuses grouping") << false << true;
    QTest::newRow("column refuses grouping") << true << false;
    // The row that allows both shows that the same gesture does group, so the refusals above come
    // from the options and not from a drag that missed the box.
    QTest::newRow("both allow") << true << true;
}

void tst_GridGroupPanel::refusedDrops()
{
    QFETCH(bool, viewGrouping);
    QFETCH(bool, columnGrouping);
    Fixture f;
    f.view->options()->setGroupingEnabled(viewGrouping);
    f.column(2)->setGroupingEnabled(columnGrouping);
    const bool allowed = viewGrouping && columnGrouping;
    QPointer<GridTableDragColumnObject> drag = f.begin(f.atHeader(2));
    QVERIFY(drag);
    const QPoint pos = f.panelGap(0);
    f.hover(pos);
    QCOMPARE(drag->isAccepted(), allowed);
    // A refused drop over the box must not turn into hiding the column, which is what happens over
    // the chooser.
    QVERIFY(!drag->hideColumnFlag());
    f.release(pos);
    f.settle();
    QCOMPARE(f.viewGroups(), allowed ? QStringLiteral("c2") : QString());
    QCOMPARE(f.controllerGroups(), f.viewGroups());
}

void tst_GridGroupPanel::dragTab_data()
{
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("where"); // "gap N", "header N" (before header N), "outside"
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("order"); // visible columns after the drop

    // Gap 3 equals the tab count, so the tab lands after c4 and the others close up to "c3 c4 c1".
    // The column order in the header does not follow the grouping.
    QTest::newRow("first to the end") << "c1 c3 c4" << 0 << "gap 3" << "c3 c4 c1" << "c0 c1 c2 c3 c4";
    QTest::newRow("last to the front") << "c1 c3 c4" << 2 << "gap 0" << "c4 c1 c3" << "c0 c1 c2 c3 c4";
    QTest::newRow("middle onto its own place") << "c1 c3 c4" << 1 << "gap 1" << "c1 c3 c4" << "c0 c1 c2 c3 c4";
    // One drop does two things: c3 leaves the grouping and moves in front of c0 in the header,
    // giving "c3 c0 c1 c2 c4".
    QTest::newRow("back onto the header") << "c1 c3" << 1 << "header 0" << "c1" << "c3 c0 c1 c2 c4";
    // Released outside, a tab only loses its grouping. The column stays visible and keeps its
    // place.
    QTest::newRow("out of the view") << "c1 c3" << 0 << "outside" << "c3" << "c0 c1 c2 c3 c4";
}

void tst_GridGroupPanel::dragTab()
{
    QFETCH(QString, grouped);
    QFETCH(int, tab);
    QFETCH(QString, where);
    QFETCH(QString, groups);
    QFETCH(QString, order);
    Fixture f;
    f.group(split(grouped));
    QCOMPARE(f.tabs(), grouped);
    GraphicPrimitive *source = f.panel()->tabAt(tab);
    QPointer<GridTableDragColumnObject> drag = f.begin(Fixture::centre(source));
    QVERIFY(drag);
    QVERIFY(drag->isFromGroupPanel());
    QCOMPARE(drag->source(), source);
    // Splits "gap 3" into a place and a number. "outside" has no number, so the second part is
    // read only for the other two.
    const QStringList parts = split(where);
    QPoint pos;
    if (parts.first() == QLatin1String("gap"))
        pos = f.panelGap(parts.at(1).toInt());
    else if (parts.first() == QLatin1String("header"))
        pos = f.atHeader(parts.at(1).toInt(), 0.2);
    else
        pos = f.outside();
    f.hover(pos);
    if (parts.first() == QLatin1String("outside")) {
        // Outside the view a tab means ungrouping, not hiding, and the bitmap cursor tells the
        // user so before the release.
        QVERIFY(drag->ungroupColumnFlag());
        QVERIFY(!drag->hideColumnFlag());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    }
    f.release(pos);
    f.settle();
    QVERIFY(!f.drag());
    QCOMPARE(f.viewGroups(), groups);
    QCOMPARE(f.tabs(), groups);
    QCOMPARE(f.controllerGroups(), groups);
    QCOMPARE(f.order(), order);
}

void tst_GridGroupPanel::closeTab()
{
    Fixture f;
    f.group({ QStringLiteral("c2"), QStringLiteral("c0") });
    // Hides a column that is still grouped: it has no header left, but its tab stays with a close
    // button.
    f.byCaption(QStringLiteral("c2"))->setVisible(false);
    f.settle();
    auto *tab = dynamic_cast<GridTabColumnPrimitive *>(f.panel()->tabAt(0));
    QVERIFY(tab);
    QVERIFY(tab->isCloseButtonVisible());
    // The spy is attached after the setup, so the count of one below covers just the click on the
    // close button.
    QSignalSpy grouping(f.view, &GridViewBase::groupingChanged);
    const QRect close = tab->closeButtonRect();
    QVERIFY(!close.isEmpty());
    // The button's rectangle is in the tab's own coordinates and has to be mapped before the
    // viewport can be clicked there.
    const QPoint at = tab->mapViewportToSite(close.center());
    f.click(at);
    f.settle();
    QCOMPARE(grouping.count(), 1);
    QCOMPARE(f.viewGroups(), QStringLiteral("c0"));
    QCOMPARE(f.controllerGroups(), QStringLiteral("c0"));
    // Closing the tab also brings the hidden column back; otherwise it would be left with neither
    // a tab nor a header.
    QVERIFY(f.byCaption(QStringLiteral("c2"))->isVisible());
    // Turning a grouped column's grouping off takes its tab away.
    f.byCaption(QStringLiteral("c0"))->setGroupingEnabled(false);
    f.settle();
    QCOMPARE(f.tabs(), QString());
    f.byCaption(QStringLiteral("c0"))->setGroupingEnabled(true);
    f.group({ QStringLiteral("c0") });
    // A click on the tab itself sorts the group the other way.
    GridModelController *controller = f.view->modelController();
    GridModelDataBinding *binding = f.view->getDataBinding(f.column(0));
    const Zarvel::SortOrder sort = controller->getGroupOrder(binding);
    // The starting order is checked first, so the descending result after the click proves a
    // change.
    QCOMPARE(sort, Zarvel::SortAscending);
    f.click(Fixture::centre(f.panel()->tabAt(0), 0.3));
    f.settle();
    QCOMPARE(f.viewGroups(), QStringLiteral("c0"));
    QCOMPARE(controller->getGroupOrder(binding), Zarvel::SortDescending);
    // The click has to turn the existing rule round, not add a second one for the same column.
    QCOMPARE(controller->sortRules()->groupRulesCount(), 1);
}

void tst_GridGroupPanel::toolWidgets()
{
    Fixture f;
    GridGroupPanelPrimitive *p = f.panel();
    QWidget *button = p->fieldChooserButton();
    QVERIFY(button);
    // Being a child of the viewport, the button has its geometry in viewport coordinates, which
    // can be compared directly with positions from mapToSite().
    QCOMPARE(button->parentWidget(), f.viewport());
    QVERIFY(button->isVisible());
    QPointer<QLabel> extra = new QLabel(QStringLiteral("extra"));
    f.view->addToolWidget(extra);
    f.settle();
    QCOMPARE(extra->parentWidget(), f.viewport());
    QVERIFY(extra->isVisible());
    // Laid out from the right end leftwards: the host's widget comes left
    // of the standard button, inside the box.
    const QRect box(p->mapToSite(QPoint(0, 0)), QSize(p->width(), p->height()));
    QVERIFY(box.contains(button->geometry()));
    QVERIFY(box.contains(extra->geometry()));
    QVERIFY(extra->geometry().right() < button->geometry().left());

    // A button that would cover a tab gives way and comes back with room.
    f.view->options()->setFieldChooserEnabled(false);
    f.settle();
    QVERIFY(!button->isVisible());
    f.view->options()->setFieldChooserEnabled(true);
    f.grid->resize(220, 420);
    f.group({ QStringLiteral("c0"), QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3") });
    // Makes sure the narrow grid really is crowded before the button is expected to be hidden.
    // With tabs at least 40 wide and gaps of 5, four of them end at 5 + 4 * 45 = 185 or later in a
    // grid 220 wide.
    QVERIFY(p->tabsEnd() > p->width() - button->sizeHint().width());
    QVERIFY(!button->isVisible());
    f.grid->resize(1400, 420);
    f.settle();
    QVERIFY(button->isVisible());
    QVERIFY(button->geometry().left() > p->mapToSite(QPoint(p->tabsEnd(), 0)).x());

    // The box owns what it was given: a view put in its place takes the
    // widget down with the old box, and so does the grid.
    QPointer<QWidget> oldButton = button;
    f.grid->setViewType(Grid::BandedTableView);
    QVERIFY(extra && !extra->isVisible());
    // The old box hides the widget at once but may delete it later through the event loop, so this
    // waits for it. The standard button has to be gone by then too.
    QTRY_VERIFY(!extra);
    QVERIFY(!oldButton);
    QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    f.grid->rootView()->addToolWidget(second);
    QCOMPARE(second->parentWidget(), f.viewport());
    f.grid.reset();
    // Deleting the grid takes the widget down at once, with no event loop run in between.
    QVERIFY(!second);
}

void tst_GridGroupPanel::mirrored_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridGroupPanel::mirrored()
{
    QFETCH(Qt::LayoutDirection, direction);
    Fixture f;
    f.grid->setLayoutDirection(direction);
    f.group({ QStringLiteral("c1") });
    f.view->showFieldChooser();
    f.settle();
    const bool rtl = direction == Qt::RightToLeft;
    const int middle = f.viewport()->width() / 2;
    // The Fields button and the chooser stand at the box's end, which is
    // the left edge right to left; the first tab at its start.
    QWidget *button = f.panel()->fieldChooserButton();
    QVERIFY(button->isVisible());
    // The button is a real widget, so its geometry is already the one on screen and is compared
    // without mirroring.
    QCOMPARE(button->geometry().center().x() < middle, rtl);
    GridFieldChooserPrimitive *chooser = f.chooser();
    // Primitives are laid out as if left to right, and visualRect() turns their rectangle into the
    // one seen on screen. Left to right it changes nothing.
    const QRect window = f.viewport()->visualRect(QRect(chooser->mapToSite(QPoint(0, 0)), chooser->rect().size()));
    QCOMPARE(window.center().x() < middle, rtl);
    QVERIFY(window.intersects(button->geometry()));
    const GraphicPrimitive *tab = f.panel()->tabAt(0);
    const QRect tabRect = f.viewport()->visualRect(QRect(tab->mapToSite(QPoint(0, 0)), tab->rect().size()));
    QCOMPARE(tabRect.center().x() < middle, !rtl);
    // Dragging a header onto the box works the same way mirrored.
    QPointer<GridTableDragColumnObject> drag = f.begin(f.viewport()->visualPos(f.atHeader(3)));
    QVERIFY(drag);
    const QPoint pos = f.viewport()->visualPos(f.panelGap(1));
    f.hover(pos);
    QVERIFY(drag->isAccepted());
    f.release(pos);
    f.settle();
    QCOMPARE(f.viewGroups(), QStringLiteral("c1 c3"));
}

// Right to left a tab's sort mark stands at its right end, clear of the
// caption, and looks there as it does at the left end left to right.
void tst_GridGroupPanel::tabSortMarkMirrored()
{
    // Builds a grid for one direction and returns a picture of its only tab. The image is a copy,
    // so it outlives the fixture, which ends with the call.
    const auto tabImage = [](Qt::LayoutDirection direction) {
        Fixture f;
        f.grid->setLayoutDirection(direction);
        // The caption is changed before grouping because group() finds its columns by caption.
        f.column(1)->setCaption(QStringLiteral("Wy Wy"));
        f.group({ QStringLiteral("Wy Wy") });
        f.settle();
        const GraphicPrimitive *tab = f.panel()->tabAt(0);
        const QRect site(tab->mapToSite(QPoint(0, 0)), tab->rect().size());
        return f.viewport()->grab(f.viewport()->visualRect(site)).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage ltr = tabImage(Qt::LeftToRight);
    const QImage rtl = tabImage(Qt::RightToLeft);
    QCOMPARE(rtl.size(), ltr.size());
    Fixture f;
    QStyle *style = f.grid->style();
    const int m = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, f.grid.get());
    const int k = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, f.grid.get());
    const int w = ltr.width();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < ltr.height(); ++y) {
        for (int x = 0; x < k; ++x) {
            const QColor a = ltr.pixelColor(m + x, y);
            // The mark is looked for in a square as wide as a small icon, one margin in from the
            // left end, and at the same distance from the right end in the mirrored picture. Both
            // are read from left to right, so the mark moves but is not itself flipped.
            const QColor b = rtl.pixelColor(w - m - k + x, y);
            if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60)
                ++differing;
            if (a.lightness() < 100)
                ++inked;
        }
    }
    // Two blank areas would match perfectly, so there must be some dark pixels where the mark
    // belongs.
    QVERIFY2(inked > 5, "the mark is painted left to right");
    // Antialiased edges may land a little differently; the caption over the
    // mark would differ in a good part of it.
    QVERIFY2(differing * 20 <= k * ltr.height(), qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
}

void tst_GridGroupPanel::fieldChooserLists()
{
    Fixture f;
    GridFieldChooserPrimitive *chooser = f.chooser();
    QVERIFY(chooser);
    QCOMPARE(chooser->id(), 2);
    QVERIFY(!f.view->isFieldChooserVisible());
    QVERIFY(!chooser->visibility());
    // The button opens and closes it.
    QTest::mouseClick(f.panel()->fieldChooserButton(), Qt::LeftButton);
    f.settle();
    QVERIFY(f.view->isFieldChooserVisible());
    QCOMPARE(chooser->panelCount(), 1);
    GridFieldChooserPanel *list = chooser->panel(0);
    QCOMPARE(list->provider()->title(), QStringLiteral("Columns"));
    QVERIFY(list->isEmpty());
    QVERIFY(list->visibleTabs().isEmpty());
    // It drops down under the box's right end, inside the view.
    const QRect box(f.panel()->mapToSite(QPoint(0, 0)), QSize(f.panel()->width(), f.panel()->height()));
    const QRect window(chooser->mapToSite(QPoint(0, 0)), QSize(chooser->width(), chooser->height()));
    QCOMPARE(window.right(), box.right());
    QCOMPARE(window.top(), box.top());
    QVERIFY(window.width() > 0 && window.height() > 0);

    // Hidden in the order c3, c1 but expected as c1, c3, so the list does not simply follow the
    // order of hiding.
    f.column(3)->setVisible(false);
    f.column(1)->setVisible(false);
    f.settle();
    QVERIFY(!list->isEmpty());
    QStringList listed;
    for (const GridTabColumnPrimitiveBase *tab : list->visibleTabs())
        listed << tab->column()->caption();
    QCOMPARE(listed, QStringList({ QStringLiteral("c1"), QStringLiteral("c3") }));
    QVERIFY(list->visibleTabs().at(0)->rect().bottom() < list->visibleTabs().at(1)->rect().top());
    f.column(3)->setVisible(true);
    f.settle();
    QCOMPARE(list->visibleTabs().size(), 1);

    QTest::mouseClick(f.panel()->fieldChooserButton(), Qt::LeftButton);
    f.settle();
    QVERIFY(!f.view->isFieldChooserVisible());
    // So does the view's action.
    QAction *action = f.view->actions().value(GridViewBase::FieldChooserAction);
    QVERIFY(action);
    action->trigger();
    QVERIFY(f.view->isFieldChooserVisible());
    f.view->hideFieldChooser();
    QVERIFY(!f.view->isFieldChooserVisible());

    // Without the button the chooser anchors at the view's right edge and
    // carries its own close button.
    f.view->showFieldChooser();
    f.view->options()->setFieldChooserEnabled(false);
    // Turning the option off closes an open chooser at once, before any events run.
    QVERIFY(!f.view->isFieldChooserVisible());
    // The option takes the button away, not the chooser: the view can still open it by call.
    f.view->showFieldChooser();
    f.settle();
    QVERIFY(!f.panel()->fieldChooserButton()->isVisible());
    // QRect::right() is inclusive, so a chooser flush with a view 760 wide ends at 759.
    QCOMPARE(chooser->rect().right(), f.view->layout()->width() - 1);
    const QRect close = chooser->closeButtonRect();
    QVERIFY(!close.isEmpty());
    // This close button is a rectangle painted by the chooser, not a widget, so it is clicked
    // through the viewport.
    f.click(chooser->mapViewportToSite(close.center()));
    f.settle();
    QVERIFY(!f.view->isFieldChooserVisible());
}

void tst_GridGroupPanel::fieldChooserDrags_data()
{
    QTest::addColumn<bool>("hidingEnabled");
    QTest::newRow("hiding allowed") << true;
    QTest::newRow("hiding refused") << false;
}

void tst_GridGroupPanel::fieldChooserDrags()
{
    QFETCH(bool, hidingEnabled);
    Fixture f;
    f.column(2)->setHidingEnabled(hidingEnabled);
    f.view->showFieldChooser();
    f.settle();
    GridFieldChooserPrimitive *chooser = f.chooser();
    QVERIFY(chooser->visibility());

    // A header released over the chooser leaves the view for the list.
    QPointer<GridTableDragColumnObject> drag = f.begin(f.atHeader(2));
    QVERIFY(drag);
    const QPoint over = Fixture::centre(chooser->panel(0));
    f.hover(over);
    QVERIFY(chooser->isDropTargetAreaShown());
    // Dropping on the chooser is not an accepted move to a new place. What the release will do is
    // told by the hide flag, which follows the column's own setting.
    QVERIFY(!drag->isAccepted());
    QCOMPARE(drag->hideColumnFlag(), hidingEnabled);
    QCOMPARE(QGuiApplication::overrideCursor()->shape() == Qt::BitmapCursor, hidingEnabled);
    // Leaving it puts the outline and the cursor back.
    f.hover(f.atHeader(0, 0.5));
    QVERIFY(!chooser->isDropTargetAreaShown());
    QVERIFY(!drag->hideColumnFlag());
    f.hover(over);
    f.release(over);
    f.settle();
    QVERIFY(!f.drag());
    QVERIFY(!chooser->isDropTargetAreaShown());
    QCOMPARE(f.column(2)->isVisible(), !hidingEnabled);
    // A column that may not be hidden is still in the header, so there is no tab in the list to
    // drag back.
    if (!hidingEnabled)
        return;
    QCOMPARE(chooser->panel(0)->visibleTabs().size(), 1);
    QCOMPARE(f.order(), QStringLiteral("c0 c1 c3 c4"));

    // Its tab dragged into the header shows the column where it lands.
    GraphicPrimitive *tab = chooser->panel(0)->visibleTabs().first();
    drag = f.begin(Fixture::centre(tab));
    QVERIFY(drag);
    // A quarter into the header of c0 is in its left half, so the column goes in front of it.
    const QPoint pos = f.atHeader(0, 0.25);
    f.hover(pos);
    QVERIFY(drag->isAccepted());
    f.release(pos);
    f.settle();
    QVERIFY(f.column(2)->isVisible());
    QCOMPARE(f.order(), QStringLiteral("c2 c0 c1 c3 c4"));
    QVERIFY(chooser->panel(0)->visibleTabs().isEmpty());
}

void tst_GridGroupPanel::fieldChooserScrolls()
{
    // A list taller than the view is cut at the view's bottom and scrolls:
    // every tab can be brought into sight and picked.
    Fixture f;
    // The height is kept small so that four listed columns cannot fit.
    f.grid->resize(760, 110);
    for (int c = 1; c < ColumnCount; ++c)
        f.column(c)->setVisible(false);
    f.view->showFieldChooser();
    f.settle();
    GridFieldChooserPrimitive *chooser = f.chooser();
    GridFieldChooserPanel *list = chooser->panel(0);
    const QList<GridTabColumnPrimitiveBase *> tabs = list->visibleTabs();
    QCOMPARE(tabs.size(), ColumnCount - 1);
    GridTabColumnPrimitiveBase *lastTab = tabs.last();
    // If the list did fit, the checks below would fail for the wrong reason; this says so plainly.
    QVERIFY2(lastTab->rect().bottom() >= list->height(), "the list fits: nothing to scroll");
    QVERIFY(list->isVerScrollBarVisible());
    QScrollBar *bar = list->scrollVer();
    QVERIFY(bar && bar->isVisible());
    // The range is the height of the content less what shows. If the last tab ends at 96 and 60
    // pixels show, the bar runs to 36.
    QCOMPARE(bar->maximum(), lastTab->rect().bottom() + 1 - list->boundedRect().height());
    // The bar stands beside the tabs, not over them.
    const QRect barRect = f.viewport()->visualRect(bar->geometry());
    QVERIFY(lastTab->mapToSite(QPoint(lastTab->width() - 1, 0)).x() < barRect.left());
    QVERIFY(barRect.right() <= chooser->mapToSite(QPoint(chooser->width() - 1, 0)).x());

    // The wheel over the list scrolls the list, not the rows below.
    const int rowsScroll = f.view->layout()->scrollY();
    const QPoint over = Fixture::centre(list);
    // An angle of -120 is one notch of a common wheel towards the user, which scrolls down.
    QWheelEvent wheel(QPointF(over), QPointF(f.viewport()->mapToGlobal(over)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.viewport(), &wheel);
    f.settle();
    QVERIFY(list->scrollY() > 0);
    QCOMPARE(bar->value(), list->scrollY());
    QCOMPARE(f.view->layout()->scrollY(), rowsScroll);

    // At the end the last tab shows whole inside the list and a click finds it.
    bar->setValue(bar->maximum());
    f.settle();
    const QRect shown(list->mapToSite(QPoint(0, 0)), list->boundedRect().size());
    const QRect lastShown(lastTab->mapToSite(QPoint(0, 0)), lastTab->rect().size());
    QVERIFY(shown.contains(lastShown));
    const GraphicPrimitive *hit = f.viewport()->hitTest(f.viewport()->visualPos(lastShown.center()));
    // The hit may be a part inside the tab, so the search climbs through the parents. If the tab
    // is not among them it ends at null and the comparison fails.
    while (hit && hit != lastTab)
        hit = hit->parentGP();
    QCOMPARE(hit, lastTab);
    // The first tab has gone under the top edge: nothing there picks it.
    const QRect firstShown(tabs.first()->mapToSite(QPoint(0, 0)), tabs.first()->rect().size());
    QVERIFY(!shown.contains(firstShown));

    // Brought into sight, a tab drags out of the list as before.
    const QPointer<GridColumnBase> lastColumn = lastTab->column();
    QPointer<GridTableDragColumnObject> drag = f.begin(Fixture::centre(lastTab));
    QVERIFY(drag);
    QCOMPARE(drag->column(), lastColumn.data());
    const QPoint pos = f.atHeader(0, 0.25);
    f.hover(pos);
    f.release(pos);
    f.settle();
    QVERIFY(lastColumn && lastColumn->isVisible());
    // Four columns were hidden and one has been put back, so three tabs remain: 5 - 2.
    QCOMPARE(list->visibleTabs().size(), ColumnCount - 2);

    // With the chooser its bar goes too.
    f.view->hideFieldChooser();
    f.settle();
    QVERIFY(!bar->isVisible());
}

void tst_GridGroupPanel::bandedFieldChooser()
{
    Fixture f(Grid::BandedTableView);
    auto *banded = qobject_cast<GridBandedTableView *>(f.view);
    QVERIFY(banded);
    QVERIFY(banded->bandCount() > 0);
    f.view->showFieldChooser();
    f.settle();
    GridFieldChooserPrimitive *chooser = f.chooser();
    QCOMPARE(chooser->panelCount(), 2);
    // Bands on the left, columns on the right, equally tall.
    GridFieldChooserPanel *columns = chooser->panel(0);
    GridFieldChooserPanel *bands = chooser->panel(1);
    QCOMPARE(bands->provider()->title(), QStringLiteral("Bands"));
    QVERIFY(bands->rect().right() < columns->rect().left());
    QCOMPARE(bands->height(), columns->height());

    // A band header onto the box is no target; a banded column groups.
    GraphicPrimitive *bandHeader = GridColumnBasePrivate::columnPrimitive(banded->getBand(0));
    QVERIFY(bandHeader);
    // A band is no column to group by: the box is no target for it.
    QPoint pos = f.panelGap(0);
    {
        // Hands a band drag straight to the box's own check, without any mouse events. The block
        // ends its life before the real drag below starts.
        GridTableDragColumnObject bandDrag(QPoint(2, 2), banded->getBand(0), bandHeader);
        QCOMPARE(f.panel()->checkDragDropEvent(f.panel()->mapViewportFromSite(pos), &bandDrag), 1);
        QVERIFY(!bandDrag.isAccepted());
    }
    QPointer<GridTableDragColumnObject> drag;
    drag = f.begin(f.atHeader(1));
    QVERIFY(drag);
    // The position was taken while the box was empty, and it still is, so it remains valid here.
    f.hover(pos);
    QVERIFY(drag->isAccepted());
    f.release(pos);
    f.settle();
    QCOMPARE(f.viewGroups(), QStringLiteral("c1"));
    QCOMPARE(f.controllerGroups(), QStringLiteral("c1"));

    // A hidden band is listed on the left.
    banded->getBand(0)->setVisible(false);
    f.settle();
    QCOMPARE(bands->visibleTabs().size(), 1);
    QCOMPARE(bands->visibleTabs().first()->column(), banded->getBand(0));
}

void tst_GridGroupPanel::deletedDuringDrag_data()
{
    QTest::addColumn<QString>("source");  // "header" or "tab"
    QTest::addColumn<QString>("removed"); // "dragged column", "other grouped", "view", "ungrouped"
    QTest::newRow("header, its column removed") << "header" << "dragged column";
    QTest::newRow("header, a grouped column removed") << "header" << "other grouped";
    QTest::newRow("tab, its column removed") << "tab" << "dragged column";
    QTest::newRow("tab, its column ungrouped") << "tab" << "ungrouped";
    QTest::newRow("header, grid deleted") << "header" << "view";
    QTest::newRow("tab, grid deleted") << "tab" << "view";
}

void tst_GridGroupPanel::deletedDuringDrag()
{
    QFETCH(QString, source);
    QFETCH(QString, removed);
    Fixture f;
    f.view->showFieldChooser();
    f.group({ QStringLiteral("c1"), QStringLiteral("c3") });
    const QPoint press = source == QLatin1String("tab") ? Fixture::centre(f.panel()->tabAt(0)) : f.atHeader(2);
    // Has to match the press above: the first tab is that of c1, and the header pressed is that of
    // c2, which is not grouped.
    GridColumn *dragged = source == QLatin1String("tab") ? f.column(1) : f.column(2);
    QPointer<GridTableDragColumnObject> drag = f.begin(press);
    QVERIFY(drag);
    const QPoint pos = f.panelGap(1);
    f.hover(pos);
    // Deleting the grid must end the drag and its floating image too. The row returns here because
    // the view that the later checks use has gone with the grid.
    if (removed == QLatin1String("view")) {
        QPointer<QWidget> image = drag->dragColumnWidget();
        f.grid.reset();
        QVERIFY(!drag);
        QVERIFY(!image);
        return;
    }
    if (removed == QLatin1String("dragged column"))
        QVERIFY(f.view->removeColumn(dragged->index()));
    else if (removed == QLatin1String("other grouped"))
        QVERIFY(f.view->removeColumn(3));
    else
        dragged->setGroupIndex(-1);
    f.settle();
    // The drag goes on over what is left and ends without harm.
    f.hover(f.panelGap(0));
    f.hover(f.outside());
    f.hover(Fixture::centre(f.chooser()->panel(0)));
    f.release(Fixture::centre(f.chooser()->panel(0)));
    f.settle();
    QVERIFY(!f.drag());
    // The rows leave different groupings behind, so what they share is checked: the three lists
    // agree and no "?" stands for a column that is gone.
    QCOMPARE(f.tabs(), f.viewGroups());
    QCOMPARE(f.controllerGroups(), f.viewGroups());
    if (removed == QLatin1String("other grouped"))
        QCOMPARE(f.viewGroups(), QStringLiteral("c1"));
}

void tst_GridGroupPanel::rendering()
{
    Fixture f;
    f.group({ QStringLiteral("c1"), QStringLiteral("c3") });
    f.column(4)->setVisible(false);
    f.view->showFieldChooser();
    f.settle();
    const QImage image = f.grid->grab().toImage();
    // With this variable set to a file name the picture is saved for looking at; without it
    // nothing is written.
    const QString out = QString::fromLocal8Bit(qgetenv("ZVL_GROUP_PANEL_PNG"));
    if (!out.isEmpty())
        image.save(out);
    // The tabs and the chooser paint something other than the box's fill.
    const GraphicPrimitive *tab = f.panel()->tabAt(0);
    const QRect tabRect(tab->mapToSite(QPoint(0, 0)), QSize(tab->width(), tab->height()));
    // The picture covers the whole grid while the primitives give viewport positions, so the
    // viewport's offset inside the grid is added to each point.
    const QPoint inViewport = f.viewport()->mapTo(f.grid.get(), QPoint(0, 0));
    // Taken 2 pixels below the top of the box, where no tab can be, since the tabs start at least
    // 7 pixels down.
    const QColor boxFill = image.pixelColor(f.panel()->mapToSite(QPoint(f.panel()->width() / 2, 2)) + inViewport);
    int differing = 0;
    // Reads one line of pixels through the middle of the tab and leaves out 2 at each end, so that
    // its border alone cannot make the test pass.
    for (int x = tabRect.left() + 2; x < tabRect.right() - 2; ++x) {
        const QColor c = image.pixelColor(QPoint(x, tabRect.center().y()) + inViewport);
        if (qAbs(c.red() - boxFill.red()) + qAbs(c.green() - boxFill.green()) + qAbs(c.blue() - boxFill.blue()) > 30)
            ++differing;
    }
    QVERIFY2(differing > 3, qPrintable(QString::number(differing)));
}

// Supplies main(), which creates the application object before any grid exists and then runs the
// slots. The include after it is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(tst_GridGroupPanel)
#include "tst_gridgrouppanel.moc"
