// SPDX-License-Identifier: MIT
// The search bar: which commands a typed text finds (case, accents,
// wildcards, text and tool tip), the list built from them, the help entry,
// suggested actions, keys, widths and commands deleted while listed.
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsearchbar.h>
#include <ribbonsearchbar_p.h>

// Builds a window with a small ribbon for each test and drives its search box from two sides. The
// matching tests go to the private class, where buildIndex() gathers the commands and
// findActions() then runs the typed text over them. The list tests type keys or call showPopup(),
// then read the popup's actions back as strings with separators marked, so headings, matches and
// the help entry are compared in order. Tests of keys and clicks first wait for the window to be
// exposed, or active where focus matters. The last two delete a command, the whole window or the
// bar while the box still refers to it.
class tst_RibbonSearchBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void search_data();
    void search();
    void limitStopsAfterAWholeKey();
    void listAndHelp();
    void suggestedActions_data();
    void suggestedActions();
    void pickingRunsTheCommand();
    void clickOpensTheListForTheTypedText();
    void escapeClosesThenLeaves();
    void widths();
    void titleStripHoldsTheBox();
    void commandDeletedWhileListed();
    void barDeletedWhileListed();
};

namespace
{
// A window whose ribbon has a quick access bar command and two groups.
struct Fixture
{
    // The order of the calls counts: suggestedActions() finds Paste as action 2 of group 0 on page
    // 0. The words count too, since a further command containing "co" or "cut" would change the
    // lists that several tests expect.
    Fixture()
    {
        window = new QMainWindow;
        bar = new RibbonBar(window);
        window->setMenuWidget(bar);
        bar->quickAccessBar()->addAction(QStringLiteral("Undo"));
        RibbonPage *home = bar->addPage(QStringLiteral("Home"));
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        copy = add(clipboard, QStringLiteral("Copy"));
        // The word "clipboard" is in this tool tip and in the group's title; the search expects
        // Cut alone, so titles of groups are not searched.
        cut = add(clipboard, QStringLiteral("Cut"), QStringLiteral("Remove the selection and put it on the clipboard"));
        add(clipboard, QStringLiteral("Paste"));
        // The text has no "cop" in it: this command is found by the "Copy" of its tool tip. The
        // line break serves the rows that search the second line and across both.
        add(clipboard, QStringLiteral("Format Painter"), QStringLiteral("Copy formatting\nfrom one place"));
        RibbonPage *insert = bar->addPage(QStringLiteral("Insert"));
        RibbonGroup *text = insert->addGroup(QStringLiteral("Text"));
        add(text, QStringLiteral("Café"));
        add(text, QStringLiteral("Save/Export"));
        add(text, QStringLiteral("Insert [Field]"));
        QAction *secret = add(text, QStringLiteral("Secret"));
        // It is the value false that keeps the action out of the search, although the property's
        // name ends in "Invisible".
        secret->setProperty("__zvl_Action_Invisible", false);
        window->resize(900, 400);
        bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
        box = bar->searchBar();
    }
    // The bar was created with the window as parent, so this one delete takes down the ribbon, its
    // box and the popup.
    ~Fixture() { delete window; }

    // Without a tool tip argument the action keeps the one QAction derives from its text, so text
    // and tool tip then read the same.
    static QAction *add(RibbonGroup *group, const QString &text, const QString &toolTip = QString())
    {
        QAction *action = group->addAction(QIcon(), text, Qt::ToolButtonTextOnly);
        if (!toolTip.isEmpty())
            action->setToolTip(toolTip);
        return action;
    }

    RibbonSearchBarPrivate *d() const { return RibbonSearchBarPrivate::get(box); }
    // Returns null as long as the box has no popup among its children, so callers open the list
    // first or test the pointer.
    RibbonSearchBarPopup *popup() const { return box->findChild<RibbonSearchBarPopup *>(); }

    QMainWindow *window = nullptr;
    RibbonBar *bar = nullptr;
    RibbonSearchBar *box = nullptr;
    QAction *copy = nullptr;
    QAction *cut = nullptr;
};

// Marks a separator with '#', so that the heading "Help" reads "#Help" and cannot be taken for a
// command of that name.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *action : actions)
        list.append(action->isSeparator() ? QLatin1Char('#') + action->text() : action->text());
    return list;
}

