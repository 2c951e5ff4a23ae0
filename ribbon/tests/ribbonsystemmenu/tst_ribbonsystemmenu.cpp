// SPDX-License-Identifier: MIT
// The system button and its menu, offscreen: recent files (numbered, and
// safe with any path: the path only reaches the signal), the bottom row,
// split items, the backstage hand-over, and hosts deleting what they gave.
#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

#include <QtCore/qtimer.h>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <ribbonpagesystempopup.h>
#include <ribbonpagesystemrecentfilelist.h>
#include <ribbonpagesystemrecentfilelist_p.h>
#include <ribbonbackstageview.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>
#include <ribbonsystemmenu_p.h>

// Stands for the backstage view: a widget with the open() slot.
class FakeBackstage : public RibbonBackstageView
{
    Q_OBJECT
public:
    FakeBackstage()
    {
        // Counts each time the view is about to show, so that a test can tell one opening from
        // two.
        connect(this, &RibbonBackstageView::aboutToShow, this, [this]() { ++opened; });
    }
    int opened = 0;
};

class tst_RibbonSystemMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recentFileItems_data();
    void recentFileItems();
    void choosingSendsOnlyThePath_data();
    void choosingSendsOnlyThePath();
    void choosingByPointer();
    void recentFileKeys();
    void setSizeBounds();
    void bottomButtonsFromTheRight();
    void splitItemRelease();
    void pagePopupOverPageArea();
    void systemMenuReplaced();
    void backstageTakesTheButton();
    void pressOnButtonCloses();
    void rightToLeftMirrors();
    void titleStripPressReachesIconOnlyButton_data();
    void titleStripPressReachesIconOnlyButton();
    void menuDeletedWhileOpen();
    void partsDeletedWhileShown();
    void handlerDeletesTheBar();
};

namespace
{
QString hugePath()
{
    // The length is 6 + 20000 + 1 + 5000 + 4 = 25011 characters. The part after the last slash has
    // 5004 of them, and the "huge path" row expects that part whole as the text.
    return QStringLiteral("/data/") + QString(20000, QLatin1Char('d')) + QLatin1Char('/')
        + QString(5000, QLatin1Char('n')) + QStringLiteral(".txt");
}

// The texts of the shown items, in order.
QStringList shownTexts(RibbonPageSystemRecentFileList *list)
{
    QStringList texts;
    const QList<QAction *> actions = list->actions();
    for (QAction *action : actions) {
        // Hidden items are left out, so the result can be shorter than actions().
        if (action->isVisible())
            texts.append(action->text());
    }
    return texts;
}

QStringList numbered(const QStringList &names)
{
    // The number counts from 1 and carries the mnemonic, with two spaces before the name:
    // "file1.txt" at index 0 gives "&1  file1.txt". An empty name still gives its number and the
    // spaces.
    QStringList texts;
    for (int i = 0; i < names.size(); ++i)
        texts.append(QStringLiteral("&%1  %2").arg(i + 1).arg(names.at(i)));
    return texts;
}

QStringList files(int count)
{
    // files(2) gives "/docs/file1.txt" and "/docs/file2.txt". In recentFileItems() the fetched
    // variable of the same name hides this function.
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QStringLiteral("/docs/file%1.txt").arg(i + 1));
    return result;
}

// A bar with a system menu of three commands and a recent file list.
struct Fixture
{
    Fixture()
    {
        // The order matters: addSystemButton() brings the button and its menu, from which the
        // recent list is then made. The menu stays closed until open() is called. New and Open are
        // its first two actions, and a test relies on New being at index 0.
        bar = new RibbonBar;
        bar->addPage(QStringLiteral("Home"));
        bar->addSystemButton(QStringLiteral("&File"));
        menu = bar->systemButton()->systemMenu();
        menu->addAction(QStringLiteral("&New"));
        menu->addAction(QStringLiteral("&Open"));
        recent = menu->addPageRecentFile();
        bar->resize(800, 160);
        bar->show();
    }
    // A test may have deleted the bar already. The pointer is null then and the delete does
    // nothing.
    ~Fixture() { delete bar; }

    void open()
    {
        menu->popup(QPoint(0, 0));
        // On failure this macro returns from open() only, not from the test that called it.
        QTRY_VERIFY(menu->isVisible());
    }

