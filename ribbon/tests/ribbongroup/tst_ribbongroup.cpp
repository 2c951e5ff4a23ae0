// SPDX-License-Identifier: MIT
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonbuttoncontrol.h>
#include <ribboncontrols.h>
#include <ribbongroup.h>
#include <ribbongroup_p.h>
#include <ribbonpage.h>

#include <popupmenu.h>

#include <QtWidgets/qlineedit.h>

// Exercises a ribbon group from outside and through its private half: how controls fall into
// columns, how size levels step down and up, when the group folds into a popup, and how actions,
// widgets and controls come and go together. Most tests start from a GroupFixture, which supplies
// a bar, a page and a group with the row height already measured; they then add controls, change a
// size or mode, and read back geometry, parents or pointers. FixedControl gives known pixel sizes,
// and RecordingControl logs size changes. The two functions declared here are defined in
// menuoverloads.cpp, so their overload calls are compiled there.
QAction *addWithPopupMenu(RibbonGroup *group, PopupMenu *menu);
QAction *addActionWithPopupMenu(RibbonGroup *group, QAction *action, PopupMenu *menu);

using Definition = RibbonControlSizeDefinition;
using GroupSize = Definition::GroupSize;
using GroupSizes = Definition::GroupSizes;

// A control of a fixed size, so the column layout can be checked in pixels.
class FixedControl : public RibbonControl
{
public:
    explicit FixedControl(QSize size, bool stretchable = false)
        : m_size(size)
    {
        // A plain control is stretchable by default, as controlDefaults checks, so passing false
        // is a real change here. The popup and simplified definitions keep their defaults.
        for (GroupSize level : { Definition::GroupLarge, Definition::GroupMedium, Definition::GroupSmall })
            sizeDefinition(level)->setStretchable(stretchable);
    }
    // The hint ignores the current size level, so a change of level alone cannot alter the width
    // the layout works with.
    QSize sizeHint() const override { return m_size; }
    QSize m_size;
};

// A bar with one page and one group whose metrics are read once.
struct GroupFixture
{
    // Held by value, so the bar dies with the fixture. The page and group are plain pointers
    // obtained from it and must not be used after that.
    RibbonBar bar;
    RibbonPage *page = nullptr;
    RibbonGroup *group = nullptr;
    // Row height in pixels at the time of construction. It is not refreshed on a mode change, so a
    // test that switches to simplified mode has to ask the bar again.
    int row = 0;

    // The order matters: the page and group are added first, then the metrics are updated, and the
    // row height is read last so that it reflects them.
    GroupFixture()
    {
        bar.resize(1200, 200);
        page = bar.addPage(QStringLiteral("Home"));
        group = page->addGroup(QStringLiteral("Clipboard"));
        RibbonBarPrivate::get(&bar)->updateMetrics();
        row = bar.rowItemHeight();
    }
    // Gives the tests the calls they need on the private half, such as updateControlsLayout() and
    // setReductionSize().
    RibbonGroupPrivate *d() const { return RibbonGroupPrivate::get(group); }
};

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row
// added there. Slots without such a partner run once.
class tst_RibbonGroup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columns_data();
    void columns();
    void reduceAndExpandSize_data();
    void reduceAndExpandSize();
    void levelsFollowTheDefinition();
    void loneControlAndReduction_data();
    void loneControlAndReduction();
    void reducedGroupOpensPopup();
    void emptySimplifiedGroupTakesNoWidth();
    void actionsBecomeControls();
    void widgetActionControlComesBack();
    void optionButton();
    void controlByIndexOutOfRange();
    void setContentWidget();
    void hostedWidgetDeleted();
    void popupMenuWithoutCast();
    void controlDefaults();
    void simplifiedModeFlip();
    void adjustCurrentSize();
    void widgetControlWidth();
    void columnBreakText();
};

