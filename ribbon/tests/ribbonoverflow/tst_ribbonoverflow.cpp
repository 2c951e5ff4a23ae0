// SPDX-License-Identifier: MIT
// The popups of the adaptive layout driven by clicks that go through the
// window system: the simplified overflow menu at every width, a reduced
// group's popup and the tool bar control's overflow in it.
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonbutton.h>
#include <ribbonoverflowmenu_p.h>
#include <ribbonoverflowmenubutton_p.h>
#include <ribbonpagepopup_p.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <ribbontoolbarcontrol.h>
#include <ribbontoolbarcontrol_p.h>

#include <QtCore/qdir.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qlineedit.h>

using Definition = RibbonControlSizeDefinition;

class tst_RibbonOverflow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyHiddenCommandOnce();
    void commandRunsFromMenu();
    void reducedGroupPopupByClicks();
    void pagePopupLooksLikeBar();
};

namespace
{
// Presses and releases at a widget's point through its window.
void click(QWidget *widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

// Saves a picture of a widget when the run asks for pictures.
void shoot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("RIBBON_SHOTS_DIR");
    if (!dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The sample window with a fifth group on the first page whose commands
// stand in a tool bar control.
struct Window : sample::Window
{
    RibbonGroup *styles = nullptr;
    QList<QAction *> toolBarCommands;

    // First, the tool bar group gives way last and stands partly in the row
    // over a range of widths.
    explicit Window(bool toolBarFirst = false)
    {
        styles = toolBarFirst ? page(0)->insertGroup(0, sample::icon(90), QStringLiteral("Styles"))
                              : page(0)->addGroup(sample::icon(90), QStringLiteral("Styles"));
        styles->setControlsGrouping(true);
        for (int i = 0; i < 9; ++i) {
            if (i == 3 || i == 6)
                styles->addSeparator();
            toolBarCommands << styles->addAction(sample::icon(91 + i), QStringLiteral("Style %1").arg(i + 1),
                                                 Qt::ToolButtonIconOnly);
        }
        auto *zoom = new QLineEdit(QStringLiteral("100%"));
        zoom->setFixedWidth(60);
        toolBarCommands << styles->addWidget(QIcon(), QStringLiteral("Zoom"), zoom);
    }
    RibbonOverflowMenuButton *overflowButton() const { return RibbonBarPrivate::get(bar)->m_overflowButton; }
};

// What stands for a command in the bar or in a menu: its action, or the
// control itself for a control that takes its own input.
QObject *commandOf(RibbonControl *control)
{
    if (qobject_cast<RibbonButtonControl *>(control))
        return control->defaultAction();
    return control;
}

bool shownInRow(QWidget *widget, RibbonBar *bar)
{
    return widget->isVisible() && widget->window() == bar->window() && !widget->visibleRegion().isEmpty();
}

// Counts where each command of the current page can be reached from: the row,
// the overflow menu and the tool bar submenus it offers.
struct Census
{
    QHash<QObject *, int> row;
    QHash<QObject *, int> menu;
    QList<QObject *> commands;
};

void countRow(Census &census, RibbonPage *page, RibbonBar *bar)
{
    for (RibbonGroup *group : page->groups()) {
        for (int i = 0; i < group->controlCount(); ++i) {
            RibbonControl *control = group->controlByIndex(i);
            if (control->defaultAction() && control->defaultAction()->isSeparator())
                continue;
            if (auto *toolBar = qobject_cast<RibbonToolBarControl *>(control)) {
                for (QAction *action : toolBar->actions()) {
                    if (action->isSeparator())
                        continue;
                    census.commands << action;
                    QWidget *widget = toolBar->widgetByAction(action);
                    if (widget && toolBar->isVisible() && shownInRow(widget, bar))
                        ++census.row[action];
                }
                continue;
            }
            if (qobject_cast<RibbonColumnBreakControl *>(control))
                continue;
            census.commands << commandOf(control);
            if (control->parentGroup() == group && control->parentWidget() == group && shownInRow(control, bar))
                ++census.row[commandOf(control)];
        }
    }
}

void countMenu(Census &census, QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (auto *lent = dynamic_cast<RibbonOverflowAction *>(action)) {
            ++census.menu[lent->control()];
            continue;
        }
        if (auto *sub = qobject_cast<RibbonToolBarOverflowMenu *>(action->menu())) {
            // The submenu fills itself as it opens.
            sub->fill();
            for (QAction *inner : sub->actions()) {
                if (auto *lentInner = dynamic_cast<RibbonOverflowAction *>(inner)) {
                    // A lent tool bar widget stands for its widget action.
                    auto *toolBar = qobject_cast<RibbonToolBarControl *>(sub->parentWidget());
                    for (QAction *candidate : toolBar->actions()) {
                        if (toolBar->widgetByAction(candidate) == lentInner->control())
                            ++census.menu[candidate];
                    }
                } else if (!inner->isSeparator()) {
                    ++census.menu[inner];
                }
            }
            sub->release();
            continue;
        }
        ++census.menu[action];
    }
}
} // namespace

// At every width the commands of the page are each reachable exactly once:
// in the row or from the overflow menu the overflow button opens.
void tst_RibbonOverflow::everyHiddenCommandOnce()
{
    Window w(true);
    w.window.resize(1400, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    w.bar->setSimplifiedMode(true);
    QCoreApplication::processEvents();

    int widthsWithMenu = 0;
    int partlyInRow = 0;
    // Where each command is reachable from, by width: the same whether the
    // width was reached by shrinking or by growing.
    QHash<int, QString> shrinking;
    QList<int> widths;
    for (int width = 1400; width >= 300; width -= 25)
        widths << width;
    for (int width = 325; width <= 1400; width += 25)
        widths << width;
    for (int step = 0; step < widths.size(); ++step) {
        const int width = widths.at(step);
        const bool growing = step > 0 && width > widths.at(step - 1);
        w.window.resize(width, 500);
        QTRY_COMPARE(w.bar->width(), width);
        QCoreApplication::processEvents();
        Census census;
        countRow(census, w.page(0), w.bar);
        RibbonOverflowMenuButton *button = w.overflowButton();
        auto *menu = qobject_cast<RibbonOverflowMenu *>(button->menu());
        if (button->isVisible()) {
            ++widthsWithMenu;
            QVERIFY(menu);
            bool opened = false;
            QTimer::singleShot(0, menu, [&] {
                opened = menu->isVisible();
                countMenu(census, menu);
                if (width == 600 && !growing)
                    shoot(menu, QStringLiteral("overflow-menu-600"));
                menu->close();
            });
            click(button);
            QVERIFY2(opened, qPrintable(QStringLiteral("no menu at %1 px").arg(width)));
            QTRY_VERIFY(!button->isDown());
            // The entries exist only while the menu is open.
            QVERIFY(menu->actions().isEmpty());
        }
        for (QObject *command : std::as_const(census.commands)) {
            const int seen = census.row.value(command) + census.menu.value(command);
            QString name = command->objectName();
            if (auto *action = qobject_cast<QAction *>(command))
                name = action->text();
            else if (auto *control = qobject_cast<RibbonControl *>(command))
                name = control->metaObject()->className();
            QVERIFY2(seen == 1, qPrintable(QStringLiteral("%1 px: '%2' reachable %3 times (row %4)")
                                               .arg(width)
                                               .arg(name)
                                               .arg(seen)
                                               .arg(census.row.value(command))));
        }
        if (width == 600)
            shoot(&w.window, QStringLiteral("simplified-600"));
        auto *toolBar = qobject_cast<RibbonToolBarControl *>(w.styles->controlByIndex(0));
        if (toolBar->currentSize() == Definition::GroupSimplified && !toolBar->isOverflowMenuIsEmpty()) {
            ++partlyInRow;
            if (!growing)
                shoot(&w.window, QStringLiteral("simplified-toolbar-partial-%1").arg(width));
        }
        QStringList places;
        for (QObject *command : std::as_const(census.commands))
            places << QString::number(census.row.value(command));
        if (growing)
            QCOMPARE(places.join(QLatin1Char(',')), shrinking.value(width));
        else
            shrinking.insert(width, places.join(QLatin1Char(',')));
    }
    QVERIFY(widthsWithMenu > 5);
    // Somewhere the tool bar control stood in the row with part of its
    // commands and lent the rest.
    QVERIFY(partlyInRow > 0);
}

void tst_RibbonOverflow::commandRunsFromMenu()
{
    Window w;
    w.window.resize(450, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    w.bar->setSimplifiedMode(true);
    QCoreApplication::processEvents();
    RibbonOverflowMenuButton *button = w.overflowButton();
    QTRY_VERIFY(button->isVisible());
    auto *menu = qobject_cast<RibbonOverflowMenu *>(button->menu());
    QVERIFY(menu);

    // Find Select All (Editing) in the menu and click it there.
    QAction *selectAll = w.group(0, 3)->actions().at(2);
    QCOMPARE(selectAll->text(), QStringLiteral("Select All"));
    QSignalSpy triggered(selectAll, &QAction::triggered);
    QSignalSpy groupTriggered(w.group(0, 3), &RibbonGroup::actionTriggered);
    bool listed = false;
    // Whatever goes wrong inside, the menu closes and the test goes on.
    QTimer::singleShot(5000, menu, [menu] { menu->close(); });
    QTimer::singleShot(0, menu, [&] {
        listed = menu->actions().contains(selectAll);
        if (!listed) {
            menu->close();
            return;
        }
        QTRY_VERIFY(menu->isVisible() && !menu->actionGeometry(selectAll).isEmpty());
        // A section per group with something in the menu.
        QStringList sections;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() && !action->text().isEmpty())
                sections << action->text();
        }
        QVERIFY(sections.contains(QStringLiteral("Editing")));
        // A lent control stands live in the menu, on its own entry.
        int lentCount = 0;
        for (QAction *action : menu->actions()) {
            auto *lent = dynamic_cast<RibbonOverflowAction *>(action);
            if (!lent)
                continue;
            ++lentCount;
            QWidget *control = lent->control();
            QVERIFY(control->isVisible());
            QCOMPARE(control->window(), menu);
            QVERIFY(!control->geometry().isEmpty());
            const QRect inMenu(control->mapTo(menu, QPoint(0, 0)), control->size());
            QVERIFY2(menu->actionGeometry(action).contains(inMenu), "a lent control stands off its entry");
        }
        QVERIFY(lentCount > 0);
        shoot(menu, QStringLiteral("overflow-menu-450"));
        QCOMPARE(sections.removeDuplicates(), 0);
        QTest::mouseMove(menu->windowHandle(), menu->actionGeometry(selectAll).center());
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(selectAll).center());
    });
    click(button);
    QVERIFY(listed);
    QTRY_COMPARE(triggered.size(), 1);
    QVERIFY(!menu->isVisible());
    QTRY_VERIFY(!button->isDown());
    QCOMPARE(groupTriggered.size(), 1);

