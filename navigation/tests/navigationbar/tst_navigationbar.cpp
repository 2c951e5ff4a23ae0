// SPDX-License-Identifier: MIT
// The navigation bar: its buttons from actions, their order and places, the
// expanding modes as the bar narrows and widens, the overflow menu, and the
// layout following every change of an action.
#include <navigationbar.h>
#include <navigationbar_p.h>
#include <navigationmainwindow.h>
#include <navigationtoolbutton.h>
#include <navigationtestwindow.h>

#include <zarveltestseed.h>

#include <QtCore/qrandom.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>
#include <map>

namespace
{
// Drives bars in real windows to exact lengths and compares where the buttons end up. Window does
// the resizing and completes the layout before it returns, stateOf takes a comparable record of a
// bar, and checkInvariants tests the rules that hold for any layout. The larger tests rely on a
// layout depending only on the actions, the mode and the length, not on how the bar got there. The
// test macros return only from the function they stand in, so a failure inside a helper does not
// by itself stop the test that called it.
QIcon testIcon()
{
    return navigationTestIcon();
}

// A shown window with its bar on `area`, `length` long.
struct Window
{
    // Must stay declared before bar, whose initialiser receives its address.
    NavigationMainWindow window;
    NavigationBar *bar;

    explicit Window(Zarvel::LayoutArea area = Zarvel::TopArea, Qt::LayoutDirection direction = Qt::LeftToRight)
        : bar(showNavigationWindow(&window, QSize(800, 800), area, direction))
    {
    }

    // The bar's length along its side, at once.
    void setLength(int length)
    {
        // The window is resized, not the bar, as the bar's length follows from the window's
        // layout.
        if (bar->orientation() == Qt::Horizontal)
            window.resize(length, 600);
        else
            window.resize(600, length);
        // Delivers waiting layout requests now; activate() then redoes the window's layout, so
        // callers can read geometry without running an event loop.
        QCoreApplication::sendPostedEvents();
        window.layout()->activate();
        const int got = bar->orientation() == Qt::Horizontal ? bar->width() : bar->height();
        // Ends the whole run: a bar of another length would make the comparisons that follow
        // meaningless.
        if (got != length)
            qFatal("the bar is %d long, not %d", got, length);
    }