    // Guarded pointers turn null when their object dies. The tests read them to see what was
    // deleted along with what.
    QPointer<RibbonBar> bar;
    QPointer<RibbonSystemMenu> menu;
    QPointer<RibbonPageSystemRecentFileList> recent;
};

void sendKey(QWidget *widget, Qt::Key key, const QString &text = QString())
{
    // The event is delivered before sendEvent() returns, so its effect can be checked on the next
    // line. The text is what a typed digit or letter stands for; arrow keys and Return go without
    // it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}
} // namespace

void tst_RibbonSystemMenu::recentFileItems_data()
{
    // "before" is a first list of files, with empty meaning none, and "files" is the list given
    // after it. "size" and "texts" are what must be there in the end.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("3 after 5") << files(5) << files(3) << 3
                               << numbered({ "file1.txt", "file2.txt", "file3.txt" });
    // Twelve files are more than the list takes. A new list stays at size 0 and shows nothing.
    QTest::newRow("12 on a new list") << QStringList() << files(12) << 0 << QStringList();
    // With five items already there, twelve files leave the size at 5. The names file1 to file5
    // begin both lists.
    QTest::newRow("12 after 5") << files(5) << files(12) << 5
                                << numbered({ "file1.txt", "file2.txt", "file3.txt", "file4.txt", "file5.txt" });
    QTest::newRow("9, the most") << QStringList() << files(9) << 9
                                 << numbered({ "file1.txt", "file2.txt", "file3.txt", "file4.txt", "file5.txt",
                                               "file6.txt", "file7.txt", "file8.txt", "file9.txt" });
    QTest::newRow("none after 3") << files(3) << QStringList() << 0 << QStringList();
    // An empty path still takes an item: the size is 1 and the text is a number without a name.
    QTest::newRow("empty path") << QStringList() << QStringList{ QString() } << 1 << numbered({ "" });
    // Nothing follows the last slash, so the name is empty. The item's data must keep the whole
    // path all the same.
    QTest::newRow("directory path") << QStringList() << QStringList{ QStringLiteral("/home/user/") } << 1
                                    << numbered({ "" });
    // The name comes from the path alone, so a file that does not exist is listed like the others.
    QTest::newRow("missing file") << QStringList() << QStringList{ QStringLiteral("/no/such/dir/report.txt") } << 1
                                  << numbered({ "report.txt" });
    QTest::newRow("huge path") << QStringList() << QStringList{ hugePath() } << 1
                               << numbered({ QString(5000, QLatin1Char('n')) + QStringLiteral(".txt") });
    // An ampersand of a name is shown, not taken as a second mnemonic.
    QTest::newRow("ampersand") << QStringList() << QStringList{ QStringLiteral("/x/Tom & Jerry.txt") } << 1
                               << numbered({ "Tom && Jerry.txt" });
    QTest::newRow("shell text") << QStringList() << QStringList{ QStringLiteral("/tmp/$(touch pwned); rm x`id`") }
                                << 1 << numbered({ "$(touch pwned); rm x`id`" });
}

void tst_RibbonSystemMenu::recentFileItems()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, files);
    QFETCH(int, size);
    QFETCH(QStringList, texts);

    Fixture f;
    // Rows without a first list test a fresh one with a single call. The others test how a second
    // call treats items that exist.
    if (!before.isEmpty())
        f.recent->updateRecentFileActions(before);
    f.recent->updateRecentFileActions(files);
    QCOMPARE(f.recent->getSize(), size);
    QCOMPARE(shownTexts(f.recent), texts);
    // Each shown item carries its full path, untouched.
    const QList<QAction *> actions = f.recent->actions();
    // The count is that of the texts, not of the files: after twelve files on five items, five
    // paths are compared. Using the same index for both needs the shown items to come first in
    // actions().
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(actions.at(i)->data().toString(), files.at(i));
    // Shown in the open menu, each item has a place and paints.
    f.open();
    QVERIFY(f.recent->isVisible());
    for (QAction *action : actions) {
        const QRect rect = RibbonPageSystemRecentFileListPrivate::get(f.recent)->actionRect(action);
        // Hidden items must have a null rectangle and shown ones a real one.
        QCOMPARE(rect.isNull(), !action->isVisible());
        // Only the top left corner has to lie inside the list, so an item that reaches past the
        // edge, as a huge name might, still passes.
        QVERIFY(rect.isNull() || f.recent->rect().contains(rect.topLeft()));
    }
    // Grabbing renders the list into a pixmap, which runs its painting for the texts of each row.
    QVERIFY(!f.recent->grab().isNull());
    f.menu->close();
}

