// SPDX-License-Identifier: MIT
// A seeded run of random operations on the main menu, its sub-menus, the
// backstage menu and a side pane, with the invariants checked after every
// step against a plain model of what the host did. The backstage columns are
// also compared with a menu built afresh from the same items.
#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationmenu.h>
#include <navigationsidepane.h>
#include <navigationtestwindow.h>

#include <zarveltestseed.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>

namespace {


void settle(QWidget *pane)
{
    const auto animations = pane->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : animations) {
        if (animation->state() != QAbstractAnimation::Stopped)
            animation->setCurrentTime(animation->totalDuration());
    }
}

// Where a pane of thickness `hint` stands beside `anchor` on the side away
// from a bar on `area`, across the anchor's length.
QRect besideRect(Zarvel::LayoutArea area, const QRect &anchor, const QSize &hint)
{
    switch (area) {
    case Zarvel::BottomArea:
        return QRect(anchor.left(), anchor.top() - hint.height(), anchor.width(), hint.height());
    case Zarvel::LeftArea:
        return QRect(anchor.right() + 1, anchor.top(), hint.width(), anchor.height());
    case Zarvel::RightArea:
        return QRect(anchor.left() - hint.width(), anchor.top(), hint.width(), anchor.height());
    default:
        return QRect(anchor.left(), anchor.bottom() + 1, anchor.width(), hint.height());
    }
}

struct BackstageEntry
{
    QPointer<QAction> action;
    QString text;
    QString group;
};

// The group names in the order of their first items.
QStringList groupsInOrder(const QList<BackstageEntry> &entries)
{
    QStringList names;
    for (const BackstageEntry &entry : entries) {
        if (!names.contains(entry.group))
            names.append(entry.group);
    }
    return names;
}

// The columns as the host expects them: groups in `order` (a group whose
// items all went is gone), items in the order they were added.
QList<QStringList> expectedColumns(const QList<BackstageEntry> &entries, const QStringList &order)
{
    QList<QStringList> columns;
    for (const QString &name : order) {
        QStringList column;
        for (const BackstageEntry &entry : entries) {
            if (entry.group == name)
                column.append(entry.text);
        }
        if (!column.isEmpty())
            columns.append(column);
    }
    return columns;
}

} // namespace

class tst_NavigationPaneSequence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomOperations();
};