// Searches without opening the list, so the window need not be shown. The index is rebuilt on each
// call and so takes in commands added since the last one; findActions() needs it built first.
QStringList found(Fixture &f, const QString &text)
{
    f.d()->buildIndex();
    return texts(f.d()->findActions(text));
}
} // namespace

void tst_RibbonSearchBar::search_data()
{
    // The expected names are compared as an ordered list, so a row fixes the sequence of the
    // matches as well as the set.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QStringList copies{ QStringLiteral("Copy"), QStringLiteral("Format Painter") };
    QTest::newRow("lower case") << QStringLiteral("cop") << copies;
    QTest::newRow("upper case") << QStringLiteral("COP") << copies;
    // The star stands for the "op" of "Copy", once in the command's text and once in Format
    // Painter's tool tip. Cut's tool tip has a c but no y after it and stays out.
    QTest::newRow("star is a wildcard") << QStringLiteral("c*y") << copies;
    // One letter has to stand between c and t. The "ct" in "selection" has none, so it is the
    // command's own text that matches.
    QTest::newRow("question mark is one letter") << QStringLiteral("c?t") << QStringList{ QStringLiteral("Cut") };
    QTest::newRow("accented, same case") << QStringLiteral("café") << QStringList{ QStringLiteral("Café") };
    QTest::newRow("accented, other case") << QStringLiteral("CAFÉ") << QStringList{ QStringLiteral("Café") };
    QTest::newRow("accents are letters of their own") << QStringLiteral("cafe") << QStringList();
    QTest::newRow("by tool tip") << QStringLiteral("clipboard") << QStringList{ QStringLiteral("Cut") };
    QTest::newRow("second line of a tool tip") << QStringLiteral("place") << QStringList{ QStringLiteral("Format Painter") };
    QTest::newRow("wildcard across lines") << QStringLiteral("formatting*place") << QStringList{ QStringLiteral("Format Painter") };
    QTest::newRow("past a slash") << QStringLiteral("export") << QStringList{ QStringLiteral("Save/Export") };
    QTest::newRow("wildcard past a slash") << QStringLiteral("e*x") << QStringList{ QStringLiteral("Save/Export") };
    // A lone bracket would open a character set in a wildcard pattern; here it has to match the
    // "[F" of "[Field]" as plain text.
    QTest::newRow("unbalanced bracket is literal") << QStringLiteral("[f") << QStringList{ QStringLiteral("Insert [Field]") };
    QTest::newRow("quick access bar") << QStringLiteral("undo") << QStringList{ QStringLiteral("Undo") };
    QTest::newRow("left out of search") << QStringLiteral("secret") << QStringList();
    // Empty text finds nothing rather than matching every command.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("no match") << QStringLiteral("zzz") << QStringList();
}

void tst_RibbonSearchBar::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    Fixture f;
    // A limit of -1 lifts the cap on the number of matches, so none is cut off.
    f.box->setMaxSearchItemCount(-1);
    QStringList result = found(f, typed);
    // "Cut" is listed by its tool tip's key: name the row by the key's action.
    for (QString &text : result) {
        if (text == QLatin1String("Cut") && expected.contains(f.cut->toolTip()))
            text = f.cut->toolTip();
    }
    QCOMPARE(result, expected);
}

// Commands with the same text share a key, and the limit is tested between keys, not between
// commands. A result can therefore be longer than the limit.
void tst_RibbonSearchBar::limitStopsAfterAWholeKey()
{
    Fixture f;
    RibbonPage *page = f.bar->addPage(QStringLiteral("Format"));
    // Three commands in three groups with one text, hence one key; "Bolder" below gets a key of
    // its own.
    for (int i = 0; i < 3; ++i)
        Fixture::add(page->addGroup(QStringLiteral("Group %1").arg(i)), QStringLiteral("Bold"));
    Fixture::add(page->addGroup(QStringLiteral("Last")), QStringLiteral("Bolder"));
    // The first key brings 3 commands, already past the limit of 2, so the search ends there and
    // "Bolder" is left out.
    f.box->setMaxSearchItemCount(2);
    // One key holds three commands: all three, and nothing after them.
    QCOMPARE(found(f, QStringLiteral("bold")).size(), 3);
    f.box->setMaxSearchItemCount(-1);
    // Without a limit both keys count: 3 for "Bold" and 1 for "Bolder".
    QCOMPARE(found(f, QStringLiteral("bold")).size(), 4);
    // Text and tool tip under the same key: the command is listed once.
    QCOMPARE(found(f, QStringLiteral("copy")), (QStringList{ QStringLiteral("Copy"), QStringLiteral("Format Painter") }));
}

