// SPDX-License-Identifier: MIT
// The tool bar control: how it groups its actions, the rows it lays them out
// in at each group size, how it narrows in simplified mode and lends what
// does not fit to its overflow menu.
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonbutton.h>
#include <ribbongroup.h>
#include <ribbongroup_p.h>
#include <ribbonpage.h>
#include <ribbontoolbarcontrol.h>
#include <ribbontoolbarcontrol_p.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;

// Lets a GroupSize travel through the QVariant cells of the test table, which addColumn and QFETCH
// below rely on. The macro specialises a Qt template, so it stands outside the anonymous
// namespace.
Q_DECLARE_METATYPE(GroupSize)

namespace
{
// Side of the square test widgets in pixels. The expected widths are multiples of it, so a row of
// five comes to 110 whatever the font or style.
constexpr int cell = 22;

// The widget comes back without a parent; the callers hand it straight to addWidget. The fixed
// size keeps the style's button metrics out of the width sums.
QWidget *fixedWidget(int width, int height)
{
    auto *widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

// A shown bar with one page and one group holding one tool bar control.
struct Fixture
{
    // Held by value, so the bar goes when the fixture does. The pointers below are only observed:
    // the fixture deletes none of them.
    RibbonBar bar;
    RibbonPage *page = nullptr;
    RibbonGroup *group = nullptr;
    RibbonToolBarControl *control = nullptr;

    // The mode is set once the control is in its group and before the bar is shown.
    explicit Fixture(bool simplified = false)
    {
        bar.resize(1200, 200);
        page = bar.addPage(QStringLiteral("Home"));
        group = page->addGroup(QStringLiteral("Font"));
        control = new RibbonToolBarControl;
        group->addControl(control);
        bar.setSimplifiedMode(simplified);
        bar.show();
    }
    // Opens the private half of the control, where the tests read m_groups, m_widths and
    // m_groupSpacing.
    RibbonToolBarControlPrivate *d() const { return RibbonToolBarControlPrivate::get(control); }
    // Action groups of fixed-size widgets, the counts given, separators
    // between them.
    void fill(const QList<int> &counts)
    {
        // A separator goes in before every count but the first, so { 3, 2, 1 } gives eight
        // actions. Since a separator is counted with the group it ends, the item counts are then
        // 4, 3 and 1.
        for (int i = 0; i < counts.size(); ++i) {
            if (i > 0)
                control->addSeparator();
            for (int n = 0; n < counts.at(i); ++n)
                control->addWidget(fixedWidget(cell, cell));
        }
    }
    // Lays the control out at a group size, after its widths are prepared.
    void layoutAt(GroupSize size)
    {
        // The order matters: this first pass prepares the widths, sizeChanged then picks the size,
        // and the second updateLayout places the widgets for it. The group's own reduction size is
        // set as well, so that group and control agree.
        control->updateLayout();
        RibbonGroupPrivate::get(group)->setReductionSize(size);
        control->sizeChanged(size);
        control->updateLayout();
    }
    // The row of each action group, in order. A value of -1 marks a group that has no row because
    // it went to the overflow menu.
    QList<int> groupRows() const
    {
        QList<int> rows;
        for (const auto &g : d()->m_groups)
            rows.append(g.row);
        return rows;
    }
    // Counts separators as items too: two groups of three widgets with a separator between them
    // read as 4 and 3.
    QList<int> groupItemCounts() const
    {
        QList<int> counts;
        for (const auto &g : d()->m_groups)
            counts.append(int(g.items.size()));
        return counts;
    }
};
} // namespace

// QTest runs each private slot as a test, and takes the rows for rowTable from the slot of the
// same name ending in _data. The class has no fields, so nothing carries over: each test builds
// its own bar or control.
class tst_RibbonToolBarControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowTable_data();
    void rowTable();
    void rowsKeepActionOrder();
    void mirroredRightToLeft();
    void separatorsSplitAndMerge();
    void trailingSeparatorHidden();
    void neverPreparedKeepsRows();
    void simplifiedWalk();
    void overflowLendsAndReturns();
    void commandRunsFromGroup();
    void groupingReducesAndExpands();
    void groupingForwardsAndClears();
};

