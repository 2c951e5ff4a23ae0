// SPDX-License-Identifier: MIT
#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationmenu.h>
#include <navigationtestwindow.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>

namespace {

// Drives navigation menus in a shown main window and checks their placement, animation, colours,
// keyboard handling, and survival when objects are deleted from their own signals. Most tests
// build a Window, which holds the main window and the bar that showNavigationWindow returns, then
// create menus on that bar and open them through setCurrentMenu, a bar button or a tile. Instead
// of waiting for real time, they fetch the running animation with the helper below and set its
// clock by hand, so geometry and opacity can be compared at exact moments. Menus made with new are
// left to their parent window to delete.
struct Window
{
    // Must stay declared before bar: members are initialised in declaration order, and the
    // initialiser of bar already passes this window to showNavigationWindow.
    NavigationMainWindow window;
    NavigationBar *bar;
    explicit Window(Zarvel::LayoutArea area = Zarvel::TopArea)
        : bar(showNavigationWindow(&window, QSize(900, 600), area))
    {
    }
};

// Finds the animation by the property it drives: "geometry" for a menu growing open, "opacity" for
// the snapshot that fades when it closes. Only direct children are searched, so an open sub-menu
// or a nested widget cannot supply its own. Returns nullptr when there is no match, and several
// callers use the result without checking it.
QPropertyAnimation *animation(QWidget *pane, const char *property)
{
    const auto animations = pane->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : animations) {
        // propertyName() is a QByteArray, so this compares the text and not the pointers.
        if (animation->propertyName() == property)
            return animation;
    }
    return nullptr;
}

// Returns the first visible opacity layer directly under the window, or nullptr. Hidden layers are
// skipped, so a null result means no snapshot is on show, even if a layer object still exists.
NavigationOpacityWidget *snapshotLayer(QWidget *window)
{
    const auto layers = window->findChildren<NavigationOpacityWidget *>(Qt::FindDirectChildrenOnly);
    for (NavigationOpacityWidget *layer : layers) {
        if (layer->isVisible())
            return layer;
    }
    return nullptr;
}

// Renders the widget into an image and reads one pixel, so no screen capture is involved. The
// point is in image pixels, which match the widget's own coordinates at a device pixel ratio of 1.
QColor pixelAt(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row and reads its values with QFETCH.
class tst_NavigationMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newMenuIsHidden();
    void growsOutOfTheBar_data();
    void growsOutOfTheBar();
    void closingFadesASnapshot();
    void autoCloseUnchecksTheBarButton();
    void tileWithSubMenuToggles();
    void tileWithoutSubMenuClosesTheOpenOne();
    void hidingMainMenuClosesSubMenu();
    void tileSizeAndColours();
    void actionsMakeAndRemoveItems();
    void escapeCloses();
    void keysMoveAlongTheRow_data();
    void keysMoveAlongTheRow();
    void backstageKeysFollowTheColumns();
    void keysScrollTheFocusIntoView_data();
    void keysScrollTheFocusIntoView();
    void rightToLeftMirrorsTiles();
    void deletedInsideOwnSignals();
    void subMenuDeletedWhileShown();
    void itemDeletedInsideItsClick();
};

void tst_NavigationMenus::newMenuIsHidden()
{
    Window w;
    // On the stack and declared after w, so it is destroyed first and leaves its parent's child
    // list before the window deletes its remaining children.
    NavigationMainMenu menu(w.bar);
    QVERIFY(!menu.isVisible());
    // The bar is passed to the constructor, but the parent is the window. That is why menu and bar
    // geometries can be compared directly in the tests below.
    QCOMPARE(menu.parentWidget(), &w.window);
}

void tst_NavigationMenus::growsOutOfTheBar_data()
{
    QTest::addColumn<Zarvel::LayoutArea>("area");
    QTest::newRow("top") << Zarvel::TopArea;
    QTest::newRow("bottom") << Zarvel::BottomArea;
    QTest::newRow("left") << Zarvel::LeftArea;
    QTest::newRow("right") << Zarvel::RightArea;
}

