// SPDX-License-Identifier: MIT
// The backstage view offscreen: where the view, its menu items and the page
// go, which page is active, scrolling, closing rules and lifetimes.
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qwidgetaction.h>

#include "backstagefixture.h"
#include <ribbonbackstageview_p.h>
#include <ribbonbar_p.h>
#include <ribbonquickaccessbar.h>
#include <ribbonmainwindow.h>
#include <ribbonsystembutton.h>
#include <ribbontabbar_p.h>

#include <cmath>

// Checks where the backstage view puts itself, its menu items and its pages, how it picks the
// active page, and what happens when the view, a page or the window dies while shown. Apart from
// the menu width test, the tests show a window, open the view, act on it, then compare rectangles,
// visibility, signal counts or pixels. Item rectangles from actionGeometry() give the points for
// hand-made mouse events, which go straight to the menu widget inside the view. Each test builds
// its own widgets, so no state passes between tests and their order does not matter.
class tst_RibbonBackstageView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs a slot named like a test plus _data with that test and runs the test once per
    // row; the _data slot is not a test itself. Renaming one of a pair means renaming both.
    void geometry_data();
    void geometry();
    void hidesAndRestoresRibbon_data();
    void hidesAndRestoresRibbon();
    void menuWidthOnlyGrows();
    void activePage_data();
    void activePage();
    void hiddenOrRemovedActivePage();
    void commandRelease();
    void wheel();
    void viewDeletedWhileShown();
    void pageDeletedWhileShown();
    void handlerDeletesTheView();
    void windowDeletedWhileShown();
    void highlightedEntryReadable();
};

namespace
{
// Goes through the bar's private object because the tests must tell the tab bar's visibility apart
// from that of the whole ribbon.
QWidget *tabBarOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_tabBar;
}

// The menu is looked up by type among the view's descendants. Callers use the result unchecked, so
// the menu has to exist by then, and the pointer dies with the view.
RibbonBackstageViewMenu *menuOf(RibbonBackstageView *view)
{
    return view->findChild<RibbonBackstageViewMenu *>();
}

// Sends the event directly to the widget, with no window system and no hit testing. Delivery is
// synchronous, so a test can check the outcome on the next line. No hover move is implied: a press
// or release reaches the menu without the pointer ever having been over the item, which
// commandRelease() relies on.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    // buttons() is the state after the event, so it holds the left button for a press but nothing
    // for a release. A move carries no button in either value and so counts as hovering, not
    // dragging.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The delta is vertical and in wheel units, where 120 is one notch and a negative value scrolls