// Widths are written as cells of 22 pixels plus gaps of the style's
// separator extent: {cells, gaps}.
void tst_RibbonToolBarControl::rowTable_data()
{
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<GroupSize>("size");
    QTest::addColumn<QList<QPoint>>("widths");
    QTest::addColumn<QList<int>>("rows");

    // The first width serves the large and medium sizes, the second the small one, and the list
    // closes with 0. Here { 3, 0 } is 3 * 22 = 66 pixels: the groups stand one above the other, so
    // no gap is counted.
    const QList<QPoint> twoOfThree = { { 3, 0 }, { 3, 0 }, { 0, 0 } };
    QTest::newRow("two groups of three, large") << QList<int>{ 3, 3 } << Definition::GroupLarge << twoOfThree
                                                << QList<int>{ 0, 1 };
    QTest::newRow("two groups of three, small") << QList<int>{ 3, 3 } << Definition::GroupSmall << twoOfThree
                                                << QList<int>{ 0, 1 };
    // Two single buttons share a row with one separator between them, so { 2, 1 } is 44 pixels
    // plus one gap. Four groups thus fill rows 0, 0, 1, 1.
    const QList<QPoint> fourSingles = { { 2, 1 }, { 2, 1 }, { 0, 0 } };
    QTest::newRow("four single buttons, medium") << QList<int>{ 1, 1, 1, 1 } << Definition::GroupMedium << fourSingles
                                                 << QList<int>{ 0, 0, 1, 1 };
    QTest::newRow("four single buttons, small") << QList<int>{ 1, 1, 1, 1 } << Definition::GroupSmall << fourSingles
                                                << QList<int>{ 0, 0, 1, 1 };
    // A row breaks only between action groups. With no separator, all five widgets stay in row 0
    // and the width is 110 pixels, although more rows are at hand.
    QTest::newRow("one group never splits") << QList<int>{ 5 } << Definition::GroupLarge
                                            << QList<QPoint>{ { 5, 0 }, { 5, 0 }, { 0, 0 } } << QList<int>{ 0 };
}

void tst_RibbonToolBarControl::rowTable()
{
    QFETCH(QList<int>, groups);
    QFETCH(GroupSize, size);
    QFETCH(QList<QPoint>, widths);
    QFETCH(QList<int>, rows);
    Fixture f;
    f.fill(groups);
    f.layoutAt(size);
    // What a separator inside a row adds to the width. It is read from the control because both
    // parts can differ between styles.
    const int gap = f.control->margin() + f.d()->m_groupSpacing;
    QList<int> expected;
    for (const QPoint &w : std::as_const(widths))
        expected.append(w.x() * cell + w.y() * gap);
    QCOMPARE(f.d()->m_widths, expected);
    QCOMPARE(f.groupRows(), rows);
    // Small reads the second prepared width; large and medium share the first.
    const int index = size == Definition::GroupSmall ? 1 : 0;
    // The prepared widths leave out the outer margins, so the hint adds one on either side: 66
    // becomes 66 + 2 * margin.
    QCOMPARE(f.control->sizeHint().width(), expected.at(index) + 2 * f.control->margin());
    // The count follows the group size, not the rows in use: at the small size it is 3 even where
    // the groups fill only rows 0 and 1.
    QCOMPARE(f.control->rowsCount(), size == Definition::GroupSmall ? 3 : 2);
    // Every widget stands in the rectangle of its action group's row.
    const int rowHeight = f.bar.rowItemHeight();
    for (const auto &g : f.d()->m_groups) {
        for (const auto &item : g.items) {
            // A separator that ends a row is hidden, so separators are left out of the visibility
            // and position checks.
            if (item.action->isSeparator())
                continue;
            QVERIFY(item.widget->isVisibleTo(f.control));
            QVERIFY2(item.widget->y() >= g.row * rowHeight && item.widget->y() < (g.row + 1) * rowHeight + rowHeight,
                     qPrintable(QString::number(item.widget->y())));
        }
    }
}