// Control specs: "sW" a small control W pixels wide ("SW" stretchable), "t" a control three
// rows tall, "b" a column break, "h" a column break hidden at the current size.
// Expected rectangles use the row height R: "x,row,w,rows" where rows is the
// height in rows ("T" for the tall control's own height).
void tst_RibbonGroup::columns_data()
{
    QTest::addColumn<QStringList>("specs");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("centering");
    QTest::addColumn<QStringList>("expected");
    // Expected right edge of the layout in pixels. A negative value skips the check, for the row
    // whose end depends on the width of a column break.
    QTest::addColumn<int>("endX");

    // Three controls fill the first column, whose width is the widest of them, 30. The fourth
    // starts the next column at x = 30 and ends at 30 + 40 = 70.
    QTest::newRow("four small, top") << QStringList{ "s30", "s20", "s25", "s40" } << 0 << false
                                     << QStringList{ "0,0,30", "0,1,20", "0,2,25", "30,0,40" } << 70;
    QTest::newRow("four small, centred") << QStringList{ "s30", "s20", "s25", "s40" } << 0 << true
                                         << QStringList{ "0,0,30", "0,1,20", "0,2,25", "30,1,40" } << 70;
    // The spacing follows a full column but not the last control.
    QTest::newRow("spacing after a full column") << QStringList{ "s30", "s20", "s25", "s40" } << 5 << false
                                                 << QStringList{ "0,0,30", "0,1,20", "0,2,25", "35,0,40" } << 75;
    // A break ends the pending column (no spacing there) and takes spacing itself.
    QTest::newRow("break") << QStringList{ "s30", "b", "s20" } << 5 << false
                           << QStringList{ "0,0,30", "30,0,B", "B+35,0,20" } << -1;
    // A stretchable control takes the width of its column.
    QTest::newRow("stretchable fills the column")
        << QStringList{ "s30", "S20" } << 0 << false << QStringList{ "0,0,30", "0,1,30" } << 30;
    // Since the hidden break ends no column, both controls share one: rows 0 and 1 at x = 0, with
    // the width 30 of the wider one.
    QTest::newRow("hidden break is skipped")
        << QStringList{ "s30", "h", "s20" } << 0 << false << QStringList{ "0,0,30", "-", "0,1,20" } << 30;
    // A tall control stands alone and ends the pending column before it.
    QTest::newRow("tall control alone") << QStringList{ "s30", "t", "s20" } << 4 << false
                                        << QStringList{ "0,0,30", "30,0,T", "74,0,20" } << 94;
}

// Builds the controls from their specs, runs the layout once from the origin, then turns each
// expected string into a pixel rectangle and compares it with the real geometry.
void tst_RibbonGroup::columns()
{
    QFETCH(QStringList, specs);
    QFETCH(int, spacing);
    QFETCH(bool, centering);
    QFETCH(QStringList, expected);
    QFETCH(int, endX);

    GroupFixture f;
    const int row = f.row;
    f.group->setSpacing(spacing);
    f.group->setControlsCentering(centering);
    // The controls are placed in their cells at full size.
    f.group->setControlsAlignment(Qt::AlignLeft | Qt::AlignTop);
    QList<RibbonControl *> controls;
    int breakWidth = 0;
    for (const QString &spec : specs) {
        RibbonControl *control = nullptr;
        if (spec.startsWith(QLatin1Char('s')) || spec.startsWith(QLatin1Char('S'))) {
            // The digits after the letter are the width, so "s30" gives a control 30 pixels wide
            // and one row high.
            control = new FixedControl(QSize(spec.mid(1).toInt(), row), spec.startsWith(QLatin1Char('S')));
        } else if (spec == QLatin1String("t")) {
            // With a spacing of 4 after a 30 pixel column, this control sits at x = 30, the next
            // one at 30 + 40 + 4 = 74, and the layout ends at 74 + 20 = 94.
            control = new FixedControl(QSize(40, 3 * row));
        } else {
            // Switching the separator off at the large size is what hides the break, as that is
            // the size the group is laid out at here.
            control = new RibbonColumnBreakControl;
            if (spec == QLatin1String("h"))
                control->sizeDefinition(Definition::GroupLarge)->setShowSeparator(false);
        }
        f.group->addControl(control);
        controls.append(control);
    }
    // The width of a break is asked of the control rather than written into the table. One
    // variable is enough because no row holds more than one break.
    for (RibbonControl *control : std::as_const(controls)) {
        if (qobject_cast<RibbonColumnBreakControl *>(control))
            breakWidth = control->sizeHint().width();
    }
    // The returned size holds the right edge reached and the full height of the group, which is
    // three rows even when the columns are not full.
    const QSize end = f.d()->updateControlsLayout(f.group, 0, 0);
    QCOMPARE(end.height(), 3 * row);
    if (endX >= 0)
        QCOMPARE(end.width(), endX);
    for (int i = 0; i < controls.size(); ++i) {
        const QString want = expected.at(i);
        // A hidden control has no meaningful place, so its geometry is not compared.
        if (want == QLatin1String("-")) {
            QVERIFY2(controls.at(i)->isHidden(), qPrintable(specs.at(i)));
            continue;
        }
        const QStringList parts = want.split(QLatin1Char(','));
        QString xs = parts.at(0);
        int x = 0;
        // "B+35" means the break's width plus 35: the first column's 30 and the spacing of 5 that
        // follows the break.
        if (xs.startsWith(QLatin1String("B+")))
            x = breakWidth + xs.mid(2).toInt();
        else
            x = xs.toInt();
        const int y = parts.at(1).toInt() * row;
        int w = 0;
        // One row is the default height. The tall control and the break replace it with three
        // rows.
        int h = row;
        if (parts.at(2) == QLatin1String("B")) {
            w = breakWidth;
            h = 3 * row;
        } else if (parts.at(2) == QLatin1String("T")) {
            w = 40;
            h = 3 * row;
        } else {
            w = parts.at(2).toInt();
        }
        QCOMPARE(controls.at(i)->geometry(), QRect(x, y, w, h));
        QVERIFY(controls.at(i)->isVisibleTo(f.group));
        // The layout was given the group as parent, so the controls must be its direct children
        // and their geometry is in its coordinates.
        QCOMPARE(controls.at(i)->parentWidget(), f.group);
    }
}