void tst_RibbonSearchBar::listAndHelp()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QSignalSpy help(f.box, &RibbonSearchBar::showHelp);
    // Goes through the box's own key handling, so typing must be enough to create and open the
    // popup.
    QTest::keyClicks(f.box, QStringLiteral("c"));
    RibbonSearchBarPopup *popup = f.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    const QStringList first = texts(popup->actions());
    QCOMPARE(first.first(), QStringLiteral("#Actions"));
    // The last two entries are taken from the end, because the number of matches for a single "c"
    // does not matter here.
    QCOMPARE(first.mid(first.size() - 2),
             (QStringList{ QStringLiteral("#Help"), QStringLiteral("Get help with \"c\"") }));
    // Refining keeps the remaining matches in their places.
    f.box->showPopup(QStringLiteral("co"));
    QCOMPARE(texts(popup->actions()), (QStringList{ QStringLiteral("#Actions"), QStringLiteral("Copy"),
                                                   QStringLiteral("Format Painter"), QStringLiteral("#Help"),
                                                   QStringLiteral("Get help with \"co\"") }));
    // The popup opens below the box, at least as wide.
    QCOMPARE(popup->geometry().topLeft(), f.box->mapToGlobal(QPoint(0, f.box->height())));
    QVERIFY(popup->width() >= f.box->width());
    f.box->showPopup(QStringLiteral("abc"));
    // With help on, a text without matches still opens the list, and the "Actions" heading stays
    // although nothing follows it.
    QCOMPARE(texts(popup->actions()), (QStringList{ QStringLiteral("#Actions"), QStringLiteral("#Help"),
                                                   QStringLiteral("Get help with \"abc\"") }));
    // The help entry is the last action; triggering it must emit showHelp() once, with the typed
    // text and not the entry's label.
    popup->actions().last()->trigger();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.first().first().toString(), QStringLiteral("abc"));

    // Without help and without a match there is no list.
    f.box->setHelpEnabled(false);
    f.box->showPopup(QStringLiteral("zzz"));
    QVERIFY(!popup->isVisible());
    // Closing for want of entries empties the box too, so nothing of the earlier searches remains
    // in it.
    QVERIFY(f.box->text().isEmpty());
}

void tst_RibbonSearchBar::suggestedActions_data()
{
    QTest::addColumn<bool>("suggest");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("helpEnabled");
    QTest::addColumn<QStringList>("shown");
    const QStringList none;
    // Help is on in this row, yet no list opens: an empty text gets no help entry.
    QTest::newRow("empty, nothing suggested") << false << QString() << true << none;
    // Paste comes before Copy because the suggestions keep the order in which they were added, not
    // that of the ribbon.
    QTest::newRow("empty, suggested")
        << true << QString() << true
        << QStringList{ QStringLiteral("#Actions"), QStringLiteral("#Suggested Actions"), QStringLiteral("Paste"),
                        QStringLiteral("Copy") };
    // Having suggestions is enough to open the list, but they are not offered for a text that
    // matches nothing: the heading stands alone.
    QTest::newRow("no match, no help, suggested") << true << QStringLiteral("zzz") << false
                                                  << QStringList{ QStringLiteral("#Actions") };
    QTest::newRow("no match, no help, nothing suggested") << false << QStringLiteral("zzz") << false << none;
}