    QAction *add(const QString &text, bool withIcon = true)
    {
        // The bar is the parent of the action, so an action that a test does not delete goes with
        // the bar.
        auto *action = new QAction(withIcon ? testIcon() : QIcon(), text, bar);
        bar->addAction(action);
        return action;
    }
};

// One button as seen from outside. stateOf fills it by position, so the order of the fields
// matters.
struct ButtonState
{
    bool shown;
    bool inBar;
    QRect geometry;
    int mode;
    bool actionVisible;
    // A button of a hidden action keeps whatever mode it had.
    bool operator==(const ButtonState &other) const
    {
        // Whether it is shown and whether its action is visible must agree in any case; the other
        // fields count only for a visible action.
        if (shown != other.shown || actionVisible != other.actionVisible)
            return false;
        if (!actionVisible)
            return true;
        // The geometry of a button that is not shown may be left over from an earlier layout, so
        // it is compared only for shown ones.
        return inBar == other.inBar && mode == other.mode && (!shown || geometry == other.geometry);
    }
};

// Comparable as a whole: buttons by position in the bar, plus the overflow button.
struct BarState
{
    QList<ButtonState> buttons;
    bool overflowShown = false;
    bool operator==(const BarState &other) const
    {
        return buttons == other.buttons && overflowShown == other.overflowShown;
    }
};

BarState stateOf(NavigationBar *bar)
{
    BarState state;
    for (int i = 0; i < bar->buttonCount(); ++i) {
        NavigationToolButton *button = bar->buttonByIndex(i);
        // A button may be taken out of the bar for the overflow menu. It then counts as not shown
        // here, even where isHidden() is false.
        const bool inBar = button->parentWidget() == bar;
        state.buttons.append({inBar && !button->isHidden(), inBar, button->geometry(), int(button->getExpandingMode()),
                              button->isActionVisible()});
    }
    // The overflow button exists in Menu mode; if none is found, it counts as not shown.
    auto *overflow = bar->findChild<NavigationBarOverflowMenuButton *>();
    state.overflowShown = overflow != nullptr && !overflow->isHidden();
    return state;
}

// Text for failure messages, one part per button with its place, size and mode number.
QString describe(const BarState &state)
{
    QStringList parts;
    for (const ButtonState &button : state.buttons)
        parts << QStringLiteral("%1%2 %3,%4 %5x%6 m%7")
                     .arg(button.shown ? "shown" : "hidden", button.inBar ? "" : " (out)")
                     .arg(button.geometry.x())
                     .arg(button.geometry.y())
                     .arg(button.geometry.width())
                     .arg(button.geometry.height())
                     .arg(button.mode);
    parts << QStringLiteral("overflow %1").arg(state.overflowShown);
    return parts.join(QStringLiteral("; "));
}

// The size in the bar's own direction, so the checks need not tell horizontal from vertical bars.
int along(NavigationBar *bar, const QRect &rect)
{
    return bar->orientation() == Qt::Horizontal ? rect.width() : rect.height();
}

// The matching start: x on a horizontal bar, y on a vertical one.
int startOf(NavigationBar *bar, const QRect &rect)
{
    return bar->orientation() == Qt::Horizontal ? rect.x() : rect.y();
}

// What every layout must satisfy: buttons of hidden actions hidden; the
// others shown in the bar, within its view, in their order without
// overlapping, or (overflow mode Menu) in Popup mode and out of the bar.
void checkInvariants(NavigationBar *bar, const QList<QAction *> &expectedOrder, const QString &where)
{
    // Checked first, because the loop below pairs buttons with expected actions by index.
    QCOMPARE(bar->buttonCount(), expectedOrder.size());
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    // Only a horizontal bar is mirrored; on a vertical one the positions run from top to bottom in
    // either direction.
    const bool rtl = bar->isRightToLeft() && horizontal;
    int inOverflow = 0;
    // Intervals along the bar in reading order, and the order of each group.
    QList<QPair<int, int>> intervals;
    QList<int> leadingStarts;
    QList<int> trailingStarts;
    for (int i = 0; i < bar->buttonCount(); ++i) {
        NavigationToolButton *button = bar->buttonByIndex(i);
        QAction *action = expectedOrder.at(i);
        const QString at = where + QStringLiteral(", button %1 '%2'").arg(i).arg(action->text());
        QVERIFY2(button->defaultAction() == action, qPrintable(at));
        if (!action->isVisible()) {
            QVERIFY2(button->isHidden() || button->parentWidget() != bar, qPrintable(at));
            continue;
        }
        // In the other overflow mode a button in Popup mode stays in the bar, so it goes on to the
        // checks below.
        if (bar->overflowMode() == NavigationBar::Menu && button->getExpandingMode() == Zarvel::Popup) {
            QVERIFY2(button->isHidden() || button->parentWidget() != bar, qPrintable(at));
            ++inOverflow;
            continue;
        }
        QVERIFY2(button->parentWidget() == bar && !button->isHidden(), qPrintable(at));
        const QRect geometry = button->geometry();
        // Exactly the size the bar computes for it, so a button is neither stretched to fill space
        // nor squeezed for lack of it.
        QCOMPARE(geometry.size(), bar->calcSizeHint(button));
        // Measured from the reading start. With a bar 800 wide, a mirrored button whose right() is
        // 799 starts at 0, as right() names the last pixel inside.
        const int start = rtl ? bar->width() - 1 - geometry.right() : startOf(bar, geometry);
        // The end is exclusive: buttons at 0 to 80 and 80 to 150 touch but do not overlap.
        intervals.append({start, start + along(bar, geometry)});
        (button->alignment() == Qt::AlignLeft ? leadingStarts : trailingStarts).append(start);
        if (horizontal)
            QCOMPARE(geometry.height(), bar->height());
        else
            QCOMPARE(geometry.width(), bar->width());
    }
    // Once sorted by start, comparing neighbours is enough to find an overlap between any two.
    std::sort(intervals.begin(), intervals.end());
    for (int i = 1; i < intervals.size(); ++i)
        QVERIFY2(intervals.at(i).first >= intervals.at(i - 1).second, qPrintable(where + QStringLiteral(" overlap")));
    // The groups are checked apart: a trailing button may come before a leading one in the bar's
    // order and still be placed after it.
    QVERIFY2(std::is_sorted(leadingStarts.begin(), leadingStarts.end()), qPrintable(where));
    QVERIFY2(std::is_sorted(trailingStarts.begin(), trailingStarts.end()), qPrintable(where));
    auto *overflow = bar->findChild<NavigationBarOverflowMenuButton *>();
    if (bar->overflowMode() == NavigationBar::Menu) {
        QVERIFY(overflow != nullptr);
        // Shown exactly when at least one button of a visible action has gone to the menu.
        QVERIFY2(!overflow->isHidden() == (inOverflow > 0),
                 qPrintable(where + QStringLiteral(": %1 in the overflow menu").arg(inOverflow)));
    }
}
} // namespace

// Holds no state between tests: the slots make the windows and bars they need. Qt Test pairs a
// slot with its rows by the _data suffix.
class tst_NavigationBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newBar();
    void overloads();
    void addingTwiceAndSpecialButtons();
    void systemButtonFirst();
    void trailingGroupAndHelp();
    void narrowingAndWidening_data();
    void narrowingAndWidening();
    void growingEqualsShrinking_data();
    void growingEqualsShrinking();
    void overflowMenu();
    void iconOnlyButtonsOverflow();
    void relayoutOnActionChanges();
    void rightToLeft();
    void verticalBar();
    void currentMenu();
    void createIcon();
    void randomOperations();
};