// Computes the expected first and last rectangles for each bar position, then steps the animation
// to 0, 75 and 150 ms and compares. The edge touching the bar stays put while the opposite one
// moves away from it.
void tst_NavigationMenus::growsOutOfTheBar()
{
    QFETCH(Zarvel::LayoutArea, area);
    Window w(area);
    auto *menu = new NavigationMainMenu(w.bar);
    menu->addItem(QIcon(), QStringLiteral("one"));
    menu->addItem(QIcon(), QStringLiteral("two"));
    w.bar->setCurrentMenu(menu);
    QVERIFY(menu->isVisible());
    QPropertyAnimation *move = animation(menu, "geometry");
    QVERIFY(move != nullptr);
    QCOMPARE(move->duration(), 150);
    // The animation starts inside setCurrentMenu, so it is already running here without any event
    // processing.
    QCOMPARE(move->state(), QAbstractAnimation::Running);

    // Settled: beside the bar, across its length, as thick as the hint.
    const QRect bar = w.bar->geometry();
    const QSize hint = menu->sizeHint();
    QRect full;
    QRect start;
    switch (area) {
    case Zarvel::TopArea:
        // QRect::bottom() is top + height - 1, hence the + 1. A bar at y 0 with height 40 has
        // bottom 39, and the menu begins at 40. The right() and bottom() sums below follow the
        // same rule.
        full = QRect(bar.left(), bar.bottom() + 1, bar.width(), hint.height());
        start = QRect(full.left(), full.top(), full.width(), 0);
        break;
    case Zarvel::BottomArea:
        full = QRect(bar.left(), bar.top() - hint.height(), bar.width(), hint.height());
        // A menu above a bottom bar grows upwards, so its empty start rectangle lies at
        // full.bottom() + 1, which is the bar's top edge, and not at full.top().
        start = QRect(full.left(), full.bottom() + 1, full.width(), 0);
        break;
    case Zarvel::LeftArea:
        full = QRect(bar.right() + 1, bar.top(), hint.width(), bar.height());
        start = QRect(full.left(), full.top(), 0, full.height());
        break;
    default:
        full = QRect(bar.left() - hint.width(), bar.top(), hint.width(), bar.height());
        // The mirror of the left case: the zero-width start sits on the bar's left edge, and the
        // menu widens to the left.
        start = QRect(full.right() + 1, full.top(), 0, full.height());
        break;
    }
    // Goes back to the start explicitly, so the check does not depend on how much time passed
    // since the menu opened.
    move->setCurrentTime(0);
    QCOMPARE(menu->geometry(), start);
    move->setCurrentTime(75);
    const bool vertical = area == Zarvel::TopArea || area == Zarvel::BottomArea;
    const int half = vertical ? menu->height() : menu->width();
    const int total = vertical ? full.height() : full.width();
    // Half the time must give half the thickness. One pixel of slack covers rounding: a thickness
    // of 115 is 57.5 at the midpoint, while the integer total / 2 is 57.
    QVERIFY2(qAbs(half - total / 2) <= 1, qPrintable(QString::number(half)));
    move->setCurrentTime(150);
    QCOMPARE(menu->geometry(), full);
    // Setting the time to the full duration also ends a forward animation, so tests that jump to
    // 150 leave the menu settled and nothing running.
    QCOMPARE(move->state(), QAbstractAnimation::Stopped);
}

// Closing hides the menu at once and puts a picture of it in the same place, which then fades out.
// The fade animation is a child of the menu, but its target is the layer under the window.
void tst_NavigationMenus::closingFadesASnapshot()
{
    Window w;
    auto *menu = new NavigationMainMenu(w.bar);
    menu->addItem(QIcon(), QStringLiteral("one"), QColor(Qt::red));
    w.bar->setCurrentMenu(menu);
    // Finishes the growth first, so that settled is the full rectangle that the snapshot has to
    // cover.
    animation(menu, "geometry")->setCurrentTime(150);
    const QRect settled = menu->geometry();
    QVERIFY(snapshotLayer(&w.window) == nullptr);

    w.bar->setCurrentMenu(nullptr);
    QVERIFY(!menu->isVisible());
    NavigationOpacityWidget *layer = snapshotLayer(&w.window);
    QVERIFY(layer != nullptr);
    QCOMPARE(layer->geometry(), settled);
    QPropertyAnimation *fade = animation(menu, "opacity");
    QVERIFY(fade != nullptr);
    QCOMPARE(fade->duration(), 200);
    QCOMPARE(fade->targetObject(), layer);
    fade->setCurrentTime(0);
    QCOMPARE(layer->getOpacity(), 1.0);
    // The tile's red shows in the snapshot at full strength.
    const QImage full = layer->grab().toImage();
    fade->setCurrentTime(100);
    QVERIFY(qAbs(layer->getOpacity() - 0.5) < 0.01);
    fade->setCurrentTime(200);
    QVERIFY(!layer->isVisible());
    // The point is 20 pixels below the tile's centre. In a tile 78 high that is about row 58,
    // inside the coloured face, which ends 8 pixels above the bottom. A threshold is used instead
    // of an exact colour match.
    QVERIFY(full.pixelColor(menu->findChild<NavigationMainMenuItem *>()->geometry().center() + QPoint(0, 20))
                .red() > 200);
}