void tst_RibbonSearchBar::suggestedActions()
{
    QFETCH(bool, suggest);
    QFETCH(QString, typed);
    QFETCH(bool, helpEnabled);
    QFETCH(QStringList, shown);
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.box->setHelpEnabled(helpEnabled);
    if (suggest) {
        // Actions keep the order of the fixture: Copy is 0, Cut is 1, Paste is 2.
        QAction *paste = f.bar->page(0)->group(0)->actions().at(2);
        f.box->addSuggestedAction(paste);
        f.box->addSuggestedAction(f.copy);
        // Adding Paste again neither doubles it nor moves it behind Copy: the size stays 2 and the
        // expected list still starts with Paste.
        f.box->addSuggestedAction(paste);
        QCOMPARE(f.box->suggestedActions().size(), 2);
    }
    f.box->showPopup(typed);
    RibbonSearchBarPopup *popup = f.popup();
    // The popup exists after showPopup() even in the rows where it stays hidden.
    QVERIFY(popup);
    QCOMPARE(popup->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(texts(popup->actions()), shown);
    // In the rows without suggestions Copy was not in the list, and removing it must change
    // nothing; otherwise Paste is the one left.
    f.box->removeSuggestedAction(f.copy);
    QCOMPARE(f.box->suggestedActions().size(), suggest ? 1 : 0);
}

void tst_RibbonSearchBar::pickingRunsTheCommand()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QSignalSpy cuts(f.cut, &QAction::triggered);
    QTest::keyClicks(f.box, QStringLiteral("cu"));
    RibbonSearchBarPopup *popup = f.popup();
    QVERIFY(popup->isVisible());
    QCOMPARE(f.box->text(), QStringLiteral("cu"));
    // The rectangle is in the popup's own coordinates, so a click at its centre lands on the row
    // as a user's click would.
    const QRect item = popup->actionGeometry(f.cut);
    QVERIFY(item.isValid());
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, item.center());
    // Waits, since the command need not have run when the click returns. By then the list must be
    // closed and the box empty.
    QTRY_COMPARE(cuts.size(), 1);
    QVERIFY(!popup->isVisible());
    QVERIFY(f.box->text().isEmpty());
}

void tst_RibbonSearchBar::clickOpensTheListForTheTypedText()
{
    Fixture f;
    f.window->show();
    // The box takes the focus through the click, which needs an active window and not just an
    // exposed one.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    f.box->addSuggestedAction(f.copy);
    // A click alone opens the suggestions.
    QTest::mouseClick(f.box, Qt::LeftButton);
    // The list opens some time after the click, and the popup may not exist yet, hence the null
    // test inside the retried condition.
    QTRY_VERIFY(f.popup() && f.popup()->isVisible());
    QVERIFY(texts(f.popup()->actions()).contains(QStringLiteral("#Suggested Actions")));
    f.box->closePopup();
    QVERIFY(!f.popup()->isVisible());
    // Letters typed before the click's list opens are not undone by it.
    QTest::mouseClick(f.box, Qt::LeftButton);
    QTest::keyClicks(f.box, QStringLiteral("cut"));
    // The second click left its opening pending while the letters were typed. These rounds let it
    // run; if it opened the list for the empty text of the moment of the click, "cut" and its
    // match would be gone.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(f.popup()->isVisible());
    QCOMPARE(f.box->text(), QStringLiteral("cut"));
    QCOMPARE(texts(f.popup()->actions()), (QStringList{ QStringLiteral("#Actions"), QStringLiteral("Cut"),
                                                       QStringLiteral("#Help"), QStringLiteral("Get help with \"cut\"") }));
}

void tst_RibbonSearchBar::escapeClosesThenLeaves()
{
    Fixture f;
    f.bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    // Focus makes the compact box editable; the keys below would have no effect on a read-only
    // one, so both states are waited for.
    f.box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(f.box->hasFocus());
    QTRY_VERIFY(!f.box->isReadOnly());
    QTest::keyClicks(f.box, QStringLiteral("cop"));
    RibbonSearchBarPopup *popup = f.popup();
    QVERIFY(popup->isVisible());
    // Keys reaching the list edit the text; Escape closes and clears.
    QTest::keyClick(popup, Qt::Key_Y);
    QCOMPARE(f.box->text(), QStringLiteral("copy"));
    // The key is sent to the popup, not the box, yet it has to clear the box's text as well.
    QTest::keyClick(popup, Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QVERIFY(f.box->text().isEmpty());
    // A second Escape leaves the compact box, which collapses.
    QTest::keyClick(f.box, Qt::Key_Escape);
    QTRY_VERIFY(!f.box->hasFocus());
    QTRY_VERIFY(f.box->isReadOnly());
    // Collapsed, the box is one and a half times its hinted height: 36 for a height of 24. The
    // wait covers the way back to that width.
    QTRY_COMPARE(f.box->maximumWidth(), int(1.5 * f.box->sizeHint().height()));
}

// The maximum width is a multiple of the hinted height h. With h = 24 that is 480 in the central
// look, 36 when compact and collapsed, and 168 when compact with focus.
void tst_RibbonSearchBar::widths()
{
    Fixture f;
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    const int h = f.box->sizeHint().height();
    QVERIFY(h > 0);
    QCOMPARE(f.box->maximumWidth(), 20 * h);
    QVERIFY(!f.box->isReadOnly());
    f.bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
    QVERIFY(f.box->isCompact());
    // Checked without waiting: the switch of appearance takes effect at once, while the change
    // brought by the focus below is retried until it is complete.
    QCOMPARE(f.box->maximumWidth(), int(1.5 * h));
    QVERIFY(f.box->isReadOnly());
    // The focus widens it over the animation and makes it editable.
    f.box->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(f.box->maximumWidth(), 7 * h);
    QVERIFY(!f.box->isReadOnly());
    QVERIFY(f.box->minimumSizeHint().width() > 0);
    f.bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    // The box still has the focus from above, and the central width must apply at once all the
    // same.
    QCOMPARE(f.box->maximumWidth(), 20 * h);
}

void tst_RibbonSearchBar::titleStripHoldsTheBox()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QVERIFY(f.box);
    QVERIFY(f.box->isVisible());
    QCOMPARE(f.box->placeholderText(), QStringLiteral("Search..."));
    // Hiding keeps the box: the same pointer is used again below and must become visible with the
    // next appearance.
    f.bar->setSearchBarAppearance(RibbonBar::SearchBarHidden);
    QVERIFY(!f.box->isVisible());
    f.bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
    QVERIFY(f.box->isVisible());
    QVERIFY(f.box->isCompact());
    QCOMPARE(f.bar->searchBarAppearance(), RibbonBar::SearchBarCompact);
}