// Whatever the width, the commands read in their order row by row, and no
// two widgets overlap.
void tst_RibbonToolBarControl::rowsKeepActionOrder()
{
    Fixture f;
    f.fill({ 2, 1, 3, 1, 2 });
    for (GroupSize size : { Definition::GroupLarge, Definition::GroupSmall }) {
        f.layoutAt(size);
        QList<QWidget *> widgets;
        // actions() gives the order in which fill added them, which is the order the rows must
        // keep. Separators take part in no comparison.
        for (QAction *action : f.control->actions()) {
            if (!action->isSeparator())
                widgets.append(f.control->widgetByAction(action));
        }
        for (int i = 1; i < widgets.size(); ++i) {
            const QRect a = widgets.at(i - 1)->geometry();
            const QRect b = widgets.at(i)->geometry();
            // Either the later widget starts lower, or both share a top edge and it starts to the
            // right. QRect::right() is left + width - 1, so this alone would let two neighbours
            // share a pixel column; the intersection check below rules that out.
            QVERIFY2(b.top() > a.top() || (b.top() == a.top() && b.left() >= a.right()),
                     qPrintable(QStringLiteral("widget %1 stands before widget %2").arg(i).arg(i - 1)));
            // Compares with every earlier widget, not just the neighbour, so an overlap between
            // different rows is found too.
            for (int j = 0; j < i; ++j)
                QVERIFY(!widgets.at(j)->geometry().intersects(b));
        }
        QVERIFY(widgets.constLast()->geometry().right() < f.control->sizeHint().width());
    }
}

// A right-to-left bar reads its commands from the right.
void tst_RibbonToolBarControl::mirroredRightToLeft()
{
    Fixture f;
    // Set before the layout runs, so the positions are computed for the mirrored direction from
    // the start.
    f.bar.setLayoutDirection(Qt::RightToLeft);
    f.fill({ 3 });
    f.layoutAt(Definition::GroupLarge);
    const QList<QAction *> actions = f.control->actions();
    QWidget *first = f.control->widgetByAction(actions.at(0));
    QWidget *last = f.control->widgetByAction(actions.at(2));
    QCOMPARE(first->y(), last->y());
    QVERIFY(first->x() > last->x());
    // The margin is kept on the right, where reading starts. QRect::right() names the last pixel
    // inside, hence the - 1: with margin m the hint is 66 + 2m wide and the first widget ends at
    // pixel 65 + m.
    QCOMPARE(first->geometry().right(), f.control->sizeHint().width() - 1 - f.control->margin());
}

void tst_RibbonToolBarControl::separatorsSplitAndMerge()
{
    Fixture f;
    QAction *a = f.control->addAction(QStringLiteral("A"));
    QAction *separator = f.control->addSeparator();
    // The separator belongs to the group it closes and opens no empty group after it. The second
    // group appears only when B is added.
    QCOMPARE(f.groupItemCounts(), QList<int>{ 2 });
    QAction *b = f.control->addAction(QStringLiteral("B"));
    QCOMPARE(f.groupItemCounts(), (QList<int>{ 2, 1 }));
    // An action inserted before the separator joins the first group.
    auto *c = new QAction(QStringLiteral("C"), f.control);
    f.control->insertAction(separator, c, Qt::ToolButtonIconOnly);
    QCOMPARE(f.groupItemCounts(), (QList<int>{ 3, 1 }));
    QCOMPARE(f.d()->m_groups.at(0).items.at(1).action, c);
    // Without the separator the two groups become one holding A, C and B, and the separator's own
    // widget is forgotten.
    f.control->removeAction(separator);
    QCOMPARE(f.groupItemCounts(), QList<int>{ 3 });
    QVERIFY(f.control->widgetByAction(separator) == nullptr);
    // The only action of a group leaves with its group.
    f.control->addSeparator();
    // The separator just added makes the first group four items long, and D opens a second.
    // Removing D drops that group but leaves the separator at the end of the first.
    QAction *d = f.control->addAction(QStringLiteral("D"));
    QCOMPARE(f.groupItemCounts(), (QList<int>{ 4, 1 }));
    f.control->removeAction(d);
    QCOMPARE(f.groupItemCounts(), QList<int>{ 4 });
    QVERIFY(f.control->widgetByAction(a));
    QVERIFY(qobject_cast<RibbonButton *>(f.control->widgetByAction(b)));
    // With Qt::NoFocus a click on a command does not take the keyboard focus away from the widget
    // being edited.
    QCOMPARE(f.control->widgetByAction(b)->focusPolicy(), Qt::NoFocus);
}