void tst_NavigationBar::newBar()
{
    NavigationBar bar;
    QCOMPARE(bar.overflowMode(), NavigationBar::Popup);
    // Reads the mode a second time through the meta-object, so the property has to be declared and
    // return the proper type.
    QCOMPARE(bar.property("overflowMode").value<NavigationBar::OverflowMode>(), NavigationBar::Popup);
    QCOMPARE(bar.buttonCount(), 0);
    QCOMPARE(bar.currentMenu(), nullptr);
    QCOMPARE(bar.sizeHint(), QSize(250, 50));
    QCOMPARE(bar.orientation(), Qt::Horizontal);
    // Indexes outside the range and null actions give null, and the removals below do nothing for
    // them.
    QCOMPARE(bar.buttonByIndex(0), nullptr);
    QCOMPARE(bar.buttonByIndex(-1), nullptr);
    QCOMPARE(bar.buttonByAction(nullptr), nullptr);
    bar.removeButtonByIndex(3);
    bar.removeButton(nullptr);
    QCOMPARE(bar.buttonCount(), 0);
}

void tst_NavigationBar::overloads()
{
    // QWidget's overloads and the bar's side by side: each call means one.
    NavigationBar bar;
    QWidget menu;
    QAction *plain = bar.addAction(QStringLiteral("text"));
    QAction *iconText = bar.addAction(testIcon(), QStringLiteral("icon"));
    QAction *withMenu = bar.addAction(testIcon(), QStringLiteral("menu"), &menu);
    auto *own = new QAction(QStringLiteral("own"), &bar);
    bar.addAction(own);
    auto *styled = new QAction(QStringLiteral("styled"), &bar);
    QCOMPARE(bar.addAction(styled, Qt::ToolButtonIconOnly), styled);
    QAction *home = bar.addAction(NavigationBar::Home);
    QCOMPARE(bar.buttonCount(), 6);
    // The order of the calls, whichever overload made the action; the button at each index has to
    // belong to it.
    const QList<QAction *> order = {plain, iconText, withMenu, own, styled, home};
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(bar.buttonByIndex(i)->defaultAction(), order.at(i));
    QCOMPARE(bar.buttonByAction(withMenu)->menu(), &menu);
    // Giving addAction a menu widget makes the button a split button.
    QVERIFY(bar.buttonByAction(withMenu)->isSplitButton());
    QCOMPARE(bar.buttonByAction(styled)->buttonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!home->icon().isNull());
}

void tst_NavigationBar::addingTwiceAndSpecialButtons()
{
    NavigationBar bar;
    auto *action = new QAction(QStringLiteral("once"), &bar);
    bar.addAction(action);
    // The second call with the same action must not make a second button.
    bar.addAction(action);
    QCOMPARE(bar.buttonCount(), 1);

    QAction *system = bar.addSystemButton(QStringLiteral("File"));
    // A bar has one system button and one help button, so asking again returns the action already
    // there.
    QCOMPARE(bar.addSystemButton(), system);
    QAction *help = bar.addHelpButton();
    QCOMPARE(bar.addHelpButton(), help);
    QVERIFY(!help->isCheckable());
    QCOMPARE(bar.buttonCount(), 3);
    QAction *first = bar.addMainMenuButton();
    QAction *second = bar.addMainMenuButton();
    // Main menu buttons are different: each call makes a new one.
    QVERIFY(first != second);
    QVERIFY(first->isCheckable());
    QCOMPARE(bar.buttonCount(), 5);

    // Removing the system action forgets it.
    bar.removeAction(system);
    QCOMPARE(bar.buttonCount(), 4);
    // After the removal a new request makes a new action instead of returning the old one.
    QAction *again = bar.addSystemButton();
    QVERIFY(again != system);
    QCOMPARE(bar.buttonCount(), 5);

    // A help button with a pane is checkable; removing a button keeps it.
    NavigationBar other;
    QWidget pane;
    QVERIFY(other.addHelpButton(&pane)->isCheckable());
    NavigationToolButton *button = other.buttonByIndex(0);
    // Takes the button out without deleting it. It has no parent and no bar afterwards, so the
    // caller owns it and deletes it below.
    other.removeButton(button);
    QCOMPARE(other.buttonCount(), 0);
    QCOMPARE(button->parentWidget(), nullptr);
    QCOMPARE(button->navigationBar(), nullptr);
    delete button;

    bar.clear();
    QCOMPARE(bar.buttonCount(), 0);
    QVERIFY(bar.actions().isEmpty());
}

void tst_NavigationBar::systemButtonFirst()
{
    Window w;
    w.setLength(800);
    QAction *a = w.add(QStringLiteral("Alpha"));
    QAction *b = w.add(QStringLiteral("Beta"));
    QAction *system = w.bar->addSystemButton();
    NavigationToolButton *systemButton = w.bar->buttonByAction(system);
    // The system button was added last but sits at 0. The others start 3 pixels after it, in the
    // gap that holds the splitter.
    const int length = systemButton->width();
    QCOMPARE(systemButton->geometry(), QRect(0, 0, length, 50));
    QCOMPARE(w.bar->buttonByAction(a)->x(), length + 3);
    QCOMPARE(w.bar->buttonByAction(b)->x(), length + 3 + w.bar->buttonByAction(a)->width());

    // The splitter is drawn at length + 1, across the bar.
    const QImage image = w.bar->grab().toImage();
    // The last pixel of the gap serves as plain background. The line must differ from it both at
    // mid-height and near the top edge.
    const QRgb base = image.pixel(length + 2, 25);
    QVERIFY(image.pixel(length + 1, 25) != base);
    QVERIFY(image.pixel(length + 1, 2) != base);
}