// Follows a close from the tile back to the bar: a click triggers the tile's action once, hides
// the menu, unchecks the bar button and clears the bar's current menu.
void tst_NavigationMenus::autoCloseUnchecksTheBarButton()
{
    Window w;
    auto *menu = new NavigationMainMenu(w.bar);
    menu->setAutoClose(true);
    NavigationMainMenuItem *tile = menu->addItem(QIcon(), QStringLiteral("open"));
    QAction *barAction = w.bar->addMainMenuButton(menu);
    // Checking the bar button is what opens the menu here; setCurrentMenu is not called directly.
    barAction->setChecked(true);
    QVERIFY(menu->isVisible());
    animation(menu, "geometry")->setCurrentTime(150);
    QSignalSpy triggered(tile->defaultAction(), &QAction::triggered);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!menu->isVisible());
    QVERIFY(!barAction->isChecked());
    QCOMPARE(w.bar->currentMenu(), nullptr);

    // Without auto close the menu stays.
    menu->setAutoClose(false);
    barAction->setChecked(true);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    // The spy keeps counting from the first click, so 2 means one more trigger and not two.
    QCOMPARE(triggered.count(), 2);
    QVERIFY(menu->isVisible());
    QVERIFY(barAction->isChecked());
}

// For a tile with a sub-menu, a click opens or closes that sub-menu and does not trigger the
// action. Both clicks therefore leave the trigger count at 0, and the main menu stays open
// throughout.
void tst_NavigationMenus::tileWithSubMenuToggles()
{
    Window w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationMainMenu(w.bar);
    sub->addItem(QIcon(), QStringLiteral("inner"));
    NavigationMainMenuItem *tile = main->addItem(QIcon(), QStringLiteral("file"), QColor(Qt::blue), sub);
    QCOMPARE(tile->menu(), sub);
    QVERIFY(!sub->isVisible());
    w.bar->setCurrentMenu(main);
    animation(main, "geometry")->setCurrentTime(150);
    QSignalSpy triggered(tile->defaultAction(), &QAction::triggered);

    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(sub->isVisible());
    QVERIFY(tile->isMenuVisible());
    QCOMPARE(main->currentMenu(), sub);
    // The sub-menu has its own growth animation, which must be finished before its geometry can be
    // compared with the settled place.
    animation(sub, "geometry")->setCurrentTime(150);
    // Beside the main menu, on its side away from the bar, across its length.
    QCOMPARE(sub->geometry(), QRect(main->geometry().left(), main->geometry().bottom() + 1, main->width(),
                                    sub->sizeHint().height()));
    QCOMPARE(triggered.count(), 0);

    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!sub->isVisible());
    QVERIFY(!tile->isMenuVisible());
    QCOMPARE(main->currentMenu(), nullptr);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(main->isVisible());
}