void tst_RibbonToolBarControl::trailingSeparatorHidden()
{
    Fixture f;
    f.fill({ 2, 2 });
    QAction *last = f.control->addSeparator();
    f.layoutAt(Definition::GroupLarge);
    QWidget *separator = f.control->widgetByAction(last);
    QVERIFY(separator);
    QVERIFY(!separator->isVisibleTo(f.control));
    // The separator between the two rows ends the first row: hidden too.
    QAction *middle = f.control->actions().at(2);
    QVERIFY(middle->isSeparator());
    QCOMPARE(f.groupRows(), (QList<int>{ 0, 1 }));
    QVERIFY(!f.control->widgetByAction(middle)->isVisibleTo(f.control));
    // In one row it stands between the groups.
    f.bar.setSimplifiedMode(true);
    f.layoutAt(Definition::GroupSimplified);
    QCOMPARE(f.groupRows(), (QList<int>{ 0, 0 }));
    QVERIFY(f.control->widgetByAction(middle)->isVisibleTo(f.control));
    // Nothing follows the last separator in any arrangement, so it stays hidden even in the single
    // row.
    QVERIFY(!separator->isVisibleTo(f.control));
}

void tst_RibbonToolBarControl::neverPreparedKeepsRows()
{
    // A control outside any group or bar has no widths prepared. The small size, which gives three
    // rows in rowTable, then leaves the count at 2, and the hint stays the invalid QSize(-1, -1)
    // even after updateLayout.
    RibbonToolBarControl control;
    control.addAction(QStringLiteral("A"));
    control.sizeChanged(Definition::GroupSmall);
    QCOMPARE(control.rowsCount(), 2);
    QCOMPARE(control.sizeHint(), QSize(-1, -1));
    control.updateLayout();
    QCOMPARE(control.sizeHint(), QSize(-1, -1));
}

// In simplified mode the control narrows through its prepared widths one
// step at a time, the groups that no longer fit going to its overflow menu,
// then leaves for the page's overflow menu as a whole.
void tst_RibbonToolBarControl::simplifiedWalk()
{
    Fixture f(true);
    f.fill({ 3, 2, 1 });
    f.layoutAt(Definition::GroupSimplified);
    // A copy taken at the widest state, against which each later step is compared.
    const QList<int> widths = f.d()->m_widths;
    QVERIFY2(widths.size() >= 3, qPrintable(QString::number(widths.size())));
    QCOMPARE(widths.constLast(), 0);
    // The widths must fall strictly: two equal entries would make a step that frees no room.
    for (int i = 1; i < widths.size(); ++i)
        QVERIFY(widths.at(i) < widths.at(i - 1));
    QVERIFY(f.control->isOverflowMenuIsEmpty());
    // Unlike the hint in rowTable, the simplified one is the prepared width itself, with no
    // margins added.
    QCOMPARE(f.control->sizeHint().width(), widths.constFirst());

    int steps = 0;
    int unplacedBefore = 0;
    // Each pass moves one entry along the widths. The loop ends when a step changes the size to
    // GroupSimplifiedOverflow, so that step is not counted.
    while (f.control->adjustCurrentSize(false) && f.control->currentSize() == Definition::GroupSimplified) {
        ++steps;
        f.control->updateLayout();
        QCOMPARE(f.control->sizeHint().width(), widths.at(steps));
        const int unplaced = int(f.groupRows().count(-1));
        // Every step must send at least one more action group to the overflow menu, not merely
        // report a smaller width.
        QVERIFY(unplaced > unplacedBefore);
        unplacedBefore = unplaced;
        QVERIFY(!f.control->isOverflowMenuIsEmpty());
    }
    // The walk starts on entry 0, so a list of four widths takes three steps to reach its last
    // one.
    QCOMPARE(steps, widths.size() - 1);
    QCOMPARE(f.control->currentSize(), Definition::GroupSimplifiedOverflow);
    // And back, step by step, to the widest.
    QVERIFY(f.control->adjustCurrentSize(true));
    QCOMPARE(f.control->currentSize(), Definition::GroupSimplified);
    int back = 0;
    while (f.control->adjustCurrentSize(true))
        ++back;
    QCOMPARE(back, widths.size() - 1);
    f.control->updateLayout();
    QVERIFY(f.control->isOverflowMenuIsEmpty());
}