// down. The pixel delta stays null, so the view has only the angle to go by.
void sendWheel(QWidget *widget, int delta)
{
    const QPointF pos(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

void tst_RibbonBackstageView::geometry_data()
{
    QTest::addColumn<int>("hideTabs");
    QTest::addColumn<bool>("inRibbonWindow");
    QTest::newRow("plain parent, tabs kept") << 0 << false;
    QTest::newRow("plain parent, tabs hidden") << 1 << false;
    QTest::newRow("ribbon window, tabs kept") << 0 << true;
    QTest::newRow("ribbon window, tabs hidden") << 1 << true;
}

void tst_RibbonBackstageView::geometry()
{
    QFETCH(int, hideTabs);
    QFETCH(bool, inRibbonWindow);
    BackstageWindow f(hideTabs);
    QWidget plainParent;
    plainParent.resize(800, 600);
    // Reparenting leaves the ribbon out of the view's parent chain. As plainParent is declared
    // after f, it is destroyed first and takes the view along; the fixture's style outlives both,
    // and its guarded pointer to the view becomes null.
    if (!inRibbonWindow)
        f.view->setParent(&plainParent);
    f.window->show();
    plainParent.show();
    // The bar's height is only reliable once the window has been laid out and shown, so
    // backstageViewTop() is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    const int barTop = RibbonBarPrivate::get(f.bar)->backstageViewTop();
    // With a top of 0 the rows for kept and hidden tabs would expect the same view position and
    // prove nothing.
    QVERIFY(barTop > 0);
    QWidget *parent = f.view->parentWidget();

    f.view->open();
    QVERIFY(f.view->isVisible());
    // The view starts below the tabs unless they are hidden; the page below
    // the view's top edge or below where the tabs were.
    const int viewTop = inRibbonWindow && hideTabs == 0 ? barTop : 0;
    // Relative to the view. With hidden tabs in a ribbon window the view starts at 0, but the page
    // still starts at barTop; with kept tabs the view itself has moved down and the page sits 2
    // pixels below its edge.
    const int pageTop = hideTabs == 0 ? 2 : (inRibbonWindow ? barTop : 0);
    QCOMPARE(f.view->geometry(), QRect(0, viewTop, parent->width(), parent->height() - viewTop));
    QCOMPARE(f.view->activePage(), f.info.data());
    // At 800 by 600 the page is 668 wide. In a ribbon window its height is 600 - barTop with the
    // tabs hidden, and 600 - barTop - 2 with them kept.
    QCOMPARE(f.info->geometry(), QRect(132, pageTop, f.view->width() - 132, f.view->height() - pageTop));
    QVERIFY(f.print->isHidden());
    // Built from corner points, so x runs from 0 to 132 inclusive: 133 columns, the last shared
    // with the page. The height is the parent's, not the view's, even where the view starts lower.
    QCOMPARE(f.view->menuGeometry(), QRect(QPoint(0, 0), QPoint(132, parent->height() - 1)));

    RibbonBackstageViewMenu *menu = menuOf(f.view);
    const int spacing = f.view->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, menu);
    // The back button is there whether the tabs hide or not: the view covers
    // them either way.
    QVERIFY(menu->closeButton());
    QVERIFY(menu->closeButton()->isVisible());
    QCOMPARE(menu->closeButton()->geometry(), QRect(17, 35, 35, 35));
    // 69 is the last pixel row of the back button, 35 + 35 - 1; the first item follows after the
    // style's vertical spacing.
    const int firstTop = spacing + 69;
    const QRect save = f.view->actionGeometry(f.save);
    const QRect separator = f.view->actionGeometry(f.separator);
    const QRect info = f.view->actionGeometry(f.infoAction);
    const QRect print = f.view->actionGeometry(f.printAction);
    const QRect exit = f.view->actionGeometry(f.exit);
    QCOMPARE(save.top(), firstTop);
    QCOMPARE(save.left(), 6);
    QCOMPARE(save.right(), 126);
    // One less than QRect::height(), as bottom() is the last row inside the rectangle. The sums
    // below use this same difference.
    const int itemHeight = save.bottom() - save.top();
    QVERIFY(itemHeight >= 26);
    // If save spans rows 75 to 101, itemHeight is 26 and the separator spans 103 to 126. The page
    // item then starts on row 126 too, whereas other neighbours are 2 apart.
    QCOMPARE(separator, QRect(QPoint(-6, save.bottom() + 2), QPoint(120, save.bottom() + 2 + itemHeight - 3)));
    QCOMPARE(info.top(), separator.bottom());
    QCOMPARE(info.left(), 0);
    QCOMPARE(info.right(), 132);
    QVERIFY(info.bottom() - info.top() >= 37);
    QCOMPARE(print.top(), info.bottom() + 2);
    QCOMPARE(print.height(), info.height());
    QCOMPARE(exit, QRect(QPoint(6, print.bottom() + 2), QPoint(126, print.bottom() + 2 + itemHeight)));
    // A foreign action has no place.
    QAction foreign(QStringLiteral("Foreign"));
    QVERIFY(f.view->actionGeometry(&foreign).isNull());

    // The window grows: the view follows.
    parent->resize(900, 700);
    // Checked with no event loop in between: the view has to follow its parent's resize at once.
    QCOMPARE(f.view->geometry(), QRect(0, viewTop, 900, 700 - viewTop));
    QCOMPARE(f.info->width(), 900 - 132);
}

void tst_RibbonBackstageView::hidesAndRestoresRibbon_data()
{
    QTest::addColumn<int>("hideTabs");
    QTest::newRow("kept") << 0;
    QTest::newRow("hidden") << 1;
}

void tst_RibbonBackstageView::hidesAndRestoresRibbon()
{
    QFETCH(int, hideTabs);
    BackstageWindow f(hideTabs);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    RibbonBarPrivate *d = RibbonBarPrivate::get(f.bar);
    QWidget *tabBar = tabBarOf(f.bar);
    QVERIFY(tabBar->isVisible());
    QVERIFY(f.bar->systemButton()->isVisible());
    // Both spies are in place before the first opening, so the counts of 1 below also rule out a
    // signal sent twice.
    QSignalSpy shown(f.view.data(), &RibbonBackstageView::aboutToShow);
    QSignalSpy hidden(f.view.data(), &RibbonBackstageView::aboutToHide);

    // The system button opens the view.
    f.bar->systemButton()->defaultAction()->trigger();
    QCOMPARE(shown.size(), 1);
    QVERIFY(f.bar->isBackstageVisible());
    QCOMPARE(tabBar->isVisible(), hideTabs == 0);
    QCOMPARE(f.bar->systemButton()->isVisible(), hideTabs == 0);

    // Escape reaches the view and closes it; the ribbon is as before.
    QTest::keyClick(f.view, Qt::Key_Escape);
    QVERIFY(!f.view->isVisible());
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!f.bar->isBackstageVisible());
    QVERIFY(tabBar->isVisible());
    QVERIFY(f.bar->systemButton()->isVisible());
    // The bar keeps a list of what it hid for the backstage. It must be empty after closing, or a
    // later closing could show widgets that were hidden for other reasons.
    QVERIFY(d->m_backstageHiddenWidgets.isEmpty());
}