void tst_NavigationPaneSequence::randomOperations()
{
    const quint32 seed = zarvelTestSeed(20261217u);
    QRandomGenerator random(seed);

    NavigationMainWindow window;
    NavigationBar *bar = showNavigationWindow(&window, QSize(1000, 700));
    auto *main = new NavigationMainMenu(bar);
    auto *backstage = new NavigationBackstageMenu(bar);
    auto *side = new NavigationSidePane(bar);
    side->hide();
    QList<NavigationMainMenu *> subMenus;
    for (int i = 0; i < 2; ++i) {
        auto *sub = new NavigationMainMenu(bar);
        sub->addItem(QIcon(), QStringLiteral("inner %1").arg(i));
        subMenus.append(sub);
    }

    // The model.
    struct MainEntry
    {
        QPointer<QAction> action;
        QString text;
        int sub = -1;
    };
    QList<MainEntry> mainEntries;
    QList<BackstageEntry> backstageEntries;
    // The groups are ordered when they are built (a name set or changed); a
    // removed item leaves the order as it was.
    QStringList groupOrder;
    bool builtFresh = true;
    QWidget *openPane = nullptr; // through the bar
    bool sideOpen = false;
    int openSub = -1;
    QList<QPointer<QLabel>> sideWidgets;
    QPointer<QLabel> sideWidget;
    Zarvel::LayoutArea area = Zarvel::TopArea;
    const QStringList groupPool = {QStringLiteral("Files"), QStringLiteral("Share"), QStringLiteral("Account")};
    int serial = 0;

    const auto placeSide = [&] {
        // The host puts the pane along the window edge its alignment names.
        const QRect client = window.rect();
        const int w = side->sizeHint().width();
        side->setGeometry(side->alignment() == Qt::AlignLeft ? QRect(0, 0, w, client.height())
                                                             : QRect(client.width() - w, 0, w, client.height()));
    };

    const int steps = 400;
    for (int step = 0; step < steps; ++step) {
        const int op = random.bounded(14);
        QString what;
        switch (op) {
        case 0: { // a tile, perhaps with a sub-menu
            MainEntry entry;
            entry.text = QStringLiteral("tile %1").arg(++serial);
            entry.sub = random.bounded(3) - 1;
            NavigationMainMenuItem *tile = main->addItem(QIcon(), entry.text, QColor(Qt::darkCyan),
                                                         entry.sub >= 0 ? subMenus.at(entry.sub) : nullptr);
            QVERIFY(tile != nullptr);
            entry.action = tile->defaultAction();
            mainEntries.append(entry);
            // A tile given a sub-menu hides it, also when another tile has it open.
            if (entry.sub >= 0 && entry.sub == openSub)
                openSub = -1;
            what = QStringLiteral("add ") + entry.text;
            break;
        }
        case 1: { // a tile goes: its action removed or deleted
            if (mainEntries.isEmpty())
                continue;
            const int index = random.bounded(int(mainEntries.size()));
            const MainEntry entry = mainEntries.takeAt(index);
            const bool wasOpenSub = entry.sub >= 0 && openSub == entry.sub
                                    && main->currentMenu() == subMenus.at(entry.sub);
            if (random.bounded(2) == 0)
                main->removeAction(entry.action);
            else
                delete entry.action.data();
            // A sub-menu opened by that tile stays the main menu's business.
            Q_UNUSED(wasOpenSub);
            what = QStringLiteral("remove ") + entry.text;
            break;
        }
        case 2: { // a backstage item
            BackstageEntry entry;
            entry.text = QStringLiteral("item %1").arg(++serial);
            entry.group = groupPool.at(random.bounded(int(groupPool.size())));
            NavigationBackstageMenuItem *item = backstage->addItem(entry.group, QIcon(), entry.text);
            QVERIFY(item != nullptr);
            entry.action = item->defaultAction();
            backstageEntries.append(entry);
            groupOrder = groupsInOrder(backstageEntries);
            builtFresh = true;
            what = QStringLiteral("add ") + entry.text + QLatin1Char('/') + entry.group;
            break;
        }
        case 3: { // a backstage item goes
            if (backstageEntries.isEmpty())
                continue;
            const BackstageEntry entry = backstageEntries.takeAt(random.bounded(int(backstageEntries.size())));
            if (random.bounded(2) == 0)
                backstage->removeAction(entry.action);
            else
                delete entry.action.data();
            builtFresh = false;
            what = QStringLiteral("remove ") + entry.text;
            break;
        }
        case 4: { // a backstage item changes its group
            if (backstageEntries.isEmpty())
                continue;
            BackstageEntry &entry = backstageEntries[random.bounded(int(backstageEntries.size()))];
            const QString previous = entry.group;
            entry.group = groupPool.at(random.bounded(int(groupPool.size())));
            auto *item = qobject_cast<NavigationBackstageMenuItem *>(backstage->itemByAction(entry.action));
            QVERIFY(item != nullptr);
            item->setGroupName(entry.group);
            // The same name again builds nothing.
            if (entry.group != previous) {
                groupOrder = groupsInOrder(backstageEntries);
                builtFresh = true;
            }
            what = QStringLiteral("regroup ") + entry.text + QLatin1Char('/') + entry.group;
            break;
        }
        case 5:
        case 6: { // the bar opens a menu, or closes the open one
            const int choice = random.bounded(3);
            QWidget *pane = choice == 0 ? static_cast<QWidget *>(main)
                            : choice == 1 ? static_cast<QWidget *>(backstage)
                                          : nullptr;
            bar->setCurrentMenu(pane);
            if (openPane == main && pane != main)
                openSub = -1;
            openPane = pane;
            what = QStringLiteral("open %1").arg(choice);
            break;
        }
        case 7: { // a tile is clicked
            if (mainEntries.isEmpty() || openPane != main)
                continue;
            const MainEntry &entry = mainEntries.at(random.bounded(int(mainEntries.size())));
            auto *tile = qobject_cast<NavigationMainMenuItem *>(main->itemByAction(entry.action));
            QVERIFY(tile != nullptr);
            tile->click();
            if (entry.sub >= 0)
                openSub = openSub == entry.sub ? -1 : entry.sub;
            else
                openSub = -1;
            what = QStringLiteral("click ") + entry.text;
            break;
        }
        case 8: { // the side pane's widget: a new one, a null one, or the host deletes it
            const int choice = random.bounded(3);
            if (choice == 0) {
                auto *label = new QLabel(QStringLiteral("content %1").arg(++serial));
                side->setWidget(label);
                sideWidgets.append(label);
                sideWidget = label;
            } else if (choice == 1) {
                side->setWidget(nullptr);
            } else {
                delete sideWidget.data();
            }
            what = QStringLiteral("side widget %1").arg(choice);
            break;
        }
        case 9: { // the side pane opens or closes, at either edge
            if (sideOpen) {
                side->hidePanel();
                sideOpen = false;
            } else {
                side->setAlignment(random.bounded(2) == 0 ? Qt::AlignLeft : Qt::AlignRight);
                placeSide();
                side->showPanel();
                sideOpen = true;
            }
            what = QStringLiteral("side open %1").arg(sideOpen);
            break;
        }
        case 10: { // the side pane's close button
            if (!sideOpen)
                continue;
            auto *close = side->findChild<NavigationCloseButton *>();
            QVERIFY(close != nullptr);
            close->click();
            sideOpen = false;
            what = QStringLiteral("side close button");
            break;
        }
        case 11: { // the writing direction
            window.setLayoutDirection(window.layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
            what = QStringLiteral("direction");
            break;
        }
        case 12: { // the bar moves to another edge
            static const Zarvel::LayoutArea areas[]
                = {Zarvel::TopArea, Zarvel::BottomArea, Zarvel::LeftArea, Zarvel::RightArea};
            area = areas[random.bounded(4)];
            window.setNavigationBarArea(area);
            // The bar closes nothing; it opens the next menu with its new orientation.
            what = QStringLiteral("area %1").arg(int(area));
            break;
        }
        case 13: { // a sub-menu opened or closed through its tile's state
            if (mainEntries.isEmpty() || openPane != main)
                continue;
            const MainEntry &entry = mainEntries.at(random.bounded(int(mainEntries.size())));
            auto *tile = qobject_cast<NavigationMainMenuItem *>(main->itemByAction(entry.action));
            QVERIFY(tile != nullptr);
            const bool visible = random.bounded(2) == 0;
            tile->setMenuVisible(visible);
            if (entry.sub >= 0) {
                if (visible)
                    openSub = entry.sub;
                else if (openSub == entry.sub)
                    openSub = -1;
            }
            what = QStringLiteral("menu visible %1 %2").arg(entry.text).arg(visible);
            break;
        }
        }
        // The window's layout runs as Qt's layouts do, from the event loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool settled = random.bounded(4) != 0;
        if (settled) {
            for (QWidget *pane : {static_cast<QWidget *>(main), static_cast<QWidget *>(backstage),
                                  static_cast<QWidget *>(side), static_cast<QWidget *>(subMenus.at(0)),
                                  static_cast<QWidget *>(subMenus.at(1))})
                settle(pane);
        }
        const QByteArray context = QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(what).toUtf8();

        // State as reported.
        QVERIFY2(bar->currentMenu() == openPane, context);
        QVERIFY2(main->isVisible() == (openPane == main), context);
        QVERIFY2(backstage->isVisible() == (openPane == backstage), context);
        QVERIFY2(side->isVisible() == sideOpen, context);
        QVERIFY2(main->currentMenu() == (openSub >= 0 ? subMenus.at(openSub) : nullptr), context);
        for (int i = 0; i < subMenus.size(); ++i)
            QVERIFY2(subMenus.at(i)->isVisible() == (openSub == i), context);
        QVERIFY2(side->widget() == sideWidget.data(), context);

        // Nothing lost: every tile reachable exactly once, nothing else there.
        const auto tiles = main->findChildren<NavigationMainMenuItem *>();
        QVERIFY2(tiles.size() == mainEntries.size(), context);
        for (const MainEntry &entry : std::as_const(mainEntries)) {
            QVERIFY2(entry.action != nullptr, context);
            auto *tile = qobject_cast<NavigationMainMenuItem *>(main->itemByAction(entry.action));
            QVERIFY2(tile != nullptr && tile->text() == entry.text, context);
            QVERIFY2(tile->menu() == (entry.sub >= 0 ? subMenus.at(entry.sub) : nullptr), context);
            QVERIFY2(tile->isMenuVisible() == (entry.sub >= 0 && entry.sub == openSub), context);
            QVERIFY2(tiles.count(tile) == 1, context);
        }
        const auto items = backstage->findChildren<NavigationBackstageMenuItem *>();
        QVERIFY2(items.size() == backstageEntries.size(), context);
        for (const BackstageEntry &entry : std::as_const(backstageEntries)) {
            auto *item = qobject_cast<NavigationBackstageMenuItem *>(backstage->itemByAction(entry.action));
            QVERIFY2(item != nullptr && item->text() == entry.text && item->groupName() == entry.group, context);
        }
        for (const QPointer<QLabel> &label : std::as_const(sideWidgets)) {
            // A replaced widget stays in the pane; only the host deletes it.
            if (label != nullptr)
                QVERIFY2(side->isAncestorOf(label), context);
        }

        // The backstage columns: each group one column in the model's order,
        // mirrored right to left, and laid out as a fresh menu lays them out.
        const QList<QStringList> columns = expectedColumns(backstageEntries, groupOrder);
        const bool rtl = backstage->layoutDirection() == Qt::RightToLeft;
        const bool vertical = backstage->orientation() == Qt::Vertical;
        int previousX = 0;
        int previousColumnBottom = -1;
        for (int c = 0; c < columns.size(); ++c) {
            const QStringList &column = columns.at(c);
            int previousBottom = -1;
            int columnX = 0;
            int columnTop = 0;
            for (int i = 0; i < column.size(); ++i) {
                NavigationBackstageMenuItem *item = nullptr;
                for (NavigationBackstageMenuItem *candidate : items) {
                    if (candidate->text() == column.at(i))
                        item = candidate;
                }
                QVERIFY2(item != nullptr, context);
                if (i == 0) {
                    columnX = item->x();
                    columnTop = item->y();
                }
                QVERIFY2(item->x() == columnX, context);
                QVERIFY2(item->y() > previousBottom, context);
                previousBottom = item->geometry().bottom();
            }
            // Side by side in a row, one under the other in a column.
            if (c > 0 && vertical)
                QVERIFY2(columnTop > previousColumnBottom, context);
            else if (c > 0)
                QVERIFY2(rtl ? columnX < previousX : columnX > previousX, context);
            previousX = columnX;
            previousColumnBottom = previousBottom;
        }
        if (settled && builtFresh && openPane == backstage && !backstageEntries.isEmpty()) {
            NavigationBackstageMenu fresh(bar);
            for (const BackstageEntry &entry : std::as_const(backstageEntries))
                fresh.addItem(entry.group, QIcon(), entry.text);
            fresh.setOrientation(backstage->orientation());
            fresh.setGeometry(backstage->geometry());
            fresh.show();
            fresh.updateLayout();
            const auto freshItems = fresh.findChildren<NavigationBackstageMenuItem *>();
            for (NavigationBackstageMenuItem *item : items) {
                const auto match = std::find_if(freshItems.cbegin(), freshItems.cend(), [item](QWidget *other) {
                    return static_cast<NavigationBackstageMenuItem *>(other)->text() == item->text();
                });
                QVERIFY2(match != freshItems.cend(), context);
                const QRect a = (*match)->geometry();
                const QRect b = item->geometry();
                QVERIFY2(a == b, context + " " + item->text().toUtf8()
                                     + QStringLiteral(" fresh %1,%2 %3x%4 live %5,%6 %7x%8")
                                           .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                           .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height()).toUtf8()
                                     + QStringLiteral(" views %1 %2 rtl %3").arg((*match)->parentWidget()->width()).arg(item->parentWidget()->width()).arg(rtl).toUtf8());
            }
        }

        // Geometry: settled panes stand inside the window, beside the bar or
        // beside the main menu.
        if (!settled)
            continue;
        const QRect client = window.rect();
        if (openPane != nullptr) {
            QVERIFY2(client.contains(openPane->geometry()), context);
            const QRect expected = besideRect(area, bar->geometry(), openPane->sizeHint()).intersected(client);
            const QRect actual = openPane->geometry();
            QVERIFY2(actual == expected,
                     context
                         + QStringLiteral(" is %1,%2 %3x%4 not %5,%6 %7x%8")
                               .arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height())
                               .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())
                               .toUtf8());
        }
        if (openSub >= 0) {
            NavigationMainMenu *sub = subMenus.at(openSub);
            QVERIFY2(sub->geometry() == besideRect(area, main->geometry(), sub->sizeHint()), context);
        }
        if (sideOpen) {
            QVERIFY2(client.contains(side->geometry()), context);
            auto *close = side->findChild<NavigationCloseButton *>();
            QVERIFY2(side->rect().contains(close->geometry()), context);
            if (sideWidget != nullptr) {
                // The content keeps a margin of 25 and the shadow strip of 6
                // on the side that faces the window.
                const int x = side->alignment() == Qt::AlignLeft ? 25 : 31;
                const QRect content(x, 25, side->width() - 56, side->height() - 50);
                QVERIFY2(sideWidget->parentWidget()->geometry() == content, context);
                QVERIFY2(sideWidget->geometry() == QRect(0, 64, content.width(), content.height() - 64), context);
            }
        }
    }
}

QTEST_MAIN(tst_NavigationPaneSequence)
#include "tst_navigationpanesequence.moc"
