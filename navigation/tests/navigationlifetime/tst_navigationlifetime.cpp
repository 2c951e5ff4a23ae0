// SPDX-License-Identifier: MIT
// The host deletes what it gave the bar, or the whole window, at any moment:
// inside the actions' own triggered and toggled handlers, while the overflow
// menu runs, from a button's popup. Run under AddressSanitizer by CI.
#include <navigationbar.h>
#include <navigationbar_p.h>
#include <navigationmainwindow.h>
#include <navigationmenu.h>
#include <navigationtoolbutton.h>
#include <navigationtestwindow.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>

#include <functional>

namespace
{
QIcon testIcon()
{
    return navigationTestIcon();
}

struct Window
{
    QPointer<NavigationMainWindow> window = new NavigationMainWindow;
    NavigationBar *bar;
    QList<QAction *> actions;

    explicit Window(int count = 8, NavigationBar::OverflowMode mode = NavigationBar::Menu)
    {
        bar = window->navigationBar();
        bar->setOverflowMode(mode);
        for (int i = 0; i < count; ++i) {
            actions << new QAction(testIcon(), QStringLiteral("Action number %1").arg(i), bar);
            bar->addAction(actions.last());
        }
        showNavigationWindow(window, QSize(330, 300));
    }
    ~Window() { delete window; }