void tst_RibbonBackstageView::menuWidthOnlyGrows()
{
    // The view is never shown and no events are processed, so actionGeometry() has to return
    // current rectangles right after each change to the actions.
    RibbonBackstageView view;
    view.resize(600, 400);
    QAction *shortAction = view.addAction(QIcon(), QStringLiteral("New"));
    QCOMPARE(view.actionGeometry(shortAction).right(), 126);
    const QString longText(60, QLatin1Char('W'));
    QAction *longAction = view.addAction(QIcon(), longText);
    // Command items end 6 pixels before the menu's right edge, so adding 6 gives the menu width:
    // 126 + 6 = 132 for the short text.
    const int wide = view.actionGeometry(longAction).right() + 6;
    QVERIFY(wide > 132);
    // With a text 500 wide the menu is 500 - 1 + 28 = 527 and the item's right() is 521.
    QCOMPARE(wide, view.fontMetrics().boundingRect(longText).width() - 1 + 28);
    view.removeAction(longAction);
    // The long entry is gone, but the short one still ends where the wide menu put it.
    QCOMPARE(view.actionGeometry(shortAction).right() + 6, wide);
    // A hidden action has no rectangle and leaves no gap.
    QAction *second = view.addAction(QIcon(), QStringLiteral("Open"));
    const QRect before = view.actionGeometry(second);
    shortAction->setVisible(false);
    QVERIFY(view.actionGeometry(shortAction).isNull());
    QVERIFY(view.actionGeometry(second).top() < before.top());
    // All hidden: nothing is laid out.
    second->setVisible(false);
    QVERIFY(view.actionGeometry(second).isNull());
}

void tst_RibbonBackstageView::activePage_data()
{
    // One letter per page: e enabled, d disabled, h hidden, x disabled and hidden.
    QTest::addColumn<QString>("pages");
    // Index of the page expected to be active after opening, or -1 for none.
    QTest::addColumn<int>("active");
    QTest::newRow("all enabled") << QStringLiteral("eee") << 0;
    QTest::newRow("first disabled") << QStringLiteral("dee") << 1;
    // With no page both enabled and visible, the first page is taken although disabled, provided
    // it is visible.
    QTest::newRow("all disabled") << QStringLiteral("ddd") << 0;
    QTest::newRow("first hidden") << QStringLiteral("hee") << 1;
    // The fallback looks at the first page only: it is hidden, so nothing becomes active, even
    // though the visible page 1 is just as disabled as the page chosen in "ddd".
    QTest::newRow("all disabled, first hidden") << QStringLiteral("xdd") << -1;
    QTest::newRow("first enabled but hidden, rest disabled") << QStringLiteral("hdd") << -1;
    QTest::newRow("only the last enabled") << QStringLiteral("xde") << 2;
}

void tst_RibbonBackstageView::activePage()
{
    QFETCH(QString, pages);
    QFETCH(int, active);
    QWidget parent;
    parent.resize(700, 500);
    auto *view = new RibbonBackstageView(&parent);
    view->addAction(QIcon(), QStringLiteral("Save"));
    QList<QWidget *> widgets;
    for (int i = 0; i < pages.size(); ++i) {
        auto *page = new QLabel(QStringLiteral("page %1").arg(i));
        page->setWindowTitle(QStringLiteral("Page %1").arg(i));
        QAction *action = view->addPage(page);
        QCOMPARE(action->text(), page->windowTitle());
        QCOMPARE(page->parentWidget(), view);
        const QChar c = pages.at(i);
        action->setEnabled(c == QLatin1Char('e') || c == QLatin1Char('h'));
        action->setVisible(c == QLatin1Char('e') || c == QLatin1Char('d'));
        widgets.append(page);
    }
    // Adding pages activates none of them; the choice is made on opening, after the actions have
    // got their states.
    QVERIFY(!view->activePage());
    parent.show();
    view->open();
    QCOMPARE(view->activePage(), active < 0 ? nullptr : widgets.at(active));
    // With active at -1 no index matches, so every page is expected to be hidden.
    for (int i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets.at(i)->isVisible(), i == active);
}