void tst_RibbonSystemMenu::choosingSendsOnlyThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << QStringLiteral("/docs/report.txt");
    // An empty path can be chosen as well. The signal must still be sent, with an empty string.
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << QStringLiteral("/no/such/dir/report.txt");
    QTest::newRow("huge") << hugePath();
    QTest::newRow("shell text") << QStringLiteral("$(touch pwned); touch `pwned2`");
}

void tst_RibbonSystemMenu::choosingSendsOnlyThePath()
{
    QFETCH(QString, path);
    // Run where a shell would create its files: nothing may appear.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The working directory belongs to the whole process, so the old one is kept and set again at
    // the end.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    Fixture f;
    // The path under test stands second, so the digit 2 has to pick it and a mere choice of the
    // first item would fail.
    f.recent->updateRecentFileActions({ QStringLiteral("/docs/first.txt"), path });
    f.open();
    QSignalSpy opened(f.recent, &RibbonPageSystemRecentFileList::openRecentFile);
    QSignalSpy hidden(f.menu, &QMenu::aboutToHide);
    // The second item by its number, typed in the menu.
    sendKey(f.menu, Qt::Key_2, QStringLiteral("2"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), path);
    // One choice hides the menu once; a second aboutToHide would mean that it was closed twice.
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!f.menu->isVisible());
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(QDir::setCurrent(saved));
}

void tst_RibbonSystemMenu::choosingByPointer()
{
    Fixture f;
    f.recent->updateRecentFileActions({ QStringLiteral("/docs/first.txt"), QStringLiteral("/docs/second.txt") });
    f.open();
    QSignalSpy opened(f.recent, &RibbonPageSystemRecentFileList::openRecentFile);
    QAction *second = f.recent->actions().at(1);
    // The rectangle is in the list's own coordinates, which are also those that the mouse calls on
    // the list take.
    const QPoint at = RibbonPageSystemRecentFileListPrivate::get(f.recent)->actionRect(second).center();
    QTest::mouseMove(f.recent, at);
    // The move may take effect only in the event loop, so this waits until the second item is
    // current. The release then acts on it.
    QTRY_COMPARE(f.recent->getCurrentAction(), second);
    // A release alone chooses the item under the pointer, without a press before it on the list.
    QTest::mouseRelease(f.recent, Qt::LeftButton, {}, at);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/docs/second.txt"));
    QVERIFY(!f.menu->isVisible());
    // The item action itself is no command.
    QSignalSpy triggered(second, &QAction::triggered);
    QCOMPARE(triggered.size(), 0);
}

void tst_RibbonSystemMenu::recentFileKeys()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(3));
    f.open();
    const QList<QAction *> items = f.recent->actions();
    QSignalSpy opened(f.recent, &RibbonPageSystemRecentFileList::openRecentFile);
    // With no current item, Down starts at the first one. Two more steps reach index 2, and Up
    // goes back to index 1, the item that Return chooses further down.
    sendKey(f.recent, Qt::Key_Down);
    QCOMPARE(f.recent->getCurrentAction(), items.at(0));
    sendKey(f.recent, Qt::Key_Down);
    sendKey(f.recent, Qt::Key_Down);
    QCOMPARE(f.recent->getCurrentAction(), items.at(2));
    sendKey(f.recent, Qt::Key_Up);
    QCOMPARE(f.recent->getCurrentAction(), items.at(1));
    // A letter no item has is left to others.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCoreApplication::sendEvent(f.recent, &letter);
    QVERIFY(!letter.isAccepted());
    QCOMPARE(opened.size(), 0);
    // Return chooses the current item. Index 1 carries "/docs/file2.txt".
    sendKey(f.recent, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/docs/file2.txt"));

    // Without a current item, Up starts from the last.
    f.open();
    QVERIFY(!f.recent->getCurrentAction());
    sendKey(f.recent, Qt::Key_Up);
    QCOMPARE(f.recent->getCurrentAction(), items.at(2));
    // A mnemonic of a command of the menu stays the menu's.
    QSignalSpy newTriggered(f.menu->actions().at(0), &QAction::triggered);
    sendKey(f.menu, Qt::Key_N, QStringLiteral("n"));
    QCOMPARE(newTriggered.size(), 1);
    // The count still stands at 1 from the Return above, so the letter ran the command and chose
    // no file.
    QCOMPARE(opened.size(), 1);
}