// Running a plain tile closes the sub-menu opened by its neighbour, and the main menu and the
// neighbour both drop their open state. The second half checks that a checkable action mirrors the
// sub-menu in both directions.
void tst_NavigationMenus::tileWithoutSubMenuClosesTheOpenOne()
{
    Window w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationMainMenu(w.bar);
    NavigationMainMenuItem *withMenu = main->addItem(QIcon(), QStringLiteral("file"), QColor(Qt::blue), sub);
    NavigationMainMenuItem *plain = main->addItem(QIcon(), QStringLiteral("print"));
    w.bar->setCurrentMenu(main);
    withMenu->setMenuVisible(true);
    QVERIFY(sub->isVisible());
    QSignalSpy triggered(plain->defaultAction(), &QAction::triggered);
    plain->click();
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!sub->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
    QVERIFY(!withMenu->isMenuVisible());

    // A checkable tile follows its sub-menu.
    withMenu->defaultAction()->setCheckable(true);
    withMenu->setMenuVisible(true);
    QVERIFY(withMenu->defaultAction()->isChecked());
    // Closes the sub-menu directly, not through its tile or the main menu, so both have to learn
    // of it from the sub-menu itself.
    sub->hidePanel();
    QVERIFY(!withMenu->defaultAction()->isChecked());
    QCOMPARE(main->currentMenu(), nullptr);
}

void tst_NavigationMenus::hidingMainMenuClosesSubMenu()
{
    Window w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationMainMenu(w.bar);
    auto *label = new QLabel(QStringLiteral("plain"), &w.window);
    label->hide();
    NavigationMainMenuItem *tile = main->addItem(QIcon(), QStringLiteral("file"), QColor(Qt::blue), sub);
    // Records each visibleChanged with its bool argument. The count of 1 after opening shows that
    // the signal comes once per opening and does not wait for the growth to finish.
    QSignalSpy visible(main, &NavigationPane::visibleChanged);
    w.bar->setCurrentMenu(main);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.last().at(0).toBool(), true);
    tile->setMenuVisible(true);
    QVERIFY(sub->isVisible());
    w.bar->setCurrentMenu(nullptr);
    QVERIFY(!main->isVisible());
    QVERIFY(!sub->isVisible());
    QCOMPARE(main->currentMenu(), nullptr);
    QCOMPARE(visible.last().at(0).toBool(), false);

    // A plain widget as sub-menu is placed and hidden the same way.
    w.bar->setCurrentMenu(main);
    // The main menu must be at full size first, because the label is expected directly below its
    // final bottom edge.
    animation(main, "geometry")->setCurrentTime(150);
    main->setCurrentMenu(label);
    QVERIFY(label->isVisible());
    // No animation is stepped before this check: the plain widget is already at the rectangle from
    // calcMenuRect when setCurrentMenu returns.
    QCOMPARE(label->geometry(), main->calcMenuRect());
    QCOMPARE(label->geometry().top(), main->geometry().bottom() + 1);
    main->hidePanel();
    QVERIFY(!label->isVisible());
}

void tst_NavigationMenus::tileSizeAndColours()
{
    Window w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationMainMenu(w.bar);
    QPalette palette = main->palette();
    // An unusual green makes the palette's colour easy to tell from black and from the red given
    // explicitly. It is set before the tiles are created.
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    palette.setColor(QPalette::Button, QColor(10, 200, 30));
    main->setPalette(palette);
    NavigationMainMenuItem *plainColour = main->addItem(QIcon(), QString());
    NavigationMainMenuItem *red = main->addItem(QIcon(), QString(), QColor(Qt::red), sub);
    QAction *bare = new QAction(QStringLiteral("bare"), main);
    // The qualified call uses the plain QWidget function instead of the menu's own addAction
    // overloads. The menu still has to make a tile for the action, as it would for host code that
    // knows only QWidget.
    main->QWidget::addAction(bare);
    auto *black = qobject_cast<NavigationMainMenuItem *>(main->itemByAction(bare));
    QVERIFY(black != nullptr);
    QCOMPARE(black->sizeHint(), QSize(180, 78));
    // A tile made from a bare action reports black, while one made by addItem without a colour
    // reports its palette background, as the next check shows.
    QCOMPARE(black->color(), QColor(0, 0, 0));
    QCOMPARE(plainColour->color(), plainColour->palette().brush(plainColour->backgroundRole()).color());

    w.bar->setCurrentMenu(main);
    animation(main, "geometry")->setCurrentTime(150);
    QCOMPARE(red->size(), QSize(180, 78));
    // The coloured face ends 8 pixels above the tile's bottom...
    QCOMPARE(pixelAt(red, QPoint(90, 69)), QColor(Qt::red));
    QVERIFY(pixelAt(red, QPoint(90, 72)) != QColor(Qt::red));
    // ...and reaches the bottom while its sub-menu shows.
    red->setMenuVisible(true);
    QCOMPARE(pixelAt(red, QPoint(90, 72)), QColor(Qt::red));
    QCOMPARE(pixelAt(red, QPoint(90, 77)), QColor(Qt::red));
}