void tst_RibbonToolBarControl::overflowLendsAndReturns()
{
    Fixture f(true);
    QAction *bold = f.control->addAction(QStringLiteral("Bold"));
    f.control->addSeparator();
    auto *edit = new QLineEdit;
    QAction *editAction = f.control->addWidget(edit);
    f.layoutAt(Definition::GroupSimplified);
    while (f.control->isOverflowMenuIsEmpty()) {
        // QVERIFY leaves the test when the control cannot narrow further, so the loop cannot spin
        // on a menu that stays empty.
        QVERIFY(f.control->adjustCurrentSize(false));
        f.control->updateLayout();
    }
    QCOMPARE(f.groupRows(), (QList<int>{ 0, -1 }));
    QVERIFY(!edit->isVisibleTo(f.control));
    // Remembered before the menu borrows the line edit, to check that it returns to the very same
    // place.
    const QRect home = edit->geometry();

    QMenu *menu = f.control->overflowMenu();
    // popup() returns at once, where exec() would block in its own event loop until the menu
    // closed.
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    // Only the left-out group is offered; the line edit itself stands in it.
    QCOMPARE(menu->actions().size(), 1);
    QVERIFY(!menu->actions().contains(bold));
    // The widget is moved into the menu rather than copied, so whatever the user typed stays in
    // the one line edit.
    QCOMPARE(edit->window(), menu);
    QVERIFY(edit->isVisible());
    QVERIFY(menu->height() >= edit->height());
    // The checks follow without waiting: the widget must be back in the control, and the menu
    // emptied, by the time hide() returns.
    menu->hide();
    QCOMPARE(edit->parentWidget(), f.control);
    QCOMPARE(edit->geometry(), home);
    QVERIFY(menu->actions().isEmpty());
    QCOMPARE(f.control->widgetByAction(editAction), edit);

    // Opened again, it lends the same widget again.
    menu->popup(QPoint(10, 10));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(edit->window(), menu);
    menu->hide();
    QCOMPARE(edit->parentWidget(), f.control);
}

void tst_RibbonToolBarControl::commandRunsFromGroup()
{
    Fixture f;
    QAction *bold = f.control->addAction(QStringLiteral("Bold"));
    f.layoutAt(Definition::GroupLarge);
    QSignalSpy groupSpy(f.group, &RibbonGroup::actionTriggered);
    auto *button = qobject_cast<QToolButton *>(f.control->widgetByAction(bold));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one signal per click: the command must reach the group, and must not be reported
    // twice on the way.
    QCOMPARE(groupSpy.size(), 1);
    QCOMPARE(groupSpy.at(0).at(0).value<QAction *>(), bold);
}