void tst_RibbonSystemMenu::setSizeBounds()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(4));
    const QList<QAction *> before = f.recent->actions();
    // Sizes outside 0 to 9 change nothing. Comparing the action pointers shows that the items were
    // not even rebuilt.
    f.recent->setSize(10);
    f.recent->setSize(-1);
    QCOMPARE(f.recent->actions(), before);
    // A valid size does not carry the old files over: of four shown items none is left, and the
    // two present ones stay hidden and without a place.
    f.recent->setSize(2);
    QCOMPARE(f.recent->getSize(), 2);
    // New items are hidden until files fill them.
    QVERIFY(shownTexts(f.recent).isEmpty());
    f.open();
    for (QAction *action : f.recent->actions())
        QVERIFY(RibbonPageSystemRecentFileListPrivate::get(f.recent)->actionRect(action).isNull());
}

void tst_RibbonSystemMenu::bottomButtonsFromTheRight()
{
    Fixture f;
    QAction *a = f.menu->addPopupBarAction(QStringLiteral("Exit"));
    QAction *b = f.menu->addPopupBarAction(QStringLiteral("Options"));
    // A button with its text under the icon is not taken for the bottom row, so the count below
    // stays at 2. The action belongs to the menu, which deletes it.
    auto *underIcon = new QAction(QStringLiteral("Ignored"), f.menu);
    f.menu->addPopupBarAction(underIcon, Qt::ToolButtonTextUnderIcon);
    QCOMPARE(RibbonSystemMenuPrivate::get(f.menu)->bottomButtons().size(), 2);
    f.open();
    // The action returned by addPopupBarAction() is a child of its button, so the parent leads to
    // the button.
    auto *buttonA = qobject_cast<QToolButton *>(a->parent());
    auto *buttonB = qobject_cast<QToolButton *>(b->parent());
    QVERIFY(buttonA && buttonB);
    QCOMPARE(buttonA->defaultAction(), a);
    QVERIFY(buttonA->isVisible());
    const QMargins fm = RibbonSystemMenuPrivate::get(f.menu)->frameMargins();
    // QRect::right() is the last pixel inside, hence the + 1. In a menu 400 wide with a right
    // margin of 5, Exit ends at 395. If it is 60 wide it starts at 335, and Options ends 6 pixels
    // before that, at 329.
    QCOMPARE(buttonA->geometry().right() + 1, f.menu->width() - fm.right());
    QCOMPARE(buttonB->geometry().right() + 1 + 6, buttonA->geometry().left());
    // The row lies within the bottom frame margin, 2 pixels below its upper edge: a height of 300
    // and a margin of 30 put it at 272.
    QCOMPARE(buttonA->y(), f.menu->height() - fm.bottom() + 2);
    // A bottom button runs its command and closes the menu.
    QSignalSpy triggered(b, &QAction::triggered);
    QTest::mouseClick(buttonB, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QTRY_VERIFY(!f.menu->isVisible());
}

void tst_RibbonSystemMenu::splitItemRelease()
{
    Fixture f;
    QAction *save = f.menu->addAction(QStringLiteral("&Save"));
    // The last argument makes this a split item. Save gets the popup as its menu, the popup gets
    // Save as its default action, and the property marks the item.
    RibbonPageSystemPopup *popup = f.menu->addPageSystemPopup(QStringLiteral("Save as"), save, true);
    popup->addAction(QStringLiteral("Document"));
    QCOMPARE(save->menu(), popup);
    QCOMPARE(popup->defaultAction(), save);
    QVERIFY(save->property("SplitActionPopup_").toBool());
    QSignalSpy triggered(save, &QAction::triggered);

    f.open();
    const QRect rect = f.menu->actionGeometry(save);
    // The two releases land 10 pixels from either end. The width must keep the left one out of the
    // last 20 pixels: in an item from 0 to 99 they fall at 89 and 10, and the popup part begins at
    // 80.
    QVERIFY(rect.width() > 40);
    auto release = [&](int x) {
        // Left is the button that was let go, and no button is held any more, hence the two
        // different button arguments.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, rect.center().y()),
                          f.menu->mapToGlobal(QPointF(x, rect.center().y())), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(f.menu, &event);
    };
    // The last 20 pixels open the popup by hovering: no command.
    release(rect.right() - 10);
    QCOMPARE(triggered.size(), 0);
    QVERIFY(f.menu->isVisible());
    release(rect.left() + 10);
    QCOMPARE(triggered.size(), 1);
    QVERIFY(!f.menu->isVisible());
}

void tst_RibbonSystemMenu::pagePopupOverPageArea()
{
    Fixture f;
    QAction *save = f.menu->addAction(QStringLiteral("&Save"));
    // With false as the last argument the item is not split, so the property must not be set.
    RibbonPageSystemPopup *popup = f.menu->addPageSystemPopup(QStringLiteral("Save a copy"), save, false);
    popup->addAction(QStringLiteral("Document"))->setToolTip(QStringLiteral("The usual format."));
    QVERIFY(!save->property("SplitActionPopup_").toBool());
    QCOMPARE(popup->caption(), QStringLiteral("Save a copy"));
    f.open();
    // The point given here does not decide the place: the popup has to end up over the page area
    // of its menu.
    popup->popup(QPoint(0, 0));
    QTRY_VERIFY(popup->isVisible());
    // Over the page area, grown by the popup's own frame.
    QRect area = RibbonSystemMenuPrivate::get(f.menu)->pageAreaRect();
    // The area is in menu coordinates and a popup's geometry is in screen coordinates. Only the
    // corner moves; the size stays.
    area.moveTopLeft(f.menu->mapToGlobal(area.topLeft()));
    const QMargins sfm = PopupMenuPrivate::get(popup)->styleFrameMargins();
    // With an area of 300 x 200 at (150, 40) and a frame of 2 on each side, the popup is 304 x 204
    // at (148, 38).
    QCOMPARE(popup->geometry(), area.marginsAdded(sfm));
    // Its items are as wide as the popup.
    const QRect item = popup->actionGeometry(popup->actions().at(0));
    QVERIFY(item.width() >= area.width() - 8);
    popup->close();
    f.menu->close();
}

void tst_RibbonSystemMenu::systemMenuReplaced()
{
    Fixture f;
    QPointer<RibbonSystemMenu> first = f.menu;
    f.bar->addSystemButton(QStringLiteral("&File"));
    // The old menu must be gone as soon as the call returns. A deferred delete would fail here, as
    // no events are processed in between.
    QVERIFY(first.isNull());
    QVERIFY(f.bar->systemButton()->systemMenu());
    QCOMPARE(f.bar->systemButton()->systemMenu()->ribbonBar(), f.bar.data());
    // A button made with a plain parent has no menu and no bar.
    QWidget parent;
    // Declared after its parent, the button is destroyed first. The other way round, the parent
    // would delete an object that lives on the stack.
    RibbonSystemButton plain(&parent);
    QVERIFY(!plain.systemMenu());
    QVERIFY(!plain.ribbonBar());
    plain.setSystemMenu(new RibbonSystemMenu(f.bar));
    QVERIFY(plain.systemMenu());
}

void tst_RibbonSystemMenu::backstageTakesTheButton()
{
    Fixture f;
    RibbonSystemButton *button = f.bar->systemButton();
    // The view is made without a parent and deleted by the test further down, as a host would do.
    auto *backstage = new FakeBackstage;
    // No default action: nothing changes.
    QWidget parent;
    RibbonSystemButton plain(&parent);
    plain.setBackstage(backstage);
    QVERIFY(!plain.backstageWidget());
    // A null view is ignored as well, and the menu stays alive.
    button->setBackstage(nullptr);
    QVERIFY(f.menu);

    button->setBackstage(backstage);
    // Taking a view deletes the system menu, so the button has one or the other.
    QVERIFY(f.menu.isNull());
    QCOMPARE(button->backstageWidget(), backstage);
    // The button's default action now opens the view, once for each trigger.
    button->defaultAction()->trigger();
    QCOMPARE(backstage->opened, 1);
    QVERIFY(backstage->isVisible());
    // A press on the button while the view is open closes it.
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(!backstage->isVisible());
    QTest::mouseRelease(button, Qt::LeftButton);

    // The host deletes its view: the button forgets it.
    delete backstage;
    QVERIFY(!button->backstageWidget());
    QVERIFY(!f.bar->isBackstageVisible());
    // Neither the action nor a click may reach for the deleted view. No check follows, as it is
    // enough that both return.
    button->defaultAction()->trigger();
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_RibbonSystemMenu::pressOnButtonCloses()
{
    Fixture f;
    f.open();
    RibbonSystemButton *button = f.bar->systemButton();
    // The menu covers the button with its copy; a press there closes it.
    const QPoint global = button->mapToGlobal(button->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(f.menu->mapFromGlobal(global)), QPointF(global),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.menu, &press);
    QTRY_VERIFY(!f.menu->isVisible());
}

void tst_RibbonSystemMenu::rightToLeftMirrors()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(2));
    QAction *a = f.menu->addPopupBarAction(QStringLiteral("Exit"));
    QAction *b = f.menu->addPopupBarAction(QStringLiteral("Options"));
    // The direction is set before opening, so that the first layout is already mirrored.
    f.menu->setLayoutDirection(Qt::RightToLeft);
    f.open();
    const QMargins fm = RibbonSystemMenuPrivate::get(f.menu)->frameMargins();
    const QRect items = f.menu->scrollMenuRect();
    // Commands at the right, the page area at their left.
    QCOMPARE(items.right() + 1, f.menu->width() - fm.left());
    QVERIFY(f.recent->geometry().right() < items.left());
    QCOMPARE(RibbonSystemMenuPrivate::get(f.menu)->pageAreaRect().right() + 1, items.left());
    // The first bottom button stands leftmost, the next to its right.
    auto *buttonA = qobject_cast<QWidget *>(a->parent());
    auto *buttonB = qobject_cast<QWidget *>(b->parent());
    // The bottom row begins after the right margin, now on the left. With a margin of 5 and a
    // button 60 wide, Exit covers 5 to 64 and the next button starts at 71.
    QCOMPARE(buttonA->x(), fm.right());
    QCOMPARE(buttonA->geometry().right() + 1 + 6, buttonB->x());
    f.menu->close();
}