// Ties the life of an item to its action, whether the action is removed from the menu or deleted
// outright. QPointers watch the items, since they become null when the object is destroyed.
void tst_NavigationMenus::actionsMakeAndRemoveItems()
{
    Window w;
    NavigationMainMenu menu(w.bar);
    QAction *a = menu.addAction(QIcon(), QStringLiteral("a"), QColor(Qt::red));
    QAction *b = menu.addAction(QIcon(), QStringLiteral("b"), QColor(Qt::green));
    QPointer<NavigationMenuItem> itemA = menu.itemByAction(a);
    QVERIFY(itemA != nullptr);
    QCOMPARE(itemA->defaultAction(), a);
    QCOMPARE(menu.itemByAction(b)->color(), QColor(Qt::green));
    QCOMPARE(menu.itemByAction(nullptr), nullptr);
    menu.removeAction(a);
    QCOMPARE(menu.itemByAction(a), nullptr);
    // Deferred deletes normally wait for the event loop, which does not run here, and
    // processEvents() does not deliver them. Sending them explicitly lets the test see the item
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(itemA.isNull());
    // An action deleted by the host takes its item with it.
    QPointer<NavigationMenuItem> itemB = menu.itemByAction(b);
    delete b;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(itemB.isNull());

    // Orientation sets the row's indent and margins.
    menu.setOrientation(Qt::Vertical);
    QCOMPARE(menu.orientation(), Qt::Vertical);
    menu.setOrientation(Qt::Horizontal);
    QCOMPARE(menu.orientation(), Qt::Horizontal);
}

// Sends Escape to the focused tile and expects the whole menu to close and the bar button to
// follow, although auto close was not switched on.
void tst_NavigationMenus::escapeCloses()
{
    Window w;
    auto *menu = new NavigationMainMenu(w.bar);
    NavigationMainMenuItem *tile = menu->addItem(QIcon(), QStringLiteral("one"));
    QAction *barAction = w.bar->addMainMenuButton(menu);
    barAction->setChecked(true);
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(!barAction->isChecked());
}

// Two rows cover a horizontal bar in both reading directions, and two cover the vertical bars,
// where the tiles form a column.
void tst_NavigationMenus::keysMoveAlongTheRow_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Zarvel::LayoutArea>("area");
    QTest::newRow("left to right, top") << Qt::LeftToRight << Zarvel::TopArea;
    QTest::newRow("right to left, top") << Qt::RightToLeft << Zarvel::TopArea;
    QTest::newRow("left to right, left") << Qt::LeftToRight << Zarvel::LeftArea;
    QTest::newRow("right to left, right") << Qt::RightToLeft << Zarvel::RightArea;
}