void tst_RibbonBackstageView::hiddenOrRemovedActivePage()
{
    QWidget parent;
    parent.resize(700, 500);
    auto *view = new RibbonBackstageView(&parent);
    QList<QWidget *> widgets;
    QList<QAction *> actions;
    for (int i = 0; i < 3; ++i) {
        auto *page = new QLabel(QStringLiteral("page %1").arg(i));
        actions.append(view->addPage(page));
        widgets.append(page);
    }
    parent.show();
    view->open();
    QCOMPARE(view->activePage(), widgets.at(0));
    view->setActivePage(widgets.at(2));
    QCOMPARE(view->activePage(), widgets.at(2));
    QVERIFY(widgets.at(2)->isVisible());
    QVERIFY(!widgets.at(0)->isVisible());
    // Hiding the active page's action switches to the first visible page.
    actions.at(2)->setVisible(false);
    QCOMPARE(view->activePage(), widgets.at(0));
    QVERIFY(!widgets.at(2)->isVisible());
    // A hidden page or a stranger cannot be made active.
    view->setActivePage(widgets.at(2));
    QCOMPARE(view->activePage(), widgets.at(0));
    QLabel stranger;
    view->setActivePage(&stranger);
    QCOMPARE(view->activePage(), widgets.at(0));
    // Removing the active page's action releases its widget and moves on.
    view->removeAction(actions.at(0));
    QVERIFY(!widgets.at(0)->isVisible());
    // Page 2 comes later and its action is still hidden, so page 1 is the only candidate left.
    QCOMPARE(view->activePage(), widgets.at(1));
    QVERIFY(widgets.at(1)->isVisible());
    QVERIFY(view->actionGeometry(actions.at(0)).isNull());
}