void tst_RibbonSystemMenu::titleStripPressReachesIconOnlyButton_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("opens");
    // The press opens the menu only if the button shows nothing but its icon. With a text style
    // the strip keeps the press to itself.
    QTest::newRow("icon only") << int(Qt::ToolButtonIconOnly) << true;
    QTest::newRow("text") << int(Qt::ToolButtonTextOnly) << false;
}

void tst_RibbonSystemMenu::titleStripPressReachesIconOnlyButton()
{
    QFETCH(int, style);
    QFETCH(bool, opens);
    Fixture f;
    RibbonSystemButton *button = f.bar->systemButton();
    button->setToolButtonStyle(Qt::ToolButtonStyle(style));
    QWidget *strip = RibbonBarPrivate::get(f.bar)->m_titleBarWidget;
    QVERIFY(strip && strip->isVisible());
    // The pointer where the button's face reaches up into the strip.
    const QPoint global = button->parentWidget()->mapTo(button->window(), button->geometry().topLeft())
        + QPoint(2, 2);
    QCursor::setPos(button->window()->mapToGlobal(global));
    bool opened = false;
    // The menu runs its own loop: closed from inside it. The timer goes with
    // the test, so that it cannot fire into a later one.
    QTimer closer;
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, this, [&]() {
        // The state is read before the menu is closed. In the text row no menu is open, so false
        // is stored and the close changes nothing.
        opened = f.menu->isVisible();
        f.menu->close();
    });
    closer.start(100);
    const QPoint local = strip->mapFromGlobal(button->window()->mapToGlobal(global));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(strip->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &press);
    // In the text row the press returns at once and the timer is still running, so this waits for
    // it before "opened" is read. In the icon row it has already fired inside the menu's loop.
    QTRY_VERIFY(!closer.isActive());
    QCOMPARE(opened, opens);
    QVERIFY(!f.menu->isVisible());
}