void tst_NavigationBar::trailingGroupAndHelp()
{
    Window w;
    w.setLength(900);
    QAction *lead = w.add(QStringLiteral("Lead"));
    QAction *trail1 = w.add(QStringLiteral("Trail one"));
    QAction *trail2 = w.add(QStringLiteral("Trail two"));
    // Set before the help button is added; the positions are read after that.
    w.bar->buttonByAction(trail1)->setAlignment(Qt::AlignRight);
    w.bar->buttonByAction(trail2)->setAlignment(Qt::AlignRight);
    QAction *help = w.bar->addHelpButton();
    NavigationToolButton *leadButton = w.bar->buttonByAction(lead);
    NavigationToolButton *t1 = w.bar->buttonByAction(trail1);
    NavigationToolButton *t2 = w.bar->buttonByAction(trail2);
    NavigationToolButton *helpButton = w.bar->buttonByAction(help);
    QCOMPARE(leadButton->x(), 0);
    // Room for all: the trailing group ends at the bar's end, the help button
    // behind it and its splitter.
    const int trailing = t1->width() + t2->width() + helpButton->width() + 3;
    QCOMPARE(t1->x(), 900 - trailing);
    QCOMPARE(t2->x(), t1->x() + t1->width());
    QCOMPARE(helpButton->x(), t2->x() + t2->width() + 3);
    // right() is the last pixel inside, so 899 means flush with the end of a bar 900 long.
    QCOMPARE(helpButton->geometry().right(), 899);

    // Short of room even at their smallest: the trailing group follows the
    // leading one at once.
    w.setLength(120);
    QCOMPARE(t1->x(), leadButton->width());
    QCOMPARE(helpButton->x(), t2->x() + t2->width() + 3);
}

// The modes travel as int and are cast back in the test. The column name must match the one given
// to QFETCH.
void tst_NavigationBar::narrowingAndWidening_data()
{
    QTest::addColumn<int>("overflow");
    QTest::newRow("popup") << int(NavigationBar::Popup);
    QTest::newRow("menu") << int(NavigationBar::Menu);
}

void tst_NavigationBar::narrowingAndWidening()
{
    QFETCH(int, overflow);
    Window w;
    w.bar->setOverflowMode(NavigationBar::OverflowMode(overflow));
    for (const char *text : {"First button", "Second button", "Third button", "Fourth button", "Fifth button"})
        w.add(QString::fromLatin1(text));
    const int count = w.bar->buttonCount();
    // Mode numbers rise as a button gets smaller, so Expanded is the starting bound and a later
    // value may only be equal or higher.
    QList<int> previous(count, Zarvel::Expanded);
    QList<QList<int>> narrowing;
    for (int length = 900; length >= 100; length -= 5) {
        w.setLength(length);
        QList<int> modes;
        for (int i = 0; i < count; ++i)
            modes << int(w.bar->buttonByIndex(i)->getExpandingMode());
        // The modes as a row of numbers, so a failure shows the whole bar and not just the pair
        // that broke the rule.
        const QString at = QStringLiteral("length %1: modes %2").arg(length).arg(
            [&] { QStringList s; for (int m : modes) s << QString::number(m); return s.join(QLatin1Char(' ')); }());
        // Level by level: all within one step of each other, the later
        // buttons lower; and only ever lower as the bar narrows.
        for (int i = 0; i + 1 < count; ++i)
            QVERIFY2(modes.at(i) <= modes.at(i + 1), qPrintable(at));
        // Together with the rising order this allows 0 0 1 1 1 but not 0 0 0 0 2: a button shrinks
        // a second time only after the others have shrunk once.
        QVERIFY2(modes.last() - modes.first() <= 1, qPrintable(at));
        for (int i = 0; i < count; ++i)
            QVERIFY2(modes.at(i) >= previous.at(i), qPrintable(at));
        previous = modes;
        narrowing << modes;
        // The actions come from the bar itself, so this tests the match of buttons and actions as
        // well as the layout.
        checkInvariants(w.bar, w.bar->actions(), at);
    }
    // At 100 pixels the last buttons have gone as far as they go.
    QCOMPARE(previous.last(), int(Zarvel::Popup));
    // Widening retraces the same states: the first buttons expand first.
    int index = int(narrowing.size()) - 1;
    for (int length = 100; length <= 900; length += 5, --index) {
        w.setLength(length);
        QList<int> modes;
        for (int i = 0; i < count; ++i)
            modes << int(w.bar->buttonByIndex(i)->getExpandingMode());
        // Compares the complete list, so a bar that needed more room to expand than it had when it
        // shrank would fail here.
        QCOMPARE(modes, narrowing.at(index));
    }
}