    // A tool bar command left out runs from the tool bar's submenu.
    auto *toolBar = qobject_cast<RibbonToolBarControl *>(w.styles->controlByIndex(0));
    QAction *lastStyle = w.toolBarCommands.at(8);
    QSignalSpy styleTriggered(lastStyle, &QAction::triggered);
    QSignalSpy stylesGroupTriggered(w.styles, &RibbonGroup::actionTriggered);
    QMenu *submenu = nullptr;
    QTimer::singleShot(5000, menu, [menu] { menu->close(); });
    QTimer::singleShot(0, menu, [&] {
        QAction *entry = nullptr;
        for (QAction *action : menu->actions()) {
            if (qobject_cast<RibbonToolBarOverflowMenu *>(action->menu()))
                entry = action;
        }
        if (!entry) {
            menu->close();
            return;
        }
        submenu = entry->menu();
        QCOMPARE(entry->text(), QStringLiteral("Styles"));
        const QPoint at = menu->actionGeometry(entry).center();
        QTest::mouseMove(menu->windowHandle(), at);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(submenu->isVisible());
        QTRY_VERIFY(!submenu->actionGeometry(lastStyle).isEmpty());
        shoot(submenu, QStringLiteral("toolbar-submenu-450"));
        // The lent line edit stands on its own entry.
        QWidget *zoom = toolBar->widgetByAction(w.toolBarCommands.constLast());
        QCOMPARE(zoom->window(), submenu);
        QVERIFY(zoom->isVisible());
        QVERIFY(submenu->rect().contains(QRect(zoom->mapTo(submenu, QPoint(0, 0)), zoom->size())));
        const QPoint target = submenu->actionGeometry(lastStyle).center();
        QTest::mouseMove(submenu->windowHandle(), target);
        QTest::mouseClick(submenu->windowHandle(), Qt::LeftButton, {}, target);
    });
    click(button);
    QVERIFY(submenu);
    QTRY_COMPARE(styleTriggered.size(), 1);
    QCOMPARE(stylesGroupTriggered.size(), 1);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(!submenu->isVisible());
    // Closed, the submenu holds nothing and every widget is back home.
    QVERIFY(submenu->actions().isEmpty());
    for (QAction *action : std::as_const(w.toolBarCommands))
        QCOMPARE(toolBar->widgetByAction(action)->parentWidget(), toolBar);
}