// A group holding its commands in a tool bar control reduces and expands
// like any other, and the arrangement at a width does not depend on the way
// the width was reached.
void tst_RibbonToolBarControl::groupingReducesAndExpands()
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    QList<RibbonGroup *> groups;
    for (int g = 0; g < 3; ++g) {
        RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g));
        // Switched on before anything is added, so the actions and separators below go to the
        // group's tool bar control.
        group->setControlsGrouping(true);
        for (int i = 0; i < 8; ++i) {
            // Separators before commands 3 and 6 split the eight into action groups of three,
            // three and two.
            if (i == 3 || i == 6)
                group->addSeparator();
            group->addAction(QIcon(), QStringLiteral("Command %1").arg(i), Qt::ToolButtonIconOnly);
        }
        groups.append(group);
    }
    bar.resize(1400, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // Sums up the arrangement as one string of size, x and width for each group, so that a whole
    // layout can be stored and compared at once.
    auto state = [&] {
        QStringList parts;
        for (RibbonGroup *group : std::as_const(groups))
            parts << QStringLiteral("%1:%2:%3")
                         .arg(RibbonGroupPrivate::get(group)->reductionSize())
                         .arg(group->x())
                         .arg(group->width());
        return parts.join(QLatin1Char(' '));
    };
    QMap<int, QString> shrinking;
    QSet<int> levelsSeen;
    for (int width = 1400; width >= 100; width -= 50) {
        bar.resize(width, 200);
        // Lets pending resize and layout events run; otherwise the state could be read from the
        // previous width.
        QCoreApplication::processEvents();
        shrinking.insert(width, state());
        for (RibbonGroup *group : std::as_const(groups))
            levelsSeen.insert(RibbonGroupPrivate::get(group)->reductionSize());
    }
    QVERIFY(levelsSeen.contains(Definition::GroupLarge));
    QVERIFY(levelsSeen.contains(Definition::GroupSmall));
    QVERIFY(levelsSeen.contains(Definition::GroupPopup));
    QVERIFY(groups.constLast()->isReduced());
    // Visits the same widths as the way down, so each lookup finds a recorded state. A difference
    // means the layout depends on its history.
    for (int width = 100; width <= 1400; width += 50) {
        bar.resize(width, 200);
        QCoreApplication::processEvents();
        QCOMPARE(state(), shrinking.value(width));
    }
    for (RibbonGroup *group : std::as_const(groups))
        QCOMPARE(RibbonGroupPrivate::get(group)->reductionSize(), Definition::GroupLarge);
}

void tst_RibbonToolBarControl::groupingForwardsAndClears()
{
    Fixture f;
    RibbonGroup *group = f.page->addGroup(QStringLiteral("Paragraph"));
    QVERIFY(!group->isControlsGrouping());
    group->setControlsGrouping(true);
    QVERIFY(group->isControlsGrouping());
    // Turning grouping on creates the tool bar control at once, before there is any action to put
    // in it.
    QCOMPARE(group->controlCount(), 1);
    auto *toolBar = qobject_cast<RibbonToolBarControl *>(group->controlByIndex(0));
    QVERIFY(toolBar);
    QAction *left = group->addAction(QIcon(), QStringLiteral("Left"), Qt::ToolButtonIconOnly);
    group->addSeparator();
    QAction *edit = group->addWidget(QIcon(), QStringLiteral("Indent"), new QLineEdit);
    QMenu *menu = group->addMenu(QIcon(), QStringLiteral("Spacing"));
    QCOMPARE(group->controlCount(), 1);
    QVERIFY(group->actions().isEmpty());
    // The separator's action was not kept, so it is read back from the list itself. The comparison
    // therefore fixes the length and the places of the other three.
    QCOMPARE(toolBar->actions(), (QList<QAction *>{ left, toolBar->actions().at(1), edit, menu->menuAction() }));
    // Clearing takes the commands but keeps the tool bar control, so the group is still in
    // grouping mode.
    group->clear();
    QVERIFY(toolBar->actions().isEmpty());
    QCOMPARE(group->controlCount(), 1);
    // A host deleting the tool bar control turns grouping off.
    delete toolBar;
    QVERIFY(!group->isControlsGrouping());
    QCOMPARE(group->controlCount(), 0);
    // Grouping can be turned on again after the outside deletion, and turning it off takes the new
    // control out of the group.
    group->setControlsGrouping(true);
    group->setControlsGrouping(false);
    QCOMPARE(group->controlCount(), 0);
}

// Supplies a main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_RibbonToolBarControl)
#include "tst_ribbontoolbarcontrol.moc"