void tst_NavigationBar::growingEqualsShrinking_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("overflow");
    QTest::addColumn<int>("direction");
    QTest::newRow("top popup") << int(Zarvel::TopArea) << int(NavigationBar::Popup) << int(Qt::LeftToRight);
    QTest::newRow("top menu") << int(Zarvel::TopArea) << int(NavigationBar::Menu) << int(Qt::LeftToRight);
    QTest::newRow("top menu rtl") << int(Zarvel::TopArea) << int(NavigationBar::Menu) << int(Qt::RightToLeft);
    QTest::newRow("left popup") << int(Zarvel::LeftArea) << int(NavigationBar::Popup) << int(Qt::LeftToRight);
    QTest::newRow("bottom menu") << int(Zarvel::BottomArea) << int(NavigationBar::Menu) << int(Qt::LeftToRight);
    QTest::newRow("right menu") << int(Zarvel::RightArea) << int(NavigationBar::Menu) << int(Qt::LeftToRight);
}

void tst_NavigationBar::growingEqualsShrinking()
{
    QFETCH(int, area);
    QFETCH(int, overflow);
    QFETCH(int, direction);
    // Braces are needed: with parentheses this would declare a function taking two parameters
    // named area and direction.
    Window w{Zarvel::LayoutArea(area), Qt::LayoutDirection(direction)};
    w.bar->setOverflowMode(NavigationBar::OverflowMode(overflow));
    // A mix: icon and text, text only, icon only, a separator, a split
    // button, a trailing button, the system and help positions.
    QWidget menu;
    w.bar->addSystemButton(QStringLiteral("System"));
    w.add(QStringLiteral("Documents"));
    w.add(QStringLiteral("Text only"), false);
    w.bar->addLogoButton(testIcon());
    w.bar->addSeparator();
    w.bar->addAction(testIcon(), QStringLiteral("With a menu"), &menu);
    w.add(QStringLiteral("A rather long caption"));
    QAction *trailing = w.add(QStringLiteral("Trailing"));
    // The alignment is set before the first setLength, so the recorded layouts include the
    // trailing button in its group.
    w.bar->buttonByAction(trailing)->setAlignment(Qt::AlignRight);
    w.bar->addHelpButton();

    // The state at each length on the way up, looked up again on the way down.
    std::map<int, BarState> growing;
    QList<int> lengths;
    // Runs 60, 67, 74 and so on to 1096. The uneven step avoids testing only round lengths.
    for (int length = 60; length <= 1100; length += 7)
        lengths << length;
    for (int length : std::as_const(lengths)) {
        w.setLength(length);
        growing[length] = stateOf(w.bar);
        checkInvariants(w.bar, w.bar->actions(), QStringLiteral("growing to %1").arg(length));
    }
    // Reads the same list backwards, so each shrinking length has a recorded state to compare
    // with.
    for (auto it = lengths.crbegin(); it != lengths.crend(); ++it) {
        const int length = *it;
        w.setLength(length);
        const BarState state = stateOf(w.bar);
        // Prints both states, because a difference may lie in one button's mode or place.
        QVERIFY2(state == growing[length], qPrintable(QStringLiteral("length %1:\n shrinking %2\n growing %3")
                                                          .arg(length)
                                                          .arg(describe(state), describe(growing[length]))));
    }
}

void tst_NavigationBar::overflowMenu()
{
    Window w;
    w.bar->setOverflowMode(NavigationBar::Menu);
    QCOMPARE(w.bar->overflowMode(), NavigationBar::Menu);
    QList<QAction *> actions;
    for (int i = 0; i < 8; ++i)
        actions << w.add(QStringLiteral("Action number %1").arg(i));
    // Long enough for eight expanded buttons, so the overflow button exists but stays hidden and
    // takes no width.
    w.setLength(1400);
    auto *overflow = w.bar->findChild<NavigationBarOverflowMenuButton *>();
    QVERIFY(overflow != nullptr);
    QVERIFY(overflow->isHidden());
    QCOMPARE(w.bar->overflowButtonRect().width(), 0);

    w.setLength(300);
    QVERIFY(!overflow->isHidden());
    QCOMPARE(overflow->geometry(), QRect(250, 0, 50, 50));
    // At 300 the overflow button takes the last 50 pixels, which leaves a view of 250 for the
    // buttons.
    QCOMPARE(w.bar->overflowButtonRect(), QRect(250, 0, 50, 50));
    QCOMPARE(w.bar->viewRect(), QRect(0, 0, 250, 50));
    QList<NavigationToolButton *> expected;
    for (QAction *action : actions) {
        NavigationToolButton *button = w.bar->buttonByAction(action);
        if (button->getExpandingMode() == Zarvel::Popup) {
            expected << button;
            QVERIFY(button->isHidden());
            // Shown in full in the menu: expanded content, horizontal.
            QCOMPARE(button->contentExpandingMode(), Zarvel::Expanded);
            QCOMPARE(button->orientation(), Qt::Horizontal);
        }
    }
    QVERIFY(!expected.isEmpty());
    // The last action has to be among them, as later buttons give way first.
    QCOMPARE(expected.last()->defaultAction(), actions.last());

    // The menu lists those buttons in order, each a row of its own.
    QList<QWidget *> rows;
    bool checked = false;
    // Queued before the click, because the menu has to be inspected while click() is still waiting
    // for it. The lambda refers to local variables, so it must run before click() returns.
    QTimer::singleShot(0, w.bar, [&] {
        auto *menu = overflow->menu();
        int disabledRows = 0;
        for (QAction *action : menu->actions()) {
            // A row is a widget action that is disabled itself, while the button inside it stays
            // enabled. The two counts check both halves.
            if (qobject_cast<QWidgetAction *>(action) != nullptr && !action->isEnabled())
                ++disabledRows;
        }
        QCOMPARE(disabledRows, expected.size());
        for (NavigationToolButton *button : std::as_const(expected)) {
            if (menu->isAncestorOf(button) && button->isEnabled())
                rows << button;
        }
        checked = true;
        // Closes the menu so that click() can return.
        menu->close();
    });
    overflow->click();
    // Stays false if the timer never fired while the menu was open, so the checks above cannot be
    // skipped unnoticed.
    QVERIFY(checked);
    QCOMPARE(rows.size(), expected.size());
    // Handed back after the menu: still out of the bar.
    for (NavigationToolButton *button : std::as_const(expected))
        QVERIFY(button->isHidden() || button->parentWidget() != w.bar);
    checkInvariants(w.bar, w.bar->actions(), QStringLiteral("after the menu"));

    // Back to Popup: the overflow button goes, the buttons come back.
    QPointer<NavigationBarOverflowMenuButton> gone(overflow);
    w.bar->setOverflowMode(NavigationBar::Popup);
    QTRY_VERIFY(gone == nullptr);
    QCOMPARE(w.bar->overflowButtonRect().width(), 0);
    checkInvariants(w.bar, w.bar->actions(), QStringLiteral("popup again"));
    for (QAction *action : actions)
        QCOMPARE(w.bar->buttonByAction(action)->parentWidget(), w.bar);
}