void tst_RibbonGroup::reduceAndExpandSize_data()
{
    QTest::addColumn<int>("sizes");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("to");

    // An empty set of levels stands for no restriction: from 1 it leads to 2, while the set 1 | 8
    // leads from 1 straight to 8.
    const int all = 0;
    QTest::newRow("large to medium") << all << 1 << false << true << true << 2;
    QTest::newRow("popup stops outside simplified") << all << 8 << false << true << false << 8;
    // The same start fails in the row above. The simplified flag alone decides whether the levels
    // past the popup can be reached.
    QTest::newRow("popup to simplified in simplified") << all << 8 << true << true << true << 16;
    QTest::newRow("overflow is the end") << all << 32 << true << true << false << 32;
    QTest::newRow("skips missing levels") << (1 | 8) << 1 << false << true << true << 8;
    // 3 combines the bits of two levels and is no level itself, so the step is refused and the
    // value stays as it was.
    QTest::newRow("not an enumerator") << all << 3 << false << true << false << 3;
    // 64 lies outside the enumeration's range: forming it would itself be undefined.
    QTest::newRow("two levels at once") << all << 48 << true << true << false << 48;
    QTest::newRow("expand medium to large") << all << 2 << false << false << true << 1;
    QTest::newRow("expand large fails") << all << 1 << false << false << false << 1;
    QTest::newRow("expand skips missing") << (1 | 8) << 8 << false << false << true << 1;
    QTest::newRow("simplified stays in simplified") << all << 16 << true << false << false << 16;
    // Outside simplified mode the step up from 16 lands on the popup level, 8. Inside it, the row
    // above expects a refusal.
    QTest::newRow("simplified leaves outside") << all << 16 << false << false << true << 8;
    QTest::newRow("overflow to simplified") << all << 32 << true << false << true << 16;
}

void tst_RibbonGroup::reduceAndExpandSize()
{
    QFETCH(int, sizes);
    QFETCH(int, from);
    QFETCH(bool, simplified);
    QFETCH(bool, reduce);
    QFETCH(bool, result);
    QFETCH(int, to);

    GroupSize size = GroupSize(from);
    const GroupSizes set = GroupSizes::fromInt(sizes);
    // The size goes in as the start and comes back as the result. After a refusal it must still
    // hold the start value, which is why the rows with a false result repeat it.
    const bool answer = reduce ? zvl_reduce_size(set, size, simplified) : zvl_expand_size(set, size, simplified);
    QCOMPARE(answer, result);
    QCOMPARE(int(size), to);
}