void tst_RibbonSearchBar::commandDeletedWhileListed()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    // Copy is now both a suggestion and, after typing, a listed match, so its deletion has to
    // reach both places.
    f.box->addSuggestedAction(f.copy);
    QTest::keyClicks(f.box, QStringLiteral("co"));
    RibbonSearchBarPopup *popup = f.popup();
    QVERIFY(popup->actions().contains(f.copy));
    // The host deletes a listed command: the list and the next keystroke go on without it.
    delete f.copy;
    QVERIFY(f.box->suggestedActions().isEmpty());
    // The text becomes "cop", which Copy would match; the search has to run without touching the
    // deleted action. From here on the fixture's copy pointer must not be used.
    QTest::keyClicks(f.box, QStringLiteral("p"));
    QCOMPARE(texts(popup->actions()), (QStringList{ QStringLiteral("#Actions"), QStringLiteral("Format Painter"),
                                                   QStringLiteral("#Help"), QStringLiteral("Get help with \"cop\"") }));
    // Paints immediately, which would reach any row still kept for the deleted action.
    popup->repaint();
    // A command deleted from inside its own handler, picked from the list.
    QAction *painter = popup->actions().at(1);
    // Entry 0 is the heading, so entry 1 is Format Painter. Its handler deletes the sender in the
    // middle of its own signal, and the popup must not use the action once the trigger returns.
    connect(painter, &QAction::triggered, painter, [painter]() { delete painter; });
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(painter).center());
    QTRY_VERIFY(!popup->isVisible());
    // The one suggestion was deleted with Copy, so an empty text has nothing left to offer.
    f.box->showPopup(QString());
    QVERIFY(!popup->isVisible());
}

void tst_RibbonSearchBar::barDeletedWhileListed()
{
    // On the heap, so that the test chooses the moment at which the window goes away.
    auto *f = new Fixture;
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window));
    QTest::keyClicks(f->box, QStringLiteral("co"));
    // A QPointer turns null when its object is destroyed, which makes the popup's end visible
    // after the delete.
    QPointer<RibbonSearchBarPopup> popup = f->popup();
    QVERIFY(popup && popup->isVisible());
    delete f;
    QVERIFY(popup.isNull());
    // A box that outlives its bar searches nothing.
    RibbonBar *bar = new RibbonBar;
    // The box is on the stack and used after its bar is gone, so the constructor must not make the
    // bar its parent; deleting the bar would then delete a stack object.
    RibbonSearchBar box(bar);
    delete bar;
    RibbonSearchBarPrivate::get(&box)->buildIndex();
    // Building the index without a bar must leave it empty, so even a single common letter finds
    // nothing.
    QVERIFY(RibbonSearchBarPrivate::get(&box)->findActions(QStringLiteral("a")).isEmpty());
}

QTEST_MAIN(tst_RibbonSearchBar)
#include "tst_ribbonsearchbar.moc"