void tst_NavigationBar::iconOnlyButtonsOverflow()
{
    // Buttons without text still reach the overflow menu when there is no
    // room: nothing lies beyond the bar's end.
    Window w;
    w.bar->setOverflowMode(NavigationBar::Menu);
    for (int i = 0; i < 10; ++i)
        w.bar->addLogoButton(testIcon());
    // The overflow button takes 50 of the 260 pixels, which leaves a view of 210; four of the ten
    // icons fit in it.
    w.setLength(260);
    int inBar = 0;
    for (int i = 0; i < w.bar->buttonCount(); ++i) {
        NavigationToolButton *button = w.bar->buttonByIndex(i);
        if (button->parentWidget() == w.bar && !button->isHidden()) {
            ++inBar;
            // The last pixel of a button may coincide with the last pixel of the view but not go
            // past it.
            QVERIFY(button->geometry().right() < w.bar->viewRect().right() + 1);
        }
    }
    QCOMPARE(inBar, 4);
    checkInvariants(w.bar, w.bar->actions(), QStringLiteral("icons only"));
}

void tst_NavigationBar::relayoutOnActionChanges()
{
    Window w;
    w.setLength(900);
    QAction *a = w.add(QStringLiteral("Alpha"));
    QAction *b = w.add(QStringLiteral("Beta"));
    // Added: shown at its place at once.
    NavigationToolButton *bb = w.bar->buttonByAction(b);
    QVERIFY(!bb->isHidden());
    QCOMPARE(bb->x(), w.bar->buttonByAction(a)->width());

    // Each step builds on the one before, so their order matters. The check runs directly after
    // the change with no event loop between, so the layout has to follow at once.
    const struct
    {
        const char *name;
        std::function<void()> change;
        std::function<bool()> check;
    } steps[] = {
        {"hidden", [&] { a->setVisible(false); },
         [&] { return w.bar->buttonByAction(a)->isHidden() && bb->x() == 0; }},
        {"shown", [&] { a->setVisible(true); },
         [&] { return !w.bar->buttonByAction(a)->isHidden() && bb->x() == w.bar->buttonByAction(a)->width(); }},
        {"renamed", [&] { a->setText(QStringLiteral("Alpha with a much longer text")); },
         [&] { return bb->x() == w.bar->buttonByAction(a)->width() && bb->x() > 150; }},
        {"removed", [&] { w.bar->removeAction(a); }, [&] { return bb->x() == 0 && w.bar->buttonCount() == 1; }},
        {"deleted", [&] { delete b; }, [&] { return w.bar->buttonCount() == 0; }},
    };
    for (const auto &step : steps) {
        step.change();
        QVERIFY2(step.check(), step.name);
        checkInvariants(w.bar, w.bar->actions(), QString::fromLatin1(step.name));
    }
}