void tst_RibbonGroup::levelsFollowTheDefinition()
{
    GroupFixture f;
    // Only the popup level is passed, yet the getter also reports the large and simplified ones.
    // Outside simplified mode this leaves two steps, large and popup.
    f.group->setSizeDefinition(GroupSizes(Definition::GroupPopup));
    QCOMPARE(f.group->sizeDefinition(),
             GroupSizes(Definition::GroupLarge | Definition::GroupPopup | Definition::GroupSimplified));
    for (int i = 0; i < 3; ++i)
        f.group->addControl(new FixedControl(QSize(30, f.row)));
    f.d()->updateControlsLayout(nullptr, 0, 0);
    auto *d = f.d();
    QCOMPARE(d->reductionSize(), Definition::GroupLarge);
    QVERIFY(d->canReduce());
    QVERIFY(!d->canExpand());
    d->reduce();
    QCOMPARE(d->reductionSize(), Definition::GroupPopup);
    // The simplified level is in the set too, but it does not count as a further reduction while
    // the bar is in normal mode.
    QVERIFY(!d->canReduce());
    d->expand();
    QCOMPARE(d->reductionSize(), Definition::GroupLarge);
    // The controls hear every level change.
    d->reduce();
    for (int i = 0; i < f.group->controlCount(); ++i)
        QCOMPARE(f.group->controlByIndex(i)->currentSize(), Definition::GroupPopup);
}

void tst_RibbonGroup::loneControlAndReduction_data()
{
    QTest::addColumn<bool>("stretchable");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("lone button stays") << false << false;
    QTest::newRow("lone stretchable widget reduces") << true << true;
}

void tst_RibbonGroup::loneControlAndReduction()
{
    QFETCH(bool, stretchable);
    QFETCH(bool, reduced);
    GroupFixture f;
    if (stretchable)
        f.group->addWidget(QIcon(), QString(), true, new QLineEdit);
    else
        f.group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(f.group->controlCount(), 1);
    // Sets the level directly instead of going through reduce(), so the outcome depends on the
    // kind of control and not on the steps before.
    f.d()->setReductionSize(Definition::GroupPopup);
    QCOMPARE(f.group->isReduced(), reduced);
    // isReduced() and the parent chosen for the controls have to agree: a reduced group gives them
    // another parent than itself.
    QCOMPARE(f.d()->parentForControls() != f.group, reduced);
}

// A reduced group holds its controls in its popup, which a left click opens.
void tst_RibbonGroup::reducedGroupOpensPopup()
{
    GroupFixture f;
    for (int i = 0; i < 3; ++i)
        f.group->addControl(new FixedControl(QSize(30, f.row), true));
    f.d()->setReductionSize(Definition::GroupPopup);
    QVERIFY(f.group->isReduced());
    QWidget *popup = f.d()->parentForControls();
    QVERIFY(popup != f.group);
    // The result is dropped: the call lets the group lay its controls out before their parent is
    // checked.
    f.group->sizeHint();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.group->controlByIndex(i)->parentWidget(), popup);

    // QTest clicks the centre of the widget by default, so the group gets a real size first.
    f.group->resize(f.group->sizeHint());
    // The right button goes first, while the popup is still closed, so a popup opened by it would
    // be noticed.
    QTest::mouseClick(f.group, Qt::RightButton);
    QVERIFY(!popup->isVisible());
    QTest::mouseClick(f.group, Qt::LeftButton);
    QVERIFY(popup->isVisible());
    // Closed before the group grows back, as the controls are about to leave the popup.
    popup->close();

    // Back at full size the controls return to the group.
    f.d()->setReductionSize(Definition::GroupLarge);
    f.group->sizeHint();
    QCOMPARE(f.group->controlByIndex(0)->parentWidget(), f.group);
}

void tst_RibbonGroup::emptySimplifiedGroupTakesNoWidth()
{
    GroupFixture f;
    f.bar.setSimplifiedMode(true);
    RibbonBarPrivate::get(&f.bar)->updateMetrics();
    QCOMPARE(f.group->sizeHint().width(), 0);
    // Uses the bar's present row height, since the fixture's value was read in normal mode.
    auto *control = new FixedControl(QSize(30, f.bar.rowItemHeight()));
    f.group->addControl(control);
    QVERIFY(f.group->sizeHint().width() >= 30);
    // A control moved to the overflow menu leaves the group empty again.
    control->sizeChanged(Definition::GroupSimplifiedOverflow);
    QCOMPARE(f.group->sizeHint().width(), 0);
}