// A reduced group opens its popup on a click, a click on the group while it
// is open closes it without opening it again, and the popup grows with what
// the group gains while it is open.
void tst_RibbonOverflow::reducedGroupPopupByClicks()
{
    Window w;
    w.window.resize(340, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    RibbonGroup *group = w.styles;
    QTRY_VERIFY2(group->isReduced(), qPrintable(sample::describe(w.page(0))));
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->groupPopup();

    click(group);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    auto *toolBar = qobject_cast<RibbonToolBarControl *>(group->controlByIndex(0));
    QVERIFY(toolBar);
    QCOMPARE(toolBar->parentWidget(), popup);
    QVERIFY(toolBar->isVisible());
    QCOMPARE(toolBar->rowsCount(), 2);
    for (QAction *action : std::as_const(w.toolBarCommands))
        QVERIFY(toolBar->widgetByAction(action)->isVisible());
    shoot(popup, QStringLiteral("toolbar-group-popup"));
    const int before = popup->width();
    QSignalSpy triggered(w.toolBarCommands.at(4), &QAction::triggered);
    click(toolBar->widgetByAction(w.toolBarCommands.at(4)));
    QTRY_COMPARE(triggered.size(), 1);

    // Commands added while the popup is open widen it at once.
    if (!popup->isVisible()) {
        click(group);
        QTRY_VERIFY(popup->isVisible());
    }
    for (int i = 0; i < 6; ++i) {
        group->addSeparator();
        group->addAction(sample::icon(200 + i), QStringLiteral("More %1").arg(i), Qt::ToolButtonIconOnly);
    }
    QTRY_VERIFY(popup->width() > before);
    QCOMPARE(popup->size(), popup->sizeHint());
    QVERIFY(popup->rect().contains(toolBar->geometry()));

    // The click on the group closes the popup and does not reopen it.
    click(group);
    QTRY_VERIFY(!popup->isVisible());
    QTest::qWait(50);
    QVERIFY(!popup->isVisible());
    click(group);
    QTRY_VERIFY(popup->isVisible());
    popup->close();
}

void tst_RibbonOverflow::pagePopupLooksLikeBar()
{
    Window w;
    QFont font = w.window.font();
    font.setPointSize(font.pointSize() + 3);
    w.bar->setFont(font);
    QPalette palette = w.bar->palette();
    palette.setColor(QPalette::Window, QColor(10, 120, 40));
    w.bar->setPalette(palette);
    w.window.resize(1200, 600);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    w.bar->setMinimized(true);
    QTRY_VERIFY(w.bar->isMinimized());
    auto *tab = qobject_cast<RibbonTab *>(RibbonBarPrivate::get(w.bar)->m_tabBar->tabAt(1));
    click(tab);
    auto *popup = qobject_cast<RibbonPagePopup *>(w.page(1)->parentWidget());
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!popup->autoFillBackground());
    QCOMPARE(popup->font(), w.bar->font());
    QCOMPARE(popup->palette().color(QPalette::Window), QColor(10, 120, 40));
    // Inside the screen, right under the tabs.
    const QRect screen = popup->screen()->availableGeometry();
    QVERIFY(screen.contains(popup->frameGeometry()));
    QCOMPARE(popup->x(), w.bar->mapToGlobal(QPoint(0, 0)).x());
    // Placed by the rule: pushed up to end at the available area's bottom,
    // never above its top, its x and width kept.
    const QRect pageRect = popup->geometry();
    popup->popup(QRect(QPoint(pageRect.x() + 5, screen.bottom() - 20), pageRect.size()));
    const QPoint raised(pageRect.x() + 5, screen.bottom() - pageRect.height() + 1);
    QCOMPARE(popup->geometry(), QRect(raised, pageRect.size()));
    popup->popup(QRect(QPoint(pageRect.x(), screen.top() - 50), pageRect.size()));
    QCOMPARE(popup->geometry(), QRect(QPoint(pageRect.x(), screen.top()), pageRect.size()));
    popup->popup(pageRect);
    QCOMPARE(popup->geometry(), pageRect);
    // A double click on a tab while the popup is open restores the ribbon.
    // The popup holds the pointer: the window system sends it the clicks.
    QTest::mouseDClick(popup->windowHandle(), Qt::LeftButton, {},
                       popup->mapFromGlobal(tab->mapToGlobal(tab->rect().center())));
    QTRY_VERIFY(!w.bar->isMinimized());
    QTRY_VERIFY(!popup->isVisible());
}

QTEST_MAIN(tst_RibbonOverflow)
#include "tst_ribbonoverflow.moc"