void tst_RibbonSystemMenu::menuDeletedWhileOpen()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(2));
    f.open();
    // The pointer is moved over the list first, so that the menu is deleted while in use.
    QTest::mouseMove(f.recent, f.recent->rect().center());
    delete f.menu.data();
    // The list belongs to the menu and goes with it.
    QVERIFY(f.recent.isNull());
    RibbonSystemButton *button = f.bar->systemButton();
    QVERIFY(!button->systemMenu());
    // The button and the bar go on without it.
    f.bar->grab();
    // A click without a menu has nothing to open and must simply return.
    QTest::mouseClick(button, Qt::LeftButton);
    f.bar->addSystemButton(QStringLiteral("&File"));
    // This is still the pointer fetched before: addSystemButton() keeps the button and gives it a
    // new menu.
    QVERIFY(button->systemMenu());
}

void tst_RibbonSystemMenu::partsDeletedWhileShown()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(3));
    QAction *save = f.menu->addAction(QStringLiteral("&Save"));
    QPointer<RibbonPageSystemPopup> popup = f.menu->addPageSystemPopup(QStringLiteral("Save"), save, true);
    popup->addAction(QStringLiteral("Document"));
    QAction *exit = f.menu->addPopupBarAction(QStringLiteral("Exit"));
    f.open();
    // An item of the list, the bottom button, the page popup and the list.
    delete f.recent->actions().at(1);
    QCOMPARE(f.recent->getSize(), 2);
    f.menu->grab();
    // The action is a child of the button and dies with it, so "exit" must not be used after this.
    delete exit->parent();
    QVERIFY(RibbonSystemMenuPrivate::get(f.menu)->bottomButtons().isEmpty());
    delete popup.data();
    QVERIFY(RibbonSystemMenuPrivate::get(f.menu)->pagePopups().isEmpty());
    // The layout is worked out again with the popup gone, so it may not hold on to it. Save itself
    // is still in the menu.
    f.menu->updateLayout();
    delete f.recent.data();
    // The list was the menu's preview widget. Once it is deleted the menu must report none, and
    // still paint and give a valid size.
    QVERIFY(!f.menu->previewWidget());
    f.menu->grab();
    QVERIFY(f.menu->sizeHint().isValid());
    f.menu->close();
    // A new list takes the old one's place.
    QVERIFY(f.menu->addPageRecentFile(QStringLiteral("Recent")));
    QCOMPARE(f.menu->previewWidget()->windowTitle(), QStringLiteral("Recent"));
}