void tst_RibbonBackstageView::commandRelease()
{
    QWidget parent;
    parent.resize(700, 500);
    auto *view = new RibbonBackstageView(&parent);
    QAction *save = view->addAction(QIcon(), QStringLiteral("Save"));
    QAction *disabled = view->addAction(QIcon(), QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    view->addPage(first);
    QAction *secondAction = view->addPage(second);
    QSignalSpy saved(save, &QAction::triggered);
    QSignalSpy disabledSpy(disabled, &QAction::triggered);
    parent.show();
    view->open();
    RibbonBackstageViewMenu *menu = menuOf(view);
    const QPoint savePoint = view->actionGeometry(save).center();

    // A release without the item being current (no hover) does nothing.
    sendMouse(menu, QEvent::MouseButtonPress, savePoint);
    sendMouse(menu, QEvent::MouseButtonRelease, savePoint);
    QCOMPARE(saved.size(), 0);
    QVERIFY(view->isVisible());
    // Disabled items do nothing even when hovered.
    sendMouse(menu, QEvent::MouseMove, view->actionGeometry(disabled).center());
    sendMouse(menu, QEvent::MouseButtonRelease, view->actionGeometry(disabled).center());
    QCOMPARE(disabledSpy.size(), 0);
    QVERIFY(view->isVisible());
    // A press on a page item activates it; its release changes nothing.
    const QPoint pagePoint = view->actionGeometry(secondAction).center();
    sendMouse(menu, QEvent::MouseMove, pagePoint);
    sendMouse(menu, QEvent::MouseButtonPress, pagePoint);
    // Checked before the release, to pin down that pages switch on the press while commands wait
    // for the release.
    QCOMPARE(view->activePage(), second);
    sendMouse(menu, QEvent::MouseButtonRelease, pagePoint);
    QVERIFY(view->isVisible());

    // Hovered and released: the view closes and the command runs.
    sendMouse(menu, QEvent::MouseMove, savePoint);
    sendMouse(menu, QEvent::MouseButtonRelease, savePoint);
    QCOMPARE(saved.size(), 1);
    QVERIFY(!view->isVisible());

    // With close prevented the command runs and the view stays.
    view->setClosePrevented(true);
    QVERIFY(view->property("closePrevented").toBool());
    // The command closed the view, so it is opened again. The hover move is repeated as well, so
    // the result does not hang on whether the hovered item outlives a closing.
    view->open();
    sendMouse(menu, QEvent::MouseMove, savePoint);
    sendMouse(menu, QEvent::MouseButtonRelease, savePoint);
    QCOMPARE(saved.size(), 2);
    QVERIFY(view->isVisible());
    // Leaving the menu forgets the hovered item.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(menu, &leave);
    sendMouse(menu, QEvent::MouseButtonRelease, savePoint);
    QCOMPARE(saved.size(), 2);
}

void tst_RibbonBackstageView::wheel()
{
    QWidget parent;
    parent.resize(700, 400);
    auto *view = new RibbonBackstageView(&parent);
    view->addAction(QIcon(), QStringLiteral("Save"));
    auto *page = new SizedPage(QStringLiteral("Tall"), QSize(300, 2000));
    view->addPage(page);
    parent.show();
    view->open();
    QScrollBar *bar = nullptr;
    for (QScrollBar *candidate : view->findChildren<QScrollBar *>()) {
        if (candidate->orientation() == Qt::Vertical)
            bar = candidate;
    }
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    // Page height minus view height, 1600, which is the clamp for the offsets below.
    QCOMPARE(bar->maximum(), 2000 - 400);
    QCOMPARE(page->y(), 2);
    // Under a notch nothing moves; each notch is a page, clamped at the end.
    sendWheel(view, 119);
    sendWheel(view, -119);
    QCOMPARE(page->y(), 2);
    // Three notches of 400, the view's height, make 1200. The next three would reach 2400 and stop
    // at 1600; one notch back gives 1200 again. The page's y is 2 minus the offset.
    sendWheel(view, -360);
    QCOMPARE(page->y(), 2 - 1200);
    QCOMPARE(bar->sliderPosition(), 1200);
    sendWheel(view, -360);
    QCOMPARE(page->y(), 2 - 1600);
    sendWheel(view, 120);
    QCOMPARE(page->y(), 2 - 1200);
    // Taller window: no bar needed, the offset goes back to 0.
    parent.resize(700, 2100);
    QVERIFY(!bar->isVisible());
    QCOMPARE(page->y(), 2);
}

void tst_RibbonBackstageView::viewDeletedWhileShown()
{
    BackstageWindow f(1);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.bar->systemButton()->defaultAction()->trigger();
    // Makes sure the tabs really are hidden, so that their return after the deletion means
    // something.
    QVERIFY(tabBarOf(f.bar)->isHidden());
    delete f.view;
    // The ribbon gets its tabs back and the button forgets the view.
    QVERIFY(!tabBarOf(f.bar)->isHidden());
    QVERIFY(f.bar->systemButton()->isVisible());
    QVERIFY(!f.bar->systemButton()->backstage());
    QVERIFY(!f.bar->isBackstageVisible());
    // With no backstage set, triggering and clicking have no result to compare; the test passes if
    // both return without a crash.
    f.bar->systemButton()->defaultAction()->trigger();
    QTest::mouseClick(f.bar->systemButton(), Qt::LeftButton);
}

void tst_RibbonBackstageView::pageDeletedWhileShown()
{
    BackstageWindow f(0);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.view->open();
    QCOMPARE(f.view->activePage(), f.info.data());
    delete f.info;
    // The active page is cleared at once, but its successor is only picked by the next layout.
    // grab() forces that layout without waiting for the event loop.
    QVERIFY(!f.view->activePage());
    // The next layout shows the remaining page; the item of the dead one stays harmless.
    f.view->grab();
    QCOMPARE(f.view->activePage(), f.print.data());
    QVERIFY(f.print->isVisible());
    RibbonBackstageViewMenu *menu = menuOf(f.view);
    const QPoint infoPoint = f.view->actionGeometry(f.infoAction).center();
    sendMouse(menu, QEvent::MouseMove, infoPoint);
    sendMouse(menu, QEvent::MouseButtonPress, infoPoint);
    sendMouse(menu, QEvent::MouseButtonRelease, infoPoint);
    QCOMPARE(f.view->activePage(), f.print.data());
    f.view->removeAction(f.infoAction);
    // An inactive page deleted while shown.
    auto *extra = new QLabel(QStringLiteral("extra"));
    f.view->addPage(extra);
    delete extra;
    f.view->grab();
    QCOMPARE(f.view->activePage(), f.print.data());
    QTest::keyClick(f.view, Qt::Key_Escape);
    QVERIFY(!f.view->isVisible());
}

void tst_RibbonBackstageView::handlerDeletesTheView()
{
    BackstageWindow f(1);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    // The view, and the menu handling the release, are destroyed inside the signal. After
    // triggering an action the release code must not touch either of them again.
    connect(f.save, &QAction::triggered, f.view, [&f]() { delete f.view; });
    // The aboutToHide handler too may drop the view it is told about.
    f.view->open();
    RibbonBackstageViewMenu *menu = menuOf(f.view);
    const QPoint savePoint = f.view->actionGeometry(f.save).center();
    sendMouse(menu, QEvent::MouseMove, savePoint);
    sendMouse(menu, QEvent::MouseButtonRelease, savePoint);
    QVERIFY(f.view.isNull());
    // Deleting the view from a handler must still give the ribbon its tabs back.
    QVERIFY(!tabBarOf(f.bar)->isHidden());
}

void tst_RibbonBackstageView::windowDeletedWhileShown()
{
    // On the heap, so that the destruction happens inside the test. The guarded pointer is copied
    // first because the fixture's own one goes away with it.
    auto *f = new BackstageWindow(1);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window));
    f->view->open();
    QPointer<RibbonBackstageView> view = f->view;
    delete f;
    QVERIFY(view.isNull());
}

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. Black gives 0
// and white 1, since the weights add up to 1.
static double luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// Order of the arguments does not matter. Equal colours give 1, black on white 1.05 / 0.05 = 21.
static double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The entry of the page on display and the entry under the pointer sit on
// the highlight fill; their texts stay readable on it (WCAG AA, 4.5:1), in
// the library's own style.
void tst_RibbonBackstageView::highlightedEntryReadable()
{
    // No HideTabsStyle here: the colours under test must come from the library's style.
    RibbonMainWindow window;
    window.ribbonBar()->addPage(QStringLiteral("Home"));
    window.ribbonBar()->addSystemButton(QStringLiteral("File"));
    auto *view = new RibbonBackstageView(&window);
    QAction *save = view->addAction(QIcon(), QStringLiteral("Save Everything"));
    QAction *info = view->addPage(new QWidget);
    // A page's entry takes its text from the window title, and this plain QWidget has none.
    info->setText(QStringLiteral("Information"));
    window.ribbonBar()->systemButton()->setBackstage(view);
    window.resize(800, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->open();
    RibbonBackstageViewMenu *menu = menuOf(view);
    // The pointer over the command.
    sendMouse(menu, QEvent::MouseMove, view->actionGeometry(save).center());
    const QImage image = menu->grab().toImage();
    for (QAction *action : { info, save }) {
        const QRect r = view->actionGeometry(action);
        // A point near the right end of the entry, taken as the bare fill behind the text. Item
        // rectangles serve directly as pixel positions, which holds at a device pixel ratio of 1.
        const QRgb background = image.pixel(r.right() - 8, r.center().y());
        // Without a visible highlight the text check would only measure text on the ordinary menu
        // background.
        QVERIFY2(contrast(background, menu->palette().color(QPalette::Window).rgb()) > 1.2,
                 qPrintable(action->text() + " is not highlighted"));
        // Text edges are smoothed, so the strongest pixel stands for the text colour. Two rows at
        // the top and bottom and 15 columns on the left are left out to keep the entry's border
        // from counting as text.
        double best = 1.0;
        for (int y = r.top() + 2; y < r.bottom() - 1; ++y) {
            for (int x = r.left() + 15; x < r.left() + r.width() / 2; ++x)
                best = qMax(best, contrast(image.pixel(x, y), background));
        }
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(action->text()).arg(best)));
    }
    // The back button shows its arrow.
    QWidget *back = menu->closeButton();
    QVERIFY(back && back->isVisible());
    const QImage arrow = back->grab().toImage();
    const QRgb plain = menu->palette().color(QPalette::Window).rgb();
    // Counts pixels that stand out from the menu background at 3:1 or more; a blank button would
    // give 0. The count is the failure message.
    int inked = 0;
    for (int y = 0; y < arrow.height(); ++y) {
        for (int x = 0; x < arrow.width(); ++x)
            inked += contrast(arrow.pixel(x, y), plain) >= 3.0 ? 1 : 0;
    }
    QVERIFY2(inked >= 20, qPrintable(QString::number(inked)));
    view->close();
}

// Supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT class is
// declared in a .cpp file, and it must come after the class.
QTEST_MAIN(tst_RibbonBackstageView)
#include "tst_ribbonbackstageview.moc"