void tst_RibbonGroup::actionsBecomeControls()
{
    GroupFixture f;
    auto *plain = new QAction(QStringLiteral("Copy"), f.group);
    f.group->addAction(plain);
    QAction *separator = f.group->addSeparator();
    f.group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(f.group->controlCount(), 3);
    QVERIFY(qobject_cast<RibbonButtonControl *>(f.group->controlByAction(plain)));
    QVERIFY(qobject_cast<RibbonColumnBreakControl *>(f.group->controlByAction(separator)));
    // The third control was made from an icon and text, and its index shows that controls keep the
    // order in which they were added.
    QVERIFY(qobject_cast<RibbonButtonControl *>(f.group->controlByIndex(2)));
    QCOMPARE(f.group->controlByAction(plain)->parentGroup(), f.group);

    // A plain action leaving the group takes its control with it.
    QPointer<RibbonControl> control = f.group->controlByAction(plain);
    // The pointer is checked right after the call, so the control has to be deleted at once and
    // not through a later event.
    f.group->removeAction(plain);
    QVERIFY(control.isNull());
    QCOMPARE(f.group->controlCount(), 2);
    f.group->clear();
    QCOMPARE(f.group->controlCount(), 0);
}

// A control made for a hosted widget outlives its removal from the group, unlike that of a plain
// action, because the widget inside belongs to the host's action and has to come back with it.
void tst_RibbonGroup::widgetActionControlComesBack()
{
    GroupFixture f;
    auto *edit = new QLineEdit;
    QAction *action = f.group->addWidget(QIcon(), QStringLiteral("Find"), edit);
    RibbonWidgetControl *control = f.group->controlByWidget(edit);
    QVERIFY(control);
    QCOMPARE(control->contentWidget(), edit);

    f.group->removeAction(action);
    QCOMPARE(f.group->controlCount(), 0);
    // Released by the action, kept alive without parent.
    QVERIFY(control->parentWidget() == nullptr);
    QCOMPARE(control->parentGroup(), nullptr);

    f.group->addAction(action);
    QCOMPARE(f.group->controlCount(), 1);
    // The very same control object returns, so whatever the host had set on it is kept.
    QCOMPARE(f.group->controlByIndex(0), control);
}

void tst_RibbonGroup::optionButton()
{
    GroupFixture f;
    QAction *option = f.group->optionButtonAction();
    QVERIFY(option);
    QCOMPARE(option->objectName(), QStringLiteral("__zvl_Action_Option"));
    QVERIFY(!f.group->isOptionButtonVisible());
    f.group->setOptionButtonVisible();
    QVERIFY(f.group->isOptionButtonVisible());

    QSignalSpy triggered(f.group, &RibbonGroup::actionTriggered);
    // The group has no controls yet, so the first tool button found in it is the option button.
    auto *button = f.group->findChild<QToolButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), QString());
    button->click();
    QCOMPARE(triggered.size(), 1);
    // The option button reports through the same signal as the group's other actions, with its
    // action as the argument.
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), option);

    // The group owns its option action: a new one replaces and deletes the old.
    QPointer<QAction> old = option;
    auto *replacement = new QAction(QStringLiteral("More"));
    f.group->setOptionButtonAction(replacement);
    QVERIFY(old.isNull());
    QCOMPARE(f.group->optionButtonAction(), replacement);
    // Setting the present action again must not delete it, or the getter would return a dangling
    // pointer.
    f.group->setOptionButtonAction(replacement);
    QCOMPARE(f.group->optionButtonAction(), replacement);
    replacement->setParent(f.group);
}

void tst_RibbonGroup::controlByIndexOutOfRange()
{
    GroupFixture f;
    f.group->addAction(new QAction(QStringLiteral("Cut"), f.group));
    QCOMPARE(f.group->controlByIndex(-1), nullptr);
    // With one control, index 1 is just past the end. Both bad indexes answer null instead of
    // stopping the program.
    QCOMPARE(f.group->controlByIndex(1), nullptr);
    QVERIFY(f.group->controlByIndex(0));
}

// Replacing the content widget deletes the old one without the control taking
// that for the host deleting it; the same widget again changes nothing.
void tst_RibbonGroup::setContentWidget()
{
    GroupFixture f;
    auto *first = new QLineEdit;
    f.group->addWidget(QIcon(), QStringLiteral("Find"), first);
    RibbonWidgetControl *control = f.group->controlByWidget(first);
    QVERIFY(control);
    QPointer<QLineEdit> old = first;

    auto *second = new QLineEdit;
    control->setContentWidget(second);
    QVERIFY(old.isNull());
    QCOMPARE(control->contentWidget(), second);
    // Deleting a hosted widget normally removes its control, as hostedWidgetDeleted shows. A
    // replacement must not set that off, so the count stays at 1.
    QCOMPARE(f.group->controlCount(), 1);
    QCOMPARE(second->parentWidget(), control);

    control->setContentWidget(second);
    QCOMPARE(control->contentWidget(), second);
    QVERIFY(second->isVisibleTo(control));
}