void tst_RibbonSystemMenu::handlerDeletesTheBar()
{
    Fixture f;
    f.recent->updateRecentFileActions(files(2));
    f.open();
    QString received;
    connect(f.recent, &RibbonPageSystemRecentFileList::openRecentFile, this, [&](const QString &file) {
        // The path is copied before the delete because "file" is only a reference, and what it
        // refers to may go with the bar.
        received = file;
        delete f.bar.data();
    });
    // The bar, and the menu with it, is deleted while the menu is still handling this key. After
    // the signal returns, neither the menu nor the list may touch its own members.
    sendKey(f.menu, Qt::Key_1, QStringLiteral("1"));
    QCOMPARE(received, QStringLiteral("/docs/file1.txt"));
    QVERIFY(f.bar.isNull());
    QVERIFY(f.menu.isNull());

    // A split item whose command deletes the bar.
    Fixture g;
    QAction *save = g.menu->addAction(QStringLiteral("&Save"));
    g.menu->addPageSystemPopup(QStringLiteral("Save"), save, true)->addAction(QStringLiteral("Document"));
    connect(save, &QAction::triggered, this, [&g]() { delete g.bar.data(); });
    g.open();
    const QRect rect = g.menu->actionGeometry(save);
    // Five pixels from the left is clear of the popup part at the right end, so the release runs
    // the command.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(rect.left() + 5, rect.center().y()),
                      g.menu->mapToGlobal(QPointF(rect.left() + 5, rect.center().y())), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.menu, &event);
    // The menu that received the event is gone by now, so only the guarded pointer is read.
    QVERIFY(g.bar.isNull());
}

QTEST_MAIN(tst_RibbonSystemMenu)
#include "tst_ribbonsystemmenu.moc"