void tst_NavigationMenus::keysMoveAlongTheRow()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Zarvel::LayoutArea, area);
    NavigationMainWindow window;
    NavigationBar *bar = showNavigationWindow(&window, QSize(900, 600), area, direction);
    auto *menu = new NavigationMainMenu(bar);
    QList<NavigationMainMenuItem *> tiles;
    for (const char *text : {"one", "two", "three"})
        tiles.append(menu->addItem(QIcon(), QString::fromLatin1(text)));
    QAction *barAction = bar->addMainMenuButton(menu);
    barAction->setChecked(true);
    animation(menu, "geometry")->setCurrentTime(150);
    tiles.first()->setFocus(Qt::TabFocusReason);
    // Focus depends on the window becoming active, which the window system may report late, so
    // this retries instead of checking once.
    QTRY_VERIFY(tiles.first()->hasFocus());

    // Forward is the reading direction along a row, down a column.
    const bool row = area == Zarvel::TopArea || area == Zarvel::BottomArea;
    // Examples: a top bar read right to left gives Left as forward and Right as backward; a left
    // or right bar gives Down and Up whatever the reading direction.
    const Qt::Key forward = !row ? Qt::Key_Down : direction == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const Qt::Key backward = !row ? Qt::Key_Up : direction == Qt::RightToLeft ? Qt::Key_Right : Qt::Key_Left;
    // Each key goes to whichever widget has the focus now, so every press continues from where the
    // last one ended.
    QTest::keyClick(QApplication::focusWidget(), forward);
    QVERIFY(tiles.at(1)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), forward);
    QVERIFY(tiles.at(2)->hasFocus());
    // The ends hold.
    QTest::keyClick(QApplication::focusWidget(), forward);
    QVERIFY(tiles.at(2)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), backward);
    QVERIFY(tiles.at(1)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QVERIFY(tiles.at(0)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QVERIFY(tiles.at(2)->hasFocus());
    // The tile read first stands first on the screen.
    if (row) {
        // Mapped into the menu, because a tile's own x() is relative to its direct parent.
        const int first = tiles.at(0)->mapTo(menu, QPoint()).x();
        const int last = tiles.at(2)->mapTo(menu, QPoint()).x();
        QVERIFY(direction == Qt::RightToLeft ? first > last : first < last);
    }

    // Return and Space run the focused tile; Escape closes the menu.
    QSignalSpy triggered(tiles.at(2)->defaultAction(), &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The counts add up over Return, Enter and Space. The menu stays open between them because
    // auto close was not set, so the tile keeps receiving keys.
    QCOMPARE(triggered.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(triggered.count(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(triggered.count(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(!barAction->isChecked());
}

// The keyboard order is a1, a2, b1, although the items were added as a1, b1, a2. Each direction
// gets a fresh window, and group B must lie on the side that is read later.
void tst_NavigationMenus::backstageKeysFollowTheColumns()
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        NavigationMainWindow window;
        NavigationBar *bar = showNavigationWindow(&window, QSize(900, 600), Zarvel::TopArea, direction);
        auto *menu = new NavigationBackstageMenu(bar);
        // Added across the groups; read down the first column, then the second.
        NavigationBackstageMenuItem *a1 = menu->addItem(QStringLiteral("A"), QIcon(), QStringLiteral("a1"));
        NavigationBackstageMenuItem *b1 = menu->addItem(QStringLiteral("B"), QIcon(), QStringLiteral("b1"));
        NavigationBackstageMenuItem *a2 = menu->addItem(QStringLiteral("A"), QIcon(), QStringLiteral("a2"));
        bar->setCurrentMenu(menu);
        animation(menu, "geometry")->setCurrentTime(150);
        QVERIFY(direction == Qt::RightToLeft ? b1->x() < a1->x() : b1->x() > a1->x());
        a1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(a1->hasFocus());
        QTest::keyClick(a1, Qt::Key_Down);
        QVERIFY(a2->hasFocus());
        QTest::keyClick(a2, Qt::Key_Down);
        QVERIFY(b1->hasFocus());
        QTest::keyClick(b1, Qt::Key_Home);
        QVERIFY(a1->hasFocus());
        // The sideways key also steps through the reading order: from a1 it reaches a2 in the same
        // column, not b1 in the next.
        QTest::keyClick(a1, direction == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right);
        QVERIFY(a2->hasFocus());
        QTest::keyClick(a2, Qt::Key_End);
        QVERIFY(b1->hasFocus());
        QTest::keyClick(b1, Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
    }
}

void tst_NavigationMenus::keysScrollTheFocusIntoView_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// More tiles than the row shows: the tile the keys move to is scrolled in.
void tst_NavigationMenus::keysScrollTheFocusIntoView()
{
    QFETCH(Qt::LayoutDirection, direction);
    NavigationMainWindow window;
    NavigationBar *bar = showNavigationWindow(&window, QSize(900, 600), Zarvel::TopArea, direction);
    auto *menu = new NavigationMainMenu(bar);
    QList<NavigationMainMenuItem *> tiles;
    // Twelve tiles of 180 pixels need 2160, far more than the 900 of the window, so the row has to
    // scroll.
    for (int i = 0; i < 12; ++i)
        tiles.append(menu->addItem(QIcon(), QString::number(i)));
    bar->setCurrentMenu(menu);
    animation(menu, "geometry")->setCurrentTime(150);
    auto *row = menu->findChild<ScrollWidgetBar *>();
    QVERIFY(row != nullptr);
    // The row slides at once, so that every step can be checked where it ends.
    row->setAmimationSettings(0, QEasingCurve::Linear);
    // Even with a duration of 0, scrolling may depend on queued events, so they are processed
    // before positions are read.
    const auto settle = [] { QCoreApplication::processEvents(); };
    // True only if the whole tile lies inside the visible row; a tile cut off at the edge counts
    // as not shown.
    const auto shown = [row](QWidget *tile) {
        return row->rect().contains(QRect(tile->mapTo(row, QPoint()), tile->size()));
    };
    QVERIFY(shown(tiles.first()));
    QVERIFY(!shown(tiles.last()));
    tiles.first()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tiles.first()->hasFocus());
    QTest::keyClick(tiles.first(), Qt::Key_End);
    QVERIFY(tiles.last()->hasFocus());
    settle();
    QVERIFY(shown(tiles.last()));
    QVERIFY(!shown(tiles.first()));
    QTest::keyClick(tiles.last(), Qt::Key_Home);
    settle();
    QVERIFY(shown(tiles.first()));
    // Step by step along the row, every tile reached is in view.
    const Qt::Key forward = direction == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    // Starts at 1 because Home has just put the focus on tile 0; each press must then land on tile
    // i.
    for (int i = 1; i < tiles.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), forward);
        settle();
        QVERIFY(tiles.at(i)->hasFocus());
        QVERIFY2(shown(tiles.at(i)), qPrintable(QString::number(i)));
    }
}

void tst_NavigationMenus::rightToLeftMirrorsTiles()
{
    // The same menu in both directions: every tile mirrored across the menu.
    QList<QRect> places[2];
    QSize menuSize;
    for (int rtl = 0; rtl < 2; ++rtl) {
        NavigationMainWindow window;
        NavigationBar *bar = showNavigationWindow(&window, QSize(900, 600), Zarvel::TopArea,
                                                  rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto *menu = new NavigationMainMenu(bar);
        QList<NavigationMainMenuItem *> tiles;
        for (const char *text : {"one", "two", "three"})
            tiles.append(menu->addItem(QIcon(), QString::fromLatin1(text)));
        bar->setCurrentMenu(menu);
        animation(menu, "geometry")->setCurrentTime(150);
        menuSize = menu->size();
        for (NavigationMainMenuItem *tile : tiles)
            places[rtl].append(QRect(tile->mapTo(menu, QPoint()), tile->size()));
    }
    for (qsizetype i = 0; i < places[0].size(); ++i) {
        const QRect ltr = places[0].at(i);
        const QRect rtl = places[1].at(i);
        QCOMPARE(rtl.size(), ltr.size());
        QCOMPARE(rtl.y(), ltr.y());
        // Mirroring swaps the distances to the two edges. In a menu 900 wide, a tile at x 10 with
        // width 180 must move to 900 - 10 - 180 = 710.
        QCOMPARE(rtl.x(), menuSize.width() - ltr.x() - ltr.width());
    }
}

// Closing by click emits visibleChanged(false) while the tile's mouse handling is still on the
// call stack. Case 0 deletes the tile there immediately, case 1 schedules the menu's deletion, and
// in both the code that emitted the signal has to return cleanly.
void tst_NavigationMenus::deletedInsideOwnSignals()
{
    // The host deletes the clicked tile, or (later, as Qt needs for a widget
    // inside its own hide event) the menu, from inside the menu's own signal.
    for (int what = 0; what < 2; ++what) {
        auto *w = new Window;
        QPointer<NavigationMainMenu> menu = new NavigationMainMenu(w->bar);
        QPointer<NavigationMainMenuItem> tile = menu->addItem(QIcon(), QStringLiteral("one"));
        // Menu and tile are captured by reference as QPointers, so the checks after the click see
        // them turn null. The menu is also the context object, which drops the connection when it
        // is destroyed.
        QObject::connect(menu.data(), &NavigationPane::visibleChanged, menu.data(), [&, what](bool visible) {
            if (visible)
                return;
            if (what == 0)
                delete tile.data();
            else
                menu->deleteLater();
        });
        w->bar->setCurrentMenu(menu);
        menu->setAutoClose(true);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
        // The menu still exists here in both cases, because deleteLater() takes effect only when
        // the deferred deletes are sent below.
        QVERIFY(!menu->isVisible());
        QCOMPARE(tile.isNull(), what == 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(menu.isNull(), what == 1);
        delete w;
    }
    // The window goes while the snapshot still fades.
    auto *w = new Window;
    auto *menu = new NavigationMainMenu(w->bar);
    menu->addItem(QIcon(), QStringLiteral("one"));
    w->bar->setCurrentMenu(menu);
    w->bar->setCurrentMenu(nullptr);
    QPropertyAnimation *fade = animation(menu, "opacity");
    fade->setCurrentTime(50);
    // The fade is a child of the menu and its target a child of the window, so deleting the window
    // takes both away at 50 of 200 ms. No check follows: getting through the delete is the result.
    delete w;
}

// Deletes an open sub-menu from outside, then the main menu from the closing signal of its
// sub-menu. The pointers that menu and tile hold to the sub-menu must turn null by themselves.
void tst_NavigationMenus::subMenuDeletedWhileShown()
{
    Window w;
    auto *main = new NavigationMainMenu(w.bar);
    auto *sub = new NavigationMainMenu(w.bar);
    NavigationMainMenuItem *tile = main->addItem(QIcon(), QStringLiteral("file"), QColor(Qt::blue), sub);
    w.bar->setCurrentMenu(main);
    tile->setMenuVisible(true);
    QCOMPARE(main->currentMenu(), sub);
    delete sub;
    QCOMPARE(main->currentMenu(), nullptr);
    QCOMPARE(tile->menu(), nullptr);
    QVERIFY(!tile->isMenuVisible());
    // With its sub-menu gone, the tile is clicked and the main menu is laid out and hidden once
    // more, so that each path runs without a sub-menu.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
    main->updateMenuGeometry();
    main->hidePanel();

    // A sub-menu whose handler deletes the main menu when it closes (later:
    // the main menu is inside its own hide event).
    auto *main2 = new NavigationMainMenu(w.bar);
    auto *sub2 = new NavigationMainMenu(w.bar);
    QPointer<NavigationMainMenu> guard(main2);
    NavigationMainMenuItem *tile2 = main2->addItem(QIcon(), QStringLiteral("file"), QColor(Qt::blue), sub2);
    // The guard test keeps the handler from using the main menu once it has been destroyed.
    QObject::connect(sub2, &NavigationPane::visibleChanged, &w.window, [&](bool visible) {
        if (!visible && guard)
            guard->deleteLater();
    });
    w.bar->setCurrentMenu(main2);
    tile2->setMenuVisible(true);
    // Closing the main menu also closes its sub-menu, whose signal then asks for the main menu's
    // deletion while that menu is still hiding.
    w.bar->setCurrentMenu(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QVERIFY(!sub2->isVisible());
}

void tst_NavigationMenus::itemDeletedInsideItsClick()
{
    Window w;
    auto *menu = new NavigationMainMenu(w.bar);
    menu->setAutoClose(true);
    NavigationMainMenuItem *tile = menu->addItem(QIcon(), QStringLiteral("one"));
    QAction *action = tile->defaultAction();
    // Removing the action takes its tile away while the tile's own click is being handled. Auto
    // close must still hide the menu afterwards, although the tile that started it is no longer
    // registered.
    QObject::connect(action, &QAction::triggered, menu, [menu, action] { menu->removeAction(action); });
    w.bar->setCurrentMenu(menu);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(menu->itemByAction(action), nullptr);
    QVERIFY(!menu->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after the deferred deletes, so it shows that the tile object itself is gone and not
    // just its entry in the menu.
    QVERIFY(menu->findChildren<NavigationMainMenuItem *>().isEmpty());
}

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file, so its meta-object code has to
// be compiled in here.
QTEST_MAIN(tst_NavigationMenus)
#include "tst_navigationmenus.moc"