void tst_NavigationBar::rightToLeft()
{
    Window ltr;
    Window rtl(Zarvel::TopArea, Qt::RightToLeft);
    for (Window *w : {&ltr, &rtl}) {
        w->bar->setOverflowMode(NavigationBar::Menu);
        w->bar->addSystemButton();
        for (int i = 0; i < 6; ++i)
            w->add(QStringLiteral("Item %1").arg(i));
        // Index 0 is the system button and 1 to 6 are the items, so this is the last item.
        w->bar->buttonByIndex(6)->setAlignment(Qt::AlignRight);
    }
    // From roomy to tight, with both windows set to the same length before they are compared.
    for (int length : {1000, 500, 300}) {
        ltr.setLength(length);
        rtl.setLength(length);
        QCOMPARE(rtl.bar->buttonCount(), ltr.bar->buttonCount());
        for (int i = 0; i < ltr.bar->buttonCount(); ++i) {
            NavigationToolButton *left = ltr.bar->buttonByIndex(i);
            NavigationToolButton *right = rtl.bar->buttonByIndex(i);
            QCOMPARE(right->isHidden(), left->isHidden());
            QCOMPARE(right->getExpandingMode(), left->getExpandingMode());
            // Only buttons in the bar have a place to mirror. On a bar 1000 wide, a button from 0
            // to 99 must be found from 900 to 999.
            if (!left->isHidden() && left->parentWidget() == ltr.bar)
                QCOMPARE(right->geometry(), QStyle::visualRect(Qt::RightToLeft, rtl.bar->rect(), left->geometry()));
        }
        auto *leftOverflow = ltr.bar->findChild<NavigationBarOverflowMenuButton *>();
        auto *rightOverflow = rtl.bar->findChild<NavigationBarOverflowMenuButton *>();
        QCOMPARE(rightOverflow->isHidden(), leftOverflow->isHidden());
        if (!leftOverflow->isHidden())
            QCOMPARE(rightOverflow->geometry(), QRect(0, 0, 50, 50));
    }
    // The pictures mirror too: the bar of the one is the other turned round.
    ltr.setLength(1000);
    rtl.setLength(1000);
    const QImage left = ltr.bar->grab().toImage();
    // Flipped left to right, so equal positions in the two images can be compared directly.
    const QImage right = rtl.bar->grab().toImage().mirrored(true, false);
    int differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x)
            differing += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    }
    // Glyph shapes themselves are not mirrored: only they may differ.
    QVERIFY2(differing < left.width() * left.height() / 20, qPrintable(QString::number(differing)));
}

void tst_NavigationBar::verticalBar()
{
    Window w(Zarvel::LeftArea);
    QCOMPARE(w.bar->orientation(), Qt::Vertical);
    // The default hint with its sides swapped: 50 across and 250 along.
    QCOMPARE(w.bar->sizeHint(), QSize(50, 250));
    w.setLength(700);
    QCOMPARE(w.bar->width(), 50);
    QAction *a = w.add(QStringLiteral("Alpha"));
    QAction *b = w.add(QStringLiteral("Beta"));
    NavigationToolButton *ab = w.bar->buttonByAction(a);
    NavigationToolButton *bb = w.bar->buttonByAction(b);
    QCOMPARE(ab->orientation(), Qt::Vertical);
    QCOMPARE(ab->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(ab->width(), 50);
    // Higher than the bar is wide, since the text runs along the bar.
    QVERIFY(ab->height() > 50);
    QCOMPARE(bb->geometry().topLeft(), QPoint(0, ab->height()));
    checkInvariants(w.bar, w.bar->actions(), QStringLiteral("vertical"));
}

void tst_NavigationBar::currentMenu()
{
    Window w;
    w.setLength(800);
    auto *first = new QLabel(QStringLiteral("first"), &w.window);
    auto *second = new QLabel(QStringLiteral("second"), &w.window);
    // Different heights, so the two menus cannot be given the same rectangle by chance.
    first->setMinimumHeight(120);
    second->setMinimumHeight(200);
    w.bar->setCurrentMenu(first);
    QCOMPARE(w.bar->currentMenu(), first);
    QVERIFY(first->isVisible());
    // Beside the bar, across its length, as thick as the menu's size hint.
    QCOMPARE(first->geometry(), QRect(0, 50, 800, first->sizeHint().height()));
    // Setting another menu hides the one before it but does not delete it; first is used again at
    // the end.
    w.bar->setCurrentMenu(second);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    QCOMPARE(w.bar->calcMenuRect(), second->geometry());
    // The menu follows the window's size.
    w.setLength(600);
    QCOMPARE(second->width(), 600);
    delete second;
    // Deleting the current menu from outside must leave the bar with none, not with a dangling
    // pointer.
    QCOMPARE(w.bar->currentMenu(), nullptr);
    w.bar->setCurrentMenu(nullptr);
    QVERIFY(!first->isVisible());
}

void tst_NavigationBar::createIcon()
{
    // Relies on the enumerators from System to Help being consecutive.
    for (int i = NavigationBar::System; i <= NavigationBar::Help; ++i)
        QVERIFY(!NavigationBar::createIcon(NavigationBar::NavigationIcon(i)).isNull());
    const QIcon remove = NavigationBar::createIcon(NavigationBar::Delete);
    const QImage off = remove.pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off).toImage();
    const QImage on = remove.pixmap(QSize(18, 18), QIcon::Normal, QIcon::On).toImage();
    QCOMPARE(off.size(), QSize(18, 18));
    // The two states must be different pictures, not one picture used for both.
    QVERIFY(off != on);
    // A value with no icon behind it gives a null icon.
    QVERIFY(NavigationBar::createIcon(NavigationBar::NavigationIcon(42)).isNull());
}