void tst_RibbonGroup::hostedWidgetDeleted()
{
    GroupFixture f;
    auto *edit = new QLineEdit;
    f.group->addWidget(QIcon(), QStringLiteral("Find"), edit);
    QCOMPARE(f.group->controlCount(), 1);
    delete edit;
    QCOMPARE(f.group->controlCount(), 0);
    // The action goes along with the control; otherwise the group would keep an action with
    // nothing to show for it.
    QCOMPARE(f.group->actions().size(), 0);
}

// The suite's menu class reaches the button like a plain menu.
void tst_RibbonGroup::popupMenuWithoutCast()
{
    GroupFixture f;
    auto *menu = new PopupMenu(f.group);
    QAction *paste = addWithPopupMenu(f.group, menu);
    auto *pasteButton = qobject_cast<RibbonButtonControl *>(f.group->controlByAction(paste));
    QVERIFY(pasteButton);
    QCOMPARE(pasteButton->menu(), menu);
    QCOMPARE(pasteButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    auto *other = new PopupMenu(f.group);
    auto *action = new QAction(QStringLiteral("Copy"), f.group);
    // The overload taking an action returns that same action, so the caller can find the control
    // by it.
    QCOMPARE(addActionWithPopupMenu(f.group, action, other), action);
    auto *copyButton = qobject_cast<RibbonButtonControl *>(f.group->controlByAction(action));
    QVERIFY(copyButton);
    QCOMPARE(copyButton->menu(), other);
    QCOMPARE(copyButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void tst_RibbonGroup::controlDefaults()
{
    struct Expect
    {
        GroupSize size;
        Definition::ControlImageSize image;
        bool label;
        bool popup;
    };
    // One row for each size level, with the three properties that differ between them. What is
    // equal at all levels is checked inside the loop.
    const Expect table[] = {
        { Definition::GroupLarge, Definition::ImageLarge, true, false },
        { Definition::GroupMedium, Definition::ImageSmall, true, false },
        { Definition::GroupSmall, Definition::ImageSmall, false, false },
        { Definition::GroupPopup, Definition::ImageLarge, true, true },
        { Definition::GroupSimplified, Definition::ImageSmall, true, false },
        { Definition::GroupSimplifiedOverflow, Definition::ImageSmall, true, false },
    };
    RibbonControl control;
    QCOMPARE(control.currentSize(), Definition::GroupLarge);
    for (const Expect &e : table) {
        const Definition *d = control.sizeDefinition(e.size);
        QCOMPARE(d->imageSize(), e.image);
        QCOMPARE(d->isLabelVisible(), e.label);
        QCOMPARE(d->isPopup(), e.popup);
        QVERIFY(d->showSeparator() && d->isVisible() && d->isEnabled() && d->isStretchable() && d->wordWrap());
        QCOMPARE(d->visualIndex(), -1);
        QCOMPARE(d->minimumItemCount(), -1);
        QCOMPARE(d->maximumItemCount(), -1);
    }
    QCOMPARE(control.sizeDefinition(GroupSize(64)), control.sizeDefinition(Definition::GroupLarge));
    // A button control is not stretchable at the normal sizes.
    RibbonButtonControl button;
    // A button control differs from the plain control above at the normal sizes, but is
    // stretchable again in simplified mode.
    QVERIFY(!button.sizeDefinition(Definition::GroupLarge)->isStretchable());
    QVERIFY(!button.sizeDefinition(Definition::GroupPopup)->isStretchable());
    QVERIFY(button.sizeDefinition(Definition::GroupSimplified)->isStretchable());
}

// Counts the sizes a control is told.
class RecordingControl : public FixedControl
{
public:
    // The base constructor changes definitions before this class exists. A virtual call made from
    // there cannot reach the override below, so the log starts empty.
    RecordingControl()
        : FixedControl(QSize(20, 20))
    { }
    void sizeChanged(GroupSize size) override
    {
        // The base goes first, so currentSize() is already up to date when the size is logged.
        FixedControl::sizeChanged(size);
        told.append(size);
    }
    QList<GroupSize> told;
};

void tst_RibbonGroup::simplifiedModeFlip()
{
    GroupFixture f;
    auto *control = new RecordingControl;
    f.group->addControl(control);
    // Adding the control tells it the group's size exactly once. The flips below test with
    // contains(), which allows for more than one call.
    QCOMPARE(control->told, QList<GroupSize>{ Definition::GroupLarge });
    control->told.clear();

    f.bar.setSimplifiedMode(true);
    QCOMPARE(control->currentSize(), Definition::GroupSimplified);
    QVERIFY(control->told.contains(Definition::GroupSimplified));
    control->told.clear();

    f.bar.setSimplifiedMode(false);
    QCOMPARE(control->currentSize(), Definition::GroupLarge);
    QVERIFY(control->told.contains(Definition::GroupLarge));

    // A definition change re-applies the present size, whichever size it is for.
    control->told.clear();
    // The label is hidden at the small size by default, so this sets the value it already has and
    // nothing is told. Setting it to true is a real change, and the control hears its present
    // size, large, although the small definition changed.
    control->sizeDefinition(Definition::GroupSmall)->setLabelVisible(false);
    QVERIFY(control->told.isEmpty());
    control->sizeDefinition(Definition::GroupSmall)->setLabelVisible(true);
    QCOMPARE(control->told, QList<GroupSize>{ Definition::GroupLarge });
}

void tst_RibbonGroup::adjustCurrentSize()
{
    GroupFixture f;
    auto *control = new FixedControl(QSize(20, 20));
    f.group->addControl(control);
    // False asks for a step down and true for a step up. In normal mode neither is possible, and
    // the size stays large.
    QVERIFY(!control->adjustCurrentSize(false));
    QVERIFY(!control->adjustCurrentSize(true));
    QCOMPARE(control->currentSize(), Definition::GroupLarge);

    f.bar.setSimplifiedMode(true);
    QVERIFY(control->adjustCurrentSize(false));
    QCOMPARE(control->currentSize(), Definition::GroupSimplifiedOverflow);
    // The overflow menu is the last step, so a second step down is refused.
    QVERIFY(!control->adjustCurrentSize(false));
    QVERIFY(control->adjustCurrentSize(true));
    QCOMPARE(control->currentSize(), Definition::GroupSimplified);
}

void tst_RibbonGroup::widgetControlWidth()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    // Declared before the control, so it is destroyed after it and the control never holds a dead
    // action.
    QWidgetAction action(nullptr);
    action.setIcon(QIcon(pixmap));
    RibbonWidgetControl control(nullptr, false);
    auto *content = new QWidget;
    content->setFixedSize(100, 22);
    control.setContentWidget(content);
    control.setDefaultAction(&action);
    control.resize(140, 22);
    control.sizeChanged(Definition::GroupSmall); // label hidden
    // 100 for the widget, 16 for the icon and 4 more make 120. The control was resized to 140, so
    // the hint does not simply repeat its present width.
    QCOMPARE(control.sizeHint(), QSize(100 + 16 + 4, 22));
    // Without an action the control is exactly its widget.
    RibbonWidgetControl bare(nullptr, false);
    auto *other = new QWidget;
    other->setFixedSize(100, 22);
    bare.setContentWidget(other);
    QCOMPARE(bare.sizeHint(), QSize(100, 22));
}

void tst_RibbonGroup::columnBreakText()
{
    GroupFixture f;
    auto *plain = new RibbonColumnBreakControl;
    auto *titled = new RibbonColumnBreakControl;
    auto *action = new QAction(QStringLiteral("Edit"), f.group);
    titled->setDefaultAction(action);
    f.group->addControl(plain);
    f.group->addControl(titled);
    // A title widens the break by one font height and not by the length of its text.
    QCOMPARE(titled->sizeHint().width() - plain->sizeHint().width(), QFontMetrics(titled->font()).height());
    QCOMPARE(plain->sizeHint().height(), 3 * f.row);
    // A horizontal flag says nothing about the vertical place, so the getter answers with the
    // vertical centre.
    titled->setAlignmentText(Qt::AlignLeft);
    QCOMPARE(titled->alignmentText(), Qt::Alignment(Qt::AlignVCenter));
    titled->setAlignmentText(Qt::AlignBottom);
    QCOMPARE(titled->alignmentText(), Qt::Alignment(Qt::AlignBottom));
}

// The test class is declared in this source file, so its generated moc code has to be included
// after it for the program to link.
QTEST_MAIN(tst_RibbonGroup)
#include "tst_ribbongroup.moc"