    NavigationBarOverflowMenuButton *overflow() const
    {
        return bar->findChild<NavigationBarOverflowMenuButton *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The buttons in the overflow menu now.
    QList<NavigationToolButton *> inMenu() const
    {
        QList<NavigationToolButton *> result;
        for (int i = 0; i < bar->buttonCount(); ++i) {
            NavigationToolButton *button = bar->buttonByIndex(i);
            if (button->getExpandingMode() == Zarvel::Popup && button->isActionVisible())
                result << button;
        }
        return result;
    }
    // Opens the overflow menu and runs `work` while it shows; the menu is
    // closed afterwards unless `work` ended it.
    void whileMenuOpen(const std::function<void(QMenu *)> &work)
    {
        NavigationBarOverflowMenuButton *button = overflow();
        QVERIFY(button != nullptr && !button->isHidden());
        QPointer<QMenu> menu = button->menu();
        bool ran = false;
        QTimer::singleShot(0, button, [&] {
            ran = true;
            work(menu);
            if (menu != nullptr)
                menu->close();
        });
        button->click();
        QVERIFY(ran);
    }
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

class tst_NavigationLifetime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void insideTriggered_data();
    void insideTriggered();
    void whileOverflowMenuOpen_data();
    void whileOverflowMenuOpen();
    void clickInsideOverflowMenu_data();
    void clickInsideOverflowMenu();
    void overflowModeSwitchedFromMenu();
    void fromPopup();
    void menuAndToggle();
    void hostDeletesParts();
    void menuItemsWithTheHost_data();
    void menuItemsWithTheHost();
};

enum Deed
{
    DeleteAction,
    RemoveAction,
    HideAction,
    RenameAction,
    AddAction,
    DeleteWindow,
    ClearBar
};

static void addDeeds()
{
    QTest::addColumn<int>("deed");
    QTest::newRow("delete the action") << int(DeleteAction);
    QTest::newRow("remove the action") << int(RemoveAction);
    QTest::newRow("hide the action") << int(HideAction);
    QTest::newRow("rename the action") << int(RenameAction);
    QTest::newRow("add an action") << int(AddAction);
    QTest::newRow("delete the window") << int(DeleteWindow);
    QTest::newRow("clear the bar") << int(ClearBar);
}

static void doDeed(int deed, Window &w, QAction *action)
{
    switch (deed) {
    case DeleteAction:
        delete action;
        break;
    case RemoveAction:
        w.bar->removeAction(action);
        break;
    case HideAction:
        action->setVisible(false);
        break;
    case RenameAction:
        action->setText(QStringLiteral("A new and much longer name for the action"));
        break;
    case AddAction:
        w.bar->addAction(testIcon(), QStringLiteral("Added"));
        break;
    case DeleteWindow:
        delete w.window;
        break;
    case ClearBar:
        w.bar->clear();
        break;
    }
}

void tst_NavigationLifetime::insideTriggered_data()
{
    addDeeds();
}

void tst_NavigationLifetime::insideTriggered()
{
    QFETCH(int, deed);
    // By click() and by a real press and release of the mouse.
    for (const bool mouse : {false, true}) {
        Window w(3, NavigationBar::Popup);
        QAction *action = w.actions.first();
        int calls = 0;
        connect(action, &QAction::triggered, action, [&, action] {
            ++calls;
            doDeed(deed, w, action);
        });
        QPointer<NavigationToolButton> button = w.bar->buttonByAction(action);
        QVERIFY(button != nullptr && !button->isHidden());
        if (mouse) {
            const QPoint centre = button->rect().center();
            QTest::mousePress(button, Qt::LeftButton, {}, centre);
            QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &release);
        } else {
            button->click();
        }
        QCOMPARE(calls, 1);
        settle();
        if (w.window != nullptr) {
            w.bar->updateLayout();
            QVERIFY(w.bar->buttonCount() >= 0);
        }
    }
}

void tst_NavigationLifetime::whileOverflowMenuOpen_data()
{
    addDeeds();
}

void tst_NavigationLifetime::whileOverflowMenuOpen()
{
    QFETCH(int, deed);
    // The action of a button in the menu, and of one in the bar.
    for (const bool fromMenu : {true, false}) {
        Window w;
        QList<NavigationToolButton *> inMenu = w.inMenu();
        QVERIFY(inMenu.size() >= 2);
        QAction *action = fromMenu ? inMenu.first()->defaultAction() : w.actions.first();
        w.whileMenuOpen([&](QMenu *menu) {
            QVERIFY(menu->isVisible());
            doDeed(deed, w, action);
            // The menu lives on through the deferred deletions.
            settle();
        });
        settle();
        if (w.window == nullptr)
            continue;
        // Afterwards the bar is whole: every button of a visible action in
        // the bar or behind a shown overflow button.
        int behind = 0;
        for (int i = 0; i < w.bar->buttonCount(); ++i) {
            NavigationToolButton *button = w.bar->buttonByIndex(i);
            if (!button->isActionVisible())
                continue;
            if (button->getExpandingMode() == Zarvel::Popup)
                ++behind;
            else
                QVERIFY(button->parentWidget() == w.bar && !button->isHidden());
        }
        QCOMPARE(!w.overflow()->isHidden(), behind > 0);
        // It opens again.
        if (behind > 0)
            w.whileMenuOpen([](QMenu *) {});
    }
}

void tst_NavigationLifetime::clickInsideOverflowMenu_data()
{
    addDeeds();
}

void tst_NavigationLifetime::clickInsideOverflowMenu()
{
    QFETCH(int, deed);
    Window w;
    NavigationToolButton *target = w.inMenu().last();
    QAction *action = target->defaultAction();
    int calls = 0;
    connect(action, &QAction::triggered, action, [&, action] {
        ++calls;
        doDeed(deed, w, action);
    });
    QPointer<NavigationToolButton> guard(target);
    w.whileMenuOpen([&](QMenu *) {
        QVERIFY(guard != nullptr);
        // The button itself is the menu's row.
        QVERIFY(guard->isVisible());
        const QPoint centre = guard->rect().center();
        QTest::mousePress(guard, Qt::LeftButton, {}, centre);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, guard->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(guard, &release);
    });
    QCOMPARE(calls, 1);
    settle();
}

void tst_NavigationLifetime::overflowModeSwitchedFromMenu()
{
    Window w;
    w.whileMenuOpen([&](QMenu *) { w.bar->setOverflowMode(NavigationBar::Popup); });
    settle();
    QCOMPARE(w.overflow(), nullptr);
    for (int i = 0; i < w.bar->buttonCount(); ++i)
        QCOMPARE(w.bar->buttonByIndex(i)->parentWidget(), w.bar);

    // Switched, and then the whole window deleted, from inside the menu.
    Window other;
    other.whileMenuOpen([&](QMenu *) {
        other.bar->setOverflowMode(NavigationBar::Popup);
        delete other.window;
    });
    settle();
    QVERIFY(other.window == nullptr);
}

void tst_NavigationLifetime::fromPopup()
{
    for (const int deed : {int(DeleteAction), int(DeleteWindow), int(RemoveAction)}) {
        Window w(6, NavigationBar::Popup);
        NavigationToolButton *button = w.bar->buttonByIndex(5);
        QCOMPARE(button->getExpandingMode(), Zarvel::Popup);
        QAction *action = button->defaultAction();
        connect(action, &QAction::triggered, action, [&, action] { doDeed(deed, w, action); });
        button->click();
        QWidget *popup = button->buttonPopup();
        QVERIFY(popup->isVisible());
        const QPoint centre = popup->rect().center();
        QMouseEvent release(QEvent::MouseButtonRelease, centre, popup->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &release);
        settle();
    }
}

void tst_NavigationLifetime::menuAndToggle()
{
    // The toggled handler of a checkable action whose menu closes deletes
    // the window, the action, or the menu: closed by a click on the button,
    // or (only the action deleted: a widget cannot go inside its own hide())
    // by the menu hiding itself.
    for (int variant = 0; variant < 4; ++variant) {
        Window w(2, NavigationBar::Popup);
        QPointer<QLabel> menu = new QLabel(QStringLiteral("menu"), w.window);
        QAction *action = w.bar->addMainMenuButton(menu);
        action->setChecked(true);
        QVERIFY(menu->isVisible());
        connect(action, &QAction::toggled, action, [&, action](bool on) {
            if (on)
                return;
            if (variant == 0)
                delete w.window;
            else if (variant == 1 || variant == 3)
                delete action;
            else
                delete menu;
        });
        if (variant == 3)
            menu->hide();
        else
            w.bar->buttonByAction(action)->click();
        settle();
        if (w.window != nullptr) {
            QVERIFY(w.bar->currentMenu() == nullptr);
            w.bar->updateLayout();
        }
    }
}

void tst_NavigationLifetime::hostDeletesParts()
{
    Window w(5, NavigationBar::Popup);
    // A button deleted by the host leaves the list.
    delete w.bar->buttonByIndex(0);
    QCOMPARE(w.bar->buttonCount(), 4);
    w.bar->updateLayout();

    // A menu deleted while it is the current one.
    auto *menu = new QLabel(QStringLiteral("menu"), w.window);
    QAction *withMenu = w.bar->addAction(testIcon(), QStringLiteral("With menu"), menu);
    NavigationToolButton *button = w.bar->buttonByAction(withMenu);
    button->setMenuVisible(true);
    QCOMPARE(w.bar->currentMenu(), menu);
    delete menu;
    QCOMPARE(w.bar->currentMenu(), nullptr);
    QCOMPARE(button->menu(), nullptr);
    QVERIFY(!button->isSplitButton());
    button->splitButtonClick();
    w.bar->updateLayout();

    // A widget button's widget deleted by the host.
    auto *label = new QLabel(QStringLiteral("hosted"));
    QAction *widgetAction = w.bar->addWidget(label);
    auto *widgetButton = qobject_cast<NavigationWidgetButton *>(w.bar->buttonByAction(widgetAction));
    delete label;
    QCOMPARE(widgetButton->widget(), nullptr);
    w.bar->updateLayout();
    widgetButton->sizeHint();

    // A button removed from the bar outlives it.
    QPointer<NavigationToolButton> removed = w.bar->buttonByIndex(1);
    w.bar->removeButton(removed);
    delete w.window;
    QVERIFY(removed != nullptr);
    delete removed;

    // A bar destroyed while buttons sit, handed back, outside it.
    Window other;
    other.whileMenuOpen([](QMenu *) {});
    delete other.window;
    settle();
}

namespace
{
class HostItem : public NavigationMenuItem
{
public:
    HostItem(NavigationMenu *menu, const QIcon &icon, const QString &text)
        : NavigationMenuItem(menu, icon, text, QColor(Qt::darkCyan))
    {
    }
    void updateLayout() override {}
};

// A menu of the host's own, as a binding's subclass makes one: it may or
// may not give itself an item bar, and its createItem runs host code.
class HostMenu : public NavigationMenu
{
public:
    HostMenu(NavigationBar *bar, bool withItemBar) : NavigationMenu(bar)
    {
        if (withItemBar)
            setItemBar(new ScrollWidgetBar(nullptr, Qt::Horizontal));
    }
    ScrollWidgetBar *rowBar() const { return itemBar(); }
    NavigationMenuItem *createItem(const QIcon &icon, const QString &text) override
    {
        if (whileCreating)
            whileCreating(this);
        return new HostItem(this, icon, text);
    }
    std::function<void(HostMenu *)> whileCreating;
};

int menuItemsAlive()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<NavigationMenuItem *>(widget) != nullptr ? 1 : 0;
    return count;
}

enum MenuDeed { KeepBar, NoItemBar, BarDeletedBefore, ActionDeletedInside, BarDeletedInside };
} // namespace