// Applies 300 random changes to one bar and keeps a plain list of what should be there. The rules
// are checked after each step, and every tenth step a second bar is filled from the list and must
// show the same layout.
void tst_NavigationBar::randomOperations()
{
    // Printed in the failure messages, so a failing sequence can be run again.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    Window w;
    Window fresh;
    w.setLength(700);
    // The reference: the actions in the order they were added, with what
    // made each.
    struct Made
    {
        QAction *action;
        Qt::Alignment alignment;
    };
    QList<Made> reference;
    int serial = 0;
    // Built anew on each call, because steps add and remove entries.
    const auto referenceOrder = [&] {
        QList<QAction *> order;
        for (const Made &made : std::as_const(reference))
            order << made.action;
        return order;
    };
    for (int step = 0; step < 300; ++step) {
        const int op = random.bounded(9);
        QString what;
        // Adding has two of the nine numbers, and is also done on an empty list, where there is no
        // action to pick.
        if (op <= 1 || reference.isEmpty()) {
            const bool icon = random.bounded(3) != 0;
            QString text = random.bounded(4) == 0 ? QString() : QStringLiteral("Act %1").arg(serial);
            if (!icon && text.isEmpty())
                text = QStringLiteral("T%1").arg(serial);
            QAction *action = w.add(text, icon);
            ++serial;
            Qt::Alignment alignment = Qt::AlignLeft;
            if (random.bounded(4) == 0) {
                alignment = Qt::AlignRight;
                w.bar->buttonByAction(action)->setAlignment(alignment);
                // Asks for the layout explicitly, so the check does not depend on setAlignment
                // doing so.
                w.bar->updateLayout();
            }
            reference.append({action, alignment});
            what = QStringLiteral("add '%1'").arg(text);
        } else {
            const int index = random.bounded(int(reference.size()));
            QAction *action = reference.at(index).action;
            switch (op) {
            case 2:
                // Removes the action before deleting it, while the next case deletes it while it
                // is still on the bar. The bar has to end up the same.
                w.bar->removeAction(action);
                delete action;
                reference.removeAt(index);
                what = QStringLiteral("remove %1").arg(index);
                break;
            case 3:
                delete action;
                reference.removeAt(index);
                what = QStringLiteral("delete %1").arg(index);
                break;
            case 4:
                action->setVisible(!action->isVisible());
                what = QStringLiteral("toggle visibility of %1").arg(index);
                break;
            case 5:
                // Adds 0 to 11 extra letters, so a rename may make the button longer or shorter.
                action->setText(QStringLiteral("Renamed %1 %2").arg(index).arg(QString(random.bounded(12), QLatin1Char('x'))));
                what = QStringLiteral("rename %1").arg(index);
                break;
            case 6:
                // Any length from 80 to 1079, a jump as opposed to the small nudges below.
                w.setLength(80 + random.bounded(1000));
                what = QStringLiteral("length %1").arg(w.bar->width());
                break;
            case 7:
                w.bar->setOverflowMode(w.bar->overflowMode() == NavigationBar::Menu ? NavigationBar::Popup
                                                                                    : NavigationBar::Menu);
                what = QStringLiteral("overflow %1").arg(int(w.bar->overflowMode()));
                break;
            // Takes the remaining number, 8. The change is -40 to 40 pixels, as the upper bound of
            // bounded() is exclusive.
            default:
                // One draw: two would let the bar be nudged below the shortest length.
                w.setLength(std::max(60, w.bar->width() + random.bounded(-40, 41)));
                what = QStringLiteral("nudge to %1").arg(w.bar->width());
                break;
            }
        }
        const QString at = QStringLiteral("seed %1 step %2 (%3)").arg(seed).arg(step).arg(what);
        checkInvariants(w.bar, referenceOrder(), at);
        // The macros in checkInvariants return only from there, so the loop has to ask whether it
        // failed before going on.
        if (QTest::currentTestFailed())
            return;

        // The same actions on a bar that got them all at once, at the same
        // length, are laid out the same.
        if (step % 10 == 0) {
            // The actions are children of the first bar and are shared with this one, so clear()
            // must leave them alive.
            fresh.bar->clear();
            fresh.bar->setOverflowMode(w.bar->overflowMode());
            for (const Made &made : std::as_const(reference)) {
                fresh.bar->addAction(made.action);
                // The alignment belongs to the button, not to the action, so it is set again from
                // the list.
                fresh.bar->buttonByAction(made.action)->setAlignment(made.alignment);
            }
            fresh.setLength(w.bar->width());
            // Laid out again after the last change of alignment and length, before the state is
            // read.
            fresh.bar->updateLayout();
            const BarState expected = stateOf(fresh.bar);
            const BarState got = stateOf(w.bar);
            // The comparison leaves out the mode of buttons with hidden actions, which may differ
            // between a bar with a past and a fresh one.
            QVERIFY2(got == expected, qPrintable(at + QStringLiteral("\n got %1\n fresh %2")
                                                          .arg(describe(got), describe(expected))));
        }
    }
}

QTEST_MAIN(tst_NavigationBar)
#include "tst_navigationbar.moc"