void tst_NavigationLifetime::menuItemsWithTheHost_data()
{
    QTest::addColumn<int>("deed");
    QTest::addColumn<bool>("itemKept");
    QTest::newRow("item bar kept") << int(KeepBar) << true;
    QTest::newRow("no item bar") << int(NoItemBar) << false;
    QTest::newRow("item bar deleted before") << int(BarDeletedBefore) << false;
    QTest::newRow("action deleted inside createItem") << int(ActionDeletedInside) << false;
    QTest::newRow("item bar deleted inside createItem") << int(BarDeletedInside) << false;
}

// An item the menu cannot show is not left behind as a window of its own,
// and a bar or action the host deleted is not touched again.
void tst_NavigationLifetime::menuItemsWithTheHost()
{
    QFETCH(int, deed);
    QFETCH(bool, itemKept);
    const int before = menuItemsAlive();
    auto *bar = new NavigationBar;
    QPointer<HostMenu> menu = new HostMenu(bar, deed != NoItemBar);
    QPointer<ScrollWidgetBar> rowBar = menu->rowBar();
    QPointer<QAction> action = new QAction(QStringLiteral("Open"));
    if (deed == BarDeletedBefore)
        delete rowBar;
    if (deed == ActionDeletedInside)
        menu->whileCreating = [&action](HostMenu *) { delete action; };
    if (deed == BarDeletedInside)
        menu->whileCreating = [](HostMenu *m) { delete m->rowBar(); };
    menu->addAction(action);
    settle();
    QCOMPARE(menuItemsAlive(), before + (itemKept ? 1 : 0));
    if (action != nullptr) {
        QCOMPARE(menu->itemByAction(action) != nullptr, itemKept);
        menu->removeAction(action);
        settle();
        QCOMPARE(menuItemsAlive(), before);
    }
    menu->addAction(new QAction(QStringLiteral("Later"), menu));
    delete menu;
    delete bar;
    delete action;
    settle();
    QCOMPARE(menuItemsAlive(), before);
    QVERIFY(rowBar.isNull());
}

QTEST_MAIN(tst_NavigationLifetime)
#include "tst_navigationlifetime.moc"
